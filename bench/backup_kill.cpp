// Restores and backups killed at random moments, many more times than the
// kill tests do: a child (this program again) restores archive B over data
// set A, or backs B up over the archive of A, and is killed with SIGKILL; then
// the next start (or the next backup) runs and the result is checked: the data
// folder is A or B file for file and its data file passes the engine's
// integrity check; no partial archive is left and the previous one verifies.
//
//   backup_kill [restore kills] [backup kills] [folder]      (default 200 200)
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "support/KillLab.h"

namespace {

void Report(const char* what, const TKillFigures& figures)
{
    std::printf("%s: %s\n", what, qPrintable(figures.Summary()));
    for (const QString& fault : figures.Faults)
        std::printf("  %s\n", qPrintable(fault));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int child = TKillLab::RunChild();
    if (child >= 0)
        return child;
    const QStringList arguments = application.arguments();
    const int restores = arguments.size() > 1 ? arguments[1].toInt() : 200;
    const int backups = arguments.size() > 2 ? arguments[2].toInt() : 200;
    QTemporaryDir temporary;
    const QString root = arguments.size() > 3 ? arguments[3] : temporary.path();
    TKillLab lab(root, QCoreApplication::applicationFilePath(), {});
    if (!lab.SetupError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(lab.SetupError()));
        return 2;
    }
    const TKillFigures restored = lab.KillRestores(restores);
    Report("restore", restored);
    const TKillFigures backedUp = lab.KillBackups(backups);
    Report("backup", backedUp);
    return restored.Faults.isEmpty() && backedUp.Faults.isEmpty() ? 0 : 1;
}
