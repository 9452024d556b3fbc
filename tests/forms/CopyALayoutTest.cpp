// Copy A on the red preprinted sheets: the windows print each return's data
// as text at its column and line, on a device that records where every text
// went (100 pixels an inch, no printer offsets).
#include <QCheckBox>
#include <QDate>
#include <QPainter>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "FormsTestSupport.h"
#include "foundation/Pelm.h"
#include "frame/CopyALayout.h"
#include "frame/Form1096.h"
#include "frame/FormTokens.h"
#include "frame/RecordingDevice.h"
#include "printing/GDIprt.h"

namespace {

// Prints single returns as copy A through the form windows and compares the recorded texts with
// the column and line where each belongs on the sheet. A test sets client fields and options, lets
// OpenWith add a return, open its window and connect the window's grid to the recording device,
// then calls PrintPreprintedCopyA with a slot number. Recorded texts pile up on the device until a
// test clears them, and the payer's address block is a global that printing may change for a
// while. Other tests print the 1096 transmittal on the same grid and check its ticked box and
// amounts.
constexpr int kDpi = 100;

class CopyALayout : public FormWindowTest {
protected:
    // The client gets both name lines and both street lines, so the payer block fills all five of
    // its lines. Tests tell the five-line block from the four-line one by whether the second name
    // line is still there. The dialog is not handed to any window, yet its check boxes steer the
    // printing, so it must exist before a test prints.
    void SetUp() override
    {
        FormWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME PAYER"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name2"), QStringLiteral("PAYROLL DEPT"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Street1"), QStringLiteral("1 FIRST ST"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Street2"), QStringLiteral("SUITE 9"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("City"), QStringLiteral("AKRON"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("State"), QStringLiteral("OH"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("987654321"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TINType"), QStringLiteral("EIN"));
        dialog = std::make_unique<TGDIDlg>();
    }
    // Takes things down in the reverse order of SetUp. The painter has to finish before the device
    // it draws on is destroyed.
    void TearDown() override
    {
        painter.reset();
        dialog.reset();
        FormWindowTest::TearDown();
    }

    // Adds one return to the form at the given row, opens its window and prepares its grid for
    // recording. The zero rule and the vertical adjustment are read from the global settings here,
    // so a test must set them before this call; a later change needs SetSettings on the grid. A
    // painter left from an earlier call has to be reset first, because the device accepts only one
    // at a time.
    TFormTemplate* OpenWith(int row, std::initializer_list<std::pair<const char*, QVariant>> fields)
    {
        AddReturns(row, QStringLiteral("ACME"), {fields});
        TFormTemplate* w = OpenForm(row);
        painter = std::make_unique<QPainter>(&device);
        TGridPrinter& grid = w->Grid();
        grid.SetPixelsPerInchX(kDpi);
        grid.SetPixelsPerInchY(kDpi);
        grid.SetPrinterOffsetX(0);
        grid.SetPrinterOffsetY(0);
        // The clip covers the whole device of 8.5 by 14 inches, so an item in the lowest slot is
        // not cut off before it is recorded.
        grid.SetClipRect(QRect(0, 0, 850, 1400));
        grid.SetSettings({DesktopSettings().SuppressZero, true, PrinterSettings().VReg});
        grid.SetPainter(painter.get());
        // Fills the global payer block in its five-line form, the state the forms start from. The
        // recipient block after it describes the current return, so a test that moves to another
        // return must rebuild it.
        FWDM->GetClientAddress(PayerAddressBlock, true);
        w->BuildRecipientAddress(false, false);
        return w;
    }
    // Returns the first text that matches exactly, padding blanks included, or null. After two
    // prints without a clear it still gives the earlier one. The pointer refers to the device's
    // own list and must not be used once that list is cleared or grows.
    const TRecordedText* Find(const QString& text) const
    {
        for (const TRecordedText& recorded : device.Engine().Texts)
            if (recorded.Text == text)
                return &recorded;
        return nullptr;
    }
    // The pixel of a grid place in slot 0.
    static QPointF At(double column, double line) { return {(column - 1) * 10, line / 6 * kDpi}; }
    // Whether an "X" stands at the pixel.
    bool MarkedAt(QPointF at) const
    {
        for (const TRecordedText& recorded : device.Engine().Texts)
            if (recorded.Text == u"X" && std::abs(recorded.At.x() - at.x()) < 1 && std::abs(recorded.At.y() - at.y()) < 1)
                return true;
        return false;
    }
    // The assertion on null leaves only this helper, not the test that called it. A test that goes
    // on to read the font or position through the same pointer has to check it itself.
    static void ExpectAt(const TRecordedText* text, QPointF at, const char* what)
    {
        ASSERT_NE(text, nullptr) << what;
        EXPECT_NEAR(text->At.x(), at.x(), 1.0) << what;
        EXPECT_NEAR(text->At.y(), at.y(), 1.0) << what;
    }

    // Declared before the painter on purpose: members are destroyed in reverse order, so the
    // device outlives a painter that is still open.
    TRecordingDevice device{kDpi, 850, 1400};
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TGDIDlg> dialog;
};

TEST_F(CopyALayout, MiscItemsStandAtTheirColumnsAndLinesAndSlotOneLiesASlotLower)
{
    // Both settings are copied into the grid by OpenWith, so they have to be set before it.
    PrinterSettings().VReg = 10;
    DesktopSettings().SuppressZero = true;
    TFormTemplate* w = OpenWith(0, {{"Name1", "JANE DOE"}, {"TIN", "123456789"}, {"TINType", "SSN"},
                                    {"Rents", 1234.5}, {"Royalties", 0}, {"Account", "A-7"},
                                    {"CorrectedG", true}, {"State1", "NY"}, {"State1Income", 10.0}});
    w->PrintPreprintedCopyA(0);
    w->PrintPreprintedCopyA(1);
    // Both slots are printed before the pointers are collected, since further recording could move
    // the list's elements. The amount is padded to twelve places, which is what mask A stands for
    // here; mask B, used for the state income below, has eleven.
    std::vector<const TRecordedText*> rents;
    for (const TRecordedText& recorded : device.Engine().Texts)
        if (recorded.Text == u"     1234.50")
            rents.push_back(&recorded);
    ASSERT_EQ(rents.size(), 2u);
    ExpectAt(rents[0], At(42, 5.5), "Rents, mask A");
    // A slot is 5.5 inches, and the vertical adjustment of 10 adds a tenth of an inch for the
    // second slot: 5.6 * 100 = 560 pixels. Slot 0 is not shifted, as the first position check
    // shows.
    EXPECT_NEAR(rents[1]->At.y() - rents[0]->At.y(), (5.5 + 0.10) * kDpi, 1.0);
    EXPECT_EQ(rents[0]->Font.family(), "Liberation Mono");
    EXPECT_TRUE(rents[0]->Font.bold());
    EXPECT_EQ(rents[0]->Font.pointSize(), 10);
    ExpectAt(Find("X"), At(33, 2.9), "CORRECTED");
    ExpectAt(Find("A-7"), At(7, 26.8), "account");
    ExpectAt(Find("ACME PAYER"), At(6.5, 4.9), "payer line 1");
    ExpectAt(Find("JANE DOE"), At(6.5, 18.5), "recipient block, moved down a line");
    ExpectAt(Find("98-7654321"), At(10, 14.5), "payer TIN");
    // No state number is stored for this client, so the item is the state and its slash alone, in
    // 9 points instead of the usual 10.
    const TRecordedText* state = Find("NY/");
    ExpectAt(state, At(55, 28.9), "state and number");
    EXPECT_EQ(state->Font.pointSize(), 9);
    ExpectAt(Find("      10.00"), At(69, 28.9), "state income, mask B");
    // Zero amounts print nothing while zeros are suppressed.
    for (const TRecordedText& recorded : device.Engine().Texts)
        EXPECT_NE(recorded.Text.trimmed(), "0.00");
}

TEST_F(CopyALayout, ZerosPrintWhenAskedAndAFifteenCharacterStateNumberMovesHalfAColumn)
{
    // The opposite of the previous test's setting, again made before OpenWith copies it.
    DesktopSettings().SuppressZero = false;
    // State numbers live in a table of their own, found by client and state. The row must be
    // stored before the form is printed.
    TTable& ids = Module().Csid;
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NY"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("123456789012345"));
    ids.Post();
    TFormTemplate* w = OpenWith(0, {{"Name1", "JANE DOE"}, {"State1", "NY"}});
    w->PrintPreprintedCopyA(0);
    // With fifteen characters the item starts at column 54.5 instead of 55, which is five pixels
    // further left.
    ExpectAt(Find("NY/123456789012345"), At(54.5, 28.9), "15-character state number");
    // Rents is not set on this return, and an unset amount prints as zero. Since other boxes may
    // print the same text, this also expects Rents to come before them, because Find returns the
    // first match.
    ExpectAt(Find("        0.00"), At(42, 5.5), "zero rents, mask A");
}

TEST_F(CopyALayout, FedCopyAShowsTheFullTinAndTheAddressInItsBoxes)
{
    TFormTemplate* w = OpenWith(0, {{"Name1", "JANE DOE"}, {"Street", "1 MAIN ST  "}, {"Apartment", "4B"},
                                    {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"},
                                    {"TIN", "123456789"}, {"TINType", "SSN"}});
    // Truncation is requested throughout the test. Only the federal copy switch changes between
    // the two prints, which shows that it overrides the masking.
    dialog->chA->setChecked(true);
    dialog->chSuppressTIN->setChecked(true);
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(0);
    ExpectAt(Find("XXX-XX-6789"), At(27, 14.5), "truncated without Fed Copy A");
    ExpectAt(Find("APT 4B"), At(6.5, 19.5), "the apartment on a line of its own");
    // Without this clear, Find would return the texts of the first print, and the check that "APT
    // 4B" is gone would fail.
    device.Engine().Texts.clear();
    dialog->chIRSCopy->setChecked(true);
    w->PrintPreprintedCopyA(0);
    ExpectAt(Find("123-45-6789"), At(27, 14.5), "full TIN on Fed Copy A");
    ExpectAt(Find("JANE DOE"), At(6.5, 17.4), "Name1 box");
    // The federal copy does not use the recipient block but places each address field in its own
    // box. The street's trailing blanks are dropped before "#4B" is joined to it.
    ExpectAt(Find("1 MAIN ST #4B"), At(6.5, 20.8), "street line");
    ExpectAt(Find(FormatCityStateZip40("ALBANY", "NY", "12207", "")), At(6.5, 23.8), "city line");
    EXPECT_EQ(Find("APT 4B"), nullptr);
}

TEST_F(CopyALayout, IntSheetsHoldThreeReturnsWithAFourLinePayerBlock)
{
    TFormTemplate* w = OpenWith(2, {{"Name1", "JANE DOE"}, {"InterestIncome", 5.0},
                                    {"ForeignCountry", "FRANCE"}});
    // The client changes after OpenWith has filled the payer block, so the block is filled again
    // on the next line before it is saved for comparison.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("3305550100"));
    FWDM->GetClientAddress(PayerAddressBlock, true);
    const TClientAddressRecord five = PayerAddressBlock;
    ASSERT_FALSE(five.Lines[4].isEmpty());
    w->PrintPreprintedCopyA(2);
    // Three returns share an 11-inch sheet, so the third starts two thirds down: 11 / 3 * 2 * 100
    // = 733.3 pixels.
    const double slot = (11.0 / 3) * 2 * kDpi;
    ExpectAt(Find("        5.00"), At(42, 6.8) + QPointF(0, slot), "interest in the third slot");
    ExpectAt(Find("      FRANCE"), At(55.5, 15.8) + QPointF(0, slot), "country right-justified in 12");
    // Asks for the four-line form directly to learn which lines the sheet should show. It goes
    // into a local record, so the global block remains as the print left it.
    TClientAddressRecord four;
    FWDM->GetClientAddress(four, false);
    for (int line = 0; line < 4; ++line)
        ExpectAt(Find(four.Lines[line]), At(6.5, 4.8 + line) + QPointF(0, slot), "payer line");
    EXPECT_EQ(Find("PAYROLL DEPT"), nullptr) << "the second name line goes";
    // Printing swaps the global block for four lines while it works. Later copies read the same
    // block, so it has to hold the five lines again on return.
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(PayerAddressBlock.Lines[line], five.Lines[line]) << "five lines again for the images";
}

// Copy A failing inside its second slot: the payer block has its five lines
// again, so copy B's images print both name lines.
TEST_F(CopyALayout, IntCopyAFailingInSlotOneLeavesCopyBTheFivePayerLines)
{
    TFormTemplate* w = OpenWith(2, {{"Name1", "JANE DOE"}, {"InterestIncome", 5.0}});
    // A copy taken before printing, since the block itself is what the failing print changes.
    const TClientAddressRecord five = PayerAddressBlock;
    ASSERT_EQ(five.Lines[1], "PAYROLL DEPT");
    // Slot 0 must succeed first: the failure is meant to strike in a later slot, after one
    // complete swap and restore.
    w->PrintPreprintedCopyA(0);
    QString secondLineAtTheFailure;
    // The hook runs before a text is recorded. It stops at the recipient's name, by which time the
    // payer block has been switched, and notes the block's second line so the test can prove that
    // the failure fell inside that stretch.
    device.Engine().BeforeText = [&](const QString& text) {
        if (text == u"JANE DOE") {
            secondLineAtTheFailure = PayerAddressBlock.Lines[1];
            throw std::runtime_error("The printer went away");
        }
    };
    EXPECT_THROW(w->PrintPreprintedCopyA(1), std::runtime_error);
    // The hook refers to local variables of this test, so it is removed before anything else can
    // print.
    device.Engine().BeforeText = {};
    EXPECT_EQ(secondLineAtTheFailure, five.Lines[2]) << "it failed while the block held four lines";
    // Reads the block the way the images do, through the payer tokens. The tokens count from ~F.1
    // while the array counts from 0.
    const TFormTokenSources sources = w->PrintSources();
    for (int line = 1; line <= 5; ++line)
        EXPECT_EQ(FormTokenText(w->Form().Printing.Tokens, QStringLiteral("~F.%1").arg(line), sources),
                  five.Lines[line - 1])
            << line;
}

// Name, first street and city line of the filer; box 2 blank for no months whatever the zero rule.
TEST_F(CopyALayout, HPrintsTheShortPayerBlockAndBoxTwoOnlyWhenThereAreMonths)
{
    // A second return with zero months, stored before the window opens, lets one window serve both
    // halves of the test.
    AddReturns(11, QStringLiteral("ACME"), {{{"Name1", "NO MONTHS"}, {"Months", 0}}});
    TFormTemplate* w = OpenWith(11, {{"Name1", "JANE DOE"}, {"HCTCAdvance", 600.0}, {"Months", 5}, {"Jan", 50.0},
                                     {"Dec", 7.5}});
    // Moves the cursor only; the recipient block is not rebuilt, and this test does not look at
    // it. If no return has the name, the cursor ends past the last record.
    const auto standOn = [w](const char* name) {
        for (w->Returns().First(); !w->Returns().Eof(); w->Returns().Next())
            if (w->Returns().FieldByName(QStringLiteral("Name1")).AsString() == QLatin1String(name))
                return;
    };
    standOn("JANE DOE");
    FWDM->GetClientAddress(PayerAddressBlock, true);
    const TClientAddressRecord five = PayerAddressBlock;
    w->PrintPreprintedCopyA(0);
    ExpectAt(Find("ACME PAYER"), At(6.4, 5), "filer name");
    ExpectAt(Find("1 FIRST ST"), At(6.4, 6), "filer street");
    ExpectAt(Find(five.Lines[4]), At(6.4, 7), "filer city line");
    EXPECT_EQ(Find("PAYROLL DEPT"), nullptr) << "no second name line";
    EXPECT_EQ(Find("SUITE 9"), nullptr) << "no second street line";
    ExpectAt(Find("     600.00"), At(42, 5.1), "box 1");
    ExpectAt(Find(" 5"), At(46, 7.8), "box 2 right-justified in two");
    ExpectAt(Find("      50.00"), At(42, 9.8), "January");
    ExpectAt(Find("       7.50"), At(56, 19.8), "December");
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(PayerAddressBlock.Lines[line], five.Lines[line]) << "five lines again for the images";

    standOn("NO MONTHS");
    // Prints the empty return under both zero rules. With zeros allowed, an ordinary amount would
    // print, so the first pass is the one that shows box 2 has its own rule.
    for (const bool suppress : {false, true}) {
        SCOPED_TRACE(suppress);
        device.Engine().Texts.clear();
        // The grid took its settings when the window was opened, so the rule is changed on the
        // grid itself and not in the global settings.
        w->Grid().SetSettings({suppress, true, 0});
        w->PrintPreprintedCopyA(0);
        for (const TRecordedText& recorded : device.Engine().Texts)
            if (qAbs(recorded.At.x() - At(46, 7.8).x()) < 1 && qAbs(recorded.At.y() - At(46, 7.8).y()) < 1) {
                // A text may be recorded at box 2 as long as it consists of blanks.
                EXPECT_TRUE(recorded.Text.trimmed().isEmpty()) << recorded.Text.toStdString();
            }
    }
}

TEST_F(CopyALayout, KMarksTheFilerKindAndPrintsTheTransactionCount)
{
    // The three filer kinds are set explicitly, with only EPF true, so exactly one kind mark is
    // expected.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KPSE"), false);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KTPP"), false);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KEPF"), true);
    TFormTemplate* w = OpenWith(3, {{"Name1", "SHOP"}, {"NumTrx", 1250}, {"TypeTP", true}, {"Jan", 3.0}});
    w->PrintPreprintedCopyA(0);
    // The count is a whole number right-justified in nine places, unlike the money boxes with
    // their twelve.
    ExpectAt(Find("     1250"), At(42, 14.75), "transactions");
    ExpectAt(Find("        3.00"), At(42, 16.75), "January");
    // Checks from both sides: a mark must stand at the EPF or the third-party place, and there
    // must be exactly two. A mark for another filer kind or payment type would break one or the
    // other.
    int marks = 0;
    for (const TRecordedText& recorded : device.Engine().Texts)
        if (recorded.Text == u"X") {
            ++marks;
            const bool epf = qAbs(recorded.At.x() - At(21, 14.75).x()) < 1 && qAbs(recorded.At.y() - At(21, 14.75).y()) < 1;
            const bool tp = qAbs(recorded.At.x() - At(38, 14.75).x()) < 1 && qAbs(recorded.At.y() - At(38, 14.75).y()) < 1;
            EXPECT_TRUE(epf || tp) << recorded.At.x() << "," << recorded.At.y();
        }
    EXPECT_EQ(marks, 2);
}

TEST_F(CopyALayout, ASheetsHoldThreeReturnsAndFedCopyAPrintsTheFullTinAndItsOwnStreetLine)
{
    DesktopSettings().SuppressZero = true;
    TFormTemplate* w = OpenWith(6, {{"Name1", "JANE DOE"}, {"Name2", "TRUSTEE"}, {"Street", "1 MAIN ST"},
                                    {"Street2", "BLDG C"}, {"Apartment", "4B"}, {"City", "ALBANY"}, {"State", "NY"},
                                    {"Zip", "12207"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Account", "L-100"},
                                    {"Acquired", QDate(2012, 3, 15)}, {"Balance", 1234.5}, {"FairMarket", 0.0},
                                    {"Responsible", true}, {"Description1", "LOT 7"}, {"Description2", "BLOCK 2"}});
    // Masking and the federal copy are both switched on, so the full TIN expected below proves
    // which of them wins.
    dialog->chA->setChecked(true);
    dialog->chSuppressTIN->setChecked(true);
    dialog->chIRSCopy->setChecked(true);
    w->PrintPreprintedCopyA(1);
    // One slot of a three-return sheet is 366.7 pixels. It is added to the y of every expected
    // place below, as the return is printed in slot 1.
    const double slot = 11.0 / 3 * kDpi;
    // Amounts on this form are padded to thirteen places, one more than on INT or K. The column of
    // each amount is where its leading blanks start, not where its first digit stands.
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"123-45-6789", 26, 10.8}, // never masked on the federal copy
        {"98-7654321", 10, 10.8},
        {"03/15/2012", 43.5, 10.8},
        {"      1234.50", 56, 10.8},
        {"JANE DOE", 6.5, 12.8},
        {"TRUSTEE", 6.5, 13.8},
        {"1 MAIN ST #4B", 6.5, 15.8},
        {"L-100", 7.5, 19.8},
        {"X", 66.25, 15.5}, // personally liable
        {"LOT 7", 43, 18},
        {"BLOCK 2", 43, 19},
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    ExpectAt(Find(FormatCityStateZip40("ALBANY", "NY", "12207", "")), At(6.5, 17.8) + QPointF(0, slot), "city line");
    EXPECT_EQ(Find("BLDG C"), nullptr) << "no second street on the federal copy";
    // The text searched for must have exactly this form's thirteen places. With another width the
    // lookup would find nothing even if a zero had been printed.
    EXPECT_EQ(Find("         0.00"), nullptr) << "a zero fair market value under the zero rule";
    const TRecordedText* first = Find("JANE DOE");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Font.pointSize(), 10);
    TClientAddressRecord four;
    FWDM->GetClientAddress(four, false);
    for (int line = 0; line < 4; ++line)
        ExpectAt(Find(four.Lines[line]), At(6.5, 4.8 + line) + QPointF(0, slot), "payer line");

    // Starts the second print with an empty recording, so that the second street found afterwards
    // can come only from the recipient block.
    device.Engine().Texts.clear();
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(0);
    ExpectAt(Find("XXX-XX-6789"), At(26, 10.8), "masked on the other copy A");
    ExpectAt(Find("BLDG C"), At(6.5, 16.8), "the recipient block's lines");
}

TEST_F(CopyALayout, ATransmittalTicksItsBoxOnTheLowerLineAndPrintsNoAmount)
{
    TFormTemplate* w = OpenWith(6, {{"Name1", "JANE DOE"}, {"Balance", 500.0}, {"Summary", true}});
    // As the window prints it after its Totals in 1096 mode: 1099-A tallies no amount.
    const T1096Request request{w->FormName(), w->Form().Window.FormCode.toString(),
                               w->Form().Printing.TypeBoxColumn1096, false};
    T1096Filer filer;
    filer.Name1 = QStringLiteral("ACME PAYER");
    // The three figures are the number of returns, the federal tax withheld and the total amount.
    // Both amounts are zero here, and neither may appear as a text.
    Print1096(w->Grid(), filer, {1, 0, 0}, request, {});
    const TRecordedText* box = nullptr;
    for (const TRecordedText& recorded : device.Engine().Texts) {
        // Amounts are the texts with a decimal point, so any text containing one counts as an
        // unwanted amount.
        EXPECT_FALSE(recorded.Text.contains(u'.')) << "an amount: " << recorded.Text.toStdString();
        if (recorded.Text == u"X" && std::abs(recorded.At.y() - 25.5 / 6 * kDpi) < 1)
            box = &recorded;
    }
    ExpectAt(box, At(38.1, 25.5), "the 1099-A box of the preprinted 1096");
    // The image of the 1096 uses tokens instead of positions: the form's own box gives "+" and
    // another form's box gives ",".
    EXPECT_EQ(Form1096TokenValue("~4", {}, {}, request, w->Grid()), "+") << "the image's 1099-A box";
    EXPECT_EQ(Form1096TokenValue("~A", {}, {}, request, w->Grid()), ",");
}

} // namespace

namespace {

TEST_F(CopyALayout, BSheetsHoldTwoReturnsKeepFivePayerLinesAndFedCopyAPrintsTheSecondStreet)
{
    DesktopSettings().SuppressZero = true;
    // The return mixes the cases the boxes must tell apart: a date without a value, a loss, a zero
    // cost and two flags. The loss of 1234.56 prints in parentheses within the same thirteen
    // places.
    TFormTemplate* w = OpenWith(7, {{"Name1", "JANE DOE"}, {"Name2", "TRUSTEE"}, {"Street", "1 MAIN ST"},
                                    {"Street2", "BLDG C"}, {"Apartment", "4B"}, {"City", "ALBANY"}, {"State", "NY"},
                                    {"Zip", "12207"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Account", "B-100"},
                                    {"Cusip", "037833100"}, {"Sale", QDate(2012, 6, 1)}, {"Acquisition", QVariant()},
                                    {"LongTerm", true}, {"QtySold", 1500}, {"Stocks", 1000.0}, {"Gp", true},
                                    {"Profit", -1234.56}, {"StateTax", 12.5}, {"Cost", 0.0}});
    dialog->chA->setChecked(true);
    dialog->chSuppressTIN->setChecked(true);
    dialog->chIRSCopy->setChecked(true);
    w->PrintPreprintedCopyA(1);
    // Two returns share the sheet, so the second slot lies 5.5 inches, or 550 pixels, lower.
    const double slot = 5.5 * kDpi;
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"123-45-6789", 27, 14.5}, // never masked on the federal copy
        {"98-7654321", 10, 14.5},
        {"JANE DOE", 6.5, 16.8},
        {"TRUSTEE", 6.5, 17.8},
        {"1 MAIN ST #4B", 6.5, 19.8},
        {"BLDG C", 6.5, 20.8}, // 1099-A leaves it out
        {"B-100", 7, 26.5},
        {"037833100", 7, 29.5},
        {"06/01/2012", 43, 4.7},
        {"X", 48, 9.7}, // long-term
        {"     1500", 69, 10.7},
        {"      1000.00", 42, 13.5},
        {"(    1234.56)", 42, 26.5},
        {"      12.50", 69, 29.6},
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    ExpectAt(Find(FormatCityStateZip40("ALBANY", "NY", "12207", "")), At(6.5, 23.5) + QPointF(0, slot), "city line");
    EXPECT_EQ(Find("         0.00"), nullptr) << "a zero cost under the zero rule";
    // The table above finds only the first mark through Find. Counting them all shows that the
    // second flag printed one too and that no unset flag did.
    int marks = 0;
    for (const TRecordedText& recorded : device.Engine().Texts)
        marks += recorded.Text == u"X" ? 1 : 0;
    EXPECT_EQ(marks, 2) << "long-term and gross proceeds";
    for (int line = 0; line < 5; ++line)
        ExpectAt(Find(PayerAddressBlock.Lines[line]), At(6.5, 5 + line) + QPointF(0, slot), "payer line");
    // The payer check above compares against the block as it is now, so it would also pass with
    // four lines. A filled fifth line shows that the sheet really used the full block.
    ASSERT_FALSE(PayerAddressBlock.Lines[4].isEmpty()) << "five lines, not refilled with four";

    device.Engine().Texts.clear();
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(0);
    ExpectAt(Find("XXX-XX-6789"), At(27, 14.5), "masked on the other copy A");
    ExpectAt(Find("BLDG C"), At(6.5, 21), "the recipient block's fifth line");
    ExpectAt(Find("06/01/2012"), At(43, 4.7), "slot 0");
}

TEST_F(CopyALayout, BStateIdsAboveElevenCharactersPrintInEightPoints)
{
    TTable& ids = Module().Csid;
    // The ids lie on both sides of the limit: eleven characters keep 10 points, twelve drop to 8.
    // Each belongs to a state of its own so that the return can be matched to its case.
    const struct {
        const char* State;
        const char* Id;
        int Size;
    } cases[] = {{"NY", "12345678901", 10}, {"NJ", "123456789012", 8}};
    for (const auto& c : cases) {
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(c.State));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(c.Id));
        ids.Post();
    }
    AddReturns(7, QStringLiteral("ACME"), {{{"Name1", "FIRST"}, {"ReportingState", "NY"}}});
    TFormTemplate* w = OpenWith(7, {{"Name1", "SECOND"}, {"ReportingState", "NJ"}});
    // One window prints both returns. For each the recording is cleared and the recipient block
    // rebuilt, because neither follows the cursor by itself.
    for (w->Returns().First(); !w->Returns().Eof(); w->Returns().Next()) {
        device.Engine().Texts.clear();
        w->BuildRecipientAddress(false, false);
        w->PrintPreprintedCopyA(0);
        const QString state = w->Returns().FieldByName(QStringLiteral("ReportingState")).AsString();
        for (const auto& c : cases) {
            if (state != QLatin1String(c.State))
                continue;
            const TRecordedText* id = Find(QLatin1String(c.Id));
            ExpectAt(id, At(69, 27.6), c.Id);
            // ExpectAt reports a missing id but does not end the test, so the font is read only
            // when the text was found.
            if (id) {
                EXPECT_EQ(id->Font.pointSize(), c.Size) << c.Id;
            }
            ExpectAt(Find(QLatin1String(c.State)), At(73, 25.6), "box 13");
        }
    }
}

} // namespace

namespace {

TEST_F(CopyALayout, CSheetsHoldThreeReturnsWithTheThreeDescriptionsAndTheCodeBesideTheFairMarketValue)
{
    DesktopSettings().SuppressZero = true;
    // A return without a date, a code or a fair market value, stored beforehand for the second
    // half of the test.
    AddReturns(8, QStringLiteral("ACME"), {{{"Name1", "NO DATE"}, {"TIN", "123456789"}, {"TINType", "SSN"}}});
    TFormTemplate* w = OpenWith(8, {{"Name1", "JANE DOE"}, {"Name2", "TRUSTEE"}, {"Street", "1 MAIN ST"},
                                    {"Street2", "BLDG C"}, {"Apartment", "4B"}, {"City", "ALBANY"}, {"State", "NY"},
                                    {"Zip", "12207"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Account", "C-100"},
                                    {"Canceled", QDate(2012, 5, 1)}, {"Amount", 1234.5}, {"Interest", 0.0},
                                    {"Description1", "MORTGAGE"}, {"Description2", "123 ELM ST"},
                                    {"Description3", "LOAN 2"}, {"Liable", true}, {"ECode", "D"},
                                    {"FairMarket", -12.34}});
    // Finds a return by name and rebuilds the recipient block for it. The name must be in the
    // table, since the loop ends only on a match.
    const auto moveTo = [w](const char* name) {
        for (w->Returns().First(); w->Returns().FieldByName(QStringLiteral("Name1")).AsString() != QLatin1String(name);)
            w->Returns().Next();
        w->BuildRecipientAddress(false, false);
    };
    moveTo("JANE DOE");
    dialog->chA->setChecked(true);
    dialog->chSuppressTIN->setChecked(true);
    dialog->chIRSCopy->setChecked(true);
    w->PrintPreprintedCopyA(2);
    // The third slot starts at 11 / 3 * 2 * 100 = 733.3 pixels, which tests the spacing over two
    // steps and not just one.
    const double slot = 11.0 / 3 * 2 * kDpi;
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"123-45-6789", 27, 10.8}, // never masked on the federal copy
        {"98-7654321", 10, 10.8},
        {"JANE DOE", 6.5, 12.8},
        {"TRUSTEE", 6.5, 13.8},
        {"1 MAIN ST #4B", 6.5, 15.8},
        {"C-100", 7, 19.8},
        {"05/01/2012", 43, 4.8},
        {"     1234.50", 42, 6.6},
        {"MORTGAGE", 43, 11.3},
        {"123 ELM ST", 43, 12.3},
        {"LOAN 2", 43, 13.3},
        {"X", 66, 15.5}, // personally liable
        {"D", 46.5, 19.9},
        {"(     12.34)", 56, 19.9},
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    ExpectAt(Find(FormatCityStateZip40("ALBANY", "NY", "12207", "")), At(6.5, 17.8) + QPointF(0, slot), "city line");
    EXPECT_EQ(Find("BLDG C"), nullptr) << "no second street on the federal copy";
    EXPECT_EQ(Find("        0.00"), nullptr) << "a zero interest under the zero rule";
    TClientAddressRecord four;
    FWDM->GetClientAddress(four, false);
    for (int line = 0; line < 4; ++line)
        ExpectAt(Find(four.Lines[line]), At(6.5, 4.8 + line) + QPointF(0, slot), "payer line");

    // Without a date or a code boxes 1 and 6 stay empty.
    moveTo("NO DATE");
    device.Engine().Texts.clear();
    // Switching the federal copy off while truncation stays on brings the masked TIN back.
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(0);
    ExpectAt(Find("XXX-XX-6789"), At(27, 10.8), "masked on the other copy A");
    for (const TRecordedText& recorded : device.Engine().Texts) {
        const bool box1 = std::abs(recorded.At.y() - At(43, 4.8).y()) < 1 && recorded.At.x() > At(40, 0).x();
        const bool box6 = std::abs(recorded.At.x() - At(46.5, 0).x()) < 1;
        EXPECT_FALSE(box1 || box6) << recorded.Text.toStdString();
    }
}

TEST_F(CopyALayout, TransmittalTicksTheFormsBoxAndPrintsTheTotalOfItsTotalBox)
{
    // Each form names the field behind its reported total and the column of its box on the 1096. A
    // form that declared a neighbour's column would fail here.
    const struct {
        int Row;
        const char* BoxTwo;
        double TypeColumn;
    } forms[] = {{8, "Amount", 48.5}, {9, "Receipts", 54}, {11, "HCTCAdvance", 69.5}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.Row);
        // OpenWith creates a new painter before it lets go of the old one, so the old painter must
        // be released first. The recording is cleared as well, or the previous form's box and
        // total would still be found.
        painter.reset();
        device.Engine().Texts.clear();
        TFormTemplate* w = OpenWith(form.Row, {{"Name1", "JANE DOE"}, {form.BoxTwo, 350.5}, {"Summary", true}});
        const T1096Request request{w->FormName(), w->Form().Window.FormCode.toString(),
                                   w->Form().Printing.TypeBoxColumn1096, false};
        T1096Filer filer;
        filer.Name1 = QStringLiteral("ACME PAYER");
        // The figures are given by the test and not counted from the table, so the count of 2 need
        // not match the single stored return. The total in cents, 35050, must print as 350.50.
        Print1096(w->Grid(), filer, {2, 0, CurrencyFromCents(35050)}, request, {});
        const TRecordedText* box = nullptr;
        const TRecordedText* total = nullptr;
        for (const TRecordedText& recorded : device.Engine().Texts) {
            if (recorded.Text.trimmed() == u"350.50")
                total = &recorded;
            if (recorded.Text == u"X" && std::abs(recorded.At.y() - 25.5 / 6 * kDpi) < 1)
                box = &recorded;
        }
        ExpectAt(box, At(form.TypeColumn, 25.5), "the form's box of the preprinted 1096");
        ExpectAt(total, At(64, 20.9), "box 5, total amount reported");
        // Each window is closed before the next form is opened in the same test.
        Close(w);
    }
}

TEST_F(CopyALayout, CapSheetsHoldThreeReturnsWithoutTheApartmentLineOrASecondName)
{
    DesktopSettings().SuppressZero = true;
    // Name2 is set although the federal copy has no place for it. That makes its absence there,
    // and its presence in the recipient block, worth checking.
    TFormTemplate* w = OpenWith(9, {{"Name1", "JANE DOE"}, {"Name2", "TRUSTEE"}, {"Street", "1 MAIN ST"},
                                    {"Apartment", "4B"}, {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"},
                                    {"TIN", "123456789"}, {"TINType", "SSN"}, {"Account", "CAP-1"},
                                    {"TransactionDate", QDate(2012, 6, 30)}, {"Receipts", 1234.5}, {"Shares", 1500},
                                    {"Classes", "COMMON A"}});
    // Copy A's block as the run builds it: no apartment line.
    w->BuildRecipientAddress(true, false);
    dialog->chA->setChecked(true);
    dialog->chSuppressTIN->setChecked(true);
    dialog->chIRSCopy->setChecked(true);
    // The federal copy joins the apartment to the street on its own, even though the recipient
    // block was built without an apartment line.
    w->PrintPreprintedCopyA(1);
    const double slot = 11.0 / 3 * kDpi;
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"123-45-6789", 26, 11.25}, // never masked on the federal copy
        {"98-7654321", 10, 11.25},
        {"JANE DOE", 6.5, 13.9},
        {"1 MAIN ST #4B", 6.5, 15.9},
        {"CAP-1", 7, 19.9},
        {"06/30/2012", 42.5, 4.9},
        {"     1234.50", 41, 6.9},
        {"     1500", 42, 8.9}, // right-aligned in nine places
        {"COMMON A", 56, 8.9},
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    ExpectAt(Find(FormatCityStateZip40("ALBANY", "NY", "12207", "")), At(6.5, 17.9) + QPointF(0, slot), "city line");
    EXPECT_EQ(Find("TRUSTEE"), nullptr) << "no Name2 on the federal copy";

    // The other copy A: the block's lines 2 to 6, the name on line 2, no "APT".
    device.Engine().Texts.clear();
    // The recipient block built above is printed as it stands, so the apartment stays away here
    // without any further call.
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(0);
    ExpectAt(Find("XXX-XX-6789"), At(26, 11.25), "masked on the other copy A");
    ExpectAt(Find("JANE DOE"), At(6.5, 14), "the name on line 2");
    ExpectAt(Find("TRUSTEE"), At(6.5, 15), "Name2 in the block");
    ExpectAt(Find("1 MAIN ST"), At(6.5, 16), "the street next");
    for (const TRecordedText& recorded : device.Engine().Texts)
        EXPECT_FALSE(recorded.Text.startsWith(u"APT")) << recorded.Text.toStdString();

    // Without a date box 1 stays empty; a zero count follows the zero rule.
    w->Returns().Edit();
    // The fields are changed in an edit that is not posted. Printing sees the changed values, and
    // the Cancel afterwards puts the stored return back.
    w->Returns().FieldByName(QStringLiteral("TransactionDate")).Clear();
    w->Returns().FieldByName(QStringLiteral("Shares")).SetValue(0);
    device.Engine().Texts.clear();
    w->PrintPreprintedCopyA(0);
    w->Returns().Cancel();
    for (const TRecordedText& recorded : device.Engine().Texts) {
        const bool box1 = std::abs(recorded.At.y() - At(0, 4.9).y()) < 1;
        const bool box3 = std::abs(recorded.At.y() - At(0, 8.9).y()) < 1 && std::abs(recorded.At.x() - At(42, 0).x()) < 1;
        EXPECT_FALSE(box1 || box3) << recorded.Text.toStdString();
    }
}

} // namespace

