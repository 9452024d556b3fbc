// Print Forms of the W-2 window through the system printer to the PDF
// printer: the W-2's copies and their layouts, the W-3, copy A and the W-3 on
// preprinted sheets, and the tokens of the W-2 and W-3 images. The images are
// small ones of the test's own, so what each page shows is known.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/FileModes.h"
#include "FormsTestSupport.h"
#include "TestFormImages.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/uStateLocalDialog.h"
#include "foundation/FormImages.h"
#include "foundation/FixedTables.h"
#include "foundation/PelmSystem.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/FormImagePlayer.h"
#include "platform/PdfPrinter.h"
#include "platform/Table.h"
#include "printing/GDIprt.h"
#include "printing/PrintDialogSupport.h"
#include "printing/uPDFOptions.h"
#include "support/PdfFiles.h"
#include "support/RealDialogs.h"

namespace {

// Drives the W-2 window's Print Forms from end to end and then reads the PDFs it wrote. The
// fixture sets printer, desktop and client settings to a known base and packs small test images. A
// test may change settings, then adds returns and opens the window with OpenWith, queues file
// answers in the prompter, and calls PrintForms, whose callback checks boxes and clicks Print
// while the dialog is up. Checks then read the PDF text, page counts and sizes, the dialog's
// message, the Printed field and the waits noted by the clock. The token test skips the dialog and
// asks the window for one token's text at a time.
constexpr int kPrintedW2Row = 26;
using TW2PrintFields = std::vector<std::pair<const char*, QVariant>>;

// A test image of this test's lettering.
QByteArray TestImage(const QString& name, const QStringList& texts, double width = 7.5, double height = 4.17)
{
    return TestFormImage(name, texts, width, height, 0.14, 0.2);
}

// Fixture shared by the tests below; what SetUp writes is the base each one departs from, so a
// changed default here shifts expected texts and page counts throughout.
class W2PrintRun : public FormWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first, so the values below are laid over whatever it sets up.
        FormWindowTest::SetUp();
        PrinterSettings().GDIForm = PdfPrinterName;
        // The whole copy goes out as one job; the batch test turns this on and sets a batch size.
        PrinterSettings().NewJobPerPage = false;
        PrinterSettings().SuppressPrintSet = false;
        // Makes ~PSD print blank, while ~D still prints the control number.
        PrinterSettings().SuppressControlNumber = true;
        PrinterSettings().PSLOffset = 0;
        PrinterSettings().PSROffset = 0;
        // Amounts of 0 print blank. The test of the data alone on copy A turns this off to count
        // its 0.00s.
        DesktopSettings().SuppressZero = true;
        // Without approval copy A and the W-3 print data with no image, as for preprinted sheets.
        // Tests that look for IMG-W2A or IMG-W3TOP set it to true before they open the window.
        DesktopSettings().SSAApproved = false;
        UtilityFolders().PdfOutputFolder = dir.filePath(QStringLiteral("PDF"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
        // With type EIN these digits print as 12-3456789, the text several tests search for.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("123456789"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TINType"), QStringLiteral("EIN"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME TOOLS"));
        PackImages();
    }

    // The shipped images with the test's own in place of the W-2's and W-3's.
    void PackImages()
    {
        // ~C belongs to the W-3, so on a W-2 it must come out as written; the tests use it to tell
        // a filled form from an empty one.
        const QStringList copy{"~E.2", "~F.1", "~RE", "~1", "~PSD", "~C"};
        // Sizes are in inches. The three W-3 parts add up to 4.67 + 0.8 + 4.53 = 10 inches and so
        // fit on one letter sheet.
        const QList<std::pair<QString, QByteArray>> rows{
            {"W2A", TestImage("W2A", copy)},
            {"W2ATOPM", TestImage("W2ATOPM", {}, 7.5, 1.33)},
            {"W2ABOTM", TestImage("W2ABOTM", {"~E.2"}, 7.5, 0.58)},
            {"W2B", TestImage("W2B", copy)},
            {"W2BBOT", TestImage("W2BBOT", {}, 7.5, 0.4)},
            {"W2BI", TestImage("W2BI", {"~E.2"}, 7.5, 5.0)},
            {"W2C", TestImage("W2C", copy)},
            {"W2CBOT", TestImage("W2CBOT", {}, 7.5, 0.4)},
            {"W22", TestImage("W22", copy)},
            {"W22BOT", TestImage("W22BOT", {}, 7.5, 0.4)},
            {"W24UPB", TestImage("W24UPB", {"~E.2"}, 3.9, 5.0)},
            {"W24UPC", TestImage("W24UPC", {"~E.2"}, 3.9, 5.0)},
            {"W24UP2", TestImage("W24UP2", {"~E.2"}, 3.89, 5.0)},
            {"W2PSEAL", TestImage("W2PSEAL", {"~F.1"}, 7.3, 3.0)},
            {"W3TOP", TestImage("W3TOP", {"~A", "~B1", "~C", "~1", "~EMAIL"}, 7.5, 4.67)},
            {"W3MID", TestImage("W3MID", {}, 7.5, 0.8)},
            {"W3BOT", TestImage("W3BOT", {}, 7.5, 4.53)},
        };
        // A failure here is fatal within SetUp, so the test body does not run against the wrong
        // images.
        ASSERT_TRUE(PackTestFormImages(Module().FormImages.FileName(), rows));
    }

    TfwW2* OpenWith(std::vector<std::initializer_list<std::pair<const char*, QVariant>>> returns)
    {
        // The returns are added before the window opens on them.
        AddReturns(kPrintedW2Row, QStringLiteral("ACME"), std::move(returns));
        auto* w = qobject_cast<TfwW2*>(OpenForm(kPrintedW2Row));
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_NE(w, nullptr);
        // Drops whatever opening the window left in the prompter. File answers must therefore be
        // queued after OpenWith, or they are lost here.
        prompter.Clear();
        return w;
    }

    // Print Forms with the setup confirmed; `press` sets the dialog's boxes and presses Print.
    void PrintForms(TFormTemplate* w, const std::function<void(TGDIDlg&)>& press)
    {
        // Dialog handlers are used up in order: this one confirms the setup, the next one gets the
        // print dialog. A handler for a later dialog has to be queued from inside `press`,
        // otherwise it would be taken for the setup.
        prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
        prompter.OnDialog([&](QDialog& shown) {
            auto& dialog = dynamic_cast<TGDIDlg&>(shown);
            // Starts from no box checked, so a run prints just what the test asks for, whatever
            // the dialog remembered. chApproved keeps the state the dialog gave it, since it
            // decides between images and preprinted sheets.
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                if (box != dialog.chApproved)
                    box->setChecked(false);
            press(dialog);
            // The printing has already run inside `press`; this merely closes the dialog.
            return int(QDialog::Rejected);
        });
        Trigger(w, QStringLiteral("muMainFilePrintForms"));
    }
    // Clicks instead of calling setChecked so that the box's click handlers run as for a user. A
    // box already checked is left alone, because a click would clear it.
    static void Check(QCheckBox* box)
    {
        if (!box->isChecked())
            box->click();
    }
    // The run takes place within this click, which is why callers can read lbMessage on the next
    // line.
    static void Print(TGDIDlg& dialog) { QTest::mouseClick(dialog.bPrint, Qt::LeftButton); }
    QString File(const QString& name) const { return dir.filePath(name); }
    // The left edge, in points, of the first word that is `word` on page 1.
    static double LeftOf(const QString& file, const QString& word)
    {
        // The -bbox output has one element per word with its corners in points, for example <word
        // xMin="31.3" ...>IMG-W24UPC</word>.
        const QString boxes = PdfTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"});
        // The word must fill the whole element, between > and <, so IMG-W2A does not match
        // IMG-W2ATOPM. A text with a space in it is split into words and would not be found.
        const QRegularExpression found(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>") + QRegularExpression::escape(word)
                                       + QStringLiteral("<"));
        const QRegularExpressionMatch match = found.match(boxes);
        // -1 stands for a word not on the page; callers that compare two positions check for it
        // first.
        return match.hasMatch() ? match.captured(1).toDouble() : -1;
    }
    // Reads the stored record through a table of its own, not through the window's, so it sees
    // what was posted. The first return with that last name counts, so names must differ within a
    // test.
    bool Printed(const QString& lastName)
    {
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(kPrintedW2Row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        for (table.First(); !table.Eof(); table.Next())
            if (table.FieldByName(QStringLiteral("LastName")).AsString() == lastName)
                return table.FieldByName(QStringLiteral("Printed")).AsBoolean();
        ADD_FAILURE() << "no W-2 of " << lastName.toStdString();
        return false;
    }

    // Takes the place of real waiting: the waits are noted in milliseconds in Waits, and OnWait
    // lets a test step in during one.
    TInstantClock clock;
    // Holds the PDFs and is deleted with its contents when the fixture goes.
    QTemporaryDir dir;
};

// ---- Tokens ----------------------------------------------------------------------------

struct TW2TokenCase {
    const char* Token; // as the image writes it
    TW2PrintFields Return;
    const char* Printed;
    TW2PrintFields Client = {};
    bool SuppressDashes = false;
};

// A case starts from a return of last name LEE with an SSN and a client numbered 123456789. Return
// overrides fields of the return, Client those of the client, so an empty Return still has a name
// and the ~B rows take their value from the client.
const TW2TokenCase kW2TokenCases[] = {
    // The SSN: applied for, none, blank for sick pay, stored digits without dashes.
    {"~A", {{"TIN", "123456789"}}, "123-45-6789"},
    {"~A", {{"TIN", ""}, {"AppliedFor", true}}, "APPLIED FOR"},
    {"~A", {{"TIN", ""}}, "000-00-0000"},
    {"~A", {{"TIN", ""}, {"ThirdPartySickPay", true}}, ""},
    {"~A", {{"TIN", "123456789"}}, "123456789", {}, true},
    {"~B", {}, "12-3456789"},
    {"~B", {}, "", {{"TIN", ""}, {"W3ThirdPartySickPayPayer", true}}},
    {"~B", {}, "000-00-0000", {{"TIN", ""}}},
    // Corrected before reissued.
    {"~RE", {{"Corrected", true}, {"Reissue", true}}, "- CORRECTED -"},
    {"~RE", {{"Reissue", true}}, "REISSUED STATEMENT"},
    {"~RE", {}, ""},
    {"~F.0", {{"FirstName", "Ann"}, {"LastName", "Lee"}}, "", {{"W2SuppressFullName", true}}},
    {"~E.1", {{"FirstName", " Ann "}, {"MiddleInitial", "q"}}, "ANN Q"},
    // The control number only when the setting lets it.
    {"~PSD", {{"Control", "C-1"}}, ""},
    {"~D", {{"Control", "c-1"}}, "C-1"},
    // Masks of 14, 12 and 11 characters; box 11 adds its two parts.
    {"~1", {{"Wages", 1234.5}}, "       1234.50"},
    {"~12A.1", {{"B12Amt1", 7.0}}, "        7.00"},
    {"~S1WH", {{"State1Tax", 3.25}}, "       3.25"},
    {"~11", {{"Nonqual", 1.0}, {"NonqualNot457", 2.5}}, "          3.50"},
    {"~13B", {{"RetirementPlan", true}}, "X"},
    {"~1", {{"Wages", 0.0}}, ""},
    // The e-delivery tag off the e-delivery port.
    {"~PDFZORVEL", {}, ""},
    // Small letters match; values in capitals; a W-3 token and a plain text as written.
    {"~e.2", {{"LastName", "lee"}}, "LEE"},
    {"~C", {{"Corrected", true}}, "~C"},
    {"Wages, tips", {}, "Wages, tips"},
};

TEST_F(W2PrintRun, EachTokenOfTheW2ImagesPrintsItsValueInCapitals)
{
    for (const TW2TokenCase& c : kW2TokenCases) {
        // Names the token in a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.Token);
        DesktopSettings().SuppressDashes = c.SuppressDashes;
        // Client fields are stored and outlive a case, so they are put back before the next one.
        // The ~B row with an empty TIN, for instance, would otherwise leave later cases without an
        // employer number.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W3ThirdPartySickPayPayer"), false);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2SuppressFullName"), false);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("123456789"));
        // Comes after the reset, so a case's own values win, and before the window opens.
        for (const auto& [field, value] : c.Client)
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
        TfwW2* w = OpenWith({{{"LastName", "LEE"}, {"TINType", "SSN"}}});
        w->Returns().Last();
        // The values are set in an edit that is never posted; the token is read from the record as
        // it stands in the window.
        w->Returns().Edit();
        for (const auto& [field, value] : c.Return)
            w->Returns().FieldByName(QLatin1String(field)).SetValue(value);
        w->Grid().SetSettings({true, true, 0});
        // The painter needs something to draw on, but the page is not looked at: the check is on
        // the text returned.
        QImage page(100, 100, QImage::Format_RGB32);
        QPainter painter(&page);
        TFormImageText element;
        element.Text = QLatin1String(c.Token);
        const std::optional<QString> printed = w->PlayFormTemplateRecord(element, painter);
        // No value means that bars were drawn instead of text; the placeholder makes such a case
        // fail with a readable message.
        EXPECT_EQ(printed.value_or(QStringLiteral("<bars>")), QLatin1String(c.Printed));
        // No bars for a foreign address.
        w->Returns().FieldByName(QStringLiteral("Zip")).SetAsString(QStringLiteral("12207"));
        // The ZIP code is valid, so the empty barcode can come only from the foreign mark.
        w->Returns().FieldByName(QStringLiteral("Foreign")).SetAsBoolean(true);
        EXPECT_EQ(w->PrintSources().Barcode(), QString());
        // Drops the edit before the window closes, so the case's values are not stored with the
        // return.
        w->Returns().Cancel();
        Close(w);
        Module().Client.Refresh();
    }
}

// ---- Copies ----------------------------------------------------------------------------

TEST_F(W2PrintRun, CopiesBAndTwoAreAJobEachMarkedOnlyInTheLastAndTwoFormsASheet)
{
    // Five returns, of which DONE is already printed and VOIDED is void. The remaining three at
    // two a sheet make 2 pages per copy.
    TfwW2* w = OpenWith({{{"LastName", "FIRST"}, {"Street", "1 MAIN ST"}, {"City", "ALBANY"}, {"State", "NY"}},
                         {{"LastName", "DONE"}, {"Printed", true}},
                         {{"LastName", "SECOND"}},
                         {{"LastName", "VOIDED"}, {"Void", true}},
                         {{"LastName", "THIRD"}}});
    // Answers are used in the order of the passes: copy B first, then copy 2.
    prompter.AnswerFile(File("b.pdf")).AnswerFile(File("2.pdf"));
    QString message;
    QStringList markedDuring;
    // Kept so that the window's own rules still run after each post and can be put back
    // afterwards.
    const TDataSetNotifyEvent rules = w->Returns().AfterPost;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        Check(dialog.ch2);
        Check(dialog.chMarkPrinted);
        EXPECT_EQ(dialog.chB->text(), "Copy &B for Employee's Federal Return");
        // Marking a return posts it, so the copy label at the time of each post tells which pass
        // did the marking. The window's handler is called first to keep its behavior unchanged.
        w->Returns().AfterPost = [&, rules](TDataSet& table) {
            if (rules)
                rules(table);
            markedDuring << dialog.FCopyLabel;
        };
        Print(dialog);
        message = dialog.lbMessage->text();
    });
    // The hook refers to the dialog and must not stay on the table once the dialog is gone.
    w->Returns().AfterPost = rules;
    EXPECT_EQ(message, "Total returns printed for each designated form: 3");
    // Marking during copy B would take the three returns out of copy 2, as DONE is left out of
    // both.
    EXPECT_EQ(markedDuring, (QStringList{"2", "2", "2"})) << "marked only in the last pass";
    for (const char* copy : {"b.pdf", "2.pdf"}) {
        const QString text = PdfText(File(copy));
        EXPECT_EQ(PdfPages(File(copy)), 2) << copy;
        for (const char* name : {"FIRST", "SECOND", "THIRD"})
            EXPECT_TRUE(text.contains(QLatin1String(name))) << copy << " lacks " << name;
        EXPECT_FALSE(text.contains("DONE") || text.contains("VOIDED")) << copy;
        EXPECT_FALSE(text.contains("~PSD")) << "a control number the settings suppress";
        EXPECT_TRUE(text.contains("~C")) << "the W-3's token is no W-2's";
    }
    EXPECT_TRUE(PdfText(File("b.pdf")).contains("IMG-W2BBOT"));
    EXPECT_TRUE(PdfText(File("b.pdf")).contains("1 MAIN ST"));
    EXPECT_EQ(PdfInfo(File("2.pdf"), "Title"), w->windowTitle() + " (2)");
    // Looks at the stored records, not just at the posts counted above.
    for (const char* name : {"FIRST", "SECOND", "THIRD"})
        EXPECT_TRUE(Printed(QLatin1String(name))) << name;
}

