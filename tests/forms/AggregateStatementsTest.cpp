// Print Aggregate Forms of the 3921 and 3922 windows, run from the menu
// through the options dialog to the PDF printer: which employees get a
// statement and what each lists, the statement files and their protection,
// marking, the operator's cancel, and the window as it was afterwards.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sys/stat.h>

#include "FormsTestSupport.h"
#include "forms/StockOptionWindow.h"
#include "forms/uAggregateOptions.h"
#include "foundation/PrinterSetupDialog.h"
#include "platform/PdfPrinter.h"
#include "printing/PrintOptionsDlg.h"

namespace {

// The row number is handed to both AddReturns and OpenForm, so the returns a test adds and the
// window it opens belong to the same form.
constexpr int k3921 = 21;
constexpr int k3922 = 22;

using TRows = std::vector<std::initializer_list<std::pair<const char*, QVariant>>>;

// A clock that never waits; what a test does during a pause runs at each.
class TAggregateClock : public TPrintClock {
public:
    TAggregateClock() : FPrevious(SetPrintClock(this)) {}
    // The constructor swaps this clock in and keeps the one it replaced; putting that one back
    // here means nothing printed later can call a clock that no longer exists.
    ~TAggregateClock() override { SetPrintClock(FPrevious); }
    void Wait(int milliseconds, const std::function<bool()>&) override
    {
        // The pause is noted before the hook runs, so a pause in which the hook cancels the run
        // still counts in Waits. The callback passed as the second argument is ignored.
        Waits << milliseconds;
        if (OnWait)
            OnWait();
    }
    QList<int> Waits;
    std::function<void()> OnWait;

private:
    TPrintClock* FPrevious;
};

// Runs the tool to its end, for at most 30 seconds, and returns its standard output alone. A tool
// that cannot be started gives an empty string, so a check that some text is contained fails
// instead of passing by accident.
QString RunTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class AggregateStatements : public FormWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first so that nothing it does can replace the printer and folders
        // chosen here. Only the statements folder is created; the PDF output folder is merely
        // named.
        FormWindowTest::SetUp();
        PrinterSettings().GDIForm = PdfPrinterName;
        UtilityFolders().PdfOutputFolder = FOutput.filePath(QStringLiteral("PDF"));
        FFolder = FOutput.filePath(QStringLiteral("statements"));
        QDir().mkpath(FFolder);
    }

    // The window of the form over these returns, on its first return.
    TfwStockOption* Open(int row, const TRows& rows)
    {
        // The returns must be stored before the window opens on them. Their counters run from 1 in
        // the order of the rows, which is how the tests know that the fifth row is return 5.
        AddReturns(row, QStringLiteral("ACME"), rows);
        // The cast gives null for a missing window as well as for one of another class, so each
        // caller asserts on the result before using it.
        auto* window = qobject_cast<TfwStockOption*>(OpenForm(row));
        if (window)
            window->Returns().First();
        return window;
    }

    // The command from the menu; `choose` sets the dialog up before Print
    // is pressed; the printer is the PDF printer and the folder FFolder.
    void Run(TfwStockOption* window, const std::function<void(TfmAggregateOptions&)>& choose, bool print = true)
    {
        // The handler is registered before the menu keys are pressed, because the dialog comes up
        // while those keys are handled. It plays the operator's part: choices, Print if wanted,
        // then Close.
        prompter.OnDialog([this, choose, print](QDialog& d) {
            auto& dialog = static_cast<TfmAggregateOptions&>(d);
            dialog.show();
            // Handling the pending events lets the shown dialog settle before `choose` works on
            // it; one test places a mouse click by the height of a check box.
            QCoreApplication::processEvents();
            if (choose)
                choose(dialog);
            if (print) {
                // Both answers are queued ahead of the click on Print, since the printer setup and
                // the folder are asked for while that click is still being handled.
                prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); }); // the printer setup
                prompter.AnswerFile(FFolder);
                QTest::mouseClick(dialog.bPrint, Qt::LeftButton);
            }
            // Read after the choices and the printing but before Close, so Shown holds the TIN
            // label as the operator last saw it.
            Shown = dialog.lbTIN->text();
            dialog.bClose->click();
            return int(QDialog::Rejected);
        });
        PressKeys(window, "muMainFilePrintAggregateOptions");
    }

    QStringList Files() const
    {
        // Sorting by name makes the result comparable with a fixed list, but it also means the
        // list says nothing about the order in which the statements were printed.
        QStringList files = QDir(FFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        return files;
    }
    QString File(const QString& name) const { return QDir(FFolder).filePath(name); }
    QStringList Lines(const QString& name, const QString& password) const
    {
        // The final "-" sends the text to standard output, where RunTool picks it up. With a wrong
        // password there is no text, and the list comes back empty.
        return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-upw"), password,
                                                      File(name), QStringLiteral("-")})
            .split(u'\n', Qt::SkipEmptyParts);
    }
    bool Printed(TfwStockOption* window, int counter)
    {
        // A table object of its own reads the stored record, independent of the position, filter
        // and order of the window's own returns.
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(window->TableName());
        rows.SetIndexName(QStringLiteral("IX_DEFAULT"));
        rows.Open();
        // This is EXPECT rather than ASSERT because a googletest ASSERT can only be used in a
        // function returning void.
        EXPECT_TRUE(rows.FindKey({counter}));
        return rows.FieldByName(QStringLiteral("Printed")).AsBoolean();
    }

    QTemporaryDir FOutput;
    QString FFolder;
    QString Shown;
    // As a member of the fixture the clock is in place before SetUp runs and stays until the
    // fixture is destroyed, so no test here waits out a real pause.
    TAggregateClock clock;
};

