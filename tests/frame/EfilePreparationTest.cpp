// Counting the returns an e-file will report, the stops and the missing-TIN
// warning, and the agency's dialog with the counts.
#include "frame/EfilePreparation.h"

#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "foundation/ProgramSettings.h"
#include "platform/Abort.h"
#include "platform/Table.h"
#include "support/QtPrinters.h"
#include "support/RealDialogs.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Tests fill this by position: Mag, Void, G, C, Tin. The defaults make an original that counts,
// with a TIN, so {true, false, true} is a marked return corrected with G.
struct TReturn {
    bool Mag = true;
    std::optional<bool> Void = false; // nullopt: NULL, which is not void
    bool G = false;
    bool C = false;
    QString Tin = QStringLiteral("123456789");
};

class EfilePreparationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TTableDef def;
        def.Name = QStringLiteral("T00AABC");
        def.Fields = {{QStringLiteral("Counter"), TFieldType::AutoInc},
                      {QStringLiteral("TIN"), TFieldType::String, 9},
                      {QStringLiteral("Mag"), TFieldType::Boolean},
                      {QStringLiteral("Void"), TFieldType::Boolean},
                      {QStringLiteral("CorrectedG"), TFieldType::Boolean},
                      {QStringLiteral("CorrectedC"), TFieldType::Boolean}};
        // The primary index on the counter is also what the tests rely on when First() has to land
        // on the row added first.
        def.Indexes = {{QStringLiteral("IX_COUNTER"), {QStringLiteral("Counter")}, ixPrimary}};
        FTemp.Db().createTable(def);
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(def.Name);
        FTable.Open();
        // The request holds a plain pointer to the table and callbacks that capture the fixture,
        // so it must not be used after the fixture is gone.
        FRequest.Table = &FTable;
        FRequest.Caption = QStringLiteral("1099-MISC Miscellaneous Income");
        FRequest.ClientId = QStringLiteral("ABC");
        // Title and text are joined with a bar, so a test can compare both in one string.
        FRequest.ShowNotice = [this](const QString& title, const QString& text) { FNotices << title + "|" + text; };
        FRequest.HideNotice = [this] { ++FHidden; };
    }

    void Add(const TReturn& r, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            FTable.Append();
            FTable.FieldByName("TIN").SetAsString(r.Tin);
            FTable.FieldByName("Mag").SetAsBoolean(r.Mag);
            // When Void has no value the field is left untouched and stays NULL. Writing false
            // here would lose that case.
            if (r.Void)
                FTable.FieldByName("Void").SetAsBoolean(*r.Void);
            FTable.FieldByName("CorrectedG").SetAsBoolean(r.G);
            FTable.FieldByName("CorrectedC").SetAsBoolean(r.C);
            FTable.Post();
        }
    }

    TScopedScriptedPrompter FPrompter;
    // Declared ahead of the table, so the table is destroyed before the database it is attached
    // to.
    TTempDatabase FTemp;
    TTable FTable;
    TEfileCountRequest FRequest;
    TEfileCounts FCounts;
    QStringList FNotices;
    int FHidden = 0;
};

} // namespace

TEST_F(EfilePreparationTest, CorrectionClientCountsKindsAndPreselectsNothingWhenBoth)
{
    FRequest.CorrectionClient = true;
    Add({true, false, true, false}, 3);
    Add({true, false, false, true}, 2);
    Add({true, false, false, false}, 4); // an original of a correction client is not reported
    Add({true, true, true, false});      // void
    // Ten rows went in. The void one carries G but is left out, so G stays at 3.
    ASSERT_TRUE(CountEfileReturns(FRequest, FCounts));
    EXPECT_EQ(FCounts.Originals, 0);
    EXPECT_EQ(FCounts.CorrectedG, 3);
    EXPECT_EQ(FCounts.CorrectedC, 2);
    // With both kinds and no originals there is no single choice, hence -1.
    EXPECT_EQ(PreselectedEfileType(FCounts), -1);
    EXPECT_EQ(FPrompter.Count(), 0);
    // The notice is hidden once even though ten rows are too few for it to be shown.
    EXPECT_EQ(FHidden, 1);
}

TEST_F(EfilePreparationTest, OriginalsOfAnIrsFormLeaveOutCorrectedVoidAndUnmarked)
{
    Add({});
    Add({true, std::nullopt}); // NULL void counts
    Add({true, true});
    Add({false});
    Add({true, false, true});
    // Of the five rows the first two count. The others are void, unmarked and corrected, one each.
    ASSERT_TRUE(CountEfileReturns(FRequest, FCounts));
    EXPECT_EQ(FCounts.Originals, 2);
    EXPECT_EQ(FCounts.CorrectedG + FCounts.CorrectedC, 0);
}

