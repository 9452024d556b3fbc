// The files of the 5498-ESA and 5498-SA windows, one table over both where
// the rule is shared: the text import's columns with only the TIN checks,
// amounts added on a rollup, the IRSTAX import of the year's amounts and
// kind-of-account marks, roll forward, backup, export and print-and-mail.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// Serves the rollup test as the contrast: a form that does not add amounts.
constexpr int k5498FilesRow = 23;
constexpr int kEsaFilesRow = 24;
// The 5498-SA, as its backup name "FW2012_ACME_5498-SA.00K" below shows.
constexpr int kMsaContribFilesRow = 25;

using TL5498Values = std::vector<std::pair<const char*, QVariant>>;

// Adds typed rows directly to a form's table, so a test can start from amounts, marks and dates of
// its choosing without going through a window. The menu commands, their answers and the file
// helpers come from the base fixture.
class L5498EsaSaFiles : public FormFileCommandsTest {
protected:
    // A row of the client's table (last year's when `prior`), the table made first.
    void AddRow(int row, const QString& clientId, const TL5498Values& values, bool prior = false)
    {
        // An empty list makes the table and adds no row. The backup test calls this twice for one
        // client and then counts two rows, so making the table again must leave existing rows
        // alone. AddPriorReturns is given no client, while the table name below uses clientId; the
        // one prior caller passes ACME.
        if (prior)
            AddPriorReturns(row, {});
        else
            AddReturns(row, clientId, {});
        // Opened only for a prior row. It is declared before the table that points to it, because
        // locals are destroyed in reverse order and the table must go first.
        TDatabase last(data.PriorYearPath());
        if (prior)
            last.open();
        TTable table(prior ? &last : &Module().ZOZEVidiRuroBase);
        // The table's name is the form's prefix with the client's ID behind it, in this year's and
        // last year's database alike.
        table.SetTableName(FormTypeRow(row).TablePrefix + clientId);
        table.Open();
        table.Append();
        // The row carries its client's ID as well, set here so that callers need not list it.
        table.FieldByName(QStringLiteral("ID")).SetAsString(clientId);
        // Fields are found by name and the values keep their types: doubles for boxes, booleans
        // for marks. The row is stored by the Post that follows.
        for (const auto& [name, value] : values)
            table.FieldByName(QLatin1String(name)).SetValue(value);
        table.Post();
        table.Close();
    }
};

// The name as the form table has it, used both to label failures in the loops and to build the
// expected file names and columns.
QString L5498FormName(int row)
{
    return FormTypeRow(row).FormName;
}

// A line of the form's text import that passes every check: the shared
// name-and-address block, amounts 0 and the other columns blank unless given.
QStringList L5498Line(int row, const QString& tin, const QHash<QString, QString>& values = {})
{
    // Keyed by field name, so the block fits any form whatever the position of its columns.
    const QHash<QString, QString> shared{{"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "AUSTIN"},
                                         {"State", "TX"},       {"Zip", "78701"},       {"TINType", "SSN"},
                                         {"TIN", tin},          {"NameControl", "DOE"}, {"Account", "ACCT-1"}};
    QStringList line;
    // The columns come from the form's own description, so the line has the right count and order
    // for each form: 19 fields for the 5498-ESA, 25 for the 5498-SA.
    for (const TImportColumn& column : TextImportColumns(*FormDescriptionOfRow(row))) {
        const QString field = QLatin1String(column.Field);
        // An amount falls back to "0", another column to the shared block, and a field the block
        // doesn't know to an empty string.
        const QString fallback = column.Reader == TImportReader::Amount ? QStringLiteral("0") : shared.value(field);
        // A given value wins over both fallbacks, even an empty one. A key that matches no column
        // is ignored without notice, so a misspelled field name in a test has no effect.
        line << values.value(field, fallback);
    }
    return line;
}

} // namespace

