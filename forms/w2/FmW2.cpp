// The W-2 window: the description (fields, boxes, menus, rules) and the
// window's life cycle, filer header and queries. Field entry is FmW2Entry.cpp.
#include "forms/w2/FmW2.h"

#include <QCheckBox>
#include <algorithm>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/FormImages.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "foundation/ProgramSettings.h"
#include "foundation/TxPanel.h"
#include "foundation/WindowTeardown.h"
#include "forms/w2/W2Exchange.h"
#include "forms/w2/W2Outputs.h"
#include "forms/w2/W2Printing.h"
#include "forms/w2/W2TextImport.h"
#include "forms/w2/W2Totals.h"
#include "forms/w2/uStateLocalDialog.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

// The current W-2 window, or null when there is none. The constructor sets it, and teardown clears
// it only if it still points to the window being torn down, so an older window cannot wipe out a
// newer one's entry.
TfwW2* fwW2 = nullptr;

namespace {

using enum TBoxKind;
// Client area in pixels. The banner width and the strip for the lock and notes buttons are worked
// out from these two, while the box positions in the tables are fixed numbers that have to stay
// inside them.
constexpr int kW2Width = 706;
constexpr int kW2Height = 446;
constexpr int kW2EmployeeWord = 525; // "employee"

// The right half: two columns of boxes 1 to 14, rows of 35 pixels from y 40.
constexpr int kW2Left = 352;
// The left column runs from 352 to 525 and the right one from 529 to 702, which leaves 4 pixels to
// the window edge at 706.
constexpr int kW2ColumnWidth = 173;
// Turns a column and row into pixels. W2Cell(1, 3) gives x 352 + 177 = 529, y 40 + 105 = 145 and a
// box 173 by 34. Rows are 35 apart and boxes 34 high, so one pixel separates them.
constexpr TBoxRect W2Cell(int col, int row, int rows = 1)
{
    return {kW2Left + col * (kW2ColumnWidth + 4), 40 + row * 35, kW2ColumnWidth, 34 + (rows - 1) * 36};
}
// The state band: two lines of eight boxes under both halves.
constexpr int kW2StateTop = 358;
constexpr TBoxRect W2StateCell(int left, int width, int line)
{
    return {left, kW2StateTop + line * 36, width, 34};
}
// Each box as wide as its caption at the smallest caption size.
constexpr int kW2StLeft = 4, kW2StWidth = 50;
// Each left edge is the previous left plus its width plus 2: 4 + 50 + 2 = 56, then 56 + 84 + 2 =
// 142. The numbers are written out, so widening one box means moving every box to its right by
// hand.
constexpr int kW2IdLeft = 56, kW2IdWidth = 84;
constexpr int kW2B16Left = 142, kW2B16Width = 104;
constexpr int kW2B17Left = 248, kW2B17Width = 84;
constexpr int kW2B18Left = 334, kW2B18Width = 105;
constexpr int kW2B19Left = 441, kW2B19Width = 84;
constexpr int kW2B20Left = 527, kW2B20Width = 47;
// "Type" stands whole in less: the two pixels go to boxes 18 and 20.
constexpr int kW2TypeLeft = 576, kW2TypeWidth = 30;
// Works out to 576 + 30 + 2 = 608. This edge is derived, so a wider Type box narrows the banner by
// itself.
constexpr int kW2BannerLeft = kW2TypeLeft + kW2TypeWidth + 2;

// Box 12's codes, a blank first.
constexpr const char* kW2Box12Codes[] = {"",  "A", "B", "C", "D", "E", "F", "G",  "H",  "J",  "K",  "L",  "M",  "N",
                                         "P", "Q", "R", "S", "T", "V", "W", "Y", "Z", "AA", "BB", "DD", "EE"};
// The locality tax types of the EFW2 state record.
constexpr const char* kW2LocalTypes[] = {"C", "D", "E", "F"};
// Equal to the number of entries in kW2Box12Codes with the blank counted, 14 on its first line and
// 13 on the second. A code added there needs this raised as well.
constexpr int kW2Box12Rows = 27;

// The employer, the employee and the marks (tab order: the paper form's panels).
constexpr TBoxRow kW2Head[] = {
    {"pnTIN", "edTIN", "a Employee's SSN", "TIN", Text, "{*9#}", {4, 4, 130, 34}, 0},
    {"pnApplied", "DBCheckBox1", "Applied", "AppliedFor", Check, "", {138, 4, 56, 34}, 1},
    {"pnVoid", "chVoid", "&Void", "Void", Check, "", {198, 4, 48, 34}, 2},
    {"pnPayerFederalId", "lbPayerFederalId", "b Employer identification number", "", Label, "", {4, 40, 150, 34}, -1},
    {"pnControl", "edControl", "d Control number", "Control", Upper, "", {158, 40, 110, 34}, 5},
    {"pnEntity", "edEntity", "Payment Entity", "PaymentEntity", Upper, "", {272, 40, 78, 34}, 6},
    {"pnPayerInformation", "memoClientInformation", "c Employer's name, address, and ZIP code", "", Memo, "",
     {4, 76, 346, 70}, -1},
    {"pnFirstName", "edFirstName", "e Employee's first name", "FirstName", Name, "", {4, 148, 124, 34}, 7},
    {"pnMiddle", "edMiddle", "MI", "MiddleInitial", Upper, "", {132, 148, 28, 34}, 8},
    {"pnLastName", "edLastName", "Last name", "LastName", Name, "", {164, 148, 130, 34}, 9},
    {"pnSuffix", "edSuffix", "Suffix", "Suffix", Name, "", {298, 148, 52, 34}, 10},
    {"pnStreetAddress", "edStreet", "f Employee's street address", "Street", Name, "", {4, 184, 270, 70}, 11},
    {"pnStreetAddress", "edStreet2", "", "Street2", Name, "", {}, 12},
    {"pnAddressMarks", "chForeign", "&Foreign", "Foreign", Check, "", {278, 184, 72, 70}, 13},
    {"pnAddressMarks", "chReissue", "&Reissue", "Reissue", Check, "", {}, 14},
    {"pnAddressMarks", "chCorrected", "&Corrected", "Corrected", Check, "", {}, 15},
    {"pnCity", "edCity", "City", "City", Name, "", {4, 256, 150, 34}, 16},
    {"pnState", "coState", "State", "State", State, "", {158, 256, 50, 34}, 17},
    {"pnZipCode", "edZip", "Zip Code", "Zip", Upper, "#####", {212, 256, 58, 34}, 18},
    {"pnZipExt", "edZipExt", "Zip Ext.", "ZipExt", Upper, "####", {274, 256, 42, 34}, 19},
    {"pnDP", "edDP", "DP", "DeliveryPoint", Text, "#[#]", {320, 256, 30, 34}, 20},
    {"pnForeignCity", "edForeignCity", "City", "City", Name, "", {4, 256, 150, 34}, 21},
    {"pnForeignState", "edForeignState", "State/Province", "ForeignState", Name, "", {158, 256, 74, 34}, 22},
    {"pnForeignPostal", "edForeignPostal", "Postal Code", "ForeignPostalCode", Upper, "", {236, 256, 64, 34}, 23},
    {"pnCountryCode", "coCountryCode", "CC", "CountryCode", Country, "", {304, 256, 46, 34}, 24},
    {"pnEmail", "edEmail", "E-&Mail:", "Email", Text, "", {4, 292, 346, 34}, 25},
    {"", "lbRecNo", "Record", "", Label, "", {372, 4, 110, 16}, -1},
    {"", "chMag", "&Efile", "Mag", Check, "", {372, 20, 60, 18}, 90},
    {"", "chSummary", "&W-3", "Summary", Check, "", {434, 20, 54, 18}, 91},
    {"", "chPrinted", "&Printed", "Printed", Check, "", {490, 20, 76, 18}, 92},
};

// Boxes 1 to 20.
constexpr TBoxRow kW2Boxes[] = {
    {"pnWages", "edWages", "1 Wages, tips, other comp", "Wages", Amount, "", W2Cell(0, 0), 30},
    {"pnFederal", "edFederal", "2 Federal income tax withheld", "Federal", Amount, "", W2Cell(1, 0), 31},
    {"pnSSWages", "edSSWages", "3 Social security wages", "SSWages", Amount, "", W2Cell(0, 1), 32},
    {"pnSSTax", "edSSTax", "4 Social security tax withheld", "SSTax", Amount, "", W2Cell(1, 1), 33},
    {"pnMDWages", "edMDWages", "5 Medicare wages and tips", "MDWages", Amount, "", W2Cell(0, 2), 34},
    {"pnMDTax", "edMDTax", "6 Medicare tax withheld", "MDTax", Amount, "", W2Cell(1, 2), 35},
    {"pnSSTips", "edSSTips", "7 Social security tips", "SSTips", Amount, "", W2Cell(0, 3), 36},
    {"pnAllTips", "edAllTips", "8 Allocated tips", "AllTips", Amount, "", W2Cell(1, 3), 37},
    {"pnBox9", "", "9 ", "", Label, "", {kW2Left, 40 + 4 * 35, 40, 34}, -1}, // empty, coloured
    {"pnDepCare", "edDepCare", "10 Dependent care benefits", "DepCare", Amount, "",
     {kW2Left + 44, 40 + 4 * 35, kW2ColumnWidth - 44, 34}, 38},
    {"pnNonqual", "edNonqual", "11 Nonqualified (Sec 457)", "Nonqual", Amount, "", W2Cell(1, 4), 39},
    {"pnNonqualNot457", "edNonqualNot457", "11 Nonqualified (Not Sec 457)", "NonqualNot457", Amount, "",
     W2Cell(1, 4), 40},
    {"pn12a", "co12a", "12a - Depress F1 for codes", "B12Code1", Codes, "", W2Cell(0, 5), 41, kW2Box12Codes, kW2Box12Rows},
    {"pn12a", "ed12a", "", "B12Amt1", Amount, "", {}, 42},
    {"pn12b", "co12b", "12b - Depress F1 for codes", "B12Code2", Codes, "", W2Cell(1, 5), 43, kW2Box12Codes, kW2Box12Rows},
    {"pn12b", "ed12b", "", "B12Amt2", Amount, "", {}, 44},
    {"pn12c", "co12c", "12c - Depress F1 for codes", "B12Code3", Codes, "", W2Cell(0, 6), 45, kW2Box12Codes, kW2Box12Rows},
    {"pn12c", "ed12c", "", "B12Amt3", Amount, "", {}, 46},
    {"pn12d", "co12d", "12d - Depress F1 for codes", "B12Code4", Codes, "", W2Cell(1, 6), 47, kW2Box12Codes, kW2Box12Rows},
    {"pn12d", "ed12d", "", "B12Amt4", Amount, "", {}, 48},
    {"pnBox13", "chSTA", "(STA)", "StatutoryEmployee", Check, "", W2Cell(0, 7), 49, {}, 0, 0, "13"},
    {"pnBox13", "chRET", "(RET)", "RetirementPlan", Check, "", {}, 50},
    {"pnBox13", "ch3rd", "(3rd-Party)", "ThirdPartySickPay", Check, "", {}, 51},
    {"pnBox14", "edB14Line1", "14 Other", "B14Line1", Upper, "", {kW2Left + kW2ColumnWidth + 4, 285, kW2ColumnWidth, 71},
     52, {}, 0, 0, nullptr, "&A)"},
    {"pnBox14", "edB14Line2", "", "B14Line2", Upper, "", {}, 53, {}, 0, 0, nullptr, "&B)"},
    {"pnBox14", "edB14Line3", "", "B14Line3", Upper, "", {}, 54, {}, 0, 0, nullptr, "&C)"},
    // The state band, line 1 then line 2.
    {"pnState1", "coState1", "ST #1", "State1", State, "", W2StateCell(kW2StLeft, kW2StWidth, 0), 60},
    {"pnPayerState1ID", "dblbPayerState1ID", "Employer's State ID", "PayerState1Number", Label, "",
     W2StateCell(kW2IdLeft, kW2IdWidth, 0), -1},
    {"pnState1Wages", "edState1Wages", "16 State wages, tips, etc.", "State1Wages", Amount, "",
     W2StateCell(kW2B16Left, kW2B16Width, 0), 61},
    {"pnState1Tax", "edState1Tax", "17 State income tax", "State1Tax", Amount, "",
     W2StateCell(kW2B17Left, kW2B17Width, 0), 62},
    {"pnLocal1Wages", "edLocal1Wages", "18 Local wages, tips, etc.", "Local1Wages", Amount, "",
     W2StateCell(kW2B18Left, kW2B18Width, 0), 63},
    {"pnLocal1Tax", "edLocal1Tax", "19 Local income tax", "Local1Tax", Amount, "",
     W2StateCell(kW2B19Left, kW2B19Width, 0), 64},
    {"pnLocal1", "edLocal1", "20 Locality", "Local1", Upper, "", W2StateCell(kW2B20Left, kW2B20Width, 0), 65},
    {"pnLocal1Type", "coLocal1Type", "Type", "Local1Type", Codes, "", W2StateCell(kW2TypeLeft, kW2TypeWidth, 0), 66, kW2LocalTypes},
    {"pnState2", "coState2", "ST #2", "State2", State, "", W2StateCell(kW2StLeft, kW2StWidth, 1), 70},
    {"pnPayerState2ID", "dblbPayerState2ID", "Employer's State ID", "PayerState2Number", Label, "",
     W2StateCell(kW2IdLeft, kW2IdWidth, 1), -1},
    {"pnState2Wages", "edState2Wages", "16 State wages, tips, etc.", "State2Wages", Amount, "",
     W2StateCell(kW2B16Left, kW2B16Width, 1), 71},
    {"pnState2Tax", "edState2Tax", "17 State income tax", "State2Tax", Amount, "",
     W2StateCell(kW2B17Left, kW2B17Width, 1), 72},
    {"pnLocal2Wages", "edLocal2Wages", "18 Local wages, tips, etc.", "Local2Wages", Amount, "",
     W2StateCell(kW2B18Left, kW2B18Width, 1), 73},
    {"pnLocal2Tax", "edLocal2Tax", "19 Local income tax", "Local2Tax", Amount, "",
     W2StateCell(kW2B19Left, kW2B19Width, 1), 74},
    {"pnLocal2", "edLocal2", "20 Locality", "Local2", Upper, "", W2StateCell(kW2B20Left, kW2B20Width, 1), 75},
    {"pnLocal2Type", "coLocal2Type", "Type", "Local2Type", Codes, "", W2StateCell(kW2TypeLeft, kW2TypeWidth, 1), 76, kW2LocalTypes},
};

// Controls that share a box side by side: the box's own line 0 cut into places.
struct TW2Place {
    // The object name of the control, looked up by PlaceControls. A name that finds no control is
    // passed over silently, so a misspelling shows only as a badly placed box.
    const char* Control;
    int Left, Width; // inside the box
};
// The places must fit a box 173 pixels wide: the three marks of box 13 take 2 to 52, 54 to 104 and
// 106 to 170. The two box 11 edits stop at 149 to leave room for the switch button that
// BuildButtons puts at 151.
constexpr TW2Place kW2SideBySide[] = {
    {"co12a", 3, 44},   {"ed12a", 50, 120},  {"co12b", 3, 44},    {"ed12b", 50, 120},
    {"co12c", 3, 44},   {"ed12c", 50, 120},  {"co12d", 3, 44},    {"ed12d", 50, 120},
    {"chSTA", 2, 50},   {"chRET", 54, 50},   {"ch3rd", 106, 64},  {"edTIN", 3, 102},
    {"edNonqual", 3, 146}, {"edNonqualNot457", 3, 146},
};

// A mark too wide for its place reads in a smaller face; a button is as wide as its text.
void W2FitToItsText(QWidget* control)
{
    // Call this after the geometry is set, since both branches compare the size hint with the
    // current width. Controls of other kinds are left as they are.
    if (auto* mark = qobject_cast<QCheckBox*>(control)) {
        QFont font = mark->font();
        // A mark that needs 60 pixels in a place of 50 loses one point at a time until it fits or
        // reaches 6 points, where legibility sets the limit. A font sized in pixels reports a
        // point size of -1, so it is not touched.
        while (mark->sizeHint().width() > mark->width() && font.pointSize() > 6) {
            font.setPointSize(font.pointSize() - 1);
            mark->setFont(font);
        }
    } else if (auto* button = qobject_cast<QToolButton*>(control)) {
        // The button only grows: 20 pixels with a text that needs 26 becomes 26, while one already
        // wide enough keeps its width. The height stays, and the right edge may move past the
        // place it was given.
        button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
    }
}


// ---- The fields, in table order ----
constexpr TFormField kW2Fields[] = {
    {"Control", F::Text},
    {"Void", F::Flag},
    {"Reissue", F::Flag},
    {"Corrected", F::Flag},
    {"Printed", F::Flag},
    {"Summary", F::Flag},
    {"Mag", F::Flag},
    {"Foreign", F::Flag},
    {"AppliedFor", F::Flag},
    {"TINType", F::Text},
    {"TIN", F::Text},
    {"FirstName", F::Text},
    {"MiddleInitial", F::Text},
    {"LastName", F::Text},
    {"Suffix", F::Text},
    {"PaymentEntity", F::Text},
    {"Street", F::Text},
    {"Street2", F::Text},
    {"City", F::Text},
    {"State", F::Text},
    {"Zip", F::Text},
    {"ZipExt", F::Text},
    {"DeliveryPoint", F::Text},
    {"ForeignState", F::Text},
    {"ForeignPostalCode", F::Text},
    {"CountryCode", F::Text},
    {"Wages", F::Amount},
    {"Federal", F::Amount},
    {"SSWages", F::Amount},
    {"SSTax", F::Amount},
    {"MDWages", F::Amount},
    {"MDTax", F::Amount},
    {"SSTips", F::Amount},
    {"AllTips", F::Amount},
    {"DepCare", F::Amount},
    {"Nonqual", F::Amount},
    {"NonqualNot457", F::Amount},
    {"B12Code1", F::Text},
    {"B12Amt1", F::Amount},
    {"B12Code2", F::Text},
    {"B12Amt2", F::Amount},
    {"B12Code3", F::Text},
    {"B12Amt3", F::Amount},
    {"B12Code4", F::Text},
    {"B12Amt4", F::Amount},
    {"B14Line1", F::Text},
    {"B14Line2", F::Text},
    {"B14Line3", F::Text},
    {"B14Line4", F::Text},
    {"StatutoryEmployee", F::Flag},
    {"RetirementPlan", F::Flag},
    {"ThirdPartySickPay", F::Flag},
    {"State1", F::Text},
    {"State1Wages", F::Amount},
    {"State1Tax", F::Amount},
    {"Local1", F::Text},
    {"Local1Type", F::Text},
    {"Local1Wages", F::Amount},
    {"Local1Tax", F::Amount},
    {"State2", F::Text},
    {"State2Wages", F::Amount},
    {"State2Tax", F::Amount},
    {"Local2", F::Text},
    {"Local2Type", F::Text},
    {"Local2Wages", F::Amount},
    {"Local2Tax", F::Amount},
    {"TaxpayerID", F::Calculated},
    {"EmployeeFullName", F::Calculated},
    {"NQPlans", F::Calculated},
    {"ForeignStatePostalCC", F::Calculated},
    {"ForeignCountry", F::Calculated},
    {"PayerState1Number", F::Calculated},
    {"PayerState2Number", F::Calculated},
    {"State1Taxable", F::Calculated},
    {"State2Taxable", F::Calculated},
    {"State1ToPrint", F::Calculated},
    {"State2ToPrint", F::Calculated},
};


// A new row's marks: every flag false but the W-3 and e-file marks, which the template sets.
constexpr bool W2FalseAtInsert(const TFormField& field)
{
    // Void is a flag with neither exempt name, so it starts false. Summary and Mag fail the name
    // tests, and Wages fails the first test because it is an amount.
    return FormFieldLists::IsFlag(field) && !FormFieldLists::Same(field.Name, "Summary")
           && !FormFieldLists::Same(field.Name, "Mag");
}

// ---- Menus ----
using R = TMenuRule;
// The Compute FICA item carries R::Always, so the real conditions are tested in bUpdateFICAClick.
// Its name is repeated in FormCreate, which connects the handler by that string; renaming it in
// one place alone still compiles.
constexpr TMenuRow kW2FileHead[] = {
    {"muMainFileClient", "Client ID + Form", "", false, R::Always},
    {"muMainFileUserInformation", "User Information", "Ctrl+U", true, R::VisibleWithRecords},
    {"muMainFileNew", "New", "Ins", false, R::CanAdd},
    {"muMainFileLocate", "Locate...", "F5", false, R::BrowseRecords},
    {"muMainFileDelete", "Delete... ", "Ctrl+Del", false, R::CanDelete},
    {"muMainFileTotals", "Totals", "F9", true, R::BrowseRecords},
    {"muMainFileComputeFICA", "Compute FICA", "F6", false, R::Always, nullptr, "bUpdateFICA"},
    {"muMainFileSaveChanges", "Save", "F8", false, R::Editing},
    {"muMainFileCancelChanges", "Cancel ", "Ctrl+F8", true, R::Editing},
};
// Of these four, the W2REPORT item is the one FormCreate connects to a handler of this window.
constexpr TMenuRow kW2Import[] = {
    {"muMainFileImportText", "ASCII Text File...", "Ctrl+A", false, R::ImportAny},
    {"muMainFileImportRollForward", "Roll Forward Prior Year...", "", false, R::ImportAny},
    {"muMainFileImportAnotherClientsReturns", "Another Client's W-2s...", "", false, R::ImportAny},
    {"muMainFileImportW2REPORT", "W2REPORT (EFW2) File...", "Ctrl+W", false, R::ImportAny},
};
// The doubled ampersand in the wage report caption makes Qt show a single one instead of
// underlining the next character.
constexpr TMenuRow kW2FileTail[] = {
    {"muMainFileExport", "Export...", "Ctrl+X", true, R::BrowseRecords},
    {"muMainFileBackup", "Backup...", "", false, R::BrowseRecords},
    {"muMainFileRestore", "Restore...", "", true, R::BrowseModify},
    {"muMainFileMagMedia", "Electronic Reporting...", "Ctrl+E", true, R::BrowseRecords},
    {"muMainFilePrintForms", "Print Forms...", "Ctrl+F", false, R::BrowseRecords},
    {"muMainFilePrintSelectedRecord", "Print Forms for Selected Record...", "Ctrl+Alt+F", false, R::BrowseRecords},
    {"muMainFilePrintandMail", "Print and Mail...", "", true, R::BrowseRecords},
    {"muMainFilePrintControl", "Control Report", "Ctrl+P", false, R::Open},
    {"muMainFileRegisterListing", "Register Listing", "Ctrl+R", false, R::Open},
    {"muMainFileMissingTINReport", "Missing TIN Register", "Ctrl+T", false, R::Always},
    {"muMainFileStateLocalWageReport", "State && Local Wage Report", "Ctrl+S", true, R::Open},
    {"muMainFileExit", "Exit this Form", "F10", false, R::Always},
};
// Two names here are used again elsewhere and must stay equal: muMainToolsAssignControlNumbers in
// the Numbering part of the description, and muMainToolsComputeFICA in FormCreate.
constexpr TMenuRow kW2Tools[] = {
    {"muMainToolsReprintAll", "Clear Print Indicators...", "", false, R::Ready},
    {"muMainToolsReprintNone", "Set Print Indicators...", "", true, R::Ready},
    {"muMainToolsClearW3Indicators", "Clear W-3 Indicators...", "", false, R::Ready},
    {"muMainToolsSetW3Indicators", "Set W-3 Indicators...", "", true, R::Ready},
    {"muMainToolsClearMagIndicators", "Clear Efile Indicators...", "", false, R::Ready},
    {"muMainToolsSetMagIndicators", "Set Efile Indicators...", "", true, R::Ready},
    {"muMainToolsPrintWindow", "Print Window...", "", false, R::Always},
    {"muMainToolsKillThisFile", "Kill This File...", "", false, R::Ready},
    {"muMainToolsFilterRecords", "Filtering...", "", true, R::Ready},
    {"muMainToolsAddressVerification", "Address Verification", "Ctrl+Alt+V", true, R::Always},
    {"muMainToolsAssignControlNumbers", "Assign Control Numbers...", "", false, R::Ready, "W2SetControl"},
    {"muMainToolsComputeFICA", "Compute FICA for All Employees...", "", false, R::Ready, nullptr, "bUpdateFICA"},
    {"muMainToolsUpdateTaxpayerDatabase", "Update Taxpayer Database...", "", false, R::Ready},
};
// The last value of each row is an index name, matched as plain text wherever it is compared. Of
// these six, IX_TIN is the only one TfmAggregateOptions::SetSortIndex knows; the others would
// leave its choice unchanged.
constexpr TOrderRow kW2Orders[] = {
    {"muMainOrderByControl", "Control Number", "IX_CONTROL"},
    {"muMainOrderByEmployeeName", "Employee Name", "IX_NAME"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByState", "State", "IX_STATE"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID (SSN)", "IX_TIN"},
    {"muMainOrderByZip", "Zip Code", "IX_ZIP"},
};

// ---- Identity ----
constexpr const char* kW2FocusColour[] = {"pnApplied", "pnVoid", "pnBox13"};
// Pairs each value of the client's W2TypeOfEmployer field with the text for it. X and Q matter
// beyond the text, because FicaEnabled turns the FICA computation off for those two kinds.
constexpr TCodeText kW2EmployerKinds[] = {
    {"A", "( 943 )"}, {"H", "(Sch H)"}, {"M", "(Milit)"}, {"Q", "( MQGE )"},
    {"X", "( CT-1 )"}, {"R", "( 941 )"}, {"F", "( 944 )"},
};
// Must equal the object name that BuildButtons gives the button.
constexpr const char* kW2HiddenWhilePrinting[] = {"bUpdateFICA"};
constexpr THintRow kW2Hints[] = {
    {"pnTIN", 1069}, {"pnDP", 1042}, {"edTIN", 585}, {"pnZipCode", 534},
};

// ---- Rules ----
constexpr const char* kW2FocusBounce[] = {"coState", "coState1", "coState2"};
// One row for each line of the state band, tying the state field to the calculated fields that
// depend on it. The calculated names also have to appear in kW2Fields as F::Calculated.
constexpr TPayerStatePair kW2PayerStates[] = {
    {"PayerState1Number", "State1", "State1Taxable", "State1ToPrint", 20},
    {"PayerState2Number", "State2", "State2Taxable", "State2ToPrint", 20},
};
// The code 99 is not a real state, and its row ties it to NJ and the FLI plan text. The
// description keeps a pointer to this object, so it has to live as long as the program does.
constexpr TPseudoState kW2FliPlan{"99", "FLI PP# ", "NJ"};
// The locality type D is one of the four in kW2LocalTypes, and its rule leaves it out during a
// text import. The sick pay mark starts from the client's flag, the same one that kW2SickPayPayer
// names.
constexpr TInsertDefault kW2InsertDefaults[] = {
    {"ThirdPartySickPay", TInsertValue::ClientFlag, "W3ThirdPartySickPayPayer"},
    {"State1", TInsertValue::ClientStateWhenTaxable, "State"},
    {"Local1Type", TInsertValue::TextUnlessTextImport, "D"},
    {"Local2Type", TInsertValue::TextUnlessTextImport, "D"},
};
constexpr const char* kW2Box12CodeFields[] = {"B12Code1", "B12Code2", "B12Code3", "B12Code4"};
// The client flag shared by the three required-field checks and by the rule for a blank employer
// number. kW2InsertDefaults spells the same name out, so a change of the field name has to be made
// in both places.
constexpr const char* kW2SickPayPayer = "W3ThirdPartySickPayPayer";
// The distinct-codes check has a null where the required-field checks name the client flag, so
// that the list of box 12 fields lands in the position after it. The required-field rows all name
// the sick pay payer flag there.
constexpr TSaveCheck kW2SaveChecks[] = {
    {TSaveCheckKind::DeliveryPoint},
    {TSaveCheckKind::DistinctCodes, "co12a", "Duplicate amount codes in box 12 are unacceptable", nullptr,
     kW2Box12CodeFields},
    {TSaveCheckKind::Required, "edFirstName", "First name", kW2SickPayPayer},
    {TSaveCheckKind::Required, "edLastName", "Last name", kW2SickPayPayer},
    {TSaveCheckKind::Required, "edStreet", "Street Address", kW2SickPayPayer},
    {TSaveCheckKind::DuplicateTin},
};
constexpr TNamePart kW2NameParts[] = {
    {"FirstName"},
    {"MiddleInitial", " ", true},
    {"LastName", " "},
    {"Suffix", " ", true},
    {"PaymentEntity", " / ", true},
};
constexpr const char* kW2DropDown[] = {"coState", "coState1", "coState2"};
constexpr const char* kW2HomeOnExit[] = {"edFirstName", "edMiddle",      "edLastName",    "edSuffix",
                                         "edCity",      "edForeignCity", "edForeignState"};

// ---- Address and Locate ----
constexpr const char* kW2DomesticPanels[] = {"pnCity", "pnState", "pnZipCode", "pnZipExt", "pnDP"};
constexpr const char* kW2DomesticControls[] = {"edCity", "coState", "edZip", "edZipExt", "edDP"};
// The foreign panels cover the same strip as the domestic ones, from x 4 to 350 at y 256, so just
// one set can show at a time. Both city edits are bound to the City field, while state and postal
// code have separate fields for each set.
constexpr const char* kW2ForeignPanels[] = {"pnForeignCity", "pnForeignState", "pnForeignPostal", "pnCountryCode"};
constexpr const char* kW2ForeignControls[] = {"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"};
// The four marks Void, Mag, Summary and Printed have width 0 and end in true; the other columns
// give a width in place of that mark.
constexpr TLocateColumn kW2LocateColumns[] = {
    {"Control", 10, "Control No."}, {"LastName", 20, "Last Name"}, {"FirstName", 15, "First Name"},
    {"MiddleInitial", 2, "MI"},     {"TIN", 9, "SSN"},             {"State", 2, "ST"},
    {"Zip", 5, "Zip"},              {"Counter", 6, "ID #"},        {"Void", 0, "Void", true},
    {"Mag", 0, "Efile", true},      {"Summary", 0, "W3", true},    {"Printed", 0, "Printed", true},
};

// Puts the description together in two steps: first the fixed tables above, then the parts that
// are computed or come from the other W-2 units. The tables are static, so views of them in the
// returned object stay valid.
TFormDescription MakeW2Description()
{
    using namespace FormFieldLists;
    TFormDescription form{
        .Identity = {.Row = 26,
                     .DesignCaption = "W-2",
                     .OmbCaption = "",
                     .PayerTinCaption = "b Employer identification number",
                     .ClientArea = QSize(kW2Width, kW2Height),
                     .FirstAmountBox = "edWages",
                     .Customize = false,
                     .FocusColourBoxes = kW2FocusColour,
                     .Name1OrderCaption = "Employee Name",
                     .OtherClientsCaption = "Another Client's W-2s...",
                     .PayerTinKeepBlankFlag = kW2SickPayPayer,
                     .PayerKindField = "W2TypeOfEmployer",
                     .PayerKinds = kW2EmployerKinds,
                     .BannerSuffix = " - Form W-2",
                     .BannerTitle = "Wage and Tax Statement",
                     .TotalsMessageBox = "pnControl",
                     .HiddenWhilePrintingWindow = kW2HiddenWhilePrinting,
                     .Hints = kW2Hints,
                     .W9Form = nullptr},
        .Window = {.ClassName = QLatin1StringView("TfwW2"),
                   .FormCode = QLatin1StringView("W2"),
                   .PayeeWordId = kW2EmployeeWord,
                   .MenuPosition = 26},
        .Boxes = kW2Boxes,
        .Rules = {.DefaultTinType = "SSN",
                  .FocusBounce = kW2FocusBounce,
                  .PayerStates = kW2PayerStates,
                  .PayerStatesRefresh = TPayerStateRefresh::WithFilerHeader,
                  .NameField = "EmployeeFullName",
                  .MasterAfterPost = true,
                  .TinTypeFromLastRow = false,
                  .InsertDefaults = kW2InsertDefaults,
                  .SaveChecks = kW2SaveChecks,
                  .PseudoState = &kW2FliPlan,
                  .TinKeepBlankField = "ThirdPartySickPay",
                  .AppliedForField = "AppliedFor",
                  .NameParts = kW2NameParts},
        // No TIN type box: nothing the mouse focuses.
        .Entry = {.DropDownCombos = kW2DropDown, .StateIdHints = true, .HomeOnExit = kW2HomeOnExit, .HoverFocus = {}},
        .Totals = {},
        .Locate = {.NameWidth = 20, .NameTitle = "Last Name", .CfspColumn = false, .Columns = kW2LocateColumns},
        .Fields = kW2Fields,
        .Columns = {.Cfsp = false, .Account = false, .Corrections = false, .Apartment = false},
        .Head = kW2Head,
        .Menus = {.FileHead = kW2FileHead, .Import = kW2Import, .FileTail = kW2FileTail, .Tools = kW2Tools,
                  .Orders = kW2Orders},
        .Address = {.Foreign = TForeignAddress::SwappedSets,
                    .DomesticPanels = kW2DomesticPanels,
                    .DomesticControls = kW2DomesticControls,
                    .ForeignPanels = kW2ForeignPanels,
                    .ForeignControls = kW2ForeignControls},
        .Numbering = {.Item = "muMainToolsAssignControlNumbers",
                      .Field = "Control",
                      .NameField = "LastName",
                      .Confirmation = "IMPORTANT:\r\n\r\nA unique 10 character control number will be assigned to each "
                                      "employee\r\nfor whom a control number has not already been assigned.",
                      .Done = "Control number assignment complete."},
    };
    // Both lists are drawn from kW2Fields at compile time, so a new flag or amount in that table
    // gets its starting value without a second list to maintain. This is why W2FalseAtInsert has
    // to be constexpr.
    form.Rules.FalseAtInsert = kNames<kW2Fields, W2FalseAtInsert>;
    form.Rules.ZeroAtInsert = kNames<kW2Fields, IsZeroed>;
    form.TextImport = W2TextImport();
    // These two calls fill in parts of the form they are given, whereas the assignments around
    // them replace one whole member. Totals, left empty above, gets its content here.
    SetW2Outputs(form);
    AddW2Exchange(form);
    form.Totals = W2Totals();
    form.Printing = W2Printing();
    return form;
}

} // namespace

