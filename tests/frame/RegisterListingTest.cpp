// Register listings over a form table: lines, marks, the hash of the TINs,
// the three exception modes and the output choice.
#include "frame/RegisterListing.h"

#include "foundation/fmControlReportDlg.h"
#include "platform/Abort.h"
#include "platform/Table.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDatabase.h"

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Posts a few rows to a form table, runs Trpt1099Register over it and reads back the texts of the
// prepared pages. The listing works on the very table it is given, so a mode switch narrows FTable
// itself, and the end of the listing has to lift that filter again. Pages can be read only after
// Prepare. The output dialog is checked apart from the table: a scripted answer picks an item,
// which decides the result, or rejects the dialog, which raises EAbort.
struct TListed {
    QString Name, Tin;
    bool Void = false, G = false, C = false;
    QString BulkResult{};
    QString Cfsp = QStringLiteral("01");
};

// FTable is declared after FTemp and so is destroyed first, while the database it points to still
// lives. Each test starts with an empty table ordered by IX_COUNTER, the order of adding.
class RegisterListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TTableDef def;
        def.Name = "T00AABC";
        def.Fields = {{"Counter", TFieldType::AutoInc}, {"Name1", TFieldType::String, 40},
                      {"Name2", TFieldType::String, 40}, {"NameControl", TFieldType::String, 4},
                      {"TIN", TFieldType::String, 9}, {"TINType", TFieldType::String, 3},
                      {"Street", TFieldType::String, 40}, {"City", TFieldType::String, 40},
                      {"State", TFieldType::String, 2}, {"Zip", TFieldType::String, 5},
                      {"ZipExt", TFieldType::String, 4}, {"Foreign", TFieldType::Boolean},
                      {"Street3", TFieldType::String, 40}, {"Account", TFieldType::String, 20},
                      {"Apartment", TFieldType::String, 8}, {"DeliveryPoint", TFieldType::String, 2},
                      {"Void", TFieldType::Boolean}, {"CorrectedG", TFieldType::Boolean},
                      {"CorrectedC", TFieldType::Boolean}, {"BULKTINRESULT", TFieldType::String, 1},
                      {"CFSP", TFieldType::String, 2}};
        def.Indexes = {{"IX_COUNTER", {"Counter"}, ixPrimary}, {"IX_TIN", {"TIN"}, ixNone}};
        FTemp.Db().createTable(def);
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(def.Name);
        FTable.SetIndexName("IX_COUNTER");
        FTable.Open();
    }

    void Add(const TListed& r)
    {
        FTable.Append();
        FTable.FieldByName("Name1").SetAsString(r.Name);
        FTable.FieldByName("TIN").SetAsString(r.Tin);
        FTable.FieldByName("TINType").SetAsString("SSN");
        // The blanks around the street are there to be trimmed: the listing is expected to hold "1
        // MAIN ST".
        FTable.FieldByName("Street").SetAsString(" 1 MAIN ST ");
        FTable.FieldByName("City").SetAsString("DAYTON");
        FTable.FieldByName("Void").SetAsBoolean(r.Void);
        FTable.FieldByName("CorrectedG").SetAsBoolean(r.G);
        FTable.FieldByName("CorrectedC").SetAsBoolean(r.C);
        FTable.FieldByName("BULKTINRESULT").SetAsString(r.BulkResult);
        FTable.FieldByName("CFSP").SetAsString(r.Cfsp);
        FTable.Post();
    }

    // Pages are numbered from 1, and their texts are joined into one list, so a test need not know
    // on which page a text falls.
    QStringList Texts(TReport& report)
    {
        QStringList texts;
        for (int page = 1; page <= report.PageCount(); ++page)
            texts += report.Page(page).Texts();
        return texts;
    }

    // The padded name has to come out as "ACME PAY (ABC)", and the TIN is formatted by its type,
    // as 12-3456789 for an EIN.
    TRegisterClient Client() const { return {" ACME PAY ", "ABC", "2012", "123456789", "EIN", false}; }

    TScopedScriptedPrompter FPrompter;
    TTempDatabase FTemp;
    TTable FTable;
};

} // namespace

