// The 3921 and 3922 windows: the grant date and TIN type carried into a new
// return, box 6's lines closed up, the telephone line only for a client who
// prints one, their lock place and password field. Their save rules and
// e-delivery tags are in the tables of StudentToWagerWindowsTest.cpp.
#include <QAbstractItemView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/3921/Fm3921.h"
#include "foundation/DBDateEdit.h"
#include "foundation/LookupDialog.h"
#include "platform/RegSettings.h"

namespace {

// The row number picks the form everywhere in these tests: it goes to FormTypeRow, AddReturns and
// OpenForm, and it is the template argument of the one-form fixtures, so it has to be a
// compile-time constant.
constexpr int k3921Row = 21;
constexpr int k3922Row = 22;

// Both windows, each opened over the returns a case stores.
class StockOptionWindows : public FormWindowTest {
protected:
    using TRows = std::vector<std::vector<std::pair<const char*, QVariant>>>;
    // ACME's table of the form holding these returns alone.
    void StoreOnly(int row, const TRows& rows)
    {
        AddReturns(row, QStringLiteral("ACME"), {});
        TTable table(&Module().ZOZEVidiRuroBase);
        // A client's table is named by the form's prefix followed by the client's ID, here ACME,
        // so changing the row alone switches StoreOnly to the other form's returns.
        table.SetTableName(FormTypeRow(row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        // Emptying first lets the cases of one test follow each other in any order, since the rows
        // of the case before are gone. First puts the cursor on a row before each Delete, and the
        // loop ends only when the count reaches zero; an empty table skips it.
        while (table.RecordCount() > 0) {
            table.First();
            table.Delete();
        }
        for (const auto& record : rows) {
            table.Append();
            table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
            // Only the fields a case names are written. A field left out stays as Append made it,
            // which is how the case without a grant date gets its null.
            for (const auto& [name, value] : record)
                table.FieldByName(QLatin1String(name)).SetValue(value);
            table.Post();
        }
    }
};

// The derived fixtures add nothing but a name: the test framework takes the suite's name from the
// class, so each form's own tests are reported apart.
class Fm3921Window : public OneFormWindowTest<k3921Row> {};
class Fm3922Window : public OneFormWindowTest<k3922Row> {};

// The four raw lines of box 6, and the four lines expected from them.
struct TLinesCase {
    T3921Lines Other;
    T3921Lines Lines;
};

// This tests the function alone, without a window. Lines keep their order, a line of spaces counts
// as blank, and the result is still four lines with the empty ones at the end. So "ACME CORP", "",
// "1 MAIN ST", "" gives "ACME CORP", "1 MAIN ST", "", "".
TEST(Fm3921Lines, BlankLinesAreClosedUpAndEachLineTrimmed)
{
    const TLinesCase cases[] = {
        {{"ACME CORP", "", "1 MAIN ST", ""}, {"ACME CORP", "1 MAIN ST", "", ""}},
        {{"", "  ", "", " EIN 12-3456789 "}, {"EIN 12-3456789", "", "", ""}},
        {{"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
        {{"", "", "", ""}, {"", "", "", ""}},
    };
    // A failure is labelled with the first raw line. The second and fourth cases both begin with
    // an empty one, so tell those two apart by the compared values.
    for (const TLinesCase& item : cases)
        EXPECT_EQ(Fm3921DescriptionLines(item.Other), item.Lines) << item.Other[0].toStdString();
}

TEST_F(Fm3921Window, TheCalculatedDescriptionsShowBox6WithoutItsBlankLines)
{
    // Other2 is deliberately not stored: the gap it leaves is what has to be closed up, so the
    // text of Other3 is expected in Description2 and nothing in Description3.
    AddReturns(k3921Row, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"Other1", "ACME CORP"}, {"Other3", "1 MAIN ST"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window, "Description1"), "ACME CORP");
    EXPECT_EQ(Text(window, "Description2"), "1 MAIN ST");
    EXPECT_EQ(Text(window, "Description3"), "");
}

// What the table holds when the window opens -> the new return's grant date and TIN type.
struct TCarriedCase {
    const char* Name;
    std::vector<std::vector<std::pair<const char*, QVariant>>> Stored;
    QDate Granted; // invalid: none
    const char* TinType;
};

// The second stored return, appended last, is the one to be copied. In the second case its grant
// date of 2008 is older than the first return's 2010, so taking the latest date would fail. In the
// third it has no date, and the null itself is carried instead of falling back to the 2010 date.
// With nothing stored, January 1, 2012 and SSN are expected.
TEST_F(StockOptionWindows, ANewReturnTakesTheGrantDateAndTinTypeOfTheHighestCounter)
{
    const TCarriedCase cases[] = {
        {"no returns", {}, QDate(2012, 1, 1), "SSN"},
        {"highest counter",
         {{{"TIN", "111111111"}, {"TINType", "SSN"}, {"OptionGranted", QDate(2010, 2, 1)}},
          {{"TIN", "222222222"}, {"TINType", "EIN"}, {"OptionGranted", QDate(2008, 6, 15)}}},
         QDate(2008, 6, 15), "EIN"},
        {"highest counter without a grant date",
         {{{"TIN", "111111111"}, {"TINType", "EIN"}, {"OptionGranted", QDate(2010, 2, 1)}},
          {{"TIN", "222222222"}, {"TINType", "SSN"}}},
         QDate(), "SSN"},
    };
    for (const int row : {k3921Row, k3922Row}) {
        for (const TCarriedCase& item : cases) {
            SCOPED_TRACE(std::string(item.Name) + " of row " + std::to_string(row));
            StoreOnly(row, item.Stored);
            TFormTemplate* window = OpenForm(row);
            ASSERT_NE(window, nullptr);
            // New leaves the table on an unsaved record, and the checks below read its fields
            // before anything is posted.
            Trigger(window, QStringLiteral("muMainFileNew"));
            const TField& granted = window->Returns().FieldByName(QStringLiteral("OptionGranted"));
            // A null field is turned into an invalid QDate, which equals the table's QDate(), so
            // one comparison covers both a carried date and a missing one.
            EXPECT_EQ(granted.IsNull() ? QDate() : granted.AsDate(), item.Granted);
            EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("TINType")).AsString(), QLatin1String(item.TinType));
            // Only the grant date and the TIN type are carried over; the exercise date starts null
            // and the shares at zero.
            EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("OptionExercised")).IsNull());
            EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("SharesTransferred")).AsFloat(), 0.0);
            // The new return is dropped before the window closes, so no insert is pending when the
            // next case empties and refills the table.
            window->Returns().Cancel();
            Close(window);
        }
    }
}

