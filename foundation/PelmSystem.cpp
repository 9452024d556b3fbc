/*
 * Gives the data-entry windows their keyboard, focus and pointer behaviour, and holds the
 * program's printer, file and user helpers and the single-copy check. Key events are turned into
 * character codes, and one rule decides whether focus moves; edits and labels get theirs through
 * event filters. The printer routines share one lazily made QPrinter plus a PDF flag and a queue
 * name, which GetPrinterInfo sets together. The single-copy check takes a lock file first and only
 * then opens a local socket, through which later copies ask the first to come forward.
 */
#include "foundation/PelmSystem.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMainWindow>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>

#include "platform/PdfPrinter.h"
#include "platform/PrintQueues.h"
#include <QScreen>
#include <QStyle>
#include <QTextEdit>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/VersionBlock.h"
#include "platform/GroupFiles.h"

namespace {

// --- Focus ------------------------------------------------------------------

bool IsMemo(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// Child dialogs are part of the same focus chain, hence the window test. A widget with a focus
// proxy is passed over because setFocus on it would land on another widget.
bool TakesTabFocus(const QWidget* widget, const QWidget* window)
{
    return widget->window() == window && (widget->focusPolicy() & Qt::TabFocus)
        && widget->isEnabled() && widget->isVisibleTo(window) && !widget->focusProxy();
}

// The next control of the window in tab order, as the Tab key would choose it.
void FocusNextControl(QWidget* from)
{
    if (!from)
        return;
    const QWidget* window = from->window();
    // The focus chain is a ring, so coming back to the starting control means no other one
    // qualifies, and focus then stays where it is.
    for (QWidget* next = from->nextInFocusChain(); next && next != from;
         next = next->nextInFocusChain()) {
        if (TakesTabFocus(next, window)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void PostFocusNextControl(QWidget* form)
{
    // The focused control is looked up when the queued call runs, not when it is posted, so the
    // move starts from wherever focus is by then.
    QPointer<QWidget> target(form);
    QMetaObject::invokeMethod(
        form,
        [target] {
            if (target)
                FocusNextControl(target->focusWidget());
        },
        Qt::QueuedConnection);
}

// The edit is one character short of full, so the character being typed fills it.
bool FillsWithThisKey(const QLineEdit* edit)
{
    // With a maximum of 5 and "1234" in the edit, 4 equals 5 - 1 and the key fills it. The length
    // is taken after TrimText, so it can be smaller than the raw text's.
    return edit->maxLength() > 0 && TrimText(edit->text()).size() == edit->maxLength() - 1;
}

// The key event as the character code of the key rule; -1 for keys that type
// nothing (and for Tab and Esc, which the window's navigation owns).
int CharacterCode(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnterKey;
    case Qt::Key_Backspace:
        return kBackspaceKey;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return -1;
    default:
        // Keys such as Shift or the arrows carry no text and give -1. Otherwise the first UTF-16
        // unit of the text is the code.
        return event->text().isEmpty() ? -1 : event->text().at(0).unicode();
    }
}

// The auto-select setting of the edits, applied whenever an edit is entered
// from the keyboard (a mouse click places the caret where it lands).
class TAutoSelectFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that returns from a popup menu or from another window is also left alone, so the
        // user's selection and caret survive the detour.
        if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason
            || reason == Qt::ActiveWindowFocusReason)
            return false;
        // After the edit's own focus handling, which selects on Tab by itself.
        QPointer<QLineEdit> edit(qobject_cast<QLineEdit*>(watched));
        // The setting is read when the queued call runs, so the latest value counts. The QPointer
        // is null for a watched object that is not a QLineEdit, and nothing happens then.
        QMetaObject::invokeMethod(
            watched,
            [edit] {
                if (!edit)
                    return;
                if (edit->property(kAutoSelectProperty).toBool())
                    edit->selectAll();
                else
                    edit->deselect();
            },
            Qt::QueuedConnection);
        // The event is never consumed; the edit must still do its own focus handling.
        return false;
    }

    static constexpr const char* kAutoSelectProperty = "AutoSelect";
};

// One filter serves the edits of all forms. It belongs to the application object, and the QPointer
// turns null when that deletes it, so no dangling pointer is handed out.
TAutoSelectFilter* AutoSelectFilter()
{
    static QPointer<TAutoSelectFilter> filter;
    if (!filter)
        filter = new TAutoSelectFilter(qApp);
    return filter;
}

// Plain, masked and data-aware edits; not the editors inside spin and combo
// boxes, nor the InfoPower edits (their classes begin with "Tww").
bool TakesAutoSelect(const QLineEdit* edit)
{
    // The editor inside a spin box or combo box is its direct child, so looking at the parent is
    // enough.
    const QWidget* parent = edit->parentWidget();
    if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
        return false;
    return !QLatin1String(edit->metaObject()->className()).startsWith(QLatin1String("Tww"));
}

// --- Printers -----------------------------------------------------------------

QPrinter* programPrinter = nullptr;
bool programPrinterIsPdf = false; // the PDF printer of the list, not a print queue
// The queue chosen last: Qt may not know a queue the print system lists
// (a file port), so its own printer name is not asked.
QString programPrinterName;

// Runs while the application object is being destroyed. Resetting the pointer lets
// ProgramPrinter() see that the object is gone.
void DeleteProgramPrinter()
{
    delete programPrinter;
    programPrinter = nullptr;
}

int IndexOfPrinter(const QList<TPrintQueueInfo>& printers, const QString& name)
{
    for (int i = 0; i < printers.size(); ++i)
        if (printers[i].Name == name)
            return i;
    return -1;
}

// When no queue is marked as default the first one stands in; -1 comes back only for an empty
// list.
int IndexOfDefaultPrinter(const QList<TPrintQueueInfo>& printers)
{
    for (int i = 0; i < printers.size(); ++i)
        if (printers[i].IsDefault)
            return i;
    return printers.isEmpty() ? -1 : 0;
}

// --- The running copy ---------------------------------------------------------

const QByteArray kComeForwardRequest = QByteArrayLiteral("COME-FORWARD\n");

// The workstation setup finds the program by its version record. Only the
// program's start calls into this part of the unit, so the record is anchored
// here: the linker would otherwise leave its object out of the library.
[[gnu::used]] const void* const kProgramVersionAnchor = &FwProgramVersionRecord;

// The lock file and the socket both live here, so two copies find each other only when they arrive
// at the same folder.
QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

// The name as a file name: letters, digits, "-", "_" and "." only.
QString FileNameOf(const QString& name)
{
    // Turns "My App/2" into "My_App_2". The test against 127 is needed because isLetterOrNumber
    // also accepts letters outside ASCII.
    QString safe = name;
    for (QChar& c : safe)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.'))
            c = u'_';
    return safe;
}

// Hidden main windows do not count, so the result is null until one has been shown.
QWidget* ProgramMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

void BringMainWindowForward()
{
    QWidget* window = ProgramMainWindow();
    if (!window)
        return;
    // Only the minimized bit is cleared, so a window that was maximized before comes back
    // maximized.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

void AnswerRequest(QLocalSocket* socket)
{
    // Only complete lines are read; a request that arrives in pieces waits for the next readyRead.
    // The comparison includes the line feed, which readLine keeps, and any other line is dropped.
    while (socket->canReadLine())
        if (socket->readLine() == kComeForwardRequest)
            BringMainWindowForward();
}

void AnswerComeForwardRequests(QLocalServer* server)
{
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [socket] { AnswerRequest(socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // The request may have arrived before readyRead was connected, and no further signal
            // would announce it, so the socket is read once directly.
            AnswerRequest(socket);
        }
    });
}

// Works without an event loop by blocking: up to two seconds for the connection and up to two more
// for the write. No answer is expected.
void AskToComeForward(const QString& serverPath)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(2000))
        return; // the first copy is still starting: nothing to bring forward yet
    socket.write(kComeForwardRequest);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
}

