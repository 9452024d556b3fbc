// The Control Report and register commands of the form windows: the output
// question, the pending edit, printing to the PDF printer, the preview's
// nested loop, a register's filter, and the clean-up after every way out.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "FormsTestSupport.h"
#include "ReportPagesSupport.h"
#include "foundation/QRPrev.h"
#include "foundation/fmControlReportDlg.h"
#include "forms/5498/R5498.h"
#include "forms/5498/R5498Reg.h"
#include "forms/sa/RMsa.h"
#include "forms/sa/RMsaReg.h"
#include "forms/5498esa/R5498e.h"
#include "forms/5498esa/R5498eReg.h"
#include "forms/5498sa/R5498m.h"
#include "forms/5498sa/R5498mReg.h"
#include "forms/1098/RT98.h"
#include "forms/1098/RT98Reg.h"
#include "forms/1098c/RT98C.h"
#include "forms/1098c/RT98CReg.h"
#include "forms/1098c/fmT98cDateRange.h"
#include "forms/1098e/RT98E.h"
#include "forms/1098e/RT98EReg.h"
#include "forms/1098t/RT98T.h"
#include "forms/1098t/RT98TReg.h"
#include "forms/3921/R3921.h"
#include "forms/3921/R3921Reg.h"
#include "forms/3922/R3922.h"
#include "forms/3922/R3922Reg.h"
#include "forms/w2g/RW2G.h"
#include "forms/w2g/RW2GReg.h"
#include "forms/w2g/uW2GDateRange.h"
#include "forms/a/RA.h"
#include "forms/a/RAReg.h"
#include "forms/FormDescriptions.h"
#include "forms/g/RGReg.h"
#include "forms/misc/RMiscReg.h"
#include "forms/ltc/RLtc.h"
#include "forms/ltc/RLtcReg.h"
#include "forms/misc/Rmisc.h"
#include "forms/oid/ROid.h"
#include "forms/oid/ROidReg.h"
#include "forms/patr/RPatr.h"
#include "forms/patr/RPatrReg.h"
#include "forms/q/RQ.h"
#include "forms/q/RQReg.h"
#include "forms/r/RR.h"
#include "forms/r/RRReg.h"
#include "forms/s/RS.h"
#include "forms/s/RSReg.h"
#include "forms/w2/RW2.h"
#include "forms/w2/RW2Reg.h"
#include "platform/Abort.h"
#include "platform/PdfPrinter.h"
#include "foundation/StatusPane.h"
#include "foundation/ToolButton.h"
#include "support/FakePrintSystem.h"
#include "support/QtPrinters.h"

namespace {

// Fixture the command tests build on. A test opens a form window over returns of client ACME,
// queues the answers for the dialogs the command will ask, triggers the menu item, then reads the
// PDF at FOutput and calls ExpectCleanedUp. Answers are queued before the command runs, because
// the command does not return until its dialogs, and with a preview the preview too, are done.
class ControlReportCommand : public FormWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the settings below override whatever it leaves. GDIReport
        // names the PDF printer, which is what turns a printed report into a file the tests can
        // inspect.
        FormWindowTest::SetUp();
        PrinterSettings().ConfigLGD = u'G';
        PrinterSettings().GDIReport = PdfPrinterName;
        Output(FDir.filePath(QStringLiteral("control.pdf")));
    }
    // Keeps the path in FOutput as well as in the printer's values, so the file a test reads back
    // is the one the printer was told to write.
    void Output(const QString& file)
    {
        FOutput = file;
        TPdfPrinterValues values;
        values.BypassSaveAs = true;
        values.OutputFile = file;
        WritePdfPrinterValues(values);
    }
    // Opening a window resets the PDF printer's values: they are written last.
    void Choose(int item, bool truncate = false)
    {
        // Writes the current FOutput again. A test may therefore assign FOutput directly, for
        // instance a path in a folder that does not exist, and the next Choose passes it on to the
        // printer.
        Output(FOutput);
        // The handler runs later, when the command opens its dialog. Handlers are used up in the
        // order they were queued, one for each dialog, so a form that asks a question of its own
        // first needs that answer queued before this one. Item 1 prints at once, item 0 opens the
        // preview.
        prompter.OnDialog([item, truncate](QDialog& d) {
            // The cast is unchecked: the dialog that meets this handler must be the output dialog.
            // An answer queued in the wrong order, or one left over from a command that never
            // asked, would treat another dialog as this type.
            auto& dialog = static_cast<TfmControlReportDlg&>(d);
            dialog.SetItemIndex(item);
            dialog.cbTruncate_TINs->setChecked(truncate);
            return int(QDialog::Accepted);
        });
    }
    // Opens form row 0 over count identical returns. With two or more the window is put on the
    // second record, so a clean-up that merely went back to the first one would be noticed. With 0
    // nothing is added and the window opens on whatever the table holds.
    TFormTemplate* OpenWithReturns(int count)
    {
        std::vector<std::initializer_list<std::pair<const char*, QVariant>>> rows;
        // Copying an initializer_list copies a view of its array, not the elements. The rows in
        // the vector all point into this one array, which must therefore live until AddReturns has
        // read them.
        static const std::initializer_list<std::pair<const char*, QVariant>> row = {
            {"TIN", "111111111"}, {"Name1", "JANE"}, {"Rents", qint64(12345)}};
        for (int i = 0; i < count; ++i)
            rows.push_back(row);
        if (count > 0)
            AddReturns(0, QStringLiteral("ACME"), rows);
        TFormTemplate* window = OpenForm(0);
        // One return, or none, leaves no second record to move to, so the window stays where
        // OpenForm put it.
        if (count > 1) {
            window->Returns().First();
            window->Returns().Next();
        }
        return window;
    }
    // The Counter of the record the window is on. Tests take it before a command and compare it
    // afterwards to tell whether the window came back to the same record.
    int Current(TFormTemplate* window) { return window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(); }
    // The state expected after each way out of a command: not printing, toolbar on, dataset
    // browsing and unfiltered, no wait cursor, and the 1099-MISC report tables gone. Only the MISC
    // tables are looked at here, so fixtures of other forms add the checks for their own.
    void ExpectCleanedUp(TFormTemplate* window, int counter)
    {
        EXPECT_FALSE(window->State().Printing);
        EXPECT_TRUE(main->ToolbarEnabled());
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
        EXPECT_FALSE(window->Returns().Filtered());
        // A negative counter skips the record check, for an empty table or where the test does not
        // compare the record.
        if (counter >= 0) {
            EXPECT_EQ(Current(window), counter);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(TrptControl::Exists(MiscControlReport()));
        EXPECT_FALSE(Trpt1099Register::Exists(MiscRegister()));
    }
    // Runs the command; once its preview holds every page, `whileOpen` runs
    // with the preview still open and closes it. False when it never ran.
    bool WhilePreviewOpen(const std::function<void()>& command, const std::function<void()>& whileOpen)
    {
        return WhileReportPreviewOpen(command, whileOpen);
    }
    // Finds the preview among the top-level widgets. The cast gives null for widgets of other
    // classes, and a preview that exists but is hidden is passed over, so null means that none is
    // on screen.
    static TrptPreview* Preview()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TrptPreview*>(widget); preview && preview->isVisible())
                return preview;
        return nullptr;
    }

    // The folder is deleted with the fixture, and googletest builds a new fixture for each test. A
    // file found at FOutput was therefore written by the same test, which is what makes the checks
    // for a missing file meaningful.
    QTemporaryDir FDir;
    QString FOutput;
};

// Runs from the second of three returns. The counter check at the end shows that walking the table
// to print it did not leave the window on another record.
TEST_F(ControlReportCommand, PrintNowWritesThePagesAndComesBackToTheRecord)
{
    TFormTemplate* window = OpenWithReturns(3);
    const int counter = Current(window);
    Choose(1);
    window->MenuItem(QStringLiteral("muMainFilePrintControl"))->trigger();
    // Only the output question was asked; choosing to print now brings no further dialog.
    EXPECT_EQ(prompter.Dialogs().size(), 1);
    // QFileInfo gives size 0 for a file that does not exist, so this one check catches both a
    // missing and an empty PDF.
    EXPECT_GT(QFileInfo(FOutput).size(), 0);
    ExpectCleanedUp(window, counter);
}

// Same command as the menu item, reached through the main window's button. The counter is not
// compared, since a table of one return has no other record to end up on.
TEST_F(ControlReportCommand, TheToolBarsPrintButtonRunsTheCommand)
{
    TFormTemplate* window = OpenWithReturns(1);
    Choose(1);
    // Clicking a disabled Qt button does nothing, so without this check a disabled button would
    // show up only as a missing file further down.
    ASSERT_TRUE(main->Button(TFormButton::ControlReport)->isEnabled());
    main->Button(TFormButton::ControlReport)->click();
    EXPECT_EQ(prompter.Dialogs().size(), 1);
    EXPECT_GT(QFileInfo(FOutput).size(), 0);
    ExpectCleanedUp(window, -1);
}

TEST_F(ControlReportCommand, ThePayerStateIdsOfTheWindowsRowsPrintInBrackets)
{
    // The id is stored under client ACME and state NY, the same pair the return below carries in
    // its client and State1. That pair is how the report gets from the return to NY-1234.
    TTable& ids = Module().Csid;
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NY"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("NY-1234"));
    ids.Post();
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "JANE"}, {"State1", "NY"}}});
    TFormTemplate* window = OpenForm(0);
    TControlClient client;
    // Builds the report straight on the window's dataset instead of running the command, so the
    // text items of a page can be examined with their positions and not only as lines of a PDF.
    TrptMISC report(window->Returns(), client);
    report.Report.Prepare();
    const TReportPageItem* found = nullptr;
    for (const TReportPageItem& item : report.Report.Page(1).Items())
        if (item.Text == u"[ NY-1234 ]")
            found = &item;
    // Stops the test here when the text was not found, since the next check dereferences the
    // pointer.
    ASSERT_NE(found, nullptr);
    // Checks the right edge, 0.5 + 3.92 = 4.42, because the text's width does not matter for a
    // column aligned on that side. The tolerance only absorbs floating-point rounding.
    EXPECT_NEAR(found->Rect.right(), 0.5 + 3.92, 1e-6);
    EXPECT_TRUE(report.Report.Page(1).Texts().contains(QStringLiteral("NY Income")));
}

// With no rows the command must not leave even an empty file behind, and the clean-up still has to
// happen on this early way out.
TEST_F(ControlReportCommand, ATableWithoutRowsPrintsNoPage)
{
    TFormTemplate* window = OpenWithReturns(0);
    Choose(1);
    window->MenuItem(QStringLiteral("muMainFilePrintControl"))->trigger();
    EXPECT_FALSE(QFile::exists(FOutput));
    ExpectCleanedUp(window, -1);
}

// The record is being edited when the output dialog is cancelled. The dataset must still be in
// Edit state, which shows that the command posts only after the user has accepted the dialog.
TEST_F(ControlReportCommand, CancelLeavesThePendingEditAlone)
{
    TFormTemplate* window = OpenWithReturns(2);
    window->Returns().Edit();
    window->Returns().FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("CHANGED"));
    CancelDialog();
    window->MenuItem(QStringLiteral("muMainFilePrintControl"))->trigger();
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit);
    EXPECT_FALSE(QFile::exists(FOutput));
    // Drops the edit, so the window is not torn down with a change still pending.
    window->Returns().Cancel();
}

// The counterpart of the cancelled case: once the dialog is accepted the edit is posted. Browse
// state alone would also follow from throwing the edit away, so the test reads Name1 back as well.
TEST_F(ControlReportCommand, APendingEditIsPostedFirst)
{
    TFormTemplate* window = OpenWithReturns(2);
    const int counter = Current(window);
    window->Returns().Edit();
    FillRequired(window->Returns());
    // Set after FillRequired, so the value compared at the end is this one whatever FillRequired
    // writes into the record.
    window->Returns().FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("CHANGED"));
    Choose(1);
    Trigger(window, QStringLiteral("muMainFilePrintControl"));
    ExpectCleanedUp(window, counter);
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "CHANGED");
}

