// The PCL reader on small hand-made streams: how it frames sequences, where
// cursor moves put the cursor, the rules and texts a page gets, soft fonts
// downloaded and chosen by ID, the layout fonts, and the pages a reset, a
// form feed or the end of a job print. Then the program's own soft fonts
// read back, and a page painted.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>

#include "printing/PelmPrt.h"
#include "tools/PclPainter.h"
#include "tools/PclReader.h"
#include "support/PclPictureInk.h"

namespace {

// The escape byte is a literal of its own, so a sequence that starts with a hex digit cannot run
// into the \x1b.
QByteArray Esc(const QByteArray& sequence)
{
    return QByteArray("\x1b") + sequence;
}

// The page as the laser engine's InitPage(False) and the overlays leave it.
const QByteArray kPclTestSetUp = Esc("E") + Esc("&l1x2a0o0e66F") + Esc("&a0L") + Esc("&l8C");

void PclTestWord(QByteArray& out, int value)
{
    // High byte first, as PCL wants its 16-bit fields: 300 goes out as 0x01 0x2C.
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

// A bitmap font header as the soft-font maker writes one: spacing, pitch and
// height (quarter dots), the name.
QByteArray PclTestFontHeader(bool proportional, int pitch, int height)
{
    // Bytes not set here stay zero. The array is 64 long because the "64W" sent before it tells
    // the reader how many bytes to take, so the two must change together. Pitch and height go high
    // byte first: a pitch of 100 quarter dots is 25 dots, or 12 characters an inch at 300 dots an
    // inch.
    QByteArray header(64, '\0');
    header[1] = 64;
    header[13] = proportional ? 1 : 0;
    header[16] = char(pitch >> 8);
    header[17] = char(pitch & 0xFF);
    header[18] = char(height >> 8);
    header[19] = char(height & 0xFF);
    header.replace(48, 16, QByteArray("TEST FONT").leftJustified(16, ' '));
    return Esc(")s64W") + header;
}

// A character of a solid block, `width` × `height` dots, standing on the
// baseline one dot right of the cursor.
QByteArray PclTestCharacter(int code, int width, int height, int advanceDots)
{
    QByteArray data;
    data.append(char(4));
    data.append(char(0));
    data.append(char(14));
    data.append(char(1));
    data.append(char(0));
    data.append(char(0));
    // The five words are the left offset, the top above the baseline, the width, the height and
    // the advance. A top equal to the height stands the block on the baseline. The advance is in
    // quarter dots, so 10 dots are sent as 40.
    PclTestWord(data, 1);
    PclTestWord(data, height);
    PclTestWord(data, width);
    PclTestWord(data, height);
    PclTestWord(data, advanceDots * 4);
    // Each row is padded to whole bytes: 20 dots take 3 bytes, so 40 rows take 120. The padding
    // bits are set too, so a reader that ignored the width would draw them.
    data += QByteArray(((width + 7) / 8) * height, '\xff');
    // The length counts the 16 bytes before the rows as well: a block of 8 × 20 dots sends 16 + 20
    // = 36 bytes, after "*c65E" for the letter A.
    return Esc("*c" + QByteArray::number(code) + "E") + Esc("(s" + QByteArray::number(data.size()) + "W") + data;
}

TPclPage OnlyPage(const QByteArray& stream)
{
    const QList<TPclPage> pages = ReadPclPages(stream);
    EXPECT_EQ(pages.size(), 1);
    // value(0) gives an empty page when there is none, so a wrong count is reported without a
    // crash here. Callers check the size of a list before they index it.
    return pages.value(0);
}

} // namespace

TEST(PclReader, FramesSequencesTheirValuesAndTheDataAWValueCarries)
{
    // The literal is split before the E because E is a hex digit and would otherwise join the
    // escape.
    const QByteArray data("\x1b\x1b\x1b" "E", 4); // data that looks like PCL stays data
    // The values of "*c10a20b0P" stay in one token. The 4 in "(s4W" fixes where the data ends, so
    // its escapes open no sequence and "TEXT" begins right after it.
    const QList<TPclToken> tokens =
        ReadPclTokens(Esc("*c10a20b0P") + Esc("(s4W") + data + "TEXT" + Esc("E") + Esc("(11U"));
    ASSERT_EQ(tokens.size(), 5);
    EXPECT_TRUE(tokens[0].Escape);
    EXPECT_EQ(tokens[0].Bytes, "*c10a20b0P");
    EXPECT_EQ(tokens[1].Bytes, "(s4W");
    EXPECT_EQ(tokens[1].Data, data);
    EXPECT_FALSE(tokens[2].Escape);
    EXPECT_EQ(tokens[2].Bytes, "TEXT");
    EXPECT_EQ(tokens[3].Bytes, "E");
    EXPECT_EQ(tokens[4].Bytes, "(11U");

    const TPclCommand command = SplitPclCommand("&a+31.7000007629395R");
    EXPECT_EQ(command.Parameter, '&');
    EXPECT_EQ(command.Group, 'a');
    ASSERT_EQ(command.Values.size(), 1);
    // The sign is kept apart from the number, since "+31.7" moves relative to the cursor while
    // "31.7" would name a row.
    EXPECT_TRUE(command.Values[0].Signed);
    EXPECT_EQ(command.Values[0].Letter, 'R');
    EXPECT_DOUBLE_EQ(command.Values[0].Number, 31.7000007629395);
    const TPclCommand page = SplitPclCommand("&l1x-90u2A");
    ASSERT_EQ(page.Values.size(), 3);
    // Letters inside a combined sequence are lower case and come back as capitals, so "-90u" is
    // found under 'U'.
    EXPECT_EQ(page.Values[1].Letter, 'U');
    EXPECT_DOUBLE_EQ(page.Values[1].Number, -90);
}

TEST(PclReader, CursorMovesInRowsColumnsDotsAndDecipoints)
{
    struct TMoveCase {
        const char* Name;
        QByteArray Stream;
        double X, Y; // dots
    };
    // Fixed pitch 12 makes a cell of 300 / 12 = 25 dots. Ten columns are therefore 250 dots, and
    // "ABCD" moves the cursor by 100.
    const QByteArray normal = Esc("(11U") + Esc("(s0p12h12v0s0b3T");
    // A page has 300 dots an inch and "&l8C" sets lines of 8/48 inch, 50 dots, with the baseline
    // 37.5 down. Row 13.5 is at 675 + 37.5 = 712.5. The 187.5 of several cases is the default top
    // margin of 150 plus 37.5, kept from the reset. There are 720 decipoints an inch, so h720 is
    // 300 dots and v360 is 150.
    const TMoveCase cases[] = {
        // A row's cursor stands three quarters of a line down, on its
        // baseline; a new top margin leaves the cursor where it was.
        {"row and dots", kPclTestSetUp + Esc("&a13.5R") + Esc("*p210X"), 210, 13.5 * 50 + 37.5},
        {"row 0", kPclTestSetUp + Esc("&a0R") + Esc("*p0X"), 0, 37.5},
        {"relative", kPclTestSetUp + Esc("&a2R") + Esc("*p300X") + Esc("&a+1R") + Esc("*p-30X"), 270, 3 * 50 + 37.5},
        {"dots down", kPclTestSetUp + Esc("*p100x200Y"), 100, 200},
        {"columns at 12 pitch", kPclTestSetUp + normal + Esc("&a10C"), 250, 187.5},
        {"decipoints", kPclTestSetUp + Esc("&a720h360V"), 300, 150},
        {"600 units an inch", kPclTestSetUp + Esc("&u600D") + Esc("*p600X"), 300, 187.5},
        {"8 lines an inch", kPclTestSetUp + Esc("&l6C") + Esc("&a8R"), 0, 8 * 37.5 + 0.75 * 37.5},
        {"default top margin", Esc("E") + Esc("&a0R"), 0, 150 + 37.5},
        {"text moves the cursor", kPclTestSetUp + normal + Esc("&a1R") + Esc("*p30X") + "ABCD", 30 + 4 * 25, 87.5},
        {"CR and LF", kPclTestSetUp + normal + Esc("*p90X") + "AB\r\n", 0, 187.5 + 50},
    };
    for (const TMoveCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // A new reader for each case, so no cursor, unit or font carries over. The job is not
        // ended, so the cursor is read where the stream left it.
        TPclInterpreter printer;
        printer.Read(test.Stream);
        EXPECT_NEAR(printer.CursorX(), test.X, 1e-9);
        EXPECT_NEAR(printer.CursorY(), test.Y, 1e-9);
        EXPECT_TRUE(printer.Warnings.isEmpty()) << printer.Warnings.join(u'\n').toStdString();
    }
}

TEST(PclReader, RectanglesAreRulesFromTheCursorThatLeaveItWhereItWas)
{
    // One cursor, three fills: 0P is black, 2P a shade of the percentage set by "G", 1P white.
    // Width and height stay in force between rules, so the second repeats 600 × 5. For the third,
    // 1200 units at 600 an inch would be 600 dots, but "720H" then sets 300. The height set
    // earlier stays 5 dots although the unit has changed.
    const TPclPage page = OnlyPage(kPclTestSetUp + Esc("&a10R") + Esc("*p300X") + Esc("*c600a5b0P") + Esc("*c25G")
                                   + Esc("*c2P") + Esc("&u600D") + Esc("*c1200A") + Esc("*c720H") + Esc("*c1P")
                                   + Esc("(s0p12h12v0s0b3T") + "X");
    ASSERT_EQ(page.Rules.size(), 3);
    EXPECT_EQ(page.Rules[0].Dots, QRectF(300, 537.5, 600, 5));
    EXPECT_EQ(page.Rules[0].Fill, TPclFill::Black);
    EXPECT_EQ(page.Rules[1].Fill, TPclFill::Shade);
    EXPECT_DOUBLE_EQ(page.Rules[1].Shade, 25);
    EXPECT_EQ(page.Rules[2].Dots, QRectF(300, 537.5, 300, 5)) << "width in decipoints replaces the units";
    EXPECT_EQ(page.Rules[2].Fill, TPclFill::White);
    ASSERT_EQ(page.Texts.size(), 1);
    // The text starts at the corner of the rules, which shows that none of the three moved the
    // cursor.
    EXPECT_DOUBLE_EQ(page.Texts[0].X, 300);
    EXPECT_DOUBLE_EQ(page.Texts[0].Y, 537.5);
    // Letter paper, 8.5 × 11 inches at 300 dots an inch. The page begins 75 dots, a quarter inch,
    // in from the left edge.
    EXPECT_EQ(page.Sheet, QSizeF(2550, 3300));
    EXPECT_EQ(page.Origin, QPointF(75, 0));
}

TEST(PclReader, TheFourUpSetUpShiftsThePageLeftAndSpacesEightLinesAnInch)
{
    const TPclPage page = OnlyPage(Esc("E") + Esc("&l1x-90u2a0o0e66f6C") + Esc("&a0L") + Esc("&a8R") + "X");
    // The offset of -90 decipoints is 37.5 dots to the left, so the origin falls from 75 to 37.5.
    // "6C" makes lines of 6/48 inch, 37.5 dots, and row 8 has its baseline at 8.75 lines, 328.125.
    EXPECT_EQ(page.Origin, QPointF(75 - 90 * 300.0 / 720, 0));
    ASSERT_EQ(page.Texts.size(), 1);
    EXPECT_DOUBLE_EQ(page.Texts[0].Y, 8.75 * 37.5);
}

TEST(PclReader, SoftFontsAreDownloadedChosenByIdAndOnlyPermanentOnesSurviveAReset)
{
    // "*c7D" names the ID that the header, the characters and "*c5F" then act on, so the order
    // matters. "5F" makes font 7 permanent. Font 8 gets no such command and stays temporary.
    const QByteArray fonts = Esc("*c7D") + PclTestFontHeader(true, 80, 160) + PclTestCharacter('A', 8, 20, 10)
                             + Esc("*c5F") + Esc("*c8D") + PclTestFontHeader(false, 100, 120)
                             + PclTestCharacter('B', 4, 4, 25);
    TPclInterpreter printer;
    printer.Read(fonts);
    ASSERT_EQ(printer.SoftFontIds(), (QList<int>{7, 8}));
    const auto font = printer.SoftFont(7);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->Proportional);
    EXPECT_TRUE(font->Permanent);
    // 160 quarter dots are 40 dots, which is 9.6 points at 300 dots an inch.
    EXPECT_DOUBLE_EQ(font->Points, 160 / 4.0 * 72 / 300);
    EXPECT_EQ(font->Name, "TEST FONT");
    ASSERT_TRUE(font->Glyphs.contains('A'));
    const TPclGlyph& glyph = font->Glyphs['A'];
    EXPECT_EQ(glyph.Left, 1);
    EXPECT_EQ(glyph.Top, 20);
    EXPECT_EQ(glyph.Width, 8);
    EXPECT_EQ(glyph.Height, 20);
    EXPECT_DOUBLE_EQ(glyph.Advance, 10);
    EXPECT_EQ(glyph.Rows, QByteArray(20, '\xff'));
    EXPECT_FALSE(printer.SoftFont(8)->Proportional);
    EXPECT_DOUBLE_EQ(printer.SoftFont(8)->Pitch, 12);

