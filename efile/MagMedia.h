#pragma once
// The IRSTAX writers of the 27 IRS form types. Each is a description: its
// type of return and the table of its own positions 544-748 of the payee
// record, filled from the writer's form fields (TMagBase::SetFormField).
#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "efile/MagBase.h"

enum class TMagEncoding {
    Flag,         // the Set character when the flag is on, else Unset (mostly nothing)
    Text,         // the value, cut to the width
    Date,         // YYYYMMDD; nothing for no date
    Right,        // right-justified with blanks; a longer value loses its left end
    Zero,         // a whole number (fractions rounded half up), zero-filled; stops the run when too wide
    Percent,      // as Zero, but only from 1 to 99
    Cents,        // whole cents of an amount
    DistributionCode, // the 1099-R code pair in the IRS order
};

// Which payees a position is written for.
enum class TMagWhen { Always, Foreign, Domestic };

struct TMagPosition {
    int Position;
    int Width;
    TMagEncoding Encoding;
    const char* Field;
    const char* Set = "";
    const char* Unset = "";
    TMagWhen When = TMagWhen::Always;
};

// The amounts of a form that follow a rule of their own before they are written.
enum class TMagAmountRule { None, Retirement };

struct TMagDescription {
    const char* ClassName;    // "TMag1099MISC"
    const char* TypeOfReturn; // "A"
    std::span<const TMagPosition> Positions;
    bool TaxesWithheld = false; // state and local tax at 723 and 735
    bool StateCode = false;     // the Combined Federal/State code at 747
    TMagAmountRule AmountRule = TMagAmountRule::None;
};

class TMagFormWriter : public TMagBase {
public:
    explicit TMagFormWriter(const TMagDescription& description);
    const TMagDescription& Description() const { return FDescription; }

protected:
    void BuildBRecord() override;

private:
    void PutPosition(const TMagPosition& position, int slot);
    const TMagDescription& FDescription;
    std::vector<int> FPositionFields; // the form field slot of each position
    int FSepSlot = -1; // the 1099-R's IRA/SEP/SIMPLE mark
};

std::span<const TMagDescription> MagDescriptions();
// The description of a writer class ("TMag1099MISC"); nullptr when unknown.
const TMagDescription* FindMagDescription(const QString& className);
// The writer of a class; nullptr when unknown.
std::unique_ptr<TMagBase> CreateMagWriter(const QString& className);

// The 1099-R distribution code as the IRS wants the pair: "A7" gives "7A",
// "1B" gives "B1"; other values stay.
QString IrsDistributionCode(const QString& code);
