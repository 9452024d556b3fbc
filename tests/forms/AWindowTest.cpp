// The 1099-A window: its box 1 date, required before anything else of the
// return and kept empty when nobody typed one, and the window of a CFSP
// client over a table without a CFSP column.
#include <QFile>
#include <QTest>
#include <QTemporaryDir>
#include <tuple>

#include "FormsTestSupport.h"
#include "foundation/DBDateEdit.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"
#include "frame/ReturnVerifier.h"

namespace {

// Picks the 1099-A in the shared window fixture and in helpers such as AddReturns and Rows.
constexpr int kARow = 6;

// Adds nothing to the shared fixture but access to the date box of box 1.
class AWindow : public OneFormWindowTest<kARow> {
protected:
    // Looks the box up by name in the window passed in, since a test may close one window and open
    // another, as the first one does.
    TDBDateEdit* Box1(TFormTemplate* window) { return window->Control<TDBDateEdit>(QStringLiteral("dtAcquired")); }
};

} // namespace

// Runs the same refusal twice, the second time with the return marked as a correction, and closes
// the window after each round so that the next starts afresh.
TEST_F(AWindow, ANewReturnWithoutItsDateIsRefusedBeforeItsTinAlsoForACorrectionClient)
{
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "correction client" : "original returns");
        TFormTemplate* window = OpenNewReturn(correction);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        if (correction)
            table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
        // The TIN is empty too: the date is asked for first.
        table.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("JANE DOE"));
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        // A refused save leaves the new return pending in the table instead of dropping it, so the
        // user can add the date and save again.
        EXPECT_EQ(table.State(), TDataSetState::Insert);
        // Comparing the joined texts also proves that there was a single prompt: a second one,
        // about the TIN for instance, would add a | and its text.
        EXPECT_EQ(prompter.Texts().join(u'|'), LoadStr(1040) + u'.');
        EXPECT_EQ(QApplication::focusWidget(), Box1(window));
        EXPECT_TRUE(table.FieldByName(QStringLiteral("Acquired")).IsNull());
        // An invalid QDate stands for the empty box. A default such as today's date would let the
        // return be saved with a date nobody chose.
        EXPECT_EQ(Box1(window)->Date(), QDate());
        EXPECT_EQ(Rows(kARow), 0);
        // Discards the pending return, so that closing the window does not meet an unsaved one.
        table.Cancel();
        Close(window);
    }
}

TEST_F(AWindow, ARestoredReturnWithoutItsDateShowsAnEmptyBox1AndVerifyAsksForIt)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-A.004"));
    QFile backup(file);
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    // The header names seven columns and ACQUIRED is not one of them, so the return arrives
    // without a date. LOT 7 is there to satisfy the description check, which leaves the date as
    // the finding of interest.
    backup.write("ID,NAME1,STREET,CITY,STATE,ZIP,DESCRIPTION1\r\nACME,JANE DOE,1 MAIN ST,DENVER,CO,80010,LOT 7\r\n");
    backup.close();
    // Queues the file for the open dialog and then the answers to two questions, in the order they
    // are asked.
    prompter.AnswerFile(file).Answer({idYes, idNo});
    Trigger(window, QStringLiteral("muMainFileRestore"));
    ASSERT_EQ(Rows(kARow), 1) << prompter.Texts().join(u'|').toStdString();
    TTable& table = window->Returns();
    table.First();
    EXPECT_TRUE(table.FieldByName(QStringLiteral("Acquired")).IsNull());
    // The empty box may still show the slashes of its date mask, so they are removed before the
    // text is tested.
    EXPECT_TRUE(Box1(window)->text().remove(u'/').trimmed().isEmpty()) << Box1(window)->text().toStdString();
    // Verify starts a finding with the return's number; building that prefix ties the message to
    // this return.
    const QString id = QStringLiteral("ID # %1: ").arg(table.FieldByName(QStringLiteral("Counter")).AsInteger());
    const QString log = VerifyLog(window);
    EXPECT_TRUE(log.contains(id + QStringLiteral("Date is required"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("A description should be supplied"))) << log.toStdString();
}

TEST_F(AWindow, VerifyListsTheDateAndTheDescriptionAfterTheSharedFindings)
{
    // The first return lacks account, date and description and has a negative balance, so it
    // yields both shared findings and the form's own. The second has a single description line, in
    // Description2, which is enough.
    AddReturns(kARow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Balance", -1.0}},
                {{"TIN", "123456788"}, {"Name1", "JOHN DOE"}, {"Street", "2 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Account", "A1"}, {"Acquired", QDate(2012, 3, 15)},
                 {"Description2", "LOT 7"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList lines = VerifyLog(window).split(u'\n', Qt::SkipEmptyParts);
    // Gives the index of the first line with this ending, or -1. The ending is compared because a
    // line begins with the number of its return.
    const auto at = [&lines](const QString& tail) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].endsWith(tail))
                return i;
        return qsizetype(-1);
    };
    const qsizetype account = at(QStringLiteral("IRS may require an account number (see the 'Tools' menu)"));
    const qsizetype negative = at(QStringLiteral("Field \"Balance\" must not be negative"));
    const qsizetype date = at(QStringLiteral("Date is required"));
    const qsizetype description = at(QStringLiteral("A description should be supplied"));
    // With this index known to be 0 or more, the comparisons below also catch a missing line,
    // whose -1 would break the rising order.
    ASSERT_GE(account, 0);
    EXPECT_LT(account, negative);
    EXPECT_LT(negative, date);
    EXPECT_EQ(description, date + 1);
    // The second return has its date and one line of description: nothing of its own.
    EXPECT_EQ(lines.filter(QStringLiteral("Date is required")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("A description should be supplied")).size(), 1);
}

