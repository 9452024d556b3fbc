/*
 * Runs the 1099-K window. Tables describe its boxes, fields, printing and electronic file, and
 * TfwK adds what depends on the client or on a sum. The constructor hooks PSEFieldsToUse into the
 * rules; when a row is calculated it fills in the PSE name and phone that apply and passes the sum
 * of the months to ShowCheckSum, which compares it with the gross. The filer kind, a PSE, an EPF
 * or a TPP, is read from client flags and decides over the PSE boxes, the suffix of the TIN and
 * the check in CheckFilerKind. Amounts are integers in units of 1/10000.
 */
#include "forms/k/fmK.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QUrl>

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/TxPanel.h"
#include "frame/FormFieldLists.h"
#include "frame/FormFieldTable.h"
#include "forms/k/KRawLayouts.h"
#include "forms/k/RK.h"
#include "forms/k/RKREG.h"
#include "platform/Abort.h"
#include "foundation/InstallSettings.h"

namespace {

using enum TBoxKind;
// Used for the grid cells and for ClientArea, so that both keep the same width.
constexpr int kKWidth = 713;
// Half a cent, in units of 1/10000.
constexpr qint64 kKCheckSumTolerance = 50;

// Two columns, counted from 0 like the rows.
constexpr TBoxRect KCell(int col, int row) { return GridCell(kKWidth, 2, col, row); }

// The two check boxes share the panel pnTransactionType; the first row places it, so the second
// has an empty rectangle. The code mask requires one digit and admits up to four, which is why the
// reports pad the code with zeros. The last box has no field and no place in the numbering:
// ShowCheckSum writes its text.
constexpr TBoxRow kKBoxes[] = {
    {"pnPSEName", "edPSEName", "PSE Name", "PSEName", Name, "", KCell(0, 0), 30},
    {"pnPSEPhone", "edPSEPhone", "PSE Telephone", "PSEPhone", Text, "*3{#}-*3{#}-*4{#}", KCell(1, 0), 31},
    {"pnTransactionType", "chPC", "Payment card", "TypePC", Check, "", KCell(0, 1), 32},
    {"pnTransactionType", "chTP", "Third party network", "TypeTP", Check, "", {}, 33},
    {"pnGross", "edGross", "1 Gross amount of payment card/third party network transactions", "Gross", Amount, "",
     KCell(1, 1), 34},
    {"pnBox2", "edMCC", "2 Merchant category code", "MCC", Text, "#[#][#][#]", KCell(0, 2), 35},
    {"pnBox3", "edNumTrx", "3 Number of purchase transactions", "NumTrx", Number, "*9[#]", KCell(1, 2), 36},
    {"pnJan", "edJan", "5a January", "Jan", Amount, "", KCell(0, 3), 37},
    {"pnFeb", "edFeb", "5b February", "Feb", Amount, "", KCell(1, 3), 38},
    {"pnMar", "edMar", "5c March", "Mar", Amount, "", KCell(0, 4), 39},
    {"pnApr", "edApr", "5d April", "Apr", Amount, "", KCell(1, 4), 40},
    {"pnMay", "edMay", "5e May", "May", Amount, "", KCell(0, 5), 41},
    {"pnJun", "edJun", "5f June", "Jun", Amount, "", KCell(1, 5), 42},
    {"pnJul", "edJul", "5g July", "Jul", Amount, "", KCell(0, 6), 43},
    {"pnAug", "edAug", "5h August", "Aug", Amount, "", KCell(1, 6), 44},
    {"pnSep", "edSep", "5i September", "Sep", Amount, "", KCell(0, 7), 45},
    {"pnOct", "edOct", "5j October", "Oct", Amount, "", KCell(1, 7), 46},
    {"pnNov", "edNov", "5k November", "Nov", Amount, "", KCell(0, 8), 47},
    {"pnDec", "edDec", "5l December", "Dec", Amount, "", KCell(1, 8), 48},
    {"pnMonthsTotal", "pnCheckSum", "January - December", "", Label, "", KCell(0, 9), -1},
};

constexpr const char* kKFocusColour[] = {"pnForeign", "pnTransactionType"};
constexpr const char* kKFocusBounce[] = {"coCFSP"};
// Keeps a payment card mark and a third party mark from standing together during entry. Imported
// lines do not pass through the check boxes, so kKLineChecks tests for the same conflict there.
constexpr TExclusivePair kKTransactionType[] = {{"chPC", "TypePC", "chTP", "TypeTP", false}};
constexpr const char* kKDropDown[] = {"coState", "coCFSP"};
// The first message ends with an open quotation mark, so it is complete only with the rejected
// code behind it.
constexpr TImportLineCheck kKLineChecks[] = {
    {TImportCheckKind::MerchantCode, "MCC", "Unacceptable merchant category code: \""},
    {TImportCheckKind::CardConflict, "TypePC", "Payment card <-> Third party conflict", nullptr, "TypeTP"},
};

// ---- The fields, in the text import's order ----
constexpr unsigned kKBox = U::RollBox;
// PSEName and PSEPhone below hold what was typed for the row, while the two ToUse fields are
// calculated from them and are the ones printed. The amount codes run on from '5' for January to
// '9' for May and then from 'A' for June to 'G' for December. TypePC and TypeTP read the same
// IRSTAX position, 548, and are told apart by its value, '1' or '2'.
constexpr unsigned kKMonth = U::RollBox | U::CheckSum; // the months are checked against the gross
// name, kind, uses, export place, print-and-mail column, amount code, writer field, IRSTAX stretch
constexpr TFormField kKFields[] = {
    {"PSEName", F::Text, U::RollAlways, 3, 0, 0, nullptr, {565, 604, IX::Text, IW::NotPse}},
    {"PSEPhone", F::Text, U::RollAlways, 4},
    {"MCC", F::Text, U::RollAlways | U::ImportReplaced, 10, 21, 0, "Mcc", {605, 608, IX::Untrimmed}},
    {"NumTrx", F::Count, 0, 11, 19, 0, "TransactionCount", {549, 561, IX::Whole, IW::Amounts}},
    {"TypePC", F::Flag, U::Remembered, 12, 3, 0, nullptr, {548, 548, IX::Flag, IW::Amounts, '1'}},
    {"TypeTP", F::Flag, U::Remembered, 13, 4, 0, nullptr, {548, 548, IX::Flag, IW::Amounts, '2'}},
    {"Gross", F::Amount, U::AmountTotal | kKBox, 14, 20, '1'},
    {"Jan", F::Amount, kKMonth, 15, 22, '5'},
    {"Feb", F::Amount, kKMonth, 16, 23, '6'},
    {"Mar", F::Amount, kKMonth, 17, 24, '7'},
    {"Apr", F::Amount, kKMonth, 18, 25, '8'},
    {"May", F::Amount, kKMonth, 19, 26, '9'},
    {"Jun", F::Amount, kKMonth, 20, 27, 'A'},
    {"Jul", F::Amount, kKMonth, 21, 28, 'B'},
    {"Aug", F::Amount, kKMonth, 22, 29, 'C'},
    {"Sep", F::Amount, kKMonth, 23, 30, 'D'},
    {"Oct", F::Amount, kKMonth, 24, 31, 'E'},
    {"Nov", F::Amount, kKMonth, 25, 32, 'F'},
    {"Dec", F::Amount, kKMonth, 26, 33, 'G'},
    {"PSENameToUse", F::Calculated, 0, 5, 17},
    {"PSEPhoneToUse", F::Calculated, 0, 6, 18},
    {"CheckSum", F::Calculated},
};
// The filer kind and the transaction kind: the last mark that is set wins.
constexpr TEfileFill kKEfileChoices[] = {
    {"FilerType", TEfileFillKind::ClientChoice, "T99KPSE", "", "1"},
    {"FilerType", TEfileFillKind::ClientChoice, "T99KEPF", "", "2"},
    {"FilerType", TEfileFillKind::ClientChoice, "T99KTPP", "", "2"}, // the IRS knows "1" and "2" only
    {"TransactionType", TEfileFillKind::RowChoice, "TypePC", "", "1"},
    {"TransactionType", TEfileFillKind::RowChoice, "TypeTP", "", "2"},
    {"PseNamePhone", TEfileFillKind::NameAndPhone, "PSENameToUse", "PSEPhoneToUse", "", 29},
};
// The INT form sets only the last of these options and leaves the others at their defaults.
constexpr TFieldTableOptions kKTableOptions{
    .RollCfsp = false, .IrstaxAccount = TIrstaxReader::Untrimmed, .IrstaxAmounts = TIrstaxWhen::AmountsOfYear};

// ---- Printing ----
using KTok = TFormTokenKind;
using KCopyA = TCopyAKind;
// Nine places, as in the dot matrix mask of the raw layouts.
constexpr const char* kKMaskCount = "000000000";
// ~P is also the beginning of ~PC, ~PSENAME and ~PSEPHONE, so tokens have to be matched as whole
// names. The letters of ~5A to ~5L follow the box numbers, 5a January to 5l December. ~P and ~E
// look at flags of the client, and ~E serves EPF and TPP together.
constexpr TFormToken kKTokens[] = {
    {"~P", KTok::ClientCheck, "T99KPSE"},
    {"~E", KTok::ClientCheck, "T99KEPF,T99KTPP"},
    {"~PC", KTok::Check, "TypePC"},
    {"~TP", KTok::Check, "TypeTP"},
    {"~PSENAME", KTok::Text, "PSENameToUse"},
    {"~PSEPHONE", KTok::Text, "PSEPhoneToUse"},
    {"~1", KTok::Amount, "Gross", kAmountMask12},
    {"~2", KTok::Text, "MCC"},
    {"~3", KTok::Count, "NumTrx"},
    {"~5A", KTok::Amount, "Jan", kAmountMask11},
    {"~5B", KTok::Amount, "Feb", kAmountMask11},
    {"~5C", KTok::Amount, "Mar", kAmountMask11},
    {"~5D", KTok::Amount, "Apr", kAmountMask11},
    {"~5E", KTok::Amount, "May", kAmountMask11},
    {"~5F", KTok::Amount, "Jun", kAmountMask11},
    {"~5G", KTok::Amount, "Jul", kAmountMask11},
    {"~5H", KTok::Amount, "Aug", kAmountMask11},
    {"~5I", KTok::Amount, "Sep", kAmountMask11},
    {"~5J", KTok::Amount, "Oct", kAmountMask11},
    {"~5K", KTok::Amount, "Nov", kAmountMask11},
    {"~5L", KTok::Amount, "Dec", kAmountMask11},
};
// Column comes before row, unlike in the raw layouts. The recipient appears twice over the same
// area: as name, street and city for FedCopyA and as six numbered lines for NotFedCopyA. Only one
// set applies to a copy, but a shift has to be made in both.
constexpr TCopyAItem kKCopyA[] = {
    {KCopyA::Mark, "CorrectedG", 33, 2.9},
    {KCopyA::PayerLine, "1", 6.5, 5.5},
    {KCopyA::PayerLine, "2", 6.5, 6.5},
    {KCopyA::PayerLine, "3", 6.5, 7.5},
    {KCopyA::PayerLine, "4", 6.5, 8.5},
    {KCopyA::PayerLine, "5", 6.5, 9.5},
    {KCopyA::PayerTelephone, "", 6.5, 11.25},
    {KCopyA::PayerTin, "", 43, 5.75},
    {KCopyA::RecipientTin, "", 43, 8.75},
    {KCopyA::ClientMark, "T99KPSE", 21, 13.25},
    {KCopyA::ClientMark, "T99KEPF,T99KTPP", 21, 14.75},
    {KCopyA::Mark, "TypePC", 38, 13.25},
    {KCopyA::Mark, "TypeTP", 38, 14.75},
    {KCopyA::Text, "Name1", 6.5, 16.5, "", 10, TCopyAWhen::FedCopyA},
    {KCopyA::Text, "Name2", 6.5, 17.5, "", 10, TCopyAWhen::FedCopyA},
    {KCopyA::FedStreet, "", 6.5, 20, "", 10, TCopyAWhen::FedCopyA},
    {KCopyA::Text, "Street2", 6.5, 21, "", 10, TCopyAWhen::FedCopyA},
    {KCopyA::FedCity, "", 6.5, 23.5, "", 10, TCopyAWhen::FedCopyA},
    {KCopyA::RecipientLine, "1", 6.5, 16.5, "", 10, TCopyAWhen::NotFedCopyA},
    {KCopyA::RecipientLine, "2", 6.5, 17.5, "", 10, TCopyAWhen::NotFedCopyA},
    {KCopyA::RecipientLine, "3", 6.5, 18.5, "", 10, TCopyAWhen::NotFedCopyA},
    {KCopyA::RecipientLine, "4", 6.5, 19.5, "", 10, TCopyAWhen::NotFedCopyA},
    {KCopyA::RecipientLine, "5", 6.5, 20.5, "", 10, TCopyAWhen::NotFedCopyA},
    {KCopyA::RecipientLine, "6", 6.5, 21.5, "", 10, TCopyAWhen::NotFedCopyA},
    {KCopyA::Text, "PSENameToUse", 6.5, 25.6},
    {KCopyA::Text, "PSEPhoneToUse", 6.5, 26.6},
    {KCopyA::Text, "Account", 7.5, 29},
    {KCopyA::Amount, "Gross", 42, 11.75, kAmountMask12},
    {KCopyA::Count, "NumTrx", 42, 14.75, kKMaskCount},
    {KCopyA::Text, "MCC", 59, 11.75},
    {KCopyA::Amount, "Jan", 42, 16.75, kAmountMask12},
    {KCopyA::Amount, "Feb", 56, 16.75, kAmountMask12},
    {KCopyA::Amount, "Mar", 42, 18.75, kAmountMask12},
    {KCopyA::Amount, "Apr", 56, 18.75, kAmountMask12},
    {KCopyA::Amount, "May", 42, 20.75, kAmountMask12},
    {KCopyA::Amount, "Jun", 56, 20.75, kAmountMask12},
    {KCopyA::Amount, "Jul", 42, 22.75, kAmountMask12},
    {KCopyA::Amount, "Aug", 56, 22.75, kAmountMask12},
    {KCopyA::Amount, "Sep", 42, 24.75, kAmountMask12},
    {KCopyA::Amount, "Oct", 56, 24.75, kAmountMask12},
    {KCopyA::Amount, "Nov", 42, 26.75, kAmountMask12},
    {KCopyA::Amount, "Dec", 56, 26.75, kAmountMask12},
};
// The copies of the GDI print dialog (form images) and of the PCL one (overlays).
constexpr TImageCopy kKImageCopies[] = {
    {TCopyBox::B, "Copy &B for Payee", "KB|", 1},
    {TCopyBox::BInstructions, nullptr, "KI|"},
    {TCopyBox::C, "Copy &C for Filer or State Copy", "KC|"},
    {TCopyBox::PressureSeal, nullptr, "KI,KB,LEGPSEAL|"},
};
// The overlays have no entry for the pressure seal form, which is offered as an image only.
constexpr TOverlayCopy kKOverlayCopies[] = {
    {TCopyBox::B, "Copy &B for Payee", "KB.OVR"},
    {TCopyBox::BInstructions, nullptr, "KBI.OVR"},
    {TCopyBox::C, "Copy &C for Filer or State Copy", "KC.OVR"},
};
// The third template argument adds the choices for the electronic file, which the INT form does
// without. Printing names no slots per page, first slot or Copy A slot height, so these stay at
// the defaults of the type and would move with them. As in fmINT.cpp, only the addresses of the
// report, register and raw layouts are taken, because those constants may be constructed later
// than this one.
const TFormDescription kKDescription = WithFieldTable<kKFields, kKTableOptions, kKEfileChoices>({
    .Identity = {.Row = 3,
                 .DesignCaption = "1099-K",
                 .OmbCaption = "OMB No. 1545-2205",
                 .PayerTinCaption = "FILER'S Federal ID Number",
                 .ClientArea = QSize(kKWidth, 483),
                 .FirstAmountBox = "edGross",
                 .Customize = false,
                 .FocusColourBoxes = kKFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 8,
                 .Name1OrderCaption = "Payee Name"},
    .Window = {.ClassName = QLatin1StringView("TfwK"),
               .FormCode = QLatin1StringView("MC"),
               .PayeeWordId = FormWindowPayeeWord,
               .MenuPosition = 12,
               .RangeNameLabel = QLatin1StringView("Payee's Name")},
    .Boxes = kKBoxes,
    .Rules = {.DefaultTinType = "EIN",
              .FocusBounce = kKFocusBounce,
              .EDeliveryField = "eDelivers"},
    .Entry = {.ExclusivePairs = kKTransactionType, .DropDownCombos = kKDropDown},
    .ControlReport = &KControlReport(),
    .Register = &KRegister(),
    .Verify = {.CfspBeforeAccount = true},
    .RawLayouts = &KRawLayouts(),
    .Printing = {.Second = {7.3, 4.3091, 0.5, 0.25},
                 .PressureSeal = {{7.3, 4.3091, 0.625, 0.75}, {7.3, 4.7, 0.625, 5.25}, {7.3, 2.75, 0.5, 11.0}},
                 .TypeBoxColumn1096 = 7.5,
                 .NarrowDotMatrixPayer = false,
                 .Tokens = kKTokens,
                 .CopyA = kKCopyA,
                 .Copies = {kKImageCopies, kKOverlayCopies}},
    .Locate = {.NameWidth = 25, .NameTitle = "Payee's Name", .CfspColumn = false, .KillEndsWithInsert = true},
    .TextImport = {.AddAmountsOnRollup = true, .LineChecks = kKLineChecks, .TinTypeChecked = false},
    .Efile = {.WriterClass = "TMag1099K", .TypeOfReturn = "MC", .CombinedFederalState = true},
});

} // namespace

