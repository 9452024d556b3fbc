// The record rules driven on a client's table without a window: defaults,
// the busy flags, the save checks in their order, the duplicate TIN and the
// bulk TIN control numbers.
#include <set>

#include "forms/1098e/FmT98E.h"
#include "forms/1098t/FmT98T.h"
#include "forms/3921/Fm3921.h"
#include "forms/3922/Fm3922.h"
#include "forms/div/Fmdivi.h"
#include "forms/k/fmK.h"
#include "forms/misc/fmMISC.h"
#include "forms/w2/FmW2.h"
#include "forms/w2g/FmW2G.h"
#include "foundation/FWDMod.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "foundation/fwProgress.h"
#include "frame/ReturnRules.h"
#include "ReturnRulesFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the record rules through a table, with no form on screen. A test appends or edits a row,
// sets its fields through F and calls TryPost, which gives the refusal text, or an empty string
// once the row is posted. SetUp leaves a client and an open 1099-MISC table; a test of another
// form calls Open again, and F then reaches that form's fields. The busy flags, the TIN snapshot,
// the last focused control and the queued prompter answers are fixture state that tests set or
// read directly, so they must be set before the post that is to see them.
class ReturnRulesTest : public TReturnRulesFixture {
protected:
    // The fixture's own set-up comes first, then the client, then the form. Tests rely on finding
    // the 1099-MISC table open and without rows.
    void SetUp() override
    {
        TReturnRulesFixture::SetUp();
        AddClient(false);
        Open(MiscDescription());
    }
    // Changes the client and not the row: a correction client's row still needs its own mark,
    // CorrectedG, before it can be posted.
    void SetCorrections(bool corrections) { SetClient("CorrectedReturns", corrections); }
    void Open(const TFormDescription& description) { TReturnRulesFixture::Open(description); }
    // Sets just enough for a 1099-MISC row to pass its save checks, and does not post. City and
    // Zip stay untouched, so that tests can see what a new row brings by itself. A null string
    // gives the blank TIN.
    void Fill(const QString& tin = QStringLiteral("123456789"))
    {
        F("TIN").SetAsString(tin);
        F("Name1").SetAsString(QStringLiteral("JANE DOE"));
        F("Street").SetAsString(QStringLiteral("1 MAIN ST"));
        F("State").SetAsString(QStringLiteral("NY"));
    }
    // What a form's own text and date checks need.
    void FillOwnRequired(const TFormDescription& form)
    {
        // A placed check names a control, while a row is set by field name, so the form's box
        // lists are searched for the box that links the two. A form without placed checks gets
        // nothing here.
        for (const TPlacedSaveCheck& placed : form.Rules.PlacedSaveChecks)
            for (const auto& boxes : FormBoxLists(form))
                for (const TBoxRow& box : boxes) {
                    // qstrcmp returns 0 for equal names, so any other result means a different
                    // box.
                    if (qstrcmp(box.Control, placed.Check.Control) != 0)
                        continue;
                    // Any text that is not blank would satisfy this kind of check; the value has
                    // no further meaning here.
                    if (placed.Check.Kind == TSaveCheckKind::RequiredText)
                        F(box.Field).SetAsString(QStringLiteral("1"));
                    // Kinds other than required text and required date are left alone, so a form
                    // that places one of those must have it met elsewhere.
                    if (placed.Check.Kind == TSaveCheckKind::RequiredDate)
                        F(box.Field).SetAsDate(QDate(2012, 3, 15));
                }
    }
};

// A change to a row that passes, and the refusal it brings with its focus.
struct TSaveCheckCase {
    const char* Name;
    // Runs on a row that is being inserted and already filled, so it only has to spoil what the
    // case is about.
    std::function<void()> Change;
    // The whole text TryPost must return, including the error box wrapping where the rule uses it.
    QString Text;
    const char* Focus;
};

// One busy flag with the rules that still run while it is set. The flag's name is compared as text
// to choose which fixture variable to set.
struct TBusyCase {
    const char* Flag;
    // In order: UpdateUser is written, a blank name is refused, the posted city reaches
    // rules->Last, TaxpayerID follows the TIN, and a new row is refused with EAbort.
    bool Stamps, Checks, AfterPost, Calculated, InsertRefused;
};

} // namespace

