#include "foundation/EfileFolders.h"

#include <QFileInfo>

#include "platform/RegSettings.h"

namespace {
const QString kEfileFoldersSection = QStringLiteral("Efile\\FW2012");
}

QString EfileFolder(const QString& valueName, const QString& defaultFolder)
{
    const QString folder = RegSettings().ReadString(kEfileFoldersSection, valueName, defaultFolder);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : defaultFolder;
}

void SaveEfileFolder(const QString& valueName, const QString& folder)
{
    RegSettings reg;
    reg.WriteString(kEfileFoldersSection, valueName, folder);
    reg.Flush();
}

QString WithTrailingSlash(const QString& folder)
{
    QString path = folder;
    path.replace(u'\\', u'/');
    return path.endsWith(u'/') ? path : path + u'/';
}
