#pragma once
// Frames, placement and common controls of the small windows that open
// centred on the screen and stay on top of the program's other windows.
#include <QString>
#include <Qt>

class QDialog;
class QPixmap;
class QWidget;

// A dialog frame with a caption but no border icons, above other windows.
inline constexpr Qt::WindowFlags kTopDialogNoIcons =
    Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// The same frame with the close box, for dialogs that may be cancelled.
inline constexpr Qt::WindowFlags kTopDialog = kTopDialogNoIcons | Qt::WindowCloseButtonHint;

// Centres the window on the screen it is on (the primary screen before it
// has one), at its current size.
void CentreOnScreen(QWidget* window);

class QLineEdit;
class QPushButton;

// A password edit that shows "*" for each character, in Courier New bold.
void SetupPasswordEdit(QLineEdit* edit, int maxLength);
// The OK (default) and Cancel buttons of a small modal dialog, wired to
// accept and reject.
void SetupOkCancel(QDialog* dialog, QPushButton* ok, QPushButton* cancel);
// Makes those two buttons, named "OKBtn" and "CancelBtn", the first with its caption.
void CreateOkCancel(QDialog* dialog, const QString& okCaption, QPushButton*& ok, QPushButton*& cancel);
// The padlock picture of the password dialogs.
QPixmap PadlockPixmap();
