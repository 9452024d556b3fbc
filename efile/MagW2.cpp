/*
 * Turns W-2 wage records into the variant each state asks for. The base class builds a record,
 * then the state's table of changes overwrites ranges of it, or the record is emptied when the
 * state does not take that type. State records with amounts are counted and added up as they are
 * built, and the totals feed the later RT, RV and RF records, so the order of the build calls
 * matters. Maryland and Idaho fill their RV from a reconciliation object instead of a table. A
 * state without a row, or a file that is not a state file, keeps the base class's records.
 */
#include "efile/MagW2.h"

#include <QDate>
#include <QFileInfo>
#include <QScopeGuard>
#include <vector>

#include "efile/FixedRecord.h"
#include "efile/SsaEfile.h"
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"

namespace {

using W2F = TEfw2Fields;

// What the SSA adds up: the whole cents each amount wrote.
TCurrency AsWritten(TCurrency amount) { return TCurrency(CentsMagnitude(amount)) * kUnitsPerCent; }

} // namespace

namespace {

using F = TMagW2Format;
using S = TMagW2Source;
using T = TEfw2Type;

// The helpers below describe a change to a range of record positions, counted from 1 with both
// ends included: Blank(3, 9) clears seven places.
TMagW2Change Blank(int from, int to) { return {from, to, F::Blank}; }
TMagW2Change ZerosAt(int from, int to) { return {from, to, F::Zeros}; }
// The change names the field by member pointer, not by value. The tables can therefore be built
// once and read the fields of whichever record is being written.
TMagW2Change TextAt(int from, int to, QString W2F::*member) { return {from, to, F::Text, S::Member, member}; }
TMagW2Change ZeroFilledAt(int from, int to, QString W2F::*member) { return {from, to, F::ZeroFilled, S::Member, member}; }
// The index picks one of the RW record's amounts, which lets a state record repeat a federal
// figure.
TMagW2Change RwMoneyAt(int from, int to, int index)
{
    return {from, to, F::Money, S::Member, TEfw2Amount{TEfw2Amount::Rw, qint8(index)}};
}

TMagW2Change MoneyAt(int from, int to, TCurrency W2F::*member) { return {from, to, F::Money, S::Member, member}; }
// The name is the prefix a Box 14 line must begin with. Without such a line the amount is zero,
// and the zero is still written.
TMagW2Change Box14At(int from, int to, const char* name) { return {from, to, F::Money, S::Box14Amount, {}, name}; }
// With the prefix "12/31/" and the year 2024 the text is "12/31/2024", which fills ten places.
TMagW2Change PrefixedAt(int from, int to, const char* prefix, QString W2F::*member)
{
    return {from, to, F::Text, S::Member, member, prefix};
}
// Writes the text when the member is a text that is not empty, a true Boolean or an amount other
// than zero. Otherwise the place is blanked, as an empty text is padded to the width.
TMagW2Change FlagAt(int position, const char* text, TEfw2Member member)
{
    return {position, position, F::Text, S::Flag, member, text};
}

// The limit is the number of characters to take, and matters for the First and Last cuts.
TMagW2Change CutAt(int from, int to, QString W2F::*member, TMagW2Cut cut, int limit = 0, const char* text = nullptr)
{
    return {from, to, F::Text, S::Member, member, text, limit, cut};
}
TMagW2Change CountAt(int from, int to) { return {from, to, F::Count}; }
TMagW2Change TotalAt(int from, int to, S total) { return {from, to, F::Money, total}; }
TMagW2Change ConstantAt(int from, int to, const char* text) { return {from, to, F::Text, S::Constant, {}, text}; }

// Amounts are whole numbers of a unit finer than or equal to the cent, so dollar rounding can stay
// in integer arithmetic.
constexpr TCurrency kUnitsPerDollar = 100 * kUnitsPerCent;

// RW amount indexes.
constexpr int kWages = 0;
constexpr int kFederalIncomeTax = 1;
constexpr int kCodeD = 9;
constexpr TEfw2Amount kCodeDAmount{TEfw2Amount::Rw, kCodeD};

// Each change table is one state's for one record type.
const TMagW2Change kAlRs[] = {Blank(3, 9),
                              Blank(69, 247),
                              ZeroFilledAt(248, 257, &W2F::StateEmployerAccount),
                              TextAt(258, 266, &W2F::EmployerEin),
                              Blank(267, 273),
                              RwMoneyAt(298, 307, kFederalIncomeTax),
                              Blank(308, 337),
                              ZerosAt(338, 348),
                              Blank(349, 392),
                              TextAt(393, 396, &W2F::TaxYear),
                              Blank(397, 512)};
const TMagW2Change kArRs[] = {Blank(5, 9), Blank(195, 273), Blank(298, 337), TextAt(338, 346, &W2F::EmployerEin),
                              TextAt(413, 432, &W2F::StateEmployerAccount)};

// An account of up to seven characters gets "000" at 255-257; with a longer one those places keep
// what the base class wrote.
const TMagW2Change kAzRs[] = {Blank(5, 9),
                              TextAt(139, 140, &W2F::EmployeeStateFips),
                              Blank(150, 202),
                              MoneyAt(203, 213, &W2F::StateTaxableWages),
                              MoneyAt(214, 224, &W2F::StateIncomeTax),
                              Blank(225, 247),
                              {255, 257, F::Text, S::ShortAccount, {}, "000", 7},
                              Blank(258, 512)};
// The year end at 298-307 is the tax year behind "12/31/". The employer's name and address follow
// in the state record, each at its own fixed width.
const TMagW2Change kGaRs[] = {Blank(195, 273),
                              PrefixedAt(298, 307, "12/31/", &W2F::TaxYear),
                              Blank(309, 330),
                              {331, 339, F::RightJustified, S::Member, &W2F::StateEmployerAccount},
                              TextAt(340, 396, &W2F::EmployerName),
                              TextAt(397, 418, &W2F::EmployerLocationAddress),
                              TextAt(419, 440, &W2F::EmployerDeliveryAddress),
                              TextAt(441, 462, &W2F::EmployerCity),
                              TextAt(463, 464, &W2F::EmployerState),
                              TextAt(465, 469, &W2F::EmployerZip),
                              TextAt(470, 473, &W2F::EmployerZipExt),
                              TextAt(474, 482, &W2F::EmployerEin),
                              Blank(483, 512)};
const TMagW2Change kKsRs[] = {Blank(5, 9), Blank(195, 247), Blank(308, 308), Box14At(338, 348, "KPER"),
                              Blank(349, 512)};
// Each Box 14 line, found by its prefix, becomes an amount of eleven places; a line that is
// missing gives a zero amount.
const TMagW2Change kKyRs[] = {Blank(5, 9),
                              Blank(195, 247),
                              ZeroFilledAt(248, 267, &W2F::StateEmployerAccount),
                              ZeroFilledAt(298, 307, &W2F::OtherStateData),
                              ZeroFilledAt(331, 337, &W2F::StateControlNumber),
                              Box14At(338, 348, "KRED"),
                              Box14At(349, 359, "KJDA"),
                              Box14At(360, 370, "KIRA"),
                              Box14At(371, 381, "KIDA"),
                              Blank(382, 512)};
const TMagW2Change kMiRs[] = {Blank(5, 9), Blank(69, 72), Blank(150, 247), Blank(268, 275)};
// Also Connecticut's, Delaware's, Utah's, Virginia's and Wisconsin's.
const TMagW2Change kMnRs[] = {Blank(5, 9), Blank(195, 247), Blank(298, 512)};
// Also North Carolina's.
const TMagW2Change kMoRe[] = {Blank(7, 7), Blank(17, 39), Blank(174, 512)};
const TMagW2Change kMoRs[] = {Blank(5, 9), Blank(69, 247), Blank(268, 275), Blank(298, 512)};
// "12" in front of the tax year gives month and year: 2024 is written as 122024.
const TMagW2Change kMtRs[] = {Blank(5, 9), PrefixedAt(197, 202, "12", &W2F::TaxYear)};
// The "P" at 299 appears when there is a plan number for 300-313, and 338 works the same way for
// the plan number found in Box 14. The amount at 314-318 has five places for whole cents, so
// 999.99 is the most it can hold.
const TMagW2Change kNjRs[] = {Blank(5, 9),
                              Blank(195, 247),
                              Blank(260, 275),
                              Blank(298, 298),
                              FlagAt(299, "P", &W2F::FliPlanNumber),
                              TextAt(300, 313, &W2F::FliPlanNumber),
                              MoneyAt(314, 318, &W2F::FliAmount),
                              Blank(319, 337),
                              {338, 338, F::Text, S::Box14PlanFlag, {}, "P"},
                              {339, 352, F::Text, S::Box14PlanNumber},
                              Box14At(353, 357, "UI/HC/WF"),
                              Box14At(358, 362, "DI"),
                              FlagAt(363, "P", &W2F::RetirementPlan),
                              FlagAt(364, "D", kCodeDAmount),
                              RwMoneyAt(365, 373, kCodeD),
                              Blank(374, 512)};
// Ohio's taxing entity is the locality.
const TMagW2Change kOhBeforeRs[] = {{1, 5, F::Text, S::Member, &W2F::OtherStateData, nullptr, 0, TMagW2Cut::Whole,
                                     &W2F::TaxingEntityCode}};
// Works together with the change above, which fills the taxing entity field before the base class
// builds the record; these changes are laid over the finished one.
const TMagW2Change kOhRs[] = {Blank(195, 196), RwMoneyAt(298, 307, kWages), TextAt(331, 337, &W2F::OtherStateData),
                              Blank(338, 512)};
const TMagW2Change kVtRs[] = {Blank(5, 9), Blank(195, 247), Blank(308, 308), Blank(331, 512)};

// A set of record types as bits, shared by the rows of the states that take everything but the RV.
const quint16 kAllButRv = MagW2Keeps({T::RA, T::RE, T::RW, T::RO, T::RS, T::RT, T::RU, T::RF});

// The user and resubmission codes are filled with zeros on the left; a blank one becomes all
// zeros.
const TMagW2Change kCoRa[] = {ZeroFilledAt(12, 19, &W2F::UserId), ZeroFilledAt(30, 35, &W2F::ResubWfid),
                              ZerosAt(217, 350), ZerosAt(356, 395)};
const TMagW2Change kCoRe[] = {ZeroFilledAt(27, 30, &W2F::EstablishmentNumber),
                              ZeroFilledAt(219, 219, &W2F::EmploymentCode), ConstantAt(220, 220, "0")};
// The tax at 287-297 is rounded to whole dollars but still written in cents, so its last two
// digits are 00.
const TMagW2Change kCoRs[] = {ZerosAt(5, 9), ZerosAt(195, 242), {287, 297, F::Money, S::StateTaxDollars},
                              ZerosAt(298, 308), ZerosAt(331, 487)};
// Also Indiana's, Massachusetts' and Rhode Island's.
const TMagW2Change kCoRf[] = {Blank(3, 7), CountAt(8, 16), Blank(17, 512)};
const TMagW2Change kCtRa[] = {Blank(12, 23), Blank(29, 37), Blank(499, 512)};
const TMagW2Change kCtRe[] = {Blank(7, 7), TextAt(8, 16, &W2F::EmployerEin), Blank(17, 39), Blank(219, 512)};
// Also Massachusetts'.
const TMagW2Change kCtRt[] = {CountAt(3, 9), TotalAt(10, 24, S::StateWagesTotal), TotalAt(25, 39, S::StateTaxTotal),
                              Blank(40, 512)};
// The RF holds wider fields than the RT above: a count of nine places and totals of sixteen.
const TMagW2Change kCtRf[] = {CountAt(3, 11), TotalAt(12, 27, S::StateWagesTotal), TotalAt(28, 43, S::StateTaxTotal),
                              Blank(44, 512)};
const TMagW2Change kMaRa[] = {Blank(12, 28), Blank(30, 37), Blank(351, 395), Blank(499, 512)};
const TMagW2Change kMaRe[] = {Blank(27, 30), Blank(174, 218), Blank(220, 512)};
const TMagW2Change kMaRs[] = {Blank(5, 9), Blank(150, 273), Blank(298, 512)};

const TMagW2Change kIdRs[] = {Blank(5, 9), Blank(150, 247), ZeroFilledAt(248, 267, &W2F::StateEmployerAccount),
                              Blank(268, 273), Blank(298, 512)};
const TMagW2Change kIlRs[] = {Blank(5, 9), Blank(195, 247)};
// Also Nebraska's and Oregon's.
const TMagW2Change kIlRv[] = {CountAt(3, 9), TotalAt(10, 24, S::StateWagesTotal), TotalAt(25, 39, S::StateTaxTotal),
                              Blank(40, 512)};
const TMagW2Change kInRa[] = {Blank(172, 512)};
const TMagW2Change kInRe[] = {Blank(7, 39), Blank(174, 512)};
// Order matters here, because two of these changes set fields and not the record. The tax type is
// taken from the last two characters of the other state data before 307-308 writes it, and the
// account is trimmed before its first ten and last three characters are cut. "0001234567001" gives
// "0001234567" at 331 and "001" at 341; trailing blanks would otherwise end up in the second cut.
const TMagW2Change kInRs[] = {Blank(5, 9),
                              ZerosAt(193, 203),
                              Blank(204, 273),
                              Blank(298, 306),
                              {307, 308, F::Text, S::Member, &W2F::OtherStateData, nullptr, 2, TMagW2Cut::Last,
                               &W2F::TaxTypeCode},
                              TextAt(307, 308, &W2F::TaxTypeCode),
                              {1, 20, F::Text, S::Member, &W2F::StateEmployerAccount, nullptr, 0, TMagW2Cut::Trimmed,
                               &W2F::StateEmployerAccount},
                              CutAt(331, 340, &W2F::StateEmployerAccount, TMagW2Cut::First, 10),
                              CutAt(341, 343, &W2F::StateEmployerAccount, TMagW2Cut::Last, 3),
                              Blank(344, 512)};
const TMagW2Change kInRv[] = {TextAt(3, 4, &W2F::StateFips), {5, 17, F::Count}, TotalAt(18, 30, S::StateTaxTotal),
                              TotalAt(31, 43, S::LocalTaxTotal), Blank(44, 512)};
// A leading "21-" is removed before the zeros are added: "21-1234567" becomes 1234567 with
// thirteen zeros in front.
const TMagW2Change kNeRs[] = {Blank(5, 9), Blank(155, 247),
                              {248, 267, F::ZeroFilled, S::Member, &W2F::StateEmployerAccount, "21-", 0,
                               TMagW2Cut::WithoutPrefix},
                              Blank(298, 512)};
// The dates come from the Box 14 lines that begin with DE and DS; a line that is missing or has no
// readable date leaves blanks.
const TMagW2Change kOrRs[] = {Blank(5, 9),
                              Blank(195, 226),
                              {227, 234, F::Text, S::Box14Date, {}, "DE"},
                              {235, 242, F::Text, S::Box14Date, {}, "DS"},
                              Blank(243, 247),
                              ZeroFilledAt(248, 267, &W2F::StateEmployerAccount),
                              Blank(298, 512)};

// Also New York's.
const TMagW2Change kAzRf[] = {Blank(3, 512)};
const TMagW2Change kLaRa[] = {Blank(20, 28), ConstantAt(29, 29, "0"), Blank(30, 35), ConstantAt(36, 37, "98"),
                              Blank(172, 216)};
// The employer's number is written twice, at 8-16 and again at 17-25, followed by fixed values.
const TMagW2Change kLaRe[] = {Blank(7, 7),
                              TextAt(8, 16, &W2F::EmployerEin),
                              TextAt(17, 25, &W2F::EmployerEin),
                              ConstantAt(26, 30, "00001"),
                              ConstantAt(219, 219, "F"),
                              Blank(220, 220),
                              ConstantAt(221, 221, "0")};
const TMagW2Change kLaRs[] = {Blank(5, 9), Blank(193, 196), ZerosAt(203, 223), Blank(224, 247), Blank(298, 512)};
const TMagW2Change kMeRs[] = {Blank(5, 9), Blank(146, 192), Blank(195, 247), Box14At(298, 307, "MPER"),
                              Blank(308, 512)};
const TMagW2Change kScRs[] = {Blank(5, 9), Blank(195, 196), Blank(298, 307), Blank(309, 512)};
const TMagW2Change kNcRw[] = {Blank(62, 187), Blank(210, 512)};
const TMagW2Change kNyRa[] = {Blank(12, 216), Blank(347, 395), Blank(499, 512)};
// A "4" in front of the tax year fills the five places: 2024 is written as 42024.
const TMagW2Change kNyRe[] = {Blank(3, 7), Blank(17, 39), Blank(97, 118), PrefixedAt(174, 178, "4", &W2F::TaxYear),
                              Blank(179, 512)};
// State and local tax are added into the single amount at 287-297.
const TMagW2Change kNyRs[] = {Blank(5, 9),
                              Blank(73, 202),
                              Box14At(203, 213, "SUIWG"),
                              Blank(214, 242),
                              ConstantAt(243, 243, "W"),
                              Blank(244, 275),
                              {287, 297, F::Money, S::StateAndLocalTax},
                              Blank(298, 512)};
// The record in the employer totals' place carries "RU".
const TMagW2Change kNyRt[] = {ConstantAt(1, 2, "RU"), CountAt(3, 9), Blank(10, 512)};
const TMagW2Change kPaRa[] = {Blank(12, 216), Blank(351, 395), Blank(499, 512)};
const TMagW2Change kPaRe[] = {Blank(7, 7), Blank(17, 39), Blank(174, 504), {505, 512, F::Text, S::LastStateAccount}};
const TMagW2Change kPaRs[] = {Blank(5, 9), Blank(150, 275), Blank(298, 512)};
// Also the RF.
const TMagW2Change kPaRt[] = {Blank(3, 475), CountAt(476, 482), TotalAt(483, 497, S::StateWagesTotal),
                              TotalAt(498, 512, S::StateTaxTotal)};
// Ranges that are not named, such as 10-39 and 55-99, keep what the base class built.
const TMagW2Change kRiRt[] = {CountAt(3, 9), TotalAt(40, 54, S::StateWagesTotal), TotalAt(100, 114, S::StateTaxTotal),
                              Blank(115, 512)};
const TMagW2Change kWvRw[] = {Blank(143, 187), Blank(210, 512)};
const TMagW2Change kWvRs[] = {Blank(5, 9), Blank(69, 247), Blank(298, 512)};

// The date and time at the end come from the same moment as those in the RS and RV records, since
// all of them ask RunTime.
const TMagW2Change kMdRe[] = {ConstantAt(26, 26, "0"),
                              Blank(27, 39),
                              Blank(217, 220),
                              {222, 229, F::ZeroFilled, S::LastStateAccount},
                              Blank(230, 496),
                              {497, 504, F::Text, S::Today},
                              {505, 512, F::Text, S::Now}};
// The employer number at 328-336 is the agent's when the agent indicator is 1, 2 or 3. The federal
// wages and tax are repeated at 346-367, and the WHAL line of Box 14 gives a count in whole
// numbers.
const TMagW2Change kMdRs[] = {Blank(3, 9),
                              Blank(69, 72),
                              Blank(150, 273),
                              {287, 297, F::Money, S::StateAndLocalTax},
                              ZerosAt(298, 307),
                              Blank(308, 327),
                              {328, 336, F::Text, S::AgentOrEmployerEin},
                              Blank(337, 337),
                              CutAt(338, 345, &W2F::StateEmployerAccount, TMagW2Cut::First, 8),
                              RwMoneyAt(346, 356, kWages),
                              RwMoneyAt(357, 367, kFederalIncomeTax),
                              {368, 369, F::ZeroFilled, S::Box14Whole, {}, "WHAL"},
                              Blank(370, 496),
                              {497, 504, F::Text, S::Today},
                              {505, 512, F::Text, S::Now}};

// Builds one state's row. A record type without changes gets an empty list, so it is written as
// the base class built it if the state keeps it. The row holds views of the tables, not copies, so
// the arrays passed in must live as long as the program.
TMagW2State Row(const char* code, quint16 records,
                std::initializer_list<std::pair<T, std::span<const TMagW2Change>>> changes,
                std::span<const TMagW2Change> beforeRs = {})
{
    TMagW2State state{code, records};
    state.BeforeRs = beforeRs;
    for (const auto& [type, rows] : changes)
        state.Changes[size_t(type)] = rows;
    return state;
}

// Alabama's records are 512 bytes each, with no line ends at all.
TMagW2State WithoutLineEnds(TMagW2State state)
{
    // Both lengths are set, as the RF has a length of its own beside that of the other records.
    state.RecordLength = state.RfLength = Efw2RecordLength;
    return state;
}

// A few states want the RF with its CR LF too.
TMagW2State RfWithLineEnd(TMagW2State state)
{
    // The two extra bytes are the carriage return and line feed; the length of the other records
    // is left alone.
    state.RfLength = Efw2RecordLength + 2;
    return state;
}

// Rv sends the RV record to Idaho's own builder, so the row needs no RV changes.
TMagW2State IdahoRow()
{
    TMagW2State state = Row("ID", kMagW2AllRecords, {{T::RS, kIdRs}});
    state.Rv = TMagW2Rv::Idaho;
    return state;
}

TMagW2State MarylandRow()
{
    // The RV has to be named among the kept types although it has its own builder; RW, RO, RT, RU
    // and RF are dropped.
    TMagW2State state = Row("MD", MagW2Keeps({T::RA, T::RE, T::RS, T::RV}), {{T::RE, kMdRe}, {T::RS, kMdRs}});
    state.Rv = TMagW2Rv::Maryland;
    return state;
}

// Built on the first call and not changed afterwards, so pointers to its entries stay valid.
// Adding a state means adding a row here, with its kept types and its change tables.
const std::vector<TMagW2State>& States()
{
    static const std::vector<TMagW2State> states = {
        WithoutLineEnds(Row("AL", MagW2Keeps({T::RS}), {{T::RS, kAlRs}})),
        RfWithLineEnd(Row("AR", MagW2Keeps({T::RA, T::RE, T::RW, T::RS, T::RT, T::RF}), {{T::RS, kArRs}})),
        Row("AZ", kAllButRv, {{T::RS, kAzRs}, {T::RF, kAzRf}}),
        RfWithLineEnd(Row("CO", MagW2Keeps({T::RA, T::RE, T::RS, T::RF}),
                          {{T::RA, kCoRa}, {T::RE, kCoRe}, {T::RS, kCoRs}, {T::RF, kCoRf}})),
        RfWithLineEnd(Row("CT", MagW2Keeps({T::RA, T::RE, T::RS, T::RT, T::RF}),
                          {{T::RA, kCtRa}, {T::RE, kCtRe}, {T::RS, kMnRs}, {T::RT, kCtRt}, {T::RF, kCtRf}})),
        RfWithLineEnd(Row("DE", MagW2Keeps({T::RA, T::RE, T::RS, T::RF}), {{T::RS, kMnRs}})),
        Row("GA", kAllButRv, {{T::RS, kGaRs}}),
        IdahoRow(),
        Row("IL", kMagW2AllRecords, {{T::RS, kIlRs}, {T::RV, kIlRv}}),
        RfWithLineEnd(Row("IN", kMagW2AllRecords,
                          {{T::RA, kInRa}, {T::RE, kInRe}, {T::RS, kInRs}, {T::RV, kInRv}, {T::RF, kCoRf}})),
        Row("KS", kAllButRv, {{T::RS, kKsRs}}),
        Row("KY", kAllButRv, {{T::RS, kKyRs}}),
        Row("LA", MagW2Keeps({T::RA, T::RE, T::RS}), {{T::RA, kLaRa}, {T::RE, kLaRe}, {T::RS, kLaRs}}),
        Row("MA", MagW2Keeps({T::RA, T::RE, T::RS, T::RT, T::RF}),
            {{T::RA, kMaRa}, {T::RE, kMaRe}, {T::RS, kMaRs}, {T::RT, kCtRt}, {T::RF, kCoRf}}),
        MarylandRow(),
        Row("ME", MagW2Keeps({T::RA, T::RE, T::RW, T::RS, T::RF}), {{T::RS, kMeRs}}),
        Row("MI", kAllButRv, {{T::RS, kMiRs}}),
        Row("MN", kAllButRv, {{T::RS, kMnRs}}),
        Row("MO", kAllButRv, {{T::RE, kMoRe}, {T::RS, kMoRs}}),
        Row("MS", MagW2Keeps({T::RA, T::RE, T::RW, T::RS, T::RT, T::RF}), {}),
        Row("MT", kAllButRv, {{T::RS, kMtRs}}),
        Row("NC", MagW2Keeps({T::RE, T::RW, T::RS}), {{T::RE, kMoRe}, {T::RW, kNcRw}, {T::RS, kMoRs}}),
        Row("NE", kMagW2AllRecords, {{T::RS, kNeRs}, {T::RV, kIlRv}}),
        Row("NJ", kAllButRv, {{T::RS, kNjRs}}),
        Row("OH", kAllButRv, {{T::RS, kOhRs}}, kOhBeforeRs),
        Row("NY", MagW2Keeps({T::RA, T::RE, T::RS, T::RT, T::RF}),
            {{T::RA, kNyRa}, {T::RE, kNyRe}, {T::RS, kNyRs}, {T::RT, kNyRt}, {T::RF, kAzRf}}),
        Row("OR", kMagW2AllRecords, {{T::RS, kOrRs}, {T::RV, kIlRv}}),
        Row("PA", MagW2Keeps({T::RA, T::RE, T::RS, T::RT, T::RF}),
            {{T::RA, kPaRa}, {T::RE, kPaRe}, {T::RS, kPaRs}, {T::RT, kPaRt}, {T::RF, kPaRt}}),
        Row("RI", MagW2Keeps({T::RA, T::RE, T::RS, T::RT, T::RF}), {{T::RT, kRiRt}, {T::RF, kCoRf}}),
        Row("SC", MagW2Keeps({T::RA, T::RE, T::RW, T::RS, T::RT, T::RF}), {{T::RS, kScRs}}),
        Row("UT", kAllButRv, {{T::RS, kMnRs}}),
        Row("VA", MagW2Keeps({T::RA, T::RE, T::RS, T::RF}), {{T::RS, kMnRs}}),
        Row("VT", kAllButRv, {{T::RS, kVtRs}}),
        Row("WI", MagW2Keeps({T::RA, T::RE, T::RW, T::RS, T::RF}), {{T::RS, kMnRs}}),
        Row("WV", MagW2Keeps({T::RA, T::RE, T::RW, T::RS}), {{T::RW, kWvRw}, {T::RS, kWvRs}}),
    };
    return states;
}

} // namespace

