/*
 * Lays out the W-2c records RCA to RCF as constant tables, one row per field with its position,
 * width, kind and the member holding its value. Amounts are named by a set and an index into
 * arrays of previous and correct pairs, and the same index links an RCW or RCO amount to its total
 * in the RCT or RCU. Efw2cTypeOf finds a record's type, Efw2cFields gives its table, and the field
 * lookups search that by member or position. Efw2cText cuts characters out of a record;
 * Efw2cPairOf and Efw2cAmountOf reach the values in memory.
 */
#include "efile/Efw2cLayout.h"

#include <algorithm>

#include "foundation/Errors.h"

namespace {

using Efw2cF = TEfw2cFields;
using Efw2cK = TEfw2cKind;
using Efw2cR = TEfw2cRule;
constexpr TEfw2cSide kEfw2cDomestic = TEfw2cSide::Domestic;
constexpr TEfw2cSide kEfw2cForeign = TEfw2cSide::Foreign;

// The cast to qint8 is needed in these helpers: a braced initializer refuses to narrow an int
// parameter. The indexes in the tables run to 22 at most, so nothing is cut.
constexpr TEfw2cAmount Efw2cWage(int index) { return {TEfw2cAmount::Wage, qint8(index)}; }
// Plus is the index of a second amount that shares the field. It is -1 for none, because 0 is
// itself a valid index (box 8).
constexpr TEfw2cAmount Efw2cOpt(int index, int plus = -1) { return {TEfw2cAmount::Optional, qint8(index), qint8(plus)}; }
constexpr TEfw2cAmount Efw2cSt(int index) { return {TEfw2cAmount::State, qint8(index)}; }
constexpr TEfw2cAmount Efw2cWageTotal(int index) { return {TEfw2cAmount::WageTotal, qint8(index)}; }
// Takes the same index and plus as Efw2cOpt, so an RCU total row can mirror its RCO row exactly,
// the joined codes A and B included.
constexpr TEfw2cAmount Efw2cOptTotal(int index, int plus = -1)
{
    return {TEfw2cAmount::OptionalTotal, qint8(index), qint8(plus)};
}
// The index picks one of the three check boxes: 0 statutory employee, 1 retirement plan, 2
// third-party sick pay. These rows have no money behind them, and Efw2cPairIn throws for this set.
constexpr TEfw2cAmount Efw2cFlag(int index) { return {TEfw2cAmount::Indicator, qint8(index)}; }

// A money pair: previous at position, correct at correct, each width wide.
constexpr TEfw2cField Efw2cPairRow(int position, int correct, int width, TEfw2cAmount amount, const char* name, Efw2cR rule)
{
    // The correct position comes before the width in the parameters but after the name in the row.
    // Both halves share the one width, so box 1 of the RCW (244, 255, 11) covers 244-254 for the
    // previous amount and 255-265 for the correct one.
    return {position, width, Efw2cK::MoneyPair, amount, name, correct, rule};
}
// A text of one address side, domestic or foreign: the employer's or the employee's.
template <typename TText>
constexpr TEfw2cField Efw2cSideRow(int position, int width, TText Efw2cF::* member, const char* name, TEfw2cSide side,
                                   bool Efw2cF::* flag)
{
    // The text type is a template parameter so that members of different string types can go
    // through one helper. The 0 is the correct position, which a single text does not have; it has
    // to be filled in to reach the side and the flag behind it.
    return {position, width, Efw2cK::Text, member, name, 0, Efw2cR::None, side, flag};
}

// Positions count from 1, and the gaps between rows (25-29, for instance) are blank stretches that
// no row describes. The identifier and the software code have an empty member because their text
// does not come from the fields; the code's text is the last value of its row.
const TEfw2cField kEfw2cRca[] = {
    {1, 3, Efw2cK::Identifier, {}, "Record identifier"},
    {4, 9, Efw2cK::Text, &Efw2cF::SubmitterEin, "Submitter's EIN"},
    {13, 8, Efw2cK::Text, &Efw2cF::UserId, "User identification"},
    {21, 4, Efw2cK::Text, &Efw2cF::SoftwareVendorCode, "Software vendor code"},
    {30, 2, Efw2cK::Constant, {}, "Software code", 0, Efw2cR::None, TEfw2cSide::Any, nullptr, "99"},
    {32, 57, Efw2cK::Text, &Efw2cF::SubmitterName, "Submitter name"},
    {89, 22, Efw2cK::Text, &Efw2cF::SubmitterLocationAddress, "Submitter location address"},
    {111, 22, Efw2cK::Text, &Efw2cF::SubmitterDeliveryAddress, "Submitter delivery address"},
    {133, 22, Efw2cK::Text, &Efw2cF::SubmitterCity, "Submitter city"},
    {155, 2, Efw2cK::Text, &Efw2cF::SubmitterState, "Submitter state abbreviation"},
    {157, 5, Efw2cK::Text, &Efw2cF::SubmitterZip, "Submitter ZIP code"},
    {162, 4, Efw2cK::Text, &Efw2cF::SubmitterZipExt, "Submitter ZIP code extension"},
    {212, 27, Efw2cK::Text, &Efw2cF::ContactName, "Contact name"},
    {239, 10, Efw2cK::Text, &Efw2cF::ContactPhone, "Contact phone number"},
    {254, 5, Efw2cK::Text, &Efw2cF::ContactPhoneExt, "Contact phone extension"},
    {262, 40, Efw2cK::Text, &Efw2cF::ContactEmail, "Contact e-mail"},
    {305, 10, Efw2cK::Text, &Efw2cF::ContactFax, "Contact fax"},
    {316, 1, Efw2cK::Text, &Efw2cF::PreparerCode, "Preparer code"},
    {317, 1, Efw2cK::Indicator, &Efw2cF::Resubmission, "Resub indicator"},
    {318, 6, Efw2cK::ResubText, &Efw2cF::ResubWfid, "Resub TLCN"},
};

// The six side rows all name EmployerForeign, the flag that tells which of the two address forms
// applies. State and ZIP stand at 167-177 and the foreign fields at 182-221, so the two forms
// never share positions.
const TEfw2cField kEfw2cRce[] = {
    {1, 3, Efw2cK::Identifier, {}, "Record identifier"},
    {4, 4, Efw2cK::Text, &Efw2cF::TaxYear, "Tax year"},
    {17, 9, Efw2cK::Text, &Efw2cF::EmployerEin, "Employer EIN"},
    {26, 1, Efw2cK::AgentCode, &Efw2cF::AgentIndicator, "Agent indicator code"},
    {27, 9, Efw2cK::AgentForEin, &Efw2cF::AgentForEin, "Agent for EIN"},
    {40, 4, Efw2cK::Text, &Efw2cF::EstablishmentNumber, "Establishment number"},
    {44, 57, Efw2cK::Text, &Efw2cF::EmployerName, "Employer name"},
    {101, 22, Efw2cK::Text, &Efw2cF::EmployerLocationAddress, "Location address"},
    {123, 22, Efw2cK::Text, &Efw2cF::EmployerDeliveryAddress, "Delivery address"},
    {145, 22, Efw2cK::Text, &Efw2cF::EmployerCity, "City"},
    Efw2cSideRow(167, 2, &Efw2cF::EmployerState, "State abbreviation", kEfw2cDomestic, &Efw2cF::EmployerForeign),
    Efw2cSideRow(169, 5, &Efw2cF::EmployerZip, "ZIP code", kEfw2cDomestic, &Efw2cF::EmployerForeign),
    Efw2cSideRow(174, 4, &Efw2cF::EmployerZipExt, "ZIP code extension", kEfw2cDomestic, &Efw2cF::EmployerForeign),
    Efw2cSideRow(182, 23, &Efw2cF::EmployerForeignState, "Foreign state or province", kEfw2cForeign, &Efw2cF::EmployerForeign),
    Efw2cSideRow(205, 15, &Efw2cF::EmployerForeignPostalCode, "Foreign postal code", kEfw2cForeign, &Efw2cF::EmployerForeign),
    Efw2cSideRow(220, 2, &Efw2cF::EmployerCountryCode, "Country code", kEfw2cForeign, &Efw2cF::EmployerForeign),
    {223, 1, Efw2cK::Text, &Efw2cF::EmploymentCode, "Employment code"},
    {227, 1, Efw2cK::Text, &Efw2cF::KindOfEmployer, "Kind of employer"},
};

// The rule of the money rows in the RCW, RCT and RCU. The RCO uses Differ and the RCS uses Always,
// so an RCO amount and its RCU total are held to different rules.
constexpr Efw2cR kEfw2cEither = Efw2cR::EitherNotZero;

// The wage index is the place in the array, not the box number: index 7 is box 9, and index 15 is
// box 11, between codes W and Q. It must stay the same as in the RCT rows, or an amount would be
// paired with another box's total. The money positions are not continuous either: code H ends at
// 551 and code W starts at 618.
const TEfw2cField kEfw2cRcw[] = {
    {1, 3, Efw2cK::Identifier, {}, "Record identifier"},
    {4, 9, Efw2cK::Text, &Efw2cF::PreviousSsn, "Previously reported SSN"},
    {13, 9, Efw2cK::Ssn, &Efw2cF::Ssn, "Social security number"},
    {22, 15, Efw2cK::Text, &Efw2cF::PreviousFirstName, "Previously reported first name"},
    {37, 15, Efw2cK::Text, &Efw2cF::PreviousMiddleName, "Previously reported middle name"},
    {52, 20, Efw2cK::Text, &Efw2cF::PreviousLastName, "Previously reported last name"},
    {72, 15, Efw2cK::Text, &Efw2cF::FirstName, "First name"},
    {87, 15, Efw2cK::Text, &Efw2cF::MiddleName, "Middle name"},
    {102, 20, Efw2cK::Text, &Efw2cF::LastName, "Last name"},
    {122, 22, Efw2cK::Text, &Efw2cF::LocationAddress, "Location address"},
    {144, 22, Efw2cK::Text, &Efw2cF::DeliveryAddress, "Delivery address"},
    {166, 22, Efw2cK::Text, &Efw2cF::City, "City"},
    Efw2cSideRow(188, 2, &Efw2cF::State, "State abbreviation", kEfw2cDomestic, &Efw2cF::Foreign),
    Efw2cSideRow(190, 5, &Efw2cF::Zip, "ZIP code", kEfw2cDomestic, &Efw2cF::Foreign),
    Efw2cSideRow(195, 4, &Efw2cF::ZipExt, "ZIP code extension", kEfw2cDomestic, &Efw2cF::Foreign),
    Efw2cSideRow(204, 23, &Efw2cF::ForeignState, "Foreign state or province", kEfw2cForeign, &Efw2cF::Foreign),
    Efw2cSideRow(227, 15, &Efw2cF::ForeignPostalCode, "Foreign postal code", kEfw2cForeign, &Efw2cF::Foreign),
    Efw2cSideRow(242, 2, &Efw2cF::CountryCode, "Country code", kEfw2cForeign, &Efw2cF::Foreign),
    Efw2cPairRow(244, 255, 11, Efw2cWage(0), "Box 1 (wages, tips, other compensation)", kEfw2cEither),
    Efw2cPairRow(266, 277, 11, Efw2cWage(1), "Box 2 (federal income tax withheld)", kEfw2cEither),
    Efw2cPairRow(288, 299, 11, Efw2cWage(2), "Box 3 (social security wages)", kEfw2cEither),
    Efw2cPairRow(310, 321, 11, Efw2cWage(3), "Box 4 (social security tax withheld)", kEfw2cEither),
    Efw2cPairRow(332, 343, 11, Efw2cWage(4), "Box 5 (Medicare wages and tips)", kEfw2cEither),
    Efw2cPairRow(354, 365, 11, Efw2cWage(5), "Box 6 (Medicare tax withheld)", kEfw2cEither),
    Efw2cPairRow(376, 387, 11, Efw2cWage(6), "Box 7 (social security tips)", kEfw2cEither),
    Efw2cPairRow(398, 409, 11, Efw2cWage(7), "Box 9 (advance EIC payment)", kEfw2cEither),
    Efw2cPairRow(420, 431, 11, Efw2cWage(8), "Box 10 (dependent care benefits)", kEfw2cEither),
    Efw2cPairRow(442, 453, 11, Efw2cWage(9), "Box 12 code D", kEfw2cEither),
    Efw2cPairRow(464, 475, 11, Efw2cWage(10), "Box 12 code E", kEfw2cEither),
    Efw2cPairRow(486, 497, 11, Efw2cWage(11), "Box 12 code F", kEfw2cEither),
    Efw2cPairRow(508, 519, 11, Efw2cWage(12), "Box 12 code G", kEfw2cEither),
    Efw2cPairRow(530, 541, 11, Efw2cWage(13), "Box 12 code H", kEfw2cEither),
    Efw2cPairRow(618, 629, 11, Efw2cWage(14), "Box 12 code W", kEfw2cEither),
    Efw2cPairRow(640, 651, 11, Efw2cWage(15), "Box 11 (nonqualified plans)", kEfw2cEither),
    Efw2cPairRow(662, 673, 11, Efw2cWage(16), "Box 12 code Q", kEfw2cEither),
    Efw2cPairRow(706, 717, 11, Efw2cWage(17), "Box 12 code C", kEfw2cEither),
    Efw2cPairRow(728, 739, 11, Efw2cWage(18), "Box 12 code V", kEfw2cEither),
    Efw2cPairRow(750, 761, 11, Efw2cWage(19), "Box 12 code Y", kEfw2cEither),
    Efw2cPairRow(772, 783, 11, Efw2cWage(20), "Box 12 code AA", kEfw2cEither),
    Efw2cPairRow(794, 805, 11, Efw2cWage(21), "Box 12 code BB", kEfw2cEither),
    Efw2cPairRow(816, 827, 11, Efw2cWage(22), "Box 12 code DD", kEfw2cEither),
    {1003, 1, Efw2cK::IndicatorPair, Efw2cFlag(0), "Statutory employee indicator", 1004, Efw2cR::Differ},
    {1005, 1, Efw2cK::IndicatorPair, Efw2cFlag(1), "Retirement plan indicator", 1006, Efw2cR::Differ},
    {1007, 1, Efw2cK::IndicatorPair, Efw2cFlag(2), "Third-party sick pay indicator", 1008, Efw2cR::Differ},
};

// Ten rows cover eleven amounts, since codes A and B (indexes 1 and 2) are joined in one field.
// Code R is therefore index 3 although it is the third money row.
const TEfw2cField kEfw2cRco[] = {
    {1, 3, Efw2cK::Identifier, {}, "Record identifier"},
    Efw2cPairRow(13, 24, 11, Efw2cOpt(0), "Box 8 (allocated tips)", Efw2cR::Differ),
    Efw2cPairRow(35, 46, 11, Efw2cOpt(1, 2), "Box 12 codes A and B (uncollected employee tax on tips)", Efw2cR::Differ),
    Efw2cPairRow(57, 68, 11, Efw2cOpt(3), "Box 12 code R", Efw2cR::Differ),
    Efw2cPairRow(79, 90, 11, Efw2cOpt(4), "Box 12 code S", Efw2cR::Differ),
    Efw2cPairRow(101, 112, 11, Efw2cOpt(5), "Box 12 code T", Efw2cR::Differ),
    Efw2cPairRow(123, 134, 11, Efw2cOpt(6), "Box 12 code M", Efw2cR::Differ),
    Efw2cPairRow(145, 156, 11, Efw2cOpt(7), "Box 12 code N", Efw2cR::Differ),
    Efw2cPairRow(167, 178, 11, Efw2cOpt(8), "Box 12 code Z", Efw2cR::Differ),
    Efw2cPairRow(189, 200, 11, Efw2cOpt(9), "Box 12 code CC", Efw2cR::Differ),
    Efw2cPairRow(211, 222, 11, Efw2cOpt(10), "Box 12 code EE", Efw2cR::Differ),
};

// The employee block, from the previous SSN to the foreign postal code, is that of the RCW moved
// 12 positions on (SSN 13 becomes 25, city 166 becomes 178) and reads the same members. It has no
// country code row. StateCode stands twice, at 4 and at 396, and a lookup by member finds the one
// at 4.
const TEfw2cField kEfw2cRcs[] = {
    {1, 3, Efw2cK::Identifier, {}, "Record identifier"},
    {4, 2, Efw2cK::Text, &Efw2cF::StateCode, "State code"},
    {16, 9, Efw2cK::Text, &Efw2cF::PreviousSsn, "Previously reported SSN"},
    {25, 9, Efw2cK::Ssn, &Efw2cF::Ssn, "Social security number"},
    {34, 15, Efw2cK::Text, &Efw2cF::PreviousFirstName, "Previously reported first name"},
    {49, 15, Efw2cK::Text, &Efw2cF::PreviousMiddleName, "Previously reported middle name"},
    {64, 20, Efw2cK::Text, &Efw2cF::PreviousLastName, "Previously reported last name"},
    {84, 15, Efw2cK::Text, &Efw2cF::FirstName, "First name"},
    {99, 15, Efw2cK::Text, &Efw2cF::MiddleName, "Middle name"},
    {114, 20, Efw2cK::Text, &Efw2cF::LastName, "Last name"},
    {134, 22, Efw2cK::Text, &Efw2cF::LocationAddress, "Location address"},
    {156, 22, Efw2cK::Text, &Efw2cF::DeliveryAddress, "Delivery address"},
    {178, 22, Efw2cK::Text, &Efw2cF::City, "City"},
    Efw2cSideRow(200, 2, &Efw2cF::State, "State abbreviation", kEfw2cDomestic, &Efw2cF::Foreign),
    Efw2cSideRow(202, 5, &Efw2cF::Zip, "ZIP code", kEfw2cDomestic, &Efw2cF::Foreign),
    Efw2cSideRow(207, 4, &Efw2cF::ZipExt, "ZIP code extension", kEfw2cDomestic, &Efw2cF::Foreign),
    Efw2cSideRow(216, 23, &Efw2cF::ForeignState, "Foreign state or province", kEfw2cForeign, &Efw2cF::Foreign),
    Efw2cSideRow(239, 15, &Efw2cF::ForeignPostalCode, "Foreign postal code", kEfw2cForeign, &Efw2cF::Foreign),
    {396, 2, Efw2cK::Text, &Efw2cF::StateCode, "State code"},
    Efw2cPairRow(398, 409, 11, Efw2cSt(0), "State taxable wages", Efw2cR::Always),
    Efw2cPairRow(420, 431, 11, Efw2cSt(1), "State income tax withheld", Efw2cR::Always),
    Efw2cPairRow(464, 475, 11, Efw2cSt(2), "Local taxable wages", Efw2cR::Always),
};

// Index for index the same amounts as the RCW, but each half is 15 wide instead of 11 to hold the
// larger sums. Box 1 thus takes 11-25 for the previous total and 26-40 for the correct one. A wage
// amount added to the RCW needs its row here under the same index.
const TEfw2cField kEfw2cRct[] = {
    {1, 3, Efw2cK::Identifier, {}, "Record identifier"},
    {4, 7, Efw2cK::Count, &Efw2cF::EmployeeCount, "Number of RCW records"},
    Efw2cPairRow(11, 26, 15, Efw2cWageTotal(0), "Total wages, tips, other compensation", kEfw2cEither),
    Efw2cPairRow(41, 56, 15, Efw2cWageTotal(1), "Total federal income tax withheld", kEfw2cEither),
    Efw2cPairRow(71, 86, 15, Efw2cWageTotal(2), "Total social security wages", kEfw2cEither),
    Efw2cPairRow(101, 116, 15, Efw2cWageTotal(3), "Total social security tax withheld", kEfw2cEither),
    Efw2cPairRow(131, 146, 15, Efw2cWageTotal(4), "Total Medicare wages and tips", kEfw2cEither),
    Efw2cPairRow(161, 176, 15, Efw2cWageTotal(5), "Total Medicare tax withheld", kEfw2cEither),
    Efw2cPairRow(191, 206, 15, Efw2cWageTotal(6), "Total social security tips", kEfw2cEither),
    Efw2cPairRow(221, 236, 15, Efw2cWageTotal(7), "Total advance EIC payments", kEfw2cEither),
    Efw2cPairRow(251, 266, 15, Efw2cWageTotal(8), "Total dependent care benefits", kEfw2cEither),
    Efw2cPairRow(281, 296, 15, Efw2cWageTotal(9), "Total box 12 code D", kEfw2cEither),
    Efw2cPairRow(311, 326, 15, Efw2cWageTotal(10), "Total box 12 code E", kEfw2cEither),
    Efw2cPairRow(341, 356, 15, Efw2cWageTotal(11), "Total box 12 code F", kEfw2cEither),
    Efw2cPairRow(371, 386, 15, Efw2cWageTotal(12), "Total box 12 code G", kEfw2cEither),
    Efw2cPairRow(401, 416, 15, Efw2cWageTotal(13), "Total box 12 code H", kEfw2cEither),
    Efw2cPairRow(521, 536, 15, Efw2cWageTotal(14), "Total box 12 code W", kEfw2cEither),
    Efw2cPairRow(551, 566, 15, Efw2cWageTotal(15), "Total nonqualified plans", kEfw2cEither),
    Efw2cPairRow(581, 596, 15, Efw2cWageTotal(16), "Total box 12 code Q", kEfw2cEither),
    Efw2cPairRow(641, 656, 15, Efw2cWageTotal(17), "Total box 12 code C", kEfw2cEither),
    Efw2cPairRow(671, 686, 15, Efw2cWageTotal(18), "Total box 12 code V", kEfw2cEither),
    Efw2cPairRow(701, 716, 15, Efw2cWageTotal(19), "Total box 12 code Y", kEfw2cEither),
    Efw2cPairRow(731, 746, 15, Efw2cWageTotal(20), "Total box 12 code AA", kEfw2cEither),
    Efw2cPairRow(761, 776, 15, Efw2cWageTotal(21), "Total box 12 code BB", kEfw2cEither),
    Efw2cPairRow(791, 806, 15, Efw2cWageTotal(22), "Total box 12 code DD", kEfw2cEither),
};

// The rows follow the RCO, with codes A and B joined here too. Their totals stay apart in the
// array at indexes 1 and 2 and are added only when the field's amount is taken.
const TEfw2cField kEfw2cRcu[] = {
    {1, 3, Efw2cK::Identifier, {}, "Record identifier"},
    {4, 7, Efw2cK::Count, &Efw2cF::OptionalCount, "Number of RCO records"},
    Efw2cPairRow(11, 26, 15, Efw2cOptTotal(0), "Total allocated tips", kEfw2cEither),
    Efw2cPairRow(41, 56, 15, Efw2cOptTotal(1, 2), "Total uncollected employee tax on tips", kEfw2cEither),
    Efw2cPairRow(71, 86, 15, Efw2cOptTotal(3), "Total box 12 code R", kEfw2cEither),
    Efw2cPairRow(101, 116, 15, Efw2cOptTotal(4), "Total box 12 code S", kEfw2cEither),
    Efw2cPairRow(131, 146, 15, Efw2cOptTotal(5), "Total box 12 code T", kEfw2cEither),
    Efw2cPairRow(161, 176, 15, Efw2cOptTotal(6), "Total box 12 code M", kEfw2cEither),
    Efw2cPairRow(191, 206, 15, Efw2cOptTotal(7), "Total box 12 code N", kEfw2cEither),
    Efw2cPairRow(221, 236, 15, Efw2cOptTotal(8), "Total box 12 code Z", kEfw2cEither),
    Efw2cPairRow(251, 266, 15, Efw2cOptTotal(9), "Total box 12 code CC", kEfw2cEither),
    Efw2cPairRow(281, 296, 15, Efw2cOptTotal(10), "Total box 12 code EE", kEfw2cEither),
};

// The count here is that of the whole file and has a member of its own, apart from the
// EmployeeCount of the RCT; it is also 9 wide instead of 7.
const TEfw2cField kEfw2cRcf[] = {
    {1, 3, Efw2cK::Identifier, {}, "Record identifier"},
    {4, 9, Efw2cK::Count, &Efw2cF::FileEmployeeCount, "Number of RCW records in the file"},
};

// The order must be that of the TEfw2cType values: Efw2cTypeName uses the type as an index here,
// and Efw2cTypeOf turns the index back into a type.
constexpr const char* kEfw2cTypeNames[] = {"RCA", "RCE", "RCW", "RCO", "RCS", "RCT", "RCU", "RCF"};

// One body for both overloads of Efw2cPairOf: with const fields the returned reference is const,
// otherwise it can be written through. All the arrays need the same element type, or the return
// type could not be deduced. The index is used as given and must lie within the array of its set.
template <typename TFields>
auto& Efw2cPairIn(TFields& fields, TEfw2cAmount::TSet set, int index)
{
    switch (set) {
    case TEfw2cAmount::Wage:
        return fields.WageAmounts[index];
    case TEfw2cAmount::Optional:
        return fields.OptionalAmounts[index];
    case TEfw2cAmount::State:
        return fields.StateAmounts[index];
    case TEfw2cAmount::WageTotal:
        return fields.WageTotals[index];
    // Both leave the switch, and the test below tells them apart. This way the function ends in a
    // return, and a value outside the enum throws as an indicator does.
    case TEfw2cAmount::OptionalTotal:
    case TEfw2cAmount::Indicator:
        break;
    }
    if (set != TEfw2cAmount::OptionalTotal)
        throw EFwError(QStringLiteral("An indicator pair holds no amounts"));
    return fields.OptionalTotals[index];
}

} // namespace