TEST_F(ControlReportCommand, AnOutputErrorStillCleansUp)
{
    TFormTemplate* window = OpenWithReturns(2);
    const int counter = Current(window);
    // QTemporaryDir creates only its own folder, so missing/folder does not exist and the PDF
    // cannot be created. Choose then hands this path to the printer.
    FOutput = FDir.filePath(QStringLiteral("missing/folder/control.pdf"));
    Choose(1);
    // Calls the handler directly instead of triggering the menu item, because Qt does not support
    // exceptions that leave a slot through the signal that invoked it. The exception reaches the
    // caller, and the clean-up must already have run by then.
    EXPECT_ANY_THROW(window->muMainFilePrintControlClick());
    ExpectCleanedUp(window, counter);
}

// Looks at the window from inside the preview's nested event loop. The first lambda starts the
// command, which does not return until the preview closes; the second runs meanwhile.
TEST_F(ControlReportCommand, ThePreviewHoldsTheWindowUntilItCloses)
{
    TFormTemplate* window = OpenWithReturns(3);
    const int counter = Current(window);
    Choose(0);
    const bool checked = WhilePreviewOpen([window] { Trigger(window, QStringLiteral("muMainFilePrintControl")); }, [&] {
        EXPECT_TRUE(window->State().Printing);
        EXPECT_FALSE(main->ToolbarEnabled());
        EXPECT_TRUE(TrptControl::Exists(MiscControlReport()));
        // A second command does nothing; the window stays; Order By is off.
        const qsizetype asked = prompter.Dialogs().size();
        // No answer is queued for this trigger. The number of dialogs is compared before and
        // after, so a command that started again would be seen by the question it asks.
        Trigger(window, QStringLiteral("muMainFilePrintControl"));
        EXPECT_EQ(prompter.Dialogs().size(), asked);
        // The item's enabled state is read only after its menu has been shown.
        ShowMenu(window, QStringLiteral("muMainOrderBy"));
        EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainOrderByTaxpayerID"))->isEnabled());
        // Asks the window's frame to close. It must refuse, because the command further up the
        // call stack still works on this window and its dataset when the preview ends.
        window->parentWidget()->close();
        EXPECT_TRUE(window->parentWidget()->isVisible());
    });
    // Were the preview never to open, the checks in the lambda would not run and the test would
    // pass without having tested them. This result rules that out.
    EXPECT_TRUE(checked);
    ExpectCleanedUp(window, counter);
}

// Turns off the three filer kinds of the client, then runs the command on form row 3. The refusal
// must name the client and come before the output question, so the answer queued by Choose stays
// unused.
TEST_F(ControlReportCommand, KRefusesAClientThatIsNoFiler)
{
    TTable& client = Module().Client;
    client.Edit();
    for (const char* kind : {"T99KPSE", "T99KEPF", "T99KTPP"})
        client.FieldByName(QLatin1String(kind)).SetAsBoolean(false);
    client.Post();
    TFormTemplate* window = OpenForm(3);
    // The window itself still opens for such a client; it is the report command that refuses.
    ASSERT_NE(window, nullptr);
    Choose(1);
    const qsizetype asked = prompter.Dialogs().size();
    Trigger(window, QStringLiteral("muMainFilePrintControl"));
    EXPECT_EQ(prompter.Dialogs().size(), asked) << prompter.Dialogs().join(u'|').toStdString();
    EXPECT_TRUE(prompter.Texts().join(u'|').contains(QStringLiteral("ACME"))) << prompter.Texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(FOutput));
}

// ---- Register commands ------------------------------------------------------------------------

class RegisterCommand : public ControlReportCommand {
protected:
    // Four returns: one without a TIN, one with a TIN matching error, one
    // without a CFSP code; the window on the third.
    TFormTemplate* OpenWithExceptions()
    {
        // The rows are chosen so that each exception register has a single candidate: NOTIN for
        // the missing TIN, MISMATCH for the matching error, NOCFSP for the empty code. PLAIN
        // belongs to none of them and shows up only in the full listing.
        AddReturns(0, QStringLiteral("ACME"),
                   {{{"TIN", "111111111"}, {"Name1", "PLAIN"}, {"CFSP", "25"}},
                    {{"TIN", ""}, {"Name1", "NOTIN"}, {"CFSP", "25"}},
                    {{"TIN", "222222222"}, {"Name1", "MISMATCH"}, {"BulkTinResult", "3"}, {"CFSP", "25"}},
                    {{"TIN", "333333333"}, {"Name1", "NOCFSP"}, {"CFSP", ""}}});
        TFormTemplate* window = OpenForm(0);
        // Two steps from the first record reach MISMATCH. It is filtered out of the missing TIN
        // and the CFSP register, so coming back to it afterwards cannot happen just by leaving the
        // cursor alone.
        window->Returns().First();
        window->Returns().Next();
        window->Returns().Next();
        return window;
    }
    // Text of the main window's message pane, where a command reports an outcome that does not
    // need a dialog.
    QString Messages() const { return main->MessagePane; }
};

// Runs the four registers one after another in the same window, so state left behind by one of
// them would disturb the next.
TEST_F(RegisterCommand, EveryRegisterPrintsAndLeavesTheTableAsItWas)
{
    TFormTemplate* window = OpenWithExceptions();
    const int counter = Current(window);
    for (const char* item : {"muMainFileRegisterListing", "muMainFileMissingTINReport", "muMainFileTINErrorReport",
                             "muMainFileCFSPExceptionReport"}) {
        // Removes the previous register's file; otherwise its size would satisfy the check even if
        // this command printed nothing.
        QFile::remove(FOutput);
        // Each command uses up one queued answer, so the choice is queued anew on every pass. The
        // four passes add up to the four dialogs counted at the end.
        Choose(1);
        window->MenuItem(QLatin1String(item))->trigger();
        EXPECT_GT(QFileInfo(FOutput).size(), 0) << item;
        ExpectCleanedUp(window, counter);
        // All four returns are visible again, so the register's filter was lifted and no row was
        // lost.
        EXPECT_EQ(window->RecordCount(), 4) << item;
    }
    EXPECT_EQ(prompter.Dialogs().size(), 4);
}

// The filter belongs to the dataset the window itself shows, so it has to stay on as long as the
// preview can still read rows, and go when the preview closes.
TEST_F(RegisterCommand, ThePreviewKeepsTheFilterAndHoldsTheWindow)
{
    TFormTemplate* window = OpenWithExceptions();
    const int counter = Current(window);
    Choose(0);
    const bool checked = WhilePreviewOpen([window] { Trigger(window, QStringLiteral("muMainFileTINErrorReport")); }, [&] {
        EXPECT_TRUE(window->Returns().Filtered());
        // The comparison is on text. MISMATCH with \"3\" passes both halves; the other three
        // returns never had a result set and fail the first, which leaves the one row counted
        // below.
        EXPECT_EQ(window->Returns().Filter(), "(BULKTINRESULT>\"0\") AND (BULKTINRESULT<>\"5\")");
        EXPECT_EQ(window->Returns().RecordCount(), 1);
        EXPECT_TRUE(window->State().Printing);
        EXPECT_FALSE(main->ToolbarEnabled());
        EXPECT_TRUE(Trpt1099Register::Exists(MiscRegister()));
        // The register and the control report have separate tables; running one must not create
        // the other's.
        EXPECT_FALSE(TrptControl::Exists(MiscControlReport()));
        // Every register command does nothing while one is open.
        const qsizetype asked = prompter.Dialogs().size();
        // Tries two other registers of the same window while the first is open. Neither may reach
        // its output question, so the dialog count stays the same.
        Trigger(window, QStringLiteral("muMainFileRegisterListing"));
        Trigger(window, QStringLiteral("muMainFileCFSPExceptionReport"));
        EXPECT_EQ(prompter.Dialogs().size(), asked);
        ShowMenu(window, QStringLiteral("muMainOrderBy"));
        EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainOrderByTaxpayerID"))->isEnabled());
        ShowMenu(window, QStringLiteral("muMainTools"));
        // Verify is blocked as well as the ordering, since both would work on the dataset the
        // preview is holding.
        EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainToolsVerify"))->isEnabled());
        window->parentWidget()->close();
        EXPECT_TRUE(window->parentWidget()->isVisible());
    });
    EXPECT_TRUE(checked);
    ExpectCleanedUp(window, counter);
    // MISMATCH was the current record before the filter and the only one inside it; the window is
    // on it again with the filter gone.
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "MISMATCH");
}

// The single return has a TIN, so the missing TIN filter leaves nothing. The command reports this
// in the message pane, writes no file, and must still lift the filter it set in order to find out.
TEST_F(RegisterCommand, NoMatchingRowPrintsNothingAndSaysSo)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "PLAIN"}}});
    TFormTemplate* window = OpenForm(0);
    const int counter = Current(window);
    Choose(1);
    Trigger(window, QStringLiteral("muMainFileMissingTINReport"));
    EXPECT_FALSE(QFile::exists(FOutput));
    EXPECT_EQ(Messages(), "There are no records to report");
    ExpectCleanedUp(window, counter);
}

TEST_F(RegisterCommand, ANoPrinterErrorStillCleansUp)
{
    TFormTemplate* window = OpenWithExceptions();
    const int counter = Current(window);
    // Stands in for the system's printers until the end of the test. With none installed, the
    // printer named on the next line cannot be found.
    TFakePrintSystem printers; // none installed
    PrinterSettings().GDIReport = QStringLiteral("No Such Printer");
    Choose(1);
    window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport"))->trigger();
    // Count covers messages and not dialogs, so the single one is the printer error; the output
    // question is counted in Dialogs. Unlike an output error, this failure ends in a message and
    // can go through the menu item.
    EXPECT_EQ(prompter.Count(), 1) << prompter.Texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(FOutput));
    ExpectCleanedUp(window, counter);
}

// A failure in the middle of printing, with the register's filter already set. Compared with the
// control report's case, the filter is one more thing that has to be undone before the exception
// reaches the caller.
TEST_F(RegisterCommand, AnOutputErrorStillCleansUp)
{
    TFormTemplate* window = OpenWithExceptions();
    const int counter = Current(window);
    FOutput = FDir.filePath(QStringLiteral("missing/folder/register.pdf"));
    Choose(1);
    // Called directly for the same reason as in the control report's test: the exception must
    // reach the macro without passing through a Qt signal.
    EXPECT_ANY_THROW(window->muMainFileMissingTINReportClick());
    ExpectCleanedUp(window, counter);
}

// Cancelling must come before both side effects of a register, posting the edit and setting the
// filter. The test therefore checks for Edit state and for an unfiltered table.
TEST_F(RegisterCommand, CancelChangesNothing)
{
    TFormTemplate* window = OpenWithExceptions();
    window->Returns().Edit();
    window->Returns().FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("CHANGED"));
    CancelDialog();
    window->MenuItem(QStringLiteral("muMainFileRegisterListing"))->trigger();
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit);
    EXPECT_FALSE(window->Returns().Filtered());
    window->Returns().Cancel();
}

TEST_F(RegisterCommand, TinMatchingErrorRegisterRefusesAFormWithoutTinMatching)
{
    TFormTemplate* window = OpenForm(4);
    ASSERT_NE(window, nullptr);
    // Switches TIN matching off for this window, so the register has to refuse the form by name,
    // here 1099-OID.
    window->SetTinMatchingApplies(false);
    // Forgets whatever was said while the window opened, so the counts below belong to the command
    // alone.
    prompter.Clear();
    window->MenuItem(QStringLiteral("muMainFileTINErrorReport"))->trigger();
    // The refusal comes before the output question, so no dialog appears and no answer had to be
    // queued.
    EXPECT_TRUE(prompter.Dialogs().isEmpty());
    // Last() is read next, so the test stops here if there was no message.
    ASSERT_EQ(prompter.Count(), 1) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(prompter.Last().Text,
              "Pursuant to IRS Publication 2108A, TIN Matching\r\ndoes not apply to recipients of Form 1099-OID.");
}

