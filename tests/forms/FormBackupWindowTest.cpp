// Backup and Restore of a form window: the columns of each form's table, the
// file named after client and form, and the restore's questions, erase and
// append, with a note typed as this program's editors store it.
#include <QFile>
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "FormsTestSupport.h"
#include "foundation/CsvWriter.h"
#include "foundation/uExportOptions.h"
#include "frame/FormFiles.h"
#include "platform/Abort.h"

namespace {

using FormBackupWindow = FormWindowTest;

// EXPECT rather than ASSERT, because a function that returns a value cannot use gtest's ASSERT
// macros. If the open fails, readAll gives nothing and the failure shows again in the caller's
// line count. The bytes are taken as Latin-1, one character each.
QList<QStringList> FormBackupRead(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return SplitQuotedCsvText(QString::fromLatin1(file.readAll()));
}

} // namespace

// BackupFieldList is asked for the columns of each opened table, and its answer is compared with
// lists written out here. The 1098 forms are compared in order, the 1099 forms as a set of names.
TEST_F(FormBackupWindow, EachFormBacksUpEveryStoredColumnOfItsTable)
{
    // The number is the form's row as FormTypeRow takes it, so 2 stands before 1 here without
    // harm. The order of names inside these strings does not matter either, since both sides are
    // sorted before they are compared.
    const std::vector<std::pair<int, QString>> headers{
        {0, "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
            "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,RENTS,"
            "ROYALTIES,OTHER,FEDERAL,FISHING,MEDICAL,NONEMPLOYEE,SUBSTITUTE,DIRECTSALESINDICATOR,CROPINSURANCE,"
            "EXCESSGOLDENPARACHUTE,ATTORNEYFEES,BOX15A,BOX15B,STATE1,STATE1INCOME,STATE1INCOMETAX,STATE2,"
            "STATE2INCOME,STATE2INCOMETAX,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,"
            "EMAIL,W9DATE,NOTES"},
        {2, "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
            "STREET,APARTMENT,CITY,STATE,STREET2,STREET3,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,"
            "INTERESTINCOME,EARLY,INTERESTONBONDS,FEDERAL,INVESTMENT,FOREIGNTAX,FOREIGNCOUNTRY,TAXEXEMPT,"
            "PRIVATEACTIVITY,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,CUSIP,BULKTINRESULT,BULKTINID,EMAIL,"
            "REPORTINGSTATE,STATETAX,W9DATE,NOTES"},
        {1, "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
            "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,ORDINARY,"
            "QUALIFIEDDIVIDENDS,CAPITAL,S1250,S1202,COLLECTIBLES,NONDIVIDEND,FEDERAL,INVESTMENT,FOREIGNTAX,"
            "FOREIGNCOUNTRY,CASH,NONCASH,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,"
            "EXEMPT,PRIVATE,REPORTINGSTATE,STATETAX,W9DATE,NOTES"},
        {3, "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
            "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,MCC,GROSS,JAN,FEB,MAR,APR,MAY,"
            "JUN,JUL,AUG,SEP,OCT,NOV,DEC,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,"
            "PSENAME,PSEPHONE,CFSP,NUMTRX,TYPEPC,TYPETP,W9DATE,NOTES"},
    };
    // 1098-E and 1098-T: the Parts' lists, the table's order.
    const QString studentHead = QStringLiteral(
        "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
        "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,");
    // The head ends with a comma and this tail begins with one, so the box names between them are
    // written without outer commas. A stray or missing comma would fail the exact comparison
    // below.
    const QString studentTail =
        QStringLiteral(",CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES");
    // For these two forms a column that moves fails the test even when no name is added or lost.
    const std::vector<std::pair<int, QString>> inOrder{
        {19, studentHead + QStringLiteral("BOX1,BOX2") + studentTail},
        {20, studentHead + QStringLiteral("BOX1,BOX2,BOX3,BOX4,BOX5,BOX6,BOX7,HALFTIME,GRADUATE,BOX10") + studentTail},
    };
    // No returns are needed: the check looks at the table's columns and not at its rows. The table
    // is found under the form's prefix followed by the client's id.
    for (const auto& [row, header] : inOrder) {
        AddReturns(row, QStringLiteral("ACME"), {});
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        // Upper-casing removes the difference between these lists and field names such as Name1 in
        // mixed case. The row number is printed on failure, as the loop runs the same line for
        // both forms.
        EXPECT_EQ(BackupFieldList(table).join(u',').toUpper(), header) << row;
    }
    for (const auto& [row, header] : headers) { // rows of 1099-MISC, 1099-DIV, 1099-INT, 1099-K
        AddReturns(row, QStringLiteral("ACME"), {});
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        // The file is read by column name, so the order of the table's fields may differ.
        QStringList got = BackupFieldList(table).join(u',').toUpper().split(u',');
        // Sorting copies of both sides drops the order but keeps the count: B,A equals A,B, while
        // A,A,B does not. A column listed twice is therefore still caught.
        QStringList want = header.split(u',');
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << row;
    }
}