const TFormDescription& W2Description()
{
    // Built on the first call and then kept for the life of the program, so the reference handed
    // to the base class in the constructor never dangles. Initialization of a local static runs
    // once even with several threads.
    static const TFormDescription description = MakeW2Description();
    return description;
}

// ---- Queries ---------------------------------------------------------------------------------

TCurrency Box12Amount(const TBox12Codes& codes, const TBox12Amounts& amounts, const QString& code)
{
    // The result is zero when no slot has the code. If a code stands in two slots, the later one
    // wins and nothing is added up: D with 100 in slot 0 and D with 250 in slot 2 gives 250.
    TCurrency amount = 0;
    for (int slot = 0; slot < kBox12Slots; ++slot)
        if (codes[slot] == code)
            amount = amounts[slot];
    return amount;
}

// Answers two questions. With a code, the client is outside unless its first letter is that code;
// without one, it is outside when its letter is none of the five territories. A client with V is
// inside for "V", outside for "G" and inside for an empty code. A blank client code counts as
// outside in both cases.
bool IsOutsideJurisdiction(const QString& clientCode, const QString& code)
{
    const QString first = clientCode.left(1);
    if (!code.isEmpty())
        return first.isEmpty() || first != code;
    static const QStringList territories{QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("P"),
                                         QStringLiteral("S"), QStringLiteral("V")};
    return !territories.contains(first);
}

