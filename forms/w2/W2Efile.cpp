#include "forms/w2/W2Efile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <optional>

#include "efile/MagW2.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/StrTable.h"
#include "foundation/WaitCursor.h"
#include "frame/EfileRun.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace {

using Zero = TW2EfileZero;

constexpr TW2EfileAmount kW2RwAmounts[] = {
    {0, "Wages", nullptr, Zero::Territory},
    {1, "Federal", nullptr, Zero::Territory},
    {2, "SSWages", nullptr, Zero::Never},
    {3, "SSTax", nullptr, Zero::Never},
    {4, "MDWages", nullptr, Zero::Never},
    {5, "MDTax", nullptr, Zero::Never},
    {6, "SSTips", nullptr, Zero::Never},
    {7, "DepCare", nullptr, Zero::Territory},
    {8, nullptr, "C", Zero::PuertoRico},
    {9, nullptr, "D", Zero::PuertoRico},
    {10, nullptr, "E", Zero::PuertoRico},
    {11, nullptr, "F", Zero::PuertoRico},
    {12, nullptr, "G", Zero::PuertoRico},
    {13, nullptr, "H", Zero::PuertoRico},
    {14, nullptr, "Q", Zero::PuertoRicoOrMariana},
    {15, nullptr, "V", Zero::PuertoRico},
    {16, nullptr, "W", Zero::PuertoRicoOrMariana},
    {17, nullptr, "Y", Zero::PuertoRicoOrMariana},
    {18, nullptr, "AA", Zero::PuertoRico},
    {19, nullptr, "BB", Zero::PuertoRico},
    {20, nullptr, "DD", Zero::PuertoRicoOrMariana},
    {21, "Nonqual", nullptr, Zero::PuertoRico},
    {22, "NonqualNot457", nullptr, Zero::PuertoRico},
};

constexpr TW2EfileAmount kW2RoAmounts[] = {
    {0, "AllTips", nullptr, Zero::Territory},
    {1, nullptr, "A", Zero::Never},
    {2, nullptr, "B", Zero::Never},
    {3, nullptr, "M", Zero::PuertoRico},
    {4, nullptr, "N", Zero::PuertoRico},
    {5, nullptr, "R", Zero::PuertoRicoOrMariana},
    {6, nullptr, "S", Zero::PuertoRico},
    {7, nullptr, "T", Zero::PuertoRicoOrMariana},
    {8, nullptr, "Z", Zero::PuertoRicoOrMariana},
    {9, nullptr, "EE", Zero::PuertoRicoOrMariana},
    {10, "Wages", nullptr, Zero::OnlyPuertoRico},
    {11, nullptr, nullptr, Zero::Always},
    {12, nullptr, nullptr, Zero::Always},
    {13, nullptr, nullptr, Zero::Always},
    {14, "Federal", nullptr, Zero::OnlyPuertoRico},
    {15, nullptr, nullptr, Zero::Always},
    {16, "Wages", nullptr, Zero::OnlyOtherTerritory},
    {17, "Federal", nullptr, Zero::OnlyOtherTerritory},
};

static_assert(std::size(kW2RwAmounts) == Efw2RwAmountCount);
static_assert(std::size(kW2RoAmounts) == Efw2RoAmountCount);

constexpr TW2Box12Slot kW2Box12Slots[] = {
    {"B12Code1", "B12Amt1"}, {"B12Code2", "B12Amt2"}, {"B12Code3", "B12Amt3"}, {"B12Code4", "B12Amt4"}};
constexpr const char* kW2Box14Lines[] = {"B14Line1", "B14Line2", "B14Line3", "B14Line4"};

constexpr TW2StateLine kW2StateLines[] = {
    {"State1", "State1Wages", "State1Tax", "Local1", "Local1Type", "Local1Wages", "Local1Tax"},
    {"State2", "State2Wages", "State2Tax", "Local2", "Local2Type", "Local2Wages", "Local2Tax"},
};

constexpr qint64 kW2EventRows = 64;

// New Jersey's family leave insurance private plan, a state of its own.
const QString kW2FliState = QStringLiteral("99");

const QString kW2EfileTitle = QStringLiteral("Electronic Reporting: W-2");

