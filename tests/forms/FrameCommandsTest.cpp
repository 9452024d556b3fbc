// The frame's batch commands: statements, ranges, the VOID filter, corrections
// and another client's returns, read back from the database.
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QCheckBox>
#include <QDoubleSpinBox>

#include "frame/FrameTestSupport.h"
#include "foundation/LookupDialog.h"
#include "support/RealDialogs.h"
#include <QTableView>
#include "foundation/RollForwardAvi.h"
#include "platform/Abort.h"
#include "platform/EngineError.h"

namespace {

// Drives the batch commands of a 1099-MISC frame for client ACME and reads the database back to
// see which rows they touched. Tests write their records first, then open the window, queue the
// answers to the coming dialogs on the prompter, and run the command. The command builds its
// statement into FSqlText, usually with FRangeClause appended, and executes it inside a
// transaction. Later tests follow corrections, which copy a return from the client named in
// SourceId, and imports of another client's returns. Answers must be queued before the command
// that asks for them, because the dialogs run inside that call.
class FrameCommandsTest : public FrameOwnWindowTest {
protected:
    // The records are stored before the frame opens, so the window's table finds them on its first
    // read. With no records the call still prepares the ACME table for row 0, and the test starts
    // from an empty form.
    TFrameTestWindow* OpenMisc(std::vector<std::initializer_list<std::pair<const char*, QVariant>>> records = {})
    {
        AddReturns(0, QStringLiteral("ACME"), std::move(records));
        return OpenFrame(0);
    }

    // The rows of ACME's 1099-MISC table whose Boolean field is set, by Name1.
    QStringList Marked(const QString& field)
    {
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(QStringLiteral("T00AACME"));
        table.Open();
        QStringList names;
        for (table.First(); !table.Eof(); table.Next())
            if (table.FieldByName(field).AsBoolean())
                names << table.FieldByName(QStringLiteral("Name1")).AsString();
        names.sort();
        return names;
    }

