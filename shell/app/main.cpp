// The program's entry point.
#include "browser/IntegratedBrowser.h"
#include "shell/ProgramMain.h"

int main(int argc, char** argv)
{
    InstallIntegratedBrowser();
    return ProgramMain(argc, argv);
}
