#include "foundation/fmControlReportDlg.h"

TfmControlReportDlg* fmControlReportDlg = nullptr;

TfmControlReportDlg::TfmControlReportDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmControlReportDlg"));
    setWindowTitle(QStringLiteral("Control Report"));
}
