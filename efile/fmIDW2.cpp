#include "efile/fmIDW2.h"

TIDW2* IDW2 = nullptr;

TIDW2::TIDW2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDW2"));
    setWindowTitle(QStringLiteral("State of Idaho - Reconciliation"));
}
