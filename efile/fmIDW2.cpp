/*
 * Collects the figures of an Idaho reconciliation in a dialog and returns them to the e-file run.
 * Reconcile puts in the request's figures and runs the dialog; showing it clears the preparer's
 * amounts and the filing cycle, and OK stays disabled until a cycle is chosen. The figures live in
 * FFigures, with the edits showing them. A changed amount starts a chain of updates, from
 * remaining tax through total amount due to total due, each step calling the next.
 */
#include "efile/fmIDW2.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "efile/Reconciliation.h"
#include "foundation/DialogPlacement.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"

TIDW2* IDW2 = nullptr;

namespace {

// A pattern: SetYear puts the year in place of both YYYY marks.
const QString kIdw2SplitCaption = QStringLiteral("Payments 1/1/YYYY - 1/15/YYYY");
constexpr char kIdw2HintProperty[] = "ReconciliationHint";
constexpr int kIdw2BlinkMilliseconds = 500;

// Name becomes the button's object name and Cycle its id in the button group, which rgCycleClick
// turns back into the cycle.
struct TIdw2CycleItem {
    const char* Name;
    const char* Caption;
    TIdahoCycle Cycle;
};

constexpr TIdw2CycleItem kIdw2CycleItems[] = {
    {"rbMonthly", "&Monthly", TIdahoCycle::Monthly},
    {"rbSplitMonthly", "&Split Monthly", TIdahoCycle::SplitMonthly},
    {"rbQuarterly", "&Quarterly", TIdahoCycle::Quarterly},
    {"rbYearly", "&Yearly", TIdahoCycle::Yearly},
};

void Idw2Row(QGridLayout* grid, int row, QLabel* label, QWidget* control)
{
    // The buddy lets a label's & key move the focus to its control.
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

} // namespace

// The code is one character in every case, a blank when no cycle is chosen, so a field filled from
// it keeps its width. Split monthly is "B".
QString TIdw2Reconciliation::CycleCode() const
{
    switch (Cycle) {
    case TIdahoCycle::Monthly:
        return QStringLiteral("M");
    case TIdahoCycle::SplitMonthly:
        return QStringLiteral("B");
    case TIdahoCycle::Quarterly:
        return QStringLiteral("Q");
    case TIdahoCycle::Yearly:
        return QStringLiteral("Y");
    case TIdahoCycle::None:
        break;
    }
    return QStringLiteral(" ");
}

TIDW2::TIDW2(QWidget* parent) : QDialog(parent)
{
    SetupReconciliationFrame(*this, QStringLiteral("IDW2"), QStringLiteral("State of Idaho - Reconciliation"));
    // Has to exist before BuildCycle and BuildReconciliation, which add their parts through
    // layout(). The order of the calls is the order on the screen.
    auto* page = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    idYear = AddHeaderValue(this, header, QStringLiteral("Year:"), QStringLiteral("idYear"));
    idEIN = AddHeaderValue(this, header, QStringLiteral("FEIN:"), QStringLiteral("idEIN"));
    idAccountNumber = AddHeaderValue(this, header, QStringLiteral("State Acct #"), QStringLiteral("idAccountNumber"));
    header->addStretch();
    page->addLayout(header);
    BuildCycle();
    BuildReconciliation();

    AddOkCancelRow(*this, page, btnOK, btnCancel, QStringLiteral("btnCancel"));
    InstallReconciliationKeys(*this);
    // The window takes the size its contents need and cannot be resized by the user.
    page->setSizeConstraint(QLayout::SetFixedSize);
}

void TIDW2::BuildCycle()
{
    rgCycle = new QGroupBox(QStringLiteral(" Filing Cycle "), this);
    rgCycle->setObjectName(QStringLiteral("rgCycle"));
    auto* row = new QHBoxLayout(rgCycle);
    FCycleButtons = new QButtonGroup(rgCycle);
    for (const TIdw2CycleItem& item : kIdw2CycleItems) {
        auto* button = new QRadioButton(QLatin1String(item.Caption), rgCycle);
        button->setObjectName(QLatin1String(item.Name));
        // The id is the cycle's own value. Qt reports -1 when no button is checked, so
        // rgCycleClick relies on TIdahoCycle::None being -1.
        FCycleButtons->addButton(button, int(item.Cycle));
        row->addWidget(button);
    }
    // idClicked comes from the user's clicks, not from setChecked; FormShow therefore calls
    // rgCycleClick itself.
    connect(FCycleButtons, &QButtonGroup::idClicked, this, [this] { rgCycleClick(); });
    layout()->addWidget(rgCycle);

    RzStatusPane1 = new QLabel(QStringLiteral("Select a Filing Cycle"), this);
    RzStatusPane1->setObjectName(QStringLiteral("RzStatusPane1"));
    RzStatusPane1->setAlignment(Qt::AlignCenter);
    layout()->addWidget(RzStatusPane1);
    FBlink = new QTimer(this);
    FBlink->setInterval(kIdw2BlinkMilliseconds);
    // The text turns transparent instead of being hidden, so the fixed-size dialog does not change
    // height at each blink. The property is unset at first and reads as false, so the first tick
    // shows red.
    connect(FBlink, &QTimer::timeout, this, [this] {
        const bool lit = !RzStatusPane1->property("lit").toBool();
        RzStatusPane1->setProperty("lit", lit);
        RzStatusPane1->setStyleSheet(lit ? QStringLiteral("color: red; font-weight: bold;")
                                         : QStringLiteral("color: transparent; font-weight: bold;"));
    });
}

void TIDW2::BuildReconciliation()
{
    gbReconciliation = new QGroupBox(QStringLiteral(" Reconciliation "), this);
    gbReconciliation->setObjectName(QStringLiteral("gbReconciliation"));
    auto* grid = new QGridLayout(gbReconciliation);
    const auto edit = [this](const char* name) {
        return new TReconciliationEdit(QLatin1String(name), gbReconciliation);
    };
    const auto label = [this](const QString& caption) { return new QLabel(caption, gbReconciliation); };
    // A plain line edit, since this is a count of forms and not an amount; it takes no focus and
    // cannot be typed in.
    idW2s = new QLineEdit(gbReconciliation);
    idW2s->setObjectName(QStringLiteral("idW2s"));
    idW2s->setReadOnly(true);
    idW2s->setFocusPolicy(Qt::NoFocus);
    idW2s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    idWages = edit("idWages");
    idWithheld = edit("idWithheld");
    idTotalPayments = edit("idTotalPayments");
    idSplitPayments = edit("idSplitPayments");
    idCalendarYearPayments = edit("idCalendarYearPayments");
    idRemainingTaxDue = edit("idRemainingTaxDue");
    idPenaltyOnTaxDue = edit("idPenaltyOnTaxDue");
    idInterestOnTaxDue = edit("idInterestOnTaxDue");
    idTotalAmountDue = edit("idTotalAmountDue");
    idPenaltyForLateFiling = edit("idPenaltyForLateFiling");
    idTotalDue = edit("idTotalDue");
    idWages->SetComputed(false);
    idWithheld->SetComputed(false);
    for (TReconciliationEdit* computed : {idRemainingTaxDue, idTotalAmountDue, idTotalDue})
        computed->SetComputed(true);

    // Kept as a member because SetYear rewrites its text and rgCycleClick enables it with the
    // split payment fields.
    Label7 = label(kIdw2SplitCaption);
    Label7->setObjectName(QStringLiteral("Label7"));
    lbCalendarYearPayments = label(QStringLiteral("Calendar Year Payments:"));
    lbCalendarYearPayments->setObjectName(QStringLiteral("lbCalendarYearPayments"));
    // The "|" that ends each hint is taken off by ShowHint before the text goes into a message
    // box.
    lbPenaltyOnTaxDue =
        HintLabel(QStringLiteral("lbPenaltyOnTaxDue"), QStringLiteral("Penalty on Tax Due ( &? ):"),
                  QStringLiteral("The minimum penalty is $10.  The maximum penalty is 25% of the tax due.|"));
    lbInterestOnTaxDue = HintLabel(
        QStringLiteral("lbInterestOnTaxDue"), QStringLiteral("Interest on Tax Due ( &? ):"),
        QStringLiteral("Interest on the unpaid tax is the tax due times the daily interest rate times the number of "
                       "days late.\r\rThe Idaho State Tax Commission publishes the interest rate on its web site.|"));
    lbPenaltyForLateFiling = HintLabel(
        QStringLiteral("lbPenaltyForLateFiling"), QStringLiteral("Penalty for Late Filing ( &? ):"),
        QStringLiteral("Late filing penalty of $2 per W-2 per month filed after March 31.\r\rThe minimum penalty is "
                       "$10; the maximum penalty is $2,000.|"));
    // Rows are numbered as they are added, so a new line can go in between without renumbering the
    // rest. They follow the order of the calculation.
    int row = 0;
    Idw2Row(grid, row++, label(QStringLiteral("W-2 Forms Reported:")), idW2s);
    Idw2Row(grid, row++, label(QStringLiteral("Total Idaho Taxable Wages:")), idWages);
    Idw2Row(grid, row++, label(QStringLiteral("Total Idaho Tax Withheld:")), idWithheld);
    Idw2Row(grid, row++, label(QStringLiteral("Total Withholding Payments:")), idTotalPayments);
    Idw2Row(grid, row++, Label7, idSplitPayments);
    Idw2Row(grid, row++, lbCalendarYearPayments, idCalendarYearPayments);
    Idw2Row(grid, row++, label(QStringLiteral("Remaining Tax Due:")), idRemainingTaxDue);
    Idw2Row(grid, row++, lbPenaltyOnTaxDue, idPenaltyOnTaxDue);
    Idw2Row(grid, row++, lbInterestOnTaxDue, idInterestOnTaxDue);
    Idw2Row(grid, row++, label(QStringLiteral("Total Amount Due:")), idTotalAmountDue);
    Idw2Row(grid, row++, lbPenaltyForLateFiling, idPenaltyForLateFiling);
    Idw2Row(grid, row++, label(QStringLiteral("Total Due:")), idTotalDue);
    layout()->addWidget(gbReconciliation);

    // The preparer's six amounts. Each names the update at which it enters the chain, and the
    // later totals follow from there. Split payments has none, because no total includes it. Wages
    // and withheld come from the request and are not bound.
    BindFigure(idTotalPayments, FFigures.TotalPayments, [this] { UpdateRemainingTaxDue(); });
    BindFigure(idSplitPayments, FFigures.SplitPayments);
    BindFigure(idCalendarYearPayments, FFigures.CalendarYearPayments, [this] { UpdateRemainingTaxDue(); });
    BindFigure(idPenaltyOnTaxDue, FFigures.PenaltyOnTaxDue, [this] { UpdateTotalAmountDue(); });
    BindFigure(idInterestOnTaxDue, FFigures.InterestOnTaxDue, [this] { UpdateTotalAmountDue(); });
    BindFigure(idPenaltyForLateFiling, FFigures.PenaltyForLateFiling, [this] { UpdateTotalDue(); });
}

// Needs gbReconciliation, the label's parent, to exist already. The hint is stored as a property
// as well, by which eventFilter recognises these labels and from which ShowHint takes its text.
QLabel* TIDW2::HintLabel(const QString& name, const QString& caption, const QString& hint)
{
    auto* label = new QLabel(caption, gbReconciliation);
    label->setObjectName(name);
    label->setProperty(kIdw2HintProperty, hint);
    SetHint(label, hint);
    label->installEventFilter(this);
    return label;
}

// Makes the hint labels behave like links: underlined while the mouse is over them, with a message
// box on a click. Entering and leaving are still passed on; the click is consumed. A disabled
// label opens nothing, which is the case until a cycle is chosen.
bool TIDW2::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && label->property(kIdw2HintProperty).isValid()) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            QFont font = label->font();
            font.setUnderline(event->type() == QEvent::Enter);
            label->setFont(font);
        } else if (event->type() == QEvent::MouseButtonRelease && label->isEnabled()) {
            ShowHint(*label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TIDW2::ShowHint(const QLabel& label)
{
    // "Penalty on Tax Due ( &? ):" gives the title "Penalty on Tax Due". A caption without a
    // bracket would be used whole, as left() takes a negative length for the full text.
    const QString caption = label.text().left(label.text().indexOf(u'(')).trimmed();
    ShowMessageBox(RemoveTrailingBar(label.property(kIdw2HintProperty).toString()), caption, mbOK, mbDefFirst,
                   mbIconQuestion);
}

// The request's figures go in before the dialog runs, because FormShow clears just the amounts the
// preparer enters and then computes the totals from the withheld tax set here. The result is a
// copy, so a later run does not change it.
TIdw2Reconciliation TIDW2::Reconcile(const TIdw2Request& request)
{
    SetYear(request.Year);
    SetEin(request.Ein);
    SetAccountNumber(PadLeftZeros(9, request.AccountNumber));
    SetW2Count(request.W2Count);
    SetWages(request.Wages);
    SetWithheld(request.Withheld);
    RunReconciliation(*this, QStringLiteral("Idaho"), request.FileName);
    return FFigures;
}

// Keeps capital letters, digits, "&" and "-" of the upper-cased name and fills a short result with
// spaces to four places: "B. J." becomes "BJ" and two spaces. Accented letters are dropped, not
// replaced.
QString TIDW2::NameControl(const QString& employerName)
{
    QString kept;
    for (QChar c : RemoveBlanks(TrimText(employerName.toUpper())))
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'&' || c == u'-')
            kept += c;
    return PadRightSpaces(4, kept);
}

void TIDW2::SetYear(const QString& year)
{
    ShowFigure(idYear, FFigures.Year, year);
    // Works on a copy, so the pattern still holds its YYYY for another year. For 2023 the label
    // reads "Payments 1/1/2023 - 1/15/2023".
    QString caption = kIdw2SplitCaption;
    Label7->setText(caption.replace(QStringLiteral("YYYY"), year));
}

void TIDW2::SetEin(const QString& ein) { ShowFigure(idEIN, FFigures.Ein, ein); }

void TIDW2::SetAccountNumber(const QString& number) { ShowFigure(idAccountNumber, FFigures.AccountNumber, number); }

void TIDW2::SetW2Count(int count) { ShowFigure(idW2s, FFigures.W2Count, count); }

void TIDW2::SetWages(TCurrency amount) { ShowFigure(idWages, FFigures.Wages, amount); }

// Withheld is the one request figure that enters the totals, so its setter starts the chain.
void TIDW2::SetWithheld(TCurrency amount)
{
    ShowFigure(idWithheld, FFigures.Withheld, amount);
    UpdateRemainingTaxDue();
}

// Like the other setters of the preparer's amounts, this calls no update itself. FormShow sets all
// six and then has rgCycleClick compute the totals once; other callers need an update afterwards.
void TIDW2::SetTotalPayments(TCurrency amount) { ShowFigure(idTotalPayments, FFigures.TotalPayments, amount); }

void TIDW2::SetSplitPayments(TCurrency amount) { ShowFigure(idSplitPayments, FFigures.SplitPayments, amount); }

void TIDW2::SetCalendarYearPayments(TCurrency amount)
{
    ShowFigure(idCalendarYearPayments, FFigures.CalendarYearPayments, amount);
}

void TIDW2::SetPenaltyOnTaxDue(TCurrency amount) { ShowFigure(idPenaltyOnTaxDue, FFigures.PenaltyOnTaxDue, amount); }

void TIDW2::SetInterestOnTaxDue(TCurrency amount) { ShowFigure(idInterestOnTaxDue, FFigures.InterestOnTaxDue, amount); }

void TIDW2::SetPenaltyForLateFiling(TCurrency amount)
{
    ShowFigure(idPenaltyForLateFiling, FFigures.PenaltyForLateFiling, amount);
}

// Start of the chain. Withheld 1,000 less payments 900 leaves 100; penalty 10 and interest 2 make
// the amount due 112; a late filing penalty of 10 makes the total due 122. A split monthly filer's
// calendar year payments take the place of the total payments. Overpayment gives a negative
// remainder, which is carried into the totals as it is.
void TIDW2::UpdateRemainingTaxDue()
{
    ShowFigure(idRemainingTaxDue, FFigures.RemainingTaxDue,
               FFigures.Withheld - (SplitMonthly() ? FFigures.CalendarYearPayments : FFigures.TotalPayments));
    UpdateTotalAmountDue();
}

// Enters the chain here when a penalty or interest on the tax changes, as neither affects the
// remaining tax.
void TIDW2::UpdateTotalAmountDue()
{
    ShowFigure(idTotalAmountDue, FFigures.TotalAmountDue,
               FFigures.RemainingTaxDue + FFigures.PenaltyOnTaxDue + FFigures.InterestOnTaxDue);
    UpdateTotalDue();
}

void TIDW2::UpdateTotalDue()
{
    ShowFigure(idTotalDue, FFigures.TotalDue, FFigures.TotalAmountDue + FFigures.PenaltyForLateFiling);
}

// Brings the dialog in line with the checked button, or with none: OK and the figures open only
// once a cycle is chosen, and the blinking prompt shows until then.
void TIDW2::rgCycleClick()
{
    FFigures.Cycle = TIdahoCycle(FCycleButtons->checkedId());
    const bool chosen = FFigures.Cycle != TIdahoCycle::None;
    btnOK->setEnabled(chosen);
    gbReconciliation->setEnabled(chosen);
    // The casts give the list one element type, which labels and edits do not share by themselves.
    // Total payments stays enabled for split monthly, though the remaining tax then ignores it.
    for (QWidget* split : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(idSplitPayments),
                           static_cast<QWidget*>(lbCalendarYearPayments),
                           static_cast<QWidget*>(idCalendarYearPayments)})
        split->setEnabled(SplitMonthly());
    RzStatusPane1->setVisible(!chosen);
    if (chosen) {
        FBlink->stop();
        // The group was enabled above; a disabled edit could not take the focus.
        idTotalPayments->setFocus();
    } else {
        FBlink->start();
    }
    // A change to or from split monthly swaps the payments that are subtracted, so the totals are
    // computed again.
    UpdateRemainingTaxDue();
}

