// Verify: the filer's and the returns' findings in their order and texts, the
// missing-TIN percentage, and the command's progress window, warning log and
// untouched rows.
#include <QTimer>

#include "FormsTestSupport.h"
#include "ReportPagesSupport.h"
#include "forms/1098e/FmT98E.h"
#include "forms/1098t/FmT98T.h"
#include "forms/3921/Fm3921.h"
#include "forms/3922/Fm3922.h"
#include "forms/div/Fmdivi.h"
#include "forms/k/fmK.h"
#include "forms/misc/fmMISC.h"
#include "foundation/PartsProgressBar.h"
#include "foundation/fwProgress.h"
#include "frame/ReturnVerifier.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Checks the findings of TReturnVerifier twice: directly on rows of a report table, and through
// the Verify command of an open form window. The direct tests start from a client and rows that
// need nothing, spoil chosen values, and compare the complete list of lines, so an extra, missing
// or misplaced line fails. The verifier hands its lines to a callback; rows are checked first and
// the missing-TIN summary is asked for last. The command tests add three returns, trigger the menu
// item and look at the log, the progress window and the table afterwards.
TVerifyClient VerifyGoodClient()
{
    TVerifyClient client;
    client.Id = QStringLiteral("ACME");
    client.Tin = QStringLiteral("123456789");
    client.Name1 = QStringLiteral("ACME PAY");
    client.Street1 = QStringLiteral("1 MAIN ST");
    client.City = QStringLiteral("DAYTON");
    client.State = QStringLiteral("OH");
    client.Zip = QStringLiteral("45402");
    return client;
}

// Gives the tests two ways to run the verifier, for the filer alone or for the rows of the open
// table. Each run uses a new verifier, so counts do not carry over from one run to the next.
class VerifyChecks : public ReportPagesTest {
protected:
    QStringList Filer(const TVerifyClient& client)
    {
        QStringList lines;
        // The callback appends to the local list, which must outlive the verifier. The filer
        // checks read the client and no return, so this works without an open table.
        TReturnVerifier verifier(MiscDescription(), client, [&](const QString& line) { lines << line; });
        verifier.CheckFiler();
        return lines;
    }
    // Every row of the table checked, then the summary.
    QStringList Rows(const TFormDescription& form, const TVerifyClient& client = VerifyGoodClient())
    {
        QStringList lines;
        TReturnVerifier verifier(form, client, [&](const QString& line) { lines << line; });
        // The summary depends on the TINs counted in this loop, so it has to come after the last
        // row. The table is left past its last row, and a caller that needs a current row must
        // move to one.
        for (FTable.First(); !FTable.Eof(); FTable.Next())
            verifier.CheckRow(FTable);
        verifier.AddMissingTinSummary();
        return lines;
    }
    // A return that needs nothing.
    void AddGood(TReportValues more = {})
    {
        TReportValues values = {{"TIN", "123456789"}, {"Name1", "JANE"}, {"Street", "1 MAIN ST"},
                                {"City", "DAYTON"},   {"State", "OH"},  {"Zip", "45402"},
                                {"Account", "A-1"},   {"CFSP", "25"}};
        // The extra values follow the defaults, so a name given again, such as {"TIN", ""}, is set
        // last and replaces the default.
        values.insert(values.end(), more.begin(), more.end());
        Add(values);
    }
    // Reads the ID of the current row. Call it right after the Add whose findings are expected,
    // since a later Add or a run of Rows moves the table.
    int Counter() { return FTable.FieldByName(QStringLiteral("Counter")).AsInteger(); }
};

