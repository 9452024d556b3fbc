// The W-2c window: the description (fields, boxes, menus, rules) and the
// window's life cycle, pages, filer header and queries. The fetch of the
// employee's W-2 and the state ids are FmW2CFetch.cpp.
#include "forms/w2c/FmW2C.h"
#include "forms/w2c/W2CReports.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QToolButton>

#include "forms/w2c/W2CExchange.h"
#include "forms/w2c/W2CPrinting.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/LookupDialog.h"
#include "foundation/Pelm.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/TxPanel.h"
#include "foundation/WaitCursor.h"
#include "foundation/WindowTeardown.h"
#include "frame/EmailPictures.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "platform/Abort.h"

// Set by the constructor and cleared by FormDestroy or the destructor, in both places only while
// it still points at the window being closed. A window that goes late therefore cannot wipe out
// the pointer to a newer one.
TfwW2C* fwW2C = nullptr;

namespace {

using enum TBoxKind;
constexpr int kW2CWidth = 760;
constexpr int kW2CHeight = 600;
constexpr int kW2CEmployeeWord = 525; // "employee"
constexpr int kW2CLineWidth = 34;     // of the employer block's name and street lines
// The point size of the employer block, the column heads and the swap button; the revision date is
// set one point smaller.
constexpr int kW2CBlockPoints = 8;

// The pages: four columns of 188 pixels under their heads.
constexpr int kW2CPageTop = 236;
// The fourth column starts at 4 + 3 * 188 = 568 and is 184 wide, so it ends at 752, inside the
// window's 760. A wider column would run off the window, whose size is fixed by kW2CWidth.
constexpr int kW2CColumn = 188;
constexpr TBoxRect W2CPair(int col, int row, int rows = 1)
{
    // Here col counts pairs of columns, so it is 0 or 1. W2CPair(1, 2) gives left 380, top 308,
    // width 372 and height 34. Rows are 36 apart and 34 high, which leaves a gap of 2.
    return {4 + col * 2 * kW2CColumn, kW2CPageTop + row * 36, 2 * kW2CColumn - 4, 34 + (rows - 1) * 36};
}
constexpr TBoxRect W2CHalf(int col, int row, int rows = 1)
{
    // Here col counts single columns, 0 to 3. W2CHalf(1, 7, 2) gives left 192, top 488, width 184
    // and height 70; it ends at 558, just above the e-mail box, which starts at 562.
    return {4 + col * kW2CColumn, kW2CPageTop + row * 36, kW2CColumn - 4, 34 + (rows - 1) * 36};
}
// The state page: the state rows under their heading, the locality rows under theirs.
constexpr TBoxRect W2CStateCell(int col, int row)
{
    // The first 18 leaves room for the state heading and the second, from row 4 on, for the
    // locality heading. Row 3 starts at 362, the locality heading stands at 398 and row 4 follows
    // at 416.
    const int top = kW2CPageTop + 18 + row * 36 + (row >= 4 ? 18 : 0);
    return {4 + col * kW2CColumn, top, kW2CColumn - 4, 34};
}

// The full years described here run from 1990 to 2012, the same range that the hint of edYear
// gives the user. Extend both together, or the hint and the entry check will disagree.
constexpr const char* kW2CYearMask = "199[#],20{0[#],1[0,1,2]}";

// Box 12's codes, a blank first; the previously reported 12a combo's list goes to the seven others.
constexpr const char* kW2CBox12Codes[] = {"",  "A", "B", "C", "D", "E", "F", "G",  "H",  "J",  "K",  "L",  "M",  "N",
                                          "P", "Q", "R", "S", "T", "V", "W", "Y", "Z", "AA", "BB", "CC", "DD", "EE"};
// Equals the number of entries in kW2CBox12Codes with the blank counted. The two are kept in step
// by hand, so a code added to the list means a change here too.
constexpr int kW2CBox12Rows = 28;

// The year, the marks, the employee and the employer (both pages).
constexpr TBoxRow kW2CHead[] = {
    {"pnYear", "edYear", "Year Corrected", "Year", Number, kW2CYearMask, {4, 4, 92, 34}, 0},
    {"pnVoid", "chVoid", "&Void", "Void", Check, "", {100, 4, 56, 34}, -1},
    {"pnFormW2C", "lbRevision", "Form W-2C", "", Label, "", {160, 4, 330, 34}, -1},
    {"", "lbRecNo", "Record", "", Label, "", {164, 18, 84, 16}, -1},
    {"", "chMag", "&Efile", "Mag", Check, "", {250, 18, 60, 16}, -1},
    {"", "chSummary", "&W-3C", "Summary", Check, "", {312, 18, 64, 16}, -1},
    {"", "chPrinted", "&Printed", "Printed", Check, "", {378, 18, 74, 16}, -1},
    {"pnEmployee", "edFirstName", "Employee's name, address, and ZIP code", "FirstName", Upper, "",
     {4, 40, 370, 70}, 10},
    {"pnEmployee", "edMiddle", "", "MiddleInitial", Upper, "", {}, 11},
    {"pnEmployee", "edLastName", "", "LastName", Upper, "", {}, 12},
    {"pnEmployee", "edSuffix", "", "Suffix", Upper, "", {}, 13},
    {"pnEmployee", "edStreet", "", "Street", Upper, "", {}, 14},
    {"pnEmployee", "edStreet2", "", "Street2", Upper, "", {}, 15},
    {"", "chForeign", "&Foreign", "Foreign", Check, "", {290, 76, 80, 16}, -1},
    {"pnPayerInformation", "memoClientInformation", "Employer's name, address, and ZIP code", "", Memo, "",
     {380, 40, 376, 70}, -1},
    {"pnCity", "edCity", "City", "City", Upper, "", {4, 112, 150, 34}, 20},
    {"pnState", "coState", "State", "State", State, "", {158, 112, 60, 34}, 21},
    {"pnZipCode", "edZip", "Zip Code", "Zip", Upper, "#####", {222, 112, 72, 34}, 22},
    {"pnZipExt", "edZipExt", "Zip Ext.", "ZipExt", Upper, "####", {298, 112, 76, 34}, 23},
    {"pnForeignCity", "edForeignCity", "City", "City", Upper, "", {4, 112, 150, 34}, 24},
    {"pnForeignState", "edForeignState", "State/Province", "ForeignState", Upper, "", {158, 112, 100, 34}, 25},
    {"pnForeignPostal", "edForeignPostal", "Postal Code", "ForeignPostalCode", Upper, "", {262, 112, 64, 34}, 26},
    {"pnCountryCode", "coCountryCode", "CC", "CountryCode", Country, "", {330, 112, 44, 34}, 27},
    {"pnPayerFederalId", "lbPayerFederalId", "Employer's EIN", "", Label, "", {380, 112, 186, 34}, -1},
    {"pnSSN", "edSSN", "Employee's correct SSN", "SSN", Text, "{*9#}", {4, 148, 150, 34}, 30},
    {"pnIncorrectSSN", "edIncorrectSSN", "Employee's incorrect SSN", "IncorrectSSN", Text, "{*9#}",
     {158, 148, 150, 34}, 31},
    {"pnPName", "edPFirstName", "Employee's previously reported (incorrect) name", "PFirstName", Upper, "",
     {312, 148, 444, 34}, 32},
    {"pnPName", "edPMiddle", "", "PMiddleInitial", Upper, "", {}, 33},
    {"pnPName", "edPLastName", "", "PLastName", Upper, "", {}, 34},
    {"pnEmail", "edEmail", "E-Mail:", "Email", Text, kHyphenEmailPicture, {4, kW2CHeight - 38, 370, 34}, 150},
    {"", "lbHeadP1", "Previously reported", "", Label, "", {8, kW2CPageTop - 16, 180, 14}, -1},
    {"", "lbHeadC1", "Corrected information", "", Label, "", {8 + kW2CColumn, kW2CPageTop - 16, 180, 14}, -1},
    {"", "lbHeadP2", "Previously reported", "", Label, "", {8 + 2 * kW2CColumn, kW2CPageTop - 16, 180, 14}, -1},
    {"", "lbHeadC2", "Corrected information", "", Label, "", {8 + 3 * kW2CColumn, kW2CPageTop - 16, 180, 14}, -1},
};


// The federal page: boxes 1 to 14, each previously reported then correct.
constexpr TBoxRow kW2CBoxes[] = {
    {"pnWages", "edPWages", "1  Wages, tips, other comp.", "PWages", Amount, "", W2CPair(0, 0), 40, {}, 0, 1},
    {"pnWages", "edCWages", "", "CWages", Amount, "", {}, 41, {}, 0, 1},
    {"pnFederal", "edPFederal", "2  Federal income tax withheld", "PFederal", Amount, "", W2CPair(1, 0), 42, {}, 0, 1},
    {"pnFederal", "edCFederal", "", "CFederal", Amount, "", {}, 43, {}, 0, 1},
    {"pnSSWages", "edPSSWages", "3  Social security wages", "PSSWages", Amount, "", W2CPair(0, 1), 44, {}, 0, 1},
    {"pnSSWages", "edCSSWages", "", "CSSWages", Amount, "", {}, 45, {}, 0, 1},
    {"pnSSTax", "edPSSTax", "4  Social security tax withheld", "PSSTax", Amount, "", W2CPair(1, 1), 46, {}, 0, 1},
    {"pnSSTax", "edCSSTax", "", "CSSTax", Amount, "", {}, 47, {}, 0, 1},
    {"pnMDWages", "edPMDWages", "5  Medicare wages and tips", "PMDWages", Amount, "", W2CPair(0, 2), 48, {}, 0, 1},
    {"pnMDWages", "edCMDWages", "", "CMDWages", Amount, "", {}, 49, {}, 0, 1},
    {"pnMDTax", "edPMDTax", "6  Medicare tax withheld", "PMDTax", Amount, "", W2CPair(1, 2), 50, {}, 0, 1},
    {"pnMDTax", "edCMDTax", "", "CMDTax", Amount, "", {}, 51, {}, 0, 1},
    {"pnSSTips", "edPSSTips", "7  Social security tips", "PSSTips", Amount, "", W2CPair(0, 3), 52, {}, 0, 1},
    {"pnSSTips", "edCSSTips", "", "CSSTips", Amount, "", {}, 53, {}, 0, 1},
    {"pnAllTips", "edPAllTips", "8  Allocated tips", "PAllTips", Amount, "", W2CPair(1, 3), 54, {}, 0, 1},
    {"pnAllTips", "edCAllTips", "", "CAllTips", Amount, "", {}, 55, {}, 0, 1},
    {"pnAdvEIC", "edPAdvEIC", "9  Advanced EIC payment", "PAdvEIC", Amount, "", W2CPair(0, 4), 56, {}, 0, 1},
    {"pnAdvEIC", "edCAdvEIC", "", "CAdvEIC", Amount, "", {}, 57, {}, 0, 1},
    {"pnDepCare", "edPDepCare", "10  Dependent care benefits", "PDepCare", Amount, "", W2CPair(1, 4), 58, {}, 0, 1},
    {"pnDepCare", "edCDepCare", "", "CDepCare", Amount, "", {}, 59, {}, 0, 1},
    {"pnNonqual", "edPNonqual", "11  Nonqualified plans", "PNonqual", Amount, "", W2CPair(0, 5), 60, {}, 0, 1},
    {"pnNonqual", "edCNonqual", "", "CNonqual", Amount, "", {}, 61, {}, 0, 1},
    {"pn12a", "coP12a", "12a  See instructions for box 12", "PB12Code1", Codes, "", W2CPair(1, 5), 62, kW2CBox12Codes, kW2CBox12Rows, 1},
    {"pn12a", "edP12a", "", "PB12Amt1", Amount, "", {}, 63, {}, 0, 1},
    {"pn12a", "coC12a", "", "CB12Code1", Codes, "", {}, 64, kW2CBox12Codes, kW2CBox12Rows, 1},
    {"pn12a", "edC12a", "", "CB12Amt1", Amount, "", {}, 65, {}, 0, 1},
    {"pn12b", "coP12b", "12b", "PB12Code2", Codes, "", W2CPair(1, 6), 66, kW2CBox12Codes, kW2CBox12Rows, 1},
    {"pn12b", "edP12b", "", "PB12Amt2", Amount, "", {}, 67, {}, 0, 1},
    {"pn12b", "coC12b", "", "CB12Code2", Codes, "", {}, 68, kW2CBox12Codes, kW2CBox12Rows, 1},
    {"pn12b", "edC12b", "", "CB12Amt2", Amount, "", {}, 69, {}, 0, 1},
    {"pn12c", "coP12c", "12c", "PB12Code3", Codes, "", W2CPair(1, 7), 70, kW2CBox12Codes, kW2CBox12Rows, 1},
    {"pn12c", "edP12c", "", "PB12Amt3", Amount, "", {}, 71, {}, 0, 1},
    {"pn12c", "coC12c", "", "CB12Code3", Codes, "", {}, 72, kW2CBox12Codes, kW2CBox12Rows, 1},
    {"pn12c", "edC12c", "", "CB12Amt3", Amount, "", {}, 73, {}, 0, 1},
    {"pn12d", "coP12d", "12d", "PB12Code4", Codes, "", W2CPair(1, 8), 74, kW2CBox12Codes, kW2CBox12Rows, 1},
    {"pn12d", "edP12d", "", "PB12Amt4", Amount, "", {}, 75, {}, 0, 1},
    {"pn12d", "coC12d", "", "CB12Code4", Codes, "", {}, 76, kW2CBox12Codes, kW2CBox12Rows, 1},
    {"pn12d", "edC12d", "", "CB12Amt4", Amount, "", {}, 77, {}, 0, 1},
    {"pnPBox13", "chPSTA", "STA", "PSTA", Check, "", W2CHalf(0, 6), 78, {}, 0, 1},
    {"pnPBox13", "chPRET", "RET", "PRET", Check, "", {}, 79, {}, 0, 1},
    {"pnPBox13", "chP3rd", "3rd-party", "PTPS", Check, "", {}, 80, {}, 0, 1},
    {"pnCBox13", "chCSTA", "STA", "CSTA", Check, "", W2CHalf(1, 6), 81, {}, 0, 1},
    {"pnCBox13", "chCRET", "RET", "CRET", Check, "", {}, 82, {}, 0, 1},
    {"pnCBox13", "chC3rd", "3rd-party", "CTPS", Check, "", {}, 83, {}, 0, 1},
    {"pnPBox14", "edPB14Line1", "14  Other (see instructions)", "PB14Line1", Upper, "", W2CHalf(0, 7, 2), 84, {}, 0, 1},
    {"pnPBox14", "edPB14Line2", "", "PB14Line2", Upper, "", {}, 85, {}, 0, 1},
    {"pnPBox14", "edPB14Line3", "", "PB14Line3", Upper, "", {}, 86, {}, 0, 1},
    {"pnCBox14", "edCB14Line1", "14  Other (see instructions)", "CB14Line1", Upper, "", W2CHalf(1, 7, 2), 87, {}, 0, 1},
    {"pnCBox14", "edCB14Line2", "", "CB14Line2", Upper, "", {}, 88, {}, 0, 1},
    {"pnCBox14", "edCB14Line3", "", "CB14Line3", Upper, "", {}, 89, {}, 0, 1},
    // The state and local page, column by column.
    {"", "lbStateHeading", "State Correction Information", "", Label, "", {8, kW2CPageTop, 360, 16}, -1, {}, 0, 2},
    {"", "lbLocalHeading", "Locality Correction Information", "", Label, "", {8, kW2CPageTop + 18 + 4 * 36, 360, 16}, -1, {}, 0, 2},
    {"pnPState1", "coPState1", "15  State # 1", "PState1", State, "", W2CStateCell(0, 0), 100, {}, 0, 2},
    {"pnPState1ID", "edPState1ID", "Employer's state ID number", "PState1ID", Upper, "", W2CStateCell(0, 1), 101, {}, 0, 2},
    {"pnPState1Wages", "edPState1Wages", "16  State wages, tips, etc.", "PState1Wages", Amount, "", W2CStateCell(0, 2), 102, {}, 0, 2},
    {"pnPState1Tax", "edPState1Tax", "17  State income tax", "PState1Tax", Amount, "", W2CStateCell(0, 3), 103, {}, 0, 2},
    {"pnPLocal1Wages", "edPLocal1Wages", "18  Local wages, tips, etc.", "PLocal1Wages", Amount, "", W2CStateCell(0, 4), 104, {}, 0, 2},
    {"pnPLocal1Tax", "edPLocal1Tax", "19  Local income tax", "PLocal1Tax", Amount, "", W2CStateCell(0, 5), 105, {}, 0, 2},
    {"pnPLocal1", "edPLocal1", "20  Locality name", "PLocal1", Upper, "", W2CStateCell(0, 6), 106, {}, 0, 2},
    {"pnCState1", "coCState1", "15  State # 1", "CState1", State, "", W2CStateCell(1, 0), 110, {}, 0, 2},
    {"pnCState1ID", "edCState1ID", "Employer's state ID number", "CState1ID", Upper, "", W2CStateCell(1, 1), 111, {}, 0, 2},
    {"pnCState1Wages", "edCState1Wages", "16  State wages, tips, etc.", "CState1Wages", Amount, "", W2CStateCell(1, 2), 112, {}, 0, 2},
    {"pnCState1Tax", "edCState1Tax", "17  State income tax", "CState1Tax", Amount, "", W2CStateCell(1, 3), 113, {}, 0, 2},
    {"pnCLocal1Wages", "edCLocal1Wages", "18  Local wages, tips, etc.", "CLocal1Wages", Amount, "", W2CStateCell(1, 4), 114, {}, 0, 2},
    {"pnCLocal1Tax", "edCLocal1Tax", "19  Local income tax", "CLocal1Tax", Amount, "", W2CStateCell(1, 5), 115, {}, 0, 2},
    {"pnCLocal1", "edCLocal1", "20  Locality name", "CLocal1", Upper, "", W2CStateCell(1, 6), 116, {}, 0, 2},
    {"pnPState2", "coPState2", "15  State # 2", "PState2", State, "", W2CStateCell(2, 0), 120, {}, 0, 2},
    {"pnPState2ID", "edPState2ID", "Employer's state ID number", "PState2ID", Upper, "", W2CStateCell(2, 1), 121, {}, 0, 2},
    {"pnPState2Wages", "edPState2Wages", "16  State wages, tips, etc.", "PState2Wages", Amount, "", W2CStateCell(2, 2), 122, {}, 0, 2},
    {"pnPState2Tax", "edPState2Tax", "17  State income tax", "PState2Tax", Amount, "", W2CStateCell(2, 3), 123, {}, 0, 2},
    {"pnPLocal2Wages", "edPLocal2Wages", "18  Local wages, tips, etc.", "PLocal2Wages", Amount, "", W2CStateCell(2, 4), 124, {}, 0, 2},
    {"pnPLocal2Tax", "edPLocal2Tax", "19  Local income tax", "PLocal2Tax", Amount, "", W2CStateCell(2, 5), 125, {}, 0, 2},
    {"pnPLocal2", "edPLocal2", "20  Locality name", "PLocal2", Upper, "", W2CStateCell(2, 6), 126, {}, 0, 2},
    {"pnCState2", "coCState2", "15  State # 2", "CState2", State, "", W2CStateCell(3, 0), 130, {}, 0, 2},
    {"pnCState2ID", "edCState2ID", "Employer's state ID number", "CState2ID", Upper, "", W2CStateCell(3, 1), 131, {}, 0, 2},
    {"pnCState2Wages", "edCState2Wages", "16  State wages, tips, etc.", "CState2Wages", Amount, "", W2CStateCell(3, 2), 132, {}, 0, 2},
    {"pnCState2Tax", "edCState2Tax", "17  State income tax", "CState2Tax", Amount, "", W2CStateCell(3, 3), 133, {}, 0, 2},
    {"pnCLocal2Wages", "edCLocal2Wages", "18  Local wages, tips, etc.", "CLocal2Wages", Amount, "", W2CStateCell(3, 4), 134, {}, 0, 2},
    {"pnCLocal2Tax", "edCLocal2Tax", "19  Local income tax", "CLocal2Tax", Amount, "", W2CStateCell(3, 5), 135, {}, 0, 2},
    {"pnCLocal2", "edCLocal2", "20  Locality name", "CLocal2", Upper, "", W2CStateCell(3, 6), 136, {}, 0, 2},
};


// ---- The fields, in table order ----
constexpr TFormField kW2CFields[] = {
    {"Void", F::Flag},
    {"Printed", F::Flag},
    {"Summary", F::Flag},
    {"Mag", F::Flag},
    {"Year", F::Text},
    {"SSN", F::Text},
    {"FirstName", F::Text},
    {"PFirstName", F::Text},
    {"MiddleInitial", F::Text},
    {"PMiddleInitial", F::Text},
    {"LastName", F::Text},
    {"PLastName", F::Text},
    {"Suffix", F::Text},
    {"Street", F::Text},
    {"Street2", F::Text},
    {"City", F::Text},
    {"State", F::Text},
    {"Zip", F::Text},
    {"ZipExt", F::Text},
    {"Foreign", F::Flag},
    {"ForeignState", F::Text},
    {"ForeignPostalCode", F::Text},
    {"CountryCode", F::Text},
    {"IncorrectSSN", F::Text},
    {"PWages", F::Amount},
    {"PFederal", F::Amount},
    {"PSSWages", F::Amount},
    {"PSSTax", F::Amount},
    {"PMDWages", F::Amount},
    {"PMDTax", F::Amount},
    {"PSSTips", F::Amount},
    {"PAllTips", F::Amount},
    {"PAdvEIC", F::Amount},
    {"PDepCare", F::Amount},
    {"PNonqual", F::Amount},
    {"PB12Code1", F::Text},
    {"PB12Amt1", F::Amount},
    {"PB12Code2", F::Text},
    {"PB12Amt2", F::Amount},
    {"PB12Code3", F::Text},
    {"PB12Amt3", F::Amount},
    {"PB12Code4", F::Text},
    {"PB12Amt4", F::Amount},
    {"PSTA", F::Flag},
    {"PRET", F::Flag},
    {"PTPS", F::Flag},
    {"PB14Line1", F::Text},
    {"PB14Line2", F::Text},
    {"PB14Line3", F::Text},
    {"PB14Line4", F::Text},
    {"PState1", F::Text},
    {"PState1ID", F::Text},
    {"PState1Wages", F::Amount},
    {"PState1Tax", F::Amount},
    {"PLocal1Wages", F::Amount},
    {"PLocal1Tax", F::Amount},
    {"PLocal1", F::Text},
    {"PState2", F::Text},
    {"PState2ID", F::Text},
    {"PState2Wages", F::Amount},
    {"PState2Tax", F::Amount},
    {"PLocal2Wages", F::Amount},
    {"PLocal2Tax", F::Amount},
    {"PLocal2", F::Text},
    {"CWages", F::Amount},
    {"CFederal", F::Amount},
    {"CSSWages", F::Amount},
    {"CSSTax", F::Amount},
    {"CMDWages", F::Amount},
    {"CMDTax", F::Amount},
    {"CSSTips", F::Amount},
    {"CAllTips", F::Amount},
    {"CAdvEIC", F::Amount},
    {"CDepCare", F::Amount},
    {"CNonqual", F::Amount},
    {"CB12Code1", F::Text},
    {"CB12Amt1", F::Amount},
    {"CB12Code2", F::Text},
    {"CB12Amt2", F::Amount},
    {"CB12Code3", F::Text},
    {"CB12Amt3", F::Amount},
    {"CB12Code4", F::Text},
    {"CB12Amt4", F::Amount},
    {"CSTA", F::Flag},
    {"CRET", F::Flag},
    {"CTPS", F::Flag},
    {"CB14Line1", F::Text},
    {"CB14Line2", F::Text},
    {"CB14Line3", F::Text},
    {"CB14Line4", F::Text},
    {"CState1", F::Text},
    {"CState1ID", F::Text},
    {"CState1Wages", F::Amount},
    {"CState1Tax", F::Amount},
    {"CLocal1Wages", F::Amount},
    {"CLocal1Tax", F::Amount},
    {"CLocal1", F::Text},
    {"CState2", F::Text},
    {"CState2ID", F::Text},
    {"CState2Wages", F::Amount},
    {"CState2Tax", F::Amount},
    {"CLocal2Wages", F::Amount},
    {"CLocal2Tax", F::Amount},
    {"CLocal2", F::Text},
    {"Email", F::Text},
    {"TaxpayerID", F::Calculated},
    {"EmployeeFullName", F::Calculated},
    {"EmployeePFullName", F::Calculated},
    {"CorrectedSSNorName", F::Calculated},
    {"ForeignStatePostalCC", F::Calculated},
    {"ForeignCountry", F::Calculated},
    {"EDelivers", F::Calculated},
};

// Controls that share a box side by side: the box's own line cut into places.
struct TW2CPlace {
    // The object name under which PlaceControls looks the control up; a name that is not found is
    // passed over without a message.
    const char* Control;
    int Left, Width, Line; // inside the box
};
// Lefts and widths leave a gap of 3 between the employee's edits: the first name covers 3 to 133
// and the middle initial starts at 136. edSSN is alone in its box as far as edits go, but it ends
// at 121 so that the locate button, placed at 124 by PlaceControls, fits beside it.
constexpr TW2CPlace kW2CSideBySide[] = {
    {"edFirstName", 3, 130, 0}, {"edMiddle", 136, 24, 0}, {"edLastName", 163, 150, 0}, {"edSuffix", 316, 50, 0},
    {"edStreet", 3, 280, 1},    {"edStreet2", 3, 280, 2}, {"edPFirstName", 3, 150, 0}, {"edPMiddle", 156, 24, 0},
    {"edPLastName", 183, 200, 0},
    {"chPSTA", 2, 48, 0},       {"chPRET", 52, 48, 0},    {"chP3rd", 102, 80, 0},    {"chCSTA", 2, 48, 0},
    {"chCRET", 52, 48, 0},      {"chC3rd", 102, 80, 0},   {"edSSN", 3, 118, 0},
};

// ---- Menus ----
using R = TMenuRule;
// The item names are keys for the code below. FormCreate and ShowContainer look up
// muMainFileSwapContainers by name and skip it when it is missing, so a renaming here would
// silently cost the item its handler and its changing caption. Its F6 is also written into the
// swap button's text.
constexpr TMenuRow kW2CFileHead[] = {
    {"muMainFileClient", "Client ID + Form", "", false, R::Always},
    {"muMainFileUserInformation", "User Information", "Ctrl+U", true, R::VisibleWithRecords},
    {"muMainFileNew", "New", "Ins", false, R::CanAdd},
    {"muMainFileLocate", "Locate...", "F5", false, R::BrowseRecords},
    {"muMainFileDelete", "Delete... ", "Ctrl+Del", false, R::CanDelete},
    {"muMainFileTotals", "Totals", "F9", true, R::BrowseRecords},
    {"muMainFileSwapContainers", "Swap Containers", "F6", false, R::Always},
    {"muMainFileSaveChanges", "Save", "F8", false, R::Editing},
    {"muMainFileCancelChanges", "Cancel ", "Ctrl+F8", true, R::Editing},
};
// FormCreate connects muMainFileImportText by this name through ConnectOwnItem. The caption of the
// other item is repeated as OtherClientsCaption in the description, so a change of wording belongs
// in both places.
constexpr TMenuRow kW2CImport[] = {
    {"muMainFileImportText", "ASCII Text File...", "Ctrl+A", false, R::ImportAny, nullptr, nullptr, true}, // the W-2c's own command
    {"muMainFileImportAnotherClientsReturns", "Another Client's W-2c Returns...", "", false, R::ImportAny},
};
// The doubled ampersand in the wage report's caption shows as one in the menu; a single one would
// mark the next character as the access key and vanish.
constexpr TMenuRow kW2CFileTail[] = {
    {"muMainFileExport", "Export...", "Ctrl+X", true, R::BrowseRecords},
    {"muMainFileBackup", "Backup...", "", false, R::BrowseRecords},
    {"muMainFileRestore", "Restore...", "", true, R::BrowseModify},
    {"muMainFileMagMedia", "Electronic Reporting...", "Ctrl+E", true, R::BrowseRecords},
    {"muMainFilePrintForms", "Print Forms...", "Ctrl+F", false, R::BrowseRecords},
    {"muMainFilePrintSelectedRecord", "Print Forms for Selected Record...", "Ctrl+Alt+F", true, R::BrowseRecords},
    {"muMainFilePrintControl", "Control Report", "Ctrl+P", false, R::Open, nullptr, nullptr, true},
    {"muMainFileRegisterListing", "Register Listing", "Ctrl+R", false, R::Open, nullptr, nullptr, true},
    {"muMainFileStateLocalWageReport", "State && Local Wage Report", "Ctrl+S", true, R::Always, nullptr, nullptr,
     true},
    {"muMainFileExit", "Exit this Form", "F10", false, R::Always},
};
// The captions use the user's words, not the field names: the W-3C indicators are the Summary
// field and the Efile indicators are the Mag field, as on the check boxes in kW2CHead.
constexpr TMenuRow kW2CTools[] = {
    {"muMainToolsReprintAll", "Clear Print Indicators...", "", false, R::Ready},
    {"muMainToolsReprintNone", "Set Print Indicators...", "", true, R::Ready},
    {"muMainToolsClearW3CIndicators", "Clear W-3C Indicators...", "", false, R::Ready},
    {"muMainToolsSetW3CIndicators", "Set W-3C Indicators...", "", true, R::Ready},
    {"muMainToolsClearMagIndicators", "Clear Efile Indicators...", "", false, R::Ready},
    {"muMainToolsSetMagIndicators", "Set Efile Indicators...", "", true, R::Ready},
    {"muMainToolsPrintWindow", "Print Window...", "", false, R::Always},
    {"muMainToolsKillThisFile", "Kill This File...", "", true, R::Ready},
    {"muMainToolsAddressVerification", "Address Verification", "Ctrl+Alt+V", false, R::Always},
};
// The third value is an index name, so an order added here needs an index of that name on the W-2c
// table. The first caption is repeated as Name1OrderCaption in the description.
constexpr TOrderRow kW2COrders[] = {
    {"muMainOrderByEmployeeName", "Employee Name", "IX_NAME"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderBySocialSecurity", "Social Security", "IX_TIN"},
    {"muMainOrderByState", "State", "IX_STATE"},
    {"muMainOrderByZip", "Zip Code", "IX_ZIP"},
};

// ---- Identity ----
constexpr const char* kW2CFocusColour[] = {"pnVoid", "pnPBox13", "pnCBox13", "pnFormW2C"};
// A row holds either a number or, after a 0, its own text. The employer hint is given twice
// because PlaceControls stretches the memo over almost the whole panel, and the mouse then rests
// on the memo more than on the panel.
constexpr THintRow kW2CHints[] = {
    {"pnZipCode", 534},
    {"edYear", 0, "Reporting years supported: 1990 - 2012|"},
    {"pnPayerInformation", 0, "Click here to edit EMPLOYER information|"},
    {"memoClientInformation", 0, "Click here to edit EMPLOYER information|"},
};

// ---- Rules ----
constexpr const char* kW2CStateCombos[] = {"coState", "coPState1", "coCState1", "coPState2", "coCState2"};
// Not every flag field is here: Summary, Mag and Foreign are left out, so this rule does not touch
// them on a new row. A flag added to kW2CFields has to be listed here as well if a new row must
// start with it false.
constexpr const char* kW2CFalseAtInsert[] = {"Void", "Printed", "PSTA", "PRET", "PTPS", "CSTA", "CRET", "CTPS"};
// Year is the one field with a starting value of its own; other fields set on a new row go through
// FalseAtInsert and ZeroAtInsert.
constexpr TInsertDefault kW2CInsertDefaults[] = {
    {"Year", TInsertValue::LastOrClientNumber, "TaxYear"},
};
// The corrected SSN is the single entry this table demands before a save. It asks for no name,
// year or address.
constexpr TSaveCheck kW2CSaveChecks[] = {
    {TSaveCheckKind::Required, "edSSN", "Correct SSN"},
};
// The order of the rows is the order in the full name. The first part has no separator and the
// later ones have a blank, so JOHN, Q, PUBLIC and JR read JOHN Q PUBLIC JR.
constexpr TNamePart kW2CNameParts[] = {
    {"FirstName"},
    {"MiddleInitial", " ", true},
    {"LastName", " ", true},
    {"Suffix", " ", true},
};
// There is no field for a previously reported suffix. It is typed into the last name, as the hint
// for edPLastName tells the user, so this list ends one part earlier than the one above.
constexpr TNamePart kW2CPreviousNameParts[] = {
    {"PFirstName"},
    {"PMiddleInitial", " ", true},
    {"PLastName", " ", true},
};
// EmployeePFullName must also stand in kW2CFields as a calculated field. The current name,
// EmployeeFullName, takes the other way, through NameField and NameParts in the rules.
constexpr TCalculatedName kW2CMoreNames[] = {{"EmployeePFullName", kW2CPreviousNameParts, 38}};
// These are the previously reported identity fields. One filled field is enough for the
// CorrectedSSNorName mark below, so a row with nothing but IncorrectSSN filled has it too.
constexpr const char* kW2CCorrectedIdentity[] = {"IncorrectSSN", "PFirstName", "PMiddleInitial", "PLastName"};
constexpr TAnyFilledMark kW2CMarks[] = {{"CorrectedSSNorName", kW2CCorrectedIdentity}};
constexpr const char* kW2CHomeOnExit[] = {"edForeignCity", "edForeignState"};
// pnEmployee and pnPName each hold several edits under one caption, so every edit gets its own
// wording here to tell the user which part of the name or address is meant.
constexpr THintCaption kW2CHintCaptions[] = {
    {"pnEmployee", "edFirstName", "Employee's first name"},
    {"pnEmployee", "edMiddle", "Employee's middle initial"},
    {"pnEmployee", "edLastName", "Employee's last name"},
    {"pnEmployee", "edSuffix", "Employee's suffix (JR, SR, III, etc.)"},
    {"pnEmployee", "edStreet", "Employee's street address line 1"},
    {"pnEmployee", "edStreet2", "Employee's street address line 2"},
    {"pnPName", "edPFirstName", "Employee's previously reported first name"},
    {"pnPName", "edPMiddle", "Employee's previously reported middle initial"},
    {"pnPName", "edPLastName", "Employee's previously reported last name (include suffix)"},
};

// ---- Address and Locate ----
constexpr const char* kW2CDomesticPanels[] = {"pnCity", "pnState", "pnZipCode", "pnZipExt"};
// Listed in the order of the panels, so edCity belongs to pnCity and edZipExt to pnZipExt. The
// domestic and foreign panels lie on the same strip of the window, 112 from the top, so just one
// set can be in view at a time. edCity and edForeignCity edit the same City field, while state and
// postal code have separate fields for each kind of address.
constexpr const char* kW2CDomesticControls[] = {"edCity", "coState", "edZip", "edZipExt"};
constexpr const char* kW2CForeignPanels[] = {"pnForeignCity", "pnForeignState", "pnForeignPostal", "pnCountryCode"};
// Also in the order of its panels, from edForeignCity in pnForeignCity to coCountryCode in
// pnCountryCode.
constexpr const char* kW2CForeignControls[] = {"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"};
// The four columns with the closing true are the flag fields; the others show text or numbers.
// Counter is read here although it is not one of the entry fields in kW2CFields.
constexpr TLocateColumn kW2CLocateColumns[] = {
    {"SSN", 9, "SSN"},        {"LastName", 15, "Last Name"}, {"FirstName", 14, "First Name"},
    {"MiddleInitial", 2, "MI"}, {"State", 3, "ST"},          {"Zip", 6, "Zip"},
    {"Year", 4, "Year"},      {"Counter", 6, "ID #"},        {"Void", 4, "Void", true},
    {"Mag", 5, "Efile", true}, {"Summary", 4, "W-3c", true}, {"Printed", 5, "Printed", true},
};

TFormDescription MakeW2CDescription()
{
    using namespace FormFieldLists;
    // Designated initializers must follow the order in which the members are declared, so a new
    // entry goes at its declared place and not at the end. Totals is left empty, and the exchange,
    // print and report parts are filled in below.
    TFormDescription form{
        .Identity = {.Row = FormTypeW2C,
                     .DesignCaption = "W-2C",
                     .OmbCaption = "",
                     .PayerTinCaption = "Employer's EIN",
                     .ClientArea = QSize(kW2CWidth, kW2CHeight),
                     .FirstAmountBox = "edFirstName",
                     .Customize = false,
                     .FocusColourBoxes = kW2CFocusColour,
                     .Name1OrderCaption = "Employee Name",
                     .OtherClientsCaption = "Another Client's W-2c Returns...",
                     .TotalsMessageBox = "pnSSN",
                     .Hints = kW2CHints,
                     .HomeControl = "edFirstName",
                     .W9Form = nullptr},
        .Window = {.ClassName = QLatin1StringView("TfwW2C"),
                   .FormCode = QLatin1StringView("W2C"),
                   .SecondCode = QLatin1StringView("W2"),
                   .PayeeWordId = kW2CEmployeeWord,
                   .MenuPosition = FormTypeW2C},
        .Boxes = kW2CBoxes,
        .Rules = {.DefaultTinType = "SSN",
                  .FalseAtInsert = kW2CFalseAtInsert,
                  .FocusBounce = kW2CStateCombos,
                  .NameField = "EmployeeFullName",
                  .MasterAfterPost = false,
                  .TinTypeFromLastRow = false,
                  .InsertDefaults = kW2CInsertDefaults,
                  .SaveChecks = kW2CSaveChecks,
                  .NameParts = kW2CNameParts,
                  .TinField = "SSN",
                  .TinTypeField = nullptr,
                  .EDeliveryYearField = "Year",
                  .FocusBounceVia = "edYear",
                  .MoreNames = kW2CMoreNames,
                  .AnyFilledMarks = kW2CMarks},
        // No TIN type box: nothing the mouse focuses.
        .Entry = {.DropDownCombos = kW2CStateCombos,
                  .HomeOnExit = kW2CHomeOnExit,
                  .HintCaptions = kW2CHintCaptions,
                  .HoverFocus = {}},
        .Totals = {},
        .Locate = {.NameWidth = 15, .NameTitle = "Last Name", .CfspColumn = false, .Columns = kW2CLocateColumns},
        .Fields = kW2CFields,
        .Columns = {.Cfsp = false, .Account = false, .DeliveryPoint = false, .Corrections = false, .Apartment = false},
        .Head = kW2CHead,
        .Menus = {.FileHead = kW2CFileHead, .Import = kW2CImport, .FileTail = kW2CFileTail, .Tools = kW2CTools,
                  .Orders = kW2COrders},
        .Address = {.Foreign = TForeignAddress::SwappedSets,
                    .DomesticPanels = kW2CDomesticPanels,
                    .DomesticControls = kW2CDomesticControls,
                    .ForeignPanels = kW2CForeignPanels,
                    .ForeignControls = kW2CForeignControls},
    };
    // These three change the finished form by reference, so they come after the initializer, which
    // would otherwise overwrite what they set.
    AddW2CExchange(form);
    SetW2CPrintOutputs(form);
    SetW2CReports(form);
    // The list is worked out at compile time from kW2CFields, so a field added there is considered
    // without a second list to maintain.
    form.Rules.ZeroAtInsert = kNames<kW2CFields, IsZeroed>;
    return form;
}

// The deferred-compensation codes of box 12.
const QStringList& W2CDeferredCodes()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const QStringList codes{QStringLiteral("D"),  QStringLiteral("E"),  QStringLiteral("F"),
                                   QStringLiteral("G"),  QStringLiteral("H"),  QStringLiteral("S"),
                                   QStringLiteral("Y"),  QStringLiteral("AA"), QStringLiteral("BB"),
                                   QStringLiteral("EE")};
    return codes;
}

} // namespace

