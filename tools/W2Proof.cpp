/*
 * Draws static tables of page layouts into a PDF that the caller already has open for painting.
 * Each public function hands its table to ProofW2Pages, which sets the paper size, starts a page
 * when one is needed, plays the page's images and prints the title at the foot. W2ProofPlay loads
 * one image by name and answers its text elements from the sample table that the page names. The
 * `first` flag belongs to the caller and is passed through both public functions, so their pages
 * can follow one another in either order in one document.
 */
#include "tools/W2Proof.h"

#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <span>
#include <stdexcept>

#include "frame/FormTokens.h"
#include "platform/FormImagePlayer.h"
#include "tools/SampleReturns.h"

namespace {

// Turns the layouts' inches into painter units. Nothing here sets the writer's resolution, so the
// caller must open it at this same value, or images and titles land at the wrong place and size.
constexpr double kW2ProofDpi = 150;

// Sample values as wide as the print run makes them (amounts right-aligned
// in their masks' widths).
const QHash<QString, QString>& W2ProofSamples()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and asking for it again for each image costs nothing. Keys must be in upper case,
    // because W2ProofPlay upper-cases a token before it looks it up.
    static const QHash<QString, QString> samples{
        {"~A", "123-45-6789"},          {"~B", "98-7654321"},           {"~C.1", "ACME EMPLOYER INC"},
        {"~C.2", "PAYROLL DEPARTMENT"}, {"~C.3", "1 FIRST STREET"},     {"~C.4", "SUITE 900"},
        {"~C.5", "AKRON OH 44308-1234"}, {"~D", "CTL0001234"},          {"~PSD", "CTL0001234"},
        {"~E", "JANE Q EMPLOYEE JR"},   {"~E.1", "JANE Q"},             {"~E.2", "EMPLOYEE"},
        {"~SU", "JR"},                  {"~F.0", "JANE Q EMPLOYEE JR"}, {"~F.1", "1200 MAIN STREET"},
        {"~F.2", "APT 4B"},             {"~F.3", "ALBANY NY 12207-1234"}, {"~RE", "REISSUED STATEMENT"},
        {"~1", "     55,000.00"},       {"~2", "      8,250.00"},       {"~3", "     55,000.00"},
        {"~4", "      2,310.00"},       {"~5", "     55,000.00"},       {"~6", "        797.50"},
        {"~7", "      1,200.00"},       {"~8", "        300.00"},       {"~10", "      5,000.00"},
        {"~11", "     12,000.00"},      {"~12A", "DD"},                 {"~12A.1", "    8,123.45"},
        {"~12B", "D"},                  {"~12B.1", "    6,000.00"},     {"~12C", "C"},
        {"~12C.1", "      125.00"},     {"~12D", "W"},                  {"~12D.1", "    2,000.00"},
        {"~13A", "X"},                  {"~13B", "X"},                  {"~13C", "X"},
        {"~14A", "SDI 123.45"},         {"~14B", "UNION 240.00"},       {"~14C", "NJFLI 48.00"},
        {"~14D", "UNIFORMS 80.00"},     {"~S1", "NY"},                  {"~S1ID", "12-3456789-000"},
        {"~S1WG", "   54,000.00"},      {"~S1WH", "  2,345.67"},        {"~L1WG", "   54,000.00"},
        {"~L1WH", "  1,234.56"},        {"~L1", "NYC"},                 {"~S2", "NJ"},
        {"~S2ID", "987-654-321/000"},   {"~S2WG", "    1,000.00"},      {"~S2WH", "     12.34"},
        {"~L2WG", "    1,000.00"},      {"~L2WH", "      5.00"},        {"~L2", "NEWARK"},
        {"~PDFZORVEL", "JANE@EXAMPLE.COM"}, {"~IND.1", "PRESORTED"},     {"~IND.2", "FIRST-CLASS MAIL"},
        {"~IND.3", "U.S. POSTAGE PAID"}, {"~IND.4", "AKRON OH"},        {"~IND.5", "PERMIT NO. 100"},
    };
    return samples;
}

