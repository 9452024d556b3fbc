#pragma once
// Points the program folder (FW2012_HOME) and the folder of the running-copy
// lock (XDG_RUNTIME_DIR) at fresh, empty temporary folders while the object
// lives, so that a test starts the program as on a new installation.
//
//   TScopedConfigHome profile;   // a new user profile
//   TScopedProgramHome home;     // a new installation
//   TfwMain window;              // creates its folders under home.Path()
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TScopedProgramHome {
public:
    TScopedProgramHome();
    ~TScopedProgramHome();
    TScopedProgramHome(const TScopedProgramHome&) = delete;
    TScopedProgramHome& operator=(const TScopedProgramHome&) = delete;

    QString Path() const { return m_home.path(); }
    // A file under the program folder.
    QString FilePath(const QString& relative) const { return m_home.filePath(relative); }
    // Expects every sub-folder a first start creates, and the data file in
    // 2012DATA opening through the database layer.
    void ExpectFirstStartFolders() const;

private:
    struct TSavedVariable {
        const char* Name;
        bool WasSet;
        QByteArray Value;
    };
    static TSavedVariable Point(const char* name, const QString& folder);
    static void Restore(const TSavedVariable& saved);

    QTemporaryDir m_home;
    QString m_runtime; // lives to the end of the test program, as the lock in it

    TSavedVariable m_savedHome;
    TSavedVariable m_savedRuntime;
};
