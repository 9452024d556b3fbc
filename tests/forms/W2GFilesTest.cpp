// The W-2G window's tools and files: totals of the winnings, Verify's wager,
// date and ID lines, Filtering by wager type, the 27-column text import with
// its wager and date-won rules and a rollup that only stamps, the IRSTAX
// import, roll forward, backup and restore in either column order, export
// and print-and-mail.
#include <QComboBox>
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/w2g/FmW2G.h"
#include "foundation/CsvWriter.h"
#include "foundation/Errors.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/FormTotals.h"
#include "frame/ReturnVerifier.h"
#include "frame/TextImport.h"
#include "frame/uFileterDialog.h"
#include "platform/Abort.h"

namespace {

// The fixture's template argument and the calls that open the window or add returns share this
// number, so that rows and window belong to the same form.
constexpr int kW2GFilesRow = 28;

// Winnings of every kind Totals, Verify and Filtering look at.
class W2GFiles : public OneFormFilesTest<kW2GFilesRow> {
protected:
    // Tests rely on the order of these five rows: Verify takes the third and fourth by index, and
    // Filtering lists the expected voids by position. The fourth lacks a TIN, a date and an ID,
    // and its wager type is a blank. The voided fifth has a large box 1, so counting it by mistake
    // would show in the totals.
    void AddWinnings(const QString& clientId = QStringLiteral("ACME"))
    {
        AddReturns(kW2GFilesRow, clientId,
                   {{{"TIN", "100000001"}, {"Name1", "KENO BIG"}, {"Street", "1 A ST"}, {"City", "RENO"},
                     {"State", "NV"}, {"Zip", "89501"}, {"Box1", 1500.25}, {"Box2", 375.0}, {"Box3Type", "5"},
                     {"Box3Amount", 2.0}, {"Box4", QDate(2012, 6, 15)}, {"Box7", 100.0}, {"Box11", "DL 1"},
                     {"Box14", 20.0}},
                    {{"TIN", "100000002"}, {"Name1", "KENO SMALL"}, {"Street", "2 A ST"}, {"City", "RENO"},
                     {"State", "NV"}, {"Zip", "89501"}, {"Box1", 1000.0}, {"Box3Type", "5"},
                     {"Box4", QDate(2012, 6, 16)}, {"Box12", "PP 2"}},
                    {{"TIN", "100000003"}, {"Name1", "SLOTS BIG"}, {"Street", "3 A ST"}, {"City", "RENO"},
                     {"State", "NV"}, {"Zip", "89501"}, {"Box1", 5000.0}, {"Box2", 1250.0}, {"Box3Type", "7"},
                     {"Box4", QDate(2012, 6, 17)}},
                    {{"TIN", ""}, {"Name1", "NO TYPE"}, {"Street", "4 A ST"}, {"City", "RENO"}, {"State", "NV"},
                     {"Zip", "89501"}, {"Box1", 1300.0}, {"Box3Type", " "}},
                    {{"TIN", "100000005"}, {"Name1", "VOID"}, {"Void", true}, {"Box1", 9000.0}, {"Box3Type", "5"}}});
    }
};

// A W-2G line that passes every check, with the given columns (1-based) set.
QStringList W2GFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // There must be exactly 27 fields, since the import rejects another count. The last one
    // belongs to no field of the return.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "RENO", "NV", "89501", "", "", "SSN", "123456789", "DOE",
                       "TRX 1", "1500", "300", "5", "2", "061512", "", "0", "C1", "W2", "DL 77", "", "NV", "0",
                       "", ""};
    // Values replace fields and never append, so a column must lie between 1 and 27; column 17,
    // for instance, is index 16, the date won.
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

} // namespace

