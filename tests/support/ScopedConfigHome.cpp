#include "support/ScopedConfigHome.h"

#include <QSettings>

namespace {

void pointSettingsAt(const QString& folder)
{
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    // QSettings reads $XDG_CONFIG_HOME once per process; the path set here wins
    // for every settings object made afterwards.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// Between scoped profiles the settings go to a scratch folder of the test run,
// never back to the user's own.
const QString& idleFolder()
{
    static QTemporaryDir idle;
    static const QString path = idle.path();
    return path;
}

} // namespace

TScopedConfigHome::TScopedConfigHome()
{
    pointSettingsAt(m_dir.path());
}

TScopedConfigHome::~TScopedConfigHome()
{
    pointSettingsAt(idleFolder());
}
