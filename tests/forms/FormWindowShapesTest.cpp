// The window's shapes that a description chooses beyond the information
// returns' own, on a test-only description over the 1099-MISC table: an
// address set of its own for foreign rows, name boxes shown from their start.
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/misc/fmMISC.h"

namespace {

using enum TBoxKind;

// The foreign set stands where the head's city line stands (the CC box on the DP box).
constexpr TBoxRow kShapedBoxes[] = {
    {"pnForeignCity", "edForeignCity", "City", "City", Name, "", {4, 272, 150, 34}, 14},
    {"pnForeignState", "edForeignState", "State/Province", "Street3", Name, "", {158, 272, 108, 34}, 15},
    {"pnForeignPostal", "edForeignPostal", "Postal Code", "Name2", Upper, "", {270, 272, 42, 34}, 16},
    {"pnCountryCode", "edCountryCode", "CC", "CFSP", Upper, "", {316, 272, 24, 34}, 17},
};
constexpr const char* kDomesticPanels[] = {"pnCity", "pnState", "pnZipCode", "pnZipExt", "pnDP"};
constexpr const char* kDomesticControls[] = {"edCity", "coState", "edZip", "edZipExt"};
constexpr const char* kForeignPanels[] = {"pnForeignCity", "pnForeignState", "pnForeignPostal", "pnCountryCode"};
constexpr const char* kForeignControls[] = {"edForeignCity", "edForeignState", "edForeignPostal", "edCountryCode"};
constexpr const char* kHomeOnExit[] = {"edName1", "edForeignCity"};

const TFormDescription& ShapedDescription()
{
    static const TFormDescription form = [] {
        TFormDescription shaped = MiscDescription();
        shaped.Boxes = kShapedBoxes;
        shaped.Address = {TForeignAddress::SwappedSets, kDomesticPanels, kDomesticControls, kForeignPanels,
                          kForeignControls};
        shaped.Entry.HomeOnExit = kHomeOnExit;
        return shaped;
    }();
    return form;
}

class FormWindowShapes : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        RegisterFormWindowClass(0, [] { return new TFormTemplate(ShapedDescription()); });
    }

    // The window, active, so that clicks and Tab move the focus.
    TFormTemplate* OpenActive()
    {
        TFormTemplate* window = OpenForm(0);
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        prompter.Clear();
        return window;
    }

    // The named control that holds the focus (a combo for its own line edit).
    static QString Focused()
    {
        QWidget* control = QApplication::focusWidget();
        while (control && control->objectName().isEmpty())
            control = control->parentWidget();
        return control ? control->objectName() : QString();
    }

    // The controls Tab reaches from `from`, in order.
    static QStringList TabWalk(TFormTemplate* window, const char* from, int steps)
    {
        window->Control(QLatin1String(from))->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int step = 0; step < steps; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << Focused();
        }
        return walked;
    }

    // The box seen at the middle of a box's place.
    static QString InFront(TFormTemplate* window, const char* panel)
    {
        QWidget* at = window->childAt(window->Control(QLatin1String(panel))->geometry().center());
        while (at && at->parentWidget() != window)
            at = at->parentWidget();
        return at ? at->objectName() : QString();
    }

    static void TypeInto(TFormTemplate* window, const char* name, const QString& text)
    {
        auto* edit = window->Control<QLineEdit>(QLatin1String(name));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    }
};

} // namespace

TEST_F(FormWindowShapes, EachRowShowsItsAddressSetInFrontAndInTheTabOrder)
{
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "ONE"}, {"City", "ALBANY"}},
                {{"TIN", "222222222"}, {"Name1", "TWO"}, {"Foreign", true}, {"City", "TORONTO"}}});
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(InFront(window, "pnCity"), "pnCity");
    EXPECT_EQ(InFront(window, "pnDP"), "pnDP");
    EXPECT_EQ(TabWalk(window, "edApartment", 5), (QStringList{"edCity", "coState", "edZip", "edZipExt", "edAccount"}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    ASSERT_TRUE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_EQ(InFront(window, "pnCity"), "pnForeignCity");
    EXPECT_EQ(InFront(window, "pnDP"), "pnCountryCode");
    EXPECT_EQ(TabWalk(window, "edApartment", 5),
              (QStringList{"edForeignCity", "edForeignState", "edForeignPostal", "edCountryCode", "edAccount"}));
    EXPECT_EQ(window->Control<QLineEdit>(QStringLiteral("edForeignCity"))->text(), "TORONTO");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(InFront(window, "pnCity"), "pnCity");
    EXPECT_EQ(TabWalk(window, "edApartment", 1), QStringList{"edCity"});
}

TEST_F(FormWindowShapes, TheForeignBoxClickedSwapsTheSetsAndTakesTheFocusToTheShownCity)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ONE"}, {"City", "ALBANY"}}});
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    auto* foreign = window->Control<QCheckBox>(QStringLiteral("chForeign"));
    QTest::mouseClick(foreign, Qt::LeftButton, {}, QPoint(8, foreign->height() / 2));
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit); // the click edits the row it shows
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_EQ(InFront(window, "pnCity"), "pnForeignCity");
    EXPECT_EQ(Focused(), "edForeignCity");

    foreign->setFocus(Qt::TabFocusReason);
    QTest::keyClick(foreign, Qt::Key_Space);
    EXPECT_FALSE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_EQ(InFront(window, "pnCity"), "pnCity");
    EXPECT_EQ(Focused(), "edCity");

    // Set by the rules, not by the user's box, the sets swap and the focus stays.
    window->Control(QStringLiteral("edStreet"))->setFocus(Qt::TabFocusReason);
    window->Returns().FieldByName(QStringLiteral("Foreign")).SetAsBoolean(true);
    EXPECT_EQ(InFront(window, "pnCity"), "pnForeignCity");
    EXPECT_EQ(Focused(), "edStreet");
    window->Returns().Cancel();
}

TEST_F(FormWindowShapes, LeavingANameBoxWhileEditingShowsItsTextFromTheStart)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ONE"}, {"Street", "1 MAIN ST"}}});
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    auto* name = window->Control<QLineEdit>(QStringLiteral("edName1"));
    auto* street = window->Control<QLineEdit>(QStringLiteral("edStreet"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_Tab); // browsing: nothing moves the caret
    QCoreApplication::processEvents();
    EXPECT_EQ(name->cursorPosition(), name->text().size());

    TypeInto(window, "edName1", QStringLiteral(" AND SONS OF SPRINGFIELD ILLINOIS"));
    ASSERT_EQ(window->Returns().State(), TDataSetState::Edit);
    ASSERT_GT(name->cursorPosition(), 0);
    QTest::keyClick(name, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(name->cursorPosition(), 0);
    EXPECT_EQ(name->text(), "ONE AND SONS OF SPRINGFIELD ILLINOIS"); // the Home key typed nothing

    // A box not listed keeps its caret.
    TypeInto(window, "edStreet", QStringLiteral(" APT 4"));
    QTest::keyClick(street, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(street->cursorPosition(), street->text().size());
    window->Returns().Cancel();
}
