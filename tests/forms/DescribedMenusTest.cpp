// A form that gives menu rows of its own, as the wage statements do: its
// captions and keys, a row enabled by a client flag or by a control, a row
// whose command comes later and so runs nothing, the W-3 marks and the
// numbering on the form's own item. Driven by key presses and open menus.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <string>
#include <vector>

#include "FormsTestSupport.h"
#include "forms/a/fmA.h"
#include "forms/b/fmB.h"
#include "forms/c/fmC.h"
#include "forms/cap/fmCAP.h"
#include "forms/g/fmG.h"
#include "forms/h/fmH.h"
#include "forms/ltc/fmLTC.h"
#include "forms/misc/fmMISC.h"
#include "forms/oid/fmOID.h"
#include "forms/patr/fmPATR.h"
#include "forms/q/fmQ.h"
#include "forms/r/fmR.h"
#include "forms/s/fmS.h"
#include "foundation/LookupDialog.h"
#include "foundation/ToolButton.h"
#include "frame/FormMenus.h"

namespace {

using R = TMenuRule;

// Each row gives the item's name, caption and key, whether a separator follows it, and the rule
// that enables it. After these come a client flag, a control to follow, and a mark for a row whose
// command comes later. The separator falls after the row: User Information has true, so the line
// stands between it and New.
constexpr TMenuRow kOwnFileHead[] = {
    {"muMainFileClient", "Client ID + Form", "", false, R::Always},
    {"muMainFileUserInformation", "User Information", "Ctrl+U", true, R::VisibleWithRecords},
    {"muMainFileNew", "New", "Ins", false, R::CanAdd},
    {"muMainFileLocate", "Locate...", "F5", false, R::BrowseRecords},
    {"muMainFileTotals", "Totals", "F9", true, R::BrowseRecords, nullptr, nullptr, true},
    {"muMainFileComputeFICA", "Compute FICA", "F6", false, R::Always, nullptr, "edRents"},
    {"muMainFileSaveChanges", "Save", "F8", false, R::Editing},
    {"muMainFileCancelChanges", "Cancel ", "Ctrl+F8", true, R::Editing},
};
// These rows fill the Import submenu, which the File menu places between the head rows and the
// tail rows.
constexpr TMenuRow kOwnImport[] = {
    {"muMainFileImportAnotherClientsReturns", "Another Client's W-2s...", "", false, R::ImportAny},
    {"muMainFileImportW2REPORT", "W2REPORT (EFW2) File...", "Ctrl+W", false, R::ImportAny, nullptr, nullptr, true},
};
// The doubled ampersand is how Qt shows a single one in a caption. The first two rows are marked
// as having no command yet, yet they keep their keys.
constexpr TMenuRow kOwnFileTail[] = {
    {"muMainFilePrintControl", "Control Report", "Ctrl+P", false, R::Open, nullptr, nullptr, true},
    {"muMainFileStateLocalWageReport", "State && Local Wage Report", "Ctrl+S", true, R::Open, nullptr, nullptr, true},
    {"muMainFileExit", "Exit this Form", "F10", false, R::Always},
};
// The numbering row depends on the client flag W2SetControl and the last row on the control
// edRents, both in addition to the Ready rule.
constexpr TMenuRow kOwnTools[] = {
    {"muMainToolsClearW3Indicators", "Clear W-3 Indicators...", "", false, R::Ready},
    {"muMainToolsSetW3Indicators", "Set W-3 Indicators...", "", true, R::Ready},
    {"muMainToolsAssignControlNumbers", "Assign Control Numbers...", "", false, R::Ready, "W2SetControl"},
    {"muMainToolsComputeFICA", "Compute FICA for All Employees...", "", false, R::Ready, nullptr, "edRents"},
};
// The third value is the index the returns are sorted by once the row is chosen.
constexpr TOrderRow kOwnOrders[] = {
    {"muMainOrderByControl", "Control Number", "IX_ACCOUNT"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID (SSN)", "IX_TIN"},
};
// Named because the description and the test of the numbering prompt must use the same words.
constexpr const char kOwnConfirmation[] = "A unique number will be assigned to each return without one.";

// Starts from a copy of the 1099-MISC description and replaces just its menus and numbering.
// Columns and controls such as Account and edRents therefore still exist, and the window can stand
// on row 0 with that form's table. The shared description itself is not changed.
const TFormDescription& OwnMenusDescription()
{
    static const TFormDescription form = [] {
        TFormDescription own = MiscDescription();
        // The lists go in by position: File head, Import, File tail, Tools, Order By.
        own.Menus = {kOwnFileHead, kOwnImport, kOwnFileTail, kOwnTools, kOwnOrders};
        // The first name must match the row in the Tools list, which ties the form's own item to
        // the template's numbering; Account is the column numbered.
        own.Numbering = {"muMainToolsAssignControlNumbers", "Account", "Name1", kOwnConfirmation,
                         "Control number assignment complete."};
        return own;
    }();
    return form;
}

// name|caption|keys, "-" for a separator, of one menu.
std::vector<std::string> MenuLines(TFormTemplate* window, const char* menu)
{
    std::vector<std::string> lines;
    // The menu must exist, as the result is used without a check. Shortcuts are written as
    // portable text, so "Ctrl+U" compares equal on every platform.
    for (QAction* item : window->findChild<QMenu*>(QLatin1String(menu))->actions())
        lines.push_back(item->isSeparator()
                            ? std::string("-")
                            : (item->objectName() + u'|' + item->text() + u'|'
                               + item->shortcut().toString(QKeySequence::PortableText))
                                  .toStdString());
    return lines;
}

// Every test starts with the form's own menus on row 0, two stored returns, an open window and no
// prompts counted.
class DescribedMenus : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        // The registration has to come before OpenForm, which makes the window from the class
        // registered for the row.
        RegisterFormWindowClass(0, [] { return new TFormTemplate(OwnMenusDescription()); });
        AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ONE"}},
                                               {{"TIN", "222222222"}, {"Name1", "TWO"}}});
        window = OpenForm(0);
        ASSERT_NE(window, nullptr);
        // Drops whatever was shown during opening, so a test can count its own prompts from zero.
        prompter.Clear();
    }
    // Opens the menu before it asks the item, so the answer is the state a user would see in the
    // open menu.
    bool Enabled(const char* menu, const char* item)
    {
        ShowMenu(window, QLatin1String(menu));
        return window->MenuItem(QLatin1String(item))->isEnabled();
    }
    // Refreshes before reading, so marks written outside this table object are seen too. Returns
    // one text per return in table order and leaves the table at its end.
    QStringList SummaryMarks()
    {
        QStringList marks;
        TTable& table = window->Returns();
        table.Refresh();
        for (table.First(); !table.Eof(); table.Next())
            marks << table.FieldByName(QStringLiteral("Summary")).AsString();
        return marks;
    }

    TFormTemplate* window = nullptr;
};

} // namespace

