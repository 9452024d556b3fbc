// The 1098-T window typed into with real keys: its boxes in their order, the
// save rules as one table (payments received or amounts billed, never both,
// after the duplicate TIN), boxes 3, 8 and 9 carried into the next return,
// Student Instructions under system printing only, Locate, the order and the
// lock of its own place.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "FormsTestSupport.h"
#include "foundation/LookupDialog.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"
#include "platform/RegSettings.h"

namespace {

constexpr int kTuitionRow = 20;

class T98TWindow : public OneFormWindowTest<kTuitionRow> {
protected:
    QColor BoxColour(TFormTemplate* window, const char* panel)
    {
        return window->Control<TTaxPanel>(QLatin1String(panel))->Color();
    }
};

void Amount(TTable& table, const char* field, double value)
{
    table.FieldByName(QLatin1String(field)).SetAsFloat(value);
}

const QString kBothPayments = QStringLiteral("Enter either payments received OR amounts billed.\r\n\r\nDo NOT report both!");

} // namespace

TEST_F(T98TWindow, AReturnTypedIntoEveryBoxStoresEachInItsOwnFieldInTheBoxesOrder)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ny"));
    TypeInto(window, "edAccount", QStringLiteral("sp-77"));
    TypeInto(window, "edBox1", QStringLiteral("1500"));
    EXPECT_EQ(TabOrder(9), (QStringList{"edBox1", "edBox2", "chBox3", "edBox4", "edBox5", "edBox6", "chBox7",
                                        "chHalftime", "chGraduate", "edBox10"}));
    const std::pair<const char*, const char*> typed[] = {
        {"chBox3", ""}, {"edBox4", "40"}, {"edBox5", "500.5"}, {"edBox6", "6"}, {"chBox7", ""},
        {"chGraduate", ""}, {"edBox10", "10"}};
    for (const auto& [box, text] : typed)
        TypeInto(window, box, QLatin1String(text));
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    const std::pair<const char*, const char*> stored[] = {
        {"Box1", "1500"},      {"Box2", "0"},        {"Box3", "True"}, {"Box4", "40"},      {"Box5", "500.5"},
        {"Box6", "6"},         {"Box7", "True"},     {"Halftime", "False"}, {"Graduate", "True"}, {"Box10", "10"},
        {"TINType", "SSN"},    {"State", "NY"},      {"Account", "SP-77"}};
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Stored(field), QStringList{QLatin1String(value)}) << field;
}

