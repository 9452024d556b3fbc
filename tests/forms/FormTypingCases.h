#pragma once
// What a valid return of each registered form needs, as a preparer types it:
// the boxes in order, the keys typed into each and what the table then
// holds. A form type brings its case with its description; a registered
// form without one fails the typing test.
#include <QtGlobal>
#include <cstddef>
#include <vector>

#include "frame/FormDescription.h"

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

// An amount box no save check ties to another and what is typed into it.
struct TTypedAmount {
    const char* Control;
    const char* Field;
    const char* Typed;
    qint64 Stored;     // units of 1/10000
    const char* Shown; // once the box is left
};

struct TAmountTyped {
    const char* Typed;
    qint64 Stored;
    const char* Shown;
};
// What is typed into the free amount boxes, in order; the typing test reads it too.
inline constexpr TAmountTyped kAmountsTyped[] = {
    {"1,234.50", 12345000, "1,234.50"}, {".50", 5000, "0.50"}, {"-5", -50000, "-5.00"}};

// The first three such boxes of the window's first page, with 1,234.50, .50 and -5.
std::vector<TTypedAmount> AmountsToType(const TFormDescription& form);
// How many such boxes the form has.
std::size_t FreeAmountBoxes(const TFormDescription& form);
