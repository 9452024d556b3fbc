#include "frame/EfileRun.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include "efile/MagBase.h"
#include "efile/MagMedia.h"
#include "efile/SelDrive.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace {

QString EfileRunText(TTable& table, const char* field) { return table.FieldByName(QLatin1String(field)).AsString(); }
QString EfileRunUpper(TTable& table, const char* field) { return EfileRunText(table, field).toUpper(); }
bool EfileRunFlag(TTable& table, const char* field) { return table.FieldByName(QLatin1String(field)).AsBoolean(); }
QString EfileRunUpper(TEfileRowFields& row, const char* field) { return row.Text(field).toUpper(); }

// Names as literals: the run reads some of these once per return.
QString EfileClientText(const TEfileClient& client, const QString& field) { return client.value(field).toString(); }
bool EfileClientFlag(const TEfileClient& client, const QString& field) { return client.value(field).toBool(); }

constexpr int kIrsAddressWidth = 40; // the payee's mailing address, positions 368-407

int EfileRunAmountIndex(char code) { return code <= '9' ? code - '1' : 9 + (code - 'A'); }

void EfileRunFill(TMagBase& writer, TEfileRowFields& row, const TEfileClient& client, const TEfileFill& fill)
{
    const QString field = QLatin1String(fill.WriterField);
    switch (fill.Kind) {
    case TEfileFillKind::Flag:
        writer.SetFormField(field, row.Flag(fill.Source));
        break;
    case TEfileFillKind::Text:
        writer.SetFormField(field, row.Text(fill.Source));
        break;
    case TEfileFillKind::Number:
        writer.SetFormField(field, row.Field(fill.Source).AsInteger());
        break;
    case TEfileFillKind::RowChoice:
    case TEfileFillKind::ClientChoice: {
        const bool set = fill.Kind == TEfileFillKind::RowChoice ? row.Flag(fill.Source)
                                                                 : EfileClientFlag(client, QLatin1String(fill.Source));
        if (set)
            writer.SetFormField(field, QLatin1String(fill.Value));
        else if (!writer.FormField(field).isValid())
            writer.SetFormField(field, QString());
        break;
    }
    case TEfileFillKind::NameAndPhone: {
        QString phone = row.Text(fill.Source2);
        KeepDigits(phone);
        writer.SetFormField(field, row.Text(fill.Source).left(fill.Width) + u' ' + phone);
        break;
    }
    }
}

QString EfileRunSpecialData(TEfileRowFields& row, const TFormEfile& efile)
{
    for (const TPayerStatePair& pair : efile.SpecialData) {
        const QString state = row.Text(pair.StateField);
        if (state.trimmed().isEmpty())
            continue; // no state, no special data
        const QString data = BuildStateSpecialData(state, row.Text(pair.CalculatedField), row.Text("TIN"));
        if (!data.isEmpty())
            return data;
    }
    return QString();
}

// The fields of a return the run reads itself, whatever the form.
constexpr const char* kEfileRunRowFields[] = {
    "Mag", "Void", "State", "Foreign", "CorrectedG", "CorrectedC", "CFSP", "NameControl", "TINType", "TIN",
    "Account", "Name1", "Name2", "Street", "Apartment", "Street3", "City", "Zip", "ZipExt",
};

} // namespace

QStringList IrsReturnFields(const TFormEfile& efile, TTable& returns)
{
    QStringList fields;
    for (const char* field : kEfileRunRowFields)
        if (returns.FindField(QLatin1String(field)))
            fields << QLatin1String(field);
    for (const TEfileAmount& amount : efile.Amounts)
        fields << QLatin1String(amount.Field);
    for (const TEfileFill& fill : efile.Fields) {
        if (fill.Kind == TEfileFillKind::ClientChoice)
            continue;
        fields << QLatin1String(fill.Source);
        if (fill.Kind == TEfileFillKind::NameAndPhone)
            fields << QLatin1String(fill.Source2);
    }
    for (const char* field : efile.StateTax)
        fields << QLatin1String(field);
    // The payer's state ids are calculated from the state fields.
    for (const TPayerStatePair& pair : efile.SpecialData)
        fields << QLatin1String(pair.StateField);
    fields.removeDuplicates();
    // A field the window calculates may read any other: then every field is read.
    for (const QString& name : fields) {
        const TField* field = returns.FindField(name);
        if (field && field->FieldKind() != TFieldKind::Data)
            return {};
    }
    return fields;
}

