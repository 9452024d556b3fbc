/*
 * Describes the columns of nine EFW2 record types as constant tables and answers lookups on them.
 * A row gives a start column counted from one, a width, a kind, the source of the value and a
 * label; the source is a member of TEfw2Fields or a TEfw2Amount, which names an array of amounts
 * and an index in it. Callers pick a table by record type, find a row by its source or by a
 * column, then use the row to cut text from a record, or hand its amount to Efw2Amount to reach
 * the money itself. The tables never change and the functions keep no state between calls, so no
 * order of calls is needed.
 */
#include "efile/Efw2Layout.h"

#include <algorithm>

#include "foundation/Errors.h"

namespace {

using Efw2F = TEfw2Fields;
using Efw2K = TEfw2Kind;
// The address rows that take a side also name the flag of the same address, such as
// CompanyForeign, so a row carries both the side it belongs to and the member that tells which
// side applies. State and ZIP code rows are domestic; foreign state, postal code and country code
// rows are foreign.
constexpr TEfw2Side kEfw2Domestic = TEfw2Side::Domestic;
constexpr TEfw2Side kEfw2Foreign = TEfw2Side::Foreign;

// The index is a place in the amounts array, not a box number or a column: Rw(21) is box 11 and
// stands at column 353. The cast is needed because braces do not accept an int parameter where a
// narrower type is expected; an index must therefore fit a qint8, at most 127.
constexpr TEfw2Amount Rw(int index) { return {TEfw2Amount::Rw, qint8(index)}; }
// Covers rows that take one amount as it is. The RO rows for codes A and B and for the Puerto Rico
// total need more than a set and an index, so they spell out their TEfw2Amount.
constexpr TEfw2Amount Ro(int index) { return {TEfw2Amount::Ro, qint8(index)}; }
// RT totals use the numbering of the RW amounts: code D is Rw(9) in the RW table and Rt(9) in the
// RT table. Moving an amount to another index means changing both tables together.
constexpr TEfw2Amount Rt(int index) { return {TEfw2Amount::RtTotal, qint8(index)}; }
// RU totals follow the numbering of the RO amounts in the same way, except that index 2 has no row
// here, as codes A and B share the total at index 1.
constexpr TEfw2Amount Ru(int index) { return {TEfw2Amount::RuTotal, qint8(index)}; }

// Rows stand in ascending column order and do not overlap, here and in the tables below. Columns
// that belong to no row, such as 24 to 28, are simply left out, and Efw2FieldAt answers null for
// them. The software code has no member behind it: its row carries the text 99 itself, and the
// side and flag before it are filled in just to reach that last place.
const TEfw2Field kEfw2Ra[] = {
    {1, 2, Efw2K::Identifier, {}, "Record identifier"},
    {3, 9, Efw2K::Text, &Efw2F::SubmitterEin, "Submitter's EIN"},
    {12, 8, Efw2K::Text, &Efw2F::UserId, "User identification"},
    {20, 4, Efw2K::Text, &Efw2F::SoftwareVendorCode, "Software vendor code"},
    {29, 1, Efw2K::Indicator, &Efw2F::Resubmission, "Resub indicator"},
    {30, 6, Efw2K::Text, &Efw2F::ResubWfid, "Resub WFID"},
    {36, 2, Efw2K::Constant, {}, "Software code", TEfw2Side::Any, nullptr, "99"},
    {38, 57, Efw2K::Text, &Efw2F::CompanyName, "Company name"},
    {95, 22, Efw2K::Text, &Efw2F::CompanyLocationAddress, "Company location address"},
    {117, 22, Efw2K::Text, &Efw2F::CompanyDeliveryAddress, "Company delivery address"},
    {139, 22, Efw2K::Text, &Efw2F::CompanyCity, "Company city"},
    {161, 2, Efw2K::Text, &Efw2F::CompanyState, "Company state abbreviation", kEfw2Domestic, &Efw2F::CompanyForeign},
    {163, 5, Efw2K::Text, &Efw2F::CompanyZip, "Company ZIP code", kEfw2Domestic, &Efw2F::CompanyForeign},
    {168, 4, Efw2K::Text, &Efw2F::CompanyZipExt, "Company ZIP code extension", kEfw2Domestic, &Efw2F::CompanyForeign},
    {177, 23, Efw2K::Text, &Efw2F::CompanyForeignState, "Company foreign state or province", kEfw2Foreign, &Efw2F::CompanyForeign},
    {200, 15, Efw2K::Text, &Efw2F::CompanyForeignPostalCode, "Company foreign postal code", kEfw2Foreign, &Efw2F::CompanyForeign},
    {215, 2, Efw2K::Text, &Efw2F::CompanyCountryCode, "Company country code", kEfw2Foreign, &Efw2F::CompanyForeign},
    {217, 57, Efw2K::Text, &Efw2F::SubmitterName, "Submitter name"},
    {274, 22, Efw2K::Text, &Efw2F::SubmitterLocationAddress, "Submitter location address"},
    {296, 22, Efw2K::Text, &Efw2F::SubmitterDeliveryAddress, "Submitter delivery address"},
    {318, 22, Efw2K::Text, &Efw2F::SubmitterCity, "Submitter city"},
    {340, 2, Efw2K::Text, &Efw2F::SubmitterState, "Submitter state abbreviation", kEfw2Domestic, &Efw2F::SubmitterForeign},
    {342, 5, Efw2K::Text, &Efw2F::SubmitterZip, "Submitter ZIP code", kEfw2Domestic, &Efw2F::SubmitterForeign},
    {347, 4, Efw2K::Text, &Efw2F::SubmitterZipExt, "Submitter ZIP code extension", kEfw2Domestic, &Efw2F::SubmitterForeign},
    {356, 23, Efw2K::Text, &Efw2F::SubmitterForeignState, "Submitter foreign state or province", kEfw2Foreign, &Efw2F::SubmitterForeign},
    {379, 15, Efw2K::Text, &Efw2F::SubmitterForeignPostalCode, "Submitter foreign postal code", kEfw2Foreign, &Efw2F::SubmitterForeign},
    {394, 2, Efw2K::Text, &Efw2F::SubmitterCountryCode, "Submitter country code", kEfw2Foreign, &Efw2F::SubmitterForeign},
    {396, 27, Efw2K::Text, &Efw2F::ContactName, "Contact name"},
    {423, 15, Efw2K::Text, &Efw2F::ContactPhone, "Contact phone number"},
    {438, 5, Efw2K::Text, &Efw2F::ContactPhoneExt, "Contact phone extension"},
    {446, 40, Efw2K::Text, &Efw2F::ContactEmail, "Contact e-mail"},
    {489, 10, Efw2K::Text, &Efw2F::ContactFax, "Contact fax"},
    {500, 1, Efw2K::Text, &Efw2F::PreparerCode, "Preparer code"},
};

// The agent code, the EIN at column 8 and the EIN at column 17 each have a kind of their own, so
// code that walks the table can tell them from plain text. The kind of employer at column 174
// stands between the domestic and the foreign address rows but takes no side, so it applies to
// both.
const TEfw2Field kEfw2Re[] = {
    {1, 2, Efw2K::Identifier, {}, "Record identifier"},
    {3, 4, Efw2K::Text, &Efw2F::TaxYear, "Tax year"},
    {7, 1, Efw2K::AgentCode, &Efw2F::AgentIndicator, "Agent indicator code"},
    {8, 9, Efw2K::EmployerOrAgentEin, &Efw2F::EmployerEin, "Employer or agent EIN"},
    {17, 9, Efw2K::AgentForEin, &Efw2F::AgentForEin, "Agent for EIN"},
    {26, 1, Efw2K::Indicator, &Efw2F::TerminatingBusiness, "Terminating business indicator"},
    {27, 4, Efw2K::Text, &Efw2F::EstablishmentNumber, "Establishment number"},
    {31, 9, Efw2K::Text, &Efw2F::OtherEin, "Other EIN"},
    {40, 57, Efw2K::Text, &Efw2F::EmployerName, "Employer name"},
    {97, 22, Efw2K::Text, &Efw2F::EmployerLocationAddress, "Location address"},
    {119, 22, Efw2K::Text, &Efw2F::EmployerDeliveryAddress, "Delivery address"},
    {141, 22, Efw2K::Text, &Efw2F::EmployerCity, "City"},
    {163, 2, Efw2K::Text, &Efw2F::EmployerState, "State abbreviation", kEfw2Domestic, &Efw2F::EmployerForeign},
    {165, 5, Efw2K::Text, &Efw2F::EmployerZip, "ZIP code", kEfw2Domestic, &Efw2F::EmployerForeign},
    {170, 4, Efw2K::Text, &Efw2F::EmployerZipExt, "ZIP code extension", kEfw2Domestic, &Efw2F::EmployerForeign},
    {174, 1, Efw2K::Text, &Efw2F::KindOfEmployer, "Kind of employer"},
    {179, 23, Efw2K::Text, &Efw2F::EmployerForeignState, "Foreign state or province", kEfw2Foreign, &Efw2F::EmployerForeign},
    {202, 15, Efw2K::Text, &Efw2F::EmployerForeignPostalCode, "Foreign postal code", kEfw2Foreign, &Efw2F::EmployerForeign},
    {217, 2, Efw2K::Text, &Efw2F::EmployerCountryCode, "Country code", kEfw2Foreign, &Efw2F::EmployerForeign},
    {219, 1, Efw2K::Text, &Efw2F::EmploymentCode, "Employment code"},
    {220, 1, Efw2K::Jurisdiction, &Efw2F::TaxJurisdiction, "Tax jurisdiction code"},
    {221, 1, Efw2K::Indicator, &Efw2F::ThirdPartySickPayPayer, "Third-party sick pay indicator"},
};

// Money fields are 11 columns wide, so box 1 at 188 ends at 198 and box 2 begins at 199. The rows
// follow the columns and not the array: code C is index 8 but stands at 408, after code Q with
// index 14. The indexes 0 to 22 each appear once; a new amount needs a row here and one in the RT
// table. The advance earned income credit has a row of zeros with no amount behind it, which keeps
// its columns described.
const TEfw2Field kEfw2Rw[] = {
    {1, 2, Efw2K::Identifier, {}, "Record identifier"},
    {3, 9, Efw2K::Ssn, &Efw2F::EmployeeSsn, "Social security number"},
    {12, 15, Efw2K::Text, &Efw2F::EmployeeFirstName, "First name"},
    {27, 15, Efw2K::Text, &Efw2F::EmployeeMiddleName, "Middle name or initial"},
    {42, 20, Efw2K::Text, &Efw2F::EmployeeLastName, "Last name"},
    {62, 4, Efw2K::Text, &Efw2F::EmployeeSuffix, "Suffix"},
    {66, 22, Efw2K::Text, &Efw2F::EmployeeLocationAddress, "Location address"},
    {88, 22, Efw2K::Text, &Efw2F::EmployeeDeliveryAddress, "Delivery address"},
    {110, 22, Efw2K::Text, &Efw2F::EmployeeCity, "City"},
    {132, 2, Efw2K::Text, &Efw2F::EmployeeState, "State abbreviation", kEfw2Domestic, &Efw2F::EmployeeForeign},
    {134, 5, Efw2K::Text, &Efw2F::EmployeeZip, "ZIP code", kEfw2Domestic, &Efw2F::EmployeeForeign},
    {139, 4, Efw2K::Text, &Efw2F::EmployeeZipExt, "ZIP code extension", kEfw2Domestic, &Efw2F::EmployeeForeign},
    {148, 23, Efw2K::Text, &Efw2F::EmployeeForeignState, "Foreign state or province", kEfw2Foreign, &Efw2F::EmployeeForeign},
    {171, 15, Efw2K::Text, &Efw2F::EmployeeForeignPostalCode, "Foreign postal code", kEfw2Foreign, &Efw2F::EmployeeForeign},
    {186, 2, Efw2K::Text, &Efw2F::EmployeeCountryCode, "Country code", kEfw2Foreign, &Efw2F::EmployeeForeign},
    {188, 11, Efw2K::Money, Rw(0), "Box 1 (wages, tips, other compensation)"},
    {199, 11, Efw2K::Money, Rw(1), "Box 2 (federal income tax withheld)"},
    {210, 11, Efw2K::Money, Rw(2), "Box 3 (social security wages)"},
    {221, 11, Efw2K::Money, Rw(3), "Box 4 (social security tax withheld)"},
    {232, 11, Efw2K::Money, Rw(4), "Box 5 (Medicare wages and tips)"},
    {243, 11, Efw2K::Money, Rw(5), "Box 6 (Medicare tax withheld)"},
    {254, 11, Efw2K::Money, Rw(6), "Box 7 (social security tips)"},
    {265, 11, Efw2K::Zeros, {}, "Advance earned income credit"},
    {276, 11, Efw2K::Money, Rw(7), "Box 10 (dependent care benefits)"},
    {287, 11, Efw2K::Money, Rw(9), "Box 12 code D"},
    {298, 11, Efw2K::Money, Rw(10), "Box 12 code E"},
    {309, 11, Efw2K::Money, Rw(11), "Box 12 code F"},
    {320, 11, Efw2K::Money, Rw(12), "Box 12 code G"},
    {331, 11, Efw2K::Money, Rw(13), "Box 12 code H"},
    {353, 11, Efw2K::Money, Rw(21), "Box 11 (nonqualified plan, section 457)"},
    {364, 11, Efw2K::Money, Rw(16), "Box 12 code W"},
    {375, 11, Efw2K::Money, Rw(22), "Box 11 (nonqualified plan, not section 457)"},
    {386, 11, Efw2K::Money, Rw(14), "Box 12 code Q"},
    {408, 11, Efw2K::Money, Rw(8), "Box 12 code C"},
    {419, 11, Efw2K::Money, Rw(15), "Box 12 code V"},
    {430, 11, Efw2K::Money, Rw(17), "Box 12 code Y"},
    {441, 11, Efw2K::Money, Rw(18), "Box 12 code AA"},
    {452, 11, Efw2K::Money, Rw(19), "Box 12 code BB"},
    {463, 11, Efw2K::Money, Rw(20), "Box 12 code DD"},
    {486, 1, Efw2K::Indicator, &Efw2F::StatutoryEmployee, "Statutory employee indicator"},
    {488, 1, Efw2K::Indicator, &Efw2F::RetirementPlan, "Retirement plan indicator"},
    {489, 1, Efw2K::Indicator, &Efw2F::ThirdPartySickPay, "Third-party sick pay indicator"},
};

// The row for codes A and B names two amounts, indexes 1 and 2, for one field. Efw2Amount follows
// the first index alone, so for this row it gives entry 1, and a caller that wants the whole field
// has to take entry 2 as well. The total subject to Puerto Rico tax starts from index 10, the same
// entry as the wages row at column 275.
const TEfw2Field kEfw2Ro[] = {
    {1, 2, Efw2K::Identifier, {}, "Record identifier"},
    {12, 11, Efw2K::Money, Ro(0), "Box 8 (allocated tips)"},
    {23, 11, Efw2K::Money, TEfw2Amount{TEfw2Amount::Ro, 1, 2}, "Box 12 codes A and B (uncollected employee tax on tips)"},
    {34, 11, Efw2K::Money, Ro(5), "Box 12 code R"},
    {45, 11, Efw2K::Money, Ro(6), "Box 12 code S"},
    {56, 11, Efw2K::Money, Ro(7), "Box 12 code T"},
    {67, 11, Efw2K::Money, Ro(3), "Box 12 code M"},
    {78, 11, Efw2K::Money, Ro(4), "Box 12 code N"},
    {89, 11, Efw2K::Money, Ro(8), "Box 12 code Z"},
    {100, 11, Efw2K::Zeros, {}, "Reserved amount"},
    {111, 11, Efw2K::Money, Ro(9), "Box 12 code EE"},
    {275, 11, Efw2K::Money, Ro(10), "Wages subject to Puerto Rico tax"},
    {286, 11, Efw2K::Money, Ro(11), "Commissions subject to Puerto Rico tax"},
    {297, 11, Efw2K::Money, Ro(12), "Allowances subject to Puerto Rico tax"},
    {308, 11, Efw2K::Money, Ro(13), "Tips subject to Puerto Rico tax"},
    {319, 11, Efw2K::Money, TEfw2Amount{TEfw2Amount::Ro, 10, -1, false}, "Total subject to Puerto Rico tax"},
    {330, 11, Efw2K::Money, Ro(14), "Puerto Rico tax withheld"},
    {341, 11, Efw2K::Money, Ro(15), "Retirement fund annual contributions"},
    {363, 11, Efw2K::Money, Ro(16), "Wages subject to Virgin Islands, Guam, American Samoa or Northern Mariana Islands tax"},
    {374, 11, Efw2K::Money, Ro(17), "Virgin Islands, Guam, American Samoa or Northern Mariana Islands tax withheld"},
};

// The employee's number, name and address use the same members as the RW table, seven columns
// further on: the first name is at 12 there and at 19 here. The money rows point straight at
// members instead of an indexed array. StateFips fills two fields, at columns 3 and 274, so a
// change of its value shows in both, and a search by member stops at the first.
const TEfw2Field kEfw2Rs[] = {
    {1, 2, Efw2K::Identifier, {}, "Record identifier"},
    {3, 2, Efw2K::Text, &Efw2F::StateFips, "State code"},
    {5, 5, Efw2K::Text, &Efw2F::TaxingEntityCode, "Taxing entity code"},
    {10, 9, Efw2K::Ssn, &Efw2F::EmployeeSsn, "Social security number"},
    {19, 15, Efw2K::Text, &Efw2F::EmployeeFirstName, "First name"},
    {34, 15, Efw2K::Text, &Efw2F::EmployeeMiddleName, "Middle name or initial"},
    {49, 20, Efw2K::Text, &Efw2F::EmployeeLastName, "Last name"},
    {69, 4, Efw2K::Text, &Efw2F::EmployeeSuffix, "Suffix"},
    {73, 22, Efw2K::Text, &Efw2F::EmployeeLocationAddress, "Location address"},
    {95, 22, Efw2K::Text, &Efw2F::EmployeeDeliveryAddress, "Delivery address"},
    {117, 22, Efw2K::Text, &Efw2F::EmployeeCity, "City"},
    {139, 2, Efw2K::Text, &Efw2F::EmployeeState, "State abbreviation", kEfw2Domestic, &Efw2F::EmployeeForeign},
    {141, 5, Efw2K::Text, &Efw2F::EmployeeZip, "ZIP code", kEfw2Domestic, &Efw2F::EmployeeForeign},
    {146, 4, Efw2K::Text, &Efw2F::EmployeeZipExt, "ZIP code extension", kEfw2Domestic, &Efw2F::EmployeeForeign},
    {155, 23, Efw2K::Text, &Efw2F::EmployeeForeignState, "Foreign state or province", kEfw2Foreign, &Efw2F::EmployeeForeign},
    {178, 15, Efw2K::Text, &Efw2F::EmployeeForeignPostalCode, "Foreign postal code", kEfw2Foreign, &Efw2F::EmployeeForeign},
    {193, 2, Efw2K::Text, &Efw2F::EmployeeCountryCode, "Country code", kEfw2Foreign, &Efw2F::EmployeeForeign},
    {195, 2, Efw2K::Text, &Efw2F::OptionalCode, "Optional code"},
    {197, 6, Efw2K::Text, &Efw2F::ReportingPeriod, "Reporting period"},
    {203, 11, Efw2K::Money, &Efw2F::SquiTotalWages, "State quarterly unemployment insurance total wages"},
    {214, 11, Efw2K::Money, &Efw2F::SquiTaxableWages, "State quarterly unemployment insurance total taxable wages"},
    {248, 20, Efw2K::Text, &Efw2F::StateEmployerAccount, "State employer account number"},
    {274, 2, Efw2K::Text, &Efw2F::StateFips, "State code"},
    {276, 11, Efw2K::Money, &Efw2F::StateTaxableWages, "Box 16 (state wages)"},
    {287, 11, Efw2K::Money, &Efw2F::StateIncomeTax, "Box 17 (state income tax)"},
    {298, 10, Efw2K::Text, &Efw2F::OtherStateData, "Other state data"},
    {308, 1, Efw2K::Text, &Efw2F::TaxTypeCode, "Tax type code"},
    {309, 11, Efw2K::Money, &Efw2F::LocalTaxableWages, "Box 18 (local wages)"},
    {320, 11, Efw2K::Money, &Efw2F::LocalIncomeTax, "Box 19 (local income tax)"},
    {331, 7, Efw2K::Text, &Efw2F::StateControlNumber, "State control number"},
    {338, 75, Efw2K::Text, &Efw2F::SupplementalData1, "Supplemental data 1"},
    {413, 75, Efw2K::Text, &Efw2F::SupplementalData2, "Supplemental data 2"},
};

// Totals are 15 columns wide against 11 for the amounts they add up, which leaves room for sums
// over many employees. The column order is not that of the RW table: code DD stands before code C
// here and after code BB there, so rows have to be matched by index and not by place. The
// third-party sick pay tax at column 325 is a member of its own, with no RW amount behind it.
const TEfw2Field kEfw2Rt[] = {
    {1, 2, Efw2K::Identifier, {}, "Record identifier"},
    {3, 7, Efw2K::Count, &Efw2F::RwCount, "Number of RW records"},
    {10, 15, Efw2K::Money, Rt(0), "Total of box 1 (wages, tips, other compensation)"},
    {25, 15, Efw2K::Money, Rt(1), "Total of box 2 (federal income tax withheld)"},
    {40, 15, Efw2K::Money, Rt(2), "Total of box 3 (social security wages)"},
    {55, 15, Efw2K::Money, Rt(3), "Total of box 4 (social security tax withheld)"},
    {70, 15, Efw2K::Money, Rt(4), "Total of box 5 (Medicare wages and tips)"},
    {85, 15, Efw2K::Money, Rt(5), "Total of box 6 (Medicare tax withheld)"},
    {100, 15, Efw2K::Money, Rt(6), "Total of box 7 (social security tips)"},
    {115, 15, Efw2K::Zeros, {}, "Advance earned income credit"},
    {130, 15, Efw2K::Money, Rt(7), "Total of box 10 (dependent care benefits)"},
    {145, 15, Efw2K::Money, Rt(9), "Total of box 12 code D"},
    {160, 15, Efw2K::Money, Rt(10), "Total of box 12 code E"},
    {175, 15, Efw2K::Money, Rt(11), "Total of box 12 code F"},
    {190, 15, Efw2K::Money, Rt(12), "Total of box 12 code G"},
    {205, 15, Efw2K::Money, Rt(13), "Total of box 12 code H"},
    {235, 15, Efw2K::Money, Rt(21), "Total of box 11 (nonqualified plan, section 457)"},
    {250, 15, Efw2K::Money, Rt(16), "Total of box 12 code W"},
    {265, 15, Efw2K::Money, Rt(22), "Total of box 11 (nonqualified plan, not section 457)"},
    {280, 15, Efw2K::Money, Rt(14), "Total of box 12 code Q"},
    {295, 15, Efw2K::Money, Rt(20), "Total of box 12 code DD"},
    {310, 15, Efw2K::Money, Rt(8), "Total of box 12 code C"},
    {325, 15, Efw2K::Money, &Efw2F::ThirdPartySickPayTax, "Income tax withheld by payer of third-party sick pay"},
    {340, 15, Efw2K::Money, Rt(15), "Total of box 12 code V"},
    {355, 15, Efw2K::Money, Rt(17), "Total of box 12 code Y"},
    {370, 15, Efw2K::Money, Rt(18), "Total of box 12 code AA"},
    {385, 15, Efw2K::Money, Rt(19), "Total of box 12 code BB"},
};

// Codes A and B are one field of the RO, and their total is kept at index 1.
const TEfw2Field kEfw2Ru[] = {
    {1, 2, Efw2K::Identifier, {}, "Record identifier"},
    {3, 7, Efw2K::Count, &Efw2F::RoCount, "Number of RO records"},
    {10, 15, Efw2K::Money, Ru(0), "Total of box 8 (allocated tips)"},
    {25, 15, Efw2K::Money, Ru(1), "Total of box 12 codes A and B (uncollected employee tax on tips)"},
    {40, 15, Efw2K::Money, Ru(5), "Total of box 12 code R"},
    {55, 15, Efw2K::Money, Ru(6), "Total of box 12 code S"},
    {70, 15, Efw2K::Money, Ru(7), "Total of box 12 code T"},
    {85, 15, Efw2K::Money, Ru(3), "Total of box 12 code M"},
    {100, 15, Efw2K::Money, Ru(4), "Total of box 12 code N"},
    {115, 15, Efw2K::Money, Ru(8), "Total of box 12 code Z"},
    {130, 15, Efw2K::Zeros, {}, "Reserved amount"},
    {145, 15, Efw2K::Money, Ru(9), "Total of box 12 code EE"},
    {355, 15, Efw2K::Money, Ru(10), "Total of wages subject to Puerto Rico tax"},
    {370, 15, Efw2K::Money, Ru(11), "Total of commissions subject to Puerto Rico tax"},
    {385, 15, Efw2K::Money, Ru(12), "Total of allowances subject to Puerto Rico tax"},
    {400, 15, Efw2K::Money, Ru(13), "Total of tips subject to Puerto Rico tax"},
    {415, 15, Efw2K::Money, Ru(10), "Total subject to Puerto Rico tax"},
    {430, 15, Efw2K::Money, Ru(14), "Total of Puerto Rico tax withheld"},
    {445, 15, Efw2K::Money, Ru(15), "Total of retirement fund annual contributions"},
    {460, 15, Efw2K::Money, Ru(16), "Total of wages subject to Virgin Islands, Guam, American Samoa or Northern Mariana Islands tax"},
    {475, 15, Efw2K::Money, Ru(17), "Total of Virgin Islands, Guam, American Samoa or Northern Mariana Islands tax withheld"},
};

// A record type with nothing but its identifier still needs a table, so that its type is known to
// the lookups. Efw2FieldAt answers null for it from column 3 on.
const TEfw2Field kEfw2Rv[] = {
    {1, 2, Efw2K::Identifier, {}, "Record identifier"},
};

// The count is for the whole file and has its own member, apart from the RwCount of an RT record.
// Its nine columns hold up to 999999999, where the seven of the RT count stop at 9999999.
const TEfw2Field kEfw2Rf[] = {
    {1, 2, Efw2K::Identifier, {}, "Record identifier"},
    {8, 9, Efw2K::Count, &Efw2F::FileRwCount, "Number of RW records in the file"},
};

// Written once for constant and changeable fields: the returned reference is constant when the
// fields are, so both forms of Efw2Amount share one choice of array. Deducing a single return type
// requires the four arrays to hold the same element type.
template <typename TFields>
auto& Efw2AmountIn(TFields& fields, const TEfw2Amount& amount)
{
    // The index must lie inside the chosen array. A negative one, such as the -1 that stands in a
    // second place in the RO table, would turn into a huge number here.
    const size_t index = size_t(amount.Index);
    switch (amount.Set) {
    case TEfw2Amount::Rw:
        return fields.RwAmounts[index];
    case TEfw2Amount::Ro:
        return fields.RoAmounts[index];
    case TEfw2Amount::RtTotal:
        return fields.RtTotals[index];
    // Leaves the switch for the return below it, so that the function ends in a return on every
    // path. A set added later without a case of its own would also end up in RuTotals.
    case TEfw2Amount::RuTotal:
        break;
    }
    return fields.RuTotals[index];
}

// The order must be that of the enumerators of TEfw2Type, counted from zero: Efw2TypeName turns a
// type into an index here and Efw2TypeOf turns an index back into a type. With the RW name at
// index 2, TEfw2Type(2) has to be RW.
constexpr const char* kEfw2TypeNames[] = {"RA", "RE", "RW", "RO", "RS", "RT", "RU", "RV", "RF"};

} // namespace

