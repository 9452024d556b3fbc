/*
 * Starts a further return from the selected one. sbNewOwnerClick checks the row, copies its
 * values, raises FOwnerRequest and triggers the New command; NewRecordStarting turns the request
 * into FOwnerInsert, and the copied values are then written into the new row. They have to be
 * copied before New runs, because afterwards the current row is the new one.
 */
#include "forms/1098/T98AdditionalOwner.h"

#include "forms/1098/Fmt98.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "platform/DataSet.h"

#include <QAction>

namespace {

const QString kT98OwnerCaption = QStringLiteral("Unable to add an additional owner...");

} // namespace

TT98OwnerValues T98OwnerValuesOf(TDataSet& row)
{
    TT98OwnerValues values;
    for (std::size_t i = 0; i < kT98OwnerFields.size(); ++i)
        values[i] = row.FieldByName(QLatin1String(kT98OwnerFields[i])).Value();
    return values;
}

void T98SetOwnerValues(TDataSet& row, const TT98OwnerValues& values)
{
    for (std::size_t i = 0; i < kT98OwnerFields.size(); ++i)
        row.FieldByName(QLatin1String(kT98OwnerFields[i])).SetValue(values[i]);
}

QString T98OwnerRefusal(bool browsing, int records, double shares, bool isVoid)
{
    // The order counts: without a row to read, the caller passes 0 shares and no void mark, so the
    // first two tests have to answer before those values are looked at.
    if (!browsing)
        return QStringLiteral("You must be in \"Browse\" mode!");
    if (records <= 0)
        return QStringLiteral("There are no 1098s recorded.");
    if (!(shares != 0))
        return QStringLiteral("No shares have been allocated to the selected 1098.");
    if (isVoid)
        return QStringLiteral("The selected 1098 has been marked VOID!");
    return QString();
}

void TfwT98::sbNewOwnerClick()
{
    const bool browsing = Browsing();
    const bool rows = browsing && !txForm.IsEmpty();
    const QString refusal = T98OwnerRefusal(browsing, RecordCount(),
                                            rows ? txForm.FieldByName(QStringLiteral("TotalShares")).AsFloat() : 0,
                                            rows && txForm.FieldByName(QStringLiteral("Void")).AsBoolean());
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, kT98OwnerCaption, mbOK, mbDefFirst, mbIconExclamation);
        return;
    }
    if (auto* main = MainWindow())
        main->ShowNotification(QStringLiteral("Additional Owner"), QStringLiteral("Enter additional owner information"));
    FOwnerNotice = true;
    FOwnerValues = T98OwnerValuesOf(txForm);
    FOwnerRequest = true;
    if (QAction* item = MenuItem(QStringLiteral("muMainFileNew")))
        item->trigger();
    // Taken back in case New did not start a row; a later plain New would otherwise count as an
    // owner's insert.
    FOwnerRequest = false;
    if (FOwnerInsert && txForm.State() == TDataSetState::Insert)
        T98SetOwnerValues(txForm, FOwnerValues);
}

void TfwT98::NewRecordStarting()
{
    // A request serves one row: the next New finds it false and so ends the owner's insert.
    FOwnerInsert = FOwnerRequest;
    FOwnerRequest = false;
}
