#include "frame/uSelectRangeDlg.h"

TfmSelectRangeDlg* fmSelectRangeDlg = nullptr;

TfmSelectRangeDlg::TfmSelectRangeDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelectRangeDlg"));
    setWindowTitle(QStringLiteral("Select Range Dialog"));
}
