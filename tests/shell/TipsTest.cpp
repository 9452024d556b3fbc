/*
 * Drives the tip window and its component the way a user would, and checks what is left in the
 * settings afterwards. visit() installs a modal runner that plays the user, so Execute() finishes
 * without waiting for anybody, and returns what the window showed before the first click. A
 * showing stores the index of the tip it ended on and the next showing starts one further, so
 * visits within one test build on each other and their order matters. stored() reads the settings
 * separately from the component, so it checks what was really written.
 */
#include "shell/TipsUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/RegSettings.h"
#include "shell/FormTips.h"
#include "support/ScopedConfigHome.h"

namespace {

const QString kSection = QStringLiteral("Tips");

// What the window showed when it opened, and what the user did there.
struct TVisit {
    QString FirstTip;
    bool Checked = false;
    bool NextEnabled = false;
    QString Caption;
    QString Header;
};

class TipsTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpFormwellTips(tips); }

    // Opens the window, presses "Next Tip" `nexts` times, sets the check
    // box when asked, and closes with "Close".
    TVisit visit(int nexts = 0, std::optional<bool> check = std::nullopt)
    {
        // The runner captures these locals by reference, so it is valid only while this call
        // lasts; a later Execute() needs a runner of its own.
        TVisit seen;
        tips.SetModalRunner([&](TTipForm& form) {
            form.show();
            // Taken before any click, so a visit that changes the check box still reports the
            // state in which the window opened.
            seen = {form.TipText->text(), form.chShowTips->isChecked(), form.bNextTip->isEnabled(),
                    form.windowTitle(), form.lbHeader->text()};
            for (int i = 0; i < nexts; ++i)
                form.bNextTip->click();
            if (check)
                form.chShowTips->setChecked(*check);
            form.bClose->click();
            return form.result();
        });
        EXPECT_TRUE(tips.Execute());
        return seen;
    }

    // The fallback text keeps a value that was never written apart from one written as an empty
    // string.
    QString stored(const QString& name) const
    {
        return RegSettings(QStringLiteral("FORMWELL")).ReadString(kSection, name, QStringLiteral("<missing>"));
    }

    // Declared before the component, so it is set up first and torn down last.
    TScopedConfigHome home;
    TTips tips;
};

TEST(TipsList, HoldsTheFortyThreeTipsWithTheFixedTexts)
{
    const QStringList list = FormwellTips();
    // An assertion that ends the test, because the indexes below would run past a shorter list.
    ASSERT_EQ(list.size(), 43);
    EXPECT_EQ(list[8], QStringLiteral("If a field is unclear, try resting your mouse on it for a few seconds to see if a hint is available."));
    EXPECT_EQ(list[9], QStringLiteral("If a field is unclear, try depressing the F1 key while in the field to see if a help topic is available."));
    EXPECT_EQ(list[33], QStringLiteral("The F8 key can be used to save your changes when entering or editing tax forms."));
    EXPECT_EQ(list[40], QStringLiteral("Formwell can print recipient returns to distinct PDF files provided you are using PELM's FREE DAZOVIR writer."));
    // removeDuplicates() returns how many entries it removed, so 0 means that all the texts
    // differ. It works on a copy because the list is const.
    EXPECT_EQ(QStringList(list).removeDuplicates(), 0);
}

