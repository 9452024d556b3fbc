// Every registered form window typed into as a preparer types: a TIN, a ZIP
// code and its extension, a state and up to three amounts, key by key into the
// window's own boxes, saved with the window's save key and read back from the
// client's table.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/FormTypeTable.h"
#include "platform/Table.h"

namespace {

// The rows whose windows are the template with a form description.
std::vector<int> TemplateFormRows()
{
    std::vector<int> rows;
    for (int row : FormsMenuRows()) {
        // The wage statements' head is their own; their window tests type into it.
        const TFormDescription* form = FormDescriptionOfRow(row);
        if (FormWindowClassRegistered(row) && !(form && form->Head.data() != RecipientBoxes().data()))
            rows.push_back(row);
    }
    return rows;
}

// The amount boxes of the form that no save check ties to another, the first
// three of them, and the amounts typed into them.
struct TTypedAmount {
    const char* Control;
    const char* Field;
    const char* Typed;
    qint64 Stored;      // units of 1/10000
    const char* Shown;  // once the box is left
};

bool InALimitCheck(const TFormDescription& form, const char* field)
{
    for (const TLimitCheck& check : form.Rules.LimitChecks)
        if (qstrcmp(check.Field, field) == 0 || qstrcmp(check.LimitField, field) == 0)
            return true;
    return false;
}

struct TAmountTyped {
    const char* Typed;
    qint64 Stored;
    const char* Shown;
};
constexpr TAmountTyped kAmountsTyped[] = {{"1,234.50", 12345000, "1,234.50"}, {".50", 5000, "0.50"}, {"-5", -50000, "-5.00"}};

std::size_t FreeAmountBoxes(const TFormDescription& form)
{
    std::size_t count = 0;
    for (const TBoxRow& box : form.Boxes)
        count += box.Kind == TBoxKind::Amount && !InALimitCheck(form, box.Field);
    return count;
}

std::vector<TTypedAmount> AmountsToType(const TFormDescription& form)
{
    std::vector<TTypedAmount> amounts;
    for (const TBoxRow& box : form.Boxes)
        if (box.Kind == TBoxKind::Amount && !InALimitCheck(form, box.Field)
            && amounts.size() < std::size(kAmountsTyped)) {
            const TAmountTyped& typed = kAmountsTyped[amounts.size()];
            amounts.push_back({box.Control, box.Field, typed.Typed, typed.Stored, typed.Shown});
        }
    return amounts;
}

class FormTyping : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        DesktopSettings().ImpliedDecimal = false;
    }

    // Clicks into the box, selects what it shows and types the text.
    static void TypeInto(QWidget* window, const char* name, const QString& text)
    {
        auto* control = window->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        auto* combo = qobject_cast<QComboBox*>(control);
        QWidget* target = combo ? static_cast<QWidget*>(combo->lineEdit()) : control;
        QTest::mouseClick(target, Qt::LeftButton);
        QCoreApplication::processEvents(); // the box left runs its checks
        ASSERT_TRUE(target->hasFocus()) << name;
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
    }

    // The row's window, active, after the reminder an empty table shows.
    TFormTemplate* OpenToType(int row)
    {
        TFormTemplate* window = OpenForm(row);
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        prompter.Clear();
        return window;
    }

    // A new 1099-MISC return with its recipient's TIN, name and street typed.
    TFormTemplate* NewReturnOfJaneDoe()
    {
        TFormTemplate* window = OpenToType(0);
        if (!window)
            return nullptr;
        PressKeys(window, "muMainFileNew");
        TypeInto(window, "edTIN", QStringLiteral("412345678"));
        TypeInto(window, "edName1", QStringLiteral("JANE DOE"));
        TypeInto(window, "edStreet", QStringLiteral("1 MAIN ST"));
        return window;
    }

    static void PressKeys(TFormTemplate* window, const char* item)
    {
        const QKeySequence keys = window->MenuItem(QLatin1String(item))->shortcut();
        ASSERT_FALSE(keys.isEmpty()) << item;
        QWidget* focused = QApplication::focusWidget();
        QTest::keySequence(focused && window->isAncestorOf(focused) ? focused : window, keys);
        QCoreApplication::processEvents();
    }

    // A field of the client's first stored return of the row, read through a cursor of its own.
    template <typename TRead>
    auto StoredField(int row, const char* field, TRead read)
    {
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(row).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        table.First();
        return read(table.FieldByName(QLatin1String(field)));
    }
    QString Stored(int row, const char* field)
    {
        return StoredField(row, field, [](const TField& value) { return value.AsString(); });
    }
    qint64 StoredAmount(int row, const char* field)
    {
        return StoredField(row, field, [](const TField& value) { return value.AsCurrency(); });
    }
};

} // namespace

