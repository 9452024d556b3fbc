#pragma once
// What makes each form type's window what it is, one entry per form-type row:
// its window class, its form code (the suffix of the client's password field),
// the password fields its opener asks, the word for its payee and its place in
// the Forms menu. Names, prefixes and flags stay in FormTypeTable.
//
// Each form's description brings its row when it registers its window class.
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <functional>

class TTaxChild;

// String-table ids of the payee words.
inline constexpr int FormWindowRecipientWord = 519; // "recipient"
inline constexpr int FormWindowPayeeWord = 591;     // "payee"

struct TFormWindowType {
    int Row = -1;                  // of FormTypeTable; a description's comes from its identity
    QLatin1StringView ClassName;   // "TfwMISC"; also the name of its saved order
    QLatin1StringView FormCode;    // "A", "MC", "W2C" ...: "Password" + code is its field
    QLatin1StringView SecondCode;  // a second password the opener asks (W-2c: the W-2's)
    int PayeeWordId = FormWindowRecipientWord; // string-table id of the payee word
    int MenuPosition = -1;         // 0-based place in the Forms menu
    QLatin1StringView RangeNameLabel; // Select Range's label of Name1 in the common key list; empty: a list of its own
};

// The row of a form type with a window, from its registered description;
// throws std::out_of_range for any other row.
const TFormWindowType& FormWindowType(int row);
// The rows with a window, in Forms-menu order.
QList<int> FormsMenuRows();
// "Password" + the form code of a row.
QString FormPasswordField(int row);

using TFormWindowFactory = std::function<TTaxChild*()>;
// A described form registers its row with its window class (none: the frame's
// own window). Throws std::out_of_range for a row that is no form type's.
void RegisterFormWindowClass(const TFormWindowType& type, TFormWindowFactory factory);
// Another window class for a row that has one; the latest registration counts.
void RegisterFormWindowClass(int row, TFormWindowFactory factory);
// Whether a form's window class is registered for the row.
bool FormWindowClassRegistered(int row);
// A new, not yet created window of the row's class (or the frame's own window).
TTaxChild* NewFormWindow(int row);
