#pragma once
// What a form window is made of, as data: one constant description per form
// type, read by the one template window (fmFormTemplate) and by the plain
// rule and totals classes. A form type adds a description, not handlers.
//
// Table prefix, form name, form code, payee word, password field and window
// class name are not repeated here: they come from FormTypeTable and
// FormWindows through the description's form-type row.
#include <QLatin1StringView>
#include <QSize>
#include <array>
#include <span>
#include <vector>

#include "frame/AddressBlocks.h"
#include "frame/FormDates.h"
#include "frame/FormWindows.h"
#include "frame/PrintedValues.h"
#include "printing/PrintedCopies.h"

class TDataSet;

// ---- Identity ---------------------------------------------------------------------------

// Which clients see the CFSP Exception Report enabled.
enum class TCfspReportEnabling { Always, NeedsClientCfsp };

// A client code and the text shown for it.
struct TCodeText {
    const char* Code;
    const char* Text;
};

// A box of the shared head captioned otherwise by a form ("BORROWER'S name").
struct TCaptionRow {
    const char* Panel;
    const char* Caption;
};

// A hint a box gets when the window opens: a string of the table, or Text when StringId is 0.
struct THintRow {
    const char* Control;
    int StringId = 0;
    const char* Text = "";
};

struct TFormIdentity {
    int Row;                           // of FormTypeTable; the window's Tag
    const char* DesignCaption;         // "1099 MISC"
    const char* OmbCaption;            // "OMB No. 1545-0115"
    const char* PayerTinCaption;       // "PAYER'S Federal ID Number"
    QSize ClientArea;                  // fixed size of the window's client area
    const char* FirstAmountBox;        // "edRents": Locate's "&Edit" goes there
    bool Customize;                    // File > Customize
    std::span<const char* const> FocusColourBoxes = {}; // painted while they hold the focus
    // Payer block font: the size for 3 or 4 lines and for more than 4 (0: 10).
    int MemoSizeShort = 0;
    int MemoSizeLong = 0;
    const char* Name1OrderCaption = "Recipient Name";
    const char* IrstaxCaption = "IRSTAX File...";
    const char* OtherClientsCaption = "Another Client's Returns...";
    const char* BackupCaption = "Backup...";
    TCfspReportEnabling CfspReport = TCfspReportEnabling::NeedsClientCfsp;
    // Set: the payer's TIN box keeps the TIN blank while this client flag is set (a
    // sick-pay payer files for others), and formats the TIN as wage statements do.
    const char* PayerTinKeepBlankFlag = nullptr;
    // Set: the text of the client's code in this field follows the payer's TIN.
    const char* PayerKindField = nullptr;
    std::span<const TCodeText> PayerKinds = {};
    const char* BannerSuffix = "";      // after the year in the banner
    const char* BannerTitle = nullptr;  // the banner's title; none: the form's name
    const char* TotalsMessageBox = "pnRecipientName"; // the Totals message opens over it
    std::span<const char* const> HiddenWhilePrintingWindow = {}; // not part of the window's image
    std::span<const char* const> HiddenWhileTotals = {}; // boxes the phantom row of Totals has no value for
    std::span<const THintRow> Hints = {}; // empty: the hints every information return shows
    std::span<const TCaptionRow> HeadCaptions = {}; // the shared head's boxes this form captions otherwise
    // Where the focus goes back after Totals, the tools, an import or an e-file.
    const char* HomeControl = "edTIN";
    bool BlackCaptions = false; // the boxes' captions and borders black, not red
    // False: the OMB number and the year stand without a box, and the prior
    // year's colour and hint go to the year itself.
    bool OmbBox = true;
    // The form on which the recipient certifies the TIN ("W-9S" for students and
    // borrowers): the W-9 button's text and what its status says; none: no button.
    const char* W9Form = "W-9";
    const char* W9Hint = "W-9 status|";
};

// ---- Boxes ------------------------------------------------------------------------------

enum class TBoxKind {
    Name,       // data-aware edit of a name or address: capitalises when the user asks
    Text,       // data-aware edit that keeps what is typed
    Upper,      // data-aware edit in capitals
    Amount,     // data-aware edit of a currency field
    Number,     // data-aware edit of an integer field
    Check,      // data-aware check box (Caption on the box)
    TinType,    // drop-down "SSN", "EIN", "N/A"
    State,      // lookup combo on the States table
    Cfsp,       // lookup combo on the CFSP participants
    Label,      // text the window fills; with a field, that field shown read-only
    Memo,       // a read-only text block the window fills
    Shaded,     // an empty hatched box
    Codes,      // drop-down of the row's Items (a blank item for none)
    CodeList,   // drop-down of the row's Items "name\tcode": shows the name, stores the code ("" for none)
    Country,    // lookup combo on the Country table: code and country
    Date,       // data-aware date edit "MM/DD/YYYY" with a calendar; an empty box is no date (NULL)
    Decimal,    // data-aware edit of a number with a fraction
    CaptionLine, // a further line of its panel's caption (PanelCaption): a click on it is the panel's
};

struct TBoxRect {
    int Left, Top, Width, Height;
};

// Cell col,row of a grid of `columns` equal columns filling the width right of
// the recipient block, boxes 34 pixels high from y = 98.
constexpr TBoxRect GridCell(int clientWidth, int columns, int col, int row, int span = 1)
{
    const int left = 346;
    const int width = (clientWidth - left - 4) / columns;
    return {left + col * width, 98 + row * 36, width * span - 4, 34};
}

struct TBoxRow {
    const char* Panel;    // "pnRents"; empty: the control stands on the window
    const char* Control;  // "edRents"
    const char* Caption;  // the panel's caption (a check box's own for Check: see PanelCaption)
    const char* Field;    // "Rents"; empty for a control the window fills
    TBoxKind Kind;
    const char* Mask;     // input picture (foundation/PictureMask.h), empty for none
    TBoxRect Place;       // the panel's place on the window
    int TabOrder;         // order within the window; -1: not a tab stop
    std::span<const char* const> Items = {}; // Codes: the list, stored as shown; Memo: its fixed lines
    int DropDownRows = 0; // lines of the open list; 0: the kind's own
    int Page = 0;         // 0: always shown; else the page of the window's page switch it stands on
    const char* PanelCaption = nullptr; // Check, CaptionLine: the caption of the box it stands in ("13")
    // A label before the control on its line, whose "&" letter puts the focus there ("&A)").
    const char* LineLabel = nullptr;
    TDateFirstYear FirstYear = TDateFirstYear::Prior; // Date: the year the calendar starts at
    int HelpContext = 0; // F1's topic for the control; 0: the window's
    const TDateBoxYears* DateYears = nullptr; // Date: none: FirstYear to the latest date a box takes
};

// What the head's e-mail box takes: anything, or one of the pictures of
// frame/EmailPictures.h (a domain without "-", or with it).
enum class TEmailPicture { None, Plain, Hyphen };

// The boxes every information return shares: marks, payer block, recipient
// identity and address, account, e-mail. A form lists its own boxes after them.
std::span<const TBoxRow> RecipientBoxes(TEmailPicture email = TEmailPicture::None);
// The same head with one of the e-mail pictures (Plain or Hyphen) and the account in capitals.
std::span<const TBoxRow> RecipientBoxesAccountUpper(TEmailPicture email);
// The same head without the e-mail box, for a form whose window keeps no
// e-mail (the row's Email is still stored, backed up and rolled forward).
std::span<const TBoxRow> RecipientBoxesWithoutEmail();

// ---- Record rules -----------------------------------------------------------------------

// A save check: the first amount must not exceed the second.
struct TLimitCheck {
    const char* Field;
    const char* LimitField;
    const char* Focus;
    int StringId;
};

