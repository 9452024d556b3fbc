// The 1098-E window typed into with real keys: box 1, box 2 and the e-mail
// box's picture, the save rules with scripted answers, the recipient master
// after a save, the taxpayer lookup's TIN match result, the W-9S button, the menus, the remembered order and Locate index, and the
// lock's place.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "FormsTestSupport.h"
#include "foundation/FWDMod.h"
#include "foundation/LookupDialog.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "platform/RegSettings.h"

namespace {

constexpr int kT98ERow = 19;

class T98EWindow : public OneFormWindowTest<kT98ERow> {
protected:
    static QString Focused()
    {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }
    // A letter typed into the closed list chooses its item, as a person does.
    static void SelectTinType(TFormTemplate* window, const QString& type)
    {
        auto* combo = window->Control<QComboBox>(QStringLiteral("coTINType"));
        ASSERT_NE(combo, nullptr);
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(combo, type.left(1));
        EXPECT_EQ(combo->currentText(), type);
    }
};

// One save through the window: what is typed after New (a box, its text),
// the client's kind, the answers given -> the messages, the focus, the
// row's state and the rows on file.
struct TT98ESaveCase {
    const char* Name;
    bool Correction;
    std::vector<std::pair<const char*, const char*>> Typed;
    std::vector<int> Answers;
    QStringList Messages;
    const char* Focus;
    TDataSetState State;
    int Rows;
};

const std::vector<std::pair<const char*, const char*>> kT98EComplete = {
    {"edTIN", "412345678"}, {"edName1", "JANE DOE"}, {"edStreet", "1 MAIN ST"},
    {"edCity", "TRENTON"},  {"coState", "nj"},       {"edZip", "08608"},
};

std::vector<std::pair<const char*, const char*>> T98EWithout(const char* box)
{
    std::vector<std::pair<const char*, const char*>> typed;
    for (const auto& entry : kT98EComplete)
        if (qstrcmp(entry.first, box) != 0)
            typed.push_back(entry);
    return typed;
}

std::vector<std::pair<const char*, const char*>> T98EWith(std::initializer_list<std::pair<const char*, const char*>> more)
{
    std::vector<std::pair<const char*, const char*>> typed = kT98EComplete;
    typed.insert(typed.end(), more);
    return typed;
}

} // namespace

TEST_F(T98EWindow, AReturnTypedWithRealKeysStoresItsBoxesAndEveryNewReturnIsAnSsns)
{
    AddReturns(kT98ERow, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "LAST"}, {"TINType", "EIN"}}});
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window, "TINType"), "SSN"); // not the last return's EIN
    TypeInto(window, "coState", QStringLiteral("nj"));
    TypeInto(window, "edBox1", QStringLiteral("1250.5"));
    TypeInto(window, "chBox2", QString());
    TypeInto(window, "edEmail", QStringLiteral("Jane.Doe@school-1.edu"));
    EXPECT_EQ(window->Control<QLineEdit>(QStringLiteral("edEmail"))->text(), "Jane.Doe@school1.edu");
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    window->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
    window->Returns().Last();
    EXPECT_EQ(Text(window, "Box1"), "1250.5");
    EXPECT_EQ(Text(window, "Box2"), "True");
    EXPECT_EQ(Text(window, "Email"), "Jane.Doe@school1.edu");
    EXPECT_EQ(Text(window, "State"), "NJ");
    EXPECT_EQ(Text(window, "TaxpayerID"), "412-34-5678");
    EXPECT_EQ(Rows(kT98ERow), 2);
}

