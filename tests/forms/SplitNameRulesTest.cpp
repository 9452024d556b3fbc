// The record rules on a table of another shape than the information returns':
// the wage statement's table (split name, no correction marks, no account, the
// employee master), under a description that lives here and names only what a
// test needs.
#include <functional>

#include <QCoreApplication>
#include <QEvent>

#include "forms/misc/fmMISC.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/LookupDialog.h"
#include "foundation/PartsProgressBar.h"
#include "foundation/fwProgress.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "frame/ReturnRules.h"
#include "ReturnRulesFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the record rules against a form description built from the constant tables below, with no
// form window open on it. SplitNameDescription gathers the tables, the fixture opens a client's
// table under them, and the tests set fields, post, and compare derived fields, message texts and
// the focused control. Client flags, desktop settings and fixture switches such as importing and
// totals are shared inputs, so a test sets them before the Append, Post or field change that reads
// them. The control names in these head rows are the ones the save checks focus.
constexpr TBoxRow kSplitNameHead[] = {
    {"", "edTIN", "", "TIN", TBoxKind::Text, "", {0, 0, 80, 20}, 0},
    {"", "edFirstName", "", "FirstName", TBoxKind::Name, "", {0, 20, 80, 20}, 1},
    {"", "edLastName", "", "LastName", TBoxKind::Name, "", {0, 40, 80, 20}, 2},
    {"", "edStreet", "", "Street", TBoxKind::Name, "", {0, 60, 80, 20}, 3},
    {"", "co12a", "", "B12Code1", TBoxKind::Upper, "", {0, 80, 80, 20}, 4},
};

// The four fields are compared with one another: DD in the first and third is a duplicate. Empty
// fields do not count as equal, or a row without codes could not be posted.
constexpr const char* kSplitNameCodes[] = {"B12Code1", "B12Code2", "B12Code3", "B12Code4"};
// This client flag does two jobs in the description: it lifts the Required checks and supplies the
// ThirdPartySickPay default. The tests switch it through the same constant, so the names cannot
// drift apart.
constexpr const char* kSickPay = "W3ThirdPartySickPayPayer";

// Order matters, because the first failing row ends the post and decides the message and the
// focus. The duplicate TIN question stands last, so it is put only for a row that has passed the
// other checks. The fourth value of a Required row names the client flag that waives it.
constexpr TSaveCheck kSplitNameChecks[] = {
    {TSaveCheckKind::DeliveryPoint},
    {TSaveCheckKind::DistinctCodes, "co12a", "Duplicate amount codes in box 12 are unacceptable", nullptr,
     kSplitNameCodes},
    {TSaveCheckKind::Required, "edFirstName", "First name", kSickPay},
    {TSaveCheckKind::Required, "edLastName", "Last name", kSickPay},
    {TSaveCheckKind::Required, "edStreet", "Street Address", kSickPay},
    {TSaveCheckKind::DuplicateTin},
};

// State1 takes the client's state only if that state has an id row marked taxable; otherwise it
// stays empty. The local types stay empty during a text import. The blank at the end of "DE " is
// part of the stored value.
constexpr TInsertDefault kSplitNameDefaults[] = {
    {"ThirdPartySickPay", TInsertValue::ClientFlag, kSickPay},
    {"State1", TInsertValue::ClientStateWhenTaxable, "State"},
    {"Local1Type", TInsertValue::TextUnlessTextImport, "D"},
    {"Local2Type", TInsertValue::TextUnlessTextImport, "D"},
    {"B14Line4", TInsertValue::Text, "DE "},
};

// Each part is a field, the separator put before it, and a mark that drops the separator when the
// field is empty. LastName lacks the mark, so a lone SMITH becomes " SMITH", while an empty middle
// initial adds no second blank.
constexpr TNamePart kSplitNameParts[] = {
    {"FirstName"},
    {"MiddleInitial", " ", true},
    {"LastName", " "},
    {"Suffix", " ", true},
    {"PaymentEntity", " / ", true},
};

// Each row ties a state field to the three fields worked out from it: setting State1 fills
// PayerState1Number, State1Taxable and State1ToPrint. The two pairs work independently.
constexpr TPayerStatePair kSplitNameStates[] = {
    {"PayerState1Number", "State1", "State1Taxable", "State1ToPrint", 20},
    {"PayerState2Number", "State2", "State2Taxable", "State2ToPrint", 20},
};

