// The 1099-OID window typed into with real keys: its table, a return with
// every box, Totals of the 1096, the lock and the password of the form, the
// recipient's state a save needs, the CFSP code the state gives, box 9's
// state id with its click, and Verify's findings.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/oid/fmOID.h"
#include "foundation/FWDMod.h"

namespace {

// Drives the 1099-OID window as a user would, through typed keys, clicks and menu actions, then
// reads the outcome from three places: the open record, the stored rows and the prompter's log.
// The tests either start from a half-typed return and finish it, or add rows first and then open
// the form on them. Typed text is saved and looked up with Stored, while tests that only watch the
// screen cancel the record at the end. Expected lists are compared whole, so their order counts as
// much as their content.
constexpr int kOidRow = 4;

// Adds nothing to its base; the row passed as template argument is what ties the shared helpers to
// this form.
class OidWindow : public OneFormWindowTest<kOidRow> {
protected:
};

} // namespace

TEST_F(OidWindow, TheTableHoldsTheFormsFieldsInTheirOrder)
{
    // The empty list adds no return: this test reads only the definition of the client's table, so
    // it needs no rows.
    AddReturns(kOidRow, QStringLiteral("ACME"), {});
    const TTableDef def = Module().ZOZEVidiRuroBase.tableDef(QStringLiteral("T00DACME"));
    QStringList names;
    for (const TFieldDef& field : def.Fields)
        names << field.Name;
    EXPECT_EQ(names, (QStringList{"Id",           "Counter",     "CorrectedG",    "CorrectedC",     "Void",
                                  "Printed",      "Summary",     "Mag",           "Foreign",        "CFSP",
                                  "TINType",      "TIN",         "Name1",         "Name2",          "NameControl",
                                  "Street",       "Street2",     "Street3",       "Apartment",      "City",
                                  "State",        "Zip",         "ZipExt",        "DeliveryPoint",  "Account",
                                  "SecondTINNotice", "Original", "Other",         "Early",          "Federal",
                                  "OriginalUS",   "Investment",  "Description1",  "Description2",   "State1",
                                  "State1IncomeTax", "CreateDate", "CreateUser",  "UpdateDate",     "UpdateUser",
                                  "BulkTinResult", "BulkTinId",  "Email",         "W9Date",         "Notes"}));
}

TEST_F(OidWindow, AReturnTypedIntoEveryBoxStoresEachAmountInItsOwnField)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    // The amounts must start at zero, otherwise a value found after the save would not prove that
    // typing put it there.
    for (const char* amount : {"Original", "Other", "Early", "Federal", "OriginalUS", "Investment", "State1IncomeTax"})
        EXPECT_EQ(table.FieldByName(QLatin1String(amount)).AsCurrency(), 0) << amount;
    EXPECT_FALSE(table.FieldByName(QStringLiteral("SecondTINNotice")).AsBoolean());
    EXPECT_EQ(Text(window, "State1"), "");

    // Only State is typed here, never CFSP, yet both are expected as "NJ" after the save. The
    // lower-case letters also show that the entry is turned to capitals.
    TypeInto(window, "coState", QStringLiteral("nj"));
    TypeInto(window, "chSecondTINNotice", QString());
    // Each amount is different and repeats its box number, such as 606.06 for box 6 and 10.10 for
    // box 10, so two boxes bound to each other's fields would show at once.
    const std::pair<const char*, const char*> boxes[] = {
        {"edOriginal", "101.01"},   {"edOther", "202.02"},      {"edEarly", "303.03"},
        {"edFederal", "404.04"},    {"edOriginalUS", "606.06"}, {"edInvestment", "707.07"},
        {"edState1IncomeTax", "10.10"}};
    for (const auto& [box, typed] : boxes)
        TypeInto(window, box, QLatin1String(typed));
    TypeInto(window, "edDescription1", QStringLiteral("zero coupon bond due"));
    TypeInto(window, "edDescription2", QStringLiteral("2031 series b"));
    TypeInto(window, "coPayerState1", QStringLiteral("nj"));
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    // Browse means that the record was posted. If the save was refused, the failure prints what
    // the prompter was told.
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();

    const std::pair<const char*, const char*> stored[] = {
        {"Original", "101.01"},    {"Other", "202.02"},      {"Early", "303.03"},
        {"Federal", "404.04"},     {"OriginalUS", "606.06"}, {"Investment", "707.07"},
        {"State1IncomeTax", "10.1"}, {"Description1", "ZERO COUPON BOND DUE"}, {"Description2", "2031 SERIES B"},
        {"State1", "NJ"},          {"State", "NJ"},          {"CFSP", "NJ"},   {"SecondTINNotice", "True"}};
    // Comparing with a list of one value also proves that exactly one return was stored. Amounts
    // come back without trailing zeros, so the typed 10.10 is read as 10.1.
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Stored(field), QStringList{QLatin1String(value)}) << field;
}

