/*
 * Asks the user through modal windows: message boxes, file and input dialogs, and dialogs that
 * callers build themselves. A request first makes sure a display can answer it, then finds an
 * owner window, lifts the prompt over windows that stay on top, runs it and turns the outcome into
 * a button id or a bool. The owner depends on the asking window that TPromptAsker sets for a
 * scope, and a prompter installed with SetPrompter takes the place of the Qt one.
 */
#include "foundation/Prompter.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "foundation/Errors.h"

// The order matters beyond display: PressedId falls back to the first id when no button was
// pressed and the request names no escape button.
QList<int> PromptButtonIds(TPromptButtons buttons)
{
    switch (buttons) {
    case TPromptButtons::AbortRetryIgnore: return {idAbort, idRetry, idIgnore};
    case TPromptButtons::Ok: return {idOK};
    case TPromptButtons::OkCancel: return {idOK, idCancel};
    case TPromptButtons::RetryCancel: return {idRetry, idCancel};
    case TPromptButtons::YesNo: return {idYes, idNo};
    case TPromptButtons::YesNoCancel: return {idYes, idNo, idCancel};
    case TPromptButtons::YesNoAbort: return {idYes, idNo, idAbort};
    }
    // Reached only by a value outside the enumeration; it keeps the list from being empty, which
    // PressedId's ids.front() relies on.
    return {idOK};
}

