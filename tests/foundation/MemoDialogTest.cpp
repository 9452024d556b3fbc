/*
 * Drives the notes window against a one-field record held in memory and a scripted prompter, so
 * questions get their answers without a person. Open passes the window a settings key, a help
 * number, the record and its field name; the window then reads and writes the note through
 * TNoteSource. After each action the tests look at the controls, at the record's text and edit
 * counters, or at the settings and prompts left behind. An answer has to be queued before the
 * click that raises the question. The closing tests go through TMemoDialog, which shows the same
 * window modally and holds a pointer to the record.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "foundation/MemoDialog.h"
#include "foundation/Memodlg.h"
#include "platform/RegSettings.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

namespace {

// One record with a note field, as a form window's table would present it.
class TFakeRecord : public TNoteSource {
public:
    QString FieldText(const QString& field) const override
    {
        return field == QLatin1String("Notes") ? Notes : QString();
    }
    // Writes whether or not an edit is open. A test that finds Notes unchanged therefore shows
    // that the window held back, not that the record refused.
    void SetFieldText(const QString& field, const QString& text) override
    {
        if (field == QLatin1String("Notes"))
            Notes = text;
    }
    bool IsEditing() const override { return Editing; }
    bool BeginEdit() override
    {
        // Counted before the outcome is known, so a refused attempt counts as well.
        ++EditsBegun;
        Editing = CanEdit;
        return CanEdit;
    }
    // Leaves Notes as it is. When a test sees the old text after a cancel, the window must have
    // written it back through SetFieldText.
    void CancelEdit() override
    {
        ++EditsCancelled;
        Editing = false;
    }

    QString Notes = QStringLiteral("Called on 1/15");
    bool Editing = false;
    bool CanEdit = true;
    int EditsBegun = 0;
    int EditsCancelled = 0;
};

class MemoDialog : public ::testing::Test {
protected:
    void Open(bool readOnly = false, const QString& regIniFile = QStringLiteral("FORMWELL"),
              int helpContext = 137)
    {
        window_.Setup(regIniFile, QString(), helpContext, &record_, QStringLiteral("Notes"), readOnly);
        window_.show();
    }

    // Inserts at the memo's cursor, which stands at the start after Open: typing "X" gives
    // "XCalled on 1/15". Unlike a direct write to record_, this goes through the window's own
    // change handling.
    void TypeIntoMemo(const QString& text) { window_.Memo->insertPlainText(text); }

    TScopedConfigHome home_;
    // Declared before window_, so it is destroyed after it; the window is given a pointer to this
    // record.
    TFakeRecord record_;
    TMemodg window_;
    TScopedScriptedPrompter prompter_;
};

} // namespace

TEST_F(MemoDialog, ShowsTheNoteWithDefaultFont)
{
    Open();
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("Notes"));
    EXPECT_EQ(window_.Memo->toPlainText(), record_.Notes);
    EXPECT_EQ(window_.coFontSize->currentText(), QStringLiteral("8"));
    EXPECT_FALSE(window_.bBold->isChecked());
    EXPECT_EQ(window_.bBold->toolTip(), QStringLiteral("Turn BOLD on"));
    EXPECT_FALSE(window_.bReset->isEnabled());
    EXPECT_TRUE(window_.bHelp->isEnabled());
    // Loading the note into the memo must not pass for typing, or merely looking at a record would
    // put it into edit.
    EXPECT_EQ(record_.EditsBegun, 0);
}

TEST_F(MemoDialog, FontPreferencesAreReadFromTheGivenKey)
{
    RegSettings settings(QStringLiteral("FORMWELL"));
    settings.WriteString(QStringLiteral("Memo"), QStringLiteral("FontSize"), QStringLiteral("14"));
    settings.WriteString(QStringLiteral("Memo"), QStringLiteral("FontBold"), QStringLiteral("1"));
    // Open is not handed this object, so the values have to be written out before the window looks
    // for them.
    settings.Flush();
    Open();
    EXPECT_EQ(window_.coFontSize->currentText(), QStringLiteral("14"));
    EXPECT_TRUE(window_.bBold->isChecked());
    EXPECT_EQ(window_.Memo->font().pointSize(), 14);
    EXPECT_TRUE(window_.Memo->font().bold());
    EXPECT_EQ(window_.bBold->toolTip(), QStringLiteral("Turn BOLD off"));
}

TEST_F(MemoDialog, UnknownSizeSelectsTheFirstAndNoKeyMeansTheWindowsOwn)
{
    // Open gets no key below, so the size is stored under the name the window falls back on. Size
    // 11 is not in the list, and the box shows 8, its first entry.
    RegSettings settings(QStringLiteral("PELMMEMODLG"));
    settings.WriteString(QStringLiteral("Memo"), QStringLiteral("FontSize"), QStringLiteral("11"));
    settings.Flush();
    Open(false, QString(), 0);
    EXPECT_EQ(window_.coFontSize->currentText(), QStringLiteral("8"));
    EXPECT_FALSE(window_.bHelp->isEnabled());
}

TEST_F(MemoDialog, OnlyFontSizeChangedAndOkWritesTheSizeAndLeavesTheRecord)
{
    Open();
    window_.coFontSize->setCurrentText(QStringLiteral("12"));
    // The memo takes the new size as soon as the list changes, before OK.
    EXPECT_EQ(window_.Memo->font().pointSize(), 12);
    window_.bOkay->click();
    EXPECT_EQ(window_.result(), QDialog::Accepted);
    const RegSettings settings(QStringLiteral("FORMWELL"));
    EXPECT_EQ(settings.ReadString(QStringLiteral("Memo"), QStringLiteral("FontSize"), QString()),
              QStringLiteral("12"));
    // Both preferences are saved together: bold was not touched, yet it is written as "0" beside
    // the new size.
    EXPECT_EQ(settings.ReadString(QStringLiteral("Memo"), QStringLiteral("FontBold"), QString()),
              QStringLiteral("0"));
    EXPECT_EQ(record_.Notes, QStringLiteral("Called on 1/15"));
    // A font change alone is no change to the note, so it must not start an edit.
    EXPECT_EQ(record_.EditsBegun, 0);
    EXPECT_EQ(prompter_.Count(), 0);
}

TEST_F(MemoDialog, OkWithUnchangedFontWritesNothing)
{
    Open();
    TypeIntoMemo(QStringLiteral(" and 2/1"));
    window_.bOkay->click();
    // Asks whether the value exists rather than what it reads, because a needlessly written
    // default of 8 would otherwise go unnoticed.
    EXPECT_FALSE(RegSettings(QStringLiteral("FORMWELL"))
                     .ValueExists(QStringLiteral("Memo"), QStringLiteral("FontSize")));
    EXPECT_EQ(record_.Notes, QStringLiteral(" and 2/1Called on 1/15"));
    EXPECT_TRUE(record_.Editing); // the caller posts it
}

TEST_F(MemoDialog, F8PressesOk)
{
    Open();
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    // Sent to the memo and not to the window, since that is where the focus is while a person
    // types. The key has to work from there.
    QApplication::sendEvent(window_.Memo, &f8);
    EXPECT_EQ(window_.result(), QDialog::Accepted);
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(MemoDialog, TypingIntoABrowsedRecordEditsItAndCancelDropsThatEdit)
{
    Open();
    TypeIntoMemo(QStringLiteral("X"));
    EXPECT_EQ(record_.EditsBegun, 1);
    // The text reaches the record while typing, not at OK. That is why cancelling has to put the
    // old text back.
    EXPECT_EQ(record_.Notes, QStringLiteral("XCalled on 1/15"));
    EXPECT_TRUE(window_.bReset->isEnabled());
    EXPECT_EQ(window_.bReset->toolTip(), QStringLiteral("Reset changes..."));

    prompter_.Answer(idYes);
    window_.bCancel->click();
    ASSERT_EQ(prompter_.Count(), 1);
    EXPECT_EQ(prompter_.Last().Text, QStringLiteral("Changes have been made!\r\nOkay to cancel?"));
    EXPECT_EQ(window_.result(), QDialog::Rejected);
    EXPECT_EQ(record_.Notes, QStringLiteral("Called on 1/15"));
    EXPECT_EQ(record_.EditsCancelled, 1);
    EXPECT_FALSE(record_.Editing);
}

// The window may cancel only an edit it began. Here the record was already in edit, so the old
// text returns but EditsBegun and EditsCancelled both stay 0 and the caller's edit goes on.
TEST_F(MemoDialog, RecordAlreadyInEditKeepsThatEditWhenCancelled)
{
    record_.Editing = true;
    Open();
    TypeIntoMemo(QStringLiteral("X"));
    prompter_.Answer(idYes);
    window_.reject();
    EXPECT_EQ(record_.Notes, QStringLiteral("Called on 1/15"));
    EXPECT_EQ(record_.EditsBegun, 0);
    EXPECT_EQ(record_.EditsCancelled, 0);
    EXPECT_TRUE(record_.Editing);
}

TEST_F(MemoDialog, NoToCancelKeepsTheWindowOpen)
{
    Open();
    // Bold alone, with no text typed, is enough for Cancel to ask.
    window_.bBold->click();
    prompter_.Answer(idNo);
    window_.bCancel->click();
    EXPECT_EQ(prompter_.Count(), 1);
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(window_.bBold->isChecked());
}

TEST_F(MemoDialog, CancelWithoutChangesAsksNothing)
{
    Open();
    window_.bCancel->click();
    EXPECT_EQ(prompter_.Count(), 0);
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(MemoDialog, ResetBringsTextAndFontBackOnYesOnly)
{
    Open();
    TypeIntoMemo(QStringLiteral("X"));
    window_.coFontSize->setCurrentText(QStringLiteral("18"));

    prompter_.Answer(idNo);
    window_.bReset->click();
    EXPECT_EQ(prompter_.Last().Text, QStringLiteral("Reset changes!\r\nAre you sure?"));
    // No leaves the typed text in place; the next answer is queued only after this check.
    EXPECT_EQ(window_.Memo->toPlainText(), QStringLiteral("XCalled on 1/15"));

    prompter_.Answer(idYes);
    window_.bReset->click();
    EXPECT_EQ(window_.Memo->toPlainText(), QStringLiteral("Called on 1/15"));
    // Reset restores the record's text too, but the edit begun by typing stays open until the
    // window closes.
    EXPECT_EQ(record_.Notes, QStringLiteral("Called on 1/15"));
    EXPECT_EQ(window_.coFontSize->currentText(), QStringLiteral("8"));
    EXPECT_FALSE(window_.bReset->isEnabled());

    window_.bCancel->click(); // nothing left to ask about; the started edit is dropped
    // Both prompts came from Reset, the No and the Yes. Cancel added none, because nothing
    // differed any more.
    EXPECT_EQ(prompter_.Count(), 2);
    EXPECT_FALSE(record_.Editing);
}

TEST_F(MemoDialog, ReadOnlyNoteCannotChange)
{
    Open(true);
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("Notes (Read Only)"));
    EXPECT_TRUE(window_.Memo->isReadOnly());
    // A read-only memo still accepts setPlainText from code. This gets past the widget's own lock
    // and shows that the window's change handling also leaves the record alone.
    window_.Memo->setPlainText(QStringLiteral("changed"));
    EXPECT_EQ(record_.Notes, QStringLiteral("Called on 1/15"));
    EXPECT_EQ(record_.EditsBegun, 0);
}

TEST_F(MemoDialog, RecordThatCannotBeEditedKeepsItsNote)
{
    record_.CanEdit = false;
    Open();
    TypeIntoMemo(QStringLiteral("X"));
    // BeginEdit returned false, so the typed "X" is taken out of the memo again and the window
    // counts as unchanged.
    EXPECT_EQ(window_.Memo->toPlainText(), QStringLiteral("Called on 1/15"));
    EXPECT_EQ(record_.Notes, QStringLiteral("Called on 1/15"));
    EXPECT_FALSE(window_.bReset->isEnabled());
}

TEST(MemoDialogComponent, ExecuteShowsTheWindowAndReportsOk)
{
    TScopedConfigHome home;
    TScopedScriptedPrompter prompter;
    TFakeRecord record;
    TMemoDialog dialog;
    dialog.SetDataSet(&record);
    dialog.NoteField = QStringLiteral("Notes");
    dialog.Caption = QStringLiteral("Notes for 123-45-6789");
    dialog.HelpContext = 137;
    QString shownCaption;
    QString shownText;
    // Execute does not return until the window closes, so the checks are queued first. The zero
    // timer fires once the event loop runs, with the window already up; the captured locals
    // outlive it because Execute is still on the stack.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* window = qobject_cast<TMemodg*>(modal);
        if (!window) {
            ADD_FAILURE() << "the notes window is not the modal window";
            // Closes whatever else is modal, so that a wrong window gives a failure instead of a
            // test that hangs.
            if (modal)
                modal->close();
            return;
        }
        shownCaption = window->windowTitle();
        shownText = window->Memo->toPlainText();
        window->bOkay->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(shownCaption, QStringLiteral("Notes for 123-45-6789"));
    EXPECT_EQ(shownText, record.Notes);
}

// The record goes out of scope while the component still refers to it. DataSet must then return
// null rather than a dangling pointer.
TEST(MemoDialogComponent, DestroyedRecordIsDropped)
{
    TMemoDialog dialog;
    {
        TFakeRecord record;
        dialog.SetDataSet(&record);
        EXPECT_EQ(dialog.DataSet(), &record);
    }
    EXPECT_EQ(dialog.DataSet(), nullptr);
}
