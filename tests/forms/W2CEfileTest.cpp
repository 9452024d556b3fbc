// The W-2c electronic filing run on a table: which W-2c rows and state slots
// are written, which amounts a tax jurisdiction reports as zeros, box 12's
// last matching slot, code CC, and what is said and left behind when the run
// succeeds, fails or is cancelled. The file is read back by the positions of
// the EFW2C layout, never through the writer's tables.
#include <QFile>

#include "W2TablesFixture.h"
#include "efile/W2cReportTestSupport.h"
#include "efile/Appfrm.h"
#include "forms/w2c/W2CEfile.h"
#include "foundation/StrTable.h"
#include "platform/Abort.h"
#include "support/FakeMainWindow.h"

namespace {

// These tests run the W-2c filing on a table without a window and check the resulting records by
// position. AddW2C fills the corrections table, Run() bundles it with the client, transmitter and
// state tables, and Write() produces the file and splits it into records. Most tests call the
// writer directly, while the last one goes through RunW2CEfile to observe notices, prompts,
// control state and the cursor. Tests that write repeatedly remove W2REPORT between rounds,
// because a file left in place turns the next run into an append.
QString W2CTypes(const QList<QByteArray>& records)
{
    QStringList types;
    for (const QByteArray& record : records)
        types << QString::fromLatin1(record.left(3));
    return types.join(u' ');
}

// Positions count from 1 as in the layout, so position 13 starts at index 12. The default width is
// that of one money field.
QByteArray W2CAt(const QByteArray& record, int position, int width = 11) { return record.mid(position - 1, width); }

// A pair of 11-character money fields as "previous/correct", or "blank".
QByteArray W2CPairAt(const QByteArray& record, int position)
{
    // Both halves are tested together, so a pair written as zeros reads 00000000000/00000000000
    // and stays distinct from a pair left blank.
    const QByteArray pair = W2CAt(record, position, 22);
    return pair.trimmed().isEmpty() ? QByteArray("blank") : pair.left(11) + '/' + pair.mid(11);
}

class W2CEfile : public W2TablesTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because the W-2c table is created in its
        // temporary database.
        W2TablesTest::SetUp();
        CreateW2CTable(temp.Db(), kW2Client);
        Open(corrections, QStringLiteral("TW2C") + kW2Client, QStringLiteral("IX_DEFAULT"));
    }
    // A W-2c to report (Mag set) with the values on top of zero amounts and clear flags.
    void AddW2C(TW2Values values)
    {
        // The order matters: amounts and flags are cleared first, then the defaults are set, then
        // the caller's values. A caller can therefore override a default, as the row with Mag
        // false does.
        corrections.Append();
        ClearAmountsAndFlags(corrections);
        W2SetValues(corrections, {{"Id", kW2Client}, {"Mag", true}});
        W2SetValues(corrections, values);
        corrections.Post();
    }
    // The run holds pointers to the fixture's own tables, so later changes through SetClient or
    // AddW2C reach it, and it must not outlive the test. Exclusions and callbacks are left at
    // their defaults for a test to fill in.
    TW2CEfileRun Run()
    {
        TW2CEfileRun run;
        run.Returns = &corrections;
        run.Client = &client;
        run.Transmitter = &transmitter;
        run.States = &states;
        run.Caption = QStringLiteral("W-2c - ") + kW2Client;
        run.Choices.Folder = dir.path();
        return run;
    }
    QList<QByteArray> Write(const TW2CEfileRun& run)
    {
        WriteW2CReport(run);
        return W2cRecords(FileBytes(File()));
    }
    QList<QByteArray> Write() { return Write(Run()); }
    QString File() const { return dir.filePath(QStringLiteral("W2REPORT")); }

    TTable corrections;
};

} // namespace

// A result of 1 keeps an amount and 0 drops it. With a letter, the factor is 0 just when the
// client's code is that letter; without one, it is 0 for the five codes P, N, S, V and G.
TEST(W2CTaxCodeFactor, ZeroForTheCodesLetterAndWithoutALetterForEveryTerritory)
{
    struct TCase {
        const char* Code;
        int NoLetter, P, N, S;
    };
    // For code N the row reads 0, 1, 0, 1: dropped without a letter, kept for P, dropped for N and
    // kept for S. An unknown code such as ? behaves like a blank one.
    const TCase cases[] = {
        {"", 1, 1, 1, 1}, {"P", 0, 0, 1, 1}, {"N", 0, 1, 0, 1}, {"S", 0, 1, 1, 0},
        {"V", 0, 1, 1, 1}, {"G", 0, 1, 1, 1}, {"?", 1, 1, 1, 1},
    };
    for (const TCase& c : cases) {
        const QString code = QLatin1String(c.Code);
        EXPECT_EQ(W2CTaxCodeFactor(code, {}), c.NoLetter) << c.Code;
        EXPECT_EQ(W2CTaxCodeFactor(code, u"P"), c.P) << c.Code;
        EXPECT_EQ(W2CTaxCodeFactor(code, u"N"), c.N) << c.Code;
        EXPECT_EQ(W2CTaxCodeFactor(code, u"S"), c.S) << c.Code;
    }
}

