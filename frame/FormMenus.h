#pragma once
// A form window's menus as rows: the information returns' own rows, which a
// description without menus of its own gets, and the rules that enable a row.
#include <QLatin1StringView>
#include <array>
#include <string_view>

#include "frame/FormDescription.h"

// The information returns' File rows after the Import submenu. An empty
// caption is the identity's.
inline constexpr TMenuRow kInformationReturnFileTail[] = {
    {"muMainFileExport", "Export...", "Ctrl+X", true, TMenuRule::BrowseRecords},
    {"muMainFileBackup", "", "", false, TMenuRule::BrowseRecords},
    {"muMainFileRestore", "Restore...", "", true, TMenuRule::BrowseModify},
    {"muMainFileMagMedia", "Electronic Reporting...", "Ctrl+E", true, TMenuRule::BrowseRecords},
    {.Name = "muMainFileCustomize", .Caption = "Customize...", .Rule = TMenuRule::Always, .PrinterType = 'G'},
    {"muMainFilePrintForms", "Print Forms...", "Ctrl+F", false, TMenuRule::BrowseRecords},
    {"muMainFilePrintSelectedRecord", "Print Forms for Selected Record...", "Ctrl+Alt+F", false, TMenuRule::BrowseRecords},
    {.Name = "muMainFilePrintInstructions",
     .Caption = "Print Recipient Instructions...",
     .Keys = "Ctrl+Alt+I",
     .Rule = TMenuRule::Always,
     .Glyph = 23},
    {"muMainFilePrintandMail", "Print and Mail...", "", true, TMenuRule::BrowseRecords},
    {"muMainFilePrintControl", "Control Report", "Ctrl+P", false, TMenuRule::Open},
    {"muMainFileRegisterListing", "Register Listing", "Ctrl+R", true, TMenuRule::Open},
    {"muMainFileCFSPExceptionReport", "CFSP Exception Report", "", false, TMenuRule::CfspReport},
    {"muMainFileMissingTINReport", "Missing TIN Register", "Ctrl+T", false, TMenuRule::Always},
    {"muMainFileTINErrorReport", "TIN Matching Error Register", "Ctrl+Alt+T", true, TMenuRule::Always},
    {"muMainFileExit", "Exit this Form", "F10", false, TMenuRule::Always},
};

// Rows with one more after the row of that name, for a form whose File menu
// is the shared one and an item of its own.
template <std::size_t N>
constexpr std::array<TMenuRow, N + 1> WithMenuRowAfter(const TMenuRow (&rows)[N], std::string_view after, TMenuRow added)
{
    std::array<TMenuRow, N + 1> out{};
    std::size_t at = 0;
    for (const TMenuRow& row : rows) {
        out[at++] = row;
        if (after == row.Name)
            out[at++] = added;
    }
    if (at != N + 1)
        throw "no menu row of that name"; // stops the compile of a constant list
    return out;
}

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
