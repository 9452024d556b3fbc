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
#include <span>

// ---- Identity ---------------------------------------------------------------------------

// Which clients see the CFSP Exception Report enabled.
enum class TCfspReportEnabling { Always, NeedsClientCfsp };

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
    TCfspReportEnabling CfspReport = TCfspReportEnabling::NeedsClientCfsp;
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
    const char* Caption;  // the panel's caption (a check box's own for Check)
    const char* Field;    // "Rents"; empty for a control the window fills
    TBoxKind Kind;
    const char* Mask;     // input picture, empty for none
    TBoxRect Place;       // the panel's place on the window
    int TabOrder;         // order within the window; -1: not a tab stop
};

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
};

struct TFormRules {
    const char* DefaultTinType = "SSN";
    std::span<const char* const> FalseAtInsert = {}; // Booleans cleared in a new row
    std::span<const char* const> ZeroAtInsert = {};  // amounts and counts zeroed in a new row
    std::span<const char* const> RememberedFields = {}; // Booleans kept from the last posted row
    std::span<const TLimitCheck> LimitChecks = {};
    std::span<const char* const> FocusBounce = {};    // combos re-shown after a save
    std::span<const TPayerStatePair> PayerStates = {};
    const char* EDeliveryField = "EDelivers";
};

// ---- Entry controls ---------------------------------------------------------------------

// Two marks that exclude each other when the user sets one.
struct TExclusivePair {
    const char* First;       // control
    const char* FirstField;
    const char* Second;
    const char* SecondField;
    bool NeedsEnabled;       // the user's click counts only while First is enabled
};

struct TFormEntry {
    std::span<const TExclusivePair> ExclusivePairs = {}; // besides the correction marks
    std::span<const char* const> DropDownCombos = {};  // a double-click drops the list
};

// ---- Totals -----------------------------------------------------------------------------

struct TFormTotalsDescription {
    std::span<const char* const> Summed = {};       // in the order the run adds them
    std::span<const char* const> AmountTotal = {};  // what the 1096 reports as total amount
    const char* Federal = nullptr;             // no federal withholding box when null
    const char* Count = nullptr;               // the integer box summed ("NumTrx"), if any
};

// ---- Reports ----------------------------------------------------------------------------

struct TControlReportDescription; // frame/ControlReport.h
// ---- Export and print-and-mail ------------------------------------------------------------

struct TFormExchange {
    std::span<const char* const> ExportAvailable = {};    // offered besides the chosen ones
    std::span<const char* const> PrintAndMailFields = {}; // after the filer's columns, in order
};

// The fields every form's export writes first, until the user chooses others.
std::span<const char* const> ExportDefaultChosen();

// ---- E-file -------------------------------------------------------------------------------

// How one of the IRS writer's form fields is filled from a return.
enum class TEfileFillKind {
    Flag,         // the row's Boolean Source
    Text,         // the row's text Source
    Number,       // the row's whole number Source
    RowChoice,    // Value when the row's Boolean Source is set; a later line of the field wins
    ClientChoice, // Value when the client's Boolean Source is set; a later line wins
    NameAndPhone, // the first Width characters of Source, a blank, the digits of Source2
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

struct TFormEfile {
    const char* WriterClass = nullptr; // "TMag1099MISC"; none: the form has no IRS writer
    std::span<const TEfileAmount> Amounts = {};
    std::span<const TEfileFill> Fields = {};
    std::span<const char* const> StateTax = {};        // summed into the state tax withheld
    std::span<const TPayerStatePair> SpecialData = {}; // the first pair that gives special data
    bool CombinedFederalState = false; // the client's CFSP mark and the returns' state codes count
};

// ---- The description --------------------------------------------------------------------

struct TFormDescription {
    TFormIdentity Identity;
    std::span<const TBoxRow> Boxes = {};
    TFormRules Rules;
    TFormEntry Entry;
    TFormTotalsDescription Totals;
    const TControlReportDescription* ControlReport = nullptr; // none: the command does nothing
    TFormExchange Exchange;
    TFormEfile Efile;
};

// The boxes every information return shares: marks, payer block, recipient
// identity and address, account, e-mail. A form lists its own boxes after them.
std::span<const TBoxRow> RecipientBoxes();
// The common entry rules (correction marks, state and CFSP combos).
std::span<const TExclusivePair> CorrectionMarkPair();