// The run itself refuses a blank or malformed vendor code before the file is opened.
TEST_F(W2CEfile, WithoutAFourDigitSoftwareVendorCodeTheRunWritesNothing)
{
    // The row is reportable and has a real correction, so the vendor code is the one thing that
    // can stop the run.
    AddW2C({{"SSN", "400110001"}, {"PWages", W2Cents(100)}, {"CWages", W2Cents(200)}});
    // One code is blank; the other has the right length but contains a letter, so a check of the
    // length alone would let it through.
    for (const char* code : {"", "12A4"}) {
        installation.Set(QString(SoftwareVendorCodeKey), QLatin1String(code));
        prompter.Clear();
        EXPECT_THROW(WriteW2CReport(Run()), EAbort) << code;
        EXPECT_TRUE(prompter.Last().Text.contains(QStringLiteral("SoftwareVendorCode"))) << prompter.Last().Text.toStdString();
        EXPECT_FALSE(QFile::exists(File()));
        // The lock file must be absent as well, otherwise a refused run would leave a trace in the
        // user's folder.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".W2REPORT.lock"))));
    }
}

TEST_F(W2CEfile, OnlyReportedRowsAndTheirKnownIncludedStatesWithAmountsAreWritten)
{
    AddW2C({{"SSN", "100000001"}, {"Void", true}, {"CWages", W2Cents(100)}});
    AddW2C({{"SSN", "100000002"}, {"Mag", false}, {"CWages", W2Cents(100)}});
    // This row is marked and has a wage correction, but both of its states are excluded below, so
    // even its RCW is left out.
    AddW2C({{"SSN", "100000003"}, {"PState1", "CA"}, {"PState2", "OR"}, {"CWages", W2Cents(100)}});
    // State 1 excluded, state 2 written; box 12 D in slots 1 and 3 gives slot 3.
    AddW2C({{"SSN", "100000004"}, {"PState1", "CA"}, {"PState1Wages", W2Cents(500)}, {"PState2", "NY"},
            {"CState2Wages", W2Cents(700)}, {"PB12Code1", "D"}, {"PB12Amt1", W2Cents(11)}, {"PB12Code3", "D"},
            {"PB12Amt3", W2Cents(33)}, {"CB12Code2", "D"}, {"CB12Amt2", W2Cents(44)}});
    // State 1 unknown, state 2 written with its local wages alone.
    AddW2C({{"SSN", "100000005"}, {"PState1", "ZZ"}, {"PState1Tax", W2Cents(100)}, {"PState2", "TX"},
            {"CLocal2Wages", W2Cents(250)}});
    // A state without amounts, and no state at all: no RCS.
    AddW2C({{"SSN", "100000006"}, {"PState1", "NY"}, {"CSSWages", W2Cents(100)}});
    AddW2C({{"SSN", "100000007"}, {"CMDWages", W2Cents(100)}});
    TW2CEfileRun run = Run();
    // Two states are excluded so that a row can lose both of its slots, while a row with CA and NY
    // loses just the first.
    run.Choices.Exclusions.ExcludedStates = {QStringLiteral("CA"), QStringLiteral("OR")};

    const QList<QByteArray> records = Write(run);
    // Four employees are written, two of them with an RCS. No row has an amount that belongs in an
    // RCO, so there is no RCO and no RCU total either.
    ASSERT_EQ(W2CTypes(records), "RCA RCE RCW RCS RCW RCS RCW RCW RCT RCF");
    EXPECT_EQ(W2CAt(records[2], 13, 9), "100000004");
    // The previous side has 11 in slot 1 and 33 in slot 3, and the later slot wins. Adding them
    // would give 44, which is also the correct amount, so the pair would wrongly look unchanged.
    EXPECT_EQ(W2CPairAt(records[2], 442), "00000000033/00000000044");
    EXPECT_EQ(W2CAt(records[3], 4, 2), "36");
    EXPECT_EQ(W2CAt(records[3], 396, 2), "36");
    // These are the wages of slot 2. The 500 of the excluded slot 1 must not move into the record
    // of the state that is written.
    EXPECT_EQ(W2CPairAt(records[3], 398), "00000000000/00000000700");
    EXPECT_EQ(W2CAt(records[5], 4, 2), "48");
    EXPECT_EQ(W2CPairAt(records[5], 420), "00000000000/00000000000"); // every RCS pair is written
    // The 250 of local wages is the sole amount in this slot, and it is enough to get the state
    // record written.
    EXPECT_EQ(W2CPairAt(records[5], 464), "00000000000/00000000250");
    EXPECT_EQ(W2CAt(records[8], 4, 7), "0000004");
    EXPECT_EQ(W2CAt(records[9], 4, 9), "000000004");
}

