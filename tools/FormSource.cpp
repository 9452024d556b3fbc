// fw-form-svg <source> <svg>...: turns the compact source of a form image into
// the SVG document the form-image file holds (several pairs: one process draws
// a group of images, as the build does). One statement a line, points
// from the page's top-left corner:
//
//   page  <width-in> <height-in>
//   font  <family> <size> [bold]          the font of the texts that follow
//   box   <x> <y> <w> <h> [stroke]        an open rectangle
//   fill  <x> <y> <w> <h>                 a black one
//   line  <x1> <y1> <x2> <y2> [stroke]
//   text  <x> <y> <text...>               left-aligned on its baseline
//   right <x> <y> <text...>               right-aligned
//   check <x> <y> <token>                 a box of the tax font, ticked by its token
//
// Forms whose data also prints on preprinted sheets are laid out on the same
// grid of 10 columns and 6 lines an inch, measured from the page of the first
// form: "origin" says where the image's top-left corner lies on that page.
//
//   origin <x-in> <y-in>                  default 0.5 0.3
//   frame <x-in> <y-in> <lines-per-inch>  where column 0 and line 0 lie on the page and
//                                         how lines count; default -0.1 0 6 (copy A's grid)
//   grid  <column> <line> <size> <token>  a token in the fixed-pitch face, on its baseline
//   gtext <column> <line> <text...>       a caption in the current font
//   gcheck <column> <line> <token>        a box of the tax font
//   gbox  <column> <line> <column> <line> [stroke]
//   gline <column> <line> <column> <line> [stroke]
//   include <file>                        the statements of a file beside the source
//
// "#" starts a comment line. A malformed line stops the build with its number.
//
//   fw-form-svg --pcl <target.pcl> <lines-per-slot>[x<columns-per-slot>][@8] <source>...
//               [--pcl <target.pcl> ...]...
//
// draws the sources as one PCL laser overlay instead (each "--pcl" one overlay), one source to each
// slot of the page (two slots across when the slot's columns are given;
// "@8" is the four-up page of 8 lines an inch; "a.fsrc+b.fsrc" draws both
// sources in one slot): rules as filled rectangles, captions in the soft fonts,
// each placed with the data's own cursor moves, so overlay and data share
// one frame. A check box holds the laser data's "X" printed at its point.
// The laser layouts' rows and columns do not follow copy A's grid item by
// item, so a statement may be drawn by one output only:
//
//   image <statement>                     in the form image only
//   laser <statement>                     in the overlay only
//   laser shift <columns> <lines>         where the laser layouts' row 0 and
//                                         column 0 lie on the grid
//   laser movecolumn <column> <to>        grid points of that column, from here
//   laser moveline <line> <to>            on, stand at the other in the overlay
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamWriter>
#include <cmath>
#include <functional>
#include <cstdio>

#include "printing/PelmPrt.h"

