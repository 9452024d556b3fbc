/*
 * Describes the 1099-R form in constant tables and adds the few things its window does by itself.
 * The tables give the boxes, hints, save checks, stored fields and roll-forward values;
 * kRDescription joins them with the reports, print layouts and electronic filing settings, and
 * TfwR hands the result to TFormTemplate, which works from it. Two sets of names hold the tables
 * together: control names such as edGross and field names such as Gross, so a renamed control or
 * field must be followed through every table that uses it. The window's own code covers the arrow
 * in box 2b, the recipient instructions and the notice page of box 10.
 */
#include "forms/r/fmR.h"
#include "forms/r/RRawLayouts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QUrl>

#include "forms/r/RPrinting.h"
#include "forms/r/RR.h"
#include "forms/r/RRReg.h"
#include "foundation/FormImages.h"
#include "foundation/InstallSettings.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "platform/Abort.h"

namespace {

using enum TBoxKind;
// The two-column cells and the client area both follow this width. The state lines do not: their
// widths are fixed and end at 754, so a narrower window would cut them off.
constexpr int kRWidth = 760;

// Takes only the left edge and width from the shared two-column grid. Top and height come from the
// caller, because the rows here are not evenly spaced: the one with boxes 5 and 6 is 70 high and
// the others 34. A span of 2 covers both columns, as box 2b does.
constexpr TBoxRect RCell(int col, int top, int height = 34, int span = 1)
{
    // The row is passed as 0 because the grid's vertical position is dropped in the next line.
    const TBoxRect cell = GridCell(kRWidth, 2, col, 0, span);
    return {cell.Left, top, cell.Width, height};
}
// A cell shared by two boxes: the first takes `firstWidth`, the second the rest.
constexpr TBoxRect RSplit(int col, int top, int part, int firstWidth)
{
    const TBoxRect cell = RCell(col, top);
    // Part 0 is the left box and any other value the right one. With firstWidth 120 the left box
    // is 120 wide, and the right one starts 124 in and takes the cell's width less 124, so the
    // pair with its gap of 4 fills the cell exactly. firstWidth has to stay well below the cell's
    // width, or nothing is left for the second box.
    return part == 0 ? TBoxRect{cell.Left, top, firstWidth, 34}
                     : TBoxRect{cell.Left + firstWidth + 4, top, cell.Width - firstWidth - 4, 34};
}
// A state line across the window below the recipient: state, state tax, state
// id, state distribution, local tax, locality, local distribution.
constexpr TBoxRect RStateBox(int col, int top)
{
    // In the order of the line's seven boxes, so col runs from 0 to 6. The box table is constexpr,
    // and a col outside that range there fails to compile.
    constexpr int widths[] = {50, 112, 120, 112, 112, 108, 112};
    int left = 4;
    // Adds up the boxes to the left, each with its gap of 4. For col 2 that is 4 + 54 + 116 = 174,
    // and the box ends at 294; the last box, col 6, starts at 642 and ends at 754.
    for (int i = 0; i < col; ++i)
        left += widths[i] + 4;
    return {left, top, widths[col], 34};
}
// The tops are fixed by hand: a box 34 high and a gap of 2 make a step of 36. A row made taller
// means moving every top below it.
constexpr int kRRow0 = 98;  // boxes 1 and 2a
constexpr int kRRow1 = 134; // box 2b across
constexpr int kRRow2 = 170; // boxes 3 and 4
// With a height of 70 this row ends at 276, which is why the next starts at 278 and not at 242.
constexpr int kRRow3 = 206; // boxes 5 and 6: three caption lines
constexpr int kRRow4 = 278; // box 7 and box 8
constexpr int kRRow5 = 314; // boxes 9a and 9b
constexpr int kRRow6 = 350; // boxes 10 and 11
// Box 10's row ends at 384, so a wider gap of 8 sets the state lines apart from the boxes above.
// The second line ends at 462, inside the client height of 496.
constexpr int kRState1 = 392;
constexpr int kRState2 = 428;

// Commas part the alternatives, braces group a choice and square brackets hold a second character
// that may be left out. So 7[A,B] takes 7, 7A or 7B, {8,P}[1,2,4,B,J] takes 8, P, 81 or PJ, and 3
// stands alone. No code is longer than two characters, which is also the width of DistCode's
// stretch, 545 to 546, in the payee record.
constexpr const char* kRDistCodeMask =
    "{3,5,9,E,F,N,Q,R,S,T},1[8,B,L,P],2[8,B,P],4[8,A,B,G,H,L,P],6[W],7[A,B],{8,P}[1,2,4,B,J],A[4,7],"
    "B[1,2,4,7,8,G,L,P,U],G[4,B],H[4],J[8,P],L[1,4,B],U[B],W[6]";
// Takes whole numbers from 0 to 100 without leading zeros. After a 1 comes nothing, any figure, or
// 0 and one more 0 for 100; after 2 to 9 comes at most one figure, so 99 is the most on that path.
constexpr const char* kRPercentMask = "0,1[0[0],1,2,3,4,5,6,7,8,9],[2,3,4,5,6,7,8,9][0,1,2,3,4,5,6,7,8,9]";

// Rows with the same panel name share one panel: the first gives its rectangle and those after it
// leave theirs empty, so their order matters. The number after the rectangle runs from 30 to 57
// without a gap, while caption lines and labels carry -1; a box added in between shifts all the
// later ones. Both marks of box 2b must stay in pn2b, because Build2bArrow lays them out together
// with the arrow.
constexpr TBoxRow kRBoxes[] = {
    {"pnBox1", "edGross", "1 Gross distribution", "Gross", Amount, "", RCell(0, kRRow0), 30},
    {"pnBox2a", "edTaxable", "2a Taxable amount", "Taxable", Amount, "", RCell(1, kRRow0), 31},
    // The arrow between the two marks is the window's own (TfwR).
    {"pn2b", "chTaxableAmount", "Taxable amount not determined", "TaxableNotDetermined", Check, "",
     RCell(0, kRRow1, 34, 2), 32, {}, 0, 0, "2b"},
    {"pn2b", "chTotalDistribution", "Total distribution", "TotalDist", Check, "", {}, 33, {}, 0, 0, "2b"},
    {"pnBox3", "edCapital", "3 Capital gain (incl in box 2a)", "Capital", Amount, "", RCell(0, kRRow2), 34},
    {"pnBox4", "edFederal", "4 Federal income tax withheld", "Federal", Amount, "", RCell(1, kRRow2), 35},
    {"pnBox5", "lbBox5a", "Roth contributions or", "", CaptionLine, "", RCell(0, kRRow3, 70), -1, {}, 0, 0,
     "5 Employee contrib./Desig."},
    {"pnBox5", "lbBox5b", "insurance premiums", "", CaptionLine, "", {}, -1, {}, 0, 0, "5 Employee contrib./Desig."},
    {"pnBox5", "edEmployee", "", "Employee", Amount, "", {}, 36},
    {"pnBox6", "lbBox6a", "appreciation in", "", CaptionLine, "", RCell(1, kRRow3, 70), -1, {}, 0, 0,
     "6 Net unrealized"},
    {"pnBox6", "lbBox6b", "employer's securities", "", CaptionLine, "", {}, -1, {}, 0, 0, "6 Net unrealized"},
    {"pnBox6", "edNetUnreal", "", "NetUnreal", Amount, "", {}, 37},
    {"pnBox7", "edDistCode", "7 Distrib. code(s)", "DistCode", Upper, kRDistCodeMask, RSplit(0, kRRow4, 0, 120), 38,
     {}, 0, 0, nullptr, nullptr, TDateFirstYear::Prior, 264},
    {"pnIRASEP", "chIRASEP", "IRA/SEP", "IRASEP", Check, "", RSplit(0, kRRow4, 1, 120), 39, {}, 0, 0, nullptr,
     nullptr, TDateFirstYear::Prior, 265},
    {"pnBox8", "edOther", "8 Other", "Other", Amount, "", RSplit(1, kRRow4, 0, 140), 40, {}, 0, 0, nullptr, nullptr,
     TDateFirstYear::Prior, 669},
    {"pnBox8Pct", "edOtherPct", "%", "OtherPct", Number, kRPercentMask, RSplit(1, kRRow4, 1, 140), 41, {}, 0, 0,
     nullptr, nullptr, TDateFirstYear::Prior, 669},
    {"pnBox9a", "edYourPct", "9a Your % of total distrib.", "YourPct", Number, kRPercentMask, RCell(0, kRRow5), 42},
    {"pnBox9b", "edTotalEmployee", "9b Total employee contrib.", "TotalEmployee", Amount, "", RCell(1, kRRow5), 43},
    {"pn10", "edInRothRollover", "10 Amount allocable to IRR", "InRothRollover", Amount, "", RCell(0, kRRow6), 44, {},
     0, 0, nullptr, nullptr, TDateFirstYear::Prior, 3550},
    {"pnBox11", "edRothDate", "11 1st year desig. Roth cont.", "RothDate", Upper, "####", RCell(1, kRRow6), 45, {}, 0,
     0, nullptr, nullptr, TDateFirstYear::Prior, 2560},
    {"pnState1", "coState1", "State 1", "State1", State, "", RStateBox(0, kRState1), 46},
    {"pnState1Tax", "edState1Tax", "12 State tax withheld", "State1Tax", Amount, "", RStateBox(1, kRState1), 47},
    // The filer's ids for the two states: a click edits the filer's state ids.
    {"pnState1ID", "rzState1ID", "13 State ID number", "PayerState1Number", Label, "", RStateBox(2, kRState1), -1},
    {"pnState1Dist", "edState1Dist", "14 State distribution", "State1Dist", Amount, "", RStateBox(3, kRState1), 48},
    {"pnLocal1Tax", "edLocal1Tax", "15 Local tax withheld", "Local1Tax", Amount, "", RStateBox(4, kRState1), 49},
    {"pnLocal1", "edLocal1", "16 Name of locality ", "Local1", Upper, "", RStateBox(5, kRState1), 50},
    {"pnLocal1Dist", "edLocal1Dist", "17 Local distribution", "Local1Dist", Amount, "", RStateBox(6, kRState1), 51},
    {"pnState2", "coState2", "State 2", "State2", State, "", RStateBox(0, kRState2), 52},
    {"pnState2Tax", "edState2Tax", "12 State tax withheld", "State2Tax", Amount, "", RStateBox(1, kRState2), 53},
    {"pnState2ID", "rzState2ID", "13 State ID number", "PayerState2Number", Label, "", RStateBox(2, kRState2), -1},
    {"pnState2Dist", "edState2Dist", "14 State distribution", "State2Dist", Amount, "", RStateBox(3, kRState2), 54},
    {"pnLocal2Tax", "edLocal2Tax", "15 Local tax withheld", "Local2Tax", Amount, "", RStateBox(4, kRState2), 55},
    {"pnLocal2", "edLocal2", "16 Name of locality ", "Local2", Upper, "", RStateBox(5, kRState2), 56},
    {"pnLocal2Dist", "edLocal2Dist", "17 Local distribution", "Local2Dist", Amount, "", RStateBox(6, kRState2), 57},
};

// Every information return's hints, then the form's own boxes'.
constexpr THintRow kRHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pn10", 0,
     "For guidance on determining amounts allocable to~an In-Plan Roth Rollover, see IRS Notice 2010-84,~Q/A-13."
     "|Double-click box 10's caption for IRS Notice 2010-84"},
    {"pnBox11", 0, "First year of designated Roth contribution|"},
    {"edDistCode", 0, "Double-click for distribution codes"},
};

