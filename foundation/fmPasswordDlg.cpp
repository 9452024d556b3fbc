/*
 * Takes a new password typed twice and enables OK only when the second entry matches the first.
 * VerifyChange is the one place that can turn OK on; PasswordChange turns it off, so touching the
 * first entry calls for the second to be edited again. accept relies on that button state. Around
 * each showing, FormShow and done call the Caps Lock callbacks, which the owner may leave unset.
 */
#include "foundation/fmPasswordDlg.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "foundation/DialogPlacement.h"
#include "foundation/Prompter.h"

TfmPasswordDlg* fmPasswordDlg = nullptr;

namespace {

constexpr int kMaxNewPassword = 15;

// Both entries get the same limit, so a long password cannot fail to match merely because one
// field cut it shorter.
QLineEdit* passwordEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    SetupPasswordEdit(edit, kMaxNewPassword);
    return edit;
}

// The buddy gives the & in the text its effect: the label's shortcut key moves the focus to that
// entry.
QLabel* labelFor(QWidget* parent, const QString& name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TfmPasswordDlg::TfmPasswordDlg(QWidget* parent) : QDialog(parent, kTopDialog)
{
    setObjectName(QStringLiteral("fmPasswordDlg"));
    setWindowTitle(QStringLiteral("Password Dialog"));
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(PadlockPixmap());
    // The entries come before their labels, which need them as buddies, and before the buttons,
    // since Qt's default tab order follows creation.
    Password = passwordEdit(this, QStringLiteral("Password"));
    Verify = passwordEdit(this, QStringLiteral("Verify"));
    Label1 = labelFor(this, QStringLiteral("Label1"), QStringLiteral("&Enter password:"), Password);
    Label2 = labelFor(this, QStringLiteral("Label2"), QStringLiteral("&Verify password:"), Verify);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    SetupOkCancel(this, OKBtn, CancelBtn);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(Label1, 0, 1);
    layout->addWidget(Password, 0, 2);
    layout->addWidget(Label2, 1, 1);
    layout->addWidget(Verify, 1, 2);
    layout->addLayout(buttons, 2, 0, 1, 3);

    connect(Password, &QLineEdit::textChanged, this, &TfmPasswordDlg::PasswordChange);
    connect(Verify, &QLineEdit::textChanged, this, &TfmPasswordDlg::VerifyChange);
}

// Enter confirms only a password that was typed the same way twice.
void TfmPasswordDlg::accept()
{
    if (OKBtn->isEnabled())
        QDialog::accept();
}

void TfmPasswordDlg::done(int result)
{
    // The dialog closes first and the notice is cleared afterwards, whether the result is OK or
    // Cancel.
    QDialog::done(result);
    if (CapsLockNotice.Clear)
        CapsLockNotice.Clear();
    // The notice goes at once, not after the caller's next step.
    QCoreApplication::processEvents();
}

void TfmPasswordDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfmPasswordDlg::FormShow()
{
    // An empty std::function throws when called, hence the test before each callback.
    if (CapsLockNotice.Show)
        CapsLockNotice.Show();
    Prompter().Beep(TBeepKind::Default);
    // Emptying the fields also leaves OK off: a change of Password disables it, and VerifyChange
    // then finds two equal but blank texts. Fields that were already empty send no signal, but OK
    // was off in that state anyway.
    Password->clear();
    Verify->clear();
    CentreOnScreen(this);
    raise();
    activateWindow();
    Password->setFocus();
}

void TfmPasswordDlg::PasswordChange()
{
    OKBtn->setEnabled(false);
}

void TfmPasswordDlg::VerifyChange()
{
    // The match is exact, including case and blanks: "abc" with "ab" or "Abc" keeps OK off, "abc"
    // twice turns it on, and two blanks in both fields match but are still refused.
    OKBtn->setEnabled(Verify->text() == Password->text() && !Password->text().trimmed().isEmpty());
}

#include "moc_fmPasswordDlg.cpp"