TEST_F(VerifyChecks, FilerLinesInTheirOrder)
{
    const QString tin = QStringLiteral("Taxpayer ID (TIN) for client \"ACME\" is not valid");
    const QString city = QStringLiteral("City for client \"ACME\" not specified");
    const QString state = QStringLiteral("State for client \"ACME\" not specified");
    const QString zip = QStringLiteral("Zip code for client \"ACME\" not specified");
    // One case: a change applied to a good client, and the complete list of lines it must cause.
    // An empty list means the change is acceptable.
    struct TCase {
        const char* Name;
        std::function<void(TVerifyClient&)> Change;
        QStringList Lines;
    };
    const std::vector<TCase> cases = {
        {"good", [](TVerifyClient&) {}, {}},
        {"blank TIN", [](TVerifyClient& c) { c.Tin = QStringLiteral("   "); }, {tin}},
        {"short TIN", [](TVerifyClient& c) { c.Tin = QStringLiteral("12345"); }, {tin}},
        {"equal digits", [](TVerifyClient& c) { c.Tin = QStringLiteral("111111111"); }, {tin}},
        {"no address",
         [](TVerifyClient& c) {
             // Cleared values and a lone space are mixed on purpose: Street1 holds " " and must
             // still be reported as not specified.
             c.Name1.clear();
             c.Street1 = QStringLiteral(" ");
             c.City.clear();
             c.State.clear();
             c.Zip.clear();
         },
         {QStringLiteral("Name line 1 for client \"ACME\" not specified"),
          QStringLiteral("Address line 1 for client \"ACME\" not specified"), city, state, zip}},
        {"foreign",
         [](TVerifyClient& c) {
             // A foreign filer needs no city, state or zip code, so clearing the three gives no
             // line. Name and street are still filled in here.
             c.Foreign = true;
             c.City.clear();
             c.State.clear();
             c.Zip.clear();
         },
         {}},
        {"corporate",
         [](TVerifyClient& c) { c.CorporateApplies = true; },
         {QStringLiteral("Corporate name line 1 for client \"ACME\" not specified"),
          QStringLiteral("Corporate address line 1 for client \"ACME\" not specified"),
          QStringLiteral("Corporate city for client \"ACME\" not specified"),
          QStringLiteral("Corporate state for client \"ACME\" not specified"),
          QStringLiteral("Corporate Zip code for client \"ACME\" not specified")}},
        {"corporate foreign",
         [](TVerifyClient& c) {
             // Of the five corporate lines above, the name is now given and the foreign mark
             // excuses city, state and zip code, which leaves the address line alone.
             c.CorporateApplies = true;
             c.CorporateForeign = true;
             c.CorporateName1 = QStringLiteral("PARENT");
         },
         {QStringLiteral("Corporate address line 1 for client \"ACME\" not specified")}},
    };
    for (const TCase& c : cases) {
        // The client is built anew for each case, so a change made by one case cannot reach the
        // next.
        TVerifyClient client = VerifyGoodClient();
        c.Change(client);
        EXPECT_EQ(Filer(client), c.Lines) << c.Name;
    }
}

TEST_F(VerifyChecks, MiscRowLinesInTheirOrder)
{
    Open(Create1099MISCTable, QStringLiteral("T00A"));
    // This return has nearly everything wrong. Name, address, account and CFSP are not set at all.
    // Rents and Federal are below zero and must be reported, while the zero Royalties and the
    // positive Other must not.
    Add({{"CorrectedG", true}, {"TIN", ""}, {"Rents", ReportMoney(-1)}, {"Royalties", ReportMoney(0)},
         {"Federal", ReportMoney(-5 * kReportUnit)}, {"Other", ReportMoney(kReportUnit)}});
    const int bad = Counter();
    // Being foreign excuses the empty city, state and zip code, so the repeated-digit TIN is this
    // return's single finding.
    AddGood({{"TIN", "111111111"}, {"Foreign", true}, {"City", ""}, {"State", ""}, {"Zip", ""}});
    const int invalid = Counter();
    AddGood({{"Void", true}, {"TIN", ""}, {"Name1", ""}}); // counts nowhere
    TVerifyClient client = VerifyGoodClient();
    // The CFSP line is expected for a client that takes part in the program. The first return has
    // no code and gets the line; the second has 25 and does not.
    client.Cfsp = true;
    const auto id = [](int counter, const char* text) {
        return QStringLiteral("ID # %1: ").arg(counter) + QString::fromUtf8(text);
    };
    // Lines are grouped by return in table order, and an empty line parts them from the summary.
    // An invalid TIN still counts as present, so 1 of 2 is missing, or 50.00%. Had the void return
    // counted, it would be 2 of 3, or 66.67%.
    const QStringList expected = {
        id(bad, "Return is marked CORRECTED but client is not a correction client"),
        id(bad, "Taxpayer ID (TIN) not specified"),
        id(bad, "Name line 1 required"),
        id(bad, "Street address line 1 required"),
        id(bad, "City required"),
        id(bad, "State required"),
        id(bad, "Zip code required"),
        id(bad, "IRS may require an account number (see the 'Tools' menu)"),
        id(bad, "A Combined Federal State Code (CFSP) may be required"),
        id(bad, "Field \"Rents\" must not be negative"),
        id(bad, "Field \"Federal\" must not be negative"),
        id(invalid, "Taxpayer ID (TIN) \"111111111\" is not valid"),
        QString(),
        QStringLiteral("Too many TINS are missing!"),
        QStringLiteral("Percentage of TINS missing = 50.00%"),
    };
    EXPECT_EQ(Rows(MiscDescription(), client), expected);

    // A correction client: the return that is not corrected says so.
    client.CorrectedReturns = true;
    // The rows are unchanged and only the client differs, so the finding moves from the corrected
    // return to the one that is not corrected.
    const QStringList corrected = Rows(MiscDescription(), client);
    EXPECT_FALSE(corrected.contains(id(bad, "Return is marked CORRECTED but client is not a correction client")));
    EXPECT_TRUE(corrected.contains(id(invalid, "Client is marked for corrections but return is not")));
}