// One window runs the whole round trip: back up, restore with erase, then restore again without
// it. The later steps use the file and rows left by the earlier ones, so their order matters.
TEST_F(FormBackupWindow, BackupThenRestoreBringsTheReturnsBackUnderThisClient)
{
    // The values are chosen to strain the CSV: quotes inside a name, a line break inside a note, a
    // comma inside a name. The third return is void and must not reach the file.
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "BOB \"JR\" SMITH"}, {"Notes", "first line\nsecond line"},
                 {"Rents", 1234.5}},
                {{"TIN", "987654321"}, {"Name1", "ACME, INC."}},
                {{"TIN", "111111111"}, {"Name1", "GONE"}, {"Void", true}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The remembered folder is set to one that does not exist, so that the file dialog has to
    // start somewhere else.
    UtilityFolders().ClientBackupFolder = folder.path() + QStringLiteral("/missing");

    prompter.Clear();
    // Answers are queued before the menu item is triggered: a folder for the file dialog, then Yes
    // for the confirmation. File dialogs are recorded in FileRequests and the questions in
    // Requests, which is why the confirmation has index 0.
    prompter.AnswerFile(folder.path()).Answer(idYes);
    Trigger(window, QStringLiteral("muMainFileBackup"));
    // This must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(prompter.FileRequests().size(), 1u);
    EXPECT_EQ(prompter.FileRequests()[0].Directory, ProgramFolders().BackupDir); // the missing folder fell back
    EXPECT_EQ(prompter.Requests()[0].Caption, u"Create Client Backup File");
    // The text shown puts the client and the form into the file's name, and the rest of the
    // message is left unchecked by startsWith.
    EXPECT_TRUE(prompter.Requests()[0].Text.startsWith(
        "1099-MISC forms for client \"ACME\" will be written to\r\n\r\nFile Spec: FW2012_ACME_1099-MISC.00A\r\n"));
    // The folder picked in the dialog replaces the missing one as the remembered folder.
    EXPECT_EQ(UtilityFolders().ClientBackupFolder, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-MISC.00A"));
    // Three records are the header and two returns. The note's line break sits inside a quoted
    // value, so a reader that split at every line end would count more.
    EXPECT_EQ(FormBackupRead(file).size(), 3); // the void return stays out

    // Erase: the two returns come back in place of what the table holds now.
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "222222222"}, {"Name1", "LATER"}}});
    // The new return was added behind the window's back, so its dataset is refreshed before the
    // restore works on it.
    window->Returns().Refresh();
    prompter.Clear();
    // The first Yes accepts the file with its count of returns, the second agrees to the erase.
    prompter.AnswerFile(file).Answer({idYes, idYes});
    Trigger(window, QStringLiteral("muMainFileRestore"));
    // Two questions and no more; the file dialog is not part of this count. The check also guards
    // the two indexes used below.
    ASSERT_EQ(prompter.Count(), 2);
    EXPECT_TRUE(prompter.Requests()[0].Text.contains("contains 2 return(s)."));
    EXPECT_EQ(prompter.Requests()[1].Text, u"Do you want to erase the existing returns prior to restoring?");
    EXPECT_EQ(prompter.Requests()[1].Caption, u"Restore 1099-MISC Backup for Client \"ACME\"");
    // After the restore the importing flag is down and the dataset is back in browse state, so the
    // window is ready for ordinary editing.
    EXPECT_FALSE(window->State().Importing);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    // Both rows come from the file. LATER was erased, and the void GONE cannot return because it
    // was never backed up.
    EXPECT_EQ(Rows(0), 2);
    QStringList names;
    // No row order is assumed: the return with the awkward values is recognised by name, and all
    // names are gathered for a sorted comparison. If that return were missing, the name list would
    // fail even though the checks inside the branch were skipped.
    for (window->Returns().First(); !window->Returns().Eof(); window->Returns().Next()) {
        names << window->Returns().FieldByName(QStringLiteral("Name1")).AsString();
        if (names.last() == u"BOB \"JR\" SMITH") {
            // The note went in with a bare line feed and comes back with carriage return and line
            // feed, the form in which the editors store it.
            EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Notes")).AsString(), u"first line\r\nsecond line");
            EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("TIN")).AsString(), u"123456789");
            // Currency is held as a whole number of ten-thousandths: 1234.5 times 10000 is
            // 12345000.
            EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Rents")).AsCurrency(), 12345000);
        }
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("ACME, INC."), QStringLiteral("BOB \"JR\" SMITH")}));

    // No: appended to what is there.
    prompter.Clear();
    // Answering No keeps the two rows and adds the file's two, giving four. The same returns then
    // stand twice, as the restore does not match them against existing rows.
    prompter.AnswerFile(file).Answer({idYes, idNo});
    Trigger(window, QStringLiteral("muMainFileRestore"));
    EXPECT_EQ(Rows(0), 4);
}

