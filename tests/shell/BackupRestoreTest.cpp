// The backup window and its archive: names and titles, a folder backed up and
// restored under another root byte for byte, damaged archives, files in use,
// side files and unsafe entries.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <zip.h>

#include "support/FileModes.h"
#include "foundation/ProgramSettings.h"
#include "platform/Database.h"
#include "shell/BackupFile.h"
#include "shell/Main.h"
#include "shell/fwBack.h"
#include "support/ScriptedPrompter.h"

namespace {

// The marker for a file that cannot be opened keeps a missing file distinct from an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the parent folders and replaces any earlier content. A failed ASSERT leaves only this
// helper, not the test that called it, and it needs the void return type.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class BackupRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installation: a restore to the stored paths writes inside it only.
        FSaved = {ProgramFolders().ProgramDir, SessionState().DatabasePath};
        // These settings are global to the process, so they are pointed at the temporary folder
        // for one test and put back in TearDown.
        ProgramFolders().ProgramDir = FRoot.path();
        FData = QDir(FRoot.path()).filePath(QStringLiteral("Data/2012DATA"));
        SessionState().DatabasePath = FData + QStringLiteral("/FW2012.abs");
        FArchives = QDir(FRoot.path()).filePath(QStringLiteral("Backups"));
        QDir().mkpath(FArchives);
        // The size of 200003 bytes and the tail "end" let later tests recognise the original
        // content after the file has been overwritten or restored.
        WriteFile(FData + QStringLiteral("/FW2012.abs"), QByteArray(200000, 'a') + "end");
        WriteFile(FData + QStringLiteral("/Notes.txt"), "notes\r\n");
        // The length is given because the first byte is zero, which would otherwise end the
        // literal at once. The file also covers binary data in a subfolder.
        WriteFile(FData + QStringLiteral("/Sub/Deep.bin"), QByteArray("\x00\x01\x02", 3));
        // The lock and the journal lie beside the data file but must not count as data: five files
        // are written and three are listed.
        WriteFile(FData + QStringLiteral("/FW2012.abs-lock"), "");
        WriteFile(FData + QStringLiteral("/FW2012.abs-journal"), "stale");
    }

    void TearDown() override
    {
        ProgramFolders().ProgramDir = FSaved[0];
        SessionState().DatabasePath = FSaved[1];
    }

    // Backs the folder up through the window into FArchives; the archive's path.
    QString BackUp(TfwBackup& window)
    {
        // The folder typed here decides where the archive goes. The scripted file answer names
        // another folder, and callers check that the archive exists under the path returned, which
        // is in FArchives.
        window.DestinationDirListBox->setText(FArchives);
        prompter.AnswerFile(QDir(QStringLiteral("/elsewhere")).filePath(window.ArchiveName() + QStringLiteral(".BCK")));
        // Backing up asks for confirmation first and reports the result last, so two answers are
        // queued before the click.
        prompter.Answer({idOK, idOK});
        window.bBackupClick();
        return QDir(FArchives).filePath(window.ArchiveName() + QStringLiteral(".BCK"));
    }

    void Open(TfwBackup& window)
    {
        window.SetBackupId(QStringLiteral("2012"));
        // The window is given the data file but works on its whole folder, subfolders included.
        window.SetSource(FData + QStringLiteral("/FW2012.abs"));
        window.show();
    }

    // Picks the archive as a user would, from the list of its folder. Making it the current item
    // is what loads its details and enables the restore button, so this has to come before a
    // restore. The name must match exactly one row; otherwise the helper returns with nothing
    // chosen.
    void ChooseArchive(TfwBackup& window, const QString& archive)
    {
        window.SourceDirListBox->setText(QFileInfo(archive).absolutePath());
        window.RefreshArchiveList();
        const QList<QListWidgetItem*> items = window.ArchiveListBox->findItems(QFileInfo(archive).fileName(), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        window.ArchiveListBox->setCurrentItem(items.front());
    }

    TScopedScriptedPrompter prompter;
    // Deleted with its contents when the fixture is destroyed, after TearDown has put the global
    // paths back.
    QTemporaryDir FRoot;
    QString FData;
    QString FArchives;
    // Index 0 is the program folder and index 1 the database path; TearDown depends on this order.
    QStringList FSaved;
};

