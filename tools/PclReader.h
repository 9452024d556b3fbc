#pragma once
// Reads the PCL the laser engine and its overlays send: the escape sequences
// and texts of a stream, and the pages they draw. The subset is what the
// program speaks: resets, page set-up, cursor moves in rows, columns, dots
// and decipoints, filled rectangles, bitmap soft fonts downloaded and chosen
// by ID, the fixed fonts chosen by their attributes, and text. No printer
// interpreter is at hand here, so tests and the picture tool read jobs with
// this one.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

struct TPclToken {
    bool Escape = false;
    QByteArray Bytes; // the whole sequence after ESC, or the text
    QByteArray Data;  // the bytes a "W" value carries (font header, character)
};

// Escape sequences as PCL frames them: ESC and a character, or ESC, a
// parameter character, an optional group character, then values each ended
// by a lower-case (more follow) or an upper-case (last) letter. A value
// ended by "W" is followed by that many bytes of data.
QList<TPclToken> ReadPclTokens(const QByteArray& bytes);

// One value of a parameterized sequence: "+5" in "&a+5R".
struct TPclValue {
    double Number = 0;
    bool Signed = false; // "+" or "-": a move relative to the cursor
    char Letter = 0;     // upper case
    QByteArray Text;
};

// A parameterized sequence taken apart: "&l1x2A" is '&', 'l', {1 X, 2 A}.
struct TPclCommand {
    char Parameter = 0;
    char Group = 0;
    QList<TPclValue> Values;
};
TPclCommand SplitPclCommand(const QByteArray& sequence);

// ---- Pages ----

struct TPclGlyph {
    int Left = 0;   // dots from the cursor to the bitmap's left edge
    int Top = 0;    // dots from the baseline up to its top row
    int Width = 0;
    int Height = 0;
    double Advance = 0; // dots the cursor moves
    QByteArray Rows;    // Height rows of (Width + 7) / 8 bytes, high bit first
};

struct TPclSoftFont {
    int Id = 0;
    bool Proportional = true;
    double Pitch = 0;  // characters per inch of a fixed font
    double Points = 0;
    QByteArray Name;
    bool Permanent = false; // survives a reset
    QMap<int, TPclGlyph> Glyphs;
};

// The font text is printed in: a soft font chosen by ID, or else one of the
// printer's own, chosen by symbol set, spacing, pitch, height and typeface
// (the layouts' normal font is Courier at 12 characters an inch, their small
// one Line Printer at 16.67).
struct TPclFont {
    std::shared_ptr<const TPclSoftFont> Soft;
    QByteArray SymbolSet = "8U";
    bool Proportional = false;
    double Pitch = 10;
    double Points = 12;
    int Typeface = 3;
};

// Dots the cursor moves for one byte of text in the font (0 for a
// character the soft font does not have).
double PclAdvance(const TPclFont& font, quint8 code);

enum class TPclFill { Black, White, Shade };

struct TPclRule {
    QRectF Dots;
    TPclFill Fill = TPclFill::Black;
    double Shade = 100; // per cent of black, for a shaded rule
};

struct TPclText {
    double X = 0; // dots: where the text starts on its baseline
    double Y = 0;
    TPclFont Font;
    QByteArray Text;
    double Width = 0; // dots the cursor moved over it
};

// Where a text puts ink, in dots: the bitmaps of a soft font's characters,
// or the cells of a printer font (its height from a quarter below the
// baseline to three quarters above).
QRectF PclTextInk(const TPclText& text);

// One printed sheet. Positions are in dots (1/300 inch) of the PCL logical
// page: x from its left edge, y from the top of the sheet; Origin is where
// that frame lies on the sheet.
struct TPclPage {
    QSizeF Sheet{2550, 3300};
    QPointF Origin{75, 0};
    QList<TPclRule> Rules;
    QList<TPclText> Texts;
};

// A printer that reads jobs one after another: soft fonts made permanent in
// one (the font download) print in the next.
class TPclInterpreter {
public:
    TPclInterpreter();
    void Read(const QByteArray& bytes);
    // The end of a job: a page drawn on is printed.
    void EndJob();

    QList<TPclPage> Pages;
    // Sequences outside the subset, each once.
    QStringList Warnings;

    // The cursor, for tests: dots on the logical page.
    double CursorX() const { return FX; }
    double CursorY() const { return FY; }
    std::shared_ptr<const TPclSoftFont> SoftFont(int id) const { return FSoftFonts.value(id); }
    QList<int> SoftFontIds() const { return FSoftFonts.keys(); }

private:
    void Reset();
    void DropTemporaryFonts();
    void EjectPage(bool always);
    void SetPageSize(int code);
    void Escape(const TPclToken& token);
    void Text(const QByteArray& bytes);
    void PrintRun(const QByteArray& run);
    void Cursor(const TPclCommand& command, const TPclValue& value);
    void PageControl(const TPclValue& value);
    void Rectangle(const TPclValue& value);
    void FontAttribute(char group, const TPclValue& value);
    void FontControl(const TPclValue& value);
    void FontHeader(const QByteArray& data);
    void Character(const QByteArray& data);
    void Warn(const QString& text);

    TPclPage FPage;
    bool FMarked = false;
    double FX = 0;
    double FY = 0;
    double FTopMargin = 150;
    double FLeftMargin = 0;
    double FVmi = 50;
    double FHmi = 0; // 0: from the font
    double FUnits = 300;
    double FBaseOriginX = 75; // the logical page's offset on this sheet size
    double FRegisterX = 0;    // registration offsets
    double FRegisterY = 0;
    double FLastAdvance = 0;  // of the last character, for a backspace
    double FRectWidth = 0;
    double FRectHeight = 0;
    double FPattern = 0;
    TPclFont FFont;
    int FFontId = 0;
    int FCharCode = 0;
    int FLastCode = -1;
    QMap<int, std::shared_ptr<TPclSoftFont>> FSoftFonts;
};

// The pages of one job, read after the fonts the printer holds (a download
// stream, or nothing); what lies outside the subset goes to `warnings`.
QList<TPclPage> ReadPclPages(const QByteArray& job, const QByteArray& fonts = {}, QStringList* warnings = nullptr);
