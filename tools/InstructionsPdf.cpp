// fw-instructions-pdf <text.md> <output.pdf>: sets an instructions text of
// ours (headings and paragraphs in Markdown) as a letter-size PDF with the
// text's own 2 cm margins: the file a form window opens for its recipients.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: fw-instructions-pdf <text.md> <output.pdf>\n");
        return 2;
    }
    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    const QString title = document.firstBlock().text();
    QPdfWriter writer(arguments[2]);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("FW2012"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    document.print(&writer);
    if (!QFile::exists(arguments[2])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
