// The main window's utility commands on a data module of their own: the
// database locations, the backup opener's refusal, the Module menu's state,
// the country codes and the forms-ordering window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTemporaryDir>

#include "clients/LocCli.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "platform/Abort.h"
#include "platform/IniFile.h"
#include "platform/Query.h"
#include "shell/Main.h"
#include "foundation/ProgramSettings.h"
#include "shell/uCountryCodes.h"
#include "shell/uFormsDivision.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"
#include "MainWindowFixture.h"
#include "MainWindowAccess.h"

namespace {

// The tests call the window's handlers directly and queue the answers to its pickers, messages and
// dialogs on the prompter beforehand. A path is checked in the ini file as well as in the session
// state, because the two are separate places a command can get wrong.
class MainUtilitiesTest : public TMainWindowFixture {
protected:
    QString Zir(const QString& key) const
    {
        // A key that is absent reads as an empty string, so comparing with a full path also proves
        // that the entry was written.
        return IniFile(ZirIniPath()).ReadString(QStringLiteral("databases"), key, QString());
    }
};

// Three picks run in turn: a wrong file name, the database already in use, and a correctly named
// file in another folder. Only the last may change the location and close the window.
TEST_F(MainUtilitiesTest, ReallocateRefusesOtherNamesIgnoresTheSameFileAndEndsWithoutTheExitQuestion)
{
    const QString current = SessionState().DatabasePath;
    // The picked name contains FW2012.abs but is not equal to it, so a check that merely searched
    // for the name would let this through.
    prompter.AnswerFile(home.FilePath(QStringLiteral("copy of FW2012.abs")));
    EXPECT_EQ(ErrorOf([&] { window->muMainModuleReallocateDatabaseClick(); }),
              home.FilePath(QStringLiteral("copy of FW2012.abs")) + QStringLiteral(" is an invalid 2012 database."));
    prompter.Clear();
    prompter.AnswerFile(current);
    window->muMainModuleReallocateDatabaseClick();
    // The prompter was cleared after the refusal, so zero here means that picking the current file
    // raised no message at all.
    EXPECT_EQ(prompter.Count(), 0);

    QTemporaryDir other;
    const QString moved = QDir(other.path()).filePath(QStringLiteral("fw2012.ABS")); // case of the name does not count
    // The file is left empty: the unnamed QFile creates it and closes it again at the end of the
    // statement, so no handle is open when the command runs.
    QFile(moved).open(QIODevice::WriteOnly);
    window->show();
    int closed = 0;
    QObject::connect(window.get(), &TfwMain::Closed, [&closed] { ++closed; });
    prompter.AnswerFile(moved);
    prompter.Answer({idYes, idOK});
    window->muMainModuleReallocateDatabaseClick();
    EXPECT_EQ(Zir(QStringLiteral("FW2012")), moved);
    EXPECT_EQ(closed, 1);
    // Closing normally asks about exiting, so every request recorded since the last clear is
    // searched for that question.
    for (const TPromptRequest& request : prompter.Requests())
        EXPECT_FALSE(request.Text.startsWith(QStringLiteral("Okay to exit"))) << request.Text.toStdString();
}

TEST_F(MainUtilitiesTest, AFailedPriorYearTestPutsTheOldPathBackAndCreatesNothing)
{
    QTemporaryDir dir;
    // Nothing is created at this path. Only the text has to survive the failed attempt.
    const QString old = QDir(dir.path()).filePath(QStringLiteral("old/FW2011.ABS"));
    SetPriorYearDatabase(old);
    // The name is right, so this pick passes the name check and fails later, when the database
    // itself is tried.
    const QString chosen = QDir(dir.path()).filePath(QStringLiteral("FW2011.ABS")); // not there
    prompter.AnswerFile(chosen);
    prompter.Answer({idYes, idYes});
    window->muMainHelpLocatePriorYearClick();
    // Opening a database can create a missing file, which would make a wrong location look valid
    // afterwards.
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_EQ(SessionState().PriorYearDatabase, old);
    EXPECT_EQ(Zir(QStringLiteral("FW2011")), old);

    // No further answers are queued, since a wrong name ends the command with an error.
    prompter.AnswerFile(QDir(dir.path()).filePath(QStringLiteral("FW2011 backup.ABS")));
    EXPECT_TRUE(ErrorOf([&] { window->muMainHelpLocatePriorYearClick(); }).endsWith(QStringLiteral(" is an invalid 2011 database.")));
}

TEST_F(MainUtilitiesTest, AGoodPriorYearFileIsKept)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("FW2011.ABS"));
    {
        TDatabase prior(file);
        prior.open();
    }
    prompter.AnswerFile(file);
    prompter.Answer({idYes, idYes});
    window->muMainHelpLocatePriorYearClick();
    EXPECT_EQ(SessionState().PriorYearDatabase, file);
    EXPECT_EQ(Zir(QStringLiteral("FW2011")), file);
}

