/*
 * Redirects two environment variables to temporary folders and restores them on destruction. The
 * home folder goes with the object, but the runtime folder stays until the test program ends.
 * ExpectFirstStartFolders checks what a started program left in the home folder.
 */
#include "support/ScopedProgramHome.h"

#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A copy of the program holds its lock until the process ends, so the lock's
// folders go only after it (statics end in reverse order of their making).
QString NewRuntimeFolder()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    folders.push_back(std::make_unique<QTemporaryDir>());
    return folders.back()->path();
}

} // namespace

// Members are initialised in the order of their declaration, so both folders exist before Point
// uses their paths.
TScopedProgramHome::TScopedProgramHome()
    : m_runtime(NewRuntimeFolder()),
      m_savedHome(Point("FW2012_HOME", m_home.path())),
      m_savedRuntime(Point("XDG_RUNTIME_DIR", m_runtime))
{
}

TScopedProgramHome::~TScopedProgramHome()
{
    Restore(m_savedRuntime);
    Restore(m_savedHome);
}

TScopedProgramHome::TSavedVariable TScopedProgramHome::Point(const char* name, const QString& folder)
{
    // The old state must be read before the next line overwrites it.
    TSavedVariable saved{name, qEnvironmentVariableIsSet(name), qgetenv(name)};
    qputenv(name, folder.toLocal8Bit());
    return saved;
}

void TScopedProgramHome::Restore(const TSavedVariable& saved)
{
    if (saved.WasSet)
        qputenv(saved.Name, saved.Value);
    else
        qunsetenv(saved.Name);
}

void TScopedProgramHome::ExpectFirstStartFolders() const
{
    // EXPECT lets one run name every missing folder; the data file below uses ASSERT because the
    // steps after it need the file.
    for (const char* folder : {"2012DATA", "BACKUP", "PDF", "EXPORT", "PMAIL", "TEMP", "USERGUIDE",
                               "RESOURCES", "IRS", "SSA_W2", "SSA_W2C", "BULK_TIN"})
        EXPECT_TRUE(QFileInfo(FilePath(QLatin1String(folder))).isDir()) << folder;
    const QString dataFile = FilePath(QStringLiteral("2012DATA/FW2012.abs"));
    ASSERT_TRUE(QFile::exists(dataFile));
    TDatabase database(dataFile);
    EXPECT_NO_THROW(database.open());
    EXPECT_TRUE(database.connected());
    database.close();
}
