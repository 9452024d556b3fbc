/*
 * Builds the 1098-T window almost wholly from constant tables: boxes, captions, hints, checks,
 * menu rows and fields are gathered into kTuitionDescription, which TfwT98T passes to
 * TFormTemplate. The tables refer to controls and fields by strings such as pnBox1 or Box1, so a
 * rename has to be made in each table that uses the name. The code proper adds the student
 * instructions: the menu command edits them, BeforeCopyPasses wraps them into InstructionLines,
 * and OwnTokenValue reads that list for the ~INS tokens, so the wrapping must come first.
 */
#include "forms/1098t/FmT98T.h"

#include <QAction>
#include <QScopeGuard>

#include "forms/1098t/RT98T.h"
#include "forms/1098t/RT98TReg.h"
#include "foundation/MainWindowServices.h"
#include "forms/1098t/T98TInstructions.h"
#include "forms/1098t/T98TPrinting.h"
#include "forms/1098t/T98TRawLayouts.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "frame/ReturnRules.h"

namespace {

using enum TBoxKind;
constexpr int kTuitionWidth = 649;

// Two columns right of the student, as the paper form pairs its boxes.
constexpr TBoxRect TuitionCell(int col, int top, int height, int span = 1)
{
    // Only the left edge and width come from the grid, asked for at row 0; the top and height are
    // the caller's, since the rows here differ in height.
    const TBoxRect cell = GridCell(kTuitionWidth, 2, col, 0, span);
    return {cell.Left, top, cell.Width, height};
}
// Each row starts 2 below the end of the one above: 98 + 68 = 166, so box 3 starts at 168, and 168
// + 34 = 202, so boxes 4 and 5 start at 204. A changed height therefore moves the rows beneath it.
// The last row ends at 378, which leaves 28 of ClientArea's 406 for the record buttons.
constexpr int kTuitionRow0 = 98;  // boxes 1 and 2: three caption lines
constexpr int kTuitionRow1 = 168; // box 3
constexpr int kTuitionRow2 = 204; // boxes 4 and 5
constexpr int kTuitionRow3 = 258; // boxes 6 and 10
constexpr int kTuitionRow4 = 312; // box 7
constexpr int kTuitionRow5 = 348; // boxes 8 and 9
constexpr int kTuitionPayments = 68;
constexpr int kTuitionTwoLines = 52;
constexpr int kTuitionMark = 34;
constexpr int kTuitionStudent = 30;

// The year is literal text, here as well as in the box 7 row, box 10's hint, the roll-forward
// caption and the control report's detail lines, so a new year means editing them together.
constexpr const char* kTuitionBox3 = "3 Check if you have changed your reporting method for 2012";
constexpr const char* kTuitionBox7 = "7 Check this box if the amount in box 1 or 2 includes amounts for";
constexpr const char* kTuitionBox8 = "8 Half-time student";
constexpr const char* kTuitionBox9 = "9 Graduate student";

// Rows naming the same panel build up one box: the first gives the panel its rectangle and the
// later ones leave it empty, as with pnBox1's two caption lines and its edit. Caption lines carry
// -1 where the entry controls count from 30 to 39 in box order; box 10 comes last although it
// stands beside box 6.
constexpr TBoxRow kTuitionBoxes[] = {
    {"pnBox1", "lbBox1a", "qualified tuition and", "", CaptionLine, "", TuitionCell(0, kTuitionRow0, kTuitionPayments),
     -1, {}, 0, 0, "1 Payments received for"},
    {"pnBox1", "lbBox1b", "related expenses", "", CaptionLine, "", {}, -1, {}, 0, 0, "1 Payments received for"},
    {"pnBox1", "edBox1", "", "Box1", Amount, "", {}, 30},
    {"pnBox2", "lbBox2a", "qualified tuition and", "", CaptionLine, "", TuitionCell(1, kTuitionRow0, kTuitionPayments),
     -1, {}, 0, 0, "2 Amounts billed for"},
    {"pnBox2", "lbBox2b", "related expenses", "", CaptionLine, "", {}, -1, {}, 0, 0, "2 Amounts billed for"},
    {"pnBox2", "edBox2", "", "Box2", Amount, "", {}, 31},
    {"pnBox3", "chBox3", ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .", "Box3", Check, "",
     TuitionCell(0, kTuitionRow1, kTuitionMark, 2), 32, {}, 0, 0, kTuitionBox3},
    {"pnBox4", "lbBox4", "prior year", "", CaptionLine, "", TuitionCell(0, kTuitionRow2, kTuitionTwoLines), -1, {}, 0, 0,
     "4 Adjustments made for a"},
    {"pnBox4", "edBox4", "", "Box4", Amount, "", {}, 33},
    {"pnBox5", "edBox5", "5 Scholarships or grants", "Box5", Amount, "", TuitionCell(1, kTuitionRow2, kTuitionTwoLines),
     34},
    {"pnBox6", "lbBox6", "or grants for a prior year", "", CaptionLine, "", TuitionCell(0, kTuitionRow3, kTuitionTwoLines),
     -1, {}, 0, 0, "6 Adjustments to scholarships"},
    {"pnBox6", "edBox6", "", "Box6", Amount, "", {}, 35},
    {"pnBox7", "chBox7", "an academic period beginning January-March 2013 . . . . . .", "Box7", Check, "",
     TuitionCell(0, kTuitionRow4, kTuitionMark, 2), 36, {}, 0, 0, kTuitionBox7},
    {"pnBox8", "chHalftime", "", "Halftime", Check, "", TuitionCell(0, kTuitionRow5, kTuitionStudent), 37, {}, 0, 0,
     kTuitionBox8},
    {"pnBox9", "chGraduate", "", "Graduate", Check, "", TuitionCell(1, kTuitionRow5, kTuitionStudent), 38, {}, 0, 0,
     kTuitionBox9},
    {"pnBox10", "edBox10", "10 Reimbursements/Refunds", "Box10", Amount, "",
     TuitionCell(1, kTuitionRow3, kTuitionTwoLines), 39},
};

constexpr TCaptionRow kTuitionHeadCaptions[] = {
    {"pnPayerInformation", "FILER'S name, street address, city, state, ZIP code, and telephone number"},
    {"pnTIN", "STUDENT'S ID Number"},
    {"pnRecipientName", "STUDENT'S name"},
    {"pnAccountNumber", "Service Provider / Acct. No. (see instr.)"},
};

// Every information return's hints, then the filer's and box 10's.
constexpr THintRow kTuitionHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnPayerInformation", 0, "Click here to edit FILER information|"},
    {"memoClientInformation", 0, "Click here to edit FILER information|"},
    {"edBox10", 0,
     "If you are an insurer, enter the total amount of reimbursements or refunds of qualified tuition and related "
     "expenses that you made for the student during 2012.|"},
};

