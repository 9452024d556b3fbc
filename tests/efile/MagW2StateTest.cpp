// The state files of the W-2 writer: each state's records, their lengths and
// line ends, and the positions its own rules change.
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QScopeGuard>
#include <functional>
#include <vector>

#include "SsaTestSupport.h"
#include "W2ReportTestSupport.h"
#include "ReconciliationTestSupport.h"
#include "efile/MagW2.h"
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "platform/Abort.h"

namespace {

// Joins the first two bytes of each record, its type, with blanks: "RA RE RS RF". One string shows
// missing, extra and misplaced records together.
QString Sequence(const QList<TStateRecord>& records)
{
    QStringList types;
    for (const TStateRecord& record : records)
        types.append(QString::fromLatin1(record.Bytes.left(2)));
    return types.join(u' ');
}

// "x" for a record with a CR LF, "-" for one without.
QString LineEnds(const QList<TStateRecord>& records)
{
    QString ends;
    for (const TStateRecord& record : records)
        ends += record.LineEnd ? u'x' : u'-';
    return ends;
}

// The file of one state: an employee in the state with state amounts, one
// with local amounts only, and the employer's records around them.
QByteArray WriteStateFile(const char* code, const QString& folder, const std::function<void(TMagW2&)>& setup)
{
    TMagW2 writer;
    writer.StateCode = QLatin1String(code);
    writer.ClientId = QStringLiteral("C1");
    // The run is started after the code and the client id are set, since the file's name holds
    // both.
    StartRun(writer, folder);
    FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(1000000));
    writer.RwAmounts[1] = Dollars(150000);
    writer.RoAmounts[0] = Dollars(2500);
    writer.WriteRWRecord();
    writer.WriteRORecord();
    // The same FIPS code goes in for each state unless its setup changes it. That is why the
    // expected records show 01 for Arkansas and Georgia alike.
    writer.StateFips = QStringLiteral("01");
    writer.StateEmployerAccount = QStringLiteral("AB-1234");
    writer.StateTaxableWages = Dollars(900000);
    writer.StateIncomeTax = Dollars(45000);
    // Runs after the defaults, so it can replace any of them, and after the RW and RO are written,
    // so its changes show from the RS on. New Jersey's setup, for example, changes an RW amount
    // that only the state record picks up. An empty function must be skipped, because calling it
    // would throw.
    if (setup)
        setup(writer);
    writer.WriteRSRecord();
    FillPlainEmployee(writer, QStringLiteral("400110002"), QStringLiteral("TWO"), Dollars(200000));
    writer.WriteRWRecord();
    // Only the amounts change here. The locality and the account stay as the setup left them,
    // which is why Ohio's second RS still has CLEVE as its taxing entity. No RO is written for
    // this employee.
    writer.StateTaxableWages = writer.StateIncomeTax = 0;
    writer.LocalTaxableWages = Dollars(200000);
    writer.LocalIncomeTax = Dollars(2000);
    writer.WriteRSRecord();
    writer.FinishFile();
    writer.CloseFile();
    return FileBytes(writer.FileName);
}

// A stretch of one record that must match. The length of Expected sets how much is compared, so
// trailing blanks in it are part of the check.
struct TPosition {
    int Record; // index in the file
    // Counted from 1, as in the record formats, while Record above counts from 0.
    int Position;
    QByteArray Expected;
};

// One run and what its file must hold. A state may have several rows, each with a setup for a
// different rule; every row writes a file of its own.
struct TStateCase {
    const char* State;
    const char* Sequence;
    const char* LineEnds;
    std::vector<TPosition> Positions;
    std::function<void(TMagW2&)> Setup = {}; // the first employee's state record
};

// Stands in the folder under the name the run will use. A run that stops must leave exactly these
// bytes.
constexpr const char* kOldFile = "an older state file\r\n";

// Returns nothing because ASSERT_TRUE can only be used in a void function. A failed open leaves
// this helper but not the test that called it. The file is closed, and so flushed, when the QFile
// goes out of scope.
void WriteOldFile(const QString& path)
{
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOldFile);
}

QByteArray Blanks(int count) { return QByteArray(count, ' '); }
// These are the character 0, not null bytes: numeric fields are filled with digits.
QByteArray ZeroBytes(int count) { return QByteArray(count, '0'); }

class MagW2StateTest : public TSsaFileTest {};

} // namespace

