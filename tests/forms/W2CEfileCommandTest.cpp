// The W-2c window's Electronic Reporting through the real window, the real
// output dialog (keys and clicks) and the real writer: the file at fixed
// positions, Cancel, and two employers in one file against files laid out
// by hand.
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "FormsTestSupport.h"
#include "SsaOutputSupport.h"
#include "efile/IrstaxTestSupport.h"
#include "efile/W2cReportTestSupport.h"
#include "forms/w2c/FmW2C.h"
#include "foundation/EfileFolders.h"
#include "foundation/FWDMod.h"
#include "foundation/InstallSettings.h"
#include "foundation/StrTable.h"
#include "foundation/ToolButton.h"
#include "platform/IniFile.h"

namespace {

// These tests drive the W-2c command from the keyboard or the tool bar down to the bytes on disk.
// The fixture prepares client ACME, a transmitter row and a vendor code, while the helpers add
// W-2c rows and queue dialog answers. Prompter answers must be queued before the key press or
// click, because the dialogs open while the command runs. The results are then read back from
// W2REPORT in the fixture's temporary folder, either by record position or against a stored file.
// AppendBeta repeats the path for a second client on the file a first run left behind.
constexpr int kW2CCommandRow = 27;

// An amount as the table stores it, in 1/10000 of a dollar.
QVariant W2CUnits(qint64 units) { return QVariant::fromValue(units); }
// Takes whole dollars, so 1200 is stored as 12000000. Amounts with a fraction go through W2CUnits
// directly: 75000 units are 7.50 and appear in the file as 750 cents, and 12000050 is half a cent
// above 1200 dollars.
QVariant W2CDollars(qint64 dollars) { return W2CUnits(dollars * 10000); }

class W2CEfileCommand : public FormWindowTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first, since the client fields, the module's transmitter table
        // and the vendor code below rely on the environment it prepares.
        FormWindowTest::SetUp();
        const std::pair<const char*, const char*> client[] = {
            {"TaxYear", "2012"},   {"TIN", "361234567"},    {"TINType", "EIN"},          {"Name1", "Acme Tools Inc"},
            {"Street1", "1 Main St"}, {"Street2", "Building 4"}, {"City", "Albany"},     {"State", "NY"},
            {"Zip", "12207"},      {"ZipExt", "0042"},      {"W2EstablishmentNumber", "0001"},
            {"W2KindOfEmployer", "N"}, {"W2TypeOfEmployer", "R"},
        };
        for (const auto& [field, value] : client)
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), QLatin1String(value));
        FillTestSubmitterRow(Module().Transmitter);
        SetSsaVendorCode(QStringLiteral("4321"));
        TTable& transmitter = Module().Transmitter;
        // The submitter row already exists from the fill above. The cursor must stand on it before
        // Edit, and without Post the two overrides would stay in the edit buffer.
        transmitter.First();
        transmitter.Edit();
        transmitter.FieldByName(QStringLiteral("SubmitterTelephone")).SetAsString(QStringLiteral("512555010012345"));
        transmitter.FieldByName(QStringLiteral("PreparerCode")).SetAsString(QStringLiteral("S"));
        transmitter.Post();
    }
    TfwW2C* OpenW2C()
    {
        // The cast gives null when the row opens no window or one of another class. A function
        // that returns a value cannot use ASSERT, so the failure is only recorded here and callers
        // must check the pointer before using it.
        auto* window = qobject_cast<TfwW2C*>(OpenForm(kW2CCommandRow));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The output dialog as a user fills it: its folder, the states checked
    // with Space, OK clicked.
    void ChooseOutput(const QStringList& excluded)
    {
        // The folder is saved before the dialog opens, which directs the output to the temporary
        // directory that File() reads from.
        SaveEfileFolder(QStringLiteral("W2CREPORTDIR"), folder.path());
        ChooseSsaOutput(prompter, excluded);
    }
    // Rows that are not written (void, not marked, in an excluded state
    // alone), then one foreign employee with both indicators changed, a
    // state not excluded and an unknown one; one whose optional amounts are
    // equal pairs only (no RCO), its first state excluded; one with codes A and B and an unknown
    // state alone.
    void AddAcmeRows()
    {
        // In the field names a leading P marks the previous amount and C the correct one. The
        // first three rows carry a wage correction too, so it is their flags or their state, not a
        // lack of amounts, that keeps them out of the file.
        AddReturns(
            kW2CCommandRow, QStringLiteral("ACME"),
            {{{"SSN", "100000001"}, {"LastName", "Void"}, {"Mag", true}, {"Void", true}, {"CWages", W2CDollars(10)}},
             {{"SSN", "100000002"}, {"LastName", "Paper"}, {"Mag", false}, {"CWages", W2CDollars(10)}},
             {{"SSN", "100000003"}, {"LastName", "Californian"}, {"Mag", true}, {"PState1", "CA"},
              {"PState1Wages", W2CDollars(10)}, {"CWages", W2CDollars(10)}},
             {{"SSN", "111223333"}, {"IncorrectSSN", "111223334"}, {"PFirstName", "Ann"}, {"PLastName", "Adamz"},
              {"FirstName", "Anne"}, {"MiddleInitial", "q"}, {"LastName", "Adams"}, {"Mag", true}, {"Foreign", true},
              {"Street", "12 King St W"}, {"City", "Toronto"}, {"ForeignState", "ON"},
              {"ForeignPostalCode", "M5V 2T6"}, {"CountryCode", "CA"}, {"PWages", W2CDollars(1000)},
              {"CWages", W2CUnits(12000050)}, {"PSSWages", W2CDollars(1000)}, {"CSSWages", W2CDollars(1200)},
              {"PSSTax", W2CDollars(42)}, {"CSSTax", W2CUnits(504000)}, {"PSTA", false}, {"CSTA", true},
              {"PRET", true}, {"CRET", false}, {"PState1", "NY"}, {"PState1Wages", W2CDollars(1000)},
              {"CState1Wages", W2CDollars(1200)}, {"PState2", "ZZ"}, {"PState2Wages", W2CDollars(5)}},
             {{"SSN", "222334444"}, {"FirstName", "Hans"}, {"LastName", "Baker"}, {"Mag", true},
              {"Street", "9 Lake Rd"}, {"Street2", "Apt 2"}, {"City", "Buffalo"}, {"State", "NY"}, {"Zip", "14201"},
              {"ZipExt", "1234"}, {"PFederal", W2CDollars(100)}, {"CFederal", W2CDollars(150)},
              {"PAllTips", W2CDollars(50)}, {"CAllTips", W2CDollars(50)}, {"PB12Code1", "A"},
              {"PB12Amt1", W2CDollars(10)}, {"CB12Code1", "A"}, {"CB12Amt1", W2CDollars(10)}, {"PState1", "CA"},
              {"PState1Wages", W2CDollars(10)}, {"PState2", "NY"}, {"PState2Tax", W2CDollars(5)},
              {"CState2Tax", W2CUnits(75000)}},
             {{"SSN", "333445555"}, {"FirstName", "Dana"}, {"LastName", "Clark"}, {"Mag", true},
              {"Street", "5 Oak Ave"}, {"City", "Austin"}, {"State", "TX"}, {"Zip", "78701"},
              {"PB12Code1", "D"}, {"PB12Amt1", W2CDollars(1)}, {"CB12Code1", "D"}, {"CB12Amt1", W2CDollars(2)},
              {"PB12Code2", "A"}, {"PB12Amt2", W2CDollars(5)}, {"CB12Code2", "B"}, {"CB12Amt2", W2CDollars(3)},
              {"PState1", "ZZ"}, {"PState1Wages", W2CDollars(100)}, {"CState1Wages", W2CDollars(200)}}});
    }
    // Client BETA, a Puerto Rico employer filing through an agent, appended
    // after the list of the employers on file, which is returned.
    QStringList AppendBeta()
    {
        AddClient(QStringLiteral("BETA"),
                  {{"TaxYear", "2012"}, {"TIN", "660123456"}, {"TINType", "EIN"}, {"Name1", "Isla Bonita Corp"},
                   {"Street1", "PO Box 9000"}, {"City", "San Juan"}, {"State", "PR"}, {"Zip", "00901"},
                   {"W2KindOfEmployer", "N"}, {"W2TypeOfEmployer", "R"}, {"MMREFTaxCode", "P"},
                   {"MMREFAgentIndicator", "1"}, {"MMREFAgentForEIN", "661112222"}});
        // The active client is switched before the returns are added and the window is opened, so
        // that this run belongs to BETA and not to ACME.
        SessionState().ActiveClientId = QStringLiteral("BETA");
        AddReturns(kW2CCommandRow, QStringLiteral("BETA"),
                   {{{"SSN", "580112222"}, {"FirstName", "Luis"}, {"LastName", "Rivera"}, {"Mag", true},
                     {"Street", "Calle 5 #12"}, {"City", "San Juan"}, {"State", "PR"}, {"Zip", "00907"},
                     {"PWages", W2CDollars(2000)}, {"CWages", W2CDollars(2500)}, {"PSSWages", W2CDollars(2000)},
                     {"CSSWages", W2CDollars(2500)}, {"PSSTax", W2CDollars(84)},
                     {"CSSTax", W2CDollars(105)}, {"CAllTips", W2CUnits(75000)}, {"PB12Code1", "A"},
                     {"PB12Amt1", W2CDollars(3)}, {"CB12Code1", "A"}, {"CB12Amt1", W2CDollars(4)},
                     {"PB12Code2", "D"}, {"PB12Amt2", W2CDollars(1)}, {"CB12Code2", "D"},
                     {"CB12Amt2", W2CDollars(2)}}});
        TfwW2C* window = OpenW2C();
        if (!window)
            return {};
        // Clearing comes before the new answers are queued, so nothing from the ACME run can be
        // taken for an answer here. The queue then follows the order of the prompts: the output
        // dialog, the question about the existing file, the employer list.
        prompter.Clear();
        ChooseOutput({});
        prompter.Answer(idYes); // the dialog's question about the existing file
        QStringList employers;
        // The handler writes into a local variable by reference, so it has to run during the key
        // press below, before this function returns.
        prompter.OnDialog([&employers](QDialog& dialog) {
            // If the list is not found the loop does not run and the result stays empty, which
            // fails the caller's comparison instead of crashing inside the dialog.
            auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
                QStringList cells;
                // Empty cells are kept by the join, so a row of seven columns always shows six
                // bars, even when its last cell is blank.
                for (int column = 0; column < list->columnCount(); ++column)
                    cells << list->topLevelItem(i)->text(column);
                employers << cells.join(u'|');
            }
            return int(QDialog::Accepted);
        });
        Press(window, Qt::Key_E, Qt::ControlModifier);
        QCoreApplication::processEvents();
        Close(window);
        return employers;
    }
    QString File() const { return folder.filePath(QStringLiteral("W2REPORT")); }

    // Each test gets a fresh fixture and so its own directory, which is deleted with it. No
    // W2REPORT from another test can trigger the append question.
    QTemporaryDir folder;
};

} // namespace

