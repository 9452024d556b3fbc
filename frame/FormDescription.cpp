/*
 * Holds the constant tables that information returns share (the head's boxes, image tokens, import
 * columns, record positions) and hands them out as spans over static storage, which stay valid for
 * the whole run. The head's variants are built at compile time from one list, so a change to a row
 * reaches all of them. The remaining functions read a form's description against these tables:
 * they find the label of a payer state's id, tell which common columns the form's table has, and
 * build the default Locate columns from that answer.
 */
#include "frame/FormDescription.h"

#include <QString>
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "frame/EmailPictures.h"
#include "frame/FormFieldTable.h"

namespace {

using enum TBoxKind;

// The left column of every information return: marks on the top line, the
// payer block, then the recipient as the paper form stacks it. The marks on
// the top line come last in the tab order, so Tab after the apartment goes
// on to the city and a typed blank cannot tick Efile or 1096 on the way.
constexpr TBoxRow kRecipientBoxes[] = {
    {"", "lbRecNo", "Record", "", Label, "", {4, 4, 120, 20}, -1},
    {"", "chVoid", "&VOID", "Void", Check, "", {130, 4, 76, 20}, 100},
    {"", "chCorrectedG", "CORR (&G)", "CorrectedG", Check, "", {208, 4, 84, 20}, 0},
    {"", "chCorrectedC", "CORR (&C)", "CorrectedC", Check, "", {294, 4, 84, 20}, 1},
    {"", "chMag", "&Efile", "Mag", Check, "", {380, 4, 66, 20}, 101},
    {"", "chSummary", "&1096", "Summary", Check, "", {448, 4, 66, 20}, 102},
    {"", "chPrinted", "&Printed", "Printed", Check, "", {516, 4, 80, 20}, 103},
    {"pnPayerInformation", "memoClientInformation", "", "", Memo, "", {4, 30, 336, 78}, -1},
    {"", "lbTelephone", "", "", Label, "", {4, 110, 336, 16}, -1},
    {"pnPayerFederalId", "lbPayerFederalId", "", "", Label, "", {4, 128, 150, 34}, -1},
    {"pnTIN", "edTIN", "RECIPIENT'S ID Number", "TIN", Text, "{*9#}", {158, 128, 110, 34}, 2},
    {"pnTINType", "coTINType", "TIN Type", "TINType", TinType, "", {272, 128, 68, 34}, 3},
    {"pnRecipientName", "edName1", "RECIPIENT'S name", "Name1", Name, "", {4, 164, 336, 52}, 4},
    {"pnRecipientName", "edName2", "", "Name2", Name, "", {}, 5},
    {"pnStreetAddress", "edStreet", "Street address", "Street", Name, "", {4, 218, 262, 52}, 6},
    {"pnStreetAddress", "edStreet2", "", "Street2", Name, "", {}, 7},
    {"pnApartment", "edApartment", "APT.", "Apartment", Upper, "", {270, 218, 70, 34}, 8},
    {"pnCity", "edCity", "City", "City", Name, "", {4, 272, 150, 34}, 14},
    {"pnState", "coState", "State", "State", State, "", {158, 272, 46, 34}, 15},
    {"pnZipCode", "edZip", "Zip Code", "Zip", Text, "#####", {208, 272, 58, 34}, 16},
    {"pnZipExt", "edZipExt", "Zip Ext.", "ZipExt", Text, "####", {270, 272, 42, 34}, 17},
    {"pnDP", "edDP", "USPS DP", "DeliveryPoint", Text, "#[#]", {316, 272, 24, 34}, -1},
    {"pnAccountNumber", "edAccount", "Account number", "Account", Text, "", {4, 308, 196, 34}, 18},
    {"pnForeign", "chForeign", "Foreign", "Foreign", Check, "", {204, 308, 64, 34}, 19},
    {"pnCFSP", "coCFSP", "CFSP", "CFSP", Cfsp, "", {272, 308, 68, 34}, 20},
    {"pnNameControl", "edNameControl", "NAME CTRL", "NameControl", Upper, "", {4, 344, 60, 34}, -1},
    // Last: a head may end before it. After Foreign, before the form's boxes; a stop only while inserting.
    {"pnEmail", "edEmail", "E-&Mail:", "Email", Text, "", {68, 344, 272, 34}, 21},
};
// RecipientBoxesWithEmail writes its picture into the last row and RecipientBoxesWithoutEmail
// drops it, both by position. A row added after edEmail would be hit instead, so the build stops
// here.
static_assert(std::string_view(std::end(kRecipientBoxes)[-1].Control) == "edEmail");

// The same head, its e-mail box taking only what the picture fits, its
// account in capitals when asked.
constexpr std::array<TBoxRow, std::size(kRecipientBoxes)> RecipientBoxesWithEmail(const char* picture,
                                                                                  bool accountUpper = false)
{
    std::array<TBoxRow, std::size(kRecipientBoxes)> rows{};
    std::copy(std::begin(kRecipientBoxes), std::end(kRecipientBoxes), rows.begin());
    rows.back().Mask = picture;
    // The account row is found by its control name, so rows may be added or moved above the e-mail
    // row without touching this loop. Without accountUpper the account keeps the kind Text.
    for (TBoxRow& row : rows)
        if (accountUpper && std::string_view(row.Control) == "edAccount")
            row.Kind = Upper;
    return rows;
}
// These four must stay namespace constants: the functions below return spans into them, and a span
// over a local array would dangle.
constexpr auto kRecipientBoxesPlainEmail = RecipientBoxesWithEmail(kEmailPicture);
constexpr auto kRecipientBoxesHyphenEmail = RecipientBoxesWithEmail(kHyphenEmailPicture);
constexpr auto kRecipientBoxesPlainEmailUpper = RecipientBoxesWithEmail(kEmailPicture, true);
constexpr auto kRecipientBoxesHyphenEmailUpper = RecipientBoxesWithEmail(kHyphenEmailPicture, true);

// The final true is NeedsEnabled: a click on either mark counts only while chCorrectedG is
// enabled.
constexpr TExclusivePair kCorrectionMarks[] = {
    {"chCorrectedG", "CorrectedG", "chCorrectedC", "CorrectedC", true},
};

} // namespace

