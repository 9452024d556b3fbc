/*
 * Lays out the printed 1099-R as constant tables: each row names a field and gives the line and
 * column where its text starts on the paper. The dot-matrix, laser and four-up forms have a table
 * of their own, since the same box sits elsewhere on each. One structure gathers the tables with
 * the page sizes and the alignment test's values, and a second list pairs the laser copies with
 * their overlay files. Fields are tied to the form by name alone, so a field renamed in fmR.cpp
 * must be renamed in each table here.
 */
#include "forms/r/RRawLayouts.h"

namespace {

using enum TRawPlacement;

// Box 8's own picture on the dot-matrix form.
constexpr const char* kRMaskOther = "000000.00;(0000.00)";
// Shared by boxes 8 and 9a in all three layouts. Three figures leave room for 100, the highest
// percentage the window's entry mask lets through.
constexpr const char* kRMaskPercent = "000";

// Line by line, left to right; the form ends with five line feeds after line 28.
constexpr TRawItem kRDotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 34, "CorrectedG"),
    RawPayer(4, 7, 1, 32),
    RawAmount(4, 41, "Gross", RawMask9),
    RawPayer(5, 7, 2, 32),
    RawPayer(6, 7, 3, 32),
    RawPayer(7, 7, 4, 32),
    RawAmount(7, 41, "Taxable", RawMask9),
    RawPayer(8, 7, 5, 32),
    RawTelephone(9, 7),
    RawFlag(9, 52, "TaxableNotDetermined"),
    RawFlag(9, 66, "TotalDist"),
    RawPayerTin(13, 9),
    RawRecipientTin(13, 26),
    RawAmount(13, 41, "Capital", RawMask9),
    RawAmount(13, 55, "Federal", RawMask9),
    RawText(16, 7, "Name1", 32),
    RawText(17, 7, "Name2", 32),
    RawAmount(17, 41, "Employee", RawMask9),
    RawAmount(17, 55, "NetUnreal", RawMask9),
    RawStreet(19, 7, 32),
    RawText(20, 7, "Street2", 32),
    RawText(20, 45, "DistCode"),
    RawFlag(20, 52, "IRASEP"),
    RawAmount(20, 55, "Other", kRMaskOther),
    RawWhole(20, 64, "OtherPct", kRMaskPercent),
    RawCity(22, 7, 32, 32),
    RawWhole(22, 49, "YourPct", kRMaskPercent),
    RawAmount(22, 55, "TotalEmployee", RawMask9),
    RawAmount(24, 41, "State1Tax", RawMask9),
    RawStateLine(24, 55, "State1|PayerState1Number", 13),
    RawAmount(24, 69, "State1Dist", RawMask7),
    RawAmount(25, 7, "InRothRollover", RawMask10),
    RawText(25, 29, "RothDate"),
    RawAmount(25, 41, "State2Tax", RawMask9),
    RawStateLine(25, 55, "State2|PayerState2Number", 13),
    RawAmount(25, 69, "State2Dist", RawMask7),
    RawAmount(27, 41, "Local1Tax", RawMask9),
    RawText(27, 55, "Local1", 32),
    RawAmount(27, 69, "Local1Dist", RawMask7),
    RawText(28, 8, "Account", 32),
    RawAmount(28, 41, "Local2Tax", RawMask9),
    RawText(28, 55, "Local2", 32),
    RawAmount(28, 69, "Local2Dist", RawMask7),
};

