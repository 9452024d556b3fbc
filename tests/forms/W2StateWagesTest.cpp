// The W-2 state and local wage report: its work table, its pages read as
// text (groups, footers, sums, details suppressed), and the command through
// the real window: the questions, the empty file, preview and print, and the
// work table gone however the run ends.
#include <QLabel>
#include <QTimer>

#include "FormsTestSupport.h"
#include "ReportPagesSupport.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/RW2StateWages.h"
#include "foundation/FormTypeTable.h"
#include "foundation/QRPrev.h"
#include "foundation/fmControlReportDlg.h"
#include "platform/Database.h"
#include "platform/MemTable.h"
#include "platform/PdfPrinter.h"
#include "platform/Query.h"

namespace {

// The W-2's row in the form type table: it gives the table prefix here and is the form that
// OpenForm opens further down.
constexpr int kStateWageW2Row = 26;
// Currency values are whole ten-thousandths, so 10000 is one dollar. BAKER's local tax of 1234 *
// 10000 / 100 is 123400, which prints as 12.34.
constexpr qint64 kStateWageDollar = 10000;

// The work tables left in the memory database.
QStringList StateWageTablesLeft()
{
    TQuery query(&TDatabase::memoryDatabase());
    // In LIKE an underscore matches exactly one character, so the pattern takes nine-character
    // names that end in W, such as 00004711W, and leaves the other tables out.
    query.SetSQL(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '________W'"));
    query.Open();
    QStringList names;
    for (query.First(); !query.Eof(); query.Next())
        names << query.FieldByName(QStringLiteral("name")).AsString();
    return names;
}

// Three employees in New York and Pennsylvania, a void one and one without a state line.
const std::vector<TReportValues> kStateWageLines = {
    {{"LastName", "ADAMS"}, {"FirstName", "AMY"}, {"TIN", "12345"}, {"State1", "NY"},
     {"State1Wages", ReportMoney(100 * kStateWageDollar)}, {"State1Tax", ReportMoney(5 * kStateWageDollar)}, {"Local1Type", "D"},
     {"State2", "PA"}, {"State2Wages", ReportMoney(400 * kStateWageDollar)}, {"Local2Type", "F"}, {"Local2", "PHILA"},
     {"Local2Wages", ReportMoney(400 * kStateWageDollar)}, {"Local2Tax", ReportMoney(16 * kStateWageDollar)}},
    {{"LastName", "CLARK"}, {"FirstName", "CAL"}, {"TIN", "333333333"}, {"State1", "NY"},
     {"State1Wages", ReportMoney(2000 * kStateWageDollar)}, {"Local1Type", "D"}, {"Local1", "ALBANY"},
     {"Local1Wages", ReportMoney(2000 * kStateWageDollar)}, {"Local1Tax", ReportMoney(20 * kStateWageDollar)}},
    {{"LastName", "BAKER"}, {"FirstName", "BEA"}, {"MiddleInitial", "Q"}, {"TIN", "222222222"}, {"State1", "NY"},
     {"State1Wages", ReportMoney(1000 * kStateWageDollar)}, {"Local1Type", "D"}, {"Local1", "ALBANY"},
     {"Local1Wages", ReportMoney(1000 * kStateWageDollar)}, {"Local1Tax", ReportMoney(1234 * kStateWageDollar / 100)}},
    {{"LastName", "VOID"}, {"TIN", "444444444"}, {"Void", true}, {"State1", "NY"},
     {"State1Wages", ReportMoney(9000 * kStateWageDollar)}},
    {{"LastName", "NOSTATE"}, {"TIN", "555555555"}, {"Wages", ReportMoney(9000 * kStateWageDollar)}},
};

// Reads the report without a window. A test first calls Gather, which puts the W-2s into FTable
// and the work lines drawn from them into FWork, and then Pages, which prints FWork to a list of
// texts. Pages changes no rows, so one test may call it again with other options.
class W2StateWagePages : public ReportPagesTest {
protected:
    void SetUp() override
    {
        Open(CreateW2Table, QLatin1String(FormTypeRow(kStateWageW2Row).TablePrefix));
        // The number becomes the table's name, 00004711W. The definition has to come before
        // CreateTable, which builds the table from it.
        DefineStateWageTable(FWork, 4711);
        FWork.CreateTable();
        FWork.Open();
    }
    void TearDown() override { FWork.DeleteTable(); }
    // The report over the work table in state order, generated.
    QStringList Pages(bool suppress, bool suppressDashes = false)
    {
        // The report gets a table object of its own on the same memory table, opened with the
        // state index. That index puts equal states and localities next to each other, which the
        // group footers need.
        FWork.Close();
        TTable work(&TDatabase::memoryDatabase());
        work.SetTableName(FWork.TableName());
        work.SetIndexName(QStringLiteral("IX_STATE"));
        work.Open();
        // The blanks around the name are there on purpose: the header is expected to read "ACME
        // PAY (ACME)", so they have to be trimmed. The type EIN makes the number print as
        // 12-3456789 instead of in the pattern of an SSN.
        TRegisterClient client{QStringLiteral(" ACME PAY "), QStringLiteral("ACME"), QStringLiteral("2012"),
                               QStringLiteral("123456789"), QStringLiteral("EIN"), suppressDashes};
        TrptW2StateWage report(work, client);
        // Must be set before Prepare, which generates the pages that Texts then reads.
        report.SetSuppressDetails(suppress);
        report.Report.Prepare();
        return Texts(report.Report);
    }
    // AddStateWageRows runs once, after the last W-2 is stored, because it goes through the whole
    // W-2 table.
    void Gather(const std::vector<TReportValues>& rows)
    {
        for (const TReportValues& row : rows)
            Add(row);
        AddStateWageRows(FTable, FWork);
    }
    TMemTable FWork;
};

// The texts that follow `text`, `count` of them.
QStringList StateWageTextsAfter(const QStringList& texts, const QString& text, int count)
{
    // Finds the first text equal to the whole of `text`, not one that merely contains it. For a
    // name with several detail lines this is the line of the first state: ADAMS is found under NY,
    // not PA.
    const qsizetype at = texts.indexOf(text);
    EXPECT_GE(at, 0) << text.toStdString();
    // A missing text has already failed the expectation above; the empty list lets the caller's
    // comparison fail too, without an index of -1. Near the end of the pages mid returns fewer
    // than `count` texts.
    return at < 0 ? QStringList() : texts.mid(at + 1, count);
}

} // namespace

TEST(W2StateWageTable, IsNamedByEightDigitsAndWWithThePartsFieldsAndIndexes)
{
    TMemTable table;
    DefineStateWageTable(table, 42);
    EXPECT_EQ(table.TableName(), "00000042W");
    // The same table is defined a second time with the largest number of eight digits. The checks
    // below therefore also show that a new definition replaces the old one: still eleven fields
    // and two indexes, not twice as many.
    DefineStateWageTable(table, 99999999);
    EXPECT_EQ(table.TableName(), "99999999W");
    QStringList fields;
    for (const TFieldDef& field : table.FieldDefs)
        fields << field.Name + u'/' + QString::number(field.Size);
    // The number after the slash is the field's size in characters; the counter and the amounts
    // have none and show 0.
    EXPECT_EQ(fields.join(u' '), "Counter/0 State/2 LastName/18 FirstName/15 MiddleInitial/1 TIN/9 StateWages/0 "
                                 "StateTax/0 Local/9 LocalWages/0 LocalTax/0");
    ASSERT_EQ(table.IndexDefs.size(), 2u);
    EXPECT_EQ(table.IndexDefs[0].Name, "IX_COUNTER");
    EXPECT_EQ(table.IndexDefs[0].Options, unsigned(ixPrimary | ixUnique));
    EXPECT_EQ(table.IndexDefs[1].Name, "IX_STATE");
    // State and Local lead because the report breaks its groups on them; the name parts only order
    // the employees within a locality.
    EXPECT_EQ(table.IndexDefs[1].Fields.join(u';'), "State;Local;LastName;FirstName;MiddleInitial");
    EXPECT_EQ(table.IndexDefs[1].Options, unsigned(ixCaseInsensitive));
}

TEST_F(W2StateWagePages, GroupsByStateAndLocalityWithTheirTotals)
{
    Gather(kStateWageLines);
    // Four lines come from five W-2s: ADAMS gives one for NY and one for PA, CLARK and BAKER one
    // each, and NOSTATE, who has only federal wages, gives none.
    EXPECT_EQ(FWork.RecordCount(), 4); // both of ADAMS's lines, none of the void W-2
    const QStringList texts = Pages(false);

    EXPECT_TRUE(texts.contains("State and Local Wage Report (2012)"));
    EXPECT_TRUE(texts.contains("ACME PAY (ACME)"));
    EXPECT_TRUE(texts.contains("Taxpayer ID 12-3456789"));
    for (const char* caption : {"ST", "Last Name", "First Name", "M", "      SSN      ", "State Wages", "State Tax",
                                "\u00b9 Locality", "Local Wages", "Local Tax"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(caption))) << caption;
    // A detail line: its state first, zeros blank, the dollar sign a blank.
    EXPECT_EQ(StateWageTextsAfter(texts, "BAKER", 7), QStringList({"BEA", "Q", "222-22-2222", " 1,000.00", "D:ALBANY", " 1,000.00",
                                                      " 12.34"}));
    // The stored TIN 12345 is filled with zeros on the left to nine digits before the dashes go
    // in. ADAMS has a locality type but no locality in New York, which leaves "D:".
    EXPECT_EQ(StateWageTextsAfter(texts, "ADAMS", 5), QStringList({"AMY", "000-01-2345", " 100.00", " 5.00", "D:"}));
    // The footers in the index's order, each group's sums started again.
    const QStringList footers = {"1 NY / D: EMPLOYEE", "2 NY / D:ALBANY EMPLOYEES", "NY TOTALS",
                                 "1 PA / F:PHILA EMPLOYEE", "PA TOTALS", "GRAND TOTALS"};
    // Each footer must stand further on than the one before. Starting at -1 allows the first at
    // index 0, and a missing footer, also -1, can never pass.
    qsizetype last = -1;
    for (const QString& footer : footers) {
        const qsizetype at = texts.indexOf(footer);
        EXPECT_GT(at, last) << footer.toStdString();
        last = at;
    }
    // A locality's footer sums only the local amounts. ADAMS's 100.00 of state wages therefore
    // show up in the NY totals but not here, and a sum of zero prints as .00 where a detail line
    // would be blank.
    EXPECT_EQ(StateWageTextsAfter(texts, "1 NY / D: EMPLOYEE", 2), QStringList({".00", ".00"}));
    // CLARK's 2,000.00 and BAKER's 1,000.00 make 3,000.00; their taxes of 20.00 and 12.34 make
    // 32.34.
    EXPECT_EQ(StateWageTextsAfter(texts, "2 NY / D:ALBANY EMPLOYEES", 2), QStringList({"3,000.00", "32.34"}));
    // State wages, state tax, local wages, local tax. The wages are 100.00 + 2,000.00 + 1,000.00;
    // the 9,000.00 of the void W-2 would show here if it were counted.
    EXPECT_EQ(StateWageTextsAfter(texts, "NY TOTALS", 4), QStringList({"3,100.00", "5.00", "3,000.00", "32.34"}));
    // PA starts from zero again: had the NY sums been carried over, the wages would read 3,500.00
    // here.
    EXPECT_EQ(StateWageTextsAfter(texts, "PA TOTALS", 4), QStringList({"400.00", ".00", "400.00", "16.00"}));
    // The sums of both states: 3,100.00 + 400.00 in state wages, 3,000.00 + 400.00 in local wages
    // and 32.34 + 16.00 in local tax. The legend of the locality codes follows as the next text.
    EXPECT_EQ(StateWageTextsAfter(texts, "GRAND TOTALS", 5), QStringList({"3,500.00", "5.00", "3,400.00", "48.34",
                                                             "\u00b9 Locality Codes: C = City, D = County, E = School, "
                                                             "F = Other"}));
    EXPECT_FALSE(texts.contains("VOID"));
    EXPECT_FALSE(texts.contains("NOSTATE"));
}

TEST_F(W2StateWagePages, SuppressedDetailsLeaveTheTotalsAndSayItInTheHeader)
{
    Gather(kStateWageLines);
    const QStringList texts = Pages(true);
    EXPECT_TRUE(texts.contains("Taxpayer ID 12-3456789 -- Details Suppressed"));
    EXPECT_FALSE(texts.contains("ADAMS"));
    EXPECT_FALSE(texts.contains("BAKER"));
    // The same sums as with details: a suppressed line is not printed but still counts.
    EXPECT_EQ(StateWageTextsAfter(texts, "2 NY / D:ALBANY EMPLOYEES", 2), QStringList({"3,000.00", "32.34"}));
    EXPECT_EQ(StateWageTextsAfter(texts, "GRAND TOTALS", 4), QStringList({"3,500.00", "5.00", "3,400.00", "48.34"}));
}

TEST_F(W2StateWagePages, WithDashesSuppressedTheSsnPrintsAsStored)
{
    Gather({{{"LastName", "ADAMS"}, {"TIN", "12345"}, {"State1", "NY"}},
            {{"LastName", "BLANK"}, {"TIN", ""}, {"State1", "NY"}}});
    // Empty texts are not on the page: after the name comes the TIN, then the locality.
    EXPECT_EQ(StateWageTextsAfter(Pages(false, true), "ADAMS", 2), QStringList({"12345", ":"}));
    const QStringList dashed = Pages(false);
    EXPECT_EQ(StateWageTextsAfter(dashed, "ADAMS", 1), QStringList({"000-01-2345"}));
    EXPECT_EQ(StateWageTextsAfter(dashed, "BLANK", 1), QStringList({":"})); // a blank TIN prints blank
    // Filling a blank TIN with zeros, as is done for 12345, would print this number.
    EXPECT_FALSE(dashed.contains("000-00-0000"));
}

// ---- The command through the window -------------------------------------------------------------

namespace {

// Runs the command in the real W-2 window. A test opens the window with OpenW2, queues the answers
// with Choose, starts the command and ends with ExpectCleanedUp, which holds for a report, a
// cancel and a failure alike. The answers are used in the order they were queued, so they must be
// in place before the command starts.
class W2StateWageCommand : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        for (const auto& [field, value] : {std::pair{"TaxYear", "2012"}, {"TIN", "123456789"}, {"TINType", "EIN"},
                                           {"Name1", "ACME TOOLS"}})
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), QLatin1String(value));
        // Reports go to the PDF printer, so that a print run leaves a file the test can look for.
        PrinterSettings().GDIReport = PdfPrinterName;
    }
    TfwW2* OpenW2(const std::vector<TReportValues>& rows)
    {
        // The list is empty, so no returns come from AddReturns. The loop below appends them
        // instead, because rows of type TReportValues do not fit its parameter.
        std::vector<std::initializer_list<std::pair<const char*, QVariant>>> none;
        AddReturns(kStateWageW2Row, QStringLiteral("ACME"), none);
        for (const TReportValues& row : rows) {
            TTable table(&Module().ZOZEVidiRuroBase);
            table.SetTableName(FormTypeRow(kStateWageW2Row).TablePrefix + QStringLiteral("ACME"));
            table.Open();
            table.Append();
            table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
            for (const auto& [name, value] : row)
                table.FieldByName(QLatin1String(name)).SetValue(value);
            table.Post();
        }
        // The window opens after the rows are posted, so it starts on them. The cast gives null
        // for a window of another class; the expectation does not stop the test, which is why each
        // caller asserts the pointer again.
        auto* window = qobject_cast<TfwW2*>(OpenForm(kStateWageW2Row));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The output dialog answered (0 preview, 1 print), then the suppress question.
    void Choose(int item, int suppress, const QString& pdf = QString())
    {
        TPdfPrinterValues values;
        // With the save dialog bypassed the printer writes straight to OutputFile. A dialog here
        // would use up an answer meant for the report.
        values.BypassSaveAs = true;
        values.OutputFile = pdf.isEmpty() ? FDir.filePath(QStringLiteral("wages.pdf")) : pdf;
        WritePdfPrinterValues(values);
        // `item` is captured by value because the handler runs later, when Choose has returned.
        // The cast is unchecked: the next dialog to open has to be the output dialog.
        prompter.OnDialog([this, item](QDialog& d) {
            auto& dialog = static_cast<TfmControlReportDlg&>(d);
            FCaption = dialog.windowTitle();
            dialog.SetItemIndex(item);
            return int(QDialog::Accepted);
        });
        prompter.Answer(suppress);
    }
    // The state to be found after any run: no work table in the memory database, the shared work
    // table closed, the window no longer printing and browsing the same return as before, and no
    // wait cursor left over.
    void ExpectCleanedUp(TfwW2* window, int counter)
    {
        EXPECT_TRUE(StateWageTablesLeft().isEmpty());
        EXPECT_FALSE(FWDM->WorkTable.Active());
        EXPECT_FALSE(window->State().Printing);
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), counter);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    static int Current(TfwW2* window) { return window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(); }
    QTemporaryDir FDir;
    QString FCaption;
};

} // namespace