TEST_F(BackupRestoreTest, AFullSaveIsNamedAndTitledByTheDate)
{
    TfwBackup window;
    Open(window);
    EXPECT_EQ(window.FileListBox->count(), 3); // the side files are no data
    EXPECT_EQ(window.gsSelected->text(), "3");
    // The title writes the day with slashes, as in 12/15/12, and the archive name without them, as
    // in 121512, since a slash cannot stand in a file name.
    const QString date = QDate::currentDate().toString(QStringLiteral("MM/dd/yy"));
    EXPECT_EQ(window.edTitle->text(), u'(' + date + QStringLiteral(")  - 2012 FULLSAVE"));
    EXPECT_EQ(window.ArchiveName(), QStringLiteral("FW2012FULLSAVE_") + QDate::currentDate().toString(QStringLiteral("MMddyy")));
    // One unchecked file is enough to make the save partial. A partial save has no date in its
    // name, so later ones get the same file name.
    window.FileListBox->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(window.ArchiveName(), "FW2012PARTIALSAVE");
    EXPECT_EQ(window.gsUnselected->text(), "1");
    EXPECT_EQ(window.lbSourcePath->text(), FData) << "the folder's name as it is, capitals and all";
}

TEST_F(BackupRestoreTest, AFolderComesBackByteForByteUnderAnotherRoot)
{
    // The flag is global and may be left set by an earlier test; clearing it shows that this
    // backup sets it.
    BackupTaken = false;
    TfwBackup window;
    Open(window);
    const QString archive = BackUp(window);
    ASSERT_TRUE(QFileInfo::exists(archive)) << prompter.Texts().join(u'|').toStdString();
    EXPECT_TRUE(BackupTaken);
    EXPECT_EQ(prompter.Last().Text, "Backup successful.");
    EXPECT_TRUE(prompter.Requests()[0].Text.contains(QStringLiteral("in folder\r\n\r\n") + FArchives));

    const TBackupArchiveInfo info = TBackupFile::ReadInfo(archive);
    EXPECT_EQ(info.Title, window.edTitle->text());
    EXPECT_EQ(info.FileCount, 3);
    // The archive stores the full source folder, and the restore below builds its destination from
    // that.
    EXPECT_EQ(info.SourceFolder, QDir::cleanPath(FData));

    QTemporaryDir other;
    ChooseArchive(window, archive);
    EXPECT_TRUE(window.bRestore->isEnabled());
    EXPECT_EQ(window.gsFiles->text(), "3");
    // With another root, the whole stored path is put beneath it. Data from /a/Data/2012DATA
    // restored to /b lands in /b/a/Data/2012DATA.
    window.rbOtherDrive->setChecked(true);
    window.coRestoreDestination->setEditText(other.path());
    prompter.Answer({idOK, idOK});
    window.bRestoreClick();
    const QString restored = other.path() + QDir::cleanPath(FData);
    // The message names the folder of Sub/Deep.bin, not the top of the restored tree.
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("Restore complete!\r\n\r\n3 files restored to folder\r\n") + restored + QStringLiteral("/Sub"))
        << prompter.Texts().join(u'|').toStdString();
    // Compared with the source files, which the restore has not touched because it wrote under the
    // other root.
    for (const char* name : {"FW2012.abs", "Notes.txt", "Sub/Deep.bin"})
        EXPECT_EQ(ReadAll(restored + u'/' + QLatin1String(name)), ReadAll(FData + u'/' + QLatin1String(name))) << name;
    EXPECT_FALSE(QFileInfo::exists(restored + QStringLiteral("/FW2012.abs-lock")));
}

