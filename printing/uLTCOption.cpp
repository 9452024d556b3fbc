#include "printing/uLTCOption.h"

TfmLTCOption* fmLTCOption = nullptr;

TfmLTCOption::TfmLTCOption(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLTCOption"));
    setWindowTitle(QStringLiteral("1099-LTC Addressee Option"));
}