    // The same reader goes on, and the set-up begins with a reset. That drops font 8, so choosing
    // it later gives the warning, while font 7 still prints.
    printer.Read(kPclTestSetUp + Esc("&a5R") + Esc("*p150X") + Esc("(7X") + "AAB" + Esc("(8X"));
    EXPECT_EQ(printer.SoftFontIds(), QList<int>{7}) << "the reset dropped the temporary font";
    EXPECT_EQ(printer.Warnings, QStringList{"font ID 8 is not loaded"});
    printer.EndJob();
    ASSERT_EQ(printer.Pages.size(), 1);
    ASSERT_EQ(printer.Pages[0].Texts.size(), 1);
    const TPclText& text = printer.Pages[0].Texts[0];
    EXPECT_EQ(text.Text, "AAB");
    // The very font object fetched before the reset, not a copy loaded again.
    EXPECT_EQ(text.Font.Soft, font);
    EXPECT_DOUBLE_EQ(text.X, 150);
    EXPECT_DOUBLE_EQ(text.Y, 5 * 50 + 37.5);
    EXPECT_DOUBLE_EQ(text.Width, 20) << "the font has no B: it prints nothing and does not move";
}

TEST(PclReader, TheLayoutFontsAreChosenByTheirAttributesAfterAFontById)
{
    const QByteArray font =
        Esc("*c3D") + PclTestFontHeader(true, 80, 160) + PclTestCharacter('A', 8, 20, 10) + Esc("*c5F");
    // Each change of font starts a new text. The soft A advances 10 dots, so the second begins at
    // X 10. Its three cells of 25 dots end at 85, where the third begins.
    const TPclPage page =
        OnlyPage(font + kPclTestSetUp + Esc("(3X") + "A" + Esc("(11U") + Esc("(s0p12h12v0s0b3T") + "ABC" + Esc("(8U")
                 + Esc("(s0p16.67h8.5v0s0b0T") + "ABC");
    ASSERT_EQ(page.Texts.size(), 3);
    EXPECT_TRUE(page.Texts[0].Font.Soft);
    const TPclFont& normal = page.Texts[1].Font;
    EXPECT_FALSE(normal.Soft) << "the attributes replace the font chosen by ID";
    EXPECT_EQ(normal.SymbolSet, "11U");
    EXPECT_FALSE(normal.Proportional);
    EXPECT_DOUBLE_EQ(normal.Pitch, 12);
    EXPECT_DOUBLE_EQ(normal.Points, 12);
    EXPECT_EQ(normal.Typeface, 3);
    EXPECT_DOUBLE_EQ(page.Texts[1].X, 10);
    EXPECT_DOUBLE_EQ(page.Texts[1].Width, 75);
    const TPclFont& small = page.Texts[2].Font;
    EXPECT_EQ(small.SymbolSet, "8U");
    EXPECT_DOUBLE_EQ(small.Pitch, 16.67);
    EXPECT_EQ(small.Typeface, 0);
    EXPECT_DOUBLE_EQ(page.Texts[2].X, 85);
    EXPECT_DOUBLE_EQ(page.Texts[2].Width, 3 * 300 / 16.67);
}

