#include "tools/SampleReturns.h"

#include <QDate>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "foundation/FormTables.h"
#include "foundation/FormTypeTable.h"
#include "frame/AddressBlocks.h"
#include "frame/FormImagePlacement.h"
#include "frame/GridPrinter.h"
#include "platform/Database.h"
#include "platform/Field.h"
#include "platform/FormImagePlayer.h"
#include "platform/Table.h"

namespace {

const QHash<QString, QString> kSampleTexts{
    {"Name1", "JANE Q RECIPIENT"}, {"Name2", "DBA JANE'S SHOP"},  {"Street", "1200 MAIN STREET"},
    {"Apartment", "4B"},           {"City", "ALBANY"},            {"State", "NY"},
    {"Zip", "12207"},              {"ZipExt", "1234"},            {"TIN", "123456789"},
    {"TINType", "SSN"},            {"Account", "ACCT-000123"},    {"ForeignCountry", "CANADA"},
    {"CUSIP", "123456AB7"},        {"ReportingState", "NY"},      {"State1", "NY"},
    {"State2", "NJ"},              {"MCC", "5999"},               {"Street2", "BUILDING C"},
    {"Description1", "LOT 12 BLOCK 4 OAK HILL"}, {"Description2", "ALBANY COUNTY NY"},
    {"Description3", "SECOND LIEN"},  {"ECode", "D"},
    {"Symbol", "XYZ"},             {"Description", "100 SH XYZ CORP COMMON"},
    // The 1099-LTC's insured: every line of the block, a city of its 13 characters and a 9-digit ZIP.
    {"InsTIN", "987654320"},       {"InsName1", "JOHN Q INSURED"},  {"InsName2", "C/O MAPLE CARE HOME"},
    {"InsStreet", "77 ELM AVENUE APT 2"}, {"InsStreet2", "NORTH WING"}, {"InsCity", "SARATOGA SPGS"},
    {"InsState", "NY"},            {"InsZip", "123051234"},
};

// Texts of fields whose names other forms give other types.
const QHash<QString, QHash<QString, QString>> kSampleFormTexts{
    {"1099-G", {{"Box3", "2011"}}},
    // Box 5 as wide as its lines go: the obligation and its CUSIP number.
    {"1099-OID", {{"Description1", "ACME CORP 0% NOTES 2020 SR"}, {"Description2", "CUSIP 123456AB7"}}},
    // Box 10's type of credit as long as the field takes it: fifteen characters.
    {"1099-PATR", {{"Box10Type", "SMALL EMP HLTHC"}}},
    // Two codes in box 7, the first Roth year, a locality on each state line, the percentages.
    {"1099-R", {{"DistCode", "7B"}, {"RothDate", "2008"}, {"Local1", "ALBANY CITY"}, {"Local2", "NEWARK CITY"},
                {"OtherPct", "25"}, {"YourPct", "50"}}},
    // A code beside the FMV, so both print.
    {"1099-Q", {{"DistCode", "2"}}},
    // Box 3 filled on all four lines, the first as long as the field takes it.
    {"1099-S", {{"Description1", "1200 MAIN STREET UNIT 4B N"}, {"Description2", "ALBANY NY 12207"},
                {"Description3", "LOT 12 BLOCK 4 OAK HILL"}, {"Description4", "ALBANY COUNTY PARCEL 17"}}},
};

// Amounts a copy prints that copy A does not (units of 1/10000).
const QHash<QString, qint64> kSampleAmounts{
    {"BlankBox", 9999900},
};

const QHash<QString, QString> kSamplePayer{
    {"Name1", "ACME PAYER INC"}, {"TIN", "987654321"}, {"TINType", "EIN"}, {"RTN", "021000021"},
};

// A count of four digits, or the most the field allows when that is less (the months of a year).
int SampleCount(const TField& field)
{
    const std::optional<qint64> most = field.Definition().MaxValue;
    return most ? int(std::min<qint64>(*most, 1234)) : 1234;
}

void SampleFill(TTable& table, const TFormDescription& form, int number)
{
    for (auto it = kSampleTexts.begin(); it != kSampleTexts.end(); ++it)
        if (TField* field = table.FindField(it.key()))
            field->SetAsString(it.value());
    const QHash<QString, QString> own = kSampleFormTexts.value(FormTypeRow(form.Identity.Row).FormName);
    for (auto it = own.begin(); it != own.end(); ++it)
        table.FieldByName(it.key()).SetAsString(it.value());
    for (auto it = kSampleAmounts.begin(); it != kSampleAmounts.end(); ++it)
        if (TField* field = table.FindField(it.key()))
            field->SetAsCurrency(it.value());
    table.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("RECIPIENT %1").arg(number));
    qint64 amount = 1234567800 + number * 10000;
    for (const TCopyAItem& item : form.Printing.CopyA) {
        TField* field = table.FindField(QLatin1String(item.Field));
        if (!field)
            continue;
        if (item.Kind == TCopyAKind::Amount)
            field->SetAsCurrency(amount += 1110000);
        else if (item.Kind == TCopyAKind::Count)
            field->SetAsInteger(SampleCount(*field));
        else if (item.Kind == TCopyAKind::Mark)
            field->SetAsBoolean(true);
        else if (item.Kind == TCopyAKind::Date)
            field->SetAsDate(QDate(2012, 11, 30));
    }
}

} // namespace

