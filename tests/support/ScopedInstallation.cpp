/*
 * Redirects the program to a temporary folder through both the environment variable and the
 * program-folder globals, and undoes both on destruction.
 */
#include "support/ScopedInstallation.h"

#include "foundation/InstallSettings.h"
#include "foundation/ProgramSettings.h"
#include "platform/IniFile.h"

TScopedInstallation::TScopedInstallation()
    : m_savedHome(qgetenv("FW2012_HOME")),
      m_homeWasSet(qEnvironmentVariableIsSet("FW2012_HOME")),
      m_savedProgramDir(ProgramFolders().ProgramDir)
{
    // Both settings must point at the temporary folder before the sub-folders are created, or they
    // would be made elsewhere.
    qputenv("FW2012_HOME", m_dir.path().toLocal8Bit());
    SetProgramFolders(m_dir.path());
    CreateProgramFolders();
}

TScopedInstallation::~TScopedInstallation()
{
    if (m_homeWasSet)
        qputenv("FW2012_HOME", m_savedHome);
    else
        qunsetenv("FW2012_HOME");
    SetProgramFolders(m_savedProgramDir);
}

void TScopedInstallation::Set(const QString& key, const QString& value)
{
    IniFile(ZirIniPath()).WriteString(InstallationSection, key, value);
}
