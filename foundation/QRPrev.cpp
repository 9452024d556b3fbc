#include "foundation/QRPrev.h"

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/WindowTeardown.h"
#include "platform/PdfPrinter.h"
#include "platform/Report.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TrptPreview* rptPreview = nullptr;

std::function<bool(QPrinter&, QWidget*)> TrptPreview::PrinterSetupDialog =
    [](QPrinter& printer, QWidget* parent) {
        // The program printer is chosen from the program's list, with the PDF printer.
        if (&printer == &ProgramPrinter())
            return RunPrinterSetup(parent);
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
const bool* TrptPreview::SuppressPrintDlgSetting = nullptr;

namespace {

constexpr int kZoomStep = 10;
constexpr int kMaxZoom = 200;
constexpr int kMinZoom = 10;   // zooming out stops here

void SizeToText(QLabel* label)
{
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(label->text()) + 6);
}

int DigitsOf(int count)
{
    return count <= 9 ? 1 : count <= 99 ? 2 : count <= 999 ? 3 : count <= 9999 ? 4 : 5;
}

// The page on show, drawn at the preview's zoom.
class TPageView : public QWidget {
public:
    std::function<void(QPainter&)> PaintPage;
    std::function<void(Qt::MouseButton)> MouseDown;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (PaintPage)
            PaintPage(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (MouseDown)
            MouseDown(event->button());
    }
};

} // namespace

// The page area: a scrolled page on a grey ground.
class TQRPreview : public QScrollArea {
public:
    explicit TQRPreview(QWidget* parent) : QScrollArea(parent), Page(new TPageView)
    {
        setObjectName(QStringLiteral("QRPreview"));
        setBackgroundRole(QPalette::Dark);
        setAlignment(Qt::AlignHCenter);
        setWidget(Page);
    }
    TPageView* Page;
};

TrptPreview* TrptPreview::CreatePreview(QWidget* owner, TReport& report, QPrinter& printer)
{
    auto* preview = new TrptPreview(owner, report, printer);
    rptPreview = preview;
    preview->show();
    return preview;
}

TrptPreview::TrptPreview(QWidget* owner, TReport& report, QPrinter& printer)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), FReport(&report), FPrinter(printer)
{
    setObjectName(QStringLiteral("rptPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preview - ") + report.Title);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildSpeedPanel();
    layout->addWidget(pnSpeedPanel);
    QRPreview = new TQRPreview(this);
    QRPreview->Page->PaintPage = [this](QPainter& painter) {
        if (FReport && FPage <= FReport->PageCount())
            FReport->Page(FPage).Draw(painter, FZoom / 100.0);
    };
    QRPreview->Page->MouseDown = [this](Qt::MouseButton button) { QRPreviewMouseDown(button); };
    QRPreview->installEventFilter(this);
    QRPreview->Page->installEventFilter(this);
    layout->addWidget(QRPreview, 1);
    BuildStatusBar();
    layout->addWidget(RzStatusBar1);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(10, 35, screen.width() - 2 * 10, screen.height() - 2 * 35);
    FSetupDone = false;
    SetZoom(75);

    connect(&report, &TReport::PageAvailable, this, &TrptPreview::QRPreviewPageAvailable);
    connect(&report, &TReport::ProgressChanged, this, &TrptPreview::QRPreviewProgressUpdate);
    connect(&report, &TReport::GenerationFinished, this, &TrptPreview::GenerationFinished);
    if (report.PageCount() > 0)
        QRPreviewPageAvailable(report.PageCount());
    if (report.Complete())
        ReportComplete();
}

TrptPreview::~TrptPreview()
{
    DisconnectWindowHandlers(this);
    if (rptPreview == this)
        rptPreview = nullptr;
    if (FReport)
        FReport->ClosePreview();
}