TEST_F(AWindow, ACfspClientsWindowOpensPostsLocatesAndVerifiesWithoutACfspColumn)
{
    // Switches CFSP on for the client, while the 1099-A table has no such column; the window must
    // leave out the controls and the menu item instead of failing on the field.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), true);
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnTIN"))->Caption(), "BORROWER'S ID Number");
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnRecipientName"))->Caption(), "BORROWER'S name");
    EXPECT_EQ(window->Control(QStringLiteral("coCFSP")), nullptr);
    EXPECT_EQ(window->Control(QStringLiteral("pnCFSP")), nullptr);
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport")), nullptr);
    EXPECT_EQ(window->Returns().FindField(QStringLiteral("CFSP")), nullptr);

    Trigger(window, QStringLiteral("muMainFileNew"));
    FillRequired(window->Returns(), window->Form());
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    // Browse means that the return was posted; a refused save would have left the table in Insert.
    // The prompts are printed to show the reason.
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Rows(kARow), 1);

    // The borrower's name and a 20-character account, no CFSP column.
    std::vector<std::tuple<QString, int, QString>> shown;
    // Copies field, width and title into tuples, so that a single comparison covers the columns,
    // their order and their number.
    for (const TLookupColumn& column : window->LocateDialog->Columns())
        shown.emplace_back(column.Field, column.Width, column.Title);
    EXPECT_EQ(shown, (std::vector<std::tuple<QString, int, QString>>{{"Name1", 25, "Borrower's Name"},
                                                                      {"TIN", 9, "Taxpayer ID"},
                                                                      {"Counter", 6, "ID #"},
                                                                      {"Account", 20, "Account"},
                                                                      {"Zip", 5, "Zip"},
                                                                      {"ZipExt", 4, "Ext"},
                                                                      {"Void", 4, "Void"},
                                                                      {"Mag", 3, "Efile"},
                                                                      {"Summary", 4, "1096"},
                                                                      {"Printed", 5, "Printed"}}));
    bool located = false;
    // Stands in for the dialog's run: it looks at the return the lookup table is on and reports
    // acceptance by returning true. If the menu command never reached the dialog, located would
    // stay false.
    window->LocateDialog->OnExecute = [&located](TLookupDialog& dialog) {
        located = dialog.LookupTable().FieldByName(QStringLiteral("Name1")).AsString() == u"JANE DOE";
        return true;
    };
    Trigger(window, QStringLiteral("muMainFileLocate"));
    EXPECT_TRUE(located);

    const QString log = VerifyLog(window);
    EXPECT_FALSE(log.contains(QStringLiteral("CFSP"))) << log.toStdString();
    // The missing description proves that Verify got as far as the form's own checks, so the
    // absence of CFSP above is not due to an empty log.
    EXPECT_TRUE(log.contains(QStringLiteral("A description should be supplied"))) << log.toStdString();
}

// An empty date box keeps its slashes: wherever it is clicked or entered, the
// digits typed go from the month on.
TEST_F(AWindow, DigitsTypedIntoAnEmptyBox1FillItFromTheMonthWhereverItWasClickedOrEntered)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    main->activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the platform does not grant
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    Trigger(window, QStringLiteral("muMainFileNew"));
    TDBDateEdit* box = Box1(window);
    ASSERT_NE(box, nullptr);

    // Clicks 30 pixels from the right edge, well away from the month. Were the cursor to stay
    // where the click put it, the digits would not start at the month.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 30, box->height() / 2));
    QTest::keyClicks(box, QStringLiteral("03152012"));
    EXPECT_EQ(box->Date(), QDate(2012, 3, 15));
    // The date is already in the table's field although the box still has the focus, so saving
    // does not depend on leaving the box first.
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Acquired")).AsDate(), QDate(2012, 3, 15));

    box->clear();
    // Gives up the focus first, because setting it on a box that already has it would not count as
    // entering.
    box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    // A different date from the one before, so that a leftover of the first entry cannot pass for
    // this one.
    QTest::keyClicks(box, QStringLiteral("11302012"));
    EXPECT_EQ(box->Date(), QDate(2012, 11, 30));
    window->Returns().Cancel();
    Close(window);
}
