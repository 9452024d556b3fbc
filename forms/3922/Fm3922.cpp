/*
 * Describes this window entirely through tables and adds only its own employee ledger to the
 * shared stock option behaviour. The box, field and export tables go into one description together
 * with the reports, raw layouts and printing, and the constructor hands that to TfwStockOption. It
 * has no calculated fields, so neither a row hook nor a FormCreate() of its own is needed. Boxes
 * and fields are tied together by field name, which has to be spelled alike in every table.
 */
#include "forms/3922/Fm3922.h"
#include "forms/3922/P3922Printing.h"
#include "forms/3922/P3922RawLayouts.h"

#include "forms/3922/R3922.h"
#include "forms/3922/R3922Reg.h"
#include "forms/3922/r3922EmployeeLedger.h"
#include "forms/StockOptionForms.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;
constexpr int kFm3922Row1 = kStockOptionBoxesTop; // boxes 3 and 4: two caption lines
// Each later row lies 36 below the last, a cell of 34 and a gap of 2: 184, 220, 256. A change of
// height has to be carried down through the rows that follow.
constexpr int kFm3922Row2 = 184; // boxes 5 and 6
constexpr int kFm3922Row3 = 220; // box 7
constexpr int kFm3922Row4 = 256; // box 8: two caption lines
// Boxes 3 and 4 open with the same words and differ only in their second caption line, "on grant
// date" or "on exercise date".
constexpr const char* kFm3922Box3 = "3 Fair market value per share";
constexpr const char* kFm3922Box4 = "4 Fair market value per share";
constexpr const char* kFm3922Box8 = "8 Exercise price per share determined as if the option was";

// Boxes 3, 4 and 8 take two rows each, a caption and then an entry field in the same panel,
// because their captions need two lines. Entry fields count on from 32 to 37 in box order, and a
// box inserted between them shifts the numbers after it.
constexpr TBoxRow kFm3922Boxes[] = {
    kStockOptionGrantBox,
    kStockOptionExerciseBox,
    {"pnBox3", "lbBox3", "on grant date", "", CaptionLine, "", StockOptionCell(0, kFm3922Row1, 48), -1, {}, 0, 0,
     kFm3922Box3},
    {"pnBox3", "edFMVG", "", "FMVG", Amount, "", {}, 32},
    {"pnBox4", "lbBox4", "on exercise date", "", CaptionLine, "", StockOptionCell(1, kFm3922Row1, 48), -1, {}, 0, 0,
     kFm3922Box4},
    {"pnBox4", "edFMVE", "", "FMVE", Amount, "", {}, 33},
    {"pnBox5", "edSharePrice", "5 Exercise price paid / share", "SharePrice", Amount, "",
     StockOptionCell(0, kFm3922Row2, 34), 34},
    {"pnBox6", "edSharesTransferred", "6 No. of shares transferred", "SharesTransferred", Decimal, "",
     StockOptionCell(1, kFm3922Row2, 34), 35},
    {"pnBox7", "dtTransferDate", "7 Date legal title transferred", "TransferDate", Date, "",
     StockOptionCell(0, kFm3922Row3, 34, 2), 36, {}, 0, 0, nullptr, nullptr, TDateFirstYear::Tax, 0,
     &kStockOptionDateYears},
    {"pnBox8", "lbBox8", "exercised on the date shown in box 1", "", CaptionLine, "",
     StockOptionCell(0, kFm3922Row4, 48, 2), -1, {}, 0, 0, kFm3922Box8},
    {"pnBox8", "edSharePriceDetermined", "", "SharePriceDetermined", Amount, "", {}, 37},
};

// ---- The fields, in the text import's order ----
// Box 8 is no part of the 1096's total.
// name, kind, uses, export place, print-and-mail column, amount code, writer, IRSTAX
constexpr TFormField kFm3922Fields[] = {
    kStockOptionGrantField,
    kStockOptionExerciseField,
    {"FMVG", F::Amount, kStockOptionRolled | U::AmountTotal, 0, 18, '3'},
    {"FMVE", F::Amount, kStockOptionRolled | U::AmountTotal, 0, 19, '4'},
    {"SharePrice", F::Amount, kStockOptionRolled | U::AmountTotal, 0, 17, '5'},
    StockOptionSharesField(20),
    {"TransferDate", F::Date, kStockOptionDateUses, 0, 21, 0, "TransferDate", {571, 578, IX::DateOrKept, kStockOptionIrstax}},
    {"SharePriceDetermined", F::Amount, kStockOptionRolled, 0, 22, '8'},
};
// TransferDate is the one field above that spells out its own IRSTAX range, 571 to 578, which is
// eight characters; the amounts are covered by this option, under the same kStockOptionIrstax.
constexpr TFieldTableOptions kFm3922Options{.RollCfsp = false, .IrstaxAmounts = kStockOptionIrstax};

// Offered besides the address columns; no TIN match result nor W-9 date.
constexpr const char* kFm3922Export[] = {
    "NameControl", "Account", "OptionGranted", "OptionExercised", "FMVG", "FMVE",
    "SharePrice", "TransferDate", "SharePriceDetermined", "CreateDate", "CreateUser", "UpdateDate",
    "UpdateUser", "TaxpayerID", "SharesTransferred", "Email",
};

// Static initialisation runs in no fixed order between source files, so the reports and raw
// layouts are passed by address. P3922Printing() is called for its value at this point and must
// keep to constexpr tables.
const TFormDescription kFm3922Description = StockOptionDescription(
    WithFieldTable<kFm3922Fields, kFm3922Options>({
        .Identity = {.Row = 22, .DesignCaption = "3922"},
        .Window = {.ClassName = QLatin1StringView("Tfw3922"), .FormCode = QLatin1StringView("Z"), .MenuPosition = 22},
        .Boxes = kFm3922Boxes,
        .ControlReport = &R3922ControlReport(),
        .Register = &R3922Register(),
        .RawLayouts = &P3922RawLayouts(),
        .Printing = P3922Printing(),
        .Efile = {.WriterClass = "TMag3922", .TypeOfReturn = "Z"},
    }),
    TStockOptionFiler::Corporation, kFm3922Export);

} // namespace

const TFormDescription& Fm3922Description()
{
    return kFm3922Description;
}

Tfw3922::Tfw3922(QWidget* parent) : TfwStockOption(kFm3922Description, parent) {}

// The caller owns the returned ledger, which is built anew on each call for the returns it is
// given.
std::unique_ptr<TqrEmployeeLedger> Tfw3922::NewEmployeeLedger(TDataSet& returns)
{
    return std::make_unique<Tqr3922EmployeeLedger>(returns);
}

#include "moc_Fm3922.cpp"