TEST_F(W2CEfile, EachJurisdictionReportsItsOwnAmounts)
{
    // Pair, its record and previous position; then, per code "", P, N, S, V, G,
    // whether the pair is written.
    struct TPair {
        const char* Name;
        int Record; // 2: RCW, 3: RCO
        int Position;
        const char* Written; // one letter per code: w written, - blank
    };
    const TPair pairs[] = {
        {"wages", 2, 244, "w-----"},         {"social security wages", 2, 288, "wwwwww"},
        {"advance EIC", 2, 398, "w-w-ww"},   {"dependent care", 2, 420, "w-----"},
        {"code D", 2, 442, "w-wwww"},        {"code W", 2, 618, "w--www"},
        {"nonqualified plans", 2, 640, "w-wwww"}, {"allocated tips", 3, 13, "w-----"},
        {"codes A and B", 3, 35, "wwwwww"},  {"code R", 3, 57, "w--www"},
        {"code M", 3, 123, "w-wwww"},        {"code CC", 3, 189, "------"},
    };
    // The order must match the letters in Written. For code W, "w--www" means the pair is blank
    // for P and N and written for the other four.
    const char* const codes[] = {"", "P", "N", "S", "V", "G"};
    // Each side has four box 12 slots, so the six codes are spread over both: D, W, A and R as
    // correct amounts, M and CC as previous ones. An amount on one side is enough to make a pair
    // differ.
    AddW2C({{"SSN", "100000001"}, {"CWages", W2Cents(100)}, {"CSSWages", W2Cents(100)}, {"CAdvEIC", W2Cents(100)},
            {"CDepCare", W2Cents(100)}, {"CNonqual", W2Cents(100)}, {"CAllTips", W2Cents(100)},
            {"CB12Code1", "D"}, {"CB12Amt1", W2Cents(100)}, {"CB12Code2", "W"}, {"CB12Amt2", W2Cents(100)},
            {"CB12Code3", "A"}, {"CB12Amt3", W2Cents(100)}, {"CB12Code4", "R"}, {"CB12Amt4", W2Cents(100)},
            {"PB12Code1", "M"}, {"PB12Amt1", W2Cents(100)}, {"PB12Code2", "CC"}, {"PB12Amt2", W2Cents(100)}});
    for (size_t code = 0; code < std::size(codes); ++code) {
        SetClient({{"MMREFTaxCode", codes[code]}});
        const QList<QByteArray> records = Write();
        // The record types stay the same under each code, because social security wages keep the
        // RCW and codes A and B keep the RCO. The positions below can therefore be read in each
        // round.
        ASSERT_EQ(W2CTypes(records), "RCA RCE RCW RCO RCT RCU RCF") << codes[code];
        for (const TPair& pair : pairs)
            EXPECT_EQ(W2CPairAt(records[pair.Record], pair.Position) != "blank", pair.Written[code] == 'w')
                << pair.Name << " for \"" << codes[code] << "\"";
        // Without this the next code would meet an existing file and no longer produce a fresh one
        // of seven records.
        QFile::remove(File());
    }
}

