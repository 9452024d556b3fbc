// The main road of a preparer through the real program and its real windows,
// with keys and clicks only: a new client, the transmitter, three 1099-MISC
// returns typed in, Verify, Copy B to a PDF file, the IRSTAX file read back
// against the published record layout, exit, and a second start that reopens
// the 1099-MISC window. Every box and dialog on the way is the program's own,
// shown modally and answered by pressing its buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <functional>

#include "clients/LocCli.h"
#include "efile/IrstaxTestSupport.h"
#include "foundation/FWDMod.h"
#include "foundation/fmErrorLog.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "platform/IniFile.h"
#include "platform/PdfPrinter.h"
#include "printing/PrintDialogSupport.h"
#include "frame/fmTxChild.h"
#include "frame/fmFormTemplate.h"
#include "RunningProgramSupport.h"
#include "shell/About.h"
#include "foundation/InstallSettings.h"
#include "shell/Main.h"
#include "shell/ProgramMain.h"
#include "foundation/ProgramSettings.h"
#include "support/FakePrintSystem.h"
#include "support/RealDialogs.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/TestHelpers.h"
#include "MainWindowAccess.h"

namespace {

// What a modal window is, in words a failure can show.
QString RoadDescribe(QWidget* modal)
{
    // QMessageBox and QFileDialog are dialogs too, so they are tried before the general last line.
    // The opening quote is part of the description, so an expectation such as box "Welcome to
    // matches just a box whose text begins with those words, while one without the quote may match
    // anywhere in the text.
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        return QStringLiteral("box \"%1\"").arg(box->text());
    // A menu is known by its object name because it has no text of its own to show.
    if (auto* menu = qobject_cast<QMenu*>(modal))
        return QStringLiteral("menu %1").arg(menu->objectName());
    if (qobject_cast<QFileDialog*>(modal))
        return QStringLiteral("file dialog \"%1\"").arg(modal->windowTitle());
    return QStringLiteral("dialog %1 \"%2\"").arg(modal->objectName(), modal->windowTitle());
}

// The program's own prompter, its boxes and dialogs shown for real.
class TScopedQtPrompter {
public:
    // SetPrompter hands back the prompter it replaces. It is kept here so that the destructor can
    // restore it for tests that run later in the same process.
    TScopedQtPrompter() : FPrevious(SetPrompter(nullptr)) { AllowModalWindowsOffscreen(true); }
    ~TScopedQtPrompter()
    {
        // Undone in the reverse order of the constructor.
        AllowModalWindowsOffscreen(false);
        SetPrompter(FPrevious);
    }

private:
    TPrompter* FPrevious;
};

// Answers the modal windows of the road as they open, in the order expected:
// each one is matched by a part of its description and handed to its step.
// One that nobody expects fails the test and is closed, so no run hangs.
class TModalDriver {
public:
    using TStep = std::function<void(QWidget*)>;

    TModalDriver()
    {
        // A modal window runs an event loop of its own inside the call that opened it, and timers
        // go on firing there. That is how the driver can answer a window while the test's own code
        // is still stuck in the click that opened it.
        FPoll.setInterval(20);
        QObject::connect(&FPoll, &QTimer::timeout, [this] { Poll(); });
        FPoll.start();
    }

    // Call this before the click or key that opens the window, since that call may not return
    // until the window is closed. Steps are taken strictly from the front: a window that matches
    // the second step is not answered while the first is still waiting.
    void Expect(const QString& description, TStep step) { FSteps.push_back({description, std::move(step)}); }
    // Waits until every step expected so far has run; the steps that never
    // came are forgotten.
    bool Drain(int milliseconds = 20000)
    {
        // Waiting here processes events, so the poll goes on. FRunning is needed beside the empty
        // queue because a step leaves the queue before it runs; without it Drain could return
        // while the last dialog is still being filled in.
        if (QTest::qWaitFor([this] { return FSteps.empty() && FRunning == 0; }, milliseconds))
            return true;
        // Read before the queue is cleared, or the description would be lost. It stays empty when
        // the wait ran out with the queue empty and a step still running. A successful Drain does
        // not reset it, so ask for Missed only after a failed one.
        FMissed = Pending();
        FSteps.clear();
        return false;
    }
    // The step the last Drain waited for in vain.
    const QString& Missed() const { return FMissed; }
    // Descriptions of the windows handled so far, in order, with the unexpected ones marked. The
    // list is not cleared between two runs of the program.
    const QStringList& Seen() const { return FSeen; }
    QString Pending() const { return FSteps.empty() ? QString() : FSteps.front().Description; }

private:
    // Description is the part of RoadDescribe's text that must occur in the window's description;
    // Step receives the open window and has to bring about its closing.
    struct TExpected {
        QString Description;
        TStep Step;
    };

