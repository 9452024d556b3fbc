// The SSA output dialogs, shown and driven with keys and clicks: the folder
// and the resubmission read from its file, the checks of OK in their order,
// the state file of the W-2 dialog, and which employees and states stay out.
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <type_traits>

#include "IrstaxTestSupport.h"
#include "ReconciliationTestSupport.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "foundation/EfileFolders.h"
#include "foundation/InstallSettings.h"
#include "foundation/ProgramSettings.h"
#include "platform/Field.h"
#include "platform/Table.h"
#include "support/DataModuleFixture.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"

namespace {

// The transmitter window of the main window: it records who asked and
// changes the submitter's name, as the user would there.
class TSsaMainWindow : public TNoticeWindow {
public:
    QStringList TransmitterRequests;
    QList<QUrl> Links;
    QString NewName;
    // The base class ignores the request. This one edits the current transmitter row, so that row
    // must exist, and NewName must be set before a button is clicked.
    void OpenTransmitterWindow(const QString& requestedBy) override
    {
        TransmitterRequests << requestedBy;
        TTable& transmitter = FWDM->Transmitter;
        transmitter.Edit();
        transmitter.FieldByName(QStringLiteral("SubmitterName")).SetAsString(NewName);
        transmitter.Post();
    }
    bool OpenWebLink(const QUrl& url) override
    {
        Links << url;
        // The base returns false; true tells the dialog that the link was opened.
        return true;
    }
};

// Changes one field of the first transmitter row and leaves the others alone, so values blanked by
// earlier calls stay blank until FillSubmitter restores them.
void SetTransmitter(const QString& field, const QString& value)
{
    TTable& transmitter = FWDM->Transmitter;
    transmitter.First();
    // Being at the end right after First means the table is empty, and there is no row to edit.
    if (transmitter.Eof())
        transmitter.Append();
    else
        transmitter.Edit();
    transmitter.FieldByName(field).SetAsString(value);
    transmitter.Post();
}

void FillSubmitter() { FillTestSubmitterRow(FWDM->Transmitter); }

// A first record of `size` bytes: its type, then `mark` at `position` (from 1).
void WriteHead(const QString& file, const QByteArray& type, int size, int position = 0, const QByteArray& mark = {})
{
    // The blanks fix the length and the replacements below keep it, as long as type and mark fit.
    // No line end is added, so the file has exactly `size` bytes and 511 really is one short of
    // 512.
    QByteArray record(size, ' ');
    record.replace(0, type.size(), type);
    // Position 0 means no mark. With 29 and "1WF0042" the flag goes to index 28 and the identifier
    // to positions 30 to 35.
    if (position > 0)
        record.replace(position - 1, mark.size(), mark);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(record);
}

// An item's text is its code, two blanks and a parenthesis; matching all of that keeps a code from
// meeting a longer text that merely begins with it.
QListWidgetItem* StateItem(QListWidget& list, const char* code)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().startsWith(QLatin1String(code) + QStringLiteral("  (")))
            return list.item(i);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and null goes back to the caller.
    ADD_FAILURE() << "no item " << code;
    return nullptr;
}

// Space on the item checks or unchecks it, as a person does from the keyboard.
void ToggleState(QListWidget& list, const char* code)
{
    Activate(list);
    list.setFocus();
    // The key acts on the current item of the focused list, so both are set first. It flips the
    // item: on a checked one it unchecks.
    list.setCurrentItem(StateItem(list, code));
    QTest::keyClick(&list, Qt::Key_Space);
}

// Right click on the item, then the pop-up's entry clicked.
void PopupOnState(QListWidget& list, const char* code, QMenu& popup, QAction* entry)
{
    Activate(list);
    // The rectangle is in the viewport's coordinates, which is why the event goes to the viewport
    // and not to the list.
    const QPoint at = list.visualItemRect(StateItem(list, code)).center();
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
    // sendEvent returns once the event is handled, so the pop-up has to open without a loop of its
    // own for the click below to be reached.
    QApplication::sendEvent(list.viewport(), &right);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(entry).center());
}