TEST_F(OidWindow, TotalsOfThe1096CountTheReturnsWithBox4AsFederalAndBoxes1_2And6AsTheAmount)
{
    // Four returns separate the two kinds of total: the first two count everywhere, the third has
    // Summary off, and the fourth is void although its Summary is on.
    AddReturns(kOidRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Original", 100.0}, {"Other", 20.0}, {"Early", 3.0}, {"Federal", 10.0},
                 {"OriginalUS", 5.0}, {"Investment", 7.0}, {"State1IncomeTax", 4.0}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Original", 50.5}, {"Federal", 2.5}, {"OriginalUS", 1.0}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Original", 9.0}, {"Federal", 9.0}, {"Summary", false}},
                {{"TIN", "444444444"}, {"Original", 1000.0}, {"Federal", 100.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList shown = TotalsShown(window, {"edOriginal", "edOther", "edEarly", "edFederal", "edOriginalUS",
                                                   "edInvestment", "edState1IncomeTax", "edDescription1",
                                                   "rzPayerStateID"});
    // The totals on screen leave out the void return but keep the one without Summary: 100 + 50.50
    // + 9 = 159.50 for box 1 and 10 + 2.50 + 9 = 21.50 for box 4. Text boxes have no total and
    // show empty.
    EXPECT_EQ(shown, (QStringList{"159.50", "20.00", "3.00", "21.50", "6.00", "7.00", "4.00", "", ""}));
    // The switch must be set before the menu action runs, because it selects the 1096 totals that
    // the following lines read from PrintRun.
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    // The 1096 wants Summary on and Void off, which leaves the first two returns.
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    // Totals are whole numbers in ten-thousandths: 10 + 2.50 = 12.50 becomes 125,000.
    EXPECT_EQ(window->PrintRun().FederalTotal, 125'000);
    EXPECT_EQ(window->PrintRun().AmountTotal, 1'765'000); // 100 + 20 + 5 + 50.50 + 1: boxes 3, 4, 7 and 10 left out
    EXPECT_EQ(Rows(kOidRow), 4);
}

TEST_F(OidWindow, TheLockMarksTheFifthPlaceAndTheFormReopensReadOnly)
{
    // The place is one more than kOidRow, 5 for row 4.
    ExpectLockMarksPlace(5);
}

TEST_F(OidWindow, ASetPasswordLandsInPasswordDAsTheFramesDigest)
{
    ExpectPasswordStoredIn("PasswordD", QStringLiteral("Discount"));
}

TEST_F(OidWindow, ADomesticReturnNeedsItsStateAndAForeignOnePostsWithout)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    PressKeys(window, "muMainFileSaveChanges");
    // A refused save must leave the record in Insert, so that the typed values are still there to
    // complete.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_EQ(prompter.Texts(), QStringList{"Field \"State\" requires input."});
    QWidget* state = window->Control(QStringLiteral("coState"));
    // An editable combo box may pass the focus to its inner line edit, so a child of coState
    // counts as well.
    EXPECT_TRUE(QApplication::focusWidget() == state || state->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Rows(kOidRow), 0);

    auto* foreign = window->Control<QCheckBox>(QStringLiteral("chForeign"));
    // The click lands 6 pixels from the left edge, on the check mark itself; the middle of a wide
    // check box can lie beyond its label, where a click does nothing.
    QTest::mouseClick(foreign, Qt::LeftButton, {}, QPoint(6, foreign->height() / 2));
    ASSERT_TRUE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    prompter.Clear();
    // The same record is saved again with State still empty, so the Foreign tick alone makes the
    // difference.
    PressKeys(window, "muMainFileSaveChanges");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stored("State"), QStringList{""});
    EXPECT_EQ(Stored("Foreign"), QStringList{"True"});
}

