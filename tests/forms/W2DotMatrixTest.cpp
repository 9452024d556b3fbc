// The W-2 on continuous forms: 1- and 2-wide paper, the column offset and
// the shapes of the right-hand form, 33 lines a form, the alignment test and
// the width check of Print Forms, read back from the file port.
#include "RawLayoutsFixture.h"

#include <QRegularExpression>

#include "forms/w2/FmW2.h"
#include "foundation/ProgramSettings.h"
#include "platform/Abort.h"
#include "platform/Field.h"

namespace {

// Picks the W-2 both where OpenFilled opens the window and where Rows counts the stored returns,
// so the two must use the same value.
constexpr int kW2DotMatrixRow = 26;

// Each test opens a W-2 window on filled records, sets width and offset in the shared printer
// settings, prints, and reads the captured job back as text lines. Columns in the expectations are
// printed columns counted from 1, hence the repeated "- 1" before mid() and indexOf comparisons.
class W2DotMatrix : public RawLayoutsTest {
protected:
    void TearDown() override
    {
        // The tests change printer settings that outlive the window, so width and offset go back
        // to 1 and 3 before the base class tears down.
        PrinterSettings().W2Width = 1;
        PrinterSettings().W2Offset = 3;
        RegisterFormWindowClasses();
        RawLayoutsTest::TearDown();
    }
    // Employees with box 1 of 1,234.50, box 12a, box 14 and a state line.
    TfwW2* OpenW2(int count, const std::function<void(int, QVariantHash&)>& adjust = {})
    {
        // The adjust callback runs after the defaults are in place, so it can overwrite a field
        // for one record. It is tested first because calling an empty std::function throws. Box 12
        // code E gets a zero amount on purpose, to show what a zero prints.
        auto* window = qobject_cast<TfwW2*>(OpenFilled(kW2DotMatrixRow, count, [&](int record, QVariantHash& values) {
            values.insert("FirstName", QStringLiteral("EMPLOYEE"));
            values.insert("LastName", QStringLiteral("NUMBER %1").arg(record));
            values.insert("Street", QStringLiteral("%1 MAIN ST").arg(record));
            values.insert("Wages", QVariant::fromValue(CurrencyFromCents(123450)));
            values.insert("B12Code1", QStringLiteral("D"));
            values.insert("B12Amt1", QVariant::fromValue(CurrencyFromCents(50000)));
            values.insert("B12Code2", QStringLiteral("E"));
            values.insert("B12Amt2", QVariant::fromValue(TCurrency(0)));
            values.insert("B14Line1", QStringLiteral("SDI 12.50"));
            values.insert("Local1", QStringLiteral("ALBANY CITY"));
            if (adjust)
                adjust(record, values);
        }));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Print Forms' share of the W-2, then Forms ticked (and Alignment).
    bool Run(TfwW2& window, int width, int offset, bool alignment = false)
    {
        // Width and offset must be set before PrepareDotMatrix runs, since the dialog's
        // information line, copied below, reports them. The result is false when printing fails,
        // and callers then show LastError.
        PrinterSettings().W2Width = quint8(width);
        PrinterSettings().W2Offset = quint8(offset);
        return RunDotMatrix(window, [&](TDotMatrixDlg& dialog) {
            window.PrepareDotMatrix(dialog);
            FGeneralInfo = dialog.FGeneralInfo;
            dialog.chForm->click();
            if (alignment)
                dialog.chAlign->click();
        });
    }
    QStringList Lines(int job = 0) const { return ReadDotMatrixStream(Jobs().value(job).Bytes).Lines; }

    QString FGeneralInfo;
};

TEST_F(W2DotMatrix, ColumnsFollowTheWidthAndTheOffset)
{
    // The right-hand form starts 54 columns after the left one, and the offset moves everything to
    // the left. The SSN's column at offset 0 is 26 on 1-wide paper, so 2-wide with offset 3 gives
    // 26 + 54 - 3 = 77. The left form of a pair has its own shape, with the SSN at 12 - 3 = 9.
    const struct {
        int Width, Offset;
        int SsnColumn, LeftSsnColumn; // 0: none
        int Box1Column, Box1Width;
        const char* Local;
    } cases[] = {
        {1, 3, 23, 0, 44, 15, "ALBANY "},   {2, 3, 77, 9, 98, 16, "ALBANY "},
        {2, 0, 80, 12, 101, 14, "ALBA"},    {2, 2, 78, 10, 99, 16, "ALBANY"},
        {2, 9, 71, 3, 92, 16, "ALBANY "},   // past the table: its last row
    };
    TfwW2* window = OpenW2(1);
    ASSERT_NE(window, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "-wide, offset " << c.Offset);
        ASSERT_TRUE(Run(*window, c.Width, c.Offset)) << LastError.toStdString();
        // Jobs pile up over the cases, so the last one belongs to this pass.
        const QStringList lines = Lines(int(Jobs().size()) - 1);
        // One form takes 33 lines and line feeds fill the other 33 of the 66-line page.
        ASSERT_EQ(lines.size(), 66);
        EXPECT_EQ(lines[0].mid(c.SsnColumn - 1, 11), "123-45-6781");
        if (c.LeftSsnColumn > 0) {
            EXPECT_EQ(lines[0].mid(c.LeftSsnColumn - 1, 11), "123-45-6781");
        }
        // The first digit 1 on the line must be the start of the first SSN, which proves that no
        // other SSN is printed further left on 1-wide paper.
        EXPECT_EQ(lines[0].indexOf(u'1'), (c.LeftSsnColumn > 0 ? c.LeftSsnColumn : c.SsnColumn) - 1);
        // Box 1 ends in the same printed column for 2-wide offsets 0 to 2.
        const QString box1 = lines[2].mid(c.Box1Column - 1, c.Box1Width);
        EXPECT_TRUE(box1.endsWith(QStringLiteral(" 1234.50"))) << box1.toStdString();
        if (c.Width == 2 && c.Offset <= 2) {
            // Offset 0 gives 101 + 14 - 1 and offset 2 gives 99 + 16 - 1, both 114: the field
            // widens as its start moves left.
            EXPECT_EQ(c.Box1Column + c.Box1Width - 1, 114);
        }
        const int a = (c.Width - 1) * 54;
        // mid() without a length reads to the end of the line, so this also checks where the text
        // is cut. At 2-wide the line stops at column 131: offset 0 starts at 128 and leaves room
        // for "ALBA", offset 3 starts at 125 and fits seven characters.
        EXPECT_EQ(lines[21].mid(a + 74 - c.Offset - 1), QLatin1String(c.Local));
    }
    // The information line shows the offset as set, 9, even though the layout used the last row of
    // its table.
    EXPECT_EQ(FGeneralInfo, "2-Wide, Column offset = 9");
}

TEST_F(W2DotMatrix, TheSummaryPrintsTheW3PageNotThe1096s)
{
    TfwW2* window = OpenW2(1);
    ASSERT_NE(window, nullptr);
    PrinterSettings().W2Width = 1;
    PrinterSettings().W2Offset = 3;
    bool summaryOn = false;
    // Run() is not used here because it ticks Forms, and this job must hold the summary alone. The
    // enabled state is read before the click, since click() does nothing on a disabled box.
    RunDotMatrix(*window, [&](TDotMatrixDlg& dialog) {
        window->PrepareDotMatrix(dialog);
        summaryOn = dialog.chSummary->isEnabled();
        dialog.chSummary->click();
    });
    EXPECT_TRUE(summaryOn);
    ASSERT_EQ(Jobs().size(), 1u);
    EXPECT_EQ(Jobs()[0].Name, "W-3 ACME");
    EXPECT_EQ(Lines(0).size(), 66);
    EXPECT_FALSE(Lines(0).join(u'\n').contains(QStringLiteral("1096")));
    EXPECT_EQ(LastMessage, "Transmittal W-3 is complete and is now printing");
}

TEST_F(W2DotMatrix, ThreeFormsOf33LinesFillTheSecondPage)
{
    // Records count from 1, so record 2 is the form with index 1 in the loop below. Its box 14
    // text is exactly 15 characters long.
    TfwW2* window = OpenW2(3, [](int record, QVariantHash& values) {
        if (record == 2)
            values.insert("B14Line1", QStringLiteral("FIFTEEN CHARS.."));
    });
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Run(*window, 2, 3)) << LastError.toStdString();
    const QStringList lines = Lines();
    // Three forms take 99 lines, and the next multiple of 66 is 132.
    ASSERT_EQ(lines.size(), 132) << "three forms, then 33 line feeds";
    EXPECT_EQ(LastMessage, "Total forms printed: 3");
    for (int form = 0; form < 3; ++form) {
        const int top = form * 33;
        SCOPED_TRACE(form);
        // Column 7 less offset 3, made zero-based and moved 54 to the right-hand form, is index
        // 57.
        EXPECT_EQ(lines[top + 12].mid(7 - 3 - 1 + 54, 17).trimmed(), "EMPLOYEE") << lines[top + 12].toStdString();
        EXPECT_EQ(lines[top + 12].mid(26 - 3 - 1 + 54, 17).trimmed(), QStringLiteral("NUMBER %1").arg(form + 1));
        // Box 12: the left form's code right-justified, its amount; a zero amount prints nothing.
        EXPECT_EQ(lines[top + 10].mid(40 - 3 - 1, 2), " D");
        EXPECT_TRUE(lines[top + 10].mid(42 - 3 - 1, 11).endsWith(QStringLiteral("500.00")));
        EXPECT_EQ(lines[top + 12].mid(40 - 3 - 1, 2), " E");
        EXPECT_TRUE(lines[top + 12].mid(42 - 3 - 1, 11).trimmed().isEmpty());
        // Box 14 line A: one column left when exactly 15 characters long.
        const int box14 = form == 1 ? 39 : 40;
        EXPECT_EQ(lines[top + 18].indexOf(QRegularExpression(QStringLiteral("\\S"))), box14 - 3 - 1);
        for (int line = 26; line < 33; ++line)
            EXPECT_TRUE(lines[top + line].trimmed().isEmpty()) << "line " << line + 1;
    }
    // The fill is bare line feeds, so these lines are truly empty, while the blank tail of a form
    // may hold spaces.
    for (int line = 99; line < 132; ++line)
        EXPECT_TRUE(lines[line].isEmpty());
}

