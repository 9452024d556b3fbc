// The W-2 electronic filing run on a table: where each field of the file
// comes from, which amounts a tax jurisdiction reports as zeros, which W-2s
// and states are written with whose state ids, the submitter's ZIP and
// telephone extensions, and what is said and left behind when the run
// succeeds or fails. The file is read back by the positions of the EFW2
// layout, never through the writer's own tables.
#include <QDir>
#include <QFile>
#include <QSet>
#include <map>

#include "W2TablesFixture.h"
#include "efile/MagW2.h"
#include "foundation/Errors.h"
#include "foundation/InstallSettings.h"
#include "foundation/StrTable.h"
#include "platform/Abort.h"
#include "support/FakeMainWindow.h"

namespace {

// What the writer was given when it built each record.
struct TW2Recording {
    // Each build call adds one copy, so an index in a list is the order in which those records
    // were built.
    QList<TEfw2Fields> Ra, Re, Rw, Rs;
    QString ClientContact, ClientTelephone;
    // Counts from 1, because it is compared with the size of Rw after the current W-2 has been
    // added to it.
    int FailAtEmployee = 0; // the RW that throws; 0: none
};

// Overrides the four build hooks. Each one copies the fields first and then calls the base class,
// so the bytes in the file are still those of TMagW2 while the test sees what they were built
// from.
class TRecordingW2 : public TMagW2 {
public:
    // Only a reference is kept, so the recording must outlive the writer that the run creates and
    // destroys.
    explicit TRecordingW2(TW2Recording& recording) : FRecording(recording) {}

protected:
    // The client's contact and telephone are copied apart from the TEfw2Fields part. RA is built
    // more than once in a run, and each call overwrites these two, so they hold the values of the
    // last RA.
    void BuildRARecord() override
    {
        FRecording.Ra << Fields();
        FRecording.ClientContact = ClientContact;
        FRecording.ClientTelephone = ClientTelephone;
        TMagW2::BuildRARecord();
    }
    void BuildRERecord() override
    {
        FRecording.Re << Fields();
        TMagW2::BuildRERecord();
    }
    // The copy is taken before the check. With FailAtEmployee = 2 the second W-2 is therefore in
    // Rw although its record is never built, and 0 never matches because the size is at least 1
    // here.
    void BuildRWRecord() override
    {
        FRecording.Rw << Fields();
        if (FRecording.Rw.size() == FRecording.FailAtEmployee)
            throw EFwError(QStringLiteral("Failed to write to W2REPORT"));
        TMagW2::BuildRWRecord();
    }
    void BuildRSRecord() override
    {
        FRecording.Rs << Fields();
        TMagW2::BuildRSRecord();
    }

private:
    // Binding to the base type makes the lists store just the TEfw2Fields part of the writer.
    const TEfw2Fields& Fields() const { return *this; }
    TW2Recording& FRecording;
};

// A file that cannot be opened gives an empty array, the same as an empty file, and so no records.
// Callers must check the number of records before they index them.
QByteArray W2FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The records of a file of 512 characters and CR LF, the last without.
QList<QByteArray> W2FileRecords(const QByteArray& bytes)
{
    QList<QByteArray> records;
    // The step is 512 characters plus the two of CR LF. Ten records take 9 x 514 + 512 = 5138
    // bytes, and the loop then runs from 0 to 4626. The line ends are stepped over and not
    // checked.
    for (qsizetype at = 0; at < bytes.size(); at += 514)
        records << bytes.mid(at, 512);
    return records;
}

// Positions count from 1 as in the layout, while the byte array counts from 0: position 163 with
// width 9 reads bytes 162 to 170.
QString W2At(const QByteArray& record, int position, int width)
{
    return QString::fromLatin1(record.mid(position - 1, width));
}

// The default width is that of the money fields in RW and RO. A blank or otherwise non-numeric
// field fails the expectation but does not stop the test, so the caller goes on with the 0 that a
// failed conversion gives.
qint64 W2CentsAt(const QByteArray& record, int position, int width = 11)
{
    bool ok = false;
    const qint64 cents = record.mid(position - 1, width).toLongLong(&ok);
    EXPECT_TRUE(ok) << "not a number at " << position << ": " << record.mid(position - 1, width).constData();
    return cents;
}

// Adds the recording writer to the table fixture. Tests that go through Write get it by
// themselves, and tests that call WriteW2Report or RunW2Efile directly have to set MakeWriter if
// they want the recording.
class W2Efile : public W2TablesTest {
protected:
    // Runs into the test's folder; the writer records what it was given.
    QString Write(TW2EfileRun run)
    {
        // The run is taken by value, so replacing its writer leaves the caller's run as it was.
        // The factory refers to this fixture's recording, so each writer made in a test adds to
        // the same lists.
        run.MakeWriter = [this] { return std::make_unique<TRecordingW2>(recording); };
        return WriteW2Report(run);
    }
    QString Write() { return Write(Run(dir.path())); }

