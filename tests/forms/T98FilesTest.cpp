// The files of the 1098 window: its 32-column text import with the apartment
// and the occupancy period, an empty date the year's first or last day and a
// date outside the tax year refused; the IRSTAX import of the three amounts;
// roll forward to the whole new year, a return not owned to the last day of
// last year left out and the description erased on request; backup and
// restore in the 1098 file's own column order and in the table's.
#include <QCheckBox>
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/1098/Fmt98.h"
#include "forms/s/fmS.h"
#include "foundation/CsvWriter.h"
#include "foundation/FWDMod.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/RollFwd.h"
#include "frame/TextImport.h"
#include "platform/Table.h"

namespace {

constexpr int kT98FilesRow = 17;

using T98Files = OneFormFilesTest<kT98FilesRow>;

// A 1098 line that passes every check, with the given columns (counted from 0) set.
QStringList T98FilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "4B", "SSN",
                       "123456789", "DOE", "LN-1",
                       // from, to, shares, %Mnt, the four description lines
                       "010112", "123112", "50", "100", "", "", "", "",
                       // interest, points, refund, real estate taxes, amortization, capital reserve
                       "1200.50", "300", "25", "0", "0", "0",
                       // printed, e-mail, client id
                       "", "", ""};
    for (const auto& [column, value] : values)
        fields[column] = value;
    return fields;
}

QString T98FilesOutsideYear(const char* text)
{
    return LoadStrFmt(1030, {QLatin1String(text), QStringLiteral("2012")});
}

} // namespace