std::span<const TMagW2State> MagW2States() { return States(); }

// A null result means there are no special rules for the code, and callers then leave the base
// class's records and layout as they are.
const TMagW2State* MagW2State(const QString& code)
{
    for (const TMagW2State& state : MagW2States())
        if (code == QLatin1String(state.Code))
            return &state;
    return nullptr;
}

// A state file takes its state's lengths; one without an RA does not begin with one.
TEfileLayout TMagW2::Layout() const
{
    TEfileLayout layout = TMagW2Base::Layout();
    if (const TMagW2State* state = IsStateFile() ? MagW2State(StateCode) : nullptr) {
        layout.RecordLength = state->RecordLength;
        layout.TrailerLength = state->RfLength;
        // This applies to Alabama, which takes RS records alone, and to North Carolina, whose file
        // starts with the RE.
        if (!state->Keeps(TEfw2Type::RA))
            layout.FirstType = nullptr;
    }
    return layout;
}

// Reads the clock on the first call and returns that moment from then on. The stamps in different
// records agree even if the run passes a second or midnight.
const QDateTime& TMagW2::RunTime() const
{
    if (!FRunTime)
        FRunTime = Clock();
    return *FRunTime;
}

// Called after the base class has built the record, because the changes overwrite ranges of the
// finished text and would be lost if they came first.
void TMagW2::ApplyStateRule(TEfw2Type type)
{
    const TMagW2State* state = IsStateFile() ? MagW2State(StateCode) : nullptr;
    if (!state)
        return;
    if (!state->Keeps(type)) {
        // A type the state does not take is emptied rather than skipped by the caller, so the base
        // class still does its work for it.
        EmptyRecord();
        return;
    }
    ApplyChanges(type, state->Changes[size_t(type)]);
}