    // Nothing clears this between two runs of one test. A test that counts records per run must
    // assign an empty recording before each of them.
    TW2Recording recording;
};

// The money fields of the RW and RO records, by the layout's positions,
// and the W-2 column or box 12 code each is reported from.
struct TW2MoneyField {
    char Record; // 'W' for RW, 'O' for RO
    int Position;
    // The key under which the jurisdiction test stores the expected amount. Names ending in "
    // wages" or " tax" are not keys but stand for the federal wages and tax moved to a territory's
    // fields.
    const char* Source;
};

// Fields are 11 characters wide, so a step of 22 passes over one that is not compared, as from 254
// to 276. "PR wages" stands twice because the same wages are expected at 275 and at 319.
constexpr TW2MoneyField kW2MoneyFields[] = {
    {'W', 188, "Wages"},   {'W', 199, "Federal"},     {'W', 210, "SSWages"},     {'W', 221, "SSTax"},
    {'W', 232, "MDWages"}, {'W', 243, "MDTax"},       {'W', 254, "SSTips"},      {'W', 276, "DepCare"},
    {'W', 287, "D"},       {'W', 298, "E"},           {'W', 309, "F"},           {'W', 320, "G"},
    {'W', 331, "H"},       {'W', 353, "Nonqual"},     {'W', 364, "W"},           {'W', 375, "NonqualNot457"},
    {'W', 386, "Q"},       {'W', 408, "C"},           {'W', 419, "V"},           {'W', 430, "Y"},
    {'W', 441, "AA"},      {'W', 452, "BB"},          {'W', 463, "DD"},          {'O', 12, "AllTips"},
    {'O', 23, "A+B"},      {'O', 34, "R"},            {'O', 45, "S"},            {'O', 56, "T"},
    {'O', 67, "M"},        {'O', 78, "N"},            {'O', 89, "Z"},            {'O', 111, "EE"},
    {'O', 275, "PR wages"}, {'O', 319, "PR wages"},   {'O', 330, "PR tax"},      {'O', 363, "Territory wages"},
    {'O', 374, "Territory tax"},
};

// Four box 12 codes to a W-2: every code of the file on one of six W-2s.
constexpr const char* kW2CodeSets[][4] = {
    {"C", "D", "E", "F"}, {"G", "H", "Q", "V"}, {"W", "Y", "AA", "BB"},
    {"DD", "A", "B", "M"}, {"N", "R", "S", "T"}, {"Z", "EE", nullptr, nullptr},
};

} // namespace

// The run itself refuses a blank or malformed vendor code before the file is opened.
TEST_F(W2Efile, WithoutAFourDigitSoftwareVendorCodeTheRunWritesNothing)
{
    // Covers an empty code, one of blanks only and one a digit short. The prompter is cleared in
    // each pass so that the message looked at belongs to that code.
    for (const char* code : {"", "  ", "123"}) {
        installation.Set(QString(SoftwareVendorCodeKey), QLatin1String(code));
        prompter.Clear();
        EXPECT_THROW(WriteW2Report(Run(dir.path())), EAbort) << code;
        EXPECT_TRUE(prompter.Last().Text.contains(QStringLiteral("SoftwareVendorCode"))) << prompter.Last().Text.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("W2REPORT"))));
    }
}

