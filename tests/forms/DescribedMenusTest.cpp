// A form that gives menu rows of its own, as the wage statements do: its
// captions and keys, a row enabled by a client flag or by a control, a row
// whose command comes later and so runs nothing, the W-3 marks and the
// numbering on the form's own item. Driven by key presses and open menus.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <string>
#include <vector>

#include "FormsTestSupport.h"
#include "forms/misc/fmMISC.h"
#include "foundation/ToolButton.h"

namespace {

using R = TMenuRule;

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
constexpr TMenuRow kOwnImport[] = {
    {"muMainFileImportAnotherClientsReturns", "Another Client's W-2s...", "", false, R::ImportAny},
    {"muMainFileImportW2REPORT", "W2REPORT (EFW2) File...", "Ctrl+W", false, R::ImportAny, nullptr, nullptr, true},
};
constexpr TMenuRow kOwnFileTail[] = {
    {"muMainFilePrintControl", "Control Report", "Ctrl+P", false, R::Open, nullptr, nullptr, true},
    {"muMainFileStateLocalWageReport", "State && Local Wage Report", "Ctrl+S", true, R::Open, nullptr, nullptr, true},
    {"muMainFileExit", "Exit this Form", "F10", false, R::Always},
};
constexpr TMenuRow kOwnTools[] = {
    {"muMainToolsClearW3Indicators", "Clear W-3 Indicators...", "", false, R::Ready},
    {"muMainToolsSetW3Indicators", "Set W-3 Indicators...", "", true, R::Ready},
    {"muMainToolsAssignControlNumbers", "Assign Control Numbers...", "", false, R::Ready, "W2SetControl"},
    {"muMainToolsComputeFICA", "Compute FICA for All Employees...", "", false, R::Ready, nullptr, "edRents"},
};
constexpr TOrderRow kOwnOrders[] = {
    {"muMainOrderByControl", "Control Number", "IX_ACCOUNT"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID (SSN)", "IX_TIN"},
};
constexpr const char kOwnConfirmation[] = "A unique number will be assigned to each return without one.";

const TFormDescription& OwnMenusDescription()
{
    static const TFormDescription form = [] {
        TFormDescription own = MiscDescription();
        own.Menus = {kOwnFileHead, kOwnImport, kOwnFileTail, kOwnTools, kOwnOrders};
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
    for (QAction* item : window->findChild<QMenu*>(QLatin1String(menu))->actions())
        lines.push_back(item->isSeparator()
                            ? std::string("-")
                            : (item->objectName() + u'|' + item->text() + u'|'
                               + item->shortcut().toString(QKeySequence::PortableText))
                                  .toStdString());
    return lines;
}

class DescribedMenus : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        RegisterFormWindowClass(0, [] { return new TFormTemplate(OwnMenusDescription()); });
        AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ONE"}},
                                               {{"TIN", "222222222"}, {"Name1", "TWO"}}});
        window = OpenForm(0);
        ASSERT_NE(window, nullptr);
        prompter.Clear();
    }
    bool Enabled(const char* menu, const char* item)
    {
        ShowMenu(window, QLatin1String(menu));
        return window->MenuItem(QLatin1String(item))->isEnabled();
    }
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

    ShowMenu(window, QStringLiteral("muMainOrderBy"));
    Trigger(window, QStringLiteral("muMainOrderByTaxpayerID"));
    EXPECT_EQ(window->Returns().IndexName(), "IX_TIN");
}

TEST_F(DescribedMenus, ARowWhoseCommandComesLaterRunsNothing)
{
    int totalsPrompts = 0;
    prompter.SetResponder([&](const TPromptRequest& request) {
        ++totalsPrompts;
        return int(request.Kind == TPromptKind::InfoAt ? idOK : idNo); // the totals, no screen print
    });
    EXPECT_TRUE(Enabled("muMainFile", "muMainFileTotals"));
    Press(window, Qt::Key_F9);
    Press(window, Qt::Key_P, Qt::ControlModifier);
    // Ctrl+W is the form's item, not the frame's Close.
    const QPointer<TFormTemplate> open = window;
    Press(window, Qt::Key_W, Qt::ControlModifier);
    ASSERT_FALSE(open.isNull());
    main->Button(TFormButton::Totals)->click();
    EXPECT_EQ(totalsPrompts, 0);
    EXPECT_TRUE(prompter.Dialogs().isEmpty());
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);

    // The same key and button run the Totals of a form that connects them.
    Close(window);
    RegisterFormWindowClass(0, [] { return new TFormTemplate(MiscDescription()); });
    window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    Press(window, Qt::Key_F9);
    EXPECT_GT(totalsPrompts, 0);
    const int afterKey = totalsPrompts;
    main->Button(TFormButton::Totals)->click();
    EXPECT_GT(totalsPrompts, afterKey);
}

TEST_F(DescribedMenus, AClientFlagAndAControlEnableTheirRows)
{
    int fica = 0;
    for (const char* name : {"muMainFileComputeFICA", "muMainToolsComputeFICA"})
        QObject::connect(window->MenuItem(QLatin1String(name)), &QAction::triggered, [&] { ++fica; });
    auto* followed = window->Control<QLineEdit>(QStringLiteral("edRents"));
    ASSERT_NE(followed, nullptr);

    followed->setEnabled(false);
    Press(window, Qt::Key_F6);
    EXPECT_EQ(fica, 0);
    EXPECT_FALSE(Enabled("muMainTools", "muMainToolsComputeFICA"));
    followed->setEnabled(true);
    Press(window, Qt::Key_F6);
    EXPECT_EQ(fica, 1);
    EXPECT_TRUE(Enabled("muMainTools", "muMainToolsComputeFICA"));

    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2SetControl"), false);
    EXPECT_FALSE(Enabled("muMainTools", "muMainToolsAssignControlNumbers"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2SetControl"), true);
    EXPECT_TRUE(Enabled("muMainTools", "muMainToolsAssignControlNumbers"));
    // The form's numbering item runs the template's numbering with its own words.
    prompter.Answer(idNo);
    Trigger(window, QStringLiteral("muMainToolsAssignControlNumbers"));
    EXPECT_EQ(prompter.Count(), 1);
    EXPECT_TRUE(prompter.Last().Text.contains(QLatin1String(kOwnConfirmation)));

    // Editing, the Ready rows are off whatever the flag and the control say.
    window->Returns().Edit();
    EXPECT_FALSE(Enabled("muMainTools", "muMainToolsAssignControlNumbers"));
    EXPECT_FALSE(Enabled("muMainTools", "muMainToolsComputeFICA"));
    EXPECT_TRUE(Enabled("muMainFile", "muMainFileComputeFICA"));
    window->Returns().Cancel();
}

TEST_F(DescribedMenus, TheW3RowsSetAndClearTheSummaryMark)
{
    EXPECT_EQ(SummaryMarks(), (QStringList{"", ""}));
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); }); // the whole file
    ShowMenu(window, QStringLiteral("muMainTools"));
    Trigger(window, QStringLiteral("muMainToolsSetW3Indicators"));
    EXPECT_EQ(SummaryMarks(), (QStringList{"True", "True"}));
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
    ShowMenu(window, QStringLiteral("muMainTools"));
    Trigger(window, QStringLiteral("muMainToolsClearW3Indicators"));
    EXPECT_EQ(SummaryMarks(), (QStringList{"False", "False"}));
    EXPECT_EQ(prompter.Dialogs().size(), 2);
}
