#pragma once
// The form windows of the information returns on a main window with the
// active client "ACME", and two made-up forms that have a description and
// no code of their own.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <initializer_list>
#include <vector>

#include "forms/FormDescriptions.h"
#include "foundation/ProgramSettings.h"
#include "frame/FrameTestSupport.h"
#include "frame/fmFormTemplate.h"
#include "frame/uIRSTAX.h"
#include "platform/Database.h"
#include "platform/SecretHash.h"
#include "support/ScriptedPrompter.h"

// The answers of an IRSTAX import: the file, then the options dialog with or
// without the payment amounts.
inline void AnswerIrstaxImport(TScriptedPrompter& prompter, const QString& path, bool amounts)
{
    prompter.AnswerFile(path);
    prompter.OnDialog([amounts](QDialog& dialog) {
        auto& options = static_cast<TfmIRSTAX&>(dialog);
        options.show();
        options.chIncludePaymentInfo->setChecked(amounts);
        options.hide();
        return int(QDialog::Accepted);
    });
}

// Runs a window's command as its menu item does: the item's handler, a
// silent abort swallowed.
inline void Trigger(TFormTemplate* window, const QString& item)
{
    QAction* action = window->MenuItem(item);
    ASSERT_NE(action, nullptr) << item.toStdString();
    ASSERT_TRUE(action->isEnabled()) << item.toStdString();
    action->trigger();
}

// Runs a window menu's enabling, as opening the menu does.
inline void ShowMenu(TFormTemplate* window, const QString& menu)
{
    QMenu* found = window->findChild<QMenu*>(menu);
    ASSERT_NE(found, nullptr) << menu.toStdString();
    emit found->aboutToShow();
}

// A column of a table's rows in the order of its default index.
inline QStringList TableColumn(TDatabase& db, const QString& table, const char* field)
{
    TTable rows(&db);
    rows.SetTableName(table);
    rows.SetIndexName(QStringLiteral("IX_DEFAULT"));
    rows.Open();
    QStringList values;
    for (rows.First(); !rows.Eof(); rows.Next())
        values << rows.FieldByName(QLatin1String(field)).AsString();
    return values;
}

// The client "ACME" locks the form of a row: a "1" at the row's place of LockedForms.
inline void LockFormOfAcme(int row)
{
    QString flags(64, u'0');
    flags[row] = u'1';
    TTable& client = FWDM->Client;
    client.SetIndexName(QStringLiteral("CLIENT"));
    ASSERT_TRUE(client.FindKey({QStringLiteral("ACME")}));
    client.Edit();
    client.FieldByName(QStringLiteral("LockedForms")).SetAsString(flags);
    client.Post();
}

// Form-type row 4 (1099-OID) seen through a description of a few boxes and
// raw layouts of a few items: a test stands it on the row (StandMadeUp).
const TFormDescription& MadeUpDescription();
// Form-type row 28 (W-2G), whose table has the winner's head: no CFSP,
// account, location address or delivery point.
const TFormDescription& WinnerHeadDescription();

class FormWindowTest : public FrameWindowTest {
protected:
    void SetUp() override
    {
        FrameWindowTest::SetUp();
        RegisterFormWindowClasses();
        // A made-up form stands on its row only until the real form of the row registers.
        if (!FormDescriptionOfRow(WinnerHeadDescription().Identity.Row))
            RegisterFormWindowClass(WinnerHeadDescription().Identity.Row,
                                    [] { return new TFormTemplate(WinnerHeadDescription()); });
        DesktopSettings().AutoInsert = false;
        DesktopSettings().ConfirmDeletes = true;
        DesktopSettings().RepeatCSZ = false;
        DesktopSettings().DupTINAlert = true;
        DesktopSettings().SuppressDashes = false;
        DesktopSettings().CapitalizeFirst = false;
        DesktopSettings().EnterIsTab = false;
        PrinterSettings().ConfigLGD = u'G';
    }
    void TearDown() override
    {
        for (int row : {0, 1, 2, 3, 4, 6, 7, 28})
            RegisterFormWindowClass(row, nullptr);
        FrameWindowTest::TearDown();
    }

