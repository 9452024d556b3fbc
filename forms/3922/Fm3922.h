#pragma once
// The 3922 window (transfer of stock acquired through an employee stock
// purchase plan, from the corporation to each employee): its description on
// what the stock option windows share, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& Fm3922Description();
