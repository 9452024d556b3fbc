/*
 * Shows the filers already in an e-file as a table and returns whether to append to it. Rows,
 * title, the duplicate warning and view-only mode belong before the window is shown, since showing
 * it measures the columns, applies the mode and sounds the warning. Both buttons end in done(),
 * which has the last word on the result. Printing works from the same list widget, so no second
 * copy of the rows is kept. frmAppend points to the window built last, until that one is
 * destroyed.
 */
#include "efile/Appfrm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/PrinterSetupDialog.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "printing/PrintTListView.h"

TfrmAppend* frmAppend = nullptr;

namespace {

constexpr int kAppendBlinkMs = 1500;

struct TAppendColumn {
    const char* Caption;
    int Width;
};
// The order here is also the order of the cells given to AddRow. The widths add up to 653, which
// fits the 675 the window opens with.
constexpr TAppendColumn kAppendColumns[] = {
    {"Filer's Name", 220}, {"CFSP", 48}, {"Year", 41}, {"Form", 72},
    {"B-Records", 90}, {"Correction-G", 91}, {"Correction-C", 91},
};

// ConfigLGD picks the report printer: 'L' the laser one, 'D' the dot one, and any other value the
// GDI one.
QString AppendReportPrinter()
{
    if (PrinterSettings().ConfigLGD == u'L')
        return PrinterSettings().LaserReport;
    if (PrinterSettings().ConfigLGD == u'D')
        return PrinterSettings().DotReport;
    return PrinterSettings().GDIReport;
}

} // namespace

TfrmAppend::TfrmAppend(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmAppend"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList captions;
    for (const TAppendColumn& column : kAppendColumns)
        captions << QLatin1String(column.Caption);
    ListView1->setHeaderLabels(captions);
    for (int i = 0; i < int(std::size(kAppendColumns)); ++i) {
        ListView1->setColumnWidth(i, kAppendColumns[i].Width);
        if (i > 0)
            ListView1->headerItem()->setTextAlignment(i, Qt::AlignCenter);
    }
    lbARecords = new QLabel(QStringLiteral("Total Filers"), this);
    lbARecords->setObjectName(QStringLiteral("lbARecords"));
    QFont bold = lbARecords->font();
    bold.setBold(true);
    lbARecords->setFont(bold);
    statusOnFile = new QLabel(QStringLiteral("FILER ALREADY EXISTS IN THIS TRANSMITTAL"), this);
    statusOnFile->setObjectName(QStringLiteral("statusOnFile"));
    statusOnFile->setStyleSheet(QStringLiteral("background: red; color: yellow; font-weight: bold; padding: 2px"));
    statusOnFile->hide();
    RzToolButton1 = new QToolButton(this);
    RzToolButton1->setObjectName(QStringLiteral("RzToolButton1"));
    RzToolButton1->setText(QStringLiteral("Print"));
    RzToolButton1->setToolTip(QStringLiteral("Print this list"));
    bAppend = new QPushButton(QStringLiteral("&Append"), this);
    bAppend->setObjectName(QStringLiteral("bAppend"));
    bCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    connect(bAppend, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(RzToolButton1, &QToolButton::clicked, this, &TfrmAppend::RzToolButton1Click);
    FBlink = new QTimer(this);
    FBlink->setInterval(kAppendBlinkMs);
    // Each tick flips between two styles, told apart by the word "red": the visible style must
    // keep it and the other must not gain it. At 1500 ms a tick, a full on-and-off takes 3
    // seconds. The label is not hidden in between, so it keeps its place in the row.
    connect(FBlink, &QTimer::timeout, this,
            [this] { statusOnFile->setStyleSheet(statusOnFile->styleSheet().contains(u"red")
                                                    ? QStringLiteral("color: transparent; padding: 2px")
                                                    : QStringLiteral("background: red; color: yellow; "
                                                                     "font-weight: bold; padding: 2px")); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(RzToolButton1);
    bottom->addWidget(lbARecords);
    bottom->addWidget(statusOnFile, 1);
    bottom->addWidget(bAppend);
    bottom->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(bottom);
    resize(675, 280);
    frmAppend = this;
}

TfrmAppend::~TfrmAppend()
{
    // A later window may have taken the pointer over: if A is built, then B, destroying A must
    // leave it on B.
    if (frmAppend == this)
        frmAppend = nullptr;
}

void TfrmAppend::AddRow(const QStringList& cells)
{
    auto* item = new QTreeWidgetItem(ListView1, cells);
    for (int i = 1; i < cells.size(); ++i)
        item->setTextAlignment(i, Qt::AlignCenter);
}

// FOnFile is read in showEvent, so the sound comes only if this is called before the window is
// shown; a later call starts the blinking alone.
void TfrmAppend::ShowFilerOnFile()
{
    FOnFile = true;
    statusOnFile->show();
    FBlink->start();
}

void TfrmAppend::SetViewOnly(bool viewOnly)
{
    FViewOnly = viewOnly;
    bCancel->setText(viewOnly ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
    bAppend->setVisible(!viewOnly);
    bAppend->setEnabled(!viewOnly);
}

void TfrmAppend::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    SetViewOnly(FViewOnly);
    // The widths suit the IRS captions; an EFW2 file's EIN would be cut in the "Form" column.
    for (int i = 0; i < ListView1->columnCount(); ++i) {
        // The wider of the two is kept: with 72 set, contents needing 110 give 110 and contents
        // needing 50 leave 72. Rows added after showing are not measured until the next show.
        const int width = ListView1->columnWidth(i);
        ListView1->resizeColumnToContents(i);
        ListView1->setColumnWidth(i, qMax(width, ListView1->columnWidth(i)));
    }
    if (FOnFile)
        PlayDing();
}

void TfrmAppend::done(int result)
{
    if (auto* main = MainWindow())
        main->ShowNotification(QString(), QString());
    // Append is no choice in view-only mode, whatever pressed it.
    QDialog::done(FViewOnly ? int(QDialog::Rejected) : result);
}

// Without the sound file or aplay the window just stays silent. The player is started detached, so
// showing the window does not wait for the sound to end.
void TfrmAppend::PlayDing()
{
    const QString sound = QDir(ProgramFolders().ResourcesDir).filePath(QStringLiteral("ding.wav"));
    const QString player = QStandardPaths::findExecutable(QStringLiteral("aplay"));
    if (QFileInfo::exists(sound) && !player.isEmpty())
        QProcess::startDetached(player, {QStringLiteral("-q"), sound});
}

void TfrmAppend::RzToolButton1Click()
{
    TPrinterInfo info;
    GetPrinterInfo(AppendReportPrinter(), info);
    if (auto* main = MainWindow())
        main->ShowNotification(QString(), QString());
    QPrinter& printer = ProgramPrinter();
    if (!AskPrintSetup(printer, windowTitle()))
        return;
    // The heading joins the window title and the text of lbARecords, so both must have their final
    // wording before the list is printed.
    if (!PrintListView(printer, windowTitle() + QStringLiteral(" - ") + lbARecords->text(), *ListView1, true, true, 0,
                       false))
        ErrorAbort(QStringLiteral("The printer could not start the job"));
    if (auto* main = MainWindow())
        main->ShowNotification(windowTitle(), QStringLiteral("Now printing on ") + printer.printerName());
}

#include "moc_Appfrm.cpp"
