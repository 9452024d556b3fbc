#pragma once
// The reports of the form windows read from their generated pages: a form's
// table in a temporary database, rows added by field name, and the texts and
// positions of the page items.
#include "foundation/FormTables.h"
#include "platform/Field.h"
#include "platform/Report.h"
#include "platform/Table.h"
#include "support/QtPrinters.h"
#include "support/TempDatabase.h"
#include "frame/ControlReport.h"

#include <QApplication>
#include <QDate>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <span>

#include "foundation/QRPrev.h"

#include <gtest/gtest.h>

inline constexpr qreal kReportLeftMargin = 0.5;
inline constexpr qint64 kReportUnit = 10000;

using TReportValues = std::vector<std::pair<const char*, QVariant>>;

// The client every report test prints for.
inline TControlClient ReportClient()
{
    TControlClient client;
    client.Name1 = QStringLiteral(" ACME PAY ");
    client.ClientId = QStringLiteral("ACME");
    client.TaxYear = QStringLiteral("2012");
    client.Tin = QStringLiteral("123456789");
    client.TinType = QStringLiteral("EIN");
    return client;
}

// Every text of every page, empty ones left out.
inline QStringList ReportTexts(const TReport& report)
{
    QStringList texts;
    for (int page = 1; page <= report.PageCount(); ++page)
        texts += report.Page(page).Texts();
    texts.removeAll(QString());
    return texts;
}

// The nth text item of page 1 that reads `text`.
inline const TReportPageItem* ReportItem(const TReport& report, const QString& text, int nth = 0)
{
    for (const TReportPageItem& item : report.Page(1).Items())
        if (item.ItemKind == TReportPageItem::Kind::Text && item.Text == text && nth-- == 0)
            return &item;
    return nullptr;
}

// The text of a printed PDF file, each line's runs of blanks made one.
inline QStringList PrintedPdfLines(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (const QString simple = line.simplified(); !simple.isEmpty())
            lines << simple;
    return lines;
}

// A money value in units, so a test never goes through a double.
inline QVariant ReportMoney(qint64 units) { return QVariant::fromValue(units); }

class ReportPagesTest : public ::testing::Test {
protected:
    void Open(void (*create)(TDatabase&, const QString&), const QString& prefix)
    {
        create(FTemp.Db(), QStringLiteral("ACME"));
        FTable.SetDatabase(&FTemp.Db());
        FTable.SetTableName(prefix + QStringLiteral("ACME"));
        FTable.SetIndexName(QStringLiteral("IX_DEFAULT"));
        FTable.Open();
    }

    void Add(const TReportValues& values)
    {
        FTable.Append();
        for (const auto& [name, value] : values) {
            TField& field = FTable.FieldByName(QLatin1String(name));
            if (value.typeId() == QMetaType::LongLong)
                field.SetAsCurrency(value.toLongLong());
            else if (value.typeId() == QMetaType::Bool)
                field.SetAsBoolean(value.toBool());
            else if (value.typeId() == QMetaType::QDate)
                field.SetAsDate(value.toDate());
            else if (value.typeId() == QMetaType::Int)
                field.SetAsInteger(value.toInt());
            else
                field.SetAsString(value.toString());
        }
        FTable.Post();
    }

    static TControlClient Client() { return ReportClient(); }
    static QStringList Texts(const TReport& report) { return ReportTexts(report); }
    static const TReportPageItem* Item(const TReport& report, const QString& text, int nth = 0)
    {
        return ReportItem(report, text, nth);
    }

    TTempDatabase FTemp;
    TTable FTable;
};

// A cell expected on the page: its text, where it starts (or, right-aligned,
// ends) and its line below the block's first.
struct TReportCell {
    const char* Text;
    qreal X;
    bool Right;
    int Line;
};

