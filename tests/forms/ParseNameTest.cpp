// The W-2 import's name parser: the split as one table, and its window
// driven by keys and clicks.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/w2/uParse.h"
#include "support/ScriptedPrompter.h"

namespace {

constexpr auto FML = TNameFormat::FirstMiddleLast;
constexpr auto LFM = TNameFormat::LastFirstMiddle;
constexpr auto NONE = TNameFormat::None;

} // namespace

TEST(ParseNameRules, SplitsByTheFormatAndAsksWhenUnsure)
{
    struct TCase {
        TParsedName In;
        TNameFormat Format;
        bool Stands;
        TParsedName Out;
    };
    const std::vector<TCase> cases{
        // no full name: the parts stay
        {{"  ", "", "Q", "DOE"}, NONE, true, {"  ", "", "Q", "DOE"}},
        // first and last given: never asks, whatever the full name
        {{"SMITH, BOB", "JOHN", "", "DOE"}, NONE, true, {"SMITH, BOB", "JOHN", "", "DOE"}},
        {{"SMITH, BOB", "JOHN", "", "DOE"}, LFM, true, {"SMITH, BOB", "JOHN", "", "DOE"}},
        // only one of them: the full name is split
        {{"JANE ROE", "JOHN", "X", ""}, FML, true, {"JANE ROE", "JANE", "", "ROE"}},
        // no format chosen yet
        {{"JANE ROE", "", "", ""}, NONE, false, {"JANE ROE", "", "", ""}},
        // First Middle Last, b = 0 to 4
        {{"CHER", "", "", ""}, FML, true, {"CHER", "", "", "CHER"}},
        {{"JANE ROE", "", "", ""}, FML, true, {"JANE ROE", "JANE", "", "ROE"}},
        {{"JOHN Q DOE", "", "", ""}, FML, true, {"JOHN Q DOE", "JOHN", "Q", "DOE"}},
        {{"JOHN Q VAN DOE", "", "", ""}, FML, false, {"JOHN Q VAN DOE", "JOHN", "Q", "VAN DOE"}},
        {{"MARY ANN DE LA CRUZ", "", "", ""}, FML, false, {"MARY ANN DE LA CRUZ", "MARY", "ANN", "DE LA CRUZ"}},
        // Last First Middle, b = 0 to 4
        {{"CHER", "", "", ""}, LFM, true, {"CHER", "", "", "CHER"}},
        {{"ROE JANE", "", "", ""}, LFM, true, {"ROE JANE", "JANE", "", "ROE"}},
        {{"DOE, JOHN Q", "", "", ""}, LFM, true, {"DOE JOHN Q", "JOHN", "Q", "DOE"}},
        {{"VAN DOE JOHN Q", "", "", ""}, LFM, false, {"VAN DOE JOHN Q", "JOHN", "Q", "VAN DOE"}},
        {{"DE LA CRUZ MARY ANN", "", "", ""}, LFM, false, {"DE LA CRUZ MARY ANN", "MARY", "ANN", "DE LA CRUZ"}},
        // commas and runs of blanks count as one blank; none is left at either end
        {{"DOE,,JOHN    Q", "", "", ""}, LFM, true, {"DOE JOHN Q", "JOHN", "Q", "DOE"}},
        {{"JOHN   DOE,", "", "", ""}, FML, true, {"JOHN DOE", "JOHN", "", "DOE"}},
        // a suffix in the full name is a word like any other
        {{"JOHN DOE JR", "", "", ""}, FML, true, {"JOHN DOE JR", "JOHN", "DOE", "JR"}},
    };
    for (const TCase& c : cases) {
        TParsedName name = c.In;
        EXPECT_EQ(ParseName(name, c.Format), c.Stands) << c.In.Full.toStdString();
        EXPECT_EQ(name.Full, c.Out.Full) << c.In.Full.toStdString();
        EXPECT_EQ(name.First, c.Out.First) << c.In.Full.toStdString();
        EXPECT_EQ(name.Middle, c.Out.Middle) << c.In.Full.toStdString();
        EXPECT_EQ(name.Last, c.Out.Last) << c.In.Full.toStdString();
    }
}

TEST(ParseNameWindow, AcceptWantsAFormatAndAPickedFormatSplitsAtOnce)
{
    TScopedScriptedPrompter prompter;
    TfmParse parser;
    parser.SetFullName(QStringLiteral("MARY ANN DE LA CRUZ"));
    parser.FSuffix = QStringLiteral("JR");
    EXPECT_FALSE(parser.ParseName());
    parser.show();
    EXPECT_EQ(parser.windowTitle(), QStringLiteral("Formwell Name Parsing Utility"));
    EXPECT_TRUE(parser.bAccept->hasFocus() || !parser.isActiveWindow());
    EXPECT_FALSE(parser.Memo1->isVisible());

    QTest::mouseClick(parser.bAccept, Qt::LeftButton);
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("Specify the \"Name Format\" to be used during this session!"));
    EXPECT_TRUE(parser.isVisible());

    QTest::mouseClick(parser.rbFirstMiddleLast, Qt::LeftButton);
    EXPECT_TRUE(parser.Memo1->isVisible());
    EXPECT_EQ(parser.FirstName(), QStringLiteral("MARY"));
    EXPECT_EQ(parser.MiddleName(), QStringLiteral("ANN"));
    EXPECT_EQ(parser.LastName(), QStringLiteral("DE LA CRUZ"));

    // The user mends the split by hand, then a second format reformats.
    parser.Lastname->clear();
    QTest::keyClicks(parser.Lastname, QStringLiteral(" CRUZ "));
    EXPECT_EQ(parser.LastName(), QStringLiteral("CRUZ"));
    QTest::mouseClick(parser.rbLastFirstMiddle, Qt::LeftButton);
    EXPECT_EQ(parser.LastName(), QStringLiteral("MARY ANN DE"));
    EXPECT_EQ(parser.FirstName(), QStringLiteral("LA"));
    EXPECT_EQ(parser.MiddleName(), QStringLiteral("CRUZ"));
    QTest::keyClick(parser.bReformat, Qt::Key_Space);
    EXPECT_EQ(parser.MiddleName(), QStringLiteral("CRUZ"));

    QTest::mouseClick(parser.bAccept, Qt::LeftButton);
    EXPECT_EQ(parser.result(), int(QDialog::Accepted));
    EXPECT_FALSE(parser.isVisible());
    EXPECT_EQ(parser.FSuffix, QStringLiteral("JR"));
    EXPECT_EQ(prompter.Count(), 1);

    // A new import forgets the format; Abort ends with its own result.
    parser.ResetParser();
    EXPECT_EQ(parser.Format(), TNameFormat::None);
    parser.show();
    QTest::mouseClick(parser.bAbort, Qt::LeftButton);
    EXPECT_EQ(parser.result(), kParseAbortResult);
}
