#include "frame/uFileterDialog.h"

TfmFilterDialog* fmFilterDialog = nullptr;

TfmFilterDialog::TfmFilterDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmFilterDialog"));
}