TEST(PclReader, AResetOrAFormFeedPrintsThePageDrawnOnAndTheEndOfTheJobTheLastOne)
{
    struct TPageCase {
        const char* Name;
        QByteArray Stream;
        QList<QByteArray> Pages; // the texts of each page
    };
    // A reset prints the page just when something was drawn on it, whereas a form feed prints it
    // in any case. "ONE\f\fTWO" therefore gives three pages: the second is blank and the end of
    // the job prints the third.
    const TPageCase cases[] = {
        {"a reset starts a new page", kPclTestSetUp + "ONE" + kPclTestSetUp + "TWO" + Esc("E"), {"ONE", "TWO"}},
        {"a reset on a blank page prints nothing", Esc("E") + Esc("E") + "ONE" + Esc("E") + Esc("E"), {"ONE"}},
        {"blanks do not mark a page", kPclTestSetUp + "   " + Esc("E"), {}},
        {"a form feed prints even a blank page", QByteArray("ONE\f\fTWO"), {"ONE", "", "TWO"}},
        {"the end of the job prints the last page", kPclTestSetUp + "ONE", {"ONE"}},
    };
    for (const TPageCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const QList<TPclPage> pages = ReadPclPages(test.Stream);
        // Has to stop the test on a mismatch, because the loop below indexes the expected pages by
        // the number of the page read.
        ASSERT_EQ(pages.size(), test.Pages.size());
        for (int page = 0; page < pages.size(); ++page) {
            // The texts of a page are joined, so the check does not depend on how the reader
            // splits them.
            QByteArray texts;
            for (const TPclText& text : pages[page].Texts)
                texts += text.Text;
            EXPECT_EQ(texts, test.Pages[page]) << "page " << page + 1;
        }
    }
}

