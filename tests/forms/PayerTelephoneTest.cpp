// The payer's telephone line under the payer block, on the window, the form
// images and the raw layouts: always, unless the description names the
// client's flag that asks for it.
#include <QLabel>

#include "FormsTestSupport.h"
#include "forms/misc/fmMISC.h"
#include "frame/RawFormRuns.h"

namespace {

class PayerTelephone : public FormWindowTest {};

const TFormDescription& AskedTelephoneDescription()
{
    static const TFormDescription form = [] {
        TFormDescription own = MiscDescription();
        own.Printing.TelephoneFlag = "PrintTelephone";
        return own;
    }();
    return form;
}

TEST_F(PayerTelephone, TheDescriptionsClientFlagAsksForTheLineAndWithoutOneItIsAlwaysThere)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("217-555-0100"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintContact"), false);
    RegisterFormWindowClass(0, [] { return new TFormTemplate(AskedTelephoneDescription()); });
    TFormTemplate* asked = OpenForm(0);
    TFormTemplate* always = OpenForm(2); // the landed 1099-INT names no flag
    ASSERT_NE(asked, nullptr);
    ASSERT_NE(always, nullptr);
    const QString line = QStringLiteral("Telephone: 217-555-0100");
    for (bool flag : {false, true}) {
        SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), flag);
        for (TFormTemplate* window : {asked, always}) {
            window->RefreshFilerHeader();
            const QString expected = window == always || flag ? line : QString();
            const char* which = window == asked ? "asked" : "always";
            const QLabel* label = window->findChild<QLabel*>(QStringLiteral("lbTelephone"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), expected) << which << " flag " << flag;
            EXPECT_EQ(window->PrintSources().PayerTelephone(), expected) << which << " flag " << flag;
            EXPECT_EQ(RawRunSources(*window, &window->Returns()).Telephone, expected) << which << " flag " << flag;
        }
    }
}

} // namespace