// One fixture for both SSA dialogs. SetUp prepares the folders, the data and the session before a
// test calls Show, which stores the folder setting and lets the dialog read it as it opens. The
// tests then work through real clicks and keys, with prompter answers queued beforehand.
template <class TDialog>
class SsaDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolders(home.Path());
        CreateProgramFolders();
        data.Start();
        FillSubmitter();
        main.NewName = QStringLiteral("Acme Payroll West");
        // The active client's id becomes part of the state file's name, as in W2REPORT_ACME.NY.
        SessionState().ActiveClientId = QStringLiteral("ACME");
    }
    // The session state is shared by the whole program and would carry the client into later
    // tests.
    void TearDown() override { SessionState().ActiveClientId.clear(); }

    // Shown on the folder, as after choosing it with the folder button.
    void Show(const QString& path)
    {
        // The two dialogs keep their folders under different settings, so the key has to follow
        // the dialog type.
        const bool w2 = std::is_same_v<TDialog, TfmSelectDriveW2>;
        // Saved before the dialog shows, because that is when it picks the folder up. An empty
        // path stands for no choice and leads to the default folder.
        SaveEfileFolder(w2 ? QStringLiteral("W2REPORTDIR") : QStringLiteral("W2CREPORTDIR"), path);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents(); // the file is read once the dialog shows
    }
    void Show() { Show(folder.path()); }
    // OK pressed; true when the dialog closed with OK.
    bool Ok()
    {
        Click(dialog, "bOkay");
        // Both are needed: a refused OK leaves the dialog visible, while the result alone might
        // still be that of an earlier OK in the same test.
        return !dialog.isVisible() && dialog.result() == QDialog::Accepted;
    }
    // The label must exist, for its pointer is used unchecked. The word "template" is needed
    // because the dialog's type depends on the parameter.
    QString Label(const char* name) const { return dialog.template findChild<QLabel*>(QLatin1String(name))->text(); }
    QString File(const QString& name) const { return folder.filePath(name); }

    // Order matters: `main` registers itself as the main window before the dialog is built and
    // withdraws after it is destroyed, and the data module outlives both.
    TScopedConfigHome profile;
    TScopedProgramHome home;
    TScopedScriptedPrompter prompter;
    TDataModuleFixture data;
    TSsaMainWindow main;
    QTemporaryDir folder;
    TDialog dialog;
};

using SelDriveW2Test = SsaDialogTest<TfmSelectDriveW2>;
using SelDriveW2cTest = SsaDialogTest<TfmSelectDriveW2c>;

// A row reads: codes checked, foreign box, the employee's two states, whether foreign, and the
// outcome expected.
struct TExclusionCase {
    QSet<QString> Checked;
    bool ExcludeForeign;
    const char* State1;
    const char* State2;
    bool Foreign;
    bool Excluded;
};

// Works for either rule class, since both have the same two settings and the same question.
template <class TRule>
void ExpectExclusions(std::initializer_list<TExclusionCase> cases)
{
    for (const TExclusionCase& c : cases) {
        // A new rule for each row, so nothing carries over from the one before.
        TRule rule;
        rule.ExcludedStates = c.Checked;
        rule.ExcludeForeign = c.ExcludeForeign;
        // A mismatch does not stop the loop; the text printed with it tells which row failed.
        EXPECT_EQ(rule.IsEmployeeExcluded(QLatin1String(c.State1), QLatin1String(c.State2), c.Foreign), c.Excluded)
            << c.Checked.values().join(u',').toStdString() << " | " << c.State1 << " | " << c.State2
            << (c.Foreign ? " foreign" : "") << (c.ExcludeForeign ? " box" : "");
    }
}

} // namespace

