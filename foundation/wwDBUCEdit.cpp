#include "foundation/wwDBUCEdit.h"

#include <algorithm>

namespace {

// A word starts at the beginning and after a blank or one of these marks;
// a letter right after a digit ("2nd") is left as typed.
bool StartsWordAfter(QChar previous)
{
    static const QString separators = QStringLiteral(" .,;:[]()");
    return separators.contains(previous);
}

} // namespace

TwwDBUCEdit::TwwDBUCEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TwwDBUCEdit::TextEdited);
    connect(this, &QLineEdit::textChanged, this, &TwwDBUCEdit::RememberText);
}

void TwwDBUCEdit::SetCapitalizeFirst(bool value)
{
    FCapitalizeFirst = value;
}

QString TwwDBUCEdit::CapitalizeWordStarts(const QString& text, int from, int to)
{
    QString result = text;
    for (int i = std::max(from, 0); i < std::min<int>(to, result.size()); ++i) {
        if (result.at(i).isLetter() && (i == 0 || StartsWordAfter(result.at(i - 1))))
            result[i] = result.at(i).toUpper();
    }
    return result;
}

void TwwDBUCEdit::RememberText()
{
    FTextBeforeEdit = text();
}

// Only what this edit typed or pasted is capitalised: text already in the box
// (loaded, or typed while the option was off) stays as it is.
void TwwDBUCEdit::TextEdited()
{
    const QString now = text();
    if (!FCapitalizeFirst) {
        FTextBeforeEdit = now;
        return;
    }
    const QString& before = FTextBeforeEdit;
    int start = 0;
    while (start < before.size() && start < now.size() && before.at(start) == now.at(start))
        ++start;
    int tail = 0;
    while (tail < before.size() - start && tail < now.size() - start
           && before.at(before.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    const QString fixed = CapitalizeWordStarts(now, start, now.size() - tail);
    FTextBeforeEdit = fixed;
    if (fixed == now)
        return;
    const int cursor = cursorPosition();
    setText(fixed);
    setCursorPosition(cursor);
    setModified(true);
}

#include "moc_wwDBUCEdit.cpp"
