/*
 * Runs the roll-forward command of the client register against prior-year rows and checks what
 * reaches this year's tables. A test seeds rows with AddPrior, then Run closes that database,
 * scripts the options dialog and executes the command. The outcome is read back three ways: stored
 * fields through ThisYear, totals through Completion, and refusals through the register's error
 * log. Options are set inside the dialog callback, because that is where a test gets hold of the
 * dialog.
 */
#include <QCheckBox>
#include <QDialog>
#include <QLabel>

#include "ClientFixture.h"
#include "clients/RollCli.h"
#include "foundation/FWDMod.h"
#include "foundation/fmErrorLog.h"
#include "platform/SecretHash.h"
#include "platform/Table.h"

namespace {

// The tests fill this by position, so a field inserted or moved here shifts the meaning of the
// bools in the initialisers below. For instance {"TERM", "2011", false, true} sets Terminated.
struct TPriorClient {
    QString Id;
    // A row left at these defaults is one the command imports: 2011 arrives as 2012, while 2010
    // and a blank year are left out.
    QString TaxYear = QStringLiteral("2011");
    bool FinalReturn = false;
    bool Terminated = false;
    bool Corrected = false;
    bool InActive = false;
    QString Password{};
    QStringList States{}; // "NY:123" each
    bool ClearPasswords = false; // as an earlier version kept them
};

class RollForward : public ClientFixture {
protected:
    void AddPrior(const TPriorClient& row)
    {
        TTable client(&FData.PriorYear());
        client.SetTableName(QStringLiteral("Client"));
        client.Open();
        client.Append();
        client.FieldByName(QStringLiteral("Id")).SetAsString(row.Id);
        client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("Filer ") + row.Id);
        client.FieldByName(QStringLiteral("TaxYear")).SetAsString(row.TaxYear);
        client.FieldByName(QStringLiteral("FinalReturn")).SetAsBoolean(row.FinalReturn);
        client.FieldByName(QStringLiteral("MMREFTermBusiness")).SetAsBoolean(row.Terminated);
        client.FieldByName(QStringLiteral("CorrectedReturns")).SetAsBoolean(row.Corrected);
        client.FieldByName(QStringLiteral("InActive")).SetAsBoolean(row.InActive);
        // Sixty-four ones, the opposite of the 64 zeros expected after the roll, so a value merely
        // copied across would be noticed.
        client.FieldByName(QStringLiteral("LockedForms")).SetAsString(QString(64, u'1'));
        client.FieldByName(QStringLiteral("Notes")).SetAsString(QStringLiteral("last year's note"));
        if (!row.Password.isEmpty()) {
            // A lambda rather than a value, so HashSecret runs separately for Password and
            // PasswordW2. Without a password neither field is set at all.
            const auto stored = [&row] { return row.ClearPasswords ? row.Password : HashSecret(row.Password); };
            client.FieldByName(QStringLiteral("Password")).SetAsString(stored());
            client.FieldByName(QStringLiteral("PasswordW2")).SetAsString(stored());
        }
        client.Post();
        TTable csid(&FData.PriorYear());
        csid.SetTableName(QStringLiteral("CSID"));
        csid.Open();
        for (const QString& state : row.States) {
            csid.Append();
            csid.FieldByName(QStringLiteral("ClientID")).SetAsString(row.Id);
            csid.FieldByName(QStringLiteral("State")).SetAsString(state.section(u':', 0, 0));
            // "NY:111" gives State NY and StateID 111. With no end index, section takes everything
            // after the first colon, so a later colon would stay in the ID.
            csid.FieldByName(QStringLiteral("StateID")).SetAsString(state.section(u':', 1));
            csid.Post();
        }
    }
    // Runs the command with the options set by the function, then Begin.
    void Run(const std::function<void(TfwRollClientDlg&)>& options = {})
    {
        // AddPrior writes through the fixture's own connection. It is closed here so that the
        // command opens the prior year itself.
        FData.ClosePriorYear();
        FPrompter.OnDialog([this, options](QDialog& dialog) {
            // The cast is to a reference, so a dialog of another type throws std::bad_cast instead
            // of being accepted by mistake.
            auto& roll = dynamic_cast<TfwRollClientDlg&>(dialog);
            // Read before the options run, so this is the label as the dialog opened.
            FDialogRecords = roll.Label6->text();
            if (options)
                options(roll);
            return int(QDialog::Accepted);
        });
        FPrompter.SetDefaultAnswer(idOK);
        Register->ActionRollForwardExecute();
    }
    QString ThisYear(const QString& id, const char* field)
    {
        TTable client(&FWDM->ZOZEVidiRuroBase);
        client.SetTableName(QStringLiteral("Client"));
        client.Open();
        return client.FindKey({id}) ? client.FieldByName(QLatin1StringView(field)).AsString() : QStringLiteral("<none>");
    }
    QString Completion() const
    {
        // Searched from the newest request back, so after a second Run in one test the totals are
        // those of the second run. Without a completion message the result is empty, which fails
        // the comparisons below.
        for (auto it = FPrompter.Requests().rbegin(); it != FPrompter.Requests().rend(); ++it)
            if (it->Text.startsWith(QStringLiteral("Import complete!")))
                return it->Text;
        return {};
    }
    void SetUp() override
    {
        ClientFixture::SetUp();
        Register = MakeRegister();
    }
    std::unique_ptr<TfwLocateClient> Register;
    QString FDialogRecords;
};

} // namespace