// With state 99 and the id "123456 ", the payer number becomes "FLI PP# 123456" and the state
// printed is NJ. The blank at the end of the prefix separates it from the id.
constexpr TPseudoState kSplitNamePseudoState{"99", "FLI PP# ", "NJ"};

// Builds a fresh description by value, so a test may change its copy without touching the next
// one. Members not named here keep their defaults.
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
    form.Rules.NameField = "EmployeeFullName";
    form.Rules.NameParts = kSplitNameParts;
    // When this field is set, an empty TIN gives an empty text instead of 000-00-0000.
    form.Rules.TinKeepBlankField = "ThirdPartySickPay";
    form.Rules.AppliedForField = "AppliedFor";
    form.Rules.PayerStates = kSplitNameStates;
    // Only the address is stored, so the pseudo state must live as long as any description that
    // points to it; the namespace constant does.
    form.Rules.PseudoState = &kSplitNamePseudoState;
    form.Rules.SaveChecks = kSplitNameChecks;
    // A new row therefore starts with SSN even when the row posted before it was an EIN.
    form.Rules.TinTypeFromLastRow = false;
    form.Rules.InsertDefaults = kSplitNameDefaults;
    // A row uses either the domestic or the foreign address fields. When the last row's address is
    // repeated, the fields of the other kind come out empty, even if that row had values in them.
    form.Address.Foreign = TForeignAddress::SwappedSets;
    return form;
}

class SplitNameRulesTest : public TReturnRulesFixture {
protected:
    // The client, the matching switch and the description must be in place before Open, which
    // opens the table under them.
    void SetUp() override
    {
        TReturnRulesFixture::SetUp();
        matching = false;
        AddClient(false, QStringLiteral("NJ"));
        description = SplitNameDescription();
        Open();
    }
    // This overload hides the base class's Open, so the call has to be qualified. It passes the
    // member, which lets a test assign another description and open again.
    void Open() { TReturnRulesFixture::Open(description); }
    // Supplies what the save checks ask for, so a case can spoil one field and know which check
    // answers. Call it after Append. A second row in the same test needs its own TIN, or the post
    // stops at the duplicate question.
    void Fill(const QString& tin = QStringLiteral("123456789"))
    {
        F("TIN").SetAsString(tin);
        F("FirstName").SetAsString(QStringLiteral("JANE"));
        F("LastName").SetAsString(QStringLiteral("DOE"));
        F("Street").SetAsString(QStringLiteral("1 MAIN ST"));
        F("State").SetAsString(QStringLiteral("NJ"));
    }
    // Adds an id row for client ACME. The id is stored with any blanks around it, which the state
    // line test depends on.
    void AddStateId(const char* state, const char* id, bool taxable)
    {
        TTable& ids = data.Module().Csid;
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
        ids.FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(taxable);
        ids.Post();
    }
    // Refreshes first, so the count does not rest on rows the master had read before the post.
    int MasterRows(TTable& master)
    {
        master.Refresh();
        return master.RecordCount();
    }

    TFormDescription description;
};

} // namespace

