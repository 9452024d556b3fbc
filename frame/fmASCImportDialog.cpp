/*
 * Names and titles the filtering dialog and defines its global pointer, null at first.
 */
#include "frame/fmASCImportDialog.h"

TfmASCImportDialog* fmASCImportDialog = nullptr;

TfmASCImportDialog::TfmASCImportDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmASCImportDialog"));
    setWindowTitle(QStringLiteral("Filtering Option"));
}
