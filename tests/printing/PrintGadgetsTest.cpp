// The progress meter, the rotary knob, and the PDF and addressee options.
#include "printing/Feedback.h"
#include "printing/MMGadget.h"
#include "printing/uLTCOption.h"
#include "printing/uPDFOptions.h"

#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(ProgressMeter, TotalsCompletedAndPercentAreKeptInRange)
{
    // A total of 0 is taken as 1, so 1 done gives 100 percent and no division by zero arises.
    // Completed is held between 0 and the total: 25 of 10 shows 10, and -5 shows 0. One of three
    // gives 33.
    const struct {
        int total, completed, percent, shownCompleted;
    } cases[] = {
        {100, 50, 50, 50}, {0, 1, 100, 1}, {0, 0, 0, 0}, {10, 25, 100, 10}, {3, 1, 33, 1}, {200, -5, 0, 0},
    };
    for (const auto& c : cases) {
        TNeatoMeter meter;
        // The total comes first, as the completed count is held against it.
        meter.SetTotal(c.total);
        meter.SetCompleted(c.completed);
        EXPECT_EQ(meter.Percent(), c.percent) << c.total << "/" << c.completed;
        EXPECT_EQ(meter.Completed(), c.shownCompleted);
        EXPECT_EQ(meter.Total(), c.total == 0 ? 1 : c.total);
    }
    TNeatoMeter meter;
    EXPECT_EQ(meter.size(), QSize(180, 25));
    meter.SetTotal(40);
    // The percentage is held to 100 and then turned back into a count of the total: 100 percent of
    // 40 is 40, and 25 percent is 10.
    meter.SetPercent(150);
    EXPECT_EQ(meter.Percent(), 100);
    EXPECT_EQ(meter.Completed(), 40);
    meter.SetPercent(25);
    EXPECT_EQ(meter.Completed(), 10);
    EXPECT_EQ(meter.Text(), QStringLiteral("25%"));
    meter.ShowPercent = false;
    EXPECT_EQ(meter.Text(), QString());
    EXPECT_EQ(meter.FilledRect(QRect(0, 0, 100, 20)), QRect(0, 0, 25, 20));
    meter.Direction = TNeatoMeter::TDirection::BottomToTop;
    // From the bottom, 25 percent of a height of 20 is 5, so the filled part starts at 15.
    EXPECT_EQ(meter.FilledRect(QRect(0, 0, 100, 20)), QRect(0, 15, 100, 5));
    meter.grab(); // paints without a bitmap and with one
    meter.SetBitmap(QPixmap(4, 4));
    meter.grab();
}

TEST(RotaryKnob, AnglesAreWholeDegreesClockwiseFromStraightDown)
{
    // Widget coordinates grow downwards, so (0, 10) is straight down, 0 degrees, and (-10, 0), to
    // the left, is a quarter turn clockwise.
    const struct {
        QPoint offset;
        int degrees;
    } cases[] = {
        {{0, 10}, 0}, {{-10, 0}, 90}, {{0, -10}, 180}, {{10, 0}, 270}, {{-10, 10}, 45}, {{10, 10}, 315},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRotaryKnob::AngleOf(c.offset), c.degrees) << c.offset.x() << "," << c.offset.y();
}

