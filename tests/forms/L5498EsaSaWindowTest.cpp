// The 5498-ESA and 5498-SA windows typed into with real keys, as one table
// over the two forms: the boxes in their tab order, Totals of the 1096 and
// Verify's negative boxes; and the word for the payee in the template's
// texts, a table over the three 5498 windows.
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/ProgramSettings.h"

namespace {

// One box of a form, followed from the keyboard to the database: the widget the keys go to, what
// is typed, and the table column that must then hold the result.
struct TContributionBox {
    const char* Control;
    const char* Typed; // empty: a mark, clicked
    const char* Field;
    // Compared as the text TableColumn returns, so an amount has no padding zeros (1200.5) and a
    // clicked mark reads True.
    const char* Stored;
};

// One window and its expectations. Row picks the form in both OpenForm and FormTypeRow, so the
// window and the table that is read back stay in step.
struct TContributionCase {
    int Row;
    const char* Name;
    std::vector<TContributionBox> Boxes; // in their tab order
    const char* TotalsBox;        // a box of the 1096 amount besides Box1; none: Box1 alone
};

const std::vector<TContributionCase>& ContributionCases()
{
    // Built on the first call. The nested vectors keep this table from being constexpr like
    // kPayeeWordCases. The amounts differ from box to box, so one stored in a neighbour's field
    // fails the comparison.
    static const std::vector<TContributionCase> cases = {
        {24, "Esa",
         {{"edBox1", "2000", "Box1", "2000"}, {"edBox2", "1200.5", "Box2", "1200.5"}}, "Box2"},
        // All three kinds of account at once: nothing compares them.
        {25, "Sa",
         {{"edBox1", "101.01", "Box1", "101.01"},
          {"edBox2", "2.02", "Box2", "2.02"},
          {"edBox3", "3.03", "Box3", "3.03"},
          {"edBox4", "4.04", "Box4", "4.04"},
          {"edBox5", "20000", "Box5", "20000"},
          {"chHSA", "", "Box6HSA", "True"},
          {"chArcher", "", "Box6Archer", "True"},
          {"chMSA", "", "Box6MSA", "True"}},
         nullptr},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; failure messages then show the form's name instead of raw bytes.
void PrintTo(const TContributionCase& form, std::ostream* os)
{
    *os << form.Name;
}

class ContributionWindow : public FormWindowTest, public ::testing::WithParamInterface<TContributionCase> {
protected:
    int Row() const { return GetParam().Row; }
    // May return null, which each caller asserts on before using the window. Clearing the prompter
    // leaves only messages caused by the test itself.
    TFormTemplate* OpenRow()
    {
        TFormTemplate* window = OpenForm(Row());
        prompter.Clear(); // the reminder an empty table shows
        return window;
    }
    // Reads the column over every row of ACME's table for this form, so comparing it with a
    // one-element list also proves that exactly one return was stored.
    QStringList Stored(const char* field) const
    {
        return TableColumn(FWDM->ZOZEVidiRuroBase, FormTypeRow(Row()).TablePrefix + QStringLiteral("ACME"), field);
    }
};

// The word for the payee, as each of the three 5498 windows says it.
struct TPayeeWordCase {
    int Row;
    const char* Name;
    const char* Noun;
    // The menu item's text without its ampersand.
    const char* OrderCaption;
};
constexpr TPayeeWordCase kPayeeWordCases[] = {
    {23, "Ira", "participant", "Participant Name"},
    {24, "Esa", "beneficiary", "Beneficiary Name"},
    {25, "Sa", "participant", "Participant Name"},
};

void PrintTo(const TPayeeWordCase& form, std::ostream* os)
{
    *os << form.Name;
}

// Has no OpenRow of its own: the test adds a return before opening the window, because Delete and
// Assign need one to act on.
class PayeeWordWindow : public FormWindowTest, public ::testing::WithParamInterface<TPayeeWordCase> {
protected:
    int Row() const { return GetParam().Row; }
    QStringList Stored(const char* field) const
    {
        return TableColumn(FWDM->ZOZEVidiRuroBase, FormTypeRow(Row()).TablePrefix + QStringLiteral("ACME"), field);
    }
};

} // namespace

TEST_P(ContributionWindow, EveryBoxTypedWithRealKeysIsStoredInItsFieldInTheTabOrder)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // Qt gives keyboard focus only to widgets of the active window, so both the typing and the tab
    // order check depend on this wait.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    PressKeys(window, "muMainFileNew");
    TypeInto(window, "edTIN", QStringLiteral("412345678"));
    TypeInto(window, "edName1", QStringLiteral("JANE DOE"));
    TypeInto(window, "edStreet", QStringLiteral("1 MAIN ST"));
    TypeInto(window, "coState", QStringLiteral("ny"));
    const std::vector<TContributionBox>& boxes = GetParam().Boxes;
    // Puts the focus into the first box without typing anything, so that the walk through the tab
    // order starts there.
    TypeInto(window, boxes.front().Control, QString());
    QStringList expected;
    for (const TContributionBox& box : boxes)
        expected << QLatin1String(box.Control);
    // The starting box is part of the list, hence one step fewer than boxes: 7 steps name the 8
    // boxes of Sa, 1 step the 2 of Esa.
    EXPECT_EQ(TabOrder(int(boxes.size()) - 1), expected);
    for (const TContributionBox& box : boxes)
        TypeInto(window, box.Control, QLatin1String(box.Typed));
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    // Browse means that the save ended the edit. If it was refused, the prompts' texts are printed
    // and the test stops here, before it reads a table without the return.
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    for (const TContributionBox& box : boxes)
        EXPECT_EQ(Stored(box.Field), QStringList{QLatin1String(box.Stored)}) << box.Field;
}

// 2,000.00 and 500.00 in box 1 besides the void return's; the other box of the
// 1096 amount (ESA: box 2) adds its 1,200.00, any other box counts nowhere.
TEST_P(ContributionWindow, TheAmountOf1096LeavesTheVoidReturnAndEveryBoxNotItsOwnOut)
{
    // Sa has no second box in the 1096 amount, so it gets the same figures in Box2 and must leave
    // them out of that amount.
    const char* other = GetParam().TotalsBox ? GetParam().TotalsBox : "Box2";
    AddReturns(Row(), QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Box1", 2000.0}, {other, 0.0}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Box1", 500.0}, {other, 1200.0}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Box1", 50.0}, {other, 7.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList shown = TotalsShown(window, {"edBox1", "edBox2"});
    // The column totals on screen cover both boxes for either form: 2,000 + 500 and 0 + 1,200. The
    // void return's 50 and 7 are missing from them.
    EXPECT_EQ(shown, (QStringList{"2,500.00", "1,200.00"}));
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    // The amount is held in ten-thousandths: Esa gives (2,500 + 1,200) x 10,000 = 37,000,000, Sa
    // only 2,500 x 10,000 = 25,000,000.
    EXPECT_EQ(window->PrintRun().AmountTotal, GetParam().TotalsBox ? 37'000'000 : 25'000'000);
    EXPECT_EQ(window->PrintRun().FederalTotal, 0);
}

TEST_P(ContributionWindow, VerifyFindsEachNegativeBoxAndNothingElse)
{
    // Both returns have a full name and address and their own TIN and account, so the two negative
    // boxes of the second are all there is to find.
    AddReturns(Row(), QStringLiteral("ACME"),
               {{{"TIN", "123456781"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "ALBANY"},
                 {"State", "NY"}, {"Zip", "12207"}, {"Account", "A1"}},
                {{"TIN", "123456782"}, {"Name1", "JOHN DOE"}, {"Street", "2 MAIN ST"}, {"City", "ALBANY"},
                 {"State", "NY"}, {"Zip", "12207"}, {"Account", "A2"}, {"Box1", -1.0}, {"Box2", -2.0}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList found = VerifyIdLines(window);
    EXPECT_EQ(found, (QStringList{"ID # 2: Field \"Box1\" must not be negative",
                                  "ID # 2: Field \"Box2\" must not be negative"}));
}

TEST_P(PayeeWordWindow, ThePayeeWordReachesTheDeleteAndAssignQuestionsAndTheNameOrder)
{
    AddReturns(Row(), QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "JANE DOE"}}});
    TFormTemplate* window = OpenForm(Row());
    prompter.Clear();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RecipientNoun(), QLatin1String(GetParam().Noun));
    // The ampersand marks the menu's shortcut letter and is not part of the wording under test.
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainOrderByRecipientName"))->text().remove(u'&'),
              QLatin1String(GetParam().OrderCaption));

    // The question depends on this setting, and its answer has to be queued before the trigger
    // because it is asked while the command runs. The setting is switched off again right
    // afterwards.
    DesktopSettings().ConfirmDeletes = true;
    prompter.Answer(idNo);
    Trigger(window, QStringLiteral("muMainFileDelete"));
    DesktopSettings().ConfirmDeletes = false;
    EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Okay to delete\r\nthis %1?").arg(QLatin1String(GetParam().Noun))});
    // Answering No must leave the return in place; the Assign question below needs it too.
    EXPECT_EQ(Rows(Row()), 1);

    // Drops the delete question, so that the count of 1 below is the Assign question alone.
    prompter.Clear();
    prompter.Answer(idNo);
    Trigger(window, QStringLiteral("muMainToolsAssign"));
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_TRUE(prompter.Texts().front().startsWith(
        QStringLiteral("A unique 10 character account number will be assigned to each %1 \r\n").arg(QLatin1String(GetParam().Noun))))
        << prompter.Texts().front().toStdString();
    // One empty string: the return is still there and, after the No, has no account number.
    EXPECT_EQ(Stored("Account"), QStringList{QString()});
}

// The generator makes the form's name the suffix of the test name, so names in the table must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Forms, PayeeWordWindow, ::testing::ValuesIn(kPayeeWordCases),
                         [](const auto& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(Forms, ContributionWindow, ::testing::ValuesIn(ContributionCases()),
                         [](const auto& info) { return std::string(info.param.Name); });
