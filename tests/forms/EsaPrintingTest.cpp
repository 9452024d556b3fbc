// The 5498-ESA's copy A on the system printer, on a device that records where
// every text went (100 pixels an inch, no printer offsets): no telephone line,
// four payer lines, a zero box 1 left blank.
#include <QCheckBox>
#include <QPainter>

#include "FormsTestSupport.h"
#include "forms/5498esa/EsaPrinting.h"
#include "frame/RecordingDevice.h"
#include "printing/GDIprt.h"

namespace {

// Prints one return's copy A onto a recording device and compares the recorded texts and places
// with the form's columns and lines. SetUp gives the client a full trustee address; OpenWith posts
// the return, opens the form and points its grid at the device; the test then calls the printing
// directly. The grid, the device and the conversion in At must agree on 100 pixels an inch, or the
// expected positions are off.
constexpr int kEsaPrintedRow = 24;
constexpr int kEsaDpi = 100;

class EsaCopyA : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        // Two names, two streets and a city line make five address lines, one more than copy A
        // prints.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME TRUST"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name2"), QStringLiteral("ESA DEPT"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Street1"), QStringLiteral("1 FIRST ST"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Street2"), QStringLiteral("SUITE 9"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("City"), QStringLiteral("AKRON"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("State"), QStringLiteral("OH"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("987654321"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TINType"), QStringLiteral("EIN"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("217-555-0100"));
        // Asks for the telephone, so its absence from the page is due to copy A and not to the
        // client's settings.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), true);
        dialog = std::make_unique<TGDIDlg>();
    }
    void TearDown() override
    {
        // The painter has to end while its device still exists, and the dialog goes before the
        // base fixture is torn down.
        painter.reset();
        dialog.reset();
        FormWindowTest::TearDown();
    }
    TFormTemplate* OpenWith(std::initializer_list<std::pair<const char*, QVariant>> fields)
    {
        AddReturns(kEsaPrintedRow, QStringLiteral("ACME"), {fields});
        TFormTemplate* w = OpenForm(kEsaPrintedRow);
        painter = std::make_unique<QPainter>(&device);
        TGridPrinter& grid = w->Grid();
        grid.SetPixelsPerInchX(kEsaDpi);
        grid.SetPixelsPerInchY(kEsaDpi);
        grid.SetPrinterOffsetX(0);
        grid.SetPrinterOffsetY(0);
        grid.SetClipRect(QRect(0, 0, 850, 1100));
        // The zero setting is copied into the grid here, so a test must change DesktopSettings()
        // before it calls OpenWith.
        grid.SetSettings({DesktopSettings().SuppressZero, true, PrinterSettings().VReg});
        grid.SetPainter(painter.get());
        FWDM->GetClientAddress(PayerAddressBlock, true);
        // The recipient block is built for the current return, so the table is moved to its first
        // one beforehand.
        w->Returns().First();
        w->BuildRecipientAddress(false, false);
        return w;
    }
    static QPointF At(double column, double line) { return {(column - 1) * 10, line / 6 * kEsaDpi}; }
    // Wants the whole text, padding included, less than one pixel off each way, which absorbs the
    // rounding of fractional lines.
    bool TextAt(const QString& text, QPointF at) const
    {
        for (const TRecordedText& recorded : device.Engine().Texts)
            if (recorded.Text == text && std::abs(recorded.At.x() - at.x()) < 1 && std::abs(recorded.At.y() - at.y()) < 1)
                return true;
        return false;
    }
    // Looks for a part of a text anywhere on the page, so a telephone number is found whatever
    // stands before 555-0100.
    bool Printed(const QString& part) const
    {
        for (const TRecordedText& recorded : device.Engine().Texts)
            if (recorded.Text.contains(part))
                return true;
        return false;
    }

    TRecordingDevice device{kEsaDpi, 850, 1100};
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TGDIDlg> dialog;
};

} // namespace

// A five-line trustee prints four lines without its second name, no telephone
// even when the client asks for it, and a zero box 1 stays blank.
TEST_F(EsaCopyA, FourPayerLinesNoTelephoneAndABlankZero)
{
    DesktopSettings().SuppressZero = true;
    TFormTemplate* w = OpenWith({{"Name1", "JANE DOE"}, {"TIN", "123456789"}, {"TINType", "SSN"},
                                 {"Account", "E-1"}, {"CorrectedG", true}, {"Box1", 0.0}, {"Box2", 1250.0}});
    ASSERT_NE(w, nullptr);
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(0);
    // With the second name dropped, the street moves up to 5.8, one line below the first name. The
    // amount is padded on the left to twelve characters and its text starts at column 42, so the
    // blanks belong to what is compared.
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"X", 33, 2.8},           {"ACME TRUST", 6.5, 4.8}, {"1 FIRST ST", 6.5, 5.8},
        {"98-7654321", 10, 10},   {"123-45-6789", 26, 10},  {"JANE DOE", 6.5, 13}, // the block's second line
        {"E-1", 7, 19},           {"     1250.00", 42, 7.8},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(TextAt(QLatin1String(c.Text), At(c.Column, c.Line))) << c.Text << " at " << c.Column;
    EXPECT_FALSE(Printed(QStringLiteral("ESA DEPT"))) << "the second name line gives way";
    EXPECT_FALSE(Printed(QStringLiteral("555-0100"))) << "no telephone on copy A";
    for (const TRecordedText& recorded : device.Engine().Texts)
        EXPECT_GT(std::abs(recorded.At.y() - At(42, 5.3).y()), 1) << "a zero box 1 stays blank: "
                                                                  << recorded.Text.toStdString() << " "
                                                                  << recorded.At.x() << "," << recorded.At.y();
}
