/*
 * Puts together the description of the 5498-SA form from constant tables: the boxes on screen, the
 * fields behind them, captions, hints and settings. Box rows and field rows meet through field
 * names such as "Box6HSA", which the printing and report tables use as well. WithFieldTable joins
 * the fields to the other settings in one static object, and MsaContributionDescription returns it
 * by reference. Box 6 is three separate flags rather than one choice, so several of them can be
 * set in the same return.
 */
#include "forms/5498sa/Fm5498M.h"
#include "forms/5498sa/MsaPrinting.h"
#include "forms/5498sa/MsaRawLayouts.h"
#include "forms/5498sa/R5498m.h"
#include "forms/5498sa/R5498mReg.h"

#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;
constexpr int kMsaContribWidth = 649;

// Two columns right of the participant, from the top of the grid down.
constexpr TBoxRect MsaContribCell(int col, int top, int span = 1, int height = 34)
{
    // The grid is asked for row 0 whatever the box, because just its left edge and width are used;
    // the top comes from the row constants below, as the boxes differ in height.
    const TBoxRect cell = GridCell(kMsaContribWidth, 2, col, 0, span);
    return {cell.Left, top, cell.Width, height};
}
// Box 1's caption lines and box 3's caption need both columns.
constexpr int kMsaContribRow0 = 98;  // 1 across, three lines
// The tops are worked out by hand with a gap of 4 pixels: box 1 starts at 98 and is 70 high, so it
// ends at 168 and this row begins at 172. A change in one height means moving the rows below it.
constexpr int kMsaContribRow1 = 172; // 2 in two lines
constexpr int kMsaContribRow2 = 228; // 3 across
// Box 4 ends at 266 + 34 = 300, but box 5 beside it is 52 high and reaches 318, past the top of
// the next row. That works because box 6 fills the left column alone.
constexpr int kMsaContribRow3 = 266; // 4, and 5 in two lines
constexpr int kMsaContribRow4 = 304; // 6: the three kinds of account

// Shared by the three check boxes of the panel, which carry the same box caption.
constexpr const char* kMsaContribBox6 = "6";

// Rows with the same panel name build one panel: the first gives the rectangle and the later ones
// leave it empty, so the first must keep its place. Where a caption takes several lines, its
// opening words are the last value of the row, as in "2 Total contributions made in" followed by
// "2012". The numbers 30 to 37 go to the controls that take entries, in order; caption lines and
// shaded panels have -1. The lower shaded panel starts at 266 + 56 = 322, again 4 below box 5.
constexpr TBoxRow kMsaContribBoxes[] = {
    {"pnBox1", "lbBox1a", "person's Archer MSA contrib.", "", CaptionLine, "",
     MsaContribCell(0, kMsaContribRow0, 2, 70), -1, {}, 0, 0, "1 Employee or self-employed"},
    {"pnBox1", "lbBox1b", "made in 2012, 2013 for 2012", "", CaptionLine, "", {}, -1},
    {"pnBox1", "edBox1", "", "Box1", Amount, "", {}, 30},
    {"pnBox2", "lbBox2", "2012", "", CaptionLine, "", MsaContribCell(0, kMsaContribRow1, 1, 52), -1, {}, 0, 0,
     "2 Total contributions made in"},
    {"pnBox2", "edBox2", "", "Box2", Amount, "", {}, 31},
    {"pnBox3", "edBox3", "3 Total HSA or Archer MSA contrib. made in 2013 for 2012", "Box3", Amount, "",
     MsaContribCell(0, kMsaContribRow2, 2), 32},
    {"pnBox4", "edBox4", "4 Rollover contributions", "Box4", Amount, "", MsaContribCell(0, kMsaContribRow3), 33},
    {"pnBox5", "lbBox5", "Archer MSA, or MA MSA", "", CaptionLine, "", MsaContribCell(1, kMsaContribRow3, 1, 52),
     -1, {}, 0, 0, "5 Fair market value of HSA,"},
    {"pnBox5", "edBox5", "", "Box5", Amount, "", {}, 34},
    {"pnBox6", "chHSA", "HSA . . . . . . . . ", "Box6HSA", Check, "", MsaContribCell(0, kMsaContribRow4, 1, 70), 35,
     {}, 0, 0, kMsaContribBox6},
    {"pnBox6", "chArcher", "Archer MSA . . .", "Box6Archer", Check, "", {}, 36, {}, 0, 0, kMsaContribBox6},
    {"pnBox6", "chMSA", "MA MSA  . . . . .", "Box6MSA", Check, "", {}, 37, {}, 0, 0, kMsaContribBox6},
    // The paper form's empty areas, beside box 2 and beside box 6.
    {"pnBlankBox1", "pnBlankBox1Shade", "", "", Shaded, "", MsaContribCell(1, kMsaContribRow1, 1, 52), -1},
    {"pnBlankBox2", "pnBlankBox2Shade", "", "", Shaded, "", MsaContribCell(1, kMsaContribRow3 + 56, 1, 18), -1},
};

