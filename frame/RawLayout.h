#pragma once
// The layouts of the raw engines as data. A dot-matrix item stands on a line
// and a 1-based column of the printer's character grid; a laser item on a PCL
// row (6 lines per inch) within its form's slot and a tenth-of-an-inch column.
// One writer per engine reads these tables; a form only lists its items.
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "foundation/Money.h"
#include "frame/AddressBlocks.h"
#include "frame/PrintedValues.h"

class QDate;
class TDataSet;
struct TClientAddressRecord;

enum class TRawItemKind {
    Text,          // the return's field; Cut > 0 keeps its first Cut characters
    ClientText,    // the active client's field, cut the same way
    TrimmedClientText,
    Flag,          // "X" when the return's Boolean field is set
    FlagClear,     // Texts (none: "X") when the return's Boolean field is not set
    ClientFlag,    // "X" when one of the client's Boolean fields ("A|B") is set
    Mark,          // "X" always (the transmittal's box of the form type)
    PayerLine,     // line Line of the payer address block
    PayerOrTelephone, // line Line of the payer address block; the telephone line when that line is empty
    RecipientLine, // line Line of the recipient address block
    SecondLine,    // line Line of the second person's block
    Ssn,           // the return's field as an SSN, masked when the copy truncates TINs
    Telephone,     // the client's telephone line
    PayerTin,      // the client's TIN
    RecipientTin,  // the return's TIN, masked when the copy truncates TINs
    StreetLine,    // Street, " #" and Apartment when there is one (Street alone for StreetAlone sources)
    CityLine,      // Street3 when Foreign, else city, state, ZIP and the ZIP extension field (Field; "" for none)
    // Field "Street3|City|State|Zip": Street3 when Foreign, else the city
    // trimmed, ", ", the state, " " and the ZIP as stored
    PlainCityLine,
    ClientCityLine,
    StateLine,     // Field "State1|PayerState1Number": state "/" number, only when the state is not blank
    PaddedText,    // right-justified in Line characters
    StateNumber,   // laser: in the small font when longer than SmallAbove characters
    Amount,        // a currency field with Mask; fields "A|B" are added
    NonZeroAmount, // as Amount, printed only when not zero whatever the zero suppression
    TextIfNonZero, // Texts when the currency field is not zero, whatever the zero suppression
    PrefixedText,  // Texts, then the field as stored; nothing while the trimmed field is blank
    KeepBlankTin,  // the return's TIN, W-2 style: Field "keepBlank|appliedFor" names its flags; none when truncated
    ClientKeepBlankTin, // the client's TIN, W-2 style, its blank kept by the client's flag Field
    Joined,        // the fields of Field ("A|B") joined by a blank, trimmed, then cut
    FirstFlagText, // the text of Texts ("a|b") for the first of Field's flags ("A|B") set
    FullTextLeft,  // the field, one column left when it is exactly Line characters long
    Count,         // an integer field with Mask
    FormCount,     // the transmittal's figures
    FederalTotal,
    AmountTotal,
    // Wage statements (laser):
    NameInitial,   // Field "First|Initial": the first cut to Cut, a blank and the initial
    EmployerLine,  // line Line of the client's block (Name1, Name2, Street1, Street2, city line;
                   // blank lines closed up), one line lower unless Name2 and Street2 are both filled
    // A form's own summary page (the W-3):
    ClientValueMark, // "X" when the client's field equals Texts
    ClientEin,       // the client's field as an EIN
    ClientAmount,    // the client's currency field with Mask
    OwnText,         // the window's own value of the token Field, cut to Cut
    OwnAmount,       // the window's own amount of the box Field with Mask
    // Fields that are neither texts nor amounts:
    Date,            // the date field as "mm/dd/yyyy" (or the pattern Mask), nothing when no date is set
    Whole,           // a whole-number field: plain digits, or with Mask as an amount
    Decimal,         // a decimal field: its plain form, or with Mask (WholeMask without a fraction)
};

// Where an item applies on a laser page.
enum class TRawPlacement {
    Always,
    Overlay,        // the copy prints over its overlay
    NoOverlay,      // preprinted paper
    AddressBlock,   // over an overlay, or preprinted copy A without "Fed Copy A"
    FedCopyA,       // preprinted copy A with "Fed Copy A": the recipient's own fields
    PreprintedBlock, // preprinted copy A without "Fed Copy A"
};

