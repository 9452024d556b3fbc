// The portal pages' field tables: what a fill-in writes, what a left page
// gives back, and where captured logins are stored.
#include <gtest/gtest.h>

#include "browser/PortalFields.h"

namespace {

QString FilledValue(const QList<TPortalFieldValue>& fields, const char* name)
{
    for (const TPortalFieldValue& field : fields)
        if (field.first == QLatin1String(name))
            return field.second;
    return QStringLiteral("<none>");
}

// Login values differ per portal and mode, so a value from the wrong column shows up at once; the
// blanks around FIREUSER and the empty TTPIN are there to test trimming and skipping.
TPortalRecord PortalFieldsRecord()
{
    return {{"TUID", " FIREUSER "}, {"TPSWD", "Fire1234"}, {"TPIN", "1234567890"}, {"TTUID", "TESTUSER"},
            {"TTPSWD", "Test5678"}, {"TTPIN", ""},          {"PIN", "SSAUSER1"},   {"SPSWD", "Bso5678x"},
            {"Name1", "Acme"},      {"ContactTelephone", "2175550123"}};
}

} // namespace

TEST(PortalFields, FireTableTakesTheLoginsOfItsModeAndCutsTheTelephone)
{
    // The three flags are, in order, Fire, test visit and SSA. The one telephone 2175550123 is
    // split over three boxes as 217, 555 and 0123.
    const QList<TPortalFieldValue> production = PortalFillFields({true, false, false}, PortalFieldsRecord());
    EXPECT_EQ(FilledValue(production, "txtUserid"), "FIREUSER"); // trimmed
    EXPECT_EQ(FilledValue(production, "txtOLDPassword"), "Fire1234");
    EXPECT_EQ(FilledValue(production, "txtOLDPIN"), "1234567890");
    EXPECT_EQ(FilledValue(production, "txtPhone"), "217");
    EXPECT_EQ(FilledValue(production, "txtPhone2"), "555");
    EXPECT_EQ(FilledValue(production, "txtPhone3"), "0123");
    EXPECT_EQ(FilledValue(production, "txTextension"), "<none>"); // blank: the page's text stays
    EXPECT_EQ(FilledValue(production, "txtCity"), "<none>");
    EXPECT_EQ(FilledValue(production, "userID"), "<none>");

    // The test flag swaps in TTUID and TTPSWD; the empty TTPIN yields no field at all rather than
    // falling back to TPIN.
    const QList<TPortalFieldValue> test = PortalFillFields({true, true, false}, PortalFieldsRecord());
    EXPECT_EQ(FilledValue(test, "txtUserid"), "TESTUSER");
    EXPECT_EQ(FilledValue(test, "txtPassword"), "Test5678");
    EXPECT_EQ(FilledValue(test, "txtPIN"), "<none>");

    const QList<TPortalFieldValue> ssa = PortalFillFields({false, false, true}, PortalFieldsRecord());
    // Comparing whole lists also fixes the order of the fields and rules out extra ones.
    EXPECT_EQ(ssa, (QList<TPortalFieldValue>{{"userID", "SSAUSER1"}, {"Password", "Bso5678x"}, {"Accept", "CHECKED"}}));
    EXPECT_TRUE(PortalFillFields({}, PortalFieldsRecord()).isEmpty());
}

TEST(PortalFields, ALeftPageGivesItsLastNonBlankFieldPerLogin)
{
    TCapturedLogins captured;
    captured.Password = QStringLiteral("Old");
    const TPageForms forms{
        {{"txtUserid", " NEWUSER "}, {"txtPassword", "Old"}, {"txtNewPassword", "New1"}, {"txtPin", ""}},
        {{"txtFullName", "ignored later"}, {"txtUserid", ""}, {"password", "BsoNew"}},
    };
    // Readings are taken form by form, a later non-blank one replacing an earlier: Password goes
    // from Old to New1, while the empty txtUserid and txtPin change nothing. The password field of
    // the second form belongs to SSA and is passed over here.
    CapturePageForms({true, false, false}, forms, captured);
    EXPECT_EQ(captured.UserId, "ignored later"); // the second form's non-blank reading is read later
    EXPECT_EQ(captured.Password, "New1");
    EXPECT_EQ(captured.Pin, "");
    EXPECT_EQ(captured.SsaPassword, ""); // SSA fields count only in SSA mode

    TCapturedLogins ssa;
    // A is replaced by B, trimmed, and the empty passwordNew2 leaves it.
    CapturePageForms({false, false, true}, {{{"password", "A"}, {"passwordNew", " B "}, {"passwordNew2", ""}}}, ssa);
    EXPECT_EQ(ssa.SsaPassword, "B");
    EXPECT_EQ(ssa.Password, "");
}

TEST(PortalFields, TestVisitsStoreOnlyTheTestLogins)
{
    const auto fields = [](const TBrowserModes& modes) {
        QStringList names;
        for (const TLoginStore& store : PortalLoginStores(modes))
            names << store.Field;
        return names;
    };
    // The expected names are record columns, in the order the stores are listed.
    EXPECT_EQ(fields({true, false, false}), (QStringList{"TUID", "TPSWD", "TPIN"}));
    EXPECT_EQ(fields({true, true, false}), (QStringList{"TTUID", "TTPSWD", "TTPIN"}));
    EXPECT_EQ(fields({false, false, true}), QStringList{"SPSWD"});
    EXPECT_TRUE(fields({}).isEmpty());
}
