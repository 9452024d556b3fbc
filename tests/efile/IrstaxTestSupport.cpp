/*
 * Prepares data for the IRSTAX tests, drives a writer through a whole run and explains where two
 * files part. Test values go to three places: the vendor keys of the INI file, the one row of the
 * transmitter table, and the fields of a TMagBase. WriteTestRun uses the last kind: it opens the
 * writer, fills in transmitter and payer, then writes the records in file order. When the folder
 * already holds a file, Open shows the append dialog, so AcceptAppendDialog has to be called
 * beforehand. IrstaxDifference works on bytes alone and needs no writer.
 */
#include "IrstaxTestSupport.h"

#include <QLabel>
#include <QTreeWidget>

#include "efile/Appfrm.h"

#include "foundation/InstallSettings.h"
#include "foundation/ProgramSettings.h"
#include "platform/Field.h"
#include "platform/IniFile.h"
#include "platform/Table.h"
#include "support/ScriptedPrompter.h"

namespace {

// Positions count from 1, and a row covers Position up to Position + Width - 1: the B amounts at
// 55 with width 192 end at 246, right before the foreign flag at 247. Rows of one type must not
// overlap, since the lookup takes the first match.
constexpr TIrstaxLayoutField kIrstaxSupportFields[] = {
    {'T', 1, 1, "Record type"}, {'T', 2, 4, "Payment year"}, {'T', 6, 1, "Prior year data"},
    {'T', 7, 9, "Transmitter TIN"}, {'T', 16, 5, "TCC"}, {'T', 28, 1, "Test file"}, {'T', 29, 1, "Foreign entity"},
    {'T', 30, 40, "Transmitter name"}, {'T', 70, 40, "Transmitter name 2"}, {'T', 110, 40, "Company name"},
    {'T', 150, 40, "Company name 2"}, {'T', 190, 40, "Company address"}, {'T', 230, 40, "Company city"},
    {'T', 270, 2, "Company state"}, {'T', 272, 9, "Company ZIP"}, {'T', 296, 8, "Total payees"},
    {'T', 304, 40, "Contact name"}, {'T', 344, 15, "Contact phone"}, {'T', 359, 50, "Contact e-mail"},
    {'T', 518, 1, "Vendor indicator"}, {'T', 519, 186, "Vendor block"},
    {'A', 1, 1, "Record type"}, {'A', 2, 4, "Payment year"}, {'A', 6, 1, "CFSF"}, {'A', 12, 9, "Payer TIN"},
    {'A', 21, 4, "Name control"}, {'A', 25, 1, "Last filing"}, {'A', 26, 2, "Type of return"},
    {'A', 28, 16, "Amount codes"}, {'A', 52, 1, "Foreign"}, {'A', 53, 40, "Payer name 1"},
    {'A', 93, 40, "Payer name 2"}, {'A', 133, 1, "Transfer agent"}, {'A', 134, 40, "Payer address"},
    {'A', 174, 51, "Payer city, state, ZIP"}, {'A', 225, 15, "Payer phone"},
    {'B', 1, 1, "Record type"}, {'B', 2, 4, "Payment year"}, {'B', 6, 1, "Corrected"}, {'B', 7, 4, "Name control"},
    {'B', 11, 1, "TIN type"}, {'B', 12, 9, "Payee TIN"}, {'B', 21, 20, "Account"}, {'B', 41, 4, "Office code"},
    {'B', 55, 192, "Payment amounts"}, {'B', 247, 1, "Foreign"}, {'B', 248, 40, "Payee name 1"},
    {'B', 288, 40, "Payee name 2"}, {'B', 368, 40, "Payee address"}, {'B', 448, 51, "Payee city, state, ZIP"},
    {'B', 544, 119, "Form fields"}, {'B', 663, 60, "Special data"}, {'B', 723, 12, "State tax"},
    {'B', 735, 12, "Local tax"}, {'B', 747, 2, "CFSF code"},
    {'C', 2, 8, "Payees"}, {'C', 16, 288, "Control totals"},
    {'K', 2, 8, "Payees"}, {'K', 16, 288, "Control totals"}, {'K', 707, 18, "State tax total"},
    {'K', 725, 18, "Local tax total"}, {'K', 747, 2, "CFSF code"},
    {'F', 2, 8, "A records"}, {'F', 10, 21, "Zeros"}, {'F', 50, 8, "Total payees"},
};

QString IrstaxSupportFieldName(char type, int position)
{
    // Tested ahead of the table because the sequence number and the line end sit at the same place
    // whatever the record type.
    if (position >= 500 && position <= 507)
        return QStringLiteral("Sequence number");
    if (position >= 749)
        return QStringLiteral("Line end");
    // Any position inside a field yields its name: 60 in a B record lies in 55 to 246 and gives
    // "Payment amounts", while 54 is in no row and falls through to "Blank".
    for (const TIrstaxLayoutField& field : kIrstaxSupportFields)
        if (field.Type == type && position >= field.Position && position < field.Position + field.Width)
            return QLatin1String(field.Name);
    return QStringLiteral("Blank");
}

} // namespace

