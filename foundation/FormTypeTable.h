#pragma once
// The fixed table of form types. A form type's row number (its "form-type
// index") is a form window's Tag, the position of its flag in a client's
// LockedForms text and the key of its print offsets.
#include <QLatin1StringView>
#include <QString>
#include <array>
#include <span>

// A key of Select Range: its label and the field it looks up.
struct FormTypeRangeKey {
    const char* Label;
    const char* Field;
};

struct FormType {
    QLatin1StringView FormName;
    QLatin1StringView PriorTablePrefix; // prefix in last year's database
    QLatin1StringView TablePrefix;      // prefix in this year's database; + client id = table name
    QLatin1StringView TinMatching;      // "1" when IRS TIN matching applies
    QLatin1StringView EDeliverable;     // "1" when the recipient copy may go electronically
    QLatin1StringView LookupMaster;     // "1" recipients, "2" employees, "0" none
    unsigned Facts;                     // FormTypeFact flags
    int PrintMailPlace;                 // place among the print-and-mail service's files, from 1; 0: none
    // Select Range's keys after "ID Number" when they are the form's own; empty: the common list.
    std::span<const FormTypeRangeKey> RangeKeys;
};

// What the engines ask of a form type by its name alone.
enum FormTypeFact : unsigned {
    FormTypeHasAccount = 1u << 0,        // its table has the account column
    FormType1096LowerRow = 1u << 1,      // its box sits on the lower row of the pre-printed 1096
    FormTypeKeepsAmounts = 1u << 2,      // amounts are not carried into a new calendar year by default
    FormTypeCombinedFiling = 1u << 3,    // its clients may file with the states through the IRS
    FormTypePayerRtn = 1u << 4,          // the payer's routing number goes with the filer's lines
    FormTypeFilerKind = 1u << 5,         // the filer's kind (PSE, EPF or TPP) goes with the filer's lines
    FormTypeStoredTelephone = 1u << 6,   // the filer's telephone is written as the client stored it
    FormTypeControlNumber = 1u << 7,     // its returns carry a control number that may name their files
    FormTypeTinInSsn = 1u << 8,          // its table keeps the taxpayer id in the SSN column
    FormTypeFiledWithSsa = 1u << 9,      // a wage statement: filed with the SSA, not the IRS
    FormTypeW9S = 1u << 10,              // its recipients certify their TIN on Form W-9S (students, borrowers)
    FormTypeCorrectsYear = 1u << 11,     // its returns correct statements of the year they carry, without correction marks
};

inline constexpr int FormTypeCount = 31;

// Rows 0 to 28 have windows and tables; W3 and 1096 only carry print settings.
inline constexpr int FormTypeW2 = 26;
inline constexpr int FormTypeW2C = 27;
inline constexpr int FormTypeW3 = 29;
inline constexpr int FormType1096 = 30;
inline constexpr int FormTypeWithTableCount = 29;

