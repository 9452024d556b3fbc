// The form backup, print-and-mail and export files against files made by hand
// from the type table, the e-delivery tag and the Restore filter.
#include "frame/FormFiles.h"

#include "foundation/Pelm.h"
#include "foundation/RollForwardAvi.h"
#include "platform/Abort.h"
#include "platform/Table.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDatabase.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Writes backup, print-and-mail and export files from a small scratch table and compares their
// bytes with stored files or literal lines. The fixture fills five records, one printed, one void,
// one negative and one zero, and most expected counts follow from them. A scripted prompter and a
// progress window record what the user would be told. Later tests need no table: they cover file
// names, the Restore filter, the remembered export lists, the e-delivery tag and the paging on the
// e-delivery port. An unreadable file comes back from ReadBytes as empty bytes, so callers must
// tell the two apart.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The first difference: line, field and byte position within the line.
std::string FirstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    // Runs to the end of the longer file; a line that only one of them has is compared with
    // "<missing>".
    for (qsizetype line = 0; line < qMax(want.size(), got.size()); ++line) {
        const QByteArray a = line < want.size() ? want[line] : QByteArray("<missing>");
        const QByteArray b = line < got.size() ? got[line] : QByteArray("<missing>");
        if (a == b)
            continue;
        qsizetype at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        QStringList fields;
        SplitCsvLine(QString::fromLatin1(a), fields);
        // The field number is one more than the commas before the difference. For "1,2,3" against
        // "1,2,4" the texts part at index 4, reported as position 5, with two commas before it, so
        // field 3.
        const int field = int(a.left(at).count(',')) + 1;
        return QStringLiteral("record %1, position %2, field %3: expected \"%4\", got \"%5\"")
            .arg(line + 1).arg(at + 1).arg(field)
            .arg(QString::fromLatin1(a), QString::fromLatin1(b)).toStdString();
    }
    return {};
}

// Compares a written file with the stored one of that name. The empty check comes first because a
// stored file that can't be read and an output that was never written would otherwise both be
// empty and pass as equal. A failed ASSERT leaves only this helper, not the test that called it.
void ExpectGolden(const QString& golden, const QString& written)
{
    const QByteArray expected = ReadBytes(QStringLiteral(FW_FRAME_GOLDEN "/") + golden);
    ASSERT_FALSE(expected.isEmpty()) << golden.toStdString();
    const QByteArray actual = ReadBytes(written);
    EXPECT_EQ(actual, expected) << FirstDifference(expected, actual);
}

// Has a field for each kind of value the writers must format. Counter only keeps the records in
// the order they were added, and the tests rely on that order when they pick lines by number.
TTableDef FormFilesTestTable()
{
    TTableDef def;
    def.Name = QStringLiteral("T00KABC");
    def.Fields = {{QStringLiteral("Counter"), TFieldType::AutoInc},
                  {QStringLiteral("ID"), TFieldType::String, 8},
                  {QStringLiteral("TIN"), TFieldType::String, 9},
                  {QStringLiteral("TINTYPE"), TFieldType::String, 3},
                  {QStringLiteral("Name1"), TFieldType::String, 40},
                  {QStringLiteral("Notes"), TFieldType::Memo},
                  {QStringLiteral("Amount"), TFieldType::Currency},
                  {QStringLiteral("Rate"), TFieldType::Float},
                  {QStringLiteral("Count"), TFieldType::Integer},
                  {QStringLiteral("Paid"), TFieldType::Date},
                  {QStringLiteral("Void"), TFieldType::Boolean},
                  {QStringLiteral("Printed"), TFieldType::Boolean}};
    def.Indexes = {{QStringLiteral("IX_COUNTER"), {QStringLiteral("Counter")}, ixPrimary}};
    return def;
}