TEST_F(BackupRestoreTest, TheArchiveAndWhatARestoreMakesAreTheOwnersAndTheGroupsAlone)
{
    // Modes of new files depend on the umask of the process, so it is held for the whole test,
    // before the first archive is made.
    const TScopedUmask umask;
    TfwBackup window;
    Open(window);
    const QString archive = BackUp(window);
    ASSERT_TRUE(QFileInfo::exists(archive)) << prompter.Texts().join(u'|').toStdString();
    // Read and write for owner and group, nothing for others. Folders below get 0770, because
    // entering a folder needs the execute bit.
    EXPECT_EQ(FileModeOf(archive), 0660u);

    QTemporaryDir other;
    ChooseArchive(window, archive);
    window.rbOtherDrive->setChecked(true);
    window.coRestoreDestination->setEditText(other.path());
    prompter.Answer({idOK, idOK});
    window.bRestoreClick();
    const QString restored = other.path() + QDir::cleanPath(FData);
    for (const char* name : {"FW2012.abs", "Notes.txt", "Sub/Deep.bin"})
        EXPECT_EQ(FileModeOf(restored + u'/' + QLatin1String(name)), 0660u) << name;
    for (const QString& folder : {restored, restored + QStringLiteral("/Sub")})
        EXPECT_EQ(FileModeOf(folder), 0770u) << folder.toStdString();
}

TEST_F(BackupRestoreTest, RestoreOverTheOriginalRemovesAStaleJournalAndCountsOneFile)
{
    TfwBackup window;
    Open(window);
    // Leaves just the data file checked, which gives a partial save and the singular "1 file" in
    // the final message.
    for (int row = 0; row < window.FileListBox->count(); ++row)
        if (window.FileListBox->item(row)->text() != u"FW2012.abs")
            window.FileListBox->item(row)->setCheckState(Qt::Unchecked);
    window.edTitle->setText(QStringLiteral("ONE FILE"));
    window.CountFiles();
    const QString archive = BackUp(window);
    ASSERT_TRUE(archive.endsWith(QStringLiteral("FW2012PARTIALSAVE.BCK")));
    // Changed after the backup, so finding the tail "end" again proves that the content came from
    // the archive.
    WriteFile(FData + QStringLiteral("/FW2012.abs"), "changed since");
    ChooseArchive(window, archive);
    // No other root is chosen, so the files go back to their stored paths, which lie inside the
    // temporary folder.
    prompter.Answer({idOK, idOK});
    window.bRestoreClick();
    EXPECT_TRUE(prompter.Last().Text.startsWith(QStringLiteral("Restore complete!\r\n\r\n1 file restored to folder")));
    EXPECT_TRUE(ReadAll(FData + QStringLiteral("/FW2012.abs")).endsWith("end"));
    // The journal belongs to the content that was replaced and no longer matches the restored
    // file, so it may not stay beside it.
    EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral("/FW2012.abs-journal")));
}

TEST_F(BackupRestoreTest, ADamagedArchiveIsRefusedBeforeAnythingIsWritten)
{
    TfwBackup window;
    Open(window);
    const QString archive = BackUp(window);
    QByteArray bytes = ReadAll(archive);
    const int middle = int(bytes.indexOf("Notes.txt")) + 60; // inside the compressed data
    // XOR with a nonzero value is sure to change the byte, while the length of the archive and the
    // place of everything else in it stay the same.
    bytes[middle] = char(bytes[middle] ^ 0x5A);
    WriteFile(archive, bytes);
    // Content that differs from the archive, so even a partial restore would be noticed.
    WriteFile(FData + QStringLiteral("/Notes.txt"), "newer");

    TBackupFile file;
    QStringList errors;
    file.OnError = [&](const QString& text) { errors << text; };
    EXPECT_FALSE(file.Verify(archive));
    EXPECT_FALSE(errors.isEmpty());
    // Restore refuses the archive itself and does not depend on the caller having run Verify.
    EXPECT_FALSE(file.Restore(archive));
    EXPECT_EQ(ReadAll(FData + QStringLiteral("/Notes.txt")), "newer");
    // 200000 bytes plus "end": the data file is as SetUp wrote it.
    EXPECT_EQ(ReadAll(FData + QStringLiteral("/FW2012.abs")).size(), 200003);
}

