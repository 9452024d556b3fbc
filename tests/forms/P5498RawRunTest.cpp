// Form 5498 on the raw engines, read back from the port: box 7's double
// marks on dot matrix, the boxes that move between the overlay and
// preprinted paper, an empty box 12a, the alignment form and the 1096's box.
#include "RawLayoutsFixture.h"

#include <QDate>
#include <cmath>

#include "platform/Field.h"

namespace {

constexpr int kP5498RawRow = 23;

// Every box 7 kind and box 11 set; box 12a empty unless `date`.
void P5498RawFill(QVariantHash& values, const QDate& date)
{
    values.insert("IRA", QVariant::fromValue(CurrencyFromCents(150000)));
    values.insert("RothIRAConversion", QVariant::fromValue(CurrencyFromCents(30000)));
    values.insert("Rechar", QVariant::fromValue(CurrencyFromCents(-1250)));
    for (const char* flag : {"IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "RMDInd"})
        values.insert(QLatin1String(flag), true);
    values.insert("Box12a", date.isValid() ? QVariant(date) : QVariant());
}

// The text sent after the move to (row, column) of slot 0, empty when none.
QByteArray P5498RawTextAt(const TPclJob& job, double row, double column)
{
    for (const TPclMove& move : job.Moves)
        if (std::abs(move.Column - column * 30) < 1e-3 && std::abs(move.Row - row) < 1e-5)
            return move.Text;
    return {};
}

class P5498RawRun : public RawLayoutsTest {
protected:
    TFormTemplate* Open(const QDate& date = {})
    {
        return OpenFilled(kP5498RawRow, 1, [date](int, QVariantHash& values) { P5498RawFill(values, date); });
    }
    QStringList DotMatrixLines(TFormTemplate& window, const std::function<void(TDotMatrixDlg&)>& choose)
    {
        EXPECT_TRUE(RunDotMatrix(window, choose)) << LastError.toStdString();
        return ReadDotMatrixStream(Jobs().value(Jobs().size() - 1).Bytes).Lines;
    }
    TPclJob LaserJob(TFormTemplate& window, const QByteArray& overlay, const std::function<void(TLaserDlg&)>& choose)
    {
        EXPECT_TRUE(RunLaser(window, choose)) << LastError.toStdString();
        return ReadPclJob(Jobs().value(Jobs().size() - 1).Bytes, overlay);
    }
};

void P5498CheckForm(TDotMatrixDlg& dialog)
{
    dialog.chForm->click();
}

} // namespace

// Box 7 on the paper form: "XX" for IRA, SEP and SIMPLE, one "X" for Roth IRA.
TEST_F(P5498RawRun, DotMatrixBoxSevenMarksAreDoubleButRoth)
{
    TFormTemplate* window = Open(QDate(2013, 4, 1));
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, P5498CheckForm);
    ASSERT_EQ(lines.size(), 66) << "one form fills its half page";
    EXPECT_EQ(lines[13].mid(40), "   XX    XX      XX      X");
    EXPECT_EQ(lines[17].mid(65, 1), "X") << "box 11";
    EXPECT_EQ(lines[19].mid(41, 10), "04/01/2013");
}

// An empty box 12a prints nothing in any engine.
TEST_F(P5498RawRun, AnEmptyBoxTwelveAPrintsNothing)
{
    TFormTemplate* window = Open();
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, P5498CheckForm);
    ASSERT_GE(lines.size(), 20);
    EXPECT_TRUE(lines[19].mid(41, 10).trimmed().isEmpty());
    const TPclJob copyB = LaserJob(*window, WriteOverlay("5498B.OVR"), [](TLaserDlg& dialog) { dialog.chB->click(); });
    EXPECT_TRUE(P5498RawTextAt(copyB, 20.95, 39.5).trimmed().isEmpty());
    EXPECT_FALSE(P5498RawTextAt(copyB, 20.95, 52).trimmed().isEmpty()) << "box 12b beside it prints";
}

