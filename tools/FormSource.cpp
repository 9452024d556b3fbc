// fw-form-svg <source> <svg>: turns the compact source of a form image into
// the SVG document the form-image file holds. One statement a line, points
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
//   grid  <column> <line> <size> <token>  a token in the fixed-pitch face, on its baseline
//   gtext <column> <line> <text...>       a caption in the current font
//   gcheck <column> <line> <token>        a box of the tax font
//   gbox  <column> <line> <column> <line> [stroke]
//   gline <column> <line> <column> <line> [stroke]
//   include <file>                        the statements of a file beside the source
//
// "#" starts a comment line. A malformed line stops the build with its number.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamWriter>
#include <cstdio>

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
struct TFormSourceOrigin {
    double X = 0.5;
    double Y = 0.3;
};

QString FormSourceGridX(const TFormSourceOrigin& origin, const QString& column, int line)
{
    return QString::number(((FormSourceNumber(column, line).toDouble() - 1) / 10 - origin.X) * 72, 'f', 2);
}

QString FormSourceGridY(const TFormSourceOrigin& origin, const QString& row, int line)
{
    return QString::number((FormSourceNumber(row, line).toDouble() / 6 - origin.Y) * 72, 'f', 2);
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
        const QString line = lines[number - 1].trimmed();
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
            origin = {FormSourceNumber(words[1], number).toDouble(), FormSourceNumber(words[2], number).toDouble()};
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: fw-form-svg <source> <svg>\n");
        return 2;
    }
    QFile in(arguments[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fw-form-svg: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    try {
        const QString folder = QFileInfo(arguments[1]).absolutePath();
        const QByteArray svg = FormSourceToSvg(FormSourceExpand(QString::fromUtf8(in.readAll()), folder));
        QFile out(arguments[2]);
        if (!out.open(QIODevice::WriteOnly) || out.write(svg) != svg.size() || !out.flush()) {
            std::fprintf(stderr, "fw-form-svg: cannot write %s\n", qPrintable(arguments[2]));
            return 1;
        }
    } catch (const TFormSourceError& error) {
        std::fprintf(stderr, "fw-form-svg: %s: %s\n", qPrintable(arguments[1]), qPrintable(error.Message));
        return 1;
    }
    return 0;
}