const char* Efw2TypeName(TEfw2Type type) { return kEfw2TypeNames[int(type)]; }

// The span looks at a constant table and copies nothing, so it stays valid for as long as the
// program runs. Its length comes from the array, and a row added to a table needs no count
// changed.
std::span<const TEfw2Field> Efw2Fields(TEfw2Type type)
{
    switch (type) {
    case TEfw2Type::RA:
        return kEfw2Ra;
    case TEfw2Type::RE:
        return kEfw2Re;
    case TEfw2Type::RW:
        return kEfw2Rw;
    case TEfw2Type::RO:
        return kEfw2Ro;
    case TEfw2Type::RS:
        return kEfw2Rs;
    case TEfw2Type::RT:
        return kEfw2Rt;
    case TEfw2Type::RU:
        return kEfw2Ru;
    case TEfw2Type::RV:
        return kEfw2Rv;
    case TEfw2Type::RF:
        return kEfw2Rf;
    }
    // Reached by a value that is none of the enumerators above. The empty span makes Efw2FieldOf
    // throw and Efw2FieldAt return null for it.
    return {};
}

// Tells the type from the first two bytes, upper case as written in the names. On false, which an
// empty or one-byte record also gives, type keeps the value it had, so the caller must look at the
// result before using it.
bool Efw2TypeOf(const QByteArray& record, TEfw2Type& type)
{
    for (int i = 0; i < int(std::size(kEfw2TypeNames)); ++i)
        if (record.startsWith(kEfw2TypeNames[i])) {
            type = TEfw2Type(i);
            return true;
        }
    return false;
}

