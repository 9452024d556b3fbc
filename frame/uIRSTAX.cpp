#include "frame/uIRSTAX.h"

#include "foundation/DialogPlacement.h"
#include "foundation/Prompter.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfmIRSTAX* fmIRSTAX = nullptr;

namespace {
constexpr int kIrstaxFileWidth = 300;
}

TfmIRSTAX::TfmIRSTAX(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmIRSTAX"));
    setWindowTitle(QStringLiteral("IRSTAX Import Options"));
    resize(354, 230);
    Label4 = new QLabel(QStringLiteral("0"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label6 = new QLabel(QStringLiteral("0"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    chIncludePaymentInfo = new QCheckBox(QStringLiteral("Include payment amount information"), this);
    chIncludePaymentInfo->setObjectName(QStringLiteral("chIncludePaymentInfo"));
    CreateOkCancel(this, QStringLiteral("&Begin"), OKBtn, CancelBtn);
    connect(Label3, &QLabel::linkActivated, this, [this] {
        TPromptRequest box;
        box.Caption = QStringLiteral("IRSTAX File Specification:");
        box.Text = FFileSpec;
        box.Icon = TPromptIcon::Information;
        Prompter().Ask(box);
    });

    auto* counts = new QFormLayout;
    counts->addRow(QStringLiteral("Total \"A\" Records:"), Label4);
    counts->addRow(QStringLiteral("Total \"B\" Records:"), Label6);
    counts->addRow(QStringLiteral("IRSTAX File Specification:"), Label3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    for (const char* line : {"General recipient information (name, address, taxpayer id) will be ",
                             "imported. Payment amount information will not be imported unless",
                             "the \"Include payment amount information\" indicator is checked."})
        layout->addWidget(new QLabel(QString::fromLatin1(line), this));
    layout->addWidget(chIncludePaymentInfo);
    FOptions = new QVBoxLayout;
    layout->addLayout(FOptions);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
}

void TfmIRSTAX::SetFileSpec(const QString& fileName)
{
    FFileSpec = fileName;
    const QString shown = QFontMetrics(Label3->font()).elidedText(fileName, Qt::ElideMiddle, kIrstaxFileWidth);
    Label3->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(shown.toHtmlEscaped()));
    Label3->setToolTip(fileName);
}

void TfmIRSTAX::SetARecordCount(int count) { Label4->setText(QString::number(count)); }
void TfmIRSTAX::SetBRecordCount(int count) { Label6->setText(QString::number(count)); }
bool TfmIRSTAX::IncludePaymentInfo() const { return chIncludePaymentInfo->isChecked(); }

void TfmIRSTAX::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    raise();
    // Each showing starts with amounts included, whatever was chosen last time.
    chIncludePaymentInfo->setChecked(true);
    chIncludePaymentInfo->setFocus();
}