// One table of the window's save rules: the change to a return that saves,
// the answers given, and what the window shows after Save.
TEST_F(T98TWindow, SaveRulesRefuseInTheirOrderWithTheirMessageFocusAndRowState)
{
    struct TCase {
        const char* Name;
        bool Correction;
        std::function<void(TTable&)> Change;
        std::vector<int> Answers;
        QStringList Texts;
        const char* Focus;      // none: not looked at
        TDataSetState State;
        int Rows;               // the returns on file afterwards, one stored before
        bool AutoInsert = false;
    };
    const auto set = [](const char* field, const char* value) {
        return [=](TTable& t) { t.FieldByName(QLatin1String(field)).SetAsString(QLatin1String(value)); };
    };
    const auto both = [](TTable& t) {
        Amount(t, "Box1", 100);
        Amount(t, "Box2", 200);
    };
    const QString onFile = QStringLiteral("Taxpayer ID \"111111111\" is already on file!\r\n\r\nOkay to post?");
    const std::vector<TCase> cases = {
        {"saves", false, [](TTable&) {}, {}, {}, nullptr, TDataSetState::Browse, 2},
        {"blank TIN", false, set("TIN", ""), {}, {LoadStr(517)}, "edTIN", TDataSetState::Insert, 1},
        {"TIN with N/A", false, set("TINType", "N/A"), {}, {LoadStr(518)}, "coTINType", TDataSetState::Insert, 1},
        {"no TIN with N/A", false, [](TTable& t) { t.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("N/A"));
                                                  t.FieldByName(QStringLiteral("TIN")).Clear(); },
         {}, {}, nullptr, TDataSetState::Browse, 2},
        {"no name", false, set("Name1", ""), {}, {"Field \"Name Line 1\" requires input."}, "edName1",
         TDataSetState::Insert, 1},
        {"no street", false, set("Street", ""), {}, {"Field \"Street Address\" requires input."}, "edStreet",
         TDataSetState::Insert, 1},
        {"no state", false, set("State", ""), {}, {"Field \"State\" requires input."}, "coState",
         TDataSetState::Insert, 1},
        {"foreign without state", false, [](TTable& t) { t.FieldByName(QStringLiteral("Foreign")).SetAsBoolean(true);
                                                        t.FieldByName(QStringLiteral("State")).Clear(); },
         {}, {}, nullptr, TDataSetState::Browse, 2},
        {"correction without mark", true, [](TTable&) {}, {}, {LoadStr(1046) + u'.'}, "chCorrectedG",
         TDataSetState::Insert, 1},
        {"correction needs no name", true, [](TTable& t) { t.FieldByName(QStringLiteral("CorrectedC")).SetAsBoolean(true);
                                                          t.FieldByName(QStringLiteral("Name1")).Clear();
                                                          t.FieldByName(QStringLiteral("State")).Clear(); },
         {}, {}, nullptr, TDataSetState::Browse, 2},
        {"box 1 alone", false, [](TTable& t) { Amount(t, "Box1", 100); }, {}, {}, nullptr, TDataSetState::Browse, 2},
        {"box 2 alone", false, [](TTable& t) { Amount(t, "Box2", 200); }, {}, {}, nullptr, TDataSetState::Browse, 2},
        {"boxes 1 and 2", false, both, {}, {kBothPayments}, "edBox1", TDataSetState::Insert, 1},
        {"boxes 1 and 2 of a correction", true, [&](TTable& t) { both(t); t.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true); },
         {}, {kBothPayments}, "edBox1", TDataSetState::Insert, 1},
        {"duplicate yes", false, set("TIN", "111111111"), {idYes}, {onFile}, nullptr, TDataSetState::Browse, 2},
        {"duplicate no", false, set("TIN", "111111111"), {idNo}, {onFile, LoadStr(1055) + u'.'}, "edTIN",
         TDataSetState::Insert, 1},
        {"duplicate abort", false, set("TIN", "111111111"), {idAbort}, {onFile, LoadStr(1056) + u'.'}, "edTIN",
         TDataSetState::Browse, 1},
        {"duplicate abort before the next", false, set("TIN", "111111111"), {idAbort},
         {onFile, LoadStr(1056) + u'.'}, "edTIN", TDataSetState::Browse, 1, true},
        // The duplicate TIN is asked first; the amounts are refused after a yes.
        {"duplicate yes, both boxes", false, [&](TTable& t) { both(t); set("TIN", "111111111")(t); }, {idYes},
         {onFile, kBothPayments}, "edBox1", TDataSetState::Insert, 1},
    };
    AddReturns(kTuitionRow, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ON FILE"}}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        DesktopSettings().AutoInsert = c.AutoInsert;
        TFormTemplate* window = OpenNewReturn(c.Correction);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        FillRequired(table, QStringLiteral("222334444"));
        c.Change(table);
        prompter.Clear();
        for (int answer : c.Answers)
            prompter.Answer(answer);
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        EXPECT_EQ(prompter.Texts(), c.Texts);
        if (c.Focus) {
            // The TIN type's list drops down from its box and holds the focus.
            QWidget* focus = QApplication::focusWidget();
            while (focus && focus != window->Control(QLatin1String(c.Focus)))
                focus = focus->parentWidget();
            EXPECT_NE(focus, nullptr);
        }
        EXPECT_EQ(table.State(), c.State);
        EXPECT_EQ(Rows(kTuitionRow), c.Rows);
        if (table.State() != TDataSetState::Browse)
            table.Cancel();
        // Only what was saved goes: the return on file stays alone.
        table.Last();
        if (c.Rows == 2)
            table.Delete();
        Close(window);
    }
    DesktopSettings().AutoInsert = false;
}

TEST_F(T98TWindow, BothPaymentBoxesTurnYellowOnARefusedSaveUntilTheNextChange)
{
    TFormTemplate* window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    FillRequired(table);
    Amount(table, "Box1", 100);
    Amount(table, "Box2", 200);
    EXPECT_EQ(BoxColour(window, "pnBox1"), QColor(Qt::white));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(prompter.Texts(), QStringList{kBothPayments});
    EXPECT_EQ(BoxColour(window, "pnBox1"), QColor(Qt::yellow));
    EXPECT_EQ(BoxColour(window, "pnBox2"), QColor(Qt::yellow));
    EXPECT_EQ(BoxColour(window, "pnBox4"), QColor(Qt::white));
    // Leaving box 1 changes nothing; typing box 2 to zero is the next change.
    Leave();
    EXPECT_EQ(BoxColour(window, "pnBox1"), QColor(Qt::yellow));
    TypeInto(window, "edBox2", QStringLiteral("0"));
    Leave();
    EXPECT_EQ(BoxColour(window, "pnBox1"), QColor(Qt::white));
    EXPECT_EQ(BoxColour(window, "pnBox2"), QColor(Qt::white));
    prompter.Clear();
    PressKeys(window, "muMainFileSaveChanges");
    EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stored("Box1"), QStringList{"100"});
}

