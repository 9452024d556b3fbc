// The files of the 5498 window: its 39-column text import with the RMD date
// and the postponed contribution's year checked in the first pass, in any
// locale; the IRSTAX import of the CFSP state always and of the amounts,
// marks, codes and RMD date by the record's year; roll forward; backup;
// export and print-and-mail.
#include <QLocale>
#include <QTemporaryDir>

#include <clocale>
#include <string>

#include "FormFilesTestSupport.h"
#include "forms/5498/Fm5498.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// The row of the 5498 itself, the one PayeeWordWindow calls Ira. It is a constant expression
// because the fixture takes it as a template argument.
constexpr int kL5498FilesRow = 23;

// Dates read as month/day/year whatever the process's locale says; the
// locale is put back afterwards.
class TL5498FilesGermanLocale {
public:
    // The initializers save the old state before the body changes any of it. The name setlocale
    // returns is copied into a string, since its buffer may be overwritten by the next setlocale
    // call.
    TL5498FilesGermanLocale()
        : FLocale(QLocale()), FHadLcAll(qEnvironmentVariableIsSet("LC_ALL")), FLcAll(qgetenv("LC_ALL")),
          FC(std::setlocale(LC_ALL, nullptr))
    {
        // LC_ALL outranks the other locale variables, and setlocale with an empty name reads the
        // environment, so the variable has to be set first. If the system lacks this locale,
        // setlocale changes nothing and only Qt's default below turns German.
        qputenv("LC_ALL", "de_DE.UTF-8");
        std::setlocale(LC_ALL, "");
        // Qt keeps a default locale of its own, separate from the C library's, so both are
        // switched.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~TL5498FilesGermanLocale()
    {
        // A variable that was unset must become unset again; setting it to an empty value would
        // not be the same.
        if (FHadLcAll)
            qputenv("LC_ALL", FLcAll);
        else
            qunsetenv("LC_ALL");
        std::setlocale(LC_ALL, FC.c_str());
        QLocale::setDefault(FLocale);
    }

private:
    QLocale FLocale;
    // Needed because qgetenv returns an empty array both for an unset variable and for an empty
    // one.
    bool FHadLcAll;
    QByteArray FLcAll;
    std::string FC;
};

class L5498Files : public OneFormFilesTest<kL5498FilesRow> {
protected:
    // As a member it is built after the base class and destroyed before it, so SetUp, the test
    // body and TearDown all run under the German locale.
    TL5498FilesGermanLocale german;
};

// A 5498 line that passes every check, with the given columns (counted from 0) set.
QStringList L5498FilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // Counted from 0, CFSP is column 14, the amounts start at 15, the IRA mark is 21, the RMD date
    // 29, the postponed contribution's year 32, the e-mail 37 and the client id 38. The tests
    // address columns by these numbers, so adding or moving a value here shifts their overrides.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1",
                       // CFSP, boxes 1 to 6, the four kinds of IRA
                       "", "1000", "0", "0", "0", "5000", "0", "X", "", "", "",
                       // boxes 8 to 10, 11, 12a, 12b, 13a, 13b, 13c, 14a, 14b
                       "0", "0", "0", "", "", "0", "0", "", "", "0", "",
                       // printed, e-mail, client id
                       "", "", ""};
    // Overwrites existing columns only, so a line keeps its 39 fields; a column number must lie
    // between 0 and 38.
    for (const auto& [column, value] : values)
        fields[column] = value;
    return fields;
}

} // namespace

