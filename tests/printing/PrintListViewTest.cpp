// Printing a list as a table: pages, titles, hidden columns, orientation.
#include "printing/PrintTListView.h"

#include "support/QtPrinters.h"

#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QString PdfPages(const QString& file)
{
    QProcess process;
    process.start("pdftotext", {"-layout", file, "-"});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void Fill(QTreeWidget& list, int rows, int columns)
{
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << QStringLiteral("Col%1").arg(c);
    list.setHeaderLabels(headers);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << QStringLiteral("R%1C%2").arg(r).arg(c);
        new QTreeWidgetItem(&list, cells);
    }
}

} // namespace

TEST(PrintListView, PagesCarryTheNumberedTitleAndHiddenColumnsStayOut)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFileName(dir.filePath("list.pdf"));
    QTreeWidget list;
    Fill(list, 150, 4);
    list.setColumnHidden(2, true);
    PrintListView(printer, "Filers Who Issued", list, true, true, 1, false);
    const QString text = PdfPages(dir.filePath("list.pdf"));
    EXPECT_TRUE(text.contains("Filers Who Issued")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Filers Who Issued (2)"));
    EXPECT_TRUE(text.contains("R149C3"));
    EXPECT_FALSE(text.contains("R0C2"));
    EXPECT_FALSE(text.contains("Col2"));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(PrintListView, TooWideForPortraitPrintsLandscapeAndRestores)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFileName(dir.filePath("wide.pdf"));
    QTreeWidget list;
    Fill(list, 3, 14);
    for (int r = 0; r < 3; ++r)
        list.topLevelItem(r)->setText(13, QString(30, u'M'));
    PrintListView(printer, QString(), list, false, false, 2, true);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QProcess info;
    info.start("pdfinfo", {dir.filePath("wide.pdf")});
    info.waitForFinished(-1);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains("792 x 612")) << out.toStdString();
}
