#pragma once
// The fixed table of form types. A form type's row number (its "form-type
// index") is a form window's Tag, the position of its flag in a client's
// LockedForms text and the key of its print offsets.
#include <QLatin1StringView>
#include <QString>
#include <array>

struct FormType {
    QLatin1StringView FormName;
    QLatin1StringView PriorTablePrefix; // prefix in last year's database
    QLatin1StringView TablePrefix;      // prefix in this year's database; + client id = table name
    QLatin1StringView TinMatching;      // "1" when IRS TIN matching applies
    QLatin1StringView EDeliverable;     // "1" when the recipient copy may go electronically
    QLatin1StringView LookupMaster;     // "1" recipients, "2" employees, "0" none
    unsigned Facts;                     // FormTypeFact flags
};

// What the engines ask of a form type by its name alone.
enum FormTypeFact : unsigned {
    FormTypeHasAccount = 1u << 0,        // its table has the account column
    FormType1096LowerRow = 1u << 1,      // its box sits on the lower row of the pre-printed 1096
    FormTypeKeepsAmounts = 1u << 2,      // amounts are not carried into a new calendar year by default
    FormTypeCombinedFiling = 1u << 3,    // its clients may file with the states through the IRS
};

inline constexpr int FormTypeCount = 31;

// Rows 0 to 28 have windows and tables; W3 and 1096 only carry print settings.
inline constexpr int FormTypeW2 = 26;
inline constexpr int FormTypeW2C = 27;
inline constexpr int FormTypeW3 = 29;
inline constexpr int FormType1096 = 30;
inline constexpr int FormTypeWithTableCount = 29;

namespace formtype_detail {
constexpr FormType Row(const char* name, const char* prior, const char* prefix,
                       const char* tin, const char* edelivery, const char* master, unsigned facts)
{
    return {QLatin1StringView(name), QLatin1StringView(prior), QLatin1StringView(prefix),
            QLatin1StringView(tin), QLatin1StringView(edelivery), QLatin1StringView(master), facts};
}
constexpr unsigned Acct = FormTypeHasAccount;
constexpr unsigned Low = FormType1096LowerRow;
constexpr unsigned Keep = FormTypeKeepsAmounts;
constexpr unsigned Cfs = FormTypeCombinedFiling;

constexpr std::array<FormType, FormTypeCount> Rows()
{
    return {{
        Row("1099-MISC", "T00A", "T00A", "1", "1", "1", Acct | Low | Keep | Cfs),
        Row("1099-DIV", "T001", "T001", "1", "1", "1", Acct | Cfs),
        Row("1099-INT", "T006", "T006", "1", "1", "1", Acct | Cfs),
        Row("1099-K", "T0MC", "T0MC", "1", "1", "1", Acct | Low),
        Row("1099-OID", "T00D", "T00D", "1", "1", "1", Acct | Low | Cfs),
        Row("1099-PATR", "T007", "T007", "1", "1", "1", Acct | Low | Cfs),
        Row("1099-A", "T004", "T004", "1", "1", "1", Acct | Keep),
        Row("1099-B", "T00B", "T00B", "1", "1", "1", Acct | Keep),
        Row("1099-C", "T005", "T005", "1", "1", "1", Acct | Keep),
        Row("1099-CAP", "T00P", "T00P", "1", "1", "1", Acct | Keep),
        Row("1099-G", "T00F", "T00F", "1", "1", "1", Acct | Cfs),
        Row("1099-H", "T00J", "T00J", "1", "1", "1", 0),
        Row("1099-Q", "T00Q", "T00Q", "1", "1", "1", Acct | Low),
        Row("1099-R", "T009", "T009", "1", "1", "1", Acct | Low | Cfs),
        Row("1099-S", "T00S", "T00S", "1", "1", "1", Acct | Low | Keep),
        Row("1099-LTC", "T00T", "T00T", "1", "1", "1", Acct | Low),
        Row("1099-SA", "T00M", "T00M", "1", "1", "1", Acct | Low),
        Row("1098", "T003", "T003", "1", "1", "1", Acct),
        Row("1098-C", "T00X", "T00X", "1", "0", "1", Keep),
        Row("1098-E", "T002", "T002", "1", "1", "1", Acct),
        Row("1098-T", "T008", "T008", "1", "1", "1", Acct),
        Row("3921", "T00N", "T00N", "0", "1", "1", Acct | Low | Keep),
        Row("3922", "T00Z", "T00Z", "0", "1", "1", Acct | Low | Keep),
        Row("5498", "T00L", "T00L", "1", "1", "1", Acct | Low | Cfs),
        Row("5498-ESA", "T00V", "T00V", "1", "1", "1", Acct | Low),
        Row("5498-SA", "T00K", "T00K", "1", "1", "1", Acct | Low),
        Row("W-2", "T0W2", "T0W2", "0", "1", "2", 0),
        Row("W-2C", "TW2C", "TW2C", "0", "1", "2", 0),
        Row("W-2G", "T00W", "T00W", "1", "0", "1", Keep),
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
