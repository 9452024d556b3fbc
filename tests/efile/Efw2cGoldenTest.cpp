// Every EFW2C file the tests hold as golden is checked here field by field
// against the SSA's EFW2C record layouts, written out again below from the
// publication and not taken from the writer's tables: the record order, the
// line ends, what each field may hold, the pair rules, and every count and
// total against the records it counts. A golden file the SSA would refuse
// fails here, whatever the writer produces.
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "W2cReportTestSupport.h"

namespace {

// Walks a file of fixed-length records front to back and collects every departure from the layout
// as a line of text, an empty list meaning none. TPubReader::Check cuts out one record at a time,
// and CheckRecord picks the field table and extra rules by its first three characters. Sums and
// counts build up across records: RCE clears the employer's, RCW and RCO add to them, and RCT, RCU
// and RCF are compared with them, so the records must be read in file order. The tests run golden
// files through it, then damaged copies that must each raise a given fault.
constexpr int kPubLength = 1024;

// What CheckFields asks of a field as a whole. A code with a short list of permitted values may be
// Text here, or be left out of the table, and CheckRecord then tests its values itself.
enum class TPubKind {
    Blank,      // nothing may stand there
    Text,       // upper-case text, or blank
    Required,   // text that must be there
    Digits,     // digits only, every position
    DigitsOrBlank,
};

// Positions count from 1 and both ends belong to the field, so {4, 12} is nine bytes: 12 - 4 + 1.
struct TPubField {
    int From, To;
    TPubKind Kind;
    const char* Name;
};

// A pair of money fields: previously reported at From, correct at From + Width.
struct TPubPair {
    // The width is not kept here because the caller passes it to Pair: 11 for these amounts, so
    // box 1 has its previous amount at 244-254 and its correct one at 255-265.
    int From;
    const char* Name;
};

// The RCW money pairs and, in the same order, the RCT totals.
const TPubPair kPubRcwPairs[] = {
    {244, "box 1"},  {266, "box 2"},  {288, "box 3"},  {310, "box 4"},  {332, "box 5"},  {354, "box 6"},
    {376, "box 7"},  {398, "box 9"},  {420, "box 10"}, {442, "code D"}, {464, "code E"}, {486, "code F"},
    {508, "code G"}, {530, "code H"}, {618, "code W"}, {640, "box 11"}, {662, "code Q"}, {706, "code C"},
    {728, "code V"}, {750, "code Y"}, {772, "code AA"}, {794, "code BB"}, {816, "code DD"},
};
// Matched to kPubRcwPairs by index alone: box 2 is entry 1 there, and its total is entry 1 here,
// at 41. Both arrays must keep the same length and order, since CheckTotals walks the sums by the
// length of this one. A total pair takes 30 positions, two amounts of 15.
const int kPubRctPairs[] = {11,  41,  71,  101, 131, 161, 191, 221, 251, 281, 311, 341,
                            371, 401, 521, 551, 581, 641, 671, 701, 731, 761, 791};
// The RCO pairs and the RCU totals.
const TPubPair kPubRcoPairs[] = {
    {13, "allocated tips"}, {35, "uncollected tax on tips"}, {57, "code R"},  {79, "code S"},  {101, "code T"},
    {123, "code M"},        {145, "code N"},                 {167, "code Z"}, {189, "code CC"}, {211, "code EE"},
};
// Tied by index to kPubRcoPairs in the same way, so a pair added there needs its total position
// here.
const int kPubRcuPairs[] = {11, 41, 71, 101, 131, 161, 191, 221, 251, 281};

// A position no table names goes unchecked apart from its character set, unless CheckRecord looks
// at it. Here that concerns 30-31 and 317, which have fixed or listed values.
const std::vector<TPubField> kPubRca = {
    {4, 12, TPubKind::Digits, "submitter EIN"},
    {13, 20, TPubKind::Required, "user identification"},
    {21, 24, TPubKind::Digits, "software vendor code"},
    {25, 29, TPubKind::Blank, "blank"},
    {32, 88, TPubKind::Required, "submitter name"},
    {89, 110, TPubKind::Text, "location address"},
    {111, 132, TPubKind::Text, "delivery address"},
    {133, 154, TPubKind::Text, "city"},
    {155, 156, TPubKind::Text, "state"},
    {157, 161, TPubKind::DigitsOrBlank, "ZIP code"},
    {162, 165, TPubKind::DigitsOrBlank, "ZIP extension"},
    {166, 211, TPubKind::Blank, "blank"},
    {212, 238, TPubKind::Required, "contact name"},
    {239, 248, TPubKind::Digits, "contact telephone"},
    {249, 253, TPubKind::Blank, "blank"},
    {254, 258, TPubKind::Text, "telephone extension"},
    {259, 261, TPubKind::Blank, "blank"},
    {262, 301, TPubKind::Text, "contact e-mail"},
    {302, 304, TPubKind::Blank, "blank"},
    {305, 314, TPubKind::DigitsOrBlank, "contact fax"},
    {315, 315, TPubKind::Blank, "blank"},
    {316, 316, TPubKind::Text, "preparer code"},
    {318, 323, TPubKind::Text, "resubmission WFID"},
    {324, 1024, TPubKind::Blank, "blank"},
};

// Positions 26, 223 and 227 are left out because they hold one-letter codes tested in CheckRecord.
const std::vector<TPubField> kPubRce = {
    {4, 7, TPubKind::Digits, "tax year"},
    {8, 16, TPubKind::Blank, "blank"},
    {17, 25, TPubKind::Digits, "employer EIN"},
    {27, 35, TPubKind::DigitsOrBlank, "agent for EIN"},
    {36, 39, TPubKind::Blank, "blank"},
    {40, 43, TPubKind::Text, "establishment number"},
    {44, 100, TPubKind::Required, "employer name"},
    {101, 166, TPubKind::Text, "address and city"},
    {167, 177, TPubKind::Text, "state and ZIP"},
    {178, 181, TPubKind::Blank, "blank"},
    {182, 221, TPubKind::Text, "foreign address"},
    {222, 222, TPubKind::Blank, "blank"},
    {224, 226, TPubKind::Blank, "blank"},
    {228, 1024, TPubKind::Blank, "blank"},
};

// The gaps are the money pairs and, at 1003-1008, the indicators. The blank stretches fit between
// the pairs: code H starts at 530 and fills 22 positions, so the blank begins at 552.
const std::vector<TPubField> kPubRcw = {
    {4, 12, TPubKind::DigitsOrBlank, "previously reported SSN"},
    {13, 21, TPubKind::Digits, "SSN"},
    {22, 198, TPubKind::Text, "names and address"},
    {199, 203, TPubKind::Blank, "blank"},
    {204, 243, TPubKind::Text, "foreign address"},
    {552, 617, TPubKind::Blank, "blank"},
    {684, 705, TPubKind::Blank, "blank"},
    {838, 1002, TPubKind::Blank, "blank"},
    {1009, 1024, TPubKind::Blank, "blank"},
};

// Positions 13-232 belong to the ten pairs of kPubRcoPairs, the last of which starts at 211 and
// ends at 232.
const std::vector<TPubField> kPubRco = {
    {4, 12, TPubKind::Blank, "blank"},
    {233, 1024, TPubKind::Blank, "blank"},
};

// This table covers the record from position 4 to its end, so only the agreement of the two state
// codes is left to CheckRecord.
const std::vector<TPubField> kPubRcs = {
    {4, 5, TPubKind::Digits, "state code"},
    {6, 15, TPubKind::Blank, "blank"},
    {16, 24, TPubKind::DigitsOrBlank, "previously reported SSN"},
    {25, 33, TPubKind::Digits, "SSN"},
    {34, 210, TPubKind::Text, "names and address"},
    {211, 215, TPubKind::Blank, "blank"},
    {216, 253, TPubKind::Text, "foreign address"},
    {254, 395, TPubKind::Blank, "blank"},
    {396, 397, TPubKind::Digits, "state code again"},
    {398, 441, TPubKind::Digits, "state wages and tax"},
    {442, 463, TPubKind::Blank, "blank"},
    {464, 485, TPubKind::Digits, "local wages"},
    {486, 1024, TPubKind::Blank, "blank"},
};

// The blank stretches begin where a run of totals stops: the pair at 401 takes 30 positions and
// ends at 430, the one at 581 ends at 610, and the one at 791 ends at 820.
const std::vector<TPubField> kPubRct = {
    {4, 10, TPubKind::Digits, "number of RCW records"},
    {431, 520, TPubKind::Blank, "blank"},
    {611, 640, TPubKind::Blank, "blank"},
    {821, 1024, TPubKind::Blank, "blank"},
};

const std::vector<TPubField> kPubRcu = {
    {4, 10, TPubKind::Digits, "number of RCO records"},
    {311, 1024, TPubKind::Blank, "blank"},
};

const std::vector<TPubField> kPubRcf = {
    {4, 12, TPubKind::Digits, "number of RCW records"},
    {13, 1024, TPubKind::Blank, "blank"},
};

// One reader serves one file: Check does not clear Faults or FFileEmployees, so a second file
// would inherit the first one's faults and count.
class TPubReader {
public:
    QStringList Faults;