// The blank after the two letters is part of the test: "DE 12.00" matches, but "DENTAL" does not.
// Case matters, and text with a leading blank does not match.
bool IsCarriedBox14Line(const QString& text)
{
    return text.startsWith(u"DE ") || text.startsWith(u"DS ");
}

bool HasClientStateIds(TTable& stateIds, const QString& clientId)
{
    // FindNearest stops at the first key not below the one sought, so landing on a row proves
    // nothing yet. With clients 10 and 30 on file, a search for 20 lands on 30; the end test and
    // the comparison below turn that into false. Trimming both sides keeps padding from spoiling
    // the match.
    stateIds.FindNearest({clientId});
    return !stateIds.Eof()
           && stateIds.FieldByName(QStringLiteral("ClientID")).AsString().trimmed() == clientId.trimmed();
}

// Three entries, as many as box 14 has edit lines. Each ends in a blank, so a value can be typed
// directly after it.
QStringList NewJerseyBox14Defaults()
{
    return {QStringLiteral("UI/HC/WF "), QStringLiteral("DI "), QStringLiteral("PP# ")};
}

// ---- The window ------------------------------------------------------------------------------

TfwW2::TfwW2(QWidget* parent)
    : TFormTemplate(W2Description(), parent), FW3TotalsMode(PrintRun().Totals1096),
      FTextImportActive(Rules().TextImportActive)
{
    // The handler keeps a plain pointer to this window, so the rules must not call it once the
    // window is gone.
    Rules().OnOwnCalcFields = [this](TDataSet& row) { NQPlansOf(row); };
    PlaceControls();
    BuildButtons();
    // Set last, so code that reaches the window through this pointer finds the controls placed and
    // the buttons built.
    fwW2 = this;
}

