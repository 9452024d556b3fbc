// The W-2 window's Print Forms with the raw engines: on the PCL printer two
// forms a page, the four-up and the W-3, read back as PCL moves; on
// continuous forms the W-3; the state and locality filter of both.
#include "RawLayoutsFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "forms/w2/FmW2.h"
#include "forms/w2/uStateLocalDialog.h"
#include "foundation/ProgramSettings.h"
#include "platform/Field.h"
#include "support/RealDialogs.h"

namespace {

// Serves both as the row OpenFilled opens and as the index of the W-2's entry in RowOffsets; the
// W-3 has its own entry, 29.
constexpr int kW2LaserRow = 26;
constexpr const char* kW2Mask14 = "00000000000.00;(000000000.00)";

class W2RawRun : public RawLayoutsTest {
protected:
    void SetUp() override
    {
        RawLayoutsTest::SetUp();
        // With no fonts pending, the first job of a run is a form or a transmittal. A test that
        // wants the font job has to switch this on again.
        SessionState().LaserFontsPending = false;
        // The letter selects the engine: L brings up the laser dialog, D the dot matrix one. Tests
        // switch it after this point and TearDown sets G.
        PrinterSettings().ConfigLGD = u'L';
        PrinterSettings().LaserForm = Queue;
        PrinterSettings().DotForm = Queue;
        PrinterSettings().W2Width = 1;
        // The continuous W-3 moves left by these three columns, which the last test takes off its
        // column numbers.
        PrinterSettings().W2Offset = 3;
    }
    void TearDown() override
    {
        // These settings are shared beyond the fixture object, so a value left here would move the
        // forms of later tests.
        PrinterSettings().ConfigLGD = u'G';
        PrintOffsets().RowOffsets[kW2LaserRow] = 0;
        PrintOffsets().RowOffsets[29] = 0;
        // The filter test points this at a dialog on its own stack, which is already destroyed
        // when TearDown runs.
        fmStateLocalDialog = nullptr;
        RawLayoutsTest::TearDown();
    }
    // Employees "NUMBER 1" ...: SSN 123-45-678n, box 12 D 500.00 and E 0.00,
    // the second reissued, the third corrected and reissued.
    TfwW2* OpenW2(int count, const std::function<void(int, QVariantHash&)>& adjust = {})
    {
        auto* window = qobject_cast<TfwW2*>(OpenFilled(kW2LaserRow, count, [&](int record, QVariantHash& values) {
            values.insert("FirstName", QStringLiteral("EMPLOYEE"));
            values.insert("MiddleInitial", QStringLiteral("Q"));
            values.insert("LastName", QStringLiteral("NUMBER %1").arg(record));
            // Wages grow with the record number: 1234.50, 2469.00, 3703.50. An amount therefore
            // tells which employee a form belongs to, and totals are easy to derive.
            values.insert("Wages", QVariant::fromValue(CurrencyFromCents(123450 * record)));
            values.insert("B12Code1", QStringLiteral("D"));
            values.insert("B12Amt1", QVariant::fromValue(CurrencyFromCents(50000)));
            values.insert("B12Code2", QStringLiteral("E"));
            values.insert("B12Amt2", QVariant::fromValue(TCurrency(0)));
            values.insert("Reissue", record >= 2);
            values.insert("Corrected", record == 3);
            // Runs last, so a test can override any of the values above as well as add its own.
            if (adjust)
                adjust(record, values);
        }));
        // A fatal assertion cannot be used in a function that returns a value, so each caller
        // checks the window again with ASSERT_NE before using it.
        EXPECT_NE(window, nullptr);
        prompter.Clear();
        return window;
    }
    // Print Forms through the window's menu: `choose` ticks the real
    // dialog's boxes, then Print is clicked with the mouse.
    void PrintForms(TFormTemplate* window, const std::function<void(TPrintOptionsDlg&)>& choose)
    {
        // The handler has to be in place before the menu is triggered, since the dialog opens
        // inside Trigger. The message is read after the click, while the dialog still exists;
        // Rejected then closes it.
        prompter.OnDialog([&](QDialog& shown) {
            // Casting to a reference throws when another kind of dialog turns up, so the test
            // fails there instead of clicking in the wrong window.
            auto& dialog = dynamic_cast<TPrintOptionsDlg&>(shown);
            choose(dialog);
            QTest::mouseClick(dialog.bPrint, Qt::LeftButton);
            LastMessage = dialog.lbMessage->text();
            return int(QDialog::Rejected);
        });
        Trigger(window, QStringLiteral("muMainFilePrintForms"));
        EXPECT_EQ(LaserFormPrinter, nullptr) << "the printer is freed with the dialog";
        EXPECT_EQ(FormPrinter, nullptr);
        EXPECT_FALSE(window->State().Printing);
    }
    static TLaserDlg& Laser(TPrintOptionsDlg& dialog) { return dynamic_cast<TLaserDlg&>(dialog); }
    static QStringList DotLines(const TRawJob& job) { return ReadDotMatrixStream(job.Bytes).Lines; }
};

// The text sent after the move to (row, column), the row and column as the
// run sends them (single precision); empty when there is no such move.
const TPclMove* MoveAt(const TPclJob& job, double row, double column, int page = 0)
{
    // Expected positions go through float first because 36.65 is sent as 36.6500015258789;
    // compared as a double it would miss the tolerance. A column is 30 units wide, so column 22 is
    // found at 660. The first matching move on the page is returned.
    for (const TPclMove& move : job.Moves)
        if (move.Page == page && std::abs(move.Row - double(float(row))) < 1e-9
            && std::abs(move.Column - double(float(column)) * 30.0) < 1e-7)
            return &move;
    return nullptr;
}

QByteArray TextAt(const TPclJob& job, double row, double column, int page = 0)
{
    const TPclMove* move = MoveAt(job, row, column, page);
    // The marker keeps a missing move apart from a move followed by no text. Expectations of ""
    // depend on this: they require that the move was sent.
    return move ? move->Text : QByteArray("<no move>");
}

TEST_F(W2RawRun, TwoFormsAPageSendTheOverlayAgainForTheThirdInTheTopSlot)
{
    TfwW2* window = OpenW2(3);
    ASSERT_NE(window, nullptr);
    const QByteArray overlay = WriteOverlay(QStringLiteral("W2B.OVR"));
    // Pending fonts together with AutoDownload put a font job ahead of the forms, so copy B is
    // found at index 1 of the jobs.
    SessionState().LaserFontsPending = true;
    PrinterSettings().AutoDownload = true;
    PrintForms(window, [](TPrintOptionsDlg& dialog) { Laser(dialog).chB->click(); });
    EXPECT_FALSE(SessionState().LaserFontsPending) << "the fonts went before the dialog";
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 2) << "the fonts, then copy B";
    EXPECT_EQ(jobs[1].Name, window->windowTitle() + " (B)");
    EXPECT_EQ(LastMessage, "Total returns printed for each designated form: 3");
    const TPclJob job = ReadPclJob(jobs[1].Bytes, overlay);
    // Two slots a page put employees 1 and 2 on the first page and employee 3 at the top of the
    // second.
    ASSERT_EQ(job.PageStarts.size(), 2);
    EXPECT_EQ(job.Tokens.value(job.PageStarts[1] + 1).Bytes, "(11U") << "the normal font";
    EXPECT_TRUE(job.EndsWithReset);
    EXPECT_EQ(job.Resets, 1) << "released once, at the end of the pass";
    // The lower slot starts 33 rows down, so its SSN row is 33 + 3.65 = 36.65, and column 22 gives
    // 22 * 30 = 660.
    EXPECT_TRUE(jobs[1].Bytes.contains("\x1b&a36.6500015258789R\x1b*p660X123-45-6782")) << "SSN of slot 1";
    // Page counts from 0 and Top is the slot's first row. The third employee is both corrected and
    // reissued, and only the correction text is expected.
    const struct {
        int Page;
        double Top;
        const char* Ssn;
        const char* Wages;
        const char* Reissue;
    } forms[] = {
        {0, 0, "123-45-6781", "       1234.50", ""},
        {0, 33, "123-45-6782", "       2469.00", "** REISSUED **"},
        {1, 0, "123-45-6783", "       3703.50", "- CORRECTED -"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.Ssn);
        EXPECT_EQ(TextAt(job, form.Top + 3.65, 22, form.Page), form.Ssn);
        EXPECT_EQ(TextAt(job, form.Top + 5.65, 18, form.Page), "36-1234567");
        EXPECT_EQ(TextAt(job, form.Top + 7.65, 5, form.Page), "ACME SUPPLY CO");
        EXPECT_EQ(TextAt(job, form.Top + 5.75, 45, form.Page), form.Wages);
        EXPECT_EQ(TextAt(job, form.Top + 15.65, 5, form.Page), "EMPLOYEE Q");
        EXPECT_EQ(TextAt(job, form.Top + 15.75, 66, form.Page), "     500.00");
        // The code of the second box 12 line still prints although its amount is zero.
        EXPECT_EQ(TextAt(job, form.Top + 17.75, 63, form.Page), "E");
        EXPECT_EQ(TextAt(job, form.Top + 17.75, 66, form.Page), "") << "a zero box 12 amount prints nothing";
        EXPECT_EQ(TextAt(job, form.Top + 22.75, 45, form.Page), form.Reissue);
    }
}

