// The student-loan, tuition, stock-option and gambling windows side by side:
// what each description holds, the save rules, the menus' enabling and the
// e-delivery tag, each as one table over the forms.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

#include "FormsTestSupport.h"
#include "foundation/StrTable.h"
#include "frame/EmailPictures.h"
#include "platform/RegSettings.h"

namespace {

// These numbers choose the form's description, table and window, and also its character in the
// client's LockedForms, counted from 0: row 19 is the 20th place.
constexpr int kStwLoans = 19;
constexpr int kStwTuition = 20;
constexpr int kStwExercise = 21;
constexpr int kStwTransfer = 22;
constexpr int kStwWinnings = 28;
// The windows the tables run over.
constexpr int kStwRows[] = {kStwLoans, kStwTuition, kStwExercise, kStwTransfer, kStwWinnings};

class StudentToWagerWindows : public FormWindowTest {
protected:
    TFormTemplate* OpenRow(int row)
    {
        // A failed opening comes back as null, and each caller asserts on it. Clearing the
        // prompter afterwards keeps the opening's messages out of the texts a test compares.
        TFormTemplate* window = OpenForm(row);
        prompter.Clear(); // the reminder an empty table shows
        return window;
    }
    TFormTemplate* OpenNewReturn(int row, bool correction)
    {
        // The client's correction flag is set before the window opens and stays set afterwards, so
        // each call states the value it needs instead of relying on the last one.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), correction);
        TFormTemplate* window = OpenRow(row);
        // A null window is passed on without triggering New, so the caller's assertion reports the
        // failed opening instead of the test crashing here.
        if (window)
            Trigger(window, QStringLiteral("muMainFileNew"));
        return window;
    }
    // The string is built from the bare data pointer, so the form's name has to end in a null
    // character.
    static std::string FormName(int row) { return std::string(FormTypeRow(row).FormName.data()); }
};

void StwSet(TTable& table, const char* field, const char* value)
{
    // The value goes straight into the field, past the box and its key handling; cases that depend
    // on typing use the keys helper of the save test instead.
    table.FieldByName(QLatin1String(field)).SetAsString(QLatin1String(value));
}

void StwAmount(TTable& table, const char* field, double value)
{
    table.FieldByName(QLatin1String(field)).SetAsFloat(value);
}

// The e-mail box's picture in the form's head; none without the box.
const char* StwEmailPicture(const TFormDescription& form)
{
    // The box is found by the text of its control name. The null returned without one is itself an
    // expected value: the W-2G's case asks for it.
    for (const TBoxRow& box : form.Head)
        if (qstrcmp(box.Control, "edEmail") == 0)
            return box.Mask;
    return nullptr;
}

// The Booleans and the values a new return takes from the last one posted.
QStringList StwRemembered(const TFormDescription& form)
{
    // The order of the result matters because it is compared as a list: first the remembered
    // fields as the description lists them, then the insert defaults that take the last text, the
    // last date, or the last or client number. Other insert defaults are left out.
    QStringList fields;
    for (const char* field : form.Rules.RememberedFields)
        fields << QLatin1String(field);
    for (const TInsertDefault& value : form.Rules.InsertDefaults)
        if (value.Value == TInsertValue::LastText || value.Value == TInsertValue::LastDate
            || value.Value == TInsertValue::LastOrClientNumber)
            fields << QLatin1String(value.Field);
    return fields;
}

// Prompts are compared as whole strings, so the line breaks and the blank line are part of the
// expectation.
const QString kStwBothPayments =
    QStringLiteral("Enter either payments received OR amounts billed.\r\n\r\nDo NOT report both!");
// The number quoted is that of the return the save test keeps on file; the two have to change
// together.
const QString kStwOnFile = QStringLiteral("Taxpayer ID \"111111111\" is already on file!\r\n\r\nOkay to post?");

} // namespace

