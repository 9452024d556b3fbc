/*
 * Turns a PCL byte stream into pages of rules and texts placed in 1/300 inch dots. The stream is
 * first cut into tokens, and each token is either printed as text or split into values that are
 * carried out one by one, in stream order. Every step reads and changes one shared printer state:
 * cursor, margins, line spacing, current font and downloaded fonts. A sequence therefore means
 * something only after those before it, and a font must be named and given a header before its
 * characters arrive. Finished pages collect until the caller takes them, while fonts and settings
 * carry over from one job to the next.
 */
#include "tools/PclReader.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPclDots = 300;          // dots an inch: the frame of every position
// A decipoint is 1/720 inch, so 72 of them make 30 dots.
constexpr double kPclDecipoint = 300.0 / 720;

bool PclReaderValueChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
}

// The range starts at "@" and not at "A", because "@" also ends a value, as in the default-font
// sequence "(3@".
bool PclReaderLast(char c)
{
    return c >= '@' && c <= '^';
}

// The same 32 characters wide range serves for value letters with more to follow and for the
// optional group character.
bool PclReaderMore(char c)
{
    return c >= '`' && c <= '~';
}

// Lower and upper case lie 32 apart, so "x" (120) becomes "X" (88). Other characters pass
// unchanged.
char PclReaderUpper(char c)
{
    return PclReaderMore(c) ? char(c - 32) : c;
}

// A value ended by "W" carries data; so does transparent print ("&p" "X").
bool PclReaderCarriesData(char parameter, char group, char letter)
{
    return letter == 'W' || (parameter == '&' && group == 'p' && letter == 'X');
}

// Big-endian: the bytes 01 2C give 300. A word that does not lie wholly inside the data reads as
// 0.
int PclReaderWord(const QByteArray& data, int at)
{
    if (at + 1 >= data.size())
        return 0;
    return (quint8(data[at]) << 8) | quint8(data[at + 1]);
}

// Two's complement: FFFE reads as 65534 and becomes -2, for bitmaps that start left of the cursor
// or below the baseline.
int PclReaderSignedWord(const QByteArray& data, int at)
{
    const int word = PclReaderWord(data, at);
    return word >= 0x8000 ? word - 0x10000 : word;
}

QString PclReaderShow(const QByteArray& sequence)
{
    return QStringLiteral("ESC ") + QString::fromLatin1(sequence);
}

} // namespace

// Each pass of the loop takes at least one byte, so it ends on any input, including a stream cut
// off in mid-sequence. Binary data is skipped by its count and never searched for ESC, which a
// bitmap may well contain.
QList<TPclToken> ReadPclTokens(const QByteArray& bytes)
{
    QList<TPclToken> tokens;
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        if (bytes[i] != '\x1b') {
            const qsizetype end = bytes.indexOf('\x1b', i);
            const qsizetype stop = end < 0 ? size : end;
            tokens.push_back({false, bytes.mid(i, stop - i), {}});
            i = stop;
            continue;
        }
        TPclToken token;
        token.Escape = true;
        qsizetype j = i + 1;
        if (j < size && bytes[j] >= '!' && bytes[j] <= '/') {
            const char parameter = bytes[j++];
            char group = 0;
            // The group is optional: "&l1X" has "l", while in "(8U" a digit follows at once and
            // the group stays 0.
            if (j < size && PclReaderMore(bytes[j]))
                group = bytes[j++];
            token.Bytes = bytes.mid(i + 1, j - i - 1);
            while (j < size) {
                const qsizetype start = j;
                while (j < size && PclReaderValueChar(bytes[j]))
                    ++j;
                // No letter ends this value. Its digits stay in the token for warnings, and the
                // byte that stopped it is left to begin the next token.
                if (j >= size || !(PclReaderLast(bytes[j]) || PclReaderMore(bytes[j]))) {
                    token.Bytes += bytes.mid(start, j - start);
                    break;
                }
                const char terminator = bytes[j++];
                token.Bytes += bytes.mid(start, j - start);
                if (PclReaderCarriesData(parameter, group, PclReaderUpper(terminator))) {
                    // The count is held between 0 and the bytes left, so a negative or unreadable
                    // count takes nothing and a header of 64 bytes with 10 left takes those 10.
                    const qsizetype count = std::clamp<qsizetype>(bytes.mid(start, j - 1 - start).toLongLong(), 0,
                                                                  size - j);
                    token.Data += bytes.mid(j, count);
                    j += count;
                }
                if (PclReaderLast(terminator))
                    break;
            }
        } else {
            // A lone ESC at the end of the stream gives a token with empty bytes, which the
            // interpreter reports as unknown.
            if (j < size)
                ++j;
            token.Bytes = bytes.mid(i + 1, j - i - 1);
        }
        tokens.push_back(token);
        i = j;
    }
    return tokens;
}

