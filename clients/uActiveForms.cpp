/*
 * Counts a client's returns of each form type in this year's and last year's databases and lists
 * the types with at least one. LoadForms fills the list, listFormsClick turns the selected row
 * into a form index or a refusal text, and bSelectFormClick either reports that text or accepts
 * with FResultIndex set. The active client and the client name must be set before LoadForms, which
 * uses both, and LoadForms must run before the window is shown. Opening works only when the listed
 * client is also the active one.
 */
#include "clients/uActiveForms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "clients/BoundControls.h"
#include "clients/LocCliSupport.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTypeTable.h"
#include "foundation/PelmMessages.h"

namespace {

QString ActiveFormsCount(int count)
{
    // Zero and negative counts both show as N/A.
    return count > 0 ? QString::number(count) : QStringLiteral("N/A");
}

} // namespace

TfmActiveForms::TfmActiveForms(const TClientServices& services, QWidget* parent)
    : QDialog(parent), FServices(services)
{
    setObjectName(QStringLiteral("fmActiveForms"));
    setWindowTitle(QStringLiteral("Active Forms List"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(250, 300);
    auto* layout = new QVBoxLayout(this);
    gsClientID = new QPushButton(this);
    gsClientID->setObjectName(QStringLiteral("gsClientID"));
    gsClientID->setFlat(true);
    gsClientName = new QLabel(this);
    gsClientName->setObjectName(QStringLiteral("gsClientName"));
    layout->addWidget(gsClientID);
    layout->addWidget(gsClientName);
    auto* headers = new QHBoxLayout;
    for (const char* title : {"Tax Form", "2012", "2011"})
        headers->addWidget(new QLabel(QLatin1StringView(title), this));
    layout->addLayout(headers);
    listForms = new QListWidget(this);
    listForms->setObjectName(QStringLiteral("listForms"));
    layout->addWidget(listForms);
    auto* buttons = new QHBoxLayout;
    bSelectForm = new QPushButton(QStringLiteral("Open"), this);
    bClose = new QPushButton(QStringLiteral("Close"), this);
    bSelectForm->setObjectName(QStringLiteral("bSelectForm"));
    bClose->setObjectName(QStringLiteral("bClose"));
    bSelectForm->setEnabled(false);
    buttons->addWidget(bSelectForm);
    buttons->addWidget(bClose);
    layout->addLayout(buttons);
    // Follows the current row rather than the mouse, so moving through the list with the keys
    // updates the button too.
    connect(listForms, &QListWidget::currentRowChanged, this, [this] { listFormsClick(); });
    // Of these handlers only this one can end in ErrorAbort, so it runs inside RunClientHandler.
    connect(bSelectForm, &QPushButton::clicked, this, [this] { RunClientHandler([this] { bSelectFormClick(); }); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(gsClientID, &QPushButton::clicked, this, [this] { gsClientIDClick(); });
    bClose->setFocus();
}

TfmActiveForms::~TfmActiveForms()
{
    // Closes the prior year that LoadForms connected. The data module may already be gone at this
    // point, and an exception that left a destructor would end the program.
    if (FWDM)
        LocCliQuietly([] { FWDM->ClosePriorYear(); });
}

void TfmActiveForms::SetClientName(const QString& name)
{
    FClientName = name;
    gsClientName->setText(name);
    gsClientName->setToolTip(name);
}

void TfmActiveForms::LoadForms(const QString& clientId)
{
    FClientId = clientId;
    // Must come before the counting, which reads last year's database.
    FWDM->ConnectPriorYear();
    if (FServices.ShowNotification)
        FServices.ShowNotification(QStringLiteral("Preparing Active Forms for \"") + clientId + u'"', FClientName);
    const bool offline = clientId != FActiveClientId;
    gsClientID->setText(QStringLiteral("CLIENT ") + clientId + (offline ? QStringLiteral(" (NOT SELECTED)") : QString()));
    gsClientID->setEnabled(offline);
    TLocCliBusyCursor busy;
    listForms->clear();
    for (const FormType& row : FormTypeTable) {
        // A form type without a prior table prefix is skipped entirely, so its current year is not
        // counted either.
        if (row.PriorTablePrefix.isEmpty())
            continue;
        const int prior = LocCliCountRows(FWDM->ABSPYearDataBase, QString(row.PriorTablePrefix) + clientId, false);
        const int current = LocCliCountRows(FWDM->ZOZEVidiRuroBase, QString(row.TablePrefix) + clientId, false);
        // The columns follow the headers, this year first. With 12 returns now and none last year,
        // a row is the form name, a tab, 12, a tab and N/A. listFormsClick reads the name back up
        // to the first tab, so the name must stay first.
        if (prior > 0 || current > 0)
            listForms->addItem(QString(row.FormName) + u'\t' + ActiveFormsCount(current) + u'\t'
                               + ActiveFormsCount(prior) + u' ');
    }
    // Taken before the placeholder row is added, since that row would make the count 1. The flag
    // also keeps the placeholder from being treated as a form.
    FNoActivity = listForms->count() == 0;
    if (FNoActivity)
        listForms->addItem(QStringLiteral("No activity"));
}

void TfmActiveForms::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    if (FServices.ShowNotification)
        FServices.ShowNotification(QStringLiteral("Active Forms for Client \"") + FClientId + u'"',
                                   FNoActivity ? QStringLiteral("No activity")
                                               : QStringLiteral("Total types of \"Tax Forms\" found = ")
                                                     + QString::number(listForms->count()));
}

void TfmActiveForms::done(int result)
{
    // Accepting and rejecting both pass through here, so the notification is cleared however the
    // window closes.
    if (FServices.ShowNotification)
        FServices.ShowNotification(QString(), QString());
    QDialog::done(result);
}

void TfmActiveForms::listFormsClick()
{
    // The old choice is cleared first, so a row that names no known form leaves the button
    // disabled.
    FSelectedForm.clear();
    FSelectedIndex = -1;
    bSelectForm->setToolTip(QString());
    const QListWidgetItem* item = listForms->currentItem();
    if (item && !FNoActivity) {
        const QString name = item->text().section(u'\t', 0, 0);
        const int index = FormTypeIndexOfName(name);
        if (index >= 0) {
            FSelectedForm = name;
            FSelectedIndex = index;
            bSelectForm->setToolTip(QStringLiteral("Open tax form ") + name);
        }
    }
    FRefusal.clear();
    // Enabled before the index is withdrawn below. For a client that is not active the button
    // therefore stays usable, and pressing it explains why the form cannot be opened.
    bSelectForm->setEnabled(FSelectedIndex >= 0);
    if (FSelectedIndex < 0 || FClientId == FActiveClientId)
        return;
    FSelectedIndex = -1;
    FRefusal = QStringLiteral("Unable to open tax form ") + FSelectedForm + QStringLiteral(" for client \"") + FClientId
               + QStringLiteral("\".\r\n");
    // With no active client the user is told to select this one. If A is active while B is listed,
    // A has to be released first, and closing open tax forms is mentioned only when there are
    // some.
    if (FActiveClientId.isEmpty()) {
        FRefusal += QStringLiteral("To select \"") + FClientId + QStringLiteral("\", ")
                    + QStringLiteral("close the 'Active Forms List' window,\r\n")
                    + QStringLiteral("then click the 'Select' button");
    } else {
        FRefusal += QStringLiteral("To release active client \"") + FActiveClientId + QStringLiteral("\", ")
                    + QStringLiteral("close the 'Active Forms List' window,\r\n");
        if (FServices.FormWindowCount && FServices.FormWindowCount() > 0)
            FRefusal += QStringLiteral("close any open tax forms, ");
        FRefusal += QStringLiteral(" then click the 'Release' button");
    }
}

void TfmActiveForms::bSelectFormClick()
{
    // Relies on ErrorAbort not returning; the lines below are meant for a form that can be opened.
    if (!FRefusal.isEmpty())
        ErrorAbort(FRefusal);
    FResultIndex = FSelectedIndex;
    accept();
}

void TfmActiveForms::gsClientIDClick()
{
    if (FClientId == FActiveClientId)
        return;
    const bool none = FActiveClientId.isEmpty();
    QString text = QStringLiteral("Active Client = ") + (none ? QStringLiteral("NO CLIENT ONLINE") : FActiveClientId);
    if (!none)
        text += QStringLiteral("\r\n\r\nYou can only open a form for the active client.");
    ShowMessageBox(text, QStringLiteral("Client ") + FClientId + QStringLiteral(" is currently OFFLINE"), mbOK,
                   mbDefFirst, mbIconInformation);
}

#include "moc_uActiveForms.cpp"
