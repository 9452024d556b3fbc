// The template's Tools commands that change many returns at once (the
// indicators, Kill This File, Filtering, Assign Account Numbers, Update
// Taxpayer Database), Address Verification, and the roll forward of last
// year's returns. The statements and engines are the frame's.
#include "foundation/MainWindowServices.h"
#include "foundation/ProgramSettings.h"
#include "frame/fmFormTemplate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/PartsProgressBar.h"
#include "foundation/Prompter.h"
#include "foundation/WaitCursor.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/StrTable.h"
#include "frame/FormRestore.h"
#include "frame/FormTransaction.h"
#include "frame/RecordTools.h"
#include "frame/ReturnRules.h"
#include "frame/RollFwd.h"
#include "frame/uFileterDialog.h"
#include "platform/Abort.h"

namespace {

constexpr int kToolsRollNoticeThreshold = 200;
constexpr int kToolsCountStep = 100;
// A thousand million fits in quint32, whose top is 4,294,967,295. Ten times as much would not fit.
constexpr quint32 kToolsAccountBound = 1'000'000'000u;

// Ties a menu item's object name to the command it runs. ConnectToolCommands turns the rows into
// connections, so a new indicator command needs only a new row here and no handler of its own.
struct TToolsIndicatorItem {
    const char* Name;
    TIndicatorCommand Command;
};
// A row whose item HandlerItem does not find is passed over, so one table can serve forms with
// different menus. A misspelt name is passed over in the same way, without a message.
constexpr TToolsIndicatorItem kToolsIndicatorItems[] = {
    {"muMainToolsReprintAll", TIndicatorCommand::ClearPrinted},
    {"muMainToolsReprintNone", TIndicatorCommand::SetPrinted},
    {"muMainToolsClear1096Indicators", TIndicatorCommand::Clear1096},
    {"muMainToolsSet1096Indicators", TIndicatorCommand::Set1096},
    {"muMainToolsClearW3Indicators", TIndicatorCommand::ClearW3},
    {"muMainToolsSetW3Indicators", TIndicatorCommand::SetW3},
    {"muMainToolsClearW3CIndicators", TIndicatorCommand::ClearW3C},
    {"muMainToolsSetW3CIndicators", TIndicatorCommand::SetW3C},
    {"muMainToolsClearMagIndicators", TIndicatorCommand::ClearEfile},
    {"muMainToolsSetMagIndicators", TIndicatorCommand::SetEfile},
    {"muMainToolsClearCorrectedIndicators", TIndicatorCommand::ClearCorrected},
    {"muMainToolsSetCorrectedGIndicator", TIndicatorCommand::SetCorrectedG},
    {"muMainToolsSetCorrectedCIndicator", TIndicatorCommand::SetCorrectedC},
};

} // namespace

// Centres on the primary screen rather than on the window. A 1920 by 1080 screen at the origin
// gives the point 959, 539, and with no screen the point falls back to 0, 0.
void TFormTemplate::ShowInfoCentred(const QString& text)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint centre = screen ? screen->geometry().center() : QPoint();
    ShowInfoAt(text, centre.x(), centre.y());
}

void TFormTemplate::ConnectToolCommands()
{
    // The command is copied into the lambda, so each connection keeps its own value after the loop
    // has moved on.
    for (const TToolsIndicatorItem& row : kToolsIndicatorItems)
        if (QAction* item = HandlerItem(row.Name))
            connect(item, &QAction::triggered, this, [this, command = row.Command] {
                RunTool([this, command] { RunIndicatorCommand(command); });
            });
    // These names are fixed except the numbering item's, which comes from the form's description
    // because forms name that command differently.
    const std::pair<const char*, void (TFormTemplate::*)()> items[] = {
        {"muMainToolsKillThisFile", &TFormTemplate::muMainToolsKillThisFileClick},
        {"muMainToolsFilterRecords", &TFormTemplate::muMainToolsFilterRecordsClick},
        {"muMainToolsAddressVerification", &TFormTemplate::muMainToolsAddressVerificationClick},
        {FDescription.Numbering.Item, &TFormTemplate::muMainToolsAssignClick},
        {"muMainToolsUpdateTaxpayerDatabase", &TFormTemplate::muMainToolsUpdateTaxpayerDatabaseClick},
        {"muMainFileImportRollForward", &TFormTemplate::muMainFileImportRollForwardClick},
        {"muMainFileImportAnotherClientsReturns", &TFormTemplate::muMainFileImportAnotherClientsReturnsClick},
        {"muMainFileImportText", &TFormTemplate::muMainFileImportTextClick},
        {"muMainFileImportIRSTAX", &TFormTemplate::muMainFileImportIRSTAXClick},
    };
    for (const auto& [name, handler] : items)
        ConnectItem(name, handler);
}