TEST_F(W2PrintRun, APassThatPrintsNothingEndsTheRunWithTheOtherCopiesChecked)
{
    // The one return is already printed, so copy B, the first pass, finds nothing and copy 2 is
    // not tried.
    TfwW2* w = OpenWith({{{"LastName", "DONE"}, {"Printed", true}}});
    QString message;
    bool twoChecked = false;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        Check(dialog.ch2);
        Print(dialog);
        message = dialog.lbMessage->text();
        // Read while the dialog is still up; the box stays checked, so the user can see which
        // copies were not done.
        twoChecked = dialog.ch2->isChecked();
    });
    EXPECT_EQ(message, "Nothing to print?");
    EXPECT_TRUE(twoChecked);
    // No file name was asked for, so no job was begun for either copy.
    EXPECT_TRUE(prompter.FileRequests().empty());
}

TEST_F(W2PrintRun, AnApprovedCopyAOfThreeEndsWithAnEmptyFormBelowTheThird)
{
    // Approval brings the images; without it copy A would have no IMG- markers to count.
    DesktopSettings().SSAApproved = true;
    TfwW2* w = OpenWith({{{"LastName", "FIRST"}}, {{"LastName", "SECOND"}}, {{"LastName", "THIRD"}}});
    prompter.AnswerFile(File("a.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chA);
        Print(dialog);
    });
    // Fatal, because the checks below read page 2.
    ASSERT_EQ(PdfPages(File("a.pdf")), 2);
    const QString last = PdfText(File("a.pdf"), 2);
    EXPECT_TRUE(last.contains("THIRD"));
    // The word boundary keeps IMG-W2ATOPM and IMG-W2ABOTM out of the count. The two are the third
    // employee's form and the empty one below it.
    EXPECT_EQ(last.count(QRegularExpression(QStringLiteral("IMG-W2A\\b"))), 2) << last.toStdString();
    EXPECT_TRUE(last.contains("IMG-W2ABOTM"));
    // W2ABOTM also has the last name's token ~E.2, so this shows that it prints blank there too.
    EXPECT_EQ(last.count("THIRD"), 1) << "the form below is empty";
    // THIRD's form prints ~C as written; on the empty form even a text that is no W-2 token is
    // left out.
    EXPECT_EQ(last.count("~C"), 1) << "its tokens print blank";
    EXPECT_TRUE(PdfText(File("a.pdf"), 1).contains("IMG-W2ATOPM"));
}

