// Dates, whole numbers and decimals on every output engine: the form-image
// tokens, copy A, the raw layouts and the control report, read from a return
// of a made-up form (the plain head with a date, a whole number and a
// decimal of its own). One table of cases per engine.
#include <QDate>
#include <QVariant>
#include <optional>

#include "ReportPagesSupport.h"
#include "foundation/FormTables.h"
#include "frame/CopyALayout.h"
#include "frame/FormTokens.h"
#include "frame/GridPrinter.h"
#include "frame/RawLayout.h"
#include "platform/MemTable.h"

#include <gtest/gtest.h>

namespace {

// The made-up form's own fields besides Balance: Acquired (a date), Months
// (a whole number) and Shares (a decimal).
TTableDef OutputFormTableDef()
{
    // Acquired and Balance already come with the 1099-A definition, so only Months and Shares are
    // appended. Every test reads its fields by these names, and both fixtures build their tables
    // from this one definition.
    TTableDef definition = Create1099ATableDef(QStringLiteral("ACME"));
    definition.Fields.push_back({QStringLiteral("Months"), TFieldType::Integer});
    definition.Fields.push_back({QStringLiteral("Shares"), TFieldType::Float});
    return definition;
}

// The string argument is ignored: the definition is always built for "ACME", and the report test
// later empties that table by its full name, T004ACME.
void CreateOutputFormTable(TDatabase& db, const QString&) { db.createTable(OutputFormTableDef()); }

// What the return holds: each field set, or left empty (NULL) when absent.
struct TOutputReturn {
    // Rows in the case tables fill these members by position, so {{}, 12} sets Months and {{}, {},
    // 12.5} sets Shares. Reordering the members would change what those rows mean. An optional
    // holding 0 is a stored zero, which must stay distinct from an absent value.
    std::optional<QDate> Acquired;
    std::optional<int> Months;
    std::optional<double> Shares;
};

// A day above 12 cannot pass for a month, and the one-digit month shows whether the leading zero
// is printed.
const QDate kMarch15{2012, 3, 15};
// Two pictures in one string: the part after the semicolon serves negative values, so -2.25 comes
// out as "(     2.250)" while 100.5 uses the first part.
constexpr const char* kShareMask = "00000000.000;(000000.000)";
// Takes over from kShareMask when the value has no fraction: 100.0 prints as eight places with no
// point, not as 100.000.
constexpr const char* kShareWholeMask = "00000000";

// Holds one in-memory table whose current record plays the return. Fill starts a new record for
// each case and never posts it, so the engines read the fields of a record still being inserted.
class OutputReturn : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name and the field definitions have to be in place before CreateTable, which builds
        // the table from them; only then can it be opened.
        FTable.SetTableName(QStringLiteral("DATENUMBEROUTPUT"));
        FTable.FieldDefs = OutputFormTableDef().Fields;
        FTable.CreateTable();
        FTable.Open();
    }
    void TearDown() override { FTable.DeleteTable(); }
    void Fill(const TOutputReturn& values)
    {
        // The previous Fill left its record pending in insert state. Cancelling drops it, so no
        // value from one case reaches the next. On the first call the table is still browsing and
        // there is nothing to cancel.
        if (FTable.State() != TDataSetState::Browse)
            FTable.Cancel();
        FTable.Insert();
        // The test is on whether the optional holds something, not on its value: Months = 0 is
        // written as 0, while an absent Months is never touched and stays NULL.
        if (values.Acquired)
            FTable.FieldByName(QStringLiteral("Acquired")).SetAsDate(*values.Acquired);
        if (values.Months)
            FTable.FieldByName(QStringLiteral("Months")).SetAsInteger(*values.Months);
        if (values.Shares)
            FTable.FieldByName(QStringLiteral("Shares")).SetAsFloat(*values.Shares);
    }
    TMemTable FTable;
};

// ---- Tokens -------------------------------------------------------------------------------------

