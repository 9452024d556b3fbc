#include "foundation/fmGetPasswordDlg.h"

TfmGetPasswordDlg* fmGetPasswordDlg = nullptr;

TfmGetPasswordDlg::TfmGetPasswordDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmGetPasswordDlg"));
    setWindowTitle(QStringLiteral("Security"));
}
