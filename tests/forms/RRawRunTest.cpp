// The 1099-R on the raw engines: box 2a's zero by the distribution code of
// the return printed, the four-up page of one return, the payer's telephone
// by the client's flag and the 1096's type box, read back from the port.
#include "RawLayoutsFixture.h"

#include <cmath>

#include "foundation/ProgramSettings.h"
#include "platform/Field.h"

namespace {

// Each case opens the window of row 13 with filled returns, runs its laser or dot matrix dialog,
// and checks the text that reaches the port at fixed rows and columns. RRawRun's helpers run one
// dialog and parse the last captured job: PCL becomes a list of moves with page, row and column,
// dot matrix output a list of text lines. RRawTextAt then finds a PCL text by position, while dot
// matrix text is cut from its line by index. Expected zeros come from the program's own formatter,
// so a setting that is under test has to be in place before both the run and the comparison.
constexpr int kRRawRow = 13;
const QString kRRawTelephone = QStringLiteral("Telephone: 217-555-0100");

// Box 2a holds 0 on every return; its zero prints only for these codes.
struct TRBox2aCase {
    const char* Code;
    // True when the zero has to appear in print; false when the place must stay blank.
    bool Zero;
};
// A case's place here is also its return number less one, so it fixes the page and form where the
// checks look. The two-character codes cover a letter in second position, and "7" is the case that
// must print nothing.
const TRBox2aCase kRBox2aCases[] = {{"7", false}, {"G", true}, {"6W", true}, {"4G", true}, {"R", true}, {"N", true}};

// The text sent after the move to (row, column) on `page`; "<no move>" when none.
QByteArray RRawTextAt(const TPclJob& job, double row, double column, int page)
{
    // Positions are compared after a trip through float, because 7.7 held as a float is about
    // 7.6999998, which the 1e-9 tolerance would not match against the double 7.7. Columns are
    // compared at 30 units each, so the tolerance there is wider. The first match wins.
    for (const TPclMove& move : job.Moves)
        if (move.Page == page && std::abs(move.Row - double(float(row))) < 1e-9
            && std::abs(move.Column - double(float(column)) * 30.0) < 1e-7)
            return move.Text;
    // Differs from an empty text, which means that the move was made with nothing sent after it. A
    // check that expects "" therefore fails when the move itself is absent.
    return QByteArray("<no move>");
}

QString RRawZero(const char* mask)
{
    // The expected text is whatever the formatter gives for zero at the moment of the call,
    // padding included, so no literal here has to follow the masks.
    return FormatPrintAmount(QLatin1String(mask), 0);
}

class RRawRun : public RawLayoutsTest {
protected:
    // One return a code, box 2a zero.
    TFormTemplate* OpenCodes()
    {
        // The callback's record counts from 1, hence the subtraction when it indexes the table.
        return OpenFilled(kRRawRow, int(std::size(kRBox2aCases)), [](int record, QVariantHash& values) {
            values.insert("DistCode", QLatin1String(kRBox2aCases[record - 1].Code));
            values.insert("Taxable", QVariant::fromValue(TCurrency(0)));
        });
    }
    TPclJob LaserJob(TFormTemplate& window, const char* overlayFile, const std::function<void(TLaserDlg&)>& choose)
    {
        // The overlay is written before the run that prints over it, and the same bytes go to the
        // reader afterwards.
        const QByteArray overlay = WriteOverlay(QLatin1String(overlayFile));
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one. After a failed run the reading goes on with the last job there is, or
        // with a default one when there is none.
        EXPECT_TRUE(RunLaser(window, choose)) << LastError.toStdString();
        return ReadPclJob(Jobs().value(Jobs().size() - 1).Bytes, overlay);
    }
    QStringList DotMatrixLines(TFormTemplate& window, const std::function<void(TDotMatrixDlg&)>& choose)
    {
        EXPECT_TRUE(RunDotMatrix(window, choose)) << LastError.toStdString();
        return ReadDotMatrixStream(Jobs().value(Jobs().size() - 1).Bytes).Lines;
    }
};

void RRawCheckForms(TDotMatrixDlg& dialog)
{
    // A click, unlike setChecked, also emits the clicked signal, so the dialog reacts as it does
    // to a user.
    dialog.chForm->click();
}

} // namespace