// A calculated payer state id and the row's state field it is looked up by.
struct TPayerStatePair {
    const char* CalculatedField; // "PayerState1Number"
    const char* StateField;      // "State1", "ReportingState"
    // Set: the id is trimmed and prefixed for the pseudo-state, and this field
    // takes the payer's taxable mark for the state; none: the id as stored.
    const char* TaxableField = nullptr;
    const char* PrintField = nullptr; // the state as printed (the pseudo-state's own)
    int Size = 15;                    // of the calculated id
};

// A state code that stands for a plan of a real state, not a state of its own.
struct TPseudoState {
    const char* State;     // "99"
    const char* IdPrefix;  // put before its id
    const char* PrintedAs; // the real state's code
};

// What a new row takes besides the kinds' defaults, in order after them.
enum class TInsertValue {
    Text,                   // Source as it stands
    ClientFlag,             // the client's Boolean Source
    ClientStateWhenTaxable, // the client's state Source, cleared unless the payer is taxable there
    TextUnlessTextImport,   // Source, but blank while the text import adds the row
    LastOrClientNumber,     // the last posted row's value, else the client's whole number Source
    LastDate,               // the last posted row's date (none when it had none), before one January 1 of the tax year
    TaxYearStart,           // January 1 of the tax year
    TaxYearEnd,             // December 31 of the tax year
    // With the repeat-address option and outside Totals, while the client's
    // number Source is above 0: the last posted row's text (a co-operative's street)
    RepeatedWhenClientNumber,
    LastText,               // the last posted row's text trimmed (the row's own until one is posted)
};

struct TInsertDefault {
    const char* Field;
    TInsertValue Value;
    const char* Source = "";
};

enum class TSaveCheckKind {
    DeliveryPoint,         // a one-digit delivery point padded to two
    CorrectionMark,        // a correction client's row needs a mark
    Tin,
    Required,
    RequiredText,          // the control's field not blank, else Caption; also for a correction client
    RequiredUnlessForeign,
    Limits,
    NewRecipientMatch,     // a TIN match result stays only with its recipient
    DistinctCodes,         // no two of Fields hold the same code
    DuplicateTin,
    RequiredDate,          // the control's field holds a date, else StringId (or Caption); also for a correction client
    Own,                   // the form's Holds says whether the row may be saved; also for a correction client
    AmountNeedsField,      // Fields[0] above 0 needs Fields[1] not blank, else Caption; also for a correction client
    AmountAbove,           // the amount of Fields[0] above that of Fields[1] gives Caption; also for a correction client
    // Fields[0] of a cent or more with the flag Fields[1] set needs the flag Fields[2], else Caption;
    // also for a correction client
    AmountMarkNeedsMark,
    NonZeroNeedsField,     // Fields[0] not zero needs Fields[1] not blank, else Caption; also for a correction client
    // Fields[0] and Fields[1] not both zero, else Caption with the Marked boxes
    // in the warning colour until the next change; also for a correction client
    OneAmountOnly,
};

struct TSaveCheck {
    TSaveCheckKind Kind;
    const char* Control = "";               // the focus; Required checks the control's field
    const char* Caption = "";               // Required: what string 1006 names; DistinctCodes, Own, RequiredDate: the error
    const char* UnlessClientFlag = nullptr; // the check is skipped while the client's flag is set
    std::span<const char* const> Fields = {};
    bool (*Holds)(TDataSet& row) = nullptr; // Own: false stops the save with the focus on Control
    int StringId = 0;                       // RequiredDate, Own: the error's string, in place of Caption
    const char* WhenClientNumber = nullptr; // the check runs only while the client's number is above 0
    std::span<const char* const> Marked = {}; // OneAmountOnly: the boxes shown in the warning colour
};

// Where a form's own save check runs among the information returns' checks.
enum class TSaveCheckPlace {
    AfterCorrectionMark, // before the TIN checks
    AfterRequired,       // after name, street and state
    WithLimits,          // after the limit checks, before the TIN match and the duplicate TIN
    AfterDuplicateTin,   // last
};

struct TPlacedSaveCheck {
    TSaveCheckPlace Place;
    TSaveCheck Check;
};

// A part of a calculated recipient name, joined in order.
struct TNamePart {
    const char* Field;
    const char* Separator = "";
    bool OnlyWhenNotBlank = false; // else the separator comes even before a blank part
};

// A further calculated name: its parts joined as the recipient's name is.
struct TCalculatedName {
    const char* Field;
    std::span<const TNamePart> Parts;
    int Width;
};

// A calculated mark: set when any of Fields is not blank after trimming.
struct TAnyFilledMark {
    const char* Field;
    std::span<const char* const> Fields;
};

// When the payer state ids calculated from the client's are computed again.
enum class TPayerStateRefresh {
    AfterClientDialog, // when the client dialog closes
    WithFilerHeader,   // with every refresh of the filer header
};

struct TFormRules {
    const char* DefaultTinType = "SSN";
    std::span<const char* const> FalseAtInsert = {}; // Booleans cleared in a new row
    std::span<const char* const> ZeroAtInsert = {};  // amounts and counts zeroed in a new row
    std::span<const char* const> RememberedFields = {}; // Booleans kept from the last posted row
    std::span<const TLimitCheck> LimitChecks = {};
    std::span<const char* const> FocusBounce = {};    // combos re-shown after a save
    std::span<const TPayerStatePair> PayerStates = {};
    TPayerStateRefresh PayerStatesRefresh = TPayerStateRefresh::AfterClientDialog;
    const char* EDeliveryField = "EDelivers";
    // The recipient's name as one field: the TIN snapshot, Notes and Locate read it.
    const char* NameField = "Name1";
    bool MasterAfterPost = true;    // a post writes the row's recipient to the lookup master
    bool TinTypeFromLastRow = true; // a new row repeats the last row's TIN type
    std::span<const TInsertDefault> InsertDefaults = {};
    std::span<const TSaveCheck> SaveChecks = {}; // empty: the information returns' sequence
    // The form's own checks within the information returns' sequence, each at its place, in order.
    std::span<const TPlacedSaveCheck> PlacedSaveChecks = {};
    const TPseudoState* PseudoState = nullptr;
    // Set: the row's TIN text is blank while this flag is set, "APPLIED FOR" while AppliedForField is.
    const char* TinKeepBlankField = nullptr;
    const char* AppliedForField = nullptr;
    std::span<const TNamePart> NameParts = {}; // not empty: NameField is calculated from them
    int NameWidth = 40;
    const char* TinField = "TIN";           // the recipient's TIN
    const char* TinTypeField = "TINType";   // none: the table has no TIN type (always an SSN)
    const char* EDeliveryYearField = nullptr; // the row's year the tag carries; none: the program's
    const char* FocusBounceVia = "edTIN";   // where the focus passes while a combo is re-shown
    std::span<const TCalculatedName> MoreNames = {};
    std::span<const TAnyFilledMark> AnyFilledMarks = {};
};

// ---- Entry controls ---------------------------------------------------------------------

// While Control has the focus its panel's caption reads Hint, in red, else its
// own in black; with KeepColour the panel keeps the form's colour throughout.
// Left: what the caption reads once the focus has gone; none: its own.
struct THintCaption {
    const char* Panel;
    const char* Control;
    const char* Hint;
    bool KeepColour = false;
    const char* Left = nullptr;
};

// A label of its own over Control, on its box's caption line: a click on the
// label gives Control the focus (the panel's click goes to its first control).
struct TLabelFocus {
    const char* Label;   // "Label3"
    const char* Text;    // "Type of credit (F1 for Help)"
    const char* Control; // "edBox10Type"
};

// The mouse over Hovered gives Focused the focus (a list that opens on a hover).
struct THoverFocus {
    const char* Hovered;
    const char* Focused;
};
// The TIN type's box: every information return's.
inline constexpr THoverFocus kTinTypeHoverFocus[] = {{"pnTINType", "coTINType"}};