// ---- 1099-G's CFSP Exception Register ------------------------------------------------------

constexpr int kGReportRow = 10;

// The TINs 1, 2, 4 and 8 are chosen for the hash total, which is their sum: each selection of rows
// gives a different number, so the total alone tells which returns were listed.
class GRegisterCommand : public RegisterCommand {
protected:
    // A CFSP client's returns: two with a state, one never set, one cleared;
    // the window on the last.
    TFormTemplate* OpenG()
    {
        // The client's own CFSP flag is set before the window opens, as the returns below are
        // those of a client taking part.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), true);
        // A code that was never set and one that was cleared are stored differently, as null and
        // as an empty string. Both rows are here because the register has to list either kind.
        AddReturns(kGReportRow, QStringLiteral("ACME"),
                   {{{"TIN", "000000001"}, {"Name1", "CALIFORNIA"}, {"CFSP", "CA"}},
                    {{"TIN", "000000002"}, {"Name1", "NEVER SET"}},
                    {{"TIN", "000000004"}, {"Name1", "CLEARED"}, {"CFSP", ""}},
                    {{"TIN", "000000008"}, {"Name1", "NEW YORK"}, {"CFSP", "NY"}}});
        TFormTemplate* window = OpenForm(kGReportRow);
        // OpenForm may give null. The window is then returned as it is, and the test's own
        // assertion reports it.
        if (window)
            window->Returns().Last();
        return window;
    }
    // The register runs once the 1099-G window lists it.
    static bool GRegistered()
    {
        // Compares addresses: the form's description must point at the very register object that
        // GRegister() returns. A form row without a description also gives false, and the tests
        // are then skipped.
        const TFormDescription* g = FormDescriptionOfRow(kGReportRow);
        return g && g->Register == &GRegister();
    }
};

// Checks the register twice in one window, first through the preview for the filter and the
// clean-up, then printed for the text on its pages. The second run also shows that the first one
// left nothing behind that blocks a new command.
TEST_F(GRegisterCommand, CfspExceptionRegisterListsTheReturnsWithoutAStateThenComesBackToTheRecord)
{
    if (!GRegistered())
        GTEST_SKIP() << "the 1099-G window does not list its register in this tree";
    TFormTemplate* window = OpenG();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    Choose(0);
    const bool checked = WhilePreviewOpen([window] { Trigger(window, QStringLiteral("muMainFileCFSPExceptionReport")); }, [&] {
        EXPECT_TRUE(window->Returns().Filtered());
        // NEVER SET and CLEARED remain. The current record, NEW YORK, is not among them.
        EXPECT_EQ(window->Returns().RecordCount(), 2);
        EXPECT_TRUE(Trpt1099Register::Exists(GRegister()));
    });
    EXPECT_TRUE(checked);
    ExpectCleanedUp(window, counter);
    EXPECT_EQ(window->Returns().RecordCount(), 4);
    // The window had been on the last return, which the filter hid, so it had to be found again
    // after the filter was lifted.
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "NEW YORK");
    EXPECT_FALSE(Trpt1099Register::Exists(GRegister()));

    QFile::remove(FOutput);
    Choose(1);
    Trigger(window, QStringLiteral("muMainFileCFSPExceptionReport"));
    // The checks on lines need a whole printed line to match; those on text accept the words
    // anywhere, which suits names that share a line with other columns.
    const QStringList lines = PrintedPdfLines(FOutput);
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("1099-G CFSP Exception Register (2012)"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Total recipients recorded: 2"))) << text.toStdString();
    // 2 + 4 = 6, the TINs of the two returns without a state. Had CALIFORNIA slipped in, the sum
    // would be 7, and with NEW YORK it would be 14.
    EXPECT_TRUE(lines.contains(QStringLiteral("Hash of Taxpayer ID: 6"))) << text.toStdString();
    for (const char* name : {"NEVER SET", "CLEARED"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
    for (const char* name : {"CALIFORNIA", "NEW YORK"})
        EXPECT_FALSE(text.contains(QLatin1String(name))) << name;
    ExpectCleanedUp(window, counter);
}

// Cancelling is the user's own choice, so it brings no message: one dialog was asked and nothing
// was said after it.
TEST_F(GRegisterCommand, CancelInTheCfspExceptionDialogEndsSilently)
{
    if (!GRegistered())
        GTEST_SKIP() << "the 1099-G window does not list its register in this tree";
    TFormTemplate* window = OpenG();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    // Clears what opening the window may have recorded, so that the exact counts below hold.
    prompter.Clear();
    CancelDialog();
    Trigger(window, QStringLiteral("muMainFileCFSPExceptionReport"));
    EXPECT_EQ(prompter.Dialogs().size(), 1);
    EXPECT_EQ(prompter.Count(), 0) << prompter.Texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(FOutput));
    ExpectCleanedUp(window, counter);
    EXPECT_EQ(window->Returns().RecordCount(), 4);
}

// ---- The W-2's reports ----------------------------------------------------------------------

class W2ReportCommand : public RegisterCommand {
protected:
    static constexpr int kW2Row = 26;
    void TearDown() override
    {
        RegisterFormWindowClasses();
        RegisterCommand::TearDown();
    }
    // Two employees, the second without a TIN ever set; the window on the first.
    TFormTemplate* OpenW2()
    {
        // Amounts are stored as integers with four decimals: 1000 * 10000 is $1,000.00 and 10000
        // is $1.00. The second row has no TIN entry at all, so its field is never written, which
        // is not the same as writing an empty string.
        AddReturns(kW2Row, QStringLiteral("ACME"),
                   {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"FirstName", "JANE"}, {"LastName", "DOE"},
                     {"Wages", qint64(1000 * 10000)}},
                    {{"FirstName", "NO"}, {"LastName", "SSN"}, {"Wages", qint64(10000)}}});
        TFormTemplate* window = OpenForm(kW2Row);
        if (window)
            window->Returns().First();
        return window;
    }
    // The output dialog as asked: its caption and the truncation box.
    void ChooseAndLook(int item)
    {
        // Does the work of Choose and also records what the dialog looked like when it was asked,
        // since the dialog is gone by the time the command returns.
        Output(FOutput);
        prompter.OnDialog([this, item](QDialog& d) {
            auto& dialog = static_cast<TfmControlReportDlg&>(d);
            dialog.show(); // as the modal run shows it
            // Read after the dialog has been shown, so changes it makes to itself on showing are
            // included.
            FAskedTitle = dialog.windowTitle();
            FTruncateEnabled = dialog.cbTruncate_TINs->isEnabled();
            dialog.SetItemIndex(item);
            dialog.hide();
            return int(QDialog::Accepted);
        });
    }
    // The common checks know only the MISC tables, so the W-2's own two are added here. The count
    // of 2 ties this helper to the pair of returns from OpenW2.
    void ExpectW2CleanedUp(TFormTemplate* window, int counter)
    {
        ExpectCleanedUp(window, counter);
        EXPECT_FALSE(TrptControl::Exists(W2ControlReport()));
        EXPECT_FALSE(Trpt1099Register::Exists(W2Register()));
        EXPECT_EQ(window->Returns().RecordCount(), 2);
    }

    // The command's keys typed into the active window.
    void Keys(TFormTemplate* window, Qt::Key key)
    {
        main->activateWindow();
        // Keys reach their shortcuts only in an active window, and activation is asynchronous. A
        // failure here leaves this helper but not the calling test, which goes on and fails on its
        // own checks as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QWidget* focused = QApplication::focusWidget();
        // The key goes to the widget with the focus if that lies inside the form window, as it
        // would for a user. With no focus, or with the focus elsewhere, the window itself receives
        // it.
        QTest::keyClick(focused && window->isAncestorOf(focused) ? focused : window, key, Qt::ControlModifier);
    }

    QString FAskedTitle;
    // Starts as true so that the check for a disabled box also fails when the dialog was never
    // asked.
    bool FTruncateEnabled = true;
};

// Runs the command with Ctrl+P. The W-2 uses the same output dialog as the other forms, but its
// truncation box must be disabled.
TEST_F(W2ReportCommand, ControlReportPrintsWithTheTruncationBoxDisabled)
{
    TFormTemplate* window = OpenW2();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    ChooseAndLook(1);
    Keys(window, Qt::Key_P);
    EXPECT_EQ(FAskedTitle, "Control Report");
    EXPECT_FALSE(FTruncateEnabled);
    EXPECT_GT(QFileInfo(FOutput).size(), 0);
    ExpectW2CleanedUp(window, counter);
}

// Ctrl+T opens the register in the preview. The filter compares with an empty string, and the
// employee whose TIN was never set has to be caught by it.
TEST_F(W2ReportCommand, MissingTinRegisterPreviewsTheRowsWithoutTinThenUnfilters)
{
    TFormTemplate* window = OpenW2();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    ChooseAndLook(0);
    const bool checked = WhilePreviewOpen([this, window] { Keys(window, Qt::Key_T); }, [&] {
        EXPECT_EQ(FAskedTitle, "Missing TIN Register");
        EXPECT_TRUE(window->Returns().Filtered());
        EXPECT_EQ(window->Returns().Filter(), "TIN = \"\"");
        EXPECT_EQ(window->Returns().RecordCount(), 1); // the TIN never set reads as ""
        EXPECT_TRUE(Trpt1099Register::Exists(W2Register()));
        // A second register command does nothing while the register is open.
        const qsizetype asked = prompter.Dialogs().size();
        // Both the listing and the same register again are tried. Neither may ask for an output
        // while the first one still holds the filter.
        Trigger(window, QStringLiteral("muMainFileRegisterListing"));
        Trigger(window, QStringLiteral("muMainFileMissingTINReport"));
        EXPECT_EQ(prompter.Dialogs().size(), asked);
        const TrptPreview* preview = Preview();
        ASSERT_NE(preview, nullptr);
    });
    EXPECT_TRUE(checked);
    ExpectW2CleanedUp(window, counter);
}

// Ctrl+R runs the listing, which covers the whole table; the check afterwards expects both
// employees in view and the first one current.
TEST_F(W2ReportCommand, RegisterListingPrintsEveryEmployee)
{
    TFormTemplate* window = OpenW2();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    ChooseAndLook(1);
    Keys(window, Qt::Key_R);
    EXPECT_EQ(FAskedTitle, "Register Listing");
    EXPECT_GT(QFileInfo(FOutput).size(), 0);
    ExpectW2CleanedUp(window, counter);
}

// ---- 1099-A ---------------------------------------------------------------------------------

constexpr int kAReportRow = 6;

