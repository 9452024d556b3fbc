/*
 * Lets the user choose how an import adds its records, with two exclusive radio buttons and an
 * erase checkbox that start from fixed defaults at each showing. A caller that wants the VIN
 * wording calls UseVinOptions before showing the window, since showEvent picks the default button
 * from FVinMode. The answers are read through SelectedItem and EraseExisting, and the widgets keep
 * them after closing. Closing restores the ordinary captions, so the VIN mode lasts for one
 * showing.
 */
#include "frame/uTwoPass.h"

#include "foundation/Prompter.h"
#include "foundation/HelpTopics.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TfmTwoPass* fmTwoPass = nullptr;

TfmTwoPass::TfmTwoPass(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmTwoPass"));
    setWindowTitle(QStringLiteral("Rollup Option"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    RadioGroup1 = new QGroupBox(QStringLiteral(" Select Rollup Option "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbAppend = new QRadioButton(RadioGroup1);
    rbRollup = new QRadioButton(RadioGroup1);
    FItems = new QButtonGroup(this);
    // These ids are the numbers SelectedItem returns, because checkedId hands back the id of the
    // checked button, or -1 while none is checked.
    FItems->addButton(rbAppend, 0);
    FItems->addButton(rbRollup, 1);
    auto* items = new QVBoxLayout(RadioGroup1);
    items->addWidget(rbAppend);
    items->addWidget(rbRollup);
    chEraseExisting = new QCheckBox(QStringLiteral("&Erase existing records"), this);
    chEraseExisting->setObjectName(QStringLiteral("chEraseExisting"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setProperty("HelpContext", 1990);
    ConnectHelpButton(*bHelp);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked reports clicks but not setChecked, which is why showEvent enables OK itself after
    // checking the default.
    connect(FItems, &QButtonGroup::idClicked, this, [this] { OKBtn->setEnabled(SelectedItem() >= 0); });
    connect(chEraseExisting, &QCheckBox::toggled, this, &TfmTwoPass::UpdateEraseHint);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addWidget(chEraseExisting);
    layout->addLayout(buttons);
    // Needs both radio buttons to exist already, as it sets their texts.
    SetDesignCaptions();
    UpdateEraseHint();
}

void TfmTwoPass::SetDesignCaptions()
{
    rbAppend->setText(QStringLiteral("&Append"));
    rbRollup->setText(QStringLiteral("&Rollup (or Append)"));
    FVinMode = false;
}

void TfmTwoPass::UseVinOptions()
{
    rbAppend->setText(QStringLiteral("Append &ALL VINS"));
    rbRollup->setText(QStringLiteral("Append &UNIQUE VINS"));
    FVinMode = true;
}

int TfmTwoPass::SelectedItem() const { return FItems->checkedId(); }
bool TfmTwoPass::EraseExisting() const { return chEraseExisting->isChecked(); }

void TfmTwoPass::UpdateEraseHint()
{
    chEraseExisting->setToolTip(chEraseExisting->isChecked()
                                    ? QStringLiteral("Existing records will be erased prior to importing")
                                    : QStringLiteral("Existing records will NOT be erased prior to importing"));
}

void TfmTwoPass::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window system also sends show events, for instance when a minimised window is restored;
    // resetting then would throw away what the user has chosen.
    if (event->spontaneous())
        return;
    raise();
    (FVinMode ? rbRollup : rbAppend)->setChecked(true);
    OKBtn->setEnabled(true);
    chEraseExisting->setChecked(false);
    // toggled is not emitted when the box was already clear, so the hint is set here without
    // relying on the signal.
    UpdateEraseHint();
    // Centre minus half the dialog's size gives its top left corner: on a free area of 1920 x 1040
    // at 0,0 a 300 x 200 dialog moves to 959-149, 519-99, that is 810,420.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Prompter().Beep(TBeepKind::Default);
    RadioGroup1->setFocus();
}

// accept and reject both end here, so the settings callback runs after Cancel too. By then
// FVinMode is already false, while the radio buttons and the checkbox still hold the user's
// answers.
void TfmTwoPass::done(int result)
{
    QDialog::done(result);
    SetDesignCaptions();
    if (SaveImportSettings)
        SaveImportSettings();
}

#include "moc_uTwoPass.cpp"
