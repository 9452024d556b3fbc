// The EFW2 import of the W-2 window on a table: the record reader, the
// employer blocks that belong to the client, what an RW, RO and RS give a
// new W-2, the records that change nothing, the rollback, the options
// dialog, and a file of the run imported back. Fixtures are built position
// by position from the EFW2 record layout, never from the writer's tables.
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>
#include <map>
#include <set>

#include "W2TablesFixture.h"
#include "forms/w2/W2ReportImport.h"
#include "forms/w2/uW2REPORT.h"
#include "foundation/Errors.h"
#include "foundation/StrTable.h"
#include "platform/Abort.h"
#include "support/RealDialogs.h"

namespace {

// Position counts from 1, as the record layout does, so the helpers subtract 1 before they index
// the byte array.
struct TStretch {
    int Position;
    QByteArray Text;
};

// A record of 512 blanks, its type at 1 and the stretches at their positions.
QByteArray Efw2Record(const char* type, std::initializer_list<TStretch> stretches)
{
    // The type must be two characters and each stretch must end by position 512. Then every
    // replace swaps equal lengths and the record stays 512 bytes; a longer text would push the
    // record past its size and shift what the reader sees in the records after it.
    QByteArray record(512, ' ');
    record.replace(0, 2, type);
    // Stretches are applied in the order given, so where two overlap the later one wins.
    for (const TStretch& s : stretches)
        record.replace(s.Position - 1, s.Text.size(), s.Text);
    return record;
}

// Whole cents zero-filled to a money field's width.
QByteArray Cents(qint64 cents, int width = 11) { return QByteArray::number(cents).rightJustified(width, '0'); }

// The defaults make a block that belongs to the client: tax year 2012, a blank agent indicator and
// the client's own TIN. A test overrides just the argument it is about, for instance the year for
// an old file.
QByteArray Employer(const QByteArray& ein = kW2ClientTin.toLatin1(), const QByteArray& year = "2012",
                    const QByteArray& agent = " ")
{
    // Year takes positions 3-6, the agent indicator 7 and the EIN 8-16, so the three stretches
    // touch without overlapping.
    return Efw2Record("RE", {{3, year}, {7, agent}, {8, ein}});
}

// Builds an RW that already has a number and a first name, so that a test names just what it cares
// about. The extra stretches are laid over the finished record, which lets a test replace a
// default too: {3, "000000000"} overwrites 123456789.
QByteArray Employee(const QByteArray& last, std::initializer_list<TStretch> more = {})
{
    QByteArray record = Efw2Record("RW", {{3, "123456789"}, {12, "JOHN"}, {42, last}});
    for (const TStretch& s : more)
        record.replace(s.Position - 1, s.Text.size(), s.Text);
    return record;
}

// Records with CR LF between them; the last (RF) has none.
QByteArray Efw2File(std::initializer_list<QByteArray> records)
{
    QByteArray bytes;
    // The separator goes before each record except the first, which is recognised by the output
    // still being empty. That is what leaves the last record without a line end.
    for (const QByteArray& record : records)
        bytes += (bytes.isEmpty() ? QByteArray() : QByteArray("\r\n")) + record;
    return bytes;
}

// Drives the reader over an in-memory device until it reports that no further full record can be
// had, so a short remainder shows up as a missing entry in the list.
QList<QByteArray> ReadAll(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QList<QByteArray> records;
    QByteArray record;
    // One buffer serves all the reads. Appending it stores an implicitly shared copy, and the next
    // read's changes detach from that copy, so earlier entries keep their bytes.
    while (ReadW2ReportRecord(buffer, record))
        records << record;
    return records;
}

// Fixture for the import tests. Import() puts the bytes on disk, opens them and runs the real
// import with a lambda in place of the options dialog; the members at the end preset that lambda's
// answer and record what the import told it. The table, the folder and the prompter come from the
// base class.
class W2ReportImport : public W2TablesTest {
protected:
    // The name is the same on every call, so a second import replaces the file of the first, and a
    // test can build the path itself to compare it with a message. The local QFile closes on
    // return, which flushes the bytes before the caller opens the path for reading.
    QString File(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("W2REPORT"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    // The window's new-record defaults, as the table's own events give them.
    TW2ReportImport Options(bool amounts)
    {
        // Built afresh for each import, so a change to taxCode between two imports takes effect in
        // the second.
        TW2ReportImport run;
        run.Filer.Tin = kW2ClientTin;
        run.Filer.AgentEin = QStringLiteral("555666777");
        run.Filer.TaxCode = taxCode;
        run.Amounts = amounts;
        // The defaults matter to the assertions. State1 starts as "AZ" so that a test can see the
        // import take it away, and the local types start as "D" so that a test can see them stay
        // when a record brings no valid type.
        run.NewRow = [](TTable& table) {
            ClearAmountsAndFlags(table);
            W2SetValues(table, {{"Id", kW2Client}, {"Mag", true}, {"Summary", true}, {"TINType", "SSN"},
                                {"State1", "AZ"}, {"Local1Type", "D"}, {"Local2Type", "D"}});
        };
        return run;
    }

    // Imports the bytes into the table with the options answered; the count of new W-2s.
    int Import(const QByteArray& bytes, bool amounts, TTable* into = nullptr)
    {
        // The argument runs first: the file is written and closed before this second QFile opens
        // it.
        QFile file(File(bytes));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        TW2ReportImportSteps steps;
        // Stands in for the dialog. It keeps the counts for the test, answers the amounts question
        // through the reference, and returns begin; with false the import ends in EAbort.
        steps.AskOptions = [this, amounts](const QString&, const TW2ReportCounts& counts, bool& include) {
            asked = counts;
            include = amounts;
            return begin;
        };
        // Counts the announcements that writing starts. Tests use it to prove that an import
        // stopped before it touched the table.
        steps.StartWriting = [this] { ++writings; };
        // Without a target the rows go to the fixture's own table; the round-trip test passes a
        // second client's table instead.
        TTable& table = into ? *into : returns;
        const int posted = ImportW2ReportFile(file, table, Options(amounts), steps);
        // Posting leaves the cursor elsewhere, so it is put on the first row for the field reads
        // that follow. An import that throws does not get here.
        table.First();
        return posted;
    }

    // Reads the row under the cursor, so the result depends on the First(), Next() or Last()
    // before it.
    QString Text(const char* field) { return returns.FieldByName(QLatin1String(field)).AsString(); }
    // Currency is held in 1/10000 units, so dividing by 100 gives cents: 150.00 is 1500000 and
    // comes out as 15000. Parts of a cent are cut off; a test that needs them reads AsCurrency()
    // itself.
    qint64 Money(const char* field) { return returns.FieldByName(QLatin1String(field)).AsCurrency() / 100; }
    // The box 12 slots as "code amount-in-cents" of the current W-2.
    QStringList Box12()
    {
        QStringList filled;
        // Walks the slots in number order and skips those without a code, so the list shows the
        // filling order. A slot with a code and a zero amount would still be listed, as "D 0".
        for (int slot = 1; slot <= 4; ++slot) {
            const QString code = Text(QStringLiteral("B12Code%1").arg(slot).toLatin1().constData());
            if (!code.isEmpty())
                filled << code + u' ' + QString::number(Money(QStringLiteral("B12Amt%1").arg(slot).toLatin1().constData()));
        }
        return filled;
    }

    // Handed to the filer by Options(); empty unless a test sets it.
    QString taxCode;
    bool begin = true;
    // Holds the counts of the latest import that reached the options; one that stops earlier
    // leaves the previous values.
    TW2ReportCounts asked;
    // Adds up over all the imports of a test, since Import() does not reset it.
    int writings = 0;
};

} // namespace

// Puts every kind of separator into one stream: CR LF, none, LF CR, and line ends in the middle of
// a record. Records are cut by counting bytes that are not line ends, so all of them come out
// whole.
TEST(W2ReportReader, RecordsAre512BytesThatAreNotLineEnds)
{
    const QByteArray a(512, 'a'), b(512, 'b');
    QByteArray c(512, 'c');
    c[100] = char(0xE9); // Latin-1: one byte, one position
    // 2 + 300 + 100 + 110 makes 512 bytes without the CR and the LF inside, so the reader must
    // drop both and still end the record at the right place.
    const QByteArray split = "RW" + QByteArray(300, 'x') + "\r" + QByteArray(100, 'y') + "\n" + QByteArray(110, 'z');
    // The 13 bytes at the end are no full record and must not appear, which leaves four.
    const QList<QByteArray> records = ReadAll(a + "\r\n" + b + c + "\n\r" + split + "\r\n" + "RF short rest");
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0], a);
    EXPECT_EQ(records[1], b); // no separator at all
    EXPECT_EQ(records[2], c);
    EXPECT_EQ(records[3], "RW" + QByteArray(300, 'x') + QByteArray(100, 'y') + QByteArray(110, 'z'));
    // 513 bytes in all, but 511 of them count, so one byte is lacking for a record.
    EXPECT_TRUE(ReadAll(QByteArray(511, 'a') + "\r\n").isEmpty());
}