// Common ground for the forms below. OpenOnSecond sets up the returns, PrintNow runs one command
// and reads its pages, and ExpectEveryReport does this for a list of commands with the clean-up
// checked after each. A form's fixture adds its own returns and, where the form asks a question
// first, its own AnswerOwnDialogs.
class AReportCommand : public ControlReportCommand {
protected:
    using TRecord = std::initializer_list<std::pair<const char*, QVariant>>;
    // A form's returns added to the client's table, the window opened on the second.
    TFormTemplate* OpenOnSecond(int row, std::vector<TRecord> returns)
    {
        // The records are views of arrays that live only until the end of the caller's statement.
        // They have to be read here and must not be kept for later.
        AddReturns(row, QStringLiteral("ACME"), std::move(returns));
        TFormTemplate* window = OpenForm(row);
        if (window) {
            // The second record is used so that neither a reset to the first row nor a stop at the
            // last one could pass for coming back.
            window->Returns().First();
            window->Returns().Next();
        }
        return window;
    }
    // One of the client's payer state ids, which the state columns print.
    void AddStateId(const char* state, const char* id)
    {
        // Has to match the return on both client and state: the id is stored for ACME, the client
        // whose returns the tests add.
        TTable& ids = Module().Csid;
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
        ids.Post();
    }
    // Two borrowers and a void return; the window on the second.
    TFormTemplate* OpenA()
    {
        // The amounts carry four implied decimals: 12345 * 1000 = 12,345,000 stands for $1,234.50.
        // The void return has a large amount, $999.00, so that it would be plain to see if it got
        // into a total.
        return OpenOnSecond(kAReportRow,
                            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"NameControl", "DOE"},
                              {"Acquired", QDate(2012, 5, 6)}, {"Responsible", true}, {"Balance", qint64(12345 * 1000)},
                              {"FairMarket", qint64(1000 * 10000)}, {"Description1", "LOT 7"}},
                             {{"TIN", ""}, {"TINType", "EIN"}, {"Name1", "NO TIN LLC"}, {"Acquired", QDate(2012, 7, 8)},
                              {"Balance", qint64(10 * 10000)}},
                             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Balance", qint64(999 * 10000)}}});
    }
    // The command printed now; the lines of the pages it wrote.
    // A form's own dialogs asked before the output, answered first.
    virtual void AnswerOwnDialogs(const char* /*item*/) {}
    QStringList PrintNow(TFormTemplate* window, const char* item)
    {
        // Several commands write to the same path in turn. Without this, a command that printed
        // nothing would be judged by the pages of the one before it.
        QFile::remove(FOutput);
        // Queued ahead of the output choice because the form's own dialog opens first and answers
        // are taken in order.
        AnswerOwnDialogs(item);
        Choose(1);
        Trigger(window, QLatin1String(item));
        return PrintedPdfLines(FOutput);
    }
    // Adds the 1099-A tables and the row count. The count is fixed at 3, and ExpectEveryReport
    // calls this for every form, so each fixture that uses it has to open its window on exactly
    // three returns.
    void ExpectACleanedUp(TFormTemplate* window, int counter)
    {
        ExpectCleanedUp(window, counter);
        EXPECT_FALSE(TrptControl::Exists(AControlReport()));
        EXPECT_FALSE(Trpt1099Register::Exists(ARegister()));
        EXPECT_EQ(window->Returns().RecordCount(), 3);
    }
    // A report command, the lines its pages hold whole and the texts somewhere on them.
    struct TPrintedReport {
        const char* Item;
        std::vector<const char*> Lines;
        std::vector<const char*> Texts;
    };
    // Each command prints what it should and leaves the window unfiltered on
    // the record it started from, the form's report tables gone.
    template <class Control, class Register>
    void ExpectEveryReport(TFormTemplate* window, std::initializer_list<TPrintedReport> reports, const Control& control,
                           const Register& listing)
    {
        // Taken once, before the first command. Each later command must come back to this same
        // record, so a drift of one row in any of them is caught and not carried along as the new
        // starting point.
        const int counter = Current(window);
        for (const TPrintedReport& report : reports) {
            const QStringList lines = PrintNow(window, report.Item);
            const QString text = lines.join(u'\n');
            // A line has to match whole, which also proves that nothing else was printed beside
            // it. Where neighbouring columns are not of interest, the expectation belongs in
            // Texts.
            for (const char* line : report.Lines)
                EXPECT_TRUE(lines.contains(QLatin1String(line)))
                    << report.Item << ": " << line << "\n" << text.toStdString();
            for (const char* part : report.Texts)
                EXPECT_TRUE(text.contains(QLatin1String(part))) << report.Item << ": " << part;
            ExpectACleanedUp(window, counter);
            // The form's own report tables, besides the MISC and 1099-A ones already checked
            // above.
            EXPECT_FALSE(TrptControl::Exists(control));
            EXPECT_FALSE(Trpt1099Register::Exists(listing));
        }
    }
};

TEST_F(AReportCommand, ControlReportListsEveryBorrowerAndTotalsTheOthersThanVoid)
{
    TFormTemplate* window = OpenA();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    const QStringList lines = PrintNow(window, "muMainFilePrintControl");
    const QString text = lines.join(u'\n');
    // A void return is counted but not summed: 3 borrowers, yet $1,234.50 + $10.00 = $1,244.50
    // without the void $999.00. The hash works the same way; the empty TIN adds nothing and the
    // void 100 is left out, which leaves 123456789.
    for (const char* line : {"1099-A Control Report (2012)", "(ACME)", "Sorted by Natural Order",
                             "Total borrowers recorded: 3 $1,244.50 $1,000.00", "Hash of Taxpayer ID: 123456789"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    // One detail row as it reads across the page: name control, name, TIN with dashes, date, the
    // two amounts, and the Responsible flag as YES.
    EXPECT_TRUE(text.contains(QStringLiteral("DOE JANE DOE 123-45-6789 05/06/12 $1,234.50 $1,000.00 YES")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VOID"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LOT 7")));
    ExpectACleanedUp(window, counter);
}

TEST_F(AReportCommand, RegistersNameTheBorrowers)
{
    TFormTemplate* window = OpenA();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    // The listing counts all three returns, the void one included; the missing TIN register counts
    // the single one without a TIN. NO TIN LLC is on both, so it is looked for in each case.
    const struct {
        const char* Item;
        const char* Title;
        const char* Count;
    } cases[] = {
        {"muMainFileRegisterListing", "1099-A Register Listing (2012)", "Total borrowers recorded: 3"},
        {"muMainFileMissingTINReport", "1099-A Missing TIN Register (2012)", "Total borrowers recorded: 1"},
    };
    for (const auto& c : cases) {
        const QStringList lines = PrintNow(window, c.Item);
        const QString text = lines.join(u'\n');
        EXPECT_TRUE(lines.contains(QLatin1String(c.Title))) << c.Item << "\n" << text.toStdString();
        EXPECT_TRUE(lines.contains(QLatin1String(c.Count))) << c.Item;
        EXPECT_TRUE(text.contains(QStringLiteral("Borrower's Name"))) << c.Item;
        EXPECT_TRUE(text.contains(QStringLiteral("NO TIN LLC"))) << c.Item;
        ExpectACleanedUp(window, counter);
    }
}

// Prints from within the preview, which runs the report a second time over the same data. Totals
// that went on adding up would read 6 borrowers and $2,489.00 instead of 3 and $1,244.50.
TEST_F(AReportCommand, APreviewAndItsPrintShowTheSameTotals)
{
    TFormTemplate* window = OpenA();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    // Besides choosing the preview, this sets the PDF path that the print button will use later.
    Choose(0);
    // The setup dialog is a static hook shared by the whole program. It is replaced by one that
    // accepts at once, so that no real dialog blocks the test, and the old one is kept to be put
    // back.
    const auto setup = TrptPreview::PrinterSetupDialog;
    TrptPreview::PrinterSetupDialog = [](QPrinter&, QWidget*) { return true; };
    const bool checked = WhilePreviewOpen([window] { Trigger(window, QStringLiteral("muMainFilePrintControl")); }, [&] {
        EXPECT_TRUE(TrptControl::Exists(AControlReport()));
        Preview()->sbPrintClick();
    });
    // Restored before the checks; otherwise later tests in the same run would keep the
    // replacement.
    TrptPreview::PrinterSetupDialog = setup;
    EXPECT_TRUE(checked);
    const QStringList lines = PrintedPdfLines(FOutput);
    EXPECT_TRUE(lines.contains(QStringLiteral("Total borrowers recorded: 3 $1,244.50 $1,000.00")))
        << lines.join(u'\n').toStdString();
    ExpectACleanedUp(window, counter);
}

// ---- 1099-OID ---------------------------------------------------------------------------------

constexpr int kOidReportRow = 4;

class OidReportCommand : public AReportCommand {
protected:
    // A return in New York, one without a TIN, a void one without a CFSP code; the window on the second.
    TFormTemplate* OpenOid()
    {
        // Only New York has an id, and only the first return names that state, so NY-1234 can come
        // from that one row alone.
        AddStateId("NY", "NY-1234");
        // The CFSP codes keep the first two returns out of the exception register. The void return
        // has none and is the only one left for it.
        return OpenOnSecond(kOidReportRow,
                            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"State1", "NY"},
                              {"Original", qint64(12345 * 1000)}, {"CFSP", "25"}},
                             {{"TIN", ""}, {"Name1", "NO TIN LLC"}, {"CFSP", "25"}},
                             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Original", qint64(999 * 10000)}}});
    }
};

// The payer's state id is the window's own calculated field; each variant
// leaves the table unfiltered on the record it started from.
TEST_F(OidReportCommand, EveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    TFormTemplate* window = OpenOid();
    ASSERT_NE(window, nullptr);
    // The void return makes up the exception register alone: it is counted as 1, but its TIN is
    // not added, so the hash is 0 and not 100. In the control report it likewise adds to the count
    // of 3 and not to the $1,234.50.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"1099-OID Control Report (2012)", "Sorted by Natural Order", "Hash of Taxpayer ID: 123456789"},
             {"NY-1234", "Total recipients recorded: 3", "$1,234.50", "VOID"}},
            {"muMainFileRegisterListing", {"1099-OID Register Listing (2012)", "Total recipients recorded: 3"},
             {"JANE DOE", "NO TIN LLC", "VOIDED"}},
            {"muMainFileMissingTINReport", {"1099-OID Missing TIN Register (2012)", "Total recipients recorded: 1"},
             {"NO TIN LLC"}},
            {"muMainFileCFSPExceptionReport",
             {"1099-OID CFSP Exception Register (2012)", "Total recipients recorded: 1", "Hash of Taxpayer ID: 0"},
             {"VOIDED"}},
        },
        OidControlReport(), OidRegister());
}

// ---- 1099-LTC ---------------------------------------------------------------------------------

constexpr int kLtcReportRow = 15;

class LtcReportCommand : public AReportCommand {
protected:
    // A policyholder with the insured, one without a TIN, a void one; the window on the second.
    TFormTemplate* OpenLtc()
    {
        // The insured has a TIN and an address of his own, so the report can be checked to print
        // his data beside the policyholder's. The nine-digit zip is there to show that only its
        // first five digits, 45373, are printed.
        return OpenOnSecond(kLtcReportRow,
                            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"InsTIN", "987654321"},
                              {"InsName1", "JOHN DOE"}, {"InsZip", "453731234"}, {"InsCity", "TROY"}, {"InsState", "OH"},
                              {"Box1", qint64(12345 * 1000)}},
                             {{"TIN", ""}, {"Name1", "NO TIN LLC"}, {"InsName1", "ANYONE"}},
                             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Box1", qint64(999 * 10000)}}});
    }
};

// The window's commands print the form's own reports and come back
// unfiltered to the record; the table has no CFSP, so no such register.
TEST_F(LtcReportCommand, EveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    TFormTemplate* window = OpenLtc();
    ASSERT_NE(window, nullptr);
    // MenuItem gives null when the window has no such item, so this asserts that the register is
    // absent and not just disabled.
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport")), nullptr);
    // Three commands only. The insured's number must appear with dashes as 987-65-4321, and the
    // count on each report speaks of policyholders instead of recipients.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"1099-LTC Control Report (2012)", "Sorted by Natural Order", "Hash of Taxpayer ID: 123456789 $0.00"},
             {"JOHN DOE", "TROY OH 45373", "987-65-4321", "Total policyholders recorded: 3", "$1,234.50", "VOID"}},
            {"muMainFileRegisterListing", {"1099-LTC Register Listing (2012)", "Total policyholders recorded: 3"},
             {"Policyholder's Name", "JANE DOE", "NO TIN LLC", "VOIDED"}},
            {"muMainFileMissingTINReport", {"1099-LTC Missing TIN Register (2012)", "Total policyholders recorded: 1"},
             {"NO TIN LLC"}},
        },
        LtcControlReport(), LtcRegister());
}

// ---- 1099-R -----------------------------------------------------------------------------------

constexpr int kRReportRow = 13;