TEST_F(SelDriveW2Test, ShowsTheSubmitterAndTheResubmissionOfTheFoldersFile)
{
    // The "1" at position 29 marks a resubmission, and the six characters after it are its
    // identifier.
    WriteHead(File("W2REPORT"), "RA", 512, 29, "1WF0042");
    Show();
    // The edit shows the folder as chosen, while the getter adds the trailing slash.
    EXPECT_EQ(dialog.gbDriveInfo->edDestinationFolder->text(), folder.path());
    EXPECT_EQ(dialog.GetDestinationFolder(), folder.path() + u'/');
    EXPECT_EQ(Label("dbtName"), "Acme Payroll Services");
    EXPECT_EQ(Label("dbtZip"), "78701-1234");
    EXPECT_EQ(Label("dbtSubmitterEIN"), "74-1234567");
    // City, state and ZIP on one line, in that order.
    const auto x = [this](const char* name) { return dialog.template findChild<QLabel*>(QLatin1String(name))->x(); };
    EXPECT_LT(x("dbtCity"), x("dbtState"));
    EXPECT_LT(x("dbtState"), x("dbtZip"));
    EXPECT_TRUE(dialog.IsResubmission());
    EXPECT_EQ(dialog.GetResubmissionWfid(), "WF0042");
    EXPECT_TRUE(dialog.edWFID->isEnabled());

    // One byte short of a record: no resubmission.
    WriteHead(File("W2REPORT"), "RA", 511, 29, "1WF0042");
    // F5 reads the folder's file again; without it the dialog would keep what it read when it was
    // shown.
    QTest::keyClick(&dialog, Qt::Key_F5);
    EXPECT_FALSE(dialog.IsResubmission());
    EXPECT_EQ(dialog.GetResubmissionWfid(), "");
    EXPECT_FALSE(dialog.edWFID->isEnabled());
    EXPECT_FALSE(dialog.lbWFID->isEnabled());
}

TEST_F(SelDriveW2Test, TheIdentifierIsTypedInCapitalsAndCountsOnlyForAResubmission)
{
    Show();
    EXPECT_FALSE(dialog.edWFID->isEnabled());
    Click(dialog, "chWFID");
    // Seven characters are typed and six stay, in capitals: the "x" no longer fits.
    TypeInto(dialog, "edWFID", QStringLiteral("wf0042x"));
    EXPECT_EQ(dialog.edWFID->text(), "WF0042");
    EXPECT_EQ(dialog.GetResubmissionWfid(), "WF0042");
    Click(dialog, "chWFID");
    EXPECT_FALSE(dialog.IsResubmission());
    // With the box unchecked the identifier reads as empty, whatever the edit may still hold.
    EXPECT_EQ(dialog.GetResubmissionWfid(), "");
}

TEST_F(SelDriveW2Test, TheFolderIsRememberedAndAGoneOneFallsBackToTheSsaFolder)
{
    QTemporaryDir chosen;
    Show();
    prompter.AnswerFile(chosen.path());
    Click(dialog, "bFolder");
    ASSERT_EQ(prompter.FileRequests().size(), 1u);
    EXPECT_EQ(prompter.FileRequests().back().Caption, "Select a folder for W2REPORT");
    EXPECT_EQ(dialog.GetDestinationFolder(), chosen.path() + u'/');
    EXPECT_EQ(dialog.gbDriveInfo->statbarDestinationFolder->text(), chosen.path());
    // The choice is stored at once, without OK; the empty default shows that the value comes from
    // the setting.
    EXPECT_EQ(EfileFolder(QStringLiteral("W2REPORTDIR"), QString()), chosen.path());
    // Hidden first, so that the next Show is a real showing and the dialog reads its folder anew.
    dialog.hide();

    // The fallback folder is removed too, so the dialog has to create it again, which the last
    // check of this test confirms.
    QDir(ProgramFolders().SsaW2Dir).removeRecursively();
    Show(folder.filePath(QStringLiteral("gone")));
    EXPECT_EQ(dialog.GetDestinationFolder(), QDir::fromNativeSeparators(ProgramFolders().SsaW2Dir) + u'/');
    EXPECT_TRUE(QFileInfo(ProgramFolders().SsaW2Dir).isDir());
}