// Anything not parameterized comes back with Parameter 0, which Escape tests for. "&a+5r10C" gives
// two values: 5 R, signed, and 10 C, unsigned.
TPclCommand SplitPclCommand(const QByteArray& sequence)
{
    TPclCommand command;
    if (sequence.size() < 2 || sequence[0] < '!' || sequence[0] > '/')
        return command;
    command.Parameter = sequence[0];
    qsizetype at = 1;
    if (PclReaderMore(sequence[at]))
        command.Group = sequence[at++];
    while (at < sequence.size()) {
        const qsizetype start = at;
        while (at < sequence.size() && PclReaderValueChar(sequence[at]))
            ++at;
        // Digits without a closing letter are no value and are dropped.
        if (at >= sequence.size())
            break;
        TPclValue value;
        value.Text = sequence.mid(start, at - start);
        // A value with no digits counts as 0, so "&aC" means column 0.
        value.Number = value.Text.toDouble();
        // The sign is kept apart from the number because "+0" stays at the cursor while "0" goes
        // to the origin.
        value.Signed = value.Text.startsWith('+') || value.Text.startsWith('-');
        value.Letter = PclReaderUpper(sequence[at++]);
        command.Values << value;
    }
    return command;
}

double PclAdvance(const TPclFont& font, quint8 code)
{
    // A soft font's own glyph widths come before any pitch, even for a fixed-pitch font.
    if (font.Soft) {
        const auto glyph = font.Soft->Glyphs.constFind(code);
        return glyph == font.Soft->Glyphs.cend() ? 0 : glyph->Advance;
    }
    // Pitch 10 gives 30 dots a character. The test for a positive pitch also keeps the division
    // from zero.
    if (!font.Proportional && font.Pitch > 0)
        return kPclDots / font.Pitch;
    // At 12 points the height is 50 dots, so each character is taken as 25 dots wide.
    return font.Points * kPclDots / 72 * 0.5; // a printer font's mean width
}

// ---- The interpreter ----

TPclInterpreter::TPclInterpreter()
{
    Reset();
}

// State carries over between calls, but each call is cut into tokens on its own, so a sequence
// must not be split across two calls.
void TPclInterpreter::Read(const QByteArray& bytes)
{
    for (const TPclToken& token : ReadPclTokens(bytes)) {
        if (token.Escape)
            Escape(token);
        else
            Text(token.Bytes);
    }
}

void TPclInterpreter::EndJob()
{
    EjectPage(false);
}

// A printer reset: the page drawn on is printed, the settings return to the
// defaults and the fonts not made permanent are gone.
void TPclInterpreter::Reset()
{
    // The margin and registration offsets must be cleared before SetPageSize, which computes the
    // page origin and the cursor from them. Printing the old page is left to the caller.
    FTopMargin = kPclDots / 2;
    FVmi = kPclDots / 6;
    FLeftMargin = 0;
    FHmi = 0;
    FUnits = kPclDots;
    FRectWidth = 0;
    FRectHeight = 0;
    FPattern = 0;
    FFont = TPclFont();
    FFontId = 0;
    FCharCode = 0;
    FLastCode = -1;
    FRegisterX = 0;
    FRegisterY = 0;
    SetPageSize(2);
    DropTemporaryFonts();
}