    void Check(const QByteArray& file)
    {
        // Every record but the last takes 1026 bytes with its line end. Three records make 3076
        // bytes, and 3076 - 1024 = 2052 is twice 1026. With any other size the record boundaries
        // are unknown, so checking stops here rather than report a fault for each misplaced field.
        if (file.size() < kPubLength || (file.size() - kPubLength) % (kPubLength + 2) != 0) {
            Fault(0, QStringLiteral("file of %1 bytes is not records of 1024 and CR LF, the last without").arg(file.size()));
            return;
        }
        QString types;
        for (qsizetype at = 0, index = 1; at < file.size(); at += kPubLength + 2, ++index) {
            FRecord = file.mid(at, kPubLength);
            FIndex = int(index);
            const bool last = at + kPubLength == file.size();
            if (!last && file.mid(at + kPubLength, 2) != "\r\n")
                Fault(FIndex, QStringLiteral("no CR LF after the record"));
            // Bytes above 0x7e are caught whether char is signed or not: as negative values they
            // fall below 0x20. Each bad character adds its own fault.
            for (const char c : FRecord)
                if (c < 0x20 || c > 0x7e || (c >= 'a' && c <= 'z'))
                    Fault(FIndex, QStringLiteral("a character that is not upper-case ASCII text"));
            const QByteArray type = FRecord.left(3);
            // The third letter alone stands for the record in the order check, RCW becoming W. A
            // wrong prefix is therefore not seen there, but CheckRecord reports it as an unknown
            // type.
            types += QString::fromLatin1(type.mid(2, 1));
            CheckRecord(type);
        }
        // A, then per employer E (W O? S{0,2})+ T U?, then F.
        static const QRegularExpression order(QStringLiteral("^A(E(WO?S{0,2})+TU?)+F$"));
        // An employer with two employees, the first with an RCO and one RCS, reads AEWOSWTUF and
        // matches. A third S after one W, or an O after an S, does not.
        if (!order.match(types).hasMatch())
            Fault(0, QStringLiteral("record order ") + types);
    }

private:
    void Fault(int record, const QString& text)
    {
        // Record 0 stands for the file as a whole and gets no prefix, as FRecord then holds no
        // record that the fault belongs to.
        Faults << (record > 0 ? QStringLiteral("record %1 (%2): ").arg(record).arg(QString::fromLatin1(FRecord.left(3)))
                              : QString())
                      + text;
    }
    QByteArray At(int from, int width) const { return FRecord.mid(from - 1, width); }
    static bool IsDigits(const QByteArray& text)
    {
        for (const char c : text)
            if (c < '0' || c > '9')
                return false;
        // An empty text is not a number, so a field must have at least one digit to pass.
        return !text.isEmpty();
    }
    static bool IsBlank(const QByteArray& text) { return text.trimmed().isEmpty(); }