bool W2IsOneOf(QChar letter, const char* letters)
{
    return !letter.isNull() && QLatin1StringView(letters).contains(letter);
}

QString W2ClientText(const TEfileClient& client, const char* field)
{
    return client.value(QLatin1String(field)).toString();
}

bool W2ClientFlag(const TEfileClient& client, const char* field) { return client.value(QLatin1String(field)).toBool(); }


// The FIPS codes of the states and the client's state ids, each looked up once.
class TW2StateCodes {
public:
    TW2StateCodes(TTable* states, TTable* stateIds, const QString& clientId)
        : FStates(states), FStateIds(stateIds), FClientId(clientId)
    {
    }
    QString Fips(const QString& state) { return Lookup(FFips, state, FStates, {}, "FIPSCode"); }
    QString StateId(const QString& state) { return Lookup(FIds, state, FStateIds, FClientId, "StateID"); }

private:
    QString Lookup(QHash<QString, QString>& found, const QString& state, TTable* table, const QString& client,
                   const char* field)
    {
        const QString key = state.trimmed().toUpper();
        const auto known = found.constFind(key);
        if (known != found.cend())
            return *known;
        QString value;
        if (table && !key.isEmpty()) {
            const bool hit = client.isNull() ? table->FindKey({key}) : table->FindKey({client, key});
            if (hit)
                value = table->FieldByName(QLatin1String(field)).AsString().trimmed();
        }
        found.insert(key, value);
        return value;
    }

    TTable* FStates;
    TTable* FStateIds;
    QString FClientId;
    QHash<QString, QString> FFips, FIds;
};

// The amount of the last box 12 slot that holds the code exactly.
TCurrency W2Box12Amount(TEfileRowFields& row, const char* code)
{
    TCurrency amount = 0;
    for (const TW2Box12Slot& slot : kW2Box12Slots)
        if (row.Text(slot.Code) == QLatin1StringView(code))
            amount = row.Field(slot.Amount).AsCurrency();
    return amount;
}

TCurrency W2Amount(TEfileRowFields& row, const TW2EfileAmount& amount, QChar jurisdiction)
{
    if (!W2EfileReports(amount.Zero, jurisdiction))
        return 0;
    if (amount.Field)
        return row.Field(amount.Field).AsCurrency();
    return amount.Code ? W2Box12Amount(row, amount.Code) : 0;
}

void FillW2Submitter(TMagW2& writer, TTable& transmitter, const TW2EfileChoices& choices)
{
    const auto text = [&transmitter](const char* field) { return transmitter.FieldByName(QLatin1String(field)).AsString(); };
    writer.SubmitterEin = text("EIN");
    writer.UserId = text("PIN");
    writer.Resubmission = choices.Resubmission;
    writer.ResubWfid = choices.Resubmission ? choices.Wfid : QString();
    writer.CompanyName = writer.SubmitterName = text("SubmitterName");
    writer.CompanyLocationAddress = writer.SubmitterLocationAddress = text("SubmitterLocationAddress");
    writer.CompanyDeliveryAddress = writer.SubmitterDeliveryAddress = text("SubmitterDeliveryAddress");
    writer.CompanyCity = writer.SubmitterCity = text("SubmitterCity");
    writer.CompanyState = writer.SubmitterState = text("SubmitterState");
    // ZIP and extension are stored run together, as are the number and the extension of the telephone.
    const QString zip = text("SubmitterZip");
    writer.CompanyZip = writer.SubmitterZip = LeftText(zip, 5);
    writer.CompanyZipExt = writer.SubmitterZipExt = MidText(zip, 6, 4).trimmed();
    writer.CompanyForeign = writer.SubmitterForeign = false;
    for (QString* foreign : {&writer.CompanyForeignState, &writer.CompanyForeignPostalCode, &writer.CompanyCountryCode,
                             &writer.SubmitterForeignState, &writer.SubmitterForeignPostalCode,
                             &writer.SubmitterCountryCode})
        foreign->clear();
    writer.ContactName = text("SubmitterContact");
    const QString telephone = text("SubmitterTelephone");
    writer.ContactPhone = LeftText(telephone, 10);
    writer.ContactPhoneExt = MidText(telephone, 11, 5).trimmed();
    writer.ContactEmail = text("SubmitterEmail");
    writer.ContactFax = text("SubmitterFax");
    writer.PreparerCode = text("PreparerCode");
}

