/*
 * Gives the client window tests a fresh database and recorded services, and reads back what a
 * window left in the tables. SetUp clears the global client state, starts the data module and
 * fills FServices with lambdas that write into the fixture's own members, so MakeRegister must
 * come after it. AddClient goes through the shared Client table, while the other table helpers
 * open a table of their own on the same database, so a check does not move the shared cursor.
 */
#include "ClientFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "foundation/FWDMod.h"
#include "foundation/ProgramSettings.h"
#include "platform/Table.h"

void TypeInto(QLineEdit* edit, const QString& text)
{
    // The first key replaces the selection, so an empty text sends no key and leaves the old text
    // in place.
    edit->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

void ClientFixture::SetUp()
{
    // Both outlive the fixture, so they are cleared before and after a test; a leftover client or
    // filter would change how the next register starts.
    SessionState().ActiveClientId.clear();
    ClientListFilter.clear();
    FData.CopyFixedTables();
    FData.Start();
    FServices.SessionId = QStringLiteral("{SESSION-1}");
    FServices.WindowsUserName = QStringLiteral("preparer");
    // These lambdas capture the fixture, so they may run only while it lives.
    FServices.OpenFormWindow = [this](int row) { FOpened.push_back(row); };
    // FFormWindows is read at the time of the call, so a test can change it after the register is
    // made.
    FServices.FormWindowCount = [this] { return FFormWindows; };
    FServices.PopupFormsMenu = [this] { ++FPopups; };
    FServices.ShowNotification = [this](const QString& title, const QString& text) {
        FNotices.emplace_back(title, text);
    };
    FServices.DefaultRegisterWidth = [] { return 700; };
}

void ClientFixture::TearDown()
{
    SessionState().ActiveClientId.clear();
    ClientListFilter.clear();
}

void ClientFixture::AddClient(const TClientRow& row)
{
    TTable& client = FWDM->Client;
    client.Append();
    client.FieldByName(QStringLiteral("Id")).SetAsString(row.Id);
    client.FieldByName(QStringLiteral("Name1")).SetAsString(row.Name);
    client.FieldByName(QStringLiteral("TaxYear")).SetAsString(row.TaxYear);
    client.FieldByName(QStringLiteral("InActive")).SetAsBoolean(row.InActive);
    client.FieldByName(QStringLiteral("TIN")).SetAsString(row.Tin);
    client.FieldByName(QStringLiteral("TelephoneForQuestions")).SetAsString(QStringLiteral("555-555-1212"));
    if (!row.Password.isEmpty())
        client.FieldByName(QStringLiteral("Password")).SetAsString(StoreClientPassword(row.Password));
    client.Post();
}

void ClientFixture::AddStateId(const QString& clientId, const QString& state, const QString& stateId)
{
    TTable csid(&FWDM->ZOZEVidiRuroBase);
    csid.SetTableName(QStringLiteral("CSID"));
    csid.Open();
    csid.Append();
    csid.FieldByName(QStringLiteral("ClientID")).SetAsString(clientId);
    csid.FieldByName(QStringLiteral("State")).SetAsString(state);
    csid.FieldByName(QStringLiteral("StateID")).SetAsString(stateId);
    csid.Post();
}

int ClientFixture::StateIdCount(const QString& clientId)
{
    TTable csid(&FWDM->ZOZEVidiRuroBase);
    csid.SetTableName(QStringLiteral("CSID"));
    csid.Open();
    int count = 0;
    for (csid.First(); !csid.Eof(); csid.Next())
        count += csid.FieldByName(QStringLiteral("ClientID")).AsString() == clientId ? 1 : 0;
    return count;
}

// Gives an empty string when the row exists without a client, and the marker text when there is no
// row, so a test expecting an empty string also proves the row is there.
QString ClientFixture::SessionClient()
{
    TTable users(&FWDM->ZOZEVidiRuroBase);
    users.SetTableName(QStringLiteral("ActiveUsers"));
    users.Open();
    for (users.First(); !users.Eof(); users.Next())
        if (users.FieldByName(QStringLiteral("MyGuid")).AsString() == FServices.SessionId)
            return users.FieldByName(QStringLiteral("ClientID")).AsString();
    return QStringLiteral("<no session row>");
}

bool ClientFixture::ClientExists(const QString& id)
{
    TTable client(&FWDM->ZOZEVidiRuroBase);
    client.SetTableName(QStringLiteral("Client"));
    client.Open();
    return client.FindKey({id});
}

std::unique_ptr<TfwLocateClient> ClientFixture::MakeRegister()
{
    return std::make_unique<TfwLocateClient>(FServices);
}
