// Every IRSTAX file the tests hold as golden is checked here field by field
// against the IRS record layouts of tax year 2012, written out again below
// from the publication and not taken from the writer's tables: the record
// order, the line ends, what each field may hold, the payee record's part of
// each form type, the sequence numbers, and every count and total against
// the records it counts. A golden file the IRS would refuse fails here,
// whatever the writer produces.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "IrstaxTestSupport.h"

namespace {

constexpr int kIrsPubRecord = 750;

enum class TIrsPubKind {
    Blank,         // nothing may stand there
    Text,          // any text, or blank
    Required,      // text that must be there, left-justified
    Digits,        // digits only, every position
    DigitsOrBlank,
    OneOrBlank,    // an indicator: "1" or blank
    TwoOrBlank,    // the second TIN notice: "2" or blank
    OneTwoOrBlank, // an indicator of two choices: "1", "2" or blank
    Date,          // YYYYMMDD, a real date
    DateOrBlank,   // a real date, or blank where the date may be left out
    EventCodeOrBlank, // 1099-C's identifiable event: "A" to "I", or blank
    RefundYearOrBlank, // 1099-G's tax year of refund: YYYY of the ten years before the payment year, or blank
    MonthCount,    // 1099-H's months eligible: two digits, 00 to 12
    DistributionCodes, // 1099-R's box 7: one code and a blank, or two that may stand together
    PercentOrBlank, // 1099-R's percentage of total distribution: 01 to 99, or blank (100 is blank)
    RothYearOrBlank, // 1099-R's first year of designated Roth contribution: YYYY not after the payment year, or blank
    TuitionPaymentOrBlank, // 1099-Q's type of tuition payment: "1" private, "2" state, "3" Coverdell ESA, or blank
    SavingsDistributionCode, // 1099-SA's box 3: one of "1" to "6", required
    YearOrBlank,   // four digits of a year, or blank
    OneOrTwo,      // an indicator that must choose: "1" or "2", never blank
    State,         // a postal code a domestic address may carry
    Zip,           // five digits, or nine; left-justified
};

struct TIrsPubField {
    int From, To;
    TIrsPubKind Kind;
    const char* Name;
};

const std::vector<TIrsPubField> kIrsPubT = {
    {2, 5, TIrsPubKind::Digits, "payment year"},
    {7, 15, TIrsPubKind::Digits, "transmitter's TIN"},
    {16, 20, TIrsPubKind::Required, "transmitter control code"},
    {21, 27, TIrsPubKind::Blank, "blank"},
    {29, 29, TIrsPubKind::OneOrBlank, "foreign entity indicator"},
    {30, 69, TIrsPubKind::Required, "transmitter name"},
    {110, 149, TIrsPubKind::Required, "company name"},
    {190, 229, TIrsPubKind::Required, "company mailing address"},
    {230, 269, TIrsPubKind::Required, "company city"},
    {281, 295, TIrsPubKind::Blank, "blank"},
    {296, 303, TIrsPubKind::Digits, "total number of payees"},
    {304, 343, TIrsPubKind::Required, "contact name"},
    {344, 358, TIrsPubKind::Required, "contact telephone number"},
    {409, 499, TIrsPubKind::Blank, "blank"},
    {508, 517, TIrsPubKind::Blank, "blank"},
    {705, 739, TIrsPubKind::Blank, "blank"},
    {740, 740, TIrsPubKind::OneOrBlank, "vendor foreign entity indicator"},
    {741, 748, TIrsPubKind::Blank, "blank"},
};
// With vendor indicator "V": the software vendor's block.
const std::vector<TIrsPubField> kIrsPubTVendor = {
    {519, 558, TIrsPubKind::Required, "vendor name"},
    {559, 598, TIrsPubKind::Required, "vendor mailing address"},
    {599, 638, TIrsPubKind::Required, "vendor city"},
    {641, 649, TIrsPubKind::Digits, "vendor ZIP code"},
    {650, 689, TIrsPubKind::Required, "vendor contact name"},
    {690, 704, TIrsPubKind::Required, "vendor contact telephone"},
};

const std::vector<TIrsPubField> kIrsPubA = {
    {2, 5, TIrsPubKind::Digits, "payment year"},
    {6, 6, TIrsPubKind::OneOrBlank, "combined federal/state filer"},
    {7, 11, TIrsPubKind::Blank, "blank"},
    {12, 20, TIrsPubKind::Digits, "payer's TIN"},
    {25, 25, TIrsPubKind::OneOrBlank, "last filing indicator"},
    {44, 51, TIrsPubKind::Blank, "blank"},
    {52, 52, TIrsPubKind::OneOrBlank, "foreign entity indicator"},
    {53, 92, TIrsPubKind::Required, "first payer name line"},
    {134, 173, TIrsPubKind::Required, "payer shipping address"},
    {240, 499, TIrsPubKind::Blank, "blank"},
    {508, 748, TIrsPubKind::Blank, "blank"},
};

const std::vector<TIrsPubField> kIrsPubB = {
    {2, 5, TIrsPubKind::Digits, "payment year"},
    {12, 20, TIrsPubKind::DigitsOrBlank, "payee's TIN"},
    {45, 54, TIrsPubKind::Blank, "blank"},
    {247, 247, TIrsPubKind::OneOrBlank, "foreign country indicator"},
    {248, 287, TIrsPubKind::Required, "first payee name line"},
    {328, 367, TIrsPubKind::Blank, "blank"},
    {368, 407, TIrsPubKind::Required, "payee mailing address"},
    {408, 447, TIrsPubKind::Blank, "blank"},
    {499, 499, TIrsPubKind::Blank, "blank"},
    {508, 543, TIrsPubKind::Blank, "blank"},
};

// The payee record's positions 544-748 of each form type the goldens hold.
struct TIrsPubForm {
    const char* TypeOfReturn;
    const char* AmountCodes; // those the type may use, in the publication's order
    std::vector<TIrsPubField> Fields;
    bool StateCode;          // the combined federal/state code at 747-748
    const char* LossCodes = ""; // amounts that may report a loss: a sign in their left-most position
    // Beside Fields, by the payee's foreign country indicator at 247.
    std::vector<TIrsPubField> Domestic = {};
    std::vector<TIrsPubField> Foreign = {};
};

const TIrsPubForm kIrsPubForms[] = {
    {"4", // 1099-A
     "24",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "personal liability indicator"},
      {548, 555, TIrsPubKind::Date, "date of lender's acquisition or knowledge of abandonment"},
      {556, 594, TIrsPubKind::Text, "description of property"},
      {595, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"5", // 1099-C
     "237",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::EventCodeOrBlank, "identifiable event code"},
      {548, 555, TIrsPubKind::Date, "date of identifiable event"},
      {556, 594, TIrsPubKind::Text, "debt description"},
      {595, 595, TIrsPubKind::OneOrBlank, "personal liability indicator"},
      {596, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"P", // 1099-CAP
     "2",
     {{544, 547, TIrsPubKind::Blank, "blank"},
      {548, 555, TIrsPubKind::Date, "date of sale or exchange"},
      {556, 607, TIrsPubKind::Blank, "blank"},
      {608, 615, TIrsPubKind::Digits, "number of shares exchanged"},
      {616, 625, TIrsPubKind::Text, "classes of stock exchanged"},
      {626, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"A", // 1099-MISC
     "12345678ABCDE",
     {{545, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "direct sales indicator"},
      {548, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 734, TIrsPubKind::DigitsOrBlank, "state income tax withheld"},
      {735, 746, TIrsPubKind::DigitsOrBlank, "local income tax withheld"},
      {747, 748, TIrsPubKind::DigitsOrBlank, "combined federal/state code"}},
     true},
    {"B", // 1099-B
     "234579ABC",
     {{544, 544, TIrsPubKind::TwoOrBlank, "second TIN notice"},
      {545, 545, TIrsPubKind::OneTwoOrBlank, "noncovered security indicator"},
      {546, 546, TIrsPubKind::OneTwoOrBlank, "type of gain or loss indicator"},
      {547, 547, TIrsPubKind::OneTwoOrBlank, "gross proceeds indicator"},
      {548, 555, TIrsPubKind::DateOrBlank, "date of sale or exchange"},
      {556, 568, TIrsPubKind::Text, "CUSIP number"},
      {569, 607, TIrsPubKind::Text, "description"},
      {608, 615, TIrsPubKind::DateOrBlank, "date acquired"},
      {616, 616, TIrsPubKind::OneOrBlank, "loss not allowed indicator"},
      {617, 629, TIrsPubKind::Digits, "quantity sold"},
      {630, 642, TIrsPubKind::Text, "stock or other symbol"},
      {643, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 734, TIrsPubKind::DigitsOrBlank, "state income tax withheld"},
      {735, 746, TIrsPubKind::DigitsOrBlank, "local income tax withheld"},
      {747, 748, TIrsPubKind::Blank, "blank"}},
     false,
     "9ABC"},
    {"F", // 1099-G
     "1245679",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "trade or business indicator"},
      {548, 551, TIrsPubKind::RefundYearOrBlank, "tax year of refund"},
      {552, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 734, TIrsPubKind::DigitsOrBlank, "state income tax withheld"},
      {735, 746, TIrsPubKind::DigitsOrBlank, "local income tax withheld"},
      {747, 748, TIrsPubKind::DigitsOrBlank, "combined federal/state code"}},
     true},
    {"J", // 1099-H
     "123456789ABCD",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 548, TIrsPubKind::MonthCount, "number of months eligible"},
      {549, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"D", // 1099-OID
     "123467",
     {{544, 544, TIrsPubKind::TwoOrBlank, "second TIN notice"},
      {545, 546, TIrsPubKind::Blank, "blank"},
      {547, 585, TIrsPubKind::Text, "description"},
      {586, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 734, TIrsPubKind::DigitsOrBlank, "state income tax withheld"},
      {735, 746, TIrsPubKind::DigitsOrBlank, "local income tax withheld"},
      {747, 748, TIrsPubKind::DigitsOrBlank, "combined federal/state code"}},
     true},
    {"7", // 1099-PATR
     "123456789A",
     {{544, 544, TIrsPubKind::TwoOrBlank, "second TIN notice"},
      {545, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 734, TIrsPubKind::DigitsOrBlank, "state income tax withheld"},
      {735, 746, TIrsPubKind::DigitsOrBlank, "local income tax withheld"},
      {747, 748, TIrsPubKind::DigitsOrBlank, "combined federal/state code"}},
     true},
    {"9", // 1099-R
     "12345689AB",
     {{544, 544, TIrsPubKind::Blank, "blank"},
      {545, 546, TIrsPubKind::DistributionCodes, "distribution code"},
      {547, 547, TIrsPubKind::OneOrBlank, "taxable amount not determined indicator"},
      {548, 548, TIrsPubKind::OneOrBlank, "IRA/SEP/SIMPLE indicator"},
      {549, 549, TIrsPubKind::OneOrBlank, "total distribution indicator"},
      {550, 551, TIrsPubKind::PercentOrBlank, "percentage of total distribution"},
      {552, 555, TIrsPubKind::RothYearOrBlank, "first year of designated Roth contribution"},
      {556, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 734, TIrsPubKind::DigitsOrBlank, "state income tax withheld"},
      {735, 746, TIrsPubKind::DigitsOrBlank, "local income tax withheld"},
      {747, 748, TIrsPubKind::DigitsOrBlank, "combined federal/state code"}},
     true},
    {"T", // 1099-LTC
     "12",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneTwoOrBlank, "type of payment indicator"},
      {548, 556, TIrsPubKind::Digits, "social security number of insured"},
      {557, 596, TIrsPubKind::Required, "name of insured"},
      {597, 636, TIrsPubKind::Required, "address of insured"},
      {688, 688, TIrsPubKind::OneTwoOrBlank, "status of illness indicator"},
      {689, 696, TIrsPubKind::DateOrBlank, "date certified"},
      {697, 697, TIrsPubKind::OneOrBlank, "qualified contract indicator"},
      {698, 722, TIrsPubKind::Blank, "blank"},
      {723, 734, TIrsPubKind::DigitsOrBlank, "state income tax withheld"},
      {735, 746, TIrsPubKind::DigitsOrBlank, "local income tax withheld"},
      {747, 748, TIrsPubKind::Blank, "blank"}},
     false,
     "",
     {{637, 676, TIrsPubKind::Required, "city of insured"},
      {677, 678, TIrsPubKind::State, "state of insured"},
      {679, 687, TIrsPubKind::Zip, "ZIP code of insured"}},
     {{637, 687, TIrsPubKind::Text, "foreign address of insured"}}},
    {"Q", // 1099-Q: the earnings may be a loss
     "123",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "trustee-to-trustee transfer indicator"},
      {548, 548, TIrsPubKind::TuitionPaymentOrBlank, "type of tuition payment"},
      {549, 549, TIrsPubKind::OneOrBlank, "designated beneficiary indicator"},
      {550, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false,
     "2"},
    {"S", // 1099-S: no combined federal/state filing; the taxes withheld only for the filer's convenience
     "25",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "property or services indicator"},
      {548, 555, TIrsPubKind::Date, "date of closing"},
      {556, 594, TIrsPubKind::Required, "address or legal description"},
      {595, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 734, TIrsPubKind::DigitsOrBlank, "state income tax withheld"},
      {735, 746, TIrsPubKind::DigitsOrBlank, "local income tax withheld"},
      {747, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"M", // 1099-SA: no combined federal/state filing; the taxes withheld only for the filer's convenience
     "124",
     {{544, 544, TIrsPubKind::Blank, "blank"},
      {545, 545, TIrsPubKind::SavingsDistributionCode, "distribution code"},
      {546, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "Medicare Advantage MSA indicator"},
      {548, 548, TIrsPubKind::OneOrBlank, "HSA indicator"},
      {549, 549, TIrsPubKind::OneOrBlank, "Archer MSA indicator"},
      {550, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 734, TIrsPubKind::DigitsOrBlank, "state income tax withheld"},
      {735, 746, TIrsPubKind::DigitsOrBlank, "local income tax withheld"},
      {747, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"V", // 5498-ESA: nothing of its own but the special data
     "12",
     {{544, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"K", // 5498-SA: the three kinds of account, each on its own
     "12345",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "Medicare Advantage MSA indicator"},
      {548, 548, TIrsPubKind::OneOrBlank, "HSA indicator"},
      {549, 549, TIrsPubKind::OneOrBlank, "Archer MSA indicator"},
      {550, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"L", // 5498: no amount code 7; no taxes withheld, the combined federal/state code at 747
     "12345689ABCD",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "IRA indicator"},
      {548, 548, TIrsPubKind::OneOrBlank, "SEP indicator"},
      {549, 549, TIrsPubKind::OneOrBlank, "SIMPLE indicator"},
      {550, 550, TIrsPubKind::OneOrBlank, "Roth IRA indicator"},
      {551, 551, TIrsPubKind::OneOrBlank, "RMD indicator"},
      {552, 555, TIrsPubKind::YearOrBlank, "year of postponed contribution"},
      {556, 563, TIrsPubKind::Text, "postponed contribution code"},
      {564, 565, TIrsPubKind::Text, "repayment code"},
      {566, 573, TIrsPubKind::DateOrBlank, "RMD date"},
      {574, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 746, TIrsPubKind::Blank, "blank"},
      {747, 748, TIrsPubKind::DigitsOrBlank, "combined federal/state code"}},
     true},
    {"3", // 1098: no combined federal/state filing; code 4 (mortgage insurance premiums) stays among the type's own
     "12345",
     {{544, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"2", // 1098-E
     "1",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "origination fees/capitalized interest indicator"},
      {548, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"8", // 1098-T: amount code 6 is reserved
     "123457",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 547, TIrsPubKind::OneOrBlank, "half-time student indicator"},
      {548, 548, TIrsPubKind::OneOrBlank, "graduate student indicator"},
      {549, 549, TIrsPubKind::OneOrBlank, "academic period indicator"},
      {550, 550, TIrsPubKind::OneOrBlank, "change in reporting method indicator"},
      {551, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"N", // 3921: the option's dates may be left blank where unknown
     "34",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 554, TIrsPubKind::DateOrBlank, "date option granted"},
      {555, 562, TIrsPubKind::DateOrBlank, "date option exercised"},
      {563, 570, TIrsPubKind::Digits, "number of shares transferred"},
      {571, 574, TIrsPubKind::Blank, "blank"},
      {575, 614, TIrsPubKind::Text, "name of the corporation if other than the transferor"},
      {615, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"Z", // 3922
     "3458",
     {{544, 546, TIrsPubKind::Blank, "blank"},
      {547, 554, TIrsPubKind::DateOrBlank, "date option granted"},
      {555, 562, TIrsPubKind::DateOrBlank, "date option exercised"},
      {563, 570, TIrsPubKind::Digits, "number of shares transferred"},
      {571, 578, TIrsPubKind::DateOrBlank, "date legal title transferred"},
      {579, 662, TIrsPubKind::Blank, "blank"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 748, TIrsPubKind::Blank, "blank"}},
     false},
    {"X", // 1098-C: the sale's date and the goods' description where other forms put the taxes withheld
     "46",
     {{544, 545, TIrsPubKind::Blank, "blank"},
      {546, 546, TIrsPubKind::OneOrBlank, "transaction indicator"},
      {547, 547, TIrsPubKind::OneOrBlank, "transfer after improvements indicator"},
      {548, 548, TIrsPubKind::OneOrBlank, "transfer below fair market value indicator"},
      {549, 552, TIrsPubKind::YearOrBlank, "year"},
      {553, 565, TIrsPubKind::Text, "make"},
      {566, 587, TIrsPubKind::Text, "model"},
      {588, 612, TIrsPubKind::Text, "vehicle or other identification number"},
      {613, 651, TIrsPubKind::Text, "vehicle description"},
      {652, 659, TIrsPubKind::Date, "date of contribution"},
      {660, 660, TIrsPubKind::OneOrTwo, "donee indicator"},
      {661, 661, TIrsPubKind::OneOrBlank, "intangible religious benefits indicator"},
      {662, 662, TIrsPubKind::OneOrBlank, "deduction $500 or less indicator"},
      {663, 722, TIrsPubKind::Text, "special data entries"},
      {723, 730, TIrsPubKind::DateOrBlank, "date of sale"},
      {731, 746, TIrsPubKind::Text, "goods and services"},
      {747, 748, TIrsPubKind::Blank, "blank"}},
     false},
};

// The states' codes of the combined federal/state filing program.
const char* const kIrsPubCfspCodes[] = {"01", "04", "05", "06", "07", "08", "10", "11", "13", "15", "16",
                                     "18", "19", "20", "22", "23", "24", "25", "27", "28", "29", "30",
                                     "31", "34", "35", "37", "38", "39", "40", "45", "55"};

// The postal codes a domestic address may carry.
const QStringList kIrsPubStates = QStringLiteral(
    "AL AK AZ AR CA CO CT DE DC FL GA HI ID IL IN IA KS KY LA ME MD MA MI MN MS MO MT NE NV NH NJ NM NY NC ND OH "
    "OK OR PA RI SC SD TN TX UT VT VA WA WV WI WY AS FM GU MH MP PW PR VI AA AE AP")
                                   .split(u' ');

constexpr std::string_view kIrsPubAllCodes = "123456789ABCDEFG";

// 1099-R's distribution codes of tax year 2012, and the pairs that may stand
// together in either order (the publication's table of combinations).
constexpr std::string_view kIrsPubDistributionCodes = "123456789ABEFGHJLNPQRSTUW";
const QStringList kIrsPubDistributionPairs = QStringLiteral(
    "18 1B 1L 1P 28 2B 2P 48 4A 4B 4G 4H 4L 4P 6W 7A 7B 8B 8J BG BL BP BU JP")
                                             .split(u' ');

class TIrsPubReader {
public:
    QStringList Faults;

    void Check(const QByteArray& file)
    {
        if (file.isEmpty() || file.size() % kIrsPubRecord != 0) {
            Fault(0, QStringLiteral("file of %1 bytes is not records of 750").arg(file.size()));
            return;
        }
        QString types;
        for (qsizetype at = 0, index = 1; at < file.size(); at += kIrsPubRecord, ++index) {
            FRecord = file.mid(at, kIrsPubRecord);
            FIndex = int(index);
            if (At(749, 2) != "\r\n")
                Fault(FIndex, QStringLiteral("no CR LF at 749-750"));
            for (const char c : FRecord.left(748))
                if (c < 0x20 || c > 0x7e || (c >= 'a' && c <= 'z'))
                    Fault(FIndex, QStringLiteral("a character that is not upper-case ASCII text"));
            if (At(500, 8) != QByteArray::number(FIndex).rightJustified(8, '0'))
                Fault(FIndex, QStringLiteral("record sequence number \"%1\"").arg(QString::fromLatin1(At(500, 8))));
            types += QChar::fromLatin1(FRecord.at(0));
            CheckRecord(FRecord.at(0));
        }
        static const QRegularExpression order(QStringLiteral("^T(AB*CK*)+F$"));
        if (!order.match(types).hasMatch())
            Fault(0, QStringLiteral("record order ") + types);
        if (FTotalPayees != FFilePayees && FTotalPayees >= 0)
            Fault(1, QStringLiteral("total number of payees %1, the file has %2").arg(FTotalPayees).arg(FFilePayees));
    }

private:
    void Fault(int record, const QString& text)
    {
        Faults << (record > 0 ? QStringLiteral("record %1 (%2): ").arg(record).arg(QChar::fromLatin1(FRecord.at(0)))
                              : QString())
                      + text;
    }
    QByteArray At(int from, int width) const { return FRecord.mid(from - 1, width); }
    static bool IsDigits(const QByteArray& text)
    {
        for (const char c : text)
            if (c < '0' || c > '9')
                return false;
        return !text.isEmpty();
    }
    static bool IsBlank(const QByteArray& text) { return text.trimmed().isEmpty(); }
    static bool IsZip(const QByteArray& zip)
    {
        return IsDigits(zip) || (IsDigits(zip.left(5)) && IsBlank(zip.mid(5)));
    }
    static bool IsDate(const QByteArray& text)
    {
        return IsDigits(text) && QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd")).isValid();
    }
    // Four digits of a year the layout takes: one of the ten before the payment year.
    bool IsRefundYear(const QByteArray& text) const
    {
        const int paid = At(2, 4).toInt();
        return IsDigits(text) && text.size() == 4 && text.toInt() >= paid - 10 && text.toInt() < paid;
    }
    static bool IsDistributionCodes(const QByteArray& text)
    {
        const char first = text.at(0), second = text.at(1);
        if (first == ' ' || kIrsPubDistributionCodes.find(first) == std::string_view::npos)
            return false;
        if (second == ' ')
            return true;
        const QString pair = QString::fromLatin1(text);
        QString reversed = pair;
        std::swap(reversed[0], reversed[1]);
        return kIrsPubDistributionPairs.contains(pair) || kIrsPubDistributionPairs.contains(reversed);
    }
    static bool IsPercentOrBlank(const QByteArray& text)
    {
        return IsBlank(text) || (IsDigits(text) && text.toInt() >= 1 && text.toInt() <= 99);
    }
    bool IsRothYearOrBlank(const QByteArray& text) const
    {
        return IsBlank(text) || (IsDigits(text) && text.toInt() <= At(2, 4).toInt());
    }
    // A money field: digits, or for an amount that may report a loss a sign
    // and the digits after it.
    bool ReadMoney(const QByteArray& text, int codeIndex, qint64& value) const
    {
        const bool loss = FForm && std::string_view(FForm->LossCodes).find(kIrsPubAllCodes[codeIndex]) != std::string_view::npos;
        if (IsDigits(text)) {
            value = text.toLongLong();
            return true;
        }
        if (!loss || (text.at(0) != '-' && text.at(0) != '+') || !IsDigits(text.mid(1)))
            return false;
        value = text.at(0) == '-' ? -text.mid(1).toLongLong() : text.mid(1).toLongLong();
        return true;
    }

    void CheckFields(const std::vector<TIrsPubField>& fields)
    {
        for (const TIrsPubField& field : fields) {
            const QByteArray text = At(field.From, field.To - field.From + 1);
            bool ok = true;
            switch (field.Kind) {
            case TIrsPubKind::Blank: ok = IsBlank(text); break;
            case TIrsPubKind::Text: break; // the characters are checked for the whole record
            case TIrsPubKind::Required: ok = !IsBlank(text) && !text.startsWith(' '); break;
            case TIrsPubKind::Digits: ok = IsDigits(text); break;
            case TIrsPubKind::DigitsOrBlank: ok = IsDigits(text) || IsBlank(text); break;
            case TIrsPubKind::OneOrBlank: ok = text == "1" || text == " "; break;
            case TIrsPubKind::TwoOrBlank: ok = text == "2" || text == " "; break;
            case TIrsPubKind::OneTwoOrBlank: ok = text == "1" || text == "2" || text == " "; break;
            case TIrsPubKind::Date: ok = IsDate(text); break;
            case TIrsPubKind::DateOrBlank: ok = IsDate(text) || IsBlank(text); break;
            case TIrsPubKind::EventCodeOrBlank: ok = text.size() == 1 && QByteArray(" ABCDEFGHI").contains(text); break;
            case TIrsPubKind::RefundYearOrBlank: ok = IsBlank(text) || IsRefundYear(text); break;
            case TIrsPubKind::MonthCount: ok = IsDigits(text) && text.size() == 2 && text.toInt() <= 12; break;
            case TIrsPubKind::DistributionCodes: ok = IsDistributionCodes(text); break;
            case TIrsPubKind::PercentOrBlank: ok = IsPercentOrBlank(text); break;
            case TIrsPubKind::RothYearOrBlank: ok = IsRothYearOrBlank(text); break;
            case TIrsPubKind::TuitionPaymentOrBlank: ok = text.size() == 1 && QByteArray(" 123").contains(text); break;
            case TIrsPubKind::SavingsDistributionCode: ok = text.size() == 1 && QByteArray("123456").contains(text); break;
            case TIrsPubKind::YearOrBlank: ok = IsBlank(text) || (IsDigits(text) && text.size() == 4); break;
            case TIrsPubKind::OneOrTwo: ok = text == "1" || text == "2"; break;
            case TIrsPubKind::State: ok = kIrsPubStates.contains(QString::fromLatin1(text)); break;
            case TIrsPubKind::Zip: ok = IsZip(text); break;
            }
            if (!ok)
                Fault(FIndex, QStringLiteral("positions %1-%2 (%3) hold \"%4\"")
                                  .arg(field.From)
                                  .arg(field.To)
                                  .arg(QLatin1String(field.Name), QString::fromLatin1(text)));
        }
    }

    void CheckRecord(char type)
    {
        switch (type) {
        case 'T': CheckT(); break;
        case 'A': CheckA(); break;
        case 'B': CheckB(); break;
        case 'C': CheckC(); break;
        case 'K': CheckK(); break;
        case 'F': CheckF(); break;
        default: Fault(FIndex, QStringLiteral("unknown record type"));
        }
    }

    void CheckT()
    {
        CheckFields(kIrsPubT);
        if (!QByteArray("P ").contains(At(6, 1)) || !QByteArray("T ").contains(At(28, 1)))
            Fault(FIndex, QStringLiteral("prior year \"%1\" or test file indicator \"%2\"")
                              .arg(QString::fromLatin1(At(6, 1)), QString::fromLatin1(At(28, 1))));
        CheckState(270, "company state");
        CheckZip(272);
        const QByteArray vendor = At(518, 1);
        if (vendor == "V") {
            CheckFields(kIrsPubTVendor);
            CheckState(639, "vendor state");
        } else if (vendor != "I") {
            Fault(FIndex, QStringLiteral("vendor indicator \"%1\"").arg(QString::fromLatin1(vendor)));
        }
        FTotalPayees = IsDigits(At(296, 8)) ? At(296, 8).toInt() : -1;
    }

    void CheckA()
    {
        CheckFields(kIrsPubA);
        if (At(133, 1) != "0" && At(133, 1) != "1")
            Fault(FIndex, QStringLiteral("transfer agent indicator \"%1\"").arg(QString::fromLatin1(At(133, 1))));
        FForm = nullptr;
        for (const TIrsPubForm& form : kIrsPubForms)
            if (At(26, 2) == QByteArray(form.TypeOfReturn).leftJustified(2, ' '))
                FForm = &form;
        if (!FForm) {
            Fault(FIndex, QStringLiteral("type of return \"%1\"").arg(QString::fromLatin1(At(26, 2))));
        } else {
            // Left-justified, each code at most once, in the publication's order, each one the type has.
            const QByteArray codes = At(28, 16);
            const QByteArray used = codes.trimmed();
            FCodes = QString::fromLatin1(used);
            std::string_view allowed = FForm->AmountCodes;
            size_t next = 0;
            bool ok = !used.isEmpty() && codes.startsWith(used);
            for (const char code : used) {
                const size_t found = allowed.find(code, next);
                ok = ok && found != std::string_view::npos;
                next = found + 1;
            }
            if (!ok)
                Fault(FIndex, QStringLiteral("amount codes \"%1\" for type of return %2")
                                  .arg(QString::fromLatin1(codes), QLatin1String(FForm->TypeOfReturn)));
        }
        const bool foreign = At(52, 1) == "1";
        if (!foreign) {
            if (IsBlank(At(174, 40)))
                Fault(FIndex, QStringLiteral("domestic payer without a city"));
            CheckState(214, "payer state");
            CheckZip(216);
        }
        EndBlock();
        FCombined = At(6, 1) == "1";
        if (FCombined && FForm && !FForm->StateCode)
            Fault(FIndex, QStringLiteral("a combined federal/state filer of type of return %1, which the program does not take")
                              .arg(QLatin1String(FForm->TypeOfReturn)));
        FPayees = 0;
        FTotals = {};
        FLastCode = 0;
        ++FPayers;
    }

    void CheckB()
    {
        CheckFields(kIrsPubB);
        if (!QByteArray("GC ").contains(At(6, 1)))
            Fault(FIndex, QStringLiteral("corrected return indicator \"%1\"").arg(QString::fromLatin1(At(6, 1))));
        // The name control: letters, digits, hyphen and ampersand, left-justified, no blank inside.
        static const QRegularExpression control(QStringLiteral("^[A-Z0-9&-]{0,4} *$"));
        if (!control.match(QString::fromLatin1(At(7, 4))).hasMatch())
            Fault(FIndex, QStringLiteral("name control \"%1\"").arg(QString::fromLatin1(At(7, 4))));
        if (!QByteArray("12 ").contains(At(11, 1)))
            Fault(FIndex, QStringLiteral("type of TIN \"%1\"").arg(QString::fromLatin1(At(11, 1))));
        std::array<qint64, 16> amounts{};
        for (int i = 0; i < 16; ++i) {
            const QByteArray text = At(55 + 12 * i, 12);
            if (!ReadMoney(text, i, amounts[i])) {
                Fault(FIndex, QStringLiteral("payment amount %1 holds \"%2\"").arg(QChar::fromLatin1(kIrsPubAllCodes[i]))
                                  .arg(QString::fromLatin1(text)));
                continue;
            }
            if (amounts[i] != 0 && !FCodes.contains(QChar::fromLatin1(kIrsPubAllCodes[i])))
                Fault(FIndex, QStringLiteral("payment amount %1 is not among the payer's codes %2")
                                  .arg(QChar::fromLatin1(kIrsPubAllCodes[i]))
                                  .arg(FCodes));
            FTotals[i] += amounts[i];
        }
        if (At(247, 1) != "1") {
            if (IsBlank(At(448, 40)))
                Fault(FIndex, QStringLiteral("domestic payee without a city"));
            CheckState(488, "payee state");
            CheckZip(490);
        }
        if (FForm) {
            CheckFields(FForm->Fields);
            CheckFields(At(247, 1) == "1" ? FForm->Foreign : FForm->Domestic);
            const QByteArray code = At(747, 2);
            if (FForm->StateCode && !IsBlank(code)) {
                if (std::find(std::begin(kIrsPubCfspCodes), std::end(kIrsPubCfspCodes), code) == std::end(kIrsPubCfspCodes))
                    Fault(FIndex, QStringLiteral("combined federal/state code \"%1\"").arg(QString::fromLatin1(code)));
                if (!FCombined)
                    Fault(FIndex, QStringLiteral("a combined federal/state code under a payer that does not file so"));
                TState& state = FStates[code.toInt()];
                ++state.Payees;
                for (int i = 0; i < 16; ++i)
                    state.Totals[i] += amounts[i];
                state.StateTax += IsDigits(At(723, 12)) ? At(723, 12).toLongLong() : 0;
                state.LocalTax += IsDigits(At(735, 12)) ? At(735, 12).toLongLong() : 0;
            }
        }
        ++FPayees;
        ++FFilePayees;
    }

    void CheckC()
    {
        CheckFields({{10, 15, TIrsPubKind::Blank, "blank"}, {304, 499, TIrsPubKind::Blank, "blank"},
                     {508, 748, TIrsPubKind::Blank, "blank"}});
        CheckCount(2, 8, FPayees);
        CheckTotals(FTotals);
    }

    void CheckK()
    {
        CheckFields({{10, 15, TIrsPubKind::Blank, "blank"}, {304, 499, TIrsPubKind::Blank, "blank"},
                     {508, 706, TIrsPubKind::Blank, "blank"}, {743, 746, TIrsPubKind::Blank, "blank"}});
        const QByteArray code = At(747, 2);
        const int number = IsDigits(code) ? code.toInt() : 0;
        if (number <= FLastCode)
            Fault(FIndex, QStringLiteral("state code \"%1\" out of ascending order").arg(QString::fromLatin1(code)));
        FLastCode = number;
        ++FStateTotals;
        const auto found = FStates.find(number);
        if (found == FStates.end()) {
            Fault(FIndex, QStringLiteral("a state total of code \"%1\", which no payee carries").arg(QString::fromLatin1(code)));
            return;
        }
        CheckCount(2, 8, found->second.Payees);
        CheckTotals(found->second.Totals);
        CheckAmount(707, 18, found->second.StateTax, "state income tax withheld total");
        CheckAmount(725, 18, found->second.LocalTax, "local income tax withheld total");
        FStates.erase(found);
    }

    // A payer block ends at the next payer or the end of the transmission:
    // every state code its payees carry has had its state total.
    void EndBlock()
    {
        if (FCombined && FStateTotals == 0)
            Fault(FIndex, QStringLiteral("a combined federal/state payer without a state total before this record"));
        FStateTotals = 0;
        for (const auto& [code, state] : FStates)
            Fault(FIndex, QStringLiteral("no state total of code %1 before this record").arg(code, 2, 10, QChar(u'0')));
        FStates.clear();
    }

    void CheckF()
    {
        EndBlock();
        CheckFields({{10, 30, TIrsPubKind::Digits, "zero"}, {31, 49, TIrsPubKind::Blank, "blank"},
                     {50, 57, TIrsPubKind::DigitsOrBlank, "total number of payees"},
                     {58, 499, TIrsPubKind::Blank, "blank"}, {508, 748, TIrsPubKind::Blank, "blank"}});
        if (At(10, 21) != QByteArray(21, '0'))
            Fault(FIndex, QStringLiteral("positions 10-30 are not zeros"));
        CheckCount(2, 8, FPayers);
        if (!IsBlank(At(50, 8)))
            CheckCount(50, 8, FFilePayees);
    }

    void CheckState(int from, const char* name)
    {
        if (!kIrsPubStates.contains(QString::fromLatin1(At(from, 2))))
            Fault(FIndex, QStringLiteral("%1 \"%2\"").arg(QLatin1String(name), QString::fromLatin1(At(from, 2))));
    }
    // Five digits, or nine; left-justified.
    void CheckZip(int from)
    {
        const QByteArray zip = At(from, 9);
        if (!IsZip(zip))
            Fault(FIndex, QStringLiteral("ZIP code \"%1\"").arg(QString::fromLatin1(zip)));
    }
    void CheckCount(int from, int width, int want)
    {
        const QByteArray text = At(from, width);
        if (!IsDigits(text) || text.toInt() != want)
            Fault(FIndex, QStringLiteral("count \"%1\" at %2, records counted %3").arg(QString::fromLatin1(text)).arg(from).arg(want));
    }
    void CheckAmount(int from, int width, qint64 want, const char* name, int codeIndex = -1)
    {
        const QByteArray text = At(from, width);
        qint64 value = 0;
        const bool read = codeIndex >= 0 ? ReadMoney(text, codeIndex, value) : IsDigits(text);
        if (codeIndex < 0 && read)
            value = text.toLongLong();
        if (!read || value != want)
            Fault(FIndex, QStringLiteral("%1 \"%2\" at %3, the payees add up to %4")
                              .arg(QLatin1String(name), QString::fromLatin1(text))
                              .arg(from)
                              .arg(want));
    }
    void CheckTotals(const std::array<qint64, 16>& sums)
    {
        for (int i = 0; i < 16; ++i)
            CheckAmount(16 + 18 * i, 18, sums[i], "control total", i);
    }
    struct TState {
        int Payees = 0;
        std::array<qint64, 16> Totals{};
        qint64 StateTax = 0, LocalTax = 0;
    };
    QByteArray FRecord;
    int FIndex = 0;
    const TIrsPubForm* FForm = nullptr;
    QString FCodes;
    bool FCombined = false;
    int FPayees = 0, FFilePayees = 0, FPayers = 0, FTotalPayees = -1, FLastCode = 0, FStateTotals = 0;
    std::array<qint64, 16> FTotals{};
    std::map<int, TState> FStates;
};

} // namespace

namespace {

QStringList IrstaxPublicationFaults(const QByteArray& file)
{
    TIrsPubReader reader;
    reader.Check(file);
    return reader.Faults;
}

QByteArray IrstaxGolden(const char* name)
{
    return FileBytes(QStringLiteral(FW_EFILE_GOLDEN "/") + QLatin1String(name));
}

// One change of a record of a golden file, and the fault the reader must name for it.
struct TGoldenRefusal {
    int Record;
    int Position;
    QByteArray Text;
    const char* Fault;
};

void ExpectRefusalsNamed(const char* golden, std::initializer_list<TGoldenRefusal> refusals)
{
    const QByteArray file = IrstaxGolden(golden);
    ASSERT_FALSE(file.isEmpty()) << golden;
    for (const TGoldenRefusal& refusal : refusals) {
        QByteArray bytes = file;
        bytes.replace((refusal.Record - 1) * 750 + refusal.Position - 1, refusal.Text.size(), refusal.Text);
        const QString faults = IrstaxPublicationFaults(bytes).join(u'\n');
        EXPECT_TRUE(faults.contains(QLatin1String(refusal.Fault))) << refusal.Fault << "\n" << faults.toStdString();
    }
}

} // namespace

TEST(IrstaxGoldenTest, EveryGoldenFileHoldsWhatThePublicationAsksFieldByField)
{
    const QByteArray misc = IrstaxGolden("irstax_misc.bin");
    ASSERT_FALSE(misc.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(misc).join(u'\n').toStdString(), "");

    // The window's e-file stops at a chosen 1099-A without its date, so the
    // run that writes this file holds none.
    const QByteArray acquisitions = IrstaxGolden("irstax_1099a.bin");
    ASSERT_FALSE(acquisitions.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(acquisitions).join(u'\n').toStdString(), "");

    // 1099-B: losses signed, both dates left out of a futures return, special data for Oregon and Vermont.
    const QByteArray sales = IrstaxGolden("irstax_1099b.bin");
    ASSERT_FALSE(sales.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(sales).join(u'\n').toStdString(), "");

    // 1099-C: every return with the date of its identifiable event, event codes upper case or blank.
    const QByteArray cancellations = IrstaxGolden("irstax_1099c.bin");
    ASSERT_FALSE(cancellations.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(cancellations).join(u'\n').toStdString(), "");

    // 1099-CAP: every return with its date of sale or exchange, the share count in eight digits.
    const QByteArray exchanges = IrstaxGolden("irstax_1099cap.bin");
    ASSERT_FALSE(exchanges.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(exchanges).join(u'\n').toStdString(), "");

    // 1099-G: a combined federal/state filer, codes on its two domestic California
    // returns and their state total, none on the New York and the foreign return.
    const QByteArray payments = IrstaxGolden("irstax_1099g.bin");
    ASSERT_FALSE(payments.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(payments).join(u'\n').toStdString(), "");

    // 1099-H: box 1 and the twelve months, the months eligible zero-padded,
    // a foreign and a negative return, no account number and no state code.
    const QByteArray advances = IrstaxGolden("irstax_1099h.bin");
    ASSERT_FALSE(advances.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(advances).join(u'\n').toStdString(), "");

    // 1099-OID: a combined federal/state filer, code 06 on its two domestic
    // California returns and their state total, none on the New York, the
    // Oregon (with its special data) and the foreign return; a second TIN
    // notice, descriptions of up to 39 characters.
    const QByteArray discounts = IrstaxGolden("irstax_1099oid.bin");
    ASSERT_FALSE(discounts.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(discounts).join(u'\n').toStdString(), "");

    // 1099-PATR: a combined federal/state filer, codes 06 on its two domestic
    // California returns and 04 on the Arizona one with their state totals,
    // none on the New York and the foreign return; every box on one return,
    // amount A, a second TIN notice.
    const QByteArray patronage = IrstaxGolden("irstax_1099patr.bin");
    ASSERT_FALSE(patronage.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(patronage).join(u'\n').toStdString(), "");

    // 1099-LTC: per diem and reimbursed, chronically and terminally ill, a
    // domestic insured with a nine-digit ZIP and one with five, a foreign
    // insured's address at 637; one return without its date certified; no
    // state code and no K record.
    const QByteArray care = IrstaxGolden("irstax_1099ltc.bin");
    ASSERT_FALSE(care.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(care).join(u'\n').toStdString(), "");

    // 1099-R: the codes of both orders, an IRA/SEP gross in amount A and a
    // negative gross as none, New York beside Oregon with Oregon's special
    // data, a percentage and a Roth year, state and local taxes, code 04 and
    // 06 returns with their state totals, a foreign return without a code.
    const QByteArray distributions = IrstaxGolden("irstax_1099r.bin");
    ASSERT_FALSE(distributions.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(distributions).join(u'\n').toStdString(), "");

    // 1099-Q: the three amounts with a negative earnings amount and a
    // negative total, each type of tuition payment, the transfer and
    // beneficiary marks, a foreign return; no state code and no K record
    // though the payer files so.
    const QByteArray tuition = IrstaxGolden("irstax_1099q.bin");
    ASSERT_FALSE(tuition.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(tuition).join(u'\n').toStdString(), "");

    // 1099-S: every return with its date of closing and a description, four
    // full lines cut to 39, one from its third line alone, box 4 on two,
    // gross proceeds and the buyer's real estate tax, a foreign transferor;
    // no combined federal/state mark, code or K record though the payer files so.
    const QByteArray estates = IrstaxGolden("irstax_1099s.bin");
    ASSERT_FALSE(estates.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(estates).join(u'\n').toStdString(), "");
    // 1099-SA: each distribution code with a box 5 kind, an EIN with an
    // account and apartment, a foreign return with an FMV; the taxes withheld
    // as zeros; no combined federal/state mark, code or K record though the
    // payer files so.
    const QByteArray savings = IrstaxGolden("irstax_1099sa.bin");
    ASSERT_FALSE(savings.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(savings).join(u'\n').toStdString(), "");
    // 5498-ESA: box 1 alone, both boxes, box 2 alone on a foreign return, an
    // EIN with an account and apartment; 544-748 blank but for no special data.
    const QByteArray coverdell = IrstaxGolden("irstax_5498esa.bin");
    ASSERT_FALSE(coverdell.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(coverdell).join(u'\n').toStdString(), "");
    // 5498-SA: each kind of account alone, all three together and none, all
    // five amounts among the returns, a foreign return; no taxes and no code.
    const QByteArray health = IrstaxGolden("irstax_5498sa.bin");
    ASSERT_FALSE(health.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(health).join(u'\n').toStdString(), "");
    // 5498: a combined federal/state filer, codes 06 on two California
    // returns and 04 on the Arizona one with their state totals, none on the
    // foreign return nor on the Wisconsin one without a CFSP state; the kind
    // of IRA and RMD marks, a postponed contribution of 2011 with its
    // seven-character code and a repayment code, RMD dates at 566.
    const QByteArray contributions = IrstaxGolden("irstax_5498.bin");
    ASSERT_FALSE(contributions.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(contributions).join(u'\n').toStdString(), "");
    // 1098: interest, points and a refund, cents cut from a fraction, an EIN
    // with an account and a second name line, a foreign return; the street
    // without its apartment; no combined federal/state mark, code or K record
    // though the payer files so.
    const QByteArray mortgages = IrstaxGolden("irstax_1098.bin");
    ASSERT_FALSE(mortgages.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(mortgages).join(u'\n').toStdString(), "");
    // 1098-C: a sold car with its date of sale; goods given with their
    // description cut to 16 and a long description of improvements cut to
    // 39; a foreign donor's airplane with the religious benefits and $500
    // marks; "2" at 660 where no goods were given.
    const QByteArray vehicles = IrstaxGolden("irstax_1098c.bin");
    ASSERT_FALSE(vehicles.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(vehicles).join(u'\n').toStdString(), "");
    // 1098-T: payments and billing apart, the four marks, a negative prior
    // year's adjustment written positive, a foreign student; code 6 zero.
    const QByteArray statements = IrstaxGolden("irstax_1098t.bin");
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(statements).join(u'\n').toStdString(), "");
    // 1098-E: interest with and without the origination mark, a foreign borrower.
    const QByteArray loans = IrstaxGolden("irstax_1098e.bin");
    ASSERT_FALSE(loans.isEmpty());
    EXPECT_EQ(IrstaxPublicationFaults(loans).join(u'\n').toStdString(), "");
    // 3921 and 3922: the dates or blanks, whole shares, 3921's corporation in one text.
    for (const char* name : {"irstax_3921.bin", "irstax_3922.bin"}) {
        const QByteArray options = IrstaxGolden(name);
        ASSERT_FALSE(options.isEmpty()) << name;
        EXPECT_EQ(IrstaxPublicationFaults(options).join(u'\n').toStdString(), "") << name;
    }
}

// The reader itself finds what the IRS refuses.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefuses)
{
    const QByteArray good = IrstaxGolden("irstax_1099a.bin");
    const QByteArray misc = IrstaxGolden("irstax_misc.bin");
    const QByteArray sales = IrstaxGolden("irstax_1099b.bin");
    const QByteArray cancellations = IrstaxGolden("irstax_1099c.bin");
    const QByteArray exchanges = IrstaxGolden("irstax_1099cap.bin");
    const QByteArray payments = IrstaxGolden("irstax_1099g.bin");
    const QByteArray advances = IrstaxGolden("irstax_1099h.bin");
    const QByteArray discounts = IrstaxGolden("irstax_1099oid.bin");
    const QByteArray patronage = IrstaxGolden("irstax_1099patr.bin");
    const QByteArray care = IrstaxGolden("irstax_1099ltc.bin");
    const QByteArray distributions = IrstaxGolden("irstax_1099r.bin");
    const auto changed = [](QByteArray bytes, int record, int position, const QByteArray& text) {
        bytes.replace((record - 1) * 750 + position - 1, text.size(), text);
        return bytes;
    };
    struct TCase {
        QByteArray Bytes;
        const char* Fault;
    };
    // A combined filer whose returns carry no code, and so no state total.
    QByteArray withoutStateTotal = changed(changed(payments, 3, 747, "  "), 4, 747, "  ");
    withoutStateTotal.remove(7 * 750, 750);
    const TCase cases[] = {
        {changed(good, 1, 296, "00000004"), "total number of payees 4, the file has 3"},
        {changed(good, 2, 28, "42"), "amount codes \"42"},
        {changed(good, 2, 26, "0 "), "type of return \"0 \""},
        {changed(good, 3, 91, "000000000001"), "record 6 (C): control total"},
        {changed(good, 3, 103, "000000000001"), "payment amount 5 is not among the payer's codes 24"},
        {changed(good, 3, 548, "20120230"), "positions 548-555 (date of lender's acquisition"},
        {changed(good, 4, 548, "        "),
         "record 4 (B): positions 548-555 (date of lender's acquisition or knowledge of abandonment) hold \"        \""},
        {changed(good, 3, 595, "X"), "positions 595-662 (blank)"},
        {changed(good, 5, 488, "XX"), "payee state \"XX\""},
        {changed(good, 5, 500, "00000009"), "record sequence number \"00000009\""},
        {changed(good, 6, 2, "00000002"), "record 6 (C): count \"00000002\" at 2, records counted 3"},
        {changed(good, 3, 300, "x"), "not upper-case ASCII text"},
        {changed(good, 5, 7, "O N "), "name control \"O N \""},
        {changed(good, 7, 2, "00000002"), "record 7 (F): count"},
        {changed(misc, 2, 6, " "), "a combined federal/state code under a payer that does not file so"},
        {changed(misc, 10, 747, "07"), "which no payee carries"},
        {changed(sales, 3, 67, "-00000100000"), "payment amount 2 holds \"-00000100000\""},
        {changed(sales, 6, 151, "-00000123457"), "record 8 (C): control total \"-00000000000123456\" at 160"},
        {changed(sales, 7, 546, "3"), "positions 546-546 (type of gain or loss indicator) hold \"3\""},
        {changed(sales, 3, 544, "1"), "positions 544-544 (second TIN notice)"},
        {changed(sales, 4, 608, "2012013 "), "positions 608-615 (date acquired)"},
        {changed(sales, 5, 617, "            0"), "positions 617-629 (quantity sold)"},
        {changed(sales, 3, 747, "06"), "positions 747-748 (blank)"},
        {changed(sales, 2, 28, "234579ABCD"), "amount codes \"234579ABCD"},
        {changed(cancellations, 3, 547, "J"), "positions 547-547 (identifiable event code) hold \"J\""},
        {changed(cancellations, 3, 547, "b"), "not upper-case ASCII text"},
        {changed(cancellations, 4, 548, "        "), "positions 548-555 (date of identifiable event) hold \"        \""},
        {changed(cancellations, 5, 595, "X"), "positions 595-595 (personal liability indicator)"},
        {changed(cancellations, 5, 596, "1"), "positions 596-662 (blank)"},
        {changed(cancellations, 3, 91, "000000000001"), "payment amount 4 is not among the payer's codes 237"},
        {changed(cancellations, 2, 28, "2347"), "amount codes \"2347"},
        {changed(exchanges, 3, 548, "        "), "positions 548-555 (date of sale or exchange) hold \"        \""},
        {changed(exchanges, 4, 548, "20121301"), "positions 548-555 (date of sale or exchange)"},
        {changed(exchanges, 3, 608, "    1500"), "positions 608-615 (number of shares exchanged)"},
        {changed(exchanges, 5, 608, "-0000001"), "positions 608-615 (number of shares exchanged)"},
        {changed(exchanges, 4, 626, "X"), "positions 626-662 (blank)"},
        {changed(exchanges, 3, 79, "000000000001"), "payment amount 3 is not among the payer's codes 2"},
        {changed(exchanges, 2, 28, "24"), "amount codes \"24"},
        {changed(payments, 3, 548, "0   "), "positions 548-551 (tax year of refund) hold \"0   \""},
        {changed(payments, 3, 548, "2012"), "positions 548-551 (tax year of refund) hold \"2012\""},
        {changed(payments, 3, 548, "2001"), "positions 548-551 (tax year of refund) hold \"2001\""},
        {changed(payments, 4, 548, "10  "), "positions 548-551 (tax year of refund)"},
        {changed(payments, 3, 547, "2"), "positions 547-547 (trade or business indicator) hold \"2\""},
        {changed(payments, 3, 552, "X"), "positions 552-662 (blank)"},
        {changed(payments, 3, 79, "000000000001"), "payment amount 3 is not among the payer's codes 1245679"},
        {changed(payments, 4, 139, "000000000001"), "payment amount 8 is not among the payer's codes 1245679"},
        {changed(payments, 2, 28, "12345679"), "amount codes \"12345679"},
        {changed(payments, 4, 747, "  "), "record 8 (K): count \"00000002\" at 2, records counted 1"},
        {changed(payments, 5, 747, "06"), "record 8 (K): count \"00000002\" at 2, records counted 3"},
        {changed(payments, 6, 747, "36"), "combined federal/state code \"36\""},
        {changed(payments, 8, 707, "000000000000005001"), "state income tax withheld total"},
        {changed(payments, 8, 747, "07"), "which no payee carries"},
        {changed(payments, 8, 1, "F"), "record order"},
        {changed(payments, 2, 6, " "), "a combined federal/state code under a payer that does not file so"},
        {changed(good, 2, 6, "1"), "a combined federal/state filer of type of return 4"},
        {changed(advances, 3, 547, "13"), "positions 547-548 (number of months eligible) hold \"13\""},
        {changed(advances, 3, 547, " 5"), "positions 547-548 (number of months eligible) hold \" 5\""},
        {changed(advances, 4, 547, "  "), "positions 547-548 (number of months eligible)"},
        {changed(advances, 3, 549, "X"), "positions 549-662 (blank)"},
        {changed(advances, 3, 747, "06"), "positions 723-748 (blank)"},
        {changed(advances, 2, 28, "123456789ABCDE"), "amount codes \"123456789ABCDE"},
        {changed(advances, 3, 235, "000000000001"), "payment amount G is not among the payer's codes 123456789ABCD"},
        {changed(advances, 4, 199, "000000013457"), "record 6 (C): control total"},
        {changed(advances, 2, 6, "1"), "a combined federal/state filer of type of return J"},
        {changed(discounts, 3, 544, "1"), "positions 544-544 (second TIN notice) hold \"1\""},
        {changed(discounts, 4, 545, "X"), "positions 545-546 (blank)"},
        {changed(discounts, 4, 586, "X"), "positions 586-662 (blank)"},
        {changed(discounts, 3, 723, "00000000123A"), "positions 723-734 (state income tax withheld)"},
        {changed(discounts, 3, 735, "0000000000 1"), "positions 735-746 (local income tax withheld)"},
        {changed(discounts, 3, 747, "6 "), "positions 747-748 (combined federal/state code)"},
        {changed(discounts, 3, 103, "000000000001"), "payment amount 5 is not among the payer's codes 123467"},
        {changed(discounts, 4, 139, "000000000001"), "payment amount 8 is not among the payer's codes 123467"},
        {changed(discounts, 2, 28, "1234567"), "amount codes \"1234567"},
        {changed(discounts, 3, 127, "000000004568"), "record 8 (C): control total"},
        {changed(discounts, 3, 723, "000000001235"), "record 9 (K): state income tax withheld total"},
        {changed(discounts, 5, 747, "06"), "record 9 (K): count \"00000002\" at 2, records counted 3"},
        {changed(discounts, 3, 67, "-00000025000"), "payment amount 2 holds \"-00000025000\""},
        {withoutStateTotal, "a combined federal/state payer without a state total before this record"},
        {changed(patronage, 3, 544, "1"), "positions 544-544 (second TIN notice) hold \"1\""},
        {changed(patronage, 4, 545, "X"), "positions 545-662 (blank)"},
        {changed(patronage, 6, 662, "X"), "positions 545-662 (blank)"},
        {changed(patronage, 3, 723, "00000000001A"), "positions 723-734 (state income tax withheld)"},
        {changed(patronage, 7, 747, "4 "), "positions 747-748 (combined federal/state code)"},
        {changed(patronage, 3, 175, "000000000001"), "payment amount B is not among the payer's codes 123456789A"},
        {changed(patronage, 2, 28, "123456789AB"), "amount codes \"123456789AB"},
        {changed(patronage, 3, 67, "-00000020000"), "payment amount 2 holds \"-00000020000\""},
        {changed(patronage, 4, 163, "000000025001"), "record 8 (C): control total"},
        {changed(patronage, 4, 163, "000000025001"), "record 10 (K): control total"},
        {changed(patronage, 5, 747, "06"), "record 10 (K): count \"00000002\" at 2, records counted 3"},
        {changed(patronage, 7, 747, "  "), "record 9 (K): a state total of code \"04\", which no payee carries"},
        {changed(patronage, 2, 6, " "), "a combined federal/state code under a payer that does not file so"},
        {changed(care, 3, 547, "3"), "positions 547-547 (type of payment indicator) hold \"3\""},
        {changed(care, 3, 548, "20000000 "), "positions 548-556 (social security number of insured)"},
        {changed(care, 4, 557, QByteArray(40, ' ')), "positions 557-596 (name of insured)"},
        {changed(care, 4, 597, " 21 FARM RD"), "positions 597-636 (address of insured)"},
        {changed(care, 4, 637, QByteArray(40, ' ')), "positions 637-676 (city of insured)"},
        {changed(care, 4, 677, "XX"), "positions 677-678 (state of insured) hold \"XX\""},
        {changed(care, 3, 679, "9365A1234"), "positions 679-687 (ZIP code of insured)"},
        {changed(care, 3, 688, "3"), "positions 688-688 (status of illness indicator) hold \"3\""},
        {changed(care, 3, 689, "20120230"), "positions 689-696 (date certified) hold \"20120230\""},
        {changed(care, 3, 697, "2"), "positions 697-697 (qualified contract indicator)"},
        {changed(care, 5, 698, "X"), "positions 698-722 (blank)"},
        {changed(care, 3, 747, "06"), "positions 747-748 (blank)"},
        {changed(care, 3, 79, "000000000001"), "payment amount 3 is not among the payer's codes 12"},
        {changed(care, 2, 28, "123"), "amount codes \"123"},
        {changed(care, 3, 55, "000000150001"), "record 6 (C): control total"},
        {changed(care, 2, 6, "1"), "a combined federal/state filer of type of return T"},
        {changed(distributions, 3, 545, "  "), "positions 545-546 (distribution code) hold \"  \""},
        {changed(distributions, 3, 545, " 7"), "positions 545-546 (distribution code) hold \" 7\""},
        {changed(distributions, 3, 545, "7G"), "positions 545-546 (distribution code) hold \"7G\""},
        {changed(distributions, 3, 545, "17"), "positions 545-546 (distribution code) hold \"17\""},
        {changed(distributions, 3, 545, "C "), "positions 545-546 (distribution code) hold \"C \""},
        {changed(distributions, 3, 545, "D "), "positions 545-546 (distribution code) hold \"D \""},
        {changed(distributions, 3, 545, "7a"), "not upper-case ASCII text"},
        {changed(distributions, 3, 544, "2"), "positions 544-544 (blank)"},
        {changed(distributions, 3, 547, "2"), "positions 547-547 (taxable amount not determined indicator)"},
        {changed(distributions, 3, 548, "X"), "positions 548-548 (IRA/SEP/SIMPLE indicator)"},
        {changed(distributions, 3, 549, "2"), "positions 549-549 (total distribution indicator)"},
        {changed(distributions, 4, 550, "00"), "positions 550-551 (percentage of total distribution) hold \"00\""},
        {changed(distributions, 4, 550, "5 "), "positions 550-551 (percentage of total distribution) hold \"5 \""},
        {changed(distributions, 7, 552, "2013"), "positions 552-555 (first year of designated Roth contribution)"},
        {changed(distributions, 7, 552, "08  "), "positions 552-555 (first year of designated Roth contribution)"},
        {changed(distributions, 3, 556, "X"), "positions 556-662 (blank)"},
        {changed(distributions, 3, 127, "000000000001"), "payment amount 7 is not among the payer's codes 12345689AB"},
        {changed(distributions, 3, 187, "000000000001"), "payment amount C is not among the payer's codes 12345689AB"},
        {changed(distributions, 2, 28, "123456789AB"), "amount codes \"123456789AB"},
        {changed(distributions, 3, 55, "-00000500000"), "payment amount 1 holds \"-00000500000\""},
        {changed(distributions, 3, 163, "000000500001"), "record 10 (C): control total"},
        {changed(distributions, 3, 735, "000000002501"), "record 12 (K): local income tax withheld total"},
        {changed(distributions, 7, 747, "06"), "record 11 (K): a state total of code \"04\", which no payee carries"},
        {changed(distributions, 8, 747, "06"), "record 12 (K): count \"00000003\" at 2, records counted 4"},
    };
    for (const TCase& c : cases) {
        const QString faults = IrstaxPublicationFaults(c.Bytes).join(u'\n');
        EXPECT_TRUE(faults.contains(QLatin1String(c.Fault))) << c.Fault << "\n" << faults.toStdString();
    }
}

// 1099-Q's part of the payee record: what the IRS refuses of it.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefusesOfATuitionReturn)
{
    const QByteArray tuition = IrstaxGolden("irstax_1099q.bin");
    ASSERT_FALSE(tuition.isEmpty());
    const auto changed = [&tuition](int record, int position, const QByteArray& text) {
        QByteArray bytes = tuition;
        bytes.replace((record - 1) * 750 + position - 1, text.size(), text);
        return bytes;
    };
    QByteArray withStateTotal = tuition;
    withStateTotal.insert(7 * 750, QByteArray(tuition.mid(6 * 750, 750)).replace(0, 1, "K").replace(746, 2, "06"));
    struct TCase {
        QByteArray Bytes;
        const char* Fault;
    };
    const TCase cases[] = {
        {changed(3, 544, "2"), "positions 544-546 (blank) hold \"2  \""},
        {changed(3, 547, "2"), "positions 547-547 (trustee-to-trustee transfer indicator) hold \"2\""},
        {changed(3, 548, "4"), "positions 548-548 (type of tuition payment) hold \"4\""},
        {changed(3, 548, "0"), "positions 548-548 (type of tuition payment) hold \"0\""},
        {changed(3, 549, "X"), "positions 549-549 (designated beneficiary indicator) hold \"X\""},
        {changed(3, 550, "1"), "positions 550-662 (blank)"},
        {changed(3, 723, "000000000000"), "positions 723-748 (blank)"},
        {changed(3, 747, "06"), "positions 723-748 (blank)"},
        {changed(3, 55, "-00000150000"), "payment amount 1 holds \"-00000150000\""},
        {changed(3, 79, "-00000165000"), "payment amount 3 holds \"-00000165000\""},
        {changed(3, 67, "+0000001500A"), "payment amount 2 holds \"+0000001500A\""},
        {changed(3, 91, "000000000001"), "payment amount 4 is not among the payer's codes 123"},
        {changed(2, 28, "1234"), "amount codes \"1234"},
        {changed(2, 6, "1"), "a combined federal/state filer of type of return Q"},
        {changed(6, 67, "-00000002501"), "record 7 (C): control total \"-00000000000015000\" at 34"},
        {changed(7, 34, "000000000000015000"), "record 7 (C): control total \"000000000000015000\" at 34"},
        {withStateTotal, "a state total of code \"06\", which no payee carries"},
    };
    for (const TCase& c : cases) {
        const QString faults = IrstaxPublicationFaults(c.Bytes).join(u'\n');
        EXPECT_TRUE(faults.contains(QLatin1String(c.Fault))) << c.Fault << "\n" << faults.toStdString();
    }
}

// 1099-S's part of the payee record: what the IRS refuses of it.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefusesOfARealEstateReturn)
{
    ExpectRefusalsNamed("irstax_1099s.bin", {
        {3, 544, "2", "positions 544-546 (blank) hold \"2  \""},
        {3, 547, "X", "positions 547-547 (property or services indicator) hold \"X\""},
        {4, 548, "        ", "positions 548-555 (date of closing) hold \"        \""},
        {4, 548, "20121131", "positions 548-555 (date of closing) hold \"20121131\""},
        {4, 548, "11302012", "positions 548-555 (date of closing)"},
        {5, 556, QByteArray(39, ' '), "positions 556-594 (address or legal description)"},
        {5, 556, " CABIN", "positions 556-594 (address or legal description)"},
        {3, 595, "1", "positions 595-662 (blank)"},
        {3, 723, "00000000001A", "positions 723-734 (state income tax withheld)"},
        {3, 735, "-00000000001", "positions 735-746 (local income tax withheld)"},
        {3, 747, "06", "positions 747-748 (blank)"},
        {3, 55, "000000000001", "payment amount 1 is not among the payer's codes 25"},
        {3, 67, "-00025000000", "payment amount 2 holds \"-00025000000\""},
        {3, 103, "000000123457", "record 7 (C): control total"},
        {2, 28, "235", "amount codes \"235"},
        {2, 28, "52", "amount codes \"52"},
        {2, 6, "1", "a combined federal/state filer of type of return S"},
    });
}

// A 1099-SA payee record the IRS refuses: a missing or unknown distribution
// code, an indicator other than "1", a code at 747, an amount code it lacks.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefusesOfASavingsDistribution)
{
    ExpectRefusalsNamed("irstax_1099sa.bin", {
        {3, 545, " ", "positions 545-545 (distribution code) hold \" \""},
        {3, 545, "7", "positions 545-545 (distribution code) hold \"7\""},
        {3, 545, "0", "positions 545-545 (distribution code) hold \"0\""},
        {3, 544, "2", "positions 544-544 (blank) hold \"2\""},
        {3, 546, "1", "positions 546-546 (blank) hold \"1\""},
        {3, 547, "2", "positions 547-547 (Medicare Advantage MSA indicator) hold \"2\""},
        {3, 548, "X", "positions 548-548 (HSA indicator) hold \"X\""},
        {3, 549, "0", "positions 549-549 (Archer MSA indicator) hold \"0\""},
        {3, 550, "1", "positions 550-662 (blank)"},
        {3, 723, "00000000000A", "positions 723-734 (state income tax withheld)"},
        {3, 747, "06", "positions 747-748 (blank) hold \"06\""},
        {3, 79, "000000000001", "payment amount 3 is not among the payer's codes 124"},
        {3, 67, "-00000002500", "payment amount 2 holds \"-00000002500\""},
        {2, 28, "1234", "amount codes \"1234"},
        {2, 6, "1", "a combined federal/state filer of type of return M"},
        {6, 91, "000000001235", "record 7 (C): control total \"000000000000501234\" at 70"},
    });
}

// A 5498-ESA payee record the IRS refuses: anything at 544-662 or 723-748,
// an amount code beyond 2, a combined federal/state mark.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefusesOfACoverdellContribution)
{
    ExpectRefusalsNamed("irstax_5498esa.bin", {
        {3, 544, "2", "positions 544-662 (blank) hold \"2"},
        {4, 547, "1", "positions 544-662 (blank)"},
        {3, 662, "X", "positions 544-662 (blank)"},
        {3, 723, "000000000000", "positions 723-748 (blank)"},
        {5, 747, "06", "positions 723-748 (blank)"},
        {3, 79, "000000000001", "payment amount 3 is not among the payer's codes 12"},
        {3, 55, "-00000200000", "payment amount 1 holds \"-00000200000\""},
        {2, 28, "123", "amount codes \"123"},
        {2, 28, "21", "amount codes \"21"},
        {2, 6, "1", "a combined federal/state filer of type of return V"},
        {7, 16, "000000000000260001", "record 7 (C): control total \"000000000000260001\" at 16"},
    });
}

// A 5498-SA payee record the IRS refuses: a kind of account other than "1"
// or blank, anything else at 544-546 or 550-748, an amount code beyond 5.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefusesOfAHealthSavingsContribution)
{
    ExpectRefusalsNamed("irstax_5498sa.bin", {
        {3, 544, "2", "positions 544-546 (blank) hold \"2  \""},
        {3, 546, "1", "positions 544-546 (blank)"},
        {3, 547, "X", "positions 547-547 (Medicare Advantage MSA indicator) hold \"X\""},
        {3, 548, "2", "positions 548-548 (HSA indicator) hold \"2\""},
        {3, 549, "0", "positions 549-549 (Archer MSA indicator) hold \"0\""},
        {6, 550, "1", "positions 550-662 (blank)"},
        {3, 723, "000000000000", "positions 723-748 (blank)"},
        {3, 747, "06", "positions 723-748 (blank)"},
        {3, 127, "000000000001", "payment amount 7 is not among the payer's codes 12345"},
        {3, 115, "000000000001", "payment amount 6 is not among the payer's codes 12345"},
        {3, 103, "-00002000000", "payment amount 5 holds \"-00002000000\""},
        {2, 28, "123456", "amount codes \"123456"},
        {2, 6, "1", "a combined federal/state filer of type of return K"},
        {8, 52, "000000000000025001", "record 8 (C): control total \"000000000000025001\" at 52"},
    });
}

// A 5498 payee record the IRS refuses: an indicator other than "1", an RMD
// date that is no date, a year that is no year, amount code 7, anything in
// the blank stretches, a code where the state totals do not follow it.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefusesOfAnIraContribution)
{
    ExpectRefusalsNamed("irstax_5498.bin", {
        {3, 544, "1", "positions 544-546 (blank) hold \"1  \""},
        {3, 547, "2", "positions 547-547 (IRA indicator) hold \"2\""},
        {4, 548, "X", "positions 548-548 (SEP indicator) hold \"X\""},
        {5, 549, "0", "positions 549-549 (SIMPLE indicator) hold \"0\""},
        {5, 550, "Y", "positions 550-550 (Roth IRA indicator) hold \"Y\""},
        {3, 551, "2", "positions 551-551 (RMD indicator) hold \"2\""},
        {4, 552, "11  ", "positions 552-555 (year of postponed contribution) hold \"11  \""},
        {4, 552, "20X1", "positions 552-555 (year of postponed contribution) hold \"20X1\""},
        {3, 566, "20130231", "positions 566-573 (RMD date) hold \"20130231\""},
        {7, 566, "12312012", "positions 566-573 (RMD date) hold \"12312012\""},
        {3, 574, "X", "positions 574-662 (blank)"},
        {3, 723, "000000000000", "positions 723-746 (blank)"},
        {5, 747, "4 ", "positions 747-748 (combined federal/state code) hold \"4 \""},
        {5, 747, "36", "combined federal/state code \"36\""},
        {6, 747, "06", "record 10 (K): count \"00000002\" at 2, records counted 3"},
        {7, 747, "55", "record 11 (F): no state total of code 55 before this record"},
        {9, 747, "06", "record 10 (K): state code \"06\" out of ascending order"},
        {3, 127, "000000000001", "payment amount 7 is not among the payer's codes 12345689ABCD"},
        {3, 67, "-00000000100", "payment amount 2 holds \"-00000000100\""},
        {4, 187, "000000050001", "record 8 (C): control total"},
        {4, 187, "000000050001", "record 10 (K): control total"},
        {2, 28, "123456789ABCD", "amount codes \"123456789ABCD"},
        {2, 6, " ", "a combined federal/state code under a payer that does not file so"},
    });
}

// A 1098 payee record the IRS refuses: anything in its blank stretches, a
// state tax or code at 723-748, an amount of a code the payer does not list,
// a sign on an amount, a code list out of order.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefusesOfAMortgageInterestReturn)
{
    ExpectRefusalsNamed("irstax_1098.bin", {
        {3, 544, "1", "positions 544-662 (blank) hold \"1"},
        {5, 662, "X", "positions 544-662 (blank)"},
        {4, 723, "000000000000", "positions 723-748 (blank)"},
        {3, 747, "06", "positions 723-748 (blank)"},
        {3, 91, "000000000001", "payment amount 4 is not among the payer's codes 1235"},
        {6, 139, "000000000001", "payment amount 8 is not among the payer's codes 1235"},
        {3, 55, "-00000150000", "payment amount 1 holds \"-00000150000\""},
        {3, 79, "000000001235", "record 7 (C): control total \"000000000000001734\" at 52"},
        {2, 28, "1236", "amount codes \"1236"},
        {2, 28, "5321", "amount codes \"5321"},
        {2, 26, "3X", "type of return \"3X\""},
        {2, 6, "1", "a combined federal/state filer of type of return 3"},
    });
}

// A student form's payee record the IRS refuses: a mark other than "1",
// anything in its blank stretches, the reserved 1098-T code 6, a sign.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefusesOfTheStudentForms)
{
    ExpectRefusalsNamed("irstax_1098t.bin", {
        {3, 547, "2", "positions 547-547 (half-time student indicator) hold \"2\""},
        {4, 550, "X", "positions 550-550 (change in reporting method indicator) hold \"X\""},
        {3, 551, "1", "positions 551-662 (blank) hold \"1"},
        {3, 544, "1", "positions 544-546 (blank) hold \"1  \""},
        {3, 115, "000000000001", "payment amount 6 is not among the payer's codes 123457"},
        {3, 79, "-00000012000", "payment amount 3 holds \"-00000012000\""},
        {2, 28, "1234567", "amount codes \"1234567"},
        {2, 6, "1", "a combined federal/state filer of type of return 8"},
    });
    ExpectRefusalsNamed("irstax_1098e.bin", {
        {3, 547, "2", "positions 547-547 (origination fees/capitalized interest indicator) hold \"2\""},
        {4, 548, "1", "positions 548-662 (blank) hold \"1"},
        {3, 67, "000000000001", "payment amount 2 is not among the payer's codes 1"},
        {2, 26, "2X", "type of return \"2X\""},
    });
}

// A 1098-C payee record the IRS refuses: an indicator other than "1", a
// donee indicator left blank, dates that are no dates, a year that is no
// year, anything at 544-545 or 747-748, an amount code other than 4 and 6.
TEST(IrstaxGoldenTest, TheReaderNamesWhatTheIrsRefusesOfADonatedVehicle)
{
    ExpectRefusalsNamed("irstax_1098c.bin", {
        {3, 544, "1", "positions 544-545 (blank) hold \"1 \""},
        {3, 546, "2", "positions 546-546 (transaction indicator) hold \"2\""},
        {4, 547, "X", "positions 547-547 (transfer after improvements indicator) hold \"X\""},
        {5, 548, "0", "positions 548-548 (transfer below fair market value indicator) hold \"0\""},
        {3, 549, "04  ", "positions 549-552 (year) hold \"04  \""},
        {3, 549, "20O4", "positions 549-552 (year) hold \"20O4\""},
        {3, 652, "20120230", "positions 652-659 (date of contribution) hold \"20120230\""},
        {5, 652, "        ", "positions 652-659 (date of contribution) hold \"        \""},
        {4, 652, "11302012", "positions 652-659 (date of contribution) hold \"11302012\""},
        {3, 660, " ", "positions 660-660 (donee indicator) hold \" \""},
        {4, 660, "0", "positions 660-660 (donee indicator) hold \"0\""},
        {5, 661, "2", "positions 661-661 (intangible religious benefits indicator) hold \"2\""},
        {6, 662, "Y", "positions 662-662 (deduction $500 or less indicator) hold \"Y\""},
        {6, 723, "2012-12-", "positions 723-730 (date of sale) hold \"2012-12-\""},
        {3, 723, "20121301", "positions 723-730 (date of sale) hold \"20121301\""},
        {4, 731, "meal", "not upper-case ASCII text"},
        {3, 747, "06", "positions 747-748 (blank) hold \"06\""},
        {3, 55, "000000000001", "payment amount 1 is not among the payer's codes 46"},
        {4, 103, "000000000001", "payment amount 5 is not among the payer's codes 46"},
        {3, 91, "-00000250000", "payment amount 4 holds \"-00000250000\""},
        {6, 91, "000000123457", "record 7 (C): control total \"000000000000373456\" at 70"},
        {2, 28, "146", "amount codes \"146"},
        {2, 28, "64", "amount codes \"64"},
        {2, 6, "1", "a combined federal/state filer of type of return X"},
    });
}
