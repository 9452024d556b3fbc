#pragma once
// The W-2's text import line: sixty columns of its own, rolled up by SSN,
// control number or name, with the boxes placed into free slots. A line
// whose data finds no place is kept for a second import.
#include "frame/FormDescription.h"

// The W-2 description's text import row.
TFormTextImport W2TextImport();
