// Print Forms and the printing of form images on blank paper, run on the
// 1099-MISC window (and its twins) to the PDF printer: what each copy
// prints, in which job, the marks, the pages and the files.
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/PdfFiles.h"
#include "support/FileModes.h"
#include "FormsTestSupport.h"
#include "forms/1098c/T98CPrinting.h"
#include "foundation/PelmSystem.h"
#include "platform/Abort.h"
#include "platform/EngineError.h"
#include "platform/PdfPrinter.h"
#include "printing/Dotprt.h"
#include "printing/Feedback.h"
#include "printing/GDIprt.h"
#include "printing/Lsrprt.h"
#include "printing/PrintDialogSupport.h"
#include "printing/uLTCOption.h"
#include "printing/uPDFOptions.h"
#include "frame/RawFormRuns.h"
#include "foundation/ProgramSettings.h"
#include "support/FakePrintSystem.h"
#include "support/RealDialogs.h"
#include "TestFormImages.h"
#include "forms/a/fmA.h"
#include "forms/c/CPrinting.h"
#include "forms/oid/OidPrinting.h"
#include "forms/patr/PatrPrinting.h"
#include "forms/s/SPrinting.h"
#include "forms/sa/SaPrinting.h"
#include "forms/3921/P3921Printing.h"
#include "forms/3922/P3922Printing.h"
#include "forms/5498esa/EsaPrinting.h"
#include "forms/5498sa/MsaPrinting.h"
#include "forms/1098/T98Printing.h"
#include "forms/1098e/T98EPrinting.h"
#include "forms/1098t/T98TPrinting.h"
#include "forms/5498/P5498Printing.h"
#include "forms/g/GPrinting.h"
#include "frame/FormImagePlacement.h"
#include "frame/GridPrinter.h"

namespace {

using TReturn = std::initializer_list<std::pair<const char*, QVariant>>;

// Fixture for runs of the print commands. A test seeds returns and opens the window with OpenWith,
// queues its file names and answers on the prompter, then calls PrintForms, whose callback works
// the print dialog from inside. The printer is the PDF printer, so the result is read back from
// the files afterwards. Answers are used up in the order they are queued, so that order must match
// the order in which the run asks.
class FormPrintRun : public FormWindowTest {
protected:
    // The text of the Summary 1096 the window prints alone.
    QString Printed1096(TFormTemplate* w)
    {
        // The name is fixed, so a test can call this for the text and then look at 1096.pdf again
        // for its paper size.
        prompter.AnswerFile(File("1096.pdf"));
        // PrintForms clears the copy boxes before the callback runs, so the summary is the only
        // job and takes the one file name queued above.
        PrintForms(w, [&](TGDIDlg& dialog) {
            Check(dialog.chSummary);
            dialog.bPrint->click();
        });
        return PdfText(File("1096.pdf"));
    }
    // The PDF options of the next run: the whole run one file.
    void AnswerPdfOptionsOneFile()
    {
        // A handler serves one dialog. Call this right before each press that brings up the
        // options, or the handler goes to whichever dialog is shown next. The cast to a reference
        // throws if that dialog is of another type, so a wrong order does not pass unnoticed.
        prompter.OnDialog([](QDialog& options) {
            dynamic_cast<TfmPDFOptions&>(options).chSingleFile->setChecked(true);
            return int(QDialog::Accepted);
        });
    }
    void SetUp() override
    {
        // The base class goes first, so the settings below are the ones in force when a test body
        // starts.
        FormWindowTest::SetUp();
        // With the PDF printer as the forms printer each job ends in a file that the tests can
        // read.
        PrinterSettings().GDIForm = PdfPrinterName;
        // A copy is one job here, however many pages it has. The batch test turns this on and sets
        // its own batch size.
        PrinterSettings().NewJobPerPage = false;
        PrinterSettings().BatchSize = 3;
        // While this is false the run picks the paper itself, letter or legal. Tests set it to
        // true to show that the printer's own paper is kept.
        PrinterSettings().SuppressPrintSet = false;
        // Tests that look for a stray zero on the 1096 switch this off first, since otherwise the
        // setting could be what hides it.
        DesktopSettings().SuppressZero = true;
        UtilityFolders().PdfOutputFolder = dir.filePath(QStringLiteral("PDF"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME PAYER"));
        const QString images = Module().FormImages.FileName();
        // QFile::copy neither creates folders nor overwrites a file, so the folder has to exist
        // first. If the copy fails, the assertion ends SetUp and the test body does not run.
        QDir().mkpath(QFileInfo(images).absolutePath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(FW_FORM_IMAGE_FILE), images));
    }

    // Opens the form of the given row for client ACME with these returns in its table. The returns
    // are stored before the window opens, so it finds them when it loads. The row must be one with
    // a registered window, and tests that use a description of their own register it first.
    TFormTemplate* OpenWith(int row, std::vector<TReturn> returns)
    {
        AddReturns(row, QStringLiteral("ACME"), std::move(returns));
        TFormTemplate* w = OpenForm(row);
        // Prompts recorded while the window opened are dropped, so the counts and lists a test
        // checks cover its own run alone. For the same reason the tests queue their answers after
        // this call.
        prompter.Clear();
        return w;
    }

    // Print Forms with the setup confirmed; `press` sets the dialog's boxes and presses Print.
    void PrintForms(TFormTemplate* w, const std::function<void(TGDIDlg&)>& press, bool selected = false)
    {
        // The command shows two dialogs, first the printer setup and then the print dialog, and
        // the handlers are queued in that order. Both run inside Trigger below, before this method
        // returns, so capturing `press` by reference is sound.
        prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
        prompter.OnDialog([&](QDialog& shown) {
            auto& dialog = dynamic_cast<TGDIDlg&>(shown);
            // Starts from a known state whatever the dialog opened with. setChecked emits no
            // clicked signal, so handlers tied to a click do not run here. Boxes outside this
            // list, such as chInfoCopy, chIRSCopy, ch4 and chCInstructions, keep the state they
            // opened with, and the tests that need one set it themselves.
            for (QCheckBox* box : {dialog.chA, dialog.chB, dialog.chBInstructions, dialog.chC, dialog.ch1, dialog.ch2,
                                   dialog.chPressureSeal, dialog.chSummary, dialog.chMarkPrinted})
                box->setChecked(false);
            press(dialog);
            // Printing has already happened, through bPrint inside `press`. Rejected only stands
            // for the user closing the dialog, which ends the command.
            return int(QDialog::Rejected);
        });
        // The selected-record command asks a yes or no question before its dialogs, so a caller
        // that passes true must have queued idYes.
        if (selected)
            Trigger(w, QStringLiteral("muMainFilePrintSelectedRecord"));
        else
            Trigger(w, QStringLiteral("muMainFilePrintForms"));
    }
    // Clicks the box instead of setting it, so that whatever the dialog does on a click happens as
    // it would for a user. A box that is already on is left alone, because a click would turn it
    // off.
    static void Check(QCheckBox* box)
    {
        if (!box->isChecked())
            box->click();
    }
    QString File(const QString& name) const { return dir.filePath(name); }
    // A laser and a dot-matrix queue, the forms printers of their engines.
    static void UseRawQueues(TFakePrintSystem& system)
    {
        // The queue names here and the printer names in the settings must agree, since the
        // engines' printers are found by these names.
        system.AddQueue("LASER", "ipp://printers/laser").AddQueue("DOTS", "ipp://printers/dots");
        PrinterSettings().LaserForm = QStringLiteral("LASER");
        PrinterSettings().DotForm = QStringLiteral("DOTS");
    }
    // The Title entry of the PDF carries the title of the print job, which ends in the copy's
    // letter or in 1096.
    static QString Title(const QString& file) { return PdfInfo(file, QStringLiteral("Title")); }
    // Reads the mark through a table of its own and not through the window's data set, so only a
    // mark that was really stored counts. The first return with the name decides, so the names
    // within a test must differ.
    bool Printed(int row, const QString& name)
    {
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        for (table.First(); !table.Eof(); table.Next())
            if (table.FieldByName(QStringLiteral("Name1")).AsString() == name)
                return table.FieldByName(QStringLiteral("Printed")).AsBoolean();
        // Without this failure a misspelled name would return false and satisfy an EXPECT_FALSE.
        ADD_FAILURE() << "no return " << name.toStdString();
        return false;
    }

    // Keeps the waits of a run from taking real time. Its OnWait hook lets the mailer's abort test
    // press Cancel in the middle of a run.
    TInstantClock clock;
    // Holds the PDFs of one test and is deleted together with the fixture, so no test sees the
    // files of another.
    QTemporaryDir dir;
};

// Of five returns one is already printed and one is void, which leaves three. Copy C must still
// hold all three: had copy B set the marks, C would have found every return printed and nothing
// left to do. That is why the marks have to wait for the last copy.
TEST_F(FormPrintRun, CopiesBAndCEachAJobMarkedOnlyOnTheLastCopy)
{
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}, {"Rents", 100}},
                                    {{"Name1", "DONE"}, {"Printed", true}},
                                    {{"Name1", "SECOND"}, {"Rents", 200}},
                                    {{"Name1", "VOIDED"}, {"Void", true}},
                                    {{"Name1", "THIRD"}, {"Rents", 300}}});
    // One file name for each job, in the order the copies print: B first, then C.
    prompter.AnswerFile(File("b.pdf")).AnswerFile(File("c.pdf"));
    QString message;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        // Without instructions both slots of a page go to returns, so three returns need two
        // pages, the second half empty.
        dialog.chBInstructions->setChecked(false);
        Check(dialog.chC);
        Check(dialog.chMarkPrinted);
        dialog.bPrint->click();
        // Read inside the callback, because the dialog is freed when the command ends and the
        // label goes with it.
        message = dialog.lbMessage->text();
    });
    EXPECT_EQ(message, "Total returns printed for each designated form: 3");
    for (const char* copy : {"b.pdf", "c.pdf"}) {
        const QString text = PdfText(File(copy));
        for (const char* name : {"FIRST", "SECOND", "THIRD"})
            EXPECT_TRUE(text.contains(QLatin1String(name))) << copy << " lacks " << name;
        EXPECT_FALSE(text.contains("DONE")) << copy;
        EXPECT_FALSE(text.contains("VOIDED")) << copy;
        EXPECT_TRUE(text.contains("ACME PAYER")) << copy;
        EXPECT_EQ(PdfPages(File(copy)), 2) << copy << ": two returns a page";
    }
    EXPECT_TRUE(PdfText(File("b.pdf")).contains("Copy B"));
    EXPECT_EQ(Title(File("b.pdf")), w->windowTitle() + " (B)");
    EXPECT_EQ(Title(File("c.pdf")), w->windowTitle() + " (C)");
    for (const char* name : {"FIRST", "SECOND", "THIRD"})
        EXPECT_TRUE(Printed(0, QLatin1String(name))) << name;
    // A run that ended must also clear the window's printing state.
    EXPECT_FALSE(w->State().Printing);
}

