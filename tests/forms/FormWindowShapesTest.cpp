// The window's shapes that a description chooses beyond the information
// returns' own, on a test-only description over the 1099-MISC table: an
// address set of its own for foreign rows, name boxes shown from their start,
// drop-downs of the form's own codes and of the countries,
// the payer's box with its kind, the banner, the Totals message's place, the
// controls left out of the window's image and the form's own hints.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/misc/fmMISC.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"
#include "platform/Abort.h"

namespace {

using enum TBoxKind;

// The code box's test reads these back in this order. The empty entry comes first, so the Home key
// reaches it and clears the field.
constexpr const char* kCodes[] = {"", "A", "D", "DD"};

// The foreign set stands where the head's city line stands (the CC box on the DP box).
constexpr TBoxRow kShapedBoxes[] = {
    {"pnForeignCity", "edForeignCity", "City", "City", Name, "", {4, 272, 150, 34}, 14},
    {"pnForeignState", "edForeignState", "State/Province", "Street3", Name, "", {158, 272, 108, 34}, 15},
    {"pnForeignPostal", "edForeignPostal", "Postal Code", "Name2", Upper, "", {270, 272, 42, 34}, 16},
    {"pnCountryCode", "coCountryCode", "CC", "CFSP", Country, "", {316, 272, 24, 34}, 17},
    {"pnCode", "coCode", "12a Code", "State2", Codes, "", GridCell(640, 2, 0, 0), 30, kCodes, 4},
};
// The set of a domestic row. The panels are what is seen in front, the controls are what Tab
// reaches; pnDP is a panel with no control of its own in the list below, so there are five panels
// to four controls.
constexpr const char* kDomesticPanels[] = {"pnCity", "pnState", "pnZipCode", "pnZipExt", "pnDP"};
constexpr const char* kDomesticControls[] = {"edCity", "coState", "edZip", "edZipExt"};
constexpr const char* kForeignPanels[] = {"pnForeignCity", "pnForeignState", "pnForeignPostal", "pnCountryCode"};
constexpr const char* kForeignControls[] = {"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"};
// The street box is left out on purpose: the test of the caret uses it as the box that keeps its
// place.
constexpr const char* kHomeOnExit[] = {"edName1", "edForeignCity"};
// Each stored code with the text shown after the payer's TIN. The payer test also stores a code
// that is not here, Z, and expects no text for it.
constexpr TCodeText kPayerKinds[] = {{"R", "( 941 )"}, {"H", "(Sch H)"}};
// The print test hides the second of these beforehand, so one list covers both a control to show
// again and one to leave hidden.
constexpr const char* kNotInTheImage[] = {"pnAccountNumber", "pnEmail"};
// A hint comes either as its own text or as the number of a string. In both, the part before the
// bar becomes the tool tip; in the first row the part after it, Street, becomes the status tip.
constexpr THintRow kHints[] = {{"pnStreetAddress", 0, "Where the mail goes~line two|Street"}, {"edTIN", 585}};

// Builds the description once, from a copy of the 1099-MISC one, so the real form's description
// stays unchanged and can be compared in the same test. The static object outlives the windows,
// which are all made from this one description.
const TFormDescription& ShapedDescription()
{
    static const TFormDescription form = [] {
        TFormDescription shaped = MiscDescription();
        shaped.Boxes = kShapedBoxes;
        // The sets go in by place: domestic panels, domestic controls, foreign panels, foreign
        // controls. Exchanging two of them would put the wrong boxes in front or in the tab order.
        shaped.Address = {TForeignAddress::SwappedSets, kDomesticPanels, kDomesticControls, kForeignPanels,
                          kForeignControls};
        shaped.Entry.HomeOnExit = kHomeOnExit;
        TFormIdentity& identity = shaped.Identity;
        identity.PayerTinKeepBlankFlag = "W3ThirdPartySickPayPayer";
        identity.PayerKindField = "W2TypeOfEmployer";
        identity.PayerKinds = kPayerKinds;
        identity.BannerSuffix = " - Form W-2";
        identity.BannerTitle = "Wage and Tax Statement";
        identity.TotalsMessageBox = "pnStreetAddress";
        identity.HiddenWhilePrintingWindow = kNotInTheImage;
        identity.Hints = kHints;
        return shaped;
    }();
    return form;
}

// Runs each test with row 0 opening the shaped description instead of the 1099-MISC. Tests that
// compare with the real form call RegisterFormWindowClasses() later, which puts it back for the
// next OpenForm(0); a window already open is not changed by that.
class FormWindowShapes : public FormWindowTest {
protected:
    void SetUp() override
    {
        // The base's set-up goes first, because the last registration of a row is the one that
        // OpenForm() uses.
        FormWindowTest::SetUp();
        RegisterFormWindowClass(0, [] { return new TFormTemplate(ShapedDescription()); });
    }