TEST_F(W2Efile, EachFieldComesFromItsSourceAndTheExtensionsFromTheirPositions)
{
    // The ZIP and the telephone are stored as one run of digits each, with the extension at the
    // end. The checks below need both to be longer than their main part: 5 + 4 digits for the ZIP,
    // 10 + 5 for the telephone.
    SetTransmitter({{"EIN", "741234567"}, {"PIN", "AB12CD34"}, {"SubmitterName", "Acme Payroll"},
                    {"SubmitterLocationAddress", "Suite 200"}, {"SubmitterDeliveryAddress", "100 Main St"},
                    {"SubmitterCity", "Austin"}, {"SubmitterState", "TX"}, {"SubmitterZip", "787011234"},
                    {"SubmitterContact", "Jane Smith"}, {"SubmitterTelephone", "512555010012345"},
                    {"SubmitterEmail", "jane@acme.example"}, {"SubmitterFax", "5125550199"}, {"PreparerCode", "A"}});
    SetClient({{"Street1", "42 Desert Rd"}, {"Street2", "Bldg 7"}, {"City", "Tucson"}, {"State", "AZ"},
               {"Zip", "85701"}, {"ZipExt", "0042"}, {"W2EstablishmentNumber", "0007"}, {"W2KindOfEmployer", "N"},
               {"W2TypeOfEmployer", "R"}, {"W3OtherEIN", "111222333"}, {"W3ThirdPartySickPayPayer", true},
               {"W3ThirdPartySickPayWH", W2Cents(12345)}, {"MMREFAgentIndicator", "1"},
               {"MMREFAgentEIN", "555666777"}, {"MMREFAgentForEIN", "888999000"}, {"MMREFTermBusiness", true},
               {"Contact", "Pat Payroll"}, {"Telephone", "410-555-0123"}});
    // The blanks around Arizona's id and the one inside Oregon's are there to show that the ends
    // are trimmed and the inside is kept.
    AddStateId(QStringLiteral("AZ"), QStringLiteral(" 12-3456 "));
    AddStateId(QStringLiteral("OR"), QStringLiteral("98-765 4"));
    // State is Oregon while State1 is Arizona, so a mix-up of the employee's address with the
    // first state line would show. State2 has tax but no wages, which must be enough for its own
    // RS.
    AddW2({{"TIN", "400112222"}, {"FirstName", "John"}, {"MiddleInitial", "Q"}, {"LastName", "Public"},
           {"Suffix", "Jr"}, {"Street", "12 Elm St"}, {"Street2", "Apt 3"}, {"City", "Tucson"}, {"State", "OR"},
           {"Zip", "85705"}, {"ZipExt", "0001"}, {"Wages", W2Cents(5000000)}, {"StatutoryEmployee", true},
           {"RetirementPlan", true}, {"B14Line1", "UNION 12.00"}, {"B14Line4", "D LINE"},
           {"State1", "AZ"}, {"State1Wages", W2Cents(4000000)}, {"State1Tax", W2Cents(120000)},
           {"Local1", "PHOENIX"}, {"Local1Type", "C"}, {"Local1Wages", W2Cents(300000)},
           {"Local1Tax", W2Cents(4500)}, {"State2", "OR"}, {"State2Tax", W2Cents(500)}});
    const QString fileName = Write();
    EXPECT_EQ(fileName, dir.filePath(QStringLiteral("W2REPORT")));

    ASSERT_EQ(recording.Ra.size(), 2); // built at the start and again at the end
    const TEfw2Fields& ra = recording.Ra.front();
    EXPECT_EQ(ra.SubmitterEin, "741234567");
    EXPECT_EQ(ra.UserId, "AB12CD34");
    EXPECT_FALSE(ra.Resubmission);
    // The company and the submitter are both filled from the same Submitter columns, so each pair
    // must agree with the other as well as with the wanted text. "787011234" becomes "78701" and
    // "1234".
    for (const auto& [company, submitter, want] :
         {std::tuple{ra.CompanyName, ra.SubmitterName, "Acme Payroll"},
          {ra.CompanyLocationAddress, ra.SubmitterLocationAddress, "Suite 200"},
          {ra.CompanyDeliveryAddress, ra.SubmitterDeliveryAddress, "100 Main St"},
          {ra.CompanyCity, ra.SubmitterCity, "Austin"}, {ra.CompanyState, ra.SubmitterState, "TX"},
          {ra.CompanyZip, ra.SubmitterZip, "78701"}, {ra.CompanyZipExt, ra.SubmitterZipExt, "1234"}}) {
        EXPECT_EQ(company, want);
        EXPECT_EQ(submitter, want);
    }
    EXPECT_FALSE(ra.CompanyForeign || ra.SubmitterForeign);
    EXPECT_EQ(ra.ContactName, "Jane Smith");
    // The first ten digits of "512555010012345" are the number, and the remaining "12345" is the
    // extension.
    EXPECT_EQ(ra.ContactPhone, "5125550100");
    EXPECT_EQ(ra.ContactPhoneExt, "12345");
    EXPECT_EQ(ra.ContactEmail, "jane@acme.example");
    EXPECT_EQ(ra.ContactFax, "5125550199");
    EXPECT_EQ(ra.PreparerCode, "A");
    EXPECT_EQ(recording.ClientContact, "Pat Payroll");
    EXPECT_EQ(recording.ClientTelephone, "410-555-0123");

    ASSERT_EQ(recording.Re.size(), 1);
    const TEfw2Fields& re = recording.Re.front();
    EXPECT_EQ(re.TaxYear, "2012");
    EXPECT_EQ(re.AgentIndicator, "1");
    EXPECT_EQ(re.AgentEin, "555666777");
    EXPECT_EQ(re.AgentForEin, "888999000");
    EXPECT_EQ(re.EmployerEin, kW2ClientTin);
    EXPECT_TRUE(re.TerminatingBusiness);
    EXPECT_EQ(re.EstablishmentNumber, "0007");
    EXPECT_EQ(re.OtherEin, "111222333");
    EXPECT_EQ(re.EmployerName, "Roadrunner Co");
    // The first street line goes to the delivery address and the second to the location address,
    // for the employer as for the employee below.
    EXPECT_EQ(re.EmployerDeliveryAddress, "42 Desert Rd");
    EXPECT_EQ(re.EmployerLocationAddress, "Bldg 7");
    EXPECT_EQ(re.EmployerCity, "Tucson");
    EXPECT_EQ(re.EmployerZipExt, "0042");
    EXPECT_EQ(re.KindOfEmployer, "N");
    EXPECT_EQ(re.EmploymentCode, "R");
    EXPECT_TRUE(re.ThirdPartySickPayPayer);
    // Currency fields count ten-thousandths of a dollar: 12345 cents, or 123.45, are 1234500
    // units. The local amounts further down are in the same units.
    EXPECT_EQ(re.ThirdPartySickPayTax, 1234500);

    ASSERT_EQ(recording.Rw.size(), 1);
    const TEfw2Fields& rw = recording.Rw.front();
    EXPECT_EQ(rw.EmployeeSsn.Text(), "400112222");
    EXPECT_EQ(rw.EmployeeMiddleName.Text(), "Q");
    EXPECT_EQ(rw.EmployeeDeliveryAddress.Text(), "12 Elm St");
    EXPECT_EQ(rw.EmployeeLocationAddress.Text(), "Apt 3");
    // The FIPS code of Oregon, taken from the employee's address and not from the first state
    // line.
    EXPECT_EQ(rw.EmployeeStateFips, "41");
    EXPECT_EQ(rw.Box14Lines[0], "UNION 12.00");
    EXPECT_EQ(rw.Box14Lines[3], "D LINE");
    EXPECT_TRUE(rw.StatutoryEmployee && rw.RetirementPlan && !rw.ThirdPartySickPay);

    ASSERT_EQ(recording.Rs.size(), 2); // Oregon's has its tax
    const TEfw2Fields& rs = recording.Rs.front();
    EXPECT_EQ(rs.StateFips, "04");
    EXPECT_EQ(rs.StateEmployerAccount, "12-3456");
    EXPECT_EQ(rs.OptionalCode, "00");
    // Month 12 followed by the tax year 2012.
    EXPECT_EQ(rs.ReportingPeriod, "122012");
    EXPECT_EQ(rs.OtherStateData, "PHOENIX");
    EXPECT_EQ(rs.TaxTypeCode, "C");
    EXPECT_EQ(rs.LocalTaxableWages, 30000000);
    EXPECT_EQ(rs.LocalIncomeTax, 450000);
    EXPECT_EQ(recording.Rs[1].StateFips, "41");
    EXPECT_EQ(recording.Rs[1].StateEmployerAccount, "98-765 4"); // the writer keeps Oregon's digits

    // The extensions stand where the SSA reads them.
    const QList<QByteArray> records = W2FileRecords(W2FileBytes(fileName));
    // The records are indexed next, and a file that could not be read would give an empty list.
    ASSERT_GE(records.size(), 1);
    EXPECT_EQ(W2At(records[0], 163, 9), "787011234");
    EXPECT_EQ(W2At(records[0], 342, 9), "787011234");
    // The number is padded with five blanks to 15 characters, so the extension begins at position
    // 438, that is 423 + 15.
    EXPECT_EQ(W2At(records[0], 423, 20), "5125550100     12345");
}

