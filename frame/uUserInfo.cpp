#include "frame/uUserInfo.h"

TfmUserInfo* fmUserInfo = nullptr;

TfmUserInfo::TfmUserInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmUserInfo"));
    setWindowTitle(QStringLiteral("User Information"));
}
