// The files of the 1098-C window: its 31-column text import without an
// e-mail or account column, a bad date of either box named, a date set only
// from a filled column; the import of unique vehicle ids; the IRSTAX import
// of both years' layouts of the vehicle; roll forward of last year's single
// vehicle text; backup in the form's column order, both orders restored.
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/1098c/FmT98C.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"
#include "frame/uTwoPass.h"

namespace {

// Row 18 ties each test to one form: it opens the window, finds the table prefix and counts the
// stored rows. The tests share one path. They add returns or write a file, queue the answers to
// the coming prompts, trigger a menu action by name and read the columns stored for the client
// ACME.
constexpr int kT98CFilesRow = 18;

using T98CFiles = OneFormFilesTest<kT98CFilesRow>;

// A 1098-C line that passes every check, with the given columns (from 0) set.
QStringList T98CFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // The list must hold exactly 31 texts, because the tests override columns by number: 10 is the
    // TIN type, 11 the TIN, 13 the contribution date, 17 the vehicle id, 19 the date of sale, 29
    // the printed flag and 30 the client id. A text added or dropped here shifts every column
    // after it.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE",
                       // box 1, 2a-2c, 3, 4a-4c
                       "031512", "2004", "FORD", "TAURUS", "1FAFP55U04A123456", "X", "04202012", "2500",
                       // 5a-5c, 6a-6c and its description, 7
                       "", "", "", "", "0", "", "", "",
                       // printed, client id
                       "", ""};
    // An override replaces a column in place and cannot add one, so column must lie from 0 to 30.
    // If a column is given twice, the later value wins.
    for (const auto& [column, value] : values)
        fields[column] = value;
    return fields;
}

} // namespace

