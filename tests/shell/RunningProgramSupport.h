#pragma once
// Steps inside a running program that several tests of the whole program take.
#include <QDialog>
#include <QTimer>
#include <functional>

#include "clients/LocCli.h"
#include "foundation/FWDMod.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "shell/ProgramMain.h"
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

// A start of the whole program as a test runs it: a version block of its own,
// the tip of the day answered, and `inLoop` on the first turn of the loop.
inline TProgramStart TestProgramStart(std::function<void()> inLoop)
{
    TProgramStart start;
    TAboutEnvironment splash = DefaultAboutEnvironment();
    // The test program carries no version block of its own.
    splash.ReadVersion = [] { return std::optional<TProgramVersion>(TProgramVersion{"(c)", "1.00"}); };
    start.SplashEnvironment = splash;
    start.AfterFormCreated = [](QObject* form) {
        if (auto* window = qobject_cast<TfwMain*>(form))
            window->Tips1.SetModalRunner([](TTipForm&) { return 0; });
    };
    start.BeforeLoop = [inLoop = std::move(inLoop)] { QTimer::singleShot(0, inLoop); };
    return start;
}