TEST_F(W2Efile, AForeignClientWithoutACityTakesItFromTheThirdStreetLine)
{
    // The city is the text before the first comma of the third street line, as "Toronto" from
    // "Toronto, ON M5V 2T6". A comma at the very start, or none, leaves the whole line, and a city
    // that is filled in wins over the line.
    const struct {
        const char* City;
        const char* Street3;
        const char* Want;
    } cases[] = {{"", "Toronto, ON M5V 2T6", "Toronto"}, {"", ",Toronto", ",Toronto"}, {"", "Paris", "Paris"},
                 {"Lyon", "Paris, France", "Lyon"}};
    // Set once for all cases. The calls in the loop name only the city and the third line, so the
    // test counts on the other client columns staying as they are.
    SetClient({{"Foreign", true}});
    AddW2({{"LastName", "One"}});
    for (const auto& c : cases) {
        SetClient({{"City", c.City}, {"Street3", c.Street3}});
        // Without this the second pass would find two RE records, and front() would still be the
        // one of the first case.
        recording = {};
        QTemporaryDir folder;
        TW2EfileRun run = Run(folder.path());
        Write(run);
        ASSERT_EQ(recording.Re.size(), 1);
        EXPECT_EQ(recording.Re.front().EmployerCity, c.Want) << c.Street3;
    }
}

