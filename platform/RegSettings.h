#pragma once
// Per-user settings as sections of named text values, stored with QSettings in
// its native format under the organisation of the root key (by default
// ~/.config/FORMWELL/FORMWELL.conf, or under $XDG_CONFIG_HOME).
//
// Sections nest with "\" (or "/"): "Forms\FW2012\1099-MISC". Every value is
// text: integers in decimal, Booleans "0" or "1". Section and value names are
// matched without regard to case, and a write to a name that exists under
// another case replaces that entry, so two spellings never split one value.
// Value names must not contain "\" or "/".
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

class RegSettings {
public:
    explicit RegSettings(const QString& rootKey = QStringLiteral("FORMWELL"));
    ~RegSettings();
    RegSettings(const RegSettings&) = delete;
    RegSettings& operator=(const RegSettings&) = delete;

    QString ReadString(const QString& section, const QString& name, const QString& defaultValue) const;
    // A value that is no decimal integer reads as the default.
    int ReadInteger(const QString& section, const QString& name, int defaultValue) const;
    // Any integer but 0 is true; a value that is no integer reads as the default.
    bool ReadBool(const QString& section, const QString& name, bool defaultValue) const;

    void WriteString(const QString& section, const QString& name, const QString& value);
    void WriteInteger(const QString& section, const QString& name, int value);
    void WriteBool(const QString& section, const QString& name, bool value);

    bool ValueExists(const QString& section, const QString& name) const;
    // A section exists while it or one of its sub-sections holds a value.
    bool SectionExists(const QString& section) const;
    // Removes the section with its values and all its sub-sections.
    void EraseSection(const QString& section);
    void DeleteValue(const QString& section, const QString& name);

    // The value names of a section, in stored order.
    QStringList ReadSection(const QString& section) const;
    // The sub-sections of a section; of the root when `section` is empty.
    QStringList ReadSections(const QString& section = QString()) const;

    // Writes pending changes to the file; false when the file cannot be written.
    bool Flush();
    QString FileName() const;

private:
    QString resolveSection(const QString& section, bool* found) const;
    QString resolveValue(const QString& group, const QString& name, bool* found) const;
    QString findValueKey(const QString& section, const QString& name) const;
    QStringList childNames(const QString& group, bool groups) const;

    std::unique_ptr<QSettings> m_settings;
};