struct TRawItem {
    double Row;     // dot matrix: the form's 1-based line
    double Column;
    TRawItemKind Kind;
    const char* Field = "";
    int Cut = 0;
    const char* Mask = "";
    int Line = 0;   // of an address block; width of a padded text; city-line width 32 or 40
    TRawPlacement When = TRawPlacement::Always;
    const char* Texts = "";
    int CityCut = 0; // city lines: the city's first CityCut characters
    const char* WholeMask = ""; // Decimal: the picture of a value without a fraction
    int SmallAbove = 10;        // StateNumber: the small font for a text longer than this
    int LineCut = 0;            // CityLine: the domestic line cut to this many characters; 0: whole
    // Laser: one row lower while the return's trimmed field is not blank (a
    // line printed above only then, as an apartment's, took the item's row).
    const char* LowerWhen = "";
};

// Builders that keep the tables readable.
constexpr TRawItem RawText(double row, double column, const char* field, int cut = 0)
{
    return {row, column, TRawItemKind::Text, field, cut};
}
constexpr TRawItem RawFlag(double row, double column, const char* field)
{
    return {row, column, TRawItemKind::Flag, field};
}
// The "no" box of a yes/no flag: `mark` when the flag is not set.
constexpr TRawItem RawFlagClear(double row, double column, const char* field, const char* mark = "")
{
    return {row, column, TRawItemKind::FlagClear, field, 0, "", 0, TRawPlacement::Always, mark};
}
constexpr TRawItem RawClientFlag(double row, double column, const char* fields)
{
    return {row, column, TRawItemKind::ClientFlag, fields};
}
constexpr TRawItem RawClientText(double row, double column, const char* field, int cut = 0)
{
    return {row, column, TRawItemKind::ClientText, field, cut};
}
constexpr TRawItem RawPayer(double row, double column, int line, int cut = 0)
{
    return {row, column, TRawItemKind::PayerLine, "", cut, "", line};
}
constexpr TRawItem RawPayerOrTelephone(double row, double column, int line)
{
    return {row, column, TRawItemKind::PayerOrTelephone, "", 0, "", line};
}
constexpr TRawItem RawRecipient(double row, double column, int line)
{
    return {row, column, TRawItemKind::RecipientLine, "", 0, "", line, TRawPlacement::AddressBlock};
}
constexpr TRawItem RawSecond(double row, double column, int line)
{
    return {row, column, TRawItemKind::SecondLine, "", 0, "", line, TRawPlacement::AddressBlock};
}
constexpr TRawItem RawSsn(double row, double column, const char* field)
{
    return {row, column, TRawItemKind::Ssn, field};
}
constexpr TRawItem RawPlainCity(double row, double column, const char* fields)
{
    return {row, column, TRawItemKind::PlainCityLine, fields};
}
constexpr TRawItem RawTelephone(double row, double column)
{
    return {row, column, TRawItemKind::Telephone};
}
constexpr TRawItem RawPayerTin(double row, double column)
{
    return {row, column, TRawItemKind::PayerTin};
}
constexpr TRawItem RawRecipientTin(double row, double column)
{
    return {row, column, TRawItemKind::RecipientTin};
}
constexpr TRawItem RawStreet(double row, double column, int cut)
{
    return {row, column, TRawItemKind::StreetLine, "", cut};
}
// Street3 cut to `cut` (0: whole) or the city line `width` characters wide.
constexpr TRawItem RawCity(double row, double column, int cut, int width)
{
    return {row, column, TRawItemKind::CityLine, "ZipExt", cut, "", width};
}
// The city line `width` characters wide cut to `lineCut`, Street3 to `cut` (0: whole).
constexpr TRawItem RawCutCity(double row, double column, int cut, int width, int lineCut)
{
    TRawItem item = RawCity(row, column, cut, width);
    item.LineCut = lineCut;
    return item;
}
constexpr TRawItem RawStateLine(double row, double column, const char* fields, int cut)
{
    return {row, column, TRawItemKind::StateLine, fields, cut};
}
constexpr TRawItem RawPadded(double row, double column, const char* field, int width)
{
    return {row, column, TRawItemKind::PaddedText, field, 0, "", width};
}
constexpr TRawItem RawStateNumber(double row, double column, const char* field, int smallAbove = 10)
{
    TRawItem item{row, column, TRawItemKind::StateNumber, field};
    item.SmallAbove = smallAbove;
    return item;
}
constexpr TRawItem RawAmount(double row, double column, const char* field, const char* mask)
{
    return {row, column, TRawItemKind::Amount, field, 0, mask};
}
constexpr TRawItem RawCount(double row, double column, const char* field, const char* mask)
{
    return {row, column, TRawItemKind::Count, field, 0, mask};
}
constexpr TRawItem RawNonZero(double row, double column, const char* field, const char* mask)
{
    return {row, column, TRawItemKind::NonZeroAmount, field, 0, mask};
}
// `text` beside an amount that is not zero (its tag).
constexpr TRawItem RawTextIfNonZero(double row, double column, const char* field, const char* text)
{
    return {row, column, TRawItemKind::TextIfNonZero, field, 0, "", 0, TRawPlacement::Always, text};
}
// `prefix` and the field, when the field is not blank.
constexpr TRawItem RawPrefixed(double row, double column, const char* field, const char* prefix)
{
    return {row, column, TRawItemKind::PrefixedText, field, 0, "", 0, TRawPlacement::Always, prefix};
}
// `pattern`: the date's picture ("MMddyyyy"); none: "mm/dd/yyyy".
constexpr TRawItem RawDate(double row, double column, const char* field, const char* pattern = "")
{
    return {row, column, TRawItemKind::Date, field, 0, pattern};
}
// Plain digits without a mask, else an amount of the mask.
constexpr TRawItem RawWhole(double row, double column, const char* field, const char* mask = "")
{
    return {row, column, TRawItemKind::Whole, field, 0, mask};
}
// The plain form without masks; else `mask`, or `wholeMask` for a value without a fraction.
constexpr TRawItem RawDecimal(double row, double column, const char* field, const char* mask = "",
                              const char* wholeMask = "")
{
    TRawItem item{row, column, TRawItemKind::Decimal, field, 0, mask};
    item.WholeMask = wholeMask;
    return item;
}
constexpr TRawItem RawLowerWhen(const char* field, TRawItem item)
{
    item.LowerWhen = field;
    return item;
}
constexpr TRawItem RawWhen(TRawPlacement when, TRawItem item)
{
    item.When = when;
    return item;
}