TEST_F(SelDriveW2Test, OkNamesTheFirstMissingSubmitterValueAndStaysOpen)
{
    struct TCase {
        const char* Field;
        const char* Named;
    };
    // In the order OK checks them; each case also blanks the ones before it.
    const TCase cases[] = {
        {"SubmitterTelephone", "Correspondence Information: Telephone"},
        {"SubmitterEmail", "Correspondence Information: Contact E-Mail"},
        {"SubmitterContact", "Correspondence Information: Contact name"},
        {"SubmitterDeliveryAddress", "Submitter Information: Street address"},
        {"SubmitterName", "Submitter Information: Name"},
        {"PIN", "Submitter Information: User Id"},
        {"EIN", "Submitter Information: EIN"},
    };
    Show();
    // The blanks add up, and the value blanked last is the one named. In the second round
    // telephone and e-mail are both missing and OK names the e-mail, so it is checked before the
    // telephone. Down the list this shows that OK starts with the EIN and comes to the telephone
    // last.
    for (const TCase& c : cases) {
        SetTransmitter(QLatin1String(c.Field), QStringLiteral("  "));
        EXPECT_FALSE(Ok()) << c.Field;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompter.Last().Kind, TPromptKind::Error);
        EXPECT_EQ(prompter.Last().Text, QStringLiteral("The following required information is missing:\r\r%1\r\r"
                                                       "Please correct and try again.")
                                            .arg(QLatin1String(c.Named)));
    }
    FillSubmitter();
    EXPECT_TRUE(Ok());
    // An empty state code stands for the federal file.
    EXPECT_EQ(dialog.StateCode, "");
}

TEST_F(SelDriveW2Test, AnExistingFileIsAppendedToOnlyAfterYes)
{
    WriteHead(File("W2REPORT"), "RA", 512);
    Show();
    prompter.Answer(idNo);
    EXPECT_FALSE(Ok());
    EXPECT_EQ(prompter.Last().Caption, "Confirm...");
    EXPECT_EQ(prompter.Last().Text, "A W2REPORT transmittal file exists in folder \r\n\r\n" + folder.path()
                                        + "/\r\n\r\nand can, at your option, be appended.\r\n\r\nDo you want to continue?");
    // After a No the dialog must be usable again, not left disabled by the attempt.
    EXPECT_TRUE(dialog.isEnabled());
    prompter.Answer(idYes);
    EXPECT_TRUE(Ok());
}

TEST_F(SelDriveW2Test, SpecificStateAsksForAStateFileAndKeepsTheOldOneUntilTheRunReplacesIt)
{
    // The name is built from the client's id and the one state included, so it depends on the id
    // set in SetUp.
    const QString stateFile = File(QStringLiteral("W2REPORT_ACME.NY"));
    WriteHead(stateFile, "RA", 512);
    WriteHead(File("W2REPORT"), "RA", 512); // the federal file is not asked about
    Show();
    QMenu& popup = *dialog.StateList->StateListPopup;
    // The entry takes its state from the item under the right click and leaves just that one
    // included.
    PopupOnState(*dialog.StateList, "NY", popup, dialog.StateListPopupSpecificState);
    EXPECT_EQ(dialog.StateListPopupSpecificState->text(), "\"NY\" State Reporting");
    EXPECT_EQ(dialog.CountIncludedStates(), 1);
    EXPECT_TRUE(dialog.bOkay->isEnabled());
    prompter.Answer(idNo);
    EXPECT_FALSE(Ok());
    EXPECT_EQ(prompter.Last().Text, "A W2REPORT_ACME.NY transmittal file already exists in folder \r\n\r\n"
                                        + folder.path()
                                        + "/\r\n\r\nand will be replaced.\r\n\r\nDo you want to continue?");
    prompter.Answer(idYes);
    EXPECT_TRUE(Ok());
    // Two questions for two clicks, both about the state file: the federal file beside it brought
    // no third.
    EXPECT_EQ(prompter.Count(), 2);
    EXPECT_EQ(dialog.StateCode, "NY");
    // OK only agrees to the replacement; the old file is still there when the dialog closes.
    EXPECT_TRUE(QFileInfo::exists(stateFile));

    // Every state but one checked by hand is a state file too; one more is the federal file.
    Show();
    // Checked means left out, so this excludes all the states and the toggle below brings one
    // back.
    dialog.SetAllStates(true);
    ToggleState(*dialog.StateList, "99");
    // No answer is queued, as the folder has no file for client ACME and state 99.
    EXPECT_TRUE(Ok());
    EXPECT_EQ(dialog.StateCode, "99");
    Show();
    dialog.SetAllStates(true);
    ToggleState(*dialog.StateList, "AL");
    ToggleState(*dialog.StateList, "WY");
    // With AL and WY both included the output is W2REPORT again. That file exists, so OK asks
    // whether to append.
    prompter.Answer(idYes);
    EXPECT_TRUE(Ok());
    EXPECT_EQ(dialog.StateCode, "");
}