namespace {

class GCopyALayout : public CopyALayout {
protected:
    // Stores one state number for the client. The forms look it up by the return's state, so it
    // must be there before that return is printed.
    void AddStateId(const char* state, const char* id)
    {
        TTable& ids = Module().Csid;
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
        ids.Post();
    }
    // Goes to the return with this name, rebuilds the recipient block for it and drops what was
    // recorded so far, so the next print starts clean. The name must exist, because the loop stops
    // only on a match. Options that a test has set in the dialog are left as they are.
    void MoveTo(TFormTemplate* w, const char* name)
    {
        for (w->Returns().First(); w->Returns().FieldByName(QStringLiteral("Name1")).AsString() != QLatin1String(name);)
            w->Returns().Next();
        w->BuildRecipientAddress(false, false);
        device.Engine().Texts.clear();
    }
};

TEST_F(GCopyALayout, GItemsStandInTheirBoxesAndTheFilersUseTextStaysOffTheFederalCopy)
{
    DesktopSettings().SuppressZero = true;
    // Twelve characters for NJ and eleven for NY, one on each side of this form's limit for the
    // small font.
    AddStateId("NJ", "123456789012");
    AddStateId("NY", "12345678901");
    // The blank box holds 1500.00 here and 25.00 in the other return, which puts them on opposite
    // sides of the amount from which the filer's text is dropped.
    AddReturns(10, QStringLiteral("ACME"),
               {{{"Name1", "LARGE INTEREST"}, {"TIN", "123456780"}, {"TINType", "SSN"}, {"BlankBox", 1500.0},
                 {"State1", "NY"}}});
    TFormTemplate* w = OpenWith(10, {{"Name1", "JANE DOE"}, {"Name2", "TRUSTEE"}, {"Street", "1 MAIN ST"},
                                     {"Apartment", "4B"}, {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"},
                                     {"TIN", "123456789"}, {"TINType", "SSN"}, {"Account", "G-100"},
                                     {"Box1", 1234.5}, {"Box2", 300.0}, {"Box3", "2011"}, {"Box4", 0.0},
                                     {"Box5", 5.0}, {"Box6", 6.0}, {"Box7", 7.0}, {"Box8", true}, {"Box9", 9.0},
                                     {"BlankBox", 25.0}, {"State1", "NJ"}, {"State1IncomeTax", -12.34}});
    MoveTo(w, "JANE DOE");
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(1);
    const double slot = 11.0 / 3 * kDpi;
    // The year in box 3 is a stored text and prints unpadded. The filer's text joins the word
    // INTEREST to an amount without padding, unlike the boxed amounts, which fill twelve places.
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"98-7654321", 10, 10.8},
        {"123-45-6789", 27, 10.8},
        {"G-100", 7, 19.8},
        {"     1234.50", 42, 5.8},
        {"      300.00", 42, 8.8},
        {"2011", 45.5, 10.8},
        {"        5.00", 42, 13.8},
        {"        6.00", 56, 13.8},
        {"        7.00", 42, 15.8},
        {"X", 66, 15.95}, // box 8
        {"        9.00", 42, 17.8},
        {"INTEREST 25.00", 55, 17.8},
        {"NJ", 42.5, 19.75},
        {"123456789012", 46.5, 19.75},
        {"(     12.34)", 57, 19.75},
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    EXPECT_EQ(Find("         0.00"), nullptr) << "a zero box 4 under the zero rule";
    // The small font must apply to the id alone. The state income tax is printed after it, so its
    // 10 points show that the font was set back.
    const TRecordedText* id = Find("123456789012");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->Font.pointSize(), 8) << "a state id above eleven characters";
    const TRecordedText* after = Find("(     12.34)");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Font.pointSize(), 10) << "the font back after box 10b";

    // The federal copy A has no filer's-use text.
    device.Engine().Texts.clear();
    // The same return and slot are printed again with only the federal switch changed, so the
    // missing text is due to that switch and not to the data.
    dialog->chIRSCopy->setChecked(true);
    w->PrintPreprintedCopyA(1);
    EXPECT_EQ(Find("INTEREST 25.00"), nullptr);
    ExpectAt(Find("1 MAIN ST #4B"), At(6.5, 15.8) + QPointF(0, slot), "the federal copy's street line");

    // Interest of 1,000.00 or more is no filer's-use text at all; an id of eleven keeps 10 points.
    MoveTo(w, "LARGE INTEREST");
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(0);
    for (const TRecordedText& recorded : device.Engine().Texts)
        EXPECT_FALSE(recorded.Text.startsWith(QStringLiteral("INTEREST"))) << recorded.Text.toStdString();
    const TRecordedText* eleven = Find("12345678901");
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(eleven->Font.pointSize(), 10);
    ExpectAt(eleven, At(46.5, 19.75), "box 10b");
}

