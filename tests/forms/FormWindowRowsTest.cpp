// The Forms menu's rows: each of the 29 from its form's description, and the
// menu in its order once the forms registered.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "foundation/FormTypeTable.h"
#include "forms/FormDescriptions.h"
#include "frame/FormWindows.h"
#include "frame/uSelectRangeDlg.h"

namespace {

// Registers the form windows before each test. The registration may thus be repeated within one
// run, and the tests that count the menu's rows also show that repeats add none.
class FormWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFormWindowClasses(); }
};

TEST_F(FormWindowsTest, EachRowIsDescribedAndTheMenuPositionsArePlacesOfIt)
{
    QList<int> positions;
    for (int row = 0; row < FormTypeWithTableCount; ++row) {
        const TFormDescription* described = FormDescriptionOfRow(row);
        // Ends the test on a null, since the next lines read through the pointer.
        ASSERT_NE(described, nullptr) << "row " << row;
        EXPECT_EQ(described->Window.Row, -1) << "row " << row; // the identity's row counts
        EXPECT_EQ(FormWindowType(row).ClassName, described->Window.ClassName);
        positions << described->Window.MenuPosition;
    }
    // The positions come in row order, so they are sorted before the comparison with 0, 1, 2 and
    // so on. Equality then rules out a position used twice, left out or beyond the last: 0, 1, 1,
    // 3 would fail at the third place.
    std::sort(positions.begin(), positions.end());
    QList<int> places;
    for (int place = 0; place < FormTypeWithTableCount; ++place)
        places << place;
    EXPECT_EQ(positions, places);
    EXPECT_EQ(FormsMenuRows().size(), FormTypeWithTableCount);
}

TEST_F(FormWindowsTest, ARowOfNoFormTypeCannotBeRegistered)
{
    // A copy of a valid row with nothing but its number changed, so that the number is what the
    // out_of_range answers. The count after it shows that the refused call left the menu's rows as
    // they were.
    TFormWindowType twice = FormWindowType(0);
    twice.Row = FormTypeW3;
    EXPECT_THROW(RegisterFormWindowClass(twice, nullptr), std::out_of_range);
    EXPECT_EQ(FormsMenuRows().size(), FormTypeWithTableCount);
}

TEST_F(FormWindowsTest, OneEntryPerRowWithItsCodeAndClass)
{
    EXPECT_EQ(FormWindowType(0).ClassName, QLatin1StringView("TfwMISC"));
    EXPECT_EQ(FormPasswordField(0), "PasswordA");
    EXPECT_EQ(FormPasswordField(3), "PasswordMC");
    EXPECT_EQ(FormWindowType(3).PayeeWordId, 591);
    EXPECT_EQ(FormWindowType(0).PayeeWordId, 519);
    EXPECT_EQ(FormPasswordField(FormTypeW2), "PasswordW2");
    EXPECT_EQ(FormPasswordField(FormTypeW2C), "PasswordW2C");
    EXPECT_EQ(FormWindowType(FormTypeW2C).SecondCode, QLatin1StringView("W2"));
    EXPECT_EQ(FormPasswordField(28), "PasswordW");
    EXPECT_THROW(FormWindowType(FormTypeW3), std::out_of_range);
    // A set keeps equal codes once, so its size reaches the number of rows only when no two forms
    // share a code.
    QSet<QString> codes;
    for (int row = 0; row < FormTypeWithTableCount; ++row)
        codes << QString(FormWindowType(row).FormCode);
    EXPECT_EQ(codes.size(), FormTypeWithTableCount);
}

TEST_F(FormWindowsTest, MenuOrderIsTheFormsMenus)
{
    QStringList names;
    // The menu's order is not the row order: row 0, the 1099-MISC, comes fifteenth here.
    for (int row : FormsMenuRows())
        names << QString(FormTypeRow(row).FormName);
    EXPECT_EQ(names.join(u','), "1098,1098-C,1098-E,1098-T,1099-A,1099-B,1099-C,1099-CAP,1099-DIV,1099-G,1099-H,"
                                "1099-INT,1099-K,1099-LTC,1099-MISC,1099-OID,1099-PATR,1099-Q,1099-R,1099-S,1099-SA,"
                                "3921,3922,5498,5498-ESA,5498-SA,W-2,W-2C,W-2G");
}

TEST_F(FormWindowsTest, RangeKeyListsOfTheForms)
{
    // Flattens a form's keys to label=field pairs joined by commas, so that one comparison checks
    // the labels, the fields and their order.
    const auto fields = [](const QString& form) {
        QStringList list;
        for (const auto& key : RangeKeyFields(form))
            list << key.first + u'=' + key.second;
        return list.join(u',');
    };
    // The seven keys that five of the lists below end with. The other lists are written out in
    // full because they lack at least the last of these keys or order them differently.
    const QString tail = QStringLiteral("Taxpayer ID=TIN,Name Control=NameControl,Apartment Number=Apartment,"
                                        "City=City,State=State,Zip Code=Zip,Email Address=Email");
    EXPECT_EQ(fields(QStringLiteral("1099-MISC")),
              "ID Number=Counter,Account Number=Account,Recipient's Name=Name1," + tail);
    EXPECT_EQ(fields(QStringLiteral("1099-K")), "ID Number=Counter,Account Number=Account,Payee's Name=Name1," + tail);
    EXPECT_EQ(fields(QStringLiteral("1098")),
              "ID Number=Counter,Account Number=Account,Payer/Borrower Name=Name1," + tail);
    EXPECT_EQ(fields(QStringLiteral("1099-H")), "ID Number=Counter,Recipient's Name=Name1," + tail);
    EXPECT_EQ(fields(QStringLiteral("1098-C")),
              "ID Number=Counter,Donor's Name=Name1,Taxpayer ID=TIN,Name Control=NameControl,"
              "Apartment Number=Apartment,City=City,State=State,Zip Code=Zip,Vehicle ID=Box3");
    EXPECT_EQ(fields(QStringLiteral("W-2G")),
              "ID Number=Counter,Transaction=Box5,Winner's Name=Name1,Date Won=Box4,Taxpayer ID=TIN,"
              "Name Control=NameControl,Apartment Number=Apartment,City=City,State=State,Zip Code=Zip");
    EXPECT_EQ(fields(QStringLiteral("W-2")),
              "ID Number=Counter,Control Number=Control,Last Name=LastName,SSN=TIN,City=City,State=State,"
              "Zip Code=Zip,Reporting State #1=State1,Reporting State #2=State2,Reporting Local #1=Local1,"
              "Reporting Local #2=Local2,Email Address=Email");
    // The SSN label stands for the field SSN here, while the W-2 list above has TIN under the same
    // label.
    EXPECT_EQ(fields(QStringLiteral("W-2C")),
              "ID Number=Counter,Last Name=LastName,SSN=SSN,City=City,State=State,Zip Code=Zip,Email Address=Email");
    EXPECT_EQ(fields(QStringLiteral("5498-ESA")),
              "ID Number=Counter,Account Number=Account,Beneficary's Name=Name1," + tail);
    // A form that is not among the menu's 29 gets the ID Number alone, which is why the loop below
    // asks for more than one key of each row.
    EXPECT_EQ(fields(QStringLiteral("1097-BTC")), "ID Number=Counter");
    // Every form with a window has its list.
    for (int row = 0; row < FormTypeWithTableCount; ++row)
        EXPECT_GT(RangeKeyFields(FormTypeRow(row).FormName).size(), 1) << row;
}

} // namespace