// 19 and 25 columns; no check of the form's own in the first pass, only the
// count and the TIN's.
TEST_F(L5498EsaSaFiles, TheTextImportLinesHaveTheFormsColumnsAndOnlyTheSharedChecks)
{
    // The columns in the order the file has them, starting behind the thirteen shared ones and
    // ending before the client's ID.
    struct TColumns {
        int Row;
        std::vector<const char*> Own; // from column 13
    };
    const TColumns forms[] = {
        {kEsaFilesRow, {"Account", "Box1", "Box2", "Printed", "Email"}},
        {kMsaContribFilesRow,
         {"Account", "Box1", "Box2", "Box3", "Box4", "Box5", "Box6HSA", "Box6Archer", "Box6MSA", "Printed", "Email"}},
    };
    for (const TColumns& form : forms) {
        SCOPED_TRACE(L5498FormName(form.Row).toStdString());
        const TFormDescription& description = *FormDescriptionOfRow(form.Row);
        const QList<TImportColumn> columns = TextImportColumns(description);
        // Thirteen shared columns, the form's own and the client ID at the end: 13 + 5 + 1 = 19
        // and 13 + 11 + 1 = 25. It is fatal because the loop below indexes by these positions.
        ASSERT_EQ(columns.size(), 13 + int(form.Own.size()) + 1);
        for (int i = 0; i < int(form.Own.size()); ++i) {
            EXPECT_STREQ(columns[13 + i].Field, form.Own[i]) << 13 + i;
            // A box is an amount when its name is "Box" and one digit, four characters in all.
            // "Box6HSA" has seven and is a mark, so its reader must not be the amount reader.
            const bool amount = QByteArray(form.Own[i]).startsWith("Box") && QByteArray(form.Own[i]).size() == 4;
            EXPECT_EQ(columns[13 + i].Reader == TImportReader::Amount, amount) << form.Own[i];
        }
        // The TIN type sits directly before the TIN, and both positions are the same on the two
        // forms.
        EXPECT_EQ(columns[10].Reader, TImportReader::TinType);
        EXPECT_EQ(columns[11].Reader, TImportReader::Tin);
        EXPECT_EQ(columns.last().Reader, TImportReader::ClientId);

        const QStringList good = L5498Line(form.Row, QStringLiteral("123456789"));
        QStringList negative = good;
        // Column 14 is the second of the form's own columns, Box1 on both forms.
        negative[14] = QStringLiteral("-25");
        const TImportLineCase cases[] = {
            {"one field short on line 1", good.mid(1), 1, LoadStr(1023)},
            {"one field more on line 1", QStringList(good) << QString(), 1, LoadStr(1023)},
            {"one field short on a later line", good.mid(1), 2, LoadStr(1022)},
            {"one field more on a later line", QStringList(good) << QString(), 2, LoadStr(1022)},
            {"a lower-case TIN type", L5498Line(form.Row, "123456789", {{"TINType", "ssn"}}), 2,
             LoadStrFmt(1024, {QStringLiteral("ssn")})},
            {"N/A with a TIN", L5498Line(form.Row, "123456789", {{"TINType", "N/A"}}), 2,
             LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
            {"every box zero", good, 2, QString()},
            {"a negative box: Verify's, not the import's", negative, 2, QString()},
        };
        ExpectImportLineChecks(description, cases);
    }
}

// Rollup by TIN: a row found keeps its name and marks and only takes the new
// e-mail; where the form adds amounts, the line's go onto it, and several
// lines of one TIN give one row of their sums. A row is one line.
TEST_F(L5498EsaSaFiles, ARollupAddsTheLinesAmountsToTheRowFoundWhereTheFormAddsThem)
{
    // One form for each kind of rollup: amounts kept as they are, amounts added on a form without
    // marks, and amounts added on a form with marks.
    struct TRollup {
        int Row;
        bool Adds;        // AddAmountsOnRollup
        const char* Box;  // an amount column
        const char* Mark; // a mark of the form's own
    };
    const TRollup forms[] = {
        {k5498FilesRow, false, "IRA", "IRAInd"},
        {kEsaFilesRow, true, "Box2", nullptr},
        {kMsaContribFilesRow, true, "Box5", "Box6Archer"},
    };
    for (const TRollup& form : forms) {
        SCOPED_TRACE(L5498FormName(form.Row).toStdString());
        // Ties the table to the form's description, so a changed setting fails here by name and
        // not only through the sums.
        EXPECT_EQ(FormDescriptionOfRow(form.Row)->TextImport.AddAmountsOnRollup, form.Adds);
        const QString client = QStringLiteral("ACME");
        // The row already on file. Its name, street and mark differ from what the lines bring, so
        // an overwritten field would show.
        TL5498Values onFile{{"TIN", "100000001"}, {"TINType", "SSN"}, {"Name1", "ON FILE"}, {"Street", "9 OLD RD"},
                            {"State", "TX"},      {form.Box, 100.0},  {"Email", "old@b.com"}};
        if (form.Mark)
            onFile.emplace_back(form.Mark, true);
        AddRow(form.Row, client, onFile);
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_NE(window, nullptr);

        const QString box = QLatin1String(form.Box);
        // The first line of the TIN not on file. Where the form has a mark, this line sets it with
        // "X" and the line after it leaves it blank.
        QHash<QString, QString> marked{{box, "7"}};
        if (form.Mark)
            marked.insert(QLatin1String(form.Mark), QStringLiteral("X"));
        QTemporaryDir folder;
        // Two lines for the TIN on file and two for a new one. The second line of each pair leaves
        // the e-mail blank, and the first pair tries to rename the row to "OTHER".
        const QString path = WriteImportLines(
            folder, {L5498Line(form.Row, "100000001", {{box, "10.25"}, {"Email", "new@b.com"}, {"Name1", "OTHER"}}),
                     L5498Line(form.Row, "100000001", {{box, "5"}}),
                     L5498Line(form.Row, "100000002", marked),
                     L5498Line(form.Row, "100000002", {{box, "3"}})});
        // The answers are given before the command is triggered, since the import asks for them
        // while it runs.
        AnswerTwoPassImport(path, true);
        Trigger(window, QStringLiteral("muMainFileImportText"));
        // Fatal, because the lists below rely on this order: first the row on file, then the new
        // one.
        ASSERT_EQ(ReturnsColumn(form.Row, client, "TIN"), (QStringList{"100000001", "100000002"}));
        EXPECT_EQ(ReturnsColumn(form.Row, client, "Name1"), (QStringList{"ON FILE", "JANE DOE"}));
        EXPECT_EQ(ReturnsColumn(form.Row, client, "Street"), (QStringList{"9 OLD RD", "1 MAIN ST"}));
        // The new address replaces the old one, and the blank e-mail on the second line does not
        // wipe it out again.
        EXPECT_EQ(ReturnsColumn(form.Row, client, "Email"), (QStringList{"new@b.com", ""}));
        // With adding, 100 + 10.25 + 5 = 115.25 on the row found and 7 + 3 = 10 on the new one.
        // Without it the row found keeps its 100, and the new row keeps the 7 of the line that
        // created it.
        EXPECT_EQ(ReturnsColumn(form.Row, client, form.Box),
                  (form.Adds ? QStringList{"115.25", "10"} : QStringList{"100", "7"}));
        if (form.Mark) {
            // Both marks survive lines that leave the column blank: the first was on file, the
            // second came with the "X".
            EXPECT_EQ(ReturnsColumn(form.Row, client, form.Mark), (QStringList{"True", "True"}));
        }
        Close(window);
    }
}

// A box that does not read stops the second pass at its line: the lines
// before it stay imported.
TEST_F(L5498EsaSaFiles, ABoxThatDoesNotReadStopsTheSecondPassAtItsLine)
{
    for (const int row : {kEsaFilesRow, kMsaContribFilesRow}) {
        SCOPED_TRACE(L5498FormName(row).toStdString());
        // A client for each form, BAD24 and BAD25, so the column checks below see just the rows of
        // this import.
        const QString client = QStringLiteral("BAD%1").arg(row);
        TFormTemplate* window = OpenForNewClient(row, client);
        ASSERT_NE(window, nullptr);
        QTemporaryDir folder;
        // The first pass does not read boxes, so "12X" gets through it and fails when the second
        // pass writes. The third line is in order; its absence from the table afterwards proves
        // that the import stopped and did not just skip a line.
        const QString path = WriteImportLines(folder, {L5498Line(row, "100000001", {{"Box1", "12"}}),
                                                       L5498Line(row, "100000002", {{"Box1", "12X"}}),
                                                       L5498Line(row, "100000003")});
        AnswerTwoPassImport(path, false);
        try {
            // The handler is called directly so that its exception comes straight to the catch
            // below, without having to pass through a Qt signal.
            window->muMainFileImportTextClick();
            // Reached only when nothing was thrown; without it a value taken by mistake would slip
            // past the message check.
            ADD_FAILURE() << "the box was taken";
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("'12X' is not a valid amount"));
        }
        EXPECT_EQ(ReturnsColumn(row, client, "TIN"), QStringList{"100000001"});
        EXPECT_EQ(ReturnsColumn(row, client, "Box1"), QStringList{"12"});
        // The failed import must not leave a transaction open on the database, or later writes
        // would fall into it.
        EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
        Close(window);
    }
}