// The description is built on the first call and shared from then on, which also keeps it
// independent of the order in which other files' globals are set up. The constructor passes it to
// TFormTemplate and PlaceControls walks its boxes, so both work from the same object.
const TFormDescription& W2CDescription()
{
    static const TFormDescription description = MakeW2CDescription();
    return description;
}

// Gives the amount back when its box 12 code is a deferred-compensation code, otherwise 0, so a
// caller can add up the results without testing codes. Code "D " with 500 counts as 500 because
// the code is trimmed; code C or a blank gives 0. Case matters: "d" also gives 0.
TCurrency W2CDeferredCompensationAmount(const QString& code, TCurrency amount)
{
    return W2CDeferredCodes().contains(code.trimmed()) ? amount : 0;
}

// Works like the function above for the one code CC. CC is not in the deferred list, so an amount
// is never counted by both functions.
TCurrency W2CCodeCCAmount(const QString& code, TCurrency amount)
{
    return code.trimmed() == u"CC" ? amount : 0;
}

// ---- The window ------------------------------------------------------------------------------

TfwW2C::TfwW2C(QWidget* parent) : TFormTemplate(W2CDescription(), parent)
{
    // Without the data module the fetch table simply gets no database, and the window is still
    // built.
    FetchTable.SetDatabase(FWDM ? &FWDM->ZOZEVidiRuroBase : nullptr);
    PlaceControls();
    BuildButtons();
    ConnectTools();
    // Set last, so code that goes through fwW2C does not find this window before its controls and
    // tools are in place.
    fwW2C = this;
}

