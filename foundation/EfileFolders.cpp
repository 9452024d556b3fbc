/*
 * Remembers output folders in the settings by value name and falls back to a default when the
 * remembered one is no longer usable.
 */
#include "foundation/EfileFolders.h"

#include <QFileInfo>

#include "foundation/ProgramSettings.h"
#include "platform/RegSettings.h"

namespace {
const QString kEfileFoldersSection = QStringLiteral("Efile\\FW2012");
const QString kBulkTinDirValue = QStringLiteral("BULKTINDIR");
}

QString EfileFolder(const QString& valueName, const QString& defaultFolder)
{
    const QString folder = RegSettings().ReadString(kEfileFoldersSection, valueName, defaultFolder);
    // isDir is false for a deleted folder and for a plain file. The default is returned without
    // being checked.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : defaultFolder;
}

void SaveEfileFolder(const QString& valueName, const QString& folder)
{
    RegSettings reg;
    reg.WriteString(kEfileFoldersSection, valueName, folder);
    reg.Flush();
}

QString BulkTinFolder()
{
    return EfileFolder(kBulkTinDirValue, ProgramFolders().BulkTinDir);
}

void SaveBulkTinFolder(const QString& folder)
{
    SaveEfileFolder(kBulkTinDirValue, folder);
}

QString WithTrailingSlash(const QString& folder)
{
    QString path = folder;
    // Backslashes are turned first, so "C:\Out\" becomes "C:/Out/" and gets no second slash. An
    // empty folder becomes "/".
    path.replace(u'\\', u'/');
    return path.endsWith(u'/') ? path : path + u'/';
}