TEST_F(VerifyChecks, DivLimitsComeBetweenTheAddressAndTheAccount)
{
    Open(Create1099DIVTable, QStringLiteral("T001"));
    // Qualified dividends pass the ordinary ones by less than one unit, which is already too much.
    // The other three amounts, 11, 12 and 13, are each compared with the capital gain of 10
    // separately and not as a sum, so each gets its own line.
    AddGood({{"Ordinary", ReportMoney(100 * kReportUnit)}, {"QualifiedDividends", ReportMoney(100 * kReportUnit + 100)},
             {"Capital", ReportMoney(10 * kReportUnit)}, {"S1250", ReportMoney(11 * kReportUnit)},
             {"S1202", ReportMoney(12 * kReportUnit)}, {"Collectibles", ReportMoney(13 * kReportUnit)},
             {"Account", ""}});
    const int over = Counter();
    // Equal amounts are allowed: 100 against 100 gives no line, so a limit is broken only by a
    // larger value.
    AddGood({{"Ordinary", ReportMoney(100 * kReportUnit)}, {"QualifiedDividends", ReportMoney(100 * kReportUnit)}});
    const QString prefix = QStringLiteral("ID # %1: ").arg(over);
    EXPECT_EQ(Rows(DivDescription()),
              (QStringList{prefix + "\"Qualified dividends\" must not exceed \"Total ordinary dividends\"",
                           prefix + "\"Unrecaptured section 1250 gain\" must not exceed \"Total capital gain distribution\"",
                           prefix + "\"Section 1202 gain\" must not exceed \"Total capital gain distribution\"",
                           prefix + "\"28% rate gain\" must not exceed \"Total capital gain distribution\"",
                           prefix + "IRS may require an account number (see the 'Tools' menu)"}));
}

TEST_F(VerifyChecks, KPutsTheCfspFirstAndChecksOnlyItsMoney)
{
    Open(Create1099KTable, QStringLiteral("T0MC"));
    // NumTrx is a count and not money, so its -3 brings no line, while Gross and Mar do. With
    // account and CFSP both blank the order shows: here the CFSP line comes first, the reverse of
    // the 1099-MISC.
    AddGood({{"Account", ""}, {"CFSP", ""}, {"NumTrx", -3}, {"Gross", ReportMoney(-kReportUnit)},
             {"Mar", ReportMoney(-1)}});
    const QString prefix = QStringLiteral("ID # %1: ").arg(Counter());
    TVerifyClient client = VerifyGoodClient();
    client.Cfsp = true;
    EXPECT_EQ(Rows(KDescription(), client),
              (QStringList{prefix + "A Combined Federal State Code (CFSP) may be required",
                           prefix + "IRS may require an account number (see the 'Tools' menu)",
                           prefix + "Field \"Gross\" must not be negative", prefix + "Field \"Mar\" must not be negative"}));
}

