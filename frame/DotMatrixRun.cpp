/*
 * Prints returns and their summary on a line printer, where the paper moves down and a place is a
 * line and a column. PrintDotMatrixRun is the way in: it prints the summary first when asked, then
 * opens a second job for either one alignment form or the run over the returns. Both send each
 * form through PrintDotMatrixForm to DotMatrixWriteItems, which does the line feeds. The steps
 * share the global printer and dialog and the window's printing state, so the ways out of the
 * forms job go through RawRunLeavePrinting.
 */
#include "frame/DotMatrixRun.h"

#include <QCheckBox>
#include <QDate>
#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/DBControls.h"
#include "foundation/ProgramSettings.h"
#include "frame/AddressBlocks.h"
#include "foundation/Prompter.h"
#include "frame/PrintedMarks.h"
#include "frame/ReturnRules.h"
#include "frame/fmFormTemplate.h"
#include "platform/Field.h"
#include "platform/MemTable.h"
#include "printing/Dotprt.h"
#include "printing/PelmPrt.h"

namespace {

const QString kDotMatrixAlignmentTable = QStringLiteral("DotMatrixAlignment");

// Items left to right line by line; the form ends after `lines` line feeds.
void DotMatrixWriteItems(TGenericPrinter& printer, const std::vector<TRawItem>& items, const TRawSources& sources,
                         int lines)
{
    int line = 1;
    for (const TRawItem& item : items) {
        for (; line < int(item.Row); ++line)
            printer.LineFeed();
        const int column = int(item.Column);
        if (RawItemIsAmount(item)) {
            const TCurrency amount = RawItemAmount(item, sources);
            if (const std::optional<bool> zeroShown = RawItemZeroShown(item, sources))
                printer.PrintAmountOrBlankAt(column, RawItemMask(item, sources), amount, *zeroShown);
            else
                printer.PrintAmountAt(column, RawItemMask(item, sources), amount);
            continue;
        }
        const QString text = RawItemText(item, sources);
        const bool full = item.Kind == TRawItemKind::FullTextLeft && text.size() == item.Line;
        if (!text.isEmpty())
            printer.PrintAt(full ? column - 1 : column, text);
    }
    for (; line <= lines; ++line)
        printer.LineFeed();
}

constexpr TRawItem kDotMatrix1096Filer[] = {
    RawClientText(1, 8, "Name1"),
    RawClientText(2, 8, "Name2"),
    RawClientText(4, 8, "Street1"),
    RawClientText(5, 8, "Street2"),
    {7, 8, TRawItemKind::ClientCityLine, "", 0, "", 40}, // no ZIP extension on the transmittal
    RawClientText(9, 8, "ContactForQuestions"),
    {9, 35, TRawItemKind::TrimmedClientText, "TelephoneForQuestions"},
    RawClientText(11, 6, "EMail", 27),
    {11, 35, TRawItemKind::TrimmedClientText, "Fax"},
};
constexpr TRaw1096Page kDotMatrix1096Page = {kDotMatrix1096Filer, 13, 38, 63, RawMask8, RawMask10, 14, 75};

// The alignment test's return: a row of the window's layout in a table of
// its own in memory, with a new row's defaults. The client's table is never
// touched: a pending row there could be posted by a move, be seen by
// another station, or leave a locked form writable.
class TDotMatrixAlignmentRecord {
public:
    // The order matters: the definitions are in place before the table is created, and the
    // calculated fields and the rules before it is opened, so that the inserted row is filled and
    // posted under them. RawLayouts must be set, as it is read without a test here;
    // PrintDotMatrixRun has checked it.
    explicit TDotMatrixAlignmentRecord(TFormTemplate& form)
    {
        const TTableDef& definition = form.Returns().Definition();
        FTable.SetTableName(kDotMatrixAlignmentTable);
        FTable.FieldDefs = definition.Fields;
        FTable.IndexDefs = definition.Indexes;
        FTable.CreateTable();
        AddOwnCalculatedFields(form.Returns());
        FRules = std::make_unique<TReturnRules>(FTable, form.Form(), form.RuleWindowState());
        // The window's Last and its handler for own calculated fields are copied before Attach, so
        // the test row is calculated as the window's rows are.
        FRules->Last = form.Rules().Last;
        FRules->OnOwnCalcFields = form.Rules().OnOwnCalcFields;
        FRules->Attach();
        FTable.Open();
        FTable.Insert();
        Fill(*form.Form().RawLayouts);
        FTable.Post(); // stays in memory; the calculated fields follow the row
    }
    ~TDotMatrixAlignmentRecord()
    {
        // An exception must not leave a destructor, least of all while a printing error is already
        // on its way up, as that would end the program.
        try {
            FTable.DeleteTable();
        } catch (...) {
            // Replaced by the next test.
        }
    }
    TDataSet& Row() { return FTable; }

private:
    // The window's own calculated lines print from the test's return as from any other.
    void AddOwnCalculatedFields(TDataSet& returns)
    {
        // Fields that the table already has are passed over, so no name is added twice.
        for (int at = 0; at < returns.FieldCount(); ++at) {
            const TField& field = returns.Fields(at);
            if (field.FieldKind() == TFieldKind::Calculated && !FTable.FindField(field.FieldName()))
                FTable.AddCalculatedField(field.Definition());
        }
    }

