#pragma once
// The SSA EFW2 file "W2REPORT": 512-character records RA, RE, RW, RO, RS,
// RT, RU, RV and RF. Each record type is one table of its fields (position,
// width, kind, member); the writer builds its records from the tables, and
// whatever reads a file back (the append list, the import) finds its fields
// in the same tables.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <span>
#include <variant>

#include "efile/FixedRecord.h"
#include "foundation/Money.h"

inline constexpr int Efw2RecordLength = 512; // without the line end
inline constexpr int Efw2RwAmountCount = 23;
inline constexpr int Efw2RoAmountCount = 18;

enum class TEfw2Type { RA, RE, RW, RO, RS, RT, RU, RV, RF };

// "RA" ... "RF".
const char* Efw2TypeName(TEfw2Type type);

// A box 12 code of up to two bytes as one number, its length included; a
// longer one matches none. Inline: the W-2 and W-2c runs key every slot of
// every row.
inline quint32 Efw2CodeKey(QByteArrayView code)
{
    if (code.size() > 2)
        return ~0u;
    quint32 key = quint32(code.size()) << 16;
    for (qsizetype i = 0; i < code.size(); ++i)
        key |= quint32(uchar(code[i])) << (8 * i);
    return key;
}

// What a file's records carry: the submitter, the employer, one employee and
// one of his states, and the counters and totals of the block and the file.
struct TEfw2Fields {
    // RA
    QString SubmitterEin, UserId, SoftwareVendorCode;
    bool Resubmission = false;
    QString ResubWfid;
    QString CompanyName, CompanyLocationAddress, CompanyDeliveryAddress, CompanyCity, CompanyState, CompanyZip,
        CompanyZipExt;
    bool CompanyForeign = false;
    QString CompanyForeignState, CompanyForeignPostalCode, CompanyCountryCode;
    QString SubmitterName, SubmitterLocationAddress, SubmitterDeliveryAddress, SubmitterCity, SubmitterState,
        SubmitterZip, SubmitterZipExt;
    bool SubmitterForeign = false;
    QString SubmitterForeignState, SubmitterForeignPostalCode, SubmitterCountryCode;
    QString ContactName, ContactPhone, ContactPhoneExt, ContactEmail, ContactFax, PreparerCode;
    // RE
    QString TaxYear, AgentIndicator, EmployerEin, AgentEin, AgentForEin;
    bool TerminatingBusiness = false;
    QString EstablishmentNumber, OtherEin, EmployerName, EmployerLocationAddress, EmployerDeliveryAddress,
        EmployerCity, EmployerState, EmployerZip, EmployerZipExt;
    bool EmployerForeign = false;
    QString EmployerForeignState, EmployerForeignPostalCode, EmployerCountryCode, EmploymentCode, KindOfEmployer,
        TaxJurisdiction;
    bool ThirdPartySickPayPayer = false;
    TCurrency ThirdPartySickPayTax = 0;
    // RW, and the employee in RS. The employee's texts are kept as the bytes
    // the W-2 row stores: a run copies a million of them.
    TFixedText EmployeeSsn, EmployeeFirstName, EmployeeMiddleName, EmployeeLastName, EmployeeSuffix,
        EmployeeLocationAddress, EmployeeDeliveryAddress, EmployeeCity, EmployeeState;
    QString EmployeeStateFips;
    TFixedText EmployeeZip, EmployeeZipExt;
    bool EmployeeForeign = false;
    TFixedText EmployeeForeignState, EmployeeForeignPostalCode, EmployeeCountryCode;
    std::array<QString, 4> Box14Lines;
    std::array<TCurrency, Efw2RwAmountCount> RwAmounts{};
    bool StatutoryEmployee = false, RetirementPlan = false, ThirdPartySickPay = false;
    // RO
    int RoCount = 0;
    std::array<TCurrency, Efw2RoAmountCount> RoAmounts{};
    // RS
    QString StateFips, TaxingEntityCode, OptionalCode, ReportingPeriod;
    TCurrency SquiTotalWages = 0, SquiTaxableWages = 0;
    QString StateEmployerAccount;
    TCurrency StateTaxableWages = 0, StateIncomeTax = 0;
    QString OtherStateData, TaxTypeCode;
    TCurrency LocalTaxableWages = 0, LocalIncomeTax = 0;
    QString StateControlNumber, SupplementalData1, SupplementalData2;
    QString FliPlanNumber;
    TCurrency FliAmount = 0;
    // RT, RU and RF: the totals are sums of the cents written in the RW and RO
    // records, which is what the SSA adds up to check them.
    int RwCount = 0;
    std::array<TCurrency, Efw2RwAmountCount> RtTotals{};
    std::array<TCurrency, Efw2RoAmountCount> RuTotals{};
    int FileRwCount = 0;
};

enum class TEfw2Kind : quint8 {
    Identifier,         // the record type
    Constant,           // a fixed text
    Text,               // left-justified, blank-filled, cut at the field
    Ssn,                // text; nine zeros when blank
    Indicator,          // "1" or "0"
    Money,              // whole cents, zero-filled; never signed
    Zeros,              // an amount the file always holds as zero
    Count,              // zero-filled
    AgentCode,          // RE 7: written only when "1", "2" or "3"
    EmployerOrAgentEin, // RE 8-16: the agent's EIN when there is an agent
    AgentForEin,        // RE 17-25: written only for agent code "1"
    Jurisdiction,       // RE 220: blank for "?"
};

// Which address fields a row belongs to: the state and ZIP of a domestic
// address, or the three fields of a foreign one.
enum class TEfw2Side : quint8 { Any, Domestic, Foreign };

// One of the amounts held in the four arrays. An RW or RO amount adds its
// written cents into the total of the same index; Plus is a second amount of
// the same field (codes A and B of the RO); Totalled is false for a field
// that repeats another.
struct TEfw2Amount {
    enum TSet : quint8 { Rw, Ro, RtTotal, RuTotal };
    TSet Set;
    qint8 Index;
    qint8 Plus = -1;
    bool Totalled = true;
    bool operator==(const TEfw2Amount&) const = default;
};

using TEfw2Member = std::variant<std::monostate, QString TEfw2Fields::*, TFixedText TEfw2Fields::*,
                                 bool TEfw2Fields::*, TCurrency TEfw2Fields::*, int TEfw2Fields::*, TEfw2Amount>;

struct TEfw2Field {
    int Position; // from 1
    int Width;
    TEfw2Kind Kind;
    TEfw2Member Member;
    const char* Name; // names the field in messages: "Box 1 (wages, tips, other compensation)"
    TEfw2Side Side = TEfw2Side::Any;
    bool TEfw2Fields::* Foreign = nullptr; // the flag of the address a Side names
    const char* Value = nullptr;           // a constant's text
};

// The fields of a record type in ascending position order.
std::span<const TEfw2Field> Efw2Fields(TEfw2Type type);
// The record type that a record begins with; false for none of the nine.
bool Efw2TypeOf(const QByteArray& record, TEfw2Type& type);
// The field of a record type that holds the member (its first, when two do).
const TEfw2Field& Efw2FieldOf(TEfw2Type type, const TEfw2Member& member);
// The field that covers a position; nullptr for a blank stretch.
const TEfw2Field* Efw2FieldAt(TEfw2Type type, int position);
// A field's characters as they stand in a record, trimmed.
QString Efw2Text(const QByteArray& record, const TEfw2Field& field);

// The amount a row stands for, in the fields.
TCurrency& Efw2Amount(TEfw2Fields& fields, const TEfw2Amount& amount);
TCurrency Efw2Amount(const TEfw2Fields& fields, const TEfw2Amount& amount);