TEST_F(W2DotMatrix, TheAlignmentFormFillsEveryBoxAndStoresNothing)
{
    TfwW2* window = OpenW2(1);
    ASSERT_NE(window, nullptr);
    const int rows = window->Returns().RecordCount();
    // With offset 0 the indexes below are the layout's own columns less one.
    ASSERT_TRUE(Run(*window, 1, 0, true)) << LastError.toStdString();
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 33) << "one form, no page fill";
    EXPECT_EQ(lines[0].mid(25, 11), "000-00-0000");
    EXPECT_EQ(lines[2].mid(46, 15), "        9999.99");
    EXPECT_EQ(lines[12].mid(6, 17), "XXXXXXXXXXXXXXX X");
    EXPECT_EQ(lines[12].mid(25, 17), "XXXXXXXXXXXXXXXXX");
    EXPECT_EQ(lines[14].mid(48, 1), "X") << "statutory employee";
    EXPECT_EQ(lines[21].mid(73), "XXXXXXX");
    // Both the open dataset and the stored table are counted, so a sample record left in either
    // would show.
    EXPECT_EQ(window->Returns().RecordCount(), rows);
    EXPECT_EQ(Rows(kW2DotMatrixRow), rows);
    // The alignment run must leave the zero suppression as the desktop settings have it.
    EXPECT_TRUE(PrinterSuppressZeros == DesktopSettings().SuppressZero);
}

TEST_F(W2DotMatrix, AWidthOtherThanOneOrTwoRefusesBeforeTheDialog)
{
    TfwW2* window = OpenW2(1);
    ASSERT_NE(window, nullptr);
    PrinterSettings().ConfigLGD = u'D';
    PrinterSettings().DotForm = Queue;
    PrinterSettings().W2Width = 3;
    prompter.Clear();
    // The menu command is called directly because the refusal comes before the dialog that Run()
    // would fill in. The bad width is set after the window opens, and the prompter is cleared so
    // that the single message counted below comes from this click.
    EXPECT_THROW(window->muMainFilePrintFormsClick(), EAbort);
    EXPECT_TRUE(prompter.Dialogs().isEmpty());
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, "Invalid width specified for Form W-2.");
    EXPECT_EQ(FormPrinter, nullptr);
    EXPECT_TRUE(Jobs().isEmpty());
}

} // namespace