TEST_F(MagW2StateTest, EachStateFileHasItsRecordsLengthsAndChangedPositions)
{
    // The number and name fields as they stand in RW and RS: nine digits, first and middle name in
    // 30 places, last name in 20. That is 59 bytes from position 10 to 68, so a stretch that
    // starts at 69 begins right behind the name.
    const QByteArray employee = "400110001PAT" + Blanks(27) + "ONE" + Blanks(17);
    // State code, wages of 9000.00 and tax of 450.00 in cents: 2, 11 and 11 places, from position
    // 274 to 297. Hence the wages are checked at 276, the tax at 287, and the part many states
    // blank or fill their own way begins at 298.
    const QByteArray stateAmounts = "0100000900000" "00000045000";
    // Holds one RS for two RW records: the second employee has local amounts only and gets no
    // state record. In this order the RS has index 4 and the RF index 8.
    const char* const kAllButRv = "RA RE RW RO RS RW RT RU RF";
    const char* const kAllButRvEnds = "xxxxxxxx-";
    // The RV goes in before the RF, so here index 8 is the RV and the RF moves to 9.
    const char* const kAll = "RA RE RW RO RS RW RT RU RV RF";
    const char* const kAllEnds = "xxxxxxxxx-";
    // The setups matter as much as the states. Colorado's extra rows fix its rounding to whole
    // dollars: a tax of 12.50 is written as 00000001300 and 12.49 as 00000001200. Georgia's second
    // row keeps the last nine characters of a twelve-character account, 456789012. When a field
    // moves, every later offset in the same stretch moves with it, because blanks and values are
    // joined into one string.
    const TStateCase cases[] = {
        {"AL",
         "RS",
         "-",
         {{0, 1, "RS" + Blanks(7) + employee + Blanks(179)},
          {0, 248,
           "000AB-1234" "987654321" + Blanks(7) + stateAmounts + "0000150000" + Blanks(30) + "00000000000"
               + Blanks(44) + "2012" + Blanks(116)}}},
        {"AR",
         "RA RE RW RS RW RT RF",
         "xxxxxxx",
         {{3, 1, "RS01" + Blanks(5) + employee},
          {3, 195, Blanks(79) + stateAmounts + Blanks(40) + "987654321" + Blanks(66) + "AB-1234" + Blanks(80)}}},
        {"AZ",
         kAllButRv,
         kAllButRvEnds,
         {{4, 5, Blanks(5)},
          {4, 139, "04"},
          {4, 150, Blanks(53)},
          {4, 203, "00000900000" "00000045000" + Blanks(23) + "AB-1234000" + Blanks(255)},
          {8, 1, "RF" + Blanks(510)}},
         [](TMagW2& w) { w.EmployeeStateFips = QStringLiteral("04"); }},
        {"AZ", // an account of eight characters keeps its last one at 255
         kAllButRv,
         kAllButRvEnds,
         {{4, 248, "AB-12345" + Blanks(257)}},
         [](TMagW2& w) { w.StateEmployerAccount = QStringLiteral("AB-12345"); }},
        {"CO",
         "RA RE RS RF",
         "xxxx",
         {{0, 12, "AB12CD34"},
          {0, 29, "0000000"}, // no WFID
          {0, 217, ZeroBytes(134) + Blanks(5) + ZeroBytes(40)},
          {1, 27, "0000"},
          {1, 219, "R0"},
          {2, 5, "00000"},
          {2, 195, ZeroBytes(48) + Blanks(5) + "AB-1234"},
          {2, 287, "00000045000" + ZeroBytes(11)},
          {2, 331, ZeroBytes(157)},
          {3, 1, "RF" + Blanks(5) + "000000001" + Blanks(496)}}},
        {"CO", "RA RE RS RF", "xxxx", {{2, 287, "00000001300"}}, [](TMagW2& w) { w.StateIncomeTax = Dollars(1250); }},
        {"CO", "RA RE RS RF", "xxxx", {{2, 287, "00000001200"}}, [](TMagW2& w) { w.StateIncomeTax = Dollars(1249); }},
        {"CT",
         "RA RE RS RT RF",
         "xxxxx",
         {{0, 12, Blanks(17) + Blanks(9) + "ACME"},
          {0, 499, Blanks(14)},
          {1, 7, " 987654321" + Blanks(23) + "ROADRUNNER"},
          {1, 219, Blanks(294)},
          {2, 195, Blanks(53) + "AB-1234"},
          {2, 298, Blanks(215)},
          {3, 1, "RT0000001" "000000000900000" "000000000045000" + Blanks(473)},
          {4, 1, "RF000000001" "0000000000900000" "0000000000045000" + Blanks(469)}}},
        {"DE", "RA RE RS RF", "xxxx", {{2, 195, Blanks(53) + "AB-1234"}, {2, 298, Blanks(215)}, {3, 1, "RF"}}},
        {"GA",
         kAllButRv,
         kAllButRvEnds,
         {{4, 5, Blanks(5)}, // Georgia keeps the taxing entity code
          {4, 195, Blanks(79) + "01"},
          {4, 298, "12/31/2012 " + Blanks(22) + "  AB-1234ROADRUNNER DELIVERY CO"},
          {4, 397, Blanks(22) + "42 DESERT RD" + Blanks(10) + "TUCSON" + Blanks(16) + "AZ85701    987654321" + Blanks(30)}}},
        {"GA", // a longer account keeps its last nine characters
         kAllButRv,
         kAllButRvEnds,
         {{4, 331, "456789012"}},
         [](TMagW2& w) { w.StateEmployerAccount = QStringLiteral("123456789012"); }},
        {"IL",
         kAll,
         kAllEnds,
         {{4, 5, Blanks(5)},
          {4, 195, Blanks(53) + "AB-1234"},
          {8, 1, "RV0000001" "000000000900000" "000000000045000" + Blanks(473)}}},
        {"IN", // a state record with local amounts only is kept
         "RA RE RW RO RS RW RS RT RU RV RF",
         "xxxxxxxxxxx",
         {{0, 172, Blanks(341)},
          {1, 7, Blanks(33) + "ROADRUNNER"},
          {1, 174, Blanks(339)},
          {4, 5, Blanks(5)},
          {4, 193, ZeroBytes(11) + Blanks(70) + stateAmounts},
          {4, 298, Blanks(9) + "07" + ZeroBytes(22) + "1234567890123" + Blanks(169)},
          {6, 298, Blanks(9) + "07" "00000200000" "00000002000" "1234567890123"},
          {9, 1, "RV01" "0000000000002" "0000000045000" "0000000002000" + Blanks(469)},
          {10, 1, "RF" + Blanks(5) + "000000002" + Blanks(496)}},
         [](TMagW2& w) {
             // Only the number of the county is written: CNTY07 becomes 07 at positions 307 and
             // 308.
             w.OtherStateData = QStringLiteral("CNTY07");
             // The blanks around the account are dropped, and its 13 characters stand at 331. Both
             // records count in the RV: two records, 450.00 of state tax and 20.00 of local tax.
             w.StateEmployerAccount = QStringLiteral(" 1234567890123 ");
         }},
        {"KS",
         kAllButRv,
         kAllButRvEnds,
         {{4, 5, Blanks(5)}, {4, 195, Blanks(53) + "AB-1234"}, {4, 308, " "}, {4, 338, "00000001234" + Blanks(164)}},
         [](TMagW2& w) { w.Box14Lines = {"KPER 1.00", "KPER 12.345", "kper 99", "KPE 5"}; }},
        {"KY",
         kAllButRv,
         kAllButRvEnds,
         {{4, 5, Blanks(5)},
          {4, 195, Blanks(53) + "0000000000000AB-1234"},
          {4, 298, "00000CLEVE"},
          {4, 331, "0000123" "00000000500" "00000000750" "00000123456" "00000000000" + Blanks(131)}},
         [](TMagW2& w) {
             // The locality is filled with zeros on the left to ten places, 00000CLEVE.
             w.OtherStateData = QStringLiteral("CLEVE");
             // Filled the same way to seven places, 0000123.
             w.StateControlNumber = QStringLiteral("123");
             // The amounts come out in cents whatever their form: 5 as 500, 7.5 as 750, and
             // 1,234.56 as 123456 with its comma ignored. The fourth amount in the record stays
             // zero.
             w.Box14Lines = {"KRED 5", "KJDA 7.5", "KIRA 1,234.56", ""};
         }},
        {"LA", // no RF: the file ends with its last record as written
         "RA RE RS",
         "xxx",
         {{0, 20, Blanks(9) + "0" + Blanks(6) + "98"},
          {0, 172, Blanks(45) + "ACME"},
          {1, 7, " 987654321987654321" "00001" + Blanks(9) + "ROADRUNNER"},
          {1, 219, "F 0"},
          {2, 5, Blanks(5)},
          {2, 193, Blanks(10) + ZeroBytes(21) + Blanks(24) + "AB-1234"},
          {2, 298, Blanks(215)}}},
        {"MA",
         "RA RE RS RT RF",
         "xxxx-",
         {{0, 12, Blanks(17) + "0" + Blanks(8) + "ACME"},
          {0, 351, Blanks(45) + "JANE SMITH"},
          {0, 499, Blanks(14)},
          {1, 27, Blanks(4) + Blanks(9) + "ROADRUNNER"},
          {1, 174, Blanks(45) + "R" + Blanks(293)},
          {2, 5, Blanks(5)},
          {2, 150, Blanks(124) + stateAmounts + Blanks(215)},
          {3, 1, "RT0000001" "000000000900000" "000000000045000" + Blanks(473)},
          {4, 1, "RF" + Blanks(5) + "000000001" + Blanks(496)}}},
        {"ME",
         "RA RE RW RS RW RF",
         "xxxxx-",
         {{3, 5, Blanks(5)}, {3, 146, Blanks(47)}, {3, 195, Blanks(53)}, {3, 298, "0000001250" + Blanks(205)}},
         [](TMagW2& w) { w.Box14Lines = {"MPER 12.50", "", "", ""}; }},
        {"MI",
         kAllButRv,
         kAllButRvEnds,
         {{4, 5, Blanks(5)}, {4, 69, Blanks(4)}, {4, 150, Blanks(98) + "AB-1234"}, {4, 268, Blanks(8) + "00000900000"}},
         [](TMagW2& w) { w.EmployeeSuffix = QStringLiteral("JR"); }},
        {"MN", kAllButRv, kAllButRvEnds, {{4, 195, Blanks(53) + "AB-1234"}, {4, 287, "00000045000" + Blanks(215)}}},
        {"MO",
         kAllButRv,
         kAllButRvEnds,
         {{1, 7, " 987654321" + Blanks(23) + "ROADRUNNER"},
          {1, 174, Blanks(339)},
          {4, 69, Blanks(179) + "AB-1234"},
          {4, 268, Blanks(8) + "00000900000" "00000045000" + Blanks(215)}}},
        {"MS", "RA RE RW RS RW RT RF", "xxxxxx-", {{3, 248, "AB-1234"}}},
        {"MT", kAllButRv, kAllButRvEnds, {{4, 5, Blanks(5)}, {4, 195, "  122012"}}},
        {"NC", // no RA and no RF
         "RE RW RS RW",
         "xxxx",
         {{0, 1, "RE2012 987654321" + Blanks(23) + "ROADRUNNER"},
          {0, 174, Blanks(339)},
          {1, 62, Blanks(126) + "00001000000" "00000150000" + Blanks(303)},
          {2, 5, Blanks(5)},
          {2, 69, Blanks(179) + "AB-1234"},
          {2, 298, Blanks(215)}}},
        {"NE",
         kAll,
         kAllEnds,
         {{4, 5, Blanks(5)},
          {4, 155, Blanks(93) + "00000000000000004567"},
          {4, 298, Blanks(215)},
          {8, 1, "RV0000001" "000000000900000" "000000000045000" + Blanks(473)}},
         [](TMagW2& w) { w.StateEmployerAccount = QStringLiteral("21-4567"); }},
        {"NE", // only a leading "21-" goes
         kAll,
         kAllEnds,
         {{4, 248, "00000000000000X21-45"}},
         [](TMagW2& w) { w.StateEmployerAccount = QStringLiteral("X21-45"); }},
        {"NJ",
         kAllButRv,
         kAllButRvEnds,
         {{4, 195, Blanks(53) + "AB-1234" + Blanks(21)},
          {4, 298, " PFLI-9" + Blanks(9) + "99999" + Blanks(19) + "PNJ-PLAN-1" + Blanks(5) + "04567" "01200" "PD000200000"
                       + Blanks(139)}},
         [](TMagW2& w) {
             // Written with a P in front, so PFLI-9 starts at position 299.
             w.FliPlanNumber = QStringLiteral("FLI-9");
             // 999.99 is the largest amount that five digits of cents can hold.
             w.FliAmount = Dollars(99999);
             // The plan number loses its trailing blank and gets a P in front; the two amounts
             // become 04567 and 01200, five digits each.
             w.Box14Lines = {"PP# NJ-PLAN-1 ", "UI/HC/WF 45.67", "DI 12.00", ""};
             // This flag and the amount below give the stretch PD000200000. The next New Jersey
             // row sets neither and gets two blanks and zeros there.
             w.RetirementPlan = true;
             w.RwAmounts[9] = Dollars(200000);
         }},
        {"NJ", // nothing to flag
         kAllButRv,
         kAllButRvEnds,
         {{4, 298, Blanks(16) + "00000" + Blanks(34) + "00000" "00000" "  000000000"}}},
        {"NY",
         "RA RE RS RU RF",
         "xxxx-",
         {{0, 12, Blanks(205) + "ACME"},
          {0, 347, Blanks(49) + "JANE SMITH"},
          {0, 499, Blanks(14)},
          {1, 1, "RE" + Blanks(5) + "987654321" + Blanks(23) + "ROADRUNNER"},
          {1, 97, Blanks(22) + "42 DESERT RD"},
          {1, 174, "42012" + Blanks(334)},
          {2, 73, Blanks(130) + "00000900000" + Blanks(29) + "W" + Blanks(32) + "00000900000" "00000045500" + Blanks(215)},
          {3, 1, "RU0000001" + Blanks(503)},
          {4, 1, "RF" + Blanks(510)}},
         [](TMagW2& w) {
             // This equals the default state wages, so both wage fields of the expected record
             // read 00000900000.
             w.Box14Lines = {"SUIWG 9000.00", "", "", ""};
             // New York's record adds the local tax to the state tax: 450.00 and 5.00 give
             // 00000045500.
             w.LocalIncomeTax = Dollars(500);
         }},
        {"OH", // a state record with local amounts only is kept, with the locality as the taxing entity
         "RA RE RW RO RS RW RS RT RU RF",
         "xxxxxxxxx-",
         {{4, 5, "CLEVE"},
          {4, 195, "  "},
          {4, 298, "0001000000 "},
          {4, 331, "CLEVE  " + Blanks(175)},
          {6, 5, "CLEVE"},
          {6, 298, "0000200000"}},
         [](TMagW2& w) { w.OtherStateData = QStringLiteral("CLEVE"); }},
        {"OR",
         kAll,
         kAllEnds,
         {{4, 5, Blanks(5)},
          {4, 195, Blanks(32) + "01052012" "03152012" + Blanks(5) + "00000000000000001234"},
          {4, 298, Blanks(215)},
          {8, 1, "RV0000001" "000000000900000" "000000000045000" + Blanks(473)}},
         [](TMagW2& w) {
             w.StateFips = QStringLiteral("41"); // Oregon's account keeps its digits
             // The DE date is written first although a DS line comes before it, and both are
             // padded to eight digits: 1/5/2012 becomes 01052012. Of two DS lines the later one
             // counts, so 2/2/2012 gives way to 03/15/2012, and the lower-case label is not
             // matched. In the next row the later line is "DS soon", which leaves the date blank
             // in spite of the valid one before it.
             w.Box14Lines = {"DS 2/2/2012", "DE 1/5/2012", "DS 03/15/2012", "ds 4/4/2012"};
         }},
        {"OR", // not a date
         kAll,
         kAllEnds,
         {{4, 227, Blanks(16)}},
         [](TMagW2& w) { w.Box14Lines = {"DE 13/45/2012", "DS 3/15/2012", "DS soon", ""}; }},
        {"PA", // the RE rewritten at the end carries the last account
         "RA RE RS RT RF",
         "xxxx-",
         {{0, 12, Blanks(205)},
          {0, 351, Blanks(45)},
          {0, 499, Blanks(14)},
          {1, 1, "RE2012 987654321" + Blanks(23) + "ROADRUNNER"},
          {1, 174, Blanks(331) + "AB-1234 "},
          {2, 5, Blanks(5)},
          {2, 150, Blanks(126) + "00000900000"},
          {2, 298, Blanks(215)},
          {3, 1, "RT" + Blanks(473) + "0000001" "000000000900000" "000000000045000"},
          {4, 1, "RF" + Blanks(473) + "0000001" "000000000900000" "000000000045000"}}},
        {"RI", // the base totals stay at 10-39 and 55-99
         "RA RE RS RT RF",
         "xxxx-",
         {{3, 1, "RT0000001" + ZeroBytes(30) + "000000000900000" + ZeroBytes(45) + "000000000045000" + Blanks(398)},
          {4, 1, "RF" + Blanks(5) + "000000001" + Blanks(496)}}},
        {"SC",
         "RA RE RW RS RW RT RF",
         "xxxxxx-",
         {{3, 5, Blanks(5)}, {3, 195, "  "}, {3, 298, Blanks(10) + "C" + Blanks(204)}},
         [](TMagW2& w) {
             // This must not appear in the record: the ten places from 298 stay blank, and only
             // the tax type is written, at 308.
             w.OtherStateData = QStringLiteral("CLEVE");
             w.TaxTypeCode = QStringLiteral("C");
         }},
        {"UT", kAllButRv, kAllButRvEnds, {{4, 5, Blanks(5)}, {4, 195, Blanks(53)}, {4, 298, Blanks(215)}}},
        {"VA", "RA RE RS RF", "xxx-", {{2, 195, Blanks(53) + "AB-1234"}, {2, 298, Blanks(215)}, {3, 1, "RF"}}},
        {"VT",
         kAllButRv,
         kAllButRvEnds,
         {{4, 5, Blanks(5)}, {4, 195, Blanks(53)}, {4, 298, "CLEVE      0000020000000000000000"}, {4, 331, Blanks(182)}},
         [](TMagW2& w) {
             w.OtherStateData = QStringLiteral("CLEVE");
             // Vermont does the opposite of South Carolina: it writes the locality at 298 and
             // leaves the tax type at 308 blank.
             w.TaxTypeCode = QStringLiteral("C");
             // Written from 309 as 00000200000, followed by eleven zeros for the local tax, which
             // is not set.
             w.LocalTaxableWages = Dollars(200000);
         }},
        {"WI", "RA RE RW RS RW RF", "xxxxx-", {{3, 5, Blanks(5)}, {3, 195, Blanks(53)}, {3, 298, Blanks(215)}}},
        {"WV", // no RF
         "RA RE RW RS RW",
         "xxxxx",
         {{2, 143, Blanks(45) + "00001000000" "00000150000" + Blanks(303)},
          {3, 5, Blanks(5)},
          {3, 69, Blanks(179) + "AB-1234"},
          {3, 298, Blanks(215)}}},
    };
    // The rows share one folder, so a later row for the same state writes to the same file name.
    // Each file is therefore read back before the next row runs.
    for (const TStateCase& c : cases) {
        SCOPED_TRACE(c.State);
        const QList<TStateRecord> records = ReadStateFile(WriteStateFile(c.State, dir.path(), c.Setup));
        EXPECT_EQ(Sequence(records), QLatin1String(c.Sequence));
        EXPECT_EQ(LineEnds(records), QLatin1String(c.LineEnds));
        // The line end is kept apart from the bytes, so the length is the same for records with
        // and without one.
        for (const TStateRecord& record : records)
            EXPECT_EQ(record.Bytes.size(), Efw2RecordLength);
        for (const TPosition& p : c.Positions) {
            // Stops before an index past the end of the list is used. As an ASSERT it ends the
            // whole test, so the rows after this one are not run.
            ASSERT_LT(p.Record, records.size());
            // mid gives fewer bytes near the end of a record, so an expected stretch that runs
            // past the last position fails instead of passing on a part.
            EXPECT_EQ(records[p.Record].Bytes.mid(p.Position - 1, p.Expected.size()), p.Expected)
                << "record " << p.Record << " at " << p.Position;
        }
    }
}

