#pragma once
// Builds the bound controls of the client subsystem's dialogs: each control
// gets its object name, hint and field in one call.
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QFormLayout;
class QKeyEvent;
class QGroupBox;
class QTabWidget;
class QWidget;
class TDBBinder;
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;

// A "short~more" hint: "~" breaks the tool tip's line; the status-bar part is empty.
void BoundControlHint(QWidget* widget, const QString& hint);

class TBoundControlBuilder {
public:
    TBoundControlBuilder(QWidget* owner, TDBBinder* binder) : FOwner(owner), FBinder(binder) {}

    // An edit of the field; picture, when given, is what it takes (foundation/PictureMask.h).
    TDBEdit* Edit(const char* name, const char* field, bool upper = false, const QString& picture = {},
                  const QString& hint = {});
    TDBCheckBox* Check(const char* name, const QString& caption, const char* field, const QString& hint = {});
    TDBRadioGroup* Radio(const char* name, const QString& caption, const QStringList& items,
                         const QStringList& values, const char* field, int columns = 2);

private:
    QWidget* FOwner;
    TDBBinder* FBinder;
};

// A group box with a form layout of its own.
QGroupBox* BoundControlGroup(QWidget* parent, const QString& caption, QFormLayout*& form);
// A page of the tab widget, carrying its help topic.
QWidget* BoundControlPage(QTabWidget* pages, const char* name, const QString& caption, int helpTopic);

// Runs a window's handler: an error is shown the way the event loop shows it
// (nothing for the silent abort), so one failed command leaves the window usable.
void RunClientHandler(const std::function<void()>& handler);

// The next or previous visible page, wrapping round; the pages take the focus.
void StepDialogPage(QTabWidget* pages, int direction);
// PgDn and PgUp step through the pages, F8 presses OK while it is enabled;
// true when the key was one of them.
bool HandleDialogPageKeys(QKeyEvent* event, QTabWidget* pages, QAbstractButton* okButton);
