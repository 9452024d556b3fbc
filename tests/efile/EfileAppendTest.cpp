// Appending in place: what a killed run leaves is undone by the next program
// that opens the file, a reader is kept off while a run writes, and twenty
// kills of a program that appends never leave anything but a whole
// transmittal. Also the transmitter record's vendor block and the numbers
// too wide for their fields.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>

#include "support/FileModes.h"
#include "IrstaxTestSupport.h"
#include "efile/Appfrm.h"
#include "efile/MagMedia.h"
#include "platform/Abort.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

namespace {

const char* const kKillFolderVariable = "FW_IRSTAX_KILL_FOLDER";

// A whole transmittal: one T, payer blocks A B... C K..., one F, the counts
// and the sequence numbers as they must be. Empty when it is one.
QString TransmittalFault(const QByteArray& bytes)
{
    if (bytes.size() < 3000 || bytes.size() % 750 != 0)
        return QStringLiteral("size %1").arg(bytes.size());
    QString types;
    for (qsizetype at = 0; at < bytes.size(); at += 750) {
        types += QChar::fromLatin1(bytes.at(at));
        if (bytes.mid(at + 499, 8) != QByteArray::number(at / 750 + 1).rightJustified(8, '0'))
            return QStringLiteral("sequence number of record %1").arg(at / 750 + 1);
        if (bytes.mid(at + 748, 2) != "\r\n")
            return QStringLiteral("line end of record %1").arg(at / 750 + 1);
    }
    static const QRegularExpression shape(QStringLiteral("^T(AB*CK*)+F$"));
    if (!shape.match(types).hasMatch())
        return QStringLiteral("records ") + types;
    const QByteArray payees = QByteArray::number(types.count(u'B')).rightJustified(8, '0');
    const QByteArray trailer = bytes.right(750);
    if (bytes.mid(295, 8) != payees || trailer.mid(49, 8) != payees)
        return QStringLiteral("payee counts");
    if (trailer.mid(1, 8) != QByteArray::number(types.count(u'A')).rightJustified(8, '0'))
        return QStringLiteral("payer count");
    return QString();
}

int PayerBlocks(const QByteArray& bytes)
{
    int blocks = 0;
    for (qsizetype at = 0; at < bytes.size(); at += 750)
        blocks += bytes.at(at) == 'A' ? 1 : 0;
    return blocks;
}

} // namespace

class EfileAppendTest : public ::testing::Test {
protected:
    QString File() const { return dir.filePath(QStringLiteral("IRSTAX")); }
    void AcceptAppend()
    {
        prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
    }
    // A writer of the folder, opened (appending, Append chosen), its payer written.
    std::unique_ptr<TMagBase> AppendingWriter()
    {
        AcceptAppend();
        auto writer = CreateMagWriter(QStringLiteral("TMag1099MISC"));
        writer->SetFolder(dir.path());
        writer->Open();
        FillTestTransmitterAndPayer(*writer);
        writer->WritePayer();
        return writer;
    }
    // A run of payees named by their number, appended or new.
    void Run(int payees, int first = 1)
    {
        auto writer = CreateMagWriter(QStringLiteral("TMag1099MISC"));
        QList<std::tuple<QString, QString, TCurrency, int>> rows;
        for (int i = first; i < first + payees; ++i)
            rows.append({QStringLiteral("PAYEE %1").arg(i), QString::number(100000000 + i), TCurrency(i) * 10000, 0});
        WriteTestRun(*writer, dir.path(), rows);
    }

    TScopedConfigHome profile;
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
};

TEST_F(EfileAppendTest, WhatAKilledAppendLeavesIsUndoneByTheNextProgramThatOpensTheFile)
{
    Run(3);
    const QByteArray before = FileBytes(File());
    const QString copy = dir.filePath(QStringLiteral("killed"));
    ASSERT_TRUE(QDir().mkpath(copy));
    const QString killed = copy + QStringLiteral("/IRSTAX");
    {
        // An append half way, a mebibyte of its records over the old trailer:
        // the folder as a kill at that moment leaves it.
        auto writer = AppendingWriter();
        for (int i = 0; i < 2000; ++i) {
            FillTestPayee(*writer, QStringLiteral("NEW"), QString::number(200000000 + i), 100);
            writer->WritePayee();
        }
        ASSERT_GT(QFileInfo(File()).size(), before.size());
        ASSERT_TRUE(QFile::copy(File(), killed));
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral(".IRSTAX.undo")), copy + QStringLiteral("/.IRSTAX.undo")));
        writer->WriteCRecord();
        writer->WriteKRecords();
        writer->WriteFRecord();
        writer->CloseFile();
    }
    // The run itself completed: its undo record is gone, the file holds both blocks.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".IRSTAX.undo"))));
    EXPECT_EQ(PayerBlocks(FileBytes(File())), 2);
    EXPECT_TRUE(TransmittalFault(FileBytes(File())).isEmpty());

    // The killed copy, its transmitter record rewritten as a kill just before
    // the end would leave it: the list of filers undoes the run first.
    {
        QFile file(killed);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(29);
        file.write("KILLED LATE");
    }
    EXPECT_NE(FileBytes(killed), before);
    int rows = -1;
    prompter.OnDialog([&rows](QDialog& dialog) {
        rows = static_cast<TfrmAppend&>(dialog).ListView1->topLevelItemCount();
        return int(QDialog::Rejected);
    });
    ShowIrstaxFilers(killed);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(FileBytes(killed), before);
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("/.IRSTAX.undo")));
}

