/*
 * Sets and clears the Printed field of table rows, remembering a bookmark for each row it set so
 * that the marks can be undone.
 */
#include "frame/PrintedMarks.h"

#include "platform/Field.h"
#include "platform/Table.h"

namespace {

// A mark that cannot be posted (a row another user holds) is given up quietly.
class TPrintedMarksQuietErrors {
public:
    // Saves the table's own handlers, which the destructor puts back even when an exception
    // passes.
    explicit TPrintedMarksQuietErrors(TDataSet& table)
        : FTable(table), FEdit(table.OnEditError), FPost(table.OnPostError)
    {
        const auto fail = [](TDataSet&, const EDatabaseError&) { return TDataAction::Fail; };
        table.OnEditError = fail;
        table.OnPostError = fail;
    }
    ~TPrintedMarksQuietErrors()
    {
        FTable.OnEditError = FEdit;
        FTable.OnPostError = FPost;
    }

private:
    TDataSet& FTable;
    TDataSetErrorEvent FEdit, FPost;
};

} // namespace

bool TPrintedMarks::SetPrinted(bool printed)
{
    TPrintedMarksQuietErrors quiet(FTable);
    try {
        FTable.Edit();
        FTable.FieldByName(QStringLiteral("Printed")).SetAsBoolean(printed);
        FTable.Post();
        return true;
    } catch (...) {
        // A refused Edit leaves the table browsing, while a refused Post leaves it editing; the
        // second needs the Cancel.
        if (FTable.State() != TDataSetState::Browse)
            FTable.Cancel();
        return false;
    }
}

void TPrintedMarks::Mark()
{
    // Without a successful post there is no bookmark, so TakeBack does not touch that row.
    if (SetPrinted(true))
        FMarked.push_back(FTable.GetBookmark());
}

void TPrintedMarks::TakeBack()
{
    if (FMarked.empty())
        return;
    if (FTable.State() != TDataSetState::Browse)
        FTable.Cancel();
    // The loop moves the table, so its row is remembered and restored afterwards.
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
