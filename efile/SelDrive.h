#pragma once
// The IRS e-file output dialog: where the IRSTAX file goes and what kind of
// file it is. Its caller captions it and sets the counts and the file types
// that have returns.
// One instance lives from the program's start to its end.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TfmSelectDrive : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectDrive(QWidget* parent = nullptr);

    // Items of the type-of-file group.
    enum TFileType { FileOriginals = 0, FileCorrectionG = 1, FileCorrectionC = 2 };

    void SetFileTypeEnabled(int item, bool enabled);
    bool FileTypeEnabled(int item) const;
    // -1: none selected, so that the user must choose.
    void SetFileType(int item);
    int FileType() const;

    QString FormName;
    QString DefaultReportingYear;

    QLabel* lbOriginals;
    QLabel* lbCorrectedG;
    QLabel* lbCorrectedC;
    QGroupBox* rgPayerFileIndicator;
    QRadioButton* rbOriginals;
    QRadioButton* rbCorrectionG;
    QRadioButton* rbCorrectionC;
    QPushButton* bEditCorrespondenceInformation;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    QButtonGroup* FFileTypes;
};

extern TfmSelectDrive* fmSelectDrive;
