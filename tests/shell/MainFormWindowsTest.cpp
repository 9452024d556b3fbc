// The main window's own side of its form windows: the Forms menu, the exit
// that asks every form window first, the barcode of a recipient and the TIN
// response that waits for a form window's edit. The frame's fixture, run on
// the real main window.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusTipEvent>
#include <QTest>

#include "forms/FormDescriptions.h"
#include "foundation/InstallSettings.h"
#include "foundation/IntelligentMailBarcode.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StatusPane.h"
#include "frame/FrameTestSupport.h"
#include "frame/fmFormTemplate.h"
#include "platform/Abort.h"
#include "platform/IniFile.h"
#include "platform/PdfPrinter.h"
#include "shell/Main.h"
#include "support/RealDialogs.h"
#include "MainWindowAccess.h"

// The tip of the day never shows modally here.
inline void PrepareMainWindow(TfwMain& main)
{
    main.Tips1.SetModalRunner([](TTipForm&) { return 0; });
}
inline void MarkMainClosing(TfwMain& main) { TfwMainTestAccess::SetClosing(main); }

namespace {

// The described forms' rows open the frame's own window here too.
class MainFormWindowsTest : public TFrameOwnWindowFixture<TfwMain> {
protected:
    void SetUp() override
    {
        for (const TRegisteredForm& form : FormDescriptions())
            RegisterFormWindowClass(FormWindowTypeOf(form.Description()), nullptr);
        TFrameOwnWindowFixture<TfwMain>::SetUp();
    }
};
using MainMenuFormOpeners = MainFormWindowsTest;

TEST_F(MainMenuFormOpeners, OpeningAWindowNamesTheClientsFiles)
{
    ASSERT_NE(OpenFrame(0), nullptr);
    EXPECT_EQ(ClientFilePrefix, "FW2012_ACME_");
}

TEST_F(MainMenuFormOpeners, FiveOpenWindowsLeaveOnlyTheirItemsEnabled)
{
    const int rows[] = {0, 1, 2, 3, 17};
    for (int row : rows)
        ASSERT_NE(Open(row), nullptr) << row;
    TfwMainTestAccess::RefreshFormsMenu(*main);
    for (int row : FormsMenuRows()) {
        const QString suffix = QString(FormTypeRow(row).FormName).remove(u'-');
        const bool open = std::find(std::begin(rows), std::end(rows), row) != std::end(rows);
        for (const QString& prefix : {QStringLiteral("muMainForms"), QStringLiteral("popupForms")}) {
            QAction* item = main->MenuItem(prefix + suffix);
            ASSERT_NE(item, nullptr) << (prefix + suffix).toStdString();
            EXPECT_EQ(item->isChecked(), open) << (prefix + suffix).toStdString();
            EXPECT_EQ(item->isEnabled(), open) << (prefix + suffix).toStdString();
        }
    }
    // With four open every item is enabled again.
    main->FormWindowOfRow(17)->parentWidget()->close();
    QCoreApplication::processEvents();
    TfwMainTestAccess::RefreshFormsMenu(*main);
    EXPECT_TRUE(main->MenuItem(QStringLiteral("muMainForms1099R"))->isEnabled());
    EXPECT_FALSE(main->MenuItem(QStringLiteral("muMainForms1098"))->isChecked());
}

TEST_F(MainMenuFormOpeners, TheMenuItemsOpenTheirForms)
{
    main->MenuItem(QStringLiteral("muMainForms1099K"))->trigger();
    ASSERT_NE(main->FormWindowOfRow(3), nullptr);
    EXPECT_EQ(main->FormWindowOfRow(3)->RecipientNoun(), "payee");
    main->MenuItem(QStringLiteral("popupFormsW2G"))->trigger();
    EXPECT_NE(main->FormWindowOfRow(28), nullptr);
}

TEST_F(MainFormWindowsTest, TheMainWindowAsksEveryFormWindowFirst)
{
    main->show();
    AddReturns(0, QStringLiteral("ACME"), {{{"Name1", "ONE"}}});
    TTaxChild* window = Open(0);
    ASSERT_NE(window, nullptr);
    window->Returns().Edit();
    window->Returns().FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("CHANGED"));
    prompter.Clear();
    prompter.Answer(idNo);
    EXPECT_FALSE(main->close());
    EXPECT_EQ(prompter.Count(), 1); // never reached "Okay to exit"
    EXPECT_EQ(main->FormWindowCount(), 1);
}

