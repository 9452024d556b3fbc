/*
 * Keeps settings as named values in sections, in the user's native QSettings store, and finds both
 * without regard to case. Each access first walks the section path to its stored spelling and then
 * looks up the value's name there, so a write reuses an existing key instead of adding one that
 * differs only in case. Integers and booleans are stored as text and pass through ReadString and
 * WriteString. Erasing goes through single keys, as a value and a section may share one name.
 */
#include "platform/RegSettings.h"

#include <QRegularExpression>
#include <QSettings>
#include <optional>

namespace {

QStringList sectionParts(const QString& section)
{
    // Both slashes separate and empty parts vanish: "A\B//C/" gives A, B, C. An empty path gives
    // no parts, which means the root.
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return section.split(separators, Qt::SkipEmptyParts);
}

QString joinKey(const QString& group, const QString& name)
{
    // No leading slash at the root.
    return group.isEmpty() ? name : group + u'/' + name;
}

std::optional<QString> findIgnoringCase(const QStringList& names, const QString& wanted)
{
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return std::nullopt;
}

bool parseInteger(const QString& text, int* value)
{
    bool ok = false;
    // The whole text must be a decimal int: " 12 " gives 12, while "12abc", "0x1F" and a number
    // too large for int fail and leave *value alone.
    const int parsed = text.trimmed().toInt(&ok, 10);
    if (ok)
        *value = parsed;
    return ok;
}

} // namespace

RegSettings::RegSettings(const QString& rootKey)
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, rootKey, rootKey))
{
    // The organisation-wide and system-wide files are no part of a user's settings.
    m_settings->setFallbacksEnabled(false);
}

// Defined here, where QSettings is a complete type, as unique_ptr needs to delete it.
RegSettings::~RegSettings() = default;

QStringList RegSettings::childNames(const QString& group, bool groups) const
{
    // The open group is state of m_settings, so every beginGroup needs its endGroup before any
    // other key is used. Only direct children are listed.
    m_settings->beginGroup(group);
    QStringList names = groups ? m_settings->childGroups() : m_settings->childKeys();
    m_settings->endGroup();
    return names;
}

// The stored spelling of a section path. Parts that do not exist keep the
// caller's spelling; *found tells whether the whole path exists.
QString RegSettings::resolveSection(const QString& section, bool* found) const
{
    QString group;
    bool exists = true;
    for (const QString& part : sectionParts(section)) {
        // After the first missing part nothing more is looked up. With "Main/Printer" stored,
        // "main\printer\tray" gives "Main/Printer/tray" and *found is false.
        const std::optional<QString> stored =
            exists ? findIgnoringCase(childNames(group, true), part) : std::nullopt;
        exists = stored.has_value();
        group = joinKey(group, exists ? *stored : part);
    }
    if (found)
        *found = exists;
    return group;
}

QString RegSettings::resolveValue(const QString& group, const QString& name, bool* found) const
{
    const std::optional<QString> stored = findIgnoringCase(childNames(group, false), name);
    if (found)
        *found = stored.has_value();
    return joinKey(group, stored ? *stored : name);
}

// The full key of an existing value; empty when there is none.
QString RegSettings::findValueKey(const QString& section, const QString& name) const
{
    bool sectionFound = false;
    const QString group = resolveSection(section, &sectionFound);
    // Values are not looked for in a section that does not exist.
    if (!sectionFound)
        return QString();
    bool valueFound = false;
    const QString key = resolveValue(group, name, &valueFound);
    return valueFound ? key : QString();
}

