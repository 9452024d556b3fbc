// The 1099-SA window typed into with real keys: every box, the distribution
// code a save needs (also from a correction client) and its place among the
// checks, the code box's cue and help, Totals of the 1096, Verify's three rows
// and the telephone line the client asks for.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/HelpTopics.h"
#include "foundation/TxPanel.h"

namespace {

// Chooses the form for the fixture and is also used to add returns and to count the stored rows.
constexpr int kSaRow = 16;

class SaFormWindow : public OneFormWindowTest<kSaRow> {};

} // namespace

TEST_F(SaFormWindow, AReturnTypedIntoEveryBoxStoresEachInItsOwnFieldInTheFormsOrder)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    // Typed in small letters and expected as NY in the table, so the window has to turn the state
    // into capitals.
    TypeInto(window, "coState", QStringLiteral("ny"));
    TypeInto(window, "edBox1", QStringLiteral("101.01"));
    // Read while the focus is still in Box1: six steps give seven names, the starting box
    // included.
    const QStringList order = TabOrder(6);
    EXPECT_EQ(order, (QStringList{"edBox1", "edBox2", "edDistributionCode", "edBox4", "chHSA", "chArcher", "chMSA"}));
    TypeInto(window, "edBox2", QStringLiteral("2.02"));
    // Three keys for a field that keeps one character. The stored value must be 4: the letter is
    // not taken, and the later digit replaces the 7.
    TypeInto(window, "edDistributionCode", QStringLiteral("7a4"));
    TypeInto(window, "edBox4", QStringLiteral("404.04"));
    // There is no text for a check box; typing into it with an empty string is what sets it, as
    // the stored True for Box5Archer shows. The two other marks are left alone and must be stored
    // as False, not null.
    TypeInto(window, "chArcher", QString());
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    // Back in Browse means that the save went through. If it was refused, the messages shown to
    // the user are printed with the failure.
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    const std::pair<const char*, const char*> stored[] = {
        {"Box1", "101.01"},      {"Box2", "2.02"},        {"DistributionCode", "4"}, {"Box4", "404.04"},
        {"Box5HSA", "False"},    {"Box5Archer", "True"},  {"Box5MSA", "False"},      {"State", "NY"}};
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Stored(field), QStringList{QLatin1String(value)}) << field;
}

// The code stands between the street and the state, and no correction mark spares it.
TEST_F(SaFormWindow, ASaveWithoutTheCodeIsRefusedAfterTheStreetAndBeforeTheStateAlsoForACorrectionClient)
{
    struct TCase {
        bool Correction;
        const char* Street;
        const char* State;
        const char* Message;
        const char* Focus;
    } const cases[] = {
        {false, "1 MAIN ST", "NY", "Distribution code required.", "edDistributionCode"},
        {false, "1 MAIN ST", "", "Distribution code required.", "edDistributionCode"},
        {false, "", "", "Field \"Street Address\" requires input.", "edStreet"},
        {true, "1 MAIN ST", "", "Distribution code required.", "edDistributionCode"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Correction ? "correction " : "original ") + c.Street + "/" + c.State);
        TFormTemplate* window = OpenNewReturn(c.Correction);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        // Fills everything a save asks for, so that just the three fields overwritten below can be
        // the cause of a refusal. It has to come before them, or it would fill them again. The
        // code is set to a space, which must count as missing.
        FillRequired(table, window->Form());
        table.FieldByName(QStringLiteral("DistributionCode")).SetAsString(QStringLiteral(" "));
        table.FieldByName(QStringLiteral("Street")).SetAsString(QLatin1String(c.Street));
        table.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(c.State));
        if (c.Correction)
            table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
        // Drops earlier messages, since the list is compared as a whole and must hold exactly one.
        prompter.Clear();
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        // A refused save leaves the record in Insert with the focus on the field to correct, and
        // nothing reaches the table. The record is then cancelled before the window closes, so the
        // next case starts from an empty table.
        EXPECT_EQ(table.State(), TDataSetState::Insert);
        EXPECT_EQ(prompter.Texts(), QStringList{QLatin1String(c.Message)});
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QLatin1String(c.Focus)));
        EXPECT_EQ(Rows(kSaRow), 0);
        table.Cancel();
        Close(window);
    }
}