// With payment amounts, a 2011 or 2012 record gives the form's amounts (and
// the 5498-SA's marks, 547 MA MSA, 548 HSA, 549 Archer, each on its own);
// another year's record, or the import without amounts, gives zeros and no mark.
TEST_F(L5498EsaSaFiles, TheIrstaxImportReadsTheYearsAmountsAndMarksOnlyWithTheOption)
{
    // Boxes and Marks are indexed in step with the record: Boxes[k] takes amount k + 1, and
    // Marks[m] takes the character at position 547 + m.
    struct TIrstaxForm {
        int Row;
        char Type;
        std::vector<const char*> Boxes; // amount codes 1, 2, ... in turn
        std::vector<const char*> Marks; // 547, 548, 549
    };
    const TIrstaxForm forms[] = {
        {kEsaFilesRow, 'V', {"Box1", "Box2"}, {}},
        {kMsaContribFilesRow, 'K', {"Box1", "Box2", "Box3", "Box4", "Box5"}, {"Box6MSA", "Box6HSA", "Box6Archer"}},
    };
    // One year and one string of marks for each of the four records. The first sets HSA alone, the
    // second MSA and Archer, the third all three. The fourth sets all three as well, but its year
    // is 2010, so nothing of it may come through.
    const char* const years[] = {"2012", "2011", "2012", "2010"};
    const char* const marks[] = {" 1 ", "1 1", "111", "111"};
    for (const TIrstaxForm& form : forms) {
        SCOPED_TRACE(L5498FormName(form.Row).toStdString());
        QTemporaryDir folder;
        QList<QByteArray> payees;
        for (int n = 0; n < 4; ++n) {
            QByteArray record = IrstaxPayeeRecord(QLatin1String(years[n]),
                                                  {{12, QStringLiteral("10000000%1").arg(n)}, {248, "PAYEE"},
                                                   {488, "TX"}, {547, QLatin1String(marks[n])}});
            // Every one of the sixteen amounts filled: amount k holds k dollars.
            for (int k = 0; k < 16; ++k)
                record.replace(54 + 12 * k, 12, QByteArray::number((k + 1) * 100).rightJustified(12, '0'));
            payees << record;
        }
        const QString path = WriteIrstaxFile(folder, form.Type, payees);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_NE(window, nullptr);
        // Both rounds run on the same window and table, so the second adds its four rows behind
        // those of the first.
        for (const bool amounts : {true, false}) {
            SCOPED_TRACE(amounts);
            // The row count before the import. Everything below is read from this index on, which
            // leaves out the rows of the earlier round.
            const int before = Rows(form.Row);
            // Starts the round with an empty prompter, so that the answers for the second import
            // are not mixed with those of the first.
            prompter.Clear();
            AnswerIrstaxImport(prompter, path, amounts);
            Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
            ASSERT_EQ(Rows(form.Row), before + 4);
            for (int k = 0; k < int(form.Boxes.size()); ++k) {
                // Box k + 1 holds k + 1 dollars: with amounts, Box5 of the 5498-SA reads 5 for the
                // first three records. The 2010 record gives 0 in either round.
                const QString dollars = amounts ? QString::number(k + 1) : QStringLiteral("0");
                EXPECT_EQ(ReturnsColumn(form.Row, "ACME", form.Boxes[k]).mid(before),
                          (QStringList{dollars, dollars, dollars, "0"}))
                    << form.Boxes[k];
            }
            for (int m = 0; m < int(form.Marks.size()); ++m) {
                QStringList want;
                // n < 3 leaves out the 2010 record. With amounts, HSA (m = 1) wants True, False,
                // True, False, and MSA (m = 0) wants False, True, True, False; without amounts
                // each is False.
                for (int n = 0; n < 4; ++n)
                    want << (amounts && n < 3 && marks[n][m] == '1' ? "True" : "False");
                EXPECT_EQ(ReturnsColumn(form.Row, "ACME", form.Marks[m]).mid(before), want) << form.Marks[m];
            }
        }
        Close(window);
    }
}