TEST_F(W2PrintRun, PressureSealOnLegalAndThePrinterBackOnLetterAfterTheRunAndForTheW3)
{
    PrinterSettings().PSLOffset = 8 / 32.0; // 8 as stored
    ASSERT_TRUE(SaveSettings(QStringLiteral("*")));
    TfwW2* w = OpenWith({{{"LastName", "FIRST"}, {"Street", "1 MAIN ST"}}});
    // The second answer waits for the W-3 run further down, as PrintForms does not clear the
    // queue. The first run must ask for exactly one file.
    prompter.AnswerFile(File("seal.pdf")).AnswerFile(File("w3.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        Print(dialog);
    });
    // In points: 8.5 by 14 inches.
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 1008");
    // Legal must not outlive the run: a form printed next from another window is on letter.
    EXPECT_EQ(ProgramPrinter().pageLayout().pageSize().id(), QPageSize::Letter) << "after the dialog";
    // 0.59375 inch less a quarter: 0.34375 inch, 24.75 points from the sheet's edge, and the
    // marker 0.1 of the image's 3.9 inches squeezed into 3.5625.
    EXPECT_NEAR(LeftOf(File("seal.pdf"), "IMG-W24UPC"), 24.75 + 7.2 * 3.5625 / 3.9, 1.0);
    // The street comes from the ~F.1 of W2PSEAL, so the address part is on the sheet as well.
    EXPECT_TRUE(PdfText(File("seal.pdf")).contains("1 MAIN ST"));

    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chSummary);
        Print(dialog);
    });
    // Letter again, 8.5 by 11 inches, though the same window has just printed on legal.
    EXPECT_EQ(PdfPageSize(File("w3.pdf")), "612 x 792");
}

