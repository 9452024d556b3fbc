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
// Registers each listed form's window class; the program does this once at
// start, before any form window opens.
void RegisterFormWindowClasses();