// Initializing is offered first (the forms keep no amounts): the rows come
// with zero boxes and no kind of account; without initializing the boxes,
// marks, correction and printed marks come along.
TEST_F(L5498EsaSaFiles, RollForwardInitializesFirstAndThenClearsBoxesAndMarks)
{
    struct TRolled {
        int Row;
        std::vector<const char*> Boxes;
        std::vector<const char*> Marks;
    };
    const TRolled forms[] = {
        {kEsaFilesRow, {"Box1", "Box2"}, {}},
        {kMsaContribFilesRow, {"Box1", "Box2", "Box3", "Box4", "Box5"}, {"Box6HSA", "Box6Archer", "Box6MSA"}},
    };
    for (const TRolled& form : forms) {
        SCOPED_TRACE(L5498FormName(form.Row).toStdString());
        // Last year's row has every box and mark set, along with the correction and printed marks,
        // so whatever is cleared or carried over can be told apart.
        TL5498Values prior{
            {"TIN", "100000000"}, {"TINType", "SSN"},      {"Name1", "ALPHA"},     {"Street", "1 MAIN ST"},
            {"State", "TX"},      {"CorrectedG", true},   {"Printed", true},      {"Email", "a@b.com"},
            {"Notes", "kept here"}};
        for (const char* box : form.Boxes)
            prior.emplace_back(box, 250.0);
        for (const char* mark : form.Marks)
            prior.emplace_back(mark, true);
        // The last argument puts the row into the prior year's database, the one roll forward
        // reads from.
        AddRow(form.Row, QStringLiteral("ACME"), prior, true);
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_NE(window, nullptr);
        // No answer is passed the first time, and the call returns true; the row it makes comes
        // out initialized. The second call passes false and adds the same payee again with its
        // values kept. In each pair below the first value is therefore the initialized row and the
        // second the one carried over.
        EXPECT_TRUE(RollForward(window, std::nullopt));
        RollForward(window, false);
        // ALPHA twice: the second roll adds a row and does not merge it with the one of the same
        // TIN.
        ASSERT_EQ(ReturnsColumn(form.Row, "ACME", "Name1"), (QStringList{"ALPHA", "ALPHA"}));
        EXPECT_EQ(ReturnsColumn(form.Row, "ACME", "Email"), (QStringList{"a@b.com", "a@b.com"}));
        // Notes stay behind in both rolls, unlike the e-mail, which comes along in both.
        EXPECT_EQ(ReturnsColumn(form.Row, "ACME", "Notes"), (QStringList{"", ""}));
        for (const char* mark : {"CorrectedG", "Printed"})
            EXPECT_EQ(ReturnsColumn(form.Row, "ACME", mark), (QStringList{"False", "True"})) << mark;
        for (const char* box : form.Boxes)
            EXPECT_EQ(ReturnsColumn(form.Row, "ACME", box), (QStringList{"0", "250"})) << box;
        for (const char* mark : form.Marks)
            EXPECT_EQ(ReturnsColumn(form.Row, "ACME", mark), (QStringList{"False", "True"})) << mark;
        Close(window);
    }
}

