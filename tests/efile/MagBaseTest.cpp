// The IRSTAX writer base: the records of one run field by field, the K
// records, the amount and name-control rules, appending to a file, and the
// file left as it was by every run that does not complete.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>

#include "IrstaxTestSupport.h"
#include "efile/Appfrm.h"
#include "efile/MagMedia.h"
#include "platform/Abort.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

namespace {

// Gives each test an empty folder, its own configuration home and a prompter that answers dialogs
// from a script. Writers are locals of the test bodies, so they are gone before the folder is
// removed.
class MagBaseTest : public ::testing::Test {
protected:
    // The class name selects the form, and with it the type of return, the amount codes and the
    // sign rule. Each call makes a new writer without a folder.
    std::unique_ptr<TMagBase> Writer(const char* className = "TMag1099MISC")
    {
        return CreateMagWriter(QLatin1String(className));
    }
    // A writer of the test folder, opened there.
    void OpenWriter() const
    {
        // The writer is destroyed on return or when Open throws, so no lock or open file is left
        // to the caller. It serves the tests that expect Open to refuse.
        auto writer = CreateMagWriter(QStringLiteral("TMag1099MISC"));
        writer->SetFolder(dir.path());
        writer->Open();
    }
    QString File() const { return dir.filePath(QStringLiteral("IRSTAX")); }
    // The folder's entries besides the file and its lock.
    QStringList Leftovers() const
    {
        // Hidden entries are listed because the lock's name starts with a dot. The lock may stay
        // behind after a run; anything else, such as the temporary file QSaveFile keeps beside its
        // target, counts as a leftover.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("IRSTAX"));
        names.removeAll(QStringLiteral(".IRSTAX.lock"));
        return names;
    }
    // Appends to the existing file, choosing Append in the dialog.
    void AcceptAppend(QStringList* rows = nullptr, bool* onFile = nullptr) { AcceptAppendDialog(prompter, rows, onFile); }

    // Declared first, so it is built before the prompter and the folder and torn down after them.
    TScopedConfigHome profile;
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
};

} // namespace

TEST_F(MagBaseTest, OnePayeeMakesFiveRecordsLaidOutField_by_field)
{
    auto writer = Writer();
    WriteTestRun(*writer, dir.path(), {{QStringLiteral("JANE DOE"), QStringLiteral("123456789"), 12345678, 0}});
    const QList<QByteArray> records = IrstaxRecords(File());
    // Five records of 750 bytes. The size is checked on its own because IrstaxRecords drops an
    // incomplete tail without a word.
    ASSERT_EQ(FileBytes(File()).size(), 3750);
    EXPECT_EQ(IrstaxTypes(records), "TABCF");
    for (int i = 0; i < records.size(); ++i) {
        // The sequence number runs through the whole file from 1, whatever the record type.
        EXPECT_EQ(IrstaxField(records[i], 500, 8), QString::asprintf("%08d", i + 1));
        EXPECT_EQ(records[i].right(2), "\r\n");
    }
    const QByteArray& t = records[0];
    EXPECT_EQ(IrstaxField(t, 1, 20), "T2012 11122233312A34");
    EXPECT_EQ(IrstaxField(t, 28, 2), "  ");
    EXPECT_EQ(IrstaxField(t, 30, 40).trimmed(), "TRANSMITTER INC");
    EXPECT_EQ(IrstaxField(t, 272, 9), "78701    ");
    EXPECT_EQ(IrstaxField(t, 296, 8), "00000001");
    EXPECT_EQ(IrstaxField(t, 344, 15), "5125550100     ");
    EXPECT_EQ(IrstaxField(t, 518, 1), "V");
    const QByteArray& a = records[1];
    // Positions 6 to 11 are blank, the TIN fills 12 to 20 and the name control 21 to 24; after the
    // blank at 25 comes the type of return, "A" padded to two.
    EXPECT_EQ(IrstaxField(a, 1, 27), "A2012      999888777ACME A ");
    EXPECT_EQ(IrstaxField(a, 28, 16), "12345678ABCDE   ");
    EXPECT_EQ(IrstaxField(a, 133, 1), "0");
    EXPECT_EQ(IrstaxField(a, 225, 15), "2145550199     ");
    const QByteArray& b = records[2];
    // The 2 between name control and TIN is the TIN type of an SSN; an EIN gives 1.
    EXPECT_EQ(IrstaxField(b, 1, 20), "B2012 JANE2123456789");
    // The fraction of a cent is cut off, not rounded, which would have given 123457.
    EXPECT_EQ(IrstaxField(b, 55, 12), "000000123456"); // 1234.5678: whole cents
    EXPECT_EQ(IrstaxField(b, 67, 12), "000000000000");
    // The sixteenth and last amount: 55 + 15 * 12 = 235.
    EXPECT_EQ(IrstaxField(b, 235, 12), "000000000000"); // code G, unused by the form
    EXPECT_EQ(IrstaxField(b, 248, 8), "JANE DOE");
    // The city is padded to 40, followed by two for the state and nine for the ZIP; trimming takes
    // off the blanks after the short ZIP.
    EXPECT_EQ(IrstaxField(b, 448, 51).trimmed(), "HOUSTON                                 TX77001");
    const QByteArray& c = records[3];
    EXPECT_EQ(IrstaxField(c, 1, 9), "C00000001");
    EXPECT_EQ(IrstaxField(c, 16, 18), "000000000000123456");
    const QByteArray& f = records[4];
    EXPECT_EQ(IrstaxField(f, 1, 30), "F00000001" + QString(21, u'0'));
    EXPECT_EQ(IrstaxField(f, 50, 8), "00000001");
}