// The 1098-T's three findings after the account, then the negatives; the
// 1098-E has none of its own. One return per case, alone in the table.
TEST_F(VerifyChecks, TuitionFindingsFollowTheAccountAndPrecedeTheNegatives)
{
    constexpr const char* kEither = "Report either Box 1 or Box 2, not both";
    constexpr const char* kAdjust = "IRS assumes adjustments to be negative";
    constexpr const char* kStudent = "A Half-time/Graduate student indicator has not been specified";
    constexpr const char* kAccount = "IRS may require an account number (see the 'Tools' menu)";
    // Tuition tells which form a case belongs to, true for the 1098-T and false for the 1098-E.
    // Row holds the values that differ from a good return.
    struct Case {
        bool Tuition;
        TReportValues Row;
        std::vector<QString> Lines;
    };
    const QVariant student = true;
    // The first case shows that one status mark is enough. Box 1 and box 2 clash when both hold an
    // amount. A negative box 4 or box 6 causes its own negative line, and the adjustment remark
    // appears once for that return.
    const Case cases[] = {
        {true, {{"Halftime", student}}, {}},
        {true, {{"Graduate", student}, {"Box1", ReportMoney(kReportUnit)}, {"Box2", ReportMoney(kReportUnit)}},
         {kEither}},
        // Box 1 and box 2 both zero, no status: only the status finding.
        {true, {}, {kStudent}},
        {true,
         {{"Account", ""}, {"Box4", ReportMoney(-kReportUnit)}, {"Box6", ReportMoney(-kReportUnit)}},
         {kAccount, kAdjust, kStudent, "Field \"Box4\" must not be negative",
          "Field \"Box6\" must not be negative"}},
        {true, {{"Halftime", student}, {"Box5", ReportMoney(-1)}}, {"Field \"Box5\" must not be negative"}},
        {false, {{"Account", ""}, {"Box1", ReportMoney(-kReportUnit)}}, {kAccount, "Field \"Box1\" must not be negative"}},
    };
    for (const bool tuition : {true, false}) {
        // The fixture has one table object, so the 1098-T table is closed before the 1098-E table
        // is opened in the second pass.
        if (!tuition)
            FTable.Close();
        Open(tuition ? Create1098TTable : Create1098ETable, QLatin1String(tuition ? "T008" : "T002"));
        // The returns of a form's cases collect in one table in case order, and the verifier runs
        // over them once. The expected lines therefore build up across cases, each under the ID of
        // its own return.
        QStringList expected;
        for (const Case& c : cases) {
            if (c.Tuition != tuition)
                continue;
            TReportValues values = {{"TIN", "123456789"}, {"Name1", "JANE"}, {"Street", "1 MAIN ST"},
                                    {"City", "DAYTON"},   {"State", "OH"},  {"Zip", "45402"}, {"Account", "A-1"}};
            // The case's values come last and so win over the defaults: a blank Account replaces
            // "A-1".
            values.insert(values.end(), c.Row.begin(), c.Row.end());
            Add(values);
            // Add leaves the table on the new return, so Counter() here is the ID of the case just
            // added.
            for (const QString& line : c.Lines)
                expected << QStringLiteral("ID # %1: ").arg(Counter()) + line;
        }
        EXPECT_EQ(Rows(tuition ? T98TDescription() : T98EDescription()), expected) << tuition;
    }
}

// The stock option forms make the shared findings through the account
// line; only their money fields are checked for negatives, never the shares.
class VerifyStockOptionChecks : public VerifyChecks {
protected:
    // Checks a stock option form with one bad return followed by good ones. `price` names the
    // money field that is made negative and must then appear in the finding's text.
    void ExpectFindings(void (*create)(TDatabase&, const QString&), const char* prefix,
                        const TFormDescription& form, const char* price)
    {
        Open(create, QLatin1String(prefix));
        const TReportValues good = {{"TIN", "123456789"}, {"Name1", "JANE"}, {"Street", "1 MAIN ST"},
                                    {"City", "DAYTON"},   {"State", "OH"},  {"Zip", "45402"},
                                    {"Account", "A-1"}};
        TReportValues bad = good;
        // The negative share count is there to be ignored: no expected line mentions it, although
        // the negative price has one.
        bad.insert(bad.end(), {{"Account", ""}, {"TIN", ""}, {"SharesTransferred", -2.5},
                               {price, ReportMoney(-kReportUnit)}});
        Add(bad);
        const QString id = QStringLiteral("ID # %1: ").arg(Counter());
        // Five good returns make it 1 missing TIN in 6, or 16.67%. That is low enough for the
        // percentage to stand without the "Too many TINS" line, which does appear at 1 in 5.
        for (int i = 0; i < 5; ++i)
            Add(good);
        EXPECT_EQ(Rows(form), (QStringList{id + "Taxpayer ID (TIN) not specified",
                                           id + "IRS may require an account number (see the 'Tools' menu)",
                                           id + "Field \"" + QLatin1String(price) + "\" must not be negative",
                                           QString(), QStringLiteral("Percentage of TINS missing = 16.67%")}));
    }
};

