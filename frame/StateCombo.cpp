/*
 * Lets a two-letter code be typed as well as picked. Typing is turned to upper case at once, and
 * finishing the edit or saving passes the text to AcceptTyped, which selects the matching item or
 * answers false. A refused code is signalled by NotInList, and during a save it also aborts.
 */
#include "frame/StateCombo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/Abort.h"

TStateCombo::TStateCombo(TTable* lookupTable, const QString& displayField, QWidget* parent)
    : TDBLookupCombo(lookupTable, QStringLiteral("Id"), displayField, parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(2);
    // textEdited follows the user's typing and not setText, so putting the capitals in does not
    // start this handler again.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            lineEdit()->setText(text.toUpper());
    });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!AcceptTyped())
            emit NotInList();
    });
}

bool TStateCombo::AcceptTyped()
{
    const QString typed = lineEdit()->text().trimmed().toUpper();
    if (typed == Value())
        return true;
    if (count() == 0)
        ReloadItems();
    const int index = typed.isEmpty() ? -1 : findData(typed);
    // An empty text is a valid choice and clears the selection; an unknown code leaves the
    // selection alone.
    if (!typed.isEmpty() && index < 0)
        return false;
    setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is sent by hand, as a pick would.
    emit activated(index);
    return true;
}

void TStateCombo::UpdateRecord()
{
    // Typed and saved at once (F8 before Tab), the code would be lost.
    if (lineEdit()->text().trimmed().toUpper() == Value())
        return;
    if (!AcceptTyped()) {
        emit NotInList();
        Abort();
    }
}

void WidenListToItems(QComboBox& combo)
{
    QAbstractItemView* list = combo.view();
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(combo.itemText(i)));
    // Room for the item margins and the scroll bar beside the longest name.
    const int margins = 4 * list->fontMetrics().averageCharWidth();
    list->setMinimumWidth(widest + margins + list->verticalScrollBar()->sizeHint().width());
}

void TStateCombo::showPopup()
{
    if (count() == 0)
        ReloadItems();
    WidenListToItems(*this);
    TDBLookupCombo::showPopup();
}

#include "moc_StateCombo.cpp"
