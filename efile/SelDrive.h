#pragma once
// The IRS e-file output dialog: where the IRSTAX file goes and what kind of
// file it is (reporting year, test file, originals or corrections), which
// states and foreign recipients stay out, and the transmitter data the file
// names. Its caller captions it and sets the counts and the file types that
// have returns; the e-file run reads the choices afterwards.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QSet>
#include <QString>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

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
    void bFolderClick();
    void bExploreClick();
    // Leaving the type of file: a suggestion when it does not match the client.
    void rgPayerFileIndicatorExit();

    QString FormName;
    QString DefaultReportingYear;
    QString ReportingYear;
    // Opens a help topic; unset: nothing.
    std::function<void(int topic)> ShowHelpTopic;

    QGroupBox* gbTransmitterInformation;
    QGroupBox* gbReturnIRS;
    QGroupBox* gbDriveInfo;
    QLineEdit* edDestinationFolder;
    QToolButton* bFolder;
    QToolButton* bExplore;
    QLineEdit* edReportingYear;
    QCheckBox* cbTestMedia;
    QPushButton* bFetchTransmitterRecord;
    QLabel* lbCFSP;
    QListWidget* StateList;
    QLabel* lbOriginals;
    QLabel* lbCorrectedG;
    QLabel* lbCorrectedC;
    QGroupBox* rgPayerFileIndicator;
    QRadioButton* rbOriginals;
    QRadioButton* rbCorrectionG;
    QRadioButton* rbCorrectionC;
    QCheckBox* cbExcludeForeign;
    QPushButton* bEditTransmitter;
    QPushButton* bEditCorrespondenceInformation;
    QPushButton* bOkay;
    QPushButton* bCancel;
    QPushButton* bHelp;
    QLabel* statbarDestinationFolder;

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
    void FillStateList();
    void RefreshTransmitter();
    void RefreshDestination();
    void UpdateOkButton();
    void ShowCfspFiler();
    void CheckTransmitter();
    void EditTransmitter(const QString& requestedBy);

    QButtonGroup* FFileTypes;
    QString FFolder;
    QList<std::pair<QString, QLabel*>> FTransmitterLabels; // field, label
};

extern TfmSelectDrive* fmSelectDrive;