TEST_F(BackupRestoreTest, AFileInUseIsNeitherBackedUpNorOverwritten)
{
    const QString dataFile = FData + QStringLiteral("/Live.abs");
    TDatabase live(dataFile);
    // An open database is what makes the file count as in use, both for the backup here and for
    // the restore below.
    live.open();

    TBackupFile file;
    QStringList errors;
    file.OnError = [&](const QString& text) { errors << text; };
    // A file that cannot be read safely makes the whole backup fail: no archive appears and just
    // one error is reported.
    EXPECT_FALSE(file.Backup({dataFile}, FData, QDir(FArchives).filePath(QStringLiteral("X.BCK")), QStringLiteral("T")));
    EXPECT_FALSE(QFileInfo::exists(QDir(FArchives).filePath(QStringLiteral("X.BCK"))));
    ASSERT_EQ(errors.size(), 1);

    // An archive holding the live file: restore skips it.
    const QString second = QDir(FArchives).filePath(QStringLiteral("LIVE.BCK"));
    // Closed so that the archive can be made at all, then opened again so that the restore meets a
    // file in use.
    live.close();
    ASSERT_TRUE(file.Backup({dataFile}, FData, second, QStringLiteral("LIVE")));
    live.open();
    // Read after the reopening, so a change made by opening the database is not taken for one made
    // by the restore.
    const QByteArray before = ReadAll(dataFile);
    errors.clear();
    // The whole restore is refused: the set is never half old, half new.
    EXPECT_FALSE(file.Restore(second));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.front(), dataFile + QStringLiteral(" not restored.  Access denied."));
    EXPECT_EQ(ReadAll(dataFile), before);
}

TEST_F(BackupRestoreTest, UnsafeEntriesAreErrorsAndNotWritten)
{
    const QString archivePath = QDir(FArchives).filePath(QStringLiteral("EVIL.BCK"));
    int error = 0;
    // Built with libzip directly, to get an entry whose name climbs out of its folder, next to a
    // harmless one.
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(archive);
    const QByteArray folder = QDir::cleanPath(FData).toUtf8();
    for (const char* name : {"../../Escaped.txt", "Ok.txt"}) {
        // The last argument 0 tells libzip not to free the buffer, which is a literal here. Once
        // zip_file_add succeeds, the source belongs to the archive and must not be freed by the
        // test.
        zip_source_t* source = zip_source_buffer(archive, "x", 1, 0);
        const zip_int64_t index = zip_file_add(archive, name, source, 0);
        // The entry comment carries the source folder that a restore goes by, so both entries
        // point at the data folder.
        zip_file_set_comment(archive, zip_uint64_t(index), folder.constData(), zip_uint16_t(folder.size()), 0);
    }
    zip_set_archive_comment(archive, "EVIL", 4);
    // libzip writes the archive only when it is closed, so a failure to create the file shows
    // here.
    ASSERT_EQ(zip_close(archive), 0);

    TBackupFile file;
    QStringList errors;
    file.OnError = [&](const QString& text) { errors << text; };
    EXPECT_FALSE(file.Restore(archivePath));
    EXPECT_FALSE(QFileInfo::exists(QDir(FRoot.path()).filePath(QStringLiteral("Data/Escaped.txt"))));
    // One bad entry refuses the whole archive, so the harmless entry is not written either.
    EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral("/Ok.txt"))); // refused before anything was written
    EXPECT_FALSE(errors.isEmpty());
}