TEST_F(MagBaseTest, StateCodesGetKRecordsInAscendingOrderAfterTheCRecord)
{
    // The amounts are 1.00, 2.00, 4.00 and 8.00, so a total tells which payees went into it: 15.00
    // for the C record, 2.00 for state 6, and 1.00 + 8.00 = 9.00 for state 34. The payee with code
    // 0 counts in the C record and in no K record.
    auto writer = Writer();
    WriteTestRun(*writer, dir.path(),
                 {{QStringLiteral("ANN"), QStringLiteral("111111111"), 10000, 34},
                  {QStringLiteral("BOB"), QStringLiteral("222222222"), 20000, 6},
                  {QStringLiteral("CY"), QStringLiteral("333333333"), 40000, 0},
                  {QStringLiteral("DOT"), QStringLiteral("444444444"), 80000, 34}});
    const QList<QByteArray> records = IrstaxRecords(File());
    ASSERT_EQ(IrstaxTypes(records), "TABBBBCKKF");
    EXPECT_EQ(IrstaxField(records[6], 16, 18), "000000000000001500");
    EXPECT_EQ(IrstaxField(records[7], 1, 9), "K00000001");
    // State 6 comes first though its payee was written second, and its code is padded to two
    // digits.
    EXPECT_EQ(IrstaxField(records[7], 747, 2), "06");
    EXPECT_EQ(IrstaxField(records[7], 16, 18), "000000000000000200");
    EXPECT_EQ(IrstaxField(records[8], 1, 9), "K00000002");
    EXPECT_EQ(IrstaxField(records[8], 747, 2), "34");
    EXPECT_EQ(IrstaxField(records[8], 16, 18), "000000000000000900");
    EXPECT_EQ(IrstaxField(records[8], 707, 18), QString(18, u'0'));
    EXPECT_EQ(IrstaxField(records[2], 747, 2), "34");
    EXPECT_EQ(IrstaxField(records[4], 747, 2), "  ");
}