TfwW2::~TfwW2()
{
    // Done in the destructor body because the members are still alive there; a handler that ran
    // later could reach destroyed ones.
    DisconnectWindowHandlers(this);
    if (fwW2 == this)
        fwW2 = nullptr;
}

// Adjusts controls that already exist, and tests each one it looks up for null, so a control that
// was not built is skipped. It has to run after the base class has made the boxes.
void TfwW2::PlaceControls()
{
    // Side by side on the box's first line, under its caption.
    for (const TW2Place& place : kW2SideBySide)
        if (QWidget* control = Control(QLatin1String(place.Control))) {
            // The caption takes the first 13 pixels of the box. In a box 34 high the limit is 34 -
            // 15 = 19, so the control gets the full 18; only a lower box would cut it down.
            control->setGeometry(place.Left, 13, place.Width, std::min(18, control->parentWidget()->height() - 15));
            // The fit reads the width set on the line before, so the two cannot be swapped.
            W2FitToItsText(control);
        }
    // The employer block stands under its caption.
    if (auto* memo = Control(QStringLiteral("memoClientInformation")))
        memo->setGeometry(2, 13, memo->parentWidget()->width() - 4, memo->parentWidget()->height() - 15);
    // The banner in the corner the state band leaves.
    if (auto* banner = Control<TTaxPanel>(QStringLiteral("pnOMBInformation"))) {
        // The width comes to 706 - 608 - 4 = 94, and the panel ends at 358 + 60 = 418, above the
        // button strip that starts at 431.
        banner->setGeometry(kW2BannerLeft, kW2StateTop, kW2Width - kW2BannerLeft - 4, 60);
        if (auto* year = Control<QLabel>(QStringLiteral("lbTaxYear"))) {
            QFont font = year->font();
            font.setPointSize(8);
            year->setFont(font);
            year->setGeometry(4, 4, banner->width() - 8, 18);
        }
        if (auto* title = Control<QLabel>(QStringLiteral("lbFormType"))) {
            QFont font = title->font();
            font.setPointSize(8);
            title->setFont(font);
            title->setWordWrap(true); // "Wage and Tax" over "Statement"
            title->setGeometry(4, 22, banner->width() - 8, 34);
        }
    }
    if (auto* box9 = Control<TTaxPanel>(QStringLiteral("pnBox9")))
        box9->SetColor(QColor(0xff, 0xc8, 0xc8));
    for (const char* name : {"pnPayerState1ID", "pnPayerState2ID"})
        if (auto* panel = Control<TTaxPanel>(QLatin1String(name)))
            panel->SetColor(QColor(0xff, 0xfd, 0xd0));
    if (auto* locate = Control(QStringLiteral("bLocateFilers"))) {
        // The fit may widen this button beyond 24 pixels, so it is raised at the end to stay above
        // any sibling it then overlaps.
        locate->setGeometry(108, 16, 24, 20);
        W2FitToItsText(locate);
        SetHint(locate, QStringLiteral("Find all filers who issued a return to this employee|"));
        locate->raise();
    }
    // The state band fills the window to 18 pixels above its edge: the lock
    // and notes buttons stand in that strip, as low as it lets them.
    constexpr int buttonsTop = kW2StateTop + 2 * 36 + 1;
    // buttonsTop is 358 + 72 + 1 = 431, which makes each button 446 - 431 - 1 = 14 pixels high.
    // Only the vertical place changes; x and width are kept.
    for (const char* name : {"sbLock", "sbNotes", "sbW9"})
        if (QWidget* button = Control(QLatin1String(name)))
            button->setGeometry(button->x(), buttonsTop, button->width(), kW2Height - buttonsTop - 1);
}

