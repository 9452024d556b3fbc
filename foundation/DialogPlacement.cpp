/*
 * Gives small dialogs their shared placement, password boxes, buttons and padlock picture.
 * CreateOkCancel makes the buttons and leaves their behaviour to SetupOkCancel, so dialogs with
 * buttons of their own get the same wiring.
 */
#include "foundation/DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar, and move also places the frame's corner, so the window is
    // centred as a whole and not just its contents.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->geometry().center());
    window->move(frame.topLeft());
}

void SetupPasswordEdit(QLineEdit* edit, int maxLength)
{
    edit->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*"; without it the widget style picks the masking character.
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    edit->setMaxLength(maxLength);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setBold(true);
    edit->setFont(font);
}

void SetupOkCancel(QDialog* dialog, QPushButton* ok, QPushButton* cancel)
{
    ok->setDefault(true);
    // An auto-default button takes over the Enter key when it gets the focus; OK is meant to keep
    // it.
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void CreateOkCancel(QDialog* dialog, const QString& okCaption, QPushButton*& ok, QPushButton*& cancel)
{
    ok = new QPushButton(okCaption, dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    SetupOkCancel(dialog, ok, cancel);
}

QPixmap PadlockPixmap()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 3));
    // Qt counts angles in sixteenths of a degree, so 180 * 16 is the upper half circle. The body
    // is painted after the shackle and covers its lower ends.
    painter.drawArc(QRect(9, 3, 14, 18), 0, 180 * 16);
    painter.drawLine(9, 12, 9, 15);
    painter.drawLine(23, 12, 23, 15);
    painter.setPen(QPen(QColor(0x80, 0x60, 0x10), 1));
    painter.setBrush(QColor(0xE0, 0xB0, 0x30));
    painter.drawRoundedRect(QRect(5, 14, 22, 16), 2, 2);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(14, 19, 4, 4));
    return pixmap;
}
