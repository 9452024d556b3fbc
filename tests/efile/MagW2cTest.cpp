// The EFW2C writer: a run's records against a hand-made golden file, the pair
// rules, appending, the list of an existing file, and the file left as it was
// by every run that does not complete.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>

#include "support/FileModes.h"
#include "IrstaxTestSupport.h"
#include "SsaTestSupport.h"
#include "W2cReportTestSupport.h"
#include "efile/Appfrm.h"
#include "efile/MagW2c.h"
#include "platform/Abort.h"
#include "support/RealDialogs.h"

namespace {

// Runs a TMagW2C against real files in a test folder and reads the finished bytes back by record
// and position, counted from 1. Data goes from the helpers into the writer's public members, and
// each Write call turns the current members into a record, so members are set first. The order is
// SetFolder, Open, RCA, RCE, then for each employee an RCW followed by any RCO and RCS, and at
// last FinishFile and CloseFile. Amounts travel as pairs of previously reported and correct, given
// to the helpers in cents. The last test checks the field tables themselves, without a writer.
TCurrency W2cDollars(qint64 cents) { return CurrencyFromCents(cents); }
// The previously reported amount comes first, the correct one second; W2cPair(10000, 11000)
// corrects 100.00 to 110.00.
TEfw2cPair W2cPair(qint64 previousCents, qint64 correctCents) { return {W2cDollars(previousCents), W2cDollars(correctCents)}; }

void W2cFillSubmitterAndEmployer(TMagW2C& writer)
{
    writer.SubmitterEin = QStringLiteral("741234567");
    writer.UserId = QStringLiteral("AB12CD34");
    writer.SoftwareVendorCode = QStringLiteral("1234");
    writer.SubmitterName = QStringLiteral("Acme Payroll Services");
    writer.SubmitterLocationAddress = QStringLiteral("Suite 200");
    writer.SubmitterDeliveryAddress = QStringLiteral("100 Main St");
    writer.SubmitterCity = QStringLiteral("Austin");
    writer.SubmitterState = QStringLiteral("TX");
    // One text carries both parts: 787011234 becomes the ZIP 78701 and the extension 1234. In the
    // same way the phone number below is split after ten digits, which leaves 12 as its extension.
    writer.SetSubmitterZip(QStringLiteral("787011234"));
    writer.ContactName = QStringLiteral("Jane Smith");
    writer.SetContactPhone(QStringLiteral("512555010012"));
    writer.ContactEmail = QStringLiteral("jane.smith@acme.example");
    writer.ContactFax = QStringLiteral("5125550199");
    writer.PreparerCode = QStringLiteral("A");
    writer.Resubmission = true;
    writer.ResubWfid = QStringLiteral("ABC123");
    writer.TaxYear = QStringLiteral("2012");
    writer.EmployerEin = QStringLiteral("987654321");
    writer.AgentIndicator = QStringLiteral("1");
    writer.AgentForEin = QStringLiteral("123456789");
    writer.EstablishmentNumber = QStringLiteral("0001");
    writer.EmployerName = QStringLiteral("Roadrunner Delivery Co");
    writer.EmployerLocationAddress = QStringLiteral("Suite 5");
    writer.EmployerDeliveryAddress = QStringLiteral("42 Desert Rd");
    writer.EmployerCity = QStringLiteral("Tucson");
    writer.EmployerState = QStringLiteral("AZ");
    writer.EmployerZip = QStringLiteral("85701");
    writer.EmployerZipExt = QStringLiteral("0042");
    // This employer is domestic, so the text must not reach the RCE. The test that sets
    // EmployerForeign finds this same text in the record.
    writer.EmployerForeignState = QStringLiteral("NOT WRITTEN");
    writer.EmploymentCode = QStringLiteral("R");
    writer.KindOfEmployer = QStringLiteral("N");
}

void W2cClearEmployee(TMagW2C& writer)
{
    // The writer keeps its members after a record is written, so an employee who is not cleared
    // first would take over the amounts and names of the one before. StateCode is not cleared
    // here; W2cWriteState sets it for each RCS.
    writer.WageAmounts.fill({});
    writer.OptionalAmounts.fill({});
    writer.StateAmounts.fill({});
    writer.Indicators.fill({});
    writer.Foreign = false;
    for (TFixedText* text : {&writer.PreviousSsn, &writer.Ssn, &writer.PreviousFirstName, &writer.PreviousMiddleName,
                             &writer.PreviousLastName, &writer.FirstName, &writer.MiddleName, &writer.LastName,
                             &writer.LocationAddress, &writer.DeliveryAddress, &writer.City, &writer.State, &writer.Zip,
                             &writer.ZipExt, &writer.ForeignState, &writer.ForeignPostalCode, &writer.CountryCode})
        text->Clear();
}

void W2cFillPlainEmployee(TMagW2C& writer, const QString& ssn, const QString& last)
{
    W2cClearEmployee(writer);
    // The same SSN on both sides and no previous name leave the wage pair below as the one thing
    // this employee corrects.
    writer.PreviousSsn = writer.Ssn = ssn;
    writer.FirstName = QStringLiteral("PAT");
    writer.LastName = last;
    writer.City = QStringLiteral("TUCSON");
    writer.State = QStringLiteral("AZ");
    writer.Zip = QStringLiteral("85705");
    writer.WageAmounts[0] = W2cPair(10000, 11000);
}

// Opens the folder's file and writes the RCA (unless appending) and the RCE;
// the submitter and employer as the tests' own, changed by set.
void W2cStartRun(TMagW2C& writer, const QString& folder, const std::function<void(TMagW2C&)>& set = {})
{
    writer.SetViewOnly(false);
    // The folder is set before Open, which looks there for an existing file and asks whether to
    // append to it.
    writer.SetFolder(folder);
    writer.Open();
    W2cFillSubmitterAndEmployer(writer);
    // The changes come after the defaults, so they win, and before the RCA and RCE, so both
    // records show them. An empty std::function would throw when called, hence the test.
    if (set)
        set(writer);
    writer.WriteRCARecord();
    writer.WriteRCERecord();
}

void W2cWriteState(TMagW2C& writer, const char* code, TEfw2cPair wages, TEfw2cPair tax)
{
    writer.StateCode = QLatin1String(code);
    // The whole array is replaced, with a third pair of zeros, so nothing is carried over from the
    // state written before.
    writer.StateAmounts = {wages, tax, TEfw2cPair{}};
    writer.WriteRCSRecord();
}

// The golden run: a domestic employee with an RCO and two states, then a
// foreign one without an SSN and with one state.
void W2cWriteGoldenRun(TMagW2C& writer, const QString& folder)
{
    W2cStartRun(writer, folder);
    W2cClearEmployee(writer);
    writer.PreviousSsn = QStringLiteral("400112221");
    writer.Ssn = QStringLiteral("400112222");
    writer.PreviousFirstName = QStringLiteral("Jon");
    writer.PreviousLastName = QStringLiteral("Publik");
    writer.FirstName = QStringLiteral("John");
    writer.MiddleName = QStringLiteral("Q");
    writer.LastName = QStringLiteral("Public");
    writer.DeliveryAddress = QStringLiteral("12 Elm St");
    writer.City = QStringLiteral("Tucson");
    writer.State = QStringLiteral("AZ");
    writer.Zip = QStringLiteral("85705");
    writer.ZipExt = QStringLiteral("0001");
    writer.ForeignState = QStringLiteral("NOT WRITTEN");
    // The half cent is dropped when the amount is written: the correct amount is 50000.00.
    writer.WageAmounts[0] = {W2cDollars(4900000), W2cDollars(5000000) + 50}; // half a cent more
    writer.WageAmounts[1] = W2cPair(0, 1234);
    // Equal amounts other than zero are still written on both sides of an RCW, where an RCO would
    // leave the pair blank.
    writer.WageAmounts[3] = W2cPair(210000, 210000);
    writer.WageAmounts[22] = W2cPair(300000, 0); // code DD
    // An indicator that is the same on both sides is written as blanks; the next one changes and
    // is written as 0 and 1.
    writer.Indicators[0] = {true, true};
    writer.Indicators[1] = {false, true};
    writer.OptionalAmounts[0] = W2cPair(15000, 15000); // equal: blank
    // Codes A and B share one RCO field, which takes their sums: 10.00 + 5.00 = 15.00 previously
    // reported and 20.00 + 5.00 = 25.00 correct.
    writer.OptionalAmounts[1] = W2cPair(1000, 2000);   // code A
    writer.OptionalAmounts[2] = W2cPair(500, 500);     // code B
    writer.OptionalAmounts[3] = W2cPair(0, 777);       // code R
    writer.OptionalAmounts[4] = W2cPair(300, 300);     // code S, equal
    writer.WriteRCWRecord();
    writer.WriteRCORecord();
    W2cWriteState(writer, "04", W2cPair(4000000, 4100000), W2cPair(120000, 130000));
    W2cWriteState(writer, "41", W2cPair(1000000, 900000), W2cPair(50000, 45000));

    W2cClearEmployee(writer);
    writer.FirstName = QStringLiteral("Marie");
    writer.LastName = QStringLiteral("Tremblay");
    writer.DeliveryAddress = QStringLiteral("77 King St W");
    writer.City = QStringLiteral("Toronto");
    // The state belongs to the domestic address. Foreign, set below, switches the record to the
    // foreign fields, so ON must not appear in it.
    writer.State = QStringLiteral("ON");
    writer.Zip = QStringLiteral("99999");
    writer.Foreign = true;
    writer.ForeignState = QStringLiteral("Ontario");
    writer.ForeignPostalCode = QStringLiteral("M5V 2T6");
    writer.CountryCode = QStringLiteral("CAN");
    writer.WageAmounts[0] = writer.WageAmounts[2] = W2cPair(123456, 133456);
    writer.WriteRCWRecord();
    // The wages are zero on both sides and are still written as zeros, because an RCS, unlike an
    // RCW, does not blank such a pair.
    W2cWriteState(writer, "06", W2cPair(0, 0), W2cPair(0, 10000));
    writer.FinishFile();
    writer.CloseFile();
}

class MagW2cTest : public TSsaFileTest {
protected:
    // A run of one employee, set by the caller on a plain one.
    void WriteOneEmployee(const std::function<void(TMagW2C&)>& set = {}, bool withOptional = false,
                          const std::function<void(TMagW2C&)>& setEmployer = {})
    {
        TMagW2C writer;
        // The employer's changes have to be passed in here, because the RCE is already written
        // when the employee's changes run below.
        W2cStartRun(writer, dir.path(), setEmployer);
        W2cFillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"));
        if (set)
            set(writer);
        writer.WriteRCWRecord();
        if (withOptional)
            writer.WriteRCORecord();
        // A case asks for an RCS by setting StateCode in its set function; a new writer starts
        // with none, so other cases get no state record.
        if (!writer.StateCode.isEmpty())
            writer.WriteRCSRecord();
        writer.FinishFile();
        writer.CloseFile();
    }
    void WriteFile(const QByteArray& bytes)
    {
        QFile file(File());
        // A failed ASSERT returns from this helper alone, and the calling test goes on. The QFile
        // closes itself, and so flushes its bytes, when the helper ends.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

} // namespace

TEST_F(MagW2cTest, ARunOfTwoEmployeesIsTheGoldenFileRecordForRecord)
{
    TMagW2C writer;
    W2cWriteGoldenRun(writer, dir.path());
    const QByteArray written = FileBytes(File());
    const QByteArray golden = W2cGolden("w2creport_corrections.bin");
    // Ten records of 1024 bytes with a line end of two bytes, then the RCF without one.
    ASSERT_EQ(golden.size(), 10 * 1026 + 1024);
    EXPECT_EQ(W2cDifference(written, golden), QString());
    EXPECT_EQ(W2cTypes(written), "RCA RCE RCW RCO RCS RCS RCW RCS RCT RCU RCF");
    EXPECT_NE(written.right(2), "\r\n");
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST_F(MagW2cTest, ANewFileIsTheOwnersAndTheGroupsAlone)
{
    const TScopedUmask umask;
    WriteOneEmployee();
    // 0660 lets the owner and the group read and write and gives others nothing. The file holds
    // names and SSNs.
    EXPECT_EQ(FileModeOf(File()), 0660u);
}

TEST_F(MagW2cTest, TheDifferenceNamesTheRecordThePositionsAndTheSideOfThePair)
{
    const QByteArray golden = W2cGolden("w2creport_corrections.bin");
    QByteArray changed = golden;
    // The third record starts at offset 2 * 1026, and positions count from 1, so position 276 is
    // one byte lower in the array. The golden run reports 0 previously for this box, hence the
    // wanted 0 in the message.
    changed[2 * 1026 + 276 - 1] = '9'; // RCW 266-276, box 2 previously reported
    EXPECT_EQ(W2cDifference(changed, golden),
              "record 3 (RCW), positions 276-276, field Box 2 (federal income tax withheld), previously reported: "
              "got \"9\", want \"0\"");
}

TEST_F(MagW2cTest, OneEmployeeWithoutOptionalOrStateAmountsIsFiveRecordsOf5128Bytes)
{
    WriteOneEmployee();
    const QByteArray bytes = FileBytes(File());
    EXPECT_EQ(W2cTypes(bytes), "RCA RCE RCW RCT RCF");
    // Four records with their line ends and an RCF without one: 4 * 1026 + 1024 = 5128.
    EXPECT_EQ(bytes.size(), 5128);
    const QList<QByteArray> records = W2cRecords(bytes);
    // The RCT counts the RCW records of its employer in seven digits; the RCF counts those of the
    // whole file in nine.
    EXPECT_EQ(W2cField(records[3], 4, 7), "0000001");
    EXPECT_EQ(W2cField(records[4], 1, 12), "RCF000000001");
    EXPECT_EQ(records[4].size(), 1024);
}

// Each case: what the employee holds, the pair it lands in, and the total pair.
TEST_F(MagW2cTest, EachPairIsWrittenByTheRuleOfItsRecordAndTotalledAsWritten)
{
    struct TCase {
        const char* Name;
        std::function<void(TMagW2C&)> Set;
        // Counted from 0. RCA, RCE and RCW are 0 to 2, so 3 is the RCT of a plain run, or the RCO
        // or RCS where one is written. With an RCO, the RCT moves to 4 and the RCU is 5.
        int Record; // index in the file
        int Previous, Correct, Width;
        const char *WantPrevious, *WantCorrect;
        int TotalRecord, TotalPrevious, TotalCorrect; // 0: no total
        const char *TotalWantPrevious, *TotalWantCorrect;
    };
    const char* blank11 = "           ";
    const char* blank15 = "               ";
    // An RCW pair is blank when both amounts are zero, an RCO pair when both are equal, and an RCS
    // pair of zeros is written. The RCO cases with a blank pair also change OptionalAmounts[3] by
    // one cent, since an RCO that corrects nothing would not be written at all. Codes A and B
    // count by their sums: 10.00 + 5.00 and 12.00 + 3.00 are both 15.00, so the field stays blank
    // although each code changed.
    const TCase cases[] = {
        {"RCW zero and 12.34", [](TMagW2C& w) { w.WageAmounts[1] = W2cPair(0, 1234); }, 2, 266, 277, 11,
         "00000000000", "00000001234", 3, 41, 56, "000000000000000", "000000000001234"},
        {"RCW both zero", [](TMagW2C& w) { w.WageAmounts[1] = W2cPair(0, 0); }, 2, 266, 277, 11, blank11, blank11, 3,
         41, 56, blank15, blank15},
        {"RCW equal, not zero", [](TMagW2C& w) { w.WageAmounts[3] = W2cPair(500, 500); }, 2, 310, 321, 11,
         "00000000500", "00000000500", 3, 101, 116, "000000000000500", "000000000000500"},
        {"RCW 12.345 loses the fraction", [](TMagW2C& w) { w.WageAmounts[2] = {0, W2cDollars(1234) + 50}; }, 2, 288,
         299, 11, "00000000000", "00000001234", 3, 71, 86, "000000000000000", "000000000001234"},
        {"RCO equal beside one that differs", [](TMagW2C& w) { w.OptionalAmounts[0] = W2cPair(700, 700); w.OptionalAmounts[3] = W2cPair(0, 1); },
         3, 13, 24, 11, blank11, blank11, 5, 11, 26, blank15, blank15},
        {"RCO differ", [](TMagW2C& w) { w.OptionalAmounts[3] = W2cPair(0, 777); }, 3, 57, 68, 11, "00000000000",
         "00000000777", 5, 71, 86, "000000000000000", "000000000000777"},
        {"RCO A + B equal sums", [](TMagW2C& w) { w.OptionalAmounts[1] = W2cPair(1000, 1200); w.OptionalAmounts[2] = W2cPair(500, 300); w.OptionalAmounts[3] = W2cPair(0, 1); },
         3, 35, 46, 11, blank11, blank11, 5, 41, 56, blank15, blank15},
        {"RCO A + B differ", [](TMagW2C& w) { w.OptionalAmounts[1] = W2cPair(1000, 2000); w.OptionalAmounts[2] = W2cPair(500, 500); },
         3, 35, 46, 11, "00000001500", "00000002500", 5, 41, 56, "000000000001500", "000000000002500"},
        {"RCS zeros written", [](TMagW2C& w) { w.StateCode = QStringLiteral("04"); }, 3, 464, 475, 11,
         "00000000000", "00000000000", 0, 0, 0, nullptr, nullptr},
        {"indicator unchanged", [](TMagW2C& w) { w.Indicators[0] = {true, true}; }, 2, 1003, 1004, 1, " ", " ", 0, 0,
         0, nullptr, nullptr},
        {"indicator changed", [](TMagW2C& w) { w.Indicators[2] = {true, false}; }, 2, 1007, 1008, 1, "1", "0", 0, 0,
         0, nullptr, nullptr},
    };
    for (const TCase& c : cases) {
        // With the file of the previous case still there, the run would be an appended one and the
        // record indexes would no longer fit.
        QFile::remove(File());
        // The start of the name decides whether the RCO is written and whether the total is looked
        // for in an RCU or an RCT, so a new RCO case has to be named accordingly.
        const bool optional = QByteArray(c.Name).startsWith("RCO");
        WriteOneEmployee(c.Set, optional);
        const QList<QByteArray> records = W2cRecords(FileBytes(File()));
        ASSERT_GT(records.size(), c.Record) << c.Name;
        EXPECT_EQ(W2cField(records[c.Record], c.Previous, c.Width), c.WantPrevious) << c.Name;
        EXPECT_EQ(W2cField(records[c.Record], c.Correct, c.Width), c.WantCorrect) << c.Name;
        if (c.TotalRecord > 0) {
            ASSERT_GT(records.size(), c.TotalRecord) << c.Name;
            // Checks that the index really leads to the total record before amounts are read from
            // it.
            EXPECT_EQ(W2cField(records[c.TotalRecord], 1, 3), optional ? "RCU" : "RCT") << c.Name;
            EXPECT_EQ(W2cField(records[c.TotalRecord], c.TotalPrevious, 15), c.TotalWantPrevious) << c.Name;
            EXPECT_EQ(W2cField(records[c.TotalRecord], c.TotalCorrect, 15), c.TotalWantCorrect) << c.Name;
        }
    }
}

// The SSA refuses an RCO that corrects nothing: one whose pairs would all be
// blank is neither written nor counted, and an employer without an RCO gets
// no RCU.
TEST_F(MagW2cTest, AnRcoThatCorrectsNothingIsNotWrittenNorCountedAndAnRcuFollowsOnlyAnRco)
{
    struct TCase {
        const char* Name;
        std::function<void(TMagW2C&)> Set;
        const char* Types;
    };
    // The amounts are compared as they would be written: 9.00 and 9.005 both become 900 cents, so
    // the third case corrects nothing.
    const TCase cases[] = {
        {"equal pairs", [](TMagW2C& w) { w.OptionalAmounts[5] = W2cPair(900, 900); w.OptionalAmounts[0] = W2cPair(5, 5); },
         "RCA RCE RCW RCT RCF"},
        {"codes A and B of equal sums", [](TMagW2C& w) { w.OptionalAmounts[1] = W2cPair(1000, 1200); w.OptionalAmounts[2] = W2cPair(500, 300); },
         "RCA RCE RCW RCT RCF"},
        {"less than a cent apart", [](TMagW2C& w) { w.OptionalAmounts[4] = {W2cDollars(900), W2cDollars(900) + 50}; },
         "RCA RCE RCW RCT RCF"},
        {"one pair differs", [](TMagW2C& w) { w.OptionalAmounts[5] = W2cPair(900, 800); },
         "RCA RCE RCW RCO RCT RCU RCF"},
    };
    for (const TCase& c : cases) {
        QFile::remove(File());
        // WriteRCORecord is called in each case here, so it is the writer, and not the test, that
        // leaves the record out.
        WriteOneEmployee(c.Set, true);
        EXPECT_EQ(W2cTypes(FileBytes(File())), c.Types) << c.Name;
    }

    // Two employees, of whom one corrects an optional amount: one RCO, counted once.
    QFile::remove(File());
    {
        TMagW2C writer;
        W2cStartRun(writer, dir.path());
        // The first employee has 7.00 on both sides and gets no RCO; the second goes from 7.00 to
        // 9.00 and gets one.
        const std::pair<const char*, TEfw2cPair> tips[] = {{"400110001", W2cPair(700, 700)}, {"400110002", W2cPair(700, 900)}};
        for (const auto& [ssn, pair] : tips) {
            W2cFillPlainEmployee(writer, QLatin1String(ssn), QStringLiteral("ONE"));
            writer.OptionalAmounts[0] = pair;
            writer.WriteRCWRecord();
            writer.WriteRCORecord();
        }
        writer.FinishFile();
        writer.CloseFile();
    }
    const QByteArray bytes = FileBytes(File());
    ASSERT_EQ(W2cTypes(bytes), "RCA RCE RCW RCW RCO RCT RCU RCF");
    const QList<QByteArray> records = W2cRecords(bytes);
    // Two amounts of eleven digits side by side, 7.00 and 9.00.
    EXPECT_EQ(W2cField(records[4], 13, 22), "0000000070000000000900");
    // Three letters, a count of seven digits and two totals of fifteen make the 40 positions. The
    // count is 1 although two employees were offered, and the first one's 7.00 is not in the
    // total.
    EXPECT_EQ(W2cField(records[6], 1, 40), "RCU0000001000000000000700000000000000900");
}

TEST_F(MagW2cTest, TextIsMadeAsciiAndCutAtItsFieldSoNoNameRunsIntoTheNext)
{
    WriteOneEmployee([](TMagW2C& w) {
        w.PreviousLastName = QStringLiteral("Straßenbahnfahrerinn"); // 20 letters, 21 once "ß" is "SS"
        w.FirstName = QStringLiteral("Zoë");
        w.DeliveryAddress = QStringLiteral("1234 Extraordinarily Long Boulevard");
    });
    const QByteArray rcw = W2cRecords(FileBytes(File()))[2];
    // The cut comes after the change to ASCII. The 21 letters lose their last N, which would
    // otherwise land on position 72, where the first name begins.
    EXPECT_EQ(W2cField(rcw, 52, 20), "STRASSENBAHNFAHRERIN");
    EXPECT_EQ(W2cField(rcw, 72, 15), "ZOE            ");
    EXPECT_EQ(W2cField(rcw, 144, 22), "1234 EXTRAORDINARILY L");
    // The address field ends at position 165, so the city shows whether the long street ran over.
    EXPECT_EQ(W2cField(rcw, 166, 6), "TUCSON");
}

TEST_F(MagW2cTest, EachRcsCarriesTheEmployeeAsHisTextsStandWhenItIsWritten)
{
    TMagW2C writer;
    W2cStartRun(writer, dir.path());
    W2cFillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"));
    writer.WriteRCWRecord();
    W2cWriteState(writer, "04", W2cPair(1000, 1100), W2cPair(10, 11));
    // Changed after the RCW: the next RCS says so, the one before keeps the RCW's texts.
    writer.LastName = QStringLiteral("Other");
    writer.Foreign = true;
    writer.ForeignState = QStringLiteral("Ontario");
    W2cWriteState(writer, "06", W2cPair(1000, 1100), W2cPair(10, 11));
    writer.FinishFile();
    writer.CloseFile();
    const QList<QByteArray> records = W2cRecords(FileBytes(File()));
    const QByteArray rcw = records[2], first = records[3], second = records[4];
    // The employee's part is the same in both records but starts at position 4 in an RCW and 16 in
    // an RCS, so 238 characters can be compared at once.
    EXPECT_EQ(W2cField(first, 16, 238), W2cField(rcw, 4, 238));
    EXPECT_EQ(W2cField(first, 114, 20), "ONE                 ");
    EXPECT_EQ(W2cField(first, 200, 2), "AZ");
    EXPECT_EQ(W2cField(second, 114, 20), "OTHER               ");
    // With Foreign now set, the state AZ is still in the writer but its two positions stay blank.
    EXPECT_EQ(W2cField(second, 200, 2), "  ");
    EXPECT_EQ(W2cField(second, 216, 23), "ONTARIO                ");
}

TEST_F(MagW2cTest, TheSubmitterAndEmployerFieldsFollowTheirRules)
{
    TMagW2C writer;
    writer.SetSubmitterZip(QStringLiteral("78701"));
    writer.SetContactPhone(QStringLiteral("5125550100"));
    // A number without an extension leaves the extension as blanks at full width, four for the ZIP
    // and five for the phone.
    EXPECT_EQ(writer.SubmitterZip + u'|' + writer.SubmitterZipExt, "78701|    ");
    EXPECT_EQ(writer.ContactPhone + u'|' + writer.ContactPhoneExt, "5125550100|     ");
    struct TCity {
        const char *City, *Street3;
        bool Foreign;
        const char* Want;
    };
    // A domestic employer keeps his city even when it is empty. A foreign one with a blank city
    // gets the text before the comma of the third street line, so "Paris, 75001" gives Paris.
    // Without a comma, or with nothing before it, the whole line is taken.
    for (const TCity& c : {TCity{"Tucson", "ignored, line", false, "Tucson"}, TCity{"", "Paris, 75001", false, ""},
                           TCity{"Lyon", "Paris, 75001", true, "Lyon"}, TCity{" ", "Paris, 75001", true, "Paris"},
                           TCity{"", "Paris 75001", true, "Paris 75001"}, TCity{"", ",Paris", true, ",Paris"}})
        EXPECT_EQ(Efw2cEmployerCity(QLatin1String(c.City), QLatin1String(c.Street3), c.Foreign), c.Want)
            << c.City << '|' << c.Street3;

    // Not a resubmission: no TLCN; an agent code other than 1 keeps no agent-for EIN; a foreign employer.
    WriteOneEmployee([](TMagW2C& w) { w.Ssn = QStringLiteral("  "); }, false, [](TMagW2C& w) {
        w.Resubmission = false;
        w.AgentIndicator = QStringLiteral("2");
        w.EmployerForeign = true;
        w.EmployerForeignPostalCode = QStringLiteral("M5V 2T6");
        w.EmployerCountryCode = QStringLiteral("CAN");
    });
    const QList<QByteArray> records = W2cRecords(FileBytes(File()));
    // ResubWfid still holds ABC123 from the defaults; with Resubmission off the flag is 0 and the
    // six positions after it stay blank.
    EXPECT_EQ(W2cField(records[0], 317, 7), "0      ");
    EXPECT_EQ(W2cField(records[1], 26, 10), "2         ");
    // These eleven positions hold the domestic state, ZIP and ZIP extension, all blank for a
    // foreign employer.
    EXPECT_EQ(W2cField(records[1], 167, 11), "           ");
    // The 40 positions are a foreign state of 23, a postal code of 15 and a country code of 2, so
    // CAN is cut to CA.
    EXPECT_EQ(W2cField(records[1], 182, 40).trimmed(), "NOT WRITTEN            M5V 2T6        CA");
    // The previous SSN is followed by nine zeros, which stand for a correct SSN that is blank.
    EXPECT_EQ(W2cField(records[2], 4, 18), "400110001000000000");
}

TEST_F(MagW2cTest, ANegativeOrTooWideAmountStopsTheRunAndLeavesNoFile)
{
    struct TCase {
        std::function<void(TMagW2C&)> Set;
        const char* Message;
    };
    // The second amount is 100000000000 cents, twelve digits, one cent more than the eleven
    // positions of an RCS amount can hold.
    const TCase cases[] = {
        {[](TMagW2C& w) { w.WageAmounts[1] = W2cPair(0, -500); },
         "Box 2 (federal income tax withheld), correct, of employee PAT ONE (SSN 400110001) is below zero"},
        {[](TMagW2C& w) { w.StateAmounts[0] = {0, W2cDollars(100000000000)}; w.StateCode = QStringLiteral("04"); },
         "State taxable wages, correct, of employee PAT ONE (SSN 400110001) is too large for the W2REPORT file"},
    };
    for (const TCase& c : cases) {
        // Messages of the case before are dropped, so Last can only be one that this case raised.
        prompter.Clear();
        EXPECT_THROW(WriteOneEmployee(c.Set), EAbort);
        ASSERT_GE(prompter.Count(), 1);
        EXPECT_TRUE(prompter.Last().Text.startsWith(QLatin1String(c.Message))) << prompter.Last().Text.toStdString();
        // An aborted first run must not leave a partial file under the real name; the check after
        // the loop looks for other remains.
        EXPECT_FALSE(QFile::exists(File()));
    }
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST_F(MagW2cTest, AnAppendedRunReplacesTheRcfCountsBothRunsAndRewritesTheRca)
{
    WriteOneEmployee();
    const QByteArray before = FileBytes(File());
    QStringList rows;
    bool onFile = false;
    AcceptAppendDialog(prompter, &rows, &onFile);
    {
        TMagW2C writer;
        // The EIN and establishment equal those of the block already in the file, so the dialog
        // marks that row with an arrow and onFile becomes true.
        writer.ActiveClientTin = QStringLiteral("987654321");
        writer.ActiveClientEstablishment = QStringLiteral("0001");
        writer.SetFolder(dir.path());
        writer.Open();
        // Open has already read the existing file at this point: its one employee is the start of
        // the new RCF count.
        EXPECT_EQ(writer.FileEmployeeCount, 1);
        W2cFillSubmitterAndEmployer(writer);
        writer.ContactName = QStringLiteral("New Contact");
        writer.ResubWfid = QStringLiteral("XYZ789");
        writer.EmployerName = QStringLiteral("Second Client");
        writer.EmploymentCode = QStringLiteral("H");
        writer.WriteRCARecord(); // the file has its RCA
        writer.WriteRCERecord();
        W2cFillPlainEmployee(writer, QStringLiteral("400110002"), QStringLiteral("TWO"));
        writer.WriteRCWRecord();
        writer.FinishFile();
        writer.CloseFile();
    }
    EXPECT_EQ(rows, QStringList{QStringLiteral("==> ROADRUNNER DELIVERY CO|0001|2012|987654321|1|941|")});
    EXPECT_TRUE(onFile);
    const QByteArray after = FileBytes(File());
    ASSERT_EQ(W2cTypes(after), "RCA RCE RCW RCT RCE RCW RCT RCF");
    EXPECT_EQ(after.size(), 7 * 1026 + 1024);
    // The three records after the RCA are the first run's RCE, RCW and RCT, which an appended run
    // must not touch.
    EXPECT_EQ(after.mid(1026, 3 * 1026), before.mid(1026, 3 * 1026));
    const QList<QByteArray> records = W2cRecords(after);
    // The RCA at the start carries the second run's contact and resubmission data, although its
    // WriteRCARecord call added no record.
    EXPECT_EQ(W2cField(records[0], 212, 27).trimmed(), "NEW CONTACT");
    EXPECT_EQ(W2cField(records[0], 317, 7), "1XYZ789");
    EXPECT_EQ(W2cField(records[4], 44, 13), "SECOND CLIENT");
    // The new RCT counts its own block alone, 1, while the RCF after it counts both blocks, 2.
    EXPECT_EQ(W2cField(records[6], 4, 7), "0000001");
    EXPECT_EQ(W2cField(records[7], 4, 9), "000000002");
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();

    // Module > View W2REPORT lists both blocks in the real dialog, with Close alone and no mark.
    QStringList listed, columns;
    QString total, title;
    // Starts as true so that the check below fails if the dialog never opens.
    bool appendShown = true;
    TRealDialogs dialogs;
    // The steps have to be set up before the call that shows the dialog. The cells are copied into
    // locals while the window is open, and the last click closes it.
    dialogs.Then([&](QWidget& window) {
        auto& append = static_cast<TfrmAppend&>(window);
        appendShown = append.bAppend->isVisible();
        for (int c = 0; c < 7; ++c)
            columns << append.ListView1->headerItem()->text(c);
        for (int i = 0; i < append.ListView1->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << append.ListView1->topLevelItem(i)->text(c);
            listed << cells.join(u'|');
        }
        total = append.lbARecords->text();
        title = append.windowTitle();
        ClickButton(window, "bCancel");
    });
    ShowW2cReportEmployers(File());
    EXPECT_FALSE(appendShown);
    EXPECT_EQ(title, File());
    // The seventh column has an empty heading, which is why the joined text ends with a bar.
    EXPECT_EQ(columns.join(u'|'), "Employer|Estab.|Year|   EIN   |Employees|Kind of Employer|");
    // Two blocks of the same EIN and establishment are listed as two rows and not merged.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ROADRUNNER DELIVERY CO|0001|2012|987654321|1|941|"),
                                   QStringLiteral("SECOND CLIENT|0001|2012|987654321|1|Household|")}));
    EXPECT_EQ(total, "Total employers: 2");
    EXPECT_EQ(FileBytes(File()), after);
}

TEST_F(MagW2cTest, OnlyASoundEfw2cFileIsAppendedToAndAnEfw2FileIsRefused)
{
    WriteOneEmployee();
    const QByteArray sound = FileBytes(File());
    QByteArray efw2;
    for (const char* type : {"RA", "RE", "RW", "RW", "RW", "RW", "RW", "RW", "RT", "RF"})
        efw2 += QByteArray(type).leftJustified(512, ' ') + (QByteArray(type) == "RF" ? "" : "\r\n");
    // The third and fourth keep the size of a sound file and change one record's type, so a check
    // of the size alone would let them pass. The others have a wrong size or, like the EFW2 file,
    // records of another length.
    const QByteArray cases[] = {
        sound.left(5119),
        sound + "X",
        sound.left(sound.size() - 1024) + QByteArray("RCT").leftJustified(1024, ' '), // no RCF last
        QByteArray("RCX") + sound.mid(3),                                              // no RCA first
        sound + "\r\n",                                                                 // an RCF with a line end
        efw2,
    };
    for (const QByteArray& bytes : cases) {
        WriteFile(bytes);
        prompter.Clear();
        TMagW2C writer;
        writer.SetFolder(dir.path());
        EXPECT_THROW(writer.Open(), EAbort);
        EXPECT_EQ(prompter.Last().Text, File() + " is corrupt.") << prompter.Last().Text.toStdString();
        // The refusal has to come before the append question, so no dialog may have been shown.
        EXPECT_EQ(prompter.Dialogs().size(), 0);
        EXPECT_EQ(FileBytes(File()), bytes);
    }
}

TEST_F(MagW2cTest, CancelOrAFailedWriteLeavesTheOldFileByteForByte)
{
    WriteOneEmployee();
    const QByteArray before = FileBytes(File());

    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    {
        TMagW2C writer;
        writer.SetFolder(dir.path());
        EXPECT_THROW(writer.Open(), EAbort);
    }
    EXPECT_EQ(FileBytes(File()), before);

    // A run that stops before FinishFile.
    {
        AcceptAppendDialog(prompter);
        // This writer goes out of scope without FinishFile or CloseFile, and the old file has to
        // survive that as well.
        TMagW2C writer;
        W2cStartRun(writer, dir.path());
        W2cFillPlainEmployee(writer, QStringLiteral("400110002"), QStringLiteral("TWO"));
        writer.WriteRCWRecord();
    }
    EXPECT_EQ(FileBytes(File()), before);

    // A write that fails in an appended run, and in a new file.
    for (const bool append : {true, false}) {
        if (!append)
            QFile::remove(File());
        // The limit is two records with their line ends, 2052 bytes, less than either run has to
        // write. It lasts for one pass of the loop.
        const TScopedFailingDevice failing(1026 * 2);
        prompter.Clear();
        // The second pass has no file to append to, so the question is prepared for the first pass
        // alone.
        if (append)
            AcceptAppendDialog(prompter);
        EXPECT_THROW(
            {
                TMagW2C writer;
                W2cStartRun(writer, dir.path());
                for (const char* ssn : {"400110002", "400110003", "400110004"}) {
                    W2cFillPlainEmployee(writer, QLatin1String(ssn), QStringLiteral("MORE"));
                    writer.WriteRCWRecord();
                }
                writer.FinishFile();
            },
            EAbort);
        EXPECT_TRUE(prompter.Last().Text.startsWith("Failed to write to " + File())) << prompter.Last().Text.toStdString();
        // After a failed append the old bytes are all there; after a failed new run there is no
        // file, and the bytes read are empty.
        EXPECT_EQ(FileBytes(File()), append ? before : QByteArray());
        EXPECT_EQ(QFile::exists(File()), append);
    }
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
}

TEST(Efw2cLayoutTest, EachTableIsInOrderWithinItsRecordAndEveryPairHasItsFieldAndTotal)
{
    for (int t = 0; t <= int(TEfw2cType::RCF); ++t) {
        const auto type = TEfw2cType(t);
        // The last position taken so far. Positions count from 1, so 0 lets the first field start
        // at 1.
        int end = 0;
        for (const TEfw2cField& field : Efw2cFields(type)) {
            EXPECT_GT(field.Position, end) << Efw2cTypeName(type) << ' ' << field.Name;
            if (field.IsPair()) {
                EXPECT_GE(field.CorrectPosition, field.Position + field.Width) << field.Name;
                EXPECT_NE(field.Rule, TEfw2cRule::None) << field.Name;
            }
            // A pair ends with its correct side: box 2 starts at 266 and 277 with width 11, so it
            // ends at 277 + 11 - 1 = 287, and the next field may start at 288. Gaps between fields
            // are allowed, overlaps are not.
            end = (field.IsPair() ? field.CorrectPosition : field.Position) + field.Width - 1;
            EXPECT_LE(end, Efw2cRecordLength) << Efw2cTypeName(type) << ' ' << field.Name;
            // A field limited to domestic or foreign addresses needs a flag to decide by, and a
            // field for any address must not have one.
            EXPECT_EQ(field.Side != TEfw2cSide::Any, field.ForeignFlag != nullptr) << field.Name;
        }
    }
    // Counts the fields of a table that take a given pair, either as their first amount or as the
    // one added to it, so codes A and B each count once in the field they share.
    const auto uses = [](TEfw2cType type, TEfw2cAmount::TSet set, int index) {
        int count = 0;
        for (const TEfw2cField& field : Efw2cFields(type))
            if (const auto* amount = std::get_if<TEfw2cAmount>(&field.Member))
                count += amount->Set == set && (amount->Index == index || amount->Plus == index);
        return count;
    };
    for (int i = 0; i < Efw2cWagePairCount; ++i) {
        // Exactly one: with 0 the amount would be missing from the file, and with 2 it would be
        // reported twice.
        EXPECT_EQ(uses(TEfw2cType::RCW, TEfw2cAmount::Wage, i), 1) << "RCW pair " << i;
        EXPECT_EQ(uses(TEfw2cType::RCT, TEfw2cAmount::WageTotal, i), 1) << "RCT pair " << i;
    }
    for (int i = 0; i < Efw2cOptionalPairCount; ++i) {
        EXPECT_EQ(uses(TEfw2cType::RCO, TEfw2cAmount::Optional, i), 1) << "RCO pair " << i;
        EXPECT_EQ(uses(TEfw2cType::RCU, TEfw2cAmount::OptionalTotal, i), 1) << "RCU pair " << i;
    }
}
