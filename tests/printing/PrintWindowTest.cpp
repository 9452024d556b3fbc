// The screen print of a window.
#include "printing/PrtWin.h"
#include "printing/Prtwindlg.h"

#include "platform/PdfPrinter.h"
#include "support/QtPrinters.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PrintWindow, PrintsTheWindowImageOnThePdfPrinter)
{
    TScopedConfigHome config;
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
    TPdfPrinterValues values;
    values.BypassSaveAs = true;
    values.OutputFile = dir.filePath("screen.pdf");
    WritePdfPrinterValues(values);
    ForgetPdfPrinterRun();

    QWidget window;
    window.setWindowTitle("1099-MISC Miscellaneous Income");
    window.resize(400, 300);
    TPrintWindowDialog dialog(&window);
    dialog.Printer = PdfPrinterName;
    QString shownTitle;
    prompter.OnDialog([&](QDialog& d) {
        auto& print = static_cast<TPrintWindow&>(d);
        shownTitle = print.gbWindowToPrint->title() + "|" + print.lbPrinterToUse->text();
        print.accept();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(shownTitle, " 1099-MISC Miscellaneous Income |DAZOVIR");
    QFile pdf(values.OutputFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(prompter.Count(), 0);

    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(dialog.Execute());
}
