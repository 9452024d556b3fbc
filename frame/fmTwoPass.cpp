/*
 * Names the dialog and titles it; no controls are added.
 */
#include "frame/fmTwoPass.h"

TfmTwoPass* fmTwoPass = nullptr;

TfmTwoPass::TfmTwoPass(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmTwoPass"));
    setWindowTitle(QStringLiteral("Rollup Option"));
}
