#pragma once
// Reads a launcher (a freedesktop desktop entry) as a desktop does: the
// values of the [Desktop Entry] group with their escapes undone, and the
// Exec value split into the program and its arguments by the quoting rules.
#include <QHash>
#include <QString>
#include <QStringList>

struct TDesktopEntry {
    QHash<QString, QString> Values; // key -> value, escapes undone
    QStringList Keys;               // in the order written
    bool Valid = false;             // the file has the group and every line reads

    // The Exec value's words: quotes and their escapes undone, "%%" read as "%".
    QStringList ExecWords() const;
};

TDesktopEntry ReadDesktopEntry(const QString& path);