TEST(PclReader, ReadsTheProgramsSoftFontsBack)
{
    QFile resource(SoftFontResource());
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    TPclInterpreter printer;
    printer.Read(resource.readAll());
    // Ends the job before looking at the pages, so a page still open would be printed and noticed.
    printer.EndJob();
    EXPECT_TRUE(printer.Pages.isEmpty()) << "a download prints nothing";
    EXPECT_TRUE(printer.Warnings.isEmpty()) << printer.Warnings.join(u'\n').toStdString();
    ASSERT_EQ(printer.SoftFontIds(), (QList<int>{0, 1, 2, 3, 4, 5, 6})) << "made permanent, they outlive the resets";
    for (const int id : printer.SoftFontIds()) {
        SCOPED_TRACE(id);
        const auto font = printer.SoftFont(id);
        EXPECT_TRUE(font->Proportional);
        // One glyph for each code from 32 to 126, 95 in all.
        EXPECT_EQ(font->Glyphs.size(), 126 - 32 + 1);
        const TPclGlyph& glyph = font->Glyphs.value('H');
        EXPECT_GT(glyph.Advance, 0);
        EXPECT_EQ(glyph.Rows.size(), (glyph.Width + 7) / 8 * glyph.Height);
        // A capital of 6 to 12 points stands 15 to 40 dots tall.
        EXPECT_GE(glyph.Height, 15);
        EXPECT_LE(glyph.Height, 40);
    }
}


