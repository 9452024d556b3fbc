// Dates, whole numbers and decimals through the engines, on a made-up form
// over the stock option table (two dates, a decimal share count): the date
// box, the save check and defaults, the text and IRSTAX readers, the roll
// forward's defaults and the IRS payee record written from a typed return.
#include <QBuffer>
#include <QCalendarWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "FormsTestSupport.h"
#include "efile/IrstaxTestSupport.h"
#include "efile/MagMedia.h"
#include "foundation/DBDateEdit.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/StrTable.h"
#include "frame/EfileRun.h"
#include "frame/FormDates.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "frame/FormTransaction.h"
#include "frame/IrstaxImport.h"
#include "frame/RecordTools.h"
#include "frame/TextImport.h"
#include "platform/Abort.h"

namespace {

// The row number ties the test together: the fixture registers the window under it, OpenDated
// opens it, and the roll-forward test takes the table prefix from FormTypeRow(kDatedRow).
constexpr int kDatedRow = 21; // the stock option table: OptionGranted, OptionExercised, SharesTransferred

using enum TBoxKind;

// The two date boxes differ in their last member. dtGranted asks for TDateFirstYear::Tax, so its
// calendar starts on 1/1/2012 for tax year 2012. dtExercised leaves the default and starts a year
// earlier, on 1/1/2011. The new-return test checks both dates.
constexpr TBoxRow kDatedBoxes[] = {
    {"pnGranted", "dtGranted", "1 Date option granted", "OptionGranted", Date, "", GridCell(640, 2, 0, 0), 30, {}, 0,
     0, nullptr, nullptr, TDateFirstYear::Tax},
    {"pnExercised", "dtExercised", "2 Date option exercised", "OptionExercised", Date, "", GridCell(640, 2, 1, 0), 31},
    {"pnPrice", "edPrice", "3 Exercise price per share", "SharePrice", Amount, "", GridCell(640, 2, 0, 1), 32},
    {"pnShares", "edShares", "5 No. of shares transferred", "SharesTransferred", Decimal, "", GridCell(640, 2, 1, 1),
     33},
};
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kDatedFields[] = {
    {"OptionGranted", F::Date, U::RollBox, 6, 15, 0, "OptionGranted", {547, 554, TIrstaxReader::Date}},
    {"OptionExercised", F::Date, U::BlankDate | U::RollBox, 7, 16, 0, "OptionExercised",
     {555, 562, TIrstaxReader::DateOrBlank}},
    {"SharePrice", F::Amount, U::RollBox, 0, 0, '3'},
    {"FMV", F::Amount, U::RollBox, 0, 0, '4'},
    {"SharesTransferred", F::Decimal, U::Zeroed | U::RollBox, 8, 17, 0, "SharesTransferred",
     {563, 570, TIrstaxReader::Decimal}},
    {"Other1", F::Text, U::RollBox, 9, 18, 0, "Other", {575, 599}},
};
// The required date names its message by string id 1040 rather than by a caption. The new-return
// test expects that string's text followed by a full stop, and the focus back on dtGranted.
constexpr TSaveCheck kDatedChecks[] = {
    {TSaveCheckKind::DeliveryPoint},
    {TSaveCheckKind::CorrectionMark, "chCorrectedG"},
    {.Kind = TSaveCheckKind::RequiredDate, .Control = "dtGranted", .StringId = 1040},
    {TSaveCheckKind::Tin},
    {TSaveCheckKind::Required, "edName1", "Name Line 1"},
    {TSaveCheckKind::Required, "edStreet", "Street Address"},
    {TSaveCheckKind::RequiredUnlessForeign, "coState", "State"},
    {TSaveCheckKind::DuplicateTin},
};
// LastDate proposes the date of the return saved before. With none saved it falls back to January
// 1 of the tax year: first 1/1/2012, then 6/30/2012 once a return with that date has been saved.
constexpr TInsertDefault kDatedDefaults[] = {{"OptionGranted", TInsertValue::LastDate}};
// These values stand when the roll forward runs with Initialize set: OptionExercised becomes
// 1/1/2012 and Other1 empty. Without Initialize the prior return's values end up in both fields.
constexpr TRollDefault kDatedRollDefaults[] = {{"OptionExercised", TRollValue::TaxYearStart},
                                               {"Other1", TRollValue::Empty}};
// The field table is a template argument, so it must be a constexpr object with static storage.
// The import, export, roll-forward and e-file lists are derived from it; what is spelled out here
// is the part a field row cannot say.
const TFormDescription kDated = WithFieldTable<kDatedFields>({
    .Identity = {.Row = kDatedRow,
                 .DesignCaption = "3921",
                 .OmbCaption = "OMB No. 1545-2129",
                 .PayerTinCaption = "CORPORATION'S Federal ID Number",
                 .ClientArea = QSize(640, 400),
                 .FirstAmountBox = "edPrice",
                 .Customize = false},
    .Boxes = kDatedBoxes,
    .Rules = {.DefaultTinType = "SSN", .InsertDefaults = kDatedDefaults, .SaveChecks = kDatedChecks},
    .Locate = {.CfspColumn = false},
    .RollForward = {.Defaults = kDatedRollDefaults},
    .Efile = {.WriterClass = "TMag3921", .TypeOfReturn = "N"},
    .Columns = {.Cfsp = false},
});

// The kinds' lists, as the field table derives them.
static_assert(FormFieldLists::ImportReader(kDatedFields[0]) == TImportReader::Date);
// Both date fields have the kind F::Date; the BlankDate use on OptionExercised is what turns its
// reader into the one that accepts an empty column.
static_assert(FormFieldLists::ImportReader(kDatedFields[1]) == TImportReader::DateOrBlank);
// The asserts pick rows by position: 4 is SharesTransferred. A row inserted above it in
// kDatedFields shifts the index here and in the IsZeroed assert.
static_assert(FormFieldLists::ImportReader(kDatedFields[4]) == TImportReader::Decimal);
static_assert(FormFieldLists::ImportReader({"Year", F::Whole}) == TImportReader::Whole);
static_assert(FormFieldLists::FillKind(F::Date) == TEfileFillKind::Date);
static_assert(FormFieldLists::FillKind(F::Whole) == TEfileFillKind::Number);
static_assert(FormFieldLists::FillKind(F::Decimal) == TEfileFillKind::Decimal);
// Zeroing follows from the Zeroed use, not from the numeric kind: a whole number without that use
// stays out, and the share count that carries it is in.
static_assert(!FormFieldLists::IsZeroed({"Year", F::Whole}) && FormFieldLists::IsZeroed(kDatedFields[4]));

// A layout that moved between years: an amount read at its code in 2012 and
// at another in 2011, one read at its code in both, a strict count of 2012 only.
constexpr TFormField kYearsFields[] = {
    {"Cost", F::Amount, 0, 0, 0, '3', nullptr, {.When = TIrstaxWhen::AmountsOf2012},
     FormFieldLists::IrstaxAmountStretch('A', TIrstaxWhen::AmountsOf2011)},
    {"Stocks", F::Amount, 0, 0, 0, '2'},
    {"QtySold", F::Count, U::StrictWhole, 0, 0, 0, nullptr,
     {617, 629, TIrstaxReader::StrictWhole, TIrstaxWhen::AmountsOf2012}},
};
// The second template argument is the reader for text, the third the period given to an amount
// that names none of its own, as Stocks does.
constexpr const auto& kYearsStretches =
    FormFieldLists::kIrstaxFields<kYearsFields, TIrstaxReader::Text, TIrstaxWhen::AmountsOfYear>;
// Three rows make four stretches, because Cost has one for each year's layout. The fifth stands
// ahead of them at index 0, which is why the asserts below start at 1.
static_assert(kYearsStretches.size() == 5);
// Amounts are 12 positions wide from position 55 on, in the order of their codes. Code 3 is the
// third, so it starts at 55 + 2 * 12 = 79 and ends at 90.
static_assert(kYearsStretches[1].First == 79 && kYearsStretches[1].Last == 90
              && kYearsStretches[1].When == TIrstaxWhen::AmountsOf2012);
// The second stretch of a row follows directly after its first and keeps the row's field name.
// Code A is the tenth amount: 55 + 9 * 12 = 163, ending at 174.
static_assert(kYearsStretches[2].First == 163 && kYearsStretches[2].Last == 174
              && kYearsStretches[2].Reader == TIrstaxReader::Amount && kYearsStretches[2].When == TIrstaxWhen::AmountsOf2011
              && FormFieldLists::Same(kYearsStretches[2].Field, "Cost"));
// Code 2 gives 55 + 12 = 67. Stocks states no period, so it takes the AmountsOfYear handed to the
// template.
static_assert(kYearsStretches[3].First == 67 && kYearsStretches[3].When == TIrstaxWhen::AmountsOfYear);
static_assert(kYearsStretches[4].Reader == TIrstaxReader::StrictWhole);
// A count is read strictly when the row has the StrictWhole use; the same kind without it, in the
// next assert, gets the ordinary whole-number reader.
static_assert(FormFieldLists::ImportReader(kYearsFields[2]) == TImportReader::StrictWhole);
static_assert(FormFieldLists::ImportReader({"NumTrx", F::Count}) == TImportReader::Whole);

// Builds one fixed-length record from pairs of a 1-based position and its text; whatever is not
// named stays blank. For example {547, "20120315"} fills positions 547 to 554. A text must end
// within the record, or the record would grow beyond its length.
QByteArray DatedRecord(std::initializer_list<std::pair<int, QString>> stretches)
{
    // The record length counts the closing carriage return and line feed, so the blank part is two
    // bytes shorter and the line end is added last.
    QByteArray record(kIrstaxRecordLength - 2, ' ');
    // Positions count from 1 and the byte array from 0. Replacing as many bytes as the text has
    // characters keeps later positions in place, since Latin-1 is one byte a character.
    for (const auto& [position, text] : stretches)
        record.replace(position - 1, text.size(), text.toLatin1());
    return record + "\r\n";
}

// Fixture that puts the made-up form in the place of row 21's window for the length of one test,
// with helpers to import an IRSTAX record and to type into a date box.
class DatedForm : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        // The factory makes a plain TFormTemplate, so the tests run on the description alone with
        // no window class of the form's own. The base class is set up first and torn down last.
        RegisterFormWindowClass(kDatedRow, [] { return new TFormTemplate(kDated); });
    }
    void TearDown() override
    {
        // The factory is taken back before the base class tears down, so it is not left registered
        // for the tests that follow.
        RegisterFormWindowClass(kDatedRow, nullptr);
        FormWindowTest::TearDown();
    }
    TFormTemplate* OpenDated() { return OpenForm(kDatedRow); }
    // One B record after ACME's "A" record of the form, imported into the window.
    void ImportRecord(TFormTemplate* window, const QByteArray& payee)
    {
        // The payer's TIN at position 12 and the type of return at 26 are the same values the run
        // gets below as FilerTin and ReturnType. Change them together, or the payee no longer
        // belongs to the filer and form being imported.
        QByteArray bytes = DatedRecord({{1, "A"}, {2, "2012"}, {12, "999888777"}, {26, "N"}}) + payee;
        // The buffer reads through a pointer to bytes, which therefore has to be declared before
        // it and outlive it.
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TIrstaxRun run;
        run.ReturnType = QStringLiteral("N");
        run.FilerTin = QStringLiteral("999888777");
        TTaxChild::TImportingScope importing(*window);
        // An error from WriteIrstaxRecords leaves this scope before Commit. The IRSTAX test relies
        // on that: after a refused record the row count must be what it was before.
        TFormTransaction transaction(Module().ZOZEVidiRuroBase, &window->Returns());
        WriteIrstaxRecords(file, window->Returns(), kDated, run);
        transaction.Commit();
    }
    // Replaces a date box's text by keystrokes, as a user would: select from Home to End, delete,
    // go back to the start and type. The second Home matters because the digits are to fill the
    // mask from its first place. Empty digits simply clear the date.
    static void TypeDate(TDBDateEdit* box, const QString& digits)
    {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, digits);
    }
};

