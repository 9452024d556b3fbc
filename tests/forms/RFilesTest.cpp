// The files of the 1099-R window: its 46-column text import with box 11's
// year checked in the first pass; the IRSTAX import with the code, the marks,
// the percentage, the first state from the CF/SF code and the amounts of the
// year; roll forward without states, localities and code; backup in the
// stored order, a file in the window's order restored alike; print-and-mail.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/r/fmR.h"
#include "foundation/CsvWriter.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// The row number that OpenForm, AddReturns, AddPriorReturns and Rows all take to reach the 1099-R.
// The fixture is instantiated with the same constant, so the window under test and the rows
// written for it cannot drift apart.
constexpr int kRFilesRow = 13;

using RFiles = OneFormFilesTest<kRFilesRow>;

// A 1099-R line that passes every check, with the given columns (counted from 0) set.
QStringList RFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // Indexes 0 to 45. Column 10 is the TIN type, 11 the TIN, 14 the CF/SF state, 16 the code, 19
    // to 25 amounts, 26 and 27 percentages, 30 the year of box 11, 31 to 42 the two state lines,
    // 43 to 45 the printed mark, the e-mail and the client id. The tests override by index, so a
    // field inserted here shifts every index they pass. The blanks around NY are deliberate: the
    // import test expects it stored as plain NY.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1", "CA",
                       // IRA/SEP, code, 2b marks, boxes 1 to 6 and 8
                       "", "7", "", "X", "1000", "800", "10", "100", "20", "30", "40",
                       // percentages, 9b, 10, 11
                       "10", "50", "60", "70", "2008",
                       // the two state lines: state, tax, distribution, local tax, local distribution, locality
                       " NY ", "11", "900", "5", "800", "NYC", "OR", "12", "100", "2", "50", "PORTLAND",
                       "", "", ""};
    // Values replace fields in place, so the line keeps its 46 fields whatever is passed, and an
    // index above 45 would be out of range. Cases that need a wrong count shorten or extend the
    // finished list instead.
    for (const auto& [column, value] : values)
        fields[column] = value;
    return fields;
}

} // namespace

TEST_F(RFiles, TheTextImportLineHas46ColumnsAndBox11IsAYearOrBlank)
{
    const TFormDescription& r = RDescription();
    const QList<TImportColumn> columns = TextImportColumns(r);
    ASSERT_EQ(columns.size(), 46);
    ASSERT_EQ(RFilesLine().size(), 46);
    // The fields of columns 14 to 44, in file order: own[0] is column 14 and own[30], the e-mail,
    // is column 44. In each state line the locality's name comes after its two amounts, unlike the
    // print-and-mail file, where it comes before them.
    const char* const own[] = {"CFSP",       "IRASEP",     "DistCode",  "TaxableNotDetermined", "TotalDist",
                               "Gross",      "Taxable",    "Capital",   "Federal",    "Employee",
                               "NetUnreal",  "Other",      "OtherPct",  "YourPct",    "TotalEmployee",
                               "InRothRollover", "RothDate", "State1",  "State1Tax",  "State1Dist",
                               "Local1Tax",  "Local1Dist", "Local1",    "State2",     "State2Tax",
                               "State2Dist", "Local2Tax",  "Local2Dist", "Local2",    "Printed",
                               "Email"};
    for (int i = 0; i < int(std::size(own)); ++i)
        EXPECT_STREQ(columns[14 + i].Field, own[i]) << 14 + i;
    // The reader decides how a field's text is turned into a value, and so when bad text is
    // noticed. The strict whole numbers of columns 26 and 27 fail only on conversion in the second
    // pass, while box 11 is read as text and needs its own year check in the first. Column 45 is
    // checked by its reader alone, for the loop above ends at column 44.
    EXPECT_EQ(columns[14].Reader, TImportReader::Cfsp);
    EXPECT_EQ(columns[15].Reader, TImportReader::Flag);
    EXPECT_EQ(columns[19].Reader, TImportReader::Amount);
    EXPECT_EQ(columns[26].Reader, TImportReader::StrictWhole);
    EXPECT_EQ(columns[27].Reader, TImportReader::StrictWhole);
    EXPECT_EQ(columns[30].Reader, TImportReader::BoundedText);
    EXPECT_EQ(columns[45].Reader, TImportReader::ClientId);

    const QString roth = QStringLiteral("Invalid first year of designated Roth contribition: ");
    const TImportLineCase cases[] = {
        {"45 fields on line 1", RFilesLine().mid(1), 1, LoadStr(1023)},
        {"47 fields on line 1", RFilesLine() << QString(), 1, LoadStr(1023)},
        {"45 fields on a later line", RFilesLine().mid(1), 2, LoadStr(1022)},
        {"47 fields on a later line", RFilesLine() << QString(), 2, LoadStr(1022)},
        {"the engine's TIN type check", RFilesLine({{10, "XYZ"}}), 2, LoadStrFmt(1024, {QStringLiteral("XYZ")})},
        {"box 11 of letters", RFilesLine({{30, "20X8"}}), 2, roth + QStringLiteral("20X8")},
        {"box 11 of five digits", RFilesLine({{30, "12345"}}), 2, roth + QStringLiteral("12345")},
        {"box 11 negative", RFilesLine({{30, "-1"}}), 2, roth + QStringLiteral("-1")},
        {"box 11 empty", RFilesLine({{30, ""}}), 2, QString()},
        {"box 11 blanks", RFilesLine({{30, "  "}}), 2, QString()},
        {"box 11 at its most", RFilesLine({{30, "9999"}}), 2, QString()},
        // Not a number: the second pass's conversion error.
        {"an empty percentage", RFilesLine({{26, ""}}), 2, QString()},
    };
    ExpectImportLineChecks(r, cases);
}