TEST_F(FormTyping, EveryFormWindowStoresWhatWasTypedIntoItsBoxes)
{
    const std::vector<int> rows = TemplateFormRows();
    ASSERT_GE(rows.size(), 7u); // the four forms of their own and the three made-up ones
    for (int row : rows) {
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        TFormTemplate* window = OpenToType(row);
        ASSERT_NE(window, nullptr);
        PressKeys(window, "muMainFileNew");
        ASSERT_EQ(window->Returns().State(), TDataSetState::Insert);
        TypeInto(window, "edTIN", QStringLiteral("41-2345678"));
        TypeInto(window, "edName1", QStringLiteral("JANE DOE"));
        TypeInto(window, "edStreet", QStringLiteral("1 MAIN ST"));
        TypeInto(window, "coState", QStringLiteral("il"));
        TypeInto(window, "edZip", QStringLiteral("80010"));
        TypeInto(window, "edZipExt", QStringLiteral("1234"));
        const std::vector<TTypedAmount> amounts = AmountsToType(window->Form());
        ASSERT_FALSE(amounts.empty());
        ASSERT_EQ(amounts.size(), std::min(FreeAmountBoxes(window->Form()), std::size(kAmountsTyped)));
        for (const TTypedAmount& amount : amounts)
            TypeInto(window, amount.Control, QLatin1String(amount.Typed));
        EXPECT_EQ(prompter.Count(), 0) << prompter.Texts().join(u'|').toStdString();
        PressKeys(window, "muMainFileSaveChanges");

        EXPECT_EQ(Rows(row), 1) << prompter.Texts().join(u'|').toStdString();
        EXPECT_EQ(Stored(row, "TIN"), "412345678");
        EXPECT_EQ(Stored(row, "State"), "IL");
        EXPECT_EQ(Stored(row, "Zip"), "80010");
        EXPECT_EQ(Stored(row, "ZipExt"), "1234");
        QTest::mouseClick(window->Control(QStringLiteral("edTIN")), Qt::LeftButton); // no amount box has the focus
        QCoreApplication::processEvents();
        for (const TTypedAmount& amount : amounts) {
            EXPECT_EQ(StoredAmount(row, amount.Field), amount.Stored) << amount.Typed;
            // Saved, the amount reads as a preparer writes one.
            auto* box = window->Control<QLineEdit>(QLatin1String(amount.Control));
            ASSERT_NE(box, nullptr) << amount.Control;
            EXPECT_EQ(box->text(), QLatin1String(amount.Shown)) << amount.Typed;
        }
        Close(window);
    }
}

TEST_F(FormTyping, AnUnfinishedBoxIsRefusedWithItsMessageAndNothingTypedIsLost)
{
    TFormTemplate* window = OpenToType(0);
    ASSERT_NE(window, nullptr);
    PressKeys(window, "muMainFileNew");
    // Leaving a short TIN says so and brings the focus back to it.
    TypeInto(window, "edTIN", QStringLiteral("4123"));
    auto* tin = window->Control<QLineEdit>(QStringLiteral("edTIN"));
    QTest::mouseClick(window->Control(QStringLiteral("edName1")), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompter.Count(), 1) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(prompter.Last().Text, "'4123' is not complete: type it as 999999999, where 9 is a digit.");
    EXPECT_TRUE(tin->hasFocus());
    EXPECT_EQ(tin->text(), "4123");

    prompter.Clear();
    TypeInto(window, "edTIN", QStringLiteral("412345678"));
    TypeInto(window, "edName1", QStringLiteral("JANE DOE"));
    TypeInto(window, "edStreet", QStringLiteral("1 MAIN ST"));
    TypeInto(window, "coState", QStringLiteral("IL"));
    TypeInto(window, "edRents", QStringLiteral("1,2"));
    // Saved with an unfinished amount: refused, the row still open.
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, "'1,2' is not a valid amount.");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_EQ(Rows(0), 0);
    auto* rents = window->Control<QLineEdit>(QStringLiteral("edRents"));
    EXPECT_TRUE(rents->hasFocus());
    EXPECT_EQ(rents->text(), "1,2");
    QTest::keyClick(rents, Qt::Key_End);
    QTest::keyClicks(rents, QStringLiteral("34"));
    PressKeys(window, "muMainFileSaveChanges");
    EXPECT_EQ(Rows(0), 1);
    EXPECT_EQ(StoredAmount(0, "Rents"), 12340000);
}

