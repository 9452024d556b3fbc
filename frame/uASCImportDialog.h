#pragma once
// The filtering choice of the text import: what the first reading found in
// the file, and whether only the lines of the active client are imported.
// One instance lives from the program's start to its end.
#include "frame/OKCANCL2.h"

#include <QString>

class QCheckBox;
class QLabel;
class QTimer;

class TfmASCImportDialog : public TOKRightDlg {
    Q_OBJECT
public:
    explicit TfmASCImportDialog(QWidget* parent = nullptr);

    void SetTaxForm(const QString& formName);
    void SetImportFolder(const QString& folder);
    void SetImportFile(const QString& fileName);
    void SetClientId(const QString& clientId);
    void SetTotalCount(int count);
    // Lines whose last field is the active client: filtering is offered only when there are some.
    void SetFilteredCount(int count);
    bool FilterByClient() const;
    bool FilteredLabelBlinks() const;

    QLabel* lbTaxForm;
    QLabel* lbImportPath;
    QLabel* lbImportFile;
    QLabel* lbTotalRecords;
    QLabel* lbFiltered;
    QLabel* lbFilteredRecords;
    QCheckBox* cbFiltered;
    QLabel* pnAllRecords;
    QPushButton* bHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateAllRecordsPanel();

    QString FFolder;
    QTimer* FBlink;
};

extern TfmASCImportDialog* fmASCImportDialog;