// Both ways out of a restore are tried on one stored return: a file with nothing to restore, and
// Cancel at the second question.
TEST_F(FormBackupWindow, RestoreOfAFileWithoutReturnsChangesNothing)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "KEPT"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-MISC.00A"));
    QFile header(file);
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    // A valid heading line with no record after it, which the restore has to treat as empty
    // although the file has bytes in it.
    header.write("ID,TIN,NAME1\r\n");
    header.close();
    prompter.Clear();
    prompter.AnswerFile(file);
    // The handler is called directly instead of through Trigger, so that the EAbort it throws is
    // seen here. Only a file was queued as an answer, since the restore must end before it asks
    // anything.
    EXPECT_THROW(window->muMainFileRestoreClick(), EAbort);
    EXPECT_EQ(prompter.Last().Text, file + QStringLiteral("\r\n\r\nFile is empty."));
    // Cancel at the erase question leaves the table alone too.
    header.open(QIODevice::Append);
    // Append keeps the heading written before, so the file now holds one record with a value for
    // each of its three columns. That gets the restore past the empty check.
    header.write("ACME,x,NEW\r\n");
    header.close();
    prompter.Clear();
    // Yes accepts the file, Cancel then answers the erase question. Unlike No, which appends,
    // Cancel ends the restore with EAbort.
    prompter.AnswerFile(file).Answer({idYes, idCancel});
    EXPECT_THROW(window->muMainFileRestoreClick(), EAbort);
    // Checked once after both attempts: KEPT is still there, and NEW was not added.
    EXPECT_EQ(Rows(0), 1);
}