// A table of its own is needed because the same token stands for different things on different
// forms: ~E is a person's name in the W-2 table and 98-7654321 here.
const QHash<QString, QString>& W3ProofSamples()
{
    // Most amounts are the W-2 samples times the 12 given for ~C: ~1 is 12 x 55,000.00 =
    // 660,000.00, ~17 is 12 x 2,345.67 = 28,148.04, and ~12A is 12 x the 6,000.00 of the W-2's
    // ~12B.1. Nothing computes or checks this, so a changed W-2 amount has to be carried over by
    // hand.
    static const QHash<QString, QString> samples{
        {"~B1", "X"},                   {"~B9", "X"},                   {"~B7", "X"},
        {"~C", "12"},                   {"~D", "EST1"},                 {"~E", "98-7654321"},
        {"~F", "ACME EMPLOYER INC"},    {"~G.1", "PAYROLL DEPARTMENT"}, {"~G.2", "1 FIRST STREET"},
        {"~G.3", "SUITE 900"},          {"~G.4", "AKRON OH 44308-1234"}, {"~H", "12-3456789"},
        {"~15", "X"},                   {"~15.1", ""},                  {"~13", "THIRD-PARTY"},
        {"~CONTACT", "PAT PAYROLL"},    {"~TELEPHONE", "(330) 555-0100"}, {"~EMAIL", "PAYROLL@ACME.EXAMPLE"},
        {"~FAX", "(330) 555-0199"},     {"~1", "     660,000.00"},      {"~2", "     99,000.00"},
        {"~3", "     660,000.00"},      {"~4", "     27,720.00"},       {"~5", "     660,000.00"},
        {"~6", "      9,570.00"},       {"~7", "      14,400.00"},      {"~8", "      3,600.00"},
        {"~10", "     60,000.00"},      {"~11", "     144,000.00"},     {"~12A", "     72,000.00"},
        {"~14", "       1,200.00"},     {"~16", "     648,000.00"},     {"~17", "     28,148.04"},
        {"~18", "     648,000.00"},     {"~19", "     14,814.72"},
    };
    return samples;
}

// A bar string of the barcode's 65 bars.
const QString kW2ProofBars = QStringLiteral("ATDFADTFTDAFDTAFADTFDATFTADFDTFAATDFTDAFADFTDATFATDFDTAFADTFDATFA");

// One image and its rectangle in inches from the painter's origin. Bands that belong together
// abut: W2A at top 0.5 with height 4.17 ends at 4.67, where W2ATOPM begins. A changed height
// therefore means moving the images below it.
struct TW2ProofImage {
    const char* Name;
    double Left, Top, Width, Height;
};

void W2ProofPlay(QPainter& page, const QString& imageFile, const TW2ProofImage& image,
                 const QHash<QString, QString>& samples)
{
    const QByteArray svg = TSampleReturns::LoadImage(imageFile, QLatin1String(image.Name));
    // A missing image ends the whole proof with its name in the message, instead of leaving a gap
    // on the page that could be overlooked.
    if (svg.isEmpty())
        throw std::runtime_error(std::string("no form image ") + image.Name);
    // For example, the lower W2A at 0.5, 6.0 with size 7.5 by 4.17 becomes 75, 900 with size 1125
    // by 625.5.
    const QRectF target(image.Left * kW2ProofDpi, image.Top * kW2ProofDpi, image.Width * kW2ProofDpi,
                        image.Height * kW2ProofDpi);
    PlayFormImage(svg, page, target, [&](const TFormImageText& element, QPainter& painter) -> std::optional<QString> {
        // Only text that begins with a tilde is a token; the form's own wording goes back
        // unchanged.
        if (!element.Text.startsWith(u'~'))
            return element.Text;
        const QString token = element.Text.toUpper();
        // The barcode is drawn as bars on the spot, and nullopt then hands no text back for this
        // element. This test comes before the table lookup, so the sample tables need no entry for
        // it.
        if (token == u"~ADFT") {
            DrawBarcodeBars(painter, element, kW2ProofBars);
            return std::nullopt;
        }
        // A token without a sample yields an empty string, so its box stays blank and no error is
        // raised. A misspelt key in a table shows up only as an empty box on the proof.
        return samples.contains(token) ? samples.value(token) : QString();
    });
}