TEST_F(OidWindow, TheRecipientsStateFillsCfspOnlyForAParticipantOfTheProgram)
{
    // Both states are checked first, since the test proves nothing unless one takes part in the
    // program and the other does not.
    ASSERT_TRUE(FWDM->IsCFSPState(QStringLiteral("NJ")));
    ASSERT_FALSE(FWDM->IsCFSPState(QStringLiteral("NY")));
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("nj"));
    Leave();
    EXPECT_EQ(Text(window, "CFSP"), "NJ");
    // Changing to a state outside the program must also clear the "NJ" filled in before, not just
    // leave an empty code empty.
    TypeInto(window, "coState", QStringLiteral("ny"));
    Leave();
    EXPECT_EQ(Text(window, "CFSP"), "");
    window->Returns().Cancel();
}

TEST_F(OidWindow, Box9ShowsTheFilersIdForBox8InTenPointsOrNineForALongOneAndItsClickAsksForTheIdPage)
{
    // The two ids sit on either side of the limit: 13 characters keep the 10 point font, 14 bring
    // it down to 9.
    StoreStateId(QStringLiteral("NJ"), QStringLiteral("1234567890123")); // 13 characters
    StoreStateId(QStringLiteral("OH"), QStringLiteral("12345678901234"));
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    auto* box9 = window->Control<QLineEdit>(QStringLiteral("rzPayerStateID"));
    ASSERT_NE(box9, nullptr);
    EXPECT_EQ(box9->text(), "") << "box 8 empty";
    TypeInto(window, "coPayerState1", QStringLiteral("nj"));
    Leave();
    EXPECT_EQ(box9->text(), "1234567890123");
    EXPECT_EQ(box9->font().pointSize(), 10);
    // Shown whole in its box.
    EXPECT_LE(box9->fontMetrics().horizontalAdvance(box9->text()), box9->contentsRect().width());
    TypeInto(window, "coPayerState1", QStringLiteral("oh"));
    Leave();
    EXPECT_EQ(box9->text(), "12345678901234");
    EXPECT_EQ(box9->font().pointSize(), 9);
    // NY has no stored id, so the id shown for OH must disappear. The click below is therefore
    // made on an empty box.
    TypeInto(window, "coPayerState1", QStringLiteral("ny"));
    Leave();
    EXPECT_EQ(box9->text(), "") << "no id for the state";

    QTest::mouseClick(box9, Qt::LeftButton);
    // Lets events still queued after the click run before the request is looked for.
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::StateId));
    window->Returns().Cancel();
}

TEST_F(OidWindow, VerifyFindsTheAccountTheCfspCodeOfACfspClientAndTheNegativeAmounts)
{
    // The return has no account and no CFSP code although its state is NJ: added straight to the
    // table, it never went through the typing that fills the code.
    AddReturns(kOidRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "TRENTON"},
                 {"State", "NJ"}, {"Zip", "08608"}, {"Early", -1.0}, {"State1IncomeTax", -2.0}}});
    for (const bool cfsp : {true, false}) {
        SCOPED_TRACE(cfsp ? "CFSP client" : "no CFSP");
        // The client's setting is changed while the form is closed, and the form is opened anew on
        // each pass.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), cfsp);
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        const QStringList found = VerifyFindings(window);
        QStringList expected{"IRS may require an account number (see the 'Tools' menu)",
                             "Field \"Early\" must not be negative", "Field \"State1IncomeTax\" must not be negative"};
        // The CFSP finding comes second, after the account and before the negative amounts.
        // Position matters because the lists are compared in order.
        if (cfsp)
            expected.insert(1, QStringLiteral("A Combined Federal State Code (CFSP) may be required"));
        EXPECT_EQ(found, expected);
        Close(window);
    }
}
