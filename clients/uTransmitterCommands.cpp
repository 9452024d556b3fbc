/*
 * Drives the transmitter dialog over the row in FWDM->Transmitter: showing it, editing it, saving
 * or dropping it, and filling it from last year's row. Ordinary edits reach the row through
 * FBinder. Passwords and PINs go through FSecrets instead, sealed on the way in and opened on the
 * way out, so LoadSecrets must follow an import or a switch of the fields they stand for. Whether
 * the row is in edit decides what Apply, Cancel and import do. The browser choice is kept apart
 * from the row and passes through the optional callbacks in FServices.
 */
#include "clients/uTransmitter.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "clients/BoundControls.h"
#include "clients/LocCliSupport.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "platform/SecretCipher.h"
#include "platform/SecretHash.h"

namespace {

const QString kTransmitterTitle = QStringLiteral("Transmitter / Submitter Information");

bool TransmitterEditing(const TDataSet& table)
{
    return table.State() == TDataSetState::Edit || table.State() == TDataSetState::Insert;
}

QString FillInText(const QLineEdit* edit)
{
    return FillInPasswordText(edit->text());
}

} // namespace

// Case and outer blanks do not count in a fill-in password: " abc1 " and "ABC1" both give "ABC1".
// The stored hash is made from this form, so a change here would stop existing hashes from
// matching.
QString FillInPasswordText(const QString& typed)
{
    return typed.trimmed().toUpper();
}

// The typed text must already have gone through FillInPasswordText, as it is compared as it
// stands. With nothing stored only an empty entry matches. Stored clear text is normalised first,
// so a stored "abc" matches a typed "ABC" but not a raw "abc".
bool FillInPasswordMatches(const QString& typed, const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return typed.isEmpty();
    if (IsHashedSecret(stored))
        return VerifySecret(typed, stored);
    return stored.trimmed().toUpper() == typed; // an earlier version's clear text
}

// ---- Showing and the row's state ----------------------------------------------------------------

void TfmTransmitterInformation::FormShow()
{
    FShown = true;
    raise();
    if (FServices.LoadSettings)
        FServices.LoadSettings();
    SetEditsAutoSelect(this, ClientServiceFlag(FServices.AutoSelect));
    FBrowserChoiceShown = ClientServiceFlag(FServices.IntegratedBrowser);
    SetBrowserChoice(FBrowserChoiceShown);
    QWidget* focus = edName1;
    int page = 0;
    // The first flag set wins, in the order TCC, company, submitter, submitter contact; the last
    // two also need page 1. With no flag the focus goes to edName1 on page 0.
    if (FFocusTcc)
        focus = edTCC;
    else if (FFocusCompany)
        focus = edCompanyName1;
    else if (FFocusSubmitter)
        focus = edSubmitterName, page = 1;
    else if (FFocusSubmitterContact)
        focus = edSubmitterContact, page = 1;
    FFocusTcc = FFocusCompany = FFocusSubmitter = FFocusSubmitterContact = false;
    PageControl->setCurrentIndex(page);
    focus->setFocus();
}

void TfmTransmitterInformation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FShown)
        FormShow();
    FShown = true;
}

void TfmTransmitterInformation::StateChanged()
{
    bApply->setEnabled(TransmitterEditing(FWDM->Transmitter));
}

// Import is offered only for an open table whose longer text fields are all blank. Strings of size
// 1 and other field types are passed over, so a one-character flag does not block it, while a
// Name1 holding "Acme" does.
void TfmTransmitterInformation::UpdateRollForward()
{
    TTable& table = FWDM->Transmitter;
    bool blank = table.Active();
    for (int i = 0; blank && i < table.FieldCount(); ++i) {
        const TField& field = table.Fields(i);
        if (field.FieldKind() == TFieldKind::Data && field.DataType() == TFieldType::String && field.Size() > 1)
            blank = field.AsString().trimmed().isEmpty();
    }
    bImport->setEnabled(blank);
}

// ---- The sealed fields ------------------------------------------------------------------------

const TSecretCipher* TfmTransmitterInformation::Cipher()
{
    // After one failure the answer stays null without another try, so the message box comes up
    // once and not for each secret.
    if (FCipherFailed)
        return nullptr;
    try {
        return &FWDM->Secrets();
    } catch (const ESecretKeyError& error) {
        FCipherFailed = true;
        for (const TTransmitterSecret& secret : FSecrets)
            secret.Edit->setEnabled(false);
        ShowMessageBox(error.Message() + QStringLiteral("\r\n\r\nPasswords and PINs cannot be shown or changed."),
                       kTransmitterTitle, mbOK, mbDefFirst, mbIconStop);
        return nullptr;
    }
}