TEST_F(BackupRestoreTest, ALinkOnTheWayIsNotWrittenThrough)
{
    TfwBackup window;
    Open(window);
    const QString archive = BackUp(window);
    // The folder is emptied and made anew with a link where the subfolder Sub was, so that
    // restoring Sub/Deep.bin would write into Outside.
    QDir(FData).removeRecursively();
    QDir().mkpath(FData);
    const QString outside = FRoot.filePath(QStringLiteral("Outside"));
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::link(outside, FData + QStringLiteral("/Sub")));
    TBackupFile file;
    QStringList errors;
    file.OnError = [&](const QString& text) { errors << text; };
    EXPECT_FALSE(file.Restore(archive));
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/Deep.bin")));
    // Refused before anything was written: the other files are not restored either.
    EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral("/Notes.txt")));
    // The first error names the link and the file that would have gone through it.
    ASSERT_EQ(errors.size(), 2) << errors.join(u'|').toStdString();
    EXPECT_EQ(errors.front(), FData + QStringLiteral("/Sub is a link: ") + FData
                                  + QStringLiteral("/Sub/Deep.bin is not written through it"));
}

TEST_F(BackupRestoreTest, F5ReadsTheListsAgainAndDeleteDeletesTheChosenArchive)
{
    WriteFile(FArchives + QStringLiteral("/FIRST.BCK"), "x");
    TfwBackup window;
    Open(window);
    window.PageControl->setCurrentIndex(1);
    // Selecting everything makes the typed path replace the old one, and Return makes the window
    // read the folder. Real key events are used here instead of setText, to cover the editing
    // itself.
    window.SourceDirListBox->selectAll();
    QTest::keyClicks(window.SourceDirListBox, FArchives);
    QTest::keyClick(window.SourceDirListBox, Qt::Key_Return);
    ASSERT_EQ(window.ArchiveListBox->count(), 1);

    // F5 in the archive list reads it again, with nothing chosen.
    WriteFile(FArchives + QStringLiteral("/SECOND.BCK"), "y");
    // A row is chosen before F5, so an empty selection afterwards shows that the refresh cleared
    // it.
    window.ArchiveListBox->setCurrentRow(0);
    QTest::keyClick(window.ArchiveListBox, Qt::Key_F5);
    EXPECT_EQ(window.ArchiveListBox->count(), 2);
    EXPECT_EQ(window.ArchiveListBox->currentItem(), nullptr);
    EXPECT_EQ(window.focusWidget(), window.ArchiveListBox);

    // Delete asks first; No keeps the archive, Yes deletes it and reads the list again.
    const QListWidgetItem* second = window.ArchiveListBox->findItems(QStringLiteral("SECOND.BCK"), Qt::MatchExactly).front();
    // A list widget receives mouse events on its viewport, and visualItemRect gives coordinates in
    // that viewport.
    QTest::mouseClick(window.ArchiveListBox->viewport(), Qt::LeftButton, {}, window.ArchiveListBox->visualItemRect(second).center());
    prompter.Answer(idNo);
    QTest::keyClick(window.ArchiveListBox, Qt::Key_Delete);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("Okay to delete\r\n") + FArchives + QStringLiteral("/SECOND.BCK?"));
    EXPECT_TRUE(QFileInfo::exists(FArchives + QStringLiteral("/SECOND.BCK")));
    prompter.Answer(idYes);
    QTest::keyClick(window.ArchiveListBox, Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(FArchives + QStringLiteral("/SECOND.BCK")));
    EXPECT_EQ(window.ArchiveListBox->count(), 1);
    // After a deletion no neighbouring row may become current; otherwise a second press of Delete
    // would ask about an archive the user never chose.
    EXPECT_EQ(window.ArchiveListBox->currentItem(), nullptr);
    EXPECT_TRUE(window.edArchiveTitle->text().isEmpty());
    const int asked = prompter.Count();
    QTest::keyClick(window.ArchiveListBox, Qt::Key_Delete); // nothing chosen: nothing asked
    EXPECT_EQ(prompter.Count(), asked);

    // F5 in the folder list or the drive list refreshes and goes to the drive list.
    WriteFile(FArchives + QStringLiteral("/THIRD.BCK"), "z");
    QTest::keyClick(window.SourceDirListBox, Qt::Key_F5);
    EXPECT_EQ(window.ArchiveListBox->count(), 2);
    EXPECT_EQ(window.focusWidget(), window.coSourceDrive);
    // Removed behind the window's back, so the lower count can only come from reading the folder
    // again.
    QFile::remove(FArchives + QStringLiteral("/THIRD.BCK"));
    QTest::keyClick(window.coSourceDrive, Qt::Key_F5);
    EXPECT_EQ(window.ArchiveListBox->count(), 1);
    EXPECT_EQ(window.SourceDirListBox->text(), FArchives);
}