TSampleReturns::TSampleReturns(const TFormDescription& form, int count) : FForm(form)
{
    FDatabase = std::make_unique<TDatabase>(FDir.filePath(QStringLiteral("SAMPLE.abs")));
    FDatabase->open();
    const QString prefix = FormTypeRow(form.Identity.Row).TablePrefix;
    EnsureFormTable(*FDatabase, prefix, QStringLiteral("SAMPLE"));
    FTable = std::make_unique<TTable>(FDatabase.get());
    FTable->SetTableName(prefix + QStringLiteral("SAMPLE"));
    FTable->Open();
    FDatabase->startTransaction();
    for (int number = 1; number <= count; ++number) {
        FTable->Append();
        SampleFill(*FTable, form, number);
        FTable->Post();
    }
    FDatabase->commit();
    FTable->First();
}

TSampleReturns::~TSampleReturns() = default;

TFormTokenSources TSampleReturns::Sources()
{
    FRecipient = BuildRecipientAddress(ReadRecipientAddressFields(*FTable), false, false);
    if (const TAddressFieldNames* second = FForm.Printing.SecondAddress)
        FSecond = BuildInsuredAddress(ReadAddressFields(*FTable, *second));
    static const TClientAddressRecord payer{{"ACME PAYER INC", "PAYROLL DEPARTMENT", "1 FIRST STREET", "SUITE 900",
                                             "AKRON OH 44308-1234"}};
    TFormTokenSources sources;
    sources.Return = FTable.get();
    sources.ClientText = [](const QString& field) { return kSamplePayer.value(field); };
    sources.ClientFlag = [](const QString& field) { return field == u"T99KPSE"; };
    sources.PayerTelephone = [] { return QStringLiteral("(330) 555-0100"); };
    sources.Payer = &payer;
    sources.Recipient = &FRecipient;
    sources.Second = &FSecond;
    sources.EDeliveryField = QString::fromLatin1(FForm.Rules.EDeliveryField);
    sources.Tokens = FForm.Printing.Tokens; // what copy A's token items name
    return sources;
}

QByteArray TSampleReturns::LoadImage(const QString& formImageFile, const QString& name)
{
    TDatabase images(formImageFile);
    images.open();
    TTable forms(&images);
    forms.SetTableName(QStringLiteral("Forms"));
    forms.SetIndexName(QStringLiteral("IX_FORMID"));
    forms.SetReadOnly(true);
    forms.Open();
    return forms.FindKey({name}) ? forms.FieldByName(QStringLiteral("EMF")).AsBlob() : QByteArray();
}

void TSampleReturns::PlayImage(QPainter& painter, const TGridPrinter& grid, const QByteArray& svg,
                               const TImagePlace& place, double slotTop)
{
    TFormTokenSources sources = Sources();
    sources.Amounts = &grid; // amounts as the forms printer formats them
    PlayFormImage(svg, painter, FormImageRect(grid, place, slotTop),
                  [&](const TFormImageText& element, QPainter& target) {
                      return PlayFormToken(element, target, FForm.Printing.Tokens, sources);
                  });
}