    void Fill(const TRawLayouts& layouts)
    {
        FillRawAlignment(FTable, layouts.Alignment, TReturnRules::ClientText(QStringLiteral("State")),
                         QDate::currentDate());
    }

    // Declared before the rules, so it is destroyed after them and they do not outlive the table
    // they were built on.
    TMemTable FTable;
    std::unique_ptr<TReturnRules> FRules;
};

// Prints one form from the test record in a job that the caller has already started, and ends that
// job itself. The silence on the binder and the record live inside the try block, so both are gone
// before finish refreshes the controls.
void DotMatrixRunAlignment(TFormTemplate& form, TDotMatrixDlg& dialog, TGenericPrinter& printer)
{
    const bool suppressZeros = printer.SuppressZeros;
    const auto finish = [&] {
        printer.SuppressZeros = suppressZeros;
        // A window table that is still in an edit or insert state goes back to browsing before the
        // controls are refreshed from it.
        if (form.Returns().Active() && form.Returns().State() != TDataSetState::Browse)
            form.Returns().Cancel();
        form.Binder().RefreshControls();
        RawRunLeavePrinting(form, dialog);
    };
    try {
        TDBBinder::TSilence detached(&form.Binder());
        printer.SuppressZeros = false; // every amount shows as blanks and "0.00"
        TDotMatrixAlignmentRecord record(form);
        PrintDotMatrixForm(form, record.Row());
    } catch (...) {
        // Cleans up first, then tries to end the job. The inner catch swallows an error from
        // EndJob, so the bare throw below passes on the one that stopped the test.
        finish();
        try {
            printer.EndJob();
        } catch (...) {
            // The test's own error is the one to report.
        }
        throw;
    }
    // Runs before EndJob, so that an error from ending the job finds the printer's zero setting
    // already restored.
    finish();
    printer.EndJob();
    dialog.AnnounceAlignment();
}

// Prints the returns in a started job. The slot lives outside printReturns because feedPage needs
// it after the walk has ended, however it ended.
void DotMatrixRunForms(TFormTemplate& form, TDotMatrixDlg& dialog, TGenericPrinter& printer)
{
    const TRawPageLayout& page = form.Form().RawLayouts->DotMatrix;
    TPrintedMarks marks(form.Returns());
    int slot = 0;
    const auto printReturns = [&] {
        int count = 0;
        RawRunEachReturn(form, dialog, {}, [&] {
            const QString name = QLatin1String(form.Form().Rules.NameField);
            dialog.ShowMessage(QStringLiteral("Printing ") + form.Returns().FieldByName(name).AsString());
            PrintDotMatrixForm(form, form.Returns());
            // The slot is the number of forms on the current page. With 3 forms a page and 4
            // printed it is 1, so feedPage skips 2 forms of LinesPerForm each. After 3 or 6 forms
            // it is 0, and the outer remainder turns 3 into 0, so no blank page is fed.
            slot = (slot + 1) % page.FormsPerPage;
            ++count;
            // Comes after the form is printed, so a return whose printing throws is not marked.
            if (dialog.chMarkPrinted->isChecked())
                marks.Mark();
        });
        Prompter().Beep(TBeepKind::Default);
        dialog.ShowMessage(QStringLiteral("Total forms printed: ") + QString::number(count));
    };
    // The rest of the page, also after an abort or an error.
    const auto feedPage = [&] { printer.SkipLines(((page.FormsPerPage - slot) % page.FormsPerPage) * page.LinesPerForm); };
    try {
        RawRunJob(form, printer, dialog.FAborted, marks, printReturns, feedPage);
    } catch (...) {
        RawRunLeavePrinting(form, dialog);
        throw;
    }
    RawRunLeavePrinting(form, dialog);
}

} // namespace