// The export dialog is opened twice, first with stored field lists and a file written, then with
// empty lists and a cancel, to see what each start offers.
TEST_F(FormBackupWindow, ExportOffersTheFormsFieldsAndWritesOnlyThoseOffered)
{
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "ACME, INC."}, {"Rents", 10.0}},
                {{"TIN", "987654321"}, {"Name1", "B"}},
                {{"TIN", "111111111"}, {"Name1", "GONE"}, {"Void", true}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // A stored list that names the raw TIN keeps only what the form offers.
    WriteExportLists(QStringLiteral("1099-MISC"),
                     {{QStringLiteral("Name1"), QStringLiteral("TIN"), QStringLiteral("Rents")},
                      {QStringLiteral("TaxpayerID")}});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.csv"));
    QStringList chosen, available;
    prompter.Clear();
    // The callback stands in for the user while the dialog is open. It copies both lists before
    // pressing OK and queues the path first, because the click itself asks for the file. The
    // result handed back is the one the click set.
    prompter.OnDialog([&](QDialog& dialog) {
        auto& chooser = static_cast<TfmExportOptions&>(dialog);
        chosen = chooser.SelectedFields();
        available = chooser.AvailableFields();
        prompter.AnswerFile(path);
        chooser.OKBtnClick();
        return dialog.result();
    });
    Trigger(window, QStringLiteral("muMainFileExport"));
    // TIN has dropped out of the stored choice, and the remaining fields keep their order.
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("Name1"), QStringLiteral("Rents")}));
    EXPECT_EQ(available, QStringList{QStringLiteral("TaxpayerID")});
    const QList<QStringList> lines = FormBackupRead(path);
    ASSERT_EQ(lines.size(), 3); // header and the two returns that are not void
    // ClientID and FormID follow the chosen fields although neither was chosen.
    EXPECT_EQ(lines[0], (QStringList{"Name1", "Rents", "ClientID", "FormID"}));
    // The amount 10.0 is written as plain 10. The row is searched for and not indexed, so the
    // order of the returns is left open.
    EXPECT_TRUE(lines.contains(QStringList{"ACME, INC.", "10", "ACME", "1099-MISC"}));

    // With nothing stored, the defaults of the form.
    WriteExportLists(QStringLiteral("1099-MISC"), {{}, {}});
    prompter.Clear();
    prompter.OnDialog([&](QDialog& dialog) {
        auto& chooser = static_cast<TfmExportOptions&>(dialog);
        chosen = chooser.SelectedFields();
        available = chooser.AvailableFields();
        // Leaving the dialog as cancelled is enough here, as only the lists are of interest.
        return int(QDialog::Rejected);
    });
    Trigger(window, QStringLiteral("muMainFileExport"));
    // With two empty lists stored, the name and address fields are chosen, and the form's other
    // fields go to the available side.
    EXPECT_EQ(chosen.join(u','), u"Name1,Name2,Street,Street2,Street3,Apartment,City,State,Zip,ZipExt,DeliveryPoint");
    // Together with the eleven chosen fields this makes 42 on offer. A field added to the form's
    // export list changes this number.
    EXPECT_EQ(available.size(), 31);
    EXPECT_TRUE(available.contains(QStringLiteral("TaxpayerID")));
    EXPECT_FALSE(available.contains(QStringLiteral("TIN")));
}

// The record is the filer's columns followed by the form's columns, and the checks pick out how
// each kind of value is formatted.
TEST_F(FormBackupWindow, PrintAndMailWritesTheReturnsStillToPrintAfterTheFiler)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("Acme Payer"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("123456789"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TINType"), QStringLiteral("EIN"));
    // Two returns differ in the Printed flag, so a file of one heading and one record shows that
    // the printed one was left out.
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE, DOE"}, {"Rents", 1234.5}},
                {{"TIN", "987654321"}, {"Name1", "PRINTED"}, {"Printed", true}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The file goes straight into this folder under a fixed name; no file dialog is answered, just
    // the one confirmation.
    ProgramFolders().PmailDir = folder.path();
    DesktopSettings().SuppressZero = true;
    prompter.Clear();
    prompter.Answer(idYes);
    Trigger(window, QStringLiteral("muMainFilePrintandMail"));
    EXPECT_EQ(prompter.Requests()[0].Caption, u"Create Print and Mail File");
    const QList<QStringList> lines = FormBackupRead(folder.filePath(QStringLiteral("00A_ACME.txt")));
    ASSERT_EQ(lines.size(), 2);
    // Thirteen filer columns come first, then 36 of the form, so form column n is at index 13 + n.
    // This check must pass before the fixed indexes below mean anything.
    ASSERT_EQ(lines[0].size(), 13 + 36);
    EXPECT_EQ(lines[0].mid(13, 3), (QStringList{"CorrectedG", "TaxpayerID", "Name1"}));
    EXPECT_EQ(lines[1][0], u"1099-MISC");
    // The filer's name was stored as Acme Payer and is written in capitals.
    EXPECT_EQ(lines[1][1], u"ACME PAYER");
    // As an EIN, 123456789 is written with a dash after its second digit.
    EXPECT_EQ(lines[1][12], u"12-3456789");
    EXPECT_EQ(lines[1][15], u"JANE, DOE");
    // Index 27 is the form's column 14. The amount has a thousands comma and two decimals, so it
    // has to be quoted in the file to remain one value.
    EXPECT_EQ(lines[1][13 + 14], u"1,234.50"); // Rents
    EXPECT_EQ(lines[1][13 + 15], u"");         // Royalties, zero and suppressed
    DesktopSettings().SuppressZero = false;
}

// With the filer's kind not given, the command must stop with one message and leave no file
// behind.
TEST_F(FormBackupWindow, PrintAndMailOfA1099KNeedsTheFilersKind)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KPSE"), false); // a new client is a PSE
    AddReturns(3, QStringLiteral("ACME"), {{{"TIN", "123456789"}, {"Name1", "PAYEE"}}});
    TFormTemplate* window = OpenForm(3);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    ProgramFolders().PmailDir = folder.path();
    prompter.Clear();
    Trigger(window, QStringLiteral("muMainFilePrintandMail"));
    // The texts of all prompts are added to the failure output, since an unexpected extra question
    // would otherwise be hard to identify.
    ASSERT_EQ(prompter.Count(), 1) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Stop) << prompter.Texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("0MC_ACME.txt"))));
}