// Two a page at 6 lines an inch; the distributions one figure narrower.
constexpr TRawItem kRLaserItems[] = {
    RawFlag(1.75, 29.5, "CorrectedG"),
    RawPayer(4.1, 3, 1),
    RawPayer(5.1, 3, 2),
    RawPayer(6.1, 3, 3),
    RawPayer(7.1, 3, 4),
    RawPayer(8.1, 3, 5),
    RawTelephone(9.6, 3),
    RawPayerTin(13.7, 7),
    RawRecipientTin(13.7, 23),
    RawAmount(13.7, 38, "Capital", RawMask10),
    RawAmount(13.7, 52, "Federal", RawMask10),
    RawRecipient(17, 3, 1),
    RawRecipient(18, 3, 2),
    RawRecipient(19, 3, 3),
    RawRecipient(20, 3, 4),
    RawRecipient(21, 3, 5),
    RawRecipient(22, 3, 6),
    RawWhen(FedCopyA, RawText(16, 3, "Name1")),
    RawWhen(FedCopyA, RawText(17, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(19.7, 3, 40)),
    RawWhen(FedCopyA, RawText(20.7, 3, "Street2")),
    RawWhen(FedCopyA, RawCity(22.7, 3, 0, 40)),
    RawAmount(4.7, 38, "Gross", RawMask10),
    RawAmount(7.7, 38, "Taxable", RawMask10),
    RawFlag(9.85, 48, "TaxableNotDetermined"),
    RawFlag(9.85, 62, "TotalDist"),
    RawAmount(17.7, 38, "Employee", RawMask10),
    RawAmount(17.7, 52, "NetUnreal", RawMask10),
    RawAmount(20.7, 51.1, "Other", RawMask7),
    RawWhole(20.7, 60.5, "OtherPct", kRMaskPercent),
    RawText(20.8, 41, "DistCode"),
    RawFlag(20.9, 48, "IRASEP"),
    RawWhole(22.8, 45.5, "YourPct", kRMaskPercent),
    RawAmount(22.8, 52, "TotalEmployee", RawMask10),
    RawAmount(24.8, 38, "State1Tax", RawMask10),
    RawStateLine(24.8, 51, "State1|PayerState1Number", 15),
    RawAmount(24.8, 64.5, "State1Dist", RawMask9),
    RawAmount(25.7, 3, "InRothRollover", RawMask10),
    RawText(25.7, 25, "RothDate"),
    RawAmount(25.9, 38, "State2Tax", RawMask10),
    RawStateLine(25.9, 51, "State2|PayerState2Number", 15),
    RawAmount(25.9, 64.5, "State2Dist", RawMask9),
    RawAmount(27.8, 38, "Local1Tax", RawMask10),
    RawText(27.8, 52, "Local1"),
    RawAmount(27.8, 64.5, "Local1Dist", RawMask9),
    RawText(28.9, 4, "Account"),
    RawAmount(28.9, 38, "Local2Tax", RawMask10),
    RawText(28.9, 52, "Local2"),
    RawAmount(28.9, 64.5, "Local2Dist", RawMask9),
};

// The four-up: rows and columns of the top-left quadrant at 8 lines an inch.
constexpr TRawItem kRLaserFourUpItems[] = {
    RawFlag(2.5, 11.3, "CorrectedG"),
    RawAmount(5, 4, "Gross", RawMask9),
    RawAmount(5, 17, "Taxable", RawMask9),
    RawFlag(6.6, 10.2, "TaxableNotDetermined"),
    RawFlag(6.6, 20.2, "TotalDist"),
    RawPayerTin(9, 3),
    RawRecipientTin(9, 16),
    RawPayer(11, 5, 1),
    RawPayer(12, 5, 2),
    RawPayer(13, 5, 3),
    RawPayer(14, 5, 4),
    RawPayerOrTelephone(15, 5, 5),
    RawText(17, 5, "Account"),
    RawText(17, 27, "RothDate"),
    // The four-up has no federal copy A: its block prints over the overlay and on preprinted paper alike.
    RawWhen(Always, RawRecipient(19, 5, 1)),
    RawWhen(Always, RawRecipient(20, 5, 2)),
    RawWhen(Always, RawRecipient(21, 5, 3)),
    RawWhen(Always, RawRecipient(22, 5, 4)),
    RawWhen(Always, RawRecipient(23, 5, 5)),
    RawAmount(26, 4, "Capital", RawMask9),
    RawAmount(26, 16, "Federal", RawMask9),
    RawAmount(26, 29, "Employee", RawMask9),
    RawFlag(29.8, 22.5, "IRASEP"),
    RawAmount(30, 4, "NetUnreal", RawMask9),
    RawText(30, 16, "DistCode"),
    RawAmount(30, 28, "Other", RawMask7),
    RawWhole(30, 36, "OtherPct", kRMaskPercent),
    RawWhole(33, 4.5, "YourPct", kRMaskPercent),
    RawAmount(33, 15, "TotalEmployee", RawMask9),
    RawAmount(33, 29, "InRothRollover", RawMask9),
    RawAmount(35, 2.5, "State1Tax", RawMask9),
    RawStateLine(35, 15, "State1|PayerState1Number", 0),
    RawAmount(35, 29, "State1Dist", RawMask9),
    RawAmount(36, 2.5, "State2Tax", RawMask9),
    RawStateLine(36, 15, "State2|PayerState2Number", 0),
    RawAmount(36, 29, "State2Dist", RawMask9),
    RawAmount(38, 2.5, "Local1Tax", RawMask9),
    RawText(38, 15, "Local1"),
    RawAmount(38, 29, "Local1Dist", RawMask9),
    RawAmount(39, 2.5, "Local2Tax", RawMask9),
    RawText(39, 15, "Local2"),
    RawAmount(39, 29, "Local2Dist", RawMask9),
};

// The dot-matrix and laser tables have a row for Street2. The four-up has none, as its layout puts
// the apartment on the street line.
constexpr const char* kRAlignmentTexts[] = {"Street2"};
// Each of these marks has a row in all three item tables, so the one list serves every layout's
// alignment test.
constexpr const char* kRAlignmentFlags[] = {"TotalDist", "TaxableNotDetermined", "IRASEP"};
// Two figures printed through the three-figure percent mask. The names must match those of the
// RawWhole rows.
constexpr TRawAlignmentNumber kRAlignmentNumbers[] = {{"OtherPct", 99}, {"YourPct", 99}};

// Dot-matrix and laser forms are 33 lines long and two a page, which makes 66 lines, or 11 inches
// at 6 lines an inch. The dot-matrix count is also the last printed line, 28, plus the five line
// feeds. The four-up counts as one form of 66 lines, while its quadrants are measured at 8 lines
// an inch: 44 rows are 5.5 inches, half the page. Gross at row 5, column 4 thus falls at row 49,
// column 45.9 in the bottom right quadrant. Its items must stay above row 44 and left of column
// 41.9, or they run into the next quadrant.
const TRawLayouts kRRawLayouts = {
    .DotMatrix = {33, 2, kRDotMatrixItems, {7, 20, 46, 22, 38}},
    .Laser = {33, 2, kRLaserItems, {18, 4, 43, 28.25, 34.75}},
    .LaserFourUp = {.LinesPerForm = 66,
                    .FormsPerPage = 1,
                    .Items = kRLaserFourUpItems,
                    .Form1096 = {},
                    .QuadrantRows = 44,
                    .QuadrantColumns = 41.9,
                    .Apartment = TApartmentPlace::OnStreet},
    .Alignment = {.Texts32 = kRAlignmentTexts, .Flags = kRAlignmentFlags, .Numbers = kRAlignmentNumbers},
};

// Each row holds the copy's box, its caption and its overlay file. The ampersand marks the
// shortcut letter, and the six are all different (B, C, D, 1, 2, 4), which a new caption must keep
// up. Copy A has no row, so the laser rows under RawWhen(FedCopyA) belong to a copy that is not
// offered here. The four-up is a choice of its own because one sheet carries four copies, B, C and
// 2 twice, over a single overlay.
constexpr TOverlayCopy kROverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Recipient's Federal Return", "RB.OVR"},
    {TCopyBox::C, "Copy &C for Recipient", "RC.OVR"},
    {TCopyBox::D, "Copy &D for Payer", "RD.OVR"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "R1.OVR"},
    {TCopyBox::Two, "Copy &2 to be filed with State, City or Local Tax Department", "R2.OVR"},
    {TCopyBox::FourUp, "&4-UP (Copies B-C-2-2)", "R4UP.OVR"},
};

} // namespace

// The span points into the constant array and takes its length from it, so a row added above is
// counted without another change. The array lives as long as the program, and callers may keep the
// span.
std::span<const TOverlayCopy> ROverlayCopies()
{
    return kROverlayCopies;
}

// Must go on returning a reference to the one constant: the form's description in fmR.cpp stores
// the address of what this returns, and a temporary could not be kept that way.
const TRawLayouts& RRawLayouts()
{
    return kRRawLayouts;
}