// The locks of the names this process runs under, held until it ends.
std::vector<std::unique_ptr<QLockFile>>& HeldLocks()
{
    // Destroyed at normal process exit, when each QLockFile releases its file. Removing an entry
    // earlier would let a second copy start.
    static std::vector<std::unique_ptr<QLockFile>> locks;
    return locks;
}

} // namespace

// --- Keyboard and focus -------------------------------------------------------

void HandleFormKeyPress(QWidget* form, int& key, bool enterIsTab, bool autoAdvance)
{
    QWidget* focused = form ? form->focusWidget() : nullptr;
    if (!focused || IsMemo(focused))
        return;
    // Enter is swallowed even when FocusNextControl finds nowhere to go. The changed key is how
    // the caller learns of it.
    if (enterIsTab && key == kEnterKey) {
        key = kNoKey;
        FocusNextControl(focused);
        return;
    }
    if (!autoAdvance || key == kBackspaceKey)
        return;
    auto* edit = qobject_cast<QLineEdit*>(focused);
    // An edit without a "Tag" property reads as 0 and therefore never advances by itself.
    if (!edit || edit->property("Tag").toInt() != kAutoAdvanceTag || !FillsWithThisKey(edit))
        return;
    if (edit->property("dataAware").toBool())
        PostFocusNextControl(form);
    else
        FocusNextControl(edit);
}

