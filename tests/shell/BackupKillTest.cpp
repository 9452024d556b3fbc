// A restore and a backup killed at random moments (this test program started
// again as the child): after each kill the next start leaves the data folder
// equal to the old set or the new one, file for file, with a sound data file;
// the next backup leaves no partial archive and the previous one verifies.
// bench/backup_kill runs the same with many more kills.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

#include "support/KillLab.h"

namespace {

constexpr int kKills = 20;

TEST(BackupKillChild, RunsThePartItIsGiven)
{
    const int code = TKillLab::RunChild();
    if (code < 0)
        GTEST_SKIP() << "the child of the kill tests";
    std::fflush(stdout);
    _exit(code);
}

TKillLab MakeLab(const QTemporaryDir& root)
{
    return TKillLab(root.path(), QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=BackupKillChild.RunsThePartItIsGiven")});
}

TEST(BackupKillTest, AKilledRestoreLeavesTheOldSetOrTheNewOneWhole)
{
    QTemporaryDir root;
    TKillLab lab = MakeLab(root);
    ASSERT_TRUE(lab.SetupError().isEmpty()) << lab.SetupError().toStdString();
    const TKillFigures figures = lab.KillRestores(kKills);
    std::printf("restore: %s\n", qPrintable(figures.Summary()));
    EXPECT_TRUE(figures.Faults.isEmpty()) << figures.Faults.join(u'\n').toStdString();
    EXPECT_EQ(figures.Kills, kKills);
    EXPECT_EQ(figures.OldSet + figures.NewSet, figures.Kills);
}

TEST(BackupKillTest, AKilledBackupLeavesNoPartialArchiveAfterTheNextOne)
{
    QTemporaryDir root;
    TKillLab lab = MakeLab(root);
    ASSERT_TRUE(lab.SetupError().isEmpty()) << lab.SetupError().toStdString();
    const TKillFigures figures = lab.KillBackups(kKills);
    std::printf("backup: %s\n", qPrintable(figures.Summary()));
    EXPECT_TRUE(figures.Faults.isEmpty()) << figures.Faults.join(u'\n').toStdString();
    EXPECT_EQ(figures.Kills, kKills);
    EXPECT_EQ(figures.OldSet + figures.NewSet, figures.Kills);
}

} // namespace
