#include "frame/PrintedMarks.h"

#include "platform/Field.h"
#include "platform/Table.h"

bool TPrintedMarks::SetPrinted(bool printed)
{
    try {
        FTable.Edit();
        FTable.FieldByName(QStringLiteral("Printed")).SetAsBoolean(printed);
        FTable.Post();
        return true;
    } catch (...) {
        if (FTable.State() != TDataSetState::Browse)
            FTable.Cancel();
        return false;
    }
}

void TPrintedMarks::Mark()
{
    if (SetPrinted(true))
        FMarked.push_back(FTable.GetBookmark());
}

void TPrintedMarks::TakeBack()
{
    if (FMarked.empty())
        return;
    if (FTable.State() != TDataSetState::Browse)
        FTable.Cancel();
    const TBookmark current = FTable.GetBookmark();
    for (const TBookmark& mark : FMarked)
        if (FTable.BookmarkValid(mark)) {
            FTable.GotoBookmark(mark);
            SetPrinted(false);
        }
    FMarked.clear();
    if (!current.isEmpty() && FTable.BookmarkValid(current))
        FTable.GotoBookmark(current);
}