// Applied in table order. A change may set a field that a later one reads, and a later range may
// overwrite an earlier one.
void TMagW2::ApplyChanges(TEfw2Type type, std::span<const TMagW2Change> changes)
{
    for (const TMagW2Change& change : changes)
        ApplyChange(type, change);
}

// The number is what follows the three characters of the prefix: "PP# 12345" gives "12345", and no
// such line gives an empty text.
QString TMagW2::Box14PlanNumber() const
{
    const QString* line = Box14Line(QStringLiteral("PP#"));
    return line ? line->mid(3).trimmed() : QString();
}

// With the prefix DE, the line "DE 3/5/2024" gives "03052024". Text that fits neither format
// yields an empty result, which the caller writes as blanks.
QString TMagW2::Box14Date(const QString& prefix) const
{
    const QString* line = Box14Line(prefix);
    if (!line)
        return {};
    const QString text = line->mid(prefix.size()).trimmed();
    for (const char* format : {"M/d/yyyy", "MM/dd/yyyy"})
        if (const QDate date = QDate::fromString(text, QLatin1String(format)); date.isValid())
            return date.toString(QStringLiteral("MMddyyyy"));
    return {};
}

// The last of the four lines that begins with the prefix, exactly as typed.
const QString* TMagW2::Box14Line(const QString& prefix) const
{
    // The search goes on after a match, so a later line replaces an earlier one. The result points
    // into Box14Lines and holds while those lines are unchanged.
    const QString* found = nullptr;
    for (const QString& line : Box14Lines)
        if (line.startsWith(prefix))
            found = &line;
    return found;
}

