/*
 * Describes the printing of the W-2 and the W-3 as constant tables, which W2Printing gathers into
 * one TFormPrinting. A copy names its images, and their number picks the page layout that places
 * them; the token table says which value belongs to each token of an image. The preprinted sheets
 * need no image: their item tables put the same tokens at a column and line. A token therefore has
 * to be spelled alike in its table and in the item list.
 */
#include "forms/w2/W2Printing.h"

#include "frame/FormImagePlacement.h"

namespace {

using TK = TFormTokenKind;
using FT = TImageFit;

// The part before the semicolon is for positive amounts, the other for negative ones. Both are 15
// characters long, so either fills the same columns, but the parentheses cost the negative part
// two digits: ten before the point instead of twelve.
constexpr const char* kMask15 = "000000000000.00;(0000000000.00)";
// Seven digits before the point, or five in parentheses: 9999999.99 and (99999.99) are both ten
// characters.
constexpr const char* kMask10 = "0000000.00;(00000.00)";
// One character shorter than kMask10, for the state and local tax columns of copy A.
constexpr const char* kMask9 = "000000.00;(0000.00)";

// ---- The copies of "GDI Print Options" ----
constexpr TImageCopy kW2ImageCopies[] = {
    {TCopyBox::A, "Copy &A W-2 for SSA"},
    {TCopyBox::B, "Copy &B for Employee's Federal Return", "W2B,W2BBOT|"},
    {TCopyBox::BInstructions, nullptr, "W2BI|"},
    {TCopyBox::C, "Copy &C for Employee's records", "W2C,W2CBOT|"},
    {TCopyBox::CInstructions, nullptr, "W2CI|"},
    {TCopyBox::D, "Copy &D for Employer's records", "W2D,W2DBOT|"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "W21,W21BOT|"},
    {TCopyBox::Two, "Copy &2 for Employee's State, City or Local Return", "W22,W22BOT|"},
    // Only the 4-up goes to one PDF per employee.
    {TCopyBox::FourUp, "&4-UP (Copies B-C-2-2)", "W24UPB,W24UP2,W24UPC,W24UP2|", 1},
    {TCopyBox::Summary, "&Summary W-3"},
    {TCopyBox::PressureSeal, nullptr, "W24UPC,W24UPB,W24UP2,W24UP2,W2PSEAL|"},
};
// ... and of the laser dialog, over the overlays of the program's forms folder.
constexpr TOverlayCopy kW2OverlayCopies[] = {
    {TCopyBox::A, "Copy &A W-2 for SSA"},
    {TCopyBox::B, "Copy &B for Employee's Federal Return", "W2B.OVR"},
    {TCopyBox::C, "Copy &C for Employee's records", "W2C.OVR"},
    {TCopyBox::D, "Copy &D for Employer's records", "W2D.OVR"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "W21.OVR"},
    {TCopyBox::Two, "Copy &2 for Employee's State, City or Local Return", "W22.OVR"},
    {TCopyBox::FourUp, "&4-UP (Copies B-C-2-2)", "W24UP.OVR"},
    {TCopyBox::Summary, "&Summary W-3"},
};

// ---- Page layouts, inches from the sheet's top left (Top from the slot's) ----
constexpr TImagePlacement kW2TwoImages[] = {
    {0, {7.5, 4.17, 0.5, 0.5}, FT::Cut},
    {1, {7.5, 0.4, 0.5, 0}, FT::Cut | FT::Below},
};
// The first two rows are those of kW2TwoImages, so the form lies the same with or without its
// instructions; change both tables together. The instructions take the lower half: they begin at
// 5.75, are 5.0 high and end at 10.75 of an 11-inch sheet.
constexpr TImagePlacement kW2WithInstructions[] = {
    {0, {7.5, 4.17, 0.5, 0.5}, FT::Cut},
    {1, {7.5, 0.4, 0.5, 0}, FT::Cut | FT::Below},
    {2, {7.5, 5.0, 0.5, 5.75}, FT::Cut},
};
constexpr TImagePlacement kW2FourUp[] = {
    {0, {3.9, 5.0, 0.25, 0.25}, FT::KeepLeft | FT::KeepTop},
    {1, {3.89, 5.0, 4.35, 0.25}, FT::KeepTop | FT::CutRight},
    {2, {3.9, 5.0, 0.25, 5.75}, FT::KeepLeft | FT::CutBottom},
    {3, {3.89, 5.0, 4.35, 5.75}, FT::Cut},
};
// Copy A on blank paper: its halves have images of their own, uncut.
constexpr TImagePlacement kW2CopyA[] = {
    {0, {7.5, 4.17, 0.5, 0.5}, 0, 0},
    {1, {7.5, 1.33, 0.5, 0}, FT::Below, 0},
    {2, {7.5, 4.17, 0.5, 0.5}, 0, 1},
    {3, {7.5, 0.58, 0.5, 0}, FT::Below, 1},
};
constexpr TImagePlacement kW3Images[] = {
    {0, {7.5, 4.67, 0.5, 0.5}, FT::Cut},
    {1, {7.5, 0.8, 0.5, 0}, FT::Cut | FT::Below},
    {2, {7.5, 4.53, 0.5, 0}, FT::Cut | FT::Below},
};
// The first member is the image count, which joins a copy to its layout: B alone has two images, B
// with its instructions three, the 4-up four. Copy A also places four, so the second member tells
// those two rows apart. The two-image form goes on to the next slot of the page, while the NewPage
// rows take a sheet each. A copy with another number of images needs a row here.
constexpr TImageLayout kW2Layouts[] = {
    {2, false, kW2TwoImages, TLayoutStep::NextSlot},
    {3, false, kW2WithInstructions, TLayoutStep::NewPage},
    {4, false, kW2FourUp, TLayoutStep::NewPage},
    {4, true, kW2CopyA, TLayoutStep::CopyAHalf},
    {5, false, kFiveImageMailer, TLayoutStep::NewPage, true},
};

// ---- The tokens of the W-2 images ----
constexpr TFormToken kW2Tokens[] = {
    {"~A", TK::WageTin, "ThirdPartySickPay,AppliedFor"},
    {"~B", TK::WagePayerTin, "W3ThirdPartySickPayPayer"},
    {"~C.1", TK::PayerLine, "1"},
    {"~C.2", TK::PayerLine, "2"},
    {"~C.3", TK::PayerLine, "3"},
    {"~C.4", TK::PayerLine, "4"},
    {"~C.5", TK::PayerLine, "5"},
    {"~D", TK::Text, "Control"},
    {"~PSD", TK::Text, "Control", "", 0, "", nullptr, TTokenSetting::SuppressControlNumber},
    {"~E", TK::Text, "EmployeeFullName"},
    {"~E.1", TK::Joined, "FirstName,MiddleInitial"},
    {"~E.2", TK::Text, "LastName"},
    {"~SU", TK::Text, "Suffix"},
    {"~F.0", TK::Text, "EmployeeFullName", "", 0, "", "W2SuppressFullName"},
    {"~F.1", TK::RecipientLine, "1"},
    {"~F.2", TK::RecipientLine, "2"},
    {"~F.3", TK::RecipientLine, "3"},
    {"~F.4", TK::RecipientLine, "4"},
    {"~RE", TK::FirstTrue, "Corrected,Reissue", "", 0, "- CORRECTED -,REISSUED STATEMENT"},
    {"~ADFT", TK::Barcode},
    {"~IND.1", TK::IndiciaLine, "1"},
    {"~IND.2", TK::IndiciaLine, "2"},
    {"~IND.3", TK::IndiciaLine, "3"},
    {"~IND.4", TK::IndiciaLine, "4"},
    {"~IND.5", TK::IndiciaLine, "5"},
    {"~1", TK::Amount, "Wages", kAmountMask14},
    {"~2", TK::Amount, "Federal", kAmountMask14},
    {"~3", TK::Amount, "SSWages", kAmountMask14},
    {"~4", TK::Amount, "SSTax", kAmountMask14},
    {"~5", TK::Amount, "MDWages", kAmountMask14},
    {"~6", TK::Amount, "MDTax", kAmountMask14},
    {"~7", TK::Amount, "SSTips", kAmountMask14},
    {"~8", TK::Amount, "AllTips", kAmountMask14},
    {"~10", TK::Amount, "DepCare", kAmountMask14},
    {"~11", TK::Amount, "Nonqual,NonqualNot457", kAmountMask14},
    {"~12A", TK::Text, "B12Code1"},
    {"~12B", TK::Text, "B12Code2"},
    {"~12C", TK::Text, "B12Code3"},
    {"~12D", TK::Text, "B12Code4"},
    {"~12A.1", TK::Amount, "B12Amt1", kAmountMask12},
    {"~12B.1", TK::Amount, "B12Amt2", kAmountMask12},
    {"~12C.1", TK::Amount, "B12Amt3", kAmountMask12},
    {"~12D.1", TK::Amount, "B12Amt4", kAmountMask12},
    {"~13A", TK::XMark, "StatutoryEmployee"},
    {"~13B", TK::XMark, "RetirementPlan"},
    {"~13C", TK::XMark, "ThirdPartySickPay"},
    {"~14A", TK::Text, "B14Line1"},
    {"~14B", TK::Text, "B14Line2"},
    {"~14C", TK::Text, "B14Line3"},
    {"~14D", TK::Text, "B14Line4"},
    {"~S1", TK::Text, "State1ToPrint"},
    {"~S1ID", TK::Text, "PayerState1Number"},
    {"~S1WG", TK::Amount, "State1Wages", kAmountMask12},
    {"~S1WH", TK::Amount, "State1Tax", kAmountMask11},
    {"~L1WG", TK::Amount, "Local1Wages", kAmountMask12},
    {"~L1WH", TK::Amount, "Local1Tax", kAmountMask11},
    {"~L1", TK::Text, "Local1"},
    {"~S2", TK::Text, "State2ToPrint"},
    {"~S2ID", TK::Text, "PayerState2Number"},
    {"~S2WG", TK::Amount, "State2Wages", kAmountMask12},
    {"~S2WH", TK::Amount, "State2Tax", kAmountMask11},
    {"~L2WG", TK::Amount, "Local2Wages", kAmountMask12},
    {"~L2WH", TK::Amount, "Local2Tax", kAmountMask11},
    {"~L2", TK::Text, "Local2"},
    {"~PDFZORVEL", TK::EDelivery},
};

// ---- The tokens of the W-3 images; the totals are the window's ----
constexpr TFormToken kW3Tokens[] = {
    {"~A", TK::Text, ""},
    {"~B1", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "R"},
    {"~B2", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "M"},
    {"~B3", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "A"},
    {"~B4", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "X"},
    {"~B5", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "H"},
    {"~B6", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "Q"},
    {"~B7", TK::ClientXMark, "W3ThirdPartySickPayPayer"},
    {"~B8", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "F"},
    {"~B9", TK::ClientEquals, "W2KindOfEmployer", "", 0, "N"},
    {"~B10", TK::ClientEquals, "W2KindOfEmployer", "", 0, "T"},
    {"~B11", TK::ClientEquals, "W2KindOfEmployer", "", 0, "S"},
    {"~B12", TK::ClientEquals, "W2KindOfEmployer", "", 0, "Y"},
    {"~B13", TK::ClientEquals, "W2KindOfEmployer", "", 0, "F"},
    {"~C", TK::Own},
    {"~D", TK::ClientText, "W2EstablishmentNumber"},
    {"~E", TK::WagePayerTin, "W3ThirdPartySickPayPayer"},
    {"~F", TK::PayerLine, "1", "", 36},
    {"~G.1", TK::PayerLine, "2", "", 36},
    {"~G.2", TK::PayerLine, "3", "", 36},
    {"~G.3", TK::PayerLine, "4", "", 36},
    {"~G.4", TK::PayerLine, "5", "", 36},
    {"~H", TK::ClientEin, "W3OtherEIN"},
    {"~15", TK::Own},
    {"~15.1", TK::Own},
    {"~CONTACT", TK::ClientText, "Contact"},
    {"~TELEPHONE", TK::ClientText, "Telephone"},
    {"~EMAIL", TK::ClientText, "EMail"},
    {"~FAX", TK::ClientText, "Fax"},
    {"~1", TK::OwnAmount, "1", kAmountMask14},
    {"~2", TK::OwnAmount, "2", kAmountMask14},
    {"~3", TK::OwnAmount, "3", kAmountMask14},
    {"~4", TK::OwnAmount, "4", kAmountMask14},
    {"~5", TK::OwnAmount, "5", kAmountMask14},
    {"~6", TK::OwnAmount, "6", kAmountMask14},
    {"~7", TK::OwnAmount, "7", kAmountMask14},
    {"~8", TK::OwnAmount, "8", kAmountMask14},
    {"~10", TK::OwnAmount, "10", kAmountMask14},
    {"~11", TK::OwnAmount, "11", kAmountMask14},
    {"~12A", TK::OwnAmount, "12A", kAmountMask14},
    {"~13", TK::Own},
    {"~14", TK::ClientAmount, "W3ThirdPartySickPayWH", kAmountMask14},
    {"~16", TK::OwnAmount, "16", kAmountMask14},
    {"~17", TK::OwnAmount, "17", kAmountMask14},
    {"~18", TK::OwnAmount, "18", kAmountMask14},
    {"~19", TK::OwnAmount, "19", kAmountMask14},
};

// ---- Copy A on the SSA's preprinted sheet, (column, line), Liberation Mono 12 ----
constexpr TCopyAItem A(const char* token, double column, double line, const char* mask = "", int cut = 0,
                       bool nonZeroOnly = false)
{
    // Filled by position: the struct takes nonZeroOnly before cut, while this helper takes cut
    // first, so that a cut can be given alone, as the 16 of ~E.1. The 12 is the font size.
    return {TCopyAKind::Token, token, column, line, mask, 12, TCopyAWhen::Always, 0, 0, nonZeroOnly, cut};
}

// The masks leave gaps on the crowded state lines: State1Wages runs from 29.5 to 39.5, State1Tax
// from 41.5 to 50.5, Local1Wages from 52.5 to 62.5 and Local1Tax from 64.5 to 73.5, with the
// locality at 74.08. Box 12 amounts are non-zero only, so an unused slot shows no zero amount. The
// first name is cut at 16 characters and ends at column 23, before the last name at 26.
constexpr TCopyAItem kW2CopyAItems[] = {
    A("~RE", 61, 2.5),         A("~A", 26, 4.85),         A("~B", 20, 6.9),
    A("~1", 49, 6.9, kAmountMask13), A("~2", 66, 6.9, kAmountMask13),
    A("~C.1", 7, 8.9),         A("~3", 49, 8.9, kAmountMask13), A("~4", 66, 8.9, kAmountMask13),
    A("~C.2", 7, 9.9),         A("~C.3", 7, 10.9),
    A("~5", 49, 10.9, kAmountMask13), A("~6", 66, 10.9, kAmountMask13),
    A("~C.4", 7, 11.9),        A("~C.5", 7, 12.9),
    A("~7", 49, 12.9, kAmountMask13), A("~8", 66, 12.9, kAmountMask13),
    A("~D", 20, 14.8),         A("~10", 66, 14.9, kAmountMask13),
    A("~E.1", 7, 16.85, "", 16), A("~E.2", 26, 16.85),   A("~SU", 44, 16.85),
    A("~11", 49, 16.9, kAmountMask13),
    A("~12A", 66, 16.9),       A("~12A.1", 70, 16.9, kMask10, 0, true),
    A("~F.0", 7, 19),
    A("~13A", 49.3, 18.95),    A("~13B", 54.3, 18.95),    A("~13C", 59.3, 18.95),
    A("~12B", 66, 18.9),       A("~12B.1", 70, 18.9, kMask10, 0, true),
    A("~F.1", 7, 20),          A("~F.2", 7, 21),          A("~F.3", 7, 22),          A("~F.4", 7, 23),
    A("~14A", 48.5, 21),
    A("~12C", 66, 20.9),       A("~12C.1", 70, 20.9, kMask10, 0, true),
    A("~14B", 48.5, 22),       A("~14C", 48.5, 23),
    A("~12D", 66, 22.9),       A("~12D.1", 70, 22.9, kMask10, 0, true),
    A("~S1", 7, 25.8),         A("~S1ID", 11, 25.8),
    A("~S1WG", 29.5, 25.8, kMask10), A("~S1WH", 41.5, 25.8, kMask9),
    A("~L1WG", 52.5, 25.8, kMask10), A("~L1WH", 64.5, 25.8, kMask9), A("~L1", 74.08, 25.8),
    A("~S2", 7, 27.7),         A("~S2ID", 11, 27.7),
    A("~S2WG", 29.5, 27.7, kMask10), A("~S2WH", 41.5, 27.7, kMask9),
    A("~L2WG", 52.5, 27.7, kMask10), A("~L2WH", 64.5, 27.7, kMask9), A("~L2", 74.08, 27.7),
};

// ---- The W-3 on its preprinted sheet, (column, line), Liberation Mono 10 ----
constexpr TCopyAItem W(const char* token, double column, double line, const char* mask = "", int size = 10)
{
    // Members after the size keep the struct's defaults. The size is 10 unless given; ~13 alone
    // asks for 9.
    return {TCopyAKind::Token, token, column, line, mask, size};
}

// The employer boxes do not follow their token numbers: ~B8 stands in the upper row after ~B3,
// with ~B4 to ~B6 below. Box 16 starts at 7 and its 15 characters end at 22, with ~17 at 23, so a
// wider mask would run into its neighbour.
constexpr TCopyAItem kW3Items[] = {
    W("~B1", 18, 7),    W("~B2", 23, 7),    W("~B3", 28, 7),    W("~B8", 33, 7),
    W("~B4", 18, 9),    W("~B5", 23, 9),    W("~B6", 28, 9),
    W("~B9", 52, 7),    W("~B10", 59, 7),   W("~B11", 52, 9),   W("~B12", 59, 9),   W("~B13", 67, 9),
    W("~B7", 76, 9),
    W("~C", 12, 10.9),  W("~D", 27, 10.9),  W("~1", 42, 10.9, kMask15), W("~2", 65, 10.9, kAmountMask14),
    W("~E", 15, 12.9),  W("~3", 42, 12.9, kMask15), W("~4", 65, 12.9, kAmountMask14),
    W("~F", 7, 14.9),   W("~5", 42, 14.9, kMask15), W("~6", 65, 14.9, kAmountMask14),
    W("~G.1", 7, 16.9), W("~7", 42, 16.9, kMask15), W("~8", 65, 16.9, kAmountMask14),
    W("~G.2", 7, 17.9), W("~G.3", 7, 18.9), W("~10", 65, 18.9, kAmountMask14),
    W("~G.4", 7, 19.9), W("~11", 42, 20.9, kMask15), W("~12A", 65, 20.9, kAmountMask14),
    W("~H", 15, 22.9),  W("~13", 39, 22.9, "", 9),
    W("~15", 8, 24.9),  W("~15.1", 16, 24.9), W("~14", 42, 24.9, kMask15),
    W("~16", 7, 26.9, kMask15), W("~17", 23, 26.9, kAmountMask14),
    W("~18", 42, 26.9, kMask15), W("~19", 65, 26.9, kAmountMask14),
    W("~CONTACT", 8, 28.9), W("~TELEPHONE", 43, 28.9),
    W("~EMAIL", 8, 30.9),   W("~FAX", 43, 30.9),
};

} // namespace

