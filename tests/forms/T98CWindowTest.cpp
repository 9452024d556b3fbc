// The 1098-C window typed into with real keys: every box in its tab order,
// box 7's warning colour and hint, the window without account or e-mail box
// and its own menu rows, the vehicle's make, model and year in Locate,
// Totals of the 1096 and Verify's dates and proceeds.
#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/LookupDialog.h"
#include "foundation/TxPanel.h"

namespace {

// Opens one form window through the shared fixture, drives it with keys, menu rows and mouse
// moves, and compares what reaches the table, the panels and the print run. Returns come either
// from real typing or straight from AddReturns; rows added while the window is already open are
// seen by it after a Refresh. Typed values count as stored once the save has brought the table
// back to Browse, so that state is asserted before stored fields are read.
constexpr int kT98CRow = 18;

class T98CWindow : public OneFormWindowTest<kT98CRow> {};

// Drops the separators and strips the ampersands that mark shortcut letters, so a menu can be
// compared with a plain list of words. The menu's own order is kept, which lets the comparison
// check the order of the rows too.
QStringList ActionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        if (!action->isSeparator())
            texts << action->text().remove(u'&');
    return texts;
}

} // namespace

TEST_F(T98CWindow, AReturnTypedIntoEveryBoxStoresEachInItsOwnFieldInTheBoxesOrder)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ny"));
    TypeInto(window, "edBox1", QStringLiteral("03152012"));
    // Box 1 was typed last, so the walk starts there: fifteen steps give sixteen names, the
    // starting box included. The two description boxes, 5c and 6cDesc, come after box 7 and not
    // beside their check boxes.
    const QStringList order = TabOrder(15);
    EXPECT_EQ(order, (QStringList{"edBox1", "edBox2a", "edBox2b", "edBox2c", "edBox3", "chBox4a", "edBox4b",
                                  "edBox4c", "chBox5a", "chBox5b", "chBox6a", "edBox6b", "chBox6c", "chBox7",
                                  "edBox5c", "edBox6cDesc"}));
    // A check box gets an empty text, and being typed into is enough to tick it: 4a, 6a and 7 come
    // back True. Boxes 5a, 5b and 6c are left out here and must come back False. The words go in
    // as lower case and are expected in capitals.
    const std::pair<const char*, const char*> typed[] = {
        {"edBox2a", "2004"},     {"edBox2b", "ford"},  {"edBox2c", "taurus"},     {"edBox3", "1fafp53u04a123456"},
        {"chBox4a", ""},         {"edBox4b", "06302012"}, {"edBox4c", "1250.5"}, {"chBox6a", ""},
        {"edBox6b", "25"},       {"chBox7", ""},       {"edBox5c", "new engine"}, {"edBox6cDesc", "a dinner"},
    };
    for (const auto& [box, text] : typed)
        TypeInto(window, box, QLatin1String(text));
    // Moves the focus out of the last box typed, so its text is no longer being edited when the
    // save runs.
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    // If the save was refused, the prompts shown are printed with the failure, and the field
    // checks below are not run against a return that was never stored.
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    const std::pair<const char*, const char*> stored[] = {
        {"Box1", "3/15/2012"},  {"Box2a", "2004"},       {"Box2b", "FORD"},       {"Box2c", "TAURUS"},
        {"Box3", "1FAFP53U04A123456"}, {"Box4a", "True"}, {"Box4b", "6/30/2012"}, {"Box4c", "1250.5"},
        {"Box5a", "False"},     {"Box5b", "False"},      {"Box6a", "True"},       {"Box6b", "25"},
        {"Box6c", "False"},     {"Box7", "True"},        {"Box5c", "NEW ENGINE"}, {"Box6cDesc", "A DINNER"},
        {"State", "NY"},
    };
    // The comparison is with a list of one value, so it also fails if the table holds no return or
    // more than one.
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Stored(field), QStringList{QLatin1String(value)}) << field;
}

