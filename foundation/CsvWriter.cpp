#include "foundation/CsvWriter.h"

namespace {

bool NeedsCsvQuotes(const QString& value)
{
    for (QChar c : value) {
        if (c.unicode() <= 32 || c == u'"' || c == u',' || c.unicode() == 127)
            return true;
    }
    return false;
}

QString QuoteCsvValue(const QString& value)
{
    if (!NeedsCsvQuotes(value))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString JoinCsvLine(const QStringList& values)
{
    if (values.size() == 1 && values.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString& value : values)
        quoted.append(QuoteCsvValue(value));
    return quoted.join(u',');
}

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
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TCsvWriter::WriteLine(const QStringList& values)
{
    if (m_failed || !m_file.isOpen())
        return false;
    const QByteArray bytes = JoinCsvLine(values).toLatin1() + "\r\n";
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
    if (m_file.error() != QFileDevice::NoError)
        m_failed = true;
    return !m_failed;
}
