// The drawn form images against the windows' tables: each image has the size
// its place gives it, and every data token of copies B, C, 1 and 2 stands
// where copy A prints the same item (the red form's grid is the geometry),
// inside a box of its own; the W-2's and W-3's likewise. And the pixel
// rectangle an image is played into.
#include <QFile>
#include <algorithm>
#include <span>
#include <QSet>
#include <QXmlStreamReader>

#include "FormsTestSupport.h"
#include "forms/5498/P5498Printing.h"
#include "forms/5498esa/EsaPrinting.h"
#include "forms/1098/T98Printing.h"
#include "forms/1098e/FmT98E.h"
#include "forms/1098t/FmT98T.h"
#include "forms/3921/Fm3921.h"
#include "forms/3922/Fm3922.h"
#include "forms/a/fmA.h"
#include "forms/b/fmB.h"
#include "forms/c/fmC.h"
#include "forms/cap/CapPrinting.h"
#include "forms/div/Fmdivi.h"
#include "forms/g/fmG.h"
#include "forms/h/fmH.h"
#include "forms/int/fmINT.h"
#include "forms/k/fmK.h"
#include "forms/ltc/LtcPrinting.h"
#include "forms/misc/fmMISC.h"
#include "forms/oid/fmOID.h"
#include "forms/patr/PatrPrinting.h"
#include "forms/q/QPrinting.h"
#include "forms/r/RPrinting.h"
#include "forms/s/SPrinting.h"
#include "forms/sa/FmMSA.h"
#include "forms/w2g/W2GPrinting.h"
#include "forms/5498sa/Fm5498M.h"
#include "frame/FormImagePlacement.h"
#include "frame/FormTokens.h"
#include "frame/GridPrinter.h"

#include <gtest/gtest.h>