TEST(AggregateStatementKeys, SortedByTheChoiceWithTiesByTinAndTheTinKeptBesideItsKey)
{
    struct TKeyCase {
        const char* Preference;
        std::vector<std::array<const char*, 3>> Employees; // TIN, name control, name
        std::vector<const char*> Tins;                     // in statement order
    };
    // "0" sorts by TIN, "1" by name control and "2" by name without regard to case. In the third
    // case "amy" and "Amy" tie, so 111111111 precedes 222222222. TINs compare as text: in the last
    // case both controls are "AB", and 111111111 comes before 12345 because "1" is less than "2"
    // in the second place.
    const TKeyCase cases[] = {
        {"0", {{"333333333", "ABLE", "Zed"}, {"111111111", "ZULU", "amy"}}, {"111111111", "333333333"}},
        {"1", {{"333333333", "ABLE", "Zed"}, {"111111111", "ZULU", "amy"}}, {"333333333", "111111111"}},
        {"2", {{"333333333", "ABLE", "Zed"}, {"111111111", "ZULU", "amy"}, {"222222222", "BAKE", "Amy"}},
         {"111111111", "222222222", "333333333"}},
        // A stored TIN shorter than nine characters stays itself.
        {"2", {{"12345", "SHOR", "Short"}, {"111111111", "ABLE", "Able"}}, {"111111111", "12345"}},
        {"1", {{"12345", "AB", "Short"}, {"111111111", "AB", "Able"}}, {"111111111", "12345"}},
    };
    for (const TKeyCase& c : cases) {
        std::vector<TStatementKey> keys;
        for (const auto& [tin, control, name] : c.Employees)
            keys.push_back({StatementSortKey(QLatin1String(c.Preference), QLatin1String(tin), QLatin1String(control),
                                             QLatin1String(name)),
                            QLatin1String(tin)});
        SortStatementKeys(keys);
        // The sizes must agree before the loop, which indexes the expected TINs by the number of
        // keys.
        ASSERT_EQ(keys.size(), c.Tins.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(keys[i].Tin, QLatin1String(c.Tins[i])) << c.Preference << " " << i;
    }
}

TEST(AggregateStatementNames, FormNameAndCounterWithCharactersUnfitForAFileBlanked)
{
    // Each unfit character becomes one blank and none is dropped: the comma and the space after it
    // leave two blanks, and the final period leaves one before the dash. The counter is padded to
    // eight digits.
    EXPECT_EQ(StatementName(QStringLiteral("3921"), QStringLiteral("O'Brien, Jr."), 7), "3921-O Brien  Jr -00000007");
    EXPECT_EQ(StatementName(QStringLiteral("3922"), QStringLiteral("JOHN Q PUBLIC"), 42), "3922-JOHN Q PUBLIC-00000042");
}

TEST_F(AggregateStatements, OneProtectedFilePerEmployeeListingOnlyItsUnprintedReturns)
{
    // The rows become returns 1 to 6. Of the first employee's three only return 1 is open, and its
    // counter names the file; return 4 is already printed and return 6 has a blank TIN, so only
    // returns 1 and 5 lead to a statement.
    TfwStockOption* window = Open(k3921, {
        {{"TIN", "111223333"}, {"TINType", "SSN"}, {"Name1", "O'Brien, Jr."}, {"SharesTransferred", 100.5},
         {"Other1", "open one"}},
        {{"TIN", "111223333"}, {"Name1", "O'Brien, Jr."}, {"Void", true}, {"Other1", "void one"}},
        {{"TIN", "111223333"}, {"Name1", "O'Brien, Jr."}, {"Printed", true}, {"Other1", "printed one"}},
        {{"TIN", "444556666"}, {"Name1", "All Printed"}, {"Printed", true}},
        {{"TIN", "12345"}, {"Name1", "Short Tin"}, {"SharesTransferred", 7.0}, {"Other1", "short"}},
        {{"TIN", "   "}, {"Name1", "Blank Tin"}},
    });
    ASSERT_NE(window, nullptr);
    Run(window, [](TfmAggregateOptions& dialog) { dialog.cbMark->setChecked(true); });

    EXPECT_EQ(Files(), QStringList({"3921-O Brien  Jr -00000001.pdf", "3921-Short Tin-00000005.pdf"}));
    // A pause after each printed statement, none for the employee with nothing left.
    EXPECT_EQ(clock.Waits, QList<int>({3000, 3000}));
    const QString first = File(QStringLiteral("3921-O Brien  Jr -00000001.pdf"));
    int code = 0;
    RunTool(QStringLiteral("qpdf"), {QStringLiteral("--requires-password"), first}, &code);
    EXPECT_EQ(code, 0) << "qpdf --requires-password exits 0 for a protected file";
    // The employee's TIN, as stored and without dashes, is the password that opens the file.
    const QString encryption =
        RunTool(QStringLiteral("qpdf"), {QStringLiteral("--password=111223333"), QStringLiteral("--show-encryption"), first});
    // AES-256 is revision 6, which qpdf names AESv3.
    EXPECT_TRUE(encryption.contains(QStringLiteral("R = 6"))) << encryption.toStdString();
    EXPECT_TRUE(encryption.contains(QStringLiteral("file encryption method: AESv3"))) << encryption.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &status), 0);
    // The mask 0007 takes in read, write and execute for others, so all three must be off.
    EXPECT_EQ(status.st_mode & 0007, 0u) << "no user outside the owner and the office group reads it";

    const QString joined = Lines(QStringLiteral("3921-O Brien  Jr -00000001.pdf"), QStringLiteral("111223333")).join(u'\n');
    // The statement prints names and descriptions in capitals although they are stored in mixed
    // case. The checks for absent text must use capitals too, or they would pass whatever was
    // printed.
    EXPECT_TRUE(joined.contains(QStringLiteral("O'BRIEN, JR."))) << joined.toStdString();
    EXPECT_TRUE(joined.contains(QStringLiteral("OPEN ONE")));
    EXPECT_FALSE(joined.contains(QStringLiteral("VOID ONE")));
    EXPECT_FALSE(joined.contains(QStringLiteral("PRINTED ONE")));
    EXPECT_TRUE(joined.contains(QStringLiteral("100.500")));
    // This test does not set TruncateSSN itself, so the expected form of the TIN follows the
    // setting in force.
    EXPECT_TRUE(joined.contains(DesktopSettings().TruncateSSN ? QStringLiteral("XXX-XX-3333") : QStringLiteral("111-22-3333")));
    // The short TIN's statement is its own employee's, under its own password.
    const QString shortOne = Lines(QStringLiteral("3921-Short Tin-00000005.pdf"), QStringLiteral("12345")).join(u'\n');
    EXPECT_TRUE(shortOne.contains(QStringLiteral("SHORT TIN")));
    EXPECT_TRUE(shortOne.contains(QStringLiteral("SHORT")));
    EXPECT_FALSE(shortOne.contains(QStringLiteral("O'BRIEN")));

    EXPECT_TRUE(Printed(window, 1));
    EXPECT_FALSE(Printed(window, 2)); // void: not listed, not marked
    EXPECT_TRUE(Printed(window, 5));
    EXPECT_EQ(main->ExploreFolder, FFolder);
    EXPECT_TRUE(main->Notifications.contains(window->windowTitle() + QStringLiteral("|Aggregate forms have been printed")));
    // The PDF values and the password are gone with the run.
    EXPECT_FALSE(ReadPdfPrinterValues().AddSecurity);
    EXPECT_TRUE(PdfPrinterUserPassword().isEmpty());
    // The window as it was: no filter, its order, its return, its controls.
    EXPECT_FALSE(window->Returns().Filtered());
    EXPECT_EQ(window->Returns().IndexName(), "IX_DEFAULT");
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), 1);
    EXPECT_TRUE(main->ToolbarEnabled());
    EXPECT_FALSE(window->State().Printing);
}