TEST_F(DescribedMenus, TheFormsRowsStandInTheirOrderWithTheirCaptionsAndKeys)
{
    // The list is exact, so it also proves where the separators fall: one after each row with true
    // in its fourth value, one per place. The space in "Cancel " is part of the caption and is
    // compared as well.
    EXPECT_EQ(MenuLines(window, "muMainFile"),
              (std::vector<std::string>{"muMainFileClient|Client ID + Form|", "muMainFileUserInformation|User Information|Ctrl+U", "-",
                                        "muMainFileNew|New|Ins", "muMainFileLocate|Locate...|F5", "muMainFileTotals|Totals|F9", "-",
                                        "muMainFileComputeFICA|Compute FICA|F6", "muMainFileSaveChanges|Save|F8",
                                        "muMainFileCancelChanges|Cancel |Ctrl+F8", "-", "muMainFileImport|Import|",
                                        "muMainFilePrintControl|Control Report|Ctrl+P",
                                        "muMainFileStateLocalWageReport|State && Local Wage Report|Ctrl+S", "-",
                                        "muMainFileExit|Exit this Form|F10"}));
    EXPECT_EQ(MenuLines(window, "muMainFileImport"),
              (std::vector<std::string>{"muMainFileImportAnotherClientsReturns|Another Client's W-2s...|",
                                        "muMainFileImportW2REPORT|W2REPORT (EFW2) File...|Ctrl+W"}));
    EXPECT_EQ(MenuLines(window, "muMainTools"),
              (std::vector<std::string>{"muMainToolsClearW3Indicators|Clear W-3 Indicators...|",
                                        "muMainToolsSetW3Indicators|Set W-3 Indicators...|", "-",
                                        "muMainToolsAssignControlNumbers|Assign Control Numbers...|",
                                        "muMainToolsComputeFICA|Compute FICA for All Employees...|"}));
    EXPECT_EQ(MenuLines(window, "muMainOrderBy"),
              (std::vector<std::string>{"muMainOrderByControl|Control Number|", "muMainOrderBySequence|Natural Order|",
                                        "muMainOrderByTaxpayerID|Taxpayer ID (SSN)|"}));
    // The information returns' own items and captions stay with them.
    for (const char* name : {"muMainFileCustomize", "muMainFileImportIRSTAX", "muMainToolsVerify", "muMainToolsAssign"})
        EXPECT_EQ(window->MenuItem(QLatin1String(name)), nullptr) << name;

    // Choosing the row must change the index of the open table, not just the look of the menu.
    ShowMenu(window, QStringLiteral("muMainOrderBy"));
    Trigger(window, QStringLiteral("muMainOrderByTaxpayerID"));
    EXPECT_EQ(window->Returns().IndexName(), "IX_TIN");
}

