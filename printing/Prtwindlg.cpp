/*
 * Prepares the screen-print dialog under a wait cursor, which is restored before the dialog runs
 * and also when the preparation throws, then runs it.
 */
#include "printing/Prtwindlg.h"

#include "foundation/Prompter.h"
#include "printing/PrtWin.h"

#include <QApplication>
#include <QCursor>

bool TPrintWindowDialog::Execute()
{
    TPrintWindow dialog;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    try {
        dialog.SetWindow(Window);
        dialog.SetPrinter(Printer);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    return Prompter().RunDialog(dialog) == QDialog::Accepted;
}
