#include "printing/uPDFOptions.h"

TfmPDFOptions* fmPDFOptions = nullptr;

TfmPDFOptions::TfmPDFOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPDFOptions"));
    setWindowTitle(QStringLiteral("PDF Output Options"));
}