TEST_F(Fm3921Window, TheNextNewReturnTakesTheGrantDateAndTinTypeJustSaved)
{
    TFormTemplate* window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    // The required fields are filled first because the TIN type and grant date set next must be
    // the ones that are saved.
    FillRequired(table);
    table.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("EIN"));
    table.FieldByName(QStringLiteral("OptionGranted")).SetAsDate(QDate(2009, 3, 31));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    // A refused save would leave the table in Insert, and the checks below would then read the
    // same record instead of a second one. The test stops here and prints the prompts, which hold
    // the reason.
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // The window stays open between the two returns, so the values must come from the record just
    // posted and not from what was read at opening.
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_EQ(table.FieldByName(QStringLiteral("OptionGranted")).AsDate(), QDate(2009, 3, 31));
    EXPECT_EQ(Text(window, "TINType"), "EIN");
    // The field and the box are checked separately: the date must also reach the control, shown
    // with a four-digit year.
    EXPECT_EQ(window->Control<TDBDateEdit>(QStringLiteral("dtOptionGranted"))->text(), "03/31/2009");
    table.Cancel();
}

TEST_F(StockOptionWindows, TheTelephoneLineShowsOnlyForAClientWhoPrintsIt)
{
    // The number stays set for the whole test, so the flag alone decides whether the line is
    // shown.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("555-0100"));
    for (const int row : {k3921Row, k3922Row}) {
        for (const bool prints : {false, true}) {
            // The flag is changed before the window is opened, and each value gets a window of its
            // own.
            SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), prints);
            TFormTemplate* window = OpenForm(row);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbTelephone"))->text(),
                      prints ? QStringLiteral("Telephone: 555-0100") : QString());
            Close(window);
        }
    }
}