// To the e-delivery program's port each return is a page of its own and
// carries its tag; on any other port the pages hold two and no tag.
TEST_F(FormPrintRun, TheEDeliveryPortPutsOneReturnOnEachPageWithItsTag)
{
    // The payer's TIN is part of the tag checked below, so it is set before the window opens.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("361234567"));
    const char* names[] = {"FIRST", "SECOND", "THIRD"};
    TFormTemplate* w = OpenWith(0, {{{"Name1", names[0]}, {"TIN", "111111111"}, {"Email", "first@example.com"}},
                                    {{"Name1", names[1]}, {"TIN", "222222222"}, {"Email", "second@example.com"}},
                                    {{"Name1", names[2]}, {"TIN", "333333333"}, {"Email", "third@example.com"}}});
    // The one-return-a-page rule depends on this flag of the form type. Were it off, the page
    // counts below would fail for a reason that has nothing to do with the port.
    ASSERT_EQ(FormTypeRow(0).EDeliverable, QLatin1StringView("1"));
    prompter.AnswerFile(File("e.pdf")).AnswerFile(File("paper.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        // The label's text is enough to make the dialog take its port for the e-delivery one, as
        // the assertion below confirms. The real text is kept so that the second run of the same
        // dialog can go to an ordinary port.
        const QString port = dialog.lbPort->text();
        dialog.lbPort->setText(QStringLiteral("ZEDUDEZARE"));
        // An ASSERT inside a lambda leaves the lambda, not the test. The checks after PrintForms
        // still run and would then fail on the file that was not made.
        ASSERT_TRUE(dialog.IsEDeliveryPort());
        Check(dialog.chB);
        dialog.chBInstructions->setChecked(false);
        dialog.bPrint->click();
        dialog.lbPort->setText(port);
        // Check does nothing to a box that is still on, so the second run is set up correctly
        // whether or not the first one cleared it.
        Check(dialog.chB);
        dialog.chBInstructions->setChecked(false);
        dialog.bPrint->click();
    });
    ASSERT_EQ(PdfPages(File("e.pdf")), 3);
    const char* tins[] = {"111111111", "222222222", "333333333"};
    for (int page = 0; page < 3; ++page) {
        // PdfText counts pages from 1 while the arrays count from 0, hence the added one.
        const QString text = PdfText(File("e.pdf"), page + 1);
        EXPECT_TRUE(text.contains(QLatin1String(names[page]))) << page;
        // %1 takes the page's TIN and %2 the name in lower case, which is how the seeded addresses
        // begin. For page 0 the tag has 111111111 after the payer's name and then the address that
        // starts with "first". The comparison ignores case, so it does not matter in which case
        // the form prints the text.
        const QString tag = QStringLiteral("^^2012^1099-MISC^361234567^ACME PAYER^%1^%2@example.com^^")
                                .arg(QLatin1String(tins[page]), QString::fromLatin1(names[page]).toLower());
        EXPECT_TRUE(text.contains(tag, Qt::CaseInsensitive)) << page << ": " << text.toStdString();
    }
    // The same three returns fill two pages here, against three on the e-delivery port.
    EXPECT_EQ(PdfPages(File("paper.pdf")), 2);
    EXPECT_FALSE(PdfText(File("paper.pdf")).contains("example.com", Qt::CaseInsensitive));
}

// The winner's head (a form that may not be e-delivered) with the made-up form's copies.
const TFormDescription& WinnerHeadWithCopies()
{
    // Built on the first call and kept until the program ends, so the reference given to a window
    // stays valid for as long as the window lives.
    static const TFormDescription description = [] {
        TFormDescription d = WinnerHeadDescription();
        // Only the copies are borrowed. The identity stays that of the winner's head, and with it
        // the row and the form type's e-delivery flag, which the test relies on.
        d.Printing.Copies = MadeUpDescription().Printing.Copies;
        return d;
    }();
    return description;
}

// A form that may not be e-delivered keeps its pages full on the e-delivery port.
TEST_F(FormPrintRun, OnTheEDeliveryPortAFormThatMayNotGoSoPrintsTwoReturnsAPage)
{
    // The row comes from the description, so the form type checked, the window class registered
    // and the table filled all belong to the same form.
    const int row = WinnerHeadDescription().Identity.Row;
    ASSERT_EQ(FormTypeRow(row).EDeliverable, QLatin1StringView("0"));
    // Must come before OpenWith, which creates the window by its row.
    RegisterFormWindowClass(row, [] { return new TFormTemplate(WinnerHeadWithCopies()); });
    TFormTemplate* w = OpenWith(row, {{{"Name1", "FIRST"}}, {{"Name1", "SECOND"}}, {{"Name1", "THIRD"}}});
    prompter.AnswerFile(File("e.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        dialog.lbPort->setText(QStringLiteral("ZEDUDEZARE"));
        ASSERT_TRUE(dialog.IsEDeliveryPort());
        Check(dialog.chB);
        dialog.chBInstructions->setChecked(false);
        dialog.bPrint->click();
    });
    ASSERT_EQ(PdfPages(File("e.pdf")), 2);
    // SECOND on the first page is the proof of two returns a page. With one return a page it would
    // have moved to the second page and THIRD to a third.
    EXPECT_TRUE(PdfText(File("e.pdf"), 1).contains("SECOND"));
    EXPECT_TRUE(PdfText(File("e.pdf"), 2).contains("THIRD"));
}

// Both returns are filtered out, one as printed and one as void. No file name is queued, and the
// run must not ask for one. The boxes stay checked, so the operator can put the returns right and
// press Print again without choosing the copies anew.
TEST_F(FormPrintRun, NothingToPrintAsksNoFileLeavesNoPageAndKeepsTheCopiesChecked)
{
    TFormTemplate* w = OpenWith(0, {{{"Name1", "DONE"}, {"Printed", true}}, {{"Name1", "VOIDED"}, {"Void", true}}});
    QString message;
    bool cStillChecked = false;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        Check(dialog.chC);
        dialog.bPrint->click();
        message = dialog.lbMessage->text();
        cStillChecked = dialog.chC->isChecked();
    });
    EXPECT_EQ(message, "Nothing to print?");
    EXPECT_TRUE(cStillChecked);
    EXPECT_TRUE(prompter.FileRequests().empty());
}

// The restriction to one record must last for one command only. If it outlived the first run, the
// second file would hold SECOND alone.
TEST_F(FormPrintRun, TheSelectedRecordPrintsAloneAndTheNextPrintFormsPrintsAll)
{
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}}, {{"Name1", "SECOND"}}, {{"Name1", "THIRD"}}});
    // First and then Next puts the window on the middle return, so a run that wrongly took in a
    // neighbour on either side would show.
    w->Returns().First();
    w->Returns().Next();
    prompter.Answer(idYes).AnswerFile(File("one.pdf"));
    int meterTotal = 0;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chC);
        dialog.bPrint->click();
        // The progress meter must count the one return that prints, not the three in the table. It
        // is read here because the dialog does not outlive the command.
        meterTotal = dialog.Meter->Total();
    }, true);
    EXPECT_EQ(meterTotal, 1);
    const QString one = PdfText(File("one.pdf"));
    EXPECT_TRUE(one.contains("SECOND"));
    EXPECT_FALSE(one.contains("FIRST"));
    EXPECT_FALSE(one.contains("THIRD"));
    EXPECT_EQ(w->Returns().FieldByName("Name1").AsString(), "SECOND") << "back on the saved record";

    prompter.AnswerFile(File("all.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chC);
        dialog.bPrint->click();
    });
    const QString all = PdfText(File("all.pdf"));
    for (const char* name : {"FIRST", "SECOND", "THIRD"})
        EXPECT_TRUE(all.contains(QLatin1String(name))) << name;
}

// One run writes a file for each recipient, named by TIN. The operator names a folder once, and
// the run makes up the file names itself.
TEST_F(FormPrintRun, PerRecipientPdfFilesAreNamedByTinStartAtTheTopAndOnlyTheOwnerReadsThem)
{
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}, {"TIN", "111111111"}},
                                    {{"Name1", "SECOND"}, {"TIN", "222222222"}},
                                    {{"Name1", "BLANK"}, {"TIN", ""}}});
    const QString folder = dir.filePath("run");
    QDir().mkpath(folder);
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
    prompter.OnDialog([&](QDialog& shown) {
        auto& dialog = dynamic_cast<TGDIDlg&>(shown);
        // The boxes are set here directly instead of through PrintForms, so apart from copy C the
        // others keep the state the dialog opened with.
        dialog.chC->setChecked(false);
        Check(dialog.chB);
        Check(dialog.chBInstructions);
        // Queued from inside the print dialog's handler, so it answers the options dialog that the
        // press below brings up.
        prompter.OnDialog([](QDialog& options) {
            dynamic_cast<TfmPDFOptions&>(options).rbTIN->setChecked(true);
            return int(QDialog::Accepted);
        });
        // The file question is answered with a folder, because the names of the files come from
        // the returns.
        prompter.AnswerFile(folder);
        dialog.bPrint->click();
        return int(QDialog::Rejected);
    });
    Trigger(w, QStringLiteral("muMainFilePrintForms"));
    // A return without a TIN still gets its file, under the name UNKNOWN. entryList sorts by name,
    // so the digits come before the letters.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"111111111.pdf", "222222222.pdf", "UNKNOWN.pdf"}));
    for (const QString& file : QDir(folder).entryList(QDir::Files)) {
        EXPECT_EQ(FileModeOf(QDir(folder).filePath(file)), 0660u) << file.toStdString();
        EXPECT_EQ(PdfPages(QDir(folder).filePath(file)), 1) << file.toStdString();
    }
    // The file of the second return must hold that return alone, with nothing carried over from
    // the file before it.
    const QString second = PdfText(QDir(folder).filePath("222222222.pdf"));
    EXPECT_TRUE(second.contains("SECOND"));
    EXPECT_FALSE(second.contains("FIRST"));
    // No "Save as" question: every file is named by its return.
    for (const TFileRequest& request : prompter.FileRequests())
        EXPECT_NE(request.Caption, "Save PDF File As");
}

// The marks are posted while the copy is being prepared, so when the operator cancels, some
// returns are already marked although nothing was printed. The run must undo those marks, or the
// returns would be left out of the next run.
TEST_F(FormPrintRun, AnAbortedCopyTakesItsMarksBack)
{
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}}, {{"Name1", "SECOND"}}, {{"Name1", "THIRD"}}});
    prompter.AnswerFile(File("aborted.pdf"));
    prompter.Answer(idYes); // the operator confirms the abort
    // The window's own handler is kept. The hook below calls it first, so the window's rules for a
    // posted return still apply during the test.
    const TDataSetNotifyEvent rules = w->Returns().AfterPost;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chC);
        Check(dialog.chMarkPrinted);
        // The operator cancels once the second return is marked.
        int marked = 0;
        w->Returns().AfterPost = [&, rules](TDataSet& table) {
            if (rules)
                rules(table);
            // The test is for exactly 2, so Cancel is pressed once. Any later post also passes
            // through this hook and must not press it again.
            if (++marked == 2)
                dialog.bCancel->click();
        };
        dialog.bPrint->click();
    });
    // The hook refers to the dialog and the counter, which are gone by now. The window's own
    // handler has to be back before anything posts again.
    w->Returns().AfterPost = rules;
    for (const char* name : {"FIRST", "SECOND", "THIRD"})
        EXPECT_FALSE(Printed(0, QLatin1String(name))) << name;
    // An aborted job leaves no file behind, not even an unfinished one.
    EXPECT_FALSE(QFileInfo::exists(File("aborted.pdf")));
    EXPECT_FALSE(w->State().Printing);
}

// A return that another user holds cannot be marked, but that must stop neither the pages nor the
// marks of the others. HELD stands in the middle, so the run has to get past it to reach THIRD.
TEST_F(FormPrintRun, AMarkThatCannotBePostedIsGivenUpAndTheRunGoesOn)
{
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}}, {{"Name1", "HELD"}}, {{"Name1", "THIRD"}}});
    // The row another user holds: its post fails as the engine's lock does.
    const TDataSetNotifyEvent rules = w->Returns().BeforePost;
    // Throws before the window's own rules run, so the post of HELD ends here and nothing of it is
    // stored. The other returns go on to those rules as usual.
    w->Returns().BeforePost = [rules](TDataSet& table) {
        if (table.FieldByName("Name1").AsString() == u"HELD")
            throw EDatabaseError(QStringLiteral("Record locked by another user"));
        if (rules)
            rules(table);
    };
    prompter.AnswerFile(File("held.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chC);
        Check(dialog.chMarkPrinted);
        dialog.bPrint->click();
    });
    w->Returns().BeforePost = rules;
    EXPECT_TRUE(PdfText(File("held.pdf")).contains("THIRD"));
    EXPECT_TRUE(Printed(0, "FIRST"));
    EXPECT_FALSE(Printed(0, "HELD"));
    EXPECT_TRUE(Printed(0, "THIRD"));
    // The failed edit must be given up as well. A data set still in edit state would keep the
    // change to HELD pending and try to post it again later.
    EXPECT_EQ(w->Returns().State(), TDataSetState::Browse);
}