TEST_F(W2PrintRun, ALeftOffsetPastTheSheetsEdgeStopsAtIt)
{
    // The offset moves the form left: 0.59375 - 2 would put its left edge 1.40625 inches off the
    // sheet.
    PrinterSettings().PSLOffset = 2;
    ASSERT_TRUE(SaveSettings(QStringLiteral("*")));
    TfwW2* w = OpenWith({{{"LastName", "FIRST"}}});
    prompter.AnswerFile(File("seal.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        Print(dialog);
    });
    // At the printable area's edge, and narrower: its right edge stays 2.15625 inch in.
    const double margin = ProgramPrinter().pageLayout().margins(QPageLayout::Inch).left();
    // With a margin of 0 the check below could not tell the printable area's edge from the
    // sheet's.
    EXPECT_GT(margin, 0.0);
    // The right edge follows the offset: 0.59375 + 3.5625 - 2 = 2.15625 inches. The 3.9 inch image
    // is squeezed between margin and right edge, and its marker at 0.1 inch shrinks with it. For a
    // margin of 0.25 the marker would stand at 0.25 + 0.1 * 1.90625 / 3.9, about 0.299 inch.
    EXPECT_NEAR(LeftOf(File("seal.pdf"), "IMG-W24UPC") / 72, margin + 0.1 * (2.15625 - margin) / 3.9, 0.01);
}

