/*
 * Describes the window through tables of boxes, fields and export columns, and adds one
 * calculation of its own. The constructor passes the finished description to TfwStockOption and
 * sets the row hook; FormCreate() then adds the four calculated fields that the hook fills. For a
 * row, CalcOwnFields() reads Other1 to Other4, closes them up through Fm3921DescriptionLines() and
 * writes Description1 to Description4. The image, copy A and raw layouts print the Description
 * fields, while the control report, the export list and the joined e-file text use the Other
 * fields as entered.
 */
#include "forms/3921/Fm3921.h"
#include "forms/3921/P3921Printing.h"
#include "forms/3921/P3921RawLayouts.h"

#include "forms/3921/R3921.h"
#include "forms/3921/R3921Reg.h"
#include "forms/3921/r3921EmployeeLedger.h"
#include "forms/StockOptionForms.h"
#include "foundation/fwProgress.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "frame/ReturnRules.h"
#include "platform/DataSet.h"

namespace {

using enum TBoxKind;
constexpr int kFm3921Row1 = kStockOptionBoxesTop; // boxes 3 and 4: two caption lines
// A row starts 2 below the end of the one above: 184 + 34 + 2 = 220, so changing box 5's height
// moves kFm3921Row3 too.
constexpr int kFm3921Row2 = 184; // box 5
constexpr int kFm3921Row3 = 220; // box 6: two caption lines and four lines
constexpr const char* kFm3921Box4 = "4 Fair market value per share";
constexpr const char* kFm3921Box6 = "6 If other than TRANSFEROR, name, address, and EIN of";

// Rows with the same panel name share one panel: the first gives its cell, and later ones leave
// the cell empty. A caption row has no field and takes -1 where the entry rows count on from 32 to
// 38. For a caption of two lines, the upper line is the constant at the row's end and the lower
// one is the row's own caption.
constexpr TBoxRow kFm3921Boxes[] = {
    kStockOptionGrantBox,
    kStockOptionExerciseBox,
    {"pnBox3", "edSharePrice", "3 Exercise price per share", "SharePrice", Amount, "",
     StockOptionCell(0, kFm3921Row1, 48), 32},
    {"pnBox4", "lbBox4", "on exercise date", "", CaptionLine, "", StockOptionCell(1, kFm3921Row1, 48), -1, {}, 0, 0,
     kFm3921Box4},
    {"pnBox4", "edFMV", "", "FMV", Amount, "", {}, 33},
    {"pnBox5", "edSharesTransferred", "5 No. of shares transferred", "SharesTransferred", Decimal, "",
     StockOptionCell(0, kFm3921Row2, 34), 34},
    {"pnBesideBox5", "lbBesideBox5", "", "", Shaded, "", StockOptionCell(1, kFm3921Row2, 34), -1},
    {"pnBox6", "lbBox6", "corporation whose stock is being transferred", "", CaptionLine, "",
     StockOptionCell(0, kFm3921Row3, 122, 2), -1, {}, 0, 0, kFm3921Box6},
    {"pnBox6", "edOther1", "", "Other1", Upper, "", {}, 35},
    {"pnBox6", "edOther2", "", "Other2", Upper, "", {}, 36},
    {"pnBox6", "edOther3", "", "Other3", Upper, "", {}, 37},
    {"pnBox6", "edOther4", "", "Other4", Upper, "", {}, 38},
};

// ---- The fields, in the text import's order ----
// name, kind, uses, export place, print-and-mail column, amount code, writer, IRSTAX
constexpr TFormField kFm3921Fields[] = {
    kStockOptionGrantField,
    kStockOptionExerciseField,
    {"SharePrice", F::Amount, kStockOptionRolled | U::AmountTotal, 0, 17, '3'},
    {"FMV", F::Amount, kStockOptionRolled | U::AmountTotal, 0, 18, '4'},
    StockOptionSharesField(19),
    {"Other1", F::Text, kStockOptionRolled, 0, 20, 0, nullptr, {575, 599, IX::Text, kStockOptionIrstax}},
    {"Other2", F::Text, kStockOptionRolled, 0, 21, 0, nullptr, {600, 614, IX::Text, kStockOptionIrstax}},
    {"Other3", F::Text, kStockOptionRolled, 0, 22},
    {"Other4", F::Text, kStockOptionRolled, 0, 23},
    {"Description1", F::Calculated},
    {"Description2", F::Calculated},
    {"Description3", F::Calculated},
    {"Description4", F::Calculated},
};
constexpr TFieldTableOptions kFm3921Options{.RollCfsp = false, .IrstaxAmounts = kStockOptionIrstax};
// Box 6 goes out as one text of its four lines.
constexpr TEfileFill kFm3921Fills[] = {{"Other", TEfileFillKind::Joined, "Other1,Other2,Other3,Other4"}};

// Offered besides the address columns; no TIN match result nor W-9 date.
constexpr const char* kFm3921Export[] = {
    "NameControl", "Account", "OptionGranted", "OptionExercised", "SharePrice", "FMV",
    "Other1", "Other2", "Other3", "Other4", "CreateDate", "CreateUser",
    "UpdateDate", "UpdateUser", "TaxpayerID", "SharesTransferred", "Email",
};

// This object is built during static initialisation, whose order between source files is not
// fixed. The reports and raw layouts are therefore passed by address, while P3921Printing() is
// called for its value and relies on its own tables being constexpr.
const TFormDescription kFm3921Description = StockOptionDescription(
    WithFieldTable<kFm3921Fields, kFm3921Options, kFm3921Fills>({
        .Identity = {.Row = 21, .DesignCaption = "3921"},
        .Window = {.ClassName = QLatin1StringView("Tfw3921"), .FormCode = QLatin1StringView("N"), .MenuPosition = 21},
        .Boxes = kFm3921Boxes,
        .ControlReport = &R3921ControlReport(),
        .Register = &R3921Register(),
        .RawLayouts = &P3921RawLayouts(),
        .Printing = P3921Printing(),
        .Efile = {.WriterClass = "TMag3921", .TypeOfReturn = "N"},
    }),
    TStockOptionFiler::Transferor, kFm3921Export);

// The same width as Other1's IRSTAX range, 575 to 599, which is 25 characters.
constexpr int kFm3921LineWidth = 25;

} // namespace