// Indiana trims the account and writes its county number over the place of the tax type, yet the
// caller's fields must come back unchanged. Callers set some fields once and write several records
// from them, so a lasting change would reach the next employee.
TEST_F(MagW2StateTest, AStatesChangesToTheFieldsHoldForItsRecordOnly)
{
    TMagW2 writer;
    writer.StateCode = QStringLiteral("IN");
    writer.ClientId = QStringLiteral("C1");
    StartRun(writer, dir.path());
    FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(1000));
    writer.WriteRWRecord();
    writer.OtherStateData = QStringLiteral("CNTY07");
    writer.TaxTypeCode = QStringLiteral("C");
    writer.StateEmployerAccount = QStringLiteral(" 12345 ");
    writer.StateTaxableWages = Dollars(1000);
    writer.WriteRSRecord();
    EXPECT_EQ(writer.StateEmployerAccount, " 12345 ");
    EXPECT_EQ(writer.TaxTypeCode, "C");
    // The last account is kept as the caller gave it, blanks included, not in the form written to
    // the record.
    EXPECT_EQ(writer.LastStateAccount, " 12345 ");
}

namespace {

// The Maryland file with its reconciliation dialog, on a clock that stands still.
class MagW2MarylandTest : public TSsaFileTest {
protected:
    void SetUp() override
    {
        FOld = mw508;
        // The writer shows whatever dialog the global points at. The old pointer comes back in
        // TearDown, before the fixture's dialog is destroyed.
        mw508 = &dialog;
    }
    void TearDown() override { mw508 = FOld; }

