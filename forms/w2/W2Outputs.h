#pragma once
// The W-2 description's share of the listings and raw printing: the control
// report, the register listing and the raw layouts.
struct TFormDescription;

void SetW2Outputs(TFormDescription& form);