// Amount pairs of the W-2c and W-3c, as wide as the print run makes them.
QHash<QString, QString> W2CProofPairs(QHash<QString, QString> samples, std::initializer_list<const char*> stems)
{
    // Each stem yields two keys: ~1 gives ~1P and ~1C, and ~12AA gives ~12AAP and ~12AAC. An
    // insert replaces an entry of the same key, so a stem must not collide with a token written
    // out in the table.
    for (const char* stem : stems) {
        samples.insert(QLatin1String(stem) + u'P', QStringLiteral("    1234567.89"));
        // Both values are 14 characters long, the parentheses included, so the two amounts of a
        // pair take up equal width in a fixed-pitch font.
        samples.insert(QLatin1String(stem) + u'C', QStringLiteral("(     5500.00)"));
    }
    return samples;
}

const QHash<QString, QString>& W2CProofSamples()
{
    // Text boxes are written out with their P and C endings, while the amounts come from the stems
    // at the end. A pair may be one-sided: ~14.2C has a value but ~14.2P has none, so a lookup of
    // the latter gives blank text.
    static const QHash<QString, QString> samples = W2CProofPairs(
        {
            {"~A1", "ACME EMPLOYER INC"},   {"~A2", "PAYROLL DEPARTMENT"},  {"~A3", "1 FIRST STREET"},
            {"~A4", "SUITE 900"},           {"~A5", "AKRON OH 44308-1234"}, {"~B", "98-7654321"},
            {"~C", "2011 / W-2"},           {"~D", "123-45-6789"},          {"~E", "X"},
            {"~F", "123-45-6788"},          {"~G", "JANE Q EMPLOYE"},       {"~H1", "JANE Q"},
            {"~H2", "EMPLOYEE"},            {"~H3", "JR"},                  {"~I1", "1200 MAIN STREET"},
            {"~I2", "APT 4B"},              {"~I3", "ALBANY NY 12207-1234"}, {"~HI.1", "JANE Q EMPLOYEE JR"},
            {"~HI.2", "1200 MAIN STREET"},  {"~HI.3", "APT 4B"},            {"~HI.4", "ALBANY NY 12207-1234"},
            {"~12ACP", "D"},                {"~12ACC", "E"},                {"~12BCP", "DD"},
            {"~12BCC", "DD"},               {"~13SP", "X"},                 {"~13RC", "X"},
            {"~13TC", "X"},                 {"~14.1P", "SDI 123.45"},       {"~14.1C", "SDI 132.45"},
            {"~14.2C", "UNION 240.00"},     {"~15.1P", "NY"},               {"~15.1C", "NJ"},
            {"~15.2P", "PA"},               {"~15.2C", "PA"},               {"~15.1IDP", "12-3456789-000"},
            {"~15.1IDC", "987-654-321/000"}, {"~15.2IDP", "12345678"},       {"~15.2IDC", "12345678"},
            {"~20.1P", "NYC"},              {"~20.1C", "NEWARK"},           {"~20.2P", "PHILADELPHIA"},
            {"~20.2C", "PHILADELPHIA"},     {"~PDFZORVEL", "jane@example.com"},
        },
        {"~1", "~2", "~3", "~4", "~5", "~6", "~7", "~8", "~9", "~10", "~11", "~12AA", "~12BA", "~12CA", "~12DA",
         "~16.1", "~16.2", "~17.1", "~17.2", "~18.1", "~18.2", "~19.1", "~19.2"});
    return samples;
}