TEST_F(RegisterListingTest, LinesMarksAndTheHashOfNonVoidTins)
{
    Add({"ALPHA", "000000010"});
    Add({"BETA", "000000020", true});               // void: listed, not hashed
    Add({"GAMMA", "00000003X", false, true});       // not numeric: adds nothing
    Add({"DELTA", "000000040", false, true, true}); // both marks: (C)
    Trpt1099Register listing(FTable, Client(), "1099-MISC Register Listing");
    listing.Report.Prepare();
    const QStringList texts = Texts(listing.Report);
    for (const char* text : {"1099-MISC Register Listing (2012)", "ACME PAY (ABC)", "Taxpayer ID 12-3456789",
                             "Recipient's Name", "ALPHA", "000-00-0010", "1 MAIN ST", "VOID", "(G)", "(C)",
                             "Total recipients recorded:", "4", "Hash of Taxpayer ID:", "50"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text << "\n" << texts.join('|').toStdString();
    // ALPHA gives 10 and DELTA 40; void BETA and non-numeric GAMMA add nothing, so the sum is 50.
    // The count of recipients is still 4, as it takes in every row listed.
    EXPECT_EQ(listing.FHashOfTin, 50);
    // A second generation (the print after a preview) starts the hash again.
    listing.Report.Prepare();
    // If the sum were carried over, the second pass would leave 100 here.
    EXPECT_EQ(listing.FHashOfTin, 50);
}

TEST_F(RegisterListingTest, SubtitleByIndexName)
{
    Trpt1099Register listing(FTable, Client());
    EXPECT_EQ(listing.SubTitle(), "Sorting Preference");
    // The subtitle is worked out from the table's current index at each call, so the same listing
    // follows the change.
    FTable.SetIndexName("IX_TIN");
    EXPECT_EQ(listing.SubTitle(), "Sorted by Taxpayer ID");
}

TEST_F(RegisterListingTest, ModesFilterRetitleAndSwitchTheChildBand)
{
    // Each mode has exactly one row to find: an empty TIN, a bulk result of "3" and an empty CFSP.
    // OK5 has a bulk result too, but "5" is no error, so it must turn up in none of them.
    Add({"NOTIN", ""});
    Add({"ERR", "000000001", false, false, false, "3"});
    Add({"OK5", "000000002", false, false, false, "5"});
    Add({"NOCFSP", "000000003", false, false, false, "", ""});
    struct TCase {
        // A pointer to the switching method lets one loop run the same checks for the three modes.
        void (Trpt1099Register::*Switch)(bool);
        QString Title;
        QString Only;
        bool Child;
    };
    const std::vector<TCase> cases{
        {&Trpt1099Register::SetMissingTinMode, "1099-MISC Missing TIN Register", "NOTIN", false},
        {&Trpt1099Register::SetTinErrorMode, "1099-MISC TIN Matching Error Register", "ERR", false},
        {&Trpt1099Register::SetCfspExceptionMode, "1099-MISC CFSP Exception Register", "NOCFSP", true},
    };
    for (const TCase& c : cases) {
        {
            // The listing lives only in this inner block. Its destructor has to clear the filter,
            // which is what the two checks after the block look at; otherwise the next mode would
            // start from a narrowed table.
            Trpt1099Register listing(FTable, Client(), "1099-MISC Register Listing");
            (listing.*c.Switch)(true);
            EXPECT_EQ(listing.Report.Title, c.Title);
            EXPECT_EQ(listing.Report.Detail().Child()->Enabled, c.Child);
            EXPECT_EQ(FTable.RecordCount(), 1) << c.Title.toStdString();
            FTable.First();
            EXPECT_EQ(FTable.FieldByName("Name1").AsString(), c.Only);
        }
        EXPECT_FALSE(FTable.Filtered());
        EXPECT_EQ(FTable.RecordCount(), 4);
    }
    // From "1099-MISC Register Listing" the form's name is kept in front of the mode's words; the
    // bare "Listing" has no such name to keep.
    EXPECT_EQ(Trpt1099Register::ModeTitle("Listing", "Missing TIN Register"), "Missing TIN Register");
}

TEST_F(RegisterListingTest, EmptyListingPrintsHeadersAndTellsSo)
{
    Trpt1099Register listing(FTable, Client(), "1099-MISC Register Listing");
    // No row was added, yet Prepare must still produce a page with the title on it.
    listing.SetMissingTinMode(true);
    listing.Report.Prepare();
    EXPECT_TRUE(Texts(listing.Report).contains("1099-MISC Missing TIN Register (2012)"));
    QStringList notices;
    listing.ReportAfterPreview([&] { notices << "hide"; },
                               [&](const QString& title, const QString& text) { notices << title + "|" + text; });
    EXPECT_EQ(notices, (QStringList{"hide", "1099-MISC Missing TIN Register|There are no records to report"}));
}

TEST(ReportOutputChoice, CaptionsPrintNowAndCancel)
{
    TScopedScriptedPrompter prompter;
    TfmControlReportDlg dialog;
    prompter.OnDialog([](QDialog& d) {
        // The cast holds because the dialog shown is the TfmControlReportDlg passed to
        // AskReportOutput. Item 1 makes the call return true and item 0 false.
        static_cast<TfmControlReportDlg&>(d).SetItemIndex(1);
        return int(QDialog::Accepted);
    });
    bool truncate = true;
    EXPECT_TRUE(AskReportOutput(dialog, TReportOutputKind::ControlReport, "1099-MISC", &truncate));
    EXPECT_EQ(dialog.windowTitle(), "Control Report");
    prompter.OnDialog([](QDialog& d) {
        static_cast<TfmControlReportDlg&>(d).SetItemIndex(0);
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(AskReportOutput(dialog, TReportOutputKind::TinErrorRegister, "1099-MISC"));
    EXPECT_EQ(dialog.windowTitle(), "TIN Matching Error Register");
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    // Cancelling is not the same as answering false: it leaves by EAbort, so the caller's code
    // after the question does not run.
    EXPECT_THROW(AskReportOutput(dialog, TReportOutputKind::RegisterListing, "1099-MISC"), EAbort);
}