    // Runs every 20 milliseconds and handles at most one window a time: the front step is started
    // if it matches, otherwise the window is given some time and then reported and closed.
    void Poll()
    {
        // Menus are popups, not modal windows, and a popup lies above the modal window it was
        // opened from, so it is asked for first.
        QWidget* modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        // A window stays open while its step runs and would be met again by the next polls.
        // Without the list of handled ones it would be reported as unexpected, or use up a later
        // step with a similar description. It also means that one window object is answered once,
        // even if it is shown again.
        if (!modal || !modal->isVisible() || FHandled.contains(modal))
            return;
        const QString description = RoadDescribe(modal);
        if (!FSteps.empty() && description.contains(FSteps.front().Description)) {
            FHandled << modal;
            FSeen << description;
            FUnexpectedSince.invalidate();
            // The step is moved out before its entry is removed from the queue, which would
            // destroy it.
            TStep step = std::move(FSteps.front().Step);
            FSteps.pop_front();
            // Counted now and not when the step starts, so that Drain sees no gap between the
            // removal from the queue and the delayed call.
            ++FRunning;
            // The window may be destroyed before the delayed call comes. The pointer is then null
            // and the step is skipped, but the counter still goes down, so Drain does not wait for
            // it.
            QPointer<QWidget> guarded(modal);
            // Run outside the poll, so the step's own modal windows are polled too.
            QTimer::singleShot(0, [this, guarded, step] {
                if (guarded)
                    step(guarded);
                --FRunning;
            });
            return;
        }
        // The first poll that finds a window without a matching step only starts the clock. The
        // comparison is made again at each poll, so a step that is expected within the next three
        // seconds still gets the window.
        if (!FUnexpectedSince.isValid()) {
            FUnexpectedSince.start();
            return;
        }
        if (FUnexpectedSince.elapsed() < 3000)
            return;
        FUnexpectedSince.invalidate();
        // Entered before the window is closed, because closing it may run further events and with
        // them another poll.
        FHandled << modal;
        FSeen << QStringLiteral("unexpected ") + description;
        ADD_FAILURE() << "unexpected " << description.toStdString() << " while waiting for "
                      << Pending().toStdString();
        // Exit and cancel questions get Yes, others No. A box that has just an Ok button yields
        // null for No and falls to Ok; one with none of these is rejected.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // So a road that went wrong still reaches its exit.
            const QString text = box->text();
            const bool yes = text.contains(QStringLiteral("Okay to exit")) || text.contains(QStringLiteral("Okay to cancel"));
            QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
            if (!button)
                button = box->button(QMessageBox::Ok);
            if (button)
                button->click();
            else
                box->reject();
        } else if (auto* menu = qobject_cast<QMenu*>(modal))
            menu->close();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    // Being a member, the timer stops with the driver, and its connection to Poll ends with it.
    QTimer FPoll;
    std::deque<TExpected> FSteps;
    // Guarded pointers turn null when their window is destroyed, so a new window that happens to
    // get the same address is not taken for a handled one.
    QList<QPointer<QWidget>> FHandled;
    QStringList FSeen;
    // Invalid as long as no unmatched window is being timed.
    QElapsedTimer FUnexpectedSince;
    // Steps taken from the queue that have not finished yet. It can exceed one, because a step may
    // open a window whose own step runs inside it.
    int FRunning = 0;
    QString FMissed;
};

// Searches the whole tree below the window. A control of another type than TWidget counts as
// missing too. The failure is not fatal, since a function with a result cannot use ASSERT, so the
// caller may be handed null.
template <typename TWidget = QWidget>
TWidget* Control(QWidget* window, const char* name)
{
    auto* control = window->findChild<TWidget*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << "no control " << name << " in " << window->objectName().toStdString();
    return control;
}

// Clicks a control by its name, as the mouse does.
void Click(QWidget* window, const char* name)
{
    // The click is delivered at once and returns when its handler does. If the handler shows a
    // modal window, that is after the window has closed, so its step must be expected beforehand.
    if (QWidget* control = Control(window, name))
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Clicks the tool button that carries the named command.
void ClickAction(QWidget* window, const char* name)
{
    // The command's name belongs to the action and not to the button. Buttons on hidden pages are
    // passed over, as a person could not click them.
    for (auto* button : window->findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->objectName() == QLatin1String(name)
            && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    ADD_FAILURE() << "no button for " << name;
}

// Types into a control by its name: a click to give it the focus, then the keys.
void Type(QWidget* window, const char* name, const QString& text)
{
    QWidget* control = Control(window, name);
    if (!control)
        return;
    // The keys of an editable combo box belong to the line edit inside it, which is not the widget
    // that carries the name.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        control = combo->lineEdit();
    // Nothing is cleared first: the keys go in where the click leaves the cursor, so the callers
    // type into fields they expect to be empty.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
    QTest::keyClicks(control, text);
}

// A key to the control of the window that has the focus, as the keyboard sends it.
void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The keyboard goes to the active window, as the window manager gives it.
    if (QApplication::activeWindow() != window->window()) {
        // Without an active window there is no focus widget, and the key would go to a fallback
        // below instead of the field that was clicked.
        window->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window->window()));
    }
    // The focus may lie in another part of the main window than the given form. Then the widget
    // that the form itself remembers as focused gets the key, and failing that the form.
    QWidget* target = QApplication::focusWidget();
    if (!target || !window->isAncestorOf(target))
        target = window->focusWidget();
    if (!target)
        target = window;
    QTest::keyClick(target, key, modifiers);
}