// Adapts the rule above to Qt events. Anything but a key press, and any key without a character
// code, is passed on before the rule runs.
bool HandleFormKeyPress(QWidget* form, QKeyEvent* event, bool enterIsTab, bool autoAdvance)
{
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    int key = CharacterCode(event);
    if (key < 0)
        return false;
    HandleFormKeyPress(form, key, enterIsTab, autoAdvance);
    // An automatic advance leaves the key unchanged, so the result is false and the typed
    // character is still delivered.
    return key == kNoKey;
}

void SetEditsAutoSelect(QWidget* form, bool autoSelect)
{
    if (!form)
        return;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (!TakesAutoSelect(edit))
            continue;
        // The flag sits on the edit and the filter is shared, so a repeated call with another flag
        // just changes the behaviour. Qt does not add the same filter object twice. Edits created
        // after the call are not covered.
        edit->setProperty(TAutoSelectFilter::kAutoSelectProperty, autoSelect);
        edit->installEventFilter(AutoSelectFilter());
        edit->setCursorPosition(0);
        edit->deselect();
    }
}

namespace {

// May be installed on QLabel objects only, because the watched object is cast without a check. The
// buddy is read at click time, and the click itself still reaches the label.
class TLabelClickFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* label = static_cast<QLabel*>(watched);
            QWidget* buddy = label->buddy();
            if (buddy && buddy->isEnabled() && buddy->isVisible())
                buddy->setFocus(Qt::ShortcutFocusReason);
        }
        return false;
    }
};

} // namespace

void FocusBuddiesOnLabelClick(QWidget* form)
{
    if (!form)
        return;
    // The filter is a child of the form and is destroyed with it. A label that has no buddy yet at
    // this moment is not watched.
    auto* filter = new TLabelClickFilter(form);
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->buddy())
            label->installEventFilter(filter);
}

// The control itself keeps its state. Enabling does not restore earlier states: a child that was
// disabled on its own before the call is enabled too.
void DisableChildControls(QWidget* control, bool disable)
{
    if (!control)
        return;
    // Dialogs owned by the window (the print dialog) keep their own enabling.
    for (QWidget* child : control->findChildren<QWidget*>())
        if (child->window() == control->window())
            child->setEnabled(!disable);
}

// --- Mouse pointer ------------------------------------------------------------

void ParkCursorAtEditEnd(QWidget* control)
{
    if (!control || !(qobject_cast<QLineEdit*>(control) || IsMemo(control)))
        return;
    const QPoint pointer = QCursor::pos();
    const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
    const int right = topLeft.x() + control->width();
    const int middle = topLeft.y() + control->height() / 2;
    // The vertical band reaches one full height either side of the middle. For an edit at (100,
    // 50), 200 wide and 20 high, the middle is 60, so a pointer with x from 101 to 299 and y from
    // 40 to 80 moves to (300, 60).
    if (pointer.x() > topLeft.x() && pointer.x() < right
        && qAbs(pointer.y() - middle) <= control->height())
        QCursor::setPos(right, middle);
}

void MoveCursorToButton(QAbstractButton* button)
{
    if (button)
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
}

void MoveCursorToPoint(QWidget* control, int x, int y)
{
    if (control)
        QCursor::setPos(control->mapToGlobal(QPoint(x, y)));
}

// --- Printers -----------------------------------------------------------------

QPrinter& ProgramPrinter()
{
    // Created at first use, so the application object must exist by then. The post routine deletes
    // the printer while the application is shutting down; left to later, it would outlive the Qt
    // parts it depends on.
    if (!programPrinter) {
        programPrinter = new QPrinter(QPrinter::HighResolution);
        SetFormPaper(*programPrinter); // the program prints US forms and reports
        qAddPostRoutine(DeleteProgramPrinter);
    }
    return *programPrinter;
}

