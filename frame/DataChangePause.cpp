/*
 * Empties a data source's change handler for a scope, then restores it and calls it once.
 */
#include "frame/DataChangePause.h"

#include <utility>

TDataChangePause::TDataChangePause(TDataSource& source)
    : FSource(source), FHandler(std::exchange(source.OnDataChange, nullptr))
{
}

TDataChangePause::~TDataChangePause() { Resume(); }

void TDataChangePause::Resume()
{
    // Clearing the flag first makes a second call, such as the destructor's, do nothing.
    if (!std::exchange(FPaused, false))
        return;
    FSource.OnDataChange = std::move(FHandler);
    if (FSource.OnDataChange)
        FSource.OnDataChange(FSource, nullptr);
}
