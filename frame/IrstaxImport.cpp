/*
 * Reads a transmittal record by record and turns the payee records of accepted payers into table
 * rows. Counting and writing share IrstaxWalk, so both passes apply the same acceptance test. The
 * walk starts wherever the device stands, so a caller that counts first must rewind it before
 * writing. For a payee, the identity is stored first, then the common fields, the form's own
 * fields, the form's own step and last the state, since later steps read what earlier ones stored.
 */
#include "frame/IrstaxImport.h"

#include <QIODevice>

#include "foundation/Money.h"
#include "foundation/Pelm.h"
#include "foundation/Errors.h"
#include "foundation/SeedData.h"
#include "frame/FormDates.h"
#include "frame/FormTransaction.h"
#include "frame/TextImport.h"
#include "platform/Table.h"

namespace {

// Covers the payer test, which reads through position 27. Shorter records, such as a lone CR LF,
// are passed over.
constexpr int kIrstaxShortestRecord = 28;
// The last four characters of the prior-year and current-year aliases.
const QString kIrstaxPriorYear = QStringLiteral("2011");
const QString kIrstaxCurrentYear = QStringLiteral("2012");

// Positions are 1-based and inclusive, as in the record layout: 2 to 5 becomes mid(1, 4). Past the
// end of the record the result is shorter or empty.
QString IrstaxStretch(const QString& record, int first, int last)
{
    return record.mid(first - 1, last - first + 1);
}

bool IrstaxIsYear(const QString& year)
{
    return year == kIrstaxPriorYear || year == kIrstaxCurrentYear;
}

// Decides whether a field row applies to this payee. The year is the payee record's own, not the
// payer's, and a row tied to amounts also needs the run to include them.
bool IrstaxRead(const TIrstaxField& row, const TIrstaxRun& run, bool foreign, const QString& year)
{
    switch (row.When) {
    case TIrstaxWhen::Always: return true;
    case TIrstaxWhen::Domestic: return !foreign;
    case TIrstaxWhen::Foreign: return foreign;
    case TIrstaxWhen::Amounts: return run.Amounts;
    case TIrstaxWhen::AmountsOfYear: return run.Amounts && IrstaxIsYear(year);
    case TIrstaxWhen::AmountsOf2011: return run.Amounts && year == kIrstaxPriorYear;
    case TIrstaxWhen::AmountsOf2012: return run.Amounts && year == kIrstaxCurrentYear;
    case TIrstaxWhen::Of2011: return year == kIrstaxPriorYear;
    case TIrstaxWhen::Of2012: return year == kIrstaxCurrentYear;
    case TIrstaxWhen::NotPse: return !run.SettlementEntity;
    }
    return false;
}

// A date the publication lets stand blank is no date when blank; any other
// stretch that is no date refuses the whole file.
void IrstaxStoreDate(TField& field, const QString& stretch, bool blankAllowed)
{
    if (blankAllowed && stretch.trimmed().isEmpty()) {
        field.Clear();
        return;
    }
    const QDate date = ReadIrstaxDate(stretch);
    // The stretch is year, month, day, and the message turns it round: 20121301 is reported as
    // '13/01/2012'.
    if (!date.isValid())
        throw EFwError(QStringLiteral("'") + stretch.mid(4, 2) + u'/' + stretch.mid(6, 2) + u'/' + stretch.left(4)
                       + QStringLiteral("' is not a valid date"));
    field.SetAsDate(date);
}

// Zero-filled digits that fit 32 bits; blanks, signs or letters refuse the whole file.
int IrstaxStrictWhole(const QString& stretch)
{
    // Digits are checked one by one because toInt would also take signs and surrounding blanks.
    // 0042 gives 42, while 99999999999 passes this check and is then refused by toInt as too
    // large.
    bool digits = !stretch.isEmpty();
    for (const QChar c : stretch)
        digits = digits && c >= u'0' && c <= u'9';
    bool ok = false;
    const int number = digits ? stretch.toInt(&ok) : 0;
    if (!ok)
        throw EFwError(QStringLiteral("'") + stretch + QStringLiteral("' is not a valid integer value"));
    return number;
}

void IrstaxStore(TTable& table, const TIrstaxField& row, const QString& record)
{
    TField& field = table.FieldByName(QLatin1String(row.Field));
    const QString stretch = IrstaxStretch(record, row.First, row.Last);
    // Text longer than the column is cut to its size; a size of 0 means no limit is applied.
    const auto cut = [&field](const QString& text) { return field.Size() > 0 ? text.left(field.Size()) : text; };
    switch (row.Reader) {
    case TIrstaxReader::Text: field.SetAsString(cut(stretch.trimmed())); break;
    case TIrstaxReader::Untrimmed: field.SetAsString(cut(stretch)); break;
    case TIrstaxReader::LeadingKept: {
        // Only trailing blanks go, so a stretch of two blanks, AB and two blanks keeps its leading
        // pair, which trimmed() would drop.
        qsizetype end = stretch.size();
        while (end > 0 && stretch.at(end - 1) == u' ')
            --end;
        field.SetAsString(cut(stretch.left(end)));
        break;
    }
    // Any other character stores false, so the field is written either way.
    case TIrstaxReader::Flag: field.SetAsBoolean(stretch == QChar::fromLatin1(row.Mark)); break;
    // The amount reader takes a start and a length, hence the + 1: positions 55 to 66 go in as 55
    // and 12.
    case TIrstaxReader::Amount: field.SetAsCurrency(CentsFieldToFixed(record, row.First, row.Last - row.First + 1)); break;
    case TIrstaxReader::Whole: {
        bool ok = false;
        const int number = stretch.toInt(&ok);
        // Lenient counterpart of StrictWhole: a stretch with a blank, a sign or a letter leaves
        // the field as the insert set it.
        if (ok && !stretch.contains(u' ') && !stretch.startsWith(u'+') && !stretch.startsWith(u'-'))
            field.SetAsInteger(number);
        break;
    }
    case TIrstaxReader::StrictWhole:
        field.SetAsInteger(IrstaxStrictWhole(stretch));
        break;
    case TIrstaxReader::Decimal:
        if (const std::optional<double> number = ReadImportDecimal(stretch.trimmed()))
            field.SetAsFloat(*number);
        break;
    case TIrstaxReader::StrictDecimal:
        if (!stretch.trimmed().isEmpty())
            field.SetAsFloat(ReadImportStrictDecimal(stretch));
        break;
    case TIrstaxReader::DateOrKept:
        // A blank date leaves the field untouched here, whereas DateOrBlank clears it and Date
        // refuses it.
        if (!stretch.trimmed().isEmpty())
            IrstaxStoreDate(field, stretch, false);
        break;
    case TIrstaxReader::Date:
    case TIrstaxReader::DateOrBlank:
        IrstaxStoreDate(field, stretch, row.Reader == TIrstaxReader::DateOrBlank);
        break;
    }
}

// Foreign mark, TIN type and TIN. Nine blanks are no TIN: stored empty, so
// the Missing TIN Register (TIN = "") lists the row.
void IrstaxStoreIdentity(TTable& table, const QString& record)
{
    // Fixed indexes such as 246 (position 247) rely on the record having been padded to full
    // length by WriteIrstaxRecords.
    table.FieldByName(QStringLiteral("Foreign")).SetAsBoolean(record.at(246) == u'1');
    const QChar type = record.at(10);
    if (type == u'1')
        table.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("EIN"));
    else if (type == u'2')
        table.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("SSN"));
    const QString tin = IrstaxStretch(record, 12, 20);
    // Runs after the type was stored, so that N/A replaces an EIN or SSN mark that came without a
    // number.
    if (tin.trimmed().isEmpty()) {
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QString());
        table.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("N/A"));
    } else {
        table.FieldByName(QStringLiteral("TIN")).SetAsString(tin);
    }
}