// A foreign client without a city keeps it in Street3 before the first comma.
QString W2EmployerCity(const TEfileClient& client)
{
    const QString city = W2ClientText(client, "City");
    if (!W2ClientFlag(client, "Foreign") || !city.trimmed().isEmpty())
        return city;
    const QString street3 = W2ClientText(client, "Street3");
    const qsizetype comma = street3.indexOf(u',');
    return comma > 0 ? street3.left(comma) : street3;
}

void FillW2Employer(TMagW2& writer, const TEfileClient& client, QChar jurisdiction)
{
    const bool territory = !W2EfileReports(Zero::Territory, jurisdiction);
    writer.TaxYear = W2ClientText(client, "TaxYear");
    writer.AgentIndicator = W2ClientText(client, "MMREFAgentIndicator");
    writer.AgentEin = W2ClientText(client, "MMREFAgentEIN");
    writer.AgentForEin = W2ClientText(client, "MMREFAgentForEIN");
    writer.EmployerEin = W2ClientText(client, "TIN");
    writer.TerminatingBusiness = W2ClientFlag(client, "MMREFTermBusiness");
    writer.EstablishmentNumber = W2ClientText(client, "W2EstablishmentNumber");
    writer.OtherEin = territory ? QString() : W2ClientText(client, "W3OtherEIN");
    writer.EmployerName = W2ClientText(client, "Name1");
    writer.EmployerDeliveryAddress = W2ClientText(client, "Street1");
    writer.EmployerLocationAddress = W2ClientText(client, "Street2");
    writer.EmployerCity = W2EmployerCity(client);
    writer.EmployerState = W2ClientText(client, "State");
    writer.EmployerZip = W2ClientText(client, "Zip");
    writer.EmployerZipExt = W2ClientText(client, "ZipExt");
    writer.EmployerForeign = W2ClientFlag(client, "Foreign");
    writer.EmployerForeignState = W2ClientText(client, "MMREFForeignState");
    writer.EmployerForeignPostalCode = W2ClientText(client, "MMREFPostalCode");
    writer.EmployerCountryCode = W2ClientText(client, "MMREFCountryCode");
    writer.KindOfEmployer = W2ClientText(client, "W2KindOfEmployer");
    writer.EmploymentCode = W2ClientText(client, "W2TypeOfEmployer");
    writer.TaxJurisdiction = W2ClientText(client, "MMREFTaxCode");
    writer.ThirdPartySickPayPayer = W2ClientFlag(client, "W3ThirdPartySickPayPayer");
    writer.ThirdPartySickPayTax =
        jurisdiction == u'P' ? 0 : TCurrency(client.value(QStringLiteral("W3ThirdPartySickPayWH")).toLongLong());
}

void FillW2Employee(TMagW2& writer, TEfileRowFields& row, TW2StateCodes& codes, QChar jurisdiction)
{
    writer.EmployeeSsn = row.Text("TIN");
    writer.EmployeeFirstName = row.Text("FirstName");
    writer.EmployeeMiddleName = row.Text("MiddleInitial");
    writer.EmployeeLastName = row.Text("LastName");
    writer.EmployeeSuffix = row.Text("Suffix");
    writer.EmployeeDeliveryAddress = row.Text("Street");
    writer.EmployeeLocationAddress = row.Text("Street2");
    writer.EmployeeCity = row.Text("City");
    writer.EmployeeState = row.Text("State");
    writer.EmployeeZip = row.Text("Zip");
    writer.EmployeeZipExt = row.Text("ZipExt");
    writer.EmployeeForeign = row.Flag("Foreign");
    writer.EmployeeStateFips = codes.Fips(writer.EmployeeState);
    writer.EmployeeForeignState = row.Text("ForeignState");
    writer.EmployeeForeignPostalCode = row.Text("ForeignPostalCode");
    writer.EmployeeCountryCode = row.Text("CountryCode");
    for (int line = 0; line < 4; ++line)
        writer.Box14Lines[size_t(line)] = row.Text(kW2Box14Lines[line]);
    writer.StatutoryEmployee = row.Flag("StatutoryEmployee");
    writer.RetirementPlan = row.Flag("RetirementPlan");
    writer.ThirdPartySickPay = row.Flag("ThirdPartySickPay");
    for (const TW2EfileAmount& amount : kW2RwAmounts)
        writer.RwAmounts[size_t(amount.Index)] = W2Amount(row, amount, jurisdiction);
    for (const TW2EfileAmount& amount : kW2RoAmounts)
        writer.RoAmounts[size_t(amount.Index)] = W2Amount(row, amount, jurisdiction);
}

