#pragma once
// The SSA output dialogs: where "W2REPORT" goes, the submitter data it names,
// a resubmission with the identifier of the earlier file, and the states and
// foreign employees left out. The W-2 dialog also asks for a state file when
// exactly one state is left unchecked. Their callers caption them; the e-file
// runs read the choices afterwards. One instance of each lives from the
// program's start to its end.
#include <QDialog>
#include <QSet>
#include <QString>
#include <functional>

#include "efile/SelDrive.h"
#include "foundation/ProgramSettings.h"
#include "foundation/MainWindowServices.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The states and foreign employees a run leaves out, read from a dialog once:
// asking its boxes for each of a million employees would cost more than
// writing them.
struct TSsaExclusions {
    bool ExcludeForeign = false;
    QSet<QString> ExcludedStates; // two-letter codes, upper case
    // A blank state always; another when its item is checked. The state
    // records of a run leave out every state this holds.
    bool IsStateExcluded(const QString& state) const;

protected:
    // A code with no item is never checked.
    bool IsChecked(const QString& state) const;
};

// The W-2 rule: once any state is checked, an employee drops out only when
// both states are excluded, a blank one counting as excluded.
struct TW2Exclusions : TSsaExclusions {
    bool IsEmployeeExcluded(const QString& state1, const QString& state2, bool foreign) const;
};

// What the two SSA dialogs share; each adds its file's own reading, checks
// and exclusion rule.
class TSsaOutputDialog : public QDialog {
    Q_OBJECT
public:
    // ---- Choices read by the e-file run ----
    // The folder with a trailing "/".
    QString GetDestinationFolder() const { return gbDriveInfo->GetDestinationFolder(); }
    bool IsResubmission() const;
    bool IsStateExcluded(const QString& state) const;

    // The folder as the user chose it last, or the default one.
    void LoadFolderSetting();
    void SaveFolderSetting() const { gbDriveInfo->SaveFolderSetting(); }
    // Selects a folder (remembered for the user) and reads its file.
    void SetDestinationFolder(const QString& folder);
    // The resubmission data of the folder's file, read again; the folder
    // group shows its folder as soon as it changes.
    void RefreshDestination() { LoadQuietly(); }
    // Resubmission and identifier from the folder's W2REPORT, if any.
    virtual void LoadExistingFileOptions() = 0;
    void SetAllStates(bool checked) { StateList->SetAllStates(checked); }
    int CountIncludedStates() const { return StateList->CountIncludedStates(); }
    // Disabled only when nothing could be reported.
    void UpdateOkButton();

    // What showing does: the remembered folder, the choices reset; the
    // folder's file is read once the dialog is on the screen.
    void FormShow();
    // The checks of OK in their order; the dialog stays open after a refusal.
    virtual void bOkayClick() = 0;

    // Opens a help topic; unset: nothing.
    std::function<void(int topic)> ShowHelpTopic = ShowHelpTopicPage;

    TTransmitterGroup* gbSubmitterInformation;
    TTransmitterGroup* gbContactInformation;
    TEfileFolderGroup* gbDriveInfo;
    QToolButton* bFetchSubmitterRecord;
    QLabel* RzLabel1;
    TEfileStateList* StateList;
    QCheckBox* chExcludeForeign;
    QGroupBox* gbResub;
    QCheckBox* chWFID;
    QLabel* lbWFID;
    QLineEdit* edWFID;
    QToolButton* Image2;
    QPushButton* bOkay;
    QPushButton* bCancel;
    QPushButton* bHelp;

protected:
    struct TSsaDialogKind {
        const char* Name;        // the form's object name
        const char* FolderValue; // the remembered folder's setting
        QString TProgramFolders::* DefaultFolder; // created when missing
        int HelpTopic;
        const char* IdHint;      // the identifier edit's hint
        const char* StateHint;   // the state list's hint
    };
    TSsaOutputDialog(const TSsaDialogKind& kind, QWidget* parent);

    // The identifier typed when the file is a resubmission, else empty.
    QString ResubmissionId() const;
    void SetResubmission(bool resubmission, const QString& id);
    TSsaExclusions SsaExclusions() const;
    QString ReportFile() const { return gbDriveInfo->FilePath(QStringLiteral("W2REPORT")); }
    // The submitter data re-read; the first empty required value stops OK.
    void CheckSubmitter(bool emailRequired);
    // Yes/No with the dialog disabled meanwhile; anything but Yes ends OK.
    void ConfirmOrAbort(const QString& text);
    // When the folder holds W2REPORT: append to it, or end OK.
    void ConfirmAppend();
    void RefreshSubmitter();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildSubmitterGroups();
    void BuildDestination();
    void BuildStates();
    void BuildResubmission();
    void LoadQuietly();
    void OpenBusinessServicesOnline() const;

    QString TProgramFolders::* FDefaultFolder;
};

class TfmSelectDriveW2 : public TSsaOutputDialog {
    Q_OBJECT
public:
    explicit TfmSelectDriveW2(QWidget* parent = nullptr);
    ~TfmSelectDriveW2() override;

    // ---- Choices read by the e-file run ----
    // The state of a state file, set by OK; empty for the federal file.
    QString StateCode;
    // The wage file identifier when the file is a resubmission, else empty.
    QString GetResubmissionWfid() const { return ResubmissionId(); }
    TW2Exclusions Exclusions() const;
    bool IsEmployeeExcluded(const QString& state1, const QString& state2, bool foreign) const;

    void LoadExistingFileOptions() override;
    void bOkayClick() override;

    // The form the file is made for, set by the form window.
    QString FormName;

    QAction* StateListPopupSpecificState;

private:
    void StateListPopupPopup();
    void StateListPopupSpecificStateClick();
};

extern TfmSelectDriveW2* fmSelectDriveW2;