TEST_F(W2PrintRun, TheFourUpWritesAPdfPerEmployeeNamedByControlNumberForTheOwnerAndGroupOnly)
{
    // The second control number has a path in it, so it must not become a file name; that
    // employee's file is UNKNOWN.pdf.
    TfwW2* w = OpenWith({{{"LastName", "FIRST"}, {"Control", "C1"}}, {{"LastName", "ODD"}, {"Control", "../A"}}});
    const QString folder = dir.filePath("run");
    QDir().mkpath(folder);
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.ch4);
        // Queued here, with the print dialog already up, so that it answers the options dialog
        // that Print opens.
        prompter.OnDialog([](QDialog& options) {
            dynamic_cast<TfmPDFOptions&>(options).rbControl->setChecked(true);
            return int(QDialog::Accepted);
        });
        // With a file per employee the prompt is for a folder, and the names come from the control
        // numbers.
        prompter.AnswerFile(folder);
        Print(dialog);
    });
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"C1.pdf", "UNKNOWN.pdf"}));
    for (const QString& file : QDir(folder).entryList(QDir::Files)) {
        // Read and write for owner and group, nothing for others.
        EXPECT_EQ(FileModeOf(QDir(folder).filePath(file)), 0660u) << file.toStdString();
        // Each employee's sheet has the copy 2 image twice.
        EXPECT_EQ(PdfText(QDir(folder).filePath(file)).count("IMG-W24UP2"), 2) << file.toStdString();
    }
    // A file must not carry another employee's data.
    EXPECT_FALSE(PdfText(QDir(folder).filePath("C1.pdf")).contains("ODD"));
}

