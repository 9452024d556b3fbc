#pragma once
// The IRS e-file output dialog: where the IRSTAX file goes and what kind of
// file it is (reporting year, test file, originals or corrections), which
// states and foreign recipients stay out, and the transmitter data the file
// names. Its caller captions it and sets the counts and the file types that
// have returns; the e-file run reads the choices afterwards.
// One instance lives from the program's start to its end.
// Also the pieces the SSA output dialogs share with it: the Transmitter
// groups and their checks, the state list and the destination folder.
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QSet>
#include <QString>
#include <functional>
#include <initializer_list>
#include <span>
#include "foundation/MainWindowServices.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class TTable;

// ---- What the e-file output dialogs share ----

// One label of a Transmitter field in an output dialog.
struct TTransmitterLabel {
    const char* Name;    // the label's object name
    const char* Field;   // the Transmitter field it shows
    const char* Caption; // shown before it; "" for none
    bool Beside = false; // on the line of the label before it (city, state, ZIP)
};

// A group of Transmitter labels with its "Edit" button, which opens the
// main window's transmitter window on the page the request names.
class TTransmitterGroup : public QGroupBox {
public:
    TTransmitterGroup(const QString& caption, const char* name, std::span<const TTransmitterLabel> labels,
                      const char* editName, const QString& editRequest, QWidget* parent);
    QPushButton* EditButton() const { return FEdit; }
    // The labels from the Transmitter row as it is now.
    void Refresh();
    // After the transmitter window closed.
    std::function<void()> Edited;

private:
    QList<std::pair<QString, QLabel*>> FLabels; // field, label
    QPushButton* FEdit;
};

// The Transmitter row of the data module; nullptr while it is not open.
TTable* OutputDialogTransmitter();

// A Transmitter field that a file cannot go without, and how the refusal
// names it: the caption of group Group of the dialog, then Item.
struct TTransmitterRequirement {
    const char* Field;
    int Group;
    const char* Item;
};
// The first empty requirement (trimmed) ends the command with string 1028.
void CheckTransmitterRequirements(std::span<const TTransmitterRequirement> requirements,
                                  std::initializer_list<const QGroupBox*> groups);

// The 62 states of the fixed state list, each the code, two blanks and the
// name in parentheses, sorted; a checked state is left out of the file. Its
// pop-up menu checks or unchecks them all; a dialog may add items to it.
class TEfileStateList : public QListWidget {
    Q_OBJECT
public:
    explicit TEfileStateList(QWidget* parent);
    void SetAllStates(bool checked);
    int CountIncludedStates() const;
    int CountExcludedStates() const;
    // The codes of the checked items, upper case.
    QSet<QString> ExcludedStates() const;
    QListWidgetItem* ItemOfState(const QString& code) const;

    QMenu* StateListPopup;
    QAction* StateListPopupCheckAll;
    QAction* StateListPopupUnCheckAll;

signals:
    // An item was checked or unchecked, by the user or by the pop-up.
    void ChecksChanged();

private:
    void ShowPopup(const QPoint& position);
};

// The destination folder of an output dialog: a read-only edit with a
// button that chooses the folder (remembered for the user) and one that
// opens it on the desktop, and the dialog's status bar that shows it.
// Rows of the dialog's own go into Grid() below the edit.
class TEfileFolderGroup : public QGroupBox {
    Q_OBJECT
public:
    // fileName names the file in the folder dialog's title; valueName is
    // the remembered setting; the status bar is made a child of dialog.
    TEfileFolderGroup(const QString& fileName, const QString& valueName, QWidget* dialog);

    // The remembered folder; when it is gone, the default one (created).
    void LoadFolderSetting(const QString& defaultFolder);
    void SaveFolderSetting() const;
    void SetFolder(const QString& folder);
    QString Folder() const { return FFolder; }
    // The folder with a trailing "/".
    QString GetDestinationFolder() const;
    QString FilePath(const QString& name) const;
    QGridLayout* Grid() const { return FGrid; }