// The member may be a text, a Boolean or an amount, and the type held decides the test. A text of
// blanks counts as set, as does a negative amount; a change without a member does not.
bool TMagW2::IsSet(const TMagW2Change& change) const
{
    if (const auto* text = std::get_if<QString TEfw2Fields::*>(&change.Member))
        return !(this->*(*text)).isEmpty();
    if (const auto* flag = std::get_if<bool TEfw2Fields::*>(&change.Member))
        return this->*(*flag);
    if (const auto* amount = std::get_if<TEfw2Amount>(&change.Member))
        return Efw2Amount(*this, *amount) != 0;
    return false;
}

// Finds the text of a change before it is padded to its width. What change.Text means depends on
// the source: the value itself, a mark, or the prefix of a Box 14 line. Sources not handled here
// are read from the member.
QString TMagW2::ChangeText(const TMagW2Change& change) const
{
    const QString text = QLatin1String(change.Text);
    switch (change.Source) {
    case TMagW2Source::Constant:
        return text;
    case TMagW2Source::Flag:
        return IsSet(change) ? text : QString();
    case TMagW2Source::ShortAccount:
        return StateEmployerAccount.size() <= change.Limit ? text : QString();
    case TMagW2Source::Box14PlanNumber:
        return Box14PlanNumber();
    case TMagW2Source::Box14Date:
        return Box14Date(text);
    case TMagW2Source::LastStateAccount:
        return LastStateAccount;
    case TMagW2Source::AgentOrEmployerEin: {
        const QString agent = AgentIndicator.trimmed();
        // The agent's number is used for the indicators 1, 2 and 3; a blank or any other value
        // gives the employer's.
        return agent == u"1" || agent == u"2" || agent == u"3" ? AgentEin : EmployerEin;
    }
    case TMagW2Source::Box14Whole: {
        const QString* line = Box14Line(text);
        // The division drops the cents, so a line worth 2.75 gives "2"; without the line the value
        // is 0.
        return QString::number(line ? TextToFixed(ParseSignedAmount(*line), false) / kUnitsPerDollar : 0);
    }
    case TMagW2Source::Today:
        return RunTime().date().toString(QStringLiteral("yyyyMMdd"));
    case TMagW2Source::Now:
        // Two zeros follow the seconds to fill eight places: 14:05:09 becomes "14050900".
        return RunTime().time().toString(QStringLiteral("HHmmss")) + QStringLiteral("00");
    case TMagW2Source::Box14PlanFlag:
        return Box14PlanNumber().isEmpty() ? QString() : text;
    default:
        break;
    }
    return MemberText(change);
}