TEST_F(FormTyping, TheStateListOpensWideEnoughToReadItsNames)
{
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    auto* state = window->Control<QComboBox>(QStringLiteral("coState"));
    ASSERT_GT(state->count(), 50);
    state->showPopup();
    QAbstractItemView* list = state->view();
    int widest = 0;
    for (int i = 0; i < state->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(state->itemText(i)));
    EXPECT_LT(state->width(), widest);
    EXPECT_GE(list->viewport()->width(), widest);
    state->hidePopup();
}

TEST_F(FormTyping, AClickIntoAZeroAmountTypesOverTheZero)
{
    TFormTemplate* window = NewReturnOfJaneDoe();
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("IL"));
    // As a person does: a click into a box showing 0, at its left or its
    // right end, then the keys, with no select-all.
    auto* rents = window->Control<QLineEdit>(QStringLiteral("edRents"));
    auto* royalties = window->Control<QLineEdit>(QStringLiteral("edRoyalties"));
    ASSERT_EQ(rents->text(), royalties->text());
    QTest::mouseClick(rents, Qt::LeftButton, {}, QPoint(3, rents->height() / 2));
    QTest::keyClicks(rents, QStringLiteral("-5"));
    QTest::mouseClick(royalties, Qt::LeftButton, {}, QPoint(royalties->width() - 3, royalties->height() / 2));
    QTest::keyClicks(royalties, QStringLiteral("12.5"));
    EXPECT_EQ(rents->text(), "-5");
    EXPECT_EQ(royalties->text(), "12.5");
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(Rows(0), 1) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(StoredAmount(0, "Rents"), -50000);
    EXPECT_EQ(StoredAmount(0, "Royalties"), 125000);
}

TEST_F(FormTyping, TabWalksTheRecipientBlockAndTheBoxesBeforeTheTopLineMarks)
{
    for (int row : TemplateFormRows()) {
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        TFormTemplate* window = OpenToType(row);
        ASSERT_NE(window, nullptr);
        PressKeys(window, "muMainFileNew");
        TypeInto(window, "edTIN", QStringLiteral("412345678"));
        // The focus order as Tab walks it, once round the window.
        QStringList order;
        for (int step = 0; step < 200; ++step) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            QWidget* control = focused;
            while (control && control->objectName().isEmpty())
                control = control->parentWidget(); // a combo's own line edit
            const QString name = control ? control->objectName() : QString();
            if (order.contains(name))
                break;
            order << name;
            QTest::keyClick(focused, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        const qsizetype apartment = order.indexOf(u"edApartment");
        ASSERT_GE(apartment, 0) << order.join(u' ').toStdString();
        ASSERT_LT(apartment + 1, order.size());
        EXPECT_EQ(order[apartment + 1], "edCity") << order.join(u' ').toStdString();
        qsizetype lastBox = 0;
        for (const TBoxRow& box : window->Form().Boxes)
            if (box.Kind == TBoxKind::Amount)
                lastBox = std::max(lastBox, order.indexOf(QLatin1String(box.Control)));
        for (const char* mark : {"chMag", "chSummary", "chPrinted"})
            EXPECT_GT(order.indexOf(QLatin1String(mark)), lastBox) << mark << " " << order.join(u' ').toStdString();
        window->Returns().Cancel();
        Close(window);
    }
}

TEST_F(FormTyping, AStateTypedAndSavedAtOnceIsStoredAndOneNotInTheListRefusesTheSave)
{
    TFormTemplate* window = NewReturnOfJaneDoe();
    ASSERT_NE(window, nullptr);
    // A code not in the list, saved before leaving the box: nothing is stored.
    TypeInto(window, "coState", QStringLiteral("zz"));
    PressKeys(window, "muMainFileSaveChanges");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_EQ(Rows(0), 0);
    // The state typed last and saved with the keys at once, with no Tab between.
    TypeInto(window, "coState", QStringLiteral("ny"));
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(Rows(0), 1) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stored(0, "State"), "NY");
}