TEST_F(RFiles, TheWindowStoresBothStateLinesInTheirOrderAndStopsAtAnEmptyColumnKeepingTheLinesBefore)
{
    TFormTemplate* window = OpenForm(kRFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString path = WriteImportLines(
        folder, {RFilesLine({{15, "X"}, {16, "G4"}, {43, "X"}, {44, "a@b.com"}}),
                 RFilesLine({{11, "100000002"}, {14, "NY"}, {30, ""}, {37, ""}, {38, "0"}}),
                 RFilesLine({{11, "100000003"}, {27, ""}}),
                 RFilesLine({{11, "100000004"}})});
    AnswerTwoPassImport(path, false);
    QString stopped;
    // The conversion error leaves Trigger as an exception. It is caught here so that the test can
    // go on to look at what the table holds after the import broke off.
    try {
        Trigger(window, QStringLiteral("muMainFileImportText"));
    } catch (const EFwError& error) {
        stopped = error.Message();
    }
    EXPECT_EQ(stopped, u"'' is not a valid integer value");
    ASSERT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002"}));
    ExpectColumns("ACME", {{"CFSP", {"CA", ""}},
                           {"IRASEP", {"True", "False"}},
                           {"DistCode", {"G4", "7"}},
                           {"TaxableNotDetermined", {"False", "False"}},
                           {"TotalDist", {"True", "True"}},
                           {"Gross", {"1000", "1000"}},
                           {"Taxable", {"800", "800"}},
                           {"Capital", {"10", "10"}},
                           {"Federal", {"100", "100"}},
                           {"Employee", {"20", "20"}},
                           {"NetUnreal", {"30", "30"}},
                           {"Other", {"40", "40"}},
                           {"OtherPct", {"10", "10"}},
                           {"YourPct", {"50", "50"}},
                           {"TotalEmployee", {"60", "60"}},
                           {"InRothRollover", {"70", "70"}},
                           {"RothDate", {"2008", ""}},
                           {"State1", {"NY", "NY"}},
                           {"State1Tax", {"11", "11"}},
                           {"State1Dist", {"900", "900"}},
                           {"Local1Tax", {"5", "5"}},
                           {"Local1Dist", {"800", "800"}},
                           {"Local1", {"NYC", "NYC"}},
                           {"State2", {"OR", ""}},
                           {"State2Tax", {"12", "0"}},
                           {"State2Dist", {"100", "100"}},
                           {"Local2Tax", {"2", "2"}},
                           {"Local2Dist", {"50", "50"}},
                           {"Local2", {"PORTLAND", "PORTLAND"}},
                           {"Printed", {"True", "False"}},
                           {"Email", {"a@b.com", ""}},
                           {"Apartment", {"", ""}},
                           {"Summary", {"True", "True"}},
                           {"Mag", {"True", "True"}},
                           {"Void", {"False", "False"}}});
    // The exception must not leave a transaction open on the shared database, or later writes
    // would join it and could be lost with it.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());

    // A bad year stops the first pass: nothing of the file is written.
    const QString bad = WriteImportLines(folder, {RFilesLine({{11, "100000009"}}), RFilesLine({{30, "20X8"}})});
    // Earlier messages are dropped first, so that Told below can match only what the second import
    // says.
    prompter.Clear();
    prompter.AnswerFile(bad);
    // This time no exception is expected: the first pass reports its findings through the prompter
    // and ends the import.
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_TRUE(prompter.Told(QStringLiteral("Bad or missing import data!")));
    EXPECT_TRUE(prompter.Told(QStringLiteral("Invalid first year of designated Roth contribition: 20X8")))
        << prompter.Last().Text.toStdString();
    // The two rows are those of the first import. The sound line ahead of the bad year, with TIN
    // 100000009, was not written either, which tells a first-pass refusal from the second-pass
    // stop above.
    EXPECT_EQ(Rows(kRFilesRow), 2);
    Close(window);
}

// With payment amounts: the code as read, the marks, the percentage (not a
// number: 0), State1 from the CF/SF code whatever its tax, both taxes of any
// year, the nine amounts only of a 2011 or 2012 record; box 11 always.
TEST_F(RFiles, TheIrstaxImportReadsTheCodeAndStateOfAnyYearAndTheAmountsOfTheYear)
{
    QTemporaryDir folder;
    struct TRecord {
        const char* Year;
        const char* Code;    // 747-748
        const char* Percent; // 550-551
        // One character for each mark. Going by the columns expected below, 547 is
        // TaxableNotDetermined, 548 is IRASEP and 549 is TotalDist: " 1 " sets IRASEP alone, and
        // "1 1" sets the other two.
        const char* Marks;   // 547-549
    };
    // CF/SF code 06 gives CA, 04 gives AZ and blanks give no state. "5X" is the percentage that is
    // not a number. The 2010 record carries the same amounts as the others, so its zeros below can
    // come only from its year.
    const TRecord records[] = {
        {"2012", "06", "40", " 1 "},
        {"2010", "04", "5X", "1 1"},
        {"2011", "  ", "  ", "   "},
    };
    QList<QByteArray> payees;
    int n = 0;
    // Each pair is a position in the record, counted as in the comments above, and the text put
    // there. Amounts are twelve digits in cents: 000000002500 at 67 becomes Taxable 25. They all
    // differ, so an amount read from a neighbour's position would show up as a wrong value. The
    // amounts at 127 and 163, 9 and 13, belong to none of the columns checked.
    for (const TRecord& record : records)
        payees << IrstaxPayeeRecord(
            QLatin1String(record.Year),
            {{12, QStringLiteral("10000000%1").arg(n++)}, {248, QLatin1String(record.Year)}, {488, "TX"},
             {545, "7G"}, {547, QLatin1String(record.Marks)}, {550, QLatin1String(record.Percent)}, {552, "2008"},
             {723, "000000000500"}, {735, "000000000300"}, {747, QLatin1String(record.Code)},
             {55, "000000010000"}, {67, "000000002500"}, {79, "000000000300"}, {91, "000000000100"},
             {103, "000000099900"}, {115, "000000000700"}, {127, "000000000900"}, {139, "000000001100"},
             {151, "000000001200"}, {163, "000000001300"}, {175, "000000001400"}});
    const QString path = WriteIrstaxFile(folder, '9', payees);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kRFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    // The last argument answers whether payment amounts are imported; the second run below passes
    // false for the same file.
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // In the 2010 column the nine amounts are 0, yet State1Tax 5 and Local1Tax 3 arrive, as do the
    // code, the marks and the year of box 11. State1 repeats CFSP in every row, and nothing fills
    // State2 or the locality name.
    ExpectColumns("ACME", {{"CFSP", {"CA", "AZ", ""}},
                           {"State1", {"CA", "AZ", ""}},
                           {"DistCode", {"7G", "7G", "7G"}},
                           {"TaxableNotDetermined", {"False", "True", "False"}},
                           {"IRASEP", {"True", "False", "False"}},
                           {"TotalDist", {"False", "True", "False"}},
                           {"YourPct", {"40", "0", "0"}},
                           {"RothDate", {"2008", "2008", "2008"}},
                           {"State1Tax", {"5", "5", "5"}},
                           {"Local1Tax", {"3", "3", "3"}},
                           {"Gross", {"100", "0", "100"}},
                           {"Taxable", {"25", "0", "25"}},
                           {"Capital", {"3", "0", "3"}},
                           {"Federal", {"1", "0", "1"}},
                           {"Employee", {"999", "0", "999"}},
                           {"NetUnreal", {"7", "0", "7"}},
                           {"Other", {"11", "0", "11"}},
                           {"TotalEmployee", {"12", "0", "12"}},
                           {"InRothRollover", {"14", "0", "14"}},
                           {"State2", {"", "", ""}},
                           {"Local1", {"", "", ""}}});

    // Without payment amounts: the recipient, the CFSP state and box 11 only.
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The second run appends three rows instead of replacing those with the same TINs, so mid(3)
    // skips the first run's rows.
    EXPECT_EQ(Column("ACME", "CFSP").mid(3), (QStringList{"CA", "AZ", ""}));
    EXPECT_EQ(Column("ACME", "RothDate").mid(3), QStringList(3, QStringLiteral("2008")));
    // The file still holds the code, the marks, the percentage and the taxes. Left out with the
    // amounts, they must show as empty text, False and 0 in turn, which is why the fields are
    // grouped by type.
    for (const char* field : {"DistCode", "State1"})
        EXPECT_EQ(Column("ACME", field).mid(3), QStringList(3, QString())) << field;
    for (const char* field : {"TaxableNotDetermined", "IRASEP", "TotalDist"})
        EXPECT_EQ(Column("ACME", field).mid(3), QStringList(3, QStringLiteral("False"))) << field;
    for (const char* field : {"YourPct", "State1Tax", "Local1Tax", "Gross", "InRothRollover"})
        EXPECT_EQ(Column("ACME", field).mid(3), QStringList(3, QStringLiteral("0"))) << field;
    Close(window);
}

TEST_F(RFiles, RollForwardEmptiesStatesLocalitiesAndCodeThenCopiesThemBackUnlessInitializing)
{
    // ALPHA has a value in each field that the roll forward might clear or keep. BRAVO has almost
    // nothing, so its rows show the blank values; its CF/SF state NY comes over empty in both
    // modes.
    AddPriorReturns(kRFilesRow,
                    {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"CFSP", "CA"}, {"DistCode", "7A"},
                      {"RothDate", "2008"}, {"TaxableNotDetermined", true}, {"TotalDist", true}, {"IRASEP", true},
                      {"OtherPct", 10}, {"YourPct", 50}, {"Gross", 500.0}, {"Taxable", 400.0},
                      {"InRothRollover", 7.0}, {"State1", "CA"}, {"State1Tax", 5.0}, {"Local1", "FRESNO"},
                      {"Local1Tax", 2.0}, {"State2", "OR"}, {"Local2", "SALEM"}, {"Local2Dist", 9.0},
                      {"CorrectedG", true}, {"Printed", true}, {"Email", "a@b.com"}},
                     {{"TIN", "200000000"}, {"Name1", "BRAVO"}, {"CFSP", "NY"}}});
    TFormTemplate* window = OpenForm(kRFilesRow);
    ASSERT_NE(window, nullptr);
    // Passing nullopt leaves the tick as the dialog opened it, and the result tells how it stood.
    // The first roll forward therefore initializes, and the second, with the tick taken off, keeps
    // the data.
    EXPECT_TRUE(RollForward(window, std::nullopt)); // "Initialize for a new calendar year" ticked at first
    RollForward(window, false);
    // The second roll forward adds its rows after the first one's without looking for returns
    // already there. The four values of each column below rest on this order.
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    // initialized: ALPHA, BRAVO; kept: ALPHA, BRAVO
    ExpectColumns("ACME", {{"CFSP", {"CA", "", "CA", ""}},
                           {"Email", {"a@b.com", "", "a@b.com", ""}},
                           {"DistCode", {"", "", "7A", ""}},
                           {"RothDate", {"", "", "2008", ""}},
                           {"TaxableNotDetermined", {"False", "False", "True", "False"}},
                           {"TotalDist", {"False", "False", "True", "False"}},
                           {"IRASEP", {"False", "False", "True", "False"}},
                           {"OtherPct", {"0", "0", "10", "0"}},
                           {"YourPct", {"0", "0", "50", "0"}},
                           {"Gross", {"0", "0", "500", "0"}},
                           {"Taxable", {"0", "0", "400", "0"}},
                           {"InRothRollover", {"0", "0", "7", "0"}},
                           {"State1", {"", "", "CA", ""}},
                           {"State1Tax", {"0", "0", "5", "0"}},
                           {"Local1", {"", "", "FRESNO", ""}},
                           {"Local1Tax", {"0", "0", "2", "0"}},
                           {"State2", {"", "", "OR", ""}},
                           {"Local2", {"", "", "SALEM", ""}},
                           {"Local2Dist", {"0", "0", "9", "0"}},
                           {"CorrectedG", {"False", "False", "True", "False"}},
                           {"Printed", {"False", "False", "True", "False"}}});
    Close(window);
}

