/*
 * Checks the CSV output in three steps: which values JoinCsvLine quotes, which bytes TCsvWriter
 * puts into a file, and whether a failed write is reported. The written line is also split again
 * with SplitCsvLine to show that the values survive the round trip.
 */
#include <gtest/gtest.h>

#include "foundation/CsvWriter.h"
#include "foundation/Pelm.h"

#include <QFile>
#include <QTemporaryDir>

TEST(CsvWriter, QuotesOnlyValuesThatNeedIt)
{
    struct Case
    {
        QStringList values;
        const char* line;
    };
    // A blank, comma, quote or tab makes a value quoted, and quotes inside are doubled. A single
    // empty value is written as two quotes, which keeps it apart from a line with no values; two
    // empty values need just the comma.
    const Case cases[] = {
        {{"ABC", "100", ""}, "ABC,100,"},
        {{"FOX & SONS"}, "\"FOX & SONS\""},
        {{"A,B", "x"}, "\"A,B\",x"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{QString("tab\there")}, "\"tab\there\""},
        {{""}, "\"\""},
        {{"", ""}, ","},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinCsvLine(c.values), QString::fromLatin1(c.line)) << c.line;
}

TEST(CsvWriter, WritesLatin1LinesWithCrLfThatSplitBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    TCsvWriter writer;
    ASSERT_TRUE(writer.Open(path));
    const QString name = QString::fromLatin1("M\xdcLLER, JOS\xc9");
    EXPECT_TRUE(writer.WriteLine({name, "1234.5"}));
    EXPECT_TRUE(writer.WriteLine({"X", ""}));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(writer.LinesWritten(), 2);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, QByteArray("\"M\xdcLLER, JOS\xc9\",1234.5\r\nX,\r\n"));

    QStringList fields;
    // Cutting at the carriage return leaves the first line without its line end.
    SplitCsvLine(QString::fromLatin1(bytes.split('\r').first()), fields);
    EXPECT_EQ(fields, QStringList({name, "1234.5"}));
}

TEST(CsvWriter, FullDiskIsAFailureEvenWhenOnlyTheCloseFindsIt)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TCsvWriter writer;
    ASSERT_TRUE(writer.Open("/dev/full"));
    // The result is not checked here, because a buffered write may still report success. Close
    // must return false and Failed must then be true.
    writer.WriteLine({"short"}); // buffered: the error shows at the flush
    EXPECT_FALSE(writer.Close());
    EXPECT_TRUE(writer.Failed());
}
