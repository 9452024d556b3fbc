/*
 * Places each printed item of the 1098-C by row and column, with one table for the continuous
 * dot-matrix form and one for laser paper. The laser table serves both laser layouts: its rows
 * carry conditions, one set for printing over an overlay and one for preprinted paper, and the
 * placement in force picks among them. kDonRawLayouts joins the tables with the page depths, the
 * forms per page, the transmittal positions and the alignment flags. Positions are not shared
 * between the sets, so a box that moves on one kind of paper is changed in that set alone, while a
 * new box needs an item in each.
 */
#include "forms/1098c/T98CRawLayouts.h"

namespace {

using enum TRawPlacement;

// The boxes the continuous form marks with three letters.
constexpr TRawItem DonXxx(double row, double column, const char* field)
{
    // The marking text is the item's last member, so the ones before it are filled in to reach it.
    // With Box6a set, XXX prints at column 61 of row 33; with it clear, the RawFlagClear item
    // prints its own XXX at column 65 instead. Box6c has two of these items, which repeat the
    // letters on rows 37 and 38.
    return {row, column, TRawItemKind::FirstFlagText, field, 0, "", 0, Always, "XXX"};
}

// Line by line, left to right; one form fills the 66 lines of a page.
constexpr TRawItem kDonDotMatrixItems[] = {
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawPayer(6, 7, 4, 32),
    RawPayer(7, 7, 5, 32),
    RawDate(7, 42, "Box1"),
    RawTelephone(9, 7),
    RawText(9, 41, "Box2a"),
    RawText(9, 48, "Box2b", 8),
    RawText(9, 58, "Box2c", 9),
    RawPayerTin(12, 9),
    RawRecipientTin(12, 26),
    RawText(12, 42, "Box3"),
    RawFlag(14, 42, "Box4a"),
    RawText(15, 7, "Name1", 32),
    RawStreet(17, 7, 32),
    RawText(18, 7, "Street2", 32),
    RawDate(18, 48, "Box4b"),
    RawCity(20, 7, 32, 32),
    RawAmount(20, 45, "Box4c", RawMask10),
    RawFlag(21, 8, "Box5a"),
    RawFlag(24, 8, "Box5b"),
    RawText(29, 7, "Box5c"),
    DonXxx(33, 61, "Box6a"),
    RawFlagClear(33, 65, "Box6a", "XXX"),
    RawAmount(36, 7, "Box6b", RawMask10),
    DonXxx(37, 65, "Box6c"),
    DonXxx(38, 65, "Box6c"),
    RawText(40, 7, "Box6cDesc"),
    DonXxx(43, 65, "Box7"),
};

// Over an overlay the rows are a slot's; on preprinted paper a page's.
constexpr TRawItem kDonLaserItems[] = {
    RawWhen(Overlay, RawFlag(1.8, 29.5, "CorrectedG")),
    RawWhen(Overlay, RawPayer(4.8, 3, 1)),
    RawWhen(Overlay, RawPayer(5.8, 3, 2)),
    RawWhen(Overlay, RawPayer(6.8, 3, 3)),
    RawWhen(Overlay, RawPayer(7.8, 3, 4)),
    RawWhen(Overlay, RawPayer(8.8, 3, 5)),
    RawWhen(Overlay, RawTelephone(10.8, 3)),
    RawWhen(Overlay, RawPayerTin(12.8, 7)),
    RawWhen(Overlay, RawRecipientTin(12.8, 22)),
    RawWhen(Overlay, RawRecipient(16, 3, 1)),
    RawWhen(Overlay, RawRecipient(17, 3, 2)),
    RawWhen(Overlay, RawRecipient(18, 3, 3)),
    RawWhen(Overlay, RawRecipient(19, 3, 4)),
    RawWhen(Overlay, RawRecipient(20, 3, 5)),
    RawWhen(Overlay, RawRecipient(21, 3, 6)),
    RawWhen(Overlay, RawDate(7.1, 40, "Box1")),
    RawWhen(Overlay, RawText(10.1, 38.5, "Box2a")),
    RawWhen(Overlay, RawText(10.1, 44, "Box2b")),
    RawWhen(Overlay, RawText(10.1, 54.5, "Box2c")),
    RawWhen(Overlay, RawText(12.8, 40, "Box3")),
    RawWhen(Overlay, RawFlag(14.09, 38.65, "Box4a")),
    RawWhen(Overlay, RawDate(16.6, 45, "Box4b")),
    RawWhen(Overlay, RawAmount(18.8, 41, "Box4c", RawMask12)),
    RawWhen(Overlay, RawFlag(20.09, 38.65, "Box5a")),
    RawWhen(Overlay, RawFlag(22.09, 38.65, "Box5b")),
    RawWhen(Overlay, RawText(24.8, 5, "Box5c")),
    RawWhen(Overlay, RawFlag(26.52, 26.6, "Box6a")),
    RawWhen(Overlay, RawFlagClear(26.52, 32.8, "Box6a")),
    RawWhen(Overlay, RawAmount(26.8, 41, "Box6b", RawMask12)),
    RawWhen(Overlay, RawFlag(27.96, 62.5, "Box6c")),
    RawWhen(Overlay, RawText(28.8, 5, "Box6cDesc")),
    RawWhen(Overlay, RawFlag(29.97, 62.5, "Box7")),
    RawWhen(NoOverlay, RawFlag(1.75, 29.5, "CorrectedG")),
    RawWhen(NoOverlay, RawPayer(3.8, 3, 1)),
    RawWhen(NoOverlay, RawPayer(4.8, 3, 2)),
    RawWhen(NoOverlay, RawPayer(5.8, 3, 3)),
    RawWhen(NoOverlay, RawPayer(6.8, 3, 4)),
    RawWhen(NoOverlay, RawPayer(7.8, 3, 5)),
    RawWhen(NoOverlay, RawTelephone(9.5, 3)),
    RawWhen(NoOverlay, RawPayerTin(13, 7)),
    RawWhen(NoOverlay, RawRecipientTin(13, 22)),
    RawWhen(PreprintedBlock, RawRecipient(15.9, 3, 1)),
    RawWhen(PreprintedBlock, RawRecipient(16.9, 3, 2)),
    RawWhen(PreprintedBlock, RawRecipient(17.9, 3, 3)),
    RawWhen(PreprintedBlock, RawRecipient(18.9, 3, 4)),
    RawWhen(PreprintedBlock, RawRecipient(19.9, 3, 5)),
    RawWhen(PreprintedBlock, RawRecipient(20.9, 3, 6)),
    RawWhen(FedCopyA, RawText(15.75, 3, "Name1")),
    RawWhen(FedCopyA, RawStreet(17.75, 3, 40)),
    RawWhen(FedCopyA, RawText(18.75, 3, "Street2")),
    RawWhen(FedCopyA, RawCity(20.75, 3, 0, 40)),
    RawWhen(NoOverlay, RawDate(7, 40, "Box1")),
    RawWhen(NoOverlay, RawText(9.7, 38, "Box2a")),
    RawWhen(NoOverlay, RawText(9.7, 44, "Box2b")),
    RawWhen(NoOverlay, RawText(9.7, 54, "Box2c")),
    RawWhen(NoOverlay, RawText(13, 40, "Box3")),
    RawWhen(NoOverlay, RawFlag(14.95, 39, "Box4a")),
    RawWhen(NoOverlay, RawDate(18, 45, "Box4b")),
    RawWhen(NoOverlay, RawAmount(20.75, 40, "Box4c", RawMask12)),
    RawWhen(NoOverlay, RawFlag(21.9, 5, "Box5a")),
    RawWhen(NoOverlay, RawFlag(24.95, 5, "Box5b")),
    RawWhen(NoOverlay, RawText(30, 5, "Box5c")),
    RawWhen(NoOverlay, RawFlag(33.9, 58, "Box6a")),
    RawWhen(NoOverlay, RawFlagClear(33.85, 62.75, "Box6a")),
    RawWhen(NoOverlay, RawAmount(36.75, 5, "Box6b", RawMask12)),
    RawWhen(NoOverlay, RawFlag(38.4, 62.75, "Box6c")),
    RawWhen(NoOverlay, RawText(40, 5, "Box6cDesc")),
    RawWhen(NoOverlay, RawFlag(43.95, 62.75, "Box7")),
};

// The alignment form ticks every box of the form.
constexpr const char* kDonAlignmentFlags[] = {"Box4a", "Box5a", "Box5b", "Box6a", "Box6c", "Box7"};

// No federal withholding box on the transmittal. Two returns a page over
// the overlays; on the preprinted sheet one fills its page.
constexpr TRaw1096Layout kDonLaser1096 = {18, 4, 0, 24.25, 18.75};
// The first two numbers are the lines of one form and the forms on a page: 33 times 2 and 66 times
// 1 both fill 66 lines. The laser layouts can share one item table because the Overlay rows end at
// 29.97, within a slot of 33, while the NoOverlay rows reach 43.95 and need the whole page. On
// preprinted paper the recipient is listed under both PreprintedBlock and FedCopyA on nearly the
// same rows, so those two conditions must not hold together.
const TRawLayouts kDonRawLayouts = {
    .DotMatrix = {66, 1, kDonDotMatrixItems, {7, 20, 0, 18, 22}},
    .Laser = {33, 2, kDonLaserItems, kDonLaser1096},
    .LaserPreprinted = {66, 1, kDonLaserItems, kDonLaser1096},
    .Alignment = {.Flags = kDonAlignmentFlags},
};

} // namespace

// The object and the item tables it refers to have static storage, so a caller may keep the
// address for as long as the program runs.
const TRawLayouts& T98CRawLayouts()
{
    return kDonRawLayouts;
}