namespace {

// A text element reduced to its string and anchor, which SVG puts at the baseline and, by default,
// the left end. The layouts' points are measured the same way, so the two can be compared
// directly.
struct TSvgText {
    QString Text;
    QPointF At; // inches from the image's corner
};

// Boxes and texts are measured from the same corner, so a text can be tested against a box without
// conversion.
struct TSvgImage {
    QSizeF Size; // inches, from the view box
    // All rectangles of the drawing, outer frames included; the tests sort out the large ones by
    // size.
    std::vector<QRectF> Boxes;
    std::vector<TSvgText> Texts;
};

// Drawing units are 72 to the inch, so 36 becomes 0.5. A missing attribute reads as 0, which is
// also SVG's default for x and y.
double SvgNumber(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toDouble() / 72;
}

// A flat reading: svg, rect and text elements are taken wherever they occur, and group transforms
// are not applied. The images therefore have to give absolute coordinates, or their tokens would
// seem to stand elsewhere.
TSvgImage ReadSvg(const QString& name)
{
    QFile file(QStringLiteral(FW_FORM_SVG_DIR "/") + name + QStringLiteral(".svg"));
    // Not fatal, since a function that returns a value cannot use ASSERT. An unreadable file
    // yields an empty image and further failures in the caller.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    TSvgImage image;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"svg") {
            // The third and fourth numbers of the view box are its width and height: "0 0 525.6
            // 338.4" gives 7.3 by 4.7 inches. The numbers must be separated by single spaces.
            const QStringList box = a.value(QStringLiteral("viewBox")).toString().split(u' ');
            image.Size = {box.value(2).toDouble() / 72, box.value(3).toDouble() / 72};
        } else if (xml.name() == u"rect") {
            image.Boxes.emplace_back(SvgNumber(a, "x"), SvgNumber(a, "y"), SvgNumber(a, "width"), SvgNumber(a, "height"));
        } else if (xml.name() == u"text") {
            // The position is taken first, because readElementText moves the reader on to the end
            // tag.
            const QPointF at(SvgNumber(a, "x"), SvgNumber(a, "y"));
            // A child element inside the text makes readElementText raise an error, which the
            // check after the loop reports.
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
    // Wrapped so that the comparison is by content instead of by address; a null field becomes an
    // empty array.
    const QByteArray field(token.Field);
    // Table order matters, because the first matching item is returned.
    for (const TCopyAItem& item : form.Printing.CopyA) {
        const QByteArray itemField(item.Field);
        // Three ways of matching: numbered lines by kind and line, the telephone and TINs by kind
        // alone, and the rest by field name.
        switch (token.Kind) {
        case K::PayerLine:
            // The field holds the line number here, so recipient line "2" must not match payer
            // line "2".
            if (item.Kind == A::PayerLine && itemField == field)
                return &item;
            break;
        case K::RecipientLine:
            if (item.Kind == A::RecipientLine && itemField == field)
                return &item;
            break;
        case K::SecondLine:
            if (item.Kind == A::SecondLine && itemField == field)
                return &item;
            break;
        case K::PayerTelephone:
            // No field is compared, since the kind alone identifies the item.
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
            // These tokens have no counterpart on copy A, so the search ends at the first item.
            return nullptr;
        default:
            // A token of no field (a line the form leaves empty) has no item.
            if (item.When != TCopyAWhen::FedCopyA && !field.isEmpty() && itemField == field)
                return &item;
        }
    }
    // Null tells the caller to skip the position check; it is not a failure by itself.
    return nullptr;
}

// The 1099-CAP's images answer to its print tables alone.
const TFormDescription& CapImagesDescription()
{
    // Built on the first call and kept, so the returned reference outlives the test's loop.
    // Everything but Printing stays at its default, which suffices because the geometry test reads
    // nothing else.
    static const TFormDescription description{.Printing = CapPrinting()};
    return description;
}

// The 1099-LTC's images answer to its print tables alone.
const TFormDescription& LtcImagesDescription()
{
    static const TFormDescription description{.Printing = LtcPrinting()};
    return description;
}

// The 1099-PATR's images answer to its print tables alone.
const TFormDescription& PatrImagesDescription()
{
    static const TFormDescription description{.Printing = PatrPrinting()};
    return description;
}

// The 1099-Q's images answer to its print tables alone.
const TFormDescription& QImagesDescription()
{
    static const TFormDescription description{.Printing = QPrinting()};
    return description;
}

// The 1099-R's images answer to its print tables alone.
const TFormDescription& RImagesDescription()
{
    static const TFormDescription description{.Printing = RPrinting()};
    return description;
}

// Form 5498's images answer to its print tables alone.
const TFormDescription& P5498ImagesDescription()
{
    static const TFormDescription description{.Printing = P5498Printing()};
    return description;
}

// The 5498-ESA's images answer to its print tables alone.
const TFormDescription& EsaImagesDescription()
{
    static const TFormDescription description{.Printing = EsaPrinting()};
    return description;
}

// Filled from the print tables alone, like its neighbours, so the image tests need no window
// description for this form.
const TFormDescription& SImagesDescription()
{
    static const TFormDescription description{.Printing = SPrinting()};
    return description;
}

// The 1098's images answer to its print tables alone.
const TFormDescription& T98ImagesDescription()
{
    static const TFormDescription description{.Printing = T98Printing()};
    return description;
}

// One drawn copy, with the size and place it must have. The left margin is not stored because the
// test uses half an inch for all of these images.
struct TImageCase {
    // File name without folder and extension, also used as the trace label.
    const char* Image;
    // Called inside the loop, so no description is built while the static table is being set up.
    const TFormDescription& (*Form)();
    double Width, Height;
    double Top; // of the image on the page of slot 0
};

// Copies of one form share size and top, since they are checked against the same copy-A items. The
// tops differ between forms, from 0.25 to 0.375 inch, and a wrong one would shift all of an
// image's tokens by the same amount.
const TImageCase kCopyImages[] = {
    {"MISB", MiscDescription, 7.3, 4.7, 0.3},  {"MISC", MiscDescription, 7.3, 4.7, 0.3},
    {"MIS1", MiscDescription, 7.3, 4.7, 0.3},  {"MIS2", MiscDescription, 7.3, 4.7, 0.3},
    {"DIVB", DivDescription, 7.3, 4.7, 0.3},   {"DIVC", DivDescription, 7.3, 4.7, 0.3},
    {"INTB", IntDescription, 7.3, 3.2, 0.35},  {"INTC", IntDescription, 7.3, 3.2, 0.35},
    {"AB", ADescription, 7.3, 3.2, 0.35},      {"AC", ADescription, 7.3, 3.2, 0.35},
    {"KB", KDescription, 7.3, 4.7, 0.3},       {"KC", KDescription, 7.3, 4.7, 0.3},
    {"BB", BDescription, 7.3, 4.7, 0.25},      {"BC", BDescription, 7.3, 4.7, 0.25},
    {"CB", CDescription, 7.3, 3.2, 0.35},      {"CC", CDescription, 7.3, 3.2, 0.35},
    {"CAPB", CapImagesDescription, 7.3, 3.2, 0.35}, {"CAPC", CapImagesDescription, 7.3, 3.2, 0.35},
    {"GB", GDescription, 7.3, 3.2, 0.35},      {"GC", GDescription, 7.3, 3.2, 0.35},
    {"HB", HDescription, 7.3, 3.2, 0.35},      {"HC", HDescription, 7.3, 3.2, 0.35},
    {"OIDB", OidDescription, 7.3, 3.2, 0.35},  {"OIDC", OidDescription, 7.3, 3.2, 0.35},
    {"LTCB", LtcImagesDescription, 7.3, 3.2, 0.35}, {"LTCC", LtcImagesDescription, 7.3, 3.2, 0.35},
    {"LTCD", LtcImagesDescription, 7.3, 3.2, 0.35},
    {"RB", RImagesDescription, 7.3, 4.7, 0.375}, {"RC", RImagesDescription, 7.3, 4.7, 0.375},
    {"RD", RImagesDescription, 7.3, 4.7, 0.375}, {"R1", RImagesDescription, 7.3, 4.7, 0.375},
    {"R2", RImagesDescription, 7.3, 4.7, 0.375},
    {"PATB", PatrImagesDescription, 7.3, 3.2, 0.35}, {"PATC", PatrImagesDescription, 7.3, 3.2, 0.35},
    {"QB", QImagesDescription, 7.3, 3.2, 0.35}, {"QC", QImagesDescription, 7.3, 3.2, 0.35},
    {"SB", SImagesDescription, 7.3, 3.2, 0.35}, {"SC", SImagesDescription, 7.3, 3.2, 0.35},
    {"5498B", P5498ImagesDescription, 7.3, 4.7, 0.3}, {"5498C", P5498ImagesDescription, 7.3, 4.7, 0.3},
    {"SAB", MsaDescription, 7.3, 3.2, 0.35},    {"SAC", MsaDescription, 7.3, 3.2, 0.35},
    {"5498ESAB", EsaImagesDescription, 7.3, 3.2, 0.35}, {"5498ESAC", EsaImagesDescription, 7.3, 3.2, 0.35},
    {"5498SAB", MsaContributionDescription, 7.3, 3.2, 0.35}, {"5498SAC", MsaContributionDescription, 7.3, 3.2, 0.35},
    {"T98B", T98ImagesDescription, 7.3, 3.2, 0.35}, {"T98C", T98ImagesDescription, 7.3, 3.2, 0.35},
    {"T98EB", T98EDescription, 7.3, 3.2, 0.35}, {"T98EC", T98EDescription, 7.3, 3.2, 0.35},
    {"T98TB", T98TDescription, 7.3, 3.2, 0.35}, {"T98TC", T98TDescription, 7.3, 3.2, 0.35},
    {"3921B", Fm3921Description, 7.3, 3.2, 0.35}, {"3921C", Fm3921Description, 7.3, 3.2, 0.35},
    {"3921D", Fm3921Description, 7.3, 3.2, 0.35},
    {"3922B", Fm3922Description, 7.3, 3.2, 0.35}, {"3922C", Fm3922Description, 7.3, 3.2, 0.35},
};

// Works in both directions: each token that has a copy-A item must stand at it, and afterwards the
// number of matched tokens is held against the number of items, so a token left out of the drawing
// is noticed too.
TEST(FormImageGeometry, EveryDataTokenStandsAtItsCopyAItemInsideItsBox)
{
    for (const TImageCase& c : kCopyImages) {
        SCOPED_TRACE(c.Image);
        const TSvgImage image = ReadSvg(QLatin1String(c.Image));
        // The tolerance merely absorbs the rounding of the division by 72.
        EXPECT_NEAR(image.Size.width(), c.Width, 0.001);
        EXPECT_NEAR(image.Size.height(), c.Height, 0.001);
        const TFormDescription& form = c.Form();
        // Counts the tokens that found an item, not all tokens.
        int checked = 0;
        QSet<QString> seen;
        for (const TSvgText& text : image.Texts) {
            // Null for captions and other fixed text, which the next line passes over; for a text
            // with a tilde null is an error.
            const TFormToken* token = FindFormToken(form.Printing.Tokens, text.Text);
            if (!text.Text.startsWith(u'~'))
                continue;
            // Fatal, because the token is dereferenced below. It ends the whole test, so later
            // images are not examined.
            ASSERT_NE(token, nullptr) << "unknown token " << text.Text.toStdString();
            EXPECT_FALSE(seen.contains(text.Text)) << "twice: " << text.Text.toStdString();
            seen.insert(text.Text);
            const TCopyAItem* item = ItemOfToken(form, *token);
            if (!item)
                continue;
            ++checked;
            // Moves the text from the image's corner to the page's: half an inch to the right and
            // the image's top down.
            const QPointF page(text.At.x() + 0.5, text.At.y() + c.Top);
            // Column 1 is the page's left edge, so column 42 stands at 4.1 inches and column 6.5
            // at 0.55. The tolerance equals one column.
            EXPECT_NEAR(page.x(), (item->Column - 1) / 10, 0.1) << text.Text.toStdString();
            EXPECT_NEAR(page.y(), item->Line / 6, 0.1) << text.Text.toStdString();
            bool boxed = false;
            // A box counts when it is narrower than 60 percent of the image, 4.38 of 7.3 inches,
            // so the outer frame cannot pass for a box of its own. The box is widened by 0.01 inch
            // on each side for a token that stands right on a line.
            for (const QRectF& box : image.Boxes)
                boxed = boxed || (box.width() < c.Width * 0.6 && box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text.At));
            EXPECT_TRUE(boxed) << text.Text.toStdString() << " has no box of its own";
        }
        // Every copy-A item of the return has its token on the copy.
        int items = 0;
        // The condition covers both comparisons: an item of the federal copy alone, or a payer
        // line, adds 0 and any other item adds 1.
        for (const TCopyAItem& item : form.Printing.CopyA)
            items += item.When == TCopyAWhen::FedCopyA || item.Kind == TCopyAKind::PayerLine ? 0 : 1;
        // One item may go without a token before this fails.
        EXPECT_GE(checked, items - 1) << "tokens with a copy-A item";
        // Required on each copy by name, because the item count does not cover tokens that
        // ItemOfToken passes over.
        EXPECT_TRUE(seen.contains("~ADFT") && seen.contains("~R.1") && seen.contains("~PDFZORVEL"));
    }
}

