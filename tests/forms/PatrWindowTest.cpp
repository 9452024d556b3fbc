// The 1099-PATR window typed into with real keys: its table, a return with
// every box, Totals of the 1096 and its totals record, the lock and the
// password of the form, the recipient's state a save needs, the type of
// credit's label, the filer block without a state-id page, and Verify.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/patr/fmPATR.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"

namespace {

// Row number of this form. The fixture takes it as its template argument, and the tests give the
// same value to AddReturns and Rows, so the returns they add are the ones the opened window works
// on.
constexpr int kPatrRow = 5;

class PatrWindow : public OneFormWindowTest<kPatrRow> {};

// A compound control such as a combo box can hand the focus to an edit inside it, so a focused
// descendant counts as well as the box itself. With a real box and nothing focused the result is
// false.
bool HasFocusIn(QWidget* box)
{
    QWidget* focused = QApplication::focusWidget();
    return focused == box || (box && box->isAncestorOf(focused));
}

} // namespace

TEST_F(PatrWindow, TheTableHoldsTheFormsFieldsInTheirOrder)
{
    // The empty list adds no return, since this test reads just the table's definition and no
    // data.
    AddReturns(kPatrRow, QStringLiteral("ACME"), {});
    const TTableDef def = Module().ZOZEVidiRuroBase.tableDef(QStringLiteral("T007ACME"));
    QStringList names;
    for (const TFieldDef& field : def.Fields)
        names << field.Name;
    // The lists are compared element by element, so a field that is missing, added, renamed or
    // moved fails the test. A new field of the form has to be entered here at its exact place.
    EXPECT_EQ(names, (QStringList{"Id",           "Counter",       "CorrectedG",     "CorrectedC",
                                  "Void",         "Printed",       "Summary",        "Mag",
                                  "Foreign",      "CFSP",          "TINType",        "TIN",
                                  "Name1",        "Name2",         "NameControl",    "Street",
                                  "Street2",      "Street3",       "Apartment",      "City",
                                  "State",        "Zip",           "ZipExt",         "DeliveryPoint",
                                  "Account",      "SecondTINNotice", "Patronage",    "NonPatronage",
                                  "PerUnitRetain", "Federal",      "Redemption",     "DomesticDeduction",
                                  "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment", "Box10",
                                  "Box10Type",    "CreateDate",    "CreateUser",     "UpdateDate",
                                  "UpdateUser",   "BulkTinResult", "BulkTinId",      "Email",
                                  "W9Date",       "Notes"}));
}

TEST_F(PatrWindow, AReturnTypedIntoEveryBoxStoresEachInItsOwnField)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    // The starting values are read before any key is pressed. What is found after the save must
    // therefore come from the typing and not from a default.
    EXPECT_EQ(table.FieldByName(QStringLiteral("Box10")).AsCurrency(), 0);
    EXPECT_FALSE(table.FieldByName(QStringLiteral("SecondTINNotice")).AsBoolean());
    EXPECT_EQ(Text(window, "Box10Type"), "");

    // The state goes in as lower-case "nj" and is expected back as "NJ". The CFSP field gets no
    // typing of its own, yet it must hold "NJ" too, so it is filled from this entry.
    TypeInto(window, "coState", QStringLiteral("nj"));
    // A check box is given an empty text; the expected "True" after the save shows that this call
    // ticks it.
    TypeInto(window, "chSecondTINNotice", QString());
    // Every amount is different, so two boxes bound to each other's fields cannot pass unnoticed:
    // 505.05 found in DomesticDeduction would mean that edRedemption writes to the wrong field.
    const std::pair<const char*, const char*> boxes[] = {
        {"edPatronage", "101.01"},      {"edNonPatronage", "202.02"},     {"edPerUnitRetain", "303.03"},
        {"edFederal", "404.04"},        {"edRedemption", "505.05"},       {"edDomestic", "606.06"},
        {"edInvestmentCredit", "707.07"}, {"edWorkOpportunity", "808.08"}, {"edPatronAMTAdjustment", "909.09"},
        {"edBox10", "1010.10"},         {"edBox10Type", "energy credit 2012"}};
    for (const auto& [box, typed] : boxes)
        TypeInto(window, box, QLatin1String(typed));
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    // Browse means that the record was posted. If the save was refused, the message prints what
    // the prompter said, which names the reason.
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();

    // The values are compared as text, so 1010.10 comes back as "1010.1" without its last zero.
    // The typed "energy credit 2012" has 18 characters; the field keeps 15 and loses "012".
    const std::pair<const char*, const char*> stored[] = {
        {"Patronage", "101.01"},        {"NonPatronage", "202.02"},        {"PerUnitRetain", "303.03"},
        {"Federal", "404.04"},          {"Redemption", "505.05"},          {"DomesticDeduction", "606.06"},
        {"InvestmentCredit", "707.07"}, {"WorkOpportunityCredit", "808.08"}, {"PatronAMTAdjustment", "909.09"},
        {"Box10", "1010.1"},            {"Box10Type", "ENERGY CREDIT 2"}, // 15 characters, in capitals
        {"State", "NJ"},                {"CFSP", "NJ"},                    {"SecondTINNotice", "True"}};
    // The stored column is compared with a list of one value, so a second return in the table
    // would fail here as well.
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Stored(field), QStringList{QLatin1String(value)}) << field;
}