TEST_F(SplitNameRulesTest, TheFormTypesRowChoosesTheMasterAPostAndAPickUse)
{
    // Both counts are taken before the post, so the checks after it show that one master grew by a
    // row and the other stayed the same.
    const int recipients = MasterRows(data.Module().Recipient);
    const int employees = MasterRows(data.Module().Employee);
    // A table without the bulk TIN index, correction marks or Name1 takes a new row.
    table->Append();
    Fill();
    EXPECT_GE(F("BulkTinId").AsInteger(), 1);
    // The snapshot joins type, digits and name: SSN, 123456789 and JANE DOE. The type comes from
    // the new row's default, since Fill does not set it.
    EXPECT_EQ(rules->TinSnapshotOf(), "SSN123456789JANE DOE");
    ASSERT_EQ(TryPost(), QString());
    EXPECT_EQ(MasterRows(data.Module().Employee), employees + 1);
    EXPECT_EQ(MasterRows(data.Module().Recipient), recipients);
    // A post that changes none of the master's fields leaves its row alone; a change is written.
    QStringList written;
    // The handler records each write to the master. It captures a local list by reference and so
    // is removed again before the test goes on.
    data.Module().Employee.BeforePost = [&written](TDataSet& master) {
        written << master.FieldByName(QStringLiteral("City")).AsString();
    };
    table->Edit();
    // Wages has no counterpart in the master, so this post must cause no master write, whereas the
    // City change below must cause exactly one.
    F("Wages").SetAsCurrency(10'000);
    ASSERT_EQ(TryPost(), QString());
    EXPECT_TRUE(written.isEmpty());
    table->Edit();
    F("City").SetAsString(QStringLiteral("TRENTON"));
    ASSERT_EQ(TryPost(), QString());
    EXPECT_EQ(written, QStringList{"TRENTON"});
    data.Module().Employee.BeforePost = nullptr;

    // A pick fills a new row from the employee master; the recipients' lookup stays shut.
    int recipientLookups = 0;
    // Returning true stands for a user who accepted the lookup. The counter shows whether the
    // recipients' dialog was opened at all.
    data.Module().RecipientLookup->OnExecute = [&recipientLookups](TLookupDialog&) {
        ++recipientLookups;
        return true;
    };
    data.Module().EmployeeLookup->OnExecute = [](TLookupDialog&) { return true; };
    // The pick opens the new row itself; no Append comes before it. The names it brings are those
    // of the employee posted above.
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
    // Each case gets the next number, so the second one posts 100000002, which the duplicate part
    // below uses again. A case added before it shifts that number.
    int tin = 100000000;
    for (const TCheckCase& c : cases) {
        SCOPED_TRACE(c.Name);
        focused.clear();
        table->Append();
        Fill(QString::number(++tin));
        F("DeliveryPoint").SetAsString(QStringLiteral("7"));
        // Runs after Fill, so the case's change overrides the good values.
        c.Change();
        EXPECT_EQ(TryPost(), c.Text);
        EXPECT_EQ(focused, c.Focus);
        if (c.Text.isEmpty()) {
            // The DeliveryPoint check pads the single digit 7 to two places before the row is
            // stored.
            EXPECT_EQ(F("DeliveryPoint").AsString(), "07");
        } else {
            // A refused post leaves the row open for correction, so it must be cancelled before
            // the next Append.
            EXPECT_EQ(table->State(), TDataSetState::Insert);
            table->Cancel();
        }
        // Both client flags are put back, because they would otherwise lift or change the checks
        // of the following cases.
        SetClient(kSickPay, false);
        SetClient("CorrectedReturns", false);
    }
    // The duplicate TIN comes last: No keeps the row open with 1055.
    table->Append();
    Fill(QStringLiteral("100000002")); // "D and DD" posted it
    prompter.Answer(idNo);
    // Post is called directly here to see the EAbort itself; if it returned normally, FAIL would
    // end the test.
    try {
        table->Post();
        FAIL() << "posted";
    } catch (const EAbort&) {
    }
    EXPECT_EQ(prompter.Texts().back(), ErrorBoxText(LoadStr(1055)));
    EXPECT_EQ(focused, "edTIN");
    EXPECT_EQ(table->State(), TDataSetState::Insert);
    // Abort drops the row and ends Save and Insert with 1056; Yes posts.
    const int rows = table->RecordCount();
    saveAndInsert = true;
    EXPECT_EQ(PostAnswering(idAbort), ErrorBoxText(LoadStr(1056)));
    EXPECT_EQ(table->State(), TDataSetState::Browse);
    EXPECT_FALSE(saveAndInsert);
    EXPECT_EQ(table->RecordCount(), rows);
    table->Append();
    Fill(QStringLiteral("100000002"));
    EXPECT_EQ(PostAnswering(idYes), QString());
    EXPECT_EQ(table->State(), TDataSetState::Browse);
    EXPECT_EQ(table->RecordCount(), rows + 1);
}

TEST_F(SplitNameRulesTest, ANewRowTakesTheDescriptionsDefaultsAfterTheKinds)
{
    struct TDefaultCase {
        const char* Name;
        const char* ClientState;
        bool SickPay, TextImport;
        const char* State1;
        const char* LocalType;
    };
    AddStateId("NJ", "NJ-1", true);
    AddStateId("NY", "NY-1", false);
    const TDefaultCase cases[] = {
        {"a taxable state", "NJ", false, false, "NJ", "D"},
        {"a state the payer is not taxable in", "NY", false, false, "", "D"},
        {"a state without an id row", "PA", true, false, "", "D"},
        {"the text import leaves the local types", "NJ", true, true, "NJ", ""},
    };
    for (const TDefaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The client must be set before Append, since the defaults are filled in at that moment.
        SetClient("State", QLatin1String(c.ClientState));
        SetClient(kSickPay, c.SickPay);
        rules->TextImportActive = c.TextImport;
        table->Append();
        EXPECT_EQ(F("State1").AsString(), c.State1);
        EXPECT_EQ(F("ThirdPartySickPay").AsBoolean(), c.SickPay);
        EXPECT_EQ(F("Local1Type").AsString(), c.LocalType);
        EXPECT_EQ(F("Local2Type").AsString(), c.LocalType);
        EXPECT_EQ(F("B14Line4").AsString(), "DE ");
        EXPECT_TRUE(F("Summary").AsBoolean());
        EXPECT_FALSE(F("Void").AsBoolean());
        EXPECT_EQ(F("TINType").AsString(), "SSN");
        // The last row's TIN type is not repeated.
        Fill(QStringLiteral("12345678") + QString::number(&c - cases));
        // The row is posted as an EIN so that the next turn can see its new row start with SSN
        // again. The TINs end in the case's index, 123456780 to 123456783, which avoids the
        // duplicate question.
        F("TINType").SetAsString(QStringLiteral("EIN"));
        ASSERT_EQ(TryPost(), QString());
    }
}

TEST_F(SplitNameRulesTest, SwappedSetsRepeatTheLastRowsKindOfAddress)
{
    DesktopSettings().RepeatCSZ = true;
    table->Append();
    EXPECT_FALSE(F("Foreign").AsBoolean());
    Fill(QStringLiteral("111111111"));
    F("Foreign").SetAsBoolean(true);
    F("City").SetAsString(QStringLiteral("TORONTO"));
    F("ForeignState").SetAsString(QStringLiteral("ONTARIO"));
    F("ForeignPostalCode").SetAsString(QStringLiteral("M5V 2T6"));
    F("CountryCode").SetAsString(QStringLiteral("CA"));
    // The Zip, like the State that Fill sets, belongs to the domestic set and is stored on a
    // foreign row on purpose: the next row must not repeat either.
    F("Zip").SetAsString(QStringLiteral("12345"));
    ASSERT_EQ(TryPost(), QString());
    table->Append();
    EXPECT_TRUE(F("Foreign").AsBoolean());
    EXPECT_EQ(F("City").AsString(), "TORONTO");
    EXPECT_EQ(F("ForeignState").AsString(), "ONTARIO");
    EXPECT_EQ(F("ForeignPostalCode").AsString(), "M5V 2T6");
    EXPECT_EQ(F("CountryCode").AsString(), "CA");
    EXPECT_TRUE(F("State").AsString().isEmpty()); // the domestic set was cleared
    EXPECT_TRUE(F("Zip").AsString().isEmpty());
    // A domestic row after it clears the foreign set.
    Fill(QStringLiteral("222222222"));
    // The new row has repeated the foreign address, so it is turned domestic here while its
    // foreign fields were filled a moment ago.
    F("Foreign").SetAsBoolean(false);
    F("City").SetAsString(QStringLiteral("TRENTON"));
    F("Zip").SetAsString(QStringLiteral("08601"));
    ASSERT_EQ(TryPost(), QString());
    table->Append();
    EXPECT_FALSE(F("Foreign").AsBoolean());
    EXPECT_EQ(F("City").AsString(), "TRENTON");
    EXPECT_EQ(F("State").AsString(), "NJ");
    EXPECT_EQ(F("Zip").AsString(), "08601");
    EXPECT_TRUE(F("ForeignState").AsString().isEmpty());
    EXPECT_TRUE(F("CountryCode").AsString().isEmpty());
    table->Cancel();
    // The totals row repeats nothing and starts domestic.
    totals = true;
    table->Append();
    EXPECT_FALSE(F("Foreign").AsBoolean());
    EXPECT_TRUE(F("City").AsString().isEmpty());
    table->Cancel();
}

TEST_F(SplitNameRulesTest, TheNameIsJoinedFromItsPartsEvenWhileImporting)
{
    struct TNameCase {
        const char* First;
        const char* Middle;
        const char* Last;
        const char* Suffix;
        const char* Entity;
        const char* Name;
    };
    // The last case shows the limit: the joined name is cut at 40 characters, which falls right
    // after " / " and loses ENT01.
    const TNameCase cases[] = {
        {"JOHN", "Q", "SMITH", "JR", "ABC12", "JOHN Q SMITH JR / ABC12"},
        {"ANN", "", "SMITH", "", "", "ANN SMITH"},
        {"", "", "SMITH", "", "", " SMITH"}, // the last name's blank comes always
        {"MARGARETHA", "Q", "VANDERSTRAATEN-WESTE", "III", "ENT01", "MARGARETHA Q VANDERSTRAATEN-WESTE III / "},
    };
    importing = true;
    // One open row serves all the cases, so each case writes all five parts, empty ones included,
    // to clear what the case before left.
    table->Append();
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        F("FirstName").SetAsString(QLatin1String(c.First));
        F("MiddleInitial").SetAsString(QLatin1String(c.Middle));
        F("LastName").SetAsString(QLatin1String(c.Last));
        F("Suffix").SetAsString(QLatin1String(c.Suffix));
        F("PaymentEntity").SetAsString(QLatin1String(c.Entity));
        EXPECT_EQ(F("EmployeeFullName").AsString(), c.Name);
        EXPECT_TRUE(F("TaxpayerID").AsString().isEmpty()); // the rest waits for the import's end
    }
    table->Cancel();
}