void TPclInterpreter::DropTemporaryFonts()
{
    // Erasing returns the next entry, which keeps the iterator valid. Texts already recorded share
    // ownership of their font, so they keep it after it leaves the map.
    for (auto it = FSoftFonts.begin(); it != FSoftFonts.end();)
        it = it.value()->Permanent ? std::next(it) : FSoftFonts.erase(it);
}

// A form feed passes true and gives a page even when blank; a reset or the end of a job prints
// just a marked one. Sheet size and origin stay for the next page.
void TPclInterpreter::EjectPage(bool always)
{
    if (FMarked || always)
        Pages << FPage;
    FPage.Rules.clear();
    FPage.Texts.clear();
    FMarked = false;
}

void TPclInterpreter::SetPageSize(int code)
{
    struct TSize {
        int Code;
        double Width, Height, Offset; // dots
    };
    static constexpr TSize sizes[] = {
        {1, 2175, 3150, 75}, {2, 2550, 3300, 75}, {3, 2550, 4200, 75}, {26, 2480, 3508, 71},
    };
    const auto size = std::find_if(std::begin(sizes), std::end(sizes), [&](const TSize& s) { return s.Code == code; });
    // The fallback calls this method again with code 2, so the table must keep its entry for 2 or
    // the calls would not end.
    if (size == std::end(sizes)) {
        Warn(QStringLiteral("page size %1 is drawn as letter").arg(code));
        return SetPageSize(2);
    }
    FPage.Sheet = QSizeF(size->Width, size->Height);
    FBaseOriginX = size->Offset;
    FPage.Origin = QPointF(FBaseOriginX + FRegisterX, FRegisterY);
    FTopMargin = kPclDots / 2;
    FVmi = kPclDots / 6;
    FX = FLeftMargin;
    // The first baseline lies three quarters of a line below the top margin: 150 + 0.75 * 50 =
    // 187.5 dots.
    FY = FTopMargin + 0.75 * FVmi;
}

void TPclInterpreter::Escape(const TPclToken& token)
{
    if (token.Bytes == "E") {
        // The page must be put away before Reset, which changes the sheet and origin it was drawn
        // with.
        EjectPage(false);
        Reset();
        return;
    }
    if (token.Bytes == "=") {
        FY += FVmi / 2;
        return;
    }
    if (token.Bytes == "9") {
        FLeftMargin = 0;
        return;
    }
    const TPclCommand command = SplitPclCommand(token.Bytes);
    if (!command.Parameter) {
        Warn(PclReaderShow(token.Bytes));
        return;
    }
    // Values act in order on the state the earlier ones left: "*c300a5b0P" sets a width, then a
    // height, then fills that rectangle.
    for (const TPclValue& value : command.Values) {
        const char parameter = command.Parameter;
        const char group = command.Group;
        if ((parameter == '&' && group == 'a' && QByteArray("RCHV").contains(value.Letter))
            || (parameter == '*' && group == 'p' && (value.Letter == 'X' || value.Letter == 'Y'))) {
            Cursor(command, value);
        } else if (parameter == '&' && group == 'a' && value.Letter == 'L') {
            // The margin is turned into dots at once, so a later change of font or pitch does not
            // move it. Five columns at pitch 10 make 150 dots.
            FLeftMargin = value.Number * (FHmi > 0 ? FHmi : PclAdvance(FFont, ' '));
        } else if (parameter == '&' && group == 'l') {
            PageControl(value);
        } else if (parameter == '&' && group == 'k' && value.Letter == 'H') {
            // The value is in 1/120 inch: 12 gives 30 dots. Zero hands the column width back to
            // the font.
            FHmi = value.Number * kPclDots / 120;
        } else if (parameter == '&' && group == 'u' && value.Letter == 'D') {
            // Cursor and Rectangle divide by the units, so zero and negative values are ignored.
            if (value.Number > 0)
                FUnits = value.Number;
        } else if (parameter == '*' && group == 'c' && QByteArray("ABHVGP").contains(value.Letter)) {
            Rectangle(value);
        } else if (parameter == '*' && group == 'c' && value.Letter == 'D') {
            FFontId = int(value.Number);
        } else if (parameter == '*' && group == 'c' && value.Letter == 'E') {
            FCharCode = int(value.Number);
        } else if (parameter == '*' && group == 'c' && value.Letter == 'F') {
            FontControl(value);
        } else if (parameter == ')' && group == 's' && value.Letter == 'W') {
            FontHeader(token.Data);
        } else if (parameter == '(' && group == 's' && value.Letter == 'W') {
            // This test must stand before the attribute branch below, which would take the "W" for
            // an attribute and drop the soft font.
            Character(token.Data);
        } else if (parameter == '(' && (group == 0 || group == 's')) {
            FontAttribute(group, value);
        } else if (parameter == ')' && (group == 0 || group == 's')) {
            // the secondary font: no text of ours shifts to it
        } else if (parameter == '&' && group == 'p' && value.Letter == 'X') {
            PrintRun(token.Data); // transparent: control codes print as characters
        } else {
            // One unknown value ends the whole sequence; values before it have already taken
            // effect.
            Warn(PclReaderShow(token.Bytes));
            return;
        }
    }
}

