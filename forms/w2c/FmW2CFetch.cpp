// The W-2c's own entry: the fetch of the employee's W-2 as filed, the "Did
// you know?" hint of an empty table, and the employer state ids.
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <algorithm>

#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/LookupDialog.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "foundation/WaitCursor.h"
#include "forms/w2c/FmW2C.h"

namespace {

// A minimum in pixels: FetchOriginalW2 widens a narrower dialog to this and leaves a wider one as
// it is.
constexpr int kW2CFetchDialogWidth = 620;

// A double-click on these in a new W-2c fetches the employee's W-2.
constexpr const char* kW2CFetchControls[] = {"edFirstName", "edMiddle", "edLastName", "edSuffix", "edStreet",
                                             "edStreet2"};
// The state-id lines: the state code and its id, previously reported and correct.
constexpr std::pair<const char*, const char*> kW2CStateIds[] = {
    {"PState1", "PState1ID"}, {"CState1", "CState1ID"}, {"PState2", "PState2ID"}, {"CState2", "CState2ID"}};

// Always copied: W-2 field, W-2c fields.
struct TW2CCopy {
    const char* From;
    const char* To;
    // Null when the value has a single target; CopyFetchedW2 skips a null entry.
    const char* AlsoTo = nullptr;
};
// The three check boxes go to both the previously reported and the correct column, so the new row
// starts with no difference between them: RetirementPlan sets PRET and CRET alike.
constexpr TW2CCopy kW2CIdentityCopies[] = {
    {"FirstName", "FirstName"},
    {"MiddleInitial", "MiddleInitial"},
    {"LastName", "LastName"},
    {"Suffix", "Suffix"},
    {"Street", "Street"},
    {"Street2", "Street2"},
    {"City", "City"},
    {"State", "State"},
    {"Zip", "Zip"},
    {"ZipExt", "ZipExt"},
    {"Foreign", "Foreign"},
    {"ForeignState", "ForeignState"},
    {"ForeignPostalCode", "ForeignPostalCode"},
    {"CountryCode", "CountryCode"},
    {"TIN", "SSN"},
    {"EMail", "Email"},
    {"StatutoryEmployee", "PSTA", "CSTA"},
    {"RetirementPlan", "PRET", "CRET"},
    {"ThirdPartySickPay", "PTPS", "CTPS"},
};
// Copied on Yes into the previously reported column, in this order; a state
// code is followed by its id from the client's rows.
constexpr TW2CCopy kW2CAmountCopies[] = {
    {"Wages", "PWages"},         {"Federal", "PFederal"},     {"SSWages", "PSSWages"},
    {"SSTax", "PSSTax"},         {"MDWages", "PMDWages"},     {"MDTax", "PMDTax"},
    {"SSTips", "PSSTips"},       {"AllTips", "PAllTips"},     {"DepCare", "PDepCare"},
    {"Nonqual", "PNonqual"},     {"B12Code1", "PB12Code1"},   {"B12Amt1", "PB12Amt1"},
    {"B12Code2", "PB12Code2"},   {"B12Amt2", "PB12Amt2"},     {"B12Code3", "PB12Code3"},
    {"B12Amt3", "PB12Amt3"},     {"B12Code4", "PB12Code4"},   {"B12Amt4", "PB12Amt4"},
    {"B14Line1", "PB14Line1"},   {"B14Line2", "PB14Line2"},   {"B14Line3", "PB14Line3"},
    {"State1", "PState1"},       {"State1Wages", "PState1Wages"}, {"State1Tax", "PState1Tax"},
    {"Local1Wages", "PLocal1Wages"}, {"Local1Tax", "PLocal1Tax"}, {"Local1", "PLocal1"},
    {"State2", "PState2"},       {"State2Wages", "PState2Wages"}, {"State2Tax", "PState2Tax"},
    {"Local2Wages", "PLocal2Wages"}, {"Local2Tax", "PLocal2Tax"}, {"Local2", "PLocal2"},
};

// One value of the W-2 into the W-2c: a text cut to the W-2c's field.
void W2CCopyValue(const TField& from, TField& to)
{
    // The type of the target field decides the conversion, not that of the W-2 field.
    switch (to.DataType()) {
    case TFieldType::Boolean:
        to.SetAsBoolean(from.AsBoolean());
        break;
    case TFieldType::Currency:
        to.SetAsCurrency(from.AsCurrency());
        break;
    default:
        // A Size of 0 or less is taken as no limit. With a Size of 15, a text of 20 characters
        // keeps its first 15.
        to.SetAsString(to.Size() > 0 ? from.AsString().left(to.Size()) : from.AsString());
        break;
    }
}

// A cursor of its own on the client state ids.
void W2COpenStateIds(TTable& ids)
{
    // Reads FWDM without a check, so callers test it first. The separate cursor lets FillStateId
    // and LoadStateIdLists move about without shifting the row of another table object.
    ids.SetDatabase(&FWDM->ZOZEVidiRuroBase);
    ids.SetTableName(QStringLiteral("CSID"));
    ids.SetIndexName(QStringLiteral("CSID"));
    ids.Open();
}

} // namespace

