// Print Forms of the 1099-R window through the system printer to the PDF
// printer: the paper of the mailer, the copies and the 1096 run after run of
// one dialog; the recipient block each copy prints; box 2a's zero by the code
// of the return printed. The images are small ones of the test's own.
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FormsTestSupport.h"
#include "PrintRunSupport.h"
#include "TestFormImages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "platform/PdfPrinter.h"
#include "printing/GDIprt.h"
#include "printing/PrintDialogSupport.h"
#include "printing/uPDFOptions.h"
#include "support/PdfFiles.h"
#include "support/RealDialogs.h"

namespace {

// Row 13 as in the file tests; returns are added and the window is opened by the same number.
constexpr int kPrintedRRow = 13;
using TRReturn = std::initializer_list<std::pair<const char*, QVariant>>;

QByteArray RTestImage(const QString& name, double width, double height)
{
    // The labels mark the places these tests read back from the PDF: the lines of the recipient
    // block and box 2a. Other boxes have no label on the images.
    return TestFormImage(name, {"~R.1", "~R.2", "~R.3", "~R.4", "~R.5", "~R.6", "~2A"}, width, height, 0.12, 0.25);
}

class RPrintRun : public GdiPrintRunTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the settings, the client and the image file changed
        // below are set on top of what it prepares.
        GdiPrintRunTest::SetUp();
        PrinterSettings().GDIForm = PdfPrinterName;
        PrinterSettings().NewJobPerPage = false;
        // Lets the run choose the paper itself; the first test turns this on later to show the
        // opposite.
        PrinterSettings().SuppressPrintSet = false;
        PrinterSettings().PSLOffset = 0;
        PrinterSettings().PSROffset = 0;
        // With zeros suppressed an ordinary 0.00 is not printed, so any zero found in the box 2a
        // test is there because of the code.
        DesktopSettings().SuppressZero = true;
        UtilityFolders().PdfOutputFolder = dir.filePath(QStringLiteral("PDF"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME PAYER"));
        // The sizes are those of the layout rectangles in inches. RBI, the instructions, has no
        // labels and so takes nothing from the return. A failed assertion here keeps the test body
        // from running without images.
        ASSERT_TRUE(PackTestFormImages(Module().FormImages.FileName(),
                                       {{"RB", RTestImage("RB", 7.3, 4.7)},
                                        {"RBI", TestFormImage("RBI", {}, 7.3, 5.0, 0.12, 0.25)},
                                        {"R4UP2", RTestImage("R4UP2", 3.9, 4.875)},
                                        {"R4UPC", RTestImage("R4UPC", 3.9, 4.875)},
                                        {"R4UPB", RTestImage("R4UPB", 3.9, 4.875)},
                                        {"RPSEAL", RTestImage("RPSEAL", 7.3, 3.0)}}));
    }

    TFormTemplate* OpenWith(std::vector<TRReturn> returns)
    {
        AddReturns(kPrintedRRow, QStringLiteral("ACME"), std::move(returns));
        TFormTemplate* w = OpenForm(kPrintedRRow);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; after a failure the caller gets the null window.
        EXPECT_NE(w, nullptr);
        prompter.Clear();
        return w;
    }
};

TEST_F(RPrintRun, TheMailerCopyBAndThe1096OfOneDialogGoOnLegalLetterAndLetter)
{
    // Starting from A4 proves that the run sets the paper: neither size expected below could be
    // left over from the printer.
    ProgramPrinter().setPageSize(QPageSize(QPageSize::A4));
    TFormTemplate* w = OpenWith({{{"Name1", "RECIPIENT ONE"}, {"DistCode", "7"}, {"Gross", 100.0}, {"Summary", true}}});
    // One file name for each click on Print, used up in this order.
    prompter.AnswerFile(File("seal.pdf")).AnswerFile(File("b.pdf")).AnswerFile(File("1096.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        // The mailer and the four-up each print alone.
        Check(dialog.chB);
        Check(dialog.chPressureSeal);
        EXPECT_FALSE(dialog.chB->isChecked());
        Check(dialog.ch4);
        EXPECT_FALSE(dialog.chPressureSeal->isChecked());
        Check(dialog.chPressureSeal);
        EXPECT_FALSE(dialog.ch4->isChecked());
        dialog.bPrint->click();
        Check(dialog.chB);
        dialog.bPrint->click();
        Check(dialog.chSummary);
        dialog.bPrint->click();
    });
    // Sizes are in points, 72 to the inch: 612 x 1008 is 8.5 x 14 inches, legal, and 612 x 792 is
    // 8.5 x 11, letter.
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 1008");
    EXPECT_EQ(PdfPageSize(File("b.pdf")), "612 x 792") << "back to letter after the mailer";
    EXPECT_EQ(PdfPageSize(File("1096.pdf")), "612 x 792");
    EXPECT_TRUE(PdfText(File("seal.pdf")).contains("IMG-RPSEAL"));
    EXPECT_TRUE(PdfText(File("1096.pdf")).contains("100.00")) << "box 1 the 1096's total";

    // A user who keeps the printer's paper never gets legal.
    PrinterSettings().SuppressPrintSet = true;
    ASSERT_TRUE(SaveSettings(QStringLiteral("*"))) << "the mailer's run reads the stored settings";
    // The printer is put on letter by hand, since the run will now leave its paper as it is.
    ProgramPrinter().setPageSize(QPageSize(QPageSize::Letter));
    prompter.AnswerFile(File("seal2.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPageSize(File("seal2.pdf")), "612 x 792");
}

TEST_F(RPrintRun, CopyBKeepsTheApartmentLineAndTheFourUpAndMailerLeaveItOut)
{
    TFormTemplate* w = OpenWith({{{"Name1", "RECIPIENT ONE"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"},
                                  {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}, {"DistCode", "7"}}});
    prompter.AnswerFile(File("b.pdf")).AnswerFile(File("4up.pdf")).AnswerFile(File("seal.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        dialog.bPrint->click();
        Check(dialog.ch4);
        // Must be arranged before the click, because the click does not return until the run is
        // over.
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
    });
    // The apartment has to stand alone on its line; an apartment joined to the street would not
    // match.
    const QRegularExpression ownLine(QStringLiteral("^\\s*APT 4B\\s*$"), QRegularExpression::MultilineOption);
    const QString copyB = PdfText(File("b.pdf"));
    EXPECT_TRUE(copyB.contains(ownLine)) << copyB.toStdString();
    EXPECT_TRUE(copyB.contains("1 MAIN ST"));
    for (const char* file : {"4up.pdf", "seal.pdf"}) {
        const QString text = PdfText(File(QLatin1String(file)));
        EXPECT_TRUE(text.contains("1 MAIN ST")) << file;
        EXPECT_TRUE(text.contains("ALBANY NY 12207")) << file;
        // Looks for the bare 4B, so that the apartment is caught in whatever form it is printed.
        EXPECT_FALSE(text.contains("4B")) << file << ": " << text.toStdString();
    }
    EXPECT_EQ(PdfText(File("4up.pdf")).count("1 MAIN ST"), 4) << "one return in each quadrant";
}

// Box 2a: a zero shows for the codes that report one, whatever the zero setting.
struct TRZeroCase {
    // Serves both as the return's DistCode and, after "CODE ", as its name, by which a page is
    // recognized.
    const char* Code;
    bool Shown;
};
// In the order of the returns in the test below, since a page finds its entry by number. 4G shows
// that the second character of a code counts too.
const TRZeroCase kRZeroCases[] = {{"7", false}, {"G", true}, {"6W", true}, {"4G", true}, {"R", true}, {"N", true}};

TEST_F(RPrintRun, ABox2aZeroPrintsByTheCodeOfEachReturnPrintedOnImagesAndCopyA)
{
    TFormTemplate* w = OpenWith({{{"Name1", "CODE 7"}, {"DistCode", "7"}, {"Gross", 25.0}, {"Taxable", 0.0}},
                                 {{"Name1", "CODE G"}, {"DistCode", "G"}, {"Gross", 25.0}, {"Taxable", 0.0}},
                                 {{"Name1", "CODE 6W"}, {"DistCode", "6W"}, {"Gross", 25.0}, {"Taxable", 0.0}},
                                 {{"Name1", "CODE 4G"}, {"DistCode", "4G"}, {"Gross", 25.0}, {"Taxable", 0.0}},
                                 {{"Name1", "CODE R"}, {"DistCode", "R"}, {"Gross", 25.0}, {"Taxable", 0.0}},
                                 {{"Name1", "CODE N"}, {"DistCode", "N"}, {"Gross", 25.0}, {"Taxable", 0.0}}});
    // Copy B with its instructions: one return a page, in the table's order.
    prompter.AnswerFile(File("bi.pdf")).AnswerFile(File("a.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        Check(dialog.chBInstructions);
        dialog.bPrint->click();
        Check(dialog.chA);
        dialog.bPrint->click();
    });
    // White space or a line end on both sides keeps the tail of a larger amount, such as 100.00,
    // from counting as a zero.
    const QRegularExpression zero(QStringLiteral("(^|\\s)0\\.00(\\s|$)"));
    ASSERT_EQ(PdfPages(File("bi.pdf")), 6);
    for (int page = 1; page <= 6; ++page) {
        const TRZeroCase& c = kRZeroCases[page - 1];
        const QString text = PdfText(File("bi.pdf"), page);
        // Makes sure the page holds the return its entry describes before the zero is judged.
        ASSERT_TRUE(text.contains(QStringLiteral("CODE ") + QLatin1String(c.Code))) << page;
        EXPECT_EQ(text.contains(zero), c.Shown) << c.Code;
    }
    // Copy A: two a page, each by its own code.
    ASSERT_EQ(PdfPages(File("a.pdf")), 3);
    for (int page = 1; page <= 3; ++page) {
        // Page 1 takes entries 0 and 1, code 7 without a zero and G with one, so one zero is
        // expected; pages 2 and 3 expect two each. An exact count also fails if a zero appears in
        // some other box.
        const int shown = int(kRZeroCases[2 * page - 2].Shown) + int(kRZeroCases[2 * page - 1].Shown);
        EXPECT_EQ(int(PdfText(File("a.pdf"), page).count(zero)), shown) << page;
    }
}

} // namespace