struct TImportDateCase {
    const char* Column;
    bool BlankAllowed;
    QDate Read;          // invalid: no date
    const char* Refused; // the error's text; empty: taken
    bool AnyLatest = false;
};

// A refusal comes in two ways: EBadImportData carries its text, while EAbort follows a message
// already shown to the user. Both are folded into one string, so a case just states the text and
// an empty one means the column was taken.
TEST_F(DatedForm, TextImportDateColumnsAreRewrittenReadAndChecked)
{
    // Six or eight digits are first rewritten with slashes, which shows in the refusals: 02302012
    // is reported as 02/30/2012, while the seven digits 0315201 are reported as they came. A
    // two-digit year reads as 20xx, so 010150 is 1/1/2050, taken here because that column has no
    // latest date.
    const TImportDateCase cases[] = {
        {"031512", false, QDate(2012, 3, 15), ""},
        {"03152012", false, QDate(2012, 3, 15), ""},
        {"3/15/2012", false, QDate(2012, 3, 15), ""},
        {"12312013", false, QDate(2013, 12, 31), ""},
        {"", true, QDate(), ""},
        {"", false, QDate(), "'' is not a valid date"},
        {"02302012", false, QDate(), "'02/30/2012' is not a valid date"},
        {"March 5", false, QDate(), "'March 5' is not a valid date"},
        {"3/1/2012", false, QDate(2012, 3, 1), ""}, // eight characters, but not MMDDYYYY
        {"0315201", false, QDate(), "'0315201' is not a valid date"},
        {"010114", false, QDate(), "Date 01/01/2014 on record 7 exceeds maximum 12/31/2013."},
        // A column without a latest date: any year, but still a real date.
        {"010150", true, QDate(2050, 1, 1), "", true},
        {"", true, QDate(), "", true},
        {"13012012", true, QDate(), "'13/01/2012' is not a valid date", true},
    };
    for (const TImportDateCase& item : cases) {
        // Cleared for each case, since the prompter would otherwise still hold the text of an
        // earlier refusal.
        prompter.Clear();
        QString refused;
        QDate read;
        try {
            // The 7 is the record number, which the message about the latest date repeats as "on
            // record 7".
            read = ReadImportDate(QLatin1String(item.Column), item.BlankAllowed, 7, item.AnyLatest);
        } catch (const EBadImportData& error) {
            refused = error.Message();
        } catch (const EAbort&) {
            refused = prompter.Texts().join(u'|');
        }
        EXPECT_EQ(refused, QLatin1String(item.Refused)) << item.Column;
        EXPECT_EQ(read, item.Read) << item.Column;
    }
    for (const auto& [text, number] : {std::pair{"12.5", 12.5}, {"-3", -3.0}, {".25", 0.25}})
        EXPECT_EQ(ReadImportDecimal(QLatin1String(text)), number) << text;
    // Text that is not wholly a number gives no value rather than zero or its leading digits: an
    // empty column, a thousands comma, a trailing letter and a lone point.
    for (const char* text : {"", "1,250.5", "12.5x", "."})
        EXPECT_FALSE(ReadImportDecimal(QLatin1String(text)).has_value()) << text;
}

