#pragma once
// The control report of a form window: every return of the window's table
// with its marks, address block, TIN and boxes, then the per-box totals of the
// returns that are not void, the recipient count and the hash of the TINs.
// One engine builds the bands from a form's description; a form adds a
// description and the few cell formatters that are its own.
#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "frame/RegisterListing.h"
#include "platform/Report.h"

class TDataSet;
class TTable;

// The active client as the control report shows it: the register's filer
// fields and the client fields a form's header and cells read.
struct TControlClient : TRegisterClient {
    QHash<QString, QString> Texts;
    QHash<QString, bool> Flags;
    QString Text(const char* field) const { return Texts.value(QLatin1String(field)); }
    bool Flag(const char* field) const { return Flags.value(QLatin1String(field)); }
};

// The record being printed, for the formatters.
struct TControlRow {
    TDataSet& Table;
    const TControlClient& Client;
    bool TruncateTins = false;
    QString Text(const char* field) const;
    bool Flag(const char* field) const;
    // " 1,234.50", "( 12.00)", " 0.00"; empty for an empty field.
    QString Amount(const char* field) const;
    // The recipient's TIN as the report prints it, an SSN masked when asked.
    QString Tin() const;
};

using TControlFormatter = QString (*)(const TControlRow& row);

// Left: from X, cut at Width. Right: the text ends at X. Centre: in X..X+Width.
enum class TCellAlign { Left, Right, Centre };

enum class TCellKind {
    Caption,     // Text, always
    Field,       // the field as stored
    Amount,      // the field's amount with the "$" as a blank; nothing when empty
    NonZeroAmount, // as Amount, and nothing when zero
    Money,       // the field's amount in the currency format, "$" kept; nothing when empty
    NonZeroMoney, // as Money, and nothing when zero
    StateAmount, // as Amount, and nothing when zero while the state Field2 is blank
    Prefixed,    // Text, the field and Suffix, when the field is set
    Labelled,    // Text, the field and Suffix, always (1099-R's "DIST CODE = ")
    ProperCase,  // the field in proper case
    Flag,        // Text, when the Boolean field is set
    Address,     // line Line of the address block (Field unused)
    Tin,         // the recipient's TIN, masked when asked; Field another TIN of Text's type (1099-LTC's insured)
    W9Date,      // Text ("W-9 " when empty) and the date, when set
    Correction,  // "CORR-G" or "CORR-C", C winning
    Bracketed,   // "[ ", the field, " ]", when set
    Check,       // "[X]" when the Boolean field is set, "[ ]" when not
    StateLabel,  // the state field and Text, when the state is set
    Number,      // the whole-number field as a plain number, never summed
    Date,        // the date field through Mask ("MM/dd/yy"), "mm/dd/yyyy" without one; nothing when not set
    Decimal,     // the decimal field in its plain form, or through Mask (WholeMask without a fraction); never summed
    Custom,      // Format(row)
    // Summary only.
    Total,       // the total of Field in the currency format
    NonZeroTotal, // as Total, and nothing when zero
    TotalPair,   // the totals of Field and Field2 together
    Count,       // the number of records, void ones included
    Hash,        // the hash of the TINs of the non-void records
    CountTotal,  // the integer total of the description's CountField
    FloatTotal,  // the description's RowFloat summed, to 2 decimals in general form ("62.5"), or through Mask
    ClientCustom, // Format(row) in the summary, with no current record
    SlotTotal,   // the total of the slots whose code keys as Text; nothing when zero
    SubTitle,    // the sort subtitle, for a short page header
    ClientTin,   // the description's TinCaption and the client's TIN, for a short page header
    SummaryLine, // the line the window sets before the run (SetSummaryLine)
};

enum class TCellStyle { Plain, Bold, BoldUnderline, MonoBold, Underline };

struct TControlCell {
    int Line;               // 1-based line of the block (row of the summary)
    qreal X;
    qreal Width;
    TCellAlign Align;
    TCellKind Kind;
    const char* Text = "";
    const char* Field = "";
    const char* Field2 = "";
    int FontSize = 0;       // 0: the band's
    TControlFormatter Format = nullptr;
    qreal Y = -1;           // summary cells placed off the rows
    TCellStyle Style = TCellStyle::Plain; // MonoBold: Courier New
    const char* Mask = "";      // Date: the pattern; Decimal: the picture
    const char* WholeMask = ""; // Decimal: the picture of a value without a fraction
    const char* Suffix = "";    // Prefixed, Labelled: after the field
};