// The grid's columns, the exercise date shown in each form's own pattern.
TEST_F(StockOptionWindows, LocateShowsTheEmployeesColumnsAndTheExerciseDateInTheFormsPattern)
{
    // The same date, March 1, 2012, is expected as 03/01/2012 on the 3921 and as 03/01/12 on the
    // 3922.
    for (const auto& [row, shown] : {std::pair{k3921Row, "03/01/2012"}, {k3922Row, "03/01/12"}}) {
        SCOPED_TRACE(row);
        // A single stored return makes sure that grid row 0 is the one whose date is looked at.
        StoreOnly(row, {{{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"OptionExercised", QDate(2012, 3, 1)}}});
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        QStringList titles;
        for (const TLookupColumn& column : window->LocateDialog->Columns())
            titles << column.Title;
        EXPECT_EQ(titles, (QStringList{"ID #", "Employee's Name", "Apt.", "Exercised", "Taxpayer ID", "Account", "Void",
                                       "EFile", "1096", "Print"}));
        QString exercised;
        // The handler stands in for running the dialog: it reads the grid while Locate is under
        // way, then returns false, the answer of a dialog that was not accepted. It holds a
        // reference to a local of this pass, so the window is closed before the pass ends.
        window->LocateDialog->OnExecute = [&exercised](TLookupDialog& dialog) {
            QAbstractItemModel* model = dialog.Grid->model();
            // Column 3, counted from 0, is "Exercised" in the titles checked above; a column added
            // before it moves this index.
            exercised = model->data(model->index(0, 3)).toString();
            return false;
        };
        Trigger(window, QStringLiteral("muMainFileLocate"));
        EXPECT_EQ(exercised, QLatin1String(shown));
        Close(window);
    }
}

TEST_F(StockOptionWindows, NoW9ButtonTheEmployeesFilersAndAnEmailDomainMayHoldAHyphen)
{
    for (const int row : {k3921Row, k3922Row}) {
        SCOPED_TRACE(row);
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        // Keystrokes go to the active window, so it has to be active before anything is typed.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // A child of a hidden window is not visible either, so this is checked only after the main
        // window has come up.
        EXPECT_FALSE(window->Control(QStringLiteral("sbW9"))->isVisible());
        EXPECT_EQ(window->Control(QStringLiteral("bLocateFilers"))->toolTip(),
                  "Find all filers who issued a return to this employee");
        PressKeys(window, "muMainFileNew");
        // The address is typed key by key, not set in the field, so that the box itself has to
        // accept the hyphen and the digit in the domain.
        TypeInto(window, "edEmail", QStringLiteral("jane.doe@mail-1.com"));
        EXPECT_EQ(window->Control<QLineEdit>(QStringLiteral("edEmail"))->text(), "jane.doe@mail-1.com");
        window->Returns().Cancel();
        Close(window);
    }
}

// The File menu after Import is the information returns' with the aggregate
// statements after the selected record's forms; no TIN Matching Error
// Register (its separator kept before Exit), recipient instructions or CFSP
// report.
TEST_F(StockOptionWindows, TheFileMenuIsTheSharedOneWithTheAggregateStatements)
{
    for (const auto& [row, aggregate] : {std::pair{k3921Row, "Print Aggregate Forms 3921"},
                                         std::pair{k3922Row, "Print Aggregate Forms 3922"}}) {
        SCOPED_TRACE(row);
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        auto* file = window->findChild<QMenu*>(QStringLiteral("muMainFile"));
        ASSERT_NE(file, nullptr);
        QStringList items;
        // Separators are recorded as "-" so that their places are compared too. The other items go
        // by object name, which is the same for both forms while the aggregate caption is not.
        for (const QAction* item : file->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
        // Entries above Export are left out of the comparison. If Export were missing, the list
        // could not match, because the expected one begins with it.
        items = items.mid(items.indexOf(QStringLiteral("muMainFileExport")));
        EXPECT_EQ(items, (QStringList{"muMainFileExport", "-", "muMainFileBackup", "muMainFileRestore", "-",
                                      "muMainFileMagMedia", "-", "muMainFilePrintForms",
                                      "muMainFilePrintSelectedRecord", "muMainFilePrintAggregateOptions",
                                      "muMainFilePrintandMail", "-", "muMainFilePrintControl",
                                      "muMainFileRegisterListing", "-", "muMainFileMissingTINReport", "-",
                                      "muMainFileExit"}));
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFilePrintAggregateOptions"))->text(), aggregate);
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFilePrintAggregateOptions"))->shortcut(),
                  QKeySequence(QStringLiteral("Ctrl+Alt+A")));
        Close(window);
    }
}

