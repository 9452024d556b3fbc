/*
 * Turns the lines of a W-2c import file into table rows in two passes that share one column table.
 * The first pass splits each line, checks its column count, year and social security number, and
 * throws at the first fault, so a bad file is known before rows are stored. The second writes the
 * columns by position, each through the reader the table gives it, then zeroes the pairs that
 * report no change. Storing does not repeat the count and range checks, so a line must have passed
 * the first pass.
 */
#include "forms/w2c/W2CTextImport.h"

#include <QIODevice>
#include <iterator>

#include "foundation/Errors.h"
#include "foundation/Pelm.h"
#include "foundation/StrTable.h"
#include "frame/TextImport.h"
#include "platform/Table.h"

namespace {

// How a column's text becomes a field value. StoreW2CImportLine has one case for each reader, so a
// new one needs a case there too.
enum class TW2CReader { Text, Flag, Amount, Year, Ssn };
using RD = TW2CReader;

struct TW2CColumn {
    const char* Field;
    TW2CReader Reader;
};

// An entry's place here is the column's place in the line, so entries cannot be reordered freely:
// SSN is entry 18, counted from 0, and CheckW2CImportLine reads fields[18] by number.
constexpr TW2CColumn kW2CColumns[] = {
    {"Year", RD::Year}, {"FirstName", RD::Text}, {"PFirstName", RD::Text},
    {"MiddleInitial", RD::Text}, {"PMiddleInitial", RD::Text}, {"LastName", RD::Text},
    {"PLastName", RD::Text}, {"Suffix", RD::Text}, {"Street", RD::Text},
    {"Street2", RD::Text}, {"City", RD::Text}, {"State", RD::Text},
    {"Zip", RD::Text}, {"ZipExt", RD::Text}, {"Foreign", RD::Flag},
    {"ForeignState", RD::Text}, {"ForeignPostalCode", RD::Text}, {"CountryCode", RD::Text},
    {"SSN", RD::Ssn}, {"IncorrectSSN", RD::Text}, {"PSTA", RD::Flag},
    {"PRET", RD::Flag}, {"PTPS", RD::Flag}, {"PWages", RD::Amount},
    {"PFederal", RD::Amount}, {"PSSWages", RD::Amount}, {"PSSTax", RD::Amount},
    {"PMDWages", RD::Amount}, {"PMDTax", RD::Amount}, {"PSSTips", RD::Amount},
    {"PAllTips", RD::Amount}, {"PAdvEIC", RD::Amount}, {"PDepCare", RD::Amount},
    {"PNonqual", RD::Amount}, {"PB12Code1", RD::Text}, {"PB12Amt1", RD::Amount},
    {"PB12Code2", RD::Text}, {"PB12Amt2", RD::Amount}, {"PB12Code3", RD::Text},
    {"PB12Amt3", RD::Amount}, {"PB12Code4", RD::Text}, {"PB12Amt4", RD::Amount},
    {"PB14Line1", RD::Text}, {"PB14Line2", RD::Text}, {"PB14Line3", RD::Text},
    {"PState1", RD::Text}, {"PState1ID", RD::Text}, {"PState1Wages", RD::Amount},
    {"PState1Tax", RD::Amount}, {"PLocal1", RD::Text}, {"PLocal1Wages", RD::Amount},
    {"PLocal1Tax", RD::Amount}, {"PState2", RD::Text}, {"PState2ID", RD::Text},
    {"PState2Wages", RD::Amount}, {"PState2Tax", RD::Amount}, {"PLocal2", RD::Text},
    {"PLocal2Wages", RD::Amount}, {"PLocal2Tax", RD::Amount}, {"CSTA", RD::Flag},
    {"CRET", RD::Flag}, {"CTPS", RD::Flag}, {"CWages", RD::Amount},
    {"CFederal", RD::Amount}, {"CSSWages", RD::Amount}, {"CSSTax", RD::Amount},
    {"CMDWages", RD::Amount}, {"CMDTax", RD::Amount}, {"CSSTips", RD::Amount},
    {"CAllTips", RD::Amount}, {"CAdvEIC", RD::Amount}, {"CDepCare", RD::Amount},
    {"CNonqual", RD::Amount}, {"CB12Code1", RD::Text}, {"CB12Amt1", RD::Amount},
    {"CB12Code2", RD::Text}, {"CB12Amt2", RD::Amount}, {"CB12Code3", RD::Text},
    {"CB12Amt3", RD::Amount}, {"CB12Code4", RD::Text}, {"CB12Amt4", RD::Amount},
    {"CB14Line1", RD::Text}, {"CB14Line2", RD::Text}, {"CB14Line3", RD::Text},
    {"CState1", RD::Text}, {"CState1ID", RD::Text}, {"CState1Wages", RD::Amount},
    {"CState1Tax", RD::Amount}, {"CLocal1", RD::Text}, {"CLocal1Wages", RD::Amount},
    {"CLocal1Tax", RD::Amount}, {"CState2", RD::Text}, {"CState2ID", RD::Text},
    {"CState2Wages", RD::Amount}, {"CState2Tax", RD::Amount}, {"CLocal2", RD::Text},
    {"CLocal2Wages", RD::Amount}, {"CLocal2Tax", RD::Amount},
};
// The check compares a line with kW2CImportColumns and the storing loop runs up to it, so the
// table must have exactly that many entries.
static_assert(std::size(kW2CColumns) == kW2CImportColumns);

constexpr int kW2CFirstYear = 1990;

// The last year the program reports, from its name.
int W2CLastYear()
{
    // The last four characters give 2012, the upper limit in CheckW2CImportLine and the year named
    // in its message.
    return QStringLiteral("FW2012").right(4).toInt();
}

int W2CYear(const QString& text)
{
    // toInt returns 0 on failure, so the flag and not the value tells a bad number: 20x2 throws.
    bool number = false;
    const int year = text.toInt(&number);
    if (!number)
        throw EFwError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return year;
}

// A previously reported amount equal to its correct amount reports no change: both become 0.
void W2CClearPair(TTable& row, const char* box)
{
    // One box name gives both fields: Wages gives PWages and CWages. 500.00 against 500.00 becomes
    // 0 and 0; 500.00 against 600.00 stays as it is.
    TField& previous = row.FieldByName(QStringLiteral("P") + QLatin1String(box));
    TField& correct = row.FieldByName(QStringLiteral("C") + QLatin1String(box));
    if (previous.AsCurrency() != correct.AsCurrency())
        return;
    previous.SetAsCurrency(0);
    correct.SetAsCurrency(0);
}

} // namespace

