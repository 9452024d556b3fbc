#include "forms/StockOptionForms.h"

#include <array>

#include "frame/FormMenus.h"
#include "platform/DataSet.h"

namespace {

constexpr TCaptionRow kTransferorCaptions[] = {
    {"pnPayerInformation", "TRANSFEROR'S name, street address, city, state, and ZIP code"},
    {"pnTIN", "EMPLOYEE'S ID Number"},
    {"pnRecipientName", "EMPLOYEE'S name"},
};
constexpr TCaptionRow kCorporationCaptions[] = {
    {"pnPayerInformation", "CORPORATION'S name, street address, city, state, and ZIP code"},
    {"pnTIN", "EMPLOYEE'S ID Number"},
    {"pnRecipientName", "EMPLOYEE'S name"},
};

// Every information return's hints, the filer's own and the employee's search.
constexpr const char* kStockOptionFilersHint = "Find all filers who issued a return to this employee|";
constexpr THintRow kTransferorHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnPayerInformation", 0, "Click here to edit TRANSFEROR information|"},
    {"memoClientInformation", 0, "Click here to edit TRANSFEROR information|"},
    {"bLocateFilers", 0, kStockOptionFilersHint},
};
constexpr THintRow kCorporationHints[] = {
    {"pnAccountNumber", 1067},
    {"pnDP", 1042},
    {"edTIN", 585},
    {"pnZipCode", 534},
    {"pnPayerInformation", 0, "Click here to edit CORPORATION information|"},
    {"memoClientInformation", 0, "Click here to edit CORPORATION information|"},
    {"bLocateFilers", 0, kStockOptionFilersHint},
};

constexpr const char* kStockOptionFocusColour[] = {"pnForeign"};
constexpr const char* kStockOptionDropDown[] = {"coState"};

// Every new return, typed or not, starts with the last posted return's grant date.
constexpr TInsertDefault kStockOptionInsertDefaults[] = {{"OptionGranted", TInsertValue::LastDate}};

// In alphabetical order of their captions, the employee's name in its place.
constexpr TOrderRow kStockOptionOrders[] = {
    {"muMainOrderByAccount", "Account", "IX_ACCOUNT"},
    {"muMainOrderByApartment", "Apartment", "IX_APARTMENT"},
    {"muMainOrderByEmployeeName", "Employee", "IX_NAME1"},
    {"muMainOrderByNameControl", "Name Control", "IX_NAMECONTROL"},
    {"muMainOrderBySequence", "Natural Order", "IX_DEFAULT"},
    {"muMainOrderByTaxpayerID", "Taxpayer ID", "IX_TIN"},
    {"muMainOrderByZip", "Zip Code", "IX_ZIP"},
};

// The exercise date in the form's own pattern.
constexpr std::array<TLocateColumn, 10> StockOptionLocateColumns(const char* exercised)
{
    return {{
        {"Counter", 6, "ID #"},
        {"Name1", 25, "Employee's Name"},
        {"Apartment", 6, "Apt."},
        {"OptionExercised", 8, "Exercised", false, exercised},
        {"TIN", 9, "Taxpayer ID"},
        {"Account", 15, "Account"},
        {"Void", 5, "Void", true},
        {"Mag", 5, "EFile", true},
        {"Summary", 5, "1096", true},
        {"Printed", 5, "Print", true},
    }};
}
// The phantom row of Totals shows no option dates.
constexpr const char* kStockOptionTotalsBlanked[] = {"OptionGranted", "OptionExercised"};

double StockOptionShares(TDataSet& row)
{
    return row.FieldByName(QStringLiteral("SharesTransferred")).AsFloat();
}

constexpr auto kTransferorLocateColumns = StockOptionLocateColumns("MM/dd/yyyy");
constexpr auto kCorporationLocateColumns = StockOptionLocateColumns("MM/dd/yy");

// The information returns' File rows after Import, with the aggregate
// statements after the selected record's forms. The TIN Matching Error
// Register stays out by the form type: TIN matching does not apply to employees.
using R = TMenuRule;
constexpr auto StockOptionFileTail(const char* aggregateCaption)
{
    return WithMenuRowAfter(kInformationReturnFileTail, "muMainFilePrintSelectedRecord",
                            {.Name = "muMainFilePrintAggregateOptions",
                             .Caption = aggregateCaption,
                             .Keys = "Ctrl+Alt+A",
                             .Rule = R::BrowseRecords,
                             .Glyph = 9});
}
constexpr auto kTransferorFileTail = StockOptionFileTail("Print Aggregate Forms 3921");
constexpr auto kCorporationFileTail = StockOptionFileTail("Print Aggregate Forms 3922");

} // namespace

TFormDescription StockOptionDescription(TFormDescription form, TStockOptionFiler filer,
                                        std::span<const char* const> exportAvailable)
{
    const bool transferor = filer == TStockOptionFiler::Transferor;
    TFormIdentity& identity = form.Identity;
    identity.OmbCaption = "OMB No. 1545-2129";
    identity.PayerTinCaption = transferor ? "TRANSFEROR'S ID Number" : "CORPORATION'S ID Number";
    identity.ClientArea = QSize(kStockOptionWidth, 378);
    identity.FirstAmountBox = nullptr; // Locate's "&Edit" leaves the focus where it is
    identity.Customize = false;
    identity.FocusColourBoxes = kStockOptionFocusColour;
    identity.MemoSizeShort = 10;
    identity.MemoSizeLong = 8; // a filer of five lines in the smaller font, as on the 1098s
    identity.Name1OrderCaption = "Employee";
    identity.Hints = transferor ? std::span<const THintRow>(kTransferorHints) : kCorporationHints;
    identity.HeadCaptions = transferor ? std::span<const TCaptionRow>(kTransferorCaptions) : kCorporationCaptions;
    identity.W9Form = nullptr; // no W-9 button
    form.Head = RecipientBoxesAccountUpper(TEmailPicture::Hyphen);
    form.Window.PayeeWordId = 525;
    form.Window.RangeNameLabel = QLatin1StringView("Employee's Name");
    form.Rules.DefaultTinType = "SSN";
    form.Rules.InsertDefaults = kStockOptionInsertDefaults;
    form.Entry.DropDownCombos = kStockOptionDropDown;
    form.Entry.HelpPopupItem = "popupHelpCodes";
    form.Locate = {.NameWidth = 25, .NameTitle = "Employee's Name", .CfspColumn = false,
                   .Columns = transferor ? std::span<const TLocateColumn>(kTransferorLocateColumns)
                                         : kCorporationLocateColumns};
    form.Printing.TelephoneFlag = "PrintTelephone";
    form.Columns.Cfsp = false;
    form.Menus.Orders = kStockOptionOrders;
    // The shares are summed as they stand: a fraction of a share is no cent.
    form.Totals.FloatField = "SharesTransferred";
    form.Totals.RowFloat = StockOptionShares;
    form.Totals.FloatAsSummed = true;
    form.Totals.Blanked = kStockOptionTotalsBlanked;
    form.Exchange.ExportAvailable = exportAvailable;
    // Each line is its own transfer of stock: two of one employee are two returns.
    form.TextImport.NeverRollsUp = true;
    form.Menus.FileTail = transferor ? std::span<const TMenuRow>(kTransferorFileTail) : kCorporationFileTail;
    return form;
}
