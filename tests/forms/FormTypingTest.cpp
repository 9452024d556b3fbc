// Every registered form window typed into as a preparer types: the boxes of
// its typing case (what a valid return needs) and up to three amounts, key by
// key into the window's own boxes, saved with the window's save key and read
// back from the client's table.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "FormTypingCases.h"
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

// Every row with a registered window: none is left out of the typing.
std::vector<int> RegisteredFormRows()
{
    std::vector<int> rows;
    for (int row : FormsMenuRows())
        if (FormWindowClassRegistered(row))
            rows.push_back(row);
    return rows;
}

class FormTyping : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        DesktopSettings().ImpliedDecimal = false;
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
    const std::vector<int> rows = RegisteredFormRows();
    ASSERT_GE(rows.size(), 9u); // the six forms of their own and the three made-up ones
    for (int row : rows) {
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        const TTypingCase* typing = TypingCaseOfRow(row);
        ASSERT_NE(typing, nullptr) << "no typing case: every registered form is typed into";
        TFormTemplate* window = OpenToType(row);
        ASSERT_NE(window, nullptr);
        PressKeys(window, "muMainFileNew");
        ASSERT_EQ(window->Returns().State(), TDataSetState::Insert);
        for (const TTypedBox& box : typing->Boxes)
            TypeInto(window, box.Control, QLatin1String(box.Typed));
        const std::vector<TTypedAmount> amounts = AmountsToType(window->Form());
        ASSERT_FALSE(amounts.empty());
        ASSERT_EQ(amounts.size(), std::min(FreeAmountBoxes(window->Form()), std::size(kAmountsTyped)));
        for (const TTypedAmount& amount : amounts)
            TypeInto(window, amount.Control, QLatin1String(amount.Typed));
        QStringList notices;
        for (const char* notice : typing->Notices)
            notices << QLatin1String(notice);
        EXPECT_EQ(prompter.Texts(), notices);
        PressKeys(window, "muMainFileSaveChanges");

        EXPECT_EQ(Rows(row), 1) << prompter.Texts().join(u'|').toStdString();
        for (const TTypedBox& box : typing->Boxes)
            EXPECT_EQ(Stored(row, box.Field), QLatin1String(box.Stored)) << box.Control;
        // A box that is no amount takes the focus, so every amount box shows its saved amount.
        QTest::mouseClick(window->Control(QLatin1String(typing->Boxes.front().Control)), Qt::LeftButton);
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
        // A new return's e-mail comes after the recipient's boxes, before the form's amounts.
        if (window->Control(QStringLiteral("edEmail"))) {
            qsizetype firstBox = order.size();
            for (const TBoxRow& box : window->Form().Boxes)
                if (const qsizetype at = order.indexOf(QLatin1String(box.Control));
                    at >= 0 && box.Kind == TBoxKind::Amount)
                    firstBox = std::min(firstBox, at);
            const qsizetype email = order.indexOf(u"edEmail");
            EXPECT_GT(email, order.indexOf(u"edCity")) << order.join(u' ').toStdString();
            EXPECT_LT(email, firstBox) << order.join(u' ').toStdString();
        }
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
