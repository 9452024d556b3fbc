// The frame's side of what a window writes and prints through: each command
// hands the window's table, the active client's row and the user's settings
// to its engine in frame/ and keeps nothing of its own.
#include "frame/fmTxChild.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QListWidget>

#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "foundation/CsvWriter.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/InstallSettings.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/ProgramSettings.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/fmControlReportDlg.h"
#include "foundation/uExportOptions.h"
#include "frame/EfilePreparation.h"
#include "frame/PrintJob.h"
#include "frame/RecordToPrint.h"
#include "frame/RegisterListing.h"
#include "frame/uLocateFilers.h"
#include "frame/uUserInfo.h"
#include "platform/Abort.h"
#include "platform/PdfPrinter.h"
#include "platform/RegSettings.h"
#include "printing/Prtwindlg.h"

namespace {

// The program-wide dialogs are made at start; a window opened without them
// (a test, a batch run) makes its own once.
template <class T>
T& OutputShared(T*& instance)
{
    // The parameter is a reference to the caller's global pointer, so the new dialog is stored
    // there and every later call gets the same one. With a plain pointer each call would build
    // another.
    if (!instance)
        instance = new T(MainWindowParent());
    return *instance;
}

// A column the table lacks reads as empty text instead of an error, so one reader serves tables
// with different columns. A mistyped name therefore goes unnoticed too.
QString OutputText(TTable& row, const char* name)
{
    const TField* field = row.FindField(QLatin1String(name));
    return field ? field->AsString() : QString();
}

// True only for a field that exists, is filled in and holds true; a missing column and a null both
// count as false.
bool OutputFlag(TTable& row, const char* name)
{
    const TField* field = row.FindField(QLatin1String(name));
    return field && !field->IsNull() && field->AsBoolean();
}

// The client's name, address and TIN, as both filer records name them.
template <class TFiler>
void OutputFilerAddress(TTable& client, TFiler& filer)
{
    // The template asks only that the filer type has members with these names. The row must
    // already stand on the right client, since nothing here searches for it.
    filer.Name1 = OutputText(client, "Name1");
    filer.Name2 = OutputText(client, "Name2");
    filer.Street1 = OutputText(client, "Street1");
    filer.Street2 = OutputText(client, "Street2");
    filer.Street3 = OutputText(client, "Street3");
    filer.City = OutputText(client, "City");
    filer.State = OutputText(client, "State");
    filer.Zip = OutputText(client, "Zip");
    filer.ZipExt = OutputText(client, "ZipExt");
    filer.Foreign = OutputFlag(client, "Foreign");
    filer.TelephoneForQuestions = OutputText(client, "TelephoneForQuestions");
    filer.Tin = OutputText(client, "TIN");
    filer.TinType = OutputText(client, "TINType");
}

TFormFileFiler OutputFormFileFiler(TTable& client, const QString& telephoneLine)
{
    TFormFileFiler filer;
    OutputFilerAddress(client, filer);
    filer.TelephoneLine = telephoneLine;
    filer.Rtn = OutputText(client, "RTN");
    filer.PaymentSettlementEntity = OutputFlag(client, "T99KPSE");
    filer.PaymentFacilitator = OutputFlag(client, "T99KEPF");
    filer.OtherThirdParty = OutputFlag(client, "T99KTPP");
    return filer;
}

T1096Filer Output1096Filer(TTable& client)
{
    T1096Filer filer;
    OutputFilerAddress(client, filer);
    TClientAddressRecord address;
    FWDM->GetClientAddress(address, true);
    // Copies exactly five lines, so both arrays must hold at least that many.
    for (int line = 0; line < 5; ++line)
        filer.AddressLines[line] = address.Lines[line];
    filer.ContactForQuestions = OutputText(client, "ContactForQuestions");
    filer.EMail = OutputText(client, "EMail");
    filer.Fax = OutputText(client, "Fax");
    filer.FinalReturn = OutputFlag(client, "FinalReturn");
    return filer;
}

// A machine without a printer of its own still prints, to PDF files.
QString OutputUsablePrinter(const QString& name)
{
    // The whole list is compared, so the PDF printer steps in only when it is the sole entry. With
    // a second printer present the configured name is returned as it is, even if it is empty.
    return ProgramPrinterNames() == QStringList{PdfPrinterName} ? PdfPrinterName : name;
}

// The printers of the printer type: forms and reports.
QString OutputFormPrinter()
{
    const TPrinterSettings& s = PrinterSettings();
    // Any setting other than L or D, an unset one included, falls to the GDI printer.
    return OutputUsablePrinter(s.ConfigLGD == u'L' ? s.LaserForm : s.ConfigLGD == u'D' ? s.DotForm : s.GDIForm);
}

// The same choice as for forms, but from the report settings; PrintWindow and LocateFilers use
// this one, PreparePrinter the form one.
QString OutputReportPrinter()
{
    const TPrinterSettings& s = PrinterSettings();
    return OutputUsablePrinter(s.ConfigLGD == u'L' ? s.LaserReport : s.ConfigLGD == u'D' ? s.DotReport : s.GDIReport);
}

TGridSettings OutputGridSettings()
{
    // The values are matched by position, so their order must follow the members of TGridSettings.
    return {DesktopSettings().SuppressZero, PrinterSettings().AdjustClipping, PrinterSettings().VReg};
}


// Gives the notification a form without arguments, which the e-file count and the locate hooks
// take as their hide callback.
void OutputHideNotice()
{
    ShowMainNotification(QString(), QString());
}

} // namespace

