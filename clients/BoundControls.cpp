/*
 * Creates the data-bound edits, check boxes and radio groups of a dialog, and gives dialogs their
 * shared page, hint, paging-key and error handling. The builder's methods each make a control
 * under one owner, name it and bind its field last, through the one binder the builder was given.
 * HandleDialogPageKeys passes the paging keys to StepDialogPage and leaves other keys to its
 * caller.
 */
#include "clients/BoundControls.h"

#include <QFormLayout>
#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTabWidget>

#include "foundation/Application.h"
#include "foundation/DBControls.h"

void BoundControlHint(QWidget* widget, const QString& hint)
{
    // replace changes a string in place, so it works on a copy; "Prior tab~(Page Up)" shows as two
    // lines.
    widget->setToolTip(QString(hint).replace(u'~', u'\n'));
    widget->setStatusTip(QString());
}

TDBEdit* TBoundControlBuilder::Edit(const char* name, const char* field, bool upper, const QString& picture,
                                    const QString& hint)
{
    TDBEdit* edit = new TDBEdit(FOwner);
    edit->setObjectName(QLatin1StringView(name));
    edit->UpperCase = upper;
    edit->SetPicture(picture);
    if (!hint.isEmpty())
        BoundControlHint(edit, hint);
    edit->SetDataField(FBinder, QLatin1StringView(field));
    return edit;
}

TDBCheckBox* TBoundControlBuilder::Check(const char* name, const QString& caption, const char* field,
                                         const QString& hint)
{
    auto* box = new TDBCheckBox(caption, FOwner);
    box->setObjectName(QLatin1StringView(name));
    if (!hint.isEmpty())
        BoundControlHint(box, hint);
    box->SetDataField(FBinder, QLatin1StringView(field));
    return box;
}

TDBRadioGroup* TBoundControlBuilder::Radio(const char* name, const QString& caption, const QStringList& items,
                                           const QStringList& values, const char* field, int columns)
{
    auto* group = new TDBRadioGroup(caption, items, values, columns, FOwner);
    group->setObjectName(QLatin1StringView(name));
    group->SetDataField(FBinder, QLatin1StringView(field));
    return group;
}

// Hands back two objects: the box as the result and its layout through form. The layout belongs to
// the box and the box to parent, so the caller deletes neither.
QGroupBox* BoundControlGroup(QWidget* parent, const QString& caption, QFormLayout*& form)
{
    auto* group = new QGroupBox(caption, parent);
    form = new QFormLayout(group);
    return group;
}

QWidget* BoundControlPage(QTabWidget* pages, const char* name, const QString& caption, int helpTopic)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QLatin1StringView(name));
    page->setProperty("helpTopic", helpTopic);
    pages->addTab(page, caption);
    return page;
}

void RunClientHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        TFwApplication::ShowException(std::current_exception());
    }
}

void StepDialogPage(QTabWidget* pages, int direction)
{
    const int count = pages->count();
    int index = pages->currentIndex();
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the left side from going negative: with 5 pages, stepping back from 0
        // gives (0 - 1 + 5) % 5 = 4. After count steps the index is back where it began, so the
        // loop ends even when no other page is visible.
        index = (index + direction + count) % count;
        if (pages->isTabVisible(index))
            break;
    }
    pages->setCurrentIndex(index);
    pages->setFocus();
}

bool HandleDialogPageKeys(QKeyEvent* event, QTabWidget* pages, QAbstractButton* okButton)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        StepDialogPage(pages, 1);
        return true;
    case Qt::Key_PageUp:
        StepDialogPage(pages, -1);
        return true;
    case Qt::Key_F8:
        // F8 counts as handled even while OK is disabled; the answer is true either way.
        if (okButton->isEnabled())
            okButton->click();
        return true;
    default:
        return false;
    }
}
