#include "foundation/fmPasswordDlg.h"

TfmPasswordDlg* fmPasswordDlg = nullptr;

TfmPasswordDlg::TfmPasswordDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPasswordDlg"));
    setWindowTitle(QStringLiteral("Password Dialog"));
}
