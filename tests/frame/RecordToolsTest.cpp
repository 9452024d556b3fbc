// Record tools: the filers of a TIN across every client table, the user
// information of a return, the address lookup page.
#include "frame/AddressVerification.h"
#include "frame/uLocateFilers.h"
#include "frame/uUserInfo.h"

#include "platform/PdfPrinter.h"
#include "platform/Table.h"
#include "support/ScopedConfigHome.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDatabase.h"

#include <QDateTime>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

TTableDef FormTable(const QString& name, bool w2c = false)
{
    TTableDef def;
    def.Name = name;
    def.Fields = {{"Counter", TFieldType::AutoInc}, {"Id", TFieldType::String, 8},
                  {w2c ? "SSN" : "TIN", TFieldType::String, 9}, {"Void", TFieldType::Boolean},
                  {"CreateUser", TFieldType::String, 20}, {"CreateDate", TFieldType::DateTime}};
    // A W-2C table gets no TinType field, which is why AddReturn looks for the field before
    // filling it.
    if (!w2c)
        def.Fields.push_back({"TinType", TFieldType::String, 3});
    def.Indexes = {{"IX_COUNTER", {"Counter"}, ixPrimary}};
    return def;
}

// An empty isVoid leaves the Void field untouched, so a test can tell a missing value from false.
// For a table made with w2c the caller must pass "SSN" as tinColumn, as such a table has no TIN
// field.
void AddReturn(TDatabase& db, const QString& table, const QString& id, const QString& tin,
               std::optional<bool> isVoid, const char* tinColumn = "TIN")
{
    TTable t(&db);
    t.SetTableName(table);
    t.Open();
    t.Append();
    t.FieldByName("Id").SetAsString(id);
    t.FieldByName(tinColumn).SetAsString(tin);
    if (isVoid)
        t.FieldByName("Void").SetAsBoolean(*isVoid);
    if (t.FindField("TinType"))
        t.FieldByName("TinType").SetAsString("SSN");
    t.Post();
}

} // namespace

TEST(LocateFilers, ClientTablesOfEveryFormTypeAndNoBareOrOtherTables)
{
    // T00A is a prefix with no client code behind it, and TW3CABC and Clients belong to no form
    // type searched. The other four come back sorted by name, whatever order they were given in.
    EXPECT_EQ(ClientFormTables({"T00AXYZ", "T00A", "TW3CABC", "T0W2ABC", "Clients", "TW2CABC", "T001ABC"}),
              (QStringList{"T001ABC", "T00AXYZ", "T0W2ABC", "TW2CABC"}));
}

TEST(LocateFilers, NonVoidReturnsOfEveryClientTableWithTheTinBound)
{
    TTempDatabase temp;
    TDatabase& db = temp.Db();
    for (const char* name : {"T00AABC", "T001ABC", "T00AXYZ", "T00A"})
        db.createTable(FormTable(name));
    db.createTable(FormTable("TW2CABC", true));
    AddReturn(db, "T00AABC", "ABC", "123456789", false);
    AddReturn(db, "T00AABC", "ABC", "123456789", true); // void: not listed
    // A Void field that was never filled counts as not void, so this return is listed.
    AddReturn(db, "T001ABC", "ABC", "123456789", std::nullopt);
    AddReturn(db, "T00AXYZ", "XYZ", "999999999", false);
    AddReturn(db, "T00A", "ABC", "123456789", false); // the bare prefix table is not searched
    AddReturn(db, "TW2CABC", "ABC", "123456789", false, "SSN");

    const std::vector<TFilerOfTin> filers = FindFilersOfTin(db, "123456789");
    // Five returns carry the TIN; the void one and the one in the bare table drop out, which
    // leaves three, ordered by table name and not by the order of adding.
    ASSERT_EQ(filers.size(), 3u);
    EXPECT_EQ(filers[0].TableName, "T001ABC");
    EXPECT_EQ(filers[1].TableName, "T00AABC");
    EXPECT_EQ(filers[2].TableName, "TW2CABC");
    EXPECT_EQ(filers[2].FormattedTin, "123-45-6789");
    // The quotes are part of the value compared, so no row matches. Pasted into the statement, the
    // same text would turn the condition true for every row.
    EXPECT_TRUE(FindFilersOfTin(db, "123456789' OR '1'='1").empty());

    TScopedScriptedPrompter prompter;
    TfmLocateFilers window;
    int shown = 0;
    prompter.OnDialog([&](QDialog&) { ++shown; return int(QDialog::Accepted); });
    QStringList notices;
    LocateFilers(&db, "123456789", "recipient", window,
                 {[&](const QString& t, const QString& x) { notices << t + "|" + x; }, [&] { notices << "hide"; }});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window.windowTitle(), "Filers Who Issued a (Non-Void) Return to TIN = 123456789");
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(window.ListView1->topLevelItem(0)->text(1), "1099-DIV");
    EXPECT_EQ(window.ListView1->topLevelItem(2)->text(1), "W-2C");
    // The search notice stands between two hides: an earlier notice is cleared first, and this one
    // is taken down when the search is over.
    EXPECT_EQ(notices, (QStringList{"hide", "Search Filers|Filers issuing returns to TIN 123456789", "hide"}));

    notices.clear();
    LocateFilers(&db, "  ", "employee", window,
                 {[&](const QString& t, const QString& x) { notices << t + "|" + x; }, [&] { notices << "hide"; }});
    // A TIN of blanks counts as none. The error notice is left standing with no hide after it, and
    // the window is not opened, so the count of dialogs stays at 1.
    EXPECT_EQ(notices, (QStringList{"hide", "Search Error|A TIN has not been specified for this employee"}));
    EXPECT_EQ(shown, 1);
}