    // Writes the whole Maryland run, with the dialog answered by the given function. When that
    // function cancels, FinishFile throws and the last two lines are not reached, so the test has
    // to close the writer itself.
    QByteArray WriteMaryland(std::function<void(Tmw508&)> complete)
    {
        // Registered first, because the dialog opens inside FinishFile and must find its answer
        // waiting.
        OnShown(prompter, std::move(complete));
        writer.StateCode = QStringLiteral("MD");
        writer.ClientId = QStringLiteral("C1");
        writer.ClientContact = QStringLiteral("Jane Smith");
        writer.ClientTelephone = QStringLiteral("410-555-0123");
        // Taken at the time of the call, so a test that wants another clock must replace the
        // member before it calls this.
        writer.Clock = clock;
        StartRun(writer, dir.path());
        FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(1000000));
        writer.RwAmounts[1] = Dollars(150000);
        writer.Box14Lines = {"WHAL 7.89", "", "", ""};
        writer.WriteRWRecord();
        // The amounts are in cents: 9000.00 of wages and 450.00 of tax.
        WriteState(writer, "24", "AB-1234", 900000, 45000);
        FillPlainEmployee(writer, QStringLiteral("400110002"), QStringLiteral("TWO"), Dollars(200000));
        writer.WriteRWRecord();
        writer.StateTaxableWages = writer.StateIncomeTax = 0;
        writer.LocalIncomeTax = Dollars(2000);
        writer.WriteRSRecord(); // local amounts only: left out
        writer.FinishFile();
        writer.CloseFile();
        return FileBytes(writer.FileName);
    }

