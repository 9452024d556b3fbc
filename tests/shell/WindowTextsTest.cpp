// The texts of the program's windows as a person reads them: a label shows a
// keyboard mark ("&Year") only when it has a control to go to; without one Qt
// shows every "&", so "Reporting &Year" or "Code && Country" would be read literally.
#include <gtest/gtest.h>

#include "support/TestHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "clients/FWCli.h"
#include "clients/LocCli.h"
#include "clients/fm4419prt.h"
#include "clients/uActiveForms.h"
#include "clients/uTransmitter.h"
#include "efile/Appfrm.h"
#include "efile/Magview.h"
#include "foundation/AboutDB.h"
#include "foundation/FWDMod.h"
#include "foundation/Memodlg.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/ProgramSettings.h"
#include "platform/RegSettings.h"
#include "foundation/fmErrorLog.h"
#include "foundation/uExportOptions.h"
#include "frame/FormWindows.h"
#include "frame/RollFwd.h"
#include "frame/fmTxChild.h"
#include "frame/uLocateFilers.h"
#include "printing/Dotprt.h"
#include "printing/GDIprt.h"
#include "printing/Lsrprt.h"
#include "printing/uPDFOptions.h"
#include "shell/About.h"
#include "shell/FWPref.h"
#include "shell/Main.h"
#include "shell/ProgramMain.h"
#include "shell/fwBack.h"
#include "shell/uBulkTINReport.h"
#include "shell/uFormsDivision.h"
#include "shell/uLoggedUsers.h"
#include "shell/uW9Options.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"
#include "RunningProgramSupport.h"

namespace {

// "&" before a character is a keyboard mark, "&&" one ampersand; only a label
// with a buddy turns them into what they mean.
const QRegularExpression kWindowTextsMark(QStringLiteral("&\\S"));

// Gives the place of a widget as window/widget for the failure texts. A window without an object
// name is given by its class name instead, so the first half is not blank; an unnamed widget
// leaves the part after the slash empty.
QString WindowTextsPlace(const QWidget* widget)
{
    const QWidget* window = widget->window();
    return (window->objectName().isEmpty() ? QLatin1String(window->metaObject()->className()) : window->objectName())
        + u'/' + widget->objectName();
}

// The labels among these widgets that would show a "&" the program did not mean.
QStringList StrayAmpersands(const QWidgetList& widgets)
{
    QStringList found;
    for (QWidget* widget : widgets) {
        // The cast gives null for a widget that is no label, and the test below asks for the buddy
        // only after that null check.
        const auto* label = qobject_cast<QLabel*>(widget);
        if (!label || label->buddy())
            continue;
        const QString text = label->text();
        // AutoText leaves the choice to Qt, which guesses from the text itself, so the same guess
        // is made here. Plain text is reported for "&Year" and for "&&", since the second "&" is
        // itself a non-space character, while "Code & Country" passes because a space follows the
        // mark.
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        // In rich text "&amp;" is the way to write one.
        if (rich ? text.contains(QStringLiteral("&&")) : text.contains(kWindowTextsMark))
            found << WindowTextsPlace(label) + QStringLiteral(": ") + text;
    }
    return found;
}

QStringList StrayAmpersandsUnder(QWidget* root)
{
    QWidgetList widgets = root->findChildren<QWidget*>();
    // findChildren goes down through all levels but leaves out the widget it starts from, so root
    // is added by hand.
    widgets << root;
    return StrayAmpersands(widgets);
}

// The buttons, marks and one-line labels under `root` whose text is wider than
// the control shows.
QStringList ClippedTexts(QWidget* root)
{
    QStringList found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if root did, so the check also works
        // while root itself is not on the screen. Controls hidden on purpose and those without a
        // width are passed over.
        if (!widget->isVisibleTo(root) || widget->width() <= 0)
            continue;
        // A button is judged by its size hint, which the style works out from text, icon and frame
        // together. It can therefore be reported when only its margins are short of room.
        if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                found << WindowTextsPlace(button) + QStringLiteral(": ") + button->text();
            continue;
        }
        const auto* label = qobject_cast<QLabel*>(widget);
        // Wrapped and rich texts are left out because the plain line measure below does not tell
        // how Qt would lay them out.
        if (!label || label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            continue;
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->text().split(u'\n');
        // A line is reported when it is too wide, and every line is reported when the lines
        // together are too high. With a font 15 pixels high, three lines need 45, so a label with
        // 40 pixels inside lists all three. The "&" of a keyboard mark is measured as a character
        // too.
        for (const QString& line : lines)
            if (metrics.horizontalAdvance(line) > label->contentsRect().width()
                || metrics.height() * lines.size() > label->contentsRect().height())
                found << WindowTextsPlace(label) + QStringLiteral(": ") + line;
    }
    return found;
}

