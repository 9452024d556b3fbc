#pragma once
// Copy A on the IRS's red preprinted sheets: the return's data alone, as text
// on the forms printer's grid of 10 columns and 6 lines an inch, from the
// form's copy-A table.
#include <span>

#include "frame/FormDescription.h"
#include "frame/FormTokens.h"
#include "frame/GridPrinter.h"

// The text an item prints (before the printer's zero rule for amounts); empty
// when the item does not print for this copy.
QString CopyAItemText(const TCopyAItem& item, const TFormTokenSources& sources);
// The item's place: its column, half a column left for a 15-character state number.
TGridPosition CopyAItemPosition(const TCopyAItem& item, const TFormTokenSources& sources);
// The item's size in points for its text.
int CopyAItemSize(const TCopyAItem& item, const QString& text);

// One return into slot `slot` (0 = top form) of the sheet.
void PrintCopyA(TGridPrinter& grid, std::span<const TCopyAItem> items, double slotHeight, int slot,
                const TFormTokenSources& sources);