// Two marks that exclude each other when the user sets one.
struct TExclusivePair {
    const char* First;       // control
    const char* FirstField;
    const char* Second;
    const char* SecondField;
    bool NeedsEnabled;       // the user's click counts only while First is enabled
};

// A mark of an exclusive group: its control and its field.
struct TExclusiveMark {
    const char* Control;
    const char* Field;
};

// Marks of which the user sets at most one: setting one clears the others.
struct TExclusiveGroup {
    std::span<const TExclusiveMark> Marks;
};

// A double-click on Clicked shows the help topic of the control HelpOf as a pop-up.
struct THelpDoubleClick {
    const char* Clicked;
    const char* HelpOf;
};

// Marks that mean nothing without an amount: leaving the amount's box at
// zero while editing clears them.
struct TClearedAtZero {
    const char* Control; // the amount's box
    const char* Field;
    std::span<const char* const> Marks;
};

// A year box: the years FirstBack through LastBack before the tax year, the
// only ones its picture takes; its hint names them ("Valid range: 2001
// through 2011") and goes on with HintEnding.
struct TYearBox {
    const char* Control;
    TYearRange (*Years)(); // frame/FormDates.h: the import checks the same years
    const char* HintEnding = "|";
};

// The payer state id's label: Points, or LongPoints for an id of LongFrom
// characters or more; 0 Points: the label keeps its font.
struct TStateIdPoints {
    int Points = 0;
    int LongPoints = 0;
    int LongFrom = 0;
};

struct TFormEntry {
    std::span<const TExclusivePair> ExclusivePairs = {}; // besides the correction marks
    std::span<const TExclusiveGroup> ExclusiveGroups = {};
    std::span<const TClearedAtZero> ClearedAtZero = {};
    std::span<const char* const> DropDownCombos = {};  // a double-click drops the list
    bool StateIdHints = false; // the combo of a payer state shows the payer's id for it as its hint
    // Leaving one of these edits shows its text from the start (a long name stays readable).
    std::span<const char* const> HomeOnExit = {};
    std::span<const THintCaption> HintCaptions = {};
    // Marks whose own caption reads black and underlined while they hold the
    // focus, and in their box's colour again once it has gone.
    std::span<const char* const> FocusUnderlines = {};
    std::span<const TLabelFocus> LabelFocus = {};
    std::span<const THoverFocus> HoverFocus = kTinTypeHoverFocus;
    std::span<const TYearBox> YearBoxes = {};
    TStateIdPoints PayerStateIdPoints = {};
    // Set: only these boxes may leave the tab order by a right click; the others keep their stops.
    std::span<const char* const> ReleasableTabStops = {};
    std::span<const THelpDoubleClick> HelpDoubleClicks = {};
    const char* HelpPopupItem = "popupHelpWhatsThis"; // the object name of the help pop-up's one item
    // Amounts read as typed: without a point they are dollars whatever the implied-decimal option.
    std::span<const char* const> AmountsAsTyped = {};
};

// ---- Totals -----------------------------------------------------------------------------

// A box of the form's transmittal (the W-3): the sum of up to two amount
// fields, or of an amount the form works out of each counted row.
struct TTotalsFigure {
    const char* Box;                             // "12a"
    std::array<const char*, 2> Fields = {};      // added; the second may be null
    qint64 (*RowAmount)(TDataSet& row) = nullptr; // units of 1/10000, added besides
    const char* StateField = nullptr;  // with a reporting state: added only when this state equals it
};

// A text the phantom row of Totals shows in a field ("= TOTAL CREDITS").
struct TTotalsText {
    const char* Field;
    const char* Text;
};

struct TFormTotalsDescription {
    std::span<const char* const> Summed = {};       // in the order the run adds them
    std::span<const char* const> AmountTotal = {};  // what the 1096 reports as total amount
    const char* Federal = nullptr;             // no federal withholding box when null
    const char* Count = nullptr;               // the integer box summed ("NumTrx"), if any
    std::span<const TTotalsFigure> Figures = {}; // the transmittal's boxes, in order
    // Text fields holding an amount among words ("SDI (12.50)"): their absolute
    // values are summed and shown as currency in the phantom row.
    std::span<const char* const> TextAmounts = {};
    std::span<const char* const> Distinct = {}; // texts listed once each, without case
    std::span<const char* const> Blanked = {};  // shown blank in the phantom row
    std::span<const TTotalsText> Texts = {};    // shown in the phantom row, after the blanked
    const char* TinField = "TIN";               // summed into the hash
    // With a reporting state a row counts only when one of these states equals it.
    std::span<const char* const> StateFields = {};
    const char* YearField = nullptr;            // all counted rows of one year, else MixedYears stops the run
    const char* MixedYears = "";
    // A total summed in floating point: each counted row's RowFloat, shown in
    // FloatField of the phantom row rounded to two decimals.
    const char* FloatField = nullptr;
    double (*RowFloat)(TDataSet& row) = nullptr;
    bool FloatAsSummed = false; // FloatField shows the sum unrounded
};

// ---- Reports ----------------------------------------------------------------------------

struct TControlReportDescription; // frame/ControlReport.h
struct TRawLayouts;               // frame/RawLayout.h

// ---- Register listings and Verify ---------------------------------------------------------

struct TRegisterDescription; // frame/RegisterListing.h

// What a Verify row of a form finds in a return.
enum class TVerifyRowKind {
    Blank,              // every one of Fields is blank after trimming (a date field: no date)
    BlankUnlessForeign, // as Blank, on a return without a foreign address
    Exceeds,            // the amount of Fields[0] is above that of Fields[1]
    Own,                // the form's Fails says so
    // The shared findings, here among the form's rows in place of their own
    // places (Text unused): the CFSP code, the negative amounts, the account.
    Cfsp,
    Negatives,
    Account,
};

// A finding of the form's own: "ID # <counter>: " and Text.
struct TVerifyRow {
    TVerifyRowKind Kind;
    const char* Text;
    std::span<const char* const> Fields = {};
    bool (*Fails)(TDataSet& row) = nullptr; // Own
};

struct TFormVerify {
    bool CfspBeforeAccount = false; // the CFSP finding of a row before its account finding
    // The money fields that must not be negative; empty: every money field of the table.
    std::span<const char* const> NegativeFields = {};
    // Set: the stored whole-number fields below zero are found too, each with its
    // own text, in table order among the money fields.
    bool NegativeWholes = false;
    std::span<const TVerifyRow> Rows = {}; // after the shared findings of a return, in order
};
// ---- Filtering ----------------------------------------------------------------------------

// A choice the filter dialog offers beside the amount conditions: a code
// field, whose CodeList box's items ("name\tcode") it lists after All.
struct TFilterChoice {
    const char* Field = nullptr; // "Box3Type"; none: no choice
    const char* All = "";        // the first item, which leaves the code free: "All Wagers"
    const char* Hint = "";
};

// ---- Export and print-and-mail ------------------------------------------------------------

struct TFormExchange {
    std::span<const char* const> ExportAvailable = {};    // offered besides the chosen ones
    std::span<const char* const> PrintAndMailFields = {}; // after the filer's columns, in order
    std::span<const char* const> ExportChosen = {};       // the export's first columns; none: ExportDefaultChosen()
    std::span<const char* const> BackupFields = {};       // the backup's columns in order; none: the table's
};

// The fields every form's export writes first, until the user chooses others.
std::span<const char* const> ExportDefaultChosen();

// ---- Printing on blank paper and on preprinted copy A ------------------------------------