    // Answers the range dialog: the key field, then From and To by value.
    void ChooseRange(const QString& label, const QString& from, const QString& to)
    {
        // The strings are captured by value because the handler runs after ChooseRange has
        // returned. The cast inside is unchecked, so the next dialog to open must be the range
        // dialog.
        prompter.OnDialog([=](QDialog& dialog) {
            auto& range = static_cast<TfmSelectRangeDlg&>(dialog);
            range.cbFilters->setCurrentIndex(range.cbFilters->findText(label));
            range.bRetrieveClick();
            // Grid rows count from 1 here, which leaves 0 free to mean that the value was not
            // found. ADD_FAILURE records the miss without leaving the handler, so the dialog still
            // closes and the command can finish.
            const auto rowOf = [&](const QString& value) {
                for (int row = 1; row <= range.Grid->rowCount(); ++row)
                    if (range.ValueAt(row) == value)
                        return row;
                ADD_FAILURE() << "no row " << value.toStdString();
                return 0;
            };
            if (!from.isEmpty()) {
                range.SetCurrentRow(rowOf(from));
                range.bStartRangeClick();
            }
            if (!to.isEmpty()) {
                range.SetCurrentRow(rowOf(to));
                range.bEndRangeClick();
            }
            range.bOkayClick();
            return range.result();
        });
        prompter.Answer(idYes); // Begin's question
    }
};

// Compares the statements as exact text, without executing them. The printed, e-file, 1096 and
// correction statements carry the range clause, while the two VOID statements ignore it. The old
// value in the WHERE part limits a mark to rows that would change. The correction type is trimmed,
// so " G " works as "G", and setting one type skips rows that already carry the other.
TEST_F(FrameCommandsTest, StatementsKeepTheirTexts)
{
    TFrameTestWindow* w = OpenMisc();
    const struct {
        std::function<void()> Build;
        const char* Text;
    } cases[] = {
        {[&] { w->BuildPrintedSql(true); }, "UPDATE T00AACME SET PRINTED=True WHERE PRINTED=False AND (City=\"CITY\")"},
        {[&] { w->BuildPrintedSql(false); }, "UPDATE T00AACME SET PRINTED=False WHERE PRINTED=True AND (City=\"CITY\")"},
        {[&] { w->BuildEfileSql(true); }, "UPDATE T00AACME SET MAG=True WHERE MAG=False AND (City=\"CITY\")"},
        {[&] { w->Build1096Sql(false); }, "UPDATE T00AACME SET SUMMARY=False WHERE SUMMARY=True AND (City=\"CITY\")"},
        {[&] { w->BuildClearCorrectedSql(); },
         "UPDATE T00AACME SET CORRECTEDG=FALSE, CORRECTEDC=FALSE WHERE (CORRECTEDG<>FALSE OR CORRECTEDC<>FALSE) AND "
         "(City=\"CITY\")"},
        {[&] { w->BuildSetCorrectedSql(QStringLiteral(" G ")); },
         "UPDATE T00AACME SET CORRECTEDG=TRUE WHERE CORRECTEDC=FALSE AND (City=\"CITY\")"},
        {[&] { w->BuildSetCorrectedSql(QStringLiteral("C")); },
         "UPDATE T00AACME SET CORRECTEDC=TRUE WHERE CORRECTEDG=FALSE AND (City=\"CITY\")"},
        {[&] { w->BuildSetCorrectedSql(QStringLiteral("X")); }, ""},
        {[&] { w->BuildVoidResetSql(false); }, "UPDATE T00AACME SET VOID=False WHERE VOID=True"},
        {[&] { w->BuildVoidFilterSql(QStringLiteral("Rents > 100.50")); },
         "UPDATE T00AACME SET VOID=TRUE WHERE (Rents > 100.50)"},
    };
    // The clause can be set after the table of cases because the lambdas build their statements
    // only when the loop calls them. It starts with AND, as it is appended to a WHERE part that
    // already has a condition.
    w->FRangeClause = QStringLiteral(" AND (City=\"CITY\")");
    // The cases share FSqlText, so each build must replace what the one before left. The unknown
    // type "X" follows a valid "C" and has to end with an empty text, not with the earlier
    // statement.
    for (const auto& c : cases) {
        c.Build();
        EXPECT_EQ(w->FSqlText, QLatin1String(c.Text));
    }
    // A window without a client id builds nothing.
    w->SetClientId(QString());
    w->BuildPrintedSql(true);
    EXPECT_TRUE(w->FSqlText.isEmpty());
}

// The value CITY has the same spelling as the column City. Without its quotes the condition would
// compare the column with itself and mark B in BOSTON too. Choosing From without To gives an
// equality, not an open range upwards.
TEST_F(FrameCommandsTest, CityRangeComparesTheValueNotTheColumn)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "A"}, {"City", "CITY"}}, {{"Name1", "B"}, {"City", "BOSTON"}}});
    ChooseRange(QStringLiteral("City"), QStringLiteral("CITY"), QString());
    w->RunIndicatorCommand(TIndicatorCommand::SetPrinted);
    EXPECT_EQ(w->FRangeClause, " AND (City=\"CITY\")");
    EXPECT_EQ(Marked(QStringLiteral("Printed")), QStringList{"A"});
    EXPECT_FALSE(w->State().BatchUpdating);
    EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
}

// A quote inside a value is doubled, so O"BRIEN becomes "O""BRIEN" in the clause. The neighbours
// OBRIEN and O would show a quote that was dropped or that ended the value early. This range sets
// To alone, which gives an equality just as From alone does.
TEST_F(FrameCommandsTest, AQuoteInAValueMatchesExactlyThatValue)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "O\"BRIEN"}}, {{"Name1", "OBRIEN"}}, {{"Name1", "O"}}});
    ChooseRange(QStringLiteral("Recipient's Name"), QString(), QStringLiteral("O\"BRIEN"));
    w->RunIndicatorCommand(TIndicatorCommand::SetEfile);
    EXPECT_EQ(w->FRangeClause, " AND (Name1=\"O\"\"BRIEN\")");
    EXPECT_EQ(Marked(QStringLiteral("Mag")), QStringList{"O\"BRIEN"});
}