// The state whose combined federal/state code is positions 747-748 (the
// last match stands); none for blanks or a code no state has.
QString IrstaxCodedState(const QString& record)
{
    const QString code = IrstaxStretch(record, 747, 748);
    QString found;
    if (code.trimmed().isEmpty())
        return found;
    for (const TStateRow& state : StateRows())
        if (code == QLatin1String(state.CFSP))
            found = QLatin1String(state.Id);
    return found;
}

void IrstaxStoreCfsp(TTable& table, const QString& record)
{
    // Without a matching state the field is not written at all, so it keeps the value the insert
    // gave it.
    const QString state = IrstaxCodedState(record);
    if (!state.isEmpty())
        table.FieldByName(QStringLiteral("CFSP")).SetAsString(state);
}

// A table without the CFSP column has no participant state to take.
void IrstaxStoreState(TTable& table, const TFormDescription& form, const TIrstaxRun& run, const QString& record)
{
    const TFormIrstaxImport& rules = form.IrstaxImport;
    // This rule looks at the amounts switch alone and does not ask for state tax; a code without a
    // state stores an empty State1.
    if (rules.StateRule == TIrstaxStateRule::State1FromCode) {
        if (run.Amounts)
            table.FieldByName(QStringLiteral("State1")).SetAsString(IrstaxCodedState(record));
        return;
    }
    // Reads the tax back from the row being inserted, so the field loops and the form's own step
    // must already have run.
    if (rules.StateRule == TIrstaxStateRule::None || !rules.StateTax
        || table.FieldByName(QLatin1String(rules.StateTax)).AsCurrency() == 0)
        return;
    const bool hasCfsp = HasColumn(form, "CFSP");
    const QString cfsp = hasCfsp ? table.FieldByName(QStringLiteral("CFSP")).AsString().trimmed() : QString();
    if (rules.StateRule == TIrstaxStateRule::State1FromCfsp) {
        if (run.Amounts && hasCfsp)
            table.FieldByName(QStringLiteral("State1")).SetAsString(table.FieldByName(QStringLiteral("CFSP")).AsString());
        return;
    }
    // The participating state wins; the State field fills in when CFSP is blank or the table lacks
    // that column.
    table.FieldByName(QStringLiteral("ReportingState"))
        .SetAsString(cfsp.isEmpty() ? table.FieldByName(QStringLiteral("State")).AsString() : cfsp);
}

