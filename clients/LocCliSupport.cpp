/*
 * Shared helpers for the client register: guarded clean-up, checks on tax years and client ids,
 * table lookups and counts, hints, and the link between a client row and the notes window.
 * Refusals take two forms: LocCliCheckTaxYear leaves through an abort, while the lookups and
 * counts answer false, 0 or an empty string when their table or database is not open.
 */
#include "clients/LocCliSupport.h"

#include <QAction>
#include <QDate>
#include <QWidget>
#include <typeinfo>

#include "foundation/FWDMod.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "platform/EngineError.h"
#include "platform/Table.h"

void LocCliQuietly(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
    }
}

QString LocCliErrorClassName(const std::exception& error)
{
    if (dynamic_cast<const EEngineError*>(&error))
        return QStringLiteral("EEngineError");
    if (dynamic_cast<const EDatabaseError*>(&error))
        return QStringLiteral("EDatabaseError");
    // What typeid gives depends on the compiler, so the two database types above get fixed names.
    return QString::fromLatin1(typeid(error).name());
}

// Meant for sizes of 0 and up: 5 gives half 2, which is even and stays 2; 7 gives half 3, which is
// odd and becomes 4.
int LocCliHalfRoundedToEven(int value)
{
    const int half = value / 2;
    // An odd value halves to n.5: round to the even neighbour.
    if (value % 2 != 0)
        return (half % 2 == 0) ? half : half + 1;
    return half;
}

void LocCliCheckTaxYear(const QString& taxYear, const QString& clientId)
{
    const QString year = taxYear.trimmed();
    bool isNumber = false;
    const int value = year.toInt(&isNumber);
    // Text that is no number leaves value at 0, and QDate knows no year 0, so the date is invalid
    // as well. The length test catches "12", which would pass as a year.
    const QDate first(value, 1, 1);
    if (year.size() != 4 || !isNumber || !first.isValid())
        ErrorAbort(QStringLiteral("Client \"%1\" has no valid reporting year (\"%2\")").arg(clientId, year));
    if (first > QDate(2012, 12, 31))
        ErrorAbortFmtById(1016, {clientId});
}

bool LocCliLocate(TTable& table, const QString& clientId)
{
    if (!table.Active())
        return false;
    // The index in use is remembered because the search needs CLIENT; the table stays on the row
    // found.
    const QString index = table.IndexName();
    table.SetIndexName(QStringLiteral("CLIENT"));
    const bool found = table.FindKey({clientId});
    table.SetIndexName(index);
    return found;
}

void LocCliSetImage(QAction* action, int imageIndex)
{
    action->setProperty("imageIndex", imageIndex);
}

void LocCliSetHint(QWidget* widget, const QString& hint)
{
    // "Name|Client's name" gives the tool tip "Name" and the status text "Client's name"; without
    // a bar both get the whole hint.
    const int bar = hint.indexOf(u'|');
    widget->setToolTip(bar < 0 ? hint : hint.left(bar));
    widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// Lower-case letters are refused, so a caller upper-cases the id first, as RollForwardClient does.
bool LocCliIsValidClientId(const QString& id)
{
    if (id.isEmpty() || id.size() > 8)
        return false;
    for (QChar c : id)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

QString TTableNoteSource::FieldText(const QString& field) const
{
    return FTable.FieldByName(field).AsString();
}

void TTableNoteSource::SetFieldText(const QString& field, const QString& text)
{
    FTable.FieldByName(field).SetAsString(text);
}

bool TTableNoteSource::IsEditing() const
{
    return FTable.State() == TDataSetState::Edit || FTable.State() == TDataSetState::Insert;
}

bool TTableNoteSource::BeginEdit()
{
    // An abort raised while entering edit state counts as a refusal; other exceptions go on to the
    // caller.
    try {
        FTable.Edit();
    } catch (const EAbort&) {
        return false;
    }
    return IsEditing();
}

void TTableNoteSource::CancelEdit()
{
    FTable.Cancel();
}

void LocCliEditNotes(QWidget* owner, TTable& table, TTableNoteSource& source)
{
    TMemodg window(owner);
    window.Setup(QStringLiteral("FORMWELL"), table.FieldByName(QStringLiteral("Name1")).AsString(), 137, &source,
                 QStringLiteral("Notes"), table.ReadOnly());
    Prompter().RunDialog(window);
    // A row no longer in edit state, for instance after CancelEdit, has nothing to post.
    if (table.State() == TDataSetState::Edit)
        table.Post();
}

// Moves the transmitter table to its first row.
QString LocCliTransmitterName()
{
    TTable& transmitter = FWDM->Transmitter;
    if (!transmitter.Active())
        return QString();
    transmitter.First();
    return transmitter.Eof() ? QString() : transmitter.FieldByName(QStringLiteral("Name1")).AsString();
}

// The rows of a table of the client's returns; 0 when it is missing or unreadable.
int LocCliCountRows(TDatabase& database, const QString& tableName, bool excludeVoids)
{
    if (!database.connected())
        return 0;
    try {
        if (!database.tableExists(tableName))
            return 0;
        // A table object of its own, so counting does not move or filter one that is in use
        // elsewhere.
        TTable table(&database);
        table.SetTableName(tableName);
        if (excludeVoids) {
            table.SetFilter(QStringLiteral("Void=False"));
            table.SetFiltered(true);
        }
        table.Open();
        return table.RecordCount();
    } catch (const std::exception&) {
        return 0;
    }
}
