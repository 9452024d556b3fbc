/*
 * Asks for the layout, the order and the TIN truncation of the recipient list. Two radio groups
 * made by one helper hold the first two choices, and the getters translate the checked buttons
 * into a layout number and an index name. OK goes through btnOKClick, which refuses one
 * combination, so the dialog is accepted only with a pair that the report can show.
 */
#include "clients/uRecipientMasterOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "clients/BoundControls.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"

// Starts as null and the constructor does not set it, so it has to be checked before use.
TfmRecipientMasterOptions* fmRecipientMasterOptions = nullptr;

namespace {

// Each button's id is its position in items, and the getters depend on those ids, so reordering
// the captions changes what a choice means. The button group is handed back through the last
// parameter and belongs to the group box. The object names are numbered the same way: rgLayout0,
// rgLayout1, rgLayout2.
QGroupBox* RecipientOptionsGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                                 int chosen, QButtonGroup*& buttons)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1StringView(name));
    auto* layout = new QVBoxLayout(group);
    buttons = new QButtonGroup(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], group);
        item->setObjectName(QLatin1StringView(name) + QString::number(i));
        item->setChecked(i == chosen);
        buttons->addButton(item, i);
        layout->addWidget(item);
    }
    return group;
}

} // namespace

TfmRecipientMasterOptions::TfmRecipientMasterOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmRecipientMasterOptions"));
    setWindowTitle(QStringLiteral("Recipient Master Report Options"));
    auto* layout = new QVBoxLayout(this);
    rgLayout = RecipientOptionsGroup(
        this, "rgLayout", QStringLiteral(" Report Layout "),
        {QStringLiteral("Simple - TIN, Name, Email"),
         QStringLiteral("Standard - TIN, Name Line 1, Address Line 1, City, State, Zip, Email"),
         QStringLiteral("Complete - TIN, All Name Lines, All Address Lines, City, State, Zip, Email")},
        LayoutStandard, FLayout);
    rgOrderBy = RecipientOptionsGroup(this, "rgOrderBy", QStringLiteral(" Order By "),
                                      {QStringLiteral("Recipient Name"), QStringLiteral("Taxpayer ID"),
                                       QStringLiteral("Zip Code")},
                                      1, FOrder);
    cbTruncate = new QCheckBox(QStringLiteral("Truncate TINs"), this);
    cbTruncate->setObjectName(QStringLiteral("cbTruncate"));
    BoundControlHint(cbTruncate,
                     QStringLiteral("If checked, Recipient SSNs are truncated pursuant to IRS Notice 2009-93"));
    layout->addWidget(rgLayout);
    layout->addWidget(rgOrderBy);
    layout->addWidget(cbTruncate);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfmRecipientMasterOptions::GetOrderIndex() const
{
    // The ids follow the captions: 0 name, 1 taxpayer ID, 2 zip code. The default covers 1 and
    // also the -1 that Qt gives when nothing is checked. TrptRecipientMaster::SortingLine
    // recognises the same index names for its heading.
    switch (FOrder->checkedId()) {
    case 0:
        return QStringLiteral("IX_NAME1");
    case 2:
        return QStringLiteral("IX_ZIP");
    default:
        return QStringLiteral("RECIPIENT");
    }
}

int TfmRecipientMasterOptions::GetLayout() const
{
    return FLayout->checkedId();
}

bool TfmRecipientMasterOptions::TruncateTins() const
{
    return cbTruncate->isChecked();
}

void TfmRecipientMasterOptions::btnOKClick()
{
    // The Simple layout prints only the first line of each recipient, so a list in zip code order
    // would show no zip code to explain its order. The dialog stays open with the choices
    // unchanged.
    if (GetLayout() == LayoutSimple && FOrder->checkedId() == 2) {
        ShowMessageBox(QStringLiteral("Ordering by \"Zip Code\" is not available with the \"Simple\" Report Layout."),
                       QStringLiteral("Configuration Error"), mbOK, mbDefFirst, mbIconInformation);
        return;
    }
    accept();
}

void TfmRecipientMasterOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Lowering comes first so that the window ends up on top; the other way round it would end up
    // behind the others.
    lower();
    raise();
    Prompter().Beep(TBeepKind::Default);
}

#include "moc_uRecipientMasterOptions.cpp"
