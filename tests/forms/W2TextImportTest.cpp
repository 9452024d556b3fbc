// The W-2's text import line through the frame's engine: the first pass,
// the roll-up keys, the placement of the boxes, exact amounts, the lines
// kept for a second import, and random lines.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "support/FileModes.h"
#include "foundation/Errors.h"
#include "foundation/FormTypeTable.h"
#include "forms/w2/W2TextImport.h"
#include "forms/w2/uParse.h"
#include "frame/FormRestore.h"
#include "frame/FrameTestSupport.h"
#include "frame/TextImport.h"
#include "platform/Abort.h"

namespace {

using TValues = std::vector<std::pair<int, QString>>; // 1-based column, value

// A W-2 line that passes every check: JOHN DOE, every amount 0.
QStringList W2Line(const TValues& values = {})
{
    QStringList fields;
    for (int column = 1; column <= 60; ++column)
        fields << QString();
    // These columns are amounts. A blank one is no zero but an error, as
    // AFailingAmountCancelsItsW2 shows with column 37, so each starts as "0".
    for (int column : {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 33, 35, 37, 45, 46, 47, 48, 52, 53, 54, 55})
        fields[column - 1] = QStringLiteral("0");
    // The list counts from 0 and the columns from 1: index 1 is column 2, the first name, index 3
    // is column 4, the last name, and index 18 is column 19, the SSN.
    fields[1] = QStringLiteral("JOHN");
    fields[3] = QStringLiteral("DOE");
    fields[18] = QStringLiteral("123456789");
    // Applied in order, so a column given twice keeps its last value. The roll-up by name relies
    // on this when it adds a second {20, "2"} to a copied line.
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

QByteArray W2ImportText(const QList<QStringList>& lines)
{
    QString text;
    // Nothing is quoted here: a value with a comma must bring its own quotes, or it would split
    // into two columns.
    for (const QStringList& line : lines)
        text += line.join(u',') + QStringLiteral("\r\n");
    return text.toLatin1();
}

// Gives the frame's import engine the W-2's part and an empty W-2 table of the client ACME. Import
// runs the second pass only; tests of the first pass call CheckImportFile themselves. Results are
// read through `rows`, where Field and Amount look at the current row, so a test first places it
// with Count or FindKey.
class W2TextImportTest : public FrameWindowTest {
protected:
    void SetUp() override
    {
        FrameWindowTest::SetUp();
        form.TextImport = W2TextImport();
        const QString prefix(FormTypeRow(FormTypeW2).TablePrefix);
        Module().EnsureFormTable(prefix, QStringLiteral("ACME"));
        rows = std::make_unique<TTable>(&Module().ZOZEVidiRuroBase);
        rows->SetTableName(prefix + QStringLiteral("ACME"));
        rows->Open();
        // The parser is one global object that the tests share. It is made once and reset for each
        // test, so that a name format picked in one does not carry over to the next.
        if (!fmParse)
            fmParse = new TfmParse;
        fmParse->ResetParser();
    }
    void TearDown() override
    {
        // The table works on the module's database, so it is released before the base class takes
        // its fixture down.
        rows.reset();
        FrameWindowTest::TearDown();
    }

    // The second pass over the lines; the lines that found no place.
    QStringList Import(const QList<QStringList>& lines, bool rollup, const QString& clientState = QString())
    {
        QBuffer file;
        file.setData(W2ImportText(lines));
        file.open(QIODevice::ReadOnly);
        TTextImportRun run;
        run.ClientId = QStringLiteral("ACME");
        run.Rollup = rollup;
        run.ClientState = clientState;
        QStringList failed;
        // Collects the log text of what overflowed, so the size of the returned list is the number
        // of overflows. An exception from the import is not caught here and reaches the test.
        run.Overflowed = [&](int, const QString&, const QString& log) { failed << log; };
        WriteImportLines(file, *rows, form, run);
        return failed;
    }

    int Count()
    {
        int count = 0;
        // Counts by walking the table and then goes back to the first row. With a single W-2 that
        // row is the one Field and Amount read next.
        for (rows->First(); !rows->Eof(); rows->Next())
            ++count;
        rows->First();
        return count;
    }

    // Reads the current row; it does not search.
    QString Field(const char* name) { return rows->FieldByName(QLatin1String(name)).AsString(); }
    TCurrency Amount(const char* name) { return rows->FieldByName(QLatin1String(name)).AsCurrency(); }

    TFormDescription form;
    std::unique_ptr<TTable> rows;
};

// Picks the format by a click and accepts, as a user at the parser would.
int AcceptWithFormat(QDialog& dialog, bool firstMiddleLast)
{
    auto& parser = static_cast<TfmParse&>(dialog);
    parser.show();
    // A format already chosen stays in the parser, so only the first dialog of an import needs the
    // click on a radio button; later ones are just accepted.
    if (parser.Format() == TNameFormat::None)
        QTest::mouseClick(firstMiddleLast ? parser.rbFirstMiddleLast : parser.rbLastFirstMiddle, Qt::LeftButton);
    QTest::mouseClick(parser.bAccept, Qt::LeftButton);
    // The dialog is shown and clicked but not executed, so its answer is taken from the result
    // that the click on the button left.
    return parser.result();
}

} // namespace

TEST_F(W2TextImportTest, FirstPassGivesThePartsFaultsAndStoresNothing)
{
    // One file per case. BadFile and Message tell the two faults apart: EBadImportFile for a file
    // that is no W-2 import at all, EBadImportData with a text for a faulty line. Line is the
    // number of lines read when the pass ended.
    struct TCase {
        QList<QStringList> Lines;
        bool BadFile;
        QString Message; // empty: the file passes
        int Line;
    };
    QStringList short59 = W2Line();
    short59.removeLast();
    QStringList long61 = W2Line();
    long61 << QString();
    const QList<QStringList> six{W2Line(), W2Line(), W2Line(), W2Line(), W2Line(), W2Line()};
    const std::vector<TCase> cases{
        {{short59}, true, {}, 1},
        {six + QList<QStringList>{long61}, false, QStringLiteral("Bad schema"), 7},
        {{W2Line({{19, "123-45-6789"}})}, false, QStringLiteral("Invalid Social Security # 123-45-6789"), 1},
        {{W2Line({{19, "12345678"}})}, false, QStringLiteral("Invalid Social Security # 12345678"), 1},
        {{W2Line({{19, "123 45 6789"}}), W2Line({{19, ""}})}, false, {}, 2},
    };
    for (const TCase& c : cases) {
        QBuffer file;
        file.setData(W2ImportText(c.Lines));
        file.open(QIODevice::ReadOnly);
        TTextImportCounts counts;
        try {
            CheckImportFile(file, form, QStringLiteral("ACME"), counts);
            // Reached only if nothing was thrown, so a case that expects a fault fails here.
            EXPECT_TRUE(c.Message.isEmpty() && !c.BadFile) << c.Line;
        } catch (const EBadImportFile&) {
            EXPECT_TRUE(c.BadFile) << c.Line;
        } catch (const EBadImportData& error) {
            // A case for a bad file has an empty message, so it fails here if the wrong exception
            // comes.
            EXPECT_EQ(error.Message(), c.Message);
        }
        // The faulty line is counted too: the long line after six good ones gives 7. A file that
        // passes gives all its lines.
        EXPECT_EQ(counts.Lines, c.Line);
    }
    // Even the case that passes stores nothing: the first pass only checks.
    EXPECT_EQ(Count(), 0);
}

TEST_F(W2TextImportTest, RolledUpLinesAddExactAmountsAndTheSsnLosesItsBlanks)
{
    // The first SSN has blanks and the second line has the default 123456789; they must meet in
    // one W-2. The third line has another SSN, and its half cents test the rounding.
    EXPECT_TRUE(Import({W2Line({{19, "123 45 6789"}, {20, "100.00"}, {1, "CTRL-NUMBER-12"}, {7, "1 MAIN ST"},
                                {16, "A1B2"}, {59, "a@b.c"}}),
                        W2Line({{20, "250.50"}, {7, "9 OTHER ST"}, {59, "new@b.c"}}),
                        W2Line({{19, "222222222"}, {20, "100.005"}, {21, "100.015"}, {22, "-0.005"}})},
                       true)
                    .isEmpty());
    ASSERT_EQ(Count(), 2);
    // FindKey looks up the fields of the current index, so the SSN index has to be chosen first.
    rows->SetIndexName(QStringLiteral("IX_TIN"));
    ASSERT_TRUE(rows->FindKey({QStringLiteral("123456789")}));
    // 100.00 + 250.50 = 350.50, which is 35050 cents.
    EXPECT_EQ(Amount("Wages"), CurrencyFromCents(35050));
    EXPECT_EQ(Field("Street"), "1 MAIN ST"); // new W-2 only
    // CTRL-NUMBER-12 is cut to ten characters.
    EXPECT_EQ(Field("Control"), "CTRL-NUMBE");
    EXPECT_EQ(Field("Email"), "new@b.c");    // replaces a different value
    EXPECT_EQ(Field("PaymentEntity"), "A1B2"); // a domestic new W-2
    EXPECT_EQ(Field("TINType"), "SSN");
    EXPECT_TRUE(rows->FieldByName(QStringLiteral("Summary")).AsBoolean());
    ASSERT_TRUE(rows->FindKey({QStringLiteral("222222222")}));
    EXPECT_EQ(Amount("Wages"), CurrencyFromCents(10000)); // halves to the even cent
    // 100.015 lies halfway between 10001 and 10002 cents and goes to the even 10002, just as
    // 100.005 went down to 10000. The -0.005 below is half a cent under zero and becomes 0.
    EXPECT_EQ(Amount("Federal"), CurrencyFromCents(10002));
    EXPECT_EQ(Amount("SSWages"), 0);
}

TEST_F(W2TextImportTest, AppendMakesOneW2PerLine)
{
    // All three lines have the same SSN; without roll-up that does not join them.
    EXPECT_TRUE(Import({W2Line(), W2Line(), W2Line()}, false).isEmpty());
    EXPECT_EQ(Count(), 3);
}

TEST_F(W2TextImportTest, PlacementIsOneTableOfCases)
{
    struct TCase {
        const char* Name;
        QList<TValues> Lines; // one employee, rolled up
        QString ClientState;
        std::vector<std::pair<const char*, QString>> Texts;
        std::vector<std::pair<const char*, TCurrency>> Amounts;
        int Failed;
        std::vector<const char*> Flags = {};
    };
    // Amounts are in ten-thousandths, so 10000 is 1.00. Box 12 keeps all four decimals: 1.5 and
    // 0.00005 under code D make 15001, the half unit rounded up. The state "Calif" is cut to "Ca"
    // and gets 10 and, from the other state column, 3, together 130000, while "ca" counts as a
    // different state and takes the second place with 20000. In box 14 the repeated "SDI 5" takes
    // no new slot, so "X" still fits and only "Y" fails.
    const std::vector<TCase> cases{
        {"a fifth box 12 code overflows",
         {{{30, "A"}, {31, "1"}, {32, "B"}, {33, "2"}, {34, "C"}, {35, "3"}, {36, "D"}, {37, "4"}},
          {{30, "E"}, {31, "5"}}},
         {}, {{"B12Code4", "D"}}, {{"B12Amt1", 10000}, {"B12Amt4", 40000}}, 1},
        {"D and DD fill two slots",
         {{{30, "D"}, {31, "1.5"}}, {{30, "DD"}, {31, "2"}, {32, "D"}, {33, "0.00005"}}},
         {}, {{"B12Code1", "D"}, {"B12Code2", "DD"}}, {{"B12Amt1", 15001}, {"B12Amt2", 20000}}, 0},
        {"a code summing to 0 is cleared",
         {{{30, "C"}, {31, "5"}, {32, "E"}, {33, "1"}}, {{30, "C"}, {31, "-5"}}},
         {}, {{"B12Code1", ""}, {"B12Code2", "E"}}, {{"B12Amt2", 10000}}, 0},
        {"a five-letter state is cut and compared by case",
         {{{44, "Calif"}, {45, "10"}, {46, "1"}}, {{44, "ca"}, {45, "2"}, {46, "0"}}, {{51, "Ca"}, {52, "3"}}},
         {}, {{"State1", "Ca"}, {"State2", "ca"}}, {{"State1Wages", 130000}, {"State2Wages", 20000}}, 0},
        {"a locality without a state takes the other state",
         {{{51, "NY"}, {49, "NEWYORKCITY"}, {50, ""}, {47, "7"}}},
         {}, {{"State1", "NY"}, {"Local1", "NEWYORK"}, {"Local1Type", "D"}}, {{"Local1Wages", 70000}}, 0},
        {"without both states the client's",
         {{{49, "TOWN"}, {50, "E"}, {48, "1.25"}}},
         QStringLiteral("OH"), {{"State1", "OH"}, {"Local1", "TOWN"}, {"Local1Type", "E"}}, {{"Local1Tax", 12500}}, 0},
        {"a third state overflows",
         {{{44, "OH"}, {51, "KY"}}, {{44, "IN"}, {45, "1"}}},
         {}, {{"State1", "OH"}, {"State2", "KY"}}, {{"State1Wages", 0}}, 1},
        {"a merged W-2 never loses a set flag",
         {{{38, "X"}, {40, "X"}}, {{38, ""}, {39, "X"}}},
         {}, {}, {}, 0, {"StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay"}},
        {"box 14 lines fill three slots, a fourth overflows",
         {{{41, "UNION 10"}, {42, "SDI 5"}}, {{41, "SDI 5"}, {42, "X"}}, {{41, "Y"}}},
         {}, {{"B14Line1", "UNION 10"}, {"B14Line2", "SDI 5"}, {"B14Line3", "X"}}, {}, 1},
        {"a foreign new W-2 leaves the payment entity",
         {{{14, "X"}, {16, "W1A 1AA"}}},
         {}, {{"PaymentEntity", ""}, {"ForeignPostalCode", "W1A 1AA"}}, {}, 0},
    };
    for (const TCase& c : cases) {
        // Each case starts from an empty table; a W-2 left from the case before has the same SSN
        // and would be rolled into. The table is closed while it is emptied.
        rows->Close();
        EmptyFormTable(*rows);
        rows->Open();
        QList<QStringList> lines;
        for (const TValues& values : c.Lines)
            lines << W2Line(values);
        const QStringList failed = Import(lines, true, c.ClientState);
        EXPECT_EQ(failed.size(), c.Failed) << c.Name;
        // Every line of a case belongs to one employee, so even an overflow must not start a
        // second W-2. The count also leaves the table on that row for the checks below.
        ASSERT_EQ(Count(), 1) << c.Name;
        for (const auto& [field, value] : c.Texts)
            EXPECT_EQ(Field(field), value) << c.Name << " " << field;
        for (const auto& [field, value] : c.Amounts)
            EXPECT_EQ(Amount(field), value) << c.Name << " " << field;
        for (const char* flag : c.Flags)
            EXPECT_TRUE(rows->FieldByName(QLatin1String(flag)).AsBoolean()) << c.Name << " " << flag;
        // In each case that overflows it is the last line that does, so the number of lines is
        // also the record number in the log text.
        if (c.Failed) {
            EXPECT_EQ(failed.first(), QStringLiteral("FAILED TO IMPORT RECORD #%1: JOHN DOE, SSN 123456789")
                                          .arg(c.Lines.size()))
                << c.Name;
        }
    }
}

TEST_F(W2TextImportTest, ARollupWithoutSsnOrControlFindsTheStoredName)
{
    // One answer for each of the two lines that give the name only as a whole. The second dialog
    // finds the format already set and is just accepted.
    prompter.OnDialog([](QDialog& dialog) { return AcceptWithFormat(dialog, true); });
    prompter.OnDialog([](QDialog& dialog) { return AcceptWithFormat(dialog, true); });
    // First name, last name and SSN are blank and the whole name stands in column 6, so the line
    // has to go through the parser before its W-2 can be looked up.
    const TValues byName{{2, ""}, {4, ""}, {6, "MARY ANN DE LA CRUZ"}, {19, ""}, {20, "1"}};
    TValues second = byName;
    second.push_back({20, "2"});
    // The first two lines have neither SSN nor control number and meet by the parsed name. The
    // last two share the control number C1 and meet by it, although their first names differ.
    EXPECT_TRUE(Import({W2Line(byName), W2Line(second), W2Line({{19, ""}, {1, "C1"}, {20, "4"}}),
                        W2Line({{19, ""}, {1, "C1"}, {2, "OTHER"}, {20, "8"}})},
                       true)
                    .isEmpty());
    // The lines with C1 have their names in separate columns and open no parser.
    EXPECT_EQ(prompter.Dialogs().size(), 2);
    ASSERT_EQ(Count(), 2);
    rows->SetIndexName(QStringLiteral("IX_NAME"));
    // The parser splits MARY ANN DE LA CRUZ into MARY, the initial A and DE LA CRUZ, so a last
    // name of several words stays whole.
    ASSERT_TRUE(rows->FindKey({QStringLiteral("DE LA CRUZ"), QStringLiteral("MARY"), QStringLiteral("A")}));
    EXPECT_EQ(Amount("Wages"), CurrencyFromCents(300));
    rows->SetIndexName(QStringLiteral("IX_CONTROL"));
    ASSERT_TRUE(rows->FindKey({QStringLiteral("C1")}));
    // 4.00 + 8.00. The first name stays JOHN, from the line that made the W-2: OTHER does not
    // replace it.
    EXPECT_EQ(Amount("Wages"), CurrencyFromCents(1200));
    EXPECT_EQ(Field("FirstName"), "JOHN");
}

TEST_F(W2TextImportTest, AbortAtTheParserKeepsTheEarlierW2s)
{
    prompter.OnDialog([](QDialog& dialog) {
        auto& parser = static_cast<TfmParse&>(dialog);
        parser.show();
        QTest::mouseClick(parser.bAbort, Qt::LeftButton);
        return parser.result();
    });
    // The first line has its name in parts and is stored without a question. Only the second opens
    // the parser, where the abort ends the import; the W-2 already posted stays.
    EXPECT_THROW(Import({W2Line(), W2Line({{2, ""}, {6, "JANE ROE"}})}, true), EAbort);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("Import aborted."));
    EXPECT_EQ(Count(), 1);
}

