/*
 * Shows and edits a client's record of additional W-3c entries and hands those entries to the
 * caller. The constructor wires table, binder and controls; each showing reopens the table,
 * filters it to FClientId and adds a record if there is none. Bound controls write through
 * FBinder, while the date filed is a plain edit that ShowDateFiled and StoreDateFiled move by
 * hand. Closing passes through done, which posts an open edit, so cancelling has to drop the edit
 * first. FClientId must be set before the dialog is shown, and the states come from
 * SetReportingStates.
 */
#include "forms/w2c/uW3COptions.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/FWDMod.h"
#include "foundation/FormTables.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/WindowTeardown.h"
#include "frame/FormDates.h"
#include "frame/ReturnRules.h"
#include "platform/EngineError.h"
#include "platform/Field.h"
#include "platform/TableFilter.h"

namespace {


// Callers cast layout() to QFormLayout without a check, so the layout made here must stay of that
// type.
QGroupBox* W3COptionsGroup(const QString& title, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setLayout(new QFormLayout);
    return group;
}

} // namespace

TfmW3COptions::TfmW3COptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmW3COptions"));
    setWindowTitle(QStringLiteral("W-3c Additional Information"));
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
                   & ~Qt::WindowContextHelpButtonHint);
    // FWDM may be null; the dialog is then built with no database, and GetReportingStateId tests
    // for the same case.
    txFormW3c.SetDatabase(FWDM ? &FWDM->ZOZEVidiRuroBase : nullptr);
    txFormW3c.SetTableName(TW3CTableName);
    // Must be set before the first Open: this handler puts on the client filter, without which the
    // first record of the whole table would be edited.
    txFormW3c.AfterOpen = [this](TDataSet&) { txFormW3cAfterOpen(); };
    txFormW3c.OnEditError = [this](TDataSet& dataSet, const EDatabaseError& error) {
        return txFormW3cEditError(dataSet, error);
    };
    FBinder.SetDataSet(&txFormW3c);
    BuildControls();
}

TfmW3COptions::~TfmW3COptions()
{
    // Handlers go before the table is closed, so that a late control signal does not run
    // StoreDateFiled or a label update during destruction.
    DisconnectWindowHandlers(this);
    // done posts the open edit on closing. One still open here was never closed that way, and it
    // is dropped.
    if (txFormW3c.State() == TDataSetState::Edit)
        txFormW3c.Cancel();
    txFormW3c.Close();
}