TEST_F(DescribedMenus, ARowWhoseCommandComesLaterRunsNothing)
{
    int totalsPrompts = 0;
    // Every prompt is counted before it is answered, so a zero below means that no prompt appeared
    // at all.
    prompter.SetResponder([&](const TPromptRequest& request) {
        ++totalsPrompts;
        return int(request.Kind == TPromptKind::InfoAt ? idOK : idNo); // the totals, no screen print
    });
    // The row is enabled although it runs nothing. This rules out that F9 stays silent just
    // because the item is off.
    EXPECT_TRUE(Enabled("muMainFile", "muMainFileTotals"));
    Press(window, Qt::Key_F9);
    Press(window, Qt::Key_P, Qt::ControlModifier);
    // Ctrl+W is the form's item, not the frame's Close.
    const QPointer<TFormTemplate> open = window;
    Press(window, Qt::Key_W, Qt::ControlModifier);
    ASSERT_FALSE(open.isNull());
    // The frame's Totals button must stay silent as well, not only the menu key.
    main->Button(TFormButton::Totals)->click();
    EXPECT_EQ(totalsPrompts, 0);
    EXPECT_TRUE(prompter.Dialogs().isEmpty());
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);

    // The same key and button run the Totals of a form that connects them.
    Close(window);
    // This half is the counter-check: with the same responder and the plain 1099-MISC menus the
    // count must rise, so the zeros above cannot come from a key or button that never arrives.
    RegisterFormWindowClass(0, [] { return new TFormTemplate(MiscDescription()); });
    window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    Press(window, Qt::Key_F9);
    EXPECT_GT(totalsPrompts, 0);
    // Keeps the count after the key, so that the button has to raise it by itself.
    const int afterKey = totalsPrompts;
    main->Button(TFormButton::Totals)->click();
    EXPECT_GT(totalsPrompts, afterKey);
}

