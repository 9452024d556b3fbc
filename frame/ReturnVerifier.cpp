/*
 * Checks a filer and then its returns one row at a time, sending each finding as a line of text to
 * a sink the caller supplies. CheckFiler reads only the copied client fields. CheckRow runs the
 * shared checks in a fixed order and then walks the form's own rows, which can pull the account,
 * CFSP and negative-amount checks out of their usual place and into the list. Two counters build
 * up over the CheckRow calls, so AddMissingTinSummary belongs after the last row, and a second run
 * needs a new object.
 */
#include "frame/ReturnVerifier.h"

#include <algorithm>

#include "foundation/Pelm.h"
#include "foundation/StrTable.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

constexpr double kVerifyTooManyMissingPercent = 20;

// A field the table lacks reads as an empty string, so it looks the same as one left blank. Checks
// on columns that some forms don't have must therefore ask HasColumn first, as CheckAccount and
// CheckCfsp do.
QString VerifyText(TDataSet& row, const char* field)
{
    const TField* found = row.FindField(QLatin1String(field));
    return found ? found->AsString() : QString();
}

bool VerifyFlag(TDataSet& row, const char* field)
{
    const TField* found = row.FindField(QLatin1String(field));
    return found && !found->IsNull() && found->AsBoolean();
}

bool VerifyBlank(const QString& text)
{
    return !IsNotBlank(text);
}

bool VerifyBlankField(TDataSet& row, const char* field)
{
    return VerifyBlank(VerifyText(row, field));
}

// A missing or null amount counts as 0. With 500 in one box and nothing in the box that limits it,
// a comparison sees 500 > 0 and reports a finding.
qint64 VerifyAmount(TDataSet& row, const char* field)
{
    const TField* found = row.FindField(QLatin1String(field));
    return found && !found->IsNull() ? found->AsCurrency() : 0;
}

// Tells whether one row of the form's description has something to report; true means its text
// goes to the log.
bool VerifyRowFinds(const TVerifyRow& check, TDataSet& row)
{
    switch (check.Kind) {
    case TVerifyRowKind::BlankUnlessForeign:
        if (VerifyFlag(row, "Foreign"))
            return false;
        // Once the row is known not to be foreign, the check is the same as for Blank.
        [[fallthrough]];
    case TVerifyRowKind::Blank:
        // The finding needs all the listed fields blank; a single filled one clears it. An empty
        // list would pass the loop and count as a finding on every row.
        for (const char* field : check.Fields)
            if (!VerifyBlankField(row, field))
                return false;
        return true;
    case TVerifyRowKind::Exceeds:
        // Needs exactly two fields, the amount and then its limit; with another number of fields
        // nothing is reported. Equal amounts pass.
        return check.Fields.size() == 2 && VerifyAmount(row, check.Fields[0]) > VerifyAmount(row, check.Fields[1]);
    case TVerifyRowKind::Own:
        // An empty function means no finding, and testing it first avoids calling it.
        return check.Fails && check.Fails(row);
    case TVerifyRowKind::Cfsp:
    case TVerifyRowKind::Negatives:
    case TVerifyRowKind::Account:
        return false; // the verifier's own findings, run where the row stands
    }
    return false;
}

// The stored whole numbers; the counter is numbered by the table and never below zero.
bool IsWholeNumber(TFieldType type)
{
    return type == TFieldType::Integer || type == TFieldType::SmallInt;
}

} // namespace

// The form is held by reference and must outlive the verifier, while the client is copied, so
// later changes to the caller's client are not seen. The sink is called without a test, so it must
// not be empty.
TReturnVerifier::TReturnVerifier(const TFormDescription& form, const TVerifyClient& client, TLineSink addLine)
    : FForm(form), FClient(client), FAddLine(std::move(addLine))
{
}

// The format must contain %1, which is replaced by the client's id.
void TReturnVerifier::AddClientLine(const char* format)
{
    FAddLine(QString::fromLatin1(format).arg(FClient.Id));
}

void TReturnVerifier::AddRowLine(int id, const QString& text)
{
    FAddLine(QStringLiteral("ID # ") + QString::number(id) + QStringLiteral(": ") + text);
}

// ---- The filer ----------------------------------------------------------------------------

void TReturnVerifier::CheckFiler()
{
    // A blank TIN is not an invalid one: either gives the one line.
    if (IsInvalidTaxpayerId(FClient.Tin) || VerifyBlank(FClient.Tin))
        AddClientLine("Taxpayer ID (TIN) for client \"%1\" is not valid");
    if (VerifyBlank(FClient.Name1))
        AddClientLine("Name line 1 for client \"%1\" not specified");
    if (VerifyBlank(FClient.Street1))
        AddClientLine("Address line 1 for client \"%1\" not specified");
    CheckFilerAddress();
    CheckCorporateAddress();
}