void TfmW3COptions::BuildControls()
{
    // Makes an edit bound to one field of the record. The dialog is its parent only at first; the
    // layout that takes it moves it into its group.
    const auto edit = [this](const char* name, const char* field, bool upper) {
        auto* control = new TDBEdit(this);
        control->setObjectName(QLatin1String(name));
        control->UpperCase = upper;
        control->SetDataField(&FBinder, QLatin1String(field));
        return control;
    };
    auto* printed = W3COptionsGroup(QStringLiteral(" The following information will be printed on Form W-3c "), this);
    lbEIN = new QLabel(printed);
    lbEIN->setObjectName(QStringLiteral("lbEIN"));
    DBText1 = new QLabel(printed);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    coReportingStates = new QComboBox(printed);
    coReportingStates->setObjectName(QStringLiteral("coReportingStates"));
    coReportingStates->setEditable(false);
    // Connected before lbStateID exists, which works because the box is still empty: the index
    // first changes when SetReportingStates fills it, after all controls are built.
    connect(coReportingStates, &QComboBox::currentIndexChanged, this, [this] { UpdateStateIdLabel(); });
    auto* printedRows = static_cast<QFormLayout*>(printed->layout());
    printedRows->addRow(QStringLiteral("Employer's EIN:"), lbEIN);
    printedRows->addRow(QStringLiteral("Establishment:"), DBText1);
    printedRows->addRow(QStringLiteral("Reporting State:"), coReportingStates);

    auto* incorrect =
        W3COptionsGroup(QStringLiteral(" Complete only those items incorrectly reported on the last form you filed "), this);
    edIncorrectEIN = edit("edIncorrectEIN", "IncorrectEIN", true);
    edEstablishment = edit("edEstablishment", "IncorrectEstablishment", true);
    static_cast<QFormLayout*>(incorrect->layout())->addRow(QStringLiteral("Employer's incorrect EIN:"), edIncorrectEIN);
    static_cast<QFormLayout*>(incorrect->layout())->addRow(QStringLiteral("Establishment number:"), edEstablishment);

    auto* sickPay =
        W3COptionsGroup(QStringLiteral(" Income tax W/H by 3rd party sick pay payer (no commas or $ signs) "), this);
    // The validator below allows an optional minus, up to 13 digits and up to two decimals, and
    // also an empty text: -12.50 passes, 1,200 does not. Thirteen digits held in 1/10000 stay
    // below 10 to the 17th, well inside a qint64.
    edPSickPay = edit("edPSickPay", "PSickPay", false);
    edCSickPay = edit("edCSickPay", "CSickPay", false);
    // Amounts only: no commas, no $ signs, no letters.
    for (TDBEdit* amount : {edPSickPay, edCSickPay})
        amount->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?[0-9]{0,13}(\\.[0-9]{0,2})?")), amount));
    static_cast<QFormLayout*>(sickPay->layout())->addRow(QStringLiteral("Previously reported:"), edPSickPay);
    static_cast<QFormLayout*>(sickPay->layout())->addRow(QStringLiteral("Corrected amount:"), edCSickPay);

    auto* decreases = new QGroupBox(QStringLiteral(" Explain decreases here "), this);
    auto* decreaseLines = new QVBoxLayout(decreases);
    edDecreases1 = edit("edDecreases1", "DecreasesLine1", true);
    edDecreases2 = edit("edDecreases2", "DecreasesLine2", true);
    decreaseLines->addWidget(edDecreases1);
    decreaseLines->addWidget(edDecreases2);

    auto* adjustment = new QWidget(this);
    auto* adjustmentRows = new QFormLayout(adjustment);
    chAdjustment = new TDBCheckBox(
        QStringLiteral("Check here if an adjustment was made on an employment tax return filed with the IRS: "), adjustment);
    chAdjustment->setObjectName(QStringLiteral("chAdjustment"));
    chAdjustment->SetDataField(&FBinder, QStringLiteral("Adjustment"));
    // Not bound to FBinder, so the record learns of a typed date only through StoreDateFiled,
    // which runs when editing finishes and again in done.
    edDateFiled = new QLineEdit(adjustment);
    edDateFiled->setObjectName(QStringLiteral("edDateFiled"));
    edDateFiled->setPlaceholderText(QStringLiteral("MM/DD/YYYY"));
    connect(edDateFiled, &QLineEdit::editingFinished, this, &TfmW3COptions::StoreDateFiled);
    adjustmentRows->addRow(chAdjustment);
    adjustmentRows->addRow(QStringLiteral("If an adjustment was made, enter the date that the return was filed: "),
                           edDateFiled);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // With autoDefault off on both buttons, Enter in a field does not press one and close the
    // dialog.
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    // OK needs no saving of its own, since accept leads to done, which posts. Cancel goes through
    // Button2Click, which drops the edit before it closes.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &TfmW3COptions::Button2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    gsClientOnLine = new QLabel(this);
    gsClientOnLine->setObjectName(QStringLiteral("gsClientOnLine"));
    lbStateID = new QLabel(QStringLiteral("ST / STATE ID"), this);
    lbStateID->setObjectName(QStringLiteral("lbStateID"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(gsClientOnLine);
    bottom->addStretch();
    bottom->addWidget(lbStateID);

    auto* rows = new QVBoxLayout(this);
    for (QWidget* part : std::initializer_list<QWidget*>{printed, incorrect, sickPay, decreases, adjustment})
        rows->addWidget(part);
    rows->addLayout(buttons);
    rows->addLayout(bottom);
    // The dialog keeps the size its layout asks for, so it follows a change in the labels and the
    // user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    const QList<QWidget*> order{coReportingStates, edIncorrectEIN, edEstablishment, edPSickPay, edCSickPay, edDecreases1,
                                edDecreases2, chAdjustment, edDateFiled, Button1, Button2};
    // Each call links one control to the next, so the pairs must be linked from first to last to
    // form one chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TfmW3COptions::SetReportingStates(QStringList states)
{
    // Empty names are removed because one blank entry is added first by hand to mean no state: NY,
    // blank, CA becomes blank, CA, NY. The blank one is selected, so a state counts only once the
    // user picks it.
    states.removeAll(QString());
    states.sort();
    coReportingStates->clear();
    coReportingStates->addItem(QString());
    coReportingStates->addItems(states);
    coReportingStates->setCurrentIndex(0);
}

// ---- Showing and closing ----

void TfmW3COptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmW3COptions::FormShow()
{
    raise();
    activateWindow();
    // Open must really open the table for AfterOpen to run; a table left open from an earlier
    // showing would keep the filter of the client shown then.
    if (txFormW3c.Active())
        txFormW3c.Close();
    txFormW3c.SetIndexName(QStringLiteral("IX_ID"));
    txFormW3c.Open();
    txFormW3c.First();
    // Empty under the filter means this client has no record yet. One is inserted and posted at
    // once, so that later typing edits an existing record, the state in which done posts.
    // DateFiled is not set here.
    if (txFormW3c.IsEmpty()) {
        txFormW3c.Insert();
        // The Id must equal the value in the filter, or the new record would not be visible under
        // it.
        txFormW3c.FieldByName(QStringLiteral("Id")).SetAsString(FClientId);
        for (const char* text : {"IncorrectEIN", "IncorrectEstablishment", "DecreasesLine1", "DecreasesLine2"})
            txFormW3c.FieldByName(QLatin1String(text)).SetAsString(QString());
        txFormW3c.FieldByName(QStringLiteral("Adjustment")).SetAsBoolean(false);
        txFormW3c.FieldByName(QStringLiteral("PSickPay")).SetAsCurrency(0);
        txFormW3c.FieldByName(QStringLiteral("CSickPay")).SetAsCurrency(0);
        txFormW3c.Post();
    }
    FBinder.RefreshControls();
    // RefreshControls reaches only the bound controls, so the date is shown separately.
    ShowDateFiled();
    gsClientOnLine->setText(SessionState().ActiveClientId);
    DBText1->setText(TReturnRules::ClientText(QStringLiteral("W2EstablishmentNumber")));
    coReportingStates->setFocus(Qt::OtherFocusReason);
    UpdateStateIdLabel();
    lbEIN->setText(FormatTaxpayerId(TReturnRules::ClientText(QStringLiteral("TINType")),
                                    TReturnRules::ClientText(QStringLiteral("TIN")), DesktopSettings().SuppressDashes));
}

void TfmW3COptions::txFormW3cAfterOpen()
{
    // The id as a value, whatever it holds; any case.
    txFormW3c.SetFilterOptions(foCaseInsensitive | foNoPartialCompare);
    txFormW3c.SetFilter(QStringLiteral("Id=") + TableFilter::Literal(FClientId));
    // Switched on last, when the options and the filter text are both in place.
    txFormW3c.SetFiltered(true);
}

void TfmW3COptions::Button2Click()
{
    // The edit must go before reject, because reject ends in done, which would post it.
    if (txFormW3c.State() == TDataSetState::Edit || txFormW3c.State() == TDataSetState::Insert)
        txFormW3c.Cancel();
    // Puts the stored date back in the edit. Otherwise done would call StoreDateFiled, find the
    // typed date different from the stored one, and save it despite the cancel.
    ShowDateFiled();
    reject();
}

void TfmW3COptions::done(int result)
{
    // However the dialog closes, what was typed and not cancelled is kept.
    if (txFormW3c.Active())
        StoreDateFiled();
    // Tested after StoreDateFiled, which may itself have begun the edit. UpdateRecord then brings
    // in the text still held by the controls, so it has to come before Post.
    if (txFormW3c.State() == TDataSetState::Edit) {
        FBinder.UpdateRecord();
        txFormW3c.Post();
    }
    QDialog::done(result);
}

void TfmW3COptions::keyPressEvent(QKeyEvent* event)
{
    // Left to QDialog, Escape would reject at once and done would post the edit; Button2Click
    // cancels it first.
    if (event->key() == Qt::Key_Escape) {
        Button2Click();
        return;
    }
    if (HandleFormKeyPress(this, event, DesktopSettings().EnterIsTab, DesktopSettings().AutoMaticReturn))
        return;
    QDialog::keyPressEvent(event);
}

// ---- Edit errors ----

TDataAction TfmW3COptions::txFormW3cEditError(TDataSet& dataSet, const EDatabaseError& error)
{
    // Override cursors are stacked, so one restore may only uncover another. The loop empties the
    // stack, and the message box appears with the normal cursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // An error that is not an engine error leaves this null, and the switch then takes 0 and ends
    // in the default case with the error's own text.
    const auto* engine = dynamic_cast<const EEngineError*>(&error);
    const QString caption = windowTitle();
    const auto retry = [&](const QString& text) {
        if (ShowMessageBox(text, caption, mbRetryCancel, mbDefFirst, mbIconInformation) != idRetry)
            return TDataAction::Abort;
        QCoreApplication::processEvents();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return TDataAction::Retry;
    };
    switch (engine ? engine->NativeError() : 0) {
    case ecTableLocked: return retry(QStringLiteral("W3C Options table is locked!"));
    case ecRecordLocked: return retry(QStringLiteral("W3C Options record is locked by another user!"));
    // The record under edit is gone, so there is nothing to retry. Reopening runs the AfterOpen
    // handler, which filters to the client again.
    case ecRecordDeleted:
    case ecRecordNotFound:
        ShowMessageBox(QStringLiteral("W3C Options were deleted by another user.\r\nFile will now be refreshed!"),
                       caption, mbOK, mbDefFirst, mbIconInformation);
        dataSet.Close();
        dataSet.Open();
        return TDataAction::Abort;
    // Here the record still exists, so a refresh is enough. The edit is aborted and the user
    // starts again from the current values.
    case ecRecordModified:
    case ecRecordChanged:
        ShowMessageBox(QStringLiteral("W3C Options were modified by another user and will be refreshed!"), caption,
                       mbOK, mbDefFirst, mbIconInformation);
        dataSet.Refresh();
        return TDataAction::Abort;
    default:
        ShowMessageBox(error.Message(), caption, mbOK, mbDefFirst, mbIconStop);
        return TDataAction::Abort;
    }
}

// ---- The date filed ----

QDate TfmW3COptions::ReadDateFiled(const QString& text)
{
    return ReadMonthDayYear(text);
}

void TfmW3COptions::ShowDateFiled()
{
    const TField* field = FBinder.Field(QStringLiteral("DateFiled"));
    // A missing field, a null and an invalid date all end as an empty edit; 5 March 2012 shows as
    // 03/05/2012.
    const QDate date = field && !field->IsNull() ? field->AsDate() : QDate();
    edDateFiled->setText(date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString());
}

void TfmW3COptions::StoreDateFiled()
{
    TField* field = FBinder.Field(QStringLiteral("DateFiled"));
    if (!field)
        return;
    const QString text = edDateFiled->text().trimmed();
    const QDate date = ReadDateFiled(text);
    // An empty text is no error, as it means clearing the date. Text that is no date is reported
    // and replaced by the stored date, so the same text is not reported again when done runs.
    if (!text.isEmpty() && !date.isValid()) {
        ShowMessageBox(QStringLiteral("'%1' is not a valid date").arg(text), windowTitle(), mbOK, mbDefFirst,
                       mbIconStop);
        ShowDateFiled();
        return;
    }
    // A null field counts as an invalid QDate, which equals another invalid one, so an empty edit
    // over an empty field begins no edit. If BeginEdit refuses, the field is left alone.
    const QDate stored = field->IsNull() ? QDate() : field->AsDate();
    if (date == stored || !FBinder.BeginEdit())
        return;
    if (date.isValid())
        field->SetAsDate(date);
    else
        field->Clear();
    // Shows the date as stored, so a shorter entry turns into the MM/DD/YYYY form.
    ShowDateFiled();
}

// ---- What the W-3c prints ----

QString TfmW3COptions::GetReportingState() const
{
    // Empty both for the blank entry and for a box not yet filled.
    return coReportingStates->currentText().trimmed();
}

QString TfmW3COptions::GetReportingStateId() const
{
    const QString state = GetReportingState();
    if (state.isEmpty() || !FWDM)
        return QString();
    // The lookup uses a table object of its own and runs anew at each call. The key is the active
    // client id, then the state; with no match the id is empty.
    TTable ids(&FWDM->ZOZEVidiRuroBase);
    ids.SetTableName(QStringLiteral("CSID"));
    ids.SetIndexName(QStringLiteral("CSID"));
    ids.Open();
    return ids.FindKey({SessionState().ActiveClientId, state}) ? ids.FieldByName(QStringLiteral("StateID")).AsString()
                                                             : QString();
}

void TfmW3COptions::UpdateStateIdLabel()
{
    const QString state = GetReportingState();
    // NY with the id 123 shows as NY/123, and as NY/ when no id is found; with no state chosen the
    // label is blank.
    lbStateID->setText(state.isEmpty() ? QString() : state + u'/' + GetReportingStateId());
}

qint64 TfmW3COptions::SickPay(const char* field) const
{
    // 125.50 comes back as 1255000; a missing or null field counts as 0. The table stays open
    // after done, so these values can still be read once the dialog has closed.
    const TField* found = FBinder.Field(QLatin1String(field));
    // Held in 1/10000 already: the sum is the amount as stored.
    return found && !found->IsNull() ? found->AsCurrency() : 0;
}

qint64 TfmW3COptions::GetPreviousSickPayWithheld() const { return SickPay("PSickPay"); }

qint64 TfmW3COptions::GetCorrectedSickPayWithheld() const { return SickPay("CSickPay"); }

QString TfmW3COptions::Text(const char* field) const
{
    const TField* found = FBinder.Field(QLatin1String(field));
    return found ? found->AsString() : QString();
}

bool TfmW3COptions::Adjustment() const
{
    const TField* found = FBinder.Field(QStringLiteral("Adjustment"));
    // A null counts as not checked.
    return found && !found->IsNull() && found->AsBoolean();
}

QDate TfmW3COptions::DateFiled() const
{
    const TField* found = FBinder.Field(QStringLiteral("DateFiled"));
    // With no date stored the result is an invalid QDate, so callers must test isValid before
    // printing it.
    return found && !found->IsNull() ? found->AsDate() : QDate();
}

#include "moc_uW3COptions.cpp"
