// The W-2 window's SSA commands through the real window: Electronic
// Reporting with the real output dialog (keys and clicks) and writer, two
// employers in one file against files laid out by hand, and the W2REPORT
// import with its options dialog.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "FormsTestSupport.h"
#include "SsaOutputSupport.h"
#include "efile/IrstaxTestSupport.h"
#include "efile/ReconciliationTestSupport.h"
#include "efile/SelDriveW2.h"
#include "efile/W2ReportTestSupport.h"
#include "foundation/FWDMod.h"
#include "foundation/InstallSettings.h"
#include "platform/IniFile.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/uW2REPORT.h"
#include "frame/uIRSTAX.h"
#include "foundation/EfileFolders.h"
#include "foundation/ProgramSettings.h"
#include "foundation/ToolButton.h"

namespace {

// Selects the W-2 when a window is opened, when returns are added and when stored rows are
// counted.
constexpr int kW2CommandRow = 26;

// Splits a written file into its 512-byte records, stepping 514 to pass over the two-byte line
// end. The last record has no line end, and mid() copes with that because it takes only what is
// there. A line end after the last record would go unnoticed here, so the file size is checked
// separately. A file that cannot be opened gives an empty list.
QList<QByteArray> W2CommandRecords(const QString& path)
{
    QFile file(path);
    QList<QByteArray> records;
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const QByteArray bytes = file.readAll();
    for (qsizetype at = 0; at < bytes.size(); at += 514)
        records << bytes.mid(at, 512);
    return records;
}

// Positions count from 1, as record layouts are usually written: position 3 with width 4 reads
// bytes 2 to 5 of the array.
QByteArray W2CommandAt(const QByteArray& record, int position, int width) { return record.mid(position - 1, width); }

// The tests fill client ACME and its returns, script the answers to the coming dialogs, and then
// start the command by key, menu or tool button. What the command did is read from the file in the
// temporary folder, from the prompter's last message and from the window's state. The script has
// to be in place before the command starts, because the dialogs are answered while it runs.
class W2EfileCommand : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        const std::pair<const char*, const char*> client[] = {
            {"TaxYear", "2012"},        {"TIN", "741234567"},  {"TINType", "EIN"},
            {"Name1", "ACME TOOLS"},    {"Street1", "1 MAIN ST"}, {"City", "ALBANY"},
            {"State", "NY"},            {"Zip", "12207"},      {"W2KindOfEmployer", "N"},
            {"W2TypeOfEmployer", "R"},
        };
        // These fields make ACME complete enough to be written. Tests that need a refusal take one
        // of them away again, such as the TIN.
        for (const auto& [field, value] : client)
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), QLatin1String(value));
        // The command also needs a submitter and a four-digit vendor code, so both are set here
        // and a test that fails on something else is not stopped by them.
        FillTestSubmitterRow(Module().Transmitter);
        SetSsaVendorCode(QStringLiteral("1234")); // an installation that has set its code
    }
    TfwW2* OpenW2()
    {
        auto* window = qobject_cast<TfwW2*>(OpenForm(kW2CommandRow));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The output dialog as a user fills it: its folder, the states checked
    // with Space, OK clicked.
    void ChooseOutput(const QStringList& excluded, bool* shown = nullptr)
    {
        // The folder is saved as the W-2's output folder before the dialog is scripted, so the
        // file lands in the temporary folder. The caller's shown flag stays false if the dialog
        // does not open, which is how the refusal tests see that the command stopped early.
        const QString path = folder.path();
        SaveEfileFolder(QStringLiteral("W2REPORTDIR"), path);
        ChooseSsaOutput(prompter, excluded, shown);
    }
    void AddAcmeRows()
    {
        // Six returns, of which three reach the file when California is excluded: MAPLE, NOSSN and
        // TIPPER. VOID is void, PAPER is not marked for magnetic media, and CALIFORNIAN has no
        // state but the excluded one. MAPLE's "CA" is a country code, so the exclusion of the
        // state CA must leave that return in. Amounts here are plain dollars, unlike the table
        // units of the golden rows.
        AddReturns(kW2CommandRow, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"LastName", "VOID"}, {"Mag", true}, {"Void", true}, {"Wages", 10.0}},
                    {{"TIN", "100000002"}, {"LastName", "PAPER"}, {"Mag", false}, {"Wages", 10.0}},
                    {{"TIN", "100000003"}, {"LastName", "CALIFORNIAN"}, {"Mag", true}, {"State1", "CA"},
                     {"State1Wages", 10.0}, {"Wages", 10.0}},
                    {{"TIN", "111223333"}, {"FirstName", "ANNE"}, {"LastName", "MAPLE"}, {"Mag", true},
                     {"Foreign", true}, {"Street", "12 KING ST W"}, {"City", "TORONTO"}, {"ForeignState", "ON"},
                     {"ForeignPostalCode", "M5V 2T6"}, {"CountryCode", "CA"}, {"State1", "NY"}, {"Wages", 1000.0}},
                    {{"TIN", ""}, {"LastName", "NOSSN"}, {"Mag", true}, {"Wages", 500.0}, {"State1", "99"},
                     {"State1Tax", 12.5}, {"State2", "PA"}, {"Local2", "PHILA"}, {"Local2Wages", 500.0},
                     {"Local2Tax", 19.6}},
                    {{"TIN", "444556666"}, {"LastName", "TIPPER"}, {"Mag", true}, {"Wages", 300.0}, {"State1", "TX"},
                     {"B12Code1", "A"}, {"B12Amt1", 20.0}}});
    }

    // The two employers of the golden files: what their RA, RE and RS read
    // besides the rows (the vendor code, the telephone's extension, the
    // client's other fields and state ids).
    void SetUpGoldenEmployers()
    {
        // Replaces the code 1234 from SetUp, so the golden files show that the code is taken from
        // the installation's settings.
        IniFile(ZirIniPath()).WriteString(InstallationSection, SoftwareVendorCodeKey, QStringLiteral("4321"));
        TTable& transmitter = Module().Transmitter;
        // The transmitter table is positioned on its first record and put into edit mode before
        // fields are set, and Post stores the change. The telephone holds ten digits followed by
        // the extension 12345.
        transmitter.First();
        transmitter.Edit();
        transmitter.FieldByName(QStringLiteral("SubmitterTelephone")).SetAsString(QStringLiteral("512555010012345"));
        transmitter.FieldByName(QStringLiteral("PreparerCode")).SetAsString(QStringLiteral("S"));
        transmitter.Post();
        // Values are QVariants because the list mixes text, a flag and an amount. W2Units(1234500)
        // is 123.45 dollars. These fields overwrite or add to those from SetUp, and the name is
        // now in mixed case while the employer list later shows it in capitals.
        const std::pair<const char*, QVariant> acme[] = {
            {"TIN", "361234567"},          {"Name1", "Acme Tools Inc"},         {"Street1", "1 Main St"},
            {"Street2", "Building 4"},     {"ZipExt", "0042"},                  {"W2EstablishmentNumber", "0001"},
            {"W3OtherEIN", "361111111"},   {"W3ThirdPartySickPayPayer", true},  {"W3ThirdPartySickPayWH", W2Units(1234500)},
        };
        for (const auto& [field, value] : acme)
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
        // BETA is created along with ACME but has no returns until AppendBeta adds one, so the
        // first file holds ACME alone.
        AddClient(QStringLiteral("BETA"),
                  {{"TaxYear", "2012"}, {"TIN", "660123456"}, {"TINType", "EIN"}, {"Name1", "Isla Bonita Corp"},
                   {"Street1", "PO Box 9000"}, {"City", "San Juan"}, {"State", "PR"}, {"Zip", "00901"},
                   {"W2KindOfEmployer", "F"}, {"W2TypeOfEmployer", "R"}, {"W3OtherEIN", "660999999"},
                   {"W3ThirdPartySickPayWH", W2Units(500000)}, {"MMREFTaxCode", "P"}, {"MMREFAgentIndicator", "1"},
                   {"MMREFAgentEIN", "591234567"}, {"MMREFAgentForEIN", "660123456"}, {"MMREFTermBusiness", true}});
        // State ids are kept per client and state, one record each. California gets one too,
        // although the golden test excludes that state.
        const char* const stateIds[][2] = {{"NY", "12-345678"}, {"PA", "PA 998877"}, {"CA", "CA-1111"}};
        for (const auto& [state, id] : stateIds) {
            TTable& csid = Module().Csid;
            // Append and Post frame each record, so the three ids are stored separately.
            csid.Append();
            csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
            csid.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
            csid.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
            csid.Post();
        }
    }
    // An amount as the table stores it, in 1/10000 of a dollar.
    static QVariant W2Units(qint64 units) { return QVariant::fromValue(units); }
    // Employees that are not written, then one of each kind the file holds.
    void AddGoldenAcmeRows()
    {
        // Eight returns, of which five are written when California is excluded. John Public stays
        // in although his second state is California, because only that state line is left out;
        // CALIFORNIAN has no other state and is dropped whole. The last name Großmannsdorfberger
        // has 19 letters and becomes 20 once ß is written as ss, the full width of the field.
        // Changing, adding or reordering a row changes the records, so both golden files and the
        // expected record types have to follow.
        AddReturns(
            kW2CommandRow, QStringLiteral("ACME"),
            {{{"TIN", "100000001"}, {"LastName", "VOID"}, {"Mag", true}, {"Void", true}, {"Wages", 10.0}},
             {{"TIN", "100000002"}, {"LastName", "PAPER"}, {"Mag", false}, {"Wages", 10.0}},
             {{"TIN", "100000003"}, {"LastName", "CALIFORNIAN"}, {"Mag", true}, {"State1", "CA"}, {"State1Wages", 10.0},
              {"Wages", 10.0}},
             // Every RW amount, four box 12 codes of the RW, allocated tips for an
             // RO, two states of which the second is excluded, a locality.
             {{"TIN", "400112222"}, {"FirstName", "John"}, {"MiddleInitial", "q"}, {"LastName", "Public"},
              {"Suffix", "Jr"}, {"Street", "12 Elm St"}, {"Street2", "Apt 3"}, {"City", "Albany"}, {"State", "NY"},
              {"Zip", "12208"}, {"ZipExt", "0001"}, {"Mag", true}, {"Wages", W2Units(523456700)},
              {"Federal", W2Units(60000000)}, {"SSWages", W2Units(500000000)}, {"SSTax", W2Units(21000000)},
              {"MDWages", W2Units(523456700)}, {"MDTax", W2Units(7590100)}, {"SSTips", W2Units(3456700)},
              {"AllTips", W2Units(1500000)}, {"DepCare", W2Units(10000000)}, {"Nonqual", W2Units(4000000)},
              {"NonqualNot457", W2Units(3000000)}, {"B12Code1", "D"}, {"B12Amt1", W2Units(20000000)},
              {"B12Code2", "DD"}, {"B12Amt2", W2Units(30000000)}, {"B12Code3", "W"}, {"B12Amt3", W2Units(5000000)},
              {"B12Code4", "C"}, {"B12Amt4", W2Units(1205000)}, {"RetirementPlan", true},
              {"ThirdPartySickPay", true}, {"State1", "NY"}, {"State1Wages", W2Units(523456700)},
              {"State1Tax", W2Units(25000000)}, {"Local1", "YONKERS"}, {"Local1Type", "C"},
              {"Local1Wages", W2Units(523456700)}, {"Local1Tax", W2Units(3000000)}, {"State2", "CA"},
              {"State2Wages", W2Units(10000000)}, {"State2Tax", W2Units(500000)}},
             // Foreign, wages with half a cent, a state line without amounts.
             {{"TIN", "111223333"}, {"FirstName", "Anne"}, {"LastName", "Maple"}, {"Mag", true}, {"Foreign", true},
              {"Street", "12 King St W"}, {"City", "Toronto"}, {"Zip", "12345"}, {"ForeignState", "ON"},
              {"ForeignPostalCode", "M5V 2T6"}, {"CountryCode", "CA"}, {"Wages", W2Units(10000050)},
              {"SSWages", W2Units(10000000)}, {"SSTax", W2Units(620000)}, {"MDWages", W2Units(10000000)},
              {"MDTax", W2Units(145000)}, {"State1", "NY"}},
             // Without an SSN, wages with half a cent; New Jersey's FLI line and a
             // Pennsylvania line with the locality alone.
             {{"TIN", ""}, {"FirstName", "Sam"}, {"LastName", "Nossn"}, {"Street", "5 Oak Ave"},
              {"City", "Philadelphia"}, {"State", "PA"}, {"Zip", "19103"}, {"Mag", true}, {"Wages", W2Units(5000050)},
              {"State1", "99"}, {"State1Tax", W2Units(125000)}, {"State2", "PA"}, {"Local2", "PHILA"},
              {"Local2Wages", W2Units(5000000)}, {"Local2Tax", W2Units(196000)}},
             // An RO from code A alone.
             {{"TIN", "444556666"}, {"FirstName", "Terry"}, {"LastName", "Tipper"}, {"City", "Dallas"},
              {"State", "TX"}, {"Zip", "75201"}, {"Mag", true}, {"Wages", W2Units(3000000)}, {"State1", "TX"},
              {"B12Code1", "A"}, {"B12Amt1", W2Units(200000)}},
             // A statutory employee whose last name fills its field once made
             // ASCII; codes A and B share an RO field.
             {{"TIN", "222334444"}, {"FirstName", "Hans"}, {"LastName", QString::fromUtf8("Gro\u00dfmannsdorfberger")},
              {"Suffix", "III"}, {"Street", "9 Lake Rd"}, {"City", "Buffalo"}, {"State", "NY"}, {"Zip", "14201"},
              {"Mag", true}, {"Wages", W2Units(800000000)}, {"Federal", W2Units(120000000)},
              {"SSWages", W2Units(800000000)}, {"SSTax", W2Units(33600000)}, {"MDWages", W2Units(800000000)},
              {"MDTax", W2Units(11600000)}, {"B12Code1", "AA"}, {"B12Amt1", W2Units(15000000)}, {"B12Code2", "EE"},
              {"B12Amt2", W2Units(1000000)}, {"B12Code3", "B"}, {"B12Amt3", W2Units(55000)}, {"B12Code4", "A"},
              {"B12Amt4", W2Units(100000)}, {"StatutoryEmployee", true}, {"State1", "NY"},
              {"State1Wages", W2Units(800000000)}, {"State1Tax", W2Units(40000000)}}});
    }
    // Client BETA, a Puerto Rico employer filing through an agent, appended
    // after the list of the employers on file, which is returned.
    QStringList AppendBeta()
    {
        // The active client is switched before the returns are added and the window is opened, so
        // that the command works for BETA. The switch stays in force after this function returns.
        SessionState().ActiveClientId = QStringLiteral("BETA");
        AddReturns(kW2CommandRow, QStringLiteral("BETA"),
                   {{{"TIN", "580112222"}, {"FirstName", "Luis"}, {"LastName", "Rivera"}, {"Street", "Calle 5 #12"},
                     {"City", "San Juan"}, {"State", "PR"}, {"Zip", "00907"}, {"Mag", true},
                     {"Wages", W2Units(200000000)}, {"Federal", W2Units(15000000)}, {"SSWages", W2Units(200000000)},
                     {"SSTax", W2Units(8400000)}, {"MDWages", W2Units(200000000)}, {"MDTax", W2Units(2900000)},
                     {"AllTips", W2Units(750000)}, {"DepCare", W2Units(2000000)}, {"B12Code1", "D"},
                     {"B12Amt1", W2Units(5000000)}, {"B12Code2", "A"}, {"B12Amt2", W2Units(30000)}, {"State1", "PR"},
                     {"State1Wages", W2Units(200000000)}}});
        TfwW2* window = OpenW2();
        // An empty list makes the caller's comparison fail, so a window that did not open is not
        // mistaken for success.
        if (!window)
            return {};
        prompter.Clear();
        // The output folder is the same as for the first file, which is why the question about an
        // existing file comes up. No state is excluded this time.
        ChooseOutput({});
        prompter.Answer(idYes); // the dialog's question about the existing file
        QStringList employers;
        // Handles the dialog that lists the employers already in the file. It captures the local
        // list by reference, which works because the command and its dialogs run inside the key
        // press and event processing below, before this function returns.
        prompter.OnDialog([&employers](QDialog& dialog) {
            // The list is looked up by object name, and each loop tests the pointer, so a missing
            // list gives an empty result instead of a crash.
            auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            dialog.show();
            // Column widths are compared once the window is really on screen, so that its layout
            // has been done.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            for (int column = 0; list && column < list->columnCount(); ++column) // no cell is cut, the EIN neither
                EXPECT_GE(list->columnWidth(column), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column))
                    << column;
            dialog.hide();
            for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int column = 0; column < list->columnCount(); ++column)
                    cells << list->topLevelItem(i)->text(column);
                // Each employer becomes one string with its cells joined by bars, so a single
                // comparison checks the columns and their order.
                employers << cells.join(u'|');
            }
            // Accepting the dialog lets the append go on.
            return int(QDialog::Accepted);
        });
        Press(window, Qt::Key_E, Qt::ControlModifier);
        // Handles whatever the key press left in the event queue, so the file is finished before
        // the window closes.
        QCoreApplication::processEvents();
        Close(window);
        return employers;
    }

    // Each test gets its own fixture object and so a fresh folder, which QTemporaryDir deletes
    // with its contents afterwards. A W2REPORT found in it was therefore written by the same test.
    QTemporaryDir folder;
};

} // namespace

