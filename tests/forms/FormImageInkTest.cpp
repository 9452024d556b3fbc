// The printed copies as the eye reads them: every caption stands inside its
// box, and every value, as wide as it prints, inside the box of its place and
// clear of every caption. The texts are measured in the faces the page is
// printed with (the drawings' "Helvetica" is the metric twin the system gives).
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QXmlStreamReader>
#include <optional>

#include "forms/5498/P5498Printing.h"
#include "forms/5498esa/EsaPrinting.h"
#include "forms/1098/T98Printing.h"
#include "forms/1098e/T98EPrinting.h"
#include "forms/1098t/T98TPrinting.h"
#include "forms/a/fmA.h"
#include "forms/b/fmB.h"
#include "forms/c/fmC.h"
#include "forms/g/fmG.h"
#include "forms/h/fmH.h"
#include "forms/cap/CapPrinting.h"
#include "forms/k/fmK.h"
#include "forms/ltc/LtcPrinting.h"
#include "forms/misc/fmMISC.h"
#include "forms/oid/fmOID.h"
#include "forms/patr/PatrPrinting.h"
#include "forms/q/QPrinting.h"
#include "forms/r/RPrinting.h"
#include "forms/s/SPrinting.h"
#include "forms/sa/FmMSA.h"
#include "forms/3921/Fm3921.h"
#include "forms/3922/Fm3922.h"
#include "forms/5498sa/Fm5498M.h"
#include "forms/w2/FmW2.h"
#include "frame/FormTokens.h"

#include <gtest/gtest.h>

namespace {

struct TInkText {
    QString Text;
    QRectF Ink; // points from the image's corner
    bool Token = false;
};

struct TInkImage {
    std::vector<QRectF> Boxes;
    std::vector<TInkText> Texts;
};

// Measured at 720 dots an inch, as finely as a printer sets the small
// captions: ten pixels are one point of the drawing.
constexpr double kInkPixelsAPoint = 10;

QFontMetricsF InkMetrics(const QXmlStreamAttributes& a)
{
    static QImage device = [] {
        QImage image(8, 8, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 * kInkPixelsAPoint / 0.0254));
        image.setDotsPerMeterY(qRound(72 * kInkPixelsAPoint / 0.0254));
        return image;
    }();
    QFont font(a.value(QStringLiteral("font-family")).toString());
    font.setPointSizeF(a.value(QStringLiteral("font-size")).toDouble());
    font.setBold(a.value(QStringLiteral("font-weight")) == u"bold");
    return QFontMetricsF(font, &device);
}

// How many characters a token's value fills at most: its cut, its mask's,
// or one (only its height is known).
int InkValueLength(const TFormToken* token)
{
    if (!token)
        return 1;
    // A tagged amount or a prefixed text is as wide as its tag or prefix besides.
    const bool tagged = token->Kind == TFormTokenKind::SuffixedAmount || token->Kind == TFormTokenKind::PrefixedText;
    const int tag = tagged ? int(qstrlen(token->Value)) : 0;
    if (token->Cut > 0)
        return token->Cut + tag;
    const QString mask = QString::fromLatin1(token->Mask).section(u';', 0, 0);
    return std::max<int>(1, int(mask.size())) + tag;
}