// The mask and cut of an item that follow the printer's shape (TRawShapeRow).
inline constexpr const char* RawMaskShapeA = "shape A";
inline constexpr const char* RawMaskShapeB = "shape B";
inline constexpr int RawCutShape = -1;

struct TRawShapeRow {
    const char* MaskA;
    const char* MaskB;
    int Cut;
};

// Amount pictures of the layouts.
inline constexpr const char* RawMask7 = "0000000.00;(00000.00)";
inline constexpr const char* RawMask8 = "00000000.00;(000000.00)";
inline constexpr const char* RawMask9 = "000000000.00;(0000000.00)";
inline constexpr const char* RawMask10 = "0000000000.00;(00000000.00)";
inline constexpr const char* RawMask11 = "00000000000.00;(000000000.00)";
inline constexpr const char* RawMask12 = "000000000000.00;(0000000000.00)";

// A form's items on the transmittal that differ between forms.
struct TRaw1096Layout {
    double TinColumnMatch;   // dot matrix: for an EIN; laser: for an SSN
    double TinColumnOther;
    double FederalColumn;    // 0: the form has no federal withholding box
    double TypeBoxRow;
    double TypeBoxColumn;
    bool PrintsTotal = true; // false: the form reports no amount on this engine's transmittal
};

// An engine's transmittal page: the filer's items, then where the figures go.
struct TRaw1096Page {
    std::span<const TRawItem> Filer; // name, address, contact
    double FiguresRow;               // TIN, forms, federal and total on one row
    double CountColumn;
    double TotalColumn;
    const char* FederalMask;
    const char* TotalMask;
    double FinalRow;                 // the final-return box
    double FinalColumn;
};

struct TRawPageLayout {
    int LinesPerForm;
    int FormsPerPage;
    std::span<const TRawItem> Items; // in the order they are sent
    TRaw1096Layout Form1096;
    // Forms side by side (the W-2's 2-wide paper): a left-hand form whose
    // items print first on each line, then Items moved (across - 1) x
    // AcrossShift columns right; the shapes by forms across and left margin.
    std::span<const TRawItem> LeftItems = {};
    int AcrossShift = 0;
    TRawShapeRow OneAcross = {};
    std::span<const TRawShapeRow> TwoAcrossByMargin = {}; // a margin past the last row takes the last
    // The recipient block without names (the W-2's), its foreign lines from
    // these two fields ("A|B"); none: no recipient block.
    const char* StreetAddressForeign = nullptr;
    // A page of four quadrants (two a row): the rows and columns from one to the next.
    double QuadrantRows = 0;
    double QuadrantColumns = 0;
    TApartmentPlace Apartment = TApartmentPlace::ByEngine; // the page's recipient block
};