// ---- The active client -----------------------------------------------------------------------

TTable& TTaxChild::ActiveClientRow()
{
    // This is the shared client table, not a copy: the call changes its index and moves its
    // cursor. Callers should copy what they need before anything else moves it.
    TTable& client = FWDM->Client;
    // FindKey matches its values against the current index, so the index has to be chosen first.
    client.SetIndexName(QStringLiteral("CLIENT"));
    if (!client.FindKey({SessionState().ActiveClientId}))
        ErrorAbort(QStringLiteral("Unexpected error locating client ") + SessionState().ActiveClientId + QStringLiteral("\r\n")
                   + QStringLiteral("Please try again"));
    return client;
}

// ---- Form files ------------------------------------------------------------------------------

void TTaxChild::WriteBackupFile(const QString& fileName, const QStringList& fields)
{
    TRollForwardAvi progress(MainWindowParent());
    ::WriteBackupFile(txForm, {FFormName, FClientId, DesktopSettings().SuppressZero, DesktopSettings().SuppressDashes, &progress}, fileName, fields);
}

void TTaxChild::WritePrintAndMailFile(const QString& fileName, const QStringList& fields, bool header)
{
    // The filer is a copy read before the progress window opens, so later moves of the client
    // table don't change what is written.
    const TFormFileFiler filer = OutputFormFileFiler(ActiveClientRow(), PayerTelephoneLine());
    TRollForwardAvi progress(MainWindowParent());
    ::WritePrintAndMailFile(txForm, {FFormName, FClientId, DesktopSettings().SuppressZero, DesktopSettings().SuppressDashes, &progress}, filer, fileName,
                            fields, header);
}

QString TTaxChild::PayerTelephoneLine() const
{
    return FWDM->GetClientTelephoneLine(true);
}

TExportLists TTaxChild::DefaultExportLists()
{
    // Chosen comes first and is empty, Available second and holds all the backup fields. By
    // default, then, the user starts with nothing selected.
    return {QStringList(), BackupFieldList(txForm)};
}

