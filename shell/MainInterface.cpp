// The main window's side of what the windows below the shell ask of it:
// each answer is one of its own commands, panes or buttons.
#include "shell/Main.h"

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>

#include "foundation/StatusPane.h"
#include "frame/fmTxChild.h"

// ---- For the shell's other units ----

QTimer* TfwMain::MainTimer() const { return Timer1; }

// Leaves room for five toolbar widths: a client area of 1200 and a toolbar of 40 give 1000. Both
// widgets must exist by then.
int TfwMain::DefaultRegisterWidth() const { return MdiClient->width() - 5 * RzToolbar2->width(); }

void TfwMain::SetFormsDivisionPaneRed(bool red)
{
    pnFormsDivision->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

bool TfwMain::TrayIconVisible() const { return TrayIcon->isVisible(); }

// ---- For the windows below the shell ----

QWidget* TfwMain::Window() { return this; }

// Call before the first MeterStep of a run, since it sets the step count back to zero. A maximum
// of 0 makes Qt show a busy bar without a percentage.
void TfwMain::MeterStart(int maximum)
{
    if (!Meter)
        return;
    Meter->setRange(0, maximum);
    Meter->setValue(0);
    FMeterSteps = 0;
    Meter->show();
}

// A run of a million returns steps a million times, and a step that draws the
// bar costs more than writing a return: the bar moves by the thousandth.
void TfwMain::MeterStep()
{
    if (!Meter)
        return;
    // Steps are counted apart from the bar, whose value lags behind between redraws. The 64-bit
    // type keeps the multiplication by 1000 from overflowing in long runs.
    const qint64 steps = ++FMeterSteps;
    // At least 1, so that the divisions below never divide by zero.
    const qint64 maximum = std::max(Meter->maximum(), 1);
    // With a maximum of 1,000,000, steps 1 to 999 stay at thousandth 0 and draw nothing; step 1000
    // moves the bar to 1000. Below a maximum of 1000 every step draws. The last step is always
    // shown, and surplus steps are held at the maximum.
    if (steps >= maximum || steps * 1000 / maximum != qint64(Meter->value()) * 1000 / maximum)
        Meter->setValue(int(std::min(steps, maximum)));
}

void TfwMain::MeterHide()
{
    if (Meter)
        Meter->hide();
}

int TfwMain::MeterMaximum() const { return Meter ? Meter->maximum() : 0; }

// The names do not all match: ControlReport is sbPrint, while PrintForms is sbPrintForms. A value
// outside the list gives null.
TToolButton* TfwMain::FormButton(TFormButton button) const
{
    switch (button) {
    case TFormButton::New: return sbNewRecipient;
    case TFormButton::Locate: return sbLocateRecipient;
    case TFormButton::Delete: return sbDeleteRecipient;
    case TFormButton::Totals: return sbTotals;
    case TFormButton::ControlReport: return sbPrint;
    case TFormButton::PrintForms: return sbPrintForms;
    case TFormButton::Efile: return sbMagMedia;
    case TFormButton::Save: return sbOK;
    case TFormButton::Cancel: return sbCancel;
    case TFormButton::First: return sbFirst;
    case TFormButton::Prior: return sbPrior;
    case TFormButton::Next: return sbNext;
    case TFormButton::Last: return sbLast;
    }
    return nullptr;
}

void TfwMain::SetToolbarEnabled(bool enabled)
{
    if (RzToolbar2)
        RzToolbar2->setEnabled(enabled);
}

QMdiSubWindow* TfwMain::ActiveSubWindow() const { return MdiClient ? MdiClient->activeSubWindow() : nullptr; }

// Passes on to the overload for form windows; any other kind of window arrives there as null.
void TfwMain::ForgetFormWindow(QWidget* window) { ForgetFormWindow(qobject_cast<TTaxChild*>(window)); }

void TfwMain::RemoveWindowMenus(const QList<QMenu*>& menus)
{
    if (!muMain)
        return;
    // Takes only the menu's entry off the bar. The menu itself is not deleted and stays with its
    // owner.
    for (QMenu* menu : menus)
        muMain->removeAction(menu->menuAction());
}

bool TfwMain::Closing() const { return FClosing; }

// Only records the state; it does not close the window.
void TfwMain::SetClosing(bool closing) { FClosing = closing; }

void TfwMain::OpenClientRegister() { muMainModuleClientManagementClick(); }

// Each request has its own setter, and the value is passed through unchanged, so false withdraws a
// request.
void TfwMain::RequestClientDialogPage(TClientDialogRequest page, bool value)
{
    switch (page) {
    case TClientDialogRequest::RoutingNumber: SetClientDialogRtnFocus(value); break;
    case TClientDialogRequest::StateId: SetClientDialogStateIdFocus(value); break;
    case TClientDialogRequest::Customize: SetClientDialogCustomizeFocus(value); break;
    case TClientDialogRequest::Instructions1098T: SetClientDialog1098TFocus(value); break;
    case TClientDialogRequest::Setup1098: SetClientDialog1098Focus(value); break;
    }
}

void TfwMain::OpenTransmitterWindow(const QString& requestedBy) { muMainModuleTransmitterClick(requestedBy); }

void TfwMain::ReloadSettings() { LoadSettings(); }

void TfwMain::OpenUspsLookup() { muMainHelpUSPSClick(); }

// Replaces the whole list rather than adding to it.
void TfwMain::SetPrintMailFields(const QStringList& fields) { PrintMailFields = fields; }
