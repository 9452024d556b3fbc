// The 1098-T filer's own copy B instructions: the client's text wrapped as the
// window's box shows it, each line within the page's width in that face
// (measured here, since font metrics differ between machines), and the
// "~INS" tokens printing the first 25 lines.
#include <QFontMetrics>

#include "FormsTestSupport.h"
#include "forms/1098t/FmT98T.h"
#include "forms/1098t/T98TInstructions.h"
#include "frame/FormTokens.h"

namespace {

// Indices divisible by 7 give "tuitionstatement", the others "tuition1", "tuition2" and so on, so
// the words vary in length. They are joined by single spaces with no line ends, so only the width
// can break the text.
QString T98TWords(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("tuition%1").arg(i % 7 == 0 ? QStringLiteral("statement") : QString::number(i));
    return words.join(u' ');
}

TEST(T98TInstructions, EveryLineFitsThePageAndTheLinesJoinBackToTheText)
{
    const QFont font = InstructionLinesFont();
    const QFontMetrics metrics(font);
    const QString longWord(200, u'W');
    // MinLines is a lower bound because the count depends on the machine's font. The 200 W's hold
    // no space, so two or more lines mean the word itself was broken.
    const struct {
        QString Text;
        int MinLines;
    } cases[] = {
        {T98TWords(300), 10},
        {QStringLiteral("  First paragraph.\r\n\r\nThird line after an empty one.  "), 3},
        {longWord, 2},
        {QStringLiteral("   "), 0},
    };
    for (const auto& c : cases) {
        const QStringList lines = WrapInstructionLines(c.Text, font);
        EXPECT_GE(lines.size(), c.MinLines);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), kInstructionLinesWidth) << line.toStdString();
        QString joined = lines.join(u' ');
        QString text = c.Text;
        // A break may drop a space and the join adds one, so spaces are removed on both sides, as
        // are the text's own line ends. What remains must match character for character, which
        // shows that nothing was lost, doubled or moved, even inside the broken long word.
        EXPECT_EQ(joined.remove(u' '), text.remove(u' ').remove(u'\r').remove(u'\n'));
    }
    // The count can be exact here: each paragraph is short enough for one line, and the empty one
    // between the two line ends counts as the third.
    const QStringList paragraphs = WrapInstructionLines(cases[1].Text, font);
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_EQ(paragraphs[1], QString()) << "the empty paragraph keeps its line";
}

class T98TInstructionTokens : public FormWindowTest {};

TEST_F(T98TInstructionTokens, TheFirst25LinesPrintAndTheRestAreBlank)
{
    const QString text = T98TWords(700);
    const QStringList lines = WrapInstructionLines(text, InstructionLinesFont());
    // This has to stop the test, since lines[24] is read when the table below is built.
    ASSERT_GT(lines.size(), 25) << "a text of more lines than the page has";
    // An empty Printed means the token is known but has no line to show, as for "~INS2" of a
    // one-line text. "~INS26" is beyond the last token and comes back as its own text.
    const struct {
        QString Memo;
        const char* Token;
        QString Printed;
    } cases[] = {
        {text, "~INS1", lines[0]},
        {text, "~INS25", lines[24]},
        {QStringLiteral("Bring this form to the bursar."), "~INS1", QStringLiteral("Bring this form to the bursar.")},
        {QStringLiteral("Bring this form to the bursar."), "~INS2", QString()},
        {QString(), "~INS1", QString()},
        {text, "~INS26", QStringLiteral("~INS26")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Token);
        // The client's text is set before the window opens, and each case opens a window of its
        // own.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("1098TInstructions"), c.Memo);
        AddReturns(20, QStringLiteral("ACME"), {{{"Name1", "STUDENT"}}});
        auto* window = qobject_cast<TfwT98T*>(OpenForm(20));
        ASSERT_NE(window, nullptr);
        // The lines are prepared before the print sources are taken, because the tokens are looked
        // up in those sources.
        window->PrepareInstructionLines();
        const TFormTokenSources sources = window->PrintSources();
        EXPECT_EQ(FormTokenText(window->Form().Printing.Tokens, QLatin1String(c.Token), sources), c.Printed);
        Close(window);
    }
}

} // namespace
