#include "forms/w2/uParse.h"

TfmParse* fmParse = nullptr;

TfmParse::TfmParse(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmParse"));
    setWindowTitle(QStringLiteral("Formwell Name Parsing Utility"));
}
