#include "frame/RecordTools.h"

#include <QSet>

#include "foundation/Errors.h"
#include "frame/FormDescription.h"
#include "platform/Table.h"

namespace {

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
    const QString first = name1.trimmed().left(1).toUpper();
    return first + QStringLiteral("%1").arg(number % 1'000'000'000u, 9, 10, QLatin1Char('0'));
}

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
        if (step)
            step();
        if (!RecordToolsAccount(table, field).isEmpty() || table.FieldByName(QStringLiteral("Void")).AsBoolean())
            continue;
        const QString name = table.FieldByName(nameField).AsString();
        QString account;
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

QStringList RollForwardFields(const TFormDescription& form, bool initialize)
{
    QStringList fields;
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
    if (!initialize)
        for (const char* name : form.RollForward.Boxes)
            fields << QLatin1String(name);
    return fields;
}

void CopyRolledReturn(TDataSet& source, TDataSet& target, const TFormDescription& form,
                      const TRollForwardOptions& options)
{
    for (const QString& name : RollForwardFields(form, options.Initialize)) {
        const TField& from = source.FieldByName(name);
        TField& to = target.FieldByName(name);
        if (name == u"CFSP") {
            const QString state = from.AsString().trimmed();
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