TEST_F(MagBaseTest, AmountsKeepTheirSignOnlyOn1099BAndQ)
{
    struct TCase {
        const char* Writer;
        TCurrency Amount;
        const char* Field;
        const char* Total;
    };
    // -50000 is -5.00, or 500 cents. Where the sign is kept it takes the first position of the
    // field, so the width stays 12, or 18 in the total; elsewhere the amount is written as
    // positive. 90 is less than a cent and becomes zero.
    const TCase cases[] = {
        {"TMag1099MISC", -50000, "000000000500", "000000000000000500"},
        {"TMag1099B", -50000, "-00000000500", "-00000000000000500"},
        {"TMag1099Q", -50000, "-00000000500", "-00000000000000500"},
        {"TMag1099INT", 90, "000000000000", "000000000000000000"},
        {"TMag1099B", 12345678, "000000123456", "000000000000123456"},
    };
    for (const TCase& c : cases) {
        // A folder per case, so that no run finds the file of the one before and asks about
        // appending.
        QTemporaryDir folder;
        auto writer = Writer(c.Writer);
        WriteTestRun(*writer, folder.path(), {{QStringLiteral("PAYEE"), QStringLiteral("123456789"), c.Amount, 0}});
        const QList<QByteArray> records = IrstaxRecords(folder.filePath(QStringLiteral("IRSTAX")));
        ASSERT_EQ(records.size(), 5) << c.Writer;
        EXPECT_EQ(IrstaxField(records[2], 55, 12), QLatin1String(c.Field)) << c.Writer;
        EXPECT_EQ(IrstaxField(records[3], 16, 18), QLatin1String(c.Total)) << c.Writer; // totals of what was written
    }
}