TEST_F(SplitNameRulesTest, TheTinTextFollowsTheRowsMarks)
{
    struct TTinCase {
        const char* Tin;
        bool AppliedFor, SickPay, NoDashes;
        const char* Text;
    };
    // The marks matter for an empty TIN: applied for gives its words, sick pay gives nothing, and
    // neither gives the zero number. Suppressing dashes changes 123-45-6789 to plain digits but
    // leaves the zero number dashed.
    const TTinCase cases[] = {
        {"123456789", false, false, false, "123-45-6789"},
        {"123456789", false, false, true, "123456789"},
        {"", true, false, false, "APPLIED FOR"},
        {"", false, false, false, "000-00-0000"},
        {"", false, true, false, ""},
        {"", false, false, true, "000-00-0000"}, // the stored digits, and no digits are a missing SSN
    };
    table->Append();
    for (const TTinCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + (c.NoDashes ? " without dashes" : ""));
        // The setting and the marks come before the TIN, because the text is worked out when a
        // field is set, not when it is read.
        DesktopSettings().SuppressDashes = c.NoDashes;
        F("AppliedFor").SetAsBoolean(c.AppliedFor);
        F("ThirdPartySickPay").SetAsBoolean(c.SickPay);
        F("TIN").SetAsString(QLatin1String(c.Tin));
        EXPECT_EQ(F("TaxpayerID").AsString(), c.Text);
    }
    table->Cancel();
}

