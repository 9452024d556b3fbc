/*
 * Runs the client register's report commands and checks the text that ends up on paper. Tests fill
 * the client and form tables, queue answers for the questions a command will ask, run the command,
 * then search the result. The fixture takes the place of the preview service: a finished report is
 * exported to PDF, turned back into text with pdftotext and kept in the fixture's fields, where
 * the checks read it. A few tests call the line-building functions or drive a dialog directly,
 * without a report.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ClientFixture.h"
#include "support/TestHelpers.h"
#include "clients/RClimst.h"
#include "clients/RRecipientMaster.h"
#include "clients/uActiveForms.h"
#include "clients/uRecipientMasterOptions.h"
#include "foundation/FWDMod.h"
#include "foundation/FormTables.h"
#include "foundation/FormTypeTable.h"
#include "foundation/PelmSystem.h"
#include "platform/PdfPrinter.h"
#include "platform/Report.h"
#include "platform/Table.h"

namespace {

// Waits up to 30 seconds and returns what pdftotext printed. When the tool can't be started the
// result is an empty string, so checks that a text is present fail while checks that it is absent
// would pass.
QString ReportsPdfText(const QString& file)
{
    QProcess process;
    // -layout keeps the columns of one printed row on one text line, which the whole-line checks
    // below rely on; the last - sends the text to standard output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A line of the text, its runs of blanks made one.
QStringList ReportsLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        lines << line.simplified();
    return lines;
}

class ClientReports : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        // Stands in for the preview window. FReports goes up before the name is built, so the
        // first report is report1.pdf and a second one doesn't overwrite it; a count of 0
        // afterwards proves that nothing was previewed.
        FServices.PreviewReport = [this](TReport& report) {
            const QString file = FDir.filePath(QStringLiteral("report%1.pdf").arg(++FReports));
            report.ExportToPdf(file);
            FText = ReportsPdfText(file);
            FPages = report.PageCount();
            FReport = &report;
            FLastPage.clear();
            for (int n = 1; n <= report.PageCount(); ++n)
                FLastPage.push_back(report.Page(n).Texts());
        };
        FServices.ReportPrinterName = [this] {
            ++FPrinterChoices;
            return PdfPrinterName;
        };
        Register = MakeRegister();
    }
    // Edits one client's row through a table object of its own; fill runs between Edit and Post
    // and just sets fields. A missing id fails the assertion, which leaves this helper alone: the
    // calling test carries on.
    void EditClient(const QString& id, const std::function<void(TTable&)>& fill)
    {
        TTable client(&FWDM->ZOZEVidiRuroBase);
        client.SetTableName(QStringLiteral("Client"));
        client.Open();
        ASSERT_TRUE(client.FindKey({id}));
        client.Edit();
        fill(client);
        client.Post();
    }
    QTemporaryDir FDir;
    QString FText;
    int FPages = 0;
    int FReports = 0;
    int FPrinterChoices = 0;
    TReport* FReport = nullptr;
    // The texts of the whole last report, one entry per page: page 1 is at index 0.
    std::vector<QStringList> FLastPage;
    // Declared last and so destroyed first, while the fields that the hooks write to still exist.
    std::unique_ptr<TfwLocateClient> Register;
};

} // namespace

TEST(ClientMasterLines, OnePassClosesTheGapsAtTwoThreeAndFour)
{
    struct TCase {
        QStringList In; // name1, name2, street1, street2, place
        QStringList Out; // lines 1..5
    };
    const TCase cases[] = {
        {{"N1", "", "S1", "S2", "CITY"}, {"N1", "S1", "S2", "CITY", ""}},
        {{"N1", "N2", "S1", "S2", "CITY"}, {"N1", "N2", "S1", "S2", "CITY"}},
        // Two gaps side by side: only one of them closes.
        {{"N1", "", "", "S2", "CITY"}, {"N1", "", "S2", "CITY", ""}},
        {{"N1", "N2", "", "", "CITY"}, {"N1", "N2", "", "CITY", ""}},
        {{"N1", "", "S1", "", "CITY"}, {"N1", "S1", "CITY", "", ""}},
    };
    for (const TCase& c : cases) {
        const TClientMasterLines lines = ClientMasterLines(c.In[0], c.In[1], c.In[2], c.In[3], c.In[4], QString());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(lines[i + 1], c.Out[i]) << c.In.join(u'|').toStdString() << " line " << i + 1;
    }
}

// The last argument picks the layout: 0 keeps one line, 1 three, 2 five. The result has five
// entries, trimmed, in capitals and padded with empty strings.
TEST(RecipientMasterLines, LayoutsKeepOneThreeOrFiveLines)
{
    const QStringList names = {QStringLiteral("Ann Lee"), QString(), QStringLiteral(" 1 Main St "), QString()};
    // Blanks close before the cut: name, blank, street, blank, town shrink to three lines, so the
    // town still fits layout 1.
    EXPECT_EQ(RecipientMasterLines(names, QStringLiteral("Town, ST 12345"), 1),
              (QStringList{"ANN LEE", "1 MAIN ST", "TOWN, ST 12345", "", ""}));
    EXPECT_EQ(RecipientMasterLines(names, QStringLiteral("Town"), 0), (QStringList{"ANN LEE", "", "", "", ""}));
    const QStringList full = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    EXPECT_EQ(RecipientMasterLines(full, QStringLiteral("E"), 1), (QStringList{"A", "B", "C", "", ""}));
    EXPECT_EQ(RecipientMasterLines(full, QStringLiteral("E"), 2), (QStringList{"A", "B", "C", "D", "E"}));
}

TEST_F(ClientReports, ClientMasterListsEveryClientWithStateIdsAndInactiveStruckOut)
{
    AddClient({QStringLiteral("AAA"), QStringLiteral("Alpha Co")});
    AddClient({QStringLiteral("BBB"), QStringLiteral("Beta Co"), QStringLiteral("2012"), true});
    AddClient({QStringLiteral("CCC"), QStringLiteral("Gamma Co"), QStringLiteral("2012"), true});
    EditClient(QStringLiteral("AAA"), [](TTable& c) {
        c.FieldByName(QStringLiteral("Street1")).SetAsString(QStringLiteral("1 Main St"));
        c.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("Springfield"));
        c.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("IL"));
        c.FieldByName(QStringLiteral("Zip")).SetAsString(QStringLiteral("62701"));
        c.FieldByName(QStringLiteral("FinalReturn")).SetAsBoolean(true);
        c.FieldByName(QStringLiteral("MMREFTermBusiness")).SetAsBoolean(true);
        c.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("EIN"));
    });
    const bool stateFilter = FWDM->Csid.Filtered();
    // Added out of alphabetical order: by order of entry the first four would include PA, by state
    // they are CA, NJ, NY and OH.
    for (const char* state : {"CA", "NY", "NJ", "PA", "TX", "OH"})
        AddStateId(QStringLiteral("AAA"), QLatin1StringView(state), QStringLiteral("ID-") + QLatin1StringView(state));
    Register->ActionReportClientMasterExecute();

    EXPECT_EQ(FPrinterChoices, 1);
    const QStringList lines = ReportsLines(FText);
    EXPECT_TRUE(FText.contains(QStringLiteral("Client Master List (2012)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total clients recorded: 3, Inactive = 2")));
    EXPECT_TRUE(FText.contains(QStringLiteral("(Final)")));
    EXPECT_TRUE(FText.contains(QStringLiteral("(Term Bus)")));
    EXPECT_TRUE(FText.contains(QStringLiteral("12-3456789")));
    EXPECT_TRUE(FText.contains(QStringLiteral("Springfield"), Qt::CaseInsensitive)) << FText.toStdString();
    EXPECT_TRUE(FText.contains(QStringLiteral("62701")));
    // The first four state ids in the table's order, not the rest.
    for (const char* id : {"CA/ID-CA", "NJ/ID-NJ", "NY/ID-NY", "OH/ID-OH"})
        EXPECT_TRUE(FText.contains(QLatin1StringView(id))) << id;
    EXPECT_FALSE(FText.contains(QStringLiteral("PA/ID-PA")));
    EXPECT_FALSE(FText.contains(QStringLiteral("TX/ID-TX")));
    // The state-id filter of the data module is put back.
    EXPECT_EQ(FWDM->Csid.Filtered(), stateFilter);
}

TEST_F(ClientReports, ClientMasterKeepsAClientsBlockOnOnePage)
{
    for (int n = 0; n < 60; ++n) {
        const QString id = QStringLiteral("C%1").arg(n, 3, 10, QChar(u'0'));
        AddClient({id, QStringLiteral("Client ") + id});
        EditClient(id, [](TTable& c) {
            c.FieldByName(QStringLiteral("Name2")).SetAsString(QStringLiteral("Second Line"));
            c.FieldByName(QStringLiteral("Street1")).SetAsString(QStringLiteral("1 Main"));
            c.FieldByName(QStringLiteral("Street2")).SetAsString(QStringLiteral("Suite 2"));
            c.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("Town"));
        });
    }
    Register->ActionReportClientMasterExecute();
    // With a single page the loop below would check nothing.
    ASSERT_GT(FLastPage.size(), 1u);
    // Every page ends with a client's place line: no block is split.
    for (size_t page = 0; page + 1 < FLastPage.size(); ++page) {
        // An id stands for the start of a block, a town for its end. Names don't count as ids, for
        // Client C000 begins with Cl. Nothing can carry over onto page 1, so equal counts there
        // mean its last block is complete, and the same then follows for the next page in turn.
        const int idsOnPage = int(std::count_if(FLastPage[page].begin(), FLastPage[page].end(),
                                                [](const QString& t) { return t.startsWith(QStringLiteral("C0")); }));
        const int placesOnPage = int(FLastPage[page].count(QStringLiteral("Town")));
        EXPECT_EQ(idsOnPage, placesOnPage) << "page " << page + 1;
    }
}

// Of the three rows added, the two in the 1099 table reach the Recipient table and the W-2 one is
// left out, hence the row count of 2. Truncation hides the front of the SSN 111-22-3333 and keeps
// 3333, while the EIN prints in full as 22-1234567.
TEST_F(ClientReports, RecipientMasterRebuildsFromTheFormTablesAndMasksOnlySsns)
{
    AddClient(QStringLiteral("ACME"));
    ASSERT_TRUE(EnsureFormTable(FWDM->ZOZEVidiRuroBase, QStringLiteral("T00A"), QStringLiteral("ACME")));
    ASSERT_TRUE(EnsureFormTable(FWDM->ZOZEVidiRuroBase, QStringLiteral("T0W2"), QStringLiteral("ACME")));
    struct TPayee {
        const char* Table;
        const char* Tin;
        const char* Type;
        const char* Name;
    };
    for (const TPayee& p : {TPayee{"T00AACME", "111223333", "SSN", "Ann Lee"},
                            TPayee{"T00AACME", "221234567", "EIN", "Bolt Inc"},
                            TPayee{"T0W2ACME", "999887777", "SSN", "Wage Earner"}}) {
        TTable table(&FWDM->ZOZEVidiRuroBase);
        table.SetTableName(QLatin1StringView(p.Table));
        table.Open();
        table.Append();
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QLatin1StringView(p.Tin));
        // TIN must exist in both tables, but the columns from here on may be missing; FindField
        // then returns null and the value is skipped.
        if (TField* type = table.FindField(QStringLiteral("TINType")))
            type->SetAsString(QLatin1StringView(p.Type));
        if (TField* name = table.FindField(QStringLiteral("Name1")))
            name->SetAsString(QLatin1StringView(p.Name));
        if (TField* street = table.FindField(QStringLiteral("Street")))
            street->SetAsString(QStringLiteral("1 Main St"));
        if (TField* city = table.FindField(QStringLiteral("City")))
            city->SetAsString(QStringLiteral("Town"));
        table.Post();
    }
    // Marks the Recipient table as out of date, so the report has to rebuild it; the flag is true
    // again afterwards.
    FWDM->SetRecipientMasterSynced(false);
    // Answers the options dialog in code. The reference cast throws when another dialog turns up,
    // so a wrong window can't be answered by mistake.
    FPrompter.OnDialog([](QDialog& d) {
        auto& options = dynamic_cast<TfmRecipientMasterOptions&>(d);
        options.cbTruncate->setChecked(true);
        options.btnOKClick();
        return options.result();
    });
    Register->ActionReportRecipientMasterExecute();
    EXPECT_TRUE(FWDM->RecipientMasterSynced());
    EXPECT_EQ(RowCount(FWDM->ZOZEVidiRuroBase, QStringLiteral("Recipient")), 2);
    EXPECT_TRUE(FText.contains(QStringLiteral("ANN LEE")));
    EXPECT_TRUE(FText.contains(QStringLiteral("1 MAIN ST")));
    EXPECT_FALSE(FText.contains(QStringLiteral("WAGE EARNER")));
    EXPECT_FALSE(FText.contains(QStringLiteral("111-22-3333")));
    EXPECT_TRUE(FText.contains(QStringLiteral("3333")));
    EXPECT_TRUE(FText.contains(QStringLiteral("22-1234567")));
    EXPECT_TRUE(ReportsLines(FText).contains(QStringLiteral("Total Recipients Recorded: 2")));
    EXPECT_TRUE(FText.contains(QStringLiteral("Sorted by Taxpayer ID")));
}

TEST_F(ClientReports, RecipientMasterWithNoRecipientsOnlyTellsSo)
{
    Register->ActionReportRecipientMasterExecute();
    ASSERT_FALSE(FNotices.empty());
    EXPECT_EQ(FNotices.back(), std::pair(QStringLiteral("Recipient Master"), QStringLiteral("No recipients to report")));
    EXPECT_FALSE(FWDM->RecipientMasterSynced());
    EXPECT_EQ(FReports, 0);
}

// The refusal leaves the dialog unaccepted but usable: once the order is changed, the same dialog
// accepts.
TEST_F(ClientReports, SimpleLayoutRefusesZipOrder)
{
    TfmRecipientMasterOptions options;
    options.findChild<QRadioButton*>(QStringLiteral("rgLayout0"))->setChecked(true);
    options.findChild<QRadioButton*>(QStringLiteral("rgOrderBy2"))->setChecked(true);
    options.btnOKClick();
    EXPECT_EQ(FPrompter.Last().Caption, QStringLiteral("Configuration Error"));
    EXPECT_NE(options.result(), QDialog::Accepted);
    options.findChild<QRadioButton*>(QStringLiteral("rgOrderBy0"))->setChecked(true);
    options.btnOKClick();
    EXPECT_EQ(options.result(), QDialog::Accepted);
    EXPECT_EQ(options.GetOrderIndex(), QStringLiteral("IX_NAME1"));
    EXPECT_EQ(options.GetLayout(), 0);
}

namespace {

// Adds rows to the client's table of the form in the database; every other
// row is void when asked.
void ReportsAddReturns(TDatabase& db, const QString& prefix, const QString& clientId, int rows, int voids = 0)
{
    ASSERT_TRUE(EnsureFormTable(db, prefix, clientId));
    TTable table(&db);
    table.SetTableName(prefix + clientId);
    table.Open();
    for (int n = 0; n < rows; ++n) {
        table.Append();
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("%1").arg(100000000 + n));
        // The first rows are the void ones, as many as voids says: 3 rows with 1 void leave 2 that
        // are not.
        table.FieldByName(QStringLiteral("Void")).SetAsBoolean(n < voids);
        table.Post();
    }
}

} // namespace

// Three 1099-MISC this year and five last year make 3 5 8; a form found in one year alone gets 0
// for the other. W-2 goes to the wage reports, the rest to the information returns: 3 + 0 this
// year, 5 + 4 last year, 12 together. With the wage line's 2 0 2 the grand totals are 5 9 14.
TEST_F(ClientReports, ActivityCountsBothYearsAndSumsWageReportsApart)
{
    AddClient({QStringLiteral("ACME"), QStringLiteral("Acme Supply")});
    AddClient({QStringLiteral("IDLE"), QStringLiteral("Idle Co")});
    ReportsAddReturns(FWDM->ZOZEVidiRuroBase, QStringLiteral("T00A"), QStringLiteral("ACME"), 3);
    ReportsAddReturns(FData.PriorYear(), QStringLiteral("T00A"), QStringLiteral("ACME"), 5);
    // One of the two is void, yet the report shows 2, because the voids question is answered with
    // No.
    ReportsAddReturns(FWDM->ZOZEVidiRuroBase, QStringLiteral("T0W2"), QStringLiteral("ACME"), 2, 1);
    ReportsAddReturns(FData.PriorYear(), QStringLiteral("T009"), QStringLiteral("ACME"), 4);
    FData.ClosePriorYear();
    const QString file = FDir.filePath(QStringLiteral("activity"));
    FPrompter.Answer({idNo, idYes}); // voids kept, save the file
    FPrompter.AnswerFile(file);
    Register->ActionActivityReportExecute();

    const QStringList lines = ReportsLines(FText);
    EXPECT_TRUE(FText.contains(QStringLiteral("Reporting Year 2012/2011 Activity Report")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ACME Acme Supply 12-3456789 1099-MISC 3 5 8"))) << FText.toStdString();
    // On paper the name and TIN stand on the client's first line; its later forms repeat just the
    // id.
    EXPECT_TRUE(lines.contains(QStringLiteral("ACME 1099-R 0 4 4")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ACME W-2 2 0 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Annual Wage Reports . . . 2 0 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Information Returns . . . . 3 9 12")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Grand Totals . . . . . 5 9 14")));
    EXPECT_FALSE(FText.contains(QStringLiteral("IDLE")));

    const QByteArray bytes = FileBytes(file + QStringLiteral(".csv"));
    // Splitting at the line feed leaves the carriage return at the end of a row, which the header
    // check includes.
    const QList<QByteArray> rows = bytes.split('\n');
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[0], QByteArray("\"CLIENT ID\",\"CLIENT'S NAME\",\"TAXPAYER ID\",\"TAX FORM\",2012,2011,TOTAL\r"));
    // Every line of the client carries its name and TIN, in capitals.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(rows[i].startsWith("ACME,\"ACME SUPPLY\",")) << rows[i].constData();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(FPrompter.Last().Caption, QStringLiteral("Export complete"));
    EXPECT_FALSE(FWDM->ABSPYearDataBase.connected());
    EXPECT_FALSE(Register->ActivityReportRunning());
}

// Void rows are taken off before a form is judged empty: 1099-MISC has 2 - 2 = 0 and disappears,
// 1099-INT has 3 - 1 = 2 and stays.
TEST_F(ClientReports, ActivityWithVoidsExcludedDropsTablesOfVoidsOnly)
{
    AddClient({QStringLiteral("ACME"), QStringLiteral("Acme Supply")});
    ReportsAddReturns(FWDM->ZOZEVidiRuroBase, QStringLiteral("T00A"), QStringLiteral("ACME"), 2, 2);
    ReportsAddReturns(FWDM->ZOZEVidiRuroBase, QStringLiteral("T006"), QStringLiteral("ACME"), 3, 1);
    FPrompter.Answer({idYes, idYes});
    FPrompter.AnswerFile(QString()); // the save dialog cancelled
    Register->ActionActivityReportExecute();
    EXPECT_TRUE(FText.contains(QStringLiteral("[ VOIDS Excluded ]")));
    EXPECT_FALSE(FText.contains(QStringLiteral("1099-MISC")));
    EXPECT_TRUE(ReportsLines(FText).contains(QStringLiteral("ACME Acme Supply 12-3456789 1099-INT 2 0 2")));
    ASSERT_FALSE(FPrompter.FileRequests().empty());
    EXPECT_EQ(FPrompter.FileRequests().back().FileName, QStringLiteral("FW2012 Client Activity VOIDS Excluded"));
}

// IDLE has no form table in either year. The voids question is still answered first, then the
// command ends with a message in place of a report.
TEST_F(ClientReports, ActivityWithNothingToCountSaysSo)
{
    AddClient(QStringLiteral("IDLE"));
    FPrompter.Answer(idNo);
    Register->ActionActivityReportExecute();
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("No current or prior year activity was encountered."));
    EXPECT_EQ(FReports, 0);
}

// A click while the report runs calls the same action again from inside the first call. The inner
// call asks whether to stop and returns; the outer one then leaves with EAbort. BBB has a return,
// so a run that went on to it would have produced a report.
TEST_F(ClientReports, ASecondClickDuringARunAsksAndYesEndsItAtTheNextClient)
{
    AddClient(QStringLiteral("AAA"));
    AddClient(QStringLiteral("BBB"));
    ReportsAddReturns(FWDM->ZOZEVidiRuroBase, QStringLiteral("T00A"), QStringLiteral("BBB"), 1);
    // The first pending message of the run clicks the command again.
    bool clicked = false;
    FServices.ShowMessagePane = [&](const QString& text) {
        if (!clicked && text.startsWith(QStringLiteral("Working on Client ID: AAA"))) {
            clicked = true;
            // Queued midway, behind the No meant for the voids question, so that Yes answers the
            // abort question.
            FPrompter.Answer(idYes);
            Register->ActionActivityReportExecute();
        }
    };
    Register = MakeRegister();
    FPrompter.Answer(idNo);
    EXPECT_THROW(Register->ActionActivityReportExecute(), EAbort);
    EXPECT_TRUE(FPrompter.Texts().contains(QStringLiteral("Activity report\r\nhas not finished!\r\n\r\nDo you want to abort?")))
        << FPrompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Activity report has been terminated."));
    EXPECT_EQ(FReports, 0);
    // The running flag has to drop even though the run ended by an exception, or the next click
    // would be taken for a second one.
    EXPECT_FALSE(Register->ActivityReportRunning());
}

// Unlike a second click, a request through SetAbortActivityReport brings up neither a question nor
// the terminated message; the one prompt counted is the voids question.
TEST_F(ClientReports, TheStopRequestAtExitEndsTheRunSilently)
{
    AddClient(QStringLiteral("AAA"));
    ReportsAddReturns(FWDM->ZOZEVidiRuroBase, QStringLiteral("T00A"), QStringLiteral("AAA"), 1);
    // The hook looks up Register when it is called, so the request goes to the register made
    // below, the one that is running.
    FServices.ShowMessagePane = [&](const QString& text) {
        if (!text.isEmpty())
            Register->SetAbortActivityReport(true);
    };
    Register = MakeRegister();
    FPrompter.Answer(idNo);
    EXPECT_THROW(Register->ActionActivityReportExecute(), EAbort);
    EXPECT_EQ(FPrompter.Count(), 1);
    EXPECT_EQ(FReports, 0);
    EXPECT_FALSE(FWDM->ABSPYearDataBase.connected());
    EXPECT_TRUE(FWDM->ZOZEVidiRuroBase.connected());
}

// A form with a table in last year's database alone shows N/A for this year, where the activity
// report prints 0. Choosing a form needs the listed client to be the active one, so the first
// window refuses and the second accepts.
TEST_F(ClientReports, ActiveFormsListsBothYearsAndRefusesAClientThatIsNotActive)
{
    AddClient(QStringLiteral("ACME"));
    ReportsAddReturns(FWDM->ZOZEVidiRuroBase, QStringLiteral("T00A"), QStringLiteral("ACME"), 3);
    ReportsAddReturns(FData.PriorYear(), QStringLiteral("T00A"), QStringLiteral("ACME"), 5);
    ReportsAddReturns(FData.PriorYear(), QStringLiteral("T009"), QStringLiteral("ACME"), 4);
    FData.ClosePriorYear();
    TfmActiveForms window(FServices);
    window.SetClientName(QStringLiteral("Acme Supply"));
    window.SetActiveClient(QString());
    window.LoadForms(QStringLiteral("ACME"));
    ASSERT_EQ(window.listForms->count(), 2);
    EXPECT_EQ(window.listForms->item(0)->text(), QStringLiteral("1099-MISC\t3\t5 "));
    EXPECT_EQ(window.listForms->item(1)->text(), QStringLiteral("1099-R\tN/A\t4 "));
    EXPECT_EQ(window.gsClientID->text(), QStringLiteral("CLIENT ACME (NOT SELECTED)"));
    window.listForms->setCurrentRow(0);
    // The button is enabled although the client is not active; the refusal comes on the click.
    EXPECT_TRUE(window.bSelectForm->isEnabled());
    EXPECT_THROW(window.bSelectFormClick(), EAbort);
    EXPECT_TRUE(FPrompter.Last().Text.startsWith(QStringLiteral("Unable to open tax form 1099-MISC for client \"ACME\".")));
    EXPECT_EQ(window.FResultIndex, -1);
    window.gsClientIDClick();
    EXPECT_EQ(FPrompter.Last().Caption, QStringLiteral("Client ACME is currently OFFLINE"));
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Active Client = NO CLIENT ONLINE"));

    TfmActiveForms active(FServices);
    active.SetActiveClient(QStringLiteral("ACME"));
    active.LoadForms(QStringLiteral("ACME"));
    active.listForms->setCurrentRow(1);
    active.bSelectFormClick();
    // The result is the form's index by name, not its row in the list, and a form without a table
    // this year may be chosen.
    EXPECT_EQ(active.FResultIndex, FormTypeIndexOfName(QStringLiteral("1099-R")));
}