// These are panels, not entry controls: pn2b and pnIRASEP hold check marks, where the other boxes
// hold an edit.
constexpr const char* kRFocusColour[] = {"pnForeign", "pn2b", "pnIRASEP"};
constexpr const char* kRFocusBounce[] = {"coCFSP", "coState1", "coState2"};
// Pairs the filer's calculated id with the state chosen on the return. The list is used twice, by
// the window's rules and as the special data of electronic filing, so a change here reaches both.
constexpr TPayerStatePair kRPayerStates[] = {
    {"PayerState1Number", "State1"},
    {"PayerState2Number", "State2"},
};
constexpr const char* kRDropDown[] = {"coState", "coCFSP", "coState1", "coState2"};
// A double-click on the code shows the codes.
constexpr THelpDoubleClick kRHelpDoubleClicks[] = {{"edDistCode", "edDistCode"}};

// The information returns' checks with the code after name, street and
// state, then the two amount rules, which hold for a correction client too.
constexpr const char* kRTaxableOverGross[] = {"Taxable", "Gross"};
// The order carries the meaning: the amount, the mark that conflicts with it, and the mark that
// excuses the conflict. A taxable amount of 500 with \"not determined\" checked is refused, but
// accepted once IRA/SEP is checked as well.
constexpr const char* kRNotDeterminedMarks[] = {"Taxable", "TaxableNotDetermined", "IRASEP"};
// AmountAbove reads its pair as first over second: taxable 1,200 against gross 1,000 is refused,
// while equal amounts pass. Swapping the two names in kRTaxableOverGross would turn the rule
// round, here and in the verify rows.
constexpr TSaveCheck kRSaveChecks[] = {
    {TSaveCheckKind::DeliveryPoint},
    {TSaveCheckKind::CorrectionMark, "chCorrectedG"},
    {TSaveCheckKind::Tin},
    {TSaveCheckKind::Required, "edName1", "Name Line 1"},
    {TSaveCheckKind::Required, "edStreet", "Street Address"},
    {TSaveCheckKind::RequiredUnlessForeign, "coState", "State"},
    {TSaveCheckKind::Required, "edDistCode", "Distribution Code"},
    {.Kind = TSaveCheckKind::AmountAbove,
     .Control = "edTaxable",
     .Caption = "The taxable amount cannot exceed the gross distribution",
     .Fields = kRTaxableOverGross},
    {.Kind = TSaveCheckKind::AmountMarkNeedsMark,
     .Control = "chTaxableAmount",
     .Caption = "The \"Taxable amount not determined\" indicator cannot be checked\r\n"
                "if the taxable amount of the gross distribution is specified, unless\r\n"
                "the distribution is from a traditional IRA, SEP IRA, or SIMPLE IRA",
     .Fields = kRNotDeterminedMarks},
    {TSaveCheckKind::Limits},
    {TSaveCheckKind::NewRecipientMatch},
    {TSaveCheckKind::DuplicateTin},
};

