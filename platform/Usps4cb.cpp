/*
 * Turns a tracking code and an optional routing code into 65 letters by letting zint encode the
 * symbol and reading the bars back from its module matrix. The arguments are checked first, then
 * the symbol is created, encoded and measured. Letters are written only after these steps succeed,
 * and each kind of failure has its own nonzero result.
 */
#include "platform/Usps4cb.h"

#include <cstring>
#include <memory>
#include <string>

#include <zint.h>

namespace {

constexpr int kUsps4cbBars = 65;
constexpr int kUsps4cbBufferSize = 128;

struct TUsps4cbSymbolFree {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// zint packs eight modules into a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool Usps4cbModule(const zint_symbol& symbol, int row, int column)
{
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

bool Usps4cbDigits(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

extern "C" int encodetr(const char* trackingCode, const char* routingCode, char* bars)
{
    if (!trackingCode || !routingCode || !bars)
        return 1;
    // Empties the result for the error returns below and supplies the NUL after the 65th letter.
    std::memset(bars, 0, kUsps4cbBufferSize);
    const size_t tracking = std::strlen(trackingCode);
    const size_t routing = std::strlen(routingCode);
    if (tracking != 20 || !Usps4cbDigits(trackingCode, tracking)
        || !(routing == 0 || routing == 5 || routing == 9 || routing == 11)
        || !Usps4cbDigits(routingCode, routing))
        return 2;
    std::unique_ptr<zint_symbol, TUsps4cbSymbolFree> symbol(ZBarcode_Create());
    if (!symbol)
        return 3;
    symbol->symbology = BARCODE_USPS_IMAIL;
    std::string data(trackingCode);
    if (routing > 0)
        data += '-' + std::string(routingCode);
    // Results below ZINT_ERROR are warnings and pass. Bar 64 stands in column 128, so the symbol
    // needs at least 129 columns.
    const int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                      int(data.size()));
    // Three rows: ascenders, the tracker, descenders; a bar in every other column.
    if (error >= ZINT_ERROR || symbol->rows != 3 || symbol->width < 2 * kUsps4cbBars - 1)
        return 4;
    for (int bar = 0; bar < kUsps4cbBars; ++bar) {
        const bool up = Usps4cbModule(*symbol, 0, 2 * bar);
        const bool down = Usps4cbModule(*symbol, 2, 2 * bar);
        bars[bar] = up && down ? 'F' : up ? 'A' : down ? 'D' : 'T';
    }
    return 0;
}