TEST_F(W2EfileCommand, WithoutAClientTinItStopsWithTheTemplatesTextAndShowsNoDialog)
{
    // Clearing the TIN after SetUp leaves the rest of the client valid, so the missing TIN is what
    // stops the command.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QString());
    AddAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    bool shown = false;
    // The output dialog is scripted even though it must not open: if it did, the flag would turn
    // true and the test would fail on it.
    ChooseOutput({}, &shown);
    Trigger(window, QStringLiteral("muMainFileMagMedia"));
    EXPECT_FALSE(shown);
    // The message is compared literally, including the blank line and the client's name. Only its
    // beginning is checked, so text may follow.
    EXPECT_TRUE(prompter.Last().Text.startsWith("A Taxpayed ID is required for\r\n\r\nACME TOOLS"))
        << prompter.Last().Text.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("W2REPORT"))));
    Close(window);
}

TEST_F(W2EfileCommand, WithoutAFourDigitSoftwareVendorCodeItStopsNamingTheSettingAndShowsNoDialog)
{
    AddAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    // The window stays open while the code changes, which shows that the command reads the setting
    // at each start and not when the window opens.
    for (const QString& code : SsaRefusedVendorCodes()) {
        SetSsaVendorCode(code);
        // Clearing in each pass makes sure that Last() below cannot return the message of the code
        // before.
        prompter.Clear();
        bool shown = false;
        ChooseOutput({}, &shown);
        Press(window, Qt::Key_E, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown) << code.toStdString();
        EXPECT_TRUE(SsaVendorCodeRefused(prompter.Last().Text));
        // The folder is shared by all passes, so a file written for any refused code would also
        // show up here.
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("W2REPORT"))));
    }
    Close(window);
}

