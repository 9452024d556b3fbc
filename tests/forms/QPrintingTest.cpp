// The 1099-Q on the system printer: where its images land (the instructions a
// tenth of an inch wider than the copies, in their slot and in the mailer),
// and copy A and the 1096 on a device that records where every text went
// (100 pixels an inch, no printer offsets).
#include <QCheckBox>
#include <QPainter>

#include "FormsTestSupport.h"
#include "forms/q/QPrinting.h"
#include "frame/Form1096.h"
#include "frame/FormImagePlacement.h"
#include "frame/RecordingDevice.h"
#include "printing/GDIprt.h"

namespace {

constexpr int kQPrintedRow = 12;
// At 100 pixels an inch, a column of a tenth of an inch is 10 pixels wide.
constexpr int kQDpi = 100;

TEST(QPrintingPlaces, ThreeSlotsTheWiderInstructionsAndTheMailersThreeImages)
{
    TGridPrinter grid;
    grid.SetPixelsPerInchX(600);
    grid.SetPixelsPerInchY(600);
    // 5100 by 6600 pixels is a letter page at 600 an inch, so 7.3 inches of image come to 4380
    // pixels.
    grid.SetClipRect(QRect(0, 0, 5100, 6600));
    const TFormPrinting printing = QPrinting();
    ASSERT_EQ(printing.SlotsPerPage, 3);
    // A slot is a third of 11 inches, 2200 pixels here: 210, then 210 + 2200 = 2410, then 4610.
    const int tops[] = {210, 2410, 4610}; // 0.35, 4.0167 and 7.6833 inches
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const QRect form = FormImageRect(grid, printing.First, 11.0 / 3 * slot);
        EXPECT_NEAR(form.top(), tops[slot], 1);
        EXPECT_EQ(form.left(), 300);
        EXPECT_NEAR(form.width(), 4380, 1) << "7.3 inches";
        EXPECT_NEAR(form.height(), 1920, 1);
        // The instructions must start at the same corner as the copy they back and differ only in
        // width, 7.4 * 600 = 4440.
        const QRect instructions = FormImageRect(grid, printing.Second, 11.0 / 3 * slot);
        EXPECT_NEAR(instructions.top(), tops[slot], 1);
        EXPECT_EQ(instructions.left(), 300);
        EXPECT_NEAR(instructions.width(), 4440, 1) << "7.4 inches";
    }
    // Left, top, width and height in pixels, the wide instructions first. The images don't
    // overlap: the first ends at 210 + 1920 = 2130, before 2280, and the last at 6345, inside the
    // 6600 of a letter page.
    const QRect mailer[] = {{375, 210, 4440, 1920}, {337, 2280, 4380, 1920}, {300, 4425, 4380, 1920}};
    for (int image = 0; image < 3; ++image) {
        SCOPED_TRACE(image);
        const QRect place = FormImageRect(grid, printing.PressureSeal[image], 0);
        EXPECT_NEAR(place.left(), mailer[image].left(), 1);
        EXPECT_NEAR(place.top(), mailer[image].top(), 1);
        EXPECT_NEAR(place.width(), mailer[image].width(), 1);
        EXPECT_NEAR(place.height(), mailer[image].height(), 1);
    }
    EXPECT_FALSE(printing.PressureSealOnLegal) << "the mailer stays on letter";
}

