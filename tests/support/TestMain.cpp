// One application object for every test program of the windows, the same kind
// the program runs, on the offscreen platform, so that windows can be created
// and driven without a display.
#include "foundation/Application.h"
#include "support/RunTests.h"

int main(int argc, char** argv)
{
    return RunTestsUnder<TFwApplication>(argc, argv);
}