// What a "~" token of a form image prints.
enum class TFormTokenKind {
    Text,           // the return's field as stored, cut to Cut characters when Cut > 0
    Amount,         // the return's currency field through Mask
    Check,          // the tax font's box, ticked when any of Field's comma-separated flags is set
    CheckClear,     // the tax font's box, ticked when none of Field's flags is set (the "no" of a yes/no pair)
    ClientText,     // the active client's field
    ClientCheck,    // a box ticked by the active client's flags (any of Field's)
    StatePair,      // Field "State1,PayerState1Number": state + "/" + number, cut to Cut; empty without a state
    PayerLine,      // line Field ("1" to "5") of the payer address block
    PayerTelephone, // the payer's telephone line
    ClientTin,      // the active client's TIN
    ReturnTin,      // the return's TIN, masked when the dialog truncates
    RecipientLine,  // line Field ("1" to "6") of the recipient address block
    SecondLine,     // line Field ("1" to "6") of the second person's block (Printing.SecondAddress)
    IndiciaLine,    // line Field ("1" to "5") of the postal indicia
    Barcode,        // the recipient's Intelligent Mail bars; nothing when foreign
    EDelivery,      // the e-delivery tag, only on the e-delivery program's port
    Own,            // the window's own value (TFormTemplate::OwnTokenValue)
    // The kinds of the wage statements:
    XMark,          // "X" when any of Field's comma-separated flags is set
    ClientXMark,    // "X" when any of the active client's flags is set
    ClientEquals,   // "X" when the active client's Field equals Value
    FirstTrue,      // Value's n-th comma-separated text for the first of Field's flags set
    Joined,         // Field's texts trimmed, joined by a blank, trimmed, cut to Cut
    WageTin,        // the return's TIN as a wage statement shows it; Field: keep-blank flag, applied-for flag
    WagePayerTin,   // the client's TIN as a wage statement shows it; Field: the client's keep-blank flag
    ClientEin,      // the active client's Field formatted as an EIN
    ClientAmount,   // the active client's currency Field through Mask
    OwnAmount,      // the window's own amount Field (TFormTemplate::OwnAmountValue) through Mask
    // The kinds of the corrections, whose amounts come in pairs (previously reported, correct):
    AmountIfEither,    // Field through Mask when it or the pair's other field Value is not zero
    OwnAmountIfEither, // the window's amount Field through Mask when it or the window's amount Value is not zero
    YearAndTerritory,  // the return's Field as a number, " / W-2", then the client's territory (VI, GU, AS, CM)
    Ssn,               // the return's Field formatted as an SSN
    TruncatedSsn,      // as Ssn, masked when the dialog truncates
    // Fields that are neither texts nor amounts:
    Date,              // the return's date Field as "mm/dd/yyyy"; empty when no date is set
    Whole,             // the whole number Field: plain digits, or through Mask as an amount
    Decimal,           // the decimal Field: its plain form, or through Mask (WholeMask when it has no fraction)
    Count,             // the whole-number Field as plain digits; empty when it is 0 or empty, whatever the zero rule;
                       // with a Mask an amount through it, right-aligned, its zero by the zero rule
    TextIfNonZero,     // Value when the currency Field is not zero, else empty, whatever the zero rule
    Padded,            // the return's Field as stored, right-justified in Cut characters
    SuffixedAmount,    // Field through Mask, then Value; empty when the amount is 0, whatever the zero rule
    PrefixedText,      // Value, then the return's Field as stored; empty while the trimmed Field is blank
    // The recipient's lines without the address block:
    StreetApartment,   // the trimmed Street, then Value and the Apartment when it is not blank; cut to Cut
    CityLineFull,      // Street3 when Foreign, else the city, state and ZIP line, uncut
};

// A setting that empties a token's value.
enum class TTokenSetting { None, SuppressControlNumber };

struct TFormToken {
    const char* Token; // upper-case, whole: "~R.1"
    TFormTokenKind Kind;
    const char* Field = "";
    const char* Mask = "";
    int Cut = 0;
    const char* Value = "";                       // ClientEquals, FirstTrue
    const char* UnlessClientFlag = nullptr;       // empty while the active client's flag is set
    TTokenSetting UnlessSetting = TTokenSetting::None;
    const char* WholeMask = "";                   // Decimal: the picture of a value without a fraction
};

// When an item of copy A prints, by the dialog's "Fed Copy A" box.
enum class TCopyAWhen { Always, FedCopyA, NotFedCopyA };

enum class TCopyAKind {
    Mark,           // "X" when any of Field's comma-separated flags is set
    MarkClear,      // "X" when none of Field's flags is set (the "no" of a yes/no pair)
    ClientMark,     // "X" when any of the active client's flags is set
    Text,           // the return's field as stored
    ClientText,     // the active client's field
    Amount,         // currency field through Mask
    Count,          // integer field through Mask (a whole-number picture)
    StatePair,      // "State1,PayerState1Number": state + "/" + number, half a column left for a 15-character number
    PayerLine,      // line Field of the payer address block
    PayerTelephone,
    PayerTin,
    RecipientTin,   // full on the federal copy A whatever the truncation box says
    RecipientLine,  // line Field of the recipient address block
    SecondLine,     // line Field of the second person's block
    Ssn,            // the return's Field as an SSN, masked as RecipientTin is
    FedStreet,      // street " #" apartment, cut to 40
    // Street3 when foreign, else the city line of 40; Field "Street3|City|State|Zip"
    // names another block's fields, printed without an extension; empty: the recipient's
    FedCity,
    Token,          // what the token Field of the form's summary or copy tables prints
    Date,           // date field as "mm/dd/yyyy" (or the pattern Mask), nothing when no date is set
    Whole,          // whole number field: plain digits, or through Mask as an amount
    Decimal,        // decimal field: its plain form, or through Mask (WholeMask without a fraction)
    TextIfNonZero,  // Value when the currency field is not zero, whatever the zero rule
};

struct TCopyAItem {
    TCopyAKind Kind;
    const char* Field;
    double Column, Line;
    const char* Mask = "";
    int Size = 10;               // points
    TCopyAWhen When = TCopyAWhen::Always;
    int SmallAbove = 0;          // 8 points when the text is longer than this
    int RightIn = 0;             // trimmed and right-justified in this many characters
    bool NonZeroOnly = false;    // an amount prints only when not zero, whatever the zero rule
    int Cut = 0;                 // cut to this many characters
    const char* WholeMask = "";  // Decimal: the picture of a value without a fraction
    const char* Value = "";      // TextIfNonZero
};

// An image's size and place in inches; Top is measured from its slot's top.
struct TImagePlace {
    double Width, Height, Left, Top;
};

// How an image of a page layout is fitted: its right or bottom edge cut back
// to the printable area, a negative left or top edge kept at 0, its top at the
// image before's bottom (same left and right), or moved by a pressure-seal offset.
struct TImageFit {
    enum : unsigned {
        CutRight = 1 << 0,
        CutBottom = 1 << 1,
        Cut = CutRight | CutBottom,
        KeepLeft = 1 << 2,
        KeepTop = 1 << 3,
        Below = 1 << 4,
        SealLeft = 1 << 5,  // left by the PSLOffset setting
        SealRight = 1 << 6, // right by the PSROffset setting
        Rounded = 1 << 7,   // inches to the nearest pixel, not cut to the pixel below
    };
};

struct TImagePlacement {
    int Image;          // the image's place in the copy's list, from 0
    TImagePlace Place;  // Top from the slot's top; Below: only the height counts
    unsigned Fit = 0;   // TImageFit
    int Slot = -1;      // drawn only in this slot; -1: in every slot
    bool Uncut = false; // its tokens print whole, whatever their cut (a mailer's address)
};

// What a return printed does to the slot.
enum class TLayoutStep {
    NextSlot,  // the next slot, the next page after the last
    NewPage,   // one return a page
    CopyAHalf, // as NextSlot; a top half left alone gets an empty form below it
};

