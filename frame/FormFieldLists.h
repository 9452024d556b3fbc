#pragma once
// The lists the engines read, derived once at compile time from a form's
// field table: a form writes each field once, in its TFormField row, and
// WithFieldTable fills the description's lists from the rows and from the
// columns every form shares.
#include <array>
#include <cstddef>
#include <string_view>

#include "frame/FormDescription.h"

namespace FormFieldLists {

using TPick = bool (*)(const TFormField&);

constexpr bool Same(const char* a, const char* b)
{
    return std::string_view(a) == std::string_view(b);
}

template <const auto& Fields, TPick Pick>
constexpr std::size_t CountOf()
{
    std::size_t count = 0;
    for (const TFormField& field : Fields)
        count += Pick(field) ? 1 : 0;
    return count;
}

template <const auto& Fields, TPick Pick>
constexpr auto PickNames()
{
    std::array<const char*, CountOf<Fields, Pick>()> names{};
    std::size_t i = 0;
    for (const TFormField& field : Fields)
        if (Pick(field))
            names[i++] = field.Name;
    return names;
}
template <const auto& Fields, TPick Pick>
inline constexpr auto kNames = PickNames<Fields, Pick>();

// The first row picked, or null.
template <const auto& Fields, TPick Pick>
constexpr const char* FirstName()
{
    for (const TFormField& field : Fields)
        if (Pick(field))
            return field.Name;
    return nullptr;
}

constexpr bool IsAmount(const TFormField& f) { return f.Kind == TFormFieldKind::Amount; }
constexpr bool IsSummed(const TFormField& f) { return IsAmount(f) && (f.Uses & TFieldUse::NotSummed) == 0; }
constexpr bool IsZeroed(const TFormField& f)
{
    const bool number = f.Kind == TFormFieldKind::Whole || f.Kind == TFormFieldKind::Decimal;
    return f.Kind == TFormFieldKind::Amount || f.Kind == TFormFieldKind::Count
        || (number && (f.Uses & TFieldUse::Zeroed) != 0);
}
constexpr bool IsFlag(const TFormField& f) { return f.Kind == TFormFieldKind::Flag; }
constexpr bool IsCount(const TFormField& f) { return f.Kind == TFormFieldKind::Count; }
template <unsigned Use>
constexpr bool Uses(const TFormField& f) { return (f.Uses & Use) != 0; }
constexpr bool IsImported(const TFormField& f)
{
    return f.Kind != TFormFieldKind::Calculated && !(f.Uses & TFieldUse::NotImported);
}

// The shared names and the rows that have a place, merged: a row takes its
// place (1-based), the shared names it does not name fill the others in order.
template <const auto& Fields, const auto& Shared, int TFormField::*Place>
constexpr std::size_t MergedSize()
{
    std::size_t size = 0;
    for (const char* name : Shared) {
        bool placed = false;
        for (const TFormField& field : Fields)
            placed = placed || (field.*Place > 0 && Same(field.Name, name));
        size += placed ? 0 : 1;
    }
    for (const TFormField& field : Fields)
        size += field.*Place > 0 ? 1 : 0;
    return size;
}

template <const auto& Fields, const auto& Shared, int TFormField::*Place>
constexpr auto MergeNames()
{
    std::array<const char*, MergedSize<Fields, Shared, Place>()> names{};
    for (const TFormField& field : Fields)
        if (field.*Place > 0)
            names.at(std::size_t(field.*Place - 1)) = field.Name;
    std::size_t next = 0;
    for (const char* name : Shared) {
        bool placed = false;
        for (const TFormField& field : Fields)
            placed = placed || (field.*Place > 0 && Same(field.Name, name));
        if (placed)
            continue;
        while (names.at(next))
            ++next;
        names.at(next) = name;
    }
    return names;
}
template <const auto& Fields, const auto& Shared, int TFormField::*Place>
inline constexpr auto kMerged = MergeNames<Fields, Shared, Place>();

// ---- Shared lists -------------------------------------------------------------------------

// Export's available fields every form offers, around the form's own.
inline constexpr const char* kExportShared[] = {
    "Email", "BulkTinResult", "NameControl", "CFSP", "Account",
    "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "W9Date", "TaxpayerID",
};
// ... by a form that keeps no e-mail of its own.
inline constexpr const char* kExportSharedWithoutEmail[] = {
    "BulkTinResult", "NameControl", "CFSP", "Account",
    "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "W9Date", "TaxpayerID",
};
template <bool Email>
constexpr const auto& ExportShared()
{
    if constexpr (Email)
        return kExportShared;
    else
        return kExportSharedWithoutEmail;
}
// The print-and-mail columns every form starts with.
inline constexpr const char* kMailShared[] = {
    "CorrectedG", "TaxpayerID", "Name1", "Name2", "Street", "Street2", "Apartment", "Foreign", "Street3",
    "City", "State", "Zip", "ZipExt", "Account",
};
// Rolled forward for every form, after the recipient.
inline constexpr const char* kRollAlwaysShared[] = {"BulkTinResult", "BulkTinId", "Email"};
inline constexpr const char* kRollAlwaysSharedWithoutEmail[] = {"BulkTinResult", "BulkTinId"};
template <bool Email>
constexpr std::span<const char* const> RollAlwaysShared()
{
    if constexpr (Email)
        return kRollAlwaysShared;
    else
        return kRollAlwaysSharedWithoutEmail;
}
// Replaced by a rolled-up text import line for every form.
inline constexpr const char* kImportReplacedShared[] = {"Email"};

// ---- Text import --------------------------------------------------------------------------

constexpr TImportReader ImportReader(const TFormField& field)
{
    switch (field.Kind) {
    case TFormFieldKind::Amount: return TImportReader::Amount;
    case TFormFieldKind::Count:
    case TFormFieldKind::Whole:
        if ((field.Uses & TFieldUse::BoundedWhole) != 0)
            return TImportReader::BoundedWhole;
        return (field.Uses & TFieldUse::StrictWhole) != 0 ? TImportReader::StrictWhole : TImportReader::Whole;
    case TFormFieldKind::Decimal:
        return (field.Uses & TFieldUse::StrictWhole) != 0 ? TImportReader::StrictDecimal : TImportReader::Decimal;
    case TFormFieldKind::Flag:
        return field.ImportSecondFlag != nullptr ? TImportReader::TwoFlagCode : TImportReader::Flag;
    case TFormFieldKind::Date:
        if ((field.Uses & TFieldUse::KeptDate) != 0)
            return TImportReader::DateOrKept;
        if ((field.Uses & TFieldUse::YearDate) != 0)
            return TImportReader::YearDate;
        if ((field.Uses & TFieldUse::YearEndDate) != 0)
            return TImportReader::YearEndDate;
        return (field.Uses & TFieldUse::BlankDate) != 0 ? TImportReader::DateOrBlank : TImportReader::Date;
    default:
        if ((field.Uses & TFieldUse::BoundedWhole) != 0)
            return TImportReader::BoundedText;
        if ((field.Uses & TFieldUse::TaxYear) != 0)
            return TImportReader::TaxYear;
        if ((field.Uses & TFieldUse::MaskedCode) != 0)
            return TImportReader::MaskedCode;
        return (field.Uses & TFieldUse::ListedCode) != 0 ? TImportReader::ListedCode : TImportReader::Text;
    }
}

// The text import's tail every form shares: printed mark, e-mail, client id.
inline constexpr TImportColumn kImportTail[] = {
    {"Printed", TImportReader::Flag}, {"Email", TImportReader::Text}, {"", TImportReader::ClientId}};
// ... of a form without an e-mail column.
inline constexpr TImportColumn kImportTailWithoutEmail[] = {
    {"Printed", TImportReader::Flag}, {"", TImportReader::ClientId}};

template <bool Email>
constexpr std::span<const TImportColumn> ImportTail()
{
    if constexpr (Email)
        return kImportTail;
    else
        return kImportTailWithoutEmail;
}

template <const auto& Fields, bool Email>
constexpr auto ImportColumns()
{
    constexpr std::size_t tail = Email ? std::size(kImportTail) : std::size(kImportTailWithoutEmail);
    std::array<TImportColumn, CountOf<Fields, IsImported>() + tail> columns{};
    std::size_t i = 0;
    for (const TFormField& field : Fields)
        if (IsImported(field))
            columns[i++] = {field.Name,          ImportReader(field), TImportUse::NewOnly, field.ImportMost,
                            field.YearOf,        field.ImportRefused, field.ImportSecondFlag,
                            (field.Uses & TFieldUse::AnyLatestDate) != 0};
    for (const TImportColumn& column : ImportTail<Email>())
        columns[i++] = column;
    return columns;
}
template <const auto& Fields, bool Email>
inline constexpr auto kImportColumns = ImportColumns<Fields, Email>();

template <const auto& Fields>
constexpr auto ImportReplaced()
{
    constexpr auto own = kNames<Fields, Uses<TFieldUse::ImportReplaced>>;
    std::array<const char*, own.size() + std::size(kImportReplacedShared)> names{};
    std::size_t i = 0;
    for (const char* name : own)
        names[i++] = name;
    for (const char* name : kImportReplacedShared)
        names[i++] = name;
    return names;
}
template <const auto& Fields>
inline constexpr auto kImportReplaced = ImportReplaced<Fields>();

// ---- Roll forward -------------------------------------------------------------------------

template <const auto& Fields, bool Cfsp, bool Email>
constexpr auto RollAlways()
{
    constexpr auto own = kNames<Fields, Uses<TFieldUse::RollAlways>>;
    std::array<const char*, (Cfsp ? 1 : 0) + own.size() + RollAlwaysShared<Email>().size()> names{};
    std::size_t i = 0;
    if (Cfsp)
        names[i++] = "CFSP";
    for (const char* name : own)
        names[i++] = name;
    for (const char* name : RollAlwaysShared<Email>())
        names[i++] = name;
    return names;
}
template <const auto& Fields, bool Cfsp, bool Email>
inline constexpr auto kRollAlways = RollAlways<Fields, Cfsp, Email>();

// ---- E-file -------------------------------------------------------------------------------

// The payee record's amount codes in the order of their amount fields.
inline constexpr std::string_view kAmountCodes = "123456789ABCDEFG";

constexpr int AmountCodeIndex(char code)
{
    const std::size_t at = kAmountCodes.find(code);
    return at == std::string_view::npos ? -1 : int(at);
}

// The twelve positions of an amount code, read when `when` says.
constexpr TIrstaxStretch IrstaxAmountStretch(char code, TIrstaxWhen when)
{
    const int first = 55 + 12 * AmountCodeIndex(code);
    return {first, first + 11, TIrstaxReader::Amount, when};
}

constexpr bool HasAmountCode(const TFormField& f) { return f.AmountCode != 0; }

template <const auto& Fields>
constexpr auto EfileAmounts()
{
    std::array<TEfileAmount, CountOf<Fields, HasAmountCode>()> amounts{};
    std::size_t i = 0;
    for (char code : kAmountCodes)
        for (const TFormField& field : Fields)
            if (field.AmountCode == code)
                amounts[i++] = {code, field.Name};
    return amounts;
}
template <const auto& Fields>
inline constexpr auto kEfileAmounts = EfileAmounts<Fields>();

constexpr bool HasWriter(const TFormField& f) { return f.Writer != nullptr; }

constexpr TEfileFillKind FillKind(TFormFieldKind kind)
{
    switch (kind) {
    case TFormFieldKind::Flag: return TEfileFillKind::Flag;
    case TFormFieldKind::Count:
    case TFormFieldKind::Whole: return TEfileFillKind::Number;
    case TFormFieldKind::Decimal: return TEfileFillKind::Decimal;
    case TFormFieldKind::Date: return TEfileFillKind::Date;
    default: return TEfileFillKind::Text;
    }
}

inline constexpr std::array<TEfileFill, 0> kNoEfileFills{};

// The writer fields the rows fill, then the form's own fills (choices and
// combined fields) in their order: of a choice, a later line wins.
template <const auto& Fields, const auto& MoreFills>
constexpr auto EfileFills()
{
    std::array<TEfileFill, CountOf<Fields, HasWriter>() + std::size(MoreFills)> fills{};
    std::size_t i = 0;
    for (const TFormField& field : Fields)
        if (HasWriter(field))
            fills[i++] = {field.Writer, FillKind(field.Kind), field.Name};
    for (const TEfileFill& fill : MoreFills)
        fills[i++] = fill;
    return fills;
}
template <const auto& Fields, const auto& MoreFills>
inline constexpr auto kEfileFills = EfileFills<Fields, MoreFills>();

// ---- IRSTAX import ------------------------------------------------------------------------

constexpr bool ReadsIrstax(const TFormField& f)
{
    return f.Irstax.First > 0 || (f.Kind == TFormFieldKind::Amount && f.AmountCode != 0);
}
constexpr bool ReadsIrstaxToo(const TFormField& f) { return f.IrstaxToo.First > 0; }

// The account's stretch, then each row's: its own, or its amount code's,
// then its place in the other year's layout.
template <const auto& Fields, TIrstaxReader Account, TIrstaxWhen AmountsWhen>
constexpr auto IrstaxFields()
{
    std::array<TIrstaxField, 1 + CountOf<Fields, ReadsIrstax>() + CountOf<Fields, ReadsIrstaxToo>()> stretches{};
    std::size_t i = 0;
    stretches[i++] = {21, 40, "Account", Account};
    for (const TFormField& field : Fields) {
        if (ReadsIrstax(field)) {
            const TIrstaxStretch& own = field.Irstax;
            if (own.First > 0) {
                stretches[i++] = {own.First, own.Last, field.Name, own.Reader, own.When, own.Mark};
            } else {
                const TIrstaxWhen when = own.When != TIrstaxWhen::Always ? own.When : AmountsWhen;
                const TIrstaxStretch coded = IrstaxAmountStretch(field.AmountCode, when);
                stretches[i++] = {coded.First, coded.Last, field.Name, coded.Reader, coded.When};
            }
        }
        if (ReadsIrstaxToo(field)) {
            const TIrstaxStretch& too = field.IrstaxToo;
            stretches[i++] = {too.First, too.Last, field.Name, too.Reader, too.When, too.Mark};
        }
    }
    return stretches;
}
template <const auto& Fields, TIrstaxReader Account, TIrstaxWhen AmountsWhen>
inline constexpr auto kIrstaxFields = IrstaxFields<Fields, Account, AmountsWhen>();

} // namespace FormFieldLists

