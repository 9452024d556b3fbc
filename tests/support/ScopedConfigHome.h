#pragma once
// Points the per-user settings ($XDG_CONFIG_HOME and QSettings' user path) at a
// fresh, empty temporary folder while the object lives, so a test starts from
// a new user profile and never touches the real one.
//
//   TScopedConfigHome home;              // a fresh profile until the end of scope
//   RegSettings reg;                     // writes under home.Path()
#include <QString>
#include <QTemporaryDir>

class TScopedConfigHome {
public:
    TScopedConfigHome();
    ~TScopedConfigHome();
    TScopedConfigHome(const TScopedConfigHome&) = delete;
    TScopedConfigHome& operator=(const TScopedConfigHome&) = delete;

    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