// Holds the scratch database, table and folder the file tests share. Each test gets new ones, so
// it may delete or change records freely.
class FormFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FTemp.Db().createTable(FormFilesTestTable());
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(QStringLiteral("T00KABC"));
        FTable.Open();
        // The name has a comma and quotes and the note a line break, the characters that force
        // quoting in a comma-separated file. The amount 12345000 stands for 1234.50.
        Add({{"TIN", "123456789"}, {"TINTYPE", "SSN"}, {"Name1", "Fox, \"Red\" Inc"},
             {"Notes", "line one\r\nline two"}}, 12345000, {2.5, 7, QDate(2012, 3, 4)});
        // Void left NULL: not void. Printed: kept out of the print-and-mail file.
        Add({{"TIN", "000000000"}, {"TINTYPE", "EIN"}, {"Name1", QStringLiteral("  Plain\u00A0Co  ")}}, 1,
            {{}, {}, {}, "Printed"});
        Add({{"TIN", "111111111"}, {"TINTYPE", "SSN"}, {"Name1", "Gone"}}, 500, {{}, {}, {}, "Void"});
        Add({{"TIN", "999999999"}, {"TINTYPE", "N/A"}, {"Name1", "neg"}}, -120000);
        Add({{"Name1", "Zero"}}, 0);
        // Adding leaves the table on the last record. Tests that check whether the place is kept
        // start from this first one.
        FTable.First();
        FContext.FormName = QStringLiteral("1099-K");
        FContext.ClientId = QStringLiteral("ABC");
        FContext.Progress = &FProgress;
    }

    // Values only some records have. What isn't given stays NULL in the record instead of becoming
    // 0 or false, so the writers meet both.
    struct TExtra {
        std::optional<double> Rate;
        std::optional<int> Count;
        QDate Paid;
        const char* Flag = nullptr; // a Boolean field set to true
    };
    void Add(std::initializer_list<std::pair<const char*, QString>> texts, qint64 amount)
    {
        Add(texts, amount, TExtra{});
    }
    void Add(std::initializer_list<std::pair<const char*, QString>> texts, qint64 amount,
             const TExtra& extra)
    {
        // Nothing is stored until Post, so the fields must be set between the two calls.
        FTable.Append();
        FTable.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ABC"));
        for (const auto& [name, value] : texts)
            FTable.FieldByName(QString::fromLatin1(name)).SetAsString(value);
        FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(amount);
        if (extra.Rate)
            FTable.FieldByName(QStringLiteral("Rate")).SetAsFloat(*extra.Rate);
        if (extra.Count)
            FTable.FieldByName(QStringLiteral("Count")).SetAsInteger(*extra.Count);
        // A default QDate is invalid, which here means no date.
        if (extra.Paid.isValid())
            FTable.FieldByName(QStringLiteral("Paid")).SetAsDate(extra.Paid);
        if (extra.Flag)
            FTable.FieldByName(QString::fromLatin1(extra.Flag)).SetAsBoolean(true);
        FTable.Post();
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    // The texts are in mixed case and the state in small letters, so the capitals in the output
    // show the writer's work. The two telephone numbers differ because the form decides which one
    // is written.
    TFormFileFiler ThirdPartyFiler() const
    {
        TFormFileFiler filer;
        filer.Name1 = QStringLiteral("Acme Pay");
        filer.Street1 = QStringLiteral("1 Main St");
        filer.City = QStringLiteral("Springfield");
        filer.State = QStringLiteral("il");
        filer.Zip = QStringLiteral("62701");
        filer.ZipExt = QStringLiteral("1234");
        filer.TelephoneLine = QStringLiteral("(217) 555-0100");
        filer.TelephoneForQuestions = QStringLiteral("2175550199");
        filer.Tin = QStringLiteral("123456789");
        filer.TinType = QStringLiteral("EIN");
        filer.OtherThirdParty = true;
        return filer;
    }

    TScopedConfigHome FConfig;
    TScopedScriptedPrompter FPrompter;
    // Declared before the table that uses it, so the table is destroyed first. Swapping the two
    // would leave the table with a database already gone.
    TTempDatabase FTemp;
    TTable FTable;
    QTemporaryDir FDir;
    TRollForwardAvi FProgress;
    TFormFileContext FContext;
};

} // namespace