// A test opens its returns with OpenWith, which points the window's grid at the recording device,
// then calls a print method directly and looks the texts up with TextAt or FindAll. No print
// dialog is run: the dialog exists only so that its check boxes can be set.
class QCopyA : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME PAYER"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("987654321"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TINType"), QStringLiteral("EIN"));
        dialog = std::make_unique<TGDIDlg>();
    }
    void TearDown() override
    {
        // The painter ends before the base closes down and before the device it paints on is
        // destroyed. The grid was given only a plain pointer to it, so nothing may print after
        // this.
        painter.reset();
        dialog.reset();
        FormWindowTest::TearDown();
    }
    // Leaves the window on its first return, ready to print. SuppressZero is read here, so a test
    // that needs another value must set it before the call.
    TFormTemplate* OpenWith(std::vector<std::initializer_list<std::pair<const char*, QVariant>>> returns)
    {
        AddReturns(kQPrintedRow, QStringLiteral("ACME"), std::move(returns));
        TFormTemplate* w = OpenForm(kQPrintedRow);
        painter = std::make_unique<QPainter>(&device);
        TGridPrinter& grid = w->Grid();
        grid.SetPixelsPerInchX(kQDpi);
        grid.SetPixelsPerInchY(kQDpi);
        // With no offsets and the whole page as clip, a recorded position follows from column and
        // line alone, as At computes it.
        grid.SetPrinterOffsetX(0);
        grid.SetPrinterOffsetY(0);
        grid.SetClipRect(QRect(0, 0, 850, 1100));
        grid.SetSettings({DesktopSettings().SuppressZero, true, PrinterSettings().VReg});
        grid.SetPainter(painter.get());
        FWDM->GetClientAddress(PayerAddressBlock, true);
        // The recipient's address is built from the current return, so the table is placed first
        // and the address built after it. A test that moves to another return must build it again.
        w->Returns().First();
        w->BuildRecipientAddress(false, false);
        return w;
    }
    // The pointers lead into the device's own list and hold only until that list is cleared or
    // printed to again.
    QList<const TRecordedText*> FindAll(const QString& text) const
    {
        QList<const TRecordedText*> found;
        for (const TRecordedText& recorded : device.Engine().Texts)
            if (recorded.Text == text)
                found << &recorded;
        return found;
    }
    const TRecordedText* Find(const QString& text) const { return FindAll(text).value(0); }
    // The pixel of a grid place in the slot.
    static QPointF At(double column, double line, int slot = 0)
    {
        return {(column - 1) * 10, line / 6 * kQDpi + slot * 11.0 / 3 * kQDpi};
    }
    bool TextAt(const QString& text, QPointF at) const
    {
        // Every match is tried, because a text such as "X" is printed at several places and the
        // first one found may belong to another box.
        for (const TRecordedText* recorded : FindAll(text))
            if (std::abs(recorded->At.x() - at.x()) < 1 && std::abs(recorded->At.y() - at.y()) < 1)
                return true;
        return false;
    }

    TRecordingDevice device{kQDpi, 850, 1100};
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TGDIDlg> dialog;
};

} // namespace

