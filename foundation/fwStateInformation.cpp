#include "foundation/fwStateInformation.h"

TfwStateInformation* fwStateInformation = nullptr;

TfwStateInformation::TfwStateInformation(QWidget* parent) : QWidget(parent)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("fwStateInformation"));
    setWindowTitle(QStringLiteral("CFSP/FIPS State Codes"));
}