bool TEfileRowFields::Has(const char* name) const
{
    return FTable.FindField(QLatin1String(name)) != nullptr;
}

TField& TEfileRowFields::Field(const char* name)
{
    // Open addressing, never evicting: each name searches once, then hits.
    const size_t mask = FSlots.size() - 1;
    size_t at = size_t((quint64(quintptr(name)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (FSlots[at].Name && FSlots[at].Name != name)
        at = (at + 1) & mask;
    TSlot& slot = FSlots[at];
    if (slot.Name == name)
        return *slot.Field;
    TField*& field = FFields[name];
    if (!field) {
        field = &FTable.FieldByName(QLatin1String(name));
        // A field the walk does not read would go out blank.
        if (field->FieldKind() == TFieldKind::Data && !FTable.ReadsField(field->FieldName()))
            throw EFwError(QStringLiteral("The e-file run does not read the field ") + field->FieldName());
    }
    // A half-full table keeps its probes short; later names are searched by hash.
    if (FFields.size() <= qsizetype(FSlots.size() / 2))
        slot = {name, field};
    return *field;
}

QString TEfileRowFields::Text(const char* name) { return Field(name).AsString(); }
bool TEfileRowFields::Flag(const char* name) { return Field(name).AsBoolean(); }

TEfileWriterFactory& EfileWriterFactory()
{
    static TEfileWriterFactory factory = [](const QString& className) { return CreateMagWriter(className); };
    return factory;
}

int TCfspCodes::Code(const QString& state)
{
    const QString key = state.trimmed().toUpper();
    if (key.isEmpty())
        return 0;
    const auto found = FCodes.constFind(key);
    if (found != FCodes.cend())
        return *found;
    FParticipants.SetIndexName(QStringLiteral("CFSPPS"));
    const int code = FParticipants.FindKey({key}) ? FParticipants.FieldByName(QStringLiteral("CFSP")).AsString().trimmed().toInt() : 0;
    FCodes.insert(key, code);
    return code;
}

void FillIrsTransmitter(TMagBase& writer, TTable& transmitter, const TfmSelectDrive& options)
{
    writer.PaymentYear = options.ReportingYear;
    writer.PriorYearData = options.IsPriorYearData();
    writer.TestFile = options.IsTestFile();
    writer.TransmitterTin = EfileRunText(transmitter, "TIN");
    writer.Tcc = EfileRunText(transmitter, "TCC");
    writer.ForeignTransmitter = EfileRunFlag(transmitter, "ForeignEntity");
    writer.TransmitterName = EfileRunUpper(transmitter, "Name1");
    writer.TransmitterName2 = EfileRunUpper(transmitter, "Name2");
    writer.CompanyName = EfileRunUpper(transmitter, "CompanyName1");
    writer.CompanyName2 = EfileRunUpper(transmitter, "CompanyName2");
    writer.CompanyAddress = EfileRunUpper(transmitter, "CompanyAddress");
    writer.CompanyCity = EfileRunUpper(transmitter, "CompanyCity");
    writer.CompanyState = EfileRunUpper(transmitter, "CompanyState");
    writer.CompanyZip = EfileRunUpper(transmitter, "CompanyZip");
    writer.ContactName = EfileRunUpper(transmitter, "ContactName");
    writer.ContactPhone = EfileRunUpper(transmitter, "ContactTelephone");
    writer.ContactEmail = EfileRunUpper(transmitter, "ContactEmail");
}

TEfileClient EfileClientSnapshot(TTable& client)
{
    TEfileClient snapshot;
    for (const QString& name : client.FieldNames())
        snapshot.insert(name, client.FieldByName(name).Value());
    return snapshot;
}

void FillIrsPayer(TMagBase& writer, const TEfileClient& client, const TFormEfile& efile)
{
    writer.APaymentYear = EfileClientText(client, QStringLiteral("TaxYear"));
    writer.PayerTin = EfileClientText(client, QStringLiteral("TIN"));
    writer.PayerNameControl = EfileClientText(client, QStringLiteral("NameControl"));
    writer.LastFiling = EfileClientFlag(client, QStringLiteral("FinalReturn"));
    writer.CombinedFederalState = efile.CombinedFederalState && EfileClientFlag(client, QStringLiteral("CFSP"));
    writer.ForeignPayer = FWDM->GetPayerForeign();
    writer.PayerName1 = FWDM->GetPayerName1().toUpper();
    writer.PayerName2 = FWDM->GetPayerName2().toUpper();
    writer.TransferAgent = FWDM->GetPayerTransferAgent();
    writer.PayerAddress = FWDM->GetPayerStreet1().toUpper();
    writer.PayerForeignCityStateZip = FWDM->GetPayerStreet3().toUpper();
    writer.PayerCity = FWDM->GetPayerCity().toUpper();
    writer.PayerState = FWDM->GetPayerState();
    writer.PayerZip = FWDM->GetPayerZip() + FWDM->GetPayerZipExt();
    writer.PayerPhone = EfileClientText(client, QStringLiteral("TelephoneForQuestions"));
}

QString IrsMailingAddress(const QString& street, const QString& apartment)
{
    const QString streetPart = street.trimmed();
    const QString apartmentPart = apartment.trimmed();
    if (streetPart.isEmpty() || apartmentPart.isEmpty())
        return (streetPart + apartmentPart).toUpper();
    return (streetPart + u' ' + apartmentPart).toUpper();
}

bool IsIrsReturnChosen(TEfileRowFields& row, const TIrsRecipientChoice& choice)
{
    if (!row.Flag("Mag") || row.Flag("Void"))
        return false;
    if (choice.Excluded(row.Text("State"), row.Flag("Foreign")))
        return false;
    const bool g = row.Flag("CorrectedG");
    const bool c = row.Flag("CorrectedC");
    if (choice.FileType == TfmSelectDrive::FileCorrectionG)
        return g;
    if (choice.FileType == TfmSelectDrive::FileCorrectionC)
        return c;
    return choice.FileType == TfmSelectDrive::FileOriginals && !g && !c;
}

void FillIrsPayee(TMagBase& writer, TEfileRowFields& row, const TEfileClient& client, const TFormEfile& efile,
                  TCfspCodes& codes)
{
    const bool foreign = row.Flag("Foreign");
    writer.StateCode = 0;
    if (efile.CombinedFederalState && !foreign && EfileClientFlag(client, QStringLiteral("CFSP")))
        writer.StateCode = codes.Code(row.Text("CFSP"));
    writer.BPaymentYear = EfileClientText(client, QStringLiteral("TaxYear"));
    writer.CorrectedIndicator = row.Flag("CorrectedG")   ? QStringLiteral("G")
                                : row.Flag("CorrectedC") ? QStringLiteral("C")
                                                         : QString();
    writer.PayeeNameControl = EfileRunUpper(row, "NameControl");
    writer.PayeeTinType = row.Text("TINType");
    writer.PayeeTin = row.Text("TIN");
    writer.AccountNumber = row.Has("Account") ? EfileRunUpper(row, "Account") : QString();
    writer.OfficeCode = EfileClientText(client, QStringLiteral("OfficeCode"));
    writer.Amounts.fill(0);
    for (const TEfileAmount& amount : efile.Amounts)
        writer.Amounts[EfileRunAmountIndex(amount.Code)] = row.Field(amount.Field).AsCurrency();
    writer.ForeignPayee = foreign;
    writer.PayeeName1 = EfileRunUpper(row, "Name1");
    writer.PayeeName2 = EfileRunUpper(row, "Name2");
    writer.PayeeAddress = IrsMailingAddress(row.Text("Street"), row.Text("Apartment"));
    writer.PayeeForeignCityStateZip = EfileRunUpper(row, "Street3");
    writer.PayeeCity = EfileRunUpper(row, "City");
    writer.PayeeState = EfileRunUpper(row, "State");
    writer.PayeeZip = (row.Text("Zip") + row.Text("ZipExt")).toUpper();
    writer.StateTaxWithheld = 0;
    for (const char* field : efile.StateTax)
        writer.StateTaxWithheld += row.Field(field).AsCurrency();
    writer.LocalTaxWithheld = 0;
    writer.ClearFormFields();
    for (const TEfileFill& fill : efile.Fields)
        EfileRunFill(writer, row, client, fill);
    writer.SetFormField(QStringLiteral("SpecialData"), EfileRunSpecialData(row, efile));
}

void WriteIrsPayees(TMagBase& writer, TTable& returns, const TEfileClient& client, const TFormEfile& efile,
                    const TfmSelectDrive& options, TCfspCodes& codes, const std::function<void()>& step,
                    const std::function<void(const QString& recipient, const QString& written)>& cutAddress)
{
    // The walk reads what the records need; the table is read whole again after it.
    returns.SetReadFields(IrsReturnFields(efile, returns));
    const auto restore = qScopeGuard([&returns] {
        try {
            returns.SetReadFields({});
        } catch (...) {
            // Left reading some fields, the table refuses every change: nothing is lost.
        }
    });
    const TIrsRecipientChoice choice = options.RecipientChoice();
    TEfileRowFields row(returns);
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (step)
            step();
        if (!IsIrsReturnChosen(row, choice))
            continue;
        FillIrsPayee(writer, row, client, efile, codes);
        if (cutAddress && writer.PayeeAddress.size() > kIrsAddressWidth)
            cutAddress(writer.PayeeName1.trimmed() + QStringLiteral(" (TIN ") + writer.PayeeTin + u')',
                       writer.PayeeAddress.left(kIrsAddressWidth));
        writer.WritePayee();
    }
}

QString WriteIrstax(const TEfileRun& run)
{
    std::unique_ptr<TMagBase> writer = EfileWriterFactory()(QLatin1String(run.Efile->WriterClass));
    if (!writer)
        ErrorAbort(QStringLiteral("No IRS writer for ") + run.FormName);
    writer->CheckVendor();
    writer->SetFolder(run.Options->GetDestinationFolder());
    const TEfileClient client = EfileClientSnapshot(*run.Client);
    writer->ActiveClientTin = EfileClientText(client, QStringLiteral("TIN"));
    const auto close = qScopeGuard([&] { writer->CloseFile(); });
    writer->Open();
    const QString title = QStringLiteral("Electronic Reporting: ") + run.FormName;
    if (run.Notify)
        run.Notify(title, QStringLiteral("Appending ") + writer->FileName);
    QCoreApplication::processEvents();

    TTable& returns = *run.Returns;
    if (run.MeterStart)
        run.MeterStart(returns.RecordCount());
    run.Transmitter->Refresh();
    FillIrsTransmitter(*writer, *run.Transmitter, *run.Options);
    FillIrsPayer(*writer, client, *run.Efile);
    writer->WritePayer();
    TCfspCodes codes(*run.Participants);
    const auto step = [&run] {
        if (run.MeterStep)
            run.MeterStep();
        QCoreApplication::processEvents();
    };
    // Nothing is cut unseen: the log names each return whose address lost its end.
    const auto cutAddress = [&run](const QString& recipient, const QString& written) {
        if (run.Warn)
            run.Warn(QStringLiteral("Client %1, %2, recipient %3: street and apartment do not fit in the 40 "
                                    "positions of the IRSTAX mailing address; written as \"%4\"")
                         .arg(run.ClientId, run.FormName, recipient, written));
    };
    WriteIrsPayees(*writer, returns, client, *run.Efile, *run.Options, codes, step, cutAddress);
    writer->WriteCRecord();
    writer->WriteKRecords();
    writer->WriteFRecord();
    return writer->FileName;
}
