#pragma once
// A fixture with the "Payees" table of a new data file open on IX_NAME and two
// payees, Ann and Bob, each with an amount of 1.00.
#include <gtest/gtest.h>

#include "platform/Table.h"
#include "support/TempDatabase.h"

class TPayeesFixture : public ::testing::Test {
protected:
    void SetUp() override;

    TTempDatabase FTemp;
    TTable FTable;
};