TInkImage ReadInk(const QString& name, std::span<const TFormToken> tokens)
{
    QFile file(QStringLiteral(FW_FORM_SVG_DIR "/") + name + QStringLiteral(".svg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    TInkImage image;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&a](const char* key) { return a.value(QLatin1String(key)).toDouble(); };
        if (xml.name() == u"rect") {
            image.Boxes.emplace_back(number("x"), number("y"), number("width"), number("height"));
            continue;
        }
        if (xml.name() != u"text")
            continue;
        const bool taxFont = a.value(QStringLiteral("font-family")) == u"FW Tax";
        const QFontMetricsF metrics = InkMetrics(a);
        const auto points = [](const QRectF& r) {
            return QRectF(r.topLeft() / kInkPixelsAPoint, r.size() / kInkPixelsAPoint);
        };
        const auto width = [&metrics](const QString& t) { return metrics.horizontalAdvance(t) / kInkPixelsAPoint; };
        const QPointF at(number("x"), number("y"));
        const QString text = xml.readElementText();
        TInkText ink{text, {}, text.startsWith(u'~')};
        if (taxFont) { // a box of the tax font: a square on the baseline
            const double side = metrics.ascent() * 0.8 / kInkPixelsAPoint;
            ink.Ink = QRectF(at.x(), at.y() - side, side, side);
        } else if (ink.Token) {
            // Capitals and digits as high as they print, the width of the widest value.
            const int length = InkValueLength(FindFormToken(tokens, text));
            const QRectF glyphs = points(metrics.tightBoundingRect(QStringLiteral("A0123456789")));
            ink.Ink = QRectF(at.x(), at.y() + glyphs.top(), width(QString(length, u'0')), glyphs.height());
        } else {
            ink.Ink = points(metrics.tightBoundingRect(text)).translated(at);
            if (a.value(QStringLiteral("text-anchor")) == u"end")
                ink.Ink.translate(-width(text), 0);
        }
        if (!text.trimmed().isEmpty())
            image.Texts.push_back(ink);
    }
    return image;
}

// A rectangle in the grid's columns and lines, as the drawings are written.
std::string InkShown(const QRectF& r)
{
    return QStringLiteral("columns %1-%2, lines %3-%4")
        .arg(r.left() / 7.2, 0, 'f', 1)
        .arg(r.right() / 7.2, 0, 'f', 1)
        .arg(r.top() / 12, 0, 'f', 2)
        .arg(r.bottom() / 12, 0, 'f', 2)
        .toStdString();
}

// The smallest box that holds the text's start.
std::optional<QRectF> InkBoxOf(const TInkImage& image, const TInkText& text)
{
    std::optional<QRectF> found;
    const QPointF start(text.Ink.left() + 0.2, text.Ink.center().y());
    for (const QRectF& box : image.Boxes)
        if (box.contains(start) && (!found || box.width() * box.height() < found->width() * found->height()))
            found = box;
    return found;
}

struct TInkCase {
    const char* Image;
    std::span<const TFormToken> (*Tokens)();
};

std::span<const TFormToken> InkMiscTokens() { return MiscDescription().Printing.Tokens; }
std::span<const TFormToken> InkATokens() { return ADescription().Printing.Tokens; }
std::span<const TFormToken> InkBTokens() { return BDescription().Printing.Tokens; }
std::span<const TFormToken> InkCTokens() { return CDescription().Printing.Tokens; }
std::span<const TFormToken> InkCapTokens() { return CapPrinting().Tokens; }
std::span<const TFormToken> InkGTokens() { return GDescription().Printing.Tokens; }
std::span<const TFormToken> InkHTokens() { return HDescription().Printing.Tokens; }
std::span<const TFormToken> InkOidTokens() { return OidDescription().Printing.Tokens; }
std::span<const TFormToken> InkLtcTokens() { return LtcPrinting().Tokens; }
std::span<const TFormToken> InkRTokens() { return RPrinting().Tokens; }
std::span<const TFormToken> InkPatrTokens() { return PatrPrinting().Tokens; }
std::span<const TFormToken> InkQTokens() { return QPrinting().Tokens; }
std::span<const TFormToken> InkEsaTokens() { return EsaPrinting().Tokens; }
std::span<const TFormToken> InkT98Tokens() { return T98Printing().Tokens; }
std::span<const TFormToken> InkT98ETokens() { return T98EPrinting().Tokens; }
std::span<const TFormToken> InkT98TTokens() { return T98TPrinting().Tokens; }
std::span<const TFormToken> InkSTokens() { return SPrinting().Tokens; }
std::span<const TFormToken> InkP5498Tokens() { return P5498Printing().Tokens; }
std::span<const TFormToken> InkSaTokens() { return MsaDescription().Printing.Tokens; }
std::span<const TFormToken> InkMsaContribTokens() { return MsaContributionDescription().Printing.Tokens; }
std::span<const TFormToken> InkKTokens() { return KDescription().Printing.Tokens; }
std::span<const TFormToken> Ink3921Tokens() { return Fm3921Description().Printing.Tokens; }
std::span<const TFormToken> Ink3922Tokens() { return Fm3922Description().Printing.Tokens; }
std::span<const TFormToken> InkW2Tokens() { return W2Description().Printing.Tokens; }
std::span<const TFormToken> InkW3Tokens() { return W2Description().Printing.Summary.Tokens; }

const TInkCase kInkCases[] = {
    {"MISB", InkMiscTokens}, {"MISC", InkMiscTokens}, {"MIS1", InkMiscTokens}, {"MIS2", InkMiscTokens},
    {"KB", InkKTokens},      {"KC", InkKTokens},      {"W2B", InkW2Tokens},    {"W2C", InkW2Tokens},
    {"W2D", InkW2Tokens},    {"W21", InkW2Tokens},    {"W22", InkW2Tokens},    {"W3TOP", InkW3Tokens},
    {"AB", InkATokens},      {"AC", InkATokens},      {"BB", InkBTokens},      {"BC", InkBTokens},
    {"CB", InkCTokens},      {"CC", InkCTokens},      {"CAPB", InkCapTokens},  {"CAPC", InkCapTokens},
    {"GB", InkGTokens},      {"GC", InkGTokens},      {"HB", InkHTokens},      {"HC", InkHTokens},
    {"OIDB", InkOidTokens},  {"OIDC", InkOidTokens},  {"LTCB", InkLtcTokens},  {"LTCC", InkLtcTokens},
    {"LTCD", InkLtcTokens},  {"RB", InkRTokens},      {"RC", InkRTokens},      {"RD", InkRTokens},
    {"R1", InkRTokens},      {"R2", InkRTokens},
    {"PATB", InkPatrTokens}, {"PATC", InkPatrTokens},
    {"QB", InkQTokens},      {"QC", InkQTokens},
    {"T98B", InkT98Tokens},  {"T98C", InkT98Tokens},
    {"T98EB", InkT98ETokens}, {"T98EC", InkT98ETokens},
    {"T98TB", InkT98TTokens}, {"T98TC", InkT98TTokens},
    {"SB", InkSTokens},      {"SC", InkSTokens},
    {"5498B", InkP5498Tokens}, {"5498C", InkP5498Tokens},
    {"SAB", InkSaTokens},    {"SAC", InkSaTokens},
    {"5498ESAB", InkEsaTokens}, {"5498ESAC", InkEsaTokens},
    {"5498SAB", InkMsaContribTokens}, {"5498SAC", InkMsaContribTokens},
    {"3921B", Ink3921Tokens}, {"3921C", Ink3921Tokens}, {"3921D", Ink3921Tokens},
    {"3922B", Ink3922Tokens}, {"3922C", Ink3922Tokens},
};

// Half a point: a rule's own width. A value keeps a point from the rules
// and a point and a half from any caption, or the eye reads them as one.
constexpr double kInkSlack = 0.5;
constexpr double kInkRuleClearance = 1;
constexpr double kInkCaptionClearance = 1.5;

TEST(FormImageInk, CaptionsAndValuesStandInsideTheirBoxesAndValuesClearOfCaptions)
{
    for (const TInkCase& c : kInkCases) {
        SCOPED_TRACE(c.Image);
        const TInkImage image = ReadInk(QLatin1String(c.Image), c.Tokens());
        ASSERT_FALSE(image.Texts.empty());
        for (const TInkText& text : image.Texts) {
            if (text.Text.startsWith(QStringLiteral("~PDFZORVEL")) || text.Text == u"~ADFT")
                continue; // printed invisibly, or bars drawn in their own band
            const std::optional<QRectF> box = InkBoxOf(image, text);
            if (!box)
                continue; // outside every box: titles and the copy's notes
            const double margin = text.Token ? kInkRuleClearance : -kInkSlack;
            EXPECT_TRUE(box->adjusted(margin, margin, -margin, -margin).contains(text.Ink))
                << text.Text.toStdString() << " runs out of its box: " << InkShown(text.Ink) << " in "
                << InkShown(*box);
            if (!text.Token)
                continue;
            for (const TInkText& caption : image.Texts) {
                if (caption.Token)
                    continue;
                EXPECT_FALSE(caption.Ink.intersects(text.Ink.adjusted(-kInkCaptionClearance, -kInkCaptionClearance,
                                                                      kInkCaptionClearance, kInkCaptionClearance)))
                    << text.Text.toStdString() << " overlaps \"" << caption.Text.toStdString() << "\": "
                    << InkShown(text.Ink) << " and " << InkShown(caption.Ink);
            }
        }
    }
}

} // namespace