const TFormDescription& KDescription()
{
    return kKDescription;
}

// Returns an empty string when the filer kind is known, else the message to show. It works on its
// arguments alone and needs neither a window nor an open client.
QString FilerKindError(bool pse, bool epf, bool tpp, const QString& clientId)
{
    // One kind is enough, and more than one is accepted as well.
    if (pse || epf || tpp)
        return QString();
    return QStringLiteral("You must identify the Filer as either a PSE, EPF, or TPP.\r\n\r\nSee Edit Filer \"") + clientId
           + QStringLiteral("\" on the 'File' menu");
}

// Decides whether the months total is shown in red. The units are 1/10000, so one cent is 100:
// months that are a cent off differ from the gross, while a difference of exactly 50, half a cent,
// still counts as equal.
bool MonthsDifferFromGross(qint64 gross, qint64 months)
{
    return qAbs(gross - months) > kKCheckSumTolerance;
}

TfwK::TfwK(QWidget* parent) : TFormTemplate(kKDescription, parent)
{
    // Set before FormCreate, so the hook is in place by the time the form is built. The lambda
    // holds this, so the rules must not call it once the window is gone.
    Rules().OnOwnCalcFields = [this](TDataSet& row) { PSEFieldsToUse(row); };
}

void TfwK::FormCreate()
{
    // The two fields are registered before the template's FormCreate runs at the end of this
    // method, because PSEFieldsToUse looks them up by name when a row is calculated. The names
    // must be those in kKFields.
    txForm.AddCalculatedField({QStringLiteral("PSENameToUse"), TFieldType::String, 40});
    txForm.AddCalculatedField({QStringLiteral("PSEPhoneToUse"), TFieldType::String, 15});
    SetHint(Control(QStringLiteral("pnCheckSum")), QStringLiteral("|January - December Totals"));
    SetHint(Control(QStringLiteral("pnBox2")),
            QStringLiteral("Merchant Category Codes are defined in IRS Rev. Proc. 2004-43|Double-click to display IRS Rev. Proc. 2004-43"));
    TFormTemplate::FormCreate();
}

