/*
 * Keeps a database field in step with a date typed or picked in a masked box. Each edit by the
 * user is parsed by Date and passed to Store, which writes the field once the box is empty or
 * holds a complete date within the limit; anything else waits in the box. Check applies the same
 * tests but throws, and UpdateRecord runs it before storing. FTyped marks user input since the
 * last load: LoadFromField clears it, and UpdateRecord does nothing without it.
 */
#include "foundation/DBDateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "foundation/Application.h"
#include "foundation/Errors.h"
#include "platform/Field.h"

namespace {

const QString kDateEditFormat = QStringLiteral("MM/dd/yyyy");
const QString kDateEditShortFormat = QStringLiteral("MM/dd/yy");
constexpr int kDateEditDigits = 8;
constexpr int kDateEditShortDigits = 6;
// Qt reads "yy" as 1900-1999: the hundred years from this one are read instead.
constexpr int kFirstTwoDigitYear = 1950;

} // namespace

int FullYearOfTwoDigits(int twoDigits)
{
    // The pivot is 1950 % 100 = 50: 49 lies below it and gives 2049, 50 does not and gives 1950.
    // The argument is expected to be 0 to 99.
    return twoDigits + (twoDigits < kFirstTwoDigitYear % 100 ? 2000 : 1900);
}

TDBDateEdit::TDBDateEdit(QWidget* parent) : QLineEdit(parent), FCalendar(new QCalendarWidget(this))
{
    // A "0" in the mask permits a digit without requiring one, so a partly typed date can stay in
    // the box and has to be recognised by Date and Check.
    setInputMask(QStringLiteral("00/00/0000"));
    // The popup flag makes the calendar a window of its own; as a plain child it would be clipped
    // to the small edit box.
    FCalendar->setWindowFlags(Qt::Popup);
    FCalendar->setGridVisible(true);
    FCalendar->hide();
    connect(FCalendar, &QCalendarWidget::clicked, this, &TDBDateEdit::Picked);
    connect(FCalendar, &QCalendarWidget::activated, this, &TDBDateEdit::Picked);
    QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(drop, &QAction::triggered, this, &TDBDateEdit::ShowCalendar);
    // Qt emits textEdited for the user's edits but not for setText, so loading a record does not
    // count as typing. Code that sets text on the user's behalf, as Picked does, must set FTyped
    // and call Store itself.
    connect(this, &QLineEdit::textEdited, this, [this] {
        FTyped = true;
        Store();
    });
}

void TDBDateEdit::SetRange(const QDate& first, const QDate& last)
{
    FCalendar->setDateRange(first, last);
    // ShowCalendar may widen the calendar's range, so the original ends are kept here to start
    // from each time. FLast is separate because ClearLatest lifts the limit on typed dates without
    // touching what the calendar shows.
    FFirstShown = first;
    FLastShown = last;
    FLast = last;
}

void TDBDateEdit::SetTwoDigitYear(bool twoDigits)
{
    FTwoDigitYear = twoDigits;
    setInputMask(twoDigits ? QStringLiteral("00/00/00") : QStringLiteral("00/00/0000"));
}

QString TDBDateEdit::Shown(const QDate& date) const
{
    return date.toString(FTwoDigitYear ? kDateEditShortFormat : kDateEditFormat);
}

QString TDBDateEdit::Digits() const
{
    // The mask's slashes are part of text() even in an empty box, so emptiness and completeness
    // are judged by the digits alone.
    QString digits;
    for (const QChar c : text())
        if (c.isDigit())
            digits += c;
    return digits;
}

// Two digits each of month, day and year, the year's last two places left empty.
bool TDBDateEdit::TypedShortYear() const
{
    const QStringList parts = text().split(u'/');
    return parts.size() == 3 && parts[0].size() == 2 && parts[1].size() == 2 && parts[2].size() == 2;
}

QDate TDBDateEdit::Date() const
{
    const QString digits = Digits();
    const bool shortYear = FTwoDigitYear || (FTwoDigitYearTyped && TypedShortYear());
    if (!shortYear)
        return digits.size() == kDateEditDigits ? QDate::fromString(text(), kDateEditFormat) : QDate();
    if (digits.size() != kDateEditShortDigits)
        return {};
    // Built from numbers because parsing "yy" would give the wrong century: "03/15/24" has the
    // digits 031524 and becomes QDate(2024, 3, 15). An impossible day such as 02/30/24 yields an
    // invalid date.
    return QDate(FullYearOfTwoDigits(digits.right(2).toInt()), digits.left(2).toInt(), digits.mid(2, 2).toInt());
}

