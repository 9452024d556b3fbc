/*
 * Applies a form's rules to its table: numbers a new row, fills its defaults, checks it before it
 * is saved and works out its calculated fields. Attach hooks the rules to the table's events, so
 * an insert runs txFormBeforeInsert and txFormAfterInsert, and a save runs txFormBeforePost and
 * txFormAfterPost. What differs between forms comes from the form description; the window's flags
 * in FState tell which steps to skip while locating, importing, printing or updating in a batch. A
 * failed check moves the focus and then aborts, which stops the save and the checks after it. Last
 * carries values from a posted row to the next inserted one.
 */
#include "frame/ReturnRules.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmRecords.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/fwProgress.h"
#include "frame/FormDates.h"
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
// The city's part of a foreign city line.
constexpr int kReturnRulesForeignCityWidth = 27;

// The TIN type that goes with an empty TIN; CheckTin compares the trimmed type with it, case
// included.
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

// The place of the form's own checks that follows a check of the sequence:
// the correction mark, the last required field (the state), the limits.
std::optional<TSaveCheckPlace> ReturnRulesPlaceAfter(TSaveCheckKind kind)
{
    // Each of these kinds stands once in the information returns' sequence, so a form's placed
    // check runs once per save. A second entry of one of these kinds in that sequence would run
    // the placed checks again after it. The kinds under default have no place of their own.
    switch (kind) {
    case TSaveCheckKind::CorrectionMark:
        return TSaveCheckPlace::AfterCorrectionMark;
    case TSaveCheckKind::RequiredUnlessForeign:
        return TSaveCheckPlace::AfterRequired;
    case TSaveCheckKind::Limits:
        return TSaveCheckPlace::WithLimits;
    case TSaveCheckKind::DuplicateTin:
        return TSaveCheckPlace::AfterDuplicateTin;
    default:
        return std::nullopt;
    }
}

QString ReturnRulesUser()
{
    return GetWindowsUserName().left(kReturnRulesUserWidth);
}