// Qt labels read a single ampersand as a shortcut mark and need it doubled to show it. The
// question must contain the plain form with one ampersand, and the clause must still match the
// stored name.
TEST_F(FrameCommandsTest, ARangeDescriptionShowsAnAmpersandOnce)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "FOX & SONS"}}, {{"Name1", "ZED"}}});
    ChooseRange(QStringLiteral("Recipient's Name"), QStringLiteral("FOX & SONS"), QString());
    w->RunIndicatorCommand(TIndicatorCommand::SetEfile);
    const QStringList texts = prompter.Texts();
    ASSERT_FALSE(texts.isEmpty());
    // value(0) yields an empty string when no text matches, so a missing question fails the next
    // expectation instead of reading past the end of the list.
    const QString question = texts.filter(QStringLiteral("The following range has been specified")).value(0);
    EXPECT_TRUE(question.contains(QStringLiteral("= FOX & SONS"))) << question.toStdString();
    EXPECT_EQ(Marked(QStringLiteral("Mag")), QStringList{"FOX & SONS"});
}

// Thirteen rows are needed for text order and number order to differ. As text, "12" sorts before
// "5" and the range 5 to 12 would be empty; as numbers it takes the eight rows N05 to N12. The
// bounds are quoted in the clause, but the comparison must still be numeric.
TEST_F(FrameCommandsTest, IdNumbersRangeInNumberOrder)
{
    const char* names[] = {"N01", "N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N11", "N12", "N13"};
    // Adding one record per call fixes the order, so the counters run from 1 to 13 and match the
    // digits in the names. OpenMisc then adds no further rows.
    for (const char* name : names)
        AddReturns(0, QStringLiteral("ACME"), {{{"Name1", name}}});
    TFrameTestWindow* w = OpenMisc();
    ChooseRange(QStringLiteral("ID Number"), QStringLiteral("5"), QStringLiteral("12"));
    w->RunIndicatorCommand(TIndicatorCommand::Set1096);
    EXPECT_EQ(w->FRangeClause, " AND (Counter>=\"5\" AND Counter<=\"12\")");
    EXPECT_EQ(Marked(QStringLiteral("Summary")),
              QStringList({"N05", "N06", "N07", "N08", "N09", "N10", "N11", "N12"}));
}

// In standard SQL a NULL mark is not equal to False, so a plain PRINTED=False would skip row A.
// The engine has to treat it as clear here. B is already printed and must stay so.
TEST_F(FrameCommandsTest, MarksNeverSetCountAsClear)
{
    // New rows carry no defaults: their marks are NULL.
    TFrameTestWindow* w = OpenMisc({{{"Name1", "A"}}, {{"Name1", "B"}, {"Printed", true}}});
    ChooseRange(QStringLiteral("ID Number"), QString(), QString());
    w->RunIndicatorCommand(TIndicatorCommand::SetPrinted);
    EXPECT_TRUE(w->FRangeClause.isEmpty());
    EXPECT_EQ(Marked(QStringLiteral("Printed")), QStringList({"A", "B"}));
}

TEST_F(FrameCommandsTest, BeginWithNothingChosenDescribesTheWholeFile)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "A"}}});
    ChooseRange(QStringLiteral("City"), QString(), QString());
    w->RunIndicatorCommand(TIndicatorCommand::SetPrinted);
    // The first request is the confirmation, since the range dialog is not counted among the
    // message requests. Both ends are named even though no bound was chosen.
    EXPECT_EQ(prompter.Requests().front().Text,
              "Set \"Print\" Indicators (1099-MISC - ACME)\r\n\r\nFROM:  BEGINNING OF FILE\r\nTO:  END OF FILE"
              "\r\n\r\nOkay to proceed?");
}

// No answer to a confirmation is queued, because cancelling the range dialog has to end the
// command before it asks anything.
TEST_F(FrameCommandsTest, CancelledRangeChangesNothing)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "A"}}});
    CancelDialog();
    w->RunIndicatorCommand(TIndicatorCommand::SetPrinted);
    EXPECT_TRUE(Marked(QStringLiteral("Printed")).isEmpty());
}