    void CheckFields(const std::vector<TPubField>& fields)
    {
        for (const TPubField& field : fields) {
            const QByteArray text = At(field.From, field.To - field.From + 1);
            bool ok = true;
            switch (field.Kind) {
            case TPubKind::Blank:
                ok = IsBlank(text);
                break;
            case TPubKind::Text:
                break; // any text (the characters are checked for the whole record)
            case TPubKind::Required:
                // A leading space is refused as well, so required text has to start at the field's
                // first position.
                ok = !IsBlank(text) && !text.startsWith(' ');
                break;
            case TPubKind::Digits:
                ok = IsDigits(text);
                break;
            case TPubKind::DigitsOrBlank:
                // All or nothing: a ZIP code of three digits and two spaces fails both tests.
                ok = IsDigits(text) || IsBlank(text);
                break;
            }
            if (!ok)
                Fault(FIndex, QStringLiteral("positions %1-%2 (%3) hold \"%4\"")
                                  .arg(field.From)
                                  .arg(field.To)
                                  .arg(QLatin1String(field.Name), QString::fromLatin1(text)));
        }
    }

    // A pair as the publication places it: blank, or two amounts of digits
    // (placed is false for a blank pair).
    std::array<qint64, 2> Pair(int from, int width, const char* name, bool& placed)
    {
        const QByteArray previous = At(from, width), correct = At(from + width, width);
        // One filled half is enough to make the pair placed, so an amount beside a blank half
        // reaches the digit test below and is reported there.
        placed = !IsBlank(previous) || !IsBlank(correct);
        if (!placed)
            return {0, 0};
        if (!IsDigits(previous) || !IsDigits(correct)) {
            Fault(FIndex, QStringLiteral("pair %1 at %2 holds \"%3\" and \"%4\"")
                              .arg(QLatin1String(name))
                              .arg(from)
                              .arg(QString::fromLatin1(previous), QString::fromLatin1(correct)));
            // The pair stays placed although its amounts come back as zero, so the caller's rule
            // on zero or equal amounts can add a second fault for the same pair.
            return {0, 0};
        }
        return {previous.toLongLong(), correct.toLongLong()};
    }