TEST_F(W2CEfile, CodeCcCountsOnlyForA2010EmployerOtherThanHousehold)
{
    struct TCase {
        const char* Year;
        const char* Type;
        const char* Pair;
    };
    // Each case changes one thing against the middle one: the first the year, the last the
    // employer type. Both conditions must hold for the pair to appear.
    const TCase cases[] = {
        {"2012", "R", "blank"}, {"2010", "R", "00000000000/00000000500"}, {"2010", "H", "blank"}};
    // The allocated tips keep the RCO in the file when code CC is dropped, so position 189 can be
    // checked for blanks instead of being absent.
    AddW2C({{"SSN", "100000001"}, {"CAllTips", W2Cents(100)}, {"CB12Code1", "CC"}, {"CB12Amt1", W2Cents(500)}});
    for (const TCase& c : cases) {
        SetClient({{"TaxYear", c.Year}, {"W2TypeOfEmployer", c.Type}});
        const QList<QByteArray> records = Write();
        ASSERT_EQ(W2CTypes(records), "RCA RCE RCW RCO RCT RCU RCF") << c.Year << c.Type;
        EXPECT_EQ(W2CPairAt(records[3], 189), c.Pair) << c.Year << c.Type;
        QFile::remove(File());
    }
}

TEST_F(W2CEfile, SuccessIsToldOnlyAfterTheFileIsCompleteAndTheTableIsAsItWas)
{
    TFakeMainWindow main;
    for (const char* ssn : {"100000001", "100000002", "100000003"})
        AddW2C({{"SSN", ssn}, {"CWages", W2Cents(100)}});
    // The cursor is placed on the middle of three rows, so a run that leaves it at either end of
    // the table is caught.
    corrections.First();
    corrections.Next();
    const TBookmark second = corrections.GetBookmark();
    const auto rows = Rows(corrections);
    // The cursor is set back after the snapshot so that the run starts from the second row
    // whatever reading the rows did to it.
    corrections.GotoBookmark(second);
    QList<bool> controls;
    TW2CEfileRun run = Run();
    run.DisableControls = [&controls](bool disabled) { controls << disabled; };
    const QString title = QStringLiteral("Electronic Reporting: W-2C");

    // A negative amount stops the writer at the third row: no success, no file.
    corrections.Last();
    corrections.Edit();
    // The faulty amount sits in the last row, so the first two employees have been processed when
    // the writer stops and the check for a missing file covers a partly finished run.
    corrections.FieldByName(QStringLiteral("PWages")).SetAsCurrency(-100);
    corrections.Post();
    corrections.GotoBookmark(second);
    EXPECT_THROW(RunW2CEfile(run), EAbort);
    EXPECT_FALSE(QFile::exists(File()));
    // The bare bar is a notice with empty title and text, which clears the status shown during the
    // run. It has to come after a failure as well as after a success.
    EXPECT_EQ(main.Notifications, QStringList({title + QStringLiteral("|Appending ") + File(), QStringLiteral("|")}));
    EXPECT_EQ(prompter.Count(), 1); // the writer's stop alone
    // The controls are disabled and then enabled again even though the run ended in an exception.
    EXPECT_EQ(controls, QList<bool>({true, false}));
    EXPECT_FALSE(main.MeterVisible);
    EXPECT_EQ(corrections.GetBookmark(), second);

    corrections.Last();
    corrections.Edit();
    // Zero is the value the row had when the snapshot was taken, so the later comparison of rows
    // measures the run and not this test's own edit.
    corrections.FieldByName(QStringLiteral("PWages")).SetAsCurrency(0);
    corrections.Post();
    corrections.GotoBookmark(second);
    prompter.Clear();
    main.Notifications.clear();
    RunW2CEfile(run);
    EXPECT_EQ(W2CTypes(W2cRecords(FileBytes(File()))), "RCA RCE RCW RCW RCW RCT RCF");
    EXPECT_EQ(main.Notifications,
              QStringList({title + QStringLiteral("|Appending ") + File(),
                           title + QStringLiteral("|") + File() + QStringLiteral(" successfully written"),
                           QStringLiteral("|")}));
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, LoadStrFmt(578, {QStringLiteral("W-2c - ACME"), File()}));
    EXPECT_FALSE(prompter.Beeps().empty());
    EXPECT_EQ(corrections.GetBookmark(), second);
    EXPECT_EQ(Rows(corrections), rows);

    // Cancel in the append dialog: the file as it was, the notice cleared.
    const QByteArray before = [this] {
        QFile file(File());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Reading the rows for the comparison above may have moved the cursor, so it is put back
    // before the cancelled run.
    corrections.GotoBookmark(second);
    prompter.Clear();
    main.Notifications.clear();
    // The file from the successful run is still there, which is why this run asks about appending.
    // The rejection is queued ahead of it.
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_THROW(RunW2CEfile(run), EAbort);
    QFile file(File());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // No "Appending" notice is expected here, since the user cancelled before any writing began,
    // and the next line checks that a cancel brings no message.
    EXPECT_EQ(main.Notifications, QStringList({QStringLiteral("|")}));
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_EQ(corrections.GetBookmark(), second);
}
