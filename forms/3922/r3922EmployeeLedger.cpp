/*
 * Describes the employee's 3922 statement as data: the title block, nine columns, a memo and two
 * columns of instructions, all measured from fixed positions. The tables feed one constant layout,
 * which Tqr3922EmployeeLedger passes to the general employee ledger together with the returns.
 * Nothing is computed here, so the positions have to be kept from overlapping by hand.
 */
#include "forms/3922/r3922EmployeeLedger.h"

namespace {


// The titles run from top to bottom and end at 1.833, above the page number at 2.115. A further
// line has to fit into that gap or push the boxes below it down.
constexpr TLedgerTitle kLedger3922Titles[] = {
    {0.083, 10, "OMB No. 1545-2129"},
    {0.271, 14, "2012 Form 3922"},
    {0.521, 10, "Transfer of Stock"},
    {0.708, 10, "Acquired Through"},
    {0.906, 10, "an Employee"},
    {1.094, 10, "Stock Purchase Plan"},
    {1.281, 10, "Under Section 423(c)"},
    {1.583, 14, "Copy B"},
    {1.833, 10, "For Employee"},
};

// Where the flag is true the position is the column's right edge, otherwise its left. Box 8 at
// 7.240 and 0.85 wide thus begins at 6.39; taken as a left edge it would run to 8.09, past the
// instructions' right edge at 7.459. Box 8 alone prints nothing for zero, as its instruction
// promises a blank box.
constexpr TLedgerColumn kLedger3922Columns[] = {
    {{"", "", "Corr"}, "CorrectedG", TLedgerValue::Correction, 0.052, false, 0.4},
    {{"1. Date", "Option", "Granted"}, "OptionGranted", TLedgerValue::Date, 0.458, false, 0.8},
    {{"2. Date", "Option", "Exercised"}, "OptionExercised", TLedgerValue::Date, 1.271, false, 0.8},
    {{"3. FMV", "on Date", "Granted"}, "FMVG", TLedgerValue::Money, 2.584, true, 0.85},
    {{"4. FMV", "on Date", "Exercised"}, "FMVE", TLedgerValue::Money, 3.510, true, 0.85},
    {{"5. Exercise", "Price", "Per Share"}, "SharePrice", TLedgerValue::Money, 4.386, true, 0.85},
    {{"6. Number", "of Shares", "Transferred"}, "SharesTransferred", TLedgerValue::Shares, 5.480, true, 1.0},
    {{"7. Date", "Title", "Transferred"}, "TransferDate", TLedgerValue::Date, 5.771, false, 0.8},
    {{"8. Discount", "Price", "Per Share"}, "SharePriceDetermined", TLedgerValue::MoneyOrNothing, 7.240, true, 0.85},
};

constexpr const char* kLedger3922Memo =
    "This is important tax information and is being furnished to the Internal Revenue Service.";

// The pieces join into one string, and only \n ends a paragraph. A piece broken in the middle of a
// sentence keeps its trailing space, or two words would run together.
constexpr const char* kLedger3922Left =
    "INSTRUCTIONS FOR EMPLOYEE\n"
    "You have received this form because your employer transferred to you legal title to shares of stock that "
    "you acquired pursuant to the exercise of an option granted under an employee stock purchase plan, and the "
    "exercise price was less than 100 percent of the value of the stock on the date of grant, or was not fixed or "
    "determinable on the date of grant.\n"
    "Do not report the transfer to you of legal title to shares of stock on your income tax return. Keep this "
    "form and use it to figure the gain or loss when you sell or otherwise dispose of the stock. For more "
    "information, see Pub. 525, Taxable and Nontaxable Income.\n"
    "Employee's identification number. For your protection, this form may show only the last four digits of "
    "your identification number. However, your employer has reported your complete identification number to the "
    "IRS.\n"
    "Account number. May show an account or other unique number your employer assigned to distinguish your "
    "account.";

// One paragraph for each of boxes 1 to 8, in the order of the columns; a changed box needs its
// text changed here as well.
constexpr const char* kLedger3922Right =
    "Box 1. Shows the date the option to purchase the stock was granted to you.\n"
    "Box 2. Shows the date you exercised the option to purchase the stock.\n"
    "Box 3. Shows the fair market value (FMV) per share on the date the option was granted.\n"
    "Box 4. Shows the FMV per share on the exercise date.\n"
    "Box 5. Shows the price paid per share on the exercise date.\n"
    "Box 6. Shows the number of shares to which legal title was transferred to you.\n"
    "Box 7. Shows the date legal title of the shares was transferred to you.\n"
    "Box 8. If the exercise price per share was not fixed or determinable on the date entered in box 1, box 8 "
    "shows the exercise price per share determined as if the option was exercised on the date in box 1. If the "
    "exercise price per share was fixed or determinable on the date entered in box 1, box 8 will be blank.";

// The memo ends at 1.635 + 0.417 = 2.052, just above the page number at 2.115. The two instruction
// columns are given as left and right edges, with 0.021 between them.
constexpr TLedgerLayout kLedger3922Layout{
    .FormName = "3922",
    .Titles = kLedger3922Titles,
    .PageNumberTop = 2.115,
    .SharesBoxTop = 2.365,
    .SharesValueTop = 2.604,
    .TinBoxTop = 2.844,
    .TinValueTop = 3.062,
    .Memo = kLedger3922Memo,
    .MemoTop = 1.635,
    .MemoHeight = 0.417,
    .Columns = kLedger3922Columns,
    .SummaryHeight = 2.552,
    .LeftColumn = {0.031, 3.448},
    .RightColumn = {3.469, 7.459},
    .LeftInstructions = kLedger3922Left,
    .RightInstructions = kLedger3922Right,
};

} // namespace

const TLedgerLayout& Ledger3922Layout()
{
    return kLedger3922Layout;
}