TEST_F(PatrWindow, TotalsOfThe1096TakeBox4AsFederalAndBoxes1_2_3And5AsTheAmount)
{
    // The four returns differ in how they should count: two ordinary ones, one with Summary off
    // and one that is void. The void one has by far the largest amounts, so adding it by mistake
    // would show at once.
    AddReturns(kPatrRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Patronage", 100.0}, {"NonPatronage", 20.0}, {"PerUnitRetain", 3.0},
                 {"Federal", 10.0}, {"Redemption", 4.0}, {"DomesticDeduction", 5.0}, {"InvestmentCredit", 6.0},
                 {"WorkOpportunityCredit", 7.0}, {"PatronAMTAdjustment", 8.0}, {"Box10", 9.0},
                 {"Box10Type", "ENERGY"}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Patronage", 50.5}, {"Federal", 2.5}, {"Box10", 1.0}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Patronage", 9.0}, {"Federal", 9.0}, {"Summary", false}},
                {{"TIN", "444444444"}, {"Patronage", 1000.0}, {"Federal", 100.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QString message;
    // The totals on the window include the return with Summary off but leave out the void one:
    // Patronage is 100 + 50.50 + 9 = 159.50, Federal is 10 + 2.50 + 9 = 21.50 and box 10 is 9 + 1
    // = 10.00.
    const QStringList shown = TotalsShown(window,
                                          {"edPatronage", "edNonPatronage", "edPerUnitRetain", "edFederal",
                                           "edRedemption", "edDomestic", "edInvestmentCredit", "edWorkOpportunity",
                                           "edPatronAMTAdjustment", "edBox10", "edBox10Type"},
                                          &message);
    EXPECT_EQ(shown, (QStringList{"159.50", "20.00", "3.00", "21.50", "4.00", "5.00", "6.00", "7.00", "8.00",
                                  "10.00", "= TOTAL CREDITS"}));
    // The second run, with this flag set, also leaves out the return whose Summary is off. Two
    // forms remain, with a federal total of 10 + 2.50 = 12.50. The totals are whole numbers with
    // four implied decimals, so 12.50 reads 125'000 and the amount of 177.50 reads 1'775'000.
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    EXPECT_EQ(window->PrintRun().FederalTotal, 125'000);
    EXPECT_EQ(window->PrintRun().AmountTotal, 1'775'000); // 100 + 20 + 3 + 4 + 50.50
    // Neither totals run may store its sums as a return or drop one, so the four rows are still
    // there.
    EXPECT_EQ(Rows(kPatrRow), 4);
}

TEST_F(PatrWindow, AmountsOnlyInBoxes4And6To10GiveA1096AmountOfZero)
{
    // The five amounts besides Federal add up to 35, and none of that may reach the 1096 amount.
    // The form is still counted once and its federal 12.00 becomes 120'000, so an amount of zero
    // does not make the return disappear from the totals.
    AddReturns(kPatrRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Federal", 12.0}, {"DomesticDeduction", 5.0}, {"InvestmentCredit", 6.0},
                 {"WorkOpportunityCredit", 7.0}, {"PatronAMTAdjustment", 8.0}, {"Box10", 9.0}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 1);
    EXPECT_EQ(window->PrintRun().AmountTotal, 0);
    EXPECT_EQ(window->PrintRun().FederalTotal, 120'000);
}

TEST_F(PatrWindow, TotalsOfAnEmptyTableShowTheTotalCreditsMark)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QString message;
    const QStringList shown = TotalsShown(window, {"edPatronage", "edBox10", "edBox10Type"}, &message);
    // With no returns the sums show as "0.00" rather than as blanks, and the mark in the type box
    // does not depend on there being a credit to add.
    EXPECT_EQ(shown, (QStringList{"0.00", "0.00", "= TOTAL CREDITS"}));
    EXPECT_EQ(message, LoadStrFmt(559, {0, QStringLiteral("0")}));
    EXPECT_EQ(Rows(kPatrRow), 0);
}

TEST_F(PatrWindow, TheLockMarksTheSixthPlaceAndTheFormReopensReadOnly)
{
    // The numbers of this form differ by use: its row is 5, its lock place is 6, and its password
    // field and its table name carry a 7. None of them can stand in for another.
    ExpectLockMarksPlace(6);
}

TEST_F(PatrWindow, ASetPasswordLandsInPassword7AsTheFramesDigest)
{
    ExpectPasswordStoredIn("Password7", QStringLiteral("Cooperative"));
}

TEST_F(PatrWindow, ADomesticReturnNeedsItsStateUnlessForeignOrOfACorrectionClient)
{
    // Saved tells the expected outcome of a return typed without a state. Just the plain domestic
    // return is refused; being foreign, or belonging to a client with CorrectedReturns set, is
    // enough to let it through.
    struct TStateCase {
        const char* Name;
        bool Foreign, Correction;
        bool Saved;
    };
    const TStateCase cases[] = {
        {"domestic", false, false, false}, {"foreign", true, false, true}, {"correction", false, true, true}};
    int next = 0;
    for (const TStateCase& state : cases) {
        SCOPED_TRACE(state.Name);
        // The client's flag is written in each pass, false included, so that no case depends on
        // what an earlier one left behind. It is set before the window is opened.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), state.Correction);
        TFormTemplate* window = TypedReturn();
        ASSERT_NE(window, nullptr);
        // The counter supplies the ninth digit, giving 512345670, 512345671 and 512345672, so no
        // two cases share a TIN.
        TypeInto(window, "edTIN", QStringLiteral("51234567%1").arg(next++));
        if (state.Correction)
            TypeInto(window, "chCorrectedG", QString());
        if (state.Foreign) {
            auto* foreign = window->Control<QCheckBox>(QStringLiteral("chForeign"));
            // A QCheckBox reacts to clicks on its indicator or its text and not on the empty space
            // beside them. The click goes 6 pixels from the left edge, because the centre of a
            // wide box could miss.
            QTest::mouseClick(foreign, Qt::LeftButton, {}, QPoint(6, foreign->height() / 2));
        }
        // A box 10 amount without its type and a negative box 1 post.
        TypeInto(window, "edBox10", QStringLiteral("25"));
        TypeInto(window, "edPatronage", QStringLiteral("-3"));
        Leave();
        // Earlier messages are dropped, because the refused case compares the whole list of texts
        // and expects exactly one.
        prompter.Clear();
        PressKeys(window, "muMainFileSaveChanges");
        if (state.Saved) {
            EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
        } else {
            // A refused save keeps the record in Insert, so the entries are not lost. It gives one
            // message and moves the focus to the state, where the user has to go on.
            EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
            EXPECT_EQ(prompter.Texts(), QStringList{"Field \"State\" requires input."});
            EXPECT_TRUE(HasFocusIn(window->Control(QStringLiteral("coState"))));
            // The refused record is cancelled before the window is closed, so that no unsaved
            // return is pending at that moment and none of it shows up in the stored columns
            // below.
            window->Returns().Cancel();
        }
        Close(window);
    }
    // Two values stand for the foreign and the correction return; a third would mean that the
    // refused domestic one had been stored after all.
    EXPECT_EQ(Stored("Box10"), (QStringList{"25", "25"}));
    EXPECT_EQ(Stored("Box10Type"), (QStringList{"", ""}));
}

TEST_F(PatrWindow, TheTypeLabelFocusesTheTypeOfCreditAndTheBoxItsAmount)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    auto* label = window->Control<QLabel>(QStringLiteral("Label3"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Type of credit (F1 for Help)");
    QWidget* type = window->Control(QStringLiteral("edBox10Type"));
    // The label promises help on F1, so the edit beside it has to carry the number of its own help
    // topic.
    EXPECT_EQ(type->property("helpContext").toInt(), 653);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), type);
    // The box's own caption line gives its first edit the focus.
    QWidget* box = window->Control(QStringLiteral("pnSpecialInstructions"));
    // The focus is still in the type edit from the click before, so finding it in edBox10 proves
    // that this click moved it. The point (4, 4) lies in the corner of the box, away from its
    // edits.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("edBox10")));
    // The label stands over the type's edit, inside its box.
    EXPECT_EQ(label->parentWidget(), box);
    EXPECT_EQ(label->x(), type->x());
    EXPECT_LE(label->geometry().bottom(), type->y());
    window->Returns().Cancel();
}

TEST_F(PatrWindow, TheFilerBlockEditsTheClientWithoutAStateIdPage)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QWidget* memo = window->Control(QStringLiteral("memoClientInformation"));
    ASSERT_NE(memo, nullptr);
    QTest::mouseClick(memo, Qt::LeftButton);
    // Events queued by the click are delivered first. Without this, a false result below could
    // merely mean that the request had not been made yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->TakeClientDialogRequest(TClientDialogRequest::StateId));
}

TEST_F(PatrWindow, VerifyNamesANegativeBoxByItsField)
{
    // The findings are compared as a complete list, so the return is otherwise filled in: one more
    // complaint, for example about a missing city, would fail the test. The two negative amounts
    // are expected in the order of the form's fields.
    AddReturns(kPatrRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "TRENTON"},
                 {"State", "NJ"}, {"Zip", "08608"}, {"Account", "A1"}, {"Patronage", -1.0}, {"Box10", -2.0}}});
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), false);
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList found = VerifyFindings(window);
    EXPECT_EQ(found, (QStringList{"Field \"Patronage\" must not be negative", "Field \"Box10\" must not be negative"}));
}