TEST_F(FormFilesTest, BackupFileHoldsEveryNonVoidRecordWithItsTinColumnsScrambled)
{
    // Counter isn't in the list: its number belongs to this table only.
    const QStringList fields = BackupFieldList(FTable);
    EXPECT_EQ(fields.join(u','), QStringLiteral("ID,TIN,TINTYPE,Name1,Notes,Amount,Rate,Count,Paid,Void,Printed"));
    ASSERT_TRUE(WriteBackupFile(FTable, FContext, Path("backup.txt"), fields));
    ExpectGolden(QStringLiteral("backup.txt"), Path("backup.txt"));
    // Four of the five records are written. Only the void one is left out; being printed doesn't
    // keep a record from the backup.
    EXPECT_EQ(FProgress.FProcessed, 4);
    EXPECT_EQ(FProgress.FExcluded, 1);
    EXPECT_EQ(FPrompter.Last().Text, TRollForwardAvi::FinishText(TRollForwardAvi::ModeClientBackup, 4, 1));
}

TEST_F(FormFilesTest, BackupTinColumnsReadBackToTheSameValues)
{
    struct TRow { QString Tin, Type; };
    const std::vector<TRow> rows{{"000000000", "SSN"}, {"999999999", "EIN"}, {"123456789", "N/A"},
                                 {"987654321", ""}};
    // Deletes from the front until nothing is left, so the file will hold only the rows below, in
    // their order.
    while (!FTable.IsEmpty()) {
        FTable.First();
        FTable.Delete();
    }
    for (const TRow& row : rows)
        Add({{"TIN", row.Tin}, {"TINTYPE", row.Type}, {"Name1", "x"}}, 0);
    const QStringList fields{QStringLiteral("TIN"), QStringLiteral("TINTYPE")};
    ASSERT_TRUE(WriteBackupFile(FTable, FContext, Path("tins.txt"), fields));

    const QList<QByteArray> lines = ReadBytes(Path("tins.txt")).split('\n');
    // Four rows, the header line and the empty piece after the last line break make 6.
    ASSERT_EQ(lines.size(), qsizetype(rows.size()) + 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        QStringList values;
        // Skips the header and cuts off the "\r" that splitting at "\n" leaves. Latin-1 maps each
        // byte to one character, so scrambled bytes reach UnscrambleText unchanged.
        SplitCsvLine(QString::fromLatin1(lines[qsizetype(i) + 1]).chopped(1), values);
        ASSERT_EQ(values.size(), 2);
        EXPECT_EQ(UnscrambleText(values[0], kBackupTinKey), rows[i].Tin);
        EXPECT_EQ(UnscrambleText(values[1], kBackupTinKey), rows[i].Type);
    }
}

TEST_F(FormFilesTest, BackupOfOnlyVoidRecordsHoldsTheHeaderAlone)
{
    // The edit doesn't touch Counter, so the records keep their order and Next reaches each of
    // them once.
    for (FTable.First(); !FTable.Eof(); FTable.Next()) {
        FTable.Edit();
        FTable.FieldByName(QStringLiteral("Void")).SetAsBoolean(true);
        FTable.Post();
    }
    ASSERT_TRUE(WriteBackupFile(FTable, FContext, Path("void.txt"), {QStringLiteral("TIN")}));
    EXPECT_EQ(ReadBytes(Path("void.txt")), QByteArray("TIN\r\n"));
    EXPECT_EQ(FProgress.FExcluded, 5);
}

TEST_F(FormFilesTest, PrintAndMailFileOfAThirdPartyLeavesOutPrintedAndVoidRecords)
{
    FContext.SuppressZero = true;
    const QStringList fields{QStringLiteral("TIN"), QStringLiteral("Name1"), QStringLiteral("Amount"),
                             QStringLiteral("Paid"), QStringLiteral("Notes")};
    ASSERT_TRUE(WritePrintAndMailFile(FTable, FContext, ThirdPartyFiler(), Path("pm.txt"), fields, true));
    ExpectGolden(QStringLiteral("printandmail.txt"), Path("pm.txt"));
    // The printed and the void record are left out, so three of the five remain. The zero amount
    // doesn't exclude a record even with SuppressZero on; only its column is affected.
    EXPECT_EQ(FProgress.FProcessed, 3);
    EXPECT_EQ(FProgress.FExcluded, 2);
}