// The tables have static storage, so what the returned value refers to stays valid after the call.
TFormPrinting W2Printing()
{
    TFormPrinting printing;
    // Fits the two-image layout, whose images end at 0.5 + 4.17 + 0.4 = 5.07 inches, inside half a
    // sheet.
    printing.SlotsPerPage = 2;
    printing.PressureSealOnLegal = true;
    printing.Tokens = kW2Tokens;
    printing.CopyA = kW2CopyAItems;
    // Half of an 11-inch sheet: kW2CopyAItems gives the positions of one form, and the second form
    // lies this far below the first.
    printing.CopyASlotHeight = 5.5;
    printing.Copies.Images = kW2ImageCopies;
    // Shorter than the image list: the instructions and the pressure seal have no overlay row.
    printing.Copies.Overlays = kW2OverlayCopies;
    printing.Copies.FourUpAlone = true;
    printing.Layouts = kW2Layouts;
    printing.OwnTokensOnly = true;
    printing.UpperCaseValues = true;
    // The W-3 has its own token table because the same spellings recur with another meaning: ~1 is
    // one W-2's Wages in kW2Tokens but a total of the window here, and ~D is the control number
    // there and the establishment number here. Every token of kW3Items has its row in kW3Tokens; a
    // new item needs one too.
    printing.Summary = {.Name = "W-3",
                        .OffsetsRow = 29,
                        .PreparingStringId = 571,
                        .DoneStringId = 570,
                        .Images = kW3Images,
                        .Tokens = kW3Tokens,
                        .Preprinted = kW3Items};
    return printing;
}
