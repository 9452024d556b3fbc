// The frame's own window on the wage statement's table, which has no Name1,
// correction marks or account: opening, the stored orders and the TIN snapshot.
#include "frame/FrameTestSupport.h"
#include "foundation/FormTypeTable.h"
#include "platform/RegSettings.h"

namespace {

class SplitNameFrameTest : public FrameOwnWindowTest {
protected:
    void SetUp() override
    {
        FrameOwnWindowTest::SetUp();
        RegisterFormWindowClass(FormTypeW2, [] { return new TFrameTestWindow; });
    }
    void TearDown() override
    {
        RegisterFormWindowClass(FormTypeW2, nullptr);
        FrameOwnWindowTest::TearDown();
    }
};

} // namespace

TEST_F(SplitNameFrameTest, OpensWithItsStoredOrdersUpperCasedAndASnapshotWithoutAName)
{
    AddReturns(FormTypeW2, QStringLiteral("ACME"),
               {{{"TINType", QStringLiteral("SSN")}, {"TIN", QStringLiteral("123456789")},
                 {"LastName", QStringLiteral("DOE")}}});
    {
        RegSettings settings;
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwW2"), QStringLiteral("ix_name"));
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwW2Locate"), QStringLiteral("ix_tin"));
        settings.Flush();
    }
    auto* window = static_cast<TFrameTestWindow*>(Open(FormTypeW2));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Returns().IndexName(), "IX_NAME");
    EXPECT_EQ(window->FLocateIndex, "IX_TIN");
    window->Returns().Edit(); // a state change takes the row's snapshot
    EXPECT_EQ(window->FTinSnapshot, "SSN123456789");
    window->Returns().Cancel();
}