// These images have no copy-A grid to compare with, so size is the main check. The mailers are
// also searched for tokens, since a missing address line would not change the size.
TEST(FormImageGeometry, InstructionPagesAndMailersHaveTheSizesOfTheirPlaces)
{
    // Sizes in inches. Each is a literal of its own, because instruction pages often differ from
    // the copies of their form: MISI is 7.4 wide and the MISC copies 7.3.
    const struct {
        const char* Image;
        double Width, Height;
    } sizes[] = {{"MISI", 7.4, 4.7},      {"DIVI", 7.3193, 4.4272}, {"INTI", 7.3, 3.3},      {"AI", 7.3, 3.2},
                 {"KI", 7.3, 4.3091},     {"LEGPSEAL", 7.3, 2.75},  {"LEGPSEALBL", 7.3, 2.75},
                 {"LTRPSEAL", 7.3, 3.2},  {"BI", 7.5, 4.3},
                 {"CI", 7.3, 3.3},        {"CAPI", 7.3, 3.2},      {"GI", 7.2953, 3.0382},
                 {"HI", 7.3, 3.2},        {"OIDI", 7.3, 3.2},      {"LTCBI", 7.3, 3.2},
                 {"LTCCI", 7.3, 3.2},     {"LTRPSEALI", 7.3, 3.2}, {"RBI", 7.3, 5.0},
                 {"RCI", 7.3, 5.0},       {"RPSEAL", 7.3, 3.0},    {"QI", 7.4, 3.2},
                 {"SI", 7.3, 3.2},        {"SAI", 7.4, 3.1217},
                 {"5498ESAI", 7.3, 3.2},
                 {"5498SAI", 7.3, 3.2},
                 {"T98I", 7.278, 2.9756}, {"5498I", 7.3, 4.7},
                 {"T98EI", 7.3, 3.2},     {"T98TI", 7.3, 6.4},     {"T98TIPS", 7.3, 3.375},
                 {"3921I", 7.3, 3.2},     {"3922I", 7.3, 3.2},
                 // The 1099-PATR's instructions are a tenth of an inch wider than its copies.
                 {"PATI", 7.4, 3.2},
                 // The 1098-C's copy A is a page of its own, so its copies have no grid to stand on.
                 {"T98CB", 7.3, 4.7},     {"T98CC", 7.3, 4.7},     {"T98CD", 7.3, 4.7},
                 {"T98CI", 7.3, 4.5}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.Image);
        const TSvgImage image = ReadSvg(QLatin1String(c.Image));
        EXPECT_NEAR(image.Size.width(), c.Width, 0.001);
        EXPECT_NEAR(image.Size.height(), c.Height, 0.001);
    }
    QStringList tokens;
    // Keeps the tokens and drops fixed captions, which do not start with a tilde.
    for (const TSvgText& text : ReadSvg(QStringLiteral("LEGPSEAL")).Texts)
        if (text.Text.startsWith(u'~'))
            tokens << text.Text;
    // The first and last numbers of the recipient and indicia lines stand for the whole groups.
    for (const char* token : {"~R.1", "~R.6", "~ADFT", "~IND.1", "~IND.5", "~F.1"})
        EXPECT_TRUE(tokens.contains(QLatin1String(token))) << token;
    // The variant image must have no indicia line at all, so the test is on the prefix and not on
    // single tokens.
    for (const TSvgText& text : ReadSvg(QStringLiteral("LEGPSEALBL")).Texts)
        EXPECT_FALSE(text.Text.startsWith(QStringLiteral("~IND")));
}