TEST_F(MagBaseTest, AnAmountTooWideForItsFieldStopsTheRunNamingPayeeAndCode)
{
    auto writer = Writer();
    // Ten billion is 1,000,000,000,000 cents, thirteen digits for a field of twelve. The largest
    // amount that fits is 9,999,999,999.99.
    const TCurrency tenBillion = TCurrency(10'000'000'000LL) * kCurrencyScale;
    EXPECT_THROW(WriteTestRun(*writer, dir.path(), {{QStringLiteral("RICH"), QStringLiteral("123456789"), tenBillion, 0}}),
                 EAbort);
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_TRUE(prompter.Last().Text.contains("amount of code 1 of payee RICH (TIN 123456789)"))
        << prompter.Last().Text.toStdString();
    // The writer goes first, so the checks see the folder after an abandoned run has been cleared
    // away: neither a new file nor a temporary one.
    writer.reset();
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST_F(MagBaseTest, NameControlsKeepLettersDigitsAndHyphensOnly)
{
    // Leading hyphens go, one between letters stays; spaces, apostrophes and ampersands are
    // dropped and letters become capitals.
    const std::pair<const char*, const char*> payees[] = {
        {"-O'N", "ON"}, {"&CO", "CO"}, {"o n", "ON"}, {"--AB", "AB"}, {"A-B", "A-B"}};
    for (const auto& [typed, cleaned] : payees)
        EXPECT_EQ(CleanPayeeNameControl(QLatin1String(typed)), QLatin1String(cleaned)) << typed;
    // Unlike a payee's, a payer's name control keeps the ampersand.
    EXPECT_EQ(CleanPayerNameControl(QStringLiteral("o'n&c")), "ON&C");
    // Accents are taken off and the sharp s becomes two letters. The last letter has no plain form
    // here and leaves a blank, hence two blanks at the end: the separator and its replacement.
    EXPECT_EQ(EfileText(QString::fromUtf8("Muñoz École Straße Ø")), "MUNOZ ECOLE STRASSE  ");
}

TEST_F(MagBaseTest, NameControlsCleanedInTheirBytesAreCleanedAsTheirTexts)
{
    // Besides plain letters, digits and punctuation this holds the awkward cases: a sharp s and an
    // ff ligature, which grow to two letters in capitals, a dotless i, whose capital is a plain I,
    // and a no-break space outside ASCII.
    const QString alphabet = QString::fromUtf8("abXY09 -&'.\tñß\u00A0\uFB00\u0131");
    // The fixed seed makes each run try the same texts, so a failure can be repeated.
    QRandomGenerator random(34);
    // One buffer serves all rounds, so anything left from a longer text before it would show in
    // the comparison.
    TFixedText cleaned;
    for (int n = 0; n < 3000; ++n) {
        QString typed;
        // Lengths run from 0 to 9, as the upper bound is exclusive; the empty text is among them.
        for (int i = random.bounded(0, 10); i > 0; --i)
            typed += alphabet.at(random.bounded(alphabet.size()));
        cleaned = typed;
        CleanPayeeNameControl(cleaned);
        ASSERT_EQ(cleaned.Text(), CleanPayeeNameControl(typed)) << typed.toStdString();
    }
}

TEST_F(MagBaseTest, PayeeFieldsFollowTheirRules)
{
    auto writer = Writer("TMag1099K");
    writer->SetFolder(dir.path());
    writer->Open();
    FillTestTransmitterAndPayer(*writer);
    writer->WritePayer();
    FillTestPayee(*writer, QStringLiteral("FAR AWAY"), QStringLiteral("123456789"), 100);
    // This type gives a blank at position 11, as opposed to 1 or 2.
    writer->PayeeTinType = QStringLiteral("N/A");
    writer->ForeignPayee = true;
    writer->PayeeForeignCityStateZip = QStringLiteral("TORONTO ON M5V 2T6 CANADA");
    writer->PayeeAddress = QString(40, u'S') + QStringLiteral(" APT 5"); // street of 40 and an apartment
    writer->WritePayee();
    FillTestPayee(*writer, QStringLiteral("NEAR"), QStringLiteral("987654321"), 100);
    // FillTestPayee does not reset the foreign fields. The foreign line is set again on purpose of
    // the check: with the flag off, the domestic city, state and ZIP must be written instead.
    writer->ForeignPayee = false;
    writer->PayeeTinType = QStringLiteral("EIN");
    writer->PayeeForeignCityStateZip = QStringLiteral("NOT WRITTEN");
    writer->WritePayee();
    writer->WriteCRecord();
    writer->WriteKRecords();
    writer->WriteFRecord();
    // Read while the writer is still alive and before any CloseFile: the file is complete once
    // WriteFRecord has returned.
    const QList<QByteArray> records = IrstaxRecords(File());
    ASSERT_EQ(IrstaxTypes(records), "TABBCF");
    EXPECT_EQ(IrstaxField(records[1], 26, 2), "MC");
    EXPECT_EQ(IrstaxField(records[2], 11, 1), " ");
    EXPECT_EQ(IrstaxField(records[2], 247, 1), "1");
    EXPECT_EQ(IrstaxField(records[2], 368, 40), QString(40, u'S'));
    // The address is cut at 40, and the apartment does not spill into the positions after it.
    EXPECT_EQ(IrstaxField(records[2], 408, 40), QString(40, u' '));
    EXPECT_EQ(IrstaxField(records[2], 448, 51).trimmed(), "TORONTO ON M5V 2T6 CANADA");
    EXPECT_EQ(IrstaxField(records[3], 11, 1), "1");
    EXPECT_EQ(IrstaxField(records[3], 448, 51).trimmed(), "HOUSTON                                 TX77001");
}

TEST_F(MagBaseTest, AnAppendedRunReplacesTheTrailerAndRewritesTheTransmitter)
{
    auto first = Writer();
    WriteTestRun(*first, dir.path(),
                 {{QStringLiteral("ANN"), QStringLiteral("111111111"), 100, 0},
                  {QStringLiteral("BOB"), QStringLiteral("222222222"), 100, 0}});
    // Gives the file a mode of its own, so the check at the end shows that appending keeps it.
    QFile::setPermissions(File(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_EQ(IrstaxTypes(IrstaxRecords(File())), "TABBCF");

    QStringList rows;
    bool onFile = false;
    // Has to come before Open, which is where the dialog appears. The two locals are filled at
    // that time.
    AcceptAppend(&rows, &onFile);
    auto second = Writer();
    // Equal to the payer TIN of the first run, and set before Open because the dialog compares it
    // with the filers on file. The match gives the "==> " mark and the on-file notice.
    second->ActiveClientTin = QStringLiteral("999888777");
    second->SetFolder(dir.path());
    second->Open();
    FillTestTransmitterAndPayer(*second);
    second->TransmitterName = QStringLiteral("NEW TRANSMITTER");
    second->PayerName1 = QStringLiteral("SECOND CLIENT");
    second->WritePayer();
    FillTestPayee(*second, QStringLiteral("CAL"), QStringLiteral("333333333"), 100);
    second->WritePayee();
    second->WriteCRecord();
    second->WriteKRecords();
    second->WriteFRecord();
    second->CloseFile();

    // Seven cells: the marked name, an empty one, the year, the form, the payee count and two
    // empty ones. The count is 2 because the list shows the file before this run.
    EXPECT_EQ(rows, QStringList{QStringLiteral("==> ACME CORP||2012|1099-MISC|2||")});
    EXPECT_TRUE(onFile);
    const QList<QByteArray> records = IrstaxRecords(File());
    // Of the six old records the F goes; A, B, C and a new F are added, which makes nine, numbered
    // without a gap.
    ASSERT_EQ(IrstaxTypes(records), "TABBCABCF");
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(IrstaxField(records[i], 500, 8), QString::asprintf("%08d", i + 1));
    EXPECT_EQ(IrstaxField(records[5], 53, 13), "SECOND CLIENT");
    EXPECT_EQ(IrstaxField(records[0], 30, 15), "NEW TRANSMITTER");
    // The T record lies in the part already written, yet it has to carry the new name and the
    // count of both runs: 2 + 1 payees.
    EXPECT_EQ(IrstaxField(records[0], 296, 8), "00000003");
    EXPECT_EQ(IrstaxField(records[8], 2, 8), "00000002");
    EXPECT_EQ(IrstaxField(records[8], 50, 8), "00000003");
    // The mask drops the owner bits, which Qt reports apart from the user bits, and leaves user,
    // group and others to compare.
    EXPECT_EQ(QFile::permissions(File()) & 0x0fff,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup); // 0640 as it was
}

TEST_F(MagBaseTest, ARunThatDoesNotCompleteLeavesTheFileAsItWas)
{
    auto first = Writer();
    WriteTestRun(*first, dir.path(), {{QStringLiteral("ANN"), QStringLiteral("111111111"), 100, 0}});
    const QByteArray before = FileBytes(File());

    // Cancel in the append dialog.
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_THROW(OpenWriter(), EAbort);
    EXPECT_EQ(FileBytes(File()), before);

    // A fill that throws after a payee was written.
    {
        // The run stops without C, K and F records and without CloseFile; leaving the block
        // destroys the writer, which has to bring the old file back.
        AcceptAppend();
        auto writer = Writer();
        writer->SetFolder(dir.path());
        writer->Open();
        FillTestTransmitterAndPayer(*writer);
        writer->WritePayer();
        FillTestPayee(*writer, QStringLiteral("BOB"), QStringLiteral("222222222"), 100);
        writer->WritePayee();
    }
    EXPECT_EQ(FileBytes(File()), before);

    // A write that fails at the third payee of an appended run, and one that fails at once.
    for (const qint64 limit : {750 * 3, 10}) {
        // Declared before the writer, so the factory is in place when Open makes its device, and
        // is reset after each round.
        const TScopedFailingDevice failing(limit);
        AcceptAppend();
        auto writer = Writer();
        EXPECT_THROW(WriteTestRun(*writer, dir.path(),
                                  {{QStringLiteral("B1"), QStringLiteral("1"), 1, 0},
                                   {QStringLiteral("B2"), QStringLiteral("2"), 1, 0},
                                   {QStringLiteral("B3"), QStringLiteral("3"), 1, 0},
                                   {QStringLiteral("B4"), QStringLiteral("4"), 1, 0}}),
                     EAbort);
        EXPECT_TRUE(prompter.Last().Text.startsWith("Failed to write to " + File())) << prompter.Last().Text.toStdString();
        // An append works on the file itself, so the bytes are compared after the writer is gone
        // and has undone its part.
        writer.reset();
        EXPECT_EQ(FileBytes(File()), before);
    }
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST_F(MagBaseTest, AFileThatIsNoWholeTransmittalIsRefusedAndKept)
{
    auto first = Writer();
    WriteTestRun(*first, dir.path(), {{QStringLiteral("ANN"), QStringLiteral("111111111"), 100, 0}});
    const QByteArray sound = FileBytes(File());
    // 748 blanks and the line end make a record of full length, so the case using it fails for its
    // type and not for its size.
    const QByteArray blankRecord = QByteArray(748, ' ') + "\r\n";
    struct TCase {
        QByteArray Bytes;
        const char* Message;
    };
    // The sound file is TABCF, 3750 bytes. The cases are TAB without its end, a stray byte that
    // breaks the multiple of 750, a B in place of the trailer, a file that starts with A, and one
    // with two T records.
    const TCase cases[] = {
        {sound.left(2250), " is corrupt"},
        {sound + "X", " is corrupt"},
        {sound.left(3000) + QByteArray("B") + blankRecord.mid(1), " is corrupt"}, // no trailer last
        {sound.mid(750), "Transmitter record not found"},
        {sound.left(750) + sound, "Too many Transmitter records"},
    };
    for (const TCase& c : cases) {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Bytes);
        file.close();
        // Empties the record of prompts, so Last below belongs to this case.
        prompter.Clear();
        EXPECT_THROW(OpenWriter(), EAbort) << c.Message;
        EXPECT_TRUE(prompter.Last().Text.contains(QLatin1String(c.Message))) << prompter.Last().Text.toStdString();
        EXPECT_EQ(FileBytes(File()), c.Bytes);
    }
}

// Every record's type is read, not only the ends of a payer block: a record
// out of the order T, A B... C K..., F anywhere refuses the file with the
// Part's message, before the list of filers, and nothing is written.
TEST_F(MagBaseTest, ARecordOutOfTheTransmittalsOrderAnywhereRefusesTheAppend)
{
    const QList<std::tuple<QString, QString, TCurrency, int>> three = {
        {QStringLiteral("ANN"), QStringLiteral("111111111"), 100, 0},
        {QStringLiteral("BEN"), QStringLiteral("222222222"), 200, 0},
        {QStringLiteral("CAL"), QStringLiteral("333333333"), 300, 0}};
    // The temporary writer lives until the end of the statement, so its run is over before the
    // next line opens the same folder.
    WriteTestRun(*Writer(), dir.path(), three);
    AcceptAppend();
    WriteTestRun(*Writer(), dir.path(), three);
    const QByteArray sound = FileBytes(File());
    ASSERT_EQ(IrstaxTypes(IrstaxRecords(File())), "TABBBCABBBCF");
    // Changes one type byte in a copy, with indices from 0, and leaves lengths and sequence
    // numbers sound, so a refusal can come from the type alone. A K at 6 would be in order right
    // after the C at 5; it is the return at 7, now without an A before it, that breaks the order.
    const auto typed = [&sound](int index, char type) {
        QByteArray bytes = sound;
        bytes[index * 750] = type;
        return bytes;
    };
    struct TCase {
        QByteArray Bytes;
        QString Message;
    };
    const QString corrupt = File() + QStringLiteral(" is corrupt.");
    // Record 7 is the middle return of the second payer block.
    const TCase cases[] = {
        {typed(7, 'T'), QStringLiteral("Too many Transmitter records.")},
        {typed(0, 'A'), QStringLiteral("Transmitter record not found.")},
        {typed(7, 'A'), corrupt},
        {typed(7, 'C'), corrupt},
        {typed(7, 'K'), corrupt},
        {typed(7, 'F'), corrupt},
        {typed(7, 'X'), corrupt},
        {typed(3, ' '), corrupt},
        {typed(5, 'B'), corrupt}, // a block without its C record
        {typed(6, 'K'), corrupt}, // K records follow the C record
    };
    for (const TCase& c : cases) {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Bytes);
        file.close();
        prompter.Clear();
        // Scripted although no dialog should come: if the list were shown, the run would go on,
        // and both the dialog check and the byte comparison would tell.
        AcceptAppend();
        EXPECT_THROW(WriteTestRun(*Writer(), dir.path(), three), EAbort) << c.Message.toStdString();
        EXPECT_EQ(prompter.Last().Text, c.Message);
        EXPECT_TRUE(prompter.Dialogs().isEmpty()) << "the list of filers was shown";
        EXPECT_EQ(FileBytes(File()), c.Bytes);
        EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
    }
}

TEST_F(MagBaseTest, ASecondWriterIsToldTheFileCannotBeCreated)
{
    auto first = Writer();
    first->SetFolder(dir.path());
    first->Open();
    // One answer for each attempt: Retry makes Open try again while the first writer still holds
    // the folder, and Cancel ends it with EAbort. Hence two prompts.
    prompter.Answer({idRetry, idCancel});
    auto second = Writer();
    second->SetFolder(dir.path());
    EXPECT_THROW(second->Open(), EAbort);
    ASSERT_EQ(prompter.Count(), 2);
    EXPECT_EQ(prompter.Last().Text, "Cannot create " + File());
    EXPECT_EQ(prompter.Last().Caption, "Electronic Reporting");
    EXPECT_EQ(prompter.Last().Buttons, TPromptButtons::RetryCancel);
    first->CloseFile();
    // The same writer can be opened after its failed attempt, once CloseFile of the first has let
    // go of the folder.
    second->Open(); // free again
    second->CloseFile();
}

TEST_F(MagBaseTest, ViewOnlyListsTheFilersWithCloseAloneAndCreatesNothing)
{
    auto first = Writer();
    WriteTestRun(*first, dir.path(), {{QStringLiteral("ANN"), QStringLiteral("111111111"), 100, 0}});
    // The first run may leave its lock file; with it removed, the last check shows that viewing
    // makes none.
    QFile::remove(dir.filePath(QStringLiteral(".IRSTAX.lock")));
    // Starts as true, so the test fails if the handler does not run.
    bool appendShown = true;
    QString close;
    QStringList rows;
    prompter.OnDialog([&](QDialog& dialog) {
        auto& append = static_cast<TfrmAppend&>(dialog);
        // isVisible can be true only for a button in a shown dialog, so the dialog is shown for
        // the check and hidden again.
        append.show();
        appendShown = append.bAppend->isVisible();
        close = append.bCancel->text();
        rows << append.ListView1->topLevelItem(0)->text(0);
        append.hide();
        return int(QDialog::Rejected);
    });
    // The base class is enough for viewing, which reads the file and writes no form. Its TIN
    // matches the payer on file.
    TMagBase viewer;
    viewer.ActiveClientTin = QStringLiteral("999888777");
    viewer.SetViewOnly(true);
    viewer.SetFolder(dir.path());
    // Viewing ends in EAbort as well, so a caller does not go on to write records.
    EXPECT_THROW(viewer.Open(), EAbort);
    EXPECT_FALSE(appendShown);
    EXPECT_EQ(close, "&Close");
    EXPECT_EQ(rows, QStringList{QStringLiteral("ACME CORP")}); // no mark without a type of return
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".IRSTAX.lock"))));
}