// Makes the buttons the tables do not describe. Each gets a Qt parent, which deletes it, and an
// object name, by which the tables and Control() can refer to it.
void TfwW2::BuildButtons()
{
    bUpdateFICA = new QToolButton(this);
    bUpdateFICA->setObjectName(QStringLiteral("bUpdateFICA"));
    bUpdateFICA->setText(QStringLiteral("(F6) Compute FICA"));
    bUpdateFICA->setGeometry(250, 8, 116, 24);
    bUpdateFICA->setFont(QFont(QStringLiteral("Arial"), 8));
    W2FitToItsText(bUpdateFICA);
    // The mouse can focus this button, but Tab passes it by, so it does not interrupt the order of
    // entry.
    bUpdateFICA->setFocusPolicy(Qt::ClickFocus);
    SetHint(bUpdateFICA, QStringLiteral("Compute FICA wages and withholding|"));
    connect(bUpdateFICA, &QToolButton::clicked, this, &TfwW2::bUpdateFICAClick);
    // Builds either of the two box 11 switches inside its panel, or returns null when the panel is
    // missing. The flag is copied into the click handler, so both buttons share
    // bNonqualSwitchClick and differ only in direction.
    const auto switchButton = [this](const char* panel, const char* name, const char* hint, bool toNot457) {
        auto* box = Control<TTaxPanel>(QLatin1String(panel));
        if (!box)
            return static_cast<QToolButton*>(nullptr);
        auto* button = new QToolButton(box);
        button->setObjectName(QLatin1String(name));
        button->setText(QStringLiteral(">"));
        // From 151 to 171, between the end of the edit at 149 and the box edge at 173.
        button->setGeometry(151, 13, 20, 18);
        // Without a focus policy a click leaves the focus where it was, so the handler alone
        // decides where it goes.
        button->setFocusPolicy(Qt::NoFocus);
        W2FitToItsText(button);
        SetHint(button, QLatin1String(hint));
        connect(button, &QToolButton::clicked, this, [this, toNot457] { bNonqualSwitchClick(toNot457); });
        return button;
    };
    // The two panels lie on the same cell and FormShow shows just one of them, so the user sees
    // one of these buttons at a time.
    bNonqualToNot457 = switchButton("pnNonqual", "bNonqualToNot457",
                                    "Click here for distributions which are NOT Section 457|", true);
    bNonqualTo457 = switchButton("pnNonqualNot457", "bNonqualTo457", "Click here for Section 457 distributions|", false);
}

