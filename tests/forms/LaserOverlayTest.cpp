// The laser overlays read back: every item a copy prints over its overlay
// lies inside one of the overlay's boxes, in every slot of the page.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <algorithm>

#include "RawStreamReader.h"
#include "foundation/FixedTables.h"
#include "foundation/FormTables.h"
#include "forms/div/DivRawLayouts.h"
#include "forms/int/IntRawLayouts.h"
#include "forms/k/KRawLayouts.h"
#include "forms/misc/MiscRawLayouts.h"
#include "frame/RawLayout.h"
#include "printing/Lsrprt.h"
#include "printing/PelmPrt.h"
#include "printing/PrintOptionsDlg.h"
#include "shell/Settings.h"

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

// What the overlay draws: rules (ESC "&a" row "R", ESC "*p" dots "X", then
// ESC "*c" width "a" height "b0P" from that corner) and the rows of its texts.
struct TOverlayDrawing {
    QList<TOverlayRect> Rules;
    QList<double> TextRows;
};

TOverlayDrawing OverlayDrawing(const QByteArray& pcl)
{
    TOverlayDrawing drawing;
    double row = 0;
    double column = 0;
    for (const TPclToken& token : ReadPclTokens(pcl)) {
        const QByteArray& bytes = token.Bytes;
        if (!token.Escape) {
            drawing.TextRows << row;
            continue;
        }
        if (bytes.size() < 3)
            continue;
        const QByteArray value = bytes.mid(2, bytes.size() - 3);
        if (bytes.startsWith("&a") && bytes.endsWith('R'))
            row = value.toDouble();
        else if (bytes.startsWith("*p") && bytes.endsWith('X'))
            column = value.toDouble() / 30;
        else if (bytes.startsWith("*c") && bytes.endsWith("b0P")) {
            const QList<QByteArray> sizes = bytes.mid(2, bytes.size() - 5).split('a');
            drawing.Rules.push_back({column, row, column + sizes.value(0).toDouble() / 30,
                                     row + sizes.value(1).toDouble() / 50});
        }
    }
    return drawing;
}

QList<TOverlayRect> OverlayRules(const QByteArray& pcl)
{
    return OverlayDrawing(pcl).Rules;
}

struct TOverlayCase {
    const char* Name;
    const TRawLayouts& (*Layouts)();
    TTableDef (*Table)(const QString& clientId);
    int Slots; // forms drawn on the page; 1: the copy and its instructions
};

// The longest text a field holds: its size in the form's table or the
// client's; the calculated fields are the window's (the state number is the
// client's state ID).
int OverlayFieldSize(const TOverlayCase& overlay, const QString& field)
{
    for (const TTableDef& table : {overlay.Table(QString()), ClientTableDef()})
        for (const TFieldDef& def : table.Fields)
            if (def.Name == field)
                return def.Size;
    const QList<QPair<QString, int>> calculated = {
        {"PSENameToUse", 40}, {"PSEPhoneToUse", 15}, {"PayerState1Number", 15}};
    for (const auto& [name, size] : calculated)
        if (name == field)
            return size;
    ADD_FAILURE() << "no size for " << field.toStdString();
    return 40;
}

int OverlayCut(int size, int cut)
{
    return cut > 0 ? std::min(size, cut) : size;
}

// The widest text an item prints, in columns of the 12-pitch font.
double OverlayItemWidth(const TOverlayCase& overlay, const TRawItem& item)
{
    constexpr double column = 10.0 / 12;
    switch (item.Kind) {
    case TRawItemKind::Flag:
    case TRawItemKind::ClientFlag:
    case TRawItemKind::Mark:
        return column;
    case TRawItemKind::Amount:
    case TRawItemKind::Count:
        return QByteArray(item.Mask).split(';').value(0).size() * column;
    case TRawItemKind::PayerTin:
    case TRawItemKind::RecipientTin:
        return 11 * column;
    case TRawItemKind::Telephone: // the telephone, "/" and the contact
        return 36 * column;
    case TRawItemKind::StateNumber: // up to 10 characters, longer ones in the 16.67-pitch font
        return std::max(10 * column, OverlayFieldSize(overlay, QLatin1String(item.Field)) * 0.6);
    case TRawItemKind::PaddedText:
        return item.Line * column;
    case TRawItemKind::Text:
    case TRawItemKind::ClientText:
    case TRawItemKind::TrimmedClientText:
        return OverlayCut(OverlayFieldSize(overlay, QLatin1String(item.Field)), item.Cut) * column;
    default: // the address lines
        return OverlayCut(40, item.Cut) * column;
    }
}

// The item's text from its cap height to its descent.
TOverlayRect OverlayItemExtent(const TOverlayCase& overlay, const TRawItem& item, double row)
{
    return {item.Column, row - 0.6, item.Column + OverlayItemWidth(overlay, item), row + 0.15};
}

