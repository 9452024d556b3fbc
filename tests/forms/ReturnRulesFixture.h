#pragma once
// A client's form table with the record rules attached and no window: the
// fixture of the tests that drive the rules directly.
#include <functional>
#include <memory>

#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/ProgramSettings.h"
#include "frame/ReturnRules.h"
#include "platform/Abort.h"
#include "support/DataModuleFixture.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

class TReturnRulesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.CopyFixedTables();
        data.Start();
        SessionState().ActiveClientId = QStringLiteral("ACME");
        DesktopSettings().RepeatCSZ = false;
        DesktopSettings().DupTINAlert = true;
        DesktopSettings().SuppressDashes = false;
    }
    void TearDown() override
    {
        rules.reset();
        table.reset();
        data.Stop();
        SessionState().ActiveClientId.clear();
    }
    // The client ACME with the fields a form's rules read of it.
    void AddClient(bool corrections, const QString& state = QString())
    {
        TTable& client = data.Module().Client;
        client.Append();
        client.FieldByName(QStringLiteral("Id")).SetAsString(QStringLiteral("ACME"));
        client.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("987654321"));
        client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("ACME PAYER"));
        client.FieldByName(QStringLiteral("CorrectedReturns")).SetAsBoolean(corrections);
        if (!state.isEmpty())
            client.FieldByName(QStringLiteral("State")).SetAsString(state);
        client.Post();
    }
    void SetClient(const char* field, const QVariant& value)
    {
        TTable& client = data.Module().Client;
        client.Edit();
        client.FieldByName(QLatin1String(field)).SetValue(value);
        client.Post();
    }
    // The description's table of ACME, opened with the rules attached;
    // beforeAttach declares what a test's description needs beside them.
    void Open(const TFormDescription& description, const std::function<void(TTable&)>& beforeAttach = {})
    {
        rules.reset();
        table.reset();
        const QString prefix = FormTypeRow(description.Identity.Row).TablePrefix;
        data.Module().EnsureFormTable(prefix, QString());
        data.Module().EnsureFormTable(prefix, QStringLiteral("ACME"));
        table = std::make_unique<TTable>(&data.Module().ZOZEVidiRuroBase);
        table->SetTableName(prefix + QStringLiteral("ACME"));
        table->SetIndexName(QStringLiteral("IX_DEFAULT"));
        rules = std::make_unique<TReturnRules>(*table, description, state);
        rules->Controls.Focus = [this](const QString& control) { focused = control; };
        if (beforeAttach)
            beforeAttach(*table);
        rules->Attach();
        table->Open();
        clientId = QStringLiteral("ACME");
    }
    TField& F(const char* name) { return table->FieldByName(QLatin1String(name)); }
    // Posts; the error box's text when a rule refused it, else empty.
    QString TryPost()
    {
        prompter.Clear();
        try {
            table->Post();
        } catch (const EAbort&) {
            return prompter.Count() ? prompter.Last().Text : QStringLiteral("(silent)");
        }
        return QString();
    }

    // Posts with one answer queued for the question the post asks; as TryPost.
    QString PostAnswering(int answer)
    {
        prompter.Clear();
        prompter.Answer(answer);
        try {
            table->Post();
        } catch (const EAbort&) {
            return prompter.Count() ? prompter.Last().Text : QStringLiteral("(silent)");
        }
        return QString();
    }

    TScopedConfigHome profile;
    TScopedScriptedPrompter prompter;
    TDataModuleFixture data;
    bool importing = false, batch = false, printing = false, locating = false, totals = false, saveAndInsert = false;
    bool matching = true;
    QString clientId, snapshot, focused;
    TRuleWindowState state{importing, batch, printing, locating, totals, saveAndInsert, clientId, snapshot, matching};
    std::unique_ptr<TTable> table;
    std::unique_ptr<TReturnRules> rules;
};
