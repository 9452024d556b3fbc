#include "forms/patr/fmPATR.h"

#include "forms/patr/PatrPrinting.h"
#include "forms/patr/PatrRawLayouts.h"
#include "forms/patr/RPatr.h"
#include "forms/patr/RPatrReg.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;
constexpr int kPatrWidth = 654;

// Two columns right of the recipient; box 10 across both.
constexpr TBoxRect PatrCell(int col, int top, int height = 34, int span = 1)
{
    const TBoxRect cell = GridCell(kPatrWidth, 2, col, 0, span);
    return {cell.Left, top, cell.Width, height};
}
constexpr int kPatrRow0 = 98;
constexpr int kPatrRow1 = 134;
constexpr int kPatrRow2 = 170; // boxes 5 and 6: two caption lines
constexpr int kPatrRow3 = 224;
constexpr int kPatrRow4 = 260;
constexpr int kPatrRow5 = 296; // box 10: the amount and the type of credit
constexpr int kPatrRow6 = 332; // a low row: the record buttons stand below it
constexpr int kPatrLowRow = 22;

constexpr int kPatrSecondTinHelp = 195;
constexpr int kPatrBox10Help = 653;
constexpr TDateFirstYear kPatrPrior = TDateFirstYear::Prior;

constexpr TBoxRow kPatrBoxes[] = {
    {"pnPatronage", "edPatronage", "1 Patronage dividends", "Patronage", Amount, "", PatrCell(0, kPatrRow0), 30},
    {"pnNonpatronage", "edNonPatronage", "2 Nonpatronage distributions", "NonPatronage", Amount, "",
     PatrCell(1, kPatrRow0), 31},
    {"pnPerUnitRetain", "edPerUnitRetain", "3 Per-unit retain allocations ", "PerUnitRetain", Amount, "",
     PatrCell(0, kPatrRow1), 32},
    {"pnFederal", "edFederal", "4 Federal income tax withheld", "Federal", Amount, "", PatrCell(1, kPatrRow1), 33},
    {"pnRedemption", "lbRedemption", "notices and retain allocation", "", CaptionLine, "",
     PatrCell(0, kPatrRow2, 52), -1, {}, 0, 0, "5 Redemption of nonqualified"},
    {"pnRedemption", "edRedemption", "", "Redemption", Amount, "", {}, 34},
    {"pnDomestic", "lbDomestic", "activities deduction", "", CaptionLine, "", PatrCell(1, kPatrRow2, 52), -1, {}, 0,
     0, "6 Domestic production"},
    {"pnDomestic", "edDomestic", "", "DomesticDeduction", Amount, "", {}, 35},
    {"TaxPanel1", "TaxPanel1Shade", "", "", Shaded, "", PatrCell(0, kPatrRow3), -1},
    {"pnInvestmentCredit", "edInvestmentCredit", "7 Investment credit", "InvestmentCredit", Amount, "",
     PatrCell(1, kPatrRow3), 36},
    {"pnWorkOpportunityCredit", "edWorkOpportunity", "8 Work opportunity credit", "WorkOpportunityCredit", Amount, "",
     PatrCell(0, kPatrRow4), 37},
    {"pnPatronAMTAdjustment", "edPatronAMTAdjustment", "9 Patron's AMT adjustment", "PatronAMTAdjustment", Amount, "",
     PatrCell(1, kPatrRow4), 38},
    {"pnSpecialInstructions", "edBox10", "10 Other credits", "Box10", Amount, "", PatrCell(0, kPatrRow5, 34, 2), 39,
     {}, 0, 0, nullptr, nullptr, kPatrPrior, kPatrBox10Help},
    {"pnSpecialInstructions", "edBox10Type", "", "Box10Type", Upper, "", {}, 40, {}, 0, 0, nullptr, nullptr,
     kPatrPrior, kPatrBox10Help},
    // Between the CFSP code and the e-mail in the tab order, as the recipient's own mark.
    {"pnSecondTINNotice", "chSecondTINNotice", "2nd TIN", "SecondTINNotice", Check, "",
     PatrCell(0, kPatrRow6, kPatrLowRow), 21, {}, 0, 0, nullptr, nullptr, kPatrPrior, kPatrSecondTinHelp},
    {"TaxPanel2", "TaxPanel2Shade", "", "", Shaded, "", PatrCell(1, kPatrRow6, kPatrLowRow), -1},
};

