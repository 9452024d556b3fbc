// The 1099-Q on the raw engines, read back from the port: the FMV with its
// tag and the distribution code with its words only when there is one, box 2
// in the negative section of its mask, two box 5 marks as an import leaves
// them, the alignment form's marks and the 1096 without a federal figure.
#include "RawLayoutsFixture.h"

#include <cmath>

#include "foundation/ProgramSettings.h"
#include "platform/Field.h"

namespace {

constexpr int kQRawRow = 12;

QVariant QRawMoney(qint64 cents)
{
    // Amounts are given in whole cents, so 150000 is 1500.00 and no rounding of a double enters
    // the expected texts.
    return QVariant::fromValue(CurrencyFromCents(cents));
}

// Return 1: a distribution code, no FMV, a negative box 2, marks in boxes 4, 5 (twice) and 6;
// return 2: an FMV and no code.
void QRawFill(int record, QVariantHash& values)
{
    // Whatever is not the first record gets the second pattern: no marks, a positive box 2 of
    // 20.00 and an FMV of 2500.00.
    const bool first = record == 1;
    values.insert("Box1", QRawMoney(150000));
    values.insert("Box2", QRawMoney(first ? -15000 : 2000));
    values.insert("Box3", QRawMoney(165000));
    values.insert("Box4", first);
    values.insert("Box5P", first);
    values.insert("Box5S", false);
    values.insert("Box5C", first);
    values.insert("Box6", first);
    values.insert("FMV", QRawMoney(first ? 0 : 250000));
    values.insert("DistCode", first ? "2" : "");
}

// The texts sent after the moves to (row, column) of any slot of 22 lines, but the empty ones.
QList<QByteArray> QRawTextsAt(const TPclJob& job, double row, double column)
{
    // Columns are compared in thirtieths, column 38 being 1140. The row is taken modulo 22, so
    // 4.75 and 26.75 both count as row 4.75, and the list keeps the order of the job: first return
    // first.
    QList<QByteArray> found;
    for (const TPclMove& move : job.Moves)
        if (std::abs(move.Column - column * 30) < 1e-3 && std::abs(std::fmod(move.Row, 22) - row) < 1e-5
            && !move.Text.isEmpty())
            found << move.Text;
    return found;
}

// Each test opens a filled window, runs a raw dialog through one of these helpers and checks what
// was sent. DotMatrixLines gives the page as text lines to be cut by position; LaserJob gives
// cursor moves with their texts, searched with QRawTextsAt.
class QRawRun : public RawLayoutsTest {
protected:
    QStringList DotMatrixLines(TFormTemplate& window, const std::function<void(TDotMatrixDlg&)>& choose)
    {
        // EXPECT and not ASSERT, because an ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(RunDotMatrix(window, choose)) << LastError.toStdString();
        // The last job is read, so a test may run the dialog several times and still see its
        // newest output.
        return ReadDotMatrixStream(Jobs().value(Jobs().size() - 1).Bytes).Lines;
    }
    TPclJob LaserJob(TFormTemplate& window, const QByteArray& overlay, const std::function<void(TLaserDlg&)>& choose)
    {
        EXPECT_TRUE(RunLaser(window, choose)) << LastError.toStdString();
        return ReadPclJob(Jobs().value(Jobs().size() - 1).Bytes, overlay);
    }
};

} // namespace

