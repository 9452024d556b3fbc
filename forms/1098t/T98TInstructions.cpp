/*
 * Wraps the filer's free text into lines for the instructions page: the text is split at its line
 * breaks, then QTextLayout breaks each paragraph to the given width.
 */
#include "forms/1098t/T98TInstructions.h"

#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

QFont InstructionLinesFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

namespace {

void WrapInstructionParagraph(const QString& paragraph, const QFont& font, int width, QStringList& lines)
{
    if (paragraph.trimmed().isEmpty()) {
        lines << QString();
        return;
    }
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // The width must be set before the line's start and length are read, as it decides where the
    // line ends.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        lines << text;
    }
    layout.endLayout();
}

} // namespace

QStringList WrapInstructionLines(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return lines;
    // The CR LF pair is tried first so that it counts as one break, not two with a blank line
    // between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString& paragraph : trimmed.split(breaks))
        WrapInstructionParagraph(paragraph, font, width, lines);
    return lines;
}