TEST_F(DescribedMenus, AClientFlagAndAControlEnableTheirRows)
{
    int fica = 0;
    // Both items add to the same counter, but F6 belongs to the File row alone, so each press can
    // add at most one.
    for (const char* name : {"muMainFileComputeFICA", "muMainToolsComputeFICA"})
        QObject::connect(window->MenuItem(QLatin1String(name)), &QAction::triggered, [&] { ++fica; });
    auto* followed = window->Control<QLineEdit>(QStringLiteral("edRents"));
    ASSERT_NE(followed, nullptr);

    // No menu is opened between changing the control and pressing F6, so the shortcut itself must
    // follow the control. The press adds nothing while it is disabled and exactly one once it is
    // enabled.
    followed->setEnabled(false);
    Press(window, Qt::Key_F6);
    EXPECT_EQ(fica, 0);
    EXPECT_FALSE(Enabled("muMainTools", "muMainToolsComputeFICA"));
    followed->setEnabled(true);
    Press(window, Qt::Key_F6);
    EXPECT_EQ(fica, 1);
    EXPECT_TRUE(Enabled("muMainTools", "muMainToolsComputeFICA"));

    // The flag is changed in the client's record while the window is open, and the next opening of
    // the menu must already follow it.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2SetControl"), false);
    EXPECT_FALSE(Enabled("muMainTools", "muMainToolsAssignControlNumbers"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2SetControl"), true);
    EXPECT_TRUE(Enabled("muMainTools", "muMainToolsAssignControlNumbers"));
    // The form's numbering item runs the template's numbering with its own words.
    prompter.Answer(idNo);
    Trigger(window, QStringLiteral("muMainToolsAssignControlNumbers"));
    // The answer No ends the numbering at its question. A second prompt would mean it had gone on
    // to the completion message.
    EXPECT_EQ(prompter.Count(), 1);
    EXPECT_TRUE(prompter.Last().Text.contains(QLatin1String(kOwnConfirmation)));

    // Editing, the Ready rows are off whatever the flag and the control say.
    window->Returns().Edit();
    EXPECT_FALSE(Enabled("muMainTools", "muMainToolsAssignControlNumbers"));
    EXPECT_FALSE(Enabled("muMainTools", "muMainToolsComputeFICA"));
    // The File row has the rule Always, so editing does not switch it off; its control is still
    // enabled here.
    EXPECT_TRUE(Enabled("muMainFile", "muMainFileComputeFICA"));
    // Drops the edit, so the test does not end with a return half changed.
    window->Returns().Cancel();
}

TEST_F(DescribedMenus, TheW3RowsSetAndClearTheSummaryMark)
{
    // A new return has a blank mark, which is neither "True" nor "False".
    EXPECT_EQ(SummaryMarks(), (QStringList{"", ""}));
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); }); // the whole file
    ShowMenu(window, QStringLiteral("muMainTools"));
    Trigger(window, QStringLiteral("muMainToolsSetW3Indicators"));
    EXPECT_EQ(SummaryMarks(), (QStringList{"True", "True"}));
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
    ShowMenu(window, QStringLiteral("muMainTools"));
    Trigger(window, QStringLiteral("muMainToolsClearW3Indicators"));
    // Clearing writes "False" and does not bring back the blank, so a cleared return differs from
    // one that was never marked.
    EXPECT_EQ(SummaryMarks(), (QStringList{"False", "False"}));
    // One dialog for each command, so neither ran without asking for its range.
    EXPECT_EQ(prompter.Dialogs().size(), 2);
}