class RReportCommand : public AReportCommand {
protected:
    // A distribution taxed in Ohio, one without a TIN, a void one without a CFSP code; the window on the second.
    TFormTemplate* OpenR()
    {
        // Stored for Ohio, the state of the first return. The report joins the two as OH/OH-55.
        AddStateId("OH", "OH-55");
        // The locality is stored in capitals and expected as Dayton on the page. The void return
        // has no CFSP code, which makes it the only row of the exception register.
        return OpenOnSecond(kRReportRow,
                            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"State1", "OH"},
                              {"Local1", "DAYTON"}, {"Gross", qint64(12345 * 1000)}, {"DistCode", "7"}, {"CFSP", "25"}},
                             {{"TIN", ""}, {"Name1", "NO TIN LLC"}, {"DistCode", "1"}, {"CFSP", "25"}},
                             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Gross", qint64(999 * 10000)}}});
    }
};

// The filer's state id is the window's own calculated field; the summary
// closes with the subtitle and the filer's TIN.
TEST_F(RReportCommand, EveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    TFormTemplate* window = OpenR();
    ASSERT_NE(window, nullptr);
    // The single box total is $1,234.50, as the void $999.00 is left out, while the void row still
    // counts towards the 3 recipients and is the one listed as a CFSP exception.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"1099-R Control Report (2012)", "Total recipients recorded: 3", "Hash of Taxpayer ID: 123456789"},
             {"OH/OH-55", "Dayton", "DIST CODE = 7", "Sorted by Natural Order", "Filer's TIN", "Box 1 $1,234.50",
              "VOID"}},
            {"muMainFileRegisterListing", {"1099-R Register Listing (2012)", "Total recipients recorded: 3"},
             {"JANE DOE", "NO TIN LLC", "VOIDED"}},
            {"muMainFileMissingTINReport", {"1099-R Missing TIN Register (2012)", "Total recipients recorded: 1"},
             {"NO TIN LLC"}},
            {"muMainFileCFSPExceptionReport", {"1099-R CFSP Exception Register (2012)", "Total recipients recorded: 1"},
             {"VOIDED"}},
        },
        RControlReport(), RRegister());
}

// ---- 1099-S -----------------------------------------------------------------------------------

constexpr int kSReportRow = 14;

class SReportCommand : public AReportCommand {
protected:
    // A sale with its date and box 4, one without a TIN or date, a void one; the window on the second.
    TFormTemplate* OpenS()
    {
        // The second sale has neither a closing date nor amounts, so the report must also cope
        // with a row of empty columns. Tax of 50 * 10000 is the $50.00 expected on the hash line.
        return OpenOnSecond(kSReportRow,
                            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"Closing", QDate(2012, 6, 15)},
                              {"Gross", qint64(12345 * 1000)}, {"Tax", qint64(50 * 10000)}, {"Receive", true},
                              {"Description1", "LOT 7"}, {"Account", "ESC-9"}},
                             {{"TIN", ""}, {"Name1", "NO TIN LLC"}},
                             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Closing", QDate(2012, 9, 30)},
                              {"Gross", qint64(999 * 10000)}}});
    }
};

// No CFSP column, so no CFSP Exception Report.
TEST_F(SReportCommand, EveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    TFormTemplate* window = OpenS();
    ASSERT_NE(window, nullptr);
    // Gross and box 4 are totalled on two different lines: $1,234.50 beside the count and $50.00
    // beside the hash. Both dates are expected, the void sale's 09/30/12 too, since a void row is
    // still listed.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"1099-S Control Report (2012)", "Total transferors recorded: 3 $1,234.50",
              "Hash of Taxpayer ID: 123456789 $50.00", "Date of Gross Buyer's Part"},
             {"06/15/12", "09/30/12", "1,234.50", "LOT 7", "Account/Escrow # ESC-9", "Sorted by Natural Order",
              "Filer's TIN", "VOID"}},
            {"muMainFileRegisterListing", {"1099-S Register Listing (2012)", "Total transferors recorded: 3"},
             {"Transferor's Name", "Account/Escrow No.", "JANE DOE", "NO TIN LLC", "VOIDED"}},
            {"muMainFileMissingTINReport", {"1099-S Missing TIN Register (2012)", "Total transferors recorded: 1"},
             {"NO TIN LLC"}},
        },
        SControlReport(), SRegister());
    // The menu item may be absent or merely hidden; both are accepted here, where the other forms
    // without a CFSP column require it to be absent.
    const QAction* cfsp = window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport"));
    EXPECT_TRUE(!cfsp || !cfsp->isVisible());
}

// ---- 1099-PATR and 1099-Q -----------------------------------------------------------------------

constexpr int kPatrReportRow = 5;
constexpr int kQReportRow = 12;

class PatrQReportCommand : public AReportCommand {
protected:
    // Jane's return, one without a TIN, a void one; the window on the second.
    TFormTemplate* OpenRow(int row, TRecord jane, TRecord noTin)
    {
        // Adds the void return that both forms share, which brings the table to the three rows
        // ExpectEveryReport needs. It has no CFSP code and no amounts.
        return OpenOnSecond(row, {jane, noTin, {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}}});
    }
};

// The second return carries a CFSP code, so the exception register lists the void one alone.
TEST_F(PatrQReportCommand, PatrEveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    // SecondTINNotice is expected on the pages as 2nd Notice, and the box 10 type, stored in
    // capitals, as Small Ethanol.
    TFormTemplate* window = OpenRow(kPatrReportRow,
                                    {{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"},
                                     {"Patronage", qint64(12345 * 1000)}, {"SecondTINNotice", true}, {"CFSP", "25"},
                                     {"Box10Type", "SMALL ETHANOL"}},
                                    {{"TIN", ""}, {"Name1", "NO TIN LLC"}, {"CFSP", "25"}});
    ASSERT_NE(window, nullptr);
    // Only the void return is without a CFSP code, so the exception register counts 1 and its hash
    // stays 0, as a void TIN is not added.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"1099-PATR Control Report (2012)", "Sorted by Natural Order"},
             {"Total recipients recorded: 3", "Hash of Taxpayer ID: 123456789", "1,234.50", "$1,234.50",
              "2nd Notice", "CFSP: 25", "Small Ethanol", "VOID"}},
            {"muMainFileRegisterListing", {"1099-PATR Register Listing (2012)", "Total recipients recorded: 3"},
             {"JANE DOE", "NO TIN LLC", "VOIDED", "2nd Notice"}},
            {"muMainFileMissingTINReport", {"1099-PATR Missing TIN Register (2012)", "Total recipients recorded: 1"},
             {"NO TIN LLC"}},
            {"muMainFileCFSPExceptionReport",
             {"1099-PATR CFSP Exception Register (2012)", "Total recipients recorded: 1", "Hash of Taxpayer ID: 0"},
             {"VOIDED"}},
        },
        PatrControlReport(), PatrRegister());
}

// The table has no CFSP, so no such register; the legend prints under the totals.
TEST_F(PatrQReportCommand, QEveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    // Box4 is a flag that the report prints as TT, the abbreviation explained in the legend. No
    // CFSP code is given, as this table has no field for one.
    TFormTemplate* window = OpenRow(kQReportRow,
                                    {{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"},
                                     {"Box1", qint64(12345 * 1000)}, {"Box4", true}, {"DistCode", "1"}},
                                    {{"TIN", ""}, {"Name1", "NO TIN LLC"}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport")), nullptr);
    // The two legend lines have to match whole. The count of 3 includes the void return, while the
    // $1,234.50 comes from Jane's row alone.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"1099-Q Control Report (2012)", "Sorted by Natural Order", "TT = Trustee-to-Trustee Transfer",
              "DB = Recipient is not the Designated Beneficiary"},
             {"Total recipients recorded: 3", "Hash of Taxpayer ID: 123456789", "$1,234.50", "DIST CODE 1", "TT",
              "VOID"}},
            {"muMainFileRegisterListing", {"1099-Q Register Listing (2012)", "Total recipients recorded: 3"},
             {"JANE DOE", "NO TIN LLC", "VOIDED"}},
            {"muMainFileMissingTINReport", {"1099-Q Missing TIN Register (2012)", "Total recipients recorded: 1"},
             {"NO TIN LLC"}},
        },
        QControlReport(), QRegister());
}

// ---- 5498 -------------------------------------------------------------------------------------

constexpr int kIraReportRow = 23;

class IraReportCommand : public AReportCommand {
protected:
    // Jane with a TIN matching error, one without a TIN, a void one without a CFSP code; the window on the second.
    TFormTemplate* OpenIra()
    {
        // Each exception register gets its own row: Jane has the matching result \"3\", the second
        // return no TIN, the void one no CFSP code.
        return OpenOnSecond(kIraReportRow,
                            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"CFSP", "25"},
                              {"IRA", qint64(12345 * 1000)}, {"RothIRAInd", true}, {"BulkTinResult", "3"}},
                             {{"TIN", ""}, {"Name1", "NO TIN LLC"}, {"CFSP", "25"}},
                             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"IRA", qint64(999 * 10000)}}});
    }
};

TEST_F(IraReportCommand, EveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    TFormTemplate* window = OpenIra();
    ASSERT_NE(window, nullptr);
    // Runs all five commands, the TIN matching one among them. Each exception register must count
    // exactly 1 participant, and naming the expected one shows that the right filter was used.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"5498 Control Report (2012)", "Sorted by Natural Order"},
             {"Total participants recorded: 3", "Hash of Taxpayer ID: 123456789", "1,234.50", "$1,234.50",
              "[ROTH IRA]", "CFSP: 25", "VOID"}},
            {"muMainFileRegisterListing", {"5498 Register Listing (2012)", "Total participants recorded: 3"},
             {"JANE DOE", "NO TIN LLC", "VOIDED", "Participant's Name"}},
            {"muMainFileMissingTINReport", {"5498 Missing TIN Register (2012)", "Total participants recorded: 1"},
             {"NO TIN LLC"}},
            {"muMainFileTINErrorReport",
             {"5498 TIN Matching Error Register (2012)", "Total participants recorded: 1"}, {"JANE DOE"}},
            {"muMainFileCFSPExceptionReport",
             {"5498 CFSP Exception Register (2012)", "Total participants recorded: 1", "Hash of Taxpayer ID: 0"},
             {"VOIDED"}},
        },
        Fm5498ControlReport(), Fm5498Register());
}

// ---- 1099-SA, 5498-ESA and 5498-SA --------------------------------------------------------------

constexpr int kMsaReportRow = 16;
constexpr int kEsaReportRow = 24;
constexpr int kMsaContribReportRow = 25;

using SaReportCommand = AReportCommand;

