#pragma once
// The workstation setup's one window: the user locates FW2012 in the shared
// program folder and, once its version block proves it the 2012 program,
// gets a "Formwell 2012" launcher to it on the desktop.
#include <QWidget>

#include "foundation/ShellLnk.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class TAutoSize;

// The application title; the caption of the box that shows a failed check.
inline constexpr char kSetupTitle[] = "Formwell Concurrent User Setup";

// Throws EFwError with the reason when the file is not the 2012 program by
// its version block: the reader's own message, or the first of company,
// original file name, internal name and product version that differs.
void CheckProgramVersion(const QString& fileName);

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Image2;
    QLabel* Label3;
    QLabel* Image1;
    QLineEdit* RzButtonEdit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* RzPanel1;
    QFileDialog* OpenDialog1;
    TAutoSize* AutoSize1;

    // Browse for the program (the edit's button and Image2).
    void RzButtonEdit1ButtonClick();
    void RzButtonEdit1Change();
    // OK: check the file, then create the launcher on the desktop.
    void Button1Click();
    // Cancel, later Close: ends the program.
    void Button2Click();
    // Creates the launcher in the folder and tells the user how it went;
    // false when it could not be written.
    bool CreateProgramShortcut(TSpecialFolder folder, const QString& folderWords);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void FormCreate();

    bool FPlaced = false;
};