// The names of the columns are checked first, then the verdict on single lines. Several cases hold
// two errors at once and so fix the order of the checks: TIN type, then TIN, then box 1, then box
// 4b.
TEST_F(T98CFiles, TheTextImportLineHas31ColumnsAndNamesABadDateOfEitherBox)
{
    const TFormDescription& form = T98CDescription();
    const QList<TImportColumn> columns = TextImportColumns(form);
    // This has to stop the test on failure, since the checks below index up to column 30.
    ASSERT_EQ(columns.size(), 31);
    ASSERT_EQ(T98CFilesLine().size(), 31);
    // These 17 names cover columns 13 to 29, which leaves only the client id at 30 after them.
    const char* const own[] = {"Box1",  "Box2a", "Box2b", "Box2c", "Box3",  "Box4a",     "Box4b", "Box4c",
                               "Box5a", "Box5b", "Box5c", "Box6a", "Box6b", "Box6c", "Box6cDesc", "Box7", "Printed"};
    EXPECT_STREQ(columns[10].Field, "TINType");
    EXPECT_STREQ(columns[11].Field, "TIN");
    EXPECT_STREQ(columns[12].Field, "NameControl");
    for (int i = 0; i < int(std::size(own)); ++i)
        EXPECT_STREQ(columns[13 + i].Field, own[i]) << 13 + i;
    // The last column is known by its reader and not by a field name.
    EXPECT_EQ(columns[30].Reader, TImportReader::ClientId);

    // Each case gives a title, the fields, the number of the line in the file and the expected
    // message, where an empty message means the line is accepted. mid(1) drops one field to make
    // 30, and appending an empty text makes 32. A date of digits only is quoted with slashes, so
    // 02302012 becomes 02/30/2012 and the six digits 133112 become 13/31/2012, while MARCH and 1
    // are quoted as written. Blanks count as no date, and a date years ahead passes.
    const TImportLineCase cases[] = {
        {"30 fields on line 1", T98CFilesLine().mid(1), 1, LoadStr(1023)},
        {"32 fields on a later line", T98CFilesLine() << QString(), 2, LoadStr(1022)},
        {"another TIN type", T98CFilesLine({{10, "XYZ"}}), 2, LoadStrFmt(1024, {QStringLiteral("XYZ")})},
        {"the TIN type before a bad date", T98CFilesLine({{10, "XYZ"}, {13, "13452012"}}), 2,
         LoadStrFmt(1024, {QStringLiteral("XYZ")})},
        {"N/A with a TIN", T98CFilesLine({{10, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"the TIN before a bad date", T98CFilesLine({{11, "1234"}, {19, "x"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("SSN"), QStringLiteral("1234")})},
        {"a contribution date that is none", T98CFilesLine({{13, "02302012"}}), 2,
         QStringLiteral("Invalid Contribution Date (02/30/2012)")},
        {"words", T98CFilesLine({{13, "MARCH"}}), 2, QStringLiteral("Invalid Contribution Date (MARCH)")},
        {"box 1 before box 4b", T98CFilesLine({{13, "1"}, {19, "2"}}), 2,
         QStringLiteral("Invalid Contribution Date (1)")},
        {"a date of sale that is none", T98CFilesLine({{19, "133112"}}), 2,
         QStringLiteral("Invalid Date of Sale (13/31/2012)")},
        {"as written", T98CFilesLine({{13, "3/15/2012"}, {19, "4/20/2012"}}), 2, QString()},
        {"no dates", T98CFilesLine({{13, ""}, {19, ""}}), 2, QString()},
        {"blanks", T98CFilesLine({{13, "  "}, {19, "   "}}), 2, QString()},
        {"years on", T98CFilesLine({{13, "01012020"}}), 2, QString()},
    };
    ExpectImportLineChecks(form, cases);
}

// A date comes only from a filled column; no e-mail or account column, an
// apartment never imported; the flags, amounts and texts of every box.
TEST_F(T98CFiles, TheWindowStoresEveryBoxAndADateOnlyFromAFilledColumn)
{
    TFormTemplate* window = OpenForm(kT98CFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The first line fills every box the base line leaves empty. The second empties box 1, the
    // vehicle id and the box 4a flag, gives box 4b only blanks and box 4c a zero, so each kind of
    // column is seen both filled and unfilled.
    const QString path = WriteImportLines(
        folder, {T98CFilesLine({{21, "X"}, {22, "X"}, {23, "new engine"}, {24, "X"}, {25, "300.5"}, {26, "X"},
                                {27, "a meal"}, {28, "X"}, {29, "X"}}),
                 T98CFilesLine({{11, "100000002"}, {13, ""}, {17, ""}, {18, ""}, {19, "  "}, {20, "0"}})});
    // The answers are queued before the trigger because the prompts come up while the import runs.
    // False picks the choice that appends every line, whatever its vehicle id.
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // Each list holds one value per stored row, in import order. The six digits 031512 and the
    // eight digits 04202012 both arrive as dates, 3/15/2012 and 4/20/2012. On the second row an
    // empty flag reads False and an empty amount 0, but an empty date stays empty and is not
    // replaced by some default day.
    ExpectColumns("ACME", {{"TIN", {"123456789", "100000002"}},
                           {"Box1", {"3/15/2012", ""}},
                           {"Box2a", {"2004", "2004"}},
                           {"Box2b", {"FORD", "FORD"}},
                           {"Box2c", {"TAURUS", "TAURUS"}},
                           {"Box3", {"1FAFP55U04A123456", ""}},
                           {"Box4a", {"True", "False"}},
                           {"Box4b", {"4/20/2012", ""}},
                           {"Box4c", {"2500", "0"}},
                           {"Box5a", {"True", "False"}},
                           {"Box5b", {"True", "False"}},
                           {"Box5c", {"new engine", ""}},
                           {"Box6a", {"True", "False"}},
                           {"Box6b", {"300.5", "0"}},
                           {"Box6c", {"True", "False"}},
                           {"Box6cDesc", {"a meal", ""}},
                           {"Box7", {"True", "False"}},
                           {"Printed", {"True", "False"}},
                           {"Email", {"", ""}},
                           {"Apartment", {"", ""}}});
    // The import must have closed its transaction by the time the menu action returns, or later
    // work on the same database would run inside it.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

// Unique vehicle ids: a line whose id a row has, or an earlier line had, in
// any case, is skipped and counted; a line without one always goes in. The
// count shows only when a line was skipped; all ids take every line.
TEST_F(T98CFiles, UniqueVehicleIdsSkipTheLinesOfAnIdOnFileOrEarlierInTheRun)
{
    // This row holds the id in capitals, and the first import line has it in small letters, so a
    // match proves that case is ignored against stored rows.
    AddReturns(kT98CFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "ON FILE"}, {"Box3", "1FAFP55U04A123456"}}});
    TFormTemplate* window = OpenForm(kT98CFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QList<QStringList> lines{T98CFilesLine({{11, "100000001"}, {17, "1fafp55u04a123456"}}),
                                   T98CFilesLine({{11, "100000002"}, {17, "2HGFA16568H123456"}}),
                                   T98CFilesLine({{11, "100000003"}, {17, "2hgfa16568h123456"}}),
                                   T98CFilesLine({{11, "100000004"}, {17, ""}}),
                                   T98CFilesLine({{11, "100000005"}, {17, ""}})};
    const QString path = WriteImportLines(folder, lines);
    // The captions are copied out inside the callback and compared after the import, when the
    // dialog is no longer at hand.
    QString first, second;
    prompter.Clear();
    // The answers stand in the order the import asks: the file, a Yes, then the dialog of the two
    // choices.
    prompter.AnswerFile(path);
    prompter.Answer(idYes);
    // The cast is unchecked, so this callback must meet the two-choice dialog and no other. It
    // clicks neither button: unique ids must already be chosen when the dialog opens, and
    // accepting it as it stands runs the import that way.
    prompter.OnDialog([&](QDialog& dialog) {
        auto& pass = static_cast<TfmTwoPass&>(dialog);
        pass.show();
        first = pass.rbAppend->text();
        second = pass.rbRollup->text();
        EXPECT_TRUE(pass.rbRollup->isChecked());
        pass.hide();
        return int(QDialog::Accepted);
    });
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(first, u"Append &ALL VINS");
    EXPECT_EQ(second, u"Append &UNIQUE VINS");
    // The row on file stays first and is not overwritten by the matching line. 100000001 and
    // 100000003 are the two left out.
    EXPECT_EQ(Column("ACME", "TIN"), (QStringList{"111111111", "100000002", "100000004", "100000005"}));
    // The uneven blanks around the equals signs and the line break are part of the expected
    // wording.
    ASSERT_TRUE(prompter.Told(QStringLiteral("Records Imported = 3\r\nDuplicate VINs =2")))
        << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(prompter.Last().Caption, u"VINs Suppressed");

    // Nothing skipped: no count.
    const QString fresh = WriteImportLines(folder, {T98CFilesLine({{11, "100000006"}, {17, "NEWVIN"}})});
    // True picks unique ids, the same choice the dialog above had by default.
    AnswerTwoPassImport(fresh, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // Four rows stood before, and the one new id makes five.
    EXPECT_EQ(Rows(kT98CFilesRow), 5);
    EXPECT_FALSE(prompter.Told(QStringLiteral("Duplicate VINs"))) << prompter.Texts().join(u'|').toStdString();

    // All ids: every line goes in, the known ids too.
    AnswerTwoPassImport(WriteImportLines(folder, lines), false);
    // The same five lines as in the first run are used again, so the ids now on file would be
    // skipped if the choice were ignored.
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // Five rows and all five lines make ten.
    EXPECT_EQ(Rows(kT98CFilesRow), 10);
    EXPECT_FALSE(prompter.Told(QStringLiteral("Duplicate VINs")));
    Close(window);
}

// A record of 2012 reads the year, make and model from their own stretches,
// one of 2011 splits its single vehicle text by the vehicle-text rule; blank
// dates are none, the writer's padding leaves the vehicle id and the
// description, the amounts come with the option only. A date that is not
// blank and does not read refuses the whole file.
TEST_F(T98CFiles, TheIrstaxImportReadsBothYearsVehicleLayoutsAndBlankDatesAsNone)
{
    QTemporaryDir folder;
    // Builds a record from the fields both years share, then writes the record's own fields over
    // it. The amounts are in cents: 000000250000 is 2500 and 000000030050 is 300.5.
    const auto payee = [](const char* year, const char* tin, std::initializer_list<std::pair<int, QString>> own) {
        QByteArray record = IrstaxPayeeRecord(QLatin1String(year),
                                              {{11, "2"}, {12, QLatin1String(tin)}, {91, "000000250000"},
                                               {115, "000000030050"}, {248, "DONOR"}, {368, "1 MAIN ST"},
                                               {448, "AUSTIN"}, {488, "TX"}, {490, "78701"}});
        // Positions count from 1, as in the record layout, hence the minus 1. Just as many bytes
        // are replaced as are written, so every later field keeps its position.
        for (const auto& [position, text] : own)
            record.replace(position - 1, text.size(), text.toLatin1());
        return record;
    };
    // In the 2012 record the vehicle text starts at 549 with 4 characters of year, 13 of make and
    // 14 of model. The eight X fill 580 to 587 and must not show up in the model, and the vehicle
    // id follows at 588. Position 660 is 2 on the first record and 1 on the second, which must
    // give False and True for box 6a. The 2011 record has its whole vehicle in one text at 549 and
    // eight blanks for each date.
    const QString path = WriteIrstaxFile(
        folder, 'X',
        {payee("2012", "100000001",
               {{546, "1"}, {547, "1"}, {548, " "}, {549, "2004FORD         TAURUS        XXXXXXXX"},
                {588, "1FAFP55U04A123456        "}, {613, " REBUILT ENGINE"}, {652, "20120315"}, {660, "2"},
                {661, "1"}, {662, "1"}, {723, "20120420"}, {731, "  A MEAL   "}}),
         payee("2011", "100000002", {{549, "FORD  TAURUS 2004"}, {652, "        "}, {660, "1"}, {723, "        "}})});
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kT98CFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    // The last argument is the option to import the amounts, on for this run.
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The 2011 text's double blank is one separator.
    ExpectColumns("ACME", {{"TIN", {"100000001", "100000002"}},
                           {"Box2a", {"2004", "2004"}},
                           {"Box2b", {"FORD", "FORD"}},
                           {"Box2c", {"TAURUS", "TAURUS"}},
                           {"Box3", {"1FAFP55U04A123456", ""}},
                           {"Box5c", {" REBUILT ENGINE", ""}},
                           {"Box6cDesc", {"A MEAL", ""}},
                           {"Box1", {"3/15/2012", ""}},
                           {"Box4b", {"4/20/2012", ""}},
                           {"Box4a", {"True", "False"}},
                           {"Box5a", {"True", "False"}},
                           {"Box5b", {"False", "False"}},
                           {"Box6a", {"False", "True"}},
                           {"Box6c", {"True", "False"}},
                           {"Box7", {"True", "False"}},
                           {"Box4c", {"2500", "2500"}},
                           {"Box6b", {"300.5", "300.5"}}});

    // The same file is imported again with the amounts option off. Its two records are added as
    // new rows, since this import does not look for known vehicle ids.
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // mid(2) passes over the two rows of the first run. Their amounts would hide the zeros
    // expected here.
    EXPECT_EQ(Column("ACME", "Box4c").mid(2), (QStringList{"0", "0"}));
    // Only the amounts depend on the option, so the vehicle id still arrives.
    EXPECT_EQ(Column("ACME", "Box3").mid(2), (QStringList{"1FAFP55U04A123456", ""}));

    // A date of sale that does not read, on the second record: nothing of the run is stored.
    const QString bad = WriteIrstaxFile(folder, 'X', {payee("2012", "100000003", {{652, "20120101"}}),
                                                      payee("2012", "100000004", {{723, "2012AB01"}})});
    // Clearing drops the answers and messages of the earlier runs before the new answers are
    // queued.
    prompter.Clear();
    AnswerIrstaxImport(prompter, bad, true);
    // The refusal may leave the trigger as an EFwError or be dealt with inside it, and the test
    // accepts both. What counts is the state of the table afterwards; any other exception still
    // fails the test.
    try {
        Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    } catch (const EFwError&) {
    }
    // Two runs of two records make four. The first record of the refused file reads well, so a
    // count of five would mean it was stored before the second one failed.
    EXPECT_EQ(Rows(kT98CFilesRow), 4);
    // The failed run must end its transaction too, not only a run that succeeds.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

// Last year's table has one vehicle text, split by the vehicle-text rule;
// initializing copies no box; the e-mail is always kept.
TEST_F(T98CFiles, RollForwardSplitsLastYearsVehicleTextUnlessInitializing)
{
    // No rows are added, but this year's table is needed because its definition is read next.
    AddReturns(kT98CFilesRow, QStringLiteral("ACME"), {});
    // Last year's table is made from a copy of this year's definition, so the two differ only in
    // the vehicle columns changed below.
    TTableDef prior = Module().ZOZEVidiRuroBase.tableDef(FormTypeRow(kT98CFilesRow).TablePrefix + QStringLiteral("ACME"));
    // This must come before the new field is added: the test is on the prefix Box2, so it would
    // remove the single Box2 column as well.
    std::erase_if(prior.Fields, [](const TFieldDef& field) { return field.Name.startsWith(QStringLiteral("Box2")); });
    // One text of 39 characters takes the place of year, make and model.
    prior.Fields.push_back({QStringLiteral("Box2"), TFieldType::String, 39});
    // Every box holds something other than its empty value, so a box that is not copied shows up
    // in the kept row, and one copied by mistake shows up in the initialized row.
    AddPriorTable(prior, {{{"TIN", "100000000"}, {"TINType", "SSN"}, {"Name1", "ALPHA"}, {"Box1", QDate(2011, 6, 30)},
                           {"Box2", "FORD  TAURUS 2004"}, {"Box3", "1FAFP55U04A123456"}, {"Box4a", true},
                           {"Box4b", QDate(2011, 7, 1)}, {"Box4c", 2500.0}, {"Box5a", true}, {"Box5b", true},
                           {"Box5c", "NEW ENGINE"}, {"Box6a", true}, {"Box6b", 300.5}, {"Box6c", true},
                           {"Box6cDesc", "A MEAL"}, {"Box7", true}, {"Email", "a@b.com"}, {"Printed", true}}});
    TFormTemplate* window = OpenForm(kT98CFilesRow);
    ASSERT_NE(window, nullptr);
    // True initializes and false keeps the boxes. Both runs take the same row of last year and
    // each adds a row, so the first value of every pair below is the initialized one.
    RollForward(window, true);
    RollForward(window, false);
    // Two rows are needed before the pairs below mean anything, and the name is copied in both
    // runs.
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "ALPHA"}));
    // initialized, then kept
    ExpectColumns("ACME", {{"Box1", {"", "6/30/2011"}},
                           {"Box2a", {"", "2004"}},
                           {"Box2b", {"", "FORD"}},
                           {"Box2c", {"", "TAURUS"}},
                           {"Box3", {"", "1FAFP55U04A123456"}},
                           {"Box4a", {"False", "True"}},
                           {"Box4b", {"", "7/1/2011"}},
                           {"Box4c", {"0", "2500"}},
                           {"Box5a", {"False", "True"}},
                           {"Box5b", {"False", "True"}},
                           {"Box5c", {"", "NEW ENGINE"}},
                           {"Box6a", {"False", "True"}},
                           {"Box6b", {"0", "300.5"}},
                           {"Box6c", {"False", "True"}},
                           {"Box6cDesc", {"", "A MEAL"}},
                           {"Box7", {"False", "True"}},
                           {"Email", {"a@b.com", "a@b.com"}},
                           {"Printed", {"False", "True"}}});
    Close(window);
}

// The backup's columns stand in the form's order, the vehicle's year, make
// and model last; a backup in the table's order restores alike.
TEST_F(T98CFiles, ABackupNamesTheFormsColumnsInItsOrderAndBothOrdersRestore)
{
    // The commas in DOE, JANE and in the engine text test that a cell stays whole in the file. The
    // second return has no dates, and each of its flags is the opposite of the first one's, so
    // swapped flag columns cannot pass unnoticed.
    AddReturns(kT98CFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "DOE, JANE"}, {"Box1", QDate(2012, 3, 15)},
                 {"Box2a", "2004"}, {"Box2b", "FORD"}, {"Box2c", "TAURUS"}, {"Box3", "1FAFP55U04A123456"},
                 {"Box4a", true}, {"Box4b", QDate(2012, 4, 20)}, {"Box4c", 2500.0}, {"Box5a", false},
                 {"Box5b", true}, {"Box5c", "NEW V8 ENGINE, REBUILT"}, {"Box6a", true}, {"Box6b", 300.5},
                 {"Box6c", false}, {"Box6cDesc", "A MEAL"}, {"Box7", true}, {"Email", "a@b.com"}},
                {{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "NO DATES"}, {"Box4a", false},
                 {"Box4c", 0.0}, {"Box5a", true}, {"Box5b", false}, {"Box6a", false}, {"Box6b", 0.0},
                 {"Box6c", true}, {"Box7", false}}});
    TFormTemplate* window = OpenForm(kT98CFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The backup folder is set to the temporary one, so the test works only in a folder that is
    // removed at its end.
    UtilityFolders().ClientBackupFolder = folder.path();
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1098-C.00X"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // One header line and two returns. The checks below read lines[0], so a wrong count has to
    // stop the test here.
    ASSERT_EQ(lines.size(), 3);
    // The names are in capitals, and the literals join into one text. Box 3 follows box 1
    // directly, because the three vehicle columns stand at the very end.
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
              "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,BOX1,BOX3,BOX4A,BOX4B,BOX4C,"
              "BOX5A,BOX5B,BOX5C,BOX6A,BOX6B,BOX6C,BOX6CDESC,BOX7,CREATEDATE,UPDATEDATE,CREATEUSER,UPDATEUSER,"
              "BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,BOX2A,BOX2B,BOX2C");
    Close(window);

    // The same rows under the table's order of columns.
    const QStringList& header = lines[0];
    // Keeps the table's own order but takes only the fields the backup names. The table's names
    // are put in capitals to match the header.
    QStringList tableOrder;
    for (const TFieldDef& field :
         Module().ZOZEVidiRuroBase.tableDef(FormTypeRow(kT98CFilesRow).TablePrefix + QStringLiteral("ACME")).Fields)
        if (header.contains(field.Name.toUpper()))
            tableOrder << field.Name.toUpper();
    // A header name that the table lacks would otherwise drop out of the second file without
    // notice.
    ASSERT_EQ(tableOrder.size(), header.size());
    // If both orders were the same, the second restore would prove nothing, so the test insists
    // that they differ.
    ASSERT_NE(tableOrder, header);
    const QString tableFile = folder.filePath(QStringLiteral("table-order.00X"));
    {
        // The inner block closes the file before the restore reads it, so that all of its text is
        // on disk by then.
        QFile out(tableFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QString text;
        // The header is the first of these lines, so names and values are moved by the same rule
        // and stay matched.
        for (const QStringList& line : lines) {
            QStringList quoted;
            // Each name is looked up in the old header to find its cell. Every cell is put in
            // quotes, which keeps the commas in the name and the engine text from splitting it.
            // Quotes inside a cell are not doubled, so the test data must contain none.
            for (const QString& name : tableOrder)
                quoted << u'"' + line[header.indexOf(name)] + u'"';
            text += quoted.join(u',') + QStringLiteral("\r\n");
        }
        out.write(text.toLatin1());
    }

    // Each file is restored for a client of its own, so neither restore can cover up a fault in
    // the other. The listed columns are the ones compared.
    ExpectRestoresAlike({{"BETA", file}, {"GAMMA", tableFile}},
                        {"TIN", "TINType", "Name1", "Box1", "Box2a", "Box2b", "Box2c", "Box3", "Box4a", "Box4b",
                         "Box4c", "Box5a", "Box5b", "Box5c", "Box6a", "Box6b", "Box6c", "Box6cDesc", "Box7", "Email"});
}