QToolButton* TrptPreview::AddSpeedButton(const char* name, const QString& caption,
                                         const QString& hint, void (TrptPreview::*handler)())
{
    auto* button = new QToolButton(pnSpeedPanel);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SetHint(button, hint);
    connect(button, &QToolButton::clicked, this, handler);
    pnSpeedPanel->layout()->addWidget(button);
    return button;
}

void TrptPreview::BuildSpeedPanel()
{
    pnSpeedPanel = new QFrame(this);
    pnSpeedPanel->setObjectName(QStringLiteral("pnSpeedPanel"));
    pnSpeedPanel->setFixedHeight(46);
    pnSpeedPanel->installEventFilter(this);
    auto* row = new QHBoxLayout(pnSpeedPanel);
    row->setContentsMargins(2, 0, 2, 0);
    sbFirst = AddSpeedButton("sbFirst", QStringLiteral("&First"), QStringLiteral("First page|"),
                             &TrptPreview::sbFirstClick);
    sbPrior = AddSpeedButton("sbPrior", QStringLiteral("&Prior"), QStringLiteral("Prior page|"),
                             &TrptPreview::sbPriorClick);
    sbNext = AddSpeedButton("sbNext", QStringLiteral("&Next"), QStringLiteral("Next page|"),
                            &TrptPreview::sbNextClick);
    sbLast = AddSpeedButton("sbLast", QStringLiteral("&Last"), QStringLiteral("Last page|"),
                            &TrptPreview::sbLastClick);
    sbGoTo = AddSpeedButton("sbGoTo", QStringLiteral("&Go To"),
                            QStringLiteral("Go to a specific page|"), &TrptPreview::sbGoToClick);
    pnSelectPage = new QFrame(pnSpeedPanel);
    pnSelectPage->setObjectName(QStringLiteral("pnSelectPage"));
    auto* pageBox = new QVBoxLayout(pnSelectPage);
    pageBox->setContentsMargins(0, 0, 0, 0);
    edGoTo = new QLineEdit(pnSelectPage);
    edGoTo->setObjectName(QStringLiteral("edGoTo"));
    edGoTo->setFixedWidth(48);
    edGoTo->installEventFilter(this);
    connect(edGoTo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            edGoTo->setText(text.toUpper());
        edGoToExit();
    });
    connect(edGoTo, &QLineEdit::editingFinished, this, &TrptPreview::edGoToExit);
    pageBox->addWidget(edGoTo);
    pageBox->addWidget(new QLabel(QStringLiteral("Page #"), pnSelectPage), 0, Qt::AlignHCenter);
    row->addWidget(pnSelectPage);
    sbZoomOneToOne = AddSpeedButton("sbZoomOneToOne", QStringLiteral("&1-1"),
                                    QStringLiteral("Actual size|"), &TrptPreview::sbZoomOneToOneClick);
    sbZoomToFit = AddSpeedButton("sbZoomToFit", QStringLiteral("Fi&t"),
                                 QStringLiteral("Fit page width|"), &TrptPreview::sbZoomToFitClick);
    sbPrint = AddSpeedButton("sbPrint", QStringLiteral("P&rint"),
                             QStringLiteral("Print this report|"), &TrptPreview::sbPrintClick);
    sbSetup = AddSpeedButton("sbSetup", QStringLiteral("&Setup"), QStringLiteral("Printer setup|"),
                             &TrptPreview::sbSetupClick);
    row->addStretch(1);
    sbClose = AddSpeedButton("sbClose", QStringLiteral("&Cancel"),
                             QStringLiteral("Cancel processing and exit...|"),
                             &TrptPreview::sbCloseClick);
    for (QToolButton* b : {sbPrint, sbSetup, sbGoTo})
        b->setEnabled(false);
    edGoTo->setEnabled(false);
    const QStyle* style = this->style();
    sbFirst->setIcon(style->standardIcon(QStyle::SP_MediaSkipBackward));
    sbPrior->setIcon(style->standardIcon(QStyle::SP_MediaSeekBackward));
    sbNext->setIcon(style->standardIcon(QStyle::SP_MediaSeekForward));
    sbLast->setIcon(style->standardIcon(QStyle::SP_MediaSkipForward));
    sbPrint->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    sbClose->setIcon(style->standardIcon(QStyle::SP_DialogCancelButton));
}