    void CheckRecord(const QByteArray& type)
    {
        if (type == "RCA") {
            CheckFields(kPubRca);
            if (At(30, 2) != "99")
                Fault(FIndex, QStringLiteral("software code at 30-31 is not \"99\""));
            const char resub = At(317, 1).at(0);
            if (resub != '0' && resub != '1')
                Fault(FIndex, QStringLiteral("resubmission indicator \"%1\"").arg(QChar::fromLatin1(resub)));
            // The two sides are equal just in the wrong cases: indicator 1 with a blank WFID, or 0
            // with one filled in.
            if ((resub == '1') == IsBlank(At(318, 6)))
                Fault(FIndex, QStringLiteral("a WFID only, and always, with a resubmission"));
            if (!QByteArray(" ALSPO").contains(At(316, 1)))
                Fault(FIndex, QStringLiteral("preparer code \"%1\"").arg(QString::fromLatin1(At(316, 1))));
        } else if (type == "RCE") {
            CheckFields(kPubRce);
            const QByteArray agent = At(26, 1);
            // The same comparison as for the WFID: indicator 1 needs the agent-for EIN, and the
            // others need it blank.
            if (!QByteArray(" 123").contains(agent) || (agent == "1") == IsBlank(At(27, 9)))
                Fault(FIndex, QStringLiteral("agent indicator \"%1\" and agent-for EIN \"%2\"")
                                  .arg(QString::fromLatin1(agent), QString::fromLatin1(At(27, 9))));
            CheckAddress(167, 11, 182, 40);
            if (!QByteArray("AHMQXRF").contains(At(223, 1)) || !QByteArray("FSTYN").contains(At(227, 1)))
                Fault(FIndex, QStringLiteral("employment code \"%1\" or kind of employer \"%2\"")
                                  .arg(QString::fromLatin1(At(223, 1)), QString::fromLatin1(At(227, 1))));
            // A new employer starts from zero, but FFileEmployees runs on. With employers of 3 and
            // 2 RCW records, the RCT counts are 3 and 2 and the RCF count is 5.
            FEmployerWages = {};
            FEmployerOptional = {};
            FEmployees = FOptionals = 0;
        } else if (type == "RCW") {
            CheckFields(kPubRcw);
            CheckAddress(188, 11, 204, 40);
            for (size_t i = 0; i < std::size(kPubRcwPairs); ++i) {
                bool placed = false;
                const auto pair = Pair(kPubRcwPairs[i].From, 11, kPubRcwPairs[i].Name, placed);
                // Equal amounts are accepted in an RCW as long as they are not both zero, unlike
                // in an RCO.
                if (placed && pair[0] == 0 && pair[1] == 0)
                    Fault(FIndex, QStringLiteral("pair %1 placed with both amounts zero").arg(QLatin1String(kPubRcwPairs[i].Name)));
                FEmployerWages[i][0] += pair[0];
                FEmployerWages[i][1] += pair[1];
            }
            for (int at = 1003; at <= 1007; at += 2) {
                const QByteArray flags = At(at, 2);
                if (flags != "  " && flags != "01" && flags != "10")
                    Fault(FIndex, QStringLiteral("indicator pair at %1 holds \"%2\"").arg(at).arg(QString::fromLatin1(flags)));
            }
            ++FEmployees;
            ++FFileEmployees;
        } else if (type == "RCO") {
            CheckFields(kPubRco);
            bool any = false;
            for (size_t i = 0; i < std::size(kPubRcoPairs); ++i) {
                bool placed = false;
                const auto pair = Pair(kPubRcoPairs[i].From, 11, kPubRcoPairs[i].Name, placed);
                // Two zero amounts are equal too, so this also covers the rule that the RCW pairs
                // have.
                if (placed && pair[0] == pair[1])
                    Fault(FIndex, QStringLiteral("pair %1 placed with equal amounts").arg(QLatin1String(kPubRcoPairs[i].Name)));
                any = any || placed;
                FEmployerOptional[i][0] += pair[0];
                FEmployerOptional[i][1] += pair[1];
            }
            if (!any)
                Fault(FIndex, QStringLiteral("an RCO that corrects nothing"));
            ++FOptionals;
        } else if (type == "RCS") {
            CheckFields(kPubRcs);
            if (At(4, 2) != At(396, 2))
                Fault(FIndex, QStringLiteral("the state codes at 4 and 396 differ"));
        } else if (type == "RCT") {
            CheckFields(kPubRct);
            CheckCount(4, 7, FEmployees);
            CheckTotals(kPubRctPairs, FEmployerWages.data(), std::size(kPubRctPairs));
        } else if (type == "RCU") {
            CheckFields(kPubRcu);
            CheckCount(4, 7, FOptionals);
            CheckTotals(kPubRcuPairs, FEmployerOptional.data(), std::size(kPubRcuPairs));
        } else if (type == "RCF") {
            CheckFields(kPubRcf);
            CheckCount(4, 9, FFileEmployees);
        } else {
            Fault(FIndex, QStringLiteral("unknown record type"));
        }
    }