TfwW2C::~TfwW2C()
{
    // Must come first, while this class's part of the object is still whole. The child widgets are
    // destroyed later by the base classes, and a signal from one of them must not reach a handler
    // of this class then.
    DisconnectWindowHandlers(this);
    if (fwW2C == this)
        fwW2C = nullptr;
}

// Works in three steps: the fixed places from kW2CSideBySide, then the pair boxes of the federal
// page, then single controls that need moving or hiding. Positions are relative to the parent box,
// and the first 13 pixels of a box are left for its caption. Lookups are tested, so a control that
// does not exist is skipped.
void TfwW2C::PlaceControls()
{
    for (const TW2CPlace& place : kW2CSideBySide)
        if (QWidget* control = Control(QLatin1String(place.Control)))
            control->setGeometry(place.Left, 13 + place.Line * 19, place.Width, 18);
    // A pair box: the previously reported value left, the correct value right.
    for (const TBoxRow& box : W2CDescription().Boxes) {
        QWidget* control = Control(QLatin1String(box.Control));
        // Leaves out the state page and controls that sit directly on the window, where these box
        // positions would be wrong. Box 13's checks and box 14's lines do pass, but fit none of
        // the three branches below and so keep the place they have.
        if (!control || box.Page != 1 || !QLatin1String(box.Panel).startsWith(u"pn") || control->parentWidget() == this)
            continue;
        const QString name = control->objectName();
        // The side is decided by the name alone, so a new amount or code control must start with
        // edC or coC to land on the right; other names go left.
        const bool correct = name.startsWith(u"edC") || name.startsWith(u"coC");
        // A pair box is 372 wide, so each half is 186. A correct amount starts at 189 and is 180
        // wide.
        const int half = kW2CColumn - 2;
        // The order of the tests matters. The code combos also sit in pn12 panels, so they are
        // taken first, and box 12's amounts are also of kind Amount, so they are taken before the
        // general case. A combo covers 3 to 47 and the amount beside it 50 to 184; on the right
        // both are moved by 186.
        if (name.startsWith(u"co"))
            control->setGeometry((correct ? half : 0) + 3, 13, 44, 18);
        else if (QLatin1String(box.Panel).startsWith(u"pn12"))
            control->setGeometry((correct ? half : 0) + 50, 13, half - 52, 18);
        else if (box.Kind == TBoxKind::Amount)
            control->setGeometry((correct ? half : 0) + 3, 13, half - 6, 18);
    }
    // In the employer box of 376 by 70 the memo becomes 372 by 55.
    if (auto* memo = Control(QStringLiteral("memoClientInformation")))
        memo->setGeometry(2, 13, memo->parentWidget()->width() - 4, memo->parentWidget()->height() - 15);
    // Hidden because BuildButtons puts its own revision label on the window.
    if (auto* revision = Control<QLabel>(QStringLiteral("lbRevision")))
        revision->hide();
    if (auto* banner = Control(QStringLiteral("pnOMBInformation")))
        banner->hide();
    // The button moves into the SSN box, right of the shortened edit. setParent hides a widget, so
    // show is needed afterwards, or the button would be gone.
    if (auto* locate = Control(QStringLiteral("bLocateFilers"))) {
        if (QWidget* ssnBox = Control(QStringLiteral("pnSSN")))
            locate->setParent(ssnBox);
        locate->setGeometry(124, 13, 22, 18);
        SetHint(locate, QStringLiteral("Find all filers who issued a return to this employee|"));
        locate->show();
    }
    // The heads read in the boxes' caption face; the two headings in the caption-text colour.
    for (const char* name : {"lbHeadP1", "lbHeadC1", "lbHeadP2", "lbHeadC2", "lbStateHeading", "lbLocalHeading"})
        if (auto* head = Control<QLabel>(QLatin1String(name))) {
            head->setFont(QFont(QStringLiteral("Arial"), kW2CBlockPoints, QFont::Bold));
            // The ending picks out lbStateHeading and lbLocalHeading from the six names; the four
            // column heads keep their colour.
            if (QLatin1String(name).endsWith(u"Heading")) {
                QPalette colours = head->palette();
                colours.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
                head->setPalette(colours);
            }
        }
}