// CheckImportLine is the first pass, which throws on a bad line and stores nothing;
// WriteImportLines is the second, which writes the returns. The test drives each pass by itself,
// so the second also gets a line the first has not seen.
TEST_F(DatedForm, TheTextImportChecksDatesInItsFirstPassAndStoresThemInItsSecond)
{
    TFormTemplate* window = OpenDated();
    ASSERT_NE(window, nullptr);
    // The column order comes from the description, so the lines built below follow the form's own
    // layout if a field is added or moved.
    const QList<TImportColumn> columns = TextImportColumns(kDated);
    // Makes one import line: fixed payee data, the three values under test, 0 in amount columns
    // and nothing elsewhere. The names are tested before the reader, so a named column keeps its
    // given text.
    const auto line = [&columns](const char* granted, const char* exercised, const char* shares) {
        QStringList fields;
        for (const TImportColumn& column : columns) {
            const QString name = QLatin1String(column.Field);
            fields << (name == u"TINType"            ? QStringLiteral("SSN")
                       : name == u"TIN"              ? QStringLiteral("123456789")
                       : name == u"Name1"            ? QStringLiteral("JANE DOE")
                       : name == u"OptionGranted"    ? QLatin1String(granted)
                       : name == u"OptionExercised"  ? QLatin1String(exercised)
                       : name == u"SharesTransferred" ? QLatin1String(shares)
                       : column.Reader == TImportReader::Amount ? QStringLiteral("0")
                                                                : QString());
        }
        return fields;
    };
    EXPECT_NO_THROW(CheckImportLine(kDated, line("031512", "", "12.5"), 2));
    // The grant date may not be blank, although the exercise date may, as the line before shows.
    // The next line proves that a filled exercise date still has to be a real one: February 30 is
    // refused.
    EXPECT_THROW(CheckImportLine(kDated, line("", "031512", "1"), 2), EBadImportData);
    EXPECT_THROW(CheckImportLine(kDated, line("031512", "02302012", "1"), 2), EBadImportData);
    // None of the values holds a comma, so joining them needs no quoting. The second line's share
    // count is the letter x, and the writer still counts that line: two lines in, two returns out.
    QByteArray bytes = (line("031512", "", "12.5").join(u',') + QStringLiteral("\r\n")
                        + line("3/31/2012", "04012012", "x").join(u',') + QStringLiteral("\r\n"))
                           .toLatin1();
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TTextImportRun run;
    run.ClientId = QStringLiteral("ACME");
    {
        TTaxChild::TImportingScope importing(*window);
        TFormTransaction transaction(Module().ZOZEVidiRuroBase, &window->Returns());
        EXPECT_EQ(WriteImportLines(file, window->Returns(), kDated, run), 2);
        transaction.Commit();
    }
    TTable& table = window->Returns();
    // Both returns have the same TIN and name, so the checks depend on this index giving them back
    // in the order of the lines.
    table.SetIndexName(QStringLiteral("IX_DEFAULT"));
    table.First();
    EXPECT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), QDate(2012, 3, 15));
    EXPECT_TRUE(table.FieldByName(QStringLiteral("OptionExercised")).IsNull());
    EXPECT_EQ(table.FieldByName(QStringLiteral("SharesTransferred")).AsFloat(), 12.5);
    table.Next();
    EXPECT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), QDate(2012, 3, 31));
    EXPECT_EQ(table.FieldByName(QStringLiteral("OptionExercised")).AsDate(), QDate(2012, 4, 1));
}