void TDBDateEdit::ShowCalendar()
{
    const QDate shown = Date();
    // The calendar confines its selection to its range, so the range is stretched to take in a
    // date outside it: with 2020 to 2030 and a date in 2015, it starts at that date. An invalid
    // date is kept out of min and max, since it compares below every valid one.
    if (FFirstShown.isValid())
        FCalendar->setDateRange(shown.isValid() ? std::min(shown, FFirstShown) : FFirstShown,
                                shown.isValid() ? std::max(shown, FLastShown) : FLastShown);
    FCalendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    FCalendar->move(mapToGlobal(QPoint(0, height())));
    FCalendar->show();
    FCalendar->setFocus(Qt::PopupFocusReason);
}

void TDBDateEdit::Picked(const QDate& date)
{
    FCalendar->hide();
    setText(Shown(date));
    FTyped = true;
    Store();
    setFocus(Qt::PopupFocusReason);
}

void TDBDateEdit::Store()
{
    const QDate date = Date();
    const bool empty = Digits().isEmpty();
    if (!empty && (!date.isValid() || (FLast.isValid() && date > FLast)))
        return; // not a date yet: checked when the box is left or the record posted
    const TField* field = Field();
    // An unchanged value is not written. An empty box matches only a NULL field, and a date only a
    // non-NULL field holding the same day; AsDate is not asked of a NULL field.
    if (!field || (empty ? field->IsNull() : !field->IsNull() && field->AsDate() == date))
        return;
    WriteField([&](TField& stored) {
        if (empty)
            stored.Clear();
        else
            stored.SetAsDate(date);
    });
}

void TDBDateEdit::Check() const
{
    // An empty box passes because it stands for NULL, not for a mistyped date.
    if (Digits().isEmpty())
        return;
    const QDate date = Date();
    if (!date.isValid())
        throw EFwError(QStringLiteral("'") + text() + QStringLiteral("' is not a valid date"));
    if (FLast.isValid() && date > FLast)
        throw EFwError(QStringLiteral("Date ") + text() + QStringLiteral(" exceeds maximum ")
                       + FLast.toString(kDateEditFormat));
}

void TDBDateEdit::LoadFromField()
{
    const TField* field = Field();
    // The former value is put back rather than false, so a load running inside another leaves the
    // outer one still marked as loading.
    const bool wasLoading = std::exchange(FLoading, true);
    setText(field && !field->IsNull() ? Shown(field->AsDate()) : QString());
    FLoading = wasLoading;
    FTyped = false;
}

void TDBDateEdit::UpdateRecord()
{
    if (!FTyped)
        return;
    try {
        Check();
    } catch (...) {
        // The text is selected so that the next key replaces it. The rethrow passes the same error
        // to the caller and skips Store, so the refused text does not reach the field.
        setFocus(Qt::OtherFocusReason);
        selectAll();
        throw;
    }
    Store();
}

bool TDBDateEdit::IsDropKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_F4 || (key.key() == Qt::Key_Down && key.modifiers().testFlag(Qt::AltModifier));
}

// The main window binds F4 to a menu item; in a date box the key opens the
// calendar, so the box claims it before any shortcut sees it.
bool TDBDateEdit::event(QEvent* event)
{
    // Accepting the override makes Qt deliver the key as an ordinary key press, which
    // keyPressEvent then turns into ShowCalendar.
    if (event->type() == QEvent::ShortcutOverride && IsDropKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void TDBDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsDropKey(*event)) {
        ShowCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The mask keeps its slashes in an empty box, so a click or a Tab would leave
// the cursor past them, where typed digits go nowhere.
void TDBDateEdit::StartAtFirstDigit()
{
    if (Digits().isEmpty())
        setCursorPosition(0);
}

void TDBDateEdit::focusInEvent(QFocusEvent* event)
{
    // The base class goes first because it sets the cursor itself and would undo the move to the
    // first digit.
    QLineEdit::focusInEvent(event);
    StartAtFirstDigit();
}

void TDBDateEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    StartAtFirstDigit();
}

void TDBDateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The year is completed before the check, so 03/15/24 already reads 03/15/2024 if a message
    // quotes it. setText leaves FTyped as it was.
    if (FTwoDigitYearTyped && TypedShortYear() && Date().isValid())
        setText(Shown(Date()));
    CheckWhenLeft(*this, *event, FTyped, [this] { Check(); });
}

#include "moc_DBDateEdit.cpp"
