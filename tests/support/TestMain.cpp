// One application object for every test program, the same kind the program
// runs, on the offscreen platform, so that windows can be created and driven
// without a display.
#include "foundation/Application.h"
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FW_TEST_BIN_DIR"))
        qputenv("FW_TEST_BIN_DIR", FW_BUILD_DIR);
    TFwApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
