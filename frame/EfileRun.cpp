#include "frame/EfileRun.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include "efile/MagBase.h"
#include "efile/MagMedia.h"
#include "efile/SelDrive.h"
#include "foundation/FWDMod.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace {

QString EfileRunText(TTable& table, const char* field) { return table.FieldByName(QLatin1String(field)).AsString(); }
QString EfileRunUpper(TTable& table, const char* field) { return EfileRunText(table, field).toUpper(); }
bool EfileRunFlag(TTable& table, const char* field) { return table.FieldByName(QLatin1String(field)).AsBoolean(); }

QString EfileClientText(const TEfileClient& client, const char* field) { return client.value(QLatin1String(field)).toString(); }
bool EfileClientFlag(const TEfileClient& client, const char* field) { return client.value(QLatin1String(field)).toBool(); }

int EfileRunAmountIndex(char code) { return code <= '9' ? code - '1' : 9 + (code - 'A'); }

void EfileRunFill(TMagBase& writer, TTable& row, const TEfileClient& client, const TEfileFill& fill)
{
    const QString field = QLatin1String(fill.WriterField);
    switch (fill.Kind) {
    case TEfileFillKind::Flag:
        writer.SetFormField(field, EfileRunFlag(row, fill.Source));
        break;
    case TEfileFillKind::Text:
        writer.SetFormField(field, EfileRunText(row, fill.Source));
        break;
    case TEfileFillKind::Number:
        writer.SetFormField(field, row.FieldByName(QLatin1String(fill.Source)).AsInteger());
        break;
    case TEfileFillKind::RowChoice:
    case TEfileFillKind::ClientChoice: {
        const bool set = fill.Kind == TEfileFillKind::RowChoice ? EfileRunFlag(row, fill.Source)
                                                                 : EfileClientFlag(client, fill.Source);
        if (set)
            writer.SetFormField(field, QLatin1String(fill.Value));
        else if (!writer.FormField(field).isValid())
            writer.SetFormField(field, QString());
        break;
    }
    case TEfileFillKind::NameAndPhone: {
        QString phone = EfileRunText(row, fill.Source2);
        KeepDigits(phone);
        writer.SetFormField(field, EfileRunText(row, fill.Source).left(fill.Width) + u' ' + phone);
        break;
    }
    }
}

QString EfileRunSpecialData(TTable& row, const TFormEfile& efile)
{
    for (const TPayerStatePair& pair : efile.SpecialData) {
        const QString data = BuildStateSpecialData(EfileRunText(row, pair.StateField),
                                                   EfileRunText(row, pair.CalculatedField), EfileRunText(row, "TIN"));
        if (!data.isEmpty())
            return data;
    }
    return QString();
}

} // namespace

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
    writer.APaymentYear = EfileClientText(client, "TaxYear");
    writer.PayerTin = EfileClientText(client, "TIN");
    writer.PayerNameControl = EfileClientText(client, "NameControl");
    writer.LastFiling = EfileClientFlag(client, "FinalReturn");
    writer.CombinedFederalState = efile.CombinedFederalState && EfileClientFlag(client, "CFSP");
    writer.ForeignPayer = FWDM->GetPayerForeign();
    writer.PayerName1 = FWDM->GetPayerName1().toUpper();
    writer.PayerName2 = FWDM->GetPayerName2().toUpper();
    writer.TransferAgent = FWDM->GetPayerTransferAgent();
    writer.PayerAddress = FWDM->GetPayerStreet1().toUpper();
    writer.PayerForeignCityStateZip = FWDM->GetPayerStreet3().toUpper();
    writer.PayerCity = FWDM->GetPayerCity().toUpper();
    writer.PayerState = FWDM->GetPayerState();
    writer.PayerZip = FWDM->GetPayerZip() + FWDM->GetPayerZipExt();
    writer.PayerPhone = EfileClientText(client, "TelephoneForQuestions");
}