TEST_F(W2Efile, EachJurisdictionReportsItsOwnAmounts)
{
    // Every amount of a W-2 its own: boxes from 100.00, box 12 codes from 201.00 on.
    static constexpr const char* kColumns[] = {"Wages",   "Federal", "SSWages", "SSTax",   "MDWages",      "MDTax",
                                               "SSTips",  "DepCare", "AllTips", "Nonqual", "NonqualNot457"};
    QList<std::map<QString, qint64>> amounts;
    for (int row = 0; row < int(std::size(kW2CodeSets)); ++row) {
        std::map<QString, qint64> cents;
        returns.Append();
        W2SetValues(returns, {{"Id", kW2Client}, {"Mag", true}, {"LastName", QString::number(row)}});
        for (int i = 0; i < int(std::size(kColumns)); ++i) {
            // Rows differ by 100 and columns by at most 10, so no two amounts are equal and a
            // value in the wrong field or on the wrong W-2 shows. MDTax of row 2 is 10000 + 200 +
            // 5 = 10205 cents, or 102.05.
            cents[QLatin1String(kColumns[i])] = 10000 + 100 * row + i;
            returns.FieldByName(QLatin1String(kColumns[i])).SetAsCurrency(cents[QLatin1String(kColumns[i])] * 100);
        }
        // The last code set has two codes, and the null pointer after them ends the loop early.
        for (int slot = 0; slot < 4 && kW2CodeSets[row][slot]; ++slot) {
            const QString code = QLatin1String(kW2CodeSets[row][slot]);
            // Codes begin at 20100 to stay clear of the columns. "EE" in row 5, slot 1 is 20100 +
            // 500 + 1 = 20601 cents.
            cents[code] = 20100 + 100 * row + slot;
            returns.FieldByName(QStringLiteral("B12Code%1").arg(slot + 1)).SetAsString(code);
            returns.FieldByName(QStringLiteral("B12Amt%1").arg(slot + 1)).SetAsCurrency(cents[code] * 100);
        }
        // One RO field reports both codes together. Row 3 has them as 20401 and 20402, so 40803 is
        // expected. On the other rows the lookup creates both entries as 0.
        cents[QStringLiteral("A+B")] = cents[QStringLiteral("A")] + cents[QStringLiteral("B")];
        returns.Post();
        amounts << cents;
    }
    SetClient({{"W3OtherEIN", "111222333"}, {"W3ThirdPartySickPayWH", W2Cents(999)}});

    // What each jurisdiction leaves out, and where a territory's wages and tax go.
    const struct {
        const char* Code;
        // Sources expected as zeros in their usual fields. Wages and federal tax are listed for
        // each territory, yet come back through WagesTo: under "P" row 0 has 0 at RW 188 but 10000
        // cents at RO 275 and 319, and 10001 at RO 330.
        QSet<QString> Zero;
        const char* WagesTo; // "PR wages" or "Territory wages" and their tax; nullptr: none
    } cases[] = {
        {"", {}, nullptr},
        {"?", {}, nullptr},
        {"P",
         {"Wages", "Federal", "DepCare", "AllTips", "C", "D", "E", "F", "G", "H", "Q", "V", "W", "Y", "AA", "BB", "DD",
          "Nonqual", "NonqualNot457", "M", "N", "R", "S", "T", "Z", "EE"},
         "PR"},
        {"N", {"Wages", "Federal", "DepCare", "AllTips", "Q", "W", "Y", "DD", "R", "T", "Z", "EE"}, "Territory"},
        {"V", {"Wages", "Federal", "DepCare", "AllTips"}, "Territory"},
        {"G", {"Wages", "Federal", "DepCare", "AllTips"}, "Territory"},
        {"S", {"Wages", "Federal", "DepCare", "AllTips"}, "Territory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("tax code \"") + c.Code + "\"");
        SetClient({{"MMREFTaxCode", c.Code}});
        QTemporaryDir folder;
        recording = {};
        const QList<QByteArray> records = W2FileRecords(W2FileBytes(Write(Run(folder.path()))));
        // Works out the expected cents for one source name. The moved wages and tax are recognised
        // first by their endings, with the blank and small letter, so that plain "Wages" or
        // "SSWages" falls through to the list of zeros.
        const auto want = [&c](const std::map<QString, qint64>& cents, const QString& name) -> qint64 {
            // A code that is not on this W-2 is simply not in the map and counts as 0.
            const auto value = [&cents](const char* column) {
                const auto found = cents.find(QLatin1String(column));
                return found == cents.end() ? 0 : found->second;
            };
            const QString to = QLatin1String(c.WagesTo);
            // The pointer is tested first because a null one gives an empty prefix, and every name
            // starts with that.
            if (name.endsWith(u" wages"))
                return c.WagesTo && name.startsWith(to) ? value("Wages") : 0;
            if (name.endsWith(u" tax"))
                return c.WagesTo && name.startsWith(to) ? value("Federal") : 0;
            return c.Zero.contains(name) ? 0 : value(name.toLatin1().constData());
        };
        int row = -1;
        for (int at = 0; at < records.size(); ++at) {
            if (!records[at].startsWith("RW"))
                continue;
            // RW records are matched to the amounts by order alone. More of them than W-2s stops
            // the test before the list is read past its end.
            ASSERT_LT(++row, amounts.size());
            const QByteArray& rw = records[at];
            // An RO belongs to the RW directly before it. If another kind of record follows, the
            // array stays empty.
            const QByteArray ro = at + 1 < records.size() && records[at + 1].startsWith("RO") ? records[at + 1] : QByteArray();
            qint64 roTotal = 0;
            for (const TW2MoneyField& field : kW2MoneyFields) {
                const qint64 cents = want(amounts[row], QLatin1String(field.Source));
                if (field.Record == 'W') {
                    EXPECT_EQ(W2CentsAt(rw, field.Position), cents) << "RW " << field.Position << " of W-2 " << row;
                    continue;
                }
                // Summed even without an RO, because the sum decides below whether there should
                // have been one.
                roTotal += cents;
                if (!ro.isEmpty()) {
                    EXPECT_EQ(W2CentsAt(ro, field.Position), cents) << "RO " << field.Position << " of W-2 " << row;
                }
            }
            // Every W-2 here has such an amount in every case: all tips when no territory is set,
            // the moved wages and tax when one is.
            EXPECT_EQ(!ro.isEmpty(), roTotal != 0) << "W-2 " << row; // an RO only with an amount
        }
        // Six W-2s, counted from 0. Fewer RW records would otherwise pass unnoticed, as the loop
        // only checks those it finds.
        EXPECT_EQ(row, 5);
        ASSERT_EQ(recording.Re.size(), 1);
        const bool territory = c.WagesTo != nullptr;
        // The other EIN is expected for the two codes that name no territory and left blank for
        // the rest.
        EXPECT_EQ(recording.Re.front().OtherEin, territory ? "" : "111222333");
        const QByteArray last = records.size() >= 2 ? records[records.size() - 2] : QByteArray();
        // The final record is skipped and the one before it is taken. If that is an RU, the RT
        // stands one further up.
        const QByteArray rt = last.startsWith("RU") ? records[records.size() - 3] : last;
        ASSERT_TRUE(rt.startsWith("RT"));
        // Third-party sick pay tax is 9.99, and only "P" turns it into zeros. The RT amounts are
        // 15 characters wide.
        EXPECT_EQ(W2CentsAt(rt, 325, 15), QLatin1String(c.Code) == u"P" ? 0 : 999);
    }
}

