#include "forms/w2c/W2CEfile.h"

#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>
#include <array>

#include "efile/MagW2c.h"
#include "efile/SsaEfile.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "frame/EfileRun.h"
#include "frame/EfileWalk.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace {

// Where a pair of the writer comes from: the previously reported and the
// correct column, or a box 12 code. Factors holds the letters given to
// W2CTaxCodeFactor; '*' stands for no letter (every territory).
struct TW2CAmount {
    const char* Previous;
    const char* Correct;
    const char* Code;
    const char* Factors;
};

constexpr TW2CAmount kW2CWageAmounts[] = {
    {"PWages", "CWages", nullptr, "*"},
    {"PFederal", "CFederal", nullptr, "*"},
    {"PSSWages", "CSSWages", nullptr, ""},
    {"PSSTax", "CSSTax", nullptr, ""},
    {"PMDWages", "CMDWages", nullptr, ""},
    {"PMDTax", "CMDTax", nullptr, ""},
    {"PSSTips", "CSSTips", nullptr, ""},
    {"PAdvEIC", "CAdvEIC", nullptr, "PS"},
    {"PDepCare", "CDepCare", nullptr, "*"},
    {nullptr, nullptr, "D", "P"},
    {nullptr, nullptr, "E", "P"},
    {nullptr, nullptr, "F", "P"},
    {nullptr, nullptr, "G", "P"},
    {nullptr, nullptr, "H", "P"},
    {nullptr, nullptr, "W", "PN"},
    {"PNonqual", "CNonqual", nullptr, "P"},
    {nullptr, nullptr, "Q", "PN"},
    {nullptr, nullptr, "C", "P"},
    {nullptr, nullptr, "V", "P"},
    {nullptr, nullptr, "Y", "PN"},
    {nullptr, nullptr, "AA", "P"},
    {nullptr, nullptr, "BB", "P"},
    {nullptr, nullptr, "DD", "PN"},
};

constexpr size_t kW2CCodeCC = 9;
constexpr TW2CAmount kW2COptionalAmounts[] = {
    {"PAllTips", "CAllTips", nullptr, "*"},
    {nullptr, nullptr, "A", ""},
    {nullptr, nullptr, "B", ""},
    {nullptr, nullptr, "R", "PN"},
    {nullptr, nullptr, "S", "P"},
    {nullptr, nullptr, "T", "PN"},
    {nullptr, nullptr, "M", "P"},
    {nullptr, nullptr, "N", "P"},
    {nullptr, nullptr, "Z", "PN"},
    {nullptr, nullptr, "CC", ""}, // only for a 2010 employer other than household
    {nullptr, nullptr, "EE", "PN"},
};

static_assert(std::size(kW2CWageAmounts) == Efw2cWagePairCount);
static_assert(std::size(kW2COptionalAmounts) == Efw2cOptionalPairCount);

struct TW2CBox12Slot {
    const char* Code;
    const char* Amount;
};
constexpr TW2CBox12Slot kW2CPreviousBox12[] = {
    {"PB12Code1", "PB12Amt1"}, {"PB12Code2", "PB12Amt2"}, {"PB12Code3", "PB12Amt3"}, {"PB12Code4", "PB12Amt4"}};
constexpr TW2CBox12Slot kW2CCorrectBox12[] = {
    {"CB12Code1", "CB12Amt1"}, {"CB12Code2", "CB12Amt2"}, {"CB12Code3", "CB12Amt3"}, {"CB12Code4", "CB12Amt4"}};

struct TW2CStateSlot {
    const char* State; // the previously reported state
    std::array<std::array<const char*, 2>, Efw2cStatePairCount> Amounts;
};
constexpr TW2CStateSlot kW2CStateSlots[] = {
    {"PState1",
     {{{"PState1Wages", "CState1Wages"}, {"PState1Tax", "CState1Tax"}, {"PLocal1Wages", "CLocal1Wages"}}}},
    {"PState2",
     {{{"PState2Wages", "CState2Wages"}, {"PState2Tax", "CState2Tax"}, {"PLocal2Wages", "CLocal2Wages"}}}},
};