TEST_F(W2PrintRun, CancelInTheStateFilterEndsTheRunBeforeAnyJob)
{
    TfmStateLocalDialog filter;
    // The program reaches the filter through this global pointer. It points to a local here, so it
    // is cleared again before the test ends.
    fmStateLocalDialog = &filter;
    TTable ids(&Module().ZOZEVidiRuroBase);
    ids.SetTableName(QStringLiteral("CSID"));
    ids.Open();
    // Gives the client a state ID for NY before the window opens.
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NY"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("NY-1"));
    ids.Post();
    TfwW2* w = OpenWith({{{"LastName", "FIRST"}}});
    bool asked = false;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        prompter.OnDialog([&](QDialog& shown) {
            // Compares addresses, so another dialog turning up at this point does not pass for the
            // filter.
            asked = &shown == &filter;
            return int(idAbort);
        });
        Print(dialog);
    });
    fmStateLocalDialog = nullptr;
    // Starts as false, so the test also fails if the filter is not shown at all.
    EXPECT_TRUE(asked);
    EXPECT_TRUE(prompter.FileRequests().empty());
    // Leaving the run early must still clear the printing state.
    EXPECT_FALSE(w->State().Printing);
}

TEST_F(W2PrintRun, BatchesOfSheetsAreJobsWithTheCountdownBetweenAndAnAbortInItEndsSilently)
{
    PrinterSettings().NewJobPerPage = true;
    // Counted in sheets, not employees: five employees at two a sheet make three sheets, split
    // into jobs of 2 and 1.
    PrinterSettings().BatchSize = 2;
    TfwW2* w = OpenWith({{{"LastName", "R1"}}, {{"LastName", "R2"}}, {{"LastName", "R3"}}, {{"LastName", "R4"}},
                         {{"LastName", "R5"}}});
    prompter.AnswerFile(File("batch1.pdf")).AnswerFile(File("batch2.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        Print(dialog);
    });
    EXPECT_EQ(PdfPages(File("batch1.pdf")), 2) << "two employees a sheet, two sheets a batch";
    EXPECT_EQ(PdfPages(File("batch2.pdf")), 1);
    EXPECT_TRUE(PdfText(File("batch2.pdf")).contains("R5"));
    // Five seconds before the copy, then ten counted down between the batches.
    EXPECT_EQ(clock.Waits, QList<int>(15, 1000));

    // The second run counts its waits from zero, which the sixth wait below relies on. Its five
    // returns print again because PrintForms unchecks chMarkPrinted and so none was marked.
    clock.Waits.clear();
    prompter.Clear();
    prompter.AnswerFile(File("first.pdf")).AnswerFile(File("never.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        // Waits 1 to 5 come before the copy; the sixth is the first after the first batch. The
        // flag is set during the wait, so this also checks that the countdown looks at it each
        // second.
        clock.OnWait = [&](int wait) { dialog.FAborted = wait == 6; }; // the countdown's first second
        Check(dialog.chB);
        Print(dialog);
    });
    // The hook refers to the dialog, which is closed by now.
    clock.OnWait = nullptr;
    // The batch sent before the abort stays whole; only the second one is missing.
    EXPECT_EQ(PdfPages(File("first.pdf")), 2);
    EXPECT_FALSE(QFileInfo::exists(File("never.pdf")));
    // The countdown stops at once instead of running its remaining nine seconds.
    EXPECT_EQ(clock.Waits.size(), 6);
    EXPECT_FALSE(w->State().Printing);
    EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(" | ").toStdString();
}

