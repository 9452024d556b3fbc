/*
 * Supplies the column lists for exporting and backing up W-2c rows: the columns chosen for an
 * export at the start, the further ones on offer, and the backup's columns. AddW2CExchange puts
 * all three into the form description and does nothing else. The lists are plain field names, so a
 * renamed table column has to be renamed here by hand; the compiler does not notice a mismatch.
 */
#include "forms/w2c/W2CExchange.h"

namespace {

// No name here is repeated in the available list, so a column belongs to one of the two. The
// employee's number goes by TaxpayerID here, but by SSN in the backup.
constexpr const char* kW2CExportChosen[] = {
    "LastName", "MiddleInitial", "FirstName", "Suffix", "EmployeeFullName", "EmployeePFullName", "Street", "Street2",
    "City", "State", "Zip", "ZipExt", "ForeignStatePostalCC", "ForeignCountry", "TaxpayerID", "IncorrectSSN",
    "Email", "Year",
};

// Each box previously reported, then correct.
constexpr const char* kW2CExportAvailable[] = {
    "PSTA", "PRET", "PTPS", "CSTA", "CRET", "CTPS",
    "PWages", "CWages", "PFederal", "CFederal", "PSSWages", "CSSWages", "PSSTax", "CSSTax", "PMDWages", "CMDWages",
    "PMDTax", "CMDTax", "PSSTips", "CSSTips", "PAllTips", "CAllTips", "PAdvEIC", "CAdvEIC", "PDepCare", "CDepCare",
    "PNonqual", "CNonqual",
    "PB12Code1", "PB12Amt1", "CB12Code1", "CB12Amt1", "PB12Code2", "PB12Amt2", "CB12Code2", "CB12Amt2",
    "PB12Code3", "PB12Amt3", "CB12Code3", "CB12Amt3", "PB12Code4", "PB12Amt4", "CB12Code4", "CB12Amt4",
    "PB14Line1", "CB14Line1", "PB14Line2", "CB14Line2", "PB14Line3", "CB14Line3",
    "PState1", "PState1ID", "PState1Wages", "PState1Tax", "PLocal1Wages", "PLocal1Tax", "PLocal1",
    "CState1", "CState1ID", "CState1Wages", "CState1Tax", "CLocal1Wages", "CLocal1Tax", "CLocal1",
    "PState2", "PState2ID", "PState2Wages", "PState2Tax", "PLocal2Wages", "PLocal2Tax", "PLocal2",
    "CState2", "CState2ID", "CState2Wages", "CState2Tax", "CLocal2Wages", "CLocal2Tax", "CLocal2",
    "CreateDate", "CreateUser", "UpdateDate", "UpdateUser",
};

// The backup file's columns in its fixed order: each column's boxes in table order.
constexpr const char* kW2CBackupFields[] = {
    "Id", "Void", "Printed", "Summary", "Mag", "Year", "SSN", "FirstName", "MiddleInitial", "Suffix", "Street",
    "Street2", "City", "State", "Zip", "ZipExt", "Foreign", "ForeignState", "ForeignPostalCode", "CountryCode",
    "IncorrectSSN",
    "PWages", "PFederal", "PSSWages", "PSSTax", "PMDWages", "PMDTax", "PSSTips", "PAllTips", "PAdvEIC", "PDepCare",
    "PNonqual", "PB12Code1", "PB12Amt1", "PB12Code2", "PB12Amt2", "PB12Code3", "PB12Amt3", "PB12Code4", "PB12Amt4",
    "PSTA", "PRET", "PTPS", "PB14Line1", "PB14Line2", "PB14Line3", "PB14Line4", "PState1", "PState1ID",
    "PState1Wages", "PState1Tax", "PLocal1Wages", "PLocal1Tax", "PLocal1", "PState2", "PState2ID", "PState2Wages",
    "PState2Tax", "PLocal2Wages", "PLocal2Tax", "PLocal2",
    "CWages", "CFederal", "CSSWages", "CSSTax", "CMDWages", "CMDTax", "CSSTips", "CAllTips", "CAdvEIC", "CDepCare",
    "CNonqual", "CB12Code1", "CB12Amt1", "CB12Code2", "CB12Amt2", "CB12Code3", "CB12Amt3", "CB12Code4", "CB12Amt4",
    "CSTA", "CRET", "CTPS", "CB14Line1", "CB14Line2", "CB14Line3", "CB14Line4", "CState1", "CState1ID",
    "CState1Wages", "CState1Tax", "CLocal1Wages", "CLocal1Tax", "CLocal1", "CState2", "CState2ID", "CState2Wages",
    "CState2Tax", "CLocal2Wages", "CLocal2Tax", "CLocal2",
    "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "PFirstName", "PMiddleInitial", "LastName", "PLastName",
    "BulkTinResult", "BulkTinId", "Email", "Notes",
};

} // namespace

// The lists have static storage, so they remain valid for as long as the description may refer to
// them.
void AddW2CExchange(TFormDescription& form)
{
    form.Exchange.ExportChosen = kW2CExportChosen;
    form.Exchange.ExportAvailable = kW2CExportAvailable;
    // Not the sum of the two export lists: the backup also has columns such as Id, Notes and the
    // fourth box 14 lines, and it leaves out EmployeeFullName. Here the order is part of the
    // format, so a name inserted midway shifts every column after it.
    form.Exchange.BackupFields = kW2CBackupFields;
}
