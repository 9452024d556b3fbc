#include "frame/fmCustomizeTabStops.h"

TfmCustomizeTabStops* fmCustomizeTabStops = nullptr;

TfmCustomizeTabStops::TfmCustomizeTabStops(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCustomizeTabStops"));
    setWindowTitle(QStringLiteral("Designate Tab Stop"));
}
