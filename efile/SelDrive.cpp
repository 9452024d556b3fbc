#include "efile/SelDrive.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfmSelectDrive* fmSelectDrive = nullptr;

TfmSelectDrive::TfmSelectDrive(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelectDrive"));
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    rgPayerFileIndicator = new QGroupBox(QStringLiteral(" T&ype of File "), this);
    rgPayerFileIndicator->setObjectName(QStringLiteral("rgPayerFileIndicator"));
    rbOriginals = new QRadioButton(QStringLiteral("Originals"), rgPayerFileIndicator);
    rbCorrectionG = new QRadioButton(QStringLiteral("Correction (G)"), rgPayerFileIndicator);
    rbCorrectionC = new QRadioButton(QStringLiteral("Correction (C)"), rgPayerFileIndicator);
    lbOriginals = new QLabel(rgPayerFileIndicator);
    lbCorrectedG = new QLabel(rgPayerFileIndicator);
    lbCorrectedC = new QLabel(rgPayerFileIndicator);
    named(lbOriginals, "lbOriginals");
    named(lbCorrectedG, "lbCorrectedG");
    named(lbCorrectedC, "lbCorrectedC");
    FFileTypes = new QButtonGroup(this);
    auto* grid = new QGridLayout(rgPayerFileIndicator);
    const QList<std::pair<QRadioButton*, QLabel*>> rows{
        {rbOriginals, lbOriginals}, {rbCorrectionG, lbCorrectedG}, {rbCorrectionC, lbCorrectedC}};
    for (int i = 0; i < rows.size(); ++i) {
        FFileTypes->addButton(rows[i].first, i);
        grid->addWidget(rows[i].first, i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }

    bEditCorrespondenceInformation = new QPushButton(QStringLiteral("Edit Correspondence Information"), this);
    named(bEditCorrespondenceInformation, "bEditCorrespondenceInformation");
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    named(OKBtn, "OKBtn");
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    named(CancelBtn, "CancelBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bEditCorrespondenceInformation);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgPayerFileIndicator);
    layout->addLayout(buttons);
}

void TfmSelectDrive::SetFileTypeEnabled(int item, bool enabled)
{
    if (QAbstractButton* button = FFileTypes->button(item))
        button->setEnabled(enabled);
}

bool TfmSelectDrive::FileTypeEnabled(int item) const
{
    const QAbstractButton* button = FFileTypes->button(item);
    return button && button->isEnabled();
}

void TfmSelectDrive::SetFileType(int item)
{
    QAbstractButton* button = FFileTypes->button(item);
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one checked; lift it to clear them all.
    FFileTypes->setExclusive(false);
    for (QAbstractButton* each : FFileTypes->buttons())
        each->setChecked(false);
    FFileTypes->setExclusive(true);
}

int TfmSelectDrive::FileType() const { return FFileTypes->checkedId(); }
