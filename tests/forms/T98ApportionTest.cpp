// A co-operative return's share of the annual amounts, and the two commands
// of the 1098 window that use it: Apportion over every return, in one
// transaction, and Add An Additional Owner. Every expected figure was worked
// by hand from the share fraction, not taken from the unit.
#include "forms/1098/T98Apportion.h"

#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>
#include <ostream>
#include <string>

#include "FormsTestSupport.h"
#include "forms/1098/Fmt98.h"
#include "forms/1098/T98AdditionalOwner.h"
#include "support/PeerProcess.h"

namespace {

// 2012 is a leap year, so a return held from January 1 to December 31 has 366 days, and 366 / 366
// leaves its fraction uncut.
constexpr int kDaysIn2012 = 366;

// dollars and cents in 1/10000 units
constexpr TCurrency D(qint64 dollars, qint64 cents = 0) { return dollars * 10'000 + cents * 100; }

// The arguments run interest, amortization, taxes, reserve, while TCoopApportioned puts the
// reserve before the taxes. Both are filled by field name, so check the order of these four when
// adding a case.
TCoopAnnuals Annuals(double totalShares, TCurrency interest, TCurrency amortization = 0,
                     TCurrency taxes = 0, TCurrency reserve = 0)
{
    return {.TotalShares = totalShares, .MortgageInterest = interest, .Amortization = amortization,
            .RealEstateTaxes = taxes, .CapitalReserve = reserve};
}

// One row of the table. The expected amounts are exact to the cent, so a case must state the
// rounded figure and not the raw product.
struct TApportionCase {
    const char* Name;
    // Shares held, days occupied and percent of the maintenance paid, in that order: {600, 61, 75}
    // is 600 shares for 61 days at 75%.
    TCoopShare Share;
    TCoopAnnuals Client;
    TCoopApportioned Expected;
};

// GoogleTest prints a failing parameter through this operator. It has to stay in the namespace of
// TApportionCase to be found by argument-dependent lookup; without it the report shows raw bytes.
std::ostream& operator<<(std::ostream& out, const TApportionCase& c) { return out << c.Name; }

// The three cases that expect nothing give all four amounts a value, so their zeros can come only
// from the fraction; the client without shares also covers a zero divisor. In the half-cent case,
// rounding halves up would give 2, 1, 3 and 4 cents and truncating 1, 0, 2 and 3, so neither can
// pass for the expected 2, 0, 2 and 4.
const TApportionCase kApportionCases[] = {
    {"WholeYearQuarterOfTheShares", {250, 366, 100}, Annuals(1000, D(10'000)), {.Interest = D(2'500)}},
    // 0.25 x 184/366 = 0.1256830...: 10,000.00 gives 1,256.830...
    {"SecondHalfOfTheYear", {250, 184, 100}, Annuals(1000, D(10'000)), {.Interest = D(1'256, 83)}},
    {"HalfTheMaintenanceHalvesTheShare", {250, 366, 50}, Annuals(1000, D(10'000)), {.Interest = D(1'250)}},
    // A void return has no days occupied.
    {"VoidReturnGetsNothing", {250, 0, 100}, Annuals(1000, D(10'000), D(500), D(700), D(900)), {}},
    {"ReturnWithoutSharesGetsNothing", {0, 366, 100}, Annuals(1000, D(10'000), D(500), D(700), D(900)), {}},
    {"ClientWithoutSharesGivesNothing", {250, 366, 100}, Annuals(0, D(10'000), D(500), D(700), D(900)), {}},
    // Fraction 0.5: 1.5, 0.5, 2.5 and 3.5 cents go to the even cent, each amount by itself.
    {"ExactHalfCentsGoToTheEvenCent", {500, 366, 100}, Annuals(1000, D(0, 3), D(0, 1), D(0, 7), D(0, 5)),
     {.Interest = D(0, 2), .Amortization = D(0, 0), .CapitalReserve = D(0, 2), .RETax = D(0, 4)}},
    // A third of 100.00 is 33.333... cents-wise 3,333.33: no remainder is carried.
    {"ThirdOfTheSharesCutsTheRest", {1, 366, 100}, Annuals(3, D(100), D(200), D(50), D(1)),
     {.Interest = D(33, 33), .Amortization = D(66, 67), .CapitalReserve = D(0, 33), .RETax = D(16, 67)}},
    // 0.6 of the shares for 61 days at 75%: 0.075; 1,234.56 gives 92.592, 0.10 gives 0.0075.
    {"PartYearPartShares", {600, 61, 75}, Annuals(1000, D(1'234, 56), D(0, 10), D(8'888, 88), D(40)),
     {.Interest = D(92, 59), .Amortization = D(0, 1), .CapitalReserve = D(3), .RETax = D(666, 67)}},
};

class T98ApportionTable : public ::testing::TestWithParam<TApportionCase> {};

// Runs the unit's two steps as a pair: the fraction is worked out once for the return, then
// applied to each of the four annual amounts.
TEST_P(T98ApportionTable, AmountsToTheCent)
{
    const TApportionCase& c = GetParam();
    // The fraction stays a long double, unrounded, until the amounts are made. Cut to 0.1257
    // first, the second-half case would give 1,257.00 instead of 1,256.83.
    const long double fraction = CoopShareFraction(c.Share, c.Client.TotalShares, kDaysIn2012);
    const TCoopApportioned got = ApportionCoopAnnuals(c.Client, fraction);
    // Amounts are whole numbers of 1/10000 units, so they are compared exactly, and one by one so
    // that a failure names its amount.
    EXPECT_EQ(got.Interest, c.Expected.Interest);
    EXPECT_EQ(got.Amortization, c.Expected.Amortization);
    EXPECT_EQ(got.CapitalReserve, c.Expected.CapitalReserve);
    EXPECT_EQ(got.RETax, c.Expected.RETax);
}

// The case name becomes part of the test name, so each Name must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, T98ApportionTable, ::testing::ValuesIn(kApportionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Checks the fraction by itself, before any rounding to cents could hide a small error in it. 46 /
// 366 is about 0.12568, just over an eighth.
TEST(T98ShareFraction, SecondHalfOfTheYearIsAnEighthAndAFraction)
{
    // 0.25 x 184 / 366 = 46 / 366
    EXPECT_DOUBLE_EQ(static_cast<double>(CoopShareFraction({250, 184, 100}, 1000, kDaysIn2012)),
                     46.0 / 366.0);
}

// Picks the form type for the fixture's window and, through FormTypeRow, the prefix of the table
// that holds its returns. The peer test uses the same row, so both processes open the same table.
constexpr int kT98ApportionRow = 17;
// Environment variable that carries the database path to the peer process. Its presence is also
// what tells HoldSecondReturn to run instead of skip.
const char kT98PeerFile[] = "FW_T98_APPORTION_PEER_FILE";

class T98Commands : public OneFormWindowTest<kT98ApportionRow> {
protected:
    // The co-operative: 1,000 shares and its four annual amounts.
    void SetCoop(double shares)
    {
        // Passing 0 here makes the co-operative without shares, for which the menu item must be
        // disabled.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("T98TotalShares"), shares);
        // The amounts go in as qint64 in 1/10000 units. Naming the type keeps the variant a 64-bit
        // integer whatever D returns.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("T98MortgageInterest"), QVariant::fromValue<qint64>(D(10'000)));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("T98Amortization"), QVariant::fromValue<qint64>(D(1'000)));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("T98RealEstateTaxes"), QVariant::fromValue<qint64>(D(3'000)));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("T98CapitalReserve"), QVariant::fromValue<qint64>(D(500)));
    }
    // Four shareholders: a quarter all year, a quarter for the second half,
    // a void quarter, and half the shares paying half the maintenance.
    void AddShareholders()
    {
        // Both end dates count as days occupied: July 1 to December 31 is 184 days, and the whole
        // year 366.
        const QDate start(2012, 1, 1);
        const QDate end(2012, 12, 31);
        // CHARLIE starts with 9.00 of interest so that the tests can tell a void return set to
        // zero from one left alone. DELTA's 0.5 x 0.5 comes to the same quarter as ALPHA, by way
        // of the maintenance percentage. The expected lists below follow this order, so a new row
        // needs a new place in each of them.
        AddReturns(kT98ApportionRow, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"Name1", "ALPHA"}, {"TotalShares", 250.0}, {"MntPaidPct", 100.0},
                     {"OwnedFrom", start}, {"OwnedTo", end}},
                    {{"TIN", "100000002"}, {"Name1", "BRAVO"}, {"TotalShares", 250.0}, {"MntPaidPct", 100.0},
                     {"OwnedFrom", QDate(2012, 7, 1)}, {"OwnedTo", end}},
                    {{"TIN", "100000003"}, {"Name1", "CHARLIE"}, {"TotalShares", 250.0}, {"MntPaidPct", 100.0},
                     {"OwnedFrom", start}, {"OwnedTo", end}, {"Void", true}, {"Interest", QVariant::fromValue<qint64>(D(9))}},
                    {{"TIN", "100000004"}, {"Name1", "DELTA"}, {"TotalShares", 500.0}, {"MntPaidPct", 50.0},
                     {"OwnedFrom", start}, {"OwnedTo", end}}});
    }
    // A stored amount column of ACME's returns in entry order.
    static std::vector<TCurrency> StoredAmounts(const char* field)
    {
        // A table of its own, apart from the window's, shows what is stored rather than what the
        // window has on screen, and leaves the window's current row and index alone.
        TTable rows(&FWDM->ZOZEVidiRuroBase);
        rows.SetTableName(FormTypeRow(kT98ApportionRow).TablePrefix + QStringLiteral("ACME"));
        // Fixes the order of the values, whatever index the window is using at the time.
        rows.SetIndexName(QStringLiteral("IX_DEFAULT"));
        rows.Open();
        std::vector<TCurrency> values;
        for (rows.First(); !rows.Eof(); rows.Next())
            values.push_back(rows.FieldByName(QLatin1String(field)).AsCurrency());
        return values;
    }
    // Compares with exactly what AddShareholders entered. The 9.00 in the third place must
    // survive: a 0 there would mean that the void return had been written.
    void ExpectNothingApportioned()
    {
        EXPECT_EQ(StoredAmounts("Interest"), (std::vector<TCurrency>{0, 0, D(9), 0}));
        for (const char* field : {"Amortization", "RETax", "CapitalReserve"})
            EXPECT_EQ(StoredAmounts(field), (std::vector<TCurrency>{0, 0, 0, 0})) << field;
    }
};

} // namespace

// Besides the amounts, this checks what the command must leave as it was: the blank UpdateDate of
// each return, and the window's index, current return and Browse state.
TEST_F(T98Commands, ApportionGivesEachReturnItsShareOfTheFourAmountsWithoutStamps)
{
    SetCoop(1000);
    AddShareholders();
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // The name index and the last row are set on purpose, so that a command which walks the
    // returns and does not put the window back is caught by the checks at the end.
    window->Returns().SetIndexName(QStringLiteral("IX_NAME1"));
    window->Returns().Last();
    // The command is given by keyboard here, and key presses need an active window to reach the
    // menu.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // The answer is queued before the command runs, because the question comes up while the
    // command is still running.
    prompter.Answer(idYes);
    PressKeys(window, "muMainFileApportion");
    // At least two prompts are needed, the question and the closing message. It is an ASSERT
    // because the next line indexes the list.
    ASSERT_GE(prompter.Requests().size(), 2u) << prompter.Texts().join(u'|').toStdString();
    EXPECT_TRUE(prompter.Requests()[0].Text.startsWith(QStringLiteral("You are requesting that\r\n\r\nMortgage Interest")));
    // If a step failed part way, the last prompt would be some other text, so this also shows that
    // the run reached its end.
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("Apportionment complete."));
    // 0.25; 0.25 x 184/366; void; 0.5 x 0.5.
    EXPECT_EQ(StoredAmounts("Interest"), (std::vector<TCurrency>{D(2'500), D(1'256, 83), 0, D(2'500)}));
    // BRAVO's share of 1,000.00 is 1,000 x 46 / 366 = 125.683..., stored as 125.68.
    EXPECT_EQ(StoredAmounts("Amortization"), (std::vector<TCurrency>{D(250), D(125, 68), 0, D(250)}));
    // D(377, 5) is 377 dollars and 5 cents, not 377.50: 3,000 x 46 / 366 = 377.049...
    EXPECT_EQ(StoredAmounts("RETax"), (std::vector<TCurrency>{D(750), D(377, 5), 0, D(750)}));
    // 500 x 46 / 366 = 62.841..., stored as 62.84.
    EXPECT_EQ(StoredAmounts("CapitalReserve"), (std::vector<TCurrency>{D(125), D(62, 84), 0, D(125)}));
    // Apportioning writes to the returns without stamping them as updated, so all four dates stay
    // blank.
    EXPECT_EQ(Stored("UpdateDate"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(window->Returns().IndexName(), QStringLiteral("IX_NAME1"));
    // DELTA is last by name, so the window is back on the return it showed before the command.
    EXPECT_EQ(Text(window, "Name1"), QStringLiteral("DELTA"));
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
}

// Only the answer differs from the test above, so an amount that changes here was written before
// or in spite of the question.
TEST_F(T98Commands, ApportionAnsweredNoChangesNothing)
{
    SetCoop(1000);
    AddShareholders();
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    prompter.Answer(idNo);
    Trigger(window, QStringLiteral("muMainFileApportion"));
    ExpectNothingApportioned();
}

TEST_F(T98Commands, ApportionIsDisabledForACoOperativeWithoutShares)
{
    SetCoop(0);
    AddShareholders();
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // The menu is opened before each look at the item, so that its state is read as a person would
    // find it.
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileApportion"))->isEnabled());
    // This changes the client's stored field behind the open window; the header is then refreshed
    // so that the window works from the new share count.
    SetCoop(1000);
    window->RefreshFilerHeader();
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainFileApportion"))->isEnabled());
}

// The other workstation puts the second return of entry order in edit.
TEST(T98ApportionPeer, HoldSecondReturn)
{
    // In an ordinary run of the whole suite nothing sets the variable, and this test must not
    // touch a database or wait for input.
    if (!qEnvironmentVariableIsSet(kT98PeerFile))
        GTEST_SKIP() << "runs as the second workstation of the apportion tests";
    // A connection in a second process, so the lock belongs to another user as far as the window
    // is concerned.
    TDatabase db(qEnvironmentVariable(kT98PeerFile));
    db.open();
    TTable returns(&db);
    returns.SetTableName(FormTypeRow(kT98ApportionRow).TablePrefix + QStringLiteral("ACME"));
    returns.SetIndexName(QStringLiteral("IX_DEFAULT"));
    returns.Open();
    returns.First();
    // Holding the second return rather than the first leaves room for an earlier one to be written
    // before the lock is met, which is what makes the rollback visible.
    returns.Next();
    returns.Edit();
    // std::endl flushes the line. The waiting test looks for this text, and unflushed it could sit
    // in the pipe's buffer while both sides wait.
    std::cout << "PEER locked" << std::endl;
    std::string line;
    // Keeps the return in edit until told to quit. The end of input also stops the loop, so the
    // peer does not linger if the test that started it is gone.
    while (std::getline(std::cin, line) && line != "quit") {
    }
    // Leaves the edit without saving, so the peer itself changes no data.
    returns.Cancel();
}

TEST_F(T98Commands, AReturnHeldByAnotherWorkstationRollsTheWholeApportionBack)
{
    SetCoop(1000);
    AddShareholders();
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    {
        // The peer lives only as long as this block, which ends before the second run needs the
        // second return.
        const TPeerProcess peer(QStringLiteral("T98ApportionPeer.HoldSecondReturn"),
                                {{QLatin1String(kT98PeerFile), data.ThisYearPath()}}, "PEER locked");
        // Without this check the command could run before the lock is taken and succeed, and the
        // test would fail for the wrong reason.
        ASSERT_TRUE(peer.Ready());
        // Two answers in the order of the prompts: Yes to the question, then Cancel to the message
        // about the locked record.
        prompter.Answer(idYes);
        prompter.Answer(idCancel);
        Trigger(window, QStringLiteral("muMainFileApportion"));
        EXPECT_TRUE(prompter.Texts().contains(QStringLiteral("Record is locked by another user!")))
            << prompter.Texts().join(u'|').toStdString();
        EXPECT_FALSE(prompter.Texts().contains(QStringLiteral("Apportionment complete.")));
        // ALPHA is not locked, so a 2,500.00 in the first place would show that its write had
        // outlived the failed run.
        ExpectNothingApportioned();
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    }
    // Nothing is left held: a second run, free of the peer, apportions all.
    prompter.Clear();
    prompter.Answer(idYes);
    Trigger(window, QStringLiteral("muMainFileApportion"));
    // The same figures as for an undisturbed run: the failed attempt left neither a lock nor a
    // partial amount behind.
    EXPECT_EQ(StoredAmounts("Interest"), (std::vector<TCurrency>{D(2'500), D(1'256, 83), 0, D(2'500)}));
}

// Each step sets up one reason to refuse and expects its message, ending with a check that none of
// the attempts added a return.
TEST_F(T98Commands, AdditionalOwnerIsRefusedInTheOrderOfItsTests)
{
    SetCoop(1000);
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    auto* button = window->Control<QToolButton>(QStringLiteral("sbNewOwner"));
    ASSERT_NE(button, nullptr);
    // The button and the item only run while browsing; the command itself refuses too.
    const auto refusal = [&] {
        // Clears the earlier prompts so that the count below covers this attempt alone.
        prompter.Clear();
        // A click on a disabled button does nothing, so in that state the handler is called
        // directly to reach the command's own check.
        if (button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            static_cast<TfwT98*>(window)->sbNewOwnerClick();
        EXPECT_EQ(prompter.Requests().size(), 1u);
        // GoogleTest's ASSERT macros need a function that returns void, so the lambda records the
        // failure with EXPECT and returns early before Last() is used on an empty list.
        if (prompter.Requests().empty())
            return QString();
        EXPECT_EQ(prompter.Last().Caption, QStringLiteral("Unable to add an additional owner..."));
        EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Exclamation);
        return prompter.Last().Text;
    };
    EXPECT_EQ(refusal(), QStringLiteral("There are no 1098s recorded."));
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_EQ(refusal(), QStringLiteral("You must be in \"Browse\" mode!"));
    // The unsaved return is cancelled and the window closed before rows are added, so the next
    // window opens on the new table contents.
    window->Returns().Cancel();
    Close(window);

    // VOIDED has shares, so the check for shares cannot be what refuses it.
    AddReturns(kT98ApportionRow, QStringLiteral("ACME"),
               {{{"TIN", "100000001"}, {"Name1", "NOSHARES"}, {"TotalShares", 0.0}},
                {{"TIN", "100000002"}, {"Name1", "VOIDED"}, {"TotalShares", 10.0}, {"Void", true}}});
    window = OpenRow();
    ASSERT_NE(window, nullptr);
    // The first button went with the closed window; the lambda holds this variable by reference
    // and so uses the new one.
    button = window->Control<QToolButton>(QStringLiteral("sbNewOwner"));
    window->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
    window->Returns().First();
    EXPECT_EQ(refusal(), QStringLiteral("No shares have been allocated to the selected 1098."));
    window->Returns().Next();
    EXPECT_EQ(refusal(), QStringLiteral("The selected 1098 has been marked VOID!"));
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(Rows(kT98ApportionRow), 2);
}

TEST_F(T98Commands, AnAdditionalOwnerStartsWithTheApartmentsValuesAndIsSavedAloneEvenWithAutoInsert)
{
    SetCoop(1000);
    // A third has no exact binary or decimal form. If the share count went through rounded text on
    // its way to the new return, the exact comparison below would fail.
    const double third = 1.0 / 3.0;
    // Account, Name1 and Interest are filled in so that the test can show they are not carried
    // over to the new owner.
    AddReturns(kT98ApportionRow, QStringLiteral("ACME"),
               {{{"TIN", "100000001"}, {"Name1", "FIRST OWNER"}, {"Account", "A-1"}, {"Street", "9 PARK AVE"},
                 {"Apartment", "4B"}, {"City", "NEW YORK"}, {"State", "NY"}, {"Zip", "10001"}, {"ZipExt", "1234"},
                 {"TotalShares", third}, {"MntPaidPct", 62.5}, {"OwnedFrom", QDate(2012, 1, 1)},
                 {"OwnedTo", QDate(2012, 6, 30)}, {"Desc1", "UNIT 4B"}, {"Desc4", "PARKING"},
                 {"Interest", QVariant::fromValue<qint64>(D(77))}}});
    // With this setting an ordinary save opens another new return. Saving an additional owner must
    // not.
    DesktopSettings().AutoInsert = true;
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    PressKeys(window, "muMainFileShareApartment");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Insert) << prompter.Texts().join(u'|').toStdString();
    EXPECT_TRUE(main->Notifications.contains(QStringLiteral("Additional Owner|Enter additional owner information")));
    EXPECT_EQ(Text(window, "TIN"), QString());
    EXPECT_EQ(Text(window, "Name1"), QString());
    TypeInto(window, "edTIN", QStringLiteral("412345678"));
    TypeInto(window, "edName1", QStringLiteral("SECOND OWNER"));
    PressKeys(window, "muMainFileSaveChanges");
    // Browse, not Insert, is the proof that AutoInsert was held off for this save.
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    ASSERT_EQ(Rows(kT98ApportionRow), 2);

    TTable rows(&FWDM->ZOZEVidiRuroBase);
    rows.SetTableName(FormTypeRow(kT98ApportionRow).TablePrefix + QStringLiteral("ACME"));
    rows.SetIndexName(QStringLiteral("IX_DEFAULT"));
    rows.Open();
    rows.First();
    // The values are taken as a copy before the cursor moves on to the second return.
    const TT98OwnerValues first = T98OwnerValuesOf(rows);
    rows.Next();
    EXPECT_EQ(T98OwnerValuesOf(rows), first);
    // TotalShares and OwnedTo are also checked against literals, so the test does not rest on
    // T98OwnerValuesOf alone.
    EXPECT_EQ(rows.FieldByName(QStringLiteral("TotalShares")).AsFloat(), third);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("OwnedTo")).AsDate(), QDate(2012, 6, 30));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("SECOND OWNER"));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Account")).AsString().trimmed(), QString());
    // The first owner's 77.00 stays with the first owner.
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Interest")).AsCurrency(), 0);

    // The next new return is an ordinary one again: Save starts another.
    PressKeys(window, "muMainFileNew");
    TypeInto(window, "edTIN", QStringLiteral("412345679"));
    TypeInto(window, "edName1", QStringLiteral("THIRD"));
    TypeInto(window, "edStreet", QStringLiteral("1 MAIN ST"));
    TypeInto(window, "edCity", QStringLiteral("TRENTON"));
    TypeInto(window, "edZip", QStringLiteral("08608"));
    TypeInto(window, "coState", QStringLiteral("NJ"));
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    // Insert here, against Browse after the earlier save, shows that the exception lasted for one
    // return only.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert) << prompter.Texts().join(u'|').toStdString();
    // The return just begun is not stored yet, so it does not count: two owners and THIRD.
    EXPECT_EQ(Rows(kT98ApportionRow), 3);
    window->Returns().Cancel();
}