// Index names are compared without regard to case.
bool ReturnRulesHasIndex(const TTable& table, const QString& name)
{
    for (const TIndexDef& index : table.Definition().Indexes)
        if (index.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Gives a number from 0 up to but not including the bound.
quint32 DrawReturnNumber(quint32 bound)
{
    // Seeded once: rows numbered within one clock tick get different numbers.
    static QRandomGenerator generator(QRandomGenerator::system()->generate());
    return generator.bounded(bound);
}

int NewBulkTinId(const TTable& table, const QString& clientId)
{
    // The index is keyed by the bulk id, and the search goes through the client's rows, so a
    // number only has to be new among the rows of that client.
    const QString index = QStringLiteral("IX_BULKTINID");
    // A table without the index (the wage statements') is not matched in bulk: any number serves.
    const bool checked = table.Active() && ReturnRulesHasIndex(table, index);
    int id = 0;
    for (int draw = 0; draw < kReturnRulesMostDraws; ++draw) {
        // The draw gives 0 to 9,999,998, so adding 1 makes ids from 1 to 9,999,999 and never 0.
        id = 1 + int(DrawReturnNumber(kReturnRulesMostBulkTinId));
        // Without the check the first draw is taken; with it a number already in the table is
        // drawn again.
        if (!checked || !RecordExists({id}, table, index, clientId))
            break;
    }
    return id;
}

// Which master list serves a form is told by its form type row: "1" the recipients, "2" the
// employees. Any other value means the form has no lookup, and the answer is false, as it is
// without the data module.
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

// Chooses the master list as PickLookupMaster does, so the two must stay in step. The counter
// passed along is that of the posted row.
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
    // A field the table already has is left alone, so calling Attach again does not add a field
    // twice.
    const auto add = [this](const char* name, TFieldType type, int size) {
        if (!FTable.FindField(QLatin1String(name)))
            FTable.AddCalculatedField({QLatin1String(name), type, size});
    };
    add("TaxpayerID", TFieldType::String, 11);
    add("ZipCode", TFieldType::String, 9);
    add(FDescription.Rules.EDeliveryField, TFieldType::String, 150);
    const TFormRules& rules = FDescription.Rules;
    // Only a name put together from parts is calculated. Without parts NameField is a stored
    // column, and TinSnapshotOf reads it under the same name either way.
    if (!rules.NameParts.empty())
        add(rules.NameField, TFieldType::String, rules.NameWidth);
    for (const TCalculatedName& name : rules.MoreNames)
        add(name.Field, TFieldType::String, name.Width);
    for (const TAnyFilledMark& mark : rules.AnyFilledMarks)
        add(mark.Field, TFieldType::Boolean, 0);
    // The conditions here and below must match those in txFormCalcFields, which writes the same
    // fields by name: a field calculated there but not added here would not be found.
    if (HasCheckSum(FDescription))
        add("CheckSum", TFieldType::Currency, 0);
    if (FDescription.Address.Foreign == TForeignAddress::SwappedSets) {
        add("ForeignStatePostalCC", TFieldType::String, 40);
        add("ForeignCountry", TFieldType::String, 35);
    }
    for (const TPayerStatePair& pair : rules.PayerStates) {
        add(pair.CalculatedField, TFieldType::String, pair.Size);
        if (pair.TaxableField)
            add(pair.TaxableField, TFieldType::Boolean, 0);
        if (pair.PrintField)
            add(pair.PrintField, TFieldType::String, 2);
    }
    // The handlers hold this object's address, so it must live as long as the table can still
    // raise these events.
    FTable.BeforeInsert = [this](TDataSet&) { txFormBeforeInsert(); };
    FTable.AfterInsert = [this](TDataSet&) { txFormAfterInsert(); };
    FTable.BeforePost = [this](TDataSet&) { txFormBeforePost(); };
    FTable.AfterPost = [this](TDataSet&) { txFormAfterPost(); };
    FTable.OnCalcFields = [this](TDataSet&) { txFormCalcFields(); };
}

// ---- The client ----------------------------------------------------------------------------

QString TReturnRules::ClientText(const QString& field)
{
    // No data module, a closed client table, no client row and a column the client lacks all read
    // as an empty text, so callers need no test of their own.
    if (!FWDM || !FWDM->Client.Active() || FWDM->Client.IsEmpty())
        return QString();
    const TField* found = FWDM->Client.FindField(field);
    return found ? found->AsString() : QString();
}

double TReturnRules::ClientNumber(const QString& field)
{
    // Reads 0 in the cases where ClientText reads empty. RunSaveCheck counts on that: a check that
    // needs a client number above 0 is skipped when there is no client.
    if (!FWDM || !FWDM->Client.Active() || FWDM->Client.IsEmpty())
        return 0;
    const TField* found = FWDM->Client.FindField(field);
    return found ? found->AsFloat() : 0;
}

bool TReturnRules::ClientFlag(const QString& field)
{
    // Reads false when there is no client, so a check that a client flag would switch off still
    // runs then.
    if (!FWDM || !FWDM->Client.Active() || FWDM->Client.IsEmpty())
        return false;
    const TField* found = FWDM->Client.FindField(field);
    return found && found->AsBoolean();
}

bool TReturnRules::CorrectionClient()
{
    return ClientFlag(QStringLiteral("CorrectedReturns"));
}

// Joins the trimmed TIN type, TIN and name into one text that tells whether the row still names
// the same recipient. The NewRecipientMatch check compares it with FState.TinSnapshot, so a change
// to any of the three drops the stored match result, while added blanks at the ends do not.
QString TReturnRules::TinSnapshotOf() const
{
    TTable& table = FTable;
    const TFormRules& rules = FDescription.Rules;
    const QString tin = table.FieldByName(QLatin1String(rules.TinField)).AsString().trimmed();
    // A table without a TIN type holds SSNs only: the SSN alone names the employee.
    if (!rules.TinTypeField)
        return tin;
    return table.FieldByName(QLatin1String(rules.TinTypeField)).AsString().trimmed() + tin
           + table.FieldByName(QLatin1String(rules.NameField)).AsString().trimmed();
}

void TReturnRules::Focus(const QString& control)
{
    // The window may leave this callback unset; the checks then still abort, only without moving
    // the focus.
    if (Controls.Focus)
        Controls.Focus(control);
}

// ---- New row -------------------------------------------------------------------------------

void TReturnRules::txFormBeforeInsert()
{
    // Stops the insert itself, so a search through the table cannot leave a new row behind.
    if (FState.Locating)
        Abort();
}

// Fills the new row in layers, each one able to overwrite the one before: cleared flags and
// amounts, the repeated address, the marks, the TIN type, the remembered marks and last the form's
// own defaults. Changing the order changes which value wins.
void TReturnRules::txFormAfterInsert()
{
    const TFormRules& rules = FDescription.Rules;
    Field(QStringLiteral("Id")).SetAsString(FState.ClientId);
    Field(QStringLiteral("BulkTinResult")).Clear();
    // The row has a number of its own from the start, and its match result was cleared just
    // before, since nothing has been matched for it yet.
    Field(QStringLiteral("BulkTinId")).SetAsInteger(NewBulkTinId(FTable, FState.ClientId));
    if (auto* main = MainWindow())
        main->ShowTinMatchStatus(FState.TinMatchingApplies, QString(), -1);
    // The row's own flags and amounts start cleared, before anything repeated
    // from the last row or remembered is set, so no reset undoes those.
    for (const char* name : rules.FalseAtInsert)
        Field(QLatin1String(name)).SetAsBoolean(false);
    for (const char* name : rules.ZeroAtInsert) {
        TField& field = Field(QLatin1String(name));
        // Zero is set through the setter of the field's own type; whatever is neither currency nor
        // float is taken as a whole number.
        if (field.DataType() == TFieldType::Currency)
            field.SetAsCurrency(0);
        else if (field.DataType() == TFieldType::Float)
            field.SetAsFloat(0);
        else
            field.SetAsInteger(0);
    }
    const bool swapped = FDescription.Address.Foreign == TForeignAddress::SwappedSets;
    // The totals row never takes over an address, whatever the setting says.
    const bool repeat = DesktopSettings().RepeatCSZ && !FState.ShowingTotals;
    if (repeat) {
        // Before a row has been posted Last is still empty, so these fields are then set to empty
        // texts.
        Field(QStringLiteral("City")).SetAsString(Last.City);
        Field(QStringLiteral("State")).SetAsString(Last.State);
        Field(QStringLiteral("Zip")).SetAsString(Last.Zip);
        Field(QStringLiteral("ZipExt")).SetAsString(Last.ZipExt);
        if (swapped) {
            SetForeignText("ForeignState", Last.ForeignState);
            SetForeignText("ForeignPostalCode", Last.ForeignPostalCode);
            SetForeignText("CountryCode", Last.CountryCode);
        } else {
            // The third street line is repeated here even though the row starts as domestic. It
            // holds the city line of the last foreign row, ready for when the user marks this one
            // foreign too.
            Field(QStringLiteral("Street3")).SetAsString(Last.Street3);
        }
    }
    // Not every form has all four marks, so each is looked up in the description before it is set.
    for (const char* mark : {"CorrectedG", "CorrectedC", "Void", "Printed"})
        if (HasColumn(FDescription, mark))
            Field(QLatin1String(mark)).SetAsBoolean(false);
    // Swapped boxes repeat the last row's kind of address; a city line is domestic at first.
    Field(QStringLiteral("Foreign")).SetAsBoolean(swapped && repeat && Last.Foreign);
    Field(QStringLiteral("Summary")).SetAsBoolean(true);
    Field(QStringLiteral("Mag")).SetAsBoolean(true);
    // The last row's type is used only if the form asks for it and it is not blank; otherwise the
    // form's default type is set.
    const QString lastType = rules.TinTypeFromLastRow ? Last.TinType.trimmed() : QString();
    if (rules.TinTypeField)
        Field(QLatin1String(rules.TinTypeField))
            .SetAsString(lastType.isEmpty() ? QLatin1String(rules.DefaultTinType) : lastType);
    // The marks of the last posted row, once there is one, and never into the totals.
    if (!FState.ShowingTotals && FTable.RecordCount() > 0)
        for (const char* name : rules.RememberedFields)
            Field(QLatin1String(name)).SetAsBoolean(Last.Marks.value(QLatin1String(name)));
    // These come last so that a form's default wins over anything set above for the same field.
    for (const TInsertDefault& value : rules.InsertDefaults)
        SetInsertDefault(value);
}

void TReturnRules::SetInsertDefault(const TInsertDefault& value)
{
    TField& field = Field(QLatin1String(value.Field));
    const QString source = QLatin1String(value.Source);
    switch (value.Value) {
    case TInsertValue::Text:
        field.SetAsString(source);
        break;
    case TInsertValue::ClientFlag:
        field.SetAsBoolean(ClientFlag(source));
        break;
    // The client's state is filled in only when the client's state table marks it taxable. A state
    // that is not found there counts as not taxable, and the field becomes empty.
    case TInsertValue::ClientStateWhenTaxable: {
        const QString state = ClientText(source).trimmed();
        field.SetAsString(PayerStateRow(state).Taxable ? state : QString());
        break;
    }
    case TInsertValue::TextUnlessTextImport:
        field.SetAsString(TextImportActive ? QString() : source);
        break;
    case TInsertValue::LastOrClientNumber: {
        // Until a row is posted the client's value is remembered in its place.
        QString& last = Last.Values[QLatin1String(value.Field)];
        // Text that is not a whole number becomes 0. That "0" is then remembered as well, so the
        // client is not asked again for this field until a posted row replaces the value.
        if (last.isEmpty())
            last = QString::number(ClientText(source).trimmed().toInt());
        field.SetAsInteger(last.toInt());
        break;
    }
    case TInsertValue::TaxYearStart:
        field.SetAsDate(TaxYearStart());
        break;
    case TInsertValue::TaxYearEnd:
        field.SetAsDate(TaxYearEnd());
        break;
    case TInsertValue::RepeatedWhenClientNumber:
        // When a condition fails the field is left as it is, so a value set earlier stays. When
        // all hold but nothing was posted yet, it is set to an empty text.
        if (DesktopSettings().RepeatCSZ && !FState.ShowingTotals && ClientNumber(source) > 0)
            field.SetAsString(Last.Values.value(QLatin1String(value.Field)));
        break;
    case TInsertValue::LastText: {
        const QString last = Last.Values.value(QLatin1String(value.Field)).trimmed();
        // Unlike the repeated value above, a blank last text does not overwrite what the field
        // already holds.
        if (!last.isEmpty())
            field.SetAsString(last);
        break;
    }
    case TInsertValue::LastDate: {
        const auto last = Last.Dates.constFind(QLatin1String(value.Field));
        // No entry means no row was posted yet, and the tax year's start is used. An entry with an
        // invalid date means the last row had none, and the field is cleared.
        const QDate date = last == Last.Dates.cend() ? TaxYearStart() : *last;
        if (date.isValid())
            field.SetAsDate(date);
        else
            field.Clear();
        break;
    }
    }
}

// Runs after a post, while the saved row is still current, and stores what txFormAfterInsert and
// SetInsertDefault read for the next row. A new insert default that depends on the last row must
// be added to the list of kinds below, or it will find nothing in Last.
void TReturnRules::RememberLastAddress()
{
    const TFormRules& rules = FDescription.Rules;
    if (rules.TinTypeField)
        Last.TinType = Text(QLatin1String(rules.TinTypeField));
    for (const TInsertDefault& value : rules.InsertDefaults)
        if (value.Value == TInsertValue::LastOrClientNumber || value.Value == TInsertValue::RepeatedWhenClientNumber
            || value.Value == TInsertValue::LastText)
            Last.Values.insert(QLatin1String(value.Field), Text(QLatin1String(value.Field)));
        else if (value.Value == TInsertValue::LastDate) // a row without a date hands on none
            Last.Dates.insert(QLatin1String(value.Field), Field(QLatin1String(value.Field)).AsDate());
    if (FDescription.Address.Foreign == TForeignAddress::SwappedSets) {
        // One set is remembered, the other cleared: the next row takes one kind of address.
        Last.Foreign = Field(QStringLiteral("Foreign")).AsBoolean();
        // ForeignText gives an empty text for a column the table lacks, so the helper serves the
        // domestic and the foreign fields alike.
        const auto kept = [this](bool keep, const char* name) { return keep ? ForeignText(name) : QString(); };
        // The city belongs to both kinds of address, so it is kept whichever one the row has.
        Last.City = Text(QStringLiteral("City"));
        Last.State = kept(!Last.Foreign, "State");
        Last.Zip = kept(!Last.Foreign, "Zip");
        Last.ZipExt = kept(!Last.Foreign, "ZipExt");
        Last.ForeignState = kept(Last.Foreign, "ForeignState");
        Last.ForeignPostalCode = kept(Last.Foreign, "ForeignPostalCode");
        Last.CountryCode = kept(Last.Foreign, "CountryCode");
    } else if (Field(QStringLiteral("Foreign")).AsBoolean()) {
        // Only the city line is replaced. The city, state and ZIP of the last domestic row stay
        // remembered, so one foreign row between domestic ones does not lose them.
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
    // Neither a search nor a batch update counts as an edit by the user, so not even the update
    // date and user are stamped.
    if (FState.Locating || FState.BatchUpdating)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The create stamp is set only on the first save; a later edit changes the update stamp alone.
    // Both use the same moment, so on a new row the two dates are equal.
    if (FTable.State() == TDataSetState::Insert) {
        Field(QStringLiteral("CreateDate")).SetAsDateTime(now);
        Field(QStringLiteral("CreateUser")).SetAsString(ReturnRulesUser());
    }
    Field(QStringLiteral("UpdateDate")).SetAsDateTime(now);
    Field(QStringLiteral("UpdateUser")).SetAsString(ReturnRulesUser());
    // Imported and printed rows are stamped but not checked, so no message can interrupt a run
    // over many rows.
    if (FState.Importing || FState.Printing)
        return;
    const TFormRules& rules = FDescription.Rules;
    // A form's own list replaces the standard sequence altogether. Its placed checks are not run
    // then, so such a form must name everything it needs in SaveChecks, padding the delivery point
    // and clearing an old match included.
    if (!rules.SaveChecks.empty()) {
        for (const TSaveCheck& check : rules.SaveChecks)
            RunSaveCheck(check);
        return;
    }
    // The order decides which message the user sees first when several things are wrong, because
    // the first failing check ends the save.
    for (const TSaveCheck& check : kReturnRulesInformationChecks) {
        RunSaveCheck(check);
        if (const std::optional<TSaveCheckPlace> place = ReturnRulesPlaceAfter(check.Kind))
            for (const TPlacedSaveCheck& placed : rules.PlacedSaveChecks)
                if (placed.Place == *place)
                    RunSaveCheck(placed.Check);
    }
}

void TReturnRules::RunSaveCheck(const TSaveCheck& check)
{
    // Both conditions must let the check through. With neither set it runs for every client.
    if (check.UnlessClientFlag && ClientFlag(QLatin1String(check.UnlessClientFlag)))
        return;
    if (check.WhenClientNumber && ClientNumber(QLatin1String(check.WhenClientNumber)) <= 0)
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
    case TSaveCheckKind::RequiredText:
        CheckRequiredText(control, check);
        break;
    case TSaveCheckKind::RequiredUnlessForeign:
        if (!Field(QStringLiteral("Foreign")).AsBoolean())
            CheckRequiredField(control, QLatin1String(check.Caption));
        break;
    case TSaveCheckKind::Limits:
        CheckLimits();
        break;
    case TSaveCheckKind::NewRecipientMatch:
        // The result is cleared within the same save, so the row is never stored with the old
        // match beside the new TIN, type or name.
        if (TinSnapshotOf() != FState.TinSnapshot)
            Field(QStringLiteral("BulkTinResult")).Clear(); // the match was of another recipient
        break;
    case TSaveCheckKind::DistinctCodes:
        CheckDistinctCodes(check);
        break;
    case TSaveCheckKind::DuplicateTin:
        CheckDuplicateTin();
        break;
    case TSaveCheckKind::RequiredDate:
        CheckRequiredDate(control, check);
        break;
    case TSaveCheckKind::Own:
        CheckOwnRule(check);
        break;
    case TSaveCheckKind::AmountNeedsField:
        CheckAmountNeedsField(check, false);
        break;
    case TSaveCheckKind::NonZeroNeedsField:
        CheckAmountNeedsField(check, true);
        break;
    case TSaveCheckKind::AmountAbove:
        CheckAmountAbove(check);
        break;
    case TSaveCheckKind::AmountMarkNeedsMark:
        CheckAmountMarkNeedsMark(check);
        break;
    case TSaveCheckKind::OneAmountOnly:
        CheckOneAmountOnly(check);
        break;
    }
}

// Unless a negative amount needs the field too, it saves: Verify reports it,
// and the missing field with it.
void TReturnRules::CheckAmountNeedsField(const TSaveCheck& check, bool negativeToo)
{
    if (check.Fields.size() < 2 || IsNotBlank(Text(QLatin1String(check.Fields[1]))))
        return;
    const auto amount = Field(QLatin1String(check.Fields[0])).AsCurrency();
    if (amount == 0 || (amount < 0 && !negativeToo))
        return;
    Focus(QLatin1String(check.Control));
    ErrorAbort(QLatin1String(check.Caption));
}

void TReturnRules::CheckAmountAbove(const TSaveCheck& check)
{
    // The first amount may equal the second but not exceed it: 100.00 against 100.00 saves, 100.01
    // against 100.00 aborts.
    if (check.Fields.size() < 2
        || Field(QLatin1String(check.Fields[0])).AsCurrency() <= Field(QLatin1String(check.Fields[1])).AsCurrency())
        return;
    Focus(QLatin1String(check.Control));
    ErrorAbort(QLatin1String(check.Caption));
}

// Fields holds an amount, a mark and the mark it calls for. The save is stopped when the amount is
// at least one cent, the first mark is set and the second is not. An amount of 0.01 is 100 units
// and is checked; 0.0099 is 99 units and passes.
void TReturnRules::CheckAmountMarkNeedsMark(const TSaveCheck& check)
{
    constexpr qint64 kCent = 100; // in units of 1/10000
    const auto flag = [this, &check](std::size_t i) { return Field(QLatin1String(check.Fields[i])).AsBoolean(); };
    if (check.Fields.size() < 3 || Field(QLatin1String(check.Fields[0])).AsCurrency() < kCent || !flag(1) || flag(2))
        return;
    Focus(QLatin1String(check.Control));
    ErrorAbort(QLatin1String(check.Caption));
}

void TReturnRules::CheckOneAmountOnly(const TSaveCheck& check)
{
    const auto given = [this, &check](std::size_t i) { return Field(QLatin1String(check.Fields[i])).AsCurrency() != 0; };
    // Any amount other than zero counts as given, a negative one too. The number of fields is
    // tested first, because given reads them by position.
    if (check.Fields.size() < 2 || !given(0) || !given(1))
        return;
    // The boxes are marked before the abort, as nothing after ErrorAbort is reached.
    if (Controls.MarkBoxes)
        Controls.MarkBoxes(check.Marked);
    Focus(QLatin1String(check.Control));
    ErrorAbort(QLatin1String(check.Caption));
}

void TReturnRules::CheckOwnRule(const TSaveCheck& check)
{
    // Holds returns true when the row is in order; a check without a rule passes.
    if (!check.Holds || check.Holds(FTable))
        return;
    Focus(QLatin1String(check.Control));
    // A message from the string table goes before the caption. The step relies on ErrorAbortById
    // not returning, or the second message would follow the first.
    if (check.StringId)
        ErrorAbortById(check.StringId);
    ErrorAbort(QLatin1String(check.Caption));
}

void TReturnRules::CheckCorrectionMark(const QString& control)
{
    // A client who files corrections must set one of the two correction marks on every row. The
    // Void mark does not count as one.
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
    // A blank delivery point stays blank and is not turned into zeros; a single digit such as 5 is
    // stored as 05.
    if (IsNotBlank(deliveryPoint.AsString()))
        deliveryPoint.SetAsString(PadLeftZeros(2, deliveryPoint.AsString().trimmed()));
}

void TReturnRules::CheckDistinctCodes(const TSaveCheck& check)
{
    // As stored: "D" and "D " are two codes.
    QStringList codes;
    // Blank codes are left out, so several empty boxes are not taken for duplicates.
    for (const char* name : check.Fields)
        if (const QString code = Text(QLatin1String(name)); IsNotBlank(code))
            codes << code;
    // Sorting puts equal codes side by side, so comparing neighbours is enough: "D", "A", "D"
    // becomes "A", "D", "D", and the last pair stops the save. Case counts, so "d" and "D" differ.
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
    // The TIN and its type must agree. An empty TIN is accepted only with the type "N/A", and a
    // TIN that is filled in only with another type. The focus goes to the box that needs the
    // change: the TIN in the first case, the type in the second.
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

// Turns the name of an input control into the name of the field behind it by searching the form's
// box lists. The required checks use the answer without testing it, so a control named in such a
// check must stand in one of those lists.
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

void TReturnRules::CheckRequiredText(const QString& control, const TSaveCheck& check)
{
    // Correction clients too: the box is part of what is corrected.
    if (IsNotBlank(Text(FieldOfControl(control))))
        return;
    Focus(control);
    ErrorAbort(QLatin1String(check.Caption));
}

void TReturnRules::CheckRequiredDate(const QString& control, const TSaveCheck& check)
{
    // Correction clients too: no return goes without its date.
    if (!Field(FieldOfControl(control)).IsNull())
        return;
    Focus(control);
    if (check.StringId)
        ErrorAbortById(check.StringId);
    ErrorAbort(QLatin1String(check.Caption));
}

void TReturnRules::CheckLimits()
{
    for (const TLimitCheck& check : FDescription.Rules.LimitChecks) {
        // An amount equal to its limit passes. The first one above its limit ends the save, so the
        // order of LimitChecks decides which is reported.
        if (Field(QLatin1String(check.Field)).AsCurrency() <= Field(QLatin1String(check.LimitField)).AsCurrency())
            continue;
        Focus(QLatin1String(check.Focus));
        ErrorAbortById(check.StringId);
    }
}

void TReturnRules::CheckDuplicateTin()
{
    const QString tin = Text(QLatin1String(FDescription.Rules.TinField));
    // A row marked CorrectedC repeats a recipient on purpose, so its TIN is not questioned.
    const bool correction = FDescription.Columns.Corrections && Field(QStringLiteral("CorrectedC")).AsBoolean();
    // Only a new row is checked. A row being edited is already in the table and would find its own
    // TIN.
    if (!DesktopSettings().DupTINAlert || correction || !IsNotBlank(tin)
        || FTable.State() != TDataSetState::Insert)
        return;
    if (!RecordExists({tin}, FTable, QStringLiteral("IX_TIN"), FState.ClientId))
        return;
    // Yes saves the duplicate. No aborts the save but keeps the new row open at the TIN box. Any
    // other answer drops the row altogether.
    switch (ConfirmPostDuplicateTin(tin)) {
    case idYes:
        return;
    case idNo:
        Focus(QStringLiteral("edTIN"));
        ErrorAbortById(1055);
    default:
        Focus(QStringLiteral("edTIN"));
        // Cleared before the abort so that no further row is begun after the user has given up
        // this one.
        FState.SaveAndInsert = false;
        FTable.Cancel();
        ErrorAbortById(1056);
    }
}

void TReturnRules::txFormAfterPost()
{
    // Rows written by a run leave Last alone, so the next row the user adds repeats what the user
    // last saved.
    if (FState.Importing || FState.Printing || FState.BatchUpdating || FState.Locating)
        return;
    RememberLastAddress();
    // The focus goes to another control and back, because setting it on the control that already
    // has it would change nothing.
    if (FTable.State() == TDataSetState::Browse && Controls.FocusedControl) {
        const QString focused = Controls.FocusedControl();
        for (const char* combo : FDescription.Rules.FocusBounce)
            if (focused == QLatin1String(combo)) {
                // The combo shows the value now stored.
                Focus(QLatin1String(FDescription.Rules.FocusBounceVia));
                Focus(focused);
                break;
            }
    }
    // The row's counter is read after the post, when the saved row is there to refer to.
    if (FDescription.Rules.MasterAfterPost)
        SaveLookupMaster(FDescription, FTable, Field(QStringLiteral("Counter")).AsInteger());
}

// ---- Calculated fields --------------------------------------------------------------------------

bool TReturnRules::HasCheckSum(const TFormDescription& form)
{
    return std::any_of(form.Fields.begin(), form.Fields.end(),
                       [](const TFormField& field) { return (field.Uses & TFieldUse::CheckSum) != 0; });
}

qint64 TReturnRules::CheckSum(const TFormDescription& form, TDataSet& row)
{
    qint64 sum = 0;
    // Adds up the amounts in their stored units of 1/10000, so no rounding enters: 12.34 and 0.66
    // add 123400 and 6600 to give 130000, which is 13.00.
    for (const TFormField& field : form.Fields)
        if (field.Uses & TFieldUse::CheckSum)
            sum += row.FieldByName(QLatin1String(field.Name)).AsCurrency();
    return sum;
}

void TReturnRules::txFormCalcFields()
{
    const TFormRules& rules = FDescription.Rules;
    // The name first and whatever the flags: Locate, Notes and the duplicate TIN read it.
    if (!rules.NameParts.empty())
        Field(QLatin1String(rules.NameField)).SetAsString(CalculatedName(rules.NameParts, rules.NameWidth));
    // The remaining fields are only needed for display, checks and printing, so a walk through
    // many rows is spared the work.
    if (FState.Importing || FState.Locating)
        return;
    for (const TCalculatedName& name : rules.MoreNames)
        Field(QLatin1String(name.Field)).SetAsString(CalculatedName(name.Parts, name.Width));
    // The mark is set as soon as one of its fields holds something; with all of them blank it is
    // false.
    for (const TAnyFilledMark& mark : rules.AnyFilledMarks) {
        bool filled = false;
        for (const char* name : mark.Fields)
            filled = filled || IsNotBlank(Text(QLatin1String(name)));
        Field(QLatin1String(mark.Field)).SetAsBoolean(filled);
    }
    if (Controls.NotesGlyph)
        Controls.NotesGlyph(IsNotBlank(Text(QStringLiteral("Notes"))) ? kReturnRulesNotesImage
                                                                      : kReturnRulesNoNotesImage);
    CalcEDeliveryTag();
    CalcTaxpayerId();
    Field(QStringLiteral("ZipCode")).SetAsString(Text(QStringLiteral("Zip")) + Text(QStringLiteral("ZipExt")));
    if (FDescription.Address.Foreign == TForeignAddress::SwappedSets)
        CalcForeignAddress();
    if (HasCheckSum(FDescription))
        Field(kCheckSumField).SetAsCurrency(CheckSum(FDescription, FTable));
    // The form's own calculation comes after the common fields, so it can read them, but before
    // the payer states, which are not yet worked out for this row.
    if (OnOwnCalcFields)
        OnOwnCalcFields(FTable);
    // While Verify shows its progress its own walk steps the bar; this layer
    // may compute one row more than once.
    if (fwProgress && fwProgress->isVisible())
        return;
    // Emptied for each row, since CalcPayerState sets it only for a pseudo state and the id of an
    // earlier row would otherwise remain.
    FPseudoStateId.clear();
    for (const TPayerStatePair& pair : rules.PayerStates)
        CalcPayerState(pair);
}

void TReturnRules::CalcEDeliveryTag()
{
    const FormType& type = FormTypeRow(FDescription.Identity.Row);
    TEDeliveryTagValues tag;
    // Forms without correction columns keep the tag's initial values, as there are no such fields
    // to read.
    if (FDescription.Columns.Corrections) {
        tag.CorrectedC = Field(QStringLiteral("CorrectedC")).AsBoolean();
        tag.CorrectedG = Field(QStringLiteral("CorrectedG")).AsBoolean();
    }
    const char* year = FDescription.Rules.EDeliveryYearField;
    tag.TaxYearAlias = year ? Text(QLatin1String(year)) : QStringLiteral("FW2012");
    tag.FormName = type.FormName;
    tag.FilerTin = ClientText(QStringLiteral("TIN"));
    tag.FilerName = ClientText(QStringLiteral("Name1"));
    tag.RecipientTin = Text(QLatin1String(FDescription.Rules.TinField));
    tag.Email = Text(QStringLiteral("Email"));
    tag.EDeliverable = type.EDeliverable;
    Field(QLatin1String(FDescription.Rules.EDeliveryField)).SetAsString(BuildEDeliveryTag(tag));
}

void TReturnRules::CalcTaxpayerId()
{
    const TFormRules& rules = FDescription.Rules;
    const QString tinType =
        rules.TinTypeField ? Text(QLatin1String(rules.TinTypeField)) : QLatin1String(rules.DefaultTinType);
    const QString tin = Text(QLatin1String(rules.TinField));
    const bool noDashes = DesktopSettings().SuppressDashes;
    // The wage statements' text: blank for a kept-blank row, "APPLIED FOR" or zeros without a TIN.
    Field(QStringLiteral("TaxpayerID"))
        .SetAsString(rules.TinKeepBlankField || rules.AppliedForField
                         ? FormatW2TaxpayerId(tinType, tin, RowFlag(rules.TinKeepBlankField),
                                              RowFlag(rules.AppliedForField), noDashes)
                         : FormatTaxpayerId(tinType, tin, noDashes));
}

bool TReturnRules::RowFlag(const char* field)
{
    return field && Field(QLatin1String(field)).AsBoolean();
}

// Joins the parts in order, each with its separator in front, and cuts the result to the width of
// the field. A part marked OnlyWhenNotBlank takes its separator with it when blank, so with the
// parts "Ann", an empty middle name and "Lee" and a blank as separator, the result has a single
// blank between the two names.
QString TReturnRules::CalculatedName(std::span<const TNamePart> parts, int width)
{
    QString name;
    for (const TNamePart& part : parts) {
        const QString text = Text(QLatin1String(part.Field)).trimmed();
        if (part.OnlyWhenNotBlank && text.isEmpty())
            continue;
        name += QLatin1String(part.Separator) + text;
    }
    return name.left(width);
}

void TReturnRules::CalcForeignAddress()
{
    // Both fields are written for a domestic row too, as empty texts, so nothing from a foreign
    // address remains in them.
    const bool foreign = Field(QStringLiteral("Foreign")).AsBoolean();
    Field(QStringLiteral("ForeignStatePostalCC"))
        .SetAsString(foreign ? ForeignCityLine(Text(QStringLiteral("City")), ForeignText("ForeignState"),
                                               ForeignText("ForeignPostalCode"))
                             : QString());
    Field(QStringLiteral("ForeignCountry")).SetAsString(foreign ? ForeignCountryText(ForeignText("CountryCode")) : QString());
}

// Reads a column that not every table has; a missing one gives an empty text. SetForeignText
// passes over a missing column in the same way.
QString TReturnRules::ForeignText(const char* field) const
{
    const TField* found = FTable.FindField(QLatin1String(field));
    return found ? found->AsString() : QString();
}

void TReturnRules::SetForeignText(const char* field, const QString& text)
{
    if (TField* found = FTable.FindField(QLatin1String(field)))
        found->SetAsString(text);
}

void TReturnRules::CalcPayerState(const TPayerStatePair& pair)
{
    const QString state = Text(QLatin1String(pair.StateField)).trimmed();
    const TPayerStateRow row = PayerStateRow(state);
    const TPseudoState* pseudoState = FDescription.Rules.PseudoState;
    const bool pseudo = pseudoState && state == QLatin1String(pseudoState->State);
    // Without a taxable field the id is stored just as the client's table holds it, blanks
    // included. With one it is trimmed, a pseudo state gets its prefix, and a state that is not
    // found leaves the id empty, prefix and all.
    if (!pair.TaxableField) {
        Field(QLatin1String(pair.CalculatedField)).SetAsString(row.Id); // as stored: what the information returns print
    } else {
        const QString id = row.Id.trimmed();
        const QString prefix = pseudo ? QLatin1String(pseudoState->IdPrefix) : QString();
        Field(QLatin1String(pair.CalculatedField)).SetAsString(row.Found ? prefix + id : QString());
        Field(QLatin1String(pair.TaxableField)).SetAsBoolean(row.Taxable);
        // The id is kept here without the prefix, for a pseudo state found in the client's table.
        if (pseudo && row.Found)
            FPseudoStateId = id;
    }
    // The state to print is set even when the client has no id for it.
    if (pair.PrintField)
        Field(QLatin1String(pair.PrintField)).SetAsString(pseudo ? QLatin1String(pseudoState->PrintedAs) : state);
}

QString ForeignCityLine(const QString& city, const QString& state, const QString& postalCode)
{
    // Only the city is cut, so the state and postal code are kept whole: "Toronto", "ON" and "M5V
    // 2T6" give "Toronto, ON M5V 2T6".
    return city.trimmed().left(kReturnRulesForeignCityWidth) + QStringLiteral(", ") + state.trimmed() + u' '
           + postalCode.trimmed();
}

QString ForeignCountryText(const QString& code)
{
    const QString name = FWDM && IsNotBlank(code) ? FWDM->GetCountryName(code) : QString();
    // A code without a known name is shown as it stands, so the country does not vanish from the
    // address.
    return name.isEmpty() ? code : name;
}

TReturnRules::TPayerStateRow TReturnRules::PayerStateRow(const QString& state)
{
    if (!FWDM || state.trimmed().isEmpty())
        return {};
    // The table is opened at the first lookup and stays open for the later ones, since this runs
    // for each payer state of each calculated row. Database, table and index are set before Open.
    if (!FStateIds.Active()) {
        FStateIds.SetDatabase(&FWDM->ZOZEVidiRuroBase);
        FStateIds.SetTableName(QStringLiteral("CSID"));
        FStateIds.SetIndexName(QStringLiteral("CSID"));
        FStateIds.Open();
    }
    // The key is the active client followed by the state, so the same state can have another id
    // for another client. When nothing is found, the empty row tells callers so through Found.
    if (!FStateIds.FindKey({SessionState().ActiveClientId, state.trimmed()}))
        return {};
    return {FStateIds.FieldByName(QStringLiteral("StateID")).AsString(),
            FStateIds.FieldByName(QStringLiteral("StateIndicator")).AsBoolean(), true};
}
