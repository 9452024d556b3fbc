/*
 * Runs the two progress windows through their life cycle: shown, stepped, cancelled or completed,
 * and closed. TRollForwardAvi is reused between runs: showing it starts a run, the caller's loop
 * polls FCancelled, and Finish hides it and reports the counts unless the run was cancelled.
 * TfwProgress lives on the heap, registers itself in the global fwProgress and frees itself after
 * a permitted close. Both refuse to close while work is running. A scripted prompter stands in for
 * the user, so the questions and boxes are answered without a display.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "foundation/PartsProgressBar.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/fwProgress.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"

namespace {

// Qt carries out deleteLater when control returns to an event loop, and these tests do not run one
// after closing a window. Sending the posted events of this type by hand, for any receiver, makes
// the deletion happen now.
void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The loop of an import as its callers write it: one item per step, the
// pending window messages processed at every step, Cancel polled.
int runItems(TRollForwardAvi& window, int items)
{
    window.ProgressBar->SetTotalParts(items);
    int done = 0;
    for (; done < items; ++done) {
        // Messages are processed before the flag is read, so a Cancel click waiting in the queue
        // stops the loop before another item is counted.
        QCoreApplication::processEvents();
        if (window.FCancelled)
            break;
        window.SetWorkingOn(QStringLiteral("Record %1").arg(done + 1));
        window.ProgressBar->IncPartsByOne();
        ++window.FProcessed;
    }
    // Finish is called after a cancel as well as after a full run. It is the window that decides
    // whether to report anything.
    window.Finish();
    return done;
}

} // namespace

// FirstLine holds the whole start of the finish text, counts included, and not just one line.
// Modes 2 and 3 continue with instructions after it, which is why the test compares it as a
// prefix.
struct TModeCase {
    int Mode;
    QString Caption;
    QString FirstLine;
};

class RollForwardAviMode : public testing::TestWithParam<TModeCase> {};

// The mode is set before the window is shown, and the caption is checked once it is visible.
// Finish sets the mode back to 0, so the expected text is built from the test parameter and not
// from the window.
TEST_P(RollForwardAviMode, ShowingCaptionsByModeAndFinishReportsTheCounts)
{
    TScopedScriptedPrompter prompter;
    TRollForwardAvi window;
    window.SetMode(GetParam().Mode);
    window.show();
    EXPECT_EQ(window.windowTitle(), GetParam().Caption);
    EXPECT_TRUE(window.Animate1->Active());
    EXPECT_FALSE(window.MayClose());
    // The counts are set after show, because showing the window zeroes FProcessed.
    window.FProcessed = 12;
    window.FExcluded = 3;

    window.Finish();

    ASSERT_EQ(prompter.Count(), 1);
    const TPromptRequest& box = prompter.Last();
    EXPECT_EQ(box.Kind, TPromptKind::InfoAt);
    EXPECT_TRUE(box.Text.startsWith(GetParam().FirstLine)) << box.Text.toStdString();
    EXPECT_EQ(box.Text, TRollForwardAvi::FinishText(GetParam().Mode, 12, 3));
    EXPECT_EQ(prompter.Beeps(), std::vector<TBeepKind>{TBeepKind::Default});
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Animate1->Active());
    EXPECT_EQ(window.Mode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RollForwardAviMode,
    testing::Values(TModeCase{0, "Importing", "Import complete!\r\n\r\nTotal records imported = 12\r\nTotal records excluded = 3"},
                    TModeCase{1, "Exporting", "Export complete!\r\n\r\nTotal records exported = 12\r\nTotal records excluded = 3"},
                    TModeCase{2, "Creating...", "Print and Mail file successfully created!\r\n\r\nTotal records exported = 12\r\nTotal records excluded = 3\r\n\r\n"},
                    TModeCase{3, "Creating backup...", "Client backup file successfully created!\r\n\r\nTotal records exported = 12\r\nTotal records excluded = 3\r\n\r\n"}));

// Checks the full text of the two modes that add instructions, which the parameterized test
// compares only up to the counts.
TEST(RollForwardAvi, FinishTextsOfTheLongerModes)
{
    EXPECT_EQ(TRollForwardAvi::FinishText(2, 5, 0),
              "Print and Mail file successfully created!\r\n\r\nTotal records exported = 5\r\n"
              "Total records excluded = 0\r\n\r\n"
              "In order to transmit your file to Formwell's Print and Mail Dept., select\r\n"
              "\"Outsourcing Services => Print and Mail Service\" from the \"Module\" menu.\r\n\r\n"
              "IMPORTANT: If you ordered a 1-page or 2-page letter insert, be sure to\r\n"
              "create your letter using Microsoft Word and include it with your transmittal.");
    EXPECT_EQ(TRollForwardAvi::FinishText(3, 7, 1),
              "Client backup file successfully created!\r\n\r\nTotal records exported = 7\r\n"
              "Total records excluded = 1\r\n\r\n"
              "To restore this backup, select \"Restore\" from the \"File\" menu.");
}

TEST(RollForwardAvi, CompletionBoxOpensAtTheCancelButton)
{
    TScopedScriptedPrompter prompter;
    TRollForwardAvi window;
    window.show();
    // The button's offset is measured inside the client area but added to the corner of the outer
    // frame, and 15 pixels are added downwards. With the frame at (100, 50) and the button at
    // (200, 80), the box opens at (300, 145). The point is taken before Finish, which hides the
    // window.
    const QPoint expected = window.frameGeometry().topLeft()
        + window.bCancel->mapTo(&window, QPoint(0, 0)) + QPoint(0, 15);
    window.Finish();
    ASSERT_TRUE(prompter.Last().Position.has_value());
    EXPECT_EQ(*prompter.Last().Position, expected);
}

TEST(RollForwardAvi, RefusesToCloseWhileRunning)
{
    // Finish opens its box through the installed prompter. The Qt prompter throws when there is no
    // display, so a scripted one is needed even where its record is not looked at.
    TScopedScriptedPrompter prompter;
    TRollForwardAvi window;
    window.SetMode(1);
    window.show();
    // Both ways out are tried, the window's close and the dialog's reject, since blocking one does
    // not block the other. The mode must survive the refused attempts.
    EXPECT_FALSE(window.close());
    window.reject(); // Esc
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Mode(), 1);
    window.Finish();
    EXPECT_FALSE(window.isVisible());
}

// The first run is cancelled and left half done so that each value checked after the second show
// has something to be reset from. A cancel flag left over from it would end the next run's loop at
// its first step.
TEST(RollForwardAvi, ShowingStartsAFreshRun)
{
    TScopedScriptedPrompter prompter;
    prompter.Answer(idYes);
    TRollForwardAvi window;
    window.show();
    window.bCancel->click();
    window.ProgressBar->SetTotalParts(4);
    window.ProgressBar->SetPartsComplete(2);
    window.FProcessed = 2;
    window.Finish();

    window.show();
    EXPECT_FALSE(window.FCancelled);
    EXPECT_EQ(window.FProcessed, 0);
    EXPECT_EQ(window.ProgressBar->PartsComplete(), 0);
    EXPECT_EQ(window.lbWorkingOn->text(), QString());
    EXPECT_EQ(window.bCancel->text(), "Cancel");
    EXPECT_FALSE(window.MayClose());
    window.Finish();
}

// The question alone must not change the state: the flag and the button's caption are set only
// after a Yes.
TEST(RollForwardAvi, CancelAnsweredNoGoesOn)
{
    TScopedScriptedPrompter prompter;
    prompter.Answer(idNo);
    TRollForwardAvi window;
    window.show();
    window.bCancel->click();
    EXPECT_EQ(prompter.Last().Text, "Okay to cancel this process?");
    EXPECT_FALSE(window.FCancelled);
    EXPECT_EQ(window.bCancel->text(), "Cancel");
    window.Finish();
}

TEST(RollForwardAvi, ConfirmedCancelStopsTheLoopWithoutBeepOrBox)
{
    TScopedScriptedPrompter prompter;
    prompter.Answer(idYes);
    TRollForwardAvi window;
    window.show();
    // The click arrives while the loop runs: only its own message processing
    // can deliver it.
    QTimer::singleShot(0, window.bCancel, &QPushButton::click);

    const int done = runItems(window, 1000);

    // The exact count is left open, because it depends on which step processes the click. Anything
    // below 1000 proves that the loop ended early.
    EXPECT_LT(done, 1000);
    EXPECT_TRUE(window.FCancelled);
    EXPECT_EQ(window.lbWorkingOn->text(), "Canceling...");
    EXPECT_EQ(window.bCancel->text(), "Wait");
    ASSERT_EQ(prompter.Count(), 1); // only the question
    EXPECT_EQ(prompter.Last().Kind, TPromptKind::Confirmation);
    EXPECT_TRUE(prompter.Beeps().size() <= 1u); // the question's own beep at most
    EXPECT_FALSE(window.isVisible());
}

// After a confirmed cancel SetWorkingOn no longer changes the label, so a loop still finishing its
// current item cannot overwrite "Canceling...".
TEST(RollForwardAvi, WorkingOnIsKeptAfterCancel)
{
    TScopedScriptedPrompter prompter;
    prompter.Answer(idYes);
    TRollForwardAvi window;
    window.show();
    window.SetWorkingOn(QStringLiteral("ACME"));
    EXPECT_TRUE(window.lbWorkingOn->isVisible());
    EXPECT_EQ(window.lbWorkingOn->text(), "ACME");
    window.bCancel->click();
    window.SetWorkingOn(QStringLiteral("BETA"));
    EXPECT_EQ(window.lbWorkingOn->text(), "Canceling...");
    window.Finish();
}

TEST(RollForwardAvi, AnUncancelledRunFinishesWithItsCounts)
{
    TScopedScriptedPrompter prompter;
    TRollForwardAvi window;
    window.show();
    EXPECT_EQ(runItems(window, 25), 25);
    EXPECT_EQ(window.ProgressBar->PartsComplete(), 25);
    EXPECT_TRUE(prompter.Last().Text.contains("Total records imported = 25"));
}

// The valid modes are 0 to 3, so the values just outside each end are tried. A refused value
// leaves the current mode in place.
TEST(RollForwardAvi, ModeOutsideTheFourIsRefused)
{
    TRollForwardAvi window;
    EXPECT_THROW(window.SetMode(4), std::invalid_argument);
    EXPECT_THROW(window.SetMode(-1), std::invalid_argument);
    EXPECT_EQ(window.Mode(), 0);
}

TEST(fwProgress, EveryChangeOfTheBarLetsPendingMessagesRun)
{
    // Created with new and not deleted here, since the window frees itself once it has been
    // closed.
    auto* progress = new TfwProgress;
    progress->show();
    progress->ProgressBar->SetTotalParts(3);
    int delivered = 0;
    for (int step = 0; step < 3; ++step) {
        // The zero timer can fire only when messages are processed, and nothing in this loop does
        // that except the bar. A count of step + 1 directly after the increment shows that the bar
        // did it.
        QTimer::singleShot(0, progress, [&delivered] { ++delivered; });
        progress->ProgressBar->IncPartsByOne();
        EXPECT_EQ(delivered, step + 1);
    }
    // Without this permission close would be refused, and the window would stay alive as the
    // global fwProgress for the tests that follow.
    progress->SetMayClose(true);
    progress->close();
    deliverDeferredDeletes();
}

TEST(fwProgress, RefusesToCloseUntilTheCallerAllowsItAndThenFreesItself)
{
    // The QPointer turns null when the object is destroyed, which lets the test observe the
    // deletion without touching freed memory.
    QPointer<TfwProgress> progress = new TfwProgress;
    EXPECT_EQ(fwProgress, progress.data());
    progress->show();
    EXPECT_FALSE(progress->close());
    progress->reject();
    EXPECT_TRUE(progress->isVisible());

    progress->SetMayClose(true);
    EXPECT_TRUE(progress->close());
    deliverDeferredDeletes();
    EXPECT_TRUE(progress.isNull());
    EXPECT_EQ(fwProgress, nullptr);
}

// Complete fills the bar from 4 to its total of 10, clears the label, starts the timer and hides
// the window, so that the caller can show it again modally. From then on close is still refused
// and the OK button is the way out. No SetMayClose is needed before clicking it.
TEST(fwProgress, CompleteTurnsIntoTheBlinkingNoticeClosedByOK)
{
    QPointer<TfwProgress> progress = new TfwProgress;
    progress->setWindowTitle(QStringLiteral("Verifying 1099-MISC"));
    progress->show();
    progress->ProgressBar->SetTotalParts(10);
    progress->ProgressBar->SetPartsComplete(4);

    progress->Complete();

    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->ProgressBar->PartsComplete(), 10);
    EXPECT_EQ(progress->Label1->text(), QString());
    EXPECT_TRUE(progress->Timer1->isActive());
    progress->open(); // the caller shows it modally
    EXPECT_TRUE(progress->bOK->isVisible());
    EXPECT_FALSE(progress->close());

    // The timer's handler is called directly, so the test need not wait for real ticks. The
    // caption alternates between empty and the original title with "(Complete)" added, starting
    // with empty.
    progress->Timer1Timer();
    EXPECT_EQ(progress->windowTitle(), QString());
    progress->Timer1Timer();
    EXPECT_EQ(progress->windowTitle(), "Verifying 1099-MISC (Complete)");
    progress->Timer1Timer();
    EXPECT_EQ(progress->windowTitle(), QString());

    progress->bOK->click();
    deliverDeferredDeletes();
    EXPECT_TRUE(progress.isNull());
}

TEST(fwProgress, OKIsHiddenWhileRunning)
{
    auto* progress = new TfwProgress;
    progress->show();
    EXPECT_FALSE(progress->bOK->isVisible());
    EXPECT_EQ(progress->Label1->text(), "Working");
    EXPECT_FALSE(progress->Timer1->isActive());
    progress->SetMayClose(true);
    progress->close();
    deliverDeferredDeletes();
}