TEST_F(RRawRun, Box2aPrintsItsZeroOnlyForTheCodesThatCallForItOnEveryRawEngine)
{
    TFormTemplate* window = OpenCodes();
    ASSERT_NE(window, nullptr);
    for (const bool suppress : {true, false}) {
        SCOPED_TRACE(suppress ? "zeros suppressed" : "zeros shown");
        // Set ahead of the runs and of RRawZero, so that print and expectation are formatted under
        // the same setting.
        DesktopSettings().SuppressZero = suppress;
        const QStringList lines = DotMatrixLines(*window, RRawCheckForms);
        // Six returns at two forms of 33 lines fill three pages of 66. The assertion also guards
        // the indexing below.
        ASSERT_EQ(lines.size(), 3 * 66);
        const TPclJob twoAPage = LaserJob(*window, "RB.OVR", [](TLaserDlg& dialog) { dialog.chB->click(); });
        const TPclJob fourUp = LaserJob(*window, "R4UP.OVR", [](TLaserDlg& dialog) { dialog.ch4->click(); });
        for (int record = 0; record < int(std::size(kRBox2aCases)); ++record) {
            const TRBox2aCase& c = kRBox2aCases[record];
            SCOPED_TRACE(c.Code);
            const QString dot = c.Zero ? RRawZero(RawMask9) : QString();
            // The third return has record 2, so its form starts at index 66 and box 2a is on index
            // 72. Both sides are trimmed, so only the figure counts here and not its padding.
            EXPECT_EQ(lines[record * 33 + 6].mid(40, 12).trimmed(), dot.trimmed()) << "dot matrix line 7";
            // Two returns share a page: record 3 is looked up on page 1 at row 40.7. Without a
            // zero the move must still be made, since "<no move>" would not equal the empty text.
            EXPECT_EQ(QString::fromLatin1(RRawTextAt(twoAPage, 7.7 + 33 * (record % 2), 38, record / 2)),
                      c.Zero ? RRawZero(RawMask10) : QString())
                << "PCL row 7.7";
            // The quotient by 2 picks the upper or lower half and the remainder the left or right
            // one, so quadrant 3 is at row 49, column 58.9. Each return has its own page.
            for (int quadrant = 0; quadrant < 4; ++quadrant)
                EXPECT_EQ(QString::fromLatin1(
                              RRawTextAt(fourUp, 5 + 44 * (quadrant / 2), 17 + 41.9 * (quadrant % 2), record)),
                          c.Zero ? RRawZero(RawMask9) : QString())
                    << "four-up quadrant " << quadrant;
        }
    }
}

// Three returns: two forms on the first page, one on the second, then 33 blank lines.
TEST_F(RRawRun, DotMatrixThreeReturnsFillTwoPagesTheLastHalfBlank)
{
    TFormTemplate* window = OpenFilled(kRRawRow, 3);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, RRawCheckForms);
    // The second page is filled out to 66 lines although it holds one form.
    ASSERT_EQ(lines.size(), 132);
    for (const int form : {0, 1, 2})
        EXPECT_EQ(lines[form * 33 + 15].mid(6).trimmed(), QStringLiteral("RECIPIENT %1").arg(form + 1));
    // Index 99 is the first line after the third form, 3 * 33.
    for (int line = 99; line < 132; ++line)
        EXPECT_TRUE(lines[line].trimmed().isEmpty()) << "line " << line + 1;
}

// Over its overlay and on preprinted paper, the federal copy A box left checked.
TEST_F(RRawRun, TheFourUpPrintsOneReturnInEachQuadrantWithTheApartmentOnTheStreet)
{
    TFormTemplate* window = OpenFilled(kRRawRow, 2, [](int record, QVariantHash& values) {
        // Return 2 gets 500002 cents, printed as 5000.02, so the amount alone tells the two
        // returns apart.
        values.insert("Gross", QVariant::fromValue(CurrencyFromCents(500000 + record)));
    });
    ASSERT_NE(window, nullptr);
    for (const bool preprinted : {false, true}) {
        SCOPED_TRACE(preprinted ? "preprinted" : "overlay");
        // The overlay file exists in both passes, so the preprinted run differs by the dialog's
        // choice alone.
        const QByteArray overlay = WriteOverlay(QStringLiteral("R4UP.OVR"));
        ASSERT_TRUE(RunLaser(*window, [&](TLaserDlg& dialog) {
            dialog.ch4->click();
            if (preprinted)
                dialog.chPrePrinted->click();
        })) << LastError.toStdString();
        const TPclJob job = ReadPclJob(Jobs().back().Bytes, preprinted ? QByteArray() : overlay);
        ASSERT_EQ(job.PageStarts.size(), 2) << "a page each return";
        // Whatever text is sent has to be in the small type; moves without text print nothing and
        // are let through.
        for (const TPclMove& move : job.Moves)
            EXPECT_TRUE(move.Text.isEmpty() || move.Small) << move.Row << " " << move.Column;
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            SCOPED_TRACE(quadrant);
            const double top = 44.0 * (quadrant / 2);
            const double left = 41.9 * (quadrant % 2);
            // Page 1 is the second page, and the recipient's values on it carry the 2 of return 2.
            EXPECT_EQ(RRawTextAt(job, top + 9, left + 16, 1), "123-45-6782");
            EXPECT_EQ(RRawTextAt(job, top + 5, left + 4, 1).trimmed(), "5000.02");
            EXPECT_EQ(RRawTextAt(job, top + 19, left + 5, 1), "RECIPIENT 2");
            EXPECT_EQ(RRawTextAt(job, top + 20, left + 5, 1), "2 MAIN ST APT 4B") << "the apartment on the street";
            EXPECT_EQ(RRawTextAt(job, top + 11, left + 5, 1), "ACME SUPPLY CO");
        }
    }
}