// One payee record's three stretches and what the import makes of them. The Read members count
// just for accepted records, as the loop leaves a refused case before it reads the table.
struct TIrstaxDateCase {
    const char* Granted;
    const char* Exercised;
    const char* Shares;
    bool Refused;
    QDate ReadGranted;
    QDate ReadExercised; // invalid: no date
    double ReadShares;
};

TEST_F(DatedForm, IrstaxDatesReadAsYearMonthDayAndABlankOnlyWhereItMayStand)
{
    // A blank passes in the exercise date alone. Seven digits and a blank are no date even there,
    // so 2012041 is refused. The share count is lenient by contrast: leading blanks are skipped,
    // giving 7, and letters read as 0 without a refusal.
    const TIrstaxDateCase cases[] = {
        {"20120315", "20120401", "00000012", false, QDate(2012, 3, 15), QDate(2012, 4, 1), 12},
        {"20120315", "        ", "       7", false, QDate(2012, 3, 15), QDate(), 7},
        {"        ", "20120401", "00000001", true, {}, {}, 0},
        {"20120230", "        ", "00000001", true, {}, {}, 0},
        {"20120315", "2012041 ", "00000001", true, {}, {}, 0},
        {"20120315", "        ", "ABC     ", false, QDate(2012, 3, 15), QDate(), 0},
    };
    TFormTemplate* window = OpenDated();
    ASSERT_NE(window, nullptr);
    for (const TIrstaxDateCase& item : cases) {
        // Positions 547, 555 and 563 are the starts of the stretches in kDatedFields. Each text is
        // eight characters long and so fills its stretch exactly.
        const QByteArray payee = DatedRecord({{1, "B"}, {2, "2012"}, {12, "123456789"}, {248, "JANE DOE"},
                                              {547, item.Granted}, {555, item.Exercised}, {563, item.Shares}});
        // Accepted cases leave their return in the table, so each case is measured against the
        // count just before it, not against a fixed number.
        const int before = Rows(kDatedRow);
        bool refused = false;
        try {
            ImportRecord(window, payee);
        } catch (const EFwError&) {
            refused = true;
        }
        EXPECT_EQ(refused, item.Refused) << item.Granted << "|" << item.Exercised;
        // This stops the test when the count is off, because Last() below would then read the
        // return of another case.
        ASSERT_EQ(Rows(kDatedRow), before + (item.Refused ? 0 : 1));
        if (item.Refused)
            continue;
        TTable& table = window->Returns();
        table.SetIndexName(QStringLiteral("IX_DEFAULT"));
        table.Last();
        EXPECT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), item.ReadGranted);
        const TField& exercised = table.FieldByName(QStringLiteral("OptionExercised"));
        // A null field is turned into an invalid QDate, the way the cases write "no date", so one
        // comparison covers both outcomes.
        EXPECT_EQ(exercised.IsNull() ? QDate() : exercised.AsDate(), item.ReadExercised) << item.Exercised;
        EXPECT_EQ(table.FieldByName(QStringLiteral("SharesTransferred")).AsFloat(), item.ReadShares);
    }
}

