#pragma once
// A lookup combo of two-letter codes that also takes a typed code: a code
// of the list is chosen as a pick would choose it; any other is reported, so
// the window can refuse it.
#include "foundation/DBControls.h"

// The open list as wide as its widest entry, however narrow the box.
void WidenListToItems(QComboBox& combo);

class TStateCombo : public TDBLookupCombo {
    Q_OBJECT
public:
    TStateCombo(TTable* lookupTable, const QString& displayField, QWidget* parent = nullptr);
    // The typed text taken as a choice; false when it is not in the list.
    bool AcceptTyped();
    // The list opens as wide as its widest entry, however narrow the box.
    void showPopup() override;
    // A save takes a code still being typed; one not in the list refuses it.
    void UpdateRecord() override;

signals:
    void NotInList();
};
