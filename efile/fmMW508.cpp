/*
 * Runs the modal Maryland MW508 dialog, turning the state file's totals and the preparer's entries
 * into the figures of the RV record. Reconcile loads the request through the setters, and showing
 * the dialog then runs FormShow, which clears the preparer's figures and recomputes the rest.
 * Edits to the payments or credits lead back into Recalculate or RecalculateRefund, which work on
 * the shared FFigures and not on the text in the controls. The representative, the report date and
 * the filing answer live only in their controls until Reconciliation gathers them into the
 * returned copy.
 */
#include "efile/fmMW508.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "efile/Reconciliation.h"
#include "foundation/DialogPlacement.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"

// Null until the program stores its instance here; the constructor does not register itself.
Tmw508* mw508 = nullptr;

namespace {

// These lengths bind twice: as the edits' maximum length for typing, and in SetRepresentative for
// the name and telephone taken from the client.
constexpr int kMw508RepNameLength = 28;
constexpr int kMw508RepTitleLength = 15;
constexpr int kMw508RepTelephoneLength = 10;
constexpr int kMw508ReportDays = 365;

// The representative's edits keep capitals, as the state's record has them.
QLineEdit* Mw508UpperCaseEdit(const QString& name, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // textEdited fires for the user's typing but not for setText, so the handler does not call
    // itself. For the same reason text set by the program is not capitalised here, and
    // SetRepresentative has to do that itself.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int cursor = edit->cursorPosition();
        edit->setText(text.toUpper());
        // setText moves the cursor to the end; without restoring it, typing in the middle of a
        // name would jump after each letter.
        edit->setCursorPosition(cursor);
    });
    return edit;
}

// The label takes the control's own parent, so the control must already have been created inside
// the right group box or dialog.
void Mw508Row(QGridLayout* grid, int row, const QString& caption, QWidget* control)
{
    auto* label = new QLabel(caption, control->parentWidget());
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

} // namespace