constexpr TCaptionRow kMsaContribHeadCaptions[] = {
    {"pnTIN", "PARTICIPANT'S ID Number"},
    {"pnRecipientName", "PARTICIPANT'S name"},
};
// Every information return's hints; the filer block names the trustee.
constexpr THintRow kMsaContribHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnPayerInformation", 0, "Click here to edit TRUSTEE information|"},
    {"memoClientInformation", 0, "Click here to edit TRUSTEE information|"},
};
constexpr const char* kMsaContribDropDown[] = {"coState"};

// ---- The fields, in the text import's order ----
constexpr unsigned kMsaContribBox = U::RollBox;
// The three flags of box 6 carry their own IRSTAX stretch, one position each at 547 to 549, and
// need this value there; the options below give the same one for the amounts, so both follow one
// condition.
constexpr IW kMsaContribWith = IW::AmountsOfYear;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kMsaContribFields[] = {
    {"Box1", F::Amount, U::AmountTotal | kMsaContribBox, 9, 15, '1'},
    {"Box2", F::Amount, kMsaContribBox, 10, 16, '2'},
    {"Box3", F::Amount, kMsaContribBox, 11, 17, '3'},
    {"Box4", F::Amount, kMsaContribBox, 12, 18, '4'},
    {"Box5", F::Amount, kMsaContribBox, 13, 19, '5'},
    // Three independent marks; the payee record's order is MA MSA, HSA, Archer.
    {"Box6HSA", F::Flag, kMsaContribBox, 6, 20, 0, "Box6HSA", {548, 548, IX::Flag, kMsaContribWith, '1'}},
    {"Box6Archer", F::Flag, kMsaContribBox, 7, 21, 0, "Box6Archer", {549, 549, IX::Flag, kMsaContribWith, '1'}},
    {"Box6MSA", F::Flag, kMsaContribBox, 8, 22, 0, "Box6MSA", {547, 547, IX::Flag, kMsaContribWith, '1'}},
};
constexpr TFieldTableOptions kMsaContribOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

// Reports and raw layouts are taken by address, which holds even if their source files are
// initialised later. The print description is a value built during this initialisation, from
// constant tables.
const TFormDescription kMsaContribDescription = WithFieldTable<kMsaContribFields, kMsaContribOptions>({
    .Identity = {.Row = 25,
                 .DesignCaption = "5498-SA",
                 .OmbCaption = "OMB No. 1545-1518",
                 .PayerTinCaption = "TRUSTEE'S Federal ID Number",
                 .ClientArea = QSize(kMsaContribWidth, 403),
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .MemoSizeLong = 8,
                 .Name1OrderCaption = "Participant Name",
                 .Hints = kMsaContribHints,
                 .HeadCaptions = kMsaContribHeadCaptions},
    .Window = {.ClassName = QLatin1StringView("Tfw5498MSA"),
               .FormCode = QLatin1StringView("K"),
               .PayeeWordId = 521,
               .MenuPosition = 25,
               .RangeNameLabel = QLatin1StringView("Participant's Name")},
    .Boxes = kMsaContribBoxes,
    .Rules = {.DefaultTinType = "SSN"},
    .Entry = {.DropDownCombos = kMsaContribDropDown},
    .ControlReport = &MsaContribControlReport(),
    .Register = &MsaContribRegister(),
    .RawLayouts = &MsaContribRawLayouts(),
    .Printing = MsaContribPrinting(),
    .Locate = {.NameWidth = 25, .NameTitle = "Participant's Name", .CfspColumn = false, .AccountWidth = 15},
    .TextImport = {.AddAmountsOnRollup = true},
    .Efile = {.WriterClass = "TMag5498SA", .TypeOfReturn = "K"},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& MsaContributionDescription()
{
    return kMsaContribDescription;
}