TEST_F(VerifyStockOptionChecks, The3921ChecksTheAccountAndItsPricesOnly)
{
    ExpectFindings(Create3921Table, "T00N", Fm3921Description(), "FMV");
}

TEST_F(VerifyStockOptionChecks, The3922ChecksTheAccountAndItsPricesOnly)
{
    ExpectFindings(Create3922Table, "T00Z", Fm3922Description(), "FMVE");
}

namespace {

// A rule of the form's own; returning true means the finding applies. A balance that was never
// entered must read as zero here, because the test's first return sets none and still expects the
// line.
bool VerifyLiableWithoutBalance(TDataSet& row)
{
    return row.FieldByName(QStringLiteral("Responsible")).AsBoolean()
           && row.FieldByName(QStringLiteral("Balance")).AsCurrency() == 0;
}

// A made-up form on the 1099-A table with a row of every kind.
constexpr const char* kVerifyDate[] = {"Acquired"};
// Two fields under one Blank rule: the finding is raised when both are blank. A return with just
// Description2 filled passes.
constexpr const char* kVerifyDescriptions[] = {"Description1", "Description2"};
constexpr const char* kVerifySecondName[] = {"Name2"};
// The order matters to the Exceeds rule: the first field must not be greater than the second.
constexpr const char* kVerifyFairMarket[] = {"FairMarket", "Balance"};
// The findings come out in the order of these rows, so moving a row changes the expected list. The
// last row names no fields, because its function reads the return itself.
constexpr TVerifyRow kVerifyOwnRows[] = {
    {TVerifyRowKind::Blank, "Date is required", kVerifyDate},
    {TVerifyRowKind::Blank, "A description should be supplied", kVerifyDescriptions},
    {TVerifyRowKind::BlankUnlessForeign, "Second name line required", kVerifySecondName},
    {TVerifyRowKind::Exceeds, "Fair market value exceeds the balance", kVerifyFairMarket},
    {TVerifyRowKind::Own, "Liable without a balance", {}, VerifyLiableWithoutBalance},
};

} // namespace

TEST_F(VerifyChecks, TheFormsRowsFollowTheSharedFindingsInTheirOrder)
{
    Open(Create1099ATable, QStringLiteral("T004"));
    // This is a copy, so the changes to its columns and rows stay inside this test and do not
    // touch the shared 1099-MISC description.
    TFormDescription form = MiscDescription();
    form.Columns.Cfsp = false;
    form.Verify.Rows = kVerifyOwnRows;
    const TReportValues good = {{"TIN", "123456789"}, {"Name1", "JANE"}, {"Street", "1 MAIN ST"},
                                {"City", "DAYTON"},   {"State", "OH"},  {"Zip", "45402"}, {"Account", "A-1"}};
    const auto add = [&](TReportValues more) {
        TReportValues values = good;
        values.insert(values.end(), more.begin(), more.end());
        Add(values);
    };
    // Breaks all five rules at once: no date, no description, no second name, a fair market value
    // of 1 against a balance of 0, and responsibility without a balance.
    add({{"Responsible", true}, {"FairMarket", ReportMoney(kReportUnit)}});
    const int bad = Counter();
    // Foreign, dated, one description line, a balance: nothing of its own.
    add({{"Foreign", true}, {"Name2", ""}, {"Acquired", QDate(2012, 3, 1)}, {"Description2", "LOT 7"},
         {"Responsible", true}, {"Balance", ReportMoney(2 * kReportUnit)}, {"FairMarket", ReportMoney(kReportUnit)}});
    // Apart from the void mark this return has no date, description or second name either, so it
    // would add lines if void returns were checked.
    add({{"Void", true}}); // counts nowhere
    const QString prefix = QStringLiteral("ID # %1: ").arg(bad);
    EXPECT_EQ(Rows(form), (QStringList{prefix + "Date is required", prefix + "A description should be supplied",
                                       prefix + "Second name line required",
                                       prefix + "Fair market value exceeds the balance",
                                       prefix + "Liable without a balance"}));
    // The same table without the form's rows finds nothing.
    form.Verify.Rows = {};
    EXPECT_EQ(Rows(form), QStringList());
}