// Compares the reader with a second way to the same result: strip all line ends first, then cut
// into 512s. Lengths from 0 to 3999 cover empty input, less than one record and several records.
TEST(W2ReportReader, RandomBytesReadAsTheirNonLineEndBytesInRecords)
{
    // The fixed seed makes each run use the same bytes, so a failing round can be repeated.
    QRandomGenerator random(39);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes;
        for (int n = int(random.bounded(0, 4000)); n > 0; --n) {
            // Two kinds in ten force a line end, because evenly random bytes would hold one too
            // rarely, about once in 128.
            const int kind = int(random.bounded(10));
            bytes += kind == 0 ? '\r' : kind == 1 ? '\n' : char(random.bounded(256));
        }
        QByteArray kept = bytes;
        kept.replace("\r", "").replace("\n", "");
        QList<QByteArray> want;
        // The loop stops when fewer than 512 bytes are left: 1300 kept bytes give two records, and
        // the last 276 are dropped.
        for (qsizetype at = 0; at + 512 <= kept.size(); at += 512)
            want << kept.mid(at, 512);
        ASSERT_EQ(ReadAll(bytes), want) << "round " << round;
    }
}

// The table shows which number is compared. With a blank indicator the EIN must be the client's
// TIN, with "1" or "2" it must be the agent's EIN, and the other number fails in both directions.
// The years 2011 and 2012 pass, the ones on either side do not. A number with a blank as its last
// digit is no match.
TEST(W2ReportEmployer, ABlockIsTheClientsByYearAndEinOrTheAgentsEin)
{
    const TW2ReportFiler filer{kW2ClientTin, QStringLiteral("555666777"), QString()};
    const struct {
        QByteArray Year, Agent, Ein;
        bool Matches;
    } cases[] = {
        {"2012", " ", "987654321", true},  {"2011", " ", "987654321", true},  {"2010", " ", "987654321", false},
        {"2013", " ", "987654321", false}, {"2012", " ", "98765432 ", false}, {"2012", " ", "111111111", false},
        {"2012", "1", "555666777", true},  {"2012", "1", "987654321", false}, {"2012", "2", "555666777", true},
        {"2012", " ", "555666777", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(W2ReportEmployerMatches(Employer(c.Ein, c.Year, c.Agent), filer), c.Matches)
            << c.Year.constData() << " agent '" << c.Agent.constData() << "' " << c.Ein.constData();
}

// Runs one file twice into the same table, first without and then with the amounts. The first pass
// must leave money, box 12, the check boxes and the state line empty although the file fills them;
// the second shows that the same records do carry them.
TEST_F(W2ReportImport, NamesAndAddressesAlwaysComeAndTheAmountsOnlyWhenAsked)
{
    // Position 3 replaces the helper's number with nine zeros. The middle name is written in full
    // to show that one letter is taken, and the control number has blanks on both sides to show
    // that they are kept.
    const QByteArray rw = Employee("PUBLIC", {{3, "000000000"},
                                              {27, "QUINCY"},
                                              {62, "JR"},
                                              {66, "APT 3"},
                                              {88, "12 ELM ST"},
                                              {110, "TUCSON"},
                                              {132, "AZ"},
                                              {134, "85705"},
                                              {139, "0001"},
                                              {188, Cents(5000000)},
                                              {199, Cents(500000)},
                                              {287, Cents(200000)},
                                              {486, "1"},
                                              {488, "1"},
                                              {490, "  CTRL-7  "}});
    // The letter after the escape is M, which is no hex digit, so the escape ends at C9 and gives
    // a single byte.
    const QByteArray foreign = Employee("TR\xC9MBLAY", {{3, "400112222"}, {110, "TORONTO"}, {148, "ONTARIO"},
                                                     {171, "M5V 2T6"}, {186, "CA"}});
    const QByteArray ro = Efw2Record("RO", {{12, Cents(15000)}});
    const QByteArray rs = Efw2Record("RS", {{3, "04"}, {274, "04"}, {276, Cents(400000)}, {287, Cents(12000)}});
    // The RO and RS follow the first RW and belong to it. The second employee has neither, and RA,
    // RT and RF add nothing to the counts or the table.
    const QByteArray file = Efw2File({Efw2Record("RA", {}), Employer(), rw, ro, rs, foreign, Efw2Record("RT", {}),
                                      Efw2Record("RF", {})});

    EXPECT_EQ(Import(file, false), 2);
    EXPECT_EQ(asked.Employers, 1);
    EXPECT_EQ(asked.Employees, 2);
    ASSERT_EQ(returns.RecordCount(), 2);
    EXPECT_EQ(Text("TIN"), ""); // nine zeros are no number
    EXPECT_EQ(Text("FirstName"), "JOHN");
    EXPECT_EQ(Text("MiddleInitial"), "Q");
    EXPECT_EQ(Text("LastName"), "PUBLIC");
    EXPECT_EQ(Text("Suffix"), "JR");
    EXPECT_EQ(Text("Street2"), "APT 3");
    EXPECT_EQ(Text("Street"), "12 ELM ST");
    EXPECT_EQ(Text("City"), "TUCSON");
    EXPECT_EQ(Text("State"), "AZ");
    EXPECT_EQ(Text("Zip"), "85705");
    EXPECT_EQ(Text("ZipExt"), "0001");
    EXPECT_EQ(Text("Control"), "  CTRL-7  ");
    EXPECT_FALSE(returns.FieldByName(QStringLiteral("Foreign")).AsBoolean());
    // The RS of this employee names a state, but it counts as an amount record and is left out in
    // this pass.
    EXPECT_EQ(Text("State1"), ""); // the new record's default state is removed
    EXPECT_EQ(Text("Local1Type"), "D");
    EXPECT_EQ(Money("Wages"), 0);
    EXPECT_EQ(Money("AllTips"), 0);
    EXPECT_TRUE(Box12().isEmpty());
    EXPECT_FALSE(returns.FieldByName(QStringLiteral("StatutoryEmployee")).AsBoolean());
    // The rows stand in the order of the file, so the next one is the foreign employee.
    returns.Next();
    EXPECT_EQ(Text("TIN"), "400112222");
    EXPECT_EQ(Text("LastName"), QString::fromUtf8("TR\u00c9MBLAY")); // a Latin-1 byte
    EXPECT_EQ(Text("ForeignState"), "ONTARIO");
    EXPECT_EQ(Text("ForeignPostalCode"), "M5V 2T6");
    EXPECT_EQ(Text("CountryCode"), "CA");
    EXPECT_TRUE(returns.FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_EQ(Text("Control"), ""); // a blank control number is none

    // The same file with wages and withholding: every W-2 again, now with its amounts.
    EXPECT_EQ(Import(file, true), 2);
    // The import adds and does not look for W-2s already there: two rows from the first pass and
    // two from this one.
    ASSERT_EQ(returns.RecordCount(), 4);
    // Import() left the cursor on row 1; two steps lead to row 3, the first W-2 of the second
    // pass.
    returns.Next();
    returns.Next();
    EXPECT_EQ(Money("Wages"), 5000000);
    EXPECT_EQ(Money("Federal"), 500000);
    EXPECT_EQ(Money("AllTips"), 15000);
    EXPECT_EQ(Box12(), QStringList({"D 200000"}));
    EXPECT_TRUE(returns.FieldByName(QStringLiteral("StatutoryEmployee")).AsBoolean());
    EXPECT_TRUE(returns.FieldByName(QStringLiteral("RetirementPlan")).AsBoolean());
    EXPECT_FALSE(returns.FieldByName(QStringLiteral("ThirdPartySickPay")).AsBoolean());
    EXPECT_EQ(Text("State1"), "AZ");
    EXPECT_EQ(Money("State1Wages"), 400000);
    EXPECT_EQ(Money("State1Tax"), 12000);
    // Once for each import, not for each W-2; counted by row it would be 4.
    EXPECT_EQ(writings, 2);
}

TEST_F(W2ReportImport, Box12SlotsFillInTheLayoutsOrderAndTipTaxSplitsInFourAndAHalfParts)
{
    // D, G, W, Y and DD positive, C zero: DD is a fifth code and is dropped.
    const QByteArray five = Employee("FIVE", {{287, Cents(100)}, {320, Cents(200)}, {364, Cents(300)},
                                              {408, Cents(0)}, {430, Cents(400)}, {463, Cents(500)}});
    // Code E from the RW takes slot 1 before the codes of the RO that follows it, even though A
    // and B come earlier in the alphabet.
    const QByteArray one = Employee("TIPS", {{298, Cents(700)}});
    // The 56.50 at position 23 is one amount for two codes and is divided in the ratio 4.2 to
    // 1.45: 42.00 goes to A and 14.50 to B. R then takes the fourth slot.
    const QByteArray tips = Efw2Record("RO", {{23, Cents(5650)}, {34, Cents(800)}, {111, Cents(900)}});
    const QByteArray odd = Employee("ODD");
    // One cent is 100 units of 1/10000. 100 x 4.2 / 5.65 is 74.3 and 100 x 1.45 / 5.65 is 25.7,
    // rounded to 74 and 26, which still add up to the whole cent.
    const QByteArray oddTips = Efw2Record("RO", {{23, Cents(1)}});
    Import(Efw2File({Employer(), five, one, tips, odd, oddTips, Efw2Record("RF", {})}), true);
    ASSERT_EQ(returns.RecordCount(), 3);
    // C comes before Y in the record. Had its zero taken a slot, Y would have been the fifth code
    // and missing here.
    EXPECT_EQ(Box12(), QStringList({"D 100", "G 200", "W 300", "Y 400"}));
    returns.Next();
    EXPECT_EQ(Box12(), QStringList({"E 700", "A 4200", "B 1450", "R 800"})); // EE is a fifth
    returns.Next();
    // 0.01 gives 0.0074 and 0.0026, each to the nearest 1/10000.
    EXPECT_EQ(returns.FieldByName(QStringLiteral("B12Code1")).AsString(), "A");
    // Read in raw units, because Money() would cut both parts to 0 cents.
    EXPECT_EQ(returns.FieldByName(QStringLiteral("B12Amt1")).AsCurrency(), 74);
    EXPECT_EQ(returns.FieldByName(QStringLiteral("B12Amt2")).AsCurrency(), 26);
}

// Each money field holds a different amount, so the result tells which position was read. "P"
// takes 319 and 330, the letters V, G, S and N take 363 and 374, and an empty or unknown code
// keeps the RW's own 188 and 199. The 200 at position 275 must not turn up as wages.
TEST_F(W2ReportImport, ATerritorysWagesAndTaxComeFromItsOwnOptionalFields)
{
    const QByteArray rw = Employee("ISLAND", {{188, Cents(100)}, {199, Cents(10)}});
    const QByteArray ro = Efw2Record("RO", {{275, Cents(200)}, {319, Cents(300)}, {330, Cents(30)},
                                            {363, Cents(400)}, {374, Cents(40)}});
    const struct {
        const char* Code;
        qint64 Wages, Federal;
    } cases[] = {{"P", 300, 30}, {"V", 400, 40}, {"G", 400, 40}, {"S", 400, 40},
                 {"N", 400, 40}, {"", 100, 10},  {"?", 100, 10}};
    for (const auto& c : cases) {
        taxCode = QLatin1String(c.Code);
        Import(Efw2File({Employer(), rw, ro, Efw2Record("RF", {})}), true);
        // Each round adds one more W-2 and Import() rewinds to the first, so the row of this round
        // is the last one.
        returns.Last();
        EXPECT_EQ(Money("Wages"), c.Wages) << "tax code " << c.Code;
        EXPECT_EQ(Money("Federal"), c.Federal) << "tax code " << c.Code;
    }
}

TEST_F(W2ReportImport, StateRecordsFillTheFreeLinesByTheirStateCodes)
{
    // A state record has a state code in two places, and the tests need them to differ, so both
    // are parameters. The tax amount is different in each record and shows which one landed on a
    // line.
    const auto rs = [](const QByteArray& first, const QByteArray& second, qint64 tax,
                       std::initializer_list<TStretch> more = {}) {
        QByteArray record = Efw2Record("RS", {{3, first}, {274, second}, {287, Cents(tax)}});
        for (const TStretch& s : more)
            record.replace(s.Position - 1, s.Text.size(), s.Text);
        return record;
    };
    Import(Efw2File({Employer(), Employee("STATES"),
                     rs("06", "04", 100, {{298, "  TOWNSHIP"}, {308, "X"}, {309, Cents(50)}, {320, Cents(5)}}),
                     rs("00", "00", 200),  // no state has the code: ignored
                     rs("36", "  ", 300, {{298, "NYC"}, {308, "C"}}),
                     rs("48", "48", 400), // a third state: ignored
                     Efw2Record("RF", {})}),
           true);
    ASSERT_EQ(returns.RecordCount(), 1);
    EXPECT_EQ(Text("State1"), "AZ"); // 274-275 before 3-4
    EXPECT_EQ(Money("State1Tax"), 100);
    EXPECT_EQ(Text("Local1"), "  TOWNS"); // as read, cut to the column
    EXPECT_EQ(Text("Local1Type"), "D");   // "X" is no tax type
    EXPECT_EQ(Money("Local1Wages"), 50);
    EXPECT_EQ(Money("Local1Tax"), 5);
    EXPECT_EQ(Text("State2"), "NY");
    EXPECT_EQ(Money("State2Tax"), 300);
    // The locality field is ten positions wide and is not trimmed: NYC and seven blanks are cut to
    // the column's seven characters.
    EXPECT_EQ(Text("Local2"), "NYC    ");
    // "C" is a valid type and replaces the default "D".
    EXPECT_EQ(Text("Local2Type"), "C");
}

// Checks that an RO or RS is applied only to an employee already read in the same block. Such
// records are placed where a careless import would write them into the row already on file, into
// another employer's employee or into the last employee of the block before.
TEST_F(W2ReportImport, OnlyTheClientsBlocksCountAndRecordsBeforeTheirFirstEmployeeChangeNothing)
{
    // The one cent of tips makes the row sensitive: an RO applied to whatever row is current would
    // turn it into 99999.
    AddW2({{"LastName", "ON FILE"}, {"AllTips", W2Cents(1)}});
    const auto before = Rows(returns);
    const QByteArray ro = Efw2Record("RO", {{12, Cents(99999)}});
    const QByteArray rs = Efw2Record("RS", {{3, "04"}, {274, "04"}, {287, Cents(77777)}});
    Import(Efw2File({Employer(), ro, rs,                        // before the block's first RW
                     Employer("111111111"), Employee("OTHER"), ro, // another employer's
                     Employer(), Employee("FIRST"),               // the client's
                     Employer("555666777", "2012", "1"), rs, Employee("AGENT"), // the agent's, RS first
                     Efw2Record("RF", {})}),
           true);
    // The block of 111111111 and its employee are not counted; the agent's block is.
    EXPECT_EQ(asked.Employers, 3);
    EXPECT_EQ(asked.Employees, 2);
    const auto after = Rows(returns);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1].value(QStringLiteral("LastName")), "FIRST");
    // The RS that opens the agent's block comes right after this employee in the stream and must
    // not reach back to it.
    EXPECT_EQ(after[1].value(QStringLiteral("State1")), "");
    EXPECT_EQ(after[2].value(QStringLiteral("LastName")), "AGENT");
    // Nor is that RS kept for the employee that follows it, so the new record's default state is
    // removed as usual.
    EXPECT_EQ(after[2].value(QStringLiteral("State1")), "");
}

// Three ways to end without an import, at three stages: before the options are asked, at the
// options, and in the middle of writing. Each must leave the row on file as it was.
TEST_F(W2ReportImport, NothingOfTheClientsStopsAndAFailureLeavesTheTableAsItWas)
{
    AddW2({{"LastName", "ON FILE"}});
    const auto before = Rows(returns);
    // The same path that File() writes to, because the message names the file.
    const QString path = dir.filePath(QStringLiteral("W2REPORT"));

    // Another year, or no RW: string 1054, and no options asked.
    for (const QByteArray& file : {Efw2File({Employer(kW2ClientTin.toLatin1(), "2010"), Employee("OLD")}),
                                   Efw2File({Employer(), Efw2Record("RT", {})})}) {
        // Cleared for each file, so that the count of 1 below belongs to this one.
        prompter.Clear();
        writings = 0;
        EXPECT_THROW(Import(file, true), EAbort);
        ASSERT_EQ(prompter.Count(), 1);
        EXPECT_EQ(prompter.Last().Text, LoadStrFmt(1054, {path, QStringLiteral("W-2")}) + u'.');
        EXPECT_EQ(writings, 0);
    }

    // Not begun in the options: nothing written.
    const QByteArray three = Efw2File({Employer(), Employee("A"), Employee("B"), Employee("C")});
    begin = false;
    EXPECT_THROW(Import(three, true), EAbort);
    EXPECT_EQ(writings, 0);
    // Without this the next import would stop at the options and the failing post would not be
    // reached.
    begin = true;

    // The third W-2 fails to post: the two before it go too.
    int posts = 0;
    // The handler refers to a local counter, so it must be taken off the table before the test
    // ends.
    returns.BeforePost = [&posts](TDataSet&) {
        if (++posts == 3)
            throw EFwError(QStringLiteral("disk full"));
    };
    EXPECT_THROW(Import(three, true), EFwError);
    returns.BeforePost = nullptr;
    // The rollback has to close the transaction too, or later work on this database would run
    // inside it.
    EXPECT_FALSE(temp.Db().inTransaction());
    // Rereads the rows, so that the comparison is with what the database holds and not with what
    // the table kept from the failed posts.
    returns.Refresh();
    EXPECT_EQ(Rows(returns), before);
}

// Here the real dialog is run, where the other tests answer by lambda. A queued handler reads and
// clicks it while AskW2ReportOptions() waits, so the handler has to be registered before the call.
TEST_F(W2ReportImport, TheOptionsDialogShowsTheCountsAndGivesTheChoice)
{
    TRealDialogs dialogs;
    QStringList texts;
    dialogs.Then([&texts](QWidget& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        auto* amounts = dialog.findChild<QCheckBox*>(QStringLiteral("chIncludePaymentInfo"));
        ASSERT_NE(amounts, nullptr);
        // A check box is no QLabel, so its caption has to be added to the collected texts
        // separately.
        texts << amounts->text();
        // It starts checked because include goes in as true; the one click then turns it off, and
        // that state comes back through the same variable.
        EXPECT_TRUE(amounts->isChecked());
        ClickButton(amounts);
        ClickButton(dialog, "OKBtn");
    });
    bool include = true;
    // The path goes in whole, while the caption expected below has just the file name. The counts
    // 2 and 7 differ so that both can be found among the labels.
    ASSERT_TRUE(AskW2ReportOptions(QStringLiteral("/tmp/W2REPORT"), {2, 7}, include));
    EXPECT_FALSE(include);
    EXPECT_EQ(dialogs.Shown(), QStringList({"W2REPORT (EFW2) Import Options"}));
    for (const char* text : {"Total \"RE\" Records:", "Total \"RW\" Records:", "W2REPORT File Specification:", "2", "7",
                             "General employee information (name, address, SSN, etc.) will be  ",
                             "imported.  Wages and withholding will not be imported unless the",
                             "\"Include wages and withholding \" indicator below is checked.",
                             "Include wages and withholding "})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_EQ(W2ReportImportFilter(), "W2REPORT files (W2REPORT* w2report*);;Text files (*.txt *.TXT);;All files (*)");
    // The dialog stays in a global pointer after it closes. It is deleted and reset here so that
    // no later test meets a widget from this one.
    delete fmW2REPORT;
    fmW2REPORT = nullptr;
}

// Writes two W-2s with the real writer and imports the file into a second, empty table. It thereby
// ties the reader's positions to the writer's, which the hand-built records above do not.
TEST_F(W2ReportImport, AFileOfTheRunImportsBackIntoAnEmptyClient)
{
    AddStateId(QStringLiteral("AZ"), QStringLiteral("12-3456"));
    AddStateId(QStringLiteral("OH"), QStringLiteral("OH-9"));
    // The 42.00 of code A and the 14.50 of code B stand in the ratio 4.2 to 1.45 by which the
    // import divides a single RO amount. Other amounts could come back changed and make the
    // comparison fail.
    AddW2({{"TIN", "400112222"}, {"FirstName", "John"}, {"MiddleInitial", "Q"}, {"LastName", "Public"},
           {"Suffix", "Jr"}, {"Street", "12 Elm St"}, {"Street2", "Apt 3"}, {"City", "Tucson"}, {"State", "AZ"},
           {"Zip", "85705"}, {"ZipExt", "0001"}, {"Control", "C-1"}, {"Wages", W2Cents(5000000)},
           {"Federal", W2Cents(500000)}, {"SSWages", W2Cents(5000000)}, {"SSTax", W2Cents(210000)},
           {"MDWages", W2Cents(5000000)}, {"MDTax", W2Cents(72500)}, {"SSTips", W2Cents(1000)},
           {"AllTips", W2Cents(15000)}, {"DepCare", W2Cents(2500)}, {"Nonqual", W2Cents(3000)},
           {"NonqualNot457", W2Cents(3500)}, {"B12Code1", "DD"}, {"B12Amt1", W2Cents(300000)}, {"B12Code2", "A"},
           {"B12Amt2", W2Cents(4200)}, {"B12Code3", "B"}, {"B12Amt3", W2Cents(1450)}, {"B12Code4", "D"},
           {"B12Amt4", W2Cents(200000)}, {"RetirementPlan", true}, {"ThirdPartySickPay", true}, {"State1", "AZ"},
           {"State1Wages", W2Cents(4000000)}, {"State1Tax", W2Cents(120000)}, {"Local1", "PHOENIX"},
           {"Local1Type", "C"}, {"Local1Wages", W2Cents(300000)}, {"Local1Tax", W2Cents(4500)}, {"State2", "OH"},
           {"State2Wages", W2Cents(1000000)}, {"State2Tax", W2Cents(50000)}, {"Local2Type", "E"}});
    // This W-2 has no state, so both local types are given as "D": that is what a new record
    // starts with, and no state record of the file changes it.
    AddW2({{"TIN", "400113333"}, {"FirstName", "Marie"}, {"LastName", "Tremblay"}, {"Street", "77 King St W"},
           {"City", "Toronto"}, {"Foreign", true}, {"ForeignState", "Ontario"}, {"ForeignPostalCode", "M5V 2T6"},
           {"CountryCode", "CA"}, {"Wages", W2Cents(123456)}, {"B12Code1", "W"}, {"B12Amt1", W2Cents(777)},
           {"Local1Type", "D"}, {"Local2Type", "D"}});
    WriteW2Report(Run(dir.path()));

    temp.Db().createTable(CreateW2TableDef(QStringLiteral("BETA")));
    TTable beta;
    Open(beta, W2TableName(QStringLiteral("BETA")), QStringLiteral("IX_DEFAULT"));
    QFile written(dir.filePath(QStringLiteral("W2REPORT")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // readAll() has finished before Import() runs, which matters because Import() writes the bytes
    // back to the very same path.
    EXPECT_EQ(Import(written.readAll(), true, &beta), 2);

    // What the file holds of a W-2 comes back, in capitals; box 12 in its slots' order.
    const QStringList compared = {
        "TIN", "FirstName", "MiddleInitial", "LastName", "Suffix", "Street", "Street2", "City", "State", "Zip",
        "ZipExt", "Foreign", "ForeignState", "ForeignPostalCode", "CountryCode", "Wages", "Federal", "SSWages",
        "SSTax", "MDWages", "MDTax", "SSTips", "AllTips", "DepCare", "Nonqual", "NonqualNot457", "RetirementPlan",
        "StatutoryEmployee", "ThirdPartySickPay", "State1", "State1Wages", "State1Tax", "Local1", "Local1Type",
        "Local1Wages", "Local1Tax", "State2", "State2Wages", "State2Tax", "Local2Type"};
    const auto source = Rows(returns);
    const auto imported = Rows(beta);
    ASSERT_EQ(imported.size(), 2);
    for (int row = 0; row < 2; ++row) {
        // Both sides are raised to capitals, since the file holds John as JOHN and the source row
        // does not.
        for (const QString& field : compared)
            EXPECT_EQ(imported[row].value(field).toUpper(), source[row].value(field).toUpper()) << field.toStdString();
        EXPECT_EQ(imported[row].value(QStringLiteral("Control")), ""); // the run writes none
        // Keyed by code, so that the pairs of code and amount are compared without regard to their
        // slots.
        std::map<QString, QString> sourceCodes, importedCodes;
        for (int slot = 1; slot <= 4; ++slot) {
            const QString code = QStringLiteral("B12Code%1").arg(slot), amount = QStringLiteral("B12Amt%1").arg(slot);
            if (!source[row].value(code).isEmpty())
                sourceCodes[source[row].value(code)] = source[row].value(amount);
            if (!imported[row].value(code).isEmpty())
                importedCodes[imported[row].value(code)] = imported[row].value(amount);
        }
        EXPECT_EQ(importedCodes, sourceCodes) << "W-2 " << row;
    }
    // The source had DD, A, B, D. The codes of the RW come first, by position (287 for D, 463 for
    // DD), and those split from the RO follow.
    EXPECT_EQ(imported[0].value(QStringLiteral("B12Code1")), "D"); // the layout's order: D, DD, then A and B
    EXPECT_EQ(imported[0].value(QStringLiteral("B12Code2")), "DD");
}