    TNoticeWindow main;
    Tmw508 dialog;
    // A member, not a local, so that a test can still close it after an exception.
    TMagW2 writer;
    std::function<QDateTime()> clock = [] { return QDateTime(QDate(2013, 2, 14), QTime(9, 8, 7)); };

private:
    Tmw508* FOld = nullptr;
};

} // namespace

TEST_F(MagW2MarylandTest, TheFileEndsWithTheReconciliationAndItsRecordsCarryTheClock)
{
    const QList<TStateRecord> records = ReadStateFile(WriteMaryland([](Tmw508& shown) {
        TypeInto(shown, "mw5083A", QStringLiteral("500"));
        Click(shown, "btnOK");
    }));
    EXPECT_EQ(Sequence(records), "RA RE RS RV");
    EXPECT_EQ(LineEnds(records), "xxxx");
    // Takes positions counted from 1. value returns an empty record for an index past the end, so
    // a missing record shows as a mismatch and not as a crash.
    const auto at = [&records](int record, int position, int width) {
        return records.value(record).Bytes.mid(position - 1, width);
    };
    // The RE rewritten at the end: the last account and the clock.
    EXPECT_EQ(at(1, 26, 14), "0" + Blanks(13));
    // The account is filled with a zero on the left to eight places, 0AB-1234. It is known only
    // once the state records are written, so the RE can carry it only when rewritten.
    EXPECT_EQ(at(1, 217, 13), Blanks(4) + "0" "0AB-1234");
    // The stamp takes the last 16 places, from 497: year, month, day, then 090807 for the time and
    // two zeros.
    EXPECT_EQ(at(1, 230, 283), Blanks(267) + "2013021409080700");
    EXPECT_EQ(at(2, 1, 9), "RS" + Blanks(7));
    // The account is followed by a blank here, not led by a zero as in the RE. The 07 matches the
    // whole part of the WHAL line, 7.89, whose fraction is dropped.
    EXPECT_EQ(at(2, 287, 226), "00000045000" + ZeroBytes(10) + Blanks(20) + "987654321 AB-1234 " "00001000000"
                                   "00000150000" "07" + Blanks(127) + "2013021409080700");
    EXPECT_EQ(at(3, 1, 142), "RV24MW5082012987654321" "0AB-1234" "ROADRUNNER DELIVERY CO" + Blanks(35) + "42 DESERT RD"
                                 + Blanks(10) + "TUCSON" + Blanks(16) + "AZ857010000");
    // One record, then ten amounts of twelve digits in cents. The tax of 450.00 is set against the
    // 500.00 typed into the dialog, and the 50.00 left over appears twice. The 9000.00 near the
    // end is the state wages; the second employee adds nothing.
    EXPECT_EQ(at(3, 143, 126), "000001" "000000000000" "000000045000" "000000050000" "000000000000" "000000000000"
                               "000000005000" "000000000000" "000000005000" "000000900000" "000000000000");
    // The telephone number loses its dashes, and the report date comes from the same clock as the
    // stamps.
    EXPECT_EQ(at(3, 269, 62), "JANE SMITH" + Blanks(18) + Blanks(15) + "20130214" "4105550123" "Y");
    EXPECT_EQ(at(3, 331, 182), Blanks(166) + "2013021409080700");
    ASSERT_GE(main.Notices.size(), 1);
    EXPECT_EQ(main.Notices.last(), "Maryland State Reporting|Maryland Form MW508 Annual Reconciliation");
}