TEST_F(MainUtilitiesTest, BackupRefusesWhileAnotherUserIsLoggedOnAndLeavesEverythingOpen)
{
    // A second row in ActiveUsers under another MyGuid is what makes another user appear to be
    // logged on.
    TQuery query(&module->ZOZEVidiRuroBase);
    query.SetSQL(QStringLiteral("INSERT INTO ActiveUsers (UserID, MyGuid) VALUES ('other', '{OTHER}')"));
    query.ExecSQL();
    // The row went in through a separate query, so the open table must be refreshed to see it.
    module->ActiveUsers.Refresh();
    EXPECT_TRUE(ErrorOf([&] { window->muMainModuleBackupClick(); })
                    .startsWith(QStringLiteral("The Backup/Restore Utility is temporarily unavailable.\r\n")));
    // The refusal has to come before the command disconnects or unregisters anything. Otherwise
    // this session would be cut off without a backup having run.
    EXPECT_TRUE(module->ZOZEVidiRuroBase.connected());
    EXPECT_TRUE(module->SessionRegistered());
}

TEST_F(MainUtilitiesTest, TheBackupOpenerReconnectsAndRegistersTheSessionAgain)
{
    // Rejecting the dialog ends it without a backup, and the reconnection must happen all the
    // same.
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    window->muMainModuleBackupClick();
    EXPECT_EQ(prompter.Dialogs(), QStringList{QStringLiteral("fwBackup")});
    EXPECT_TRUE(module->ZOZEVidiRuroBase.connected());
    // A count of 0 would mean the session was not registered again, and 2 would mean its old row
    // had been left behind.
    EXPECT_EQ(module->CountLoggedUsers(), 1);
}

TEST_F(MainUtilitiesTest, TheBackupOpenerActivatesTheClientAgainThroughTheRegister)
{
    TTable& client = module->Client;
    client.Append();
    client.FieldByName(QStringLiteral("Id")).SetAsString(QStringLiteral("ACME"));
    client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2012"));
    client.Post();
    TClientServices services;
    services.SessionId = SessionState().SessionId;
    services.WindowsUserName = QStringLiteral("preparer");
    // The register window is created before the command and outlives it, because the client is
    // expected to be activated again through this same window.
    TfwLocateClient clients(services);
    clients.ActivateClient(QStringLiteral("ACME"));
    ASSERT_EQ(SessionState().ActiveClientId, QStringLiteral("ACME"));

    // The callback runs while the dialog is up, the only moment at which the released state can be
    // observed.
    prompter.OnDialog([&](QDialog&) {
        EXPECT_TRUE(SessionState().ActiveClientId.isEmpty()); // released while the files are copied
        EXPECT_FALSE(module->ZOZEVidiRuroBase.connected());
        return int(QDialog::Rejected);
    });
    window->muMainModuleBackupClick();
    EXPECT_EQ(SessionState().ActiveClientId, QStringLiteral("ACME"));
    // The session's row is read back by its id, since the client must be restored in the shared
    // table as well as in memory.
    TQuery session(&module->ZOZEVidiRuroBase);
    session.SetSQL(QStringLiteral("SELECT ClientID FROM ActiveUsers WHERE MyGuid = :session"));
    session.ParamByName(QStringLiteral("session")).SetAsString(SessionState().SessionId);
    session.Open();
    EXPECT_EQ(session.FieldByName(QStringLiteral("ClientID")).AsString(), QStringLiteral("ACME"));
    EXPECT_TRUE(clients.isVisible());
    EXPECT_TRUE(clients.IncSearch->text().isEmpty());
    SessionState().ActiveClientId.clear();
}

