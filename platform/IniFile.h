#pragma once
// A plain INI text file of sections and key=value lines, read and written the
// way the Windows profile routines do it: section and key names match without
// regard to case, values are read without surrounding blanks or quotes, and a
// write changes only its own line, keeping every other line and its place.
// Lines are saved with CR LF, and the file is replaced as a whole, so a reader
// on another workstation never sees half a file.
//
// Every call reads the file afresh: other workstations may change it at any time.
#include <QString>
#include <QStringList>

class IniFile {
public:
    explicit IniFile(const QString& fileName);

    QString FileName() const { return m_fileName; }

    // A missing file, section or key reads as the default.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The key names of a section, in file order.
    QStringList ReadSection(const QString& section) const;
    QStringList ReadSections() const;

    // Creates the file and the section when missing. False when the value
    // holds a line break or the file cannot be saved; ErrorString() says why.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // Removes every section of that name with all its lines.
    bool EraseSection(const QString& section);

    QString ErrorString() const { return m_error; }

private:
    bool save(const QList<QByteArray>& lines);

    QString m_fileName;
    QString m_error;
};