TEST_F(FormFilesTest, PrintAndMailZeroAmountAndFilerColumnsByForm)
{
    struct TCase {
        QString Form;
        bool SuppressZero;
        QString Expected; // filer columns after FilerZipExt, then the amount of "Zero"
    };
    // The form picks the telephone: the two W-2 forms take the one for questions, the others the
    // filer's line. After the TIN, 1099-K adds two columns, here empty and "X", and 1099-INT adds
    // the routing number. SuppressZero turns the last column from 0.00 into nothing.
    const std::vector<TCase> cases{
        {"1099-K", false, "\"(217) 555-0100\",12-3456789,,X,0.00"},
        {"1099-INT", true, "\"(217) 555-0100\",12-3456789,021000021,"},
        {"W-2", true, "2175550199,12-3456789,"},
        {"W-2G", false, "2175550199,12-3456789,0.00"},
        {"1099-MISC", false, "\"(217) 555-0100\",12-3456789,0.00"},
    };
    TFormFileFiler filer = ThirdPartyFiler();
    filer.Rtn = QStringLiteral("021000021");
    // Puts the table on "Zero" so that the last check can tell whether five runs of the writer
    // brought it back there.
    FTable.Last();
    for (const TCase& c : cases) {
        FContext.FormName = c.Form;
        FContext.SuppressZero = c.SuppressZero;
        ASSERT_TRUE(WritePrintAndMailFile(FTable, FContext, filer, Path("pm.txt"), {QStringLiteral("Amount")}, false));
        const QList<QByteArray> lines = ReadBytes(Path("pm.txt")).split('\n');
        // Three records and the empty piece after the last line break; no header is asked for. The
        // third line is therefore the record "Zero".
        ASSERT_EQ(lines.size(), 4) << c.Form.toStdString();
        const QString last = QString::fromLatin1(lines[2]).chopped(1);
        // The filer's texts come out in capitals. Those with a blank inside are quoted, the others
        // and the empty columns are bare.
        const QString prefix = c.Form + QStringLiteral(",\"ACME PAY\",,\"1 MAIN ST\",,,,SPRINGFIELD,IL,62701,1234,");
        EXPECT_EQ(last, prefix + c.Expected) << c.Form.toStdString();
    }
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("Zero"));
}

TEST_F(FormFilesTest, ExportFileWritesChosenFieldsAsStoredThenClientAndForm)
{
    const QStringList fields{QStringLiteral("TIN"), QStringLiteral("Name1"), QStringLiteral("Amount"),
                             QStringLiteral("Paid"), QStringLiteral("Notes"), QStringLiteral("Void"),
                             QStringLiteral("Count")};
    ASSERT_TRUE(WriteExportFile(FTable, FContext, Path("ex.txt"), fields, true, false));
    ExpectGolden(QStringLiteral("export.txt"), Path("ex.txt"));

    // Five lines without a header, the void record included as the third with an "X". A Void that
    // is NULL gives an empty column, as false would, and the client and form follow each value.
    ASSERT_TRUE(WriteExportFile(FTable, FContext, Path("voids.txt"), {QStringLiteral("Void")}, false, true));
    EXPECT_EQ(ReadBytes(Path("voids.txt")),
              QByteArray(",ABC,1099-K\r\n,ABC,1099-K\r\nX,ABC,1099-K\r\n,ABC,1099-K\r\n,ABC,1099-K\r\n"));
}

TEST_F(FormFilesTest, ClosedTableWritesNoFile)
{
    FTable.Close();
    // The closed table must be noticed before the output is opened, or an empty file would be left
    // behind.
    EXPECT_FALSE(WriteBackupFile(FTable, FContext, Path("none.txt"), {QStringLiteral("TIN")}));
    EXPECT_FALSE(QFile::exists(Path("none.txt")));
}