const QHash<QString, QString>& W3CProofSamples()
{
    // The stems are not interchangeable with the W-2c's: here ~12A makes ~12AP and ~12AC, where
    // the W-2c table has ~12AA and thus ~12AAP.
    static const QHash<QString, QString> samples = W2CProofPairs(
        {
            {"~A", "2011 / W-2"},           {"~B1", "ACME EMPLOYER INC"},   {"~B2", "PAYROLL DEPARTMENT"},
            {"~B3", "1 FIRST STREET"},      {"~B4", "SUITE 900"},           {"~B5", "AKRON OH 44308-1234"},
            {"~C1", "X"},                   {"~C9", "X"},                   {"~C7", "X"},
            {"~D", "12"},                   {"~E", "98-7654321"},           {"~F", "EST1"},
            {"~G", "NJ/987-654-321/000"},   {"~H", "98-7654312"},           {"~I", "EST2"},
            {"~EX.1", "WAGES OF TWO EMPLOYEES WERE REPORTED TWICE ON THE ORIGINAL FORMS W-2 AND ARE TAKEN OU"},
            {"~N", "X"},                    {"~DATE", "03/15/2013"},        {"~CONTACT", "PAT PAYROLL"},
            {"~PHONE", "(330) 555-0100"},   {"~EMAIL", "PAYROLL@ACME.EXAMPLE"}, {"~FAX", "(330) 555-0199"},
        },
        {"~1", "~2", "~3", "~4", "~5", "~6", "~7", "~8", "~9", "~10", "~11", "~12A", "~12B", "~14", "~16", "~17",
         "~18", "~19"});
    return samples;
}

// One sheet of the proof. Samples is a function rather than a table, so the hash is built only
// when a page using it is drawn.
struct TW2ProofPage {
    const char* Title;
    bool Legal;
    const QHash<QString, QString>& (*Samples)();
    // The list does not own its elements. They last as long as the static page arrays below, so a
    // page built in a local variable must not be handed on beyond its scope.
    std::initializer_list<TW2ProofImage> Images;
};

void ProofW2Pages(QPdfWriter& writer, QPainter& page, const QString& imageFile, bool& first,
                  std::span<const TW2ProofPage> pages)
{
    for (const TW2ProofPage& proof : pages) {
        // The size has to be set before newPage, which applies it to the page it starts. The very
        // first page gets no newPage call, so it keeps the size with which painting began; both
        // layout tables open with a Letter page.
        writer.setPageSize(QPageSize(proof.Legal ? QPageSize::Legal : QPageSize::Letter));
        // Reads the flag and clears it in one step. Painting has already opened a page, so the
        // first proof page uses that one: the eight W-2 pages call newPage seven times when
        // `first` comes in true, and eight times otherwise.
        if (!std::exchange(first, false))
            writer.newPage();
        // Images are played in list order, so where two overlap the later one paints over the
        // earlier.
        for (const TW2ProofImage& image : proof.Images)
            W2ProofPlay(page, imageFile, image, proof.Samples());
        // The title's baseline lies 0.1 inch above the end of an 11 or 14 inch sheet, at 1635 or
        // 2085 units. The lowest images end at 10.75 and 13.75 inches, so an image that reaches
        // further down would run into the title.
        const double bottom = proof.Legal ? 13.9 : 10.9;
        page.drawText(QPointF(kW2ProofDpi * 0.5, kW2ProofDpi * bottom), QString::fromLatin1(proof.Title));
    }
    // Leaves Letter as the size for whatever page the caller starts next, even if a table should
    // end with a Legal page.
    writer.setPageSize(QPageSize(QPageSize::Letter));
}

} // namespace

