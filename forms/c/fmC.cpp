#include "forms/c/fmC.h"

#include "forms/c/CPrinting.h"
#include "forms/c/CRawLayouts.h"
#include "forms/c/RC.h"
#include "forms/c/RCReg.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

using enum TBoxKind;
constexpr int kCWidth = 700;

// One box to a row right of the creditor and the debtor, as the paper form stacks them.
constexpr TBoxRect CRow(int top, int height = 34) { return {346, top, kCWidth - 354, height}; }
constexpr TBoxRect CHalf(int col, int top) { return {346 + col * 175, top, 171, 34}; }

constexpr const char* kCEventCodes[] = {"", "A", "B", "C", "D", "E", "F", "G", "H", "I"};
constexpr int kCEventCodeRows = 27;
constexpr int kCEventCodesHelp = 3620; // the topic that lists the codes

constexpr TBoxRow kCBoxes[] = {
    {"pnCanceled", "dtCanceled", "1 Date of identifiable event", "Canceled", Date, "", CRow(98), 30},
    {"pnAmount", "edAmount", "2 Amount of debt discharged", "Amount", Amount, "", CRow(134), 31},
    {"pnInterest", "edInterest", "3 Interest if included in box 2", "Interest", Amount, "", CRow(170), 32},
    {"pnDescription", "edDescription1", "4 Debt description", "Description1", Upper, "", CRow(206, 70), 33},
    {"pnDescription", "edDescription2", "", "Description2", Upper, "", {}, 34},
    {"pnDescription", "edDescription3", "", "Description3", Upper, "", {}, 35},
    {"pnLiable", "chLiable", "If yes, check this box", "Liable", Check, "", CRow(278), 36, {}, 0, 0,
     "5 Was the debtor personally liable for repayment of the debt?"},
    {"pnBox6", "coBox6", "6 Event code", "ECode", Codes, "", CHalf(0, 314), 37, kCEventCodes, kCEventCodeRows,
     0, nullptr, nullptr, TDateFirstYear::Prior, kCEventCodesHelp},
    {"pnFairMarket", "edFairMarket", "7 Fair market value", "FairMarket", Amount, "", CHalf(1, 314), 38},
};

constexpr TCaptionRow kCHeadCaptions[] = {
    {"pnTIN", "DEBTOR'S ID Number"},
    {"pnRecipientName", "DEBTOR'S name"},
};
constexpr const char* kCFocusColour[] = {"pnForeign"};
constexpr const char* kCDropDown[] = {"coState"};
// Box 6 names its help while it has the focus; the caption keeps its colour.
constexpr THintCaption kCHintCaptions[] = {{"pnBox6", "coBox6", "6 Event code (F1 for Codes)", true}};
// The mouse over the event codes opens them to the keys, as over the TIN type.
constexpr THoverFocus kCHoverFocus[] = {kTinTypeHoverFocus[0], {"coBox6", "coBox6"}};

// ---- The fields, in the text import's order ----
constexpr unsigned kCBox = U::RollBox;
// Publication 1220 requires the date; the other box data only with payment amounts.
constexpr IW kCAmounts = IW::Amounts;
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kCFields[] = {
    {"Canceled", F::Date, kCBox, 6, 15, 0, "Canceled", {548, 555, IX::Date, kCAmounts}},
    {"Amount", F::Amount, U::AmountTotal | kCBox, 9, 16, '2'},
    {"Interest", F::Amount, kCBox, 10, 17, '3'},
    {"Description1", F::Text, kCBox, 12, 18, 0, nullptr, {556, 581, IX::Text, kCAmounts}},
    {"Description2", F::Text, kCBox, 13, 19, 0, nullptr, {582, 594, IX::Text, kCAmounts}},
    // The payee record's 39 positions hold only the first two lines.
    {"Description3", F::Text, kCBox, 14, 20},
    {"Liable", F::Flag, kCBox, 8, 21, 0, "Liable", {595, 595, IX::Flag, kCAmounts, '1'}},
    // Last year's table has no event code: the roll forward works it out of Bankrupt.
    {"ECode", F::Text, U::ListedCode, 7, 22, 0, "ECode"},
    {"FairMarket", F::Amount, kCBox, 11, 23, '7'},
};
// The payee record's description is the three lines joined.
constexpr TEfileFill kCDescriptionFill[] = {
    {"Description", TEfileFillKind::Joined, "Description1,Description2,Description3"}};