// Chooses the PSE name and phone for a row, each on its own: the row's entry if there is one, else
// the client's default. A row with a name but no phone thus gets its own name and the default
// phone.
void TfwK::PSEFieldsToUse(TDataSet& row)
{
    QString name;
    QString phone;
    // A client that is itself the PSE skips this, and both fields stay empty; neither the defaults
    // nor old entries in the row may show up as another PSE.
    if (!TReturnRules::ClientFlag(QStringLiteral("T99KPSE"))) {
        name = TReturnRules::ClientText(QStringLiteral("T99KPSEName")).trimmed();
        phone = TReturnRules::ClientText(QStringLiteral("T99KPSEPhone"));
        const QString ownName = row.FieldByName(QStringLiteral("PSEName")).AsString().trimmed();
        const QString ownPhone = row.FieldByName(QStringLiteral("PSEPhone")).AsString();
        if (!ownName.isEmpty())
            name = ownName;
        // Blanks alone do not replace the default. The phone is stored as typed, while the name is
        // trimmed.
        if (!ownPhone.trimmed().isEmpty())
            phone = ownPhone;
    }
    // Written even when empty, so that nothing remains from an earlier calculation.
    row.FieldByName(QStringLiteral("PSENameToUse")).SetAsString(name);
    row.FieldByName(QStringLiteral("PSEPhoneToUse")).SetAsString(phone);
    // The months must already be summed in kCheckSumField when the hook runs. Doing this here
    // keeps the label in step with the row as it is recalculated.
    ShowCheckSum(row.FieldByName(kCheckSumField).AsCurrency(), row.FieldByName(QStringLiteral("Gross")).AsCurrency());
}

