/*
 * Checks the head of the chosen folder's W2REPORT for a W-2c run and decides which employees the
 * run leaves out. The file must open with RCA: reading its options warns when it does not, and OK
 * refuses it. Folder, submitter and state handling come from the base dialog.
 */
#include "efile/SelDriveW2c.h"

#include <QFileInfo>

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/WaitCursor.h"

TfmSelectDriveW2c* fmSelectDriveW2c = nullptr;

namespace {

constexpr int kW2cHead = 1024;

QString W2cNotEfw2c(const QString& opening, const QString& file)
{
    return opening + QStringLiteral(": Existing file\r\n\r\n") + file
        + QStringLiteral("\r\n\r\ndoes not contain a valid submitter (RCA) record");
}

} // namespace

bool TW2cExclusions::IsEmployeeExcluded(const QString& state1, const QString& state2, bool foreign) const
{
    if (ExcludeForeign && foreign)
        return true;
    // Must come before the last line, where a blank state counts as excluded and would drop an
    // employee with no state. With ID checked, ID and blank drops out, while ID and UT stays in.
    if (state1.trimmed().isEmpty() && state2.trimmed().isEmpty())
        return false;
    if (ExcludedStates.isEmpty())
        return false;
    return IsStateExcluded(state1) && IsStateExcluded(state2);
}

TfmSelectDriveW2c::TfmSelectDriveW2c(QWidget* parent)
    : TSsaOutputDialog({"fmSelectDriveW2c", "W2CREPORTDIR", &TProgramFolders::SsaW2cDir, 2700,
                        "Tape Library Control Number~(TLCN)|", "Right click for more options|"},
                       parent)
{
    if (!fmSelectDriveW2c)
        fmSelectDriveW2c = this;
}

TfmSelectDriveW2c::~TfmSelectDriveW2c()
{
    if (fmSelectDriveW2c == this)
        fmSelectDriveW2c = nullptr;
}

TW2cExclusions TfmSelectDriveW2c::Exclusions() const { return {SsaExclusions()}; }

bool TfmSelectDriveW2c::IsEmployeeExcluded(const QString& state1, const QString& state2, bool foreign) const
{
    // Reads the boxes anew at each call; a loop over employees should keep one Exclusions()
    // instead.
    return Exclusions().IsEmployeeExcluded(state1, state2, foreign);
}

void TfmSelectDriveW2c::LoadExistingFileOptions()
{
    // Cleared first, so that a missing or refused file leaves no identifier from an earlier
    // folder.
    SetResubmission(false, QString());
    QString head;
    {
        TWaitCursor cursor;
        head = ReadFileHead(ReportFile(), kW2cHead);
    }
    if (head.isEmpty())
        return;
    if (!head.startsWith(u"RCA"))
        ErrorAbort(W2cNotEfw2c(QStringLiteral("WARNING"), ReportFile()));
    // The RCA's resubmission indicator and TLCN.
    SetResubmission(head.mid(316, 1) == u"1", head.mid(317, 6).trimmed());
}

void TfmSelectDriveW2c::bOkayClick()
{
    if (QFileInfo::exists(ReportFile())) {
        QString head;
        {
            // The block ends the wait cursor before a message can open.
            TWaitCursor cursor;
            head = ReadFileHead(ReportFile(), kW2cHead);
        }
        // An empty file is refused here, while LoadExistingFileOptions passes over it.
        if (!head.startsWith(u"RCA"))
            ErrorAbort(W2cNotEfw2c(QStringLiteral("ACCESS DENIED"), ReportFile()));
    }
    CheckSubmitter(false);
    ConfirmAppend();
    accept();
}

#include "moc_SelDriveW2c.cpp"