// Takes the field's text and cuts it as the change asks. Here change.Text is a prefix to add for
// the Whole cut and one to remove for WithoutPrefix.
QString TMagW2::MemberText(const TMagW2Change& change) const
{
    const QString text = QLatin1String(change.Text);
    const auto* member = std::get_if<QString TEfw2Fields::*>(&change.Member);
    // Without a text member the change's own text is the value.
    if (!member)
        return text;
    const QString& value = this->*(*member);
    switch (change.Cut) {
    case TMagW2Cut::Whole:
        return text + value;
    case TMagW2Cut::Trimmed:
        return value.trimmed();
    case TMagW2Cut::First:
        return value.left(change.Limit);
    case TMagW2Cut::Last:
        return value.right(change.Limit);
    case TMagW2Cut::WithoutPrefix:
        return value.startsWith(text) ? value.mid(text.size()) : value;
    }
    return value;
}

// Pads the text to the full width, so that a shorter value also replaces everything left in the
// range.
QString TMagW2::FormattedText(const TMagW2Change& change, int width) const
{
    const QString text = ChangeText(change);
    switch (change.Format) {
    case TMagW2Format::ZeroFilled:
        return PadLeftZeros(width, text.trimmed().isEmpty() ? QString() : text); // a blank code is a zero
    case TMagW2Format::RightJustified:
        return PadLeftSpaces(width, text);
    default:
        return PadRightSpaces(width, text);
    }
}