TEST(RotaryKnob, PositionsOfTheArcStayWithinMinAndMax)
{
    TRotaryKnob knob;
    // Max is raised before Min is set. A new knob has a Max of 10 and Min is kept below Max, so
    // the other order would turn a Min of 10 into 9.
    knob.SetMax(60);
    knob.SetMin(10);
    // The arc runs from 35 to 325 degrees, 290 in all, and angles outside it give the nearer end.
    // In between the position is proportional: 93 degrees is 58 into the arc, and 10 + 50 × 58 /
    // 290 = 20.
    const struct {
        int degrees, position;
    } cases[] = {{0, 10}, {34, 10}, {35, 10}, {180, 35}, {325, 60}, {359, 60}, {93, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(knob.PositionOfAngle(c.degrees), c.position) << c.degrees;
}

TEST(RotaryKnob, RangeRulesAndChangeNotice)
{
    TRotaryKnob knob;
    EXPECT_EQ(knob.size(), QSize(30, 30));
    QLabel shown;
    knob.SetControl(&shown);
    QList<int> changes;
    QObject::connect(&knob, &TRotaryKnob::changed, [&](int position) { changes << position; });
    knob.SetPosition(50);
    EXPECT_EQ(knob.Position(), 10);
    knob.SetMin(20); // not below Max: Min becomes Max - 1
    EXPECT_EQ(knob.Min(), 9);
    knob.SetPosition(-4);
    EXPECT_EQ(knob.Position(), 9);
    // SetMin sent no notice, since position 10 was still within the range. The two entries come
    // from the two SetPosition calls, with the position as limited: 50 became 10, and -4 became 9.
    EXPECT_EQ(changes, (QList<int>{10, 9}));
    EXPECT_EQ(shown.text(), QStringLiteral("9"));
}

TEST(RotaryKnob, PressesOutsideTheDialAreIgnored)
{
    TRotaryKnob knob;
    knob.resize(63, 63); // dial of radius 30 around (30, 30)
    knob.SetMax(60);
    knob.SetMin(10);
    knob.SetPosition(30);
    // Sends a release after each press, so no press leaves the knob in the middle of a drag. The
    // events go straight to the knob, which need not be shown.
    auto press = [&](QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent down(QEvent::MouseButtonPress, at, knob.mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&knob, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, knob.mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&knob, &up);
    };
    // The point is 32 dots off the centre both ways, about 45 away, and the radius is 30.
    press({62, 62}); // a corner, outside the circle
    EXPECT_EQ(knob.Position(), 30);
    press({30, 5}, Qt::RightButton);
    EXPECT_EQ(knob.Position(), 30);
    press({30, 5}); // straight up: the middle of the arc
    EXPECT_EQ(knob.Position(), 35);
    press({55, 30}); // right: 270 degrees of the arc's 35 to 325
    // 10 + 50 × 235 / 290 is 50.5, and the fraction is dropped.
    EXPECT_EQ(knob.Position(), 50);
    knob.grab();
}

TEST(PdfOptions, EachRunStartsWithTheFormsChoicesAndNoNaming)
{
    TfmPDFOptions options;
    // The choices are first set against what SetupForForm should leave, so the checks below show
    // that it resets them.
    options.chCombine->setChecked(false);
    options.chSingleFile->setChecked(true);
    options.rbAccount->setChecked(true);
    options.SetupForForm(QStringLiteral("1099-MISC"));
    EXPECT_EQ(options.windowTitle(), QStringLiteral("1099-MISC - PDF Output Options"));
    EXPECT_TRUE(options.chCombine->isChecked());
    EXPECT_FALSE(options.chSingleFile->isChecked());
    EXPECT_FALSE(options.rbAccount->isChecked());
    EXPECT_FALSE(options.bOK->isEnabled());
    EXPECT_EQ(options.GetNamingKey(), QString());
    options.rbTIN->setChecked(true);
    EXPECT_TRUE(options.bOK->isEnabled());

    const struct {
        const char* form;
        bool account, control;
        const char* tinKey;
    } cases[] = {
        {"1099-MISC", true, false, "TIN"}, {"1098-C", false, false, "TIN"}, {"1099-H", false, false, "TIN"},
        {"W-2G", false, false, "TIN"},     {"W-2", false, true, "TIN"},     {"W-2C", false, false, "SSN"},
    };
    // One dialog serves the whole table, so a choice or an enabled button left over from the form
    // before would be noticed. W-2C alone in the table gives the key "SSN" for the TIN button.
    for (const auto& c : cases) {
        options.SetupForForm(QString::fromLatin1(c.form));
        EXPECT_EQ(options.windowTitle(), QString::fromLatin1(c.form) + " - PDF Output Options");
        EXPECT_TRUE(options.rbTIN->isEnabled());
        EXPECT_EQ(options.rbAccount->isEnabled(), c.account) << c.form;
        EXPECT_EQ(options.rbControl->isEnabled(), c.control) << c.form;
        options.rbTIN->setChecked(true);
        EXPECT_EQ(options.GetNamingKey(), QString::fromLatin1(c.tinKey));
    }
    // The last form, W-2C, has this button disabled. Setting it from code works all the same, as
    // Qt blocks just the user's clicks, and the key follows the checked button.
    options.rbControl->setChecked(true);
    EXPECT_EQ(options.GetNamingKey(), QStringLiteral("Control"));
    options.SetupForForm(QStringLiteral("1099-INT"));
    options.rbAccount->setChecked(true);
    EXPECT_EQ(options.GetNamingKey(), QStringLiteral("Account"));
}

TEST(LtcOption, OpensWithNoChoiceAndOkWaitsForOne)
{
    TScopedScriptedPrompter prompter;
    TfmLTCOption option;
    EXPECT_EQ(option.windowTitle(), QStringLiteral("1099-LTC Addressee Option"));
    // Checked before the dialog is shown, to prove that showing it clears the choice: the index is
    // -1 and OK is disabled.
    option.rbInsured->setChecked(true);
    option.show();
    EXPECT_EQ(option.ItemIndex(), -1);
    EXPECT_FALSE(option.btnOK->isEnabled());
    option.rbPolicyholder->setChecked(true);
    EXPECT_EQ(option.ItemIndex(), 0);
    EXPECT_TRUE(option.btnOK->isEnabled());
    EXPECT_EQ(option.pos().x(), 75);
    option.hide();
}
