// The option dialogs of the text and IRSTAX imports.
#include "frame/uASCImportDialog.h"
#include "frame/uIRSTAX.h"
#include "frame/uTwoPass.h"
#include "frame/RollFwd.h"

#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Drives the import and roll forward dialogs through their public widgets, showing them without
// running a modal loop. Values set before a showing feed the labels and captions, and several
// tests then check which choices a new showing sets back. Where a scripted prompter is used it is
// created before the dialog, so it is in place from the dialog's construction until after its
// destruction. Accepting or rejecting ends a showing, and the same dialog can then be shown again.
TEST(TwoPass, VinOptionsForOneShowingThenTheDesignCaptionsAgain)
{
    TScopedScriptedPrompter prompter;
    TfmTwoPass dialog;
    int saved = 0;
    // Counts the calls of the hook. Accepting raises it to 1 and the later reject to 2, so the
    // settings are saved on both ways out.
    dialog.SaveImportSettings = [&] { ++saved; };
    // Has to come before show(), and holds for one showing: after accept() the mode is off, and
    // the next showing has the design captions and preselects item 0 instead of 1.
    dialog.UseVinOptions();
    dialog.show();
    EXPECT_EQ(dialog.rbAppend->text(), "Append &ALL VINS");
    EXPECT_EQ(dialog.rbRollup->text(), "Append &UNIQUE VINS");
    EXPECT_EQ(dialog.SelectedItem(), 1);
    EXPECT_FALSE(dialog.EraseExisting());
    dialog.chEraseExisting->setChecked(true);
    EXPECT_EQ(dialog.chEraseExisting->toolTip(), "Existing records will be erased prior to importing");
    dialog.accept();
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(dialog.VinMode());

    dialog.show();
    EXPECT_EQ(dialog.rbAppend->text(), "&Append");
    EXPECT_EQ(dialog.rbRollup->text(), "&Rollup (or Append)");
    EXPECT_EQ(dialog.SelectedItem(), 0);
    // The box was ticked in the first showing, so this proves that the erase choice is not carried
    // into the next import; the tooltip follows the box.
    EXPECT_FALSE(dialog.EraseExisting());
    EXPECT_EQ(dialog.chEraseExisting->toolTip(), "Existing records will NOT be erased prior to importing");
    dialog.reject();
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(prompter.Beeps().size(), 2u);
}

TEST(AscImportDialog, TheHelpButtonStandsUnderCancelClearOfTheTexts)
{
    TScopedScriptedPrompter prompter;
    TfmASCImportDialog dialog;
    dialog.SetTaxForm("1099-MISC");
    // The dialog must be shown first: isVisible() below is false for children of a window that
    // isn't shown.
    dialog.show();
    // Widgets may have different parents, and their own geometry is relative to the parent.
    // Mapping to the dialog makes the rectangles comparable.
    const auto place = [&dialog](const QWidget* widget) {
        return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    };
    const QRect help = place(dialog.bHelp);
    EXPECT_GT(help.top(), place(dialog.CancelBtn).bottom());
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible()) {
            EXPECT_FALSE(help.intersects(place(label))) << label->text().toStdString();
        }
    }
}

