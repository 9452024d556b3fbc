// Archives made as a hostile or broken one would be, restored through the
// backup window with real clicks and keys: for each, what the window says and
// what is written (nothing, where it is refused, anywhere under the test's
// folders). Each archive is made by the small script below: its entries
// (name, stored folder, bytes, link or not) and what is done to the file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <zip.h>

#include "foundation/ProgramSettings.h"
#include "shell/Main.h"
#include "shell/fwBack.h"
#include "support/ScriptedPrompter.h"

namespace {

// ---- The script that makes the archives -------------------------------------------------

struct TCraftedEntry {
    // Goes to libzip as a C string and so ends at the first NUL. The folder is passed with its
    // length, which is why the NUL case puts its NUL there.
    QByteArray Name;
    // Kept in the archive as the comment of the entry, apart from the name.
    QByteArray Folder;
    QByteArray Data;
    qint64 Zeros = 0; // that many zero bytes in place of Data
    // Marks the entry as a symbolic link in its Unix mode; Data is then the target of the link.
    bool Link = false;
    bool Stored = false; // no compression: its bytes stand in the file as they are
};

// Crc changes one stored byte, Truncate cuts the file in half, and NoEntries writes a bare end
// record without libzip.
enum class TCraftDamage { None, Crc, Truncate, NoEntries };

struct TCraft {
    QList<TCraftedEntry> Entries;
    // Stored as the comment of the whole archive.
    QByteArray Title = "CRAFTED";
    TCraftDamage Damage = TCraftDamage::None;
};

// A source of zero bytes, so a large entry needs no buffer.
struct TZeroSource {
    zip_uint64_t Size = 0;
    // The read position, from 0 up to Size; what is left to read is Size less Done.
    zip_uint64_t Done = 0;
    // Stays zeroed, since the source has nothing that can fail. It is there because libzip may ask
    // for the error state.
    zip_error_t Error{};
};

// The callback behind zip_source_function: libzip passes one command at a time, with the
// TZeroSource as its state. Once the source is accepted libzip owns the state and gives it back
// with the FREE command.
zip_int64_t ZeroSourceCall(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* zeros = static_cast<TZeroSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // A source may be opened more than once, so each opening starts again at the first byte.
        zeros->Done = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Never more than the buffer holds or than is left. At the end this is 0, which tells
        // libzip that the data is finished.
        const zip_uint64_t count = std::min(length, zeros->Size - zeros->Done);
        std::memset(data, 0, count);
        zeros->Done += count;
        return zip_int64_t(count);
    }
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        // A field of the stat structure counts only when its bit is set in valid; here the size is
        // the one thing known.
        stat->size = zeros->Size;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&zeros->Error, data, length);
    case ZIP_SOURCE_FREE:
        // Matches the new in MakeArchive; the state must not be deleted anywhere else.
        delete zeros;
        return 0;
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list of commands has no length of its own and is ended by the -1.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

// Makes the missing folders first, so a test can name a deep path at once. The assertion leaves
// this function alone, and the caller goes on after a failure.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An archive without entries, which libzip does not write: its end record alone.
QByteArray EmptyArchive(const QByteArray& title)
{
    QByteArray end("PK\x05\x06", 4);
    // The zeros cover the fields between the signature and the comment length: the disk numbers,
    // the entry counts, and the size and offset of the directory.
    end += QByteArray(16, '\0');
    // The length of the title, low byte first: "CRAFTED" has 7 characters and gives the bytes 7
    // and 0.
    end += char(title.size() & 0xFF);
    end += char(title.size() >> 8);
    return end + title;
}

