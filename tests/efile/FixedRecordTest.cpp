// The fixed-length record buffer: text and numbers put straight into the
// record give the same bytes as the plain definitions (EfileText cut to the
// field, PadLeftZeros), for every kind of text, at every position up to the
// line end.
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "efile/FixedRecord.h"
#include "foundation/Pelm.h"

namespace {

// Puts text and numbers into a 40-byte record and compares the bytes with a slower, plainly
// written reference. Each check starts from a fresh record of 38 text columns ending in CR LF,
// makes one put, and compares the whole record, so a byte written outside the field fails as well.
// Fixed cases pin results worked out by hand, and seeded random texts compare the buffer with
// FixedTestExpected. The last test leaves the record aside and covers the growing, copying and
// reassigning of TFixedText.
constexpr int kFixedTestLength = 40;

// The record as the definitions make it: a blank record with the text
// upper-cased, made ASCII and cut, from the position on.
QByteArray FixedTestExpected(int position, int width, const QString& text)
{
    QByteArray record = QByteArray(kFixedTestLength - 2, ' ') + "\r\n";
    // Positions count from 1, so position 36 with width 10 has 38 - 35 = 3 columns left. From
    // position 39 on the room is 0 or less and the record stays blank, its line end untouched.
    const int room = qMin(width, kFixedTestLength - 2 - (position - 1));
    if (room > 0) {
        // The cut comes after the folding because folding can lengthen the text: "éaß" is three
        // characters but fills four columns as EASS.
        const QByteArray bytes = EfileText(text).toLatin1().left(room);
        record.replace(position - 1, bytes.size(), bytes);
    }
    return record;
}

} // namespace

TEST(FixedRecord, TextIsUpperCasedFoldedAndCutAtItsFieldAndTheLineEnd)
{
    // Record holds just the start of the expected line; the loop pads it to 38 columns and adds
    // the line end.
    struct TCase {
        int Position, Width;
        QString Text;
        QByteArray Record;
    };
    const QString blank(kFixedTestLength - 2, u' ');
    // These results don't go through FixedTestExpected, so an error shared by EfileText and the
    // buffer would still show here. The last case has columns 36 to 38 left and loses its Z.
    const TCase cases[] = {
        {1, 5, QStringLiteral("abc"), "ABC"},
        {1, 3, QStringLiteral("o'neil & sons"), "O'N"},
        {1, 12, QString::fromUtf8("Straße Ñu"), "STRASSE NU"},
        {1, 4, QString::fromUtf8("éaß"), "EASS"},
        {1, 6, QString::fromUtf8("a€b"), "A B"},
        {36, 10, QStringLiteral("wxyz"), QByteArray(35, ' ') + "WXY"},
    };
    for (const TCase& c : cases) {
        TFixedRecord record(kFixedTestLength, "\r\n");
        record.Put(c.Position, c.Width, c.Text);
        const QByteArray want = c.Record + QByteArray(kFixedTestLength - 2 - c.Record.size(), ' ') + "\r\n";
        EXPECT_EQ(record.Bytes(), want) << c.Text.toStdString();
    }
}

TEST(FixedRecord, RandomTextGivesTheBytesOfTheDefinition)
{
    const QString alphabet = QString::fromUtf8("abcXYZ09 -&'.,#ñÑéÉßøØ€\u0301\t");
    // A fixed seed makes a failing text come up again on the next run.
    QRandomGenerator random(23);
    for (int n = 0; n < 2000; ++n) {
        QString text;
        for (int i = random.bounded(0, 50); i > 0; --i)
            text += alphabet.at(random.bounded(alphabet.size()));
        // The upper bound is exclusive: positions run from 1 to 41, which takes in the CR LF
        // columns and one past the record.
        const int position = random.bounded(1, kFixedTestLength + 2);
        const int width = random.bounded(1, 45);
        TFixedRecord record(kFixedTestLength, "\r\n");
        record.Put(position, width, text);
        ASSERT_EQ(record.Bytes(), FixedTestExpected(position, width, text))
            << text.toStdString() << " at " << position << " width " << width;
    }
}