// The order matters: BuildFigures installs the page layout that BuildRepresentative extends, and
// the size constraint needs that layout to exist. SetFixedSize then holds the dialog at its size
// hint, so the user cannot resize it.
Tmw508::Tmw508(QWidget* parent) : QDialog(parent)
{
    SetupReconciliationFrame(*this, QStringLiteral("mw508"), QStringLiteral("Maryland MW508 Reconciliation"));
    BuildFigures();
    BuildRepresentative();
    InstallReconciliationKeys(*this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Tmw508::BuildFigures()
{
    auto* page = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    mw508Year = AddHeaderValue(this, header, QStringLiteral("Year:"), QStringLiteral("mw508Year"));
    mw508EIN = AddHeaderValue(this, header, QStringLiteral("FEIN:"), QStringLiteral("mw508EIN"));
    mw508CRNumber = AddHeaderValue(this, header, QStringLiteral("Central Reg #"), QStringLiteral("mw508CRNumber"));
    header->addStretch();
    page->addLayout(header);

    auto* grid = new QGridLayout;
    mw5081 = new QLineEdit(this);
    mw5081->setObjectName(QStringLiteral("mw5081"));
    mw5081->setReadOnly(true);
    // The count comes from the request, so tabbing passes over it.
    mw5081->setFocusPolicy(Qt::NoFocus);
    mw5081->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mw508GrossPayroll = new TReconciliationEdit(QStringLiteral("mw508GrossPayroll"), this);
    mw5082 = new TReconciliationEdit(QStringLiteral("mw5082"), this);
    mw5082->setToolTip(QStringLiteral("Enter the total withholding tax you reported on Forms MW506"));
    mw5083 = new TReconciliationEdit(QStringLiteral("mw5083"), this);
    mw5083A = new TReconciliationEdit(QStringLiteral("mw5083A"), this);
    mw5083B = new TReconciliationEdit(QStringLiteral("mw5083B"), this);
    mw5084 = new TReconciliationEdit(QStringLiteral("mw5084"), this);
    mw5085 = new TReconciliationEdit(QStringLiteral("mw5085"), this);
    for (TReconciliationEdit* shown : {mw508GrossPayroll, mw5083, mw5085})
        shown->SetComputed(false);
    mw5084->SetComputed(true);
    int row = 0;
    Mw508Row(grid, row++, QStringLiteral("W-2 Forms Reported:"), mw5081);
    Mw508Row(grid, row++, QStringLiteral("Total Gross Payroll:"), mw508GrossPayroll);
    Mw508Row(grid, row++, QStringLiteral("Total Withholding Reported:"), mw5082);
    // The doubled ampersand shows as a single one; alone it would be taken as a shortcut marker.
    Mw508Row(grid, row++, QStringLiteral("Total State && Local Withholding:"), mw5083);
    Mw508Row(grid, row++, QStringLiteral("Total Withhold Tax Paid:"), mw5083A);
    Mw508Row(grid, row++, QStringLiteral("Total Tax-Exempt Credit:"), mw5083B);
    Mw508Row(grid, row++, QStringLiteral("Amount Due:"), mw5084);
    Mw508Row(grid, row++, QStringLiteral("Overpayment:"), mw5085);
    page->addLayout(grid);

    gbOverpayment = new QGroupBox(QStringLiteral(" Overpayment  "), this);
    gbOverpayment->setObjectName(QStringLiteral("gbOverpayment"));
    auto* overpayment = new QGridLayout(gbOverpayment);
    mw5086 = new TReconciliationEdit(QStringLiteral("mw5086"), gbOverpayment);
    mw5087 = new TReconciliationEdit(QStringLiteral("mw5087"), gbOverpayment);
    mw5087->SetComputed(false);
    Mw508Row(overpayment, 0, QStringLiteral("Amount to apply as credit:"), mw5086);
    Mw508Row(overpayment, 1, QStringLiteral("Amount to be refunded:"), mw5087);
    page->addWidget(gbOverpayment);

    // The withholding reported has no callback because no calculation reads it. Tax paid and
    // tax-exempt credit change the difference and need the full Recalculate, while the credit
    // applied only moves money between credit and refund.
    BindFigure(mw5082, FFigures.WithholdingReported);
    BindFigure(mw5083A, FFigures.TaxPaid, [this] { Recalculate(); });
    BindFigure(mw5083B, FFigures.TaxExemptCredit, [this] { Recalculate(); });
    BindFigure(mw5086, FFigures.CreditApplied, [this] { RecalculateRefund(); });
}

void Tmw508::BuildRepresentative()
{
    // The cast holds because BuildFigures made the dialog's layout a QVBoxLayout; change both
    // together.
    auto* page = static_cast<QVBoxLayout*>(layout());
    auto* representative = new QGroupBox(QStringLiteral(" Representative "), this);
    representative->setObjectName(QStringLiteral("gbRepresentative"));
    auto* grid = new QGridLayout(representative);
    mw508RepName = Mw508UpperCaseEdit(QStringLiteral("mw508RepName"), kMw508RepNameLength, representative);
    mw508RepTitle = Mw508UpperCaseEdit(QStringLiteral("mw508RepTitle"), kMw508RepTitleLength, representative);
    mw508RepTelephone =
        Mw508UpperCaseEdit(QStringLiteral("mw508RepTelephone"), kMw508RepTelephoneLength, representative);
    Mw508Row(grid, 0, QStringLiteral("Name:"), mw508RepName);
    Mw508Row(grid, 1, QStringLiteral("Title:"), mw508RepTitle);
    Mw508Row(grid, 2, QStringLiteral("Telephone:"), mw508RepTelephone);
    grid->addWidget(new QLabel(QStringLiteral("(digits only)"), representative), 2, 2);
    page->addWidget(representative);

    auto* report = new QGroupBox(QStringLiteral(" Report "), this);
    report->setObjectName(QStringLiteral("gbReport"));
    auto* reportGrid = new QGridLayout(report);
    mw508ReportDate = new QDateEdit(report);
    mw508ReportDate->setObjectName(QStringLiteral("mw508ReportDate"));
    mw508ReportDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    mw508ReportDate->setCalendarPopup(true);
    Mw508Row(reportGrid, 0, QStringLiteral("Date submitted:"), mw508ReportDate);
    // The two buttons exclude each other only because they share the parent group box; no
    // QButtonGroup ties them.
    mw508ReportCompleteYes = new QRadioButton(QStringLiteral("Yes"), report);
    mw508ReportCompleteYes->setObjectName(QStringLiteral("mw508ReportCompleteYes"));
    mw508ReportCompleteNo = new QRadioButton(QStringLiteral("No"), report);
    mw508ReportCompleteNo->setObjectName(QStringLiteral("mw508ReportCompleteNo"));
    reportGrid->addWidget(new QLabel(QStringLiteral("Complete filing?"), report), 1, 0);
    auto* answers = new QHBoxLayout;
    answers->addWidget(mw508ReportCompleteYes);
    answers->addWidget(mw508ReportCompleteNo);
    answers->addStretch();
    reportGrid->addLayout(answers, 1, 1);
    page->addWidget(report);

    AddOkCancelRow(*this, page, btnOK, bCancel, QStringLiteral("bCancel"));
}

TMw508Reconciliation Tmw508::Reconcile(const TMw508Request& request)
{
    SetYear(request.Year);
    SetEin(request.Ein);
    SetCentralRegistrationNumber(request.CentralRegistrationNumber);
    SetW2Count(request.W2Count);
    SetGrossPayroll(request.GrossPayroll);
    SetStateLocalWithholding(request.StateLocalWithholding);
    SetRepresentative(request.Contact, request.Telephone);
    // Must be set before the dialog is shown, as FormShow takes the report date and its range from
    // it.
    FToday = request.Today;
    RunReconciliation(*this, QStringLiteral("Maryland"), request.FileName);
    return Reconciliation();
}

// FFigures never receives the five fields filled below, so callers need this method to get a
// complete record. Yes alone decides the filing answer, No being its opposite.
TMw508Reconciliation Tmw508::Reconciliation() const
{
    TMw508Reconciliation figures = FFigures;
    figures.RepresentativeName = mw508RepName->text();
    figures.RepresentativeTitle = mw508RepTitle->text();
    figures.RepresentativeTelephone = mw508RepTelephone->text();
    figures.ReportDate = mw508ReportDate->date();
    figures.CompleteFiling = mw508ReportCompleteYes->isChecked();
    return figures;
}

// This setter and those below hand ShowFigure both the control and its FFigures field, so that
// display and record change together. Writing to one alone would let the dialog and the RV record
// disagree.
void Tmw508::SetYear(const QString& year) { ShowFigure(mw508Year, FFigures.Year, year); }

void Tmw508::SetEin(const QString& ein) { ShowFigure(mw508EIN, FFigures.Ein, ein); }

void Tmw508::SetCentralRegistrationNumber(const QString& number)
{
    ShowFigure(mw508CRNumber, FFigures.CentralRegistrationNumber, number);
}

void Tmw508::SetW2Count(int count) { ShowFigure(mw5081, FFigures.W2Count, count); }

void Tmw508::SetGrossPayroll(TCurrency amount) { ShowFigure(mw508GrossPayroll, FFigures.GrossPayroll, amount); }

void Tmw508::SetWithholdingReported(TCurrency amount) { ShowFigure(mw5082, FFigures.WithholdingReported, amount); }

void Tmw508::SetStateLocalWithholding(TCurrency amount) { ShowFigure(mw5083, FFigures.StateLocalWithholding, amount); }

void Tmw508::SetTaxPaid(TCurrency amount) { ShowFigure(mw5083A, FFigures.TaxPaid, amount); }

void Tmw508::SetTaxExemptCredit(TCurrency amount) { ShowFigure(mw5083B, FFigures.TaxExemptCredit, amount); }

// Amount due, overpayment and refund are results: a value set from outside lasts only until the
// next recalculation.
void Tmw508::SetAmountDue(TCurrency amount) { ShowFigure(mw5084, FFigures.AmountDue, amount); }

void Tmw508::SetOverpayment(TCurrency amount) { ShowFigure(mw5085, FFigures.Overpayment, amount); }

void Tmw508::SetCreditApplied(TCurrency amount) { ShowFigure(mw5086, FFigures.CreditApplied, amount); }

void Tmw508::SetRefund(TCurrency amount) { ShowFigure(mw5087, FFigures.Refund, amount); }

void Tmw508::SetRepresentative(const QString& contact, const QString& telephone)
{
    mw508RepName->setText(LeftText(contact, kMw508RepNameLength).toUpper());
    QString digits = telephone;
    // Dashes go before the cut to ten, so 410-555-0123 becomes 4105550123; cutting first would
    // keep only 410-555-01.
    digits.remove(u'-');
    mw508RepTelephone->setText(LeftText(digits, kMw508RepTelephoneLength).toUpper());
}

// Splits one signed difference into amount due or overpayment, so at most one of them is above
// zero. With withholding of 1000, tax paid of 900 and a tax-exempt credit of 50, 50 is due; with
// 1100 paid, the difference is -150 and the overpayment 150.
void Tmw508::Recalculate()
{
    const TCurrency difference = FFigures.StateLocalWithholding - FFigures.TaxPaid - FFigures.TaxExemptCredit;
    // An exact match counts as not overpaid: nothing is due, and the credit and refund are cleared
    // and disabled.
    const bool overpaid = difference < 0;
    mw5086->setEnabled(overpaid);
    mw5087->setEnabled(overpaid);
    if (!overpaid) {
        SetAmountDue(difference);
        SetOverpayment(0);
        SetCreditApplied(0);
        SetRefund(0);
        return;
    }
    SetAmountDue(0);
    SetOverpayment(-difference);
    // Reads the overpayment just stored, so it has to follow SetOverpayment.
    mw5086->SetMaximum(FFigures.Overpayment);
    // A credit above a smaller overpayment would leave a negative refund.
    if (FFigures.CreditApplied > FFigures.Overpayment)
        SetCreditApplied(FFigures.Overpayment);
    // Needed even when the credit stands, since the overpayment may have changed: a credit of 100
    // against 150 leaves a refund of 50.
    RecalculateRefund();
}

void Tmw508::RecalculateRefund() { SetRefund(FFigures.Overpayment - FFigures.CreditApplied); }

void Tmw508::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tmw508::FormShow()
{
    CentreOnScreen(this);
    raise();
    // An invalid date from the request, or none, falls back to the system date.
    const QDate today = FToday.isValid() ? FToday : QDate::currentDate();
    // The range comes before the date, because the editor keeps its date within the range in
    // force, which may be left from an earlier showing.
    mw508ReportDate->setDateRange(today, today.addDays(kMw508ReportDays));
    mw508ReportDate->setDate(today);
    mw508ReportCompleteYes->setChecked(true);
    // The title alone is cleared, since the request carries none; name and telephone were already
    // filled by SetRepresentative and must stay.
    mw508RepTitle->clear();
    SetWithholdingReported(0);
    SetTaxPaid(0);
    SetTaxExemptCredit(0);
    // With both payments at zero the difference equals the state and local withholding, so a total
    // of zero or more becomes the amount due and any credit or refund from an earlier showing is
    // wiped.
    Recalculate();
    mw5082->setFocus();
    if (TMainWindowServices* main = MainWindow())
        main->ShowNotification(QStringLiteral("Maryland State Reporting"),
                               QStringLiteral("Maryland Form MW508 Annual Reconciliation"));
}

#include "moc_fmMW508.cpp"