// Gives the amount for a Money change from a running total, a computed figure, a Box 14 line or a
// field. If none applies it is zero, and the range is then written as a zero amount.
TCurrency TMagW2::ChangeAmount(const TMagW2Change& change) const
{
    switch (change.Source) {
    case TMagW2Source::StateWagesTotal:
        return StateWagesTotal;
    case TMagW2Source::StateTaxTotal:
        return StateTaxTotal;
    case TMagW2Source::LocalTaxTotal:
        return LocalTaxTotal;
    case TMagW2Source::StateTaxDollars:
        // Half a dollar is added before the integer division: 1,234.50 becomes 1,235.00 and
        // 1,234.49 becomes 1,234.00.
        return (StateIncomeTax + kUnitsPerDollar / 2) / kUnitsPerDollar * kUnitsPerDollar;
    case TMagW2Source::StateAndLocalTax:
        return StateIncomeTax + LocalIncomeTax;
    case TMagW2Source::Box14Amount: {
        // Read exactly: the line's digits and point, each "(" or "-" turning the sign.
        const QString* line = Box14Line(QLatin1String(change.Text));
        return line ? TextToFixed(ParseSignedAmount(*line), false) : 0;
    }
    default:
        break;
    }
    if (const auto* amount = std::get_if<TCurrency TEfw2Fields::*>(&change.Member))
        return this->*(*amount);
    if (const auto* amount = std::get_if<TEfw2Amount>(&change.Member))
        return Efw2Amount(*this, *amount);
    return 0;
}

void TMagW2::ApplyChange(TEfw2Type type, const TMagW2Change& change)
{
    // Both ends belong to the range, so 298-307 is ten places wide.
    const int width = change.To - change.From + 1;
    // An account over the limit leaves the range as it is. Without this return its empty text
    // would be padded and blank places the base class has filled.
    if (change.Source == TMagW2Source::ShortAccount && StateEmployerAccount.size() > change.Limit)
        return;
    // A change with a target sets a field and leaves the record alone. The Whole cut stores the
    // text padded to the range's width, as Ohio's five-place entity code needs, while the other
    // cuts store it unpadded so that later changes can cut it again.
    if (change.Target) {
        this->*change.Target = change.Cut == TMagW2Cut::Whole ? FormattedText(change, width) : ChangeText(change);
        return;
    }
    switch (change.Format) {
    case TMagW2Format::Blank:
        PutField(change.From, width, Spaces(width));
        break;
    case TMagW2Format::Zeros:
        PutField(change.From, width, Zeros(width));
        break;
    case TMagW2Format::Text:
    case TMagW2Format::ZeroFilled:
    case TMagW2Format::RightJustified:
        PutField(change.From, width, FormattedText(change, width));
        break;
    case TMagW2Format::Money:
        SsaPutCents(Record, change.From, width, ChangeAmount(change), FileName,
                    [&] {
                        // The message gives the positions, the record type and the owner, so that
                        // an amount can be traced to its record. It is put together when the
                        // function is called.
                        return QStringLiteral("Positions %1-%2 of the %3 record of %4")
                            .arg(change.From)
                            .arg(change.To)
                            .arg(QLatin1String(Efw2TypeName(type)), AmountOwner(type));
                    });
        break;
    case TMagW2Format::Count:
        // The number of RS records counted so far, so it is complete only after the last RS of the
        // file has been built.
        Record.PutZeroFilled(change.From, width, quint64(RsCount));
        break;
    }
}

