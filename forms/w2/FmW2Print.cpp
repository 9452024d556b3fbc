// What the W-2 adds to the template's printing: the state and locality
// filter of a run, the employee's address as a wage statement shows it, and
// the W-3 totals its summary prints.
#include "forms/w2/FmW2.h"

#include <QDialog>

#include "forms/w2/uStateLocalDialog.h"
#include "foundation/Prompter.h"
#include "platform/Field.h"

bool TfwW2::BeforeCopyPasses(bool singleRecord)
{
    if (!fmStateLocalDialog)
        return true;
    if (HasClientStateIds() && !singleRecord)
        return Prompter().RunDialog(*fmStateLocalDialog) == QDialog::Accepted;
    fmStateLocalDialog->ResetFilter();
    return true;
}

void TfwW2::BuildPrintAddress()
{
    BuildStreetAddress(txForm.FieldByName(QStringLiteral("ForeignStatePostalCC")).AsString(),
                       txForm.FieldByName(QStringLiteral("ForeignCountry")).AsString());
}
