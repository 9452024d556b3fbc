/*
 * Gives the places at which 1099-K values are put in raw printing, for dot matrix and for laser,
 * bundled into one constant that the form description in fmK.cpp points to. The months stand in
 * two columns, the odd ones at the left and the even ones at the right, on every second row.
 * Fields are named by strings that must match the field table in fmK.cpp.
 */
#include "forms/k/KRawLayouts.h"

namespace {

using enum TRawPlacement;

// Nine places, as many digits as the entry mask of the field in fmK.cpp admits. The laser mask has
// one more.
constexpr const char* kKNumTrxMask = "000000000";
constexpr const char* kKLaserNumTrxMask = "0000000000";

// EPF and TPP share one mark on the form, so either client flag sets it. The names are joined by a
// bar here, while the tables in fmK.cpp join them by a comma; the two notations are not to be
// mixed. The Void mark occurs in this table only.
constexpr TRawItem kKDotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawPayer(4, 7, 2, 32),
    RawPayerTin(4, 42),
    RawPayer(5, 7, 3, 32),
    RawPayer(6, 7, 4),
    RawPayer(7, 7, 5, 32),
    RawRecipientTin(7, 42),
    RawTelephone(9, 7),
    RawAmount(10, 41, "Gross", RawMask9),
    RawText(10, 59, "MCC"),
    RawClientFlag(11, 21, "T99KPSE"),
    RawFlag(11, 38, "TypePC"),
    RawClientFlag(13, 21, "T99KEPF|T99KTPP"),
    RawFlag(13, 38, "TypeTP"),
    RawCount(13, 41, "NumTrx", kKNumTrxMask),
    RawText(15, 7, "Name1", 32),
    RawAmount(15, 41, "Jan", RawMask9),
    RawAmount(15, 55, "Feb", RawMask9),
    RawText(16, 7, "Name2", 32),
    RawAmount(17, 41, "Mar", RawMask9),
    RawAmount(17, 55, "Apr", RawMask9),
    RawStreet(18, 7, 32),
    RawText(19, 7, "Street2", 32),
    RawAmount(19, 41, "May", RawMask9),
    RawAmount(19, 55, "Jun", RawMask9),
    RawAmount(21, 41, "Jul", RawMask9),
    RawAmount(21, 55, "Aug", RawMask9),
    RawCity(22, 7, 32, 32),
    RawAmount(23, 41, "Sep", RawMask9),
    RawAmount(23, 55, "Oct", RawMask9),
    RawText(24, 7, "PSENameToUse", 32),
    RawText(25, 7, "PSEPhoneToUse"),
    RawAmount(25, 41, "Nov", RawMask9),
    RawAmount(25, 55, "Dec", RawMask9),
    RawText(28, 7, "Account"),
};

// Several values come in pairs, one place for printing with an overlay and one without: the
// telephone differs by a whole row, 10.75 against 9.75, and the marks by half a column. A change
// to one of a pair usually concerns the other. The FedCopyA name, street and city lie over the
// same area as the six recipient lines that follow them, from row 15.6 down.
constexpr TRawItem kKLaserItems[] = {
    RawFlag(1.9, 29.5, "CorrectedG"),
    RawPayer(4.5, 3, 1),
    RawPayer(5.5, 3, 2),
    RawPayer(6.5, 3, 3),
    RawPayer(7.5, 3, 4),
    RawPayer(8.5, 3, 5),
    RawPayerTin(4.65, 39),
    RawRecipientTin(7.65, 39),
    RawWhen(Overlay, RawTelephone(10.75, 3)),
    RawWhen(NoOverlay, RawTelephone(9.75, 3)),
    RawWhen(Overlay, RawClientFlag(12.5, 18, "T99KPSE")),
    RawWhen(NoOverlay, RawClientFlag(12.05, 17.5, "T99KPSE")),
    RawWhen(Overlay, RawFlag(12.5, 35, "TypePC")),
    RawWhen(NoOverlay, RawFlag(12.05, 34.5, "TypePC")),
    RawWhen(Overlay, RawClientFlag(13.7, 18, "T99KEPF|T99KTPP")),
    RawWhen(NoOverlay, RawClientFlag(13.7, 17.5, "T99KEPF|T99KTPP")),
    RawWhen(Overlay, RawFlag(13.7, 35, "TypeTP")),
    RawWhen(NoOverlay, RawFlag(13.7, 34.5, "TypeTP")),
    RawWhen(FedCopyA, RawText(15.6, 3, "Name1")),
    RawWhen(FedCopyA, RawText(16.6, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(18.9, 3, 40)),
    RawWhen(FedCopyA, RawText(19.9, 3, "Street2")),
    RawWhen(FedCopyA, RawCity(22.5, 3, 0, 40)),
    RawRecipient(15.6, 3, 1),
    RawRecipient(16.6, 3, 2),
    RawRecipient(17.6, 3, 3),
    RawRecipient(18.6, 3, 4),
    RawRecipient(19.6, 3, 5),
    RawRecipient(20.6, 3, 6),
    RawText(24.5, 4, "PSENameToUse"),
    RawText(25.5, 4, "PSEPhoneToUse"),
    RawText(28.25, 4, "Account"),
    RawAmount(10.75, 38, "Gross", RawMask10),
    RawText(10.75, 56, "MCC"),
    RawCount(13.75, 38, "NumTrx", kKLaserNumTrxMask),
    RawAmount(15.75, 38, "Jan", RawMask10),
    RawAmount(15.75, 52, "Feb", RawMask10),
    RawAmount(17.75, 38, "Mar", RawMask10),
    RawAmount(17.75, 52, "Apr", RawMask10),
    RawAmount(19.75, 38, "May", RawMask10),
    RawAmount(19.75, 52, "Jun", RawMask10),
    RawAmount(21.75, 38, "Jul", RawMask10),
    RawAmount(21.75, 52, "Aug", RawMask10),
    RawAmount(23.75, 38, "Sep", RawMask10),
    RawAmount(23.75, 52, "Oct", RawMask10),
    RawAmount(25.75, 38, "Nov", RawMask10),
    RawAmount(25.75, 52, "Dec", RawMask10),
};

// Two forms of 33 rows, where the INT layouts have three of 22; both come to 66 rows. The lowest
// row used is 28.25, within the 33.
const TRawLayouts kKRawLayouts = {
    .DotMatrix = {33, 2, kKDotMatrixItems, {7, 20, 0, 22, 7}},
    .Laser = {33, 2, kKLaserItems, {18, 4, 0, 28.25, 4}},
    .Alignment = {}, // name and address only
};

} // namespace

const TRawLayouts& KRawLayouts()
{
    return kKRawLayouts;
}