TEST_F(W2TextImportTest, AFailingAmountCancelsItsW2)
{
    // The second line has an SSN of its own and would make a new W-2, but its column 37 is blank
    // and is no amount. That W-2 must be cancelled, not posted in part, and the table must not be
    // left in an insert or edit.
    EXPECT_THROW(Import({W2Line(), W2Line({{19, "222222222"}, {37, ""}})}, true), EFwError);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(rows->State(), TDataSetState::Browse);
}

TEST(W2OverflowFile, IsLatin1WithCrLfForTheOwnerAndGroupOnly)
{
    // The mode a new file gets depends on the process's umask, so it is held for the length of the
    // test.
    const TScopedUmask umask;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("~APPEND~.TXT"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("left from before, much longer than the new text\r\n");
        // Qt writes permissions in hex digits for owner, user, group and others, so 0x6644 lets
        // everyone read. Together with the longer old text this shows that the writer cuts the
        // file off and also sets the mode of a file that already exists.
        old.setPermissions(QFileDevice::Permissions(0x6644));
    }
    WriteOverflowFile(path, {QStringLiteral("A,\u00c9"), QStringLiteral("B")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The capital E with an acute accent is the single byte C9 in Latin-1; in UTF-8 it would be
    // two bytes. Each line ends in CR LF, the last one too.
    EXPECT_EQ(file.readAll(), QByteArray("A,\xc9\r\nB\r\n"));
    EXPECT_EQ(FileModeOf(path), 0660u);
    // A folder that does not exist must raise an error, even with no lines to write.
    EXPECT_THROW(WriteOverflowFile(folder.filePath(QStringLiteral("missing/~APPEND~.TXT")), {}), EFwError);
}

TEST_F(W2TextImportTest, RandomLinesNeverCrashAndKeepTheCommitRule)
{
    // The fixed seed gives the same lines in every run, so a failing round can be repeated.
    QRandomGenerator random(3812);
    // Values that suit some columns and not others: amounts, codes, states, text in an amount
    // column, a quoted comma and a number of seventeen digits.
    const QStringList pieces{"", "X", "0", "12.5", "-1", "abc", "123456789", "D", "DD", "OH", "CALIF", "\"a,b\"",
                             "123 45 6789", "TOWN", " ", "99999999999999999"};
    for (int round = 0; round < 40; ++round) {
        QList<QStringList> lines;
        // One to five lines, each with up to seven columns replaced and about one in ten a column
        // short.
        for (int n = random.bounded(1, 6); n > 0; --n) {
            QStringList line = W2Line();
            for (int k = random.bounded(0, 8); k > 0; --k) {
                // First and last name stay given: the parser never opens.
                const int column = random.bounded(60);
                // The indexes count from 0 here, so 1 and 3 are columns 2 and 4.
                if (column != 1 && column != 3)
                    line[column] = pieces[random.bounded(pieces.size())];
            }
            if (random.bounded(10) == 0)
                line.removeLast();
            lines << line;
        }
        // The table is not emptied between rounds, so each is measured against what the earlier
        // ones left.
        const int before = Count();
        QBuffer file;
        file.setData(W2ImportText(lines));
        file.open(QIODevice::ReadOnly);
        TTextImportCounts counts;
        try {
            CheckImportFile(file, form, QStringLiteral("ACME"), counts);
        } catch (const EFwError&) {
            // A file that the first pass refuses must leave the table as it was; its second pass
            // is skipped.
            EXPECT_EQ(Count(), before) << round;
            continue;
        }
        const bool rollup = random.bounded(2) == 1;
        int posted = 0;
        try {
            // The first pass has read the buffer, so the second must start again at its beginning.
            file.seek(0);
            TTextImportRun run;
            run.Rollup = rollup;
            run.Posted = [&] { ++posted; };
            // This pass may fail as well, for instance on "abc" in an amount column. That is
            // allowed: the rule below has to hold for the W-2s posted up to then.
            WriteImportLines(file, *rows, form, run);
        } catch (const EFwError&) {
        }
        // Whether the pass ended or failed, no half-entered W-2 may be left open.
        EXPECT_EQ(rows->State(), TDataSetState::Browse) << round;
        if (rollup) {
            // With roll-up a post may change a W-2 that was already there, so the posts are only
            // an upper limit for the new rows.
            EXPECT_LE(Count(), before + posted) << round;
        } else {
            // Without roll-up each post adds exactly one row, so a W-2 lost, stored twice or
            // stored without a report would show here.
            EXPECT_EQ(Count(), before + posted) << round;
        }
    }
}