    // A domestic address (state, ZIP, extension) or a foreign one, never both.
    void CheckAddress(int domestic, int domesticWidth, int foreign, int foreignWidth)
    {
        const bool home = !IsBlank(At(domestic, domesticWidth));
        const bool abroad = !IsBlank(At(foreign, foreignWidth));
        if (home && abroad)
            Fault(FIndex, QStringLiteral("both a domestic and a foreign address"));
        // The domestic part is a state of 2, a ZIP code of 5 and an extension of 4, so for the RCE
        // it splits into 167-168, 169-173 and 174-177. Only the extension may be blank. A record
        // with neither address passes.
        if (home && (!IsDigits(At(domestic + 2, 5)) || !(IsDigits(At(domestic + 7, 4)) || IsBlank(At(domestic + 7, 4)))))
            Fault(FIndex, QStringLiteral("ZIP code \"%1\"").arg(QString::fromLatin1(At(domestic + 2, 9))));
    }

    void CheckCount(int from, int width, int want)
    {
        const QByteArray text = At(from, width);
        // The widest count has nine digits, at most 999999999, which fits an int.
        if (!IsDigits(text) || text.toInt() != want)
            Fault(FIndex, QStringLiteral("count \"%1\" at %2, records counted %3").arg(QString::fromLatin1(text)).arg(from).arg(want));
    }