void TfwW2C::BuildButtons()
{
    bContainerSwap = new QToolButton(this);
    bContainerSwap->setObjectName(QStringLiteral("bContainerSwap"));
    // Fills the place right of the EIN box, which ends at 566, and reaches to 756 like the
    // employer box above it.
    bContainerSwap->setGeometry(570, 112, 186, 34);
    bContainerSwap->setFont(QFont(QStringLiteral("Arial"), kW2CBlockPoints));
    // The Tab key can reach the button, but a mouse click does not move the focus to it. Its text
    // is left blank here, because ShowContainer sets it to name the page that a click leads to.
    bContainerSwap->setFocusPolicy(Qt::TabFocus);
    connect(bContainerSwap, &QToolButton::clicked, this, &TfwW2C::bContainerSwapClick);
    auto* revision = new QLabel(QStringLiteral("(Rev. 2-2009)"), this);
    revision->setObjectName(QStringLiteral("lbRevisionDate"));
    revision->setFont(QFont(QStringLiteral("Arial"), kW2CBlockPoints - 1));
    revision->setGeometry(230, 5, 90, 12);
}

void TfwW2C::FormCreate()
{
    // The dialog has two owners, this pointer and the window as its Qt parent. Deleting it through
    // the pointer takes it off the parent's list of children, so it is not deleted twice.
    FW3COptions = std::make_unique<TfmW3COptions>(this);
    TFormTemplate::FormCreate();
    ConnectEntry();
    ConnectReports();
    if (QAction* item = MenuItem(QStringLiteral("muMainFileSwapContainers")))
        connect(item, &QAction::triggered, this, &TfwW2C::bContainerSwapClick);
    // The handler for the ASCII import row of kW2CImport; the name must match the one in that
    // table.
    ConnectOwnItem("muMainFileImportText", [this] { ImportTextFile(); });
    // Puts the window on the federal page before it is first shown, so the two pages' boxes, which
    // share the same area, do not appear on top of each other. The focus is not set yet, because
    // ShowContainer leaves box 1 alone while the window is not visible.
    ShowContainer(TPage::Federal);
}

