// The laser overlays read back: every item a copy prints over its overlay
// lies inside one of the overlay's boxes, in every slot of the page.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>

#include "RawStreamReader.h"
#include "forms/misc/MiscRawLayouts.h"
#include "frame/RawLayout.h"
#include "printing/PelmPrt.h"

namespace {

// A rectangle in the layouts' frame: tenth-inch columns and PCL rows.
struct TOverlayRect {
    double Left, Top, Right, Bottom;
};

bool OverlayRectsMeet(const TOverlayRect& a, const TOverlayRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

QByteArray OverlayPcl(const QString& name)
{
    QFile file(QStringLiteral(FW_OVERLAY_DIR "/%1.OVR").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return UnscrambleOverlay(file.readAll());
}

// The overlay's rules: ESC "&a" row "R", ESC "*p" dots "X", then ESC "*c"
// width "a" height "b0P" from that corner.
QList<TOverlayRect> OverlayRules(const QByteArray& pcl)
{
    QList<TOverlayRect> rules;
    double row = 0;
    double column = 0;
    for (const TPclToken& token : ReadPclTokens(pcl)) {
        const QByteArray& bytes = token.Bytes;
        if (!token.Escape || bytes.size() < 3)
            continue;
        const QByteArray value = bytes.mid(2, bytes.size() - 3);
        if (bytes.startsWith("&a") && bytes.endsWith('R'))
            row = value.toDouble();
        else if (bytes.startsWith("*p") && bytes.endsWith('X'))
            column = value.toDouble() / 30;
        else if (bytes.startsWith("*c") && bytes.endsWith("b0P")) {
            const QList<QByteArray> sizes = bytes.mid(2, bytes.size() - 5).split('a');
            rules.push_back({column, row, column + sizes.value(0).toDouble() / 30,
                             row + sizes.value(1).toDouble() / 50});
        }
    }
    return rules;
}

// The widest text an item prints, in characters of the 12-pitch font.
int OverlayItemWidth(const TRawItem& item)
{
    switch (item.Kind) {
    case TRawItemKind::Flag:
    case TRawItemKind::ClientFlag:
    case TRawItemKind::Mark:
        return 1;
    case TRawItemKind::Amount:
    case TRawItemKind::Count:
        return int(QByteArray(item.Mask).split(';').value(0).size());
    case TRawItemKind::PayerTin:
    case TRawItemKind::RecipientTin:
        return 11;
    case TRawItemKind::Telephone:
        return 14;
    case TRawItemKind::PayerLine:
    case TRawItemKind::RecipientLine:
        return item.Cut > 0 ? item.Cut : 40;
    default:
        return item.Cut > 0 ? item.Cut : 20;
    }
}

// The item's text from its cap height to its descent.
TOverlayRect OverlayItemExtent(const TRawItem& item, int slot, int linesPerForm)
{
    const double row = item.Row + slot * linesPerForm;
    return {item.Column, row - 0.6, item.Column + OverlayItemWidth(item) * 10.0 / 12, row + 0.15};
}

// Inside a box: crossed by no rule, and a rule on each of its four sides.
QString OverlayBoxFault(const TOverlayRect& text, const QList<TOverlayRect>& rules)
{
    bool left = false, right = false, above = false, below = false;
    for (const TOverlayRect& rule : rules) {
        if (OverlayRectsMeet(text, rule))
            return QStringLiteral("crosses a rule");
        const bool acrossLines = rule.Top <= text.Top && rule.Bottom >= text.Bottom;
        const bool acrossColumns = rule.Left <= text.Left && rule.Right >= text.Right;
        left = left || (acrossLines && rule.Right <= text.Left);
        right = right || (acrossLines && rule.Left >= text.Right);
        above = above || (acrossColumns && rule.Bottom <= text.Top);
        below = below || (acrossColumns && rule.Top >= text.Bottom);
    }
    if (!(left && right && above && below))
        return QStringLiteral("is not boxed in");
    return {};
}

struct TOverlayCase {
    const char* Name;
    const TRawLayouts& (*Layouts)();
    int Slots; // the instructions take the second slot
};

const TOverlayCase kOverlayCases[] = {
    {"MISB", MiscRawLayouts, 2}, {"MISBI", MiscRawLayouts, 1}, {"MISC", MiscRawLayouts, 2},
    {"MIS1", MiscRawLayouts, 2}, {"MIS2", MiscRawLayouts, 2},
};

class LaserOverlayTest : public testing::TestWithParam<TOverlayCase> {};

TEST_P(LaserOverlayTest, StartsWithTheResetAndThePageOfPreprintedPaper)
{
    const QByteArray pcl = OverlayPcl(QString::fromLatin1(GetParam().Name));
    ASSERT_FALSE(pcl.isEmpty()) << GetParam().Name;
    EXPECT_TRUE(pcl.startsWith("\x1b" "E" "\x1b" "&l1x2a0o0e66F" "\x1b" "&a0L" "\x1b" "&l8C"));
    EXPECT_FALSE(pcl.contains('\f'));
    EXPECT_EQ(pcl.count("\x1b" "E"), 1);
    EXPECT_GT(OverlayRules(pcl).size(), 40);
}

// Not yet true: the drawing follows copy A's grid, and the check marks of
// boxes CORRECTED, 9 and 2nd TIN, the telephone row's amounts and the state
// lines still stand on or over a rule of it.
TEST_P(LaserOverlayTest, DISABLED_EveryItemOverTheOverlayLiesInItsBox)
{
    const TOverlayCase& overlay = GetParam();
    const QList<TOverlayRect> rules = OverlayRules(OverlayPcl(QString::fromLatin1(overlay.Name)));
    ASSERT_GT(rules.size(), 40) << overlay.Name;
    const TRawPageLayout& laser = overlay.Layouts().Laser;
    int checked = 0;
    for (int slot = 0; slot < overlay.Slots; ++slot)
        for (const TRawItem& item : laser.Items) {
            if (!RawItemApplies(item, true, false))
                continue;
            const QString fault = OverlayBoxFault(OverlayItemExtent(item, slot, laser.LinesPerForm), rules);
            EXPECT_TRUE(fault.isEmpty()) << overlay.Name << " slot " << slot << ": item at row " << item.Row
                                         << ", column " << item.Column << " " << fault.toStdString();
            ++checked;
        }
    EXPECT_GT(checked, 30);
}

INSTANTIATE_TEST_SUITE_P(Misc, LaserOverlayTest, testing::ValuesIn(kOverlayCases),
                         [](const testing::TestParamInfo<TOverlayCase>& info) { return std::string(info.param.Name); });

} // namespace