void TTaxChild::ShowExportOptions()
{
    TfmExportOptions dialog(this);
    dialog.setWindowIcon(windowIcon());
    dialog.SetTitle(windowTitle());
    dialog.SetFileName(ProposedExportFileName(SessionState().ActiveClientId, FFormName));
    dialog.SetExportDir(ProgramFolders().ExportDir);
    dialog.SrcList->clear();
    dialog.DstList->clear();
    dialog.IncludeVoids->setEnabled(true);
    dialog.IncludeHeader->setChecked(true);
    // The callback runs while the dialog is still open, so WriteExportFile can read the lists and
    // the voids box straight from it. The dialog lives on this function's stack and must not be
    // used after RunDialog returns.
    dialog.SetOnExport([this](TfmExportOptions& options, const QString& fileName, const QStringList& fields,
                              bool header) { WriteExportFile(options, fileName, fields, header); },
                       this);
    const TExportLists lists = ReadExportLists(FFormName, DefaultExportLists());
    dialog.SetSelectedFields(JoinCsvLine(lists.Chosen));
    dialog.SetAvailableFields(JoinCsvLine(lists.Available));
    Prompter().RunDialog(dialog);
}

void TTaxChild::WriteExportFile(TfmExportOptions& dialog, const QString& fileName, const QStringList& fields,
                                bool header)
{
    // With the table closed neither the file nor the user's field lists are written.
    if (!txForm.Active())
        return;
    // The lists are saved ahead of the export, so the user's selection is kept even if the writing
    // stops midway.
    WriteExportLists(FFormName, {dialog.SelectedFields(), dialog.AvailableFields()});
    TRollForwardAvi progress(MainWindowParent());
    progress.setWindowTitle(QStringLiteral("Exporting..."));
    ::WriteExportFile(txForm, {FFormName, SessionState().ActiveClientId, DesktopSettings().SuppressZero, DesktopSettings().SuppressDashes, &progress}, fileName, fields,
                      header, dialog.IncludeVoids->isChecked());
}

TFileRequest TTaxChild::FileDialog(TFileDialogKind kind, const QString& caption)
{
    // Only fills in a request and shows nothing; members other than the kind and caption keep
    // their defaults.
    TFileRequest request;
    request.Kind = kind;
    request.Caption = caption;
    return request;
}

void TTaxChild::PrepareRestoreDialog()
{
    RestoreDialog.Filter = RestoreDialogFilter(FFormName, FFormCode);
}

// ---- The e-delivery tag ------------------------------------------------------------------------

void TTaxChild::PrepareEDelivers()
{
    // A window whose return rules compute the calculated fields (the tag among
    // them) keeps its own; the frame adds the tag to every other window's table.
    if (txForm.OnCalcFields || txForm.Active())
        return;
    // The field is added while the table is still closed, which the check above ensures. A second
    // call stops at that same check, because the handler set below is then in place, so the field
    // isn't added twice.
    txForm.AddCalculatedField({QStringLiteral("EDelivers"), TFieldType::String, 150, false});
    txForm.OnCalcFields = [this](TDataSet&) { txFormCalcFields(); };
    // Name and TIN are read once and kept, because the handler runs for row after row and would
    // otherwise search the client table each time.
    ReadEDeliveryFiler();
}

// Unlike ActiveClientRow, a missing client is no error here: the function returns and the stored
// name and TIN stay as they were.
void TTaxChild::ReadEDeliveryFiler()
{
    if (!FWDM || !FWDM->Client.Active())
        return;
    TTable& client = FWDM->Client;
    client.SetIndexName(QStringLiteral("CLIENT"));
    if (!client.FindKey({SessionState().ActiveClientId}))
        return;
    FEDeliveryFilerName = OutputText(client, "Name1");
    FEDeliveryFilerTin = OutputText(client, "TIN");
}