// The backup holds the stored order; the window's order puts box 10 between
// the bulk TIN id and the e-mail, and a file in that order restores alike,
// for the restore reads by name.
TEST_F(RFiles, ABackupWritesTheStoredOrderAndAFileInTheWindowsOrderRestoresAlike)
{
    // The comma in the first name and the quotes in its locality force quoting in the CSV file.
    // The second return has the empty, zero and false values, which must come back as such and not
    // take on a neighbour's value.
    AddReturns(kRFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"CFSP", "CA"},
                 {"DistCode", "7A"}, {"IRASEP", true}, {"Gross", 250.5}, {"InRothRollover", 9.0},
                 {"RothDate", "2008"}, {"YourPct", 40}, {"State1", "CA"}, {"State1Tax", 4.0}, {"State2", ""},
                 {"Local2", "SALEM \"OLD\""}, {"Email", "j@s.com"}},
                {{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "ROE LLC"}, {"CFSP", ""}, {"DistCode", "G4"},
                 {"IRASEP", false}, {"Gross", 0.0}, {"InRothRollover", 1.25}, {"RothDate", ""}, {"YourPct", 0},
                 {"State1", ""}, {"State1Tax", 0.0}, {"State2", "NY"}, {"Local2", ""}, {"Email", ""}}});
    TFormTemplate* window = OpenForm(kRFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The backup folder is pointed at the temporary one before the backup runs, so the file lands
    // where the test looks for it.
    UtilityFolders().ClientBackupFolder = folder.path();
    // The form's code 9 is padded to three digits to make the extension.
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-R"), QStringLiteral("9")),
              u"FW2012_ACME_1099-R.009");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-R.009"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // One header line and the two returns.
    ASSERT_EQ(lines.size(), 3);
    const QStringList header = lines[0];
    const int rollover = int(header.indexOf(QStringLiteral("INROTHROLLOVER")));
    const int bulkId = int(header.indexOf(QStringLiteral("BULKTINID")));
    // indexOf gives -1 for a missing name, so this also proves the column is there. It must not be
    // the first one, since its left neighbour is read below.
    ASSERT_GT(rollover, 0);
    // The move below works only when BULKTINID stands to the right of the column taken out.
    ASSERT_GT(bulkId, rollover);
    EXPECT_EQ(header.mid(rollover - 1, 3).join(u','), u"TOTALEMPLOYEE,INROTHROLLOVER,STATE1");
    Close(window);

    // The same lines with INROTHROLLOVER moved between BULKTINID and EMAIL.
    const QString moved = folder.filePath(QStringLiteral("FW2012_ACME_1099-R.MOVED"));
    {
        TCsvWriter writer;
        ASSERT_TRUE(writer.Open(moved));
        for (QStringList line : lines) {
            // Taking the field out shifts everything after it one place left, so inserting at the
            // old index of BULKTINID lands just behind it. With rollover 5 and bulkId 9, BULKTINID
            // slides to 8 and the value goes in at 9. The header is moved in the same loop as the
            // data, so names and values stay matched.
            const QString value = line.takeAt(rollover);
            line.insert(bulkId, value);
            ASSERT_TRUE(writer.WriteLine(line));
        }
        // The file has to be closed before it is read back below, and a failed close would mean an
        // incomplete file.
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_EQ(ReadCsvFile(moved)[0].mid(bulkId - 1, 3).join(u','), u"BULKTINID,INROTHROLLOVER,EMAIL");

    // Exactly the fields given values in the two returns above.
    const QStringList compared{"TIN",   "TINType",        "Name1",    "CFSP",    "DistCode",  "IRASEP",
                               "Gross", "InRothRollover", "RothDate", "YourPct", "State1",    "State1Tax",
                               "State2", "Local2",        "Email"};
    // Each file goes to a client of its own, so the rows of one restore cannot be taken for those
    // of the other.
    ExpectRestoresAlike({{"BETA", file}, {"GAMMA", moved}}, compared);
}