TEST_F(BackupRestoreTest, TheNextBackupRemovesWhatAKilledOneLeft)
{
    // A killed backup leaves its partial archive, or libzip's temporary beside it.
    for (const char* left : {"FW2012FULLSAVE_121512.BCK.partial", "FW2012PARTIALSAVE.BCK.partial.a1B2c3"})
        WriteFile(FArchives + u'/' + QLatin1String(left), "partial");
    // Resembles a leftover but has no ".partial" part, so it must survive, like the finished older
    // archive.
    WriteFile(FArchives + QStringLiteral("/notes.bck.backup"), "the user's own");
    WriteFile(FArchives + QStringLiteral("/OLD.BCK"), "an older archive");
    TBackupFile file;
    ASSERT_TRUE(file.Backup({FData + QStringLiteral("/Notes.txt")}, FData, FArchives + QStringLiteral("/NEW.BCK"),
                            QStringLiteral("NEW")));
    // Sorting by name puts capitals before small letters, hence notes.bck.backup comes last.
    EXPECT_EQ(QDir(FArchives).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("NEW.BCK"), QStringLiteral("OLD.BCK"), QStringLiteral("notes.bck.backup")}));
}

} // namespace

TEST_F(BackupRestoreTest, DefaultFolderReturnsBothFolderListsAndHelpFollowsThePage)
{
    // This setting is not among those that TearDown puts back, so the test keeps the old value and
    // restores it at its end.
    const QString previous = UtilityFolders().BackupFolder;
    UtilityFolders().BackupFolder = FArchives;
    TfwBackup window;
    Open(window);
    WriteFile(FArchives + QStringLiteral("/OLD.BCK"), "x");
    // Both folder lists are moved away first, so finding FArchives in them shows that the one
    // action resets both.
    window.DestinationDirListBox->setText(FData);
    window.SourceDirListBox->setText(FData);
    EXPECT_TRUE(window.SourceDirListBox->actions().contains(window.popupDefaultFolder));
    window.popupDefaultFolder->trigger();
    EXPECT_EQ(window.DestinationDirListBox->text(), FArchives);
    EXPECT_EQ(window.SourceDirListBox->text(), FArchives);
    EXPECT_EQ(window.ArchiveListBox->count(), 1);

    // The drive shown is the folder's; choosing a drive moves the folder list to its root.
    EXPECT_TRUE(FArchives.startsWith(window.coSourceDrive->currentText()));
    ASSERT_GT(window.coSourceDrive->count(), 0);
    const QString root = window.coSourceDrive->itemText(0);
    // Choosing the index that is already current sends no change signal, so the selection is
    // cleared first to make sure that choosing drive 0 is noticed.
    window.coSourceDrive->setCurrentIndex(-1);
    window.coSourceDrive->setCurrentIndex(0);
    EXPECT_EQ(window.SourceDirListBox->text(), root);
    EXPECT_TRUE(window.edArchiveTitle->text().isEmpty());

    QList<int> topics;
    window.ShowHelpTopic = [&](int topic) { topics << topic; };
    window.bHelp->click();
    window.PageControl->setCurrentIndex(1);
    window.bRestoreHelp->click();
    // The help button pressed before the page change reports topic 1340, the one on the restore
    // page 1350.
    EXPECT_EQ(topics, (QList<int>{1340, 1350}));
    UtilityFolders().BackupFolder = previous;
}