namespace {

struct TFormSourceFont {
    QString Family = QStringLiteral("Helvetica");
    QString Size = QStringLiteral("8");
    bool Bold = false;
};

class TFormSourceError {
public:
    explicit TFormSourceError(QString message) : Message(std::move(message)) {}
    QString Message;
};

QString FormSourceNumber(const QString& text, int line)
{
    bool ok = false;
    text.toDouble(&ok);
    if (!ok)
        throw TFormSourceError(QStringLiteral("line %1: \"%2\" is not a number").arg(line).arg(text));
    return text;
}

void FormSourceNeed(const QStringList& words, int count, int line)
{
    if (words.size() < count)
        throw TFormSourceError(QStringLiteral("line %1: \"%2\" needs %3 values").arg(line).arg(words[0]).arg(count - 1));
}

void FormSourceText(QXmlStreamWriter& svg, const TFormSourceFont& font, const QStringList& words,
                    const QString& rest, int line, const QString& anchor, const QString& family)
{
    svg.writeStartElement(QStringLiteral("text"));
    svg.writeAttribute(QStringLiteral("x"), FormSourceNumber(words[1], line));
    svg.writeAttribute(QStringLiteral("y"), FormSourceNumber(words[2], line));
    svg.writeAttribute(QStringLiteral("font-family"), family.isEmpty() ? font.Family : family);
    svg.writeAttribute(QStringLiteral("font-size"), family.isEmpty() ? font.Size : QStringLiteral("10"));
    if (font.Bold && family.isEmpty())
        svg.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    if (!anchor.isEmpty())
        svg.writeAttribute(QStringLiteral("text-anchor"), anchor);
    svg.writeCharacters(rest);
    svg.writeEndElement();
}

void FormSourceShape(QXmlStreamWriter& svg, const QStringList& words, int line, bool filled)
{
    const bool isLine = words[0] == u"line";
    svg.writeStartElement(isLine ? QStringLiteral("line") : QStringLiteral("rect"));
    const QStringList names = isLine ? QStringList{"x1", "y1", "x2", "y2"} : QStringList{"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i)
        svg.writeAttribute(names[i], FormSourceNumber(words[i + 1], line));
    svg.writeAttribute(QStringLiteral("fill"), filled ? QStringLiteral("black") : QStringLiteral("none"));
    if (!filled) {
        svg.writeAttribute(QStringLiteral("stroke"), QStringLiteral("black"));
        svg.writeAttribute(QStringLiteral("stroke-width"), words.size() > 5 ? FormSourceNumber(words[5], line)
                                                                             : QStringLiteral("0.5"));
    }
    svg.writeEndElement();
}

// A grid point as image points: column and line on the page, less the origin.
// The frame says where the grid's column 0 and line 0 lie on the page.
struct TFormSourceOrigin {
    double X = 0.5;
    double Y = 0.3;
    double FrameX = -0.1;
    double FrameY = 0;
    double LinesPerInch = 6;
};

QString FormSourceGridX(const TFormSourceOrigin& origin, const QString& column, int line)
{
    return QString::number((FormSourceNumber(column, line).toDouble() / 10 + origin.FrameX - origin.X) * 72, 'f', 2);
}

QString FormSourceGridY(const TFormSourceOrigin& origin, const QString& row, int line)
{
    return QString::number(
        (FormSourceNumber(row, line).toDouble() / origin.LinesPerInch + origin.FrameY - origin.Y) * 72, 'f', 2);
}

// "frame <x-in> <y-in> <lines-per-inch>"
void FormSourceFrame(TFormSourceOrigin& origin, const QStringList& words, int number)
{
    FormSourceNeed(words, 4, number);
    origin.FrameX = FormSourceNumber(words[1], number).toDouble();
    origin.FrameY = FormSourceNumber(words[2], number).toDouble();
    origin.LinesPerInch = FormSourceNumber(words[3], number).toDouble();
    if (origin.LinesPerInch <= 0)
        throw TFormSourceError(QStringLiteral("line %1: lines an inch must be above 0").arg(number));
}

// The words of a grid statement with its grid points made image points.
QStringList FormSourceGridWords(const TFormSourceOrigin& origin, QStringList words, int line, int points)
{
    for (int i = 0; i < points; ++i) {
        words[1 + 2 * i] = FormSourceGridX(origin, words[1 + 2 * i], line);
        words[2 + 2 * i] = FormSourceGridY(origin, words[2 + 2 * i], line);
    }
    return words;
}

// The source with each "include" replaced by the file it names.
QString FormSourceExpand(const QString& source, const QString& folder, int depth = 0)
{
    QStringList out;
    for (const QString& raw : source.split(u'\n')) {
        const QString line = raw.trimmed();
        if (!line.startsWith(QStringLiteral("include "))) {
            out << raw;
            continue;
        }
        const QString name = line.section(u' ', 1, -1, QString::SectionSkipEmpty);
        QFile file(folder + u'/' + name);
        if (depth > 8 || name.contains(u'/') || !file.open(QIODevice::ReadOnly))
            throw TFormSourceError(QStringLiteral("cannot include \"%1\"").arg(name));
        out << FormSourceExpand(QString::fromUtf8(file.readAll()), folder, depth + 1);
    }
    return out.join(u'\n');
}

// The statement as one output reads it: without its "image" or "laser"
// mark, or empty when it is the other output's.
QString FormSourceStatementFor(const QString& line, QStringView own, QStringView other, int number)
{
    const QString verb = line.section(u' ', 0, 0);
    if (verb == other)
        return {};
    if (verb != own)
        return line;
    const QString statement = line.mid(verb.size()).trimmed();
    if (statement.isEmpty())
        throw TFormSourceError(QStringLiteral("line %1: \"%2\" needs a statement").arg(number).arg(verb));
    return statement;
}

QByteArray FormSourceToSvg(const QString& source)
{
    QByteArray out;
    QXmlStreamWriter svg(&out);
    svg.setAutoFormatting(true);
    svg.writeStartDocument();
    bool started = false;
    TFormSourceFont font;
    TFormSourceOrigin origin;
    const QStringList lines = source.split(u'\n');
    for (int number = 1; number <= lines.size(); ++number) {
        const QString line = FormSourceStatementFor(lines[number - 1].trimmed(), u"image", u"laser", number);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        const QString& verb = words[0];
        if (verb == u"page") {
            FormSourceNeed(words, 3, number);
            const double width = FormSourceNumber(words[1], number).toDouble();
            const double height = FormSourceNumber(words[2], number).toDouble();
            svg.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
            svg.writeStartElement(QStringLiteral("svg"));
            svg.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
            svg.writeAttribute(QStringLiteral("width"), words[1] + QStringLiteral("in"));
            svg.writeAttribute(QStringLiteral("height"), words[2] + QStringLiteral("in"));
            svg.writeAttribute(QStringLiteral("viewBox"),
                               QStringLiteral("0 0 %1 %2").arg(width * 72, 0, 'f', 2).arg(height * 72, 0, 'f', 2));
            started = true;
            continue;
        }
        if (!started)
            throw TFormSourceError(QStringLiteral("line %1: the page comes first").arg(number));
        if (verb == u"font") {
            FormSourceNeed(words, 3, number);
            font = {words[1], FormSourceNumber(words[2], number), words.size() > 3 && words[3] == u"bold"};
        } else if (verb == u"box" || verb == u"fill" || verb == u"line") {
            FormSourceNeed(words, 5, number);
            FormSourceShape(svg, words, number, verb == u"fill");
        } else if (verb == u"text" || verb == u"right" || verb == u"check") {
            FormSourceNeed(words, 4, number);
            const QString rest = line.section(u' ', 3, -1, QString::SectionSkipEmpty);
            FormSourceText(svg, font, words, rest, number, verb == u"right" ? QStringLiteral("end") : QString(),
                           verb == u"check" ? QStringLiteral("FW Tax") : QString());
        } else if (verb == u"origin") {
            FormSourceNeed(words, 3, number);
            origin.X = FormSourceNumber(words[1], number).toDouble();
            origin.Y = FormSourceNumber(words[2], number).toDouble();
        } else if (verb == u"frame") {
            FormSourceFrame(origin, words, number);
        } else if (verb == u"gbox" || verb == u"gline") {
            FormSourceNeed(words, 5, number);
            QStringList shape = FormSourceGridWords(origin, words, number, 2);
            if (verb == u"gbox") {
                shape[0] = QStringLiteral("box");
                shape[3] = QString::number(shape[3].toDouble() - shape[1].toDouble(), 'f', 2);
                shape[4] = QString::number(shape[4].toDouble() - shape[2].toDouble(), 'f', 2);
            } else {
                shape[0] = QStringLiteral("line");
            }
            FormSourceShape(svg, shape, number, false);
        } else if (verb == u"gtext") {
            FormSourceNeed(words, 4, number);
            FormSourceText(svg, font, FormSourceGridWords(origin, words, number, 1),
                           line.section(u' ', 3, -1, QString::SectionSkipEmpty), number, QString(), QString());
        } else if (verb == u"gcheck") {
            FormSourceNeed(words, 4, number);
            FormSourceText(svg, font, FormSourceGridWords(origin, words, number, 1),
                           line.section(u' ', 3, -1, QString::SectionSkipEmpty), number, QString(),
                           QStringLiteral("FW Tax"));
        } else if (verb == u"grid") {
            FormSourceNeed(words, 5, number);
            const TFormSourceFont fixed{QStringLiteral("Liberation Mono"), FormSourceNumber(words[3], number), false};
            FormSourceText(svg, fixed, FormSourceGridWords(origin, words, number, 1),
                           line.section(u' ', 4, -1, QString::SectionSkipEmpty), number, QString(), QString());
        } else {
            throw TFormSourceError(QStringLiteral("line %1: unknown statement \"%2\"").arg(number).arg(verb));
        }
    }
    if (!started)
        throw TFormSourceError(QStringLiteral("no page"));
    svg.writeEndDocument();
    return out;
}

// ---- PCL overlays ----

constexpr double kFormSourceDotsPerColumn = 30; // 300 dpi, 10 columns an inch

const QByteArray kFormSourceEsc("\x1b");

// Where a slot's drawing lands in the laser layouts' frame.
struct TFormSourcePclFrame {
    double ColumnShift = 0;
    double LineShift = 0;
    double SlotTop = 0; // the slot's first line and column on the page
    double SlotLeft = 0;
    TFormSourceOrigin Origin;
    QList<QPair<double, double>> ColumnMoves; // grid columns and lines drawn elsewhere
    QList<QPair<double, double>> LineMoves;
};

struct TFormSourcePoint {
    double Column;
    double Line;
};

TFormSourcePoint FormSourcePclAt(const TFormSourcePclFrame& frame, double column, double line)
{
    return {column - frame.ColumnShift + frame.SlotLeft, line - frame.LineShift + frame.SlotTop};
}

double FormSourcePclMoved(const QList<QPair<double, double>>& moves, double at)
{
    for (const auto& [from, to] : moves)
        if (at == from)
            return to;
    return at;
}

TFormSourcePoint FormSourcePclGrid(const TFormSourcePclFrame& frame, const QString& column, const QString& line,
                                   int number)
{
    return FormSourcePclAt(frame, FormSourcePclMoved(frame.ColumnMoves, FormSourceNumber(column, number).toDouble()),
                           FormSourcePclMoved(frame.LineMoves, FormSourceNumber(line, number).toDouble()));
}

// An image point (points from the image's corner) on the grid.
TFormSourcePoint FormSourcePclImage(const TFormSourcePclFrame& frame, const QString& x, const QString& y, int number)
{
    const TFormSourceOrigin& o = frame.Origin;
    const double column = (FormSourceNumber(x, number).toDouble() / 72 + o.X - o.FrameX) * 10;
    const double line = (FormSourceNumber(y, number).toDouble() / 72 + o.Y - o.FrameY) * o.LinesPerInch;
    return FormSourcePclAt(frame, column, line);
}

QByteArray FormSourcePclMove(TFormSourcePoint at)
{
    return kFormSourceEsc + "&a" + PclNumber(at.Line) + "R" + kFormSourceEsc + "*p"
           + PclNumber(at.Column * kFormSourceDotsPerColumn) + "X";
}

// A black rectangle from its top-left corner, at least one dot each way.
void FormSourcePclRule(QByteArray& out, TFormSourcePoint at, double widthDots, double heightDots)
{
    out += FormSourcePclMove(at);
    out += kFormSourceEsc + "*c" + QByteArray::number(std::max(1L, std::lround(widthDots))) + "a"
           + QByteArray::number(std::max(1L, std::lround(heightDots))) + "b0P";
}

double FormSourcePclStroke(const QStringList& words, int index, int number)
{
    const double points = words.size() > index ? FormSourceNumber(words[index], number).toDouble() : 0.5;
    return points * 300 / 72;
}

double FormSourceDotsPerLine(const TFormSourcePclFrame& frame)
{
    return 300 / frame.Origin.LinesPerInch;
}

void FormSourcePclBox(QByteArray& out, const TFormSourcePclFrame& frame, TFormSourcePoint from, TFormSourcePoint to,
                      double stroke)
{
    const double width = (to.Column - from.Column) * kFormSourceDotsPerColumn;
    const double height = (to.Line - from.Line) * FormSourceDotsPerLine(frame);
    FormSourcePclRule(out, from, width + stroke, stroke);
    FormSourcePclRule(out, {from.Column, to.Line}, width + stroke, stroke);
    FormSourcePclRule(out, from, stroke, height + stroke);
    FormSourcePclRule(out, {to.Column, from.Line}, stroke, height + stroke);
}

// PCL draws no slanted rule: a line runs across or down.
void FormSourcePclLine(QByteArray& out, const TFormSourcePclFrame& frame, TFormSourcePoint from, TFormSourcePoint to,
                       double stroke, int number)
{
    if (from.Line == to.Line)
        FormSourcePclRule(out, {std::min(from.Column, to.Column), from.Line},
                          std::abs(to.Column - from.Column) * kFormSourceDotsPerColumn + stroke, stroke);
    else if (from.Column == to.Column)
        FormSourcePclRule(out, {from.Column, std::min(from.Line, to.Line)}, stroke,
                          std::abs(to.Line - from.Line) * FormSourceDotsPerLine(frame) + stroke);
    else
        throw TFormSourceError(QStringLiteral("line %1: an overlay line runs across or down").arg(number));
}

// The soft font nearest the source's: IDs 0 to 5 regular 6, 7, 8, 9, 10 and
// 12 points, 6 bold 9 points.
int FormSourcePclFontId(const TFormSourceFont& font)
{
    const double size = font.Size.toDouble();
    if (font.Bold && size >= 8)
        return 6;
    constexpr double sizes[] = {6, 7, 8, 9, 10, 12};
    int best = 0;
    for (int id = 1; id < 6; ++id)
        if (std::abs(sizes[id] - size) < std::abs(sizes[best] - size))
            best = id;
    return best;
}

// The text's bytes; tokens ("~...") are the image painter's, not the overlay's.
void FormSourcePclText(QByteArray& out, const TFormSourceFont& font, TFormSourcePoint at, const QString& text,
                       bool right)
{
    if (text.startsWith(u'~'))
        return;
    const double size = font.Size.toDouble();
    if (right) // the soft fonts' mean advance is near half the size
        at.Column -= text.size() * size * 0.5 / 72 * 10;
    out += FormSourcePclMove(at);
    out += kFormSourceEsc + "(" + QByteArray::number(FormSourcePclFontId(font)) + "X";
    out += text.toLatin1();
}

// A check box of 0.15 inch around the 12-point "X" the laser data prints
// with its baseline at the point.
void FormSourcePclCheck(QByteArray& out, const TFormSourcePclFrame& frame, TFormSourcePoint at)
{
    const double line = frame.Origin.LinesPerInch / 6;
    FormSourcePclBox(out, frame, {at.Column - 0.3, at.Line - 0.7 * line}, {at.Column + 1.2, at.Line + 0.2 * line}, 2);
}

// A statement that places what follows: the origin, the laser frame's shift,
// a moved column or line. False for any other.
bool FormSourcePclPlace(TFormSourcePclFrame& frame, const QStringList& words, int number)
{
    const QString& verb = words[0];
    if (verb == u"frame") {
        FormSourceFrame(frame.Origin, words, number);
        return true;
    }
    if (verb != u"origin" && verb != u"shift" && verb != u"movecolumn" && verb != u"moveline")
        return false;
    FormSourceNeed(words, 3, number);
    const double first = FormSourceNumber(words[1], number).toDouble();
    const double second = FormSourceNumber(words[2], number).toDouble();
    if (verb == u"origin") {
        frame.Origin.X = first;
        frame.Origin.Y = second;
    } else if (verb == u"shift") {
        frame.ColumnShift = first;
        frame.LineShift = second;
    } else {
        (verb == u"movecolumn" ? frame.ColumnMoves : frame.LineMoves).push_back({first, second});
    }
    return true;
}

void FormSourcePclStatement(QByteArray& out, TFormSourcePclFrame& frame, TFormSourceFont& font,
                            const QStringList& words, const QString& line, int number)
{
    const QString& verb = words[0];
    const auto needGrid = [&](int count, int at) {
        FormSourceNeed(words, count, number);
        return FormSourcePclGrid(frame, words[at], words[at + 1], number);
    };
    const auto needImage = [&](int count, int at) {
        FormSourceNeed(words, count, number);
        return FormSourcePclImage(frame, words[at], words[at + 1], number);
    };
    const QString rest = line.section(u' ', 3, -1, QString::SectionSkipEmpty);
    if (verb == u"page" || verb == u"grid") {
        FormSourceNeed(words, verb == u"page" ? 3 : 5, number); // data goes where a grid token stands
    } else if (verb == u"font") {
        FormSourceNeed(words, 3, number);
        font = {words[1], FormSourceNumber(words[2], number), words.size() > 3 && words[3] == u"bold"};
    } else if (FormSourcePclPlace(frame, words, number)) {
        return;
    } else if (verb == u"gbox") {
        FormSourcePclBox(out, frame, needGrid(5, 1), needGrid(5, 3), FormSourcePclStroke(words, 5, number));
    } else if (verb == u"gline") {
        FormSourcePclLine(out, frame, needGrid(5, 1), needGrid(5, 3), FormSourcePclStroke(words, 5, number), number);
    } else if (verb == u"box") {
        const TFormSourcePoint from = needImage(5, 1);
        const TFormSourcePoint size = FormSourcePclImage(frame, words[3], words[4], number);
        const TFormSourcePoint zero = FormSourcePclImage(frame, QStringLiteral("0"), QStringLiteral("0"), number);
        FormSourcePclBox(out, frame, from,
                         {from.Column + size.Column - zero.Column, from.Line + size.Line - zero.Line},
                         FormSourcePclStroke(words, 5, number));
    } else if (verb == u"line") {
        FormSourcePclLine(out, frame, needImage(5, 1), needImage(5, 3), FormSourcePclStroke(words, 5, number),
                          number);
    } else if (verb == u"fill") {
        const TFormSourcePoint from = needImage(5, 1);
        FormSourcePclRule(out, from, FormSourceNumber(words[3], number).toDouble() * 300 / 72,
                          FormSourceNumber(words[4], number).toDouble() * 300 / 72);
    } else if (verb == u"gtext") {
        FormSourcePclText(out, font, needGrid(4, 1), rest, false);
    } else if (verb == u"text" || verb == u"right") {
        FormSourcePclText(out, font, needImage(4, 1), rest, verb == u"right");
    } else if (verb == u"gcheck") {
        FormSourcePclCheck(out, frame, needGrid(4, 1));
    } else if (verb == u"check") {
        FormSourcePclCheck(out, frame, needImage(4, 1));
    } else {
        throw TFormSourceError(QStringLiteral("line %1: unknown statement \"%2\"").arg(number).arg(verb));
    }
}

// One source drawn in its slot.
void FormSourcePclSlot(QByteArray& out, const QString& source, double slotTop, double slotLeft)
{
    TFormSourcePclFrame frame;
    frame.SlotTop = slotTop;
    frame.SlotLeft = slotLeft;
    TFormSourceFont font;
    const QStringList lines = source.split(u'\n');
    for (int number = 1; number <= lines.size(); ++number) {
        const QString line = FormSourceStatementFor(lines[number - 1].trimmed(), u"laser", u"image", number);
        if (!line.isEmpty() && !line.startsWith(u'#'))
            FormSourcePclStatement(out, frame, font, line.split(u' ', Qt::SkipEmptyParts), line, number);
    }
}

// How the slots lie on the overlay's page: "33", or "44x41.9@8" for two
// slots across at 8 lines an inch.
struct TFormSourceSlots {
    double Lines = 0;
    double Columns = 0; // 0: one slot a row
    bool FourUp = false;
};

TFormSourceSlots FormSourceSlotsOf(QString text)
{
    TFormSourceSlots layout;
    if (text.endsWith(QStringLiteral("@8"))) {
        layout.FourUp = true;
        text.chop(2);
    }
    const QStringList parts = text.split(u'x');
    layout.Lines = FormSourceNumber(parts[0], 0).toDouble();
    if (parts.size() > 1)
        layout.Columns = FormSourceNumber(parts[1], 0).toDouble();
    return layout;
}

// The page as InitPage leaves it (letter, no top or left margin, 66 lines;
// 6 lines an inch, or for the four-up 8 lines an inch and the page 0.125 inch
// to the left), then the slots, then the cursor back at the top.
QByteArray FormSourceToPcl(const QStringList& sources, const TFormSourceSlots& layout)
{
    QByteArray out = kFormSourceEsc + "E";
    if (layout.FourUp)
        out += kFormSourceEsc + "&l1x-90u2a0o0e66f6C" + kFormSourceEsc + "&a0L";
    else
        out += kFormSourceEsc + "&l1x2a0o0e66F" + kFormSourceEsc + "&a0L" + kFormSourceEsc + "&l8C";
    const int across = layout.Columns > 0 ? 2 : 1;
    for (int slot = 0; slot < sources.size(); ++slot)
        FormSourcePclSlot(out, sources[slot], slot / across * layout.Lines, slot % across * layout.Columns);
    return out + FormSourcePclMove({0, 0});
}

QString FormSourceRead(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw TFormSourceError(QStringLiteral("cannot read %1").arg(path));
    return FormSourceExpand(QString::fromUtf8(in.readAll()), QFileInfo(path).absolutePath());
}

bool FormSourceWrite(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
}

// Draws the target, or says why not.
int FormSourceRun(const QString& subject, const QString& target, const std::function<QByteArray()>& draw)
{
    try {
        if (!FormSourceWrite(target, draw())) {
            std::fprintf(stderr, "fw-form-svg: cannot write %s\n", qPrintable(target));
            return 1;
        }
    } catch (const TFormSourceError& error) {
        std::fprintf(stderr, "fw-form-svg: %s: %s\n", qPrintable(subject), qPrintable(error.Message));
        return 1;
    }
    return 0;
}

int FormSourcePclMain(const QStringList& arguments)
{
    if (arguments.size() < 5) {
        std::fprintf(stderr, "usage: fw-form-svg --pcl <target.pcl> <lines-per-slot>[x<columns>][@8] <source>...\n");
        return 2;
    }
    return FormSourceRun(arguments[2], arguments[2], [&] {
        QStringList sources;
        for (int i = 4; i < arguments.size(); ++i) {
            QStringList slot; // "a.fsrc+b.fsrc": one slot drawn from both
            for (const QString& part : arguments[i].split(u'+'))
                slot << FormSourceRead(part);
            sources << slot.join(u'\n');
        }
        return FormSourceToPcl(sources, FormSourceSlotsOf(arguments[3]));
    });
}

// Each "--pcl" and what follows up to the next one: one overlay.
int FormSourcePclGroups(const QStringList& arguments)
{
    qsizetype start = 1;
    while (start < arguments.size()) {
        qsizetype end = arguments.indexOf(QStringLiteral("--pcl"), start + 1);
        if (end < 0)
            end = arguments.size();
        const int status = FormSourcePclMain(arguments.first(1) + arguments.mid(start, end - start));
        if (status != 0)
            return status;
        start = end;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1 && arguments[1] == u"--pcl")
        return FormSourcePclGroups(arguments);
    if (arguments.size() < 3 || arguments.size() % 2 == 0) {
        std::fprintf(stderr, "usage: fw-form-svg <source> <svg> [<source> <svg>]...\n");
        return 2;
    }
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        const QString source = arguments[i];
        const int status = FormSourceRun(source, arguments[i + 1], [&] { return FormSourceToSvg(FormSourceRead(source)); });
        if (status != 0)
            return status;
    }
    return 0;
}