// Yellow with its hint whenever box 7 is set, the focus on it or not; white without one else.
TEST_F(T98CWindow, Box7IsYellowWithItsHintWhileSetEvenWithTheFocusAndWhiteOnceCleared)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("nj"));
    auto* box7 = window->Control<TTaxPanel>(QStringLiteral("pnBox7"));
    ASSERT_NE(box7, nullptr);
    // The focus is in the state box here, so this is the colour of a clear box 7 without the
    // focus.
    EXPECT_EQ(box7->Color(), QColor(Qt::white));
    EXPECT_EQ(box7->toolTip(), "");

    // Typing puts the focus into box 7 as well as ticking it, so the next colour check shows that
    // yellow wins over the focus colour.
    TypeInto(window, "chBox7", QString());
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("Box7")).AsBoolean());
    EXPECT_EQ(box7->Color(), QColor(Qt::yellow));
    EXPECT_EQ(box7->toolTip(), "Do not file Copy A with the IRS~Do not furnish Copy B with the Donor");
    Leave();
    EXPECT_EQ(box7->Color(), QColor(Qt::yellow));
    // Box 6c is ticked and focused too but has no warning, so its panel takes the palette's button
    // colour. That is what box 7 would show if the focus colour won.
    TypeInto(window, "chBox6c", QString());
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnBox6c"))->Color(), window->palette().color(QPalette::Button));
    Leave(); // back into box 7
    ASSERT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("chBox7")));
    EXPECT_EQ(box7->Color(), QColor(Qt::yellow));

    // The focus stays in box 7 after the key, so the panel falls back to the button colour first
    // and turns white only after Leave.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // cleared
    EXPECT_FALSE(window->Returns().FieldByName(QStringLiteral("Box7")).AsBoolean());
    EXPECT_EQ(box7->Color(), window->palette().color(QPalette::Button));
    EXPECT_EQ(box7->toolTip(), "");
    Leave();
    EXPECT_EQ(box7->Color(), QColor(Qt::white));
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();

    // A stored return with box 7 set is yellow as soon as it is shown.
    AddReturns(kT98CRow, QStringLiteral("ACME"), {{{"TIN", "222222222"}, {"Name1", "ZED"}, {"Box7", true}}});
    // The return was added behind the open window's back, so its table must be read again before
    // Last can reach it.
    window->Returns().Refresh();
    window->Returns().Last();
    EXPECT_EQ(box7->Color(), QColor(Qt::yellow));
    // A new return is white; cancelled, the stored one shows yellow again.
    PressKeys(window, "muMainFileNew");
    EXPECT_EQ(box7->Color(), QColor(Qt::white));
    // Cancelling drops the new return and lands on the stored one with box 7 set, so the colour
    // must follow the record and not just clicks on the box.
    PressKeys(window, "muMainFileCancelChanges");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("Box7")).AsBoolean());
    EXPECT_EQ(box7->Color(), QColor(Qt::yellow));
    // The first return is the one typed above, saved after box 7 had been cleared.
    window->Returns().First();
    EXPECT_EQ(box7->Color(), QColor(Qt::white));
}

// No account, no e-mail box (the e-mail stays a stored field) and the form's
// own rows: "Backup..", "Another Client's Returns", the vehicle's order.
TEST_F(T98CWindow, TheWindowHasNoAccountNorEmailBoxAndItsOwnMenuRows)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Control(QStringLiteral("edAccount")), nullptr);
    EXPECT_EQ(window->Control(QStringLiteral("edEmail")), nullptr);
    EXPECT_EQ(window->Control(QStringLiteral("coCFSP")), nullptr);
    EXPECT_NE(window->Returns().FindField(QStringLiteral("Email")), nullptr);
    // Account is missing from the table as well as from the window, while Email keeps its field,
    // so no row may order by account below.
    EXPECT_EQ(window->Returns().FindField(QStringLiteral("Account")), nullptr);
    EXPECT_EQ(window->RecipientNoun(), "donor");
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnTIN"))->Caption(), "DONOR'S ID Number");
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnRecipientName"))->Caption(), "DONOR'S name");

    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainToolsAssign")), nullptr);
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainOrderByAccount")), nullptr);
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileBackup"))->text(), "Backup..");
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileImportAnotherClientsReturns"))->text(),
              "Another Client's Returns");
    QAction* byVin = window->MenuItem(QStringLiteral("muMainOrderByVIN"));
    ASSERT_NE(byVin, nullptr);
    // The action's parent is the menu that holds it, so the parent's actions are the rows next to
    // "Vehicle ID".
    EXPECT_EQ(ActionTexts(qobject_cast<QWidget*>(byVin->parent())->actions()),
              (QStringList{"Apartment", "Donor Name", "Name Control", "Natural Order", "Taxpayer ID", "Vehicle ID",
                           "Zip Code"}));
    AddReturns(kT98CRow, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Box3", "VIN9"}}});
    window->Returns().Refresh();
    byVin->trigger();
    EXPECT_EQ(window->Returns().IndexName(), "IX_VIN");
}