TEST_F(W2EfileCommand, CancelInTheDialogWritesNothingAndLeavesTheCursorInTheTin)
{
    AddAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    CancelDialog();
    Press(window, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // Cancelling must not leave even an empty file behind.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("W2REPORT"))));
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edTIN")));
    Close(window);
}

TEST_F(W2EfileCommand, CtrlEWritesTheReportableW2sThroughTheRealDialogAndWriter)
{
    AddAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    // The cursor is put on the last return and its name is remembered, because the command goes
    // through the returns and has to bring the user back to where they were.
    window->Returns().Last();
    const QString current = window->Returns().FieldByName(QStringLiteral("LastName")).AsString();
    ChooseOutput({QStringLiteral("CA")});
    Press(window, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::processEvents();

    const QList<QByteArray> records = W2CommandRecords(folder.filePath(QStringLiteral("W2REPORT")));
    QStringList types;
    for (const QByteArray& record : records)
        types << QString::fromLatin1(record.left(2));
    // MAPLE gives an RW alone, since a New York line without amounts makes no RS. NOSSN gives an
    // RW and one RS for Pennsylvania, none for state 99. TIPPER gives an RW and an RO for box 12
    // code A, and no RS for Texas.
    EXPECT_EQ(types.join(u' '), "RA RE RW RW RS RW RO RT RU RF");
    ASSERT_EQ(records.size(), 10);
    // Nine records with a line end and the last without one: 9 * 514 + 512 = 5138 bytes.
    EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("W2REPORT"))).size(), 514 * 9 + 512);
    // RE: tax year, EIN, kind of employer and employment code.
    EXPECT_EQ(W2CommandAt(records[1], 3, 4), "2012");
    // The employer is recognised by the EIN from SetUp, written without punctuation.
    EXPECT_EQ(W2CommandAt(records[1], 8, 9), "741234567");
    // The foreign employee: foreign fields and country, no domestic state or ZIP.
    EXPECT_EQ(W2CommandAt(records[2], 3, 9), "111223333");
    // Text is left-justified and filled with blanks to the 20 characters of the field.
    EXPECT_EQ(W2CommandAt(records[2], 42, 20), "MAPLE               ");
    EXPECT_EQ(W2CommandAt(records[2], 132, 2), "  ");
    EXPECT_EQ(W2CommandAt(records[2], 186, 2), "CA");
    // Amounts are cents without a decimal point, filled with zeros on the left: 1,000.00 becomes
    // 100000 in 11 digits.
    EXPECT_EQ(W2CommandAt(records[2], 188, 11), "00000100000");
    // Without an SSN: zeros; its Pennsylvania line with the locality alone.
    EXPECT_EQ(W2CommandAt(records[3], 3, 9), "000000000");
    // The state is written as its number, 42 for Pennsylvania, and not as the letters PA.
    EXPECT_EQ(W2CommandAt(records[4], 3, 2), "42");
    EXPECT_EQ(W2CommandAt(records[4], 10, 9), "000000000");
    // RO from code A alone: box 12 A at 23-33, tips zero.
    EXPECT_EQ(W2CommandAt(records[6], 12, 11), "00000000000");
    // The 20.00 of code A is 2000 cents.
    EXPECT_EQ(W2CommandAt(records[6], 23, 11), "00000002000");
    // RT: three employees, wages 1,800.00; RF: three RW in the file, no line end.
    EXPECT_EQ(W2CommandAt(records[7], 3, 7), "0000003");
    // The total is 1000 + 500 + 300 dollars. The three returns that are left out, at 10.00 each,
    // would raise it, so this also proves they are not counted.
    EXPECT_EQ(W2CommandAt(records[7], 10, 15), "000000000180000");
    EXPECT_EQ(W2CommandAt(records[9], 8, 9), "000000003");

    // The closing message must tell the user the full path of the file.
    EXPECT_TRUE(prompter.Last().Text.contains(folder.filePath(QStringLiteral("W2REPORT"))))
        << prompter.Last().Text.toStdString();
    EXPECT_TRUE(main->ExploreFolder.isEmpty()); // only a state file sets it
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("LastName")).AsString(), current);
    // The command may leave no record in edit mode, or the next move in the window would post a
    // change the user did not make.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edTIN")));
    Close(window);
}

