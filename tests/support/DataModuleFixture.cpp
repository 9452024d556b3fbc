#include "DataModuleFixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "foundation/FixedTables.h"
#include "foundation/SeedData.h"
#include "platform/Table.h"

namespace {

// The fixed tables as a first start makes them: each created in its turn,
// the constant ones seeded; the single rows and the session are the start's.
void MakeFixedTablesFile(const QString& path)
{
    TDatabase db(path);
    db.open();
    CreateMissingFixedTables(db);
    const struct {
        const char* Name;
        bool (*Seed)(TTable&);
    } seeded[] = {{"Country", SeedCountry}, {"States", SeedStates}, {"CFSPPS", SeedCFSPPS}};
    for (const auto& [name, seed] : seeded) {
        TTable table(&db);
        table.SetTableName(QLatin1String(name));
        table.Open();
        seed(table);
        table.Close();
    }
    db.close();
}

// One file for each build of the program: named by the program's own time
// and size, made under a name of its own and then renamed, so that tests
// running side by side never read half of one.
QString FixedTablesFile()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QDir folder(QDir(qEnvironmentVariable("FW_TEST_BIN_DIR", program.absolutePath()))
                          .filePath(QStringLiteral("test-data")));
    const QString stem = program.fileName() + u'-';
    const QString path = folder.filePath(stem + QString::number(program.lastModified().toMSecsSinceEpoch())
                                         + u'-' + QString::number(program.size()) + QStringLiteral(".abs"));
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(folder.path());
    // The files of earlier builds go; files being made are left alone, and so
    // is this build's, which a test beside this one may have made meanwhile.
    for (const QString& old : folder.entryList({stem + QStringLiteral("*.abs")}, QDir::Files))
        if (folder.filePath(old) != path)
            QFile::remove(folder.filePath(old));
    const QString making = path + u'.' + QString::number(QCoreApplication::applicationPid());
    MakeFixedTablesFile(making);
    QFile::remove(making + QStringLiteral("-lock"));
    if (!QFile::rename(making, path))
        QFile::remove(making); // another test made it first
    return path;
}

} // namespace

TDataModuleFixture::TDataModuleFixture() = default;

TDataModuleFixture::~TDataModuleFixture()
{
    FModule.reset();
    FPriorYear.reset();
}

TDataModuleSetup TDataModuleFixture::Setup(const QString& session, const QString& lastSession,
                                           const QString& user)
{
    TDataModuleSetup setup;
    setup.DatabasePath = ThisYearPath();
    setup.SupportTelephone = QStringLiteral("(800) 555-0100");
    setup.ProgramDir = FDir.path();
    setup.SessionId = session;
    setup.LastSessionId = lastSession;
    setup.WindowsUserName = user;
    const QString prior = PriorYearPath();
    setup.PriorYearDatabase = [prior] { return prior; };
    setup.SaveLastSession = [this] { ++SavedSessions; };
    setup.ShowNotification = [this](const QString& title, const QString& text) {
        Notices.emplace_back(title, text);
    };
    setup.ShowMessagePaneWarning = [this](const QString& text) { PaneTexts << text; };
    return setup;
}

void TDataModuleFixture::CopyFixedTables()
{
    ASSERT_TRUE(QFile::copy(FixedTablesFile(), ThisYearPath()));
}

TFWDM& TDataModuleFixture::Start(const TDataModuleSetup& setup)
{
    FModule.reset();
    FModule = std::make_unique<TFWDM>(setup);
    return *FModule;
}

TDatabase& TDataModuleFixture::PriorYear()
{
    if (!FPriorYear) {
        FPriorYear = std::make_unique<TDatabase>(PriorYearPath());
        FPriorYear->open();
        CreateMissingFixedTables(*FPriorYear);
    }
    return *FPriorYear;
}

int RowCount(TDatabase& db, const QString& tableName)
{
    TTable table(&db);
    table.SetTableName(tableName);
    table.Open();
    return table.RecordCount();
}
