#pragma once
// Every form type that has a description, listed once. The program registers
// the form windows from it; the table-driven tests and the proof tool run over
// it, so a form added here is covered by them at once.
#include <span>

#include "frame/FormDescription.h"

class TFormTemplate;

struct TRegisteredForm {
    const TFormDescription& (*Description)();
    // The window of a form with hooks of its own; none: the template itself.
    TFormTemplate* (*NewWindow)() = nullptr;
};

std::span<const TRegisteredForm> FormDescriptions();
// The description of a form-type row, or null.
const TFormDescription* FormDescriptionOfRow(int row);
// A description's row of the Forms menu and the opener, on its form-type row.
TFormWindowType FormWindowTypeOf(const TFormDescription& description);
// Registers each listed form's row with its window class; the program does
// this once at start, before it builds the Forms menu.
void RegisterFormWindowClasses();