    // The made-up 1099-OID opens on its row in place of the real one for this test.
    void StandMadeUp()
    {
        RegisterFormWindowClass(MadeUpDescription().Identity.Row, [] { return new TFormTemplate(MadeUpDescription()); });
        MadeUpStanding = true;
    }
    // The description a row's window opens with.
    const TFormDescription* DescriptionOpenedOn(int row) const
    {
        if (MadeUpStanding && row == MadeUpDescription().Identity.Row)
            return &MadeUpDescription();
        return FormDescriptionOfRow(row);
    }
    bool MadeUpStanding = false;

    TFormTemplate* OpenForm(int row)
    {
        auto* window = qobject_cast<TFormTemplate*>(Open(row));
        if (window)
            Activate(window);
        return window;
    }
    void Activate(TTaxChild* window)
    {
        main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QCoreApplication::processEvents();
    }
    void Close(TTaxChild* window)
    {
        window->parentWidget()->close();
        // Gone as when the program's event loop takes over again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // A key typed into the window: to its focused control, else to the window.
    static void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(focused && window->isAncestorOf(focused) ? focused : window, &event);
    }
    // Clicks into the box, selects what it shows and types the text.
    static void TypeInto(QWidget* window, const char* name, const QString& text)
    {
        auto* control = window->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        auto* combo = qobject_cast<QComboBox*>(control);
        // A list without a line to type into takes the keys itself (its items' first letters).
        QWidget* target = combo && combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : control;
        // A mark is clicked on its square: its line's blank end is the box's.
        const bool mark = qobject_cast<QAbstractButton*>(control) != nullptr;
        // Such a list is reached as the Tab key reaches it: a click would open it.
        if (combo && !combo->lineEdit())
            combo->setFocus(Qt::TabFocusReason);
        else
            QTest::mouseClick(target, Qt::LeftButton, {}, mark ? QPoint(6, target->height() / 2) : QPoint());
        QCoreApplication::processEvents(); // the box left runs its checks
        ASSERT_TRUE(target->hasFocus()) << name;
        // A list searches its items by the letters typed: no select-all before them.
        if (!combo || combo->lineEdit())
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
    }

    static void PressKeys(TFormTemplate* window, const char* item)
    {
        const QKeySequence keys = window->MenuItem(QLatin1String(item))->shortcut();
        ASSERT_FALSE(keys.isEmpty()) << item;
        QWidget* focused = QApplication::focusWidget();
        QTest::keySequence(focused && window->isAncestorOf(focused) ? focused : window, keys);
        QCoreApplication::processEvents();
    }

