// The frame's batch commands: indicators, the VOID filter, corrections and
// another client's returns.
#include "frame/fmTxChild.h"

#include <QListWidget>
#include <QApplication>
#include <QPushButton>

#include "foundation/FWDMod.h"
#include "foundation/FormTables.h"
#include "foundation/FormTypeTable.h"
#include "foundation/LookupDialog.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PartsProgressBar.h"
#include "foundation/ProgramSettings.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/StrTable.h"
#include "frame/FormTransaction.h"
#include "frame/FormWindows.h"
#include "frame/uFileterDialog.h"
#include "frame/uSelectRangeDlg.h"
#include "platform/TableFilter.h"

namespace {

// Indexed by the integer value of TIndicatorCommand, so the entries must stay in the enum's order
// and number IndicatorCommandCount. Each ends in an open parenthesis that IndicatorRangeCaption
// closes after the window caption.
const char* const kIndicatorRangeCaptions[IndicatorCommandCount] = {
    "Clear \"Print\" Indicators (", "Set \"Print\" Indicators (", "Clear \"Corrected\" Indicators (",
    "Set CORR(G) Indicators (",    "Set CORR(C) Indicators (",   "Clear \"Efile\" Indicators (",
    "Set \"EFile\" Indicators (",  "Clear \"1096\" Indicators (", "Set \"1096\" Indicators (",
    "Clear \"W-3\" Indicators (",  "Set \"W-3\" Indicators (",    "Clear \"W-3C\" Indicators (",
    "Set \"W-3C\" Indicators (",
};

// A logical literal in the filter syntax, for conditions that go through TableFilter::Translate.
QString CommandsBool(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The same value as the SET part needs it: assignments are not translated but go into the executed
// statement as they stand, so they carry 1 or 0 instead of True or False.
QString CommandsStored(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// A correction mark of the row; a table without the marks (a wage statement's) has none set.
bool CommandsMark(TTable& table, const char* name)
{
    const TField* field = table.FindField(QLatin1String(name));
    return field && field->AsBoolean();
}

// Does nothing on a table without the field, so the correction code can set both marks without
// asking which form it works on.
void CommandsSetMark(TTable& table, const char* name, bool value)
{
    if (TField* field = table.FindField(QLatin1String(name)))
        field->SetAsBoolean(value);
}

// The fields a correction copy leaves to the new record.
const QStringList& CommandsKeptOnCopy()
{
    // Counter belongs to the target record, and the other five are marks of its own progress.
    // Copying them would carry the original's printed, summary and correction state into the
    // correction. CopyOriginalReturn compares the names without regard to case.
    static const QStringList fields{QStringLiteral("Counter"),  QStringLiteral("CorrectedG"), QStringLiteral("CorrectedC"),
                                    QStringLiteral("Printed"),  QStringLiteral("Summary"),    QStringLiteral("Mag")};
    return fields;
}

// Every "?" of a translated condition becomes a named parameter of the work query.
QString CommandsNamedParameters(const QByteArray& sql, int& count)
{
    // Numbers the parameters from the incoming count, in the order of the question marks: "A=? AND
    // B=?" with count 0 gives "A=:p0 AND B=:p1" and leaves count at 2. The order matters, because
    // ExecuteSqlText binds Values[i] to p<i>.
    QString text;
    for (const char c : sql) {
        if (c == '?')
            text += QStringLiteral(":p") + QString::number(count++);
        else
            text += QLatin1Char(c);
    }
    return text;
}

} // namespace

QString IndicatorRangeCaption(TIndicatorCommand command, const QString& windowCaption)
{
    // SetW3 over a window captioned "W-2 ABC" gives: Set "W-3" Indicators (W-2 ABC).
    return QLatin1String(kIndicatorRangeCaptions[int(command)]) + windowCaption + u')';
}

QString OtherClientImportQuestion(const QString& clientId, int count)
{
    // Only a count of 1 takes the singular. The import itself stops before asking when the count
    // is 0.
    return QStringLiteral("Client \"") + clientId + QStringLiteral("\" contains ") + QString::number(count)
           + QStringLiteral(" non-void return") + (count == 1 ? QStringLiteral(".") : QStringLiteral("s."));
}

// ---- Range confirmations and statements ----------------------------------------------------

bool TTaxChild::ConfirmIndicatorRange(TIndicatorCommand command)
{
    // One dialog is created on first use and then shared through the global pointer, so everything
    // that depends on the window or the command is set again on each call.
    if (!fmSelectRangeDlg)
        fmSelectRangeDlg = new TfmSelectRangeDlg(MainWindowParent());
    TfmSelectRangeDlg& dialog = *fmSelectRangeDlg;
    dialog.setWindowTitle(IndicatorRangeCaption(command, windowTitle()));
    dialog.SetFormName(FFormName);
    dialog.SetTableName(TableName());
    // The range runs over the first field of the current index, that is, the order in which the
    // user sees the records. A closed table or one without index fields gives an empty key.
    const QStringList keys = txForm.Active() ? txForm.IndexFields() : QStringList();
    dialog.SetKeyField(keys.isEmpty() ? QString() : keys.first());
    // Clears the range an earlier run left in the shared dialog.
    dialog.SetRangeClause(QString());
    const bool confirmed = Prompter().RunDialog(dialog) == QDialog::Accepted;
    QCoreApplication::processEvents();
    // The statement builders append this clause, so it is emptied on Cancel; otherwise a later
    // statement could still be limited by the range of an earlier command.
    FRangeClause = confirmed ? dialog.RangeClause() : QString();
    return confirmed;
}

// Keeps an update in two forms: the whole statement as text, and its assignments and condition
// apart. ExecuteSqlText runs only the second form; the text serves as the sign that something was
// built. A builder must therefore keep both in step.
void TTaxChild::SetUpdate(const QString& sqlText, const QString& assignments, const QString& condition)
{
    FSqlText = sqlText;
    FUpdate = {assignments, condition};
    FSqlStructured = true;
}

// Sets text alone and drops the structured mark, so ExecuteSqlText will refuse to run it. The
// builders call this with an empty string first, which makes an early return mean "nothing to run"
// instead of leaving the previous statement in place.
void TTaxChild::SetSqlText(const QString& text)
{
    FSqlText = text;
    FSqlStructured = false;
}

// Touches only rows whose flag still has the opposite value. For PRINTED and true, the condition
// is "PRINTED=False" plus the range, and the assignment is "PRINTED=1". The range clause is joined
// without a separator, so it has to bring its own leading space and AND.
void TTaxChild::BuildFlagSql(const QString& column, bool value)
{
    SetSqlText(QString());
    if (FClientId.isEmpty())
        return;
    const QString condition = column + QStringLiteral("=") + CommandsBool(!value) + FRangeClause;
    SetUpdate(QStringLiteral("UPDATE ") + TableName() + QStringLiteral(" SET ") + column + u'=' + CommandsBool(value)
                  + QStringLiteral(" WHERE ") + condition,
              column + u'=' + CommandsStored(value), condition);
}

void TTaxChild::BuildPrintedSql(bool value)
{
    BuildFlagSql(QStringLiteral("PRINTED"), value);
}

void TTaxChild::BuildEfileSql(bool value)
{
    BuildFlagSql(QStringLiteral("MAG"), value);
}

void TTaxChild::Build1096Sql(bool value)
{
    BuildFlagSql(QStringLiteral("SUMMARY"), value);
}

void TTaxChild::BuildClearCorrectedSql()
{
    SetSqlText(QString());
    if (FClientId.isEmpty())
        return;
    // The two marks are tested in parentheses so that the appended range applies to both; without
    // them AND would bind to the CORRECTEDC test alone.
    const QString condition = QStringLiteral(" (CORRECTEDG<>FALSE OR CORRECTEDC<>FALSE)") + FRangeClause;
    SetUpdate(QStringLiteral("UPDATE ") + TableName() + QStringLiteral(" SET CORRECTEDG=FALSE, CORRECTEDC=FALSE WHERE")
                  + condition,
              QStringLiteral("CORRECTEDG=0, CORRECTEDC=0"), condition);
}

// Accepts "G" or "C" with surrounding blanks; any other kind leaves no statement.
void TTaxChild::BuildSetCorrectedSql(const QString& kind)
{
    SetSqlText(QString());
    const QString k = kind.trimmed();
    if (FClientId.isEmpty() || (k != u"G" && k != u"C"))
        return;
    const QString set = k == u"G" ? QStringLiteral("CORRECTEDG") : QStringLiteral("CORRECTEDC");
    const QString other = k == u"G" ? QStringLiteral("CORRECTEDC") : QStringLiteral("CORRECTEDG");
    // Rows that carry the other mark are passed over, so this command never gives one return both
    // marks. For "G" the condition is "CORRECTEDG" set where CORRECTEDC=FALSE; a row already
    // marked G is simply set again.
    const QString condition = other + QStringLiteral("=FALSE") + FRangeClause;
    SetUpdate(QStringLiteral("UPDATE ") + TableName() + QStringLiteral(" SET ") + set + QStringLiteral("=TRUE WHERE ")
                  + condition,
              set + QStringLiteral("=1"), condition);
}

// Unlike the indicator statements, this one ignores FRangeClause and covers the whole table. With
// value false it clears VOID wherever it is set.
void TTaxChild::BuildVoidResetSql(bool value)
{
    SetSqlText(QString());
    if (FClientId.isEmpty())
        return;
    const QString condition = QStringLiteral("VOID=") + CommandsBool(!value);
    SetUpdate(QStringLiteral("UPDATE ") + TableName() + QStringLiteral(" SET VOID=") + CommandsBool(value)
                  + QStringLiteral(" WHERE ") + condition,
              QStringLiteral("VOID=") + CommandsStored(value), condition);
}

void TTaxChild::BuildVoidFilterSql(const QString& condition)
{
    SetSqlText(QString());
    if (FClientId.isEmpty())
        return;
    // "1 = 0" is the dialog's condition that matches nothing.
    const QString where = condition.trimmed() == u"1 = 0" ? QStringLiteral("FALSE") : u'(' + condition + u')';
    // The parentheses around the dialog's condition keep an OR inside it together. Only the
    // structured condition gets FALSE in place of "1 = 0"; the text keeps the condition as the
    // dialog gave it.
    SetUpdate(QStringLiteral("UPDATE ") + TableName() + QStringLiteral(" SET VOID=TRUE WHERE (") + condition + u')',
              QStringLiteral("VOID=1"), where);
}

// Relies on FRangeClause from ConfirmIndicatorRange, which must have run for the same command. A
// new enum value needs a case here, or FSqlText keeps what the previous command built.
void TTaxChild::BuildIndicatorSql(TIndicatorCommand command)
{
    switch (command) {
    case TIndicatorCommand::ClearPrinted: BuildPrintedSql(false); break;
    case TIndicatorCommand::SetPrinted: BuildPrintedSql(true); break;
    case TIndicatorCommand::ClearCorrected: BuildClearCorrectedSql(); break;
    case TIndicatorCommand::SetCorrectedG: BuildSetCorrectedSql(QStringLiteral("G")); break;
    case TIndicatorCommand::SetCorrectedC: BuildSetCorrectedSql(QStringLiteral("C")); break;
    case TIndicatorCommand::ClearEfile: BuildEfileSql(false); break;
    case TIndicatorCommand::SetEfile: BuildEfileSql(true); break;
    // The W-3 and W-3c marks are the wage statements' summary column.
    case TIndicatorCommand::Clear1096:
    case TIndicatorCommand::ClearW3:
    case TIndicatorCommand::ClearW3C: Build1096Sql(false); break;
    case TIndicatorCommand::Set1096:
    case TIndicatorCommand::SetW3:
    case TIndicatorCommand::SetW3C: Build1096Sql(true); break;
    }
}

bool TTaxChild::ExecuteSqlText()
{
    // Both tests are needed: the builders leave the text empty when there is no client, and text
    // given to SetSqlText directly has no structured parts to run.
    if (FSqlText.isEmpty() || !FSqlStructured)
        return false;
    const QString table = TableName();
    const TTableDef def = FWDM->ZOZEVidiRuroBase.tableDef(table);
    // The old engine's condition with every literal bound in its field's type.
    const TSqlCondition condition = TableFilter::Translate(FUpdate.Condition, def, false, false);
    int parameters = 0;
    // The assignments hold no parameters, so numbering starts at p0 with the condition and lines
    // up with condition.Values.
    const QString where = CommandsNamedParameters(condition.Sql, parameters);
    TQuery& query = FWDM->ABSWorkQuery;
    query.SetSQL(QStringLiteral("UPDATE \"") + table + QStringLiteral("\" SET ") + FUpdate.Assignments
                 + QStringLiteral(" WHERE ") + where);
    for (int i = 0; i < parameters; ++i)
        query.ParamByName(QStringLiteral("p") + QString::number(i)).SetValue(condition.Values[i]);
    query.ExecSQL();
    return true;
}

// Runs the work with the window disabled and the wait cursor shown. The caller's work must not
// commit by itself; the commit here covers everything it did, so several statements succeed or
// fail together.
void TTaxChild::RunBatchUpdate(const std::function<void()>& work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    FBatchUpdating = true;
    // Shared by the success and the error path. The window is enabled again before the focus
    // moves, since a disabled widget cannot take it, and the table is refreshed because the update
    // went through a separate query that the open table does not see.
    const auto restore = [this] {
        FBatchUpdating = false;
        setEnabled(true);
        QApplication::restoreOverrideCursor();
        if (txForm.Active())
            txForm.Refresh();
        SetDataState(DataSource.State());
        SetRecordCount(RecordCount());
        if (QWidget* tin = findChild<QWidget*>(QStringLiteral("edTIN")))
            tin->setFocus();
    };
    try {
        // The transaction lives inside the try block, so on an exception it is destroyed, and
        // thereby rolled back, before the catch handler refreshes the table. Moving it outside
        // would make restore read the uncommitted rows.
        TFormTransaction transaction(FWDM->ZOZEVidiRuroBase);
        work();
        transaction.Commit();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Ends quietly when the user cancels the range or when no statement was built, for example without
// a client id; in both cases no transaction is opened.
void TTaxChild::RunIndicatorCommand(TIndicatorCommand command)
{
    if (!ConfirmIndicatorRange(command))
        return;
    BuildIndicatorSql(command);
    if (FSqlText.isEmpty())
        return;
    RunBatchUpdate([this] { ExecuteSqlText(); });
}

void TTaxChild::RunVoidReset()
{
    BuildVoidResetSql(false);
    if (FSqlText.isEmpty())
        return;
    RunBatchUpdate([this] { ExecuteSqlText(); });
}

// Offers two independent actions, clearing the existing VOID marks and marking the filtered
// records VOID, and runs whichever were chosen in one transaction. A failure in the second also
// undoes the first.
void TTaxChild::RunFilterRecords(const std::function<void(TfmFilterDialog&)>& prepare)
{
    if (!fmFilterDialog)
        fmFilterDialog = new TfmFilterDialog(MainWindowParent());
    TfmFilterDialog& dialog = *fmFilterDialog;
    dialog.setWindowTitle(windowTitle() + QStringLiteral(" Filtering Constraints"));
    // Reset comes before the field list and `prepare`, so that neither is wiped again and nothing
    // stays from another window that used the shared dialog.
    dialog.Reset();
    if (txForm.Active())
        for (int i = 0; i < txForm.FieldCount(); ++i) {
            const TField& field = txForm.Fields(i);
            // Only stored amount fields can be filtered on; calculated ones have no column that
            // the UPDATE could test.
            if (field.DataType() == TFieldType::Currency && field.FieldKind() == TFieldKind::Data)
                dialog.lbFields->addItem(field.FieldName());
        }
    if (prepare)
        prepare(dialog);
    if (Prompter().RunDialog(dialog) != QDialog::Accepted)
        return;
    const bool clearVoids = dialog.ResetVoidsChecked();
    const bool filtered = dialog.HasFilterLines();
    QStringList question;
    if (clearVoids)
        question << QStringLiteral("All VOID indicators will be cleared!");
    if (filtered)
        question << QStringLiteral("Filtered records will be marked VOID!");
    // With neither action chosen there is nothing to confirm, and the command ends without a
    // message.
    if (question.isEmpty() || !ConfirmProceed(question.join(QStringLiteral("\r\n"))))
        return;
    const QString condition = dialog.BuildFilterExpression();
    if (auto* main = MainWindow())
        main->ShowProgressNotice(QStringLiteral("Applying filter..."), windowTitle(), 10000, RecordCount());
    // Called on both paths, since the notice would otherwise stay in the main window after an
    // error.
    const auto clearNotice = [] {
        if (auto* main = MainWindow())
            main->ShowNotification(QString(), QString());
    };
    try {
        RunBatchUpdate([&] {
            // The reset must come first: it clears VOID in the whole table and would wipe the
            // marks the filter has just set. Each statement is built just before it runs, because
            // both use the same FSqlText and FUpdate.
            if (clearVoids) {
                BuildVoidResetSql(false);
                ExecuteSqlText();
            }
            if (filtered) {
                BuildVoidFilterSql(condition);
                ExecuteSqlText();
            }
        });
    } catch (...) {
        clearNotice();
        throw;
    }
    clearNotice();
}

bool TTaxChild::ConfirmAssignAccounts()
{
    return ConfirmProceed(QStringLiteral("A unique 10 character account number will be assigned to each ") + FRecipientNoun
                          + QStringLiteral(" ") + QStringLiteral("\r\n")
                          + QStringLiteral("for whom an account number has not already been assigned."));
}

bool TTaxChild::ConfirmUpdateTaxpayerDatabase()
{
    return ConfirmProceed(QStringLiteral("Each ") + FRecipientNoun
                          + QStringLiteral("'s record will be copied to the shared taxpayer database."));
}

// ---- Corrections -------------------------------------------------------------------------------

void TTaxChild::OpenCorrectionSource(int kind)
{
    // The table may still be open when an earlier run ended in an exception, and it must be closed
    // before it is pointed at another table.
    if (tbFetch.Active())
        tbFetch.Close();
    const QString sourceId = FWDM->Client.FieldByName(QStringLiteral("SourceId")).AsString().trimmed();
    const QString table = FormTypeRow(FTag).TablePrefix + sourceId;
    // An empty or odd source id names no client's table (never the bare prefix one).
    if (sourceId.isEmpty() || !IsValidTableClientId(sourceId) || !FWDM->ZOZEVidiRuroBase.tableExists(table))
        ErrorAbort(QStringLiteral("Original ") + FFormName + QStringLiteral(" forms do not exist for source filer ")
                   + sourceId);
    tbFetch.SetTableName(table);
    // tbFetch also serves the import from another client, which leaves a Void=False filter on it;
    // here the void returns are listed too.
    tbFetch.SetFiltered(false);
    // Lists the originals in the window's own record order, which is also the field the custom
    // search below looks in.
    tbFetch.SetIndexName(txForm.IndexName());
    tbFetch.Open();
    if (tbFetch.IsEmpty()) {
        tbFetch.Close();
        ErrorAbortFmtById(1049, {FFormName + QStringLiteral(" (for client \"") + sourceId + QStringLiteral("\")")});
    }
    std::vector<TLookupColumn> columns;
    for (TLookupColumn column : {TLookupColumn{QStringLiteral("Counter"), 7, QStringLiteral("ID #")},
                                 TLookupColumn{QStringLiteral("Name1"), 32, QStringLiteral("Name")},
                                 TLookupColumn{QStringLiteral("NameControl"), 10, QStringLiteral("Name Control")},
                                 TLookupColumn{QStringLiteral("TIN"), 11, QStringLiteral("Taxpayer ID")},
                                 TLookupColumn{QStringLiteral("Account"), 20, QStringLiteral("Account")}})
        if (tbFetch.FindField(column.Field)) // a table without an account or name line shows the others
            columns.push_back(std::move(column));
    dlgFetch = std::make_unique<TLookupDialog>(tbFetch, std::move(columns), false, QStringLiteral("dlgFetch"), this);
    dlgFetch->setWindowTitle(LoadStr(1047));
    const bool twoChoices = kind == 0;
    dlgFetch->UserButton1->setText(QStringLiteral("1-Transaction"));
    dlgFetch->UserButton2->setText(QStringLiteral("2-Transaction"));
    dlgFetch->UserButton1->setToolTip(QStringLiteral("1 RETURN REQUIRED: Retrieves the original return for correction"));
    dlgFetch->UserButton2->setToolTip(
        QStringLiteral("2 RETURNS REQUIRED: Creates the identifying return~and optionally retrieves the original return for correction"));
    dlgFetch->UserButton1->setVisible(twoChoices);
    dlgFetch->UserButton2->setVisible(twoChoices);
    dlgFetch->OKBtn->setVisible(!twoChoices);
    dlgFetch->CancelBtn->setVisible(!twoChoices);
    dlgFetch->OnUserButton1Click = [this](TLookupDialog&) { dlgFetchUserButton1Click(); };
    dlgFetch->OnUserButton2Click = [this](TLookupDialog&) { dlgFetchUserButton2Click(); };
    dlgFetch->OnPerformCustomSearch = [this](TLookupDialog&, const QString& value) { tbFetch.FindNearest({value}); };
}

// Fetches the original for the current return. The return must already carry a correction mark; if
// both are set, G wins.
void TTaxChild::RunCorrectionLocate()
{
    const bool g = CommandsMark(txForm, "CorrectedG");
    const bool c = CommandsMark(txForm, "CorrectedC");
    if (!g && !c)
        ErrorAbortById(557);
    const int kind = g ? 0 : 1;
    OpenCorrectionSource(kind);
    const bool chosen = dlgFetch->Execute();
    // For kind 0 the dialog's buttons have already done the copying while it was open. Only kind 1
    // copies here, after OK, and tbFetch has to stay open until then.
    if (kind == 1 && chosen)
        CopyOriginalReturn(1);
    if (tbFetch.Active())
        tbFetch.Close();
}

// Fills the current record from the selected original and leaves it unposted, so the user can
// still enter the corrections.
void TTaxChild::dlgFetchUserButton1Click()
{
    CopyOriginalReturn(0);
    if (dlgFetch)
        dlgFetch->accept();
}

// The two-return way: the identifying return is created and posted at once, and then, if the user
// agrees, a second record is inserted with the original's data and the C mark. That second one
// stays unposted for the user's changes.
void TTaxChild::dlgFetchUserButton2Click()
{
    CreateIdentifyingReturn();
    txForm.Post();
    const int answer = ShowMessageBox(QStringLiteral("The IDENTIFYING transaction has been successfully created.\r\n"
                                                     "Do you want a CORRECTION transaction to be created?"),
                                      LoadStr(558), mbYesNo, mbDefFirst, mbIconQuestion);
    if (answer == idYes) {
        txForm.Insert();
        CopyOriginalReturn(1);
        ShowMessageBox(QStringLiteral("A CORRECTION transaction has been created but not posted.\r\n"
                                      "Make your changes to this transaction before posting."),
                       LoadStr(558), mbOK, mbDefFirst, mbIconInformation);
    } else {
        ShowMessageBox(QStringLiteral("A CORRECTION transaction has NOT been created!\r\n"
                                      "One must be created in order to record your corrections."),
                       LoadStr(558), mbOK, mbDefFirst, mbIconExclamation);
    }
    if (dlgFetch)
        dlgFetch->accept();
}

void TTaxChild::CreateIdentifyingReturn()
{
    // Drops an unfinished record first, so that the identifying return starts from a fresh insert
    // and the pending entries are not saved along with it.
    if (txForm.State() == TDataSetState::Insert || txForm.State() == TDataSetState::Edit)
        txForm.Cancel();
    txForm.Insert();
    CommandsSetMark(txForm, "CorrectedG", true);
    for (int i = 0; i < tbFetch.FieldCount(); ++i) {
        const TField& source = tbFetch.Fields(i);
        const TFieldType type = source.DataType();
        // Takes over texts and dates, which identify the recipient, plus the Foreign flag. Amounts
        // and other numbers are left out, as are the remaining logical fields, so the G mark set
        // above is not overwritten by the original's.
        const bool copied = type == TFieldType::String || type == TFieldType::Date || type == TFieldType::DateTime
                            || source.FieldName().compare(u"Foreign", Qt::CaseInsensitive) == 0;
        if (!copied || source.FieldKind() != TFieldKind::Data)
            continue;
        if (TField* target = txForm.FindField(source.FieldName()))
            target->Assign(source);
    }
    // The loop has just copied the source client's ID when it is a text field; the new return
    // belongs to this window's client.
    txForm.FieldByName(QStringLiteral("ID")).SetAsString(FClientId);
    try {
        // A snapshot that cannot be read is left empty here, so the identifying return is still
        // created.
        SetTinSnapshot(TinSnapshotText());
    } catch (const EDatabaseError&) {
        SetTinSnapshot(QString());
    }
}

// Copies every stored field that both tables have, amounts included, except those in
// CommandsKeptOnCopy. txForm must already be in insert or edit state. The ID and the marks are set
// after the loop: kind 0 ends with G set and C cleared, kind 1 the reverse.
void TTaxChild::CopyOriginalReturn(int kind)
{
    for (int i = 0; i < tbFetch.FieldCount(); ++i) {
        const TField& source = tbFetch.Fields(i);
        if (source.FieldKind() != TFieldKind::Data || CommandsKeptOnCopy().contains(source.FieldName(), Qt::CaseInsensitive))
            continue;
        if (TField* target = txForm.FindField(source.FieldName()))
            target->Assign(source);
    }
    txForm.FieldByName(QStringLiteral("ID")).SetAsString(FClientId);
    SetTinSnapshot(TinSnapshotText());
    CommandsSetMark(txForm, "CorrectedG", kind == 0);
    CommandsSetMark(txForm, "CorrectedC", kind == 1);
}

// ---- Another client's returns ------------------------------------------------------------------

void TTaxChild::OpenOtherClients()
{
    // A finished import leaves this table open, so it is closed before the index and filter are
    // set anew.
    if (tbFetchClient.Active())
        tbFetchClient.Close();
    tbFetchClient.SetIndexName(QStringLiteral("CLIENT"));
    // Leaves out the active client, whose returns cannot be imported into themselves. Literal
    // makes the id a value of the filter syntax.
    tbFetchClient.SetFilter(QStringLiteral("Id<>") + TableFilter::Literal(SessionState().ActiveClientId));
    tbFetchClient.SetFiltered(true);
    tbFetchClient.Open();
    if (tbFetchClient.IsEmpty()) {
        tbFetchClient.Close();
        ErrorAbortById(1050);
    }
    dlgFetchClient = std::make_unique<TLookupDialog>(
        tbFetchClient,
        std::vector<TLookupColumn>{{QStringLiteral("Id"), 12, QStringLiteral("Client ID")},
                                   {QStringLiteral("Name1"), 32, QStringLiteral("Name")},
                                   {QStringLiteral("TIN"), 9, QStringLiteral("Taxpayer ID")},
                                   {QStringLiteral("TINType"), 4, QStringLiteral("TIN")},
                                   {QStringLiteral("TaxYear"), 5, QStringLiteral("Year")},
                                   {QStringLiteral("CorrectedReturns"), 5, QStringLiteral("Corrected"), true}},
        false, QStringLiteral("dlgFetchClient"), this);
    dlgFetchClient->setWindowTitle(QStringLiteral("Select the client whose ") + FFormName
                                   + QStringLiteral("s you want to import"));
    dlgFetchClient->UserButton1->hide();
    dlgFetchClient->UserButton2->hide();
    dlgFetchClient->SetSearchCaseInsensitive(true);
}

void TTaxChild::RunAnotherClientsReturns()
{
    // The chosen client is passed on by position: tbFetchClient stays on the row picked in the
    // dialog, and ImportOtherClientReturns reads the id and the password from there.
    OpenOtherClients();
    if (!dlgFetchClient->Execute()) {
        tbFetchClient.Close();
        return;
    }
    ImportOtherClientReturns();
}

bool TTaxChild::CheckOtherClientPassword(const QString& clientId)
{
    // The password comes from the other client's row, in the field for this form type. The result
    // is true whenever the call returns, so only an exception from the check can stop the import.
    const QString stored = tbFetchClient.FieldByName(FormPasswordField(FTag)).AsString();
    MainWindow()->CheckFormPassword(FTag, stored, clientId);
    return true;
}

// Copies the non-void returns of the client at tbFetchClient's current row into this window's
// table, as one transaction. Returns that fail to post are skipped and counted, while cancelling
// or another error takes back the whole import.
void TTaxChild::ImportOtherClientReturns()
{
    const QString clientId = tbFetchClient.FieldByName(QStringLiteral("Id")).AsString().trimmed();
    if (clientId.isEmpty() || !IsValidTableClientId(clientId))
        ErrorAbortFmtById(1061, {FFormName, clientId});
    if (tbFetch.Active())
        tbFetch.Close();
    tbFetch.SetTableName(FormTypeRow(FTag).TablePrefix + clientId);
    tbFetch.SetIndexName(txForm.IndexName());
    // The filter makes RecordCount below the number of non-void returns, which is what the
    // question states and the progress bar uses.
    tbFetch.SetFilter(QStringLiteral("Void=False"));
    tbFetch.SetFiltered(true);
    // Checked before the table is opened, so neither the number of returns nor their content is
    // used before the password check has passed.
    CheckOtherClientPassword(clientId);
    if (!tbFetch.Exists())
        ErrorAbortFmtById(1061, {FFormName, clientId});
    tbFetch.Open();
    const int count = tbFetch.RecordCount();
    if (count == 0) {
        tbFetch.Close();
        ErrorAbortFmtById(1063, {clientId});
    }
    if (ConfirmImport(OtherClientImportQuestion(clientId, count)) != idYes) {
        tbFetch.Close();
        return;
    }
    TRollForwardAvi progress(MainWindowParent());
    progress.SetMode(TRollForwardAvi::ModeImport);
    progress.setWindowTitle(LoadStrFmt(538, {clientId}));
    progress.ProgressBar->SetTotalParts(count);
    if (auto* main = MainWindow())
        main->ShowProgressNotice(QStringLiteral("Importing..."),
                                 FFormName + QStringLiteral(" returns from client \"") + clientId + u'"', 200, count);
    progress.show();
    SetDataState(TDataSetState::Insert);
    // The loop processes events, so the window is disabled to keep the user from editing txForm
    // meanwhile. The progress window is not a child of this one and can still be cancelled.
    setEnabled(false);
    FImporting = true;
    // Runs on success and on error. A half-filled insert is cancelled before First, so that moving
    // away cannot post it, and FImporting is cleared only after the move.
    const auto restore = [&] {
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        if (tbFetch.Active())
            tbFetch.Close();
        if (txForm.State() == TDataSetState::Insert)
            txForm.Cancel();
        txForm.First();
        FImporting = false;
        SetDataState(DataSource.State());
        SetRecordCount(RecordCount());
        progress.Finish();
        if (auto* main = MainWindow())
            main->ShowNotification(QString(), QString());
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TFormTransaction transaction(FWDM->ZOZEVidiRuroBase);
        for (tbFetch.First(); !tbFetch.Eof(); tbFetch.Next()) {
            QCoreApplication::processEvents();
            // This Abort lies outside the inner try, so it leaves the loop and rolls back the
            // returns already posted. An EAbort raised by Post below only skips that one return.
            if (progress.FCancelled)
                Abort();
            txForm.Insert();
            for (int i = 0; i < tbFetch.FieldCount(); ++i) {
                const TField& source = tbFetch.Fields(i);
                // Counter is not copied, since the source's number could already be in use in this
                // table.
                if (source.FieldKind() != TFieldKind::Data || source.FieldName().compare(u"Counter", Qt::CaseInsensitive) == 0)
                    continue;
                if (TField* target = txForm.FindField(source.FieldName()))
                    target->Assign(source);
            }
            txForm.FieldByName(QStringLiteral("ID")).SetAsString(FClientId);
            try {
                txForm.Post();
                ++progress.FProcessed;
                progress.ProgressBar->SetPartsComplete(progress.FProcessed + progress.FExcluded);
                StepProgress(100, progress.FProcessed);
            } catch (const EDatabaseError&) {
                // Cancelling frees the table for the next Insert. With 10 returns of which 2 are
                // refused, FProcessed ends at 8 and FExcluded at 2, and the 8 are committed.
                txForm.Cancel();
                ++progress.FExcluded;
            } catch (const EAbort&) {
                txForm.Cancel();
                ++progress.FExcluded;
            }
        }
        transaction.Commit();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