TEST_F(FormPrintRun, BatchesOfPagesBecomeJobsWithTheDialogsCountdownBetween)
{
    // Six returns at two a page make three pages. With a batch of two pages the first job takes R1
    // to R4 and the second takes the page with R5 and R6.
    PrinterSettings().NewJobPerPage = true;
    PrinterSettings().BatchSize = 2;
    TFormTemplate* w = OpenWith(0, {{{"Name1", "R1"}}, {{"Name1", "R2"}}, {{"Name1", "R3"}}, {{"Name1", "R4"}},
                                    {{"Name1", "R5"}}, {{"Name1", "R6"}}});
    // Each batch is a job of its own and asks for its own file, so one copy needs two names here.
    prompter.AnswerFile(File("batch1.pdf")).AnswerFile(File("batch2.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chC);
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPages(File("batch1.pdf")), 2);
    EXPECT_EQ(PdfPages(File("batch2.pdf")), 1);
    EXPECT_TRUE(PdfText(File("batch2.pdf")).contains("R5"));
}

TEST_F(FormPrintRun, TheSummaryPrintsForm1096WithTheFormsTally)
{
    // Both returns carry the Summary flag, which is what brings them onto the 1096. The total
    // expected below is 100.00 + 250.00 = 350.00.
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}, {"Rents", 100.0}, {"Summary", true}},
                                    {{"Name1", "SECOND"}, {"Rents", 250.0}, {"Summary", true}}});
    prompter.AnswerFile(File("1096.pdf"));
    QString message;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chSummary);
        // PrintForms does not clear this box, so its state is fixed here.
        Check(dialog.chInfoCopy);
        dialog.bPrint->click();
        message = dialog.lbMessage->text();
    });
    EXPECT_EQ(message, "Transmittal 1096 is complete and is now printing");
    const QString text = PdfText(File("1096.pdf"));
    EXPECT_TRUE(text.contains("350.00")) << text.toStdString();
    EXPECT_EQ(Title(File("1096.pdf")), w->windowTitle() + " 1096");
}

TEST_F(FormPrintRun, CancelledSetupShowsNoDialogAndOtherEnginesLettersShowNothing)
{
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}}});
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    // Called directly and not through the menu, so that the test itself receives the exception
    // with which a cancelled setup ends the command.
    EXPECT_THROW(w->muMainFilePrintFormsClick(), EAbort);
    // One dialog means that the setup was shown and the print dialog was not.
    EXPECT_EQ(prompter.Dialogs().size(), 1);
    // The engines go by the letters G, L and D. With any other letter the command must do nothing,
    // so the count of dialogs stays at one.
    PrinterSettings().ConfigLGD = u'X';
    Trigger(w, QStringLiteral("muMainFilePrintForms"));
    EXPECT_EQ(prompter.Dialogs().size(), 1);
}

// The filer check stands before any dialog, so a client without a filer kind gets the message and
// no printer setup. With the selected-record command the question comes first and the check after
// it, which makes two prompts in all.
TEST_F(FormPrintRun, KChecksTheFilerKindFirstAlsoAfterTheSelectedRecordQuestion)
{
    // All three kinds are turned off, because any one of them would count as an identified filer.
    for (const char* kind : {"T99KPSE", "T99KEPF", "T99KTPP"})
        SetClientField(QStringLiteral("ACME"), QLatin1String(kind), false);
    TFormTemplate* w = OpenWith(3, {{{"Name1", "SHOP"}}});
    Trigger(w, QStringLiteral("muMainFilePrintForms"));
    EXPECT_TRUE(prompter.Last().Text.startsWith("You must identify the Filer"));
    EXPECT_TRUE(prompter.Dialogs().isEmpty());
    // Starts the count afresh, so the two prompts expected below belong to the second command
    // alone.
    prompter.Clear();
    prompter.Answer(idYes);
    Trigger(w, QStringLiteral("muMainFilePrintSelectedRecord"));
    EXPECT_EQ(prompter.Count(), 2);
    EXPECT_TRUE(prompter.Last().Text.startsWith("You must identify the Filer"));
    EXPECT_TRUE(prompter.Dialogs().isEmpty());
}

// Copy A is preprinted paper and needs no image, so only copy B can miss one. Two returns use the
// missing image, yet the operator is asked about it a single time, and after the answer the data
// still prints without it.
TEST_F(FormPrintRun, AFormOfTablesAlonePrintsCopyAAndAMissingImageIsAskedAboutOnce)
{
    StandMadeUp();
    TFormTemplate* w = OpenWith(4, {{{"Name1", "FIRST"}, {"Original", 12.5}}, {{"Name1", "SECOND"}, {"Original", 7.0}}});
    prompter.AnswerFile(File("a.pdf")).AnswerFile(File("b.pdf"));
    prompter.Answer(idNo); // go on without the image
    // The image is removed after the window has opened but before the first press, so the run
    // itself comes upon the gap.
    DropTestFormImage(Module().FormImages.FileName(), QStringLiteral("OIDB"));
    QString message;
    PrintForms(w, [&](TGDIDlg& dialog) {
        // Preprinted copy A prints alone; copy B at the next press.
        Check(dialog.chA);
        dialog.bPrint->click();
        Check(dialog.chB);
        dialog.chBInstructions->setChecked(false);
        dialog.bPrint->click();
        message = dialog.lbMessage->text();
    });
    const QString copyA = PdfText(File("a.pdf"));
    for (const char* text : {"FIRST", "SECOND", "12.50", "7.00"})
        EXPECT_TRUE(copyA.contains(QLatin1String(text))) << text;
    EXPECT_EQ(PdfPages(File("a.pdf")), 1) << "two returns a sheet";
    int asked = 0;
    // Counts the prompts that name the image. A second question, for the second return, would make
    // the sum 2.
    for (const QString& text : prompter.Texts())
        asked += text.contains("Enhanced Metafile OIDB") ? 1 : 0;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(message, "Total returns printed for each designated form: 2");
}

// The made-up form with one return a page on preprinted copy A.
const TFormDescription& OneCopyAPerPage()
{
    // Kept for the life of the program for the same reason as the description above: windows are
    // built from the reference.
    static const TFormDescription description = [] {
        TFormDescription d = MadeUpDescription();
        // Height and count have to change together. One slot of 11 inches fills the letter page,
        // just as two slots of 5.5 would.
        d.Printing.CopyASlotHeight = 11.0;
        d.Printing.CopyASlotsPerPage = 1;
        return d;
    }();
    return description;
}

// Copy A counts its own returns a page: each return at the top of a page of its own.
TEST_F(FormPrintRun, PreprintedCopyAOfOneReturnAPagePutsEachReturnAtItsPagesTop)
{
    RegisterFormWindowClass(OneCopyAPerPage().Identity.Row, [] { return new TFormTemplate(OneCopyAPerPage()); });
    TFormTemplate* w = OpenWith(4, {{{"Name1", "FIRST"}, {"Original", 12.5}}, {{"Name1", "SECOND"}, {"Original", 7.0}}});
    prompter.AnswerFile(File("a.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chA);
        dialog.bPrint->click();
    });
    ASSERT_EQ(PdfPages(File("a.pdf")), 2);
    for (int page = 1; page <= 2; ++page) {
        const QString text = PdfText(File("a.pdf"), page);
        EXPECT_TRUE(text.contains(page == 1 ? "FIRST" : "SECOND")) << page;
        EXPECT_TRUE(text.contains(page == 1 ? "12.50" : "7.00")) << page;
    }
    // With -bbox pdftotext writes each word with its coordinates. yMin is the distance of the
    // word's top from the top of the page, in points.
    const QString html = PdfTool("pdftotext", {"-bbox", File("a.pdf"), "-"});
    // The first capture is the yMin of a word, the second the word itself. [^>]* cannot leave the
    // tag, so a number is never paired with the word of another tag.
    const QRegularExpression top(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>(FIRST|SECOND)<"));
    QList<double> tops;
    for (auto match = top.globalMatch(html); match.hasNext();)
        tops << match.next().captured(1).toDouble();
    ASSERT_EQ(tops.size(), 2);
    // Were the second return placed in a second slot, its top would lie far below the first one's.
    // Half a point leaves room for rounding only.
    EXPECT_NEAR(tops[0], tops[1], 0.5) << "the same place on each page";
}

// The engines' printers and dialogs are globals that may exist only while a command runs. Each
// handler looks at them from inside the dialog, and after the command they must be null again. The
// pending laser fonts go out once, as a job of their own, and the flag is cleared so that they are
// not sent a second time.
TEST_F(FormPrintRun, RawEnginesHoldTheirPrinterExactlyWhileTheirDialogIsOpen)
{
    TFakePrintSystem system;
    UseRawQueues(system);
    PrinterSettings().AutoDownload = true;
    SessionState().LaserFontsPending = true;
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}}});
    PrinterSettings().ConfigLGD = u'L';
    bool held = false;
    QString caption;
    prompter.OnDialog([&](QDialog& dialog) {
        // The pointer must be this very dialog. A pointer left from an earlier command would pass
        // a mere test for null.
        held = LaserFormPrinter != nullptr && LaserDlg == &dialog;
        caption = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    try {
        Trigger(w, QStringLiteral("muMainFilePrintForms"));
    } catch (const EAbort&) {
        // Should the command abort, the texts the operator would have seen are added to the
        // failure, since they usually tell the cause.
        ADD_FAILURE() << prompter.Texts().join(" | ").toStdString();
    }
    EXPECT_TRUE(held);
    EXPECT_EQ(caption, "PCL Print Options");
    EXPECT_EQ(LaserFormPrinter, nullptr);
    EXPECT_FALSE(SessionState().LaserFontsPending) << "the fonts went";
    ASSERT_EQ(system.Jobs.size(), 1u);
    EXPECT_EQ(system.Jobs[0].Queue, "LASER");

    PrinterSettings().ConfigLGD = u'D';
    prompter.OnDialog([&](QDialog& dialog) {
        held = FormPrinter != nullptr && DotMatrixDlg == &dialog;
        caption = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    Trigger(w, QStringLiteral("muMainFilePrintForms"));
    // This value is still true from the laser part if the handler did not run. The caption below
    // is what shows that the second dialog really opened.
    EXPECT_TRUE(held);
    EXPECT_EQ(caption, "Dot Matrix Print Options");
    EXPECT_EQ(FormPrinter, nullptr);

    // Freed also when the command ends with an error.
    prompter.OnDialog([](QDialog&) -> int { throw EAbort(); });
    // The handler above throws in place of the dialog. Its return type is spelled out because a
    // lambda that only throws would otherwise return void and not fit. The printer must be freed
    // while the exception passes through.
    EXPECT_THROW(w->muMainFilePrintFormsClick(), EAbort);
    EXPECT_EQ(FormPrinter, nullptr);
    EXPECT_EQ(system.Jobs.size(), 1u) << "no second font download";
}

TEST_F(FormPrintRun, FormsGoOnLetterPaperWhateverThePrinterHadAndTheMailerOnLegal)
{
    // The printer's own default on many systems, and what a PDF had without a choice.
    ProgramPrinter().setPageSize(QPageSize(QPageSize::A4));
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}, {"Rents", 100}}});
    prompter.AnswerFile(File("b.pdf")).AnswerFile(File("seal.pdf")).AnswerFile(File("c.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        dialog.bPrint->click();
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
        Check(dialog.chC);
        dialog.bPrint->click();
    });
    // Sizes are in points, 72 to the inch. Letter is 8.5 x 11 inches or 612 x 792, and legal is
    // 8.5 x 14 inches or 612 x 1008. A4 would show as 595 x 842.
    EXPECT_EQ(PdfPageSize(File("b.pdf")), "612 x 792");
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 1008") << "the pressure-seal mailer";
    EXPECT_EQ(PdfPageSize(File("c.pdf")), "612 x 792") << "back to letter after the mailer";

    // A user who keeps the printer's paper keeps it on a printer, not on the PDF printer.
    PrinterSettings().SuppressPrintSet = true;
    // A4 is set before the command starts here, and the file still comes out on letter. The test
    // of the mailer's paper sets A4 while the dialog is already open, and there it is kept.
    ProgramPrinter().setPageSize(QPageSize(QPageSize::A4));
    prompter.AnswerFile(File("b2.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPageSize(File("b2.pdf")), "612 x 792");
}

// However a run ends (done, cancelled by the operator, or its file never made)
// it leaves the printer on the paper it found: the mailer's legal sheet does
// not reach the next print of this window or any other.
TEST_F(FormPrintRun, TheMailersLegalPaperEndsWithItsRunHoweverTheRunEnds)
{
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}}, {{"Name1", "SECOND"}}, {{"Name1", "THIRD"}}});
    // Runs one command and returns the paper the printer is on right after the press, while the
    // dialog is still open. What it sees is therefore the run's own tidying up and not something
    // done later when the command ends.
    const auto paperAfter = [&](const std::function<void(TGDIDlg&)>& press) {
        // Stays Custom if the callback never runs, so the comparisons with Letter and A4 fail
        // instead of passing by chance.
        QPageSize::PageSizeId paper = QPageSize::Custom;
        PrintForms(w, [&](TGDIDlg& dialog) {
            press(dialog);
            paper = ProgramPrinter().pageLayout().pageSize().id();
        });
        return paper;
    };
    const auto mailer = [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
    };

    // Ended: the mailer, then copy B and the 1096 after it.
    prompter.AnswerFile(File("seal.pdf"));
    EXPECT_EQ(paperAfter(mailer), QPageSize::Letter) << "after a run that ended on the mailer";
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 1008") << "the mailer on legal";
    prompter.AnswerFile(File("b.pdf"));
    // Only the run matters here. The paper it returns is not looked at, because the file's own
    // size is checked below.
    paperAfter([&](TGDIDlg& dialog) {
        Check(dialog.chB);
        dialog.chBInstructions->setChecked(false);
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPageSize(File("b.pdf")), "612 x 792") << "copy B after the mailer";
    Printed1096(w);
    EXPECT_EQ(PdfPageSize(File("1096.pdf")), "612 x 792") << "the 1096 after the mailer";

    // Aborted: the operator cancels while the mailer's copy is prepared.
    prompter.Answer(idYes); // the operator confirms the abort
    EXPECT_EQ(paperAfter([&](TGDIDlg& dialog) {
                  // The hook is called at every wait of the run, but Cancel may be pressed only
                  // once. std::exchange returns the old value and sets the flag, so the first call
                  // gets false and presses, and each later one gets true and does nothing. The
                  // flag lives in the lambda, which is why the lambda is mutable.
                  clock.OnWait = [&, cancelled = false](int) mutable {
                      if (!std::exchange(cancelled, true))
                          dialog.bCancel->click();
                  };
                  mailer(dialog);
                  // The hook refers to the dialog, which is freed when the command ends, so it is
                  // removed before that.
                  clock.OnWait = nullptr;
              }),
              QPageSize::Letter)
        << "after an aborted mailer";
    EXPECT_TRUE(prompter.Texts().join(u'|').contains("Okay to abort?")) << "the operator was asked";

    // A user who keeps the printer's paper: the run touches nothing.
    PrinterSettings().SuppressPrintSet = true;
    prompter.AnswerFile(File("kept.pdf"));
    EXPECT_EQ(paperAfter([&](TGDIDlg& dialog) {
                  // Set with the dialog already open, directly before the press, so this is the
                  // paper the run finds and has to leave alone.
                  ProgramPrinter().setPageSize(QPageSize(QPageSize::A4));
                  mailer(dialog);
              }),
              QPageSize::A4);
    EXPECT_EQ(PdfPageSize(File("kept.pdf")), "595 x 842") << "the mailer on the printer's own paper";
    // The last part needs a run that does change the paper, or there would be nothing to put back
    // after the failure.
    PrinterSettings().SuppressPrintSet = false;

    // Failed: the mailer's file cannot be made (its folder is a file).
    QFile plain(File("plain"));
    // Opening the file for writing creates it. A path below it needs a folder where a plain file
    // stands, so the mailer's PDF cannot be made.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    prompter.AnswerFile(File("plain/seal.pdf"));
    EXPECT_EQ(paperAfter(mailer), QPageSize::Letter) << "after a mailer whose job never began";
    EXPECT_TRUE(prompter.Texts().join(u'|').contains("cannot be written"));
}