// What sets each window apart from the other information returns.
TEST_F(StudentToWagerWindows, EachDescriptionHoldsItsFormsValues)
{
    // One form's expected values. The first group is compared with the description itself, the
    // rest with an opened window, its menus and what it stores.
    struct TCase {
        int Row;
        const char* ClassName; // the order and the Locate index are kept under it
        int PayeeWordId;
        const char* Noun;
        const char* W9Button; // none: no button
        const char* DefaultTinType;
        // When set, a new return takes the TIN type of an earlier one, and the default serves only
        // where there is none to take it from. The 3921 and 3922 have it set, and their carrying
        // over is tested in their own file.
        bool TinTypeFromLastRow;
        QStringList Remembered;
        bool BlackCaptions, OmbBox;
        int ShortBlockPoints, LongBlockPoints; // the payer block's font with four lines, with five
        QStringList Orders; // caption=index, in the menu's order
        bool Assign, TinMatchingRegister;
        const char* EmailPicture; // none: no e-mail box
        const char* TelephoneFlag; // none: always printed
        int LockPlace; // of LockedForms, from 1
    };
    // In each case the lock place is the row plus one, such as 28 and 29 for the W-2G. The orders
    // are listed as the menu shows them, by caption, so the form's own word for the payee moves
    // its entry: "Borrower Name" comes third and "Student Name" fifth.
    const TCase cases[] = {
        {kStwLoans, "TfwT98E", 523, "borrower", "W-9S", "SSN", false, {}, false, true, 10, 8,
         {"Account=IX_ACCOUNT", "Apartment=IX_APARTMENT", "Borrower Name=IX_NAME1", "Name Control=IX_NAMECONTROL",
          "Natural Order=IX_DEFAULT", "Taxpayer ID=IX_TIN", "Zip Code=IX_ZIP"},
         true, true, kEmailPicture, nullptr, 20},
        {kStwTuition, "TfwT98T", 541, "student", "W-9S", "SSN", false, {"Box3", "Halftime", "Graduate"}, false, true,
         10, 8,
         {"Account=IX_ACCOUNT", "Apartment=IX_APARTMENT", "Name Control=IX_NAMECONTROL", "Natural Order=IX_DEFAULT",
          "Student Name=IX_NAME1", "Taxpayer ID=IX_TIN", "Zip Code=IX_ZIP"},
         true, true, kEmailPicture, nullptr, 21},
        {kStwExercise, "Tfw3921", 525, "employee", nullptr, "SSN", true, {"OptionGranted"}, false, true, 10, 8,
         {"Account=IX_ACCOUNT", "Apartment=IX_APARTMENT", "Employee=IX_NAME1", "Name Control=IX_NAMECONTROL",
          "Natural Order=IX_DEFAULT", "Taxpayer ID=IX_TIN", "Zip Code=IX_ZIP"},
         true, false, kHyphenEmailPicture, "PrintTelephone", 22},
        {kStwTransfer, "Tfw3922", 525, "employee", nullptr, "SSN", true, {"OptionGranted"}, false, true, 10, 8,
         {"Account=IX_ACCOUNT", "Apartment=IX_APARTMENT", "Employee=IX_NAME1", "Name Control=IX_NAMECONTROL",
          "Natural Order=IX_DEFAULT", "Taxpayer ID=IX_TIN", "Zip Code=IX_ZIP"},
         true, false, kHyphenEmailPicture, "PrintTelephone", 23},
        {kStwWinnings, "TfwW2G", 573, "winner", "W-9", "SSN", false, {"Box3Type"}, true, false, 9, 8,
         {"Apartment=IX_APARTMENT", "Date Won=IX_DATEWON", "Name Control=IX_NAMECONTROL", "Natural Order=IX_DEFAULT",
          "Taxpayer ID=IX_TIN", "Transaction=IX_TRX", "Winner Name=IX_NAME1"},
         false, true, nullptr, nullptr, 29},
    };
    for (int row : kStwRows)
        AddReturns(row, QStringLiteral("ACME"), {{{"TIN", "111111111"}}});
    // These fields make three lines of address: name, street, and city with state and zip. The
    // second name and street lines are added later to make five.
    const std::pair<const char*, const char*> filer[] = {
        {"Name1", "ACME CORP"}, {"Street1", "1 MAIN ST"}, {"City", "ALBANY"}, {"State", "NY"}, {"Zip", "12207"}};
    for (const auto& [field, value] : filer)
        SetClientField(QStringLiteral("ACME"), QLatin1String(field), QLatin1String(value));
    for (const TCase& c : cases) {
        SCOPED_TRACE(FormName(c.Row));
        const TFormDescription* form = FormDescriptionOfRow(c.Row);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Window.PayeeWordId, c.PayeeWordId);
        EXPECT_STREQ(form->Rules.DefaultTinType, c.DefaultTinType);
        EXPECT_EQ(form->Rules.TinTypeFromLastRow, c.TinTypeFromLastRow);
        EXPECT_EQ(StwRemembered(*form), c.Remembered);
        EXPECT_EQ(form->Identity.BlackCaptions, c.BlackCaptions);
        EXPECT_EQ(form->Identity.OmbBox, c.OmbBox);
        // This comparison takes null on either side and holds two nulls equal, so a null in the
        // table really demands that the form has no picture.
        EXPECT_STREQ(StwEmailPicture(*form), c.EmailPicture);
        EXPECT_STREQ(form->Printing.TelephoneFlag, c.TelephoneFlag);

        // The Locate index is stored before opening and must survive the run through the orders
        // below; it is checked again after the window has closed.
        const QString locate = QLatin1String(c.ClassName) + QStringLiteral("Locate");
        RegSettings().WriteString(QStringLiteral("Forms\\FW2012"), locate, QStringLiteral("IX_TIN"));
        TFormTemplate* window = OpenRow(c.Row);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->LocateIndex(), "IX_TIN");
        EXPECT_EQ(window->RecipientNoun(), QLatin1String(c.Noun));
        auto* w9 = window->Control<QToolButton>(QStringLiteral("sbW9"));
        // A missing button and a hidden one both count as none. isHidden looks at the button's own
        // state, so the answer does not depend on whether the window around it is on screen.
        EXPECT_EQ(w9 && !w9->isHidden(), c.W9Button != nullptr);
        if (w9 && c.W9Button) {
            EXPECT_EQ(w9->text(), QLatin1String(c.W9Button));
        }
        // The item must be absent where the form does not offer it; a disabled or hidden one would
        // fail.
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainToolsAssign")) != nullptr, c.Assign);
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileTINErrorReport")) != nullptr, c.TinMatchingRegister);
        QStringList orders;
        // The menu is opened first because its items are worked out at opening.
        ShowMenu(window, QStringLiteral("muMainOrderBy"));
        for (QAction* item : window->findChild<QMenu*>(QStringLiteral("muMainOrderBy"))->actions()) {
            if (item->isSeparator())
                continue;
            // Each order is really chosen, and the index the table then has is paired with the
            // caption, stripped of its shortcut mark: "Zip Code=IX_ZIP". The last one triggered is
            // also what the window should remember, which is checked after it closes.
            item->trigger();
            orders << item->text().remove(u'&') + u'=' + window->Returns().IndexName();
        }
        EXPECT_EQ(orders, c.Orders);
        // The filer in four lines (a blank one first), then in five.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name2"), QString());
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Street2"), QString());
        window->RefreshFilerHeader();
        auto* memo = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
        ASSERT_NE(memo, nullptr);
        // Three address lines and the blank one before them make four lines, hence three line
        // breaks.
        EXPECT_EQ(memo->toPlainText().count(u'\n'), 3);
        EXPECT_EQ(memo->font().pointSize(), c.ShortBlockPoints);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name2"), QStringLiteral("TRUST DEPARTMENT"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Street2"), QStringLiteral("SUITE 100"));
        window->RefreshFilerHeader();
        // Two name lines, two street lines and the city make five lines without a blank one, hence
        // four breaks, and the smaller font is expected.
        EXPECT_EQ(memo->toPlainText().count(u'\n'), 4);
        EXPECT_EQ(memo->font().pointSize(), c.LongBlockPoints);
        // The lock marks the form's own place of the client's locked forms.
        QTest::mouseClick(window->Control(QStringLiteral("sbLock")), Qt::LeftButton);
        const QString locked = ClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"));
        // indexOf counts from 0 and gives -1 when nothing is locked, so adding 1 turns index 19
        // into place 20 and no lock into 0, which matches no case.
        EXPECT_EQ(locked.indexOf(u'1') + 1, c.LockPlace) << locked.toStdString();
        // Exactly one form may be locked. This holds only because each pass ends by writing the
        // field back to zeros.
        EXPECT_EQ(locked.count(u'1'), 1) << locked.toStdString();
        Close(window);
        // Deletions put off with deleteLater are carried out now, so what the closed window left
        // to be deleted is gone before the client's locks are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), QString(64, u'0'));
        // The last order chosen is the window's next.
        RegSettings settings;
        // The index is the part after the equals sign of the last order triggered, such as IX_ZIP
        // from "Zip Code=IX_ZIP".
        EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QLatin1String(c.ClassName), QString()),
                  c.Orders.back().section(u'=', 1));
        EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), locate, QString()), "IX_TIN");
    }
}

