// The IRS output dialog: the reporting year and test mark from the folder's
// file, the checks of OK in their order, and which recipients stay out.
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include "IrstaxTestSupport.h"
#include "efile/SelDrive.h"
#include "foundation/ProgramSettings.h"
#include "platform/Abort.h"
#include "platform/Field.h"
#include "platform/Table.h"
#include "support/DataModuleFixture.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"

namespace {

// The dialog is never shown here: SetUp calls its form handler directly, then sets an empty
// temporary folder and the type "originals". With a complete transmitter row in place, OK succeeds
// as it stands, so each test spoils or adds just the one thing it checks.
class SelDriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolders(home.Path());
        data.Start();
        FillTestTransmitterRow(data.Module().Transmitter);
        // The default year goes in before FormShow, and with no file in the folder it is the year
        // the dialog proposes.
        dialog.DefaultReportingYear = QStringLiteral("2012");
        dialog.FormShow();
        dialog.SetDestinationFolder(folder.path());
        dialog.SetFileType(TfmSelectDrive::FileOriginals);
    }
    // A one-record file whose T record has this year and test mark.
    void WriteHead(const char* year, bool test)
    {
        // "T" and a four-digit year replace exactly five blanks, so the record stays 748 bytes,
        // and the line end makes 750. The year therefore has to be four characters long.
        QByteArray record(748, ' ');
        record.replace(0, 5, QByteArray("T") + year);
        // Index 27 is position 28 of the record; a blank there means the file is not a test file.
        if (test)
            record[27] = 'T';
        // Opening for write empties the file, so a second call replaces the first record. The file
        // closes when the function returns, so the dialog can then read it whole.
        QFile file(folder.filePath(QStringLiteral("IRSTAX")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(record + "\r\n");
    }
    // Runs the handler of OK without a window. A refusal may arrive as EAbort, which has to be
    // caught here or it would end the test.
    bool Ok()
    {
        try {
            dialog.bOkayClick();
        } catch (const EAbort&) {
            return false;
        }
        // The same dialog is asked several times in a test, so the result is read only when the
        // handler ran to its end.
        return dialog.result() == QDialog::Accepted;
    }

    // Members are destroyed in reverse order: the dialog goes first, while the data module, the
    // prompter and the two home folders it may use still exist.
    TScopedConfigHome profile;
    TScopedProgramHome home;
    TScopedScriptedPrompter prompter;
    TDataModuleFixture data;
    QTemporaryDir folder;
    TfmSelectDrive dialog;
};

} // namespace

TEST_F(SelDriveTest, AnEmptyFolderProposesTheTaxYearAndGoesStraightToTheChecks)
{
    EXPECT_EQ(dialog.ReportingYear, "2012");
    EXPECT_FALSE(dialog.IsTestFile());
    EXPECT_FALSE(dialog.IsPriorYearData());
    EXPECT_TRUE(Ok());
    EXPECT_EQ(prompter.Count(), 0);
    // The folder comes back with a trailing slash, though it was set without one.
    EXPECT_EQ(dialog.GetDestinationFolder(), folder.path() + u'/');
}

TEST_F(SelDriveTest, AnExistingFileGivesItsYearAndTestMarkAndIsAppendedOnlyWhenConfirmed)
{
    WriteHead("2012", true);
    // SetUp chose the folder while it was empty, so the new file has to be read explicitly.
    dialog.LoadExistingFileOptions();
    EXPECT_TRUE(dialog.IsTestFile());
    // Answers are queued before the click, since the question is asked while OK runs.
    prompter.Answer(idNo);
    EXPECT_FALSE(Ok());
    EXPECT_EQ(prompter.Last().Caption, "Confirm...");
    EXPECT_TRUE(prompter.Last().Text.endsWith("and can, at your option, be appended.\r\n\r\nDo you want to continue?"));
    prompter.Answer(idYes);
    EXPECT_TRUE(Ok());

    WriteHead("2011", false);
    dialog.LoadExistingFileOptions();
    EXPECT_EQ(dialog.ReportingYear, "2011");
    EXPECT_TRUE(dialog.IsPriorYearData());
    // The file says 2011 and the default year is 2012. No answer is queued, because this is a
    // refusal and not a question.
    EXPECT_FALSE(Ok());
    EXPECT_TRUE(prompter.Last().Text.contains("for reporting year 2011.\r\rYou cannot report tax year 2012 on a 2011"))
        << prompter.Last().Text.toStdString();
}

