/*
 * Fills a W-2 writer with fixed submitter, employer and employee data, drives it through a run,
 * and cuts the written bytes back into records for comparison. The writer object carries the
 * state: the fill helpers set its fields, the Write calls put out the current values, and whatever
 * is not cleared carries over to the next employee. StartRun has to come first, because it opens
 * the file and writes the leading records. WriteGoldenRun strings the helpers together and ends
 * the run, after which the bytes can be read back through W2Records, ReadStateFile or
 * W2Difference.
 */
#pragma once
// The W2REPORT writers' fixture: the submitter, the employer and employees a
// run fills, the run of the golden file, and the file read back by record.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "IrstaxTestSupport.h"
#include "SsaTestSupport.h"
#include "efile/MagW2Base.h"

// A record's 512 characters plus the CR LF that ends its line: 512 + 2 = 514.
inline constexpr int kLine = 514;

inline QList<QByteArray> W2Records(const QByteArray& bytes, int length = kLine) { return SsaRecords(bytes, length); }
// The 2 is the width of the type code at the head of a record, such as RA or RW; the EFW2C
// counterpart passes 3.
inline QString W2Types(const QByteArray& bytes, int length = kLine) { return SsaTypes(bytes, length, 2); }
inline QString W2Field(const QByteArray& record, int position, int width) { return SsaField(record, position, width); }

// The lambda turns a record type and a position into a field name for the report. Efw2TypeOf fills
// kind, which is read only when the call returns true; an unknown type and a position that belongs
// to no field both come out as "blank".
inline QString W2Difference(const QByteArray& actual, const QByteArray& expected)
{
    return SsaDifference(actual, expected, kLine, 2, [](const QByteArray& type, int position) {
        TEfw2Type kind;
        const TEfw2Field* field = Efw2TypeOf(type, kind) ? Efw2FieldAt(kind, position) : nullptr;
        return field ? QString::fromLatin1(field->Name) : QStringLiteral("blank");
    });
}

// One record of a state file read back: its 512 characters and whether a
// CR LF followed (the state files differ in their line ends).
struct TStateRecord {
    QByteArray Bytes;
    bool LineEnd;
};

// Line ends are detected record by record, so one file may mix both kinds. With 1026 bytes, the
// first record takes 0 to 511, its CR LF moves the position to 514, and the second takes the last
// 512 bytes with LineEnd false. An empty file gives an empty list.
inline QList<TStateRecord> ReadStateFile(const QByteArray& file)
{
    QList<TStateRecord> records;
    for (qsizetype at = 0; at < file.size();) {
        const QByteArray bytes = file.mid(at, Efw2RecordLength);
        // Advances by what was really read: a short last piece then ends the loop exactly at the
        // end of the file and stays visible as a record of fewer bytes.
        at += bytes.size();
        const bool lineEnd = file.mid(at, 2) == "\r\n";
        if (lineEnd)
            at += 2;
        records.append({bytes, lineEnd});
    }
    return records;
}

inline QByteArray Golden(const char* name)
{
    return FileBytes(QStringLiteral(FW_EFILE_GOLDEN "/") + QLatin1String(name));
}

// The argument is in cents in spite of the name: Dollars(5000000) is $50,000.00.
inline TCurrency Dollars(qint64 cents) { return CurrencyFromCents(cents); }