void TPclInterpreter::Cursor(const TPclCommand& command, const TPclValue& value)
{
    const double n = value.Number;
    const double hmi = FHmi > 0 ? FHmi : PclAdvance(FFont, ' ');
    double x = FX;
    double y = FY;
    if (command.Group == 'p') {
        // At 600 units an inch, 600 units make 300 dots.
        const double dots = n * kPclDots / FUnits;
        if (value.Letter == 'X')
            x = value.Signed ? FX + dots : dots;
        else
            y = value.Signed ? FY + dots : FTopMargin + dots;
    } else {
        switch (value.Letter) {
        case 'R': // a row's cursor stands on its baseline, three quarters down
            // Row 2 with the default spacing lies at 150 + 2.75 * 50 = 287.5 dots. A relative move
            // adds whole lines without the three quarters, since the cursor is already on a
            // baseline.
            y = value.Signed ? FY + n * FVmi : FTopMargin + (n + 0.75) * FVmi;
            break;
        case 'C':
            x = value.Signed ? FX + n * hmi : n * hmi;
            break;
        case 'H':
            x = value.Signed ? FX + n * kPclDecipoint : n * kPclDecipoint;
            break;
        case 'V':
            y = value.Signed ? FY + n * kPclDecipoint : FTopMargin + n * kPclDecipoint;
            break;
        default:
            break;
        }
    }
    // The logical page is narrower than the sheet by its offset on both sides: 2550 - 150 = 2400
    // dots on letter.
    FX = std::clamp(x, 0.0, FPage.Sheet.width() - 2 * FBaseOriginX);
    FY = std::clamp(y, 0.0, FPage.Sheet.height());
}