TEST_F(W2PrintRun, ACopyAColumnOffsetMovesThePreprintedDataRight)
{
    TfwW2* w = OpenWith({{{"LastName", "LEE"}, {"FirstName", "ANN"}}});
    const double offsets[] = {0, 5}; // columns of 1/10 inch
    double left[2] = {};
    for (int i = 0; i < 2; ++i) {
        // An offset per form type, indexed by the W-2's row. It is a program-wide setting, so it
        // goes back to 0 after the loop.
        PrintOffsets().GdiColOffsets[kPrintedW2Row] = offsets[i];
        const QString file = File(QStringLiteral("a%1.pdf").arg(i));
        prompter.AnswerFile(file);
        PrintForms(w, [&](TGDIDlg& dialog) {
            Check(dialog.chA);
            Print(dialog);
        });
        // The employer's number is the same in both runs, so its left edge shows the shift alone.
        left[i] = LeftOf(file, QStringLiteral("12-3456789"));
        // Catches the -1 of a number not found, which would spoil the difference below.
        ASSERT_GT(left[i], 0) << PdfText(file).toStdString();
    }
    PrintOffsets().GdiColOffsets[kPrintedW2Row] = 0;
    // 5 columns of 1/10 inch are 0.5 inch, or 36 points.
    EXPECT_NEAR(left[1] - left[0], 36, 0.5) << "half an inch";
}

// ---- The W-3 ----------------------------------------------------------------------------

// A W-2 window whose W-3 totals fail, as a table another station holds does.
class TFailingTotalsW2 : public TfwW2 {
protected:
    // Thrown while the W-3 is being prepared, when its job has to be given up; the text is looked
    // for in the error box.
    void PrepareSummaryTotals() override { throw EDatabaseError(QStringLiteral("Table is locked")); }
};

TEST_F(W2PrintRun, TheW3FromImagesIsAJobOfItsOwnWithTheClientsBoxes)
{
    DesktopSettings().SSAApproved = true;
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2TypeOfEmployer"), QStringLiteral("R"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("EMail"), QStringLiteral("pay@acme.example"));
    // Summary puts the return into the W-3's totals, which gives the one form and the 100.00
    // checked below.
    TfwW2* w = OpenWith({{{"LastName", "FIRST"}, {"Wages", 100.0}, {"Summary", true}}});
    prompter.AnswerFile(File("w3.pdf"));
    QString message;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chSummary);
        EXPECT_EQ(dialog.chSummary->text(), "&Summary W-3");
        Print(dialog);
        message = dialog.lbMessage->text();
    });
    EXPECT_EQ(message, "Transmittal W-3 is complete and is now printing");
    EXPECT_EQ(PdfInfo(File("w3.pdf"), "Title"), w->windowTitle() + " W-3");
    EXPECT_EQ(PdfPages(File("w3.pdf")), 1);
    const QString text = PdfText(File("w3.pdf"));
    for (const char* image : {"IMG-W3TOP", "IMG-W3MID", "IMG-W3BOT"})
        EXPECT_TRUE(text.contains(QLatin1String(image))) << image;
    // Stored in small letters, printed in capitals like the W-2's values.
    EXPECT_TRUE(text.contains("PAY@ACME.EXAMPLE")) << text.toStdString();
    // An X alone on its line, so that an X inside a word does not count.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("^\\s*X\\s*$"), QRegularExpression::MultilineOption)))
        << "box b's kind";
    // Unlike ~C on a W-2, which prints as written, this token leaves no text at all.
    EXPECT_FALSE(text.contains("~A")) << "the W-2's token prints nothing on the W-3";
    EXPECT_FALSE(text.contains("FIRST"));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("^\\s*1\\s*$"), QRegularExpression::MultilineOption)))
        << "one form";
    EXPECT_TRUE(text.contains("100.00"));
}