// The Locate grid's "Make, Model, Year" joins boxes 2b, 2c and 2a, read-only.
TEST_F(T98CWindow, LocateShowsTheVehiclesMakeModelAndYearInOneColumn)
{
    AddReturns(kT98CRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "JANE DOE"}, {"Box2a", "2004"}, {"Box2b", "FORD"},
                 {"Box2c", "TAURUS"}, {"Box3", "VIN1"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QStringList titles;
    for (const TLookupColumn& column : window->LocateDialog->Columns())
        titles << column.Title;
    EXPECT_EQ(titles, (QStringList{"ID #", "Donor's Name", "Taxpayer ID", "Make, Model, Year", "Vehicle ID", "Void",
                                   "Efile", "1096", "Printed"}));
    QString vehicle;
    bool readOnly = false;
    // The handler stands in for the user: it reads the current row and returns true as if that row
    // had been chosen. It writes to locals captured by reference, so the checks below depend on it
    // having run before Trigger returns.
    window->LocateDialog->OnExecute = [&](TLookupDialog& dialog) {
        TField& field = dialog.LookupTable().FieldByName(QStringLiteral("Vehicle"));
        vehicle = field.AsString();
        // A kind other than Data means the column is not a stored field, so there is nothing in it
        // to edit.
        readOnly = field.FieldKind() != TFieldKind::Data;
        return true;
    };
    Trigger(window, QStringLiteral("muMainFileLocate"));
    EXPECT_EQ(vehicle, "FORD TAURUS 2004");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Vehicle")).AsString(), "FORD TAURUS 2004");
}

// 100.00 and 250.50 of gross proceeds besides the void return's; box 6b is summed, not in the 1096.
TEST_F(T98CWindow, TotalsSumBoxes4cAnd6bAndThe1096AmountIsBox4c)
{
    AddReturns(kT98CRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Box4c", 100.0}, {"Box6b", 10.0}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Box4c", 250.5}, {"Box6b", 0.0}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Box4c", 9.0}, {"Box6b", 1.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // 100.00 + 250.50 = 350.50 and 10.00 + 0.00 = 10.00; with the void return they would be 359.50
    // and 11.00.
    EXPECT_EQ(TotalsShown(window, {"edBox4c", "edBox6b"}), (QStringList{"350.50", "10.00"}));
    // The same menu row is triggered twice; this flag has to be set before the second time, so
    // that the run leaves the count and amount of the 1096.
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    // The amount is a whole number with four implied decimals: 350.50 x 10,000 = 3,505,000. Had
    // box 6b been added, it would be 3,605,000.
    EXPECT_EQ(window->PrintRun().AmountTotal, 3'505'000);
}

// Box 1 is required; a sale needs its date and its proceeds; box 4a clear asks for neither.
TEST_F(T98CWindow, VerifyAsksForTheContributionDateAndASalesDateAndProceedsOnlyWhenSold)
{
    const QDate day(2012, 5, 1);
    AddReturns(kT98CRow, QStringLiteral("ACME"),
               {{{"TIN", "123456781"}, {"Box1", day}, {"Box4a", true}},
                {{"TIN", "123456782"}, {"Box1", day}, {"Box4a", false}},
                {{"TIN", "123456783"}, {"Box4a", true}, {"Box4b", day}, {"Box4c", 5.0}},
                {{"TIN", "123456784"}, {"Box1", day}, {"Box4a", true}, {"Box4b", day}},
                {{"TIN", "123456785"}, {"Void", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QStringList found;
    // Only lines that quote a box's caption matter here; other remarks about these sparse returns
    // are passed over.
    for (const QString& line : VerifyIdLines(window))
        if (line.contains(u'"'))
            found << line;
    // Return 1 is sold with neither date nor proceeds and gives two lines. Return 2 is not sold
    // and gives none. Return 3 has its sale complete but no box 1. Return 4 has the sale date but
    // no proceeds. Return 5 lacks box 1 too, but it is void and stays silent.
    EXPECT_EQ(found, (QStringList{"ID # 1: \"Date of Sale\" not specified",
                                  "ID # 1: \"Gross proceeds\" not specified",
                                  "ID # 3: \"Date of Contribution\" required",
                                  "ID # 4: \"Gross proceeds\" not specified"}));
}

// A description longer than the box shows whole as the box's hint; a short one gives none.
TEST_F(T98CWindow, TheMouseOverALongGoodsDescriptionShowsItWholeAsTheHint)
{
    // The second return's text is the same without its last two letters, 51 characters, so the
    // limit lies between the two.
    const QString longText = QStringLiteral("A DINNER FOR TWO AT THE ANNUAL GALA AND A FRAMED CERT"); // 53 characters
    AddReturns(kT98CRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Box6cDesc", longText}},
                {{"TIN", "222222222"}, {"Box6cDesc", QStringLiteral("A DINNER FOR TWO AT THE ANNUAL GALA AND A FRAMED CE")}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QWidget* box = window->Control(QStringLiteral("edBox6cDesc"));
    ASSERT_NE(box, nullptr);
    window->Returns().First();
    QTest::mouseMove(box, QPoint(4, 4));
    QCoreApplication::processEvents();
    EXPECT_EQ(box->toolTip(), longText);
    window->Returns().Next();
    // The pointer goes to a different point, because a move to where it already is might raise no
    // event and leave the first return's hint standing.
    QTest::mouseMove(box, QPoint(8, 6));
    QCoreApplication::processEvents();
    EXPECT_EQ(box->toolTip(), "");
}
