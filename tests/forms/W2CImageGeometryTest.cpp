// The W-2c and W-3c images: each has the size of its band, carries the tokens
// its print run fills, and every token stands inside a box of its own, an
// amount's full 14 characters included.
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <optional>

#include <gtest/gtest.h>

namespace {

struct TW2CText {
    QString Text;
    QPointF At; // inches from the image's corner
    double Size = 0; // points
};

// All lengths are in inches from the top left corner. Texts holds printed lettering and tokens
// alike, in file order, so a caller tells them apart by the leading tilde.
struct TW2CImage {
    QSizeF Size;
    std::vector<QRectF> Boxes;
    std::vector<TW2CText> Texts;
};

// Streams through the SVG once and keeps only the viewBox, the rects and the texts. Transforms and
// groups are not followed, so positions must be written on the elements themselves. A file that
// fails to open or parse is reported, but the image read so far is still returned.
TW2CImage ReadW2CImage(const QString& name)
{
    QFile file(QStringLiteral(FW_FORM_SVG_DIR "/") + name + QStringLiteral(".svg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    TW2CImage image;
    QXmlStreamReader xml(&file);
    // Reads from the element the reader stands on. The drawings use 72 units to the inch, so 540
    // becomes 7.5; a missing attribute counts as 0.
    const auto inches = [&](const char* attribute) {
        return xml.attributes().value(QLatin1String(attribute)).toDouble() / 72;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"svg") {
            // The viewBox is "x y width height", so items 2 and 3 are the size. A missing item
            // reads as 0 and then fails the size check of the test.
            const QStringList box = xml.attributes().value(QStringLiteral("viewBox")).toString().split(u' ');
            image.Size = {box.value(2).toDouble() / 72, box.value(3).toDouble() / 72};
        } else if (xml.name() == u"rect") {
            image.Boxes.emplace_back(inches("x"), inches("y"), inches("width"), inches("height"));
        } else if (xml.name() == u"text") {
            // Position and font size have to be taken before readElementText, which moves the
            // reader on to the end tag, where these attributes are gone.
            const QPointF at(inches("x"), inches("y"));
            const double size = xml.attributes().value(QStringLiteral("font-size")).toDouble();
            image.Texts.push_back({xml.readElementText(), at, size});
        }
    }
    EXPECT_FALSE(xml.hasError()) << name.toStdString();
    return image;
}

// "~1P" .. "~19.2C": amounts print right-aligned in 14 fixed-pitch characters.
bool IsAmountToken(const QString& token)
{
    // "~12DAC" is an amount and matches; "~12DCC", the code beside it, does not, nor do "~13SC",
    // "~14.1P" or "~15.1C", which carry text or marks.
    static const QRegularExpression amount(QStringLiteral("^~(\\d+|12[A-D]A|12[AB]|1[6-9]\\.[12])[PC]$"));
    return amount.match(token).hasMatch();
}

// Lines of one block (employer, address, box 14) share their box.
QString BlockOf(const QString& token)
{
    // Dropping the line digit but keeping the column gives "~14.3P" the block "~14.P" and "~14.3C"
    // the block "~14.C", so the two columns may not share a box. "~I2" becomes "~I"; "~H1" is no
    // block line and stays as it is.
    static const QRegularExpression line(QStringLiteral("^(~(?:A|B|I|HI\\.|14\\.))\\d([PC]?)$"));
    const QRegularExpressionMatch match = line.match(token);
    return match.hasMatch() ? match.captured(1) + match.captured(2) : token;
}

// Boxes may lie inside one another, so the one with the least area is the token's own. The slack
// of 0.005 inch accepts a text standing right on a border; empty means no box holds the point.
std::optional<QRectF> SmallestBoxAt(const TW2CImage& image, const QPointF& at)
{
    std::optional<QRectF> smallest;
    for (const QRectF& box : image.Boxes)
        if (box.adjusted(-0.005, -0.005, 0.005, 0.005).contains(at)
            && (!smallest || box.width() * box.height() < smallest->width() * smallest->height()))
            smallest = box;
    return smallest;
}

// "~1" gives "~1P" and "~1C", the previous and the correct column.
QStringList Pairs(const QStringList& stems)
{
    QStringList tokens;
    for (const QString& stem : stems)
        tokens << stem + u'P' << stem + u'C';
    return tokens;
}

// Counts from 1: "~15." with 2 and "ID" gives "~15.1ID" and "~15.2ID".
QStringList Numbered(const QString& stem, int last, const QString& tail = {})
{
    QStringList tokens;
    for (int i = 1; i <= last; ++i)
        tokens << stem + QString::number(i) + tail;
    return tokens;
}

// The tokens both W-2c bodies share.
QStringList W2CSharedTokens()
{
    QStringList stems = Numbered(QStringLiteral("~"), 11);
    // Each slot has a code and an amount: slot A gives "~12AC" and "~12AA", which Pairs turns into
    // "~12ACP", "~12ACC", "~12AAP" and "~12AAC".
    for (const char* slot : {"A", "B", "C", "D"})
        stems << QStringLiteral("~12%1C").arg(slot) << QStringLiteral("~12%1A").arg(slot);
    stems << QStringLiteral("~13S") << QStringLiteral("~13R") << QStringLiteral("~13T");
    stems << Numbered(QStringLiteral("~14."), 4);
    for (const char* box : {"15", "16", "17", "18", "19", "20"})
        stems << Numbered(QStringLiteral("~%1.").arg(box), 2);
    stems << Numbered(QStringLiteral("~15."), 2, QStringLiteral("ID"));
    // Only the stems have two columns; the tokens added here appear once on the form and take no P
    // or C.
    return Numbered(QStringLiteral("~A"), 5) + Pairs(stems)
           + QStringList{"~B", "~C", "~D", "~E", "~F", "~G"};
}

QStringList W3CTokens()
{
    QStringList stems = Numbered(QStringLiteral("~"), 11);
    stems << "~12A" << "~12B" << "~14" << "~16" << "~17" << "~18" << "~19";
    return Pairs(stems) + Numbered(QStringLiteral("~B"), 5) + Numbered(QStringLiteral("~C"), 13)
           + QStringList{"~A", "~D", "~E", "~F", "~G", "~H", "~I", "~J", "~EX.1", "~Y", "~N",
                         "~DATE", "~CONTACT", "~PHONE", "~EMAIL", "~FAX"};
}

// Height is in inches. Tokens is the full list: a token missing from the image fails, and so does
// one the list does not name.
struct TW2CImageCase {
    const char* Image;
    double Height;
    QStringList Tokens;
};

std::vector<TW2CImageCase> W2CImageCases()
{
    // An empty list is a check too: any text with a leading tilde in such a band fails.
    const QStringList none;
    return {
        {"W2CATOPM", 0.25, none},
        {"W2CA", 9.3333333, W2CSharedTokens() + QStringList{"~H1", "~H2", "~H3", "~I1", "~I2", "~I3"}},
        {"W2CABOTM", 0.666666, none},
        {"W2CTOP", 0.25, none},
        {"W2CBODY", 9.3333333, W2CSharedTokens() + Numbered(QStringLiteral("~HI."), 5) + QStringList{"~PDFZORVEL"}},
        {"W2CBBOTM", 0.416666, none},
        {"W2CCBOTM", 0.416666, none},
        {"W2CDBOTM", 0.416666, none},
        {"W2C1BOTM", 0.416666, none},
        {"W2C2BOTM", 0.416666, none},
        {"W3C", 10, W3CTokens()},
    };
}

TEST(W2CImageGeometry, EveryTokenStandsOnceInABoxOfItsOwnWithinItsBand)
{
    for (const TW2CImageCase& c : W2CImageCases()) {
        SCOPED_TRACE(c.Image);
        const TW2CImage image = ReadW2CImage(QLatin1String(c.Image));
        EXPECT_NEAR(image.Size.width(), 7.5, 0.001);
        EXPECT_NEAR(image.Size.height(), c.Height, 0.001);
        const QRectF band(QPointF(0, 0), image.Size);
        QSet<QString> seen;
        std::vector<std::pair<QString, QRectF>> placed;
        for (const TW2CText& text : image.Texts) {
            const std::string name = text.Text.toStdString();
            // Plain lettering is checked here as well as tokens, but by its starting point only.
            EXPECT_TRUE(band.contains(text.At)) << name << " outside the image";
            if (!text.Text.startsWith(u'~'))
                continue;
            EXPECT_TRUE(c.Tokens.contains(text.Text)) << "not a token of this image: " << name;
            EXPECT_FALSE(seen.contains(text.Text)) << "twice: " << name;
            seen.insert(text.Text);
            const std::optional<QRectF> box = SmallestBoxAt(image, text.At);
            // ASSERT leaves the whole test, so the images after this one go unchecked until the
            // token has a box.
            ASSERT_TRUE(box.has_value()) << name << " has no box";
            // A token that stands only in a large outer frame would still find a box; the limit of
            // a quarter of the image rules that out.
            EXPECT_LT(box->width() * box->height(), 7.5 * c.Height / 4) << name;
            if (IsAmountToken(text.Text)) {
                // A fixed-pitch character is 0.6 of the font size wide, so at 10 points the 14
                // characters take 14 * 0.6 * 10 / 72 = 1.17 inches. The full width counts even for
                // short amounts, since they are padded on the left.
                const double right = text.At.x() + 14 * 0.6 * text.Size / 72;
                EXPECT_LE(right, box->right()) << name << " runs out of its box";
            }
            placed.emplace_back(text.Text, *box);
        }
        for (const QString& token : c.Tokens)
            EXPECT_TRUE(seen.contains(token)) << "missing " << token.toStdString();
        // Compares each pair once. Two rects of the same place and size count as one box, and only
        // lines of one block may share it.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_TRUE(placed[i].second != placed[j].second || BlockOf(placed[i].first) == BlockOf(placed[j].first))
                    << placed[i].first.toStdString() << " and " << placed[j].first.toStdString() << " share a box";
    }
}

} // namespace
