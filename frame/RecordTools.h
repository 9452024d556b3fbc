#pragma once
// The record tools and the roll forward as plain engines over a form table:
// the window supplies the transaction, the progress and the messages.
#include <QString>
#include <QStringList>
#include <functional>

struct TFormDescription;
class TDataSet;
class TTable;

// "A" + nine digits: the first letter of the name upper-cased (none for an
// empty name) and the number with leading zeros.
QString AccountNumber(const QString& name1, quint32 number);

// Gives every non-void return without an account (blanks count as empty) an
// account number not yet held by any return of the table nor given in this
// run; draw yields 0 to 999,999,999. Walks the table in its current order,
// calling step once per return. Returns the number of accounts given.
int AssignAccountNumbers(TTable& table, const QString& field, const QString& nameField,
                         const std::function<quint32()>& draw, const std::function<void()>& step);

struct TRollForwardOptions {
    bool ExcludeVoids = true;
    bool Initialize = false;       // a new calendar year: no marks, no boxes
    std::function<bool(const QString& state)> IsCfspState;
    bool Erase = false;            // the dialog's erase box: the form's Erasable fields stay out
    bool ThirdBox = false;         // the dialog's third box, for the form's SetField
};

// The fields a roll forward copies from last year's return, in order.
QStringList RollForwardFields(const TFormDescription& form, bool initialize, bool erase = false);

// True when last year's return is not rolled forward but counted as excluded:
// void while voids are excluded, or not owned to the prior year's last day.
bool IsRollForwardExcluded(TDataSet& source, const TFormDescription& form, const TRollForwardOptions& options);

// Copies the source row into a new row of the target (already in insert
// state with its defaults): the fields RollForwardFields names, CFSP only
// for a participant state, then the form's own step. Throws when a field is
// missing or refused.
void CopyRolledReturn(TDataSet& source, TDataSet& target, const TFormDescription& form,
                      const TRollForwardOptions& options);