const char* Efw2cTypeName(TEfw2cType type) { return kEfw2cTypeNames[int(type)]; }

// The tables live as long as the program, so the span, and the references and pointers that the
// lookups below take from it, stay valid.
std::span<const TEfw2cField> Efw2cFields(TEfw2cType type)
{
    switch (type) {
    case TEfw2cType::RCA:
        return kEfw2cRca;
    case TEfw2cType::RCE:
        return kEfw2cRce;
    case TEfw2cType::RCW:
        return kEfw2cRcw;
    case TEfw2cType::RCO:
        return kEfw2cRco;
    case TEfw2cType::RCS:
        return kEfw2cRcs;
    case TEfw2cType::RCT:
        return kEfw2cRct;
    case TEfw2cType::RCU:
        return kEfw2cRcu;
    case TEfw2cType::RCF:
        return kEfw2cRcf;
    }
    // Reached only by a value that is none of the types; the empty span makes Efw2cFieldOf throw
    // and Efw2cFieldAt return nullptr.
    return {};
}

// Compares just the three leading characters, so the rest of the record is not checked. For a
// shorter record or another identifier, such as the "RW" of a W-2 file, it returns false and
// leaves type as it was.
bool Efw2cTypeOf(QByteArrayView record, TEfw2cType& type)
{
    for (int i = 0; i < int(std::size(kEfw2cTypeNames)); ++i)
        if (record.startsWith(QByteArrayView(kEfw2cTypeNames[i]))) {
            type = TEfw2cType(i);
            return true;
        }
    return false;
}