TEST_F(L5498Files, TheTextImportLineHas39ColumnsAndChecksTheRmdDateAndTheYearInAnyLocale)
{
    const TFormDescription& ira = Fm5498Description();
    const QList<TImportColumn> columns = TextImportColumns(ira);
    ASSERT_EQ(columns.size(), 39);
    ASSERT_EQ(L5498FilesLine().size(), 39);
    const char* const own[] = {"CFSP", "IRA", "Rollover", "RothIRAConversion", "Rechar", "FairMarket",
                               "LifeInsurance", "IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "SEP", "SIMPLE",
                               "RothIRA", "RMDInd", "Box12a", "Box12b", "Box13a", "Box13b", "Box13c", "Box14a",
                               "Box14b", "Printed", "Email"};
    // The form's own columns follow the 14 common ones: 24 names, from CFSP at 14 to Email at 37.
    // The client id at 38 is checked separately below.
    for (int i = 0; i < int(std::size(own)); ++i)
        EXPECT_STREQ(columns[14 + i].Field, own[i]) << 14 + i;
    EXPECT_EQ(columns[14].Reader, TImportReader::Cfsp);
    EXPECT_EQ(columns[29].Reader, TImportReader::DateOrKept);
    EXPECT_TRUE(columns[29].AnyLatestDate);
    // Box13b is read as plain text, so it is not the reader that turns down a year like 20X2,
    // which the cases below expect to be refused.
    EXPECT_EQ(columns[32].Reader, TImportReader::Text);
    EXPECT_EQ(columns[38].Reader, TImportReader::ClientId);

    // Each case ends in the message expected for its line; an empty one means that the line
    // passes. Six digits are rewritten as a date before they are checked, so 133114 is reported as
    // 13/31/2014. 31.12.2014 is how German writes a date, and it must be refused even though the
    // process runs under that locale.
    const TImportLineCase cases[] = {
        {"no RMD date", L5498FilesLine({{29, ""}}), 2, QString()},
        {"blanks for an RMD date", L5498FilesLine({{29, "   "}}), 2, QString()},
        {"MMDDYY", L5498FilesLine({{29, "123114"}}), 2, QString()},
        {"month/day/year", L5498FilesLine({{29, "12/31/2014"}}), 2, QString()},
        {"any latest date", L5498FilesLine({{29, "12312030"}}), 2, QString()},
        {"four digits", L5498FilesLine({{29, "1231"}}), 2, QStringLiteral("Bad RMD Date: 1231")},
        {"day/month/year", L5498FilesLine({{29, "31.12.2014"}}), 2, QStringLiteral("Bad RMD Date: 31.12.2014")},
        {"named as rewritten", L5498FilesLine({{29, "133114"}}), 2, QStringLiteral("Bad RMD Date: 13/31/2014")},
        {"a year", L5498FilesLine({{31, "500"}, {32, "2012"}}), 2, QString()},
        {"no year", L5498FilesLine({{32, ""}}), 2, QString()},
        {"a year with a letter", L5498FilesLine({{32, "20X2"}}), 2,
         QStringLiteral("Bad postponed contribution year: 20X2")},
        // The TIN checks come first, the date before the year.
        {"a bad TIN and a bad date", L5498FilesLine({{11, "1234"}, {29, "1231"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("SSN"), QStringLiteral("1234")})},
        {"a bad date and a bad year", L5498FilesLine({{29, "1231"}, {32, "20X2"}}), 2,
         QStringLiteral("Bad RMD Date: 1231")},
    };
    ExpectImportLineChecks(ira, cases);
}

// The RMD date as month/day/year (none for a blank column), the CFSP state
// only where combined filing takes it; rollup by TIN keeps the row found but
// takes a new e-mail; a bad year on a later line stops the first pass with
// nothing stored.
TEST_F(L5498Files, TheWindowStoresTheRmdDateAndACfspStateAndRollsUpOnlyTheEmail)
{
    TFormTemplate* window = OpenForm(kL5498FilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString path = WriteImportLines(
        folder, {L5498FilesLine({{14, "CA"}, {28, "X"}, {29, "123114"}, {30, "250"}, {31, "500"}, {32, "2011"},
                               {33, "FD"}, {37, "a@b.com"}}),
                 L5498FilesLine({{11, "100000002"}, {14, "TX"}, {21, ""}, {24, "X"}, {29, ""}, {35, "QR"}}),
                 L5498FilesLine({{14, "AZ"}, {15, "999"}, {29, "010113"}, {37, "new@b.com"}})});
    // The answers are queued before the trigger because the import asks its questions while the
    // command runs.
    AnswerTwoPassImport(path, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // Three lines make two rows. Asserted first, since the column lists below rely on this number
    // and order.
    ASSERT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002"}));
    ExpectColumns("ACME", {{"CFSP", {"CA", ""}},
                           {"IRA", {"1000", "1000"}},
                           {"FairMarket", {"5000", "5000"}},
                           {"IRAInd", {"True", "False"}},
                           {"RothIRAInd", {"False", "True"}},
                           {"RMDInd", {"True", "False"}},
                           {"Box12a", {"12/31/2014", ""}},
                           {"Box12b", {"250", "0"}},
                           {"Box13a", {"500", "0"}},
                           {"Box13b", {"2011", ""}},
                           {"Box13c", {"FD", ""}},
                           {"Box14b", {"", "QR"}},
                           {"Email", {"new@b.com", ""}}});
    // The import must not leave its transaction open, neither here nor after a failure.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());

    // The good line comes first on purpose: if lines were stored as they are read, 100000009 would
    // be in the table by the time the bad year turns up.
    const QString bad = WriteImportLines(
        folder, {L5498FilesLine({{11, "100000009"}}), L5498FilesLine({{11, "100000010"}, {32, "20X2"}})});
    prompter.Clear();
    // Only the file name is queued, since the run ends in the first pass.
    prompter.AnswerFile(bad);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_TRUE(prompter.Told(QStringLiteral("Bad or missing import data!")));
    EXPECT_TRUE(prompter.Told(QStringLiteral("Bad postponed contribution year: 20X2"))) << prompter.Last().Text.toStdString();
    // Still the two rows of the first import.
    EXPECT_EQ(Rows(kL5498FilesRow), 2);
    Close(window);
}

// CFSP from 747-748 of every record, with or without payment amounts; with
// them the amounts and marks of any year, the codes and RMD date at their
// 2011 or 2012 places, none of those of a 2010 record; a blank date is none,
// one that does not read stores nothing of the run.
TEST_F(L5498Files, TheIrstaxImportReadsCfspAlwaysAndTheCodesAndDateAtTheRecordYearsPlaces)
{
    QTemporaryDir folder;
    // Builds one payee record from pairs of position and text, with positions counted from 1 as in
    // the record layout. Amounts are 12 digits in cents: 000000100000 at 55 is 1,000.00 for IRA,
    // 000000001000 at 115 is 10.00 for LifeInsurance, and 000000002500 at 199 is 25.00 for Box14a.
    const auto payee = [](const char* year, const char* tin, std::initializer_list<std::pair<int, QString>> own) {
        QList<std::pair<int, QString>> stretches{{12, QLatin1String(tin)}, {248, QLatin1String(year)}, {488, "TX"},
                                                 {55, "000000100000"}, {115, "000000001000"},
                                                 {127, "000000999900"}, {199, "000000002500"}};
        // The record's own stretches go last, so they win over a default at the same position.
        stretches.append(QList<std::pair<int, QString>>(own));
        QByteArray record = IrstaxPayeeRecord(QLatin1String(year), {});
        // Each text replaces exactly as many bytes as it has characters, so the record keeps its
        // length and later positions do not move. The -1 turns a position into an index.
        for (const auto& [at, text] : stretches)
            record.replace(at - 1, text.size(), text.toLatin1());
        return record;
    };
    // The five places from 547 are marks: the first is IRA, the second SEP, the fifth RMD. A 2012
    // record has its code at 556, a second one at 564 and the date at 566; a 2011 record has them
    // at 556, 558 and 562. The 2010 record carries a date at both places, so reading either one
    // would show up in Box12a.
    const QString path = WriteIrstaxFile(
        folder, 'L',
        {payee("2012", "100000001", {{547, "11111"}, {552, "2011"}, {556, "EO13496 "}, {564, "QR"},
                                     {566, "20141231"}, {747, "06"}}),
         payee("2011", "100000002", {{547, "1    "}, {552, "2010"}, {556, "FD"}, {558, "BR"}, {562, "20111015"},
                                     {747, "04"}}),
         payee("2012", "100000003", {{547, "    1"}, {552, "    "}, {566, "        "}, {747, "  "}}),
         payee("2010", "100000004", {{547, " 1   "}, {552, "2009"}, {556, "FD"}, {562, "20101015"},
                                     {566, "20101015"}, {747, "06"}})});
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kL5498FilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    // Here true asks for the payment amounts; the second run below passes false.
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // One value per record, in file order. The last, of 2010, has its state, amounts and SEP mark
    // but no year, codes or date. State codes 06 and 04 become CA and AZ, and a blank one stays
    // empty.
    ExpectColumns("ACME", {{"CFSP", {"CA", "AZ", "", "CA"}},
                           {"IRA", {"1000", "1000", "1000", "1000"}},
                           {"LifeInsurance", {"10", "10", "10", "10"}},
                           {"Box14a", {"25", "25", "25", "25"}},
                           {"IRAInd", {"True", "True", "False", "False"}},
                           {"SEPInd", {"True", "False", "False", "True"}},
                           {"RMDInd", {"True", "False", "True", "False"}},
                           {"Box13b", {"2011", "2010", "", ""}},
                           {"Box13c", {"EO13496", "FD", "", ""}},
                           {"Box14b", {"QR", "BR", "", ""}},
                           {"Box12a", {"12/31/2014", "10/15/2011", "", ""}}});

    // The same file again, without payment amounts. The TINs are already in the table, yet the run
    // adds four more rows, and mid(4) skips those of the first run.
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    EXPECT_EQ(Column("ACME", "CFSP").mid(4), (QStringList{"CA", "AZ", "", "CA"}));
    // Without the amounts the marks, codes and date stay out as well, although the records hold
    // them; only the CFSP state is read.
    EXPECT_EQ(Column("ACME", "IRAInd").mid(4), QStringList(4, QStringLiteral("False")));
    EXPECT_EQ(Column("ACME", "IRA").mid(4), QStringList(4, QStringLiteral("0")));
    EXPECT_EQ(Column("ACME", "Box13c").mid(4), QStringList(4, QString()));
    EXPECT_EQ(Column("ACME", "Box12a").mid(4), QStringList(4, QString()));

    // 20141331 is month 13, day 31. The record before it is good, which shows whether a failing
    // run keeps what it had already read.
    const QString bad = WriteIrstaxFile(folder, 'L', {payee("2012", "100000005", {{566, "20141231"}}),
                                                      payee("2012", "100000006", {{566, "20141331"}})});
    prompter.Clear();
    AnswerIrstaxImport(prompter, bad, true);
    QString refusal;
    // The failure leaves Trigger as an exception. If nothing is thrown, refusal stays empty and
    // the comparison below fails.
    try {
        Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    } catch (const EFwError& error) {
        refusal = error.Message();
    }
    EXPECT_EQ(refusal, u"'13/31/2014' is not a valid date");
    // Four rows from each of the two good runs; 100000005 is not among them, so the whole run was
    // undone.
    EXPECT_EQ(Rows(kL5498FilesRow), 8);
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

// Initializing is offered first (the form keeps no amounts): the rows come
// without boxes, marks or RMD date; last year's CFSP state comes along only
// where combined filing takes it, also when initializing.
TEST_F(L5498Files, RollForwardInitializesFirstClearsTheBoxesAndMarksAndKeepsAParticipatingCfspState)
{
    // ALPHA fills nearly every kind of field, so whatever initializing fails to clear shows.
    // BRAVO's TX is a state that combined filing does not take, and must be dropped in both runs.
    AddPriorReturns(kL5498FilesRow,
                    {{{"TIN", "100000000"}, {"TINType", "SSN"}, {"Name1", "ALPHA"}, {"CFSP", "CA"}, {"IRA", 500.0},
                      {"LifeInsurance", 20.0}, {"IRAInd", true}, {"RothIRAInd", true}, {"RMDInd", true},
                      {"Box12a", QDate(2012, 12, 31)}, {"Box12b", 300.0}, {"Box13a", 100.0}, {"Box13b", "2011"},
                      {"Box13c", "FD"}, {"Box14b", "QR"}, {"Email", "a@b.com"}},
                     {{"TIN", "200000000"}, {"TINType", "EIN"}, {"Name1", "BRAVO"}, {"CFSP", "TX"},
                      {"SEPInd", true}}});
    TFormTemplate* window = OpenForm(kL5498FilesRow);
    ASSERT_NE(window, nullptr);
    // With no choice given the run goes as offered, and the result must say that this was
    // initializing. The second run declines it and adds its rows after the first two instead of
    // replacing them.
    EXPECT_TRUE(RollForward(window, std::nullopt));
    RollForward(window, false);
    // Fixes the row order that the four-value lists below depend on: places 1 and 2 are the
    // initialized rows, 3 and 4 the kept ones. ALPHA's IRA of 500 may therefore appear only in
    // third place.
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    // initialized: ALPHA, BRAVO; kept: ALPHA, BRAVO
    ExpectColumns("ACME", {{"CFSP", {"CA", "", "CA", ""}},
                           {"Email", {"a@b.com", "", "a@b.com", ""}},
                           {"IRA", {"0", "0", "500", "0"}},
                           {"LifeInsurance", {"0", "0", "20", "0"}},
                           {"IRAInd", {"False", "False", "True", "False"}},
                           {"SEPInd", {"False", "False", "False", "True"}},
                           {"RothIRAInd", {"False", "False", "True", "False"}},
                           {"RMDInd", {"False", "False", "True", "False"}},
                           {"Box12a", {"", "", "12/31/2012", ""}},
                           {"Box12b", {"0", "0", "300", "0"}},
                           {"Box13b", {"", "", "2011", ""}},
                           {"Box13c", {"", "", "FD", ""}},
                           {"Box14b", {"", "", "QR", ""}}});
    Close(window);
}

TEST_F(L5498Files, ABackupHoldsEveryStoredFieldUnderTheFileCode00LAndRestoresAlike)
{
    // The comma in one name and the quotes in the other test the quoting of the CSV file. The
    // second return has no Box12a, so an absent date has to survive the round trip too.
    AddReturns(kL5498FilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"CFSP", "CA"}, {"IRA", 250.5},
                 {"IRAInd", true}, {"RMDInd", true}, {"Box12a", QDate(2013, 4, 1)}, {"Box12b", 80.0},
                 {"Box13a", 10.0}, {"Box13b", "2011"}, {"Box13c", "EO13496"}, {"SEPInd", false}, {"Box14a", 0.0},
                 {"Email", "j@s.com"}},
                {{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "ROE \"IRA\" TRUST"}, {"IRA", 0.0},
                 {"IRAInd", false}, {"SEPInd", true}, {"RMDInd", false}, {"Box12b", 0.0}, {"Box13a", 0.0},
                 {"Box14a", 5.0}, {"Box14b", "QR"}}});
    TFormTemplate* window = OpenForm(kL5498FilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    // The name is made of the tax year, the client and the form, with the form's file code as its
    // extension.
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("5498"), QStringLiteral("L")),
              u"FW2012_ACME_5498.00L");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_5498.00L"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // The header and one line for each return.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
              "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,IRA,ROLLOVER,"
              "ROTHIRACONVERSION,RECHAR,FAIRMARKET,LIFEINSURANCE,IRAIND,SEPIND,SIMPLEIND,ROTHIRAIND,SEP,SIMPLE,"
              "ROTHIRA,RMDIND,BOX12A,BOX12B,BOX13A,BOX13B,BOX13C,BOX14A,BOX14B,CREATEDATE,CREATEUSER,UPDATEDATE,"
              "UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES");
    // The column is looked up by its name in the header, so the checks below do not depend on its
    // position.
    const int date = int(lines[0].indexOf(QStringLiteral("BOX12A")));
    EXPECT_EQ(lines[1][date], u"04/01/2013");
    EXPECT_EQ(lines[2][date], u"");
    EXPECT_EQ(lines[1].indexOf(QStringLiteral("123456789")), -1); // the TIN is scrambled
    Close(window);

    // Restores the file into another client, BETA, and compares the listed fields. TIN is among
    // them, so the restore has to bring back the number that the file holds only in scrambled
    // form.
    ExpectRestoresAlike({{"BETA", file}},
                        {"TIN", "TINType", "Name1", "CFSP", "IRA", "IRAInd", "SEPInd", "RMDInd", "Box12a", "Box12b",
                         "Box13a", "Box13b", "Box13c", "Box14a", "Box14b", "Email"});
    // The file pads the date to 04/01/2013, while the table reads back as 4/1/2013; a return
    // without a date stays without one.
    EXPECT_EQ(Column(QStringLiteral("BETA"), "Box12a"), (QStringList{"4/1/2013", ""}));
}

