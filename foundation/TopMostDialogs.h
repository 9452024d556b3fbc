#pragma once
// The common dialogs in a form that the main window keeps in front: while one
// of them is shown, it is the program's top-most dialog, which the main window
// brings back to the top whenever the program is activated.
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>

class QPrinter;

// The open top-most dialog; nullptr when none is shown.
QWidget* TopMostDialog();
// Called by the dialogs as they are shown and hidden.
void NoteTopMostDialog(QWidget* dialog, bool shown);

// A dialog of the platform that is the top-most dialog while it is shown.
template <class TDialog>
class TTopMost : public TDialog {
public:
    using TDialog::TDialog;
    // Runs the dialog modally; true when it was accepted.
    bool Execute() { return this->exec() == QDialog::Accepted; }

protected:
    void showEvent(QShowEvent* event) override
    {
        TDialog::showEvent(event);
        NoteTopMostDialog(this, true);
    }
    void hideEvent(QHideEvent* event) override
    {
        NoteTopMostDialog(this, false);
        TDialog::hideEvent(event);
    }
};

// The file and font dialogs are drawn by Qt rather than by the desktop, so
// that their window is ours to bring forward.
class TTopMostOpenDialog : public TTopMost<QFileDialog> {
    Q_OBJECT
public:
    explicit TTopMostOpenDialog(QWidget* parent = nullptr);
};

class TTopMostSaveDialog : public TTopMost<QFileDialog> {
    Q_OBJECT
public:
    explicit TTopMostSaveDialog(QWidget* parent = nullptr);
};

class TTopMostFontDialog : public TTopMost<QFontDialog> {
    Q_OBJECT
public:
    explicit TTopMostFontDialog(QWidget* parent = nullptr);
};

// The print dialog of the program printer unless another printer is given.
class TTopMostPrintDialog : public TTopMost<QPrintDialog> {
    Q_OBJECT
public:
    explicit TTopMostPrintDialog(QWidget* parent = nullptr, QPrinter* printer = nullptr);
};

// The choice of printer and its settings, without page range and copies.
class TTopMostPrinterSetupDialog : public TTopMost<QPrintDialog> {
    Q_OBJECT
public:
    explicit TTopMostPrinterSetupDialog(QWidget* parent = nullptr, QPrinter* printer = nullptr);
};
