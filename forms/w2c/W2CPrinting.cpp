/*
 * Describes how the W-2c and its W-3c summary are printed, as constant tables and little code. The
 * copies name the images, the layouts place them on the page, and the token tables tie each mark
 * in an image to a column, a client value or a sum kept by the window. W2CPrinting gathers the
 * tables into one TFormPrinting, and SetW2CPrintOutputs stores that in the form description
 * together with the totals. The tables depend on each other by position and by name, so an image,
 * its placement and its tokens have to be changed together.
 */
#include "forms/w2c/W2CPrinting.h"

#include "forms/w2c/W3CTotals.h"

namespace {

using TK = TFormTokenKind;
using FT = TImageFit;
// Both pair macros use this one mask, so the previous and the correct amount of a box are
// formatted alike, on the W-2c and on the W-3c.
constexpr const char* kMask = kAmountMask14;

// ---- The copies of "GDI Print Options" ----
constexpr TImageCopy kW2CImageCopies[] = {
    {TCopyBox::A, "Copy &A W-2c for SSA", "W2CATOPM,W2CA,W2CABOTM|"},
    {TCopyBox::B, "Copy &B for Employee's Federal Return", "W2CTOP,W2CBODY,W2CBBOTM|"},
    {TCopyBox::C, "Copy &C for Employee's records", "W2CTOP,W2CBODY,W2CCBOTM|"},
    {TCopyBox::D, "Copy &D for Employer's records", "W2CTOP,W2CBODY,W2CDBOTM|"},
    {TCopyBox::One, "Copy &1 for State, City, or Local Tax Department", "W2CTOP,W2CBODY,W2C1BOTM|"},
    {TCopyBox::Two, "Copy &2 for Employee's State, City or Local Return", "W2CTOP,W2CBODY,W2C2BOTM|"},
    {TCopyBox::Summary, "&Summary W-3c", "W3C|"},
};

// ---- One W-2c a page: top band, body, bottom band, each where the last ended ----
constexpr unsigned kBand = FT::Below | FT::Rounded;
// The leading 0, 1 and 2 follow the order of the three names in a copy's image list. The second
// numbers add up to 0.25 + 9.3333333 + 0.666666, about 10.25, so a taller band has to be made up
// for in another one.
constexpr TImagePlacement kW2CCopyABands[] = {
    {0, {7.5, 0.25, 0.5, 0.25}, FT::Rounded},
    {1, {7.5, 9.3333333, 0.5, 0}, kBand},
    {2, {7.5, 0.666666, 0.5, 0}, kBand | FT::CutBottom},
};
// The same body as for Copy A, but the first band has 0.75 instead of 0.25 as its last number and
// the bottom band is 0.25 shorter, which brings the second numbers to about 10.0.
constexpr TImagePlacement kW2CCopyBands[] = {
    {0, {7.5, 0.25, 0.5, 0.75}, FT::Rounded},
    {1, {7.5, 9.3333333, 0.5, 0}, kBand},
    {2, {7.5, 0.416666, 0.5, 0}, kBand | FT::CutBottom},
};
// The entry with true carries the Copy A bands, the one with false those of the other copies. The
// 3 in both equals the number of bands in each table and of images in each W-2c copy, so a fourth
// band would touch all of these.
constexpr TImageLayout kW2CLayouts[] = {
    {3, true, kW2CCopyABands, TLayoutStep::NewPage},
    {3, false, kW2CCopyBands, TLayoutStep::NewPage},
};
// One placement, as the W-3c consists of a single image and not of bands.
constexpr TImagePlacement kW3CImage[] = {
    {0, {7.5, 10, 0.5, 0.5}, FT::Cut | FT::Rounded},
};

// A pair box: the previously reported amount ("P") beside the correct one ("C").
#define W2C_PAIR(token, previous, correct)                                                                     \
    {token "P", TK::AmountIfEither, previous, kMask, 0, correct},                                              \
    {                                                                                                           \
        token "C", TK::AmountIfEither, correct, kMask, 0, previous                                             \
    }

// ---- The tokens of the W-2c images ----
constexpr TFormToken kW2CTokens[] = {
    {"~A1", TK::PayerLine, "1"},
    {"~A2", TK::PayerLine, "2"},
    {"~A3", TK::PayerLine, "3"},
    {"~A4", TK::PayerLine, "4"},
    {"~A5", TK::PayerLine, "5"},
    {"~B", TK::ClientTin},
    {"~C", TK::YearAndTerritory, "Year"},
    {"~D", TK::Ssn, "SSN"},
    {"~E", TK::XMark, "CorrectedSSNorName"},
    {"~F", TK::Ssn, "IncorrectSSN"},
    {"~G", TK::Text, "EmployeePFullName"},
    {"~H1", TK::Joined, "FirstName,MiddleInitial"},
    {"~H2", TK::Text, "LastName"},
    {"~H3", TK::Text, "Suffix"},
    {"~HI.1", TK::Text, "EmployeeFullName"},
    {"~I1", TK::Text, "Street"},
    {"~HI.2", TK::Text, "Street"},
    {"~I2", TK::RecipientLine, "2"},
    {"~HI.3", TK::RecipientLine, "2"},
    {"~I3", TK::RecipientLine, "3"},
    {"~HI.4", TK::RecipientLine, "3"},
    {"~HI.5", TK::RecipientLine, "4"},
    W2C_PAIR("~1", "PWages", "CWages"),
    W2C_PAIR("~2", "PFederal", "CFederal"),
    W2C_PAIR("~3", "PSSWages", "CSSWages"),
    W2C_PAIR("~4", "PSSTax", "CSSTax"),
    W2C_PAIR("~5", "PMDWages", "CMDWages"),
    W2C_PAIR("~6", "PMDTax", "CMDTax"),
    W2C_PAIR("~7", "PSSTips", "CSSTips"),
    W2C_PAIR("~8", "PAllTips", "CAllTips"),
    W2C_PAIR("~9", "PAdvEIC", "CAdvEIC"),
    W2C_PAIR("~10", "PDepCare", "CDepCare"),
    W2C_PAIR("~11", "PNonqual", "CNonqual"),
    {"~12ACP", TK::Text, "PB12Code1"},
    {"~12BCP", TK::Text, "PB12Code2"},
    {"~12CCP", TK::Text, "PB12Code3"},
    {"~12DCP", TK::Text, "PB12Code4"},
    {"~12ACC", TK::Text, "CB12Code1"},
    {"~12BCC", TK::Text, "CB12Code2"},
    {"~12CCC", TK::Text, "CB12Code3"},
    {"~12DCC", TK::Text, "CB12Code4"},
    W2C_PAIR("~12AA", "PB12Amt1", "CB12Amt1"),
    W2C_PAIR("~12BA", "PB12Amt2", "CB12Amt2"),
    W2C_PAIR("~12CA", "PB12Amt3", "CB12Amt3"),
    W2C_PAIR("~12DA", "PB12Amt4", "CB12Amt4"),
    {"~13SP", TK::XMark, "PSTA"},
    {"~13RP", TK::XMark, "PRET"},
    {"~13TP", TK::XMark, "PTPS"},
    {"~13SC", TK::XMark, "CSTA"},
    {"~13RC", TK::XMark, "CRET"},
    {"~13TC", TK::XMark, "CTPS"},
    {"~14.1P", TK::Text, "PB14Line1"},
    {"~14.2P", TK::Text, "PB14Line2"},
    {"~14.3P", TK::Text, "PB14Line3"},
    {"~14.1C", TK::Text, "CB14Line1"},
    {"~14.2C", TK::Text, "CB14Line2"},
    {"~14.3C", TK::Text, "CB14Line3"},
    {"~14.4P", TK::Text, ""},
    {"~14.4C", TK::Text, ""},
    {"~15.1P", TK::Text, "PState1"},
    {"~15.2P", TK::Text, "PState2"},
    {"~15.1C", TK::Text, "CState1"},
    {"~15.2C", TK::Text, "CState2"},
    {"~15.1IDP", TK::Text, "PState1ID"},
    {"~15.2IDP", TK::Text, "PState2ID"},
    {"~15.1IDC", TK::Text, "CState1ID"},
    {"~15.2IDC", TK::Text, "CState2ID"},
    W2C_PAIR("~16.1", "PState1Wages", "CState1Wages"),
    W2C_PAIR("~16.2", "PState2Wages", "CState2Wages"),
    W2C_PAIR("~17.1", "PState1Tax", "CState1Tax"),
    W2C_PAIR("~17.2", "PState2Tax", "CState2Tax"),
    W2C_PAIR("~18.1", "PLocal1Wages", "CLocal1Wages"),
    W2C_PAIR("~18.2", "PLocal2Wages", "CLocal2Wages"),
    W2C_PAIR("~19.1", "PLocal1Tax", "CLocal1Tax"),
    W2C_PAIR("~19.2", "PLocal2Tax", "CLocal2Tax"),
    {"~20.1P", TK::Text, "PLocal1"},
    {"~20.2P", TK::Text, "PLocal2"},
    {"~20.1C", TK::Text, "CLocal1"},
    {"~20.2C", TK::Text, "CLocal2"},
    {"~PDFZORVEL", TK::EDelivery},
};

// A pair of the W-3c's sums, by the keys of TfwW2C::OwnAmountValue.
#define W3C_PAIR(token, key)                                                                                  \
    {token "P", TK::OwnAmountIfEither, key "P", kMask, 0, key "C"},                                           \
    {                                                                                                           \
        token "C", TK::OwnAmountIfEither, key "C", kMask, 0, key "P"                                          \
    }

// ---- The tokens of the W-3c image; its sums and options are the window's ----
constexpr TFormToken kW3CTokens[] = {
    {"~A", TK::YearAndTerritory, "Year"},
    {"~B1", TK::PayerLine, "1", "", 35},
    {"~B2", TK::PayerLine, "2", "", 35},
    {"~B3", TK::PayerLine, "3", "", 35},
    {"~B4", TK::PayerLine, "4", "", 35},
    {"~B5", TK::PayerLine, "5", "", 35},
    {"~C1", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "R"},
    {"~C2", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "M"},
    {"~C3", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "A"},
    {"~C4", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "X"},
    {"~C5", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "H"},
    {"~C6", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "Q"},
    {"~C7", TK::ClientXMark, "W3ThirdPartySickPayPayer"},
    {"~C8", TK::ClientEquals, "W2TypeOfEmployer", "", 0, "F"},
    {"~C9", TK::ClientEquals, "W2KindOfEmployer", "", 0, "N"},
    {"~C10", TK::ClientEquals, "W2KindOfEmployer", "", 0, "T"},
    {"~C11", TK::ClientEquals, "W2KindOfEmployer", "", 0, "S"},
    {"~C12", TK::ClientEquals, "W2KindOfEmployer", "", 0, "Y"},
    {"~C13", TK::ClientEquals, "W2KindOfEmployer", "", 0, "F"},
    {"~D", TK::Own},
    {"~E", TK::ClientTin},
    {"~F", TK::ClientText, "W2EstablishmentNumber"},
    {"~G", TK::Own},
    {"~H", TK::Own},
    {"~I", TK::Own},
    {"~J", TK::Text, ""},
    W3C_PAIR("~1", "1"),
    W3C_PAIR("~2", "2"),
    W3C_PAIR("~3", "3"),
    W3C_PAIR("~4", "4"),
    W3C_PAIR("~5", "5"),
    W3C_PAIR("~6", "6"),
    W3C_PAIR("~7", "7"),
    W3C_PAIR("~8", "8"),
    W3C_PAIR("~9", "9"),
    W3C_PAIR("~10", "10"),
    W3C_PAIR("~11", "11"),
    W3C_PAIR("~12A", "12A"),
    W3C_PAIR("~12B", "12B"),
    W3C_PAIR("~14", "14"),
    W3C_PAIR("~16", "16"),
    W3C_PAIR("~17", "17"),
    W3C_PAIR("~18", "18"),
    W3C_PAIR("~19", "19"),
    {"~EX.1", TK::Own},
    {"~Y", TK::Own},
    {"~N", TK::Own},
    {"~DATE", TK::Own},
    {"~CONTACT", TK::ClientText, "Contact", "", 25},
    {"~PHONE", TK::ClientText, "Telephone"},
    {"~EMAIL", TK::ClientText, "EMail", "", 25},
    {"~FAX", TK::ClientText, "Fax"},
};

#undef W2C_PAIR
#undef W3C_PAIR

} // namespace

