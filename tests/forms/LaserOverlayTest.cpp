// The laser overlays read back: every item a copy prints over its overlay
// lies inside one of the overlay's boxes, in every slot of the page, and
// every caption in the soft fonts stays inside its box.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>

#include "foundation/FixedTables.h"
#include "foundation/FormTables.h"
#include "foundation/FormTypeTable.h"
#include "forms/1098/T98RawLayouts.h"
#include "forms/3921/P3921RawLayouts.h"
#include "forms/3922/P3922RawLayouts.h"
#include "forms/1098c/T98CRawLayouts.h"
#include "forms/1098e/T98ERawLayouts.h"
#include "forms/1098t/T98TRawLayouts.h"
#include "forms/FormDescriptions.h"
#include "forms/5498/P5498RawLayouts.h"
#include "forms/5498esa/EsaRawLayouts.h"
#include "forms/a/ARawLayouts.h"
#include "forms/b/BRawLayouts.h"
#include "forms/c/CRawLayouts.h"
#include "forms/cap/CapRawLayouts.h"
#include "forms/div/DivRawLayouts.h"
#include "forms/g/GRawLayouts.h"
#include "forms/h/HRawLayouts.h"
#include "forms/int/IntRawLayouts.h"
#include "forms/k/KRawLayouts.h"
#include "forms/ltc/LtcRawLayouts.h"
#include "forms/misc/MiscRawLayouts.h"
#include "forms/oid/OidRawLayouts.h"
#include "forms/patr/PatrRawLayouts.h"
#include "forms/q/QRawLayouts.h"
#include "forms/r/RRawLayouts.h"
#include "forms/s/SRawLayouts.h"
#include "forms/sa/SaRawLayouts.h"
#include "forms/5498sa/MsaRawLayouts.h"
#include "forms/w2/W2RawLayouts.h"
#include "forms/w2g/W2GRawLayouts.h"
#include "frame/FormDescription.h"
#include "frame/RawLayout.h"
#include "printing/Lsrprt.h"
#include "printing/PelmPrt.h"
#include "printing/PrintOptionsDlg.h"
#include "foundation/ProgramSettings.h"
#include "tools/PclReader.h"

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

// Dots of the printed page in the layouts' frame: a row's cursor stands on
// its baseline, three quarters of a line below the row's top (a line of 50
// dots at 6 lines an inch, 37.5 at 8).
TOverlayRect OverlayFrameRect(const QRectF& dots, double line = 50)
{
    constexpr double column = 30;
    return {dots.left() / column, dots.top() / line - 0.75, dots.right() / column, dots.bottom() / line - 0.75};
}

struct TOverlayCaption {
    QString Text;
    double Row = 0;    // of its baseline
    TOverlayRect Ink;  // where its characters' bitmaps print
};

// What the overlay draws, read as the printer reads it with the program's
// soft fonts downloaded: its rules and its captions.
struct TOverlayDrawing {
    QList<TOverlayRect> Rules;
    QList<TOverlayCaption> Captions;
};

// A caption that touches a rule reads as crossing it: it keeps a hair's
// breadth off them (3 dots beside, 1 above and below).
TOverlayRect OverlayCaptionClearance(const TOverlayRect& ink)
{
    constexpr double column = 3.0 / 30, line = 1.0 / 50;
    return {ink.Left - column, ink.Top - line, ink.Right + column, ink.Bottom + line};
}