constexpr const char* kTuitionFocusColour[] = {"pnForeign", "pnBox3", "pnBox7", "pnBox8", "pnBox9"};
constexpr const char* kTuitionDropDown[] = {"coState"};

// ---- Saving: payments received or amounts billed, never both ----
constexpr const char* kTuitionPaymentFields[] = {"Box1", "Box2"};
constexpr const char* kTuitionPaymentBoxes[] = {"pnBox1", "pnBox2"};
// The same rule stands again in the verify rows and in the import's line checks; a change to it
// belongs in all three.
constexpr TPlacedSaveCheck kTuitionSaveChecks[] = {
    {TSaveCheckPlace::AfterDuplicateTin,
     {.Kind = TSaveCheckKind::OneAmountOnly,
      .Control = "edBox1",
      .Caption = "Enter either payments received OR amounts billed.\r\n\r\nDo NOT report both!",
      .Fields = kTuitionPaymentFields,
      .Marked = kTuitionPaymentBoxes}},
};

// ---- Menus: the information returns' File head with the student instructions ----
using R = TMenuRule;
// The TfwT98T constructor looks up muMainFileStudentInstructions by this name; renaming the row
// alone would part the command from its handler and status tip.
constexpr TMenuRow kTuitionFileHead[] = {
    {"muMainFileClient", "Client ID + Form", "", false, R::Always},
    {"muMainFileUserInformation", "User Information", "Ctrl+U", false, R::VisibleWithRecords},
    // The instructions print with copy B on the system printer only.
    {.Name = "muMainFileStudentInstructions",
     .Caption = "Student Instructions...",
     .SeparatorAfter = true,
     .Rule = R::Always,
     .PrinterType = 'G'},
    {"muMainFileNew", "New", "Ins", false, R::CanAdd},
    {"muMainFileLocate", "Locate...", "F5", false, R::BrowseRecords},
    {"muMainFileDelete", "Delete... ", "Ctrl+Del", false, R::CanDelete},
    {"muMainFileTotals", "Totals", "F9", true, R::BrowseRecords},
    {"muMainFileSaveChanges", "Save", "F8", false, R::Editing},
    {"muMainFileCancelChanges", "Cancel ", "Ctrl+F8", true, R::Editing},
};

