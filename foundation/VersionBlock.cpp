#include "foundation/VersionBlock.h"

#include <string_view>

namespace {

constexpr void CopyValue(char (&target)[TVersionRecord::kValueSize], std::string_view value)
{
    // Leaves at least one NUL at the end of every value.
    if (value.size() >= TVersionRecord::kValueSize)
        throw "version value too long";
    for (std::size_t i = 0; i < TVersionRecord::kValueSize; ++i)
        target[i] = i < value.size() ? value[i] : '\0';
}

constexpr TVersionRecord MakeProgramRecord()
{
    TVersionRecord record{};
    for (std::size_t i = 0; i < sizeof kVersionMagic; ++i)
        record.Magic[i] = kVersionMagic[i];
    record.RecordVersion = TVersionRecord::kRecordVersion;
    record.TranslationCount = 1;
    record.Language = 0x0409; // United States English
    record.CodePage = 1252;   // Western European
    // The workstation setup accepts the program by its company, original file
    // name, internal name and product version: they must stay as they are.
    CopyValue(record.Values[viCompanyName], "PELM");
    CopyValue(record.Values[viFileDescription], "Tax Form Preparation for 2012");
    CopyValue(record.Values[viProductName], "Formwell 2012");
    CopyValue(record.Values[viFileVersion], "1.0.0"); // the project version of CMakeLists.txt
    CopyValue(record.Values[viInternalName], "FW2012");
    CopyValue(record.Values[viOriginalFileName], "FW2012.EXE");
    CopyValue(record.Values[viLegalCopyright], "Copyright (C) 2012 PELM");
    CopyValue(record.Values[viProductVersion], "21.00");
    return record;
}

} // namespace

extern "C" {
[[gnu::section(".fwversion"), gnu::used]] constinit const TVersionRecord FwProgramVersionRecord =
    MakeProgramRecord();
}
