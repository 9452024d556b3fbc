// The W-2 window's share of dot-matrix printing: 1- or 2-wide paper and the
// column offset, both read from the printer settings.
#include "forms/w2/FmW2.h"


#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "frame/RawFormRuns.h"
#include "printing/Dotprt.h"
#include "printing/PelmPrt.h"

void TfwW2::PrepareDotMatrix(TDotMatrixDlg& dialog)
{
    const int width = PrinterSettings().W2Width;
    const int offset = PrinterSettings().W2Offset;
    dialog.AddGeneralInfo(QString::number(width) + QStringLiteral("-Wide, "));
    dialog.AddGeneralInfo(QStringLiteral("Column offset = ") + QString::number(offset));
    if (width != 1 && width != 2)
        ErrorAbort(QStringLiteral("Invalid width specified for Form W-2"));
    if (FormPrinter)
        FormPrinter->LeftMargin = offset;
    PrintRun().DotMatrixAcross = width;
}