void TTaxChild::txFormCalcFields()
{
    TField* tag = txForm.FindField(QStringLiteral("EDelivers"));
    // During an import or a search the tag isn't computed, which spares the work on rows that are
    // only passed over.
    if (!tag || FImporting || FLocating)
        return;
    // Corrections of an earlier statement carry its year and no correction mark.
    const bool correction = FormTypeHasFact(FFormName, FormTypeCorrectsYear);
    TEDeliveryTagValues values;
    // For a form that corrects an earlier year, both marks are forced to false and the row's own
    // year replaces the fixed alias. A row with Year 2011 and CorrectedG set gives alias 2011 and
    // no mark; on another form the same row gives FW2012 with CorrectedG true.
    values.CorrectedC = !correction && OutputFlag(txForm, "CorrectedC");
    values.CorrectedG = !correction && OutputFlag(txForm, "CorrectedG");
    values.TaxYearAlias = correction ? OutputText(txForm, "Year") : QStringLiteral("FW2012");
    values.FormName = FFormName;
    values.FilerTin = FEDeliveryFilerTin;
    values.FilerName = FEDeliveryFilerName;
    values.RecipientTin = OutputText(txForm, FormTypeHasFact(FFormName, FormTypeTinInSsn) ? "SSN" : "TIN");
    values.Email = OutputText(txForm, "Email");
    // Looked up by FTag, while the facts above go by FFormName, so both must stand for the same
    // form.
    values.EDeliverable = FormTypeRow(FTag).EDeliverable;
    tag->SetAsString(BuildEDeliveryTag(values));
}

// ---- Printing ----------------------------------------------------------------------------------

void TTaxChild::PreparePrinter()
{
    TPrinterInfo info;
    GetPrinterInfo(OutputFormPrinter(), info);
    // The steps below work on ProgramPrinter(), so the user's setup has to be settled before them.
    if (!RunPrinterSetup(this))
        Abort();
    // Forms go on letter paper, unless the user keeps the printer's own
    // (SuppressPrintSet); the PDF printer has no paper of its own.
    if (!PrinterSettings().SuppressPrintSet || ProgramPrinterIsPdf())
        SetFormPaper(ProgramPrinter());
    FGrid.SetSettings(OutputGridSettings());
    // The main window is checked only here, when the callback is installed. The callback itself
    // relies on that window still existing whenever the grid reports.
    if (MainWindow())
        FGrid.SetMessagePane([](const QString& text, const QColor& color) {
            MainWindow()->SetMessagePaneText(text);
            MainWindow()->SetMessagePaneColor(color);
        });
    // Read last, because the paper set above determines the page dimensions.
    FGrid.ReadPrinterGeometry(ProgramPrinter());
}

// Must follow every change to FPrintJob. Without a job the grid gets a null painter and an empty
// rectangle, so it doesn't hold on to a painter that has been destroyed.
void TTaxChild::AttachGridToJob()
{
    FGrid.SetPainter(FPrintJob ? FPrintJob->Painter() : nullptr);
    FGrid.SetClipRect(FPrintJob ? FPrintJob->ClipRect() : QRect());
}

void TTaxChild::BeginPrintJob()
{
    // SetPdfOutput may already have made the job; it is kept, since a new one would drop what was
    // set on it.
    if (!FPrintJob)
        FPrintJob = std::make_unique<TPrintJob>(ProgramPrinter());
    FPrintJob->BeginJob();
    AttachGridToJob();
}

void TTaxChild::EndPrintJob()
{
    // Harmless without a job: there is nothing to end, and the grid is simply detached.
    if (FPrintJob)
        FPrintJob->EndJob();
    // The grid still points at the old painter until the next line, so nothing may draw in
    // between.
    FPrintJob.reset();
    AttachGridToJob();
}

// May be called before BeginPrintJob, which then goes on with the job made here. Switching PDF
// output off without a job makes none and passes a null pointer on.
void TTaxChild::SetPdfOutput(const TPdfOutputRequest& request)
{
    // Each record's file is a job of its own, begun here.
    if (request.On && !FPrintJob)
        FPrintJob = std::make_unique<TPrintJob>(ProgramPrinter());
    ::SetPdfOutput(request, FPrintJob.get());
    AttachGridToJob(); // a new job has a new painter
}

