// The state files of twelve states against files made by hand from the
// states' formats: three employees, one with the state as its state 1, one
// with it as state 2 and local amounts only, one living abroad.
#include <QDateTime>
#include <QScopeGuard>
#include <functional>

#include "ReconciliationTestSupport.h"
#include "SsaTestSupport.h"
#include "W2ReportTestSupport.h"
#include "efile/MagW2.h"
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"

namespace {

// One row is one run: the state, the account it gets and the stored file its output must equal.
// The strings are literals and become QString where they are used.
struct TGoldenState {
    const char* Code;
    const char* Fips;
    const char* Account; // the client's id for the state
    const char* File;
};

// The accounts come in different shapes: dashes in CT, OH and CA, blanks around Indiana's, a
// leading zero in Arkansas's. The stored files hold the result for exactly these accounts, so a
// change here needs the matching file changed too.
const TGoldenState kGoldenStates[] = {
    {"AL", "01", "700123456", "w2report_state_al.bin"},
    {"AR", "05", "0123456789", "w2report_state_ar.bin"},
    {"CO", "08", "12345678", "w2report_state_co.bin"},
    {"CT", "09", "1234567-000", "w2report_state_ct.bin"},
    {"IN", "18", " 0123456789001 ", "w2report_state_in.bin"},
    {"MD", "24", "12345678", "w2report_state_md.bin"},
    {"NJ", "34", "123456789000", "w2report_state_nj.bin"},
    {"NY", "36", "12345678", "w2report_state_ny.bin"},
    {"OH", "39", "51-123456", "w2report_state_oh.bin"},
    {"PA", "42", "12345678", "w2report_state_pa.bin"},
    {"ID", "16", "123456", "w2report_state_id.bin"},
    {"CA", "06", "123-4567-8", "w2report_state_ca.bin"},
};

// Assigns the state and local fields, the empty ones included, and then writes the RS. One writer
// serves all three employees, so a field skipped here could reach the next record with the
// previous employee's value. Dollars takes cents: Dollars(149949) is 1499.49.
void SetStateRecord(TMagW2& writer, const TGoldenState& state, TCurrency wages, TCurrency tax, const char* locality,
                    TCurrency localWages, TCurrency localTax)
{
    writer.StateFips = QLatin1String(state.Fips);
    writer.TaxingEntityCode.clear();
    writer.OptionalCode = QStringLiteral("00");
    writer.ReportingPeriod = QStringLiteral("122012");
    writer.SquiTotalWages = writer.SquiTaxableWages = 0;
    writer.StateEmployerAccount = QLatin1String(state.Account);
    writer.StateTaxableWages = wages;
    writer.StateIncomeTax = tax;
    writer.OtherStateData = QLatin1String(locality);
    // Tests the first character: "CITY 49" gives tax type C, while an empty locality leaves the
    // type empty.
    writer.TaxTypeCode = *locality ? QStringLiteral("C") : QString();
    writer.LocalTaxableWages = localWages;
    writer.LocalIncomeTax = localTax;
    writer.StateControlNumber.clear();
    writer.SupplementalData1.clear();
    writer.SupplementalData2.clear();
    writer.WriteRSRecord();
}

void SetAddress(TMagW2& writer, const char* delivery, const char* location, const QString& state)
{
    writer.EmployeeDeliveryAddress = QLatin1String(delivery);
    writer.EmployeeLocationAddress = QLatin1String(location);
    writer.EmployeeCity = QStringLiteral("Springfield");
    writer.EmployeeState = state;
    writer.EmployeeZip = QStringLiteral("12345");
}

// The run of one state file, as the W-2 run hands it to the writer.
QByteArray WriteGoldenStateFile(TMagW2& writer, const TGoldenState& state, const QString& folder)
{
    const QString code = QLatin1String(state.Code);
    // The state code and the client id both go into the file's name, as in W2REPORT_C1.AL, so they
    // are set before the file is opened.
    writer.StateCode = code;
    writer.ClientId = QStringLiteral("C1");
    writer.SetFolder(folder);
    writer.Open();
    FillSubmitterAndEmployer(writer);
    // Set after the shared fill, so that it cannot overwrite them, and before the RA and RE are
    // written.
    writer.EstablishmentNumber = QStringLiteral("12");
    writer.EmployerLocationAddress = QStringLiteral("Unit 5");
    writer.WriteRARecord();
    writer.WriteRERecord();

    ClearEmployee(writer);
    writer.EmployeeSsn = QStringLiteral("400112222");
    writer.EmployeeFirstName = QStringLiteral("John");
    writer.EmployeeMiddleName = QStringLiteral("Q");
    writer.EmployeeLastName = QStringLiteral("Public");
    writer.EmployeeSuffix = QStringLiteral("Jr");
    SetAddress(writer, "12 Elm St", "Apt 4", code);
    writer.EmployeeZipExt = QStringLiteral("6789");
    writer.EmployeeStateFips = QLatin1String(state.Fips);
    FillFirstEmployeeAmounts(writer);
    writer.Box14Lines = {"SUIWG 45000.00", "UI/HC/WF 123.45", "DI 67.89", "WHAL 2"};
    writer.FliPlanNumber.clear();
    writer.FliAmount = Dollars(4560);
    writer.WriteRWRecord();
    writer.WriteRORecord();
    SetStateRecord(writer, state, Dollars(4500000), Dollars(149949), "CITY 49", Dollars(4500000), Dollars(45000));

    ClearEmployee(writer);
    writer.EmployeeSsn = QStringLiteral("400113333");
    writer.EmployeeFirstName = QStringLiteral("Ana");
    writer.EmployeeLastName = QStringLiteral("Lopez");
    SetAddress(writer, "9 Oak Ave", "", code);
    writer.EmployeeStateFips = QLatin1String(state.Fips);
    writer.RwAmounts[0] = writer.RwAmounts[2] = writer.RwAmounts[4] = Dollars(2000000);
    writer.RwAmounts[1] = Dollars(150000);
    // The amounts agree with each other: 840.00 is 4.2 percent of the 20,000.00 above, and 290.00
    // is 1.45 percent.
    writer.RwAmounts[3] = Dollars(84000);
    writer.RwAmounts[5] = Dollars(29000);
    writer.Box14Lines = {};
    writer.FliAmount = 0;
    writer.WriteRWRecord();
    // With no state wages or tax, this record tests each state's rule for local amounts alone:
    // Indiana and Ohio keep such a record, Colorado and Maryland leave it out.
    SetStateRecord(writer, state, 0, 0, "TOWN 07", Dollars(2000000), Dollars(20000));

    FillForeignEmployee(writer);
    writer.EmployeeStateFips.clear();
    writer.RwAmounts[1] = Dollars(12345);
    // The plan number has a blank behind it, WHAL has a fraction, and the last label is in mixed
    // case, so trimming, conversion and matching of labels all show in the bytes.
    writer.Box14Lines = {"PP# NJ-PLAN-9 ", "WHAL 10.5", "SUIWG 1234.56", "Suiwg 99"};
    writer.WriteRWRecord();
    SetStateRecord(writer, state, Dollars(123456) + 50, Dollars(1250), "", 0, 0);

    writer.FinishFile();
    // The file is closed before it is read back, so that the bytes on disk are complete.
    writer.CloseFile();
    return FileBytes(writer.FileName);
}

// Where two files part: the record, its type and the first position that differs.
QString StateFileDifference(const QByteArray& actual, const QByteArray& expected)
{
    // This comparison alone decides whether the files agree; the walk below looks for the words to
    // report.
    if (actual == expected)
        return {};
    const QList<TStateRecord> a = ReadStateFile(actual);
    const QList<TStateRecord> e = ReadStateFile(expected);
    // Walks the records both files have. If these agree and one file has more, the last line gives
    // the two counts.
    for (qsizetype i = 0; i < qMin(a.size(), e.size()); ++i) {
        if (a[i].LineEnd != e[i].LineEnd)
            return QStringLiteral("record %1 (%2): line end").arg(i).arg(QString::fromLatin1(e[i].Bytes.left(2)));
        // The index starts at 0 but the message counts from 1, as the record formats do. The two
        // excerpts go into one arg call, which fills both places in a single pass, so a percent
        // sign in the data is not taken for a place marker.
        for (qsizetype at = 0; at < qMin(a[i].Bytes.size(), e[i].Bytes.size()); ++at)
            if (a[i].Bytes[at] != e[i].Bytes[at])
                return QStringLiteral("record %1 (%2) at %3: \"%4\" where \"%5\"")
                    .arg(i)
                    .arg(QString::fromLatin1(e[i].Bytes.left(2)))
                    .arg(at + 1)
                    .arg(QString::fromLatin1(a[i].Bytes.mid(at, 20)), QString::fromLatin1(e[i].Bytes.mid(at, 20)));
    }
    return QStringLiteral("%1 records where %2").arg(a.size()).arg(e.size());
}

// Puts its own reconciliation dialogs behind the global pointers for the length of a test, so that
// the Maryland and Idaho runs show dialogs the test can answer.
class MagW2StateGoldenTest : public TSsaFileTest {
protected:
    void SetUp() override
    {
        FOldMw508 = mw508;
        FOldIdw2 = IDW2;
        mw508 = &maryland;
        IDW2 = &idaho;
    }
    void TearDown() override
    {
        // Must happen before the fixture's dialogs are destroyed, or the globals would point at
        // dead objects.
        mw508 = FOldMw508;
        IDW2 = FOldIdw2;
    }