// None leaves the switch and gets the base table, whose e-mail row has an empty mask.
std::span<const TBoxRow> RecipientBoxes(TEmailPicture email)
{
    switch (email) {
    case TEmailPicture::Plain:
        return kRecipientBoxesPlainEmail;
    case TEmailPicture::Hyphen:
        return kRecipientBoxesHyphenEmail;
    case TEmailPicture::None:
        break;
    }
    return kRecipientBoxes;
}

// Any value but Hyphen, None included, gives the Plain picture; this head has no variant without
// one.
std::span<const TBoxRow> RecipientBoxesAccountUpper(TEmailPicture email)
{
    return email == TEmailPicture::Hyphen ? std::span<const TBoxRow>(kRecipientBoxesHyphenEmailUpper)
                                          : std::span<const TBoxRow>(kRecipientBoxesPlainEmailUpper);
}

// Takes all rows but the last of the base table, which the static_assert above keeps as edEmail.
std::span<const TBoxRow> RecipientBoxesWithoutEmail()
{
    // The same rows: a form on this head is still typed into as every information return is.
    return RecipientBoxes().first(std::size(kRecipientBoxes) - 1);
}

std::span<const TExclusivePair> CorrectionMarkPair()
{
    return kCorrectionMarks;
}

namespace {

// The list is the same for each form and is not filtered by HasColumn, though Street2, Apartment
// and DeliveryPoint are columns a table may lack.
constexpr const char* kExportDefaultChosen[] = {
    "Name1", "Name2", "Street", "Street2", "Street3", "Apartment", "City", "State", "Zip", "ZipExt", "DeliveryPoint",
};

} // namespace