void TTaxChild::Print1096(const T1096Figures& figures, double typeBoxColumn)
{
    const T1096Filer filer = Output1096Filer(ActiveClientRow());
    const T1096Request request{FFormName, FFormCode, typeBoxColumn, DesktopSettings().SuppressDashes};
    ::Print1096(FGrid, filer, figures, request, [this](TFormImage& image) {
        // The image is loaded into the window's own template and then copied out. FTemplate is
        // left holding the 1096, so the window's own form image must be loaded again before it is
        // printed.
        FWDM->LoadFormImage(QStringLiteral("1096"), *FTemplate);
        image = *FTemplate;
    });
}

void TTaxChild::BuildRecipientAddress(bool suppressApartment, bool aptOnStreet)
{
    // Built from the row the table stands on and kept in the member, so it must be rebuilt after
    // each move to another record.
    RecipientAddressBlock = ::BuildRecipientAddress(ReadRecipientAddressFields(txForm), suppressApartment, aptOnStreet);
}

void TTaxChild::BuildRecipientAddress(TApartmentPlace place, bool engineLeavesOut)
{
    // ByEngine leaves the apartment out only if the engine does so itself: ByEngine with true
    // becomes (true, false), with false (false, false). LeftOut gives (true, false) and OnStreet
    // (false, true), whatever engineLeavesOut says.
    const bool leftOut = place == TApartmentPlace::LeftOut || (place == TApartmentPlace::ByEngine && engineLeavesOut);
    BuildRecipientAddress(leftOut, place == TApartmentPlace::OnStreet);
}

void TTaxChild::BuildInsuredAddress(const TAddressFieldNames& names)
{
    // Kept apart from the recipient's block, so a form can hold both addresses at once; the names
    // tell which columns to read.
    InsuredAddressBlock = ::BuildInsuredAddress(ReadAddressFields(txForm, names));
}

void TTaxChild::BuildStreetAddress(const QString& foreign1, const QString& foreign2)
{
    // Fills the same member as BuildRecipientAddress, so whichever ran last decides what is
    // printed.
    RecipientAddressBlock = ::BuildStreetAddress(ReadRecipientAddressFields(txForm), foreign1, foreign2);
}

bool TTaxChild::SelectRecordToPrint()
{
    const bool chosen = ::SelectRecordToPrint(txForm, FRecipientNoun, FPrintRun.SelectedCounter);
    // The bookmark marks the row the table stands on after the choice, so it is taken before
    // anything moves the cursor. With no choice it is cleared, so that a record from an earlier
    // run isn't picked up again.
    FPrintRun.SelectedBookmark = chosen ? txForm.GetBookmark() : TBookmark();
    return chosen;
}

bool TTaxChild::PrintWindow()
{
    TPrintWindowDialog dialog(this);
    dialog.Printer = OutputReportPrinter();
    return dialog.Execute();
}

// ---- Report output choice ------------------------------------------------------------------------

bool TTaxChild::AskControlReportOutput()
{
    // The dialog starts from the window's present setting and changes this copy through the
    // pointer. The result is stored whether or not the answer is to go on.
    bool truncate = FTruncateTins;
    const bool now =
        AskReportOutput(OutputShared(fmControlReportDlg), TReportOutputKind::ControlReport, FFormName, &truncate);
    SetTruncateTins(truncate);
    return now;
}

bool TTaxChild::AskRegisterListingOutput()
{
    // No truncation pointer is passed here or in the three register questions below, so
    // FTruncateTins stays untouched, although they share the control report's dialog.
    return AskReportOutput(OutputShared(fmControlReportDlg), TReportOutputKind::RegisterListing, FFormName);
}

bool TTaxChild::AskMissingTINRegisterOutput()
{
    return AskReportOutput(OutputShared(fmControlReportDlg), TReportOutputKind::MissingTinRegister, FFormName);
}