TEST_F(QRawRun, DotMatrixPrintsTheFmvAndTheCodeOnlyWhenThereIsOneWhateverTheZeroRule)
{
    TFormTemplate* window = OpenFilled(kQRawRow, 2, QRawFill);
    ASSERT_NE(window, nullptr);
    // Both rules must give the same page: an FMV of 0 stays away even with zeros shown.
    for (const bool suppress : {true, false}) {
        SCOPED_TRACE(suppress ? "zeros suppressed" : "zeros shown");
        DesktopSettings().SuppressZero = suppress;
        const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chForm->click(); });
        // Three forms of 22 lines fill the page, though there are only two returns.
        ASSERT_EQ(lines.size(), 66);
        EXPECT_EQ(lines[3].mid(40, 11), "    1500.00");
        EXPECT_EQ(lines[6].mid(40, 11), "(   150.00)") << "a negative box 2";
        EXPECT_EQ(lines[8].mid(40, 11), "    1650.00");
        EXPECT_EQ(lines[8].mid(65, 1), "X") << "box 4";
        EXPECT_EQ(lines[10].mid(65, 1), "X") << "box 6";
        EXPECT_EQ(lines[11].mid(44, 1), "X") << "private";
        // The rest of the line after the private mark is checked, so a mark for the state program
        // would show wherever it stood.
        EXPECT_EQ(lines[11].mid(51).trimmed(), "") << "no state program";
        EXPECT_EQ(lines[12].mid(51, 1), "X") << "Coverdell ESA beside private";
        // Everything from column 38 on must be blank, which covers the amount at 40 and the tag at
        // 54 at once.
        EXPECT_EQ(lines[15].mid(38).trimmed(), "") << "an FMV of 0: neither amount nor tag";
        EXPECT_EQ(lines[16].mid(40), "DISTRIBUTION CODE 2");
        EXPECT_EQ(lines[22 + 15].mid(40, 11), "    2500.00");
        EXPECT_EQ(lines[22 + 15].mid(54), "(FMV)");
        EXPECT_EQ(lines[22 + 16].trimmed(), "") << "no code, no words";
        EXPECT_EQ(lines[22 + 11].mid(40).trimmed(), "") << "no marks on the second return";
    }
}

TEST_F(QRawRun, LaserCopyBAndCopyAPrintTheFmvAndTheCodeAtTheirPlaces)
{
    TFormTemplate* window = OpenFilled(kQRawRow, 2, QRawFill);
    ASSERT_NE(window, nullptr);
    // The overlay is written before the run, and its bytes go to the reader with the job. The copy
    // A runs below pass an empty array instead.
    const QByteArray overlay = WriteOverlay(QStringLiteral("QB.OVR"));
    const TPclJob copyB = LaserJob(*window, overlay, [](TLaserDlg& dialog) { dialog.chB->click(); });
    // One entry for each return. The laser mask is 13 characters wide, two more than the dot
    // matrix one.
    EXPECT_EQ(QRawTextsAt(copyB, 4.75, 38), QList<QByteArray>({"      1500.00", "      1500.00"}));
    EXPECT_EQ(QRawTextsAt(copyB, 7.75, 38), QList<QByteArray>({"(     150.00)", "        20.00"}));
    // A single X belongs to return 1; a mark on return 2 would add a second entry.
    EXPECT_EQ(QRawTextsAt(copyB, 9.75, 62.7), QList<QByteArray>({"X"}));
    EXPECT_EQ(QRawTextsAt(copyB, 12.65, 41.7), QList<QByteArray>({"X"}));
    EXPECT_TRUE(QRawTextsAt(copyB, 12.65, 48.7).isEmpty()) << "no state program";
    EXPECT_EQ(QRawTextsAt(copyB, 13.75, 48.7), QList<QByteArray>({"X"}));
    EXPECT_EQ(QRawTextsAt(copyB, 11.95, 62.7), QList<QByteArray>({"X"}));
    EXPECT_EQ(QRawTextsAt(copyB, 16.75, 38), QList<QByteArray>({"      2500.00"})) << "the second return's FMV alone";
    EXPECT_EQ(QRawTextsAt(copyB, 16.75, 52), QList<QByteArray>({"(FMV)"}));
    EXPECT_EQ(QRawTextsAt(copyB, 17.75, 42), QList<QByteArray>({"DISTRIBUTION CODE 2"}));
    EXPECT_EQ(QRawTextsAt(copyB, 18.75, 4), QList<QByteArray>({"ACCT-1", "ACCT-2"}));

    // Copy A is printed with the federal copy option on and off, and the code and the FMV tag must
    // stand at the same places as on copy B.
    for (const bool fedCopyA : {true, false}) {
        SCOPED_TRACE(fedCopyA);
        const TPclJob copyA = LaserJob(*window, QByteArray(), [&](TLaserDlg& dialog) {
            dialog.chIRSCopy->setChecked(fedCopyA);
            dialog.chA->click();
        });
        EXPECT_EQ(QRawTextsAt(copyA, 17.75, 42), QList<QByteArray>({"DISTRIBUTION CODE 2"}));
        EXPECT_EQ(QRawTextsAt(copyA, 16.75, 52), QList<QByteArray>({"(FMV)"}));
        if (fedCopyA) {
            EXPECT_EQ(QRawTextsAt(copyA, 11.75, 3).value(0), "RECIPIENT 1") << "the federal copy's name";
            // Index 1 is the second return, whose street line must appear in its own slot. A
            // missing text gives an empty value and a failed check, not a crash.
            EXPECT_EQ(QRawTextsAt(copyA, 14.75, 3).value(1), "2 MAIN ST #4B") << "the federal copy's street line";
        }
    }
}

