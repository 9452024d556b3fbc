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

// Names as literals: the run reads some of these once per return.
QString EfileClientText(const TEfileClient& client, const QString& field) { return client.value(field).toString(); }
bool EfileClientFlag(const TEfileClient& client, const QString& field) { return client.value(field).toBool(); }

constexpr int kIrsAddressWidth = 40; // the payee's mailing address, positions 368-407

int EfileRunAmountIndex(char code) { return code <= '9' ? code - '1' : 9 + (code - 'A'); }

// A field the walk does not read would go out blank.
void EfileRunCheckRead(const TTable& table, const TField* field)
{
    if (field && field->FieldKind() == TFieldKind::Data && !table.ReadsField(field->FieldName()))
        throw EFwError(QStringLiteral("The e-file run does not read the field ") + field->FieldName());
}

// The return's fields a fill reads.
QStringList EfileFillSources(const TEfileFill& fill)
{
    if (fill.Kind == TEfileFillKind::Joined)
        return QString::fromLatin1(fill.Source).split(u',');
    if (fill.Kind == TEfileFillKind::NameAndPhone)
        return {QLatin1String(fill.Source), QLatin1String(fill.Source2)};
    return {QLatin1String(fill.Source)};
}

void EfileRunFill(TMagBase& writer, TEfileRowFields& row, const TEfileClient& client, const TEfileFill& fill)
{
    const QLatin1StringView field(fill.WriterField);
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
    case TEfileFillKind::Decimal:
        writer.SetFormField(field, row.Field(fill.Source).AsFloat());
        break;
    case TEfileFillKind::Date: {
        // The writer takes a date; a return without one leaves its positions blank.
        const TField& date = row.Field(fill.Source);
        writer.SetFormField(field, date.IsNull() ? QVariant() : QVariant(date.AsDate()));
        break;
    }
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
    case TEfileFillKind::Joined:
        writer.SetFormField(field, JoinTrimmed(row.Texts(fill.Source)));
        break;
    case TEfileFillKind::NameAndPhone: {
        QString phone = row.Text(fill.Source2);
        KeepDigits(phone);
        writer.SetFormField(field, row.Text(fill.Source).left(fill.Width) + u' ' + phone);
        break;
    }
    }
}