QString IrstaxDifference(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return QString();
    // Comparing just the common length keeps both at() calls in range; a surplus at the end of one
    // side is left to the size message below.
    const qsizetype length = qMin(actual.size(), expected.size());
    for (qsizetype at = 0; at < length; ++at) {
        if (actual.at(at) == expected.at(at))
            continue;
        // Turns the byte offset into a record and a position from 1: offset 1554 is record index
        // 2, position 55, reported as record 3, the start of the amounts in a B record.
        const qsizetype record = at / 750;
        const int position = int(at % 750) + 1;
        // Both a position from 1 and, as an offset in the record, the index of the byte after it.
        // The run therefore grows while the next byte differs too, and stops at the record's end.
        // It may cross into a neighbouring field; the message names the field where it starts.
        int last = position;
        while (last < 750 && record * 750 + last < length
               && actual.at(record * 750 + last) != expected.at(record * 750 + last))
            ++last;
        // Taken from the expected bytes, so the field is still named by the right layout when the
        // type byte itself is what differs.
        const char type = expected.at(record * 750);
        // The two texts go in through one arg call, which replaces both markers in a single pass:
        // a "%7" among the actual bytes stays as it is.
        return QStringLiteral("record %1 (%2), positions %3-%4, field %5: got \"%6\", want \"%7\"")
            .arg(record + 1)
            .arg(QChar::fromLatin1(type))
            .arg(position)
            .arg(last)
            .arg(IrstaxSupportFieldName(type, position))
            .arg(QString::fromLatin1(actual.mid(at, last - position + 1)),
                 QString::fromLatin1(expected.mid(at, last - position + 1)));
    }
    // Reached when the shorter content is a prefix of the longer one.
    return QStringLiteral("sizes differ: got %1 bytes, want %2").arg(actual.size()).arg(expected.size());
}

void SetTestVendor(bool filled)
{
    const std::pair<QLatin1StringView, const char*> values[] = {
        {VendorNameKey, "Formwell Software Inc"}, {VendorAddressKey, "100 Maker Rd"},
        {VendorCityKey, "Austin"},                 {VendorStateKey, "TX"},
        {VendorZipKey, "787010000"},               {VendorContactNameKey, "Dev Support"},
        {VendorContactPhoneKey, "(512) 555-0111"},
    };
    IniFile ini(ZirIniPath());
    // Written the same in both modes; the filled argument governs just the keys of the list.
    ini.WriteString(InstallationSection, VendorIndicatorKey, QString());
    for (const auto& [key, value] : values)
        ini.WriteString(InstallationSection, key, filled ? QLatin1String(value) : QString());
}

// The transmitter table has one row: edit it, or make it.
static void EditTransmitterRow(TTable& transmitter)
{
    // After First, Eof holds just when the table has no row. The row is left in its edit or append
    // state, so the caller has to set the fields and Post.
    transmitter.Refresh();
    transmitter.First();
    if (transmitter.Eof())
        transmitter.Append();
    else
        transmitter.Edit();
}

void FillTestTransmitterRow(TTable& transmitter)
{
    // The fields set here and in FillTestSubmitterRow are disjoint and share one row, so a test
    // may call both, in either order, and keep both sets.
    EditTransmitterRow(transmitter);
    const std::pair<const char*, const char*> values[] = {
        {"TIN", "111222333"},             {"TCC", "12A34"},
        {"Name1", "Transmitter Inc"},     {"CompanyName1", "Transmitter Inc"},
        {"CompanyAddress", "1 File Way"}, {"CompanyCity", "Austin"},
        {"CompanyState", "TX"},           {"CompanyZip", "78701"},
        {"ContactName", "Pat Filer"},     {"ContactTelephone", "5125550100"},
        {"ContactEmail", "pat@example.com"},
    };
    for (const auto& [field, value] : values)
        transmitter.FieldByName(QLatin1String(field)).SetAsString(QLatin1String(value));
    transmitter.Post();
}

void FillTestSubmitterRow(TTable& transmitter)
{
    EditTransmitterRow(transmitter);
    const std::pair<const char*, const char*> values[] = {
        {"EIN", "741234567"},
        {"PIN", "AB12CD34"},
        {"SubmitterName", "Acme Payroll Services"},
        {"SubmitterDeliveryAddress", "100 Main St"},
        {"SubmitterLocationAddress", "Suite 200"},
        {"SubmitterCity", "Austin"},
        {"SubmitterState", "TX"},
        {"SubmitterZip", "787011234"},
        {"SubmitterContact", "Pat Filer"},
        {"SubmitterTelephone", "5125550100"},
        {"SubmitterEmail", "pat@example.com"},
        {"SubmitterFax", "5125550199"},
    };
    for (const auto& [field, value] : values)
        transmitter.FieldByName(QLatin1String(field)).SetAsString(QLatin1String(value));
    transmitter.Post();
}

