/*
 * Places the 1099-MISC data on the page for raw printing, with one item list for dot matrix and
 * another for laser. Each item ties a field name or an address part to a row and a column, in that
 * order, and the two lists cover the same boxes at different positions. kMiscRawLayouts joins the
 * lists with their page numbers and the alignment names, and MiscRawLayouts hands the result to
 * the form's description. A box that moves or is renamed has to be changed in both lists.
 */
#include "forms/misc/MiscRawLayouts.h"

namespace {

using enum TRawPlacement;

// Positions here are whole rows and columns. The limit of 32 keeps names and addresses that start
// at column 7 clear of the amounts at 41, since 7 + 32 = 39. In the same way a state line of 13
// from column 55 ends before the state income at 69.
constexpr TRawItem kMiscDotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawPayer(4, 7, 2, 32),
    RawAmount(4, 41, "Rents", RawMask8),
    RawPayer(5, 7, 3, 32),
    RawPayer(6, 7, 4, 32),
    RawPayer(7, 7, 5, 32),
    RawAmount(7, 41, "Royalties", RawMask8),
    RawTelephone(9, 7),
    RawAmount(9, 41, "Other", RawMask8),
    RawAmount(9, 55, "Federal", RawMask8),
    RawPayerTin(13, 9),
    RawRecipientTin(13, 26),
    RawAmount(13, 41, "Fishing", RawMask8),
    RawAmount(13, 55, "Medical", RawMask8),
    RawText(15, 7, "Name1", 32),
    RawText(16, 7, "Name2", 32),
    RawAmount(17, 41, "Nonemployee", RawMask8),
    RawAmount(17, 55, "Substitute", RawMask8),
    RawStreet(19, 7, 32),
    RawText(20, 7, "Street2", 32),
    RawFlag(20, 52, "DirectSalesIndicator"),
    RawAmount(20, 55, "CropInsurance", RawMask8),
    RawCity(22, 7, 32, 32),
    RawText(25, 7, "Account"),
    RawFlag(25, 36, "SecondTINNotice"),
    RawAmount(25, 41, "ExcessGoldenParachute", RawMask8),
    RawAmount(25, 55, "AttorneyFees", RawMask8),
    RawAmount(27, 41, "State1IncomeTax", RawMask8),
    RawStateLine(27, 55, "State1|PayerState1Number", 13),
    RawAmount(27, 69, "State1Income", RawMask7),
    RawAmount(28, 7, "Box15a", RawMask10),
    RawAmount(28, 24, "Box15b", RawMask10),
    RawAmount(28, 41, "State2IncomeTax", RawMask8),
    RawStateLine(28, 55, "State2|PayerState2Number", 13),
    RawAmount(28, 69, "State2Income", RawMask7),
};

constexpr TRawItem kMiscLaserItems[] = {
    RawFlag(1.75, 29.5, "CorrectedG"),
    RawPayer(4.5, 3, 1),
    RawAmount(4.5, 38, "Rents", RawMask9),
    RawPayer(5.5, 3, 2),
    RawPayer(6.5, 3, 3),
    RawPayer(7.5, 3, 4),
    RawAmount(7.5, 38, "Royalties", RawMask9),
    RawPayer(8.5, 3, 5),
    RawWhen(Overlay, RawTelephone(10.5, 3)),
    RawWhen(NoOverlay, RawTelephone(9.8, 3)),
    RawWhen(Overlay, RawAmount(10.5, 38, "Other", RawMask9)),
    RawWhen(NoOverlay, RawAmount(9.8, 38, "Other", RawMask9)),
    RawWhen(Overlay, RawAmount(10.5, 52, "Federal", RawMask9)),
    RawWhen(NoOverlay, RawAmount(9.8, 52, "Federal", RawMask9)),
    RawPayerTin(13.5, 7),
    RawRecipientTin(13.5, 23),
    RawAmount(13.5, 38, "Fishing", RawMask9),
    RawAmount(13.5, 52, "Medical", RawMask9),
    RawRecipient(16, 3, 1),
    RawRecipient(17, 3, 2),
    RawRecipient(18, 3, 3),
    RawRecipient(19, 3, 4),
    RawRecipient(20, 3, 5),
    RawRecipient(21, 3, 6),
    RawWhen(FedCopyA, RawText(16, 3, "Name1")),
    RawWhen(FedCopyA, RawText(17, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(19.75, 3, 40)),
    RawWhen(FedCopyA, RawText(20.75, 3, "Street2")),
    RawWhen(FedCopyA, RawCity(22.75, 3, 0, 40)),
    RawAmount(17.6, 38, "Nonemployee", RawMask9),
    RawAmount(17.6, 52, "Substitute", RawMask9),
    RawFlag(20.8, 48.8, "DirectSalesIndicator"),
    RawAmount(20.5, 52, "CropInsurance", RawMask9),
    RawText(25.6, 4, "Account"),
    RawFlag(25.8, 33, "SecondTINNotice"),
    RawAmount(25.5, 38, "ExcessGoldenParachute", RawMask9),
    RawAmount(25.5, 52, "AttorneyFees", RawMask9),
    RawAmount(27.8, 38, "State1IncomeTax", RawMask9),
    RawStateLine(27.8, 51, "State1|PayerState1Number", 16),
    RawAmount(27.8, 66, "State1Income", RawMask8),
    RawAmount(28.5, 4, "Box15a", RawMask10),
    RawAmount(28.5, 21, "Box15b", RawMask10),
    RawAmount(28.95, 38, "State2IncomeTax", RawMask9),
    RawStateLine(28.95, 51, "State2|PayerState2Number", 16),
    RawAmount(28.95, 66, "State2Income", RawMask8),
};

constexpr const char* kMiscAlignmentTexts[] = {"Street2"};
// Both flags, like the text above, are field names that also occur in the two item lists, so a
// renamed field must be changed here too.
constexpr const char* kMiscAlignmentFlags[] = {"DirectSalesIndicator", "SecondTINNotice"};

const TRawLayouts kMiscRawLayouts = {
    .DotMatrix = {33, 2, kMiscDotMatrixItems, {7, 20, 46, 22, 17}},
    .Laser = {33, 2, kMiscLaserItems, {18, 4, 43, 28.25, 14}},
    .Alignment = {kMiscAlignmentTexts, kMiscAlignmentFlags},
};

} // namespace

// The form's description stores the address of this object, so it has to stay a static and not
// become a temporary.
const TRawLayouts& MiscRawLayouts()
{
    return kMiscRawLayouts;
}