// A page layout, chosen by the number of images of the copy.
struct TImageLayout {
    int Images;
    bool CopyA = false; // the layout of copy A from images (another copy with as many images has its own)
    std::span<const TImagePlacement> Placements = {};
    TLayoutStep Step = TLayoutStep::NextSlot;
    bool Legal = false; // on legal paper, unless the settings suppress the switch
    TApartmentPlace Apartment = TApartmentPlace::ByEngine; // the copy's recipient block
};

// The summary form of the print dialog's Summary box: the 1096 unless the
// form has one of its own (the W-3), from images or on preprinted paper.
struct TSummaryPrinting {
    const char* Name = "1096";   // after the window's caption in the job's title
    int OffsetsRow = 30;         // its row of the preprinted offsets (the 1096's)
    int PreparingStringId = 0;   // 0: "Preparing Transmittal 1096"
    int DoneStringId = 0;        // 0: "Transmittal 1096 is complete and is now printing"
    std::span<const TImagePlacement> Images = {}; // none: Form 1096
    std::span<const TFormToken> Tokens = {};      // the images' tokens, and what Preprinted items name
    std::span<const TCopyAItem> Preprinted = {};
    // A summary with options of its own: asked for first (the window's
    // SummaryOptionsAccepted), its totals before its job, its own texts.
    bool TotalsBeforeJob = false;
    const char* PreparingText = nullptr; // in place of PreparingStringId
    const char* DoneText = nullptr;      // in place of DoneStringId
    const char* FailedText = nullptr;    // on the dialog when the totals fail
};

// The copies whose recipient block leaves the apartment line out, by engine:
// such a block has at most five lines and starts on its second.
struct TApartmentLineOut {
    bool CopyA = false;      // Windows: data only on preprinted copy A
    bool Images = false;     // Windows: the form images
    bool Overlay = false;    // laser over an overlay
    bool Preprinted = false; // laser on preprinted copy A
};

struct TFormPrinting {
    int SlotsPerPage = 2;                 // slot pitch: 11 inches / slots
    TImagePlace First{7.3, 4.7, 0.5, 0.3};
    TImagePlace Second{7.4, 4.7, 0.5, 0.25}; // instruction page or state copy, in the slot below
    // The pressure-seal mailer: three images on one page, their tops from the page's.
    TImagePlace PressureSeal[3] = {{7.4, 4.7, 0.625, 0.55}, {7.3, 4.7, 0.625, 5.25}, {7.3, 2.75, 0.5, 11.0}};
    bool PressureSealOnLegal = true;      // the paper is switched for the mailer
    double TypeBoxColumn1096 = 0;         // the form's box in the 1096's type-of-form row
    bool SuppressInstructionsChoice = false; // the client's flag reaches the dialog
    bool NarrowDotMatrixPayer = true;     // dot-matrix payer city line of 32, else 40
    const char* TelephoneFlag = nullptr;  // the client's flag that asks for the payer's telephone line; none: always
    // The client's flag that keeps the recipient's apartment off every copy:
    // no apartment line in the block, the bare street where a layout prints it.
    const char* StreetAloneFlag = nullptr;
    const char* RecipientInstructions = nullptr; // the recipients' instructions in the forms folder, on the File menu; none: no item
    TZeroByCode ZeroByCode = {};          // the amount whose zero follows the return's code, on every engine
    std::span<const TFormToken> Tokens = {};  // after the tokens every return shares
    std::span<const TCopyAItem> CopyA = {};
    double CopyASlotHeight = 5.5;
    int CopyASlotsPerPage = 0;            // preprinted copy A's returns a page; 0: SlotsPerPage
    TPrintedCopies Copies = {};           // the copies the GDI and PCL print dialogs offer
    // Page layouts by the copy's images; none: First, Second and PressureSeal.
    std::span<const TImageLayout> Layouts = {};
    bool OwnTokensOnly = false;           // the common tokens are not the form's
    bool UpperCaseValues = false;         // every token's value in capitals
    bool EDeliveryAsStored = false;       // ... but the e-delivery tag
    bool ImagesWhateverPrinter = false;   // the system printer's dialog for every printer type
    TSummaryPrinting Summary = {};
    TApartmentLineOut ApartmentLineOut = {};
    // A second person's block (the 1099-LTC's insured), built after the
    // recipient's for the system printer and PCL; none: the form has none.
    const TAddressFieldNames* SecondAddress = nullptr;
};

// The amount pictures of the form images and copy A, by the width of the figure.
inline constexpr const char* kAmountMask11 = "00000000.00;(000000.00)";
inline constexpr const char* kAmountMask12 = "000000000.00;(0000000.00)";
inline constexpr const char* kAmountMask13 = "0000000000.00;(00000000.00)";
inline constexpr const char* kAmountMask14 = "00000000000.00;(000000000.00)";

// The tokens of every form image of an information return.
std::span<const TFormToken> CommonFormTokens();

// ---- Locate, roll forward and text import -------------------------------------------------

struct TLocateColumn {
    const char* Field;
    int Width;
    const char* Title;
    bool Check = false; // a mark column
    const char* DateFormat = nullptr; // a date column's pattern ("MM/dd/yy"); none: the field's own text
};

struct TFormLocate {
    int NameWidth = 22;                           // the name column of the Locate grid
    const char* NameTitle = "Recipient's Name";
    bool CfspColumn = true;
    int AccountWidth = 15;                        // the Locate grid's account column, of a table with one
    bool KillEndsWithInsert = false;              // 1099-K: an insert started and cancelled at once
    std::span<const TLocateColumn> Columns = {};  // empty: the information returns' columns
    // Text the search-by index cannot take (letters for a date) leaves the dialog on its row, unsaid.
    bool NearestErrorsIgnored = false;
};

// What a roll forward copies after the recipient's identity and address.
// When a row of a form's own roll forward (TFormRollForward::Copies) copies its field.
enum class TRollCopy {
    Always,
    WithoutTin,         // only when last year's TIN is blank
    UnlessInitializing, // only when not initializing for a new year
    CarriedLine,        // always when IsCarriedLine says so, else as UnlessInitializing
    ListedCode,         // with Amount, as UnlessInitializing and only for a code of Codes (any case), stored as listed
};

struct TRollForwardCopy {
    const char* Field;
    TRollCopy When = TRollCopy::Always;
    const char* Amount = nullptr; // ListedCode: the slot's amount
};

// What a rolled return starts with before anything is copied.
enum class TRollValue {
    TaxYearStart, // January 1 of the tax year
    TaxYearEnd,   // December 31 of the tax year
    Empty,
};

struct TRollDefault {
    const char* Field;
    TRollValue Value;
};

struct TFormRollForward {
    std::span<const char* const> Always = {};     // "CFSP" among them: participant states only
    std::span<const char* const> Boxes = {};      // only when not initializing for a new year
    // A form's own copy groups, in place of the marks, the recipient fields and the two lists above.
    std::span<const TRollForwardCopy> Copies = {};
    bool (*IsCarriedLine)(const QString& text) = nullptr;
    std::span<const char* const> Codes = {};      // of the ListedCode rows
    std::span<const TRollDefault> Defaults = {};  // set first; a copied value of last year overwrites them
    // The form's own step after the copies: a value worked out of last year's
    // other fields. A field the prior table lacks throws, so the record fails.
    void (*OwnStep)(TDataSet& source, TDataSet& target, bool initialize) = nullptr;
    // Left out when the dialog's erase box is checked; only a form with such
    // fields has the box enabled.
    std::span<const char* const> Erasable = {};
    // A date of last year's return that must be the prior tax year's last
    // day (none counts as another day), else the return is excluded.
    const char* LastDayOfPriorYear = nullptr;
    // The dialog's third box enabled with this caption and help topic; every
    // rolled return's SetField takes its state, also when initializing.
    const char* ThirdBoxCaption = nullptr;
    int ThirdBoxHelp = 0;
    const char* SetField = nullptr;
};