namespace formtype_detail {
constexpr FormType Row(const char* name, const char* prior, const char* prefix, const char* tin,
                       const char* edelivery, const char* master, unsigned facts, int printMailPlace = 0,
                       std::span<const FormTypeRangeKey> rangeKeys = {})
{
    return {QLatin1StringView(name), QLatin1StringView(prior), QLatin1StringView(prefix), QLatin1StringView(tin),
            QLatin1StringView(edelivery), QLatin1StringView(master), facts, printMailPlace, rangeKeys};
}

// The forms whose range keys are their own.
inline constexpr FormTypeRangeKey kDonationKeys[] = {
    {"Donor's Name", "Name1"}, {"Taxpayer ID", "TIN"}, {"Name Control", "NameControl"},
    {"Apartment Number", "Apartment"}, {"City", "City"}, {"State", "State"}, {"Zip Code", "Zip"},
    {"Vehicle ID", "Box3"},
};
inline constexpr FormTypeRangeKey kWinningsKeys[] = {
    {"Transaction", "Box5"}, {"Winner's Name", "Name1"}, {"Date Won", "Box4"}, {"Taxpayer ID", "TIN"},
    {"Name Control", "NameControl"}, {"Apartment Number", "Apartment"}, {"City", "City"}, {"State", "State"},
    {"Zip Code", "Zip"},
};
inline constexpr FormTypeRangeKey kWageKeys[] = {
    {"Control Number", "Control"}, {"Last Name", "LastName"}, {"SSN", "TIN"}, {"City", "City"},
    {"State", "State"}, {"Zip Code", "Zip"}, {"Reporting State #1", "State1"}, {"Reporting State #2", "State2"},
    {"Reporting Local #1", "Local1"}, {"Reporting Local #2", "Local2"}, {"Email Address", "Email"},
};
inline constexpr FormTypeRangeKey kWageCorrectionKeys[] = {
    {"Last Name", "LastName"}, {"SSN", "SSN"}, {"City", "City"}, {"State", "State"}, {"Zip Code", "Zip"},
    {"Email Address", "Email"},
};
constexpr unsigned Acct = FormTypeHasAccount;
constexpr unsigned Low = FormType1096LowerRow;
constexpr unsigned Keep = FormTypeKeepsAmounts;
constexpr unsigned Cfs = FormTypeCombinedFiling;
constexpr unsigned Rtn = FormTypePayerRtn;
constexpr unsigned Kind = FormTypeFilerKind;
constexpr unsigned Phone = FormTypeStoredTelephone;
constexpr unsigned Ctl = FormTypeControlNumber;
constexpr unsigned Ssn = FormTypeTinInSsn;
constexpr unsigned Ssa = FormTypeFiledWithSsa;
constexpr unsigned W9S = FormTypeW9S;
constexpr unsigned Year = FormTypeCorrectsYear;

constexpr std::array<FormType, FormTypeCount> Rows()
{
    return {{
        Row("1099-MISC", "T00A", "T00A", "1", "1", "1", Acct | Low | Keep | Cfs, 15),
        Row("1099-DIV", "T001", "T001", "1", "1", "1", Acct | Cfs, 9),
        Row("1099-INT", "T006", "T006", "1", "1", "1", Acct | Cfs | Rtn, 12),
        Row("1099-K", "T0MC", "T0MC", "1", "1", "1", Acct | Low | Kind, 13),
        Row("1099-OID", "T00D", "T00D", "1", "1", "1", Acct | Low | Cfs, 16),
        Row("1099-PATR", "T007", "T007", "1", "1", "1", Acct | Low | Cfs, 17),
        Row("1099-A", "T004", "T004", "1", "1", "1", Acct | Keep, 5),
        Row("1099-B", "T00B", "T00B", "1", "1", "1", Acct | Keep, 6),
        Row("1099-C", "T005", "T005", "1", "1", "1", Acct | Keep, 7),
        Row("1099-CAP", "T00P", "T00P", "1", "1", "1", Acct | Keep, 8),
        Row("1099-G", "T00F", "T00F", "1", "1", "1", Acct | Cfs, 10),
        Row("1099-H", "T00J", "T00J", "1", "1", "1", 0, 11),
        Row("1099-Q", "T00Q", "T00Q", "1", "1", "1", Acct | Low, 18),
        Row("1099-R", "T009", "T009", "1", "1", "1", Acct | Low | Cfs, 19),
        Row("1099-S", "T00S", "T00S", "1", "1", "1", Acct | Low | Keep, 20),
        Row("1099-LTC", "T00T", "T00T", "1", "1", "1", Acct | Low, 14),
        Row("1099-SA", "T00M", "T00M", "1", "1", "1", Acct | Low, 21),
        Row("1098", "T003", "T003", "1", "1", "1", Acct, 1),
        Row("1098-C", "T00X", "T00X", "1", "0", "1", Keep, 2, kDonationKeys),
        Row("1098-E", "T002", "T002", "1", "1", "1", Acct | W9S, 3),
        Row("1098-T", "T008", "T008", "1", "1", "1", Acct | W9S, 4),
        Row("3921", "T00N", "T00N", "0", "1", "1", Acct | Low | Keep, 22),
        Row("3922", "T00Z", "T00Z", "0", "1", "1", Acct | Low | Keep, 23),
        Row("5498", "T00L", "T00L", "1", "1", "1", Acct | Low | Cfs, 24),
        Row("5498-ESA", "T00V", "T00V", "1", "1", "1", Acct | Low, 25),
        Row("5498-SA", "T00K", "T00K", "1", "1", "1", Acct | Low, 26),
        Row("W-2", "T0W2", "T0W2", "0", "1", "2", Ssa | Phone | Ctl, 28, kWageKeys),
        Row("W-2C", "TW2C", "TW2C", "0", "1", "2", Ssa | Ssn | Year, 0, kWageCorrectionKeys),
        Row("W-2G", "T00W", "T00W", "1", "0", "1", Keep | Phone, 27, kWinningsKeys),
        Row("W3", "", "", "0", "0", "0", 0),
        Row("1096", "", "", "0", "0", "0", 0),
    }};
}
} // namespace formtype_detail

inline constexpr std::array<FormType, FormTypeCount> FormTypeTable = formtype_detail::Rows();

// The row of a form-type index; throws std::out_of_range for an index outside 0..30.
const FormType& FormTypeRow(int index);

// The index of the row whose FormName is exactly `formName` (case included); -1 when none.
int FormTypeIndexOfName(const QString& formName);

// The form type of a table named prefix + client id, from its first four
// characters; -1 for a table of no form type (such as "TW3C").
int FormTypeIndexOfTable(const QString& tableName);

// The lock flag of a form type in a client's LockedForms text: the character at
// position index + 1 (1-based) is "1". A name in no row, or a text too short to
// hold the position, counts as not locked.
bool FormLockFlag(const QString& lockedForms, const QString& formName);

// Whether the form type named `formName` has `fact`; false for a name in no row.
bool FormTypeHasFact(const QString& formName, FormTypeFact fact);