void TfwW2C::ConnectEntry()
{
    // The signal covers the whole application, so controls outside this window are filtered out,
    // as is a null widget, which means that no widget had the focus before. Passing this as
    // context ends the connection with the window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget*) {
        if (from && from != this && isAncestorOf(from))
            ControlFocusOut(from);
    });
    // The hint of an empty table comes before the new row's defaults.
    auto defaults = txForm.AfterInsert;
    // Wraps the handler found at this moment, so the handler that sets the defaults must be
    // assigned before ConnectEntry runs; one assigned later would replace the hint. A second call
    // would wrap the wrapper and run the hint twice.
    txForm.AfterInsert = [this, defaults](TDataSet& row) {
        ShowEmptyTableHint();
        if (defaults)
            defaults(row);
    };
}

// Only the state boxes matter here. Leaving coPState1 calls FillStateId with PState1 and
// PState1ID; any other name matches nothing.
void TfwW2C::ControlFocusOut(QWidget* control)
{
    const QString name = control->objectName();
    for (const auto& [state, id] : kW2CStateIds)
        if (name == QStringLiteral("co") + QLatin1String(state))
            FillStateId(QLatin1String(state), QLatin1String(id));
}

void TfwW2C::ControlDoubleClicked(QWidget* control)
{
    for (const char* name : kW2CFetchControls)
        if (control->objectName() == QLatin1String(name)) {
            // Outside a new row the fetch returns at once, but the double-click still counts as
            // handled and does not reach the base class.
            FetchOriginalW2();
            return;
        }
    TFormTemplate::ControlDoubleClicked(control);
}

// ---- The hint of an empty table ----

void TfwW2C::ShowEmptyTableHint()
{
    // An import inserts rows without a user at hand, so it must not stop at a message box.
    if (FImporting || RecordCount() > 0)
        return;
    bool hasW2s = false;
    {
        // The inner block ends the wait cursor and closes the table before the message box waits
        // for the user.
        const TWaitCursor wait;
        hasW2s = OpenFetchTable() && !FetchTable.IsEmpty();
        CloseFetchTable();
    }
    if (hasW2s)
        ShowMessageBox(QStringLiteral("You can retrieve an employee's W-2 by double clicking in the name or address area!"),
                       QStringLiteral("Did you know?"), mbOK, mbDefFirst, mbIconQuestion);
}

// ---- The fetch ----

bool TfwW2C::OpenFetchTable()
{
    // Starting from a closed table makes each call open the one that belongs to the current
    // client.
    CloseFetchTable();
    if (!FWDM)
        return false;
    // Each client has a W-2 table of its own, named by the form's prefix followed by the client
    // id.
    const QString name = FormTypeRow(FormTypeW2).TablePrefix + FClientId;
    try {
        if (!FWDM->ZOZEVidiRuroBase.tableExists(name))
            return false;
        FetchTable.SetDatabase(&FWDM->ZOZEVidiRuroBase);
        FetchTable.SetTableName(name);
        FetchTable.SetIndexName(QStringLiteral("IX_DEFAULT"));
        FetchTable.Open();
    } catch (...) {
        // A W-2 table that cannot be read offers nothing to fetch.
        CloseFetchTable();
        return false;
    }
    return true;
}

void TfwW2C::CloseFetchTable()
{
    if (FetchTable.Active())
        FetchTable.Close();
}

void TfwW2C::FetchOriginalW2()
{
    // The copy overwrites names, address and amounts, so it is limited to a row still being
    // inserted; a saved W-2c is never filled this way.
    if (txForm.State() != TDataSetState::Insert)
        return;
    // Closes the table on every way out, an early return or an exception included. On the normal
    // path the dialog is reset first, so it is gone before the table it shows is closed.
    struct TClosed {
        TfwW2C* Window;
        ~TClosed() { Window->CloseFetchTable(); }
    } closed{this};
    {
        const TWaitCursor wait;
        if (!OpenFetchTable())
            return;
    }
    std::vector<TLookupColumn> columns{
        {QStringLiteral("FirstName"), 15, QStringLiteral("First Name")},
        {QStringLiteral("MiddleInitial"), 2, QStringLiteral("MI")},
        {QStringLiteral("LastName"), 20, QStringLiteral("Last Name")},
        {QStringLiteral("TIN"), 9, QStringLiteral("SSN")},
        {QStringLiteral("Control"), 10, QStringLiteral("Control No.")},
        {QStringLiteral("Counter"), 8, QStringLiteral("ID #")},
    };
    FetchDialog = std::make_unique<TLookupDialog>(FetchTable, std::move(columns), false, QStringLiteral("FetchDialog"), this);
    FetchDialog->setWindowTitle(QStringLiteral("Select the W-2 to import..."));
    // UserButton1 takes the place of the OK button, so that accepting runs the copy first and
    // closes the dialog afterwards. Cancel copies nothing.
    FetchDialog->OKBtn->setVisible(false);
    FetchDialog->UserButton1->setText(QStringLiteral("&Okay"));
    FetchDialog->UserButton1->setVisible(true);
    FetchDialog->UserButton1->setDefault(true);
    FetchDialog->UserButton2->setVisible(false);
    FetchDialog->CancelBtn->setText(QStringLiteral("&Cancel"));
    FetchDialog->OnUserButton1Click = [this](TLookupDialog&) { FetchDialogUserButton1Click(); };
    // The search moves FetchTable itself, in the order of IX_DEFAULT, and CopyFetchedW2 later
    // reads whatever row that table stands on.
    FetchDialog->OnPerformCustomSearch = [this](TLookupDialog&, const QString& value) {
        FetchTable.FindNearest({value});
    };
    connect(FetchDialog->Grid, &QTableView::doubleClicked, FetchDialog->UserButton1, &QPushButton::click);
    FetchDialog->OnExecute = OnFetchDialog;
    FetchDialog->resize(std::max(FetchDialog->width(), kW2CFetchDialogWidth), FetchDialog->height()); // every column in view
    FetchDialog->Execute();
    FetchDialog.reset();
    FocusControl(QStringLiteral("edFirstName"));
}

