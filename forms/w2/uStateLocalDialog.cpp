#include "forms/w2/uStateLocalDialog.h"

TfmStateLocalDialog* fmStateLocalDialog = nullptr;

TfmStateLocalDialog::TfmStateLocalDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmStateLocalDialog"));
    setWindowTitle(QStringLiteral("State/Local Reporting Filter"));
}

void TfmStateLocalDialog::ResetFilter()
{
    ++FResetCount;
}
