#include "forms/w2c/uW3COptions.h"

#include <QComboBox>
#include <QVBoxLayout>

TfmW3COptions::TfmW3COptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmW3COptions"));
    setWindowTitle(QStringLiteral("W-3C Options"));
    coReportingState = new QComboBox(this);
    coReportingState->setObjectName(QStringLiteral("coReportingState"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(coReportingState);
}
