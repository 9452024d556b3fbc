#pragma once
// The transmitter and submitter window: edits the one Transmitter row (the
// transmitter of the IRS files, the submitter of the SSA files and the portal
// logins of the integrated browser). Created by the main window per use,
// shown modally and freed.
//
// The portal passwords and PINs never leave this window in clear: the masked
// edits hold the clear text, the row only ever the sealed form of the
// installation's cipher. The fill-in password is only compared, so the row
// keeps a salted hash of it.
#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "clients/ClientServices.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TDBBinder;
class TDBEdit;
class TDBRadioGroup;
class TSecretCipher;
class Tfm4419Options;

// The fill-in password as it is compared and hashed: trimmed, in capitals.
QString FillInPasswordText(const QString& typed);
// True when the normalised text is the stored fill-in password (its hash; a
// blank stored one matches only a blank text). The integrated browser asks
// with the same check, so one password passes in both places.
bool FillInPasswordMatches(const QString& typed, const QString& stored);

// One masked edit of a sealed field: shows the opened value, seals what is typed.
struct TTransmitterSecret {
    QLineEdit* Edit = nullptr;
    QString Field;
    bool Unreadable = false; // the stored value did not open
};

class TfmTransmitterInformation : public QDialog {
    Q_OBJECT
public:
    explicit TfmTransmitterInformation(const TClientServices& services, QWidget* parent = nullptr);
    ~TfmTransmitterInformation() override;

    void SetFocusTcc() { FFocusTcc = true; }
    void SetFocusCompany() { FFocusCompany = true; }
    void SetFocusSubmitter() { FFocusSubmitter = true; }
    void SetFocusSubmitterContact() { FFocusSubmitterContact = true; }

    // Handlers.
    void FormShow();
    void bOkayClick();
    bool bApplyClick();
    void bImportClick();
    void bCompanyIsTransmitterClick();
    void edTINExit();
    void cbIRSTESTClick();
    void rgBrowserToUseClick();
    void bSubmitPasswordClick();
    void sbPrint4419Click();
    // The Print button of the Form 4419 options.
    void PrintForm4419(Tfm4419Options& options);
    void UpdateRollForward();
    void SecretEdited(TTransmitterSecret& secret);

    QTabWidget* PageControl = nullptr;
    TDBEdit* edTIN = nullptr;
    TDBEdit* edTCC = nullptr;
    QToolButton* sbPrint4419 = nullptr;
    TDBEdit* edName1 = nullptr;
    TDBEdit* edEIN = nullptr;
    TDBEdit* edPIN = nullptr;
    TDBEdit* edSubmitterName = nullptr;
    TDBEdit* edSubmitterContact = nullptr;
    TDBEdit* edCompanyName1 = nullptr;
    QGroupBox* gbTransmitterCorrespondence = nullptr;
    QPushButton* bCompanyIsTransmitter = nullptr;
    QLabel* lbNeedTcc[3] = {};
    QGroupBox* gbIRSFIRE = nullptr;
    TDBEdit* edIRSUserID = nullptr;
    QLineEdit* edIRSPassword = nullptr;
    QLineEdit* edIRSPIN = nullptr;
    QCheckBox* cbIRSTEST = nullptr;
    QLabel* lbPasswordIsCaseSensitive = nullptr;
    QTimer* tmCaseSensitiveBlink = nullptr; // blinks the label while the IRS password has the focus
    QLineEdit* edSSAPassword = nullptr;
    QGroupBox* rgBrowserToUse = nullptr;
    QGroupBox* gbSecurity = nullptr;
    QLineEdit* edCurrentPassword = nullptr;
    QLineEdit* edNewPassword = nullptr;
    QLineEdit* edVerifyPassword = nullptr;
    QPushButton* bSubmitPassword = nullptr;
    QLabel* lbFillInNote = nullptr;
    QPushButton* bOkay = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bApply = nullptr;
    QPushButton* bImport = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void FormCreate();
    QWidget* BuildTransmitterPage();
    QWidget* BuildSubmitterPage();
    QWidget* BuildBrowserPage();
    void BuildButtons();
    QLineEdit* SecretEdit(const char* name, int width, const QString& picture);
    void BindSecrets(bool test);
    void ShowIrsTestNotice();
    void LoadSecrets();
    void StateChanged();
    bool IntegratedBrowserChosen() const;
    void SetBrowserChoice(bool integrated);
    void SaveBrowserChoice();
    void OpenAddress(const QString& address);
    const TSecretCipher* Cipher();

    TClientServices FServices;
    std::unique_ptr<TDBBinder> FBinder;
    std::vector<TTransmitterSecret> FSecrets; // IRS password, IRS PIN, SSA password
    bool FFocusTcc = false;
    bool FFocusCompany = false;
    bool FFocusSubmitter = false;
    bool FFocusSubmitterContact = false;
    bool FBrowserChoiceShown = false; // the choice the window opened with
    bool FCipherFailed = false;
    bool FShown = false;
    bool FWritingSecret = false;
};
