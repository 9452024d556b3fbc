// Print Forms of the 1099-Q window through the system printer to the PDF
// printer: copy B's images with the FMV and the distribution code filled only
// when there is one, three a page; the mailer's three images on letter. The
// images are small ones of the test's own.
#include <QCheckBox>
#include <QPushButton>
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

constexpr int kQRunRow = 12;

// Both runs share this set-up: the print goes to the PDF printer, and with NewJobPerPage off all
// pages of a copy land in one file. SuppressZero is off so that a missing FMV can't be put down to
// the zero rule.
class QPrintRun : public GdiPrintRunTest {
protected:
    void SetUp() override
    {
        GdiPrintRunTest::SetUp();
        PrinterSettings().GDIForm = PdfPrinterName;
        PrinterSettings().NewJobPerPage = false;
        PrinterSettings().SuppressPrintSet = false;
        DesktopSettings().SuppressZero = false;
        UtilityFolders().PdfOutputFolder = dir.filePath(QStringLiteral("PDF"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME PAYER"));
        // The image names come back in the PDF text as IMG-QB, IMG-QI and IMG-LTRPSEAL. The fields
        // ~FMV and ~DCODE stand on QB alone, and QI is 7.4 inches wide against 7.3.
        ASSERT_TRUE(PackTestFormImages(
            Module().FormImages.FileName(),
            {{"QB", TestFormImage("QB", {"~R.1", "~2", "~FMV", "~DCODE", "~5.1", "~5.3"}, 7.3, 3.2, 0.12, 0.3)},
             {"QI", TestFormImage("QI", {}, 7.4, 3.2, 0.12, 0.3)},
             {"LTRPSEAL", TestFormImage("LTRPSEAL", {"~R.1"}, 7.3, 3.2, 0.12, 0.3)}}));
    }
};

} // namespace

TEST_F(QPrintRun, CopyBFillsTheFmvAndTheCodeOnlyWhenThereIsOneAndTheMailerStaysOnLetter)
{
    // The first page holds returns 1 to 3: a zero FMV with a code, an FMV with an empty code, and
    // neither. The fourth return only forces a second page.
    AddReturns(kQRunRow, QStringLiteral("ACME"),
               {{{"Name1", "HOLDER ONE"}, {"Box2", -150.0}, {"FMV", 0.0}, {"DistCode", "2"}, {"Box5P", true},
                 {"Box5C", true}},
                {{"Name1", "HOLDER TWO"}, {"FMV", 2500.0}, {"DistCode", ""}},
                {{"Name1", "HOLDER THREE"}},
                {{"Name1", "HOLDER FOUR"}}});
    TFormTemplate* w = OpenForm(kQRunRow);
    ASSERT_NE(w, nullptr);
    prompter.Clear();
    // The answers are used in the order of the prints below: copy B asks for a file first, the
    // mailer second.
    prompter.AnswerFile(File("b.pdf")).AnswerFile(File("seal.pdf"));
    PrintForms(w, [&](TGDIDlg& dialog) {
        Check(dialog.chB);
        AnswerPdfOptionsOneFile();
        dialog.bPrint->click();
        Check(dialog.chPressureSeal);
        dialog.bPrint->click();
    });
    EXPECT_EQ(PdfPages(File("b.pdf")), 2) << "three returns a page, then the fourth";
    const QString first = PdfText(File("b.pdf"), 1);
    EXPECT_EQ(first.count("DISTRIBUTION CODE 2"), 1);
    EXPECT_EQ(first.count("2500.00 (FMV)"), 1);
    // The bare tag is counted as well as the amount with its tag, so a lone "(FMV)" from return 1
    // or 3 would make this 2.
    EXPECT_EQ(first.count("(FMV)"), 1) << "an FMV of 0 prints no tag";
    EXPECT_EQ(first.count("DISTRIBUTION CODE"), 1) << "no code, no words";
    EXPECT_TRUE(first.contains("(   150.00)")) << first.toStdString();
    EXPECT_EQ(PdfPages(File("seal.pdf")), 4) << "a mailer a return";
    EXPECT_EQ(PdfPageSize(File("seal.pdf")), "612 x 792") << "the mailer on letter";
    const QString seal = PdfText(File("seal.pdf"));
    // Four mailers with each image once give four of each name.
    for (const char* image : {"IMG-QI", "IMG-QB", "IMG-LTRPSEAL"})
        EXPECT_EQ(seal.count(QLatin1String(image)), 4) << image;
}
