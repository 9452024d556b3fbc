// The drawn form images against the windows' tables: each image has the size
// its place gives it, and every data token of copies B, C, 1 and 2 stands
// where copy A prints the same item (the red form's grid is the geometry),
// inside a box of its own. And the pixel rectangle an image is played into.
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include "FormsTestSupport.h"
#include "forms/div/Fmdivi.h"
#include "forms/int/fmINT.h"
#include "forms/k/fmK.h"
#include "forms/misc/fmMISC.h"
#include "frame/FormImagePlacement.h"
#include "frame/FormTokens.h"
#include "frame/GridPrinter.h"

#include <gtest/gtest.h>

namespace {

struct TSvgText {
    QString Text;
    QPointF At; // inches from the image's corner
};

struct TSvgImage {
    QSizeF Size; // inches, from the view box
    std::vector<QRectF> Boxes;
    std::vector<TSvgText> Texts;
};

double SvgNumber(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toDouble() / 72;
}

TSvgImage ReadSvg(const QString& name)
{
    QFile file(QStringLiteral(FW_FORM_SVG_DIR "/") + name + QStringLiteral(".svg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    TSvgImage image;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"svg") {
            const QStringList box = a.value(QStringLiteral("viewBox")).toString().split(u' ');
            image.Size = {box.value(2).toDouble() / 72, box.value(3).toDouble() / 72};
        } else if (xml.name() == u"rect") {
            image.Boxes.emplace_back(SvgNumber(a, "x"), SvgNumber(a, "y"), SvgNumber(a, "width"), SvgNumber(a, "height"));
        } else if (xml.name() == u"text") {
            const QPointF at(SvgNumber(a, "x"), SvgNumber(a, "y"));
            image.Texts.push_back({xml.readElementText(), at});
        }
    }
    EXPECT_FALSE(xml.hasError()) << name.toStdString();
    return image;
}

// The copy-A item that prints what a token prints, if any.
const TCopyAItem* ItemOfToken(const TFormDescription& form, const TFormToken& token)
{
    using K = TFormTokenKind;
    using A = TCopyAKind;
    const QByteArray field(token.Field);
    for (const TCopyAItem& item : form.Printing.CopyA) {
        const QByteArray itemField(item.Field);
        switch (token.Kind) {
        case K::PayerLine:
            if (item.Kind == A::PayerLine && itemField == field)
                return &item;
            break;
        case K::RecipientLine:
            if (item.Kind == A::RecipientLine && itemField == field)
                return &item;
            break;
        case K::PayerTelephone:
            if (item.Kind == A::PayerTelephone)
                return &item;
            break;
        case K::ClientTin:
            if (item.Kind == A::PayerTin)
                return &item;
            break;
        case K::ReturnTin:
            if (item.Kind == A::RecipientTin)
                return &item;
            break;
        case K::Barcode:
        case K::IndiciaLine:
        case K::EDelivery:
            return nullptr;
        default:
            if (item.When != TCopyAWhen::FedCopyA && itemField == field)
                return &item;
        }
    }
    return nullptr;
}

struct TImageCase {
    const char* Image;
    const TFormDescription& (*Form)();
    double Width, Height;
    double Top; // of the image on the page of slot 0
};

const TImageCase kCopyImages[] = {
    {"MISB", MiscDescription, 7.3, 4.7, 0.3},  {"MISC", MiscDescription, 7.3, 4.7, 0.3},
    {"MIS1", MiscDescription, 7.3, 4.7, 0.3},  {"MIS2", MiscDescription, 7.3, 4.7, 0.3},
    {"DIVB", DivDescription, 7.3, 4.7, 0.3},   {"DIVC", DivDescription, 7.3, 4.7, 0.3},
    {"INTB", IntDescription, 7.3, 3.2, 0.35},  {"INTC", IntDescription, 7.3, 3.2, 0.35},
    {"KB", KDescription, 7.3, 4.7, 0.3},       {"KC", KDescription, 7.3, 4.7, 0.3},
};

TEST(FormImageGeometry, EveryDataTokenStandsAtItsCopyAItemInsideItsBox)
{
    for (const TImageCase& c : kCopyImages) {
        SCOPED_TRACE(c.Image);
        const TSvgImage image = ReadSvg(QLatin1String(c.Image));
        EXPECT_NEAR(image.Size.width(), c.Width, 0.001);
        EXPECT_NEAR(image.Size.height(), c.Height, 0.001);
        const TFormDescription& form = c.Form();
        int checked = 0;
        QSet<QString> seen;
        for (const TSvgText& text : image.Texts) {
            const TFormToken* token = FindFormToken(form.Printing.Tokens, text.Text);
            if (!text.Text.startsWith(u'~'))
                continue;
            ASSERT_NE(token, nullptr) << "unknown token " << text.Text.toStdString();
            EXPECT_FALSE(seen.contains(text.Text)) << "twice: " << text.Text.toStdString();
            seen.insert(text.Text);
            const TCopyAItem* item = ItemOfToken(form, *token);
            if (!item)
                continue;
            ++checked;
            const QPointF page(text.At.x() + 0.5, text.At.y() + c.Top);
            EXPECT_NEAR(page.x(), (item->Column - 1) / 10, 0.1) << text.Text.toStdString();
            EXPECT_NEAR(page.y(), item->Line / 6, 0.1) << text.Text.toStdString();
            bool boxed = false;
            for (const QRectF& box : image.Boxes)
                boxed = boxed || (box.width() < c.Width * 0.6 && box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text.At));
            EXPECT_TRUE(boxed) << text.Text.toStdString() << " has no box of its own";
        }
        // Every copy-A item of the return has its token on the copy.
        int items = 0;
        for (const TCopyAItem& item : form.Printing.CopyA)
            items += item.When == TCopyAWhen::FedCopyA || item.Kind == TCopyAKind::PayerLine ? 0 : 1;
        EXPECT_GE(checked, items - 1) << "tokens with a copy-A item";
        EXPECT_TRUE(seen.contains("~ADFT") && seen.contains("~R.1") && seen.contains("~PDFZORVEL"));
    }
}

