#include "efile/SelDrive.h"

TfmSelectDrive* fmSelectDrive = nullptr;

TfmSelectDrive::TfmSelectDrive(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelectDrive"));
}