// libzip writes a sound archive first; the damage is then done to the finished bytes, which are
// read back and written again. The entry buffers are not copied, so craft must live until
// zip_close has returned.
void MakeArchive(const QString& path, const TCraft& craft)
{
    if (craft.Damage == TCraftDamage::NoEntries) {
        WriteBytes(path, EmptyArchive(craft.Title));
        return;
    }
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(archive);
    for (const TCraftedEntry& entry : craft.Entries) {
        zip_source_t* source = nullptr;
        if (entry.Zeros > 0)
            source = zip_source_function(archive, ZeroSourceCall, new TZeroSource{zip_uint64_t(entry.Zeros)});
        else
            source = zip_source_buffer(archive, entry.Data.constData(), zip_uint64_t(entry.Data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.Name.constData(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.Name.toStdString() << ": " << zip_strerror(archive);
        // Deflate at its fastest level is enough to shrink a gigabyte of zeros to about a
        // megabyte. An entry with Stored keeps its bytes as they are, which the CRC damage needs.
        zip_set_file_compression(archive, zip_uint64_t(index), entry.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
        // The length is passed along, so a NUL inside the folder reaches the archive.
        zip_file_set_comment(archive, zip_uint64_t(index), entry.Folder.constData(), zip_uint16_t(entry.Folder.size()), 0);
        // In an entry made on Unix the file mode takes the upper 16 bits of the attributes, hence
        // the shift.
        if (entry.Link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    zip_set_archive_comment(archive, craft.Title.constData(), zip_uint16_t(craft.Title.size()));
    ASSERT_EQ(zip_close(archive), 0);
    QByteArray bytes = ReadBytes(path);
    if (craft.Damage == TCraftDamage::Crc) {
        // Looks for the data of the first entry as plain bytes, so that entry must be stored
        // without compression.
        const qsizetype at = bytes.indexOf(craft.Entries.front().Data);
        ASSERT_GE(at, 0);
        // Flips one bit, here turning "t" into "T". The length and the structure stay valid, and
        // nothing but the checksum can tell the difference.
        bytes[at] = char(bytes[at] ^ 0x20);
    } else if (craft.Damage == TCraftDamage::Truncate) {
        // The end record stands at the end of the file, so the first half alone has none and is
        // not recognised as an archive.
        bytes.truncate(bytes.size() / 2);
    }
    WriteBytes(path, bytes);
}

// ---- The cases ----------------------------------------------------------------------------

// The folders a case may name: {data} the data folder, {outside} a folder
// outside the installation, {root} the root for "Other drive".
struct TCraftFolders {
    QString Data;
    QString Outside;
    QString Root;
    // Works on its own copy of the text. The folders are absolute, so "{root}{outside}" gives the
    // whole outside path placed below the root.
    QString Fill(QString text) const
    {
        return text.replace(QStringLiteral("{data}"), Data)
            .replace(QStringLiteral("{outside}"), Outside)
            .replace(QStringLiteral("{root}"), Root);
    }
};

struct TCraftCase {
    using TMake = std::function<TCraft(const TCraftFolders&)>;
    using TPrepare = std::function<void(const TCraftFolders&)>;
    // With the defaults a case expects that no file is written, uses the real free space and needs
    // no preparation.
    TCraftCase(const char* what, TMake make, QString otherDrive, bool restorable, QStringList says,
               QStringList written = {}, qint64 freeSpace = -1, TPrepare prepare = {})
        : What(what), Make(std::move(make)), OtherDrive(otherDrive), Restorable(restorable), Says(std::move(says)),
          Written(std::move(written)), FreeSpace(freeSpace), Prepare(std::move(prepare))
    {
    }
    const char* What;
    // A function and not a finished archive, because the temporary folders are known only when the
    // test runs.
    TMake Make;
    QString OtherDrive; // the root typed for "Other drive"; empty for "Original"
    // When not restorable, the contents memo says why; otherwise the restore
    // runs and its messages and errors hold these texts.
    bool Restorable;
    // Each of these texts must occur; the placeholders are filled in first, and other text around
    // them does no harm.
    QStringList Says;
    QStringList Written; // files the restore writes, all else unchanged
    qint64 FreeSpace;    // the free space the restore is told of; the system's when -1
    TPrepare Prepare;    // done to the folders after the archive is made
};

QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

TCraft OneEntry(const QByteArray& name, const QByteArray& folder, const QByteArray& data = "hostile")
{
    TCraft craft;
    craft.Entries = {{name, folder, data}};
    return craft;
}

// The table sits in a function so that it is built at its first use, when the number of cases is
// asked for. Its functions run later, one case per test.
const std::vector<TCraftCase>& CraftCases()
{
    static const std::vector<TCraftCase> cases = {
        {"an absolute name", [](const TCraftFolders& f) { return OneEntry(Utf8(f.Outside + "/Evil.txt"), Utf8(f.Data)); },
         QString(), false, {QStringLiteral("its name has a leading \"/\"")}},
        {"a \"../\" name", [](const TCraftFolders& f) { return OneEntry("../../Escaped.txt", Utf8(f.Data)); },
         QString(), false, {QStringLiteral("its name has a \"..\" element")}},
        {"a \"../\" folder", [](const TCraftFolders& f) { return OneEntry("Evil.txt", Utf8(f.Data + "/../../outside")); },
         QString(), false, {QStringLiteral("has a \"..\" element")}},
        {"a root escape for \"Other drive\"", [](const TCraftFolders&) { return OneEntry("Evil.txt", "/../../../../outside"); },
         QStringLiteral("{root}"), false, {QStringLiteral("stored folder \"/../../../../outside\" has a \"..\" element")}},
        {"a backslash in the folder", [](const TCraftFolders& f) { return OneEntry("Evil.txt", Utf8(f.Data + "\\..\\x")); },
         QString(), false, {QStringLiteral("has a backslash")}},
        {"a NUL in the folder",
         [](const TCraftFolders& f) { return OneEntry("Evil.txt", Utf8(f.Data) + QByteArray("\0/x", 3)); }, QString(), false,
         {QStringLiteral("has a NUL character")}},
        {"a folder outside the installation, \"Original\"",
         [](const TCraftFolders& f) { return OneEntry(".bashrc", Utf8(f.Outside)); }, QString(), true,
         {QStringLiteral("{outside} is not a folder of this installation"),
          QStringLiteral("To restore this archive to another place, choose \"Other drive\".")}},
        {"the same archive to \"Other drive\"", [](const TCraftFolders& f) { return OneEntry(".bashrc", Utf8(f.Outside)); },
         QStringLiteral("{root}"), true, {QStringLiteral("1 file restored to folder\r\n{root}{outside}")}, {QStringLiteral("{root}{outside}/.bashrc")}},
        {"the same archive to \"Other drive\" \"/\"",
         [](const TCraftFolders& f) { return OneEntry(".bashrc", Utf8(f.Outside)); }, QStringLiteral("/"), true,
         {QStringLiteral("{outside} is not a folder of this installation"),
          QStringLiteral("choose another root for \"Other drive\".")}},
        {"a link on the way",
         [](const TCraftFolders& f) {
             TCraft craft;
             // The first entry could be restored without trouble, and the second leads through the
             // link. Notes.txt must keep its old text as well, so the refusal has to come before
             // the first file is written.
             craft.Entries = {{"Notes.txt", Utf8(f.Data), "new notes"}, {"Sub/Deep.bin", Utf8(f.Data), "new deep"}};
             return craft;
         },
         QString(), true, {QStringLiteral("{data}/Sub is a link")}, {}, -1,
         [](const TCraftFolders& f) {
             // SetUp made Sub as a real folder with a file in it. It has to go before the link can
             // take its name.
             QDir(f.Data + "/Sub").removeRecursively();
             QFile::link(f.Outside, f.Data + "/Sub");
         }},
        {"a link entry",
         [](const TCraftFolders& f) {
             TCraft craft = OneEntry("Notes.txt", Utf8(f.Data), "/etc/passwd");
             craft.Entries[0].Link = true;
             return craft;
         },
         QString(), false, {QStringLiteral("Notes.txt is refused: it is a link, not a file")}},
        {"a damaged CRC",
         [](const TCraftFolders& f) {
             TCraft craft = OneEntry("Notes.txt", Utf8(f.Data), "these notes were damaged on the way");
             // The contents can still be listed, so this case is restorable; the damage is met
             // only when the data is read, and the old notes must survive that.
             craft.Entries[0].Stored = true;
             craft.Damage = TCraftDamage::Crc;
             return craft;
         },
         QString(), true, {QStringLiteral("{data}/Notes.txt: CRC error")}},
        {"a truncated archive",
         [](const TCraftFolders& f) {
             // The title and entry are ordinary, so the message can only come from the missing
             // half.
             TCraft craft = OneEntry("Notes.txt", Utf8(f.Data), QByteArray(4096, 'n'));
             craft.Damage = TCraftDamage::Truncate;
             return craft;
         },
         QString(), false, {QStringLiteral("CRAFTED.BCK cannot be read: Not a zip archive")}},
        {"an empty archive",
         [](const TCraftFolders&) {
             TCraft craft;
             craft.Damage = TCraftDamage::NoEntries;
             return craft;
         },
         QString(), false, {QStringLiteral("Contents unavailable\n\nThis archive cannot be restored:\nThe archive holds no files.")}},
        {"an untitled archive",
         [](const TCraftFolders& f) {
             TCraft craft = OneEntry("Notes.txt", Utf8(f.Data), "untitled");
             craft.Title.clear();
             return craft;
         },
         QString(), false, {QStringLiteral("The archive has no title.")}},
        {"a 1 GiB entry of a 1 MB archive",
         [](const TCraftFolders& f) {
             TCraft craft = OneEntry("FW2012.abs", Utf8(f.Data));
             // 1 GiB is 1048576 kb, the size the message must name. The free space told to the
             // restore is 512 shifted by 20 bits, which is 524288 kb, so half of the need is there
             // although the archive itself is small.
             craft.Entries[0].Zeros = qint64(1) << 30;
             return craft;
         },
         QString(), true, {QStringLiteral("the restore needs 1048576 kb, 524288 kb are free")}, {}, qint64(512) << 20},
    };
    return cases;
}

// Every file under the folders, by path, with a hash of its bytes (a link by its target).
QMap<QString, QByteArray> Snapshot(const QStringList& folders)
{
    QMap<QString, QByteArray> files;
    for (const QString& folder : folders) {
        // Hidden entries must be listed, or .bashrc would go unseen, and System brings in links
        // whose target is gone. Links are not followed, so what lies behind one is seen only
        // through its own folder.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // The link is tested first because isDir() looks through it: a link to a folder would
            // otherwise pass for a folder. Folders get a fixed mark, so that a new empty one shows
            // up too.
            files.insert(info.filePath(), info.isSymLink() ? info.symLinkTarget().toUtf8()
                                          : info.isDir()   ? QByteArray("<folder>")
                                                           : QCryptographicHash::hash(ReadBytes(info.filePath()),
                                                                                      QCryptographicHash::Sha1));
        }
    }
    return files;
}

// The parameter is an index into CraftCases().
class CraftedArchiveTest : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override
    {
        // The order matters: TearDown puts the three values back by their index.
        FSaved = {ProgramFolders().ProgramDir, SessionState().DatabasePath, SessionState().PriorYearDatabase};
        // Set before the database path, which is built from it in the next line.
        ProgramFolders().ProgramDir = FRoot.filePath(QStringLiteral("FW"));
        SessionState().DatabasePath = ProgramFolders().ProgramDir + QStringLiteral("/2012DATA/FW2012.abs");
        SessionState().PriorYearDatabase.clear();
        // The outside folder has a temporary folder of its own, so it shares no parent with the
        // installation below FRoot.
        FFolders = {ProgramFolders().ProgramDir + QStringLiteral("/2012DATA"), FOutsideRoot.filePath(QStringLiteral("home")),
                    FRoot.filePath(QStringLiteral("Other"))};
        FArchives = FRoot.filePath(QStringLiteral("Backups"));
        WriteBytes(FFolders.Data + QStringLiteral("/FW2012.abs"), "the data file");
        WriteBytes(FFolders.Data + QStringLiteral("/Notes.txt"), "old notes");
        WriteBytes(FFolders.Data + QStringLiteral("/Sub/Deep.bin"), "old deep");
        WriteBytes(FFolders.Outside + QStringLiteral("/.bashrc"), "the user's own");
        // The root for "Other drive" exists but is empty, so anything restored there stands out in
        // the snapshot.
        QDir().mkpath(FFolders.Root);
        QDir().mkpath(FArchives);
    }
    void TearDown() override
    {
        ProgramFolders().ProgramDir = FSaved[0];
        SessionState().DatabasePath = FSaved[1];
        SessionState().PriorYearDatabase = FSaved[2];
    }

    // The archive chosen as a user does: the folder typed, the archive clicked.
    void ChooseArchive(TfwBackup& window)
    {
        window.PageControl->setCurrentIndex(1);
        // Selects the text that is there, so that the typed folder replaces it and is not added to
        // it.
        window.SourceDirListBox->selectAll();
        QTest::keyClicks(window.SourceDirListBox, FArchives);
        // The typed folder takes effect with Return; the archive list is searched only after that.
        QTest::keyClick(window.SourceDirListBox, Qt::Key_Return);
        const QList<QListWidgetItem*> items = window.ArchiveListBox->findItems(QStringLiteral("CRAFTED.BCK"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // The rectangle of an item is given in the coordinates of the viewport, so the click goes
        // there and not to the list itself.
        QTest::mouseClick(window.ArchiveListBox->viewport(), Qt::LeftButton, {},
                          window.ArchiveListBox->visualItemRect(items.front()).center());
        ASSERT_EQ(window.ArchiveListBox->currentItem(), items.front());
    }

    void ChooseOtherDrive(TfwBackup& window, const QString& root)
    {
        // The radio button comes first because it is what enables the box for the root, as the
        // next line checks.
        QTest::mouseClick(window.rbOtherDrive, Qt::LeftButton);
        ASSERT_TRUE(window.coRestoreDestination->isEnabled());
        window.coRestoreDestination->lineEdit()->selectAll();
        QTest::keyClicks(window.coRestoreDestination->lineEdit(), root);
    }

    QTemporaryDir FRoot;
    QTemporaryDir FOutsideRoot;
    TCraftFolders FFolders;
    QString FArchives;
    QStringList FSaved;
    // A member of the fixture, so it is in place before the window is made and still there when
    // the window closes.
    TScopedScriptedPrompter prompter;
};

TEST_P(CraftedArchiveTest, SaysWhyAndWritesNothingItRefuses)
{
    const TCraftCase& craft = CraftCases()[GetParam()];
    SCOPED_TRACE(craft.What);
    // The archive and the preparation come before the snapshot, so neither counts as a change made
    // by the restore.
    MakeArchive(FArchives + QStringLiteral("/CRAFTED.BCK"), craft.Make(FFolders));
    if (craft.Prepare)
        craft.Prepare(FFolders);
    const QStringList watched{FRoot.path(), FOutsideRoot.path()};
    const QMap<QString, QByteArray> before = Snapshot(watched);

    TfwBackup window;
    window.SetBackupId(QStringLiteral("2012"));
    window.SetSource(SessionState().DatabasePath);
    window.show();
    ChooseArchive(window);
    if (!craft.OtherDrive.isEmpty())
        ChooseOtherDrive(window, FFolders.Fill(craft.OtherDrive));
    // Replaces the query for free space with the number of the case, so no disk has to be nearly
    // full.
    if (craft.FreeSpace >= 0)
        window.Backupfile1.FreeSpace = [&](const QString&) { return craft.FreeSpace; };
    QStringList says;
    for (const QString& text : craft.Says)
        says << FFolders.Fill(text);
    // The window decides when the archive and destination are chosen whether a restore is possible
    // at all. The memo is printed on failure, as it holds the reason.
    ASSERT_EQ(window.bRestore->isEnabled(), craft.Restorable) << window.meContents->toPlainText().toStdString();
    QString told = window.meContents->toPlainText();
    if (craft.Restorable) {
        // Queued before the click, since the window asks while the click is being handled.
        prompter.Answer(idOK);
        QTest::mouseClick(window.bRestore, Qt::LeftButton);
        // A restore may report in message boxes or in the error memo, so the two are searched as
        // one text.
        told = prompter.Texts().join(u'\n') + u'\n' + window.meErrors->toPlainText();
        // A case that may be restored but lists no files is one where the restore must fail, and
        // must say that nothing was changed.
        if (craft.Written.isEmpty()) {
            EXPECT_TRUE(told.contains(QStringLiteral("Restore failed or aborted!"))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("The archive was not restored: nothing was changed.")));
        }
    }
    for (const QString& text : says)
        EXPECT_TRUE(told.contains(text)) << "not said: " << text.toStdString() << "\nsaid: " << told.toStdString();
    // Nothing new or changed but the files written and the folders made for them.
    QStringList written;
    for (const QString& file : craft.Written)
        written << FFolders.Fill(file);
    // True for a written file and for the folders above it. The added "/" keeps a folder "/a/b"
    // from matching a file below "/a/bc".
    const auto madeByRestore = [&](const QString& path) {
        return std::any_of(written.begin(), written.end(),
                           [&](const QString& file) { return file == path || file.startsWith(path + u'/'); });
    };
    QMap<QString, QByteArray> after = Snapshot(watched);
    for (const QString& file : written)
        EXPECT_TRUE(after.contains(file)) << file.toStdString();
    // Takes out what the restore was allowed to add, and only if it is new: an old file with other
    // bytes stays in and fails the comparison below.
    for (auto it = after.begin(); it != after.end();)
        it = !before.contains(it.key()) && madeByRestore(it.key()) ? after.erase(it) : std::next(it);
    // Compares in both directions, so a file that was deleted is found as well as one that was
    // added or changed.
    EXPECT_EQ(after, before) << "written where nothing may be";
}

// The end of the range is exclusive, so the indexes run from 0 to the last case and a new case in
// the table is taken up by itself.
INSTANTIATE_TEST_SUITE_P(Cases, CraftedArchiveTest, ::testing::Range<size_t>(0, CraftCases().size()));

} // namespace
