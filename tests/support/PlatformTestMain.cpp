// The engine's test programs run under a plain GUI application on the
// offscreen platform: the report tests paint, and nothing needs widgets.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FW_TEST_BIN_DIR"))
        qputenv("FW_TEST_BIN_DIR", FW_BUILD_DIR);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