// Row C already carries CorrectedC, so setting CorrectedG passes over it and marks N alone. That
// leaves one row of each type, and the clear command must then reset both columns in a single run.
TEST_F(FrameCommandsTest, CorrectedMarksTouchOnlyTheirRows)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "C"}, {"CorrectedC", true}}, {{"Name1", "N"}}});
    ChooseRange(QStringLiteral("ID Number"), QString(), QString());
    w->RunIndicatorCommand(TIndicatorCommand::SetCorrectedG);
    EXPECT_EQ(Marked(QStringLiteral("CorrectedG")), QStringList{"N"});
    // The first command used up its dialog and its confirmation, so the second needs its own pair,
    // even for the same unrestricted range.
    ChooseRange(QStringLiteral("ID Number"), QString(), QString());
    w->RunIndicatorCommand(TIndicatorCommand::ClearCorrected);
    EXPECT_TRUE(Marked(QStringLiteral("CorrectedG")).isEmpty());
    EXPECT_TRUE(Marked(QStringLiteral("CorrectedC")).isEmpty());
}

// Amounts are stored as whole numbers scaled by 10000: 1004900 is 100.49, 1005000 is 100.50 and
// 1005100 is 100.51. The literal 100.50 must be scaled the same way before it is compared. Left at
// 100.50 it would lie below the three stored numbers and mark LOW and EQUAL as well.
TEST_F(FrameCommandsTest, AmountFilterBindsInTheFieldsUnits)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "LOW"}, {"Rents", qint64(1004900)}},
                             {{"Name1", "EQUAL"}, {"Rents", qint64(1005000)}},
                             {{"Name1", "HIGH"}, {"Rents", qint64(1005100)}}});
    // RunBatchUpdate supplies the transaction and the busy flag, so the test can run the filter
    // statement without going through the dialog.
    w->RunBatchUpdate([&] {
        w->BuildVoidFilterSql(QStringLiteral("Rents > 100.50"));
        w->ExecuteSqlText();
    });
    EXPECT_EQ(Marked(QStringLiteral("Void")), QStringList{"HIGH"});
}

// OLD starts void with Rents of 1.00, and BIG has 200.00 against the filter value 150. Clearing
// old marks and setting new ones are two steps, and the clear must come first, or it would also
// remove the mark just given to BIG.
TEST_F(FrameCommandsTest, FilterDialogClearsVoidsAndMarksTheFiltered)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "OLD"}, {"Void", true}, {"Rents", qint64(10000)}},
                             {{"Name1", "BIG"}, {"Rents", qint64(2000000)}}});
    prompter.OnDialog([](QDialog& dialog) {
        auto& filter = static_cast<TfmFilterDialog&>(dialog);
        EXPECT_EQ(filter.windowTitle(), "1099-MISC - ACME Filtering Constraints");
        filter.chResetVoids->setChecked(true);
        filter.SelectField(QStringLiteral("Rents"));
        filter.PressOperator(3);
        filter.SetValue(150.0);
        // The constraint is entered in the order field, operator, value and must be accepted
        // before the OK button is checked, because accepting it is what makes a usable filter.
        filter.sbAcceptClick();
        EXPECT_TRUE(filter.bOkay->isEnabled());
        return int(QDialog::Accepted);
    });
    prompter.Answer(idYes);
    w->RunFilterRecords();
    EXPECT_EQ(prompter.Last().Text,
              "All VOID indicators will be cleared!\r\nFiltered records will be marked VOID!\r\n\r\nOkay to proceed?");
    EXPECT_EQ(Marked(QStringLiteral("Void")), QStringList{"BIG"});
}

// The first statement succeeds and marks A as printed, then the second fails on an unknown column.
// The exception must reach the caller, but only after the transaction is rolled back, the busy
// flag reset and the window enabled again. The empty Printed list shows that the earlier,
// successful statement was undone too.
TEST_F(FrameCommandsTest, AFailingStatementRollsBackAndClearsTheBusyFlag)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "A"}}});
    EXPECT_THROW(w->RunBatchUpdate([&] {
        w->BuildPrintedSql(true);
        w->ExecuteSqlText();
        w->BuildVoidFilterSql(QStringLiteral("NoSuchBox > 1"));
        w->ExecuteSqlText();
    }),
                 EDatabaseError);
    EXPECT_FALSE(w->State().BatchUpdating);
    EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
    EXPECT_TRUE(Marked(QStringLiteral("Printed")).isEmpty());
    EXPECT_TRUE(w->isEnabled());
}

