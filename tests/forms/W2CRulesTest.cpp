// The W-2c's record rules on its table without a window: the defaults of a
// new row and the remembered year and address, the one save check and the
// busy flags, and the calculated fields.
#include "forms/w2c/FmW2C.h"
#include "foundation/FormTypeTable.h"
#include "ReturnRulesFixture.h"

namespace {

// Checks the W-2c table's rules through plain table calls and the fixture's flags, with no window
// opened. SetUp adds a client and gives it the tax year 2011 before the table is opened, and the
// first test reads that year back as a new row's default. The tests share the fixture's open table
// and its importing, printing, locating and batch flags, so a flag raised in a test is lowered
// once its posts are done, unless the test ends with it. Rows that are only looked at are
// cancelled, so that no edit is pending at the next Insert.
class W2CRulesTest : public TReturnRulesFixture {
protected:
    void SetUp() override
    {
        TReturnRulesFixture::SetUp();
        AddClient(false);
        SetClient("TaxYear", QStringLiteral("2011"));
        Open(W2CDescription());
    }
    // A new row with a correct SSN, posted.
    void PostRow(int year, const std::function<void()>& fill = {})
    {
        table->Insert();
        F("SSN").SetAsString(QStringLiteral("123456789"));
        F("Year").SetAsInteger(year);
        // The fill runs after the SSN and the year are set, so a test can override both as well as
        // add fields.
        if (fill)
            fill();
        // A failed ASSERT leaves this helper only; the calling test goes on and is still marked as
        // failed.
        ASSERT_EQ(TryPost(), QString());
    }
};

TEST_F(W2CRulesTest, ANewRowTakesTheClientsYearUntilARowIsPostedThenThatRowsYear)
{
    table->Insert();
    EXPECT_EQ(F("Year").AsInteger(), 2011);
    EXPECT_TRUE(F("Summary").AsBoolean());
    EXPECT_TRUE(F("Mag").AsBoolean());
    for (const char* flag : {"Void", "Printed", "PSTA", "PRET", "PTPS", "CSTA", "CRET", "CTPS", "Foreign"})
        EXPECT_FALSE(F(flag).AsBoolean()) << flag;
    int amounts = 0;
    for (const char* name : W2CDescription().Rules.ZeroAtInsert) {
        EXPECT_EQ(F(name).AsCurrency(), 0) << name;
        // The zero must be stored: an empty amount fails here whatever AsCurrency makes of it.
        EXPECT_FALSE(F(name).IsNull()) << name;
        ++amounts;
    }
    // The loop alone would pass if a name dropped out of ZeroAtInsert, so the length of the list
    // is pinned too.
    EXPECT_EQ(amounts, 46);
    EXPECT_GE(F("BulkTinId").AsInteger(), 1);
    table->Cancel();
    // 2010 differs from the client's 2011, so the next new row shows which of the two wins.
    PostRow(2010);
    table->Insert();
    EXPECT_EQ(F("Year").AsInteger(), 2010);
    table->Cancel();
    // An import's rows leave the remembered year alone.
    importing = true;
    PostRow(1995);
    importing = false;
    table->Insert();
    EXPECT_EQ(F("Year").AsInteger(), 2010);
}

TEST_F(W2CRulesTest, RepeatCSZRepeatsOneKindOfAddressOfTheLastPost)
{
    DesktopSettings().RepeatCSZ = true;
    PostRow(2012, [this] {
        F("Foreign").SetAsBoolean(true);
        F("City").SetAsString(QStringLiteral("PARIS"));
        // The state is set on a foreign row just to see that it does not come back in the next
        // one.
        F("State").SetAsString(QStringLiteral("NY"));
        F("ForeignPostalCode").SetAsString(QStringLiteral("75001"));
        F("CountryCode").SetAsString(QStringLiteral("FR"));
    });
    table->Insert();
    EXPECT_TRUE(F("Foreign").AsBoolean());
    EXPECT_EQ(F("City").AsString(), "PARIS");
    EXPECT_EQ(F("ForeignPostalCode").AsString(), "75001");
    EXPECT_EQ(F("CountryCode").AsString(), "FR");
    EXPECT_EQ(F("State").AsString(), ""); // the domestic set of a foreign row is not repeated
    table->Cancel();
    // The last posted row is unchanged, so the blank address below comes from the setting alone,
    // which is read again for a new row.
    DesktopSettings().RepeatCSZ = false;
    table->Insert();
    EXPECT_FALSE(F("Foreign").AsBoolean());
    EXPECT_EQ(F("City").AsString(), "");
}

TEST_F(W2CRulesTest, TheCorrectSsnIsRequiredOutsideImportsAndPrintingAndLocatingSkipsEverything)
{
    // One post per case, with the flag behind Flag raised around it. Stamped tells whether
    // CreateUser is filled by a post that went through; it is not looked at for a refused one.
    struct TCase {
        bool* Flag;
        const char* Name;
        bool Refused;
        bool Stamped;
    };
    // A target for the case without a flag, so that it runs through the same raising and lowering
    // as the others.
    bool none = false;
    const TCase cases[] = {
        {&none, "typed", true, true},       {&importing, "importing", false, true},
        {&printing, "printing", false, true}, {&locating, "locating", false, false},
        {&batch, "batch update", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        table->Insert();
        // Cleared for each case, so that an edSSN left by an earlier refusal cannot satisfy the
        // check.
        focused.clear();
        *c.Flag = true;
        const QString refused = TryPost();
        *c.Flag = false;
        none = false;
        if (c.Refused) {
            EXPECT_EQ(refused, "Field \"Correct SSN\" requires input.");
            EXPECT_EQ(focused, "edSSN");
            // The refused row is still being inserted and has to go before the next case inserts
            // its own.
            table->Cancel();
            continue;
        }
        EXPECT_EQ(refused, QString());
        EXPECT_EQ(!F("CreateUser").AsString().isEmpty(), c.Stamped);
    }
}

TEST_F(W2CRulesTest, CalculatedFieldsFollowTheirParts)
{
    struct TCase {
        std::initializer_list<std::pair<const char*, QVariant>> Values;
        const char* Field;
        QVariant Expected;
    };
    // A last name alone keeps the space before it. The SSN 12345678 has eight digits and is filled
    // up to 012-34-5678. Blanks do not count as a former name, and EDelivers stays empty without
    // an email address.
    const TCase cases[] = {
        {{{"LastName", "DOE"}}, "EmployeeFullName", QStringLiteral(" DOE")},
        {{{"FirstName", "JANE"}, {"MiddleInitial", "Q"}, {"LastName", "DOE"}, {"Suffix", "JR"}}, "EmployeeFullName",
         QStringLiteral("JANE Q DOE JR")},
        {{{"PFirstName", "JANE"}, {"PLastName", "ROE"}}, "EmployeePFullName", QStringLiteral("JANE ROE")},
        {{{"IncorrectSSN", "111223333"}}, "CorrectedSSNorName", true},
        {{{"PMiddleInitial", "Q"}}, "CorrectedSSNorName", true},
        {{{"PFirstName", "  "}}, "CorrectedSSNorName", false},
        {{{"SSN", "12345678"}}, "TaxpayerID", QStringLiteral("012-34-5678")},
        {{{"Foreign", true}, {"City", "PARIS"}, {"ForeignPostalCode", "75001"}}, "ForeignStatePostalCC",
         QStringLiteral("PARIS,  75001")},
        {{{"Foreign", true}, {"CountryCode", "QQ"}}, "ForeignCountry", QStringLiteral("QQ")},
        {{{"SSN", "123456789"}, {"Email", "Jane@Example.COM"}, {"Year", 2009}}, "EDelivers",
         QStringLiteral("^^2009^W-2C^987654321^ACME PAYER^123456789^jane@example.com^^")},
        {{{"SSN", "123456789"}, {"Year", 2009}}, "EDelivers", QString()},
    };
    printing = true; // rows without the correct SSN
    for (const TCase& c : cases) {
        table->Insert();
        for (const auto& [field, value] : c.Values)
            F(field).SetValue(value);
        table->Post();
        SCOPED_TRACE(c.Field);
        EXPECT_EQ(F(c.Field).Value(), c.Expected);
        // Each case starts without the rows of the cases before it.
        table->Delete();
    }
}

TEST_F(W2CRulesTest, APostLeavesTheEmployeeMasterAlone)
{
    TTable& employees = data.Module().Employee;
    const int before = employees.RecordCount();
    PostRow(2012, [this] { F("LastName").SetAsString(QStringLiteral("DOE")); });
    // The rows are read again before counting, so that an employee added through another cursor
    // would show.
    employees.Refresh();
    EXPECT_EQ(employees.RecordCount(), before);
}

} // namespace