QString RegSettings::ReadString(const QString& section, const QString& name, const QString& defaultValue) const
{
    const QString key = findValueKey(section, name);
    // Only a missing value gives the default; a stored empty text is returned as it is.
    if (key.isEmpty())
        return defaultValue;
    const QVariant value = m_settings->value(key);
    // A hand-edited list without quotes comes back split at its commas.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

int RegSettings::ReadInteger(const QString& section, const QString& name, int defaultValue) const
{
    int value = defaultValue;
    // A missing value reads as an empty text, which does not parse, so it ends in the default just
    // like a text that is no number.
    if (!parseInteger(ReadString(section, name, QString()), &value))
        return defaultValue;
    return value;
}

bool RegSettings::ReadBool(const QString& section, const QString& name, bool defaultValue) const
{
    // Any integer but 0 is true. A word such as "true" is no integer and gives the default.
    return ReadInteger(section, name, defaultValue ? 1 : 0) != 0;
}

void RegSettings::WriteString(const QString& section, const QString& name, const QString& value)
{
    // Whether the path exists does not matter here: setValue creates what is missing, in the
    // caller's spelling.
    const QString group = resolveSection(section, nullptr);
    const QString key = resolveValue(group, name, nullptr);
    // Never hand QSettings a null string: it must store the empty text.
    m_settings->setValue(key, value.isNull() ? QStringLiteral("") : value);
}

void RegSettings::WriteInteger(const QString& section, const QString& name, int value)
{
    WriteString(section, name, QString::number(value));
}

void RegSettings::WriteBool(const QString& section, const QString& name, bool value)
{
    WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool RegSettings::ValueExists(const QString& section, const QString& name) const
{
    // Tests the key, not its content, so a value holding an empty text exists.
    return !findValueKey(section, name).isEmpty();
}

bool RegSettings::SectionExists(const QString& section) const
{
    bool found = false;
    const QString group = resolveSection(section, &found);
    if (!found)
        return false;
    m_settings->beginGroup(group);
    // allKeys goes through all levels, so a section with nothing but filled sub-sections exists
    // too.
    const bool holdsAnything = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    return holdsAnything;
}

void RegSettings::EraseSection(const QString& section)
{
    bool found = false;
    const QString group = resolveSection(section, &found);
    // An empty path resolves to the root and counts as found; without this test it would erase all
    // settings.
    if (!found || group.isEmpty())
        return;
    // Key by key: removing the group itself would also take a value of the
    // parent that shares the section's name.
    m_settings->beginGroup(group);
    // Listed before anything is removed. The keys are relative to the group, sub-sections
    // included, hence the prefix added below.
    const QStringList keys = m_settings->allKeys();
    m_settings->endGroup();
    for (const QString& key : keys)
        m_settings->remove(group + u'/' + key);
}

void RegSettings::DeleteValue(const QString& section, const QString& name)
{
    const QString key = findValueKey(section, name);
    if (key.isEmpty())
        return;
    // QSettings removes a key together with everything below it: a sub-section
    // that shares the value's name is put back.
    QList<QPair<QString, QVariant>> below;
    // With values "A/B" and "A/B/C", deleting "A/B" saves "A/B/C" here under its full key, since
    // it is written back outside the group.
    m_settings->beginGroup(key);
    for (const QString& sub : m_settings->allKeys())
        below.append({key + u'/' + sub, m_settings->value(sub)});
    m_settings->endGroup();
    m_settings->remove(key);
    for (const auto& [subKey, value] : below)
        m_settings->setValue(subKey, value);
}

QStringList RegSettings::ReadSection(const QString& section) const
{
    bool found = false;
    const QString group = resolveSection(section, &found);
    // A missing section gives an empty list, the same as one without values of its own.
    return found ? childNames(group, false) : QStringList();
}

QStringList RegSettings::ReadSections(const QString& section) const
{
    bool found = false;
    const QString group = resolveSection(section, &found);
    return found ? childNames(group, true) : QStringList();
}

bool RegSettings::Flush()
{
    // Writes out pending changes and takes in those made by others; the status is asked afterwards
    // so that it covers this write.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString RegSettings::FileName() const
{
    // With the native format on Windows this is a registry path, not a file.
    return m_settings->fileName();
}
