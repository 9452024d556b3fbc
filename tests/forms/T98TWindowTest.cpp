// The 1098-T window typed into with real keys: its boxes in their order, both
// payment boxes marked on a refused save, boxes 3, 8 and 9 carried into the
// next return, Student Instructions, Locate, the order and the lock of its own
// place. Its save rules, menus and e-delivery tag are in the tables of
// StudentToWagerWindowsTest.cpp.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "FormsTestSupport.h"
#include "foundation/LookupDialog.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"
#include "platform/RegSettings.h"

namespace {

constexpr int kTuitionRow = 20;

class T98TWindow : public OneFormWindowTest<kTuitionRow> {
protected:
    // The colour is read from the panel around the box, not from the edit itself, since the panel
    // is what the tests expect to turn yellow.
    QColor BoxColour(TFormTemplate* window, const char* panel)
    {
        return window->Control<TTaxPanel>(QLatin1String(panel))->Color();
    }
};

// Writes the field directly, without keys or focus, so a test can bring the table into a state
// before any box has been touched.
void Amount(TTable& table, const char* field, double value)
{
    table.FieldByName(QLatin1String(field)).SetAsFloat(value);
}

// Compared as the whole list of messages, so the line ends must match exactly and no second
// message may appear.
const QString kBothPayments = QStringLiteral("Enter either payments received OR amounts billed.\r\n\r\nDo NOT report both!");

} // namespace

TEST_F(T98TWindow, AReturnTypedIntoEveryBoxStoresEachInItsOwnFieldInTheBoxesOrder)
{
    // The city and ZIP code are given here. The state and account are typed in small letters
    // below, and the stored values show them in capitals.
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ny"));
    TypeInto(window, "edAccount", QStringLiteral("sp-77"));
    TypeInto(window, "edBox1", QStringLiteral("1500"));
    // TabOrder(9) gives ten names: the box that has the focus, here box 1 after typing, and the
    // nine stops after it.
    EXPECT_EQ(TabOrder(9), (QStringList{"edBox1", "edBox2", "chBox3", "edBox4", "edBox5", "edBox6", "chBox7",
                                        "chHalftime", "chGraduate", "edBox10"}));
    // Check boxes come with an empty text, and the stored "True" below shows that typing into them
    // ticks them. Box 2 is left out because a return with both payment amounts is refused.
    const std::pair<const char*, const char*> typed[] = {
        {"chBox3", ""}, {"edBox4", "40"}, {"edBox5", "500.5"}, {"edBox6", "6"}, {"chBox7", ""},
        {"chGraduate", ""}, {"edBox10", "10"}};
    for (const auto& [box, text] : typed)
        TypeInto(window, box, QLatin1String(text));
    // The focus leaves the last box before the save key is pressed, so the save does not start in
    // the middle of an entry.
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // Boxes that were not typed are checked too: Box2 must be stored as 0 and Halftime as False,
    // which would show a value that had landed in a neighbour's field.
    const std::pair<const char*, const char*> stored[] = {
        {"Box1", "1500"},      {"Box2", "0"},        {"Box3", "True"}, {"Box4", "40"},      {"Box5", "500.5"},
        {"Box6", "6"},         {"Box7", "True"},     {"Halftime", "False"}, {"Graduate", "True"}, {"Box10", "10"},
        {"TINType", "SSN"},    {"State", "NY"},      {"Account", "SP-77"}};
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Stored(field), QStringList{QLatin1String(value)}) << field;
}