TEST_F(GCopyALayout, GTransmittalTicksTheBoxOfFormCodeFAtColumn64Point1AndPrintsOnlyTheFederalFigure)
{
    TFormTemplate* w = OpenWith(10, {{"Name1", "JANE DOE"}, {"Box4", 350.5}, {"Summary", true}});
    const T1096Request request{w->FormName(), w->Form().Window.FormCode.toString(),
                               w->Form().Printing.TypeBoxColumn1096, false};
    T1096Filer filer;
    filer.Name1 = QStringLiteral("ACME PAYER");
    // Here the second figure, the federal tax, carries the amount and the total is zero, the
    // reverse of the other transmittal tests. This shows that each figure goes to its own box.
    Print1096(w->Grid(), filer, {1, CurrencyFromCents(35050), 0}, request, {});
    const TRecordedText* box = nullptr;
    const TRecordedText* federal = nullptr;
    // The one amount allowed is the federal figure. A zero total printed as 0.00 would contain a
    // point and fail the test.
    for (const TRecordedText& recorded : device.Engine().Texts) {
        if (recorded.Text.trimmed() == u"350.50")
            federal = &recorded;
        else
            EXPECT_FALSE(recorded.Text.contains(u'.')) << "another amount: " << recorded.Text.toStdString();
        if (recorded.Text == u"X" && std::abs(recorded.At.y() - 25.5 / 6 * kDpi) < 1)
            box = &recorded;
    }
    ExpectAt(box, At(64.1, 25.5), "the 1099-G box of the preprinted 1096");
    ExpectAt(federal, At(47, 20.9), "box 4, federal income tax withheld");
    EXPECT_EQ(Form1096TokenValue("~F", {}, {}, request, w->Grid()), "+") << "the image's 1099-G box";
    EXPECT_EQ(Form1096TokenValue("~A", {}, {}, request, w->Grid()), ",");
}

} // namespace