// Runs 36 passes, six forms by six flags. Each stores a plain row, edits it with the flag set, and
// reads from the outcome which rules ran. A new flag needs a row in the table, a line that sets it
// and a reset at the end of the pass.
TEST_F(ReturnRulesTest, EachBusyFlagSwitchesOffItsRules)
{
    // Batch drops the stamps but still calculates, importing is the reverse, and locating stops
    // everything listed and refuses new rows as well.
    const TBusyCase cases[] = {
        {"none", true, true, true, true, false},
        {"importing", true, false, false, false, false},
        {"batch", false, false, false, true, false},
        {"printing", true, false, false, true, false},
        {"locating", false, false, false, false, true},
        // A correction client's returns need no name or address.
        {"correction", true, false, true, true, false},
    };
    // The 1098-T's edit also gives both payment boxes, refused for a correction client too.
    // The W-2G's own checks (wager type, date won) are filled in the stored row and switched off with the others.
    const std::pair<const TFormDescription*, bool> forms[] = {
        {&MiscDescription(), false},   {&T98EDescription(), false},   {&T98TDescription(), true},
        {&W2GDescription(), false},    {&Fm3921Description(), false}, {&Fm3922Description(), false}};
    for (const auto& [form, bothPayments] : forms) {
        Open(*form);
        for (const TBusyCase& c : cases) {
            SCOPED_TRACE(std::string(c.Flag) + " " + FormTypeRow(form->Identity.Row).FormName.data());
            // A stored row without stamps, then an edit with the flag set.
            batch = true;
            // The row is stored in batch mode because that writes no stamps. UpdateUser is then
            // empty before the edit, and a value found later can only come from the edit.
            table->Append();
            Fill(QStringLiteral("111223333"));
            FillOwnRequired(*form);
            ASSERT_EQ(TryPost(), QString());
            batch = false;
            // Emptied so that a city found here later was remembered by this edit's post and not
            // by an earlier pass.
            rules->Last = {};
            const QString flag = QLatin1String(c.Flag);
            // "none" and "correction" match none of these four names, so both run with every busy
            // variable off.
            importing = flag == u"importing";
            batch = flag == u"batch";
            printing = flag == u"printing";
            locating = flag == u"locating";
            SetCorrections(flag == u"correction");
            table->Edit();
            // A correction client's row is refused without this mark, which would hide whether the
            // name check was skipped.
            F("CorrectedG").SetAsBoolean(flag == u"correction");
            F("TIN").SetAsString(QStringLiteral("222334444"));
            // Read before the post, because the calculation follows the field change. TIN
            // 222334444 must show as 222-33-4444 exactly when the case expects calculated fields.
            EXPECT_EQ(F("TaxpayerID").AsString() == "222-33-4444", c.Calculated);
            F("Name1").Clear(); // a check would refuse this
            if (bothPayments) {
                // Two positive payments break the 1098-T's own rule, so that form has a second
                // reason for refusal besides the blank name.
                F("Box1").SetAsFloat(1);
                F("Box2").SetAsFloat(2);
            }
            F("City").SetAsString(QStringLiteral("ALBANY"));
            const QString refused = TryPost();
            // For the 1098-T under "correction", Checks is false yet a refusal is expected because
            // of the two payments. Under "importing" the same two payments pass.
            EXPECT_EQ(!refused.isEmpty(), c.Checks || (bothPayments && flag == u"correction")) << refused.toStdString();
            // A refused row stays open, so it is repaired and posted again; otherwise the stamps
            // and the remembered city could not be examined. When nothing was refused, the first
            // post already stored it.
            if (!refused.isEmpty()) {
                F("Name1").SetAsString(QStringLiteral("JANE DOE"));
                if (bothPayments)
                    F("Box2").SetAsFloat(0);
                ASSERT_EQ(TryPost(), QString());
            }
            EXPECT_EQ(!F("UpdateUser").AsString().isEmpty(), c.Stamps);
            EXPECT_EQ(rules->Last.City == "ALBANY", c.AfterPost);
            bool insertRefused = false;
            try {
                // Tried while the flag is still set. If Append throws, Cancel is skipped and there
                // is no new row to drop; if it succeeds, Cancel keeps the row out of the next
                // pass.
                table->Append();
                table->Cancel();
            } catch (const EAbort&) {
                insertRefused = true;
            }
            EXPECT_EQ(insertRefused, c.InsertRefused);
            // Must come after the insert attempt, which needs the flag, and before the next pass,
            // whose first Append would be refused if locating stayed on.
            importing = batch = printing = locating = false;
            SetCorrections(false);
        }
    }
}

