// The EFW2 writer base: a run's records against hand-made golden records,
// the field rules, appending to a file, the state files' record lengths, and
// the file left as it was by every run that does not complete.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "IrstaxTestSupport.h"
#include "SsaTestSupport.h"
#include "efile/Appfrm.h"
#include "W2ReportTestSupport.h"
#include "efile/MagW2.h"
#include "efile/MagW2Base.h"
#include "platform/Abort.h"
#include "support/RealDialogs.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

namespace {

// Adds to the SSA file fixture the short runs the tests share. Most tests first put a small
// finished W2REPORT into the folder, then start a second run and compare the file's bytes before
// and after.
class MagW2BaseTest : public TSsaFileTest {
protected:
    // A run of plain employees (SSN, last name, wages) into the folder.
    void WritePlainRun(TMagW2Base& writer, const QList<std::tuple<QString, QString, TCurrency>>& employees)
    {
        // StartRun already writes the RA and RE records, so anything that belongs in them must be
        // set on the writer before this call.
        StartRun(writer, dir.path());
        for (const auto& [ssn, last, wages] : employees) {
            FillPlainEmployee(writer, ssn, last, wages);
            writer.WriteRWRecord();
            writer.WriteRORecord(); // all its amounts zero: none
        }
        // FinishFile adds the closing RT and RF records and completes the run. CloseFile without
        // it gives the run up and leaves the earlier file, which other tests here rely on.
        writer.FinishFile();
        writer.CloseFile();
    }
    // Leaves a file of five records, RA RE RW RT RF, for a later run to append to. Its size is 4 *
    // 514 + 512 = 2568 bytes.
    void WriteOnePlainEmployee() { TMagW2Base writer; WritePlainRun(writer, {{"400110001", "ONE", Dollars(100)}}); }
    void AcceptAppend(QStringList* rows = nullptr, bool* onFile = nullptr) { AcceptAppendDialog(prompter, rows, onFile); }
};

} // namespace