// Boxes 1 to 4, 7 and 11 over the overlay and on preprinted paper.
TEST_F(P5498RawRun, LaserBoxesOneToFourSevenAndElevenFollowThePaper)
{
    TFormTemplate* window = Open(QDate(2013, 4, 1));
    ASSERT_NE(window, nullptr);
    const TPclJob over =
        LaserJob(*window, WriteOverlay("5498B.OVR"), [](TLaserDlg& dialog) { dialog.chB->click(); });
    const TPclJob paper = LaserJob(*window, QByteArray(), [](TLaserDlg& dialog) {
        dialog.chIRSCopy->setChecked(false);
        dialog.chA->click();
    });
    const struct {
        const char* Text;
        double Row, Column;
    } overlayCases[] = {{"1500.00", 4.8, 38},  {"300.00", 10.7, 38}, {"(      12.50)", 10.7, 52}, {"X", 14.9, 41.39},
                        {"X", 14.9, 47.7},     {"X", 14.9, 54.59},   {"X", 14.9, 62.33},    {"X", 18.77, 62.33},
                        {"04/01/2013", 20.95, 39.5}},
      paperCases[] = {{"1500.00", 5.4, 38},  {"300.00", 10.2, 38}, {"(      12.50)", 10.2, 52}, {"X", 14.85, 40.6},
                      {"X", 14.85, 47.25},   {"X", 14.85, 54.8},   {"X", 14.85, 62.7},    {"X", 18.85, 62.7},
                      {"04/01/2013", 20.95, 39.5}};
    for (const auto& c : overlayCases)
        EXPECT_EQ(P5498RawTextAt(over, c.Row, c.Column).trimmed(), c.Text) << "overlay " << c.Row << "/" << c.Column;
    for (const auto& c : paperCases)
        EXPECT_EQ(P5498RawTextAt(paper, c.Row, c.Column).trimmed(), c.Text) << "paper " << c.Row << "/" << c.Column;
    EXPECT_TRUE(P5498RawTextAt(over, 5.4, 38).isEmpty()) << "box 1 only once";
    EXPECT_TRUE(P5498RawTextAt(paper, 4.8, 38).isEmpty()) << "box 1 only once";
}

// Street2 of 32 "X" and the five marks set; nothing is saved.
TEST_F(P5498RawRun, TheAlignmentFormFillsStreet2AndSetsTheFiveMarks)
{
    TFormTemplate* window = OpenFilled(kP5498RawRow, 1, [](int, QVariantHash& values) {
        for (const char* flag : {"IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "RMDInd"})
            values.insert(QLatin1String(flag), false);
    });
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    });
    ASSERT_EQ(lines.size(), 33) << "one form";
    EXPECT_EQ(lines[18].mid(6), QString(32, u'X'));
    EXPECT_EQ(lines[13].mid(40), "   XX    XX      XX      X");
    EXPECT_EQ(lines[17].mid(65, 1), "X") << "box 11";
    window->Returns().First();
    EXPECT_FALSE(window->Returns().FieldByName(QStringLiteral("RMDInd")).AsBoolean()) << "the record stays in memory";
}

// The 5498 box at line 22 column 64 and at PCL row 28.25 column 60.9.
TEST_F(P5498RawRun, The1096TicksThe5498Box)
{
    AddReturns(kP5498RawRow, QStringLiteral("ACME"), {{{"Name1", "ONE"}, {"IRA", 100.0}, {"Summary", true}}});
    TFormTemplate* window = OpenForm(kP5498RawRow);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); });
    ASSERT_GE(lines.size(), 22);
    EXPECT_EQ(lines[21].mid(63).trimmed(), "X") << "the 5498 box";
    EXPECT_EQ(lines[21].left(63).trimmed(), "");
    const TPclJob job = LaserJob(*window, QByteArray(), [](TLaserDlg& dialog) { dialog.chSummary->click(); });
    EXPECT_EQ(P5498RawTextAt(job, 28.25, 60.9), "X") << "the 5498 box";
}
