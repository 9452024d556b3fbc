// The Totals command: the sums shown in a phantom row that is never stored,
// or, in 1096 mode, the figures of the transmittal.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <limits>

#include "foundation/AmountMask.h"
#include "foundation/DBControls.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/StrTable.h"
#include "frame/ControlReport.h"
#include "frame/FormTotals.h"
#include "printing/Prtwindlg.h"

namespace {

constexpr int kFormTemplateTotalsNoticeThreshold = 500;
// Pixels kept free at the right and bottom of the screen, so that a message placed there has some
// room.
constexpr int kFormTemplateTotalsEdgeMargin = 100;

} // namespace

void TFormTemplate::muMainFileTotalsClick()
{
    if (!txForm.Active())
        return;
    // RunTotals adds to this count form by form, so it must start from zero.
    FPrintRun.FormCount = 0;
    // Taken before the phantom row exists, so it marks the row the user was on.
    const TBookmark bookmark = txForm.GetBookmark();
    FShowingTotals = true;
    ShowTotalsHiddenBoxes(false);
    FocusHome();
    // This cursor is taken off in EndTotals, which runs after a failure as well as after a normal
    // end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int rows = RecordCount();
    if (auto* main = MainWindow()) {
        main->MeterStart(std::max(rows, 1));
        main->ShowProgressNotice(QStringLiteral("Computing totals..."), windowTitle(), kFormTemplateTotalsNoticeThreshold,
                                 rows);
    }
    try {
        RunTotals();
    } catch (...) {
        EndTotals(bookmark);
        throw;
    }
    EndTotals(bookmark);
}