TEST_F(EfileAppendTest, AReaderIsKeptOffWhileARunWritesAndTheWriterUndoesAFailedRun)
{
    Run(2);
    const QByteArray before = FileBytes(File());
    auto writer = AppendingWriter();
    FillTestPayee(*writer, QStringLiteral("NEW"), QStringLiteral("222222222"), 100);
    writer->WritePayee();
    writer->WriteCRecord();

    EXPECT_FALSE(TEfileSession::Settle(File()));
    ShowIrstaxFilers(File());
    EXPECT_TRUE(prompter.Last().Text.contains("is being written by an e-file run that has not ended"))
        << prompter.Last().Text.toStdString();

    writer->CloseFile(); // the run ends before its trailer: undone at once
    EXPECT_EQ(FileBytes(File()), before);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".IRSTAX.undo"))));
    EXPECT_TRUE(TEfileSession::Settle(File()));
}

TEST_F(EfileAppendTest, AnAppendListsEachFilerWithTheCorrectionsOfEveryReturn)
{
    Run(4);
    AcceptAppend();
    Run(3, 10);
    const QByteArray two = FileBytes(File());
    // A block of corrections, and one whose returns are of two kinds (read whole).
    QByteArray mixed = two;
    for (int index : {2, 3, 4, 5}) // the first block's four returns
        mixed[index * 750 + 5] = 'G';
    mixed[8 * 750 + 5] = 'C'; // the second block's first return
    struct TCase {
        QByteArray Bytes;
        QStringList Rows;
    };
    const TCase cases[] = {
        {two, {"ACME CORP||2012|1099-MISC|4||", "ACME CORP||2012|1099-MISC|3||"}},
        {mixed, {"ACME CORP||2012|1099-MISC|4|4|", "ACME CORP||2012|1099-MISC|3||1"}},
    };
    for (const TCase& c : cases) {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes);
        file.close();
        QStringList rows;
        prompter.OnDialog([&rows](QDialog& dialog) {
            auto& append = static_cast<TfrmAppend&>(dialog);
            for (int i = 0; i < append.ListView1->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int col = 0; col < 7; ++col)
                    cells << append.ListView1->topLevelItem(i)->text(col);
                rows << cells.join(u'|');
            }
            return int(QDialog::Accepted);
        });
        auto writer = CreateMagWriter(QStringLiteral("TMag1099MISC"));
        writer->SetFolder(dir.path());
        writer->Open();
        EXPECT_EQ(rows, c.Rows);
        EXPECT_EQ(writer->PayerCount, 2);
        EXPECT_EQ(writer->TotalPayees, 7);
        EXPECT_EQ(writer->SequenceNumber, 12); // the last C record before the trailer
        writer->CloseFile();
        EXPECT_EQ(FileBytes(File()), c.Bytes);
    }
}

