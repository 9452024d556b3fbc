#pragma once
// The parts a banded report is described with: labels placed on bands, bands
// chained to child bands, and groups. Geometry is in inches from the band's
// top-left corner (inside the page margins), so one description prints the
// same on any device.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TDataSet;
class TReportBand;
class TReportLabel;

enum class TReportLabelKind {
    Text,         // its Caption
    Data,         // the value of FieldName in the report's current record
    PageNumber,   // Caption followed by the page number
    DateTime,     // Caption followed by the date and time the run started
    Title,        // Caption followed by the report's title
    Painted,      // its Caption, drawn by its OnPaint rather than as text
};

enum class TReportBandKind {
    Title,          // once, at the top of the first page
    PageHeader,     // at the top of every page
    ColumnHeader,   // under the page header (and title) of every page
    GroupHeader,
    Detail,         // once per record
    Child,          // chained under another band
    GroupFooter,
    Summary,        // once, after the last record
    PageFooter,     // at the bottom of every page
};

// Changes the text of a label just before it is drawn.
using TLabelPrintEvent = std::function<void(TReportLabel& label, QString& text)>;
// Draws a Painted label's text into its rectangle, given in the painter's
// device units; whoever made the label knows what the text stands for.
using TLabelPaintEvent = std::function<void(QPainter& painter, const QRectF& rect, const QString& text)>;
// Runs before a band is laid out; clearing printBand suppresses it.
using TBandBeforePrintEvent = std::function<void(TReportBand& band, bool& printBand)>;

// The sides of a band or label drawn as lines.
struct TReportFrame {
    bool Left = false;
    bool Top = false;
    bool Right = false;
    bool Bottom = false;
    qreal Width = 0.01; // inches

    static TReportFrame All() { return {true, true, true, true}; }
    bool Any() const { return Left || Top || Right || Bottom; }
};

class TReportLabel {
public:
    TReportLabel(TReportLabelKind kind, const QRectF& rect, const QString& captionOrField);

    QString Name;
    TReportLabelKind Kind;
    QRectF Rect;                 // inches; the text is aligned inside it
    QString Caption;             // Text and system labels
    QString FieldName;           // Data labels
    QFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    bool Clip = false;           // cut text that runs past Rect's width
    bool WordWrap = false;       // break the text into lines at Rect's width
    bool Enabled = true;
    QColor Color;                // fills Rect behind the text when valid
    TReportFrame Frame;
    TLabelPrintEvent OnPrint;
    TLabelPaintEvent OnPaint;    // Painted labels; without one they draw nothing
};

class TReportBand {
public:
    explicit TReportBand(TReportBandKind kind, qreal height = 0.25);
    ~TReportBand();
    TReportBand(const TReportBand&) = delete;
    TReportBand& operator=(const TReportBand&) = delete;

    TReportBandKind Kind() const { return FKind; }

    QString Name;
    qreal Height;                // inches
    bool Enabled = true;         // a switched-off band is skipped; its chain goes on
    QColor Color;                // fills the band when valid
    TReportFrame Frame;
    QFont Font;                  // the font new labels start with
    TBandBeforePrintEvent BeforePrint;
    // Set (usually by BeforePrint) to start the band on a new page unless the
    // page holds no record yet; cleared once the band is placed.
    bool ForceNewPage = false;

    TReportLabel& AddLabel(const QRectF& rect, const QString& caption);
    TReportLabel& AddDataLabel(const QRectF& rect, const QString& fieldName);
    TReportLabel& AddSystemLabel(TReportLabelKind kind, const QRectF& rect,
                                 const QString& caption = QString());
    TReportLabel& AddPaintedLabel(const QRectF& rect, TLabelPaintEvent paint);
    const std::vector<std::unique_ptr<TReportLabel>>& Labels() const { return FLabels; }
    TReportLabel* FindLabel(const QString& name) const;

    // The chained child band printed right under this one (created on first use).
    TReportBand& AddChild(qreal height);
    TReportBand* Child() const { return FChild.get(); }

private:
    TReportLabel& Add(std::unique_ptr<TReportLabel> label);

    TReportBandKind FKind;
    std::vector<std::unique_ptr<TReportLabel>> FLabels;
    std::unique_ptr<TReportBand> FChild;
};

// A group starts a header whenever the key of the current record changes and
// closes with its footer before the next key (and after the last record).
class TReportGroup {
public:
    explicit TReportGroup(const QString& fieldName);

    QString FieldName;
    std::function<QString(TDataSet&)> Key;   // replaces FieldName's text when set
    TReportBand Header{TReportBandKind::GroupHeader, 0};
    TReportBand Footer{TReportBandKind::GroupFooter, 0};

    QString KeyOf(TDataSet& dataSet) const;
};
