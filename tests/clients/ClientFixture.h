#pragma once
// A data module on a file of its own, a fresh user profile, a scripted
// prompter and the main window's services recorded, for the client windows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/DataModuleFixture.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"
#include "clients/ClientServices.h"
#include "clients/LocCli.h"
#include "platform/Abort.h"

class QLineEdit;

// Types the text over the edit's whole text, key by key, as a user does.
void TypeInto(QLineEdit* edit, const QString& text);

class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    struct TClientRow {
        QString Id;
        QString Name = QStringLiteral("Acme Supply");
        QString TaxYear = QStringLiteral("2012");
        bool InActive = false;
        QString Password{};      // typed text; stored hashed
        QString Tin = QStringLiteral("123456789");
    };
    void AddClient(const TClientRow& row);
    void AddClient(const QString& id) { AddClient(TClientRow{id}); }
    void AddStateId(const QString& clientId, const QString& state, const QString& stateId);
    int StateIdCount(const QString& clientId);
    QString SessionClient();  // ClientID of this session's ActiveUsers row
    bool ClientExists(const QString& id);
    std::unique_ptr<TfwLocateClient> MakeRegister();

    TScopedConfigHome FHome;
    TScopedScriptedPrompter FPrompter;
    TDataModuleFixture FData;
    TClientServices FServices;
    std::vector<int> FOpened;
    int FFormWindows = 0;
    int FPopups = 0;
    std::vector<std::pair<QString, QString>> FNotices;
};
