/*
 * Tests the register window through its public buttons, handlers and tables, and checks that the
 * active client in SessionState agrees with this session's ActiveUsers row. Clients and saved
 * settings that the start should see are written before MakeRegister, since the register reads
 * them as it is built. A test then moves to a row with LocateClient and acts on it. Where a
 * refusal should end in EAbort the handler is called directly, so that the exception reaches the
 * test.
 */
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolBox>

#include "ClientFixture.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/ProgramSettings.h"
#include "platform/Query.h"
#include "platform/RegSettings.h"

using ClientRegister = ClientFixture;

TEST_F(ClientRegister, SelectKeepsTheSessionRowInStepAndReleaseClearsIt)
{
    AddClient(QStringLiteral("ABC"));
    auto reg = MakeRegister();
    ASSERT_TRUE(reg->LocateClient(QStringLiteral("ABC")));
    reg->bSelect->click();
    EXPECT_EQ(SessionState().ActiveClientId, QStringLiteral("ABC"));
    EXPECT_EQ(SessionClient(), QStringLiteral("ABC"));
    EXPECT_EQ(FPopups, 1);
    EXPECT_TRUE(reg->IsOwnActiveClient(QStringLiteral("ABC")));
    EXPECT_EQ(reg->CountClientSessions(QStringLiteral("ABC")), 1);
    EXPECT_EQ(reg->GetClientUsers(QStringLiteral("ABC")), QStringLiteral("preparer"));
    // Release empties the ClientID but keeps the session row, as SessionClient would otherwise
    // return its marker text.
    reg->bReleaseClientClick();
    EXPECT_EQ(SessionState().ActiveClientId, QString());
    EXPECT_EQ(SessionClient(), QString());
}

TEST_F(ClientRegister, TaxYearRules)
{
    struct TCase {
        const char* Year;
        bool Accepted;
        const char* Message;
    };
    // 2011 and 2012 can be opened and 2015 is too late for this program. An empty year and "20X2"
    // are not years at all and get a different message, which quotes the bad text.
    const TCase cases[] = {
        {"2011", true, ""},
        {"2012", true, ""},
        {"2015", false, "Cannot open client \"Y\" with this version of Formwell."},
        {"", false, "Client \"Y\" has no valid reporting year (\"\")."},
        {"20X2", false, "Client \"Y\" has no valid reporting year (\"20X2\")."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Year);
        TTable& client = FWDM->Client;
        // Y is left over from the previous turn, and the id has to be free before it is added with
        // the next year. On the first turn there is nothing to delete.
        if (client.FindKey({QStringLiteral("Y")}))
            client.Delete();
        AddClient(TClientRow{QStringLiteral("Y"), QStringLiteral("Year"), QLatin1String(c.Year)});
        auto reg = MakeRegister();
        // Comes after the register is made, so that the count of 1 below covers only the prompts
        // of the selection.
        FPrompter.Clear();
        ASSERT_TRUE(reg->LocateClient(QStringLiteral("Y")));
        reg->bSelect->click();
        EXPECT_EQ(SessionState().ActiveClientId, c.Accepted ? QStringLiteral("Y") : QString());
        if (!c.Accepted) {
            ASSERT_EQ(FPrompter.Count(), 1);
            EXPECT_EQ(FPrompter.Last().Text, QLatin1String(c.Message));
            EXPECT_EQ(SessionClient(), QString());
        }
        // The active client outlives this turn's register. Without this, the Y accepted for 2012
        // could still be active when the 2015 case expects none.
        reg->ClearSessionClient();
    }
}

TEST_F(ClientRegister, InactiveClientCannotBeSelected)
{
    // The last value marks the client inactive; its year, 2012, is one that can be opened, so the
    // year cannot be the cause of the refusal.
    AddClient(TClientRow{QStringLiteral("OLD"), QStringLiteral("Old Co"), QStringLiteral("2012"), true});
    auto reg = MakeRegister();
    reg->LocateClient(QStringLiteral("OLD"));
    reg->bSelect->click();
    EXPECT_EQ(SessionState().ActiveClientId, QString());
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Client ID \"OLD\" has been marked INACTIVE."));
}

