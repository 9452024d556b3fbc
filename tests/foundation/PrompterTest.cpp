/*
 * Checks how a prompt request becomes a Qt message box, and how the program's current prompter is
 * swapped and consulted. BuildBox turns a request into a box without running it, so its buttons,
 * icon, text and placement can be read offscreen, and PressedId translates the outcome back into
 * an id. Actually waiting for an answer needs a display, and without one the Qt prompter throws.
 * The scripted prompter replaces it for the length of a scope and hands out prepared answers. The
 * last test follows the choice of the window that owns a prompt.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "foundation/Errors.h"
#include "foundation/Prompter.h"
#include "support/ScriptedPrompter.h"

namespace {

// The text mixes a carriage return with line feed and a lone carriage return on purpose: the box
// is expected to show both as a plain line feed.
TPromptRequest request(TPromptButtons buttons, int defaultButton, int escapeButton,
                       TPromptIcon icon)
{
    TPromptRequest r;
    r.Text = QStringLiteral("Changes have been made!\r\nOkay to cancel?\rNow");
    r.Caption = QStringLiteral("Confirm");
    r.Buttons = buttons;
    r.DefaultButton = defaultButton;
    r.EscapeButton = escapeButton;
    r.Icon = icon;
    return r;
}

// The order in which a message box lists its buttons is not part of what is tested, so the list is
// sorted and the caller sorts its expected list too.
QList<QMessageBox::StandardButton> shownButtons(const QMessageBox& box)
{
    QList<QMessageBox::StandardButton> shown;
    for (QAbstractButton* button : box.buttons())
        shown << box.standardButton(button);
    std::sort(shown.begin(), shown.end());
    return shown;
}

} // namespace

TEST(TQtPrompter, BoxShowsTheRequest)
{
    // An Escape of 0 means that the request names no escape button. The Abort, Retry, Ignore row
    // uses it and expects the box to have none.
    const struct {
        TPromptButtons Buttons;
        int Default, Escape;
        TPromptIcon Icon;
        QList<QMessageBox::StandardButton> Shown;
        QMessageBox::StandardButton DefaultShown, EscapeShown;
        QMessageBox::Icon IconShown;
    } cases[] = {
        {TPromptButtons::YesNo, idYes, idNo, TPromptIcon::Question,
         {QMessageBox::Yes, QMessageBox::No}, QMessageBox::Yes, QMessageBox::No,
         QMessageBox::Question},
        {TPromptButtons::YesNoAbort, idYes, idNo, TPromptIcon::Question,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Abort}, QMessageBox::Yes,
         QMessageBox::No, QMessageBox::Question},
        {TPromptButtons::AbortRetryIgnore, idRetry, 0, TPromptIcon::Stop,
         {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::Retry,
         QMessageBox::NoButton, QMessageBox::Critical},
        {TPromptButtons::OkCancel, idCancel, idCancel, TPromptIcon::Information,
         {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel, QMessageBox::Cancel,
         QMessageBox::Information},
        {TPromptButtons::YesNoCancel, idYes, idCancel, TPromptIcon::Exclamation,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Yes,
         QMessageBox::Cancel, QMessageBox::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PromptButtonsName(c.Buttons));
        const auto box = TQtPrompter::BuildBox(request(c.Buttons, c.Default, c.Escape, c.Icon),
                                               nullptr);
        QList<QMessageBox::StandardButton> expected = c.Shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shownButtons(*box), expected);
        // This has to stop the test on failure, because the next line looks up the default button
        // through the pointer.
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.DefaultShown);
        if (c.EscapeShown == QMessageBox::NoButton)
            EXPECT_EQ(box->escapeButton(), nullptr);
        else
            EXPECT_EQ(box->standardButton(box->escapeButton()), c.EscapeShown);
        EXPECT_EQ(box->icon(), c.IconShown);
        EXPECT_EQ(box->text(), QStringLiteral("Changes have been made!\nOkay to cancel?\nNow"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    }
}

// TopMost is expressed as a window flag and At as a position, so both can be read from a box that
// has not been shown.
TEST(TQtPrompter, PlacementOfTheBox)
{
    TPromptRequest topMost = request(TPromptButtons::Ok, idOK, idOK, TPromptIcon::Stop);
    topMost.Placement = TPromptPlacement::TopMost;
    EXPECT_TRUE(TQtPrompter::BuildBox(topMost, nullptr)->windowFlags()
                & Qt::WindowStaysOnTopHint);

    TPromptRequest at = request(TPromptButtons::Ok, idOK, idOK, TPromptIcon::Information);
    at.Placement = TPromptPlacement::At;
    at.Position = QPoint(120, 340);
    EXPECT_EQ(TQtPrompter::BuildBox(at, nullptr)->pos(), QPoint(120, 340));
}

TEST(TQtPrompter, PressedIdIsTheStandardId)
{
    const TPromptRequest r = request(TPromptButtons::YesNoAbort, idYes, idNo,
                                     TPromptIcon::Question);
    for (auto [standard, id] : {std::pair{QMessageBox::Yes, idYes},
                                std::pair{QMessageBox::No, idNo},
                                std::pair{QMessageBox::Abort, idAbort}}) {
        // A box remembers the button that was clicked, so each id gets a fresh one. The click
        // works without running the box.
        const auto box = TQtPrompter::BuildBox(r, nullptr);
        box->button(standard)->click();
        EXPECT_EQ(TQtPrompter::PressedId(*box, r), id);
    }
    // Closed without a button: the escape button's answer.
    EXPECT_EQ(TQtPrompter::PressedId(*TQtPrompter::BuildBox(r, nullptr), r), idNo);
}

// Installers nest like a stack: each remembers the prompter it replaced and restores it at the end
// of its scope. Ending the inner one must therefore bring back the outer one and not the program's
// default.
TEST(Prompter, InstallerPutsThePreviousPrompterBack)
{
    TPrompter* const original = &Prompter();
    {
        TScopedScriptedPrompter outer;
        {
            TScopedScriptedPrompter inner;
            EXPECT_EQ(&Prompter(), &inner);
        }
        EXPECT_EQ(&Prompter(), &outer);
    }
    EXPECT_EQ(&Prompter(), original);
}

TEST(Prompter, QtPrompterRefusesToWaitWithoutADisplay)
{
    // The test programs run offscreen, where a modal box could never be answered.
    TQtPrompter prompter;
    TPromptRequest request;
    request.Text = QStringLiteral("Okay to proceed?");
    EXPECT_THROW(prompter.Ask(request), EFwError);
}

TEST(PrompterDialogs, ScriptedFileInputAndDialogAnswers)
{
    TScopedScriptedPrompter prompter;
    // Answers are used up in the order they were queued. An empty file name stands for a cancelled
    // file dialog, and nullopt for a cancelled input.
    prompter.AnswerFile("/tmp/a.csv").AnswerFile("");
    prompter.AnswerInput(QStringLiteral("typed")).AnswerInput(std::nullopt);
    // The handler runs in place of the dialog's own loop. It may change the dialog as a user
    // would, and its return value becomes the result of RunDialog.
    prompter.OnDialog([](QDialog& dialog) {
        dialog.setWindowTitle("seen");
        return int(QDialog::Accepted);
    });

    QString path;
    EXPECT_TRUE(Prompter().AskFile({TFileDialogKind::SaveFile, "Export"}, path));
    EXPECT_EQ(path, "/tmp/a.csv");
    EXPECT_FALSE(Prompter().AskFile({TFileDialogKind::OpenFile, "Import"}, path));
    EXPECT_EQ(path, "/tmp/a.csv"); // a cancel leaves the value alone

    QString text;
    EXPECT_TRUE(Prompter().AskInput({"Caption", "Prompt"}, text));
    EXPECT_EQ(text, "typed");
    EXPECT_FALSE(Prompter().AskInput({"Caption", "Prompt"}, text));

    QDialog dialog;
    // The script records dialogs by object name, so the dialog needs one to be found in Dialogs().
    dialog.setObjectName("fmSample");
    EXPECT_EQ(Prompter().RunDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.windowTitle(), "seen");
    EXPECT_EQ(prompter.Dialogs(), QStringList{"fmSample"});
    // The size is asserted first because the next line indexes the second request. The cancelled
    // request is recorded as well.
    ASSERT_EQ(prompter.FileRequests().size(), 2u);
    EXPECT_EQ(prompter.FileRequests()[1].Caption, "Import");
}

TEST(PrompterDialogs, QtDialogsRefuseToWaitWithoutADisplay)
{
    // With nullptr installed, Prompter() falls back to the Qt prompter. The previous one is kept
    // and put back at the end, so that later tests find the prompter they expect.
    TPrompter* previous = SetPrompter(nullptr);
    QString value;
    QDialog dialog;
    EXPECT_THROW(Prompter().AskFile({TFileDialogKind::OpenFile, "Import"}, value), EFwError);
    EXPECT_THROW(Prompter().AskInput({"Caption", "Prompt"}, value), EFwError);
    EXPECT_THROW(Prompter().RunDialog(dialog), EFwError);
    SetPrompter(previous);
}

// A box asked for from a window that stays on top (the report preview) must
// open above it: the window that asks owns the prompts while it says so.
TEST(PromptOwner, TheAskingWindowOwnsThePromptsAndAStayOnTopWindowComesBeforeTheOthers)
{
    // This ordinary window is visible too and was shown first, so picking onTop later shows that
    // the stay-on-top flag decides and not the order of showing.
    QWidget plain;
    plain.show();
    QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    onTop.show();
    QWidget asking;
    // A child control is given as the asker, to check that its top-level window becomes the owner.
    auto* box = new QWidget(&asking);
    asking.show();
    // An active window could be chosen as owner and hide the rule being tested, so none is left
    // active.
    QApplication::setActiveWindow(nullptr);
    {
        // The asker counts for as long as this object lives. The inner one takes over for its own
        // scope, and the outer one applies again afterwards.
        const TPromptAsker asker(box);
        EXPECT_EQ(PromptOwner(), &asking); // the asking control's window
        {
            const TPromptAsker inner(&plain);
            EXPECT_EQ(PromptOwner(), &plain);
        }
        EXPECT_EQ(PromptOwner(), &asking); // the outer asker again
        // The asker object still exists here, but its window is hidden, so the choice falls
        // through to the window that stays on top.
        asking.hide();
        EXPECT_EQ(PromptOwner(), &onTop); // a hidden asker owns nothing
    }
    // With no asker and no active window, the window that stays on top would hide the box.
    EXPECT_EQ(PromptOwner(), &onTop);
}
