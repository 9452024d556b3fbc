/*
 * Builds a small dialog of fixed layout that asks for preview or print and offers a truncation
 * box. Its show event leads to FormShow, which enables or disables the box from the caption and a
 * one-time flag, centres the dialog and puts the focus on OK. Caption and flag must therefore be
 * set before the dialog is shown. The answers stay in the controls, where ItemIndex and
 * TruncateTins read them.
 */
#include "foundation/fmControlReportDlg.h"

#include "foundation/AutoSize.h"
#include "foundation/Prompter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

// Constructing a dialog does not set this pointer; whoever creates the instance must assign it.
TfmControlReportDlg* fmControlReportDlg = nullptr;

TfmControlReportDlg::TfmControlReportDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmControlReportDlg"));
    setWindowTitle(QStringLiteral("Control Report"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    RadioGroup1 = new QGroupBox(QStringLiteral(" &Preference "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(8, 8, 233, 65);
    rbPreview = new QRadioButton(QStringLiteral("Preview (print optional)"), RadioGroup1);
    rbPreview->setObjectName(QStringLiteral("rbPreview"));
    rbPreview->setGeometry(10, 18, 215, 20);
    rbPrintNow = new QRadioButton(QStringLiteral("Print now (no preview)"), RadioGroup1);
    rbPrintNow->setObjectName(QStringLiteral("rbPrintNow"));
    rbPrintNow->setGeometry(10, 40, 215, 20);
    // Radio buttons with the same parent exclude each other, so checking one clears the other and
    // ItemIndex needs to look at one only.
    rbPreview->setChecked(true);

    cbTruncate_TINs = new QCheckBox(QStringLiteral("&Truncate social security numbers"), this);
    cbTruncate_TINs->setObjectName(QStringLiteral("cbTruncate_TINs"));
    cbTruncate_TINs->setGeometry(8, 80, 233, 20);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(48, 110, 90, 26);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(148, 110, 90, 26);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    AutoSize1 = new TAutoSize(this);
    AutoSize1->move(248, 144);
}

int TfmControlReportDlg::ItemIndex() const
{
    return rbPrintNow->isChecked() ? 1 : 0;
}

// Any index other than 1 selects the preview.
void TfmControlReportDlg::SetItemIndex(int index)
{
    (index == 1 ? rbPrintNow : rbPreview)->setChecked(true);
}

bool TfmControlReportDlg::TruncateTins() const
{
    return cbTruncate_TINs->isChecked();
}

void TfmControlReportDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmControlReportDlg::FormShow()
{
    // Only the control report itself can truncate; a register listing
    // borrows this dialog under its own caption.
    cbTruncate_TINs->setEnabled(windowTitle().toUpper() == QStringLiteral("CONTROL REPORT")
                                && !FTruncationDisabled);
    // Used up by this showing: the next one enables the box again under the right caption, unless
    // the flag is set anew.
    FTruncationDisabled = false;
    raise();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A dialog of 250 x 150 on a screen of 1920 x 1080 goes to (835, 465).
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    Prompter().Beep(TBeepKind::Default);
    OKBtn->setFocus();
}

#include "moc_fmControlReportDlg.cpp"