TOverlayDrawing OverlayDrawing(const QByteArray& pcl, double line = 50)
{
    QFile fonts(SoftFontResource());
    EXPECT_TRUE(fonts.open(QIODevice::ReadOnly));
    QStringList warnings;
    const QList<TPclPage> pages = ReadPclPages(pcl, fonts.readAll(), &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    EXPECT_EQ(pages.size(), 1);
    TOverlayDrawing drawing;
    for (const TPclPage& page : pages) {
        for (const TPclRule& rule : page.Rules)
            drawing.Rules << OverlayFrameRect(rule.Dots, line);
        for (const TPclText& text : page.Texts) {
            EXPECT_TRUE(text.Font.Soft != nullptr) << "a caption in a printer font: " << text.Text.toStdString();
            drawing.Captions.push_back({QString::fromLatin1(text.Text), text.Y / 50 - 0.75,
                                        OverlayFrameRect(PclTextInk(text), line)});
        }
    }
    return drawing;
}

QList<TOverlayRect> OverlayRules(const QByteArray& pcl, double line = 50)
{
    return OverlayDrawing(pcl, line).Rules;
}

struct TOverlayCase {
    const char* Name;
    const TRawLayouts& (*Layouts)();
    TTableDef (*Table)(const QString& clientId);
    int Slots; // forms drawn on the page; 1: the copy and its instructions
    int StateNumber = 15; // the width of the employer's state ID
};

void PrintTo(const TOverlayCase& overlay, std::ostream* os)
{
    *os << overlay.Name;
}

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
        {"PSENameToUse", 40},     {"PSEPhoneToUse", 15},    {"PayerState1Number", overlay.StateNumber},
        {"PayerState2Number", overlay.StateNumber}, {"State1ToPrint", 2}, {"State2ToPrint", 2},
        {"EmployeeFullName", 40}, {"PMailBlankBox", 15}, {"Description1", 26}, {"Description2", 26},
        {"Description3", 26},     {"Description4", 26}, {"WagerDescription", 15}};
    for (const auto& [name, size] : calculated)
        if (name == field)
            return size;
    ADD_FAILURE() << "no size for " << field.toStdString();
    return 40;
}

// The digits of the widest whole number a field takes: its allowed maximum's,
// or a 32-bit integer's with its sign.
int OverlayWholeDigits(const TOverlayCase& overlay, const QString& field)
{
    for (const TFieldDef& def : overlay.Table(QString()).Fields)
        if (def.Name == field && def.MaxValue)
            return int(QString::number(*def.MaxValue).size());
    return 11;
}

int OverlayCut(int size, int cut)
{
    return cut > 0 ? std::min(size, cut) : size;
}

