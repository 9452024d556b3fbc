// fw-form-proof <form-image file> <pdf>: every copy image of the 1099 forms
// with a sample return, copy A's text over it in red, one page a copy, for
// checking that a drawing's boxes and tokens stand where copy A prints; and
// the W-2 and W-3 images in their pages.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

#include "forms/FormDescriptions.h"
#include "foundation/FormTypeTable.h"
#include "frame/CopyALayout.h"
#include "frame/GridPrinter.h"
#include "printing/GDIprt.h"
#include "tools/SampleReturns.h"
#include "tools/W2Proof.h"

namespace {

// The PDF, the overlay and the grid printer share this resolution, so one pixel is the same length
// in each and a Letter page is 1275 by 1650.
constexpr int kProofDpi = 150;

// The bar is dropped without a break and empty parts are skipped, so "a|b,,c" gives "ab" and "c";
// an empty hint gives an empty list.
QStringList ProofImageNames(const QString& hint)
{
    QString names = hint;
    names.remove(u'|');
    return names.split(u',', Qt::SkipEmptyParts);
}

// Copy A as the forms printer prints it, in red over the image.
void ProofCopyA(QPainter& page, TGridPrinter& grid, const TFormDescription& form, const TFormTokenSources& sources)
{
    // The text goes on a transparent layer first, because recolouring it directly on the page
    // would turn the form image red too.
    QImage overlay(page.device()->width(), page.device()->height(), QImage::Format_ARGB32_Premultiplied);
    // 150 / 0.0254 rounds to 5906 dots a metre; without it, fonts sized in points would scale by
    // the image's default resolution.
    overlay.setDotsPerMeterX(qRound(kProofDpi / 0.0254));
    overlay.setDotsPerMeterY(qRound(kProofDpi / 0.0254));
    overlay.fill(Qt::transparent);
    QPainter text(&overlay);
    grid.SetPainter(&text);
    PrintCopyA(grid, form.Printing.CopyA, form.Printing.CopyASlotHeight, 0, sources);
    // SourceIn keeps each pixel's alpha and replaces its colour, so the fill reddens only what was
    // printed, smooth edges included.
    text.setCompositionMode(QPainter::CompositionMode_SourceIn);
    text.fillRect(overlay.rect(), QColor(200, 0, 0));
    text.end();
    // The grid must not keep pointing at the local painter, which is gone once this function
    // returns.
    grid.SetPainter(&page);
    page.drawImage(0, 0, overlay);
}

void ProofForm(QPdfWriter& writer, QPainter& page, TGridPrinter& grid, const QString& imageFile,
               const TFormDescription& form, bool& first)
{
    const QString formName = FormTypeRow(form.Identity.Row).FormName;
    if (formName == u"W-2")
        return ProofW2Forms(writer, page, imageFile, first); // its own page layouts
    if (formName == u"W-2C")
        return ProofW2CForms(writer, page, imageFile, first);
    TSampleReturns samples(form, 1);
    TGDIDlg dialog;
    dialog.SetCopies(form.Printing.Copies);
    dialog.SetupForForm(formName);
    // The dialog is never shown; it is set up only so that its copy boxes' hints name the images.
    // A box without names gets no page.
    for (QCheckBox* copy : {dialog.chB, dialog.chC, dialog.chD, dialog.ch1, dialog.ch2}) {
        const QStringList names = ProofImageNames(BoxHint(copy));
        if (names.isEmpty())
            continue;
        // The writer already has its first page when painting starts, so only later copies add
        // one; the flag is shared across forms.
        if (!std::exchange(first, false))
            writer.newPage();
        samples.PlayImage(page, grid, TSampleReturns::LoadImage(imageFile, names[0]), form.Printing.First, 0);
        ProofCopyA(page, grid, form, samples.Sources());
        page.drawText(QPointF(kProofDpi * 0.5, kProofDpi * 10.5), formName + QStringLiteral(": ") + names[0]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen while QApplication is constructed, so this must come before it; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: fw-form-proof <form-image file> <pdf>\n");
        return 2;
    }
    QPdfWriter writer(arguments[2]);
    // Resolution, size and margins are set before the painter begins, since the first page takes
    // its layout then.
    writer.setResolution(kProofDpi);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter page(&writer);
    TGridPrinter grid;
    grid.SetPixelsPerInchX(kProofDpi);
    grid.SetPixelsPerInchY(kProofDpi);
    grid.SetClipRect(QRect(0, 0, writer.width(), writer.height()));
    grid.SetSettings({false, true, 0});
    bool first = true;
    try {
        for (const TRegisteredForm& form : FormDescriptions())
            ProofForm(writer, page, grid, arguments[1], form.Description(), first);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fw-form-proof: %s\n", error.what());
        return 1;
    }
    return page.end() ? 0 : 1;
}
