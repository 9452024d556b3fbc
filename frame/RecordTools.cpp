/*
 * Hands out unique account numbers over a form table and carries last year's returns into new
 * rows. The roll forward takes one of two ways: a form with its own copy groups goes through
 * CopyRolledRows, and one without them through the names that RollForwardFields lists. Both read
 * the source's current row and write into the target's, and nothing here posts it. The form
 * description decides which fields, defaults and extra steps apply.
 */
#include "frame/RecordTools.h"

#include <QSet>

#include "foundation/Errors.h"
#include "frame/FormDates.h"
#include "frame/FormDescription.h"
#include "platform/Table.h"

namespace {

// Bounds the search for a free number, so a draw that keeps yielding taken ones ends in an error
// and not in an endless loop.
constexpr int kRecordToolsMostDraws = 10000;

constexpr const char* kRecordToolsMarks[] = {"CorrectedG", "CorrectedC", "Printed"};
constexpr const char* kRecordToolsRecipient[] = {
    "TINType", "TIN",       "Name1", "Name2", "NameControl", "Street", "Street2",       "Street3",
    "Foreign", "Apartment", "City",  "State", "Zip",         "ZipExt", "DeliveryPoint", "Account",
};

QString RecordToolsAccount(TDataSet& table, const QString& field)
{
    return table.FieldByName(field).AsString().trimmed();
}

} // namespace

QString AccountNumber(const QString& name1, quint32 number)
{
    // The remainder keeps the number within nine digits: 4,000,000,042 becomes 42, and with the
    // name "smith" the result is S000000042.
    const QString first = name1.trimmed().left(1).toUpper();
    return first + QStringLiteral("%1").arg(number % 1'000'000'000u, 9, 10, QLatin1Char('0'));
}

// Works in two passes: the first collects the accounts on file, the second fills the gaps. A new
// number joins the set at once, so a later row of the same run cannot get it too.
int AssignAccountNumbers(TTable& table, const QString& field, const QString& nameField,
                         const std::function<quint32()>& draw, const std::function<void()>& step)
{
    // The promise is a unique number: every account already on file counts.
    QSet<QString> taken;
    for (table.First(); !table.Eof(); table.Next())
        if (const QString account = RecordToolsAccount(table, field); !account.isEmpty())
            taken.insert(account);
    int assigned = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        // Called before the skip tests, so progress also moves on for rows that get no number.
        if (step)
            step();
        // A void row gets no number, but an account it already holds was collected in the first
        // pass and stays reserved.
        if (!RecordToolsAccount(table, field).isEmpty() || table.FieldByName(QStringLiteral("Void")).AsBoolean())
            continue;
        const QString name = table.FieldByName(nameField).AsString();
        QString account;
        // The empty account forces the first draw. After 10,000 draws without a free number the
        // next round throws; rows posted earlier in the run are not undone here.
        for (int tries = 0; account.isEmpty() || taken.contains(account); ++tries) {
            if (tries == kRecordToolsMostDraws)
                throw EFwError(QStringLiteral("Unable to assign a unique account number"));
            account = AccountNumber(name, draw());
        }
        taken.insert(account);
        table.Edit();
        table.FieldByName(field).SetAsString(account);
        table.Post();
        ++assigned;
    }
    return assigned;
}

namespace {

// Copy groups, when present, replace the shared lists entirely. The result then names every field
// a group might fill, amounts included, whatever initialize says; CopyRolledRows tests each
// group's condition when it copies.
QStringList RecordToolsRolledFields(const TFormDescription& form, bool initialize)
{
    QStringList fields;
    if (!form.RollForward.Copies.empty()) {
        for (const TRollForwardCopy& copy : form.RollForward.Copies) {
            fields << QLatin1String(copy.Field);
            if (copy.Amount)
                fields << QLatin1String(copy.Amount);
        }
        return fields;
    }
    if (!initialize)
        for (const char* name : kRecordToolsMarks)
            if (HasColumn(form, name))
                fields << QLatin1String(name);
    for (const char* name : kRecordToolsRecipient)
        if (HasColumn(form, name))
            fields << QLatin1String(name);
    for (const char* name : form.RollForward.Always)
        if (HasColumn(form, name))
            fields << QLatin1String(name);
    // Boxes go in without a HasColumn test, so a name listed there must be a column of the form's
    // table.
    if (!initialize)
        for (const char* name : form.RollForward.Boxes)
            fields << QLatin1String(name);
    return fields;
}

} // namespace

QStringList RollForwardFields(const TFormDescription& form, bool initialize, bool erase)
{
    QStringList fields = RecordToolsRolledFields(form, initialize);
    if (erase)
        for (const char* name : form.RollForward.Erasable)
            fields.removeAll(QLatin1String(name));
    return fields;
}

bool IsRollForwardExcluded(TDataSet& source, const TFormDescription& form, const TRollForwardOptions& options)
{
    if (options.ExcludeVoids && source.FieldByName(QStringLiteral("Void")).AsBoolean())
        return true;
    // A form that names no such field skips the test. Otherwise only December 31 of the prior year
    // keeps the return; June 30 of that year excludes it.
    const char* lastDay = form.RollForward.LastDayOfPriorYear;
    return lastDay && source.FieldByName(QLatin1String(lastDay)).AsDate() != QDate(FormPriorYear(), 12, 31);
}