TEST(FormImageGeometry, InstructionPagesAndMailersHaveTheSizesOfTheirPlaces)
{
    const struct {
        const char* Image;
        double Width, Height;
    } sizes[] = {{"MISI", 7.4, 4.7},      {"DIVI", 7.3193, 4.4272}, {"INTI", 7.3, 3.3},
                 {"KI", 7.3, 4.3091},     {"LEGPSEAL", 7.3, 2.75},  {"LEGPSEALBL", 7.3, 2.75},
                 {"LTRPSEAL", 7.3, 3.2}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.Image);
        const TSvgImage image = ReadSvg(QLatin1String(c.Image));
        EXPECT_NEAR(image.Size.width(), c.Width, 0.001);
        EXPECT_NEAR(image.Size.height(), c.Height, 0.001);
    }
    QStringList tokens;
    for (const TSvgText& text : ReadSvg(QStringLiteral("LEGPSEAL")).Texts)
        if (text.Text.startsWith(u'~'))
            tokens << text.Text;
    for (const char* token : {"~R.1", "~R.6", "~ADFT", "~IND.1", "~IND.5", "~F.1"})
        EXPECT_TRUE(tokens.contains(QLatin1String(token))) << token;
    for (const TSvgText& text : ReadSvg(QStringLiteral("LEGPSEALBL")).Texts)
        EXPECT_FALSE(text.Text.startsWith(QStringLiteral("~IND")));
}

TEST(FormImageGeometry, ImagesArePlacedInWholePixelsLessTheOffsetsAndSqueezedIntoTheClip)
{
    TGridPrinter grid;
    grid.SetPixelsPerInchX(300);
    grid.SetPixelsPerInchY(300);
    grid.SetPrinterOffsetX(25);
    grid.SetPrinterOffsetY(30);
    grid.SetClipRect(QRect(0, 0, 2475, 3225));
    const struct {
        TImagePlace Place;
        double SlotTop;
        QRect Expected;
    } cases[] = {
        // 1099-MISC copy B, then its second image in the slot below.
        {{7.3, 4.7, 0.5, 0.3}, 0, {125, 60, 2190, 1410}},
        {{7.4, 4.7, 0.5, 0.25}, 5.5, {125, 1695, 2220, 1410}},
        // 1099-INT's third slot, 7.6833 inches from the top: its bottom cut back to the clip.
        {{7.3, 3.2, 0.5, 0.35}, 22.0 / 3, {125, 2275, 2190, 3225 - 2275}},
        // A rectangle beyond the printable area is cut back to it.
        {{7.3, 2.75, 0.5, 10.5}, 0, {125, 3120, 2190, 105}},
        {{8.5, 4.7, 0.0, 0.3}, 0, {-25, 60, 2500, 1410}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormImageRect(grid, c.Place, c.SlotTop), c.Expected) << c.Place.Top;
    EXPECT_EQ(FormImageRow(grid, 5.5), 1620);
}

} // namespace