constexpr TFormToken kOutputTokens[] = {
    {"~1", TFormTokenKind::Date, "Acquired"},
    {"~2", TFormTokenKind::Whole, "Months"},
    {"~2M", TFormTokenKind::Whole, "Months", "00000000"},
    {"~2E", TFormTokenKind::Whole, "Months", "#"},
    {"~3", TFormTokenKind::Decimal, "Shares"},
    {"~3M", TFormTokenKind::Decimal, "Shares", kShareMask, 0, "", nullptr, TTokenSetting::None, kShareWholeMask},
};

// Printed is compared exactly, leading blanks included, so the padding a picture produces is part
// of the expectation.
struct TTokenOutputCase {
    const char* Token;
    TOutputReturn Return;
    const char* Printed;
    bool SuppressZero = false;
};

// Worked widths: 1250 through eight places gives four blanks and four digits; 100.5 gives five
// blanks, then 100.500. A zero through "00000000" still fills eight blanks, but becomes an empty
// string once SuppressZero is on. The "#" picture gives an empty string for zero even without that
// setting.
const TTokenOutputCase kTokenOutputCases[] = {
    // Dates as mm/dd/yyyy; no date prints nothing, never 12/30/1899.
    {"~1", {kMarch15}, "03/15/2012"},
    {"~1", {QDate(2013, 12, 31)}, "12/31/2013"},
    {"~1", {}, ""},
    // Whole numbers as digits, 0 included; an empty field prints nothing.
    {"~2", {{}, 12}, "12"},
    {"~2", {{}, 0}, "0"},
    {"~2", {}, ""},
    // Through a picture they are amounts: leading zeros blanked, zeros by the setting.
    {"~2M", {{}, 1250}, "    1250"},
    {"~2M", {{}, 0}, "        "},
    {"~2M", {{}, 0}, "", true},
    {"~2E", {{}, 0}, ""},
    {"~2E", {{}, 7}, "7"},
    // Decimals: the plain form, or the picture their fraction picks.
    {"~3", {{}, {}, 12.5}, "12.5"},
    {"~3", {{}, {}, 100.0}, "100"},
    {"~3", {{}, {}, 0.0}, "0"},
    {"~3", {}, ""},
    {"~3M", {{}, {}, 100.5}, "     100.500"},
    {"~3M", {{}, {}, 100.0}, "     100"},
    {"~3M", {{}, {}, -2.25}, "(     2.250)"},
    {"~3M", {{}, {}, 0.0}, "", true},
};

TEST_F(OutputReturn, TokensPrintDatesWholeNumbersAndDecimals)
{
    TGridPrinter grid;
    for (const TTokenOutputCase& c : kTokenOutputCases) {
        Fill(c.Return);
        // One grid serves all rows, so the setting is written again for each of them; otherwise a
        // row that suppresses zeros would affect the rows after it.
        grid.SetSettings({c.SuppressZero, true, 0});
        TFormTokenSources sources;
        // The sources hold plain pointers to the fixture's table and the local grid, and both
        // outlive the call that reads them.
        sources.Return = &FTable;
        sources.Amounts = &grid;
        EXPECT_EQ(FormTokenText(kOutputTokens, QString::fromLatin1(c.Token), sources), QLatin1String(c.Printed))
            << c.Token << " suppress " << c.SuppressZero;
    }
}

// ---- Copy A -------------------------------------------------------------------------------------

struct TCopyAOutputCase {
    TCopyAItem Item;
    TOutputReturn Return;
    const char* Printed;
};

// With the share pictures, 0.125 has a fraction and takes the long one: its eight whole places are
// all leading zeros and turn blank, leaving ".125" after eight blanks. 0.0 has no fraction, takes
// the whole picture and prints eight blanks.
const TCopyAOutputCase kCopyAOutputCases[] = {
    {{TCopyAKind::Date, "Acquired", 43.5, 10.8}, {kMarch15}, "03/15/2012"},
    {{TCopyAKind::Date, "Acquired", 43.5, 10.8}, {}, ""},
    {{TCopyAKind::Whole, "Months", 30, 4}, {{}, 12}, "12"},
    {{TCopyAKind::Whole, "Months", 30, 4}, {{}, 0}, "0"},
    {{TCopyAKind::Whole, "Months", 30, 4}, {}, ""},
    {{TCopyAKind::Whole, "Months", 30, 4, "000000000"}, {{}, 1250}, "     1250"},
    {{TCopyAKind::Decimal, "Shares", 42, 13.8}, {{}, {}, 12.5}, "12.5"},
    {{TCopyAKind::Decimal, "Shares", 42, 13.8}, {}, ""},
    {{.Kind = TCopyAKind::Decimal, .Field = "Shares", .Column = 42, .Line = 13.8, .Mask = kShareMask,
      .WholeMask = kShareWholeMask},
     {{}, {}, 0.125},
     "        .125"},
    {{.Kind = TCopyAKind::Decimal, .Field = "Shares", .Column = 42, .Line = 13.8, .Mask = kShareMask,
      .WholeMask = kShareWholeMask},
     {{}, {}, 0.0},
     "        "},
};