// One table of the save rules: the change to a new return that saves, the
// answers given, and what the window shows after Save. A case of row 0 runs
// on every window, over one return on file with TIN 111111111.
TEST_F(StudentToWagerWindows, SaveRulesRefuseInTheirOrderWithTheirMessageFocusAndRowState)
{
    // Each case starts from a return that would save, changes it, and tells by state and row count
    // how Save ended. Browse with 2 rows means saved, Insert with 1 refused with the entry still
    // open, and Browse with 1 given up.
    struct TCase {
        int Row; // 0: every window
        const char* Name;
        bool Correction;
        // Runs after the required fields and the unused TIN have been filled in, so it only has to
        // state what differs from a good return.
        std::function<void(TTable&)> Change;
        // Queued before Save and used up in the order the questions come.
        std::vector<int> Answers;
        // The complete list of prompts in order, so an extra message fails a case as much as a
        // missing one.
        QStringList Texts;
        const char* Focus; // none: not looked at
        TDataSetState State;
        int Rows; // the returns on file afterwards
        // With this on, a successful save goes straight on to another new return: the state is
        // Insert, as after a refusal, and only the row count of 2 tells them apart.
        bool AutoInsert = false;
        bool ListDropped = false; // the focused list shows its items
    };
    const auto set = [](const char* field, const char* value) {
        // The helper's pointers are copied into the returned function. They point to string
        // literals, so they are still valid when the case runs.
        return [=](TTable& t) { StwSet(t, field, value); };
    };
    const auto both = [](TTable& t) {
        StwAmount(t, "Box1", 100);
        StwAmount(t, "Box2", 200);
    };
    // The four fields the W-2G's rules look at are set together, so each case fixes which of them
    // is missing. A blank wager type is a single space, and a missing date is a null.
    const auto wager = [](const char* type, bool dated, const char* tin, bool marked) {
        return [=](TTable& t) {
            StwSet(t, "Box3Type", type);
            if (dated)
                t.FieldByName(QStringLiteral("Box4")).SetAsDate(QDate(2012, 6, 15));
            else
                t.FieldByName(QStringLiteral("Box4")).Clear();
            StwSet(t, "TIN", tin);
            t.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(marked);
        };
    };
    // Keys typed into the open window's boxes: a TIN type chosen by its letter,
    // Foreign and the correction mark clicked, a box typed empty cleared.
    TFormTemplate* current = nullptr;
    using TTyped = std::vector<std::pair<const char*, const char*>>;
    // The cases are built before any window exists, so current is captured by reference and read
    // only when a case runs; the list of keys is copied because the argument is gone by then.
    // Entries are typed in the order given.
    const auto keys = [&current](TTyped typed) {
        return [&current, typed](TTable&) {
            for (const auto& [box, text] : typed) {
                if (qstrcmp(box, "coTINType") == 0) {
                    auto* combo = current->Control<QComboBox>(QStringLiteral("coTINType"));
                    combo->setFocus(Qt::TabFocusReason);
                    // Only the first letter is pressed, N for "N/A", and the text is then checked,
                    // so a letter that chose another item shows up here and not as a puzzling save
                    // result.
                    QTest::keyClicks(combo, QString(QLatin1String(text)).left(1));
                    EXPECT_EQ(combo->currentText(), QLatin1String(text));
                } else if (qstrcmp(box, "chForeign") == 0 || qstrcmp(box, "chCorrectedG") == 0) {
                    QWidget* mark = current->Control(QLatin1String(box));
                    // The click lands 6 pixels from the left edge at half height, where a check
                    // box has its mark; the middle of a wide control could miss it.
                    QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(6, mark->height() / 2));
                } else {
                    TypeInto(current, box, QLatin1String(text));
                    if (!*text)
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
                }
            }
        };
    };
    // Rules shared by the forms come first, then each form's own. A return with several faults
    // shows which rule is asked first, because only that rule's message is expected. After the
    // duplicate question, yes goes on with the save, no keeps the entry open at the TIN, and abort
    // discards it and returns to Browse.
    const std::vector<TCase> cases = {
        {0, "saves", false, [](TTable&) {}, {}, {}, nullptr, TDataSetState::Browse, 2},
        {0, "blank TIN", false, keys({{"edTIN", ""}}), {}, {LoadStr(517)}, "edTIN", TDataSetState::Insert, 1},
        {0, "TIN with N/A", false, keys({{"coTINType", "N/A"}}), {}, {LoadStr(518)}, "coTINType",
         TDataSetState::Insert, 1, false, true},
        {0, "no TIN with N/A", false, keys({{"edTIN", ""}, {"coTINType", "N/A"}}), {}, {}, nullptr,
         TDataSetState::Browse, 2},
        {0, "no name", false, keys({{"edName1", ""}}), {}, {"Field \"Name Line 1\" requires input."}, "edName1",
         TDataSetState::Insert, 1},
        {0, "no street", false, keys({{"edStreet", ""}}), {}, {"Field \"Street Address\" requires input."},
         "edStreet", TDataSetState::Insert, 1},
        {0, "no state", false, keys({{"coState", ""}}), {}, {"Field \"State\" requires input."}, "coState",
         TDataSetState::Insert, 1},
        {0, "foreign without state", false, keys({{"coState", ""}, {"chForeign", ""}}), {}, {}, nullptr,
         TDataSetState::Browse, 2},
        {0, "correction without mark", true, [](TTable&) {}, {}, {LoadStr(1046) + u'.'}, "chCorrectedG",
         TDataSetState::Insert, 1},
        {0, "correction needs no name", true,
         [](TTable& t) {
             // The C mark must excuse a missing name and state just as the G mark does in the next
             // case. Here the fields are set directly, there the boxes are used.
             t.FieldByName(QStringLiteral("CorrectedC")).SetAsBoolean(true);
             t.FieldByName(QStringLiteral("Name1")).Clear();
             t.FieldByName(QStringLiteral("State")).Clear();
         },
         {}, {}, nullptr, TDataSetState::Browse, 2},
        {0, "correction marked by a click needs no name, street or state", true,
         keys({{"chCorrectedG", ""}, {"edName1", ""}, {"edStreet", ""}, {"coState", ""}}), {}, {}, nullptr,
         TDataSetState::Browse, 2},
        {0, "duplicate yes", false, keys({{"edTIN", "111111111"}}), {idYes}, {kStwOnFile}, nullptr,
         TDataSetState::Browse, 2},
        {0, "duplicate no", false, keys({{"edTIN", "111111111"}}), {idNo}, {kStwOnFile, LoadStr(1055) + u'.'},
         "edTIN", TDataSetState::Insert, 1},
        {0, "duplicate abort", false, keys({{"edTIN", "111111111"}}), {idAbort},
         {kStwOnFile, LoadStr(1056) + u'.'}, "edTIN", TDataSetState::Browse, 1},
        {0, "duplicate yes before the next", false, keys({{"edTIN", "111111111"}}), {idYes}, {kStwOnFile}, nullptr,
         TDataSetState::Insert, 2, true},
        {0, "duplicate no before the next", false, keys({{"edTIN", "111111111"}}), {idNo},
         {kStwOnFile, LoadStr(1055) + u'.'}, "edTIN", TDataSetState::Insert, 1, true},
        {0, "duplicate abort before the next", false, keys({{"edTIN", "111111111"}}), {idAbort},
         {kStwOnFile, LoadStr(1056) + u'.'}, "edTIN", TDataSetState::Browse, 1, true},

        // The 1098-T: payments received or amounts billed, never both, after the duplicate TIN.
        {kStwTuition, "box 1 alone", false, [](TTable& t) { StwAmount(t, "Box1", 100); }, {}, {}, nullptr,
         TDataSetState::Browse, 2},
        {kStwTuition, "box 2 alone", false, [](TTable& t) { StwAmount(t, "Box2", 200); }, {}, {}, nullptr,
         TDataSetState::Browse, 2},
        {kStwTuition, "boxes 1 and 2", false, both, {}, {kStwBothPayments}, "edBox1", TDataSetState::Insert, 1},
        {kStwTuition, "boxes 1 and 2 of a correction", true,
         [&](TTable& t) {
             // The correction is marked, so the missing-mark rule is satisfied and the refusal can
             // only come from the two amounts.
             both(t);
             t.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
         },
         {}, {kStwBothPayments}, "edBox1", TDataSetState::Insert, 1},
        {kStwTuition, "duplicate yes, both boxes", false,
         [&](TTable& t) {
             // This shows the order of two rules: the duplicate question comes first and is
             // answered yes, then the two amounts still refuse the save, so the count stays at 1.
             both(t);
             StwSet(t, "TIN", "111111111");
         },
         {idYes}, {kStwOnFile, kStwBothPayments}, "edBox1", TDataSetState::Insert, 1},

        // The 3921 and 3922: no box of the form is required.
        {kStwExercise, "no box 6 line", false, set("Other1", ""), {}, {}, nullptr, TDataSetState::Browse, 2},
        {kStwTransfer, "no grant date", false,
         [](TTable& t) { t.FieldByName(QStringLiteral("OptionGranted")).Clear(); }, {}, {}, nullptr,
         TDataSetState::Browse, 2},
        {kStwExercise, "correction without mark or name", true, set("Name1", ""), {}, {LoadStr(1046) + u'.'},
         "chCorrectedG", TDataSetState::Insert, 1},
        {kStwTransfer, "correction without mark or state", true, set("State", ""), {}, {LoadStr(1046) + u'.'},
         "chCorrectedG", TDataSetState::Insert, 1},

        // The W-2G: the wager type, then the date won, right after the correction
        // mark and before the TIN; a correction client is not spared them.
        {kStwWinnings, "no wager type", false, wager(" ", false, "", false), {}, {"Type of wager required."},
         "coBox3Type", TDataSetState::Insert, 1},
        {kStwWinnings, "no date won", false, wager("4", false, "", false), {}, {"Date won required."}, "dtBox4",
         TDataSetState::Insert, 1},
        {kStwWinnings, "dated, no TIN", false, wager("4", true, "", false), {}, {LoadStr(517)}, "edTIN",
         TDataSetState::Insert, 1},
        {kStwWinnings, "correction without mark or wager", true, wager(" ", false, "", false), {},
         {LoadStr(1046) + u'.'}, "chCorrectedG", TDataSetState::Insert, 1},
        {kStwWinnings, "correction without wager type", true, wager(" ", true, "123456789", true), {},
         {"Type of wager required."}, "coBox3Type", TDataSetState::Insert, 1},
        {kStwWinnings, "correction without date won", true, wager("9", false, "123456789", true), {},
         {"Date won required."}, "dtBox4", TDataSetState::Insert, 1},
    };
    // Each form gets one return whose TIN the duplicate cases repeat. Each case has to leave it as
    // the only one, or the row counts of the next would be off.
    for (int row : kStwRows)
        AddReturns(row, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ON FILE"}}});
    for (int row : kStwRows)
        for (const TCase& c : cases) {
            if (c.Row != 0 && c.Row != row)
                continue;
            SCOPED_TRACE(FormName(row) + ": " + c.Name);
            // Set for each case before its window opens, so a case that leaves it out turns it off
            // again.
            DesktopSettings().AutoInsert = c.AutoInsert;
            TFormTemplate* window = OpenNewReturn(row, c.Correction);
            ASSERT_NE(window, nullptr);
            main->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
            // From here on the typing helpers built above work on this window.
            current = window;
            TTable& table = window->Returns();
            FillRequired(table, window->Form());
            // This TIN differs from the one on file, so the duplicate question arises only where a
            // case asks for it. The case's own change comes last and can override both this and
            // the required fields.
            StwSet(table, "TIN", "222334444");
            c.Change(table);
            // Whatever was shown during opening and typing is dropped, so the list compared below
            // holds only what Save brings up.
            prompter.Clear();
            for (int answer : c.Answers)
                prompter.Answer(answer);
            Trigger(window, QStringLiteral("muMainFileSaveChanges"));
            EXPECT_EQ(prompter.Texts(), c.Texts);
            if (c.Focus) {
                // A list drops down from its box and holds the focus.
                QWidget* focus = QApplication::focusWidget();
                // The focus may sit on a part inside the named control or in its dropped list, so
                // the search climbs through the parents. Reaching null means the focus is
                // somewhere else.
                while (focus && focus != window->Control(QLatin1String(c.Focus)))
                    focus = focus->parentWidget();
                EXPECT_NE(focus, nullptr) << c.Focus;
            }
            // The cast gives null for a control that is not a combo box, and the comparison below
            // then expects no dropped list.
            auto* list = qobject_cast<QComboBox*>(window->Control(QLatin1String(c.Focus ? c.Focus : "")));
            // Being focused is not enough for the list to be open: after "TIN with N/A" it must
            // have dropped, while the state and wager type boxes are focused with their lists
            // closed.
            EXPECT_EQ(list && list->view()->isVisible(), c.ListDropped);
            EXPECT_EQ(table.State(), c.State);
            EXPECT_EQ(Rows(row), c.Rows);
            // A refused entry, or the next return begun after a save, is dropped first so that the
            // table can change its order and move.
            if (table.State() != TDataSetState::Browse)
                table.Cancel();
            // Only what was saved goes: the return on file stays alone.
            table.SetIndexName(QStringLiteral("IX_DEFAULT"));
            table.Last();
            // Two expected rows mean that this case saved one, which is last in the natural order;
            // deleting it brings the form back to its single return on file.
            if (c.Rows == 2)
                table.Delete();
            Close(window);
        }
    // The setting is shared beyond this window, so it is put back for the tests that follow.
    DesktopSettings().AutoInsert = false;
}

