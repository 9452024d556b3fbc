// The dot-matrix print options: forms or summary, alignment, mark as
// printed, the single record and the operator's abort.
#include "printing/Dotprt.h"

#include "PrintDialogSupport.h"
#include "support/QtPrinters.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

// Clicks through a TDotMatrixDlg and checks which boxes, labels and buttons respond. Each test
// creates a TPrintDialogEnvironment before the dialog, so its prompter is there to supply scripted
// answers and record beeps. The steps within a test build on each other: a click toggles whatever
// state the earlier ones left.
TEST(DotMatrixDialog, FormsAndSummaryExcludeEachOtherButForTheW2)
{
    TPrintDialogEnvironment env;
    // On the heap so the test picks the moment of deletion and can then see the global
    // DotMatrixDlg go back to null.
    QPointer<TDotMatrixDlg> d = new TDotMatrixDlg;
    EXPECT_EQ(DotMatrixDlg, d.data());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dot Matrix Print Options"));
    d->SetupForForm(QStringLiteral("1099-INT"));
    EXPECT_EQ(d->chForm->text(), QStringLiteral("&Form 1099-INT"));
    EXPECT_EQ(d->chSummary->text(), QStringLiteral("&Summary 1096"));
    d->SetupForForm(QStringLiteral("W-2"));
    EXPECT_EQ(d->chForm->text(), QStringLiteral("&Form W-2"));
    EXPECT_EQ(d->chSummary->text(), QStringLiteral("&Summary W-3"));
    EXPECT_FALSE(d->bPrint->isEnabled());
    // The W-2's forms and W-3 go together.
    Click(d->chForm);
    Click(d->chSummary);
    EXPECT_TRUE(d->chForm->isChecked() && d->chSummary->isChecked());
    // Clears both boxes, so the first click in the 1099-INT part checks the forms box.
    Click(d->chForm);
    Click(d->chSummary);

    d->SetupForForm(QStringLiteral("1099-INT"));
    d->SetCanModify(true);
    Click(d->chForm);
    EXPECT_TRUE(d->bPrint->isEnabled());
    EXPECT_TRUE(d->chMarkPrinted->isEnabled());
    // With only the summary left, marking as printed goes off although modifying is still allowed.
    Click(d->chSummary);
    EXPECT_FALSE(d->chForm->isChecked());
    EXPECT_FALSE(d->chMarkPrinted->isEnabled());
    Click(d->chForm);
    EXPECT_FALSE(d->chSummary->isChecked());
    Click(d->chForm);
    EXPECT_FALSE(d->bPrint->isEnabled());

    // Marking needs the right to modify as well as a checked forms box.
    d->SetCanModify(false);
    Click(d->chForm);
    EXPECT_FALSE(d->chMarkPrinted->isEnabled());
    d->ShowMessage(QStringLiteral("Printing"));
    EXPECT_FALSE(d->chMarkPrinted->isEnabled());
    delete d.data();
    EXPECT_EQ(DotMatrixDlg, nullptr);
}

TEST(DotMatrixDialog, AlignmentGeneralInformationAndTheSingleRecord)
{
    TPrintDialogEnvironment env;
    TDotMatrixDlg d;
    Click(d.chAlign);
    EXPECT_TRUE(d.pnAlignNotice->isVisibleTo(&d));
    d.AnnounceAlignment();
    EXPECT_EQ(d.lbMessage->text(), QStringLiteral("The alignment you requested is now printing!"));
    EXPECT_EQ(env.prompter.Beeps().size(), 1u);
    Click(d.chAlign);
    EXPECT_FALSE(d.pnAlignNotice->isVisibleTo(&d));
    EXPECT_EQ(d.lbMessage->text(), QString());
    // With the alignment box off, announcing leaves the message empty.
    d.AnnounceAlignment();
    EXPECT_EQ(d.lbMessage->text(), QString());

    d.AddGeneralInfo(QStringLiteral("Box 12: "));
    d.AddGeneralInfo(QStringLiteral("two codes"));
    EXPECT_EQ(d.lbGeneral->text(), QStringLiteral("Box 12: two codes"));
    EXPECT_TRUE(d.pnGeneral->isVisibleTo(&d));
    // Text is appended call by call; an empty string hides the panel instead.
    d.AddGeneralInfo(QString());
    EXPECT_FALSE(d.pnGeneral->isVisibleTo(&d));

    // Zero stands for no single record.
    d.SetSingleRecord(0);
    EXPECT_FALSE(d.lbSingleRecord->isVisibleTo(&d));
    d.SetSingleRecord(3);
    EXPECT_TRUE(d.lbSingleRecord->IsBlinking());
    EXPECT_TRUE(d.IsRecordSelected(3));
    EXPECT_FALSE(d.IsRecordSelected(4));
}

TEST(DotMatrixDialog, CancelWhilePrintingAsksAndNoLeavesTheRunGoing)
{
    TPrintDialogEnvironment env;
    QPointer<TDotMatrixDlg> d = new TDotMatrixDlg;
    Click(d->chForm);
    d->SetPrinting(true);
    EXPECT_FALSE(d->gbFormInfo->isEnabled());
    EXPECT_FALSE(d->bPrint->isEnabled());
    EXPECT_EQ(d->bCancel->text(), QStringLiteral("Cancel"));
    // The answers are used in order: the first Cancel gets No, the second Yes.
    env.prompter.Answer(idNo).Answer(idYes);
    d->bCancel->click();
    EXPECT_FALSE(d->FAborted);
    d->bCancel->click();
    EXPECT_TRUE(d->FAborted);
    EXPECT_EQ(d->lbMessage->text(), QStringLiteral("Job aborted by operator"));
    d->close();
    ASSERT_TRUE(d) << "no closing while printing";
    // Ending the run also clears the abort flag, so the next run does not start aborted.
    d->SetPrinting(false);
    EXPECT_FALSE(d->FAborted);
    EXPECT_TRUE(d->bPrint->isEnabled());
    EXPECT_EQ(d->bCancel->text(), QStringLiteral("Close"));
    d->bCancel->click();
    // Closed, and left to the command that owns it for its length.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A pending deleteLater would have run by now and emptied the pointer.
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->isVisible());
    delete d.data();
}
