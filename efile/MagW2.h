#pragma once
// The W-2 writer of "W2REPORT": the federal file, and a state file of one
// state ("W2REPORT_" + client id + "." + state). It keeps the state records'
// count and totals for the file, leaves out state records without amounts,
// and applies a state's own rules to each record after the base record is
// built; a state without rules gets the federal layout.
#include <QDateTime>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

#include "efile/MagW2Base.h"

// What a change row writes at its positions, after the base record is built.
enum class TMagW2Format : quint8 {
    Blank,          // blanks
    Zeros,          // "0" characters
    Text,           // left-justified, blank-filled, cut
    ZeroFilled,     // right-justified with "0", the rightmost characters kept
    RightJustified, // right-justified with blanks, the rightmost characters kept
    Money,          // whole cents, zero-filled
    Count,          // zero-filled
};

// Where a change row's value comes from.
enum class TMagW2Source : quint8 {
    None,            // Blank and Zeros take none
    Constant,        // Text
    Member,          // the field Member (a text cut by Cut, after Text unless cut by it; or a money amount)
    Flag,            // Text when Member is set: a text not empty, a flag true, an amount not zero
    ShortAccount,    // Text when the state account has at most Limit characters; else unchanged
    Box14Amount,     // the amount of the last box 14 line beginning with Text
    Box14PlanNumber, // the rest of the last box 14 line beginning with "PP#", trimmed
    Box14PlanFlag,   // Text when there is such a plan number
    LastStateAccount, // the account of the last RS built
    AgentOrEmployerEin, // the agent's EIN when there is an agent, else the employer's
    Box14Whole,      // the whole part of the box 14 amount named by Text
    Today,           // the clock's date "YYYYMMDD"
    Now,             // the clock's time "HHMMSS00"
    Box14Date,       // the rest of the last box 14 line beginning with Text, a US date as "MMDDYYYY"
    RsCount,         // the file's counters and totals
    StateWagesTotal,
    StateTaxTotal,
    LocalTaxTotal,
    StateTaxDollars, // the state tax rounded half up to whole dollars
    StateAndLocalTax,
};

// How much of a text member a change takes.
enum class TMagW2Cut : quint8 {
    Whole,
    Trimmed,
    First,         // the first Limit characters
    Last,          // the last Limit characters
    WithoutPrefix, // without a leading Text
};

struct TMagW2Change {
    int From; // positions from 1, both included
    int To;
    TMagW2Format Format;
    TMagW2Source Source = TMagW2Source::None;
    TEfw2Member Member = {};
    const char* Text = nullptr; // a constant, a prefix, a box 14 name
    int Limit = 0;
    TMagW2Cut Cut = TMagW2Cut::Whole;
    // When set, the value is not written but given to this field: a whole
    // text formatted to the width, a cut one as it is cut.
    QString TEfw2Fields::* Target = nullptr;
};

// The records a state file keeps, one bit per record type.
constexpr quint16 MagW2Keeps(std::initializer_list<TEfw2Type> types)
{
    quint16 mask = 0;
    for (TEfw2Type type : types)
        mask |= quint16(1u << int(type));
    return mask;
}
inline constexpr quint16 kMagW2AllRecords = 0x1ff;

// How a state's RV is made: from its change rows, or from a reconciliation dialog.
enum class TMagW2Rv : quint8 { Rows, Maryland, Idaho };

// One state with rules of its own: the records its file keeps, their changes
// per record type, applied in order on the base record.
struct TMagW2State {
    const char* Code;
    quint16 Records = kMagW2AllRecords;
    std::array<std::span<const TMagW2Change>, 9> Changes{};
    // Given to the fields before the base RS is built.
    std::span<const TMagW2Change> BeforeRs{};
    TMagW2Rv Rv = TMagW2Rv::Rows;
    // The bytes each record takes with its line end, and the RF's.
    int RecordLength = Efw2RecordLength + 2;
    int RfLength = Efw2RecordLength;
    bool Keeps(TEfw2Type type) const { return Records & (1u << int(type)); }
};

// The states with rules of their own, one row each; nullptr for a state
// that keeps the federal layout.
const TMagW2State* MagW2State(const QString& code);
std::span<const TMagW2State> MagW2States();

class TMagW2 : public TMagW2Base {
public:
    // RS records written since the last RA was built, and their amounts as written.
    int RsCount = 0;
    TCurrency StateWagesTotal = 0;
    TCurrency StateTaxTotal = 0;
    TCurrency LocalWagesTotal = 0;
    TCurrency LocalTaxTotal = 0;

    // The active client's, for a reconciliation's representative.
    QString ClientContact, ClientTelephone;
    // The clock for the date and time a state file carries; it is read once
    // per run, so that every record of the file carries the same moment.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    // What a state's rule does to the record just built.
    using TMagW2Base::EmptyRecord;

protected:
    void BuildRARecord() override;
    void BuildRERecord() override;
    void BuildRWRecord() override;
    void BuildRORecord() override;
    void BuildRSRecord() override;
    void BuildRTRecord() override;
    void BuildRURecord() override;
    void BuildRVRecord() override;
    void BuildRFRecord() override;
    TEfileLayout Layout() const override;

private:
    const QDateTime& RunTime() const;
    bool IsStateFile() const { return !StateCode.isEmpty(); }
    void ApplyStateRule(TEfw2Type type);
    void ApplyChange(TEfw2Type type, const TMagW2Change& change);
    void ApplyChanges(TEfw2Type type, std::span<const TMagW2Change> changes);
    QString ChangeText(const TMagW2Change& change) const;
    QString FormattedText(const TMagW2Change& change, int width) const;
    bool IsSet(const TMagW2Change& change) const;
    const QString* Box14Line(const QString& prefix) const;
    QString Box14PlanNumber() const;
    QString Box14Date(const QString& prefix) const;
    QString MemberText(const TMagW2Change& change) const;
    void BuildMarylandRv();
    void BuildIdahoRv();
    void PutIdahoDollars(int position, TCurrency amount, bool signed_);
    TCurrency ChangeAmount(const TMagW2Change& change) const;
    bool RsHasAmounts() const;
    void CountRs();

    mutable std::optional<QDateTime> FRunTime;
};