// Box 2 negative, both box 5 marks as an import may leave them, the code's words and no FMV;
// then an FMV without a code.
TEST_F(QCopyA, ItemsStandAtTheirPlacesAndTheFmvAndCodeOnlyWhenThereIsOne)
{
    DesktopSettings().SuppressZero = false; // neither the FMV nor its tag follows the zero rule
    TFormTemplate* w = OpenWith({{{"Name1", "JANE DOE"}, {"TIN", "123456789"}, {"TINType", "SSN"},
                                  {"Account", "Q-1"}, {"CorrectedG", true}, {"Box1", 1500.0}, {"Box2", -150.0},
                                  {"Box3", 1650.0}, {"Box4", true}, {"Box5P", true}, {"Box5C", true}, {"Box6", true},
                                  {"FMV", 0.0}, {"DistCode", "2"}},
                                 {{"Name1", "JOHN DOE"}, {"FMV", 2500.0}, {"DistCode", ""}}});
    ASSERT_NE(w, nullptr);
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(false);
    // The argument is the slot. The first return goes to the middle slot, so the expected places
    // also prove that the slot's offset is added.
    w->PrintPreprintedCopyA(1);
    // Amounts fill a mask of twelve characters, and a negative one takes the brackets inside that
    // width. The five marks are, in order, corrected, box 4, private, Coverdell ESA and box 6.
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"X", 33, 2.9},
        {"98-7654321", 10, 10.8},
        {"123-45-6789", 27, 10.8},
        {"     1500.00", 42, 5.7},
        {"(    150.00)", 42, 8.7},
        {"     1650.00", 42, 10.8},
        {"X", 66.1, 10.9},
        {"X", 45.1, 13.7},
        {"X", 52.1, 14.8},
        {"X", 66.1, 13},
        {"Q-1", 7, 19.8},
        {"DISTRIBUTION CODE 2", 45, 19},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(TextAt(QLatin1String(c.Text), At(c.Column, c.Line, 1))) << c.Text << " at " << c.Column;
    EXPECT_FALSE(TextAt(QStringLiteral("X"), At(52.1, 13.7, 1))) << "no state program";
    EXPECT_TRUE(FindAll(QStringLiteral("(FMV)")).isEmpty());
    for (const TRecordedText& recorded : device.Engine().Texts)
        EXPECT_GT(std::abs(recorded.At.y() - At(0, 18, 1).y()), 1) << "nothing on the FMV's line: "
                                                                    << recorded.Text.toStdString();

    w->Returns().Next();
    w->BuildRecipientAddress(false, false);
    // The first return's texts have to go, or its "DISTRIBUTION CODE 2" would fail the checks
    // below.
    device.Engine().Texts.clear();
    w->PrintPreprintedCopyA(0);
    EXPECT_TRUE(TextAt(QStringLiteral("     2500.00"), At(42, 18)));
    EXPECT_TRUE(TextAt(QStringLiteral("(FMV)"), At(55, 18)));
    EXPECT_TRUE(FindAll(QStringLiteral("DISTRIBUTION CODE ")).isEmpty());
    // The line above looks for the words alone; this catches them with anything behind them.
    for (const TRecordedText& recorded : device.Engine().Texts)
        EXPECT_FALSE(recorded.Text.startsWith(QStringLiteral("DISTRIBUTION"))) << "no code, no words";
}

// Box 1 the total, no federal figure, the box at column 32.5 of the second type row.
TEST_F(QCopyA, The1096ReportsBoxOneAndTicksTheQBox)
{
    TFormTemplate* w = OpenWith({{{"Name1", "ONE"}, {"Box1", 100.0}, {"Box2", -10.0}, {"Summary", true}},
                                 {{"Name1", "TWO"}, {"Box1", 50.0}, {"Summary", true}}});
    ASSERT_NE(w, nullptr);
    // With this set, the totals are left in the window's print run, from where they are handed to
    // Print1096.
    w->PrintRun().Totals1096 = true;
    w->muMainFileTotalsClick();
    const TPrintRunState& run = w->PrintRun();
    const T1096Request request{w->FormName(), w->Form().Window.FormCode.toString(),
                               w->Form().Printing.TypeBoxColumn1096, false};
    T1096Filer filer;
    filer.Name1 = QStringLiteral("ACME PAYER");
    // The totals must have been taken before this call, since the count and both sums are passed
    // in as they stand.
    Print1096(w->Grid(), filer, {run.FormCount, run.FederalTotal, run.AmountTotal}, request, {});
    EXPECT_EQ(run.FormCount, 2);
    EXPECT_EQ(run.FederalTotal, 0);
    EXPECT_TRUE(TextAt(QStringLiteral("X"), At(32.5, 29.25))) << "the 1099-Q box";
    QStringList amounts;
    // Picks the money out of all the texts by its decimal point; a text with an @ is left out,
    // since an e-mail address has a point too. One amount must remain, 100.00 + 50.00.
    for (const TRecordedText& recorded : device.Engine().Texts)
        if (recorded.Text.contains(u'.') && !recorded.Text.contains(u'@'))
            amounts << recorded.Text.trimmed();
    EXPECT_EQ(amounts, QStringList{QStringLiteral("150.00")}) << "box 1 alone, no federal figure";
}
