#pragma once
// The export field chooser: the fields a file can hold, the ones chosen and
// their order, and the descriptive header line. Begin asks for the output
// file and hands the choice to the owner's export handler.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class TfmExportOptions : public QDialog {
    Q_OBJECT
public:
    // Writes the file: the dialog (for further options), the output file,
    // the chosen fields in order and whether the header line is wanted.
    using TExportHandler = std::function<void(TfmExportOptions& dialog, const QString& fileName,
                                              const QStringList& fields, bool includeHeader)>;

    explicit TfmExportOptions(QWidget* parent = nullptr);

    void SetTitle(const QString& name);
    void SetFileName(const QString& fileName);
    const QString& FileName() const { return FOutputFile; }
    // The folder the save dialog opens in.
    void SetExportDir(const QString& folder) { FExportDir = folder; }
    // The owner only documents who answers the handler; it is not kept.
    void SetOnExport(TExportHandler handler, QObject* owner = nullptr);
    // Comma text; "?" (the mark of a list never stored) or an unreadable
    // text leaves the list as it is.
    void SetAvailableFields(const QString& commaText);
    void SetSelectedFields(const QString& commaText);
    QString GetAvailableFields() const;
    QString GetSelectedFields() const;
    QStringList AvailableFields() const;
    QStringList SelectedFields() const;

    // The buttons' work, also reached from the lists.
    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExcAllBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void OKBtnClick();
    // Moves the chosen field at index from to the place of index to (to past
    // the end: to the end), as a drop in the chosen list does.
    void MoveSelectedField(int from, int to);
    void UpdateButtons();

    QLabel* SrcLabel;
    QListWidget* SrcList;
    QLabel* DstLabel;
    QListWidget* DstList;
    QToolButton* UpBtn;
    QToolButton* IncludeBtn;
    QToolButton* IncAllBtn;
    QToolButton* ExcludeBtn;
    QToolButton* ExcAllBtn;
    QToolButton* DownBtn;
    QCheckBox* IncludeHeader;
    QCheckBox* IncludeVoids;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void MoveItems(QListWidget* from, QListWidget* to);
    void SortAvailable();

    QString FTitle;
    QString FOutputFile;
    QString FExportDir;
    TExportHandler FOnExport;
    int FDragIndex = -1;
};

// The "Save Output As" question of a comma-text file: ".csv" or ".txt", a name
// typed without an extension takes ".csv". False when cancelled.
bool AskCommaTextOutputFile(const QString& folder, const QString& fileName, QString& chosen);
