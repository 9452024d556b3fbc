#pragma once
// The program's report preview: pages, zoom, printer panes and printing of a
// report while it may still be generating. Created per preview, freed when it
// closes; closing an unfinished report asks first and cancels it.
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QScrollArea;
class QStatusBar;
class QToolButton;
class QFrame;
class TAutoSize;
class TQRPreview;
class TReport;

class TrptPreview : public QWidget {
    Q_OBJECT
public:
    // Keeps the report and the printer it prints on, shows the window without
    // waiting and makes it the current preview.
    static TrptPreview* CreatePreview(QWidget* owner, TReport& report, QPrinter& printer);
    ~TrptPreview() override;

    // The printer setup of the Setup button; false when the user cancelled.
    // Replaced by tests; the default shows the system's print dialog.
    static std::function<bool(QPrinter& printer, QWidget* parent)> PrinterSetupDialog;
    // The "SuppressPrintDlg" setting, pointed at by the settings owner.
    static const bool* SuppressPrintDlgSetting;

    int Zoom() const { return FZoom; }                // percent
    int CurrentPage() const { return FPage; }
    bool Completed() const { return FCompleted; }
    bool SetupDone() const { return FSetupDone; }

    void GoToPage(int page);
    void SetZoom(int percent);
    void ZoomIn();
    void ZoomOut();

    // Handlers of the window's controls.
    void sbFirstClick();
    void sbPriorClick();
    void sbNextClick();
    void sbLastClick();
    void sbGoToClick();
    void edGoToExit();
    void sbZoomOneToOneClick();
    void sbZoomToFitClick();
    void sbSetupClick();
    void sbPrintClick();
    void sbCloseClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TrptPreview(QWidget* owner, TReport& report, QPrinter& printer);
    void BuildSpeedPanel();
    void BuildStatusBar();
    QToolButton* AddSpeedButton(const char* name, const QString& caption, const QString& hint,
                                void (TrptPreview::*handler)());
    void RefreshStatus();
    void RefreshPrinterPanes();
    void RefreshNavigation();
    void QRPreviewPageAvailable(int pageCount);
    void QRPreviewProgressUpdate(int percent);
    void GenerationFinished();
    void ReportComplete();
    bool HandleKey(QKeyEvent* event);
    void ScrollLine(int key);
    void QRPreviewMouseDown(Qt::MouseButton button);
    int FitZoom() const;
    void PrintReport();

    QPointer<TReport> FReport;
    QPrinter& FPrinter;
    bool FCompleted = false;
    bool FSetupDone = false;
    bool FFitWidth = false;
    bool FAbandoned = false;   // closed by a failed generation: no question
    int FZoom = 75;
    int FPage = 1;

    QFrame* pnSpeedPanel = nullptr;
    QToolButton* sbFirst = nullptr;
    QToolButton* sbPrior = nullptr;
    QToolButton* sbNext = nullptr;
    QToolButton* sbLast = nullptr;
    QToolButton* sbGoTo = nullptr;
    QFrame* pnSelectPage = nullptr;
    QLineEdit* edGoTo = nullptr;
    QToolButton* sbZoomOneToOne = nullptr;
    QToolButton* sbZoomToFit = nullptr;
    QToolButton* sbPrint = nullptr;
    QToolButton* sbSetup = nullptr;
    QToolButton* sbClose = nullptr;
    TQRPreview* QRPreview = nullptr;
    QStatusBar* RzStatusBar1 = nullptr;
    QLabel* pnPageCount = nullptr;
    QProgressBar* pnProgress = nullptr;
    QLabel* pnPrinterName = nullptr;
    QLabel* pnPrinterServer = nullptr;
    QLabel* pnPrinterPort = nullptr;
    QLabel* pnPrinterLocation = nullptr;
};

// The preview on show, or null.
extern TrptPreview* rptPreview;