TEST_F(SelDriveW2Test, OkIsOffOnlyWhenNothingCouldBeReported)
{
    Show();
    // The click needs some item to land on; the entry itself checks the whole list.
    PopupOnState(*dialog.StateList, "TX", *dialog.StateList->StateListPopup,
                 dialog.StateList->StateListPopupCheckAll);
    EXPECT_EQ(dialog.CountIncludedStates(), 0);
    // No state is left, but foreign employees still could be reported, so OK stays on until their
    // box is checked as well.
    EXPECT_TRUE(dialog.bOkay->isEnabled());
    Click(dialog, "chExcludeForeign");
    EXPECT_FALSE(dialog.bOkay->isEnabled());
    ToggleState(*dialog.StateList, "TX");
    EXPECT_TRUE(dialog.bOkay->isEnabled());
    // Showing again includes every state and every foreign employee.
    dialog.hide();
    Show();
    // The list starts over with all 62 items unchecked; what was checked before hiding is not
    // kept.
    EXPECT_EQ(dialog.CountIncludedStates(), 62);
    EXPECT_FALSE(dialog.chExcludeForeign->isChecked());
}

TEST_F(SelDriveW2Test, EditOpensTheTransmitterWindowAndShowsWhatChanged)
{
    Show();
    Click(dialog, "bEditSubmitter");
    // The label follows the changed row as soon as the window's call returns, without another
    // showing.
    EXPECT_EQ(Label("dbtName"), "Acme Payroll West");
    Click(dialog, "bEditSubmitterContact");
    // A request carries the name of the button that made it, so the window can tell the two apart.
    EXPECT_EQ(main.TransmitterRequests, QStringList({"bEditSubmitter", "bEditSubmitterContact"}));
    Click(dialog, "Image2");
    ASSERT_EQ(main.Links.size(), 1);
    EXPECT_EQ(main.Links[0], QUrl(LoadInstallSettings().SsaBsoPage));
}

// The rows follow one order of decisions. A foreign employee is out if the box is checked.
// Otherwise, with nothing checked everyone is in. Otherwise a state counts as excluded when it is
// checked or blank, and the employee is out when both are. With NY checked, "NY" and "" is out,
// while "NY" and "NJ" is in because NJ is not checked.
TEST(SsaExclusions, W2EmployeeDropsOutOnlyWhenBothStatesAreExcluded)
{
    const QSet<QString> ny{"NY"}, nyNj{"NY", "NJ"};
    ExpectExclusions<TW2Exclusions>({
        {{}, false, "NY", "NJ", false, false},
        {{}, false, "", "", false, false},          // nothing checked: even no state is in
        {{}, true, "NY", "", true, true},           // foreign, by the box alone
        {ny, false, "NY", "NJ", false, false},      // state 2 is reported
        {nyNj, false, "ny", " nj ", false, true},
        {ny, false, "NY", "", false, true},         // a blank state counts as excluded
        {ny, false, "", "", false, true},           // so does a W-2 with no state once any is checked
        {ny, false, "", "NY", false, true},
        {ny, false, "ZZ", "", false, false},        // a code without an item is never excluded
        {ny, false, "NJ", "NY", false, false},
        {ny, false, "NY", "", true, true},          // foreign, box off: its states decide
        {ny, true, "TX", "", true, true},
        {ny, true, "TX", "", false, false},
    });
}