namespace {

// Box 7 moves two columns right beside the federal copy's own lines; CT's id has thirteen characters, NJ's fourteen.
TEST_F(GCopyALayout, OidItemsStandInTheirBoxesAndBoxSevenFollowsFedCopyA)
{
    // This form allows two characters more than 1099-G before it shrinks the id: thirteen stay at
    // 10 points and fourteen go to 8.
    AddStateId("NJ", "12345678901234");
    AddStateId("CT", "1234567890123");
    AddReturns(4, QStringLiteral("ACME"), {{{"Name1", "THIRTEEN"}, {"State1", "CT"}}});
    TFormTemplate* w = OpenWith(4, {{"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"},
                                    {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}, {"TIN", "123456789"},
                                    {"TINType", "SSN"}, {"Account", "OID-1"}, {"CorrectedG", true},
                                    {"Original", 1234.5}, {"Other", 2.0}, {"Early", 3.0}, {"Federal", 4.0},
                                    {"Description1", "BOND 2020"}, {"Description2", "SERIES B"},
                                    {"OriginalUS", 6.0}, {"Investment", 7.0}, {"SecondTINNotice", true},
                                    {"State1", "NJ"}, {"State1IncomeTax", -12.34}});
    MoveTo(w, "JANE DOE");
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(1);
    const double slot = 11.0 / 3 * kDpi;
    // Box 7 is expected at column 40 in this print because the federal switch is off; the second
    // print below looks for it at 42. The two descriptions stand on consecutive lines.
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"X", 33, 2.9},
        {"98-7654321", 10, 10.8},
        {"123-45-6789", 27, 10.8},
        {"     1234.50", 42, 5.5},
        {"        2.00", 42, 8.5},
        {"        3.00", 42, 10.8},
        {"        4.00", 56, 10.8},
        {"BOND 2020", 43, 12.8},
        {"SERIES B", 43, 13.8},
        {"        6.00", 42, 15.8},
        {"        7.00", 40, 17.8},
        {"OID-1", 7, 19.8},
        {"NJ", 41, 19.8},
        {"12345678901234", 44.5, 19.8},
        {"(     12.34)", 57, 19.8},
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    // Find("X") already gives the CORRECTED mark, so the second TIN notice is looked up by its
    // place.
    EXPECT_TRUE(MarkedAt(At(36.5, 19.9) + QPointF(0, slot))) << "the second TIN notice";
    EXPECT_EQ(Find("12345678901234")->Font.pointSize(), 8) << "a state id above thirteen characters";
    EXPECT_EQ(Find("(     12.34)")->Font.pointSize(), 10) << "the font back after box 9";