void TfwW2C::FormShow()
{
    TFormTemplate::FormShow();
    // ShowContainer may put the focus on box 1, so the year is focused after it. In the other
    // order the user would start in the wrong field. Every showing begins on the federal page,
    // whichever page was last in view.
    ShowContainer(TPage::Federal);
    FocusControl(QStringLiteral("edYear"));
}

void TfwW2C::FormDestroy()
{
    // However the frame's steps end, the dialog goes and the reference is cleared.
    struct TLastSteps {
        // The destructor runs when FormDestroy is left, by return or by exception, and so after
        // the frame's steps. The options dialog therefore still exists while those steps run.
        TfwW2C* Window;
        ~TLastSteps()
        {
            Window->FW3COptions.reset();
            if (fwW2C == Window)
                fwW2C = nullptr;
        }
    } last{this};
    // The state ids and the fetch table are this window's own, and they are let go before the
    // frame starts to take down the rest.
    FStateIds.clear();
    CloseFetchTable();
    TFormTemplate::FormDestroy();
}

bool TfwW2C::RefreshFilerHeader()
{
    const bool found = TFormTemplate::RefreshFilerHeader();
    // When the base finds no filer, the employer block is not written anew and keeps its text.
    if (found)
        ShowEmployerBlock();
    // Stands outside the test, so the state id lists are loaded anew also when no filer was found.
    // The caller still gets the base's answer.
    LoadStateIdLists();
    return found;
}

