/*
 * Shows the options of an import: two record counts, the file and a checkbox for including
 * amounts. The caller sets the file and the counts before showing the dialog and reads
 * IncludePaymentInfo afterwards. The texts come from a structure passed to the protected
 * constructor, so a derived dialog can reuse the layout with its own wording and add controls to
 * it.
 */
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
// Width in pixels to which the file name is shortened.
constexpr int kIrstaxFileWidth = 300;
}

// Delegates with the structure's default texts, which are those of the IRSTAX import.
TfmIRSTAX::TfmIRSTAX(QWidget* parent) : TfmIRSTAX(TImportOptionsTexts(), parent) {}

TfmIRSTAX::TfmIRSTAX(const TImportOptionsTexts& texts, QWidget* parent)
    : QDialog(parent), FFileLabel(QString::fromLatin1(texts.FileLabel))
{
    setObjectName(QStringLiteral("fmIRSTAX"));
    setWindowTitle(QString::fromLatin1(texts.Caption));
    resize(354, 230);
    Label4 = new QLabel(QStringLiteral("0"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label6 = new QLabel(QStringLiteral("0"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    chIncludePaymentInfo = new QCheckBox(QString::fromLatin1(texts.Amounts), this);
    chIncludePaymentInfo->setObjectName(QStringLiteral("chIncludePaymentInfo"));
    // Fills in OKBtn and CancelBtn, so it must run before the button row below uses them.
    CreateOkCancel(this, QStringLiteral("&Begin"), OKBtn, CancelBtn);
    // Shows the full name, since the label may hold a shortened one. FFileSpec is read at the time
    // of the click, so the latest SetFileSpec counts.
    connect(Label3, &QLabel::linkActivated, this, [this] {
        TPromptRequest box;
        box.Caption = FFileLabel;
        box.Text = FFileSpec;
        box.Icon = TPromptIcon::Information;
        Prompter().Ask(box);
    });

    auto* counts = new QFormLayout;
    counts->addRow(QString::fromLatin1(texts.FirstCount), Label4);
    counts->addRow(QString::fromLatin1(texts.SecondCount), Label6);
    counts->addRow(FFileLabel, Label3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    for (const char* line : texts.Lines)
        layout->addWidget(new QLabel(QString::fromLatin1(line), this));
    layout->addWidget(chIncludePaymentInfo);
    // Starts empty and takes its place between the checkbox and the buttons; what a derived
    // constructor adds later appears there.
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
    // The link makes the label clickable. Escaping follows shortening, so the cut can't fall
    // inside an escape sequence.
    Label3->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(shown.toHtmlEscaped()));
    Label3->setToolTip(fileName);
}

void TfmIRSTAX::SetARecordCount(int count) { Label4->setText(QString::number(count)); }
void TfmIRSTAX::SetBRecordCount(int count) { Label6->setText(QString::number(count)); }
bool TfmIRSTAX::IncludePaymentInfo() const { return chIncludePaymentInfo->isChecked(); }

void TfmIRSTAX::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without this check, restoring a minimized dialog would tick the box again and undo the
    // user's choice.
    if (event->spontaneous())
        return;
    raise();
    // Each showing starts with amounts included, whatever was chosen last time.
    chIncludePaymentInfo->setChecked(true);
    chIncludePaymentInfo->setFocus();
}

#include "moc_uIRSTAX.cpp"