    device.Engine().Texts.clear();
    dialog->chIRSCopy->setChecked(true);
    w->PrintPreprintedCopyA(1);
    // Only the federal switch has changed, so the move of two columns, or 20 pixels, comes from it
    // alone.
    ExpectAt(Find("        7.00"), At(42, 17.8) + QPointF(0, slot), "box 7 of the federal copy");
    ExpectAt(Find("1 MAIN ST #4B"), At(6.5, 15.8) + QPointF(0, slot), "the federal copy's street line");
    ExpectAt(Find("JANE DOE"), At(6.5, 12.8) + QPointF(0, slot), "the federal copy's name");

    // The federal switch is still on for this return. The id's font depends only on the id's
    // length, so the check holds on this copy too.
    MoveTo(w, "THIRTEEN");
    w->PrintPreprintedCopyA(0);
    const TRecordedText* thirteen = Find("1234567890123");
    ASSERT_NE(thirteen, nullptr);
    EXPECT_EQ(thirteen->Font.pointSize(), 10) << "thirteen characters keep 10 points";
}

// These forms tick their box on the 1096's second type row; none reports federal withholding there.
TEST_F(GCopyALayout, TransmittalsOfTheSecondTypeRowTickTheirBoxes)
{
    // Columns of the boxes on the second type row. The fields differ from form to form, but each
    // is given the same amount, which keeps the check for stray amounts simple.
    const struct {
        int Row;
        const char* Box;
        double Column;
    } forms[] = {{4, "Original", 22.5}, {15, "Box1", 12.5}, {14, "Gross", 43.5}, {16, "Box1", 48.5},
                 {25, "Box1", 75.5}, {23, "IRA", 63.9}, {21, "SharePrice", 53.25}, {22, "FMVG", 58.5}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.Row);
        painter.reset(); // the device takes one painter at a time
        device.Engine().Texts.clear();
        TFormTemplate* w = OpenWith(form.Row, {{"Name1", "JANE DOE"}, {form.Box, 350.5}, {"Summary", true}});
        const T1096Request request{w->FormName(), w->Form().Window.FormCode.toString(),
                                   w->Form().Printing.TypeBoxColumn1096, false};
        T1096Filer filer;
        filer.Name1 = QStringLiteral("ACME PAYER");
        Print1096(w->Grid(), filer, {1, 0, CurrencyFromCents(35050)}, request, {});
        const TRecordedText* box = nullptr;
        for (const TRecordedText& recorded : device.Engine().Texts) {
            if (recorded.Text == u"X" && std::abs(recorded.At.y() - 29.25 / 6 * kDpi) < 1)
                box = &recorded;
            EXPECT_FALSE(recorded.Text.contains(u'.') && recorded.Text.trimmed() != u"350.50")
                << "another amount: " << recorded.Text.toStdString();
        }
        ExpectAt(box, At(form.Column, 29.25), "the form's box of the preprinted 1096");
        Close(w);
    }
}

