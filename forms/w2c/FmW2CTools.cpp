// The W-2c's Tools commands are the frame's; they end with the focus where an
// employee's correction is typed, as the W-2c has no TIN box to go back to.
#include <QAction>

#include "forms/w2c/FmW2C.h"

namespace {

constexpr const char* kW2CIndicatorItems[] = {
    "muMainToolsReprintAll",         "muMainToolsReprintNone",       "muMainToolsClearW3CIndicators",
    "muMainToolsSetW3CIndicators",   "muMainToolsClearMagIndicators", "muMainToolsSetMagIndicators",
};

} // namespace

// Connected after the frame's handlers, so the focus moves once they are done.
void TfwW2C::ConnectTools()
{
    const auto focusAfter = [this](const char* name, const char* control) {
        if (QAction* item = MenuItem(QLatin1String(name)))
            connect(item, &QAction::triggered, this, [this, control] { FocusControl(QLatin1String(control)); });
    };
    for (const char* name : kW2CIndicatorItems)
        focusAfter(name, "edFirstName");
    focusAfter("muMainToolsKillThisFile", "edYear");
}
