#pragma once
// What makes each form type's window what it is, one entry per form-type row:
// its window class, its form code (the suffix of the client's password field),
// the password fields its opener asks, the word for its payee and its place in
// the Forms menu. Names, prefixes and flags stay in FormTypeTable.
//
// A form's window class registers itself here; until it does, its row opens
// the frame's own window.
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <functional>

class TTaxChild;

struct TFormWindowType {
    int Row;                       // of FormTypeTable
    QLatin1StringView ClassName;   // "TfwMISC"; also the name of its saved order
    QLatin1StringView FormCode;    // "A", "MC", "W2C" ...: "Password" + code is its field
    QLatin1StringView SecondCode;  // a second password the opener asks (W-2c: the W-2's)
    int PayeeWordId;               // string-table id of the payee word
    int MenuPosition;              // 0-based place in the Forms menu
    QLatin1StringView RangeNameLabel; // Select Range's label of Name1 in the common key list; empty: a list of its own
};

// The 29 form types with windows, by form-type row; throws std::out_of_range
// for any other row.
const TFormWindowType& FormWindowType(int row);
// The rows in Forms-menu order.
QList<int> FormsMenuRows();
// "Password" + the form code of a row.
QString FormPasswordField(int row);

using TFormWindowFactory = std::function<TTaxChild*()>;
// A form's issue registers its window class; the latest registration counts.
void RegisterFormWindowClass(int row, TFormWindowFactory factory);
// Whether a form's window class is registered for the row.
bool FormWindowClassRegistered(int row);
// A new, not yet created window of the row's class (or the frame's own window).
TTaxChild* NewFormWindow(int row);
