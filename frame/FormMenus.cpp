/*
 * Decides which rows a form window's menus hold, and how they are captioned, shown and enabled.
 * MenusOf picks the row lists, with the constant tables here as the fallback; ShowsMenuRow and
 * ShowsOrderRow then drop the rows the form has no use for, and the caption functions fill empty
 * captions from the form's identity. Those answers follow from the form, while MenuRuleHolds and
 * MenuRowShown depend on the TMenuState passed in. Row names tie the tables together, so renaming
 * a row means renaming it in the need and caption tables too.
 */
#include "frame/FormMenus.h"

#include <QByteArrayView>

#include "foundation/FormTypeTable.h"

namespace {

using R = TMenuRule;

// The File menu before its Import submenu. An empty caption is the identity's
// (kIdentityCaptions).
constexpr TMenuRow kFileHead[] = {
    {"muMainFileClient", "Client ID + Form", "", false, R::Always},
    {"muMainFileUserInformation", "User Information", "Ctrl+U", true, R::VisibleWithRecords},
    {"muMainFileNew", "New", "Ins", false, R::CanAdd},
    {"muMainFileLocate", "Locate...", "F5", false, R::BrowseRecords},
    {"muMainFileDelete", "Delete... ", "Ctrl+Del", false, R::CanDelete},
    {"muMainFileTotals", "Totals", "F9", true, R::BrowseRecords},
    {"muMainFileSaveChanges", "Save", "F8", false, R::Editing},
    {"muMainFileCancelChanges", "Cancel ", "Ctrl+F8", true, R::Editing},
};
constexpr TMenuRow kImport[] = {
    {"muMainFileImportText", "ASCII Text File...", "Ctrl+A", false, R::Import},
    {"muMainFileImportRollForward", "Roll Forward Prior Year...", "", false, R::ImportAny},
    {"muMainFileImportAnotherClientsReturns", "", "", false, R::Import},
    {"muMainFileImportIRSTAX", "", "Ctrl+I", false, R::Import},
};
constexpr TMenuRow kTools[] = {
    {"muMainToolsReprintAll", "Clear Print Indicators...", "", false, R::Ready},
    {"muMainToolsReprintNone", "Set Print Indicators...", "", true, R::Ready},
    {"muMainToolsClear1096Indicators", "Clear 1096 Indicators...", "", false, R::Ready},
    {"muMainToolsSet1096Indicators", "Set 1096 Indicators...", "", true, R::Ready},
    {"muMainToolsClearMagIndicators", "Clear Efile Indicators...", "", false, R::Ready},
    {"muMainToolsSetMagIndicators", "Set Efile Indicators...", "", true, R::Ready},
    {"muMainToolsClearCorrectedIndicators", "Clear Corrected Indicators...", "", false, R::ReadyOriginals},
    {"muMainToolsSetCorrectedGIndicator", "Set Corrected (G) Indicators...", "", false, R::ReadyCorrections},
    {"muMainToolsSetCorrectedCIndicator", "Set Corrected (C) Indicators...", "", true, R::ReadyCorrections},
    {"muMainToolsPrintWindow", "Print Window...", "", false, R::Always},
    {"muMainToolsKillThisFile", "Kill This File...", "", false, R::Ready},
    {"muMainToolsFilterRecords", "Filtering...", "", true, R::ReadyOriginals},
    {"muMainToolsVerify", "Verify...", "Ctrl+V", false, R::Ready},
    {"muMainToolsAddressVerification", "Address Verification", "Ctrl+Alt+V", true, R::Always},
    {"muMainToolsAssign", "Assign Account Numbers...", "", false, R::ReadyOriginals},
    {"muMainToolsUpdateTaxpayerDatabase", "Update Taxpayer Database...", "", false, R::Ready},
};
constexpr TOrderRow kOrders[] = {
    {"muMainOrderByAccount", "Account", "IX_ACCOUNT"},
    {"muMainOrderByApartment", "Apartment", "IX_APARTMENT"},
    {"muMainOrderByNameControl", "Name Control", "IX_NAMECONTROL"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByRecipientName", "", "IX_NAME1"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID", "IX_TIN"},
    {"muMainOrderByZip", "Zip Code", "IX_ZIP"},
};

// The lists go in by position: head, import, tail, tools, orders. MenusOf builds its result in the
// same order, so the two must change together with the struct.
constexpr TFormMenus kInformationReturnMenus{kFileHead, kImport, kInformationReturnFileTail, kTools, kOrders};

// The information returns' captions that differ by form.
constexpr std::pair<const char*, const char* TFormIdentity::*> kIdentityCaptions[] = {
    {"muMainFileImportAnotherClientsReturns", &TFormIdentity::OtherClientsCaption},
    {"muMainFileImportIRSTAX", &TFormIdentity::IrstaxCaption},
    {"muMainFileBackup", &TFormIdentity::BackupCaption},
    {"muMainOrderByRecipientName", &TFormIdentity::Name1OrderCaption},
};

// The information returns' rows that only a form with their column or fact shows.
enum class TMenuNeed { CfspColumn, AccountColumn, TinMatching, RecipientInstructions };
// A name that is not listed here has no need to meet and is shown. The search stops at the first
// entry of a name, so a second need given to the same name would be ignored.
constexpr std::pair<const char*, TMenuNeed> kMenuNeeds[] = {
    {"muMainFileCFSPExceptionReport", TMenuNeed::CfspColumn},
    {"muMainFileTINErrorReport", TMenuNeed::TinMatching},
    {"muMainFilePrintInstructions", TMenuNeed::RecipientInstructions},
    {"muMainToolsAssign", TMenuNeed::AccountColumn},
    {"muMainOrderByAccount", TMenuNeed::AccountColumn},
};

bool MenuNeedMet(const TFormDescription& form, TMenuNeed need)
{
    switch (need) {
    case TMenuNeed::CfspColumn:
        return HasColumn(form, "CFSP");
    case TMenuNeed::AccountColumn:
        return HasColumn(form, "Account");
    case TMenuNeed::TinMatching:
        // The form type table holds this flag as text, so anything but exactly "1" hides the row.
        return FormTypeRow(form.Identity.Row).TinMatching == QLatin1StringView("1");
    case TMenuNeed::RecipientInstructions:
        return form.Printing.RecipientInstructions != nullptr;
    }
    return true;
}

bool MenuNeedsMet(const TFormDescription& form, const char* name)
{
    // The names are compared as QByteArrayView, by content; comparing the const char pointers
    // would compare addresses, and equal names from two tables could differ.
    for (const auto& [item, need] : kMenuNeeds)
        if (QByteArrayView(item) == QByteArrayView(name))
            return MenuNeedMet(form, need);
    return true;
}

// The information returns' rows leave their caption to the identity.
QLatin1StringView Caption(const TFormDescription& form, const char* name, const char* caption)
{
    // A caption written in the row wins over the identity's, so a form's own row may reuse a
    // shared name and keep its own text. An empty caption whose name is not in kIdentityCaptions
    // stays empty.
    if (*caption)
        return QLatin1StringView(caption);
    for (const auto& [item, member] : kIdentityCaptions)
        if (QByteArrayView(item) == QByteArrayView(name))
            return QLatin1StringView(form.Identity.*member);
    return QLatin1StringView(caption);
}

} // namespace