    QLineEdit* edDestinationFolder;
    QToolButton* bFolder;
    QToolButton* bExplore;
    QLabel* statbarDestinationFolder;

signals:
    // The folder dialog closed, whether a folder was chosen or not.
    void FolderDialogClosed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ChooseFolder();
    void Explore() const;

    QString FTitle;
    QString FValueName;
    QString FFolder;
    QGridLayout* FGrid;
};

// An output dialog's layout: its two columns, its buttons on the right below
// them, its status bar last; and the key rule of the data-entry windows on
// every control (Enter as Tab, automatic advance, as the user's preferences say).
void ArrangeOutputDialog(QDialog& dialog, QLayout* left, QLayout* right, std::initializer_list<QPushButton*> buttons,
                         QWidget* statusBar);

// Which recipients a run leaves out, read from the dialog once: asking its
// boxes for each of a million returns would cost more than writing them.
struct TIrsRecipientChoice {
    int FileType = -1;
    bool ExcludeForeign = false;
    QSet<QString> ExcludedStates; // two-letter codes, upper case
    // A foreign recipient by the foreign box; another by its state.
    bool Excluded(const QString& state, bool foreign) const;
};

class TfmSelectDrive : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectDrive(QWidget* parent = nullptr);
    ~TfmSelectDrive() override;

    // Items of the type-of-file group.
    enum TFileType { FileOriginals = 0, FileCorrectionG = 1, FileCorrectionC = 2 };

    void SetFileTypeEnabled(int item, bool enabled);
    bool FileTypeEnabled(int item) const;
    // -1: none selected, so that the user must choose.
    void SetFileType(int item);
    int FileType() const;

    // ---- Choices read by the e-file run ----
    // The folder with a trailing "/".
    QString GetDestinationFolder() const;
    bool IsPriorYearData() const { return ReportingYear != u"2012"; }
    bool IsTestFile() const;
    bool IsOriginalFile() const { return FileType() == FileOriginals; }
    bool IsCorrectedGFile() const { return FileType() == FileCorrectionG; }
    bool IsCorrectedCFile() const { return FileType() == FileCorrectionC; }
    // A foreign recipient by the foreign box; another by its state's item.
    bool IsRecipientExcluded(const QString& state, bool foreign) const;
    TIrsRecipientChoice RecipientChoice() const;

    void SetTestFile(bool testFile);
    void SetReportingYear(const QString& year);
    // Year and test mark from the folder's IRSTAX file, when there is one.
    void LoadExistingFileOptions();
    // The selected folder (also remembered for the user).
    void SetDestinationFolder(const QString& folder);
    // Every state item checked or unchecked (the list's pop-up menu).
    void CheckAllStates(bool checked);

    // What showing does: the remembered folder, the choices reset.
    void FormShow();
    void bOkayClick();
    // Leaving the type of file: a suggestion when it does not match the client.
    void rgPayerFileIndicatorExit();

    QString FormName;
    QString DefaultReportingYear;
    QString ReportingYear;
    // Opens a help topic; unset: nothing.
    std::function<void(int topic)> ShowHelpTopic = ShowHelpTopicPage;

    TTransmitterGroup* gbTransmitterInformation;
    TTransmitterGroup* gbReturnIRS;
    TEfileFolderGroup* gbDriveInfo;
    QLineEdit* edReportingYear;
    QCheckBox* cbTestMedia;
    QPushButton* bFetchTransmitterRecord;
    QLabel* lbCFSP;
    TEfileStateList* StateList;
    QLabel* lbOriginals;
    QLabel* lbCorrectedG;
    QLabel* lbCorrectedC;
    QGroupBox* rgPayerFileIndicator;
    QRadioButton* rbOriginals;
    QRadioButton* rbCorrectionG;
    QRadioButton* rbCorrectionC;
    QCheckBox* cbExcludeForeign;
    QPushButton* bOkay;
    QPushButton* bCancel;
    QPushButton* bHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTransmitterGroups();
    void BuildDestination();
    void BuildStateList();
    void BuildFileType();
    void RefreshTransmitter();
    void RefreshDestination();
    void UpdateOkButton();
    void ShowCfspFiler();

    QButtonGroup* FFileTypes;
};

extern TfmSelectDrive* fmSelectDrive;