// Writes the employer's name and address into the memo as three or four lines. The name and street
// lines are cut to 34 characters; the last line is not cut. Without the memo nothing happens.
void TfwW2C::ShowEmployerBlock()
{
    auto* memo = Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
    if (!memo)
        return;
    const auto text = [](const char* name) { return TReturnRules::ClientText(QLatin1String(name)); };
    QStringList lines{text("Name1").left(kW2CLineWidth), text("Street1").left(kW2CLineWidth)};
    // A blank second street line is left out altogether, so the city line moves up and no gap
    // shows.
    if (IsNotBlank(text("Street2")))
        lines << text("Street2").left(kW2CLineWidth);
    // A foreign employer's last line is Street3 as it stands; a domestic one's is put together
    // from city, state, ZIP code and extension.
    lines << (TReturnRules::ClientFlag(QStringLiteral("Foreign"))
                  ? text("Street3")
                  : FormatCityStateZip32(text("City"), text("State"), text("Zip"), text("ZipExt")));
    QFont font = memo->font();
    font.setPointSize(kW2CBlockPoints);
    memo->setFont(font);
    memo->setPlainText(lines.join(u'\n'));
}

// With records in the table the entry starts at the employee's first name; an empty table sends
// the user to the year first.
QString TfwW2C::EntryFocusControl()
{
    return RecordCount() > 0 ? QStringLiteral("edFirstName") : QStringLiteral("edYear");
}