TEST(LocateFilers, RowShowsFormNameAndTenDigitRecordNumber)
{
    TfmLocateFilers window;
    window.AddFiler("ABC", "T00AABC", "12-3456789", 42);
    window.AddFiler("ABC", "ZZZZABC", "", 1);
    EXPECT_EQ(window.ListView1->topLevelItem(0)->text(1), "1099-MISC");
    EXPECT_EQ(window.ListView1->topLevelItem(0)->text(3), "0000000042");
    // A table name of no known form type is shown whole in the form column.
    EXPECT_EQ(window.ListView1->topLevelItem(1)->text(1), "ZZZZABC");
}

TEST(UserInfo, PostedStampsAndNotYetPosted)
{
    TfmUserInfo window;
    window.SetRecordState(TDataSetState::Browse);
    window.SetCreateUser("pat");
    window.SetCreateDate(QDateTime(QDate(2013, 1, 28), QTime(14, 5, 9)));
    EXPECT_EQ(window.gsCreateUser->text(), "pat");
    EXPECT_EQ(window.gsCreateDate->text(), "Monday, January 28, 2013 @ 02:05:09 PM");
    // In the Insert state the stamps below are covered by the fixed text, even though users and
    // dates are given, since the record has not been posted.
    window.SetRecordState(TDataSetState::Insert);
    window.SetCreateUser("pat");
    window.SetUpdateUser("sam");
    window.SetCreateDate(QDateTime::currentDateTime());
    window.SetUpdateDate(QDateTime::currentDateTime());
    for (QLabel* label : {window.gsCreateUser, window.gsUpdateUser, window.gsCreateDate, window.gsUpdateDate})
        EXPECT_EQ(label->text(), "NOT YET POSTED");
}

TEST(AddressVerification, EveryFieldEncodedInItsOwnParameterOverHttps)
{
    // The host and the parts are trimmed, and the third part moves up to address2 because the
    // second is empty. The & and # of the street must be encoded: bare, the first would end the
    // parameter and the second would start a fragment, cutting off the rest of the query.
    const QUrl url = AddressLookupUrl(" tools.example.gov ", {"12 A&B #4 ST", "", " 4B ", "FORT WAYNE", "IN", "46802"});
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.host(), "tools.example.gov");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("address1", QUrl::FullyDecoded), "12 A&B #4 ST");
    EXPECT_EQ(query.queryItemValue("address2", QUrl::FullyDecoded), "4B");
    EXPECT_EQ(query.queryItemValue("city", QUrl::FullyDecoded), "FORT WAYNE");
    EXPECT_EQ(query.queryItemValue("zip", QUrl::FullyDecoded), "46802");
    EXPECT_FALSE(url.toString(QUrl::FullyEncoded).contains('#'));

    QUrl opened;
    int fallbacks = 0;
    VerifyAddress("tools.example.gov", {"1 MAIN", "SUITE 2", "9", "X", "IN", "1"},
                  [&](const QUrl& u) { opened = u; return false; }, [&] { ++fallbacks; });
    // With both parts given, the second keeps address2 and "9" does not replace it. The opener
    // returned false, which calls the fallback once.
    EXPECT_EQ(QUrlQuery(opened).queryItemValue("address2"), "SUITE 2");
    EXPECT_EQ(fallbacks, 1);
}

TEST(LocateFilers, PrintButtonPrintsTheListWithTheCaptionAsTitle)
{
    TScopedConfigHome config;
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
    TPdfPrinterValues values;
    values.BypassSaveAs = true;
    values.OutputFile = dir.filePath("filers.pdf");
    // These values must be written before the click: BypassSaveAs with OutputFile sends the print
    // straight to the file that pdftotext reads below.
    WritePdfPrinterValues(values);
    TfmLocateFilers window;
    window.SetTin("123456789");
    window.AddFiler("ABC", "T00AABC", "123-45-6789", 42);
    window.ReportPrinter = PdfPrinterName;
    QStringList notices;
    window.Hooks = {[&](const QString& t, const QString& x) { notices << t + "|" + x; }, [&] { notices << "hide"; }};
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
    window.RzToolButton1->click();
    EXPECT_EQ(notices, (QStringList{"hide", window.windowTitle() + "|Now printing on DAZOVIR"}));
    QProcess text;
    text.start("pdftotext", {"-layout", values.OutputFile, "-"});
    // The -1 waits without a time limit, so the whole output is there when it is read.
    text.waitForFinished(-1);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("0000000042")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Filers Who Issued a (Non-Void) Return to TIN = 123456789"));
}
