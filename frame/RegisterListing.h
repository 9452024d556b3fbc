#pragma once
// Register listings: one line pair per recipient with name, taxpayer id and
// address, over a form window's table in its current order, with the hash of
// the taxpayer ids; the 1099 listing's special modes list only the records
// without a TIN, with a TIN matching error, or without a CFSP code. And the
// question how a control report or listing is output.
#include <QFont>
#include <QString>
#include <functional>
#include <span>

#include "platform/Report.h"

class TDataSet;
class TTable;
class TfmControlReportDlg;

// A sort subtitle of a report: the index name and its string-table text.
struct TReportSubTitle {
    const char* Index;
    int StringId;
};
// The reports' Arial (a metric-compatible face on Linux) at a size in points.
QFont ReportFont(int points, bool bold = false, bool underline = false);
// The text of the first row naming the index; false when none does.
bool FindReportSubTitle(std::span<const TReportSubTitle> rows, const QString& indexName, QString& text);

// What a form's register listing sets on the 1099 listing: its title, the
// sort subtitles it adds, and where its columns stand (inches from the left
// margin). The mark, name and summary captions are every form's.
using TRegisterFormatter = QString (*)(TDataSet& row);
// A form's listing is drawn on a band of 576 pixels and printed on one of 7.5 in.
constexpr qreal RegisterBandPx(int pixels) { return pixels * 7.5 / 576; }
// A field of the row as text, or a Boolean field set; a field the row lacks reads empty or false.
QString RegisterFieldText(TDataSet& row, const char* field);
bool RegisterFieldFlag(TDataSet& row, const char* field);

struct TRegisterClient;
using TRegisterCellFormat = QString (*)(TDataSet& row, const TRegisterClient& client);

// A cell of a listing that lays out its own columns (the W-2's): on the
// column header (line 0), the record's first line (1) or its second (2).
enum class TRegisterCellKind {
    Caption,  // Text
    Field,    // the field, trimmed
    Flag,     // Text when the Boolean field is set
    Custom,   // Format(row, client)
    Date,     // the date field through Mask, "mm/dd/yyyy" without one; nothing when not set
    Whole,    // the whole-number field as plain digits
    Decimal,  // the decimal field in its plain form
};

struct TRegisterCell {
    int Line;
    qreal X;
    qreal Width;               // 0: to the next cell's room, never cut
    TRegisterCellKind Kind;
    const char* Text = "";
    const char* Field = "";
    TRegisterCellFormat Format = nullptr;
    bool Underline = false;
    qreal Y = 0;               // below the line's top
    const char* Mask = "";     // Date: the pattern ("MM/dd/yy")
};

struct TRegisterDescription {
    const char* Title;                         // "1099-MISC Register Listing"
    std::span<const TReportSubTitle> SubTitles = {}; // before the common ones
    qreal NameControlWidth = 0.39;
    qreal NameX = 0.46;
    qreal NameWidth = 2.21;
    qreal TinX = 2.73;
    qreal StreetX = 3.50;
    qreal StreetWidth = 2.27;                  // 0: the street and city line are not cut
    qreal AptX = 5.81;
    qreal AccountX = 6.16;                     // the right edge when AccountRight
    bool AccountRight = false;
    qreal DeliveryPointX = 6.16;
    const char* NameCaption = "Recipient's Name";  // "Borrower's Name", "Debtor's Name"
    const char* AccountCaption = "Account Number";
    TRegisterFormatter Account = nullptr;      // instead of the account as stored
    bool SecondTinNotice = true;               // "2nd Notice" under the TIN
    qreal SummaryValueX = 1.95;
    // Its own columns in place of the 1099 listing's, and its summary captions.
    std::span<const TRegisterCell> Cells = {};
    const char* CountCaption = "Total recipients recorded:";
    const char* HashCaption = "Hash of Taxpayer ID:";
    const char* HashField = "TIN";             // the number the hash adds up
    qreal Line2Height = 0;                     // 0: the 1099 listing's
    // Cells beside the 1099 listing's columns (the W-2G's date won under its transaction).
    std::span<const TRegisterCell> ExtraCells = {};
    int DateTimePoints = 9;                    // the date and time at the top right
};

struct TRegisterClient {
    QString Name1, ClientId, TaxYear, Tin, TinType;
    bool SuppressDashes = false;
};

class TrptRegister {
public:
    TrptRegister(TTable& table, const TRegisterClient& client, const QString& title);
    virtual ~TrptRegister() = default;

    TReport Report;
    qint64 FHashOfTin = 0;
    QString FHashField = QStringLiteral("TIN");

    TTable& DataSet() const { return FTable; }
    // "Sorting Preference" until the data set's index names one.
    QString SubTitle();
    QString TaxpayerIdText() const;

protected:
    TReportLabel* Label(const char* name);

    TTable& FTable;
    TRegisterClient FClient;
};

class Trpt1099Register : public TrptRegister {
public:
    Trpt1099Register(TTable& table, const TRegisterClient& client,
                     const QString& title = QStringLiteral("1099 Register Listing"));
    // A form's listing, laid out by its description.
    Trpt1099Register(TTable& table, const TRegisterClient& client, const TRegisterDescription& description);
    // The data set is unfiltered again when the listing goes.
    ~Trpt1099Register() override;
    Trpt1099Register(const Trpt1099Register&) = delete;
    Trpt1099Register& operator=(const Trpt1099Register&) = delete;

    // True while a listing of this description exists (one per form at a time).
    static bool Exists(const TRegisterDescription& description);

    void SetMissingTinMode(bool on);
    void SetTinErrorMode(bool on);
    void SetCfspExceptionMode(bool on);
    bool MissingTinMode() const { return FMissingTinMode; }
    bool TinErrorMode() const { return FTinErrorMode; }
    bool CfspExceptionMode() const { return FCfspExceptionMode; }

    // After printing or previewing: the notice when nothing was listed.
    void ReportAfterPreview(const std::function<void()>& hideNotice,
                            const std::function<void(const QString&, const QString&)>& showNotice);

    // The mark of the child band: "(G)", "(C)" or "VOID", the later winning.
    static QString VoidMark(bool correctedG, bool correctedC, bool isVoid);
    // Everything up to and including the first blank, then the mode's name.
    static QString ModeTitle(const QString& title, const QString& mode);

private:
    void SwitchMode(const QString& name, const QString& filter, bool childBand);
    void ApplyDescription();
    void LayOutHeader();
    void LayOutRecord();
    void LayOutSummary();
    void LayOutCells();
    void AddCells(std::span<const TRegisterCell> cells);
    void PlaceLabel(const char* name, qreal x, qreal width, int points);
    QString DescribedSubTitle();

    const TRegisterDescription* FDescription = nullptr;

    bool FMissingTinMode = false;
    bool FTinErrorMode = false;
    bool FCfspExceptionMode = false;
};

// The report output choice: true "Print now (no preview)", false "Preview";
// anything but OK ends the command silently.
enum class TReportOutputKind { ControlReport, RegisterListing, MissingTinRegister, CfspExceptionRegister,
                               TinErrorRegister };
bool AskReportOutput(TfmControlReportDlg& dialog, TReportOutputKind kind, const QString& formName,
                     bool* truncateTins = nullptr);
