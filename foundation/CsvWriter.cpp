/*
 * Quotes values into comma-separated lines, reads such lines back, and writes them to a file. One
 * scanner, ReadCsvRecord, serves both readers and moves a shared position forward through the
 * text, so quoting and scanning must change together. The file writer remembers its first error
 * until the next Open; a caller has to call Close() and test its result, because buffered bytes
 * may fail only then.
 */
#include "foundation/CsvWriter.h"

#include "platform/GroupFiles.h"

namespace {

bool NeedsCsvQuotes(const QString& value)
{
    for (QChar c : value) {
        if (c.unicode() <= 32 || c == u'"' || c == u',' || c.unicode() == 127)
            return true;
    }
    return false;
}

// The value say "hi" becomes "say ""hi""".
QString QuoteCsvValue(const QString& value)
{
    if (!NeedsCsvQuotes(value))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Line ends are left out because they close a record, while blanks merely separate values.
bool IsCsvBlank(QChar c)
{
    return c.unicode() <= 32 && c != u'\r' && c != u'\n';
}

bool IsCsvLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// One value from `at`, which is left on the character after it.
QString ReadCsvValue(const QString& text, qsizetype& at)
{
    QString value;
    // The caller guarantees a character at this position. On a comma the loop takes nothing, which
    // yields the empty middle value of a,,b. A quote further inside an unquoted value is an
    // ordinary character.
    if (text[at] != u'"') {
        while (at < text.size() && text[at] != u',' && !IsCsvBlank(text[at]) && !IsCsvLineEnd(text[at]))
            value += text[at++];
        return value;
    }
    ++at;
    // Without a closing quote the value runs to the end of the text.
    while (at < text.size()) {
        if (text[at] == u'"') {
            if (at + 1 < text.size() && text[at + 1] == u'"') {
                value += u'"';
                at += 2;
                continue;
            }
            ++at;
            break;
        }
        value += text[at++];
    }
    return value;
}

// One record from `at` to its line end, which is passed over.
QStringList ReadCsvRecord(const QString& text, qsizetype& at)
{
    QStringList values;
    // Remembers a comma with no value after it, so that "a," gives two values, the second empty.
    bool afterComma = false;
    while (at < text.size() && !IsCsvLineEnd(text[at])) {
        while (at < text.size() && IsCsvBlank(text[at]))
            ++at;
        if (at >= text.size() || IsCsvLineEnd(text[at]))
            break;
        values << ReadCsvValue(text, at);
        afterComma = false;
        while (at < text.size() && IsCsvBlank(text[at]))
            ++at;
        if (at < text.size() && text[at] == u',') {
            ++at;
            afterComma = true;
        }
    }
    if (afterComma)
        values << QString();
    // CR LF is passed as one line end, and either character alone also counts as one.
    if (at < text.size() && text[at] == u'\r')
        ++at;
    if (at < text.size() && text[at] == u'\n')
        ++at;
    return values;
}

} // namespace

QStringList SplitQuotedCsvLine(const QString& line)
{
    qsizetype at = 0;
    QStringList values;
    // Line breaks outside quotes do not end the result: the values of all records go into one
    // list.
    while (at < line.size())
        values += ReadCsvRecord(line, at);
    return values;
}

QList<QStringList> SplitQuotedCsvText(const QString& text)
{
    QList<QStringList> records;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype start = at;
        QStringList values = ReadCsvRecord(text, at);
        if (!values.isEmpty())
            records << values;
        if (at == start)
            ++at; // cannot happen, but a reader must always move on
    }
    return records;
}

QString JoinCsvLine(const QStringList& values)
{
    // An empty line would be dropped by SplitQuotedCsvText, losing the record.
    if (values.size() == 1 && values.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString& value : values)
        quoted.append(QuoteCsvValue(value));
    return quoted.join(u',');
}

// Closes without reporting an error.
TCsvWriter::~TCsvWriter()
{
    if (m_file.isOpen())
        m_file.close();
}

bool TCsvWriter::Open(const QString& fileName)
{
    if (m_file.isOpen())
        m_file.close();
    m_failed = false;
    m_lines = 0;
    m_file.setFileName(fileName);
    // A new file is created with these rights; an existing one is narrowed
    // before anything is written into it.
    constexpr QFileDevice::Permissions group = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                               | QFileDevice::WriteGroup;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate, group))
        return false;
    // On failure the file stays behind, emptied, and nothing is written to it.
    if (!SetGroupMode(m_file)) {
        m_file.close();
        return false;
    }
    return true;
}

bool TCsvWriter::WriteLine(const QStringList& values)
{
    if (m_failed || !m_file.isOpen())
        return false;
    const QByteArray bytes = JoinCsvLine(values).toLatin1() + "\r\n";
    // After a short write no further line follows, so the file has no gap in its middle.
    if (m_file.write(bytes) != bytes.size()) {
        m_failed = true;
        return false;
    }
    ++m_lines;
    return true;
}

bool TCsvWriter::Close()
{
    if (!m_file.isOpen())
        return false;
    if (!m_file.flush())
        m_failed = true;
    m_file.close();
    // Read after close(), so that a failure of the closing itself counts.
    if (m_file.error() != QFileDevice::NoError)
        m_failed = true;
    return !m_failed;
}
