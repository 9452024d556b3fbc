/*
 * Lays a banded report out into pages by moving a cursor, FY, down the page as bands are placed.
 * Begin resets the run and opens page one, Step then handles one record per call until it returns
 * false, and Finish sets the end state and drops the sink. Prepare, the sliced run and GenerateTo
 * all drive this same sequence. Each finished page is kept in FPages and, when a sink is set,
 * handed to it at once, which lets printing and PDF export draw while generation goes on.
 */
#include "platform/Report.h"

#include "platform/DataSet.h"
#include "platform/GroupFiles.h"
#include "platform/PdfPrinter.h"

#include <QEventLoop>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// The page size describes the sheet upright and the orientation turns it, so wide paper is swapped
// first: 11 x 8.5 becomes an 8.5 x 11 size in landscape. The margins are zero because PlaceBand
// adds the report's own.
QPageLayout PageLayoutFor(const QSizeF& paper)
{
    const bool landscape = paper.width() > paper.height();
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    return QPageLayout(QPageSize(portrait, QPageSize::Inch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Adds up the enabled bands only, as PrintChain skips the others and goes on down the chain.
// BeforePrint does not run here, so a band that its event will suppress still counts.
qreal ChainHeight(const TReportBand& band)
{
    qreal height = 0;
    for (const TReportBand* b = &band; b; b = b->Child())
        if (b->Enabled)
            height += b->Height;
    return height;
}

} // namespace

TReport::TReport(QObject* parent) : QObject(parent)
{
    // With a zero interval the timeout comes on the next turn of the event loop, and GenerateSlice
    // rearms the timer itself, so input and repainting get their turn between slices.
    FSliceTimer.setSingleShot(true);
    FSliceTimer.setInterval(0);
    connect(&FSliceTimer, &QTimer::timeout, this, &TReport::GenerateSlice);
}

TReport::~TReport() = default;

TReportGroup& TReport::AddGroup(const QString& fieldName)
{
    return FGroups.emplace_back(fieldName);
}

// A number outside 1..PageCount() throws std::out_of_range; 0 wraps to a huge index and is caught
// too. The reference holds only until another page is added, since FPages may then move its
// elements.
const TReportPage& TReport::Page(int pageNumber) const
{
    return FPages.at(size_t(pageNumber - 1));
}

int TReport::Progress() const
{
    if (FState == TReportState::Complete)
        return 100;
    // Rounded down, so 1 record of 3 gives 33. The product is 64-bit because an int would overflow
    // past about 21 million records.
    return FRecordTotal > 0 ? int(qint64(FRecordsDone) * 100 / FRecordTotal) : 0;
}

// --- Generation ---------------------------------------------------------------

void TReport::Begin(TPageSink sink)
{
    // Ends a run still in progress, with its GenerationFinished signal, before its pages are
    // thrown away.
    Cancel();
    FPages.clear();
    FError = nullptr;
    FSink = std::move(sink);
    FState = TReportState::Generating;
    FPageNumber = 0;
    FRunTime = QDateTime::currentDateTime();
    FGroupKeys.clear();
    // Makes Step open every group for the first record without looking into FGroupKeys, which is
    // empty at that point.
    FFirstRecord = true;
    FRecordsDone = 0;
    FRecordTotal = 0;
    // The report's own event comes first, so that it can reset its totals
    // before any band is laid out: a report generated twice counts once.
    if (BeforePrint)
        BeforePrint(*this);
    if (DataSet) {
        if (!DataSet->Active())
            DataSet->Open();
        DataSet->First();
        FRecordTotal = DataSet->RecordCount();
    }
    NewPage();
}

bool TReport::Step()
{
    if (!DataSet || DataSet->Eof()) {
        CloseGroups(0);
        PrintChain(FSummary);
        FinishPage();
        return false;
    }
    QStringList keys;
    for (const TReportGroup& group : FGroups)
        keys << group.KeyOf(*DataSet);
    // Becomes the outermost level whose key differs. Going from (A, X) to (A, Y) gives 1, so only
    // the inner group closes and reopens; going to (B, X) gives 0 and reopens both, though the
    // inner key is the same. When no key differs it equals the number of groups and nothing
    // reopens.
    size_t changed = 0;
    while (!FFirstRecord && changed < size_t(keys.size()) && keys[int(changed)] == FGroupKeys[int(changed)])
        ++changed;
    if (changed < size_t(keys.size())) {
        if (!FFirstRecord)
            CloseGroups(changed);
        FGroupKeys = keys;
        OpenGroups(changed);
    }
    PrintChain(FDetail);
    FFirstRecord = false;
    ++FRecordsDone;
    DataSet->Next();
    return true;
}

void TReport::OpenGroups(size_t from)
{
    size_t level = 0;
    for (TReportGroup& group : FGroups)
        if (level++ >= from)
            PrintChain(group.Header);
}

// Inner footers print before outer ones, hence the reverse walk. With three groups and from = 1,
// the footers of levels 2 and 1 print and level 0 stays open.
void TReport::CloseGroups(size_t from)
{
    size_t level = FGroups.size();
    for (auto it = FGroups.rbegin(); it != FGroups.rend(); ++it)
        if (--level >= from)
            PrintChain(it->Footer);
}

void TReport::Finish(TReportState state)
{
    FSliceTimer.stop();
    // Set before the signal, so that its listeners already see the end state.
    FState = state;
    // Released with the run because the sink may refer to the caller's locals, as the one in
    // GenerateTo does.
    FSink = {};
    emit GenerationFinished();
}

void TReport::Prepare()
{
    Begin({});
    try {
        while (Step()) {
        }
    } catch (...) {
        FError = std::current_exception();
        Finish(TReportState::Failed);
        throw;
    }
    Finish(TReportState::Complete);
}

// Begin runs at once, so BeforePrint and the first page's headers are done before this returns. A
// failure is not thrown but left in Error() with the Failed state.
void TReport::StartGeneration()
{
    try {
        Begin({});
    } catch (...) {
        FError = std::current_exception();
        Finish(TReportState::Failed);
        return;
    }
    FSliceTimer.start();
}

void TReport::GenerateSlice()
{
    try {
        // At 100 records a slice, a dataset of 250 takes three slices: the third lays out 50, and
        // its next Step prints the summary and ends the run.
        for (int i = 0; i < RecordsPerSlice; ++i) {
            if (!Step()) {
                // Sent outright because Progress() still gives 0 here for an empty dataset, FState
                // not yet being Complete.
                emit ProgressChanged(100);
                Finish(TReportState::Complete);
                return;
            }
        }
    } catch (...) {
        // Kept for whoever waits on the report; an exception must not leave
        // the event loop's timer delivery.
        FError = std::current_exception();
        Finish(TReportState::Failed);
        return;
    }
    emit ProgressChanged(Progress());
    FSliceTimer.start();
}

void TReport::Cancel()
{
    if (FState == TReportState::Generating)
        Finish(TReportState::Cancelled);
}

// --- Layout -------------------------------------------------------------------

qreal TReport::BodyLimit() const
{
    // The lowest FY the body may reach. On 11-inch paper with margins of 0.5 and 0.75 and a footer
    // of 0.25 it is 9.5.
    return PaperSize.height() - Margins.top() - Margins.bottom() - ChainHeight(FPageFooter);
}

void TReport::NewPage()
{
    FPage = TReportPage(PaperSize);
    FPageOpen = true;
    ++FPageNumber;
    FY = 0;
    // Breaking is switched off for these bands, since a break would call NewPage again from inside
    // itself.
    PrintChain(FPageHeader, false);
    if (FPageNumber == 1)
        PrintChain(FTitle, false);
    PrintChain(FColumnHeader, false);
    // PrintChain compares FY with this mark to tell whether the page holds any body band yet.
    FBodyTop = FY;
}

void TReport::FinishPage()
{
    // Puts the footer at the bottom however little the body filled, in the room BodyLimit kept
    // free for it.
    FY = BodyLimit();
    PrintChain(FPageFooter, false);
    FPageOpen = false;
    // Stored before the sink and the signal see it, so PageCount() already includes the page they
    // are told about.
    FPages.push_back(std::move(FPage));
    if (FSink)
        FSink(FPages.back());
    emit PageAvailable(PageCount());
}

void TReport::PrintChain(TReportBand& band, bool canBreak)
{
    for (TReportBand* b = &band; b; b = b->Child()) {
        if (!b->Enabled)
            continue;
        bool print = true;
        // Runs before the fit is tested, so the event may still change Height or set ForceNewPage.
        // PageNumber() names the page before any break.
        if (b->BeforePrint)
            b->BeforePrint(*b, print);
        if (!print)
            continue;
        // A band taller than an empty page is placed anyway rather than
        // breaking for ever.
        const bool breakHere = b->ForceNewPage || FY + b->Height > BodyLimit();
        b->ForceNewPage = false;
        // With a limit of 9.5 and FY at 9.3, a 0.25 band would end at 9.55 and moves to a new
        // page.
        if (canBreak && breakHere && FY > FBodyTop) {
            FinishPage();
            NewPage();
        }
        PlaceBand(*b);
    }
}

// The frame's lines lie inside the rectangle, so neighbours share an edge.
static void AddFrameLines(TReportPage& page, const QRectF& rect, const TReportFrame& frame)
{
    // Lines are filled rectangles, so their width is in inches like the rest: a label from 1 to 3
    // with width 0.01 gets its right line from 2.99 to 3.
    const QColor black(Qt::black);
    const qreal w = frame.Width;
    if (frame.Left)
        page.AddFill(QRectF(rect.left(), rect.top(), w, rect.height()), black);
    if (frame.Right)
        page.AddFill(QRectF(rect.right() - w, rect.top(), w, rect.height()), black);
    if (frame.Top)
        page.AddFill(QRectF(rect.left(), rect.top(), rect.width(), w), black);
    if (frame.Bottom)
        page.AddFill(QRectF(rect.left(), rect.bottom() - w, rect.width(), w), black);
}

// Page items are drawn in the order added, so the band's fill goes first, then each label's fill,
// frame and text, and the band's frame last, on top.
void TReport::PlaceBand(TReportBand& band)
{
    const QPointF origin(Margins.left(), Margins.top() + FY);
    const QRectF bandRect(origin, QSizeF(BandWidth(), band.Height));
    if (band.Color.isValid())
        FPage.AddFill(bandRect, band.Color);
    for (const auto& label : band.Labels()) {
        if (!label->Enabled)
            continue;
        QString text = LabelText(*label);
        if (label->OnPrint)
            label->OnPrint(*label, text);
        // Tested again because OnPrint may have switched the label off.
        if (!label->Enabled)
            continue;
        const QRectF rect = label->Rect.translated(origin);
        if (label->Color.isValid())
            FPage.AddFill(rect, label->Color);
        AddFrameLines(FPage, rect, label->Frame);
        if (label->Kind == TReportLabelKind::Painted) {
            FPage.AddPaint(rect, label->Font, text, label->OnPaint);
            continue;
        }
        const int flags = int(label->Alignment) | (label->Clip ? 0 : int(Qt::TextDontClip))
            | (label->WordWrap ? int(Qt::TextWordWrap) : 0);
        FPage.AddText(rect, label->Font, flags, text);
    }
    AddFrameLines(FPage, bandRect, band.Frame);
    FY += band.Height;
}

QString TReport::LabelText(TReportLabel& label) const
{
    switch (label.Kind) {
    case TReportLabelKind::Text:
    case TReportLabelKind::Painted:
        return label.Caption;
    case TReportLabelKind::Data:
        return DataSet && DataSet->Active() ? DataSet->FieldByName(label.FieldName).AsString()
                                            : QString();
    case TReportLabelKind::PageNumber:
        return label.Caption + QString::number(FPageNumber);
    case TReportLabelKind::DateTime:
        return label.Caption + FRunTime.toString(DateTimeFormat);
    case TReportLabelKind::Title:
        return label.Caption + Title;
    }
    return QString();
}

// --- Output -------------------------------------------------------------------

void TReport::GenerateTo(QPagedPaintDevice& device, QPainter& painter)
{
    bool first = true;
    // The device starts with its first page open, so newPage comes before each later page; calling
    // it after each one would leave a blank sheet at the end.
    const auto drawPage = [&](TReportPage& page) {
        if (!first)
            device.newPage();
        first = false;
        page.Draw(painter);
    };
    Begin(drawPage);
    try {
        while (Step()) {
        }
    } catch (...) {
        FError = std::current_exception();
        Finish(TReportState::Failed);
        painter.end();
        throw;
    }
    Finish(TReportState::Complete);
    painter.end();
}

static void PreparePrinter(QPrinter& printer, const QSizeF& paper, const QString& title)
{
    printer.setFullPage(true);   // the report's own margins place everything
    const QPageLayout layout = PageLayoutFor(paper);
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    printer.setDocName(title);
}

static void BeginPainter(QPainter& painter, QPrinter& printer)
{
    // Begun without a file, the printer would stay busy and refuse every later job.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        throw EReportError(QStringLiteral("No file was chosen for the PDF output"));
    if (!BeginPrinterPainter(painter, printer))
        throw EReportError(QStringLiteral("The printer \"%1\" could not be started")
                               .arg(printer.printerName()));
}

void TReport::Print(QPrinter& printer)
{
    PreparePrinter(printer, PaperSize, Title);
    QPainter painter;
    BeginPainter(painter, printer);
    GenerateTo(printer, painter);
}

void TReport::PrintPages(QPrinter& printer, int fromPage, int toPage)
{
    // On a five-page report, 0..99 prints 1..5, while 7..9 becomes 7..5 and returns before a job
    // is begun.
    fromPage = qMax(1, fromPage);
    toPage = qMin(PageCount(), toPage);
    if (fromPage > toPage)
        return;
    PreparePrinter(printer, PaperSize, Title);
    QPainter painter;
    BeginPainter(painter, printer);
    for (int page = fromPage; page <= toPage; ++page) {
        if (page > fromPage)
            printer.newPage();
        Page(page).Draw(painter);
    }
    painter.end();
}

void TReport::ExportToPdf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !SetGroupMode(file))
        throw EReportError(QStringLiteral("The file \"%1\" could not be written").arg(fileName));
    QPdfWriter writer(&file);
    writer.setPageLayout(PageLayoutFor(PaperSize));
    writer.setTitle(Title);
    QPainter painter;
    if (!painter.begin(&writer))
        throw EReportError(QStringLiteral("The file \"%1\" could not be written").arg(fileName));
    GenerateTo(writer, painter);
}

void TReport::Preview()
{
    if (!OnPreview)
        throw EReportError(QStringLiteral("The report \"%1\" has no preview").arg(Title));
    StartGeneration();
    // Set before the handler runs: one that shows a modal window may call ClosePreview before it
    // returns, and a loop entered after that would wait for a signal already sent.
    FPreviewOpen = true;
    OnPreview(*this);
    if (FPreviewOpen) {
        QEventLoop loop;
        connect(this, &TReport::PreviewClosed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Stops the rest when the preview closes early; a run that has ended keeps its state, so
    // Failed is still seen below.
    Cancel();
    if (FState == TReportState::Failed && FError)
        std::rethrow_exception(FError);
}

void TReport::ClosePreview()
{
    FPreviewOpen = false;
    emit PreviewClosed();
}

#include "moc_Report.cpp"