// Box 1 the total; no federal figure on either transmittal; the type box at line 22 column 32 and
// at PCL row 28.25 column 29.
TEST_F(QRawRun, The1096ReportsBoxOneWithoutAFederalFigureAndTicksTheQBox)
{
    // The voided return must be left out of count and sum: 2 forms and 100.00 + 50.00 = 150.00.
    // Boxes 2 and 3 and the FMV are filled to show that they don't add to it.
    AddReturns(kQRawRow, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Box1", 100.0}, {"Box2", -10.0}, {"Box3", 110.0}, {"FMV", 900.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Box1", 50.0}, {"Summary", true}},
                {{"Name1", "VOID"}, {"Box1", 1000.0}, {"Summary", true}, {"Void", true}}});
    TFormTemplate* window = OpenForm(kQRawRow);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); });
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 1), "2") << "forms tallied";
    // The 22 characters between the count and the total, columns 40 to 61, would hold a federal
    // figure.
    EXPECT_EQ(lines[12].mid(40, 22).trimmed(), "") << "no federal figure";
    EXPECT_EQ(lines[12].mid(62, 13), "       150.00");
    // The whole line is checked in two parts, so that no other type box on it may be ticked.
    EXPECT_EQ(lines[21].mid(31).trimmed(), "X") << "the 1099-Q box";
    EXPECT_EQ(lines[21].left(31).trimmed(), "");

    const TPclJob job = LaserJob(*window, QByteArray(), [](TLaserDlg& dialog) { dialog.chSummary->click(); });
    QHash<double, QByteArray> figures; // column -> text on the row of the figures
    bool box = false;
    for (const TPclMove& move : job.Moves) {
        // The division is exact for whole columns, 1020 / 30 = 34, so the figures can be looked up
        // by a plain number.
        if (std::abs(move.Row - 19.8) < 1e-5)
            figures.insert(move.Column / 30, move.Text);
        // Once the mark has been seen the flag stays set through the remaining moves.
        box = box || (std::abs(move.Row - 28.25) < 1e-5 && std::abs(move.Column - 29 * 30) < 1e-3 && move.Text == "X");
    }
    EXPECT_EQ(figures.value(34), "2");
    EXPECT_EQ(figures.value(60), "         150.00");
    EXPECT_EQ(figures.size(), 3) << "the TIN, the count and the total";
    EXPECT_TRUE(box) << "the 1099-Q box";
}

// The alignment form: Void and every mark of boxes 4, 5 and 6.
TEST_F(QRawRun, DotMatrixAlignmentTicksVoidAndEveryBox)
{
    // No fill function is passed, so the marks expected below come from the alignment form and not
    // from the return.
    TFormTemplate* window = OpenFilled(kQRawRow, 1);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    });
    // A printed page has 66 lines; the alignment stops after a single form of 22.
    ASSERT_EQ(lines.size(), 22) << "one form";
    // Lines and columns count from 1 in this table and are lowered by one when read: box 4 at 9,
    // 66 is lines[8] at 65, the place checked for a printed return.
    const struct {
        int Line, Column;
        const char* What;
    } marks[] = {{1, 25, "void"}, {9, 66, "box 4"}, {11, 66, "box 6"}, {12, 45, "private"}, {12, 52, "state"},
                 {13, 52, "Coverdell ESA"}};
    for (const auto& mark : marks)
        EXPECT_EQ(lines[mark.Line - 1].mid(mark.Column - 1, 1), "X") << mark.What;
}