// None of the three tables has a CFSP column, so none has that register.
TEST_F(SaReportCommand, EveryReportOfTheThreeWindowsPrintsAndComesBackUnfilteredToTheRecord)
{
    {
        // The three forms are tested in blocks of their own, each with its window closed before
        // the next one opens. This first one checks the account, printed as ACCT: HSA-7, and the
        // HSA flag of box 5.
        TFormTemplate* window = OpenOnSecond(kMsaReportRow,
            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"Box1", qint64(12345 * 1000)},
              {"DistributionCode", "1"}, {"Box5HSA", true}, {"Account", "HSA-7"}},
             {{"TIN", ""}, {"Name1", "NO TIN LLC"}},
             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Box1", qint64(999 * 10000)}}});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport")), nullptr);
        // The total of $1,234.50 excludes the void $999.00. The hash line ends in $0.00, as none
        // of the returns has an amount for the box totalled there.
        ExpectEveryReport(window,
            {
                {"muMainFilePrintControl",
                 {"1099-SA Control Report (2012)", "Sorted by Natural Order", "Hash of Taxpayer ID: 123456789 $0.00"},
                 {"Total recipients recorded: 3 $1,234.50", "1,234.50", "HSA", "ACCT: HSA-7", "VOID"}},
                {"muMainFileRegisterListing", {"1099-SA Register Listing (2012)", "Total recipients recorded: 3"},
                 {"JANE DOE", "NO TIN LLC", "VOIDED"}},
                {"muMainFileMissingTINReport", {"1099-SA Missing TIN Register (2012)", "Total recipients recorded: 1"},
                 {"NO TIN LLC"}},
            },
            MsaControlReport(), MsaRegister());
        Close(window);
    }
    {
        // Two amounts, 2000 * 10000 and 15 * 10000, are expected as $2,000.00 and $15.00 on one
        // line beside the count, so a mix-up of the boxes would show.
        TFormTemplate* window = OpenOnSecond(kEsaReportRow,
            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"Box1", qint64(2000 * 10000)},
              {"Box2", qint64(15 * 10000)}},
             {{"TIN", ""}, {"Name1", "NO TIN LLC"}},
             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Box1", qint64(999 * 10000)}}});
        ASSERT_NE(window, nullptr);
        ExpectEveryReport(window,
            {
                {"muMainFilePrintControl",
                 {"5498-ESA Control Report (2012)", "Sorted by Natural Order",
                  "Total beneficiaries recorded: 3 $2,000.00 $15.00", "Hash of Taxpayer ID: 123456789"},
                 {"Coverdell ESA Contributions", "VOID"}},
                {"muMainFileRegisterListing", {"5498-ESA Register Listing (2012)", "Total beneficiaries recorded: 3"},
                 {"Beneficiary's Name", "JANE DOE", "NO TIN LLC", "VOIDED"}},
                {"muMainFileMissingTINReport",
                 {"5498-ESA Missing TIN Register (2012)", "Total beneficiaries recorded: 1"}, {"NO TIN LLC"}},
            },
            EsaControlReport(), EsaRegister());
        Close(window);
    }
    {
        // Box6Archer is the flag behind the words ARCHER MSA. The void return again has an amount
        // that may not reach the $1,500.00 total.
        TFormTemplate* window = OpenOnSecond(kMsaContribReportRow,
            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"Box1", qint64(1500 * 10000)},
              {"Box6Archer", true}},
             {{"TIN", ""}, {"Name1", "NO TIN LLC"}},
             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Box1", qint64(999 * 10000)}}});
        ASSERT_NE(window, nullptr);
        ExpectEveryReport(window,
            {
                {"muMainFilePrintControl",
                 {"5498-SA Control Report (2012)", "Sorted by Natural Order"},
                 {"Total participants recorded: 3", "Hash of Taxpayer ID: 123456789", "$1,500.00", "1,500.00",
                  "ARCHER MSA", "VOID"}},
                {"muMainFileRegisterListing", {"5498-SA Register Listing (2012)", "Total participants recorded: 3"},
                 {"Participant's Name", "JANE DOE", "NO TIN LLC", "VOIDED"}},
                {"muMainFileMissingTINReport",
                 {"5498-SA Missing TIN Register (2012)", "Total participants recorded: 1"}, {"NO TIN LLC"}},
            },
            MsaContribControlReport(), MsaContribRegister());
    }
}

// 1099-SA and 5498-ESA print nothing for an empty table; 5498-SA prints its
// headers and a summary of zeros.
TEST_F(SaReportCommand, AnEmptyTablePrintsOnlyWhereTheFormSaysSo)
{
    // Prints tells whether the command should write a file at all. Lines are the texts to find in
    // it, and stay empty for the forms that print nothing.
    const struct {
        int Row;
        bool Prints;
        std::vector<const char*> Lines;
    } cases[] = {
        {kMsaReportRow, false, {}},
        {kEsaReportRow, false, {}},
        {kMsaContribReportRow, true,
         {"5498-SA Control Report (2012)", "Sorted by Natural Order", "Total participants recorded: 0 Box 1 $0.00",
          "Hash of Taxpayer ID: 0 Box 2 $0.00", "Box 5 $0.00"}},
    };
    for (const auto& c : cases) {
        TFormTemplate* window = OpenForm(c.Row);
        ASSERT_NE(window, nullptr);
        // Guards the premise: with rows in the table the checks below would be testing something
        // else.
        ASSERT_TRUE(window->Returns().IsEmpty());
        const QStringList lines = PrintNow(window, "muMainFilePrintControl");
        // PrintNow has removed any earlier file, so whether one exists now depends on this command
        // alone.
        EXPECT_EQ(QFile::exists(FOutput), c.Prints) << c.Row;
        for (const char* line : c.Lines)
            EXPECT_TRUE(lines.contains(QLatin1String(line))) << line << "\n" << lines.join(u'\n').toStdString();
        if (c.Prints) {
            // Counts the zeros over all lines joined together. The lines listed above account for
            // three of the five, so the count also notices when one of the other boxes goes
            // missing from the summary.
            EXPECT_EQ(lines.join(u' ').count(QStringLiteral("$0.00")), 5) << lines.join(u'\n').toStdString();
        }
        // There is no record to come back to, so the counter is not compared. ExpectCleanedUp is
        // used directly because the form helpers expect three rows.
        ExpectCleanedUp(window, -1);
        Close(window);
    }
}

} // namespace

namespace {

constexpr int kT98ReportRow = 17;

// Adds nothing to its base; it gives the 1098 test a suite name of its own.
class T98ReportCommand : public AReportCommand {};

// Amounts print without commas; the window has no CFSP register.
TEST_F(T98ReportCommand, EveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    // TotalShares and MntPaidPct are plain numbers and not scaled amounts: 50.0 prints as 50 and
    // 100.0 as 100% Mnt. Interest is scaled as usual, so 12345 * 1000 is 1234.50.
    TFormTemplate* window = OpenOnSecond(kT98ReportRow,
                                         {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"},
                                           {"Interest", qint64(12345 * 1000)}, {"TotalShares", 50.0},
                                           {"MntPaidPct", 100.0}, {"OwnedFrom", QDate(2012, 1, 1)},
                                           {"OwnedTo", QDate(2012, 12, 31)}},
                                          {{"TIN", ""}, {"Name1", "NO TIN LLC"}},
                                          {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true},
                                           {"Interest", qint64(999 * 10000)}}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport")), nullptr);
    // The control report counts payers, while the two registers of the same form count recipients;
    // the expected lines keep that difference. The ownership dates print without a year, as 01/01
    // and 12/31.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"1098 Control Report (2012)", "Sorted by Natural Order", "Total payers recorded: 3 50 $1234.50 $0.00",
              "Hash of Taxpayer ID: 123456789 $0.00"},
             {"JANE DOE 123-45-6789 50 01/01 12/31 1234.50", "100% Mnt", "VOID"}},
            {"muMainFileRegisterListing", {"1098 Register Listing (2012)", "Total recipients recorded: 3"},
             {"Payer's Name", "JANE DOE", "NO TIN LLC", "VOIDED"}},
            {"muMainFileMissingTINReport", {"1098 Missing TIN Register (2012)", "Total recipients recorded: 1"},
             {"NO TIN LLC"}},
        },
        T98ControlReport(), T98Register());
}

// ---- 1098-C -----------------------------------------------------------------------------------

constexpr int kT98CReportRow = 18;

class T98CReportCommand : public AReportCommand {
protected:
    // The date ranges the control report asks first: as the dialog stands, or chosen.
    void AnswerOwnDialogs(const char* item) override
    {
        // Only the control report asks for the ranges. An answer queued for a register would meet
        // the output dialog instead and be cast to the wrong class. The empty function accepts the
        // dialog as it stands.
        if (qstrcmp(item, "muMainFilePrintControl") == 0)
            ChooseRanges([](TfmT98cDateRange&) {});
    }
    void ChooseRanges(const std::function<void(TfmT98cDateRange&)>& choose, bool accepted = true)
    {
        // The function is captured by value because the handler runs after ChooseRanges has
        // returned, when the temporary it was passed may be gone.
        prompter.OnDialog([choose, accepted](QDialog& d) {
            auto& dialog = static_cast<TfmT98cDateRange&>(d);
            choose(dialog);
            return int(accepted ? QDialog::Accepted : QDialog::Rejected);
        });
    }
};

// Without a date range the header's third line is the complete listing; the
// vehicle id stands where the other registers print the account.
TEST_F(T98CReportCommand, EveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    // Box 3 holds the vehicle id. The second return has one but no TIN, so VIN2 can be looked for
    // in the missing TIN register.
    TFormTemplate* window = OpenOnSecond(
        kT98CReportRow,
        {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"Box1", QDate(2012, 3, 4)},
          {"Box2a", "2004"}, {"Box2b", "FORD"}, {"Box2c", "TAURUS"}, {"Box3", "1FAFP55U04A123456"},
          {"Box4a", true}, {"Box4c", qint64(12345 * 1000)}, {"Box6b", qint64(50 * 10000)}},
         {{"TIN", ""}, {"Name1", "NO TIN LLC"}, {"Box3", "VIN2"}},
         {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Box4c", qint64(999 * 10000)}}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport")), nullptr);
    // The ranges dialog is accepted unchanged, so all three returns are printed. The void $999.00
    // stays out of the $1,234.50, and the $50.00 beside the hash is box 6b.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"1098-C Control Report (2012)", "Complete Listing", "Sorted by Natural Order",
              "Total donors recorded: 3 $1,234.50", "Hash of Taxpayer ID: 123456789 $50.00"},
             {"03/04/2012", "2004 FORD TAURUS", "1FAFP55U04A123456", "** ARM'S LENGTH TRANSACTION", "VOID"}},
            {"muMainFileRegisterListing", {"1098-C Register Listing (2012)", "Total donors recorded: 3"},
             {"Donor's Name", "Vehicle ID", "1FAFP55U04A123456", "NO TIN LLC", "VOIDED"}},
            {"muMainFileMissingTINReport", {"1098-C Missing TIN Register (2012)", "Total donors recorded: 1"},
             {"NO TIN LLC", "VIN2"}},
        },
        T98CControlReport(), T98CRegister());
}