// Six rows are offered. FINAL, TERM, OLD and BLANK each meet one exclusion rule, which leaves KEEP
// and CORR: 2 imported, 4 excluded.
TEST_F(RollForward, DefaultsExcludeFinalTerminatedAndOlderFilersSilently)
{
    AddPrior({QStringLiteral("KEEP"), QStringLiteral("2011"), false, false, false, true, {}, {QStringLiteral("NY:111")}});
    AddPrior({QStringLiteral("FINAL"), QStringLiteral("2011"), true});
    AddPrior({QStringLiteral("TERM"), QStringLiteral("2011"), false, true});
    AddPrior({QStringLiteral("OLD"), QStringLiteral("2010")});
    AddPrior({QStringLiteral("BLANK"), QString()});
    AddPrior({QStringLiteral("CORR"), QStringLiteral("2011"), false, false, true});
    Run();
    EXPECT_EQ(FDialogRecords, QStringLiteral("6"));
    EXPECT_EQ(Completion(), QStringLiteral("Import complete!\r\n\r\nTotal records imported = 2\r\nTotal records excluded = 4"));
    // These exclusions count in the total but write nothing to the log, unlike the refused IDs in
    // the later tests.
    EXPECT_EQ(Register->ErrorLog()->LineCount(), 0);
    EXPECT_EQ(ThisYear(QStringLiteral("KEEP"), "TaxYear"), QStringLiteral("2012"));
    // KEEP was inactive last year and starts the new year active, with its locks cleared but its
    // notes intact.
    EXPECT_EQ(ThisYear(QStringLiteral("KEEP"), "InActive"), QStringLiteral("False"));
    EXPECT_EQ(ThisYear(QStringLiteral("KEEP"), "LockedForms"), QString(64, u'0'));
    EXPECT_EQ(ThisYear(QStringLiteral("KEEP"), "Notes"), QStringLiteral("last year's note"));
    EXPECT_EQ(StateIdCount(QStringLiteral("KEEP")), 1);
    EXPECT_TRUE(ClientExists(QStringLiteral("CORR")));
    for (const char* id : {"FINAL", "TERM", "OLD", "BLANK"})
        EXPECT_FALSE(ClientExists(QLatin1StringView(id))) << id;
    EXPECT_FALSE(FWDM->ABSPYearDataBase.connected());
}