// The backup's header is the table's order without Counter, under the file
// codes 00V and 00K; the TIN is scrambled and a restore gives the rows back.
TEST_F(L5498EsaSaFiles, ABackupHoldsEveryStoredFieldUnderTheFormsFileCodeAndRestoresAlike)
{
    // Values lists the fields to set on the first row; the same fields are blanked on the second
    // and compared after the restore.
    struct TBackedUp {
        int Row;
        const char* FileName;
        const char* Own; // the header between ACCOUNT and CREATEDATE
        TL5498Values Values;
    };
    const TBackedUp forms[] = {
        {kEsaFilesRow, "FW2012_ACME_5498-ESA.00V", "BOX1,BOX2", {{"Box1", 250.5}, {"Box2", 1200.0}}},
        {kMsaContribFilesRow, "FW2012_ACME_5498-SA.00K", "BOX1,BOX2,BOX3,BOX4,BOX5,BOX6HSA,BOX6ARCHER,BOX6MSA",
         {{"Box1", 250.5}, {"Box3", 10.0}, {"Box5", 9000.0}, {"Box6HSA", true}, {"Box6MSA", true}}},
    };
    for (const TBackedUp& form : forms) {
        SCOPED_TRACE(form.FileName);
        const QString client = QStringLiteral("BK%1").arg(form.Row);
        // Each round ends in the window of another client, BK24 or BK25, so ACME is made the
        // active client again before its rows are written.
        SessionState().ActiveClientId = QStringLiteral("ACME");
        // The comma in this name and the quotes in the next one would break the file's columns if
        // the backup did not quote its fields properly.
        TL5498Values first{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"Email", "j@s.com"}};
        first.insert(first.end(), form.Values.begin(), form.Values.end());
        AddRow(form.Row, QStringLiteral("ACME"), first);
        TL5498Values second{{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "ROE \"ESA\" TRUST"}};
        // The second row gets false or 0 in the same fields, chosen by the value's type, so the
        // restore has to bring back unset values as well as set ones.
        for (const auto& [field, value] : form.Values)
            second.emplace_back(field, value.typeId() == QMetaType::Bool ? QVariant(false) : QVariant(0.0));
        AddRow(form.Row, QStringLiteral("ACME"), second);
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_NE(window, nullptr);
        QTemporaryDir folder;
        UtilityFolders().ClientBackupFolder = folder.path();
        // The name is put together from year, client, form name and form code, and the code
        // becomes the extension. The expected text is literal because a restore starts from this
        // file.
        EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), L5498FormName(form.Row),
                                 FormDescriptionOfRow(form.Row)->Window.FormCode),
                  QLatin1String(form.FileName));
        Backup(window, folder.path());
        const QString file = folder.filePath(QLatin1String(form.FileName));
        const QList<QStringList> lines = ReadCsvFile(file);
        // The header and the two rows. It is fatal because the lines are indexed below.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0].join(u','),
                  QStringLiteral("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,"
                                 "NAMECONTROL,STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,"
                                 "ACCOUNT,%1,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,"
                                 "EMAIL,W9DATE,NOTES")
                      .arg(QLatin1String(form.Own)));
        // indexOf compares whole fields, so this says that no field of the first row is the plain
        // TIN.
        EXPECT_EQ(lines[1].indexOf(QStringLiteral("123456789")), -1);
        Close(window);

        TFormTemplate* other = OpenForNewClient(form.Row, client);
        ASSERT_NE(other, nullptr);
        // Restored into a client without rows, so what is compared below can only come from the
        // file.
        Restore(other, file);
        QStringList compared{"TIN", "TINType", "Name1", "Email"};
        for (const auto& [field, value] : form.Values)
            compared << QLatin1String(field);
        // Both tables are read back in full, column by column. Equal TINs show that the restore
        // undoes the scrambling seen in the file.
        for (const QString& field : compared)
            EXPECT_EQ(ReturnsColumn(form.Row, client, field.toLatin1().constData()),
                      ReturnsColumn(form.Row, "ACME", field.toLatin1().constData()))
                << field.toStdString();
        Close(other);
    }
}

