// The state files of the W-2 writer: each state's records, their lengths and
// line ends, and the positions its own rules change.
#include <QList>

#include "SsaTestSupport.h"
#include "W2ReportTestSupport.h"
#include "efile/MagW2.h"

namespace {

// One record of a file read back: its 512 characters and whether a CR LF followed.
struct TStateRecord {
    QByteArray Bytes;
    bool LineEnd;
};

QList<TStateRecord> ReadStateFile(const QByteArray& file)
{
    QList<TStateRecord> records;
    for (qsizetype at = 0; at < file.size();) {
        const QByteArray bytes = file.mid(at, Efw2RecordLength);
        at += bytes.size();
        const bool lineEnd = file.mid(at, 2) == "\r\n";
        if (lineEnd)
            at += 2;
        records.append({bytes, lineEnd});
    }
    return records;
}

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
QByteArray WriteStateFile(const char* code, const QString& folder)
{
    TMagW2 writer;
    writer.StateCode = QLatin1String(code);
    writer.ClientId = QStringLiteral("C1");
    StartRun(writer, folder);
    FillPlainEmployee(writer, QStringLiteral("400110001"), QStringLiteral("ONE"), Dollars(1000000));
    writer.RwAmounts[1] = Dollars(150000);
    writer.RoAmounts[0] = Dollars(2500);
    writer.WriteRWRecord();
    writer.WriteRORecord();
    WriteState(writer, "01", "AB-1234", 900000, 45000);
    FillPlainEmployee(writer, QStringLiteral("400110002"), QStringLiteral("TWO"), Dollars(200000));
    writer.WriteRWRecord();
    writer.StateTaxableWages = writer.StateIncomeTax = 0;
    writer.LocalTaxableWages = Dollars(200000);
    writer.LocalIncomeTax = Dollars(2000);
    writer.WriteRSRecord();
    writer.FinishFile();
    writer.CloseFile();
    return FileBytes(writer.FileName);
}

struct TPosition {
    int Record; // index in the file
    int Position;
    QByteArray Expected;
};

struct TStateCase {
    const char* State;
    const char* Sequence;
    const char* LineEnds;
    std::vector<TPosition> Positions;
};

QByteArray Blanks(int count) { return QByteArray(count, ' '); }

class MagW2StateTest : public TSsaFileTest {};

} // namespace

TEST_F(MagW2StateTest, EachStateFileHasItsRecordsLengthsAndChangedPositions)
{
    const QByteArray employee = "400110001PAT" + Blanks(27) + "ONE" + Blanks(17);
    const QByteArray stateAmounts = "0100000900000" "00000045000";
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
    };
    for (const TStateCase& c : cases) {
        SCOPED_TRACE(c.State);
        const QList<TStateRecord> records = ReadStateFile(WriteStateFile(c.State, dir.path()));
        EXPECT_EQ(Sequence(records), QLatin1String(c.Sequence));
        EXPECT_EQ(LineEnds(records), QLatin1String(c.LineEnds));
        for (const TStateRecord& record : records)
            EXPECT_EQ(record.Bytes.size(), Efw2RecordLength);
        for (const TPosition& p : c.Positions) {
            ASSERT_LT(p.Record, records.size());
            EXPECT_EQ(records[p.Record].Bytes.mid(p.Position - 1, p.Expected.size()), p.Expected)
                << "record " << p.Record << " at " << p.Position;
        }
    }
}