// Donations either side of the first half of 2012, the window on the second.
class T98CRangeCommand : public T98CReportCommand {
protected:
    TFormTemplate* OpenDated()
    {
        // The dates lie on both sides of the limits: 12/31/2011 and 07/01/2012 are one day
        // outside, and 06/30/2012 is the last day inside. A comparison that is off by one day
        // would change the count.
        return OpenOnSecond(
            kT98CReportRow,
            {{{"TIN", "111111111"}, {"Name1", "EARLY"}, {"Box1", QDate(2011, 12, 31)}},
             {{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Box1", QDate(2012, 3, 4)}, {"Box4c", qint64(12345 * 1000)}},
             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Box1", QDate(2012, 6, 30)},
              {"Box4c", qint64(999 * 10000)}},
             {{"TIN", "222222222"}, {"Name1", "LATE"}, {"Box1", QDate(2012, 7, 1)}}});
    }
    // The first half of 2012, or from the start of 2013.
    void ChooseContributions(bool anyInRange, bool accepted = true)
    {
        ChooseRanges(
            [anyInRange](TfmT98cDateRange& dialog) {
                dialog.chDocFrom->setChecked(true);
                // No donation is dated 2013, so the second start date leaves nothing to report.
                // The end is then left unchecked, which makes the range open.
                dialog.docFrom->setDate(anyInRange ? QDate(2012, 1, 1) : QDate(2013, 1, 1));
                dialog.chDocTo->setChecked(anyInRange);
                dialog.docTo->setDate(QDate(2012, 6, 30));
            },
            accepted);
    }
    // On top of the usual checks the filter text itself must be empty, and not just switched off,
    // or it could come back with the next filter. The count of 4 belongs to the returns from
    // OpenDated.
    void ExpectAllRowsAgain(TFormTemplate* window, int counter)
    {
        ExpectCleanedUp(window, counter);
        EXPECT_TRUE(window->Returns().Filter().isEmpty());
        EXPECT_EQ(window->Returns().RecordCount(), 4);
        EXPECT_FALSE(TrptControl::Exists(T98CControlReport()));
    }
};

// Rows outside the range are neither listed nor counted; the void one is counted, not summed.
TEST_F(T98CRangeCommand, TheRangeLimitsTheReportAndItsHeaderLineNamesIt)
{
    TFormTemplate* window = OpenDated();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    QFile::remove(FOutput);
    // The range is asked before the output, so it has to be queued first.
    ChooseContributions(true);
    Choose(1);
    Trigger(window, QStringLiteral("muMainFilePrintControl"));
    const QStringList lines = PrintedPdfLines(FOutput);
    const QString text = lines.join(u'\n');
    // In range are Jane and the void return, hence 2 donors. Only Jane's $1,234.50 and her TIN are
    // summed, as the void $999.00 and 100 are left out.
    for (const char* line : {"Contributions 01/01/2012 - 06/30/2012", "Total donors recorded: 2 $1,234.50",
                             "Hash of Taxpayer ID: 123456789 $0.00"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    for (const char* name : {"EARLY", "LATE"})
        EXPECT_FALSE(text.contains(QLatin1String(name))) << name;
    // Dated on the last day of the range, so finding it shows that the end date is included.
    EXPECT_TRUE(text.contains(QStringLiteral("VOIDED")));
    ExpectAllRowsAgain(window, counter);
}

TEST_F(T98CRangeCommand, NoRowInTheRangeSaysSoOnTheRowItStartedFrom)
{
    TFormTemplate* window = OpenDated();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    QFile::remove(FOutput);
    // Only the range is answered. The command should stop before the output question, so no second
    // answer is queued.
    ChooseContributions(false);
    Trigger(window, QStringLiteral("muMainFilePrintControl"));
    EXPECT_TRUE(prompter.Told(QStringLiteral("There are no records satisfying the specified date range")));
    EXPECT_EQ(prompter.Dialogs().size(), 1); // no output asked
    EXPECT_FALSE(QFile::exists(FOutput));
    // The range had to be applied to find out that it is empty, and must be lifted again although
    // nothing was printed.
    ExpectAllRowsAgain(window, counter);
}

// Cancel in the date-range dialog ends silently; in the output dialog it lifts the range.
TEST_F(T98CRangeCommand, CancelInEitherDialogLeavesEveryRowOnTheRowItStartedFrom)
{
    TFormTemplate* window = OpenDated();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    // The first pass cancels the range dialog, so one dialog is asked. The second accepts it and
    // cancels the output dialog, so two are asked, and by then there is a range to lift.
    for (const bool rangeAccepted : {false, true}) {
        // Starts each pass from zero, since the number of dialogs is compared exactly.
        prompter.Clear();
        ChooseContributions(true, rangeAccepted);
        if (rangeAccepted)
            CancelDialog();
        Trigger(window, QStringLiteral("muMainFilePrintControl"));
        EXPECT_EQ(prompter.Dialogs().size(), rangeAccepted ? 2 : 1);
        EXPECT_EQ(prompter.Count(), 0) << prompter.Texts().join(u'|').toStdString();
        ExpectAllRowsAgain(window, counter);
    }
}

// The preview shows the rows in range; closed, the window shows all its rows again.
TEST_F(T98CRangeCommand, ThePreviewClosedLiftsTheRange)
{
    TFormTemplate* window = OpenDated();
    ASSERT_NE(window, nullptr);
    ChooseContributions(true);
    Choose(0);
    const bool checked = WhilePreviewOpen([window] { Trigger(window, QStringLiteral("muMainFilePrintControl")); }, [&] {
        EXPECT_TRUE(window->Returns().Filtered());
        // Jane and the void return, the two dated inside the range, are what the window shows
        // while the preview is open.
        EXPECT_EQ(window->Returns().RecordCount(), 2);
        EXPECT_FALSE(main->ToolbarEnabled());
        // Closes the preview, which ends the nested loop and lets the command go on to its
        // clean-up.
        Preview()->close();
    });
    EXPECT_TRUE(checked);
    ExpectAllRowsAgain(window, -1);
}

// ---- 1098-E, 1098-T, 3921 and 3922 ------------------------------------------------------------

class T98ETStockReportCommand : public AReportCommand {
protected:
    // A return with a TIN and a matching error, one without a TIN, a void one; the window on the second.
    TFormTemplate* OpenThree(int row, std::initializer_list<std::pair<const char*, QVariant>> first)
    {
        // The first return comes from the caller with the fields of its form; the other two have
        // no amounts, so the totals expected are those of the first return alone.
        return OpenOnSecond(row, {first, {{"TIN", ""}, {"Name1", "NO TIN LLC"}},
                                  {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}}});
    }
};

// Every report of the four windows prints and leaves the table unfiltered on
// its record; 3921 and 3922 offer no TIN Matching Error Register.
TEST_F(T98ETStockReportCommand, EveryReportOfTheFourWindowsPrintsAndComesBackUnfilteredToTheRecord)
{
    const struct {
        int Row;
        // The array behind this list lives as long as forms itself, since the member is
        // initialised with braces as part of the aggregate. It can therefore still be read inside
        // the loop.
        std::initializer_list<std::pair<const char*, QVariant>> First;
        // References to the descriptions, not copies. They serve after each command to ask whether
        // the form's tables still exist.
        const TControlReportDescription& Control;
        const TRegisterDescription& Listing;
        const char* Form;
        const char* Count;
        const char* Detail;
        // Tells two things apart at once: whether the window offers the TIN matching register, and
        // whether the control report uses the same count text as the listings.
        bool TinMatching;
    } forms[] = {
        {19, {{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"BulkTinResult", "3"},
              {"Box1", qint64(12345 * 1000)}},
         T98EControlReport(), T98ERegister(), "1098-E", "Total borrowers recorded:", "$1,234.50", true},
        {20, {{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"BulkTinResult", "3"},
              {"Box1", qint64(12345 * 1000)}},
         T98TControlReport(), T98TRegister(), "1098-T", "Total students recorded:", "1,234.50", true},
        {21, {{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"SharesTransferred", 1234.5},
              {"OptionGranted", QDate(2012, 1, 15)}},
         R3921ControlReport(), R3921Register(), "3921", "Total payers recorded:", "Total employees recorded: 3 1,234.500",
         false},
        {22, {{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JANE DOE"}, {"SharesTransferred", 1234.5},
              {"OptionGranted", QDate(2012, 1, 15)}},
         R3922ControlReport(), R3922Register(), "3922", "Total payers recorded:", "Total employees recorded: 3 1,234.500",
         false},
    };
    for (const auto& form : forms) {
        TFormTemplate* window = OpenThree(form.Row, form.First);
        ASSERT_NE(window, nullptr) << form.Form;
        const QString name = QLatin1String(form.Form);
        const int counter = Current(window);
        // The titles are put together at run time from the form's name, so this test walks its own
        // list instead of calling ExpectEveryReport, which takes fixed strings.
        std::vector<std::pair<const char*, QString>> reports = {
            {"muMainFilePrintControl", name + QStringLiteral(" Control Report (2012)")},
            {"muMainFileRegisterListing", name + QStringLiteral(" Register Listing (2012)")},
            {"muMainFileMissingTINReport", name + QStringLiteral(" Missing TIN Register (2012)")},
        };
        // For the stock option forms the item must not be in the menu at all. For the other two
        // the register is added to the list, with Jane's result \"3\" as its one row.
        if (form.TinMatching)
            reports.emplace_back("muMainFileTINErrorReport", name + QStringLiteral(" TIN Matching Error Register (2012)"));
        else
            EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileTINErrorReport")), nullptr) << form.Form;
        for (const auto& [item, title] : reports) {
            const QStringList lines = PrintNow(window, item);
            const QString text = lines.join(u'\n');
            EXPECT_TRUE(lines.contains(title)) << item << "\n" << text.toStdString();
            // The two exception registers each select one of the three returns; the control report
            // and the listing cover all of them. This decides between 1 and 3 in the expected
            // count.
            const bool onePart = qstrcmp(item, "muMainFileMissingTINReport") == 0
                                 || qstrcmp(item, "muMainFileTINErrorReport") == 0;
            // The stock option reports count employees, their listings payers.
            if (form.TinMatching || qstrcmp(item, "muMainFilePrintControl") != 0) {
                // The number is part of the text looked for, for example Total borrowers recorded:
                // 3. The control reports of 3921 and 3922 skip this check, as their count of
                // employees is already contained in Detail.
                EXPECT_TRUE(text.contains(QLatin1String(form.Count) + (onePart ? QStringLiteral(" 1") : QStringLiteral(" 3"))))
                    << item << "\n" << text.toStdString();
            }
            if (qstrcmp(item, "muMainFilePrintControl") == 0) {
                EXPECT_TRUE(text.contains(QLatin1String(form.Detail))) << form.Form << "\n" << text.toStdString();
            }
            // Checks the form's own tables through its descriptions, and the three rows to show
            // that the filter has been lifted.
            ExpectCleanedUp(window, counter);
            EXPECT_EQ(window->Returns().RecordCount(), 3);
            EXPECT_FALSE(TrptControl::Exists(form.Control));
            EXPECT_FALSE(Trpt1099Register::Exists(form.Listing));
        }
        window->parentWidget()->close();
    }
}

// ---- W-2G -------------------------------------------------------------------------------------

constexpr int kW2GReportRow = 28;

class W2GReportCommand : public AReportCommand {
protected:
    // Keno on New Year's day, slots in July without a TIN, a void keno of 2011; the window on the second.
    TFormTemplate* OpenW2G()
    {
        // Wager type \"5\" is Keno in the reports and the filter. The winner and the void return
        // share it but fall into different years, so filtering by type and by period select
        // different rows.
        return OpenOnSecond(kW2GReportRow,
                            {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "JOHN WINNER"}, {"BulkTinResult", "3"}, {"Box3Type", "5"},
                              {"Box4", QDate(2012, 1, 1)}, {"Box5", "T-1"}, {"Box1", qint64(12345 * 1000)}},
                             {{"TIN", ""}, {"Name1", "NO TIN LLC"}, {"Box3Type", "7"}, {"Box4", QDate(2012, 7, 4)},
                              {"Box1", qint64(600 * 10000)}},
                             {{"TIN", "000000100"}, {"Name1", "VOIDED"}, {"Void", true}, {"Box3Type", "5"},
                              {"Box4", QDate(2011, 12, 31)}, {"Box1", qint64(999 * 10000)}}});
    }
    void AnswerOwnDialogs(const char* item) override
    {
        // Only the control report asks for a period and type. For the registers the output dialog
        // is the first one, and an extra answer here would be given to it.
        if (qstrcmp(item, "muMainFilePrintControl") == 0)
            ChooseFilter([](TfmW2GDateRange&) {});
    }
    void ChooseFilter(const std::function<void(TfmW2GDateRange&)>& choose, bool accepted = true)
    {
        // The handler keeps its own copy of the function, since it is called only when the command
        // opens the dialog.
        prompter.OnDialog([choose, accepted](QDialog& d) {
            auto& dialog = static_cast<TfmW2GDateRange&>(d);
            choose(dialog);
            return int(accepted ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    // Sets both ends of the period and the wager type. An invalid date, written QDate(), unchecks
    // that end, so a period can be open on either side or on both.
    static void Period(TfmW2GDateRange& dialog, QDate from, QDate to, const char* type)
    {
        dialog.chFrom->setChecked(from.isValid());
        dialog.chTo->setChecked(to.isValid());
        if (from.isValid())
            dialog.dowFrom->setDate(from);
        if (to.isValid())
            dialog.dowTo->setDate(to);
        // Picks the type by its text. findText gives -1 for a text that is not in the list, and
        // the box would then have no selection, so the spelling has to match exactly.
        dialog.cbType->setCurrentIndex(dialog.cbType->findText(QLatin1String(type)));
    }
    void ExpectAllRowsAgain(TFormTemplate* window, int counter)
    {
        ExpectCleanedUp(window, counter);
        // An empty filter text as well as an unfiltered table: the command must not leave its
        // condition behind for a later filter to pick up.
        EXPECT_TRUE(window->Returns().Filter().isEmpty());
        EXPECT_EQ(window->Returns().RecordCount(), 3);
        EXPECT_FALSE(TrptControl::Exists(W2GControlReport()));
    }
};

TEST_F(W2GReportCommand, EveryReportOfTheWindowPrintsAndComesBackUnfilteredToTheRecord)
{
    TFormTemplate* window = OpenW2G();
    ASSERT_NE(window, nullptr);
    // $1,234.50 + $600.00 = $1,834.50, with the void $999.00 left out although it counts among the
    // 3 winners. The missing TIN is called out in the report as NO TAXPAYER ID?.
    ExpectEveryReport(window,
        {
            {"muMainFilePrintControl",
             {"W-2G Control Report (2012)", "Complete Listing", "Sorted by Natural Order"},
             {"Total winners recorded: 3", "$1,834.50", "01/01/2012", "Keno", "NO TAXPAYER ID?", "** VOID **",
              "TIN: 123-45-6789"}},
            {"muMainFileRegisterListing", {"W-2G Register Listing (2012)"},
             {"Total winners recorded: 3", "Winner's Name", "T-1", "07/04/2012", "VOIDED"}},
            {"muMainFileMissingTINReport", {"W-2G Missing TIN Register (2012)"},
             {"Total winners recorded: 1", "NO TIN LLC"}},
            {"muMainFileTINErrorReport", {"W-2G TIN Matching Error Register (2012)"},
             {"Total winners recorded: 1", "JOHN WINNER"}},
        },
        W2GControlReport(), W2GRegister());
}

// The period and type limit the report and name its third line; the dialog
// keeps them for the next run and unchecks the winner box.
TEST_F(W2GReportCommand, ThePeriodAndTypeLimitTheReportAndAreKeptForTheNextRun)
{
    TFormTemplate* window = OpenW2G();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    QFile::remove(FOutput);
    // The year removes the void return of 12/31/2011, and Keno removes the July slots, which
    // leaves one winner. The row the window is on is one of those removed, so it has to be found
    // again afterwards.
    ChooseFilter([](TfmW2GDateRange& dialog) { Period(dialog, QDate(2012, 1, 1), QDate(2012, 12, 31), "Keno"); });
    Choose(1);
    Trigger(window, QStringLiteral("muMainFilePrintControl"));
    const QStringList lines = PrintedPdfLines(FOutput);
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("For the Period 01/01/2012 - 12/31/2012 : Keno"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total winners recorded: 1"))) << text.toStdString();
    for (const char* name : {"NO TIN LLC", "VOIDED"})
        EXPECT_FALSE(text.contains(QLatin1String(name))) << name;
    ExpectAllRowsAgain(window, counter);

    // The second run only looks at the dialog and then cancels it. The flag also stays false if
    // the dialog is never asked, so the check after the command covers that case.
    bool kept = false;
    ChooseFilter([&kept](TfmW2GDateRange& dialog) {
        kept = dialog.chFrom->isChecked() && dialog.chTo->isChecked() && dialog.cbType->currentText() == "Keno"
               && dialog.dowTo->date() == QDate(2012, 12, 31) && !dialog.cbWinnerName->isChecked();
        // The current winner has no TIN: the single-winner box stays off.
        EXPECT_FALSE(dialog.cbWinnerName->isEnabled());
        EXPECT_EQ(dialog.cbWinnerName->text(), "NO TIN LLC");
    }, false);
    Trigger(window, QStringLiteral("muMainFilePrintControl"));
    EXPECT_TRUE(kept);
    ExpectAllRowsAgain(window, counter);
}

TEST_F(W2GReportCommand, ASingleWinnersRunListsHisReturnsAndSaysSo)
{
    TFormTemplate* window = OpenW2G();
    ASSERT_NE(window, nullptr);
    // Moves to the winner who has a TIN; on the second return the box for a single winner would be
    // disabled.
    window->Returns().First();
    const int counter = Current(window);
    QFile::remove(FOutput);
    // The box names the window's current winner, and the tool tip shows the TIN the report will be
    // limited to.
    ChooseFilter([](TfmW2GDateRange& dialog) {
        EXPECT_TRUE(dialog.cbWinnerName->isEnabled());
        EXPECT_EQ(dialog.cbWinnerName->toolTip(), "TIN: 123456789");
        dialog.cbWinnerName->setChecked(true);
    });
    Choose(1);
    Trigger(window, QStringLiteral("muMainFilePrintControl"));
    const QStringList lines = PrintedPdfLines(FOutput);
    const QString text = lines.join(u'\n');
    // Limiting the report to one winner does not count as a period or type, so the third line
    // remains Complete Listing and the restriction is announced separately.
    EXPECT_TRUE(lines.contains(QStringLiteral("Complete Listing"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("*** SINGLE WINNER DETAIL ***"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total winners recorded: 1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("NO TIN LLC")));
    ExpectAllRowsAgain(window, counter);
}

// Imports store TINs as they come: a TIN with a quote or a trailing "*" names itself alone.
TEST_F(W2GReportCommand, AWinnersOddTinListsOnlyHisReturns)
{
    // Both characters have a meaning in a filter: the quote ends a string, and a trailing asterisk
    // matches any ending. Taken as a pattern, 12* would also match 123456789 and the third row's
    // TIN.
    for (const char* tin : {"12\"456789", "12*"}) {
        // The third TIN is the first one without its last digit, so a comparison of beginnings
        // alone would confuse the two.
        AddReturns(kW2GReportRow, QStringLiteral("ACME"),
                   {{{"TIN", tin}, {"Name1", "ODD TIN"}, {"Box3Type", "5"}, {"Box4", QDate(2012, 3, 3)}},
                    {{"TIN", "123456789"}, {"Name1", "OTHER ONE"}, {"Box3Type", "5"}, {"Box4", QDate(2012, 3, 3)}},
                    {{"TIN", "12\"45678"}, {"Name1", "OTHER TWO"}, {"Box3Type", "5"}, {"Box4", QDate(2012, 3, 3)}}});
        TFormTemplate* window = OpenForm(kW2GReportRow);
        ASSERT_NE(window, nullptr);
        window->Returns().First();
        const int counter = Current(window);
        QFile::remove(FOutput);
        ChooseFilter([](TfmW2GDateRange& dialog) { dialog.cbWinnerName->setChecked(true); });
        Choose(1);
        Trigger(window, QStringLiteral("muMainFilePrintControl"));
        const QString text = PrintedPdfLines(FOutput).join(u'\n');
        EXPECT_TRUE(text.contains(QStringLiteral("ODD TIN"))) << tin << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Total winners recorded: 1"))) << tin << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("OTHER"))) << tin;
        ExpectCleanedUp(window, counter);
        // The command may change how the filter compares text, so the options must be back at none
        // too; otherwise later filters would match differently.
        EXPECT_EQ(window->Returns().FilterOptions(), unsigned(foNone));
        window->Returns().First();
        // Empties the table, so the second TIN starts with its own three rows and its winner is
        // again the first record.
        while (!window->Returns().IsEmpty())
            window->Returns().Delete();
        window->parentWidget()->close();
    }
}

TEST_F(W2GReportCommand, NoActivitySaysSoOnTheRowItStartedFrom)
{
    TFormTemplate* window = OpenW2G();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    QFile::remove(FOutput);
    // Only the start is given, which turns the period in the message into On or After 01/01/2013.
    // All three returns are earlier.
    ChooseFilter([](TfmW2GDateRange& dialog) { Period(dialog, QDate(2013, 1, 1), QDate(), "All Wager Types"); });
    Trigger(window, QStringLiteral("muMainFilePrintControl"));
    EXPECT_TRUE(prompter.Told(QStringLiteral("No activity found For the Period On or After 01/01/2013 : All Wager Types")));
    // One dialog, the filter's own. The command ended before the output question, which is why no
    // answer is queued for it.
    EXPECT_EQ(prompter.Dialogs().size(), 1); // no output asked
    EXPECT_FALSE(QFile::exists(FOutput));
    ExpectAllRowsAgain(window, counter);
}

// Cancel in the filter dialog ends silently; in the output dialog it lifts the filter.
TEST_F(W2GReportCommand, CancelInEitherDialogLeavesEveryRowOnTheRowItStartedFrom)
{
    TFormTemplate* window = OpenW2G();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    for (const bool filterAccepted : {false, true}) {
        prompter.Clear();
        // With both ends open the type alone filters. Cancelling this dialog must apply nothing;
        // accepting it and cancelling the next one must undo what was applied.
        ChooseFilter([](TfmW2GDateRange& dialog) { Period(dialog, QDate(), QDate(), "Keno"); }, filterAccepted);
        if (filterAccepted)
            CancelDialog();
        Trigger(window, QStringLiteral("muMainFilePrintControl"));
        // An exact count, which is why the prompter is cleared at the start of each pass.
        EXPECT_EQ(prompter.Dialogs().size(), filterAccepted ? 2 : 1);
        EXPECT_EQ(prompter.Count(), 0) << prompter.Texts().join(u'|').toStdString();
        ExpectAllRowsAgain(window, counter);
    }
}

// A reversed period turns both pickers yellow and keeps the dialog open.
TEST_F(W2GReportCommand, AnInvalidDateRangeKeepsTheDialogOpen)
{
    TFormTemplate* window = OpenW2G();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    ChooseFilter([this](TfmW2GDateRange& dialog) {
        // The end lies one day before the start, the smallest reversal there is.
        Period(dialog, QDate(2012, 2, 1), QDate(2012, 1, 31), "All Wager Types");
        // Gives the result a known value, so a result of Accepted further down can only have been
        // set by the OK button.
        dialog.setResult(QDialog::Rejected);
        dialog.btOK->click();
        EXPECT_TRUE(prompter.Told(QStringLiteral("Invalid date range")));
        // OK was clicked but the dialog did not accept, so the user can correct the dates in
        // place.
        EXPECT_NE(dialog.result(), int(QDialog::Accepted));
        for (QDateEdit* picker : {dialog.dowFrom, dialog.dowTo})
            EXPECT_EQ(picker->palette().color(QPalette::Base), QColor(Qt::yellow));
        // Start and end are now the same day. A period of one day is valid, so OK must accept it
        // and the yellow must be gone.
        dialog.dowTo->setDate(QDate(2012, 2, 1));
        dialog.btOK->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_NE(dialog.dowFrom->palette().color(QPalette::Base), QColor(Qt::yellow));
    }, false);
    // The handler reports the dialog as rejected even though its last OK was accepted, so the
    // command ends here and no output answer is needed.
    Trigger(window, QStringLiteral("muMainFilePrintControl"));
    ExpectAllRowsAgain(window, counter);
}

// While the preview is open the filter holds, a second report does nothing and the window stays.
TEST_F(W2GReportCommand, ThePreviewHoldsTheFilterAndTheWindow)
{
    TFormTemplate* window = OpenW2G();
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    ChooseFilter([](TfmW2GDateRange& dialog) { Period(dialog, QDate(), QDate(), "Keno"); });
    Choose(0);
    const bool checked = WhilePreviewOpen([window] { Trigger(window, QStringLiteral("muMainFilePrintControl")); }, [&] {
        EXPECT_TRUE(window->Returns().Filtered());
        // John's return and the void one are both Keno; a void row is hidden by neither the filter
        // nor the report.
        EXPECT_EQ(window->Returns().RecordCount(), 2);
        const qsizetype asked = prompter.Dialogs().size();
        Trigger(window, QStringLiteral("muMainFilePrintControl"));
        EXPECT_EQ(prompter.Dialogs().size(), asked);
        window->parentWidget()->close();
        EXPECT_TRUE(window->parentWidget()->isVisible());
        // Ends the nested loop, after which the command finishes and lifts the filter.
        Preview()->close();
    });
    EXPECT_TRUE(checked);
    ExpectAllRowsAgain(window, counter);
}

} // namespace
