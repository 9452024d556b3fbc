#pragma once
// The W-2c description's share of the listings: its control report and register.
struct TFormDescription;

void SetW2CReports(TFormDescription& form);