    // The reconciliations as a preparer completes them.
    void CompleteReconciliation(const QString& code)
    {
        // This only registers the answers, so it must be called before the file is written: the
        // dialog appears during the run. The other states register nothing.
        if (code == u"MD")
            OnShown<Tmw508>(prompter, [](Tmw508& shown) {
                // 1961.99 is the first employee's 1499.49 state and 450.00 local tax plus the
                // third's 12.50. The second employee's 200.00 of local tax is not in it.
                TypeInto(shown, "mw5082", QStringLiteral("1961.99"));
                TypeInto(shown, "mw5083A", QStringLiteral("2000"));
                TypeInto(shown, "mw5086", QStringLiteral("10"));
                TypeInto(shown, "mw508RepTitle", QStringLiteral("Payroll Mgr"));
                Click(shown, "btnOK");
            });
        if (code == u"ID")
            OnShown<TIDW2>(prompter, [](TIDW2& shown) {
                Click(shown, "rbSplitMonthly");
                TypeInto(shown, "idTotalPayments", QStringLiteral("1500"));
                TypeInto(shown, "idSplitPayments", QStringLiteral("100"));
                // The two payments above add up to this: 1500 and 100 make 1600.
                TypeInto(shown, "idCalendarYearPayments", QStringLiteral("1600"));
                TypeInto(shown, "idPenaltyOnTaxDue", QStringLiteral("10"));
                TypeInto(shown, "idInterestOnTaxDue", QStringLiteral("0.50"));
                Click(shown, "btnOK");
            });
    }

