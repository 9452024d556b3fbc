// The amount edit of the reconciliations: what typed text it takes, read
// exactly, and what it refuses as it is typed.
#include <QDialog>

#include "ReconciliationTestSupport.h"
#include "efile/Reconciliation.h"

namespace {

TEST(ReconciliationEdit, ReadsTypedAmountsExactly)
{
    const struct {
        const char* Typed;
        std::optional<TCurrency> Units;
    } cases[] = {
        {"", 0},
        {".", 0},
        {"0.01", 100},
        {"12.", 120000},
        {".5", 5000},
        {"1,234.56", 12345600},
        {"999,999,999.99", kReconciliationMaximum},
        {"999999999.99", 9999999999900},
        {"1000000000", std::nullopt},     // above the largest amount
        {"1.234", std::nullopt},          // three decimals
        {"-5", std::nullopt},             // no negative figure
        {"(5.00)", std::nullopt},
        {"12.3,4", std::nullopt},         // a separator after the point
        {"1.2.3", std::nullopt},
        {"12a", std::nullopt},
        {"999999999999999", std::nullopt}, // too many digits for any amount
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(TReconciliationEdit::ReadTyped(QLatin1String(c.Typed), kReconciliationMaximum), c.Units);
    }
    EXPECT_EQ(TReconciliationEdit::ReadTyped(QStringLiteral("200.00"), 2000000), 2000000);
    EXPECT_EQ(TReconciliationEdit::ReadTyped(QStringLiteral("200.01"), 2000000), std::nullopt);
}

TEST(ReconciliationEdit, RefusesKeysThatMakeNoAmountAndShowsTheFormat)
{
    QDialog dialog;
    auto* edit = new TReconciliationEdit(QStringLiteral("edAmount"), &dialog);
    new QLineEdit(&dialog); // somewhere to go on leaving
    TCurrency edited = -1;
    QObject::connect(edit, &TReconciliationEdit::ValueEdited, [&](TCurrency value) { edited = value; });
    dialog.show();
    TypeInto(dialog, "edAmount", QStringLiteral("-1x2345.678"));
    EXPECT_EQ(edit->Value(), 123456700);
    EXPECT_EQ(edited, 123456700);
    EXPECT_EQ(edit->text(), "12,345.67");
    edit->SetValue(-5000000);
    EXPECT_EQ(edit->text(), "(500.00)");
}

} // namespace