// The widest text an item prints, in columns of the 12-pitch font (or of
// the four-up's small font).
double OverlayItemWidth(const TOverlayCase& overlay, const TRawItem& item, double column = 10.0 / 12)
{
    switch (item.Kind) {
    case TRawItemKind::Flag:
    case TRawItemKind::ClientFlag:
    case TRawItemKind::Mark:
        return column;
    case TRawItemKind::FlagClear:
        return std::max<qsizetype>(1, qstrlen(item.Texts)) * column;
    case TRawItemKind::Amount:
    case TRawItemKind::Count:
    case TRawItemKind::NonZeroAmount:
        return QByteArray(item.Mask).split(';').value(0).size() * column;
    case TRawItemKind::Whole:
        return (*item.Mask ? QByteArray(item.Mask).split(';').value(0).size()
                           : OverlayWholeDigits(overlay, QLatin1String(item.Field)))
               * column;
    case TRawItemKind::Decimal: // through its mask with a fraction, the wider of the two
        return QByteArray(item.Mask).split(';').value(0).size() * column;
    case TRawItemKind::Date: // "mm/dd/yyyy"
        return 10 * column;
    case TRawItemKind::PayerTin:
    case TRawItemKind::RecipientTin:
    case TRawItemKind::Ssn:
    case TRawItemKind::KeepBlankTin:
    case TRawItemKind::ClientKeepBlankTin:
        return 11 * column;
    case TRawItemKind::NameInitial:
        return (item.Cut + 2) * column;
    case TRawItemKind::FirstFlagText: {
        qsizetype widest = 0;
        for (const QByteArray& text : QByteArray(item.Texts).split('|'))
            widest = std::max(widest, text.size());
        return widest * column;
    }
    case TRawItemKind::Telephone: // the telephone, "/" and the contact
        return 36 * column;
    case TRawItemKind::StateNumber: // up to SmallAbove characters, longer ones in the 16.67-pitch font
        return std::max(item.SmallAbove * column, OverlayFieldSize(overlay, QLatin1String(item.Field)) * 0.6);
    case TRawItemKind::StateLine: // "ST/" and the payer's state number
        return OverlayCut(3 + overlay.StateNumber, item.Cut) * column;
    case TRawItemKind::PaddedText:
        return item.Line * column;
    case TRawItemKind::TextIfNonZero:
        return qstrlen(item.Texts) * column;
    case TRawItemKind::PrefixedText:
        return (qstrlen(item.Texts) + OverlayFieldSize(overlay, QLatin1String(item.Field))) * column;
    case TRawItemKind::Text:
    case TRawItemKind::ClientText:
    case TRawItemKind::TrimmedClientText:
        return OverlayCut(OverlayFieldSize(overlay, QLatin1String(item.Field)), item.Cut) * column;
    case TRawItemKind::SecondLine: // the 1099-LTC insured's: its lines, or "city, ST 12345-6789"
        return std::max(OverlayFieldSize(overlay, QStringLiteral("InsStreet")),
                        OverlayFieldSize(overlay, QStringLiteral("InsCity")) + 2
                            + OverlayFieldSize(overlay, QStringLiteral("InsState")) + 1
                            + OverlayFieldSize(overlay, QStringLiteral("InsZip")) + 1)
               * column;
    case TRawItemKind::CityLine: // Street3 cut as the item says, or the domestic line cut apart
        return std::max(OverlayCut(OverlayFieldSize(overlay, QStringLiteral("Street3")), item.Cut),
                        OverlayCut(item.Line, item.LineCut))
               * column;
    default: // the address lines
        return OverlayCut(40, item.Cut) * column;
    }
}

// The item's text from its cap height to its descent.
TOverlayRect OverlayItemExtent(const TOverlayCase& overlay, const TRawItem& item, double row, double columns = 0,
                               double pitch = 10.0 / 12)
{
    const double left = item.Column + columns;
    return {left, row - 0.6, left + OverlayItemWidth(overlay, item, pitch), row + 0.15};
}

QString OverlayCrossedRule(const TOverlayRect& text, const QList<TOverlayRect>& rules)
{
    for (const TOverlayRect& rule : rules)
        if (OverlayRectsMeet(text, rule))
            return QStringLiteral("crosses the rule from column %1, row %2 to column %3, row %4")
                .arg(rule.Left).arg(rule.Top).arg(rule.Right).arg(rule.Bottom);
    return {};
}

