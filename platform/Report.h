#pragma once
// A banded report over one dataset (a table, a query or an in-memory table):
// title, page header, column header, groups, a detail band with its chained
// child bands, summary and page footer. Generation walks the dataset from its
// first record in its current order and lays the bands out into pages; a band
// that does not fit starts a new page, and a band suppressed by its event
// takes no room at all.
//
// Output: to a printer or a PDF file page by page as they are generated, or to
// a preview, for which generation runs in slices from the event loop so that
// the first pages can be shown while the rest is still being made.
#include "platform/ReportBands.h"
#include "platform/ReportPage.h"

#include <QDateTime>
#include <QMarginsF>
#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>
#include <list>

class QPagedPaintDevice;
class QPrinter;

enum class TReportState { Idle, Generating, Complete, Cancelled, Failed };

class TReport : public QObject {
    Q_OBJECT
public:
    explicit TReport(QObject* parent = nullptr);
    ~TReport() override;

    QString Title;
    TDataSet* DataSet = nullptr;                  // not owned; opened when closed
    QSizeF PaperSize{8.5, 11};                    // inches, portrait
    QMarginsF Margins{0.5, 0.5, 0.5, 0.75};       // inches: left, top, right, bottom
    QString DateTimeFormat = QStringLiteral("MM/dd/yy h:mm:ss AP");
    int Tag = 0;                                  // free for the report's events
    int RecordsPerSlice = 100;                    // records laid out per event-loop turn
    // An empty data set still gets its headers and summary; else the
    // commands that run the report make no page for it.
    bool PrintWhenEmpty = false;

    // At the start of every generation, before the first band.
    std::function<void(TReport&)> BeforePrint;
    // Asked by Preview() to show the report's preview window.
    std::function<void(TReport&)> OnPreview;

    TReportBand& TitleBand() { return FTitle; }
    TReportBand& PageHeader() { return FPageHeader; }
    TReportBand& ColumnHeader() { return FColumnHeader; }
    TReportBand& Detail() { return FDetail; }
    TReportBand& Summary() { return FSummary; }
    TReportBand& PageFooter() { return FPageFooter; }
    // Groups nest in the order they are added, the first outermost.
    TReportGroup& AddGroup(const QString& fieldName);

    qreal BandWidth() const { return PaperSize.width() - Margins.left() - Margins.right(); }

    // --- Generation -----------------------------------------------------------
    void Prepare();             // generates every page now
    void StartGeneration();     // generates in slices from the event loop
    void Cancel();              // stops a generation that is still running
    TReportState State() const { return FState; }
    bool Generating() const { return FState == TReportState::Generating; }
    bool Complete() const { return FState == TReportState::Complete; }
    int PageCount() const { return int(FPages.size()); }
    const TReportPage& Page(int pageNumber) const;   // 1-based
    int Progress() const;                            // percent of the records laid out
    // The page being laid out, for the events (1-based).
    int PageNumber() const { return FPageNumber; }
    // Inches left for records on the page being laid out.
    qreal SpaceLeft() const { return BodyLimit() - FY; }
    // The failure that ended the last generation (Failed state), or null.
    std::exception_ptr Error() const { return FError; }

    // --- Output ---------------------------------------------------------------
    // Generates the report and prints it page by page.
    void Print(QPrinter& printer);
    // Prints pages already generated, from..to (1-based, inclusive).
    void PrintPages(QPrinter& printer, int fromPage, int toPage);
    // Generates the report into a PDF file page by page; raises EReportError
    // when the file cannot be written.
    void ExportToPdf(const QString& fileName);
    // Starts the generation, lets OnPreview show it and returns when the
    // preview is closed (ClosePreview); a failure of the generation is raised.
    void Preview();
    void ClosePreview();

signals:
    void PageAvailable(int pageCount);     // a page is complete
    void ProgressChanged(int percent);
    void GenerationFinished();             // complete, cancelled or failed
    void PreviewClosed();

private:
    using TPageSink = std::function<void(TReportPage&)>;

    void Begin(TPageSink sink);
    bool Step();                            // one record; false when done
    void GenerateSlice();
    void Finish(TReportState state);
    void GenerateTo(QPagedPaintDevice& device, QPainter& painter);
    void NewPage();
    void FinishPage();
    void PrintChain(TReportBand& band, bool canBreak = true);
    void PlaceBand(TReportBand& band);
    QString LabelText(TReportLabel& label) const;
    qreal BodyLimit() const;
    void OpenGroups(size_t from);
    void CloseGroups(size_t from);

    TReportState FState = TReportState::Idle;
    TReportBand FTitle{TReportBandKind::Title, 0};
    TReportBand FPageHeader{TReportBandKind::PageHeader, 0};
    TReportBand FColumnHeader{TReportBandKind::ColumnHeader, 0};
    TReportBand FDetail{TReportBandKind::Detail, 0.25};
    TReportBand FSummary{TReportBandKind::Summary, 0};
    TReportBand FPageFooter{TReportBandKind::PageFooter, 0};
    std::list<TReportGroup> FGroups;   // stable addresses

    std::vector<TReportPage> FPages;
    TPageSink FSink;
    TReportPage FPage;
    bool FPageOpen = false;
    int FPageNumber = 0;
    qreal FY = 0;                      // inches below the top margin
    qreal FBodyTop = 0;                // where the records start on this page
    QDateTime FRunTime;
    QStringList FGroupKeys;
    bool FFirstRecord = true;
    int FRecordsDone = 0;
    int FRecordTotal = 0;
    std::exception_ptr FError;
    QTimer FSliceTimer;
    bool FPreviewOpen = false;
};

class EReportError : public std::runtime_error {
public:
    explicit EReportError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};