constexpr const char* kRDistCode[] = {"DistCode"};
// Repeats two of the save checks, the missing code and the taxable amount over gross, for the
// verification. The second uses the same field pair as the save check, so the two cannot drift
// apart.
constexpr TVerifyRow kRVerifyRows[] = {
    {TVerifyRowKind::Blank, "Distribution code required", kRDistCode},
    {TVerifyRowKind::Exceeds, "Taxable amount exceeds gross", kRTaxableOverGross},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kRBox = U::RollBox;
// Already contains the roll-forward use, so the two percentage rows name this alone where the
// others add kRBox themselves.
constexpr unsigned kRPct = U::Zeroed | U::StrictWhole | kRBox;
// Goes with each payee record stretch in the table except RothDate's. The stretches count both
// ends: 552 to 555 is a four-figure year, matching the box's mask and the import limit of 9999,
// and 723 to 734 is an amount of twelve characters.
constexpr IW kRWith = IW::Amounts;
constexpr const char* kRRothRefused = "Invalid first year of designated Roth contribition: ";
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kRFields[] = {
    {"IRASEP", F::Flag, kRBox, 14, 25, 0, "IRASEP", {548, 548, IX::Flag, kRWith, '1'}},
    {"DistCode", F::Text, kRBox, 13, 24, 0, "DistCode", {545, 546, IX::Text, kRWith}},
    {"TaxableNotDetermined", F::Flag, kRBox, 7, 18, 0, "TaxableNotDetermined", {547, 547, IX::Flag, kRWith, '1'}},
    {"TotalDist", F::Flag, kRBox, 8, 19, 0, "TotalDist", {549, 549, IX::Flag, kRWith, '1'}},
    {"Gross", F::Amount, U::AmountTotal | kRBox, 5, 16, '1'},
    {"Taxable", F::Amount, kRBox, 6, 17, '2'},
    {"Capital", F::Amount, kRBox, 9, 20, '3'},
    {"Federal", F::Amount, U::Federal | kRBox, 10, 21, '4'},
    {"Employee", F::Amount, kRBox, 11, 22, '5'},
    {"NetUnreal", F::Amount, kRBox, 12, 23, '6'},
    {"Other", F::Amount, kRBox, 15, 26, '8'},
    {"OtherPct", F::Whole, kRPct, 16, 27},
    // Written only from 1 to 99; a payee record's unreadable percentage reads as none.
    {"YourPct", F::Whole, kRPct, 17, 28, 0, "YourPct", {550, 551, IX::Whole, kRWith}},
    {"TotalEmployee", F::Amount, kRBox, 18, 29, '9'},
    {"InRothRollover", F::Amount, kRBox, 37, 30, 'B'},
    {.Name = "RothDate",
     .Kind = F::Text,
     .Uses = U::BoundedWhole | kRBox,
     .Export = 4,
     .Mail = 15,
     .Writer = "RothDate",
     .Irstax = {552, 555, IX::Text},
     .ImportMost = 9999,
     .ImportRefused = kRRothRefused},
    // The state lines: the payee record holds the first state's and locality's taxes only.
    {"State1", F::Text, kRBox, 19, 31},
    {"State1Tax", F::Amount, U::StateTax | kRBox, 20, 33, 0, nullptr, {723, 734, IX::Amount, kRWith}},
    {"State1Dist", F::Amount, kRBox, 21, 34},
    {"Local1Tax", F::Amount, U::LocalTax | kRBox, 23, 36, 0, nullptr, {735, 746, IX::Amount, kRWith}},
    {"Local1Dist", F::Amount, kRBox, 24, 37},
    {"Local1", F::Text, kRBox, 22, 35},
    {"State2", F::Text, kRBox, 25, 38},
    {"State2Tax", F::Amount, U::StateTax | kRBox, 26, 40},
    {"State2Dist", F::Amount, kRBox, 27, 41},
    {"Local2Tax", F::Amount, U::LocalTax | kRBox, 29, 43},
    {"Local2Dist", F::Amount, kRBox, 30, 44},
    {"Local2", F::Text, kRBox, 28, 42},
    {"PayerState1Number", F::Calculated, 0, 0, 32},
    {"PayerState2Number", F::Calculated, 0, 0, 39},
    {"W9Date", F::Date, U::NotImported, 39},
};
// A rolled return starts without states, localities and code; last year's
// come back unless initializing for a new year.
constexpr TRollDefault kRRollDefaults[] = {{"State1", TRollValue::Empty},
                                           {"State2", TRollValue::Empty},
                                           {"Local1", TRollValue::Empty},
                                           {"Local2", TRollValue::Empty},
                                           {"DistCode", TRollValue::Empty}};
// The payee record's amounts are of the year the record carries.
constexpr TFieldTableOptions kROptions{.IrstaxAmounts = IW::AmountsOfYear};

// Not constexpr, since its parts come from function calls and a QSize, so it is filled in when the
// program starts. It refers to the tables above and to the control report, register and raw
// layouts without owning them; all of these have to last as long as the program. Names given here,
// such as edGross for the first amount box, must exist as controls in kRBoxes.
const TFormDescription kRDescription = WithFieldTable<kRFields, kROptions>({
    .Identity = {.Row = 13,
                 .DesignCaption = "1099 R",
                 .OmbCaption = "OMB No. 1545-0119",
                 .PayerTinCaption = "PAYER'S Federal ID Number",
                 .ClientArea = QSize(kRWidth, 496),
                 .FirstAmountBox = "edGross",
                 .Customize = false,
                 .FocusColourBoxes = kRFocusColour,
                 // The payer block keeps 10 points however many lines it has.
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 10,
                 .Hints = kRHints},
    .Window = {.ClassName = QLatin1StringView("TfwR"),
               .FormCode = QLatin1StringView("9"),
               .MenuPosition = 18,
               .RangeNameLabel = QLatin1StringView("Recipient's Name")},
    .Boxes = kRBoxes,
    .Rules = {.DefaultTinType = "SSN",
              .FocusBounce = kRFocusBounce,
              .PayerStates = kRPayerStates,
              .PayerStatesRefresh = TPayerStateRefresh::WithFilerHeader,
              .SaveChecks = kRSaveChecks},
    .Entry = {.DropDownCombos = kRDropDown, .HelpDoubleClicks = kRHelpDoubleClicks},
    .ControlReport = &RControlReport(),
    .Register = &RRegister(),
    .Verify = {.Rows = kRVerifyRows},
    .RawLayouts = &RRawLayouts(),
    .Printing = RPrinting(),
    .Locate = {.NameWidth = 25},
    .RollForward = {.Defaults = kRRollDefaults},
    .IrstaxImport = {.StateRule = TIrstaxStateRule::State1FromCode},
    .Efile = {.WriterClass = "TMag1099R",
              .TypeOfReturn = "9",
              .SpecialData = kRPayerStates,
              .CombinedFederalState = true},
});

} // namespace

