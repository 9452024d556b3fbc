/*
 * Drives the export options dialog through its public methods and button handlers, without showing
 * it. Fields move between an available and a selected list, and the selected ones go, with the
 * file name from a scripted save prompt, to an export handler that the test supplies. What the
 * dialog asks and reports is read back from the prompter.
 */
#include <gtest/gtest.h>

#include <QToolButton>
#include <QListWidget>
#include <QTemporaryDir>

#include "support/ScriptedPrompter.h"
#include "foundation/uExportOptions.h"
#include "platform/Abort.h"

namespace {

QStringList ExportOptionsItemsOf(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace

// A lone ? between blanks and a text with an unclosed quote both leave the earlier list as it was.
// Available fields are sorted, so Zip,Id,City comes back as City,Id,Zip.
TEST(ExportOptions, StoredListsReplaceTheDefaultsUnlessMarkedUnstored)
{
    TfmExportOptions dialog;
    dialog.SetTitle(QStringLiteral("Client (Filer)"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Client (Filer) Export Options"));
    dialog.SetAvailableFields(QStringLiteral("Zip,Id,City"));
    dialog.SetSelectedFields(QStringLiteral("Name1,Name2"));
    EXPECT_EQ(ExportOptionsItemsOf(dialog.SrcList), (QStringList{"City", "Id", "Zip"})); // kept sorted
    dialog.SetSelectedFields(QStringLiteral(" ? "));
    dialog.SetAvailableFields(QStringLiteral("\"Broken"));
    EXPECT_EQ(dialog.GetSelectedFields(), QStringLiteral("Name1,Name2"));
    EXPECT_EQ(dialog.GetAvailableFields(), QStringLiteral("City,Id,Zip"));
}

// Rows 1 and 3 hold B and D; moving from the bottom takes D first, so the chosen list reads D, B.
// Up then swaps B to the top, where it can't rise further and the Up button goes off.
TEST(ExportOptions, IncludeMovesSelectedFromTheBottomUpAndButtonsFollow)
{
    TfmExportOptions dialog;
    dialog.SetAvailableFields(QStringLiteral("A,B,C,D"));
    dialog.SetSelectedFields(QString());
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    dialog.SrcList->item(1)->setSelected(true);
    dialog.SrcList->item(3)->setSelected(true);
    dialog.IncludeBtnClick();
    EXPECT_EQ(ExportOptionsItemsOf(dialog.DstList), (QStringList{"D", "B"}));
    EXPECT_EQ(ExportOptionsItemsOf(dialog.SrcList), (QStringList{"A", "C"}));
    EXPECT_EQ(dialog.SrcList->currentRow(), 1); // the noted index, or the last when shorter
    EXPECT_TRUE(dialog.OKBtn->isEnabled());
    dialog.DstList->setCurrentRow(1);
    dialog.UpBtnClick();
    EXPECT_EQ(ExportOptionsItemsOf(dialog.DstList), (QStringList{"B", "D"}));
    EXPECT_FALSE(dialog.UpBtn->isEnabled());
    EXPECT_TRUE(dialog.DownBtn->isEnabled());
    dialog.ExcAllBtnClick();
    EXPECT_EQ(ExportOptionsItemsOf(dialog.SrcList), (QStringList{"A", "B", "C", "D"}));
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    // Unlike the move of selected rows, this keeps the order A to D. It empties the available
    // list, so there is nothing left to include.
    dialog.IncAllBtnClick();
    EXPECT_EQ(dialog.GetSelectedFields(), QStringLiteral("A,B,C,D"));
    EXPECT_FALSE(dialog.IncludeBtn->isEnabled());
}

// The handler here writes no file; it records its arguments. header starts as false, so true can
// come from the dialog alone.
TEST(ExportOptions, BeginAddsTheExtensionAndCallsTheHandler)
{
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
    TfmExportOptions dialog;
    dialog.SetFileName(QStringLiteral("FW2012 Client Master"));
    dialog.SetExportDir(dir.path());
    dialog.SetSelectedFields(QStringLiteral("Name1"));
    QString written;
    QStringList fields;
    bool header = false;
    dialog.SetOnExport([&](TfmExportOptions&, const QString& file, const QStringList& chosen, bool withHeader) {
        written = file;
        fields = chosen;
        header = withHeader;
    });
    prompter.AnswerFile(dir.filePath(QStringLiteral("clients")));
    dialog.OKBtnClick();
    EXPECT_EQ(written, dir.filePath(QStringLiteral("clients.csv")));
    EXPECT_EQ(fields, QStringList{QStringLiteral("Name1")});
    EXPECT_TRUE(header);
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Caption, QStringLiteral("Export complete"));
    ASSERT_EQ(prompter.FileRequests().size(), 1u);
    EXPECT_EQ(prompter.FileRequests()[0].Directory, dir.path());
    EXPECT_EQ(prompter.FileRequests()[0].FileName, QStringLiteral("FW2012 Client Master"));
}

// The exception passes out through OKBtnClick, so the completion message is not reached.
TEST(ExportOptions, FailedHandlerShowsNoCompletionBox)
{
    TScopedScriptedPrompter prompter;
    TfmExportOptions dialog;
    dialog.SetSelectedFields(QStringLiteral("Name1"));
    dialog.SetOnExport([](TfmExportOptions&, const QString&, const QStringList&, bool) { throw EAbort(); });
    prompter.AnswerFile(QStringLiteral("/tmp/never.csv"));
    EXPECT_THROW(dialog.OKBtnClick(), EAbort);
    EXPECT_EQ(prompter.Count(), 0);
}

TEST(ExportOptions, CancelledSaveDialogKeepsTheChooser)
{
    TScopedScriptedPrompter prompter;
    TfmExportOptions dialog;
    dialog.SetSelectedFields(QStringLiteral("Name1"));
    bool called = false;
    dialog.SetOnExport([&](TfmExportOptions&, const QString&, const QStringList&, bool) { called = true; });
    // Stands for a cancelled save dialog: the handler isn't called and the result stays 0, so the
    // chooser isn't accepted.
    prompter.AnswerFile(QString());
    dialog.OKBtnClick();
    EXPECT_FALSE(called);
    EXPECT_EQ(dialog.result(), 0);
}
