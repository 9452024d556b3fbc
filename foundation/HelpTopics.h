#pragma once
// Every window and most controls carry a help topic; F1, or a window's Help
// button, opens the page of that topic as Help Topics does.
#include <QObject>

class QAbstractButton;
class QWidget;

// The topic of a control: the first one set on it or on a window around it
// (the properties "helpContext", "HelpContext" or "helpTopic"); 0 when none is.
int HelpTopicOf(const QWidget* widget);

// The button opens the page of its own topic (else its window's).
void ConnectHelpButton(QAbstractButton& button);

// F1 pressed anywhere in the program opens the page of the focused control.
class THelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
