#include "forms/k/fmK.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QUrl>

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/TxPanel.h"
#include "frame/FormWindows.h"
#include "forms/k/RK.h"
#include "platform/Abort.h"
#include "shell/InstallSettings.h"
#include "shell/Main.h"

namespace {

using enum TBoxKind;
constexpr int kKWidth = 713;
// Half a cent, in units of 1/10000.
constexpr qint64 kKCheckSumTolerance = 50;

constexpr TBoxRect KCell(int col, int row) { return GridCell(kKWidth, 2, col, row); }

constexpr const char* kKMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr TBoxRow kKBoxes[] = {
    {"pnPSEName", "edPSEName", "PSE Name", "PSEName", Name, "", KCell(0, 0), 30},
    {"pnPSEPhone", "edPSEPhone", "PSE Telephone", "PSEPhone", Text, "\\d{0,3}-?\\d{0,3}-?\\d{0,4}", KCell(1, 0), 31},
    {"pnTransactionType", "chPC", "Payment card", "TypePC", Check, "", KCell(0, 1), 32},
    {"pnTransactionType", "chTP", "Third party network", "TypeTP", Check, "", {}, 33},
    {"pnGross", "edGross", "1 Gross amount of payment card/third party network transactions", "Gross", Amount, "",
     KCell(1, 1), 34},
    {"pnBox2", "edMCC", "2 Merchant category code", "MCC", Text, "\\d{1,4}", KCell(0, 2), 35},
    {"pnBox3", "edNumTrx", "3 Number of purchase transactions", "NumTrx", Number, "\\d{0,9}", KCell(1, 2), 36},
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
constexpr const char* kKFalseAtInsert[] = {"TypePC", "TypeTP"};
constexpr const char* kKZeroAtInsert[] = {"NumTrx", "Gross", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kKRemembered[] = {"TypePC", "TypeTP"};
constexpr const char* kKFocusBounce[] = {"coCFSP"};
constexpr TExclusivePair kKTransactionType[] = {{"chPC", "TypePC", "chTP", "TypeTP", false}};
constexpr const char* kKDropDown[] = {"coState", "coCFSP"};
constexpr const char* kKSummed[] = {"Gross", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kKAmountTotal[] = {"Gross"};

// ---- Export and print-and-mail ----
constexpr const char* kKExportAvailable[] = {
    "Email", "BulkTinResult", "PSEName", "PSEPhone", "PSENameToUse", "PSEPhoneToUse", "NameControl", "CFSP",
    "Account", "MCC", "NumTrx", "TypePC", "TypeTP", "Gross", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
    "Aug", "Sep", "Oct", "Nov", "Dec", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "W9Date",
    "TaxpayerID",
};
constexpr const char* kKPrintAndMailFields[] = {
    "CorrectedG", "TaxpayerID", "TypePC", "TypeTP", "Name1", "Name2", "Street", "Street2", "Apartment",
    "Foreign", "Street3", "City", "State", "Zip", "ZipExt", "Account", "PSENameToUse", "PSEPhoneToUse",
    "NumTrx", "Gross", "MCC", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
    "Dec",
};

// ---- E-file ----
constexpr TEfileAmount kKEfileAmounts[] = {
    {'1', "Gross"}, {'5', "Jan"}, {'6', "Feb"}, {'7', "Mar"}, {'8', "Apr"}, {'9', "May"}, {'A', "Jun"},
    {'B', "Jul"},   {'C', "Aug"}, {'D', "Sep"}, {'E', "Oct"}, {'F', "Nov"}, {'G', "Dec"},
};
// The filer kind and the transaction kind: the last mark that is set wins.
constexpr TEfileFill kKEfileFields[] = {
    {"FilerType", TEfileFillKind::ClientChoice, "T99KPSE", "", "1"},
    {"FilerType", TEfileFillKind::ClientChoice, "T99KEPF", "", "2"},
    {"FilerType", TEfileFillKind::ClientChoice, "T99KTPP", "", "3"},
    {"TransactionType", TEfileFillKind::RowChoice, "TypePC", "", "1"},
    {"TransactionType", TEfileFillKind::RowChoice, "TypeTP", "", "2"},
    {"TransactionCount", TEfileFillKind::Number, "NumTrx"},
    {"PseNamePhone", TEfileFillKind::NameAndPhone, "PSENameToUse", "PSEPhoneToUse", "", 29},
    {"Mcc", TEfileFillKind::Text, "MCC"},
};

const TFormDescription kKDescription = {
    .Identity = {.Row = 3,
                 .DesignCaption = "1099-K",
                 .OmbCaption = "OMB No. 1545-2205",
                 .PayerTinCaption = "FILER'S Federal ID Number",
                 .ClientArea = QSize(kKWidth, 457),
                 .FirstAmountBox = "edGross",
                 .Customize = false,
                 .FocusColourBoxes = kKFocusColour,
                 .MemoSizeShort = 10,
                 .MemoSizeLong = 8,
                 .Name1OrderCaption = "Payee Name"},
    .Boxes = kKBoxes,
    .Rules = {.DefaultTinType = "EIN",
              .FalseAtInsert = kKFalseAtInsert,
              .ZeroAtInsert = kKZeroAtInsert,
              .RememberedFields = kKRemembered,
              .FocusBounce = kKFocusBounce,
              .EDeliveryField = "eDelivers"},
    .Entry = {.ExclusivePairs = kKTransactionType, .DropDownCombos = kKDropDown},
    .Totals = {.Summed = kKSummed, .AmountTotal = kKAmountTotal, .Federal = nullptr, .Count = "NumTrx"},
    .ControlReport = &KControlReport(),
    .Exchange = {.ExportAvailable = kKExportAvailable, .PrintAndMailFields = kKPrintAndMailFields},
    .Efile = {.WriterClass = "TMag1099K",
              .Amounts = kKEfileAmounts,
              .Fields = kKEfileFields,
              .CombinedFederalState = true},
};

} // namespace

const TFormDescription& KDescription()
{
    return kKDescription;
}

QString FilerKindError(bool pse, bool epf, bool tpp, const QString& clientId)
{
    if (pse || epf || tpp)
        return QString();
    return QStringLiteral("You must identify the Filer as either a PSE, EPF, or TPP.\r\n\r\nSee Edit Filer \"") + clientId
           + QStringLiteral("\" on the 'File' menu");
}

bool MonthsDifferFromGross(qint64 gross, qint64 months)
{
    return qAbs(gross - months) > kKCheckSumTolerance;
}

TfwK::TfwK(QWidget* parent) : TFormTemplate(kKDescription, parent)
{
    Rules().OnOwnCalcFields = [this](TDataSet& row) { PSEFieldsToUse(row); };
}

void TfwK::FormCreate()
{
    txForm.AddCalculatedField({QStringLiteral("PSENameToUse"), TFieldType::String, 40});
    txForm.AddCalculatedField({QStringLiteral("PSEPhoneToUse"), TFieldType::String, 15});
    txForm.AddCalculatedField({QStringLiteral("CheckSum"), TFieldType::Currency, 0});
    SetHint(Control(QStringLiteral("pnCheckSum")), QStringLiteral("|January - December Totals"));
    SetHint(Control(QStringLiteral("pnBox2")),
            QStringLiteral("Merchant Category Codes are defined in IRS Rev. Proc. 2004-43|Double-click to display IRS Rev. Proc. 2004-43"));
    TFormTemplate::FormCreate();
}

void TfwK::PSEFieldsToUse(TDataSet& row)
{
    QString name;
    QString phone;
    if (!TReturnRules::ClientFlag(QStringLiteral("T99KPSE"))) {
        name = TReturnRules::ClientText(QStringLiteral("T99KPSEName")).trimmed();
        phone = TReturnRules::ClientText(QStringLiteral("T99KPSEPhone"));
        const QString ownName = row.FieldByName(QStringLiteral("PSEName")).AsString().trimmed();
        const QString ownPhone = row.FieldByName(QStringLiteral("PSEPhone")).AsString();
        if (!ownName.isEmpty())
            name = ownName;
        if (!ownPhone.trimmed().isEmpty())
            phone = ownPhone;
    }
    row.FieldByName(QStringLiteral("PSENameToUse")).SetAsString(name);
    row.FieldByName(QStringLiteral("PSEPhoneToUse")).SetAsString(phone);
    qint64 months = 0;
    if (txForm.RecordCount() > 0 || txForm.State() == TDataSetState::Insert)
        for (const char* month : kKMonths)
            months += row.FieldByName(QLatin1String(month)).AsCurrency();
    row.FieldByName(QStringLiteral("CheckSum")).SetAsCurrency(months);
    ShowCheckSum(months, row.FieldByName(QStringLiteral("Gross")).AsCurrency());
}

void TfwK::ShowCheckSum(qint64 sum, qint64 gross)
{
    auto* label = Control<QLabel>(QStringLiteral("pnCheckSum"));
    if (!label)
        return;
    label->setText(QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(double(sum) / 10000.0));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, MonthsDifferFromGross(gross, sum) ? Qt::red : Qt::black);
    label->setPalette(palette);
}

void TfwK::DataSourceStateChange()
{
    TFormTemplate::DataSourceStateChange();
    if (Browsing() && RecordCount() == 0)
        ShowCheckSum(0, 0);
}

QString TfwK::PayerTinSuffix()
{
    const bool pse = TReturnRules::ClientFlag(QStringLiteral("T99KPSE"));
    const auto show = [this, pse](const char* panel, const char* edit, const QString& caption, const QString& filer) {
        auto* box = Control<TTaxPanel>(QLatin1String(panel));
        if (!box)
            return;
        box->setEnabled(!pse);
        if (QWidget* control = Control(QLatin1String(edit)))
            control->setEnabled(!pse);
        box->SetCaption(pse ? filer : caption);
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, pse ? QColor(0x80, 0, 0) : QColor(Qt::red));
        box->setPalette(palette);
    };
    show("pnPSEName", "edPSEName", QStringLiteral("PSE Name"), QStringLiteral("PSE Name [ THE FILER IS THE PSE ]"));
    show("pnPSEPhone", "edPSEPhone", QStringLiteral("PSE Telephone"), QStringLiteral("PSE Telephone [ FILER ]"));
    QString suffix;
    if (pse)
        suffix = QStringLiteral(" (PSE)");
    if (TReturnRules::ClientFlag(QStringLiteral("T99KEPF")))
        suffix = QStringLiteral(" (EPF)");
    if (TReturnRules::ClientFlag(QStringLiteral("T99KTPP")))
        suffix = QStringLiteral(" (TPP)");
    return suffix;
}

bool TfwK::CheckFilerKind()
{
    const QString error = FilerKindError(TReturnRules::ClientFlag(QStringLiteral("T99KPSE")),
                                         TReturnRules::ClientFlag(QStringLiteral("T99KEPF")),
                                         TReturnRules::ClientFlag(QStringLiteral("T99KTPP")), ActiveClientId);
    if (error.isEmpty())
        return true;
    try {
        ErrorAbort(error);
    } catch (const EAbort&) {
    }
    return false;
}

void TfwK::ControlDoubleClicked(QWidget* control)
{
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
    if (!page.isValid() || (page.scheme() != u"https" && page.scheme() != u"http"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(page);
    QApplication::restoreOverrideCursor();
}

void RegisterfwK()
{
    RegisterFormWindowClass(kKDescription.Identity.Row, [] { return new TfwK; });
}