TEST_F(RFiles, PrintAndMailWrites44FieldsUnderTheFileCode009)
{
    // The payer's state number is not part of the return. It is kept by client and state, and the
    // OR posted here is matched by the return's State2.
    Module().Csid.Append();
    Module().Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    Module().Csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("OR"));
    Module().Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("OR-1234567"));
    Module().Csid.Post();
    AddReturns(kRFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Gross", 1250.5}, {"DistCode", "7"},
                 {"RothDate", "2008"}, {"YourPct", 40}, {"State2", "OR"}, {"State2Tax", 4.0},
                 {"Local2Dist", 3.0}}});
    TFormTemplate* window = OpenForm(kRFilesRow);
    ASSERT_NE(window, nullptr);
    const QStringList available = ExportFields(window, QStringLiteral("1099-R"));
    // The export offers fewer fields than print-and-mail writes: the payer's state numbers, for
    // one, are in that file but not on offer here. The taxpayer's number is offered as TaxpayerID,
    // not as TIN.
    EXPECT_EQ(available.size(), 39);
    for (const char* field : {"CFSP", "RothDate", "IRASEP", "InRothRollover", "Local2Dist", "TaxpayerID", "W9Date"})
        EXPECT_TRUE(available.contains(QLatin1String(field))) << field;
    for (const char* field : {"PayerState1Number", "TIN", "BulkTinId", "Printed"})
        EXPECT_FALSE(available.contains(QLatin1String(field))) << field;

    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("9")), u"009_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("009_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // The first 13 columns stand ahead of the form's own fields and begin with the form's name, so
    // every index into row below counts from CorrectedG as 0.
    const QStringList columns = lines[0].mid(13);
    EXPECT_EQ(columns.size(), 44);
    EXPECT_EQ(columns.join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,RothDate,Gross,Taxable,TaxableNotDetermined,TotalDist,Capital,Federal,Employee,NetUnreal,"
              "DistCode,IRASEP,Other,OtherPct,YourPct,TotalEmployee,InRothRollover,State1,PayerState1Number,"
              "State1Tax,State1Dist,Local1,Local1Tax,Local1Dist,State2,PayerState2Number,State2Tax,State2Dist,"
              "Local2,Local2Tax,Local2Dist");
    const QStringList row = lines[1].mid(13);
    EXPECT_EQ(lines[1][0], u"1099-R");
    EXPECT_EQ(row[14], u"2008");
    // Amounts are written with two decimals and a thousands comma, and the comma must not split
    // the field: the indexes after it would all be off by one.
    EXPECT_EQ(row[15], u"1,250.50");
    EXPECT_EQ(row[23], u"7");
    EXPECT_EQ(row[37], u"OR");
    // PayerState2Number, found through State2; the return itself holds no such number.
    EXPECT_EQ(row[38], u"OR-1234567");
    EXPECT_EQ(row[39], u"4.00");
    EXPECT_EQ(row[43], u"3.00");
    Close(window);
}