// The insured's block beside the policyholder's: closed up with a 9-digit ZIP as 5-4, or on the
// federal copy A the insured's own lines with the ZIP as stored; the insured's SSN truncated as the TIN is.
TEST_F(GCopyALayout, LtcItemsStandInTheirBoxesAndTheInsuredsBlockFollowsFedCopyA)
{
    // The insured's ZIP has nine digits and is stored without a dash, so the two ways of printing
    // it can be told apart. The policyholder and the insured have different SSNs for the same
    // reason.
    TFormTemplate* w = OpenWith(15, {{"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"},
                                     {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}, {"TIN", "123456789"},
                                     {"TINType", "SSN"}, {"Account", "LTC-1"}, {"CorrectedG", true},
                                     {"Box1", 1234.5}, {"Box2", 2.0}, {"PerDiem", true}, {"Qualified", true},
                                     {"Chronic", true}, {"InsTIN", "111223333"}, {"InsName1", "SAM DOE"},
                                     {"InsStreet", "9 OAK AVE"}, {"InsCity", "TROY"}, {"InsState", "NY"},
                                     {"InsZip", "121801234"}, {"Certified", QDate(2012, 6, 15)}});
    MoveTo(w, "JANE DOE");
    // MoveTo rebuilds only the recipient block. The insured's block is built separately and has to
    // be brought up to date for the current return as well.
    w->BuildSecondAddress();
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(false);
    dialog->chSuppressTIN->setChecked(true);
    w->PrintPreprintedCopyA(1);
    const double slot = 11.0 / 3 * kDpi;
    struct TPlace {
        const char* Text;
        double Column, Line;
    };
    // Shared by the prints of the ordinary and the federal copy. It adds the slot offset, so the
    // places listed are those of slot 0.
    const auto expectAll = [&](std::initializer_list<TPlace> places) {
        for (const TPlace& c : places)
            ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    };
    // The two blocks are closed up: the insured's three lines follow each other at 12.8, 13.8 and
    // 14.8, with the ZIP split 5-4. The date certified prints as eight digits without slashes.
    expectAll({
        {"98-7654321", 10, 10.8},
        {"XXX-XX-6789", 26, 10.8},
        {"     1234.50", 42, 5.8},
        {"        2.00", 42, 8.8},
        {"XXX-XX-3333", 57, 10.8},
        {"JANE DOE", 6.5, 13.8},
        {"SAM DOE", 41, 12.8},
        {"9 OAK AVE", 41, 13.8},
        {"TROY NY 12180-1234", 41, 14.8},
        {"LTC-1", 7.5, 19.8},
        {"06152012", 60, 19.8},
    });
    // Collects the marks in printing order and takes the slot offset off again. They are compared
    // by index, so a change in the order of printing fails this test even if each mark is in its
    // place.
    QList<QPointF> marks;
    for (const TRecordedText& recorded : device.Engine().Texts)
        if (recorded.Text == u"X")
            marks << recorded.At - QPointF(0, slot);
    const QList<QPointF> expected{At(32.5, 2.9), At(40.5, 10.8), At(29.6, 19.7), At(51.4, 19)};
    // Stops the test when the numbers differ, since the loop below indexes both lists.
    ASSERT_EQ(marks.size(), expected.size()) << "corrected, per diem, qualified, chronically ill";
    for (qsizetype i = 0; i < marks.size(); ++i) {
        EXPECT_NEAR(marks[i].x(), expected[i].x(), 1.0) << i;
        EXPECT_NEAR(marks[i].y(), expected[i].y(), 1.0) << i;
    }

    device.Engine().Texts.clear();
    dialog->chIRSCopy->setChecked(true);
    w->PrintPreprintedCopyA(1);
    // On the federal copy the insured's lines leave room for the parts that are blank: the street
    // is at 15.8 and the city at 17.8. The ZIP now prints as its nine stored digits, and both SSNs
    // are whole although truncation is still on.
    expectAll({
        {"123-45-6789", 26, 10.8},
        {"111-22-3333", 57, 10.8},
        {"JANE DOE", 6.5, 12.8},
        {"1 MAIN ST #4B", 6.5, 15.8},
        {"ALBANY NY 12207", 6.5, 17.8},
        {"SAM DOE", 41, 12.8},
        {"9 OAK AVE", 41, 15.8},
        {"TROY NY 121801234", 41, 17.8},
    });

    // Foreign: each block's foreign line; no date certified prints nothing.
    w->Returns().Edit();
    w->Returns().FieldByName(QStringLiteral("Foreign")).SetValue(true);
    w->Returns().FieldByName(QStringLiteral("Street3")).SetValue(QStringLiteral("LONDON SW1"));
    w->Returns().FieldByName(QStringLiteral("InsStreet3")).SetValue(QStringLiteral("PARIS 75001"));
    w->Returns().FieldByName(QStringLiteral("Certified")).Clear();
    for (const bool fedCopyA : {true, false}) {
        SCOPED_TRACE(fedCopyA);
        dialog->chIRSCopy->setChecked(fedCopyA);
        // The edited foreign fields reach the two address blocks only when these are built again.
        // It is done in both passes, so neither depends on what the other left behind.
        w->BuildRecipientAddress(false, false);
        w->BuildSecondAddress();
        device.Engine().Texts.clear();
        w->PrintPreprintedCopyA(1);
        ExpectAt(Find("PARIS 75001"), At(41, fedCopyA ? 17.8 : 14.8) + QPointF(0, slot), "the insured's foreign line");
        EXPECT_NE(Find("LONDON SW1"), nullptr);
        EXPECT_EQ(Find("TROY NY 121801234"), nullptr);
        // The date certified was the only value with 2012 in it, so any text containing the year
        // would mean the cleared date was still printed.
        for (const TRecordedText& recorded : device.Engine().Texts)
            EXPECT_FALSE(recorded.Text.contains(u"2012")) << recorded.Text.toStdString();
    }
    // Drops the unposted changes, so the stored return is left as it was added.
    w->Returns().Cancel();
}

} // namespace

