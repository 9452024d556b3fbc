// The files of the 1099-OID window: its 29-column text import and the rollup
// that takes only a new e-mail; the IRSTAX import with the descriptions and
// box 8 from the CF/SF code; roll forward without the state; backup in the
// stored order, a file in the window's order restored alike; print-and-mail.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/oid/fmOID.h"
#include "foundation/CsvWriter.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// Drives the 1099-OID window through a fixture bound to one form row and compares what its file
// commands store or write. A test builds text lines or records, writes them to a temporary folder,
// queues the answers for the dialogs, triggers the menu command and reads a field back with
// Column, one entry per return in table order. The answers must be queued before the trigger, and
// returns or client data that a command needs are added before the window opens. The first test
// needs no window: it asks the form description for its columns and checks single lines against
// it.
constexpr int kOidFilesRow = 4;

using OidFiles = OneFormFilesTest<kOidFilesRow>;

// A 1099-OID line that passes every check, with the given columns (1-based) set.
QStringList OidFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // The amounts differ from box to box, so two swapped columns would show: columns 19 to 24 hold
    // 100, 20, 3, 10, 40 and 5, and column 26 holds 7. The last three columns, for the printed
    // mark, the e-mail and the client, start empty.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1", "CA", "BOND A", "LOT 2", "", "100", "20", "3", "10", "40", "5", "CA", "7",
                       "", "", ""};
    // Columns count from 1 and the list from 0: {19, ""} clears fields[18], the 100. The index is
    // not checked here, so a caller stays within 1 to 29.
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

} // namespace

// Checks the import in two steps that touch no table: the order and readers of the columns, then
// the check that a line must pass before anything is stored.
TEST_F(OidFiles, TheTextImportLineHas29ColumnsWithTheDescriptionsAndTheSecondTinNotice)
{
    const TFormDescription& oid = OidDescription();
    const QList<TImportColumn> columns = TextImportColumns(oid);
    ASSERT_EQ(columns.size(), 29);
    // The form's own columns start at index 14, after the name, address, TIN and account. Fourteen
    // names cover indexes 14 to 27, so Original at i = 4 is columns[18], column 19 of the line.
    // Index 28, the client, is checked by its reader below.
    const char* const own[] = {"CFSP",     "Description1", "Description2", "SecondTINNotice", "Original",
                               "Other",    "Early",        "Federal",      "OriginalUS",      "Investment",
                               "State1",   "State1IncomeTax", "Printed",   "Email"};
    for (int i = 0; i < int(std::size(own)); ++i)
        EXPECT_STREQ(columns[14 + i].Field, own[i]) << 14 + i;
    // Indexes count from 0 here: 17 is SecondTINNotice, the 18th column, and 25 is
    // State1IncomeTax, the 26th.
    EXPECT_EQ(columns[14].Reader, TImportReader::Cfsp);
    EXPECT_EQ(columns[17].Reader, TImportReader::Flag);
    EXPECT_EQ(columns[25].Reader, TImportReader::Amount);
    EXPECT_EQ(columns[28].Reader, TImportReader::ClientId);
    EXPECT_FALSE(oid.TextImport.AddAmountsOnRollup);

    struct TCase {
        const char* Name;
        QStringList Line;
        QString Refusal; // empty: the line passes
    };
    // A line one field short and a line one field long get the same refusal, while a wrong TIN
    // type is quoted in its message. The empty amount passes this check although it cannot be
    // stored; the next test shows where it stops.
    const TCase cases[] = {
        {"28 fields", OidFilesLine().mid(1), LoadStr(1022)},
        {"30 fields", OidFilesLine() << QString(), LoadStr(1022)},
        {"the engine's TIN type check", OidFilesLine({{11, "XYZ"}}), LoadStrFmt(1024, {QStringLiteral("XYZ")})},
        {"N/A without a TIN", OidFilesLine({{11, "N/A"}, {12, ""}}), QString()},
        {"a TIN typed in groups", OidFilesLine({{12, "123 45 6789"}}), QString()},
        // Not a number: the second pass's conversion error.
        {"an empty amount", OidFilesLine({{19, ""}}), QString()},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // A refusal arrives as an exception, so both outcomes are compared with the same string. A
        // line that passes when it should be refused fails on its non-empty Refusal, and an
        // unexpected refusal fails because its message is not empty.
        try {
            CheckImportLine(oid, test.Line, 2);
            EXPECT_EQ(test.Refusal, QString());
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), test.Refusal);
        }
    }
}