TEST_F(SaFormWindow, TheCodeBoxCuesItsHelpWhileFocusedAndEveryWayOfAskingShowsTopic470)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    std::vector<int> topics;
    // Replaces the showing of help by a list of the topics asked for. The list is captured by
    // reference and must outlive each call made through the window.
    window->ShowHelpTopic = [&](int topic) { topics.push_back(topic); };
    auto* box = window->Control<TTaxPanel>(QStringLiteral("pnDistributionCode"));
    auto* code = window->Control(QStringLiteral("edDistributionCode"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(box->Caption(), "3 Distribution code ");
    // Two rounds, because the caption after leaving is not the one at the start: it ends in "Code"
    // without the trailing space. The second round shows that the cue comes back from that state
    // too.
    for (int round = 0; round < 2; ++round) {
        // Box2 is the stop before the code in the tab order, so the Leave that follows must put
        // the focus into the code box.
        TypeInto(window, "edBox2", QString());
        Leave();
        ASSERT_EQ(QApplication::focusWidget(), code);
        EXPECT_EQ(box->Caption(), "3 F1 for Distribution Codes");
        EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(Qt::red));
        Leave();
        EXPECT_EQ(box->Caption(), "3 Distribution Code");
        EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    // F1 is checked by the topic attached to the control and adds nothing to the list. The three
    // entries expected below come from the double click on the field, the one on its panel and the
    // menu item.
    EXPECT_EQ(HelpTopicOf(code), 470) << "F1";
    QTest::mouseDClick(code, Qt::LeftButton);
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(2, 2));
    auto* popup = window->findChild<QMenu*>(QStringLiteral("popupHelp"));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions().front()->objectName(), "popupHelpCodes");
    code->setFocus();
    popup->actions().front()->trigger();
    EXPECT_EQ(topics, (std::vector<int>{470, 470, 470}));
    window->Returns().Cancel();
}

TEST_F(SaFormWindow, TotalsSumBoxes1To4AndThe1096AmountIsBox1WithoutTheVoidReturn)
{
    // The void return carries 50.00 and is marked for the summary like the other, so Void alone
    // can keep it out. Were it counted, Box1 would show 150.00.
    AddReturns(kSaRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Box1", 100.0}, {"Box2", 5.0}, {"Box4", 0.0}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Box1", 50.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList shown = TotalsShown(window, {"edBox1", "edBox2", "edBox4"});
    EXPECT_EQ(shown, (QStringList{"100.00", "5.00", "0.00"}));
    // Has to be set before Totals is triggered, as the run's figures are read right after it. The
    // amount is in ten-thousandths: 100.00 is 1'000'000. The federal total is 0 because Box4 is.
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 1);
    EXPECT_EQ(window->PrintRun().AmountTotal, 1'000'000);
    EXPECT_EQ(window->PrintRun().FederalTotal, 0);
}

TEST_F(SaFormWindow, VerifyNamesAMissingCodeAndTooManyOrNoDistributionSourcesAfterTheNegativeAmounts)
{
    // The first return is complete and must yield no line at all. The second has two marks in box
    // 5. The third has neither code nor mark and a negative Box4, so it shows the order of the
    // three messages within one return.
    AddReturns(kSaRow, QStringLiteral("ACME"),
               {{{"TIN", "123456781"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "ALBANY"},
                 {"State", "NY"}, {"Zip", "12207"}, {"Account", "A1"}, {"DistributionCode", "1"}, {"Box5HSA", true}},
                {{"TIN", "123456782"}, {"Name1", "JOHN DOE"}, {"Street", "2 MAIN ST"}, {"City", "ALBANY"},
                 {"State", "NY"}, {"Zip", "12207"}, {"Account", "A2"}, {"DistributionCode", "2"}, {"Box5HSA", true},
                 {"Box5MSA", true}},
                {{"TIN", "123456783"}, {"Name1", "JIM DOE"}, {"Street", "3 MAIN ST"}, {"City", "ALBANY"},
                 {"State", "NY"}, {"Zip", "12207"}, {"Account", "A3"}, {"Box4", -1.0}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList found = VerifyIdLines(window);
    EXPECT_EQ(found, (QStringList{"ID # 2: More than one distribution source is specified",
                                  "ID # 3: Field \"Box4\" must not be negative",
                                  "ID # 3: Distribution code required",
                                  "ID # 3: A distribution source has not been specified"}));
}

TEST_F(SaFormWindow, ThePayersTelephoneLineShowsOnlyWhenTheClientAsksForIt)
{
    // The number is stored before the flag is turned on, so the empty label in the first pass is
    // due to the flag and not to a missing number.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("217-555-0100"));
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    for (const bool flag : {false, true}) {
        SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), flag);
        // The client was changed behind the open window, which shows the new setting only after
        // its header is refreshed.
        window->RefreshFilerHeader();
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lbTelephone"))->text(),
                  flag ? QStringLiteral("Telephone: 217-555-0100") : QString())
            << flag;
    }
}