// The 1099-R mailer's panel: the payer's return address, the indicia and the
// recipient's six lines under the bars.
TEST(FormImageGeometry, The1099RMailerAddressesTheRecipient)
{
    QStringList tokens;
    for (const TSvgText& text : ReadSvg(QStringLiteral("RPSEAL")).Texts)
        if (text.Text.startsWith(u'~'))
            tokens << text.Text;
    // First and last lines again stand for their groups: payer and indicia 1 to 5, recipient 1 to
    // 6.
    for (const char* token : {"~F.1", "~F.5", "~IND.1", "~IND.5", "~ADFT", "~R.1", "~R.6"})
        EXPECT_TRUE(tokens.contains(QLatin1String(token))) << token;
}

// The insured's mailer stub carries the insured's six lines and no barcode:
// the program's bars encode the policyholder's ZIP code.
TEST(FormImageGeometry, TheInsuredsStubAddressesTheInsuredWithoutBars)
{
    QStringList tokens;
    for (const TSvgText& text : ReadSvg(QStringLiteral("LTRPSEALI")).Texts)
        if (text.Text.startsWith(u'~'))
            tokens << text.Text;
    for (const char* token : {"~I.1", "~I.2", "~I.3", "~I.4", "~I.5", "~I.6", "~F.1", "~F.5", "~IND.1", "~IND.5"})
        EXPECT_TRUE(tokens.contains(QLatin1String(token))) << token;
    // The reverse check: what is present must be neither a barcode nor a recipient line, and must
    // be known to the form's token table, so a misspelled token is caught as well.
    for (const QString& token : tokens) {
        EXPECT_FALSE(token == u"~ADFT");
        EXPECT_FALSE(token.startsWith(QStringLiteral("~R."))) << token.toStdString();
        EXPECT_NE(FindFormToken(LtcPrinting().Tokens, token), nullptr) << token.toStdString();
    }
}

// ---- The W-2 and W-3 images ----
// Where the print run's other layouts print each item: copy A and the W-3 on
// their preprinted sheets (10 columns and 6 lines an inch, the text's left end
// and baseline) and the laser four-up's top-left quadrant (columns of 1/10 inch
// from 0.125 inch, as the four-up page setup moves the page, and rows of 1/8
// inch with the baseline three quarters down). The images' tokens stand there.
struct TW2Item {
    // With the leading tilde, exactly as the text stands in the image.
    const char* Token;
    double Column, Line;
};