// 1098-C: the mailer on legal paper, copy B and the transmittal after it on
// letter, and no legal paper left behind.
TEST_F(FormPrintRun, The1098CMailerAloneGoesOnLegalAndCopyBAfterItOnLetter)
{
    // Two donors tell the layouts apart: the mailer gives each a sheet, which makes two pages,
    // while copy B puts both on one.
    TFormTemplate* w = OpenWith(18, {{{"Name1", "DONOR ONE"}, {"Box4c", 1500.0}}, {{"Name1", "DONOR TWO"}}});
    prompter.AnswerFile(File("seal.pdf")).AnswerFile(File("b.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
        // Asked between two presses of the same dialog, because a run has to put the paper back
        // when it ends and not only when the dialog closes.
        EXPECT_NE(ProgramPrinter().pageLayout().pageSize().id(), QPageSize::Legal) << "not after the mailer";
        Check(dialog.chB);
        dialog.bPrint->click();
        EXPECT_FALSE(dialog.chBInstructions->isEnabled()) << "no instructions beside copy B";
    });
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 1008");
    EXPECT_EQ(PdfPages(File("seal.pdf")), 2) << "a mailer a donor";
    EXPECT_EQ(PdfPageSize(File("b.pdf")), "612 x 792");
    EXPECT_EQ(PdfPages(File("b.pdf")), 1) << "two donors a page";
    Printed1096(w);
    EXPECT_EQ(PdfPageSize(File("1096.pdf")), "612 x 792");
}

// Each engine's dialog opens and closes for real: its own life cycle runs,
// Close pressed with the mouse, and the command ends with the dialog gone.
TEST_F(FormPrintRun, EachEnginesDialogClosesForRealAndIsGone)
{
    TFakePrintSystem system;
    UseRawQueues(system);
    PrinterSettings().AutoDownload = false;
    SessionState().LaserFontsPending = false;
    TFormTemplate* w = OpenWith(0, {{{"Name1", "FIRST"}}});
    // The three engines side by side. The letter goes into ConfigLGD, and the caption identifies
    // the dialog that should appear.
    const struct {
        QChar Engine;
        const char* Caption;
        bool Setup; // the Windows engine asks for the printer first
    } engines[] = {{u'G', "GDI Print Options", true}, {u'L', "PCL Print Options", false},
                   {u'D', "Dot Matrix Print Options", false}};
    for (const auto& engine : engines) {
        SCOPED_TRACE(engine.Caption);
        PrinterSettings().ConfigLGD = engine.Engine;
        // A new one for each engine, so the list of dialogs shown starts empty and its last entry
        // belongs to the current engine.
        TRealDialogs dialogs;
        if (engine.Setup)
            dialogs.Then([](QWidget& setup) { ClickButton(setup, "OKBtn"); });
        // A QPointer turns null when its widget is destroyed, which is how the test can tell a
        // freed dialog from one that is merely hidden.
        QPointer<QWidget> shown;
        dialogs.Then([&](QWidget& dialog) {
            shown = &dialog;
            EXPECT_TRUE(dialog.isVisible());
            ClickButton(dialog, "bCancel");
        });
        Trigger(w, QStringLiteral("muMainFilePrintForms"));
        EXPECT_EQ(dialogs.Shown().last(), QLatin1String(engine.Caption));
        EXPECT_TRUE(shown.isNull()) << "the command's dialog is freed when the command ends";
        EXPECT_EQ(GDIDlg, nullptr);
        EXPECT_EQ(LaserDlg, nullptr);
        EXPECT_EQ(DotMatrixDlg, nullptr);
        EXPECT_EQ(FormPrinter, nullptr);
        EXPECT_EQ(LaserFormPrinter, nullptr);
    }
    // And again, after the first ones closed: nothing of them is left behind.
    PrinterSettings().ConfigLGD = u'L';
    TRealDialogs dialogs;
    // Closed with Escape this time, so both ways out of the dialog are covered. It also shows that
    // the laser dialog can be opened a second time.
    dialogs.Then([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    Trigger(w, QStringLiteral("muMainFilePrintForms"));
    EXPECT_EQ(LaserDlg, nullptr);
}

} // namespace

namespace {

// Three slots a page are shared out in two ways. Without instructions four borrowers take 3 + 1
// slots on two pages. With them each borrower takes a page, because the instructions fill the slot
// under the copy, and four pages result.
TEST_F(FormPrintRun, ACopyBPrintsThreeReturnsAPageAndWithInstructionsOneAPage)
{
    const QString images = Module().FormImages.FileName();
    // The image file that SetUp copied is replaced by one with just the two images of this form.
    // Each test image prints its name with IMG- in front, so counting that text counts how often
    // the image was played.
    QFile::remove(images);
    ASSERT_TRUE(PackTestFormImages(images, {{"AB", TestFormImage("AB", {"~R.2", "~1", "~2"}, 7.3, 3.2, 0.15, 0.3)},
                                            {"AI", TestFormImage("AI", {}, 7.3, 3.2, 0.15, 0.3)}}));
    TFormTemplate* w = OpenWith(6, {{{"Name1", "BORROWER ONE"}, {"Acquired", QDate(2012, 3, 15)}, {"Balance", 100.0}},
                                    {{"Name1", "BORROWER TWO"}, {"Balance", 200.0}},
                                    {{"Name1", "BORROWER THREE"}, {"Balance", 300.0}},
                                    {{"Name1", "BORROWER FOUR"}, {"Balance", 400.0}}});
    prompter.AnswerFile(File("b.pdf")).AnswerFile(File("bi.pdf"));
    // Copy B may go to a PDF a borrower: here each run is one file.
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        // The options dialog comes up at each press, so each press needs an answer of its own.
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
        Check(dialog.chB);
        Check(dialog.chBInstructions);
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPages(File("b.pdf")), 2) << "three returns a page, then the fourth";
    const QString copyB = PdfText(File("b.pdf"));
    // One image for each return. Four borrowers give four, even though the second page has two
    // empty slots.
    EXPECT_EQ(copyB.count("IMG-AB"), 4);
    for (const char* text : {"BORROWER FOUR", "03/15/2012", "400.00"})
        EXPECT_TRUE(copyB.contains(QLatin1String(text))) << text;
    EXPECT_EQ(PdfPages(File("bi.pdf")), 4) << "each return a page with its instructions";
    const QString instructions = PdfText(File("bi.pdf"));
    EXPECT_EQ(instructions.count("IMG-AI"), 4);
    EXPECT_EQ(instructions.count("IMG-AB"), 4);
}

// 1099-A, 1099-OID, 1099-PATR and 1099-S: every image 3.2 inches high, the copies 7.3 wide.
TEST(APrintingPlaces, ThreeSlotsElevenThirdsApartAndTheMailersThreeImages)
{
    TGridPrinter grid;
    grid.SetPixelsPerInchX(600);
    grid.SetPixelsPerInchY(600);
    // 5100 x 6600 pixels at 600 to the inch is a letter page of 8.5 x 11 inches. The numbers below
    // are inches times 600.
    grid.SetClipRect(QRect(0, 0, 5100, 6600));
    for (const TFormPrinting& printing : {ADescription().Printing, OidPrinting(), PatrPrinting(), SPrinting()}) {
    SCOPED_TRACE(printing.TypeBoxColumn1096);
    // Three slots on 11 inches are 3.6667 inches or 2200 pixels apart. The first copy starts at
    // 0.35 x 600 = 210, so the next two start at 2410 and 4610.
    const double pitch = 11.0 / printing.SlotsPerPage;
    const int tops[] = {210, 2410, 4610}; // 0.35, 4.0167 and 7.6833 inches
    for (int slot = 0; slot < 3; ++slot) {
        const QRect form = FormImageRect(grid, printing.First, pitch * slot);
        EXPECT_NEAR(form.top(), tops[slot], 1) << slot;
        EXPECT_EQ(form.left(), 300);
        // 7.3 inches make 4380 pixels and 3.2 inches make 1920. The tolerance of one pixel allows
        // for rounding, since the pitch is no round number of inches.
        EXPECT_NEAR(form.width(), 4380, 1);
        EXPECT_NEAR(form.height(), 1920, 1);
        // The first slot always holds a copy, so instructions are checked only from the second
        // slot on, where they must start exactly as high as a copy would.
        if (slot > 0) {
            EXPECT_NEAR(FormImageRect(grid, printing.Second, pitch * slot).top(), tops[slot], 1) << "instructions";
        }
    }
    // Left and top of the three images in pixels. The tops are 0.25, 3.8 and 7.375 inches,
    // measured from the top of the page, which is why the slot offset passed below is 0.
    const QPoint mailer[] = {{375, 150}, {375, 2280}, {300, 4425}};
    for (int image = 0; image < 3; ++image) {
        const QRect place = FormImageRect(grid, printing.PressureSeal[image], 0);
        EXPECT_NEAR(place.left(), mailer[image].x(), 1) << image;
        EXPECT_NEAR(place.top(), mailer[image].y(), 1) << image;
        EXPECT_NEAR(place.height(), 1920, 1) << image;
    }
    // The last image ends at 4425 + 1920 = 6345 pixels, within the 6600 of a letter page, so legal
    // paper is not needed.
    EXPECT_FALSE(printing.PressureSealOnLegal);
    }
}

// The 1099-PATR's instructions, under copy B and first in the mailer, are a
// tenth of an inch wider than every other image.
TEST(APrintingPlaces, ThePatrInstructionsAreTheOnlyImagesSevenPointFourWide)
{
    TGridPrinter grid;
    grid.SetPixelsPerInchX(600);
    grid.SetPixelsPerInchY(600);
    grid.SetClipRect(QRect(0, 0, 5100, 6600));
    const TFormPrinting printing = PatrPrinting();
    EXPECT_NEAR(FormImageRect(grid, printing.First, 11.0 / 3).width(), 4380, 1) << "copy B";
    EXPECT_NEAR(FormImageRect(grid, printing.Second, 11.0 / 3).width(), 4440, 1) << "the instructions below it";
    // 7.4 inches make 4440 pixels, against 4380 for 7.3. Only the first of the three images is the
    // wider one.
    const int mailer[] = {4440, 4380, 4380};
    for (int image = 0; image < 3; ++image)
        EXPECT_NEAR(FormImageRect(grid, printing.PressureSeal[image], 0).width(), mailer[image], 1) << image;
}

// The 1098-C: two 4.7-inch copies a page, the 4.5-inch instructions in the
// slot below copy C, and the mailer's three images down a legal page.
TEST(APrintingPlaces, The1098CTakesTwoSlotsAPageAndItsMailerALegalPage)
{
    TGridPrinter grid;
    grid.SetPixelsPerInchX(600);
    grid.SetPixelsPerInchY(600);
    // 8400 pixels are 14 inches, the height of a legal page, since the mailer below reaches past
    // the end of a letter page.
    grid.SetClipRect(QRect(0, 0, 5100, 8400));
    const TFormPrinting printing = T98CPrinting();
    ASSERT_EQ(printing.SlotsPerPage, 2);
    for (int slot = 0; slot < 2; ++slot) {
        const QRect form = FormImageRect(grid, printing.First, 5.5 * slot);
        // The slots are 5.5 inches or 3300 pixels apart and the copy starts 0.3 inch or 180 pixels
        // down, so the second one is at 3480.
        EXPECT_EQ(form, QRect(300, 3300 * slot + 180, 4380, 2820)) << slot;
    }
    // The offset of one slot puts the instructions at 5.5 + 0.25 = 5.75 inches, which is 3450
    // pixels. They start a little higher in their slot than a copy does.
    EXPECT_EQ(FormImageRect(grid, printing.Second, 5.5), QRect(300, 3450, 4380, 2700)) << "beside copy C";
    // The third image begins at 6600 pixels, exactly where a letter page ends, and finishes at
    // 8250. That is why the flag for legal paper below must be true.
    const QRect mailer[] = {{375, 300, 4380, 2700}, {375, 3150, 4380, 2820}, {300, 6600, 4380, 1650}};
    for (int image = 0; image < 3; ++image)
        EXPECT_EQ(FormImageRect(grid, printing.PressureSeal[image], 0), mailer[image]) << image;
    EXPECT_TRUE(printing.PressureSealOnLegal);
    // Copy A keeps a slot height and count of its own, apart from SlotsPerPage. Here they are 11
    // inches and one, although the other copies go two to a page.
    EXPECT_EQ(printing.CopyASlotHeight, 11.0) << "copy A fills a page";
    EXPECT_EQ(printing.CopyASlotsPerPage, 1);
}

} // namespace