TEST_F(W2Efile, OnlyReportableW2sAreWrittenEachWithItsOwnStateIdsAndPlanNumber)
{
    AddStateId(QStringLiteral("AZ"), QStringLiteral("AZ-1"));
    AddStateId(QStringLiteral("NY"), QStringLiteral("NY-2"));
    // The id stored under "99" is not an employer account but the plan number, expected without
    // its blanks on the RS of a W-2 that has a "99" line.
    AddStateId(QStringLiteral("99"), QStringLiteral(" PLAN 77 "));
    AddW2({{"LastName", "Void"}, {"Void", true}, {"State1", "AZ"}, {"State1Tax", W2Cents(100)}});
    AddW2({{"LastName", "Paper"}, {"Mag", false}, {"State1", "AZ"}, {"State1Tax", W2Cents(100)}});
    // Its only state is the excluded one, so the whole W-2 stays out. The New York W-2 below also
    // has California but keeps its place through its other state.
    AddW2({{"LastName", "Left out"}, {"State1", "CA"}, {"State1Tax", W2Cents(100)}});
    AddW2({{"LastName", "Arizona"}, {"State1", "AZ"}, {"State1Tax", W2Cents(100)}, {"State2", "99"},
           {"State2Tax", W2Cents(250)}});
    AddW2({{"LastName", "New York"}, {"State1", "NY"}, {"State1Tax", W2Cents(300)}, {"State2", "CA"},
           {"State2Tax", W2Cents(400)}});
    // Has no RS of its own, yet its RW must be written.
    AddW2({{"LastName", "Guam"}, {"State1", "GU"}, {"State1Tax", W2Cents(500)}});
    TW2EfileRun run = Run(dir.path());
    run.Choices.Exclusions.ExcludedStates = {QStringLiteral("CA")};
    Write(run);

    QStringList written;
    for (const TEfw2Fields& rw : recording.Rw)
        written << rw.EmployeeLastName;
    EXPECT_EQ(written, QStringList({"Arizona", "New York", "Guam"}));
    // California is excluded and "99" and Guam have no FIPS code: one RS each for Arizona and New York.
    ASSERT_EQ(recording.Rs.size(), 2);
    EXPECT_EQ(recording.Rs[0].StateFips, "04");
    EXPECT_EQ(recording.Rs[0].StateEmployerAccount, "AZ-1");
    EXPECT_EQ(recording.Rs[0].FliPlanNumber, "PLAN 77");
    // The tax of the "99" line, 250 cents, in currency units.
    EXPECT_EQ(recording.Rs[0].FliAmount, 25000);
    EXPECT_EQ(recording.Rs[1].StateFips, "36");
    EXPECT_EQ(recording.Rs[1].StateEmployerAccount, "NY-2");
    // New York has no "99" line, so nothing of Arizona's plan may be carried over from the RS
    // before it.
    EXPECT_EQ(recording.Rs[1].FliPlanNumber, "");
    EXPECT_EQ(recording.Rs[1].FliAmount, 0);
    EXPECT_EQ(recording.Rs[1].StateIncomeTax, 30000);
}