namespace {

// Every box of the 1099-PATR's preprinted copy A, box 10's type beside its amount; the federal copy's own lines.
TEST_F(GCopyALayout, PatrItemsStandInTheirBoxesAndTheFederalCopyPrintsItsOwnLines)
{
    TFormTemplate* w = OpenWith(5, {{"Name1", "JANE DOE"}, {"Name2", "FARMS"}, {"Street", "1 MAIN ST"},
                                    {"Apartment", "4B"}, {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"},
                                    {"TIN", "123456789"}, {"TINType", "SSN"}, {"Account", "PATR-1"},
                                    {"CorrectedG", true}, {"SecondTINNotice", true}, {"Patronage", 1234.5},
                                    {"NonPatronage", 2.0}, {"PerUnitRetain", 3.0}, {"Federal", 4.0},
                                    {"Redemption", 5.0}, {"DomesticDeduction", 6.0}, {"InvestmentCredit", 7.0},
                                    {"WorkOpportunityCredit", 8.0}, {"PatronAMTAdjustment", -9.0}, {"Box10", 10.0},
                                    {"Box10Type", "SMALL EMP HLTHC"}});
    MoveTo(w, "JANE DOE");
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(1);
    const double slot = 11.0 / 3 * kDpi;
    // Amounts fill twelve places, and the negative adjustment keeps that width inside its
    // parentheses. The type of box 10 is a plain text on the same line as its amount, twelve
    // columns to the right.
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"X", 33, 2.9},
        {"98-7654321", 10, 10.75},
        {"123-45-6789", 26, 10.75},
        {"     1234.50", 42, 4.8},
        {"        2.00", 42, 6.8},
        {"        3.00", 42, 8.8},
        {"        4.00", 42, 10.8},
        {"        5.00", 42, 13.8},
        {"        6.00", 56, 13.8},
        {"        7.00", 56, 15.8},
        {"        8.00", 42, 17.8},
        {"(      9.00)", 56, 17.8},
        {"       10.00", 42, 19.8},
        {"SMALL EMP HLTHC", 54, 19.8},
        {"PATR-1", 7, 19.75},
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    // The CORRECTED mark is the one Find returns, so this second mark is checked by position.
    EXPECT_TRUE(MarkedAt(At(36.5, 19.75) + QPointF(0, slot))) << "the second TIN notice";

    device.Engine().Texts.clear();
    dialog->chIRSCopy->setChecked(true);
    w->PrintPreprintedCopyA(1);
    // The federal copy's own lines stand two apart from the second name to the street and from the
    // street to the city, which leaves the second street's place free between them.
    ExpectAt(Find("JANE DOE"), At(6.5, 12.75) + QPointF(0, slot), "the federal copy's name");
    ExpectAt(Find("FARMS"), At(6.5, 13.75) + QPointF(0, slot), "its second name line");
    ExpectAt(Find("1 MAIN ST #4B"), At(6.5, 15.75) + QPointF(0, slot), "its street line");
    ExpectAt(Find("ALBANY NY 12207"), At(6.5, 17.75) + QPointF(0, slot), "its city line");
}

// The preprinted 1096's 1099-PATR box at column 27.5 of the second type row, with box 4 as federal.
TEST_F(GCopyALayout, PatrTransmittalTicksItsBoxAtColumn27Point5)
{
    TFormTemplate* w = OpenWith(5, {{"Name1", "JANE DOE"}, {"Patronage", 350.5}, {"Summary", true}});
    const T1096Request request{w->FormName(), w->Form().Window.FormCode.toString(),
                               w->Form().Printing.TypeBoxColumn1096, false};
    T1096Filer filer;
    filer.Name1 = QStringLiteral("ACME PAYER");
    // Box 4 is given as 4.00 and the total as 350.50. The test looks only at the type box, so
    // these amounts are not checked here.
    Print1096(w->Grid(), filer, {1, CurrencyFromCents(400), CurrencyFromCents(35050)}, request, {});
    const TRecordedText* box = nullptr;
    for (const TRecordedText& recorded : device.Engine().Texts)
        if (recorded.Text == u"X" && std::abs(recorded.At.y() - 29.25 / 6 * kDpi) < 1)
            box = &recorded;
    ExpectAt(box, At(27.5, 29.25), "the 1099-PATR box of the preprinted 1096");
}

// 1099-S on its copy A: box 1's date, four lines of box 3 and box 4's mark; a return
// without a date of closing prints nothing in box 1.
TEST_F(GCopyALayout, SItemsStandInTheirBoxesAndAnEmptyClosingPrintsNothing)
{
    // The return without a closing date has a description, so that something recognisable is still
    // printed for it.
    AddReturns(14, QStringLiteral("ACME"), {{{"Name1", "NO DATE"}, {"Closing", QVariant()}, {"Description1", "LOT 7"}}});
    TFormTemplate* w = OpenWith(14, {{"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "ALBANY"},
                                     {"State", "NY"}, {"Zip", "12207"}, {"TIN", "123456789"}, {"TINType", "SSN"},
                                     {"Account", "ESC-9"}, {"CorrectedG", true}, {"Closing", QDate(2012, 6, 15)},
                                     {"Gross", 250000.0}, {"Tax", 321.5}, {"Receive", true},
                                     {"Description1", "1200 MAIN STREET"}, {"Description2", "UNIT 4B"},
                                     {"Description3", "CITY OF ALBANY"}, {"Description4", "PARCEL 17"}});
    MoveTo(w, "JANE DOE");
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(false);
    dialog->chSuppressTIN->setChecked(true);
    w->PrintPreprintedCopyA(2);
    const double slot = 2 * 11.0 / 3 * kDpi;
    // Gross and tax fill thirteen places on this form. The four description lines follow each
    // other from 11.5, and the date prints with slashes, unlike the one on 1099-LTC.
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"X", 33, 2.9},
        {"98-7654321", 10, 10.75},
        {"XXX-XX-6789", 27, 10.75},
        {"06/15/2012", 43, 5.25},
        {"    250000.00", 42, 8.25},
        {"1200 MAIN STREET", 43, 11.5},
        {"UNIT 4B", 43, 12.5},
        {"CITY OF ALBANY", 43, 13.5},
        {"PARCEL 17", 43, 14.5},
        {"       321.50", 42, 19.75},
        {"ESC-9", 7, 19.75},
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    // The CORRECTED mark comes first in the recording, so box 4 is looked up at its own place.
    EXPECT_TRUE(MarkedAt(At(66, 17.5) + QPointF(0, slot))) << "box 4";

    MoveTo(w, "NO DATE");
    device.Engine().Texts.clear();
    w->PrintPreprintedCopyA(0);
    // Shows that the print did reach this return. Without it, the loop below would also pass if
    // nothing had been recorded.
    EXPECT_NE(Find("LOT 7"), nullptr);
    for (const TRecordedText& recorded : device.Engine().Texts)
        EXPECT_GT(std::abs(recorded.At.y() - At(0, 5.25).y()), 1) << "box 1 empty: " << recorded.Text.toStdString();
}

} // namespace

// The 1098 client's choice keeps the apartment off copy A: the bare street on
// the federal copy and no apartment line in the block of the other.
TEST_F(CopyALayout, T98ApartmentFollowsTheClientsChoiceOnBothCopiesA)
{
    const struct {
        bool Alone;
        const char* FedStreet;
    } cases[] = {{false, "1 MAIN ST #4B"}, {true, "1 MAIN ST"}};
    TFormTemplate* w = OpenWith(17, {{"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"},
                                     {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}, {"TIN", "123456789"},
                                     {"TINType", "SSN"}, {"Interest", 1234.5}});
    dialog->chA->setChecked(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Alone);
        // The choice has to be stored before PrintApartmentPlace is asked on the next line. The
        // answer then decides whether the recipient block is built without an apartment line.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("T98SuppressApartment"), c.Alone);
        w->BuildRecipientAddress(w->PrintApartmentPlace(TApartmentPlace::ByEngine), false);
        device.Engine().Texts.clear();
        dialog->chIRSCopy->setChecked(true);
        w->PrintPreprintedCopyA(0);
        // The federal copy follows the client's choice when it joins the street, not the recipient
        // block: "#4B" is there in the first case and gone in the second.
        ExpectAt(Find(QLatin1String(c.FedStreet)), At(6.45, 15.8), "the federal copy's street");
        ExpectAt(Find("      1234.50"), At(42, 10.8), "box 1");

        device.Engine().Texts.clear();
        dialog->chIRSCopy->setChecked(false);
        w->PrintPreprintedCopyA(0);
        // "4B" occurs only in the apartment field, so finding it in any text means the apartment
        // was printed, whatever line or prefix it has.
        bool apartment = false;
        for (const TRecordedText& recorded : device.Engine().Texts)
            apartment = apartment || recorded.Text.contains(QStringLiteral("4B"));
        EXPECT_EQ(apartment, !c.Alone) << "the block's apartment";
    }
}