// The RCW's texts, copied from the row.
struct TW2CText {
    QString TEfw2cFields::* Member;
    const char* Field;
};
constexpr TW2CText kW2CEmployeeTexts[] = {
    {&TEfw2cFields::PreviousSsn, "IncorrectSSN"},
    {&TEfw2cFields::Ssn, "SSN"},
    {&TEfw2cFields::PreviousFirstName, "PFirstName"},
    {&TEfw2cFields::PreviousMiddleName, "PMiddleInitial"},
    {&TEfw2cFields::PreviousLastName, "PLastName"},
    {&TEfw2cFields::FirstName, "FirstName"},
    {&TEfw2cFields::MiddleName, "MiddleInitial"},
    {&TEfw2cFields::LastName, "LastName"},
    {&TEfw2cFields::LocationAddress, "Street2"},
    {&TEfw2cFields::DeliveryAddress, "Street"},
    {&TEfw2cFields::City, "City"},
    {&TEfw2cFields::State, "State"},
    {&TEfw2cFields::Zip, "Zip"},
    {&TEfw2cFields::ZipExt, "ZipExt"},
    {&TEfw2cFields::ForeignState, "ForeignState"},
    {&TEfw2cFields::ForeignPostalCode, "ForeignPostalCode"},
    {&TEfw2cFields::CountryCode, "CountryCode"},
};
constexpr std::array<const char*, 2> kW2CIndicators[] = {{"PSTA", "CSTA"}, {"PRET", "CRET"}, {"PTPS", "CTPS"}};
static_assert(std::size(kW2CIndicators) == Efw2cIndicatorPairCount);

const QString kW2CEfileForm = QStringLiteral("W-2C");

QString W2CClientText(const TEfileClient& client, const char* field)
{
    return client.value(QLatin1String(field)).toString();
}

// The amount of the last of the four slots whose code is the code; 0 without one.
TCurrency W2CBox12Amount(TEfileRowFields& row, const TW2CBox12Slot (&box12)[4], const char* code)
{
    TCurrency amount = 0;
    for (const TW2CBox12Slot& slot : box12)
        if (row.Bytes(slot.Code) == QByteArrayView(code))
            amount = row.Field(slot.Amount).AsCurrency();
    return amount;
}

int W2CFactorOf(const QString& taxCode, const TW2CAmount& amount)
{
    int factor = 1;
    for (const char* letter = amount.Factors; *letter; ++letter) {
        const QChar code = QLatin1Char(*letter);
        factor *= W2CTaxCodeFactor(taxCode, *letter == '*' ? QStringView() : QStringView(&code, 1));
    }
    return factor;
}

// The factor of every pair by the client's code, worked out once per run.
struct TW2CFactors {
    TW2CFactors(const QString& taxCode, bool codeCC)
    {
        for (size_t i = 0; i < Wage.size(); ++i)
            Wage[i] = W2CFactorOf(taxCode, kW2CWageAmounts[i]);
        for (size_t i = 0; i < Optional.size(); ++i)
            Optional[i] = W2CFactorOf(taxCode, kW2COptionalAmounts[i]);
        if (!codeCC)
            Optional[kW2CCodeCC] = 0;
    }
    std::array<int, Efw2cWagePairCount> Wage{};
    std::array<int, Efw2cOptionalPairCount> Optional{};
};

TEfw2cPair W2CPair(TEfileRowFields& row, const TW2CAmount& amount, int factor)
{
    if (factor == 0)
        return {};
    if (amount.Previous)
        return {row.Field(amount.Previous).AsCurrency(), row.Field(amount.Correct).AsCurrency()};
    return {W2CBox12Amount(row, kW2CPreviousBox12, amount.Code), W2CBox12Amount(row, kW2CCorrectBox12, amount.Code)};
}

