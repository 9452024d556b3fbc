#pragma once
// Small helpers of the client register's units.
#include <QString>
#include <exception>
#include <functional>

#include "foundation/Memodlg.h"
#include "foundation/WaitCursor.h"
#include "platform/Table.h"

class QAction;
class QWidget;

using TLocCliBusyCursor = TWaitCursor;

// Runs a clean-up step whose failure must not hide the error being handled.
void LocCliQuietly(const std::function<void()>& step);
// The error's type as the caption of an error box.
QString LocCliErrorClassName(const std::exception& error);
// Half of a size, rounded to the nearest integer, halves to even.
int LocCliHalfRoundedToEven(int value);
// Refuses a tax year after this program's year (string 1016) and one that is
// blank or no year at all; returns only for an acceptable year.
void LocCliCheckTaxYear(const QString& taxYear, const QString& clientId);
// Positions the table on the client by its primary index, putting the
// table's own index back; false when the client is not listed.
bool LocCliLocate(TTable& table, const QString& clientId);
void LocCliSetImage(QAction* action, int imageIndex);
// A "short|long" hint: tool tip and status-bar text.
void LocCliSetHint(QWidget* widget, const QString& hint);
// Client ids are 1 to 8 characters of A-Z and 0-9.
bool LocCliIsValidClientId(const QString& id);

// A client row as the notes window sees it.
class TTableNoteSource : public TNoteSource {
public:
    explicit TTableNoteSource(TTable& table) : FTable(table) {}
    QString FieldText(const QString& field) const override;
    void SetFieldText(const QString& field, const QString& text) override;
    bool IsEditing() const override;
    bool BeginEdit() override;
    void CancelEdit() override;

private:
    TTable& FTable;
};

// Runs the notes window on the memo field Notes of the table's current row
// and posts a changed note.
void LocCliEditNotes(QWidget* owner, TTable& table, TTableNoteSource& source);