TEST_F(MainFormWindowsTest, TheMainWindowEncodesTheBarcodeOfARecipient)
{
    const QString bars = TfwMainTestAccess::EncodeIntelligentMailBarcode(*main, "00", "270", "103502", "20260", "1234", "01", false);
    EXPECT_EQ(bars, EncodeIntelligentMailBarcode({"00", "270", "103502", "20260", "1234", "01", false}));
    EXPECT_EQ(bars.size(), 65);
    EXPECT_TRUE(TfwMainTestAccess::EncodeIntelligentMailBarcode(*main, "00", "270", "103502", "20260", "1234", "01", true).isEmpty());
}

TEST_F(MainFormWindowsTest, ATinResponseWaitsUntilTheFormWindowsChangesArePosted)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"Name1", "DOE"}}});
    TFrameTestWindow* w = OpenFrame(0);
    prompter.Clear();
    ASSERT_NE(w, nullptr);
    w->Returns().First();
    w->Returns().Edit();
    w->Returns().FieldByName("Name1").SetAsString("DOE JR");
    main->muMainModuleProcessBULKTINResponseClick();
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Caption, "Response File Processing");
    EXPECT_EQ(prompter.Last().Text, "Please post or cancel your changes to form 1099-MISC before continuing.");
    EXPECT_TRUE(prompter.FileRequests().empty());
    EXPECT_EQ(w->Returns().State(), TDataSetState::Edit); // nothing of the edit is lost
    w->Returns().Cancel();
}

// Clicks a form window's File > Exit this Form in the main menu bar as the
// desktop delivers a click: press and release already queued when the press
// is handled, so a nested event loop inside the press would run the release.
class TQueuedMenuClick : public QObject {
public:
    bool ClosedDuringPress = false;

    void Click(QMenu& menu, QAction& item, QWidget& closing)
    {
        menu.installEventFilter(this);
        closing.installEventFilter(this);
        const QPointF at = menu.actionGeometry(&item).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(&menu, new QMouseEvent(type, at, menu.mapToGlobal(at), Qt::LeftButton,
                                                              type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                              : Qt::NoButton,
                                                              Qt::NoModifier));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ClosedDuringPress = ClosedDuringPress || FPressing;
        if (event->type() == QEvent::MouseButtonPress && !FPressing) {
            FPressing = true;
            QCoreApplication::sendEvent(watched, event);
            FPressing = false;
            return true;
        }
        return false;
    }

private:
    bool FPressing = false;
};

} // namespace

TEST_F(MainFormWindowsTest, ExitThisFormClickedInTheMenuClosesTheWindowOnceTheClickHasReturned)
{
    RegisterFormWindowClasses(); // the forms' own windows, with their menus
    for (int row : {0, 3}) { // 1099-MISC, 1099-K
        SCOPED_TRACE(row);
        TTaxChild* window = Open(row);
        ASSERT_NE(window, nullptr);
        const QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        MainChild<QMdiArea>(*main, "MdiClient")->setActiveSubWindow(sub);
        QCoreApplication::processEvents();
        auto* file = window->findChild<QMenu*>(QStringLiteral("muMainFile"));
        ASSERT_NE(file, nullptr);
        QMenuBar* bar = main->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
        TQueuedMenuClick click;
        QAction* exit = nullptr;
        for (QAction* item : file->actions())
            if (item->objectName() == u"muMainFileExit")
                exit = item;
        ASSERT_NE(exit, nullptr);
        click.Click(*file, *exit, *sub);
        EXPECT_TRUE(QTest::qWaitFor([&sub] { return sub.isNull(); }, 5000));
        EXPECT_FALSE(click.ClosedDuringPress);
        EXPECT_EQ(main->FormWindowOfRow(row), nullptr);
    }
}