    TNoticeWindow main;
    Tmw508 maryland;
    TIDW2 idaho;

private:
    Tmw508* FOldMw508 = nullptr;
    TIDW2* FOldIdw2 = nullptr;
};

} // namespace

TEST_F(MagW2StateGoldenTest, EachStateFileIsItsFileMadeByHand)
{
    for (const TGoldenState& state : kGoldenStates) {
        SCOPED_TRACE(state.Code);
        CompleteReconciliation(QLatin1String(state.Code));
        // A new writer for each state, so no totals or fields carry over from the state before.
        TMagW2 writer;
        writer.ClientContact = QStringLiteral("Jane Smith");
        writer.ClientTelephone = QStringLiteral("410-555-0123");
        // A fixed clock, since a file stamped with the real time could not equal a stored one.
        writer.Clock = [] { return QDateTime(QDate(2013, 2, 14), QTime(9, 8, 7)); };
        const QByteArray written = WriteGoldenStateFile(writer, state, dir.path());
        const QByteArray expected = Golden(state.File);
        // A golden file that is missing or empty ends the whole test here, so the states after it
        // are not run. A mere difference below lets the loop go on.
        ASSERT_FALSE(expected.isEmpty()) << state.File;
        EXPECT_EQ(StateFileDifference(written, expected), QString());
    }
}