// Takes both amounts in units of 1/10000. The comparison is done on the integers; the double
// serves for display only.
void TfwK::ShowCheckSum(qint64 sum, qint64 gross)
{
    auto* label = Control<QLabel>(QStringLiteral("pnCheckSum"));
    // A row can be calculated without the label being there, and its fields must still be filled,
    // so a missing label is passed over.
    if (!label)
        return;
    // The fixed locale keeps the dollar format whatever the system's settings: 12345600 shows as
    // $1,234.56.
    label->setText(QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(double(sum) / 10000.0));
    QPalette palette = label->palette();
    // Black is set explicitly, or the label would stay red after the amounts have been corrected.
    palette.setColor(QPalette::WindowText, MonthsDifferFromGross(gross, sum) ? Qt::red : Qt::black);
    label->setPalette(palette);
}

void TfwK::DataSourceStateChange()
{
    TFormTemplate::DataSourceStateChange();
    // With no records there is no row for PSEFieldsToUse to run on, and the label would keep the
    // total of the last one. Two zeros are equal, so it shows $0.00 in black.
    if (Browsing() && RecordCount() == 0)
        ShowCheckSum(0, 0);
}

// Returns the filer kind to put after the payer's TIN and, on the same occasion, adjusts the two
// PSE boxes to the client. A call therefore changes the window, not just the text.
QString TfwK::PayerTinSuffix()
{
    const bool pse = TReturnRules::ClientFlag(QStringLiteral("T99KPSE"));
    // Switches one panel and its edit field together. If the panel is missing nothing is done; a
    // missing edit field leaves the panel's own changes in effect.
    const auto show = [this, pse](const char* panel, const char* edit, const QString& caption, const QString& filer) {
        auto* box = Control<TTaxPanel>(QLatin1String(panel));
        if (!box)
            return;
        // If the filer is the PSE, entries in the row have no effect, because PSEFieldsToUse
        // ignores them, so the boxes are closed.
        box->setEnabled(!pse);
        if (QWidget* control = Control(QLatin1String(edit)))
            control->setEnabled(!pse);
        box->SetCaption(pse ? filer : caption);
        QPalette palette = box->palette();
        // Dark red marks the closed box, bright red the one open for entry.
        palette.setColor(QPalette::WindowText, pse ? QColor(0x80, 0, 0) : QColor(Qt::red));
        box->setPalette(palette);
    };
    show("pnPSEName", "edPSEName", QStringLiteral("PSE Name"), QStringLiteral("PSE Name [ THE FILER IS THE PSE ]"));
    show("pnPSEPhone", "edPSEPhone", QStringLiteral("PSE Telephone"), QStringLiteral("PSE Telephone [ FILER ]"));
    // Each kind that is set overwrites the one before, so PSE with TPP gives " (TPP)". With no
    // kind the suffix stays empty.
    QString suffix;
    if (pse)
        suffix = QStringLiteral(" (PSE)");
    if (TReturnRules::ClientFlag(QStringLiteral("T99KEPF")))
        suffix = QStringLiteral(" (EPF)");
    if (TReturnRules::ClientFlag(QStringLiteral("T99KTPP")))
        suffix = QStringLiteral(" (TPP)");
    return suffix;
}