TEST_F(T98EWindow, TheSaveRulesRefuseInTheirOrderWithTheFocusOnTheBoxToCorrect)
{
    const TT98ESaveCase cases[] = {
        {"a blank TIN needs N/A", false, T98EWithout("edTIN"), {}, {LoadStr(517)}, "edTIN", TDataSetState::Insert, 0},
        {"N/A with a TIN", false, T98EWith({{"coTINType", "N/A"}}), {}, {LoadStr(518)}, "coTINType",
         TDataSetState::Insert, 0},
        {"N/A without a TIN saves", false, T98EWith({{"edTIN", ""}, {"coTINType", "N/A"}}), {}, {}, "",
         TDataSetState::Browse, 1},
        {"no name", false, T98EWithout("edName1"), {}, {"Field \"Name Line 1\" requires input."}, "edName1",
         TDataSetState::Insert, 0},
        {"no street", false, T98EWithout("edStreet"), {}, {"Field \"Street Address\" requires input."}, "edStreet",
         TDataSetState::Insert, 0},
        {"no state", false, T98EWithout("coState"), {}, {"Field \"State\" requires input."}, "coState",
         TDataSetState::Insert, 0},
        {"a foreign return needs no state", false, T98EWith({{"coState", ""}, {"chForeign", ""}}), {}, {}, "",
         TDataSetState::Browse, 1},
        {"a correction client needs a mark", true, kT98EComplete, {}, {LoadStr(1046) + u'.'}, "chCorrectedG",
         TDataSetState::Insert, 0},
        {"then no name, street or state", true, {{"chCorrectedG", ""}, {"edTIN", "412345678"}}, {}, {}, "",
         TDataSetState::Browse, 1},
    };
    for (const TT98ESaveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormTemplate* window = OpenNewReturn(c.Correction);
        ASSERT_NE(window, nullptr);
        for (const auto& [box, text] : c.Typed) {
            if (qstrcmp(box, "coTINType") == 0) {
                SelectTinType(window, QLatin1String(text));
            } else if (qstrcmp(box, "chForeign") == 0) { // the focus goes on to the city line
                QWidget* foreign = window->Control(QStringLiteral("chForeign"));
                QTest::mouseClick(foreign, Qt::LeftButton, {}, QPoint(6, foreign->height() / 2));
            } else {
                TypeInto(window, box, QLatin1String(text));
                if (!*text) // typed empty: what it showed is deleted
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            }
        }
        prompter.Clear();
        for (int answer : c.Answers)
            prompter.Answer(answer);
        PressKeys(window, "muMainFileSaveChanges");
        EXPECT_EQ(prompter.Texts(), c.Messages);
        if (qstrcmp(c.Focus, "coTINType") == 0) { // the list drops for the choice, and has the focus
            EXPECT_TRUE(window->Control<QComboBox>(QStringLiteral("coTINType"))->view()->isVisible());
        } else if (*c.Focus) {
            EXPECT_EQ(Focused(), QLatin1String(c.Focus));
        }
        EXPECT_EQ(window->Returns().State(), c.State);
        EXPECT_EQ(Rows(kT98ERow), c.Rows);
        window->Returns().Cancel();
        Close(window);
        TQuery kill(&FWDM->ZOZEVidiRuroBase);
        kill.SetSQL(QStringLiteral("DELETE FROM T002ACME"));
        kill.ExecSQL();
    }
}

TEST_F(T98EWindow, ADuplicateTinAsksAndNoKeepsTheReturnAbortDropsItAndTheNextNew)
{
    const struct {
        int Answer;
        QString Message;
        TDataSetState State;
        int Rows;
    } cases[] = {
        {idYes, QString(), TDataSetState::Insert, 2}, // saved, and the next new return started
        {idNo, LoadStr(1055) + u'.', TDataSetState::Insert, 1},
        {idAbort, LoadStr(1056) + u'.', TDataSetState::Browse, 1},
    };
    DesktopSettings().DupTINAlert = true;
    DesktopSettings().AutoInsert = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        AddReturns(kT98ERow, QStringLiteral("ACME"), {{{"TIN", "412345678"}, {"Name1", "FIRST"}}});
        TFormTemplate* window = TypedReturn();
        ASSERT_NE(window, nullptr);
        TypeInto(window, "coState", QStringLiteral("nj"));
        prompter.Clear();
        prompter.Answer(c.Answer);
        PressKeys(window, "muMainFileSaveChanges");
        ASSERT_GE(prompter.Count(), 1);
        EXPECT_EQ(prompter.Requests().front().Text,
                  "Taxpayer ID \"412345678\" is already on file!\r\n\r\nOkay to post?");
        EXPECT_EQ(prompter.Texts().size() > 1 ? prompter.Texts().back() : QString(), c.Message);
        EXPECT_EQ(window->Returns().State(), c.State);
        EXPECT_EQ(Rows(kT98ERow), c.Rows);
        if (c.Answer != idYes) {
            EXPECT_EQ(Focused(), "edTIN");
        }
        window->Returns().Cancel();
        Close(window);
        TQuery kill(&FWDM->ZOZEVidiRuroBase);
        kill.SetSQL(QStringLiteral("DELETE FROM T002ACME"));
        kill.ExecSQL();
    }
}

