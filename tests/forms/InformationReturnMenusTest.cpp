// The information returns' menus as the preparer sees them: every item in
// order with its caption, keys and separator, and which items are enabled in
// each state of the window. Literal tables, so a change to any of it shows.
#include <QAction>
#include <QMenu>
#include <array>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "FormsTestSupport.h"

namespace {

// One item of the window's menus. States holds one character per state of the
// window: browsing one row, editing it, an empty table, busy (importing), a
// correction client, a client with CFSP, a locked form; x enabled, . disabled,
// - hidden.
struct TMenuSnapshotRow {
    // Object name of the QMenu that holds the item. The rows must follow the order of
    // kSnapshotMenus and, within a menu, the order of its actions, because ExpectMenus pairs rows
    // with items by index alone.
    const char* Menu;
    const char* Name;
    // Compared character for character, so the trailing space in "Delete... " and "Cancel " is
    // part of the expectation.
    const char* Caption;
    // The shortcut in Qt's portable spelling, such as "Ctrl+Del", or an empty string for an item
    // without one.
    const char* Keys;
    // Separators have no row of their own; this flag on the item before them is their only trace
    // in the table.
    bool SeparatorAfter;
    // Read by position: "x.x.xx." on New means enabled while browsing (0), on an empty table (2),
    // for a correction client (4) and for a CFSP client (5), and disabled while editing (1), busy
    // (3) and locked (6). The string needs kMenuSnapshotStates characters, since it is compared
    // whole.
    const char* States;
};

// The length of every States string and of the array Snapshot fills. A new state needs a higher
// count here, one more character in each row of both tables and a step in Snapshot that fills its
// index.
constexpr int kMenuSnapshotStates = 7;

// The order here is the order of the rows in both tables. The Import submenu is listed as a menu
// of its own because the walk below doesn't descend into submenus: muMainFileImport shows up once
// as an item of muMainFile and once as the menu of its four items.
constexpr const char* kSnapshotMenus[] = {"muMainFile", "muMainFileImport", "muMainOrderBy", "muMainSecurity", "muMainTools"};

// Expected for row 0. User Information on an empty table is the one hidden entry; everything else
// is either enabled or disabled. Import itself stays enabled while busy although its four items
// are disabled then, and none of the seven states enables Clear Password.
constexpr TMenuSnapshotRow kMiscMenuSnapshot[] = {
    {"muMainFile", "muMainFileClient", "Client ID + Form", "", false, "xxxxxxx"},
    {"muMainFile", "muMainFileUserInformation", "User Information", "Ctrl+U", true, "xx-xxxx"},
    {"muMainFile", "muMainFileNew", "New", "Ins", false, "x.x.xx."},
    {"muMainFile", "muMainFileLocate", "Locate...", "F5", false, "x..xxxx"},
    {"muMainFile", "muMainFileDelete", "Delete... ", "Ctrl+Del", false, "x...xx."},
    {"muMainFile", "muMainFileTotals", "Totals", "F9", true, "x..xxxx"},
    {"muMainFile", "muMainFileSaveChanges", "Save", "F8", false, ".x....."},
    {"muMainFile", "muMainFileCancelChanges", "Cancel ", "Ctrl+F8", true, ".x....."},
    {"muMainFile", "muMainFileImport", "Import", "", false, "x.xxxx."},
    {"muMainFile", "muMainFileExport", "Export...", "Ctrl+X", true, "x..xxxx"},
    {"muMainFile", "muMainFileBackup", "Backup...", "", false, "x..xxxx"},
    {"muMainFile", "muMainFileRestore", "Restore...", "", true, "x.xxxx."},
    {"muMainFile", "muMainFileMagMedia", "Electronic Reporting...", "Ctrl+E", true, "x..xxxx"},
    {"muMainFile", "muMainFileCustomize", "Customize...", "", false, "xxxxxxx"},
    {"muMainFile", "muMainFilePrintForms", "Print Forms...", "Ctrl+F", false, "x..xxxx"},
    {"muMainFile", "muMainFilePrintSelectedRecord", "Print Forms for Selected Record...", "Ctrl+Alt+F", false, "x..xxxx"},
    {"muMainFile", "muMainFilePrintandMail", "Print and Mail...", "", true, "x..xxxx"},
    {"muMainFile", "muMainFilePrintControl", "Control Report", "Ctrl+P", false, "xxxxxxx"},
    {"muMainFile", "muMainFileRegisterListing", "Register Listing", "Ctrl+R", true, "xxxxxxx"},
    {"muMainFile", "muMainFileCFSPExceptionReport", "CFSP Exception Report", "", false, "xxxxxxx"},
    {"muMainFile", "muMainFileMissingTINReport", "Missing TIN Register", "Ctrl+T", false, "xxxxxxx"},
    {"muMainFile", "muMainFileTINErrorReport", "TIN Matching Error Register", "Ctrl+Alt+T", true, "xxxxxxx"},
    {"muMainFile", "muMainFileExit", "Exit this Form", "F10", false, "xxxxxxx"},
    {"muMainFileImport", "muMainFileImportText", "ASCII Text File...", "Ctrl+A", false, "x.x..x."},
    {"muMainFileImport", "muMainFileImportRollForward", "Roll Forward Prior Year...", "", false, "x.x.xx."},
    {"muMainFileImport", "muMainFileImportAnotherClientsReturns", "Another Client's Returns...", "", false, "x.x..x."},
    {"muMainFileImport", "muMainFileImportIRSTAX", "IRSTAX File...", "Ctrl+I", false, "x.x..x."},
    {"muMainOrderBy", "muMainOrderByAccount", "Account", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByApartment", "Apartment", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByNameControl", "Name Control", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderBySequence", "Natural Order", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByRecipientName", "Recipient Name", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByTaxpayerID", "Taxpayer ID", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByZip", "Zip Code", "", false, "x.x.xxx"},
    {"muMainSecurity", "muMainSecuritySetPassword", "Set Password...", "", false, "x.xxxx."},
    {"muMainSecurity", "muMainSecurityClearPassword", "Clear Password...", "", false, "......."},
    {"muMainTools", "muMainToolsReprintAll", "Clear Print Indicators...", "", false, "x...xx."},
    {"muMainTools", "muMainToolsReprintNone", "Set Print Indicators...", "", true, "x...xx."},
    {"muMainTools", "muMainToolsClear1096Indicators", "Clear 1096 Indicators...", "", false, "x...xx."},
    {"muMainTools", "muMainToolsSet1096Indicators", "Set 1096 Indicators...", "", true, "x...xx."},
    {"muMainTools", "muMainToolsClearMagIndicators", "Clear Efile Indicators...", "", false, "x...xx."},
    {"muMainTools", "muMainToolsSetMagIndicators", "Set Efile Indicators...", "", true, "x...xx."},
    {"muMainTools", "muMainToolsClearCorrectedIndicators", "Clear Corrected Indicators...", "", false, "x....x."},
    {"muMainTools", "muMainToolsSetCorrectedGIndicator", "Set Corrected (G) Indicators...", "", false, "....x.."},
    {"muMainTools", "muMainToolsSetCorrectedCIndicator", "Set Corrected (C) Indicators...", "", true, "....x.."},
    {"muMainTools", "muMainToolsPrintWindow", "Print Window...", "", false, "xxxxxxx"},
    {"muMainTools", "muMainToolsKillThisFile", "Kill This File...", "", false, "x...xx."},
    {"muMainTools", "muMainToolsFilterRecords", "Filtering...", "", true, "x....x."},
    {"muMainTools", "muMainToolsVerify", "Verify...", "Ctrl+V", false, "x...xx."},
    {"muMainTools", "muMainToolsAddressVerification", "Address Verification", "Ctrl+Alt+V", true, "xxxxxxx"},
    {"muMainTools", "muMainToolsAssign", "Assign Account Numbers...", "", false, "x....x."},
    {"muMainTools", "muMainToolsUpdateTaxpayerDatabase", "Update Taxpayer Database...", "", false, "x...xx."},
};

// Expected for row 3. It departs from the table above in three places: there is no Customize item,
// the CFSP report is enabled only in the CFSP state (".....x."), and the name order reads "Payee
// Name". A change common to both forms has to be made in both tables.
constexpr TMenuSnapshotRow kKMenuSnapshot[] = {
    {"muMainFile", "muMainFileClient", "Client ID + Form", "", false, "xxxxxxx"},
    {"muMainFile", "muMainFileUserInformation", "User Information", "Ctrl+U", true, "xx-xxxx"},
    {"muMainFile", "muMainFileNew", "New", "Ins", false, "x.x.xx."},
    {"muMainFile", "muMainFileLocate", "Locate...", "F5", false, "x..xxxx"},
    {"muMainFile", "muMainFileDelete", "Delete... ", "Ctrl+Del", false, "x...xx."},
    {"muMainFile", "muMainFileTotals", "Totals", "F9", true, "x..xxxx"},
    {"muMainFile", "muMainFileSaveChanges", "Save", "F8", false, ".x....."},
    {"muMainFile", "muMainFileCancelChanges", "Cancel ", "Ctrl+F8", true, ".x....."},
    {"muMainFile", "muMainFileImport", "Import", "", false, "x.xxxx."},
    {"muMainFile", "muMainFileExport", "Export...", "Ctrl+X", true, "x..xxxx"},
    {"muMainFile", "muMainFileBackup", "Backup...", "", false, "x..xxxx"},
    {"muMainFile", "muMainFileRestore", "Restore...", "", true, "x.xxxx."},
    {"muMainFile", "muMainFileMagMedia", "Electronic Reporting...", "Ctrl+E", true, "x..xxxx"},
    {"muMainFile", "muMainFilePrintForms", "Print Forms...", "Ctrl+F", false, "x..xxxx"},
    {"muMainFile", "muMainFilePrintSelectedRecord", "Print Forms for Selected Record...", "Ctrl+Alt+F", false, "x..xxxx"},
    {"muMainFile", "muMainFilePrintandMail", "Print and Mail...", "", true, "x..xxxx"},
    {"muMainFile", "muMainFilePrintControl", "Control Report", "Ctrl+P", false, "xxxxxxx"},
    {"muMainFile", "muMainFileRegisterListing", "Register Listing", "Ctrl+R", true, "xxxxxxx"},
    {"muMainFile", "muMainFileCFSPExceptionReport", "CFSP Exception Report", "", false, ".....x."},
    {"muMainFile", "muMainFileMissingTINReport", "Missing TIN Register", "Ctrl+T", false, "xxxxxxx"},
    {"muMainFile", "muMainFileTINErrorReport", "TIN Matching Error Register", "Ctrl+Alt+T", true, "xxxxxxx"},
    {"muMainFile", "muMainFileExit", "Exit this Form", "F10", false, "xxxxxxx"},
    {"muMainFileImport", "muMainFileImportText", "ASCII Text File...", "Ctrl+A", false, "x.x..x."},
    {"muMainFileImport", "muMainFileImportRollForward", "Roll Forward Prior Year...", "", false, "x.x.xx."},
    {"muMainFileImport", "muMainFileImportAnotherClientsReturns", "Another Client's Returns...", "", false, "x.x..x."},
    {"muMainFileImport", "muMainFileImportIRSTAX", "IRSTAX File...", "Ctrl+I", false, "x.x..x."},
    {"muMainOrderBy", "muMainOrderByAccount", "Account", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByApartment", "Apartment", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByNameControl", "Name Control", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderBySequence", "Natural Order", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByRecipientName", "Payee Name", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByTaxpayerID", "Taxpayer ID", "", false, "x.x.xxx"},
    {"muMainOrderBy", "muMainOrderByZip", "Zip Code", "", false, "x.x.xxx"},
    {"muMainSecurity", "muMainSecuritySetPassword", "Set Password...", "", false, "x.xxxx."},
    {"muMainSecurity", "muMainSecurityClearPassword", "Clear Password...", "", false, "......."},
    {"muMainTools", "muMainToolsReprintAll", "Clear Print Indicators...", "", false, "x...xx."},
    {"muMainTools", "muMainToolsReprintNone", "Set Print Indicators...", "", true, "x...xx."},
    {"muMainTools", "muMainToolsClear1096Indicators", "Clear 1096 Indicators...", "", false, "x...xx."},
    {"muMainTools", "muMainToolsSet1096Indicators", "Set 1096 Indicators...", "", true, "x...xx."},
    {"muMainTools", "muMainToolsClearMagIndicators", "Clear Efile Indicators...", "", false, "x...xx."},
    {"muMainTools", "muMainToolsSetMagIndicators", "Set Efile Indicators...", "", true, "x...xx."},
    {"muMainTools", "muMainToolsClearCorrectedIndicators", "Clear Corrected Indicators...", "", false, "x....x."},
    {"muMainTools", "muMainToolsSetCorrectedGIndicator", "Set Corrected (G) Indicators...", "", false, "....x.."},
    {"muMainTools", "muMainToolsSetCorrectedCIndicator", "Set Corrected (C) Indicators...", "", true, "....x.."},
    {"muMainTools", "muMainToolsPrintWindow", "Print Window...", "", false, "xxxxxxx"},
    {"muMainTools", "muMainToolsKillThisFile", "Kill This File...", "", false, "x...xx."},
    {"muMainTools", "muMainToolsFilterRecords", "Filtering...", "", true, "x....x."},
    {"muMainTools", "muMainToolsVerify", "Verify...", "Ctrl+V", false, "x...xx."},
    {"muMainTools", "muMainToolsAddressVerification", "Address Verification", "Ctrl+Alt+V", true, "xxxxxxx"},
    {"muMainTools", "muMainToolsAssign", "Assign Account Numbers...", "", false, "x....x."},
    {"muMainTools", "muMainToolsUpdateTaxpayerDatabase", "Update Taxpayer Database...", "", false, "x...xx."},
};

// The items of the window's menus in order, each with the separator that follows it.
std::vector<std::pair<QString, QAction*>> SnapshotItems(TFormTemplate* window, std::vector<bool>& separators)
{
    // Items and separators grow together, one flag for each item, so an index into one is valid
    // for the other.
    std::vector<std::pair<QString, QAction*>> items;
    separators.clear();
    for (const char* name : kSnapshotMenus) {
        // The search goes by type as well as name, which matters for muMainFileImport: the name
        // belongs to an item too, and asking for a QMenu gives the submenu.
        auto* menu = window->findChild<QMenu*>(QLatin1String(name));
        // A menu that isn't found adds no items. The test still notices, because the layout then
        // has fewer lines than the expected table.
        if (!menu)
            continue;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                // The separator marks the item collected just before it, so two in a row set the
                // same flag once. With nothing collected yet there is no item to mark and the
                // separator is dropped.
                if (!separators.empty())
                    separators.back() = true;
                continue;
            }
            // The flag starts false and turns true only if the next action proves to be a
            // separator.
            items.emplace_back(QLatin1String(name), action);
            separators.push_back(false);
        }
    }
    return items;
}