// Builders of the common cells, so a description reads as its layout table.
constexpr TControlCell CellCaption(int line, qreal x, const char* text, int fontSize = 0)
{
    return {.Line = line, .X = x, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption, .Text = text,
            .FontSize = fontSize};
}
constexpr TControlCell CellOf(int line, qreal x, TCellKind kind, const char* text = "", const char* field = "",
                              qreal width = 0, int fontSize = 0)
{
    return {.Line = line, .X = x, .Width = width, .Align = TCellAlign::Left, .Kind = kind, .Text = text,
            .Field = field, .FontSize = fontSize};
}
// An amount (or a total, in the summary) ending at `right`.
constexpr TControlCell CellAmount(int line, qreal right, const char* field, TCellKind kind = TCellKind::Amount)
{
    return {.Line = line, .X = right, .Width = 0, .Align = TCellAlign::Right, .Kind = kind, .Field = field};
}
constexpr TControlCell CellDate(int line, qreal x, const char* field, const char* pattern = "")
{
    return {.Line = line, .X = x, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Date, .Field = field,
            .Mask = pattern};
}
// A decimal ending at `right`.
constexpr TControlCell CellDecimal(int line, qreal right, const char* field, const char* mask = "",
                                   const char* wholeMask = "")
{
    return {.Line = line, .X = right, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Decimal,
            .Field = field, .Mask = mask, .WholeMask = wholeMask};
}
constexpr TControlCell CellCustom(int line, qreal x, TControlFormatter format, TCellAlign align = TCellAlign::Left,
                                  qreal width = 0, int fontSize = 0)
{
    return {.Line = line, .X = x, .Width = width, .Align = align, .Kind = TCellKind::Custom, .FontSize = fontSize,
            .Format = format};
}

struct TControlHeaderCell {
    int Line;               // 1-based; the band is as tall as its highest line (1099-G has three)
    qreal X;
    qreal Width;
    TCellAlign Align;
    const char* Caption;
    int PadBefore = 0;      // blanks, so the underline spans the column
    int PadAfter = 0;
    bool Underline = true;
    int FontSize = 0;       // 0: the description's ColumnFontSize
};

using TControlSubTitle = TReportSubTitle;

// A code and amount pair of a return whose amounts are totalled by code
// (the W-2's box 12): the key of a code, 0 for a code totalled nowhere.
struct TControlSlot {
    const char* Code;
    const char* Amount;
};
using TControlSlotKey = int (*)(const QString& code);

// The page header: four centred lines (title, client, TIN, sort subtitle),
// or the short one of the title and the client only, whose summary then
// carries the subtitle and the TIN line as SubTitle and ClientTin cells.
enum class TControlHeader { FourLines, Short };

struct TControlReportDescription {
    const char* Title;                   // "1099-MISC Control Report"
    const char* Caption = nullptr;       // the preview's, when the printed title differs; none: Title
    bool PrintWhenEmpty = false;         // an empty table prints the headers and a summary of zeros
    TControlHeader Header = TControlHeader::FourLines;
    // Header line 3: caption before the client TIN, trimmed or not, and
    // what follows it (1099-INT's routing number, 1099-K's filer kinds).
    const char* TinCaption = "TIN ";
    bool TrimHeaderTin = false;
    TControlFormatter HeaderTinSuffix = nullptr;
    // The client TIN in place of the formatted one; empty leaves line 3 empty.
    TControlFormatter HeaderTin = nullptr;
    std::span<const TControlSubTitle> SubTitles = {}; // before the common ones
    std::span<const TControlHeaderCell> ColumnHeader = {};
    // Every form's first columns: the marks at 0.00 in (name control, "VOID",
    // correction, "Foreign", "DP "), the five address lines, and the TIN with
    // the W-9 date under it. The engine lays them out; Detail adds the rest.
    bool CommonCells = true;             // false: Detail holds every cell
    qreal AddressX = 0.60;
    qreal AddressWidth = 2.57;
    // Each address line's own width, 0 for a line not cut; none: AddressWidth for all five.
    std::span<const qreal> AddressLineWidths = {};
    qreal TinX = 3.19;
    const char* W9Caption = "W-9 ";      // before the W-9 date; none: no W-9 date
    int ForeignFontSize = 0;
    const char* ForeignMark = "Foreign";
    std::span<const TControlCell> Detail = {};
    int DetailLines = 0;
    qreal FirstLineHeight = 0.18;
    qreal LineHeight = 0.18;
    qreal SeparatorHeight = 0.09;
    bool LastLineOnSeparator = false;    // the cells of line DetailLines print on the silver line
    bool TrimAddress = true;             // 1099-MISC keeps names and streets as stored
    bool TrimForeignLine = false;        // a foreign return's Street3, else as stored
    const char* CountField = nullptr;    // an integer summed in units (1099-K's NumTrx)
    double (*RowFloat)(TDataSet& row) = nullptr; // a figure summed in floating point (1098's shares)
    const char* HashField = "TIN";       // the number the hash adds up (the W-2c's correct SSN)
    std::span<const TControlCell> Summary = {}; // the amounts its totals show are the ones summed
    int SummaryRows = 0;
    std::span<const char* const> ClientTexts = {}; // client fields the cells read
    std::span<const char* const> ClientFlags = {};
    qreal BandWidth = 0;                 // inches, centred on the page; 0: the page's
    int CellFontSize = 9;
    int ColumnFontSize = 10;
    qreal SummaryRowHeight = 0.18;
    bool TotalsDollarAsBlank = false;    // totals print as the detail's amounts do
    bool AmountCommas = true;            // false: " 1234.50" in the detail, "$1234.50" in the totals
    std::span<const TControlSlot> Slots = {}; // totalled by SlotKey, for SlotTotal cells
    TControlSlotKey SlotKey = nullptr;
};

