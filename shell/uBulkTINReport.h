#pragma once
// The IRS answer to a bulk TIN matching request, or a Missing-TIN file the
// program wrote itself: checked line by line, shown in the results window,
// and its result codes posted back to the returns and the recipient master.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QAction;
class TFWDM;
class TMemTable;

// The descriptions of the result codes 0 to 8, as the window and report show them.
extern const std::array<QString, 9> BulkTinResultDescriptions;

// The problems of one trimmed response line, in the order the error lists
// them; empty for a valid line.
QString BulkTinLineProblems(const QString& line);

struct TBulkTinResponse {
    QStringList Lines;          // trimmed, without a final empty line
    bool MissingTinMode = false;
};
// Reads and checks the text file (sourceFile is the one chosen, an archive
// perhaps). Raises EFwError with the error box's text for a file that cannot
// be read, is empty, or holds one bad line.
TBulkTinResponse ReadBulkTinResponse(const QString& textFile, const QString& sourceFile);

// A response line cut into the result table's fields.
struct TBulkTinResult {
    QString TinType;
    QString Tin;
    QString Recipient;
    QString ClientId;
    QString FormId;
    qint64 BulkTinId = 0;
    QString ResultCode;
};
TBulkTinResult ParseBulkTinLine(const QString& line);
// "EIN", "SSN" or "N/A" for the file's TIN type.
QString BulkTinTypeOfTin(const QString& tinTypeCode);
// The FormName of the form type with that table prefix; empty when none.
QString BulkTinFormDesc(const QString& formId);

struct TBulkTinPostResult {
    int Posted = 0;  // lines whose statements ran
    int Failed = 0;  // statements that failed
};
// Posts every result but code 5, in one transaction of the data module. A
// failing statement is counted and the rest go on; an error that stops the
// loop rolls back and is raised.
TBulkTinPostResult PostBulkTinResults(TFWDM& module, const QList<TBulkTinResult>& results,
                                      const std::function<void()>& step = {});

// Extracts the plain-named entries of a zip archive into its folder with the
// archive password; entries with a folder part, "..", an absolute path or a
// link are skipped, and so is one the password does not open.
void ExtractBulkTinArchive(const QString& archive, const QString& password);

class TfmBulkTINReport : public QDialog {
    Q_OBJECT
public:
    explicit TfmBulkTINReport(QWidget* parent = nullptr);
    ~TfmBulkTINReport() override;

    void SetSourceFile(const QString& fileName);
    void LoadResponseFile(const QString& fileName);
    void SetMissingTinMode(bool missingTinMode);

    // The lines in the grid's order (what posting walks).
    QList<TBulkTinResult> ShownResults() const;
    int RecordCount() const;
    QString CurrentIndex() const { return FIndexName; }
    void SortBy(const QString& indexName);

    QTableWidget* BulkTinGrid = nullptr;
    QLabel* lbFileSpec = nullptr;
    QLabel* lbPath = nullptr;
    QLabel* RecordCountPane = nullptr;
    QLabel* FileNamePane = nullptr;
    QLabel* NaturalOrderPane = nullptr;
    QCheckBox* cbSuppressIRSMatches = nullptr;
    QPushButton* bPrint = nullptr;
    QPushButton* bPrintW9 = nullptr;
    QPushButton* bPost = nullptr;
    QPushButton* bHelp = nullptr;
    QPushButton* bClose = nullptr;
    QAction* popupProperties = nullptr;

    void bPostClick();
    void bPrintClick();
    void popupPropertiesClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void cbSuppressIRSMatchesClick();
    void BulkTinGridTitleClick(int column);
    void LoadGrid();
    void ColourRow(int row, const TBulkTinResult& result);
    void SetPrinting(bool printing);

    std::unique_ptr<TMemTable> tbBulkTin;
    QString FResponseFile;
    QString FSourceFile;
    QString FResponseNumber;
    bool FMissingTinMode = false;
    bool FPrinting = false;
    bool FPosting = false;
    QString FIndexName = QStringLiteral("IX_TIN");
};
