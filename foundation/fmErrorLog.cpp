/*
 * Collects text lines in a read-only window, completes them with a total and an end line when
 * shown, and prints them on paper or to a PDF. Lines come in through AddLine and AddSummaryLine
 * before the window is shown; the show event then runs FormShow, which counts the findings and
 * appends the waiting summary. Closing the window empties both the text and the summary lines, so
 * a run must add its lines after Clear, and printing must come before closing.
 */
#include "foundation/fmErrorLog.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/Prompter.h"
#include "platform/PdfPrinter.h"

namespace {

QFont logFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    return font;
}

} // namespace

TfmErrorLog::TfmErrorLog(QWidget* parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fmErrorLog"));
    setWindowTitle(QStringLiteral("Warning Log"));

    REdit = new QPlainTextEdit(this);
    REdit->setObjectName(QStringLiteral("REdit"));
    REdit->setReadOnly(true);
    REdit->setFont(logFont());
    REdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    REdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(REdit);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusPane = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusPane, 1);
    setStatusBar(StatusBar1);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Print1 = MainMenu1->addAction(QStringLiteral("&Print Warning Log"));
    Print1->setObjectName(QStringLiteral("Print1"));
    connect(Print1, &QAction::triggered, this, &TfmErrorLog::Print1Click);
    setMenuBar(MainMenu1);
}

void TfmErrorLog::Clear()
{
    EmptyLog();
    close();
}

// Inserts through a cursor of its own at the end, so a selection made by the reader does not
// affect where the line goes. Handing that cursor to the view then scrolls to the new line.
void TfmErrorLog::AddLine(const QString& text)
{
    QTextCursor cursor(REdit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text + u'\n');
    REdit->setTextCursor(cursor);
}

int TfmErrorLog::LineCount() const
{
    // The line break after the last line opens no line of its own.
    const QTextDocument* document = REdit->document();
    // Two added lines make three blocks, the last one empty, hence 2; an empty log has one empty
    // block, hence 0.
    int count = document->blockCount();
    if (document->lastBlock().text().isEmpty())
        --count;
    return count;
}

void TfmErrorLog::AddSummaryLine(const QString& text)
{
    FSummaryLines.append(text);
}

QString TfmErrorLog::Text() const
{
    return REdit->toPlainText();
}

bool TfmErrorLog::PrintTo(QPrinter& printer) const
{
    return PrintPlainText(printer, windowTitle(), Text(), REdit->font());
}

void TfmErrorLog::Print1Click()
{
    // The program's printers, the PDF printer among them.
    if (!RunPrinterSetup(this))
        return;
    // Fetched only after the setup dialog has returned, since the choice of printer, and so of
    // paper or PDF, belongs to that step.
    QPrinter& printer = ProgramPrinter();
    const bool toPdf = ProgramPrinterIsPdf();
    TPdfPrintJob pdf;
    if (toPdf && !BeginPdfJob(pdf, printer))
        return;
    if (!PrintTo(printer)) {
        pdf.Discard();
        ErrorAbort(QStringLiteral("The printer could not start the job"));
    }
    if (toPdf && !pdf.Finish())
        ErrorAbort(pdf.Error());
}

void TfmErrorLog::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; acting on them would append the closing lines again.
    if (!event->spontaneous())
        FormShow();
}

void TfmErrorLog::closeEvent(QCloseEvent* event)
{
    // Every showing starts from a clean log on the next run.
    EmptyLog();
    QMainWindow::closeEvent(event);
}

// The read-only log passes Esc on, so it reaches the window from its controls.
void TfmErrorLog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TfmErrorLog::FormShow()
{
    Prompter().Beep(TBeepKind::Default);
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    PlaceOnScreen();
    // Counted before the closing lines go in: with 3 findings and 2 summary lines the pane says 3,
    // though the log ends up with 8 lines.
    StatusPane->setText(QStringLiteral(" TOTAL WARNINGS: ") + QString::number(LineCount()));
    AppendClosingLines();
}

void TfmErrorLog::PlaceOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size(area.width() * 5 / 6, area.height() * 5 / 6);
    resize(size);
    // On a screen of 1920 x 1080 at the origin the window becomes 1600 x 900 at (159, 89), because
    // QRect::center gives (959, 539).
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void TfmErrorLog::AppendClosingLines()
{
    AddLine(QString());
    if (!FSummaryLines.isEmpty()) {
        for (const QString& line : std::as_const(FSummaryLines))
            AddLine(line);
        AddLine(QString());
    }
    AddLine(QStringLiteral("End of ") + windowTitle());
    // Dropped once written, so that a later showing does not repeat them.
    FSummaryLines.clear();
}

void TfmErrorLog::EmptyLog()
{
    REdit->clear();
    REdit->moveCursor(QTextCursor::End);
    FSummaryLines.clear();
}

bool PrintPlainText(QPrinter& printer, const QString& title, const QString& text,
                    const QFont& font)
{
    printer.setDocName(title);
    QTextDocument document;
    // Pixels are the printer's own on paper: hundreds of them an inch.
    QFont paperFont = font;
    // The log's 13 pixels become 9.75 points, taking 96 pixels to the inch. A font sized in points
    // reports a pixelSize of -1 and stays as it is.
    if (font.pixelSize() > 0)
        paperFont.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    document.setDefaultFont(paperFont);
    // On paper a long line wraps rather than being cut off at the margin.
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
    // QTextDocument::print returns nothing, so the printer has to be asked beforehand if the
    // caller is to learn of a failure.
    if (!PrinterCanStart(printer))
        return false;
    document.print(&printer);
    return true;
}

#include "moc_fmErrorLog.cpp"