// The row has a TIN and nothing else. The first refusal is about the mark and not the blank name,
// and setting the mark alone is enough to post.
TEST_F(ReturnRulesTest, CorrectionClientNeedsAMarkButNoNameOrAddress)
{
    SetCorrections(true);
    table->Append();
    F("TIN").SetAsString(QStringLiteral("123456789"));
    EXPECT_EQ(TryPost(), ErrorBoxText(LoadStr(1046)));
    EXPECT_EQ(focused, "chCorrectedG");
    F("CorrectedG").SetAsBoolean(true);
    EXPECT_EQ(TryPost(), QString());
}

// Each case starts from a row that passes and breaks one field, or two to show which check speaks
// first. The TIN refusals are compared with the bare string, the others with the error box
// wrapping.
TEST_F(ReturnRulesTest, SaveChecksComeInOrderWithTheirFocus)
{
    const TSaveCheckCase cases[] = {
        {"blank TIN", [this] { F("TIN").Clear(); }, LoadStr(517), "edTIN"},
        {"TIN with N/A", [this] { F("TINType").SetAsString(QStringLiteral("N/A")); },
         LoadStr(518), "coTINType"},
        {"name before street",
         [this] {
             // With both name and street blank, only the name may be reported, since the first
             // failing check ends the sequence.
             F("Name1").Clear();
             F("Street").Clear();
         },
         ErrorBoxText(QStringLiteral("Field \"Name Line 1\" requires input")), "edName1"},
        {"street", [this] { F("Street").Clear(); },
         ErrorBoxText(QStringLiteral("Field \"Street Address\" requires input")), "edStreet"},
        {"state", [this] { F("State").Clear(); },
         ErrorBoxText(QStringLiteral("Field \"State\" requires input")), "coState"},
    };
    for (const TSaveCheckCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this, a focus left by the previous case could satisfy a check that moved none.
        focused.clear();
        table->Append();
        Fill();
        c.Change();
        EXPECT_EQ(TryPost(), c.Text);
        EXPECT_EQ(focused, c.Focus);
        // Refused: still inserting, with its data.
        EXPECT_EQ(table->State(), TDataSetState::Insert);
        // Name1 is blank only in the case that blanked it. In the others it still holds JANE DOE,
        // so the refusal did not reset the row.
        EXPECT_EQ(F("Name1").AsString().isEmpty(), QLatin1String(c.Name) == u"name before street");
        table->Cancel();
    }
    // The refused rows were cancelled, so none of them was stored.
    EXPECT_EQ(table->RecordCount(), 0);
    // A foreign row needs no state; a blank TIN with N/A passes.
    table->Append();
    Fill(QString());
    F("TINType").SetAsString(QStringLiteral("N/A"));
    F("State").Clear();
    F("Foreign").SetAsBoolean(true);
    // A single digit is padded to two on the way to the stored row: "7" is read back as "07".
    F("DeliveryPoint").SetAsString(QStringLiteral("7"));
    EXPECT_EQ(TryPost(), QString());
    EXPECT_EQ(F("DeliveryPoint").AsString(), "07");
}

// Looks at the box itself and not only at the returned text, because the caption is part of the
// rule. The count of one makes sure that Last is the box of this refusal.
TEST_F(ReturnRulesTest, MissingTinBoxIsCaptionedTaxpayerIdError)
{
    table->Append();
    Fill(QString());
    TryPost();
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Caption, LoadStr(516));
    EXPECT_EQ(prompter.Last().Text, LoadStr(517));
}