// Builds a new description on each call. The tables it points to are constants with static
// storage, so the result can be kept or copied without regard to their lifetime.
TFormPrinting W2CPrinting()
{
    TFormPrinting printing;
    // W2C_PAIR makes two tokens that name each other's column: "~1" becomes "~1P" on PWages with
    // CWages as its partner, and "~1C" the other way round. A box that needs both sides should go
    // through the macro, so that the partners stay in step.
    printing.Tokens = kW2CTokens;
    // Copies B, C, D, 1 and 2 share W2CTOP and W2CBODY and differ only in the bottom band, so a
    // change to the body image shows on five copies. Copy A has three images of its own.
    printing.Copies.Images = kW2CImageCopies;
    printing.Layouts = kW2CLayouts;
    printing.OwnTokensOnly = true;
    printing.UpperCaseValues = true;
    printing.EDeliveryAsStored = true;
    printing.ImagesWhateverPrinter = true;
    printing.PressureSealOnLegal = false;
    // The W-3c has its own image and tokens and does not use the W-2c layouts above. Its pairs are
    // sums looked up by key, "1P" and "1C" for box 1, and not columns of a row, hence the totals
    // before the job.
    printing.Summary = {.Name = "W-3C",
                        .Images = kW3CImage,
                        .Tokens = kW3CTokens,
                        .TotalsBeforeJob = true,
                        .PreparingText = "Preparing W-3c",
                        .DoneText = "W-3c complete",
                        .FailedText = "Form W-3c has not been printed"};
    return printing;
}

// Sets printing and totals in one place because the W-3c summary draws on the totals. Printing is
// replaced as a whole, so changes made to form.Printing before this call are lost; later ones
// stay.
void SetW2CPrintOutputs(TFormDescription& form)
{
    form.Printing = W2CPrinting();
    form.Totals = W2CTotals();
    // Of Identity only this member is set; the rest stays as the caller left it.
    form.Identity.TotalsMessageBox = "pnYear";
}