TEST(TipsComponent, DefaultsAndTheProgramsInstance)
{
    TTips plain;
    EXPECT_EQ(plain.RegistryKey, QStringLiteral("PELM\\Tips"));
    EXPECT_EQ(plain.Title, QStringLiteral("Tip of the Day"));
    EXPECT_EQ(plain.Header, QStringLiteral("Header information area"));
    EXPECT_EQ(plain.TipBackground, QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(plain.TipsCount(), 0);
    EXPECT_EQ(plain.TheLastTip, 0);

    TTips program;
    SetUpFormwellTips(program);
    EXPECT_EQ(program.RegistryKey, QStringLiteral("FORMWELL\\Tips"));
    EXPECT_EQ(program.Title, QStringLiteral("Formwell's Tip of the Day"));
    EXPECT_EQ(program.Header, QStringLiteral("Tax Form Preparation for"));
    EXPECT_EQ(program.TipsCount(), 43);
}

TEST_F(TipsTest, TheFirstStartShowsTheFirstTipAndRemembersIt)
{
    EXPECT_TRUE(tips.ReadSettings());
    EXPECT_EQ(tips.TheLastTip, 0);
    // The program completes the header at run time; the window has to show the text as it stands
    // when Execute() is called.
    tips.Header += QStringLiteral(" 2012");
    const TVisit seen = visit();
    EXPECT_EQ(seen.FirstTip, tips.Tips.first());
    EXPECT_TRUE(seen.Checked);
    EXPECT_TRUE(seen.NextEnabled);
    EXPECT_EQ(seen.Caption, QStringLiteral("Formwell's Tip of the Day"));
    EXPECT_EQ(seen.Header, QStringLiteral("Tax Form Preparation for 2012"));
    EXPECT_EQ(stored(QStringLiteral("ShowAtStart")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("LastTip")), QStringLiteral("0"));

    EXPECT_EQ(visit().FirstTip, tips.Tips[1]); // the next showing goes on
    // Starts at index 2 and goes two further, so index 4 is stored: the tip last shown counts, not
    // the one the window opened with.
    EXPECT_EQ(visit(2).FirstTip, tips.Tips[2]);
    EXPECT_EQ(stored(QStringLiteral("LastTip")), QStringLiteral("4"));
}

TEST_F(TipsTest, AfterTheLastTipTheFirstComesAgain)
{
    // From index 0, 42 presses reach the last of the 43 tips. The next start would be 43, which is
    // past the end and therefore becomes 0.
    visit(42);
    EXPECT_EQ(stored(QStringLiteral("LastTip")), QStringLiteral("42"));
    EXPECT_EQ(visit().FirstTip, tips.Tips.first());
    TTipForm form;
    form.SetTips(tips.Tips);
    form.SetTipIndex(42);
    form.bNextTipClick();
    EXPECT_EQ(form.TipIndex(), 0);
    EXPECT_EQ(form.TipText->text(), tips.Tips.first());
}

TEST_F(TipsTest, TheStoredIndexIsSixteenBits)
{
    struct Case {
        QString stored;
        // The stored index plus one, kept to 16 bits: 7 gives 8, while 65535 + 1 wraps to 0. Text
        // that is no number starts at the first tip.
        int next;
    } cases[] = {{"65535", 0}, {"0", 1}, {"7", 8}, {"abc", 0}, {"-1", 0}};
    for (const Case& c : cases) {
        RegSettings(QStringLiteral("FORMWELL")).WriteString(kSection, QStringLiteral("LastTip"), c.stored);
        tips.ReadSettings();
        EXPECT_EQ(tips.TheLastTip, c.next) << c.stored.toStdString();
    }
    RegSettings(QStringLiteral("FORMWELL")).WriteString(kSection, QStringLiteral("LastTip"), QStringLiteral("65535"));
    EXPECT_EQ(visit().FirstTip, tips.Tips.first());
}

TEST_F(TipsTest, UncheckingStopsTheTipsAtStartAndCheckingTurnsThemOn)
{
    visit(0, false);
    EXPECT_EQ(stored(QStringLiteral("ShowAtStart")), QStringLiteral("0"));
    // ReadSettings() returns whether the tips are to appear at start, which is the stored check
    // box.
    EXPECT_FALSE(tips.ReadSettings());
    const TVisit fromHelp = visit(0, true); // Help > "Tip of the Day" still shows them
    EXPECT_FALSE(fromHelp.Checked);
    EXPECT_TRUE(tips.ReadSettings());
}

TEST_F(TipsTest, AnEmptyListApologisesAndOneTipHasNoNext)
{
    tips.Tips.clear();
    TVisit seen = visit();
    EXPECT_EQ(seen.FirstTip, QStringLiteral("Sorry, there are no tips?"));
    EXPECT_FALSE(seen.NextEnabled);
    tips.Tips = {QStringLiteral("The only tip.")};
    // The three presses change nothing, since click() has no effect on a disabled button.
    seen = visit(3);
    EXPECT_EQ(seen.FirstTip, QStringLiteral("The only tip."));
    EXPECT_FALSE(seen.NextEnabled);
}

TEST_F(TipsTest, EscClosesWithAResultAndTheCloseBoxWithout)
{
    tips.SetModalRunner([](TTipForm& form) {
        form.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &escape);
        return form.result();
    });
    EXPECT_TRUE(tips.Execute());
    tips.SetModalRunner([](TTipForm& form) {
        form.show();
        form.reject(); // the window's own close button
        return form.result();
    });
    EXPECT_FALSE(tips.Execute());
    // The first showing stored 0 and the second 1, so the position is saved even when Execute()
    // returns false.
    EXPECT_EQ(stored(QStringLiteral("LastTip")), QStringLiteral("1"));
}

} // namespace
