#include "forms/1098/T98RawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right. Box 4 prints the window's calculated lines.
constexpr TRawItem kT98DotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawAmount(9, 41, "Interest", RawMask10),
    RawAmount(12, 41, "PointsPaid", RawMask10),
    RawAmount(14, 41, "Refund", RawMask10),
    RawText(15, 41, "Description1"),
    RawText(16, 41, "Description2"),
    RawText(17, 41, "Description3"),
    RawText(18, 7, "Account"),
    RawText(18, 41, "Description4"),
};
constexpr auto kT98DotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kT98DotMatrixOwnItems);

// Box 2, box 3 and box 4 stand lower on the preprinted paper than on our overlays.
constexpr TRawItem kT98LaserOwnItems[] = {
    RawRecipient(11.8, 3, 1),
    RawRecipient(12.8, 3, 2),
    RawRecipient(13.8, 3, 3),
    RawRecipient(14.8, 3, 4),
    RawRecipient(15.8, 3, 5),
    RawRecipient(16.8, 3, 6),
    RawWhen(FedCopyA, RawText(11.7, 3, "Name1")),
    RawWhen(FedCopyA, RawText(12.7, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(14.7, 3, 40)),
    RawWhen(FedCopyA, RawCity(16.7, 3, 0, 40)),
    RawText(18.7, 4, "Account"),
    RawAmount(9.7, 38, "Interest", RawMask10),
    RawWhen(NoOverlay, RawAmount(12.7, 38, "PointsPaid", RawMask10)),
    RawWhen(NoOverlay, RawAmount(14.7, 38, "Refund", RawMask10)),
    RawWhen(NoOverlay, RawText(15.75, 38, "Description1")),
    RawWhen(NoOverlay, RawText(16.75, 38, "Description2")),
    RawWhen(NoOverlay, RawText(17.75, 38, "Description3")),
    RawWhen(NoOverlay, RawText(18.75, 38, "Description4")),
    RawWhen(Overlay, RawAmount(11.7, 38, "PointsPaid", RawMask10)),
    RawWhen(Overlay, RawAmount(13.7, 38, "Refund", RawMask10)),
    RawWhen(Overlay, RawText(15.95, 38, "Description1")),
    RawWhen(Overlay, RawText(16.95, 38, "Description2")),
    RawWhen(Overlay, RawText(17.95, 38, "Description3")),
    RawWhen(Overlay, RawText(18.95, 38, "Description4")),
};
constexpr auto kT98LaserItems = RawJoin(RawLaserPayerHead(22), kT98LaserOwnItems);

// The alignment form fills the four lines of box 4 over the other fills.
constexpr TRawAlignmentText kT98AlignmentTexts[] = {
    {"Desc1", "XXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"Desc2", "XXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"Desc3", "XXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"Desc4", "XXXXXXXXXXXXXXXXXXXXXXXXXX"},
};

// No federal withholding box on the transmittal; the 1098's box is in its upper row.
const TRawLayouts kT98RawLayouts = {
    .DotMatrix = {22, 3, kT98DotMatrixItems, {7, 20, 0, 18, 17}},
    .Laser = {22, 3, kT98LaserItems, {18, 4, 0, 24.25, 13.75}},
    .Alignment = {.Texts = kT98AlignmentTexts},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& T98RawLayouts()
{
    return kT98RawLayouts;
}