// ---- Verify: payments or billing, adjustments, the student's status ----
qint64 TuitionUnits(TDataSet& row, const char* field)
{
    return row.FieldByName(QLatin1String(field)).AsCurrency();
}
bool TuitionBothPayments(TDataSet& row)
{
    // A negative amount counts as reported too: Box1 = 500 with Box2 = -20 is flagged, 500 with 0
    // is not.
    return TuitionUnits(row, "Box1") != 0 && TuitionUnits(row, "Box2") != 0;
}
bool TuitionNegativeAdjustment(TDataSet& row)
{
    // The minus sign is what gets flagged: an adjustment of 100 is entered as 100, since the
    // message says the IRS already takes it as negative. Zero passes.
    return TuitionUnits(row, "Box4") < 0 || TuitionUnits(row, "Box6") < 0;
}
bool TuitionNoStudentStatus(TDataSet& row)
{
    return !row.FieldByName(QStringLiteral("Halftime")).AsBoolean()
        && !row.FieldByName(QStringLiteral("Graduate")).AsBoolean();
}
constexpr const char* kTuitionBoth = "Report either Box 1 or Box 2, not both";
constexpr TVerifyRow kTuitionVerifyRows[] = {
    {TVerifyRowKind::Own, kTuitionBoth, {}, TuitionBothPayments},
    {TVerifyRowKind::Own, "IRS assumes adjustments to be negative", {}, TuitionNegativeAdjustment},
    {TVerifyRowKind::Own, "A Half-time/Graduate student indicator has not been specified", {},
     TuitionNoStudentStatus},
    {TVerifyRowKind::Negatives, ""},
};

// ---- Text import: payments received or amounts billed, never both ----
constexpr TImportLineCheck kTuitionLineChecks[] = {{TImportCheckKind::BothAmounts, "Box1", kTuitionBoth, nullptr, "Box2"}};

// ---- The fields, in the text import's order ----
// A rolled-up line adds its amounts to the student's return.
constexpr unsigned kTuitionBox = U::RollBox;
// For the four flags' places in the payee record; the amounts follow IrstaxAmounts in
// kTuitionOptions instead, which ties them to the record's year.
constexpr IW kTuitionAlways = IW::Always;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kTuitionFields[] = {
    {"Box1", F::Amount, kTuitionBox, 12, 15, '1'},
    {"Box2", F::Amount, kTuitionBox, 13, 16, '2'},
    // The roll forward takes box 3 from its dialog (RollForward.SetField).
    {"Box3", F::Flag, U::Remembered, 14, 17, 0, "Box3", {550, 550, IX::Flag, kTuitionAlways, '1'}},
    {"Box4", F::Amount, kTuitionBox, 15, 18, '3'},
    {"Box5", F::Amount, kTuitionBox, 16, 19, '4'},
    {"Box6", F::Amount, kTuitionBox, 17, 20, '5'},
    {"Box7", F::Flag, kTuitionBox, 18, 21, 0, "Box7", {549, 549, IX::Flag, kTuitionAlways, '1'}},
    // The payee record's order is half-time, graduate, box 7, box 3: not the boxes'.
    {"Halftime", F::Flag, U::Remembered | kTuitionBox, 19, 22, 0, "Halftime",
     {547, 547, IX::Flag, kTuitionAlways, '1'}},
    {"Graduate", F::Flag, U::Remembered | kTuitionBox, 20, 23, 0, "Graduate",
     {548, 548, IX::Flag, kTuitionAlways, '1'}},
    // Amount code 6 stays zero; box 10 is code 7.
    {"Box10", F::Amount, kTuitionBox, 21, 24, '7'},
};
// The payee record's amounts are of the year the record carries.
constexpr TFieldTableOptions kTuitionOptions{.RollCfsp = false, .IrstaxAmounts = IW::AmountsOfYear};

