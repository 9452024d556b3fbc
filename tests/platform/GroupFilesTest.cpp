// Files of returns are the owner's and the group's alone, whatever the umask
// lets through: a new data file and its side file, folders made for them,
// and a file the rights are set on; a device written to keeps its own.
#include "platform/Database.h"
#include "platform/GroupFiles.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

TEST(GroupFiles, ANewDataFileAndItsSideFileAreTheOwnersAndTheGroupsAlone)
{
    const TScopedUmask umask;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FW2012.abs"));
    {
        TDatabase db(path);
        db.open();
        db.close();
    }
    EXPECT_EQ(FileModeOf(path), 0660u);
    EXPECT_EQ(FileModeOf(path + QStringLiteral("-lock")), 0660u);

    // A data file that is there already keeps the rights it was given.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    {
        TDatabase db(path);
        db.open();
    }
    EXPECT_EQ(FileModeOf(path), 0600u);
}

TEST(GroupFiles, FoldersAndFilesGetTheGroupModesAndADeviceKeepsItsOwn)
{
    const TScopedUmask umask;
    QTemporaryDir dir;
    const QString deep = dir.filePath(QStringLiteral("2012DATA/PDF/ACME"));
    ASSERT_TRUE(MakeGroupFolder(deep));
    for (const QString& folder : {dir.filePath(QStringLiteral("2012DATA")), dir.filePath(QStringLiteral("2012DATA/PDF")), deep})
        EXPECT_EQ(FileModeOf(folder), 0770u) << folder.toStdString();
    EXPECT_EQ(FileModeOf(dir.path()), 0700u) << "a folder that was there is left alone";

    const QString file = QDir(deep).filePath(QStringLiteral("IRSTAX"));
    ASSERT_TRUE(CreateGroupFile(file));
    EXPECT_EQ(FileModeOf(file), 0660u);
    const int handle = OpenGroupFile(file, O_RDWR);
    ASSERT_GE(handle, 0) << "an existing file is opened";
    ::close(handle);

    const unsigned before = FileModeOf(QStringLiteral("/dev/null"));
    QFile device(QStringLiteral("/dev/null"));
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_TRUE(SetGroupMode(device));
    EXPECT_EQ(FileModeOf(QStringLiteral("/dev/null")), before);
}