TEST_F(W2RawRun, CopyAMovesByItsOffsetsAndCopyBOverItsOverlayDoesNot)
{
    TfwW2* window = OpenW2(1);
    ASSERT_NE(window, nullptr);
    const QByteArray overlay = WriteOverlay(QStringLiteral("W2B.OVR"));
    // The same offset is set for both copies, so only the choice of copy can explain the
    // difference: copy A's SSN moves from 3.65 to 4.15, copy B's stays at 3.65.
    PrintOffsets().RowOffsets[kW2LaserRow] = 0.5;
    const struct {
        const char* Label;
        bool CopyA;
        double SsnRow;
    } cases[] = {{"A", true, 4.15}, {"B", false, 3.65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        PrintForms(window, [&](TPrintOptionsDlg& dialog) {
            TLaserDlg& laser = Laser(dialog);
            EXPECT_TRUE(laser.chIRSCopy->isHidden()) << "no Fed Copy A for the W-2";
            EXPECT_FALSE(laser.chSuppressTIN->isEnabled());
            (c.CopyA ? laser.chA : laser.chB)->click();
        });
        // Jobs pile up over the passes of the loop; the last one is the job just printed.
        const TRawJob last = Jobs().back();
        EXPECT_TRUE(last.Name.endsWith(c.CopyA ? "(Preprinted)" : "(B)")) << last.Name.toStdString();
        const TPclJob job = ReadPclJob(last.Bytes, c.CopyA ? QByteArray() : overlay);
        EXPECT_EQ(TextAt(job, c.SsnRow, 22), "123-45-6781");
    }
}

TEST_F(W2RawRun, TheFourUpPrintsTheReturnInEachQuadrantInTheSmallFont)
{
    // Each case changes two things at once. With both Name2 and Street2 filled the employer block
    // starts at 10.9, otherwise one row lower; the preprinted form also adds the offset, so its
    // first employer line in the top quadrants is at 0.5 + 11.9 = 12.4.
    const struct {
        const char* Name;
        bool Preprinted;
        bool Name2AndStreet2; // the client's
        double Down;          // the copy-A row offset that applies
        double EmployerFirstRow;
    } cases[] = {
        {"overlay", false, true, 0, 10.9},
        {"preprinted", true, false, 0.5, 11.9},
    };
    const QByteArray overlay = WriteOverlay(QStringLiteral("W24UP.OVR"));
    TfwW2* window = OpenW2(2);
    ASSERT_NE(window, nullptr);
    PrintOffsets().RowOffsets[kW2LaserRow] = 0.5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Written in both passes, because the name filled for the first case would otherwise still
        // be there in the second.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name2"), c.Name2AndStreet2 ? "PAYROLL DEPT" : "");
        PrintForms(window, [&](TPrintOptionsDlg& dialog) {
            TLaserDlg& laser = Laser(dialog);
            laser.ch4->click();
            if (c.Preprinted)
                laser.chPrePrinted->click();
        });
        const TRawJob last = Jobs().back();
        EXPECT_TRUE(last.Name.endsWith("(4UP)")) << last.Name.toStdString();
        const TPclJob job = ReadPclJob(last.Bytes, c.Preprinted ? QByteArray() : overlay);
        ASSERT_EQ(job.PageStarts.size(), 2) << "a page each return";
        if (c.Preprinted) {
            EXPECT_TRUE(last.Bytes.startsWith("\x1b" "E" "\x1b" "&l1x-90u2a0o0e66f6C")) << "8 lines an inch";
        } else {
            // The right half starts at column 41.9 and the SSN stands 3 further, at 44.9; in
            // single precision times 30 that gives the 1347.00004577637 seen here.
            EXPECT_TRUE(last.Bytes.contains("\x1b&a5.25R\x1b*p1347.00004577637X123-45-6781")) << "top right";
        }
        // Moves without text are let through, as no character shows their font.
        for (const TPclMove& move : job.Moves)
            EXPECT_TRUE(move.Text.isEmpty() || move.Small) << move.Row << " " << move.Column;
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            SCOPED_TRACE(quadrant);
            // Dividing picks the upper or lower half, the remainder the left or right: quadrant 3
            // lies at row 44 plus the offset and column 41.9.
            const double top = 44.0 * (quadrant / 2) + c.Down;
            const double left = 41.9 * (quadrant % 2);
            // Page 1 is the second return's page, so its SSN, doubled wages and reissue text must
            // appear in all four quadrants.
            EXPECT_EQ(TextAt(job, top + 5.25, left + 3, 1), "123-45-6782");
            EXPECT_EQ(TextAt(job, top + 4.9, left + 15, 1), "     2469.00");
            EXPECT_EQ(TextAt(job, top + 18, left + 25, 1), "REISSUED STATEMENT");
            EXPECT_EQ(TextAt(job, top + c.EmployerFirstRow, left + 3, 1), "ACME SUPPLY CO");
            EXPECT_EQ(TextAt(job, top + c.EmployerFirstRow + 1, left + 3, 1),
                      c.Name2AndStreet2 ? "PAYROLL DEPT" : "100 FIRST AVE");
            EXPECT_EQ(TextAt(job, top + 26.9, left + 29, 1), "        500.00");
        }
    }
}

