// The 3921 and 3922 windows: the grant date and TIN type carried into a new
// return, box 6's lines closed up, the telephone line only for a client who
// prints one, their save rules, lock place and password field.
#include <QLabel>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/3921/Fm3921.h"
#include "foundation/DBDateEdit.h"

namespace {

constexpr int k3921Row = 21;

class Fm3921Window : public OneFormWindowTest<k3921Row> {
protected:
    using TRows = std::vector<std::vector<std::pair<const char*, QVariant>>>;
    // ACME's table of the form holding these returns alone.
    void StoreOnly(int row, const TRows& rows)
    {
        AddReturns(row, QStringLiteral("ACME"), {});
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        while (table.RecordCount() > 0) {
            table.First();
            table.Delete();
        }
        for (const auto& record : rows) {
            table.Append();
            table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
            for (const auto& [name, value] : record)
                table.FieldByName(QLatin1String(name)).SetValue(value);
            table.Post();
        }
    }
};

struct TLinesCase {
    T3921Lines Other;
    T3921Lines Lines;
};

TEST(Fm3921Lines, BlankLinesAreClosedUpAndEachLineTrimmed)
{
    const TLinesCase cases[] = {
        {{"ACME CORP", "", "1 MAIN ST", ""}, {"ACME CORP", "1 MAIN ST", "", ""}},
        {{"", "  ", "", " EIN 12-3456789 "}, {"EIN 12-3456789", "", "", ""}},
        {{"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
        {{"", "", "", ""}, {"", "", "", ""}},
    };
    for (const TLinesCase& item : cases)
        EXPECT_EQ(Fm3921DescriptionLines(item.Other), item.Lines) << item.Other[0].toStdString();
}

TEST_F(Fm3921Window, TheCalculatedDescriptionsShowBox6WithoutItsBlankLines)
{
    AddReturns(k3921Row, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"Other1", "ACME CORP"}, {"Other3", "1 MAIN ST"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window, "Description1"), "ACME CORP");
    EXPECT_EQ(Text(window, "Description2"), "1 MAIN ST");
    EXPECT_EQ(Text(window, "Description3"), "");
}

// What the table holds when the window opens -> the new return's grant date and TIN type.
struct TCarriedCase {
    const char* Name;
    std::vector<std::vector<std::pair<const char*, QVariant>>> Stored;
    QDate Granted; // invalid: none
    const char* TinType;
};

TEST_F(Fm3921Window, ANewReturnTakesTheGrantDateAndTinTypeOfTheHighestCounter)
{
    const TCarriedCase cases[] = {
        {"no returns", {}, QDate(2012, 1, 1), "SSN"},
        {"highest counter",
         {{{"TIN", "111111111"}, {"TINType", "SSN"}, {"OptionGranted", QDate(2010, 2, 1)}},
          {{"TIN", "222222222"}, {"TINType", "EIN"}, {"OptionGranted", QDate(2008, 6, 15)}}},
         QDate(2008, 6, 15), "EIN"},
        {"highest counter without a grant date",
         {{{"TIN", "111111111"}, {"TINType", "EIN"}, {"OptionGranted", QDate(2010, 2, 1)}},
          {{"TIN", "222222222"}, {"TINType", "SSN"}}},
         QDate(), "SSN"},
    };
    for (const TCarriedCase& item : cases) {
        SCOPED_TRACE(item.Name);
        StoreOnly(k3921Row, item.Stored);
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        Trigger(window, QStringLiteral("muMainFileNew"));
        const TField& granted = window->Returns().FieldByName(QStringLiteral("OptionGranted"));
        EXPECT_EQ(granted.IsNull() ? QDate() : granted.AsDate(), item.Granted);
        EXPECT_EQ(Text(window, "TINType"), QLatin1String(item.TinType));
        EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("OptionExercised")).IsNull());
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("SharesTransferred")).AsFloat(), 0.0);
        window->Returns().Cancel();
        Close(window);
    }
}

TEST_F(Fm3921Window, TheNextNewReturnTakesTheGrantDateAndTinTypeJustSaved)
{
    TFormTemplate* window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    FillRequired(table);
    table.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("EIN"));
    table.FieldByName(QStringLiteral("OptionGranted")).SetAsDate(QDate(2009, 3, 31));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), QDate(2009, 3, 31));
    EXPECT_EQ(Text(window, "TINType"), "EIN");
    EXPECT_EQ(window->Control<TDBDateEdit>(QStringLiteral("dtOptionGranted"))->text(), "03/31/2009");
    table.Cancel();
}

TEST_F(Fm3921Window, TheTelephoneLineShowsOnlyForAClientWhoPrintsIt)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("555-0100"));
    for (const bool prints : {false, true}) {
        SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), prints);
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbTelephone"))->text(),
                  prints ? QStringLiteral("Telephone: 555-0100") : QString());
        Close(window);
    }
}

TEST_F(Fm3921Window, TheLockMarksThe22ndPlaceAndTheFormReopensReadOnly)
{
    ExpectLockMarksPlace(22);
}

TEST_F(Fm3921Window, ASetPasswordLandsInPasswordNAsTheFramesDigest)
{
    ExpectPasswordStoredIn("PasswordN", QStringLiteral("Options"));
}

} // namespace