    // The window, active, so that clicks and Tab move the focus.
    TFormTemplate* OpenActive()
    {
        TFormTemplate* window = OpenForm(0);
        main->activateWindow();
        // Activation comes from the window system some time after the call, and keyboard focus
        // depends on it; without the wait the first focus checks could run too early.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // Forgets what opening the window asked, so that a test sees its own prompts only.
        prompter.Clear();
        return window;
    }

    // The named control that holds the focus (a combo for its own line edit).
    static QString Focused()
    {
        QWidget* control = QApplication::focusWidget();
        // Climbs from an unnamed inner widget, such as a combo's line edit, to the nearest named
        // parent. With no focus, or no named parent, the result is an empty string.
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
            // The key goes to whatever holds the focus now, not to the starting control, so each
            // step goes on from the last. The starting control itself is not in the list: from
            // edApartment, the first entry is edCity.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << Focused();
        }
        return walked;
    }

    // The box seen at the middle of a box's place.
    static QString InFront(TFormTemplate* window, const char* panel)
    {
        // childAt() gives the innermost widget at that point, so the loop climbs until it stands
        // directly on the window. The geometry is in the parent's coordinates, hence the named
        // panel must be a direct child of the window. Two panels may share the place, and the
        // upper one is the answer.
        QWidget* at = window->childAt(window->Control(QLatin1String(panel))->geometry().center());
        while (at && at->parentWidget() != window)
            at = at->parentWidget();
        return at ? at->objectName() : QString();
    }

    static void TypeInto(TFormTemplate* window, const char* name, const QString& text)
    {
        // Adds to the text instead of replacing it. The click lands in the middle of the box, past
        // the end of a short text, and leaves the caret at that end: ONE becomes ONE AND SONS and
        // so on.
        auto* edit = window->Control<QLineEdit>(QLatin1String(name));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    }
};

// A window that sees what the mouse passes over before the template does.
class THoverWatchingWindow : public TFormTemplate {
public:
    THoverWatchingWindow() : TFormTemplate(ShapedDescription()) {}
    QStringList Hovered;

protected:
    // Notes the control before passing the call on. The call to the base must stay, since the test
    // also expects the template's focus change.
    void ControlHovered(QWidget* control) override
    {
        Hovered << control->objectName();
        TFormTemplate::ControlHovered(control);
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
    // Five steps cover the four controls of the set and the one after it. Ending at edAccount
    // shows that no control of the other set is visited on the way; the foreign row below must end
    // there as well.
    EXPECT_EQ(TabWalk(window, "edApartment", 5), (QStringList{"edCity", "coState", "edZip", "edZipExt", "edAccount"}));

    // Scrolls to the second row, whose Foreign field alone should bring the other set to the
    // front; no box is clicked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    ASSERT_TRUE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_EQ(InFront(window, "pnCity"), "pnForeignCity");
    EXPECT_EQ(InFront(window, "pnDP"), "pnCountryCode");
    EXPECT_EQ(TabWalk(window, "edApartment", 5),
              (QStringList{"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode", "edAccount"}));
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
    // Clicks near the left edge, on the check mark. The default place is the middle of the widget,
    // which may lie beyond the mark and its text, where a check box ignores the mouse.
    QTest::mouseClick(foreign, Qt::LeftButton, {}, QPoint(8, foreign->height() / 2));
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit); // the click edits the row it shows
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_EQ(InFront(window, "pnCity"), "pnForeignCity");
    EXPECT_EQ(Focused(), "edForeignCity");

