// The W-2c text import through the window's command: the first pass's
// messages, the columns stored, the pairs cleared, a failing line after
// rows were posted; and the line checks under seeded random input.
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "FormsTestSupport.h"
#include "forms/w2c/FmW2C.h"
#include "forms/w2c/W2CTextImport.h"
#include "foundation/Errors.h"

namespace {

// The form's number as OpenForm and Rows take it; Import checks by a cast that the window opened
// for it is a TfwW2C.
constexpr int kW2CImportRow = 27;

// A line of 98 columns: the year, the SSN, then the given columns (1-based) set.
QString W2CLine(std::initializer_list<std::pair<int, const char*>> set, const char* year = "2010",
                const char* ssn = "123456789")
{
    // The list counts from 0 and the columns from 1, so column 19, the SSN, is index 18. The
    // amounts come in pairs 39 columns apart, the previous one first: column 24 is PWages and
    // column 63 is CWages.
    QStringList columns(kW2CImportColumns, QString());
    columns[0] = QLatin1String(year);
    columns[18] = QLatin1String(ssn);
    // Every amount column needs a number.
    for (int column : {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36, 38, 40, 42, 48, 49, 51, 52, 55, 56, 58, 59})
        for (int side : {0, 39})
            columns[column - 1 + side] = QStringLiteral("0");
    // The given columns are set last, so a case can replace a zero, or blank it as {24, ""} does.
    for (const auto& [column, text] : set)
        columns[column - 1] = QLatin1String(text);
    // Nothing is quoted here. A text with a comma in it must bring its own quotes, or it would
    // split into two columns.
    return columns.join(u',');
}

// Runs the import as a user would: Import writes the lines to a file, queues the answers and calls
// the window's command, and Imported then reads the stored rows through a cursor of its own. The
// client's tax year 2012 is the last year the import accepts, and also the year a new row is
// expected to remember.
class W2CTextImport : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
    }
    void TearDown() override
    {
        RegisterFormWindowClasses();
        FormWindowTest::TearDown();
    }
    // The file of these lines imported through the window, Yes to the question.
    TfwW2C* Import(const QStringList& lines, bool confirmed = true)
    {
        const QString path = folder.filePath(QStringLiteral("W2C.TXT"));
        QFile file(path);
        // The tests with several cases write the same file again, so the old lines must be cut
        // off.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        file.close();
        auto* window = qobject_cast<TfwW2C*>(OpenForm(kW2CImportRow));
        EXPECT_NE(window, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and the caller has to test for null.
        if (!window)
            return nullptr;
        // The answers are queued before the command runs, because it asks for them while running.
        // A file that fails the first pass gets no Yes, as the question is not reached.
        prompter.Clear();
        prompter.AnswerFile(path);
        if (confirmed)
            prompter.Answer(idYes);
        window->ImportTextFile();
        return window;
    }
    TTable& Imported()
    {
        // The fixture owns the cursor, so the reference returned holds until the next call or the
        // end of the test.
        table = std::make_unique<TTable>(&Module().ZOZEVidiRuroBase);
        table->SetTableName(QStringLiteral("TW2CACME"));
        table->Open();
        table->First();
        return *table;
    }
    QTemporaryDir folder;
    std::unique_ptr<TTable> table;
};

