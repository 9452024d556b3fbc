// The W-2c window's tools and files, run from its menus and buttons and
// answered in the real dialogs: the six indicator commands over a range,
// Kill This File, another client's W-2c returns, the export's columns,
// backup and restore, and the small commands on the employee's record.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <iostream>

#include "support/FileModes.h"
#include "FormsTestSupport.h"
#include "forms/w2c/FmW2C.h"
#include "foundation/CsvWriter.h"
#include "foundation/LookupDialog.h"
#include "foundation/Pelm.h"
#include "foundation/StrTable.h"
#include "foundation/uExportOptions.h"
#include "frame/uLocateFilers.h"
#include "frame/uSelectRangeDlg.h"
#include "frame/uUserInfo.h"
#include "support/PeerProcess.h"
#include "support/RealDialogs.h"

namespace {

// The form's number for OpenForm, AddReturns and Rows in these tests.
constexpr int kW2CToolsRow = 27;
// Names the environment variable that carries the database path to the second process. Its
// presence also tells HoldTableOpen that it runs as that process.
const char kW2CToolsPeerFile[] = "FW_W2C_TOOLS_PEER_FILE";

// The window's focused control, the window active or not.
QString W2CFocused(QWidget* window)
{
    // The window is asked for its own focus widget, since the application has none while no window
    // of it is active. Without a focus the name is empty and matches no control.
    QWidget* focused = window->focusWidget();
    return focused ? focused->objectName() : QString();
}

// Drives the window's commands and then reads the tables through cursors of its own, so that the
// checks see what was stored and not what the window holds. Table opens such a cursor in entry
// order and Column turns one field into a list of texts, which lets a test compare a whole column
// in one line. The rows come from AddReturns, mostly before the window is opened.
class W2CTools : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
    }
    // Null when the form opened is not a TfwW2C, so the callers check it before use.
    TfwW2C* OpenW2C() { return qobject_cast<TfwW2C*>(OpenForm(kW2CToolsRow)); }
    // A cursor of its own on a client's W-2c table, in entry order.
    std::unique_ptr<TTable> Table(const QString& client = QStringLiteral("ACME"))
    {
        auto table = std::make_unique<TTable>(&Module().ZOZEVidiRuroBase);
        table->SetTableName(QStringLiteral("TW2C") + client);
        table->SetIndexName(QStringLiteral("IX_DEFAULT"));
        table->Open();
        return table;
    }
    // One column of the table in entry order; flags as "1" and "0".
    QStringList Column(const char* field, const QString& client = QStringLiteral("ACME"))
    {
        QStringList values;
        auto rows = Table(client);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const TField& value = rows->FieldByName(QLatin1String(field));
            // Flags are turned into digits so that they compare as plain text with lists such as
            // 1, 0, 0, 0.
            values << (value.DataType() == TFieldType::Boolean ? QString::number(value.AsBoolean()) : value.AsString());
        }
        return values;
    }
    static QList<QStringList> ReadCsv(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return SplitQuotedCsvText(QString::fromLatin1(file.readAll()));
    }
};

// ---- The indicators ----------------------------------------------------------------------------

