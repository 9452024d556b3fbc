/*
 * Asks whether the mail stub goes to the policyholder or the insured. The radio group holds the
 * answer as an index, and OK is enabled only while that index is 0 or 1, so a click on OK has a
 * choice behind it. Showing the dialog clears the choice, so a caller reads the index after the
 * dialog closes and cannot preselect one before it opens.
 */
#include "printing/uLTCOption.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/Prompter.h"

TfmLTCOption* fmLTCOption = nullptr;

TfmLTCOption::TfmLTCOption(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmLTCOption"));
    setWindowTitle(QStringLiteral("1099-LTC Addressee Option"));
    rgAddressee = new QGroupBox(QStringLiteral(" Address Mail Stub to "), this);
    rgAddressee->setObjectName(QStringLiteral("rgAddressee"));
    rbPolicyholder = new QRadioButton(QStringLiteral("&Policyholder"));
    rbInsured = new QRadioButton(QStringLiteral("&Insured"));
    auto* items = new QVBoxLayout(rgAddressee);
    items->addWidget(rbPolicyholder);
    items->addWidget(rbInsured);
    FItems = new QButtonGroup(this);
    // These ids are what ItemIndex returns. Left to itself the group would number its buttons from
    // -2 downwards, and OK would never be enabled.
    FItems->addButton(rbPolicyholder, 0);
    FItems->addButton(rbInsured, 1);

    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgAddressee);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FItems, &QButtonGroup::buttonToggled, this, [this] { btnOK->setEnabled(ItemIndex() >= 0); });
    SetItemIndex(-1);
}

int TfmLTCOption::ItemIndex() const
{
    return FItems->checkedId();
}

void TfmLTCOption::SetItemIndex(int index)
{
    // An exclusive group refuses to uncheck its checked button, so the rule is lifted while both
    // are set. An index other than 0 or 1 leaves both unchecked.
    FItems->setExclusive(false);
    rbPolicyholder->setChecked(index == 0);
    rbInsured->setChecked(index == 1);
    FItems->setExclusive(true);
    btnOK->setEnabled(ItemIndex() >= 0);
}

void TfmLTCOption::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    // On a screen 1080 high, a dialog 140 high gets its top edge at 540 - 70 = 470.
    move(75, screenHeight / 2 - height() / 2);
    raise();
    activateWindow();
    SetItemIndex(-1);
    Prompter().Beep(TBeepKind::Default);
}

#include "moc_uLTCOption.cpp"