TEST(FixedRecord, Utf8TextGivesTheBytesOfItsText)
{
    // Adds two characters whose upper case is plain ASCII: the ligature U+FB00 becomes the two
    // letters FF, and the dotless U+0131 becomes I.
    const QString alphabet = QString::fromUtf8("abcXYZ09 -&'.,#ñÑéÉßøØ€\u0301\t\uFB00\u0131");
    QRandomGenerator random(34);
    // Lives outside the loop so that each round writes over the previous text, which may have been
    // longer or shorter.
    TFixedText upper;
    for (int n = 0; n < 2000; ++n) {
        QString text, more;
        // Every third character goes to the second part. With seven drawn, i = 6 and 3 go to more
        // and the other five to text.
        for (int i = random.bounded(0, 50); i > 0; --i)
            (i % 3 ? text : more) += alphabet.at(random.bounded(alphabet.size()));
        const int position = random.bounded(1, kFixedTestLength + 2);
        const int width = random.bounded(1, 45);
        TFixedRecord record(kFixedTestLength, "\r\n");
        record.PutUtf8(position, width, text.toUtf8());
        ASSERT_EQ(record.Bytes(), FixedTestExpected(position, width, text))
            << text.toStdString() << " at " << position << " width " << width;
        // Upper-cased in parts as the whole text is, the room of the last one reused.
        upper.AssignUpper(text.toUtf8());
        upper.AppendUpper(more.toUtf8());
        ASSERT_EQ(upper.Text(), (text + more).toUpper()) << (text + more).toStdString();
    }
}

TEST(FixedRecord, ANumberIsWiderThanItsDigitsOnlyPastThem)
{
    // Zero counts as having no digits, so it fits even a width of 0, while 1 doesn't. The large
    // values sit on both sides of a power of ten, and the greatest quint64 has 20 digits, so no
    // number is wider than 20 or more.
    const std::tuple<quint64, int, bool> cases[] = {
        {0, 0, false},  {1, 0, true},   {0, 1, false},  {9, 1, false},   {10, 1, true},
        {99999999999ull, 11, false},    {100000000000ull, 11, true},      {1, -3, true},
        {9999999999999999999ull, 19, false}, {10000000000000000000ull, 19, true},
        {18446744073709551615ull, 20, false}, {18446744073709551615ull, 25, false},
    };
    for (const auto& [number, digits, wider] : cases)
        EXPECT_EQ(IsWiderThan(number, digits), wider) << number << " in " << digits;
}

TEST(FixedRecord, NumbersAreZeroFilledAndKeepTheirLastDigits)
{
    // Near the line end the right side is lost: 42 in width 12 at position 30 has nine columns, so
    // just nine zeros of 000000000042 remain. At position 39 nothing is written.
    const std::tuple<int, int, quint64> cases[] = {
        {1, 8, 0}, {1, 8, 1}, {1, 8, 12345678}, {1, 8, 123456789}, {1, 12, 18446744073709551615ull},
        {1, 1, 7}, {30, 12, 42}, {36, 8, 98765}, {38, 8, 5}, {39, 8, 5}, {38, 8, 0},
        {1, 24, 1234567890123ull}, {1, 22, 18446744073709551615ull}, {1, 3, 100}, {1, 2, 100},
    };
    for (const auto& [position, width, number] : cases) {
        TFixedRecord record(kFixedTestLength, "\r\n");
        record.PutZeroFilled(position, width, number);
        EXPECT_EQ(record.Bytes(), FixedTestExpected(position, width, PadLeftZeros(width, QString::number(number))))
            << number << " at " << position << " width " << width;
    }
}

TEST(FixedRecord, ATextOfAnyLengthIsKeptThroughCopiesAndNewValues)
{
    const QByteArray longText = QByteArray("a long street name, ").repeated(12);
    TFixedText text;
    // Assign keeps the case as given, unlike AppendUpper, so the expected text starts with a
    // lower-case "short".
    text.Assign("short");
    text.AppendUpper(longText); // grows past the room kept beside the text
    EXPECT_EQ(text.Bytes(), "short" + longText.toUpper());
    const TFixedText copy(text);
    TFixedText assigned;
    assigned = text;
    // Changing the source after both copies were made shows that neither shares its 245 bytes with
    // it.
    text.AssignUpper("x");
    EXPECT_EQ(text.Bytes(), "X");
    EXPECT_EQ(copy.Bytes(), "short" + longText.toUpper());
    EXPECT_EQ(assigned.Bytes(), copy.Bytes());
    text = QString::fromUtf8("\u00E9t\u00E9 ").repeated(30);
    EXPECT_EQ(text.Text(), QString::fromUtf8("\u00E9t\u00E9 ").repeated(30));
}