TEST_F(SplitNameRulesTest, AForeignRowGetsItsCityLineAndCountry)
{
    TTable& countries = data.Module().Country;
    countries.Append();
    countries.FieldByName(QStringLiteral("Code")).SetAsString(QStringLiteral("CA"));
    countries.FieldByName(QStringLiteral("Country")).SetAsString(QStringLiteral("Canada"));
    countries.Post();
    table->Append();
    F("City").SetAsString(QStringLiteral("TORONTO"));
    // The blank after ONTARIO must not reach the city line, which would otherwise show two blanks
    // before the postal code.
    F("ForeignState").SetAsString(QStringLiteral("ONTARIO "));
    F("ForeignPostalCode").SetAsString(QStringLiteral("M5V 2T6"));
    F("CountryCode").SetAsString(QStringLiteral("CA"));
    EXPECT_TRUE(F("ForeignStatePostalCC").AsString().isEmpty()); // domestic yet
    F("Foreign").SetAsBoolean(true);
    EXPECT_EQ(F("ForeignStatePostalCC").AsString(), "TORONTO, ONTARIO M5V 2T6");
    EXPECT_EQ(F("ForeignCountry").AsString(), "CANADA");
    EXPECT_EQ(countries.IndexName(), "IX_COUNTRY");
    // A code without a country row is shown as the code itself.
    F("CountryCode").SetAsString(QStringLiteral("ZZ"));
    EXPECT_EQ(F("ForeignCountry").AsString(), "ZZ");
    table->Cancel();
    // The city gives way when the line is too long: its 39 letters are cut to 27, which with the
    // 18 characters of ", GWYNEDD LL61 5UJ" makes 45. State and postal code stay whole.
    EXPECT_EQ(ForeignCityLine(QStringLiteral("LLANFAIRPWLLGWYNGYLLGOGERYCHWYRNDROBWLL"), QStringLiteral("GWYNEDD"),
                              QStringLiteral("LL61 5UJ")),
              "LLANFAIRPWLLGWYNGYLLGOGERYC, GWYNEDD LL61 5UJ");
}