TEST_F(W2CEfileCommand, CancelInTheDialogWritesNothingAndLeavesTheCursorInTheFirstName)
{
    AddAcmeRows();
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    // The rejection is queued before Ctrl+E. The rows added above include reportable ones, so the
    // missing file is due to the cancel and not to an empty selection.
    CancelDialog();
    Press(window, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edFirstName")));
    Close(window);
}

TEST_F(W2CEfileCommand, WithoutAFourDigitSoftwareVendorCodeItStopsNamingTheSettingAndShowsNoDialog)
{
    AddAcmeRows();
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    // The window stays open while the setting changes, so the code has to be checked each time the
    // command runs and not just when the window opens.
    for (const QString& code : SsaRefusedVendorCodes()) {
        SetSsaVendorCode(code);
        prompter.Clear();
        bool shown = false;
        SaveEfileFolder(QStringLiteral("W2CREPORTDIR"), folder.path());
        // An answer is queued although no dialog is expected. If one did open, it would set the
        // flag and be completed, and the test would fail on its expectations instead of waiting
        // for input.
        ChooseSsaOutput(prompter, {}, &shown);
        Press(window, Qt::Key_E, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown) << code.toStdString();
        EXPECT_TRUE(SsaVendorCodeRefused(prompter.Last().Text));
        EXPECT_FALSE(QFile::exists(File()));
    }
    Close(window);
}

TEST_F(W2CEfileCommand, CtrlEWritesTheReportableW2csThroughTheRealDialogAndWriter)
{
    AddAcmeRows();
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    // The cursor is moved off the first row so that a run which walks the table and fails to
    // return to its starting row is noticed below.
    window->Returns().Last();
    const QString current = window->Returns().FieldByName(QStringLiteral("SSN")).AsString();
    ChooseOutput({QStringLiteral("CA")});
    Press(window, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::processEvents();

    const QByteArray bytes = FileBytes(File());
    // The RCO of equal pairs only corrects nothing: it is not written.
    EXPECT_EQ(W2cTypes(bytes), "RCA RCE RCW RCS RCW RCS RCW RCO RCT RCU RCF");
    // Ten records take 1026 bytes each and the last one 1024, which makes 11284. A separator after
    // the RCF, or a missing one before it, changes the total.
    EXPECT_EQ(bytes.size(), 10 * 1026 + 1024);
    const QList<QByteArray> records = W2cRecords(bytes);
    // This must stop the test on a wrong count, because the lines below index up to records[10].
    ASSERT_EQ(records.size(), 11);
    // The RCA carries the submitter's number from the transmitter row, and the RCE the employer's
    // own TIN. Mixing up the two sources would show here.
    EXPECT_EQ(W2cField(records[0], 4, 9), "741234567");
    EXPECT_EQ(W2cField(records[1], 17, 9), "361234567");
    // The foreign employee: previous and correct SSN and names, foreign fields, indicators.
    EXPECT_EQ(W2cField(records[2], 4, 18), "111223334111223333");
    // Names are written in capitals and padded with blanks on the right to the width of the field.
    EXPECT_EQ(W2cField(records[2], 52, 20), "ADAMZ               ");
    // A foreign address leaves the state and ZIP positions blank. The CA checked next is the row's
    // country code and has nothing to do with the excluded state CA.
    EXPECT_EQ(W2cField(records[2], 188, 11), "           ");
    EXPECT_EQ(W2cField(records[2], 242, 2), "CA");
    // Each indicator is a previous and correct digit. PSTA false to CSTA true gives 01, PRET true
    // to CRET false gives 10, and the third pair, which the row does not set, stays blank.
    EXPECT_EQ(W2cField(records[2], 1003, 6), "0110  ");
    EXPECT_EQ(W2cField(records[3], 4, 2), "36"); // New York; the unknown state has no RCS
    // The excluded state is left out.
    EXPECT_EQ(W2cField(records[5], 420, 22), "0000000050000000000750");
    // RCT: three employees; RCU: the one RCO written; RCF: three RCWs.
    EXPECT_EQ(W2cField(records[8], 4, 7), "0000003");
    EXPECT_EQ(W2cField(records[9], 4, 7), "0000001");
    EXPECT_EQ(W2cField(records[10], 4, 9), "000000003");

    EXPECT_EQ(prompter.Last().Text, LoadStrFmt(578, {window->windowTitle(), File()}));
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("SSN")).AsString(), current);
    // Browse state shows that the run left no edit or insert pending on the window's table.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edFirstName")));
    Close(window);
}

