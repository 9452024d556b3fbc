// The W-2's share of the frame's file commands: the roll forward's copy
// groups, the export's columns, print and mail, backup and restore under
// another client.
#include <QFile>
#include <QTemporaryDir>

#include "FormsTestSupport.h"
#include "forms/w2/FmW2.h"
#include "foundation/CsvWriter.h"
#include "foundation/Pelm.h"
#include "foundation/uExportOptions.h"
#include "frame/FormFiles.h"
#include "frame/RollFwd.h"

namespace {

// Picks the W-2 in every call that opens a form or adds returns, so the window and the test rows
// belong to the same form.
constexpr int kW2ExchangeRow = 26;

// Drives a real window through its menu. Answers and dialog handlers are queued before the command
// is triggered, and the outcome is read from the prompts, the files written or the tables.
class W2Exchange : public FormWindowTest {
protected:
    // The base set-up comes first, as the two fields are written to the client it provides. The
    // year also appears in the backup's file name, and the sick pay flag decides whether that box
    // survives the start of a new year.
    void SetUp() override
    {
        FormWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W3ThirdPartySickPayPayer"), false);
    }
    // Null if the opened form is of another class, which is why the callers assert the result
    // before they use it.
    TfwW2* OpenW2() { return qobject_cast<TfwW2*>(OpenForm(kW2ExchangeRow)); }
    // The roll forward's options: voids left out, a new calendar year or not.
    void RollForward(TfwW2* window, bool initialize)
    {
        prompter.Clear();
        // The handler must be in place before the trigger, because the dialog is answered while
        // the command runs. The cast is unchecked and relies on this being the one dialog the
        // command shows.
        prompter.OnDialog([initialize](QDialog& dialog) {
            auto& options = static_cast<TfwRollForwardDlg&>(dialog);
            options.chExcludeVoids->setChecked(true);
            options.chZeroNumerics->setChecked(initialize);
            return int(QDialog::Accepted);
        });
        Trigger(window, QStringLiteral("muMainFileImportRollForward"));
    }
    // A stored column in natural order; amounts as their units, flags "1" or "0".
    QStringList Column(const char* field, const QString& client = QStringLiteral("ACME"))
    {
        // A table of its own, opened anew for each call, reads what is stored and leaves the
        // cursor of the window's table alone.
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(QStringLiteral("T0W2") + client);
        rows.SetIndexName(QStringLiteral("IX_DEFAULT"));
        rows.Open();
        QStringList values;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const TField& value = rows.FieldByName(QLatin1String(field));
            // Raw units keep the comparison exact: 100.0 becomes "1000000", as a unit is a
            // ten-thousandth.
            if (value.DataType() == TFieldType::Currency)
                values << QString::number(value.AsCurrency());
            else if (value.DataType() == TFieldType::Boolean)
                values << (value.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0"));
            else
                values << value.AsString();
        }
        return values;
    }
    static QList<QStringList> ReadCsv(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return SplitQuotedCsvText(QString::fromLatin1(file.readAll()));
    }
};

TEST_F(W2Exchange, RollForwardCopiesItsGroupsWithAndWithoutANewCalendarYear)
{
    // Three rows for three outcomes: a full W-2, one without a TIN whose AppliedFor must stay, and
    // a void one to be excluded. "dd" and "X" test the box 12 list, and "DE", "DS" and "UNION"
    // test which box 14 lines are kept.
    AddPriorReturns(kW2ExchangeRow,
                    {{{"TIN", "111111111"}, {"AppliedFor", true}, {"Control", "C1"}, {"FirstName", "ANN"},
                      {"MiddleInitial", "B"}, {"LastName", "LEE"}, {"Street", "1 MAIN ST"}, {"City", "TROY"},
                      {"State", "NY"}, {"Zip", "12180"}, {"State1", "NY"}, {"Local1", "TROY"}, {"Local1Type", "C"},
                      {"Wages", 100.0}, {"State1Wages", 100.0}, {"B12Code1", "dd"}, {"B12Amt1", 5.0},
                      {"B12Code2", "X"}, {"B12Amt2", 7.0}, {"B14Line1", "DE 12.00"}, {"B14Line2", "UNION 5.00"},
                      {"StatutoryEmployee", true}, {"RetirementPlan", true}, {"ThirdPartySickPay", true},
                      {"Printed", true}, {"Reissue", true}, {"PaymentEntity", "ABC"}, {"Notes", "last year"},
                      {"Email", "ann@example.com"}},
                     {{"TIN", ""}, {"AppliedFor", true}, {"LastName", "NOSSN"}, {"B14Line3", "DS 1.00"}},
                     {{"TIN", "333333333"}, {"LastName", "GONE"}, {"Void", true}}});
    // One expected column for one of the two modes. Rows holds the values for LEE and then NOSSN;
    // the void W-2 has no entry.
    struct TCase {
        bool Initialize;
        const char* Field;
        QStringList Rows; // the two rolled rows
    };
    const TCase cases[] = {
        // Always, new calendar year or not.
        {true, "TIN", {"111111111", ""}},
        {true, "AppliedFor", {"0", "1"}}, // only without an SSN
        {true, "Control", {"C1", ""}},
        {true, "LastName", {"LEE", "NOSSN"}},
        {true, "City", {"TROY", ""}},
        {true, "State1", {"NY", ""}},
        {true, "Local1", {"TROY", ""}},
        {true, "Local1Type", {"C", ""}},
        {true, "StatutoryEmployee", {"1", "0"}},
        {true, "Email", {"ann@example.com", ""}},
        {true, "Printed", {"0", "0"}},
        {true, "Reissue", {"0", "0"}},
        {true, "PaymentEntity", {"", ""}},
        {true, "Notes", {"", ""}},
        // A new calendar year: no amounts, no box 12, only the DE and DS lines.
        {true, "Wages", {"0", "0"}},
        {true, "State1Wages", {"0", "0"}},
        {true, "B12Code1", {"", ""}},
        {true, "B12Amt1", {"0", "0"}},
        {true, "B14Line1", {"DE 12.00", ""}},
        {true, "B14Line2", {"", ""}},
        {true, "B14Line3", {"", "DS 1.00"}},
        {true, "RetirementPlan", {"0", "0"}},
        {true, "ThirdPartySickPay", {"0", "0"}}, // the client pays no sick pay
        // Without: the amounts and box 12 of the list, "dd" stored "DD", "X" dropped with its amount.
        {false, "Wages", {"1000000", "0"}},
        {false, "State1Wages", {"1000000", "0"}},
        {false, "B12Code1", {"DD", ""}},
        {false, "B12Amt1", {"50000", "0"}},
        {false, "B12Code2", {"", ""}},
        {false, "B12Amt2", {"0", "0"}},
        {false, "B14Line2", {"UNION 5.00", ""}},
        {false, "RetirementPlan", {"1", "0"}},
        {false, "ThirdPartySickPay", {"1", "0"}},
        {false, "AppliedFor", {"0", "1"}},
    };
    // Both modes run on the same prior returns, so a difference in the result comes from the
    // option alone.
    for (const bool initialize : {true, false}) {
        TfwW2* window = OpenW2();
        ASSERT_NE(window, nullptr);
        RollForward(window, initialize);
        EXPECT_EQ(prompter.Last().Text, "Import complete!\r\n\r\nTotal records imported = 2\r\nTotal records excluded = 1");
        EXPECT_EQ(Module().Employee.RecordCount(), 0); // no master work while importing
        for (const TCase& c : cases) {
            if (c.Initialize != initialize)
                continue;
            EXPECT_EQ(Column(c.Field), c.Rows) << c.Field << (initialize ? " initialized" : " kept");
        }
        // The window is closed before its rows are deleted behind it, and the next pass opens a
        // new one.
        Close(window);
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(QStringLiteral("T0W2ACME"));
        rows.Open();
        // Deletes until nothing is left, so that the second pass starts from an empty table. With
        // the first pass still there, each column would have four values in place of two.
        while (!rows.IsEmpty())
            rows.Delete();
    }
}

TEST_F(W2Exchange, ARowThatCannotBePostedIsCountedAsExcluded)
{
    // Neither row is void, so the one counted as excluded can only be the one that is refused.
    AddPriorReturns(kW2ExchangeRow, {{{"TIN", "111111111"}, {"LastName", "KEPT"}}, {{"TIN", "222222222"}, {"LastName", "BAD"}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    TTable& rows = window->Returns();
    // Kept so that the handler already there, if there is one, still runs before the test's own
    // check, and so that it can be put back afterwards.
    const auto previous = rows.BeforePost;
    rows.BeforePost = [previous](TDataSet& row) {
        if (previous)
            previous(row);
        // Stands for any failure while posting. The import has to count the row and go on, and not
        // let the error end the command.
        if (row.FieldByName(QStringLiteral("TIN")).AsString() == u"222222222")
            throw std::runtime_error("refused");
    };
    RollForward(window, true);
    rows.BeforePost = previous;
    EXPECT_EQ(prompter.Last().Text, "Import complete!\r\n\r\nTotal records imported = 1\r\nTotal records excluded = 1");
    EXPECT_EQ(Column("LastName"), QStringList{"KEPT"});
}

TEST_F(W2Exchange, ExportOffersTheFourteenColumnsFirstAndThePartsOthers)
{
    AddReturns(kW2ExchangeRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"FirstName", "ANN"}, {"LastName", "LEE"}, {"Wages", 10.0}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    // Empties both stored lists, so that an earlier choice of columns does not decide what the
    // dialog shows.
    WriteExportLists(QStringLiteral("W-2"), {{}, {}});
    QStringList chosen, available;
    prompter.Clear();
    // The lists are copied out while the dialog exists. It is then rejected, as only the offer is
    // tested and no file is wanted.
    prompter.OnDialog([&](QDialog& dialog) {
        auto& chooser = static_cast<TfmExportOptions&>(dialog);
        chosen = chooser.SelectedFields();
        available = chooser.AvailableFields();
        return int(QDialog::Rejected);
    });
    Trigger(window, QStringLiteral("muMainFileExport"));
    // Joined into one text, so the order of the fourteen names is checked along with the names.
    EXPECT_EQ(chosen.join(u','), u"LastName,MiddleInitial,FirstName,Suffix,EmployeeFullName,Street,Street2,City,State,"
                                 u"Zip,ZipExt,DeliveryPoint,ForeignStatePostalCC,ForeignCountry");
    // The dialog lists the others sorted.
    QStringList others{
        "Email", "Control", "Foreign", "ForeignState", "ForeignPostalCode", "CountryCode", "Wages", "Federal",
        "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips", "PaymentEntity", "DepCare", "Nonqual",
        "NonqualNot457", "B12Code1", "B12Amt1", "B12Code2", "B12Amt2", "B12Code3", "B12Amt3", "B12Code4", "B12Amt4",
        "B14Line1", "B14Line2", "B14Line3", "StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay", "Reissue",
        "Corrected", "State1", "State1Wages", "State1Tax", "Local1", "Local1Wages", "Local1Tax", "State2",
        "State2Wages", "State2Tax", "Local2", "Local2Wages", "Local2Tax", "CreateDate", "CreateUser", "UpdateDate",
        "UpdateUser", "AppliedFor", "TaxpayerID"};
    // Both lists are sorted with the same rule, so the comparison is about which columns are
    // offered and not about their order.
    others.sort(Qt::CaseInsensitive);
    available.sort(Qt::CaseInsensitive);
    EXPECT_EQ(available, others);
    // Names each column that must not be offered, and looks in the chosen list as well as the
    // available one. A failure then points to the column itself.
    for (const char* excluded : {"Id", "Counter", "Void", "Printed", "Summary", "Mag", "TINType", "TIN", "B14Line4",
                                 "Local1Type", "Local2Type", "BulkTinResult", "BulkTinId", "Notes", "NQPlans",
                                 "State1ToPrint", "PayerState1Number", "EDelivers"})
        EXPECT_FALSE(available.contains(QLatin1String(excluded)) || chosen.contains(QLatin1String(excluded)))
            << excluded;
}

TEST_F(W2Exchange, PrintAndMailWritesTheUnprintedW2sAfterTheEmployer)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("Acme Tools"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("5185551212 x9"));
    // Of the three W-2s only the first is due: the second is already printed and the third is
    // void.
    AddReturns(kW2ExchangeRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Control", "C1"}, {"FirstName", "ANN"}, {"LastName", "LEE"},
                 {"Wages", 1234.5}, {"Nonqual", 1.0}, {"NonqualNot457", 2.0}},
                {{"TIN", "222222222"}, {"LastName", "PRINTED"}, {"Printed", true}},
                {{"TIN", "333333333"}, {"LastName", "GONE"}, {"Void", true}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // Set before the command is triggered, since both the question and the file take the folder
    // from here.
    ProgramFolders().PmailDir = folder.path();
    prompter.Clear();
    prompter.Answer(idYes);
    Trigger(window, QStringLiteral("muMainFilePrintandMail"));
    ASSERT_GE(prompter.Count(), 1);
    const TPromptRequest& question = prompter.Requests()[0];
    EXPECT_EQ(question.Caption, u"Create Print and Mail File");
    // The default is No, so the file is written only because the test answers Yes.
    EXPECT_EQ(question.DefaultButton, idNo);
    EXPECT_EQ(question.Text, QStringLiteral("W-2 forms for client \"ACME\" will be written to\r\n\r\nFile Spec: "
                                            "0W2_ACME.txt\r\nIn Folder: ")
                                 + folder.path() + QStringLiteral("\r\n\r\nOkay to proceed?"));
    const QList<QStringList> lines = ReadCsv(folder.filePath(QStringLiteral("0W2_ACME.txt")));
    ASSERT_EQ(lines.size(), 2); // the header and the one W-2 still to print
    // Thirteen columns for the employer come before 54 for the W-2. The indexes below are written
    // as 13 + n to show the place within the second part.
    ASSERT_EQ(lines[0].size(), 13 + 54);
    EXPECT_EQ(lines[0].mid(13, 3), (QStringList{"Control", "TaxpayerID", "FirstName"}));
    EXPECT_EQ(lines[0].last(), u"Local2");
    EXPECT_EQ(lines[1][0], u"W-2");
    // The name was stored as "Acme Tools" and is written in capitals.
    EXPECT_EQ(lines[1][1], u"ACME TOOLS");
    EXPECT_EQ(lines[1][11], u"5185551212 x9"); // as stored
    EXPECT_EQ(lines[1][13], u"C1");
    // Stored as nine digits; the dashes are put in according to the TIN type SSN.
    EXPECT_EQ(lines[1][13 + 1], u"123-45-6789");
    EXPECT_EQ(lines[1][13 + 6], u"ANN LEE");
    EXPECT_EQ(lines[1][13 + 16], u"1,234.50"); // Wages
    // Nonqual 1.00 and NonqualNot457 2.00 are added into the one figure.
    EXPECT_EQ(lines[1][13 + 25], u"3.00");     // box 11, both kinds
}

TEST_F(W2Exchange, BackupWritesThePartsColumnsAndRestoresUnderAnotherClient)
{
    // Values that are easily damaged on the way through a text file: quotes, a line break inside
    // the notes, four decimals and flags of both kinds.
    AddReturns(kW2ExchangeRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"FirstName", "Bob \"Jr\""}, {"LastName", "Smith"},
                 {"Notes", "first line\r\nsecond line"}, {"Wages", 1234.5678}, {"B12Code1", "DD"},
                 {"B12Amt1", 10.0}, {"Foreign", true}, {"CountryCode", "UK"}, {"BulkTinId", 77},
                 {"Local1Type", "E"}, {"PaymentEntity", "ABC"}, {"AppliedFor", false}, {"Corrected", true},
                 {"Summary", true}, {"Mag", true}},
                {{"TIN", "111111111"}, {"LastName", "GONE"}, {"Void", true}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    prompter.Clear();
    // The folder is the answer to the file prompt, and the Yes goes to the question that would
    // otherwise default to No.
    prompter.AnswerFile(folder.path()).Answer(idYes);
    Trigger(window, QStringLiteral("muMainFileBackup"));
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_EQ(prompter.Requests()[0].DefaultButton, idNo);
    // The name is made up of the tax year, the client and the form.
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_W-2.0W2"));
    const QList<QStringList> lines = ReadCsv(file);
    ASSERT_EQ(lines.size(), 2); // the void W-2 stays out
    ASSERT_EQ(lines[0].size(), 75);
    EXPECT_EQ(lines[0].mid(0, 4), (QStringList{"ID", "CONTROL", "VOID", "REISSUE"}));
    EXPECT_EQ(lines[0].mid(68, 7),
              (QStringList{"CORRECTED", "APPLIEDFOR", "BULKTINRESULT", "BULKTINID", "EMAIL", "PAYMENTENTITY", "NOTES"}));
    // Both columns are found by their headings. The file must hold neither the number nor its type
    // as they were entered, and the restore below has to bring both back.
    const qsizetype tin = lines[0].indexOf(u"TIN");
    const qsizetype tinType = lines[0].indexOf(u"TINTYPE");
    EXPECT_NE(lines[1][tin], u"123456789");
    EXPECT_NE(lines[1][tinType], u"SSN");
    Close(window);

    // Under another client: every field but Id, Counter and the stamps comes back.
    AddClient(QStringLiteral("BETA"), {{"TaxYear", "2012"}});
    SessionState().ActiveClientId = QStringLiteral("BETA");
    // Adds no rows, so the other client starts with an empty W-2 table.
    AddReturns(kW2ExchangeRow, QStringLiteral("BETA"), {});
    window = OpenW2();
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    prompter.AnswerFile(file).Answer(idYes);
    Trigger(window, QStringLiteral("muMainFileRestore"));
    EXPECT_EQ(prompter.Count(), 1); // an empty table is not asked to be erased
    // The flag must be off again once the restore is over, or the window would go on treating
    // edits as part of an import.
    EXPECT_FALSE(window->State().Importing);
    TTable original(&Module().ZOZEVidiRuroBase);
    original.SetTableName(QStringLiteral("T0W2ACME"));
    original.Open();
    // The test takes the first of ACME's two rows to be the W-2 that was backed up, with the void
    // one after it.
    original.First();
    TTable restored(&Module().ZOZEVidiRuroBase);
    restored.SetTableName(QStringLiteral("T0W2BETA"));
    restored.Open();
    ASSERT_EQ(restored.RecordCount(), 1);
    restored.First();
    // The row takes the id of the client it is restored under, not the ACME it was saved with.
    EXPECT_EQ(restored.FieldByName(QStringLiteral("Id")).AsString(), "BETA");
    for (const QString& name : original.FieldNames()) {
        // The endings cover the create and update stamps. Id and Counter belong to the new table,
        // so they cannot be expected to match either.
        if (name == u"Id" || name == u"Counter" || name.endsWith(u"Date") || name.endsWith(u"User"))
            continue;
        const TField& back = restored.FieldByName(name);
        const TField& was = original.FieldByName(name);
        // An empty stored value reads back as its type's zero.
        const auto typed = [](const TField& field) {
            // Compares by the type of the field, currency in its raw units, so a difference in the
            // fourth decimal is not lost in formatting.
            if (field.DataType() == TFieldType::Boolean)
                return QString::number(field.AsBoolean());
            if (field.DataType() == TFieldType::Currency)
                return QString::number(field.AsCurrency());
            return field.AsString();
        };
        EXPECT_EQ(typed(back), typed(was)) << name.toStdString();
    }
    // 1234.5678 in ten-thousandths: all four decimals must survive, not just the cents.
    EXPECT_EQ(restored.FieldByName(QStringLiteral("Wages")).AsCurrency(), 12345678);
    // The line break lies inside a quoted value, so neither the writer nor the reader may take it
    // for the end of the row. The quotes in the first name test the same for the quoting itself.
    EXPECT_EQ(restored.FieldByName(QStringLiteral("Notes")).AsString(), "first line\r\nsecond line");
    EXPECT_EQ(restored.FieldByName(QStringLiteral("FirstName")).AsString(), "Bob \"Jr\"");
}

} // namespace