void TfmTransmitterInformation::BindSecrets(bool test)
{
    // The list is built once, because the lambdas hold references to its elements; rebuilding or
    // growing it later could leave them dangling.
    if (FSecrets.empty()) {
        FSecrets = {{edIRSPassword, {}}, {edIRSPIN, {}}, {edSSAPassword, QStringLiteral("SPSWD")}};
        for (TTransmitterSecret& secret : FSecrets)
            connect(secret.Edit, &QLineEdit::textEdited, this,
                    [this, &secret] { RunClientHandler([this, &secret] { SecretEdited(secret); }); });
    }
    // Elements 0 and 1 are the IRS password and PIN, by the order of the list above. They move
    // between the ordinary and the test fields; the SSA password keeps SPSWD in both modes.
    FSecrets[0].Field = test ? QStringLiteral("TTPSWD") : QStringLiteral("TPSWD");
    FSecrets[1].Field = test ? QStringLiteral("TTPIN") : QStringLiteral("TPIN");
    edIRSUserID->SetDataField(FBinder.get(), test ? QStringLiteral("TTUID") : QStringLiteral("TUID"));
    LoadSecrets();
}

void TfmTransmitterInformation::LoadSecrets()
{
    TTable& table = FWDM->Transmitter;
    bool unreadable = false;
    for (TTransmitterSecret& secret : FSecrets) {
        const QString stored = table.Active() ? table.FieldByName(secret.Field).AsString() : QString();
        std::optional<QString> clear = QString();
        if (!stored.isEmpty()) {
            const TSecretCipher* cipher = Cipher();
            clear = cipher ? cipher->Open(stored, secret.Field) : std::nullopt;
            // A missing cipher is left out here because Cipher() has already told the user; only a
            // value that would not open leads to the notice below.
            unreadable = unreadable || (cipher && !clear);
        }
        // Never the stored text: it stays in the row until a new value is typed.
        secret.Unreadable = !clear.has_value();
        // setText does not emit textEdited, so filling the edit does not come back through
        // SecretEdited and put the row in edit.
        secret.Edit->setText(clear.value_or(QString()));
    }
    if (unreadable && FServices.ShowNotification)
        FServices.ShowNotification(kTransmitterTitle,
                                   QStringLiteral("A stored password or PIN could not be read on this installation.\r\n"
                                                  "Type it again to replace it."));
}

// Runs on each change the user types, so the row holds the sealed form of what the edit shows.
// Without a cipher, or when the row cannot be put in edit, the edit goes back to the stored value
// and the row's field is left alone.
void TfmTransmitterInformation::SecretEdited(TTransmitterSecret& secret)
{
    const TSecretCipher* cipher = Cipher();
    // Putting the row in edit announces a new record: the edit keeps what was typed.
    FWritingSecret = true;
    const bool editing = cipher && FBinder->BeginEdit();
    FWritingSecret = false;
    if (!editing) {
        LoadSecrets();
        return;
    }
    FWDM->Transmitter.FieldByName(secret.Field).SetAsString(cipher->Seal(secret.Edit->text(), secret.Field));
    secret.Unreadable = false;
}

void TfmTransmitterInformation::cbIRSTESTClick()
{
    BindSecrets(cbIRSTEST->isChecked());
    ShowIrsTestNotice();
}

void TfmTransmitterInformation::ShowIrsTestNotice()
{
    if (cbIRSTEST->isChecked() && FServices.ShowNotification)
        FServices.ShowNotification(gbIRSFIRE->title().remove(u'&').trimmed(),
                                   QStringLiteral("Enter the values to use when testing with IRS FIRE"));
    else if (FServices.ShowNotification)
        FServices.ShowNotification(QString(), QString());
}

// ---- OK, Apply, Cancel ------------------------------------------------------------------------------

bool TfmTransmitterInformation::bApplyClick()
{
    TTable& table = FWDM->Transmitter;
    if (TransmitterEditing(table)) {
        // The data module's handler tells the user; the row stays in edit.
        table.Post();
    }
    SaveBrowserChoice();
    if (!TransmitterEditing(table))
        bOkay->setFocus();
    UpdateRollForward();
    return true;
}

void TfmTransmitterInformation::bOkayClick()
{
    bApplyClick();
    accept();
}