TEST_F(OidFiles, TheWindowStoresEveryColumnAndStopsAtAnEmptyAmountKeepingTheLinesBefore)
{
    TFormTemplate* window = OpenForm(kOidFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The fourth line has an empty Original and the fifth is good, which tells a stop from a
    // skipped line. The first three vary the marks, the states and the address, so a value stored
    // from the wrong line or column is noticed.
    const QString path = WriteImportLines(
        folder, {OidFilesLine({{18, "X"}, {27, "X"}, {28, "a@b.com"}}),
                 OidFilesLine({{12, "100000002"}, {15, "NY"}, {19, "0"}, {25, ""}, {26, "0"}}),
                 OidFilesLine({{12, "100000003"}, {7, "787011234"}, {9, "X"}, {10, "LONDON UK"}}),
                 OidFilesLine({{12, "100000004"}, {19, ""}}),
                 OidFilesLine({{12, "100000005"}})});
    AnswerTwoPassImport(path, false);
    // The conversion error leaves the command for the application's message.
    QString stopped;
    // If the command returned without an error, stopped would stay empty and the comparison below
    // would fail, so the test proves both that the import stops and with which text.
    try {
        Trigger(window, QStringLiteral("muMainFileImportText"));
    } catch (const EFwError& error) {
        stopped = error.Message();
    }
    EXPECT_EQ(stopped, u"'' is not a valid amount");
    // Three returns stay although the command ended in an error: what was stored before the bad
    // line is not undone. 100000005 is absent as well, for nothing after the stop is read into the
    // table.
    EXPECT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002", "100000003"}));
    EXPECT_EQ(Column("ACME", "SecondTINNotice"), (QStringList{"True", "False", "False"}));
    EXPECT_EQ(Column("ACME", "Printed"), (QStringList{"True", "False", "False"}));
    EXPECT_EQ(Column("ACME", "Email"), (QStringList{"a@b.com", "", ""}));
    // The second line's NY is not stored as a CFSP state, while CA is. The line is still accepted
    // and its other columns are kept.
    EXPECT_EQ(Column("ACME", "CFSP"), (QStringList{"CA", "", "CA"}));
    EXPECT_EQ(Column("ACME", "Description1"), QStringList(3, QStringLiteral("BOND A")));
    EXPECT_EQ(Column("ACME", "Description2"), QStringList(3, QStringLiteral("LOT 2")));
    EXPECT_EQ(Column("ACME", "Original"), (QStringList{"100", "0", "100"}));
    EXPECT_EQ(Column("ACME", "Other"), QStringList(3, QStringLiteral("20")));
    EXPECT_EQ(Column("ACME", "Early"), QStringList(3, QStringLiteral("3")));
    EXPECT_EQ(Column("ACME", "Federal"), QStringList(3, QStringLiteral("10")));
    EXPECT_EQ(Column("ACME", "OriginalUS"), QStringList(3, QStringLiteral("40")));
    EXPECT_EQ(Column("ACME", "Investment"), QStringList(3, QStringLiteral("5")));
    // Box 8 comes from column 25 and not from the CFSP state in column 15. The second line empties
    // column 25 and sets the tax to 0, which gives a blank state and 0.
    EXPECT_EQ(Column("ACME", "State1"), (QStringList{"CA", "", "CA"}));
    EXPECT_EQ(Column("ACME", "State1IncomeTax"), (QStringList{"7", "0", "7"}));
    // A nine-digit ZIP is split on storing: 787011234 becomes 78701 in Zip and 1234 in ZipExt. A
    // five-digit one leaves the extension blank.
    EXPECT_EQ(Column("ACME", "Zip"), (QStringList{"78701", "78701", "78701"}));
    EXPECT_EQ(Column("ACME", "ZipExt"), (QStringList{"", "", "1234"}));
    // The X in column 9 marks the third return as foreign, and its column 10 becomes the third
    // street line.
    EXPECT_EQ(Column("ACME", "Foreign"), (QStringList{"False", "False", "True"}));
    EXPECT_EQ(Column("ACME", "Street3"), (QStringList{"", "", "LONDON UK"}));
    // The line has no column for these five marks. An imported return starts with Summary and Mag
    // set and with the correction and void marks clear.
    for (const char* field : {"Summary", "Mag"})
        EXPECT_EQ(Column("ACME", field), QStringList(3, QStringLiteral("True"))) << field;
    for (const char* field : {"CorrectedG", "CorrectedC", "Void"})
        EXPECT_EQ(Column("ACME", field), QStringList(3, QStringLiteral("False"))) << field;
    // The error passed through the middle of the import, and the command must still leave no
    // transaction open behind it.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

// Rolled up by TIN, a found return keeps every value and takes only a new,
// non-blank e-mail; no amount is added.
TEST_F(OidFiles, ARollupKeepsTheReturnAndTakesOnlyADifferentEmail)
{
    TFormTemplate* window = OpenForm(kOidFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // Four lines make two returns. The second and third have the first line's TIN, the third typed
    // in groups as 123 45 6789, so matching has to work on the digits. The last line has a TIN of
    // its own and becomes a new return.
    const QString path = WriteImportLines(
        folder, {OidFilesLine({{28, "a@b.com"}}),
                 OidFilesLine({{1, "JANE LATER"}, {16, "OTHER"}, {18, "X"}, {19, "900"}, {25, "NY"}, {28, ""}}),
                 OidFilesLine({{12, "123 45 6789"}, {26, "70"}, {27, "X"}, {28, "new@b.com"}}),
                 OidFilesLine({{1, "JOHN ROE"}, {12, "100000002"}})});
    AnswerTwoPassImport(path, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // This must hold before the rest is compared, since the lists below expect exactly two returns
    // in this order.
    ASSERT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002"}));
    EXPECT_EQ(Column("ACME", "Name1"), (QStringList{"JANE DOE", "JOHN ROE"}));
    EXPECT_EQ(Column("ACME", "Description1"), QStringList(2, QStringLiteral("BOND A")));
    EXPECT_EQ(Column("ACME", "SecondTINNotice"), QStringList(2, QStringLiteral("False")));
    // The second line brings 900 and the third 100 again. The stored 100 shows that neither
    // replaced nor added to it; a sum would be 1100.
    EXPECT_EQ(Column("ACME", "Original"), QStringList(2, QStringLiteral("100")));
    EXPECT_EQ(Column("ACME", "State1"), QStringList(2, QStringLiteral("CA")));
    // The third line's 70 is dropped in the same way, even though that line does change the
    // e-mail.
    EXPECT_EQ(Column("ACME", "State1IncomeTax"), QStringList(2, QStringLiteral("7")));
    EXPECT_EQ(Column("ACME", "Printed"), QStringList(2, QStringLiteral("False")));
    EXPECT_EQ(Column("ACME", "Email"), (QStringList{"new@b.com", ""}));
    Close(window);
}

// The descriptions and every amount come only with amounts, of a 2011 or a
// 2012 record alike; box 8 takes the CFSP state only with state tax.
TEST_F(OidFiles, TheIrstaxImportReadsBothYearsAlikeAndBox8OnlyWithStateTax)
{
    QTemporaryDir folder;
    struct TRecord {
        const char* Year;
        const char* Code;     // 747-748
        const char* StateTax; // 723-734
        const char* Notice;   // 544
    };
    // The four records cross the state code with the state tax: a code with tax, a code without,
    // another code with tax, and tax without a code. The years are mixed, so a rule that held for
    // one year alone would break one of the lists below.
    const TRecord records[] = {
        {"2012", "06", "000000000500", "2"},
        {"2011", "06", "000000000000", " "},
        {"2011", "34", "000000000300", "1"},
        {"2012", "  ", "000000000100", "2"},
    };
    QList<QByteArray> payees;
    int n = 0;
    // The number before a value is its position in the record, and n gives the records the TINs
    // 100000000 to 100000003. Amounts are in cents: 000000010000 is 100. The 999.00 at position
    // 103 belongs to none of the compared boxes; OriginalUS is read from 115 and Investment from
    // 127, so a shift by one amount would show as 999.
    for (const TRecord& record : records)
        payees << IrstaxPayeeRecord(QLatin1String(record.Year),
                                    {{12, QStringLiteral("10000000%1").arg(n++)}, {248, QLatin1String(record.Year)},
                                     {488, "TX"}, {544, QLatin1String(record.Notice)},
                                     {547, "MUNICIPAL ZERO COUPON NOTE DUE 2030 SER"},
                                     {723, QLatin1String(record.StateTax)}, {747, QLatin1String(record.Code)},
                                     {55, "000000010000"}, {67, "000000002500"}, {79, "000000000300"},
                                     {91, "000000000100"}, {103, "000000099900"}, {115, "000000000700"},
                                     {127, "000000000900"}});
    const QString path = WriteIrstaxFile(folder, 'D', payees);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kOidFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    // The last argument answers whether payment amounts are imported: true here, false for the
    // second run below.
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The CFSP state follows the code alone: 06 gives CA even where the tax is zero, 34 gives NJ,
    // and a blank code gives a blank state.
    EXPECT_EQ(Column("ACME", "CFSP"), (QStringList{"CA", "CA", "NJ", ""}));
    EXPECT_EQ(Column("ACME", "State1IncomeTax"), (QStringList{"5", "0", "3", "1"}));
    // Box 8 needs both a code and a tax. The second record has 06 but no tax, and the fourth has a
    // tax of 1 but no code, so both stay blank while the tax itself is stored.
    EXPECT_EQ(Column("ACME", "State1"), (QStringList{"CA", "", "NJ", ""}));
    // A 2 at position 544 sets the notice; a 1 or a blank leaves it off.
    EXPECT_EQ(Column("ACME", "SecondTINNotice"), (QStringList{"True", "False", "False", "True"}));
    // The 39 characters at position 547 fill two fields: the first 26 go to Description1 and the
    // 12 after the space to Description2.
    EXPECT_EQ(Column("ACME", "Description1"), QStringList(4, QStringLiteral("MUNICIPAL ZERO COUPON NOTE")));
    EXPECT_EQ(Column("ACME", "Description2"), QStringList(4, QStringLiteral("DUE 2030 SER")));
    const std::pair<const char*, const char*> amounts[] = {{"Original", "100"}, {"Other", "25"},
                                                           {"Early", "3"},      {"Federal", "1"},
                                                           {"OriginalUS", "7"}, {"Investment", "9"}};
    for (const auto& [field, value] : amounts)
        EXPECT_EQ(Column("ACME", field), QStringList(4, QLatin1String(value))) << field;

    // Without payment amounts: the recipient, the notice and the CFSP state only.
    prompter.Clear();
    // The same file is imported again into the same table. Its returns are appended and not merged
    // by TIN, so mid(4) picks the second run's four.
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    EXPECT_EQ(Column("ACME", "CFSP").mid(4), (QStringList{"CA", "CA", "NJ", ""}));
    EXPECT_EQ(Column("ACME", "SecondTINNotice").mid(4), (QStringList{"True", "False", "False", "True"}));
    // Box 8 is blank here even for the records with state tax, since that tax is one of the
    // amounts left out.
    for (const char* field : {"Description1", "Description2", "State1"})
        EXPECT_EQ(Column("ACME", field).mid(4), QStringList(4, QString())) << field;
    for (const char* field : {"State1IncomeTax", "Original", "Other", "Early", "Federal", "OriginalUS", "Investment"})
        EXPECT_EQ(Column("ACME", field).mid(4), QStringList(4, QStringLiteral("0"))) << field;
    Close(window);
}

TEST_F(OidFiles, RollForwardNeverCarriesTheStateAndTheDescriptionsOnlyWithoutInitializing)
{
    // ALPHA has a value in every field compared below, so whatever is dropped can be seen. BRAVO
    // has little more than an NY state and shows what unset fields become.
    AddPriorReturns(kOidFilesRow,
                    {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"CFSP", "CA"}, {"SecondTINNotice", true},
                      {"Original", 500.0}, {"Other", 25.0}, {"Early", 3.0}, {"Federal", 4.0}, {"OriginalUS", 6.0},
                      {"Investment", 7.0}, {"Description1", "BOND A"}, {"Description2", "LOT 2"},
                      {"State1", "CA"}, {"State1IncomeTax", 5.0}, {"CorrectedG", true}, {"Printed", true}},
                     {{"TIN", "200000000"}, {"Name1", "BRAVO"}, {"CFSP", "NY"}}});
    TFormTemplate* window = OpenForm(kOidFilesRow);
    ASSERT_NE(window, nullptr);
    // With no value given, the tick stays as the dialog offers it and its state is returned, so
    // this first run initializes. The second run turns it off. Both append to the same table,
    // which makes four returns.
    EXPECT_TRUE(RollForward(window, std::nullopt)); // "Initialize for a new calendar year" ticked at first
    RollForward(window, false);
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    struct TColumn {
        const char* Field;
        QStringList Values; // initialized: ALPHA, BRAVO; kept: ALPHA, BRAVO
    };
    // Three rules can be read from the rows. The notice and the CA state are carried by both runs,
    // NY by neither. Amounts, descriptions and the correction and printed marks come over only
    // without initializing. State1 and its tax are dropped both times: ALPHA's CA and 5 become
    // blank and 0.
    const TColumn columns[] = {
        {"CFSP", {"CA", "", "CA", ""}},
        {"SecondTINNotice", {"True", "False", "True", "False"}},
        {"Original", {"0", "0", "500", "0"}},
        {"Other", {"0", "0", "25", "0"}},
        {"Early", {"0", "0", "3", "0"}},
        {"Federal", {"0", "0", "4", "0"}},
        {"OriginalUS", {"0", "0", "6", "0"}},
        {"Investment", {"0", "0", "7", "0"}},
        {"Description1", {"", "", "BOND A", ""}},
        {"Description2", {"", "", "LOT 2", ""}},
        {"CorrectedG", {"False", "False", "True", "False"}},
        {"Printed", {"False", "False", "True", "False"}},
        {"State1", {"", "", "", ""}},
        {"State1IncomeTax", {"0", "0", "0", "0"}},
    };
    for (const TColumn& column : columns)
        EXPECT_EQ(Column("ACME", column.Field), column.Values) << column.Field;
    Close(window);
}

// The backup holds the stored order; a file of the same returns with box 8
// and box 10 after the e-mail restores alike, for the restore reads by name.
TEST_F(OidFiles, ABackupWritesTheStoredOrderAndAFileInAnotherOrderRestoresAlike)
{
    // The comma in the name and the quotes in the description test the quoting of the file, and
    // 250.5 and 1.25 the decimals. The second return has zeros and blanks, which must come back as
    // such.
    AddReturns(kOidFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"CFSP", "CA"},
                 {"SecondTINNotice", true}, {"Original", 250.5}, {"Early", 0.0}, {"Investment", 9.0},
                 {"Description1", "BOND \"A\""},
                 {"Description2", "LOT 2"}, {"State1", "CA"}, {"State1IncomeTax", 4.0}, {"Email", "j@s.com"}},
                {{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "ROE LLC"}, {"CFSP", ""},
                 {"SecondTINNotice", false}, {"Original", 0.0}, {"Early", 1.25}, {"Investment", 0.0},
                 {"Description1", ""}, {"Description2", ""}, {"State1", "NY"}, {"State1IncomeTax", 0.0},
                 {"Email", ""}}});
    TFormTemplate* window = OpenForm(kOidFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    // The name is made of the year, the client, the form, and a number with the form's letter. The
    // file is opened under this literal name below, so the backup has to use it too.
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-OID"), QStringLiteral("D")),
              u"FW2012_ACME_1099-OID.00D");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-OID.00D"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // One header line and one line for each of the two returns.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
              "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,ORIGINAL,"
              "OTHER,EARLY,FEDERAL,ORIGINALUS,INVESTMENT,DESCRIPTION1,DESCRIPTION2,STATE1,STATE1INCOMETAX,CREATEDATE,"
              "CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES");
    Close(window);

    // The same lines with STATE1 and STATE1INCOMETAX moved after EMAIL.
    const int state = int(lines[0].indexOf(QStringLiteral("STATE1")));
    const int email = int(lines[0].indexOf(QStringLiteral("EMAIL")));
    // The move below counts on the pair standing before EMAIL, because taking it out shifts EMAIL
    // two places to the left.
    ASSERT_GT(email, state);
    const QString moved = folder.filePath(QStringLiteral("FW2012_ACME_1099-OID.MOVED"));
    {
        TCsvWriter writer;
        ASSERT_TRUE(writer.Open(moved));
        // The loop works on a copy of each line, so the lines read from the backup stay as they
        // were. The header is moved along with the values, which keeps every name over its own
        // column.
        for (QStringList line : lines) {
            const QStringList pair = line.mid(state, 2);
            line.remove(state, 2);
            // STATE1 is at index 33 and EMAIL at 41. With the pair removed EMAIL stands at 39, so
            // the two go in at 40 and 41, which is email - 1 + i.
            for (int i = 0; i < 2; ++i)
                line.insert(email - 1 + i, pair[i]);
            ASSERT_TRUE(writer.WriteLine(line));
        }
        // The writer is closed, and the result checked, before the file is read back, so that the
        // whole text is on disk by then.
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_EQ(ReadCsvFile(moved)[0].mid(email - 3, 4).join(u','), u"BULKTINID,EMAIL,STATE1,STATE1INCOMETAX");

    // These are the thirteen fields given a value above. The two files are restored for two other
    // clients, and both must agree on them.
    const QStringList compared{"TIN", "TINType", "Name1", "CFSP", "SecondTINNotice", "Original", "Early",
                               "Investment", "Description1", "Description2", "State1", "State1IncomeTax", "Email"};
    ExpectRestoresAlike({{"BETA", file}, {"GAMMA", moved}}, compared);
}