// ---- Corrections --------------------------------------------------------------------------------

TEST_F(FrameCommandsTest, CorrectionSourceMissingOrEmptyOrWithoutAnId)
{
    TFrameTestWindow* w = OpenMisc();
    EXPECT_THROW(w->OpenCorrectionSource(1), EAbort);
    EXPECT_EQ(prompter.Last().Text, "Original 1099-MISC forms do not exist for source filer .");
    SetClientField(QStringLiteral("ACME"), QStringLiteral("SourceId"), QStringLiteral("ORIG"));
    EXPECT_THROW(w->OpenCorrectionSource(1), EAbort);
    EXPECT_EQ(prompter.Last().Text, "Original 1099-MISC forms do not exist for source filer ORIG.");
    // An empty list still creates the table for ORIG, which turns the missing table into an empty
    // one.
    AddReturns(0, QStringLiteral("ORIG"), {});
    EXPECT_THROW(w->OpenCorrectionSource(1), EAbort);
    EXPECT_EQ(prompter.Last().Text, "Source table\r\r1099-MISC (for client \"ORIG\")\r\ris empty.");
}

// A new row has neither correction mark, so the command must stop before it opens a source. The
// final Cancel drops the unposted row.
TEST_F(FrameCommandsTest, LocateWithoutACorrectionMarkIsRefused)
{
    TFrameTestWindow* w = OpenMisc();
    w->Returns().Insert();
    EXPECT_THROW(w->RunCorrectionLocate(), EAbort);
    EXPECT_EQ(prompter.Last().Text, "You must first indicate the type of correction: CORR (G) or CORR (C).");
    w->Returns().Cancel();
}

// The original's name, TIN and amounts go into the row being inserted, but the row keeps its own
// identity: ID stays ACME, the correction mark set beforehand survives, and Printed is not carried
// over. The snapshot joins TIN and name without a separator, giving 123456789ORIGINAL.
TEST_F(FrameCommandsTest, OneTransactionCorrectionCopiesTheOriginal)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("SourceId"), QStringLiteral("ORIG"));
    AddReturns(0, QStringLiteral("ORIG"),
               {{{"Name1", "ORIGINAL"}, {"TIN", "123456789"}, {"Rents", qint64(50000)}, {"Printed", true}}});
    TFrameTestWindow* w = OpenMisc();
    w->Returns().Insert();
    w->Returns().FieldByName(QStringLiteral("CorrectedC")).SetAsBoolean(true);
    w->OpenCorrectionSource(1);
    // Replacing OnExecute accepts the lookup without showing it, and the source cursor stays on
    // the one original there is.
    w->dlgFetch->OnExecute = [](TLookupDialog&) { return true; };
    ASSERT_TRUE(w->dlgFetch->Execute());
    w->CopyOriginalReturn(1);
    EXPECT_EQ(w->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "ORIGINAL");
    EXPECT_EQ(w->Returns().FieldByName(QStringLiteral("Rents")).AsCurrency(), 50000);
    EXPECT_EQ(w->Returns().FieldByName(QStringLiteral("ID")).AsString(), "ACME");
    EXPECT_FALSE(w->Returns().FieldByName(QStringLiteral("Printed")).AsBoolean());
    EXPECT_TRUE(w->Returns().FieldByName(QStringLiteral("CorrectedC")).AsBoolean());
    EXPECT_FALSE(w->Returns().FieldByName(QStringLiteral("CorrectedG")).AsBoolean());
    EXPECT_EQ(w->FTinSnapshot, "123456789ORIGINAL");
    w->Returns().Post();
    EXPECT_EQ(w->Returns().RecordCount(), 1);
}

