// The record rules on a table of another shape than the information returns':
// the wage statement's table (split name, no correction marks, no account, the
// employee master), under a description that lives here and names only what a
// test needs.
#include <functional>

#include "forms/misc/fmMISC.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/LookupDialog.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "frame/ReturnRules.h"
#include "platform/Abort.h"
#include "support/DataModuleFixture.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

constexpr TBoxRow kSplitNameHead[] = {
    {"", "edTIN", "", "TIN", TBoxKind::Text, "", {0, 0, 80, 20}, 0},
    {"", "edFirstName", "", "FirstName", TBoxKind::Name, "", {0, 20, 80, 20}, 1},
    {"", "edLastName", "", "LastName", TBoxKind::Name, "", {0, 40, 80, 20}, 2},
    {"", "edStreet", "", "Street", TBoxKind::Name, "", {0, 60, 80, 20}, 3},
    {"", "co12a", "", "B12Code1", TBoxKind::Upper, "", {0, 80, 80, 20}, 4},
};

TFormDescription SplitNameDescription()
{
    TFormDescription form{
        .Identity = {.Row = FormTypeW2,
                     .DesignCaption = "W-2",
                     .OmbCaption = "",
                     .PayerTinCaption = "b Employer identification number",
                     .ClientArea = QSize(706, 446),
                     .FirstAmountBox = "edTIN",
                     .Customize = false},
    };
    form.Head = kSplitNameHead;
    form.Columns = {.Cfsp = false, .Account = false, .Corrections = false, .Apartment = false};
    form.Rules.NameField = "LastName";
    return form;
}

class SplitNameRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Start();
        TTable& client = data.Module().Client;
        client.Append();
        client.FieldByName(QStringLiteral("Id")).SetAsString(QStringLiteral("ACME"));
        client.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("987654321"));
        client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("ACME PAYER"));
        client.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NJ"));
        client.Post();
        SessionState().ActiveClientId = QStringLiteral("ACME");
        DesktopSettings().RepeatCSZ = false;
        DesktopSettings().DupTINAlert = true;
        DesktopSettings().SuppressDashes = false;
        description = SplitNameDescription();
        Open();
    }
    void TearDown() override
    {
        rules.reset();
        table.reset();
        data.Stop();
        SessionState().ActiveClientId.clear();
    }
    void Open()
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
        rules->Attach();
        table->Open();
        clientId = QStringLiteral("ACME");
    }
    TField& F(const char* name) { return table->FieldByName(QLatin1String(name)); }
    void Fill(const QString& tin = QStringLiteral("123456789"))
    {
        F("TIN").SetAsString(tin);
        F("FirstName").SetAsString(QStringLiteral("JANE"));
        F("LastName").SetAsString(QStringLiteral("DOE"));
        F("Street").SetAsString(QStringLiteral("1 MAIN ST"));
        F("State").SetAsString(QStringLiteral("NJ"));
    }
    void SetClient(const char* field, const QVariant& value)
    {
        TTable& client = data.Module().Client;
        client.Edit();
        client.FieldByName(QLatin1String(field)).SetValue(value);
        client.Post();
    }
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
    int MasterRows(TTable& master)
    {
        master.Refresh();
        return master.RecordCount();
    }

    TScopedConfigHome profile;
    TScopedScriptedPrompter prompter;
    TDataModuleFixture data;
    TFormDescription description;
    bool importing = false, batch = false, printing = false, locating = false, totals = false, saveAndInsert = false;
    bool matching = false;
    QString clientId, snapshot, focused;
    TRuleWindowState state{importing, batch, printing, locating, totals, saveAndInsert, clientId, snapshot, matching};
    std::unique_ptr<TTable> table;
    std::unique_ptr<TReturnRules> rules;
};

} // namespace

TEST_F(SplitNameRulesTest, TheFormTypesRowChoosesTheMasterAPostAndAPickUse)
{
    const int recipients = MasterRows(data.Module().Recipient);
    const int employees = MasterRows(data.Module().Employee);
    // A table without the bulk TIN index, correction marks or Name1 takes a new row.
    table->Append();
    Fill();
    EXPECT_GE(F("BulkTinId").AsInteger(), 1);
    EXPECT_EQ(rules->TinSnapshotOf(), "SSN123456789DOE");
    batch = true; // the save checks of the information returns would ask for Name1
    table->Post();
    batch = false;
    rules->txFormAfterPost();
    EXPECT_EQ(MasterRows(data.Module().Employee), employees + 1);
    EXPECT_EQ(MasterRows(data.Module().Recipient), recipients);

    // A pick fills a new row from the employee master; the recipients' lookup stays shut.
    int recipientLookups = 0;
    data.Module().RecipientLookup->OnExecute = [&recipientLookups](TLookupDialog&) {
        ++recipientLookups;
        return true;
    };
    data.Module().EmployeeLookup->OnExecute = [](TLookupDialog&) { return true; };
    ASSERT_TRUE(PickLookupMaster(description, *table));
    EXPECT_EQ(table->State(), TDataSetState::Insert);
    EXPECT_EQ(F("LastName").AsString(), "DOE");
    EXPECT_EQ(F("FirstName").AsString(), "JANE");
    EXPECT_EQ(recipientLookups, 0);
    table->Cancel();

    // The information returns keep the recipients.
    const TFormDescription misc = MiscDescription();
    TTable returns(&data.Module().ZOZEVidiRuroBase);
    data.Module().EnsureFormTable(QStringLiteral("T00A"), QString());
    data.Module().EnsureFormTable(QStringLiteral("T00A"), QStringLiteral("ACME"));
    returns.SetTableName(QStringLiteral("T00AACME"));
    returns.Open();
    EXPECT_TRUE(PickLookupMaster(misc, returns));
    EXPECT_EQ(recipientLookups, 1);
    returns.Cancel();
}