// The stamp goes into several records written at different moments, so a reading for each could
// give one file two times or even two dates.
TEST_F(MagW2MarylandTest, EveryRecordCarriesTheMomentTheClockWasReadOnce)
{
    // A clock a second on at every reading, just before midnight.
    int readings = 0;
    // The first reading is 23:59:59 on the 14th; a second one would already give midnight of the
    // 15th and change the date in the stamp.
    clock = [&readings] { return QDateTime(QDate(2013, 2, 14), QTime(23, 59, 59)).addSecs(readings++); };
    const QList<TStateRecord> records = ReadStateFile(WriteMaryland([](Tmw508& shown) { Click(shown, "btnOK"); }));
    ASSERT_EQ(Sequence(records), "RA RE RS RV");
    EXPECT_EQ(readings, 1);
    // Starts at the RE and leaves out the RA. The stamp is at index 496, which is position 497.
    for (int record = 1; record < 4; ++record)
        EXPECT_EQ(records[record].Bytes.mid(496, 16), "2013021423595900") << "record " << record;
    EXPECT_EQ(records[3].Bytes.mid(311, 8), "20130214"); // the report date is the same day
}

TEST_F(MagW2MarylandTest, CancelLeavesTheOlderFileAsItWas)
{
    const QString name = QStringLiteral("W2REPORT_C1.MD");
    WriteOldFile(File(name));
    // The exception leaves WriteMaryland before it closes the file, hence the call below.
    EXPECT_THROW(WriteMaryland([](Tmw508& shown) { Click(shown, "bCancel"); }), EAbort);
    writer.CloseFile();
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, "Maryland reporting has been canceled at operator's request!\r\nDo NOT submit file "
                                    "W2REPORT_C1.MD to Maryland's Dept. of Revenue.");
    // The run was opened under this same name, so nothing of it may reach the older file unless
    // the run is completed.
    EXPECT_EQ(FileBytes(File(name)), kOldFile);
}

