// The preferences dialog: what acts at once, what Apply stores and what the
// reload afterwards undoes; the offsets; the postal row and its lock.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <functional>

#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/FocusColor.h"
#include "foundation/PelmSystem.h"
#include "foundation/Toggler.h"
#include "platform/Abort.h"
#include "platform/Database.h"
#include "platform/PdfPrinter.h"
#include "platform/Table.h"
#include "shell/FWPref.h"
#include "shell/Main.h"
#include "foundation/ProgramSettings.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"
#include "MainWindowFixture.h"
#include "MainWindowAccess.h"

namespace {

// Drives the preferences dialog above a main window and watches the program's shared settings
// while it is open. A test brings the settings into a known state, calls Run with a page and a
// function that edits and ends the dialog, and then checks what is left. Some edits reach the
// settings at once and others wait for Apply; leaving without Apply brings the stored values back.
// The postal fields work on a database row instead, which typing locks. Settings, locale and
// printer are shared by the whole test program, so tests that change them for good put them back.
const QColor kPrefTestRed(255, 0, 0);
const QColor kPrefTestAqua(0, 255, 255);
// The place of red in the dialog's colour grid. Choosing it must give kPrefTestRed, so the two
// constants change together.
constexpr int kPrefTestRedIndex = 9;

class PreferencesTest : public TMainWindowFixture {
protected:
    // Runs the dialog on a page; the function fills and ends it.
    void Run(int page, std::function<void(TfwPreferences&)> fill)
    {
        // The handler stands in for the dialog's own loop: it shows the dialog, because the focus
        // and visibility checks need it on the screen, and returns the result that the function's
        // OK, Cancel or close has set.
        prompter.OnDialog([fill](QDialog& dialog) {
            auto& preferences = static_cast<TfwPreferences&>(dialog);
            preferences.show();
            fill(preferences);
            return dialog.result();
        });
        window->OpenPreferences(page);
    }
};

// Makes the same five edits in each case and ends the dialog in a different way. The edits survive
// exactly where an Apply went through, which is why Apply followed by Cancel counts as stored.
TEST_F(PreferencesTest, LiveChangesActAtOnceAndOnlyAnAppliedOneOutlivesTheDialog)
{
    struct TCase {
        const char* Name;
        int Page;
        std::function<void(TfwPreferences&)> End;
        bool Stored;
    };
    // Makes the foreground equal to the red background just chosen. It moves to the printer page
    // first, so that the jump back to the colour page and its grid is seen to come from the failed
    // check.
    const auto equalFocusColours = [](TfwPreferences& d) {
        d.ColorGrid->SetForegroundIndex(d.ColorGrid->BackgroundIndex());
        d.PageControl1->setCurrentIndex(TfwPreferences::Printers);
        // The failed check leaves through EAbort and the dialog stays open, so the case still has
        // to end it with Cancel.
        EXPECT_THROW(d.bApplyClick(), EAbort);
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabFocusColors);
        EXPECT_EQ(d.focusWidget(), d.ColorGrid);
        EXPECT_TRUE(d.isVisible()); // OK too keeps the dialog open
        EXPECT_THROW(d.bOkayClick(), EAbort);
        EXPECT_TRUE(d.isVisible());
        d.bCancelClick();
    };
    const auto equalHintColours = [](TfwPreferences& d) {
        // The colour value keeps red in its lowest byte, so 0x0000FF is the same colour as the Red
        // entry chosen next, and the two must clash.
        HintSettings().BalloonFontColor = 0x0000FF; // red text on ...
        d.HintColorCombo->setCurrentIndex(d.HintColorCombo->findText(QStringLiteral("Red")));
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice, so the test sends it itself.
        emit d.HintColorCombo->activated(d.HintColorCombo->currentIndex());
        d.PageControl1->setCurrentIndex(TfwPreferences::Offsets);
        EXPECT_THROW(d.bApplyClick(), EAbort);
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabDesktop);
        EXPECT_EQ(d.focusWidget(), d.HintColorCombo);
        d.bCancelClick();
    };
    const TCase cases[] = {
        {"Cancel", 1, [](TfwPreferences& d) { d.bCancelClick(); }, false},
        {"closing the window", 3, [](TfwPreferences& d) { d.reject(); }, false},
        {"Apply then Cancel", 2, [](TfwPreferences& d) { d.bApplyClick(); d.bCancelClick(); }, true},
        {"OK", 0, [](TfwPreferences& d) { d.bOkayClick(); }, true},
        {"error 1001", 1, equalFocusColours, false},
        {"error 1002", 0, equalHintColours, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        prompter.Clear();
        window->LoadSettings();
        // Shows that the previous case put its stored values back; without that the later
        // comparisons would prove nothing.
        ASSERT_EQ(ColorFromSetting(FocusColorSettings().FocusBGColor), kPrefTestAqua);
        // Noted before the dialog opens, because the outcome is checked as a flip of this value
        // and not as a fixed one.
        const bool enterIsTab = DesktopSettings().EnterIsTab;
        Run(c.Page, [&](TfwPreferences& d) {
            EXPECT_EQ(d.PageControl1->currentIndex(), c.Page);
            EXPECT_FALSE(d.Modified());
            d.ColorGrid->SetBackgroundIndex(kPrefTestRedIndex);
            EXPECT_EQ(MainChild<TFocusColor>(*window, "FocusColor1")->BackgroundColor, kPrefTestRed); // at once
            // The selected form decides which element the offset fields edit: row 0 goes to
            // GdiRowOffsets[0].
            d.listSupportedForms->setCurrentRow(0);
            d.edLaserRowOffset->setText(QStringLiteral("-.50"));
            // Setting the text does not leave the field, so the exit handler is called by hand. It
            // turns -.50 into -0.5 and stores that in the offsets at once.
            d.OffsetEditExit(d.edLaserRowOffset);
            EXPECT_EQ(PrintOffsets().GdiRowOffsets[0], -0.5); // GDI is the configuration
            d.trackbarShowTime->setValue(5);
            EXPECT_EQ(HintSettings().HintShowDelay, 5);
            d.GeneralBox(QStringLiteral("chEnterIsTab"))->click(); // waits for Apply
            EXPECT_EQ(DesktopSettings().EnterIsTab, enterIsTab);
            EXPECT_TRUE(d.Modified());
            c.End(d);
        });
        EXPECT_EQ(ColorFromSetting(FocusColorSettings().FocusBGColor), c.Stored ? kPrefTestRed : kPrefTestAqua);
        // The live control is checked beside the setting, because a reload that restored only the
        // setting would leave the window painting in red.
        EXPECT_EQ(MainChild<TFocusColor>(*window, "FocusColor1")->BackgroundColor, c.Stored ? kPrefTestRed : kPrefTestAqua);
        EXPECT_EQ(PrintOffsets().GdiRowOffsets[0], c.Stored ? -0.5 : 0.0);
        EXPECT_EQ(HintSettings().HintShowDelay, c.Stored ? 5 : 1);
        EXPECT_EQ(DesktopSettings().EnterIsTab, c.Stored ? !enterIsTab : enterIsTab);
        // The last digit of the case name picks the message: 1001 is the focus colours' error and
        // 1002 the hint colours'.
        if (QString(c.Name).startsWith(QStringLiteral("error"))) {
            EXPECT_EQ(prompter.Last().Text, QString(c.Name).endsWith(u'1')
                                                ? "Foreground (FG) and background (BG) colors must be unique."
                                                : "Hint foreground and background colors must be unique.");
        }
        // The stored values go back to their defaults for the next case.
        FocusColorSettings().FocusBGColor = ColorSetting(kPrefTestAqua);
        PrintOffsets().GdiRowOffsets[0] = 0;
        HintSettings().HintShowDelay = 1;
        DesktopSettings().EnterIsTab = enterIsTab;
        // Resetting the values in memory is not enough, since the next case begins with
        // LoadSettings, which reads the stored ones.
        window->SaveSettings(QStringLiteral("*"));
    }
}

