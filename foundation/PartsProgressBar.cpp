/*
 * Keeps a total and a completed count, and every change of either ends in ShowParts, which redraws
 * the bar and emits PartsChanged.
 */
#include "foundation/PartsProgressBar.h"

#include <algorithm>

TPartsProgressBar::TPartsProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    ShowParts();
}

void TPartsProgressBar::SetTotalParts(int total)
{
    FTotalParts = std::max(total, 0);
    ShowParts();
}

void TPartsProgressBar::SetPartsComplete(int parts)
{
    FPartsComplete = std::max(parts, 0);
    ShowParts();
}

void TPartsProgressBar::IncPartsByOne()
{
    SetPartsComplete(FPartsComplete + 1);
}

void TPartsProgressBar::Fill()
{
    SetPartsComplete(FTotalParts);
}

void TPartsProgressBar::ShowParts()
{
    // A total of 0 shows an empty bar rather than the busy indicator.
    setRange(0, std::max(FTotalParts, 1));
    // setValue ignores numbers beyond the range, so the shown value is capped; FPartsComplete
    // itself may exceed the total.
    setValue(std::min(FPartsComplete, maximum()));
    emit PartsChanged();
}

#include "moc_PartsProgressBar.cpp"
