#pragma once
// The short names a form's field table is written with, one row a line:
// {"Rents", F::Amount, U::AmountTotal | U::RollBox, 6, 15, '1'}. Only the
// files that write a field table include this.
#include "frame/FormDescription.h"

using F = TFormFieldKind;
using U = TFieldUse;
using IX = TIrstaxReader;
using IW = TIrstaxWhen;