TEST_F(W2Efile, SuccessIsToldOnlyOnceTheFileIsCompleteAndTheTableIsAsItWas)
{
    TFakeMainWindow main;
    AddStateId(QStringLiteral("AZ"), QStringLiteral("AZ-1"));
    for (const char* name : {"First", "Second", "Third"})
        AddW2({{"LastName", name}, {"State1", "AZ"}, {"State1Tax", W2Cents(100)}});
    returns.First();
    returns.Next();
    // The middle record, so that a run which left the table on its first or last row would be
    // noticed.
    const TBookmark second = returns.GetBookmark();
    const auto rows = Rows(returns);
    // The run must start on the second record wherever taking the copy of the rows has left the
    // cursor.
    returns.GotoBookmark(second);
    QString explored;
    QList<bool> controls;
    TW2EfileRun run = Run(dir.path());
    // RunW2Efile is called directly here, without Write, so the recording writer has to be set by
    // hand.
    run.MakeWriter = [this] { return std::make_unique<TRecordingW2>(recording); };
    run.SetExploreFolder = [&explored](const QString& folder) { explored = folder; };
    run.DisableControls = [&controls](bool disabled) { controls << disabled; };
    const QString file = dir.filePath(QStringLiteral("W2REPORT"));
    const QString title = QStringLiteral("Electronic Reporting: W-2");

    // A write that fails at the second employee: nothing said, nothing left.
    recording.FailAtEmployee = 2;
    // The error must reach the caller unchanged, after the run has removed the file, cleared the
    // notice with "|", enabled the controls again and gone back to the record.
    EXPECT_THROW(RunW2Efile(run), EFwError);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(main.Notifications, QStringList({title + QStringLiteral("|Appending ") + file, QStringLiteral("|")}));
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_TRUE(explored.isEmpty());
    EXPECT_EQ(controls, QList<bool>({true, false}));
    EXPECT_FALSE(main.MeterVisible);
    EXPECT_EQ(returns.GetBookmark(), second);
    EXPECT_EQ(returns.State(), TDataSetState::Browse);

    // The federal file: the notice and box 555 after the file is complete.
    recording = {};
    // The new recording also has FailAtEmployee back at 0, so the same run now goes through.
    main.Notifications.clear();
    RunW2Efile(run);
    EXPECT_EQ(W2FileRecords(W2FileBytes(file)).size(), 10); // RA RE 3 x (RW RS) RT RF
    EXPECT_EQ(main.Notifications, QStringList({title + QStringLiteral("|Appending ") + file, title + QStringLiteral("|") + file + QStringLiteral(" successfully written"),
                                               QStringLiteral("|")}));
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, LoadStrFmt(555, {QStringLiteral("W-2 - ACME"), file}));
    EXPECT_TRUE(explored.isEmpty());

    // A state file: box 588 with the state, and Explore opens its folder.
    prompter.Clear();
    main.Notifications.clear();
    // The same run is used again with only the state changed. Its file name carries the client and
    // the state, and the notice says "Writing" where the federal one says "Appending".
    run.Choices.StateCode = QStringLiteral("AZ");
    RunW2Efile(run);
    const QString stateFile = dir.filePath(QStringLiteral("W2REPORT_ACME.AZ"));
    EXPECT_TRUE(QFile::exists(stateFile));
    EXPECT_EQ(main.Notifications.value(0), title + QStringLiteral("|Writing ") + stateFile);
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, LoadStrFmt(588, {QStringLiteral("W-2 - ACME"), stateFile, QStringLiteral("AZ")}));
    EXPECT_EQ(explored, QDir(dir.path()).absolutePath());

    // The W-2s are only read, and the window is back on its record.
    EXPECT_EQ(returns.GetBookmark(), second);
    EXPECT_EQ(Rows(returns), rows);
}