// The form's own account: its first source that is not blank.
void EfileRunAccount(TMagBase& writer, TEfileRowFields& row, const TFormEfile& efile)
{
    writer.AccountNumber.Clear();
    for (const char* source : efile.AccountSources) {
        const QByteArrayView text = row.Bytes(source).trimmed();
        if (!text.isEmpty()) {
            writer.AccountNumber.AssignUpper(text);
            return;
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

// What IsIrsReturnChosen reads, and what a stopped run names the return by.
constexpr const char* kEfileRunChoiceFields[] = {"Mag", "Void", "State", "Foreign", "CorrectedG", "CorrectedC",
                                                 "Name1", "TIN"};

} // namespace

QStringList IrsReturnFields(const TFormEfile& efile, TTable& returns)
{
    QStringList fields;
    for (const char* field : kEfileRunRowFields)
        if (returns.FindField(QLatin1String(field)))
            fields << QLatin1String(field);
    for (const char* field : efile.AccountSources)
        fields << QLatin1String(field);
    for (const TEfileAmount& amount : efile.Amounts)
        fields << QLatin1String(amount.Field);
    for (const TEfileFill& fill : efile.Fields) {
        if (fill.Kind != TEfileFillKind::ClientChoice)
            fields << EfileFillSources(fill);
    }
    for (const char* field : efile.StateTax)
        fields << QLatin1String(field);
    for (const char* field : efile.LocalTax)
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

TEfileRowFields::TSlot& TEfileRowFields::Slot(const char* name)
{
    // Open addressing, never evicting: each name searches once, then hits.
    const size_t mask = FSlots.size() - 1;
    size_t at = size_t((quint64(quintptr(name)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (FSlots[at].Name && FSlots[at].Name != name)
        at = (at + 1) & mask;
    if (FSlots[at].Name == name)
        return FSlots[at];
    // A half-full table keeps its probes short.
    if (FSlotsUsed < int(FSlots.size() / 2)) {
        Found(FSlots[at], name);
        ++FSlotsUsed;
        return FSlots[at];
    }
    TSlot& more = FMore[name];
    return more.Name ? more : Found(more, name);
}

TEfileRowFields::TSlot& TEfileRowFields::Found(TSlot& slot, const char* name)
{
    TField* field = FTable.FindField(QLatin1String(name));
    EfileRunCheckRead(FTable, field);
    slot.Field = field;
    slot.Name = name;
    return slot;
}

TEfileReadScope::TEfileReadScope(TTable& table, const QStringList& fields) : FTable(table)
{
    FTable.SetReadFields(fields);
}

TEfileReadScope::~TEfileReadScope()
{
    try {
        FTable.SetReadFields({});
    } catch (...) {
        // Left reading some fields, the table refuses every change: nothing is lost.
    }
}

bool TEfileRowFields::Has(const char* name) { return Slot(name).Field != nullptr; }

TField& TEfileRowFields::Field(const char* name)
{
    TField* field = Slot(name).Field;
    return field ? *field : FTable.FieldByName(QLatin1String(name)); // raises: no such field
}

QString TEfileRowFields::Text(const char* name) { return Field(name).AsString(); }

QStringList TEfileRowFields::Texts(const char* names)
{
    auto found = FLists.find(names);
    if (found == FLists.end()) {
        std::vector<TField*> fields;
        for (const QString& name : QString::fromLatin1(names).split(u',')) {
            TField& field = FTable.FieldByName(name); // raises: no such field
            EfileRunCheckRead(FTable, &field);
            fields.push_back(&field);
        }
        found = FLists.emplace(names, std::move(fields)).first;
    }
    QStringList texts;
    texts.reserve(qsizetype(found->second.size()));
    for (const TField* field : found->second)
        texts << field->AsString();
    return texts;
}

bool TEfileRowFields::Flag(const char* name) { return Field(name).AsBoolean(); }

QByteArrayView TEfileRowFields::Bytes(const char* name)
{
    TSlot& slot = Slot(name);
    const TField& field = slot.Field ? *slot.Field : FTable.FieldByName(QLatin1String(name));
    QByteArrayView utf8;
    if (field.StoredText(utf8))
        return utf8;
    slot.Converted = field.AsString().toUtf8();
    return slot.Converted;
}

TEfileWriterFactory& EfileWriterFactory()
{
    static TEfileWriterFactory factory = [](const QString& className) { return CreateMagWriter(className); };
    return factory;
}

int TCfspCodes::Code(QByteArrayView state)
{
    // Looked up by the bytes as they are read, which need no copy.
    const auto found = FCodes.constFind(QByteArray::fromRawData(state.data(), state.size()));
    if (found != FCodes.cend())
        return *found;
    const QString key = QString::fromUtf8(state).trimmed().toUpper();
    int code = 0;
    if (!key.isEmpty()) {
        FParticipants.SetIndexName(QStringLiteral("CFSPPS"));
        if (FParticipants.FindKey({key}))
            code = FParticipants.FieldByName(QStringLiteral("CFSP")).AsString().trimmed().toInt();
    }
    FCodes.insert(state.toByteArray(), code);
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

void IrsMailingAddress(TFixedText& address, QByteArrayView street, QByteArrayView apartment)
{
    // Beyond ASCII, blanks and case are Unicode's.
    if (!IsAsciiText(street) || !IsAsciiText(apartment)) {
        address = IrsMailingAddress(QString::fromUtf8(street), QString::fromUtf8(apartment));
        return;
    }
    street = street.trimmed();
    apartment = apartment.trimmed();
    address.AssignUpper(street);
    if (!street.isEmpty() && !apartment.isEmpty())
        address.AppendUpper(" ");
    address.AppendUpper(apartment);
}

bool IsIrsReturnChosen(TEfileRowFields& row, const TIrsRecipientChoice& choice)
{
    if (!row.Flag("Mag") || row.Flag("Void"))
        return false;
    // The state is read only when some state is left out.
    const bool foreign = row.Flag("Foreign");
    if ((foreign || !choice.ExcludedStates.isEmpty()) && choice.Excluded(row.Text("State"), foreign))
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
        writer.StateCode = codes.Code(row.Bytes("CFSP"));
    writer.BPaymentYear = EfileClientText(client, QStringLiteral("TaxYear"));
    writer.CorrectedIndicator = row.Flag("CorrectedG")   ? QStringLiteral("G")
                                : row.Flag("CorrectedC") ? QStringLiteral("C")
                                                         : QString();
    // The texts go from the row's bytes into the writer's, upper-cased on the way.
    writer.PayeeNameControl.AssignUpper(row.Bytes("NameControl"));
    writer.PayeeTinType.Assign(row.Bytes("TINType"));
    writer.PayeeTin.Assign(row.Bytes("TIN"));
    if (!efile.AccountSources.empty())
        EfileRunAccount(writer, row, efile);
    else if (row.Has("Account"))
        writer.AccountNumber.AssignUpper(row.Bytes("Account"));
    else
        writer.AccountNumber.Clear();
    writer.OfficeCode = EfileClientText(client, QStringLiteral("OfficeCode"));
    writer.Amounts.fill(0);
    for (const TEfileAmount& amount : efile.Amounts)
        writer.Amounts[EfileRunAmountIndex(amount.Code)] = row.Field(amount.Field).AsCurrency();
    writer.ForeignPayee = foreign;
    writer.PayeeName1.AssignUpper(row.Bytes("Name1"));
    writer.PayeeName2.AssignUpper(row.Bytes("Name2"));
    const bool streetAlone = efile.StreetAloneFlag && EfileClientFlag(client, QLatin1String(efile.StreetAloneFlag));
    IrsMailingAddress(writer.PayeeAddress, row.Bytes("Street"), streetAlone ? QByteArrayView() : row.Bytes("Apartment"));
    writer.PayeeForeignCityStateZip.AssignUpper(row.Bytes("Street3"));
    writer.PayeeCity.AssignUpper(row.Bytes("City"));
    writer.PayeeState.AssignUpper(row.Bytes("State"));
    writer.PayeeZip.AssignUpper(row.Bytes("Zip"));
    writer.PayeeZip.AppendUpper(row.Bytes("ZipExt"));
    writer.StateTaxWithheld = 0;
    for (const char* field : efile.StateTax)
        writer.StateTaxWithheld += row.Field(field).AsCurrency();
    writer.LocalTaxWithheld = 0;
    for (const char* field : efile.LocalTax)
        writer.LocalTaxWithheld += row.Field(field).AsCurrency();
    writer.ClearFormFields();
    for (const TEfileFill& fill : efile.Fields)
        EfileRunFill(writer, row, client, fill);
    // A writer without the payer states' positions (1099-LTC) refuses the field.
    const QSet<QString>& named = writer.FormFieldNames();
    if (named.isEmpty() || named.contains(QStringLiteral("SpecialData")))
        writer.SetFormField(QStringLiteral("SpecialData"), EfileRunSpecialData(row, efile));
}

void WriteIrsPayees(TMagBase& writer, TTable& returns, const TEfileClient& client, const TFormEfile& efile,
                    const TfmSelectDrive& options, TCfspCodes& codes, const std::function<void()>& step,
                    const std::function<void(const QString& recipient, const QString& written)>& cutAddress)
{
    const TEfileReadScope reads(returns, IrsReturnFields(efile, returns));
    const TIrsRecipientChoice choice = options.RecipientChoice();
    TEfileRowFields row(returns);
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (step)
            step();
        if (!IsIrsReturnChosen(row, choice))
            continue;
        FillIrsPayee(writer, row, client, efile, codes);
        // A text has at least as many bytes as characters.
        if (cutAddress && writer.PayeeAddress.Bytes().size() > kIrsAddressWidth) {
            const QString address = writer.PayeeAddress.Text();
            if (address.size() > kIrsAddressWidth)
                cutAddress(writer.PayeeName1.Text().trimmed() + QStringLiteral(" (TIN ") + writer.PayeeTin.Text() + u')',
                           address.left(kIrsAddressWidth));
        }
        writer.WritePayee();
    }
}

void CheckIrsRequiredDates(TTable& returns, const TFormEfile& efile, const TfmSelectDrive& options,
                           const QString& formName)
{
    if (efile.RequiredDates.empty())
        return;
    QStringList fields;
    for (const char* field : kEfileRunChoiceFields)
        if (returns.FindField(QLatin1String(field)))
            fields << QLatin1String(field);
    for (const TEfileRequiredDate& date : efile.RequiredDates)
        fields << QLatin1String(date.Field);
    const TEfileReadScope reads(returns, fields);
    const TIrsRecipientChoice choice = options.RecipientChoice();
    TEfileRowFields row(returns);
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (!IsIrsReturnChosen(row, choice))
            continue;
        for (const TEfileRequiredDate& date : efile.RequiredDates)
            if (row.Field(date.Field).IsNull())
                ErrorAbort(QStringLiteral("The %1 of %2 (TIN %3) has no date in box %4, which the IRS requires. "
                                          "Enter the date and run Electronic Reporting again. Nothing was written.")
                               .arg(formName, row.Text("Name1").trimmed().toUpper(), row.Text("TIN").trimmed(),
                                    QLatin1String(date.Box)));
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
    CheckIrsRequiredDates(*run.Returns, *run.Efile, *run.Options, run.FormName);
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