// Compares the bytes first and then the properties that a difference in them would hide among
// many: the order of the records, the missing line end of the last one, and the working files
// being gone.
TEST_F(MagW2BaseTest, ARunOfTwoEmployeesIsTheGoldenFileRecordForRecord)
{
    TMagW2Base writer;
    WriteGoldenRun(writer, dir.path());
    const QByteArray written = FileBytes(File());
    const QByteArray golden = Golden("w2report_federal.bin");
    // Ten records of 512 characters. The first nine are followed by CR LF, the last is not.
    ASSERT_EQ(golden.size(), 9 * 514 + 512);
    EXPECT_EQ(W2Difference(written, golden), QString());
    // The RU total appears because an RO was written; runs whose RO amounts are all zero have
    // neither record.
    EXPECT_EQ(W2Types(written), "RA RE RW RO RS RS RW RT RU RF");
    EXPECT_NE(written.right(2), "\r\n");
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST_F(MagW2BaseTest, TwoPlainEmployeesGiveSixRecordsAndTheRtSumsTheCentsAsWritten)
{
    TMagW2Base writer;
    // An amount of 50 is 0.005 dollars. Each RW shows it as zero cents, and the RT must add up
    // those shown cents, although the exact sum of 100 would be one cent.
    WritePlainRun(writer, {{"400110001", "ONE", 50}, {"", "TWO", 50}}); // half a cent each
    const QByteArray bytes = FileBytes(File());
    ASSERT_EQ(bytes.size(), 5 * 514 + 512);
    EXPECT_EQ(W2Types(bytes), "RA RE RW RW RT RF");
    // Indexes 2 and 3 are the two RW records, 4 is the RT and 5 the RF.
    const QList<QByteArray> records = W2Records(bytes);
    EXPECT_EQ(W2Field(records[2], 188, 11), "00000000000");
    // An employee without an SSN gets nine zeros in the field, not blanks.
    EXPECT_EQ(W2Field(records[3], 3, 9), "000000000");
    EXPECT_EQ(W2Field(records[4], 3, 7), "0000002");
    EXPECT_EQ(W2Field(records[4], 10, 15), QString(15, u'0')); // not the cent the exact sum would give
    // The employee count stands at 8-16 in the RF, but at 3-9 in the RT.
    EXPECT_EQ(W2Field(records[5], 8, 9), "000000002");
}

TEST_F(MagW2BaseTest, TextIsCutAtItsFieldAfterItIsMadeAscii)
{
    TMagW2Base writer;
    StartRun(writer, dir.path());
    FillPlainEmployee(writer, QStringLiteral("400110001"), QString::fromUtf8("Großmannsdorfberger"), 100);
    // The suffix field begins at 62, directly behind the 20 positions of the last name. Finding
    // III there shows that the name, one character longer in ASCII, pushed nothing along.
    writer.EmployeeSuffix = QStringLiteral("III");
    writer.WriteRWRecord();
    // The file is read straight after FinishFile, without CloseFile: the finished run is already
    // in place by then.
    writer.FinishFile();
    const QByteArray rw = W2Records(FileBytes(File()))[2];
    EXPECT_EQ(W2Field(rw, 42, 20), "GROSSMANNSDORFBERGER"); // 19 letters, "ß" two
    EXPECT_EQ(W2Field(rw, 62, 4), "III ");
}

// Each RS copies the employee's texts its RW laid out until one of them, or
// the foreign flag, changes.
TEST_F(MagW2BaseTest, AStateRecordShowsTheEmployeeAsTheFieldsStandWhenItIsWritten)
{
    TMagW2Base writer;
    StartRun(writer, dir.path());
    FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), 100);
    writer.WriteRWRecord();
    WriteState(writer, "04", "A1", 10, 1);
    // The RW is already written, so this change can show only in the state records that follow.
    // The name also comes out in capitals, as OTHER.
    writer.EmployeeLastName = QStringLiteral("Other");
    WriteState(writer, "04", "A1", 10, 1);
    writer.EmployeeForeign = true;
    writer.EmployeeCountryCode = QStringLiteral("CA");
    WriteState(writer, "04", "A1", 10, 1);
    // The country code stays set. Records[6] still leaves 193 blank, so the flag alone decides
    // which address fields are written.
    writer.EmployeeForeign = false;
    WriteState(writer, "04", "A1", 10, 1);
    writer.EmployeeSsn.Clear();
    WriteState(writer, "04", "A1", 10, 1);
    writer.FinishFile();
    const QList<QByteArray> records = W2Records(FileBytes(File()));
    // The ASSERT keeps the indexes below valid: 2 is the RW, and 3 to 7 are the state records in
    // the order of the changes above.
    ASSERT_EQ(W2Types(FileBytes(File())), "RA RE RW RS RS RS RS RS RT RF");
    EXPECT_EQ(W2Field(records[3], 10, 9), "400110001");
    EXPECT_EQ(W2Field(records[3], 49, 20), W2Field(records[2], 42, 20));
    // The employee block is the same 185 characters in both records, seven positions further on in
    // the RS: the last name moves from 42 to 49.
    EXPECT_EQ(W2Field(records[3], 10, 185), W2Field(records[2], 3, 185));
    EXPECT_EQ(W2Field(records[4], 49, 20), "OTHER               ");
    EXPECT_EQ(W2Field(records[5], 139, 11), "           "); // the domestic fields left blank
    EXPECT_EQ(W2Field(records[5], 193, 2), "CA");
    EXPECT_EQ(W2Field(records[6], 139, 2), "AZ");
    EXPECT_EQ(W2Field(records[6], 193, 2), "  ");
    EXPECT_EQ(W2Field(records[7], 10, 9), "000000000");
}