void TrptPreview::BuildStatusBar()
{
    RzStatusBar1 = new QStatusBar(this);
    RzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
    RzStatusBar1->setSizeGripEnabled(false);
    const auto pane = [this](const char* name, const QString& hint) {
        auto* label = new QLabel(RzStatusBar1);
        label->setObjectName(QLatin1String(name));
        SetHint(label, hint);
        RzStatusBar1->addWidget(label);
        return label;
    };
    pnPageCount = pane("pnPageCount", QString());
    pnPageCount->hide();
    pnProgress = new QProgressBar(RzStatusBar1);
    pnProgress->setObjectName(QStringLiteral("pnProgress"));
    pnProgress->setRange(0, 100);
    pnProgress->setValue(0);
    RzStatusBar1->addWidget(pnProgress);
    pnPrinterName = pane("pnPrinterName", QStringLiteral("Name of printer to be used|"));
    pnPrinterServer = pane("pnPrinterServer", QStringLiteral("Server that controls the selected printer|"));
    pnPrinterPort = pane("pnPrinterPort", QStringLiteral("Port to which this printer is connected|"));
    pnPrinterLocation = pane("pnPrinterLocation",
                             QStringLiteral("WinNT - Printer location~Win32 - Printer comment|"));
}

// --- Status ---------------------------------------------------------------------

void TrptPreview::RefreshStatus()
{
    const int count = FReport ? FReport->PageCount() : 0;
    pnPageCount->setText(QStringLiteral("Page %1 of %2").arg(FPage).arg(count));
    SizeToText(pnPageCount);
    if (FReport && FReport->Generating() && count <= 2)
        SetZoom(100);
    RefreshPrinterPanes();
    RefreshNavigation();
}

void TrptPreview::RefreshPrinterPanes()
{
    // A PDF or file printer, or a machine without printers, has nothing to describe.
    TPrinterInfo info;
    if (FPrinter.outputFormat() == QPrinter::NativeFormat
        && !QPrinterInfo::availablePrinters().isEmpty())
        GetPrinterInfo(FPrinter.printerName(), info);
    pnPrinterName->setText(info.PrinterName);
    pnPrinterServer->setText(info.ServerName);
    pnPrinterPort->setText(info.PortName);
    pnPrinterLocation->setText(info.Location);
    for (QLabel* pane : {pnPrinterName, pnPrinterServer, pnPrinterPort})
        SizeToText(pane);
}

void TrptPreview::RefreshNavigation()
{
    const int count = FReport ? FReport->PageCount() : 0;
    sbFirst->setEnabled(FPage > 1);
    sbPrior->setEnabled(FPage > 1);
    sbNext->setEnabled(FPage < count);
    sbLast->setEnabled(FPage < count);
}

void TrptPreview::QRPreviewPageAvailable(int pageCount)
{
    if (pageCount == 1) {
        RefreshStatus();
        QRPreview->Page->update();
    }
}

void TrptPreview::QRPreviewProgressUpdate(int percent)
{
    const int count = FReport ? FReport->PageCount() : 0;
    pnPageCount->setText(QStringLiteral("Page %1 of %2").arg(FPage).arg(count));
    SizeToText(pnPageCount);
    pnProgress->setValue(percent);
    if (!sbGoTo->isEnabled())
        RefreshNavigation();
}

void TrptPreview::GenerationFinished()
{
    if (!FReport)
        return;
    if (FReport->Complete()) {
        ReportComplete();
    } else if (FReport->State() == TReportState::Failed) {
        // The command that runs the report shows the failure.
        FAbandoned = true;
        close();
    }
}

