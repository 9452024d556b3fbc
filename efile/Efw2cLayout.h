#pragma once
// The SSA EFW2C file "W2REPORT" of W-2c corrections: 1024-character records
// RCA, RCE, RCW, RCO, RCS, RCT, RCU and RCF. Each record type is one table of
// its fields; a correction is a pair, the previously reported value at one
// position and the correct value at another. The writer builds its records
// from the tables and the scan of an existing file reads its fields there.
#include <QByteArray>
#include <QString>
#include <array>
#include <span>
#include <variant>

#include "efile/FixedRecord.h"
#include "foundation/Money.h"

inline constexpr int Efw2cRecordLength = 1024; // without the line end
inline constexpr int Efw2cWagePairCount = 23;
inline constexpr int Efw2cOptionalPairCount = 11;
inline constexpr int Efw2cStatePairCount = 3;
inline constexpr int Efw2cIndicatorPairCount = 3;

enum class TEfw2cType { RCA, RCE, RCW, RCO, RCS, RCT, RCU, RCF };

// "RCA" ... "RCF".
const char* Efw2cTypeName(TEfw2cType type);

// An amount as it was reported and as it is.
struct TEfw2cPair {
    TCurrency Previous = 0;
    TCurrency Correct = 0;
    bool operator==(const TEfw2cPair&) const = default;
};

struct TEfw2cFlagPair {
    bool Previous = false;
    bool Correct = false;
};

// What a file's records carry, set by the run before the call that uses them.
struct TEfw2cFields {
    // RCA
    QString SubmitterEin, UserId, SoftwareVendorCode;
    QString SubmitterName, SubmitterLocationAddress, SubmitterDeliveryAddress, SubmitterCity, SubmitterState,
        SubmitterZip, SubmitterZipExt;
    QString ContactName, ContactPhone, ContactPhoneExt, ContactEmail, ContactFax, PreparerCode;
    bool Resubmission = false;
    QString ResubWfid;
    // RCE
    QString TaxYear, EmployerEin, AgentIndicator, AgentForEin, EstablishmentNumber, EmployerName;
    QString EmployerLocationAddress, EmployerDeliveryAddress, EmployerCity;
    bool EmployerForeign = false;
    QString EmployerState, EmployerZip, EmployerZipExt;
    QString EmployerForeignState, EmployerForeignPostalCode, EmployerCountryCode;
    QString EmploymentCode, KindOfEmployer;
    // RCW, and the employee in RCS. The employee's texts are kept as the bytes
    // the W-2c row stores: a run copies a million of them.
    TFixedText PreviousSsn, Ssn;
    TFixedText PreviousFirstName, PreviousMiddleName, PreviousLastName, FirstName, MiddleName, LastName;
    TFixedText LocationAddress, DeliveryAddress, City;
    bool Foreign = false;
    TFixedText State, Zip, ZipExt, ForeignState, ForeignPostalCode, CountryCode;
    // Box 1, 2, 3, 4, 5, 6, 7, 9, 10, codes D, E, F, G, H, W, box 11, codes Q, C, V, Y, AA, BB, DD.
    std::array<TEfw2cPair, Efw2cWagePairCount> WageAmounts{};
    // Statutory employee, retirement plan, third-party sick pay.
    std::array<TEfw2cFlagPair, Efw2cIndicatorPairCount> Indicators{};
    // RCO: allocated tips, codes A, B, R, S, T, M, N, Z, CC, EE.
    std::array<TEfw2cPair, Efw2cOptionalPairCount> OptionalAmounts{};
    // RCS
    QString StateCode;
    // State taxable wages, state income tax withheld, local taxable wages.
    std::array<TEfw2cPair, Efw2cStatePairCount> StateAmounts{};
    // RCT, RCU and RCF: the totals are sums of the cents written.
    int EmployeeCount = 0;
    std::array<TEfw2cPair, Efw2cWagePairCount> WageTotals{};
    int OptionalCount = 0;
    std::array<TEfw2cPair, Efw2cOptionalPairCount> OptionalTotals{};
    int FileEmployeeCount = 0;
};

enum class TEfw2cKind : quint8 {
    Identifier,   // the record type
    Constant,     // a fixed text
    Text,         // left-justified, blank-filled, cut at the field
    Ssn,          // text; nine zeros when blank
    Indicator,    // "1" or "0"
    ResubText,    // text written only on a resubmission
    AgentCode,    // written only when "1", "2" or "3"
    AgentForEin,  // written only for agent code "1"
    Count,        // zero-filled
    MoneyPair,    // whole cents, previous then correct, by the row's rule
    IndicatorPair // "1"/"0" previous then correct, only when the two differ
};

// When a pair is written.
enum class TEfw2cRule : quint8 {
    None,
    EitherNotZero, // RCW, RCT, RCU
    Differ,        // RCO
    Always,        // RCS
};

// The address fields a row belongs to.
enum class TEfw2cSide : quint8 { Any, Domestic, Foreign };

// One pair of the arrays; Plus is a second pair added to it (codes A and B).
struct TEfw2cAmount {
    enum TSet : quint8 { Wage, Optional, State, WageTotal, OptionalTotal, Indicator };
    TSet Set;
    qint8 Index;
    qint8 Plus = -1;
    bool operator==(const TEfw2cAmount&) const = default;
};

using TEfw2cMember = std::variant<std::monostate, QString TEfw2cFields::*, TFixedText TEfw2cFields::*,
                                  bool TEfw2cFields::*, int TEfw2cFields::*, TEfw2cAmount>;

struct TEfw2cField {
    int Position;        // from 1; a pair's previously reported value
    int Width;           // of each value of a pair
    TEfw2cKind Kind;
    TEfw2cMember Member;
    const char* Name;    // names the field in messages
    int CorrectPosition = 0; // a pair's correct value
    TEfw2cRule Rule = TEfw2cRule::None;
    TEfw2cSide Side = TEfw2cSide::Any;
    bool TEfw2cFields::* ForeignFlag = nullptr; // the flag of the address a Side names
    const char* Value = nullptr;                // a constant's text

    bool IsPair() const { return CorrectPosition > 0; }
};

// The fields of a record type in ascending position order.
std::span<const TEfw2cField> Efw2cFields(TEfw2cType type);
// The record type a record begins with; false for none of the eight.
bool Efw2cTypeOf(QByteArrayView record, TEfw2cType& type);
// The field of a record type that holds the member (its first, when two do).
const TEfw2cField& Efw2cFieldOf(TEfw2cType type, const TEfw2cMember& member);
// The field that covers a position, and whether it is a pair's correct value;
// nullptr for a blank stretch.
const TEfw2cField* Efw2cFieldAt(TEfw2cType type, int position, bool* correct = nullptr);
// A field's characters as they stand in a record, trimmed.
QString Efw2cText(QByteArrayView record, int position, int width);

// The pair a row stands for, in the fields (Plus not added).
TEfw2cPair& Efw2cPairOf(TEfw2cFields& fields, TEfw2cAmount::TSet set, int index);
TEfw2cPair Efw2cPairOf(const TEfw2cFields& fields, TEfw2cAmount::TSet set, int index);
// The pair a money row writes: its pair, with the Plus pair added.
TEfw2cPair Efw2cAmountOf(const TEfw2cFields& fields, const TEfw2cAmount& amount);
