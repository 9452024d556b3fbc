#pragma once
// The one body of every test program's main: the offscreen platform, the build
// folder for tests that start programs, the temporary folders in memory, then
// GoogleTest under the given application class.
#include <QtGlobal>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/UnusedFontconfig.h"

template <class TApplication>
int RunTestsUnder(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FW_TEST_BIN_DIR"))
        qputenv("FW_TEST_BIN_DIR", FW_BUILD_DIR);
    // Nearly every test makes a data file or two and commits to them: on a
    // disk the syncs of those commits cost more than the test itself. The
    // programs a test starts inherit the folder.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && access("/dev/shm", W_OK | X_OK) == 0)
        qputenv("TMPDIR", "/dev/shm");
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    LeaveUnusedFontconfigEmpty();
    return result;
}