// The report printer of the printer configuration: LaserReport, DotReport or GDIReport.
QString ReportPrinterName();

// The five lines of a record's address block after the one close-up pass.
std::array<QString, 5> ControlAddressBlock(TDataSet& table, bool trim, bool trimForeignLine = false);
// That pass over lines 2 to 4 of any block: an empty line moves the lines below it up.
void CloseUpAddressBlock(std::array<QString, 5>& block);
// Line 4 of the page header for the table's current index.
QString ControlSubTitle(const TControlReportDescription& description, const QString& indexName);

class TrptControl {
public:
    TrptControl(const TControlReportDescription& description, TTable& table, const TControlClient& client);
    virtual ~TrptControl();
    TrptControl(const TrptControl&) = delete;
    TrptControl& operator=(const TrptControl&) = delete;

    void SetTruncateTins(bool on) { FTruncateTins = on; }
    // Header line 3 as the window words it for this run (1098-C's date
    // ranges), in place of the client's TIN line.
    void SetHeaderLine(const QString& text) { FHeaderLine = text; }
    // The summary's SummaryLine cell as the window words it for this run.
    void SetSummaryLine(const QString& text) { FSummaryLine = text; }
    const TControlReportDescription& Description() const { return FDescription; }
    // True while a report of this description exists (one per form at a time).
    static bool Exists(const TControlReportDescription& description);

    TReport Report;
    qint64 Total(const QString& field) const { return FTotals.value(field); }
    qint64 HashOfTin() const { return FHashOfTin; }
    double FloatTotal() const { return FFloatTotal; }
    qint64 SlotTotal(int key) const { return FSlotTotals.value(key); }

private:
    void BuildHeader();
    QString ClientTinLine();
    void BuildColumnHeader();
    void BuildDetail();
    void AddCommonCells(TReportBand& detail);
    void AddDetailCell(TReportBand& detail, const TControlCell& cell);
    bool OnSeparator(const TControlCell& cell) const;
    void BuildSummary();
    void DetailBandBeforePrint();
    QString CellText(const TControlCell& cell);
    QString SummaryText(const TControlCell& cell);
    QString TotalText(qint64 units) const;
    QString AmountText(const TControlCell& cell, const TControlRow& row) const;
    void AddSlots();
    TReportLabel& AddCell(TReportBand& band, const TControlCell& cell, qreal y, qreal height);

    const TControlReportDescription& FDescription;
    TTable& FTable;
    TControlClient FClient;
    bool FTruncateTins = false;
    std::optional<QString> FHeaderLine;
    QString FSummaryLine;
    std::vector<TControlCell> FCommonCells; // built once; the labels' events refer to them
    TReportBand* FSeparator = nullptr;
    std::array<QString, 5> FAddress;
    QHash<QString, qint64> FTotals;
    qint64 FHashOfTin = 0;
    double FFloatTotal = 0;
    QHash<int, qint64> FSlotTotals;
};