namespace {

// Read in both directions, BuildBox from id to button and PressedId by comparing, so no two ids
// may share a button.
QMessageBox::StandardButton standardButton(int id)
{
    switch (id) {
    case idOK: return QMessageBox::Ok;
    case idCancel: return QMessageBox::Cancel;
    case idAbort: return QMessageBox::Abort;
    case idRetry: return QMessageBox::Retry;
    case idIgnore: return QMessageBox::Ignore;
    case idYes: return QMessageBox::Yes;
    case idNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon messageIcon(TPromptIcon icon)
{
    switch (icon) {
    case TPromptIcon::Stop: return QMessageBox::Critical;
    case TPromptIcon::Information: return QMessageBox::Information;
    case TPromptIcon::Exclamation: return QMessageBox::Warning;
    case TPromptIcon::Question: return QMessageBox::Question;
    case TPromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The table's texts break lines with CR alone; a dialog wants LF.
QString displayText(const QString& text)
{
    QString shown = text;
    // The pair goes first: "a\r\nb" becomes "a\nb", while replacing the lone CR first would give
    // "a\n\nb", an extra blank line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

bool staysOnTop(const QWidget* window)
{
    return window && window->isVisible() && (window->windowFlags() & Qt::WindowStaysOnTopHint);
}

} // namespace

namespace {
// A plain pointer that is not cleared when its window is destroyed, so the window must outlive the
// TPromptAsker that set it.
QWidget* promptAsker = nullptr;
}

// Scopes nest: the former asker is kept and given back by the destructor, so they must end in
// reverse order. A null asker leaves the former one in force. The asker may be a child control;
// its top-level window is stored.
TPromptAsker::TPromptAsker(QWidget* asker) : FPrevious(promptAsker)
{
    if (asker)
        promptAsker = asker->window();
}

TPromptAsker::~TPromptAsker() { promptAsker = FPrevious; }

// Goes from the surest candidate to the weakest; a hidden asker is passed over. Message boxes are
// left out of the stay-on-top search, and the result is null when no main window is visible
// either.
QWidget* PromptOwner()
{
    if (promptAsker && promptAsker->isVisible())
        return promptAsker;
    // The modal dialog that runs is the only window that can have asked;
    // otherwise the window the user works in.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // Between two windows none is active: one that stays on top hides the others.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (staysOnTop(window) && !qobject_cast<QMessageBox*>(window))
            return window;
    return mainWindow();
}

void KeepAboveStayOnTopWindows(QWidget& prompt)
{
    // A window that stays on top would hide a prompt that does not, and the
    // program would look frozen until the prompt was dragged out.
    bool needed = false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &prompt && staysOnTop(window))
            needed = true;
    if (needed && !(prompt.windowFlags() & Qt::WindowStaysOnTopHint)) {
        // Changing a window flag hides a visible widget, so one already on screen has to be shown
        // again.
        const bool shown = prompt.isVisible();
        prompt.setWindowFlag(Qt::WindowStaysOnTopHint);
        if (shown)
            prompt.show();
    }
    // Queued because callers run the prompt after this returns; the event loop then raises it once
    // it is up. With the prompt as context, the timer is dropped if the prompt is destroyed first,
    // so the captured reference stays valid.
    QTimer::singleShot(0, &prompt, [&prompt] {
        prompt.raise();
        prompt.activateWindow();
    });
}

namespace {

void place(QMessageBox& box, const TPromptRequest& request)
{
    switch (request.Placement) {
    case TPromptPlacement::TopMost:
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        break;
    case TPromptPlacement::Foreground:
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
        break;
    case TPromptPlacement::ScreenCentre:
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // The size must be settled before the frame is centred. A 400 by 200 frame on an
            // available area of 1920 by 1040 starting at 0,0 has its centre moved to 959,519 and
            // its corner to 760,420.
            box.adjustSize();
            QRect frame = box.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            box.move(frame.topLeft());
        }
        break;
    case TPromptPlacement::At:
        // Without a position this acts like Default.
        if (request.Position)
            box.move(*request.Position);
        break;
    case TPromptPlacement::Default:
        break;
    }
}

} // namespace

std::unique_ptr<QMessageBox> TQtPrompter::BuildBox(const TPromptRequest& request,
                                                   QWidget* owner)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowModality(Qt::ApplicationModal);
    // Markup characters in a text appear as typed instead of being read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(request.Text));
    box->setWindowTitle(request.Caption);
    box->setIcon(messageIcon(request.Icon));
    for (int id : PromptButtonIds(request.Buttons))
        box->addButton(standardButton(id));
    // Zero leaves the choice to Qt. Default and escape buttons are looked up among those already
    // added, so this has to follow the loop.
    if (request.DefaultButton != 0)
        box->setDefaultButton(standardButton(request.DefaultButton));
    if (request.EscapeButton != 0)
        box->setEscapeButton(standardButton(request.EscapeButton));
    // Last, because centring measures the box with its text and buttons in place.
    place(*box, request);
    return box;
}

int TQtPrompter::PressedId(const QMessageBox& box, const TPromptRequest& request)
{
    const QList<int> ids = PromptButtonIds(request.Buttons);
    if (QAbstractButton* clicked = box.clickedButton()) {
        const auto standard = box.standardButton(clicked);
        for (int id : ids)
            if (standardButton(id) == standard)
                return id;
    }
    // No matching button was pressed: YesNoCancel with EscapeButton 0 gives idYes here, with
    // EscapeButton idCancel it gives idCancel.
    return request.EscapeButton != 0 ? request.EscapeButton : ids.front();
}

namespace {

bool modalWindowsOffscreen = false;

// Without a display a modal window would wait for ever: tests script their
// answers, or press the window's buttons with timed events.
void RefuseWithoutDisplay(const QString& what)
{
    // The cast also fails when no application object exists, so the platform name is asked for
    // only once a QApplication is running.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())
        || (QGuiApplication::platformName() == QLatin1String("offscreen") && !modalWindowsOffscreen))
        throw EFwError(QStringLiteral("No prompter is installed to answer %1").arg(what));
}

} // namespace

void AllowModalWindowsOffscreen(bool allow)
{
    modalWindowsOffscreen = allow;
}

// Leaves chosen untouched unless the user accepts a file; throws EFwError where no window can be
// answered.
bool TPrompter::AskFile(const TFileRequest& request, QString& chosen)
{
    RefuseWithoutDisplay(QStringLiteral("the file dialog \"%1\"").arg(request.Caption));
    QFileDialog dialog(request.Owner ? request.Owner : PromptOwner(), request.Caption, request.Directory,
                       request.Filter);
    // Qt's own dialog, so that it can be kept above the windows that stay on top.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    switch (request.Kind) {
    case TFileDialogKind::OpenFile:
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case TFileDialogKind::SaveFile:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case TFileDialogKind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.SelectedFilter.isEmpty())
        dialog.selectNameFilter(request.SelectedFilter);
    if (!request.DefaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    KeepAboveStayOnTopWindows(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    chosen = dialog.selectedFiles().first();
    return true;
}

bool TPrompter::AskInput(const TInputRequest& request, QString& value)
{
    RefuseWithoutDisplay(QStringLiteral("the input box \"%1\"").arg(request.Caption));
    QInputDialog dialog(PromptOwner());
    dialog.setWindowTitle(request.Caption);
    dialog.setLabelText(request.Prompt);
    dialog.setTextValue(request.Value);
    dialog.setTextEchoMode(request.Password ? QLineEdit::Password : QLineEdit::Normal);
    // The input dialog has no length setting, so the limit goes on its line edit. It also cuts the
    // initial value: with 4, "ABCDEF" becomes "ABCD".
    if (request.MaxLength > 0)
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setMaxLength(request.MaxLength);
    KeepAboveStayOnTopWindows(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

namespace {

// While it runs, a dialog belongs to the window that asks for it, so that the
// window manager stacks it above that window (a dialog that stays on top
// would cover it otherwise); its own parent is given back afterwards, since
// the asker may go before the dialog does.
class TDialogOwnership {
public:
    explicit TDialogOwnership(QDialog& dialog) : FDialog(&dialog), FParent(dialog.parentWidget())
    {
        QWidget* owner = PromptOwner();
        if (!owner || (FParent && FParent->window() == owner))
            return;
        // If the owner is the dialog itself or sits inside it, adopting would make the dialog its
        // own ancestor.
        for (const QWidget* above = owner; above; above = above->parentWidget())
            if (above == &dialog)
                return;
        // The flags are passed along because setParent without them would turn the dialog into an
        // embedded child widget.
        dialog.setParent(owner, dialog.windowFlags());
        FAdopted = true;
    }
    ~TDialogOwnership()
    {
        // Both pointers clear themselves if their widget is destroyed during the run: a dialog
        // that is gone is left alone, and one whose parent is gone ends up without a parent.
        if (FAdopted && FDialog)
            FDialog->setParent(FParent, FDialog->windowFlags());
    }
    TDialogOwnership(const TDialogOwnership&) = delete;
    TDialogOwnership& operator=(const TDialogOwnership&) = delete;

private:
    QPointer<QDialog> FDialog;
    QPointer<QWidget> FParent;
    bool FAdopted = false;
};

} // namespace

int TPrompter::RunDialog(QDialog& dialog)
{
    RefuseWithoutDisplay(QStringLiteral("the dialog \"%1\"").arg(dialog.windowTitle()));
    // Has to be a named object, so that the dialog keeps its borrowed owner until exec has
    // returned.
    const TDialogOwnership ownership(dialog);
    KeepAboveStayOnTopWindows(dialog);
    return dialog.exec();
}

int TQtPrompter::Ask(const TPromptRequest& request)
{
    RefuseWithoutDisplay(QStringLiteral("the box \"%1\"").arg(request.Text));

    const std::unique_ptr<QMessageBox> box = BuildBox(request, PromptOwner());
    KeepAboveStayOnTopWindows(*box);
    box->exec();
    return PressedId(*box, request);
}

void TQtPrompter::Beep(TBeepKind)
{
    QApplication::beep();
}

namespace {
TPrompter* installedPrompter = nullptr;
}

TPrompter& Prompter()
{
    static TQtPrompter qtPrompter;
    // The Qt prompter serves whenever none is installed.
    return installedPrompter ? *installedPrompter : qtPrompter;
}

// Does not take ownership. The result is null when the Qt prompter was in use, and passing it back
// restores that state.
TPrompter* SetPrompter(TPrompter* prompter)
{
    TPrompter* previous = installedPrompter;
    installedPrompter = prompter;
    return previous;
}