TEST_F(ClientRegister, PurgedSessionRowIsAppendedAnew)
{
    AddClient(QStringLiteral("ABC"));
    auto reg = MakeRegister();
    // Deletes all session rows behind the register's back, once before the selection and once
    // before the release. Both must put the row back: after the release the result is an empty
    // ClientID and not the marker for a missing row.
    TQuery purge(&FWDM->ZOZEVidiRuroBase);
    purge.SetSQL(QStringLiteral("DELETE FROM ActiveUsers"));
    purge.ExecSQL();
    reg->LocateClient(QStringLiteral("ABC"));
    reg->bSelect->click();
    EXPECT_EQ(SessionClient(), QStringLiteral("ABC"));
    purge.ExecSQL();
    reg->bReleaseClientClick();
    EXPECT_EQ(SessionClient(), QString());
}

TEST_F(ClientRegister, OpenFormWindowOpensRowsUpTo28AndHidesForUpTo30)
{
    auto reg = MakeRegister();
    reg->show();
    // The calls sit on both sides of the limits: -1 does nothing, 29 hides the register but opens
    // no form, 0 and 28 are the first and last rows that open one, and 31 opens none.
    reg->OpenFormWindow(-1);
    EXPECT_TRUE(reg->isVisible());
    reg->OpenFormWindow(29);
    EXPECT_FALSE(reg->isVisible());
    EXPECT_TRUE(FOpened.empty());
    reg->show();
    reg->OpenFormWindow(0);
    reg->OpenFormWindow(28);
    reg->OpenFormWindow(31);
    // Exactly the two valid rows were passed on, in the order of the calls.
    EXPECT_EQ(FOpened, (std::vector<int>{0, 28}));
}

TEST_F(ClientRegister, StartReselectsTheSameUsersClientAndItsLastForm)
{
    AddClient(QStringLiteral("ABC"));
    {
        // Kept in a scope of its own and flushed, so the settings are stored before the register
        // reads them.
        RegSettings reg;
        reg.WriteString(QStringLiteral("LocateClient"), QStringLiteral("ClientOnLine"), QStringLiteral("ABC"));
        reg.WriteString(QStringLiteral("LocateClient"), QStringLiteral("UserName"), QStringLiteral("preparer"));
        // Row 0 is a real form and not a sign for "none", so it must be opened again.
        reg.WriteInteger(QStringLiteral("LocateClient\\LastForm"), QStringLiteral("FW2012"), 0);
        reg.WriteString(QStringLiteral("LocateClient"), QStringLiteral("Index"), QStringLiteral("ix_name"));
        reg.WriteString(QStringLiteral("LocateClient"), QStringLiteral("Filter"), QStringLiteral(" a "));
        reg.Flush();
    }
    auto reg = MakeRegister();
    EXPECT_EQ(SessionState().ActiveClientId, QStringLiteral("ABC"));
    EXPECT_EQ(FOpened, std::vector<int>{0});
    // The saved values are cleaned up on reading: "ix_name" becomes IX_NAME, and " a " becomes the
    // filter A, which is the list of active clients named in the title.
    EXPECT_EQ(reg->CurrentIndex(), QStringLiteral("IX_NAME"));
    EXPECT_EQ(ClientListFilter, QStringLiteral("A"));
    EXPECT_TRUE(reg->windowTitle().endsWith(QStringLiteral(" :: ACTIVE CLIENT LIST")));
    EXPECT_EQ(reg->mxSideBarPro1->itemText(0), QStringLiteral("Active Clients (1)"));
}

TEST_F(ClientRegister, AnotherUserStartsWithoutAClient)
{
    AddClient(QStringLiteral("ABC"));
    {
        RegSettings reg;
        reg.WriteString(QStringLiteral("LocateClient"), QStringLiteral("ClientOnLine"), QStringLiteral("ABC"));
        // The only setting that differs in effect from the test above: the session's user is
        // "preparer", so neither the client nor the form saved by "someone" is taken up.
        reg.WriteString(QStringLiteral("LocateClient"), QStringLiteral("UserName"), QStringLiteral("someone"));
        reg.WriteInteger(QStringLiteral("LocateClient\\LastForm"), QStringLiteral("FW2012"), 0);
        reg.Flush();
    }
    auto reg = MakeRegister();
    EXPECT_EQ(SessionState().ActiveClientId, QString());
    EXPECT_TRUE(FOpened.empty());
}