TEST_F(W2CTools, EachIndicatorCommandChangesOnlyTheRowsOfItsRangeAndEndsOnTheFirstName)
{
    // One menu command with the flag it changes. After lists the flag for all four rows, so a
    // change outside the range shows as well as one missing inside it.
    struct TCase {
        const char* Item;
        const char* Title; // before the window caption
        const char* Field;
        QStringList After; // ANN, BOB, CY, DI; BOB to CY in the range, each set as "1010" before
    };
    const TCase cases[] = {
        {"muMainToolsReprintAll", "Clear \"Print\" Indicators (", "Printed", {"1", "0", "0", "0"}},
        {"muMainToolsReprintNone", "Set \"Print\" Indicators (", "Printed", {"1", "1", "1", "0"}},
        {"muMainToolsClearW3CIndicators", "Clear \"W-3C\" Indicators (", "Summary", {"1", "0", "0", "0"}},
        {"muMainToolsSetW3CIndicators", "Set \"W-3C\" Indicators (", "Summary", {"1", "1", "1", "0"}},
        {"muMainToolsClearMagIndicators", "Clear \"Efile\" Indicators (", "Mag", {"1", "0", "0", "0"}},
        {"muMainToolsSetMagIndicators", "Set \"EFile\" Indicators (", "Mag", {"1", "1", "1", "0"}},
    };
    // The names are in entry order and in alphabetical order alike, so the range from BOB to CY
    // covers the two middle rows both ways.
    AddReturns(kW2CToolsRow, QStringLiteral("ACME"),
               {{{"SSN", "111111111"}, {"LastName", "ANN"}},
                {{"SSN", "222222222"}, {"LastName", "BOB"}},
                {{"SSN", "333333333"}, {"LastName", "CY"}},
                {{"SSN", "444444444"}, {"LastName", "DI"}}});
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    for (const TCase& c : cases) {
        {
            // The cursor lives in this block only and is closed before the command runs.
            auto rows = Table();
            bool on = true;
            // The flag is flipped with each step, which gives ANN 1, BOB 0, CY 1 and DI 0.
            // Clearing BOB to CY then gives 1, 0, 0, 0 and setting them 1, 1, 1, 0, so either
            // command has a row to change and leaves both a set and an unset row outside.
            for (rows->First(); !rows->Eof(); rows->Next(), on = !on) {
                rows->Edit();
                rows->FieldByName(QLatin1String(c.Field)).SetAsBoolean(on);
                rows->Post();
            }
        }
        QString title;
        prompter.Clear();
        // Queued before the menu item is triggered, because the command opens the dialog and waits
        // for its result. The title is copied out, as the dialog is gone when it is checked.
        prompter.OnDialog([&title](QDialog& dialog) {
            auto& range = static_cast<TfmSelectRangeDlg&>(dialog);
            title = range.windowTitle();
            range.show();
            range.cbFilters->setCurrentIndex(range.cbFilters->findText(QStringLiteral("Last Name")));
            // The names are searched in the grid after this click, with the filter already on the
            // last name. The grid's rows are counted from 1 here, so the loop below runs up to and
            // including rowCount.
            ClickButton(range.bRetrieve);
            for (const auto& [name, button] : {std::pair{u"BOB", range.bStartRange}, std::pair{u"CY", range.bEndRange}})
                for (int row = 1; row <= range.Grid->rowCount(); ++row)
                    if (range.ValueAt(row) == name) {
                        // The row is made current before the click, since the start and end
                        // buttons take no row of their own.
                        range.SetCurrentRow(row);
                        ClickButton(button);
                    }
            ClickButton(range.bOkay);
            range.hide();
            return range.result();
        });
        prompter.Answer(idYes); // the range confirmed
        // The focus is put elsewhere first, so that ending on edFirstName is the command's doing.
        window->Control(QStringLiteral("edYear"))->setFocus();
        Trigger(window, QLatin1String(c.Item));
        EXPECT_EQ(title, QLatin1String(c.Title) + QStringLiteral("W-2C - ACME)")) << c.Item;
        EXPECT_EQ(Column(c.Field), c.After) << c.Item;
        EXPECT_EQ(W2CFocused(window), "edFirstName") << c.Item;
        // Neither the batch flag nor the transaction may outlast the command: posts made under the
        // batch flag skip the save rules, and an open transaction would take in later edits.
        EXPECT_FALSE(window->State().BatchUpdating) << c.Item;
        EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction()) << c.Item;
        // The window shows the new value.
        window->Returns().First();
        // The window's own table is read here, after Column has read the stored values, to see
        // that it does not go on showing the old flag.
        EXPECT_EQ(QString::number(window->Returns().FieldByName(QLatin1String(c.Field)).AsBoolean()), c.After[0])
            << c.Item;
    }
}

// ---- Kill This File ----------------------------------------------------------------------------

TEST(W2CToolsPeer, HoldTableOpen)
{
    // In an ordinary run the variable is not set and this test skips itself; it does its work only
    // when the next test starts it as a separate process.
    if (!qEnvironmentVariableIsSet(kW2CToolsPeerFile))
        GTEST_SKIP() << "runs as the second workstation of the W-2c tools tests";
    TDatabase db(qEnvironmentVariable(kW2CToolsPeerFile));
    db.open();
    TTable returns(&db);
    returns.SetTableName(QStringLiteral("TW2CACME"));
    returns.Open();
    // The other side waits for this text before it goes on, so it must come after Open. The endl
    // flushes it, as text left in the buffer would keep that side waiting.
    std::cout << "PEER open" << std::endl;
    std::string line;
    // Holds the table open until "quit" is read or the input closes. Either way the test then ends
    // and the table is closed.
    while (std::getline(std::cin, line) && line != "quit") {
    }
}