// How a column of a text import line is read.
enum class TImportReader {
    Text,     // cut to the field's width
    Flag,     // exactly "X"
    Amount,   // a decimal number, added to the field
    TinType,  // "SSN", "EIN" or "N/A" (1099-K stores any text)
    Tin,      // blanks removed
    Zip,      // Zip and ZipExt
    Cfsp,     // a participant state, else ignored
    Whole,    // a whole number, else the field is left
    StrictWhole, // a whole number; an empty column or any other text is refused (EFwError)
    // A whole number from 0 to Most, an empty column counting as 0; anything
    // else refuses the line with the column's Refused text and the value quoted.
    BoundedWhole,
    // A text stored as read that is blank after trimming or a whole number
    // from 0 to Most; anything else refuses the line with Refused and the value.
    BoundedText,
    // MMDDYY, MMDDYYYY or month/day/year, at most DateBoxLast() unless the
    // column takes any latest date; anything else refuses the line.
    Date,
    DateOrBlank, // as Date, and an empty column is no date
    DateOrKept,  // as Date, and an empty column leaves the new row's date
    // A date of the tax year, MMDDYY, MMDDYYYY or month/day/year; an empty
    // column is the year's first day. Any other date, or a text that is no
    // date, refuses the line with TFormTextImport::YearDateRefusedId.
    YearDate,
    YearEndDate, // as YearDate, and an empty column is the year's last day
    ListedCode, // empty, or an item of the field's Codes box (any case), stored as read; else TFormTextImport::CodeRefused
    // Empty, or a whole text the field's box mask takes, stored as read; else
    // the line is refused with Refused, %1 the column and %2 the mask.
    MaskedCode,
    // A year of the eleven before the tax year, or 0, stored as read; an empty
    // column passes as the last of them and is stored so when YearOf is not 0.
    TaxYear,
    Decimal,  // a number with "." as its decimal point, else the field is left
    StrictDecimal, // as Decimal; an empty column or any other text stops the first pass
    // A code of two flags: "1" sets the column's field, "2" its SecondFlag,
    // anything else leaves both false.
    TwoFlagCode,
    ClientId, // the last column: never stored
};

// How a column of a form's own line (TFormTextImport::OwnColumns) is used.
enum class TImportUse {
    NewOnly,     // stored on a new row only
    Added,       // added to the field, the sum rounded to cents half to even
    FlagSetOnly, // "X" sets the flag; a merged row never loses one
    Replaces,    // replaces a different value when not empty
    Placed,      // read by the form's hooks only
};

struct TImportColumn {
    const char* Field;
    TImportReader Reader;
    TImportUse Use = TImportUse::NewOnly;
    int Most = 0; // StrictWhole: set, the first pass refuses a number below 0 or above it
    const char* YearOf = nullptr; // TaxYear: the amount whose year it is
    // BoundedWhole: the bad data's text before the value ("Months Eligible: ");
    // MaskedCode: the whole text, %1 the column and %2 the mask.
    const char* Refused = nullptr;
    const char* SecondFlag = nullptr; // TwoFlagCode: the flag "2" sets
    bool AnyLatestDate = false;       // Date, DateOrBlank, DateOrKept: no latest date
};

// A roll-up key of a form's own line: the first key whose column is not
// empty is looked up, and only that one.
struct TImportRollupKey {
    int Column;         // 0-based; -1: the name step's key, always taken
    const char* Index;
};

struct TTextImportLine; // frame/TextImport.h

// The form's steps of each line of its own columns.
struct TTextImportHooks {
    void (*Name)(TTextImportLine& line) = nullptr;   // before the row is looked up
    void (*NewRow)(TTextImportLine& line) = nullptr; // after the new-only columns
    void (*Place)(TTextImportLine& line) = nullptr;  // after the flags and the added amounts
};

// A first-pass check of a line of the shared columns beside the TIN checks;
// each raises the bad-data error.
enum class TImportCheckKind {
    MerchantCode, // the column: empty or up to four digits, else Text + the column + '"'
    CardConflict, // the column and Second both "X": Text
    Required,     // the column empty: Text
    FirstIn,      // the first character of a filled column not one of Allowed: Text + the column
    Date,         // a column not blank after trimming that is no month/day/year date: Text + the column rewritten
    Whole,        // a column not blank after trimming that is no whole number: Text + the column
    // After the date columns: the column's date later than Second's, each
    // read as its reader does: Text + the one + " to " + the other + "?".
    Period,
    // The column's amount, and when it is not zero Second's, both not zero:
    // Text. A column read so that is no amount stops the line as the amount does.
    BothAmounts,
    // The column not one of the codes of its field's CodeList box (each item's
    // text after the TAB): Text + the column.
    BoxCode,
};

struct TImportLineCheck {
    TImportCheckKind Kind;
    const char* Field;
    const char* Text;
    const char* Allowed = nullptr; // FirstIn
    const char* Second = nullptr;  // CardConflict, Period, BothAmounts
    const char* After = "";        // Date: the text after the column
};

// The key of a roll-up that appends only lines of a key not yet on file: a
// line whose key (any case) a row holds, or an earlier line of the run held,
// is skipped and counted; a line without one always goes in.
struct TImportUniqueKey {
    const char* Field = nullptr;     // "Box3"; none: the roll-up merges lines into the rows of their TIN
    const char* Index = nullptr;     // "IX_VIN", case-insensitive
    const char* Title = nullptr;     // the count's box: "VINs Suppressed"
    const char* CountText = nullptr; // "Duplicate VINs =", before the number of lines skipped
};

struct TFormTextImport {
    std::span<const TImportColumn> Columns = {};  // after the shared ones the table has, the client id last
    bool AddAmountsOnRollup = false;              // else a found row keeps its amounts
    std::span<const char* const> Replaced = {};   // taken from a rolled-up line when not empty
    std::span<const TImportLineCheck> LineChecks = {}; // in order, after the TIN checks
    bool TinTypeChecked = true;                   // the TIN type must be "SSN", "EIN" or "N/A"
    std::span<const TImportColumn> OwnColumns = {};   // the whole line, the client id last; replaces the above
    std::span<const TImportRollupKey> RollupKeys = {}; // with OwnColumns
    TTextImportHooks Hooks = {};
    const char* OverflowFile = nullptr; // the lines without a place, kept in the file's folder; none: never written
    const char* Filter = nullptr;       // the open dialog's filters; none: text, IRSTAX and all files
    const char* SelectedFilter = nullptr; // the filter chosen first; none: the first
    const char* SuccessTitle = nullptr;   // the notice of an import without a logged line; none: no notice
    const char* CodeRefused = nullptr; // a ListedCode column's bad data ("Invalid Event Code = "), the text appended
    // The shared columns hold the apartment after the foreign line, and a new
    // row keeps it; else the line has none and a new row's is emptied.
    bool ApartmentColumn = false;
    int YearDateRefusedId = 0; // a YearDate column's bad data: the string, %s the column rewritten, %s the tax year
    TImportUniqueKey UniqueKey = {};    // with it, the two-pass dialog offers all or unique keys
    bool NeverRollsUp = false;          // every line a new row, whatever the dialog's rollup says
};

// ---- IRSTAX import ------------------------------------------------------------------------

