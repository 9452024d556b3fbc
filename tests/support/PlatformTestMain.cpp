// The engine's test programs run under a plain GUI application on the
// offscreen platform: the report tests paint, and nothing needs widgets.
#include <QGuiApplication>

#include "support/RunTests.h"

int main(int argc, char** argv)
{
    return RunTestsUnder<QGuiApplication>(argc, argv);
}