QString GetCurrentPrinterName()
{
    // The PDF flag wins over a queue name. With neither set, nothing has been chosen yet and Qt's
    // own default printer is named.
    if (programPrinterIsPdf)
        return PdfPrinterName;
    if (!programPrinterName.isEmpty())
        return programPrinterName;
    // Qt falls back to PDF output when it finds no printer, so a format other than native here
    // means there is no name to give.
    if (ProgramPrinter().outputFormat() != QPrinter::NativeFormat)
        return {};
    return ProgramPrinter().printerName();
}

QStringList ProgramPrinterNames()
{
    QStringList names;
    for (const TPrintQueueInfo& queue : PrintSystem().Queues())
        names << queue.Name;
    return names << PdfPrinterName;
}

bool ProgramPrinterIsPdf() { return programPrinterIsPdf; }

void GetPrinterInfo(const QString& printerName, TPrinterInfo& info)
{
    const QList<TPrintQueueInfo> printers = PrintSystem().Queues();
    // Tested before the queues are searched, so a queue that happens to bear the same name cannot
    // take its place.
    if (printerName == PdfPrinterName) {
        // Last in the list, whatever the print system has installed.
        programPrinterIsPdf = true;
        programPrinterName.clear();
        ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
        info = TPrinterInfo{};
        // One past the last queue: with three queues at 0 to 2 the PDF printer gets 3, the place
        // it has in ProgramPrinterNames().
        info.PrinterIndex = int(printers.size());
        info.ServerName = QStringLiteral("LOCAL");
        info.PrinterName = PdfPrinterName;
        info.DriverName = PdfPrinterName;
        info.Comment = QStringLiteral("PDF files");
        return;
    }
    int index = IndexOfPrinter(printers, printerName);
    // After this fallback the described printer differs from the one asked for, so callers should
    // take the name from info.PrinterName.
    if (index < 0)
        index = IndexOfDefaultPrinter(printers);
    // ErrorAbort does not return, so the index is valid below. The previous printer choice and
    // info are still unchanged at this point.
    if (index < 0) // the print system has no printer at all
        ErrorAbort(QStringLiteral("No printer is installed on this computer.\r\n\r\nAdd a printer to the "
                                  "system, or choose the PDF printer \"%1\" on the Printers page of Preferences")
                       .arg(PdfPrinterName));
    const TPrintQueueInfo& printer = printers[index];
    programPrinterIsPdf = false;
    ProgramPrinter().setOutputFormat(QPrinter::NativeFormat);
    ProgramPrinter().setPrinterName(printer.Name);
    programPrinterName = printer.Name;

    // What the print system tells; CUPS has no shares and always spools.
    info = TPrinterInfo{};
    // Starting from a fresh TPrinterInfo above keeps old values of a reused structure out;
    // ShareName, IsShared and IsDirect stay at their defaults.
    info.PrinterIndex = index;
    info.ServerName = QStringLiteral("LOCAL");
    info.Comment = printer.Info;
    info.Location = printer.Location;
    info.PrinterName = printer.Name;
    info.DriverName = printer.MakeAndModel;
    info.PortName = PortNameOfDeviceUri(printer.DeviceUri);
    info.IsDefault = printer.IsDefault;
    info.IsQueued = true;
}

