// Response files: the checks in their order, the result window, the zipped
// response and the posting of the codes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <zip.h>

#include "foundation/Errors.h"
#include "foundation/FormTables.h"
#include "platform/Abort.h"
#include "platform/Query.h"
#include "platform/MemTable.h"
#include "shell/BulkTinRequest.h"
#include "shell/RBulkTin.h"
#include "shell/uBulkTINReport.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedPrompter.h"

namespace {

// The file is opened without text mode, so the CR LF pairs reach the disk as given. It is closed
// when the function returns, before a test reads the path.
QString WriteText(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Gives the message of the error, or a null string when the file is read without one, so a
// comparison with an expected message fails in that case too.
QString ReadError(const QString& path)
{
    try {
        ReadBulkTinResponse(path, path);
    } catch (const EFwError& error) {
        return error.Message();
    }
    return QString();
}

TEST(BulkTinResponseFileTest, EachLineIsCheckedInTheOrderOfItsProblems)
{
    QTemporaryDir dir;
    // Each line shows which part of it a check looks at. The code is judged by the last two
    // characters, the type by the first two, and the delimiters are counted. A trailing ";"
    // therefore gives two problems, the code "3;" and the count 5, in that order, while "1;" gives
    // the count alone.
    const struct {
        const char* Line;
        const char* Problems;
    } cases[] = {
        {"1;123456789;NAME;0000042T00AC1;9", "(INVALID RESPONSE CODE ;9) "},
        {"4;123456789;NAME;0000042T00AC1;3", "(INVALID TIN TYPE 4;) "},
        {"1;123456789;NAME;0000042T00AC1;3;", "(INVALID RESPONSE CODE 3;) (BAD DELIMITER COUNT = 5)"},
        {"1;123456789;NAME;3", "(BAD DELIMITER COUNT = 3)"},
        {"1;", "(BAD DELIMITER COUNT = 1)"},
    };
    for (const auto& c : cases) {
        // The line under test follows a good one, which is why the message names record 2: records
        // are counted from 1. The same file is written over for each case.
        const QString path = WriteText(dir.path(), QStringLiteral("R.TXT.1.TXT"),
                                       QByteArray("2;111111111;OK;0000001T00AC1;0\r\n") + c.Line + "\r\n");
        // The problem texts for code and type end in a blank and the record part begins with one,
        // so two blanks meet there. The comparison is exact and depends on it.
        const QString expected = QStringLiteral("Unable to process results from\r\n\r\nFile specification: R.TXT.1.TXT\r\n"
                                                "in folder: ")
            + QFileInfo(path).absolutePath() + QStringLiteral("\r\n\r\n") + QLatin1String(c.Problems)
            + QStringLiteral(" (RECORD 2)");
        EXPECT_EQ(ReadError(path), expected) << c.Line;
    }
    EXPECT_EQ(ReadError(WriteText(dir.path(), QStringLiteral("EMPTY.TXT"), "")),
              u'\'' + QDir(dir.path()).filePath(QStringLiteral("EMPTY.TXT")) + QStringLiteral("' is empty"));
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("GONE.TXT"));
    // The path stands in the message twice because ReadError passes it both as the file to open
    // and as its source.
    EXPECT_EQ(ReadError(missing), QStringLiteral("Failed to open: \r\n") + missing + QStringLiteral("\r\n\r\nFrom source: \r\n") + missing);
}

TEST(BulkTinResponseFileTest, AFinalLineBreakAddsNoLineAndOwnMissingTinFilesAreKnownByName)
{
    QTemporaryDir dir;
    // The blanks before the first line and after its code are accepted. The second line looks like
    // one without a TIN, but the first has a real TIN, so the file is not taken for a Missing-TIN
    // file.
    const QString response = WriteText(dir.path(), QStringLiteral("B.TXT.5.TXT"),
                                       " 1;123456789;SAMPLE PAYEE;0000042T00AC0001;3 \r\n3;000000000;X;0000001T00AC1;1\r\n");
    const TBulkTinResponse read = ReadBulkTinResponse(response, response);
    EXPECT_EQ(read.Lines.size(), 2);
    EXPECT_FALSE(read.MissingTinMode);
    // Its line has type 2, so here it is the file name that turns the mode on.
    const QString own = WriteText(dir.path(), QStringLiteral("MISSING_TIN_C1.TXT"), "2;000000000;X;0000001T00AC1;1\n");
    EXPECT_TRUE(ReadBulkTinResponse(own, own).MissingTinMode);
    // The name tells nothing here; the mode comes from the content, a single line of type 3.
    const QString allUnknown = WriteText(dir.path(), QStringLiteral("ANY.TXT"), "3;000000000;X;0000001T00AC1;1\n");
    EXPECT_TRUE(ReadBulkTinResponse(allUnknown, allUnknown).MissingTinMode);
}

TEST(BulkTinResponseFileTest, ALineIsCutIntoTheResultFields)
{
    // The account number "0000042T00AC0001" is cut by position: seven digits give 42, the next
    // four characters give the form "T00A", and the rest is the client "C0001". The name is turned
    // to upper case.
    const TBulkTinResult result = ParseBulkTinLine(QStringLiteral("1;123456789;sample payee;0000042T00AC0001;3"));
    EXPECT_EQ(result.TinType, "1");
    EXPECT_EQ(BulkTinTypeOfTin(result.TinType), "EIN");
    EXPECT_EQ(result.Tin, "123456789");
    EXPECT_EQ(result.Recipient, "SAMPLE PAYEE");
    EXPECT_EQ(result.BulkTinId, 42);
    EXPECT_EQ(result.FormId, "T00A");
    EXPECT_EQ(BulkTinFormDesc(result.FormId), "1099-MISC");
    EXPECT_EQ(result.ClientId, "C0001");
    EXPECT_EQ(result.ResultCode, "3");
    // "12345" is too short to hold an id, a form and a client, so none of them is set. The id is 0
    // and not 12345, and such a line can name no return.
    const TBulkTinResult shortAccount = ParseBulkTinLine(QStringLiteral("2;123456789;X;12345;0"));
    EXPECT_TRUE(shortAccount.ClientId.isEmpty());
    EXPECT_TRUE(shortAccount.FormId.isEmpty());
    EXPECT_EQ(shortAccount.BulkTinId, 0);
}

TEST(BulkTinResponseFileTest, AZippedResponseExtractsOnlyPlainNamesWithThePassword)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("inner"));
    // The archive lies one folder down, so that "../ESCAPED.TXT" would land in the test's own
    // folder, where the check below can look for it.
    const QString archivePath = QDir(dir.path()).filePath(QStringLiteral("inner/B.TXT.7.ZIP"));
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(archive);
    const QByteArray line = "2;123456789;PAYEE;0000001T00AC1;0\r\n";
    for (const char* name : {"B.TXT.7.TXT", "../ESCAPED.TXT", "sub/NESTED.TXT", "/tmp/ABSOLUTE.TXT"}) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it in zip_close, so
        // the bytes must live until then; the four entries share them.
        zip_source_t* source = zip_source_buffer(archive, line.constData(), zip_uint64_t(line.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << name;
        zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, "s3cret");
    }
    // This call writes the archive; until then the entries and their encryption are only noted.
    ASSERT_EQ(zip_close(archive), 0);

    // A wrong password is not reported by an exception, which would fail the test here. It shows
    // only in that no file appears, and the second call with the right one then extracts.
    ExtractBulkTinArchive(archivePath, QStringLiteral("wrong"));
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("inner/B.TXT.7.TXT"))));
    ExtractBulkTinArchive(archivePath, QStringLiteral("s3cret"));
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("inner/B.TXT.7.TXT"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("ESCAPED.TXT"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("inner/sub/NESTED.TXT"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/ABSOLUTE.TXT")));
}

TEST(BulkTinReportTest, MatchedSsnsAreMaskedAndSuppressedMatchesLeftOut)
{
    TMemTable results;
    results.SetTableName(QStringLiteral("12345678B"));
    // The fields are those of a parsed line, with COUNTER numbering the rows in the order they are
    // added.
    results.FieldDefs = {{QStringLiteral("COUNTER"), TFieldType::AutoInc},   {QStringLiteral("TINTYPE"), TFieldType::String, 1},
                         {QStringLiteral("TIN"), TFieldType::String, 9},      {QStringLiteral("RECIPIENT"), TFieldType::String, 40},
                         {QStringLiteral("CLIENTID"), TFieldType::String, 8}, {QStringLiteral("FORMID"), TFieldType::String, 4},
                         {QStringLiteral("BULKTINID"), TFieldType::Integer},  {QStringLiteral("RESULTCODE"), TFieldType::String, 1}};
    results.IndexDefs = {{QStringLiteral("IX_PRIMARY"), {QStringLiteral("COUNTER")}, ixPrimary | ixUnique}};
    results.CreateTable();
    results.Open();
    // The four lines cover the cases of the listing: a matched SSN, an SSN that failed, a matched
    // EIN, and a line without a TIN.
    for (const char* line : {"2;123456789;MATCHED;0000042T00AC1;0", "2;987654321;FAILED;0000043T00AC1;3",
                             "1;111222333;COMPANY;0000044T00AC1;0", "3;000000000;NO TIN;0000045T00AC1;1"}) {
        const TBulkTinResult r = ParseBulkTinLine(QLatin1String(line));
        results.Append();
        results.FieldByName(QStringLiteral("TINTYPE")).SetAsString(r.TinType);
        results.FieldByName(QStringLiteral("TIN")).SetAsString(r.Tin);
        results.FieldByName(QStringLiteral("RECIPIENT")).SetAsString(r.Recipient);
        results.FieldByName(QStringLiteral("CLIENTID")).SetAsString(r.ClientId);
        results.FieldByName(QStringLiteral("FORMID")).SetAsString(r.FormId);
        results.FieldByName(QStringLiteral("RESULTCODE")).SetAsString(r.ResultCode);
        results.Post();
    }
    // The third argument leaves out the matched lines. The last names the index, from which the
    // listing takes the text about its order.
    TrptBulkTinResults listing(results, QStringLiteral("B.TXT.1.TXT"), false, QStringLiteral("IX_PRIMARY"));
    listing.Report.Prepare();
    ASSERT_EQ(listing.Report.PageCount(), 1);
    const QStringList texts = listing.Report.Page(1).Texts();
    // The mask needs both type 2 and code 0: 123456789 becomes *****6789. The failed SSN stays
    // readable, and so does 111222333, which matched but is an EIN.
    for (const char* expected : {"*****6789", "987654321", "111222333", "Bad or missing Taxpayer ID (TIN)",
                                 "<< Complete Listing >>", "Listed in Natural Order", "Response File: B.TXT.1.TXT",
                                 "1099-MISC", "3: TIN does not match IRS records"})
        EXPECT_TRUE(texts.contains(QLatin1String(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("123456789")));

    TrptBulkTinResults suppressed(results, QStringLiteral("B.TXT.1.TXT"), true, QStringLiteral("IX_TIN"));
    suppressed.Report.Prepare();
    const QStringList shown = suppressed.Report.Page(1).Texts();
    // Code 0 decides what is left out, so MATCHED goes and FAILED with code 3 stays.
    EXPECT_FALSE(shown.contains(QStringLiteral("MATCHED")));
    EXPECT_TRUE(shown.contains(QStringLiteral("FAILED")));
    EXPECT_TRUE(shown.contains(QStringLiteral("<< IRS Matches Suppressed >>")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Sorted by Taxpayer ID (TIN)")));
    results.DeleteTable();
}

class BulkTinPostingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TFWDM& module = FFixture.Start();
        Create1099MISCTable(module.ZOZEVidiRuroBase, QStringLiteral("C1"));
        Exec(QStringLiteral("INSERT INTO T00AC1 (TINType, TIN, Name1, BulkTinId) VALUES ('SSN', '123456789', 'A', 42)"));
        Exec(QStringLiteral("INSERT INTO T00AC1 (TINType, TIN, Name1, BulkTinId) VALUES ('SSN', '222222222', 'B', 43)"));
        // The master and the returns overlap only in part: 123456789 is in both, 222222222 has a
        // return but no master record, and 333333333 has a master record but no return.
        Exec(QStringLiteral("INSERT INTO Recipient (TIN, TINType, Name1) VALUES ('123456789', 'SSN', 'A')"));
        Exec(QStringLiteral("INSERT INTO Recipient (TIN, TINType, Name1) VALUES ('333333333', 'EIN', 'C')"));
    }

    void Exec(const QString& sql)
    {
        TQuery query(&FFixture.Module().ZOZEVidiRuroBase);
        query.SetSQL(sql);
        query.ExecSQL();
    }

    QString Value(const QString& sql)
    {
        TQuery query(&FFixture.Module().ZOZEVidiRuroBase);
        query.SetSQL(sql);
        query.Open();
        return query.Eof() ? QStringLiteral("<none>") : query.Fields(0).AsString();
    }

    TDataModuleFixture FFixture;
};

TEST_F(BulkTinPostingTest, CodesGoToTheNamedReturnAndTheMasterButCodeFiveNever)
{
    const QList<TBulkTinResult> results = {
        ParseBulkTinLine(QStringLiteral("2;123456789;A;0000042T00AC1;3")),
        ParseBulkTinLine(QStringLiteral("2;222222222;B;0000043T00AC1;5")),
        ParseBulkTinLine(QStringLiteral("1;333333333;C;12345;0")),        // the master alone
        ParseBulkTinLine(QStringLiteral("2;123456789;A;0000042T00AC9;8")), // no such table
    };
    int steps = 0;
    const TBulkTinPostResult outcome = PostBulkTinResults(FFixture.Module(), results, [&] { ++steps; });
    EXPECT_EQ(outcome.Failed, 0);
    // The line with code 5 is passed over and is not counted as a failure. The line for T00AC9
    // counts as posted although that table does not exist, because its TIN is found in the master.
    EXPECT_EQ(outcome.Posted, 3);
    // The progress is called for each of the four lines, the one with code 5 included.
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(FFixture.Module().ZOZEVidiRuroBase.inTransaction());
    // Still 3: the last line has the same id 42 but names another table, so its code 8 must not
    // reach this return. The master below did take the 8, which came after the 3.
    EXPECT_EQ(Value(QStringLiteral("SELECT BulkTinResult FROM T00AC1 WHERE BulkTinId = 42")), "3");
    EXPECT_EQ(Value(QStringLiteral("SELECT BulkTinResult FROM T00AC1 WHERE BulkTinId = 43")), "");
    // The master holds the type as text: it matches the file's digit through its name.
    EXPECT_EQ(Value(QStringLiteral("SELECT BulkTinResult FROM Recipient WHERE TIN = '123456789'")), "8");
    EXPECT_EQ(Value(QStringLiteral("SELECT BulkTinResult FROM Recipient WHERE TIN = '333333333'")), "0");
}

TEST_F(BulkTinPostingTest, AnErrorThatStopsTheLoopRollsBack)
{
    const QList<TBulkTinResult> results = {ParseBulkTinLine(QStringLiteral("2;123456789;A;0000042T00AC1;3")),
                                           ParseBulkTinLine(QStringLiteral("2;222222222;B;0000043T00AC1;4"))};
    int steps = 0;
    EXPECT_THROW(PostBulkTinResults(FFixture.Module(), results,
                                    [&] {
                                        // The error comes out of the progress callback at its
                                        // second call, when the first line has already been dealt
                                        // with. The code 3 of that line has to be undone.
                                        if (++steps == 2)
                                            throw EFwError(QStringLiteral("stopped"));
                                    }),
                 EFwError);
    // The error leaves the function, but no transaction may stay open behind it.
    EXPECT_FALSE(FFixture.Module().ZOZEVidiRuroBase.inTransaction());
    EXPECT_EQ(Value(QStringLiteral("SELECT BulkTinResult FROM T00AC1 WHERE BulkTinId = 42")), "");
}

TEST_F(BulkTinPostingTest, TheWindowShowsSuppressesAndPostsTheLines)
{
    QTemporaryDir dir;
    const QString path = WriteText(dir.path(), QStringLiteral("BULKTIN.TXT.3.TXT"),
                                   "2;123456789;A;0000042T00AC1;0\r\n2;222222222;B;0000043T00AC1;3\r\n");
    // Takes the place of the message boxes, so the window gets its answers from the test and the
    // text it showed can be read afterwards.
    TScopedScriptedPrompter prompter;
    TfmBulkTINReport window;
    window.SetSourceFile(path);
    window.LoadResponseFile(path);
    window.SetMissingTinMode(false);
    window.show();
    EXPECT_EQ(window.RecordCount(), 2);
    EXPECT_EQ(window.RecordCountPane->text(), "Records: 2");
    // The pane shows a name of nine characters ending in "B", the form the report test uses for
    // its results table, and not the name of the response file.
    EXPECT_EQ(window.FileNamePane->text().size(), 9);
    EXPECT_TRUE(window.FileNamePane->text().endsWith(u'B'));
    EXPECT_EQ(window.BulkTinGrid->item(0, 5)->text(), "0: Matches IRS records");

    window.cbSuppressIRSMatches->click();
    EXPECT_EQ(window.RecordCount(), 1);
    // Posting with lines hidden is refused: the message is shown first, and the abort then ends
    // the click before anything is posted.
    EXPECT_THROW(window.bPostClick(), EAbort);
    EXPECT_EQ(prompter.Last().Text, "Cannot post while \"IRS matches are suppressed\".");
    // The second click brings the matched line back, so the post below covers both lines and the
    // code 0 is written as well.
    window.cbSuppressIRSMatches->click();

    // The answer is queued before the click, because the question is asked while bPostClick runs.
    prompter.Answer(idYes);
    window.bPostClick();
    EXPECT_EQ(Value(QStringLiteral("SELECT BulkTinResult FROM T00AC1 WHERE BulkTinId = 42")), "0");
    EXPECT_EQ(Value(QStringLiteral("SELECT BulkTinResult FROM T00AC1 WHERE BulkTinId = 43")), "3");
}

TEST_F(BulkTinPostingTest, MissingTinModeCannotPost)
{
    QTemporaryDir dir;
    const QString path = WriteText(dir.path(), QStringLiteral("MISSING_TIN.TXT"), "3;000000000;A;0000042T00AC1;1\r\n");
    TfmBulkTINReport window;
    window.SetSourceFile(path);
    window.LoadResponseFile(path);
    window.SetMissingTinMode(true);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Missing TIN Response Processing");
    // A listing of missing TINs has no results to post, so the button is off from the start;
    // hiding matches is off as well.
    EXPECT_FALSE(window.bPost->isEnabled());
    EXPECT_FALSE(window.cbSuppressIRSMatches->isEnabled());
}

} // namespace