namespace {

// The information returns' rows that follow a column of the table or the
// form type's TIN matching: which of them a form shows.
struct TFollowingRowsCase {
    const char* Name;
    const TFormDescription& (*Description)();
    int Row; // the form-type row the description is put on
    // The results expected for the CFSP exception report, for the account item and order, and for
    // the TIN error report, in that order.
    bool Cfsp, Account, TinMatching;
    bool WithoutAccount = false; // the description's table taken as one without an account column
    bool Instructions = false;   // the recipients' instructions on the File menu
};

// Plain forwarders of one signature for the case table; a description is fetched when the loop
// calls its function.
const TFormDescription& MiscOf() { return MiscDescription(); }
const TFormDescription& AOf() { return ADescription(); }
const TFormDescription& BOf() { return BDescription(); }
const TFormDescription& COf() { return CDescription(); }
const TFormDescription& CapOf() { return CapDescription(); }
const TFormDescription& GOf() { return GDescription(); }
const TFormDescription& HOf() { return HDescription(); }
const TFormDescription& OidOf() { return OidDescription(); }
const TFormDescription& PatrOf() { return PatrDescription(); }
const TFormDescription& LtcOf() { return LtcDescription(); }
const TFormDescription& QOf() { return QDescription(); }
const TFormDescription& ROf() { return RDescription(); }
const TFormDescription& SOf() { return SDescription(); }

// The description brings the columns and the row number brings the TIN matching. The two cases
// with AOf show this: on row 6 the TIN error report is expected, on row 21 it is not, while CFSP
// and Account give the same result in both.
const TFollowingRowsCase kFollowingRowsCases[] = {
    {"every column", MiscOf, 0, true, true, true},
    {"no CFSP (1099-A)", AOf, 6, false, true, true},
    {"no CFSP (1099-B)", BOf, 7, false, true, true},
    {"no CFSP (1099-C)", COf, 8, false, true, true},
    {"no CFSP (1099-CAP)", CapOf, 9, false, true, true},
    {"CFSP (1099-G)", GOf, 10, true, true, true},
    {"CFSP (1099-OID)", OidOf, 4, true, true, true},
    {"CFSP (1099-PATR)", PatrOf, 5, true, true, true},
    {"no CFSP (1099-LTC)", LtcOf, 15, false, true, true},
    {"no CFSP (1099-Q)", QOf, 12, false, true, true},
    {"no CFSP (1099-S)", SOf, 14, false, true, true},
    {"CFSP and the recipients' instructions (1099-R)", ROf, 13, true, true, true, false, true},
    {"no CFSP and no account", WinnerHeadDescription, 28, false, false, true},
    {"no TIN matching (3921)", AOf, 21, false, true, false},
    {"no account, the shared orders (1099-H)", HOf, 11, false, false, true},
};

// The bar is added to the name before comparing, so "muMainToolsAssign" does not match a line that
// begins with "muMainToolsAssignControlNumbers|". A line counts only if it starts with the name.
bool MenuShows(const std::vector<std::string>& lines, const char* name)
{
    const std::string head = std::string(name) + '|';
    for (const std::string& line : lines)
        if (line.rfind(head, 0) == 0)
            return true;
    return false;
}

} // namespace

// Asks the row rules directly and opens no window, so any description can be paired with any
// form-type row.
TEST(DescribedMenuRows, TheSharedRowsFollowTheTablesColumnsAndTinMatching)
{
    for (const TFollowingRowsCase& c : kFollowingRowsCases) {
        SCOPED_TRACE(c.Name);
        // A copy, because the row number is changed for the case and the shared description must
        // stay as it is for the other tests.
        TFormDescription form = c.Description();
        form.Identity.Row = c.Row;
        if (c.WithoutAccount)
            form.Columns.Account = false;
        // Taken after the changes to the copy, so the menus belong to the form as the case
        // describes it.
        const TFormMenus menus = MenusOf(form);
        // False means either that the list has no such row or that the row is hidden for this
        // form. The expectations of true therefore also prove that the row exists.
        const auto shows = [&](std::span<const TMenuRow> rows, const char* name) {
            for (const TMenuRow& row : rows)
                if (qstrcmp(row.Name, name) == 0)
                    return ShowsMenuRow(form, row);
            return false;
        };
        const auto orders = [&](const char* name) {
            for (const TOrderRow& row : menus.Orders)
                if (qstrcmp(row.Name, name) == 0)
                    return ShowsOrderRow(form, row);
            return false;
        };
        EXPECT_EQ(shows(menus.FileTail, "muMainFileCFSPExceptionReport"), c.Cfsp);
        EXPECT_EQ(shows(menus.Tools, "muMainToolsAssign"), c.Account);
        EXPECT_EQ(orders("muMainOrderByAccount"), c.Account);
        EXPECT_EQ(shows(menus.FileTail, "muMainFileTINErrorReport"), c.TinMatching);
        // Expected for the 1099-R case alone, the one row of the table that sets Instructions.
        EXPECT_EQ(shows(menus.FileTail, "muMainFilePrintInstructions"), c.Instructions);
        // Every other row stands.
        EXPECT_TRUE(shows(menus.FileTail, "muMainFileMissingTINReport"));
        EXPECT_TRUE(orders("muMainOrderByApartment"));
        EXPECT_TRUE(shows(menus.Tools, "muMainToolsUpdateTaxpayerDatabase"));
    }
}