    // Last year's table of the form for ACME, with the layout of this year's.
    void AddPriorReturns(int row, const std::vector<std::initializer_list<std::pair<const char*, QVariant>>>& records)
    {
        AddReturns(row, QStringLiteral("ACME"), {});
        const QString name = FormTypeRow(row).TablePrefix + QStringLiteral("ACME");
        AddPriorTable(Module().ZOZEVidiRuroBase.tableDef(name), records);
    }
    // Last year's table of the layout, made anew, with ACME's records.
    void AddPriorTable(const TTableDef& def,
                       const std::vector<std::initializer_list<std::pair<const char*, QVariant>>>& records)
    {
        TDatabase prior(data.PriorYearPath());
        prior.open();
        if (prior.tableExists(def.Name))
            prior.dropTable(def.Name);
        prior.createTable(def);
        TTable table(&prior);
        table.SetTableName(def.Name);
        table.Open();
        for (const auto& record : records) {
            table.Append();
            table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
            for (const auto& [field, value] : record)
                table.FieldByName(QLatin1String(field)).SetValue(value);
            table.Post();
        }
        table.Close();
        prior.close();
    }
    // Verify's log, its question answered yes.
    QString VerifyLog(TFormTemplate* window)
    {
        prompter.Clear();
        prompter.Answer(idYes);
        Trigger(window, QStringLiteral("muMainToolsVerify"));
        const QString text = window->WarningLog().Text();
        window->WarningLog().close();
        return text;
    }
    // The lines of Verify's log about a return ("ID # n: ..."), in their order.
    QStringList VerifyIdLines(TFormTemplate* window)
    {
        QStringList found;
        for (const QString& line : VerifyLog(window).split(u'\n', Qt::SkipEmptyParts))
            if (line.startsWith(QStringLiteral("ID # ")))
                found << line.trimmed();
        return found;
    }
    // What Verify finds, without the "ID # n: " of the return.
    QStringList VerifyFindings(TFormTemplate* window)
    {
        QStringList found;
        for (const QString& line : VerifyIdLines(window))
            found << line.section(QStringLiteral(": "), 1);
        return found;
    }
    // The boxes as the Totals message shows them, its screen print declined;
    // the message's text to *message if asked for.
    QStringList TotalsShown(TFormTemplate* window, std::initializer_list<const char*> boxes, QString* message = nullptr)
    {
        QStringList shown;
        prompter.SetResponder([&](const TPromptRequest& request) {
            if (request.Kind != TPromptKind::InfoAt)
                return int(idNo); // no screen print
            if (message)
                *message = request.Text;
            for (const char* box : boxes)
                shown << window->Control<QLineEdit>(QLatin1String(box))->text();
            return int(idOK);
        });
        Trigger(window, QStringLiteral("muMainFileTotals"));
        // Later totals are answered alike, with nothing of this call left to fill.
        prompter.SetResponder(
            [](const TPromptRequest& request) { return int(request.Kind == TPromptKind::InfoAt ? idOK : idNo); });
        return shown;
    }
    // Tab out of the control that has the focus.
    static void Leave() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // The controls the focus stands on, the focused one first, tabbing on the given times.
    static QStringList TabOrder(int steps)
    {
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < steps; ++i) {
            Leave();
            order << QApplication::focusWidget()->objectName();
        }
        return order;
    }
    int Rows(int row, const QString& clientId = QStringLiteral("ACME"))
    {
        return RowCount(Module().ZOZEVidiRuroBase, FormTypeRow(row).TablePrefix + clientId);
    }
    // The fields a save needs.
    static void FillRequired(TTable& table, const QString& tin = QStringLiteral("123456789"))
    {
        table.FieldByName(QStringLiteral("TIN")).SetAsString(tin);
        table.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("JANE DOE"));
        table.FieldByName(QStringLiteral("Street")).SetAsString(QStringLiteral("1 MAIN ST"));
        table.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NY"));
    }
    // The fields a save of the form needs: the information returns' above, or
    // the boxes of the form's own required checks.
    static void FillRequired(TTable& table, const TFormDescription& form)
    {
        for (const TPlacedSaveCheck& placed : form.Rules.PlacedSaveChecks)
            FillRequiredDate(table, form, placed.Check);
        if (form.Rules.SaveChecks.empty()) {
            FillRequired(table);
            return;
        }
        table.FieldByName(QLatin1String(form.Rules.TinField)).SetAsString(QStringLiteral("123456789"));
        table.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NY"));
        for (const TSaveCheck& check : form.Rules.SaveChecks) {
            const bool code = check.Kind == TSaveCheckKind::RequiredText;
            if (!code && check.Kind != TSaveCheckKind::Required && check.Kind != TSaveCheckKind::RequiredUnlessForeign)
                continue;
            for (const auto& boxes : FormBoxLists(form))
                for (const TBoxRow& box : boxes)
                    if (qstrcmp(box.Control, check.Control) == 0)
                        table.FieldByName(QLatin1String(box.Field)).SetAsString(code ? QStringLiteral("1") : QStringLiteral("DOE"));
        }
    }
    // The date a required-date check asks for.
    static void FillRequiredDate(TTable& table, const TFormDescription& form, const TSaveCheck& check)
    {
        if (check.Kind == TSaveCheckKind::RequiredText)
            FillRequiredCode(table, form, check);
        if (check.Kind != TSaveCheckKind::RequiredDate)
            return;
        for (const auto& boxes : FormBoxLists(form))
            for (const TBoxRow& box : boxes)
                if (qstrcmp(box.Control, check.Control) == 0)
                    table.FieldByName(QLatin1String(box.Field)).SetAsDate(QDate(2012, 3, 15));
    }
    // A required list of codes takes its first code.
    static void FillRequiredCode(TTable& table, const TFormDescription& form, const TSaveCheck& check)
    {
        for (const auto& boxes : FormBoxLists(form))
            for (const TBoxRow& box : boxes)
                if (qstrcmp(box.Control, check.Control) == 0 && box.Kind == TBoxKind::CodeList && box.Items.size() > 1)
                    table.FieldByName(QLatin1String(box.Field))
                        .SetAsString(QString(QLatin1String(box.Items[1])).section(u'\t', 1));
    }
};

