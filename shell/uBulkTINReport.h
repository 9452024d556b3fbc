#pragma once
// The IRS answer to a bulk TIN matching request, or a Missing-TIN file the
// program wrote itself: checked line by line, shown in the results window,
// and its result codes posted back to the returns and the recipient master.
#include <QDialog>
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/FWDMod.h"
#include "foundation/FormImages.h"
#include "frame/AddressBlocks.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QAction;
class TDatabase;
class TMemTable;
class TPrintJob;
struct TW9Values;

// The descriptions of the result codes 0 to 8, as the window and report show them.
extern const std::array<QString, 9> BulkTinResultDescriptions;

// The problems of one trimmed response line, in the order the error lists
// them; empty for a valid line.
QString BulkTinLineProblems(const QString& line);

struct TBulkTinResponse {
    QStringList Lines;          // trimmed, without a final empty line
    bool MissingTinMode = false;
};
// The form tables a response line can name, by upper-cased name, from the
// database's own list (never from the line itself).
QHash<QString, QString> BulkTinFormTables(TDatabase& database);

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

    // W-9 and W-9S requests (W9Requests.cpp): the options dialog, then the
    // current line's recipient or every line of the chosen codes.
    void bPrintW9Click();
    // Positions the client table on the client and fills the payer address.
    bool LocateClient(const QString& clientId);
    // The recipient address of the one return of the table with that TIN and
    // BulkTinId (the id alone for the missing TIN); false, the address left
    // empty, for any other count or an error.
    bool LoadRecipientAddress(const QString& tableName, const QString& tin, qint64 bulkTinId);
    // Today's date into W9Date of the same returns, in a transaction of its
    // own; the active form window refreshes.
    void StampW9Date(const QString& tableName, const QString& tin, qint64 bulkTinId);
    bool Printing() const { return FPrinting; }
    const QStringList& SelectedCodes() const { return FSelectedCodes; }
    const TClientAddressRecord& ClientAddress() const { return FClientAddress; }
    const TRecipientAddressRecord& RecipientAddress() const { return FRecipientAddress; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void cbSuppressIRSMatchesClick();
    void BulkTinGridTitleClick(int column);
    void LoadGrid();
    void ColourRow(int row, const TBulkTinResult& result);
    void SetPrinting(bool printing);
    TBulkTinResult ResultAt(int row) const;
    QString ShownFileName() const;
    void PrintSelectedW9(const TBulkTinResult& line);
    void PrintW9Batch();
    TW9Values CurrentW9Values(const TBulkTinResult& line);
    bool BeginW9Job(const QString& title);
    void EndW9Job();
    void PrintW9Form(const TW9Values& values);
    void FinishW9Print(int row);

    std::unique_ptr<TMemTable> tbBulkTin;
    QString FResponseFile;
    QString FSourceFile;
    QString FResponseNumber;
    bool FMissingTinMode = false;
    bool FPrinting = false;
    bool FPosting = false;
    bool FAbortRequested = false;
    QStringList FSelectedCodes;
    TFormImage FFormImage;
    TClientAddressRecord FClientAddress;
    TRecipientAddressRecord FRecipientAddress;
    std::unique_ptr<TPrintJob> FW9Job;
    QRect FW9Place; // of a page on the job's printer
    // Where the client table stood before a W-9 run.
    std::optional<QString> FClientIndex;
    TBookmark FClientPlace;
    QString FIndexName = QStringLiteral("IX_TIN");
};
