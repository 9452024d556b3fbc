#pragma once
// The 1098 window (mortgage interest, from a lender or a housing co-operative
// to each borrower): its description, and the co-operative's own hooks: the
// pane of the co-operative's annual figures, the occupancy period, shares and
// maintenance share of each return, their checks and the calculated lines.
#include <QDate>
#include <QString>
#include <array>

#include "forms/1098/T98AdditionalOwner.h"
#include "frame/fmFormTemplate.h"

class TDataSet;

const TFormDescription& T98Description();

// ---- The calculated fields, as plain functions of their values ----

using T98Lines = std::array<QString, 4>;

// The tax year's days (366).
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

// The occupancy block of a save: period within the tax year, shares up to
// the co-operative's total, maintenance percentage from 0 to 100.
bool T98PeriodAcceptable(const QDate& from, const QDate& to);
bool T98SharesAcceptable(double shares, double clientTotalShares);
bool T98MaintenanceAcceptable(double percent);
// A return's equivalent full-year shares: shares x days occupied / days in the year x %Mnt / 100.
double T98EquivalentShares(double shares, int daysOccupied, double mntPct);
// A row's equivalent full-year shares from its period, shares and %Mnt (the totals, the control report).
double T98RowEquivalentShares(TDataSet& row);

class QToolButton;

class TfwT98 : public TFormTemplate {
    Q_OBJECT
public:
    explicit TfwT98(QWidget* parent = nullptr);

    void FormCreate() override;
    bool RefreshFilerHeader() override;
    void DataSourceStateChange() override;

    // The co-operative pane clicked: the client dialog on its co-operative page.
    void pnCoopInformationClick();
    // The current return's part of the co-operative's amounts.
    double ShareFraction();
    // The co-operative's amounts spread over every return, in one transaction.
    void muMainFileApportionClick();
    // A new return for a further owner of the current return's apartment.
    void sbNewOwnerClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void NewRecordStarting() override;
    bool SaveInsertsNext() override { return !FOwnerInsert; }

private:
    void CalcOwnFields(TDataSet& row);
    void ShowCoopInformation();
    bool InCoopPane(QObject* watched) const;

    QToolButton* sbNewOwner = nullptr;
    // The values a further owner starts with, asked for until the next new
    // row; that row is an owner's insert until the one after it.
    TT98OwnerValues FOwnerValues;
    bool FOwnerRequest = false;
    bool FOwnerInsert = false;
    bool FOwnerNotice = false; // shown until the table browses again
};