void TfwW2::FormCreate()
{
    // The rules declare the other calculated fields; the box 11 total is the window's own.
    if (!txForm.FindField(QStringLiteral("NQPlans")))
        txForm.AddCalculatedField({QStringLiteral("NQPlans"), TFieldType::Currency, 0});
    // The order matters: the base step gets txForm with NQPlans already declared, and this
    // window's own handlers are connected after it.
    TFormTemplate::FormCreate();
    ConnectEntry();
    // Pairs menu item names with member functions, so another item handled by this window needs
    // only a row here and its row in the menu table.
    const std::pair<const char*, void (TfwW2::*)()> items[] = {
        {"muMainFileComputeFICA", &TfwW2::bUpdateFICAClick},
        {"muMainToolsComputeFICA", &TfwW2::muMainToolsComputeFICAClick},
        {"muMainFileImportW2REPORT", &TfwW2::muMainFileImportW2REPORTClick},
        {"muMainFileStateLocalWageReport", &TfwW2::muMainFileStateWageReportClick},
    };
    // The handler is captured by copy because the array is local and gone once FormCreate returns,
    // long before a menu item is chosen.
    for (const auto& [name, handler] : items)
        ConnectOwnItem(name, [this, handler] { (this->*handler)(); });
}

void TfwW2::FormShow()
{
    TFormTemplate::FormShow();
    auto* nonqual = Control(QStringLiteral("edNonqual"));
    auto* not457 = Control(QStringLiteral("edNonqualNot457"));
    if (!nonqual || !not457)
        return;
    // Both tab stops are recorded before the Not 457 edit loses its own below; read afterwards,
    // its answer would be false in every case.
    FNonqualTabStop = nonqual->focusPolicy() & Qt::TabFocus;
    FNonqualNot457TabStop = not457->focusPolicy() & Qt::TabFocus;
    // Each showing starts with the Section 457 variant. The hidden edit leaves the tab order too,
    // and its panel is hidden along with it because caption and switch button belong to the panel.
    not457->setFocusPolicy(Qt::ClickFocus);
    not457->parentWidget()->hide();
    nonqual->parentWidget()->show();
}