TEST_F(SelDriveTest, OkWantsATypeOfFileAndTheWholeTransmitter)
{
    dialog.SetFileType(-1);
    EXPECT_FALSE(Ok());
    EXPECT_TRUE(prompter.Last().Text.startsWith("You must specify the \"Type of File\""));
    // The type is put back so that OK gets past that check and reaches the transmitter's values.
    dialog.SetFileType(TfmSelectDrive::FileOriginals);
    TTable& transmitter = data.Module().Transmitter;
    transmitter.Edit();
    // Two blanks count as a missing value, just as an empty field would.
    transmitter.FieldByName(QStringLiteral("TCC")).SetAsString(QStringLiteral("  "));
    transmitter.Post();
    EXPECT_FALSE(Ok());
    EXPECT_TRUE(prompter.Last().Text.contains("missing:\r\rTransmitter Information: TCC Number\r\r"))
        << prompter.Last().Text.toStdString();
}

TEST_F(SelDriveTest, CheckedStatesAndTheForeignBoxLeaveRecipientsOut)
{
    ASSERT_EQ(dialog.StateList->count(), 62);
    for (int i = 0; i < dialog.StateList->count(); ++i)
        if (dialog.StateList->item(i)->text().startsWith(u"NY  ("))
            dialog.StateList->item(i)->setCheckState(Qt::Checked);
    // The code is compared without regard to case: "ny" meets the checked NY item.
    EXPECT_TRUE(dialog.IsRecipientExcluded(QStringLiteral("ny"), false));
    EXPECT_FALSE(dialog.IsRecipientExcluded(QStringLiteral("NY"), true)); // foreign: the box alone
    EXPECT_FALSE(dialog.IsRecipientExcluded(QStringLiteral("TX"), false));
    dialog.cbExcludeForeign->setChecked(true);
    EXPECT_TRUE(dialog.IsRecipientExcluded(QStringLiteral("TX"), true));

    // The foreign box is still checked from above, so with all the states checked nobody is left
    // to report and OK goes off. Unchecking a single item brings it back.
    dialog.CheckAllStates(true);
    EXPECT_FALSE(dialog.bOkay->isEnabled());
    dialog.StateList->item(5)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dialog.bOkay->isEnabled());
}

TEST_F(SelDriveTest, LeavingTheTypeOfFileSuggestsTheClientsKind)
{
    TTable& client = data.Module().Client;
    client.Append();
    client.FieldByName(QStringLiteral("Id")).SetAsString(QStringLiteral("ACME"));
    client.FieldByName(QStringLiteral("CorrectedReturns")).SetAsBoolean(true);
    client.Post();
    SessionState().ActiveClientId = QStringLiteral("ACME");
    // SetUp chose originals, which does not fit a client marked for corrected returns, so leaving
    // the group brings the suggestion.
    dialog.rgPayerFileIndicatorExit();
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Caption, "Suggestion...");
    EXPECT_TRUE(prompter.Last().Text.endsWith("Filer has been marked for CORRECTED returns only!"));
    dialog.SetFileType(TfmSelectDrive::FileCorrectionG);
    dialog.rgPayerFileIndicatorExit();
    EXPECT_EQ(prompter.Count(), 1); // the choice fits the client
    EXPECT_EQ(dialog.FileType(), TfmSelectDrive::FileCorrectionG);
    // The session state outlives the fixture, and the client must not leak into the next test.
    SessionState().ActiveClientId.clear();
}