TEST_F(EfilePreparationTest, NoReturnsStopsWithTheTextOfTheClientKind)
{
    struct TCase {
        bool Irs, Correction;
        QString Ending;
    };
    // The cases run in this order on the same two rows, and each change carries over to the next
    // case.
    const std::vector<TCase> cases{
        {true, false, "client \"ABC\" is NOT a \"Correction Client\", so\r\neach return marked as either CORR(G) or CORR(C) is not reported."},
        {true, true, "client \"ABC\" is a \"Correction Client\", so\r\neach return must be marked as either CORR(G) or CORR(C)."},
        {false, false, "marked \"Void\" or if its \"Efile\" indicator is NOT checked."},
    };
    Add({true, false, true}); // corrected only
    Add({true, true});
    FRequest.CorrectionClient = false;
    for (const TCase& c : cases) {
        FPrompter.Clear();
        FRequest.Irs = c.Irs;
        FRequest.CorrectionClient = c.Correction;
        // Taking away the G mark turns the first row into an original, which a correction client
        // does not report. The second row stays void throughout.
        if (c.Correction) {
            FTable.First();
            FTable.Edit();
            FTable.FieldByName("CorrectedG").SetAsBoolean(false);
            FTable.Post();
        }
        // Wage forms ignore the correction marks, so the row has to lose its e-file mark before
        // nothing is left to count.
        if (!c.Irs) {
            FTable.First();
            FTable.Edit();
            FTable.FieldByName("Mag").SetAsBoolean(false);
            FTable.Post();
        }
        // Having nothing to report shows a message and then throws. A return value of false is
        // kept for the user who answers No to the warning.
        EXPECT_THROW(CountEfileReturns(FRequest, FCounts), EAbort);
        ASSERT_EQ(FPrompter.Count(), 1);
        EXPECT_TRUE(FPrompter.Last().Text.startsWith("There are no returns to report?\r\n\r\nRecall"));
        EXPECT_TRUE(FPrompter.Last().Text.endsWith(c.Ending)) << FPrompter.Last().Text.toStdString();
    }
}

TEST_F(EfilePreparationTest, MissingTinWarningShowsThePercentageAndNoStops)
{
    Add({}, 3);
    // A TIN of three spaces counts as missing. One of four records gives the 25.00% in the text.
    Add({true, false, false, false, "   "});
    FPrompter.Answer(idNo);
    EXPECT_FALSE(CountEfileReturns(FRequest, FCounts));
    ASSERT_EQ(FPrompter.Count(), 1);
    const TPromptRequest& box = FPrompter.Last();
    EXPECT_EQ(box.Caption, "CAUTION: Form \"1099-MISC Miscellaneous Income\" is Missing TINs");
    EXPECT_TRUE(box.Text.startsWith("Total records to be reported = 4\r\nTotal records requiring TINS = 1\r\n\r\n"
                                    "Percentage of TINS missing = 25.00%\r\n\r\nTIP:"))
        << box.Text.toStdString();
    EXPECT_TRUE(box.Text.endsWith("Do you still want to report these records?"));
    EXPECT_EQ(box.Buttons, TPromptButtons::YesNo);
    EXPECT_EQ(box.Icon, TPromptIcon::Exclamation);
    // The same rows are counted again, and this time the answer lets the count succeed.
    FPrompter.Answer(idYes);
    EXPECT_TRUE(CountEfileReturns(FRequest, FCounts));
}

TEST_F(EfilePreparationTest, WageFormsCountEveryMarkedReturnWithoutTheWarning)
{
    // For wage forms the return marked G counts among the originals, and the two empty TINs raise
    // no question.
    FRequest.Irs = false;
    Add({true, false, true, false, ""});
    Add({true, false, false, false, ""});
    ASSERT_TRUE(CountEfileReturns(FRequest, FCounts));
    EXPECT_EQ(FCounts.Originals, 2);
    EXPECT_EQ(FPrompter.Count(), 0);
}

TEST_F(EfilePreparationTest, NoticeOnlyAboveFiveThousandRecords)
{
    // One transaction spares the database a commit for each of the 5000 rows.
    FTemp.Db().startTransaction();
    Add({}, 5000);
    FTemp.Db().commit();
    ASSERT_TRUE(CountEfileReturns(FRequest, FCounts));
    EXPECT_TRUE(FNotices.isEmpty());
    // This is record 5001, the first above the limit; at exactly 5000 no notice appears.
    Add({});
    ASSERT_TRUE(CountEfileReturns(FRequest, FCounts));
    EXPECT_EQ(FNotices, QStringList{"Preparing 1099-MISC Miscellaneous Income|Please wait..."});
}

