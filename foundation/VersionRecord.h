#pragma once
// Builds a program's version record at compile time. Each program defines its
// record in the version section of its own executable (see TVersionRecord).
#include <cstddef>
#include <string_view>

#include "foundation/VerInfo.h"

// The values a program carries; the keys it leaves empty read as empty texts.
struct TVersionValues {
    std::string_view CompanyName;
    std::string_view FileDescription;
    std::string_view ProductName;
    std::string_view FileVersion;
    std::string_view InternalName;
    std::string_view OriginalFileName;
    std::string_view LegalCopyright;
    std::string_view ProductVersion;
};

namespace version_record {

constexpr void CopyValue(char (&target)[TVersionRecord::kValueSize], std::string_view value)
{
    // Leaves at least one NUL at the end of every value.
    if (value.size() >= TVersionRecord::kValueSize)
        throw "version value too long";
    for (std::size_t i = 0; i < TVersionRecord::kValueSize; ++i)
        target[i] = i < value.size() ? value[i] : '\0';
}

} // namespace version_record

// A record in United States English, Western European code page.
constexpr TVersionRecord MakeVersionRecord(const TVersionValues& values)
{
    TVersionRecord record{};
    for (std::size_t i = 0; i < sizeof kVersionMagic; ++i)
        record.Magic[i] = kVersionMagic[i];
    record.RecordVersion = TVersionRecord::kRecordVersion;
    record.TranslationCount = 1;
    record.Language = 0x0409;
    record.CodePage = 1252;
    version_record::CopyValue(record.Values[viCompanyName], values.CompanyName);
    version_record::CopyValue(record.Values[viFileDescription], values.FileDescription);
    version_record::CopyValue(record.Values[viProductName], values.ProductName);
    version_record::CopyValue(record.Values[viFileVersion], values.FileVersion);
    version_record::CopyValue(record.Values[viInternalName], values.InternalName);
    version_record::CopyValue(record.Values[viOriginalFileName], values.OriginalFileName);
    version_record::CopyValue(record.Values[viLegalCopyright], values.LegalCopyright);
    version_record::CopyValue(record.Values[viProductVersion], values.ProductVersion);
    return record;
}