void FillW2CSubmitter(TMagW2C& writer, TTable& transmitter, const TW2CEfileChoices& choices)
{
    const auto text = [&transmitter](const char* field) {
        return transmitter.FieldByName(QLatin1String(field)).AsString();
    };
    writer.SubmitterEin = text("EIN");
    writer.UserId = text("PIN");
    writer.Resubmission = choices.Resubmission;
    writer.ResubWfid = choices.Resubmission ? choices.Tlcn : QString();
    writer.SubmitterName = text("SubmitterName");
    writer.SubmitterLocationAddress = text("SubmitterLocationAddress");
    writer.SubmitterDeliveryAddress = text("SubmitterDeliveryAddress");
    writer.SubmitterCity = text("SubmitterCity");
    writer.SubmitterState = text("SubmitterState");
    writer.SetSubmitterZip(text("SubmitterZip"));
    writer.ContactName = text("SubmitterContact");
    writer.SetContactPhone(text("SubmitterTelephone"));
    writer.ContactEmail = text("SubmitterEmail");
    writer.ContactFax = text("SubmitterFax");
    writer.PreparerCode = text("PreparerCode");
}

void FillW2CEmployer(TMagW2C& writer, const TEfileClient& client)
{
    const bool foreign = client.value(QStringLiteral("Foreign")).toBool();
    writer.TaxYear = W2CClientText(client, "TaxYear");
    writer.EmployerEin = W2CClientText(client, "TIN");
    writer.AgentIndicator = W2CClientText(client, "MMREFAgentIndicator");
    writer.AgentForEin = W2CClientText(client, "MMREFAgentForEIN");
    writer.EstablishmentNumber = W2CClientText(client, "W2EstablishmentNumber");
    writer.EmployerName = W2CClientText(client, "Name1");
    writer.EmployerLocationAddress = W2CClientText(client, "Street2");
    writer.EmployerDeliveryAddress = W2CClientText(client, "Street1");
    writer.EmployerCity = Efw2cEmployerCity(W2CClientText(client, "City"), W2CClientText(client, "Street3"), foreign);
    writer.EmployerState = W2CClientText(client, "State");
    writer.EmployerZip = W2CClientText(client, "Zip");
    writer.EmployerZipExt = W2CClientText(client, "ZipExt");
    writer.EmployerForeign = foreign;
    writer.EmployerForeignState = W2CClientText(client, "MMREFForeignState");
    writer.EmployerForeignPostalCode = W2CClientText(client, "MMREFPostalCode");
    writer.EmployerCountryCode = W2CClientText(client, "MMREFCountryCode");
    writer.EmploymentCode = W2CClientText(client, "W2TypeOfEmployer");
    writer.KindOfEmployer = W2CClientText(client, "W2KindOfEmployer");
}

// The FIPS codes of the states as the rows store them, looked up once each.
class TW2CFipsCodes {
public:
    explicit TW2CFipsCodes(TTable* states) : FStates(states) {}
    QString Code(const QString& state)
    {
        const auto known = FCodes.constFind(state);
        if (known != FCodes.cend())
            return *known;
        const QString key = state.trimmed().toUpper();
        QString code;
        if (FStates && !key.isEmpty() && FStates->FindKey({key}))
            code = FStates->FieldByName(QStringLiteral("FIPSCode")).AsString().trimmed();
        return *FCodes.insert(state, code);
    }

private:
    TTable* FStates;
    QHash<QString, QString> FCodes;
};

void WriteW2CRecords(TMagW2C& writer, TEfileRowFields& row, const TW2CFactors& factors, TW2CFipsCodes& fips,
                     const TW2cExclusions& exclusions)
{
    for (const TW2CText& text : kW2CEmployeeTexts)
        writer.*text.Member = row.Text(text.Field);
    writer.Foreign = row.Flag("Foreign");
    for (size_t i = 0; i < std::size(kW2CIndicators); ++i)
        writer.Indicators[i] = {row.Flag(kW2CIndicators[i][0]), row.Flag(kW2CIndicators[i][1])};
    for (size_t i = 0; i < std::size(kW2CWageAmounts); ++i)
        writer.WageAmounts[i] = W2CPair(row, kW2CWageAmounts[i], factors.Wage[i]);
    writer.WriteRCWRecord();

    bool optional = false;
    for (size_t i = 0; i < std::size(kW2COptionalAmounts); ++i) {
        writer.OptionalAmounts[i] = W2CPair(row, kW2COptionalAmounts[i], factors.Optional[i]);
        optional = optional || writer.OptionalAmounts[i] != TEfw2cPair{};
    }
    if (optional)
        writer.WriteRCORecord();

    for (const TW2CStateSlot& slot : kW2CStateSlots) {
        const QString state = row.Text(slot.State);
        if (exclusions.IsStateExcluded(state))
            continue;
        writer.StateCode = fips.Code(state);
        if (writer.StateCode.trimmed().isEmpty())
            continue;
        bool amounts = false;
        for (size_t i = 0; i < slot.Amounts.size(); ++i) {
            writer.StateAmounts[i] = {row.Field(slot.Amounts[i][0]).AsCurrency(),
                                      row.Field(slot.Amounts[i][1]).AsCurrency()};
            amounts = amounts || writer.StateAmounts[i] != TEfw2cPair{};
        }
        if (amounts)
            writer.WriteRCSRecord();
    }
}

} // namespace