TEST_F(T98EWindow, ASaveUpdatesTheRecipientMasterAndALookedUpResultSurvivesOnlyWithItsRecipient)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("nj"));
    TypeInto(window, "edEmail", QStringLiteral("jane@school.edu"));
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    PressKeys(window, "muMainFileCancelChanges");
    const auto master = [](const char* field) {
        TQuery row(&FWDM->ZOZEVidiRuroBase);
        row.SetSQL(QStringLiteral("SELECT * FROM Recipient WHERE TIN = '412345678'"));
        row.Open();
        return row.IsEmpty() ? QStringLiteral("(none)") : row.FieldByName(QLatin1String(field)).AsString();
    };
    for (const auto& [field, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Name1", "JANE DOE"},
                                                                    {"Street", "1 MAIN ST"},
                                                                    {"City", "TRENTON"},
                                                                    {"State", "NJ"},
                                                                    {"Zip", "08608"},
                                                                    {"Email", "jane@school.edu"},
                                                                    {"TINType", "SSN"}})
        EXPECT_EQ(master(field), QLatin1String(value)) << field;

    // The master's TIN match result comes with the recipient chosen and stays through the save.
    FWDM->RecipientLookup->OnExecute = [](TLookupDialog& dialog) {
        TDataSet& rows = dialog.LookupTable();
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("TIN")).AsString() == u"412345678")
                return true;
        return false;
    };
    const struct {
        const char* Changed; // a box typed after the lookup, or none
        const char* Typed;
        const char* Result;
    } cases[] = {{"", "", "1"}, {"edName1", "JANE Q DOE", ""}, {"edTIN", "412345679", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Changed);
        TQuery mark(&FWDM->ZOZEVidiRuroBase);
        mark.SetSQL(QStringLiteral("UPDATE Recipient SET BulkTinResult = '1' WHERE TIN = '412345678'"));
        mark.ExecSQL();
        PressKeys(window, "muMainFileNew");
        QTest::mouseDClick(window->Control(QStringLiteral("edTIN")), Qt::LeftButton);
        EXPECT_EQ(Text(window, "BulkTinResult"), "1");
        if (*c.Changed)
            TypeInto(window, c.Changed, QLatin1String(c.Typed));
        Leave();
        DesktopSettings().AutoInsert = false;
        DesktopSettings().DupTINAlert = false;
        PressKeys(window, "muMainFileSaveChanges");
        ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
        EXPECT_EQ(Text(window, "BulkTinResult"), QLatin1String(c.Result));
    }
}

TEST_F(T98EWindow, TheW9ButtonSpeaksOfFormW9S)
{
    AddReturns(kT98ERow, QStringLiteral("ACME"),
               {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"W9Date", QDate(2012, 3, 15)}},
                {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    auto* w9 = window->Control<QToolButton>(QStringLiteral("sbW9"));
    ASSERT_NE(w9, nullptr);
    EXPECT_TRUE(w9->isVisibleTo(window));
    EXPECT_EQ(w9->text(), "W-9S");
    EXPECT_EQ(w9->toolTip(), "W-9S status");
    window->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
    window->Returns().First();
    w9->click();
    EXPECT_EQ(main->MessagePane, "Form W-9S was printed on 03/15/2012");
    window->Returns().Next();
    w9->click();
    EXPECT_EQ(main->MessagePane, "Date W-9S was printed is unknown");
}

TEST_F(T98EWindow, TheMenusSpeakOfTheBorrowerAndOrderByNameInItsPlace)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QStringList orders;
    ShowMenu(window, QStringLiteral("muMainOrderBy"));
    for (const QAction* item : window->findChild<QMenu*>(QStringLiteral("muMainOrderBy"))->actions())
        if (!item->isSeparator())
            orders << item->text().remove(u'&');
    EXPECT_EQ(orders, (QStringList{"Account", "Apartment", "Borrower Name", "Name Control", "Natural Order",
                                   "Taxpayer ID", "Zip Code"}));
    EXPECT_NE(window->MenuItem(QStringLiteral("muMainOrderByBorrowerName")), nullptr);
    // TIN matching applies: the register is offered; no CFSP, no Customize, no instructions.
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainFileTINErrorReport"))->isVisible());
    for (const char* absent : {"muMainFileCFSPExceptionReport", "muMainFileCustomize", "muMainFilePrintInstructions"}) {
        const QAction* item = window->MenuItem(QLatin1String(absent));
        EXPECT_TRUE(!item || !item->isVisible()) << absent;
    }
    EXPECT_EQ(window->RecipientNoun(), "borrower");
}