TEST_F(AggregateStatements, TheSelectedEmployeeAloneWhateverTheSortingAndATinWithAQuote)
{
    for (const int row : {k3921, k3922}) {
        SCOPED_TRACE(row);
        // Both rounds write to the same folder, so the 3921 statement has to go before the 3922
        // round compares the whole list of files.
        for (const QString& file : Files())
            QFile::remove(File(file));
        TfwStockOption* window = Open(row, {
            {{"TIN", "111111111"}, {"Name1", "Able"}},
            {{"TIN", "12\"45"}, {"Name1", "Quoted"}, {"SharesTransferred", 3.0}},
        });
        ASSERT_NE(window, nullptr);
        // Open leaves the window on its first return; moving to the last one makes Quoted the
        // selected employee, so a run that merely took the first would be noticed.
        window->Returns().Last();
        Run(window, [](TfmAggregateOptions& dialog) {
            dialog.rbSortName->setChecked(true);
            // The click is aimed at the box itself, near the left edge. A default click lands in
            // the middle of the widget, which may lie beyond the part of a wide check box that
            // reacts.
            QTest::mouseClick(dialog.cbRecipientName, Qt::LeftButton, {}, QPoint(6, dialog.cbRecipientName->height() / 2));
            EXPECT_TRUE(dialog.cbRecipientName->isChecked());
            EXPECT_FALSE(dialog.rbSortName->isEnabled());
        });
        const QString form = row == k3921 ? QStringLiteral("3921") : QStringLiteral("3922");
        EXPECT_EQ(Files(), QStringList({form + QStringLiteral("-Quoted-00000002.pdf")}));
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), 2);
        Close(window);
    }
}