// The program that is killed: it appends runs to the folder's file until it is.
TEST(EfileKillPeer, AppendsUntilKilled)
{
    const QString folder = qEnvironmentVariable(kKillFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "started by KillsDuringAppendsNeverLeaveAnythingButAWholeTransmittal";
    TScopedScriptedPrompter prompter;
    for (int run = 0;; ++run) {
        prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
        auto writer = CreateMagWriter(QStringLiteral("TMag1099MISC"));
        QList<std::tuple<QString, QString, TCurrency, int>> rows;
        for (int i = 0; i < 10000; ++i) // some 7 MB: a run long enough to be killed in
            rows.append({QStringLiteral("PAYEE %1").arg(i), QString::number(100000000 + i), 10000, 0});
        std::printf("run\n");
        std::fflush(stdout);
        WriteTestRun(*writer, folder, rows);
    }
}

TEST_F(EfileAppendTest, KillsDuringAppendsNeverLeaveAnythingButAWholeTransmittal)
{
    Run(2);
    int blocks = 1;
    int undone = 0; // kills that stopped a run while it wrote in place
    QRandomGenerator random(34);
    for (int kill = 0; kill < 20; ++kill) {
        QProcess peer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kKillFolderVariable), dir.path());
        peer.setProcessEnvironment(environment);
        peer.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=EfileKillPeer.AppendsUntilKilled")});
        ASSERT_TRUE(peer.waitForStarted(20000));
        // Killed at any moment of its first or second run.
        int runs = 0;
        const int wanted = 1 + int(random.bounded(2));
        while (runs < wanted && peer.waitForReadyRead(20000))
            while (peer.canReadLine())
                runs += peer.readLine().trimmed() == "run" ? 1 : 0;
        ASSERT_GE(runs, wanted) << "kill " << kill;
        // Every other kill waits for the run to begin writing in place: how long a
        // run reads before it writes depends on the build and the machine's load.
        if (kill % 2 == 1) {
            QElapsedTimer waited;
            waited.start();
            while (!QFile::exists(dir.filePath(QStringLiteral(".IRSTAX.undo"))) && waited.elapsed() < 20000)
                QThread::usleep(200);
        }
        QThread::usleep(random.bounded(kill % 2 == 1 ? 2000 : 60000));
        ::kill(pid_t(peer.processId()), SIGKILL);
        ASSERT_TRUE(peer.waitForFinished(20000));
        // Runs it started while the lines above were read or during the pause.
        while (peer.canReadLine())
            runs += peer.readLine().trimmed() == "run" ? 1 : 0;

        undone += QFile::exists(dir.filePath(QStringLiteral(".IRSTAX.undo"))) ? 1 : 0;
        ASSERT_TRUE(TEfileSession::Settle(File())) << "kill " << kill;
        const QByteArray bytes = FileBytes(File());
        ASSERT_TRUE(TransmittalFault(bytes).isEmpty()) << "kill " << kill << ": " << TransmittalFault(bytes).toStdString();
        // Never a completed run lost, never a run made twice.
        const int now = PayerBlocks(bytes);
        EXPECT_GE(now, blocks) << "kill " << kill;
        EXPECT_LE(now, blocks + runs) << "kill " << kill;
        blocks = now;
    }
    std::printf("%d of 20 kills stopped a run while it wrote in place\n", undone);
    EXPECT_GT(undone, 0);
}

// ---- Who may read the file ----

TEST_F(EfileAppendTest, TheFileItsLockAndItsUndoRecordAreTheOwnersAndTheGroupsAlone)
{
    const TScopedUmask umask;
    Run(2);
    EXPECT_EQ(FileModeOf(File()), 0660u);
    EXPECT_EQ(FileModeOf(dir.filePath(QStringLiteral(".IRSTAX.lock"))), 0660u);
    auto writer = AppendingWriter();
    EXPECT_EQ(FileModeOf(dir.filePath(QStringLiteral(".IRSTAX.undo"))), 0660u);
    writer->WriteCRecord();
    writer->WriteFRecord();
    writer->CloseFile();
    EXPECT_EQ(FileModeOf(File()), 0660u);
}

// ---- The transmitter record's vendor block ----

TEST_F(EfileAppendTest, TheVendorBlockIsFilledForVendorSoftwareAndBlankForInHouse)
{
    struct TCase {
        const char* Indicator;
        const char* Block; // 519-704, trimmed per field and joined by "|"
    };
    const TCase cases[] = {
        {"V", "FORMWELL SOFTWARE INC|100 MAKER RD|AUSTIN|TX|787010000|DEV SUPPORT|5125550111"},
        {"I", "||||||"},
    };
    for (const TCase& c : cases) {
        QFile::remove(File());
        auto writer = CreateMagWriter(QStringLiteral("TMag1099MISC"));
        writer->SetFolder(dir.path());
        writer->Open();
        FillTestTransmitterAndPayer(*writer);
        writer->VendorIndicator = QLatin1String(c.Indicator);
        writer->CheckVendor();
        writer->WritePayer();
        writer->WriteCRecord();
        writer->WriteFRecord();
        writer->CloseFile();
        const QByteArray t = IrstaxRecords(File()).value(0);
        EXPECT_EQ(IrstaxField(t, 518, 1), QLatin1String(c.Indicator));
        QStringList block;
        for (const auto& [position, width] : {std::pair{519, 40}, {559, 40}, {599, 40}, {639, 2}, {641, 9}, {650, 40},
                                              {690, 15}})
            block << IrstaxField(t, position, width).trimmed();
        EXPECT_EQ(block.join(u'|'), QLatin1String(c.Block)) << c.Indicator;
        EXPECT_EQ(IrstaxField(t, 705, 44).trimmed(), "");
    }
}

