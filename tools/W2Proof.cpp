#include "tools/W2Proof.h"

#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

#include "frame/FormTokens.h"
#include "platform/FormImagePlayer.h"
#include "tools/SampleReturns.h"

namespace {

constexpr double kW2ProofDpi = 150;

// Sample values as wide as the print run makes them (amounts right-aligned
// in their masks' widths).
const QHash<QString, QString>& W2ProofSamples()
{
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

const QHash<QString, QString>& W3ProofSamples()
{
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

struct TW2ProofImage {
    const char* Name;
    double Left, Top, Width, Height;
};

void W2ProofPlay(QPainter& page, const QString& imageFile, const TW2ProofImage& image,
                 const QHash<QString, QString>& samples)
{
    const QByteArray svg = TSampleReturns::LoadImage(imageFile, QLatin1String(image.Name));
    if (svg.isEmpty())
        throw std::runtime_error(std::string("no form image ") + image.Name);
    const QRectF target(image.Left * kW2ProofDpi, image.Top * kW2ProofDpi, image.Width * kW2ProofDpi,
                        image.Height * kW2ProofDpi);
    PlayFormImage(svg, page, target, [&](const TFormImageText& element, QPainter& painter) -> std::optional<QString> {
        if (!element.Text.startsWith(u'~'))
            return element.Text;
        const QString token = element.Text.toUpper();
        if (token == u"~ADFT") {
            DrawBarcodeBars(painter, element, kW2ProofBars);
            return std::nullopt;
        }
        return samples.contains(token) ? samples.value(token) : QString();
    });
}

struct TW2ProofPage {
    const char* Title;
    bool Legal;
    bool W3;
    std::initializer_list<TW2ProofImage> Images;
};

} // namespace

void ProofW2Forms(QPdfWriter& writer, QPainter& page, const QString& imageFile, bool& first)
{
    // The page layouts of the W-2's print run.
    static const TW2ProofPage pages[] = {
        {"W-2: W2A, W2ATOPM, W2A, W2ABOTM", false, false,
         {{"W2A", 0.5, 0.5, 7.5, 4.17}, {"W2ATOPM", 0.5, 4.67, 7.5, 1.33},
          {"W2A", 0.5, 6.0, 7.5, 4.17}, {"W2ABOTM", 0.5, 10.17, 7.5, 0.58}}},
        {"W-2: W2B, W2BBOT and W2BI", false, false,
         {{"W2B", 0.5, 0.5, 7.5, 4.17}, {"W2BBOT", 0.5, 4.67, 7.5, 0.4}, {"W2BI", 0.5, 5.75, 7.5, 5.0}}},
        {"W-2: W2C, W2CBOT and W2CI", false, false,
         {{"W2C", 0.5, 0.5, 7.5, 4.17}, {"W2CBOT", 0.5, 4.67, 7.5, 0.4}, {"W2CI", 0.5, 5.75, 7.5, 5.0}}},
        {"W-2: W2D, W2DBOT; W21, W21BOT", false, false,
         {{"W2D", 0.5, 0.5, 7.5, 4.17}, {"W2DBOT", 0.5, 4.67, 7.5, 0.4},
          {"W21", 0.5, 6.0, 7.5, 4.17}, {"W21BOT", 0.5, 10.17, 7.5, 0.4}}},
        {"W-2: W22, W22BOT", false, false, {{"W22", 0.5, 0.5, 7.5, 4.17}, {"W22BOT", 0.5, 4.67, 7.5, 0.4}}},
        {"W-2: W24UPB, W24UP2, W24UPC, W24UP2", false, false,
         {{"W24UPB", 0.25, 0.25, 3.9, 5.0}, {"W24UP2", 4.35, 0.25, 3.89, 5.0},
          {"W24UPC", 0.25, 5.75, 3.9, 5.0}, {"W24UP2", 4.35, 5.75, 3.89, 5.0}}},
        {"W-2: pressure seal W24UPC, W24UPB, W24UP2, W24UP2, W2PSEAL", true, false,
         {{"W24UPC", 0.59375, 0.5, 3.5625, 4.53125}, {"W24UPB", 4.28125, 0.5, 3.5625, 4.53125},
          {"W24UP2", 0.59375, 5.3125, 3.5625, 4.53125}, {"W24UP2", 4.28125, 5.3125, 3.5625, 4.53125},
          {"W2PSEAL", 0.5, 10.75, 7.3, 3.0}}},
        {"W-3: W3TOP, W3MID, W3BOT", false, true,
         {{"W3TOP", 0.5, 0.5, 7.5, 4.67}, {"W3MID", 0.5, 5.17, 7.5, 0.8}, {"W3BOT", 0.5, 5.97, 7.5, 4.53}}},
    };
    for (const TW2ProofPage& proof : pages) {
        writer.setPageSize(QPageSize(proof.Legal ? QPageSize::Legal : QPageSize::Letter));
        if (!std::exchange(first, false))
            writer.newPage();
        for (const TW2ProofImage& image : proof.Images)
            W2ProofPlay(page, imageFile, image, proof.W3 ? W3ProofSamples() : W2ProofSamples());
        const double bottom = proof.Legal ? 13.9 : 10.9;
        page.drawText(QPointF(kW2ProofDpi * 0.5, kW2ProofDpi * bottom), QString::fromLatin1(proof.Title));
    }
    writer.setPageSize(QPageSize(QPageSize::Letter));
}