// The actual side of the comparison, for example "muMainFile/muMainFileUserInformation|User
// Information|Ctrl+U|sep". Portable text keeps the shortcut the same on every platform and in
// every language, where Qt's native text would not.
std::string SnapshotLine(const QString& menu, QAction* item, bool separator)
{
    return (menu + u'/' + item->objectName() + u'|' + item->text() + u'|'
            + item->shortcut().toString(QKeySequence::PortableText) + (separator ? QStringLiteral("|sep") : QString()))
        .toStdString();
}

// The expected side, which must build the same format as the overload above, down to the bar that
// stays when Keys is empty: "muMainFile/muMainFileClient|Client ID + Form|". Change the two
// together.
std::string SnapshotLine(const TMenuSnapshotRow& row)
{
    return std::string(row.Menu) + '/' + row.Name + '|' + row.Caption + '|' + row.Keys
           + (row.SeparatorAfter ? "|sep" : "");
}

// One character per item after every menu's enabling ran, as opening the menus does.
std::string SnapshotStates(TFormTemplate* window)
{
    // All menus are shown before the first item is read, so the result reflects every menu's
    // enabling and not that of the menu being walked alone.
    for (const char* name : kSnapshotMenus)
        ShowMenu(window, QLatin1String(name));
    // Filled because SnapshotItems requires it; the states don't depend on separators.
    std::vector<bool> separators;
    std::string states;
    // Visibility is tested first, so a hidden item gives '-' whatever its enabled flag says. The
    // character at index i belongs to item i of the layout.
    for (const auto& [menu, item] : SnapshotItems(window, separators))
        states += !item->isVisible() ? '-' : item->isEnabled() ? 'x' : '.';
    return states;
}