// Runs the whole program for each test and gives the test a moment inside its message loop. The
// members are built before SetUp runs, so the config home, the program home and the prompter are
// in place when SetUp writes a setting and sets the answers.
class WindowTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPrinterListSource([] { return TPrinterList{QStringLiteral("Office"), {QStringLiteral("Office")}}; });
        // The session state is reached through a global function, so a client id set earlier in
        // the same process is cleared before the start.
        SessionState().ActiveClientId.clear();
        // A loaded machine can reach the first timer tick inside the loop: its
        // forms-ordering offer is a dialog no test here scripts.
        RegSettings reg;
        reg.WriteString(QStringLiteral("Desktop"), QStringLiteral("FormsDivision2012"), QStringLiteral("0"));
        reg.Flush();
        // The reminder is matched by its beginning and the exit question by its whole text; other
        // prompts get their default button. The exit question needs its Yes because RunWithWindows
        // ends the loop by closing the main window.
        prompter.SetResponder([](const TPromptRequest& request) {
            if (request.Text.startsWith(QStringLiteral("BACKUP REMINDER!")))
                return int(idNo);
            return request.Text == u"Okay to exit Formwell?" ? int(idYes) : request.DefaultButton;
        });
    }
    void TearDown() override
    {
        // The printer source and the display name belong to the whole process, so both are put
        // back to empty for the next test.
        SetPrinterListSource({});
        QGuiApplication::setApplicationDisplayName(QString());
    }

    // Runs the program with `inLoop` once its message loop runs.
    void RunWithWindows(std::function<void()> inLoop)
    {
        // The callback does the test's work first and then closes the main window, which lets
        // RunProgram return. Results captured by reference are therefore complete when the test
        // looks at them afterwards.
        TProgramStart start = TestProgramStart([inLoop] {
            inLoop();
            fwMain->close();
        });
        RunProgram(start);
    }

    // Members are destroyed in reverse order: the prompter goes first and the config home last.
    TScopedConfigHome profile;
    TScopedProgramHome home;
    TScopedScriptedPrompter prompter;
};

TEST_F(WindowTextsTest, TheStartUpWindowsShowNoStrayAmpersand)
{
    QStringList found;
    // allWidgets covers hidden windows as well as shown ones, so whatever the start has built by
    // then is read. The texts are collected in the loop, while the windows exist, and judged after
    // it.
    RunWithWindows([&] { found = StrayAmpersands(QApplication::allWidgets()); });
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST_F(WindowTextsTest, EveryFormWindowShowsItsTextsWholeAndNoStrayAmpersand)
{
    QStringList found;
    int opened = 0;
    RunWithWindows([&] {
        StartWorkOnANewClient(prompter, QStringLiteral("ABC"));
        for (int row = 0; row < FormTypeWithTableCount; ++row) {
            fwMain->OpenFormWindow(row);
            // A row that opened no window is skipped here, but opened then stays below
            // FormTypeWithTableCount and the test fails at the end. Without that count, a form
            // that did not open would pass unnoticed.
            TTaxChild* form = fwMain->FormWindowOfRow(row);
            if (!form)
                continue;
            ++opened;
            // The texts are read before the window is closed, as the form may not outlive its
            // frame. The frame is the form's parent widget, and closing it keeps the windows from
            // piling up from row to row.
            found << StrayAmpersandsUnder(form) << ClippedTexts(form);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
                sub->close();
        }
    });
    EXPECT_EQ(opened, FormTypeWithTableCount);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST_F(WindowTextsTest, TheDialogsMadePerUseShowNoStrayAmpersand)
{
    QStringList found;
    RunWithWindows([&] {
        const TClientServices services = ClientRegisterServices();
        // Each dialog is made only when its turn comes. The makers use fwMain, fwLocateClient and
        // FWDM, so they have to run inside the program's loop, and services, held by reference,
        // must outlive them.
        std::vector<std::function<QWidget*()>> makers = {
            [] { return new TfwClient(*fwLocateClient); },
            [&services] { return new TfmTransmitterInformation(services); },
            [&services] { return new TfmActiveForms(services); },
            [] { return new TfwPreferences(fwMain); },
            [] { return new TfwBackup(); },
            [] { return new TGDIDlg(); },
            [] { return new TLaserDlg(); },
            [] { return new TDotMatrixDlg(); },
            [] { return new TfmPDFOptions(); },
            [] { return new TfmW9Options(); },
            [] { return new TfmBulkTINReport(); },
            [] { return new TMemodg(); },
            [] { return new TfmExportOptions(); },
            [] { return new TPrinterSetupDialog(); },
            [] { return new TfmLocateFilers(); },
            [] { return new TfwRollForwardDlg(); },
            [] { return new TfrmAppend(); },
            [] { return new TMagViewer(); },
            [] { return new TfmFormsDivision(); },
            [] { return new Tfm4419Options(); },
            [] { return new TfmErrorLog(); },
            [] { return new TAboutFormwellDB(FWDM->ZOZEVidiRuroBase); },
            [] { return new TfmLoggedUsers(*FWDM, SessionState().SessionId); },
        };
        for (const auto& make : makers) {
            // The window is deleted at the end of each pass, before the next is made. It is not
            // shown here, so the check reads the texts it has once built, not those it would set
            // on being shown.
            std::unique_ptr<QWidget> window(make());
            found << StrayAmpersandsUnder(window.get());
        }
    });
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

} // namespace
