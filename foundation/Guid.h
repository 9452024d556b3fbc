#pragma once
// Random identifiers for the sessions of the program.
#include <QString>

#include <array>
#include <cstdint>

// Sixteen bytes in the order of their text form.
struct TGuid {
    std::array<std::uint8_t, 16> Bytes{};

    bool operator==(const TGuid&) const = default;
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
    QString ToString() const;
    // Bits 12-15 of the third group: 4 for a random identifier.
    int Version() const { return Bytes[6] >> 4; }
    // The two top bits of the fourth group: binary 10 for the standard variant.
    int Variant() const { return Bytes[8] >> 6; }
};

// A version-4 identifier from the system's random source. Throws EFwError
// when the system cannot give random bytes.
void NewGuid(TGuid& guid);
