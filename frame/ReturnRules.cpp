#include "frame/ReturnRules.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmRecords.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/fwProgress.h"
#include "frame/FormFiles.h"
#include "platform/Abort.h"

namespace {

constexpr int kReturnRulesUserWidth = 15;
constexpr int kReturnRulesMostBulkTinId = 9'999'999;
// A table this full of control numbers is not a real case; stop drawing anyway.
constexpr int kReturnRulesMostDraws = 1000;
// The notes button's pictures: a row with notes, one without.
constexpr int kReturnRulesNotesImage = 86;
constexpr int kReturnRulesNoNotesImage = 14;

const QString kReturnRulesNA = QStringLiteral("N/A");

// The information returns' save checks, in their order.
constexpr TSaveCheck kReturnRulesInformationChecks[] = {
    {TSaveCheckKind::DeliveryPoint},
    {TSaveCheckKind::CorrectionMark, "chCorrectedG"},
    {TSaveCheckKind::Tin},
    {TSaveCheckKind::Required, "edName1", "Name Line 1"},
    {TSaveCheckKind::Required, "edStreet", "Street Address"},
    {TSaveCheckKind::RequiredUnlessForeign, "coState", "State"},
    {TSaveCheckKind::Limits},
    {TSaveCheckKind::NewRecipientMatch},
    {TSaveCheckKind::DuplicateTin},
};

QString ReturnRulesUser()
{
    return GetWindowsUserName().left(kReturnRulesUserWidth);
}

bool ReturnRulesHasIndex(const TTable& table, const QString& name)
{
    for (const TIndexDef& index : table.Definition().Indexes)
        if (index.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

quint32 DrawReturnNumber(quint32 bound)
{
    // Seeded once: rows numbered within one clock tick get different numbers.
    static QRandomGenerator generator(QRandomGenerator::system()->generate());
    return generator.bounded(bound);
}

int NewBulkTinId(const TTable& table, const QString& clientId)
{
    const QString index = QStringLiteral("IX_BULKTINID");
    // A table without the index (the wage statements') is not matched in bulk: any number serves.
    const bool checked = table.Active() && ReturnRulesHasIndex(table, index);
    int id = 0;
    for (int draw = 0; draw < kReturnRulesMostDraws; ++draw) {
        id = 1 + int(DrawReturnNumber(kReturnRulesMostBulkTinId));
        if (!checked || !RecordExists({id}, table, index, clientId))
            break;
    }
    return id;
}

bool PickLookupMaster(const TFormDescription& form, TTable& table)
{
    if (!FWDM)
        return false;
    const QLatin1StringView master = FormTypeRow(form.Identity.Row).LookupMaster;
    if (master == QLatin1StringView("1"))
        return FWDM->PickRecipient(table);
    if (master == QLatin1StringView("2"))
        return FWDM->PickEmployee(table);
    return false;
}

void SaveLookupMaster(const TFormDescription& form, TTable& table, int counter)
{
    if (!FWDM)
        return;
    const QLatin1StringView master = FormTypeRow(form.Identity.Row).LookupMaster;
    if (master == QLatin1StringView("1"))
        FWDM->SaveRecipient(table, counter);
    else if (master == QLatin1StringView("2"))
        FWDM->SaveEmployee(table, counter);
}

TReturnRules::TReturnRules(TTable& table, const TFormDescription& description, const TRuleWindowState& state)
    : FTable(table), FDescription(description), FState(state)
{
}

void TReturnRules::Attach()
{
    const auto add = [this](const char* name, TFieldType type, int size) {
        if (!FTable.FindField(QLatin1String(name)))
            FTable.AddCalculatedField({QLatin1String(name), type, size});
    };
    add("TaxpayerID", TFieldType::String, 11);
    add("ZipCode", TFieldType::String, 9);
    add(FDescription.Rules.EDeliveryField, TFieldType::String, 150);
    for (const TPayerStatePair& pair : FDescription.Rules.PayerStates)
        add(pair.CalculatedField, TFieldType::String, 15);
    FTable.BeforeInsert = [this](TDataSet&) { txFormBeforeInsert(); };
    FTable.AfterInsert = [this](TDataSet&) { txFormAfterInsert(); };
    FTable.BeforePost = [this](TDataSet&) { txFormBeforePost(); };
    FTable.AfterPost = [this](TDataSet&) { txFormAfterPost(); };
    FTable.OnCalcFields = [this](TDataSet&) { txFormCalcFields(); };
}

// ---- The client ----------------------------------------------------------------------------

QString TReturnRules::ClientText(const QString& field)
{
    if (!FWDM || !FWDM->Client.Active() || FWDM->Client.IsEmpty())
        return QString();
    const TField* found = FWDM->Client.FindField(field);
    return found ? found->AsString() : QString();
}

bool TReturnRules::ClientFlag(const QString& field)
{
    if (!FWDM || !FWDM->Client.Active() || FWDM->Client.IsEmpty())
        return false;
    const TField* found = FWDM->Client.FindField(field);
    return found && found->AsBoolean();
}

bool TReturnRules::CorrectionClient()
{
    return ClientFlag(QStringLiteral("CorrectedReturns"));
}

QString TReturnRules::TinSnapshotOf() const
{
    TTable& table = FTable;
    return table.FieldByName(QStringLiteral("TINType")).AsString().trimmed()
           + table.FieldByName(QStringLiteral("TIN")).AsString().trimmed()
           + table.FieldByName(QLatin1String(FDescription.Rules.NameField)).AsString().trimmed();
}

void TReturnRules::Focus(const QString& control)
{
    if (Controls.Focus)
        Controls.Focus(control);
}

// ---- New row -------------------------------------------------------------------------------

void TReturnRules::txFormBeforeInsert()
{
    if (FState.Locating)
        Abort();
}

void TReturnRules::txFormAfterInsert()
{
    const TFormRules& rules = FDescription.Rules;
    Field(QStringLiteral("Id")).SetAsString(FState.ClientId);
    Field(QStringLiteral("BulkTinResult")).Clear();
    Field(QStringLiteral("BulkTinId")).SetAsInteger(NewBulkTinId(FTable, FState.ClientId));
    if (auto* main = MainWindow())
        main->ShowTinMatchStatus(FState.TinMatchingApplies, QString(), -1);
    if (DesktopSettings().RepeatCSZ && !FState.ShowingTotals) {
        Field(QStringLiteral("City")).SetAsString(Last.City);
        Field(QStringLiteral("State")).SetAsString(Last.State);
        Field(QStringLiteral("Zip")).SetAsString(Last.Zip);
        Field(QStringLiteral("ZipExt")).SetAsString(Last.ZipExt);
        Field(QStringLiteral("Street3")).SetAsString(Last.Street3);
    }
    for (const char* mark : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
        if (HasColumn(FDescription, mark))
            Field(QLatin1String(mark)).SetAsBoolean(false);
    Field(QStringLiteral("Summary")).SetAsBoolean(true);
    Field(QStringLiteral("Mag")).SetAsBoolean(true);
    const QString lastType = Last.TinType.trimmed();
    Field(QStringLiteral("TINType")).SetAsString(lastType.isEmpty() ? QLatin1String(rules.DefaultTinType) : lastType);
    for (const char* name : rules.FalseAtInsert)
        Field(QLatin1String(name)).SetAsBoolean(false);
    for (const char* name : rules.ZeroAtInsert) {
        TField& field = Field(QLatin1String(name));
        if (field.DataType() == TFieldType::Currency)
            field.SetAsCurrency(0);
        else
            field.SetAsInteger(0);
    }
    // The marks of the last posted row, once there is one, and never into the totals.
    if (!FState.ShowingTotals && FTable.RecordCount() > 0)
        for (const char* name : rules.RememberedFields)
            Field(QLatin1String(name)).SetAsBoolean(Last.Marks.value(QLatin1String(name)));
}

void TReturnRules::RememberLastAddress()
{
    Last.TinType = Text(QStringLiteral("TINType"));
    if (Field(QStringLiteral("Foreign")).AsBoolean()) {
        Last.Street3 = Text(QStringLiteral("Street3"));
    } else {
        Last.City = Text(QStringLiteral("City"));
        Last.State = Text(QStringLiteral("State"));
        Last.Zip = Text(QStringLiteral("Zip"));
        Last.ZipExt = Text(QStringLiteral("ZipExt"));
    }
    for (const char* name : FDescription.Rules.RememberedFields)
        Last.Marks.insert(QLatin1String(name), Field(QLatin1String(name)).AsBoolean());
}

// ---- Saving ----------------------------------------------------------------------------------

void TReturnRules::txFormBeforePost()
{
    if (FState.Locating || FState.BatchUpdating)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (FTable.State() == TDataSetState::Insert) {
        Field(QStringLiteral("CreateDate")).SetAsDateTime(now);
        Field(QStringLiteral("CreateUser")).SetAsString(ReturnRulesUser());
    }
    Field(QStringLiteral("UpdateDate")).SetAsDateTime(now);
    Field(QStringLiteral("UpdateUser")).SetAsString(ReturnRulesUser());
    if (FState.Importing || FState.Printing)
        return;
    const std::span<const TSaveCheck> checks = FDescription.Rules.SaveChecks.empty()
                                                   ? std::span<const TSaveCheck>(kReturnRulesInformationChecks)
                                                   : FDescription.Rules.SaveChecks;
    for (const TSaveCheck& check : checks)
        RunSaveCheck(check);
}

void TReturnRules::RunSaveCheck(const TSaveCheck& check)
{
    if (check.UnlessClientFlag && ClientFlag(QLatin1String(check.UnlessClientFlag)))
        return;
    const QString control = QLatin1String(check.Control);
    switch (check.Kind) {
    case TSaveCheckKind::DeliveryPoint:
        PadDeliveryPoint();
        break;
    case TSaveCheckKind::CorrectionMark:
        CheckCorrectionMark(control);
        break;
    case TSaveCheckKind::Tin:
        CheckTin();
        break;
    case TSaveCheckKind::Required:
        CheckRequiredField(control, QLatin1String(check.Caption));
        break;
    case TSaveCheckKind::RequiredUnlessForeign:
        if (!Field(QStringLiteral("Foreign")).AsBoolean())
            CheckRequiredField(control, QLatin1String(check.Caption));
        break;
    case TSaveCheckKind::Limits:
        CheckLimits();
        break;
    case TSaveCheckKind::NewRecipientMatch:
        if (TinSnapshotOf() != FState.TinSnapshot)
            Field(QStringLiteral("BulkTinResult")).Clear(); // the match was of another recipient
        break;
    case TSaveCheckKind::DistinctCodes:
        CheckDistinctCodes(check);
        break;
    case TSaveCheckKind::DuplicateTin:
        CheckDuplicateTin();
        break;
    }
}

void TReturnRules::CheckCorrectionMark(const QString& control)
{
    if (FDescription.Columns.Corrections && CorrectionClient() && !Field(QStringLiteral("CorrectedG")).AsBoolean()
        && !Field(QStringLiteral("CorrectedC")).AsBoolean()) {
        Focus(control);
        ErrorAbortById(1046);
    }
}

void TReturnRules::PadDeliveryPoint()
{
    if (!HasColumn(FDescription, "DeliveryPoint"))
        return;
    TField& deliveryPoint = Field(QStringLiteral("DeliveryPoint"));
    if (IsNotBlank(deliveryPoint.AsString()))
        deliveryPoint.SetAsString(PadLeftZeros(2, deliveryPoint.AsString().trimmed()));
}

void TReturnRules::CheckDistinctCodes(const TSaveCheck& check)
{
    // As stored: "D" and "D " are two codes.
    QStringList codes;
    for (const char* name : check.Fields)
        if (const QString code = Text(QLatin1String(name)); IsNotBlank(code))
            codes << code;
    codes.sort(Qt::CaseSensitive);
    for (qsizetype i = 1; i < codes.size(); ++i) {
        if (codes[i] != codes[i - 1])
            continue;
        Focus(QLatin1String(check.Control));
        ErrorAbort(QLatin1String(check.Caption));
    }
}

void TReturnRules::CheckTin()
{
    const bool blank = !IsNotBlank(Text(QStringLiteral("TIN")));
    const bool notApplicable = Text(QStringLiteral("TINType")).trimmed() == kReturnRulesNA;
    if (blank && !notApplicable) {
        ShowMessageBoxById(517, 516, mbOK, mbDefFirst, mbIconStop);
        Focus(QStringLiteral("edTIN"));
        Abort();
    }
    if (!blank && notApplicable) {
        ShowMessageBoxById(518, 516, mbOK, mbDefFirst, mbIconStop);
        Focus(QStringLiteral("coTINType"));
        if (Controls.DropDown)
            Controls.DropDown(QStringLiteral("coTINType"));
        Abort();
    }
}

QString TReturnRules::FieldOfControl(const QString& control) const
{
    for (const auto& boxes : FormBoxLists(FDescription))
        for (const TBoxRow& box : boxes)
            if (control == QLatin1String(box.Control))
                return QLatin1String(box.Field);
    return QString();
}

void TReturnRules::CheckRequiredField(const QString& control, const QString& caption)
{
    // A form without correction marks has no correction rows to spare.
    if (FDescription.Columns.Corrections && CorrectionClient())
        return;
    if (IsNotBlank(Text(FieldOfControl(control))))
        return;
    Prompter().Beep(TBeepKind::Default);
    Focus(control);
    ErrorAbortFmtById(1006, {caption});
}

void TReturnRules::CheckLimits()
{
    for (const TLimitCheck& check : FDescription.Rules.LimitChecks) {
        if (Field(QLatin1String(check.Field)).AsCurrency() <= Field(QLatin1String(check.LimitField)).AsCurrency())
            continue;
        Focus(QLatin1String(check.Focus));
        ErrorAbortById(check.StringId);
    }
}

void TReturnRules::CheckDuplicateTin()
{
    const QString tin = Text(QStringLiteral("TIN"));
    const bool correction = FDescription.Columns.Corrections && Field(QStringLiteral("CorrectedC")).AsBoolean();
    if (!DesktopSettings().DupTINAlert || correction || !IsNotBlank(tin)
        || FTable.State() != TDataSetState::Insert)
        return;
    if (!RecordExists({tin}, FTable, QStringLiteral("IX_TIN"), FState.ClientId))
        return;
    switch (ConfirmPostDuplicateTin(tin)) {
    case idYes:
        return;
    case idNo:
        Focus(QStringLiteral("edTIN"));
        ErrorAbortById(1055);
    default:
        Focus(QStringLiteral("edTIN"));
        FState.SaveAndInsert = false;
        FTable.Cancel();
        ErrorAbortById(1056);
    }
}

void TReturnRules::txFormAfterPost()
{
    if (FState.Importing || FState.Printing || FState.BatchUpdating || FState.Locating)
        return;
    RememberLastAddress();
    if (FTable.State() == TDataSetState::Browse && Controls.FocusedControl) {
        const QString focused = Controls.FocusedControl();
        for (const char* combo : FDescription.Rules.FocusBounce)
            if (focused == QLatin1String(combo)) {
                // The combo shows the value now stored.
                Focus(QStringLiteral("edTIN"));
                Focus(focused);
                break;
            }
    }
    if (FDescription.Rules.MasterAfterPost)
        SaveLookupMaster(FDescription, FTable, Field(QStringLiteral("Counter")).AsInteger());
}

// ---- Calculated fields --------------------------------------------------------------------------

void TReturnRules::txFormCalcFields()
{
    if (FState.Importing || FState.Locating)
        return;
    if (Controls.NotesGlyph)
        Controls.NotesGlyph(IsNotBlank(Text(QStringLiteral("Notes"))) ? kReturnRulesNotesImage
                                                                      : kReturnRulesNoNotesImage);
    const FormType& type = FormTypeRow(FDescription.Identity.Row);
    TEDeliveryTagValues tag;
    if (FDescription.Columns.Corrections) {
        tag.CorrectedC = Field(QStringLiteral("CorrectedC")).AsBoolean();
        tag.CorrectedG = Field(QStringLiteral("CorrectedG")).AsBoolean();
    }
    tag.TaxYearAlias = QStringLiteral("FW2012");
    tag.FormName = type.FormName;
    tag.FilerTin = ClientText(QStringLiteral("TIN"));
    tag.FilerName = ClientText(QStringLiteral("Name1"));
    tag.RecipientTin = Text(QStringLiteral("TIN"));
    tag.Email = Text(QStringLiteral("Email"));
    tag.EDeliverable = type.EDeliverable;
    Field(QLatin1String(FDescription.Rules.EDeliveryField)).SetAsString(BuildEDeliveryTag(tag));
    Field(QStringLiteral("TaxpayerID"))
        .SetAsString(FormatTaxpayerId(Text(QStringLiteral("TINType")), Text(QStringLiteral("TIN")), DesktopSettings().SuppressDashes));
    Field(QStringLiteral("ZipCode")).SetAsString(Text(QStringLiteral("Zip")) + Text(QStringLiteral("ZipExt")));
    if (OnOwnCalcFields)
        OnOwnCalcFields(FTable);
    // While Verify shows its progress its own walk steps the bar; this layer
    // may compute one row more than once.
    if (fwProgress && fwProgress->isVisible())
        return;
    for (const TPayerStatePair& pair : FDescription.Rules.PayerStates)
        Field(QLatin1String(pair.CalculatedField)).SetAsString(PayerStateId(Text(QLatin1String(pair.StateField))));
}

QString TReturnRules::PayerStateId(const QString& state)
{
    if (!FWDM || state.trimmed().isEmpty())
        return QString();
    if (!FStateIds.Active()) {
        FStateIds.SetDatabase(&FWDM->ZOZEVidiRuroBase);
        FStateIds.SetTableName(QStringLiteral("CSID"));
        FStateIds.SetIndexName(QStringLiteral("CSID"));
        FStateIds.Open();
    }
    if (!FStateIds.FindKey({SessionState().ActiveClientId, state.trimmed()}))
        return QString();
    return FStateIds.FieldByName(QStringLiteral("StateID")).AsString();
}