TEST_F(W2CTools, KillThisFileEmptiesTheTableUnlessAnotherStationHasItOpen)
{
    AddReturns(kW2CToolsRow, QStringLiteral("ACME"), {{{"SSN", "111111111"}}, {{"SSN", "222222222"}}});
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    {
        // The peer lives for this block alone. The two kills after it need the table free, so they
        // stay outside.
        const TPeerProcess peer(QStringLiteral("W2CToolsPeer.HoldTableOpen"),
                                {{QLatin1String(kW2CToolsPeerFile), data.ThisYearPath()}}, "PEER open");
        ASSERT_TRUE(peer.Ready());
        prompter.Clear();
        // Yes is answered on purpose: the rows stay because the table is open elsewhere, not
        // because the user declined.
        prompter.Answer(idYes);
        Trigger(window, QStringLiteral("muMainToolsKillThisFile"));
        EXPECT_EQ(prompter.Last().Text, LoadStr(1058) + u'.');
        EXPECT_EQ(Rows(kW2CToolsRow), 2);
        // Even after the refusal the window must have its table open again, or it would be left
        // without data.
        EXPECT_TRUE(window->Returns().Active());
        EXPECT_EQ(W2CFocused(window), "edYear");
    }
    prompter.Clear();
    prompter.Answer(idNo);
    Trigger(window, QStringLiteral("muMainToolsKillThisFile"));
    EXPECT_EQ(prompter.Last().Text, "You are requesting to DELETE all of the selected client's returns!\r\n\r\nAre you sure?");
    EXPECT_EQ(Rows(kW2CToolsRow), 2);
    prompter.Answer(idYes);
    // The focus is moved to another field, because the earlier attempt already ended on edYear and
    // the last check would otherwise pass by itself.
    window->Control(QStringLiteral("edFirstName"))->setFocus();
    Trigger(window, QStringLiteral("muMainToolsKillThisFile"));
    EXPECT_EQ(Rows(kW2CToolsRow), 0);
    // Emptying the table must leave it open in the window, ready for new rows.
    EXPECT_TRUE(window->Returns().Active());
    EXPECT_EQ(main->MessagePane, LoadStr(587));
    EXPECT_EQ(W2CFocused(window), "edYear");
}

// ---- Another client's W-2c returns --------------------------------------------------------------

TEST_F(W2CTools, AnotherClientsW2CReturnsAreCopiedUnderThisClientAndTheirLacksReported)
{
    AddReturns(kW2CToolsRow, QStringLiteral("ACME"), {{{"SSN", "999999999"}, {"LastName", "OWN"}}});
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    Trigger(window, QStringLiteral("muMainFileImportAnotherClientsReturns"));
    // With ACME as the only client there is nobody to import from, so the message comes at once
    // and no search dialog has to be answered.
    EXPECT_EQ(prompter.Last().Text, LoadStr(1050) + u'.');

    AddClient(QStringLiteral("BETA"));  // no W-2c table
    AddClient(QStringLiteral("GAMMA")); // only a void W-2c
    AddClient(QStringLiteral("DELTA"));
    AddReturns(kW2CToolsRow, QStringLiteral("GAMMA"), {{{"SSN", "300000000"}, {"Void", true}}});
    // Three rows, of which one is void and one has no SSN. The void one is left out and the one
    // without an SSN is taken, which makes the 2 in the messages below.
    AddReturns(kW2CToolsRow, QStringLiteral("DELTA"),
               {{{"SSN", "400000000"}, {"LastName", "COPIED"}, {"Summary", true}, {"PWages", 12.5}, {"Year", "2011"}},
                {{"SSN", ""}, {"LastName", "NOSSN"}},
                {{"SSN", "500000000"}, {"LastName", "VOIDED"}, {"Void", true}}});
    // Answer is queued only when it is not 0, so a client with nothing to import must be turned
    // away before the question.
    struct TCase {
        const char* Client;
        int Answer;      // of the import question; 0: none is asked
        QString Message; // the last message
    };
    // A client without a table and one with void rows only get different messages. DELTA is run
    // twice: No must copy nothing, and Yes then copies its two rows once. The void row does not
    // count as excluded, hence the 0.
    const TCase cases[] = {
        {"BETA", 0, LoadStrFmt(1061, {QStringLiteral("W-2C"), QStringLiteral("BETA")}) + u'.'},
        {"GAMMA", 0, LoadStrFmt(1063, {QStringLiteral("GAMMA")}) + u'.'},
        {"DELTA", idNo, "Client \"DELTA\" contains 2 non-void returns.\r\n\r\nOkay to import?"},
        {"DELTA", idYes, "Import complete!\r\n\r\nTotal records imported = 2\r\nTotal records excluded = 0"},
    };
    for (const TCase& c : cases) {
        // The client chosen in the real search dialog by typing its id and pressing Enter.
        QString title;
        // The search dialog blocks inside Trigger, so the typing is scheduled beforehand and runs
        // in the dialog's own event loop.
        QTimer::singleShot(0, [&title, id = QLatin1String(c.Client)] {
            auto* dialog = qobject_cast<TLookupDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                // The failure is noted and the lambda returns, as there is no dialog to type into.
                ADD_FAILURE() << "no client search dialog";
                return;
            }
            title = dialog->windowTitle();
            QTest::keyClicks(dialog->SearchEdit, id);
            QTest::keyClick(dialog->SearchEdit, Qt::Key_Return);
        });
        prompter.Clear();
        if (c.Answer)
            prompter.Answer(c.Answer);
        Trigger(window, QStringLiteral("muMainFileImportAnotherClientsReturns"));
        EXPECT_EQ(title, "Select the client whose W-2Cs you want to import") << c.Client;
        EXPECT_EQ(prompter.Last().Text, c.Message) << c.Client;
    }
    // COPIED and NOSSN appear once, which also shows that the attempt answered with No stored
    // nothing.
    EXPECT_EQ(Column("LastName"), (QStringList{"OWN", "COPIED", "NOSSN"}));
    // The copies carry this client's id and not DELTA's.
    EXPECT_EQ(Column("Id"), (QStringList{"ACME", "ACME", "ACME"}));
    EXPECT_EQ(Column("Summary"), (QStringList{"0", "1", "0"}));
    EXPECT_EQ(Column("PWages"), (QStringList{"", "12.5", ""}));
    // The year comes over as it was, 2011, and an empty one stays empty; neither the client's 2012
    // nor another default is filled in.
    EXPECT_EQ(Column("Year"), (QStringList{"", "2011", ""}));
    EXPECT_FALSE(window->State().Importing);
    EXPECT_EQ(Column("LastName", QStringLiteral("DELTA")).size(), 3); // the other client's stay
}

