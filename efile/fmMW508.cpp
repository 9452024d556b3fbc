#include "efile/fmMW508.h"

Tmw508* mw508 = nullptr;

Tmw508::Tmw508(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("mw508"));
    setWindowTitle(QStringLiteral("Maryland MW508 Reconciliation"));
}
