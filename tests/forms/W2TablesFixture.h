#pragma once
// The tables of the W-2 runs without a window: the client "ACME" with his
// W-2 table, the transmitter, the states and the client's state ids, on a
// data file of their own; a profile and scripted boxes of their own; and a
// folder for the files.
#include <QHash>
#include <QTemporaryDir>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

#include "forms/w2/W2Efile.h"
#include "foundation/FixedTables.h"
#include "foundation/FormTables.h"
#include "foundation/InstallSettings.h"
#include "foundation/SeedData.h"
#include "platform/Field.h"
#include "platform/Table.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedInstallation.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

inline const QString kW2Client = QStringLiteral("ACME");
inline const QString kW2ClientTin = QStringLiteral("987654321");

using TW2Values = std::initializer_list<std::pair<const char*, QVariant>>;

// A currency value of whole cents.
inline QVariant W2Cents(qint64 cents) { return QVariant::fromValue(cents * 100); }

inline void W2SetValues(TTable& table, TW2Values values)
{
    for (const auto& [name, value] : values) {
        TField& field = table.FieldByName(QLatin1String(name));
        if (field.DataType() == TFieldType::Currency)
            field.SetAsCurrency(value.toLongLong());
        else if (field.DataType() == TFieldType::Boolean)
            field.SetAsBoolean(value.toBool());
        else
            field.SetAsString(value.toString());
    }
}

// What a new W-2 of the window starts with besides its own defaults.
inline void ClearAmountsAndFlags(TTable& table)
{
    for (const QString& name : table.FieldNames()) {
        TField& field = table.FieldByName(name);
        if (field.DataType() == TFieldType::Currency)
            field.SetAsCurrency(0);
        else if (field.DataType() == TFieldType::Boolean)
            field.SetAsBoolean(false);
    }
}

class W2TablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installation.Set(QString(SoftwareVendorCodeKey), QStringLiteral("1234")); // the SSA's code of this software
        TDatabase& db = temp.Db();
        CreateClientTable(db);
        CreateTransmitterTable(db);
        CreateStatesTable(db);
        CreateCSIDTable(db);
        CreateW2Table(db, kW2Client);
        Open(client, QStringLiteral("Client"));
        Open(transmitter, QStringLiteral("Transmitter"));
        Open(states, QStringLiteral("States"));
        ASSERT_TRUE(SeedStates(states));
        Open(stateIds, QStringLiteral("CSID"));
        Open(returns, W2TableName(), QStringLiteral("IX_DEFAULT"));
        client.Append();
        W2SetValues(client, {{"Id", kW2Client}, {"TIN", kW2ClientTin}, {"TaxYear", "2012"}, {"Name1", "Roadrunner Co"}});
        client.Post();
        transmitter.Append();
        transmitter.Post();
    }

    static QString W2TableName(const QString& clientId = kW2Client) { return QStringLiteral("T0W2") + clientId; }

    void Open(TTable& table, const QString& name, const QString& index = QString())
    {
        table.SetDatabase(&temp.Db());
        table.SetTableName(name);
        if (!index.isEmpty())
            table.SetIndexName(index);
        table.Open();
    }

    void SetClient(TW2Values values)
    {
        client.Edit();
        W2SetValues(client, values);
        client.Post();
    }
    void SetTransmitter(TW2Values values)
    {
        transmitter.Edit();
        W2SetValues(transmitter, values);
        transmitter.Post();
    }
    void AddStateId(const QString& state, const QString& id)
    {
        stateIds.Append();
        W2SetValues(stateIds, {{"ClientID", kW2Client}, {"State", state}, {"StateID", id}, {"StateIndicator", true}});
        stateIds.Post();
    }
    // A W-2 to report (Mag set) with the values on top of zero amounts and clear flags.
    void AddW2(TW2Values values, TTable* table = nullptr)
    {
        TTable& rows = table ? *table : returns;
        rows.Append();
        ClearAmountsAndFlags(rows);
        W2SetValues(rows, {{"Id", kW2Client}, {"Mag", true}, {"Void", false}, {"TINType", "SSN"}});
        W2SetValues(rows, values);
        rows.Post();
    }
    // Every row of a table as its fields' texts, in its order.
    static QList<QHash<QString, QString>> Rows(TTable& table)
    {
        QList<QHash<QString, QString>> rows;
        for (table.First(); !table.Eof(); table.Next()) {
            QHash<QString, QString> row;
            for (const QString& name : table.FieldNames())
                row.insert(name, table.FieldByName(name).AsString());
            rows << row;
        }
        return rows;
    }

    TW2EfileRun Run(const QString& folder)
    {
        TW2EfileRun run;
        run.Returns = &returns;
        run.Client = &client;
        run.Transmitter = &transmitter;
        run.States = &states;
        run.StateIds = &stateIds;
        run.ClientId = kW2Client;
        run.Caption = QStringLiteral("W-2 - ") + kW2Client;
        run.Choices.Folder = folder;
        return run;
    }

    TScopedConfigHome profile;
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
    TScopedInstallation installation;
    TTempDatabase temp;
    TTable client, transmitter, states, stateIds, returns;
};