void TPclInterpreter::PageControl(const TPclValue& value)
{
    const double n = value.Number;
    switch (value.Letter) {
    case 'A':
        // This also sets the top margin, line spacing and cursor back, so a job must choose its
        // size before those.
        SetPageSize(int(n));
        break;
    case 'O':
        if (n != 0)
            Warn(QStringLiteral("orientation %1 is drawn upright").arg(n));
        break;
    case 'E':
        // Lines are measured at the spacing in force now, so the spacing has to be set first. The
        // cursor does not move.
        FTopMargin = n * FVmi;
        break;
    case 'C':
        // The value is in 1/48 inch: 8 gives 50 dots, six lines an inch.
        FVmi = std::fabs(n) * kPclDots / 48;
        break;
    case 'D': {
        const int lines = n == 0 ? 12 : int(n);
        // Only divisors of 48 are taken: 8 lines an inch gives 37.5 dots, while 5 leaves the
        // spacing as it was.
        if (lines > 0 && 48 % lines == 0)
            FVmi = kPclDots / lines;
        break;
    }
    case 'U':
        // Registration moves the page's origin and leaves the recorded positions alone, so marks
        // already on this page shift with it. The offset is kept for later page sizes.
        FRegisterX = n * kPclDecipoint;
        FPage.Origin.setX(FBaseOriginX + FRegisterX);
        break;
    case 'Z':
        FRegisterY = n * kPclDecipoint;
        FPage.Origin.setY(FRegisterY);
        break;
    case 'F': // text length, copies, paper source, perforation skip, duplex, bins, media
    case 'X':
    case 'H':
    case 'L':
    case 'S':
    case 'G':
    case 'M':
        break;
    default:
        Warn(QStringLiteral("ESC &l%1%2").arg(QString::fromLatin1(value.Text)).arg(QLatin1Char(value.Letter)));
        break;
    }
}

void TPclInterpreter::Rectangle(const TPclValue& value)
{
    const double n = value.Number;
    switch (value.Letter) {
    case 'A':
        FRectWidth = n * kPclDots / FUnits;
        return;
    case 'B':
        FRectHeight = n * kPclDots / FUnits;
        return;
    case 'H':
        FRectWidth = n * kPclDecipoint;
        return;
    case 'V':
        FRectHeight = n * kPclDecipoint;
        return;
    case 'G':
        FPattern = n;
        return;
    default:
        // The remaining letter is "P", which fills; the others only stored a size or pattern and
        // returned.
        break;
    }
    TPclRule rule;
    // The cursor is the top left corner and stays there, so rectangles can be stacked without
    // moving back.
    rule.Dots = QRectF(FX, FY, FRectWidth, FRectHeight);
    switch (int(n)) {
    case 0:
        break;
    case 1:
        rule.Fill = TPclFill::White;
        break;
    case 2:
        rule.Fill = TPclFill::Shade;
        rule.Shade = std::clamp(FPattern, 0.0, 100.0);
        break;
    default: // cross-hatched and user patterns
        Warn(QStringLiteral("rectangle fill %1 is drawn gray").arg(n));
        rule.Fill = TPclFill::Shade;
        rule.Shade = 30;
        break;
    }
    FPage.Rules << rule;
    // White alone does not mark the page, so a page holding nothing else is not printed at a reset
    // or job end.
    FMarked = FMarked || rule.Fill != TPclFill::White;
}

// ESC "(" symbol set, ESC "(" ID "X", ESC "(s" attributes: a font by ID
// stays until one by attributes replaces it.
void TPclInterpreter::FontAttribute(char group, const TPclValue& value)
{
    if (group == 0 && value.Letter == 'X') {
        // An unknown ID gives a null pointer, and the font in use stays.
        const auto font = FSoftFonts.value(int(value.Number));
        if (!font) {
            Warn(QStringLiteral("font ID %1 is not loaded").arg(value.Number));
            return;
        }
        FFont.Soft = font;
        // The soft font's measures are copied so that a later attribute sequence, which drops the
        // font, changes one of them and keeps the rest.
        FFont.Proportional = font->Proportional;
        FFont.Pitch = font->Pitch;
        FFont.Points = font->Points;
        return;
    }
    FFont.Soft.reset();
    if (group == 0) {
        if (value.Letter == '@')
            FFont = TPclFont();
        else
            FFont.SymbolSet = value.Text + value.Letter;
        return;
    }
    switch (value.Letter) {
    case 'P':
        FFont.Proportional = value.Number != 0;
        break;
    case 'H':
        FFont.Pitch = value.Number;
        break;
    case 'V':
        FFont.Points = value.Number;
        break;
    case 'T':
        FFont.Typeface = int(value.Number);
        break;
    default: // style and stroke weight: one face of each is drawn
        break;
    }
}

