/*
 * Prints the top-level items of a tree widget as a table, drawing downward from a running vertical
 * position. Column widths are measured before the job starts, because they decide whether the page
 * turns to landscape; once the painter runs, line height, padding and column edges are worked out
 * again for the page in use. Each page opens with the title and header band and is closed by a
 * frame drawn around what was printed on it. Child items are not visited.
 */
#include "printing/PrintTListView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidget>
#include <vector>

#include "platform/PdfPrinter.h"

namespace {

// In the printer's device pixels, so its size on paper follows the resolution: one inch at 200
// dpi, a third of an inch at 600 dpi.
constexpr int kListMargin = 200;

// Column c spans Left[c] to Left[c + 1], so a hidden column has two equal edges. Widths 300, 0 and
// 500 with a padding of 50 give the edges 200, 550, 550 and 1100 before centring.
struct TListColumns {
    std::vector<int> Left;  // edge of each column; one more for the right edge
    std::vector<int> Width; // 0: hidden
    std::vector<Qt::Alignment> Align;
};

// One object serves one print: the page count starts at 0 and is not reset.
class TListPrinter {
public:
    TListPrinter(QPrinter& printer, const QString& title, const QTreeWidget& list, bool separators, bool grid,
                 int padding, bool centreFirst)
        : FPrinter(printer), FTitle(title), FList(list), FSeparators(separators), FGrid(grid),
          FPaddingCount(padding), FCentreFirst(centreFirst)
    {
    }

    bool Print()
    {
        const QPageLayout::Orientation orientation = FPrinter.pageLayout().orientation();
        MeasureColumns();
        // This is true just when the table does not fit: centring moves the edges by half the
        // spare room, which cannot carry the last one past the right margin.
        if (FColumns.Left.back() > FPrinter.width() - kListMargin && orientation != QPageLayout::Landscape)
            FPrinter.setPageOrientation(QPageLayout::Landscape);
        if (!BeginPrinterPainter(FPainter, FPrinter)) {
            // The printer belongs to the caller, so its orientation is put back on failure as well
            // as after the job.
            FPrinter.setPageOrientation(orientation);
            return false;
        }
        Measure();
        // The page may be landscape by now, so the edges are computed again from its new width;
        // the text widths stay as first measured.
        PlaceColumns();
        PageHeader();
        const int items = FList.topLevelItemCount();
        for (int i = 0; i < items; ++i) {
            const QTreeWidgetItem* item = FList.topLevelItem(i);
            for (int column = 0; column < int(FColumns.Width.size()); ++column)
                Cell(column, item->text(column));
            FY += FLineHeight;
            // The last row gets no separator, since the frame closes right below it.
            if (FSeparators && i < items - 1) {
                FPainter.drawLine(FColumns.Left.front(), FY, FColumns.Left.back(), FY);
                FY += FGap;
            }
            // Checked after a row is drawn; the test on i keeps a page with a header and no rows
            // from following the last item. The frame must be closed before the new page starts,
            // as it belongs to the current one.
            if (FY > FPrinter.height() - kListMargin && i < items - 1) {
                CloseFrame();
                PageHeader();
            }
        }
        CloseFrame();
        FPainter.end();
        FPrinter.setPageOrientation(orientation);
        return true;
    }

private:
    void Measure()
    {
        const QFontMetrics metrics(FPainter.font(), &FPrinter);
        FPadding = metrics.horizontalAdvance(QString(FPaddingCount + 1, u'W'));
        FLineHeight = metrics.height();
        FGap = FLineHeight / 5;
    }

    void MeasureColumns()
    {
        // Measured before the painter starts with the printer's default font.
        const QFontMetrics metrics(QFont(), &FPrinter);
        FPadding = metrics.horizontalAdvance(QString(FPaddingCount + 1, u'W'));
        const QTreeWidgetItem* header = FList.headerItem();
        const int columns = FList.columnCount();
        FColumns = {};
        for (int c = 0; c < columns; ++c) {
            // A column whose section has shrunk to zero counts as hidden too. Width 0 is the mark
            // the other methods test, so a column with no text at all is also left out.
            const bool hidden = FList.isColumnHidden(c) || FList.header()->sectionSize(c) <= 0;
            int width = hidden ? 0 : metrics.horizontalAdvance(header->text(c));
            for (int i = 0; !hidden && i < FList.topLevelItemCount(); ++i)
                width = qMax(width, metrics.horizontalAdvance(FList.topLevelItem(i)->text(c)));
            FColumns.Width.push_back(width);
            // The header's alignment governs the whole column, cells included; one with no
            // horizontal part falls through to left alignment in Cell.
            FColumns.Align.push_back(Qt::Alignment(header->textAlignment(c)) & Qt::AlignHorizontal_Mask);
        }
        PlaceColumns();
    }

