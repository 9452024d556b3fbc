#pragma once
// The client register: the clients (filers), from which the user makes one the
// session's active client.
// One instance lives from the program's start to its end.
#include <QWidget>

class TfwLocateClient : public QWidget {
    Q_OBJECT
public:
    explicit TfwLocateClient(QWidget* parent = nullptr);
};

extern TfwLocateClient* fwLocateClient;
