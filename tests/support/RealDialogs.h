#pragma once
// Lets the program's own message boxes, file dialogs and dialogs open for real
// under the offscreen platform, and answers each as a person would: the next
// queued answer gets the window once it has shown, and presses its buttons
// with QTest events. A window nobody answers is rejected and fails the test,
// so no test waits on a modal window.
//
//   TRealDialogs dialogs;
//   dialogs.Then([](QWidget& box) { ClickButton(box, QMessageBox::Yes); });
//   EXPECT_TRUE(ConfirmQuestion("Okay"));
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QMessageBox>
#include <deque>
#include <functional>

class QAbstractButton;
class QTableView;
class QWidget;
class TPrompter;

class TRealDialogs : public QObject {
public:
    using TAnswer = std::function<void(QWidget& window)>;

    TRealDialogs(); // the Qt prompter, allowed to open windows offscreen
    ~TRealDialogs() override;

    TRealDialogs& Then(TAnswer answer);
    // The titles of the modal windows shown, in order.
    const QStringList& Shown() const { return shown_; }
    int Pending() const { return int(answers_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Answer(QPointer<QWidget> window);

    TPrompter* previous_;
    std::deque<TAnswer> answers_;
    QStringList shown_;
};

// A left click on the button, as a person gives it.
void ClickButton(QAbstractButton* button);
// The standard button of a message box, clicked.
void ClickButton(QWidget& messageBox, QMessageBox::StandardButton button);
// The child button of that object name, clicked.
void ClickButton(QWidget& window, const char* objectName);
// A file name typed into Qt's own file dialog, and Save (or Open) pressed.
void SaveFileAs(QWidget& fileDialog, const QString& name);
// A click (or a double-click) on a row of the grid, as a person gives it; the
// grid then paints itself as the screen shows it.
void ClickRow(QTableView& grid, int row, bool twice = false);
// The rows the grid shows at once, the last one cut or not.
int RowsInView(const QTableView& grid);