// 1098-C on its copy A, a page a return: the dates, the vehicle, the amounts
// in fifteen characters and box 6a's yes mark; no date prints nothing.
TEST_F(CopyALayout, T98CItemsStandInTheirBoxesAndAnEmptyDatePrintsNothing)
{
    // Box 4b is set to an empty value and box 6b to a negative one. Box 6a is true, so its yes
    // place must be marked and its no place left blank.
    TFormTemplate* w = OpenWith(18, {{"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "ALBANY"},
                                     {"State", "NY"}, {"Zip", "12207"}, {"TIN", "123456789"}, {"TINType", "SSN"},
                                     {"CorrectedG", true}, {"Box1", QDate(2012, 2, 3)}, {"Box2a", "2009"},
                                     {"Box2b", "CHEVROLET"}, {"Box2c", "SILVERADO"}, {"Box3", "1GCEK19T41E100001"},
                                     {"Box4a", true}, {"Box4b", QVariant()}, {"Box4c", 1234.5}, {"Box6a", true},
                                     {"Box6b", -12.5}, {"Box7", true}});
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(false);
    w->PrintPreprintedCopyA(0);
    // The sheet holds a single return, so no slot offset is added. Both amounts fill fifteen
    // places, and the parentheses of the negative one are part of that width.
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"98-7654321", 10, 14},       {"123-45-6789", 26, 14},      {"02/03/2012", 43, 8.2},
        {"2009", 42, 10.8},           {"CHEVROLET", 47, 10.8},      {"SILVERADO", 57, 10.8},
        {"1GCEK19T41E100001", 43, 14}, {"        1234.50", 44, 21.8}, {"(        12.50)", 11, 37.8},
        {"JANE DOE", 6.5, 18}, // five lines sit a line low
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line), c.Text);
    // Four marks are expected at once: CORRECTED, box 4a, box 6a's yes and box 7. Find would
    // return only the first, so each is looked up by its place.
    for (const auto& [column, line] : {std::pair{33.0, 2.9}, {42.1, 16.0}, {61.5, 35.0}, {66.0, 45.0}})
        EXPECT_TRUE(MarkedAt(At(column, line))) << column << "/" << line;
    EXPECT_FALSE(MarkedAt(At(66, 35))) << "box 6a's no";
    for (const TRecordedText& recorded : device.Engine().Texts)
        EXPECT_GT(std::abs(recorded.At.y() - At(0, 19.2).y()), 1) << "box 4b empty: " << recorded.Text.toStdString();
}

// Box 6a's no on copy A, when the donee gave nothing for the vehicle.
TEST_F(CopyALayout, T98CBox6aPrintsItsNoWhenNotSet)
{
    // The flag is stored as false, and the box then needs a mark of its own. Leaving it blank
    // would not be the same as answering no.
    TFormTemplate* w = OpenWith(18, {{"Name1", "JANE DOE"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"Box6a", false}});
    dialog->chA->setChecked(true);
    w->PrintPreprintedCopyA(0);
    EXPECT_TRUE(MarkedAt(At(66, 35)));
    EXPECT_FALSE(MarkedAt(At(61.5, 35)));
}

namespace {

// Form 5498 two a sheet: slot 1 lies 5.5 in lower, the five payer lines stay,
// box 7 takes one "X" a kind and an empty box 12a prints nothing.
TEST_F(CopyALayout, P5498SheetsHoldTwoReturnsWithSingleMarksAndNoEmptyDate)
{
    // Five indicator flags are set at once, which a real account would not need, so that one print
    // covers all five mark places.
    TFormTemplate* w = OpenWith(23, {{"Name1", "JANE DOE"}, {"Name2", "TRUSTEE"}, {"Street", "1 MAIN ST"},
                                     {"Street2", "BLDG C"}, {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"},
                                     {"TIN", "123456789"}, {"TINType", "SSN"}, {"Account", "IRA-7"},
                                     {"IRA", 1500.0}, {"Rechar", -12.5}, {"IRAInd", true}, {"SEPInd", true},
                                     {"SIMPLEInd", true}, {"RothIRAInd", true}, {"RMDInd", true},
                                     {"Box12a", QVariant()}, {"Box12b", 300.0}});
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(true);
    w->PrintPreprintedCopyA(1);
    // The second return starts half a sheet down, at 550 pixels.
    const double slot = 5.5 * kDpi;
    const struct {
        const char* Text;
        double Column, Line;
    } cases[] = {
        {"123-45-6789", 27, 14.8}, {"98-7654321", 10, 14.8}, {"JANE DOE", 6.5, 16.75}, {"TRUSTEE", 6.5, 17.75},
        {"BLDG C", 6.5, 21},       {"IRA-7", 7, 29.7},       {"     1500.00", 42, 6.7},
        {"(     12.50)", 56, 11.7}, {"      300.00", 56, 21.801},
    };
    for (const auto& c : cases)
        ExpectAt(Find(QLatin1String(c.Text)), At(c.Column, c.Line) + QPointF(0, slot), c.Text);
    for (const auto& [column, line] : {std::pair{44.45, 15.85}, {50.5, 15.85}, {58.4, 15.85}, {66.0, 15.85}, {66.0, 19.85}})
        EXPECT_TRUE(MarkedAt(At(column, line) + QPointF(0, slot))) << column << "/" << line;
    // A date would print with slashes and nothing else on this return contains one, so a slash
    // anywhere betrays an empty date that was printed.
    for (const TRecordedText& recorded : device.Engine().Texts) {
        EXPECT_NE(recorded.Text, u"XX") << "one mark a kind";
        EXPECT_FALSE(recorded.Text.contains(u'/')) << "an empty box 12a: " << recorded.Text.toStdString();
    }
    for (int line = 0; line < 5; ++line)
        ExpectAt(Find(PayerAddressBlock.Lines[line]), At(6.5, 4.9 + line) + QPointF(0, slot), "payer line");
}

} // namespace

namespace {

// The stock option forms' copy A at column 6.45: box 6 closed up, the shares
// in the picture their fraction asks for, nothing for a missing date or a zero
// box 8, and the filer's telephone only when the client prints one.
TEST_F(CopyALayout, StockOptionItemsStandInTheirBoxesWithTheSharesByTheirFraction)
{
    const struct {
        int Row;
        bool Telephone;
        std::initializer_list<std::pair<const char*, QVariant>> Fields;
        std::vector<std::tuple<const char*, double, double>> Printed; // text, column, line
        std::vector<double> EmptyLines;                               // nothing right of column 40 there
    } cases[] = {
        {21,
         false,
         {{"Name1", "JANE DOE"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"OptionGranted", QDate(2010, 5, 6)},
          {"OptionExercised", QVariant()}, {"SharePrice", 12.5}, {"FMV", 20.0}, {"SharesTransferred", 1000.0},
          {"Other1", " "}, {"Other2", "ACME CORP"}, {"Other3", ""}, {"Other4", "12-3456789"}},
         {{"05/06/2010", 43, 5.5}, {"       12.50", 42, 11.8}, {"       20.00", 56, 11.8}, {"    1000", 42, 13.8},
          {"ACME CORP", 43, 16.8}, {"12-3456789", 43, 17.8}, {"123-45-6789", 27, 10.8}, {"98-7654321", 10, 10.8},
          {"ACME PAYER", 6.45, 4.8}},
         {8.5, 18.8, 19.8}},
        {22,
         true,
         {{"Name1", "JANE DOE"}, {"TIN", "123456789"}, {"TINType", "SSN"}, {"FMVG", 7.25}, {"FMVE", 8.0},
          {"SharePrice", 6.5}, {"SharesTransferred", 10.5}, {"TransferDate", QDate(2012, 7, 1)},
          {"SharePriceDetermined", 0.0}},
         {{"        7.25", 42, 11.75}, {"        8.00", 56, 11.75}, {"        6.50", 42, 13.8},
          {"      10.500", 56, 13.8}, {"07/01/2012", 50, 16.3}, {"Telephone: 555-0100", 6.45, 8.8}},
         {19.8}},
    };
    // Zeros are allowed on purpose. The empty box 8 in the second case then comes from that box's
    // own rule and not from the general suppression of zeros.
    DesktopSettings().SuppressZero = false;
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("555-0100"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row);
        // Set before OpenWith, which fills the payer block. The telephone, when wanted, is the
        // fifth payer line: the block starts at 4.8, so it stands at 8.8.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), c.Telephone);
        // The painter of the previous case must be gone before OpenWith creates the next one on
        // the same device.
        painter.reset();
        device.Engine().Texts.clear();
        TFormTemplate* w = OpenWith(c.Row, c.Fields);
        dialog->chA->setChecked(true);
        dialog->chIRSCopy->setChecked(false);
        w->PrintPreprintedCopyA(0);
        for (const auto& [text, column, line] : c.Printed)
            ExpectAt(Find(QLatin1String(text)), At(column, line), text);
        for (const TRecordedText& recorded : device.Engine().Texts) {
            // The payer and recipient texts on the left may share these lines, so only texts
            // beyond column 40, or x = 390, count as filling the box.
            for (double line : c.EmptyLines)
                EXPECT_FALSE(std::abs(recorded.At.y() - At(0, line).y()) < 1 && recorded.At.x() > At(40, 0).x())
                    << line << ": " << recorded.Text.toStdString();
            // The number is stored for both cases. Only the client's print choice differs, and
            // without it no telephone text may appear anywhere on the sheet.
            EXPECT_TRUE(c.Telephone || !recorded.Text.startsWith(u"Telephone")) << "no telephone line";
        }
        Close(w);
    }
}

} // namespace