// Inside a box: crossed by no rule, and a rule on each of its four sides.
QString OverlayBoxFault(const TOverlayRect& text, const QList<TOverlayRect>& rules)
{
    if (const QString crossed = OverlayCrossedRule(text, rules); !crossed.isEmpty())
        return crossed;
    bool left = false, right = false, above = false, below = false;
    for (const TOverlayRect& rule : rules) {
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
    {"OIDB", OidRawLayouts, Create1099OIDTableDef, 3},
    {"OIDBI", OidRawLayouts, Create1099OIDTableDef, 1},
    {"OIDC", OidRawLayouts, Create1099OIDTableDef, 3},
    {"PATB", PatrRawLayouts, Create1099PATRTableDef, 3},
    {"PATBI", PatrRawLayouts, Create1099PATRTableDef, 1},
    {"PATC", PatrRawLayouts, Create1099PATRTableDef, 3},
    {"LTCB", LtcRawLayouts, Create1099LTCTableDef, 3},
    {"LTCBI", LtcRawLayouts, Create1099LTCTableDef, 1},
    {"LTCC", LtcRawLayouts, Create1099LTCTableDef, 3},
    {"LTCD", LtcRawLayouts, Create1099LTCTableDef, 3},
    {"AB", ARawLayouts, Create1099ATableDef, 3},
    {"ABI", ARawLayouts, Create1099ATableDef, 1},
    {"AC", ARawLayouts, Create1099ATableDef, 3},
    {"BB", BRawLayouts, Create1099BTableDef, 2},
    {"BBI", BRawLayouts, Create1099BTableDef, 1},
    {"BC", BRawLayouts, Create1099BTableDef, 2},
    {"CB", CRawLayouts, Create1099CTableDef, 3},
    {"CBI", CRawLayouts, Create1099CTableDef, 1},
    {"CC", CRawLayouts, Create1099CTableDef, 3},
    {"CAPB", CapRawLayouts, Create1099CAPTableDef, 3},
    {"CAPBI", CapRawLayouts, Create1099CAPTableDef, 1},
    {"CAPC", CapRawLayouts, Create1099CAPTableDef, 3},
    {"GB", GRawLayouts, Create1099GTableDef, 3},
    {"GBI", GRawLayouts, Create1099GTableDef, 1},
    {"GC", GRawLayouts, Create1099GTableDef, 3},
    {"HB", HRawLayouts, Create1099HTableDef, 3},
    {"HBI", HRawLayouts, Create1099HTableDef, 1},
    {"HC", HRawLayouts, Create1099HTableDef, 3},
    {"KB", KRawLayouts, Create1099KTableDef, 2},
    {"KBI", KRawLayouts, Create1099KTableDef, 1},
    {"KC", KRawLayouts, Create1099KTableDef, 2},
    {"RB", RRawLayouts, Create1099RTableDef, 2},
    {"RC", RRawLayouts, Create1099RTableDef, 2},
    {"RD", RRawLayouts, Create1099RTableDef, 2},
    {"R1", RRawLayouts, Create1099RTableDef, 2},
    {"R2", RRawLayouts, Create1099RTableDef, 2},
    {"QB", QRawLayouts, Create1099QTableDef, 3},
    {"QBI", QRawLayouts, Create1099QTableDef, 1},
    {"QC", QRawLayouts, Create1099QTableDef, 3},
    {"SB", SRawLayouts, Create1099STableDef, 3},
    {"SBI", SRawLayouts, Create1099STableDef, 1},
    {"SC", SRawLayouts, Create1099STableDef, 3},
    {"SAB", SaRawLayouts, Create1099SATableDef, 3},
    {"SABI", SaRawLayouts, Create1099SATableDef, 1},
    {"SAC", SaRawLayouts, Create1099SATableDef, 3},
    {"5498B", P5498RawLayouts, Create5498TableDef, 2},
    {"5498BI", P5498RawLayouts, Create5498TableDef, 1},
    {"5498C", P5498RawLayouts, Create5498TableDef, 2},
    {"5498EB", EsaRawLayouts, Create5498ESATableDef, 3},
    {"5498EBI", EsaRawLayouts, Create5498ESATableDef, 1},
    {"5498EC", EsaRawLayouts, Create5498ESATableDef, 3},
    {"5498SB", MsaContribRawLayouts, Create5498SATableDef, 3},
    {"5498SBI", MsaContribRawLayouts, Create5498SATableDef, 1},
    {"5498SC", MsaContribRawLayouts, Create5498SATableDef, 3},
    {"1098B", T98RawLayouts, Create1098TableDef, 3},
    {"1098BI", T98RawLayouts, Create1098TableDef, 1},
    {"1098C", T98RawLayouts, Create1098TableDef, 3},
    {"1098CB", T98CRawLayouts, Create1098CTableDef, 2},
    {"1098CCI", T98CRawLayouts, Create1098CTableDef, 1},
    {"1098CC", T98CRawLayouts, Create1098CTableDef, 2},
    {"1098CD", T98CRawLayouts, Create1098CTableDef, 2},
    {"1098EB", T98ERawLayouts, Create1098ETableDef, 3},
    {"1098EBI", T98ERawLayouts, Create1098ETableDef, 1},
    {"1098EC", T98ERawLayouts, Create1098ETableDef, 3},
    {"1098TB", T98TRawLayouts, Create1098TTableDef, 3},
    {"1098TBI", T98TRawLayouts, Create1098TTableDef, 1},
    {"1098TC", T98TRawLayouts, Create1098TTableDef, 3},
    {"3921B", P3921RawLayouts, Create3921TableDef, 3},
    {"3921BI", P3921RawLayouts, Create3921TableDef, 1},
    {"3921C", P3921RawLayouts, Create3921TableDef, 3},
    {"3921D", P3921RawLayouts, Create3921TableDef, 3},
    {"3922B", P3922RawLayouts, Create3922TableDef, 3},
    {"3922BI", P3922RawLayouts, Create3922TableDef, 1},
    {"3922C", P3922RawLayouts, Create3922TableDef, 3},
    {"W2GA", W2GRawLayouts, CreateW2GTableDef, 3},
    {"W2GB", W2GRawLayouts, CreateW2GTableDef, 3},
    {"W2GCI", W2GRawLayouts, CreateW2GTableDef, 1},
    {"W2GC", W2GRawLayouts, CreateW2GTableDef, 3},
    {"W2GD", W2GRawLayouts, CreateW2GTableDef, 3},
    {"W2G1", W2GRawLayouts, CreateW2GTableDef, 3},
    {"W2G2", W2GRawLayouts, CreateW2GTableDef, 3},
};

// An information return's head, whatever its account and e-mail pictures.
bool OverlayRecipientHead(const TFormDescription& description)
{
    const TBoxRow* head = description.Head.data();
    return head == RecipientBoxes().data() || head == RecipientBoxesAccountUpper(TEmailPicture::Plain).data()
           || head == RecipientBoxesAccountUpper(TEmailPicture::Hyphen).data();
}

// The cases walk every registered description that prints over overlays (the
// wage statements' pages are their own, below): each overlay of its laser
// copies, two or three forms a page as its layout says, one with the
// instructions, on the form's own layouts.
TEST(LaserOverlays, TheCasesAreEveryOverlayOfEveryDescription)
{
    QStringList described, cased;
    for (const TRegisteredForm& form : FormDescriptions()) {
        const TFormDescription& description = form.Description();
        if (!description.RawLayouts || !OverlayRecipientHead(description))
            continue;
        for (const TOverlayCopy& copy : description.Printing.Copies.Overlays) {
            if (!copy.Overlay || copy.Box == TCopyBox::FourUp) // the four-up pages: their own test below
                continue;
            const bool instructions = copy.Box == TCopyBox::BInstructions || copy.Box == TCopyBox::CInstructions;
            const int perPage = instructions ? 1 : description.RawLayouts->Laser.FormsPerPage;
            described << QStringLiteral("%1 %2 %3")
                             .arg(QString::fromLatin1(copy.Overlay).section(u'.', 0, 0))
                             .arg(FormTypeRow(description.Identity.Row).FormName)
                             .arg(perPage);
        }
    }
    for (const TOverlayCase& overlay : kOverlayCases) {
        const TTableDef table = overlay.Table(QString());
        QString formName;
        for (const TRegisteredForm& form : FormDescriptions())
            if (form.Description().RawLayouts == &overlay.Layouts())
                formName = FormTypeRow(form.Description().Identity.Row).FormName;
        EXPECT_EQ(FormTypeIndexOfTable(table.Name), FormTypeIndexOfName(formName)) << overlay.Name;
        cased << QStringLiteral("%1 %2 %3").arg(QLatin1String(overlay.Name), formName).arg(overlay.Slots);
    }
    EXPECT_EQ(cased, described);
}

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
    for (const TOverlayCaption& caption : drawing.Captions)
        ++textsInSlot[std::clamp(int(caption.Row / lines), 0, pageSlots - 1)];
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
            // An item a line above may move down (the W-2G's city line): boxed on either row.
            for (const int lower : {0, *item.LowerWhen ? 1 : 0}) {
                const double row = item.Row + lower + slot * laser.LinesPerForm;
                const QString fault = OverlayBoxFault(OverlayItemExtent(overlay, item, row), rules);
                EXPECT_TRUE(fault.isEmpty()) << overlay.Name << " slot " << slot << ": item at row " << item.Row + lower
                                             << ", column " << item.Column << " " << fault.toStdString();
            }
            ++checked;
        }
    EXPECT_GE(checked, 17 * overlay.Slots); // the 1098-E has the fewest: 17 a form
}