const TW2Item kW2CopyAItems[] = {
    {"~RE", 61, 2.5},      {"~A", 26, 4.85},      {"~B", 20, 6.9},       {"~1", 49, 6.9},
    {"~2", 66, 6.9},       {"~C.1", 7, 8.9},      {"~3", 49, 8.9},       {"~4", 66, 8.9},
    {"~C.2", 7, 9.9},      {"~C.3", 7, 10.9},     {"~5", 49, 10.9},      {"~6", 66, 10.9},
    {"~C.4", 7, 11.9},     {"~C.5", 7, 12.9},     {"~7", 49, 12.9},      {"~8", 66, 12.9},
    {"~D", 20, 14.8},      {"~10", 66, 14.9},     {"~E.1", 7, 16.85},    {"~E.2", 26, 16.85},
    {"~SU", 44, 16.85},    {"~11", 49, 16.9},     {"~12A", 66, 16.9},    {"~12A.1", 70, 16.9},
    {"~F.0", 7, 19},       {"~13A", 49.3, 18.95}, {"~13B", 54.3, 18.95}, {"~13C", 59.3, 18.95},
    {"~12B", 66, 18.9},    {"~12B.1", 70, 18.9},  {"~F.1", 7, 20},       {"~F.2", 7, 21},
    {"~F.3", 7, 22},       {"~F.4", 7, 23},       {"~14A", 48.5, 21},    {"~12C", 66, 20.9},
    {"~12C.1", 70, 20.9},  {"~14B", 48.5, 22},    {"~14C", 48.5, 23},    {"~12D", 66, 22.9},
    {"~12D.1", 70, 22.9},  {"~S1", 7, 25.8},      {"~S1ID", 11, 25.8},   {"~S1WG", 29.5, 25.8},
    {"~S1WH", 41.5, 25.8}, {"~L1WG", 52.5, 25.8}, {"~L1WH", 64.5, 25.8}, {"~L1", 74.08, 25.8},
    {"~S2", 7, 27.7},      {"~S2ID", 11, 27.7},   {"~S2WG", 29.5, 27.7}, {"~S2WH", 41.5, 27.7},
    {"~L2WG", 52.5, 27.7}, {"~L2WH", 64.5, 27.7}, {"~L2", 74.08, 27.7},
};

// The numbers are quadrant rows and columns and cannot be compared with the copy-A table above:
// box "~1" is 49, 6.9 there and 15, 4.9 here.
const TW2Item kW2FourUpItems[] = {
    {"~A", 3, 5.25},      {"~1", 15, 4.9},      {"~2", 28, 4.9},      {"~3", 15, 6.9},      {"~4", 28, 6.9},
    {"~B", 3, 8.25},      {"~5", 15, 8.9},      {"~6", 28, 8.9},      {"~C.1", 3, 10.9},    {"~C.2", 3, 11.9},
    {"~C.3", 3, 12.9},    {"~C.4", 3, 13.9},    {"~C.5", 3, 14.9},    {"~D", 17, 16.5},     {"~RE", 25, 18},
    {"~E", 3, 19},        {"~F.1", 3, 20},      {"~F.2", 3, 21},      {"~F.3", 3, 22},      {"~F.4", 3, 23},
    {"~7", 2, 24.9},      {"~8", 14, 24.9},     {"~10", 2, 26.9},     {"~11", 14, 26.9},    {"~12A", 28, 26.9},
    {"~12A.1", 29, 26.9}, {"~12B", 28, 28.9},   {"~12B.1", 29, 28.9}, {"~12C", 28, 30.9},   {"~12C.1", 29, 30.9},
    {"~12D", 28, 32.9},   {"~12D.1", 29, 32.9}, {"~13A", 5, 28.9},    {"~13B", 5, 30.9},    {"~13C", 5, 32.9},
    {"~14A", 14, 28.9},   {"~14B", 14, 29.9},   {"~14C", 14, 30.9},   {"~S1", 1.4, 34.2},   {"~S1ID", 4, 34.2},
    {"~S1WG", 17, 34.2},  {"~S1WH", 29, 34.2},  {"~L1WG", 2, 37.9},   {"~L1WH", 15, 37.9},  {"~L1", 30, 37.9},
    {"~S2", 1.4, 35.2},   {"~S2ID", 4, 35.2},   {"~S2WG", 17, 35.2},  {"~S2WH", 29, 35.2},  {"~L2WG", 2, 38.9},
    {"~L2WH", 15, 38.9},  {"~L2", 30, 38.9},
};

const TW2Item kW3Items[] = {
    {"~B1", 18, 7},        {"~B2", 23, 7},     {"~B3", 28, 7},          {"~B8", 33, 7},     {"~B4", 18, 9},
    {"~B5", 23, 9},        {"~B6", 28, 9},     {"~B9", 52, 7},          {"~B10", 59, 7},    {"~B11", 52, 9},
    {"~B12", 59, 9},       {"~B13", 67, 9},    {"~B7", 76, 9},          {"~C", 12, 10.9},   {"~D", 27, 10.9},
    {"~1", 42, 10.9},      {"~2", 65, 10.9},   {"~E", 15, 12.9},        {"~3", 42, 12.9},   {"~4", 65, 12.9},
    {"~F", 7, 14.9},       {"~5", 42, 14.9},   {"~6", 65, 14.9},        {"~G.1", 7, 16.9},  {"~7", 42, 16.9},
    {"~8", 65, 16.9},      {"~G.2", 7, 17.9},  {"~G.3", 7, 18.9},       {"~10", 65, 18.9},  {"~G.4", 7, 19.9},
    {"~11", 42, 20.9},     {"~12A", 65, 20.9}, {"~H", 15, 22.9},        {"~13", 39, 22.9},  {"~15", 8, 24.9},
    {"~15.1", 16, 24.9},   {"~14", 42, 24.9},  {"~16", 7, 26.9},        {"~17", 23, 26.9},  {"~18", 42, 26.9},
    {"~19", 65, 26.9},     {"~CONTACT", 8, 28.9}, {"~TELEPHONE", 43, 28.9}, {"~EMAIL", 8, 30.9}, {"~FAX", 43, 30.9},
};