// Turns each option against its default: the tests that call Run without options show passwords
// kept, notes copied and corrected filers imported.
TEST_F(RollForward, OptionsDecideNotesPasswordsAndCorrectedFilers)
{
    AddPrior({QStringLiteral("SEC"), QStringLiteral("2011"), false, false, false, false, QStringLiteral("pw")});
    AddPrior({QStringLiteral("CORR"), QStringLiteral("2011"), false, false, true});
    Run([](TfwRollClientDlg& d) {
        d.chMaintainSecurity->setChecked(false);
        d.chDoNotCopyNotes->setChecked(true);
        d.chExcludeCorrectedReturns->setChecked(true);
    });
    EXPECT_TRUE(ThisYear(QStringLiteral("SEC"), "Password").isEmpty());
    EXPECT_TRUE(ThisYear(QStringLiteral("SEC"), "PasswordW2").isEmpty());
    EXPECT_TRUE(ThisYear(QStringLiteral("SEC"), "Notes").isEmpty());
    EXPECT_FALSE(ClientExists(QStringLiteral("CORR")));
}

TEST_F(RollForward, KeptPasswordsAreCopiedUnchanged)
{
    AddPrior({QStringLiteral("SEC"), QStringLiteral("2011"), false, false, false, false, QStringLiteral("pw")});
    Run();
    // The clear "pw" is checked against the stored hash, so a roll that hashed the hash again
    // would fail here.
    EXPECT_TRUE(VerifySecret(QStringLiteral("pw"), ThisYear(QStringLiteral("SEC"), "Password")));
    EXPECT_TRUE(VerifySecret(QStringLiteral("pw"), ThisYear(QStringLiteral("SEC"), "PasswordW2")));
}

TEST_F(RollForward, ClearPasswordsOfLastYearArriveSealed)
{
    // The last initialiser, ClearPasswords, puts the bare "pw" in both fields, so the hashing has
    // to happen during the roll.
    AddPrior({QStringLiteral("SEC"), QStringLiteral("2011"), false, false, false, false, QStringLiteral("pw"), {}, true});
    Run();
    for (const char* field : {"Password", "PasswordW2"}) {
        const QString stored = ThisYear(QStringLiteral("SEC"), field);
        EXPECT_TRUE(IsHashedSecret(stored)) << field;
        EXPECT_TRUE(ClientPasswordMatches(stored, QStringLiteral("pw"))) << field;
        // A base64 hash may hold the letters "pw" by chance: the clear value is never the whole.
        EXPECT_NE(stored.trimmed(), QStringLiteral("pw")) << field;
    }
}

TEST_F(RollForward, ALowerCaseIdRollsUpperCasedWithItsStateIds)
{
    AddPrior({QStringLiteral("low1"), QStringLiteral("2011"), false, false, false, false, {},
              {QStringLiteral("NY:111"), QStringLiteral("NJ:222")}});
    AddPrior({QStringLiteral("LOW2"), QStringLiteral("2011"), false, false, false, false, {},
              {QStringLiteral("CA:333")}});
    Run();
    EXPECT_EQ(Completion(), QStringLiteral("Import complete!\r\n\r\nTotal records imported = 2\r\nTotal records excluded = 0"));
    EXPECT_TRUE(ClientExists(QStringLiteral("LOW1")));
    // The state rows must follow the client to its new key: both under LOW1 and none left under
    // low1.
    EXPECT_EQ(StateIdCount(QStringLiteral("LOW1")), 2);
    EXPECT_EQ(StateIdCount(QStringLiteral("low1")), 0);
    EXPECT_EQ(StateIdCount(QStringLiteral("LOW2")), 1);
}