// The row's own FLI plan number and amount, then an RS for each reported
// state that has a FIPS code (not the territories, the military codes or "99").
void WriteW2States(TMagW2& writer, TEfileRowFields& row, TW2StateCodes& codes, const TW2EfileChoices& choices)
{
    writer.FliAmount = 0;
    writer.FliPlanNumber.clear();
    for (const TW2StateLine& line : kW2StateLines)
        if (row.Text(line.State) == kW2FliState) {
            writer.FliPlanNumber = codes.StateId(kW2FliState);
            writer.FliAmount = row.Field(line.Tax).AsCurrency();
        }
    for (const TW2StateLine& line : kW2StateLines) {
        const QString state = row.Text(line.State);
        if (choices.Exclusions.IsStateExcluded(state))
            continue;
        writer.StateFips = codes.Fips(state);
        if (writer.StateFips.isEmpty())
            continue;
        writer.TaxingEntityCode.clear();
        writer.OptionalCode = QStringLiteral("00");
        writer.ReportingPeriod = QStringLiteral("12") + writer.TaxYear;
        writer.SquiTotalWages = writer.SquiTaxableWages = 0;
        writer.StateEmployerAccount = codes.StateId(state);
        writer.StateTaxableWages = row.Field(line.Wages).AsCurrency();
        writer.StateIncomeTax = row.Field(line.Tax).AsCurrency();
        writer.OtherStateData = row.Text(line.Local);
        writer.TaxTypeCode = row.Text(line.LocalType);
        writer.LocalTaxableWages = row.Field(line.LocalWages).AsCurrency();
        writer.LocalIncomeTax = row.Field(line.LocalTax).AsCurrency();
        writer.StateControlNumber.clear();
        writer.SupplementalData1.clear();
        writer.SupplementalData2.clear();
        writer.WriteRSRecord();
    }
}

void WriteW2Employees(TMagW2& writer, const TW2EfileRun& run, QChar jurisdiction)
{
    TTable& returns = *run.Returns;
    TW2StateCodes codes(run.States, run.StateIds, run.ClientId);
    TEfileRowFields row(returns);
    TMainWindowServices* main = MainWindow();
    qint64 walked = 0;
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (main)
            main->MeterStep();
        // Events are seen often enough to keep the window drawn, not on every
        // row: looking for them cost more than a row's records.
        if (walked++ % kW2EventRows == 0)
            QCoreApplication::processEvents();
        if (!row.Flag("Mag") || row.Flag("Void"))
            continue;
        if (run.Choices.Exclusions.IsEmployeeExcluded(row.Text("State1"), row.Text("State2"), row.Flag("Foreign")))
            continue;
        FillW2Employee(writer, row, codes, jurisdiction);
        writer.WriteRWRecord();
        writer.WriteRORecord(); // none when all its amounts are zero
        WriteW2States(writer, row, codes, run.Choices);
    }
}

} // namespace

std::span<const TW2Box12Slot> W2Box12Slots() { return kW2Box12Slots; }
std::span<const TW2StateLine> W2StateLines() { return kW2StateLines; }
std::span<const TW2EfileAmount> W2EfileRwAmounts() { return kW2RwAmounts; }
std::span<const TW2EfileAmount> W2EfileRoAmounts() { return kW2RoAmounts; }