// How a stretch of a payee ("B") record of an IRS transmittal is read.
enum class TIrstaxReader {
    Text,      // blanks trimmed, cut to the field's width
    Untrimmed, // as it stands, cut to the field's width
    LeadingKept, // as it stands but for its trailing blanks (the writer's padding), cut to the field's width
    Flag,      // true exactly when the position holds Mark
    Amount,    // whole cents; not a number gives 0
    Whole,     // a whole number, else the field keeps its default
    StrictWhole, // a whole number of digits; anything else (blanks too) refuses the file
    Date,      // YYYYMMDD; anything else (blanks too) refuses the file
    DateOrBlank, // as Date, and a blank stretch is no date (where the publication lets it stand blank)
    Decimal,   // a number with "." as its decimal point, else the field keeps its default
    DateOrKept,    // as Date, and a blank stretch is not read: the field keeps its default
    StrictDecimal, // as Decimal, a blank stretch not read; anything else refuses the file
};

// When a stretch is read.
enum class TIrstaxWhen {
    Always,
    Domestic,      // the recipient is not foreign
    Foreign,       // the recipient is foreign
    Amounts,       // with payment amounts
    AmountsOfYear, // with payment amounts, and the record's payment year is 2011 or 2012
    AmountsOf2011, // with payment amounts, and the record's payment year is 2011
    AmountsOf2012, // with payment amounts, and the record's payment year is 2012
    Of2011,        // the record's payment year is 2011, whatever the amounts
    Of2012,        // the record's payment year is 2012, whatever the amounts
    NotPse,        // the active client is not a payment settlement entity
};

struct TIrstaxField {
    int First, Last; // 1-based positions, as the publication gives them
    const char* Field;
    TIrstaxReader Reader;
    TIrstaxWhen When = TIrstaxWhen::Always;
    char Mark = 0;   // for Flag
};

// Where a non-zero state tax puts the state.
enum class TIrstaxStateRule {
    None,
    State1FromCfsp, // with payment amounts: State1 takes CFSP
    State1FromCode, // with payment amounts: State1 is the state of the code at 747-748, whatever the tax
    ReportingState, // ReportingState takes CFSP, or the recipient's State without one
};

struct TFormIrstaxImport {
    std::span<const TIrstaxField> Fields = {}; // after the recipient's name and address
    TIrstaxStateRule StateRule = TIrstaxStateRule::None;
    const char* StateTax = nullptr;
    // The form's own step after the described fields of each payee record
    // (the whole 750 positions); amounts: "Include payment amount information".
    void (*OwnStep)(TDataSet& row, const QString& record, bool amounts) = nullptr;
};

// ---- E-file -------------------------------------------------------------------------------

// How one of the IRS writer's form fields is filled from a return.
enum class TEfileFillKind {
    Flag,         // the row's Boolean Source
    Text,         // the row's text Source
    Number,       // the row's whole number Source
    RowChoice,    // Value when the row's Boolean Source is set; a later line of the field wins
    ClientChoice, // Value when the client's Boolean Source is set; a later line wins
    NameAndPhone, // the first Width characters of Source, a blank, the digits of Source2
    Date,         // the row's date Source; nothing for no date
    Decimal,      // the row's number Source with its fraction
    Joined,       // the row's texts of Source ("A,B"), each trimmed, joined by one blank, trimmed
};

struct TEfileFill {
    const char* WriterField;
    TEfileFillKind Kind;
    const char* Source;
    const char* Source2 = "";
    const char* Value = "";
    int Width = 0;
};

// A payment amount of the payee record: its code ('1'-'9', 'A'-'G') and the row's field.
struct TEfileAmount {
    char Code;
    const char* Field;
};

// A date the IRS requires of every return of the form: a chosen return
// without it stops the run before anything is written.
struct TEfileRequiredDate {
    const char* Field = nullptr; // "Acquired"
    const char* Box = nullptr;   // "1": the box the message names
};

struct TFormEfile {
    const char* WriterClass = nullptr; // "TMag1099MISC"; none: the form has no IRS writer
    const char* TypeOfReturn = nullptr; // "A": the IRS type of return, positions 26-27 of the A record
    std::span<const TEfileAmount> Amounts = {};
    std::span<const TEfileFill> Fields = {};
    std::span<const char* const> StateTax = {};        // summed into the state tax withheld
    std::span<const char* const> LocalTax = {};        // summed into the local tax withheld
    std::span<const TPayerStatePair> SpecialData = {}; // the first pair that gives special data
    bool CombinedFederalState = false; // the client's CFSP mark and the returns' state codes count
    std::span<const TEfileRequiredDate> RequiredDates = {};
    // A client flag that has the payee's street written without its
    // apartment ("T98SuppressApartment"); none: street and apartment.
    const char* StreetAloneFlag = nullptr;
    // The payee's account number: the first of these texts not blank after
    // trimming, trimmed; none: the row's Account, where the table has one.
    std::span<const char* const> AccountSources = {};
};

// ---- The form's own fields ----------------------------------------------------------------

// What a field of the form's table holds; the kind alone says how a new row,
// Totals and the text import treat it.
enum class TFormFieldKind {
    Amount,     // currency: zero in a new row, summed by Totals, an amount column
    Count,      // whole number: zero in a new row, the count Totals adds up
    Flag,       // Boolean: false in a new row, an "X" column
    Text,
    Date,       // a date, or NULL when the box is left empty
    Whole,      // whole number that is neither summed nor the count (a year, months, a percentage)
    Decimal,    // number with a fraction (shares): never summed
    Calculated, // not stored: the window or the rules calculate it
};

// What else the engines do with a field; a field's Uses is a set of these.
struct TFieldUse {
    enum : unsigned {
        AmountTotal = 1 << 0,    // part of the total amount of Form 1096
        Federal = 1 << 1,        // the federal tax withheld of Totals
        RollAlways = 1 << 2,     // rolled forward, also when initializing for a new year
        RollBox = 1 << 3,        // rolled forward when not initializing
        Remembered = 1 << 4,     // a new row takes it from the last posted row
        ImportReplaced = 1 << 5, // a rolled-up text import line replaces it when not empty
        NotImported = 1 << 6,    // no column of the text import line
        StateTax = 1 << 7,       // summed into the payee record's state tax withheld
        CheckSum = 1 << 8,       // added into the check sum the window shows against another box
        BlankDate = 1 << 9,      // a date the text import takes from an empty column as none
        Zeroed = 1 << 10,        // a whole or decimal number zero in a new row
        StrictWhole = 1 << 11,   // a whole number whose empty or unreadable column stops the text import
                                 // (on a decimal row: TImportReader::StrictDecimal)
        ListedCode = 1 << 12,    // a text import column that must be empty or an item of the field's Codes box
        TaxYear = 1 << 13,       // a text import column of an earlier tax year (TImportReader::TaxYear)
        BoundedWhole = 1 << 14,  // a whole number column of 0 to ImportMost, empty as 0 (TImportReader::BoundedWhole);
                                 // on a text field a blank or such a number, stored as read (TImportReader::BoundedText)
        AnyLatestDate = 1 << 15, // a date the text import takes however late
        LocalTax = 1 << 16,      // summed into the payee record's local tax withheld
        MaskedCode = 1 << 17,    // a text import column that must be empty or what the field's box mask takes
        KeptDate = 1 << 18,      // a date the text import leaves at the new row's value for an empty column
        YearDate = 1 << 19,      // a date of the tax year in the text import, empty as its first day
        YearEndDate = 1 << 20,   // a date of the tax year in the text import, empty as its last day
        NotSummed = 1 << 21,     // an amount Totals leaves out (the wager beside a winning)
    };
};

// Where an IRSTAX import reads a field in the payee ("B") record. An amount
// with an amount code needs no First: it reads the code's twelve positions,
// when the form's AmountsWhen says unless When says otherwise.
struct TIrstaxStretch {
    int First = 0, Last = 0;
    TIrstaxReader Reader = TIrstaxReader::Text;
    TIrstaxWhen When = TIrstaxWhen::Always;
    char Mark = 0;
};