TEST_F(SplitNameRulesTest, StateLinesTakeTheTaxableMarkAndThePseudoStatesPlan)
{
    // Both ids carry blanks that the split name form must trim; the information returns at the end
    // keep them.
    AddStateId("99", "123456 ", false);
    AddStateId("NJ", " NJ-77 ", true);
    table->Append();
    F("State1").SetAsString(QStringLiteral("99"));
    F("State2").SetAsString(QStringLiteral("NJ"));
    EXPECT_EQ(F("PayerState1Number").AsString(), "FLI PP# 123456");
    EXPECT_FALSE(F("State1Taxable").AsBoolean());
    EXPECT_EQ(F("State1ToPrint").AsString(), "NJ");
    EXPECT_EQ(rules->PseudoStateId(), "123456");
    EXPECT_EQ(F("PayerState2Number").AsString(), "NJ-77");
    EXPECT_TRUE(F("State2Taxable").AsBoolean());
    EXPECT_EQ(F("State2ToPrint").AsString(), "NJ");
    // A state without an id row: no number, not taxable, printed as it is; the plan is gone.
    F("State1").SetAsString(QStringLiteral("PA"));
    EXPECT_TRUE(F("PayerState1Number").AsString().isEmpty());
    EXPECT_FALSE(F("State1Taxable").AsBoolean());
    EXPECT_EQ(F("State1ToPrint").AsString(), "PA");
    EXPECT_TRUE(rules->PseudoStateId().isEmpty());
    // While a run shows its progress window the state lookups wait, and its bar stays.
    auto* progress = new TfwProgress;
    // One part of three done is a state a reset would disturb, so the later check can tell that
    // the lookup left the bar alone.
    progress->ProgressBar->SetTotalParts(3);
    progress->ProgressBar->SetPartsComplete(1);
    progress->show();
    F("State1").SetAsString(QStringLiteral("NJ"));
    EXPECT_TRUE(F("PayerState1Number").AsString().isEmpty());
    EXPECT_EQ(progress->ProgressBar->PartsComplete(), 1);
    progress->SetMayClose(true);
    progress->close();
    // Deferred deletes are not run by plain event processing, so they are sent by hand. The
    // progress window must be gone before the next state change, or the lookup would go on
    // waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // State1 already holds NJ from the blocked change, so it goes to PA and back to make a real
    // change that looks the number up.
    F("State1").SetAsString(QStringLiteral("PA"));
    F("State1").SetAsString(QStringLiteral("NJ"));
    EXPECT_EQ(F("PayerState1Number").AsString(), "NJ-77");
    table->Cancel();

    // The information returns' pairs keep the id as stored.
    description = MiscDescription();
    Open();
    table->Append();
    F("State1").SetAsString(QStringLiteral("NJ"));
    EXPECT_EQ(F("PayerState1Number").AsString(), " NJ-77 ");
    EXPECT_EQ(table->FindField(QStringLiteral("State1Taxable")), nullptr);
    table->Cancel();
}