bool TfwW2C::EditingRow() const
{
    // Browsing and a closed table both give false, so the answer is true just while the current
    // row has an open edit or insert.
    return txForm.State() == TDataSetState::Edit || txForm.State() == TDataSetState::Insert;
}

// ---- The two pages ----

void TfwW2C::ShowContainer(TPage page)
{
    // Recorded before anything else, since bContainerSwapClick reads it to choose the next page.
    FPage = page;
    const int shown = page == TPage::Federal ? 1 : 2;
    // Direct children are enough: hiding or disabling a box does the same to the controls inside
    // it. Going deeper would set those controls' own states for no gain.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A widget without the property gives 0, which means it belongs to both pages, like the
        // year and the employee's name, and it stays as it is.
        const int on = child->property("page").toInt();
        if (on == 0)
            continue;
        child->setVisible(on == shown);
        // The page out of view is disabled as well as hidden. The search for a tab stop below
        // tests isEnabled, and this is what makes it pass over the other page's controls.
        child->setEnabled(on == shown);
    }
    const bool federal = page == TPage::Federal;
    // Button and menu item name the page one would go to, not the one in view: on the federal page
    // both read State / Local Information.
    if (bContainerSwap)
        bContainerSwap->setText(federal ? QStringLiteral("State / Local Information (F6)")
                                        : QStringLiteral("Federal Information (F6)"));
    if (QAction* item = MenuItem(QStringLiteral("muMainFileSwapContainers")))
        item->setText(federal ? QStringLiteral("State / Local Information") : QStringLiteral("Federal Information"));
    if (!federal) {
        // The state page starts at its first combo, and the box 1 search below is for the federal
        // page only.
        FocusControl(QStringLiteral("coPState1"));
        return;
    }
    // Box 1 first; when it cannot take the focus, the next tab stop after it.
    QWidget* box1 = Control(QStringLiteral("edPWages"));
    if (!box1 || !isVisible())
        return;
    box1->setFocus(Qt::OtherFocusReason);
    // When box 1 is enabled and a tab stop, the loop body never runs. Otherwise it follows the
    // focus chain and stops at the first enabled tab stop, or on coming back to box 1, so it ends
    // even when no control can take the focus.
    for (QWidget* next = box1; next && !(next->focusPolicy() & Qt::TabFocus && next->isEnabled()); ) {
        next = next->nextInFocusChain();
        if (next == box1)
            break;
        next->setFocus(Qt::TabFocusReason);
    }
}