// A tool ends with the focus in the TIN box, however it ended.
void TFormTemplate::RunTool(const std::function<void()>& tool)
{
    // EAbort is how a cancelled dialog leaves a tool, so it ends here quietly. Any other exception
    // goes on to the caller.
    try {
        tool();
    } catch (const EAbort&) {
    }
    FocusHome();
}

// ---- Kill This File ---------------------------------------------------------------------------------

void TFormTemplate::muMainToolsKillThisFileClick()
{
    // Asked before anything is touched: a refusal leaves the table open and the controls enabled.
    if (!ConfirmDeleteAllReturns())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DisableChildControls(this, true);
    // Shared by the failing and the normal way out, so the window gets back its open table,
    // controls and cursor in both. The Active test covers a failure that left the table open.
    const auto reopen = [this] {
        if (!txForm.Active())
            txForm.Open();
        // The inserted row is cancelled at once, so this stores nothing. It only takes the table
        // through the insert state on forms whose description asks for it.
        if (FDescription.Locate.KillEndsWithInsert) {
            txForm.Insert();
            txForm.Cancel();
        }
        DisableChildControls(this, false);
        QApplication::restoreOverrideCursor();
        FBinder->RefreshControls();
        SetRecordCount(RecordCount());
        FocusHome();
    };
    try {
        // The table is closed before it is emptied. If either step throws, reopen runs first and
        // the exception then goes on, so the notification below appears only after a kill that
        // worked.
        txForm.Close();
        EmptyFormTable(txForm);
    } catch (...) {
        reopen();
        throw;
    }
    reopen();
    if (auto* main = MainWindow())
        main->ShowNotification(windowTitle(), LoadStr(587));
}

// ---- Filtering and Address Verification -------------------------------------------------------------

void TFormTemplate::muMainToolsFilterRecordsClick()
{
    // The frame runs the dialog and calls back here for the one part that differs by form, the
    // code choice.
    RunTool([this] { RunFilterRecords([this](TfmFilterDialog& dialog) { FillFilterChoice(dialog); }); });
}

// The form's code choice lists its box's items after the one that leaves the code free.
void TFormTemplate::FillFilterChoice(TfmFilterDialog& dialog) const
{
    const TFilterChoice& choice = FDescription.Filter;
    // A form without a filter field leaves the dialog's choice as it was.
    if (!choice.Field)
        return;
    QStringList items;
    // Only code list boxes bound to the choice's field count, and of their items only those
    // holding a tab: "1\tNormal" would be listed, "Normal" alone would not. Two boxes on the same
    // field both add their items, in box order and with duplicates kept.
    for (const std::span<const TBoxRow>& boxes : FormBoxLists(FDescription))
        for (const TBoxRow& box : boxes)
            if (box.Kind == TBoxKind::CodeList && qstrcmp(box.Field, choice.Field) == 0)
                for (const char* item : box.Items)
                    if (QByteArrayView(item).contains('\t'))
                        items << QLatin1String(item);
    dialog.SetTypeChoice(QLatin1String(choice.Field), QLatin1String(choice.All), items, QLatin1String(choice.Hint));
}

void TFormTemplate::muMainToolsAddressVerificationClick()
{
    // The Active test comes first, so emptiness is asked only of an open table. Without a current
    // row there is no address to read.
    if (!txForm.Active() || txForm.IsEmpty())
        return;
    // A column the form lacks gives an empty text instead of a field lookup. The address below is
    // filled by position, so the missing part must still hold its place.
    const auto text = [this](const char* name) {
        return HasColumn(FDescription, name) ? txForm.FieldByName(QLatin1String(name)).AsString() : QString();
    };
    VerifyAddress({text("Street"), text("Street2"), text("Apartment"), text("City"), text("State"), text("Zip")});
}

// ---- Assign Account Numbers and Update Taxpayer Database ---------------------------------------------

