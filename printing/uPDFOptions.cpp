/*
 * Collects how the PDFs of a print run are named and split. SetupForForm has to run before each
 * showing: it resets the choices, remembers the form name and enables the naming fields that form
 * has, while showing the window resets nothing. The first naming choice enables OK, and
 * GetNamingKey then turns that choice into a key, with the remembered form name deciding between
 * SSN and TIN.
 */
#include "printing/uPDFOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/FormTypeTable.h"
#include "foundation/Prompter.h"
#include "foundation/HelpTopics.h"

TfmPDFOptions* fmPDFOptions = nullptr;

namespace {

// Hands the widget back with its own type, so creating, naming and assigning it fit in one
// statement.
template <typename T>
T* PdfOptionsNamed(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// No choice made: an exclusive group cannot uncheck its last button itself.
void PdfOptionsClear(QButtonGroup* group)
{
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

} // namespace

TfmPDFOptions::TfmPDFOptions(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmPDFOptions"));
    FDesignCaption = QStringLiteral("PDF Output Options");
    setWindowTitle(FDesignCaption);

    gbNaming = PdfOptionsNamed(new QGroupBox(QStringLiteral(" Select a File Naming Convention "), this), "gbNaming");
    rbTIN = PdfOptionsNamed(new QRadioButton(QStringLiteral("Taxpayer identification number (TIN)")), "rbTIN");
    rbAccount = PdfOptionsNamed(new QRadioButton(QStringLiteral("Recipient account number")), "rbAccount");
    rbControl = PdfOptionsNamed(new QRadioButton(QStringLiteral("Employee control number")), "rbControl");
    auto* naming = new QVBoxLayout(gbNaming);
    naming->addWidget(rbTIN);
    naming->addWidget(rbAccount);
    naming->addWidget(rbControl);
    FNaming = new QButtonGroup(this);
    FNaming->addButton(rbTIN);
    FNaming->addButton(rbAccount);
    FNaming->addButton(rbControl);

    chCombine = PdfOptionsNamed(new QCheckBox(QStringLiteral("Write all of a recipient's returns to a single PDF")), "chCombine");
    chSingleFile = PdfOptionsNamed(new QCheckBox(QStringLiteral("Write the entire file to a single PDF")), "chSingleFile");
    bOK = PdfOptionsNamed(new QPushButton(QStringLiteral("OK")), "bOK");
    bCancel = PdfOptionsNamed(new QPushButton(QStringLiteral("Cancel")), "bCancel");
    bHelp = PdfOptionsNamed(new QPushButton(QStringLiteral("&Help")), "bHelp");
    bHelp->setProperty("helpContext", 2870);
    ConnectHelpButton(*bHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbNaming);
    layout->addWidget(chCombine);
    layout->addWidget(chSingleFile);
    layout->addLayout(buttons);

    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A change of choice signals twice, for the button left and the button taken. The lambda
    // therefore asks the group for its checked button instead of trusting the signal's own
    // arguments.
    connect(FNaming, &QButtonGroup::buttonToggled, this, [this] { bOK->setEnabled(FNaming->checkedButton()); });
}

// A print run makes the dialog when none is left: the variable must not
// outlive the window its parent took down with it.
TfmPDFOptions::~TfmPDFOptions()
{
    // Another instance being destroyed leaves the variable alone.
    if (fmPDFOptions == this)
        fmPDFOptions = nullptr;
}

void TfmPDFOptions::SetupForForm(const QString& formName)
{
    FFormName = formName;
    // Built from the stored design caption and not from the current title, or a second run would
    // put one form name in front of another.
    setWindowTitle(formName + QStringLiteral(" - ") + FDesignCaption);
    chCombine->setChecked(true);
    chSingleFile->setChecked(false);
    PdfOptionsClear(FNaming);
    rbTIN->setEnabled(true);
    // The old choice is already cleared here, so a button that this form disables cannot stay
    // checked from an earlier form.
    rbAccount->setEnabled(FormTypeHasFact(formName, FormTypeHasAccount));
    rbControl->setEnabled(FormTypeHasFact(formName, FormTypeControlNumber));
    // Clearing the group signals only if a button was checked. On the first run nothing was, so OK
    // has to be disabled here.
    bOK->setEnabled(false);
}

// With rbTIN checked, the form name from the last SetupForForm decides: a form with the
// FormTypeTinInSsn fact gives "SSN", another gives "TIN".
QString TfmPDFOptions::GetNamingKey() const
{
    if (rbTIN->isChecked())
        return FormTypeHasFact(FFormName, FormTypeTinInSsn) ? QStringLiteral("SSN") : QStringLiteral("TIN");
    if (rbAccount->isChecked())
        return QStringLiteral("Account");
    if (rbControl->isChecked())
        return QStringLiteral("Control");
    return {};
}

void TfmPDFOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    // Focus alone does not check the button, so OK stays disabled until the user picks.
    rbTIN->setFocus();
    Prompter().Beep(TBeepKind::Default);
}

#include "moc_uPDFOptions.cpp"