// What a form says beside its rows: the few list facts that are not a field's.
struct TFieldTableOptions {
    bool RollCfsp = true;                                  // CFSP rolled forward (participant states only)
    TIrstaxReader IrstaxAccount = TIrstaxReader::Text;     // how the account number is read
    TIrstaxWhen IrstaxAmounts = TIrstaxWhen::Amounts;      // when the coded amounts are read
    bool ImportEmail = true;                               // the text import line has an e-mail column
    // False: no e-mail rolled forward or offered to export (the table still stores and backs one up).
    bool EmailRolledAndExported = true;
};

// The description with its lists filled from the field table; `MoreFills` are
// the e-file fills that are not one field's (choices, combined fields).
template <const auto& Fields, TFieldTableOptions Options = TFieldTableOptions{},
          const auto& MoreFills = FormFieldLists::kNoEfileFills>
TFormDescription WithFieldTable(TFormDescription form)
{
    using namespace FormFieldLists;
    form.Fields = Fields;
    form.Rules.FalseAtInsert = kNames<Fields, IsFlag>;
    form.Rules.ZeroAtInsert = kNames<Fields, IsZeroed>;
    form.Rules.RememberedFields = kNames<Fields, Uses<TFieldUse::Remembered>>;
    form.Totals.Summed = kNames<Fields, IsSummed>;
    form.Totals.AmountTotal = kNames<Fields, Uses<TFieldUse::AmountTotal>>;
    form.Totals.Federal = FirstName<Fields, Uses<TFieldUse::Federal>>();
    form.Totals.Count = FirstName<Fields, IsCount>();
    form.Exchange.ExportAvailable = kMerged<Fields, ExportShared<Options.EmailRolledAndExported>(), &TFormField::Export>;
    form.Exchange.PrintAndMailFields = kMerged<Fields, kMailShared, &TFormField::Mail>;
    form.RollForward.Always = kRollAlways<Fields, Options.RollCfsp, Options.EmailRolledAndExported>;
    form.RollForward.Boxes = kNames<Fields, Uses<TFieldUse::RollBox>>;
    form.TextImport.Columns = kImportColumns<Fields, Options.ImportEmail>;
    form.TextImport.Replaced = kImportReplaced<Fields>;
    form.IrstaxImport.Fields = kIrstaxFields<Fields, Options.IrstaxAccount, Options.IrstaxAmounts>;
    form.Efile.Amounts = kEfileAmounts<Fields>;
    form.Efile.Fields = kEfileFills<Fields, MoreFills>;
    form.Efile.StateTax = kNames<Fields, Uses<TFieldUse::StateTax>>;
    form.Efile.LocalTax = kNames<Fields, Uses<TFieldUse::LocalTax>>;
    return form;
}