TEST_F(OidFiles, ExportAndPrintAndMailNameTheFormsColumns)
{
    // The payer's state number is kept per client and state, not in the return. The row is posted
    // before the printing, which finds it by the return's State1.
    Module().Csid.Append();
    Module().Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    Module().Csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("CA"));
    Module().Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("CA-123-4567"));
    Module().Csid.Post();
    AddReturns(kOidFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Original", 1250.5}, {"Other", 80.0},
                 {"Description1", "BOND A"}, {"Description2", "LOT 2"}, {"Investment", 3.0}, {"State1", "CA"},
                 {"State1IncomeTax", 4.0}}});
    TFormTemplate* window = OpenForm(kOidFilesRow);
    ASSERT_NE(window, nullptr);
    // The names offered include neither the recipient's name and address nor the marks, and the
    // TIN appears as TaxpayerID.
    const QStringList available = ExportFields(window, QStringLiteral("1099-OID"));
    // The dialog lists them in alphabetical order.
    EXPECT_EQ(available.join(u','),
              u"Account,BulkTinResult,CFSP,CreateDate,CreateUser,Description1,Description2,Early,Email,Federal,"
              "Investment,NameControl,Original,OriginalUS,Other,State1,State1IncomeTax,TaxpayerID,UpdateDate,"
              "UpdateUser,W9Date");

    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("D")), u"00D_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00D_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // The first 13 columns are cut off, so the indexes below count from CorrectedG: 14 is
    // Original, 18 and 19 the descriptions, and 22 to 24 the state, the payer's number and the
    // state tax.
    const QStringList columns = lines[0].mid(13);
    EXPECT_EQ(columns.join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Original,Other,Early,Federal,Description1,Description2,OriginalUS,Investment,State1,"
              "PayerState1Number,State1IncomeTax");
    const QStringList row = lines[1].mid(13);
    EXPECT_EQ(lines[1][0], u"1099-OID");
    // Amounts are written as text with a thousands comma and two decimals, so 1250.5 becomes
    // 1,250.50 and must survive the reading as one field.
    EXPECT_EQ(row[14], u"1,250.50");
    EXPECT_EQ(row[18], u"BOND A");
    EXPECT_EQ(row[19], u"LOT 2");
    EXPECT_EQ(row[22], u"CA");
    EXPECT_EQ(row[23], u"CA-123-4567");
    EXPECT_EQ(row[24], u"4.00");
    Close(window);
}
