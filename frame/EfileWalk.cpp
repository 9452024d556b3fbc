#include "frame/EfileWalk.h"

#include <QCoreApplication>

#include "foundation/MainWindowServices.h"

namespace {

// Events are seen often enough to keep the window drawn, not on every row:
// looking for them cost more than a row's records.
constexpr qint64 kEfileWalkEventRows = 64;

} // namespace

TEfileWalkScope::TEfileWalkScope(TTable& returns, std::function<void(bool)> disableControls,
                                 std::function<void()> closeWriter)
    : FReturns(returns), FDisableControls(std::move(disableControls)), FCloseWriter(std::move(closeWriter)),
      FBookmark(returns.IsEmpty() ? TBookmark() : returns.GetBookmark())
{
}

TEfileWalkScope::~TEfileWalkScope()
{
    try {
        if (FCloseWriter)
            FCloseWriter();
    } catch (...) {
        // The session keeps its undo record; the next opener undoes the run.
    }
    if (FDisabled && FDisableControls)
        FDisableControls(false);
    try {
        if (!FBookmark.isEmpty())
            FReturns.GotoBookmark(FBookmark);
    } catch (...) {
        FReturns.Refresh();
    }
    if (FReturns.State() == TDataSetState::Edit || FReturns.State() == TDataSetState::Insert)
        FReturns.Cancel();
    FHourglass.reset();
    if (TMainWindowServices* main = MainWindow())
        main->MeterHide();
}

void TEfileWalkScope::Start()
{
    FHourglass.emplace();
    if (TMainWindowServices* main = MainWindow())
        main->MeterStart(qMax(FReturns.RecordCount(), 1));
    if (FDisableControls)
        FDisableControls(true);
    FDisabled = true;
}

void TEfileWalkScope::Step()
{
    if (TMainWindowServices* main = MainWindow())
        main->MeterStep();
    if (FWalked++ % kEfileWalkEventRows == 0)
        QCoreApplication::processEvents();
}