// The reports are held by address: T98TControlReport and T98TRegister return references to
// constants of their own files, and taking an address does not read the object, so the order in
// which those statics are built does not matter here. The field table supplies the amount codes,
// which are not the box numbers: Box4 goes out as 3, Box6 as 5, Box10 as 7.
const TFormDescription kTuitionDescription = WithFieldTable<kTuitionFields, kTuitionOptions>({
    .Identity = {.Row = 20,
                 .DesignCaption = "1098-T",
                 .OmbCaption = "OMB No. 1545-1574",
                 .PayerTinCaption = "FILER'S Federal ID Number",
                 .ClientArea = QSize(kTuitionWidth, 406), // the record buttons below boxes 8 and 9
                 .FirstAmountBox = "edBox1",
                 .Customize = false,
                 .FocusColourBoxes = kTuitionFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 8,
                 .Name1OrderCaption = "Student Name",
                 .Hints = kTuitionHints,
                 .HeadCaptions = kTuitionHeadCaptions,
                 .W9Form = "W-9S"},
    .Window = {.ClassName = QLatin1StringView("TfwT98T"),
               .FormCode = QLatin1StringView("8"),
               .PayeeWordId = 541,
               .MenuPosition = 3,
               .RangeNameLabel = QLatin1StringView("Student's Name")},
    .Boxes = kTuitionBoxes,
    .Rules = {.DefaultTinType = "SSN", .TinTypeFromLastRow = false, .PlacedSaveChecks = kTuitionSaveChecks},
    .Entry = {.DropDownCombos = kTuitionDropDown},
    .ControlReport = &T98TControlReport(),
    .Register = &T98TRegister(),
    .Verify = {.Rows = kTuitionVerifyRows},
    .RawLayouts = &T98TRawLayouts(),
    .Printing = T98TPrinting(),
    .Locate = {.NameWidth = 25, .NameTitle = "Student's Name", .CfspColumn = false},
    // The dialog's third box says whether the reporting method changed this year.
    .RollForward = {.ThirdBoxCaption = "Check if you have changed your reporting method for 2012",
                    .ThirdBoxHelp = 2400,
                    .SetField = "Box3"},
    .TextImport = {.AddAmountsOnRollup = true, .LineChecks = kTuitionLineChecks},
    .Efile = {.WriterClass = "TMag1098T", .TypeOfReturn = "8"},
    .Columns = {.Cfsp = false},
    .Head = RecipientBoxesAccountUpper(TEmailPicture::Plain),
    .Menus = {.FileHead = kTuitionFileHead},
});

} // namespace

const TFormDescription& T98TDescription()
{
    return kTuitionDescription;
}

TfwT98T::TfwT98T(QWidget* parent) : TFormTemplate(kTuitionDescription, parent)
{
    ConnectOwnItem("muMainFileStudentInstructions", [this] { muMainFileStudentInstructionsClick(); });
    if (QAction* item = MenuItem(QStringLiteral("muMainFileStudentInstructions")))
        item->setStatusTip(QStringLiteral("Additional Copy B instructions"));
}

void TfwT98T::muMainFileStudentInstructionsClick()
{
    // The page is requested before EditCurrentClient, which takes no argument to say where to
    // open. Without a main window the request is skipped and the edit still runs.
    if (auto* main = MainWindow())
        main->RequestClientDialogPage(TClientDialogRequest::Instructions1098T, true);
    EditCurrentClient();
    RefreshFilerHeader();
}

void TfwT98T::PrepareInstructionLines()
{
    InstructionLines.clear();
    // The guard runs when the function is left, after the assignment below, so its 30 blanks
    // follow the wrapped lines: 4 lines give 34 entries, no text gives 30. Appended directly at
    // this point, they would be lost when the list is replaced.
    const auto pad = qScopeGuard([this] {
        for (int i = 0; i < 30; ++i)
            InstructionLines << QString();
    });
    InstructionLines = WrapInstructionLines(TReturnRules::ClientText(QStringLiteral("1098TInstructions")),
                                            InstructionLinesFont());
}

bool TfwT98T::BeforeCopyPasses(bool /*singleRecord*/)
{
    // Wrapped again for each run because the text may have been edited since; it belongs to the
    // client, not to a single return, so singleRecord makes no difference.
    PrepareInstructionLines();
    return true;
}

QString TfwT98T::OwnTokenValue(const QString& token)
{
    static const QLatin1StringView prefix("~INS");
    if (!token.startsWith(prefix))
        return token;
    bool ok = false;
    const int line = token.mid(prefix.size()).toInt(&ok);
    // Lines count from 1: ~INS0, ~INSX and numbers above kInstructionLinesPrinted come back
    // unchanged.
    if (!ok || line < 1 || line > kInstructionLinesPrinted)
        return token;
    // ~INS3 reads entry 2. QStringList::value gives an empty string past the end of the list, so a
    // short list yields a blank line instead of failing.
    return InstructionLines.value(line - 1);
}

#include "moc_FmT98T.cpp"
