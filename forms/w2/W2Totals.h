#pragma once
// The W-2's Totals: the boxes summed into the phantom row, the W-3's fifteen
// amount boxes, the box 14 text amounts, and box 15 from the states met.
#include <QString>
#include <QStringList>
#include <functional>

#include "frame/FormDescription.h"

// The W-2 description's Totals row.
TFormTotalsDescription W2Totals();

// W-3 box 15: the one state of the W-2s counted with the employer's id for
// it, "X" and no id for several states, blank for none.
struct TW3State {
    QString Code;
    QString Id;
};
TW3State W3StateOf(const QStringList& states, const std::function<QString(const QString& state)>& stateId);