void TPclInterpreter::FontControl(const TPclValue& value)
{
    // This may be null. It shares ownership, so removing the font from the map leaves texts and
    // the current font intact.
    const auto current = FSoftFonts.value(FFontId);
    switch (int(value.Number)) {
    case 0:
        FSoftFonts.clear();
        break;
    case 1:
        DropTemporaryFonts();
        break;
    case 2:
        FSoftFonts.remove(FFontId);
        break;
    case 3:
        if (current)
            current->Glyphs.remove(FCharCode);
        break;
    case 4:
    case 5:
        if (current)
            current->Permanent = value.Number == 5;
        break;
    default:
        Warn(QStringLiteral("ESC *c%1F").arg(value.Number));
        break;
    }
}

// The 64-byte header of a bitmap font: spacing at 13, pitch and height in
// quarter dots at 16 and 18, the name at 48.
void TPclInterpreter::FontHeader(const QByteArray& data)
{
    // The check covers every fixed offset read below, up to the name's last byte at 63.
    if (data.size() < 64) {
        Warn(QStringLiteral("font ID %1: a header of %2 bytes").arg(FFontId).arg(data.size()));
        return;
    }
    const int format = quint8(data[2]);
    if (format != 0 && format != 20) {
        Warn(QStringLiteral("font ID %1: format %2 is not a bitmap font").arg(FFontId).arg(format));
        return;
    }
    // A second header for an ID makes a new font without glyphs, not permanent. Texts set in the
    // old one keep its bitmaps, and the new one is used once it is selected by ID again.
    auto font = std::make_shared<TPclSoftFont>();
    font->Id = FFontId;
    font->Proportional = data[13] != 0;
    const int pitch = PclReaderWord(data, 16);
    // A pitch word of 100 quarter dots is 25 dots, or 12 characters an inch. Zero would divide by
    // zero and is kept as 0.
    font->Pitch = pitch > 0 ? kPclDots * 4 / pitch : 0;
    // A height word of 200 is 50 dots, or 12 points.
    font->Points = PclReaderWord(data, 18) / 4.0 * 72 / kPclDots;
    font->Name = data.mid(48, 16).trimmed();
    FSoftFonts.insert(FFontId, font);
}

// A character of the current font: its 16-byte descriptor (offsets, size and
// advance in quarter dots), then its rows; a continuation adds rows.
void TPclInterpreter::Character(const QByteArray& data)
{
    const auto font = FSoftFonts.value(FFontId);
    if (!font) {
        Warn(QStringLiteral("a character for font ID %1, which has no header").arg(FFontId));
        return;
    }
    if (data.size() < 2)
        return;
    // A continuation block belongs to the last character stored, not to the code now set. After a
    // reset the last code is -1, which matches no glyph, so stray rows are ignored.
    if (data[1] != 0) {
        if (font->Glyphs.contains(FLastCode))
            font->Glyphs[FLastCode].Rows += data.mid(2);
        return;
    }
    const int descriptor = data.size() > 2 ? quint8(data[2]) : 0;
    // The descriptor length counts from byte 2, so 14 is the least that reaches the advance in
    // bytes 14 and 15.
    if (data[0] != 4 || descriptor < 14 || data.size() < 2 + descriptor) {
        Warn(QStringLiteral("font ID %1: character %2 is not a bitmap character").arg(FFontId).arg(FCharCode));
        return;
    }
    if (data[3] != 1) {
        Warn(QStringLiteral("font ID %1: compressed characters are not drawn").arg(FFontId));
        return;
    }
    TPclGlyph glyph;
    glyph.Left = PclReaderSignedWord(data, 6);
    glyph.Top = PclReaderSignedWord(data, 8);
    glyph.Width = PclReaderWord(data, 10);
    glyph.Height = PclReaderWord(data, 12);
    glyph.Advance = PclReaderSignedWord(data, 14) / 4.0;
    glyph.Rows = data.mid(2 + descriptor);
    font->Glyphs.insert(FCharCode, glyph);
    FLastCode = FCharCode;
}