    // The same change by keyboard and in the other direction. Space counts as the user's own act,
    // so the focus moves again, now to the domestic city.
    foreign->setFocus(Qt::TabFocusReason);
    QTest::keyClick(foreign, Qt::Key_Space);
    EXPECT_FALSE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_EQ(InFront(window, "pnCity"), "pnCity");
    EXPECT_EQ(Focused(), "edCity");

    // Set by the rules, not by the user's box, the sets swap and the focus stays.
    window->Control(QStringLiteral("edStreet"))->setFocus(Qt::TabFocusReason);
    // The row is still being edited since the click above, so the field can be set without another
    // Edit().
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
    // The row is only being browsed, so the caret still stands where the End key put it, after the
    // last letter.
    EXPECT_EQ(name->cursorPosition(), name->text().size());

    TypeInto(window, "edName1", QStringLiteral(" AND SONS OF SPRINGFIELD ILLINOIS"));
    ASSERT_EQ(window->Returns().State(), TDataSetState::Edit);
    // Makes sure that the caret is away from the start; otherwise the check for 0 below would pass
    // with nothing having moved it.
    ASSERT_GT(name->cursorPosition(), 0);
    QTest::keyClick(name, Qt::Key_Tab);
    // Lets events queued by the change of focus run before the caret is read.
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

TEST_F(FormWindowShapes, ThePayersBoxShowsTheWageStatementTinAndThePayersKind)
{
    struct TCase {
        const char* TinType;
        const char* Tin;
        const char* Kind;
        bool SickPayPayer;
        bool NoDashes;
        const char* Shown;
    };
    // The shown text is the TIN, a space and the kind's text. The first case gives 12-3456789,
    // then ( 941 ). An unknown kind leaves the space at the end, and a blank TIN leaves it at the
    // start. An empty TIN shows zeros in the SSN grouping although the type is EIN, unless the
    // sick-pay field is set.
    const TCase cases[] = {
        {"EIN", "123456789", "R", false, false, "12-3456789 ( 941 )"},
        {"EIN", "123456789", "H", false, true, "123456789 (Sch H)"},
        {"EIN", "123456789", "Z", false, false, "12-3456789 "}, // a kind the form does not name
        {"EIN", "", "R", false, false, "000-00-0000 ( 941 )"},
        {"EIN", "", "R", true, false, " ( 941 )"}, // a sick-pay payer files without its own TIN
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TINType"), QLatin1String(c.TinType));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QLatin1String(c.Tin));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2TypeOfEmployer"), QLatin1String(c.Kind));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W3ThirdPartySickPayPayer"), c.SickPayPayer);
        // Every case sets all the fields and the dash setting before the window opens, so nothing
        // carries over from the case before. The window is closed at the end of each pass so that
        // the next one is built afresh.
        DesktopSettings().SuppressDashes = c.NoDashes;
        TFormTemplate* window = OpenForm(0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbPayerFederalId"))->text(), c.Shown);
        Close(window);
    }
    // An information return keeps its own format and no kind.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("123456789"));
    RegisterFormWindowClasses();
    TFormTemplate* misc = OpenForm(0);
    EXPECT_EQ(misc->Control<QLabel>(QStringLiteral("lbPayerFederalId"))->text(), "12-3456789");
}