// Walks every return in entry order inside one transaction with the record
// rules off, then comes back to the return and order the window had.
void TFormTemplate::RunRecordWalk(const std::function<void()>& walk)
{
    // Order and row are noted before the walk changes both. An empty table gives an empty
    // bookmark, which restore passes over.
    const QString order = txForm.IndexName();
    const TBookmark bookmark = txForm.IsEmpty() ? TBookmark() : txForm.GetBookmark();
    if (auto* main = MainWindow()) {
        // An empty table still gives the meter a length of one, never zero.
        main->MeterStart(std::max(RecordCount(), 1));
    }
    // Runs whether the walk worked or threw. The index goes back before the bookmark, so the row
    // is found in the window's own order, and a bookmark whose row is gone is left alone.
    const auto restore = [&] {
        if (auto* main = MainWindow())
            main->MeterHide();
        if (txForm.Active()) {
            txForm.SetIndexName(order);
            if (!bookmark.isEmpty() && txForm.BookmarkValid(bookmark))
                txForm.GotoBookmark(bookmark);
        }
        FocusHome();
    };
    try {
        RunBatchUpdate([&] {
            txForm.SetIndexName(QStringLiteral("IX_DEFAULT"));
            // A half-made edit is dropped before the exception reaches RunBatchUpdate, so the row
            // in hand is not left pending while the batch is being ended.
            try {
                walk();
            } catch (...) {
                if (Editing())
                    txForm.Cancel();
                throw;
            }
        });
    } catch (...) {
        // The exception goes on after the window is restored, so callers reach their closing
        // message only when the whole walk succeeded.
        restore();
        throw;
    }
    restore();
}

void TFormTemplate::muMainToolsAssignClick()
{
    const TFormNumbering& numbering = FDescription.Numbering;
    // A form's own question replaces the standard one; exactly one of the two is asked.
    const bool confirmed = numbering.Confirmation ? ConfirmProceed(QLatin1String(numbering.Confirmation))
                                                  : ConfirmAssignAccounts();
    if (!confirmed)
        return;
    // AccountDigits, when set, supplies the numbers in place of DrawReturnNumber. The choice is
    // made once, before the walk, and holds for every return.
    const std::function<quint32()> draw = AccountDigits ? AccountDigits : [] {
        return DrawReturnNumber(kToolsAccountBound);
    };
    RunRecordWalk([&] {
        AssignAccountNumbers(txForm, QLatin1String(numbering.Field), QLatin1String(numbering.NameField), draw, [] {
            if (auto* main = MainWindow())
                main->MeterStep();
        });
    });
    ShowInfoCentred(QLatin1String(numbering.Done));
}

void TFormTemplate::muMainToolsUpdateTaxpayerDatabaseClick()
{
    if (!ConfirmUpdateTaxpayerDatabase())
        return;
    RunRecordWalk([this] {
        // RunRecordWalk has already selected the index, so First starts at the head of the entry
        // order. SaveLookupMaster is given the table on its current row together with that row's
        // Counter.
        for (txForm.First(); !txForm.Eof(); txForm.Next()) {
            if (auto* main = MainWindow())
                main->MeterStep();
            SaveLookupMaster(FDescription, txForm, txForm.FieldByName(QStringLiteral("Counter")).AsInteger());
        }
    });
    ShowInfoCentred(QStringLiteral("Update complete."));
}

// ---- Roll forward -----------------------------------------------------------------------------------