// The counters cover one file: the RA starts it, and is built again at its end.
void TMagW2::BuildRARecord()
{
    TMagW2Base::BuildRARecord();
    // The reset does not depend on whether the state keeps the RA; the state rule comes after it
    // and may empty the record.
    RsCount = 0;
    StateWagesTotal = StateTaxTotal = LocalWagesTotal = LocalTaxTotal = 0;
    ApplyStateRule(TEfw2Type::RA);
}

// The base build comes first here and in the other record builders, because the state rule edits
// the record it leaves.
void TMagW2::BuildRERecord()
{
    TMagW2Base::BuildRERecord();
    ApplyStateRule(TEfw2Type::RE);
}

void TMagW2::BuildRWRecord()
{
    TMagW2Base::BuildRWRecord();
    ApplyStateRule(TEfw2Type::RW);
}

// No state's row has changes for the RO, so it is either written as built or emptied.
void TMagW2::BuildRORecord()
{
    TMagW2Base::BuildRORecord();
    ApplyStateRule(TEfw2Type::RO);
}

bool TMagW2::RsHasAmounts() const
{
    // Only Indiana and Ohio take a state record with local amounts alone.
    if (IsStateFile() && StateCode != u"IN" && StateCode != u"OH")
        return StateTaxableWages != 0 || StateIncomeTax != 0;
    // Local amounts count here for Indiana, Ohio and files that are not state files. An employee
    // with 500.00 of local wages and nothing for the state gets a record in Ohio's file but none
    // in Georgia's.
    return StateTaxableWages != 0 || StateIncomeTax != 0 || LocalTaxableWages != 0 || LocalIncomeTax != 0;
}

// Adds the cents as each record writes them, not the finer amounts, so that the totals agree with
// the sum of the records. Two taxes of 10.004 add up to 20.00, not 20.008.
void TMagW2::CountRs()
{
    ++RsCount;
    StateWagesTotal += AsWritten(StateTaxableWages);
    StateTaxTotal += AsWritten(StateIncomeTax);
    LocalWagesTotal += AsWritten(LocalTaxableWages);
    LocalTaxTotal += AsWritten(LocalIncomeTax);
}

// The order is: save the fields the state will change, apply the early changes, let the base class
// build, drop a record without amounts, count it, and lay the state's changes over it. The saved
// fields come back at the end.
void TMagW2::BuildRSRecord()
{
    // A state's changes to the fields hold for this record only.
    const TMagW2State* state = IsStateFile() ? MagW2State(StateCode) : nullptr;
    // Covers the changes made before the build and those made after it, and is filled before
    // either list is applied, so it holds the original values.
    std::vector<std::pair<QString TEfw2Fields::*, QString>> kept;
    if (state)
        for (std::span<const TMagW2Change> changes : {state->BeforeRs, state->Changes[size_t(TEfw2Type::RS)]})
            for (const TMagW2Change& change : changes)
                if (change.Target)
                    kept.emplace_back(change.Target, this->*change.Target);
    // Runs on each way out, including the early return for an empty record. Without it one
    // employee's trimmed or cut field would be the starting value for the next.
    const auto restore = qScopeGuard([&] {
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            this->*it->first = it->second;
    });
    // These must come before the base build, which then writes the changed field; Ohio's entity
    // code depends on it.
    if (state)
        ApplyChanges(TEfw2Type::RS, state->BeforeRs);
    TMagW2Base::BuildRSRecord();
    // A record without amounts leaves before it is counted, so the counts and totals in later
    // records cover just the RS records that are written.
    if (!RsHasAmounts()) {
        EmptyRecord();
        return;
    }
    CountRs();
    ApplyStateRule(TEfw2Type::RS);
}

// By now the RS records before it have been counted, which is what the count and totals in the RT
// changes rely on.
void TMagW2::BuildRTRecord()
{
    TMagW2Base::BuildRTRecord();
    ApplyStateRule(TEfw2Type::RT);
}

// No state's row has changes for the RU. New York's record that starts with "RU" is its changed
// RT, not this one.
void TMagW2::BuildRURecord()
{
    TMagW2Base::BuildRURecord();
    ApplyStateRule(TEfw2Type::RU);
}

void TMagW2::BuildRVRecord()
{
    TMagW2Base::BuildRVRecord();
    const TMagW2State* state = IsStateFile() ? MagW2State(StateCode) : nullptr;
    // The two special builders write over the base class's record and take the place of the table;
    // the other states use the common rule, which also empties the RV where it is not kept.
    if (state && state->Rv == TMagW2Rv::Maryland)
        BuildMarylandRv();
    else if (state && state->Rv == TMagW2Rv::Idaho)
        BuildIdahoRv();
    else
        ApplyStateRule(TEfw2Type::RV);
}