TEST_F(T98TWindow, BothPaymentBoxesTurnYellowOnARefusedSaveUntilTheNextChange)
{
    TFormTemplate* window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    FillRequired(table);
    // Both amounts go straight into the fields, so the save itself has to find the conflict. The
    // panels must still be white before it.
    Amount(table, "Box1", 100);
    Amount(table, "Box2", 200);
    EXPECT_EQ(BoxColour(window, "pnBox1"), QColor(Qt::white));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(prompter.Texts(), QStringList{kBothPayments});
    EXPECT_EQ(BoxColour(window, "pnBox1"), QColor(Qt::yellow));
    EXPECT_EQ(BoxColour(window, "pnBox2"), QColor(Qt::yellow));
    // Box 4 is the control: the refusal marks the two boxes in conflict and not the whole form.
    EXPECT_EQ(BoxColour(window, "pnBox4"), QColor(Qt::white));
    // Leaving box 1 changes nothing; typing box 2 to zero is the next change.
    Leave();
    // A mere change of focus must not clear the mark. The yellow stays until a value changes.
    EXPECT_EQ(BoxColour(window, "pnBox1"), QColor(Qt::yellow));
    TypeInto(window, "edBox2", QStringLiteral("0"));
    Leave();
    EXPECT_EQ(BoxColour(window, "pnBox1"), QColor(Qt::white));
    EXPECT_EQ(BoxColour(window, "pnBox2"), QColor(Qt::white));
    // The refusal's text is dropped, so a failure below reports just the messages of the second
    // save.
    prompter.Clear();
    PressKeys(window, "muMainFileSaveChanges");
    EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stored("Box1"), QStringList{"100"});
}

// Boxes 3, 8 and 9 come from the last return posted, at opening from the one added last.
TEST_F(T98TWindow, BoxesThreeEightAndNineCarryIntoTheNextReturnAndTheTinTypeDoesNot)
{
    // The two returns differ in all three carried flags, so the new row tells which one it copied.
    // Both have Box7 set and the type EIN, so a False and an SSN in the new row prove that these
    // are not carried.
    AddReturns(kTuitionRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"TINType", "EIN"}, {"Box3", false}, {"Halftime", false}, {"Graduate", true},
                 {"Box7", true}},
                {{"TIN", "222222222"}, {"TINType", "EIN"}, {"Box3", true}, {"Halftime", true}, {"Graduate", false},
                 {"Box7", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // The cursor is moved to the first return on purpose. Copying from the current row would give
    // Box3 False and Graduate True, the opposite of what is expected below.
    window->Returns().First();
    Trigger(window, QStringLiteral("muMainFileNew"));
    TTable& table = window->Returns();
    // The lambda refers to the table and not to a row, so the same call reads whichever row is
    // current, first one new row and later the next.
    const auto flag = [&table](const char* field) { return table.FieldByName(QLatin1String(field)).AsBoolean(); };
    EXPECT_TRUE(flag("Box3"));
    EXPECT_TRUE(flag("Halftime"));
    EXPECT_FALSE(flag("Graduate"));
    EXPECT_FALSE(flag("Box7"));
    EXPECT_EQ(table.FieldByName(QStringLiteral("TINType")).AsString(), "SSN");
    FillRequired(table, QStringLiteral("333333333"));
    // Two of the carried flags are reversed and Halftime is left alone. The next new row must show
    // False, True, True, which is the return just posted and neither of the two added at the
    // start.
    table.FieldByName(QStringLiteral("Box3")).SetAsBoolean(false);
    table.FieldByName(QStringLiteral("Graduate")).SetAsBoolean(true);
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_FALSE(flag("Box3"));
    EXPECT_TRUE(flag("Halftime"));
    EXPECT_TRUE(flag("Graduate"));
    // The second new row is dropped, so the window is not left in an insert when the test ends.
    table.Cancel();
}

// Student Instructions opens the client dialog on its instructions page.
TEST_F(T98TWindow, StudentInstructionsOpensTheInstructionsPage)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QAction* instructions = window->MenuItem(QStringLiteral("muMainFileStudentInstructions"));
    ASSERT_NE(instructions, nullptr);
    EXPECT_EQ(instructions->text(), "Student Instructions...");
    EXPECT_EQ(instructions->statusTip(), "Additional Copy B instructions");
    Trigger(window, QStringLiteral("muMainFileStudentInstructions"));
    // The test looks at the request that reached the main window, and the request's kind tells the
    // instructions page from the dialog's other pages.
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::Instructions1098T));
}

