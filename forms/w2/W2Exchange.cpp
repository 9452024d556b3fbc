/*
 * Binds the W-2's column lists to the frame's shared file commands. The lists are constant tables
 * of column names, and AddW2Exchange hangs them on the form description in one call. The roll
 * forward takes more than a list: it also gets the test for carried box 14 lines and the box 12
 * codes. Those codes are looked up in the description's own boxes, so the boxes have to be filled
 * in before the call.
 */
#include "forms/w2/W2Exchange.h"

#include <cstring>

#include "forms/w2/FmW2.h"

namespace {

using W2Roll = TRollCopy;

// A row names a column and, where needed, the condition it is copied under; a row without one
// takes the struct's default. Money amounts carry UnlessInitializing, except those of box 12,
// which have no row of their own: each is the third member of its code's row, so B12Amt1 goes with
// B12Code1 and a code is not parted from its amount.
constexpr TRollForwardCopy kW2RollCopies[] = {
    {"Control"}, {"TINType"}, {"TIN"}, {"AppliedFor", W2Roll::WithoutTin},
    {"FirstName"}, {"MiddleInitial"}, {"LastName"}, {"Suffix"}, {"Street"}, {"Street2"}, {"City"}, {"State"},
    {"Zip"}, {"ZipExt"}, {"DeliveryPoint"}, {"Foreign"}, {"ForeignState"}, {"ForeignPostalCode"}, {"CountryCode"},
    {"StatutoryEmployee"},
    {"State1"}, {"Local1"}, {"Local1Type"}, {"State2"}, {"Local2"}, {"Local2Type"},
    {"BulkTinResult"}, {"BulkTinId"}, {"Email"},
    {"B14Line1", W2Roll::CarriedLine}, {"B14Line2", W2Roll::CarriedLine}, {"B14Line3", W2Roll::CarriedLine},
    {"Wages", W2Roll::UnlessInitializing}, {"Federal", W2Roll::UnlessInitializing}, {"SSWages", W2Roll::UnlessInitializing},
    {"SSTax", W2Roll::UnlessInitializing}, {"MDWages", W2Roll::UnlessInitializing}, {"MDTax", W2Roll::UnlessInitializing},
    {"SSTips", W2Roll::UnlessInitializing}, {"AllTips", W2Roll::UnlessInitializing}, {"DepCare", W2Roll::UnlessInitializing},
    {"Nonqual", W2Roll::UnlessInitializing}, {"NonqualNot457", W2Roll::UnlessInitializing},
    {"B12Code1", W2Roll::ListedCode, "B12Amt1"}, {"B12Code2", W2Roll::ListedCode, "B12Amt2"},
    {"B12Code3", W2Roll::ListedCode, "B12Amt3"}, {"B12Code4", W2Roll::ListedCode, "B12Amt4"},
    {"RetirementPlan", W2Roll::UnlessInitializing}, {"ThirdPartySickPay", W2Roll::UnlessInitializing},
    {"State1Wages", W2Roll::UnlessInitializing}, {"State1Tax", W2Roll::UnlessInitializing},
    {"Local1Wages", W2Roll::UnlessInitializing}, {"Local1Tax", W2Roll::UnlessInitializing},
    {"State2Wages", W2Roll::UnlessInitializing}, {"State2Tax", W2Roll::UnlessInitializing},
    {"Local2Wages", W2Roll::UnlessInitializing}, {"Local2Tax", W2Roll::UnlessInitializing},
};

// No column stands both here and in kW2ExportAvailable; one moved to the other list has to leave
// this one, or it would be listed twice.
constexpr const char* kW2ExportChosen[] = {
    "LastName", "MiddleInitial", "FirstName", "Suffix", "EmployeeFullName", "Street", "Street2",
    "City", "State", "Zip", "ZipExt", "DeliveryPoint", "ForeignStatePostalCC", "ForeignCountry",
};

constexpr const char* kW2ExportAvailable[] = {
    "Email", "Control", "Foreign", "ForeignState", "ForeignPostalCode", "CountryCode", "Wages", "Federal",
    "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips", "PaymentEntity", "DepCare", "Nonqual",
    "NonqualNot457", "B12Code1", "B12Amt1", "B12Code2", "B12Amt2", "B12Code3", "B12Amt3", "B12Code4", "B12Amt4",
    "B14Line1", "B14Line2", "B14Line3", "StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay", "Reissue",
    "Corrected", "State1", "State1Wages", "State1Tax", "Local1", "Local1Wages", "Local1Tax", "State2",
    "State2Wages", "State2Tax", "Local2", "Local2Wages", "Local2Tax", "CreateDate", "CreateUser", "UpdateDate",
    "UpdateUser", "AppliedFor", "TaxpayerID",
};

// Takes the printed forms of the data, such as TaxpayerID, NQPlans and State1ToPrint, where
// kW2BackupFields holds TINType and TIN, Nonqual and NonqualNot457, and State1.
constexpr const char* kW2PrintAndMail[] = {
    "Control", "TaxpayerID", "FirstName", "MiddleInitial", "LastName", "Suffix", "EmployeeFullName", "Street",
    "Street2", "City", "State", "Zip", "ZipExt", "Foreign", "ForeignStatePostalCC", "ForeignCountry", "Wages",
    "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips", "DepCare", "NQPlans", "B12Code1",
    "B12Amt1", "B12Code2", "B12Amt2", "B12Code3", "B12Amt3", "B12Code4", "B12Amt4", "StatutoryEmployee",
    "RetirementPlan", "ThirdPartySickPay", "B14Line1", "B14Line2", "B14Line3", "State1ToPrint", "PayerState1Number",
    "State1Wages", "State1Tax", "Local1Wages", "Local1Tax", "Local1", "State2ToPrint", "PayerState2Number",
    "State2Wages", "State2Tax", "Local2Wages", "Local2Tax", "Local2",
};

constexpr const char* kW2BackupFields[] = {
    "Id", "Control", "Void", "Reissue", "Printed", "Summary", "Mag", "Foreign", "TINType", "TIN", "FirstName",
    "MiddleInitial", "LastName", "Suffix", "Street", "Street2", "City", "State", "Zip", "ZipExt", "DeliveryPoint",
    "ForeignState", "ForeignPostalCode", "CountryCode", "Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax",
    "SSTips", "AllTips", "DepCare", "Nonqual", "NonqualNot457", "B12Code1", "B12Amt1", "B12Code2", "B12Amt2",
    "B12Code3", "B12Amt3", "B12Code4", "B12Amt4", "B14Line1", "B14Line2", "B14Line3", "B14Line4",
    "StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay", "State1", "State1Wages", "State1Tax", "Local1",
    "Local1Type", "Local1Wages", "Local1Tax", "State2", "State2Wages", "State2Tax", "Local2", "Local2Type",
    "Local2Wages", "Local2Tax", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "Corrected", "AppliedFor",
    "BulkTinResult", "BulkTinId", "Email", "PaymentEntity", "Notes",
};

// The box 12 code list of slot a, which the other slots share.
std::span<const char* const> W2RolledBox12Codes(const TFormDescription& form)
{
    // A box row may have a null Field, and strcmp on null is undefined, so the pointer is tested
    // first.
    for (const TBoxRow& box : form.Boxes)
        if (box.Field && std::strcmp(box.Field, "B12Code1") == 0)
            return box.Items;
    // Without a B12Code1 box the list is empty, and the ListedCode rows then have no code to
    // match.
    return {};
}

} // namespace

void AddW2Exchange(TFormDescription& form)
{
    form.Exchange.ExportChosen = kW2ExportChosen;
    form.Exchange.ExportAvailable = kW2ExportAvailable;
    form.Exchange.PrintAndMailFields = kW2PrintAndMail;
    form.Exchange.BackupFields = kW2BackupFields;
    form.RollForward.Copies = kW2RollCopies;
    form.RollForward.IsCarriedLine = IsCarriedBox14Line;
    // Reads form.Boxes at this moment; called before the boxes are set, it would leave the code
    // list empty without any error.
    form.RollForward.Codes = W2RolledBox12Codes(form);
}
