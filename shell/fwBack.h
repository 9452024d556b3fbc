#pragma once
// The backup and restore window: copies the files of the data folder into one
// backup archive, verifies an archive and restores its files. The opener
// disconnects the databases for as long as the window is open.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "shell/BackupFile.h"
#include "foundation/MainWindowServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QAction;

class TfwBackup : public QDialog {
    Q_OBJECT
public:
    explicit TfwBackup(QWidget* parent = nullptr);
    ~TfwBackup() override;

    void SetBackupId(const QString& id);
    // A file of the folder to back up; the list is built from its folder.
    void SetSource(const QString& filePath);
    // The backup reminder shows the Backup page alone.
    void SetBackupOnly(bool backupOnly);

    QString SourceFolder() const { return FSourceFolder; }
    QString DefaultTitle() const;
    QString ArchiveName() const;

    // Backup page.
    QLabel* lbSourcePath = nullptr;
    QListWidget* FileListBox = nullptr;
    QLabel* gsUnselected = nullptr;
    QLabel* gsSelected = nullptr;
    QLabel* tsBytesSelected = nullptr;
    QLineEdit* edTitle = nullptr;
    QComboBox* coDestinationDrive = nullptr;
    QLineEdit* DestinationDirListBox = nullptr;
    QProgressBar* BackupProgress = nullptr;
    QPushButton* bBackup = nullptr;
    QPushButton* bHelp = nullptr;
    QPushButton* bClose = nullptr;
    QAction* popupSelectAll = nullptr;
    QAction* popupResetAll = nullptr;
    QAction* popupRefresh = nullptr;
    // Restore page.
    QComboBox* coSourceDrive = nullptr;
    QLineEdit* SourceDirListBox = nullptr;
    QListWidget* ArchiveListBox = nullptr;
    QLineEdit* edArchiveTitle = nullptr;
    QLabel* gsFiles = nullptr;
    QLabel* gsSize = nullptr;
    QPlainTextEdit* meContents = nullptr;
    QRadioButton* rbOriginal = nullptr;
    QRadioButton* rbOtherDrive = nullptr;
    QComboBox* coRestoreDestination = nullptr;
    QProgressBar* RestoreProgress = nullptr;
    QPushButton* bRefresh = nullptr;
    QPushButton* bVerify = nullptr;
    QPushButton* bRestore = nullptr;
    QPushButton* bRestoreClose = nullptr;
    QAction* popupDelete = nullptr;
    QPushButton* bRestoreHelp = nullptr;
    // The pop-up of both folder lists: back to the backup folder.
    QAction* popupDefaultFolder = nullptr;
    // Errors page.
    QPlainTextEdit* meErrors = nullptr;
    QTabWidget* PageControl = nullptr;
    TBackupFile Backupfile1;

    void bBackupClick();
    void bRestoreClick();
    void bVerifyClick();
    void ArchiveListBoxClick();
    void RefreshArchiveList();
    // "&Refresh" and F5 in the drive or folder list.
    void RefreshClick();
    void DeleteArchiveClick();
    void BuildFileList();
    void SelectAll();
    void ResetAll();
    void CountFiles();
    void DefaultFolderClick();
    // The help topic of the page shown: the Backup page's or the Restore page's.
    int HelpTopic() const;
    void HelpClick();
    std::function<void(int topic)> ShowHelpTopic = ShowHelpTopicPage;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    enum class TMode { Idle, Backup, Restore, Verify };
    QWidget* BuildBackupPage();
    QWidget* BuildRestorePage();
    void UpdateBackupButtons();
    void ClearArchiveDisplay();
    void SetBusy(bool busy);
    void StartErrors(TMode mode);
    void AddError(const QString& text);
    void ShowErrors();
    QString SelectedArchive() const;
    bool RestoreTarget(QString& target);
    QString OtherDriveRoot() const;
    void RunArchiveCheck(TMode mode);

    TMode FMode = TMode::Idle;
    QString FBackupId;
    QString FSourceFolder;
    QString FRestoreFolder;
    int FVerifyCount = 0;
    int FArchiveFileCount = 0;
};