TEST_F(W2CEfileCommand, TheToolBarsEfileButtonRunsTheW2csOwnCommand)
{
    AddAcmeRows();
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    // With nothing excluded, the Californian row gains its RCW and RCS and the Baker row a second
    // RCS for CA. The unknown state ZZ still gets none, which gives the 14 records below.
    ChooseOutput({});
    main->Button(TFormButton::Efile)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(W2cTypes(FileBytes(File())), "RCA RCE RCW RCS RCW RCS RCW RCS RCS RCW RCO RCT RCU RCF");
    Close(window);
}

TEST_F(W2CEfileCommand, TwoEmployersThroughTheWindowGiveTheFilesLaidOutByHand)
{
    AddAcmeRows();
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    ChooseOutput({QStringLiteral("CA")});
    Press(window, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // The first window is closed before AppendBeta changes the active client and opens its own.
    Close(window);
    const QByteArray expected = W2cGolden("w2creport_window.bin");
    ASSERT_EQ(expected.size(), 10 * 1026 + 1024);
    EXPECT_EQ(W2cDifference(FileBytes(File()), expected), QString());

    // Evaluating this expectation performs the second run, so it must stay ahead of the last
    // comparison. The listed 3 matches the three ACME employees written, not the six rows in the
    // table.
    EXPECT_EQ(AppendBeta(), QStringList{QStringLiteral("ACME TOOLS INC|0001|2012|361234567|3|941|")});
    const QByteArray appended = W2cGolden("w2creport_window_appended.bin");
    // The appended file holds 16 records against 11 before, so BETA adds five, and the shorter
    // record of 1024 bytes is still counted once, at the end.
    ASSERT_EQ(appended.size(), 15 * 1026 + 1024);
    EXPECT_EQ(W2cDifference(FileBytes(File()), appended), QString());
}