TEST_F(OutputReturn, CopyAItemsPrintDatesWholeNumbersAndDecimals)
{
    for (const TCopyAOutputCase& c : kCopyAOutputCases) {
        Fill(c.Return);
        // No amount printer is set here, unlike in the token test: Copy A has to apply its
        // pictures from the item and the record alone.
        TFormTokenSources sources;
        sources.Return = &FTable;
        EXPECT_EQ(CopyAItemText(c.Item, sources), QLatin1String(c.Printed)) << c.Item.Field << " " << c.Item.Mask;
    }
}

// ---- Raw layouts --------------------------------------------------------------------------------

struct TRawOutputCase {
    // An item is checked in one of two ways. With Amount false only Text counts; with Amount true
    // Text is ignored, and Value and Mask are compared instead.
    TRawItem Item;
    TOutputReturn Return;
    const char* Text;                 // what a text item prints
    bool Amount = false;              // printed through its mask as an amount instead
    // Scaled integer with four decimal places: 100.5 is written as 1'005'000 and 3.0 as 30'000.
    TCurrency Value = 0;
    const char* Mask = "";
};

const TRawOutputCase kRawOutputCases[] = {
    {RawDate(9, 42, "Acquired"), {kMarch15}, "03/15/2012"},
    {RawDate(9, 42, "Acquired"), {}, ""},
    {RawWhole(20, 64, "Months"), {{}, 99}, "99"},
    {RawWhole(20, 64, "Months"), {{}, 0}, "0"},
    {RawWhole(20, 64, "Months"), {}, ""},
    {RawWhole(9, 69, "Months", "00000000"), {{}, 1250}, "", true, 1250 * kCurrencyScale, "00000000"},
    {RawWhole(9, 69, "Months", "00000000"), {}, "", true, 0, "00000000"},
    {RawDecimal(13, 56, "Shares"), {{}, {}, 12.5}, "12.5"},
    {RawDecimal(13, 56, "Shares"), {}, ""},
    {RawDecimal(13, 56, "Shares", kShareMask, kShareWholeMask), {{}, {}, 100.5}, "", true, 1'005'000, kShareMask},
    {RawDecimal(13, 56, "Shares", kShareMask, kShareWholeMask), {{}, {}, 100.0}, "", true, 1'000'000,
     kShareWholeMask},
    {RawDecimal(13, 56, "Shares", kShareMask), {{}, {}, 3.0}, "", true, 30'000, kShareMask},
};

TEST_F(OutputReturn, RawItemsPrintDatesWholeNumbersAndDecimals)
{
    for (const TRawOutputCase& c : kRawOutputCases) {
        Fill(c.Return);
        TRawSources sources;
        sources.Return = &FTable;
        const std::string what = std::string(c.Item.Field) + " " + c.Item.Mask;
        // The kind is decided from the item alone, without the sources, so it cannot depend on
        // what the return holds.
        EXPECT_EQ(RawItemIsAmount(c.Item), c.Amount) << what;
        if (c.Amount) {
            EXPECT_EQ(RawItemAmount(c.Item, sources), c.Value) << what;
            EXPECT_EQ(RawItemMask(c.Item, sources), QLatin1String(c.Mask)) << what;
        } else {
            EXPECT_EQ(RawItemText(c.Item, sources), QLatin1String(c.Text)) << what;
        }
    }
}

// The alignment test's return shows a date and numbers where the form's layout has them.
constexpr const char* kOutputAlignmentDates[] = {"Acquired"};
// A whole number and one with a fraction, so the expected texts "99" and "12.5" show that each
// value reached its own field.
constexpr TRawAlignmentNumber kOutputAlignmentNumbers[] = {{"Months", 99}, {"Shares", 12.5}};
constexpr TRawAlignment kOutputAlignment = {.Dates = kOutputAlignmentDates, .Numbers = kOutputAlignmentNumbers};

TEST_F(OutputReturn, TheAlignmentReturnCarriesTodayAndTheFormsNumbers)
{
    // Starts an empty pending record for FillRawAlignment to write into; whatever is read
    // afterwards was put there by that call.
    Fill({});
    // The date is passed in, so the expected 01/07/2013 does not depend on the day the test runs.
    FillRawAlignment(FTable, kOutputAlignment, QStringLiteral("OH"), QDate(2013, 1, 7));
    TRawSources sources;
    sources.Return = &FTable;
    EXPECT_EQ(RawItemText(RawDate(9, 42, "Acquired"), sources), QStringLiteral("01/07/2013"));
    EXPECT_EQ(RawItemText(RawWhole(20, 64, "Months"), sources), QStringLiteral("99"));
    EXPECT_EQ(RawItemText(RawDecimal(13, 56, "Shares"), sources), QStringLiteral("12.5"));
    // The name and the void mark are not listed in kOutputAlignment; FillRawAlignment supplies
    // them itself.
    EXPECT_EQ(RawItemText(RawText(11, 7, "Name1"), sources), QString(32, u'X'));
    EXPECT_TRUE(FTable.FieldByName(QStringLiteral("Void")).AsBoolean());
}

// ---- Control report -----------------------------------------------------------------------------

constexpr TControlCell kOutputReportDetail[] = {
    CellDate(1, 4.0, "Acquired", "MM/dd/yy"),
    CellDate(2, 4.0, "Acquired"),
    {.Line = 1, .X = 5.5, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Number, .Field = "Months"},
    CellDecimal(2, 5.5, "Shares"),
    CellDecimal(3, 5.5, "Shares", "###,###,###.000", "###,###,###"),
    CellAmount(1, 7.0, "Balance"),
};
constexpr TControlCell kOutputReportSummary[] = {
    CellAmount(1, 7.0, "Balance", TCellKind::Total),
    CellOf(1, 1.0, TCellKind::Count),
};
const TControlReportDescription kOutputReport = {
    .Title = "Made-up Control Report",
    .CommonCells = false,
    .Detail = kOutputReportDetail,
    .DetailLines = 3,
    .Summary = kOutputReportSummary,
    .SummaryRows = 1,
};

struct TReportOutputCase {
    // Field names with their values; a field that is not named stays empty in the added return.
    TReportValues Return;
    std::vector<TReportCell> Cells;  // at the return's first line
    std::vector<const char*> Absent; // texts no cell prints
};

// The positions repeat those in kOutputReportDetail. Shares is printed twice: 1234.5 reads
// "1234.5" plain and "1,234.500" through the picture, while 40 has no fraction and reads "40" on
// both lines. Months = 0 must print "0", whereas the last return, with no Months at all, must not.
const TReportOutputCase kReportOutputCases[] = {
    {{{"Acquired", kMarch15}, {"Months", 12}, {"Shares", "1234.5"}, {"Balance", ReportMoney(5 * kReportUnit)}},
     {{"03/15/12", 4.0, false, 1}, {"03/15/2012", 4.0, false, 2}, {"12", 5.5, true, 1}, {"1234.5", 5.5, true, 2},
      {"1,234.500", 5.5, true, 3}},
     {}},
    {{{"Months", 0}, {"Shares", "40"}, {"Balance", ReportMoney(0)}},
     {{"0", 5.5, true, 1}, {"40", 5.5, true, 2}, {"40", 5.5, true, 3}},
     {"12/30/1899", "12/30/99"}},
    // An empty return: no date, no number, no decimal.
    {{{"Balance", ReportMoney(kReportUnit)}}, {}, {"12/30/1899", "12/30/99", "0", ".000"}},
};

class OutputReport : public ReportPagesTest {
protected:
    void SetUp() override { Open(CreateOutputFormTable, QStringLiteral("T004")); }
};

TEST_F(OutputReport, CellsPrintDatesWholeNumbersAndDecimalsOutsideTheTotals)
{
    for (const TReportOutputCase& c : kReportOutputCases) {
        // The table is closed, emptied and opened again so that each report covers exactly one
        // return. Records left from an earlier case would add to the Balance total checked below.
        FTable.Close();
        FTemp.Db().emptyTable(QStringLiteral("T004ACME"));
        FTable.Open();
        Add(c.Return);
        TrptControl report(kOutputReport, FTable, Client());
        // Prepare lays out the pages; the texts and totals below are read from its result, so it
        // has to come first.
        report.Report.Prepare();
        const QStringList texts = Texts(report.Report);
        // The first expected cell is looked up by its text and anchors the comparison of the rest.
        // The last case lists no cells, and front() on an empty vector would be undefined.
        if (!c.Cells.empty())
            ExpectReportCells(report.Report, Item(report.Report, QLatin1String(c.Cells.front().Text)), 0.18, 0.18,
                              c.Cells);
        for (const char* absent : c.Absent)
            EXPECT_FALSE(texts.contains(QLatin1String(absent))) << absent << " in " << texts.join(u'|').toStdString();
        // Only the amounts are summed: the total is the balance alone.
        EXPECT_EQ(report.Total(QStringLiteral("Balance")), FTable.FieldByName(QStringLiteral("Balance")).AsCurrency());
        // Both fields hold values in the first case, 12 and 1234.5, so a zero total shows they
        // were printed without being added up.
        EXPECT_EQ(report.Total(QStringLiteral("Months")), 0);
        EXPECT_EQ(report.Total(QStringLiteral("Shares")), 0);
    }
}

// The register listing's own cells read the same fields.
constexpr TRegisterCell kOutputRegisterCells[] = {
    {1, 0.0, 2.0, TRegisterCellKind::Field, "", "Name1"},
    {1, 2.5, 1.0, TRegisterCellKind::Date, "", "Acquired", nullptr, false, 0, "MM/dd/yy"},
    {1, 3.5, 1.0, TRegisterCellKind::Whole, "", "Months"},
    {1, 4.5, 1.0, TRegisterCellKind::Decimal, "", "Shares"},
    {2, 2.5, 1.0, TRegisterCellKind::Date, "", "Acquired"},
};
const TRegisterDescription kOutputRegister = {.Title = "Made-up Register Listing", .Cells = kOutputRegisterCells};

TEST_F(OutputReport, RegisterCellsPrintDatesWholeNumbersAndDecimals)
{
    // The zero Months belongs to the first return only; the second sets just a name and a TIN.
    // That is why exactly one "0" may appear in the whole listing.
    Add({{"Name1", "JANE DOE"}, {"TIN", "123456789"}, {"Acquired", kMarch15}, {"Months", 0}, {"Shares", "0.5"}});
    Add({{"Name1", "JOHN DOE"}, {"TIN", "1"}});
    Trpt1099Register listing(FTable, Client(), kOutputRegister);
    listing.Report.Prepare();
    const QStringList texts = Texts(listing.Report);
    // The list is searched for whole texts, so "0.5" cannot stand in for the "0" of Months.
    for (const char* shown : {"03/15/12", "03/15/2012", "0", "0.5", "JOHN DOE"})
        EXPECT_TRUE(texts.contains(QLatin1String(shown))) << shown << " in " << texts.join(u'|').toStdString();
    // The second return has no date and no numbers: nothing is printed for them.
    EXPECT_EQ(texts.count(QStringLiteral("0")), 1);
    // An empty date taken as day number 0 would read 12/30/1899, or 12/30/99 through the short
    // picture; the listing has a cell for each form.
    for (const char* absent : {"12/30/1899", "12/30/99"})
        EXPECT_FALSE(texts.contains(QLatin1String(absent))) << absent;
}

} // namespace
