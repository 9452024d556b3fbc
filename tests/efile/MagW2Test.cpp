// The W-2 writer: the federal file, the state records it leaves out, counts
// and totals, and the file of a state without rules of its own.
#include <QDir>
#include <QFile>

#include "SsaTestSupport.h"
#include "W2ReportTestSupport.h"
#include "efile/MagW2.h"
#include "platform/Abort.h"

namespace {

// Drives a TMagW2 through complete runs in a folder and checks the bytes found there afterwards.
// The helpers set the writer's public members and then call its Write methods, so the members have
// to be filled before the call that writes them. A run goes from StartRun through the RW and RS
// records to FinishFile and CloseFile. RsCount and the totals have to be read before FinishFile,
// because the tests find them back at zero after it. The state of a file comes from StateCode, set
// before StartRun, and not from the FIPS code of its RS records.
struct TW2StateAmounts {
    TCurrency StateWages, StateTax, LocalWages, LocalTax;
};

void WriteStateAmounts(TMagW2& writer, const char* fips, const TW2StateAmounts& amounts)
{
    // All four amounts are assigned on each call, so a zero in the braces also clears what the
    // previous RS left in the writer.
    writer.StateFips = QLatin1String(fips);
    writer.StateEmployerAccount = QStringLiteral("ACCT-1");
    writer.StateTaxableWages = amounts.StateWages;
    writer.StateIncomeTax = amounts.StateTax;
    writer.LocalTaxableWages = amounts.LocalWages;
    writer.LocalIncomeTax = amounts.LocalTax;
    writer.WriteRSRecord();
}

// Two employees of one state: the first with state amounts, the second with
// local amounts alone.
void WriteStateRun(TMagW2& writer, const QString& folder)
{
    StartRun(writer, folder);
    FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(100));
    writer.WriteRWRecord();
    WriteStateAmounts(writer, "06", {Dollars(100), Dollars(4), 0, 0});
    FillPlainEmployee(writer, QStringLiteral("400110002"), QStringLiteral("TWO"), Dollars(200));
    writer.WriteRWRecord();
    WriteStateAmounts(writer, "06", {0, 0, Dollars(200), Dollars(2)});
    writer.FinishFile();
    writer.CloseFile();
}

class MagW2Test : public TSsaFileTest {
protected:
    // The folder's files besides the writer's lock, which stays.
    QStringList Entries() const
    {
        // Hidden files are listed as well, so that a leftover whose name begins with a dot shows
        // up in the comparison; the filter below takes out the lock alone.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeIf([](const QString& name) { return name.startsWith(u'.') && name.endsWith(u".lock"); });
        return names;
    }
};

} // namespace

TEST_F(MagW2Test, TheFederalFileIsTheGoldenFileAndAStateWithoutAmountsGetsNoRecord)
{
    TMagW2 writer;
    // The callback adds an RS call with four zero amounts to the golden run. The federal file
    // drops such a record, so the bytes still have to equal the golden file, with its two RS
    // records and no third.
    WriteGoldenRun(writer, dir.path(), [&writer] { WriteStateAmounts(writer, "06", {0, 0, 0, 0}); });
    const QByteArray written = FileBytes(File());
    EXPECT_EQ(W2Difference(written, Golden("w2report_federal.bin")), QString());
    EXPECT_EQ(W2Types(written), "RA RE RW RO RS RS RW RT RU RF");
    EXPECT_EQ(writer.RsCount, 0); // the RA rewritten at the end starts the next file's count
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST_F(MagW2Test, AStateRecordIsKeptByItsAmountsAndTheKindOfFile)
{
    struct TCase {
        const char* File; // the state of a state file; "" for the federal file
        TW2StateAmounts Amounts;
        bool Kept;
    };
    // The federal file, IN and OH keep an RS for a local amount alone, while CA needs state wages
    // or state tax. With 1.00 of local wages and 0.05 of local tax, CA drops the record and IN
    // keeps it. An RS of four zeros is dropped in both files tried with one.
    const TCase cases[] = {
        {"", {0, 0, 0, 0}, false},
        {"", {0, 0, Dollars(100), 0}, true},
        {"", {0, 0, 0, 1}, true}, // a hundredth of a cent of local tax is an amount
        {"", {0, Dollars(1), 0, 0}, true},
        {"CA", {0, 0, Dollars(100), Dollars(5)}, false},
        {"CA", {Dollars(100), 0, 0, 0}, true},
        {"CA", {0, Dollars(3), 0, 0}, true},
        {"IN", {0, 0, Dollars(100), Dollars(5)}, true},
        {"OH", {0, 0, 0, Dollars(5)}, true},
        {"OH", {0, 0, 0, 0}, false},
    };
    for (const TCase& c : cases) {
        // A folder for each case keeps one case from meeting the file that an earlier one wrote.
        QTemporaryDir folder;
        TMagW2 writer;
        writer.StateCode = QLatin1String(c.File);
        writer.ClientId = QStringLiteral("C1");
        StartRun(writer, folder.path());
        FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(100));
        writer.WriteRWRecord();
        WriteStateAmounts(writer, "18", c.Amounts);
        // This second RS gives each file at least one state record. Without it the dropped CA and
        // OH cases would make FinishFile abort, as it does for a state file that has none.
        WriteStateAmounts(writer, "18", {Dollars(7), 0, 0, 0}); // kept everywhere
        const std::string which = std::string(c.File) + " case " + std::to_string(&c - cases);
        EXPECT_EQ(writer.RsCount, c.Kept ? 2 : 1) << which;
        // The division and multiplication cut the amount to whole cents, as the total does. A
        // local tax of 1 unit gives 1 / 100 * 100 = 0, so that record is kept and counted but adds
        // nothing to the total.
        EXPECT_EQ(writer.LocalTaxTotal, c.Kept ? c.Amounts.LocalTax / kUnitsPerCent * kUnitsPerCent : 0) << which;
        writer.FinishFile();
        writer.CloseFile();
        const QByteArray bytes = FileBytes(writer.FileName);
        // The comparison is with a std::string because two char pointers would be compared by
        // address and not by their text.
        const QString totals = c.File == std::string("IN") ? QStringLiteral(" RV") : QString(); // Indiana's own totals
        EXPECT_EQ(W2Types(bytes),
                  (c.Kept ? QStringLiteral("RA RE RW RS RS RT") : QStringLiteral("RA RE RW RS RT")) + totals + QStringLiteral(" RF"))
            << which;
    }
}

