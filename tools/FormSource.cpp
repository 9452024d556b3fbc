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
// "#" starts a comment line. A malformed line stops the build with its number.
#include <QCoreApplication>
#include <QFile>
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

QByteArray FormSourceToSvg(const QString& source)
{
    QByteArray out;
    QXmlStreamWriter svg(&out);
    svg.setAutoFormatting(true);
    svg.writeStartDocument();
    bool started = false;
    TFormSourceFont font;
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
        const QByteArray svg = FormSourceToSvg(QString::fromUtf8(in.readAll()));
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