// ---- Export ------------------------------------------------------------------------------------

TEST_F(W2CTools, CtrlXOffersTheEighteenColumnsInOrderAndTheOthersAndWritesTheChosenOnes)
{
    // The second row is void and serves to show that the export leaves such rows out.
    AddReturns(kW2CToolsRow, QStringLiteral("ACME"),
               {{{"SSN", "123456789"}, {"IncorrectSSN", "987654321"}, {"FirstName", "ANN"}, {"LastName", "LEE"},
                 {"PFirstName", "ANNE"}, {"PLastName", "LEA"}, {"Year", "2011"}, {"CWages", 10.0}},
                {{"SSN", "111111111"}, {"LastName", "GONE"}, {"Void", true}}});
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("w2c.csv"));
    QStringList chosen, available;
    prompter.Clear();
    prompter.OnDialog([&](QDialog& dialog) {
        auto& chooser = static_cast<TfmExportOptions&>(dialog);
        // Both lists are read before a column is moved, so they show what the dialog offers by
        // itself.
        chosen = chooser.SelectedFields();
        available = chooser.AvailableFields();
        // CWages added to the chosen ones, as a double click does.
        chooser.show();
        // An exact match is needed, and the size check keeps front() from being called on an empty
        // list.
        const QList<QListWidgetItem*> wages = chooser.SrcList->findItems(QStringLiteral("CWages"), Qt::MatchExactly);
        if (wages.size() == 1) {
            chooser.SrcList->clearSelection();
            chooser.SrcList->setCurrentItem(wages.front());
            ClickButton(chooser.IncludeBtn);
        }
        // Queued before OK is clicked, so that the path is ready when the export asks for its
        // file.
        prompter.AnswerFile(path);
        ClickButton(chooser.OKBtn);
        chooser.hide();
        return dialog.result();
    });
    Press(window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(chosen.join(u','), u"LastName,MiddleInitial,FirstName,Suffix,EmployeeFullName,EmployeePFullName,Street,"
                                 u"Street2,City,State,Zip,ZipExt,ForeignStatePostalCC,ForeignCountry,TaxpayerID,"
                                 u"IncorrectSSN,Email,Year");
    // The count catches a column that slips in or drops out without being among the names tried
    // below.
    EXPECT_EQ(available.size(), 82);
    for (const char* offered : {"PSTA", "CTPS", "PWages", "CNonqual", "PB12Code1", "CB12Amt4", "PB14Line3", "CB14Line1",
                                "PState1", "CState2ID", "PLocal1Wages", "CLocal2", "CreateDate", "UpdateUser"})
        EXPECT_TRUE(available.contains(QLatin1String(offered))) << offered;
    // These must be in neither list. The plain SSN is one of them, while its formatted form
    // TaxpayerID is among the chosen columns.
    for (const char* kept : {"Id", "Counter", "Void", "Printed", "Summary", "Mag", "SSN", "PFirstName",
                             "PMiddleInitial", "PLastName", "Foreign", "ForeignState", "ForeignPostalCode",
                             "CountryCode", "PB14Line4", "CB14Line4", "CorrectedSSNorName", "BulkTinResult",
                             "BulkTinId", "EDelivers", "Notes"})
        EXPECT_FALSE(available.contains(QLatin1String(kept)) || chosen.contains(QLatin1String(kept))) << kept;
    const QList<QStringList> lines = ReadCsv(path);
    ASSERT_EQ(lines.size(), 2); // the header and the W-2c that is not void
    ASSERT_EQ(lines[0].size(), 19 + 2) << lines[0].join(u',').toStdString();
    // Index 18 is the nineteenth column: an added column goes behind the eighteen chosen at the
    // start.
    EXPECT_EQ(lines[0][18], u"CWages");
    EXPECT_EQ(lines[1][4], u"ANN LEE");
    EXPECT_EQ(lines[1][5], u"ANNE LEA");
    // TaxpayerID is written with its dashes, IncorrectSSN in the next column as the bare digits
    // stored.
    EXPECT_EQ(lines[1][14], u"123-45-6789");
    EXPECT_EQ(lines[1][15], u"987654321");
    EXPECT_EQ(lines[1][17], u"2011");
    EXPECT_EQ(lines[1][18], u"10");
}

