/*
 * Checks the routines that forms share through one data module: payer and client address text,
 * saving and picking recipients and employees, and the filter for state IDs. The fixture starts
 * the module, and helpers post clients and recipients or open return tables. Many routines read
 * the current record of a module table, so a test posts its record first and calls the routine
 * next. In most tests that pick a record, a handler takes the place of the lookup dialog and its
 * result says whether a choice was made, while a scripted prompter supplies the answers to
 * questions.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "foundation/FormTables.h"
#include "foundation/LookupDialog.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedPrompter.h"
#include "platform/Abort.h"
#include "platform/Table.h"

namespace {

class SharedDataRoutinesTest : public ::testing::Test {
protected:
    // The fixture owns the module; this pointer is only borrowed and is good for the length of one
    // test.
    void SetUp() override { dm = &fixture.Start(); }

    // Posts the client ACME with the given fields and leaves it current, so the getters called
    // next read it. An empty list leaves every other field at its default.
    void NewClient(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        dm->Client.Append();
        dm->Client.FieldByName("Id").SetAsString("ACME");
        for (auto& [name, value] : values)
            dm->Client.FieldByName(name).SetValue(value);
        dm->Client.Post();
    }

    QStringList Lines(const TClientAddressRecord& record)
    {
        return QStringList(std::begin(record.Lines), std::end(record.Lines));
    }

    // A return table of a form type, positioned on a new posted return.
    std::unique_ptr<TTable> ReturnTable(const QString& prefix)
    {
        // The table must exist before it is opened. Its name is the prefix followed by the client,
        // so T006 gives T006ACME. The table is opened as it is, and callers append their own
        // return.
        dm->EnsureFormTable(prefix, "ACME");
        auto table = std::make_unique<TTable>(&dm->ZOZEVidiRuroBase);
        table->SetTableName(prefix + "ACME");
        table->Open();
        return table;
    }

    void AddRecipient(const char* tin, const char* name, bool withhold)
    {
        dm->Recipient.Append();
        dm->Recipient.FieldByName("TIN").SetAsString(tin);
        dm->Recipient.FieldByName("Name1").SetAsString(name);
        dm->Recipient.FieldByName("City").SetAsString("Springfield");
        // This flag decides whether picking the recipient later shows the notice about state
        // withholding.
        dm->Recipient.FieldByName("Withhold").SetAsBoolean(withhold);
        dm->Recipient.Post();
    }

    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TFWDM* dm = nullptr;
};

TEST_F(SharedDataRoutinesTest, NewClientDefaults)
{
    NewClient({});
    EXPECT_EQ(dm->Client.FieldByName("TaxYear").AsString(), "2012");
    // One character for each of 64 places, all '0' on a new client.
    EXPECT_EQ(dm->Client.FieldByName("LockedForms").AsString(), QString(64, '0'));
    EXPECT_EQ(dm->Client.FieldByName("TINType").AsString(), "EIN");
    EXPECT_EQ(dm->Client.FieldByName("MMREFTaxCode").AsString(), "?");
    EXPECT_TRUE(dm->Client.FieldByName("W2ComputeFICA").AsBoolean());
    EXPECT_FALSE(dm->Client.FieldByName("CorporateApplies").AsBoolean());
}

TEST_F(SharedDataRoutinesTest, PayerUsesTheCorporateTwinWhenItApplies)
{
    // Both sets of fields are filled from the start, so the switch from "Plain" to "Corporate"
    // comes from CorporateApplies alone.
    NewClient({{"Name1", "Plain"}, {"CorporateName1", "Corporate"}, {"City", "A"}, {"CorporateCity", "B"}});
    EXPECT_EQ(dm->GetPayerName1(), "Plain");
    dm->Client.Edit();
    dm->Client.FieldByName("CorporateApplies").SetAsBoolean(true);
    dm->Client.Post();
    EXPECT_EQ(dm->GetPayerName1(), "Corporate");
    EXPECT_EQ(dm->GetPayerCity(), "B");
}

TEST_F(SharedDataRoutinesTest, AddressBlocksCloseUp)
{
    NewClient({{"Name1", "Acme"}, {"Street1", "1 Main St"}, {"City", "Springfield"}, {"State", "IL"},
               {"Zip", "62701"}});
    TClientAddressRecord record;
    dm->GetClientAddress(record, true);
    EXPECT_EQ(Lines(record)[0], "Acme");
    EXPECT_EQ(Lines(record)[1], "1 Main St");
    // Name2 and Street2 are empty and take up no line, so the city moves up to the third line and
    // the last two stay empty.
    EXPECT_TRUE(Lines(record)[2].startsWith("Springfield"));
    EXPECT_EQ(Lines(record)[3], "");
    EXPECT_EQ(Lines(record)[4], "");

    dm->Client.Edit();
    dm->Client.FieldByName("Name2").SetAsString("Division");
    dm->Client.FieldByName("Street2").SetAsString("Suite 5");
    dm->Client.Post();
    TClientAddressRecord four;
    dm->GetClientAddress(four, false);
    // With both second fields filled, "Division" is left out while "Suite 5" is kept, which puts
    // the city on the fourth line.
    EXPECT_EQ(Lines(four).mid(0, 3), QStringList({"Acme", "1 Main St", "Suite 5"}));
    EXPECT_TRUE(Lines(four)[3].startsWith("Springfield"));
    EXPECT_EQ(Lines(four)[4], "");
}

TEST_F(SharedDataRoutinesTest, TelephoneLine)
{
    NewClient({{"TelephoneForQuestions", "123456789012345"},
               {"ContactForQuestions", "ABCDEFGHIJKLMNOPQRST"}});
    EXPECT_EQ(dm->GetClientTelephoneLine(false), "");
    EXPECT_EQ(dm->GetClientTelephoneLine(true), "Telephone: 123456789012345");
    dm->Client.Edit();
    dm->Client.FieldByName("PrintContact").SetAsBoolean(true);
    dm->Client.Post();
    // With the contact the word "Telephone:" is dropped. 15 digits, the slash and 20 letters make
    // 36 characters, and none are cut.
    EXPECT_EQ(dm->GetClientTelephoneLine(true), "123456789012345/ABCDEFGHIJKLMNOPQRST");
}

TEST_F(SharedDataRoutinesTest, TransmitterZipsAndEin)
{
    dm->Transmitter.First();
    dm->Transmitter.Edit();
    dm->Transmitter.FieldByName("Zip").SetAsString("123456789");
    dm->Transmitter.FieldByName("CompanyZip").SetAsString("12345");
    dm->Transmitter.FieldByName("EIN").SetAsString("123456789");
    dm->Transmitter.Post();
    // These fields are worked out from the stored digits. Nine digits are split after the fifth,
    // giving 12345-6789 with the extension 6789; five digits stay as they are and have no
    // extension. The EIN gets its dash after the second digit.
    EXPECT_EQ(dm->Transmitter.FieldByName("ZipCode").AsString(), "12345-6789");
    EXPECT_EQ(dm->Transmitter.FieldByName("ZipExt").AsString(), "6789");
    EXPECT_EQ(dm->Transmitter.FieldByName("CompanyZipCode").AsString(), "12345");
    EXPECT_EQ(dm->Transmitter.FieldByName("CompanyZipExt").AsString(), "");
    EXPECT_EQ(dm->Transmitter.FieldByName("SubmitterEIN").AsString(), "12-3456789");
}

TEST_F(SharedDataRoutinesTest, CountryNamesAndCfspStates)
{
    // The code is trimmed and its case ignored before the search, and the name comes back in
    // capitals. An unknown code gives an empty name and no error.
    EXPECT_EQ(dm->GetCountryName("  ca "), "CANADA");
    EXPECT_EQ(dm->GetCountryName("ZZ"), "");
    // Looking up a code leaves the table on its name index.
    EXPECT_EQ(dm->Country.IndexName(), "IX_COUNTRY");
    EXPECT_TRUE(dm->IsCFSPState("AL"));
    // Unlike the country code, the state has to be in capitals.
    EXPECT_FALSE(dm->IsCFSPState("al"));
    EXPECT_FALSE(dm->IsCFSPState("TX"));
}

TEST_F(SharedDataRoutinesTest, IndiciaLinesCloseUp)
{
    dm->Indicia.First();
    dm->Indicia.Edit();
    dm->Indicia.FieldByName("Active").SetAsBoolean(true);
    // A line with only a blank counts as empty just like one with no text, so B and C move up and
    // the two free places end up last.
    const char* lines[] = {"A", " ", "B", "", "C"};
    for (int i = 0; i < 5; ++i)
        dm->Indicia.FieldByName(QStringLiteral("Line%1").arg(i + 1)).SetAsString(lines[i]);
    dm->Indicia.Post();
    // Copies the posted record into the global IndiciaLines, which is what the check reads.
    dm->LoadIndicia();
    EXPECT_EQ(QStringList(std::begin(IndiciaLines.Lines), std::end(IndiciaLines.Lines)),
              QStringList({"A", "B", "C", "", ""}));
}

TEST_F(SharedDataRoutinesTest, StateIdFilterShowsOneClient)
{
    for (const char* client : {"ACME", "BETA"}) {
        dm->Csid.Append();
        dm->Csid.FieldByName("ClientID").SetAsString(client);
        dm->Csid.FieldByName("State").SetAsString("IL");
        dm->Csid.Post();
    }
    dm->FilterStateIds("acme");
    EXPECT_EQ(dm->Csid.RecordCount(), 1);
    // The filter ignores case and finds ACME, but the client is remembered in the spelling that
    // was passed in.
    EXPECT_EQ(dm->StateIdClient(), "acme");
    dm->FilterStateIds("O'Brien"); // a quote cannot end the literal
    EXPECT_EQ(dm->Csid.RecordCount(), 0);
    // Read as part of the filter expression, this text would hold for both rows. A count of 0
    // shows that it is compared as one plain value.
    dm->FilterStateIds("AC\" OR \"\"=\""); // nor a double quote
    EXPECT_EQ(dm->Csid.RecordCount(), 0);
}

TEST_F(SharedDataRoutinesTest, SaveRecipientKeepsTheMasterCurrent)
{
    auto returns = ReturnTable("T006");
    returns->Append();
    returns->FieldByName("TIN").SetAsString("111223333");
    returns->FieldByName("Name1").SetAsString("Jane Payee");
    returns->Post();
    const int counter = returns->FieldByName("Counter").AsInteger();

    // The counter has to be that of the current return; with any other the recipient is not saved.
    dm->SaveRecipient(*returns, counter + 1); // another record: nothing
    EXPECT_EQ(dm->Recipient.RecordCount(), 0);
    // The flag is set by hand before each save and serves as a detector: it is cleared when the
    // master is written and stays set when nothing is.
    dm->SetRecipientMasterSynced(true);
    dm->SaveRecipient(*returns, counter);
    EXPECT_EQ(dm->Recipient.RecordCount(), 1);
    EXPECT_FALSE(dm->RecipientMasterSynced());

    dm->SetRecipientMasterSynced(true);
    // The return has not changed since the last save, so the master already holds its values.
    dm->SaveRecipient(*returns, counter); // same values: nothing written
    EXPECT_TRUE(dm->RecipientMasterSynced());

    returns->Edit();
    returns->FieldByName("Name1").SetAsString("");
    returns->Post();
    dm->SaveRecipient(*returns, counter); // no name: master untouched
    EXPECT_TRUE(dm->RecipientMasterSynced());
    // The record is found again and still has its name, so the return's empty name did not
    // overwrite it.
    ASSERT_TRUE(dm->Recipient.FindKey({"111223333"}));
    EXPECT_EQ(dm->Recipient.FieldByName("Name1").AsString(), "Jane Payee");
}

TEST_F(SharedDataRoutinesTest, PickRecipientWarnsOfStateWithholding)
{
    AddRecipient("111223333", "Withholding Recipient", true);
    // The same recipient is picked for two form types. Only T00A shows the notice, so both the
    // flag and the form type decide.
    for (const char* prefix : {"T00A", "T006"}) {
        fixture.PaneTexts.clear();
        auto returns = ReturnTable(prefix);
        // Replaces the dialog's own run. The record the lookup table stands on when true is
        // returned is the one picked.
        dm->RecipientLookup->OnExecute = [](TLookupDialog& dialog) {
            EXPECT_EQ(dialog.OKBtn->text(), "&Select");
            dialog.LookupTable().First();
            return true;
        };
        ASSERT_TRUE(dm->PickRecipient(*returns));
        // The return table was not being edited, so the pick starts a new record and fills it
        // without posting; the Cancel below drops it.
        EXPECT_EQ(returns->State(), TDataSetState::Insert);
        EXPECT_EQ(returns->FieldByName("Name1").AsString(), "Withholding Recipient");
        EXPECT_EQ(returns->FieldByName("City").AsString(), "Springfield");
        if (QString(prefix) == "T00A")
            EXPECT_EQ(fixture.PaneTexts, QStringList({"STATE W/H REQUIRED FOR Withholding Recipient"}));
        else
            EXPECT_TRUE(fixture.PaneTexts.isEmpty());
        returns->Cancel();
    }
}

TEST_F(SharedDataRoutinesTest, PickIntoAnEditedReturnAsksFirst)
{
    AddRecipient("111223333", "New Name", false);
    auto returns = ReturnTable("T006");
    returns->Append();
    returns->FieldByName("Name1").SetAsString("Old Name");
    returns->Post();
    // A return already in edit has values to lose, so this time the pick asks first. After No the
    // old name is still there, after Yes it is replaced.
    returns->Edit();
    dm->RecipientLookup->OnExecute = [](TLookupDialog&) { return true; };
    prompter.Answer(idNo);
    EXPECT_FALSE(dm->PickRecipient(*returns));
    EXPECT_EQ(prompter.Last().Caption, "Warning");
    EXPECT_EQ(returns->FieldByName("Name1").AsString(), "Old Name");
    prompter.Answer(idYes);
    EXPECT_TRUE(dm->PickRecipient(*returns));
    EXPECT_EQ(returns->FieldByName("Name1").AsString(), "New Name");
    returns->Cancel();

    // The table is closed before it is made read-only and then opened again.
    returns->Close();
    returns->SetReadOnly(true);
    returns->Open();
    EXPECT_THROW(dm->PickRecipient(*returns), EAbort);
    EXPECT_EQ(prompter.Last().Text, "File is locked and cannot be altered.");

    // With the table still read-only, a cancelled lookup simply returns false. The lock raises an
    // error only once a recipient has been chosen.
    dm->RecipientLookup->OnExecute = [](TLookupDialog&) { return false; };
    EXPECT_FALSE(dm->PickRecipient(*returns));
}

TEST_F(SharedDataRoutinesTest, LookupDialogSearchesAndDeletes)
{
    AddRecipient("333000000", "Charlie", false);
    AddRecipient("111000000", "Alpha", false);
    AddRecipient("222000000", "Bravo", false);
    TLookupDialog& lookup = *dm->RecipientLookup;
    lookup.OnExecute = [&](TLookupDialog& dialog) {
        dialog.SearchEdit->setText("22");
        // Setting the text from code does not send textEdited, so the signal is sent by hand to
        // make the dialog search as if the user had typed.
        emit dialog.SearchEdit->textEdited("22");
        // The start of a TIN is enough: "22" leads to 222000000.
        EXPECT_EQ(dialog.LookupTable().FieldByName("Name1").AsString(), "Bravo");
        // Deleting asks for confirmation inside the click, so the answer has to be ready before
        // it.
        prompter.Answer(idYes);
        dialog.UserButton1->click();
        EXPECT_EQ(dialog.Grid->model()->rowCount(), 2);
        return false;
    };
    // The false result only means that nothing was picked; the record deleted meanwhile stays
    // deleted.
    EXPECT_FALSE(lookup.Execute());
    EXPECT_EQ(dm->Recipient.RecordCount(), 2);
    EXPECT_FALSE(dm->Recipient.FindKey({"222000000"}));
}

TEST_F(SharedDataRoutinesTest, SaveAndPickEmployee)
{
    auto returns = ReturnTable("T0W2");
    returns->Append();
    returns->FieldByName("TIN").SetAsString("999887777");
    returns->FieldByName("FirstName").SetAsString("John");
    returns->FieldByName("LastName").SetAsString("Doe");
    returns->Post();
    // Passes the counter of the current return, which the save needs to match, so one employee is
    // added.
    dm->SaveEmployee(*returns, returns->FieldByName("Counter").AsInteger());
    ASSERT_EQ(dm->Employee.RecordCount(), 1);
    // Does not move the lookup table, which holds only the employee saved above.
    dm->EmployeeLookup->OnExecute = [](TLookupDialog&) { return true; };
    ASSERT_TRUE(dm->PickEmployee(*returns));
    EXPECT_EQ(returns->State(), TDataSetState::Insert);
    EXPECT_EQ(returns->FieldByName("LastName").AsString(), "Doe");
    returns->Cancel();
}

} // namespace