TEST(AscImportDialog, FilteringOfferedOnlyWhenTheClientHasLines)
{
    TScopedScriptedPrompter prompter;
    TfmASCImportDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Filtering Option");
    dialog.SetTaxForm("1099-MISC");
    dialog.SetImportFile("misc.csv");
    dialog.SetClientId("ABC");
    dialog.SetTotalCount(12);
    EXPECT_EQ(dialog.cbFiltered->text(), "Enable filtering for selected client \"ABC\"");
    EXPECT_EQ(dialog.lbImportFile->toolTip(), "Import File:~misc.csv");

    // A client without lines gets the filter unticked and disabled, with the all-records panel
    // unhidden and the label blinking. The dialog isn't shown in this test, hence isHidden(),
    // which tells a widget's own hidden state, and not isVisible().
    dialog.SetFilteredCount(0);
    EXPECT_FALSE(dialog.cbFiltered->isChecked());
    EXPECT_FALSE(dialog.cbFiltered->isEnabled());
    EXPECT_FALSE(dialog.pnAllRecords->isHidden());
    EXPECT_TRUE(dialog.FilteredLabelBlinks());
    EXPECT_FALSE(dialog.FilterByClient());

    // A later count above zero undoes all of that and ticks the filter by itself, so the order of
    // the two counts does not matter.
    dialog.SetFilteredCount(5);
    EXPECT_TRUE(dialog.FilterByClient());
    EXPECT_TRUE(dialog.cbFiltered->isEnabled());
    EXPECT_TRUE(dialog.pnAllRecords->isHidden());
    EXPECT_FALSE(dialog.FilteredLabelBlinks());
    // Unticking by hand brings the panel back although the client has lines: the panel follows the
    // box, not just the count.
    dialog.cbFiltered->setChecked(false);
    EXPECT_FALSE(dialog.pnAllRecords->isHidden());
}

TEST(IrstaxOptions, EveryShowingStartsWithAmountsIncluded)
{
    TScopedScriptedPrompter prompter;
    TfmIRSTAX dialog;
    dialog.SetARecordCount(2);
    dialog.SetBRecordCount(140);
    dialog.SetFileSpec("/home/preparer/IRS/IRSTAX");
    EXPECT_EQ(dialog.Label4->text(), "2");
    EXPECT_EQ(dialog.Label6->text(), "140");
    EXPECT_EQ(dialog.Label3->toolTip(), "/home/preparer/IRS/IRSTAX");
    dialog.show();
    EXPECT_TRUE(dialog.IncludePaymentInfo());
    // Unticked and then dismissed, so that the second showing has something to restore; without
    // this step the last check would pass even if show() reset nothing.
    dialog.chIncludePaymentInfo->setChecked(false);
    dialog.reject();
    dialog.show();
    EXPECT_TRUE(dialog.IncludePaymentInfo());
    dialog.reject();
}

// The W-2 window's EFW2 options derive from the IRSTAX options.
class TDerivedOptions : public TfmIRSTAX {
public:
    // The derived class adds its box to the inherited layout in its constructor, which requires
    // the base constructor to have built that layout already.
    TDerivedOptions() { OptionsLayout()->addWidget(new QCheckBox(QStringLiteral("extra"), this)); }
};

TEST(IrstaxOptions, StaysDerivable)
{
    TDerivedOptions dialog;
    // Two boxes are the inherited payment option and the extra one, so another check box in the
    // base dialog changes this number.
    EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), 2);
}

TEST(RollForwardOptions, EmptyPriorYearTableOffersOnlyCancel)
{
    TfwRollForwardDlg dialog(QStringLiteral("FW2011"));
    dialog.SetCaption("1099-MISC", "ABC");
    EXPECT_EQ(dialog.windowTitle(), "Roll Forward 1099-MISC for Filer \"ABC\"");
    // The blanks around the form name are there on purpose: GetFormName() below must return it
    // without them.
    dialog.Label2->setText(" 1099-MISC ");
    // The count reaches the dialog as label text and must be set before show(). With "0" the OK
    // button is off and the blinking message appears; with "12" in the second dialog OK is on, the
    // message is hidden and the zeroing box is ticked.
    dialog.Label6->setText("0");
    dialog.show();
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    EXPECT_EQ(dialog.Label7->text(), "There are no returns on file for 2011");
    EXPECT_FALSE(dialog.Label7->isHidden());
    EXPECT_TRUE(dialog.CountBlinks());
    EXPECT_FALSE(dialog.chZeroNumerics->isChecked());
    EXPECT_EQ(dialog.GetFormName(), "1099-MISC");
    dialog.reject();

    TfwRollForwardDlg other;
    other.Label2->setText("1099-INT");
    other.Label6->setText("12");
    other.show();
    EXPECT_TRUE(other.OKBtn->isEnabled());
    EXPECT_TRUE(other.chZeroNumerics->isChecked());
    EXPECT_TRUE(other.Label7->isHidden());
    other.reject();
}