TEST_F(ClientRegister, FailedReselectionOpensNoFormAndKeepsTheDesignSize)
{
    // 2015 is beyond what the program can open, so selecting this client at the start must fail.
    AddClient(TClientRow{QStringLiteral("NEW"), QStringLiteral("Later"), QStringLiteral("2015")});
    {
        RegSettings reg;
        reg.WriteString(QStringLiteral("LocateClient"), QStringLiteral("ClientOnLine"), QStringLiteral("NEW"));
        // With the selection refused, the saved width of 900 is not applied and the window keeps
        // 635; form 3 stays closed too.
        reg.WriteInteger(QStringLiteral("LocateClient"), QStringLiteral("Width"), 900);
        reg.WriteInteger(QStringLiteral("LocateClient\\LastForm"), QStringLiteral("FW2012"), 3);
        reg.Flush();
    }
    auto reg = MakeRegister();
    EXPECT_EQ(SessionState().ActiveClientId, QString());
    EXPECT_TRUE(FOpened.empty());
    EXPECT_EQ(reg->width(), 635);
    // The message proves that the selection was tried and failed over the year, and was not simply
    // left out.
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Cannot open client \"NEW\" with this version of Formwell."));
}

TEST_F(ClientRegister, DoubleClickOnAnotherClientWhileFormsAreOpenIsRefused)
{
    AddClient(QStringLiteral("AAA"));
    AddClient(QStringLiteral("BBB"));
    auto reg = MakeRegister();
    reg->LocateClient(QStringLiteral("AAA"));
    reg->bSelectClick();
    // Set after AAA was selected; the register asks for the count again when the next client is
    // chosen.
    FFormWindows = 2;
    reg->LocateClient(QStringLiteral("BBB"));
    EXPECT_THROW(reg->ClientGridDblClick(), EAbort);
    EXPECT_EQ(FPrompter.Last().Text,
              QStringLiteral("You cannot select client \"BBB\" until you have closed the 2 tax forms which are "
                             "currently open for client \"AAA\"."));
    // With 2 forms the text gives the number and "are"; with 1 it drops the number and says "is".
    FFormWindows = 1;
    EXPECT_THROW(reg->ClientGridDblClick(), EAbort);
    EXPECT_EQ(FPrompter.Last().Text,
              QStringLiteral("You cannot select client \"BBB\" until you have closed the tax form which is "
                             "currently open for client \"AAA\"."));
    // Unlike a failed selection of a locked row, this refusal leaves the current client active.
    EXPECT_EQ(SessionState().ActiveClientId, QStringLiteral("AAA"));
    // The button is disabled in this state, which is why the test goes through the double click.
    EXPECT_FALSE(reg->bSelect->isEnabled());
}

TEST_F(ClientRegister, OrderingByColumnTitleAndIncrementalSearch)
{
    AddClient(TClientRow{QStringLiteral("B1"), QStringLiteral("Zeta Corp")});
    AddClient(TClientRow{QStringLiteral("A1"), QStringLiteral("alpha works")});
    auto reg = MakeRegister();
    reg->SetIndexByField(QStringLiteral("NAME1"));
    EXPECT_EQ(reg->CurrentIndex(), QStringLiteral("IX_NAME"));
    EXPECT_EQ(reg->Label2->text(), QStringLiteral("Client Name:"));
    // The search runs on the current order, here the name, and ignores case: "ze" finds "Zeta
    // Corp" and so moves to B1.
    reg->IncSearch->Search(QStringLiteral("ze"));
    EXPECT_EQ(reg->Client.FieldByName(QStringLiteral("Id")).AsString(), QStringLiteral("B1"));
    reg->SetIndexByField(QStringLiteral("taxpayerid"));
    EXPECT_EQ(reg->CurrentIndex(), QStringLiteral("IX_TIN"));
    // There is no order for the tax year, so the request is ignored and the TIN order from the
    // step before stays.
    reg->SetIndexByField(QStringLiteral("TaxYear"));
    EXPECT_EQ(reg->CurrentIndex(), QStringLiteral("IX_TIN"));
    // Both clients have the same default TIN, so row 0 shows the same text whichever of them comes
    // first.
    EXPECT_EQ(reg->ClientGrid->RowCount(), 2);
    // The grid's TaxpayerID column is the calculated TaxPayerID field.
    EXPECT_EQ(reg->ClientGrid->model()->data(reg->ClientGrid->model()->index(0, 2)).toString(),
              QStringLiteral("12-3456789"));
}

