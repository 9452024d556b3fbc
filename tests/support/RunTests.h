#pragma once
// The one body of every test program's main: the offscreen platform, the build
// folder for tests that start programs, then GoogleTest under the given
// application class.
#include <QtGlobal>
#include <gtest/gtest.h>

template <class TApplication>
int RunTestsUnder(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FW_TEST_BIN_DIR"))
        qputenv("FW_TEST_BIN_DIR", FW_BUILD_DIR);
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