// Submitter and employer get different EINs, cities and ZIPs, so a record that takes a value from
// the wrong group shows up in a comparison. The company fields repeat the submitter's values.
inline void FillSubmitterAndEmployer(TMagW2Base& writer)
{
    writer.SubmitterEin = QStringLiteral("741234567");
    writer.UserId = QStringLiteral("AB12CD34");
    writer.SoftwareVendorCode = QStringLiteral("1234");
    writer.CompanyName = writer.SubmitterName = QStringLiteral("Acme Payroll Services");
    writer.CompanyLocationAddress = writer.SubmitterLocationAddress = QStringLiteral("Suite 200");
    writer.CompanyDeliveryAddress = writer.SubmitterDeliveryAddress = QStringLiteral("100 Main St");
    writer.CompanyCity = writer.SubmitterCity = QStringLiteral("Austin");
    writer.CompanyState = writer.SubmitterState = QStringLiteral("TX");
    writer.CompanyZip = writer.SubmitterZip = QStringLiteral("78701");
    writer.CompanyZipExt = writer.SubmitterZipExt = QStringLiteral("1234");
    // A marker text: should the writer ever put this field out, the words would stand out in the
    // file.
    writer.CompanyForeignState = QStringLiteral("NOT WRITTEN");
    writer.ContactName = QStringLiteral("Jane Smith");
    writer.ContactPhone = QStringLiteral("5125550100");
    writer.ContactPhoneExt = QStringLiteral("12");
    writer.ContactEmail = QStringLiteral("jane.smith@acme.example");
    writer.ContactFax = QStringLiteral("5125550199");
    writer.PreparerCode = QStringLiteral("A");
    writer.TaxYear = QStringLiteral("2012");
    writer.EmployerEin = QStringLiteral("987654321");
    writer.EmployerName = QStringLiteral("Roadrunner Delivery Co");
    writer.EmployerDeliveryAddress = QStringLiteral("42 Desert Rd");
    writer.EmployerCity = QStringLiteral("Tucson");
    writer.EmployerState = QStringLiteral("AZ");
    writer.EmployerZip = QStringLiteral("85701");
    writer.KindOfEmployer = QStringLiteral("N");
    writer.EmploymentCode = QStringLiteral("R");
}

// Resets what belongs to one employee and leaves submitter, employer and state fields alone.
// Without it the foreign employee, who sets no SSN, would go out with the SSN and the code D
// amount of the employee before.
inline void ClearEmployee(TMagW2Base& writer)
{
    writer.RwAmounts.fill(0);
    writer.RoAmounts.fill(0);
    writer.EmployeeForeign = writer.StatutoryEmployee = writer.RetirementPlan = writer.ThirdPartySickPay = false;
    // Pointers, so that the loop clears the writer's own fields and not copies. A new employee
    // text field has to be added to this list, or its value leaks into the next employee.
    for (TFixedText* text : {&writer.EmployeeSsn, &writer.EmployeeFirstName, &writer.EmployeeMiddleName,
                             &writer.EmployeeLastName, &writer.EmployeeSuffix, &writer.EmployeeLocationAddress,
                             &writer.EmployeeDeliveryAddress, &writer.EmployeeCity, &writer.EmployeeState,
                             &writer.EmployeeZip, &writer.EmployeeZipExt, &writer.EmployeeForeignState,
                             &writer.EmployeeForeignPostalCode, &writer.EmployeeCountryCode})
        text->Clear();
}

// A plain employee with wages alone.
inline void FillPlainEmployee(TMagW2Base& writer, const QString& ssn, const QString& last, TCurrency wages)
{
    ClearEmployee(writer);
    writer.EmployeeSsn = ssn;
    writer.EmployeeFirstName = QStringLiteral("PAT");
    writer.EmployeeLastName = last;
    writer.EmployeeCity = QStringLiteral("TUCSON");
    writer.EmployeeState = QStringLiteral("AZ");
    writer.EmployeeZip = QStringLiteral("85705");
    writer.RwAmounts[0] = wages;
}

// Opens the folder's file and writes the RA (unless appending) and the RE.
inline void StartRun(TMagW2Base& writer, const QString& folder)
{
    writer.SetFolder(folder);
    writer.Open();
    // The fields must be filled before the two writes below, which put out the values the writer
    // holds at that moment.
    FillSubmitterAndEmployer(writer);
    writer.WriteRARecord();
    writer.WriteRERecord();
}

// Takes wages and tax in cents and sets just the four state fields; the employee's fields stay as
// the caller left them.
inline void WriteState(TMagW2Base& writer, const char* fips, const char* account, qint64 wages, qint64 tax)
{
    writer.StateFips = QLatin1String(fips);
    writer.StateEmployerAccount = QLatin1String(account);
    writer.StateTaxableWages = Dollars(wages);
    writer.StateIncomeTax = Dollars(tax);
    writer.WriteRSRecord();
}