TEST_F(EfileAppendTest, AnIncompleteVendorBlockStopsTheRunNamingTheSettings)
{
    struct TCase {
        QString Indicator;
        QStringList Blank;  // vendor fields left blank
        const char* Named;  // what the message must say; empty: no stop
    };
    const TCase cases[] = {
        {"V", {"VendorName", "VendorAddress", "VendorCity", "VendorState", "VendorZip", "VendorContactName",
               "VendorContactPhone"},
         "VendorName, VendorAddress, VendorCity, VendorState, VendorZip, VendorContactName, VendorContactPhone"},
        {"V", {"VendorZip", "VendorContactPhone"}, "blank:\r\n\r\nVendorZip, VendorContactPhone\r\n"},
        {"V", {}, ""},
        {"I", {"VendorName", "VendorZip"}, ""},
        {"X", {}, "VendorIndicator is \"X\": it must be \"V\""},
    };
    for (const TCase& c : cases) {
        auto writer = CreateMagWriter(QStringLiteral("TMag1099MISC"));
        FillTestTransmitterAndPayer(*writer);
        writer->VendorIndicator = c.Indicator;
        QString* fields[] = {&writer->VendorName, &writer->VendorAddress, &writer->VendorCity, &writer->VendorState,
                             &writer->VendorZip, &writer->VendorContactName, &writer->VendorContactPhone};
        const QStringList names = {"VendorName", "VendorAddress", "VendorCity", "VendorState", "VendorZip",
                                   "VendorContactName", "VendorContactPhone"};
        for (int i = 0; i < names.size(); ++i)
            if (c.Blank.contains(names[i]))
                *fields[i] = QStringLiteral(" ");
        prompter.Clear();
        if (QLatin1String(c.Named).isEmpty()) {
            EXPECT_NO_THROW(writer->CheckVendor()) << c.Indicator.toStdString();
            continue;
        }
        EXPECT_THROW(writer->CheckVendor(), EAbort);
        EXPECT_TRUE(prompter.Last().Text.contains(QLatin1String(c.Named))) << prompter.Last().Text.toStdString();
        EXPECT_TRUE(prompter.Last().Text.contains("ZIR.INI"));
    }
}

// ---- Numbers too wide for their fields ----

TEST_F(EfileAppendTest, AWholeNumberTooWideOrBelowZeroStopsTheRunLikeAnAmount)
{
    struct TCase {
        const char* Writer;
        const char* Field;
        QVariant Value;
        int Position, Width;
        const char* Written; // empty: the run stops
        const char* Message;
    };
    const TCase cases[] = {
        {"TMag1099K", "TransactionCount", 9999999999999LL, 549, 13, "9999999999999", ""},
        {"TMag1099K", "TransactionCount", 10000000000000LL, 549, 13, "", "The TransactionCount of payee NEW (TIN 222222222) (10000000000000) is too large"},
        {"TMag1099K", "TransactionCount", -5, 549, 13, "", "The TransactionCount of payee NEW (TIN 222222222) is -5: a number below zero"},
        {"TMag1099H", "Months", 12, 547, 2, "12", ""},
        {"TMag1099H", "Months", 100, 547, 2, "", "The Months of payee NEW (TIN 222222222) (100) is too large"},
        {"TMag3921", "SharesTransferred", 99999999.4, 563, 8, "99999999", ""},
        {"TMag3921", "SharesTransferred", 99999999.5, 563, 8, "", "The SharesTransferred of payee NEW (TIN 222222222) (100000000) is too large"},
        {"TMag1099CAP", "Shares", 123456789, 608, 8, "", "The Shares of payee"},
        {"TMag1099B", "QtySold", 42, 617, 13, "0000000000042", ""},
    };
    for (const TCase& c : cases) {
        QFile::remove(File());
        auto writer = CreateMagWriter(QLatin1String(c.Writer));
        writer->SetFolder(dir.path());
        writer->Open();
        FillTestTransmitterAndPayer(*writer);
        writer->WritePayer();
        FillTestPayee(*writer, QStringLiteral("NEW"), QStringLiteral("222222222"), 100);
        writer->SetFormField(QLatin1String(c.Field), c.Value);
        prompter.Clear();
        if (QLatin1String(c.Written).isEmpty()) {
            EXPECT_THROW(writer->WritePayee(), EAbort) << c.Field;
            EXPECT_TRUE(prompter.Last().Text.startsWith(QLatin1String(c.Message))) << prompter.Last().Text.toStdString();
            writer->CloseFile();
            EXPECT_FALSE(QFile::exists(File())) << c.Field; // nothing written
            continue;
        }
        writer->WritePayee();
        writer->WriteCRecord();
        writer->WriteFRecord();
        writer->CloseFile();
        EXPECT_EQ(IrstaxField(IrstaxRecords(File()).value(2), c.Position, c.Width), QLatin1String(c.Written)) << c.Field;
    }
}