// Inside a box: crossed by no rule, and a rule on each of its four sides.
QString OverlayBoxFault(const TOverlayRect& text, const QList<TOverlayRect>& rules)
{
    bool left = false, right = false, above = false, below = false;
    for (const TOverlayRect& rule : rules) {
        if (OverlayRectsMeet(text, rule))
            return QStringLiteral("crosses the rule from column %1, row %2 to column %3, row %4")
                .arg(rule.Left).arg(rule.Top).arg(rule.Right).arg(rule.Bottom);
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

const TOverlayCase kOverlayCases[] = {
    {"MISB", MiscRawLayouts, Create1099MISCTableDef, 2},
    {"MISBI", MiscRawLayouts, Create1099MISCTableDef, 1},
    {"MISC", MiscRawLayouts, Create1099MISCTableDef, 2},
    {"MIS1", MiscRawLayouts, Create1099MISCTableDef, 2},
    {"MIS2", MiscRawLayouts, Create1099MISCTableDef, 2},
    {"DIVB", DivRawLayouts, Create1099DIVTableDef, 2},
    {"DIVBI", DivRawLayouts, Create1099DIVTableDef, 1},
    {"DIVC", DivRawLayouts, Create1099DIVTableDef, 2},
    {"INTB", IntRawLayouts, Create1099INTTableDef, 3},
    {"INTBI", IntRawLayouts, Create1099INTTableDef, 1},
    {"INTC", IntRawLayouts, Create1099INTTableDef, 3},
    {"KB", KRawLayouts, Create1099KTableDef, 2},
    {"KBI", KRawLayouts, Create1099KTableDef, 1},
    {"KC", KRawLayouts, Create1099KTableDef, 2},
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

// Two forms a page (three of 1099-INT), each in its slot, or the copy with
// its instructions below; nothing off the letter page.
TEST_P(LaserOverlayTest, DrawsAFormInEverySlotOfTheLetterPage)
{
    const TOverlayCase& overlay = GetParam();
    const TOverlayDrawing drawing = OverlayDrawing(OverlayPcl(QString::fromLatin1(overlay.Name)));
    const int lines = overlay.Layouts().Laser.LinesPerForm;
    const int pageSlots = 66 / lines;
    QList<int> rulesInSlot(pageSlots), textsInSlot(pageSlots);
    for (const TOverlayRect& rule : drawing.Rules) {
        EXPECT_TRUE(rule.Left >= 0 && rule.Right <= 80 && rule.Top >= 0 && rule.Bottom <= 66) << overlay.Name;
        ++rulesInSlot[std::clamp(int(rule.Top / lines), 0, pageSlots - 1)];
    }
    for (double row : drawing.TextRows)
        ++textsInSlot[std::clamp(int(row / lines), 0, pageSlots - 1)];
    for (int slot = 0; slot < pageSlots; ++slot) {
        const bool copy = slot < overlay.Slots;
        EXPECT_EQ(rulesInSlot[slot] > 40, copy) << overlay.Name << " slot " << slot;
        EXPECT_EQ(textsInSlot[slot] > 20, copy || slot == 1) << overlay.Name << " slot " << slot;
    }
}

TEST_P(LaserOverlayTest, EveryItemOverTheOverlayLiesInItsBox)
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
            const double row = item.Row + slot * laser.LinesPerForm;
            const QString fault = OverlayBoxFault(OverlayItemExtent(overlay, item, row), rules);
            EXPECT_TRUE(fault.isEmpty()) << overlay.Name << " slot " << slot << ": item at row " << item.Row
                                         << ", column " << item.Column << " " << fault.toStdString();
            ++checked;
        }
    EXPECT_GT(checked, 25 * overlay.Slots);
}

INSTANTIATE_TEST_SUITE_P(Overlays, LaserOverlayTest, testing::ValuesIn(kOverlayCases),
                         [](const testing::TestParamInfo<TOverlayCase>& info) { return std::string(info.param.Name); });

// The print dialog hands the run each overlay as a file of the program's
// FORMS/2012 folder: the build packs every one of the four forms there.
TEST(LaserOverlays, TheDialogFindsEveryOverlayTheBuildPacks)
{
    const QString saved = ProgramDir;
    ProgramDir = QDir::cleanPath(QStringLiteral(FW_OVERLAY_DIR "/../.."));
    QStringList offered;
    for (const char* form : {"1099-MISC", "1099-DIV", "1099-INT", "1099-K"}) {
        TLaserDlg dialog;
        EXPECT_TRUE(dialog.SetupForForm(QLatin1String(form))) << form;
        for (const QCheckBox* box : {dialog.chB, dialog.chInstructions, dialog.chC, dialog.ch1, dialog.ch2}) {
            const QString path = BoxHint(box).chopped(BoxHint(box).isEmpty() ? 0 : 1);
            if (path.isEmpty())
                continue;
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            offered << QFileInfo(path).completeBaseName();
        }
    }
    ProgramDir = saved;
    QStringList packed;
    for (const TOverlayCase& overlay : kOverlayCases)
        packed << QString::fromLatin1(overlay.Name);
    EXPECT_EQ(offered, packed);
}

} // namespace