// Hands out the same object the window is constructed with, so a caller and an open window read
// one description.
const TFormDescription& RDescription()
{
    return kRDescription;
}

namespace {

// The arrow of box 2b points at the mark that has the focus; the window's own
// font draws it, as no symbol font is at hand.
constexpr char16_t kRArrowLeft = u'\u21D0';
// Shown for \"Total distribution\", which Build2bArrow puts to the right of the arrow; the left
// arrow belongs to the other mark.
constexpr char16_t kRArrowRight = u'\u21D2';
// Kept free between the marks even while no arrow shows, so the marks do not move as the focus
// changes.
constexpr int kRArrowWidth = 22;

} // namespace

// The base class gets the description first; only after that can Build2bArrow look up the box 2b
// controls by name.
TfwR::TfwR(QWidget* parent) : TFormTemplate(kRDescription, parent)
{
    // A replaceable function, so that whoever holds the window can take over the opening of a
    // document. It is set here because muMainFilePrintInstructionsClick calls it without testing
    // for an empty one, which would throw.
    OpenDocument = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    Build2bArrow();
}

void TfwR::Build2bArrow()
{
    auto* box = Control(QStringLiteral("pn2b"));
    auto* notDetermined = Control(QStringLiteral("chTaxableAmount"));
    auto* total = Control(QStringLiteral("chTotalDistribution"));
    // Without all three controls no label is made, lb2bDirection stays null and Show2bArrow does
    // nothing.
    if (!box || !notDetermined || !total)
        return;
    // The panel is the parent and deletes the label; the window keeps a plain pointer and must not
    // delete it.
    lb2bDirection = new QLabel(box);
    lb2bDirection->setObjectName(QStringLiteral("lb2bDirection"));
    lb2bDirection->setAlignment(Qt::AlignCenter);
    QFont font = lb2bDirection->font();
    // Set in pixels and not in points, so the arrow keeps to its 22-pixel space whatever the
    // screen's resolution.
    font.setPixelSize(16);
    font.setBold(true);
    lb2bDirection->setFont(font);
    QPalette palette = lb2bDirection->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    lb2bDirection->setPalette(palette);
    // The two marks share the line with the arrow between them.
    const QRect line = notDetermined->geometry().united(total->geometry());
    const int half = (line.width() - kRArrowWidth) / 2;
    // The line was copied before either mark moves, so resizing this one does not disturb the sums
    // for the other two.
    notDetermined->setGeometry(line.left(), line.top(), half, line.height());
    lb2bDirection->setGeometry(line.left() + half, line.top(), kRArrowWidth, line.height());
    // Takes the remainder instead of a second half, which absorbs the odd pixel: 373 - 175 - 22 =
    // 176.
    total->setGeometry(line.left() + half + kRArrowWidth, line.top(), line.width() - half - kRArrowWidth,
                       line.height());
}