// Menu enabling: the table's state, a busy flag, an empty table, a lock and a correction client.
TEST_F(T98EWindow, TheMenuItemsFollowTheStateTheRowsTheLockAndTheClient)
{
    const struct {
        const char* Name;
        bool Rows, Locked, Correction, Inserting, Importing;
        std::vector<std::pair<const char*, bool>> Enabled;
    } cases[] = {
        {"browse with rows", true, false, false, false, false,
         {{"muMainFileNew", true}, {"muMainFileLocate", true}, {"muMainFileDelete", true},
          {"muMainFileSaveChanges", false}, {"muMainToolsVerify", true}, {"muMainToolsFilterRecords", true},
          {"muMainToolsSetCorrectedGIndicator", false}, {"muMainSecuritySetPassword", true}}},
        {"empty", false, false, false, false, false,
         {{"muMainFileNew", true}, {"muMainFileLocate", false}, {"muMainFileDelete", false},
          {"muMainToolsVerify", false}, {"muMainFilePrintControl", true}}},
        {"locked", true, true, false, false, false,
         {{"muMainFileNew", false}, {"muMainFileLocate", true}, {"muMainFileDelete", false},
          {"muMainToolsVerify", false}, {"muMainSecuritySetPassword", false}, {"muMainToolsPrintWindow", true}}},
        {"correction client", true, false, true, false, false,
         {{"muMainToolsFilterRecords", false}, {"muMainToolsSetCorrectedGIndicator", true},
          {"muMainFileImportText", false}}},
        {"inserting", true, false, false, true, false,
         {{"muMainFileNew", false}, {"muMainFileSaveChanges", true}, {"muMainFileCancelChanges", true},
          {"muMainFileLocate", false}, {"muMainToolsVerify", false}}},
        {"importing", true, false, false, false, true,
         {{"muMainFileNew", false}, {"muMainFileLocate", true}, {"muMainToolsVerify", false},
          {"muMainToolsPrintWindow", true}, {"muMainOrderByZip", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), c.Correction);
        QString locked(64, u'0');
        if (c.Locked)
            locked[kT98ERow] = u'1';
        SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), locked);
        if (c.Rows)
            AddReturns(kT98ERow, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ALPHA"}}});
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        if (c.Inserting)
            Trigger(window, QStringLiteral("muMainFileNew"));
        std::optional<TTaxChild::TImportingScope> importing;
        if (c.Importing)
            importing.emplace(*window);
        for (const char* menu : {"muMainFile", "muMainFileImport", "muMainTools", "muMainSecurity", "muMainOrderBy"})
            ShowMenu(window, QLatin1String(menu));
        for (const auto& [item, enabled] : c.Enabled)
            EXPECT_EQ(window->MenuItem(QLatin1String(item))->isEnabled(), enabled) << item;
        importing.reset();
        if (c.Inserting)
            window->Returns().Cancel();
        Close(window);
        TQuery kill(&FWDM->ZOZEVidiRuroBase);
        kill.SetSQL(QStringLiteral("DELETE FROM T002ACME"));
        kill.ExecSQL();
    }
}

TEST_F(T98EWindow, TheOrderAndLocateIndexAreRememberedUnderTheWindowsClass)
{
    {
        RegSettings settings;
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98E"), QStringLiteral("ix_name1"));
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98ELocate"), QStringLiteral("IX_TIN"));
    }
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Returns().IndexName(), "IX_NAME1");
    EXPECT_EQ(window->LocateIndex(), "IX_TIN");
    Trigger(window, QStringLiteral("muMainOrderByZip"));
    Close(window);
    RegSettings settings;
    EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98E"), QString()), "IX_ZIP");
    EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98ELocate"), QString()),
              "IX_TIN");
}

TEST_F(T98EWindow, TheLockMarksTheTwentiethPlaceAndThePasswordLandsInPassword2)
{
    ExpectLockMarksPlace(20);
    ExpectPasswordStoredIn("Password2", QStringLiteral("Student"));
}