void TReturnVerifier::CheckFilerAddress()
{
    // A foreign filer is asked for no city, state or zip; name and street were already checked in
    // CheckFiler.
    if (FClient.Foreign)
        return;
    if (VerifyBlank(FClient.City))
        AddClientLine("City for client \"%1\" not specified");
    if (VerifyBlank(FClient.State))
        AddClientLine("State for client \"%1\" not specified");
    if (VerifyBlank(FClient.Zip))
        AddClientLine("Zip code for client \"%1\" not specified");
}

void TReturnVerifier::CheckCorporateAddress()
{
    if (!FClient.CorporateApplies)
        return;
    if (VerifyBlank(FClient.CorporateName1))
        AddClientLine("Corporate name line 1 for client \"%1\" not specified");
    if (VerifyBlank(FClient.CorporateStreet1))
        AddClientLine("Corporate address line 1 for client \"%1\" not specified");
    // As with the filer's own address, a foreign corporate address still needs its name and street
    // but not the rest.
    if (FClient.CorporateForeign)
        return;
    if (VerifyBlank(FClient.CorporateCity))
        AddClientLine("Corporate city for client \"%1\" not specified");
    if (VerifyBlank(FClient.CorporateState))
        AddClientLine("Corporate state for client \"%1\" not specified");
    if (VerifyBlank(FClient.CorporateZip))
        AddClientLine("Corporate Zip code for client \"%1\" not specified");
}

// ---- The returns --------------------------------------------------------------------------

void TReturnVerifier::CheckRow(TDataSet& row)
{
    if (VerifyFlag(row, "Void"))
        return;
    // Counted before the checks, so FNonVoid is never below FMissingTins when the summary divides
    // by it.
    ++FNonVoid;
    const TField* counter = row.FindField(QStringLiteral("Counter"));
    // Without a counter value the row's findings appear under "ID # 0".
    const int id = counter && !counter->IsNull() ? counter->AsInteger() : 0;
    CheckRowIdentity(row, id);
    CheckRowAddress(row, id);
    CheckLimits(row, id);
    CheckAccountAndCfsp(row, id);
    // Runs here only when the form's rows don't place it; otherwise the loop below runs it at its
    // listed position, so it isn't reported twice.
    if (!PlacedByRows(TVerifyRowKind::Negatives))
        CheckNegativeAmounts(row, id);
    for (const TVerifyRow& own : FForm.Verify.Rows) {
        switch (own.Kind) {
        case TVerifyRowKind::Cfsp:
            CheckCfsp(row, id);
            break;
        case TVerifyRowKind::Negatives:
            CheckNegativeAmounts(row, id);
            break;
        case TVerifyRowKind::Account:
            CheckAccount(row, id);
            break;
        // The remaining kinds are plain tests with their own text. A new kind that needs the
        // verifier's state must get its own case above, because VerifyRowFinds sees only the row.
        default:
            if (VerifyRowFinds(own, row))
                AddRowLine(id, QLatin1String(own.Text));
        }
    }
}

bool TReturnVerifier::PlacedByRows(TVerifyRowKind kind) const
{
    const std::span<const TVerifyRow> rows = FForm.Verify.Rows;
    return std::any_of(rows.begin(), rows.end(), [kind](const TVerifyRow& own) { return own.Kind == kind; });
}

void TReturnVerifier::CheckRowIdentity(TDataSet& row, int id)
{
    // Either mark makes the row a correction. The two tests that follow catch a disagreement with
    // the client's setting in both directions, so at most one of them reports.
    const bool corrected = VerifyFlag(row, "CorrectedG") || VerifyFlag(row, "CorrectedC");
    if (corrected && !FClient.CorrectedReturns)
        AddRowLine(id, QStringLiteral("Return is marked CORRECTED but client is not a correction client"));
    if (!corrected && FClient.CorrectedReturns)
        AddRowLine(id, QStringLiteral("Client is marked for corrections but return is not"));
    const QString tin = VerifyText(row, "TIN");
    if (IsInvalidTaxpayerId(tin))
        AddRowLine(id, QStringLiteral("Taxpayer ID (TIN) \"") + tin + QStringLiteral("\" is not valid"));
    if (VerifyBlank(tin)) {
        AddRowLine(id, QStringLiteral("Taxpayer ID (TIN) not specified"));
        // Only a blank TIN counts toward the percentage; an invalid one gets its line but is not
        // counted as missing.
        ++FMissingTins;
    }
    if (VerifyBlankField(row, "Name1"))
        AddRowLine(id, QStringLiteral("Name line 1 required"));
}

