#pragma once
// The 1098 window (mortgage interest, from a lender or a housing co-operative
// to each borrower): its description, and the co-operative's own hooks: the
// pane of the co-operative's annual figures, the occupancy period, shares and
// maintenance share of each return, their checks and the calculated lines.
#include <QDate>
#include <QString>
#include <array>

#include "frame/fmFormTemplate.h"

class TDataSet;

const TFormDescription& T98Description();

// ---- The calculated fields, as plain functions of their values ----

using T98Lines = std::array<QString, 4>;

// The tax year's first and last day, and its days (366).
QDate T98YearStart();
QDate T98YearEnd();
int T98DaysInYear();
// To - From + 1; 0 for a void return or a period without both dates.
int T98DaysOccupied(bool isVoid, const QDate& from, const QDate& to);
// An amount of units of 1/10000 in US money form whatever the locale: "$1,234.50".
QString T98Money(qint64 units);
// A number in general form with up to 15 significant digits: 50, 33.3333333333333.
QString T98GeneralNumber(double value);
// "4B 010112-123112 50": apartment, period as MMDDYY, shares x %Mnt / 100; cut to 32.
QString T98OwnershipText(const QString& apartment, const QDate& from, const QDate& to, double shares, double mntPct);
// Box 4's lines: the typed lines, the apportioned amounts and the ownership
// each in the first empty line, then moved down to end on the last lines.
T98Lines T98DescriptionLines(const T98Lines& typed, qint64 reTax, qint64 amortization, qint64 capitalReserve,
                             const QString& ownership);

class TfwT98 : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwT98(QWidget* parent = nullptr);

    void FormCreate() override;

private:
    void CalcOwnFields(TDataSet& row);
};