void TFormTemplate::muMainFileImportRollForwardClick()
{
    // The source table belongs to FWDM, not to this window, and may still stand on what an earlier
    // run opened. It is therefore closed, named for this form and opened afresh each time.
    FWDM->ClosePriorYear();
    TTable& source = FWDM->RollForwardTable;
    {
        // The inner block ends the wait cursor before the options dialog appears.
        const TWaitCursor wait;
        try {
            source.Close();
            source.SetTableName(TableName());
            source.Open();
        } catch (const std::exception&) {
            // Whatever kept the table from opening, the prior year is closed again first and the
            // user gets the one message 589.
            FWDM->ClosePriorYear();
            ErrorAbortById(589);
        }
    }
    Prompter().Beep(TBeepKind::Default);
    TfwRollForwardDlg options(QStringLiteral("FW2011"), this);
    options.Label2->setText(FFormName);
    options.Label4->setText(FWDM->ABSPYearDataBase.fileName());
    options.Label6->setText(QString::number(source.RecordCount()));
    options.SetCaption(FFormName, SessionState().ActiveClientId);
    // One check box serves two uses. It is enabled when the form has erasable fields; a form with
    // its own caption renames it, changes its help and enables it regardless.
    options.chErase1098Box4->setEnabled(!FDescription.RollForward.Erasable.empty());
    if (const char* caption = FDescription.RollForward.ThirdBoxCaption) {
        options.chErase1098Box4->setText(QLatin1String(caption));
        options.chErase1098Box4->setProperty("helpContext", FDescription.RollForward.ThirdBoxHelp);
        options.chErase1098Box4->setEnabled(true);
    }
    TRollForwardAvi progress(MainWindowParent());
    // Every way out from here on passes through finish, a cancelled dialog included. Controls are
    // enabled before RefreshFilerHeader, which sets the boxes that depend on the client and must
    // have the last word.
    const auto finish = [&] {
        if (auto* main = MainWindow())
            main->ShowNotification(QString(), QString());
        DisableChildControls(this, false);
        FBinder->RefreshControls();
        RefreshFilerHeader();
        FImporting = false;
        source.Close();
        FWDM->ClosePriorYear();
        // The progress window is visible only if the import had begun. A leftover edit is
        // cancelled before First, because moving the cursor could post it.
        if (progress.isVisible()) {
            if (Editing())
                txForm.Cancel();
            txForm.First();
            progress.Finish();
        }
        SetDataState(DataSource.State());
        SetRecordCount(RecordCount());
    };
    try {
        // Abort is raised inside the try so that a refusal also closes the source and the prior
        // year.
        if (Prompter().RunDialog(options) != QDialog::Accepted)
            Abort();
        // The options are filled by position, and the one check box supplies the last two: ticked,
        // both are true.
        RollForwardReturns(source,
                           {options.chExcludeVoids->isChecked(), options.chZeroNumerics->isChecked(),
                            [](const QString& state) { return FWDM->IsCFSPState(state); },
                            options.chErase1098Box4->isChecked(), options.chErase1098Box4->isChecked()},
                           progress);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Copies the source row by row inside one transaction. A row that fails is counted as excluded and
// the run goes on; a cancel ends the run before the commit.
void TFormTemplate::RollForwardReturns(TTable& source, const TRollForwardOptions& options, TRollForwardAvi& progress)
{
    const int count = source.RecordCount();
    const TWaitCursor wait;
    FImporting = true;
    progress.SetMode(TRollForwardAvi::ModeImport);
    progress.setWindowTitle(LoadStrFmt(538, {FFormName}));
    progress.ProgressBar->SetTotalParts(count);
    progress.show();
    if (auto* main = MainWindow())
        main->ShowProgressNotice(QStringLiteral("Importing..."), QStringLiteral("Rolling forward prior year..."),
                                 kToolsRollNoticeThreshold, count);
    DisableChildControls(this, true);
    TFormTransaction transaction(FWDM->ZOZEVidiRuroBase, &txForm);
    // The running count starts from the returns already on file: with 40 before, the third one
    // imported shows as 43. Excluded rows do not raise it.
    const int before = RecordCount();
    int done = 0;
    for (source.First(); !source.Eof(); source.Next()) {
        // Lets a click on cancel be handled during the loop. The test stands outside the inner
        // try, whose catch would otherwise count the abort as one more excluded return and carry
        // on.
        QCoreApplication::processEvents();
        if (progress.FCancelled)
            Abort();
        progress.ProgressBar->SetPartsComplete(++done);
        try {
            // Thrown only to share the catch below; its text is never shown. With ten rows, two
            // excluded here and one refused by Post, done ends at 10, FProcessed at 7 and
            // FExcluded at 3.
            if (IsRollForwardExcluded(source, FDescription, options))
                throw EFwError(QStringLiteral("excluded"));
            txForm.Insert();
            CopyRolledReturn(source, txForm, FDescription, options);
            txForm.Post();
            ++progress.FProcessed;
            StepProgress(kToolsCountStep, before + progress.FProcessed);
        } catch (...) {
            // A return left out: void, or a field this year's table refuses.
            if (Editing())
                txForm.Cancel();
            ++progress.FExcluded;
        }
    }
    // Reached only when the loop has come to the end of the source.
    transaction.Commit();
}