// The items of one form as they are sent: the left-hand form's first on each
// line when `across` is 2, masks and cuts of the shape resolved.
std::vector<TRawItem> RawFormItems(const TRawPageLayout& page, int across, int leftMargin);

// The alignment test's return: name and address filled with "X", the form's
// own texts and marks besides.
struct TRawAlignmentText {
    const char* Field;
    const char* Text;
};

// A number field of the alignment test's return and the value it shows.
struct TRawAlignmentNumber {
    const char* Field;
    double Value;
};

struct TRawAlignment {
    std::span<const char* const> Texts32 = {}; // set to 32 "X" besides Name1, Name2, Street
    std::span<const char* const> Flags = {};   // set besides Void
    std::span<const TRawAlignmentText> Texts = {}; // set last, over the fills above
    std::span<const char* const> Amounts = {}; // set to 9,999.99
    std::span<const char* const> FalseFlags = {};
    std::span<const char* const> ClientStates = {}; // set to the client's State
    std::span<const char* const> Dates = {};   // set to today
    std::span<const TRawAlignmentNumber> Numbers = {}; // whole numbers and decimals set to their values
};

// Fills the alignment test's return: name and address of "X", Void, then
// the form's own values, its client states `clientState` and its dates `today`.
void FillRawAlignment(TDataSet& row, const TRawAlignment& alignment, const QString& clientState, const QDate& today);

// The payer block the preprinted copies print (copy A, laser and dot matrix).
enum class TRawPayerBlock {
    FiveLines,  // as the images print it
    FourLines,  // lines 1 to 4: the city line takes the second name line's place
    ShortLines, // lines 1 to 3: name, first street and city line
};

struct TRawLayouts {
    TRawPageLayout DotMatrix;
    TRawPageLayout Laser;
    TRawPageLayout LaserFourUp = {}; // the four-up copy at 8 lines an inch; none: LinesPerForm 0
    // Copies without an overlay (preprinted paper) when they fill their pages
    // otherwise than Laser; none: LinesPerForm 0. Placements still apply.
    TRawPageLayout LaserPreprinted = {};
    TRawAlignment Alignment;
    // The form's own summary page in place of the 1096 (the W-3), 66 lines.
    std::span<const TRawItem> LaserSummary = {};
    std::span<const TRawItem> DotMatrixSummary = {};
    // A block other than five lines is filled so for the run (and for copy A)
    // and given back its five lines after.
    TRawPayerBlock PayerBlock = TRawPayerBlock::FiveLines;
};

// Everything an item may print, at the moment it prints.
struct TRawSources {
    TDataSet* Return = nullptr;
    TDataSet* Client = nullptr;
    const TClientAddressRecord* Payer = nullptr;
    const TRecipientAddressRecord* Recipient = nullptr;
    const TRecipientAddressRecord* Second = nullptr;
    QString Telephone;
    bool SuppressDashes = false;
    bool TruncateTin = false;
    bool StreetAlone = false; // street lines without the apartment
    int FormCount = 0;
    TCurrency FederalTotal = 0;
    TCurrency AmountTotal = 0;
    TZeroByCode ZeroByCode = {}; // the form's amount whose zero follows the return's code
    // The window's own values (OwnText, OwnAmount).
    std::function<QString(const QString& token)> Own;
    std::function<TCurrency(const QString& box)> OwnAmount;
};

// The transmittal's items in the order they print: the engine's filer items,
// the TIN (`tinMatches`: in the form's first TIN column), the figures, the
// final-return mark and the form's box.
std::vector<TRawItem> Raw1096Items(const TRaw1096Page& page, const TRaw1096Layout& form, bool tinMatches);

bool RawItemIsAmount(const TRawItem& item);
// The picture an amount item prints through (a decimal's follows its fraction).
QString RawItemMask(const TRawItem& item, const TRawSources& sources);
// The item's text; empty when it prints nothing (an unset mark, a blank state).
QString RawItemText(const TRawItem& item, const TRawSources& sources);
TCurrency RawItemAmount(const TRawItem& item, const TRawSources& sources);
// Whether the amount item's zero prints whatever the printer's zero rule;
// nothing when that rule decides.
std::optional<bool> RawItemZeroShown(const TRawItem& item, const TRawSources& sources);
bool RawItemApplies(const TRawItem& item, bool overlay, bool fedCopyA);
// The item's row: one lower while its LowerWhen field is filled.
double RawItemRow(const TRawItem& item, const TRawSources& sources);