TEST_F(FormWindowShapes, TheBannerReadsTheYearWithTheFormAndItsTitle)
{
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    auto* year = window->Control<QLabel>(QStringLiteral("lbTaxYear"));
    EXPECT_EQ(year->text(), "2012 - Form W-2");
    // The suffix makes the text longer than a bare year, so the label must have grown to hold it.
    EXPECT_GE(year->width(), year->sizeHint().width());
    EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbFormType"))->text(), "Wage and Tax Statement");
    Close(window);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2011"));
    window = OpenForm(0);
    EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbTaxYear"))->text(), "2011 - Form W-2");
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnOMBInformation"))->Color(), QColor(Qt::yellow));
    Close(window);

    // The real 1099-MISC, opened for the same client, shows the bare year and its own name: suffix
    // and title belong to the description, not to the window in general.
    RegisterFormWindowClasses();
    TFormTemplate* misc = OpenForm(0);
    EXPECT_EQ(misc->Control<QLabel>(QStringLiteral("lbTaxYear"))->text(), "2011");
    EXPECT_EQ(misc->Control<QLabel>(QStringLiteral("lbFormType"))->text(), "1099-MISC");
}

TEST_F(FormWindowShapes, TheTotalsMessageOpensOverTheFormsOwnBox)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Rents", qint64(12345)}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QPoint at;
    // Notes where the message is to open and answers everything else with No. A request without a
    // position gives 0, 0, which does not match the box.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idNo); // no screen print
        at = request.Position.value_or(QPoint());
        return int(idOK);
    });
    Press(window, Qt::Key_F9);
    // The expected place is the top edge of the description's box, five pixels in from its left
    // side, in screen coordinates as the request carries them.
    const QPoint street = window->Control(QStringLiteral("pnStreetAddress"))->mapToGlobal(QPoint(5, 0));
    ASSERT_NE(street, QPoint(1, 1)); // a place on the screen, not the corner of one off it
    EXPECT_EQ(at, street);
}

TEST_F(FormWindowShapes, PrintWindowLeavesOutItsControlsAndShowsThemAgainHoweverItEnds)
{
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QWidget* account = window->Control(QStringLiteral("pnAccountNumber"));
    QWidget* email = window->Control(QStringLiteral("pnEmail"));
    email->hide(); // hidden before: stays hidden
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the print fails" : "the print is cancelled");
        // Set anew for each pass, so that the first pass cannot satisfy the check of the second.
        bool hiddenWhilePrinting = false;
        // Runs while the print dialog would be open, the only time at which the controls can be
        // seen hidden. In the second pass Abort() leaves by an exception, so showing them again
        // must not depend on a normal way out of the dialog.
        prompter.OnDialog([&](QDialog&) {
            hiddenWhilePrinting = account->isHidden();
            if (fails)
                Abort();
            return int(QDialog::Rejected);
        });
        ShowMenu(window, QStringLiteral("muMainTools"));
        Trigger(window, QStringLiteral("muMainToolsPrintWindow"));
        EXPECT_TRUE(hiddenWhilePrinting);
        EXPECT_FALSE(account->isHidden());
        EXPECT_TRUE(email->isHidden());
    }
}

TEST_F(FormWindowShapes, TheFormsOwnHintsTakeThePlaceOfTheInformationReturnsFour)
{
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // The tilde is kept as it stands in the tool tip; only the bar divides the text.
    EXPECT_EQ(window->Control(QStringLiteral("pnStreetAddress"))->toolTip(), "Where the mail goes~line two");
    EXPECT_EQ(window->Control(QStringLiteral("pnStreetAddress"))->statusTip(), "Street");
    EXPECT_EQ(window->Control(QStringLiteral("edTIN"))->toolTip(), LoadStr(585).section(u'|', 0, 0));
    // The real form has a hint on this box, as the loop below shows. An empty one here means that
    // the form's list replaces the usual hints and is not added to them.
    EXPECT_EQ(window->Control(QStringLiteral("pnDP"))->toolTip(), "");
    Close(window);
    RegisterFormWindowClasses();
    TFormTemplate* misc = OpenForm(0);
    for (const auto& [box, id] : {std::pair{"pnAccountNumber", 1067}, {"pnDP", 1042}, {"edTIN", 585}, {"pnZipCode", 534}})
        EXPECT_EQ(misc->Control(QLatin1String(box))->toolTip(), LoadStr(id).section(u'|', 0, 0)) << box;
    EXPECT_EQ(misc->Control(QStringLiteral("pnStreetAddress"))->toolTip(), "");
}

