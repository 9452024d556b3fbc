/*
 * Shows what an import file contains and lets the user choose between all its records and those of
 * one client. The caller fills in the texts and counts through the setters, runs the dialog and
 * then asks FilterByClient for the choice. The filtered count drives the rest: it ticks or
 * disables the checkbox, starts or stops the blinking caption and updates the "All records
 * selected" note. The note also follows the checkbox when the user toggles it.
 */
#include "frame/uASCImportDialog.h"

#include "foundation/Prompter.h"
#include "foundation/HelpTopics.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

TfmASCImportDialog* fmASCImportDialog = nullptr;

namespace {

QLabel* AscImportValue(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Width in pixels to which the folder text is shortened.
constexpr int kAscImportPathWidth = 280;

} // namespace

TfmASCImportDialog::TfmASCImportDialog(QWidget* parent) : TOKRightDlg(parent)
{
    setObjectName(QStringLiteral("fmASCImportDialog"));
    setWindowTitle(QStringLiteral("Filtering Option"));
    resize(416, 144);
    lbTaxForm = AscImportValue(Bevel1, "lbTaxForm");
    lbImportPath = AscImportValue(Bevel1, "lbImportPath");
    lbImportFile = AscImportValue(Bevel1, "lbImportFile");
    lbTotalRecords = AscImportValue(Bevel1, "lbTotalRecords");
    lbFilteredRecords = AscImportValue(Bevel1, "lbFilteredRecords");
    lbFiltered = new QLabel(QStringLiteral("Filtered:"), Bevel1);
    lbFiltered->setObjectName(QStringLiteral("lbFiltered"));
    cbFiltered = new QCheckBox(Bevel1);
    cbFiltered->setObjectName(QStringLiteral("cbFiltered"));
    pnAllRecords = new QLabel(QStringLiteral("All records selected"), Bevel1);
    pnAllRecords->setObjectName(QStringLiteral("pnAllRecords"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setProperty("HelpContext", 1980);
    ConnectHelpButton(*bHelp);
    AddButton(bHelp);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tax Form:"), lbTaxForm);
    form->addRow(QStringLiteral("Folder:"), lbImportPath);
    form->addRow(QStringLiteral("Filespec:"), lbImportFile);
    form->addRow(QStringLiteral("Records:"), lbTotalRecords);
    // The caption is a label of its own so that it can blink while the number beside it stays
    // readable.
    form->addRow(lbFiltered, lbFilteredRecords);
    ContentLayout()->addLayout(form);
    ContentLayout()->addWidget(cbFiltered);
    ContentLayout()->addWidget(pnAllRecords);
    FBlink = new QTimer(this);
    FBlink->setInterval(500);
    // Each tick flips the caption, so at 500 ms a full on and off cycle takes one second.
    connect(FBlink, &QTimer::timeout, this, [this] { lbFiltered->setVisible(!lbFiltered->isVisible()); });
    connect(cbFiltered, &QCheckBox::toggled, this, &TfmASCImportDialog::UpdateAllRecordsPanel);
    // Clicking the shortened folder shows it whole.
    lbImportPath->setCursor(Qt::PointingHandCursor);
    connect(lbImportPath, &QLabel::linkActivated, this, [this] {
        TPromptRequest box;
        box.Caption = QStringLiteral("Folder");
        box.Text = FFolder;
        box.Icon = TPromptIcon::Information;
        Prompter().Ask(box);
    });
}

void TfmASCImportDialog::SetTaxForm(const QString& formName) { lbTaxForm->setText(formName); }

void TfmASCImportDialog::SetImportFolder(const QString& folder)
{
    // The full path is kept because the label holds only the shortened one; the click handler
    // shows this copy.
    FFolder = folder;
    const QString shown = QFontMetrics(lbImportPath->font()).elidedText(folder, Qt::ElideMiddle, kAscImportPathWidth);
    // The text is wrapped in a link so that clicking it emits linkActivated. Escaping keeps
    // characters such as an ampersand from being read as rich text, and it comes after shortening
    // so that the width is measured on the visible characters and no escape sequence is cut in
    // half.
    lbImportPath->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(shown.toHtmlEscaped()));
    lbImportPath->setToolTip(folder);
}

void TfmASCImportDialog::SetImportFile(const QString& fileName)
{
    lbImportFile->setText(fileName);
    lbImportFile->setToolTip(QStringLiteral("Import File:~") + fileName);
}

void TfmASCImportDialog::SetClientId(const QString& clientId)
{
    cbFiltered->setText(QStringLiteral("Enable filtering for selected client \"") + clientId + u'"');
}

void TfmASCImportDialog::SetTotalCount(int count) { lbTotalRecords->setText(QString::number(count)); }

void TfmASCImportDialog::SetFilteredCount(int count)
{
    lbFilteredRecords->setText(QString::number(count));
    // Any matching record turns filtering on by default. With 0 the box is cleared and disabled,
    // so FilterByClient returns false.
    cbFiltered->setChecked(count > 0);
    cbFiltered->setEnabled(count > 0);
    // Called directly because toggled isn't emitted when the tick doesn't change, as with a count
    // of 0 on a box already clear.
    UpdateAllRecordsPanel();
    if (count == 0) {
        FBlink->start();
    } else {
        FBlink->stop();
        // The timer may stop in the hidden half of a blink, so the caption is shown explicitly.
        lbFiltered->setVisible(true);
    }
}

bool TfmASCImportDialog::FilterByClient() const { return cbFiltered->isChecked(); }
bool TfmASCImportDialog::FilteredLabelBlinks() const { return FBlink->isActive(); }

void TfmASCImportDialog::UpdateAllRecordsPanel() { pnAllRecords->setVisible(!cbFiltered->isChecked()); }

void TfmASCImportDialog::showEvent(QShowEvent* event)
{
    TOKRightDlg::showEvent(event);
    // Spontaneous events come from the window system, for instance after minimizing. Skipping them
    // keeps the dialog where the user moved it and avoids another beep.
    if (event->spontaneous())
        return;
    raise();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Prompter().Beep(TBeepKind::Default);
    // OK keeps the focus when the checkbox is disabled; otherwise the focus moves on to the
    // checkbox.
    OKBtn->setFocus();
    if (cbFiltered->isEnabled())
        cbFiltered->setFocus();
}

#include "moc_uASCImportDialog.cpp"