// ---- The student forms' files, laid out by hand ----------------------------------------------------------

namespace {

using StudentFormFiles = FormFileCommandsTest;

} // namespace

// The backup in the table's order, the print-and-mail file in the Part's
// columns after the filer's; the void return in neither, the printed one in
// the backup only; the backup restores alike under another client.
TEST_F(StudentFormFiles, BackupAndPrintAndMailAreTheFilesLaidOutByHand)
{
    const std::pair<const char*, QVariant> filer[] = {
        {"Name1", "Acme College"}, {"Name2", ""},       {"Street1", "1 Campus Dr"}, {"Street2", ""},
        {"Foreign", false},        {"Street3", ""},     {"City", "Austin"},         {"State", "TX"},
        {"Zip", "78701"},          {"ZipExt", ""},      {"TIN", "123456789"},       {"TINType", "EIN"},
        {"TelephoneForQuestions", "(512) 555-0100"},   {"PrintContact", false}};
    for (const auto& [field, value] : filer)
        SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
    // Zeros are to be written out here, unlike in the test above where they were left blank. The
    // cases below hold several zero amounts for this reason.
    DesktopSettings().SuppressZero = false;
    // One case describes a form completely: its row, the names of its two files, the reference
    // file for each, and the box values for the first two returns.
    struct TCase {
        int Row;
        const char* Backup;
        const char* BackupGolden;
        const char* Mail;
        const char* MailGolden;
        std::vector<std::pair<const char*, QVariant>> First, Second;
        const char* Offered; // by Export besides the eleven name and address fields, never the TIN
    };
    // The form's code is the extension of the backup and the start of the print-and-mail name, as
    // in .008 and 008_ACME.txt. The two returns complement each other: an amount or flag set in
    // one is mostly zero or absent in the other.
    const TCase cases[] = {
        {20, "FW2012_ACME_1098-T.008", "backup_1098t.txt", "008_ACME.txt", "printandmail_1098t.txt",
         {{"Box1", 4500.5}, {"Box2", 0.0}, {"Box3", true}, {"Box4", -25.0}, {"Box5", 0.0}, {"Box6", 0.0},
          {"Halftime", true}, {"Box10", 0.0}},
         {{"Box1", 0.0}, {"Box2", 1200.0}, {"Box4", 0.0}, {"Box5", 0.0}, {"Box6", 0.25}, {"Box7", true},
          {"Graduate", true}, {"Box10", 0.0}},
         "Account,Box1,Box10,Box2,Box3,Box4,Box5,Box6,Box7,BulkTinResult,CreateDate,CreateUser,Email,Graduate,"
         "Halftime,NameControl,TaxpayerID,UpdateDate,UpdateUser,W9Date"},
        {19, "FW2012_ACME_1098-E.002", "backup_1098e.txt", "002_ACME.txt", "printandmail_1098e.txt",
         {{"Box1", 1234.56}, {"Box2", true}}, {{"Box1", 0.0}, {"Box2", false}},
         "Account,Box1,Box2,BulkTinResult,CreateDate,CreateUser,Email,NameControl,TaxpayerID,UpdateDate,UpdateUser,"
         "W9Date"},
    };
    for (const TCase& c : cases) {
        // Puts the backup's name into each failure message, so that it is clear which form was
        // being checked.
        SCOPED_TRACE(c.Backup);
        // These fields are the same for both forms. The box values differ by form and are filled
        // in afterwards through the table.
        AddReturns(c.Row, QStringLiteral("ACME"),
                   {{{"Summary", true}, {"Mag", true}, {"Foreign", false}, {"TINType", "SSN"}, {"TIN", "123456789"},
                     {"Name1", "SMITH, JOHN"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"}, {"City", "AUSTIN"},
                     {"State", "TX"}, {"Zip", "78701"}, {"Account", "T-1"}, {"Email", "j@s.com"},
                     {"W9Date", QDate(2012, 3, 4)}, {"Notes", "line one\r\nline two"}},
                    {{"Printed", true}, {"Foreign", true}, {"TINType", "SSN"}, {"TIN", "987654321"},
                     {"Name1", "ROE \"JR\""}, {"Street", "9 RUE X"}, {"Street3", "PARIS FRANCE"}},
                    {{"Void", true}, {"TIN", "111111111"}, {"Name1", "GONE"}}});
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(FormTypeRow(c.Row).TablePrefix + QStringLiteral("ACME"));
        rows.Open();
        rows.First();
        // Walks the first two rows in step with First and Second, and leaves the void third row
        // alone. The pointers avoid copying the lists. It relies on the rows standing in the order
        // they were added.
        for (const auto* values : {&c.First, &c.Second}) {
            rows.Edit();
            for (const auto& [field, value] : *values)
                rows.FieldByName(QLatin1String(field)).SetValue(value);
            // Post stores the edited row before Next moves on to the following one.
            rows.Post();
            rows.Next();
        }
        rows.Close();
        TFormTemplate* window = OpenForm(c.Row);
        ASSERT_NE(window, nullptr);
        QTemporaryDir folder;
        Backup(window, folder.path());
        const QString backup = folder.filePath(QLatin1String(c.Backup));
        ExpectCsvGolden(c.BackupGolden, backup);
        EXPECT_FALSE(QFile::permissions(backup) & QFileDevice::ReadOther); // the office's group alone
        PrintAndMail(window, folder, QLatin1String(c.Mail));
        ExpectCsvGolden(c.MailGolden, folder.filePath(QLatin1String(c.Mail)));
        // The first return is the one that went into the print-and-mail file, and writing it there
        // must not mark it as printed.
        EXPECT_FALSE(ReturnsColumn(c.Row, QStringLiteral("ACME"), "Printed").startsWith(QStringLiteral("True")));
        EXPECT_EQ(ExportFields(window, FormTypeRow(c.Row).FormName).join(u','), QLatin1String(c.Offered));
        Close(window);

        // Each form gets a client of its own, BETA20 and then BETA19, so the restored rows of one
        // pass cannot mix with the other's.
        const QString copy = QStringLiteral("BETA%1").arg(c.Row);
        TFormTemplate* other = OpenForNewClient(c.Row, copy);
        ASSERT_NE(other, nullptr);
        Restore(other, backup);
        // The original table still has its void row, while the copy has just what the backup held.
        // Taking the first two values of each column makes the two sides comparable, and the order
        // of the returns is checked as well.
        for (const char* field : {"TIN", "TINType", "Name1", "Box1", "Box2", "W9Date", "Notes", "Foreign"})
            EXPECT_EQ(ReturnsColumn(c.Row, copy, field),
                      ReturnsColumn(c.Row, QStringLiteral("ACME"), field).mid(0, 2))
                << field;
        Close(other);
        // OpenForm is given no client, so ACME is made the active one again before the next pass
        // opens its form.
        SessionState().ActiveClientId = QStringLiteral("ACME");
    }
}

// The W-2G's backup in its table's order (no second street, delivery point or
// account; no wager description or payer state id), its print-and-mail file in
// the Part's columns with the calculated wager description and payer state id
// and the filer's telephone as stored; the void return in neither, the
// printed one in the backup only.
TEST_F(StudentFormFiles, AW2GBackupAndPrintAndMailAreTheFilesLaidOutByHand)
{
    const std::pair<const char*, QVariant> filer[] = {
        {"Name1", "Lucky Casino"}, {"Name2", ""},   {"Street1", "1 Strip Blvd"}, {"Street2", ""},
        {"Foreign", false},        {"Street3", ""}, {"City", "Reno"},            {"State", "NV"},
        {"Zip", "89501"},          {"ZipExt", ""},  {"TIN", "123456789"},        {"TINType", "EIN"},
        {"TelephoneForQuestions", "(775) 555-0100"}, {"PrintContact", false}};
    for (const auto& [field, value] : filer)
        SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
    DesktopSettings().SuppressZero = false;
    // The payer's state id is not a field of the return. This row, keyed by client and state,
    // supplies TX-77 and must be stored before the print-and-mail file is written.
    TTable ids(&Module().ZOZEVidiRuroBase);
    ids.SetTableName(QStringLiteral("CSID"));
    ids.Open();
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("TX"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("TX-77"));
    ids.Post();
    ids.Close();
    // The box values are set here directly, as there is one form to cover. The second return has
    // no state at all, so it has no match in the state id table, and the void third one must
    // appear in neither file.
    AddReturns(28, QStringLiteral("ACME"),
               {{{"Summary", true}, {"Mag", true}, {"Foreign", false}, {"TINType", "SSN"}, {"TIN", "123456789"},
                 {"Name1", "SMITH, JOHN"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"}, {"City", "AUSTIN"},
                 {"State", "TX"}, {"Zip", "78701"}, {"Box1", 1234.56}, {"Box2", 308.64}, {"Box3Type", "7"},
                 {"Box3Amount", 5.0}, {"Box4", QDate(2012, 6, 15)}, {"Box5", "TRX 1"}, {"Box7", 0.0},
                 {"Box11", "DL 1"}, {"Box13", "TX"}, {"Box14", 0.0}, {"Email", "j@s.com"},
                 {"W9Date", QDate(2012, 3, 4)}, {"Notes", "line one\r\nline two"}},
                {{"Printed", true}, {"Foreign", true}, {"TINType", "SSN"}, {"TIN", "987654321"},
                 {"Name1", "ROE \"JR\""}, {"Street", "9 RUE X"}, {"Street3", "PARIS FRANCE"}, {"Box1", 0.0},
                 {"Box2", 0.0}, {"Box3Type", "1"}, {"Box3Amount", 0.0}, {"Box4", QDate(2012, 12, 31)},
                 {"Box7", 0.0}, {"Box12", "PP 2"}, {"Box14", 0.0}},
                {{"Void", true}, {"TIN", "111111111"}, {"Name1", "GONE"}, {"Box3Type", "5"}}});
    TFormTemplate* window = OpenForm(28);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    Backup(window, folder.path());
    const QString backup = folder.filePath(QStringLiteral("FW2012_ACME_W-2G.00W"));
    // The whole file is compared with a stored reference, so a changed column, order or format
    // shows up here.
    ExpectCsvGolden("backup_w2g.txt", backup);
    EXPECT_FALSE(QFile::permissions(backup) & QFileDevice::ReadOther); // the office's group alone
    PrintAndMail(window, folder, QStringLiteral("00W_ACME.txt"));
    ExpectCsvGolden("printandmail_w2g.txt", folder.filePath(QStringLiteral("00W_ACME.txt")));
    // As with the student forms, the first return remains unprinted after the file is made.
    EXPECT_FALSE(ReturnsColumn(28, QStringLiteral("ACME"), "Printed").startsWith(QStringLiteral("True")));
    Close(window);
}
