/*
 * Exercises keyboard, pointer, printer, file, user-name, single-instance and icon helpers against
 * real Qt widgets, temporary files and the print queues of the machine. Keys reach
 * HandleFormKeyPress by two routes: TEntryWindow::Type sends a Qt event that the window's event
 * filter passes on, while other tests call the overload that takes the key by reference and look
 * at what is left in it. Focus is the shared state of these tests, so each sets it before sending
 * a key. Helpers that report through errno or XDG_RUNTIME_DIR need those set before the call.
 * Widgets, pointer and screen need a running QApplication.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QUuid>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/ScriptedPrompter.h"
#include "foundation/Errors.h"
#include "foundation/PelmSystem.h"
#include "platform/PrintQueues.h"

namespace {

// A data-entry window: three edits and a memo, in tab order, that previews
// every key through the shared key rule.
class TEntryWindow : public QWidget {
public:
    TEntryWindow()
    {
        // Layout order only affects where the controls appear. The tab order comes from the order
        // in which the members below create them.
        auto* layout = new QVBoxLayout(this);
        for (QWidget* widget : std::initializer_list<QWidget*>{first, second, memo, third})
            layout->addWidget(widget);
        // The filter sits on each control rather than on the window, so it sees a key before the
        // control does and can keep it away.
        for (QWidget* widget : std::initializer_list<QWidget*>{first, second, memo, third})
            widget->installEventFilter(&preview_);
        // Only this edit has both a length limit and the auto-advance Tag, so focus leaving it
        // after nine characters can be told from ordinary typing in the others.
        first->setMaxLength(9);
        first->setProperty("Tag", kAutoAdvanceTag);
    }

    bool EnterIsTab = false;
    bool AutoAdvance = true;
    // Qt chains widgets for tabbing in creation order, and these initialisers run in declaration
    // order: first, second, memo, third. Swapping two declarations changes what "next" means in
    // the tests. The window is the parent and deletes them.
    QLineEdit* first = new QLineEdit(this);
    QLineEdit* second = new QLineEdit(this);
    QPlainTextEdit* memo = new QPlainTextEdit(this);
    QLineEdit* third = new QLineEdit(this);

    // Types one key into the focused control, as the keyboard would.
    void Type(int qtKey, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        // A control must hold the focus before this is called. sendEvent returns after the filter
        // and the control have handled the key, so text and focus can be checked at once, except
        // where a move is put off to the event loop.
        QApplication::sendEvent(focusWidget(), &press);
    }

private:
    class TPreview : public QObject {
    public:
        explicit TPreview(TEntryWindow* window) : window_(window) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Returning false hands the event on to the control, so focus, paint and key-release
            // events are not touched.
            if (event->type() != QEvent::KeyPress)
                return false;
            // The flags are read at each key, so a test may change them after building the window.
            // A true result tells Qt to stop, and the control never gets the key.
            return HandleFormKeyPress(window_, static_cast<QKeyEvent*>(event), window_->EnterIsTab,
                                      window_->AutoAdvance);
        }

    private:
        TEntryWindow* window_;
    };
    // Declared last, so it is destroyed first, before the base class deletes the children it
    // filters. Qt drops a destroyed filter object by itself.
    TPreview preview_{this};
};

} // namespace

// --- Keyboard and focus -------------------------------------------------------

TEST(PelmSystemKeys, EnterInMemoStillMakesNewLineWithEnterAsTab)
{
    TEntryWindow window;
    window.EnterIsTab = true;
    window.memo->setFocus();
    window.memo->setPlainText(QStringLiteral("line"));
    // setPlainText leaves the text cursor at the start. Without this move the line break would
    // land before "line" and not after it.
    window.memo->moveCursor(QTextCursor::End);
    window.Type(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(window.focusWidget(), window.memo);
    EXPECT_EQ(window.memo->toPlainText(), QStringLiteral("line\n"));
}

TEST(PelmSystemKeys, EnterAsTabSwallowsEnterAndMovesOn)
{
    TEntryWindow window;
    window.second->setFocus();
    // The third argument is enter-as-tab and the fourth auto-advance. With auto-advance off, only
    // the Enter rule can move the focus. A swallowed key comes back as kNoKey.
    int key = kEnterKey;
    HandleFormKeyPress(&window, key, true, false);
    EXPECT_EQ(key, kNoKey);
    EXPECT_EQ(window.focusWidget(), window.memo);

    // The first call moved the focus to the memo, so it has to be put back before the same key is
    // tried with the setting off.
    window.second->setFocus();
    key = kEnterKey;
    HandleFormKeyPress(&window, key, false, false);
    EXPECT_EQ(key, kEnterKey);
    EXPECT_EQ(window.focusWidget(), window.second);
}

TEST(PelmSystemKeys, FullAutoAdvanceEditMovesOnWithTheNinthCharacter)
{
    TEntryWindow window;
    window.first->setFocus();
    // Stops at once if the focus leaves early, since Type sends to the focused control and later
    // digits would land in the wrong edit.
    for (QChar c : QStringLiteral("12345678")) {
        window.Type(Qt::Key_unknown, QString(c));
        ASSERT_EQ(window.focusWidget(), window.first);
    }
    window.Type(Qt::Key_9, QStringLiteral("9"));
    // Both checks hold straight after the key, with no event processing between: the ninth digit
    // is in the first edit although the focus is already on the second.
    EXPECT_EQ(window.first->text(), QStringLiteral("123456789"));
    EXPECT_EQ(window.focusWidget(), window.second);
}

TEST(PelmSystemKeys, AutoAdvanceCases)
{
    struct TCase {
        const char* Name;
        int Tag;
        QString Text;
        int Key;
        bool AutoAdvance;
        bool Advances;
    };
    // The first row advances, and each later row spoils one condition of it. The key about to be
    // typed is counted in: eight characters plus one make nine, seven plus one do not. " 1234567"
    // is eight characters long but only seven without the blank, so it stays as well.
    const TCase cases[] = {
        {"ninth character", kAutoAdvanceTag, QStringLiteral("12345678"), '9', true, true},
        {"Backspace never advances", kAutoAdvanceTag, QStringLiteral("12345678"), kBackspaceKey, true, false},
        {"setting off", kAutoAdvanceTag, QStringLiteral("12345678"), '9', false, false},
        {"other Tag", 0, QStringLiteral("12345678"), '9', true, false},
        {"two short", kAutoAdvanceTag, QStringLiteral("1234567"), '8', true, false},
        {"blanks do not count", kAutoAdvanceTag, QStringLiteral(" 1234567"), '9', true, false},
    };
    for (const TCase& c : cases) {
        // A fresh window for each row keeps text, Tag and focus from carrying over.
        TEntryWindow window;
        window.first->setProperty("Tag", c.Tag);
        window.first->setText(c.Text);
        window.first->setFocus();
        int key = c.Key;
        HandleFormKeyPress(&window, key, false, c.AutoAdvance);
        // The key must come back unchanged even when the focus moves, because auto-advance does
        // not consume the character.
        EXPECT_EQ(key, c.Key) << c.Name;
        EXPECT_EQ(window.focusWidget() == window.second, c.Advances) << c.Name;
    }
}

TEST(PelmSystemKeys, DataAwareEditMovesOnOnlyAfterTakingTheCharacter)
{
    TEntryWindow window;
    // This property switches the edit to a delayed move: the character goes in first and the focus
    // follows from the event loop. That is why the focus is still here after the key and changes
    // only once processEvents has run.
    window.first->setProperty("dataAware", true);
    window.first->setText(QStringLiteral("12345678"));
    window.first->setFocus();
    window.Type(Qt::Key_9, QStringLiteral("9"));
    EXPECT_EQ(window.focusWidget(), window.first);
    EXPECT_EQ(window.first->text(), QStringLiteral("123456789"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), window.second);
}

TEST(PelmSystemKeys, NoFocusedControlChangesNothing)
{
    // A window without children has no focused control. Both settings are on, so Enter would be
    // swallowed if the missing control were not checked first.
    QWidget empty;
    int key = kEnterKey;
    HandleFormKeyPress(&empty, key, true, true);
    EXPECT_EQ(key, kEnterKey);
}

TEST(PelmSystemKeys, AutoSelectOnKeyboardEntryFollowsTheFlag)
{
    for (bool autoSelect : {true, false}) {
        TEntryWindow window;
        window.first->setText(QStringLiteral("ABC"));
        // Starts from a full selection with the cursor at 3, so that the reset to position 0 with
        // nothing selected shows for either value of the flag.
        window.first->selectAll();
        SetEditsAutoSelect(&window, autoSelect);
        EXPECT_EQ(window.first->cursorPosition(), 0);
        EXPECT_FALSE(window.first->hasSelectedText());

        // The window is not shown, so the focus event is sent by hand, with the Tab reason that
        // marks keyboard entry. QLineEdit selects its whole text on such an event by itself, so
        // the false case has to undo that. Events are processed before the check to let a queued
        // change take effect.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(window.first, &focusIn);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.first->selectedText(), autoSelect ? QStringLiteral("ABC") : QString())
            << autoSelect;
    }
}

TEST(PelmSystemKeys, DisableChildControlsReachesEveryDepth)
{
    QWidget window;
    auto* group = new QGroupBox(&window);
    auto* inner = new QGroupBox(group);
    auto* edit = new QLineEdit(inner);
    auto* button = new QPushButton(&window);
    // A child of a disabled parent already reports itself as disabled. WA_ForceDisabled is set
    // only on a widget that was disabled in its own right, so it proves that each level was
    // reached, while the window itself stays enabled.
    DisableChildControls(&window, true);
    EXPECT_TRUE(window.isEnabled());
    for (QWidget* child : std::initializer_list<QWidget*>{group, inner, edit, button})
        EXPECT_TRUE(child->testAttribute(Qt::WA_ForceDisabled));
    // Enabling must also go down to every level: a widget disabled in its own right stays disabled
    // when only its parent is enabled.
    DisableChildControls(&window, false);
    for (QWidget* child : std::initializer_list<QWidget*>{group, inner, edit, button})
        EXPECT_TRUE(child->isEnabled());
}

// --- Mouse pointer ------------------------------------------------------------

TEST(PelmSystemPointer, PointerOverAnEditIsParkedAtItsRightEnd)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(20, 30, 200, 24);
    window.resize(400, 200);
    window.move(50, 60);
    window.show();
    // Read from the shown window, not worked out from the move above, as the platform may place or
    // frame a window differently. The parking point is the right edge, 200, at half the height, 24
    // / 2 = 12.
    const QPoint topLeft = edit->mapToGlobal(QPoint(0, 0));
    const QPoint parked(topLeft.x() + 200, topLeft.y() + 12);

    QCursor::setPos(topLeft + QPoint(50, 12 + 20)); // below the middle, within one height
    ParkCursorAtEditEnd(edit);
    EXPECT_EQ(QCursor::pos(), parked);

    // Level with the middle but 5 pixels left of the edit, so only the horizontal condition fails
    // and the pointer must stay.
    const QPoint aside = topLeft + QPoint(-5, 12);
    QCursor::setPos(aside);
    ParkCursorAtEditEnd(edit);
    EXPECT_EQ(QCursor::pos(), aside);

    // Horizontally inside, but 30 pixels below the middle and so more than the height of 24. The
    // first case was 20 below and still counted as over the edit.
    const QPoint farBelow = topLeft + QPoint(50, 12 + 30);
    QCursor::setPos(farBelow);
    ParkCursorAtEditEnd(edit);
    EXPECT_EQ(QCursor::pos(), farBelow);
}

TEST(PelmSystemPointer, MovesToButtonCentreAndToClientPoint)
{
    QWidget window;
    auto* button = new QPushButton(&window);
    button->setGeometry(10, 10, 80, 30);
    window.resize(200, 100);
    window.show();
    MoveCursorToButton(button);
    // For an 80 by 30 button Qt's integer rectangle has its centre at (39, 14). Using the same
    // call here avoids being one pixel off.
    EXPECT_EQ(QCursor::pos(), button->mapToGlobal(button->rect().center()));
    MoveCursorToPoint(&window, 7, 9);
    EXPECT_EQ(QCursor::pos(), window.mapToGlobal(QPoint(7, 9)));
}

// --- Printers -----------------------------------------------------------------

TEST(PelmSystemPrinters, LastErrorTextNamesTheErrorNumber)
{
    errno = ENOENT;
    EXPECT_EQ(GetLastErrorText(),
              QStringLiteral("(Error %1) ").arg(ENOENT) + QString::fromLocal8Bit(std::strerror(ENOENT)));
}

TEST(PelmSystemPrinters, InvalidParameterAddsTheSpoolingAdvice)
{
    errno = EINVAL;
    // Taken once, right after errno is set, because later calls may overwrite errno. The checks
    // then compare the start, a middle part and the end of this copy.
    const QString text = GetLastErrorText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("(Error %1) ").arg(EINVAL)));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nYour printer is probably configured to print direct.  "
                                             "Check the \"Spool Settings...\"")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("after the last page has been spooled.\r\n\r\n")));
}

TEST(PelmSystemPrinters, PrinterInfoOfTheNamedOrTheDefaultPrinter)
{
    const QList<TPrintQueueInfo> printers = PrintSystem().Queues();
    TPrinterInfo info;
    // The outcome depends on the machine. With no queue at all, the lookup must show one message
    // and then throw EAbort, and the rest of the test has nothing to work on.
    if (printers.isEmpty()) {
        // Has to be in place before the call so that the message is recorded here and can be
        // compared.
        TScopedScriptedPrompter prompter;
        EXPECT_THROW(GetPrinterInfo(QStringLiteral("No Such Printer"), info), EAbort);
        ASSERT_EQ(prompter.Count(), 1);
        // A sentence the preparer can act on, not the system's error number.
        EXPECT_EQ(prompter.Last().Text,
                  QStringLiteral("No printer is installed on this computer.\r\n\r\nAdd a printer to the system, "
                                 "or choose the PDF printer \"DAZOVIR\" on the Printers page of Preferences."));
        return;
    }
    // The last queue is used because its index differs from 0 as soon as there are two.
    // PrinterIndex is the position in the Queues() list, and the current printer name must agree
    // with the lookup.
    GetPrinterInfo(printers.last().Name, info);
    EXPECT_EQ(info.PrinterIndex, printers.size() - 1);
    EXPECT_EQ(info.PrinterName, printers.last().Name);
    EXPECT_EQ(info.ServerName, QStringLiteral("LOCAL"));
    EXPECT_EQ(GetCurrentPrinterName(), info.PrinterName);
    // While some printer exists, an unknown name falls back to the default one. It is an error
    // only when there is none.
    GetPrinterInfo(QStringLiteral("No Such Printer"), info);
    EXPECT_TRUE(info.IsDefault);
}

TEST(PelmSystemPrinters, PaperKindsLegalAndLetterOnly)
{
    // 1 selects Letter, and both 0 and the unlisted 7 give Legal. Letter comes last so that the
    // page size really has to change.
    SetPrinterPaper(0);
    EXPECT_EQ(ProgramPrinter().pageLayout().pageSize().id(), QPageSize::Legal);
    SetPrinterPaper(7);
    EXPECT_EQ(ProgramPrinter().pageLayout().pageSize().id(), QPageSize::Legal);
    SetPrinterPaper(1);
    EXPECT_EQ(ProgramPrinter().pageLayout().pageSize().id(), QPageSize::Letter);
}

// --- Files and users ------------------------------------------------------------

TEST(PelmSystemFiles, ValidFileNames)
{
    // Device names are matched whole and in capitals only, so "con", "CON.txt" and "COM10" pass.
    // Among the characters, the apostrophe, plus, semicolon, equals sign and square brackets are
    // refused along with the usual wildcards and separators, while "&", comma and blank are
    // allowed.
    const struct {
        const char* Name;
        bool Valid;
    } cases[] = {
        {"", false},          {"CON", false},       {"NUL", false},      {"COM1", false},
        {"LPT9", false},      {"AUX", false},       {"PRN", false},      {"what?", false},
        {"a\"b", false},      {"it's", false},      {"a*b", false},      {"a+b", false},
        {"a/b", false},       {"a:b", false},       {"a;b", false},      {"a<b", false},
        {"a=b", false},       {"a>b", false},       {"a[b", false},      {"a\\b", false},
        {"a]b", false},       {"a|b", false},       {"con", true},       {"CON.txt", true},
        {"COM10", true},      {"Smith & Sons, Inc", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidFileName(QString::fromLatin1(c.Name)), c.Valid) << c.Name;
}

TEST(PelmSystemFiles, EnsureDirectoryCreatesOnlyTheLastLevel)
{
    QTemporaryDir folder;
    EXPECT_TRUE(EnsureDirectory(folder.path()));
    const QString child = folder.filePath(QStringLiteral("2012DATA"));
    EXPECT_TRUE(EnsureDirectory(child));
    EXPECT_TRUE(QFileInfo(child).isDir());
    // The parent "a" does not exist, and missing parents are not created. A plain file of that
    // name and an empty path also give false.
    EXPECT_FALSE(EnsureDirectory(folder.filePath(QStringLiteral("a/b"))));
    QFile file(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(EnsureDirectory(file.fileName()));
    EXPECT_FALSE(EnsureDirectory(QString()));
}

TEST(PelmSystemFiles, ReadFileHead)
{
    QTemporaryDir folder;
    // Returns the full path. The file is closed when the local QFile goes out of scope, so the
    // bytes are on disk before ReadFileHead opens it.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString record = write(QStringLiteral("IRSTAX"), QByteArray("T2012\xE9 rest"));
    EXPECT_EQ(ReadFileHead(record, 5), QStringLiteral("T2012"));
    // Asking for 750 bytes of an 11-byte file gives what is there. The byte E9 becomes the single
    // character U+00E9, so bytes are read as Latin-1; alone it would not be valid UTF-8.
    EXPECT_EQ(ReadFileHead(record, 750), QStringLiteral("T2012\u00E9 rest"));
    // The length 5 is needed because the literal holds a NUL and would otherwise end after "AB".
    // The reader does stop there: five bytes are read, two characters come back.
    const QString withNul = write(QStringLiteral("nul"), QByteArray("AB\0CD", 5));
    EXPECT_EQ(ReadFileHead(withNul, 5), QStringLiteral("AB"));
    EXPECT_EQ(ReadFileHead(folder.filePath(QStringLiteral("missing")), 10), QString());
}

TEST(PelmSystemFiles, UserNameIsTheAccountNameAndNeverEmpty)
{
    const QString name = GetWindowsUserName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_LE(name.size(), 32);
    EXPECT_EQ(name, name.trimmed());
    // The account may have no passwd entry, and then only the general checks apply. The expected
    // name is cut to 32 before it is trimmed, as the cut may leave a blank at the end.
    if (const passwd* account = getpwuid(geteuid())) {
        EXPECT_EQ(name, QString::fromLocal8Bit(account->pw_name).left(32).trimmed());
    }
}

// --- The running copy -------------------------------------------------------------

TEST(PelmSystemInstance, SecondStartBringsTheMinimisedFirstForward)
{
    // Outlives the test: the first copy's lock is held until the process ends.
    static QTemporaryDir runtime;
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    // Must come before the first call, so that the lock is made in the temporary folder and not in
    // the user's session folder. The random part of the name keeps parallel test runs apart.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString name = QStringLiteral("FW2012-test-") + QUuid::createUuid().toString(QUuid::Id128);

    QMainWindow window;
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(window.isMinimized());

    // The first call takes the lock and reports that no other copy runs. The second, though made
    // by the same process, finds the lock held and asks the holder to come forward.
    EXPECT_FALSE(IsSingleInstanceRunning(name));
    EXPECT_TRUE(IsSingleInstanceRunning(name));
    // The request arrives through the event loop, so events are pumped until the window is
    // restored, for about 100 × 50 ms = 5 seconds at most.
    for (int i = 0; i < 100 && window.isMinimized(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(window.isMinimized());

    qputenv("XDG_RUNTIME_DIR", previous);
}

// --- Icons and dialog positions ---------------------------------------------------

TEST(PelmSystemIcons, SystemIconsByKind)
{
    for (int kind = 0; kind <= 5; ++kind)
        EXPECT_FALSE(LoadSystemIcon(kind).isNull()) << kind;
    // The first number past the known kinds gives a null icon rather than a substitute.
    EXPECT_TRUE(LoadSystemIcon(6).isNull());
}

TEST(PelmSystemIcons, LowerLeftDialogPosition)
{
    EXPECT_EQ(LowerLeftDialogLeft(), 100);
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // The dialog's height and a margin of 100 are taken off the screen height: on a screen 1080
    // pixels high, a dialog of 300 starts at 680.
    EXPECT_EQ(LowerLeftDialogTop(300), screenHeight - 300 - 100);
}