TEST_F(ReturnRulesTest, DividendPartsMustNotExceedTheirTotals)
{
    Open(DivDescription());
    struct TLimitCase {
        const char* Part;
        const char* Total;
        // Number of the string that must appear for this pair; each pair has its own text.
        int StringId;
        const char* Focus;
    };
    const TLimitCase cases[] = {
        {"QualifiedDividends", "Ordinary", 1062, "edQualifiedDividends"},
        {"S1250", "Capital", 1065, "edS1250"},
        {"S1202", "Capital", 1066, "edS1202"},
        {"Collectibles", "Capital", 1070, "edCollectibles"},
    };
    for (const TLimitCase& c : cases) {
        SCOPED_TRACE(c.Part);
        table->Append();
        Fill();
        // SetAsCurrency takes units of 1/10000, so 1000000 is 100.00 and the refused part,
        // 1000100, is 100.01.
        F(c.Total).SetAsCurrency(1000000);
        F(c.Part).SetAsCurrency(1000100); // one cent more
        EXPECT_EQ(TryPost(), ErrorBoxText(LoadStr(c.StringId)));
        EXPECT_EQ(focused, c.Focus);
        // The refused row is still open, so lowering the part is enough to post it. The limit is
        // inclusive: 100.00 of 100.00 passes.
        F(c.Part).SetAsCurrency(1000000); // equal passes
        EXPECT_EQ(TryPost(), QString());
    }
}

// The first row is stored without a question. The following ones repeat its TIN and go through the
// three answers in turn, each answer being queued before the post that asks for it.
TEST_F(ReturnRulesTest, DuplicateTinAsksOnlyForNewRows)
{
    table->Append();
    Fill();
    ASSERT_EQ(TryPost(), QString());
    // Yes: posted. No: stays open with 1055. Abort: discarded with 1056.
    table->Append();
    Fill();
    prompter.Answer(idYes);
    EXPECT_EQ(TryPost(), QString());
    EXPECT_EQ(table->RecordCount(), 2);

    table->Append();
    Fill();
    // Removes the earlier boxes, so the last text read below belongs to this post.
    prompter.Clear();
    prompter.Answer(idNo);
    try {
        // Post is called directly because the exception itself is wanted: a refusal must leave as
        // EAbort, and a normal return reaches FAIL.
        table->Post();
        FAIL() << "posted";
    } catch (const EAbort&) {
    }
    EXPECT_EQ(prompter.Texts().back(), ErrorBoxText(LoadStr(1055)));
    EXPECT_EQ(table->State(), TDataSetState::Insert);

    // Set so that the answer Abort can be seen to clear it. The row under test is still the one
    // that No left open, which is why no new Append stands here.
    saveAndInsert = true;
    prompter.Clear();
    prompter.Answer(idAbort);
    try {
        table->Post();
        FAIL() << "posted";
    } catch (const EAbort&) {
    }
    EXPECT_EQ(prompter.Texts().back(), ErrorBoxText(LoadStr(1056)));
    EXPECT_EQ(table->State(), TDataSetState::Browse);
    EXPECT_FALSE(saveAndInsert);
    // Neither No nor Abort stored anything, so the two rows from before remain.
    EXPECT_EQ(table->RecordCount(), 2);

    // Editing a row to a TIN used elsewhere, or a C correction, asks nothing.
    table->First();
    // This row shares its TIN with the second one. Changing only its name must not bring the
    // duplicate question back.
    table->Edit();
    F("Name1").SetAsString(QStringLiteral("OTHER"));
    prompter.Clear();
    EXPECT_EQ(TryPost(), QString());
    EXPECT_EQ(prompter.Count(), 0);
    table->Append();
    Fill();
    // The row repeats the same TIN as a new row would, and the C mark alone keeps the question
    // away.
    F("CorrectedC").SetAsBoolean(true);
    EXPECT_EQ(TryPost(), QString());
    EXPECT_EQ(prompter.Count(), 0);
}

// The bulk TIN result belongs to the recipient it was obtained for. The post compares the row with
// the snapshot: equal keeps the result, different clears it.
TEST_F(ReturnRulesTest, BulkTinResultStaysOnlyWithItsRecipient)
{
    table->Append();
    Fill();
    F("BulkTinResult").SetAsString(QStringLiteral("0"));
    snapshot = rules->TinSnapshotOf(); // as a pick from the master leaves it
    ASSERT_EQ(TryPost(), QString());
    EXPECT_EQ(F("BulkTinResult").AsString(), "0");
    table->Edit();
    // Taken before the name changes, so at the post the snapshot still holds JANE DOE while the
    // row holds SOMEONE ELSE.
    snapshot = rules->TinSnapshotOf();
    F("Name1").SetAsString(QStringLiteral("SOMEONE ELSE"));
    ASSERT_EQ(TryPost(), QString());
    EXPECT_TRUE(F("BulkTinResult").AsString().isEmpty());
}