bool TTaxChild::AskTINErrorRegisterOutput()
{
    return AskReportOutput(OutputShared(fmControlReportDlg), TReportOutputKind::TinErrorRegister, FFormName);
}

bool TTaxChild::AskCFSPExceptionRegisterOutput()
{
    return AskReportOutput(OutputShared(fmControlReportDlg), TReportOutputKind::CfspExceptionRegister, FFormName);
}

// ---- E-file preparation --------------------------------------------------------------------------

bool TTaxChild::CountEfileReturns(bool irs, bool correctionClient)
{
    TEfileCountRequest request;
    request.Table = &txForm;
    request.Caption = windowTitle();
    request.ClientId = FClientId;
    request.Irs = irs;
    request.CorrectionClient = correctionClient;
    request.ShowNotice = ShowMainNotification;
    request.HideNotice = OutputHideNotice;
    TEfileCounts counts;
    const bool goOn = ::CountEfileReturns(request, counts);
    // The counts and the query text are stored even when the answer is not to go on.
    // ShowEfileOptions reads the counts from these fields, so this function has to run first.
    SetOriginalCount(counts.Originals);
    SetCorrectedGCount(counts.CorrectedG);
    SetCorrectedCCount(counts.CorrectedC);
    FSqlText = counts.SqlText;
    return goOn;
}

int TTaxChild::ShowEfileOptions(const QString& taxYear)
{
    TEfileCounts counts;
    counts.Originals = FOriginalCount;
    counts.CorrectedG = FCorrectedGCount;
    counts.CorrectedC = FCorrectedCCount;
    TEfileDialogs dialogs;
    // Wage statements go to the SSA, their corrections in a file of their own.
    const bool ssa = FormTypeHasFact(FFormName, FormTypeFiledWithSsa);
    // The correction test comes first because such forms also pass the plain SSA test. A
    // correcting form that isn't filed with the SSA still gets the IRS dialog. Only the dialog
    // needed is created.
    if (ssa && FormTypeHasFact(FFormName, FormTypeCorrectsYear))
        dialogs.W2c = &OutputShared(fmSelectDriveW2c);
    else if (ssa)
        dialogs.W2 = &OutputShared(fmSelectDriveW2);
    else
        dialogs.Irs = &OutputShared(fmSelectDrive);
    return ::ShowEfileOptions(counts, FFormName, windowTitle(), taxYear, dialogs);
}

// ---- Record tools --------------------------------------------------------------------------------

void TTaxChild::LocateFilers(const QString& tin)
{
    TfmLocateFilers& window = OutputShared(fmLocateFilers);
    // The window is shared and outlives this call, so the printer is set again each time to follow
    // the current settings.
    window.ReportPrinter = OutputReportPrinter();
    // Both hooks are free functions that hold no pointer to this child window, so they stay valid
    // in the shared window after the child closes.
    window.Hooks = {ShowMainNotification, OutputHideNotice};
    ::LocateFilers(FWDM ? &FWDM->ZOZEVidiRuroBase : nullptr, tin, FRecipientNoun, window, window.Hooks);
}

void TTaxChild::ShowUserInformation()
{
    ::ShowUserInformation(txForm, OutputShared(fmUserInfo));
}

void TTaxChild::VerifyAddress(const TAddressToVerify& address)
{
    ::VerifyAddress(
        LoadInstallSettings().UspsLookupHost, address,
        [](const QUrl& url) {
            // The main window is looked up when the link is opened, not when the callback is made.
            // Without one the system's browser takes the link, and the result tells the engine
            // whether it opened.
            auto* main = MainWindow();
            return main ? main->OpenWebLink(url) : QDesktopServices::openUrl(url);
        },
        [] {
            // There is no substitute here: without a main window the lookup request does nothing.
            if (auto* main = MainWindow())
                main->OpenUspsLookup();
        });
}