void TfwW2::FormDestroy()
{
    FFormImage.reset();
    FImportFields.clear();
    // A failure while resetting the dialog's filter is swallowed, so the base class teardown below
    // still runs.
    try {
        if (fmStateLocalDialog)
            fmStateLocalDialog->ResetFilter();
    } catch (...) {
    }
    TFormTemplate::FormDestroy();
    // The pointer is cleared here as well as in the destructor, so code that asks for the window
    // between the two finds null.
    if (fwW2 == this)
        fwW2 = nullptr;
}

bool TfwW2::RefreshFilerHeader()
{
    const bool found = TFormTemplate::RefreshFilerHeader();
    // The test covers a refresh that comes before BuildButtons has made the button. FicaEnabled
    // reads fields of the client, so the button has to be settled again when the filer header is
    // refreshed.
    if (bUpdateFICA) {
        // A disabled button explains nothing.
        bUpdateFICA->setEnabled(FicaEnabled());
        SetHint(bUpdateFICA, FicaEnabled() ? QStringLiteral("Compute FICA wages and withholding|") : QString());
    }
    return found;
}

// Adds the two box 11 amounts, so 500 in one and 0 in the other gives 500. It works on the row it
// is handed and not on txForm, since the row being calculated need not be the one the form shows.
void TfwW2::NQPlansOf(TDataSet& row)
{
    row.FieldByName(QStringLiteral("NQPlans"))
        .SetAsCurrency(row.FieldByName(QStringLiteral("Nonqual")).AsCurrency()
                       + row.FieldByName(QStringLiteral("NonqualNot457")).AsCurrency());
}

// Only in these two states can fields be written, which is why ComputeFicaWages refuses to run in
// others.
bool TfwW2::EditingRow() const
{
    return txForm.State() == TDataSetState::Edit || txForm.State() == TDataSetState::Insert;
}

bool TfwW2::EntryBusy() const
{
    // A locate in progress counts as busy even when the window is otherwise idle.
    return !Idle() || FLocating;
}

// ---- Queries of the row and the client ----

TBox12Codes TfwW2::Box12Codes()
{
    // Slots count from 0 and field names from 1, so slot 0 is B12Code1. Box12Amounts uses the same
    // numbering, which is what lets a code and its amount be matched by slot.
    TBox12Codes codes;
    for (int slot = 0; slot < kBox12Slots; ++slot)
        codes[slot] = txForm.FieldByName(QStringLiteral("B12Code%1").arg(slot + 1)).AsString();
    return codes;
}

TBox12Amounts TfwW2::Box12Amounts()
{
    TBox12Amounts amounts{};
    for (int slot = 0; slot < kBox12Slots; ++slot)
        amounts[slot] = txForm.FieldByName(QStringLiteral("B12Amt%1").arg(slot + 1)).AsCurrency();
    return amounts;
}

TCurrency TfwW2::Box12Amount(const QString& code)
{
    // The leading colons are needed: the member of the same name hides the free function, and the
    // call would not compile without them.
    return ::Box12Amount(Box12Codes(), Box12Amounts(), code);
}

QString TfwW2::FFliPlanNumber()
{
    // The calculation of the current row keeps it: it cannot go stale.
    return Rules().PseudoStateId();
}

namespace {

QString W2TaxCode()
{
    // Read from the client on every call and not kept, so the answers follow a change of client.
    return TReturnRules::ClientText(QStringLiteral("MMREFTaxCode"));
}

} // namespace

// These five compare the whole tax code with one letter, whereas IsOutsideJurisdiction looks only
// at its first letter.
bool TfwW2::IsVirginIslands() const { return W2TaxCode() == u"V"; }
bool TfwW2::IsGuam() const { return W2TaxCode() == u"G"; }
bool TfwW2::IsAmericanSamoa() const { return W2TaxCode() == u"S"; }
bool TfwW2::IsNorthernMarianaIslands() const { return W2TaxCode() == u"N"; }
bool TfwW2::IsPuertoRico() const { return W2TaxCode() == u"P"; }

bool TfwW2::IsOutsideJurisdiction(const QString& code) const
{
    return ::IsOutsideJurisdiction(W2TaxCode(), code);
}