TEST_F(W2PrintRun, APreprintedW3OfNoFormsPrintsZeroFormsAndBlankTotals)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2KindOfEmployer"), QStringLiteral("T"));
    // The wages are there, but with Summary off the return is left out, so the W-3 has no forms
    // and no totals.
    TfwW2* w = OpenWith({{{"LastName", "FIRST"}, {"Wages", 100.0}, {"Summary", false}}});
    prompter.AnswerFile(File("w3.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chSummary);
        Print(dialog);
    });
    const QString text = PdfText(File("w3.pdf"));
    EXPECT_FALSE(text.contains("IMG-")) << "no image on preprinted paper";
    EXPECT_FALSE(text.contains("100.00"));
    EXPECT_FALSE(text.contains(".00")) << "zero totals print blank";
    EXPECT_TRUE(text.contains("12-3456789"));
    EXPECT_TRUE(text.contains("ACME TOOLS"));
    // Split into words so that 0 and X must stand alone. The count of forms prints as 0 even
    // though zero amounts are suppressed.
    const QStringList words = text.simplified().split(u' ');
    EXPECT_TRUE(words.contains("0")) << text.toStdString();
    EXPECT_TRUE(words.contains("X")) << "box b's kind of employer";
}

TEST_F(W2PrintRun, AFailedW3AbortsItsJobAndNeverSaysItIsPrinting)
{
    // Must come before OpenWith, so that the window opened for this row is the one whose totals
    // fail.
    RegisterFormWindowClass(kPrintedW2Row, [] { return new TFailingTotalsW2; });
    DesktopSettings().SSAApproved = true;
    TfwW2* w = OpenWith({{{"LastName", "FIRST"}, {"Summary", true}}});
    prompter.AnswerFile(File("w3.pdf"));
    // The error box comes up in the middle of the run and needs an answer for the run to go on.
    prompter.SetDefaultAnswer(idOK); // the error's box
    QString message;
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chSummary);
        Print(dialog);
        message = dialog.lbMessage->text();
        EXPECT_FALSE(dialog.chSummary->isChecked() && !dialog.bPrint->isEnabled()) << "the dialog left printing";
    });
    // Puts the normal window class back for the tests that follow.
    RegisterFormWindowClasses();
    EXPECT_NE(message, "Transmittal W-3 is complete and is now printing");
    // The last message is the one set before the failure.
    EXPECT_EQ(message, "Preparing Transmittal W-3");
    // An aborted job may leave no file or one without pages; both are accepted.
    EXPECT_FALSE(QFileInfo::exists(File("w3.pdf")) && PdfPages(File("w3.pdf")) > 0) << "the job is aborted";
    EXPECT_FALSE(w->State().Printing);
    EXPECT_TRUE(prompter.Texts().join(u' ').contains("Table is locked"));
}

// ---- Preprinted copy A -----------------------------------------------------------------

TEST_F(W2PrintRun, PreprintedCopyAPrintsTheDataAlone)
{
    // Zeros are shown, so that blank amounts can be told from suppressed ones in the count below.
    DesktopSettings().SuppressZero = false;
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2SuppressFullName"), true);
    // The first name has 15 letters; with the space it fills the 16 places, and the initial Q is
    // cut off. Box 12 has a code but an amount of 0, which stays blank even with zeros shown.
    TfwW2* w = OpenWith({{{"LastName", "LEE"}, {"FirstName", "BARTHOLOMEWSONS"}, {"MiddleInitial", "Q"},
                          {"Wages", 0.0}, {"B12Code1", "D"}, {"B12Amt1", 0.0}}});
    prompter.AnswerFile(File("a.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        ASSERT_FALSE(dialog.chApproved->isChecked());
        Check(dialog.chA);
        Print(dialog);
    });
    const QString text = PdfText(File("a.pdf"));
    EXPECT_FALSE(text.contains("IMG-")) << "no image on preprinted paper";
    EXPECT_TRUE(text.contains("BARTHOLOMEWSONS ")) << text.toStdString();
    EXPECT_FALSE(text.contains("BARTHOLOMEWSONS Q")) << "cut to 16";
    EXPECT_TRUE(text.contains("0.00")) << "a zero wage with zeros shown";
    // Boxes 1 to 8, 10, 11 and the two state lines' eight amounts, but no box 12 amount.
    EXPECT_EQ(text.count("0.00"), 18) << text.toStdString();
    EXPECT_FALSE(text.contains("LEE BARTHOLOMEW")) << "the full name is suppressed";
    EXPECT_TRUE(text.contains("12-3456789"));
}

} // namespace