// Boxes 3, 8 and 9 come from the last return posted, at opening from the one added last.
TEST_F(T98TWindow, BoxesThreeEightAndNineCarryIntoTheNextReturnAndTheTinTypeDoesNot)
{
    AddReturns(kTuitionRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"TINType", "EIN"}, {"Box3", false}, {"Halftime", false}, {"Graduate", true},
                 {"Box7", true}},
                {{"TIN", "222222222"}, {"TINType", "EIN"}, {"Box3", true}, {"Halftime", true}, {"Graduate", false},
                 {"Box7", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    window->Returns().First();
    Trigger(window, QStringLiteral("muMainFileNew"));
    TTable& table = window->Returns();
    const auto flag = [&table](const char* field) { return table.FieldByName(QLatin1String(field)).AsBoolean(); };
    EXPECT_TRUE(flag("Box3"));
    EXPECT_TRUE(flag("Halftime"));
    EXPECT_FALSE(flag("Graduate"));
    EXPECT_FALSE(flag("Box7"));
    EXPECT_EQ(table.FieldByName(QStringLiteral("TINType")).AsString(), "SSN");
    FillRequired(table, QStringLiteral("333333333"));
    table.FieldByName(QStringLiteral("Box3")).SetAsBoolean(false);
    table.FieldByName(QStringLiteral("Graduate")).SetAsBoolean(true);
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_FALSE(flag("Box3"));
    EXPECT_TRUE(flag("Halftime"));
    EXPECT_TRUE(flag("Graduate"));
    table.Cancel();
}

// The File menu by printer type, rows, lock and busy flag; Student Instructions
// opens the client dialog on its instructions page.
TEST_F(T98TWindow, StudentInstructionsShowsUnderSystemPrintingOnlyAndOpensTheInstructionsPage)
{
    // The window's state, then what its File and Tools menus show.
    struct TCase {
        char PrinterType;
        bool Records, Locked, Busy, Correction, Editing;
        bool Instructions, UserInformation, New, Delete, Save, ImportText, Filtering;
    } const cases[] = {
        {'G', false, false, false, false, false, true, false, true, false, false, true, false},
        {'L', false, false, false, false, false, false, false, true, false, false, true, false},
        {'D', true, false, false, false, false, false, true, true, true, false, true, true},
        {'G', true, false, false, false, false, true, true, true, true, false, true, true},
        {'G', true, true, false, false, false, true, true, false, false, false, false, false},
        {'G', true, false, true, false, false, true, true, false, false, false, false, false},
        {'G', true, false, false, true, false, true, true, true, true, false, false, false},
        {'G', true, false, false, false, true, true, true, false, false, true, false, false},
    };
    // The cases without rows come first; the first with rows stores one.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.PrinterType) + (c.Records ? " rows" : "") + (c.Locked ? " locked" : "")
                     + (c.Busy ? " busy" : "") + (c.Correction ? " correction" : "") + (c.Editing ? " editing" : ""));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"),
                       c.Locked ? QString(20, u'0') + u'1' + QString(43, u'0') : QString(64, u'0'));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), c.Correction);
        if (c.Records && Rows(kTuitionRow) == 0)
            AddReturns(kTuitionRow, QStringLiteral("ACME"), {{{"TIN", "111111111"}}});
        PrinterSettings().ConfigLGD = QChar::fromLatin1(c.PrinterType);
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        window->PrintRun().Printing = c.Busy;
        if (c.Editing)
            window->Returns().Edit();
        ShowMenu(window, QStringLiteral("muMainFile"));
        ShowMenu(window, QStringLiteral("muMainFileImport"));
        ShowMenu(window, QStringLiteral("muMainTools"));
        QAction* instructions = window->MenuItem(QStringLiteral("muMainFileStudentInstructions"));
        ASSERT_NE(instructions, nullptr);
        EXPECT_EQ(instructions->isVisible(), c.Instructions);
        EXPECT_EQ(instructions->text(), "Student Instructions...");
        EXPECT_EQ(instructions->statusTip(), "Additional Copy B instructions");
        const auto enabled = [window](const char* item) { return window->MenuItem(QLatin1String(item))->isEnabled(); };
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileUserInformation"))->isVisible(), c.UserInformation);
        EXPECT_EQ(enabled("muMainFileNew"), c.New);
        EXPECT_EQ(enabled("muMainFileDelete"), c.Delete);
        EXPECT_EQ(enabled("muMainFileSaveChanges"), c.Save);
        EXPECT_EQ(enabled("muMainFileImportText"), c.ImportText);
        EXPECT_EQ(enabled("muMainToolsFilterRecords"), c.Filtering);
        if (c.Editing)
            window->Returns().Cancel();
        window->PrintRun().Printing = false;
        Close(window);
    }
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), false);
    PrinterSettings().ConfigLGD = u'G';
    SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), QString(64, u'0'));

    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    Trigger(window, QStringLiteral("muMainFileStudentInstructions"));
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
    EXPECT_EQ(window->Control(QStringLiteral("coCFSP")), nullptr);
    QStringList titles;
    for (const TLookupColumn& column : window->LocateDialog->Columns())
        titles << column.Title;
    EXPECT_EQ(titles, (QStringList{"Student's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "Void", "Efile",
                                   "1096", "Printed"}));
    QAction* byStudent = window->MenuItem(QStringLiteral("muMainOrderByRecipientName"));
    ASSERT_NE(byStudent, nullptr);
    EXPECT_EQ(byStudent->text(), "Student Name");
    Trigger(window, QStringLiteral("muMainOrderByApartment"));
    EXPECT_EQ(window->Returns().IndexName(), "IX_APARTMENT");
    Close(window);
    RegSettings settings;
    EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98T"), QString()), "IX_APARTMENT");
}