// Posts 40 rows with the TINs 100000000 to 100000039. They all differ, so no duplicate question
// interrupts the loop.
TEST_F(ReturnRulesTest, StampsKeepFifteenCharactersAndBulkTinIdsDiffer)
{
    std::set<int> ids;
    for (int i = 0; i < 40; ++i) {
        table->Append();
        Fill(QStringLiteral("%1").arg(100000000 + i));
        // Read before the post: a new row has its number from the start.
        ids.insert(F("BulkTinId").AsInteger());
        ASSERT_EQ(TryPost(), QString());
        EXPECT_LE(F("UpdateUser").AsString().size(), 15);
        EXPECT_LE(F("CreateUser").AsString().size(), 15);
    }
    // A set drops repeats, so a single number given twice would leave fewer than 40.
    EXPECT_EQ(ids.size(), 40u);
    // The set is sorted, so its first and last elements are the lowest and highest numbers, and
    // two comparisons cover them all.
    EXPECT_GE(*ids.begin(), 1);
    EXPECT_LE(*ids.rbegin(), 9'999'999);
}

// Posts a domestic and then a foreign row, and looks at what the third one starts with. City and
// Zip come from the first row, Street3 and the TIN type from the second, while the foreign mark is
// not carried over.
TEST_F(ReturnRulesTest, RepeatAddressKeepsEachKindApart)
{
    DesktopSettings().RepeatCSZ = true;
    table->Append();
    EXPECT_TRUE(F("City").AsString().isEmpty()); // nothing remembered yet
    Fill();
    F("City").SetAsString(QStringLiteral("ALBANY"));
    F("Zip").SetAsString(QStringLiteral("12207"));
    ASSERT_EQ(TryPost(), QString());
    table->Append();
    Fill(QStringLiteral("222222222"));
    F("Foreign").SetAsBoolean(true);
    F("Street3").SetAsString(QStringLiteral("TORONTO ON CANADA"));
    F("TINType").SetAsString(QStringLiteral("EIN"));
    ASSERT_EQ(TryPost(), QString());
    table->Append();
    EXPECT_FALSE(F("Foreign").AsBoolean());
    EXPECT_EQ(F("Street3").AsString(), "TORONTO ON CANADA");
    EXPECT_EQ(F("City").AsString(), "ALBANY");
    EXPECT_EQ(F("Zip").AsString(), "12207");
    EXPECT_EQ(F("TINType").AsString(), "EIN");
    // The totals row repeats nothing.
    table->Cancel();
    // Set before the Append, because the remembered values are filled in when the row is created.
    totals = true;
    table->Append();
    EXPECT_TRUE(F("City").AsString().isEmpty());
    table->Cancel();
}

// A form whose own flags are all cleared in a new row, the kind of address
// among them, and one of them remembered: the clearing comes first, so the
// repeated address and the remembered mark stand.
TEST_F(ReturnRulesTest, TheNewRowsClearingNeverUndoesTheRepeatedAddressOrARememberedMark)
{
    static constexpr const char* kRemembered[] = {"Reissue"};
    // A copy of the W-2 description that differs only in remembering Reissue, so any difference
    // between the two passes comes from that one list.
    static const TFormDescription madeUp = [] {
        TFormDescription form = W2Description();
        form.Rules.RememberedFields = kRemembered;
        return form;
    }();
    for (const TFormDescription* form : {&W2Description(), &madeUp}) {
        const bool remembers = form == &madeUp;
        SCOPED_TRACE(remembers);
        Open(*form);
        DesktopSettings().RepeatCSZ = true;
        table->Append();
        for (const char* name : {"FirstName", "LastName", "Street"})
            F(name).SetAsString(QStringLiteral("X"));
        // The passes use different TINs, so the second row does not repeat the TIN of the first.
        F("TIN").SetAsString(remembers ? QStringLiteral("111111111") : QStringLiteral("222222222"));
        F("Foreign").SetAsBoolean(true);
        F("City").SetAsString(QStringLiteral("LONDON"));
        F("ForeignState").SetAsString(QStringLiteral("ENGLAND"));
        F("ForeignPostalCode").SetAsString(QStringLiteral("SW1A 1AA"));
        F("CountryCode").SetAsString(QStringLiteral("UK"));
        // Both marks are set on the stored row. Only Reissue is ever remembered, and only in the
        // second pass; Corrected must come back cleared in both.
        F("Reissue").SetAsBoolean(true);
        F("Corrected").SetAsBoolean(true);
        ASSERT_EQ(TryPost(), QString());
        table->Append();
        EXPECT_TRUE(F("Foreign").AsBoolean());
        EXPECT_EQ(F("City").AsString(), "LONDON");
        EXPECT_EQ(F("ForeignState").AsString(), "ENGLAND");
        EXPECT_EQ(F("ForeignPostalCode").AsString(), "SW1A 1AA");
        EXPECT_EQ(F("CountryCode").AsString(), "UK");
        // The expected value is the pass itself: false for the plain W-2, true for the made-up
        // form.
        EXPECT_EQ(F("Reissue").AsBoolean(), remembers);
        EXPECT_FALSE(F("Corrected").AsBoolean());
        table->Cancel();
    }
}

