#include "forms/w2/uW2REPORT.h"

TfmW2REPORT* fmW2REPORT = nullptr;

TfmW2REPORT::TfmW2REPORT(QWidget* parent) : TfmIRSTAX(parent)
{
    setObjectName(QStringLiteral("fmW2REPORT"));
    setWindowTitle(QStringLiteral("W2REPORT (EFW2) Import Options"));
}