    void PlaceColumns()
    {
        FColumns.Left.clear();
        int x = kListMargin;
        for (size_t c = 0; c < FColumns.Width.size(); ++c) {
            FColumns.Left.push_back(x);
            if (FColumns.Width[c] > 0)
                x += FColumns.Width[c] + FPadding;
        }
        FColumns.Left.push_back(x);
        // x already includes the left margin. On a page 2400 wide with x at 1800 the spare is 400,
        // so the edges move by 200 and 400 remains on both sides. Without spare room the table
        // stays at the left margin.
        const int spare = FPrinter.width() - x - kListMargin;
        if (spare > 0)
            for (int& edge : FColumns.Left)
                edge += spare / 2;
    }

    // Draws at the current FY without moving it; the caller advances once the whole row is done.
    // The padding lies left of left-aligned text and right of right-aligned text, and is shared by
    // both sides when centred.
    void Cell(int column, const QString& text)
    {
        if (FColumns.Width[size_t(column)] <= 0)
            return;
        const int left = FColumns.Left[size_t(column)];
        const int right = FColumns.Left[size_t(column) + 1];
        Qt::Alignment align = FColumns.Align[size_t(column)];
        if (column == 0 && FCentreFirst)
            align = Qt::AlignHCenter;
        if (align & Qt::AlignRight)
            FPainter.drawText(QRect(left, FY, right - left - FPadding, FLineHeight), Qt::AlignRight | Qt::AlignTop, text);
        else if (align & Qt::AlignHCenter)
            FPainter.drawText(QRect(left, FY, right - left, FLineHeight), Qt::AlignHCenter | Qt::AlignTop, text);
        else
            FPainter.drawText(QRect(left + FPadding, FY, qMax(0, right - left - FPadding), FLineHeight),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }

    void PageHeader()
    {
        ++FPage;
        // The painter already starts on the first page, so a new one is requested only from the
        // second on.
        if (FPage > 1)
            FPrinter.newPage();
        FY = kListMargin;
        FPainter.setBrush(Qt::white);
        FPainter.setPen(Qt::black);
        const int left = FColumns.Left.front();
        const int right = FColumns.Left.back();
        if (!FTitle.isEmpty()) {
            QFont bold = FPainter.font();
            // The plain font is kept and restored because the column widths were measured without
            // bold.
            const QFont plain = bold;
            bold.setBold(true);
            bold.setPointSize(bold.pointSize() + 1);
            FPainter.setFont(bold);
            const QString text = FPage == 1 ? FTitle : FTitle + QStringLiteral(" (%1)").arg(FPage);
            FPainter.drawText(QRect(left, FY, right - left, FLineHeight * 2), Qt::AlignHCenter | Qt::AlignTop, text);
            FPainter.setFont(plain);
            FY += FLineHeight + FGap;
        }
        // CloseFrame starts the frame here, so the title stays outside it.
        FHeaderTop = FY;
        const QColor silver(192, 192, 192);
        FPainter.setBrush(silver);
        FPainter.setPen(silver);
        FPainter.drawRect(QRect(left, FY, right - left, FLineHeight + 2 * FGap));
        FPainter.setPen(Qt::black);
        const int row = FY;
        FY += FGap;
        for (int c = 0; c < int(FColumns.Width.size()); ++c)
            Cell(c, FList.headerItem()->text(c));
        // With a line height of 50 and a gap of 10 the band is 70 high, its text starts 10 down
        // and the first row follows directly below.
        FY = row + FLineHeight + 2 * FGap;
        FPainter.setBrush(Qt::white);
    }

    void CloseFrame()
    {
        FY += FGap;
        // A filled rectangle would paint over the rows already on the page.
        FPainter.setBrush(Qt::NoBrush);
        FPainter.setPen(Qt::black);
        FPainter.drawRect(QRect(QPoint(FColumns.Left.front(), FHeaderTop), QPoint(FColumns.Left.back(), FY)));
        if (FGrid) {
            // The frame draws the right edge itself, so grid lines stop before the last visible
            // column. With widths 300, 0 and 500 a single line is drawn, at Left[1].
            int lastVisible = -1;
            for (int c = 0; c < int(FColumns.Width.size()); ++c)
                if (FColumns.Width[size_t(c)] > 0)
                    lastVisible = c;
            for (int c = 0; c < lastVisible; ++c)
                if (FColumns.Width[size_t(c)] > 0)
                    FPainter.drawLine(FColumns.Left[size_t(c) + 1], FHeaderTop, FColumns.Left[size_t(c) + 1], FY);
        }
        FPainter.setBrush(Qt::white);
    }

    QPrinter& FPrinter;
    QString FTitle;
    const QTreeWidget& FList;
    bool FSeparators, FGrid;
    int FPaddingCount;
    bool FCentreFirst;
    QPainter FPainter;
    TListColumns FColumns;
    int FPadding = 0, FLineHeight = 0, FGap = 0, FY = 0, FHeaderTop = 0, FPage = 0;
};

} // namespace

bool PrintListView(QPrinter& printer, const QString& title, const QTreeWidget& list, bool rowSeparators, bool grid,
                   int padding, bool centreFirstColumn)
{
    return TListPrinter(printer, title, list, rowSeparators, grid, padding, centreFirstColumn).Print();
}
