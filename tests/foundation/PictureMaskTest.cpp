/*
 * Checks how a picture mask judges typed text and how the validator built on it behaves inside a
 * line edit. A table of picture, typed text, expected text and verdict drives the main test, in
 * which Fit rewrites the string it is handed and returns Complete, Partial or Refused. The
 * remaining tests cover pictures that cannot be parsed, which throw from the constructor, and the
 * message shown for unfinished text. The validator tests then run the same fitting key by key,
 * where the edit's maximum length also limits what may be filled in.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <stdexcept>

#include "foundation/PictureMask.h"

namespace {

using TFit = TPictureMask::TFit;

// The first group offers three openings: an area code in parentheses, an area code with a dash, or
// a single space for a number without one. So "(2175551234" takes the first and becomes "(217)
// 555-1234", while "2175551234" takes the second and becomes "217-555-1234".
const char* const kPhone = "{(*3{#}) ,*3{#}-, }*3{#}-*4{#}";
// The semicolon makes the next character a literal, which is how the comma and the brackets can
// stand inside a group that itself uses them as syntax.
const char* const kCapitalize = "*[[#,&,@][*[?]]*[{#[*?], ,.,;,,;;,:,;[,;],(,),}]]";

// Fitted is the text expected back from Fit. On Refused rows it is left empty and not compared.
struct TPictureCase {
    const char* Picture;
    const char* Typed;
    const char* Fitted;
    TFit Fit;
};

} // namespace

// Partial means that more typing can still complete the text, Refused that no continuation can.
// With "199#,20{0,1}#" the text "198" is refused at three characters, because the first
// alternative needs a 9 there and the second needs a 20 at the start. With
// "*10#[#[#][#][#][#]],*7#" seven digits or ten to fifteen are complete, five are partial and
// sixteen are refused.
TEST(PictureMask, FitsTypedTextFillingInTheLiteralsTypedPast)
{
    const TPictureCase cases[] = {
        {"{*9#}", "412345678", "412345678", TFit::Complete},
        {"{*9#}", "4123", "4123", TFit::Partial},
        {"{*9#}", "41234567a", "", TFit::Refused},
        {"{*9#}", "4123456789", "", TFit::Refused},
        {"{*9#}", "", "", TFit::Partial},
        {"#####", "80010", "80010", TFit::Complete},
        {"#[#]", "7", "7", TFit::Complete},
        {"#[#]", "77", "77", TFit::Complete},
        {"#[#]", "777", "", TFit::Refused},
        {"#[#][#][#]", "5411", "5411", TFit::Complete},
        {"#[#][#][#]", "54111", "", TFit::Refused},
        {"*3{#}-*3{#}-*4{#}", "2175551234", "217-555-1234", TFit::Complete},
        {"*3{#}-*3{#}-*4{#}", "217-555-1", "217-555-1", TFit::Partial},
        {kPhone, "2175551234", "217-555-1234", TFit::Complete},
        {kPhone, "(2175551234", "(217) 555-1234", TFit::Complete},
        {kPhone, "(217) 555-1234", "(217) 555-1234", TFit::Complete},
        {kPhone, " 5551234", " 555-1234", TFit::Complete},
        {kPhone, "217", "217", TFit::Partial},
        {kPhone, "217.555", "", TFit::Refused},
        {"*10#[#[#][#][#][#]],*7#", "5551234", "5551234", TFit::Complete},
        {"*10#[#[#][#][#][#]],*7#", "800555010012345", "800555010012345", TFit::Complete},
        {"*10#[#[#][#][#][#]],*7#", "8005550100123456", "", TFit::Refused},
        {"*10#[#[#][#][#][#]],*7#", "55512", "55512", TFit::Partial},
        {"*{#,&}", "ab12", "AB12", TFit::Complete},
        {"*{#,&}", "ab-1", "", TFit::Refused},
        {"19{##},20[0{#},1[0,1,2]]", "2012", "2012", TFit::Complete},
        {"19{##},20[0{#},1[0,1,2]]", "1999", "1999", TFit::Complete},
        {"19{##},20[0{#},1[0,1,2]]", "2013", "", TFit::Refused},
        {"19{##},20[0{#},1[0,1,2]]", "1899", "", TFit::Refused},
        {"199#,20{0,1}#", "1990", "1990", TFit::Complete},
        {"199#,20{0,1}#", "2019", "2019", TFit::Complete},
        {"199#,20{0,1}#", "1989", "", TFit::Refused},
        {"199#,20{0,1}#", "2020", "", TFit::Refused},
        {"199#,20{0,1}#", "198", "", TFit::Refused},
        {"199[#],20{0[#],1[0,1,2]}", "1989", "", TFit::Refused},
        {"199[#],20{0[#],1[0,1,2]}", "2012", "2012", TFit::Complete},
        {"[-]*#[.*4[#]]", "-12.5", "-12.5", TFit::Complete},
        {"[-]*#[.*4[#]]", "1.23456", "", TFit::Refused},
        // The first alternative that fits wins: a word's first letter is upper-cased.
        {kCapitalize, "jane doe, 1st st.", "Jane Doe, 1st St.", TFit::Complete},
        {kCapitalize, "o;[x]", "O;[X]", TFit::Complete},
    };
    for (const TPictureCase& c : cases) {
        SCOPED_TRACE(std::string(c.Picture) + " <- " + c.Typed);
        const TPictureMask mask{QLatin1String(c.Picture)};
        QString text = QLatin1String(c.Typed);
        // Fit changes its argument in place, so each row works on its own copy of the typed text.
        const TFit fit = mask.Fit(text);
        EXPECT_EQ(fit, c.Fit);
        if (fit != TFit::Refused) {
            EXPECT_EQ(text, QLatin1String(c.Fitted));
        }
    }
}

// The five pictures are an unclosed group, a closing bracket with no opening, a pair that does not
// match, a repeat with nothing to repeat and an escape with no character after it.
TEST(PictureMask, ABrokenPictureIsRefusedAtOnce)
{
    for (const char* picture : {"{#", "#]", "[#}", "*", ";"}) {
        SCOPED_TRACE(picture);
        EXPECT_THROW(TPictureMask{QLatin1String(picture)}, std::invalid_argument);
    }
}

TEST(PictureMask, IncompleteTextIsExplainedByAnExample)
{
    // The example follows the first alternative of the picture, hence the parentheses, although
    // the text typed so far would also fit the dashed form.
    EXPECT_EQ(TPictureMask(QLatin1String(kPhone)).IncompleteMessage(QStringLiteral("217")),
              "'217' is not complete: type it as (999) 999-9999, where 9 is a digit");
    EXPECT_EQ(TPictureMask(QStringLiteral("&#")).Example(), "A9");
}

TEST(PictureMask, ValidatorFillsInAsTheUserTypesAndKeepsToTheEditsLength)
{
    QLineEdit edit;
    // A line edit does not take ownership of its validator, so the edit is also handed to the
    // validator's constructor.
    edit.setValidator(new TPictureValidator(QLatin1String(kPhone), &edit));
    for (const QChar c : QStringLiteral("2175551234")) {
        // The key code is 0 because the edit inserts the text carried by the event. Sending one
        // character at a time runs the validator on each intermediate text: "217" stays as it is,
        // and the next 5 turns it into "217-5".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.text(), "217-555-1234");
    EXPECT_EQ(edit.cursorPosition(), 12);
    EXPECT_TRUE(edit.hasAcceptableInput());

    // A filled-in literal may not carry the text past the edit's length.
    QLineEdit shortEdit;
    shortEdit.setMaxLength(4);
    TPictureValidator validator(QStringLiteral("*3{#}-#"), &shortEdit);
    QString text = QStringLiteral("2175");
    int position = 4;
    // The typed "2175" is four characters long and would fit, but filling in the dash makes it
    // "217-5", which is five. The limit is looked up at validation time, so raising it to 5 is
    // enough for the same validator to accept the text, and the cursor moves from 4 to 5 with the
    // inserted dash.
    EXPECT_EQ(validator.validate(text, position), QValidator::Invalid);
    shortEdit.setMaxLength(5);
    EXPECT_EQ(validator.validate(text, position), QValidator::Acceptable);
    EXPECT_EQ(text, "217-5");
    EXPECT_EQ(position, 5);
}
