#pragma once
// The copies of the 29 forms as the print dialogs are handed them.
#include <QString>

#include "printing/PrintedCopies.h"

// None for a form without copies ("1099-X").
TPrintedCopies TestPrintedCopies(const QString& formName);