TEST(PclPainter, PaintsRulesSoftFontGlyphsAndTheLayoutFontsWhereThePageHasThem)
{
    // A glyph 20 dots wide in a cell of 30 leaves a gap, which the checks below use to tell the
    // two letters apart.
    const QByteArray font =
        Esc("*c3D") + PclTestFontHeader(true, 80, 160) + PclTestCharacter('A', 20, 40, 30) + Esc("*c5F");
    const TPclPage page =
        OnlyPage(font + kPclTestSetUp + Esc("&a10R") + Esc("*p300X") + Esc("*c600a10b0P") + Esc("&a20R")
                 + Esc("*p300X") + Esc("(3X") + "AA" + Esc("&a30R") + Esc("*p300X") + Esc("(11U")
                 + Esc("(s0p12h12v0s0b3T") + "MMMM");
    const QImage image = PaintPclPage(page);
    // Half the page's 2550 × 3300 dots, so one pixel covers two dots each way.
    EXPECT_EQ(image.size(), QSize(1275, 1650)) << "letter at 150 dpi";
    const double rule = 10 * 50 + 37.5;
    // The areas are given in page dots. The rule covers 300 to 900 across and 537.5 to 547.5 down;
    // the area keeps 2 dots inside it, because pixels on the edge may be partly covered.
    EXPECT_EQ(PclPictureInk(image, QRectF(302, rule + 2, 596, 6)).Share(), 1);
    EXPECT_EQ(PclPictureInk(image, QRectF(300, rule + 20, 600, 20)).Share(), 0);
    // Two solid glyphs, 20 × 40 dots, one dot right of each cell, a cell of 30.
    const double glyphs = 20 * 50 + 37.5;
    // The blocks span 301 to 321 and 331 to 351 and rise 40 dots from the baseline. Each area lies
    // inside its block, and the third lies in the gap.
    EXPECT_EQ(PclPictureInk(image, QRectF(303, glyphs - 38, 16, 36)).Share(), 1);
    EXPECT_EQ(PclPictureInk(image, QRectF(333, glyphs - 38, 16, 36)).Share(), 1);
    EXPECT_EQ(PclPictureInk(image, QRectF(323, glyphs - 38, 6, 36)).Share(), 0) << "between the glyphs";
    // Four letters of 12 pitch: ink in their cells, none after them.
    const double text = 30 * 50 + 37.5;
    // A letter fills just part of its cell, so a small share is enough. The four cells end at 400;
    // the areas after them and before 300 must stay blank.
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_GT(PclPictureInk(image, QRectF(300 + cell * 25, text - 30, 25, 30)).Share(), 0.05) << "cell " << cell;
    EXPECT_EQ(PclPictureInk(image, QRectF(405, text - 40, 100, 50)).Share(), 0);
    EXPECT_EQ(PclPictureInk(image, QRectF(200, text - 40, 95, 50)).Share(), 0);
}