// A two-transaction correction first records a return that identifies the original with its
// amounts at zero, then asks about the second one. Answering No keeps the first return, so the
// count is 1, and the closing message warns that the correction itself is still to be made.
TEST_F(FrameCommandsTest, TwoTransactionAnswerNoLeavesOnlyTheIdentifyingReturn)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("SourceId"), QStringLiteral("ORIG"));
    AddReturns(0, QStringLiteral("ORIG"), {{{"Name1", "ORIGINAL"}, {"TIN", "123456789"}, {"Rents", qint64(50000)}}});
    TFrameTestWindow* w = OpenMisc();
    w->Returns().Insert();
    w->Returns().FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
    w->OpenCorrectionSource(0);
    prompter.Answer(idNo);
    w->dlgFetchUserButton2Click();
    EXPECT_EQ(w->Returns().RecordCount(), 1);
    EXPECT_EQ(w->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "ORIGINAL");
    EXPECT_EQ(w->Returns().FieldByName(QStringLiteral("Rents")).AsCurrency(), 0); // no amounts
    EXPECT_TRUE(w->Returns().FieldByName(QStringLiteral("CorrectedG")).AsBoolean());
    EXPECT_EQ(prompter.Last().Text,
              "A CORRECTION transaction has NOT been created!\r\nOne must be created in order to record your corrections.");
}

// ---- Another client's returns -------------------------------------------------------------------

TEST_F(FrameCommandsTest, NoOtherClientIsReported)
{
    TFrameTestWindow* w = OpenMisc();
    EXPECT_THROW(w->OpenOtherClients(), EAbort);
    EXPECT_EQ(prompter.Last().Text, "There are no other clients recorded.");
}

// BETA has three returns and one is void, so the question says 2 and GONE is skipped. The copies
// continue ACME's numbering after MINE, as 2 and 3, and their ID is changed from BETA to ACME.
TEST_F(FrameCommandsTest, AnotherClientsReturnsAreCopiedWithoutVoids)
{
    AddClient(QStringLiteral("BETA"));
    AddReturns(0, QStringLiteral("BETA"),
               {{{"Name1", "ONE"}}, {{"Name1", "GONE"}, {"Void", true}}, {{"Name1", "TWO"}, {"Rents", qint64(70000)}}});
    TFrameTestWindow* w = OpenMisc({{{"Name1", "MINE"}}});
    w->OpenOtherClients();
    // The import takes its source from the current row of tbFetchClient, so the cursor must stand
    // on BETA before the import starts.
    ASSERT_TRUE(w->tbFetchClient.FindKey({QStringLiteral("BETA")}));
    prompter.Clear();
    prompter.Answer(idYes);
    w->ImportOtherClientReturns();
    EXPECT_EQ(prompter.Requests().front().Text, "Client \"BETA\" contains 2 non-void returns.\r\n\r\nOkay to import?");
    TTable mine(&Module().ZOZEVidiRuroBase);
    mine.SetTableName(QStringLiteral("T00AACME"));
    mine.Open();
    QStringList rows;
    for (mine.First(); !mine.Eof(); mine.Next())
        rows << mine.FieldByName(QStringLiteral("Counter")).AsString() + u':'
                    + mine.FieldByName(QStringLiteral("Name1")).AsString() + u':'
                    + mine.FieldByName(QStringLiteral("ID")).AsString();
    EXPECT_EQ(rows, QStringList({"1:MINE:ACME", "2:ONE:ACME", "3:TWO:ACME"}));
    EXPECT_FALSE(w->State().Importing);
    EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
}

// Two different messages are expected: one when BETA has no table for this form, and one when its
// table holds nothing but void returns.
TEST_F(FrameCommandsTest, AnotherClientWithoutReturnsIsReported)
{
    AddClient(QStringLiteral("BETA"));
    TFrameTestWindow* w = OpenMisc();
    w->OpenOtherClients();
    ASSERT_TRUE(w->tbFetchClient.FindKey({QStringLiteral("BETA")}));
    EXPECT_THROW(w->ImportOtherClientReturns(), EAbort);
    EXPECT_EQ(prompter.Last().Text, "There aren't any 1099-MISC returns on file for client \"BETA\".");
    AddReturns(0, QStringLiteral("BETA"), {{{"Name1", "GONE"}, {"Void", true}}});
    EXPECT_THROW(w->ImportOtherClientReturns(), EAbort);
    EXPECT_EQ(prompter.Last().Text, "There aren't any non-void returns on file for client \"BETA\".");
}