// ---- Backup and restore --------------------------------------------------------------------------

// Every column of a W-2c given a value of its own: texts by place, amounts with
// four places, flags alternating, the notes on two lines.
void W2CFillEveryColumn(TTable& table)
{
    // The columns are walked by index, so a column added to the table later gets a value too, and
    // the comparison after the restore covers it.
    table.Append();
    for (int i = 0; i < table.FieldCount(); ++i) {
        TField& field = table.Fields(i);
        const QString name = field.FieldName();
        // Calculated fields cannot be stored, and the counter is left for the table to fill.
        if (field.FieldKind() != TFieldKind::Data || name == u"Counter")
            continue;
        switch (field.DataType()) {
        case TFieldType::String:
            // Column 27 gets "B27", since 27 % 26 is 1. The text is cut to the column's size, so a
            // column of one character keeps just the letter.
            field.SetAsString(QStringLiteral("%1%2").arg(QChar(u'A' + i % 26)).arg(i).left(field.Size()));
            break;
        case TFieldType::Boolean: field.SetAsBoolean(i % 2 == 0); break;
        // Column 5 gets 51234, which is 5.1234. The four decimals would show if backup or restore
        // rounded to cents.
        case TFieldType::Currency: field.SetAsCurrency(i * 10000 + 1234); break;
        case TFieldType::SmallInt:
        case TFieldType::Integer: field.SetAsInteger(i); break;
        case TFieldType::Date:
        case TFieldType::DateTime: field.SetAsDate(QDate(2011, 3, 4)); break;
        default: break;
        }
    }
    // Set after the loop to replace its made-up texts where the test needs a known value: an SSN
    // that is formatted later, a stamp that must not come back and notes with a line break.
    const std::pair<const char*, const char*> texts[] = {
        {"Id", "ACME"}, {"Year", "2011"}, {"SSN", "123456789"}, {"IncorrectSSN", "987654321"},
        {"CreateUser", "OLDUSER"}, {"Notes", "first line\r\nsecond line"}, {"Void", ""},
    };
    for (const auto& [name, text] : texts)
        table.FieldByName(QLatin1String(name)).SetAsString(QLatin1String(text));
    // The row must not be void, or the backup would leave out the one row this test is about.
    table.FieldByName(QStringLiteral("Void")).SetAsBoolean(false);
    table.Post();
}