int W2CTaxCodeFactor(const QString& taxCode, QStringView letter)
{
    if (letter.isEmpty())
        return taxCode.isEmpty() || !QStringView(u"GNPSV").contains(taxCode.at(0)) ? 1 : 0;
    return taxCode.startsWith(letter) ? 0 : 1;
}

TW2CEfileChoices W2CEfileChoices(const TfmSelectDriveW2c& dialog)
{
    TW2CEfileChoices choices;
    choices.Folder = dialog.GetDestinationFolder();
    choices.Resubmission = dialog.IsResubmission();
    choices.Tlcn = dialog.GetResubmissionTlcn();
    choices.Exclusions = dialog.Exclusions();
    return choices;
}

QString WriteW2CReport(const TW2CEfileRun& run)
{
    std::unique_ptr<TMagW2C> writer = run.MakeWriter ? run.MakeWriter() : std::make_unique<TMagW2C>();
    const TEfileClient client = EfileClientSnapshot(*run.Client);
    CheckSsaSoftwareVendor(writer->SoftwareVendorCode);
    writer->SetViewOnly(false);
    writer->SetFolder(run.Choices.Folder);
    writer->ActiveClientTin = W2CClientText(client, "TIN");
    writer->ActiveClientEstablishment = W2CClientText(client, "W2EstablishmentNumber");
    TEfileWalkScope walk(*run.Returns, run.DisableControls, [&writer] {
        writer->CloseFile();
        writer.reset();
    });
    writer->Open();
    ShowMainNotification(LoadStrFmt(64467, {kW2CEfileForm}), LoadStrFmt(64468, {writer->FileName}));
    QCoreApplication::processEvents();
    walk.Start();

    run.Transmitter->Refresh();
    FillW2CSubmitter(*writer, *run.Transmitter, run.Choices);
    FillW2CEmployer(*writer, client);
    writer->WriteRCARecord();
    writer->WriteRCERecord();

    const TW2CFactors factors(W2CClientText(client, "MMREFTaxCode"),
                              W2CClientText(client, "W2TypeOfEmployer") != u"H"
                                  && W2CClientText(client, "TaxYear") == u"2010");
    TW2CFipsCodes fips(run.States);
    TTable& returns = *run.Returns;
    TEfileRowFields row(returns);
    for (returns.First(); !returns.Eof(); returns.Next()) {
        walk.Step();
        if (!row.Flag("Mag") || row.Flag("Void"))
            continue;
        if (run.Choices.Exclusions.IsEmployeeExcluded(row.Text("PState1"), row.Text("PState2"), row.Flag("Foreign")))
            continue;
        WriteW2CRecords(*writer, row, factors, fips, run.Choices.Exclusions);
    }
    writer->FinishFile();
    return writer->FileName;
}

void RunW2CEfile(const TW2CEfileRun& run)
{
    const auto hide = qScopeGuard([] { ShowMainNotification(QString(), QString()); });
    const QString fileName = WriteW2CReport(run);
    ShowMainNotification(LoadStrFmt(64467, {kW2CEfileForm}), LoadStrFmt(64470, {fileName}));
    Prompter().Beep(TBeepKind::Default);
    ShowInfoAt(LoadStrFmt(578, {run.Caption, fileName}), -1, -1);
}
