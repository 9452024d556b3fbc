/*
 * Checks Form 4419 from the token texts up to the printed page. The printing tests send the form
 * to a PDF file, read its words and their positions back with pdftotext, and look for the
 * transmitter's values on the right page. Two go through the transmitter window's print button,
 * which opens a printer choice and then the options dialog, one with scripted answers and one with
 * clicks in the real dialogs. The program's printer is shared, so the fixture points it at a PDF
 * file and resets it after the test.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "ClientFixture.h"
#include "foundation/PrinterSetupDialog.h"
#include "support/RealDialogs.h"
#include "clients/fm4419prt.h"
#include "clients/uTransmitter.h"
#include "foundation/FWDMod.h"
#include "foundation/FormImages.h"
#include "foundation/PelmSystem.h"
#include "platform/PdfPrinter.h"

namespace {

TForm4419Values Form4419TestValues()
{
    TForm4419Values values;
    values.Name1 = QStringLiteral("Acme Filing");
    values.ZipCode = QStringLiteral("62701-1234");
    values.Email = QStringLiteral("Pat.Lee@Acme.example");
    values.Title = QStringLiteral("owner");
    values.Tin = QStringLiteral("12-3456789");
    values.Year = QStringLiteral("2013");
    return values;
}

// Words of the PDF with their boxes, in points from the paper's corner.
struct TPdfWord {
    QString Text;
    double X = 0;
    double Y = 0;
    int Page = 0;
};

// pdftotext -bbox writes one word element on a line, so one match a line is enough. The page
// number goes up at a page tag, before that page's words follow, and so counts from 1. When the
// tool can't be started the list is empty.
std::vector<TPdfWord> Form4419PdfWords(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    std::vector<TPdfWord> words;
    int page = 0;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (const QString& line : html.split(u'\n')) {
        if (line.contains(QStringLiteral("<page ")))
            ++page;
        const auto match = word.match(line);
        if (match.hasMatch())
            words.push_back({match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble(), page});
    }
    return words;
}

// Compares whole words, so a name of two words has to be looked up by one of them, ACME for Acme
// Filing. The pointer leads into words and is good as long as that vector is unchanged; null means
// not found.
const TPdfWord* Form4419Find(const std::vector<TPdfWord>& words, const QString& text)
{
    for (const TPdfWord& w : words)
        if (w.Text == text)
            return &w;
    return nullptr;
}

class Form4419 : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        const QString binDir = qEnvironmentVariable("FW_TEST_BIN_DIR");
        // Skips before the printer is touched. TearDown still runs after a skip, so it must cope
        // with a printer that was not set up.
        if (binDir.isEmpty())
            GTEST_SKIP() << "FW_TEST_BIN_DIR is not set (run the tests through ctest)";
        FWDM->FormImages.SetFileName(FormImageFilePath(binDir));
        ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
        ProgramPrinter().setPageSize(QPageSize(QPageSize::Letter));
        ProgramPrinter().setOutputFileName(FDir.filePath(QStringLiteral("4419.pdf")));
    }
    void TearDown() override
    {
        // The printer object is shared between tests; without this reset it would keep the name of
        // a file in a directory that is gone.
        ProgramPrinter().setOutputFileName(QString());
        ProgramPrinter().setOutputFormat(QPrinter::NativeFormat);
        ClientFixture::TearDown();
    }
    QString Pdf() const { return FDir.filePath(QStringLiteral("4419.pdf")); }
    QTemporaryDir FDir;
};

} // namespace

// Tokens match in either case, an unknown one comes back as its own text in capitals, and with the
// transmitter left out even that one gives an empty text.
TEST(Form4419Tokens, CapitalsExceptTheEmailAndNothingWhenExcluded)
{
    TForm4419Values values = Form4419TestValues();
    EXPECT_EQ(Form4419TokenText(QStringLiteral("~1.A"), values), QStringLiteral("ACME FILING"));
    EXPECT_EQ(Form4419TokenText(QStringLiteral("~1.a"), values), QStringLiteral("ACME FILING"));
    EXPECT_EQ(Form4419TokenText(QStringLiteral("~1.F"), values), QStringLiteral("62701-1234"));
    EXPECT_EQ(Form4419TokenText(QStringLiteral("~2.C"), values), QStringLiteral("Pat.Lee@Acme.example"));
    EXPECT_EQ(Form4419TokenText(QStringLiteral("~2.B"), values), QStringLiteral("OWNER"));
    EXPECT_EQ(Form4419TokenText(QStringLiteral("~3"), values), QStringLiteral("12-3456789"));
    EXPECT_EQ(Form4419TokenText(QStringLiteral("~5"), values), QStringLiteral("2013"));
    EXPECT_EQ(Form4419TokenText(QStringLiteral("~other"), values), QStringLiteral("~OTHER"));
    values.IncludeTransmitter = false;
    for (const char* token : {"~1.A", "~2.C", "~5", "~other"})
        EXPECT_TRUE(Form4419TokenText(QLatin1StringView(token), values).isEmpty()) << token;
}

TEST_F(Form4419, TheFormPrintsItsFieldsInPlaceFromThePapersCorner)
{
    PrintForm4419Pages(ProgramPrinter(), true, true, Form4419TestValues());
    const std::vector<TPdfWord> words = Form4419PdfWords(Pdf());
    const TPdfWord* name = Form4419Find(words, QStringLiteral("ACME"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Page, 1);
    // The drawing puts the field at 20 pt of a 540 pt wide image, which prints
    // 7.5 inches wide at 0.5 inch from the paper's left edge.
    EXPECT_NEAR(name->X, 36 + 20, 1.5);
    // Half an inch is 36 points and the 540 point image prints 7.5 x 72 = 540 points wide, so
    // drawing distances carry over unscaled: 56 across, and here 36 + 92 - 9 = 119 down to the top
    // of the word.
    EXPECT_NEAR(name->Y, 36 + 92 - 9, 4);
    EXPECT_TRUE(Form4419Find(words, QStringLiteral("Pat.Lee@Acme.example")));
    EXPECT_TRUE(Form4419Find(words, QStringLiteral("2013")));
    const TPdfWord* instructions = Form4419Find(words, QStringLiteral("Instructions"));
    ASSERT_TRUE(instructions);
    EXPECT_EQ(instructions->Page, 2);
}

// The first flag prints the form, the second the instructions. Without the form the instructions
// move up from page 2 to page 1.
TEST_F(Form4419, OnlyTheInstructionsPrintOnOnePage)
{
    PrintForm4419Pages(ProgramPrinter(), false, true, Form4419TestValues());
    const std::vector<TPdfWord> words = Form4419PdfWords(Pdf());
    ASSERT_TRUE(Form4419Find(words, QStringLiteral("Instructions")));
    EXPECT_EQ(Form4419Find(words, QStringLiteral("Instructions"))->Page, 1);
    EXPECT_FALSE(Form4419Find(words, QStringLiteral("ACME")));
}

// Zip and TIN are stored as bare digits and gain their hyphens on the way to paper: 627011234
// prints as 62701-1234.
TEST_F(Form4419, TheWindowsPrinterButtonPrintsWithTheTransmittersValues)
{
    TTable& row = FWDM->Transmitter;
    row.First();
    row.Edit();
    row.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("Acme Filing"));
    row.FieldByName(QStringLiteral("Zip")).SetAsString(QStringLiteral("627011234"));
    row.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("123456789"));
    row.FieldByName(QStringLiteral("ContactEmail")).SetAsString(QStringLiteral("Pat@Acme.example"));
    row.Post();
    FServices.Form4419FaxNumber = QStringLiteral("(877) 555-0199");
    FServices.FormPrinterName = [] { return PdfPrinterName; };
    // With the save prompt bypassed the PDF printer writes straight to this file, where the words
    // are read afterwards.
    TPdfPrinterValues pdf;
    pdf.BypassSaveAs = true;
    pdf.OutputFile = Pdf();
    WritePdfPrinterValues(pdf);
    TfmTransmitterInformation window(FServices);
    // Handlers are used in the order given: the printer choice comes first, the options second.
    FPrompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); }); // the printer choice
    QString message;
    // Both flags start at the value that would fail, so the checks after the click also prove that
    // the options dialog opened.
    bool printEnabledBefore = true;
    bool generalFollowsForm = false;
    FPrompter.OnDialog([&](QDialog& dialog) {
        auto& options = dynamic_cast<Tfm4419Options&>(dialog);
        printEnabledBefore = options.bPrint->isEnabled();
        EXPECT_FALSE(options.chGeneral->isEnabled());
        options.chForm->click();
        generalFollowsForm = options.chGeneral->isEnabled();
        EXPECT_EQ(options.spReportingYear->minimum(), 2012);
        EXPECT_EQ(options.spReportingYear->maximum(), 2017);
        EXPECT_EQ(options.lbClientID->text(), QStringLiteral("12-3456789"));
        // The message is read right after the click, while the dialog is still open; the Rejected
        // below then ends it.
        options.bPrint->click();
        message = options.lbMessage->text();
        return int(QDialog::Rejected);
    });
    window.sbPrint4419Click();
    EXPECT_FALSE(printEnabledBefore);
    EXPECT_TRUE(generalFollowsForm);
    EXPECT_EQ(message, QStringLiteral("You can fax Form 4419 (now printing) to (877) 555-0199"));
    const std::vector<TPdfWord> words = Form4419PdfWords(Pdf());
    EXPECT_TRUE(Form4419Find(words, QStringLiteral("62701-1234")));
    EXPECT_TRUE(Form4419Find(words, QStringLiteral("12-3456789")));
    EXPECT_TRUE(Form4419Find(words, QStringLiteral("Pat@Acme.example")));
}

// No job runs here; SetPrinting alone puts the dialog into that state. The form box keeps its tick
// while locked, so afterwards the chGeneral box, which depends on it, is enabled again.
TEST_F(Form4419, WhilePrintingTheDialogRefusesToCloseAndCancelAsksToAbort)
{
    Tfm4419Options options;
    options.chForm->click();
    EXPECT_TRUE(options.bPrint->isEnabled());
    options.SetPrinting(true);
    EXPECT_FALSE(options.bPrint->isEnabled());
    EXPECT_FALSE(options.chForm->isEnabled());
    EXPECT_FALSE(options.close());
    FPrompter.Answer(idYes);
    options.bCancel->click();
    EXPECT_TRUE(options.Aborted());
    EXPECT_EQ(options.lbMessage->text(), QStringLiteral("Job aborted by operator"));
    options.SetPrinting(false);
    EXPECT_TRUE(options.chForm->isChecked());
    EXPECT_TRUE(options.chForm->isEnabled());
    EXPECT_TRUE(options.chGeneral->isEnabled());
}

// The print system refused a job (a queue that is gone): the next job, on the
// PDF printer chosen in the transmitter window's own printer choice, prints.
TEST_F(Form4419, AfterAFailedJobThePrinterButtonPrintsToThePdfPrinterChosenInTheRealDialogs)
{
    // Undoes the PDF set-up, so that the job goes to the print system and can fail there.
    ProgramPrinter().setOutputFileName(QString());
    ProgramPrinter().setOutputFormat(QPrinter::NativeFormat);
    ProgramPrinter().setPrinterName(QStringLiteral("NoSuchQueue"));
    EXPECT_THROW(PrintForm4419Pages(ProgramPrinter(), true, false, Form4419TestValues()), EPrint4419Error);

    TTable& row = FWDM->Transmitter;
    row.First();
    row.Edit();
    row.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("Acme Filing"));
    row.Post();
    FServices.FormPrinterName = [] { return PdfPrinterName; };
    TPdfPrinterValues pdf;
    pdf.BypassSaveAs = true;
    // A different file from the fixture's own, so the words found can't come from the output that
    // SetUp arranged.
    pdf.OutputFile = FDir.filePath(QStringLiteral("dazovir.pdf"));
    WritePdfPrinterValues(pdf);
    TfmTransmitterInformation window(FServices);
    TRealDialogs dialogs;
    QStringList offered;
    QString chosen;
    QString message;
    // The steps run in order, one for a dialog. A failed assertion leaves its step early, before
    // the button that closes the dialog is clicked.
    dialogs
        .Then([&](QWidget& setup) {
            auto* printers = setup.findChild<QComboBox*>(QStringLiteral("cbPrinter"));
            ASSERT_TRUE(printers);
            for (int i = 0; i < printers->count(); ++i)
                offered << printers->itemText(i);
            // Read before OK is clicked, so it is the printer that the dialog proposed.
            chosen = printers->currentText();
            ClickButton(setup, "OKBtn");
        })
        .Then([&](QWidget& dialog) {
            auto* options = qobject_cast<Tfm4419Options*>(&dialog);
            ASSERT_TRUE(options);
            // On its box, where a person ticks it.
            QTest::mouseClick(options->chForm, Qt::LeftButton, {}, QPoint(6, options->chForm->height() / 2));
            ClickButton(options->bPrint);
            message = options->lbMessage->text();
            ClickButton(options->bCancel);
        });
    window.sbPrint4419Click();
    EXPECT_EQ(dialogs.Shown().value(0), QStringLiteral("Print Setup"));
    EXPECT_TRUE(offered.contains(PdfPrinterName));
    EXPECT_EQ(chosen, PdfPrinterName); // the forms printer first
    EXPECT_TRUE(message.startsWith(QStringLiteral("You can fax Form 4419"))) << message.toStdString();
    const std::vector<TPdfWord> words = Form4419PdfWords(pdf.OutputFile);
    EXPECT_TRUE(Form4419Find(words, QStringLiteral("ACME")));
    // Both steps were used up, so both dialogs did open.
    EXPECT_EQ(dialogs.Pending(), 0);
}