void TrptPreview::ReportComplete()
{
    for (QToolButton* b : {sbPrint, sbSetup, sbGoTo})
        b->setEnabled(true);
    edGoTo->setEnabled(true);
    edGoTo->setBackgroundRole(QPalette::Base);
    sbClose->setText(QStringLiteral("E&xit"));
    SetHint(sbClose, QStringLiteral("Exit this preview|"));
    unsetCursor();
    pnProgress->reset();
    pnPageCount->show();
    FCompleted = true;
    RefreshStatus();
}

// --- Pages and zoom -------------------------------------------------------------

void TrptPreview::GoToPage(int page)
{
    const int count = FReport ? FReport->PageCount() : 0;
    if (count == 0)
        return;
    FPage = qBound(1, page, count);
    QRPreview->Page->update();
    RefreshStatus();
}

void TrptPreview::sbFirstClick()
{
    QCoreApplication::processEvents();
    GoToPage(1);
}

void TrptPreview::sbPriorClick()
{
    QCoreApplication::processEvents();
    GoToPage(FPage - 1);
}

void TrptPreview::sbNextClick()
{
    QCoreApplication::processEvents();
    GoToPage(FPage + 1);
}

void TrptPreview::sbLastClick()
{
    QCoreApplication::processEvents();
    GoToPage(FReport ? FReport->PageCount() : 1);
}

void TrptPreview::sbGoToClick()
{
    edGoTo->setMaxLength(DigitsOf(FReport ? FReport->PageCount() : 0));
    edGoTo->setEnabled(true);
    edGoTo->setFocus();
}

void TrptPreview::edGoToExit()
{
    const QString text = edGoTo->text();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int page = text.toInt(&ok);
    if (ok && page >= 1 && FReport && page <= FReport->PageCount()) {
        GoToPage(page);
    } else {
        Prompter().Beep(TBeepKind::Default);
        edGoTo->clear();
    }
    RefreshStatus();
}

void TrptPreview::SetZoom(int percent)
{
    FZoom = qBound(kMinZoom, percent, kMaxZoom);
    if (FReport) {
        const QSizeF paper = FReport->PaperSize;
        const qreal scale = FZoom / 100.0;
        QRPreview->Page->setFixedSize(int(paper.width() * logicalDpiX() * scale),
                                      int(paper.height() * logicalDpiY() * scale));
    }
    QRPreview->Page->update();
}

void TrptPreview::ZoomIn()
{
    FFitWidth = false;
    SetZoom(FZoom + kZoomStep);
    sbZoomOneToOne->setEnabled(true);
    sbZoomToFit->setEnabled(true);
}

void TrptPreview::ZoomOut()
{
    FFitWidth = false;
    SetZoom(FZoom - kZoomStep);
    sbZoomOneToOne->setEnabled(true);
    sbZoomToFit->setEnabled(true);
}

void TrptPreview::sbZoomOneToOneClick()
{
    FFitWidth = false;
    SetZoom(100);
    sbZoomOneToOne->setEnabled(false);
    sbZoomToFit->setEnabled(true);
}

int TrptPreview::FitZoom() const
{
    if (!FReport)
        return FZoom;
    const int available = QRPreview->viewport()->width() - 8;
    return int(available * 100 / (FReport->PaperSize.width() * logicalDpiX()));
}

void TrptPreview::sbZoomToFitClick()
{
    FFitWidth = true;
    SetZoom(FitZoom());
    sbZoomToFit->setEnabled(false);
    sbZoomOneToOne->setEnabled(true);
}

void TrptPreview::QRPreviewMouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        ZoomIn();
    else if (button == Qt::RightButton)
        ZoomOut();
}

void TrptPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (FFitWidth && QRPreview)
        SetZoom(FitZoom());
}

// --- Keys -----------------------------------------------------------------------

