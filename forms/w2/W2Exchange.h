#pragma once
// What the W-2 hands to the frame's file commands: the roll forward's copy
// groups, the export's columns, the print-and-mail and the backup columns.
#include "frame/FormDescription.h"

// Sets the exchange and roll-forward rows of the W-2 description, whose box
// 12 code list the roll forward keeps.
void AddW2Exchange(TFormDescription& form);