void FillTestTransmitterAndPayer(TMagBase& writer)
{
    // Sets fields and writes nothing; WritePayer must follow. The payer TIN is the one a later
    // writer gives as ActiveClientTin to be found on file, and the payer phone has punctuation
    // that the tests expect to be gone from the record.
    writer.PaymentYear = QStringLiteral("2012");
    writer.TransmitterTin = QStringLiteral("111222333");
    writer.Tcc = QStringLiteral("12A34");
    writer.TransmitterName = QStringLiteral("TRANSMITTER INC");
    writer.CompanyName = QStringLiteral("TRANSMITTER INC");
    writer.CompanyAddress = QStringLiteral("1 FILE WAY");
    writer.CompanyCity = QStringLiteral("AUSTIN");
    writer.CompanyState = QStringLiteral("TX");
    writer.CompanyZip = QStringLiteral("78701");
    writer.ContactName = QStringLiteral("PAT FILER");
    writer.ContactPhone = QStringLiteral("5125550100");
    writer.ContactEmail = QStringLiteral("PAT@EXAMPLE.COM");
    writer.APaymentYear = QStringLiteral("2012");
    writer.PayerTin = QStringLiteral("999888777");
    writer.PayerNameControl = QStringLiteral("ACME");
    writer.PayerName1 = QStringLiteral("ACME CORP");
    writer.PayerAddress = QStringLiteral("5 MAIN ST");
    writer.PayerCity = QStringLiteral("DALLAS");
    writer.PayerState = QStringLiteral("TX");
    writer.PayerZip = QStringLiteral("75201");
    writer.PayerPhone = QStringLiteral("(214) 555-0199");
    writer.VendorIndicator = QStringLiteral("V");
    writer.VendorName = QStringLiteral("FORMWELL SOFTWARE INC");
    writer.VendorAddress = QStringLiteral("100 MAKER RD");
    writer.VendorCity = QStringLiteral("AUSTIN");
    writer.VendorState = QStringLiteral("TX");
    writer.VendorZip = QStringLiteral("787010000");
    writer.VendorContactName = QStringLiteral("DEV SUPPORT");
    writer.VendorContactPhone = QStringLiteral("(512) 555-0111");
}

void FillTestPayee(TMagBase& writer, const QString& name, const QString& tin, TCurrency amount1)
{
    // Leaves StateCode, ForeignPayee and PayeeForeignCityStateZip alone, so a caller that changed
    // them for one payee has to set them again for the next.
    writer.BPaymentYear = QStringLiteral("2012");
    writer.PayeeNameControl = name.left(4);
    writer.PayeeTinType = QStringLiteral("SSN");
    writer.PayeeTin = tin;
    writer.PayeeName1 = name;
    writer.PayeeAddress = QStringLiteral("2 ELM ST ");
    writer.PayeeCity = QStringLiteral("HOUSTON");
    writer.PayeeState = QStringLiteral("TX");
    writer.PayeeZip = QStringLiteral("77001");
    // Clears all amounts first, so those of the previous payee do not carry over. Amounts have
    // four implied decimals: 10000 is 1.00.
    writer.Amounts.fill(0);
    writer.Amounts[0] = amount1;
}

void WriteTestRun(TMagBase& writer, const QString& folder,
                  const QList<std::tuple<QString, QString, TCurrency, int>>& payees)
{
    // Open may throw, as may any write after it; CloseFile is then skipped and the writer is left
    // to its owner, whose destruction of it ends the run.
    writer.SetFolder(folder);
    writer.Open();
    FillTestTransmitterAndPayer(writer);
    writer.WritePayer();
    for (const auto& [name, tin, amount, code] : payees) {
        FillTestPayee(writer, name, tin, amount);
        // Set per payee, because FillTestPayee does not touch it. A code of 0 leaves the B
        // record's code blank and adds no K record.
        writer.StateCode = code;
        writer.WritePayee();
    }
    // The C record comes after the last payee, the K records after it and the F record at the end;
    // appending refuses a file in another order.
    writer.WriteCRecord();
    writer.WriteKRecords();
    writer.WriteFRecord();
    writer.CloseFile();
}

void AcceptAppendDialog(TScriptedPrompter& prompter, QStringList* rows, bool* onFile)
{
    // The handler runs later, when the dialog opens, so rows and onFile must outlive that moment.
    // The cast is unchecked: the dialog it answers has to be a TfrmAppend.
    prompter.OnDialog([rows, onFile](QDialog& dialog) {
        auto& append = static_cast<TfrmAppend&>(dialog);
        // A null rows ends the loop before its first turn. The seven cells are joined with bars,
        // so an empty cell shows as two bars in a row.
        for (int i = 0; rows && i < append.ListView1->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << append.ListView1->topLevelItem(i)->text(c);
            *rows << cells.join(u'|');
        }
        // isHidden tells whether the label itself was hidden; isVisible would also be false as
        // long as the dialog around it is not on screen.
        if (onFile)
            *onFile = !append.statusOnFile->isHidden();
        return int(QDialog::Accepted);
    });
}