// The export offers the form's boxes and marks beside the shared fields, no
// CFSP and never the raw TIN; the print-and-mail file follows the shared
// columns with the form's.
TEST_F(L5498EsaSaFiles, ExportAndPrintAndMailNameTheFormsColumns)
{
    // Offered is the whole list in alphabetical order, so Box6Archer comes before Box6HSA there,
    // while MailOwn keeps the order of the form's columns, with Box6HSA first.
    struct TExchanged {
        int Row;
        const char* Offered;
        const char* MailFile;
        const char* MailOwn; // after Account
        TL5498Values Values;
        const char* Shown;   // the first box's column as written
    };
    const TExchanged forms[] = {
        {kEsaFilesRow,
         "Account,Box1,Box2,BulkTinResult,CreateDate,CreateUser,Email,NameControl,TaxpayerID,UpdateDate,"
         "UpdateUser,W9Date",
         "00V_ACME.txt", "Box1,Box2", {{"Box1", 1250.5}, {"Box2", 15.0}}, "1,250.50"},
        {kMsaContribFilesRow,
         "Account,Box1,Box2,Box3,Box4,Box5,Box6Archer,Box6HSA,Box6MSA,BulkTinResult,CreateDate,CreateUser,Email,"
         "NameControl,TaxpayerID,UpdateDate,UpdateUser,W9Date",
         "00K_ACME.txt", "Box1,Box2,Box3,Box4,Box5,Box6HSA,Box6Archer,Box6MSA",
         {{"Box1", 1250.5}, {"Box5", 3000.0}, {"Box6Archer", true}}, "1,250.50"},
    };
    for (const TExchanged& form : forms) {
        SCOPED_TRACE(form.MailFile);
        TL5498Values values{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "Jane Doe"}};
        values.insert(values.end(), form.Values.begin(), form.Values.end());
        AddRow(form.Row, QStringLiteral("ACME"), values);
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_NE(window, nullptr);
        // The list is compared whole, so a field too many fails as much as one missing. The number
        // is offered as TaxpayerID.
        EXPECT_EQ(ExportFields(window, L5498FormName(form.Row)).join(u','), QLatin1String(form.Offered));
        // Here the form code leads the name, "00V_ACME.txt", where the backup uses it as the
        // extension.
        EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), FormDescriptionOfRow(form.Row)->Window.FormCode),
                  QLatin1String(form.MailFile));
        QTemporaryDir folder;
        const QList<QStringList> lines = PrintAndMail(window, folder, QLatin1String(form.MailFile));
        // The header and the one row added above.
        ASSERT_EQ(lines.size(), 2);
        // The first thirteen columns are left out of this comparison. Behind them come fourteen
        // shared names, CorrectedG to Account, and then the form's own up to the end of the line.
        EXPECT_EQ(lines[0].mid(13).join(u','),
                  QStringLiteral("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,"
                                 "State,Zip,ZipExt,Account,")
                      + QLatin1String(form.MailOwn));
        EXPECT_EQ(lines[1][0], L5498FormName(form.Row));
        // Index 14 after the thirteen skipped columns is the first one behind Account, Box1.
        // 1250.5 is written as "1,250.50", with a thousands comma and two decimals, and the comma
        // must not split the field.
        EXPECT_EQ(lines[1].mid(13)[14], QLatin1String(form.Shown));
        Close(window);
    }
}