TEST_F(W2RawRun, TheW3IsAJobOfItsOwnWithTheW3TotalsAtTheSummaryOffsets)
{
    // The client's fields are filled before the window opens and prints, so the W-3 finds them.
    // The expected cells further down trace back to these values.
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"W2TypeOfEmployer", "R"},
             {"W2KindOfEmployer", "T"},
             {"W3OtherEIN", "987654321"},
             {"W2EstablishmentNumber", "E001"},
             {"Contact", "PAT LEE"},
             {"W3ThirdPartySickPayWH", 12.5},
         })
        SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
    TfwW2* window = OpenW2(2);
    ASSERT_NE(window, nullptr);
    // This entry is the W-3's, not the W-2's: every expected row below moves by 0.25, for example
    // 9.8 to 10.05.
    PrintOffsets().RowOffsets[29] = 0.25;
    PrintForms(window, [](TPrintOptionsDlg& dialog) { Laser(dialog).chSummary->click(); });
    EXPECT_EQ(LastMessage, "Transmittal W-3 is complete and is now printing");
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Name, "W-3 ACME");
    const TPclJob job = ReadPclJob(jobs[0].Bytes, QByteArray());
    ASSERT_EQ(job.PageStarts.size(), 1);
    EXPECT_TRUE(job.EndsWithReset) << "released with AutoRelease";
    // Box 1 is the sum of both employees, 1234.50 + 2469.00 = 3703.50, formatted with the
    // 14-character mask.
    const QByteArray box1 = FormatPrintAmount(QLatin1String(kW2Mask14), CurrencyFromCents(370350)).toLatin1();
    // Cells with an empty text are the check boxes left unmarked; their move must still be there.
    // The "2" in row 9.8 is the number of W-2s.
    const struct {
        double Row, Column;
        QByteArray Text;
    } cells[] = {
        {5.9, 14.5, "X"},  {5.9, 19.5, ""},  {5.9, 55.5, "X"},   {7.9, 63.5, ""},
        {9.8, 8, "2"},     {9.8, 22, "E001"}, {9.8, 40, box1},    {11.8, 12, "36-1234567"},
        {13.8, 3, "ACME SUPPLY CO"},          {21.8, 12, "98-7654321"},
        {23.8, 40, "         12.50"},         {27.8, 4, "PAT LEE"},
    };
    for (const auto& cell : cells)
        EXPECT_EQ(TextAt(job, cell.Row + 0.25, cell.Column), cell.Text) << cell.Row << ", " << cell.Column;
}

