#include "DataModuleFixture.h"

#include "foundation/FixedTables.h"
#include "platform/Table.h"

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
