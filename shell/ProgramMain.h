#pragma once
// The program's start and end: one running copy, the About box as the splash
// while the long-lived windows are created in their fixed order, the message
// loop until the main window closes, and the windows destroyed in reverse.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "clients/ClientServices.h"
#include "shell/About.h"

// What the client windows and the transmitter window take from the main window.
TClientServices ClientRegisterServices();

// The entry routine of FW2012; returns the process's exit code.
int ProgramMain(int argc, char** argv);

// What the start can be given instead of its defaults.
struct TProgramStart {
    // Run after each start-up window was created, with the window.
    std::function<void(QObject* form)> AfterFormCreated;
    // Run once the splash is gone, just before the message loop.
    std::function<void()> BeforeLoop;
    // The splash's environment; the program's own when not given.
    std::optional<TAboutEnvironment> SplashEnvironment;
};

// Runs the program on the application object that exists: everything of the
// start but creating that object. Returns the exit code.
int RunProgram(const TProgramStart& start = {});

// The name under which one copy runs. Each user runs a copy of his own: where
// the desktop gives no private runtime folder, the lock lies in the shared one.
inline constexpr QLatin1StringView SingleInstanceName{"FORMWELL - Taxform Preparation for 2012"};
QString SingleInstanceKey();

// The windows that live for the whole run, created in their fixed order (the
// main window first, the data module second) and destroyed in reverse, each
// kept in its form variable while it exists.
class TStartupForms {
public:
    TStartupForms() = default;
    ~TStartupForms();
    TStartupForms(const TStartupForms&) = delete;
    TStartupForms& operator=(const TStartupForms&) = delete;

    // The class names, in the order of creation.
    static QStringList ClassNames();

    // Creates every window; on an error the ones created so far remain and
    // are destroyed with this object.
    void CreateAll(const std::function<void(QObject*)>& afterEach = {});
    // Destroys them, the last created first.
    void DestroyAll();
private:
    struct TCreated {
        QObject* Form;
        std::function<void()> Forget; // clears the form variable
    };
    std::vector<TCreated> FCreated;
};