TEST_F(MainFormWindowsTest, AStatusTipRunsNoOtherEvent)
{
    bool ran = false;
    QMetaObject::invokeMethod(main.get(), [&ran] { ran = true; }, Qt::QueuedConnection);
    QStatusTipEvent tip(QStringLiteral("Close this form"));
    QCoreApplication::sendEvent(main.get(), &tip);
    main->ShowNotification(QStringLiteral("Missing TIN Register"), QStringLiteral("There are no records to report"));
    main->ClearMessagePane();
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

namespace {

// The menus of the bar that underline a letter and can open.
QList<QAction*> LetteredMenus(QMenuBar& bar)
{
    QList<QAction*> menus;
    for (QAction* action : bar.actions())
        if (action->menu() && action->isVisible() && action->isEnabled()
            && !QKeySequence::mnemonic(action->text()).isEmpty())
            menus << action;
    return menus;
}

// Alt and the menu's letter typed where the focus is; true when its menu popped up.
bool MenuOpensByItsLetter(QWidget& focused, QAction& menu)
{
    const Qt::Key letter = QKeySequence::mnemonic(menu.text())[0].key();
    QTest::keyClick(&focused, letter, Qt::AltModifier);
    const bool open = menu.menu()->isVisible();
    // Esc closes the menu, a second Esc leaves the bar: the typing goes on where it was.
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    // The offscreen desktop gives the activation back only when asked.
    focused.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(focused.window()));
    if (QWidget* now = QApplication::focusWidget(); now && now != &focused)
        QTest::keyClick(now, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &focused) << menu.text().toStdString() << " took the focus to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    return open;
}

// The first data-aware edit of the window that takes letters, focused.
QLineEdit* FocusTypingEdit(QWidget& window)
{
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && edit->focusPolicy() != Qt::NoFocus
            && edit->property("dataAware").toBool() && !edit->validator() && edit->inputMask().isEmpty()) {
            edit->setFocus(Qt::TabFocusReason);
            return edit;
        }
    return nullptr;
}

} // namespace

TEST_F(MainFormWindowsTest, EveryMenuOpensByItsAltLetterFromInsideAFormWindowsEdit)
{
    RegisterFormWindowClasses(); // the forms' own windows, with their own check boxes
    QStringList tried;
    for (int row : FormsMenuRows()) {
        const QString form = QLatin1String(FormTypeRow(row).FormName);
        SCOPED_TRACE(form.toStdString());
        AddReturns(row, QStringLiteral("ACME"), {{}});
        TTaxChild* window = Open(row);
        ASSERT_NE(window, nullptr);
        MainChild<QMdiArea>(*main, "MdiClient")->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        TfwMainTestAccess::UpdateCommandState(*main); // the main menus' letters step aside
        window->Returns().First();
        // A row whose window is still the frame's bare one has no entry of its own: the keys go to the window.
        QLineEdit* edit = FocusTypingEdit(*window);
        if (edit)
            tried << form;
        else
            window->setFocus();
        QWidget* focused = edit ? static_cast<QWidget*>(edit) : window;
        const QString text = edit ? edit->text() : QString();
        const QList<QAction*> menus = LetteredMenus(*main->menuBar());
        // The main window's five, and the form's File, Order By, Security and Tools.
        EXPECT_GE(menus.size(), edit ? 9 : 5);
        for (QAction* menu : menus) {
            for (int press = 0; press < 2; ++press) // a letter that a check box shares too
                EXPECT_TRUE(MenuOpensByItsLetter(*focused, *menu)) << menu->text().toStdString() << " press " << press;
        }
        // Module's letter is U while a form window is open: M opens nothing and types nothing.
        QTest::keyClick(focused, Qt::Key_M, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (edit) {
            EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
        }
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
        if (window->Returns().State() != TDataSetState::Browse)
            window->Returns().Cancel();
        window->parentWidget()->close();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(tried, (QStringList{"1098", "1098-C", "1098-E", "1098-T", "1099-A", "1099-B", "1099-C", "1099-CAP", "1099-DIV", "1099-G", "1099-H", "1099-INT", "1099-K", "1099-LTC", "1099-MISC", "1099-OID", "1099-PATR", "1099-Q", "1099-R", "1099-S", "1099-SA", "3921", "3922", "5498", "5498-ESA", "5498-SA", "W-2", "W-2C", "W-2G"}));
}

TEST_F(MainFormWindowsTest, TheMainWindowsMenusOpenByTheirAltLetters)
{
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    TfwMainTestAccess::StartupComplete(*main) = true;
    TfwMainTestAccess::UpdateCommandState(*main);
    const QList<QAction*> menus = LetteredMenus(*main->menuBar());
    QStringList captions;
    for (QAction* menu : menus)
        captions << menu->text();
    EXPECT_EQ(captions, (QStringList{"&Module", "&Preferences", "&Forms", "&Window", "&Help"}));
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : main.get();
    for (QAction* menu : menus)
        EXPECT_TRUE(MenuOpensByItsLetter(*focused, *menu)) << menu->text().toStdString();
}

TEST_F(MainFormWindowsTest, AnEmptyRegistersNoticeStaysWhileTheMouseCrossesAHintedControl)
{
    RegisterFormWindowClasses();
    PrinterSettings().ConfigLGD = u'G';
    PrinterSettings().GDIReport = PdfPrinterName;
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "PLAIN"}}});
    auto* window = dynamic_cast<TFormTemplate*>(Open(0)); // 1099-MISC: a TIN, no matching problem
    ASSERT_NE(window, nullptr);
    MainChild<QMdiArea>(*main, "MdiClient")->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    auto* pane = MainChild<TStatusPane>(*main, "pnMessages");
    QWidget* hinted = MainChild<QWidget>(*main, "sbCalculator");
    ASSERT_FALSE(hinted->statusTip().isEmpty());
    for (const char* item : {"muMainFileMissingTINReport", "muMainFileTINErrorReport"}) {
        SCOPED_TRACE(item);
        TRealDialogs dialogs;
        dialogs.Then([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); }); // Preview
        window->MenuItem(QLatin1String(item))->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Shown().size(), 1);
        EXPECT_EQ(pane->text(), QStringLiteral("There are no records to report"));
        // The mouse on its way passes a button with a hint and leaves it again.
        QTest::mouseMove(hinted);
        EXPECT_EQ(pane->text(), hinted->statusTip());
        auto* area = MainChild<QMdiArea>(*main, "MdiClient");
        QTest::mouseMove(area, QPoint(area->width() - 5, area->height() - 5));
        EXPECT_EQ(pane->text(), QStringLiteral("There are no records to report"));
    }
    // A hidden notice is not given back.
    main->ShowNotification(QString(), QString());
    QTest::mouseMove(hinted);
    QTest::mouseMove(MainChild<QMdiArea>(*main, "MdiClient"), QPoint(5, 5));
    EXPECT_EQ(pane->text(), QString());
}