// Differs from the W-2 rule in one case: with two blank states the W-2c stays in even when states
// are checked. If one state is given, it decides alone, as "CA" and "" shows; if both are, both
// must be checked.
TEST(SsaExclusions, W2cDropsOutWhenEachOfItsStatesIsChecked)
{
    const QSet<QString> ca{"CA"}, caNy{"CA", "NY"};
    ExpectExclusions<TW2cExclusions>({
        {{}, false, "CA", "NY", false, false},
        {ca, false, "CA", "NY", false, false},
        {caNy, false, "ca", "ny", false, true},
        {ca, false, "CA", "", false, true},       // checked, and no second state
        {ca, false, "", "CA", false, true},
        {caNy, false, "", "", false, false},      // no state at all stays in
        {caNy, true, "", "", true, true},         // unless foreign and foreign is excluded
        {caNy, false, " ", "", true, false},
        {ca, false, "ZZ", "", false, false},      // a code without an item is included
        {{}, true, "CA", "NY", true, true},
    });
}

TEST_F(SelDriveW2Test, TheRunAsksTheListItsUserChecked)
{
    Show();
    ToggleState(*dialog.StateList, "NY");
    ToggleState(*dialog.StateList, "NJ");
    EXPECT_TRUE(dialog.IsEmployeeExcluded(QStringLiteral("NY"), QStringLiteral("NJ"), false));
    EXPECT_FALSE(dialog.IsEmployeeExcluded(QStringLiteral("NY"), QStringLiteral("PA"), false));
    EXPECT_TRUE(dialog.IsStateExcluded(QStringLiteral("nj")));
    // A blank state counts as excluded here, in line with the employee rule.
    EXPECT_TRUE(dialog.IsStateExcluded(QStringLiteral(" ")));
    EXPECT_FALSE(dialog.IsStateExcluded(QStringLiteral("PA")));
    const TW2Exclusions read = dialog.Exclusions();
    // The rules hold bare codes, not the item texts, and can be used apart from the dialog.
    EXPECT_EQ(read.ExcludedStates, QSet<QString>({"NY", "NJ"}));
}

TEST_F(SelDriveW2cTest, AFileThatIsNotEfw2cWarnsAtEveryLoadAndIsRefusedOnOk)
{
    // This dialog wants a first record of type RCA, so a W-2 file's RA record does not do.
    WriteHead(File("W2REPORT"), "RA", 512, 29, "1WF0042"); // the W-2 file
    Show();
    ASSERT_EQ(prompter.Count(), 1);
    const QString expected = "WARNING: Existing file\r\n\r\n" + File("W2REPORT")
        + "\r\n\r\ndoes not contain a valid submitter (RCA) record.";
    EXPECT_EQ(prompter.Last().Text, expected);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.IsResubmission());
    // The warning does not undo the choice: the folder stays selected although its file cannot be
    // used.
    EXPECT_EQ(dialog.GetDestinationFolder(), folder.path() + u'/');
    Click(dialog, "bFetchSubmitterRecord");
    // The button reads the file again and so warns again; the count shows that no load is silent.
    EXPECT_EQ(prompter.Count(), 2);
    // The refusal has its own wording and offers no choice, unlike the question about appending.
    EXPECT_FALSE(Ok());
    EXPECT_EQ(prompter.Last().Text, "ACCESS DENIED: Existing file\r\n\r\n" + File("W2REPORT")
                                        + "\r\n\r\ndoes not contain a valid submitter (RCA) record.");
    EXPECT_TRUE(dialog.isVisible());

    // The dialog stays usable: another folder, with an EFW2C file.
    QTemporaryDir other;
    // The W-2c layout has its flag at position 317, so "ABC123" fills 318 to 323.
    WriteHead(QDir(other.path()).filePath("W2REPORT"), "RCA", 1026, 317, "1ABC123");
    prompter.AnswerFile(other.path());
    Click(dialog, "bFolder");
    EXPECT_TRUE(dialog.IsResubmission());
    EXPECT_EQ(dialog.GetResubmissionTlcn(), "ABC123");
    EXPECT_EQ(EfileFolder(QStringLiteral("W2CREPORTDIR"), QString()), other.path());
    prompter.Answer(idYes);
    EXPECT_TRUE(Ok());
    EXPECT_TRUE(prompter.Last().Text.endsWith("and can, at your option, be appended.\r\n\r\nDo you want to continue?"));
}