// Searches from the start of the table, so the first row wins when a member stands in two. An
// empty member finds the identifier row.
const TEfw2cField& Efw2cFieldOf(TEfw2cType type, const TEfw2cMember& member)
{
    const std::span<const TEfw2cField> fields = Efw2cFields(type);
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&member](const TEfw2cField& field) { return field.Member == member; });
    // The result is a reference and cannot stand for "none", so a member that the record does not
    // hold, such as TaxYear in the RCF, is an error of the caller.
    if (found == fields.end())
        throw EFwError(QStringLiteral("The %1 record has no such field").arg(QLatin1String(Efw2cTypeName(type))));
    return *found;
}

// For a pair, correct tells which half the position falls in: RCW position 260 gives the box 1 row
// with correct true, position 250 the same row with false. When no row covers the position, as at
// RCW 560, the result is nullptr and correct is not written. Callers that don't need the half may
// pass nullptr for it.
const TEfw2cField* Efw2cFieldAt(TEfw2cType type, int position, bool* correct)
{
    const auto covers = [position](int start, int width) { return position >= start && position < start + width; };
    for (const TEfw2cField& field : Efw2cFields(type)) {
        // The IsPair test comes first because a single field has 0 as its correct position.
        // Without it, the 23 wide foreign state of the RCE would also claim positions 0 to 22,
        // among them the blank position 10.
        const bool second = field.IsPair() && covers(field.CorrectPosition, field.Width);
        if (covers(field.Position, field.Width) || second) {
            if (correct)
                *correct = second;
            return &field;
        }
    }
    return nullptr;
}