TEST_F(W2CTools, BackupThenRestoreUnderAnotherClientGivesBackEveryColumn)
{
    // The row is appended through a bare cursor, so the table has to exist before it can be
    // opened.
    Module().EnsureFormTable(QStringLiteral("TW2C"), QStringLiteral("ACME"));
    W2CFillEveryColumn(*Table());
    // A void row beside the full one, which makes the totals 1 exported and 1 excluded.
    AddReturns(kW2CToolsRow, QStringLiteral("ACME"), {{{"SSN", "111111111"}, {"LastName", "GONE"}, {"Void", true}}});
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    QString question, done;
    {
        // The handlers answer the dialogs in the order they are chained and are set up before
        // Trigger, which blocks until the last dialog closes. Pending must then be 0: a handler
        // left over means that a dialog did not come.
        TRealDialogs dialogs;
        dialogs
            .Then([&folder](QWidget& box) {
                // The folder shown is chosen as it is.
                auto& files = static_cast<QFileDialog&>(box);
                files.setDirectory(folder.path());
                ClickButton(files.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open));
            })
            .Then([&question](QWidget& box) {
                auto& message = static_cast<QMessageBox&>(box);
                question = message.text();
                // No is the default, so a stray Enter does not write the file.
                EXPECT_EQ(message.defaultButton(), message.button(QMessageBox::No));
                EXPECT_EQ(message.windowTitle(), "Create Client Backup File");
                ClickButton(box, QMessageBox::Yes);
            })
            .Then([&done](QWidget& box) {
                done = static_cast<QMessageBox&>(box).text();
                ClickButton(box, QMessageBox::Ok);
            });
        Trigger(window, QStringLiteral("muMainFileBackup"));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    // The 2012 in the name agrees with the client's tax year, not with the 2011 stored in the row.
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_W-2C.W2C"));
    EXPECT_EQ(done, "Client backup file successfully created!\n\nTotal records exported = 1\nTotal records excluded = 1"
                    "\n\nTo restore this backup, select \"Restore\" from the \"File\" menu.");
    EXPECT_EQ(question.toStdString(),
              ("W-2C forms for client \"ACME\" will be written to\n\nFile Spec: FW2012_ACME_W-2C.W2C\nIn Folder: "
               + folder.path() + "\n\nOkay to proceed?")
                  .toStdString());
    // Owner and group may read and write the file, and others have no access.
    EXPECT_EQ(FileModeOf(file), 0660u);
    const QList<QStringList> lines = ReadCsv(file);
    ASSERT_EQ(lines.size(), 2); // the void W-2c stays out
    const QStringList& header = lines[0];
    // The 113 columns are 21 general ones, 40 previous values at index 21 to 60, 40 corrected
    // values at 61 to 100 and 12 more from 101 on. The checks below pin the borders of these
    // blocks.
    ASSERT_EQ(header.size(), 113);
    EXPECT_EQ(header.mid(0, 21).join(u','), u"ID,VOID,PRINTED,SUMMARY,MAG,YEAR,SSN,FIRSTNAME,MIDDLEINITIAL,SUFFIX,STREET,"
                                            u"STREET2,CITY,STATE,ZIP,ZIPEXT,FOREIGN,FOREIGNSTATE,FOREIGNPOSTALCODE,"
                                            u"COUNTRYCODE,INCORRECTSSN");
    EXPECT_EQ(header.mid(21, 4), (QStringList{"PWAGES", "PFEDERAL", "PSSWAGES", "PSSTAX"}));
    EXPECT_EQ(header[60], u"PLOCAL2");
    EXPECT_EQ(header.mid(61, 2), (QStringList{"CWAGES", "CFEDERAL"}));
    EXPECT_EQ(header[100], u"CLOCAL2");
    EXPECT_EQ(header.mid(101).join(u','), u"CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,PFIRSTNAME,PMIDDLEINITIAL,"
                                          u"LASTNAME,PLASTNAME,BULKTINRESULT,BULKTINID,EMAIL,NOTES");
    // Looks a value up by its heading, so the checks do not depend on positions. The heading must
    // exist, as indexOf gives -1 for an unknown one.
    const auto value = [&](const char* column) { return lines[1][header.indexOf(QLatin1String(column))]; };
    EXPECT_NE(value("SSN"), u"123456789");
    // The correct SSN is stored scrambled and comes back with the backup key, while the incorrect
    // SSN next checked is plain text.
    EXPECT_EQ(UnscrambleText(value("SSN"), kBackupTinKey), u"123456789");
    EXPECT_EQ(value("INCORRECTSSN"), u"987654321");
    // The line break in the notes is written as ^~^~, so the row stays on one line of the file.
    // The restore turns it back, as the end of this test shows.
    EXPECT_EQ(value("NOTES"), u"first line^~^~second line");
    EXPECT_EQ(value("CREATEDATE"), u"03/04/2011");
    Close(window);

    // Restored under BETA, whose table has a W-2c: Cancel keeps the table, No adds, Yes replaces.
    AddClient(QStringLiteral("BETA"), {{"TaxYear", "2012"}});
    // OpenW2C takes no client, so the active one is switched before the window is opened again.
    SessionState().ActiveClientId = QStringLiteral("BETA");
    struct TCase {
        QMessageBox::StandardButton Erase;
        QStringList LastNames;
    };
    // The last name was made up by column number, so it is read from the table and not written out
    // here.
    const QString restoredName = Column("LastName").front();
    const TCase cases[] = {
        {QMessageBox::Cancel, {"KEPT"}},
        {QMessageBox::No, {"KEPT", restoredName}},
        {QMessageBox::Yes, {restoredName}},
    };
    for (const TCase& c : cases) {
        Module().EnsureFormTable(QStringLiteral("TW2C"), QStringLiteral("BETA"));
        // Each case starts from KEPT alone, whatever the case before it restored. EnsureFormTable
        // comes first, because BETA has no table yet in the first round.
        Module().ZOZEVidiRuroBase.emptyTable(QStringLiteral("TW2CBETA"));
        AddReturns(kW2CToolsRow, QStringLiteral("BETA"), {{{"SSN", "222222222"}, {"LastName", "KEPT"}}});
        window = OpenW2C();
        ASSERT_NE(window, nullptr);
        QStringList texts;
        {
            TRealDialogs dialogs;
            dialogs
                .Then([&](QWidget& box) {
                    auto& files = static_cast<QFileDialog&>(box);
                    texts << files.windowTitle();
                    files.setDirectory(folder.path());
                    // The dialog is already in the backup's folder, so the bare file name is
                    // enough.
                    SaveFileAs(files, QFileInfo(file).fileName());
                })
                .Then([&](QWidget& box) {
                    texts << static_cast<QMessageBox&>(box).text();
                    ClickButton(box, QMessageBox::Yes);
                })
                .Then([&](QWidget& box) {
                    auto& message = static_cast<QMessageBox&>(box);
                    texts << message.text() << message.windowTitle();
                    // Cancel is the default here, so an unthinking Enter neither erases nor adds
                    // rows.
                    EXPECT_EQ(message.defaultButton(), message.button(QMessageBox::Cancel));
                    ClickButton(box, c.Erase);
                });
            Trigger(window, QStringLiteral("muMainFileRestore"));
            EXPECT_EQ(dialogs.Pending(), 0);
        }
        // The texts are collected in the order the dialogs came: file dialog, question, then the
        // erase question with its title. The count of 1 is the one row that was not void.
        EXPECT_EQ(texts, (QStringList{"Restore W-2C Backup for Client \"BETA\"",
                                      "The selected file,\n\n" + file + "\n\ncontains 1 return(s).\n\nOkay to restore?",
                                      "Do you want to erase the existing returns prior to restoring?",
                                      "Restore W-2C Backup for Client \"BETA\""}));
        EXPECT_EQ(Column("LastName", QStringLiteral("BETA")), c.LastNames) << int(c.Erase);
        // The first W-2c shown with its calculated fields.
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("TaxpayerID")).AsString(),
                  c.Erase == QMessageBox::Yes ? "123-45-6789" : "222-22-2222")
            << int(c.Erase);
        EXPECT_FALSE(window->State().Importing);
        EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
        Close(window);
    }

    // Every column comes back but the client, the counter and the stamps, which are the restore's own.
    auto original = Table();
    auto restored = Table(QStringLiteral("BETA"));
    original->First();
    // The last case erased BETA's rows before restoring, so exactly one row is left to compare,
    // and it is the full one.
    ASSERT_EQ(restored->RecordCount(), 1);
    restored->First();
    for (const QString& name : original->FieldNames()) {
        if (name == u"Counter" || name == u"Id" || name.startsWith(u"Create") || name.startsWith(u"Update"))
            continue;
        // Compared as text, which works for every type of column and puts the column's name into a
        // failure.
        EXPECT_EQ(restored->FieldByName(name).AsString(), original->FieldByName(name).AsString()) << name.toStdString();
    }
    EXPECT_EQ(restored->FieldByName(QStringLiteral("Id")).AsString(), "BETA");
    EXPECT_EQ(restored->FieldByName(QStringLiteral("Notes")).AsString(), "first line\r\nsecond line");
    // OLDUSER was in the file, so this shows that the restore writes its own stamp over the one it
    // read.
    EXPECT_NE(restored->FieldByName(QStringLiteral("CreateUser")).AsString(), "OLDUSER");
    EXPECT_EQ(restored->FieldByName(QStringLiteral("CreateDate")).AsDate(), QDate::currentDate());
}