TEST_F(W2CTextImport, FirstPassFaultsAreReportedAndNothingIsImported)
{
    // Line is the record number expected in the message, counted from 1. It is not used when Error
    // is empty, since that message names the file alone.
    struct TCase {
        QStringList Lines;
        QString Error; // of string 1011; empty: string 1010
        int Line;
    };
    const QString good = W2CLine({});
    // Cutting at index 96 keeps 97 of the 98 columns, and the whole file is refused; an extra
    // comma makes 99 columns in the fifth record, and that record is reported. Spaces are dropped
    // from an SSN before it is checked, so "1234 5678" is reported as the eight digits 12345678.
    const TCase cases[] = {
        {{good.section(u',', 0, 96)}, QString(), 1},
        {{good, good, good, good, good + QStringLiteral(",")}, QStringLiteral("Bad schema"), 5},
        {{W2CLine({}, "12")}, QStringLiteral("Invalid reporting year 12"), 1},
        {{good, W2CLine({}, "1989")}, QStringLiteral("Reporting years prior to 1990 are not supported"), 2},
        {{W2CLine({}, "2013")}, QStringLiteral("Reporting years exceeding 2012 are not supported"), 1},
        {{W2CLine({}, "2010", "1234 5678")}, QStringLiteral("Invalid Social Security # 12345678"), 1},
    };
    for (const TCase& c : cases) {
        TfwW2C* window = Import(c.Lines, false);
        ASSERT_NE(window, nullptr);
        const QString file = folder.filePath(QStringLiteral("W2C.TXT"));
        const QString expected =
            c.Error.isEmpty()
                ? QStringLiteral("File specification\r\r%1\r\ris not a valid W-2C import file!").arg(file)
                : QStringLiteral("Bad or missing import data!\r\rFile specification %1\rError: %2\rRecord: %3")
                      .arg(file, c.Error)
                      .arg(c.Line);
        EXPECT_EQ(prompter.Last().Text, expected);
        EXPECT_EQ(prompter.Last().Caption, "Import failed!");
        // Good lines ahead of the bad one are not stored either, because the check goes through
        // the file before anything is posted.
        EXPECT_EQ(Rows(kW2CImportRow), 0);
        Close(window);
    }
}

TEST_F(W2CTextImport, ColumnsAreStoredAsTheirKindsAndUnchangedPairsCleared)
{
    // The two rows carry 1990 and 2012, the first and last years accepted, and the second has no
    // SSN, which an import lets through. Equal and unequal pairs are mixed to show which of them
    // are cleared.
    TfwW2C* window = Import({
        W2CLine({{2, "JANE"}, {6, "\"DOE, JR\""}, {7, "ABCDEFGHIJKLMNOPQRSTUVWX"}, {15, "N"}, {21, "X"},
                 {24, "1000.00"}, {63, "1000.00"}, {25, "12.3456"}, {64, "20"}, {26, "500"}, {65, "500"},
                 {36, "50.00"}, {75, "50.00"}, {48, "7"}, {87, "7"}},
                "1990", "123 45 6789"),
        W2CLine({{6, "ROE"}}, "2012", ""),
    });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(prompter.Last().Text.section(u'\n', 0, 0),
              QStringLiteral("File specification W2C.TXT in folder\r"));
    EXPECT_TRUE(prompter.Last().Text.contains(QStringLiteral(" contains 2 record(s).")));
    TTable& rows = Imported();
    // The field is looked up at each call, so after Next the same lambda reads the second row.
    const auto field = [&rows](const char* name) -> TField& { return rows.FieldByName(QLatin1String(name)); };
    EXPECT_EQ(field("Year").AsInteger(), 1990);
    EXPECT_EQ(field("SSN").AsString(), "123456789");
    EXPECT_EQ(field("LastName").AsString(), "DOE, JR");
    EXPECT_EQ(field("PLastName").AsString(), "ABCDEFGHIJKLMNOPQRST"); // cut to 20
    EXPECT_TRUE(field("Foreign").AsBoolean());                         // "N" is text
    EXPECT_TRUE(field("PSTA").AsBoolean());
    EXPECT_FALSE(field("CSTA").AsBoolean());
    EXPECT_EQ(field("PWages").AsCurrency(), 0); // equal: no change
    EXPECT_EQ(field("CWages").AsCurrency(), 0);
    // AsCurrency counts in ten-thousandths: 12.3456 reads as 123456 and 20 as 200000. This pair
    // differs, so both sides are kept.
    EXPECT_EQ(field("PFederal").AsCurrency(), 123456);
    EXPECT_EQ(field("CFederal").AsCurrency(), 200000);
    EXPECT_EQ(field("PSSWages").AsCurrency(), 0);
    EXPECT_EQ(field("PB12Amt1").AsCurrency(), 500000); // box 12 and state pairs stay
    EXPECT_EQ(field("CB12Amt1").AsCurrency(), 500000);
    EXPECT_EQ(field("PState1Wages").AsCurrency(), 70000);
    EXPECT_TRUE(field("Summary").AsBoolean());
    EXPECT_TRUE(field("Mag").AsBoolean());
    EXPECT_FALSE(field("Void").AsBoolean());
    EXPECT_FALSE(field("CreateUser").AsString().isEmpty());
    EXPECT_EQ(field("Id").AsString(), "ACME");
    rows.Next();
    EXPECT_EQ(field("LastName").AsString(), "ROE");
    EXPECT_EQ(field("SSN").AsString(), "");
    // The remembered year is the client's, not an imported row's.
    EXPECT_EQ(window->Rules().Last.Values.value(QStringLiteral("Year")), "2012");
}

