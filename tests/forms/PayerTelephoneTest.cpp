// The payer's telephone line under the payer block, on the window, the form
// images and the raw layouts: always, unless the description names the
// client's flag that asks for it.
#include <QLabel>

#include "RawLayoutsFixture.h"
#include "forms/misc/fmMISC.h"
#include "frame/FormTokens.h"
#include "frame/RawFormRuns.h"

namespace {

// Adds nothing to the fixture and merely gives these tests a suite name of their own.
class PayerTelephone : public FormWindowTest {};

// A copy of the 1099-MISC description that differs in its telephone flag alone. It is a
// function-local static, built on the first call and kept until the program ends, so a window may
// go on using the returned reference.
const TFormDescription& AskedTelephoneDescription()
{
    static const TFormDescription form = [] {
        TFormDescription own = MiscDescription();
        own.Printing.TelephoneFlag = "PrintTelephone";
        return own;
    }();
    return form;
}

TEST_F(PayerTelephone, TheDescriptionsClientFlagAsksForTheLineAndWithoutOneItIsAlwaysThere)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("217-555-0100"));
    // PrintContact is off during the whole test, so a telephone line that appears cannot be due to
    // that flag.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintContact"), false);
    // The class has to be registered before row 0 is opened, so that OpenForm(0) builds its window
    // from the changed description.
    RegisterFormWindowClass(0, [] { return new TFormTemplate(AskedTelephoneDescription()); });
    TFormTemplate* asked = OpenForm(0);
    TFormTemplate* always = OpenForm(2); // the landed 1099-INT names no flag
    ASSERT_NE(asked, nullptr);
    ASSERT_NE(always, nullptr);
    const QString line = QStringLiteral("Telephone: 217-555-0100");
    for (bool flag : {false, true}) {
        SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), flag);
        for (TFormTemplate* window : {asked, always}) {
            // The client's field changes while both windows are open, so the header is refreshed
            // before the label is read.
            window->RefreshFilerHeader();
            // The condition groups as (window == always || flag) ? line : empty. Of the four
            // combinations, just the asking window with the flag off expects no line.
            const QString expected = window == always || flag ? line : QString();
            const char* which = window == asked ? "asked" : "always";
            const QLabel* label = window->findChild<QLabel*>(QStringLiteral("lbTelephone"));
            ASSERT_NE(label, nullptr);
            // The label, the print sources and the raw layouts' sources are checked against the
            // same text, so that screen and paper cannot disagree.
            EXPECT_EQ(label->text(), expected) << which << " flag " << flag;
            EXPECT_EQ(window->PrintSources().PayerTelephone(), expected) << which << " flag " << flag;
            EXPECT_EQ(RawRunSources(*window, &window->Returns()).Telephone, expected) << which << " flag " << flag;
        }
    }
}

enum class TTelephoneEngine { DotMatrix, Laser, Images };

struct TTelephoneEngineCase {
    TTelephoneEngine Engine;
    int Row;        // 13: the 1099-R, which asks the client's flag; 0: the 1099-MISC, which does not
    bool Flag;      // the client's PrintTelephone
    bool Printed;
};

// Each engine gets three cases. Row 0 is tried with the flag off alone, since that is where a form
// that wrongly asked the flag would lose its line.
const TTelephoneEngineCase kTelephoneEngineCases[] = {
    {TTelephoneEngine::DotMatrix, 13, false, false}, {TTelephoneEngine::DotMatrix, 13, true, true},
    {TTelephoneEngine::DotMatrix, 0, false, true},   {TTelephoneEngine::Laser, 13, false, false},
    {TTelephoneEngine::Laser, 13, true, true},       {TTelephoneEngine::Laser, 0, false, true},
    {TTelephoneEngine::Images, 13, false, false},    {TTelephoneEngine::Images, 13, true, true},
    {TTelephoneEngine::Images, 0, false, true},
};

// What the engines print: the dot-matrix and PCL streams of a copy, and the
// telephone token the form images play.
TEST_F(RawLayoutsTest, TheTelephoneLineFollowsTheDescriptionsFlagInEveryEngine)
{
    const QByteArray line("Telephone: 217-555-0100");
    // Both windows are opened once and used for all the cases. Nothing refreshes them after a
    // change of the flag, so every print has to look the flag up by itself.
    TFormTemplate* r = OpenFilled(13, 1);
    TFormTemplate* misc = OpenFilled(0, 1);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(misc, nullptr);
    for (const TTelephoneEngineCase& c : kTelephoneEngineCases) {
        SCOPED_TRACE(testing::Message() << "engine " << int(c.Engine) << " row " << c.Row << " flag " << c.Flag);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), c.Flag);
        TFormTemplate* window = c.Row == 13 ? r : misc;
        QByteArray printed;
        if (c.Engine == TTelephoneEngine::DotMatrix) {
            // The run is asserted before its job is read, because back() needs at least one job.
            // The last job is the one just printed, as those of earlier cases may still be in the
            // list.
            ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) { dialog.chForm->click(); }));
            printed = Jobs().back().Bytes;
        } else if (c.Engine == TTelephoneEngine::Laser) {
            // The laser run needs its overlay file in place beforehand, and the name goes with the
            // form: RB.OVR for row 13, MISB.OVR for row 0.
            WriteOverlay(QLatin1String(c.Row == 13 ? "RB.OVR" : "MISB.OVR"));
            ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chB->click(); }));
            printed = Jobs().back().Bytes;
        } else {
            // No job is printed here; the token is resolved directly from the window's print
            // sources. The text is turned into bytes so that one comparison serves the three
            // engines.
            printed = FormTokenText(window->Form().Printing.Tokens, QStringLiteral("~F.6"), window->PrintSources())
                          .toLatin1();
        }
        EXPECT_EQ(printed.contains(line), c.Printed);
    }
}

} // namespace