void TIDW2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done at each showing, so the amounts and cycle of an earlier reconciliation do not carry
    // over.
    FormShow();
}

void TIDW2::hideEvent(QHideEvent* event)
{
    // A dialog closed without a cycle would otherwise leave the timer running.
    FBlink->stop();
    QDialog::hideEvent(event);
}

void TIDW2::FormShow()
{
    CentreOnScreen(this);
    raise();
    SetTotalPayments(0);
    SetSplitPayments(0);
    SetCalendarYearPayments(0);
    SetPenaltyOnTaxDue(0);
    SetInterestOnTaxDue(0);
    SetPenaltyForLateFiling(0);
    // No cycle until the preparer chooses one.
    FCycleButtons->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off for
    // this loop and restored after it.
    for (QAbstractButton* button : FCycleButtons->buttons())
        button->setChecked(false);
    FCycleButtons->setExclusive(true);
    // Comes after the amounts are cleared and the buttons unchecked: it disables OK, starts the
    // prompt and computes the totals, so the remaining tax opens equal to the tax withheld.
    rgCycleClick();
    // Without a main window the notification is left out and the dialog works as usual.
    if (TMainWindowServices* main = MainWindow())
        main->ShowNotification(QStringLiteral("State of Idaho"), QStringLiteral("Electronic Reporting Reconciliation"));
}

#include "moc_fmIDW2.cpp"