// Does nothing without the dialog, the printer or the form's layouts. The summary and the forms
// are chosen independently, and the alignment box turns both into test prints.
void PrintDotMatrixRun(TFormTemplate& form)
{
    TDotMatrixDlg* dialog = DotMatrixDlg;
    if (!dialog || !FormPrinter || !form.Form().RawLayouts)
        return;
    dialog->ClearMessage();
    if (dialog->chSummary->isChecked()) {
        const bool alignment = dialog->chAlign->isChecked();
        // A form with a summary table of its own prints that; the others print the 1096.
        const bool own = !form.Form().RawLayouts->DotMatrixSummary.empty();
        RawRunTransmittal(form, *dialog, *FormPrinter, RawSummaryJobName(form), [&] {
            if (own)
                PrintDotMatrixOwnSummary(form, alignment);
            else
                PrintDotMatrix1096(form, alignment);
        });
        dialog->AnnounceAlignment();
    }
    if (!dialog->chForm->isChecked())
        return;
    const TRawPageLayout& page = form.Form().RawLayouts->DotMatrix;
    // Held until the function returns, so it covers the alignment form and the run alike, but not
    // the summary above.
    TRawPayerBlockScope payerBlock(form.Form().RawLayouts->PayerBlock, true);
    FormPrinter->LinesPerForm = page.LinesPerForm;
    FormPrinter->FormsPerPage = page.FormsPerPage;
    FormPrinter->StartJob(form.windowTitle());
    dialog->SetPrinting(true);
    form.PrintRun().Printing = true;
    if (dialog->chAlign->isChecked()) {
        DotMatrixRunAlignment(form, *dialog, *FormPrinter);
        return;
    }
    // Asked with true when there is a selection. The job has already started by now, so a refusal
    // has to abort it and take the window out of printing.
    if (!form.BeforeCopyPasses(!form.PrintRun().SelectedBookmark.isEmpty())) {
        FormPrinter->AbortJob();
        RawRunLeavePrinting(form, *dialog);
        return;
    }
    DotMatrixRunForms(form, *dialog, *FormPrinter);
}

// Ends with line feeds down to the printer's LinesPerForm, not with a form feed as the 1096 does.
void PrintDotMatrixOwnSummary(TFormTemplate& form, bool alignment)
{
    const TRawSources sources = RawOwnSummarySources(form, alignment);
    const auto& items = form.Form().RawLayouts->DotMatrixSummary;
    DotMatrixWriteItems(*FormPrinter, std::vector<TRawItem>(items.begin(), items.end()), sources,
                        FormPrinter->LinesPerForm);
}

void PrintDotMatrix1096(TFormTemplate& form, bool alignment)
{
    const TRawLayouts& layouts = *form.Form().RawLayouts;
    const TRawSources sources = Raw1096Sources(form, alignment);
    // The item serves just to read the client's TINType through the same sources; it is not
    // printed, so its place is 0, 0. Anything but "EIN" after trimming counts as not an EIN.
    const bool ein = RawItemText(RawClientText(0, 0, "TINType"), sources).trimmed() == u"EIN";
    const std::vector<TRawItem> items = Raw1096Items(kDotMatrix1096Page, layouts.DotMatrix.Form1096, ein);
    double lastLine = 1;
    for (const TRawItem& item : items)
        lastLine = std::max(lastLine, item.Row);
    // The sheet is fed by lines as far as its lowest item, and the form feed then ejects the rest,
    // so no page length is needed here.
    DotMatrixWriteItems(*FormPrinter, items, sources, int(lastLine));
    FormPrinter->FormFeed();
}

// Takes the row apart from the form because the alignment test passes its own record, while the
// run passes the window's table.
void PrintDotMatrixForm(TFormTemplate& form, TDataSet& row)
{
    const TRawPageLayout& page = form.Form().RawLayouts->DotMatrix;
    TRawSources sources = RawRunSources(form, &row);
    // Declared out here because the sources keep a pointer to it, which must stay valid until the
    // items are written.
    TRecipientAddressRecord street;
    if (page.StreetAddressForeign) {
        // The layout names two fields as "A|B" for the foreign part of the address. A name that
        // the row lacks gives empty text. Without this setting, the recipient block from
        // RawRunSources stays in use.
        const QStringList foreign = QString::fromLatin1(page.StreetAddressForeign).split(u'|');
        const auto text = [&row](const QString& name) {
            const TField* found = row.FindField(name);
            return found ? found->AsString() : QString();
        };
        street = BuildStreetAddress(ReadRecipientAddressFields(row), text(foreign.value(0)), text(foreign.value(1)));
        sources.Recipient = &street;
    }
    DotMatrixWriteItems(*FormPrinter, RawFormItems(page, form.PrintRun().DotMatrixAcross, FormPrinter->LeftMargin),
                        sources, page.LinesPerForm);
}