// What a person reads on the overlay: each caption in the soft fonts' own
// widths stands in one box (the instructions' text on its own, off the
// rules), on the page, and clear of every other caption.
TEST_P(LaserOverlayTest, EveryCaptionLiesInItsBoxClearOfTheOthers)
{
    const TOverlayCase& overlay = GetParam();
    const TOverlayDrawing drawing = OverlayDrawing(OverlayPcl(QString::fromLatin1(overlay.Name)));
    ASSERT_GT(drawing.Captions.size(), 20) << overlay.Name;
    const int lines = overlay.Layouts().Laser.LinesPerForm;
    for (qsizetype i = 0; i < drawing.Captions.size(); ++i) {
        const TOverlayCaption& caption = drawing.Captions[i];
        const bool instructions = overlay.Slots == 1 && caption.Row >= lines;
        const TOverlayRect clear = OverlayCaptionClearance(caption.Ink);
        QString fault = instructions ? OverlayCrossedRule(clear, drawing.Rules) : OverlayBoxFault(clear, drawing.Rules);
        if (caption.Ink.Left < 0 || caption.Ink.Right > 80)
            fault = QStringLiteral("runs off the page");
        for (qsizetype j = i + 1; j < drawing.Captions.size() && fault.isEmpty(); ++j)
            if (OverlayRectsMeet(caption.Ink, drawing.Captions[j].Ink))
                fault = QStringLiteral("runs into \"%1\"").arg(drawing.Captions[j].Text);
        EXPECT_TRUE(fault.isEmpty()) << overlay.Name << ": \"" << caption.Text.toStdString() << "\" at row "
                                     << caption.Row << ", column " << caption.Ink.Left << " " << fault.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Overlays, LaserOverlayTest, testing::ValuesIn(kOverlayCases),
                         [](const testing::TestParamInfo<TOverlayCase>& info) { return std::string(info.param.Name); });

// A four-up overlay: the page setup of 8 lines an inch, and each item of the
// laser four-up page, in the small font, boxed in every quadrant.
void ExpectFourUpOverlayBoxesEveryItem(const TOverlayCase& fourUp)
{
    SCOPED_TRACE(fourUp.Name);
    const QByteArray pcl = OverlayPcl(QLatin1String(fourUp.Name));
    EXPECT_TRUE(pcl.startsWith("\x1b" "E" "\x1b" "&l1x-90u2a0o0e66f6C" "\x1b" "&a0L"));
    EXPECT_EQ(pcl.count("\x1b" "E"), 1);
    const QList<TOverlayRect> rules = OverlayRules(pcl, 37.5);
    ASSERT_GT(rules.size(), 4 * 60);
    for (const TOverlayRect& rule : rules)
        EXPECT_TRUE(rule.Left >= 0 && rule.Right <= 80 && rule.Top >= 0 && rule.Bottom <= 88)
            << "a rule off the page at column " << rule.Left << ", row " << rule.Top;
    const TRawPageLayout& page = fourUp.Layouts().LaserFourUp;
    ASSERT_FALSE(page.Items.empty());
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        for (const TRawItem& item : page.Items) {
            const double row = item.Row + page.QuadrantRows * (quadrant / 2);
            const double columns = page.QuadrantColumns * (quadrant % 2);
            const QString fault = OverlayBoxFault(OverlayItemExtent(fourUp, item, row, columns, 0.6), rules);
            EXPECT_TRUE(fault.isEmpty()) << "quadrant " << quadrant << ": item at row " << item.Row << ", column "
                                         << item.Column << " " << fault.toStdString();
        }
}

// The W-2's overlays: two forms a page, or the four-up's quadrants at 8
// lines an inch in the small font; each starts as the laser page setup does.
TEST(LaserOverlays, TheW2OverlaysBoxEveryItemInEverySlot)
{
    const TRawLayouts& layouts = W2RawLayouts();
    for (const char* name : {"W2B", "W2C", "W2D", "W21", "W22"}) {
        const TOverlayCase overlay{name, W2RawLayouts, CreateW2TableDef, 2, 20};
        const QByteArray pcl = OverlayPcl(QLatin1String(name));
        EXPECT_TRUE(pcl.startsWith("\x1b" "E" "\x1b" "&l1x2a0o0e66F" "\x1b" "&a0L" "\x1b" "&l8C")) << name;
        EXPECT_EQ(pcl.count("\x1b" "E"), 1) << name;
        const QList<TOverlayRect> rules = OverlayRules(pcl);
        ASSERT_GT(rules.size(), 80) << name;
        for (int slot = 0; slot < 2; ++slot)
            for (const TRawItem& item : layouts.Laser.Items) {
                const QString fault = OverlayBoxFault(OverlayItemExtent(overlay, item, item.Row + 33 * slot), rules);
                EXPECT_TRUE(fault.isEmpty()) << name << " slot " << slot << ": item at row " << item.Row
                                             << ", column " << item.Column << " " << fault.toStdString();
            }
    }
    ExpectFourUpOverlayBoxesEveryItem({"W24UP", W2RawLayouts, CreateW2TableDef, 4, 20});
}

TEST(LaserOverlays, The1099RFourUpOverlayBoxesEveryItemInEveryQuadrant)
{
    ExpectFourUpOverlayBoxesEveryItem({"R4UP", RRawLayouts, Create1099RTableDef, 4});
}

// The print dialog hands the run each overlay as a file of the program's
// FORMS/2012 folder: the build packs every overlay a registered description
// names there, and each box offers its row's file.
TEST(LaserOverlays, TheDialogFindsEveryOverlayTheBuildPacks)
{
    const QString saved = ProgramFolders().ProgramDir;
    ProgramFolders().ProgramDir = QDir::cleanPath(QStringLiteral(FW_OVERLAY_DIR "/../.."));
    int forms = 0;
    for (const TRegisteredForm& registered : FormDescriptions()) {
        const TFormDescription& description = registered.Description();
        QStringList described;
        for (const TOverlayCopy& copy : description.Printing.Copies.Overlays)
            if (copy.Overlay)
                described << QString::fromLatin1(copy.Overlay).section(u'.', 0, 0);
        if (described.isEmpty())
            continue;
        const QString form = FormTypeRow(description.Identity.Row).FormName;
        SCOPED_TRACE(form.toStdString());
        ++forms;
        TLaserDlg dialog;
        dialog.SetCopies(description.Printing.Copies);
        EXPECT_TRUE(dialog.SetupForForm(form));
        QStringList offered;
        for (const QCheckBox* box :
             {dialog.chA, dialog.chB, dialog.chInstructions, dialog.chC, dialog.chD, dialog.ch1, dialog.ch2,
              dialog.ch4}) {
            const QString path = BoxHint(box).chopped(BoxHint(box).isEmpty() ? 0 : 1);
            if (path.isEmpty())
                continue;
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            offered << QFileInfo(path).completeBaseName();
        }
        offered.sort();
        described.sort();
        EXPECT_EQ(offered, described);
    }
    ProgramFolders().ProgramDir = saved;
    EXPECT_GE(forms, 17) << "the 1099s and the W-2 print over overlays";
}

} // namespace