constexpr TFieldTableOptions kCTableOptions{.RollCfsp = false, .IrstaxAmounts = kCAmounts};

// A rolled return starts on January 1 without a description; last year's
// values overwrite them unless initializing for a new year.
constexpr TRollDefault kCRollDefaults[] = {{"Canceled", TRollValue::TaxYearStart},
                                           {"Description1", TRollValue::Empty},
                                           {"Description2", TRollValue::Empty},
                                           {"Description3", TRollValue::Empty}};

// Last year's form had a bankruptcy mark where this year's has event code A.
void CRollEventCode(TDataSet& source, TDataSet& target, bool initialize)
{
    if (!initialize && source.FieldByName(QStringLiteral("Bankrupt")).AsBoolean())
        target.FieldByName(QStringLiteral("ECode")).SetAsString(QStringLiteral("A"));
}

// Position 547 of a 2011 payee record was the bankruptcy indicator.
void CIrstaxEventCode(TDataSet& row, const QString& record, bool amounts)
{
    if (!amounts)
        return;
    const QString year = record.mid(1, 4);
    const QChar mark = record.at(546);
    if (year == u"2011")
        row.FieldByName(QStringLiteral("ECode")).SetAsString(mark == u'1' ? QStringLiteral("A") : QString());
    else if (year == u"2012")
        row.FieldByName(QStringLiteral("ECode")).SetAsString(QString(mark).trimmed());
}

// The IRS refuses a 1099-C without the date of its identifiable event.
constexpr TEfileRequiredDate kCRequiredDates[] = {{"Canceled", "1"}};

// Box 1 is required before the TIN, also of a correction client's return.
constexpr TPlacedSaveCheck kCSaveChecks[] = {
    {TSaveCheckPlace::AfterCorrectionMark,
     {.Kind = TSaveCheckKind::RequiredDate, .Control = "dtCanceled", .StringId = 1051}},
};

constexpr const char* kCDateFields[] = {"Canceled"};
// The third line alone is no description, as on 1099-A; the event code is never required.
constexpr const char* kCDescriptionFields[] = {"Description1", "Description2"};
constexpr TVerifyRow kCVerifyRows[] = {
    {TVerifyRowKind::Blank, "Date is required", kCDateFields},
    {TVerifyRowKind::Blank, "A description should be supplied", kCDescriptionFields},
};

const TFormDescription kCDescription = WithFieldTable<kCFields, kCTableOptions, kCDescriptionFill>({
    .Identity = {.Row = 8,
                 .DesignCaption = "1099 C",
                 .OmbCaption = "OMB No. 1545-1424",
                 .PayerTinCaption = "CREDITOR'S Federal ID Number",
                 .ClientArea = QSize(kCWidth, 381),
                 .FirstAmountBox = "dtCanceled",
                 .Customize = false,
                 .FocusColourBoxes = kCFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 9,
                 .Name1OrderCaption = "Debtor Name",
                 .HeadCaptions = kCHeadCaptions},
    .Window = {.ClassName = QLatin1StringView("TfwC"),
               .FormCode = QLatin1StringView("5"),
               .PayeeWordId = 540,
               .MenuPosition = 6,
               .RangeNameLabel = QLatin1StringView("Debtor's Name")},
    .Boxes = kCBoxes,
    .Rules = {.DefaultTinType = "SSN", .PlacedSaveChecks = kCSaveChecks},
    .Entry = {.DropDownCombos = kCDropDown, .HintCaptions = kCHintCaptions, .HoverFocus = kCHoverFocus},
    .ControlReport = &CControlReport(),
    .Register = &CRegister(),
    .Verify = {.Rows = kCVerifyRows},
    .RawLayouts = &CRawLayouts(),
    .Printing = CPrinting(),
    .Locate = {.NameWidth = 25, .NameTitle = "Debtor's Name", .CfspColumn = false},
    .RollForward = {.Defaults = kCRollDefaults, .OwnStep = CRollEventCode},
    .TextImport = {.CodeRefused = "Invalid Event Code = "},
    .IrstaxImport = {.OwnStep = CIrstaxEventCode},
    .Efile = {.WriterClass = "TMag1099C", .TypeOfReturn = "5", .RequiredDates = kCRequiredDates},
    .Columns = {.Cfsp = false},
});

} // namespace

const TFormDescription& CDescription()
{
    return kCDescription;
}