void TFormTemplate::RunTotals()
{
    // In 1096 mode the controls stay disabled until EndTotals; otherwise they come back before the
    // messages.
    DisableChildControls(this, true);
    const TFormTotals totals(FDescription.Totals);
    const TTotalsResult result = totals.Run(
        txForm, FPrintRun.Totals1096,
        [] {
            if (auto* main = MainWindow())
                main->MeterStep();
        },
        TotalsReportingState());
    // Counted through IncFormCount one at a time, not assigned: a result of 3 makes three calls.
    for (int i = 0; i < result.FormCount; ++i)
        IncFormCount();
    FPrintRun.FederalTotal = result.FederalTotal;
    FPrintRun.AmountTotal = result.AmountTotal;
    // Stands before the 1096 return, so it is told of the result in both modes.
    TotalsCounted(result);
    // The transmittal needs only the figures now held in FPrintRun: no phantom row, message or
    // print question.
    if (FPrintRun.Totals1096)
        return;

    ShowPhantomTotals(result);
    DisableChildControls(this, false);
    // The wait cursor comes off for the messages and goes back on after the question, because
    // EndTotals takes one off again.
    QApplication::restoreOverrideCursor();
    const QPoint at = TotalsMessagePoint();
    if (auto* main = MainWindow())
        main->ShowNotification(QString(), QString());
    ShowInfoAt(LoadStrFmt(559, {FPrintRun.FormCount, QString::number(result.Hash)}), at.x(), at.y());
    const bool print = ConfirmQuestion(QStringLiteral("Would you like a screen print of these totals"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Must happen here, while the phantom row is still on screen; EndTotals cancels it.
    if (print)
        PrintTotalsScreen();
}

void TFormTemplate::ShowPhantomTotals(const TTotalsResult& result)
{
    const TFormTotalsDescription& described = FDescription.Totals;
    txForm.SetReadOnly(false); // a locked form shows its totals too
    txForm.Insert();
    // Sums and field names are matched by position, so Summed needs a name for each sum, in the
    // same order. The text amounts below pair up in the same way.
    for (size_t i = 0; i < result.Sums.size(); ++i)
        txForm.FieldByName(QLatin1String(described.Summed[i])).SetAsCurrency(result.Sums[i]);
    // These fields hold text, so the amount is written out: 1234.5 becomes $1,234.50.
    for (size_t i = 0; i < result.TextAmounts.size(); ++i)
        txForm.FieldByName(QLatin1String(described.TextAmounts[i]))
            .SetAsString(FormatCurrencyMask(QStringLiteral("$#,##0.00"), result.TextAmounts[i]));
    // Blanks and fixed texts come after the amounts, so a field named in several lists keeps the
    // last value written.
    for (const char* name : described.Blanked)
        txForm.FieldByName(QLatin1String(name)).SetAsString(QString());
    for (const TTotalsText& text : described.Texts)
        txForm.FieldByName(QLatin1String(text.Field)).SetAsString(QLatin1String(text.Text));
    if (described.Count)
        ShowTotalsCount(result.Count);
    // Rounded to cents unless the form wants the sum as it was added up: 10.126 shows as 10.13, or
    // stays 10.126.
    if (described.FloatField)
        txForm.FieldByName(QLatin1String(described.FloatField))
            .SetAsFloat(described.FloatAsSummed ? result.FloatTotal : RoundToDecimals(2, result.FloatTotal));
}

// Called with false when totals begin and with true when they end. A name without a control on the
// form is passed over.
void TFormTemplate::ShowTotalsHiddenBoxes(bool shown)
{
    for (const char* name : FDescription.Identity.HiddenWhileTotals)
        if (QWidget* box = Control(QLatin1String(name)))
            box->setVisible(shown);
}

void TFormTemplate::PrintTotalsScreen()
{
    // The record label carries the form count for the picture only; ShowRecordNumber runs at the
    // end of EndTotals.
    PrintWindowImage([this] {
        if (lbRecNo)
            lbRecNo->setText(LoadStrFmt(144, {FPrintRun.FormCount}));
        TPrintWindowDialog dialog(this);
        dialog.Printer = ReportPrinterName();
        dialog.Execute();
    });
}

// The count box shows the whole total. Its field holds 32 bits, so a larger
// total goes into the box alone: the phantom row is never stored.
void TFormTemplate::ShowTotalsCount(qint64 count)
{
    const QString field = QLatin1String(FDescription.Totals.Count);
    // A count of 2,147,483,647 still goes through the field; one more takes the path below.
    if (count >= std::numeric_limits<qint32>::min() && count <= std::numeric_limits<qint32>::max()) {
        txForm.FieldByName(field).SetAsLargeInt(count);
        return;
    }
    // Each line edit bound to the field gets the text; other kinds of control are left alone.
    for (const TBoxRow& box : FDescription.Boxes)
        if (field == QLatin1String(box.Field))
            if (auto* edit = Control<QLineEdit>(QLatin1String(box.Control)))
                edit->setText(QString::number(count));
}

QPoint TFormTemplate::TotalsMessagePoint() const
{
    QWidget* name = Control(QLatin1String(FDescription.Identity.TotalsMessageBox));
    QPoint at = name ? name->mapToGlobal(QPoint(5, 0)) : mapToGlobal(QPoint(5, 0));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    // Falls back to the top left corner when the point is off the screen or too near its far
    // edges. At 1920 by 1080 an x of 1819 is kept and 1820 is not.
    if (at.x() <= 0 || at.y() <= 0 || at.x() >= size.width() - kFormTemplateTotalsEdgeMargin
        || at.y() >= size.height() - kFormTemplateTotalsEdgeMargin)
        at = QPoint(1, 1);
    return at;
}

void TFormTemplate::EndTotals(const TBookmark& bookmark)
{
    // The phantom row goes before anything can move the cursor and post it;
    // reopening runs the open rules again, so a locked form is read-only again.
    txForm.Cancel();
    txForm.Close();
    txForm.Open();
    if (auto* main = MainWindow())
        main->ShowNotification(QString(), QString());
    DisableChildControls(this, false);
    QApplication::restoreOverrideCursor();
    FShowingTotals = false;
    ShowTotalsHiddenBoxes(true);
    // The mode lasts for one run, so the next Totals command shows the phantom row unless the mode
    // is set again.
    FPrintRun.Totals1096 = false;
    // Must follow the reopening, which loses the cursor's place.
    ReturnToRecord(bookmark);
    if (auto* main = MainWindow())
        main->MeterHide();
    FocusHome();
    FBinder->RefreshControls();
    RefreshFilerHeader(); // the boxes enabled by the client, after the walk's disabling
    DataSourceStateChange();
    ShowRecordNumber();
}