// Runs the base class first, then starts with no arrow, as neither mark has reported the focus
// yet, and ties the instructions menu item to this window's handler.
void TfwR::FormCreate()
{
    TFormTemplate::FormCreate();
    Show2bArrow(QString());
    ConnectOwnItem("muMainFilePrintInstructions", [this] { muMainFilePrintInstructionsClick(); });
}

// Only joins the forms folder to the file name set in the form's printing description; whether the
// file exists is left to the caller. It is static and can be asked without a window.
QString TfwR::InstructionsFile()
{
    return QDir(FormsFolder(ProgramFolders().ProgramDir)).filePath(QLatin1String(kRDescription.Printing.RecipientInstructions));
}

void TfwR::muMainFilePrintInstructionsClick()
{
    // Only the program's own file is opened, by the desktop's viewer, without waiting.
    const QString file = InstructionsFile();
    // Tested before the viewer is called, so that a missing file is reported with its full path
    // and not as a viewer that failed to start.
    if (!QFileInfo::exists(file))
        ErrorAbort(QStringLiteral("1099-R instruction file\r\n\r\n") + file + QStringLiteral("\r\n\r\nnot found"));
    // A false result means no viewer started, not that the document was unreadable. The file takes
    // the place of %s in the message.
    if (!OpenDocument(QUrl::fromLocalFile(file)))
        ErrorAbortFmt(QStringLiteral("Failed to open Acrobat Reader for file\r\n\r\n%s\r\n\r\nIf you need to install "
                                     "Acrobat Reader, select\r\n\r\n\"User Manuals & IRS Instructions\" on the 'Help' menu"),
                      {file});
}