// Drives one form through the seven states and compares the result with a literal table. Snapshot
// gathers, ExpectMenus compares. A fatal assertion in Snapshot returns from Snapshot only, so
// ExpectMenus goes on with whatever was filled in by then.
class InformationReturnMenuSnapshot : public FormWindowTest {
protected:
    // The layout as built and the states column by column.
    void Snapshot(int row, std::vector<std::string>& layout, std::array<std::string, kMenuSnapshotStates>& states)
    {
        // The client has no returns for this form yet, which gives the empty-table state. It has
        // to come first, since the row added below stays for the later states.
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        std::vector<bool> separators;
        // The call runs once, before the first pass, so separators is complete when the body reads
        // it. layout must arrive empty: its size before the push is the index of the current item.
        // No menu has been shown yet, so these are the captions as built.
        for (const auto& [menu, item] : SnapshotItems(window, separators))
            layout.push_back(SnapshotLine(menu, item, separators[layout.size()]));
        states[2] = SnapshotStates(window);
        Close(window);

        // One row is enough to leave the empty state. The window is closed before the row is added
        // and opened anew afterwards.
        AddReturns(row, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ONE"}}});
        window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        states[0] = SnapshotStates(window);
        // Cancel below takes the window out of editing again, so the busy state is measured from
        // browsing.
        window->Returns().Edit();
        states[1] = SnapshotStates(window);
        window->Returns().Cancel();
        {
            // The braces end the scope object's life right after the reading; without them the
            // window would still count as importing in the states that follow.
            const TTaxChild::TImportingScope importing(*window);
            states[3] = SnapshotStates(window);
        }
        // The flag changes while the window is open, and the menus are shown again by
        // SnapshotStates, so no reopening is needed to see its effect.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), true);
        states[4] = SnapshotStates(window);
        // Taken back before CFSP is set, so that each of the two columns shows one flag's effect
        // and not both.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), false);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), true);
        states[5] = SnapshotStates(window);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), false);
        Close(window);