// The first row shows the form's own defaults, and the second shows TypeTP taken over from the
// posted row. NumTrx still starts at 0.
TEST_F(ReturnRulesTest, PaymentCardMarksFollowTheLastRowOnceThereIsOne)
{
    Open(KDescription());
    table->Append();
    EXPECT_EQ(F("TINType").AsString(), "EIN");
    EXPECT_FALSE(F("TypeTP").AsBoolean());
    Fill();
    F("TypeTP").SetAsBoolean(true);
    ASSERT_EQ(TryPost(), QString());
    table->Append();
    EXPECT_TRUE(F("TypeTP").AsBoolean());
    EXPECT_FALSE(F("TypePC").AsBoolean());
    EXPECT_EQ(F("NumTrx").AsInteger(), 0);
    table->Cancel();
}

// The months are added as whole units of 1/10000, the other amounts left out;
// a form without check-sum rows has no such field.
TEST_F(ReturnRulesTest, TheCheckSumAddsTheMonthsInWholeUnits)
{
    Open(KDescription());
    table->Append();
    // A large amount outside the twelve months, which would show at once if the sum picked it up.
    F("Gross").SetAsCurrency(999999);
    qint64 expected = 0;
    int month = 0;
    for (const char* name : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
        // January has index 0 and takes 1999, February takes 1000, and so on. Six of each give
        // 11994 + 6000 = 17994 units, or 1.7994.
        const qint64 units = month++ % 2 ? 1000 : 2000 - 1; // 0.10 and 0.1999: no sum of doubles is exact here
        F(name).SetAsCurrency(units);
        expected += units;
    }
    EXPECT_EQ(F("CheckSum").AsCurrency(), expected);
    // The rule called directly must agree with the calculated field, here on a row that is not yet
    // posted.
    EXPECT_EQ(TReturnRules::CheckSum(KDescription(), *table), expected);
    // December held 1000, so the other months make 16994, and 16994 - 17994 leaves -1000. Negative
    // months are added with their sign.
    F("Dec").SetAsCurrency(-expected);
    EXPECT_EQ(F("CheckSum").AsCurrency(), -1000);

    Open(MiscDescription());
    EXPECT_EQ(table->FindField(kCheckSumField), nullptr);
    EXPECT_FALSE(TReturnRules::HasCheckSum(MiscDescription()));
}

// The payer's state number is looked up by client and state, so its row is posted before the
// return names the state. The second state is blank and yields an empty number.
TEST_F(ReturnRulesTest, ETagAndStateIdsAreCalculated)
{
    TTable& ids = data.Module().Csid;
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NY"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("NY-1234"));
    ids.Post();
    table->Append();
    Fill();
    F("Email").SetAsString(QStringLiteral("Jane@Example.com"));
    F("State1").SetAsString(QStringLiteral("NY"));
    F("Zip").SetAsString(QStringLiteral("12207"));
    F("ZipExt").SetAsString(QStringLiteral("0001"));
    EXPECT_EQ(F("PayerState1Number").AsString(), "NY-1234");
    EXPECT_TRUE(F("PayerState2Number").AsString().isEmpty());
    EXPECT_EQ(F("ZipCode").AsString(), "122070001");
    EXPECT_EQ(F("TaxpayerID").AsString(), "123-45-6789");
    // The parts are joined with carets, with two at either end. The TIN stands without dashes and
    // the e-mail address in lower case, although it was entered with capitals.
    EXPECT_EQ(F("EDelivers").AsString(), "^^2012^1099-MISC^987654321^ACME PAYER^123456789^jane@example.com^^");
}