TEST_F(AggregateStatements, AReturnWithoutATinBlinksNAAndWithNoTinAnywhereNothingIsReported)
{
    TfwStockOption* window = Open(k3922, {{{"Name1", "No Tin"}}});
    ASSERT_NE(window, nullptr);
    // Both start with the opposite of the expected value, so the test fails if the dialog never
    // came up and the choices never ran.
    bool singleAvailable = true;
    bool blinking = false;
    Run(window, [&](TfmAggregateOptions& dialog) {
        singleAvailable = dialog.gbSelectedEmployee->isEnabled();
        blinking = dialog.lbTIN->IsBlinking();
        EXPECT_EQ(dialog.lbTIN->toolTip(), "Aggregate forms require a Taxpayer ID");
    });
    EXPECT_FALSE(singleAvailable);
    EXPECT_TRUE(blinking);
    EXPECT_EQ(Shown, "N/A");
    EXPECT_TRUE(prompter.Told(QStringLiteral("There are no employees to report")));
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(clock.Waits.isEmpty());
}

TEST_F(AggregateStatements, TheOperatorsCancelStopsBeforeTheNextStatement)
{
    TfwStockOption* window = Open(k3921, {
        {{"TIN", "111111111"}, {"Name1", "First"}},
        {{"TIN", "222222222"}, {"Name1", "Second"}},
    });
    ASSERT_NE(window, nullptr);
    // The dialog is fetched before the run so that the clock's hook can reach its button, and it
    // is used again afterwards to check that its buttons are back to normal.
    TfmAggregateOptions* dialog = window->AggregateOptions();
    // The hook runs in the pause after the first statement, when bClose acts as cancel. The answer
    // is queued before the click because the question is asked during it. Return 1 is by then
    // printed and marked, while return 2 is neither.
    clock.OnWait = [&] {
        prompter.Answer(idYes); // "Okay to abort?"
        dialog->bClose->click();
    };
    Run(window, [](TfmAggregateOptions& shown) { shown.cbMark->setChecked(true); });
    EXPECT_EQ(Files(), QStringList({"3921-First-00000001.pdf"}));
    EXPECT_TRUE(main->Notifications.contains(dialog->windowTitle() + QStringLiteral("|Printing aborted")));
    EXPECT_TRUE(Printed(window, 1));
    EXPECT_FALSE(Printed(window, 2));
    EXPECT_TRUE(dialog->bPrint->isEnabled());
    EXPECT_EQ(dialog->bClose->text(), "&Close");
    EXPECT_FALSE(ReadPdfPrinterValues().BypassSaveAs);
}

TEST_F(AggregateStatements, TheTruncateChoiceIsKeptOnlyWhenItChanged)
{
    TfwStockOption* window = Open(k3921, {{{"TIN", "111223333"}, {"TINType", "SSN"}, {"Name1", "Able"}}});
    ASSERT_NE(window, nullptr);
    DesktopSettings().TruncateSSN = false;
    // Nothing is chosen or printed here, so merely opening and closing the dialog must not save
    // the Desktop section. The second run changes the box and must save it.
    Run(window, nullptr, false);
    EXPECT_EQ(Shown, "111-22-3333");
    EXPECT_FALSE(main->SavedSections.contains(QStringLiteral("Desktop")));
    Run(window, [](TfmAggregateOptions& dialog) { dialog.cbSuppressTIN->click(); }, false);
    EXPECT_EQ(Shown, "XXX-XX-3333");
    EXPECT_TRUE(DesktopSettings().TruncateSSN);
    EXPECT_TRUE(main->SavedSections.contains(QStringLiteral("Desktop")));
}

} // namespace