TEST_F(W2GFiles, TotalsAddTheWinningsButNotTheWagerAndGiveTheTransmittalBoxes1And2)
{
    AddWinnings();
    TFormTemplate* window = OpenForm(kW2GFilesRow);
    ASSERT_NE(window, nullptr);
    // The lists are read from the form's description, so this test pins down both the description
    // and the sums that Run makes from it.
    const TFormTotalsDescription& totals = W2GDescription().Totals;
    QStringList summed;
    for (const char* name : totals.Summed)
        summed << QLatin1String(name);
    EXPECT_EQ(summed, (QStringList{"Box1", "Box2", "Box7", "Box14"}));
    const TTotalsResult result = TFormTotals(totals).Run(window->Returns(), false, {}, QString());
    EXPECT_EQ(result.FormCount, 4);
    // Amounts are in 1/10000 units, in the order of Summed. Box 1 is 1,500.25 + 1,000 + 5,000 +
    // 1,300 = 8,800.25, and box 2 is 375 + 1,250 = 1,625. The voided 9,000.00 is in neither the
    // sums nor the count of 4, and the wager amount 2.0 of the first row is not summed.
    EXPECT_EQ(result.Sums, (std::vector<qint64>{88002500, 16250000, 1000000, 200000}));
    EXPECT_EQ(result.FederalTotal, 16250000);
    EXPECT_EQ(result.AmountTotal, 88002500);
    QStringList blanked;
    for (const char* name : totals.Blanked)
        blanked << QLatin1String(name);
    EXPECT_EQ(blanked, QStringList{"Box3Type"});
    Close(window);
}

TEST_F(W2GFiles, VerifyFindsTheWagerTheDateAndTheIdsButNeverTheAccount)
{
    AddWinnings();
    TFormTemplate* window = OpenForm(kW2GFilesRow);
    ASSERT_NE(window, nullptr);
    TVerifyClient client;
    client.Id = QStringLiteral("ACME");
    client.Tin = QStringLiteral("123456789");
    client.Name1 = QStringLiteral("CASINO");
    client.Street1 = QStringLiteral("1 STRIP");
    client.City = QStringLiteral("RENO");
    client.State = QStringLiteral("NV");
    client.Zip = QStringLiteral("89501");
    QStringList lines;
    // The verifier reports through this callback, one call for each line, so the list keeps the
    // order in which the faults were found. It must outlive the verifier, being captured by
    // reference.
    TReturnVerifier verifier(W2GDescription(), client, [&](const QString& line) { lines << line; });
    TDataSet& rows = window->Returns();
    // The IDs in the messages come from the table's Counter, so they are collected during the walk
    // instead of being written as fixed numbers.
    QList<int> ids;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        ids << rows.FieldByName(QStringLiteral("Counter")).AsInteger();
        verifier.CheckRow(rows);
    }
    // The summary has to follow the loop, because it is worked out from the rows checked so far.
    // One of the four returns that are not void lacks a TIN, which gives 25.00%.
    verifier.AddMissingTinSummary();
    // These are SLOTS BIG, which has neither box 11 nor box 12, and NO TYPE. The voided row adds
    // no line, though it has no date or ID either.
    const QString slotWin = QStringLiteral("ID # %1: ").arg(ids[2]);
    const QString none = QStringLiteral("ID # %1: ").arg(ids[3]);
    // The first has the first ID, the second only the second ID.
    EXPECT_EQ(lines, (QStringList{slotWin + "IRS may require either a First or Second I.D.",
                                  none + "Taxpayer ID (TIN) not specified", none + "Type of wager required",
                                  none + "Date is required", none + "IRS may require either a First or Second I.D.",
                                  QString(), "Too many TINS are missing!", "Percentage of TINS missing = 25.00%"}));
    Close(window);
}