TEST_F(RollForward, AClientAlreadyOnFileKeepsItsOwnStateIdsAndASecondRunChangesNothing)
{
    AddClient(QStringLiteral("HAVE"));
    AddStateId(QStringLiteral("HAVE"), QStringLiteral("CA"), QStringLiteral("999"));
    // HAVE already has one state number this year and last year offers two more, so a count of 1
    // afterwards shows that none was added.
    AddPrior({QStringLiteral("HAVE"), QStringLiteral("2011"), false, false, false, false, {},
              {QStringLiteral("CA:111"), QStringLiteral("NY:222")}});
    AddPrior({QStringLiteral("NEW"), QStringLiteral("2011"), false, false, false, false, {},
              {QStringLiteral("NJ:333")}});
    Run();
    EXPECT_EQ(Register->ErrorLog()->Text().count(QStringLiteral("Client ID \"HAVE\" is already on file")), 1);
    EXPECT_EQ(Register->ErrorLog()->Text().count(QStringLiteral("is already on file")), 1);
    EXPECT_EQ(StateIdCount(QStringLiteral("HAVE")), 1);
    EXPECT_EQ(StateIdCount(QStringLiteral("NEW")), 1);
    EXPECT_EQ(Completion(), QStringLiteral("Import complete!\r\n\r\nTotal records imported = 1\r\nTotal records excluded = 1"));

    Run();
    EXPECT_EQ(Completion(), QStringLiteral("Import complete!\r\n\r\nTotal records imported = 0\r\nTotal records excluded = 2"));
    // HAVE is refused again, and NEW, imported by the first run, is now refused too. That makes 2
    // lines and not 3, so the log no longer holds the first run's line.
    EXPECT_EQ(Register->ErrorLog()->Text().count(QStringLiteral("is already on file")), 2);
    EXPECT_EQ(StateIdCount(QStringLiteral("HAVE")), 1);
    EXPECT_EQ(StateIdCount(QStringLiteral("NEW")), 1);
}

TEST_F(RollForward, AnIdThatCannotNameTablesIsNotRolled)
{
    // Each ID has one character that is refused: underscore, hyphen or space. OK1 comes after them
    // and shows that the run carries on past a refusal.
    for (const char* id : {"A_B", "A-B", "A B"})
        AddPrior({QLatin1StringView(id)});
    AddPrior({QStringLiteral("OK1")});
    Run();
    EXPECT_EQ(Completion(), QStringLiteral("Import complete!\r\n\r\nTotal records imported = 1\r\nTotal records excluded = 3"));
    EXPECT_EQ(Register->ErrorLog()->Text().count(QStringLiteral("Failed to Roll Client ID ")), 3);
    EXPECT_TRUE(Register->ErrorLog()->Text().contains(QStringLiteral("Failed to Roll Client ID A-B")));
}

TEST_F(RollForward, CancelInTheOptionsChangesNothingAndAMissingFileSaysWhereToLook)
{
    AddPrior({QStringLiteral("ONE")});
    FData.ClosePriorYear();
    // The command is called directly in this test, since Run would accept the dialog.
    FPrompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    Register->ActionRollForwardExecute();
    EXPECT_FALSE(ClientExists(QStringLiteral("ONE")));
    EXPECT_FALSE(FWDM->ABSPYearDataBase.connected());
    // The data module's post-error handler must still be in place after a cancelled run.
    EXPECT_TRUE(static_cast<bool>(FWDM->Client.OnPostError));

    QFile::remove(FData.PriorYearPath());
    EXPECT_THROW(Register->ActionRollForwardExecute(), EAbort);
    // The message breaks its lines with \r\n, so cutting at \n leaves the \r that the expected
    // text includes.
    EXPECT_EQ(FPrompter.Last().Text.section(u'\n', 0, 0), QStringLiteral("Failed to open prior year client information.\r"));
}

TEST_F(RollForward, AnEmptyRegisterRollsNothingWithTwoZeroTotals)
{
    // The returned database is not used. The call is made for its effect, with no client added
    // before Run closes it.
    FData.PriorYear();
    Run();
    EXPECT_EQ(FDialogRecords, QStringLiteral("0"));
    EXPECT_EQ(Completion(), QStringLiteral("Import complete!\r\n\r\nTotal records imported = 0\r\nTotal records excluded = 0"));
}