TEST_F(MainUtilitiesTest, TheLastUserIsRemindedOfABackupUnlessOneWasTaken)
{
    const QString reminder = QStringLiteral("BACKUP REMINDER!\r\n\r\nDo you want to backup your 2012 database?");
    DesktopSettings().BackupReminder = true;
    const struct {
        bool Taken;
        bool Asked;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        BackupTaken = c.Taken;
        // Clearing drops the texts of the previous pass, so the reminder shown in the first case
        // cannot be found in the second.
        prompter.Clear();
        prompter.Answer({idYes, idNo}); // exit, then no backup
        window->show();
        window->close();
        EXPECT_EQ(prompter.Texts().contains(reminder), c.Asked) << c.Taken;
    }
    EXPECT_TRUE(module->SessionRegistered()); // No leaves the session as it was
}

TEST_F(MainUtilitiesTest, OpeningTheModuleMenuDisablesBackupWhileAFormIsOpen)
{
    window->muMainModuleClick();
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainModuleBackup"))->isEnabled());
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainModuleBackup"))->statusTip(), "Backup/Restore Utility");
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainModuleLoggedUsers"))->isEnabled());
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainModuleCreateBULKTIN"))->isEnabled());
    MainChild<QMdiArea>(*window, "MdiClient")->addSubWindow(new QWidget)->show();
    // The menu state is worked out when the menu is opened, so it must be opened again to take the
    // new child window into account.
    window->muMainModuleClick();
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainModuleBackup"))->isEnabled());
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainModuleBackup"))->statusTip().isEmpty());
}

TEST_F(MainUtilitiesTest, ALetterInTheCountryGridJumpsToItsFirstCountry)
{
    TfwCountryCodes codes;
    codes.show();
    ASSERT_GT(codes.CountryGrid->rowCount(), 200);
    // The key carries a lower-case g while the names begin with a capital, so the jump must ignore
    // case.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
    QCoreApplication::sendEvent(codes.CountryGrid, &key);
    const int row = codes.CountryGrid->currentRow();
    ASSERT_GE(row, 0);
    EXPECT_TRUE(codes.CountryGrid->item(row, 0)->text().startsWith(u'G'));
    // Looking at the row above catches a jump that lands on a later G country instead of the
    // first.
    EXPECT_FALSE(codes.CountryGrid->item(row - 1, 0)->text().startsWith(u'G'));
}

TEST_F(MainUtilitiesTest, TheFirstTickOffersTheFormsDivisionOnceWithTheTimerStopped)
{
    DesktopSettings().FormsDivision2012 = true;
    // The flag is reset by hand so that the first tick below still has its offer to make.
    TfwMainTestAccess::FormsDivisionOffered(*window) = false;
    window->MainTimer()->start();
    bool timerStopped = false;
    prompter.OnDialog([&](QDialog&) {
        timerStopped = !window->MainTimer()->isActive();
        return int(QDialog::Accepted);
    });
    window->Timer1Timer();
    // The second tick must find the offer already made, which is why one dialog name is expected
    // and not two.
    window->Timer1Timer();
    EXPECT_EQ(prompter.Dialogs(), QStringList{QStringLiteral("fmFormsDivision")});
    EXPECT_TRUE(timerStopped);
    EXPECT_TRUE(window->MainTimer()->isActive());
    // The timer is stopped so that no real tick can fire after the test's own.
    window->MainTimer()->stop();
}

TEST_F(MainUtilitiesTest, UncheckingTheStartupBoxEndsTheOffer)
{
    DesktopSettings().FormsDivision2012 = true;
    {
        TfmFormsDivision dialog;
        dialog.show();
        dialog.chShowAtStartup->setChecked(false);
        dialog.accept();
    }
    EXPECT_FALSE(DesktopSettings().FormsDivision2012);
    TfwMainTestAccess::FormsDivisionOffered(*window) = false;
    window->Timer1Timer();
    // The flag being set shows that the tick did reach the offer, so the empty dialog list comes
    // from the setting and not from a tick that ended early.
    EXPECT_TRUE(TfwMainTestAccess::FormsDivisionOffered(*window));
    EXPECT_TRUE(prompter.Dialogs().isEmpty());
}

} // namespace
