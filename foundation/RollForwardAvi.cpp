#include "foundation/RollForwardAvi.h"

TRollForwardAvi* RollForwardAvi = nullptr;

TRollForwardAvi::TRollForwardAvi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RollForwardAvi"));
    setWindowTitle(QStringLiteral("Importing"));
}
