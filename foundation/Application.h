#pragma once
// The program's application object. Exceptions that leave an event handler
// end there: the silent abort is discarded, any other is shown in the
// application's error box, and the event loop goes on.
#include <QApplication>
#include <exception>
#include <functional>

class TFwApplication : public QApplication {
    Q_OBJECT
public:
    TFwApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery of an event under the event loop's guard: an exception
    // that leaves it is shown by ShowException and the delivery reports false.
    static bool DeliverGuarded(const std::function<bool()>& deliver);

    // Shows an exception the way the event loop does: nothing for the silent
    // abort, the message in the error box for any other.
    static void ShowException(std::exception_ptr error);
};
