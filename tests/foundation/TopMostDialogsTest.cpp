/*
 * Checks that TopMostDialog() follows the dialog shown last and returns null once that one is
 * hidden, rejected or destroyed, and that each dialog starts in the right mode.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/TopMostDialogs.h"

TEST(TopMostDialogs, ShownDialogIsTheTopMostUntilHidden)
{
    TTopMostOpenDialog open;
    TTopMostFontDialog font;
    EXPECT_EQ(TopMostDialog(), nullptr);
    open.show();
    EXPECT_EQ(TopMostDialog(), &open);
    font.show();
    EXPECT_EQ(TopMostDialog(), &font);
    open.hide(); // not the top-most one: changes nothing
    EXPECT_EQ(TopMostDialog(), &font);
    // The other dialog was hidden before, so nothing is left to report.
    font.reject();
    EXPECT_EQ(TopMostDialog(), nullptr);
}

TEST(TopMostDialogs, DestroyedDialogIsForgotten)
{
    auto save = std::make_unique<TTopMostSaveDialog>();
    save->show();
    EXPECT_EQ(TopMostDialog(), save.get());
    // The dialog is destroyed while still shown; a pointer kept after this would dangle.
    save.reset();
    EXPECT_EQ(TopMostDialog(), nullptr);
}

TEST(TopMostDialogs, KindsOfTheDialogs)
{
    TTopMostOpenDialog open;
    TTopMostSaveDialog save;
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    // Page range and print to file must be off in this dialog.
    TTopMostPrinterSetupDialog setup;
    EXPECT_FALSE(setup.testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_FALSE(setup.testOption(QAbstractPrintDialog::PrintToFile));
    setup.show();
    EXPECT_EQ(TopMostDialog(), &setup);
    setup.hide();
    EXPECT_EQ(TopMostDialog(), nullptr);
}