inline void ExpectReportCells(const TReport& report, const TReportPageItem* anchor, qreal first, qreal line,
                 std::span<const TReportCell> cells, qreal leftMargin = kReportLeftMargin)
{
    ASSERT_NE(anchor, nullptr);
    for (const TReportCell& cell : cells) {
        const QString text = QString::fromLatin1(cell.Text);
        const TReportPageItem* found = nullptr;
        const qreal top = anchor->Rect.top() + (cell.Line <= 1 ? 0 : first + (cell.Line - 2) * line);
        for (const TReportPageItem& item : report.Page(1).Items())
            if (item.ItemKind == TReportPageItem::Kind::Text && item.Text == text && qAbs(item.Rect.top() - top) < 1e-6)
                found = &item;
        ASSERT_NE(found, nullptr) << cell.Text << " on line " << cell.Line;
        const qreal x = cell.Right ? found->Rect.right() : found->Rect.left();
        EXPECT_NEAR(x, leftMargin + cell.X, 1e-6) << cell.Text;
        EXPECT_EQ(bool(found->Flags & Qt::AlignRight), cell.Right) << cell.Text;
    }
}

// A text expected in a return's block; an empty text: nothing printed there.
using TBlockText = TReportCell;

struct TBlockCase {
    const char* Name1; // the block's anchor, printed on line 1
    TReportValues Row;
    std::vector<TBlockText> Texts;
};

// Where a report's bands start on the page: a band of the form's own width is centred.
inline qreal ReportBandLeft(const TControlReportDescription& description)
{
    return description.BandWidth > 0 ? (8.5 - description.BandWidth) / 2 : kReportLeftMargin;
}

// The texts of the page holding `anchor` that stand at a block cell; the
// report's empty labels drop out. The first line may be taller than the rest.
inline QString BlockTextAt(const TReport& report, const QString& anchor, qreal addressX, qreal lineHeight,
                    const TBlockText& cell, qreal firstLineHeight = -1, qreal leftMargin = kReportLeftMargin)
{
    const qreal first = firstLineHeight < 0 ? lineHeight : firstLineHeight;
    for (int page = 1; page <= report.PageCount(); ++page) {
        const std::vector<TReportPageItem>& items = report.Page(page).Items();
        const auto found = std::find_if(items.begin(), items.end(), [&](const TReportPageItem& item) {
            return item.Text == anchor && qAbs(item.Rect.left() - leftMargin - addressX) < 1e-6;
        });
        if (found == items.end())
            continue;
        const qreal top = found->Rect.top() + (cell.Line <= 1 ? 0 : first + (cell.Line - 2) * lineHeight);
        QStringList texts;
        for (const TReportPageItem& item : items) {
            const qreal x = cell.Right ? item.Rect.right() : item.Rect.left();
            if (item.ItemKind == TReportPageItem::Kind::Text && !item.Text.isEmpty()
                && qAbs(item.Rect.top() - top) < 1e-6 && qAbs(x - leftMargin - cell.X) < 1e-6)
                texts << item.Text;
        }
        return texts.join(u'|');
    }
    ADD_FAILURE() << "no block " << anchor.toStdString();
    return {};
}

// Each case a return whose block holds its texts.
class ReportBlocksTest : public ReportPagesTest {
protected:
    void ExpectBlocks(const TControlReportDescription& description, std::span<const TBlockCase> cases,
                      bool truncateTins = false)
    {
        for (const TBlockCase& c : cases) {
            TReportValues row = c.Row;
            row.emplace_back("Name1", c.Name1);
            Add(row);
        }
        TrptControl report(description, FTable, Client());
        report.SetTruncateTins(truncateTins);
        report.Report.Prepare();
        for (const TBlockCase& c : cases)
            for (const TBlockText& cell : c.Texts)
                EXPECT_EQ(BlockTextAt(report.Report, QLatin1String(c.Name1), description.AddressX, description.LineHeight,
                                      cell, description.FirstLineHeight, ReportBandLeft(description)),
                          QLatin1String(cell.Text))
                    << c.Name1 << ", line " << cell.Line << " at " << cell.X;
    }
};

// Runs a report command; once its preview holds every page, `whileOpen` runs
// with the preview still open, which is then closed. False when it never ran.
inline bool WhileReportPreviewOpen(const std::function<void()>& command, const std::function<void()>& whileOpen)
{
    bool ran = false;
    std::function<void()> poll = [&] {
        TrptPreview* preview = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<TrptPreview*>(widget); shown && shown->isVisible())
                preview = shown;
        if (!preview || !preview->Completed()) {
            QTimer::singleShot(10, poll);
            return;
        }
        ran = true;
        whileOpen();
        preview->sbCloseClick();
    };
    QTimer::singleShot(0, poll);
    command();
    return ran;
}