// Follows one return from its defaults through two refused saves to an accepted one, then starts
// the next. The steps build on each other: the table stays in insert state after each refusal, and
// the last step needs the date saved just before.
TEST_F(DatedForm, ANewReturnStartsWithTheLastDateAndIsRefusedWithoutOne)
{
    TFormTemplate* window = OpenDated();
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    Trigger(window, QStringLiteral("muMainFileNew"));
    TTable& table = window->Returns();
    ASSERT_EQ(table.State(), TDataSetState::Insert);
    auto* granted = window->Control<TDBDateEdit>(QStringLiteral("dtGranted"));
    auto* exercised = window->Control<TDBDateEdit>(QStringLiteral("dtExercised"));
    ASSERT_NE(granted, nullptr);
    ASSERT_NE(exercised, nullptr);
    // Before any return: January 1 of the tax year; no exercise date; the share count zeroed.
    EXPECT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), QDate(2012, 1, 1));
    EXPECT_EQ(granted->text(), "01/01/2012");
    EXPECT_TRUE(table.FieldByName(QStringLiteral("OptionExercised")).IsNull());
    // The mask's slashes remain in an empty box, so no date shows as "//" and not as an empty
    // text.
    EXPECT_EQ(exercised->text(), "//");
    // The Zeroed use stores a real zero in the new row; a null would also read as 0, hence the
    // test for null.
    EXPECT_FALSE(table.FieldByName(QStringLiteral("SharesTransferred")).IsNull());
    // The tax year is 2012. The Tax setting starts the grant date's calendar in that year, the
    // default starts the exercise date's in the year before, and the latter ends with the year
    // after.
    EXPECT_EQ(granted->Calendar()->minimumDate(), QDate(2012, 1, 1));
    EXPECT_EQ(exercised->Calendar()->minimumDate(), QDate(2011, 1, 1));
    EXPECT_EQ(exercised->Calendar()->maximumDate(), QDate(2013, 12, 31));
    // Emptied by keys, the date is none, and the save is refused with the form's text,
    // also for a correction client.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), true);
    TypeDate(granted, QString());
    EXPECT_TRUE(table.FieldByName(QStringLiteral("OptionGranted")).IsNull());
    // Fills what else the save asks for, so the emptied date is the one thing left to refuse.
    FillRequired(table, kDated);
    table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    EXPECT_EQ(table.State(), TDataSetState::Insert);
    EXPECT_EQ(prompter.Texts().join(u'|'), LoadStr(1040) + u'.');
    EXPECT_EQ(QApplication::focusWidget(), granted);
    // A date beyond the box's latest is refused when the return is saved.
    prompter.Clear();
    // The typing stands outside the try block on purpose: a date beyond the latest may be typed,
    // and the refusal has to come from the save.
    TypeDate(granted, QStringLiteral("01012014"));
    try {
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        ADD_FAILURE() << "saved with a date beyond the latest";
    } catch (const EFwError& error) {
        EXPECT_EQ(error.Message(), "Date 01/01/2014 exceeds maximum 12/31/2013");
    }
    EXPECT_EQ(table.State(), TDataSetState::Insert);
    // The refused date has not reached the field, which is still null from the emptying above.
    EXPECT_TRUE(table.FieldByName(QStringLiteral("OptionGranted")).IsNull());
    prompter.Clear();
    TypeDate(granted, QStringLiteral("06302012"));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), QDate(2012, 6, 30));
    // The next return proposes the date just saved.
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), QDate(2012, 6, 30));
    EXPECT_EQ(granted->text(), "06/30/2012");
}