void SetFormPaper(QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

void SetPrinterPaper(int paperKind)
{
    if (paperKind == 0)
        ProgramPrinter().setPageSize(QPageSize(QPageSize::Legal));
    else if (paperKind == 1)
        ProgramPrinter().setPageSize(QPageSize(QPageSize::Letter));
}

QString GetLastErrorText()
{
    // Read before anything else, since the calls that follow may themselves change errno.
    const int error = errno;
    const QString message = QString::fromLocal8Bit(std::strerror(error)).left(200);
    // The message goes in last, so a percent sign inside it is not taken for a placeholder. Error
    // 2 gives "(Error 2) No such file or directory".
    QString text = QStringLiteral("(Error %1) %2").arg(error).arg(message);
    if (error == EINVAL)
        text += QStringLiteral("\r\n"
                               "Your printer is probably configured to print direct.  Check the "
                               "\"Spool Settings...\" on the \"Details\" tab of your printer "
                               "properties.  Make sure that jobs are set to print after the last "
                               "page has been spooled."
                               "\r\n\r\n");
    return text;
}

// --- Files, users and the running copy -----------------------------------------

bool IsValidFileName(const QString& name)
{
    // Built once, at the first call: four fixed names plus COM1 to COM9 and LPT1 to LPT9, 22 in
    // all.
    static const QStringList deviceNames = [] {
        QStringList names{QStringLiteral("CON"), QStringLiteral("NUL"), QStringLiteral("PRN"),
                          QStringLiteral("AUX")};
        for (int i = 1; i <= 9; ++i)
            names << QStringLiteral("COM%1").arg(i) << QStringLiteral("LPT%1").arg(i);
        return names;
    }();
    // Both slashes and the colon are in the set, so the check is for a bare name; a path with
    // folders fails it.
    static const QString forbidden = QStringLiteral("\"'*+/:;<=>?[\\]|");
    if (name.isEmpty() || deviceNames.contains(name))
        return false;
    for (QChar c : name)
        if (forbidden.contains(c))
            return false;
    return true;
}

bool EnsureDirectory(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    // A folder of e-files: the owner's and the group's alone.
    return QFileInfo(QFileInfo(folder).absolutePath()).isDir() && MakeGroupFolder(folder);
}

QString ReadFileHead(const QString& fileName, int count)
{
    QFile file(fileName);
    if (count <= 0 || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(count);
    // Bytes read before an error are still used. An empty file and an unreadable one both give an
    // empty text, so callers cannot tell them apart.
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        return {};
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes);
}

QString GetWindowsUserName()
{
    constexpr int kMaxLength = 32;
    QString name;
    // The effective user counts, not the one who logged in. The account database is asked first,
    // then the USER variable, and "UNKNOWN" is the last resort.
    if (const passwd* account = getpwuid(geteuid()); account && account->pw_name)
        name = TrimText(QString::fromLocal8Bit(account->pw_name));
    if (name.isEmpty())
        name = TrimText(qEnvironmentVariable("USER"));
    if (name.isEmpty())
        return QStringLiteral("UNKNOWN");
    // Trimmed once more because the cut at 32 characters can leave a space at the end.
    if (name.size() > kMaxLength)
        name = TrimText(name.left(kMaxLength));
    return name;
}

bool IsSingleInstanceRunning(const QString& name)
{
    const QString path = RuntimeFolder() + u'/' + FileNameOf(name);
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    lock->setStaleLockTime(0); // stale only when its process is gone, never by age
    // Zero means no waiting. The lock alone decides who is first; the socket only carries the
    // request to come forward.
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            return false; // no lock can be taken at all: run without the check
        AskToComeForward(path);
        return true;
    }
    // A copy that was killed left its socket behind; the lock says it is gone.
    QLocalServer::removeServer(path);
    // Reached only with the lock held. Removing the socket without it could cut off a copy that is
    // still running.
    auto* server = new QLocalServer(qApp);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (server->listen(path))
        AnswerComeForwardRequests(server);
    else
        delete server;
    // Must outlive this function: a QLockFile unlocks when destroyed, and the next start would
    // then count as the first copy. It is kept even when listening failed; such a copy merely
    // cannot be called forward.
    HeldLocks().push_back(std::move(lock));
    return false;
}

// --- Icons and dialog positions -----------------------------------------------

QIcon LoadSystemIcon(int kind)
{
    // The position in this table is the kind, so the order must not change: kind 3, for example,
    // gives the critical icon. A kind outside 0 to 5 gives an empty icon.
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_TitleBarMenuButton,   QStyle::SP_MessageBoxInformation,
        QStyle::SP_MessageBoxWarning,    QStyle::SP_MessageBoxCritical,
        QStyle::SP_MessageBoxQuestion,   QStyle::SP_ComputerIcon,
    };
    if (kind < 0 || kind >= int(std::size(icons)))
        return {};
    return QApplication::style()->standardIcon(icons[kind]);
}

QIcon LoadAppIcon(int normalId, int largeId)
{
    // A small-icon size of exactly 22 still takes normalId; 24 takes largeId.
    const bool largeSmallIcons = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) > 22;
    return QIcon(QStringLiteral(":/icons/%1.png").arg(largeSmallIcons ? largeId : normalId));
}

int LowerLeftDialogLeft()
{
    return 100;
}

int LowerLeftDialogTop(int dialogHeight)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    // Leaves 100 pixels below the dialog: on a screen 1080 high, a dialog of 300 gets its top at
    // 680.
    return screenHeight - dialogHeight - 100;
}

void SetHint(QWidget* widget, const QString& hint)
{
    // Only the first bar divides: "Save|Save a|b" gives the tip "Save" and the status text "Save
    // a|b". Without a bar the whole hint is the tip and the status text is cleared.
    widget->setToolTip(hint.section(u'|', 0, 0));
    widget->setStatusTip(hint.section(u'|', 1));
}