// Goes from a source to its place in the record. It never returns an empty answer: asking for a
// member the type does not have ends in EFwError, so callers can use the result without a test.
const TEfw2Field& Efw2FieldOf(TEfw2Type type, const TEfw2Member& member)
{
    const std::span<const TEfw2Field> fields = Efw2Fields(type);
    // The first match in column order wins. For StateFips in an RS record that is the row at
    // column 3; the row at 274 can be reached by Efw2FieldAt but not from here.
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&member](const TEfw2Field& field) { return field.Member == member; });
    if (found == fields.end())
        throw EFwError(QStringLiteral("The %1 record has no such field").arg(QLatin1String(Efw2TypeName(type))));
    // The reference is to the constant table itself and not to the local span, so it may be kept
    // after the call.
    return *found;
}

// Goes from a column, counted from one, to the row that covers it. In an RW record column 198 is
// still box 1, as 188 + 11 is 199, and column 199 is box 2.
const TEfw2Field* Efw2FieldAt(TEfw2Type type, int position)
{
    for (const TEfw2Field& field : Efw2Fields(type))
        if (position >= field.Position && position < field.Position + field.Width)
            return &field;
    // A column in a gap, such as 342 of an RW record, or one outside the table, such as 0, is an
    // ordinary answer and not an error, so callers must test for null.
    return nullptr;
}

// The field is cut from the bytes before they become text, so columns are counted in bytes
// whatever they hold. The RW first name, position 12 and width 15, is taken from offset 11.
// Padding goes from both ends and a blank field comes back empty; a record too short for the field
// gives what there is of it, or nothing. Amounts come back as their digits, leading zeros
// included.
QString Efw2Text(const QByteArray& record, const TEfw2Field& field)
{
    return QString::fromLatin1(record.mid(field.Position - 1, field.Width)).trimmed();
}

// The reference leads into the caller's fields, so assigning to it changes them; it is good for as
// long as they are.
TCurrency& Efw2Amount(TEfw2Fields& fields, const TEfw2Amount& amount) { return Efw2AmountIn(fields, amount); }

// Returns the amount by value, so the result does not depend on how long the fields live.
TCurrency Efw2Amount(const TEfw2Fields& fields, const TEfw2Amount& amount) { return Efw2AmountIn(fields, amount); }