// Order By Employee and the Locate index kept under the window's class name.
TEST_F(StockOptionWindows, TheOrderAndLocateIndexAreKeptUnderTheClassName)
{
    for (const auto& [row, name] : {std::pair{k3921Row, "Tfw3921"}, {k3922Row, "Tfw3922"}}) {
        SCOPED_TRACE(name);
        // Two settings belong to each window: the bare class name holds the order, and the name
        // with "Locate" appended holds the Locate index, as in Tfw3921 and Tfw3921Locate.
        const QString locate = QLatin1String(name) + QStringLiteral("Locate");
        // The index is stored before the window opens, since the opened window is expected to have
        // picked it up.
        RegSettings().WriteString(QStringLiteral("Forms\\FW2012"), locate, QStringLiteral("IX_TIN"));
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->LocateIndex(), "IX_TIN");
        Trigger(window, QStringLiteral("muMainOrderByEmployeeName"));
        EXPECT_EQ(window->Returns().IndexName(), "IX_NAME1");
        Close(window);
        // The settings are read once the window has closed. The Locate index must still be IX_TIN,
        // which shows that choosing an order does not overwrite it.
        RegSettings settings;
        EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QLatin1String(name), QString()), "IX_NAME1");
        EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), locate, QString()), "IX_TIN");
        // A second window shows that the stored order is also read back, not merely written.
        window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Returns().IndexName(), "IX_NAME1");
        Close(window);
    }
}

// Locate's Edit keeps the focus where it was, moved on only past a box that is no stop.
TEST_F(StockOptionWindows, LocatesEditLeavesTheFocusWhereItWas)
{
    for (const int row : {k3921Row, k3922Row}) {
        SCOPED_TRACE(row);
        StoreOnly(row, {{{"TIN", "111111111"}, {"Name1", "ALPHA"}}});
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // The handler presses the dialog's own button and passes on whether that accepted the
        // dialog, so the window goes on as after a real click.
        window->LocateDialog->OnExecute = [](TLookupDialog& dialog) {
            dialog.UserButton1->click();
            return dialog.result() == QDialog::Accepted;
        };
        for (const char* before : {"edStreet", "edDP"}) {
            QWidget* start = window->Control(QLatin1String(before));
            start->setFocus(Qt::OtherFocusReason);
            // Events are processed before and after Locate so that pending focus changes settle
            // before the focus is read.
            QCoreApplication::processEvents();
            Trigger(window, QStringLiteral("muMainFileLocate"));
            QCoreApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << before;
            // The box's own focus policy chooses the expectation. Strong focus (11) contains the
            // tab bit (1), so the focus must return to that box; click focus (2) does not, so it
            // must have moved to another box that is a tab stop.
            if (start->focusPolicy() & Qt::TabFocus)
                EXPECT_EQ(focused, start) << before;
            else
                EXPECT_TRUE(focused != start && (focused->focusPolicy() & Qt::TabFocus)) << before;
        }
        Close(window);
    }
}

TEST_F(Fm3921Window, TheLockMarksThe22ndPlaceAndTheFormReopensReadOnly)
{
    // Places are counted from 1, so the form of row 21 has place 22.
    ExpectLockMarksPlace(22);
}

TEST_F(Fm3921Window, ASetPasswordLandsInPasswordNAsTheFramesDigest)
{
    // The password column cannot be worked out from the row: rows 21 and 22 are neighbours, yet
    // their columns end in N and Z.
    ExpectPasswordStoredIn("PasswordN", QStringLiteral("Options"));
}

TEST_F(Fm3922Window, TheLockMarksThe23rdPlaceAndTheFormReopensReadOnly)
{
    ExpectLockMarksPlace(23);
}

TEST_F(Fm3922Window, ASetPasswordLandsInPasswordZAsTheFramesDigest)
{
    ExpectPasswordStoredIn("PasswordZ", QStringLiteral("Purchase"));
}

} // namespace