// Clicks the push button with this caption.
void PushButton(QWidget* window, const QString& caption)
{
    // The ampersand that marks the shortcut letter is taken out of the copy that text() returns:
    // "&OK" compares as "OK", and the button keeps its caption.
    for (auto* button : window->findChildren<QPushButton*>())
        if (button->text().remove(u'&') == caption && button->isVisible()) {
            ClickButton(button);
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString() << " in " << window->objectName().toStdString();
}

// Chooses an item of a menu of the menu bar with two clicks.
void ChooseMenu(QMenuBar* bar, const char* menuName, QAction* item)
{
    // A fatal failure leaves just this helper, not its caller. The test asks HasFatalFailure
    // between its steps for that reason.
    ASSERT_NE(item, nullptr);
    auto* menu = bar->findChild<QMenu*>(QLatin1String(menuName));
    ASSERT_NE(menu, nullptr) << menuName;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The item's place is known once the menu is laid out and shown. While it is open the driver
    // takes it for a popup nobody expects, which its three seconds of patience cover.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000)) << menuName;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Clicks the item of a pop-up menu with this text.
void ChoosePopupItem(QWidget* popup, const QString& text)
{
    // Meant as a step of the driver, which hands over a plain widget. The click on the item closes
    // the menu, and so the popup is answered.
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
        if (action->text().remove(u'&') == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    FAIL() << "no item " << text.toStdString() << " in " << menu->objectName().toStdString();
}

// Runs a program to its end, without a time limit, and returns its standard output. A program that
// cannot be started gives an empty text, on which the checks of the callers fail.
QString RoadTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One line of pdfinfo's answer.
QString PdfInfo(const QString& file, const QString& key)
{
    const QString info = RoadTool(QStringLiteral("pdfinfo"), {file});
    // The colon keeps the key from matching a longer word. From a line "Pages:   4" the key
    // "Pages" gives "4": the rest after the colon, cut at the line end and trimmed. A missing key
    // gives an empty string, which becomes 0 as a number.
    const int at = info.indexOf(key + u':');
    return at < 0 ? QString() : info.mid(at + key.size() + 1).section(u'\n', 0, 0).trimmed();
}

// Copies the files with their place below the folder, so a file sub/x ends up as sub/x under the
// target.
void CopyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        // QFile::copy does not create folders, so the one for the target has to exist first. It
        // does not overwrite a file that is already there either.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// The three returns as typed: box by box, the text a person types.
struct TTypedReturn {
    // Nine digits without dashes, as they also stand in the IRSTAX file.
    const char* Tin;
    const char* Name;
    const char* Street;
    const char* City;
    const char* State;
    const char* Zip;
    // Pairs of the amount box's control name and the text typed into it, not yet a number.
    QList<std::pair<const char*, const char*>> Amounts;
};

// The amounts are written in different ways on purpose of the check: with a thousands comma, with
// a bare decimal point, without decimals. CheckIrstax expects the same returns in the same order
// with the amounts in cents, 1,234.50 as 123450 and .50 as 50, so both tables have to change
// together.
const TTypedReturn kRoadReturns[] = {
    {"412345678", "Jane Q Public", "12 Oak St", "Springfield", "IL", "62704",
     {{"edRents", "1,234.50"}, {"edFederal", ".50"}}},
    {"523456789", "John Smith", "34 Elm Ave", "Decatur", "IL", "62521", {{"edNonemployee", "5000"}}},
    {"634567890", "Mary Major", "56 Pine Rd", "Peoria", "IL", "61602",
     {{"edRoyalties", "750.25"}, {"edNonemployee", "100"}}},
};

class MainRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A machine without a printer of its own: forms go to PDF files.
        SetPrinterListSource([] { return TPrinterList{QString(), {}}; });
        // The session is shared by the whole process, so a client left active by an earlier test
        // would otherwise still be chosen here.
        SessionState().ActiveClientId.clear();
        // An installation with its form images and the vendor of its software.
        CopyFolder(QStringLiteral(FW_FORMS_DIR), home.FilePath(QStringLiteral("FORMS")));
        IniFile ini(home.FilePath(QStringLiteral("ZIR.INI")));
        // CheckIrstax looks for these values in positions 519 to 704 of the T record; a change
        // here needs one there.
        const std::pair<const char*, const char*> vendor[] = {
            {"VendorName", "Formwell Software"}, {"VendorAddress", "9 Vendor Way"}, {"VendorCity", "Madison"},
            {"VendorState", "WI"}, {"VendorZip", "53703"}, {"VendorContactName", "Val Vendor"},
            {"VendorContactPhone", "6085550100"}};
        for (const auto& [key, value] : vendor)
            ini.WriteString(QString(InstallationSection), QLatin1String(key), QLatin1String(value));
    }
    void TearDown() override
    {
        // The source and the display name belong to the process and not to the fixture, so they
        // would carry over into the next test.
        SetPrinterListSource({});
        QGuiApplication::setApplicationDisplayName(QString());
    }

    TProgramStart Start(std::function<void()> road) { return TestProgramStart(std::move(road)); }

    // Module > Exit, Yes to the question, No to the backup reminder.
    void Exit()
    {
        // Both answers are queued before the menu is clicked, because the boxes open as a result
        // of that click. No Drain follows; the program is ending.
        driver.Expect(QStringLiteral("Okay to exit"), [](QWidget* box) { ClickButton(*box, QMessageBox::Yes); });
        driver.Expect(QStringLiteral("BACKUP REMINDER"), [](QWidget* box) { ClickButton(*box, QMessageBox::No); });
        ChooseMenu(fwMain->menuBar(), "muMainModule", fwMain->MenuItem(QStringLiteral("muMainModuleExit")));
    }

    // The steps build on each other and must run in this order: the client, the transmitter, the
    // open form window and the three saved returns are each needed by what comes after. They
    // report by ASSERT, which ends the step but not the test.
    void ExpectGreetings();
    void NewClient();
    void Transmitter();
    void OpenMisc();
    void TypeReturns(QWidget* misc);
    void Verify(QWidget* misc);
    void PrintCopyB(QWidget* misc);
    void Efile(QWidget* misc);
    void CheckIrstax(const QString& file);

    // Members are built in this order and destroyed in reverse, so the driver is gone before the
    // prompter is put back, and the two home folders outlast everything below them.
    TScopedConfigHome profile;
    TScopedProgramHome home;
    TFakePrintSystem printers;
    // The print dialog's pause before the next copy (five seconds to abort
    // it) has tests of its own; here it would only be waited out.
    TInstantClock printPauses;
    TScopedQtPrompter prompter;
    TModalDriver driver;
    // Receives the PDF file and the IRSTAX file, and is deleted with the fixture.
    QTemporaryDir output;
};

// A first start greets the user and offers the forms division.
void MainRoadTest::ExpectGreetings()
{
    // These windows come up while the program starts, so the test calls this before RunProgram;
    // nothing is waited for here.
    driver.Expect(QStringLiteral("box \"Welcome to"), [](QWidget* box) { ClickButton(*box, QMessageBox::Ok); });
    driver.Expect(QStringLiteral("dialog fmFormsDivision"),
                  [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
}

// Opens the client register from the main window, fills in a new client there and makes it the
// active one. What is typed here is looked for again in the A record.
void MainRoadTest::NewClient()
{
    driver.Expect(QStringLiteral("box \"IMPORTANT (PLEASE READ)"),
                  [](QWidget* box) { ClickButton(*box, QMessageBox::Ok); });
    Click(fwMain, "sbClientManagement");
    ASSERT_TRUE(QTest::qWaitFor([] { return fwLocateClient && fwLocateClient->isVisible(); }, 5000))
        << "the client register shows";
    ASSERT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
    // The side bar opens on Import/Export for a new user: the Tasks header first.
    const QList<QAbstractButton*> headers = Control(fwLocateClient, "mxSideBarPro1")
                                                ->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"));
    // Also guards the call of first() below, which needs a list that is not empty. The name
    // searched for is the one Qt gives the header buttons of its tool box.
    ASSERT_FALSE(headers.isEmpty());
    QTest::mouseClick(headers.first(), Qt::LeftButton);
    driver.Expect(QStringLiteral("dialog fwClient"), [](QWidget* dialog) {
        // Typed in small letters; the program keeps the ID in capitals, as the check for ROAD1 at
        // the end shows.
        Type(dialog, "edID", QStringLiteral("road1"));
        Type(dialog, "edName1", QStringLiteral("Road Builders Inc"));
        Type(dialog, "edTIN", QStringLiteral("376543210"));
        Type(dialog, "edStreet1", QStringLiteral("100 Main St"));
        Type(dialog, "edCity", QStringLiteral("Springfield"));
        Type(dialog, "edState", QStringLiteral("IL"));
        Type(dialog, "edZip", QStringLiteral("62701"));
        // The telephone box lies on this page, and a click can give it the focus only while the
        // page is shown.
        Control<QTabWidget>(dialog, "PageControl")->setCurrentWidget(Control(dialog, "tabContacts"));
        // Typed with brackets, blank and dash; the A record must hold the ten digits alone,
        // 2175551234.
        Type(dialog, "edTelephoneForQuestions", QStringLiteral("(217) 555-1234"));
        Click(dialog, "bOkay");
    });
    driver.Expect(QStringLiteral("has been recorded."), [](QWidget* box) { ClickButton(*box, QMessageBox::No); });
    ClickAction(fwLocateClient, "ActionNewClient");
    ASSERT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
    // Recording the client is not enough: the later steps work with the session's active client,
    // which this button sets.
    Click(fwLocateClient, "bSelect");
    EXPECT_EQ(SessionState().ActiveClientId, QStringLiteral("ROAD1"));
}

void MainRoadTest::Transmitter()
{
    // The transmitter and the company get the same name and address, but they are separate fields:
    // the T record shows the name twice, from position 30 and from position 110.
    driver.Expect(QStringLiteral("dialog fmTransmitterInformation"), [](QWidget* dialog) {
        Type(dialog, "edTIN", QStringLiteral("111222333"));
        Type(dialog, "edTCC", QStringLiteral("12A34"));
        Type(dialog, "edName1", QStringLiteral("Road Transmit LLC"));
        Type(dialog, "edAddress", QStringLiteral("1 File Way"));
        Type(dialog, "edCity", QStringLiteral("Austin"));
        Type(dialog, "edState", QStringLiteral("TX"));
        Type(dialog, "edZip", QStringLiteral("78701"));
        Type(dialog, "edCompanyName1", QStringLiteral("Road Transmit LLC"));
        Type(dialog, "edCompanyAddress", QStringLiteral("1 File Way"));
        Type(dialog, "edCompanyCity", QStringLiteral("Austin"));
        Type(dialog, "edCompanyState", QStringLiteral("TX"));
        Type(dialog, "edCompanyZip", QStringLiteral("78701"));
        Type(dialog, "edContactName", QStringLiteral("Pat Filer"));
        Type(dialog, "edContactTelephone", QStringLiteral("5125550100"));
        Type(dialog, "edContactEMail", QStringLiteral("pat@example.com"));
        Click(dialog, "bOkay");
    });
    ChooseMenu(fwMain->menuBar(), "muMainModule", fwMain->MenuItem(QStringLiteral("muMainModuleTransmitter")));
    ASSERT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
}

void MainRoadTest::OpenMisc()
{
    // The button may become enabled a little after the client is selected, and a click on a
    // disabled button would do nothing.
    ASSERT_TRUE(QTest::qWaitFor([] { return MainChild<TToolButton>(*fwMain, "sbForms")->isEnabled(); }, 5000));
    // The click on the item leads to the box with the client ID, so the menu's step stands before
    // the box's in the queue.
    driver.Expect(QStringLiteral("menu popupForms"),
                  [](QWidget* popup) { ChoosePopupItem(popup, QStringLiteral("1099-MISC")); });
    driver.Expect(QStringLiteral("box \"Selected Client ID - ROAD1"),
                  [](QWidget* box) { ClickButton(*box, QMessageBox::Ok); });
    Click(fwMain, "sbForms");
    ASSERT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
    // The test takes the form window from here for all further steps, so it must exist before this
    // step returns.
    ASSERT_TRUE(QTest::qWaitFor([] { return fwMain->ActiveFormWindow() != nullptr; }, 5000));
}

// With automatic insert, the default, Save posts the return and opens the
// next one at once with the focus in the TIN box; Esc leaves the last, empty one.
void MainRoadTest::TypeReturns(QWidget* misc)
{
    auto* window = qobject_cast<TTaxChild*>(misc);
    ASSERT_NE(window, nullptr);
    misc->activateWindow();
    // Key sends to the focused control, so the focus is put inside the form before Ins is pressed.
    Click(misc, "edTIN");
    Key(misc, Qt::Key_Insert);
    ASSERT_EQ(window->Returns().State(), TDataSetState::Insert) << "Ins starts a new return";
    // Counted from what is there, so the checks ask for one more return after each save and not
    // for a fixed number.
    int saved = window->Returns().RecordCount();
    for (const TTypedReturn& typed : kRoadReturns) {
        SCOPED_TRACE(typed.Name);
        Type(misc, "edTIN", QLatin1String(typed.Tin));
        // The TIN type with the keyboard, as the Tab key reaches it.
        Key(misc, Qt::Key_Tab);
        // The keys go straight to the combo box and choose its entry by its first letter.
        QTest::keyClicks(Control(misc, "coTINType"), QStringLiteral("S"));
        Type(misc, "edName1", QLatin1String(typed.Name));
        Type(misc, "edStreet", QLatin1String(typed.Street));
        Type(misc, "edCity", QLatin1String(typed.City));
        Type(misc, "coState", QLatin1String(typed.State));
        Type(misc, "edZip", QLatin1String(typed.Zip));
        for (const auto& [box, amount] : typed.Amounts)
            Type(misc, box, QLatin1String(amount));
        Key(misc, Qt::Key_F8);
        // No window is expected after F8, so this returns at once. A modal one that did open would
        // hold up the key press until the driver had reported and closed it.
        ASSERT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
        EXPECT_EQ(window->Returns().RecordCount(), ++saved) << "F8 saved the return";
        EXPECT_EQ(window->Returns().State(), TDataSetState::Insert) << "and opened the next one";
        EXPECT_EQ(Control<QLineEdit>(misc, "edTIN")->text(), QString());
        // The next pass of the loop types into the new return without pressing Ins again, which
        // works only if the program has moved on to an empty one.
        EXPECT_EQ(QApplication::focusWidget(), Control(misc, "edTIN"));
    }
    Key(misc, Qt::Key_Escape);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << "Esc left the empty return unasked";
    // The return opened after the third save was given up and must not have been counted.
    EXPECT_EQ(window->Returns().RecordCount(), saved);
}

// The returns carry no account number: the run warns of each in its log,
// which shows without holding the window, and Esc closes it.
void MainRoadTest::Verify(QWidget* misc)
{
    driver.Expect(QStringLiteral("You are requesting to verify file"),
                  [](QWidget* box) { ClickButton(*box, QMessageBox::Yes); });
    // Puts the focus into the form, so that the shortcut reaches it and not some other window.
    Click(misc, "edTIN");
    Key(misc, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
    TfmErrorLog* log = nullptr;
    // The log is not modal, so the driver does not see it; it is looked for among the top-level
    // windows instead.
    ASSERT_TRUE(QTest::qWaitFor([&log] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<TfmErrorLog*>(window); shown && shown->isVisible())
                log = shown;
        return log != nullptr;
    }, 5000)) << "the warning log shows";
    // The whole text is compared, apart from blank space at its ends. The numbers 1 to 3 rely on
    // the client being new, with no returns before the three typed ones.
    EXPECT_EQ(log->Text().trimmed(), QStringLiteral("ID # 1: IRS may require an account number (see the 'Tools' menu)\n"
                                                    "ID # 2: IRS may require an account number (see the 'Tools' menu)\n"
                                                    "ID # 3: IRS may require an account number (see the 'Tools' menu)\n\n"
                                                    "End of 1099-MISC - ROAD1 Warning Log"));
    log->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(log));
    // Sent to the text box inside the log, which is where a user's keys would arrive.
    QTest::keyClick(log->REdit, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([log] { return !log->isVisible(); }, 3000)) << "Esc closed the log";
}

void MainRoadTest::PrintCopyB(QWidget* misc)
{
    const QString pdf = output.filePath(QStringLiteral("copyb.pdf"));
    driver.Expect(QStringLiteral("dialog PrinterSetupDialog"), [](QWidget* dialog) {
        // SetUp offers no printer at all, which leaves the PDF printer as the one chosen.
        EXPECT_EQ(Control<QComboBox>(dialog, "cbPrinter")->currentText(), PdfPrinterName);
        PushButton(dialog, QStringLiteral("OK"));
    });
    // This step is still running when the Save dialog opens: the click on bPrint does not return
    // before the file is chosen, and the driver answers that dialog meanwhile with the next step.
    // The limit of three characters picks out the boxes named like chB and leaves options with
    // longer names as they are.
    driver.Expect(QStringLiteral("dialog GDIDlg"), [](QWidget* dialog) {
        // Copy B alone, with its instructions on the back.
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            if (box->objectName() != QLatin1String("chB") && box->objectName() != QLatin1String("chBInstructions")
                && box->isChecked() && box->objectName().size() <= 3)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        auto* copyB = Control<QCheckBox>(dialog, "chB");
        // Clicked only if it is off, since a click on a checked box would clear it.
        if (!copyB->isChecked())
            QTest::mouseClick(copyB, Qt::LeftButton, {}, QPoint(6, copyB->height() / 2));
        ClickButton(*dialog, "bPrint");
        // Read after the click has returned, when the printing is done, and before Cancel closes
        // the dialog.
        EXPECT_EQ(Control<QLabel>(dialog, "lbMessage")->text(), QStringLiteral("Total returns printed for each designated form: 3"));
        ClickButton(*dialog, "bCancel");
    });
    driver.Expect(QStringLiteral("file dialog \"Save PDF File As"), [pdf](QWidget* dialog) { SaveFileAs(*dialog, pdf); });
    Click(misc, "edTIN");
    Key(misc, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // The 22 characters are exactly the expected text; whatever pdfinfo adds after it is cut off.
    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Page size")).left(22), QStringLiteral("612 x 792 pts (letter)"));
    const int pages = PdfInfo(pdf, QStringLiteral("Pages")).toInt();
    // A lower bound, because the instructions on the back may add pages of their own.
    EXPECT_GE(pages, 2) << "three returns, two a page";
    // The dash as the output file makes pdftotext write to its standard output, which RoadTool
    // returns.
    const QString text = RoadTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The form may print names in capitals, so the case is ignored.
    for (const TTypedReturn& typed : kRoadReturns)
        EXPECT_TRUE(text.contains(QLatin1String(typed.Name), Qt::CaseInsensitive)) << typed.Name;
    EXPECT_TRUE(text.contains(QStringLiteral("Copy B")));
}

void MainRoadTest::Efile(QWidget* misc)
{
    // The folder is chosen with the folder button; its box only shows it.
    driver.Expect(QStringLiteral("dialog fmSelectDrive"), [this](QWidget* dialog) {
        // Opens the folder dialog inside this step; the next expected step answers it, and the
        // click returns with the folder filled in.
        Click(dialog, "bFolder");
        // Compared as folders and not as strings, so a different spelling of the same path does
        // not matter.
        EXPECT_EQ(QDir(Control<QLineEdit>(dialog, "edDestinationFolder")->text()), QDir(output.path()));
        auto* originals = Control<QAbstractButton>(dialog, "rbOriginals");
        EXPECT_TRUE(originals && originals->isChecked());
        ClickButton(*dialog, "bOkay");
    });
    driver.Expect(QStringLiteral("file dialog \"Select a folder for IRSTAX"),
                  [this](QWidget* folders) { SaveFileAs(*folders, output.path()); });
    driver.Expect(QStringLiteral("has been successfully written to"),
                  [](QWidget* box) { ClickButton(*box, QMessageBox::Ok); });
    Click(misc, "edTIN");
    Key(misc, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
    // Reached only when the box reporting success has been answered, so the file is complete.
    CheckIrstax(output.filePath(QStringLiteral("IRSTAX")));
}

// The file against Publication 1220 for 2012, position by position: every
// field of the five record kinds, the blanks between them and the line ends.
void MainRoadTest::CheckIrstax(const QString& file)
{
    const QByteArray bytes = FileBytes(file);
    // An empty file would pass this, but not the check of the record types below.
    ASSERT_EQ(bytes.size() % 750, 0) << "750-byte records";
    const QList<QByteArray> records = IrstaxRecords(file);
    // One T, one A, three B, one C and one F record. Being fatal, this check also guarantees the
    // seven records that are used by index further down.
    ASSERT_EQ(IrstaxTypes(records), QStringLiteral("TABBBCF"));
    // Positions count from 1 and include both ends, as the layout gives them: 12 to 20 is a length
    // of 9.
    const auto field = [](const QByteArray& record, int from, int to) { return IrstaxField(record, from, to - from + 1); };
    const auto blank = [&](const QByteArray& record, int from, int to) {
        EXPECT_EQ(field(record, from, to).trimmed(), QString())
            << record.at(0) << " record, positions " << from << "-" << to;
    };
    // Left-justified and blank-filled; the case as the writer chose it.
    const auto text = [&](const QByteArray& record, int from, int to, const QString& value) {
        // The value is padded to the full width before comparing, so 78701 in positions 272 to 280
        // must be followed by four blanks. A value too long for its field is not cut and fails.
        const QString written = field(record, from, to);
        EXPECT_EQ(written.compare(value.leftJustified(to - from + 1), Qt::CaseInsensitive), 0)
            << record.at(0) << " record, positions " << from << "-" << to << ": \"" << written.toStdString() << "\"";
    };
    // Right-justified with leading zeros: 3 in positions 296 to 303 is 00000003.
    const auto number = [&](const QByteArray& record, int from, int to, qint64 value) {
        EXPECT_EQ(field(record, from, to), QString::number(value).rightJustified(to - from + 1, u'0'))
            << record.at(0) << " record, positions " << from << "-" << to;
    };
    for (int i = 0; i < records.size(); ++i) {
        // mid counts from 0, so this is positions 749 and 750.
        EXPECT_EQ(records[i].mid(748, 2), QByteArray("\r\n")) << "record " << i + 1 << " ends in CR LF";
        // The sequence number runs through the whole file without a break, from 1 in the T record
        // to 7 in the F record.
        number(records[i], 500, 507, i + 1);
    }

    const QByteArray& t = records[0];
    text(t, 1, 5, QStringLiteral("T2012"));
    blank(t, 6, 6); // not prior year data
    text(t, 7, 15, QStringLiteral("111222333"));
    text(t, 16, 20, QStringLiteral("12A34"));
    blank(t, 21, 29); // an original, not a test file, no foreign transmitter
    text(t, 30, 69, QStringLiteral("Road Transmit LLC"));
    blank(t, 70, 109);
    text(t, 110, 149, QStringLiteral("Road Transmit LLC"));
    blank(t, 150, 189);
    text(t, 190, 229, QStringLiteral("1 File Way"));
    text(t, 230, 269, QStringLiteral("Austin"));
    text(t, 270, 271, QStringLiteral("TX"));
    text(t, 272, 280, QStringLiteral("78701"));
    blank(t, 281, 295);
    // The number of payees in the file, one for each return typed.
    number(t, 296, 303, 3);
    text(t, 304, 343, QStringLiteral("Pat Filer"));
    text(t, 344, 358, QStringLiteral("5125550100"));
    text(t, 359, 408, QStringLiteral("pat@example.com"));
    blank(t, 409, 499);
    blank(t, 508, 517);
    text(t, 518, 518, QStringLiteral("V"));
    text(t, 519, 558, QStringLiteral("Formwell Software"));
    text(t, 559, 598, QStringLiteral("9 Vendor Way"));
    text(t, 599, 638, QStringLiteral("Madison"));
    text(t, 639, 640, QStringLiteral("WI"));
    text(t, 641, 649, QStringLiteral("53703"));
    text(t, 650, 689, QStringLiteral("Val Vendor"));
    text(t, 690, 704, QStringLiteral("6085550100"));
    blank(t, 705, 748);

    const QByteArray& a = records[1];
    text(a, 1, 5, QStringLiteral("A2012"));
    blank(a, 6, 11); // no Combined Federal/State filing
    text(a, 12, 20, QStringLiteral("376543210"));
    blank(a, 25, 25);
    text(a, 26, 27, QStringLiteral("A"));
    // The amount codes of 1099-MISC, ascending, among them every one used.
    const QString codes = field(a, 28, 43).trimmed();
    // Trimmed and padded again the field must be unchanged, so the codes start at its first
    // position. A gap among them would fail in the loop below, where a blank is not an allowed
    // code.
    EXPECT_EQ(field(a, 28, 43), codes.leftJustified(16));
    for (const QChar code : codes)
        EXPECT_TRUE(QStringLiteral("12345678ABCDE").contains(code)) << "amount code " << code.toLatin1();
    // Digits sort before letters in character order, which is the ascending order wanted.
    QString sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(codes, sorted);
    // These come from the boxes typed into: rents 1, royalties 2, federal tax 4 and nonemployee
    // compensation 7.
    for (const char* used : {"1", "2", "4", "7"})
        EXPECT_TRUE(codes.contains(QLatin1String(used))) << "amount code " << used;
    blank(a, 44, 52);
    text(a, 53, 92, QStringLiteral("Road Builders Inc"));
    blank(a, 93, 132);
    text(a, 133, 133, QStringLiteral("0")); // no transfer agent
    text(a, 134, 173, QStringLiteral("100 Main St"));
    text(a, 174, 213, QStringLiteral("Springfield"));
    text(a, 214, 215, QStringLiteral("IL"));
    text(a, 216, 224, QStringLiteral("62701"));
    text(a, 225, 239, QStringLiteral("2175551234"));
    blank(a, 240, 499);
    blank(a, 508, 748);

    // Amount code to its payment field: 1 to 9, then A to G.
    const auto amountField = [](QChar code) {
        // Twelve positions for each amount, from 55 on. Code 7 has index 6 and starts at 127, code
        // A has index 9 and starts at 163, and code G ends at 246, right before the next field.
        const int index = code.isDigit() ? code.digitValue() - 1 : 9 + (code.toLatin1() - 'A');
        return 55 + 12 * index;
    };
    struct TExpectedPayee {
        const char* Tin;
        const char* Name;
        const char* Street;
        const char* City;
        const char* Zip;
        // Amount code and value in cents; codes not listed are expected to be zero.
        QList<std::pair<char, qint64>> Cents;
    };
    const TExpectedPayee payees[] = {
        {"412345678", "Jane Q Public", "12 Oak St", "Springfield", "62704", {{'1', 123450}, {'4', 50}}},
        {"523456789", "John Smith", "34 Elm Ave", "Decatur", "62521", {{'7', 500000}}},
        {"634567890", "Mary Major", "56 Pine Rd", "Peoria", "61602", {{'2', 75025}, {'7', 10000}}},
    };
    // Sums by amount code over the three payees, 1 to 9 and then A to G, for comparison with the C
    // record.
    std::array<qint64, 16> totals{};
    for (int i = 0; i < 3; ++i) {
        const QByteArray& b = records[2 + i];
        const TExpectedPayee& payee = payees[i];
        SCOPED_TRACE(payee.Name);
        text(b, 1, 5, QStringLiteral("B2012"));
        blank(b, 6, 6); // not a correction
        const QString nameControl = field(b, 7, 10);
        // The first four letters of the last word: Jane Q Public gives Publ. The field may also be
        // blank.
        const QString surname = QString::fromLatin1(payee.Name).section(u' ', -1).left(4);
        EXPECT_TRUE(nameControl.trimmed().isEmpty() || nameControl.compare(surname, Qt::CaseInsensitive) == 0)
            << "name control \"" << nameControl.toStdString() << "\"";
        EXPECT_TRUE(QStringLiteral(" 12").contains(field(b, 11, 11))) << "type of TIN";
        text(b, 12, 20, QLatin1String(payee.Tin));
        blank(b, 21, 54); // no account number, office code
        for (int code = 0; code < 16; ++code) {
            // Turns the index into its code: 0 to 8 become 1 to 9, and 9 to 15 become A to G.
            const QChar letter = code < 9 ? QChar(u'1' + code) : QChar(u'A' + code - 9);
            qint64 cents = 0;
            for (const auto& [used, value] : payee.Cents)
                if (QChar::fromLatin1(used) == letter)
                    cents = value;
            // An amount may be reported only under a code that the A record has announced.
            if (cents != 0) {
                EXPECT_TRUE(codes.contains(letter));
            }
            const int at = amountField(letter);
            // An announced code must hold a zero-filled number even when the payee has no such
            // amount. For a code not announced, zeros and blanks are both accepted.
            if (codes.contains(letter) || cents != 0)
                number(b, at, at + 11, cents);
            else
                EXPECT_TRUE(field(b, at, at + 11) == QStringLiteral("000000000000") || field(b, at, at + 11).trimmed().isEmpty());
            // After the three payees code 1 stands at 123450, code 2 at 75025, code 4 at 50, and
            // code 7 at 510000 from two of them.
            totals[code] += cents;
        }
        blank(b, 247, 247); // not foreign
        text(b, 248, 287, QLatin1String(payee.Name));
        blank(b, 288, 367);
        text(b, 368, 407, QLatin1String(payee.Street));
        blank(b, 408, 447);
        text(b, 448, 487, QLatin1String(payee.City));
        text(b, 488, 489, QStringLiteral("IL"));
        text(b, 490, 498, QLatin1String(payee.Zip));
        blank(b, 499, 499);
        blank(b, 508, 662); // no second TIN notice, no direct sales
        blank(b, 663, 722);
        // Two fields of twelve positions, up to 746; no state or local tax was typed in.
        for (const int from : {723, 735}) {
            const QString tax = field(b, from, from + 11);
            EXPECT_TRUE(tax.trimmed().isEmpty() || tax == QStringLiteral("000000000000")) << "state or local tax";
        }
        blank(b, 747, 748);
    }

    const QByteArray& c = records[5];
    text(c, 1, 1, QStringLiteral("C"));
    number(c, 2, 9, 3);
    blank(c, 10, 15);
    // Totals are 18 positions wide, against 12 in the B record. Code 7 lies in 124 to 141 as
    // 000000000000510000, and the last one ends at 303. All sixteen must be zero-filled, announced
    // or not.
    for (int code = 0; code < 16; ++code)
        number(c, 16 + 18 * code, 33 + 18 * code, totals[code]);
    blank(c, 304, 499);
    blank(c, 508, 748);

    const QByteArray& f = records[6];
    text(f, 1, 1, QStringLiteral("F"));
    // The number of A records, one client here.
    number(f, 2, 9, 1);
    number(f, 10, 30, 0);
    blank(f, 31, 49);
    // The count of payees is accepted either left blank or as 3.
    EXPECT_TRUE(field(f, 50, 57).trimmed().isEmpty() || field(f, 50, 57) == QStringLiteral("00000003"));
    blank(f, 58, 499);
    blank(f, 508, 748);
}

} // namespace

TEST_F(MainRoadTest, ANewClientsThreeTypedReturnsArePrintedFiledAndTheFormReopensAtTheNextStart)
{
    // RunProgram also returns when the program ends early; this flag shows that the road was
    // followed to its end.
    bool firstRunDone = false;
    ExpectGreetings();
    // Does not return until the program has ended, so the whole road runs inside the function
    // handed over, once the main window is there.
    RunProgram(Start([&] {
        // EXPECT and not ASSERT: a fatal check would leave this function before Exit, and nobody
        // would close the program.
        EXPECT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
        fwMain->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fwMain));
        NewClient();
        if (!HasFatalFailure())
            Transmitter();
        if (!HasFatalFailure())
            OpenMisc();
        // Null after a failure, which skips the form steps but still leads to Exit.
        QWidget* misc = HasFatalFailure() ? nullptr : fwMain->ActiveFormWindow();
        if (misc) {
            TypeReturns(misc);
            Verify(misc);
            PrintCopyB(misc);
            Efile(misc);
        }
        firstRunDone = true;
        Exit();
    }));
    EXPECT_TRUE(firstRunDone);
    EXPECT_EQ(fwMain, nullptr) << "the program ended";
    std::cerr << "seen: " << driver.Seen().join(QStringLiteral("\n  ")).toStdString() << "\n";
    // The second start depends on what the first one saved, so it would add only follow-on
    // failures.
    if (HasFatalFailure())
        return;

    // The next start: the client is active again and its 1099-MISC window reopens.
    // It is another process, with a running-copy lock of its own; the first one's
    // lock lives as long as this test program, so its folder does too.
    static QTemporaryDir nextProcess;
    // Has to be set before the second RunProgram, which looks for the lock when it starts.
    qputenv("XDG_RUNTIME_DIR", nextProcess.path().toLocal8Bit());
    // Emptied so that the client can come back only from what the program stored, not from this
    // process's memory.
    SessionState().ActiveClientId.clear();
    QString reopened;
    // Not a possible count, so a window that did not reopen cannot pass for one without returns.
    // Title and count are copied out because the window is gone when RunProgram returns.
    int rows = -1;
    // The welcome box is not expected this time; if it came again, the driver would report it.
    driver.Expect(QStringLiteral("dialog fmFormsDivision"),
                  [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    RunProgram(Start([&] {
        EXPECT_TRUE(driver.Drain()) << "waiting for " << driver.Missed().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([] { return fwMain->ActiveFormWindow() != nullptr; }, 5000));
        if (auto* window = qobject_cast<TTaxChild*>(fwMain->ActiveFormWindow())) {
            reopened = window->windowTitle();
            rows = window->Returns().RecordCount();
        }
        Exit();
    }));
    EXPECT_EQ(SessionState().ActiveClientId, QString()) << "cleared at exit";
    EXPECT_TRUE(reopened.contains(QStringLiteral("1099-MISC"))) << reopened.toStdString();
    // The three saved returns; the empty one left with Esc was not stored.
    EXPECT_EQ(rows, 3);
    std::cerr << "seen: " << driver.Seen().join(QStringLiteral("\n  ")).toStdString() << "\n";
}
