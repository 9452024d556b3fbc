#pragma once
// What a printed PDF holds, read back through poppler's command-line tools.
#include <QProcess>
#include <QString>
#include <QStringList>

inline QString PdfTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text in its layout; page 0: every page.
inline QString PdfText(const QString& file, int page = 0)
{
    QStringList arguments{"-layout"};
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    return PdfTool(QStringLiteral("pdftotext"), arguments << file << QStringLiteral("-"));
}

// One line of pdfinfo's, "Title" or "Pages"; empty when it has none.
inline QString PdfInfo(const QString& file, const QString& key)
{
    const QString info = PdfTool(QStringLiteral("pdfinfo"), {file});
    const int at = info.indexOf(key + u':');
    return at < 0 ? QString() : info.mid(at + key.size() + 1).section(u'\n', 0, 0).trimmed();
}

inline int PdfPages(const QString& file)
{
    return PdfInfo(file, QStringLiteral("Pages")).toInt();
}

// "612 x 792" for letter.
inline QString PdfPageSize(const QString& file)
{
    return PdfInfo(file, QStringLiteral("Page size")).section(QStringLiteral("pts"), 0, 0).trimmed();
}