    // Each total pair: the sums of the employer's placed pairs, blank when both are zero.
    void CheckTotals(const int* positions, const std::array<qint64, 2>* sums, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            bool placed = false;
            const auto total = Pair(positions[i], 15, "total", placed);
            // A total of two zeros written out is a fault just as a missing one is: sums of zero
            // demand a blank pair.
            const bool wanted = sums[i][0] != 0 || sums[i][1] != 0;
            if (placed != wanted || total != sums[i])
                Fault(FIndex, QStringLiteral("total pair at %1 holds %2 and %3, the records add up to %4 and %5")
                                  .arg(positions[i])
                                  .arg(placed ? QString::number(total[0]) : QStringLiteral("blank"))
                                  .arg(placed ? QString::number(total[1]) : QStringLiteral("blank"))
                                  .arg(sums[i][0])
                                  .arg(sums[i][1]));
        }
    }

    QByteArray FRecord;
    int FIndex = 0;
    int FEmployees = 0, FOptionals = 0, FFileEmployees = 0;
    std::array<std::array<qint64, 2>, std::size(kPubRcwPairs)> FEmployerWages{};
    std::array<std::array<qint64, 2>, std::size(kPubRcoPairs)> FEmployerOptional{};
};

QStringList Efw2cPublicationFaults(const QByteArray& file)
{
    TPubReader reader;
    reader.Check(file);
    return reader.Faults;
}

} // namespace

TEST(Efw2cGoldenTest, EveryGoldenFileHoldsWhatThePublicationAsksFieldByField)
{
    for (const char* name : {"w2creport_corrections.bin", "w2creport_window.bin", "w2creport_window_appended.bin"}) {
        const QByteArray file = W2cGolden(name);
        ASSERT_FALSE(file.isEmpty()) << name;
        EXPECT_EQ(Efw2cPublicationFaults(file).join(u'\n').toStdString(), "") << name;
    }
}

// The reader itself finds what the SSA refuses.
TEST(Efw2cGoldenTest, TheReaderNamesWhatTheSsaRefuses)
{
    const QByteArray good = W2cGolden("w2creport_corrections.bin");
    // Takes the record number and position as the fault texts give them, both from 1: record 3,
    // position 266 is byte 2 * 1026 + 265 = 2317. It overwrites as many bytes as it is given, so
    // the file keeps its size and gets past the size check.
    const auto changed = [&good](int record, int position, const QByteArray& text) {
        QByteArray bytes = good;
        bytes.replace((record - 1) * 1026 + position - 1, text.size(), text);
        return bytes;
    };
    QByteArray blankRco = good;
    // Clears the fourth record from position 4 to 1024 but keeps its type, so it is still read and
    // counted as an RCO.
    blankRco.replace(3 * 1026 + 3, 1021, QByteArray(1021, ' '));
    struct TCase {
        QByteArray Bytes;
        const char* Fault;
    };
    // The 22 digits put into record 4 are two amounts of 11, both 700. The 15 digits at position
    // 26 of record 9 replace the correct half of the total pair that starts at 11.
    const TCase cases[] = {
        {changed(1, 21, "    "), "record 1 (RCA): positions 21-24 (software vendor code) hold \"    \""},
        {blankRco, "an RCO that corrects nothing"},
        {changed(4, 13, "0000000070000000000700"), "pair allocated tips placed with equal amounts"},
        {changed(10, 4, "0000002"), "record 10 (RCU): count \"0000002\" at 4, records counted 1"},
        {changed(9, 26, "000000005000000"), "total pair at 11 holds"},
        {changed(3, 266, "         "), "pair box 2 at 266 holds"},
        {changed(11, 4, "000000003"), "record 11 (RCF): count"},
        {changed(3, 30, "x"), "not upper-case ASCII text"},
    };
    for (const TCase& c : cases) {
        const QString faults = Efw2cPublicationFaults(c.Bytes).join(u'\n');
        // Searches for the expected fault among all of them, because one change can raise several:
        // an altered amount can also upset the employer's totals.
        EXPECT_TRUE(faults.contains(QLatin1String(c.Fault))) << c.Fault << "\n" << faults.toStdString();
    }
}