TEST_F(W2CTools, RestoreReadsOnlyUpperXAsTrueAndStopsOnAFileWithoutReturns)
{
    // A backup of void W-2cs alone holds its header.
    AddReturns(kW2CToolsRow, QStringLiteral("ACME"), {{{"SSN", "111111111"}, {"Void", true}}});
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    prompter.Clear();
    // One call queues the folder, the next the Yes to the backup question, in the order in which
    // the command asks for them.
    prompter.AnswerFile(folder.path()).Answer(idYes);
    Trigger(window, QStringLiteral("muMainFileBackup"));
    const QString empty = folder.filePath(QStringLiteral("FW2012_ACME_W-2C.W2C"));
    // Just the header: the single row is void and is left out of the backup.
    ASSERT_EQ(ReadCsv(empty).size(), 1);
    // A file by another hand: "x" is not a mark, and a W-2c without an SSN is taken.
    const QString handMade = folder.filePath(QStringLiteral("HAND.W2C"));
    {
        QFile text(handMade);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        // The file names only a few columns and one the table does not have, which is passed over.
        // Its id ZZZ gives way to the active client's, and the columns it lacks take what a new
        // row starts with.
        text.write("ID,PRINTED,SUMMARY,MAG,LASTNAME,PWAGES,NOSUCHCOLUMN\r\nZZZ,x,X,,HAND,1.5,7\r\n");
    }
    // File refers to one of the two paths above, which outlive the cases.
    struct TCase {
        const QString& File;
        int Erase; // of the erase question; 0: none
        QString Message;
    };
    const TCase cases[] = {
        {empty, 0, empty + QStringLiteral("\r\n\r\nFile is empty.")},
        {handMade, idNo, QStringLiteral("Do you want to erase the existing returns prior to restoring?")},
    };
    for (const TCase& c : cases) {
        prompter.Clear();
        prompter.AnswerFile(c.File);
        // Two answers for the file with a row: Yes to the restore, then No to erasing. The empty
        // file gets none, as it must stop before the first question.
        if (c.Erase)
            prompter.Answer({idYes, c.Erase});
        Trigger(window, QStringLiteral("muMainFileRestore"));
        EXPECT_EQ(prompter.Last().Text, c.Message);
    }
    // The first entry is the void row from the start. It is still there because erasing was
    // declined.
    EXPECT_EQ(Column("LastName"), (QStringList{"", "HAND"}));
    EXPECT_EQ(Column("Id"), (QStringList{"ACME", "ACME"}));
    // The lower-case x in PRINTED leaves the flag off, while the capital X in SUMMARY sets it.
    EXPECT_EQ(Column("Printed"), (QStringList{"0", "0"}));
    EXPECT_EQ(Column("Summary"), (QStringList{"0", "1"}));
    EXPECT_EQ(Column("PWages"), (QStringList{"", "1.5"}));
    EXPECT_EQ(Column("Year"), (QStringList{"", "2012"})); // the new row's default
}

