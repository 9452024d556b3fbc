#include "forms/w2g/W2GRawLayouts.h"

namespace {

// Five payer lines and the winner, cut to the preprinted form's 28 columns;
// line by line, left to right. The date won always prints when there is one.
constexpr TRawItem kW2GDotMatrixItems[] = {
    RawFlag(1, 31, "CorrectedG"),
    RawPayer(3, 5, 1, 28),
    RawAmount(3, 36, "Box1", RawMask8),
    RawAmount(3, 50, "Box2", RawMask8),
    RawPayer(4, 5, 2, 28),
    RawPayer(5, 5, 3, 28),
    RawText(5, 36, "WagerDescription", 12),
    RawDate(5, 52, "Box4", "MM dd yyyy"),
    RawPayer(6, 5, 4, 28),
    RawPayer(7, 5, 5, 28),
    RawText(7, 36, "Box5", 12),
    RawText(7, 54, "Box6"),
    RawPayerTin(9, 6),
    RawClientText(9, 21, "TelephoneForQuestions"),
    RawAmount(9, 36, "Box7", RawMask8),
    RawText(9, 54, "Box8"),
    RawText(11, 5, "Name1", 28),
    RawRecipientTin(11, 36),
    RawText(11, 54, "Box10"),
    RawText(12, 5, "Name2", 28),
    RawStreet(13, 5, 28),
    RawText(13, 36, "Box11", 12),
    RawText(13, 50, "Box12", 13),
    RawCutCity(14, 5, 28, 32, 28),
    RawStateLine(15, 36, "Box13|PayerStateID", 3 + 9),
    RawAmount(15, 50, "Box14", RawMask8),
};

// The winner's name and address stand at the same places on every copy, A
// included; an apartment takes a line of its own and moves the city line down.
constexpr TRawItem kW2GLaserItems[] = {
    RawFlag(1.8, 29.5, "CorrectedG"),
    RawPayer(4, 3, 1, 35),
    RawPayer(5, 3, 2, 35),
    RawPayer(6, 3, 3, 35),
    RawPayer(7, 3, 4, 35),
    RawPayer(8, 3, 5, 35),
    RawAmount(3.8, 35, "Box1", RawMask10),
    RawAmount(3.8, 49, "Box2", RawMask10),
    RawText(5.8, 34, "WagerDescription", 15),
    RawDate(5.8, 50.5, "Box4"),
    RawText(7.8, 34, "Box5"),
    RawText(7.8, 52, "Box6"),
    RawPayerTin(9.8, 5),
    RawClientText(9.8, 19, "TelephoneForQuestions"),
    RawAmount(9.8, 35, "Box7", RawMask10),
    RawText(9.8, 52, "Box8"),
    RawRecipientTin(11.8, 36),
    RawText(11.8, 52, "Box10"),
    RawText(12, 3, "Name1", 35),
    RawText(13, 3, "Name2", 35),
    RawText(14, 3, "Street"),
    RawPrefixed(15, 3, "Apartment", "APT/SUITE # "),
    RawLowerWhen("Apartment", RawCutCity(15, 3, 0, 40, 35)),
    RawText(13.8, 34, "Box11"),
    RawText(13.8, 48.75, "Box12"),
    RawStateLine(15.8, 33, "Box13|PayerStateID", 3 + 14),
    RawAmount(15.8, 49, "Box14", RawMask10),
};

// The alignment form shows a date won: today's.
constexpr const char* kW2GAlignmentDates[] = {"Box4"};

// The federal total stands on the transmittal; the W-2G's box is in its upper row.
const TRawLayouts kW2GRawLayouts = {
    .DotMatrix = {22, 3, kW2GDotMatrixItems, {7, 20, 46, 18, 7}},
    .Laser = {22, 3, kW2GLaserItems, {18, 4, 43, 24.25, 3.6}},
    .Alignment = {.Dates = kW2GAlignmentDates},
};

} // namespace

const TRawLayouts& W2GRawLayouts()
{
    return kW2GRawLayouts;
}
