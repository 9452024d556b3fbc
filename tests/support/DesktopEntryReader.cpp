/*
 * Turns the text of a launcher file into keys and values, and its Exec value into words.
 * ReadDesktopEntry goes line by line, undoes the escapes of each value and keeps those of the one
 * group it wants; ExecWords then works on the stored value. The two levels of escapes are undone
 * in that order: value escapes while reading, quoting when the words are asked for.
 */
#include "DesktopEntryReader.h"

#include <QFile>

namespace {

// A string value: \s, \n, \t, \r and \\ stand for their characters.
bool UndoValueEscapes(const QString& raw, QString& value)
{
    value.clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            value += raw[i];
            continue;
        }
        // A backslash as the last character has nothing to stand for, so the value is refused.
        if (++i == raw.size())
            return false;
        switch (raw[i].unicode()) {
        case 's': value += u' '; break;
        case 'n': value += u'\n'; break;
        case 't': value += u'\t'; break;
        case 'r': value += u'\r'; break;
        case '\\': value += u'\\'; break;
        default: return false;
        }
    }
    return true;
}

} // namespace

QStringList TDesktopEntry::ExecWords() const
{
    const QString exec = Values.value(QStringLiteral("Exec"));
    QStringList words;
    QString word;
    // Tells an empty quoted word from no word: "" sets it and yields an empty argument, while a
    // run of spaces yields nothing.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                // Inside quotes a backslash is dropped only before a quote, backtick, dollar sign
                // or backslash; before others it stays.
                word += exec[++i];
            } else if (c == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%') {
                word += exec[++i];
            } else {
                word += c;
            }
        } else if (c == u' ') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == u'"') {
            quoted = true;
            inWord = true;
        } else if (c == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%') {
            // Only a doubled percent sign is reduced; a code such as %U stays in its word as
            // written.
            word += exec[++i];
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

TDesktopEntry ReadDesktopEntry(const QString& path)
{
    TDesktopEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inGroup = false;
    bool sawGroup = false;
    bool allRead = true;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inGroup = line == QStringLiteral("[Desktop Entry]");
            sawGroup = sawGroup || inGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        QString value;
        // A missing "=" gives -1 and an empty key gives 0, and both spoil the file. Lines of other
        // groups are checked too, before they are skipped.
        if (equals <= 0 || !UndoValueEscapes(line.mid(equals + 1).trimmed(), value)) {
            allRead = false;
            continue;
        }
        if (!inGroup)
            continue;
        const QString key = line.left(equals).trimmed();
        entry.Keys << key;
        // A key written twice keeps its last value here but stands twice in Keys.
        entry.Values.insert(key, value);
    }
    entry.Valid = sawGroup && allRead;
    return entry;
}