void TPclInterpreter::Text(const QByteArray& bytes)
{
    QByteArray run;
    // The run must be printed before any control code moves the cursor, since PrintRun places it
    // where the cursor stands.
    const auto flush = [&] {
        PrintRun(run);
        run.clear();
    };
    for (const char byte : bytes) {
        switch (byte) {
        case '\r':
            flush();
            // Return changes only x and line feed only y, so a new line at the margin takes both.
            FX = FLeftMargin;
            break;
        case '\n':
            flush();
            FY += FVmi;
            break;
        case '\f':
            flush();
            EjectPage(true);
            // The column is kept across a form feed; only the row goes back to the first baseline.
            FY = FTopMargin + 0.75 * FVmi;
            break;
        case '\b':
            flush();
            FX = std::max(0.0, FX - FLastAdvance);
            break;
        case '\t': {
            flush();
            const double tab = 8 * (FHmi > 0 ? FHmi : PclAdvance(FFont, ' '));
            // Moves to the next stop even from a stop itself. With margin 0 and pitch 10 stops are
            // 240 dots apart, so x 250 goes to 480.
            if (tab > 0)
                FX = FLeftMargin + (std::floor((FX - FLeftMargin) / tab) + 1) * tab;
            break;
        }
        default:
            // The cast matters where char is signed: codes from 0x80 would be negative and taken
            // for control codes.
            if (quint8(byte) < 0x20) // shift codes and the like: nothing printed
                flush();
            else
                run += byte;
            break;
        }
    }
    flush();
}

void TPclInterpreter::PrintRun(const QByteArray& run)
{
    if (run.isEmpty())
        return;
    // The start is recorded before the cursor moves, and the font is copied, so later font changes
    // do not touch this text.
    TPclText text{FX, FY, FFont, run, 0};
    for (const char byte : run) {
        FLastAdvance = PclAdvance(FFont, quint8(byte));
        text.Width += FLastAdvance;
    }
    FX += text.Width;
    if (run.count(' ') == run.size()) // blanks only move the cursor
        return;
    FPage.Texts << text;
    FMarked = true;
}

void TPclInterpreter::Warn(const QString& text)
{
    // A repeated sequence would otherwise give a warning on each use.
    if (!Warnings.contains(text))
        Warnings << text;
}

QRectF PclTextInk(const TPclText& text)
{
    if (!text.Font.Soft) {
        const double height = text.Font.Points * kPclDots / 72;
        // At 12 points the cell is 50 dots high, from 37.5 above the baseline to 12.5 below.
        return QRectF(text.X, text.Y - 0.75 * height, text.Width, height);
    }
    QRectF ink;
    double x = text.X;
    for (const char byte : text.Text) {
        const auto glyph = text.Font.Soft->Glyphs.constFind(quint8(byte));
        if (glyph == text.Font.Soft->Glyphs.cend())
            continue;
        // A glyph without a bitmap, such as a space, adds no ink but still moves x on.
        if (glyph->Width > 0 && glyph->Height > 0)
            ink |= QRectF(x + glyph->Left, text.Y - glyph->Top, glyph->Width, glyph->Height);
        x += glyph->Advance;
    }
    // The result is a null rectangle when no character has a bitmap.
    return ink;
}

QList<TPclPage> ReadPclPages(const QByteArray& job, const QByteArray& fonts, QStringList* warnings)
{
    TPclInterpreter printer;
    // The fonts are read first and any pages they print are thrown away. Those made permanent
    // outlast a reset at the start of the job. Warnings from both streams are reported together.
    printer.Read(fonts);
    printer.EndJob();
    printer.Pages.clear();
    printer.Read(job);
    printer.EndJob();
    if (warnings)
        *warnings = printer.Warnings;
    return printer.Pages;
}
