/*
 * Exercises two password dialogs, one with a single edit and one that wants the password typed
 * twice. The parameterised tests cover when OK is allowed; the others cover what each showing
 * resets and what is left for the caller to read. Dialogs are shown with open(), which returns at
 * once, so the test can type and click while they are up. Showing one beeps, so each test sets up
 * a scripted prompter before it creates the dialog.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/fmGetPasswordDlg.h"
#include "foundation/fmPasswordDlg.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"

namespace {

// Looks a control up by object name, so the names are tested along with the behaviour. The check
// is an EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
// value.
template <class TControl>
TControl* control(QWidget& dialog, const char* name)
{
    auto* found = dialog.findChild<TControl*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

struct TTypedCase {
    QString Text;
    bool OkEnabled;
};

struct TPairCase {
    QString Password;
    QString Verify;
    bool OkEnabled;
};

} // namespace

class GetPasswordTyped : public testing::TestWithParam<TTypedCase> {};

TEST_P(GetPasswordTyped, OKOnlyForANonBlankPassword)
{
    TScopedScriptedPrompter prompter;
    TfmGetPasswordDlg dialog;
    dialog.open();
    control<QLineEdit>(dialog, "Password")->setText(GetParam().Text);
    EXPECT_EQ(control<QPushButton>(dialog, "OKBtn")->isEnabled(), GetParam().OkEnabled);

    // Calling accept() goes around the disabled button, so the dialog itself has to refuse a blank
    // password. When it refuses, it stays open with no Accepted result.
    dialog.accept(); // Enter
    EXPECT_EQ(dialog.isVisible(), !GetParam().OkEnabled);
    EXPECT_EQ(dialog.result() == QDialog::Accepted, GetParam().OkEnabled);
}

// Only a text made up wholly of white space is blank: a tab and a space are refused, while " pass
// " with its outer spaces is accepted.
INSTANTIATE_TEST_SUITE_P(Texts, GetPasswordTyped,
                         testing::Values(TTypedCase{"", false}, TTypedCase{"   ", false},
                                         TTypedCase{"\t ", false}, TTypedCase{"x", true},
                                         TTypedCase{" pass ", true}));

TEST(GetPassword, ShowingBeepsEmptiesThePasswordAndDisablesOK)
{
    TScopedScriptedPrompter prompter;
    TfmGetPasswordDlg dialog;
    dialog.open();
    dialog.Password->setText(QStringLiteral("secret"));
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Password->text(), "secret"); // the caller reads it after OK

    // The edit is emptied on showing, not on closing. Emptying it at close would take the password
    // away before the caller could read it.
    dialog.open();
    EXPECT_EQ(dialog.Password->text(), QString());
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    // One beep for each of the two showings.
    EXPECT_EQ(prompter.Beeps(), (std::vector<TBeepKind>{TBeepKind::Default, TBeepKind::Default}));
    EXPECT_EQ(dialog.Password->maxLength(), 32);
    EXPECT_EQ(dialog.Password->echoMode(), QLineEdit::Password);
    dialog.reject();
}

TEST(GetPassword, TitleAndGroupCaptionLastOneShowing)
{
    TScopedScriptedPrompter prompter;
    TfmGetPasswordDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Security");
    // Both captions are set before open() and must survive the showing. Closing then puts the
    // standard ones back, so the next caller does not inherit them.
    dialog.SetTitle(QStringLiteral("Authentication"));
    dialog.GroupBox1->setTitle(QStringLiteral(" ACME: Master Password Required "));
    dialog.open();
    EXPECT_EQ(dialog.windowTitle(), "Authentication");
    control<QPushButton>(dialog, "CancelBtn")->click();

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.windowTitle(), "Security");
    EXPECT_EQ(control<QGroupBox>(dialog, "GroupBox1")->title(), " Password required ");
}

class NewPasswordPair : public testing::TestWithParam<TPairCase> {};

// The two texts are compared exactly, with case and spaces: "Secret1" does not match "secret1",
// and " a" does not match "a". Two equal texts still fail when they are blank.
TEST_P(NewPasswordPair, OKOnlyWhenBothMatchAndAreNotBlank)
{
    TScopedScriptedPrompter prompter;
    TfmPasswordDlg dialog;
    dialog.open();
    control<QLineEdit>(dialog, "Password")->setText(GetParam().Password);
    // Filled in second on purpose: OK is worked out when Verify changes, and a later change to
    // Password would turn it off again.
    control<QLineEdit>(dialog, "Verify")->setText(GetParam().Verify);
    EXPECT_EQ(control<QPushButton>(dialog, "OKBtn")->isEnabled(), GetParam().OkEnabled);
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, GetParam().OkEnabled);
    // A refused accept() leaves the dialog up, so it is closed here before it goes out of scope.
    if (dialog.isVisible())
        dialog.reject();
}

INSTANTIATE_TEST_SUITE_P(Pairs, NewPasswordPair,
                         testing::Values(TPairCase{"Secret1", "Secret1", true},
                                         TPairCase{"Secret1", "secret1", false},
                                         TPairCase{"Secret1", "Secret", false},
                                         TPairCase{"   ", "   ", false},
                                         TPairCase{"", "", false},
                                         TPairCase{" a", " a", true},
                                         TPairCase{" a", "a", false}));

TEST(NewPassword, ChangingThePasswordAfterAMatchDisablesOKUntilVerifyChanges)
{
    TScopedScriptedPrompter prompter;
    TfmPasswordDlg dialog;
    dialog.open();
    dialog.Password->setText(QStringLiteral("abc"));
    dialog.Verify->setText(QStringLiteral("abc"));
    ASSERT_TRUE(dialog.OKBtn->isEnabled());

    // Any change to Password switches OK off without comparing the edits, which is why going back
    // to "abc" below does not bring it back.
    dialog.Password->setText(QStringLiteral("abcd"));
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    dialog.Password->setText(QStringLiteral("abc")); // matches again, still no OK
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    // Setting "abc" straight away would change nothing, and QLineEdit sends no textChanged for an
    // equal text. Going through "ab" makes the next line a real change.
    dialog.Verify->setText(QStringLiteral("ab"));
    dialog.Verify->setText(QStringLiteral("abc"));
    EXPECT_TRUE(dialog.OKBtn->isEnabled());
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Password->text(), "abc");
}

TEST(NewPassword, ShowingEmptiesBothEditsAndTheNoticeComesAndGoes)
{
    TScopedScriptedPrompter prompter;
    TfmPasswordDlg dialog;
    QStringList notice;
    // The first callback runs when the dialog is shown and the second when it closes; each adds a
    // word so that the order can be checked.
    dialog.CapsLockNotice = {[&notice] { notice << "show"; }, [&notice] { notice << "clear"; }};
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    EXPECT_EQ(dialog.Password->maxLength(), 15);
    EXPECT_EQ(dialog.Verify->maxLength(), 15);

    dialog.open();
    dialog.Password->setText(QStringLiteral("abc"));
    dialog.Verify->setText(QStringLiteral("abc"));
    dialog.reject();
    dialog.open();

    EXPECT_EQ(dialog.Password->text(), QString());
    EXPECT_EQ(dialog.Verify->text(), QString());
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    // Two showings with one close between them. The second "clear" comes only with the reject() at
    // the end.
    EXPECT_EQ(notice, QStringList({"show", "clear", "show"}));
    EXPECT_EQ(prompter.Beeps().size(), 2u);
    dialog.reject();
    EXPECT_EQ(notice.last(), "clear");
}