TEST_F(T98TWindow, TheWindowNamesTheStudentAndTheFilerAndLocateShowsTheStudentsColumns)
{
    AddReturns(kTuitionRow, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "JANE DOE"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RecipientNoun(), "student");
    const std::pair<const char*, const char*> captions[] = {
        {"pnPayerInformation", "FILER'S name, street address, city, state, ZIP code, and telephone number"},
        {"pnPayerFederalId", "FILER'S Federal ID Number"},
        {"pnTIN", "STUDENT'S ID Number"},
        {"pnRecipientName", "STUDENT'S name"},
        {"pnAccountNumber", "Service Provider / Acct. No. (see instr.)"},
        {"pnOMBInformation", "OMB No. 1545-1574"},
    };
    for (const auto& [panel, caption] : captions)
        EXPECT_EQ(window->Control<TTaxPanel>(QLatin1String(panel))->Caption(), QLatin1String(caption)) << panel;
    // This form must not have the control at all, so a null pointer is the expected result and not
    // a failed lookup.
    EXPECT_EQ(window->Control(QStringLiteral("coCFSP")), nullptr);
    QStringList titles;
    for (const TLookupColumn& column : window->LocateDialog->Columns())
        titles << column.Title;
    // The list is compared as a whole, so a missing, added or moved column fails as well as a
    // wrong title.
    EXPECT_EQ(titles, (QStringList{"Student's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "Void", "Efile",
                                   "1096", "Printed"}));
    QAction* byStudent = window->MenuItem(QStringLiteral("muMainOrderByRecipientName"));
    ASSERT_NE(byStudent, nullptr);
    EXPECT_EQ(byStudent->text(), "Student Name");
    Trigger(window, QStringLiteral("muMainOrderByApartment"));
    EXPECT_EQ(window->Returns().IndexName(), "IX_APARTMENT");
    // The chosen order is looked for in the settings after the window has closed, so the close
    // must come before the read.
    Close(window);
    RegSettings settings;
    EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98T"), QString()), "IX_APARTMENT");
}

TEST_F(T98TWindow, TheLockMarksPlace21AndTheFormReopensReadOnly)
{
    // Places count from one and rows from zero, so row 20 has place 21.
    ExpectLockMarksPlace(kTuitionRow + 1);
}

TEST_F(T98TWindow, SetPasswordStoresTheDigestInPassword8)
{
    // The field's name is given literally because each form's password has a field of its own, and
    // a wrong one would lock a different form.
    ExpectPasswordStoredIn("Password8", QStringLiteral("tuition"));
}

// The W-9 button names the students' W-9S, its status too.
TEST_F(T98TWindow, TheW9ButtonReadsW9SAndItsStatusNamesTheW9S)
{
    AddReturns(kTuitionRow, QStringLiteral("ACME"), {{{"TIN", "111111111"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    auto* button = window->Control<QToolButton>(QStringLiteral("sbW9"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "W-9S");
    EXPECT_EQ(button->toolTip(), "W-9 status");
    QTest::mouseClick(button, Qt::LeftButton);
    // Stops the test when nothing was notified, since last() must not be called on an empty list.
    // The notification holds the title and the text with a bar between them.
    ASSERT_FALSE(main->Notifications.isEmpty());
    EXPECT_EQ(main->Notifications.last(), "W-9S Status|Date W-9S was printed is unknown");
}

// The e-mail box stands between Foreign and box 1, a stop only while a return is new.
TEST_F(T98TWindow, TheEmailIsATabStopAfterForeignOnlyWhileInserting)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ny"));
    window->Control(QStringLiteral("chForeign"))->setFocus();
    // TabOrder(2) gives the starting box and two stops. The e-mail box is reached here because the
    // return is still being inserted.
    EXPECT_EQ(TabOrder(2), (QStringList{"chForeign", "edEmail", "edBox1"}));
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // The focus is put back on the same box after the save, so the two walks differ only in the
    // table's state. Now one step from Foreign reaches box 1.
    window->Control(QStringLiteral("chForeign"))->setFocus();
    EXPECT_EQ(TabOrder(1), (QStringList{"chForeign", "edBox1"}));
}