// The window of one form-type row, opened over an empty table.
template <int Row>
class OneFormWindowTest : public FormWindowTest {
protected:
    TFormTemplate* OpenRow()
    {
        TFormTemplate* window = OpenForm(Row);
        prompter.Clear(); // the reminder an empty table shows
        return window;
    }
    // A new return in the window of a client that files corrections or not.
    TFormTemplate* OpenNewReturn(bool correction)
    {
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), correction);
        TFormTemplate* window = OpenRow();
        if (window)
            Trigger(window, QStringLiteral("muMainFileNew"));
        return window;
    }
    // A field of the window's current return as text.
    static QString Text(TFormTemplate* window, const char* field)
    {
        return window->Returns().FieldByName(QLatin1String(field)).AsString();
    }
    // The filer's id for a state (the CSID row of client ACME).
    static void StoreStateId(const QString& state, const QString& id)
    {
        TTable ids(&FWDM->ZOZEVidiRuroBase);
        ids.SetTableName(QStringLiteral("CSID"));
        ids.Open();
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(state);
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(id);
        ids.Post();
    }
    // A new return typed with real keys: the recipient a save needs, its state left to the test.
    TFormTemplate* TypedReturn(const QString& city = QStringLiteral("TRENTON"), const QString& zip = QStringLiteral("08608"))
    {
        TFormTemplate* window = OpenRow();
        if (!window)
            return nullptr;
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        PressKeys(window, "muMainFileNew");
        TypeInto(window, "edTIN", QStringLiteral("412345678"));
        TypeInto(window, "edName1", QStringLiteral("JANE DOE"));
        TypeInto(window, "edStreet", QStringLiteral("1 MAIN ST"));
        TypeInto(window, "edCity", city);
        TypeInto(window, "edZip", zip);
        return window;
    }
    // A stored column of client ACME's returns, in the table's order.
    static QStringList Stored(const char* field)
    {
        return TableColumn(FWDM->ZOZEVidiRuroBase, FormTypeRow(Row).TablePrefix + QStringLiteral("ACME"), field);
    }
    // The lock button marks the form's own place (1-based) of the client's
    // locked forms alone, and the form opens read-only again.
    void ExpectLockMarksPlace(int place)
    {
        AddReturns(Row, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ALPHA"}}});
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->Control(QStringLiteral("sbLock")), Qt::LeftButton);
        EXPECT_TRUE(window->Returns().ReadOnly());
        const QString locked = ClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"));
        ASSERT_GE(locked.size(), place);
        EXPECT_EQ(locked[place - 1], u'1');
        EXPECT_EQ(locked.count(u'1'), 1) << locked.toStdString();
        Close(window);

        window = OpenRow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->Returns().ReadOnly());
        EXPECT_FALSE(window->CanModify());
    }
    // Set Password stores the frame's digest in the form's own client field, no other.
    void ExpectPasswordStoredIn(const char* field, const QString& word)
    {
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        prompter.OnDialog([word](QDialog& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("Password")), word);
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("Verify")), word);
            return int(QDialog::Accepted);
        });
        Trigger(window, QStringLiteral("muMainSecuritySetPassword"));
        const QString stored = ClientField(QStringLiteral("ACME"), QLatin1String(field));
        EXPECT_TRUE(IsHashedSecret(stored)) << stored.toStdString();
        EXPECT_TRUE(ClientPasswordMatches(stored, word));
        EXPECT_FALSE(stored.contains(word));
        const char* other = qstrcmp(field, "PasswordA") == 0 ? "PasswordD" : "PasswordA";
        EXPECT_EQ(ClientField(QStringLiteral("ACME"), QLatin1String(other)), "");
    }
};
