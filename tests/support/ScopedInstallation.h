#pragma once
// A fresh program folder for tests of the installation settings: FW2012_HOME
// and the program-folder globals point at a temporary folder (with its
// sub-folders) while the object lives, and Set writes a value of section
// "Installation" into its ZIR.INI.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TScopedInstallation {
public:
    TScopedInstallation();
    ~TScopedInstallation();
    TScopedInstallation(const TScopedInstallation&) = delete;
    TScopedInstallation& operator=(const TScopedInstallation&) = delete;

    QString Path() const { return m_dir.path(); }
    void Set(const QString& key, const QString& value);

private:
    QTemporaryDir m_dir;
    QByteArray m_savedHome;
    bool m_homeWasSet;
    QString m_savedProgramDir;
};