TEST_F(VerifyChecks, MissingTinPercentage)
{
    Open(Create1099MISCTable, QStringLiteral("T00A"));
    // 1 of 5 is 20.00% and brings the warning; 1 of 6 is 16.67% and brings the percentage alone;
    // none missing brings no summary, not even the empty line. If the two void returns counted,
    // the first case would give 3 of 7, or 42.86%.
    const struct {
        int Missing, Present, Void;
        QStringList Summary;
    } cases[] = {
        {1, 4, 2, {QString(), "Too many TINS are missing!", "Percentage of TINS missing = 20.00%"}},
        {1, 5, 0, {QString(), "Percentage of TINS missing = 16.67%"}},
        {0, 3, 1, {}},
    };
    for (const auto& c : cases) {
        // The cases share one table, so it is emptied first; rows left from the case before would
        // change the percentage.
        while (!FTable.IsEmpty())
            FTable.Delete();
        for (int i = 0; i < c.Missing; ++i)
            AddGood({{"TIN", ""}});
        for (int i = 0; i < c.Present; ++i)
            AddGood();
        for (int i = 0; i < c.Void; ++i)
            AddGood({{"TIN", ""}, {"Void", true}});
        QStringList lines = Rows(MiscDescription());
        // Each return without a TIN also has a line of its own. Those are removed so that the
        // summary is compared alone, with its leading empty line.
        lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("ID # ")); });
        EXPECT_EQ(lines, c.Summary) << c.Missing << " of " << c.Present + c.Missing;
    }
}

// ---- The command -----------------------------------------------------------------------------

class VerifyCommand : public FormWindowTest {
protected:
    void SetUp() override
    {
        // The client is made complete so that the filer checks add nothing, and the first line of
        // the log can be expected to come from a return.
        FormWindowTest::SetUp();
        for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"TIN", "123456789"}, {"Name1", "ACME PAY"}, {"Street1", "1 MAIN ST"}, {"City", "DAYTON"},
                 {"State", "OH"}, {"Zip", "45402"}})
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
    }
    TFormTemplate* OpenWith(const QString& secondTin)
    {
        // The middle return takes the TIN under test: a blank one gives exactly one return with a
        // finding, a valid one gives none. The window is left on that middle return, so a test can
        // tell whether the command comes back to it.
        for (const QString& tin : {QStringLiteral("111222333"), secondTin, QStringLiteral("444555666")})
            AddReturns(0, QStringLiteral("ACME"),
                       {{{"TIN", tin}, {"Name1", "JANE"}, {"Street", "1 MAIN ST"}, {"City", "DAYTON"},
                         {"State", "OH"}, {"Zip", "45402"}, {"Account", "A-1"}, {"UpdateDate", QDate(2012, 5, 6)}}});
        TFormTemplate* window = OpenForm(0);
        window->Returns().First();
        window->Returns().Next();
        return window;
    }
    static QStringList AllRows(TTable& table)
    {
        // Joins each row into one text to compare the table before and after. Calculated fields
        // are skipped, as they are not stored. The walk ends past the last row, so the caller has
        // to move back to the row it needs.
        QStringList rows;
        for (table.First(); !table.Eof(); table.Next()) {
            QStringList values;
            for (int i = 0; i < table.FieldCount(); ++i)
                if (table.Fields(i).FieldKind() == TFieldKind::Data)
                    values << table.Fields(i).AsString();
            rows << values.join(u'|');
        }
        return rows;
    }
    // The largest bar position seen while the progress window showed.
    void WatchBar()
    {
        // A timer of interval 0 fires whenever events are processed, so it samples the bar while
        // the command is running. The pointer is tested first because the progress window exists
        // only for part of the time.
        FWatch.setInterval(0);
        QObject::connect(&FWatch, &QTimer::timeout, [this] {
            if (fwProgress && fwProgress->isVisible()) {
                FTotal = fwProgress->ProgressBar->TotalParts();
                FMaxStep = std::max(FMaxStep, fwProgress->ProgressBar->PartsComplete());
            }
        });
        FWatch.start();
    }
    TfmErrorLog& Log(TFormTemplate* window) { return window->WarningLog(); }

    QTimer FWatch;
    // Both values start at -1, so a progress window that was never seen cannot be taken for one
    // with an empty bar.
    int FTotal = -1;
    int FMaxStep = -1;
};

