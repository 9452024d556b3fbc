#pragma once
// The filers that issued returns to one TIN: every client table of every form
// type searched for non-void returns to it, listed by client, form, TIN and
// record number.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QPushButton;
class QToolButton;
class QTreeWidget;
class TDatabase;

// One return found.
struct TFilerOfTin {
    QString ClientId;
    QString TableName;
    QString FormattedTin;
    int Counter = 0;
};

// The client tables of all form types: names longer than four characters
// whose first four are a form type's table prefix, in name order.
QStringList ClientFormTables(const QStringList& tableNames);
// Non-void returns to the TIN in every client table; a table that cannot be
// read is left out.
std::vector<TFilerOfTin> FindFilersOfTin(TDatabase& database, const QString& tin);

// What the search needs of the main window.
struct TLocateFilersHooks {
    std::function<void(const QString& title, const QString& text)> ShowNotice;
    std::function<void()> HideNotice;
};

class TfmLocateFilers : public QDialog {
    Q_OBJECT
public:
    explicit TfmLocateFilers(QWidget* parent = nullptr);

    void Clear();
    void SetTin(const QString& tin);
    const QString& Tin() const { return FTin; }
    void AddFiler(const QString& clientId, const QString& tableName, const QString& formattedTin, int counter);

    // The print button: the list on the report printer of the printer type.
    void PrintList();

    QTreeWidget* ListView1;
    QToolButton* RzToolButton1;
    QPushButton* Button1;

    QString ReportPrinter;     // set by the caller from the printer type
    TLocateFilersHooks Hooks;  // the main window's notice

private:
    QString FTin;
};

extern TfmLocateFilers* fmLocateFilers;

// The form window's find-filers command for the record's TIN.
void LocateFilers(TDatabase* database, const QString& tin, const QString& payeeWord,
                  TfmLocateFilers& window, const TLocateFilersHooks& hooks);