bool IsIrsReturnChosen(TTable& row, const TfmSelectDrive& options)
{
    if (!EfileRunFlag(row, "Mag") || EfileRunFlag(row, "Void"))
        return false;
    if (options.IsRecipientExcluded(EfileRunText(row, "State"), EfileRunFlag(row, "Foreign")))
        return false;
    const bool g = EfileRunFlag(row, "CorrectedG");
    const bool c = EfileRunFlag(row, "CorrectedC");
    if (options.IsCorrectedGFile())
        return g;
    if (options.IsCorrectedCFile())
        return c;
    return options.IsOriginalFile() && !g && !c;
}

void FillIrsPayee(TMagBase& writer, TTable& row, const TEfileClient& client, const TFormEfile& efile,
                  TCfspCodes& codes)
{
    const bool foreign = EfileRunFlag(row, "Foreign");
    writer.StateCode = 0;
    if (efile.CombinedFederalState && !foreign && EfileClientFlag(client, "CFSP"))
        writer.StateCode = codes.Code(EfileRunText(row, "CFSP"));
    writer.BPaymentYear = EfileClientText(client, "TaxYear");
    writer.CorrectedIndicator = EfileRunFlag(row, "CorrectedG")   ? QStringLiteral("G")
                                : EfileRunFlag(row, "CorrectedC") ? QStringLiteral("C")
                                                                  : QString();
    writer.PayeeNameControl = EfileRunUpper(row, "NameControl");
    writer.PayeeTinType = EfileRunText(row, "TINType");
    writer.PayeeTin = EfileRunText(row, "TIN");
    writer.AccountNumber = EfileRunUpper(row, "Account");
    writer.OfficeCode = EfileClientText(client, "OfficeCode");
    writer.Amounts.fill(0);
    for (const TEfileAmount& amount : efile.Amounts)
        writer.Amounts[EfileRunAmountIndex(amount.Code)] = row.FieldByName(QLatin1String(amount.Field)).AsCurrency();
    writer.ForeignPayee = foreign;
    writer.PayeeName1 = EfileRunUpper(row, "Name1");
    writer.PayeeName2 = EfileRunUpper(row, "Name2");
    writer.PayeeAddress = EfileRunUpper(row, "Street") + u' ' + EfileRunText(row, "Apartment");
    writer.PayeeForeignCityStateZip = EfileRunUpper(row, "Street3");
    writer.PayeeCity = EfileRunUpper(row, "City");
    writer.PayeeState = EfileRunUpper(row, "State");
    writer.PayeeZip = (EfileRunText(row, "Zip") + EfileRunText(row, "ZipExt")).toUpper();
    writer.StateTaxWithheld = 0;
    for (const char* field : efile.StateTax)
        writer.StateTaxWithheld += row.FieldByName(QLatin1String(field)).AsCurrency();
    writer.LocalTaxWithheld = 0;
    writer.ClearFormFields();
    for (const TEfileFill& fill : efile.Fields)
        EfileRunFill(writer, row, client, fill);
    writer.SetFormField(QStringLiteral("SpecialData"), EfileRunSpecialData(row, efile));
}

QString WriteIrstax(const TEfileRun& run)
{
    std::unique_ptr<TMagBase> writer = EfileWriterFactory()(QLatin1String(run.Efile->WriterClass));
    if (!writer)
        ErrorAbort(QStringLiteral("No IRS writer for ") + run.FormName);
    writer->SetFolder(run.Options->GetDestinationFolder());
    const TEfileClient client = EfileClientSnapshot(*run.Client);
    writer->ActiveClientTin = EfileClientText(client, "TIN");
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
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (run.MeterStep)
            run.MeterStep();
        QCoreApplication::processEvents();
        if (!IsIrsReturnChosen(returns, *run.Options))
            continue;
        FillIrsPayee(*writer, returns, client, *run.Efile, codes);
        writer->WritePayee();
    }
    writer->WriteCRecord();
    writer->WriteKRecords();
    writer->WriteFRecord();
    return writer->FileName;
}