const TFormDescription& Fm3921Description()
{
    return kFm3921Description;
}

// For example, {"", " A ", "", "B"} becomes {"A", "B", "", ""}.
T3921Lines Fm3921DescriptionLines(const T3921Lines& other)
{
    T3921Lines lines;
    // Advances only when a line is kept, so it never passes the position being read and cannot run
    // beyond the four entries.
    std::size_t next = 0;
    for (const QString& line : other)
        if (!line.trimmed().isEmpty())
            lines[next++] = line.trimmed();
    return lines;
}

Tfw3921::Tfw3921(QWidget* parent) : TfwStockOption(kFm3921Description, parent)
{
    // The hook captures this window, so it must not be called after the window is gone.
    Rules().OnOwnCalcFields = [this](TDataSet& row) { CalcOwnFields(row); };
}

void Tfw3921::FormCreate()
{
    // The names must match the calculated rows of kFm3921Fields and the names CalcOwnFields()
    // builds. They are added ahead of the base class's FormCreate(), so that it already finds
    // them.
    for (int line = 1; line <= 4; ++line)
        txForm.AddCalculatedField({QStringLiteral("Description%1").arg(line), TFieldType::String, kFm3921LineWidth});
    TfwStockOption::FormCreate();
}

std::unique_ptr<TqrEmployeeLedger> Tfw3921::NewEmployeeLedger(TDataSet& returns)
{
    return std::make_unique<Tqr3921EmployeeLedger>(returns);
}

// Nothing is written on the early return, so a report that needs the closed-up lines cannot rely
// on them while the progress bar is visible.
void Tfw3921::CalcOwnFields(TDataSet& row)
{
    // A walk with its own bar (Verify, the reports) leaves the lines empty meanwhile.
    if (fwProgress && fwProgress->isVisible())
        return;
    T3921Lines other;
    for (std::size_t i = 0; i < other.size(); ++i)
        other[i] = row.FieldByName(QStringLiteral("Other%1").arg(i + 1)).AsString();
    const T3921Lines lines = Fm3921DescriptionLines(other);
    // All four are written, blanks included, so a line left over from an earlier calculation is
    // cleared.
    for (std::size_t i = 0; i < lines.size(); ++i)
        row.FieldByName(QStringLiteral("Description%1").arg(i + 1)).SetAsString(lines[i]);
}

#include "moc_Fm3921.cpp"
