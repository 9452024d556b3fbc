// The 1098 on the raw engines, read back from the port: the client's choice
// that keeps the apartment off every copy, box 4's calculated lines and the
// alignment form's four lines of 26 "X".
#include "RawLayoutsFixture.h"

#include <cmath>

#include "platform/Field.h"

namespace {

constexpr int kT98RawRow = 17;

// One borrower with an apartment, box 4 typed on its first line and an
// apportioned real-estate tax that the window adds below it.
void T98RawFill(int, QVariantHash& values)
{
    values.insert("Name2", QString());
    values.insert("Street", "1 MAIN ST");
    values.insert("Apartment", "4B");
    values.insert("Desc1", "UNIT 4B");
    values.insert("Desc2", QString());
    values.insert("Desc3", QString());
    values.insert("Desc4", QString());
    values.insert("RETax", QVariant::fromValue(CurrencyFromCents(123450)));
}

// The texts of the moves to `column` of slot 0 by their row.
QHash<double, QByteArray> T98RawColumn(const TPclJob& job, double column)
{
    QHash<double, QByteArray> rows;
    for (const TPclMove& move : job.Moves)
        if (std::abs(move.Column - column * 30) < 1e-3 && move.Row < 22 && !move.Text.isEmpty())
            rows.insert(std::round(move.Row * 100) / 100, move.Text);
    return rows;
}

class T98RawRun : public RawLayoutsTest {
protected:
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

} // namespace

// Each engine's street and block, with the client's flag off and on.
TEST_F(T98RawRun, TheClientsFlagKeepsTheApartmentOffEveryEngine)
{
    TFormTemplate* window = OpenFilled(kT98RawRow, 1, T98RawFill);
    ASSERT_NE(window, nullptr);
    const QByteArray overlay = WriteOverlay("1098B.OVR");
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("T98SuppressApartment"), alone);
        const QString street = alone ? "1 MAIN ST" : "1 MAIN ST #4B";

        const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chForm->click(); });
        ASSERT_GE(lines.size(), 14);
        EXPECT_EQ(lines[13].mid(6, 32).trimmed(), street) << "dot matrix";

        const TPclJob fedCopyA = LaserJob(*window, QByteArray(), [](TLaserDlg& dialog) {
            dialog.chIRSCopy->setChecked(true);
            dialog.chA->click();
        });
        EXPECT_EQ(T98RawColumn(fedCopyA, 3).value(14.7), street.toLatin1()) << "Fed Copy A";

        const TPclJob copyB = LaserJob(*window, overlay, [](TLaserDlg& dialog) { dialog.chB->click(); });
        bool apartment = false;
        for (const auto& [row, text] : T98RawColumn(copyB, 3).asKeyValueRange())
            apartment = apartment || (row > 11 && text.contains("4B"));
        EXPECT_EQ(apartment, !alone) << "the recipient block over the overlay";
    }
}

// Box 4 prints the window's lines: the typed one, then the apportioned tax,
// moved down as the window moves them; points and refund one row lower on
// preprinted paper.
TEST_F(T98RawRun, BoxFourPrintsTheCalculatedLinesAndBoxesTwoAndThreeMoveOnPaper)
{
    TFormTemplate* window = OpenFilled(kT98RawRow, 1, [](int record, QVariantHash& values) {
        T98RawFill(record, values);
        values.insert("PointsPaid", QVariant::fromValue(CurrencyFromCents(20000)));
        values.insert("Refund", QVariant::fromValue(CurrencyFromCents(3000)));
    });
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chForm->click(); });
    ASSERT_GE(lines.size(), 18);
    EXPECT_TRUE(lines[14].mid(40).trimmed().isEmpty());
    EXPECT_EQ(lines[15].mid(40), "UNIT 4B");
    EXPECT_EQ(lines[16].mid(40), "R/E TAXES $1,234.50");
    EXPECT_TRUE(lines[17].mid(40).trimmed().isEmpty());

    const QByteArray overlay = WriteOverlay("1098B.OVR");
    const QHash<double, QByteArray> over =
        T98RawColumn(LaserJob(*window, overlay, [](TLaserDlg& dialog) { dialog.chB->click(); }), 38);
    const QHash<double, QByteArray> paper = T98RawColumn(LaserJob(*window, QByteArray(), [](TLaserDlg& dialog) {
        dialog.chIRSCopy->setChecked(false);
        dialog.chA->click();
    }), 38);
    const struct {
        double Overlay, Paper;
        const char* Text;
    } rows[] = {{11.7, 12.7, "200.00"}, {13.7, 14.7, "30.00"}, {16.95, 16.75, "UNIT 4B"},
                {17.95, 17.75, "R/E TAXES $1,234.50"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(over.value(row.Overlay).trimmed(), row.Text);
        EXPECT_EQ(paper.value(row.Paper).trimmed(), row.Text);
    }
    EXPECT_FALSE(over.contains(15.95) || over.contains(18.95)) << "an empty line prints nothing";
}

TEST_F(T98RawRun, TheAlignmentFormFillsBoxFourWith26X)
{
    TFormTemplate* window = OpenFilled(kT98RawRow, 1);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    });
    ASSERT_EQ(lines.size(), 22) << "one form";
    const QString x26(26, u'X');
    for (int line = 15; line <= 18; ++line)
        EXPECT_EQ(lines[line - 1].mid(40), x26) << "line " << line;
    EXPECT_EQ(lines[0].mid(24, 1), "X") << "void";
}
