/*
 * Gives the dialog its object name and title, nothing more.
 */
#include "frame/fmIRSTAX.h"

TfmIRSTAX* fmIRSTAX = nullptr;

TfmIRSTAX::TfmIRSTAX(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmIRSTAX"));
    setWindowTitle(QStringLiteral("IRSTAX Import Options"));
}