// The 1099-R's laser four-up quadrant, where its four-up images' tokens stand.
const TW2Item kRFourUpItems[] = {
    {"~C", 11.3, 2.5},   {"~1", 4, 5},        {"~2A", 17, 5},      {"~2B.1", 10.2, 6.6}, {"~2B.2", 20.2, 6.6},
    {"~FTIN", 3, 9},     {"~RTIN", 16, 9},    {"~F.1", 5, 11},     {"~F.2", 5, 12},      {"~F.3", 5, 13},
    {"~F.4", 5, 14},     {"~F.5", 5, 15},     {"~OA", 5, 17},      {"~11", 27, 17},      {"~R.1", 5, 19},
    {"~R.2", 5, 20},     {"~R.3", 5, 21},     {"~R.4", 5, 22},     {"~R.5", 5, 23},      {"~3", 4, 26},
    {"~4", 16, 26},      {"~5", 29, 26},      {"~7.2", 22.5, 29.8}, {"~6", 4, 30},       {"~7.1", 16, 30},
    {"~8.1", 28, 30},    {"~8.2", 36, 30},    {"~9A", 4.5, 33},    {"~9B", 15, 33},      {"~10", 29, 33},
    {"~12A", 2.5, 35},   {"~13A", 15, 35},    {"~14A", 29, 35},    {"~12B", 2.5, 36},    {"~13B", 15, 36},
    {"~14B", 29, 36},    {"~15A", 2.5, 38},   {"~16A", 15, 38},    {"~17A", 29, 38},     {"~15B", 2.5, 39},
    {"~16B", 15, 39},    {"~17B", 29, 39},
};

// Counts columns from 1, so one is subtracted; lines are used as they are because they already
// give the baseline.
QPointF CopyAPoint(const TW2Item& item) { return {(item.Column - 1) / 10, item.Line / 6}; }
// Column 15, row 4.9 gives 0.125 + 1.5 = 1.625 and 5.65 / 8 = 0.706 inch. Nothing is subtracted
// from the column, unlike in CopyAPoint.
QPointF FourUpPoint(const TW2Item& item) { return {0.125 + item.Column / 10, (item.Line + 0.75) / 8}; }

// The tokens of the W-2 images without an item on those layouts.
const QStringList kW2OtherTokens{"~14D", "~ADFT", "~PDFZORVEL"};

// Ties an image to an item table and to the function that turns the table's numbers into page
// inches. The W-2, W-3, W-2G and 1099-R four-up tests all build such cases.
struct TW2ImageCase {
    const char* Image;
    double Width, Height;
    QPointF Corner; // of the image on the page of slot 0
    // A view that owns nothing; the tables are static, so it stays valid. Its address also serves
    // to recognise the W-3 table.
    std::span<const TW2Item> Items;
    // Must belong to the same layout as Items. With the wrong function nearly all tokens would
    // miss their places.
    QPointF (*Page)(const TW2Item&);
};

// Page corners are 0.5 inch for the full-width images and 0.25 inch for the four-up ones. W24UP2
// is 3.89 inches wide, a hundredth less than the other two, and the size check is fine enough to
// tell them apart.
const TW2ImageCase kW2Images[] = {
    {"W2A", 7.5, 4.17, {0.5, 0.5}, kW2CopyAItems, CopyAPoint},    {"W2B", 7.5, 4.17, {0.5, 0.5}, kW2CopyAItems, CopyAPoint},
    {"W2C", 7.5, 4.17, {0.5, 0.5}, kW2CopyAItems, CopyAPoint},    {"W2D", 7.5, 4.17, {0.5, 0.5}, kW2CopyAItems, CopyAPoint},
    {"W21", 7.5, 4.17, {0.5, 0.5}, kW2CopyAItems, CopyAPoint},    {"W22", 7.5, 4.17, {0.5, 0.5}, kW2CopyAItems, CopyAPoint},
    {"W24UPB", 3.9, 5.0, {0.25, 0.25}, kW2FourUpItems, FourUpPoint},
    {"W24UPC", 3.9, 5.0, {0.25, 0.25}, kW2FourUpItems, FourUpPoint},
    {"W24UP2", 3.89, 5.0, {0.25, 0.25}, kW2FourUpItems, FourUpPoint},
    {"W3TOP", 7.5, 4.67, {0.5, 0.5}, kW3Items, CopyAPoint},
};

