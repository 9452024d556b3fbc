#pragma once
// Shortcuts and the special folders of the user.
//
// A shortcut is a freedesktop desktop entry (a ".desktop" file), which the
// desktops show as a launcher.
#include <QString>

// Creates or replaces the shortcut file linkFileName that starts target with
// the arguments (a command line: blanks separate, double quotes group) in
// workingFolder (cleaned; a final "/" is kept).
// A link name ending in ".lnk" is written as ".desktop". The icon index has no
// meaning for desktop entries. True when the file was written.
bool CreateShellLink(const QString& description, const QString& target,
                     const QString& workingFolder, const QString& arguments,
                     const QString& iconFile, const QString& linkFileName, int iconIndex);

// The special folders the program asks for.
enum class TSpecialFolder {
    Desktop,   // the user's desktop
    Documents, // the user's documents
    AppData,   // the user's application data
    Programs,  // the user's program launchers (the start menu)
};

// True and the folder's path when the folder exists; false and an empty path
// otherwise.
bool GetSpecialFolderPath(QString& path, TSpecialFolder folder);

// The Exec value of a desktop entry for the program and its arguments, every
// argument quoted and escaped as the desktop entry rules require.
QString DesktopExecLine(const QString& target, const QString& arguments);

// The picture that the build puts beside a program (its file name + ".png"),
// for a shortcut's icon; empty when there is none.
QString ProgramIconFile(const QString& programFile);