        // One character for each form, indexed by row: row 3 gives "0001" followed by sixty zeros.
        // The row must therefore be below 64.
        QString locked(64, u'0');
        locked[row] = u'1';
        SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), locked);
        // Locking is measured on a newly opened window. The assertion that its returns are
        // read-only makes sure the last column really describes a locked form.
        window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->Returns().ReadOnly());
        states[6] = SnapshotStates(window);
        Close(window);
    }

    void ExpectMenus(int row, std::span<const TMenuSnapshotRow> expected)
    {
        std::vector<std::string> layout;
        std::array<std::string, kMenuSnapshotStates> states;
        Snapshot(row, layout, states);
        std::string actual; // the table as it stands, to read when a row differs
        // Walks the actual items, not the expected ones, so an item beyond the table's end still
        // gets its line in the printed text.
        for (std::size_t i = 0; i < layout.size(); ++i) {
            std::string column;
            // Turns the seven strings, each with one character per item, into one item's row of
            // seven characters. A state that was not reached, or that saw fewer items, shows as
            // '?' and fails the comparison.
            for (const std::string& state : states)
                column += i < state.size() ? state[i] : '?';
            actual += layout[i] + ' ' + column + '\n';
            if (i >= expected.size())
                continue;
            // Compared by index, so an item inserted in the middle makes each later line differ as
            // well; the printed table shows where the shift begins.
            EXPECT_EQ(layout[i], SnapshotLine(expected[i])) << "item " << i;
            EXPECT_EQ(column, expected[i].States) << layout[i];
        }
        // Catches what the loop cannot: expected rows past the last actual item.
        EXPECT_EQ(layout.size(), expected.size()) << actual;
        // Also true for a failure inside Snapshot, so a partly filled table is printed too.
        if (HasFailure())
            std::cout << actual;
    }
};