TEST_F(W2StateWageCommand, AFileWithoutStateLinesSaysSoAndLeavesNoWorkTable)
{
    TfwW2* window = OpenW2({{{"TIN", "111111111"}, {"Wages", ReportMoney(kStateWageDollar)}}});
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    Choose(0, idNo);
    // Answers the message that there is nothing to report, which comes after the suppress
    // question.
    prompter.Answer(idOK);
    Press(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FCaption, "State and Local Wage Report");
    // Stops the test if a request is missing, since the list is indexed below. The output dialog
    // is not part of this count.
    ASSERT_EQ(prompter.Count(), 2);
    const TPromptRequest& question = prompter.Requests()[0];
    EXPECT_EQ(question.Text, "Do you want to suppress details?");
    EXPECT_EQ(question.Caption, "State and Local Wage Report");
    EXPECT_EQ(question.Buttons, TPromptButtons::YesNoCancel);
    EXPECT_EQ(question.DefaultButton, idNo);
    EXPECT_EQ(question.Icon, TPromptIcon::Question);
    const TPromptRequest& none = prompter.Requests()[1];
    EXPECT_EQ(none.Text, "No State or Local wages to report.");
    EXPECT_EQ(none.Caption, "State and Local Wage Report");
    EXPECT_EQ(none.Icon, TPromptIcon::Information);
    ExpectCleanedUp(window, counter);
}

