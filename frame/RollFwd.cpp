/*
 * Asks for the options of a roll forward and shows which form, database and number of records it
 * concerns. The dialog does no rolling itself: its buttons only accept or reject, and the choices
 * stay in the check boxes. Label2, Label4 and Label6 are created without text and must be filled
 * before the dialog is shown, because showEvent reads the form name and the record count back from
 * them to decide what is enabled, checked and blinking.
 */
#include "frame/RollFwd.h"

#include "foundation/FormTypeTable.h"
#include "foundation/StrTable.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void RollFwdRedBold(QWidget* widget, bool on)
{
    // An empty style sheet removes the widget's own colour and weight, so it falls back to the
    // inherited look.
    widget->setStyleSheet(on ? QStringLiteral("color: red; font-weight: bold;") : QString());
}

} // namespace

TfwRollForwardDlg::TfwRollForwardDlg(const QString& priorYearAlias, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fwRollForwardDlg"));
    setWindowTitle(QStringLiteral("Roll Forward"));
    resize(377, 206);
    Label2 = new QLabel(this);
    Label4 = new QLabel(this);
    Label6 = new QLabel(this);
    // The year is taken from the last four characters of the alias: one ending in 2023 gives "on
    // file for 2023".
    Label7 = new QLabel(QStringLiteral("There are no returns on file for %1").arg(priorYearAlias.right(4)), this);
    RollFwdRedBold(Label7, true);
    Label7->hide();
    chExcludeVoids = new QCheckBox(QStringLiteral("Exclude returns marked VOID"), this);
    chExcludeVoids->setChecked(true);
    chZeroNumerics = new QCheckBox(QStringLiteral("Initialize for a new calendar year"), this);
    chZeroNumerics->setChecked(true);
    RollFwdRedBold(chZeroNumerics, true);
    chErase1098Box4 = new QCheckBox(QStringLiteral("1098 ONLY - Erase information entered in box 5 last year"), this);
    // Starts disabled, and showEvent leaves it alone, so a state set before showing is kept.
    chErase1098Box4->setEnabled(false);
    OKBtn = new QPushButton(QStringLiteral("&Begin"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setProperty("HelpContext", 1780);
    for (auto [widget, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {Label2, "Label2"}, {Label4, "Label4"}, {Label6, "Label6"}, {Label7, "Label7"},
             {chExcludeVoids, "chExcludeVoids"}, {chZeroNumerics, "chZeroNumerics"},
             {chErase1098Box4, "chErase1098Box4"}, {OKBtn, "OKBtn"}, {CancelBtn, "CancelBtn"}, {bHelp, "bHelp"}})
        widget->setObjectName(QString::fromLatin1(name));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    FBlink = new QTimer(this);
    FBlink->setInterval(500);
    // The timer toggles the count twice a second once started; here it is only prepared.
    connect(FBlink, &QTimer::timeout, this, [this] { Label6->setVisible(!Label6->isVisible()); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tax Form:"), Label2);
    form->addRow(QStringLiteral("Database: "), Label4);
    form->addRow(QStringLiteral("Records:"), Label6);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Label7);
    layout->addWidget(chExcludeVoids);
    layout->addWidget(chZeroNumerics);
    layout->addWidget(chErase1098Box4);
    layout->addLayout(buttons);
}

void TfwRollForwardDlg::SetCaption(const QString& formName, const QString& clientId)
{
    setWindowTitle(LoadStrFmt(537, {formName, clientId}));
}

QString TfwRollForwardDlg::GetFormName() const { return Label2->text().trimmed(); }
bool TfwRollForwardDlg::CountBlinks() const { return FBlink->isActive(); }

void TfwRollForwardDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, such as a restore after minimizing.
    // Handling it would reset the user's choice in chZeroNumerics.
    if (event->spontaneous())
        return;
    raise();
    // Text that is not a plain number converts to 0, so an empty label, or "1,234" with its
    // separator, counts as no records and disables Begin.
    const bool none = Label6->text().trimmed().toInt() <= 0;
    OKBtn->setEnabled(!none);
    Label7->setVisible(none);
    RollFwdRedBold(chZeroNumerics, !none);
    if (none)
        FBlink->start();
    // Overrides the checked default from the constructor for form types that keep their amounts;
    // the user can still tick the box afterwards.
    if (FormTypeHasFact(GetFormName(), FormTypeKeepsAmounts))
        chZeroNumerics->setChecked(false);
}

#include "moc_RollFwd.cpp"