// ---- The small commands -------------------------------------------------------------------------

TEST_F(W2CTools, NotesLockUserInformationAndFilersFollowTheEmployeesRecord)
{
    AddReturns(kW2CToolsRow, QStringLiteral("ACME"),
               {{{"SSN", "123456789"}, {"FirstName", "ANN"}, {"LastName", "LEE"}},
                {{"SSN", "222222222"}, {"FirstName", "BOB"}, {"LastName", "RAY"}}});
    AddClient(QStringLiteral("BETA"));
    // BETA has a return for the same SSN as BOB, which the list of filers at the end has to find.
    AddReturns(kW2CToolsRow, QStringLiteral("BETA"), {{{"SSN", "222222222"}}});
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    // BOB is the last row, so a command that fell back to the first one would show ANN and fail.
    window->Returns().Last();
    auto* notes = window->Control<QToolButton>(QStringLiteral("sbNotes"));
    const auto hint = [&] {
        // The hint is set when the pointer enters the button, so an Enter event is sent before the
        // tip is read.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(notes, &enter);
        return notes->toolTip();
    };
    EXPECT_EQ(hint(), "Notes...");
    // Notes typed on a browsed W-2c are saved at once; the dialog's caption names the employee.
    QString caption;
    prompter.Clear();
    prompter.OnDialog([&caption](QDialog& dialog) {
        caption = dialog.windowTitle();
        auto* memo = dialog.findChild<QPlainTextEdit*>();
        if (memo) {
            QTest::keyClicks(memo, QStringLiteral("line one"));
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, QStringLiteral("line two"));
        }
        ClickButton(dialog, "bOkay");
        return dialog.result();
    });
    QTest::mouseClick(notes, Qt::LeftButton);
    EXPECT_EQ(caption, "Notes for BOB RAY");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    // Index 1 is BOB in entry order. The stored table is read, which shows that the notes were
    // saved without a separate post.
    EXPECT_TRUE(Column("Notes")[1].startsWith(u"line one")) << Column("Notes")[1].toStdString();
    EXPECT_EQ(hint(), "See Notes...");

    // The lock reopens the table read-only on the same W-2c.
    auto* lock = window->Control<QToolButton>(QStringLiteral("sbLock"));
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_TRUE(window->Returns().ReadOnly());
    // Reopening a table starts it at its first row, so finding BOB shows that the window went back
    // to its place.
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("FirstName")).AsString(), "BOB");
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_FALSE(window->Returns().ReadOnly());

    // Ctrl+U shows the stamps; the button beside the correct SSN lists every filer of it.
    QString created;
    // The handler only reads the dialog and reports it as accepted, without showing it.
    prompter.OnDialog([&created](QDialog& dialog) {
        created = static_cast<TfmUserInfo&>(dialog).gsCreateUser->text();
        return int(QDialog::Accepted);
    });
    Press(window, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(created, window->Returns().FieldByName(QStringLiteral("CreateUser")).AsString());
    QStringList filers;
    prompter.OnDialog([&filers](QDialog& dialog) {
        auto* list = static_cast<TfmLocateFilers&>(dialog).ListView1;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            filers << list->topLevelItem(i)->text(0).trimmed() + u' ' + list->topLevelItem(i)->text(1);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(window->Control(QStringLiteral("bLocateFilers")), Qt::LeftButton);
    // Sorted first, so the test does not depend on the order in which the clients are searched.
    filers.sort();
    EXPECT_EQ(filers, (QStringList{"ACME W-2C", "BETA W-2C"}));
}

} // namespace