std::span<const char* const> ExportDefaultChosen()
{
    return kExportDefaultChosen;
}

namespace {

using TCommonToken = TFormTokenKind;

// What the third value means depends on the kind: a field name for Check and Text, a line number
// written as text for the line kinds. The kinds without one leave it empty. Only CorrectedG ticks
// "~C".
constexpr TFormToken kCommonFormTokens[] = {
    {"~C", TCommonToken::Check, "CorrectedG"},
    {"~IND.1", TCommonToken::IndiciaLine, "1"},
    {"~IND.2", TCommonToken::IndiciaLine, "2"},
    {"~IND.3", TCommonToken::IndiciaLine, "3"},
    {"~IND.4", TCommonToken::IndiciaLine, "4"},
    {"~IND.5", TCommonToken::IndiciaLine, "5"},
    {"~F.1", TCommonToken::PayerLine, "1"},
    {"~F.2", TCommonToken::PayerLine, "2"},
    {"~F.3", TCommonToken::PayerLine, "3"},
    {"~F.4", TCommonToken::PayerLine, "4"},
    {"~F.5", TCommonToken::PayerLine, "5"},
    {"~F.6", TCommonToken::PayerTelephone},
    {"~FTIN", TCommonToken::ClientTin},
    {"~RTIN", TCommonToken::ReturnTin},
    {"~R.1", TCommonToken::RecipientLine, "1"},
    {"~R.2", TCommonToken::RecipientLine, "2"},
    {"~R.3", TCommonToken::RecipientLine, "3"},
    {"~R.4", TCommonToken::RecipientLine, "4"},
    {"~R.5", TCommonToken::RecipientLine, "5"},
    {"~R.6", TCommonToken::RecipientLine, "6"},
    {"~ADFT", TCommonToken::Barcode},
    {"~OA", TCommonToken::Text, "Account"},
    {"~PDFZORVEL", TCommonToken::EDelivery},
};

using IR = TImportReader;

// The order is the order of the columns in the line, so a row added or moved here shifts the
// form's own columns after it. With every common column present TIN is the 12th and CFSP the 15th;
// for a table without Account, CFSP moves up to 14th. ZipExt has no row because the Zip reader
// fills both fields.
constexpr TImportColumn kRecipientImportColumns[] = {
    {"Name1", IR::Text},     {"Name2", IR::Text},   {"Street", IR::Text},        {"Street2", IR::Text},
    {"City", IR::Text},      {"State", IR::Text},   {"Zip", IR::Zip},            {"DeliveryPoint", IR::Text},
    {"Foreign", IR::Flag},   {"Street3", IR::Text}, {"TINType", IR::TinType},    {"TIN", IR::Tin},
    {"NameControl", IR::Text}, {"Account", IR::Text}, {"CFSP", IR::Cfsp},
};

// Both positions are inclusive: 248 to 287 is 40 characters. Street3 (448 to 487) and City (448 to
// 472) overlap on purpose, and the Foreign and Domestic conditions let only one of them be read
// for a record.
constexpr TIrstaxField kRecipientIrstaxFields[] = {
    {248, 287, "Name1", IX::Text},   {288, 327, "Name2", IX::Text},   {7, 10, "NameControl", IX::Text},
    {368, 407, "Street", IX::Text},  {408, 447, "Street2", IX::Text}, {448, 487, "Street3", IX::Text, IW::Foreign},
    {448, 472, "City", IX::Text, IW::Domestic}, {488, 489, "State", IX::Text, IW::Domestic},
    {490, 494, "Zip", IX::Text, IW::Domestic},  {495, 498, "ZipExt", IX::Text, IW::Domestic},
};

} // namespace

std::span<const TIrstaxField> RecipientIrstaxFields()
{
    return kRecipientIrstaxFields;
}