// The menu items each window enables, in this order; a case's letters stand
// at their places, a dot for an item disabled.
constexpr const char* kStwMenuItems[] = {
    "muMainFileNew",           // N
    "muMainFileLocate",        // L
    "muMainFileDelete",        // D
    "muMainFileSaveChanges",   // S
    "muMainFileCancelChanges", // C
    "muMainFileImportText",    // I
    "muMainFilePrintControl",  // P
    "muMainToolsVerify",       // V
    "muMainToolsFilterRecords", // F
    "muMainToolsSetCorrectedGIndicator", // G
    "muMainToolsPrintWindow",  // W
    "muMainSecuritySetPassword", // X
    "muMainOrderBySequence",   // O
};
// Letter and item are matched by position alone, 13 of each, so an item added, removed or moved
// above needs the same change here and in each case's string.
constexpr char kStwMenuLetters[] = "NLDSCIPVFGWXO";

// The File, Tools, Security and Order By menus by the window's state, busy
// flag, rows, lock, correction client and printer type, worked out at every
// opening of a menu and before a shortcut acts.
TEST_F(StudentToWagerWindows, MenusFollowTheStateBusyFlagRowsLockCorrectionClientAndPrinterType)
{
    // What the window is busy with and how the record is being edited are separate conditions.
    // Plain enums keep the case table short, and Browse here does not clash with the scoped
    // TDataSetState::Browse.
    enum TBusy { Idle, Printing, Importing };
    enum TEditing { Browse, Edit, Insert };
    // One combination of conditions and what the menus should then offer. Each condition is varied
    // mainly against the idle, unlocked window with rows, so a failing case points to the
    // condition that caused it.
    struct TCase {
        char PrinterType;
        bool Records, Locked;
        TBusy Busy;
        bool Correction;
        TEditing Editing;
        // Read by position: "NLD..IPVF.WXO" enables everything but Save, Cancel and the G
        // indicator. For a correction client it becomes "NLD...PV.GWXO": importing and filtering
        // go off, and the G indicator comes on.
        const char* Enabled; // kStwMenuItems
        bool Instructions;   // the 1098-T's Student Instructions shown
        bool UserInformation;
    } const cases[] = {
        {'G', false, false, Idle, false, Browse, "N....IP...WXO", true, false},
        {'L', false, false, Idle, false, Browse, "N....IP...WXO", false, false},
        {'D', true, false, Idle, false, Browse, "NLD..IPVF.WXO", false, true},
        {'G', true, false, Idle, false, Browse, "NLD..IPVF.WXO", true, true},
        {'G', true, true, Idle, false, Browse, ".L....P...W.O", true, true},
        {'G', true, false, Printing, false, Browse, ".L....P...WX.", true, true},
        {'G', true, false, Importing, false, Browse, ".L....P...WX.", true, true},
        {'G', true, false, Idle, true, Browse, "NLD...PV.GWXO", true, true},
        {'G', true, false, Idle, false, Edit, "...SC.P...W..", true, true},
        {'G', true, false, Idle, false, Insert, "...SC.P...W..", true, true},
    };
    for (int row : kStwRows) {
        // The cases without rows come first; the first with rows stores one.
        for (const TCase& c : cases) {
            SCOPED_TRACE(FormName(row) + " " + std::string(1, c.PrinterType) + (c.Records ? " rows" : "")
                         + (c.Locked ? " locked" : "") + (c.Busy == Printing ? " printing" : "")
                         + (c.Busy == Importing ? " importing" : "") + (c.Correction ? " correction" : "")
                         + (c.Editing == Edit ? " editing" : "") + (c.Editing == Insert ? " inserting" : ""));
            QString locks(64, u'0');
            if (c.Locked)
                locks[row] = u'1';
            // Locks and the correction flag are written for each case before opening, which also
            // undoes what the case before had set.
            SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), locks);
            SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), c.Correction);
            // The row is stored once for each form and stays for the cases after it. A case
            // without rows placed below one with rows would therefore find a return in the table.
            if (c.Records && Rows(row) == 0)
                AddReturns(row, QStringLiteral("ACME"), {{{"TIN", "111111111"}}});
            PrinterSettings().ConfigLGD = QChar::fromLatin1(c.PrinterType);
            TFormTemplate* window = OpenRow(row);
            ASSERT_NE(window, nullptr);
            if (c.Editing == Insert)
                Trigger(window, QStringLiteral("muMainFileNew"));
            // The flag is set on the open window, as a print run starting later would do, so a
            // state worked out only at opening would fail.
            window->PrintRun().Printing = c.Busy == Printing;
            // The import state lasts as long as this object. The optional lets one case have it
            // and the others not, and lets it end before the window closes.
            std::optional<TTaxChild::TImportingScope> importing;
            if (c.Busy == Importing)
                importing.emplace(*window);
            // Editing needs a current record; the one case that edits has rows.
            if (c.Editing == Edit)
                window->Returns().Edit();
            // Ins before any menu opens: the state set since the window opened counts.
            const TDataSetState before = window->Returns().State();
            window->RunShortcut(QKeySequence(Qt::Key_Insert));
            // The shortcut may change the state only where New is enabled. The inserting case is
            // already in Insert, so its state stays the same, which agrees with its leading dot.
            EXPECT_EQ(window->Returns().State() != before, c.Enabled[0] == 'N');
            // Only an insert begun by the shortcut is undone. In the inserting case the state was
            // Insert beforehand and has to remain so for the menu checks below.
            if (before == TDataSetState::Browse && window->Returns().State() == TDataSetState::Insert)
                window->Returns().Cancel();
            // Each menu is opened once before its items are read, because enabling is worked out
            // at opening.
            for (const char* menu :
                 {"muMainFile", "muMainFileImport", "muMainTools", "muMainSecurity", "muMainOrderBy"})
                ShowMenu(window, QLatin1String(menu));
            QString enabled;
            for (std::size_t i = 0; i < std::size(kStwMenuItems); ++i) {
                QAction* item = window->MenuItem(QLatin1String(kStwMenuItems[i]));
                ASSERT_NE(item, nullptr) << kStwMenuItems[i];
                // The result is built in the same form as the expected string, so a mismatch shows
                // at a glance which letters differ.
                enabled += item->isEnabled() ? QChar::fromLatin1(kStwMenuLetters[i]) : u'.';
            }
            EXPECT_EQ(enabled, QLatin1String(c.Enabled));
            QAction* instructions = window->MenuItem(QStringLiteral("muMainFileStudentInstructions"));
            // On the other forms the item may be missing altogether, which counts as not shown. On
            // the 1098-T, printer type L hides it, while G and D follow the case's own value.
            EXPECT_EQ(instructions && instructions->isVisible(), row == kStwTuition && c.Instructions);
            EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileUserInformation"))->isVisible(), c.UserInformation);
            // The import scope refers to the window, so it ends here, before the pending edit is
            // cancelled and the window closed.
            importing.reset();
            if (c.Editing != Browse)
                window->Returns().Cancel();
            window->PrintRun().Printing = false;
            Close(window);
        }
    }
    // The client and the printer settings outlive the windows, so they are returned to an ordinary
    // state: no correction client, printer type G, nothing locked.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), false);
    PrinterSettings().ConfigLGD = u'G';
    SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), QString(64, u'0'));
}