bool W2EfileReports(TW2EfileZero zero, QChar jurisdiction)
{
    switch (zero) {
    case Zero::Never:
        return true;
    case Zero::Territory:
        return !W2IsOneOf(jurisdiction, "GNPSV");
    case Zero::PuertoRico:
        return jurisdiction != u'P';
    case Zero::PuertoRicoOrMariana:
        return !W2IsOneOf(jurisdiction, "PN");
    case Zero::Always:
        return false;
    case Zero::OnlyPuertoRico:
        return jurisdiction == u'P';
    case Zero::OnlyOtherTerritory:
        return W2IsOneOf(jurisdiction, "GNSV");
    }
    return false;
}

TW2EfileChoices W2EfileChoices(const TfmSelectDriveW2& dialog)
{
    TW2EfileChoices choices;
    choices.StateCode = dialog.StateCode;
    choices.Folder = dialog.GetDestinationFolder();
    choices.Resubmission = dialog.IsResubmission();
    choices.Wfid = dialog.GetResubmissionWfid();
    choices.Exclusions = dialog.Exclusions();
    return choices;
}

QString WriteW2Report(const TW2EfileRun& run)
{
    QCoreApplication::processEvents();
    std::unique_ptr<TMagW2> writer = run.MakeWriter ? run.MakeWriter() : std::make_unique<TMagW2>();
    const TEfileClient client = EfileClientSnapshot(*run.Client);
    writer->SetViewOnly(false);
    writer->StateCode = run.Choices.StateCode;
    writer->ClientId = run.ClientId;
    writer->SetFolder(run.Choices.Folder);
    writer->ActiveClientTin = W2ClientText(client, "TIN");
    writer->ActiveClientEstablishment = W2ClientText(client, "W2EstablishmentNumber");
    // Maryland's reconciliation names the client's contact as its representative.
    writer->ClientContact = W2ClientText(client, "Contact");
    writer->ClientTelephone = W2ClientText(client, "Telephone");

    TTable& returns = *run.Returns;
    const TBookmark bookmark = returns.IsEmpty() ? TBookmark() : returns.GetBookmark();
    TMainWindowServices* main = MainWindow();
    std::optional<TWaitCursor> hourglass;
    bool disabled = false;
    const auto restore = qScopeGuard([&] {
        try {
            writer->CloseFile();
        } catch (...) {
            // The session keeps its undo record; the next opener undoes the run.
        }
        writer.reset();
        if (disabled && run.DisableControls)
            run.DisableControls(false);
        try {
            if (!bookmark.isEmpty())
                returns.GotoBookmark(bookmark);
        } catch (...) {
            returns.Refresh();
        }
        if (returns.State() == TDataSetState::Edit || returns.State() == TDataSetState::Insert)
            returns.Cancel();
        if (main)
            main->MeterHide();
    });

    writer->Open();
    const QString verb = run.Choices.StateCode.isEmpty() ? QStringLiteral("Appending ") : QStringLiteral("Writing ");
    ShowMainNotification(kW2EfileTitle, verb + writer->FileName);
    QCoreApplication::processEvents();
    hourglass.emplace();
    if (main)
        main->MeterStart(qMax(returns.RecordCount(), 1));
    if (run.DisableControls)
        run.DisableControls(true);
    disabled = true;

    const QString taxCode = W2ClientText(client, "MMREFTaxCode");
    const QChar jurisdiction = taxCode.isEmpty() ? QChar() : taxCode.at(0);
    run.Transmitter->Refresh();
    FillW2Submitter(*writer, *run.Transmitter, run.Choices);
    FillW2Employer(*writer, client, jurisdiction);
    writer->WriteRARecord();
    writer->WriteRERecord();
    WriteW2Employees(*writer, run, jurisdiction);
    writer->FinishFile();
    return writer->FileName;
}

void RunW2Efile(const TW2EfileRun& run)
{
    const auto hide = qScopeGuard([] { ShowMainNotification(QString(), QString()); });
    const QString fileName = WriteW2Report(run);
    ShowMainNotification(kW2EfileTitle, fileName + QStringLiteral(" successfully written"));
    if (run.Choices.StateCode.isEmpty()) {
        ShowInfoAt(LoadStrFmt(555, {run.Caption, fileName}), -1, -1);
        return;
    }
    ShowInfoAt(LoadStrFmt(588, {run.Caption, fileName, run.Choices.StateCode}), -1, -1);
    if (run.SetExploreFolder)
        run.SetExploreFolder(QFileInfo(fileName).absolutePath());
}
