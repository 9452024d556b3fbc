/*
 * Runs a modal prompt that takes one entry and lets OK through only when it holds more than
 * blanks. A showing passes through showEvent to FormShow, which wipes the last entry and disables
 * OK; typing reaches PasswordChange, which sets OK from the text. accept looks at that same button
 * state, so the two cannot disagree. done puts back the captions kept by the constructor, which is
 * why a title from SetTitle lasts for one showing.
 */
#include "foundation/fmGetPasswordDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/DialogPlacement.h"
#include "foundation/Prompter.h"

TfmGetPasswordDlg* fmGetPasswordDlg = nullptr;

namespace {

constexpr int kMaxGetPassword = 32;

} // namespace

TfmGetPasswordDlg::TfmGetPasswordDlg(QWidget* parent) : QDialog(parent, kTopDialog)
{
    setObjectName(QStringLiteral("fmGetPasswordDlg"));
    setWindowTitle(QStringLiteral("Security"));
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(PadlockPixmap());
    GroupBox1 = new QGroupBox(QStringLiteral(" Password required "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Password = new QLineEdit(GroupBox1);
    Password->setObjectName(QStringLiteral("Password"));
    SetupPasswordEdit(Password, kMaxGetPassword);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    SetupOkCancel(this, OKBtn, CancelBtn);

    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(Password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0, Qt::AlignTop);
    layout->addWidget(GroupBox1, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);

    connect(Password, &QLineEdit::textChanged, this, &TfmGetPasswordDlg::PasswordChange);

    // Kept only after the title and the group box are set up, since done restores exactly these
    // texts.
    FDesignCaption = windowTitle();
    FDesignGroupCaption = GroupBox1->title();
}

void TfmGetPasswordDlg::SetTitle(const QString& text)
{
    setWindowTitle(text);
}

// Enter with an empty password confirms nothing.
void TfmGetPasswordDlg::accept()
{
    if (OKBtn->isEnabled())
        QDialog::accept();
}

void TfmGetPasswordDlg::done(int result)
{
    // The entry is left in place here, because the caller reads it after the dialog has closed;
    // FormShow wipes it at the next showing.
    QDialog::done(result);
    setWindowTitle(FDesignCaption);
    GroupBox1->setTitle(FDesignGroupCaption);
}

void TfmGetPasswordDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as on restoring a minimized window, and
    // must not wipe a half-typed entry.
    if (!event->spontaneous())
        FormShow();
}

void TfmGetPasswordDlg::FormShow()
{
    Prompter().Beep(TBeepKind::Default);
    Password->clear();
    // clear() sends no textChanged when the field was already empty, so OK is switched off here as
    // well.
    OKBtn->setEnabled(false);
    CentreOnScreen(this);
    raise();
    activateWindow();
    Password->setFocus();
}

void TfmGetPasswordDlg::PasswordChange()
{
    // Trimming serves the test only: three blanks keep OK off, while " a " turns it on and keeps
    // its blanks.
    OKBtn->setEnabled(!Password->text().trimmed().isEmpty());
}

#include "moc_fmGetPasswordDlg.cpp"
