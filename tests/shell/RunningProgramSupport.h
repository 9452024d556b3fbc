#pragma once
// Steps inside a running program that several tests of the whole program take.
#include <QDialog>

#include "clients/LocCli.h"
#include "foundation/FWDMod.h"
#include "shell/Main.h"
#include "support/ScriptedPrompter.h"

// The first timer tick's offers, out of the way, then a client of the year
// made the session's active client.
inline void StartWorkOnANewClient(TScriptedPrompter& prompter, const QString& id)
{
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    fwMain->Timer1Timer();
    TTable& client = FWDM->Client;
    client.Append();
    client.FieldByName(QStringLiteral("Id")).SetAsString(id);
    client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("Acme Supply"));
    client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2012"));
    client.Post();
    fwLocateClient->ActivateClient(id);
}
