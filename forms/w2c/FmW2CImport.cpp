// The W-2c window's File > Import > "ASCII Text File...": the two passes
// over the file inside one transaction whose rows posted stay.
#include <QFile>
#include <QFileInfo>

#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "foundation/WaitCursor.h"
#include "forms/w2c/FmW2C.h"
#include "forms/w2c/W2CTextImport.h"
#include "frame/FormTransaction.h"
#include "frame/TextImport.h"

namespace {

// Handed to ShowProgressNotice together with the line count of the file.
constexpr int kW2CImportNoticeThreshold = 500;
const QString kW2CImportFilter = QStringLiteral("Text files (*.TXT *.txt);;All files (*)");

// Both handled failures, a bad file and bad data, end here. The caller passes text that is already
// formatted, so this adds just the caption and the stop icon.
void W2CImportFailed(const QString& text)
{
    ShowMessageBox(text, LoadStr(502), mbOK, mbDefFirst, mbIconStop);
}

} // namespace

// Nothing is touched until a file is chosen. From there each path, including a declined
// confirmation and a failed check, runs through the same closing steps: commit, header, message
// pane, flag, file, index order and focus.
void TfwW2C::ImportTextFile()
{
    QFile file;
    if (!ChooseImportFile(LoadStrFmt(535, {SessionState().ActiveClientId}), UtilityFolders().TextDirectory,
                          kW2CImportFilter, file))
        return;
    const QString fileName = file.fileName();
    // Saved before the import switches the index, and handed back to RestoreAfterImport at the
    // end.
    const QString order = txForm.IndexName();
    const bool employerQ = TReturnRules::ClientText(QStringLiteral("W2TypeOfEmployer")).trimmed() == u"Q";
    int lines = 0;
    // An exception of another kind is held here while the closing steps run and is rethrown as the
    // last act, so the window is not left disabled or in import state.
    std::exception_ptr failure;
    TFormTransaction transaction(FWDM->ZOZEVidiRuroBase, &txForm);
    try {
        {
            const TWaitCursor wait;
            // The first pass reads the file and counts its lines before a row is inserted. A
            // failure here skips the confirmation and leaves the table as it was.
            CheckW2CImportFile(file, lines);
        }
        const QFileInfo info(fileName);
        if (ConfirmImport(QStringLiteral("File specification ") + info.fileName() + QStringLiteral(" in folder\r\n")
                          + UtilityFolders().TextDirectory + u'/' + QStringLiteral(" contains ")
                          + QString::number(lines) + QStringLiteral(" record(s)."))
            == idYes) {
            txForm.SetIndexName(QStringLiteral("IX_DEFAULT"));
            DisableChildControls(this, true);
            if (auto* main = MainWindow()) {
                // A confirmed file with 0 lines still gives the meter a length of 1.
                main->MeterStart(std::max(lines, 1));
                main->ShowProgressNotice(QStringLiteral("Importing..."), info.fileName(), kW2CImportNoticeThreshold,
                                         lines);
                main->ShowReturnCount(0);
            }
            FImporting = true;
            const TWaitCursor wait;
            // The check has already read through the file, so without the rewind the second pass
            // would start where the first one stopped.
            file.seek(0);
            QString line;
            QStringList fields;
            while (ReadImportLine(file, line)) {
                if (auto* main = MainWindow())
                    main->MeterStep();
                SplitCsvLine(line, fields);
                txForm.Insert();
                try {
                    StoreW2CImportLine(txForm, fields, employerQ);
                    txForm.Post();
                } catch (...) {
                    // The row the failing line began never reaches the table.
                    if (txForm.State() == TDataSetState::Insert)
                        txForm.Cancel();
                    // Passed on to the outer handlers, which choose the message. The cancel above
                    // comes first so that the commit does not meet a half-filled row.
                    throw;
                }
            }
        }
    } catch (const EBadImportFile&) {
        W2CImportFailed(LoadStrFmt(1010, {fileName, FFormName}));
    } catch (const EBadImportData& error) {
        W2CImportFailed(LoadStrFmt(1011, {fileName, error.Message(), QString::number(lines)}));
    } catch (...) {
        failure = std::current_exception();
    }
    // The final block: what was posted stays.
    transaction.Commit();
    RefreshFilerHeader();
    if (auto* main = MainWindow())
        main->ClearMessagePane();
    FImporting = false;
    file.close();
    RestoreAfterImport(order, nullptr);
    FocusControl(QStringLiteral("edFirstName"));
    if (failure)
        std::rethrow_exception(failure);
}
