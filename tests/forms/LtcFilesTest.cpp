// The files of the 1099-LTC window: its 32-column text import with any TIN
// type, the two coded flag pairs and the date certified; the IRSTAX import
// whose foreign mark decides both addresses; roll forward keeping the
// insured; backup with the insured's SSN scrambled; export and print-and-mail.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/ltc/fmLTC.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// The window's own tests hold the same 15 in kLtcRow; the two must change together.
constexpr int kLtcFilesRow = 15;

using LtcFiles = OneFormFilesTest<kLtcFilesRow>;

// A 1099-LTC line that passes every check, with the given columns (0-based) set.
QStringList LtcFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // The place of a value is its column: 10 and 11 are the TIN type and the TIN, 16 and 27 the
    // coded flag pairs, 18 the insured's TIN, 28 the date certified. The tests set columns by
    // these numbers, so the list must stay at 32 fields in this order.
    QStringList fields{"JANE DOE", "",      "1 MAIN ST", "",         "AUSTIN", "TX",    "78701", "",
                       "",         "",      "SSN",       "123456789", "DOE",   "ACCT-1", "100",  "20",
                       "1",        "",      "200000001", "JOHN DOE",  "",      "2 ELM ST", "",   "DALLAS",
                       "TX",       "75201", "",          "1",         "",      "",      "",      ""};
    // The list does not grow here, so a column must lie in 0 to 31; one given twice keeps its
    // later value.
    for (const auto& [column, value] : values)
        fields[column] = value;
    return fields;
}

} // namespace