void ProofW2Forms(QPdfWriter& writer, QPainter& page, const QString& imageFile, bool& first)
{
    // The page layouts of the W-2's print run.
    static const TW2ProofPage pages[] = {
        {"W-2: W2A, W2ATOPM, W2A, W2ABOTM", false, W2ProofSamples,
         {{"W2A", 0.5, 0.5, 7.5, 4.17}, {"W2ATOPM", 0.5, 4.67, 7.5, 1.33},
          {"W2A", 0.5, 6.0, 7.5, 4.17}, {"W2ABOTM", 0.5, 10.17, 7.5, 0.58}}},
        {"W-2: W2B, W2BBOT and W2BI", false, W2ProofSamples,
         {{"W2B", 0.5, 0.5, 7.5, 4.17}, {"W2BBOT", 0.5, 4.67, 7.5, 0.4}, {"W2BI", 0.5, 5.75, 7.5, 5.0}}},
        {"W-2: W2C, W2CBOT and W2CI", false, W2ProofSamples,
         {{"W2C", 0.5, 0.5, 7.5, 4.17}, {"W2CBOT", 0.5, 4.67, 7.5, 0.4}, {"W2CI", 0.5, 5.75, 7.5, 5.0}}},
        {"W-2: W2D, W2DBOT; W21, W21BOT", false, W2ProofSamples,
         {{"W2D", 0.5, 0.5, 7.5, 4.17}, {"W2DBOT", 0.5, 4.67, 7.5, 0.4},
          {"W21", 0.5, 6.0, 7.5, 4.17}, {"W21BOT", 0.5, 10.17, 7.5, 0.4}}},
        {"W-2: W22, W22BOT", false, W2ProofSamples, {{"W22", 0.5, 0.5, 7.5, 4.17}, {"W22BOT", 0.5, 4.67, 7.5, 0.4}}},
        {"W-2: W24UPB, W24UP2, W24UPC, W24UP2", false, W2ProofSamples,
         {{"W24UPB", 0.25, 0.25, 3.9, 5.0}, {"W24UP2", 4.35, 0.25, 3.89, 5.0},
          {"W24UPC", 0.25, 5.75, 3.9, 5.0}, {"W24UP2", 4.35, 5.75, 3.89, 5.0}}},
        {"W-2: pressure seal W24UPC, W24UPB, W24UP2, W24UP2, W2PSEAL", true, W2ProofSamples,
         {{"W24UPC", 0.59375, 0.5, 3.5625, 4.53125}, {"W24UPB", 4.28125, 0.5, 3.5625, 4.53125},
          {"W24UP2", 0.59375, 5.3125, 3.5625, 4.53125}, {"W24UP2", 4.28125, 5.3125, 3.5625, 4.53125},
          {"W2PSEAL", 0.5, 10.75, 7.3, 3.0}}},
        {"W-3: W3TOP, W3MID, W3BOT", false, W3ProofSamples,
         {{"W3TOP", 0.5, 0.5, 7.5, 4.67}, {"W3MID", 0.5, 5.17, 7.5, 0.8}, {"W3BOT", 0.5, 5.97, 7.5, 4.53}}},
    };
    ProofW2Pages(writer, page, imageFile, first, pages);
}

void ProofW2CForms(QPdfWriter& writer, QPainter& page, const QString& imageFile, bool& first)
{
    // One W-2c a page: top band, body, bottom band; the W-3c in one rectangle.
    static const TW2ProofPage pages[] = {
        {"W-2c: W2CATOPM, W2CA, W2CABOTM", false, W2CProofSamples,
         {{"W2CATOPM", 0.5, 0.25, 7.5, 0.25}, {"W2CA", 0.5, 0.5, 7.5, 9.3333333},
          {"W2CABOTM", 0.5, 9.8333333, 7.5, 0.666666}}},
        {"W-2c: W2CTOP, W2CBODY, W2CBBOTM", false, W2CProofSamples,
         {{"W2CTOP", 0.5, 0.75, 7.5, 0.25}, {"W2CBODY", 0.5, 1.0, 7.5, 9.3333333},
          {"W2CBBOTM", 0.5, 10.3333333, 7.5, 0.416666}}},
        {"W-3c: W3C", false, W3CProofSamples, {{"W3C", 0.5, 0.5, 7.5, 10}}},
    };
    // The flag arrives already false when other pages were drawn before, and then the first W-2c
    // starts on a new sheet instead of over the last page.
    ProofW2Pages(writer, page, imageFile, first, pages);
}
