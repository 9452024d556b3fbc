#pragma once
// What an SSA e-file run does around its walk of the window's table. The
// table's record is remembered when the scope starts; on every exit the
// writer's file is closed, the controls are on again, the record is current
// again (the table refreshed when that fails) with nothing left in edit, and
// the cursor and the meter are back.
#include <QtGlobal>
#include <functional>
#include <optional>

#include "foundation/WaitCursor.h"
#include "platform/Table.h"

class TEfileWalkScope {
public:
    TEfileWalkScope(TTable& returns, std::function<void(bool disabled)> disableControls,
                    std::function<void()> closeWriter);
    ~TEfileWalkScope();
    TEfileWalkScope(const TEfileWalkScope&) = delete;
    TEfileWalkScope& operator=(const TEfileWalkScope&) = delete;

    // The hourglass, the meter over the table's rows, the controls off.
    void Start();
    // One row walked: the meter on, and now and then the pending events.
    void Step();

private:
    TTable& FReturns;
    std::function<void(bool)> FDisableControls;
    std::function<void()> FCloseWriter;
    TBookmark FBookmark;
    std::optional<TWaitCursor> FHourglass;
    bool FDisabled = false;
    qint64 FWalked = 0;
};