// The MW508 reconciliation the preparer completes in its dialog.
void TMagW2::BuildMarylandRv()
{
    // The totals of the RS records built so far are handed over as the starting figures, so this
    // has to run after the last of them.
    TMw508Request request;
    request.Year = TaxYear;
    request.Ein = EmployerEin;
    request.CentralRegistrationNumber = StateEmployerAccount;
    request.W2Count = RsCount;
    request.GrossPayroll = StateWagesTotal;
    request.StateLocalWithholding = StateTaxTotal + LocalTaxTotal;
    request.Contact = ClientContact;
    request.Telephone = ClientTelephone;
    const QDateTime& now = RunTime();
    request.Today = now.date();
    request.FileName = FileName;
    // The figures written below are those that come back, which may differ from the ones
    // requested.
    const TMw508Reconciliation figures = mw508->Reconcile(request);
    const auto money = [this](int position, int width, TCurrency amount) {
        SsaPutCents(Record, position, width, amount, FileName,
                    [position] { return QStringLiteral("Position %1 of the Maryland reconciliation").arg(position); });
    };
    PutField(3, 2, StateFips);
    PutField(5, 5, QStringLiteral("MW508"));
    PutField(10, 4, figures.Year);
    PutField(14, 9, figures.Ein);
    PutField(23, 8, PadLeftZeros(8, figures.CentralRegistrationNumber));
    PutField(31, 57, EmployerName);
    PutField(88, 22, EmployerDeliveryAddress);
    PutField(110, 22, EmployerCity);
    PutField(132, 2, EmployerState);
    PutField(134, 5, EmployerZip);
    PutField(139, 4, PadLeftZeros(4, EmployerZipExt));
    // A negative count is raised to zero first, since as an unsigned number it would become huge.
    Record.PutZeroFilled(143, 6, quint64(qMax(0, figures.W2Count)));
    // Ten amounts of twelve places each run from 149 to 268, right up to the representative's name
    // at 269. Gross payroll, the ninth, lands at 245 and the last is a fixed zero, so adding or
    // moving one shifts the fields after it.
    int position = 149;
    for (TCurrency amount : {figures.WithholdingReported, figures.StateLocalWithholding, figures.TaxPaid,
                             figures.TaxExemptCredit, figures.AmountDue, figures.Overpayment, figures.CreditApplied,
                             figures.Refund, figures.GrossPayroll, TCurrency(0)}) {
        money(position, 12, amount);
        position += 12;
    }
    PutField(269, 28, figures.RepresentativeName);
    PutField(297, 15, figures.RepresentativeTitle);
    PutField(312, 8, figures.ReportDate.toString(QStringLiteral("yyyyMMdd")));
    PutField(320, 10, figures.RepresentativeTelephone);
    PutField(330, 1, figures.CompleteFiling ? QStringLiteral("Y") : QStringLiteral("N"));
    // The same moment the request was given as today, so the record and the reconciliation carry
    // one date.
    PutField(497, 8, now.date().toString(QStringLiteral("yyyyMMdd")));
    PutField(505, 8, now.time().toString(QStringLiteral("HHmmss")) + QStringLiteral("00"));
}

// Whole dollars rounded half up in nine places and "00"; a computed amount
// is written as its magnitude with its sign in the next place.
void TMagW2::PutIdahoDollars(int position, TCurrency amount, bool signed_)
{
    // The sign is taken off first so that rounding goes by the magnitude: -12.50 becomes 13 with a
    // minus behind it.
    const TCurrency magnitude = amount < 0 ? -amount : amount;
    const quint64 dollars = quint64((magnitude + kUnitsPerDollar / 2) / kUnitsPerDollar);
    // Checked before anything is written: nine places hold up to 999,999,999 dollars, and a field
    // without a sign place cannot show a negative amount.
    if ((amount < 0 && !signed_) || IsWiderThan(dollars, 9))
        ErrorAbort(QStringLiteral("The amount at position %1 of the Idaho reconciliation does not fit the %2 file")
                       .arg(position)
                       .arg(QFileInfo(FileName).fileName()));
    // 1,234.56 at position 32 puts 000001235 at 32-40 and "00" at 41-42. A plain amount thus takes
    // eleven places and a signed one twelve, which is how far apart the positions in the Idaho
    // record are.
    Record.PutZeroFilled(position, 9, dollars);
    PutField(position + 9, 2, QStringLiteral("00"));
    if (signed_)
        PutField(position + 11, 1, amount < 0 ? QStringLiteral("-") : QStringLiteral(" "));
}

// The reconciliation the preparer completes in the Idaho dialog.
void TMagW2::BuildIdahoRv()
{
    TIdw2Request request;
    request.Year = TaxYear;
    request.Ein = EmployerEin;
    request.AccountNumber = StateEmployerAccount;
    // Count, wages and tax come from the RS records already built, so the RV must follow them.
    request.W2Count = RsCount;
    request.Wages = StateWagesTotal;
    request.Withheld = StateTaxTotal;
    request.FileName = FileName;
    const TIdw2Reconciliation figures = IDW2->Reconcile(request);
    // Positions 65-86 are filled for the split monthly cycle alone; for the others they stay as
    // the base class built them.
    const bool split = figures.Cycle == TIdahoCycle::SplitMonthly;
    PutField(3, 9, EmployerEin);
    PutField(12, 4, TIDW2::NameControl(EmployerName));
    PutField(16, 9, PadLeftZeros(9, StateEmployerAccount));
    PutField(25, 1, figures.CycleCode());
    PutField(26, 6, QStringLiteral("12") + TaxYear);
    PutIdahoDollars(32, figures.Wages, false);
    // Month 12 and the year: 2024 is written as 122024 at 26-31.
    PutIdahoDollars(43, figures.Withheld, false);
    PutIdahoDollars(54, figures.TotalPayments, false);
    if (split) {
        PutIdahoDollars(65, figures.SplitPayments, false);
        PutIdahoDollars(76, figures.CalendarYearPayments, false);
    }
    PutIdahoDollars(87, figures.RemainingTaxDue, true);
    PutIdahoDollars(99, figures.PenaltyOnTaxDue, false);
    PutIdahoDollars(110, figures.InterestOnTaxDue, false);
    PutIdahoDollars(121, figures.TotalAmountDue, true);
    // The record holds the number of statements twice, here at 133-139 and again at 148-154, with
    // eight zeros between them.
    Record.PutZeroFilled(133, 7, quint64(RsCount));
    PutField(140, 8, QStringLiteral("00000000"));
    Record.PutZeroFilled(148, 7, quint64(RsCount));
    PutIdahoDollars(155, figures.PenaltyForLateFiling, false);
    PutIdahoDollars(166, figures.TotalDue, true);
}

void TMagW2::BuildRFRecord()
{
    TMagW2Base::BuildRFRecord();
    // A state file without a single counted RS record stops the run here, at its end, instead of
    // being completed with no data. Records dropped for having no amounts do not count; files that
    // are not state files skip the check.
    if (IsStateFile() && RsCount == 0)
        ErrorAbort(QStringLiteral("There are no \"") + StateCode + QStringLiteral("\" records to report"));
    ApplyStateRule(TEfw2Type::RF);
}