// Escape and closing the window end here too, as Qt sends both to reject(). The question comes up
// only for a row in edit or a browser choice that differs from the last saved one.
void TfmTransmitterInformation::reject()
{
    TTable& table = FWDM->Transmitter;
    const bool changed = TransmitterEditing(table) || IntegratedBrowserChosen() != FBrowserChoiceShown;
    if (changed && !ConfirmCancelChanges())
        return;
    if (TransmitterEditing(table))
        table.Cancel();
    QDialog::reject();
}

bool TfmTransmitterInformation::IntegratedBrowserChosen() const
{
    return findChild<QRadioButton*>(QStringLiteral("rbIntegratedBrowser"))->isChecked();
}

void TfmTransmitterInformation::SetBrowserChoice(bool integrated)
{
    findChild<QRadioButton*>(integrated ? QStringLiteral("rbIntegratedBrowser") : QStringLiteral("rbDefaultBrowser"))
        ->setChecked(true);
    // setChecked does not emit clicked, so the security group is brought into line by hand.
    rgBrowserToUseClick();
}

void TfmTransmitterInformation::SaveBrowserChoice()
{
    FBrowserChoiceShown = IntegratedBrowserChosen();
    if (FServices.SetIntegratedBrowser)
        FServices.SetIntegratedBrowser(FBrowserChoiceShown);
}

void TfmTransmitterInformation::rgBrowserToUseClick()
{
    const bool integrated = IntegratedBrowserChosen();
    gbSecurity->setEnabled(integrated);
}

// ---- Roll forward, company, EIN ---------------------------------------------------------------

void TfmTransmitterInformation::bImportClick()
{
    TTable& table = FWDM->Transmitter;
    TTable& prior = FWDM->RollForwardTable;
    // Called before opening, after a failure, on a No and at the end, so that the prior-year
    // connection does not stay open behind the import.
    const auto disconnect = [&] {
        LocCliQuietly([&] { prior.Close(); });
        LocCliQuietly([] { FWDM->ClosePriorYear(); });
    };
    disconnect();
    try {
        prior.SetTableName(QStringLiteral("Transmitter"));
        prior.Open();
        prior.First();
    } catch (const std::exception&) {
        disconnect();
        ErrorAbort(QStringLiteral("Failed to open prior year transmitter information.\r\n") + LoadStr(140));
    }
    // No keeps what was typed: only a Yes gives it up for last year's row.
    if (TransmitterEditing(table)) {
        Prompter().Beep(TBeepKind::Default);
        if (ConfirmImport(QStringLiteral("Any changes you have already made will be lost!")) != idYes) {
            disconnect();
            return;
        }
    }
    try {
        TLocCliBusyCursor busy;
        // A row already in edit is taken over as it is. Otherwise an empty table gets a new row
        // and a filled one has its current row changed, so the import adds no second row.
        if (!TransmitterEditing(table)) {
            if (table.IsEmpty())
                table.Insert();
            else
                table.Edit();
        }
        CopyRowByFieldName(prior, table);
        table.Post();
    } catch (...) {
        disconnect();
        // Cancel drops the half-copied row, and the secret edits are filled again because they do
        // not follow the table by themselves. The error then goes on to the caller.
        LocCliQuietly([&] { table.Cancel(); });
        LoadSecrets();
        throw;
    }
    disconnect();
    LoadSecrets();
    UpdateRollForward();
}

void TfmTransmitterInformation::bCompanyIsTransmitterClick()
{
    TTable& table = FWDM->Transmitter;
    if (!table.Active() || !FBinder->BeginEdit())
        return;
    for (const auto& [target, source] : {std::pair{"CompanyName1", "Name1"}, {"CompanyName2", "Name2"},
                                         {"CompanyAddress", "Address"}, {"CompanyCity", "City"},
                                         {"CompanyState", "State"}, {"CompanyZip", "Zip"}})
        table.FieldByName(QLatin1StringView(target))
            .SetAsString(table.FieldByName(QLatin1StringView(source)).AsString());
    edCompanyName1->setFocus();
}

// Fills a blank EIN from the TIN: with TIN "123456789" and no EIN both become equal, while an EIN
// already there is kept. It acts only on a row in edit, so walking through the fields does not
// start a change.
void TfmTransmitterInformation::edTINExit()
{
    TTable& table = FWDM->Transmitter;
    if (TransmitterEditing(table) && table.FieldByName(QStringLiteral("EIN")).AsString().trimmed().isEmpty())
        table.FieldByName(QStringLiteral("EIN")).SetAsString(table.FieldByName(QStringLiteral("TIN")).AsString());
}

// ---- The fill-in password --------------------------------------------------------------------------

