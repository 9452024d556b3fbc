/*
 * Places W-2 and W-3 values as plain characters on continuous and laser forms. Small constexpr
 * helpers turn a position and a column name into one TRawItem, the tables list the items of one
 * paper, and kW2RawLayouts joins the tables with the page measures by which they are repeated.
 * Positions are rows and columns of characters, given for the first form only. The tables hold no
 * record values: the kind of an item says whether its value comes from the W-2, the client or the
 * window's W-3 totals.
 */
#include "forms/w2/W2RawLayouts.h"

// Named, not anonymous: the unity build joins this file with the other W-2
// sources, whose tables use names of the same kind.
namespace W2RawRows {

// Amount pictures by their width in characters.
constexpr const char* kW2Mask14 = RawMask11;
// These names count characters, the RawMask names count the digits before the point: ten digits,
// the point and two decimals make 13. The same step of three holds for the other masks of this
// group.
constexpr const char* kW2Mask13 = RawMask10;
constexpr const char* kW2Mask12 = RawMask9;
// On the left-hand form a box 12 amount runs from column 42 through 52, inside the 54 columns by
// which the right-hand form is moved over.
constexpr const char* kW2Mask11 = RawMask8;
// With the 11-wide mask it fills the right-hand form's state lines, leaving one blank between
// amounts: 28 + 11 = 39, next at 40; 40 + 10 = 50, next at 51; 51 + 11 = 62, next at 63; 63 + 10 =
// 73, locality at 74.
constexpr const char* kW2Mask10 = RawMask7;
// Parted by |, not by the commas of the image tokens, and matched by place with kW2ReissueTexts,
// first flag to first text. Both lists need the same number of parts.
constexpr const char* kW2ReissueFlags = "Corrected|Reissue";
constexpr const char* kW2ReissueTexts = "- CORRECTED -|** REISSUED **";

// Names two flags of the W-2 and not the number's own column, which the kind implies. The image
// token ~A names the same two flags, so keep both in step.
constexpr TRawItem W2Ssn(double row, double column)
{
    return {row, column, TRawItemKind::KeepBlankTin, "ThirdPartySickPay|AppliedFor"};
}
// Names a client flag where W2Ssn names flags of the W-2. The W-3 tables use this helper too, so a
// change here reaches both forms.
constexpr TRawItem W2EmployerId(double row, double column)
{
    return {row, column, TRawItemKind::ClientKeepBlankTin, "W3ThirdPartySickPayPayer"};
}
// The cut keeps neighbours apart: on the right-hand form the first name and initial start at 7 and
// 17 characters end before 24, with the last name at 26; that one ends before 43, with the suffix
// at 44. A single field, such as LastName, can be passed too.
constexpr TRawItem W2Joined(double row, double column, const char* fields, int cut)
{
    return {row, column, TRawItemKind::Joined, fields, cut};
}
// "- CORRECTED -" when Corrected, else the reissue text when Reissue.
constexpr TRawItem W2Reissue(double row, double column, const char* texts = kW2ReissueTexts)
{
    // The four-up passes texts of its own, which must keep the order of the flags.
    return {.Row = row, .Column = column, .Kind = TRawItemKind::FirstFlagText, .Field = kW2ReissueFlags, .Texts = texts};
}
// Box 14 lines of the left-hand form: one column left when 15 characters long.
constexpr TRawItem W2Box14(double row, const char* field)
{
    // The seventh member, a line number in W2Street, is a text length here: 14 characters start at
    // column 40, but 15 start at 39 and so still end at 53, before the right-hand form begins.
    return {row, 40, TRawItemKind::FullTextLeft, field, 0, "", 15};
}
// The line picks one of the recipient's address lines. The left-hand form prints three and cuts
// the first two at 34 characters, so they end at column 37, before box 12 at 40; the right-hand
// form prints four and passes no cut.
constexpr TRawItem W2Street(double row, double column, int line, int cut = 0)
{
    return {row, column, TRawItemKind::RecipientLine, "", cut, "", line};
}
// RawMaskShapeA is no fixed picture but the first mask of the TRawShapeRow in use, so one item
// table serves both paper widths. RawMaskShapeB is the second mask, for box 12, and RawCutShape
// the locality width. On 1-wide paper Wages takes 15 characters from column 47 and ends before
// Federal at 64.
constexpr TRawItem W2ShapeAmount(double row, double column, const char* field)
{
    return RawAmount(row, column, field, RawMaskShapeA);
}

// Two columns share one box; all four W-2 item tables name them through this constant.
constexpr const char* kW2Nonqual = "Nonqual|NonqualNot457";

// The left-hand form, printed on 2-wide paper only.
constexpr TRawItem kW2LeftItems[] = {
    W2Ssn(1, 12),
    RawAmount(1, 24, "Wages", kW2Mask14),
    RawAmount(1, 39, "Federal", kW2Mask14),
    W2EmployerId(3, 7),
    RawAmount(3, 24, "SSWages", kW2Mask14),
    RawAmount(3, 39, "SSTax", kW2Mask14),
    RawFlag(5, 5, "StatutoryEmployee"),
    RawAmount(5, 24, "MDWages", kW2Mask14),
    RawAmount(5, 39, "MDTax", kW2Mask14),
    RawFlag(7, 4, "RetirementPlan"),
    RawFlag(7, 7, "ThirdPartySickPay"),
    RawAmount(7, 9, kW2Nonqual, kW2Mask14),
    RawAmount(7, 24, "SSTips", kW2Mask14),
    RawAmount(7, 39, "AllTips", kW2Mask14),
    RawClientText(9, 4, "Name1", 35),
    RawAmount(9, 39, "DepCare", kW2Mask14),
    RawClientText(10, 4, "Street1", 35),
    {.Row = 11,
     .Column = 4,
     .Kind = TRawItemKind::ClientCityLine,
     .Field = "ZipExt",
     .Cut = 35,
     .Line = 40,
     .CityCut = 20},
    RawPadded(11, 40, "B12Code1", 2),
    RawNonZero(11, 42, "B12Amt1", kW2Mask11),
    RawText(13, 15, "Control"),
    RawPadded(13, 40, "B12Code2", 2),
    RawNonZero(13, 42, "B12Amt2", kW2Mask11),
    RawText(15, 4, "EmployeeFullName", 34),
    RawPadded(15, 40, "B12Code3", 2),
    RawNonZero(15, 42, "B12Amt3", kW2Mask11),
    W2Street(16, 4, 1, 34),
    W2Street(17, 4, 2, 34),
    RawPadded(17, 40, "B12Code4", 2),
    RawNonZero(17, 42, "B12Amt4", kW2Mask11),
    W2Street(18, 4, 3),
    W2Box14(19, "B14Line1"),
    RawText(20, 4, "State1ToPrint"),
    RawText(20, 9, "PayerState1Number"),
    RawAmount(20, 25, "State1Wages", kW2Mask13),
    W2Box14(20, "B14Line2"),
    W2Box14(21, "B14Line3"),
    RawText(22, 4, "State2ToPrint"),
    RawText(22, 9, "PayerState2Number"),
    RawAmount(22, 25, "State2Wages", kW2Mask13),
    W2Reissue(22, 40),
    RawAmount(24, 4, "State1Tax", kW2Mask10),
    RawAmount(24, 15, "Local1Wages", kW2Mask14),
    RawAmount(24, 30, "Local1Tax", kW2Mask12),
    RawText(24, 45, "Local1"),
    RawAmount(26, 4, "State2Tax", kW2Mask10),
    RawAmount(26, 15, "Local2Wages", kW2Mask14),
    RawAmount(26, 30, "Local2Tax", kW2Mask12),
    RawText(26, 45, "Local2"),
};

// The right-hand form (the only one on 1-wide paper), at its base columns.
constexpr TRawItem kW2RightItems[] = {
    W2Ssn(1, 26),
    W2EmployerId(3, 20),
    W2ShapeAmount(3, 47, "Wages"),
    W2ShapeAmount(3, 64, "Federal"),
    RawPayer(5, 7, 1),
    W2ShapeAmount(5, 47, "SSWages"),
    W2ShapeAmount(5, 64, "SSTax"),
    RawPayer(6, 7, 2),
    RawPayer(7, 7, 3),
    W2ShapeAmount(7, 47, "MDWages"),
    W2ShapeAmount(7, 64, "MDTax"),
    RawPayer(8, 7, 4),
    RawPayer(9, 7, 5),
    W2ShapeAmount(9, 47, "SSTips"),
    W2ShapeAmount(9, 64, "AllTips"),
    RawText(11, 20, "Control"),
    W2ShapeAmount(11, 64, "DepCare"),
    W2Joined(13, 7, "FirstName|MiddleInitial", 17),
    W2Joined(13, 26, "LastName", 17),
    RawText(13, 44, "Suffix"),
    W2ShapeAmount(13, 47, kW2Nonqual),
    RawText(13, 66, "B12Code1"),
    RawNonZero(13, 69, "B12Amt1", RawMaskShapeB),
    W2Street(15, 7, 1),
    RawFlag(15, 49, "StatutoryEmployee"),
    RawFlag(15, 54, "RetirementPlan"),
    RawFlag(15, 59, "ThirdPartySickPay"),
    RawText(15, 66, "B12Code2"),
    RawNonZero(15, 69, "B12Amt2", RawMaskShapeB),
    W2Street(16, 7, 2),
    W2Street(17, 7, 3),
    RawText(17, 48, "B14Line1"),
    RawText(17, 66, "B12Code3"),
    RawNonZero(17, 69, "B12Amt3", RawMaskShapeB),
    W2Street(18, 7, 4),
    RawText(18, 48, "B14Line2"),
    RawText(19, 48, "B14Line3"),
    RawText(19, 66, "B12Code4"),
    RawNonZero(19, 69, "B12Amt4", RawMaskShapeB),
    W2Reissue(20, 49),
    RawText(22, 7, "State1ToPrint"),
    RawText(22, 12, "PayerState1Number"),
    RawAmount(22, 28, "State1Wages", kW2Mask11),
    RawAmount(22, 40, "State1Tax", kW2Mask10),
    RawAmount(22, 51, "Local1Wages", kW2Mask11),
    RawAmount(22, 63, "Local1Tax", kW2Mask10),
    RawText(22, 74, "Local1", RawCutShape),
    RawText(24, 7, "State2ToPrint"),
    RawText(24, 12, "PayerState2Number"),
    RawAmount(24, 28, "State2Wages", kW2Mask11),
    RawAmount(24, 40, "State2Tax", kW2Mask10),
    RawAmount(24, 51, "Local2Wages", kW2Mask11),
    RawAmount(24, 63, "Local2Tax", kW2Mask10),
    RawText(24, 74, "Local2", RawCutShape),
};

// The right-hand form's masks and locality width: the 1-wide form, and the
// 2-wide form by its column offset, so its right edge stays in one column.
constexpr TRawShapeRow kW2OneWide = {"000000000000.00;(0000000000.00)", "00000000.00;(000000.00)", 7};
// The place of a row is its key, so the order matters. From the first row to the third, both masks
// and the locality grow by one character each time: 14, 9 and 4, then 15, 10 and 5, then 16, 11
// and 6. The last row widens only the locality, to 7. The narrowest box 12 mask holds six digits
// before the point, or four in parentheses.
constexpr TRawShapeRow kW2TwoWide[] = {
    {"00000000000.00;(000000000.00)", "000000.00;(0000.00)", 4},
    {"000000000000.00;(0000000000.00)", "0000000.00;(00000.00)", 5},
    {"0000000000000.00;(00000000000.00)", "00000000.00;(000000.00)", 6},
    {"0000000000000.00;(00000000000.00)", "00000000.00;(000000.00)", 7},
};

// The four-up's employer block, its lines closed up.
constexpr TRawItem W2EmployerLine(double row, double column, int line)
{
    // Because the block is closed up, a line number does not stand for a fixed part of the
    // address: what prints at row 12.9 depends on which lines before it are empty.
    return {row, column, TRawItemKind::EmployerLine, "", 0, "", line};
}

// Two forms a page: rows of the top form.
constexpr TRawItem kW2LaserItems[] = {
    W2Ssn(3.65, 22),
    W2EmployerId(5.65, 18),
    RawPayer(7.65, 5, 1),
    RawPayer(8.65, 5, 2),
    RawPayer(9.65, 5, 3),
    RawPayer(10.65, 5, 4),
    RawPayer(11.65, 5, 5),
    RawText(13.5, 18, "Control"),
    RawAmount(5.75, 45, "Wages", RawMask11),
    RawAmount(5.75, 62, "Federal", RawMask11),
    RawAmount(7.75, 45, "SSWages", RawMask11),
    RawAmount(7.75, 62, "SSTax", RawMask11),
    RawAmount(9.75, 45, "MDWages", RawMask11),
    RawAmount(9.75, 62, "MDTax", RawMask11),
    RawAmount(11.75, 45, "SSTips", RawMask11),
    RawAmount(11.75, 62, "AllTips", RawMask11),
    RawAmount(13.75, 62, "DepCare", RawMask11),
    {15.65, 5, TRawItemKind::NameInitial, "FirstName|MiddleInitial", 14},
    RawText(15.65, 22, "LastName", 18),
    RawText(15.65, 40.5, "Suffix"),
    RawAmount(15.75, 45, kW2Nonqual, RawMask11),
    RawText(15.75, 63, "B12Code1"),
    RawNonZero(15.75, 66, "B12Amt1", RawMask8),
    RawText(17.75, 63, "B12Code2"),
    RawNonZero(17.75, 66, "B12Amt2", RawMask8),
    RawText(19.75, 63, "B12Code3"),
    RawNonZero(19.75, 66, "B12Amt3", RawMask8),
    RawText(21.75, 63, "B12Code4"),
    RawNonZero(21.75, 66, "B12Amt4", RawMask8),
    RawRecipient(17.9, 5, 1),
    RawRecipient(18.9, 5, 2),
    RawRecipient(19.9, 5, 3),
    RawRecipient(20.9, 5, 4),
    RawFlag(17.75, 46, "StatutoryEmployee"),
    RawFlag(17.75, 51, "RetirementPlan"),
    RawFlag(17.75, 56, "ThirdPartySickPay"),
    RawText(19.75, 45, "B14Line1"),
    RawText(20.75, 45, "B14Line2"),
    RawText(21.75, 45, "B14Line3"),
    W2Reissue(22.75, 45),
    RawText(24.65, 3.5, "State1ToPrint"),
    RawText(24.65, 8, "PayerState1Number"),
    RawAmount(24.65, 25, "State1Wages", RawMask8),
    RawAmount(24.65, 37, "State1Tax", RawMask7),
    RawAmount(24.65, 48, "Local1Wages", RawMask8),
    RawAmount(24.65, 60, "Local1Tax", RawMask7),
    RawText(24.65, 71, "Local1"),
    RawText(26.55, 3.5, "State2ToPrint"),
    RawText(26.55, 8, "PayerState2Number"),
    RawAmount(26.55, 25, "State2Wages", RawMask8),
    RawAmount(26.55, 37, "State2Tax", RawMask7),
    RawAmount(26.55, 48, "Local2Wages", RawMask8),
    RawAmount(26.55, 60, "Local2Tax", RawMask7),
    RawText(26.55, 71, "Local2"),
};

// The four-up: rows and columns of the top-left quadrant.
constexpr TRawItem kW2LaserFourUpItems[] = {
    W2Ssn(5.25, 3),
    RawAmount(4.9, 15, "Wages", RawMask9),
    RawAmount(4.9, 28, "Federal", RawMask9),
    RawAmount(6.9, 15, "SSWages", RawMask9),
    RawAmount(6.9, 28, "SSTax", RawMask9),
    W2EmployerId(8.25, 3),
    RawAmount(8.9, 15, "MDWages", RawMask9),
    RawAmount(8.9, 28, "MDTax", RawMask9),
    W2EmployerLine(10.9, 3, 1),
    W2EmployerLine(11.9, 3, 2),
    W2EmployerLine(12.9, 3, 3),
    W2EmployerLine(13.9, 3, 4),
    W2EmployerLine(14.9, 3, 5),
    RawText(16.5, 17, "Control"),
    W2Reissue(18, 25, "- CORRECTED -|REISSUED STATEMENT"),
    RawText(19, 3, "EmployeeFullName"),
    RawRecipient(20, 3, 1),
    RawRecipient(21, 3, 2),
    RawRecipient(22, 3, 3),
    RawRecipient(23, 3, 4),
    RawAmount(24.9, 2, "SSTips", RawMask11),
    RawAmount(24.9, 14, "AllTips", RawMask11),
    RawAmount(26.9, 2, "DepCare", RawMask11),
    RawAmount(26.9, 14, kW2Nonqual, RawMask11),
    RawText(26.9, 28, "B12Code1"),
    RawNonZero(26.9, 29, "B12Amt1", RawMask11),
    RawText(28.9, 28, "B12Code2"),
    RawNonZero(28.9, 29, "B12Amt2", RawMask11),
    RawText(30.9, 28, "B12Code3"),
    RawNonZero(30.9, 29, "B12Amt3", RawMask11),
    RawText(32.9, 28, "B12Code4"),
    RawNonZero(32.9, 29, "B12Amt4", RawMask11),
    RawFlag(28.9, 5, "StatutoryEmployee"),
    RawFlag(30.9, 5, "RetirementPlan"),
    RawFlag(32.9, 5, "ThirdPartySickPay"),
    RawText(28.9, 14, "B14Line1"),
    RawText(29.9, 14, "B14Line2"),
    RawText(30.9, 14, "B14Line3"),
    RawText(34.2, 1.4, "State1ToPrint"),
    RawText(34.2, 4, "PayerState1Number"),
    RawAmount(34.2, 17, "State1Wages", RawMask11),
    RawAmount(34.2, 29, "State1Tax", RawMask11),
    RawAmount(37.9, 2, "Local1Wages", RawMask11),
    RawAmount(37.9, 15, "Local1Tax", RawMask11),
    RawText(37.9, 30, "Local1"),
    RawText(35.2, 1.4, "State2ToPrint"),
    RawText(35.2, 4, "PayerState2Number"),
    RawAmount(35.2, 17, "State2Wages", RawMask11),
    RawAmount(35.2, 29, "State2Tax", RawMask11),
    RawAmount(38.9, 2, "Local2Wages", RawMask11),
    RawAmount(38.9, 15, "Local2Tax", RawMask11),
    RawText(38.9, 30, "Local2"),
};

// ---- The W-3 ----
constexpr TRawItem W3Is(double row, double column, const char* field, const char* value)
{
    // Field takes the client column and Texts the letter it is compared with. The boxes of one
    // group have different letters, so at most one of them is marked.
    return {.Row = row, .Column = column, .Kind = TRawItemKind::ClientValueMark, .Field = field, .Texts = value};
}
// The letters R, M, A, F, X, H and Q are also those that kW3Tokens in W2Printing.cpp compares with
// this column; change both together, or the two ways of printing a W-3 would disagree.
constexpr TRawItem W3Type(double row, double column, const char* value)
{
    return W3Is(row, column, "W2TypeOfEmployer", value);
}
// F is a letter of this group and of W3Type as well. The two helpers read different columns, so
// the letter alone does not tell which box is meant.
constexpr TRawItem W3Kind(double row, double column, const char* value)
{
    return W3Is(row, column, "W2KindOfEmployer", value);
}
// The window supplies the text under its token; ~C, ~13, ~15 and ~15.1 are the Own tokens of
// kW3Tokens too. The continuous form cuts ~13 at 20 characters, so it runs from column 39 through
// 58.
constexpr TRawItem W3Own(double row, double column, const char* token, int cut = 0)
{
    return {row, column, TRawItemKind::OwnText, token, cut};
}
// The box is the key of a window total, such as 1 or 12A, spelled as for the OwnAmount tokens in
// W2Printing.cpp. Boxes 16 and 17 of the continuous form pass the 13-wide mask in place of the
// default.
constexpr TRawItem W3Box(double row, double column, const char* box, const char* mask = kW2Mask14)
{
    return {row, column, TRawItemKind::OwnAmount, box, 0, mask};
}
constexpr TRawItem W3OtherEin(double row, double column)
{
    return {row, column, TRawItemKind::ClientEin, "W3OtherEIN"};
}
// The one amount of the W-3 tables that comes from the client and not from the window's totals, so
// it does not go through W3Box.
constexpr TRawItem W3SickPayWithheld(double row, double column)
{
    return {row, column, TRawItemKind::ClientAmount, "W3ThirdPartySickPayWH", 0, kW2Mask14};
}
constexpr const char* kW3SickPayPayer = "W3ThirdPartySickPayPayer";

// On a laser page of 6 lines an inch.
constexpr TRawItem kW3LaserItems[] = {
    W3Type(5.9, 14.5, "R"),  W3Type(5.9, 19.5, "M"),  W3Type(5.9, 24.5, "A"),  W3Type(5.9, 29.5, "F"),
    W3Type(7.9, 14.5, "X"),  W3Type(7.9, 19.5, "H"),  W3Type(7.9, 24.5, "Q"),
    W3Kind(5.9, 48.5, "N"),  W3Kind(5.9, 55.5, "T"),  W3Kind(7.9, 48.5, "S"),  W3Kind(7.9, 55.5, "Y"),
    W3Kind(7.9, 63.5, "F"),  RawClientFlag(7.9, 72.5, kW3SickPayPayer),
    W3Own(9.8, 8, "~C"),     RawClientText(9.8, 22, "W2EstablishmentNumber"),
    W3Box(9.8, 40, "1"),     W3Box(9.8, 61, "2"),
    W2EmployerId(11.8, 12),  W3Box(11.8, 40, "3"), W3Box(11.8, 61, "4"),
    RawPayer(13.8, 3, 1, 37), W3Box(13.8, 40, "5"), W3Box(13.8, 61, "6"),
    RawPayer(15.8, 3, 2, 37), W3Box(15.8, 40, "7"), W3Box(15.8, 61, "8"),
    RawPayer(16.8, 3, 3, 37), RawPayer(17.8, 3, 4, 37), RawPayer(18.8, 3, 5, 37),
    W3Box(17.8, 61, "10"),   W3Box(19.8, 40, "11"), W3Box(19.8, 61, "12A"),
    W3OtherEin(21.8, 12),    W3Own(21.8, 35, "~13"),
    W3Own(23.8, 5, "~15"),   W3Own(23.8, 12, "~15.1"), W3SickPayWithheld(23.8, 40),
    W3Box(25.8, 3, "16"),    W3Box(25.8, 19, "17"), W3Box(25.8, 40, "18"), W3Box(25.8, 61, "19"),
    RawClientText(27.8, 4, "Contact"), RawClientText(27.8, 37.5, "Telephone"),
    RawClientText(29.8, 4, "EMail"),   RawClientText(29.8, 37.5, "Fax"),
};

// On continuous forms, line by line and left to right.
constexpr TRawItem kW3DotMatrixItems[] = {
    W3Type(3, 18, "R"), W3Type(3, 23, "M"), W3Type(3, 28, "A"), W3Type(3, 33, "F"),
    W3Kind(3, 52, "N"), W3Kind(3, 59, "T"),
    W3Type(5, 18, "X"), W3Type(5, 23, "H"), W3Type(5, 28, "Q"),
    W3Kind(5, 52, "S"), W3Kind(5, 59, "Y"), W3Kind(5, 67, "F"), RawClientFlag(5, 76, kW3SickPayPayer),
    W3Own(7, 12, "~C"), RawClientText(7, 27, "W2EstablishmentNumber"), W3Box(7, 42, "1"), W3Box(7, 64, "2"),
    W2EmployerId(9, 15), W3Box(9, 42, "3"), W3Box(9, 64, "4"),
    RawClientText(11, 7, "Name1", 30), W3Box(11, 42, "5"), W3Box(11, 64, "6"),
    RawClientText(13, 7, "Name2", 30), W3Box(13, 42, "7"), W3Box(13, 64, "8"),
    RawClientText(14, 7, "Street1", 30),
    RawClientText(15, 7, "Street2", 30), W3Box(15, 64, "10"),
    // No ZIP extension here.
    {.Row = 16, .Column = 7, .Kind = TRawItemKind::ClientCityLine, .Field = "", .Cut = 30, .Line = 32, .CityCut = 20},
    W3Box(17, 42, "11"), W3Box(17, 64, "12A"),
    W3OtherEin(19, 15), W3Own(19, 39, "~13", 20),
    W3Own(21, 8, "~15"), W3Own(21, 15, "~15.1"), W3SickPayWithheld(21, 42),
    W3Box(23, 7, "16", kW2Mask13), W3Box(23, 23, "17", kW2Mask13), W3Box(23, 42, "18"), W3Box(23, 64, "19"),
    RawClientText(25, 8, "Contact"), RawClientText(25, 43, "Telephone"),
    RawClientText(27, 8, "EMail"), RawClientText(27, 43, "Fax"),
};

// The alignment test: "X" fills, 9,999.99 in every amount, the client's state.
constexpr TRawAlignmentText kW2AlignmentTexts[] = {
    {"LastName", "XXXXXXXXXXXXXXXXXXXX"},
    {"MiddleInitial", "X"},
    {"FirstName", "XXXXXXXXXXXXXXX"},
    {"Street", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"Street2", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"City", "XXXXXXXXXXXXXXXXXXX"},
    {"Control", "XXXXXXXXXX"},
    {"TINType", "SSN"},
    {"TIN", "000000000"},
    {"B12Code1", "X"},
    {"B12Code2", "X"},
    {"B12Code3", "X"},
    {"B12Code4", "X"},
    {"B14Line1", "XXXXXXXXXXXXXXX"},
    {"B14Line2", "XXXXXXXXXXXXXXX"},
    {"B14Line3", "XXXXXXXXXXXXXXX"},
    {"Local1", "XXXXXXX"},
    {"Local2", "XXXXXXX"},
};
// Box 12 needs a non-zero test amount, since RawNonZero would otherwise leave its place empty and
// the column could not be checked. NonqualNot457 is not filled: Nonqual already gives a value to
// the box they share.
constexpr const char* kW2AlignmentAmounts[] = {
    "Wages",  "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips", "DepCare", "Nonqual",
    "B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4", "State1Wages", "State1Tax", "State2Wages", "State2Tax",
    "Local1Wages", "Local1Tax", "Local2Wages", "Local2Tax"};
// ThirdPartySickPay is not set. W2Ssn names that flag besides the check box, so setting it would
// touch the SSN as well.
constexpr const char* kW2AlignmentFlags[] = {"StatutoryEmployee", "RetirementPlan"};
constexpr const char* kW2AlignmentFalse[] = {"Foreign"};
// These are the stored columns, while the items print State1ToPrint and State2ToPrint.
constexpr const char* kW2AlignmentStates[] = {"State1", "State2"};

// Two forms of 33 lines make a page of 66, so the SSN of the lower laser form falls at row 3.65 +
// 33 = 36.65. The four-up counts the sheet as one form and repeats its quadrant 44 rows down and
// 41.9 columns across: Wages at row 4.9, column 15 recurs at column 56.9 and, in the lower half,
// at row 48.9. On 2-wide continuous paper the right-hand items move over by 54, so base column 7
// becomes 61 before any column offset.
const TRawLayouts kW2RawLayouts = {
    .DotMatrix = {.LinesPerForm = 33,
                  .FormsPerPage = 2,
                  .Items = kW2RightItems,
                  .Form1096 = {},
                  .LeftItems = kW2LeftItems,
                  .AcrossShift = 54,
                  .OneAcross = kW2OneWide,
                  .TwoAcrossByMargin = kW2TwoWide,
                  .StreetAddressForeign = "ForeignStatePostalCC|ForeignCountry"},
    .Laser = {.LinesPerForm = 33, .FormsPerPage = 2, .Items = kW2LaserItems, .Form1096 = {}},
    .LaserFourUp = {.LinesPerForm = 66,
                    .FormsPerPage = 1,
                    .Items = kW2LaserFourUpItems,
                    .Form1096 = {},
                    .QuadrantRows = 44,
                    .QuadrantColumns = 41.9},
    .Alignment = {.Texts32 = {},
                  .Flags = kW2AlignmentFlags,
                  .Texts = kW2AlignmentTexts,
                  .Amounts = kW2AlignmentAmounts,
                  .FalseFlags = kW2AlignmentFalse,
                  .ClientStates = kW2AlignmentStates},
    .LaserSummary = kW3LaserItems,
    .DotMatrixSummary = kW3DotMatrixItems,
};

} // namespace W2RawRows

const TRawLayouts& W2RawLayouts()
{
    // SetW2Outputs stores the address of this object in the form description, so it has to stay at
    // namespace scope and must not become a local.
    return W2RawRows::kW2RawLayouts;
}
