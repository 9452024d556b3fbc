#pragma once
// The "Warning Log": the findings of a batch run (Verify, a text import ...),
// one line each, shown together at the end of the run to be read and printed.
// A run clears it, adds lines, and shows it only when it holds a line.
#include <QMainWindow>
#include <QString>
#include <QStringList>

class QAction;
class QFont;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QStatusBar;

class TfmErrorLog : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmErrorLog(QWidget* parent = nullptr);

    // Empties the log and closes the window; called at the start of a run.
    void Clear();
    void AddLine(const QString& text);
    int LineCount() const;
    // A line written below the findings when the window is next shown.
    void AddSummaryLine(const QString& text);

    // The text of the log as it stands.
    QString Text() const;
    // Prints the log on the printer, with the caption as the job's title.
    bool PrintTo(QPrinter& printer) const;

    QPlainTextEdit* REdit;
    QStatusBar* StatusBar1;
    QLabel* StatusPane; // the one pane of StatusBar1
    QMenuBar* MainMenu1;
    QAction* Print1;

    // Asks for the printer in the top-most print dialog, then prints.
    void Print1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void PlaceOnScreen();
    void AppendClosingLines();
    void EmptyLog();

    QStringList FSummaryLines;
};

// Prints plain text in the given font, page after page, under the job title;
// a font sized in screen pixels prints as large as the screen shows it.
// False when the printer could not start the job: nothing was printed.
bool PrintPlainText(QPrinter& printer, const QString& title, const QString& text,
                    const QFont& font);
