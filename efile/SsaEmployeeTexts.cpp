/*
 * Remembers one stretch of record bytes with the text versions and flag values behind it, so that
 * a writer can copy it while Same holds. Bind comes first, then Keep after each stretch built
 * afresh.
 */
#include "efile/SsaEmployeeTexts.h"

#include <cstring>
#include <utility>

void TSsaEmployeeTexts::Bind(std::vector<const TFixedText*> texts, std::vector<const bool*> flags)
{
    FTexts = std::move(texts);
    FFlags = std::move(flags);
    // Forgets the bytes of the earlier binding, so Same is false for a real width until the next
    // Keep.
    FBytes.clear();
    FVersions.clear();
    FFlagValues.clear();
}

bool TSsaEmployeeTexts::Same(int width) const
{
    // The version count is compared before the loop below indexes by it.
    if (FBytes.size() != width || FVersions.size() != FTexts.size())
        return false;
    for (size_t i = 0; i < FTexts.size(); ++i)
        if (FTexts[i]->Version() != FVersions[i])
            return false;
    for (size_t i = 0; i < FFlags.size(); ++i)
        if (*FFlags[i] != FFlagValues[i])
            return false;
    return true;
}

void TSsaEmployeeTexts::Keep(const char* from, int width)
{
    FBytes.resize(width);
    std::memcpy(FBytes.data(), from, size_t(width));
    FVersions.clear();
    for (const TFixedText* text : FTexts)
        FVersions.push_back(text->Version());
    FFlagValues.clear();
    for (const bool* flag : FFlags)
        FFlagValues.push_back(*flag);
}