// Has no setup of its own, so these tests open the windows registered for the real rows and not
// the made-up menus.
class DescribedMenuWindows : public FormWindowTest {};

TEST_F(DescribedMenuWindows, LocateShowsAnAccountColumnOnlyForATableWithOne)
{
    // Row 6 has an account column and row 11 has none.
    for (const auto& [row, account] : {std::pair{6, true}, std::pair{11, false}}) {
        SCOPED_TRACE(row);
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        QStringList fields;
        for (const TLookupColumn& column : window->LocateDialog->Columns())
            fields << column.Field;
        EXPECT_EQ(fields.contains(QStringLiteral("Account")), account) << fields.join(u',').toStdString();
        // Checks the place as well as the presence: the account column stands before Zip, so
        // leaving it out moves Zip from index 4 to 3 and must leave no gap.
        EXPECT_EQ(fields.indexOf(QStringLiteral("Zip")), account ? 4 : 3);
        // Each window is closed before the next row is opened.
        Close(window);
    }
}

TEST_F(DescribedMenuWindows, AWindowWithoutAColumnLeavesItsItemsOutAndKeepsTheSeparators)
{
    // The second value says whether the form lacks an account column. None of the four has the
    // CFSP column.
    const auto cases = {std::pair{6, false}, std::pair{7, false}, std::pair{11, true}, std::pair{28, true}};
    for (const auto& [row, noAccount] : cases) {
        SCOPED_TRACE(row);
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        const std::vector<std::string> file = MenuLines(window, "muMainFile");
        EXPECT_FALSE(MenuShows(file, "muMainFileCFSPExceptionReport"));
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport")), nullptr);
        // Searches for the whole line with its caption and key. The check that it was found must
        // come first, because the next two lines are read relative to it.
        const auto registerAt = std::find(file.begin(), file.end(), "muMainFileRegisterListing|Register Listing|Ctrl+R");
        ASSERT_NE(registerAt, file.end());
        // With the CFSP report left out, exactly one separator must remain between Register
        // Listing and the Missing TIN Register.
        EXPECT_EQ(*(registerAt + 1), "-");
        EXPECT_EQ(*(registerAt + 2), "muMainFileMissingTINReport|Missing TIN Register|Ctrl+T");
        EXPECT_EQ(MenuShows(MenuLines(window, "muMainOrderBy"), "muMainOrderByAccount"), !noAccount);
        const std::vector<std::string> tools = MenuLines(window, "muMainTools");
        EXPECT_EQ(MenuShows(tools, "muMainToolsAssign"), !noAccount);
        // A row that depends on no column must stay, so the menu has not lost more than the
        // account item.
        EXPECT_TRUE(MenuShows(tools, "muMainToolsUpdateTaxpayerDatabase"));
        // No two separators side by side.
        for (const auto* menu : {&file, &tools}) {
            // Starts at 1 because each line is compared with the one before it; the index is
            // printed to show where a double separator stands.
            for (std::size_t i = 1; i < menu->size(); ++i)
                EXPECT_FALSE((*menu)[i] == "-" && (*menu)[i - 1] == "-") << i;
        }
        Close(window);
    }
}