// Row 15 of the four-up takes the telephone only where the fifth payer line
// is empty and the client asks for it; the other layouts print it by the flag alone.
TEST_F(RRawRun, TheTelephoneFollowsTheClientsFlagOnEveryRawLayout)
{
    // Name2 adds a payer line and so pushes the city down to row 15, which leaves no room for the
    // telephone there.
    const struct {
        const char* Name;
        bool Name2;
        bool PrintTelephone;
        const char* Row15;
    } cases[] = {
        {"five payer lines", true, true, "SPRINGFIELD IL 62701-1234"},
        {"four payer lines", false, true, "Telephone: 217-555-0100"},
        {"no telephone", false, false, ""},
    };
    TFormTemplate* window = OpenFilled(kRRawRow, 1);
    ASSERT_NE(window, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The window stays open over all cases, so each run has to pick up the client's changed
        // fields.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name2"), c.Name2 ? "PAYROLL DEPT" : "");
        SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), c.PrintTelephone);
        const TPclJob fourUp = LaserJob(*window, "R4UP.OVR", [](TLaserDlg& dialog) { dialog.ch4->click(); });
        for (int quadrant = 0; quadrant < 4; ++quadrant)
            EXPECT_EQ(RRawTextAt(fourUp, 15 + 44 * (quadrant / 2), 5 + 41.9 * (quadrant % 2), 0), c.Row15);
        // The first case thus expects the telephone on these two layouts while the four-up shows
        // the city in its place.
        const QString telephone = c.PrintTelephone ? kRRawTelephone : QString();
        const TPclJob twoAPage = LaserJob(*window, "RB.OVR", [](TLaserDlg& dialog) { dialog.chB->click(); });
        EXPECT_EQ(QString::fromLatin1(RRawTextAt(twoAPage, 9.6, 3, 0)), telephone);
        const QStringList lines = DotMatrixLines(*window, RRawCheckForms);
        ASSERT_EQ(lines.size(), 66);
        // The 23 characters are exactly the length of the telephone text.
        EXPECT_EQ(lines[8].mid(6, 23).trimmed(), telephone);
    }
}

TEST_F(RRawRun, The1096MarksThe1099RBoxOnBothRawEngines)
{
    TFormTemplate* window = OpenFilled(kRRawRow, 2);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); });
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[21].mid(37, 1), "X") << "line 22 column 38";
    // No other type box to the left may be marked on the line.
    EXPECT_EQ(lines[21].left(37).trimmed(), "");
    const TPclJob job = LaserJob(*window, "RB.OVR", [](TLaserDlg& dialog) { dialog.chSummary->click(); });
    // When the job has no page start its moves are looked up under page -1 instead of 0.
    EXPECT_EQ(RRawTextAt(job, 28.25, 34.75, job.PageStarts.isEmpty() ? -1 : 0), "X");
}

// The alignment form: the names and streets of "X", the four marks, both
// percentages 99, other zeros shown but box 2a's, which no code calls for.
TEST_F(RRawRun, DotMatrixAlignmentShowsTheMarksAndPercentagesAndNoBox2aZero)
{
    TFormTemplate* window = OpenFilled(kRRawRow, 1);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    });
    // The alignment run sends 33 lines only and is not filled out to a page of 66.
    ASSERT_EQ(lines.size(), 33) << "one form";
    const QString x32(32, u'X');
    EXPECT_EQ(lines[0].mid(24, 1), "X") << "void";
    EXPECT_EQ(lines[8].mid(51, 1), "X") << "not determined";
    EXPECT_EQ(lines[8].mid(65, 1), "X") << "total distribution";
    EXPECT_EQ(lines[19].mid(51, 1), "X") << "IRA/SEP";
    // The percentage is three characters wide and set to the right, so 99 has a leading blank.
    EXPECT_EQ(lines[19].mid(63, 3), " 99") << "box 8 percentage";
    EXPECT_EQ(lines[21].mid(48, 3), " 99") << "box 9a";
    EXPECT_EQ(lines[15].mid(6, 32), x32);
    EXPECT_EQ(lines[19].mid(6, 32), x32) << "the second street";
    // Compared untrimmed, so the mask's full width of 12 characters must match.
    EXPECT_EQ(lines[3].mid(40, 12), RRawZero(RawMask9)) << "box 1's zero shows";
    EXPECT_TRUE(lines[6].mid(40, 12).trimmed().isEmpty()) << "box 2a's does not";
}
