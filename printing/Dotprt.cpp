/*
 * Sets up the dot matrix choices and keeps the check boxes, notices and Print button consistent as
 * the user clicks. SetupForForm names the form and decides whether forms and summary may be ticked
 * together; the click handlers then apply that rule. Print is available only while no job is
 * running and at least one of the two is ticked. The dialog also publishes itself through a global
 * pointer for as long as it lives.
 */
#include "printing/Dotprt.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "foundation/Prompter.h"

TDotMatrixDlg* DotMatrixDlg = nullptr;

TDotMatrixDlg::TDotMatrixDlg(QWidget* parent)
    : TPrintOptionsDlg(QStringLiteral("Dot Matrix Print Options"), parent)
{
    setObjectName(QStringLiteral("DotMatrixDlg"));
    DotMatrixDlg = this;
    chForm = AddBox(QStringLiteral("chForm"), QStringLiteral("Forms"), 0, 0);
    chSummary = AddBox(QStringLiteral("chSummary"), QStringLiteral("Summary"), 1, 0);
    FormInfoLayout->addWidget(chMarkPrinted, 2, 0);
    chAlign = AddBox(QStringLiteral("chAlign"), QStringLiteral("&Alignment"), 3, 0);
    pnAlignNotice = new QLabel(QStringLiteral("Always do enough alignments to begin printing at top of a new form"));
    pnAlignNotice->setObjectName(QStringLiteral("pnAlignNotice"));
    pnAlignNotice->setWordWrap(true);
    pnAlignNotice->hide();
    FormInfoLayout->addWidget(pnAlignNotice, 4, 0);
    pnGeneral = new QFrame;
    pnGeneral->setObjectName(QStringLiteral("pnGeneral"));
    lbGeneral = new QLabel;
    lbGeneral->setObjectName(QStringLiteral("lbGeneral"));
    lbGeneral->setWordWrap(true);
    (new QHBoxLayout(pnGeneral))->addWidget(lbGeneral);
    pnGeneral->hide();
    FormInfoLayout->addWidget(pnGeneral, 5, 0);
    bHelp->setProperty("helpContext", 325);

    connect(chForm, &QCheckBox::clicked, this, &TDotMatrixDlg::chFormClick);
    connect(chSummary, &QCheckBox::clicked, this, &TDotMatrixDlg::chSummaryClick);
    connect(chAlign, &QCheckBox::clicked, this, &TDotMatrixDlg::chAlignClick);
}

// If a newer dialog has taken over the global pointer, destroying this one must leave it alone.
TDotMatrixDlg::~TDotMatrixDlg()
{
    if (DotMatrixDlg == this)
        DotMatrixDlg = nullptr;
}

// "W-2" gives "Summary W-3" and allows both boxes; another name, such as "1099-R", gives "Summary
// 1096" and makes them exclude each other.
void TDotMatrixDlg::SetupForForm(const QString& formName)
{
    const bool w2 = formName == u"W-2";
    chForm->setText(QStringLiteral("&Form ") + formName);
    chSummary->setText(w2 ? QStringLiteral("&Summary W-3") : QStringLiteral("&Summary 1096"));
    FFormsWithSummary = w2;
}

void TDotMatrixDlg::ShowMessage(const QString& text)
{
    TPrintOptionsDlg::ShowMessage(text);
    chMarkPrinted->setEnabled(chForm->isChecked() && FCanModify);
}

void TDotMatrixDlg::AnnounceAlignment()
{
    if (!chAlign->isChecked())
        return;
    Prompter().Beep(TBeepKind::Default);
    ShowMessage(QStringLiteral("The alignment you requested is now printing!"));
}

// Texts are joined with no separator, so a caller supplies its own spaces or line breaks. The
// frame is visible only while there is text.
void TDotMatrixDlg::AddGeneralInfo(const QString& text)
{
    if (text.isEmpty())
        FGeneralInfo.clear();
    else
        FGeneralInfo += text;
    lbGeneral->setText(FGeneralInfo);
    pnGeneral->setVisible(!FGeneralInfo.isEmpty());
}

void TDotMatrixDlg::UpdatePrintButton()
{
    bPrint->setEnabled(!FPrinting && (chForm->isChecked() || chSummary->isChecked()));
}

// Unticking the other box with setChecked does not emit clicked, so this handler and
// chSummaryClick cannot set each other off. The button is updated after both boxes have settled.
void TDotMatrixDlg::chFormClick()
{
    if (chForm->isChecked() && !FFormsWithSummary)
        chSummary->setChecked(false);
    UpdatePrintButton();
    chMarkPrinted->setEnabled(chForm->isChecked() && FCanModify);
    ClearMessage();
}

void TDotMatrixDlg::chSummaryClick()
{
    if (chSummary->isChecked() && !FFormsWithSummary)
        chForm->setChecked(false);
    UpdatePrintButton();
    ClearMessage();
}

void TDotMatrixDlg::chAlignClick()
{
    pnAlignNotice->setVisible(chAlign->isChecked());
    ClearMessage();
}

#include "moc_Dotprt.cpp"
