#pragma once
// What the 3921 and 3922 windows share: an employee's stock option, told by
// the transferor or by the corporation. The employee's head, the grant date
// carried from the last posted return (January 1 of the tax year before
// any), the telephone line only for a client who prints one, the account in
// capitals, an e-mail whose domain may hold "-", no W-9 button, the orders
// and the Locate grid; each form's folder gives its own boxes.
#include "frame/FormDescription.h"

// The calendars of the option's dates start at the tax year; a grant typed
// years back is kept, and no date is too late.
inline constexpr TDateBoxYears kStockOptionDateYears{.NoLatest = true};
inline constexpr int kStockOptionWidth = 649;

// Cell col,row of the two columns right of the employee.
constexpr TBoxRect StockOptionCell(int col, int top, int height, int span = 1)
{
    const TBoxRect cell = GridCell(kStockOptionWidth, 2, col, 0, span);
    return {cell.Left, top, cell.Width, height};
}

inline constexpr int kStockOptionDatesTop = 98;
inline constexpr int kStockOptionBoxesTop = 134; // the boxes after the two dates
// Boxes 1 and 2 of both forms: the option's grant and exercise.
inline constexpr TBoxRow kStockOptionGrantBox = {
    "pnBox1", "dtOptionGranted", "1 Date option granted", "OptionGranted", TBoxKind::Date, "",
    StockOptionCell(0, kStockOptionDatesTop, 34), 30, {}, 0, 0, nullptr, nullptr, TDateFirstYear::Tax, 0,
    &kStockOptionDateYears};
inline constexpr TBoxRow kStockOptionExerciseBox = {
    "pnBox2", "dtOptionExercised", "2 Date option exercised", "OptionExercised", TBoxKind::Date, "",
    StockOptionCell(1, kStockOptionDatesTop, 34), 31, {}, 0, 0, nullptr, nullptr, TDateFirstYear::Tax, 0,
    &kStockOptionDateYears};

// The field rows both forms share. Every box rolls forward unless
// initializing; the payee record's boxes are read from an IRSTAX file only
// with the amounts of its year.
inline constexpr unsigned kStockOptionRolled = TFieldUse::RollBox;
inline constexpr unsigned kStockOptionDateUses = kStockOptionRolled | TFieldUse::KeptDate | TFieldUse::AnyLatestDate;
inline constexpr TIrstaxWhen kStockOptionIrstax = TIrstaxWhen::AmountsOfYear;
inline constexpr TFormField kStockOptionGrantField = {
    "OptionGranted", TFormFieldKind::Date, kStockOptionDateUses, 0, 15, 0, "OptionGranted",
    {547, 554, TIrstaxReader::DateOrKept, kStockOptionIrstax}};
inline constexpr TFormField kStockOptionExerciseField = {
    "OptionExercised", TFormFieldKind::Date, kStockOptionDateUses, 0, 16, 0, "OptionExercised",
    {555, 562, TIrstaxReader::DateOrKept, kStockOptionIrstax}};
// The shares, at the form's print-and-mail column; an empty or unreadable
// import column stops the text import.
constexpr TFormField StockOptionSharesField(int mail)
{
    return {"SharesTransferred", TFormFieldKind::Decimal,
            kStockOptionRolled | TFieldUse::Zeroed | TFieldUse::StrictWhole, 0, mail, 0, "SharesTransferred",
            {563, 570, TIrstaxReader::StrictDecimal, kStockOptionIrstax}};
}

// Who gives the employee the form: the head's captions name it.
enum class TStockOptionFiler { Transferor, Corporation };

// The form's description with what both windows share filled in: the form
// gives its row, form code, design caption, boxes, field table and the
// fields its export offers.
TFormDescription StockOptionDescription(TFormDescription form, TStockOptionFiler filer,
                                        std::span<const char* const> exportAvailable);