void TfwR::pn10DblClick()
{
    // The page is the installation's; only a web address is ever opened.
    const QUrl page(LoadInstallSettings().IrrNoticePage);
    // A setting that is blank, malformed or a file path ends here without a message. QUrl gives
    // the scheme in lower case, so the comparison also accepts one written in capitals.
    if (!page.isValid() || (page.scheme() != u"https" && page.scheme() != u"http"))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack, so the one set above needs exactly one restore, and the guard gives
    // it on every way out, an exception included. It must keep its name: an unnamed guard would
    // restore the cursor at once.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    ShowWebPage(page);
}

void TfwR::ControlDoubleClicked(QWidget* control)
{
    const QString name = control->objectName();
    // Box 10 is dealt with here and not passed on. Every other control goes to the base class,
    // among them edDistCode, whose double-click is described in kRHelpDoubleClicks.
    if (name == u"pn10") {
        pn10DblClick();
        return;
    }
    TFormTemplate::ControlDoubleClicked(control);
}

// Watches the focus of the two box 2b marks by name and only looks on: the base class gets every
// event afterwards and its answer is returned, so the marks still receive their focus events.
bool TfwR::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    const bool notDetermined = name == u"chTaxableAmount";
    if (notDetermined || name == u"chTotalDistribution") {
        // When the focus goes from one mark to the other, Qt sends FocusOut to the old one before
        // FocusIn to the new one. The arrow is cleared and then set, and so ends up pointing at
        // the mark that now has the focus.
        if (event->type() == QEvent::FocusIn)
            Show2bArrow(QString(notDetermined ? kRArrowLeft : kRArrowRight));
        else if (event->type() == QEvent::FocusOut)
            Show2bArrow(QString());
    }
    return TFormTemplate::eventFilter(watched, event);
}

void TfwR::Show2bArrow(const QString& arrow)
{
    // FormCreate and eventFilter call this without checking, so the case of a label that was never
    // built is caught here. An empty text hides the arrow.
    if (lb2bDirection)
        lb2bDirection->setText(arrow);
}

#include "moc_fmR.cpp"