// The state and locality filter of the raw runs: Cancel ends the run before
// any form; a filter prints only the returns of its state.
TEST_F(W2RawRun, TheStateFilterAsksBeforeTheFormsOfBothRawEngines)
{
    TfmStateLocalDialog filter;
    // The run shows whichever dialog this global points to, so the test can recognise its own
    // instance and fill it in.
    fmStateLocalDialog = &filter;
    TfwW2* window = OpenW2(3, [](int record, QVariantHash& values) {
        // Records 1 and 3 are NY and record 2 is CA, so a filter on NY leaves two of three forms.
        values.insert("State1", record == 2 ? "CA" : "NY");
    });
    ASSERT_NE(window, nullptr);
    WriteOverlay(QStringLiteral("W2B.OVR"));
    const struct {
        char Engine;
        bool Cancel;
        int Forms; // printed; -1: no job
    } cases[] = {{'L', true, -1}, {'D', true, -1}, {'L', false, 2}, {'D', false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Engine << (c.Cancel ? " cancelled" : " NY"));
        PrinterSettings().ConfigLGD = QChar::fromLatin1(c.Engine);
        // Jobs from earlier cases remain in the list, so each case counts from here.
        const qsizetype before = Jobs().size();
        bool asked = false;
        PrintForms(window, [&](TPrintOptionsDlg& dialog) {
            if (c.Engine == 'L')
                Laser(dialog).chB->click();
            else
                dynamic_cast<TDotMatrixDlg&>(dialog).chForm->click();
            // Set from inside the first dialog's handler: PrintForms clicks Print only after this
            // function returns, so the next dialog to open, the filter, reaches the new handler.
            prompter.OnDialog([&](QDialog& shown) {
                // Comparing addresses proves that the dialog shown is this test's filter and not
                // some other one.
                asked = &shown == &filter;
                if (c.Cancel)
                    return int(idAbort);
                // The dialog lives through all cases, so its old text is selected and typed over;
                // otherwise the second NY case would add to the first. Lower case is typed on
                // purpose of the check: it still selects the NY returns.
                filter.edState->lineEdit()->selectAll();
                QTest::keyClicks(filter.edState->lineEdit(), QStringLiteral("ny"));
                return int(idOK);
            });
        });
        EXPECT_TRUE(asked);
        if (c.Forms < 0) {
            EXPECT_EQ(Jobs().size(), before) << "no job, or the one started aborted";
            continue;
        }
        ASSERT_EQ(Jobs().size(), before + 1);
        const QByteArray bytes = Jobs().back().Bytes;
        EXPECT_TRUE(bytes.contains("123-45-6781"));
        EXPECT_FALSE(bytes.contains("123-45-6782")) << "the CA employee is left out";
        EXPECT_TRUE(bytes.contains("123-45-6783"));
    }
}