TEST_F(ClientRegister, TheTinAndTheYearAreShownWholeAtTheRegistersOwnSize)
{
    AddClient(QStringLiteral("ABC"));
    auto reg = MakeRegister();
    reg->show();
    // Qt does layout and resizing through posted events, so the column widths are final only after
    // these have run.
    QCoreApplication::processEvents();
    TDBGrid* grid = reg->ClientGrid;
    ASSERT_EQ(grid->RowCount(), 1);
    const int shown = grid->viewport()->width();
    // Columns 2 and 3 are the TIN and the year. Each must end inside the visible area and be at
    // least as wide as its text, so that nothing is scrolled off or cut.
    for (int column : {2, 3}) {
        const QString text = grid->model()->data(grid->model()->index(0, column)).toString();
        EXPECT_LE(grid->columnViewportPosition(column) + grid->columnWidth(column), shown) << column;
        EXPECT_GE(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    }
    // The name takes what is left and grows with the window.
    const int name = grid->columnWidth(1);
    // The window gets 200 pixels wider while the name column is only required to grow, as part of
    // the gain may go elsewhere.
    reg->resize(reg->width() + 200, reg->height());
    QCoreApplication::processEvents();
    EXPECT_GT(grid->columnWidth(1), name);
    reg->hide();
}

TEST_F(ClientRegister, EmptyRegisterAdvisesRollForwardOnFirstShowing)
{
    auto reg = MakeRegister();
    reg->show();
    // The advice comes from showing the window, and only with no clients on file. The side bar
    // opens its third section, and the commands that need a client are disabled.
    ASSERT_EQ(FPrompter.Count(), 1);
    EXPECT_TRUE(FPrompter.Last().Text.startsWith(QStringLiteral("IMPORTANT (PLEASE READ)")));
    EXPECT_EQ(reg->OpenSideBarHeaderIndex(), 2);
    EXPECT_FALSE(reg->bSelect->isEnabled());
    EXPECT_FALSE(reg->ActionEditClient->isEnabled());
    reg->hide();
    // A second showing must not repeat the advice, so the count stays at 1.
    reg->show();
    EXPECT_EQ(FPrompter.Count(), 1);
}

TEST_F(ClientRegister, TheGridsPopUpEndsWithStayOnTopAndCancel)
{
    AddClient(QStringLiteral("ABC"));
    auto reg = MakeRegister();
    reg->show();
    const QPoint at(10, 10);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, reg->ClientGrid->viewport()->mapToGlobal(at));
    // sendEvent returns with the menu still open, so the menu must not be run in a blocking way,
    // or the checks below would not be reached.
    QCoreApplication::sendEvent(reg->ClientGrid->viewport(), &click);
    ASSERT_TRUE(reg->Popup->isVisible());
    QStringList items;
    // Separators have no text to compare, so each is written as "-"; the comparison then covers
    // the grouping as well as the order of the items.
    for (const QAction* item : reg->Popup->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(items, (QStringList{"Select Client", "Active Users...", "-", "Edit...", "Delete...", "Copy...", "-",
                                  "Active Forms...", "Notes...", "-", "Order by Client ID", "Order by Name",
                                  "Order by Taxpayer ID", "-", "Complete List", "Active Clients Only", "-",
                                  "Stay on Top", "Cancel"}));
    reg->Popup->close();
}