// Tells whether the active client has a filer kind. If not, the user gets the message from
// FilerKindError and the caller gets false, so the caller has no exception to handle.
bool TfwK::CheckFilerKind()
{
    const QString error = FilerKindError(TReturnRules::ClientFlag(QStringLiteral("T99KPSE")),
                                         TReturnRules::ClientFlag(QStringLiteral("T99KEPF")),
                                         TReturnRules::ClientFlag(QStringLiteral("T99KTPP")), SessionState().ActiveClientId);
    if (error.isEmpty())
        return true;
    // ErrorAbort leaves by way of EAbort, which ends here on purpose: the refusal is reported by
    // the return value. Other exceptions still pass through.
    try {
        ErrorAbort(error);
    } catch (const EAbort&) {
    }
    return false;
}

void TfwK::ControlDoubleClicked(QWidget* control)
{
    // Controls are told apart by object name, so these strings must agree with kKBoxes. A control
    // handled here does not reach the template's handler; the rest are passed on to it.
    const QString name = control->objectName();
    if (name == u"pnBox2" || name == u"edMCC" || name == u"edPSEPhone") {
        edMCCDblClick();
        return;
    }
    TFormTemplate::ControlDoubleClicked(control);
}

void TfwK::edMCCDblClick()
{
    // The page is the installation's; only a web address is ever opened.
    const QUrl page(LoadInstallSettings().MccHelpPage);
    // An empty setting gives an invalid URL, and the double-click then does nothing, without a
    // message. QUrl stores the scheme in lower case, so an address written with HTTPS is accepted
    // too.
    if (!page.isValid() || (page.scheme() != u"https" && page.scheme() != u"http"))
        return;
    ShowWebPage(page);
}


#include "moc_fmK.cpp"