// The captions an information return takes from its identity.
struct TIdentityCaptionCase {
    // Index of the form, as OpenForm takes it.
    int Row;
    const char* OtherClients;
    const char* Irstax;
    const char* NameOrder;
    // Whether the Customize item exists at all, as opposed to being disabled.
    bool Customize;
};
// Case and dots count: row 1 has no dots after "Returns", and row 2 writes "file" with a small f.
constexpr TIdentityCaptionCase kIdentityCaptionCases[] = {
    {0, "Another Client's Returns...", "IRSTAX File...", "Recipient Name", true},
    {1, "Another Client's Returns", "IRSTAX File...", "Recipient Name", false},
    {2, "Another Client's Returns...", "IRSTAX file...", "Recipient Name", false},
    {3, "Another Client's Returns...", "IRSTAX File...", "Payee Name", false},
};

} // namespace

TEST_F(InformationReturnMenuSnapshot, MiscKeepsEveryItemAndItsEnabling)
{
    ExpectMenus(0, kMiscMenuSnapshot);
}

TEST_F(InformationReturnMenuSnapshot, KKeepsEveryItemAndItsEnabling)
{
    ExpectMenus(3, kKMenuSnapshot);
}

TEST_F(InformationReturnMenuSnapshot, EachFormKeepsTheCaptionsOfItsIdentity)
{
    for (const TIdentityCaptionCase& form : kIdentityCaptionCases) {
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_NE(window, nullptr) << form.Row;
        // These three items exist on each of the four forms, so the pointer is used directly.
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileImportAnotherClientsReturns"))->text(),
                  QLatin1String(form.OtherClients));
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileImportIRSTAX"))->text(), QLatin1String(form.Irstax));
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainOrderByRecipientName"))->text(), QLatin1String(form.NameOrder));
        // A form without the item gives a null pointer here, which is the expected result for rows
        // 1 to 3.
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileCustomize")) != nullptr, form.Customize) << form.Row;
        Close(window);
    }
}