// The password belongs to the client being copied from, not to ACME. Cancelling its prompt ends
// the import with EAbort before a row is added.
TEST_F(FrameCommandsTest, AnotherClientsPasswordIsAsked)
{
    AddClient(QStringLiteral("BETA"), {{"PasswordA", StoreClientPassword(QStringLiteral("Beta"))}});
    AddReturns(0, QStringLiteral("BETA"), {{{"Name1", "ONE"}}});
    TFrameTestWindow* w = OpenMisc();
    w->OpenOtherClients();
    ASSERT_TRUE(w->tbFetchClient.FindKey({QStringLiteral("BETA")}));
    CancelDialog();
    EXPECT_THROW(w->ImportOtherClientReturns(), EAbort);
    EXPECT_EQ(fmGetPasswordDlg->windowTitle(), "Client BETA: 1099-MISC");
    EXPECT_EQ(w->Returns().RecordCount(), 0);
}

// More originals, and more clients, than their lists show: the row clicked,
// neither the first nor the last painted, is the one the command takes.
TEST_F(FrameCommandsTest, TheCorrectionAndClientListsTakeTheRowClicked)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("SourceId"), QStringLiteral("ORIG"));
    AddReturns(0, QStringLiteral("ORIG"), {});
    // The two-digit padding keeps text order equal to number order, so the third row is number 02
    // in either list. For i = 2 the original has TIN 100000003 and Rents 20000, which is 2.00.
    for (int i = 0; i < 20; ++i) {
        AddReturns(0, QStringLiteral("ORIG"),
                   {{{"Name1", QStringLiteral("ORIGINAL %1").arg(i, 2, 10, QChar(u'0'))},
                     {"TIN", QString::number(100000001 + i)},
                     {"Rents", qint64(i) * 10000}}});
        AddClient(QStringLiteral("CL%1").arg(i, 2, 10, QChar(u'0')));
    }
    TFrameTestWindow* w = OpenMisc();
    // The returned step keeps a reference to picked, so that string must outlive the dialogs. The
    // two row counts make sure that the list has to scroll and that row index 2 is neither the
    // first nor the last one visible. The text is read before the click, as OK closes the dialog.
    const auto pickThird = [](QString& picked, int column) {
        return [&picked, column](QWidget& shown) {
            auto& dialog = static_cast<TLookupDialog&>(shown);
            EXPECT_GT(dialog.Grid->model()->rowCount(), RowsInView(*dialog.Grid) + 1);
            EXPECT_GT(RowsInView(*dialog.Grid), 3);
            picked = dialog.Grid->model()->index(2, column).data().toString();
            ClickRow(*dialog.Grid, 2);
            ClickButton(dialog.OKBtn);
        };
    };
    QString picked;
    w->Returns().Insert();
    w->Returns().FieldByName(QStringLiteral("CorrectedC")).SetAsBoolean(true);
    {
        TRealDialogs dialogs;
        dialogs.Then(pickThird(picked, 0));
        w->RunCorrectionLocate();
    }
    EXPECT_EQ(picked, "3"); // the ID # column
    EXPECT_EQ(w->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "ORIGINAL 02");
    EXPECT_EQ(w->Returns().FieldByName(QStringLiteral("TIN")).AsString(), "100000003");
    EXPECT_EQ(w->Returns().FieldByName(QStringLiteral("Rents")).AsCurrency(), 20000);
    w->Returns().Cancel();

    // The client picked names itself in the message that it has no such returns.
    QString message;
    {
        TRealDialogs dialogs;
        // Steps are used in the order the dialogs open: the client list first, then the message
        // box.
        dialogs.Then(pickThird(picked, 0)).Then([&message](QWidget& box) {
            message = static_cast<QMessageBox&>(box).text();
            ClickButton(box, QMessageBox::Ok);
        });
        EXPECT_THROW(w->RunAnotherClientsReturns(), EAbort);
    }
    // contains() is true for an empty string, so the next check would prove nothing if no client
    // had been picked.
    EXPECT_FALSE(picked.isEmpty());
    EXPECT_TRUE(message.contains(picked.trimmed())) << message.toStdString() << " / " << picked.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("CL00"))) << message.toStdString();
}

} // namespace