TEST_F(LtcFiles, TheTextImportLineHas32ColumnsAnyTinTypeAndTheDateCertified)
{
    const TFormDescription& ltc = LtcDescription();
    const QList<TImportColumn> columns = TextImportColumns(ltc);
    ASSERT_EQ(columns.size(), 32);
    const char* const own[] = {"Box1",     "Box2",     "PerDiem",  "Qualified", "InsTIN",     "InsName1",
                               "InsName2", "InsStreet", "InsStreet2", "InsCity", "InsState",  "InsZip",
                               "InsStreet3", "Chronic", "Certified", "Printed",  "Email"};
    // Account at 13 is followed by the form's own 17 columns, so own[0] is column 14 and own[16],
    // Email, is column 30. Column 31 is checked by its reader instead.
    for (int i = 0; i < int(std::size(own)); ++i)
        EXPECT_STREQ(columns[14 + i].Field, own[i]) << 14 + i;
    EXPECT_STREQ(columns[13].Field, "Account");
    // One column feeds two fields under this reader: 1 sets the column's Field, 2 its SecondFlag.
    // A 2 in column 16 leaves PerDiem clear and sets Reimbursed, as the next test stores it.
    EXPECT_EQ(columns[16].Reader, TImportReader::TwoFlagCode);
    EXPECT_STREQ(columns[16].SecondFlag, "Reimbursed");
    EXPECT_EQ(columns[27].Reader, TImportReader::TwoFlagCode);
    EXPECT_STREQ(columns[27].SecondFlag, "Terminal");
    EXPECT_EQ(columns[28].Reader, TImportReader::DateOrBlank);
    EXPECT_EQ(columns[31].Reader, TImportReader::ClientId);

    struct TCase {
        const char* Name;
        QStringList Line;
        int LineNumber;
        QString Refusal; // empty: the line passes
    };
    QStringList shorter = LtcFilesLine();
    shorter.removeLast();
    const TCase cases[] = {
        {"31 fields on line 1", shorter, 1, LoadStr(1023)},
        {"31 fields on line 2", shorter, 2, LoadStr(1022)},
        {"33 fields on line 1", LtcFilesLine() << QString(), 1, LoadStr(1023)},
        {"33 fields on line 3", LtcFilesLine() << QString(), 3, LoadStr(1022)},
        {"any TIN type", LtcFilesLine({{10, "XYZ"}}), 2, QString()},
        {"N/A with a TIN", LtcFilesLine({{10, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"another type without nine digits", LtcFilesLine({{10, "XYZ"}, {11, "12345678"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("XYZ"), QStringLiteral("12345678")})},
        {"MMDDYY", LtcFilesLine({{28, "061512"}}), 2, QString()},
        {"MMDDYYYY", LtcFilesLine({{28, "06152012"}}), 2, QString()},
        {"no latest date", LtcFilesLine({{28, "12312049"}}), 2, QString()},
        {"month 13", LtcFilesLine({{28, "13152012"}}), 4, QStringLiteral("'13/15/2012' is not a valid date")},
        {"no such day", LtcFilesLine({{28, "023012"}}), 4, QStringLiteral("'02/30/2012' is not a valid date")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both outcomes are compared with Refusal: a line that passes needs it empty, so a missed
        // refusal fails here, and a line that throws needs the exact message.
        try {
            CheckImportLine(ltc, c.Line, c.LineNumber);
            EXPECT_EQ(c.Refusal, QString());
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), c.Refusal);
        }
    }
}

TEST_F(LtcFiles, TheWindowStoresTheCodedFlagsTheDateAndTheInsuredCutToItsFields)
{
    TFormTemplate* window = OpenForm(kLtcFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // Column 16 runs through 1, 2 and 3, column 27 through 2, 1 and blank; the 3 and the blank
    // leave both flags of their pair clear. The X in column 8 makes the third return foreign, yet
    // its insured keeps DALLAS beside PARIS FR.
    const QString path = WriteImportLines(
        folder, {LtcFilesLine({{10, "XYZ"}, {16, "1"}, {17, "X"}, {23, "RANCHO CUCAMONGA CA"}, {27, "2"},
                               {28, "061512"}, {29, "X"}, {30, "a@b.com"}}),
                 LtcFilesLine({{11, "100000002"}, {16, "2"}, {25, "752011234"}, {27, "1"}, {28, "06152012"}}),
                 LtcFilesLine({{11, "100000003"}, {8, "X"}, {9, "LONDON UK"}, {16, "3"}, {26, "PARIS FR"}, {27, ""}})});
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // Each list holds one value per return, in the order of the lines. InsCity is cut after 13
    // characters, RANCHO CUCAMONGA CA to RANCHO CUCAMO, and 061512 and 06152012 are stored as the
    // same day.
    ExpectColumns("ACME",
                  {{"TIN", {"123456789", "100000002", "100000003"}},
                   {"TINType", {"XYZ", "SSN", "SSN"}},
                   {"PerDiem", {"True", "False", "False"}},
                   {"Reimbursed", {"False", "True", "False"}},
                   {"Chronic", {"False", "True", "False"}},
                   {"Terminal", {"True", "False", "False"}},
                   {"Certified", {"6/15/2012", "6/15/2012", ""}},
                   {"Qualified", {"True", "False", "False"}},
                   {"InsTIN", {"200000001", "200000001", "200000001"}},
                   {"InsName1", {"JOHN DOE", "JOHN DOE", "JOHN DOE"}},
                   {"InsCity", {"RANCHO CUCAMO", "DALLAS", "DALLAS"}},
                   {"InsZip", {"75201", "752011234", "75201"}},
                   {"InsStreet3", {"", "", "PARIS FR"}},
                   {"Street3", {"", "", "LONDON UK"}},
                   {"Foreign", {"False", "False", "True"}},
                   {"Box1", {"100", "100", "100"}},
                   {"Box2", {"20", "20", "20"}},
                   {"Printed", {"True", "False", "False"}},
                   {"Email", {"a@b.com", "", ""}},
                   {"Apartment", {"", "", ""}}});

    // Rolled up by TIN, a found return takes only a new e-mail.
    const QString rollup = WriteImportLines(
        folder, {LtcFilesLine({{0, "CHANGED"}, {14, "999"}, {16, "2"}, {19, "OTHER"}, {28, ""}, {30, "new@b.com"}})});
    // The line keeps TIN 123456789, that of the first return, while its name, Box1, payment code,
    // insured and blank date differ from what is stored. A value written over would show in the
    // lists below, and a return added would make them four long.
    AnswerTwoPassImport(rollup, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    ExpectColumns("ACME", {{"Name1", {"JANE DOE", "JANE DOE", "JANE DOE"}},
                           {"Box1", {"100", "100", "100"}},
                           {"PerDiem", {"True", "False", "False"}},
                           {"InsName1", {"JOHN DOE", "JOHN DOE", "JOHN DOE"}},
                           {"Certified", {"6/15/2012", "6/15/2012", ""}},
                           {"Email", {"new@b.com", "", ""}}});
    Close(window);
}

// A month of 13 on a later line stops the first pass: nothing is stored.
TEST_F(LtcFiles, AnInvalidDateCertifiedStopsTheImportBeforeAnythingIsWritten)
{
    TFormTemplate* window = OpenForm(kLtcFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The good line comes first, so an import that stored lines as it read them would leave one
    // row behind and fail the count of 0.
    const QString path = WriteImportLines(folder, {LtcFilesLine(), LtcFilesLine({{11, "100000002"}, {28, "13012012"}})});
    prompter.Clear();
    prompter.AnswerFile(path);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // The refusal arrives as a prompt, not as an exception through Trigger, hence the search in
    // the prompter's texts.
    EXPECT_TRUE(prompter.Texts().join(u'|').contains(u"'13/01/2012' is not a valid date"))
        << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Rows(kLtcFilesRow), 0);
    // The stopped run must leave no transaction open, or later writes on this connection would
    // join it.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

// The foreign mark at 247 decides both addresses; the date certified is read
// when set; a malformed one rolls the whole run back.
TEST_F(LtcFiles, TheIrstaxImportReadsBothAddressesByTheForeignMarkAndTheDateWhenSet)
{
    QTemporaryDir folder;
    // Builds one payee record from the position of each value. Several texts are longer than their
    // fields in the table, so that the cutting shows. The amounts carry two implied decimals:
    // 000000150000 is 1500 and 000000002500 is 25.
    const auto payee = [](const char* year, const char* tin, bool foreign, const char* certified) {
        QByteArray record = IrstaxPayeeRecord(
            QLatin1String(year),
            {{11, "2"}, {12, QLatin1String(tin)}, {55, "000000150000"}, {67, "000000002500"},
             {247, foreign ? "1" : " "}, {248, "POLICY HOLDER"}, {368, "1 MAIN ST"},
             {448, "LONDON SW1A 1AA UNITED KINGDOM"}, {488, "TX"}, {490, "787011234"}, {547, "2"},
             {548, "200000001"}, {557, "AN INSURED PERSON WITH A LONG NAME"}, {597, "2 ELM STREET BUILDING FOUR WEST"},
             {637, "PARIS 75008 FRANCE"}, {688, "1"}, {689, QLatin1String(certified)}, {697, "1"}});
        // Replaces eleven bytes by eleven: two for the state, nine for the zip 95354 and its four
        // blanks. With a shorter text the fields from 688 on would slide out of place.
        if (!foreign)
            record.replace(676, 11, "CA95354    ");
        return record;
    };
    const QString path = WriteIrstaxFile(folder, 'T', {payee("2012", "100000001", false, "20120315"),
                                                       payee("2010", "100000002", true, "        ")});
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kLtcFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The same texts at 448 and 637 land in different fields. Domestic, they are cut to 25
    // characters in City and 13 in InsCity; foreign, they go whole into Street3 and InsStreet3,
    // and city, state and zip stay empty. The insured's name is split after 26 characters, its
    // rest going to InsName2.
    ExpectColumns("ACME",
                  {{"TIN", {"100000001", "100000002"}},
                   {"Foreign", {"False", "True"}},
                   {"City", {"LONDON SW1A 1AA UNITED KI", ""}},
                   {"State", {"TX", ""}},
                   {"Zip", {"78701", ""}},
                   {"Street3", {"", "LONDON SW1A 1AA UNITED KINGDOM"}},
                   {"InsTIN", {"200000001", "200000001"}},
                   {"InsName1", {"AN INSURED PERSON WITH A L", "AN INSURED PERSON WITH A L"}},
                   {"InsName2", {"ONG NAME", "ONG NAME"}},
                   {"InsStreet", {"2 ELM STREET BUILDING FOUR", "2 ELM STREET BUILDING FOUR"}},
                   {"InsCity", {"PARIS 75008 F", ""}},
                   {"InsState", {"CA", ""}},
                   {"InsZip", {"95354", ""}},
                   {"InsStreet3", {"", "PARIS 75008 FRANCE"}},
                   {"PerDiem", {"False", "False"}},
                   {"Reimbursed", {"True", "True"}},
                   {"Chronic", {"True", "True"}},
                   {"Terminal", {"False", "False"}},
                   {"Certified", {"3/15/2012", ""}},
                   {"Qualified", {"True", "True"}},
                   // Amounts only of a record of 2011 or 2012.
                   {"Box1", {"1500", "0"}},
                   {"Box2", {"25", "0"}}});

    // A date that is no date: nothing of the run is stored.
    const QString bad = WriteIrstaxFile(folder, 'T', {payee("2012", "100000003", false, "20120315"),
                                                      payee("2012", "100000004", false, "20121301")});
    prompter.Clear();
    AnswerIrstaxImport(prompter, bad, true);
    // The refusal may leave Trigger as an exception or not; either is accepted, since what counts
    // is the state of the table afterwards.
    try {
        Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    } catch (const EFwError&) {
    }
    // These are the two returns of the first run. The good record for 100000003, ahead of the one
    // with month 13, must be gone as well.
    EXPECT_EQ(Rows(kLtcFilesRow), 2);
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

TEST_F(LtcFiles, RollForwardKeepsTheInsuredItsFlagsAndTheDateAndZeroesTheBoxesWhenInitializing)
{
    AddPriorReturns(kLtcFilesRow,
                    {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"Box1", 500.0}, {"Box2", 25.0},
                      {"PerDiem", true}, {"Terminal", true}, {"Qualified", true}, {"Certified", QDate(2011, 6, 30)},
                      {"InsTIN", "200000000"}, {"InsName1", "INSURED A"}, {"InsName2", "CARE OF"},
                      {"InsStreet", "2 ELM ST"}, {"InsStreet2", "UNIT 4"}, {"InsStreet3", "PARIS"},
                      {"InsCity", "DALLAS"}, {"InsState", "TX"}, {"InsZip", "752011234"}, {"CorrectedG", true},
                      {"Printed", true}}});
    TFormTemplate* window = OpenForm(kLtcFilesRow);
    ASSERT_NE(window, nullptr);
    // The order of the two runs is the order of the values below: the first of each list comes
    // from the run that initializes, the second from the one that does not.
    RollForward(window, true);
    RollForward(window, false);
    ExpectColumns("ACME", {{"Box1", {"0", "500"}},
                           {"Box2", {"0", "25"}},
                           {"CorrectedG", {"False", "True"}},
                           {"Printed", {"False", "True"}}});
    // The first pair is spelled out because it gives the list its element type, which the plain
    // braces after it take on. The same value is expected from both runs: initializing touches
    // none of these fields.
    for (const auto& [field, value] :
         {std::pair{"PerDiem", "True"}, {"Reimbursed", "False"}, {"Chronic", "False"}, {"Terminal", "True"},
          {"Qualified", "True"}, {"Certified", "6/30/2011"}, {"InsTIN", "200000000"}, {"InsName1", "INSURED A"},
          {"InsName2", "CARE OF"}, {"InsStreet", "2 ELM ST"}, {"InsStreet2", "UNIT 4"}, {"InsStreet3", "PARIS"},
          {"InsCity", "DALLAS"}, {"InsState", "TX"}, {"InsZip", "752011234"}})
        EXPECT_EQ(Column("ACME", field), QStringList(2, QLatin1String(value))) << field;
    Close(window);
}

// The backup scrambles the policyholder's TIN and type and the insured's SSN;
// the restore gives back the stored digits.
TEST_F(LtcFiles, ABackupScramblesTheInsuredsSsnAndTheRestoreUnscramblesIt)
{
    // The commas in the names put the CSV quoting to the test: InsName1 is compared after the
    // restore.
    AddReturns(kLtcFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"Box1", 250.5},
                 {"Reimbursed", true}, {"InsTIN", "987654321"}, {"InsName1", "SMITH, JANE"},
                 {"Certified", QDate(2012, 3, 15)}}});
    TFormTemplate* window = OpenForm(kLtcFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-LTC"), QStringLiteral("T")),
              u"FW2012_ACME_1099-LTC.00T");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-LTC.00T"));
    const QList<QStringList> lines = ReadCsvFile(file);
    ASSERT_EQ(lines.size(), 2);
    // The file heads its columns in capitals, unlike the table's field names, hence the pairs. The
    // value in the file must differ from the stored one.
    for (const auto& [column, field] : {std::pair{"TIN", "TIN"}, {"TINTYPE", "TINType"}, {"INSTIN", "InsTIN"}}) {
        const qsizetype at = lines[0].indexOf(QLatin1String(column));
        ASSERT_GE(at, 0) << column;
        EXPECT_NE(lines[1][at], Column("ACME", field).first()) << column;
    }
    EXPECT_FALSE(lines[0].contains(QStringLiteral("COUNTER")));
    // InsuredSSN is the insured's number formatted with dashes; a column of it would write in
    // clear the digits that INSTIN scrambles.
    EXPECT_FALSE(lines[0].contains(QStringLiteral("INSUREDSSN")));
    Close(window);

    // Restoring under another client leaves ACME's own return in place to compare with.
    TFormTemplate* beta = OpenForNewClient(kLtcFilesRow, QStringLiteral("BETA"));
    ASSERT_NE(beta, nullptr);
    Restore(beta, file);
    for (const char* field : {"TIN", "TINType", "InsTIN", "InsName1", "Reimbursed", "Certified", "Box1"})
        EXPECT_EQ(Column("BETA", field), Column("ACME", field)) << field;
    // The loop compares the two clients with each other and would pass if both held the same wrong
    // digits; this pins them to the number seeded.
    EXPECT_EQ(Column("BETA", "InsTIN"), QStringList{"987654321"});
    Close(beta);
}

TEST_F(LtcFiles, ExportOffersTheFormattedSsnsAndPrintAndMailTheInsuredsBlock)
{
    AddReturns(kLtcFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Box1", 1250.5}, {"PerDiem", true},
                 {"InsTIN", "987654321"}, {"InsName1", "John Doe"}, {"InsCity", "Dallas"},
                 {"Certified", QDate(2012, 3, 15)}, {"Chronic", true}}});
    TFormTemplate* window = OpenForm(kLtcFilesRow);
    ASSERT_NE(window, nullptr);
    const QStringList available = ExportFields(window, QStringLiteral("1099-LTC"));
    // The dialog lists them in alphabetical order; never the raw TINs.
    EXPECT_EQ(available.join(u','),
              u"Account,Box1,Box2,BulkTinResult,Certified,Chronic,CreateDate,CreateUser,Email,InsCity,InsName1,"
              "InsName2,InsState,InsStreet,InsStreet2,InsStreet3,InsZip,InsuredSSN,NameControl,PerDiem,Qualified,"
              "Reimbursed,TaxpayerID,Terminal,UpdateDate,UpdateUser,W9Date");

    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("T")), u"00T_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00T_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // The first 13 columns are skipped in the header and in the row alike, so an index into row is
    // the place of a name in this list: Box1 is 15, InsuredSSN 19, Certified 30. A column put in
    // before one of them moves its index.
    EXPECT_EQ(lines[0].mid(13).join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Qualified,Box1,Box2,PerDiem,Reimbursed,InsuredSSN,InsName1,InsName2,InsStreet,InsStreet2,"
              "InsStreet3,InsCity,InsState,InsZip,Chronic,Terminal,Certified");
    EXPECT_EQ(lines[1][0], u"1099-LTC");
    const QStringList row = lines[1].mid(13);
    // Values come out formatted: 1250.5 gets a thousands comma and two decimals, and the date its
    // leading zeros, where the stored columns above read 3/15/2012.
    EXPECT_EQ(row[15], u"1,250.50");
    EXPECT_EQ(row[19], u"987-65-4321");
    EXPECT_EQ(row[30], u"03/15/2012");
    Close(window);
}
