#include "efile/SelDriveW2c.h"

TfmSelectDriveW2c* fmSelectDriveW2c = nullptr;

TfmSelectDriveW2c::TfmSelectDriveW2c(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelectDriveW2c"));
}