// Runs the copy twice from the same prior return, with and without Initialize, to show which
// values win: the described defaults in the first run, last year's in the second.
TEST_F(DatedForm, RollForwardSetsTheDescribedDefaultsThatLastYearsValuesOverwrite)
{
    AddReturns(kDatedRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"OptionGranted", QDate(2011, 5, 1)},
                 {"OptionExercised", QDate(2011, 6, 1)}, {"Other1", "PLAN A"}, {"SharesTransferred", 2.5}}});
    TFormTemplate* window = OpenDated();
    ASSERT_NE(window, nullptr);
    // A second table object on the table the window shows plays last year's. It keeps its place on
    // the prior return while the window's table is in insert state.
    TTable prior(&Module().ZOZEVidiRuroBase);
    prior.SetTableName(FormTypeRow(kDatedRow).TablePrefix + QStringLiteral("ACME"));
    prior.Open();
    prior.First();
    TTable& table = window->Returns();
    for (bool initialize : {true, false}) {
        table.Insert();
        TRollForwardOptions options;
        options.Initialize = initialize;
        CopyRolledReturn(prior, table, kDated, options);
        const TField& exercised = table.FieldByName(QStringLiteral("OptionExercised"));
        EXPECT_EQ(exercised.AsDate(), initialize ? QDate(2012, 1, 1) : QDate(2011, 6, 1)) << initialize;
        EXPECT_EQ(table.FieldByName(QStringLiteral("Other1")).AsString(), initialize ? "" : "PLAN A");
        EXPECT_EQ(table.FieldByName(QStringLiteral("SharesTransferred")).AsFloat(), initialize ? 0.0 : 2.5);
        // Drops the row, so the second pass starts from a fresh insert and the table keeps the
        // single prior return.
        table.Cancel();
    }
}