// While the progress window is shown, the state number stays empty but TaxpayerID is still
// calculated. The test reads the number again once the window is gone.
TEST_F(ReturnRulesTest, StateIdsWaitWhileVerifyShowsItsProgress)
{
    TTable& ids = data.Module().Csid;
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NJ"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("NJ-77"));
    ids.Post();
    auto* progress = new TfwProgress;
    progress->show();
    table->Append();
    Fill();
    F("State1").SetAsString(QStringLiteral("NJ"));
    EXPECT_TRUE(F("PayerState1Number").AsString().isEmpty());
    EXPECT_EQ(F("TaxpayerID").AsString(), "123-45-6789"); // the rest is computed
    progress->SetMayClose(true);
    progress->close();
    delete progress;
    // A change to another field makes the row calculate again, and this time the first state's
    // number is found too.
    F("State2").SetAsString(QStringLiteral("NJ"));
    EXPECT_EQ(F("PayerState1Number").AsString(), "NJ-77");
    table->Cancel();
}

TEST_F(ReturnRulesTest, TheNameFieldAndTheMasterAfterAPostAreTheDescriptions)
{
    TTable& master = data.Module().Recipient;
    // The master is refreshed before each count, so that recipients added by a post are included
    // in it.
    master.Refresh();
    const int before = master.RecordCount();
    table->Append();
    Fill(QStringLiteral("111111111"));
    ASSERT_EQ(TryPost(), QString());
    master.Refresh();
    ASSERT_EQ(master.RecordCount(), before + 1);

    // A form whose recipient name is another field and whose posts leave the master alone.
    TFormDescription other = MiscDescription();
    other.Rules.NameField = "Name2";
    other.Rules.MasterAfterPost = false;
    Open(other);
    table->Append();
    Fill(QStringLiteral("222222222"));
    F("Name2").SetAsString(QStringLiteral("CARE OF"));
    // The snapshot joins the TIN type, the TIN and the form's name field. Name1 still holds JANE
    // DOE, but with Name2 as the name field CARE OF is used.
    EXPECT_EQ(rules->TinSnapshotOf(), "SSN222222222CARE OF");
    ASSERT_EQ(TryPost(), QString());
    master.Refresh();
    // This TIN was not posted before, so an update of the master would have raised the count once
    // more.
    EXPECT_EQ(master.RecordCount(), before + 1);
}

TEST_F(ReturnRulesTest, AFormWithoutCorrectionMarksKeepsItsChecksForACorrectionClient)
{
    SetCorrections(true);
    TFormDescription plain = MiscDescription();
    // Taking the column group away removes both marks, and with them the check that would ask a
    // correction client for one.
    plain.Columns.Corrections = false;
    EXPECT_FALSE(HasColumn(plain, "CorrectedG"));
    EXPECT_FALSE(HasColumn(plain, "CorrectedC"));
    Open(plain);
    table->Append();
    F("TIN").SetAsString(QStringLiteral("123456789"));
    // No mark is asked for, and the name is required as for any other client.
    EXPECT_EQ(TryPost(), ErrorBoxText(QStringLiteral("Field \"Name Line 1\" requires input")));
    EXPECT_EQ(focused, "edName1");
    // Completes the row that was just refused, so the same insert goes through.
    Fill();
    EXPECT_EQ(TryPost(), QString());
}

namespace {

// A form's own rules placed into the information returns' sequence: a rule of
// code before the TIN, a row of any kind after the required fields, a rule
// with a string where the limits run.
bool RentsNotNegative(TDataSet& row)
{
    // True lets the row pass, and zero counts as not negative.
    return row.FieldByName(QStringLiteral("Rents")).AsCurrency() >= 0;
}
// True lets the row pass. An amount left blank counts as zero here: royalties of 20000 units, or
// 2.00, against rents never set are refused.
bool RoyaltiesWithinRents(TDataSet& row)
{
    return row.FieldByName(QStringLiteral("Royalties")).AsCurrency()
           <= row.FieldByName(QStringLiteral("Rents")).AsCurrency();
}
// The rows stand in reverse order of their places, so the place and not the position in this list
// decides when a check runs. The rents rule carries its own text; the royalties rule leaves the
// text blank and names string 1055.
constexpr TPlacedSaveCheck kPlacedChecks[] = {
    {TSaveCheckPlace::WithLimits, {TSaveCheckKind::Own, "edRoyalties", "", nullptr, {}, RoyaltiesWithinRents, 1055}},
    {TSaveCheckPlace::AfterRequired, {TSaveCheckKind::Required, "edName2", "Name Line 2"}},
    {TSaveCheckPlace::AfterCorrectionMark, {TSaveCheckKind::Own, "edRents", "Rents must not be negative", nullptr, {},
                                            RentsNotNegative}},
};

} // namespace

