#pragma once
// The aggregate statement of the stock option forms: one employee copy that
// shows the filer and the employee once, a line per transfer, the total of
// shares and the employee instructions. One statement serves both forms; each
// form gives its layout (titles, columns, band sizes, instructions).
#include <QString>
#include <span>

#include "platform/Report.h"

class TDataSet;

// What a detail column prints of its field.
enum class TLedgerValue {
    Correction, // "[ X ]" for a G correction
    Date,       // "MM/DD/YY"; nothing when not set
    Money,      // "$1,234.50"; nothing for zero unless the return is a G correction
    MoneyOrNothing, // "$1,234.50"; nothing for zero
    Shares,     // "100" or "100.500"; nothing for zero unless a G correction
    Upper,      // the text in capitals
};

struct TLedgerColumn {
    const char* Heading[3];
    const char* Field;
    TLedgerValue Value;
    qreal X;            // from the left margin: the left edge, or the right edge when Right
    bool Right = false;
    qreal Width = 1.0;
};

// A title right-aligned at the page header's right edge.
struct TLedgerTitle {
    qreal Top;
    int Points;
    const char* Text;
};

struct TLedgerLayout {
    const char* FormName; // "3921"
    std::span<const TLedgerTitle> Titles;
    qreal PageNumberTop;
    qreal SharesBoxTop, SharesValueTop;
    qreal TinBoxTop, TinValueTop;
    const char* Memo; // the IRS notice beside the filer
    qreal MemoTop;
    qreal MemoHeight;
    std::span<const TLedgerColumn> Columns;
    qreal SummaryHeight;
    qreal LeftColumn[2];  // the instructions' columns: left and right edge
    qreal RightColumn[2];
    const char* LeftInstructions;
    const char* RightInstructions;
};

// The shares and their total: three decimals only when there is a fraction
// (judged in single precision, as the print masks are).
QString LedgerSharesText(double shares);
QString LedgerTotalSharesText(double shares);
// A column's text for the current return of `row`.
QString LedgerCellText(const TLedgerColumn& column, TDataSet& row);

class TqrEmployeeLedger {
public:
    // Over the returns of one employee, in the order the table gives them.
    TqrEmployeeLedger(const TLedgerLayout& layout, TDataSet& returns);
    virtual ~TqrEmployeeLedger();
    TqrEmployeeLedger(const TqrEmployeeLedger&) = delete;
    TqrEmployeeLedger& operator=(const TqrEmployeeLedger&) = delete;

    // Lines 1 to 5 of the blocks; each upper-cased.
    void SetFilerLine(int line, const QString& text);
    void SetEmployeeLine(int line, const QString& text);
    void SetTelephoneLine(const QString& text);
    void SetFilerTin(const QString& text);
    void SetBarcode(const QString& bars);
    void SetEmployeeTin(const QString& text);
    void SetTotalShares(double shares);

    const TLedgerLayout& Layout() const { return FLayout; }
    TReport Report;

private:
    void BuildPageHeader();
    void BuildColumnHeader();
    void BuildDetail();
    void BuildSummary();
    TReportLabel& AddHeaderText(const QRectF& rect, const QString& text, int points, bool bold);
    // A label whose text is one of the statement's values when it prints.
    TReportLabel& AddValue(TReportBand& band, const QRectF& rect, const QString* value, int points, bool bold);

    const TLedgerLayout& FLayout;
    TDataSet& FReturns;
    QString FFilerLines[5];
    QString FEmployeeLines[5];
    QString FTelephoneLine;
    QString FFilerTin;
    QString FBarcode;
    QString FEmployeeTin;
    QString FTotalShares;
};
