#pragma once
// The list of the filers already in an e-file, shown before a run appends to
// it (Append or Cancel) or on its own (Close). It knows no file format: the
// writer fills its rows and captions.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;

class TfrmAppend : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAppend(QWidget* parent = nullptr);
    ~TfrmAppend() override;

    // A row: the caption and the six sub-items.
    void AddRow(const QStringList& cells);
    // The blinking warning that the current filer is already in the file.
    void ShowFilerOnFile();
    // Only Close, and no Append.
    void SetViewOnly(bool viewOnly);
    bool ViewOnly() const { return FViewOnly; }
    // The list printed on the report printer of the printer type.
    void RzToolButton1Click();

    QTreeWidget* ListView1;
    QLabel* lbARecords;
    QLabel* statusOnFile;
    QToolButton* RzToolButton1;
    QPushButton* bAppend;
    QPushButton* bCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void PlayDing();

    QTimer* FBlink;
    bool FViewOnly = false;
    bool FOnFile = false;
};

extern TfrmAppend* frmAppend;