// Follows one tax amount through Idaho's rounding and into the balance against the payments typed
// into the dialog.
TEST_F(MagW2StateTest, TheIdahoFileEndsWithItsReconciliationInWholeDollars)
{
    TNoticeWindow main;
    TIDW2 dialog;
    TIDW2* const old = IDW2;
    IDW2 = &dialog;
    // Declared after the dialog and so run before its destruction, also when an ASSERT leaves the
    // test early.
    const auto restore = qScopeGuard([old] { IDW2 = old; });
    OnShown<TIDW2>(prompter, [](TIDW2& shown) {
        Click(shown, "rbQuarterly");
        // Types into whichever field has the focus after the click on the button, so this relies
        // on the choice moving the focus to its payment field.
        QTest::keyClicks(shown.focusWidget(), QStringLiteral("1300"));
        Click(shown, "btnOK");
    });
    const QList<TStateRecord> records = ReadStateFile(WriteStateFile("ID", dir.path(), [](TMagW2& w) {
        w.StateEmployerAccount = QStringLiteral("12345");
        w.StateIncomeTax = Dollars(123450); // 1234.50: 1235 dollars
    }));
    EXPECT_EQ(Sequence(records), "RA RE RW RO RS RW RT RU RV RF");
    EXPECT_EQ(LineEnds(records), "xxxxxxxxx-");
    // The account is filled with zeros on the left to twenty places from position 248; the RV
    // below has it in nine.
    EXPECT_EQ(records.value(4).Bytes.mid(147, 126), Blanks(100) + "00000000000000012345" + Blanks(6));
    EXPECT_EQ(records.value(4).Bytes.mid(297, 215), Blanks(215));
    // The RV starts with the employer number, the first four letters of the name, the account and
    // Q for quarterly. The tax is rounded to 1235, but the balance comes from the exact figures:
    // 1234.50 less 1300.00 is -65.50, written as 66 dollars with the minus behind. The rounded
    // figures would give 65.
    EXPECT_EQ(records.value(8).Bytes,
              "RV987654321ROAD000012345Q122012" "00000900000" "00000123500" "00000130000" + Blanks(22)
                  + "00000006600-" "00000000000" "00000000000" "00000006600-" "0000001" "00000000" "0000001"
                    "00000000000" "00000006600-" + Blanks(335));
    ASSERT_GE(main.Notices.size(), 1);
    EXPECT_EQ(main.Notices.last(), "State of Idaho|Electronic Reporting Reconciliation");
}