// Runs while the dialog is still open, since the copy needs the current row of FetchTable. With an
// empty table it only closes the dialog.
void TfwW2C::FetchDialogUserButton1Click()
{
    if (FetchTable.Active() && !FetchTable.IsEmpty()) {
        // The identity is copied before the question, so answering No still leaves the name,
        // address and SSN filled in.
        CopyFetchedW2(false);
        Prompter().Beep(TBeepKind::Default);
        if (ConfirmQuestion(QStringLiteral("Do you want to include wages and withholding")))
            CopyFetchedW2(true);
    }
    if (FetchDialog)
        FetchDialog->accept();
}

void TfwW2C::CopyFetchedW2(bool amounts)
{
    // The two lists differ in length and so in type; the spans give both branches a common one.
    const std::span<const TW2CCopy> copies = amounts ? std::span<const TW2CCopy>(kW2CAmountCopies)
                                                     : std::span<const TW2CCopy>(kW2CIdentityCopies);
    for (const TW2CCopy& copy : copies) {
        const TField& from = FetchTable.FieldByName(QLatin1String(copy.From));
        for (const char* to : {copy.To, copy.AlsoTo})
            if (to)
                W2CCopyValue(from, txForm.FieldByName(QLatin1String(to)));
        // Writing the field moves no focus, so ControlFocusOut does not fill the id here. The
        // state must already be in the row, because FillStateId reads it from there: PState1 is
        // copied, then PState1ID is looked up.
        if (amounts && (qstrcmp(copy.To, "PState1") == 0 || qstrcmp(copy.To, "PState2") == 0))
            FillStateId(QLatin1String(copy.To), QLatin1String(copy.To) + QStringLiteral("ID"));
    }
}

// ---- Employer state ids ----

void TfwW2C::FillStateId(const QString& stateField, const QString& idField)
{
    if (!EditingRow() || !FWDM)
        return;
    const QString state = txForm.FieldByName(stateField).AsString().trimmed();
    TField& id = txForm.FieldByName(idField);
    // A blank state clears the id even if the user typed it, so no id stays behind without its
    // state.
    if (state.isEmpty()) {
        id.SetAsString(QString());
        return;
    }
    TTable ids;
    W2COpenStateIds(ids);
    // With no row for this client and state, the id keeps its present value.
    if (!ids.FindKey({FClientId, state}))
        return;
    const QString clientId = ids.FieldByName(QStringLiteral("StateID")).AsString().trimmed();
    // An id typed by the user stays.
    if (!clientId.isEmpty() && clientId != id.AsString() && id.AsString().trimmed().isEmpty())
        id.SetAsString(clientId);
}

void TfwW2C::LoadStateIdLists()
{
    FStateIds.clear();
    if (FWDM) {
        TTable ids;
        W2COpenStateIds(ids);
        // FindNearest lands on the client's first row or, if there is none, on a later one, which
        // the ClientID test rejects. The loop relies on the index keeping a client's rows
        // together.
        for (ids.FindNearest({FClientId});
             !ids.Eof() && ids.FieldByName(QStringLiteral("ClientID")).AsString().trimmed() == FClientId.trimmed();
             ids.Next())
            FStateIds << ids.FieldByName(QStringLiteral("StateID")).AsString();
    }
    // All four boxes offer every id of the client, whatever state stands beside them. Without FWDM
    // the lists are empty.
    for (const auto& [state, id] : kW2CStateIds) {
        auto* edit = Control<QLineEdit>(QStringLiteral("ed") + QLatin1String(id));
        if (!edit)
            continue;
        auto* completer = new QCompleter(FStateIds, edit);
        // Unfiltered, the popup shows the whole list even when the box already holds text that
        // matches none of it.
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        // A reload would otherwise risk leaving the former completer behind; on the first call
        // there may be none, and deleting null does nothing.
        delete edit->completer();
        edit->setCompleter(completer);
    }
}
