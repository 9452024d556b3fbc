/*
 * Builds random version 4 GUIDs from the kernel's random source and formats them as braced
 * uppercase hex, in stored byte order.
 */
#include "foundation/Guid.h"

#include "foundation/Errors.h"

#include <sys/random.h>

#include <cerrno>

namespace {

void FillFromSystemRandom(std::uint8_t* bytes, std::size_t count)
{
    std::size_t filled = 0;
    while (filled < count) {
        // getrandom may return fewer bytes than asked, so the loop continues after those already
        // filled.
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0) {
            // A signal interrupted the call before it delivered bytes; retry.
            if (errno == EINTR)
                continue;
            throw EFwError(QStringLiteral("Failed to generate cryptography random bytes"));
        }
        filled += static_cast<std::size_t>(got);
    }
}

} // namespace

QString TGuid::ToString() const
{
    QString text = QStringLiteral("{");
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += QLatin1Char('-');
        text += QStringLiteral("%1").arg(Bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    text += QLatin1Char('}');
    return text;
}

void NewGuid(TGuid& guid)
{
    guid.Bytes.fill(0);
    FillFromSystemRandom(guid.Bytes.data(), guid.Bytes.size());
    // Sets the top bits to 10, the RFC variant; the next line sets version 4, turning 0xA7 into
    // 0x47.
    guid.Bytes[8] = static_cast<std::uint8_t>((guid.Bytes[8] & 0x3F) | 0x80);
    guid.Bytes[6] = static_cast<std::uint8_t>((guid.Bytes[6] & 0x0F) | 0x40);
}