void IrstaxWriteRow(TTable& table, const TFormDescription& form, const TIrstaxRun& run, const QString& record)
{
    table.Insert();
    IrstaxStoreIdentity(table, record);
    // Read back from the row just filled, because it chooses between the domestic and foreign
    // layouts of the fields below.
    const bool foreign = table.FieldByName(QStringLiteral("Foreign")).AsBoolean();
    const QString year = IrstaxStretch(record, 2, 5);
    for (const TIrstaxField& row : RecipientIrstaxFields())
        if (HasColumn(form, row.Field) && IrstaxRead(row, run, foreign, year))
            IrstaxStore(table, row, record);
    if (HasColumn(form, "CFSP"))
        IrstaxStoreCfsp(table, record);
    // Follows the common fields, so a form row naming the same column overrides what they stored.
    for (const TIrstaxField& row : form.IrstaxImport.Fields)
        if (HasColumn(form, row.Field) && IrstaxRead(row, run, foreign, year))
            IrstaxStore(table, row, record);
    if (form.IrstaxImport.OwnStep)
        form.IrstaxImport.OwnStep(table, record, run.Amounts);
    IrstaxStoreState(table, form, run, record);
    table.Post();
}

// Walks the records, calling payee for each "B" record of an accepted block.
template <typename Payee>
void IrstaxWalk(QIODevice& file, const TIrstaxRun& run, TIrstaxCounts& counts, Payee payee)
{
    // Set by an "A" record and kept until the next one, so payees before the first payer or after
    // a refused one are ignored.
    bool accepted = false;
    QString record;
    while (ReadIrstaxRecord(file, record)) {
        // Called before the length test so that progress also moves for records that are passed
        // over.
        if (run.Step)
            run.Step();
        if (record.size() < kIrstaxShortestRecord)
            continue;
        if (record.at(0) == u'A') {
            accepted = IrstaxPayerAccepted(record, run.ReturnType, run.FilerTin);
            if (accepted)
                ++counts.Payers;
        } else if (record.at(0) == u'B' && accepted) {
            ++counts.Payees;
            payee(record);
        }
    }
}

} // namespace

// A record ends after its CR LF or at its full length, whichever comes first.
// Read a record's length ahead and take up to the end found, rather than a
// byte at a time.
bool ReadIrstaxRecord(QIODevice& file, QString& record)
{
    // Peeking leaves the device in place, so only the bytes of this record are consumed. If 750
    // data bytes are followed by CR LF, those two come back as a record of their own, which the
    // walk drops as too short.
    const QByteArray ahead = file.peek(kIrstaxRecordLength);
    const qsizetype end = ahead.indexOf("\r\n");
    const QByteArray bytes = file.read(end < 0 ? ahead.size() : end + 2);
    record = QString::fromLatin1(bytes);
    return !bytes.isEmpty();
}

bool IrstaxPayerAccepted(const QString& record, const QString& returnType, const QString& filerTin)
{
    // The type code is trimmed because a one-letter code fills two positions, while the TIN must
    // match exactly.
    return record.startsWith(u'A') && IrstaxIsYear(IrstaxStretch(record, 2, 5))
        && IrstaxStretch(record, 26, 27).trimmed() == returnType && IrstaxStretch(record, 12, 20) == filerTin;
}

TIrstaxCounts CountIrstaxRecords(QIODevice& file, const TIrstaxRun& run)
{
    TIrstaxCounts counts;
    IrstaxWalk(file, run, counts, [](const QString&) {});
    return counts;
}

int WriteIrstaxRecords(QIODevice& file, TTable& table, const TFormDescription& form, const TIrstaxRun& run)
{
    TIrstaxCounts counts;
    TIrstaxRun reading = run;
    reading.Step = nullptr; // the second pass's meter counts rows
    int posted = 0;
    IrstaxWalk(file, reading, counts, [&](QString record) {
        // The line end is removed before padding so it cannot be read as data; a short record then
        // reads as blanks up to position 750.
        if (record.endsWith(QStringLiteral("\r\n")))
            record.chop(2);
        record = record.leftJustified(kIrstaxRecordLength, u' ');
        // The row this record began never reaches the table.
        WriteRowOrCancel(table, [&] { IrstaxWriteRow(table, form, run, record); });
        ++posted;
        // Reached only once the row is in the table; a failing row leaves through the exception
        // and is not counted.
        if (run.Posted)
            run.Posted();
    });
    return posted;
}
