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
#include "foundation/StrTable.h"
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

constexpr const char* kSplitNameCodes[] = {"B12Code1", "B12Code2", "B12Code3", "B12Code4"};
constexpr const char* kSickPay = "W3ThirdPartySickPayPayer";

constexpr TSaveCheck kSplitNameChecks[] = {
    {TSaveCheckKind::DeliveryPoint},
    {TSaveCheckKind::DistinctCodes, "co12a", "Duplicate amount codes in box 12 are unacceptable", nullptr,
     kSplitNameCodes},
    {TSaveCheckKind::Required, "edFirstName", "First name", kSickPay},
    {TSaveCheckKind::Required, "edLastName", "Last name", kSickPay},
    {TSaveCheckKind::Required, "edStreet", "Street Address", kSickPay},
    {TSaveCheckKind::DuplicateTin},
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
    form.Rules.SaveChecks = kSplitNameChecks;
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
    ASSERT_EQ(TryPost(), QString());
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

TEST_F(SplitNameRulesTest, SaveChecksAreTheDescriptionsRowsInTheirOrder)
{
    struct TCheckCase {
        const char* Name;
        std::function<void()> Change;
        QString Text; // empty: posted
        const char* Focus;
    };
    const QString duplicateCodes = ErrorBoxText(QStringLiteral("Duplicate amount codes in box 12 are unacceptable"));
    const auto required = [](const char* caption) {
        return ErrorBoxText(QStringLiteral("Field \"%1\" requires input").arg(QLatin1String(caption)));
    };
    const TCheckCase cases[] = {
        {"DD twice", [this] { F("B12Code1").SetAsString(QStringLiteral("DD")); F("B12Code3").SetAsString(QStringLiteral("DD")); },
         duplicateCodes, "co12a"},
        {"D and DD", [this] { F("B12Code2").SetAsString(QStringLiteral("D")); F("B12Code4").SetAsString(QStringLiteral("DD")); },
         QString(), ""},
        {"codes compared as stored", [this] { F("B12Code1").SetAsString(QStringLiteral("D")); F("B12Code2").SetAsString(QStringLiteral("D ")); },
         QString(), ""},
        {"codes before names", [this] { F("B12Code1").SetAsString(QStringLiteral("A")); F("B12Code4").SetAsString(QStringLiteral("A")); F("FirstName").Clear(); },
         duplicateCodes, "co12a"},
        {"first name before last", [this] { F("FirstName").Clear(); F("LastName").Clear(); }, required("First name"), "edFirstName"},
        {"last name", [this] { F("LastName").Clear(); }, required("Last name"), "edLastName"},
        {"street", [this] { F("Street").Clear(); }, required("Street Address"), "edStreet"},
        {"no TIN, state or name line 1 asked for", [this] { F("TIN").Clear(); F("State").Clear(); }, QString(), ""},
        {"a sick-pay payer needs no names or street",
         [this] {
             SetClient(kSickPay, true);
             F("FirstName").Clear();
             F("LastName").Clear();
             F("Street").Clear();
         },
         QString(), ""},
        {"a correction client's rows keep their checks",
         [this] {
             SetClient("CorrectedReturns", true);
             F("Street").Clear();
         },
         required("Street Address"), "edStreet"},
    };
    int tin = 100000000;
    for (const TCheckCase& c : cases) {
        SCOPED_TRACE(c.Name);
        focused.clear();
        table->Append();
        Fill(QString::number(++tin));
        F("DeliveryPoint").SetAsString(QStringLiteral("7"));
        c.Change();
        EXPECT_EQ(TryPost(), c.Text);
        EXPECT_EQ(focused, c.Focus);
        if (c.Text.isEmpty()) {
            EXPECT_EQ(F("DeliveryPoint").AsString(), "07");
        } else {
            EXPECT_EQ(table->State(), TDataSetState::Insert);
            table->Cancel();
        }
        SetClient(kSickPay, false);
        SetClient("CorrectedReturns", false);
    }
    // The duplicate TIN comes last: No keeps the row open with 1055.
    table->Append();
    Fill(QStringLiteral("100000002")); // "D and DD" posted it
    prompter.Answer(idNo);
    try {
        table->Post();
        FAIL() << "posted";
    } catch (const EAbort&) {
    }
    EXPECT_EQ(prompter.Texts().back(), ErrorBoxText(LoadStr(1055)));
    EXPECT_EQ(focused, "edTIN");
    table->Cancel();
}