TEST_F(MagW2BaseTest, TheEmployerRecordPlacesTheAgentAndTheJurisdictionByTheirCodes)
{
    struct TCase {
        const char* Agent;
        const char* Jurisdiction;
        const char* Positions7To25; // indicator, EIN, agent for EIN
        const char* Position220;
    };
    // Indicator 1 writes both EINs, so 7-25 is 1, 111222333, 987654321. With 2 or 3 only the
    // agent's EIN follows. An empty or unknown indicator is written as a blank, followed by the
    // number that the append list shows as the employer's EIN. The jurisdiction is handled alike:
    // the unknown "?" becomes a blank.
    const TCase cases[] = {
        {"1", "P", "1111222333987654321", "P"}, {"2", "", "2111222333         ", " "},
        {"3", "V", "3111222333         ", "V"}, {"", "?", " 987654321         ", " "},
        {"4", "G", " 987654321         ", "G"},
    };
    for (const TCase& c : cases) {
        // A folder for each case means a new file each time, so no append dialog comes up and the
        // RE stays at index 1.
        QTemporaryDir folder;
        TMagW2Base writer;
        // Set before StartRun, which writes the RE; afterwards these fields would come too late
        // for it.
        writer.AgentIndicator = QLatin1String(c.Agent);
        writer.AgentEin = QStringLiteral("111222333");
        writer.AgentForEin = QStringLiteral("987654321");
        writer.TaxJurisdiction = QLatin1String(c.Jurisdiction);
        StartRun(writer, folder.path());
        FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), 100);
        writer.WriteRWRecord();
        writer.FinishFile();
        const QByteArray re = W2Records(FileBytes(folder.filePath(QStringLiteral("W2REPORT"))))[1];
        EXPECT_EQ(W2Field(re, 7, 19), QLatin1String(c.Positions7To25)) << c.Agent;
        EXPECT_EQ(W2Field(re, 220, 1), QLatin1String(c.Position220)) << c.Jurisdiction;
    }
}

