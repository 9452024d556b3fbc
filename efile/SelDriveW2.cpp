#include "efile/SelDriveW2.h"

TfmSelectDriveW2* fmSelectDriveW2 = nullptr;

TfmSelectDriveW2::TfmSelectDriveW2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelectDriveW2"));
}