void TrptPreview::ScrollLine(int key)
{
    QScrollBar* bar = (key == Qt::Key_Left || key == Qt::Key_Right)
                          ? QRPreview->horizontalScrollBar()
                          : QRPreview->verticalScrollBar();
    const int step = (key == Qt::Key_Left || key == Qt::Key_Up) ? -bar->singleStep()
                                                                 : bar->singleStep();
    bar->setValue(bar->value() + step);
}

bool TrptPreview::HandleKey(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Plus:
        ZoomIn();
        return true;
    case Qt::Key_Minus:
        ZoomOut();
        return true;
    case Qt::Key_PageUp:
        ctrl ? sbFirstClick() : sbPriorClick();
        return true;
    case Qt::Key_PageDown:
        ctrl ? sbLastClick() : sbNextClick();
        return true;
    case Qt::Key_End:
        sbLastClick();
        return true;
    case Qt::Key_Home:
        sbFirstClick();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        ScrollLine(event->key());
        return true;
    default:
        return false;
    }
}

void TrptPreview::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event))
        QWidget::keyPressEvent(event);
}

bool TrptPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnSpeedPanel && event->type() == QEvent::MouseButtonDblClick) {
        isMaximized() ? showNormal() : showMaximized();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched != edGoTo)
        return HandleKey(key);
    switch (key->key()) {
    case Qt::Key_Escape:
        edGoTo->clear();
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        edGoToExit();
        edGoTo->setFocus();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        ScrollLine(key->key());
        return true;
    default:
        return false;
    }
}

// --- Printing and closing -------------------------------------------------------

void TrptPreview::sbSetupClick()
{
    raise();
    const QRect normal = geometry();
    resize(normal.width() / 2, normal.height() / 2);
    const bool accepted = PrinterSetupDialog(FPrinter, this);
    setGeometry(normal);
    if (FReport)
        FReport->Tag = accepted ? 0 : 1;
    RefreshStatus();
    FSetupDone = true;
}

void TrptPreview::sbPrintClick()
{
    const bool suppressDialog = SuppressPrintDlgSetting && *SuppressPrintDlgSetting;
    if (!FSetupDone && !suppressDialog) {
        sbSetupClick();
        if (FReport && FReport->Tag != 0)
            return;
    }
    FSetupDone = false;
    DisableChildControls(this, true);
    try {
        PrintReport();
    } catch (...) {
        DisableChildControls(this, false);
        throw;
    }
    DisableChildControls(this, false);
}

// The pages the setup asked for, or the whole report.
void TrptPreview::PrintReport()
{
    if (!FReport)
        return;
    int from = 1;
    int to = FReport->PageCount();
    if (FPrinter.printRange() == QPrinter::PageRange && FPrinter.fromPage() > 0) {
        from = FPrinter.fromPage();
        to = FPrinter.toPage() > 0 ? FPrinter.toPage() : to;
    } else if (FPrinter.printRange() == QPrinter::CurrentPage) {
        from = to = FPage;
    }
    // On the PDF printer the file is asked for first and made once the pages are done.
    TPdfPrintJob pdf;
    const bool toPdf = &FPrinter == &ProgramPrinter() && ProgramPrinterIsPdf();
    if (toPdf && !BeginPdfJob(pdf, FPrinter, this)) // the question above the preview, which stays on top
        return;
    try {
        FReport->PrintPages(FPrinter, from, to);
    } catch (...) {
        pdf.Discard();
        throw;
    }
    if (toPdf && !pdf.Finish()) {
        const TPromptAsker asking(this); // above the preview, which stays on top
        ErrorAbort(pdf.Error());
    }
}

void TrptPreview::sbCloseClick()
{
    close();
}

void TrptPreview::closeEvent(QCloseEvent* event)
{
    if (FCompleted || FAbandoned || !FReport || !FReport->Generating()) {
        event->accept();
        return;
    }
    if (ConfirmAbortUnfinished(windowTitle()) == idYes) {
        FReport->Cancel();
        event->accept();
    } else {
        event->ignore();
    }
}

#include "moc_QRPrev.cpp"