// One row per field of the form's own: everything the engines' lists say of it.
// The lists of Rules, Totals, Exchange, RollForward, TextImport, IrstaxImport and
// Efile are derived from these rows (frame/FormFieldLists.h), in table order
// unless a place is given; the table's order is the text import's.
struct TFormField {
    const char* Name;
    TFormFieldKind Kind;
    unsigned Uses = 0;             // TFieldUse
    int Export = 0;                // place in Export's list of available fields; 0: not offered
    int Mail = 0;                  // column of the print-and-mail file; 0: none
    char AmountCode = 0;           // the payee record's amount code ('1'-'9', 'A'-'G'); 0: none
    const char* Writer = nullptr;  // the IRS writer's field it fills as it stands
    TIrstaxStretch Irstax = {};
    // Read besides Irstax (or the amount code's stretch): the field's place in another year's layout.
    TIrstaxStretch IrstaxToo = {};
    int ImportMost = 0; // a StrictWhole column's largest number (TImportColumn::Most); 0: no limit
    const char* YearOf = nullptr; // a TaxYear column's amount (TImportColumn::YearOf)
    const char* ImportRefused = nullptr; // a BoundedWhole or MaskedCode column's bad data text (TImportColumn::Refused)
    // A flag whose text import column is a code: "1" sets it, "2" this flag,
    // whose own row is NotImported (TImportReader::TwoFlagCode).
    const char* ImportSecondFlag = nullptr;
};

// ---- The common columns ------------------------------------------------------------------

// The columns of the common head a form's table may lack: a plain head has no
// CFSP, some tables no account number, the winner's head neither the location
// address nor the delivery point. Every engine reads only those it has.
struct TCommonColumns {
    bool Cfsp = true;
    bool Account = true;
    bool Street2 = true;
    bool DeliveryPoint = true;
    bool Corrections = true; // CorrectedG and CorrectedC
    bool Apartment = true;
};

// ---- Menus --------------------------------------------------------------------------------

// When a menu item is enabled.
enum class TMenuRule {
    Always,
    Open,
    BrowseRecords,
    CanAdd,
    CanDelete,
    Editing,
    BrowseModify,
    ImportAny,          // browsing, idle and modifiable
    Import,             // ImportAny and not a correction client
    Ready,              // browsing, idle, modifiable, with rows
    ReadyOriginals,     // Ready and not a correction client
    ReadyCorrections,   // Ready and a correction client
    CfspReport,
    VisibleWithRecords, // shown, not enabled, while there are rows
};

struct TMenuRow {
    const char* Name;
    const char* Caption;
    const char* Keys = "";
    bool SeparatorAfter = false;
    TMenuRule Rule = TMenuRule::Always;
    const char* NeedsClientFlag = nullptr; // enabled only while the client's flag is set
    const char* FollowsControl = nullptr;  // enabled only while that control is
    bool Later = false;                    // shown and enabled; nothing connected to it yet
    int Glyph = -1;                        // the item's image (MenuGlyph); -1: none of its own
    char PrinterType = 0;                  // shown only under this printer type (ConfigLGD); 0: under any
};

struct TOrderRow {
    const char* Name;
    const char* Caption;
    const char* Index;
};

// An empty list: the information returns' rows of that menu.
struct TFormMenus {
    std::span<const TMenuRow> FileHead = {};
    std::span<const TMenuRow> Import = {};
    std::span<const TMenuRow> FileTail = {};
    std::span<const TMenuRow> Tools = {};
    std::span<const TOrderRow> Orders = {};
};

// ---- Address ------------------------------------------------------------------------------

enum class TForeignAddress {
    CityLine,    // the city box holds the foreign city line (Street3)
    SwappedSets, // a foreign set of boxes takes the domestic set's place
};

// A person's address block whose city box takes the foreign line while the
// row is foreign: the recipient's, and a form's further blocks (the insured's).
struct TAddressBlock {
    const char* CityPanel;    // "pnInsCity"
    const char* CityEdit;     // "edInsCity": F6 there toggles Foreign
    const char* CityField;    // "InsCity"
    const char* ForeignField; // "InsStreet3": the city box's field while foreign
    const char* CityCaption;  // "INSURED'S City": the caption back when Foreign is cleared
    const char* StreetPanel;  // "pnInsStreet": while foreign the city box takes its width
    const char* StreetEdit;   // "edInsStreet": ... and its edit's left edge and width
    std::span<const char* const> Hidden = {}; // the boxes hidden while foreign
};

struct TFormAddress {
    TForeignAddress Foreign = TForeignAddress::CityLine;
    std::span<const char* const> DomesticPanels = {};
    std::span<const char* const> DomesticControls = {};
    std::span<const char* const> ForeignPanels = {};
    std::span<const char* const> ForeignControls = {}; // the first takes the focus on a switch
    // CityLine: blocks besides the recipient's that Foreign switches with it;
    // the repeat-address option fills the recipient's only.
    std::span<const TAddressBlock> MoreBlocks = {};
};

// ---- Numbering ----------------------------------------------------------------------------

// The tool that gives each row without one a number drawn from the name.
struct TFormNumbering {
    const char* Item = "muMainToolsAssign";
    const char* Field = "Account";
    const char* NameField = "Name1";       // its first letter starts the number
    const char* Confirmation = nullptr;    // none: the account numbers' confirmation
    const char* Done = "Account assignment complete.";
};

// ---- The description --------------------------------------------------------------------

struct TFormDescription {
    TFormIdentity Identity;
    TFormWindowType Window = {}; // its row of the Forms menu and the opener; the row is the identity's
    std::span<const TBoxRow> Boxes = {};
    TFormRules Rules;
    TFormEntry Entry;
    TFormTotalsDescription Totals;
    const TControlReportDescription* ControlReport = nullptr; // none: the command does nothing
    const TRegisterDescription* Register = nullptr;           // none: the register commands do nothing
    TFormVerify Verify = {};
    TFilterChoice Filter = {};
    TFormExchange Exchange;
    const TRawLayouts* RawLayouts = nullptr; // none: the dot-matrix and laser runs print nothing
    TFormPrinting Printing;
    TFormLocate Locate;
    TFormRollForward RollForward;
    TFormTextImport TextImport;
    TFormIrstaxImport IrstaxImport;
    TFormEfile Efile;
    std::span<const TFormField> Fields = {}; // the rows the lists above are derived from
    TCommonColumns Columns = {};
    std::span<const TBoxRow> Head = RecipientBoxes(); // the boxes before the form's own
    TFormMenus Menus = {};
    TFormAddress Address = {};
    TFormNumbering Numbering = {};
};

// The form's head, then its own boxes: the order they are built and bound in.
std::array<std::span<const TBoxRow>, 2> FormBoxLists(const TFormDescription& form);

// The label showing the first payer state's id (a click there edits the
// filer's state ids); null when the form has none.
const char* PayerStateLabel(const TFormDescription& form, std::size_t pair = 0);
// True for the label of any payer state's id.
bool IsPayerStateLabel(const TFormDescription& form, const QString& name);

// False for a common column the form's table lacks, true for any other name.
bool HasColumn(const TFormDescription& form, const char* field);

// The columns of the form's Locate grid: its own, or the information returns'
// on the columns its table has.
std::vector<TLocateColumn> LocateColumnsOf(const TFormDescription& form);

// The common entry rules (correction marks, state and CFSP combos).
std::span<const TExclusivePair> CorrectionMarkPair();
// The shared recipient columns that start a form's text import line, those
// of the common columns the form's table lacks left out.
std::span<const TImportColumn> RecipientImportColumns();
// The name and address stretches every form's payee record shares.
std::span<const TIrstaxField> RecipientIrstaxFields();