TEST_F(W2StateWageCommand, CancelAtEitherQuestionMakesNothing)
{
    TfwW2* window = OpenW2(kStateWageLines);
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    // The first run ends at the output dialog, so the suppress question is never asked and the
    // count stays 0. The second run accepts the dialog and cancels the question, which makes it 1.
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    Trigger(window, QStringLiteral("muMainFileStateLocalWageReport"));
    EXPECT_EQ(prompter.Count(), 0);
    Choose(0, idCancel);
    Trigger(window, QStringLiteral("muMainFileStateLocalWageReport"));
    EXPECT_EQ(prompter.Count(), 1);
    ExpectCleanedUp(window, counter);
}

TEST_F(W2StateWageCommand, ThePreviewReadsTheWorkTableUntilItCloses)
{
    TfwW2* window = OpenW2(kStateWageLines);
    ASSERT_NE(window, nullptr);
    // Leaves the first return, so that the counter check at the end fails if the command goes
    // through the returns and does not come back to the current one.
    window->Returns().Last();
    const int counter = Current(window);
    Choose(0, idYes);
    bool seen = false;
    // Trigger does not return while the preview is open, so the checks have to run from a timer
    // inside its event loop. The function starts itself again every 10 ms until the preview is
    // visible and has all its pages. It refers to itself and to `seen` by reference, which holds
    // because both outlive Trigger.
    std::function<void()> poll = [&] {
        TrptPreview* preview = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<TrptPreview*>(widget); shown && shown->isVisible())
                preview = shown;
        if (!preview || !preview->Completed()) {
            QTimer::singleShot(10, poll);
            return;
        }
        // Without this flag the test would pass even if no preview ever opened and none of the
        // checks below ran.
        seen = true;
        EXPECT_EQ(StateWageTablesLeft().size(), 1);
        EXPECT_TRUE(FWDM->WorkTable.Active());
        EXPECT_EQ(FWDM->WorkTable.IndexName(), "IX_STATE");
        // The same four lines as in the page test, now read while the preview is still showing
        // them.
        EXPECT_EQ(FWDM->WorkTable.RecordCount(), 4);
        EXPECT_TRUE(window->State().Printing);
        // Closing the preview lets Trigger return; only then may the work table go.
        preview->sbCloseClick();
    };
    QTimer::singleShot(0, poll);
    Trigger(window, QStringLiteral("muMainFileStateLocalWageReport"));
    EXPECT_TRUE(seen);
    ExpectCleanedUp(window, counter);
}

TEST_F(W2StateWageCommand, PrintingWritesThePagesAndAFailingPrintStillDeletesTheWorkTable)
{
    TfwW2* window = OpenW2(kStateWageLines);
    ASSERT_NE(window, nullptr);
    const int counter = Current(window);
    Choose(1, idNo);
    Trigger(window, QStringLiteral("muMainFileStateLocalWageReport"));
    EXPECT_TRUE(QFileInfo::exists(FDir.filePath(QStringLiteral("wages.pdf"))));
    ExpectCleanedUp(window, counter);

    // The folder does not exist, so the printer cannot create its file and the run fails after the
    // work table has been made.
    Choose(1, idNo, FDir.filePath(QStringLiteral("missing/folder/wages.pdf")));
    // The handler is called directly: Qt does not support exceptions thrown through its signals
    // and slots, and here the exception has to reach the macro.
    EXPECT_ANY_THROW(window->muMainFileStateWageReportClick());
    ExpectCleanedUp(window, counter);
}
