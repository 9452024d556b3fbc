/*
 * Checks the message routines: error boxes that end in an EAbort exception, general boxes built
 * from numeric style arguments, yes/no confirmations, and information boxes at a position. Each
 * routine sends a TPromptRequest to the scripted prompter, which records it and the beeps and
 * hands back the queued answer. The tests compare that record with the expected text, buttons,
 * icon and placement, so no real box appears. Texts come directly, by number from the program's
 * string table, or through a format with arguments. A fresh prompter for each table row keeps the
 * counts and beeps of one case out of the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/PelmMessages.h"
#include "support/ScriptedPrompter.h"

namespace {

struct TErrorTextCase {
    QString Text;
    QString Shown;
};

} // namespace

// Only "!" and "." count as an ending. A question mark does not, so "Is it?" is shown as "Is
// it?.", and an empty text becomes a lone full stop.
TEST(ErrorAbort, FullStopUnlessTheTextEndsWithBangOrStop)
{
    const TErrorTextCase cases[] = {
        {QStringLiteral("Access denied!"), QStringLiteral("Access denied!")},
        {QStringLiteral("File is empty"), QStringLiteral("File is empty.")},
        {QStringLiteral("Saved to C:\\DATA."), QStringLiteral("Saved to C:\\DATA.")},
        {QString(), QStringLiteral(".")},
        {QStringLiteral("Is it?"), QStringLiteral("Is it?.")},
    };
    for (const TErrorTextCase& c : cases) {
        TScopedScriptedPrompter prompter;
        // The box comes before the exception, so the request is there to inspect once EAbort has
        // been caught.
        EXPECT_THROW(ErrorAbort(c.Text), EAbort);
        ASSERT_EQ(prompter.Count(), 1);
        const TPromptRequest& box = prompter.Last();
        EXPECT_EQ(box.Text, c.Shown);
        EXPECT_EQ(box.Kind, TPromptKind::Error);
        EXPECT_EQ(box.Icon, TPromptIcon::Stop);
        EXPECT_EQ(box.Buttons, TPromptButtons::Ok);
        EXPECT_EQ(box.Placement, TPromptPlacement::ScreenCentre);
        EXPECT_EQ(prompter.Beeps(), std::vector<TBeepKind>{TBeepKind::Error});
    }
}

// The variants differ only in where the text comes from: a number, a number with arguments, or a
// format given directly. All of them then apply the same ending rule, so "File is empty" gains a
// full stop and "Access denied!" stays as it is.
TEST(ErrorAbort, VariantsBuildTheirTextThenAbort)
{
    const struct {
        // Wrapping each call in a function without arguments lets routines with different
        // parameter lists share one table.
        std::function<void()> Call;
        QString Shown;
    } cases[] = {
        {[] { ErrorAbortById(505); }, QStringLiteral("Access denied!")},
        {[] { ErrorAbortById(515); }, QStringLiteral("File is empty.")},
        {[] { ErrorAbortById(99999); }, QStringLiteral(".")},
        {[] { ErrorAbortFmtById(1006, {QStringLiteral("Name")}); },
         QStringLiteral("Field \"Name\" requires input.")},
        {[] { ErrorAbortFmtById(1010, {QStringLiteral("/tmp/A.TXT"), QStringLiteral("1099-MISC")}); },
         QStringLiteral("File specification\r\r/tmp/A.TXT\r\ris not a valid 1099-MISC import file!")},
        {[] { ErrorAbortFmt(QStringLiteral("Record %d of %s"), {3, QStringLiteral("W-2")}); },
         QStringLiteral("Record 3 of W-2.")},
    };
    for (const auto& c : cases) {
        TScopedScriptedPrompter prompter;
        EXPECT_THROW(c.Call(), EAbort);
        ASSERT_EQ(prompter.Count(), 1);
        EXPECT_EQ(prompter.Last().Text, c.Shown);
    }
}

// The text is formatted before anything is shown. Text 1006 needs a name and gets none, and "%s"
// is given numbers, so both calls end in EFormatError with no box. A caller that catches only
// EAbort will not catch this one.
TEST(ErrorAbort, FormatMismatchRaisesFormatErrorInPlaceOfTheBox)
{
    TScopedScriptedPrompter prompter;
    EXPECT_THROW(ErrorAbortFmtById(1006, {}), EFormatError);
    EXPECT_THROW(ErrorAbortFmt(QStringLiteral("%s"), {1, 2}), EFormatError);
    EXPECT_EQ(prompter.Count(), 0);
}

TEST(ErrorAbort, SilentAbortShowsNothing)
{
    TScopedScriptedPrompter prompter;
    // Throws the same type as the error boxes, so one handler serves both, but without a box or a
    // beep.
    EXPECT_THROW(Abort(), EAbort);
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_TRUE(prompter.Beeps().empty());
}

namespace {

struct TStyleCase {
    // The three style arguments in the order ShowMessageBox takes them: button set, default
    // button, icon.
    int Kind, Default, Icon;
    TPromptButtons Buttons;
    int DefaultId;
    // Zero stands for a set in which Escape presses nothing, as with Abort/Retry/Ignore and
    // Yes/No.
    int EscapeId;
    TPromptIcon Shown;
};

} // namespace

// Each argument is looked up on its own. In {4, 2, 4} the 4 picks Yes/No, the 2 its second button,
// so No is the default, and the last 4 the question icon. A default beyond the set falls back to
// the first button: {3, 3, 3} asks for a third button of Retry/Cancel and gets Retry. Different
// icon values can share a picture, as 0 and 1 both show Stop.
TEST(ShowMessageBox, StyleArgumentsMapThroughTheirColumns)
{
    const TStyleCase cases[] = {
        {0, 0, 0, TPromptButtons::AbortRetryIgnore, idAbort, 0, TPromptIcon::Stop},
        {0, 3, 1, TPromptButtons::AbortRetryIgnore, idIgnore, 0, TPromptIcon::Stop},
        {1, 1, 1, TPromptButtons::Ok, idOK, idOK, TPromptIcon::Stop},
        {2, 2, 2, TPromptButtons::OkCancel, idCancel, idCancel, TPromptIcon::Information},
        {3, 1, 3, TPromptButtons::RetryCancel, idRetry, idCancel, TPromptIcon::Exclamation},
        {3, 3, 3, TPromptButtons::RetryCancel, idRetry, idCancel, TPromptIcon::Exclamation},
        {4, 2, 4, TPromptButtons::YesNo, idNo, 0, TPromptIcon::Question},
        {4, 4, 4, TPromptButtons::YesNo, idYes, 0, TPromptIcon::Question},
        {5, 3, 5, TPromptButtons::YesNoCancel, idCancel, idCancel, TPromptIcon::Exclamation},
    };
    for (const TStyleCase& c : cases) {
        TScopedScriptedPrompter prompter;
        // No answer is queued, so the prompter presses the default button; pressed is compared
        // with that below.
        const int pressed = ShowMessageBox(QStringLiteral("Text"), QStringLiteral("Caption"),
                                           c.Kind, c.Default, c.Icon);
        const TPromptRequest& box = prompter.Last();
        SCOPED_TRACE(testing::Message() << c.Kind << "," << c.Default << "," << c.Icon);
        EXPECT_EQ(box.Kind, TPromptKind::MessageBox);
        EXPECT_EQ(box.Buttons, c.Buttons);
        EXPECT_EQ(box.DefaultButton, c.DefaultId);
        EXPECT_EQ(box.EscapeButton, c.EscapeId);
        EXPECT_EQ(box.Icon, c.Shown);
        EXPECT_EQ(box.Placement, TPromptPlacement::TopMost);
        EXPECT_EQ(pressed, c.DefaultId);
        EXPECT_EQ(prompter.Beeps(), std::vector<TBeepKind>{TBeepKind::Default});
    }
}

// Each call puts one argument just outside its range: 6 for the buttons, where 5 is still valid, 5
// for the default, where 4 is, and -1 for the icon. The refusal comes before any box. This differs
// from a default button that is in range but missing from the set, which is accepted.
TEST(ShowMessageBox, StyleValueOutsideItsColumnIsRefused)
{
    TScopedScriptedPrompter prompter;
    EXPECT_THROW(ShowMessageBox(QStringLiteral("x"), QString(), 6, 1, 1), EFwError);
    EXPECT_THROW(ShowMessageBox(QStringLiteral("x"), QString(), 5, 5, 1), EFwError);
    EXPECT_THROW(ShowMessageBox(QStringLiteral("x"), QString(), 1, 1, -1), EFwError);
    EXPECT_EQ(prompter.Count(), 0);
}

TEST(ShowMessageBox, ReturnsTheButtonPressed)
{
    TScopedScriptedPrompter prompter;
    // Answers are used up in the order given, so two identical calls return Retry and then Ignore.
    prompter.Answer({idRetry, idIgnore});
    EXPECT_EQ(ShowMessageBox(QStringLiteral("Disk busy"), QString(), mbAbortRetryIgnore,
                             mbDefFirst, mbIconStop),
              idRetry);
    EXPECT_EQ(ShowMessageBox(QStringLiteral("Disk busy"), QString(), mbAbortRetryIgnore,
                             mbDefFirst, mbIconStop),
              idIgnore);
}

TEST(ShowMessageBox, ByIdLoadsTextAndCaption)
{
    TScopedScriptedPrompter prompter;
    ShowMessageBoxById(587, 100, mbOK, mbDefFirst, mbIconInformation);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("All returns have been successfully deleted"));
    EXPECT_EQ(prompter.Last().Caption, QStringLiteral("FORMWELL - Tax Form Preparation for 2012"));
    // Boxes loaded by number are placed in the foreground, while those given their text directly
    // are top-most.
    EXPECT_EQ(prompter.Last().Placement, TPromptPlacement::Foreground);

    // An unknown number still shows a box, with an empty text under the caption given.
    ShowMessageBoxByIdWithCaption(99999, QStringLiteral("Notice"), mbOK, mbDefFirst, mbIconStop);
    EXPECT_EQ(prompter.Last().Text, QString());
    EXPECT_EQ(prompter.Last().Caption, QStringLiteral("Notice"));
    EXPECT_EQ(prompter.Count(), 2);
}

// Text and caption have separate argument lists. Text 559 takes a count and a number string,
// caption 512 one name; an argument put in the wrong list would not be found.
TEST(ShowMessageBox, FmtByIdFormatsTextAndCaptionSeparately)
{
    TScopedScriptedPrompter prompter;
    prompter.Answer(idOK);
    const int pressed = ShowMessageBoxFmtById(559, 512, mbOKCancel, mbDefFirst, mbIconInformation,
                                              {12, QStringLiteral("123456789")},
                                              {QStringLiteral("ACME")});
    EXPECT_EQ(pressed, idOK);
    EXPECT_EQ(prompter.Last().Text,
              QStringLiteral("Total forms tallied = 12\r\rHash of TIN: 123456789\r\r"
                             "Review totals in each box before clicking OK."));
    EXPECT_EQ(prompter.Last().Caption, QStringLiteral("Select client \"ACME\""));

    // The text gets only one of its two arguments, so the call throws before showing anything and
    // the count stays at 1.
    EXPECT_THROW(ShowMessageBoxFmtById(559, 512, mbOK, mbDefFirst, mbIconStop, {12},
                                       {QStringLiteral("ACME")}),
                 EFormatError);
    EXPECT_EQ(prompter.Count(), 1);
}

namespace {

// A row that stops after Beeps gets the usual question: Yes/No buttons, question icon, Yes as
// default. Rows name the later members only where they depart from that.
struct TConfirmCase {
    const char* Name;
    std::function<int()> Call; // the routine's result as a button id
    QString Text;
    bool Beeps;
    TPromptButtons Buttons = TPromptButtons::YesNo;
    TPromptIcon Icon = TPromptIcon::Question;
    int DefaultButton = idYes; // a question whose Yes destroys data defaults to No
};

// Turns a bool result into a button id, so that it can be compared with the queued answer.
// Routines that return an id themselves, such as ConfirmPostDuplicateTin, do not go through it.
int asId(bool yes) { return yes ? idYes : idNo; }

} // namespace

TEST(Confirmations, TextsBeepsAndButtons)
{
    // The ConfirmDelete row captures this by reference, so it has to stay alive until the loop
    // below has run.
    const QString item = QStringLiteral("ACME");
    const TConfirmCase cases[] = {
        {"ConfirmCancelChanges", [] { return asId(ConfirmCancelChanges()); },
         QStringLiteral("Changes have been made!\r\nOkay to cancel?"), true},
        {"ConfirmCancelProcess", [] { return asId(ConfirmCancelProcess()); },
         QStringLiteral("Okay to cancel this process?"), true},
        {"ConfirmDeleteAllReturns", [] { return asId(ConfirmDeleteAllReturns()); },
         QStringLiteral("You are requesting to DELETE all of the selected client's "
                        "returns!\r\n\r\nAre you sure?"),
         true, TPromptButtons::YesNo, TPromptIcon::Question, idNo},
        {"ConfirmDelete", [&] { return asId(ConfirmDelete(item, true)); },
         QStringLiteral("Okay to delete\r\nACME?"), true, TPromptButtons::YesNo, TPromptIcon::Question, idNo},
        {"ConfirmExit", [] { return asId(ConfirmExit(QStringLiteral("Formwell"))); },
         QStringLiteral("Okay to exit Formwell?"), false},
        {"ConfirmAddDuplicate",
         [] { return asId(ConfirmAddDuplicate(QStringLiteral("Account"), QStringLiteral("A-1"))); },
         QStringLiteral("Account \"A-1\" is already on file!\r\n\r\nDo you want to add another?"),
         true, TPromptButtons::YesNo, TPromptIcon::Information},
        {"ConfirmPostDuplicateTin", [] { return ConfirmPostDuplicateTin(QStringLiteral("123-45-6789")); },
         QStringLiteral("Taxpayer ID \"123-45-6789\" is already on file!\r\n\r\nOkay to post?"),
         true, TPromptButtons::YesNoAbort},
        {"ConfirmAbortUnfinished", [] { return ConfirmAbortUnfinished(QStringLiteral("Import")); },
         QStringLiteral("Import\r\nhas not finished!\r\n\r\nDo you want to abort?"), false},
        {"ConfirmImport", [] { return ConfirmImport(QStringLiteral("12 returns")); },
         QStringLiteral("12 returns\r\n\r\nOkay to import?"), false},
        {"ConfirmProceed", [] { return asId(ConfirmProceed(QStringLiteral("Mark all"))); },
         QStringLiteral("Mark all\r\n\r\nOkay to proceed?"), false},
        {"ConfirmRestore", [] { return asId(ConfirmRestore(QStringLiteral("Backup of today"))); },
         QStringLiteral("Backup of today\r\n\r\nOkay to restore?"), false},
        {"ConfirmQuestion", [] { return asId(ConfirmQuestion(QStringLiteral("Print now"))); },
         QStringLiteral("Print now?"), true},
        {"ConfirmAddAnother", [] { return asId(ConfirmAddAnother(QStringLiteral("Client ACME"))); },
         QStringLiteral("Client ACME has been recorded.\r\nDo you want to add another?"), false},
        {"ConfirmOperatorAbort", [] { return asId(ConfirmOperatorAbort()); },
         QStringLiteral("Operator interrupt acknowledged!\r\n\r\nOkay to abort?"), true},
    };
    for (const TConfirmCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each routine is asked twice, since one that ignored the answer would pass a single run
        // by luck.
        for (int answer : {idYes, idNo}) {
            TScopedScriptedPrompter prompter;
            prompter.Answer(answer);
            EXPECT_EQ(c.Call(), answer);
            ASSERT_EQ(prompter.Count(), 1);
            const TPromptRequest& box = prompter.Last();
            EXPECT_EQ(box.Text, c.Text);
            EXPECT_EQ(box.Kind, TPromptKind::Confirmation);
            EXPECT_EQ(box.Buttons, c.Buttons);
            EXPECT_EQ(box.Icon, c.Icon);
            EXPECT_EQ(box.DefaultButton, c.DefaultButton);
            // Escape counts as No in every row, even where Yes is the default or an Abort button
            // is present.
            EXPECT_EQ(box.EscapeButton, idNo);
            EXPECT_EQ(box.Placement, TPromptPlacement::ScreenCentre);
            // Only the number of beeps is compared here, not their kind.
            EXPECT_EQ(prompter.Beeps().size(), c.Beeps ? 1u : 0u);
        }
    }
}

// With the flag off the routine returns true at once. The caller can use the result the same way
// whether or not a person was asked.
TEST(Confirmations, DeleteWithoutTheAskFlagNeedsNoAnswer)
{
    TScopedScriptedPrompter prompter;
    EXPECT_TRUE(ConfirmDelete(QStringLiteral("ACME"), false));
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_TRUE(prompter.Beeps().empty());
}

// Capitals are for the text on screen only. The result is the button id itself, idNo, not a bool.
TEST(Confirmations, VerifyFileShowsTheNameInCapitals)
{
    TScopedScriptedPrompter prompter;
    prompter.Answer(idNo);
    EXPECT_EQ(ConfirmVerifyFile(QStringLiteral("/home/ann/irs/IrsTax_2012")), idNo);
    EXPECT_EQ(prompter.Last().Text,
              QStringLiteral("You are requesting to verify file\r\n\r\n/HOME/ANN/IRS/IRSTAX_2012"
                             "\r\n\r\nOkay to proceed?"));
    EXPECT_TRUE(prompter.Beeps().empty());
}

// Abort comes back as its own value, so callers must tell three results apart and not treat this
// as yes or no.
TEST(Confirmations, PostDuplicateTinCanReturnAbort)
{
    TScopedScriptedPrompter prompter;
    prompter.Answer(idAbort);
    EXPECT_EQ(ConfirmPostDuplicateTin(QStringLiteral("12-3456789")), idAbort);
}

TEST(Confirmations, InfoAtShowsTheTextAtThePosition)
{
    TScopedScriptedPrompter prompter;
    ShowInfoAt(QStringLiteral("Saved"), 120, 340);
    const TPromptRequest& box = prompter.Last();
    EXPECT_EQ(box.Kind, TPromptKind::InfoAt);
    EXPECT_EQ(box.Text, QStringLiteral("Saved"));
    EXPECT_EQ(box.Buttons, TPromptButtons::Ok);
    EXPECT_EQ(box.Icon, TPromptIcon::Information);
    EXPECT_EQ(box.Placement, TPromptPlacement::At);
    // An ASSERT, because the next check reads the optional and must not run when it is empty.
    ASSERT_TRUE(box.Position.has_value());
    EXPECT_EQ(*box.Position, QPoint(120, 340));
    EXPECT_EQ(prompter.Beeps(), std::vector<TBeepKind>{TBeepKind::Default});
}

// Centring needs both coordinates to be -1. With 0 and -1 the position is kept, so a single -1 is
// an ordinary coordinate.
TEST(Confirmations, InfoAtWithoutAPositionIsCentredOnTheScreen)
{
    TScopedScriptedPrompter prompter;
    ShowInfoAt(QStringLiteral("Written"), -1, -1);
    EXPECT_EQ(prompter.Last().Placement, TPromptPlacement::ScreenCentre);
    EXPECT_FALSE(prompter.Last().Position.has_value());
    ShowInfoAt(QStringLiteral("Written"), 0, -1); // a position on the screen's edge stays
    EXPECT_EQ(prompter.Last().Placement, TPromptPlacement::At);
}
