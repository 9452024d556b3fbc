#include "shell/uCountryCodes.h"

TfwCountryCodes* fwCountryCodes = nullptr;

TfwCountryCodes::TfwCountryCodes(QWidget* parent) : QWidget(parent)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("fwCountryCodes"));
    setWindowTitle(QStringLiteral("FIPS 10-4 Country Codes (2012)"));
}