TEST_F(T98Files, TheTextImportLineHas32ColumnsWithTheApartmentAndTheOccupancyPeriod)
{
    const TFormDescription& form = T98Description();
    const QList<TImportColumn> columns = TextImportColumns(form);
    ASSERT_EQ(columns.size(), 32);
    ASSERT_EQ(T98FilesLine().size(), 32);
    const char* const fields[] = {"Street3", "Apartment", "TINType", "TIN", "NameControl", "Account", "OwnedFrom",
                                  "OwnedTo", "TotalShares", "MntPaidPct", "Desc1", "Desc2", "Desc3", "Desc4",
                                  "Interest", "PointsPaid", "Refund", "RETax", "Amortization", "CapitalReserve",
                                  "Printed", "Email"};
    for (int i = 0; i < int(std::size(fields)); ++i)
        EXPECT_STREQ(columns[9 + i].Field, fields[i]) << 9 + i;
    EXPECT_EQ(columns[31].Reader, TImportReader::ClientId);

    const TImportLineCase cases[] = {
        {"31 fields on line 1", T98FilesLine().mid(1), 1, LoadStr(1023)},
        {"31 fields on a later line", T98FilesLine().mid(1), 2, LoadStr(1022)},
        // The TIN type first, even before a date that is refused.
        {"an unknown TIN type", T98FilesLine({{11, "XYZ"}, {15, "010111"}}), 2,
         LoadStrFmt(1024, {QStringLiteral("XYZ")})},
        {"N/A with a TIN", T98FilesLine({{11, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"an SSN of eight digits", T98FilesLine({{12, "1234 5678"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("SSN"), QStringLiteral("12345678")})},
        {"eight digits", T98FilesLine({{15, "07012012"}, {16, "12312012"}}), 2, QString()},
        {"as written", T98FilesLine({{15, "7/1/2012"}}), 2, QString()},
        {"no dates", T98FilesLine({{15, ""}, {16, ""}}), 2, QString()},
        {"one day", T98FilesLine({{15, "123112"}, {16, ""}}), 2, QString()},
        {"from last year", T98FilesLine({{15, "123111"}}), 2, T98FilesOutsideYear("12/31/2011")},
        {"to next year", T98FilesLine({{16, "01012013"}}), 2, T98FilesOutsideYear("01/01/2013")},
        {"no such day", T98FilesLine({{15, "02302012"}}), 2, T98FilesOutsideYear("02/30/2012")},
        {"no date at all", T98FilesLine({{16, "SOON"}}), 2, T98FilesOutsideYear("SOON")},
        {"a reversed period", T98FilesLine({{15, "070112"}, {16, "030112"}}), 2,
         QStringLiteral("Occupancy period 07/01/2012 to 03/01/2012?")},
        {"a last day before the year's start", T98FilesLine({{15, ""}, {16, "010112"}}), 2, QString()},
    };
    ExpectImportLineChecks(form, cases);
}

// A new row keeps its imported apartment; empty dates give the year's first
// and last day; a rolled-up TIN keeps its values but for the e-mail.
TEST_F(T98Files, TheWindowStoresTheApartmentAndTheWholeYearForEmptyDates)
{
    TFormTemplate* window = OpenForm(kT98FilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString path = WriteImportLines(
        folder, {T98FilesLine({{15, "070112"}, {16, "12/31/2012"}, {17, "12.5"}, {18, "50"}, {19, "UNIT 4B"},
                               {26, "500"}, {29, "X"}, {30, "a@b.com"}}),
                 T98FilesLine({{10, ""}, {12, "100000002"}, {15, ""}, {16, ""}, {23, "0"}, {24, "0"}, {25, "0"}})});
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    ASSERT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002"}));
    ExpectColumns("ACME", {{"Apartment", {"4B", ""}},
                           {"OwnedFrom", {"7/1/2012", "1/1/2012"}},
                           {"OwnedTo", {"12/31/2012", "12/31/2012"}},
                           {"TotalShares", {"12.5", "50"}},
                           {"MntPaidPct", {"50", "100"}},
                           {"Desc1", {"UNIT 4B", ""}},
                           {"Interest", {"1200.5", "0"}},
                           {"PointsPaid", {"300", "0"}},
                           {"Refund", {"25", "0"}},
                           {"RETax", {"500", "0"}},
                           {"Printed", {"True", "False"}},
                           {"Email", {"a@b.com", ""}},
                           {"Mag", {"True", "True"}}});

    const QString again = WriteImportLines(
        folder, {T98FilesLine({{10, "9Z"}, {15, "030112"}, {23, "1"}, {30, "new@b.com"}})});
    AnswerTwoPassImport(again, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    ExpectColumns("ACME", {{"Apartment", {"4B", ""}},
                           {"OwnedFrom", {"7/1/2012", "1/1/2012"}},
                           {"Interest", {"1200.5", "0"}},
                           {"Email", {"new@b.com", ""}}});

    // A date of last year on the second line: nothing of the file is stored.
    const QString late = WriteImportLines(
        folder, {T98FilesLine({{12, "100000009"}}), T98FilesLine({{12, "100000010"}, {16, "123111"}})});
    prompter.Clear();
    prompter.AnswerFile(late);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_TRUE(prompter.Told(T98FilesOutsideYear("12/31/2011"))) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Rows(kT98FilesRow), 2);
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

// With payment amounts a record of 2011 or 2012 gives interest, points and
// refund at 55, 67 and 79; a 2010 record and a run without them none.
TEST_F(T98Files, TheIrstaxImportReadsTheThreeAmountsOfTheYear)
{
    QTemporaryDir folder;
    const auto payee = [](const char* year, const char* tin) {
        return IrstaxPayeeRecord(QLatin1String(year),
                                 {{11, "2"}, {12, QLatin1String(tin)}, {55, "000000120050"}, {67, "000000030000"},
                                  {79, "000000002500"}, {248, "JANE DOE"}, {368, "1 MAIN ST 4B"}, {448, "AUSTIN"},
                                  {488, "TX"}, {490, "78701"}});
    };
    const QString path = WriteIrstaxFile(
        folder, '3', {payee("2012", "100000001"), payee("2011", "100000002"), payee("2010", "100000003")});
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kT98FilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    ExpectColumns("ACME", {{"TIN", {"100000001", "100000002", "100000003"}},
                           {"Street", {"1 MAIN ST 4B", "1 MAIN ST 4B", "1 MAIN ST 4B"}},
                           {"Interest", {"1200.5", "1200.5", "0"}},
                           {"PointsPaid", {"300", "300", "0"}},
                           {"Refund", {"25", "25", "0"}}});

    prompter.Clear();
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    EXPECT_EQ(Column("ACME", "Interest").mid(3), QStringList(3, QStringLiteral("0")));
    Close(window);
}

// Returns owned to December 31 of last year come forward for the whole new
// year; one owned to June 30 and one without an end are left out and counted.
// The dialog's 1098 box, offered by this window alone, leaves last year's
// description out.
TEST_F(T98Files, RollForwardTakesReturnsOwnedToTheYearsEndAndErasesTheDescriptionOnRequest)
{
    AddPriorReturns(kT98FilesRow,
                    {{{"TIN", "100000001"}, {"TINType", "SSN"}, {"Name1", "ALPHA"}, {"Apartment", "4B"},
                      {"OwnedFrom", QDate(2011, 7, 1)}, {"OwnedTo", QDate(2011, 12, 31)}, {"TotalShares", 12.5},
                      {"MntPaidPct", 50.0}, {"Interest", 1200.5}, {"RETax", 500.0}, {"Desc1", "UNIT 4B"},
                      {"Desc4", "LOT 7"}, {"Printed", true}, {"Email", "a@b.com"}},
                     {{"TIN", "100000002"}, {"Name1", "SOLD"}, {"OwnedFrom", QDate(2011, 1, 1)},
                      {"OwnedTo", QDate(2011, 6, 30)}},
                     {{"TIN", "100000003"}, {"Name1", "NO END"}, {"OwnedFrom", QDate(2011, 1, 1)}}});
    TFormTemplate* window = OpenForm(kT98FilesRow);
    ASSERT_NE(window, nullptr);
    const auto roll = [&](bool initialize, bool erase) {
        bool offered = false;
        prompter.Clear();
        prompter.OnDialog([&](QDialog& dialog) {
            auto& options = static_cast<TfwRollForwardDlg&>(dialog);
            offered = options.chErase1098Box4->isEnabled();
            options.chZeroNumerics->setChecked(initialize);
            options.chErase1098Box4->setChecked(erase);
            return int(QDialog::Accepted);
        });
        window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
        EXPECT_EQ(prompter.Last().Text, TRollForwardAvi::FinishText(TRollForwardAvi::ModeImport, 1, 2));
        return offered;
    };
    EXPECT_TRUE(roll(false, false));
    EXPECT_TRUE(roll(true, true));
    ExpectColumns("ACME", {{"Name1", {"ALPHA", "ALPHA"}},
                           {"Apartment", {"4B", "4B"}},
                           {"OwnedFrom", {"1/1/2012", "1/1/2012"}},
                           {"OwnedTo", {"12/31/2012", "12/31/2012"}},
                           {"TotalShares", {"12.5", "12.5"}},
                           {"MntPaidPct", {"50", "50"}},
                           {"Interest", {"1200.5", "0"}},
                           {"RETax", {"500", "0"}},
                           {"Desc1", {"UNIT 4B", ""}},
                           {"Desc4", {"LOT 7", ""}},
                           {"Printed", {"True", "False"}},
                           {"Email", {"a@b.com", "a@b.com"}}});
    Close(window);

    // Another form's window leaves the box off.
    AddPriorReturns(14, {{{"TIN", "100000004"}, {"Name1", "OTHER"}}});
    TFormTemplate* other = OpenForm(14);
    ASSERT_NE(other, nullptr);
    bool offered = true;
    prompter.Clear();
    prompter.OnDialog([&](QDialog& dialog) {
        offered = static_cast<TfwRollForwardDlg&>(dialog).chErase1098Box4->isEnabled();
        return int(QDialog::Rejected);
    });
    try {
        other->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(offered);
    Close(other);
}

// The backup's header follows the 1098 file's order; a restore matches the
// columns by name, so a file in the table's order comes back alike.
TEST_F(T98Files, TheBackupHeaderFollowsThe1098OrderAndBothOrdersRestore)
{
    AddReturns(kT98FilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"Apartment", "4B"},
                 {"OwnedFrom", QDate(2012, 7, 1)}, {"OwnedTo", QDate(2012, 12, 31)}, {"TotalShares", 1.0 / 3.0},
                 {"MntPaidPct", 50.0}, {"Interest", 1200.5}, {"CapitalReserve", 10.25}, {"Desc1", "UNIT \"4B\""}},
                {{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "SECOND"}, {"OwnedFrom", QDate(2012, 1, 1)},
                 {"OwnedTo", QDate(2012, 6, 30)}, {"TotalShares", 40.0}, {"MntPaidPct", 100.0}, {"Interest", 0.0},
                 {"CapitalReserve", 0.0}}});
    TFormTemplate* window = OpenForm(kT98FilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    Backup(window, folder.path());
    const QString file = folder.filePath(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1098"), QStringLiteral("3")));
    const QList<QStringList> lines = ReadCsvFile(file);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].join(u','),
              u"NAME1,APARTMENT,OWNEDFROM,OWNEDTO,TIN,ACCOUNT,VOID,MAG,SUMMARY,PRINTED,ID,CORRECTEDG,CORRECTEDC,"
              "FOREIGN,TINTYPE,NAME2,NAMECONTROL,STREET,STREET2,STREET3,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,"
              "TOTALSHARES,MNTPAIDPCT,INTEREST,POINTSPAID,REFUND,RETAX,AMORTIZATION,DESC1,DESC2,DESC3,DESC4,"
              "CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,CAPITALRESERVE,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,"
              "NOTES");
    EXPECT_EQ(lines[1][2], u"07/01/2012");
    Close(window);

    // The same file with its columns in the table's order.
    TTable returns(&FWDM->ZOZEVidiRuroBase);
    returns.SetTableName(FormTypeRow(kT98FilesRow).TablePrefix + QStringLiteral("ACME"));
    returns.Open();
    const QStringList tableOrder = BackupFieldList(returns);
    returns.Close();
    ASSERT_NE(tableOrder.join(u',').toUpper(), lines[0].join(u','));
    const QString tableFile = folder.filePath(QStringLiteral("TABLEORDER.003"));
    TCsvWriter writer;
    ASSERT_TRUE(writer.Open(tableFile));
    for (const QStringList& line : lines) {
        QStringList row;
        for (const QString& name : tableOrder)
            row << line.value(int(lines[0].indexOf(name.toUpper())));
        writer.WriteLine(row);
    }
    ASSERT_TRUE(writer.Close());

    ExpectRestoresAlike({{"BETA", file}, {"GAMMA", tableFile}},
                        {"TIN", "TINType", "Name1", "Apartment", "OwnedFrom", "OwnedTo", "TotalShares", "MntPaidPct",
                         "Interest", "CapitalReserve", "Desc1"});
}