TEST_F(W2CTextImport, AnEmployerOfKindQKeepsItsEqualSocialSecurityPairs)
{
    // Set before Import, which opens the window, so the window starts with this kind of employer.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2TypeOfEmployer"), QStringLiteral("Q"));
    ASSERT_NE(Import({W2CLine({{26, "500"}, {65, "500"}, {31, "9"}, {70, "9"}})}), nullptr);
    TTable& rows = Imported();
    // 500 is 5000000 in ten-thousandths. Without kind Q the same equal pair is cleared, as the
    // test before this one shows.
    EXPECT_EQ(rows.FieldByName(QStringLiteral("PSSWages")).AsCurrency(), 5000000);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CSSWages")).AsCurrency(), 5000000);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("PAllTips")).AsCurrency(), 0); // cleared always
}

TEST_F(W2CTextImport, AnEmptyAmountStopsTheImportAndTheRowsPostedStay)
{
    // The file is written here instead of through Import, because the throw has to be caught
    // around ImportTextFile while the window stays at hand for the checks after it.
    const QString path = folder.filePath(QStringLiteral("W2C.TXT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The third line has all its columns and a good year and SSN, so it passes the first pass. Its
    // empty column 24 fails only when the row is stored, after ONE and TWO were posted.
    file.write((QStringList{W2CLine({{6, "ONE"}}), W2CLine({{6, "TWO"}}), W2CLine({{6, "BAD"}, {24, ""}})}.join(
                    QStringLiteral("\r\n")))
                   .toLatin1());
    file.close();
    auto* window = qobject_cast<TfwW2C*>(OpenForm(kW2CImportRow));
    ASSERT_NE(window, nullptr);
    prompter.AnswerFile(path);
    prompter.Answer(idYes);
    EXPECT_THROW(window->ImportTextFile(), EFwError);
    EXPECT_EQ(Rows(kW2CImportRow), 2);
    // The failed third row must not be left half inserted, or the window would stay in an open
    // edit.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    // No to the question still runs the final block.
    prompter.AnswerFile(path);
    prompter.Answer(idNo);
    window->ImportTextFile();
    EXPECT_EQ(Rows(kW2CImportRow), 2);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
}

TEST(W2CImportLine, RandomLinesRaiseOnlyTheImportsFaults)
{
    // The fixed seed gives the same 2000 lines on each run, so a failure can be repeated.
    QRandomGenerator random(41);
    const QString alphabet = QStringLiteral("0123456789 ,\"AZaz.-\t");
    for (int round = 0; round < 2000; ++round) {
        QStringList fields;
        // Every third round has the full number of columns and so gets past a check of the count;
        // the others have between 0 and 119.
        const int count = round % 3 == 0 ? kW2CImportColumns : int(random.bounded(120));
        for (int i = 0; i < count; ++i) {
            QString text;
            const int length = int(random.bounded(6));
            for (int c = 0; c < length; ++c)
                text += alphabet[int(random.bounded(alphabet.size()))];
            fields << text;
        }
        // Random text is seldom a year, so every fifth round gets one from 1985 to 2016, which
        // falls on both sides of 1990.
        if (round % 5 == 0 && !fields.isEmpty())
            fields[0] = QString::number(1985 + random.bounded(32));
        try {
            // Faults of type EFwError are expected and dropped. An exception of another type
            // leaves the test body and fails it.
            CheckW2CImportLine(fields, 1 + round % 3);
        } catch (const EFwError&) {
            // EBadImportFile, EBadImportData or a year that is no number
        }
    }
    SUCCEED();
}

} // namespace