TEST_F(FormFilesTest, FullDiskEndsWithTheMessageAndKeepsThePlace)
{
    // Moves to the second record, the one whose TIN is checked at the end. The writer walks the
    // whole table, so it has to restore the place even when it leaves by an exception.
    FTable.Next();
    // On Linux /dev/full opens normally but fails writes as a full disk does, so the error arises
    // while writing and not when the file is opened. The user gets the message first, then EAbort
    // ends the run.
    EXPECT_THROW(WriteBackupFile(FTable, FContext, QStringLiteral("/dev/full"), {QStringLiteral("TIN")}), EAbort);
    EXPECT_TRUE(FPrompter.Texts().contains(QStringLiteral("Unable to write record. Disk may be full.")))
        << FPrompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("000000000"));
    EXPECT_FALSE(FProgress.isVisible());
}

TEST_F(FormFilesTest, CancelKeepsTheLinesWritten)
{
    // The timer fires only when events are processed, so the cancel arrives during the run. The
    // writer has to let events through and look at FCancelled before the first record for the file
    // to end after its header.
    QTimer::singleShot(0, &FProgress, [this] { FProgress.FCancelled = true; });
    ASSERT_TRUE(WriteExportFile(FTable, FContext, Path("cancel.txt"), {QStringLiteral("Count")}, true, true));
    EXPECT_EQ(ReadBytes(Path("cancel.txt")), QByteArray("Count,ClientID,FormID\r\n"));
    // Cancelling counts as success for the return value, and no closing message is shown.
    EXPECT_EQ(FPrompter.Count(), 0);
}

TEST(FormFileNames, FromClientFormNameAndPaddedCode)
{
    // The form's code is filled up with zeros to three characters: A becomes 00A, while W2C
    // already fits.
    EXPECT_EQ(BackupFileName("ABC", "1099-MISC", "A"), QStringLiteral("FW2012_ABC_1099-MISC.00A"));
    EXPECT_EQ(BackupFileName("ABC", "W-2C", "W2C"), QStringLiteral("FW2012_ABC_W-2C.W2C"));
    EXPECT_EQ(PrintAndMailFileName("ABC", "A"), QStringLiteral("00A_ABC.txt"));
    EXPECT_EQ(ProposedExportFileName("ABC", "1099-MISC"), QStringLiteral("FW2012 ABC 1099-MISC"));
}