TEST_F(W2RawRun, TheContinuousW3PrintsFirstInItsOwnJobAndItsAlignmentWithoutTotals)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2TypeOfEmployer"), "M");
    TfwW2* window = OpenW2(3);
    ASSERT_NE(window, nullptr);
    PrinterSettings().ConfigLGD = u'D';
    // A real run counts the three forms and adds their wages, 1234.50 * (1 + 2 + 3) = 7407.00. The
    // alignment prints filler nines in the same places.
    const struct {
        const char* Name;
        bool Alignment;
        const char* Count;
        const char* Box1; // 14 characters at column 42
    } cases[] = {
        {"forms", false, "3", "       7407.00"},
        {"alignment", true, "9999999", "   99999999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const qsizetype before = Jobs().size();
        PrintForms(window, [&](TPrintOptionsDlg& shown) {
            auto& dialog = dynamic_cast<TDotMatrixDlg&>(shown);
            EXPECT_EQ(dialog.chSummary->text(), "&Summary W-3");
            // The summary box is ticked together with either the forms or the alignment. With
            // forms there are two new jobs, the W-3 first; with the alignment there is only the
            // W-3.
            dialog.chSummary->click();
            if (c.Alignment)
                dialog.chAlign->click();
            else
                dialog.chForm->click();
        });
        const QList<TRawJob> jobs = Jobs();
        ASSERT_EQ(jobs.size(), before + (c.Alignment ? 1 : 2));
        EXPECT_EQ(jobs[before].Name, "W-3 ACME");
        const QStringList lines = DotLines(jobs[before]);
        // Fatal on purpose, since the fixed line indexes below need a full page.
        ASSERT_EQ(lines.size(), 66) << "one page";
        // Columns less the offset of 3.
        EXPECT_EQ(lines[2].mid(23 - 4, 1), "X") << "type of employer M";
        EXPECT_EQ(lines[6].mid(12 - 4, 7).trimmed(), c.Count);
        // The 4 is the offset of 3 plus 1 for counting from zero: column 42 is read at index 38.
        EXPECT_EQ(lines[6].mid(42 - 4, 14), c.Box1);
        EXPECT_EQ(lines[8].mid(15 - 4, 10), "36-1234567");
        EXPECT_EQ(lines[10].mid(7 - 4).trimmed().left(14), "ACME SUPPLY CO");
        EXPECT_EQ(lines[15].mid(7 - 4).trimmed(), "SPRINGFIELD IL 62701") << "no ZIP extension";
        // Only the real run has a second job to look at; after an alignment that index would be
        // past the end of the list.
        if (!c.Alignment) {
            EXPECT_EQ(jobs[before + 1].Name, window->windowTitle());
            EXPECT_EQ(LastMessage, "Total forms printed: 3");
        } else {
            EXPECT_EQ(LastMessage, "The alignment you requested is now printing!");
        }
    }
}

} // namespace
