#pragma once
// A form window's menus as rows: the information returns' own rows, which a
// description without menus of its own gets, and the rules that enable a row.
#include <QLatin1StringView>

#include "frame/FormDescription.h"

// The information returns' File, Import, Tools and Order By rows.
const TFormMenus& InformationReturnMenus();

// The rows a form's window shows: each list its own, or the information
// returns' where it gives none.
TFormMenus MenusOf(const TFormDescription& form);

// A row as it stands on this form: false for an item the form leaves out.
// The CFSP Exception Report needs the table's CFSP column, Assign Account
// Numbers and Order By Account its account column, the TIN Matching Error
// Register a form type to which TIN matching applies.
bool ShowsMenuRow(const TFormDescription& form, const TMenuRow& row);
bool ShowsOrderRow(const TFormDescription& form, const TOrderRow& row);
// A row's caption; the information returns' rows take a few from the identity.
QLatin1StringView MenuRowCaption(const TFormDescription& form, const TMenuRow& row);
QLatin1StringView OrderRowCaption(const TFormDescription& form, const TOrderRow& row);

// What the menu rules read of the window when a menu opens.
struct TMenuState {
    bool Open = false;       // the table
    bool Browsing = false;
    bool Editing = false;    // editing or inserting
    bool Idle = false;       // no busy mark set
    bool CanModify = false;
    int Records = 0;
    bool CorrectionClient = false;
    bool CfspReportAlways = false;
    bool ClientCfsp = false;
    char PrinterType = 0;    // the printer type setting (ConfigLGD)
};

// Whether a row of that rule is enabled (shown, for VisibleWithRecords).
bool MenuRuleHolds(TMenuRule rule, const TMenuState& state);
// Whether a row is shown: its printer type, then a VisibleWithRecords rule.
bool MenuRowShown(const TMenuRow& row, const TMenuState& state);