void TReturnVerifier::CheckRowAddress(TDataSet& row, int id)
{
    if (VerifyBlankField(row, "Street"))
        AddRowLine(id, QStringLiteral("Street address line 1 required"));
    if (VerifyFlag(row, "Foreign"))
        return;
    if (VerifyBlankField(row, "City"))
        AddRowLine(id, QStringLiteral("City required"));
    if (VerifyBlankField(row, "State"))
        AddRowLine(id, QStringLiteral("State required"));
    if (VerifyBlankField(row, "Zip"))
        AddRowLine(id, QStringLiteral("Zip code required"));
}

// The form's save limits (1099-DIV's parts of a total), reported, not refused.
void TReturnVerifier::CheckLimits(TDataSet& row, int id)
{
    // Each pair is compared by itself, and an amount equal to its limit passes. The text comes
    // from the string table by the check's id.
    for (const TLimitCheck& check : FForm.Rules.LimitChecks)
        if (VerifyAmount(row, check.Field) > VerifyAmount(row, check.LimitField))
            AddRowLine(id, LoadStr(check.StringId));
}

// The account check comes first unless CfspBeforeAccount is set. Whichever of the two the form's
// rows place is left out here, and the order of the other is unaffected.
void TReturnVerifier::CheckAccountAndCfsp(TDataSet& row, int id)
{
    const bool account = !PlacedByRows(TVerifyRowKind::Account);
    const bool cfsp = !PlacedByRows(TVerifyRowKind::Cfsp);
    if (FForm.Verify.CfspBeforeAccount && cfsp)
        CheckCfsp(row, id);
    if (account)
        CheckAccount(row, id);
    if (!FForm.Verify.CfspBeforeAccount && cfsp)
        CheckCfsp(row, id);
}

void TReturnVerifier::CheckAccount(TDataSet& row, int id)
{
    if (HasColumn(FForm, "Account") && VerifyBlankField(row, "Account"))
        AddRowLine(id, QStringLiteral("IRS may require an account number (see the 'Tools' menu)"));
}

void TReturnVerifier::CheckCfsp(TDataSet& row, int id)
{
    // Reported only for a client in the program and a form with the column; otherwise the blank
    // reading of an absent field would give a line on every row.
    if (FClient.Cfsp && HasColumn(FForm, "CFSP") && VerifyBlankField(row, "CFSP"))
        AddRowLine(id, QStringLiteral("A Combined Federal State Code (CFSP) may be required"));
}

// Every stored money field the form lists (none listed: all) in the table's
// order, and the whole numbers when the form asks, each type with its own text.
void TReturnVerifier::CheckNegativeAmounts(TDataSet& row, int id)
{
    const std::span<const char* const> listed = FForm.Verify.NegativeFields;
    const auto checked = [listed](const QString& name) {
        return listed.empty()
               || std::any_of(listed.begin(), listed.end(), [&name](const char* field) { return name == QLatin1String(field); });
    };
    for (int i = 0; i < row.FieldCount(); ++i) {
        const TField& field = row.Fields(i);
        // Calculated fields are skipped because they only derive from stored ones, and a null has
        // no sign to check.
        if (field.FieldKind() != TFieldKind::Data || field.IsNull())
            continue;
        const QString quoted = u'"' + field.FieldName() + u'"';
        // The list of names narrows only the currency fields. Whole numbers ignore it: with
        // NegativeWholes set, all of them are tested.
        if (field.DataType() == TFieldType::Currency && checked(field.FieldName()) && field.AsCurrency() < 0)
            AddRowLine(id, QStringLiteral("Field ") + quoted + QStringLiteral(" must not be negative"));
        else if (FForm.Verify.NegativeWholes && IsWholeNumber(field.DataType()) && field.AsInteger() < 0)
            AddRowLine(id, quoted + QStringLiteral(" must be nonnegative"));
    }
}

void TReturnVerifier::AddMissingTinSummary()
{
    if (FMissingTins <= 0)
        return;
    FAddLine(QString());
    const double percent = FNonVoid > 0 ? FMissingTins * 100.0 / FNonVoid : 0;
    // The bound is included: 1 missing of 5 rows is 20 percent and gives the warning, 1 of 8 is
    // 12.50 and gives only the percentage line.
    if (percent >= kVerifyTooManyMissingPercent)
        FAddLine(QStringLiteral("Too many TINS are missing!"));
    FAddLine(QString::asprintf("Percentage of TINS missing = %3.2f", percent) + u'%');
}