TEST_F(MagW2BaseTest, ANegativeOrTooWideAmountStopsTheRunNamingTheEmployeeAndTheBox)
{
    WriteOnePlainEmployee();
    // The file each failing run is appended to. It must still have these bytes after every case.
    const QByteArray before = FileBytes(File());
    struct TCase {
        int Index;
        TCurrency Amount;
        // Selects the array that gets the bad amount, RoAmounts or RwAmounts; Index counts within
        // that one.
        bool Ro;
        const char* Message;
    };
    // The -1 is a ten-thousandth of a dollar below zero and is still refused, though it would
    // round to zero cents. The second amount is 10,000,000,000,000 cents, 14 digits, while a wage
    // field of the RW has 11.
    const TCase cases[] = {
        {0, -1, false, "Box 1 (wages, tips, other compensation) of employee PAT TWO (SSN 400110002) is below zero"},
        {9, Dollars(100'000'000'000LL), false, "Box 12 code D of employee PAT TWO (SSN 400110002) is too large "
                                              "for the W2REPORT file"},
        {2, -Dollars(5), true, "Box 12 codes A and B (uncollected employee tax on tips) of employee PAT TWO"},
    };
    for (const TCase& c : cases) {
        prompter.Clear();
        // Answers the append dialog that StartRun brings up, since the file already exists. It is
        // set again for each case, after the prompter was cleared.
        AcceptAppend();
        TMagW2Base writer;
        StartRun(writer, dir.path());
        FillPlainEmployee(writer, QStringLiteral("400110002"), QStringLiteral("TWO"), 100);
        (c.Ro ? writer.RoAmounts[size_t(c.Index)] : writer.RwAmounts[size_t(c.Index)]) = c.Amount;
        // The first two cases stop in the RW. The third has a good RW, so its record is already
        // written when the RO stops the run, and that record has to be undone as well.
        EXPECT_THROW(
            {
                writer.WriteRWRecord();
                writer.WriteRORecord();
            },
            EAbort);
        ASSERT_GE(prompter.Count(), 1);
        EXPECT_TRUE(prompter.Last().Text.startsWith(QLatin1String(c.Message))) << prompter.Last().Text.toStdString();
        // Closing without FinishFile gives up the appended run, so the comparison below sees the
        // file as it was before the case.
        writer.CloseFile();
        EXPECT_EQ(FileBytes(File()), before);
    }
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST_F(MagW2BaseTest, AnAppendedRunReplacesTheRfAndRewritesTheRa)
{
    WriteOnePlainEmployee();
    const QByteArray before = FileBytes(File());
    QStringList rows;
    bool onFile = false;
    AcceptAppend(&rows, &onFile);
    TMagW2Base writer;
    // Needed before Open, because the append dialog comes up inside Open and marks the row of this
    // TIN with an arrow.
    writer.ActiveClientTin = QStringLiteral("987654321");
    writer.SetFolder(dir.path());
    writer.Open();
    // Open takes the count from the existing file. The RF of the appended run goes on from it, 1 +
    // 2 = 3.
    EXPECT_EQ(writer.FileRwCount, 1);
    FillSubmitterAndEmployer(writer);
    // Replaces what the helper filled in, and must come before WriteRARecord. On an appended run
    // that call adds no second RA: the new contact goes into the file's first record.
    writer.ContactName = QStringLiteral("NEW CONTACT");
    writer.EmployerName = QStringLiteral("SECOND CLIENT");
    writer.WriteRARecord(); // the file has its RA
    writer.WriteRERecord();
    for (const char* ssn : {"400110002", "400110003"}) {
        FillPlainEmployee(writer, QLatin1String(ssn), QStringLiteral("NEXT"), Dollars(100));
        writer.WriteRWRecord();
    }
    writer.FinishFile();
    writer.CloseFile();

    EXPECT_EQ(rows, QStringList{QStringLiteral("==> ROADRUNNER DELIVERY CO||2012|987654321|1|Domestic|941")});
    EXPECT_TRUE(onFile);
    const QByteArray after = FileBytes(File());
    ASSERT_EQ(W2Types(after), "RA RE RW RT RE RW RW RT RF");
    EXPECT_EQ(after.size(), 8 * 514 + 512);
    // The RE, RW and RT of the first run, which an append must not touch. The RA before them is
    // left out because it is rewritten, and the old RF behind them because it is replaced.
    EXPECT_EQ(after.mid(514, 3 * 514), before.mid(514, 3 * 514));
    const QList<QByteArray> records = W2Records(after);
    EXPECT_EQ(W2Field(records[0], 396, 27).trimmed(), "NEW CONTACT");
    EXPECT_EQ(W2Field(records[4], 40, 13), "SECOND CLIENT");
    // The second RT counts only the employees of its own employer, while the RF below counts those
    // of the whole file.
    EXPECT_EQ(W2Field(records[7], 3, 7), "0000002");
    EXPECT_EQ(W2Field(records[8], 8, 9), "000000003");
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

// Goes through the ways a run can end early: a cancelled dialog, a writer dropped halfway, and a
// failing write with and without an earlier file.
TEST_F(MagW2BaseTest, ARunThatDoesNotCompleteLeavesTheFileAsItWas)
{
    WriteOnePlainEmployee();
    const QByteArray before = FileBytes(File());

    // Cancel in the append dialog.
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    {
        TMagW2Base writer;
        writer.SetFolder(dir.path());
        EXPECT_THROW(writer.Open(), EAbort);
    }
    EXPECT_EQ(FileBytes(File()), before);

    // A fill that throws after an employee was written.
    {
        AcceptAppend();
        TMagW2Base writer;
        StartRun(writer, dir.path());
        FillPlainEmployee(writer, QStringLiteral("400110002"), QStringLiteral("TWO"), 100);
        // There is neither FinishFile nor CloseFile here: the writer goes out of scope, as it
        // would when an exception passes, and its destruction alone must restore the file.
        writer.WriteRWRecord();
    }
    EXPECT_EQ(FileBytes(File()), before);

    // A write that fails at the third employee of an appended run, and of a new file.
    for (const bool append : {true, false}) {
        // The append pass has to come first, since this removes the file it needs.
        if (!append)
            QFile::remove(File());
        // Declared before the writer, so it is in force when the writer opens its file and is
        // destroyed only after the writer.
        const TScopedFailingDevice failing(514 * 3);
        prompter.Clear();
        if (append)
            AcceptAppend();
        TMagW2Base writer;
        EXPECT_THROW(WritePlainRun(writer, {{"400110002", "B1", 1}, {"400110003", "B2", 1}, {"400110004", "B3", 1},
                                            {"400110005", "B4", 1}}),
                     EAbort);
        EXPECT_TRUE(prompter.Last().Text.startsWith("Failed to write to " + File())) << prompter.Last().Text.toStdString();
        writer.CloseFile();
        EXPECT_EQ(FileBytes(File()), append ? before : QByteArray());
        // Checked besides the bytes to tell a missing file from an empty one: a failed new run
        // must not leave an empty W2REPORT behind.
        EXPECT_EQ(QFile::exists(File()), append);
    }
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST_F(MagW2BaseTest, OnlyASoundFileIsAppendedTo)
{
    WriteOnePlainEmployee();
    const QByteArray sound = FileBytes(File());
    // An EFW2C file: records of 1024 characters, RCA to RCF.
    QByteArray corrections;
    for (const char* type : {"RCA", "RCE", "RCW", "RCT", "RCF"})
        corrections += QByteArray(type).leftJustified(1024, ' ') + "\r\n";
    // The sound file has 2568 bytes, so 2559 ends inside the RF. The third and fourth cases keep
    // the right size and are refused for a record type alone. The one with a line end is 2570
    // bytes, exactly 5 * 514, so an even division into records is not enough either.
    const QByteArray cases[] = {
        sound.left(2559),
        sound + "X",
        sound.left(sound.size() - 512) + QByteArray("RT").leftJustified(512, ' '), // no RF last
        QByteArray("RX") + sound.mid(2),                                             // no RA first
        sound + "\r\n",                                                               // an RF with a line end
        corrections,
    };
    for (const QByteArray& bytes : cases) {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        prompter.Clear();
        TMagW2Base writer;
        writer.SetFolder(dir.path());
        EXPECT_THROW(writer.Open(), EAbort);
        EXPECT_EQ(prompter.Last().Text, File() + " is corrupt.") << prompter.Last().Text.toStdString();
        // The refusal comes before the append dialog, so the user is not asked to add to such a
        // file.
        EXPECT_EQ(prompter.Dialogs().size(), 0);
        // A refused file is left byte for byte as it was found, not shortened or repaired.
        EXPECT_EQ(FileBytes(File()), bytes);
    }
}

TEST_F(MagW2BaseTest, ViewOnlyListsTheEmployersWithCloseAloneAndCreatesNothing)
{
    TMagW2Base golden;
    WriteGoldenRun(golden, dir.path());
    // Removes the lock file of the writing run, so that the listing at the end shows only what
    // viewing itself creates.
    QFile::remove(File(QStringLiteral(".W2REPORT.lock")));
    // Starts as true, so the check below fails if the dialog never comes up.
    bool appendShown = true;
    QString close, title, total;
    QStringList rows, columns;
    prompter.OnDialog([&](QDialog& dialog) {
        auto& append = static_cast<TfrmAppend&>(dialog);
        // The dialog has to be shown for isVisible to mean anything: in a hidden window every
        // child counts as not visible, and the check would pass with the button present.
        append.show();
        appendShown = append.bAppend->isVisible();
        close = append.bCancel->text();
        title = append.windowTitle();
        total = append.lbARecords->text();
        for (int c = 0; c < 7; ++c) {
            columns << append.ListView1->headerItem()->text(c);
            rows << append.ListView1->topLevelItem(0)->text(c);
        }
        append.hide();
        return int(QDialog::Rejected);
    });
    TMagW2Base viewer;
    viewer.ActiveClientTin = QStringLiteral("987654321"); // no mark when only looking
    viewer.SetViewOnly(true);
    viewer.SetFolder(dir.path());
    // Open throws even after plain viewing, because there is no run to go on with; callers have to
    // expect EAbort here.
    EXPECT_THROW(viewer.Open(), EAbort);
    EXPECT_FALSE(appendShown);
    EXPECT_EQ(close, "&Close");
    EXPECT_EQ(title, File());
    EXPECT_EQ(total, "Total employers: 1");
    EXPECT_EQ(columns.join(u'|'), "Employer's Name|Estab|Year|   EIN   |Employees|Tax Jurisdiction|Kind of Employer");
    EXPECT_EQ(rows.join(u'|'), "ROADRUNNER DELIVERY CO||2012|987654321|2|Domestic|941");
    // The listing includes hidden files, so a lock or undo file made by the viewer would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u','), "W2REPORT");
}

TEST_F(MagW2BaseTest, AStateFileIsWrittenAnewInItsOwnRecordLengths)
{
    struct TCase {
        const char* State;
        // AL keeps only its two RS records, without line ends: 2 * 512 = 1024. AR and CA keep
        // eight records and differ only in the last line end, 8 * 514 = 4112 against 7 * 514 + 512
        // = 4110.
        qint64 Size;           // two employees with a state record each, in the records the state keeps
        // For AL the next record follows directly, so its type RS stands where the other two have
        // CR LF.
        const char* RecordEnd; // what follows the first record's 512 characters
        const char* FileEnd;
    };
    const TCase cases[] = {
        {"AL", 2 * 512, "RS", "  "},             // RS RS
        {"AR", 8 * 514, "\r\n", "\r\n"},         // RA RE RW RS RW RS RT RF
        {"CA", 7 * 514 + 512, "\r\n", "  "},     // the same records, the RF without CR LF
    };
    for (const TCase& c : cases) {
        const QString name = QStringLiteral("W2REPORT_C1.") + QLatin1String(c.State);
        QFile old(File(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older state file\r\n");
        old.close();
        // Cancelled and failed runs leave the old file; no append dialog is shown.
        for (const bool fail : {true, false}) {
            prompter.Clear();
            TMagW2 writer; // the state's lengths are in its row
            // State and client make up the file name, W2REPORT_C1.AL for example, so both are set
            // before StartRun opens the file.
            writer.StateCode = QLatin1String(c.State);
            writer.ClientId = QStringLiteral("C1");
            StartRun(writer, dir.path());
            ASSERT_EQ(writer.FileName, File(name));
            for (const char* ssn : {"400110001", "400110002"}) {
                FillPlainEmployee(writer, QLatin1String(ssn), QStringLiteral("ONE"), Dollars(100));
                writer.WriteRWRecord();
                WriteState(writer, "01", "A1", 100, 1);
            }
            if (fail) {
                writer.CloseFile();
                EXPECT_EQ(FileBytes(File(name)), "an older state file\r\n");
                continue;
            }
            writer.FinishFile();
            // The older file exists, yet nothing is asked: a state file is replaced as a whole,
            // not appended to.
            EXPECT_EQ(prompter.Dialogs().size(), 0);
        }
        const QByteArray bytes = FileBytes(File(name));
        ASSERT_EQ(bytes.size(), c.Size) << c.State;
        EXPECT_EQ(bytes.mid(512, 2), QByteArray(c.RecordEnd)) << c.State;
        EXPECT_EQ(bytes.right(2), QByteArray(c.FileEnd)) << c.State;
    }
}

TEST_F(MagW2BaseTest, ViewW2ReportListsABlockWithoutRtByItsStateRecordsInTheRealDialog)
{
    TMagW2Base golden;
    WriteGoldenRun(golden, dir.path());
    const QList<QByteArray> records = W2Records(FileBytes(File()));
    QByteArray second = records[1];
    // Offset 39 is position 40, where the employer's name begins. The new text is padded to 22
    // characters, the length of the old name, so the record keeps its length.
    second.replace(39, 22, QByteArray("SECOND EMPLOYER").leftJustified(22, ' '));
    QByteArray bytes;
    for (int i = 0; i < 9; ++i)
        bytes += records[i];
    // One RW but three RS records. The expected count of 3 can therefore come only from the state
    // records, not from the employee records.
    bytes += second + records[2] + records[4] + records[5] + records[4]; // RE RW RS RS RS, no RT
    // Written without a line end, as the last record must be, with the count at 8-16.
    bytes += QByteArray("RF     000000003").leftJustified(512, ' ');
    QFile file(File());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    QStringList rows;
    QString total;
    TRealDialogs dialogs;
    dialogs.Then([&](QWidget& window) {
        auto& append = static_cast<TfrmAppend&>(window);
        // Column 0 is the employer's name and column 4 the number of employees.
        for (int i = 0; i < append.ListView1->topLevelItemCount(); ++i)
            rows << append.ListView1->topLevelItem(i)->text(0) + u'|' + append.ListView1->topLevelItem(i)->text(4);
        total = append.lbARecords->text();
        ClickButton(window, "bCancel");
    });
    ShowW2ReportEmployers(File());
    EXPECT_EQ(dialogs.Shown(), QStringList{File()});
    EXPECT_EQ(rows, (QStringList{QStringLiteral("ROADRUNNER DELIVERY CO|2"), QStringLiteral("SECOND EMPLOYER|3")}));
    EXPECT_EQ(total, "Total employers: 2");
    EXPECT_EQ(FileBytes(File()), bytes);
}

TEST_F(MagW2BaseTest, WhatAKilledAppendLeftIsUndoneBeforeTheFileIsRead)
{
    WriteOnePlainEmployee();
    const QByteArray before = FileBytes(File());
    // A separate folder for the copies, since the writer in the block below undoes its own changes
    // in the first one when it goes away.
    QTemporaryDir killed;
    {
        // Enough employees that the run writes over the old RF before it ends.
        AcceptAppend();
        TMagW2Base writer;
        StartRun(writer, dir.path());
        for (int i = 0; i < 2100; ++i) {
            // The number is padded to six digits, so 7 gives 400000007 and each employee has a
            // different nine-digit SSN.
            FillPlainEmployee(writer, QStringLiteral("400%1").arg(i, 6, 10, QChar(u'0')), QStringLiteral("MANY"), 100);
            writer.WriteRWRecord();
        }
        // What a kill now would leave: the file changed in place, and its undo record.
        ASSERT_NE(FileBytes(File()), before);
        // Copied while the writer is still alive, because its end takes the changes back. Both
        // keep their names, as the undo record is looked for beside the file.
        for (const char* name : {"W2REPORT", ".W2REPORT.undo"})
            ASSERT_TRUE(QFile::copy(dir.filePath(QLatin1String(name)), killed.filePath(QLatin1String(name)))) << name;
    }
    EXPECT_EQ(FileBytes(File()), before);

    prompter.Clear();
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    ShowW2ReportEmployers(killed.filePath(QStringLiteral("W2REPORT")));
    // One dialog means the file was restored before it was read; the half-changed file has lost
    // its old RF and would not pass as sound.
    EXPECT_EQ(prompter.Dialogs().size(), 1);
    EXPECT_EQ(FileBytes(killed.filePath(QStringLiteral("W2REPORT"))), before);
    // The undo record is removed once it has been applied, so it cannot act on a later state of
    // the file.
    EXPECT_FALSE(QFile::exists(killed.filePath(QStringLiteral(".W2REPORT.undo"))));
}

TEST(Efw2LayoutTest, EachTableIsInOrderWithoutOverlapAndEveryAmountHasItsFieldAndTotal)
{
    for (int t = 0; t <= int(TEfw2Type::RF); ++t) {
        const auto type = TEfw2Type(t);
        // The last position taken so far. Starting from zero also makes the first field begin at 1
        // or later.
        int end = 0;
        for (const TEfw2Field& field : Efw2Fields(type)) {
            EXPECT_GT(field.Position, end) << Efw2TypeName(type) << ' ' << field.Name;
            // A field at 42 of width 20 ends at 61, so the next may begin at 62. Gaps between
            // fields are allowed, overlaps are not.
            end = field.Position + field.Width - 1;
            EXPECT_LE(end, Efw2RecordLength) << Efw2TypeName(type) << ' ' << field.Name;
            // A field tied to one side, domestic or foreign, must name the flag that decides it,
            // and a field for both must not.
            EXPECT_EQ(field.Side != TEfw2Side::Any, field.Foreign != nullptr) << field.Name;
        }
    }
    // Every amount is written once (A and B in one field, the Puerto Rico total twice) and has a total.
    const auto uses = [](TEfw2Type type, TEfw2Amount::TSet set, int index) {
        // Counts the fields of a record type that carry an amount, whether as their main amount or
        // as the second one added to it. Fields that hold no amount are passed over.
        int count = 0;
        for (const TEfw2Field& field : Efw2Fields(type))
            if (const auto* amount = std::get_if<TEfw2Amount>(&field.Member))
                count += amount->Set == set && (amount->Index == index || amount->Plus == index);
        return count;
    };
    // An RW amount without its RT field, or one placed twice, fails here with its index.
    for (int i = 0; i < Efw2RwAmountCount; ++i) {
        EXPECT_EQ(uses(TEfw2Type::RW, TEfw2Amount::Rw, i), 1) << "RW amount " << i;
        EXPECT_EQ(uses(TEfw2Type::RT, TEfw2Amount::RtTotal, i), 1) << "RT total " << i;
    }
    for (int i = 0; i < Efw2RoAmountCount; ++i) {
        // Index 10 is the total that stands in two fields. Index 2 is named by no RU field of its
        // own, so zero is right there, and a new RO amount needs both its fields or an exception
        // here.
        EXPECT_EQ(uses(TEfw2Type::RO, TEfw2Amount::Ro, i), i == 10 ? 2 : 1) << "RO amount " << i;
        EXPECT_EQ(uses(TEfw2Type::RU, TEfw2Amount::RuTotal, i), i == 10 ? 2 : i == 2 ? 0 : 1) << "RU total " << i;
    }
}