namespace {

// The same runs with the images of form row 7, which has two slots a page. It also offers Tops,
// which finds out where on each page an image was played.
class BFormPrintRun : public FormPrintRun {
protected:
    void SetUp() override
    {
        FormPrintRun::SetUp();
        const QString images = Module().FormImages.FileName();
        QFile::remove(images);
        ASSERT_TRUE(PackTestFormImages(images, {{"BB", TestFormImage("BB", {"~R.1", "~1E", "~2A"}, 7.3, 4.7, 0.15, 0.3)},
                                                {"BI", TestFormImage("BI", {}, 7.5, 4.3, 0.15, 0.3)},
                                                {"BC", TestFormImage("BC", {"~R.1"}, 7.3, 4.7, 0.15, 0.3)}}));
    }
    // Three returns at two a page leave one alone on a second page, so both a full and a
    // half-filled page are covered.
    TFormTemplate* OpenThree()
    {
        return OpenWith(7, {{{"Name1", "RECIPIENT ONE"}, {"QtySold", 1500}, {"Stocks", 1000.0}},
                            {{"Name1", "RECIPIENT TWO"}, {"QtySold", 0}, {"Stocks", 200.0}},
                            {{"Name1", "RECIPIENT THREE"}, {"Stocks", 300.0}}});
    }
    // The tops in points of a marker text on each page of a PDF, in page order.
    static QList<QList<double>> Tops(const QString& file, const QString& word)
    {
        // The output is cut at each opening page tag, and mid(1) drops what stands before the
        // first one. A page without the marker still adds an empty list, so the size of the result
        // is the number of pages. The marker must fill the whole word, because the pattern has >
        // before it and < after it.
        const QString html = PdfTool("pdftotext", {"-bbox", file, "-"});
        QList<QList<double>> pages;
        for (const QString& page : html.split(QStringLiteral("<page")).mid(1)) {
            QList<double> tops;
            const QRegularExpression pattern(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>%1<").arg(word));
            for (auto match = pattern.globalMatch(page); match.hasNext();)
                tops << match.next().captured(1).toDouble();
            pages << tops;
        }
        return pages;
    }
};

TEST_F(BFormPrintRun, CopyBPrintsTwoReturnsAPageAndWithInstructionsOneAPageTheImageASlotLower)
{
    TFormTemplate* w = OpenThree();
    prompter.AnswerFile(File("b.pdf")).AnswerFile(File("bi.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
        Check(dialog.chB);
        Check(dialog.chBInstructions);
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
    });
    const QList<QList<double>> copyB = Tops(File("b.pdf"), "IMG-BB");
    ASSERT_EQ(copyB.size(), 2) << "two returns, then the third";
    ASSERT_EQ(copyB[0].size(), 2);
    // A slot is 5.5 inches, which makes 396 points. The marker sits at the same place in every
    // play of an image, so the distance between two markers is the distance between the slots.
    EXPECT_NEAR(copyB[0][1] - copyB[0][0], 5.5 * 72, 1) << "the second slot 5.5 in lower";
    EXPECT_EQ(copyB[1].size(), 1);
    const QString text = PdfText(File("b.pdf"));
    EXPECT_TRUE(text.contains("1500")) << "box 1e";
    EXPECT_TRUE(text.contains("1000.00"));

    const QList<QList<double>> forms = Tops(File("bi.pdf"), "IMG-BB");
    const QList<QList<double>> instructions = Tops(File("bi.pdf"), "IMG-BI");
    ASSERT_EQ(forms.size(), 3) << "each return a page with its instructions";
    for (int page = 0; page < 3; ++page) {
        ASSERT_EQ(forms[page].size(), 1) << page;
        ASSERT_EQ(instructions[page].size(), 1) << page;
        // Both images were built with the same marker position, so their markers lie as far apart
        // as the images themselves, one slot or 396 points.
        EXPECT_NEAR(instructions[page][0] - forms[page][0], 5.5 * 72, 1) << "instructions at 5.75 in";
    }
}

TEST_F(BFormPrintRun, TheMailerGoesOnLegalPaperWithItsImagesInPlaceAndTheOtherJobsOnLetter)
{
    ProgramPrinter().setPageSize(QPageSize(QPageSize::A4));
    TFormTemplate* w = OpenWith(7, {{{"Name1", "RECIPIENT ONE"}, {"Stocks", 1000.0}, {"Summary", true}}});
    // Four jobs in the order of the presses below. The second mailer is there so that the 1096
    // directly follows a job on legal paper.
    prompter.AnswerFile(File("seal.pdf")).AnswerFile(File("c.pdf")).AnswerFile(File("seal2.pdf"));
    prompter.AnswerFile(File("1096.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
        Check(dialog.chC);
        dialog.bPrint->click();
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
        Check(dialog.chSummary);
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 1008");
    EXPECT_EQ(PdfPageSize(File("c.pdf")), "612 x 792") << "back to letter after the mailer";
    EXPECT_EQ(PdfPageSize(File("1096.pdf")), "612 x 792") << "the 1096 on letter after a mailer";
    const QList<QList<double>> recipient = Tops(File("seal.pdf"), "IMG-BB");
    const QList<QList<double>> instructions = Tops(File("seal.pdf"), "IMG-BI");
    // value(0) gives an empty list when the PDF has no page, so a failed run ends in this
    // assertion and not in an index out of range.
    ASSERT_EQ(recipient.value(0).size(), 1);
    ASSERT_EQ(instructions.value(0).size(), 1);
    // The distance is 4.5 inches or 324 points. The mailer has the instructions above the
    // recipient's copy, the other way round from copy B.
    EXPECT_NEAR(recipient[0][0] - instructions[0][0], (5.25 - 0.75) * 72, 1) << "BI at 0.75 in, BB at 5.25 in";

    // A user who keeps the printer's paper keeps it.
    PrinterSettings().SuppressPrintSet = true;
    // The paper is already letter, and the mailer would go on legal if the run chose. That the
    // file comes out on letter shows that the setting wins over the mailer's wish.
    ProgramPrinter().setPageSize(QPageSize(QPageSize::Letter));
    prompter.AnswerFile(File("seal3.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPageSize(File("seal3.pdf")), "612 x 792") << "the paper is never touched";
}

// The 1096 of box 2a 1,000.00, box 7 250.00 and box 4 100.00 (the raw engines' tests share the figures).
TEST_F(BFormPrintRun, The1096ReportsBoxes2aAnd7AsTheTotalAndBox4AsFederal)
{
    TFormTemplate* w = OpenWith(7, {{{"Name1", "ONE"}, {"Stocks", 1000.0}, {"Federal", 100.0}, {"Summary", true}},
                                    {{"Name1", "TWO"}, {"Bartering", 250.0}, {"Summary", true}}});
    const QString text = Printed1096(w);
    // 1000.00 from box 2a and 250.00 from box 7 add up to 1250.00. That text does not contain
    // 100.00, so the next check can be met only by the federal figure itself.
    EXPECT_TRUE(text.contains("1250.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("100.00")) << text.toStdString();
}

} // namespace

namespace {

// 1099-C's instructions are 3.3 in high and start 0.25 in below their slot's top.
TEST(CPrintingPlaces, TheInstructionsStandHigherAndTallerInTheirSlotAndInTheMailer)
{
    TGridPrinter grid;
    grid.SetPixelsPerInchX(600);
    grid.SetPixelsPerInchY(600);
    grid.SetClipRect(QRect(0, 0, 5100, 6600));
    const TFormPrinting printing = CPrinting();
    const double pitch = 11.0 / printing.SlotsPerPage;
    // Both images end at the same height: 150 + 1980 and 210 + 1920 are both 2130 pixels. The
    // extra 0.1 inch of the instructions is taken from the gap above them.
    const struct {
        int Slot;
        int FormTop, InstructionsTop; // 0.35 and 0.25 in below the slot's top
    } slotPlaces[] = {{0, 210, 150}, {1, 2410, 2350}, {2, 4610, 4550}};
    for (const auto& c : slotPlaces) {
        const QRect form = FormImageRect(grid, printing.First, pitch * c.Slot);
        const QRect instructions = FormImageRect(grid, printing.Second, pitch * c.Slot);
        EXPECT_NEAR(form.top(), c.FormTop, 1) << c.Slot;
        EXPECT_NEAR(form.height(), 1920, 1) << c.Slot;
        EXPECT_NEAR(instructions.top(), c.InstructionsTop, 1) << c.Slot;
        EXPECT_NEAR(instructions.height(), 1980, 1) << c.Slot;
        EXPECT_EQ(instructions.left(), 300);
    }
    const struct {
        int Left, Top, Height;
    } mailer[] = {{375, 150, 1980}, {375, 2280, 1920}, {300, 4425, 1920}}; // CI, CB, LTRPSEAL
    // The places are counted from the top of the page, so the slot offset is 0 for all three
    // images.
    for (int image = 0; image < 3; ++image) {
        const QRect place = FormImageRect(grid, printing.PressureSeal[image], 0);
        EXPECT_NEAR(place.left(), mailer[image].Left, 1) << image;
        EXPECT_NEAR(place.top(), mailer[image].Top, 1) << image;
        EXPECT_NEAR(place.height(), mailer[image].Height, 1) << image;
    }
    EXPECT_FALSE(printing.PressureSealOnLegal);
}

// 1099-G's instructions are 7.2953 x 3.0382 in, in their slot and as the mailer's first image, which sits lower.
TEST(GPrintingPlaces, TheInstructionsAreSmallerInTheirSlotAndTheMailersFirstImageStandsLower)
{
    TGridPrinter grid;
    grid.SetPixelsPerInchX(600);
    grid.SetPixelsPerInchY(600);
    grid.SetClipRect(QRect(0, 0, 5100, 6600));
    const TFormPrinting printing = GPrinting();
    const double pitch = 11.0 / printing.SlotsPerPage;
    const int tops[] = {210, 2410, 4610}; // 0.35 in below each slot's top
    for (int slot = 0; slot < 3; ++slot) {
        const QRect form = FormImageRect(grid, printing.First, pitch * slot);
        const QRect instructions = FormImageRect(grid, printing.Second, pitch * slot);
        EXPECT_NEAR(form.top(), tops[slot], 1) << slot;
        EXPECT_NEAR(form.width(), 4380, 1);
        EXPECT_NEAR(form.height(), 1920, 1);
        EXPECT_NEAR(instructions.top(), tops[slot], 1) << slot;
        EXPECT_EQ(instructions.left(), 300);
        // 7.2953 x 600 is 4377.2 and 3.0382 x 600 is 1822.9, which gives the 4377 x 1823 pixels
        // expected here.
        EXPECT_NEAR(instructions.width(), 4377, 1);
        EXPECT_NEAR(instructions.height(), 1823, 1);
    }
    // The first image starts at 225 pixels, which is 0.375 inch. It ends at 225 + 1823 = 2048 and
    // so stays clear of the second one at 2280.
    const struct {
        int Left, Top, Width, Height;
    } mailer[] = {{375, 225, 4377, 1823}, {375, 2280, 4380, 1920}, {300, 4425, 4380, 1920}}; // GI, GB, LTRPSEAL
    for (int image = 0; image < 3; ++image) {
        const QRect place = FormImageRect(grid, printing.PressureSeal[image], 0);
        EXPECT_NEAR(place.left(), mailer[image].Left, 1) << image;
        EXPECT_NEAR(place.top(), mailer[image].Top, 1) << image;
        EXPECT_NEAR(place.width(), mailer[image].Width, 1) << image;
        EXPECT_NEAR(place.height(), mailer[image].Height, 1) << image;
    }
    EXPECT_FALSE(printing.PressureSealOnLegal);
}

// 100.00 and 250.50 on the 1096 and a void 1,000.00 left out (the raw engines' tests share the figures).
TEST_F(FormPrintRun, The1099C1096ReportsTheTotalOfBoxTwoWithoutTheVoidReturn)
{
    TFormTemplate* w = OpenWith(8, {{{"Name1", "ONE"}, {"Amount", 100.0}, {"Summary", true}},
                                    {{"Name1", "TWO"}, {"Amount", 250.5}, {"Summary", true}},
                                    {{"Name1", "VOID"}, {"Amount", 1000.0}, {"Summary", true}, {"Void", true}}});
    const QString text = Printed1096(w);
    EXPECT_TRUE(text.contains("350.50")) << text.toStdString();
    // 1350.50 contains the text 350.50, so the check above would also pass with the void return
    // counted. This one rules that out.
    EXPECT_FALSE(text.contains("1350.50")) << text.toStdString();
}

// Box 4's 100.00 and 250.50 are the federal figure; 1099-G reports no total, not even a zero.
TEST_F(FormPrintRun, The1099G1096ReportsBoxFourAsFederalAndLeavesTheTotalEmpty)
{
    // Zeros are allowed to print here, so a missing zero total can come only from the form itself
    // and not from the setting.
    DesktopSettings().SuppressZero = false;
    TFormTemplate* w = OpenWith(10, {{{"Name1", "ONE"}, {"Box1", 500.0}, {"Box4", 100.0}, {"Summary", true}},
                                     {{"Name1", "TWO"}, {"Box4", 250.5}, {"Summary", true}},
                                     {{"Name1", "VOID"}, {"Box4", 1000.0}, {"Summary", true}, {"Void", true}}});
    const QString text = Printed1096(w);
    EXPECT_TRUE(text.contains("350.50")) << text.toStdString();
    EXPECT_FALSE(text.contains("1350.50")) << text.toStdString();
    EXPECT_FALSE(text.contains("500.00")) << "box 1 is no figure of the 1096";
    // The zero must stand at the start of a word. A plain search for 0.00 would also hit the end
    // of a larger amount such as 500.00.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)0\\.00")))) << text.toStdString();
}

// The shareholder's apartment line: left out of preprinted copy A, kept on the copy B image.
TEST_F(FormPrintRun, CapCopyALeavesTheApartmentLineOutAndCopyBKeepsIt)
{
    const QString images = Module().FormImages.FileName();
    QFile::remove(images);
    // Copy A goes on preprinted paper, so the image of copy B is the only one the test has to
    // supply.
    ASSERT_TRUE(PackTestFormImages(
        images, {{"CAPB", TestFormImage("CAPB", {"~R.1", "~R.2", "~R.3", "~R.4", "~R.5", "~R.6", "~3"}, 7.3, 3.2, 0.15,
                                        0.3)}}));
    TFormTemplate* w = OpenWith(9, {{{"Name1", "SHAREHOLDER ONE"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"},
                                     {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}, {"Shares", 1500}}});
    prompter.AnswerFile(File("a.pdf")).AnswerFile(File("b.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chA);
        // PrintForms leaves this box as the dialog opened it, so it is cleared here to let the
        // press print one job into a.pdf.
        dialog.chIRSCopy->setChecked(false);
        dialog.bPrint->click();
        Check(dialog.chB);
        dialog.chBInstructions->setChecked(false);
        dialog.bPrint->click();
    });
    const QString copyA = PdfText(File("a.pdf"));
    EXPECT_TRUE(copyA.contains("SHAREHOLDER ONE")) << copyA.toStdString();
    EXPECT_TRUE(copyA.contains("1 MAIN ST")) << copyA.toStdString();
    // The street is still there, as checked above, so it is the apartment line alone that copy A
    // drops.
    EXPECT_FALSE(copyA.contains("APT 4B")) << copyA.toStdString();
    const QString copyB = PdfText(File("b.pdf"));
    EXPECT_TRUE(copyB.contains("APT 4B")) << copyB.toStdString();
    EXPECT_TRUE(copyB.contains("1500")) << copyB.toStdString();
}

} // namespace

// Box 1's 100.00 and 250.50 are the total reported; a void 1,000.00 and a return left off the 1096 are not.
TEST_F(FormPrintRun, The1099H1096ReportsTheBoxOneTotalOfTheCountedReturns)
{
    // Two returns count and two do not, each for its own reason: one lacks the Summary flag and
    // one is void although it has the flag.
    TFormTemplate* w = OpenWith(11, {{{"Name1", "ONE"}, {"HCTCAdvance", 100.0}, {"Summary", true}},
                                     {{"Name1", "TWO"}, {"HCTCAdvance", 250.5}, {"Summary", true}},
                                     {{"Name1", "LEFT OFF"}, {"HCTCAdvance", 40.0}, {"Summary", false}},
                                     {{"Name1", "VOID"}, {"HCTCAdvance", 1000.0}, {"Summary", true}, {"Void", true}}});
    const QString text = Printed1096(w);
    EXPECT_TRUE(text.contains("350.50")) << text.toStdString();
    // With the 40.00 of the return left off, the total would read 390.50, and with the void one as
    // well 1390.50, which contains the same text. The next check covers the void return alone.
    EXPECT_FALSE(text.contains("390.50")) << text.toStdString();
    EXPECT_FALSE(text.contains("1350.50")) << text.toStdString();
}

// Three returns a page of copy B, one a page with the instructions; the mailer's three images on letter.
TEST_F(FormPrintRun, The1099OidCopyBPrintsThreeAPageAndTheMailerStaysOnLetter)
{
    const QString images = Module().FormImages.FileName();
    QFile::remove(images);
    ASSERT_TRUE(PackTestFormImages(images, {{"OIDB", TestFormImage("OIDB", {"~R.2", "~1", "~5.1"}, 7.3, 3.2, 0.15, 0.3)},
                                            {"OIDI", TestFormImage("OIDI", {}, 7.3, 3.2, 0.15, 0.3)},
                                            {"LTRPSEAL", TestFormImage("LTRPSEAL", {}, 7.3, 3.2, 0.15, 0.3)}}));
    TFormTemplate* w = OpenWith(4, {{{"Name1", "HOLDER ONE"}, {"Original", 100.0}, {"Description1", "BOND 2020"}},
                                    {{"Name1", "HOLDER TWO"}, {"Original", 200.0}},
                                    {{"Name1", "HOLDER THREE"}, {"Original", 300.0}},
                                    {{"Name1", "HOLDER FOUR"}, {"Original", 400.0}}});
    // One name for each of the three presses: copy B, copy B with instructions, then the mailer.
    prompter.AnswerFile(File("b.pdf")).AnswerFile(File("bi.pdf")).AnswerFile(File("seal.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
        Check(dialog.chB);
        Check(dialog.chBInstructions);
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
    });
    // Four holders at three slots a page need two pages. With instructions, or as mailers, they
    // need a page each.
    EXPECT_EQ(PdfPages(File("b.pdf")), 2) << "three returns a page, then the fourth";
    const QString copyB = PdfText(File("b.pdf"));
    EXPECT_EQ(copyB.count("IMG-OIDB"), 4);
    for (const char* text : {"HOLDER FOUR", "BOND 2020", "400.00"})
        EXPECT_TRUE(copyB.contains(QLatin1String(text))) << text;
    EXPECT_EQ(PdfPages(File("bi.pdf")), 4) << "each return a page with its instructions";
    EXPECT_EQ(PdfText(File("bi.pdf")).count("IMG-OIDI"), 4);
    EXPECT_EQ(PdfPages(File("seal.pdf")), 4) << "a mailer a return";
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 792") << "the mailer on letter";
    // Each of the four sheets carries the instructions, the copy and the mailer's own image, so
    // each marker is counted four times.
    const QString seal = PdfText(File("seal.pdf"));
    for (const char* image : {"IMG-OIDI", "IMG-OIDB", "IMG-LTRPSEAL"})
        EXPECT_EQ(seal.count(QLatin1String(image)), 4) << image;
}

namespace {

// The mailer goes to the addressee chosen on each run: the insured's one plays copy C and its own
// stub with the insured's block; Cancel ends the run with "Job canceled" and prints nothing.
TEST_F(FormPrintRun, The1099LtcMailerPlaysTheChosenAddresseesImagesAndCancelPrintsNothing)
{
    const QString images = Module().FormImages.FileName();
    QFile::remove(images);
    ASSERT_TRUE(PackTestFormImages(images, {{"LTCB", TestFormImage("LTCB", {"~R.2", "~1"}, 7.3, 3.2, 0.15, 0.3)},
                                            {"LTCBI", TestFormImage("LTCBI", {}, 7.3, 3.2, 0.15, 0.3)},
                                            {"LTRPSEAL", TestFormImage("LTRPSEAL", {"~R.2"}, 7.3, 3.2, 0.15, 0.3)},
                                            {"LTCC", TestFormImage("LTCC", {"~ITIN", "~2"}, 7.3, 3.2, 0.15, 0.3)},
                                            {"LTCCI", TestFormImage("LTCCI", {}, 7.3, 3.2, 0.15, 0.3)},
                                            {"LTRPSEALI", TestFormImage("LTRPSEALI", {"~I.1", "~I.3"}, 7.3, 3.2, 0.15, 0.3)}}));
    TfmLTCOption addressee;
    // The print run reaches the addressee dialog through this global. It points at a local object,
    // so it is set back to null below, before that object goes out of scope.
    fmLTCOption = &addressee;
    TFormTemplate* w = OpenWith(15, {{{"Name1", "HOLDER ONE"}, {"Box1", 100.0}, {"Box2", 25.0}, {"InsTIN", "111223333"},
                                      {"InsName1", "SAM INSURED"}, {"InsStreet", "9 OAK AVE"}, {"InsCity", "TROY"},
                                      {"InsState", "NY"}, {"InsZip", "121801234"}}});
    // Makes a handler that picks one addressee. The button is given as a pointer to member,
    // because the dialog is known only once it is shown. It is captured by value, as the handler
    // runs after this lambda has returned.
    const auto choose = [](QRadioButton* TfmLTCOption::*choice) {
        return [choice](QDialog& shown) {
            auto& option = dynamic_cast<TfmLTCOption&>(shown);
            (option.*choice)->setChecked(true);
            return int(QDialog::Accepted);
        };
    };
    // Two names for three presses. The third run is cancelled at the addressee dialog, before it
    // has anything to write.
    prompter.AnswerFile(File("insured.pdf")).AnswerFile(File("holder.pdf"));
    QString canceled;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        prompter.OnDialog(choose(&TfmLTCOption::rbInsured));
        dialog.bPrint->click();
        Check(dialog.chPressureSeal);
        prompter.OnDialog(choose(&TfmLTCOption::rbPolicyholder));
        dialog.bPrint->click();
        Check(dialog.chPressureSeal);
        prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
        dialog.bPrint->click();
        canceled = dialog.lbMessage->text();
    });
    fmLTCOption = nullptr;
    const QString insured = PdfText(File("insured.pdf"));
    // The stored digits are formatted on the form: 111223333 becomes 111-22-3333 and 121801234
    // becomes 12180-1234.
    for (const char* text : {"IMG-LTCCI", "IMG-LTCC", "IMG-LTRPSEALI", "111-22-3333", "25.00", "SAM INSURED",
                             "TROY NY 12180-1234"})
        EXPECT_TRUE(insured.contains(QLatin1String(text))) << text;
    // IMG-LTCBI begins with the same text, so this one check excludes the policyholder's copy and
    // the instructions that belong to it.
    EXPECT_FALSE(insured.contains("IMG-LTCB")) << insured.toStdString();
    const QString holder = PdfText(File("holder.pdf"));
    for (const char* text : {"IMG-LTCBI", "IMG-LTCB", "IMG-LTRPSEAL", "HOLDER ONE", "100.00"})
        EXPECT_TRUE(holder.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(holder.contains("IMG-LTCC")) << holder.toStdString();
    EXPECT_EQ(canceled, QStringLiteral("Job canceled"));
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf"}).size(), 2) << "the canceled run wrote no file";
}

// Boxes 1 and 2 are the total; 1099-LTC reports no federal withholding, and a void return counts for nothing.
TEST_F(FormPrintRun, The1099Ltc1096ReportsBoxesOneAndTwoWithoutAFederalFigure)
{
    // With zeros allowed to print, an empty federal box shows that the form reports no such
    // figure, and not merely that a zero was suppressed.
    DesktopSettings().SuppressZero = false;
    TFormTemplate* w = OpenWith(15, {{{"Name1", "ONE"}, {"Box1", 100.0}, {"Box2", 20.0}, {"Summary", true}},
                                     {{"Name1", "TWO"}, {"Box1", 230.5}, {"Summary", true}},
                                     {{"Name1", "VOID"}, {"Box1", 1000.0}, {"Summary", true}, {"Void", true}}});
    const QString text = Printed1096(w);
    // 100.00 + 20.00 + 230.50 = 350.50. With the void return it would be 1350.50, which contains
    // the same text, so the next check is needed too.
    EXPECT_TRUE(text.contains("350.50")) << text.toStdString();
    EXPECT_FALSE(text.contains("1350.50")) << text.toStdString();
    // The total ends in 0.50, so it cannot match 0.00 by its last digits, and a plain search is
    // enough here.
    EXPECT_FALSE(text.contains("0.00")) << "no federal figure, not even a zero: " << text.toStdString();
}

} // namespace

namespace {

// One form's image places in inches: copy B, the instructions below it (one
// slot lower) and the mailer's three images from the page's top.
struct TThreeUpPlaces {
    const char* Form;
    // A pointer to the function and not its result, so the description is built when the test runs
    // and not while the program's static data is being set up.
    TFormPrinting (*Printing)();
    double CopyWidth, CopyHeight, InstructionsWidth, InstructionsHeight;
    // Each rectangle is left, top, width and height in inches, in the order of PressureSeal: the
    // instructions, the copy, then the mailer's own image.
    QRectF Mailer[3];
};

const TThreeUpPlaces kThreeUpPlaces[] = {
    {"1099-SA", SaPrinting, 7.3, 3.2, 7.4, 3.1217,
     {QRectF(0.6, 0.35, 7.4, 3.1217), QRectF(0.6, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)}},
    {"5498-ESA", EsaPrinting, 7.3, 3.2, 7.3, 3.2,
     {QRectF(0.625, 0.25, 7.3, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)}},
    {"5498-SA", MsaContribPrinting, 7.3, 3.2, 7.3, 3.2,
     {QRectF(0.625, 0.25, 7.3, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)}},
    {"1098", T98Printing, 7.3, 3.2, 7.278, 2.9756,
     {QRectF(0.625, 0.5, 7.278, 2.9756), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)}},
    {"1098-E", T98EPrinting, 7.3, 3.2, 7.3, 3.2,
     {QRectF(0.625, 0.25, 7.3, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)}},
    // The 1098-T's instructions take the two slots below copy B, its mailer's a little more than a copy.
    {"1098-T", T98TPrinting, 7.3, 3.2, 7.3, 6.4,
     {QRectF(0.625, 0.25, 7.3, 3.375), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)}},
    {"3921", P3921Printing, 7.3, 3.2, 7.3, 3.2,
     {QRectF(0.625, 0.25, 7.3, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)}},
    {"3922", P3922Printing, 7.3, 3.2, 7.3, 3.2,
     {QRectF(0.625, 0.25, 7.3, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)}},
};

// Checks every row of the table with the same arithmetic, inches times 600, on a letter page. For
// the copy in the second slot that is (3.6667 + 0.35) x 600 = 2410 pixels.
TEST(ThreeUpPrintingPlaces, CopiesInstructionsAndMailerStandAtTheirPlacesOnLetter)
{
    constexpr double dpi = 600;
    TGridPrinter grid;
    grid.SetPixelsPerInchX(dpi);
    grid.SetPixelsPerInchY(dpi);
    grid.SetClipRect(QRect(0, 0, 5100, 6600));
    for (const TThreeUpPlaces& c : kThreeUpPlaces) {
        SCOPED_TRACE(c.Form);
        const TFormPrinting printing = c.Printing();
        ASSERT_EQ(printing.SlotsPerPage, 3);
        const double pitch = 11.0 / 3;
        // The instructions lie one slot below their copy, so a copy in the third slot would have
        // them beyond the page. Two rounds therefore cover every place they can take.
        for (int slot = 0; slot < 2; ++slot) {
            const QRect copy = FormImageRect(grid, printing.First, pitch * slot);
            const QRect instructions = FormImageRect(grid, printing.Second, pitch * (slot + 1));
            EXPECT_NEAR(copy.left(), 0.5 * dpi, 1) << slot;
            EXPECT_NEAR(copy.top(), (pitch * slot + 0.35) * dpi, 1) << slot;
            EXPECT_NEAR(copy.width(), c.CopyWidth * dpi, 1) << slot;
            EXPECT_NEAR(copy.height(), c.CopyHeight * dpi, 1) << slot;
            // The 6.4 inches of the 1098-T are more than the pitch of 3.6667. Below the first copy
            // they end at 3.6667 + 0.35 + 6.4 = 10.42 inches and still fit on the page; one slot
            // lower they would end at 14.08 inches.
            if (slot > 0 && c.InstructionsHeight > pitch)
                continue; // instructions of two slots follow copy B only at the page's top
            EXPECT_NEAR(instructions.left(), 0.5 * dpi, 1) << slot;
            EXPECT_NEAR(instructions.top(), (pitch * (slot + 1) + 0.35) * dpi, 1) << "below the dotted line";
            EXPECT_NEAR(instructions.width(), c.InstructionsWidth * dpi, 1) << slot;
            EXPECT_NEAR(instructions.height(), c.InstructionsHeight * dpi, 1) << slot;
        }
        for (int image = 0; image < 3; ++image) {
            const QRect place = FormImageRect(grid, printing.PressureSeal[image], 0);
            const QRectF& want = c.Mailer[image];
            EXPECT_NEAR(place.left(), want.left() * dpi, 1) << image;
            EXPECT_NEAR(place.top(), want.top() * dpi, 1) << image;
            EXPECT_NEAR(place.width(), want.width() * dpi, 1) << image;
            EXPECT_NEAR(place.height(), want.height() * dpi, 1) << image;
        }
        // The lowest image of each row starts at 7.375 inches and is 3.2 high, so it ends at
        // 10.575 and fits on 11-inch paper.
        EXPECT_FALSE(printing.PressureSealOnLegal) << "the mailer on letter";
    }
}

} // namespace

namespace {

// Form 5498 two a page: copies 5.5 in apart, the instructions below the dotted
// line, the mailer's three images on legal paper.
TEST(P5498PrintingPlaces, TwoSlotsFiveAndAHalfApartAndTheMailerOnLegal)
{
    constexpr double dpi = 600;
    TGridPrinter grid;
    grid.SetPixelsPerInchX(dpi);
    grid.SetPixelsPerInchY(dpi);
    grid.SetClipRect(QRect(0, 0, 5100, 8400));
    const TFormPrinting printing = P5498Printing();
    ASSERT_EQ(printing.SlotsPerPage, 2);
    EXPECT_DOUBLE_EQ(printing.CopyASlotHeight, 5.5);
    for (int slot = 0; slot < 2; ++slot) {
        // The copy starts 0.3 inch into its slot: 180 pixels for the first and 5.8 x 600 = 3480
        // for the second. It is 4.7 inches or 2820 pixels high.
        EXPECT_EQ(FormImageRect(grid, printing.First, 5.5 * slot), QRect(300, int((5.5 * slot + 0.3) * dpi), 4380, 2820))
            << slot;
    }
    EXPECT_EQ(FormImageRect(grid, printing.Second, 5.5), QRect(300, int(5.75 * dpi), 4380, 2820)) << "instructions";
    // In inches the tops are 0.5, 5.25 and 11. The last image begins where a letter page ends and
    // finishes at 8250 of the 8400 pixels of a legal page.
    const QRect mailer[] = {{360, 300, 4380, 2820}, {360, 3150, 4380, 2820}, {300, 6600, 4380, 1650}};
    for (int image = 0; image < 3; ++image)
        EXPECT_EQ(FormImageRect(grid, printing.PressureSeal[image], 0), mailer[image]) << image;
    EXPECT_TRUE(printing.PressureSealOnLegal);
}

// Runs of form 5498 with its own four images. The picture for the mailer is only 2.75 inches high,
// the 1650 pixels that the placement test above expects of the last image.
class P5498FormPrintRun : public FormPrintRun {
protected:
    void SetUp() override
    {
        FormPrintRun::SetUp();
        const QString images = Module().FormImages.FileName();
        QFile::remove(images);
        ASSERT_TRUE(PackTestFormImages(images, {{"5498B", TestFormImage("5498B", {"~R.1", "~1"}, 7.3, 4.7, 0.5, 0.3)},
                                                {"5498I", TestFormImage("5498I", {}, 7.3, 4.7, 0.5, 0.3)},
                                                {"5498C", TestFormImage("5498C", {"~R.1"}, 7.3, 4.7, 0.5, 0.3)},
                                                {"LEGPSEAL", TestFormImage("LEGPSEAL", {}, 7.3, 2.75, 0.5, 0.3)}}));
    }
};

// The mailer alone goes on legal; the copy and the 1096 after it on letter.
TEST_F(P5498FormPrintRun, TheMailerGoesOnLegalAndTheCopyAndThe1096AfterItOnLetter)
{
    TFormTemplate* w = OpenWith(23, {{{"Name1", "PARTICIPANT ONE"}, {"IRA", 1000.0}, {"Summary", true}},
                                     {{"Name1", "PARTICIPANT TWO"}, {"IRA", 200.0}, {"Summary", true}},
                                     {{"Name1", "PARTICIPANT THREE"}, {"IRA", 300.0}, {"Summary", true}}});
    // The mailer goes first on purpose: the two jobs after it must not inherit its legal paper.
    prompter.AnswerFile(File("seal.pdf")).AnswerFile(File("b.pdf")).AnswerFile(File("1096.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
        Check(dialog.chB);
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
        Check(dialog.chSummary);
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 1008");
    EXPECT_EQ(PdfPageSize(File("b.pdf")), "612 x 792") << "back to letter after the mailer";
    EXPECT_EQ(PdfPageSize(File("1096.pdf")), "612 x 792");
    EXPECT_EQ(PdfPages(File("b.pdf")), 2) << "two returns a page, then the third";
    EXPECT_EQ(PdfText(File("b.pdf")).count("IMG-5498B"), 3);
}

// A run that ends with the mailer, or is stopped in it, leaves the printer on
// the letter paper the forms found (whatever it had before): the next print,
// from any window, is not on legal.
TEST_F(P5498FormPrintRun, TheRunLeavesThePrintersPaperAsItFoundItAfterTheMailer)
{
    // A4 is a paper that neither the mailer nor the copies use, so the letter found at the end
    // cannot simply have been there from the start.
    ProgramPrinter().setPageSize(QPageSize(QPageSize::A4));
    TFormTemplate* w = OpenWith(23, {{{"Name1", "PARTICIPANT ONE"}, {"IRA", 1000.0}},
                                     {{"Name1", "PARTICIPANT TWO"}, {"IRA", 200.0}}});
    prompter.AnswerFile(File("seal.pdf")).AnswerFile(File("stopped.pdf"));
    prompter.Answer(idYes); // the operator confirms the abort
    const TDataSetNotifyEvent rules = w->Returns().AfterPost;
    QString ended;
    QString stopped;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        // The first run is made without Mark Printed, so both returns are still unprinted when the
        // second run looks for them.
        dialog.bPrint->click();
        // The name of the paper is noted right after the run and inside the callback, before the
        // end of the command could change it.
        ended = ProgramPrinter().pageLayout().pageSize().name();
        Check(dialog.chPressureSeal);
        Check(dialog.chMarkPrinted);
        // The first mark that is posted stops the run, while the mailer has the printer on legal
        // paper. The window's own handler is called before that, so its rules still apply.
        w->Returns().AfterPost = [&, rules](TDataSet& table) {
            if (rules)
                rules(table);
            dialog.bCancel->click();
        };
        dialog.bPrint->click();
        stopped = ProgramPrinter().pageLayout().pageSize().name();
    });
    // Put back because the hook holds a reference to the dialog, which no longer exists.
    w->Returns().AfterPost = rules;
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 1008") << "the mailer itself on legal";
    EXPECT_EQ(ended, QPageSize(QPageSize::Letter).name()) << "after a run that ended";
    EXPECT_EQ(stopped, QPageSize(QPageSize::Letter).name()) << "after a stopped run";
    EXPECT_FALSE(QFileInfo::exists(File("stopped.pdf")));
}

} // namespace

// ---- The W-2G: slots a quarter inch lower, the combination on one page, the
// pressure-seal sheet on legal paper with its mailer's addresses whole ----
namespace {

constexpr int kW2GPrintRow = 28;

// Derives from BFormPrintRun for the sake of Tops and replaces its images and its returns.
class W2GFormPrintRun : public BFormPrintRun {
protected:
    void SetUp() override
    {
        // Calls the setup of the grandparent and skips that of BFormPrintRun, whose images would
        // only be deleted again for the ones packed here.
        FormPrintRun::SetUp();
        const QString images = Module().FormImages.FileName();
        QFile::remove(images);
        QList<std::pair<QString, QByteArray>> rows;
        // Images that fill one of the three slots of a letter page. The narrow ones below are for
        // the pressure-seal sheet, which has several copies on one page.
        for (const char* name : {"W2GA", "W2GB", "W2GC", "W2GI", "W2GD", "W2G1", "W2G2"})
            rows.push_back({name, TestFormImage(name, {"~R.1"}, 7.3, 3.2, 0.15, 0.3)});
        for (const char* name : {"W2G4UPB", "W2G4UPC", "W2G4UP2"})
            rows.push_back({name, TestFormImage(name, {"~R.3"}, 2.5, 5, 0.1, 0.3)});
        rows.push_back({"W2G4UPI", TestFormImage("W2G4UPI", {}, 5, 5, 0.1, 0.3)});
        rows.push_back({"W2GPSEAL", TestFormImage("W2GPSEAL", {"~R.3"}, 7.3, 2.5, 0.1, 0.3)});
        ASSERT_TRUE(PackTestFormImages(images, rows));
    }
    // Four winners, each street and apartment longer than 35 together.
    TFormTemplate* OpenWinners()
    {
        // Street and apartment joined by " # " are 32 + 3 + 4 = 39 characters. Cut to 35 the line
        // ends right after the # and loses the 400B. Four winners also leave one return over when
        // three fit on a page.
        return OpenWith(kW2GPrintRow,
                        {{{"Name1", "WINNER ONE"}, {"Street", "1234 EXTRAORDINARILY LONG BLVD W"}, {"Apartment", "400B"}},
                         {{"Name1", "WINNER TWO"}, {"Street", "1234 EXTRAORDINARILY LONG BLVD W"}, {"Apartment", "400B"}},
                         {{"Name1", "WINNER THREE"}, {"Street", "1234 EXTRAORDINARILY LONG BLVD W"}, {"Apartment", "400B"}},
                         {{"Name1", "WINNER FOUR"}, {"Street", "1234 EXTRAORDINARILY LONG BLVD W"}, {"Apartment", "400B"}}});
    }
};

} // namespace

// Copies without instructions fill three slots, so four winners take two pages. With instructions
// copy C needs the slot below as well and goes one return to a page, while copy A in the same run
// still prints three.
TEST_F(W2GFormPrintRun, OneImageCopiesTakeThreeSlotsAQuarterInchDownAndInstructionsTheNextSlot)
{
    TFormTemplate* w = OpenWinners();
    // The second press prints two copies, A before C, so a.pdf stands before ci.pdf.
    prompter.AnswerFile(File("c.pdf")).AnswerFile(File("a.pdf")).AnswerFile(File("ci.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chC);
        dialog.bPrint->click();
        Check(dialog.chA);
        Check(dialog.chC);
        Check(dialog.chCInstructions);
        dialog.bPrint->click();
    });
    const QList<QList<double>> copyC = Tops(File("c.pdf"), "IMG-W2GC");
    ASSERT_EQ(copyC.size(), 2);
    ASSERT_EQ(copyC[0].size(), 3);
    ASSERT_EQ(copyC[1].size(), 1);
    for (int slot = 1; slot < 3; ++slot)
        EXPECT_NEAR(copyC[0][slot] - copyC[0][0], slot * 11.0 / 3 * 72, 1);
    // The marker's top: the slot's 0.25 inch, its baseline 0.3 inch into the image, less its ascent.
    EXPECT_NEAR(copyC[0][0], (0.25 + 0.3) * 72 - 0.15 * 72 * 0.83, 2);
    // The fourth winner starts again in the first slot of the second page.
    EXPECT_NEAR(copyC[1][0], copyC[0][0], 0.5);
    ASSERT_EQ(Tops(File("a.pdf"), "IMG-W2GA").value(0).size(), 3) << "copy A three returns a page";
    const QList<QList<double>> forms = Tops(File("ci.pdf"), "IMG-W2GC");
    const QList<QList<double>> instructions = Tops(File("ci.pdf"), "IMG-W2GI");
    ASSERT_EQ(forms.size(), 4) << "copy C with its instructions one return a page";
    for (int page = 0; page < 4; ++page) {
        ASSERT_EQ(instructions[page].size(), 1);
        // A slot is 11/3 inches, which makes 264 points.
        EXPECT_NEAR(instructions[page][0] - forms[page][0], 11.0 / 3 * 72, 1) << "the next slot";
    }
    EXPECT_TRUE(PdfText(File("a.pdf")).simplified().contains("WINNER ONE"));
}

// The combination fills each page with copies B, C and 2 of the same winner, so the number of
// pages equals the number of returns.
TEST_F(W2GFormPrintRun, TheCombinationPrintsItsThreeCopiesInTheThreeSlotsOfAPage)
{
    TFormTemplate* w = OpenWinners();
    prompter.AnswerFile(File("combo.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.ch4);
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPages(File("combo.pdf")), 4) << "one return a page";
    EXPECT_EQ(PdfPageSize(File("combo.pdf")), "612 x 792");
    // value(1) is the second page. A run that lost its place after the first page would show here.
    const double b = Tops(File("combo.pdf"), "IMG-W2GB").value(1).value(0);
    EXPECT_NEAR(Tops(File("combo.pdf"), "IMG-W2GC").value(1).value(0) - b, 11.0 / 3 * 72, 1);
    // Copy 2 stands in the third slot, two pitches or 528 points below copy B.
    EXPECT_NEAR(Tops(File("combo.pdf"), "IMG-W2G2").value(1).value(0) - b, 22.0 / 3 * 72, 1);
}

TEST_F(W2GFormPrintRun, ThePressureSealSheetGoesOnLegalWithTheMailersStreetWholeAndLaterJobsOnLetter)
{
    TFormTemplate* w = OpenWinners();
    prompter.AnswerFile(File("seal.pdf")).AnswerFile(File("b.pdf")).AnswerFile(File("1096.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
        Check(dialog.chB);
        dialog.bPrint->click();
        Check(dialog.chSummary);
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 1008");
    EXPECT_EQ(PdfPageSize(File("b.pdf")), "612 x 792") << "letter again for the next copy";
    EXPECT_EQ(PdfPageSize(File("1096.pdf")), "612 x 792");
    const double top = Tops(File("seal.pdf"), "IMG-W2G4UPB").value(0).value(0);
    // The markers should be 11 inches or 792 points apart, and the instructions below 5.125 inches
    // or 369 points from the top copy.
    EXPECT_NEAR(Tops(File("seal.pdf"), "IMG-W2GPSEAL").value(0).value(0) - top, (11.375 - 0.375) * 72, 1);
    EXPECT_NEAR(Tops(File("seal.pdf"), "IMG-W2G4UPI").value(0).value(0) - top, (5.5 - 0.375) * 72, 1);
    // simplified() turns line breaks and runs of blanks into single blanks, so an address can be
    // found even where the PDF text is broken up.
    const QString text = PdfText(File("seal.pdf")).simplified();
    EXPECT_EQ(text.count("1234 EXTRAORDINARILY LONG BLVD W # 400B"), 4) << "whole on each sheet's mailer alone";
    // Four sheets with five addresses each. The four copies show the cut line, which ends in #,
    // and the mailer's whole line contains the same beginning and so counts too: 4 x (4 + 1) = 20.
    EXPECT_EQ(text.count("1234 EXTRAORDINARILY LONG BLVD W #"), 4 * 5) << "cut to 35 on the four copies";

    PrinterSettings().SuppressPrintSet = true;
    ASSERT_TRUE(SaveSettings(QStringLiteral("*"))) << "the sheet's run reads the stored settings";
    prompter.AnswerFile(File("seal2.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
    });
    // The mailer wants legal paper, yet with the setting on the sheet comes out on the letter
    // paper that the printer already had.
    EXPECT_EQ(PdfPageSize(File("seal2.pdf")), "612 x 792") << "the user's paper is never touched";
}