std::span<const TFormToken> CommonFormTokens()
{
    return kCommonFormTokens;
}

std::span<const TImportColumn> RecipientImportColumns()
{
    return kRecipientImportColumns;
}

std::array<std::span<const TBoxRow>, 2> FormBoxLists(const TFormDescription& form)
{
    return {form.Head, form.Boxes};
}

const char* PayerStateLabel(const TFormDescription& form, std::size_t pair)
{
    // Also covers a form without payer states, where even the default pair 0 is out of range.
    if (pair >= form.Rules.PayerStates.size())
        return nullptr;
    // CalculatedField must be neither null nor empty: a string_view cannot be made from null, and
    // an empty name would match the head's lbRecNo, a label whose field is empty.
    const std::string_view shown(form.Rules.PayerStates[pair].CalculatedField);
    // The head is searched before the form's own boxes and the first match wins. Only labels
    // count, so another kind of box on the same field is passed over.
    for (const auto& boxes : FormBoxLists(form))
        for (const TBoxRow& box : boxes)
            if (box.Kind == TBoxKind::Label && box.Field && shown == box.Field)
                return box.Control;
    return nullptr;
}

bool IsPayerStateLabel(const TFormDescription& form, const QString& name)
{
    // A pair whose id has no label on the window yields null and is skipped, so the search goes on
    // to the next pair. The name is compared with case.
    for (std::size_t pair = 0; pair < form.Rules.PayerStates.size(); ++pair)
        if (const char* label = PayerStateLabel(form, pair); label && name == QLatin1String(label))
            return true;
    return false;
}

bool HasColumn(const TFormDescription& form, const char* field)
{
    // Null is read as an empty name and so ends in the true at the bottom.
    const std::string_view name(field ? field : "");
    if (name == "CFSP")
        return form.Columns.Cfsp;
    if (name == "Account")
        return form.Columns.Account;
    if (name == "Street2")
        return form.Columns.Street2;
    if (name == "DeliveryPoint")
        return form.Columns.DeliveryPoint;
    if (name == "CorrectedG" || name == "CorrectedC")
        return form.Columns.Corrections;
    if (name == "Apartment")
        return form.Columns.Apartment;
    // True means only that the name is not one of the optional columns; a misspelled field gets
    // the same answer.
    return true;
}

std::vector<TLocateColumn> LocateColumnsOf(const TFormDescription& form)
{
    const TFormLocate& locate = form.Locate;
    // A form's own list is taken whole, without HasColumn, so it must name only columns its table
    // has.
    if (!locate.Columns.empty())
        return {locate.Columns.begin(), locate.Columns.end()};
    // NameField, not Name1, so that a form whose name is calculated from parts shows the joined
    // name.
    std::vector<TLocateColumn> columns{
        {form.Rules.NameField, locate.NameWidth, locate.NameTitle},
        {"TIN", 9, "Taxpayer ID"},
        {"Counter", 6, "ID #"},
    };
    if (HasColumn(form, "Account"))
        columns.push_back({"Account", locate.AccountWidth, "Account"});
    columns.push_back({"Zip", 5, "Zip"});
    columns.push_back({"ZipExt", 4, "Ext"});
    // Both must hold: the form wants the column and its table has it. With the defaults the grid
    // gets 11 columns: three fixed, Account, two for the ZIP, CFSP and four marks. Without Account
    // and CFSP it gets 9.
    if (locate.CfspColumn && HasColumn(form, "CFSP"))
        columns.push_back({"CFSP", 4, "CFSP"});
    // Only the marks can be changed: posts made while locating skip every rule.
    for (const TLocateColumn mark : {TLocateColumn{"Void", 4, "Void", true}, TLocateColumn{"Mag", 3, "Efile", true},
                                     TLocateColumn{"Summary", 4, "1096", true}, TLocateColumn{"Printed", 5, "Printed", true}})
        columns.push_back(mark);
    return columns;
}
