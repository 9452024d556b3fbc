#include "frame/uLocateFilers.h"

TfmLocateFilers* fmLocateFilers = nullptr;

TfmLocateFilers::TfmLocateFilers(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLocateFilers"));
}