namespace {

// Last year's value as this year's field keeps it; an empty number keeps the new row's default.
void RecordToolsCopyValue(const TField& from, TField& to)
{
    // The target's type picks the conversion. Text, Boolean and currency fields are written even
    // when the source is null; only the other types test for it.
    switch (to.DataType()) {
    case TFieldType::String:
        to.SetAsString(from.AsString());
        break;
    case TFieldType::Boolean:
        to.SetAsBoolean(from.AsBoolean());
        break;
    case TFieldType::Currency:
        to.SetAsCurrency(from.AsCurrency());
        break;
    default:
        if (!from.IsNull())
            to.Assign(from);
        break;
    }
}

// The code of the list that a code of last year matches in any case; empty when none.
QString RecordToolsListedCode(const TFormRollForward& roll, const QString& code)
{
    // The list's spelling is returned, so " ab " with AB on the list gives AB. Empty list entries
    // are skipped, so a blank code is never found.
    const QString wanted = code.trimmed();
    for (const char* listed : roll.Codes)
        if (*listed && wanted.compare(QLatin1String(listed), Qt::CaseInsensitive) == 0)
            return QLatin1String(listed);
    return QString();
}

// A form's own copy groups.
void CopyRolledRows(TDataSet& source, TDataSet& target, const TFormRollForward& roll, bool initialize)
{
    const auto text = [&source](const char* name) { return source.FieldByName(QLatin1String(name)).AsString(); };
    const bool withoutTin = text("TIN").trimmed().isEmpty();
    for (const TRollForwardCopy& copy : roll.Copies) {
        const TField& from = source.FieldByName(QLatin1String(copy.Field));
        TField& to = target.FieldByName(QLatin1String(copy.Field));
        switch (copy.When) {
        case TRollCopy::Always:
            RecordToolsCopyValue(from, to);
            break;
        case TRollCopy::WithoutTin:
            if (withoutTin)
                RecordToolsCopyValue(from, to);
            break;
        case TRollCopy::UnlessInitializing:
            if (!initialize)
                RecordToolsCopyValue(from, to);
            break;
        case TRollCopy::CarriedLine:
            // When initializing, the line is copied only if the form supplies a test and that test
            // accepts its text; without a test it is left alone.
            if (!initialize || (roll.IsCarriedLine && roll.IsCarriedLine(from.AsString())))
                RecordToolsCopyValue(from, to);
            break;
        case TRollCopy::ListedCode: {
            // Code and amount travel together: a code that is not on the list brings neither, so
            // no amount arrives without its code.
            const QString code = RecordToolsListedCode(roll, from.AsString());
            if (initialize || code.isEmpty())
                break;
            to.SetAsString(code);
            RecordToolsCopyValue(source.FieldByName(QLatin1String(copy.Amount)),
                                 target.FieldByName(QLatin1String(copy.Amount)));
            break;
        }
        }
    }
}

// What the form's rolled returns start with.
void SetRollDefaults(TDataSet& target, const TFormRollForward& roll)
{
    for (const TRollDefault& value : roll.Defaults) {
        TField& field = target.FieldByName(QLatin1String(value.Field));
        switch (value.Value) {
        case TRollValue::TaxYearStart:
            field.SetAsDate(TaxYearStart());
            break;
        case TRollValue::TaxYearEnd:
            field.SetAsDate(TaxYearEnd());
            break;
        case TRollValue::Empty:
            field.Clear();
            break;
        }
    }
}

// The fields RollForwardFields names, CFSP only for a participant state.
void CopyRolledFields(TDataSet& source, TDataSet& target, const TFormDescription& form,
                      const TRollForwardOptions& options)
{
    for (const QString& name : RollForwardFields(form, options.Initialize, options.Erase)) {
        const TField& from = source.FieldByName(name);
        TField& to = target.FieldByName(name);
        if (name == u"CFSP") {
            const QString state = from.AsString().trimmed();
            // Without a state test the field is cleared, just as for a state the test turns down.
            if (options.IsCfspState && options.IsCfspState(state))
                to.SetAsString(state);
            else
                to.Clear();
            continue;
        }
        // An empty value of last year keeps the new return's default (0, False).
        if (!from.IsNull())
            to.Assign(from);
    }
}

} // namespace

void CopyRolledReturn(TDataSet& source, TDataSet& target, const TFormDescription& form,
                      const TRollForwardOptions& options)
{
    // Defaults go first so that copied values can replace them. The form's own step goes last and
    // sees the row as the other steps left it.
    SetRollDefaults(target, form.RollForward);
    if (!form.RollForward.Copies.empty())
        CopyRolledRows(source, target, form.RollForward, options.Initialize);
    else
        CopyRolledFields(source, target, form, options);
    if (form.RollForward.SetField)
        target.FieldByName(QLatin1String(form.RollForward.SetField)).SetAsBoolean(options.ThirdBox);
    if (form.RollForward.OwnStep)
        form.RollForward.OwnStep(source, target, options.Initialize);
}