// Position counts from 1, as in the tables, and must be at least 1. For the correct half of a pair
// the caller passes CorrectPosition.
QString Efw2cText(QByteArrayView record, int position, int width)
{
    // A record that ends before the field gives an empty text, the same as a blank field, so the
    // two cannot be told apart from the result.
    if (position > record.size())
        return {};
    // The width is cut at the end of the record because sliced must not reach past it: with 20
    // characters, position 16 and width 9, 20 - 16 + 1 = 5 are taken. Latin-1 makes one character
    // of each byte, so widths in bytes and in characters agree.
    return QString::fromLatin1(record.sliced(position - 1, qMin<qsizetype>(width, record.size() - position + 1)))
        .trimmed();
}

// Returns the stored pair itself, so a caller can set or add to it in place. It holds a single
// array element; a field with a Plus has to be handled one index at a time.
TEfw2cPair& Efw2cPairOf(TEfw2cFields& fields, TEfw2cAmount::TSet set, int index)
{
    return Efw2cPairIn(fields, set, index);
}

// Returns a copy, so later changes to the fields do not show in it.
TEfw2cPair Efw2cPairOf(const TEfw2cFields& fields, TEfw2cAmount::TSet set, int index)
{
    return Efw2cPairIn(fields, set, index);
}

// Gives the pair as the field shows it, with a second amount added in. If code A was 100 and is
// now 120, and code B stays at 50, the joined field has 150 as previous and 170 as correct. An
// amount of the Indicator set throws.
TEfw2cPair Efw2cAmountOf(const TEfw2cFields& fields, const TEfw2cAmount& amount)
{
    // A copy, so the additions below leave the stored amounts of both codes unchanged.
    TEfw2cPair pair = Efw2cPairOf(fields, amount.Set, amount.Index);
    if (amount.Plus >= 0) {
        // The second amount comes from the same set as the first, so one row cannot join amounts
        // of two arrays. Previous and correct are added separately, which keeps both sides of the
        // correction.
        const TEfw2cPair plus = Efw2cPairOf(fields, amount.Set, amount.Plus);
        pair.Previous += plus.Previous;
        pair.Correct += plus.Correct;
    }
    return pair;
}
