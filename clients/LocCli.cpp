#include "clients/LocCli.h"

TfwLocateClient* fwLocateClient = nullptr;

TfwLocateClient::TfwLocateClient(QWidget* parent) : QWidget(parent)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("fwLocateClient"));
    setWindowTitle(QStringLiteral("Client (Filer) Management"));
}
