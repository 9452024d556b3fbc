/*
 * Keeps track of the dialog currently shown as top-most and sets up the common file, font and
 * print dialogs that report to it. Their show and hide events call NoteTopMostDialog, and
 * TopMostDialog hands out the pointer stored there.
 */
#include "foundation/TopMostDialogs.h"

#include <QPointer>

#include "foundation/PelmSystem.h"

namespace {

// A QPointer, so a dialog destroyed while still noted here turns into nullptr instead of a
// dangling pointer.
QPointer<QWidget> topMostDialog;

QPrinter* PrinterOrProgramPrinter(QPrinter* printer)
{
    return printer ? printer : &ProgramPrinter();
}

} // namespace

QWidget* TopMostDialog()
{
    return topMostDialog;
}

void NoteTopMostDialog(QWidget* dialog, bool shown)
{
    // Hiding clears the note only for the dialog it names, so an older dialog that closes leaves a
    // newer one in place.
    if (shown)
        topMostDialog = dialog;
    else if (topMostDialog == dialog)
        topMostDialog = nullptr;
}

TTopMostOpenDialog::TTopMostOpenDialog(QWidget* parent) : TTopMost<QFileDialog>(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
}

TTopMostSaveDialog::TTopMostSaveDialog(QWidget* parent) : TTopMost<QFileDialog>(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

TTopMostFontDialog::TTopMostFontDialog(QWidget* parent) : TTopMost<QFontDialog>(parent)
{
    setOption(QFontDialog::DontUseNativeDialog);
}

TTopMostPrintDialog::TTopMostPrintDialog(QWidget* parent, QPrinter* printer)
    : TTopMost<QPrintDialog>(PrinterOrProgramPrinter(printer), parent)
{
}

TTopMostPrinterSetupDialog::TTopMostPrinterSetupDialog(QWidget* parent, QPrinter* printer)
    : TTopMost<QPrintDialog>(PrinterOrProgramPrinter(printer), parent)
{
    setOptions(QAbstractPrintDialog::PrintDialogOptions());
    setWindowTitle(QStringLiteral("Print Setup"));
}

#include "moc_TopMostDialogs.cpp"
