#include "foundation/FWDMod.h"

#include <QGuiApplication>
#include <utility>

#include "foundation/PelmMessages.h"
#include "platform/EngineError.h"

TFWDM* FWDM = nullptr;

namespace {

// Shows the hourglass until the end of the scope, also on an error.
class THourglass {
public:
    THourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { Restore(); }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
    // The default cursor again, before a box is shown.
    void Restore()
    {
        if (std::exchange(FActive, false))
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool FActive = true;
};

QString ErrorText(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const EDatabaseError*>(&error))
        return db->Message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

TFWDM::TFWDM(const TDataModuleSetup& setup, QObject* parent)
    : QObject(parent), FSetup(setup), FMainTimer(setup.MainTimer)
{
    setObjectName(QStringLiteral("FWDM"));
    FWDM = this; // the module's routines may be reached while it is created
    try {
        FWDMCreate();
    } catch (...) {
        FWDM = nullptr;
        throw;
    }
}

TFWDM::~TFWDM()
{
    FWDMDestroy();
    if (FWDM == this)
        FWDM = nullptr;
}

void TFWDM::FWDMCreate()
{
    OpenDatabase();
    if (FMainTimer)
        FMainTimer->start();
}

void TFWDM::FWDMDestroy()
{
    DisconnectDatabases();
}

void TFWDM::OpenDatabase()
{
    THourglass hourglass;
    FConnectFailed = false;
    if (ZOZEVidiRuroBase.connected())
        ZOZEVidiRuroBase.close();
    ZOZEVidiRuroBase.setFileName(FSetup.DatabasePath);
    try {
        ZOZEVidiRuroBase.open();
    } catch (const std::exception& error) {
        FConnectFailed = true;
        hourglass.Restore();
        ShowMessageBox(QStringLiteral("Failed to connect to ") + FSetup.DatabasePath
                           + QStringLiteral("\r\n\r\n") + ErrorText(error)
                           + QStringLiteral("\r\n\r\nContact PELM technical support at ")
                           + FSetup.SupportTelephone + QStringLiteral(" for further assistance."),
                       QStringLiteral("FW2012 Database Connection Error"), mbOK, mbDefFirst,
                       mbIconStop);
        return;
    }
    if (ZOZEVidiRuroBase.isReadOnly()) {
        hourglass.Restore();
        ShowMessageBox(QStringLiteral("You must have administrative rights to database\r\n\r\n")
                           + FSetup.DatabasePath,
                       QStringLiteral("DATABASE IS READ ONLY"), mbOK, mbDefFirst, mbIconStop);
        Abort(); // the program cannot work on a file it may not change
    }
}

void TFWDM::DisconnectDatabases()
{
    if (ZOZEVidiRuroBase.connected())
        ZOZEVidiRuroBase.close();
}
