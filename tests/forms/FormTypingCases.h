#pragma once
// What a valid return of each registered form needs, as a preparer types it:
// the boxes in order, the keys typed into each and what the table then
// holds. A form type brings its case with its description; a registered
// form without one fails the typing test.
#include <vector>

// One box typed into: its control, the keys, and the field with the text it stores.
struct TTypedBox {
    const char* Control;
    const char* Typed;
    const char* Field;
    const char* Stored;
};

struct TTypingCase {
    int Row; // of FormTypeTable
    std::vector<TTypedBox> Boxes;
    std::vector<const char*> Notices = {}; // what the window tells while the boxes are typed
};

// The case of a form-type row; null when the row has none.
const TTypingCase* TypingCaseOfRow(int row);