TEST(FormFileNames, RestoreFilterTakesTheFormsFilesInAnyCase)
{
    const QString filter = RestoreDialogFilter(QStringLiteral("1099-MISC"), QStringLiteral("A"));
    const QStringList parts = filter.split(QStringLiteral(";;"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(parts[0].startsWith(QStringLiteral("2012 1099-MISC Backup files (")));
    EXPECT_TRUE(parts[1].startsWith(QStringLiteral("Any 1099-MISC Backup file (")));
    const auto matches = [](const QString& part, const QString& name) {
        // Takes the text after the last "(" and drops the closing ")". The match is case-sensitive
        // on purpose: a small-letter name can then pass only if the pattern itself allows both
        // cases.
        const QString pattern = part.section(u'(', -1).chopped(1);
        return QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(name).hasMatch();
    };
    EXPECT_TRUE(matches(parts[0], QStringLiteral("FW2012_ABC_1099-MISC.00A")));
    EXPECT_TRUE(matches(parts[0], QStringLiteral("fw2012_abc_1099-misc.00a")));
    EXPECT_FALSE(matches(parts[0], QStringLiteral("OTHER.00A")));
    EXPECT_TRUE(matches(parts[1], QStringLiteral("OTHER.00a")));
    EXPECT_FALSE(matches(parts[1], QStringLiteral("OTHER.00B")));
}

TEST(FormFileNames, ExportListsKeepDefaultsForNoneAndRoundTrip)
{
    // No fixture here, so the test sets up its own settings folder and starts with nothing stored.
    TScopedConfigHome config;
    const TExportLists defaults{{"TIN", "Name1"}, {"Account"}};
    EXPECT_EQ(ReadExportLists("1099-MISC", defaults).Chosen, defaults.Chosen);
    // The comma in "Box, 1" must not split it into two fields when the list is read back.
    WriteExportLists("1099-MISC", {{"Name1", "Box, 1"}, {}});
    const TExportLists read = ReadExportLists("1099-MISC", defaults);
    EXPECT_EQ(read.Chosen, (QStringList{"Name1", "Box, 1"}));
    // An empty list isn't kept as empty: reading it gives the default again, here Account.
    EXPECT_EQ(read.Available, defaults.Available);
}

// One case of the tag test. Name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct TTagCase {
    const char* Name;
    TEDeliveryTagValues Values;
    QString Expected;
};

class EDeliveryTag : public ::testing::TestWithParam<TTagCase> {};

TEST_P(EDeliveryTag, BuildsOrLeavesEmpty)
{
    EXPECT_EQ(BuildEDeliveryTag(GetParam().Values), GetParam().Expected);
}

namespace {
// A complete set of values from which a tag can be built. In the tag, FW2012 is cut to 2012, the
// filer's name is put in capitals with its comma and full stop turned into blanks, and the e-mail
// goes to small letters. "Fox & Sons, Inc." thus has two blanks before INC and one after it.
TEDeliveryTagValues FoxAndSons()
{
    TEDeliveryTagValues v;
    v.CorrectedG = true;
    v.TaxYearAlias = QStringLiteral("FW2012");
    v.FormName = QStringLiteral("1099-MISC");
    v.FilerTin = QStringLiteral("123456789");
    v.FilerName = QStringLiteral("Fox & Sons, Inc.");
    v.RecipientTin = QStringLiteral("987654321");
    v.Email = QStringLiteral("Pat.Doe@Example.COM");
    v.EDeliverable = QStringLiteral("1");
    return v;
}
// Changes a copy of the complete set, so a case differs from it in one value and its result can be
// put down to that value.
TEDeliveryTagValues With(std::function<void(TEDeliveryTagValues&)> change)
{
    TEDeliveryTagValues v = FoxAndSons();
    change(v);
    return v;
}
} // namespace

// With CorrectedC added, CorrectedG is still set, so that case shows C taking precedence. The five
// cases expecting an empty tag each lack one needed value: there is no partly filled tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, EDeliveryTag,
    ::testing::Values(
        TTagCase{"Example", FoxAndSons(),
                 "^^2012^1099-MISC CORR-G^123456789^FOX & SONS  INC ^987654321^pat.doe@example.com^^"},
        TTagCase{"CorrCWins", With([](auto& v) { v.CorrectedC = true; }),
                 "^^2012^1099-MISC CORR-C^123456789^FOX & SONS  INC ^987654321^pat.doe@example.com^^"},
        TTagCase{"Original", With([](auto& v) { v.CorrectedG = false; }),
                 "^^2012^1099-MISC^123456789^FOX & SONS  INC ^987654321^pat.doe@example.com^^"},
        TTagCase{"NoEmail", With([](auto& v) { v.Email.clear(); }), ""},
        TTagCase{"NotDeliverable", With([](auto& v) { v.EDeliverable = "0"; }), ""},
        TTagCase{"NoRecipientTin", With([](auto& v) { v.RecipientTin.clear(); }), ""},
        TTagCase{"NoFilerName", With([](auto& v) { v.FilerName.clear(); }), ""},
        TTagCase{"NoFilerTin", With([](auto& v) { v.FilerTin.clear(); }), ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Only a form whose copies may be e-delivered prints one return a page on the
// e-delivery port; the 1098-C and the W-2G keep their pages full there.
TEST(EDeliveryPages, OneReturnAPageOnlyOnThePortAndOnlyForAnEDeliverableForm)
{
    // Rows 17 and 18 lie on the two sides of the limit. Row 0 appears with and without the port,
    // which shows that the row alone isn't enough.
    const struct {
        bool Port;
        int Row;
        bool OneAPage;
    } cases[] = {{true, 0, true}, {true, 17, true}, {true, 18, false}, {true, 28, false}, {false, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(EDeliveryReturnAPage(c.Port, c.Row), c.OneAPage) << c.Port << " " << c.Row;
}