TEST_F(MagW2Test, TheStateTotalsAreSumsOfTheCentsAsWritten)
{
    TMagW2 writer;
    StartRun(writer, dir.path());
    FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(100));
    writer.WriteRWRecord();
    // Half a cent of wages and 1.239 of tax, twice: each RS writes 0 and 1.23.
    for (const char* fips : {"06", "41"})
        WriteStateAmounts(writer, fips, {50, Dollars(123) + 90, 50, Dollars(1000) + 99});
    EXPECT_EQ(writer.RsCount, 2);
    EXPECT_EQ(writer.StateWagesTotal, 0);
    // Each RS adds its 1.23 after the cut, which makes 2.46. Summing first would give 2.478 and a
    // total of 2.47, which would not agree with the records in the file.
    EXPECT_EQ(writer.StateTaxTotal, Dollars(246));
    EXPECT_EQ(writer.LocalWagesTotal, 0);
    EXPECT_EQ(writer.LocalTaxTotal, Dollars(2000));
    writer.FinishFile();
    // The file is read before any CloseFile, so FinishFile alone must have put the complete file
    // in place.
    const QList<QByteArray> records = W2Records(FileBytes(File()));
    ASSERT_EQ(W2Types(FileBytes(File())), "RA RE RW RS RS RT RF");
    EXPECT_EQ(W2Field(records[3], 287, 11), "00000000123");
    EXPECT_EQ(writer.RsCount, 0);
    EXPECT_EQ(writer.StateTaxTotal, 0);
}

TEST_F(MagW2Test, AStateWithoutRulesGetsTheFederalLayoutWithoutLocalOnlyStateRecords)
{
    QTemporaryDir federalFolder;
    {
        TMagW2 federal;
        WriteStateRun(federal, federalFolder.path());
    }
    const QByteArray federal = FileBytes(federalFolder.filePath(QStringLiteral("W2REPORT")));
    ASSERT_EQ(W2Types(federal), "RA RE RW RS RW RS RT RF");

    TMagW2 writer;
    writer.StateCode = QStringLiteral("CA");
    writer.ClientId = QStringLiteral("C1");
    WriteStateRun(writer, dir.path());
    EXPECT_EQ(writer.FileName, File(QStringLiteral("W2REPORT_C1.CA")));
    const QByteArray state = FileBytes(writer.FileName);
    EXPECT_EQ(W2Types(state), "RA RE RW RS RW RT RF");
    // Seven records of 512 bytes, with a line end of two bytes after each but the last.
    ASSERT_EQ(state.size(), 6 * 514 + 512);
    // The same records, the second employee's RS left out.
    EXPECT_EQ(W2Difference(state, federal.left(5 * 514) + federal.mid(6 * 514)), QString());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("W2REPORT_C1.CA")});
}

TEST_F(MagW2Test, AStateFileWithoutStateRecordsStopsTheRunAndKeepsTheOldFile)
{
    const QString name = QStringLiteral("W2REPORT_C1.CA");
    QFile old(File(name));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older state file\r\n");
    old.close();
    {
        TMagW2 writer;
        writer.StateCode = QStringLiteral("CA");
        writer.ClientId = QStringLiteral("C1");
        StartRun(writer, dir.path());
        FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(100));
        writer.WriteRWRecord();
        // Local amounts alone do not make a CA record, so this call leaves the file without an RS
        // and FinishFile has nothing to report.
        WriteStateAmounts(writer, "06", {0, 0, Dollars(100), Dollars(1)});
        EXPECT_THROW(writer.FinishFile(), EAbort);
        writer.CloseFile();
    }
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, "There are no \"CA\" records to report.");
    EXPECT_EQ(FileBytes(File(name)), "an older state file\r\n");
    EXPECT_EQ(Entries(), QStringList{name});
}

TEST_F(MagW2Test, AFileWithoutAnRaKeepsItsFirstRecordWhenTheRunEnds)
{
    TMagW2 writer; // the Alabama file has no RA
    writer.StateCode = QStringLiteral("AL");
    writer.ClientId = QStringLiteral("C1");
    WriteStateRun(writer, dir.path());
    const QByteArray bytes = FileBytes(writer.FileName);
    // The end of a run rewrites the RA at the start of a file that has one. Here the first 512
    // bytes are the employee's RS, which such a rewrite would destroy. The second employee's local
    // amounts make no record in this file either.
    EXPECT_EQ(W2Types(bytes, 512), "RS");
    EXPECT_EQ(W2Field(bytes, 10, 12), "400110001PAT");
}
