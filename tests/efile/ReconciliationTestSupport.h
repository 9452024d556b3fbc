#pragma once
// What the tests of the Maryland and Idaho reconciliations share: typing into
// a dialog's controls as a person does, and a main window that keeps the
// notices it is asked to show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>

#include "foundation/MainWindowServices.h"
#include "support/ScriptedPrompter.h"
#include "foundation/Money.h"

inline constexpr TCurrency DollarsAndCents(qint64 dollars, qint64 cents = 0)
{
    return (dollars * 100 + cents) * kUnitsPerCent;
}

// The offscreen platform activates no window on a click, as a desktop does.
inline void Activate(QWidget& control)
{
    QWidget* window = control.window();
    if (window->isActiveWindow())
        return;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Clicks into the edit, selects what it shows, types the text and leaves with Tab.
inline void TypeInto(QWidget& dialog, const char* name, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(edit, nullptr) << name;
    ASSERT_TRUE(edit->isEnabled()) << name;
    Activate(*edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

inline QString Shown(QWidget& dialog, const char* name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name));
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

inline void Click(QWidget& dialog, const char* name)
{
    auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    Activate(*button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The next dialog the program runs is shown and handed to `complete`, which
// fills it and presses its buttons; its result is the run's.
template <class TDialog>
void OnShown(TScriptedPrompter& prompter, std::function<void(TDialog&)> complete)
{
    prompter.OnDialog([complete](QDialog& shown) {
        shown.show();
        complete(static_cast<TDialog&>(shown));
        return shown.result();
    });
}

// Only the notices matter to these dialogs; the rest does nothing.
class TNoticeWindow : public TMainWindowServices {
public:
    TNoticeWindow() { SetMainWindow(this); }
    ~TNoticeWindow() override { SetMainWindow(nullptr); }

    QStringList Notices; // "title|text"

    QWidget* Window() override { return nullptr; }
    void ShowNotification(const QString& title, const QString& text) override { Notices << title + u'|' + text; }
    void ShowProgressNotice(const QString&, const QString&, int, int) override {}
    void SetMessagePaneText(const QString&) override {}
    void ClearMessagePane() override {}
    void SetMessagePaneColor(const QColor&) override {}
    void ShowReturnCount(int) override {}
    void ShowTinMatchStatus(bool, const QString&, int) override {}
    void MeterStart(int) override {}
    void MeterStep() override {}
    void MeterHide() override {}
    int MeterMaximum() const override { return 0; }
    TToolButton* FormButton(TFormButton) const override { return nullptr; }
    QList<TToolButton*> FormCommandButtons() const override { return {}; }
    void SetToolbarEnabled(bool) override {}
    QList<QWidget*> FormWindows() const override { return {}; }
    QMdiSubWindow* ActiveSubWindow() const override { return nullptr; }
    void ForgetFormWindow(QWidget*) override {}
    void RemoveWindowMenus(const QList<QMenu*>&) override {}
    void CheckFormPassword(int, const QString&, const QString&) override {}
    bool Closing() const override { return false; }
    void OpenClientRegister() override {}
    void RequestClientDialogPage(TClientDialogRequest, bool) override {}
    void OpenTransmitterWindow(const QString&) override {}
    void ReloadSettings() override {}
    void SaveSettings(const QString&) override {}
    bool OpenWebLink(const QUrl&) override { return false; }
    void ShowHelpTopic(int) override {}
    void OpenUspsLookup() override {}
    void CopyPathToClipboard(const QString&) override {}
    void SetPrintMailFields(const QStringList&) override {}
    void SetExploreFolder(const QString&) override {}
};
