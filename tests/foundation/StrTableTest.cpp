#include <gtest/gtest.h>

#include "foundation/StrTable.h"

TEST(StrTable, TitleAndMissingId)
{
    EXPECT_EQ(LoadStr(100), QStringLiteral("FORMWELL - Tax Form Preparation for 2012"));
    EXPECT_TRUE(LoadStr(99999).isEmpty());
}
