#include "forms/1098e/FmT98E.h"

#include "forms/1098e/RT98E.h"
#include "forms/1098e/RT98EReg.h"
#include "forms/1098e/T98EPrinting.h"
#include "forms/1098e/T98ERawLayouts.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;
constexpr int kT98EWidth = 649;

constexpr TBoxRect T98ECell(int top, int height = 34)
{
    const TBoxRect cell = GridCell(kT98EWidth, 1, 0, 0);
    return {cell.Left, top, cell.Width, height};
}
constexpr int kT98ERow0 = 98;  // box 1
constexpr int kT98ERow1 = 134; // box 2: its caption, two lines and the mark

constexpr const char* kT98EBox2 = "2 Check if box 1 does NOT include loan origination";

constexpr TBoxRow kT98EBoxes[] = {
    {"pnBox1", "edBox1", "1 Student loan interest received by lender", "Box1", Amount, "", T98ECell(kT98ERow0), 30},
    {"pnBox2", "lbBox2a", "fees and/or capitalized interest, and the loan was", "", CaptionLine, "",
     T98ECell(kT98ERow1, 70), -1, {}, 0, 0, kT98EBox2},
    {"pnBox2", "lbBox2b", "made before September 1, 2004 .  .  .  .  .  .  .  .", "", CaptionLine, "", {}, -1, {}, 0,
     0, kT98EBox2},
    {"pnBox2", "chBox2", "", "Box2", Check, "", {}, 31, {}, 0, 0, kT98EBox2},
};

constexpr TCaptionRow kT98EHeadCaptions[] = {
    {"pnPayerInformation", "RECIPIENT'S/LENDER'S name, address, city, state, ZIP code, and telephone number"},
    {"pnTIN", "BORROWER'S ID Number"},
    {"pnRecipientName", "BORROWER'S name"},
};

// Every information return's hints, then the lender block's.
constexpr THintRow kT98EHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnPayerInformation", 0, "Click here to edit LENDER information|"},
    {"memoClientInformation", 0, "Click here to edit LENDER information|"},
};

constexpr const char* kT98EFocusColour[] = {"pnForeign", "pnBox2"};
constexpr const char* kT98EDropDown[] = {"coState"};

// The information returns' orders, the borrower's name in its alphabetical place.
constexpr TOrderRow kT98EOrders[] = {
    {"muMainOrderByAccount", "Account", "IX_ACCOUNT"},
    {"muMainOrderByApartment", "Apartment", "IX_APARTMENT"},
    {"muMainOrderByBorrowerName", "Borrower Name", "IX_NAME1"},
    {"muMainOrderByNameControl", "Name Control", "IX_NAMECONTROL"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID", "IX_TIN"},
    {"muMainOrderByZip", "Zip Code", "IX_ZIP"},
};

// ---- The fields, in the text import's order ----
// A line whose TIN is on file keeps that return's box 1 and takes only a differing e-mail.
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kT98EFields[] = {
    {"Box1", F::Amount, U::AmountTotal | U::RollBox, 12, 15, '1'},
    {"Box2", F::Flag, U::RollBox, 13, 16, 0, "Box2", {547, 547, IX::Flag, IW::AmountsOfYear, '1'}},
};
// The payee record's amounts are of the year the record carries.
constexpr TFieldTableOptions kT98EOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

const TFormDescription kT98EDescription = WithFieldTable<kT98EFields, kT98EOptions>({
    .Identity = {.Row = 19,
                 .DesignCaption = "1098-E",
                 .OmbCaption = "OMB No. 1545-1576",
                 .PayerTinCaption = "RECIPIENT'S Federal ID Number",
                 .ClientArea = QSize(kT98EWidth, 378),
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .FocusColourBoxes = kT98EFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 8, // a lender of five lines in the smaller font
                 .Name1OrderCaption = "Borrower Name",
                 .Hints = kT98EHints,
                 .HeadCaptions = kT98EHeadCaptions,
                 .W9Form = "W-9S",
                 .W9Hint = "W-9S status|"},
    .Window = {.ClassName = QLatin1StringView("TfwT98E"),
               .FormCode = QLatin1StringView("2"),
               .PayeeWordId = 523,
               .MenuPosition = 2,
               .RangeNameLabel = QLatin1StringView("Borrower's Name")},
    .Boxes = kT98EBoxes,
    // Every new return is an SSN's, whatever the last one was.
    .Rules = {.DefaultTinType = "SSN", .TinTypeFromLastRow = false},
    .Entry = {.DropDownCombos = kT98EDropDown},
    .ControlReport = &T98EControlReport(),
    .Register = &T98ERegister(),
    .RawLayouts = &T98ERawLayouts(),
    .Printing = T98EPrinting(),
    .Locate = {.NameWidth = 19, .NameTitle = "Borrower's Name", .CfspColumn = false, .AccountWidth = 20},
    .Efile = {.WriterClass = "TMag1098E", .TypeOfReturn = "2"},
    .Columns = {.Cfsp = false},
    .Head = RecipientBoxesAccountUpper(TEmailPicture::Plain),
    .Menus = {.Orders = kT98EOrders},
});

} // namespace

const TFormDescription& T98EDescription()
{
    return kT98EDescription;
}