TEST_F(SelDriveW2cTest, OkAsksNoEmailAndNamesTheOtherSixInOrder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SubmitterTelephone", "Correspondence Information: Telephone"},
        {"SubmitterContact", "Correspondence Information: Contact name"},
        {"SubmitterDeliveryAddress", "Submitter Information: Street address"},
        {"SubmitterName", "Submitter Information: Name"},
        {"PIN", "Submitter Information: User Id"},
        {"EIN", "Submitter Information: EIN"},
    };
    // The e-mail is missing from the start, so it would be named in some round if OK checked it.
    SetTransmitter(QStringLiteral("SubmitterEmail"), QString());
    Show();
    EXPECT_EQ(dialog.windowTitle(), QString());
    // As in the W-2 test the blanks add up, so the value named is the latest one blanked and the
    // list runs from the last check to the first.
    for (const auto& [field, named] : cases) {
        SetTransmitter(QLatin1String(field), QString());
        EXPECT_FALSE(Ok()) << field;
        EXPECT_TRUE(prompter.Last().Text.contains(QStringLiteral("missing:\r\r%1\r\r").arg(QLatin1String(named))))
            << prompter.Last().Text.toStdString();
    }
    FillSubmitter();
    // The row was just filled again, so the e-mail is blanked once more to prove that OK passes
    // without it.
    SetTransmitter(QStringLiteral("SubmitterEmail"), QString());
    EXPECT_TRUE(Ok());
    // Six refusals and nothing else: the final OK asked no question, since the folder has no file.
    EXPECT_EQ(prompter.Count(), 6);
}

TEST_F(SelDriveW2cTest, AnEmptyFolderClearsTheResubmissionAndDefaultsToTheW2cFolder)
{
    // The "0" means no resubmission, yet an identifier follows it; the dialog keeps it back until
    // the box is checked.
    WriteHead(File("W2REPORT"), "RCA", 1026, 317, "0ABC123");
    Show();
    EXPECT_FALSE(dialog.IsResubmission());
    Click(dialog, "chWFID");
    EXPECT_EQ(dialog.GetResubmissionTlcn(), "ABC123"); // the file's, shown once it is asked for
    QTemporaryDir empty;
    prompter.AnswerFile(empty.path());
    Click(dialog, "bFolder");
    EXPECT_FALSE(dialog.IsResubmission());
    // The identifier belonged to the first folder's file and must not stay when the new folder has
    // none.
    EXPECT_EQ(dialog.edWFID->text(), "");
    dialog.hide();
    Show(QString());
    EXPECT_EQ(dialog.GetDestinationFolder(), QDir::fromNativeSeparators(ProgramFolders().SsaW2cDir) + u'/');
    // A folder without a file is no cause for the warning that a wrong file brings.
    EXPECT_EQ(prompter.Count(), 0);
}
