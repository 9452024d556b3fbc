/*
 * Lets the user choose between a W-9 request for the current recipient alone and requests for the
 * lines with certain TIN result codes. The caller passes in the recipient's name and result, which
 * decides whether the single-recipient box can be used, and reads the choice back through the
 * getters. Each getter goes through ItemChecked, so a disabled box counts as unticked even while
 * it shows a tick. Clicks go through ItemClicked, which keeps the two kinds of choice apart.
 */
#include "shell/uW9Options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/StatusPane.h"
#include "shell/W9Requests.h"
#include "shell/uBulkTINReport.h"

namespace {

// The position here is the item number used by Items and the getters. Item 1 covers three codes,
// so from item 2 on the code is the item number plus 2: item 3 is code 5, item 6 is code 8.
const char* const kW9OptionsItems[TfmW9Options::ItemCount] = {
    "Selected Recipient Only", "Response Codes 1-3", "Response Code 4", "Response Code 5",
    "Response Code 6",         "Response Code 7",    "Response Code 8",
};
constexpr int kW9OptionsSelectedItem = 0;
constexpr int kW9OptionsCode5Item = 3;

} // namespace

TfmW9Options::TfmW9Options(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmW9Options"));
    setWindowTitle(QStringLiteral("Form W-9 Options"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lbSelectedRecipient = new QLabel(QStringLiteral("Selected Recipient:"), this);
    paneSelectedRecipient = new TStatusPane(QStringLiteral("paneSelectedRecipient"), this);
    paneSelectedRecipient->setFrameShape(QFrame::Panel);
    paneSelectedRecipient->setFrameShadow(QFrame::Sunken);
    lbSelectedRecipient->setBuddy(paneSelectedRecipient);

    cbResponses = new QGroupBox(QStringLiteral(" Select W-9s to Print "), this);
    cbResponses->setObjectName(QStringLiteral("cbResponses"));
    auto* items = new QVBoxLayout(cbResponses);
    for (int item = 0; item < ItemCount; ++item) {
        Items[item] = new QCheckBox(QLatin1String(kW9OptionsItems[item]), cbResponses);
        Items[item]->setObjectName(QStringLiteral("cbResponses%1").arg(item));
        items->addWidget(Items[item]);
        // The clicked signal comes from the user and not from setChecked, so ItemClicked can
        // untick other boxes without being called again for them.
        connect(Items[item], &QCheckBox::clicked, this, [this, item] { ItemClicked(item); });
    }
    Items[1]->setChecked(true);
    Items[kW9OptionsCode5Item]->setEnabled(false); // duplicates were never matched

    gbResponseCodes = new QGroupBox(QStringLiteral(" Response Codes "), this);
    gbResponseCodes->setObjectName(QStringLiteral("gbResponseCodes"));
    auto* codes = new QVBoxLayout(gbResponseCodes);
    // Codes count from 1 and CodeLabels from 0, so code 8 goes to CodeLabels[7] and is named lb8.
    for (int code = 1; code <= 8; ++code) {
        QLabel* label = new QLabel(BulkTinResultDescriptions[code], gbResponseCodes);
        label->setObjectName(QStringLiteral("lb%1").arg(code));
        CodeLabels[code - 1] = label;
        codes->addWidget(label);
    }

    bOk = new QPushButton(QStringLiteral("OK"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* recipient = new QHBoxLayout;
    recipient->addWidget(lbSelectedRecipient);
    recipient->addWidget(paneSelectedRecipient, 1);
    layout->addLayout(recipient);
    auto* groups = new QHBoxLayout;
    groups->addWidget(cbResponses);
    groups->addWidget(gbResponseCodes);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    layout->addLayout(buttons);
}

void TfmW9Options::SetRecipient(const QString& name)
{
    paneSelectedRecipient->setText(name);
}

void TfmW9Options::SetSelectedResult(const QString& codeAndTin)
{
    // The first character is the code and the rest the TIN: "3123456789" splits into "3" and
    // "123456789". An empty string gives an empty code, which leaves the box enabled and the name
    // unstruck.
    const QString code = codeAndTin.left(1);
    const bool missingTin = codeAndTin.mid(1) == W9MissingTin;
    // A missing TIN enables the box whatever the code is; otherwise codes 0 and 5 disable it. A
    // tick already in the box stays, but ItemChecked stops counting it.
    Items[kW9OptionsSelectedItem]->setEnabled(missingTin || (code != u"0" && code != u"5"));
    bool struck = false;
    if (code == u"0") {
        struck = true;
        paneSelectedRecipient->SetHint(QStringLiteral("Recipient's TIN matches IRS records"));
    } else if (code == u"5") {
        struck = !missingTin;
        paneSelectedRecipient->SetHint(QStringLiteral("Duplicate TIN matching request"));
    }
    QFont font = paneSelectedRecipient->font();
    font.setStrikeOut(struck);
    paneSelectedRecipient->setFont(font);
}

bool TfmW9Options::ItemChecked(int item) const
{
    return item >= 0 && item < ItemCount && Items[item]->isEnabled() && Items[item]->isChecked();
}

bool TfmW9Options::SelectedRecipientOnly() const { return ItemChecked(0); }
bool TfmW9Options::ResponseCodes1To3() const { return ItemChecked(1); }
bool TfmW9Options::ResponseCode4() const { return ItemChecked(2); }
bool TfmW9Options::ResponseCode5() const { return ItemChecked(3); }
bool TfmW9Options::ResponseCode6() const { return ItemChecked(4); }
bool TfmW9Options::ResponseCode7() const { return ItemChecked(5); }
bool TfmW9Options::ResponseCode8() const { return ItemChecked(6); }

bool TfmW9Options::NothingSelected() const
{
    for (int item = 0; item < ItemCount; ++item)
        if (ItemChecked(item))
            return false;
    return true;
}

void TfmW9Options::ItemClicked(int item)
{
    if (!Items[item]->isChecked())
        return;
    // The selected recipient alone, or lines by their codes: never both.
    if (item == kW9OptionsSelectedItem) {
        // Ticking item 0 clears items 1 to 6, while ticking a code clears item 0 and leaves the
        // other codes, so several codes can be combined.
        for (int other = 1; other < ItemCount; ++other)
            Items[other]->setChecked(false);
    } else {
        Items[kW9OptionsSelectedItem]->setChecked(false);
    }
}

void TfmW9Options::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame rectangle includes the title bar, so the whole window is centred in the area
        // left free by panels. This runs at every show and overrides an earlier position.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    raise();
}

#include "moc_uW9Options.cpp"
