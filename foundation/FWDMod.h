#pragma once
// The data module: the program's one non-visual module, created right after
// the main window and kept until the end of the run. It holds the connection
// to this year's data file and starts the main window's timer once the
// databases are open.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "platform/Database.h"

// What the module takes from the main window, which exists before it.
struct TDataModuleSetup {
    QString DatabasePath;     // this year's data file
    QString SupportTelephone; // quoted when the file cannot be opened
    QTimer* MainTimer = nullptr; // started once the databases are open
};

class TFWDM : public QObject {
    Q_OBJECT
public:
    explicit TFWDM(const TDataModuleSetup& setup, QObject* parent = nullptr);
    ~TFWDM() override;

    // Connects this year's data file, creating it when it is missing. A file
    // that cannot be opened is reported and the start goes on without it; a
    // file that can only be read ends the program.
    void OpenDatabase();
    // Closes this year's connection when it is open.
    void DisconnectDatabases();
    // The last OpenDatabase could not connect.
    bool ConnectFailed() const { return FConnectFailed; }

    TDatabase ZOZEVidiRuroBase;

private:
    void FWDMCreate();
    void FWDMDestroy();

    TDataModuleSetup FSetup;
    QPointer<QTimer> FMainTimer;
    bool FConnectFailed = false;
};

extern TFWDM* FWDM;