void TfwW2C::bContainerSwapClick()
{
    // Shared by the button and the menu item with F6, so both switch to whichever page is not in
    // view.
    ShowContainer(FPage == TPage::Federal ? TPage::StateLocal : TPage::Federal);
}

// ---- Remembered defaults and the reporting states ----

void TfwW2C::RememberNewRecordDefaults()
{
    Rules().RememberLastAddress();
}

// Collects the states found on the returns for the W-3C options. It walks the window's own table,
// so the current row moves during the walk and has to be put back at the end. States are listed in
// the order they are first met, not sorted, and returns marked void do not count.
void TfwW2C::ListReportingStates()
{
    // A closed table leaves the options dialog's list as it was.
    if (!txForm.Active())
        return;
    // Needs a name: an unnamed object would be destroyed at the end of this line and the wait
    // cursor would be gone before the walk.
    const TWaitCursor wait;
    // An empty table has no row to mark, so the bookmark stays empty and the end of the method
    // takes the Refresh branch.
    const TBookmark position = txForm.IsEmpty() ? TBookmark() : txForm.GetBookmark();
    // The blank first entry gives the list a choice without a state. It also means that a blank
    // field counts as already listed and adds nothing.
    QStringList states{QString()};
    for (txForm.First(); !txForm.Eof(); txForm.Next()) {
        if (txForm.FieldByName(QStringLiteral("Void")).AsBoolean())
            continue;
        // Previously reported and corrected states are both taken. A return corrected from NY to
        // NJ adds both, and a state that has not changed is added once.
        for (const char* field : {"PState1", "PState2", "CState1", "CState2"}) {
            const QString state = txForm.FieldByName(QLatin1String(field)).AsString().trimmed();
            if (!states.contains(state))
                states << state;
        }
    }
    if (FW3COptions) {
        FW3COptions->SetReportingStates(states);
    }
    // Goes back to the row the user was on. Without a usable bookmark the table is refreshed
    // instead, so the walk does not simply leave it at its end.
    if (!position.isEmpty() && txForm.BookmarkValid(position))
        txForm.GotoBookmark(position);
    else
        txForm.Refresh();
}

#include "moc_FmW2C.cpp"
