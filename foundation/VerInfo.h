#pragma once
// The version block of a program file.
//
// Each program of the system carries its version block as one fixed record in
// an ELF section of its own (see TVersionRecord). The reader takes the record
// from the file's section table, so it never loads or runs the file.
#include <QString>

#include <array>
#include <cstdint>

#include "foundation/Errors.h"

// The file has no version block (or cannot be opened at all).
class ENoVerInfoError : public EFwError {
public:
    using EFwError::EFwError;
};

// The file has a version block that cannot be used.
class EVerInfoError : public EFwError {
public:
    using EFwError::EFwError;
};

// Name of the section that holds the record.
inline constexpr char kVersionSectionName[] = ".fwversion";

// The record as it lies in the section. Texts are Latin-1, NUL-padded; the
// integers are in the byte order of the file.
struct TVersionRecord {
    static constexpr int kKeyCount = 10;
    static constexpr int kValueSize = 128; // bytes per value, NUL included
    static constexpr std::uint16_t kRecordVersion = 1;

    char Magic[8];                  // kVersionMagic
    std::uint16_t RecordVersion;    // kRecordVersion
    std::uint16_t TranslationCount; // 0: no language information, 1: Language/CodePage
    std::uint16_t Language;         // e.g. 0x0409, United States English
    std::uint16_t CodePage;         // e.g. 1252, Western European
    char Values[kKeyCount][kValueSize];
};
static_assert(sizeof(TVersionRecord) == 16 + 10 * 128, "the record has no padding");

inline constexpr char kVersionMagic[8] = {'F', 'W', 'V', 'E', 'R', 'B', 'L', 'K'};

// Key indexes of TVerInfoRes::GetValue.
enum TVerInfoKey : int {
    viCompanyName = 0,
    viFileDescription,
    viProductName,
    viFileVersion,
    viInternalName,
    viOriginalFileName,
    viLegalCopyright,
    viLegalTrademarks,
    viProductVersion,
    viServicePack,
};

class TVerInfoRes {
public:
    // Reads the block of the file; throws ENoVerInfoError or EVerInfoError.
    explicit TVerInfoRes(const QString& fileName);

    // The value of key 0 to 9; empty when the block does not define it.
    QString GetValue(int key) const;
    // The first translation: language and code page.
    std::uint16_t Language() const { return language_; }
    std::uint16_t CodePage() const { return codePage_; }

private:
    std::array<QString, TVersionRecord::kKeyCount> values_;
    std::uint16_t language_ = 0;
    std::uint16_t codePage_ = 0;
};