// The cases break two rules at once where the order matters and expect the text of the earlier
// one. Together they fix the order: rents, TIN, state, second name line, royalties.
TEST_F(ReturnRulesTest, PlacedChecksRunAtTheirPlacesOfTheSequence)
{
    TFormDescription placed = MiscDescription();
    placed.Rules.PlacedSaveChecks = kPlacedChecks;
    Open(placed);
    const QString rents = ErrorBoxText(QStringLiteral("Rents must not be negative"));
    const QString name2 = ErrorBoxText(QStringLiteral("Field \"Name Line 2\" requires input"));
    const TSaveCheckCase cases[] = {
        // Before the TIN: the placed rule speaks first.
        {"rents before the TIN",
         [this] {
             F("Rents").SetAsCurrency(-10000);
             F("TIN").Clear();
         },
         rents, "edRents"},
        {"TIN before the second name line", [this] { F("TIN").Clear(); }, LoadStr(517), "edTIN"},
        // After the state, before the limit rule.
        {"state before the second name line",
         [this] {
             F("State").Clear();
             F("Name2").Clear();
         },
         ErrorBoxText(QStringLiteral("Field \"State\" requires input")), "coState"},
        {"second name line before the limit",
         [this] {
             F("Name2").Clear();
             F("Royalties").SetAsCurrency(20000);
         },
         name2, "edName2"},
        {"limit", [this] { F("Royalties").SetAsCurrency(20000); }, ErrorBoxText(LoadStr(1055)), "edRoyalties"},
    };
    for (const TSaveCheckCase& c : cases) {
        SCOPED_TRACE(c.Name);
        focused.clear();
        table->Append();
        Fill();
        // The placed required check covers Name2, so Fill alone would no longer give a row that
        // passes.
        F("Name2").SetAsString(QStringLiteral("C/O SMITH"));
        c.Change();
        EXPECT_EQ(TryPost(), c.Text);
        EXPECT_EQ(focused, c.Focus);
        EXPECT_EQ(table->State(), TDataSetState::Insert);
        table->Cancel();
    }
    // A correction client skips the required rows, never a rule of code.
    SetCorrections(true);
    table->Append();
    F("TIN").SetAsString(QStringLiteral("123456789"));
    // With the mark set, the sequence gets past the mark check to the rents rule placed right
    // after it.
    F("CorrectedG").SetAsBoolean(true);
    F("Rents").SetAsCurrency(-10000);
    EXPECT_EQ(TryPost(), rents);
    // The names, the street and the state are still blank, so this post passes only because the
    // client's required rows are skipped.
    F("Rents").SetAsCurrency(10000);
    EXPECT_EQ(TryPost(), QString());
    EXPECT_EQ(table->RecordCount(), 1);
}

TEST_F(ReturnRulesTest, PlacedChecksLeaveAFormsOwnSequenceAlone)
{
    // A form that gives its whole sequence runs that and nothing placed.
    constexpr TSaveCheck kOwnSequence[] = {{TSaveCheckKind::Required, "edName1", "Name Line 1"}};
    TFormDescription own = MiscDescription();
    own.Rules.SaveChecks = kOwnSequence;
    own.Rules.PlacedSaveChecks = kPlacedChecks;
    Open(own);
    table->Append();
    F("Name1").SetAsString(QStringLiteral("JANE DOE"));
    // Rents of -1.00, no TIN and no second name line: each would be refused under the placed or
    // the usual checks, yet the row posts, as its single check finds a name.
    F("Rents").SetAsCurrency(-10000);
    EXPECT_EQ(TryPost(), QString());
}
