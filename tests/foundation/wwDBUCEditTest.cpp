/*
 * Types into the edit box key by key and checks which letters the capitalize-first option raises.
 * Typed makes a new box, sets the option and returns the resulting text, while Type sends key
 * events so that the box's own key handling runs, which setText would bypass.
 */
#include <gtest/gtest.h>

#include "foundation/wwDBUCEdit.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

void Type(QLineEdit& edit, const QString& text)
{
    for (const QChar c : text) {
        // The key code is 0; the character travels in the event's text alone.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &press);
    }
}

QString Typed(bool capitalize, const QString& text)
{
    TwwDBUCEdit edit;
    edit.SetCapitalizeFirst(capitalize);
    Type(edit, text);
    return edit.text();
}

} // namespace

TEST(UCEdit, OffByDefaultKeepsWhatIsTyped)
{
    TwwDBUCEdit edit;
    EXPECT_FALSE(edit.CapitalizeFirst());
    EXPECT_EQ(Typed(false, QStringLiteral("john q. public")), QStringLiteral("john q. public"));
}

TEST(UCEdit, CapitalizesTheFirstLetterOfEveryTypedWord)
{
    // A word starts after a space, period, comma, semicolon, colon or opening parenthesis, but not
    // after an apostrophe or hyphen. A leading digit uses up the start, so "21st" keeps its small
    // s.
    const std::pair<const char*, const char*> cases[] = {
        {"john q. public", "John Q. Public"},
        {"p.o. box 12", "P.O. Box 12"},
        {"21st street", "21st Street"},
        {"smith,jones;doe:roe", "Smith,Jones;Doe:Roe"},
        {"acme (usa) inc", "Acme (Usa) Inc"},
        {"o'neil-smith", "O'neil-smith"},
        {"McDONALD", "McDONALD"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(Typed(true, QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;
}

TEST(UCEdit, TextAlreadyInTheBoxStaysAsItIs)
{
    TwwDBUCEdit edit;
    edit.SetCapitalizeFirst(true);
    edit.setText(QStringLiteral("rue de la paix"));
    edit.end(false);
    Type(edit, QStringLiteral(" nord"));
    EXPECT_EQ(edit.text(), QStringLiteral("rue de la paix Nord"));
}

TEST(UCEdit, CursorStaysWhereTheLetterWasTyped)
{
    TwwDBUCEdit edit;
    edit.SetCapitalizeFirst(true);
    edit.setText(QStringLiteral("ohn doe"));
    edit.setCursorPosition(0);
    Type(edit, QStringLiteral("j"));
    EXPECT_EQ(edit.text(), QStringLiteral("John doe"));
    // The cursor must stand just behind the new J, not at the end of the text.
    EXPECT_EQ(edit.cursorPosition(), 1);
    EXPECT_TRUE(edit.isModified());
}
