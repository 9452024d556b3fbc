/*
 * Holds the wording and positions of the employee's aggregate statement as constants and gathers
 * them in a single layout. Ledger3921Layout() returns it by reference, and the ledger class in the
 * header passes it to its base class along with the returns to print. Box numbers occur both in
 * the column headings and in the instructions, so the two have to change together.
 */
#include "forms/3921/r3921EmployeeLedger.h"

namespace {


// The first number is the title's top and the second its type size. A title of size 10 is followed
// about 0.188 lower and one of size 14 by 0.25, as from 0.271 to 0.521, so changing a size moves
// every title below it.
constexpr TLedgerTitle kLedger3921Titles[] = {
    {0.083, 10, "OMB No. 1545-2129"},
    {0.271, 14, "2012 Form 3921"},
    {0.521, 10, "Exercise of an Incentive Stock"},
    {0.708, 10, "Option Under Section 422(b)"},
    {0.896, 14, "Copy B"},
    {1.146, 10, "For Employee"},
};

// Where the flag is true the position is the column's right edge: FMV is 1.0 wide and runs from
// 3.042 to 4.042, just clear of the price column ending at 2.959. Elsewhere it is the left edge,
// so the last column ends at 5.521 + 1.937 = 7.458. Of box 6's four lines only Other1 has a
// column.
constexpr TLedgerColumn kLedger3921Columns[] = {
    {{"", "", "Corr"}, "CorrectedG", TLedgerValue::Correction, 0.052, false, 0.4},
    {{"1. Date", "Option", "Granted"}, "OptionGranted", TLedgerValue::Date, 0.458, false, 0.9},
    {{"2. Date", "Option", "Exercised"}, "OptionExercised", TLedgerValue::Date, 1.396, false, 0.9},
    {{"3. Exercise", "Price", "Per Share"}, "SharePrice", TLedgerValue::Money, 2.959, true, 1.0},
    {{"4. FMV", "on Date", "Exercised"}, "FMV", TLedgerValue::Money, 4.042, true, 1.0},
    {{"5. Number", "of Shares", "Transferred"}, "SharesTransferred", TLedgerValue::Shares, 5.156, true, 1.05},
    {{"6. Name of Corporation", "Whose Stock is", "Being Transferred"}, "Other1", TLedgerValue::Upper, 5.521, false, 1.937},
};

// The compiler joins adjacent literals without adding anything, so each piece but the last must
// end in its own blank.
constexpr const char* kLedger3921Memo =
    "This is important tax information and is being furnished to the Internal Revenue Service. If you are "
    "required to file a return, a negligence penalty or other sanction may be imposed on you if this income is "
    "taxable and the Internal Revenue Service determines that it has not been reported.";

constexpr const char* kLedger3921Left =
    "INSTRUCTIONS FOR EMPLOYEE\n"
    "You have received this form because your employer (or transferor) transferred your employer's stock to you "
    "pursuant to your exercise of an incentive stock option (ISO). You must recognize (report) gain or loss on "
    "your tax return for the year in which you sell or otherwise dispose of the stock. Keep this form and use it "
    "to figure the gain or loss. For more information, see Pub. 525, Taxable and Nontaxable Income.\n"
    "Employee's identification number. For your protection, this form may show only the last four digits of "
    "your identification number. However, your employer has reported your complete identification number to the "
    "IRS.";

// Each line break starts a new paragraph: one for the account number, then one for each box from 1
// to 6.
constexpr const char* kLedger3921Right =
    "Account number. May show an account or other unique number your employer or transferor assigned to "
    "distinguish your account.\n"
    "Box 1. Shows the date the option to purchase the stock was granted to you.\n"
    "Box 2. Shows the date you exercised the option to purchase the stock.\n"
    "Box 3. Shows the exercise price per share of the stock.\n"
    "Box 4. Shows the fair market value (FMV) of a share of stock on the date the option was exercised.\n"
    "Box 5. Shows the number of shares of stock transferred to you pursuant to the exercise of the option.\n"
    "Box 6. If the corporation whose stock is being transferred is different from the corporation shown in the "
    "TRANSFEROR boxes, this is the name, address, and employer identification number (EIN) of the corporation "
    "whose stock is being transferred.";

// The instruction columns leave a gap of 0.021 between 3.594 and 3.615, and the right one ends at
// 7.480, just past the last table column. The memo ends at 1.490 + 0.417 = 1.907, within the
// summary height of 1.979, so longer wording has little room to grow.
constexpr TLedgerLayout kLedger3921Layout{
    .FormName = "3921",
    .Titles = kLedger3921Titles,
    .PageNumberTop = 1.500,
    .SharesBoxTop = 1.823,
    .SharesValueTop = 2.062,
    .TinBoxTop = 2.500,
    .TinValueTop = 2.719,
    .Memo = kLedger3921Memo,
    .MemoTop = 1.490,
    .MemoHeight = 0.417,
    .Columns = kLedger3921Columns,
    .SummaryHeight = 1.979,
    .LeftColumn = {0.021, 3.594},
    .RightColumn = {3.615, 7.480},
    .LeftInstructions = kLedger3921Left,
    .RightInstructions = kLedger3921Right,
};

} // namespace

// The layout is a constant that lives as long as the program, so the reference stays valid for any
// ledger built on it.
const TLedgerLayout& Ledger3921Layout()
{
    return kLedger3921Layout;
}
