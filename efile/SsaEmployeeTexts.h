#pragma once
// The employee's texts as the last record of the employee laid them out, and
// what they were made of: the EFW2 and EFW2C writers' state records repeat
// them, copied while the texts and the flags choosing between their fields
// stay the same.
#include <QByteArray>
#include <QByteArrayView>
#include <utility>
#include <vector>

#include "efile/FixedRecord.h"

class TSsaEmployeeTexts {
public:
    // The writer's texts and flags, which outlive this.
    void Bind(std::vector<const TFixedText*> texts, std::vector<const bool*> flags);
    template <typename TFields>
    void Bind(const TFields& fields, const std::vector<TFixedText TFields::*>& texts,
              const std::vector<bool TFields::*>& flags)
    {
        std::vector<const TFixedText*> bound;
        for (TFixedText TFields::* text : texts)
            bound.push_back(&(fields.*text));
        std::vector<const bool*> boundFlags;
        for (bool TFields::* flag : flags)
            boundFlags.push_back(&(fields.*flag));
        Bind(std::move(bound), std::move(boundFlags));
    }
    // True when what was kept is of the width and the texts and flags are unchanged.
    bool Same(int width) const;
    // The stretch of a record just built from the texts.
    void Keep(const char* from, int width);
    QByteArrayView Bytes() const { return FBytes; }

private:
    std::vector<const TFixedText*> FTexts;
    std::vector<const bool*> FFlags;
    // Resized, not made anew: its room serves every employee of the run.
    QByteArray FBytes;
    std::vector<quint32> FVersions;
    std::vector<bool> FFlagValues;
};
