#include "clients/uRecipientMasterOptions.h"

TfmRecipientMasterOptions* fmRecipientMasterOptions = nullptr;

TfmRecipientMasterOptions::TfmRecipientMasterOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmRecipientMasterOptions"));
    setWindowTitle(QStringLiteral("Recipient Master Report Options"));
}
