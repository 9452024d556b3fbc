// The 1098-E window typed into with real keys: box 1, box 2 and the e-mail
// box's picture, the recipient master after a save, the taxpayer lookup's TIN
// match result, the W-9S button, the menus' own items, the remembered order
// and Locate index, and the lock's place. Its save rules, menu enabling and
// e-delivery tag are in the tables of StudentToWagerWindowsTest.cpp.
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "FormsTestSupport.h"
#include "foundation/FWDMod.h"
#include "foundation/LookupDialog.h"
#include "foundation/ProgramSettings.h"
#include "platform/RegSettings.h"

namespace {

// Types returns into the window, picks recipients through a scripted lookup and works the menus,
// then checks the return table, the recipient master, the message pane and the saved settings. The
// tests share program-wide objects such as the data module's lookup and the desktop settings, so
// they set what they depend on just before using it. Saved settings are written before the window
// opens and read back after it closes.
constexpr int kT98ERow = 19;

class T98EWindow : public OneFormWindowTest<kT98ERow> {};

} // namespace

TEST_F(T98EWindow, AReturnTypedWithRealKeysStoresItsBoxesAndEveryNewReturnIsAnSsns)
{
    // An EIN return is already stored, so a new return that copied its type from the last one
    // would be caught.
    AddReturns(kT98ERow, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "LAST"}, {"TINType", "EIN"}}});
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window, "TINType"), "SSN"); // not the last return's EIN
    TypeInto(window, "coState", QStringLiteral("nj"));
    TypeInto(window, "edBox1", QStringLiteral("1250.5"));
    TypeInto(window, "chBox2", QString());
    TypeInto(window, "edEmail", QStringLiteral("Jane.Doe@school-1.edu"));
    // The box drops the hyphen typed in "school-1" but keeps the dots, the @ and the capitals.
    EXPECT_EQ(window->Control<QLineEdit>(QStringLiteral("edEmail"))->text(), "Jane.Doe@school1.edu");
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // In natural order the last return is the newest one, the one just typed, and not the one
    // named LAST.
    window->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
    window->Returns().Last();
    EXPECT_EQ(Text(window, "Box1"), "1250.5");
    EXPECT_EQ(Text(window, "Box2"), "True");
    EXPECT_EQ(Text(window, "Email"), "Jane.Doe@school1.edu");
    EXPECT_EQ(Text(window, "State"), "NJ");
    EXPECT_EQ(Text(window, "TaxpayerID"), "412-34-5678");
    // One return was added beforehand and one typed, so a save that stored twice or overwrote the
    // first would show here.
    EXPECT_EQ(Rows(kT98ERow), 2);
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
    // Runs a new query on every call, so it reads what the save wrote to the master; "(none)"
    // tells a missing recipient from an empty field.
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
    // The result belongs to one pairing of name and TIN: left alone it stays "1", while changing
    // either the name or the TIN after the lookup empties it.
    const struct {
        const char* Changed; // a box typed after the lookup, or none
        const char* Typed;
        const char* Result;
    } cases[] = {{"", "", "1"}, {"edName1", "JANE Q DOE", ""}, {"edTIN", "412345679", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Changed);
        // The mark is written again for each case, because the save at the end of the previous one
        // updates the master too.
        TQuery mark(&FWDM->ZOZEVidiRuroBase);
        mark.SetSQL(QStringLiteral("UPDATE Recipient SET BulkTinResult = '1' WHERE TIN = '412345678'"));
        mark.ExecSQL();
        PressKeys(window, "muMainFileNew");
        QTest::mouseDClick(window->Control(QStringLiteral("edTIN")), Qt::LeftButton);
        EXPECT_EQ(Text(window, "BulkTinResult"), "1");
        if (*c.Changed)
            TypeInto(window, c.Changed, QLatin1String(c.Typed));
        Leave();
        // With AutoInsert off the window stays on the saved return, whose result is read below.
        // The duplicate alert is off because the first two cases store the same TIN again.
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
    // Asks whether the button would show within its window, which does not depend on the window
    // itself being on screen.
    EXPECT_TRUE(w9->isVisibleTo(window));
    EXPECT_EQ(w9->text(), "W-9S");
    EXPECT_EQ(w9->toolTip(), "W-9S status");
    // Natural order puts ALPHA, with a W-9S date, first and BRAVO, without one, next, so the two
    // clicks cover both messages.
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
    EXPECT_NE(window->MenuItem(QStringLiteral("muMainOrderByBorrowerName")), nullptr);
    // TIN matching applies: the register is offered; no CFSP, no Customize, no instructions.
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainFileTINErrorReport"))->isVisible());
    for (const char* absent : {"muMainFileCFSPExceptionReport", "muMainFileCustomize", "muMainFilePrintInstructions"}) {
        const QAction* item = window->MenuItem(QLatin1String(absent));
        // A row may be either missing altogether or present but hidden; both count as not offered.
        EXPECT_TRUE(!item || !item->isVisible()) << absent;
    }
}

TEST_F(T98EWindow, TheOrderAndLocateIndexAreRememberedUnderTheWindowsClass)
{
    {
        RegSettings settings;
        // The name is written in lower case on purpose for the check below: the window must still
        // find the index and report it as IX_NAME1.
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98E"), QStringLiteral("ix_name1"));
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98ELocate"), QStringLiteral("IX_TIN"));
    }
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Returns().IndexName(), "IX_NAME1");
    EXPECT_EQ(window->LocateIndex(), "IX_TIN");
    // Changing the order affects only the window's own value; after closing, the Locate index must
    // still be IX_TIN.
    Trigger(window, QStringLiteral("muMainOrderByZip"));
    Close(window);
    RegSettings settings;
    EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98E"), QString()), "IX_ZIP");
    EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwT98ELocate"), QString()),
              "IX_TIN");
}

TEST_F(T98EWindow, TheLockMarksTheTwentiethPlaceAndThePasswordLandsInPassword2)
{
    // The lock's place is one more than the window's row number, 19.
    ExpectLockMarksPlace(20);
    ExpectPasswordStoredIn("Password2", QStringLiteral("Student"));
}