TEST(EfileOptions, IrsDialogGetsCaptionCountsAndPreselection)
{
    TScopedScriptedPrompter prompter;
    TfmSelectDrive irs;
    TfmSelectDriveW2 w2;
    TfmSelectDriveW2c w2c;
    int shown = 0;
    // Accepts the dialog without a user and counts the calls. The total of 5 checked at the end is
    // the four cases plus the W-2C dialog.
    const auto accept = [&](QDialog&) { ++shown; return int(QDialog::Accepted); };
    struct TCase {
        TEfileCounts Counts;
        int Selected;
    };
    // The counts are originals, G and C. Originals win when there are some; otherwise the one kind
    // present is chosen, and {0, 3, 2} leaves nothing selected. The same dialog serves all four
    // cases, so a selection left from the case before would show.
    const std::vector<TCase> cases{{{5, 1, 1}, 0}, {{0, 3, 0}, 1}, {{0, 0, 2}, 2}, {{0, 3, 2}, -1}};
    for (const TCase& c : cases) {
        prompter.OnDialog(accept);
        EXPECT_EQ(ShowEfileOptions(c.Counts, "1099-MISC", "1099-MISC Income", "2012", {&irs, &w2, &w2c}),
                  QDialog::Accepted);
        EXPECT_EQ(irs.windowTitle(), "Electronic Reporting Options (1099-MISC Income)");
        EXPECT_EQ(irs.FileType(), c.Selected);
        // A file type can be chosen only if it has at least one return.
        EXPECT_EQ(irs.FileTypeEnabled(0), c.Counts.Originals > 0);
        EXPECT_EQ(irs.FileTypeEnabled(1), c.Counts.CorrectedG > 0);
        EXPECT_EQ(irs.FileTypeEnabled(2), c.Counts.CorrectedC > 0);
        EXPECT_EQ(irs.lbCorrectedG->text(), QString::number(c.Counts.CorrectedG));
    }
    EXPECT_EQ(irs.FormName, "1099-MISC");
    EXPECT_EQ(irs.DefaultReportingYear, "2012");
    prompter.OnDialog(accept);
    // The form name decides which of the three dialogs is used, so "W-2C" must fill and show the
    // last one.
    ShowEfileOptions({}, "W-2C", "W-2c Corrected", "2012", {&irs, &w2, &w2c});
    EXPECT_EQ(w2c.windowTitle(), "Electronic Reporting Options (W-2c Corrected)");
    EXPECT_EQ(w2c.FormName, "W-2C");
    EXPECT_EQ(shown, 5);
}

TEST(EfileOptions, WageFormsShowTheirOwnDialogsForReal)
{
    TScopedConfigHome profile;
    TScopedProgramHome home;
    // The folders are set before the dialogs are built, and the destinations expected at the end
    // are read from the same settings.
    SetProgramFolders(home.Path());
    TfmSelectDrive irs;
    TfmSelectDriveW2 w2;
    TfmSelectDriveW2c w2c;
    TRealDialogs dialogs;
    QStringList lists;
    // Runs inside the open dialog: it notes the length of the state list and then presses Cancel.
    // It is queued twice, once for each dialog. The list is found by its object name, so renaming
    // it breaks the lookup.
    const auto cancel = [&](QWidget& window) {
        lists << QString::number(window.findChild<QListWidget*>(QStringLiteral("StateList"))->count());
        ClickButton(window, "bCancel");
    };
    dialogs.Then(cancel).Then(cancel);
    EXPECT_EQ(ShowEfileOptions({}, "W-2", "W-2 Wage and Tax Statement", "2012", {&irs, &w2, &w2c}),
              QDialog::Rejected);
    EXPECT_EQ(ShowEfileOptions({}, "W-2C", "W-2c Corrected", "2012", {&irs, &w2, &w2c}), QDialog::Rejected);
    EXPECT_EQ(dialogs.Shown(), QStringList({"Electronic Reporting Options (W-2 Wage and Tax Statement)",
                                            "Electronic Reporting Options (W-2c Corrected)"}));
    EXPECT_EQ(lists, QStringList({"62", "62"}));
    // The destination is set even though the dialog was cancelled. It uses forward slashes and
    // ends with one.
    EXPECT_EQ(w2.GetDestinationFolder(), QDir::fromNativeSeparators(ProgramFolders().SsaW2Dir) + u'/');
    EXPECT_EQ(w2c.GetDestinationFolder(), QDir::fromNativeSeparators(ProgramFolders().SsaW2cDir) + u'/');
}