void CheckW2CImportLine(const QStringList& fields, int lineNumber)
{
    if (fields.size() != kW2CImportColumns) {
        if (lineNumber == 1)
            throw EBadImportFile(QString());
        throw EBadImportData(LoadStr(1022));
    }
    const QString& yearText = fields[0];
    // The length is tested before the conversion, so 95 is refused here with its text shown.
    if (yearText.size() != 4)
        throw EBadImportData(QStringLiteral("Invalid reporting year ") + yearText);
    const int year = W2CYear(yearText);
    // Both limits are inclusive: 1990 and 2012 pass, 1989 and 2013 do not.
    if (year < kW2CFirstYear)
        throw EBadImportData(QStringLiteral("Reporting years prior to 1990 are not supported"));
    if (year > W2CLastYear())
        throw EBadImportData(QStringLiteral("Reporting years exceeding ") + QString::number(W2CLastYear())
                             + QStringLiteral(" are not supported"));
    // An empty number is accepted; otherwise nine characters must be left by RemoveBlanks.
    // StoreW2CImportLine applies the same function, so the text measured is the text stored.
    const QString ssn = RemoveBlanks(fields[18]);
    if (!ssn.isEmpty() && ssn.size() != 9)
        throw EBadImportData(QStringLiteral("Invalid Social Security # ") + ssn);
}

void CheckW2CImportFile(QIODevice& file, int& lines)
{
    lines = 0;
    QString line;
    QStringList fields;
    while (ReadImportLine(file, line)) {
        SplitCsvLine(line, fields);
        // Counted before the check, so if the seventh line throws, the caller finds 7 in lines.
        ++lines;
        CheckW2CImportLine(fields, lines);
    }
}

void StoreW2CImportLine(TTable& row, const QStringList& fields, bool employerQ)
{
    for (int column = 0; column < kW2CImportColumns; ++column) {
        const TW2CColumn& spec = kW2CColumns[column];
        TField& field = row.FieldByName(QLatin1String(spec.Field));
        const QString& text = fields[column];
        switch (spec.Reader) {
        case RD::Text:
            // Text longer than the field is cut: with a size of 2, ABC is stored as AB. A size of
            // 0 sets no limit.
            field.SetAsString(field.Size() > 0 ? text.left(field.Size()) : text);
            break;
        case RD::Flag:
            field.SetAsBoolean(!text.isEmpty()); // any text at all, "N" too
            break;
        case RD::Amount:
            field.SetAsCurrency(ReadImportAmount(text));
            break;
        case RD::Year:
            field.SetAsInteger(W2CYear(text));
            break;
        case RD::Ssn:
            field.SetAsString(RemoveBlanks(text));
            break;
        }
    }
    // Pairs are compared only after the loop, when both halves are in the row. Box 12, state and
    // local amounts are not listed, so equal values there are kept.
    for (const char* box : {"Wages", "Federal", "AllTips", "AdvEIC", "DepCare", "Nonqual"})
        W2CClearPair(row, box);
    // For an employer of kind Q these five pairs stay as read, even when both halves are equal.
    if (!employerQ)
        for (const char* box : {"SSWages", "SSTax", "MDWages", "MDTax", "SSTips"})
            W2CClearPair(row, box);
}