TEST_F(T98TWindow, TheLockMarksPlace21AndTheFormReopensReadOnly)
{
    ExpectLockMarksPlace(kTuitionRow + 1);
}

TEST_F(T98TWindow, SetPasswordStoresTheDigestInPassword8)
{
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
    ASSERT_FALSE(main->Notifications.isEmpty());
    EXPECT_EQ(main->Notifications.last(), "W-9S Status|Date W-9S was printed is unknown");
}

// The e-delivery tag of a stored return, byte for byte: CORR-C wins over CORR-G.
TEST_F(T98TWindow, TheEDeliveryTagNamesThe1098TAndItsCorrection)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("987654321"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("State College, Inc."));
    const QString payer = QStringLiteral("987654321^STATE COLLEGE  INC ");
    struct TCase {
        bool G, C;
        const char* Email;
        QString Tag;
    } const cases[] = {
        {true, true, "Jane@School.EDU", "^^2012^1098-T CORR-C^" + payer + "^111111111^jane@school.edu^^"},
        {true, false, "jane@school.edu", "^^2012^1098-T CORR-G^" + payer + "^111111111^jane@school.edu^^"},
        {false, false, "jane@school.edu", "^^2012^1098-T^" + payer + "^111111111^jane@school.edu^^"},
        {false, false, "", ""},
    };
    for (const TCase& c : cases)
        AddReturns(kTuitionRow, QStringLiteral("ACME"),
                   {{{"TIN", "111111111"}, {"CorrectedG", c.G}, {"CorrectedC", c.C}, {"Email", c.Email}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    table.SetIndexName(QStringLiteral("IX_DEFAULT"));
    table.First();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Email);
        EXPECT_EQ(table.FieldByName(QStringLiteral("EDelivers")).AsString(), c.Tag);
        table.Next();
    }
}

// The e-mail box stands between Foreign and box 1, a stop only while a return is new.
TEST_F(T98TWindow, TheEmailIsATabStopAfterForeignOnlyWhileInserting)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ny"));
    window->Control(QStringLiteral("chForeign"))->setFocus();
    EXPECT_EQ(TabOrder(2), (QStringList{"chForeign", "edEmail", "edBox1"}));
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    window->Control(QStringLiteral("chForeign"))->setFocus();
    EXPECT_EQ(TabOrder(1), (QStringList{"chForeign", "edBox1"}));
}