TEST_F(FormWindowShapes, AFormSeesTheMouseOverItsControlsBeforeTheTemplate)
{
    RegisterFormWindowClass(0, [] { return new THoverWatchingWindow; });
    // The cast holds because the factory registered just above makes this class for row 0.
    auto* window = static_cast<THoverWatchingWindow*>(OpenActive());
    ASSERT_NE(window, nullptr);
    QWidget* tinType = window->Control(QStringLiteral("pnTINType"));
    QTest::mouseMove(tinType, QPoint(4, 4));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->Hovered.contains(u"pnTINType")) << window->Hovered.join(u' ').toStdString();
    EXPECT_EQ(Focused(), "coTINType"); // the template's own step still ran
}

TEST_F(FormWindowShapes, ACodesBoxOffersTheFormsCodesAndStoresTheOneChosenByKey)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ONE"}, {"State2", "A"}}});
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    auto* code = window->Control<QComboBox>(QStringLiteral("coCode"));
    ASSERT_NE(code, nullptr);
    QStringList items;
    for (int i = 0; i < code->count(); ++i)
        items << code->itemText(i);
    EXPECT_EQ(items, (QStringList{"", "A", "D", "DD"}));
    EXPECT_EQ(code->maxVisibleItems(), 4);
    EXPECT_EQ(code->currentText(), "A");

    code->setFocus(Qt::TabFocusReason);
    // Each key stores at once and starts the edit by itself. From A the first Down gives D and the
    // second DD; Home then goes back to the empty entry. Cancel restores the stored A in the box
    // as well as in the field.
    QTest::keyClick(code, Qt::Key_Down);
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("State2")).AsString(), "D");
    QTest::keyClick(code, Qt::Key_Down);
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("State2")).AsString(), "DD");
    QTest::keyClick(code, Qt::Key_Home);
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("State2")).AsString(), "");
    window->Returns().Cancel();
    EXPECT_EQ(code->currentText(), "A");
}

TEST_F(FormWindowShapes, TheCountryBoxLooksUpTheCountriesByCodeInFifteenLines)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ONE"}, {"Foreign", true}, {"CFSP", "UK"}}});
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    auto* country = window->Control<QComboBox>(QStringLiteral("coCountryCode"));
    ASSERT_NE(country, nullptr);
    // One entry for each record of the country table, with the code as the entry's data and a text
    // that begins with the code.
    EXPECT_EQ(country->count(), Module().Country.RecordCount());
    EXPECT_EQ(country->maxVisibleItems(), 15);
    EXPECT_EQ(country->currentData().toString(), "UK");
    EXPECT_TRUE(country->currentText().startsWith(u"UK ")) << country->currentText().toStdString();
    EXPECT_GT(country->view()->minimumWidth(), 4 * country->width()); // the names read in full in the narrow box

    country->setFocus(Qt::TabFocusReason);
    // The two letters arrive as separate keys and must be taken together as one code; the look-up
    // ends at CA, whose entry names Canada.
    QTest::keyClicks(country, QStringLiteral("CA"));
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("CFSP")).AsString(), "CA");
    EXPECT_TRUE(country->currentText().contains(u"Canada")) << country->currentText().toStdString();
    window->Returns().Cancel();
}