// The failure this mends: the run handed the writer a date as text, which it
// could not read, so every date position went out blank.
TEST_F(DatedForm, ADateTypedIntoTheWindowReachesItsIrstaxPositionsAndComesBack)
{
    TFormTemplate* window = OpenDated();
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    Trigger(window, QStringLiteral("muMainFileNew"));
    TTable& table = window->Returns();
    TypeDate(window->Control<TDBDateEdit>(QStringLiteral("dtGranted")), QStringLiteral("03152012"));
    auto* shares = window->Control<TDBEdit>(QStringLiteral("edShares"));
    // The new return's count is already zeroed, so the text is selected first and the typing
    // replaces it rather than adding to it.
    shares->setFocus(Qt::TabFocusReason);
    shares->selectAll();
    QTest::keyClicks(shares, QStringLiteral("12.5"));
    FillRequired(table, kDated);
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    ASSERT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), QDate(2012, 3, 15));
    ASSERT_EQ(table.FieldByName(QStringLiteral("SharesTransferred")).AsFloat(), 12.5);

    std::unique_ptr<TMagBase> writer = CreateMagWriter(QStringLiteral("TMag3921"));
    ASSERT_NE(writer, nullptr);
    QTemporaryDir folder;
    writer->SetFolder(folder.path());
    writer->Open();
    // The writer's records go out in order: transmitter, payer, then payees. The payee looked at
    // below is therefore the third record, index 2.
    FillTestTransmitterAndPayer(*writer);
    writer->TypeOfReturn = QStringLiteral("N");
    writer->WritePayer();
    table.First();
    TEfileRowFields row(table);
    TTable participants(&Module().ZOZEVidiRuroBase);
    TCfspCodes codes(participants);
    // The snapshot below is taken from the client table's current row, so the table has to stand
    // on the active client first.
    main->LocateActiveClient();
    // Empties the writer's form fields before this payee's are filled in.
    writer->ClearFormFields();
    ASSERT_NO_THROW(FillIrsPayee(*writer, row, EfileClientSnapshot(FWDM->Client), kDated.Efile, codes));
    writer->WritePayee();
    writer->WriteCRecord();
    writer->WriteFRecord();
    const QList<QByteArray> records = IrstaxRecords(folder.filePath(QStringLiteral("IRSTAX")));
    ASSERT_GE(records.size(), 3);
    const QByteArray& payee = records[2];
    ASSERT_EQ(IrstaxField(payee, 1, 1), "B");
    EXPECT_EQ(IrstaxField(payee, 547, 8), "20120315"); // date of grant, YYYYMMDD
    EXPECT_EQ(IrstaxField(payee, 555, 8), "        "); // no exercise date typed
    EXPECT_EQ(IrstaxField(payee, 563, 8), "00000013"); // 12.5 shares, rounded half up

    // IrstaxRecords hands back the record without its line end, which the import expects, so it is
    // put back here.
    ImportRecord(window, payee + "\r\n");
    ASSERT_EQ(Rows(kDatedRow), 2);
    table.SetIndexName(QStringLiteral("IX_DEFAULT"));
    table.Last();
    EXPECT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), QDate(2012, 3, 15));
    EXPECT_TRUE(table.FieldByName(QStringLiteral("OptionExercised")).IsNull());
    // Rounding on the way out cannot be undone: 12.5 was written as 13 and comes back as 13, while
    // the grant date survives the round trip unchanged.
    EXPECT_EQ(table.FieldByName(QStringLiteral("SharesTransferred")).AsFloat(), 13.0);
}