void TfmTransmitterInformation::bSubmitPasswordClick()
{
    TTable& table = FWDM->Transmitter;
    const QString current = FillInText(edCurrentPassword);
    const QString typed = FillInText(edNewPassword);
    // An empty field is matched by an empty entry, so a first password can be set without a
    // current one. Both checks come before the row is touched and count on ErrorAbort to leave the
    // method.
    if (!FillInPasswordMatches(current, table.FieldByName(QStringLiteral("FPSWD")).AsString())) {
        edCurrentPassword->setFocus();
        ErrorAbort(current.isEmpty() ? QStringLiteral("You must specify the currently recorded password")
                                     : QStringLiteral("Currently recorded password does not match"));
    }
    if (typed != FillInText(edVerifyPassword)) {
        edNewPassword->setFocus();
        ErrorAbort(QStringLiteral("New password and verify password do not match"));
    }
    if (!FBinder->BeginEdit())
        return;
    // An empty new password clears the field instead of storing a hash of empty text, because
    // FillInPasswordMatches takes an empty field to mean that no password is set.
    table.FieldByName(QStringLiteral("FPSWD")).SetAsString(typed.isEmpty() ? QString() : HashSecret(typed));
    // This posts the whole row, so other edits pending in the window go along with the password.
    bApplyClick();
    for (QLineEdit* edit : {edCurrentPassword, edNewPassword, edVerifyPassword})
        edit->clear();
    if (FServices.ShowNotification)
        FServices.ShowNotification(QStringLiteral("Integrated Browser"),
                                   typed.isEmpty() ? QStringLiteral("Password has been erased.")
                                                   : QStringLiteral("New password has been recorded."));
}

// ---- Web pages ----------------------------------------------------------------------------------

void TfmTransmitterInformation::OpenAddress(const QString& address)
{
    if (FServices.OpenUrl && address.startsWith(QLatin1StringView("https://")))
        FServices.OpenUrl(address);
}

// ---- Keys and focus ------------------------------------------------------------------------------

void TfmTransmitterInformation::keyPressEvent(QKeyEvent* event)
{
    if (!HandleDialogPageKeys(event, PageControl, bOkay))
        QDialog::keyPressEvent(event);
}

bool TfmTransmitterInformation::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)
        && HandleFormKeyPress(this, static_cast<QKeyEvent*>(event), ClientServiceFlag(FServices.EnterIsTab),
                              ClientServiceFlag(FServices.AutoMaticReturn)))
        return true;
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return QDialog::eventFilter(watched, event);
    const bool in = type == QEvent::FocusIn;
    auto* widget = static_cast<QWidget*>(watched);
    if (watched == edTCC)
        for (QLabel* label : lbNeedTcc)
            label->setVisible(in);
    if (!in && (watched == edTIN || watched == edPIN))
        RunClientHandler([this] { edTINExit(); });
    if (watched == edIRSPassword) {
        lbPasswordIsCaseSensitive->setVisible(in);
        if (in)
            tmCaseSensitiveBlink->start();
        else
            tmCaseSensitiveBlink->stop();
        if (in && FServices.ShowCapsLockNotice)
            FServices.ShowCapsLockNotice();
    }
    if (watched == edNewPassword && in)
        lbFillInNote->show();
    // The test waits for the event loop to finish the focus change. Moving between edits inside
    // the group thus keeps the note, and leaving the group hides it.
    if (!in && gbSecurity->isAncestorOf(widget))
        QTimer::singleShot(0, this, [this] {
            if (!gbSecurity->isAncestorOf(focusWidget()))
                lbFillInNote->hide();
        });
    const QString name = watched->objectName();
    if (name == QLatin1StringView("edContactTelephone") || name == QLatin1StringView("edSubmitterTelephone"))
        if (FServices.ShowMessagePane)
            FServices.ShowMessagePane(in ? QStringLiteral("Telephone + extension (unformatted)") : QString());
    if (gbTransmitterCorrespondence->isAncestorOf(widget))
        QTimer::singleShot(0, this, [this] {
            bCompanyIsTransmitter->setVisible(gbTransmitterCorrespondence->isAncestorOf(focusWidget()));
            bCompanyIsTransmitter->setEnabled(FWDM->Transmitter.Active());
        });
    if (gbIRSFIRE->isAncestorOf(widget))
        QTimer::singleShot(0, this, [this] {
            if (gbIRSFIRE->isAncestorOf(focusWidget()))
                ShowIrsTestNotice();
            else if (FServices.ShowNotification)
                FServices.ShowNotification(QString(), QString());
        });
    return QDialog::eventFilter(watched, event);
}