TEST_F(VerifyCommand, NoClearsTheLogAndDoesNothingElse)
{
    TFormTemplate* window = OpenWith(QStringLiteral(""));
    Log(window).AddLine(QStringLiteral("old"));
    prompter.Answer(idNo);
    Trigger(window, QStringLiteral("muMainToolsVerify"));
    // The "old" line is gone although the answer was No, so the log is cleared in any case. The
    // blank TIN would have added a line if the check had run.
    EXPECT_EQ(Log(window).LineCount(), 0);
    EXPECT_EQ(prompter.Last().Text, "You are requesting to verify file\r\n\r\n1099-MISC - ACME\r\n\r\nOkay to proceed?");
    EXPECT_TRUE(prompter.Dialogs().isEmpty());
    EXPECT_EQ(fwProgress, nullptr);
}

TEST_F(VerifyCommand, FindingsGoToTheLogAndNothingChanges)
{
    TFormTemplate* window = OpenWith(QStringLiteral(""));
    const int counter = window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger();
    TTable& table = window->Returns();
    const QStringList before = AllRows(table);
    // AllRows has left the table at its end, so the window goes back to the second return before
    // the command runs.
    window->Returns().First();
    window->Returns().Next();
    // Watching has to start before the trigger, because the progress window comes and goes while
    // the command runs.
    WatchBar();
    prompter.Answer(idYes);
    Trigger(window, QStringLiteral("muMainToolsVerify"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Log(window).isVisible());
    EXPECT_TRUE(prompter.Dialogs().isEmpty()); // no modal completion notice
    // The client and the first return are complete, so the log must open with the second return's
    // missing TIN.
    EXPECT_EQ(Log(window).Text().split(u'\n').first(),
              QStringLiteral("ID # %1: Taxpayer ID (TIN) not specified").arg(counter));
    EXPECT_TRUE(Log(window).Text().contains(QStringLiteral("Too many TINS are missing!")));
    // One of the three returns lacks a TIN, or 33.33%, which is also high enough for the "Too many
    // TINS" line above.
    EXPECT_TRUE(Log(window).Text().contains(QStringLiteral("Percentage of TINS missing = 33.33%")));
    EXPECT_EQ(FTotal, 3);
    EXPECT_EQ(FMaxStep, 3);
    // An object released with deleteLater goes away only when its deferred delete event is
    // delivered. Sending these events now lets the next line check that the progress window is
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fwProgress, nullptr);
    // The place in the table is checked before AllRows is called again, since that call moves the
    // table away from the second return.
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), counter);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(AllRows(table), before);
    Log(window).close();
}

TEST_F(VerifyCommand, NoFindingWaitsOnTheCompletedProgressWindow)
{
    TFormTemplate* window = OpenWith(QStringLiteral("777888999"));
    QString caption;
    int parts = -1;
    prompter.Answer(idYes);
    // Without findings the progress window stays open as a dialog until OK is pressed, so this
    // handler must be queued before the trigger. It reads the caption after a full blink, when the
    // text shows again.
    prompter.OnDialog([&](QDialog& dialog) {
        auto& progress = static_cast<TfwProgress&>(dialog);
        progress.Timer1Timer();
        progress.Timer1Timer(); // one blink off and on
        caption = progress.windowTitle();
        parts = progress.ProgressBar->PartsComplete();
        // isVisibleTo asks whether the button would show along with its window, so the check holds
        // even if the dialog itself is not on the screen.
        EXPECT_TRUE(progress.bOK->isVisibleTo(&progress));
        EXPECT_EQ(progress.Description->text(), "Total Records = 3");
        progress.bOK->click();
        return int(QDialog::Accepted);
    });
    Trigger(window, QStringLiteral("muMainToolsVerify"));
    EXPECT_EQ(prompter.Dialogs(), QStringList{"fwProgress"});
    EXPECT_EQ(caption, "Verifying (Complete)");
    EXPECT_EQ(parts, 3);
    // A run without findings neither opens the log nor writes to it; the completed progress window
    // is the one sign that it ended.
    EXPECT_FALSE(Log(window).isVisible());
    EXPECT_EQ(Log(window).LineCount(), 0);
}

} // namespace
