// Writes the PCL soft-font stream the laser engine downloads once a session:
// a reset, seven bitmap fonts (IDs 0 to 6) drawn at 300 dpi from the given
// TrueType files, each made permanent, and a closing reset.
//
//   fw-make-softfonts <output> <regular.ttf> <bold.ttf>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>

namespace {

// PCL places glyphs in dots at this resolution, so the fonts come out at true size only on a 300
// dpi page.
constexpr int kDotsPerInch = 300;
// Printable ASCII: 95 characters per font. FontHeader declares the same range that SoftFont's loop
// sends, so both must change together.
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;

struct TSoftFontSize {
    // The ID under which the printer keeps the font. It must be unique, as a second font with the
    // same ID would replace the first.
    int Id;
    bool Bold;
    double Points;
};

// Sizes the overlays use for their form text.
constexpr TSoftFontSize kSoftFonts[] = {
    {0, false, 6}, {1, false, 7}, {2, false, 8}, {3, false, 9}, {4, false, 10}, {5, false, 12}, {6, true, 9},
};

// PCL descriptors hold 16-bit values high byte first, so 277 goes out as 01 15. Negative values
// come out in two's complement: -2 becomes FF FE.
void PutWord(QByteArray& out, int value)
{
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

QByteArray Esc(const QByteArray& command)
{
    // The escape byte stands in a literal of its own because a hex escape takes in every hex digit
    // after it: "\x1bE" would be read as one number.
    return QByteArray("\x1b") + command;
}

// One character cut down to its ink box. The default width and height suit a character without
// ink, which DrawGlyph gives a single zero byte.
struct TGlyph {
    int Left = 0;   // from the origin to the first ink column
    int Top = 0;    // from the baseline up to the first ink row
    int Width = 1;
    int Height = 1;
    int Advance = 0; // dots
    QByteArray Rows;
};

// Draws the character on a white square, finds the box around its ink and packs that box one bit
// per dot.
TGlyph DrawGlyph(const QFont& font, const QFontMetrics& metrics, QChar c)
{
    // Twice the line height plus a margin, with the origin a quarter in and halfway down, leaves
    // room for ink left of the origin and below the baseline. A height of 50 gives a square of 108
    // and the origin (27, 54).
    const int size = metrics.height() * 2 + 8;
    const QPoint origin(size / 4, size / 2);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter, so drawing is finished before the pixels are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(origin, QString(c));
    }
    // The bounds start inside out, so the first ink pixel replaces all four. If right is still -1
    // after the scan, the character has no ink.
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    TGlyph glyph;
    // Taken before the early return, because a space has no ink but must still move the cursor.
    glyph.Advance = metrics.horizontalAdvance(c);
    if (right < 0) { // no ink: one blank dot
        glyph.Rows = QByteArray(1, '\0');
        return glyph;
    }
    glyph.Left = left - origin.x();
    // With the baseline at row 54 and the first ink in row 20, Top is 34; if the ink ends in row
    // 53, Height is 34 too.
    glyph.Top = origin.y() - top;
    glyph.Width = right - left + 1;
    glyph.Height = bottom - top + 1;
    // Each row starts on a new byte, so a width of 10 takes 2 bytes. The leftmost dot is the high
    // bit: column 10 of the box is bit 0x20 of byte 1.
    const int rowBytes = (glyph.Width + 7) / 8;
    for (int y = top; y <= bottom; ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = left; x <= right; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                row[(x - left) / 8] = char(row[(x - left) / 8] | (0x80 >> ((x - left) % 8)));
        glyph.Rows += row;
    }
    return glyph;
}

// Builds the font descriptor. The fields stand at fixed offsets, so none may be added, dropped or
// moved: 48 bytes of fields and the 16-byte name make up the 64 declared at the front.
QByteArray FontHeader(const TSoftFontSize& entry, const QFontMetrics& metrics)
{
    QByteArray header;
    PutWord(header, 64);                   // descriptor size
    header.append(char(0));                // format: bitmap
    header.append(char(0));                // type: 7-bit, 32 to 127
    header.append(char(0));                // style MSB
    header.append(char(0));
    PutWord(header, metrics.ascent());     // baseline
    PutWord(header, metrics.maxWidth());   // cell width
    PutWord(header, metrics.height());     // cell height
    header.append(char(0));                // portrait
    header.append(char(1));                // proportional
    // A symbol set is coded as its number times 32 plus its letter's code less 64: 8 * 32 + 21 =
    // 277.
    PutWord(header, 277);                  // symbol set 8U
    // Pitch, height and x-height are given in quarter dots, hence the factor 4.
    PutWord(header, metrics.averageCharWidth() * 4);
    PutWord(header, metrics.height() * 4);
    PutWord(header, metrics.xHeight() * 4);
    header.append(char(0));                // width type
    header.append(char(0));                // style LSB
    header.append(char(entry.Bold ? 3 : 0));// stroke weight
    header.append(char(4));                // typeface LSB
    header.append(char(0));                // typeface MSB
    header.append(char(0));                // serif style
    header.append(char(2));                // quality
    header.append(char(0));                // placement
    header.append(char(std::min(metrics.underlinePos(), 127)));
    header.append(char(std::max(1, metrics.lineWidth())));
    PutWord(header, metrics.height() * 4); // text height
    PutWord(header, metrics.averageCharWidth() * 4);
    PutWord(header, kFirstCode);
    PutWord(header, kLastCode);
    header.append(char(0));                // pitch extended
    header.append(char(0));                // height extended
    PutWord(header, metrics.capHeight());
    header.append(QByteArray(4, '\0'));    // font number
    QByteArray name = QByteArray("FW Sans ") + QByteArray::number(entry.Points) + (entry.Bold ? " B" : "");
    // Padded with spaces or cut to exactly 16 characters, which keeps the descriptor at its
    // declared size.
    name = name.leftJustified(16, ' ', true);
    header += name;
    return header;
}

// Gives the whole download of one font. The order matters: the ID comes first, since the header,
// the characters and the closing command all apply to the current ID.
QByteArray SoftFont(const TSoftFontSize& entry, const QString& family)
{
    QFont font(family);
    // Points to dots, rounded: 6 points give 25 pixels, 10 points give 41.67 and so 42.
    font.setPixelSize(int(entry.Points * kDotsPerInch / 72.0 + 0.5));
    font.setBold(entry.Bold);
    // Without antialiasing the dots come out black or white, so DrawGlyph's threshold does not
    // have to thin or thicken grey edges.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);

    QByteArray out = Esc("*c" + QByteArray::number(entry.Id) + "D");
    const QByteArray header = FontHeader(entry, metrics);
    out += Esc(")s" + QByteArray::number(header.size()) + "W") + header;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const TGlyph glyph = DrawGlyph(font, metrics, QChar(code));
        QByteArray descriptor;
        descriptor.append(char(4));  // format: LaserJet
        descriptor.append(char(0));  // no continuation
        // Counts the bytes after the first two, so the whole descriptor is 16 bytes long.
        descriptor.append(char(14)); // descriptor size
        descriptor.append(char(1));  // class: bitmap
        descriptor.append(char(0));  // portrait
        descriptor.append(char(0));
        PutWord(descriptor, glyph.Left & 0xFFFF);
        PutWord(descriptor, glyph.Top & 0xFFFF);
        PutWord(descriptor, glyph.Width);
        PutWord(descriptor, glyph.Height);
        // The advance is in quarter dots too: 25 dots are sent as 100.
        PutWord(descriptor, glyph.Advance * 4);
        // The character code has to be set before the bitmap that belongs to it.
        out += Esc("*c" + QByteArray::number(code) + "E");
        // The count covers descriptor and bitmap. A glyph 10 dots wide and 20 high has 16 + 40 =
        // 56 bytes; a wrong count would make the printer take data for commands.
        out += Esc("(s" + QByteArray::number(descriptor.size() + glyph.Rows.size()) + "W") + descriptor
               + glyph.Rows;
    }
    out += Esc("*c5F"); // permanent: survives the resets of later jobs
    return out;
}

// Returns the first family in the file, or an empty string if the file cannot be loaded, which
// main takes as failure.
QString LoadFamily(const QString& file)
{
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any font is loaded or drawn. It also takes Qt's own options out of argc,
    // so the count is checked afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: fw-make-softfonts <output> <regular.ttf> <bold.ttf>\n");
        return 2;
    }
    const QString regular = LoadFamily(QString::fromLocal8Bit(argv[2]));
    const QString bold = LoadFamily(QString::fromLocal8Bit(argv[3]));
    if (regular.isEmpty() || bold.isEmpty()) {
        std::fprintf(stderr, "fw-make-softfonts: cannot load the fonts\n");
        return 1;
    }
    QByteArray stream = Esc("E");
    for (const TSoftFontSize& entry : kSoftFonts)
        stream += SoftFont(entry, entry.Bold ? bold : regular);
    // This reset clears temporary fonts only; the seven stay because SoftFont made each of them
    // permanent.
    stream += Esc("E");

    // The target is replaced only by commit(), so a failed or short write leaves an earlier file
    // as it was.
    QSaveFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(stream) != stream.size() || !output.commit()) {
        std::fprintf(stderr, "fw-make-softfonts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