bool TfwW2::HasClientStateIds() const
{
    // Without the data module there is no database to ask, so the answer is no.
    if (!FWDM)
        return false;
    // A table object of its own, so the search moves no cursor that another part of the program is
    // reading from.
    TTable stateIds;
    stateIds.SetDatabase(&FWDM->ZOZEVidiRuroBase);
    stateIds.SetTableName(QStringLiteral("CSID"));
    // The search goes by client ID, so the matching index is chosen before the table opens.
    stateIds.SetIndexName(QStringLiteral("CSID"));
    stateIds.Open();
    return ::HasClientStateIds(stateIds, SessionState().ActiveClientId);
}

// ---- Compute FICA ----

bool TfwW2::FicaEnabled() const
{
    // The client's flag must be set and the kind must be neither X nor Q, the codes shown as CT-1
    // and MQGE. A blank kind passes. Trimming keeps a padded value from slipping past the
    // comparison.
    const QString kind = TReturnRules::ClientText(QStringLiteral("W2TypeOfEmployer")).trimmed();
    return TReturnRules::ClientFlag(QStringLiteral("W2ComputeFICA")) && kind != u"X" && kind != u"Q";
}

TCurrency TfwW2::SumBox12ForFica()
{
    // The free function returns three figures at once. Two of them are kept in members for later
    // use and only the overall sum is returned, so a call made just for its side effect makes
    // sense.
    const TBox12Sums sums = ::SumBox12ForFica(Box12Codes(), Box12Amounts());
    FBox12CodeHTotal = sums.CodeH;
    FBox12AaBbEeTotal = sums.AaBbEe;
    return sums.Sum;
}

void TfwW2::ComputeFicaWages()
{
    // Returns without a word when the client does not use the computation or the row is not being
    // edited. Unlike W2SetTax, it never starts an edit, so the caller has to.
    if (!TReturnRules::ClientFlag(QStringLiteral("W2ComputeFICA")) || !EditingRow())
        return;
    TFicaInput input;
    input.Wages = txForm.FieldByName(QStringLiteral("Wages")).AsCurrency();
    input.Codes = Box12Codes();
    input.Amounts = Box12Amounts();
    input.SSTips = txForm.FieldByName(QStringLiteral("SSTips")).AsCurrency();
    input.EmployerKind = TReturnRules::ClientText(QStringLiteral("W2TypeOfEmployer")).trimmed();
    // Called only to refresh the two box 12 subtotals held in members; the sum it returns is not
    // needed here.
    SumBox12ForFica();
    const TFicaWages wages = ::ComputeFicaWages(input);
    txForm.FieldByName(QStringLiteral("SSWages")).SetAsCurrency(wages.SSWages);
    // SSTips is both an input and a result: the calculation may change it, and a later run then
    // starts from the changed figure.
    txForm.FieldByName(QStringLiteral("SSTips")).SetAsCurrency(wages.SSTips);
    txForm.FieldByName(QStringLiteral("MDWages")).SetAsCurrency(wages.MDWages);
}

namespace {

// A tax box takes its target only when it differs; a browsing row goes to edit for it.
void W2SetTax(TTable& table, const char* field, TCurrency target)
{
    // Leaving an equal amount alone keeps a row that is only being browsed from going into edit
    // for nothing.
    if (!TaxDiffers(table.FieldByName(QLatin1String(field)).AsCurrency(), target))
        return;
    // A row already in edit or insert must not be put into edit again, so only the browse state is
    // switched.
    if (table.State() == TDataSetState::Browse)
        table.Edit();
    table.FieldByName(QLatin1String(field)).SetAsCurrency(target);
}

} // namespace

void TfwW2::ComputeMedicareTax()
{
    if (!TReturnRules::ClientFlag(QStringLiteral("W2ComputeFICA")))
        return;
    // Works from the MDWages now in the row, so the wages have to be settled before this is
    // called.
    W2SetTax(txForm, "MDTax", MedicareTax(txForm.FieldByName(QStringLiteral("MDWages")).AsCurrency()));
}

void TfwW2::ComputeSocialSecurityTax()
{
    if (!TReturnRules::ClientFlag(QStringLiteral("W2ComputeFICA")))
        return;
    // Wages and tips are passed separately, so that the calculation can treat the two amounts on
    // their own terms.
    W2SetTax(txForm, "SSTax",
             SocialSecurityTax(txForm.FieldByName(QStringLiteral("SSWages")).AsCurrency(),
                               txForm.FieldByName(QStringLiteral("SSTips")).AsCurrency()));
}

void TfwW2::bUpdateFICAClick()
{
    // The check is repeated here although the button is disabled in that case, because the F6 menu
    // item leads to the same handler.
    if (!txForm.Active() || !FicaEnabled())
        return;
    // A locked file gets a notice instead of a silent return, since the user did ask for something
    // that would otherwise seem to be ignored.
    if (!CanModify()) {
        if (auto* main = MainWindow())
            main->ShowNotification(QStringLiteral("Compute FICA"), QStringLiteral("File is locked and cannot be altered"));
        return;
    }
    // Needed for a browsed row, because ComputeFicaWages does nothing outside an edit. A new row
    // stays in insert.
    if (txForm.State() == TDataSetState::Browse)
        txForm.Edit();
    // Moving the focus makes a box that is still being typed in lose it, so its text can reach the
    // row before the figures are read.
    if (bUpdateFICA)
        bUpdateFICA->setFocus(Qt::OtherFocusReason);
    // The wages come first because both taxes are computed from the fields this call has just
    // written: MDWages for Medicare, SSWages and SSTips for social security.
    ComputeFicaWages();
    ComputeMedicareTax();
    ComputeSocialSecurityTax();
    // Ends on the first computed box. The row is not posted, so the user can still look the
    // figures over and save or cancel them.
    FocusControl(QStringLiteral("edSSWages"));
}

void TfwW2::muMainToolsComputeFICAClick()
{
    if (!txForm.Active() || !FicaEnabled() || !CanModify())
        return;
    Prompter().Beep(TBeepKind::Default);
    // The rows are saved one by one below and cannot be brought back together, so nothing starts
    // without a yes.
    if (!ConfirmProceed(QStringLiteral("IMPORTANT:\r\n\r\nYou are requesting Formwell to compute FICA Wages and "
                                       "Withholding for each employee in this employer's file (process cannot be "
                                       "reversed).")))
        return;
    RunRecordWalk([this] {
        for (txForm.First(); !txForm.Eof(); txForm.Next()) {
            // The meter advances before the void test, so it counts every row and can reach its
            // end.
            if (auto* main = MainWindow())
                main->MeterStep();
            // Void rows are skipped before Edit, so they are neither changed nor saved again.
            if (txForm.FieldByName(QStringLiteral("Void")).AsBoolean())
                continue;
            // Each row needs its own edit, or ComputeFicaWages would return without doing anything
            // and the taxes would be based on old wages.
            txForm.Edit();
            ComputeFicaWages();
            ComputeMedicareTax();
            ComputeSocialSecurityTax();
            // Posts before Next moves on, so the results of one employee are stored before the
            // next one is read. A row whose figures did not change is posted too.
            txForm.Post();
        }
    });
    if (auto* main = MainWindow())
        main->ShowNotification(windowTitle(), QStringLiteral("FICA wages and withholding successfully computed"));
}

#include "moc_FmW2.cpp"