namespace {

int FormRowNamed(const char* name)
{
    for (int row = 0; row < FormTypeCount; ++row)
        if (QLatin1String(FormTypeRow(row).FormName) == QLatin1String(name))
            return row;
    ADD_FAILURE() << "no form " << name;
    return 0;
}

// What the transmitter window saw of its own place while it ran.
struct TTransmitterPlace {
    QString Name;
    QWidget* Parent = nullptr;
    bool Active = false;
};

// Notes where the transmitter window stands once it runs, and closes it.
TRealDialogs::TAnswer NoteTransmitterPlace(TTransmitterPlace& place)
{
    return [&place](QWidget& window) {
        place.Name = window.objectName();
        place.Parent = window.parentWidget();
        place.Active = QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 5000);
        qobject_cast<QDialog*>(&window)->reject();
    };
}

} // namespace

// The e-file options dialog stays on top: a window it opens must belong to it,
// or the window manager puts that window beneath it.
TEST_F(MainFormWindowsTest, TheTransmitterWindowOpenedFromTheEfileOptionsBelongsToThem)
{
    RegisterFormWindowClasses();
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
    IniFile(ZirIniPath()).WriteString(InstallationSection, VendorIndicatorKey, QStringLiteral("I"));
    const int row = FormRowNamed("1099-A");
    AddReturns(row, QStringLiteral("ACME"), {{{"TIN", "111223333"}, {"Name1", "BORROWER"}, {"Mag", true}}});
    auto* window = dynamic_cast<TFormTemplate*>(Open(row));
    ASSERT_NE(window, nullptr);
    MainChild<QMdiArea>(*main, "MdiClient")->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (const char* edit : {"bEditTransmitter", "bEditCorrespondenceInformation"}) {
        SCOPED_TRACE(edit);
        TTransmitterPlace place;
        QPointer<QWidget> options;
        TRealDialogs dialogs;
        dialogs.Then([&options, edit](QWidget& dialog) {
            options = &dialog;
            ClickButton(dialog, edit);
            ClickButton(dialog, "bCancel");
        });
        dialogs.Then(NoteTransmitterPlace(place));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && window->isAncestorOf(focused) ? focused : window, Qt::Key_E, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(dialogs.Shown().size(), 2);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->objectName(), QStringLiteral("fmSelectDrive"));
        EXPECT_EQ(place.Name, QStringLiteral("fmTransmitterInformation"));
        EXPECT_EQ(place.Parent, options.data());
        EXPECT_TRUE(place.Active);
        // Given back afterwards: the options dialog may outlive it.
        EXPECT_EQ(options->parentWidget(), main.get());
    }
}

// Opened from the Module menu, the transmitter window stays the main window's.
TEST_F(MainFormWindowsTest, TheTransmitterWindowOpenedFromTheModuleMenuBelongsToTheMainWindow)
{
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    TTransmitterPlace place;
    TRealDialogs dialogs;
    dialogs.Then(NoteTransmitterPlace(place));
    main->MenuItem(QStringLiteral("muMainModuleTransmitter"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(place.Name, QStringLiteral("fmTransmitterInformation"));
    EXPECT_EQ(place.Parent, main.get());
    EXPECT_TRUE(place.Active);
}