TEST_F(MagW2StateTest, AnIllinoisFileWithoutStateRecordsStopsAfterItsTotalsAndKeepsTheOldFile)
{
    const QString name = QStringLiteral("W2REPORT_C1.IL");
    WriteOldFile(File(name));
    TMagW2 writer;
    writer.StateCode = QStringLiteral("IL");
    writer.ClientId = QStringLiteral("C1");
    StartRun(writer, dir.path());
    FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(1000));
    writer.WriteRWRecord();
    writer.LocalTaxableWages = Dollars(1000); // local amounts only: left out
    writer.WriteRSRecord();
    // The employee above has an RW but no RS, and it is the state records that count: without one,
    // FinishFile reports the problem and throws.
    EXPECT_THROW(writer.FinishFile(), EAbort);
    // Closing after the failure must not put the unfinished file in place of the old one.
    writer.CloseFile();
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, "There are no \"IL\" records to report.");
    EXPECT_EQ(FileBytes(File(name)), kOldFile);
}

TEST_F(MagW2MarylandTest, AFileWithoutStateRecordsStopsAfterTheReconciliationAndKeepsTheOldFile)
{
    const QString name = QStringLiteral("W2REPORT_C1.MD");
    WriteOldFile(File(name));
    // The dialog still needs an answer, because it is shown before the lack of state records stops
    // the run. With OK pressed, the exception below cannot come from a cancel.
    OnShown<Tmw508>(prompter, [](Tmw508& shown) { Click(shown, "btnOK"); });
    writer.StateCode = QStringLiteral("MD");
    writer.ClientId = QStringLiteral("C1");
    StartRun(writer, dir.path());
    FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(1000));
    writer.WriteRWRecord();
    EXPECT_THROW(writer.FinishFile(), EAbort);
    writer.CloseFile();
    ASSERT_GE(prompter.Count(), 1);
    // The text separates this stop from a cancelled dialog, which throws the same exception type
    // with another message.
    EXPECT_EQ(prompter.Last().Text, "There are no \"MD\" records to report.");
    EXPECT_EQ(FileBytes(File(name)), kOldFile);
}