// The golden runs' first employee: wages with half a cent, code D and DD, an RO.
inline void FillFirstEmployeeAmounts(TMagW2Base& writer)
{
    // Adding 50 for half a cent means that a cent is 100 units of TCurrency, so this is
    // $50,000.005 and exercises the rounding to cents.
    writer.RwAmounts[0] = Dollars(5000000) + 50; // half a cent more
    writer.RwAmounts[1] = Dollars(500000);
    writer.RwAmounts[2] = writer.RwAmounts[4] = Dollars(5000000);
    writer.RwAmounts[3] = Dollars(210000);
    writer.RwAmounts[5] = Dollars(72500);
    writer.RwAmounts[9] = Dollars(200000);  // code D
    writer.RwAmounts[20] = Dollars(300000); // code DD
    writer.RetirementPlan = true;
    writer.RoAmounts[0] = Dollars(15000);
    writer.RoAmounts[1] = Dollars(1000); // codes A and B share a field
    writer.RoAmounts[2] = Dollars(500);
}

// An employee living abroad, without an SSN; the state and ZIP are not written.
inline void FillForeignEmployee(TMagW2Base& writer)
{
    // Clearing first is what leaves the SSN empty, since nothing below sets it.
    ClearEmployee(writer);
    writer.EmployeeFirstName = QStringLiteral("Marie");
    writer.EmployeeLastName = QStringLiteral("Tremblay");
    writer.EmployeeDeliveryAddress = QStringLiteral("77 King St W");
    writer.EmployeeCity = QStringLiteral("Toronto");
    writer.EmployeeState = QStringLiteral("ON");
    writer.EmployeeZip = QStringLiteral("99999");
    writer.EmployeeForeign = true;
    writer.EmployeeForeignState = QStringLiteral("Ontario");
    writer.EmployeeForeignPostalCode = QStringLiteral("M5V 2T6");
    writer.EmployeeCountryCode = QStringLiteral("CAN");
    writer.RwAmounts[0] = Dollars(123456) + 50;
    writer.RwAmounts[2] = writer.RwAmounts[4] = Dollars(123456);
    // This and the amount at index 5 keep the ratios of the first employee, 4.2% and 1.45% of the
    // wages, with the fraction of a cent dropped: 1,234.56 × 0.042 = 51.85 and 1,234.56 × 0.0145 =
    // 17.90.
    writer.RwAmounts[3] = Dollars(5185);
    writer.RwAmounts[5] = Dollars(1790);
}

// The run of the golden file: two employees, one with an RO and two states,
// one foreign without an SSN; more is written before the run ends.
inline void WriteGoldenRun(TMagW2Base& writer, const QString& folder, const std::function<void()>& more = {})
{
    StartRun(writer, folder);
    ClearEmployee(writer);
    writer.EmployeeSsn = QStringLiteral("400112222");
    writer.EmployeeFirstName = QStringLiteral("John");
    writer.EmployeeMiddleName = QStringLiteral("Q");
    writer.EmployeeLastName = QStringLiteral("Public");
    writer.EmployeeSuffix = QStringLiteral("Jr");
    writer.EmployeeDeliveryAddress = QStringLiteral("12 Elm St");
    writer.EmployeeCity = QStringLiteral("Tucson");
    writer.EmployeeState = QStringLiteral("AZ");
    writer.EmployeeZip = QStringLiteral("85705");
    writer.EmployeeZipExt = QStringLiteral("0001");
    writer.EmployeeForeignState = QStringLiteral("NOT WRITTEN");
    FillFirstEmployeeAmounts(writer);
    writer.WriteRWRecord();
    writer.WriteRORecord();
    // The two states split the employee's $50,000 wages into $40,000 and $10,000. The account
    // numbers contain a hyphen and a blank, so the golden file also fixes how such characters are
    // written.
    WriteState(writer, "04", "12-3456", 4000000, 120000);
    WriteState(writer, "41", "98-765 4", 1000000, 50000);

    FillForeignEmployee(writer);
    writer.WriteRWRecord();
    // The default argument is an empty std::function, and calling one throws, hence the test.
    // Records written by the callback follow the foreign employee's RW and precede whatever
    // FinishFile does.
    if (more)
        more();
    writer.FinishFile();
    writer.CloseFile();
}