// The e-delivery tag of a stored return, byte for byte: the form's name,
// CORR-C winning over CORR-G, and no tag without an e-mail or a TIN; a form
// whose copies never go electronically has none.
TEST_F(StudentToWagerWindows, TheEDeliveryTagNamesTheFormAndItsCorrection)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("123456789"));
    // The mixed case and punctuation are there to be changed in the tag: the name is put in
    // capitals, and the comma and the full stop each become a space. This gives "FOX & SONS  INC
    // ", with two spaces in the middle and one at the end.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("Fox & Sons, Inc."));
    struct TCase {
        int Row;
        bool G, C;
        const char* Email;
        const char* Tin;
        const char* Tag;
    } const cases[] = {
        {kStwLoans, false, false, "Pat.Doe@Example.COM", "987654321",
         "^^2012^1098-E^123456789^FOX & SONS  INC ^987654321^pat.doe@example.com^^"},
        {kStwLoans, true, false, "pat@x.us", "987654321",
         "^^2012^1098-E CORR-G^123456789^FOX & SONS  INC ^987654321^pat@x.us^^"},
        {kStwLoans, true, true, "pat@x.us", "987654321",
         "^^2012^1098-E CORR-C^123456789^FOX & SONS  INC ^987654321^pat@x.us^^"},
        {kStwLoans, false, false, "", "987654321", ""},
        {kStwLoans, false, false, "pat@x.us", "", ""},
        {kStwTuition, true, true, "Jane@School.EDU", "111111111",
         "^^2012^1098-T CORR-C^123456789^FOX & SONS  INC ^111111111^jane@school.edu^^"},
        {kStwTuition, true, false, "jane@school.edu", "111111111",
         "^^2012^1098-T CORR-G^123456789^FOX & SONS  INC ^111111111^jane@school.edu^^"},
        {kStwTuition, false, false, "jane@school.edu", "111111111",
         "^^2012^1098-T^123456789^FOX & SONS  INC ^111111111^jane@school.edu^^"},
        {kStwTuition, false, false, "", "111111111", ""},
        {kStwExercise, false, false, "Jane.Doe@Mail-1.COM", "412345678",
         "^^2012^3921^123456789^FOX & SONS  INC ^412345678^jane.doe@mail-1.com^^"},
        {kStwExercise, true, true, "Jane.Doe@Mail-1.COM", "412345678",
         "^^2012^3921 CORR-C^123456789^FOX & SONS  INC ^412345678^jane.doe@mail-1.com^^"},
        {kStwTransfer, true, false, "Jane.Doe@Mail-1.COM", "412345678",
         "^^2012^3922 CORR-G^123456789^FOX & SONS  INC ^412345678^jane.doe@mail-1.com^^"},
        {kStwTransfer, true, true, "Jane.Doe@Mail-1.COM", "412345678",
         "^^2012^3922 CORR-C^123456789^FOX & SONS  INC ^412345678^jane.doe@mail-1.com^^"},
        {kStwWinnings, true, true, "jane@school.edu", "111111111", ""},
        {kStwWinnings, false, false, "jane@school.edu", "111111111", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(FormName(c.Row) + " " + c.Email + (c.G ? " G" : "") + (c.C ? " C" : ""));
        // The e-mail is stored directly in the table, so even the W-2G, whose window has no box
        // for it, can be given one.
        AddReturns(c.Row, QStringLiteral("ACME"),
                   {{{"TIN", c.Tin}, {"Name1", "PAT"}, {"Email", c.Email}, {"CorrectedG", c.G}, {"CorrectedC", c.C}}});
        TFormTemplate* window = OpenRow(c.Row);
        ASSERT_NE(window, nullptr);
        // In the natural order the last return is the one this case just added, whatever order the
        // window opened with.
        window->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
        window->Returns().Last();
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("EDelivers")).AsString(), QLatin1String(c.Tag));
        Close(window);
    }
}