TEST_F(W2EfileCommand, CtrlWImportsAWrittenFileThroughTheWindowAndItsOptions)
{
    AddAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    // The file to import comes from the command itself, so export and import are checked against
    // each other.
    ChooseOutput({QStringLiteral("CA")});
    main->Button(TFormButton::Efile)->click(); // tool-bar slot 6 runs the W-2's own command
    const QString file = folder.filePath(QStringLiteral("W2REPORT"));
    ASSERT_TRUE(QFile::exists(file));
    // Counted after the export and before the import, so the difference is what the import added.
    const int before = Rows(kW2CommandRow);

    // The file question is answered first, then the options dialog that follows it.
    prompter.AnswerFile(file);
    QString employers, employees;
    prompter.OnDialog([&](QDialog& dialog) {
        // The static_cast relies on the options dialog being the one handed to this handler;
        // nothing checks it at run time.
        auto& options = static_cast<TfmW2REPORT&>(dialog);
        options.show();
        // The labels are copied out while the dialog exists and are compared after the command has
        // ended.
        employers = options.Label4->text();
        employees = options.Label6->text();
        options.chIncludePaymentInfo->setChecked(true);
        options.hide();
        return int(QDialog::Accepted);
    });
    Press(window, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(employers, "1");
    EXPECT_EQ(employees, "3");
    // The file holds the RW records of MAPLE, NOSSN and TIPPER. All three are added as new returns
    // although the same employees are already in the table, so the import does not merge.
    EXPECT_EQ(Rows(kW2CommandRow), before + 3);
    // The import must leave the window on its default index, in browse state and idle, ready for
    // the next command.
    EXPECT_EQ(window->Returns().IndexName(), "IX_DEFAULT");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_TRUE(window->Idle());
    // After an import the cursor goes to the control number, not to the TIN as after an export.
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edControl")));
    Close(window);
}

TEST_F(W2EfileCommand, TwoEmployersThroughTheWindowGiveTheFilesLaidOutByHand)
{
    // The employers are set up before the returns and the window, so the command finds the changed
    // client, submitter and state ids.
    SetUpGoldenEmployers();
    AddGoldenAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    ChooseOutput({QStringLiteral("CA")});
    Press(window, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // This window is closed before AppendBeta opens its own for the other client.
    Close(window);
    const QString file = folder.filePath(QStringLiteral("W2REPORT"));
    const QByteArray first = FileBytes(file);
    const QByteArray expected = Golden("w2report_window.bin");
    // The size is asserted first, so a missing or cut golden file is reported as such and not as a
    // difference in the output. Sixteen records: RA, RE, eleven for the five employees, RT, RU and
    // RF.
    ASSERT_EQ(expected.size(), 15 * 514 + 512);
    // W2Difference describes the difference between the two files; an empty string means there is
    // none.
    EXPECT_EQ(W2Difference(first, expected), QString());

    // The list is read from the first file before BETA is added, so it shows ACME alone with its
    // five written employees.
    EXPECT_EQ(AppendBeta(), QStringList{QStringLiteral("ACME TOOLS INC|0001|2012|361234567|5|Domestic|941")});
    const QByteArray appended = Golden("w2report_window_appended.bin");
    // BETA adds five records, RE, RW, RO, RT and RU, which makes 21 with the last one still
    // lacking a line end.
    ASSERT_EQ(appended.size(), 20 * 514 + 512);
    EXPECT_EQ(W2Difference(FileBytes(file), appended), QString());
    // The new employer goes in front of RF, so the file keeps one RA at its start and one RF at
    // its end, and each employer has its own RE, RT and RU.
    EXPECT_EQ(W2Types(FileBytes(file)), "RA RE RW RO RS RW RW RS RW RO RW RO RS RT RU RE RW RO RT RU RF");
}