const TFormMenus& InformationReturnMenus()
{
    return kInformationReturnMenus;
}

TFormMenus MenusOf(const TFormDescription& form)
{
    const TFormMenus& own = form.Menus;
    const TFormMenus& shared = kInformationReturnMenus;
    // A list is replaced whole, never merged: a form that gives one Tools row gets that single row
    // and none of the shared ones, while its other empty lists still come from the shared menus.
    const auto either = [](auto mine, auto theirs) { return mine.empty() ? theirs : mine; };
    return {either(own.FileHead, shared.FileHead), either(own.Import, shared.Import),
            either(own.FileTail, shared.FileTail), either(own.Tools, shared.Tools), either(own.Orders, shared.Orders)};
}

bool ShowsMenuRow(const TFormDescription& form, const TMenuRow& row)
{
    if (!MenuNeedsMet(form, row.Name))
        return false;
    // Customize hangs on a flag of the identity instead of an entry in kMenuNeeds; other names
    // pass this test.
    return form.Identity.Customize || QByteArrayView(row.Name) != QByteArrayView("muMainFileCustomize");
}

bool ShowsOrderRow(const TFormDescription& form, const TOrderRow& row)
{
    return MenuNeedsMet(form, row.Name);
}

QLatin1StringView MenuRowCaption(const TFormDescription& form, const TMenuRow& row)
{
    return Caption(form, row.Name, row.Caption);
}

QLatin1StringView OrderRowCaption(const TFormDescription& form, const TOrderRow& row)
{
    return Caption(form, row.Name, row.Caption);
}

bool MenuRuleHolds(TMenuRule rule, const TMenuState& state)
{
    // The two conditions build on each other: ready is canAdd plus at least one record. With an
    // empty table that is browsed, idle and modifiable, New is enabled but Delete is not.
    const bool canAdd = state.Browsing && state.Idle && state.CanModify;
    const bool ready = canAdd && state.Records > 0;
    switch (rule) {
    case R::Always:
        return true;
    case R::Open:
        return state.Open;
    case R::BrowseRecords:
        return state.Browsing && state.Records > 0;
    case R::CanAdd:
    // ImportAny skips the correction client test that Import makes, so Roll Forward Prior Year
    // stays enabled for such a client while the other import rows are disabled.
    case R::ImportAny:
        return canAdd;
    case R::CanDelete:
    case R::Ready:
        return ready;
    case R::Editing:
        return state.Editing && state.Idle;
    case R::BrowseModify:
        return state.Browsing && state.CanModify;
    case R::Import:
        // A correction client's returns come from its source filer, not from imports.
        return canAdd && !state.CorrectionClient;
    case R::ReadyOriginals:
        return ready && !state.CorrectionClient;
    case R::ReadyCorrections:
        return ready && state.CorrectionClient;
    case R::CfspReport:
        // CfspReportAlways overrides the rest, so the report is then enabled even without records
        // or outside browsing.
        return state.CfspReportAlways || (state.Browsing && state.ClientCfsp && state.Records > 0);
    case R::VisibleWithRecords:
        return state.Records > 0;
    }
    // Reached only by a value that no case names; such a row is disabled.
    return false;
}

bool MenuRowShown(const TMenuRow& row, const TMenuState& state)
{
    // A row with printer type 0 appears for any setting; one with 'G' appears only when the
    // state's type is 'G' too.
    if (row.PrinterType && row.PrinterType != state.PrinterType)
        return false;
    // Only VisibleWithRecords hides a row when it fails. A row under another rule stays visible,
    // and its MenuRuleHolds result says whether it is enabled.
    return row.Rule != R::VisibleWithRecords || MenuRuleHolds(row.Rule, state);
}