// The type of credit's label, over its edit: a click there types the type.
constexpr TLabelFocus kPatrLabelFocus[] = {{"Label3", "Type of credit (F1 for Help)", "edBox10Type"}};
constexpr const char* kPatrFocusColour[] = {"pnForeign", "pnSecondTINNotice"};
constexpr const char* kPatrFocusBounce[] = {"coCFSP"};
constexpr const char* kPatrDropDown[] = {"coState", "coCFSP"};
// The totals record marks box 10's sum as the credits' total.
constexpr TTotalsText kPatrTotalsTexts[] = {{"Box10Type", "= TOTAL CREDITS"}};

// ---- The fields, in the text import's order ----
constexpr unsigned kPatrBox = U::RollBox;
constexpr unsigned kPatrTotal = U::AmountTotal | U::RollBox;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kPatrFields[] = {
    {"SecondTINNotice", F::Flag, U::RollAlways, 0, 0, 0, "SecondTINNotice", {544, 544, IX::Flag, IW::Always, '2'}},
    {"Patronage", F::Amount, kPatrTotal, 6, 15, '1'},
    {"NonPatronage", F::Amount, kPatrTotal, 7, 16, '2'},
    {"PerUnitRetain", F::Amount, kPatrTotal, 8, 17, '3'},
    {"Federal", F::Amount, U::Federal | kPatrBox, 9, 18, '4'},
    {"Redemption", F::Amount, kPatrTotal, 10, 19, '5'},
    {"DomesticDeduction", F::Amount, kPatrBox, 14, 20, '6'},
    {"InvestmentCredit", F::Amount, kPatrBox, 11, 21, '7'},
    {"WorkOpportunityCredit", F::Amount, kPatrBox, 12, 22, '8'},
    {"PatronAMTAdjustment", F::Amount, kPatrBox, 13, 23, '9'},
    {"Box10", F::Amount, kPatrBox, 15, 24, 'A'},
    // Not in the payee record: neither written nor read back.
    {"Box10Type", F::Text, kPatrBox, 16, 25},
    {"W9Date", F::Date, U::NotImported, 21},
};
// The payee record's amounts are of the year the record carries.
constexpr TFieldTableOptions kPatrOptions{.IrstaxAmounts = IW::AmountsOfYear};

const TFormDescription kPatrDescription = WithFieldTable<kPatrFields, kPatrOptions>({
    .Identity = {.Row = 5,
                 .DesignCaption = "1099 PATR",
                 .OmbCaption = "OMB No. 1545-0118",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kPatrWidth, 383),
                 .FirstAmountBox = "edPatronage",
                 .Customize = false,
                 .FocusColourBoxes = kPatrFocusColour,
                 .IrstaxCaption = "IRSTAX file..."},
    .Window = {.ClassName = QLatin1StringView("TfwPATR"),
               .FormCode = QLatin1StringView("7"),
               .MenuPosition = 16,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kPatrBoxes,
    .Rules = {.DefaultTinType = "SSN", .FocusBounce = kPatrFocusBounce},
    .Entry = {.DropDownCombos = kPatrDropDown, .LabelFocus = kPatrLabelFocus},
    .Totals = {.Texts = kPatrTotalsTexts},
    .ControlReport = &PatrControlReport(),
    .Register = &PatrRegister(),
    .RawLayouts = &PatrRawLayouts(),
    .Printing = PatrPrinting(),
    .Locate = {.NameWidth = 25},
    .Efile = {.WriterClass = "TMag1099PATR", .TypeOfReturn = "7", .CombinedFederalState = true},
});

} // namespace

const TFormDescription& PatrDescription()
{
    return kPatrDescription;
}
