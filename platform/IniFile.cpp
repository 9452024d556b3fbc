/*
 * Reads and edits an INI file as a list of raw byte lines. A call loads the lines and looks up a
 * section's range, then a key in it; the writing calls change the list and hand it to save. Lines
 * are decoded only to be looked at, so those not edited keep their own bytes. Reading treats a
 * failed load like missing data, while writing stops there and keeps the message in m_error.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <optional>

namespace {

using Lines = QList<QByteArray>;

struct KeyLine {
    QString key;
    QString value;
};

struct SectionRange {
    qsizetype header = -1; // line of "[name]"; -1 when the section is missing
    qsizetype end = 0;     // first line after the section
};

// The file's lines without their line ends. False when the file exists but
// cannot be read: writing over it then would lose its other lines.
bool loadLines(const QString& fileName, Lines* lines, QString* error)
{
    lines->clear();
    QFile file(fileName);
    // A missing file is an empty list and a success, so that a write can create it.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Unable to read %1: %2").arg(fileName, file.errorString());
        return false;
    }
    const QByteArray content = file.readAll();
    if (content.isEmpty())
        return true;
    *lines = content.split('\n');
    // A final line end leaves an empty last piece: two lines split into three pieces. Kept, it
    // would add a blank line with every save.
    if (content.endsWith('\n'))
        lines->removeLast();
    for (QByteArray& line : *lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return true;
}

QString decodedLine(const Lines& lines, qsizetype index)
{
    QByteArray line = lines.at(index);
    // The byte order mark is dropped from the decoded copy only; with it, a header on the first
    // line would not start with "[".
    if (index == 0 && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return QString::fromUtf8(line).trimmed();
}

std::optional<QString> sectionOf(const QString& line)
{
    if (!line.startsWith(u'['))
        return std::nullopt;
    // Text after the "]" is ignored and blanks inside are trimmed: "[ Tax ] x" names the section
    // Tax.
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return line.mid(1, close - 1).trimmed();
}

QString unquoted(const QString& value)
{
    // The size check keeps a lone quote from counting as both ends; quotes that do not match stay.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

std::optional<KeyLine> keyOf(const QString& line)
{
    if (line.startsWith(u';') || line.startsWith(u'['))
        return std::nullopt;
    // The first "=" divides the line: "a=b=c" is key a with value b=c.
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    const QString key = line.left(equals).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return KeyLine{key, unquoted(line.mid(equals + 1).trimmed())};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Finds the first section of that name at or after from. Once its header is found, the next header
// of any name ends the range.
SectionRange findSection(const Lines& lines, const QString& section, qsizetype from = 0)
{
    SectionRange range;
    for (qsizetype i = from; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionOf(decodedLine(lines, i));
        if (!name)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(*name, section))
            range.header = i;
    }
    range.end = lines.size();
    return range;
}

// The line of a key inside a section; -1 when the key is missing.
qsizetype findKey(const Lines& lines, const SectionRange& range, const QString& key)
{
    // Callers must check the header first: with -1 this would search from the top of the file. Of
    // duplicate keys the first counts.
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const std::optional<KeyLine> line = keyOf(decodedLine(lines, i));
        if (line && sameName(line->key, key))
            return i;
    }
    return -1;
}

// A new key goes after the section's last non-blank line.
qsizetype insertionPoint(const Lines& lines, const SectionRange& range)
{
    qsizetype at = range.end;
    while (at > range.header + 1 && decodedLine(lines, at - 1).isEmpty())
        --at;
    return at;
}

QByteArray keyLine(const QString& key, const QString& value)
{
    return (key + u'=' + value).toUtf8();
}

} // namespace

IniFile::IniFile(const QString& fileName)
    : m_fileName(fileName)
{
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    Lines lines;
    if (!loadLines(m_fileName, &lines, nullptr))
        return defaultValue;
    const SectionRange range = findSection(lines, section);
    if (range.header < 0)
        return defaultValue;
    const qsizetype at = findKey(lines, range, key);
    return at < 0 ? defaultValue : keyOf(decodedLine(lines, at))->value;
}

QStringList IniFile::ReadSection(const QString& section) const
{
    Lines lines;
    QStringList keys;
    if (!loadLines(m_fileName, &lines, nullptr))
        return keys;
    const SectionRange range = findSection(lines, section);
    if (range.header < 0)
        return keys;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (const std::optional<KeyLine> line = keyOf(decodedLine(lines, i)))
            keys.append(line->key);
    }
    return keys;
}

QStringList IniFile::ReadSections() const
{
    Lines lines;
    QStringList sections;
    if (!loadLines(m_fileName, &lines, nullptr))
        return sections;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QString> name = sectionOf(decodedLine(lines, i)))
            sections.append(*name);
    }
    return sections;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    m_error.clear();
    // A line break would split the value, and its rest could read as another key or section.
    if (value.contains(u'\r') || value.contains(u'\n')) {
        m_error = QStringLiteral("A value of %1 cannot hold a line break").arg(m_fileName);
        return false;
    }
    Lines lines;
    if (!loadLines(m_fileName, &lines, &m_error))
        return false;
    const SectionRange range = findSection(lines, section);
    if (range.header < 0) {
        lines.append((u'[' + section + u']').toUtf8());
        lines.append(keyLine(key, value));
        return save(lines);
    }
    const qsizetype at = findKey(lines, range, key);
    // The key keeps the spelling it has in the file; quotes around the old value are not put back.
    if (at >= 0)
        lines[at] = keyLine(keyOf(decodedLine(lines, at))->key, value);
    else
        lines.insert(insertionPoint(lines, range), keyLine(key, value));
    return save(lines);
}

bool IniFile::EraseSection(const QString& section)
{
    m_error.clear();
    Lines lines;
    if (!loadLines(m_fileName, &lines, &m_error))
        return false;
    bool erased = false;
    for (SectionRange range = findSection(lines, section); range.header >= 0;
         range = findSection(lines, section, range.header)) {
        // After the removal the next header stands at range.header, so the search goes on from
        // there.
        lines.remove(range.header, range.end - range.header);
        erased = true;
    }
    return !erased || save(lines);
}

bool IniFile::save(const QList<QByteArray>& lines)
{
    QSaveFile file(m_fileName);
    // A folder where no temporary file can be made still gets the file written.
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly)) {
        for (const QByteArray& line : lines) {
            file.write(line);
            file.write("\r\n");
        }
        // With a temporary file, an earlier failed write makes commit fail and the old file stays
        // as it was.
        if (file.commit())
            return true;
    }
    m_error = QStringLiteral("Unable to write %1: %2").arg(m_fileName, file.errorString());
    return false;
}
