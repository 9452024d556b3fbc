#pragma once
// A data-aware date box: the date typed as MM/DD/YYYY or picked from a
// calendar. An empty box stores no date (NULL); a date edit that cannot be
// empty would store a date nobody typed.
#include <QDate>
#include <QLineEdit>

#include "foundation/DBControls.h"

class QCalendarWidget;

// The full year of a two-digit year: 50-99 are 1950-1999, 00-49 are 2000-2049.
int FullYearOfTwoDigits(int twoDigits);

class TDBDateEdit : public QLineEdit, public TDBControl {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);
    // The calendar shows first to last; a typed date after last is refused.
    // A date kept outside the calendar's years still opens it on that date.
    void SetRange(const QDate& first, const QDate& last);
    // The calendar keeps its range; a typed date has no latest.
    void ClearLatest() { FLast = QDate(); }
    // Shown and typed "MM/DD/YY", the year read through FullYearOfTwoDigits.
    void SetTwoDigitYear(bool twoDigits);
    // Shown "MM/DD/YYYY"; a year typed in two digits ("MM/DD/YY") is read
    // through FullYearOfTwoDigits and shown in four once the box is left.
    void SetTwoDigitYearTyped(bool typed) { FTwoDigitYearTyped = typed; }
    QCalendarWidget* Calendar() const { return FCalendar; }
    // The date shown; invalid for an empty box.
    QDate Date() const;
    void ShowCalendar();
    void LoadFromField() override;
    // Raises, with the focus put back here, for a date partly typed, no date
    // or a date after the last.
    void UpdateRecord() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString Digits() const;
    bool TypedShortYear() const;
    static bool IsDropKey(const QKeyEvent& key);
    void Store(); // a complete date or an empty box goes to the field at once
    void Check() const;
    void Picked(const QDate& date);
    void StartAtFirstDigit();

    QCalendarWidget* FCalendar;
    QString Shown(const QDate& date) const;

    QDate FFirstShown, FLastShown; // the calendar's own years
    QDate FLast;
    bool FTyped = false;
    bool FTwoDigitYear = false;
    bool FTwoDigitYearTyped = false;
};