// The value in memory is made to differ from the stored one. Had OK written the settings without a
// change, the flipped value would remain; instead the stored one comes back.
TEST_F(PreferencesTest, OkWithNothingChangedStoresNothing)
{
    window->LoadSettings();
    const bool stored = DesktopSettings().ConfirmDeletes;
    DesktopSettings().ConfirmDeletes = !stored; // shown by the dialog, but never stored
    Run(0, [](TfwPreferences& d) {
        EXPECT_FALSE(d.Modified());
        d.bOkayClick();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(DesktopSettings().ConfirmDeletes, stored);
}

TEST_F(PreferencesTest, OffsetsAreUsDecimalsWhateverTheLocale)
{
    // The text is copied because the pointer that setlocale returns may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct TCase {
        const char* Text;
        // No value means that the text is refused, which differs from the 0.0 of a blank field. So
        // 1,5 is refused even under a German locale, while 1e2 gives 100.
        std::optional<double> Value;
    };
    const TCase cases[] = {
        {"-.50", -0.5}, {"1.25", 1.25}, {"", 0.0}, {"  ", 0.0}, {"+.5", 0.5}, {"3", 3.0}, {"2.", 2.0},
        {"1e2", 100.0}, {"1,5", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ParseOffsetText(QLatin1String(c.Text)), c.Value) << c.Text;
    EXPECT_EQ(OffsetText(-0.5), "-0.5");
    // The sum is slightly more than 0.3 in binary, and the text must not show that rest. The next
    // value shows that large numbers get neither an exponent nor group separators.
    EXPECT_EQ(OffsetText(0.1 + 0.2), "0.3");
    EXPECT_EQ(OffsetText(1234567.125), "1234567.125");

    window->LoadSettings();
    PrinterSettings().ConfigLGD = u'D';
    // Form 4 gets a different value in each table, so the text in the field tells which table the
    // dialog is using.
    PrintOffsets().RowOffsets[4] = 1.5;
    PrintOffsets().GdiRowOffsets[4] = 2.25;
    Run(3, [](TfwPreferences& d) {
        d.listSupportedForms->setCurrentRow(4);
        // Dot matrix printing uses the PCL offsets.
        EXPECT_EQ(d.edLaserRowOffset->text(), "1.5");
        EXPECT_EQ(d.PageControl1->tabText(TfwPreferences::Offsets), "PCL Offsets");
        d.PrinterTypeGroup->button(1)->setChecked(true);
        // Checking a radio button from code does not emit idClicked, and that signal is what makes
        // the dialog change tables.
        emit d.PrinterTypeGroup->idClicked(1);
        EXPECT_EQ(d.edLaserRowOffset->text(), "2.25");
        EXPECT_EQ(d.PageControl1->tabText(TfwPreferences::Offsets), "GDI Offsets");

        // A refused text leaves the stored 2.25 alone, puts it back into the field and returns the
        // focus there.
        d.edLaserRowOffset->setText(QStringLiteral("1,5"));
        d.OffsetEditExit(d.edLaserRowOffset);
        EXPECT_EQ(PrintOffsets().GdiRowOffsets[4], 2.25);
        EXPECT_EQ(d.edLaserRowOffset->text(), "2.25"); // reverted
        EXPECT_EQ(d.focusWidget(), d.edLaserRowOffset);
        // An emptied field is not an error: it means zero, is stored as 0.0 and is shown again as
        // 0.
        d.edLaserColumnOffset->setText(QString());
        d.OffsetEditExit(d.edLaserColumnOffset);
        EXPECT_EQ(d.edLaserColumnOffset->text(), "0");
        EXPECT_EQ(PrintOffsets().GdiColOffsets[4], 0.0);
        d.bCancelClick();
    });
    EXPECT_EQ(prompter.Last().Text, "'1,5' is not a valid floating point value");
    // Both locales belong to the whole process and would otherwise change how later tests read and
    // write numbers.
    std::setlocale(LC_ALL, previous.c_str());
    QLocale::setDefault(QLocale::c());
}

// Follows the enabled controls through GDI, dot matrix and PCL in one open dialog. A printer
// choice acts at once.
TEST_F(PreferencesTest, PrinterChoicesAndTheConfigurationsEnabledStates)
{
    window->LoadSettings();
    PrinterSettings().ConfigLGD = u'G';
    Run(2, [](TfwPreferences& d) {
        EXPECT_TRUE(d.edVReg->isEnabled());
        EXPECT_FALSE(d.gbW2DotMatrix->isEnabled());
        EXPECT_FALSE(d.chAutomaticRelease->isEnabled());
        // Compared with the check box rather than a fixed state, so the rule is tested whatever
        // the stored choice is.
        EXPECT_EQ(d.edBatchSize->isEnabled(), d.chNewJobPerPage->isChecked());
        const int pdf = d.coFormPrinter->findText(PdfPrinterName);
        ASSERT_GE(pdf, 0); // the PDF printer is always offered
        d.coFormPrinter->setCurrentIndex(pdf);
        emit d.coFormPrinter->activated(pdf);
        EXPECT_EQ(PrinterSettings().GDIForm, PdfPrinterName); // at once

        d.ConfigureForGroup->button(1)->click(); // dot matrix
        EXPECT_TRUE(d.gbW2DotMatrix->isEnabled());
        EXPECT_FALSE(d.edVReg->isEnabled());
        EXPECT_FALSE(d.chAdjustClipping->isEnabled());
        d.ConfigureForGroup->button(0)->click(); // PCL
        EXPECT_TRUE(d.chAutomaticDownload->isEnabled());
        d.bOkayClick();
    });
    // PCL was the last button clicked before OK, and it is stored as the letter L; the dot matrix
    // choice in between leaves no trace.
    EXPECT_EQ(PrinterSettings().ConfigLGD, u'L');
    EXPECT_EQ(PrinterSettings().GDIForm, PdfPrinterName);
}

// The caption names the present state and what a click would do, so it changes together with the
// setting.
TEST_F(PreferencesTest, HintsCanBeSwitchedOffAndTheFontColourIsAskedAfterTheFont)
{
    window->LoadSettings();
    Run(0, [this](TfwPreferences& d) {
        EXPECT_EQ(d.chHintsDisabled->Caption(), "Enabled (Click to &Disable)");
        d.chHintsDisabled->SetChecked(true);
        emit d.chHintsDisabled->clicked();
        EXPECT_FALSE(HintSettings().HintsEnabled); // at once
        EXPECT_EQ(d.chHintsDisabled->Caption(), "Disabled (Click to &Enable)");
        EXPECT_FALSE(d.coHintShape->isEnabled());
        EXPECT_FALSE(d.sbStyle[0]->isEnabled());
        // The switch itself must stay enabled when the other hint controls go grey, or hints could
        // not be turned on again.
        EXPECT_TRUE(d.chHintsDisabled->isEnabled());
        EXPECT_TRUE(d.lbTestHints->text().startsWith(QStringLiteral("TEST (rest your mouse here for 1 sec)")));

        // The answers are used in the order they are queued: the font dialog is accepted first,
        // and only then is the colour dialog asked and refused.
        prompter.OnDialog([](QDialog& fonts) {
            EXPECT_EQ(fonts.objectName(), "HintFontDialog");
            return int(QDialog::Accepted);
        });
        prompter.OnDialog([](QDialog& colors) {
            EXPECT_EQ(colors.objectName(), "HintFontColorDialog");
            return int(QDialog::Rejected);
        });
        d.bHintFontClick();
        // The first dialog recorded is the preferences dialog itself, still open at this point, so
        // it is skipped.
        EXPECT_EQ(prompter.Dialogs().mid(1), (QStringList{"HintFontDialog", "HintFontColorDialog"}));
        d.bOkayClick();
    });
    EXPECT_FALSE(HintSettings().HintsEnabled);
}

TEST_F(PreferencesTest, TypingAPostalFieldLocksTheRowUntilApplyOrCancel)
{
    ASSERT_TRUE(FWDM->Indicia.Active());
    // A second connection to the same data file plays another station, since a row lock shows only
    // from outside the connection that holds it.
    TDatabase station(SessionState().DatabasePath);
    station.open();
    TTable other(&station);
    other.SetTableName(QStringLiteral("Indicia"));
    other.Open();
    // Sends real key presses, because typing is what starts the edit of the row. The key is worked
    // out from the digit, 7 giving Key_0 + 7, so the text may hold digits only.
    const auto type = [](QWidget* edit, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
        }
    };

    Run(4, [&](TfwPreferences& d) {
        d.edIMBMID->selectAll();
        type(d.edIMBMID, QStringLiteral("123456"));
        EXPECT_EQ(FWDM->Indicia.State(), TDataSetState::Edit);
        EXPECT_TRUE(d.Modified());
        EXPECT_THROW(other.Edit(), std::exception); // the other station waits
        d.bCancelClick();
    });
    EXPECT_EQ(FWDM->Indicia.State(), TDataSetState::Browse);
    // Would throw, as it did while the dialog was open, if Cancel had left the row locked.
    other.Edit(); // free again
    other.Cancel();

    Run(4, [&](TfwPreferences& d) {
        d.edIMBMID->selectAll();
        type(d.edIMBMID, QStringLiteral("901234567"));
        d.bOkayClick();
    });
    EXPECT_EQ(FWDM->Indicia.State(), TDataSetState::Browse);
    // The other connection has to read the row again before it can see what OK stored.
    other.Refresh();
    EXPECT_EQ(other.FieldByName(QStringLiteral("IMBMID")).AsString(), "901234567");
    EXPECT_EQ(ImbMailerId, "901234567");

    // A row the other station holds: the data module's handler tells why and nothing changes.
    other.Edit();
    prompter.Clear();
    prompter.SetDefaultAnswer(idCancel);
    Run(4, [&](TfwPreferences& d) {
        d.edIMBMID->selectAll();
        type(d.edIMBMID, QStringLiteral("1"));
        EXPECT_NE(FWDM->Indicia.State(), TDataSetState::Edit);
        // The whole text was selected, so an accepted key would have left just 1. The old number
        // shows that the key was dropped.
        EXPECT_EQ(d.edIMBMID->text(), "901234567");
        d.bCancelClick();
    });
    EXPECT_TRUE(prompter.Texts().join(u' ').contains(QStringLiteral("locked"), Qt::CaseInsensitive))
        << prompter.Texts().join(u'|').toStdString();
    other.Cancel();
}

TEST_F(PreferencesTest, TheClippingRectangleIsPrintedOnThePrinterChosen)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("clip.pdf"));
    Run(2, [&](TfwPreferences& d) {
        // Takes the place of the print setup dialog and turns the chosen printer into a PDF file
        // in the temporary folder.
        prompter.OnPrintSetup([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        d.bPrintClipRectangleClick();
        ProgramPrinter().setOutputFileName(QString()); // the next tests print where they choose
        ProgramPrinter().setOutputFormat(QPrinter::NativeFormat);
        d.bCancelClick();
    });
    EXPECT_EQ(prompter.PrintSetups(), QStringList{"Print a Clipping Rectangle"});
    EXPECT_EQ(prompter.Last().Text, "A clipping rectangle is now printing on the designated printer.");
    // A missing file also has size 0, so this one check shows that the file was made and written
    // to.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

} // namespace