// Each token of the image at its item of the layout, inside a box of its own.
void ExpectTokensAtTheirItems(const TW2ImageCase& c)
{
    SCOPED_TRACE(c.Image);
    const TSvgImage image = ReadSvg(QLatin1String(c.Image));
    EXPECT_NEAR(image.Size.width(), c.Width, 0.001);
    EXPECT_NEAR(image.Size.height(), c.Height, 0.001);
    // Serves two checks: a token drawn twice, and at the end an item that was never drawn.
    QSet<QString> seen;
    for (const TSvgText& text : image.Texts) {
        if (!text.Text.startsWith(u'~'))
            continue;
        EXPECT_FALSE(seen.contains(text.Text)) << "twice: " << text.Text.toStdString();
        seen.insert(text.Text);
        // Matched by the whole token text, so "~1" does not find "~12A" or "~1" followed by a
        // suffix.
        const auto item = std::find_if(c.Items.begin(), c.Items.end(),
                                       [&](const TW2Item& i) { return text.Text == QLatin1String(i.Token); });
        if (item == c.Items.end()) {
            // Comparing the address tells whether this is the W-3, which is allowed no exceptions.
            // For any other table a token without an item passes if it is in kW2OtherTokens.
            EXPECT_TRUE(c.Items.data() != kW3Items && kW2OtherTokens.contains(text.Text))
                << "a token without an item: " << text.Text.toStdString();
            continue;
        }
        // The image's corner is added so that both points are page inches.
        const QPointF page = text.At + c.Corner;
        const QPointF expected = c.Page(*item);
        EXPECT_NEAR(page.x(), expected.x(), 0.1) << text.Text.toStdString();
        EXPECT_NEAR(page.y(), expected.y(), 0.1) << text.Text.toStdString();
        bool boxed = false;
        // Measured by area, unlike the test of the 1099 copies: a box must cover less than half of
        // the image, 15.6 of 31.3 square inches on a W-2. A row as wide as the form can therefore
        // count as a box, while the outer frame cannot.
        for (const QRectF& box : image.Boxes)
            boxed = boxed || (box.width() * box.height() < c.Width * c.Height / 2
                              && box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text.At));
        EXPECT_TRUE(boxed) << text.Text.toStdString() << " has no box of its own";
    }
    // Stricter than the count in the 1099 test: every item of the table must have been drawn,
    // without any allowance.
    for (const TW2Item& item : c.Items)
        EXPECT_TRUE(seen.contains(QLatin1String(item.Token))) << "missing " << item.Token;
}

TEST(FormImageGeometry, W2AndW3TokensStandAtTheirItemsInsideTheirBoxes)
{
    // The helper's checks do not abort, so a failing image does not keep the others from being
    // examined.
    for (const TW2ImageCase& c : kW2Images)
        ExpectTokensAtTheirItems(c);
}

// The 1099-R's four-up copies print where its laser four-up page does.
TEST(FormImageGeometry, The1099RFourUpTokensStandAtTheLaserFourUpItems)
{
    // The corner lies 0.3125 inch down, not 0.25 as on the W-2 four-up. "~1" at 4, 5 is the page
    // point 0.525, 0.719, which is 0.275, 0.406 inside the image.
    const TW2ImageCase cases[] = {
        {"R4UPB", 3.9, 4.875, {0.25, 0.3125}, kRFourUpItems, FourUpPoint},
        {"R4UPC", 3.9, 4.875, {0.25, 0.3125}, kRFourUpItems, FourUpPoint},
        {"R4UP2", 3.9, 4.875, {0.25, 0.3125}, kRFourUpItems, FourUpPoint},
    };
    for (const TW2ImageCase& c : cases)
        ExpectTokensAtTheirItems(c);
}

// The W-2G has no data-only copy A: its copies' tokens stand where its laser
// layout prints over an overlay (columns of 1/10 inch from 0.25 inch, rows of
// 1/6 inch with the baseline three quarters down), the form in slot 0.
const TW2Item kW2GLaserItems[] = {
    {"~C", 29.5, 1.8},  {"~F.1", 3, 4},    {"~F.2", 3, 5},     {"~F.3", 3, 6},     {"~F.4", 3, 7},
    {"~F.5", 3, 8},     {"~1", 35, 3.8},   {"~2", 49, 3.8},    {"~3", 34, 5.8},    {"~4", 50.5, 5.8},
    {"~5", 34, 7.8},    {"~6", 52, 7.8},   {"~F.6", 5, 9.8},   {"~F.7", 19, 9.8},  {"~7", 35, 9.8},
    {"~8", 52, 9.8},    {"~9", 36, 11.8},  {"~10", 52, 11.8},  {"~R.1", 3, 12},    {"~R.2", 3, 13},
    {"~R.3", 3, 14},    {"~R.4", 3, 15},   {"~11", 34, 13.8},  {"~12", 48.75, 13.8}, {"~13", 33, 15.8},
    {"~14", 49, 15.8},
};

// Item "~1" at 35, 3.8 gives 3.75 and 4.55 / 6 = 0.758 inch on the page, which is 3.25, 0.508 from
// the image's corner.
QPointF LaserPoint(const TW2Item& item) { return {0.25 + item.Column / 10, (item.Line + 0.75) / 6}; }

// All six copies are held to the same size, corner and items, so a token moved on one copy alone
// fails here.
TEST(FormImageGeometry, W2GTokensStandAtTheLaserItemsInsideTheirBoxes)
{
    // A case is built for each name and lives until the call returns, which is long enough because
    // the helper keeps nothing.
    for (const char* image : {"W2GA", "W2GB", "W2GC", "W2GD", "W2G1", "W2G2"})
        ExpectTokensAtTheirItems({image, 7.3, 3.2, {0.5, 0.25}, kW2GLaserItems, LaserPoint});
}