TEST_F(W2GFiles, FilteringByWagerTypeMarksOnlyThatTypeAboveTheAmount)
{
    struct TCase {
        const char* Type; // the combo's item
        bool Condition;   // box 1 > 1,200.00
        QStringList Void;
    };
    // With the condition, Keno marks just 1,500.25, because the other Keno win is 1,000.00. All
    // Wagers also marks 5,000.00 and the 1,300.00 without a type. The fifth row is void from the
    // start. In the last case it becomes "False", while the rows whose Void was never set stay
    // empty.
    const TCase cases[] = {
        {"Keno", true, {"True", "", "", "", "True"}},
        {"All Wagers", true, {"True", "", "True", "True", "True"}},
        {"Keno", false, {"", "", "", "", "False"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        // A client for each case keeps the voids marked in one run out of the next one's column.
        // The index comes from the address of c, so the loop variable must stay a reference into
        // the array.
        const QString client = QStringLiteral("C%1").arg(&c - cases);
        AddClient(client);
        SessionState().ActiveClientId = client;
        AddWinnings(client);
        TFormTemplate* window = OpenForm(kW2GFilesRow);
        ASSERT_NE(window, nullptr);
        prompter.Clear();
        QStringList items;
        // The handler runs inside Trigger below, while the dialog is up, so it may capture locals
        // by reference. The cast is unchecked: it holds as long as the filter dialog is the one
        // that the command opens.
        prompter.OnDialog([&](QDialog& dialog) {
            auto& filter = static_cast<TfmFilterDialog&>(dialog);
            // Text and data are recorded together, because the data is the wager type code as
            // Box3Type stores it. All Wagers carries empty data, hence the bare "=" in the
            // expected list.
            for (int i = 0; i < filter.cbType->count(); ++i)
                items << filter.cbType->itemText(i) + u'=' + filter.cbType->itemData(i).toString();
            EXPECT_EQ(filter.cbType->toolTip(), "Select the type of wager to be filtered");
            filter.cbType->setCurrentIndex(filter.cbType->findText(QLatin1String(c.Type)));
            if (c.Condition) {
                // Field, operator and value together make up the condition box 1 > 1,200.00, and
                // sbAcceptClick then takes it over. It comes after the type has been chosen.
                filter.SelectField(QStringLiteral("Box1"));
                filter.PressOperator(4);
                filter.SetValue(1200);
                filter.sbAcceptClick();
            } else {
                filter.chResetVoids->setChecked(true);
            }
            return int(QDialog::Accepted);
        });
        // The answer has to be in place before the trigger, since the command asks its question
        // while Trigger is still running.
        prompter.Answer(idYes);
        Trigger(window, QStringLiteral("muMainToolsFilterRecords"));
        EXPECT_EQ(items, (QStringList{"All Wagers=", "Horses=1", "Dogs=2", "Jai-alai=3", "Lottery=4", "Keno=5",
                                      "Bingo=6", "Slots=7", "Poker=8", "Other=9"}));
        // Without a condition only the cleared voids change.
        EXPECT_EQ(Column(client, "Void"), c.Void);
        Close(window);
    }
}

TEST_F(W2GFiles, TheTextImportLineHas27ColumnsAndChecksTheWagerAndTheDateWon)
{
    const TFormDescription& w2g = W2GDescription();
    const QList<TImportColumn> columns = TextImportColumns(w2g);
    ASSERT_EQ(columns.size(), 27);
    QStringList names;
    // The last column has an empty field name, which is why the joined list ends in a comma.
    for (const TImportColumn& column : columns)
        names << QLatin1String(column.Field);
    EXPECT_EQ(names.join(u','), u"Name1,Name2,Street,City,State,Zip,Foreign,Street3,TINType,TIN,NameControl,Box5,Box1,"
                                "Box2,Box3Type,Box3Amount,Box4,Box6,Box7,Box8,Box10,Box11,Box12,Box13,Box14,Printed,");
    QStringList shortLine = W2GFilesLine();
    shortLine.removeLast();
    const TImportLineCase cases[] = {
        {"26 fields on line 1", shortLine, 1, LoadStr(1023)},
        {"26 fields on line 5", shortLine, 5, QStringLiteral("Bad schema")},
        {"a good line", W2GFilesLine(), 2, QString()},
        {"N/A with a TIN", W2GFilesLine({{9, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"no wager type", W2GFilesLine({{15, ""}}), 2, QStringLiteral("You must specify a Type of Wager Code!")},
        {"wager type 0", W2GFilesLine({{15, "0"}}), 2, QStringLiteral("Invalid Type of Wager Code = 0")},
        {"wager type 10", W2GFilesLine({{15, "10"}}), 2, QStringLiteral("Invalid Type of Wager Code = 10")},
        {"wager type 9", W2GFilesLine({{15, "9"}}), 2, QString()},
        {"the wager before the date", W2GFilesLine({{15, ""}, {17, "xx"}}), 2,
         QStringLiteral("You must specify a Type of Wager Code!")},
        {"the year after's last day", W2GFilesLine({{17, "123113"}}), 2, QString()},
        {"eight digits", W2GFilesLine({{17, "06152012"}}), 2, QString()},
        {"no date won", W2GFilesLine({{17, ""}}), 2, QStringLiteral("'' is not a valid date")},
    };
    ExpectImportLineChecks(w2g, cases);
    // January 1 two years on ends the command before anything is written.
    prompter.Clear();
    // 010114 reads as 01/01/2014, one day past the last date accepted among the cases above. This
    // fault arrives as an EAbort along with a prompt, and the 3 passed here is the record number
    // in its text.
    EXPECT_THROW(CheckImportLine(w2g, W2GFilesLine({{17, "010114"}}), 3), EAbort);
    EXPECT_EQ(prompter.Last().Text, u"Date 01/01/2014 on record 3 exceeds maximum 12/31/2013.");
}

TEST_F(W2GFiles, TheWindowImportsEachColumnAndARollupOnlyStampsTheReturnOnFile)
{
    TFormTemplate* window = OpenForm(kW2GFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The first line tests the clean-up of fields: the ZIP is split at the hyphen, the blanks
    // leave the TIN, and an X in column 26 sets Printed. The two lines also give the date won in
    // two forms, 061512 and 12/31/2013.
    const QString path = WriteImportLines(
        folder, {W2GFilesLine({{6, "89501-1234"}, {10, "123 45 6789"}, {26, "X"}}),
                 W2GFilesLine({{1, "SECOND"}, {10, "987654321"}, {15, "7"}, {17, "12/31/2013"}, {24, "OR"}})});
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // Apartment and Email have no column in the import line, so they must come out empty.
    ExpectColumns("ACME", {{"TIN", {"123456789", "987654321"}},
                           {"Zip", {"89501", "89501"}},
                           {"ZipExt", {"1234", ""}},
                           {"Box5", {"TRX 1", "TRX 1"}},
                           {"Box1", {"1500", "1500"}},
                           {"Box2", {"300", "300"}},
                           {"Box3Type", {"5", "7"}},
                           {"Box3Amount", {"2", "2"}},
                           {"Box4", {"6/15/2012", "12/31/2013"}},
                           {"Box8", {"C1", "C1"}},
                           {"Box11", {"DL 77", "DL 77"}},
                           {"Box13", {"NV", "OR"}},
                           {"Apartment", {"", ""}},
                           {"Email", {"", ""}},
                           {"Printed", {"True", "False"}}});
    // The stamps are taken between the two imports, so that they can be compared after the rollup.
    const QStringList stamps = Column("ACME", "UpdateDate");

    // A rollup of a known TIN changes nothing of the return but its stamp.
    const QString rollup =
        WriteImportLines(folder, {W2GFilesLine({{1, "CHANGED"}, {13, "999"}, {15, "1"}, {17, "010112"}})});
    // The rollup line keeps the default TIN 123456789, which the first return already has. Its
    // name, amount, type and date all differ from those on file, so an overwrite would show below,
    // and so would a third return.
    AnswerTwoPassImport(rollup, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    ExpectColumns("ACME", {{"Name1", {"JANE DOE", "SECOND"}},
                           {"Box1", {"1500", "1500"}},
                           {"Box3Type", {"5", "7"}},
                           {"Box4", {"6/15/2012", "12/31/2013"}}});
    // The last stamp is that of the second return. Its TIN is not in the rollup file, so the stamp
    // must not move.
    EXPECT_EQ(Column("ACME", "UpdateDate").last(), stamps.last());
}

TEST_F(W2GFiles, AnIrstaxImportReadsTheWinningsAndABlankDateWonKeepsNoReturn)
{
    // Each pair is a position in the record and the text to put there. Amounts are in cents with
    // leading zeros: 000000150000 becomes 1500 in box 1. The date won is year, month and day
    // without separators.
    const auto payee = [](const char* tin, const char* dateWon) {
        return IrstaxPayeeRecord(QStringLiteral("2012"),
                                 {{11, "1"}, {12, tin}, {55, "000000150000"}, {67, "000000037500"},
                                  {127, "000000010000"}, {248, "A WINNER WITH A NAME OF MORE THAN 32"},
                                  {368, "12 MAIN ST 4B"}, {448, "A CITY NAME OF TWENTY FIVE"}, {488, "NV"},
                                  {490, "89501"}, {547, "5"}, {548, dateWon}, {556, "TRX-0001"}, {571, "R7"},
                                  {576, "C12"}, {581, "W3"}, {586, "DL 12345"}, {601, "PP 9"},
                                  {723, "000000002000"}});
    };
    QTemporaryDir folder;
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kW2GFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    AnswerIrstaxImport(prompter, WriteIrstaxFile(folder, 'W', {payee("100000001", "20120615")}), true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // Long texts are cut rather than refused: the name ends after 32 characters and the city after
    // 19.
    ExpectColumns("ACME", {{"TIN", {"100000001"}},
                           {"Name1", {"A WINNER WITH A NAME OF MORE THA"}},
                           {"Street", {"12 MAIN ST 4B"}},
                           {"City", {"A CITY NAME OF TWEN"}},
                           {"Box1", {"1500"}},
                           {"Box2", {"375"}},
                           {"Box7", {"100"}},
                           {"Box14", {"20"}},
                           {"Box3Type", {"5"}},
                           {"Box4", {"6/15/2012"}},
                           {"Box5", {"TRX-0001"}},
                           {"Box6", {"R7"}},
                           {"Box8", {"C12"}},
                           {"Box10", {"W3"}},
                           {"Box11", {"DL 12345"}},
                           {"Box12", {"PP 9"}}});

    // A blank date won in the second record: nothing of the run stays.
    prompter.Clear();
    // The valid record comes first on purpose: 100000002 would be left in the table if the run
    // were kept up to the point where it failed.
    AnswerIrstaxImport(prompter,
                       WriteIrstaxFile(folder, 'W', {payee("100000002", "20120101"), payee("100000003", "        ")}),
                       true);
    EXPECT_ANY_THROW(Trigger(window, QStringLiteral("muMainFileImportIRSTAX")));
    // The failed run must also end its transaction. The column then shows just the return from the
    // first import, so the good record was undone together with the bad one.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    EXPECT_EQ(Column("ACME", "TIN"), QStringList{"100000001"});
}

TEST_F(W2GFiles, RollForwardDatesEachReturnJanuaryFirstAndCopiesNoEmail)
{
    // ALPHA has its boxes filled in and BRAVO has a name and TIN alone, so both runs below show
    // what becomes of a value and of a gap.
    AddPriorReturns(kW2GFilesRow, {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"Apartment", "4B"},
                                    {"Box1", 1500.0}, {"Box3Type", "5"}, {"Box4", QDate(2011, 6, 30)},
                                    {"Box5", "TRX"}, {"Box13", "OR"}, {"Email", "a@b.com"}, {"Printed", true}},
                                   {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(kW2GFilesRow);
    ASSERT_NE(window, nullptr);
    // Without an answer the option keeps its initial state, which is what RollForward returns
    // here. ALPHA then keeps its own date and amounts, and BRAVO, having no date, gets January 1
    // of the new year. The e-mail address is dropped even though the other boxes are kept.
    EXPECT_FALSE(RollForward(window, std::nullopt)); // the W-2G keeps last year's boxes at first
    ExpectColumns("ACME", {{"Box4", {"6/30/2011", "1/1/2012"}},
                           {"Box1", {"1500", "0"}},
                           {"Box3Type", {"5", ""}},
                           {"Box5", {"TRX", ""}},
                           {"Box13", {"OR", ""}},
                           {"Apartment", {"4B", ""}},
                           {"Email", {"", ""}},
                           {"Printed", {"True", "False"}}});
    RollForward(window, true);
    // The second run adds two more returns after those of the first, so mid(2) looks at the new
    // ones alone. Now ALPHA loses its date, winnings, account text and Printed mark as well, but
    // the apartment is part of the address and stays.
    EXPECT_EQ(Column("ACME", "Box4").mid(2), (QStringList{"1/1/2012", "1/1/2012"}));
    EXPECT_EQ(Column("ACME", "Box1").mid(2), (QStringList{"0", "0"}));
    EXPECT_EQ(Column("ACME", "Box5").mid(2), (QStringList{"", ""}));
    EXPECT_EQ(Column("ACME", "Apartment").mid(2), (QStringList{"4B", ""}));
    EXPECT_EQ(Column("ACME", "Printed").mid(2), (QStringList{"False", "False"}));
}

TEST_F(W2GFiles, ABackupInTheTablesOrderAndOneInThePartsOrderRestoreAlike)
{
    // The comma in the first name tests the quoting of the file, and the second return has no date
    // won, so a gap has to survive the round trip too.
    AddReturns(kW2GFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "SMITH, JOHN"}, {"Void", false}, {"Box1", 1250.5},
                 {"Box3Type", "5"}, {"Box3Amount", 2.0}, {"Box4", QDate(2012, 3, 15)}, {"Box5", "TRX"},
                 {"Box13", "OR"}, {"Email", "j@s.com"}},
                {{"TIN", "111111111"}, {"Name1", "SECOND"}, {"Void", false}, {"Box1", 0.0}, {"Box3Type", "1"},
                 {"Box3Amount", 0.0}, {"Box5", ""}, {"Box13", ""}, {"Email", ""}}});
    TFormTemplate* window = OpenForm(kW2GFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("W-2G"), QStringLiteral("W")),
              u"FW2012_ACME_W-2G.00W");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_W-2G.00W"));
    const QList<QStringList> lines = ReadCsvFile(file);
    ASSERT_EQ(lines.size(), 3);
    // The table's order, without the calculated wager description and payer state id.
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
              "STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,BOX1,BOX2,BOX3TYPE,BOX3AMOUNT,BOX4,BOX5,BOX6,BOX7,BOX8,BOX10,"
              "BOX11,BOX12,BOX13,BOX14,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,"
              "W9DATE,NOTES");
    // Index 24 is BOX4 in the header above. The file writes the month with two digits, unlike the
    // column text 3/15/2012 of a restored return.
    EXPECT_EQ(lines[1][24], u"03/15/2012");
    Close(window);

    // The same file in the order of the W-2G's own field list, BOX4 first.
    const QStringList partsOrder = QStringLiteral(
        "BOX4,NAME1,TIN,BOX5,VOID,MAG,SUMMARY,PRINTED,ID,CORRECTEDG,CORRECTEDC,FOREIGN,TINTYPE,NAME2,NAMECONTROL,"
        "STREET,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,BOX1,BOX2,BOX3TYPE,BOX3AMOUNT,BOX6,BOX7,BOX8,BOX10,BOX11,"
        "BOX12,BOX13,BOX14,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES")
                                       .split(u',');
    QByteArray reordered;
    // The header goes through the same loop as the data, so names and values move together. Each
    // name in partsOrder must occur in the header, because indexOf would otherwise give -1 and
    // index outside the line.
    for (const QStringList& line : lines) {
        QStringList fields;
        for (const QString& name : partsOrder)
            fields << line[lines[0].indexOf(name)];
        // A plain join with commas would split SMITH, JOHN into two fields, so JoinCsvLine has to
        // write the line.
        reordered += JoinCsvLine(fields).toLatin1() + "\r\n";
    }
    const QString other = folder.filePath(QStringLiteral("parts.00W"));
    QFile out(other);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reordered);
    // Closing flushes the buffered bytes; the restore below reads the file by its path.
    out.close();
    // Both files can only give the same returns if the restore finds its columns by header name:
    // by position, the second file would put the date won where the first has the ID.
    ExpectRestoresAlike({{"BETA", file}, {"GAMMA", other}},
                        {"TIN", "Name1", "Void", "Box1", "Box3Type", "Box3Amount", "Box4", "Box5", "Box13", "Email"});
}

TEST_F(W2GFiles, ExportAndPrintAndMailNameTheWinningsColumns)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("(775) 555-0100"));
    // The mixed-case name shows that the mail file is written in capitals, and the second return,
    // already printed, shows which rows are passed over.
    AddReturns(kW2GFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Box1", 1250.5}, {"Box3Type", "7"},
                 {"Box3Amount", 100.0}, {"Box4", QDate(2012, 3, 15)}, {"Box13", "NV"}},
                {{"TIN", "987654321"}, {"Name1", "PRINTED"}, {"Printed", true}}});
    TFormTemplate* window = OpenForm(kW2GFilesRow);
    ASSERT_NE(window, nullptr);
    // The dialog lists them in alphabetical order: no e-mail, no account or CFSP.
    EXPECT_EQ(ExportFields(window, QStringLiteral("W-2G")).join(u','),
              u"Box1,Box10,Box11,Box12,Box13,Box14,Box2,Box3Amount,Box3Type,Box4,Box5,Box6,Box7,Box8,BulkTinResult,"
              "CreateDate,CreateUser,NameControl,PayerStateID,TaxpayerID,UpdateDate,UpdateUser,W9Date,WagerDescription");

    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("W")), u"00W_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00W_ACME.txt"));
    ASSERT_EQ(lines.size(), 2); // the printed return stays out
    // The first 13 columns, among them the form name, come before those of the return. The indexes
    // below count from there: 13 + 2 is Name1, 13 + 12 is Box1.
    EXPECT_EQ(lines[0].mid(13).join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Apartment,Foreign,Street3,City,State,Zip,ZipExt,Box1,Box2,"
              "WagerDescription,Box4,Box5,Box6,Box7,Box8,Box10,Box11,Box12,Box13,PayerStateID,Box14");
    const int telephone = int(lines[0].indexOf(QStringLiteral("FilerTelephone")));
    // This must stop the test when the column is missing, since the next line uses the index.
    ASSERT_GE(telephone, 0);
    EXPECT_EQ(lines[1][telephone], u"(775) 555-0100");
    EXPECT_EQ(lines[1][0], u"W-2G");
    EXPECT_EQ(lines[1][13 + 2], u"JANE DOE");
    EXPECT_EQ(lines[1][13 + 12], u"1,250.50");
    // The description is made from two fields: wager type 7 gives SLOTS, and the wager amount
    // follows with two decimals.
    EXPECT_EQ(lines[1][13 + 14], u"SLOTS 100.00");
    EXPECT_EQ(lines[1][13 + 15], u"03/15/2012");
}
