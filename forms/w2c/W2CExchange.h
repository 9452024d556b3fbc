#pragma once
// What the W-2c hands to the frame's file commands: the export's columns and
// the backup's columns, in the order the agencies' users expect them.
#include "frame/FormDescription.h"

void AddW2CExchange(TFormDescription& form);