// One date box's setting and what follows from it for tax year 2012: the calendar's range, whether
// there is a latest date, and a typed date before that range which must still be taken.
struct TDateYearsCase {
    const char* Box;
    TDateFirstYear First;
    TDateBoxYears Years;
    bool Own;            // false: the box has no years of its own
    QDate CalendarFirst;
    QDate CalendarLast;
    QDate Latest;        // invalid: a typed date has no latest
    const char* Typed;   // a date before the calendar's years
};

// The calendar's first year is where its years start, never a limit: a date
// typed before it is kept and the calendar opens on it; a latest date is.
TEST(DateBoxYears, TheCalendarStartsItsYearsWhereTheBoxSaysAndOnlyALatestDateRefuses)
{
    // FirstBack and LastAhead count from the tax year 2012: 18 back gives 1994, 2 ahead gives
    // 2014. Without them the First setting decides, 2011 for Prior and 2012 for Tax. NoLatest
    // keeps the calendar's end at 2013 but lets later dates through, and the box with ten years
    // back and nothing ahead ends its calendar in 2012, also without a latest date.
    const TDateYearsCase cases[] = {
        {"prior year", TDateFirstYear::Prior, {}, false, {2011, 1, 1}, {2013, 12, 31}, {2013, 12, 31}, "06152008"},
        {"tax year", TDateFirstYear::Tax, {}, false, {2012, 1, 1}, {2013, 12, 31}, {2013, 12, 31}, "06152008"},
        {"grant date", TDateFirstYear::Tax, {.NoLatest = true}, true, {2012, 1, 1}, {2013, 12, 31}, {}, "06152008"},
        {"date won", TDateFirstYear::Prior, {.FirstBack = 18, .LastAhead = 1}, true, {1994, 1, 1}, {2013, 12, 31},
         {2013, 12, 31}, "06151990"},
        {"two years ahead", TDateFirstYear::Prior, {.LastAhead = 2}, true, {2011, 1, 1}, {2014, 12, 31},
         {2014, 12, 31}, "06152008"},
        {"ten years back", TDateFirstYear::Prior, {.FirstBack = 10}, true, {2002, 1, 1}, {2012, 12, 31}, {},
         "06152000"},
    };
    for (const TDateYearsCase& item : cases) {
        TDBDateEdit box;
        // A null pointer says that the box has no years of its own, which is not the same as
        // passing an empty TDateBoxYears.
        SetDateBoxYears(box, item.First, item.Own ? &item.Years : nullptr);
        EXPECT_EQ(box.Calendar()->minimumDate(), item.CalendarFirst) << item.Box;
        EXPECT_EQ(box.Calendar()->maximumDate(), item.CalendarLast) << item.Box;

        // Types into the empty box and then stores the date with UpdateRecord, so a refusal
        // surfaces as an exception from this call.
        const auto typed = [&box](const char* digits) {
            box.clear();
            box.setCursorPosition(0);
            QTest::keyClicks(&box, QLatin1String(digits));
            box.UpdateRecord();
        };
        EXPECT_NO_THROW(typed(item.Typed)) << item.Box;
        // The typed date lies before the calendar's range, and the calendar still has to open with
        // that date selected instead of moving it to the first allowed day.
        box.ShowCalendar();
        EXPECT_EQ(box.Calendar()->selectedDate(), box.Date()) << item.Box;
        box.Calendar()->hide();

        // The day after the calendar's last is the nearest date that can be refused, for example
        // 1/1/2014 where the calendar ends on 12/31/2013.
        const QDate after = item.CalendarLast.addDays(1);
        bool refused = false;
        try {
            // The byte array behind constData() is a temporary that lives until the end of this
            // statement, so the pointer holds for the whole call.
            typed(after.toString(QStringLiteral("MMddyyyy")).toLatin1().constData());
        } catch (const EFwError&) {
            refused = true;
        }
        // Refusal hangs on the latest date, not on the calendar's range: boxes without a latest
        // date take the same day that others turn away.
        EXPECT_EQ(refused, item.Latest.isValid()) << item.Box;
        // The calendar's own years come back once the box holds a date within them.
        typed(item.CalendarFirst.toString(QStringLiteral("MMddyyyy")).toLatin1().constData());
        box.ShowCalendar();
        EXPECT_EQ(box.Calendar()->minimumDate(), item.CalendarFirst) << item.Box;
        box.Calendar()->hide();
    }
}

} // namespace
