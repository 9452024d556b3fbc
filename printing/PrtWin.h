#pragma once
// "Print Window (Screen Print)": the window's image, the printer it will go
// to (another can be chosen), and the print of the whole image scaled to one page.
#include <QDialog>
#include <QPixmap>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

class TPrintWindow : public QDialog {
    Q_OBJECT
public:
    explicit TPrintWindow(QWidget* parent = nullptr);

    // Captures the window's image and captions the group with the window's caption.
    void SetWindow(QWidget* window);
    // Selects the named printer; an unknown name warns and takes the default.
    void SetPrinter(const QString& printerName);
    // Prints the captured image; false after a printer error (the user was told).
    bool PrintImage();

    QLabel* lbPrinterToUse;
    QToolButton* sbPrinterSetup;
    QGroupBox* gbWindowToPrint;
    QLabel* imFormToPrint;
    QPushButton* pbOK;
    QPushButton* pbCancel;

    void accept() override;

private:
    void ShowPrinter();

    QWidget* FWindow = nullptr;
    QString FCaption;
    QPixmap FImage;
};