// Every W-2G image has the size of its place and carries only the W-2G's tokens:
// none of the 1099s' TINs, account, barcode or e-delivery tag.
TEST(FormImageGeometry, W2GImagesHaveTheirSizesAndOnlyTheirTokens)
{
    const struct {
        const char* Image;
        double Width, Height;
    } sizes[] = {{"W2GA", 7.3, 3.2},    {"W2GB", 7.3, 3.2},    {"W2GC", 7.3, 3.2},    {"W2GD", 7.3, 3.2},
                 {"W2G1", 7.3, 3.2},    {"W2G2", 7.3, 3.2},    {"W2GI", 7.3, 3.2},    {"W2G4UPB", 2.5, 5},
                 {"W2G4UPC", 2.5, 5},   {"W2G4UP2", 2.5, 5},   {"W2G4UPI", 5, 5},     {"W2GPSEAL", 7.3, 2.5}};
    // Fetched once and kept in a local, so the token table remains available through the whole
    // loop.
    const TFormPrinting printing = W2GPrinting();
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.Image);
        const TSvgImage image = ReadSvg(QLatin1String(c.Image));
        EXPECT_NEAR(image.Size.width(), c.Width, 0.001);
        EXPECT_NEAR(image.Size.height(), c.Height, 0.001);
        for (const TSvgText& text : image.Texts) {
            if (!text.Text.startsWith(u'~'))
                continue;
            EXPECT_NE(FindFormToken(printing.Tokens, text.Text, false), nullptr) << text.Text.toStdString();
            for (const char* foreign : {"~FTIN", "~RTIN", "~OA", "~PDFZORVEL", "~ADFT"})
                EXPECT_NE(text.Text, QLatin1String(foreign));
        }
    }
    // Fixed captions are collected as well here; they do no harm, since the list is only searched
    // for given tokens.
    QStringList tokens;
    for (const TSvgText& text : ReadSvg(QStringLiteral("W2GPSEAL")).Texts)
        tokens << text.Text;
    for (const char* token : {"~F.1", "~F.5", "~IND.1", "~IND.5", "~R.1", "~R.3", "~R.4"})
        EXPECT_TRUE(tokens.contains(QLatin1String(token))) << token;
    // Emptied first, otherwise tokens of the mailer could satisfy the checks for the four-up copy.
    tokens.clear();
    for (const TSvgText& text : ReadSvg(QStringLiteral("W2G4UPB")).Texts)
        tokens << text.Text;
    for (const char* token : {"~C", "~F.1", "~F.6", "~F.7", "~R.4", "~1", "~9", "~13", "~14"})
        EXPECT_TRUE(tokens.contains(QLatin1String(token))) << token;
}

// Covers the strips above and below the W-2 and W-3 forms, the instruction pages and the mailer.
// Their tokens are not held to a layout, so the mailer's are checked for presence alone.
TEST(FormImageGeometry, W2AndW3ImagesHaveTheSizesOfTheirPlaces)
{
    // The strips are as wide as the forms they adjoin, 7.5 inches; the mailer is 7.3.
    const struct {
        const char* Image;
        double Width, Height;
    } sizes[] = {{"W2ATOPM", 7.5, 1.33}, {"W2ABOTM", 7.5, 0.58}, {"W2BBOT", 7.5, 0.4}, {"W2CBOT", 7.5, 0.4},
                 {"W2DBOT", 7.5, 0.4},   {"W21BOT", 7.5, 0.4},   {"W22BOT", 7.5, 0.4}, {"W2BI", 7.5, 5.0},
                 {"W2CI", 7.5, 5.0},     {"W2PSEAL", 7.3, 3.0},  {"W3MID", 7.5, 0.8},  {"W3BOT", 7.5, 4.53}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.Image);
        const TSvgImage image = ReadSvg(QLatin1String(c.Image));
        EXPECT_NEAR(image.Size.width(), c.Width, 0.001);
        EXPECT_NEAR(image.Size.height(), c.Height, 0.001);
    }
    // The mailer carries the employer's return address, the indicia and the employee.
    QStringList tokens;
    for (const TSvgText& text : ReadSvg(QStringLiteral("W2PSEAL")).Texts)
        tokens << text.Text;
    for (const char* token : {"~C.1", "~C.5", "~IND.1", "~IND.5", "~ADFT", "~E", "~F.1", "~F.4"})
        EXPECT_TRUE(tokens.contains(QLatin1String(token))) << token;
}

// Each case can be worked out by hand: inches times 300, less the printer's offset, then cut at
// the right and bottom edges of the clip.
TEST(FormImageGeometry, ImagesArePlacedInWholePixelsLessTheOffsetsAndSqueezedIntoTheClip)
{
    TGridPrinter grid;
    // At 300 pixels an inch the sample places come out whole, so exact rectangles can be expected.
    grid.SetPixelsPerInchX(300);
    grid.SetPixelsPerInchY(300);
    // Different offsets for the two axes, so that mixing them up would show in the results.
    grid.SetPrinterOffsetX(25);
    grid.SetPrinterOffsetY(30);
    // The clip is 8.25 by 10.75 inches, smaller than a letter page, so the last three cases run
    // over it.
    grid.SetClipRect(QRect(0, 0, 2475, 3225));
    // First case: left 150 - 25 = 125, top 90 - 30 = 60, size 2190 by 1410. Third: top 2305 - 30 =
    // 2275, and 960 pixels of height would reach 3235, so 950 remain. Last: the left edge stays at
    // -25, while the right edge is cut from 2525 to 2475, which makes the width 2500.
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
    // Equality is exact, in whole pixels, and the failure message names the place by its top.
    for (const auto& c : cases)
        EXPECT_EQ(FormImageRect(grid, c.Place, c.SlotTop), c.Expected) << c.Place.Top;
    // Rows follow the same rule as image tops: 5.5 × 300 = 1650, less the offset of 30.
    EXPECT_EQ(FormImageRow(grid, 5.5), 1620);
}

} // namespace