TEST_F(L5498Files, ExportAndPrintAndMailNameTheFormsColumns)
{
    AddReturns(kL5498FilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "Jane Doe"}, {"IRA", 1250.5},
                 {"RMDInd", true}, {"Box12b", 300.0}, {"Box13b", "2012"}}});
    TFormTemplate* window = OpenForm(kL5498FilesRow);
    ASSERT_NE(window, nullptr);
    // The dialog lists them in alphabetical order; never the raw TINs.
    EXPECT_EQ(ExportFields(window, QStringLiteral("5498")).join(u','),
              u"Account,Box12a,Box12b,Box13a,Box13b,Box13c,Box14a,Box14b,BulkTinResult,CFSP,CreateDate,CreateUser,"
              "Email,FairMarket,IRA,IRAInd,LifeInsurance,NameControl,Rechar,RMDInd,Rollover,RothIRA,"
              "RothIRAConversion,RothIRAInd,SEP,SEPInd,SIMPLE,SIMPLEInd,TaxpayerID,UpdateDate,UpdateUser,W9Date");

    // Unlike in the backup's name, the file code comes first here, then the client.
    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("L")), u"00L_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00L_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // The first 13 columns are skipped here and in the row below, so both lists use the same
    // index: 14 is IRA, 27 RMDInd, 28 Box12a, 29 Box12b and 31 Box13b.
    EXPECT_EQ(lines[0].mid(13).join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,IRA,Rollover,RothIRAConversion,Rechar,FairMarket,LifeInsurance,IRAInd,SEPInd,SIMPLEInd,"
              "RothIRAInd,SEP,SIMPLE,RothIRA,RMDInd,Box12a,Box12b,Box13a,Box13b,Box13c,Box14a,Box14b");
    EXPECT_EQ(lines[1][0], u"5498");
    const QStringList row = lines[1].mid(13);
    // Grouped with a comma and given two decimals, although the German locale is in force and
    // would write 1.250,50.
    EXPECT_EQ(row[14], u"1,250.50");
    EXPECT_EQ(row[27], u"X");
    EXPECT_EQ(row[28], u""); // no RMD date
    EXPECT_EQ(row[29], u"300.00");
    EXPECT_EQ(row[31], u"2012");
    Close(window);
}
