/*
 * Imports a comma-separated text file into a form's table in two passes. CheckImportFile goes
 * first: it refuses a line that does not fit the form and counts the lines, without writing
 * anything. WriteImportLines then stores the lines that pass the client filter, as new rows or
 * merged into existing ones when the run rolls up. Both take the layout from TextImportColumns,
 * and a column's position there is also its position in the split line, so the two lists must stay
 * parallel. Forms with OwnColumns take a separate path with their own row keys and hooks.
 */
#include "frame/TextImport.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>

#include "foundation/Errors.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PictureMask.h"
#include "foundation/StrTable.h"
#include "frame/FormDates.h"
#include "frame/FormTransaction.h"
#include "platform/GroupFiles.h"
#include "platform/Table.h"

namespace {

constexpr int kTextImportMostMccDigits = 4;

// Gives the position of a field among the columns, which is also its position in the split line. A
// form may lack the column, so callers test for -1 before they index fields with the result.
int TextImportColumnOf(const QList<TImportColumn>& columns, const char* field)
{
    for (int i = 0; i < columns.size(); ++i)
        if (qstrcmp(columns[i].Field, field) == 0)
            return i;
    return -1;
}

// The column of a reader; every line has one TIN column, the shared ones one TIN type column.
int TextImportReaderColumn(const QList<TImportColumn>& columns, TImportReader reader)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].Reader == reader)
            return i;
    throw EFwError(QStringLiteral("The import line has no column of its taxpayer id"));
}

int TextImportTinColumn(const QList<TImportColumn>& columns)
{
    return TextImportReaderColumn(columns, TImportReader::Tin);
}

bool TextImportIsMcc(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,4}$"));
    return text.size() <= kTextImportMostMccDigits && digits.match(text).hasMatch();
}

// The pattern rules out all but digits and one sign; toInt then rules out what overflows an int,
// so 99999999999 fails although it is all digits. The comma runs toInt first, so that ok is set
// before it is returned.
bool TextImportIsWhole(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    return whole.match(text).hasMatch() && (text.toInt(&ok), ok);
}

bool TextImportIsYearDate(TImportReader reader)
{
    return reader == TImportReader::YearDate || reader == TImportReader::YearEndDate;
}

// A tax year's date column: an empty one is the year's first or last day.
QDate TextImportYearDate(const TImportColumn& column, const QString& value)
{
    if (value.trimmed().isEmpty())
        return column.Reader == TImportReader::YearEndDate ? TaxYearEnd() : TaxYearStart();
    return ReadMonthDayYear(ImportDateText(value));
}

// The text a refusal quotes of a tax year's date column.
QString TextImportYearDateText(const TImportColumn& column, const QString& value)
{
    // A blank column is quoted as the day it stands for, so the message shows the dates that were
    // compared.
    return value.trimmed().isEmpty() ? FormDateText(TextImportYearDate(column, value)) : ImportDateText(value);
}

// One of the codes of the field's CodeList box, the text after each item's TAB.
bool TextImportIsBoxCode(const TFormDescription& form, const char* field, const QString& value)
{
    for (const TBoxRow& box : form.Boxes)
        if (box.Kind == TBoxKind::CodeList && qstrcmp(box.Field, field) == 0)
            for (const char* item : box.Items) {
                // Takes what follows the first TAB. An item without a TAB gives an empty code,
                // which is passed over so that an empty value matches nothing.
                const QString code = QString(QLatin1String(item)).section(u'\t', 1);
                if (!code.isEmpty() && value == code)
                    return true;
            }
    return false;
}

// Runs the form's own checks in their listed order, so the first that fails decides the message. A
// check whose column the layout lacks is passed over, and one that compares two columns does
// nothing without its second.
void TextImportLineChecks(const TFormDescription& form, const QList<TImportColumn>& columns,
                          const QStringList& fields)
{
    for (const TImportLineCheck& check : form.TextImport.LineChecks) {
        const int at = TextImportColumnOf(columns, check.Field);
        if (at < 0)
            continue;
        const QString& value = fields[at];
        const QString text = QLatin1String(check.Text);
        switch (check.Kind) {
        case TImportCheckKind::MerchantCode:
            if (!TextImportIsMcc(value.trimmed()))
                throw EBadImportData(text + value + u'"');
            break;
        case TImportCheckKind::CardConflict: {
            const int second = TextImportColumnOf(columns, check.Second);
            if (second >= 0 && value == u"X" && fields[second] == u"X")
                throw EBadImportData(text);
            break;
        }
        case TImportCheckKind::Required:
            if (value.isEmpty())
                throw EBadImportData(text);
            break;
        case TImportCheckKind::FirstIn:
            // Judges the first character alone: with AB allowed, B7 passes and C is refused. The
            // empty test must come first, since front needs a character.
            if (!value.isEmpty() && !QLatin1String(check.Allowed).contains(value.front()))
                throw EBadImportData(text + value);
            break;
        case TImportCheckKind::Date:
            if (!value.trimmed().isEmpty() && !ReadMonthDayYear(ImportDateText(value)).isValid())
                throw EBadImportData(text + ImportDateText(value) + QLatin1String(check.After));
            break;
        case TImportCheckKind::Whole:
            if (!value.trimmed().isEmpty() && !TextImportIsWhole(value.trimmed()))
                throw EBadImportData(text + value);
            break;
        case TImportCheckKind::Period: // once the dates are read (TextImportCheckPeriods)
            break;
        case TImportCheckKind::BothAmounts: {
            const int second = TextImportColumnOf(columns, check.Second);
            if (second >= 0 && ReadImportAmount(value) != 0 && ReadImportAmount(fields[second]) != 0)
                throw EBadImportData(text);
            break;
        }
        case TImportCheckKind::BoxCode:
            // An empty value is refused here, since TextImportIsBoxCode finds no match for it.
            if (!TextImportIsBoxCode(form, check.Field, value))
                throw EBadImportData(text + value);
            break;
        }
    }
}

// Cuts a text to the field's size; a field that reports no size takes it whole. Lookups cut their
// key the same way, so that they compare it with what was stored.
QString TextImportCut(const TField& field, const QString& value)
{
    return field.Size() > 0 ? value.left(field.Size()) : value;
}

// A column of a new row: everything but the amounts and the client id.
void TextImportStore(TTable& table, const TImportColumn& column, const QString& value,
                     const TTextImportRun& run)
{
    const QString name = QLatin1String(column.Field);
    switch (column.Reader) {
    case TImportReader::Text:
    case TImportReader::BoundedText:
    case TImportReader::ListedCode:
    case TImportReader::MaskedCode:
    case TImportReader::TaxYear:
    case TImportReader::TinType:
    case TImportReader::Tin: {
        TField& field = table.FieldByName(name);
        field.SetAsString(TextImportCut(field, column.Reader == TImportReader::Tin ? RemoveBlanks(value) : value));
        break;
    }
    case TImportReader::Flag:
        table.FieldByName(name).SetAsBoolean(value == u"X");
        break;
    case TImportReader::TwoFlagCode:
        // Both flags are written each time: 1 sets the first, 2 the second, and any other text
        // clears both.
        table.FieldByName(name).SetAsBoolean(value == u"1");
        table.FieldByName(QLatin1String(column.SecondFlag)).SetAsBoolean(value == u"2");
        break;
    case TImportReader::Zip:
        // Takes 5 characters from the left and 4 from the right, so 12345-6789 and 123456789 both
        // give 12345 and 6789. A text under 5 characters leaves Zip alone, and one under 9 empties
        // ZipExt.
        if (value.size() >= 5)
            table.FieldByName(QStringLiteral("Zip")).SetAsString(value.left(5));
        table.FieldByName(QStringLiteral("ZipExt")).SetAsString(value.size() >= 9 ? value.right(4) : QString());
        break;
    case TImportReader::Cfsp:
        if (run.IsCfspState && run.IsCfspState(value))
            table.FieldByName(name).SetAsString(value);
        break;
    case TImportReader::Whole: {
        bool ok = false;
        const int number = value.toInt(&ok);
        // Text that is no int leaves the field as the new row has it; StrictWhole below throws
        // instead.
        if (ok)
            table.FieldByName(name).SetAsInteger(number);
        break;
    }
    case TImportReader::StrictWhole:
        table.FieldByName(name).SetAsInteger(ReadImportWhole(value));
        break;
    case TImportReader::BoundedWhole: // the first pass refused every other text
        table.FieldByName(name).SetAsInteger(value.isEmpty() ? 0 : value.toInt());
        break;
    case TImportReader::Decimal:
        if (const std::optional<double> number = ReadImportDecimal(value))
            table.FieldByName(name).SetAsFloat(*number);
        break;
    case TImportReader::StrictDecimal:
        table.FieldByName(name).SetAsFloat(ReadImportStrictDecimal(value));
        break;
    case TImportReader::Date:
    case TImportReader::DateOrBlank:
    case TImportReader::DateOrKept: {
        // DateOrKept leaves the field untouched when the column is blank; the other two readers
        // clear it below.
        if (column.Reader == TImportReader::DateOrKept && value.trimmed().isEmpty())
            break;
        // The first pass refused every date that does not read.
        const QDate date = ReadMonthDayYear(ImportDateText(value));
        if (date.isValid())
            table.FieldByName(name).SetAsDate(date);
        else
            table.FieldByName(name).Clear();
        break;
    }
    case TImportReader::YearDate:
    case TImportReader::YearEndDate:
        table.FieldByName(name).SetAsDate(TextImportYearDate(column, value));
        break;
    // Amounts are added later, by TextImportWriteLine or TextImportOwnColumns, because they may
    // also go to a row that already exists. The client id is not stored from here.
    case TImportReader::Amount:
    case TImportReader::ClientId:
        break;
    }
}

// A new row's empty year of a year column takes the last year when its amount is not 0.
void TextImportDefaultYears(TTable& table, const QList<TImportColumn>& columns)
{
    // Reads the amounts from the row, so it must run after they have been added. A year already
    // given is kept, and a line whose amount is 0 keeps its empty year.
    for (const TImportColumn& column : columns) {
        if (column.Reader != TImportReader::TaxYear || !column.YearOf)
            continue;
        TField& year = table.FieldByName(QLatin1String(column.Field));
        if (year.AsString().trimmed().isEmpty() && table.FieldByName(QLatin1String(column.YearOf)).AsCurrency() != 0)
            year.SetAsString(QString::number(EarlierTaxYears().Last));
    }
}

void TextImportNewRowMarks(TTable& table, bool apartmentImported)
{
    for (const char* mark : {"CorrectedG", "CorrectedC", "Void"})
        table.FieldByName(QLatin1String(mark)).SetAsBoolean(false);
    table.FieldByName(QStringLiteral("Summary")).SetAsBoolean(true);
    table.FieldByName(QStringLiteral("Mag")).SetAsBoolean(true);
    // A form with an Apartment column has just stored it from the line, so emptying it here would
    // lose that value.
    if (!apartmentImported)
        table.FieldByName(QStringLiteral("Apartment")).SetAsString(QString());
}

// Inserts a row, or puts the first row of the TIN in edit for a rollup;
// true when a new row was begun.
bool TextImportBeginRow(TTable& table, const QString& tin, bool rollup)
{
    // A line without a TIN begins a new row even in a rollup; otherwise unrelated lines without
    // one would merge into a single row.
    if (rollup && !tin.isEmpty()) {
        table.SetIndexName(QStringLiteral("IX_TIN"));
        if (table.FindKey({tin})) {
            table.Edit();
            return false;
        }
    }
    table.Insert();
    return true;
}

// A roll-up of unique keys: true when a row already holds the line's key,
// compared without regard to case (the rows posted earlier in the run too).
bool TextImportKeyOnFile(TTable& table, const QList<TImportColumn>& columns, const QStringList& fields,
                         const TImportUniqueKey& key)
{
    const int column = TextImportColumnOf(columns, key.Field);
    const QString value = column >= 0 ? fields[column].trimmed() : QString();
    // A blank key matches nothing, so a line without one is appended even when such rows are on
    // file.
    if (value.isEmpty())
        return false;
    table.SetIndexName(QLatin1String(key.Index));
    return table.FindKey({TextImportCut(table.FieldByName(QLatin1String(key.Field)), value)});
}

void TextImportWriteLine(TTable& table, const QList<TImportColumn>& columns, const QStringList& fields,
                         const TFormDescription& form, const TTextImportRun& run)
{
    const QString tin = RemoveBlanks(fields[TextImportTinColumn(columns)]);
    // Unique keys are appended, never merged into the rows of their TIN.
    const bool rollup = run.Rollup && !form.TextImport.UniqueKey.Field && !form.TextImport.NeverRollsUp;
    const bool inserted = TextImportBeginRow(table, tin, rollup);
    // The line's columns and the marks go into a new row alone; a merge touches just the amounts
    // and the Replaced fields of the row it found.
    if (inserted) {
        for (int i = 0; i < columns.size(); ++i)
            TextImportStore(table, columns[i], fields[i], run);
        TextImportNewRowMarks(table, form.TextImport.ApartmentColumn);
    }
    // A line of 100.00 merged into a row of 250.00 leaves 350.00. Without AddAmountsOnRollup the
    // existing row's amounts stay as they are.
    if (inserted || form.TextImport.AddAmountsOnRollup)
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].Reader == TImportReader::Amount) {
                TField& field = table.FieldByName(QLatin1String(columns[i].Field));
                field.SetAsCurrency(field.AsCurrency() + ReadImportAmount(fields[i]));
            }
    if (inserted)
        TextImportDefaultYears(table, columns);
    // Runs for new and merged rows alike. An empty column does not erase what the row holds, and
    // an equal value is not written again.
    for (const char* name : form.TextImport.Replaced) {
        const int column = TextImportColumnOf(columns, name);
        TField& field = table.FieldByName(QLatin1String(name));
        const QString value = column >= 0 ? fields[column] : QString();
        if (!value.isEmpty() && value != field.AsString().trimmed())
            field.SetAsString(TextImportCut(field, value));
    }
    table.Post();
}


// The row of a rolled-up line of the form's own columns: the first key
// with a value is looked up as the table stores it; true when found.
bool TextImportFindOwnRow(TTextImportLine& line, const QList<TImportColumn>& columns,
                          std::span<const TImportRollupKey> keys)
{
    // The first key that has a value decides: when it finds no row, the later keys are not tried
    // and the line becomes a new row. With an id key listed before a name key, a line with an
    // unknown id is therefore not matched by name.
    for (const TImportRollupKey& key : keys) {
        QVariantList values = line.NameKey;
        // A key without a column searches by line.NameKey, which has to be filled beforehand.
        if (key.Column >= 0) {
            const QString value = line.Fields[key.Column].trimmed();
            if (value.isEmpty())
                continue;
            values = {TextImportCut(line.Table.FieldByName(QLatin1String(columns[key.Column].Field)), value)};
        }
        line.Table.SetIndexName(QLatin1String(key.Index));
        return line.Table.FindKey(values);
    }
    return false;
}

// Handles the columns of one use per call, so that TextImportWriteOwnLine can set the order of the
// uses and run the Place hook between them.
void TextImportOwnColumns(TTextImportLine& line, const QList<TImportColumn>& columns, TImportUse use)
{
    for (int i = 0; i < columns.size(); ++i) {
        const TImportColumn& column = columns[i];
        if (column.Use != use)
            continue;
        TField& field = line.Table.FieldByName(QLatin1String(column.Field));
        const QString& value = line.Fields[i];
        switch (use) {
        case TImportUse::NewOnly:
            TextImportStore(line.Table, column, value, line.Run);
            break;
        case TImportUse::FlagSetOnly:
            // Sets the flag and does not clear it: a merged line without an X leaves a mark made
            // by an earlier line.
            if (value.trimmed() == u"X")
                field.SetAsBoolean(true);
            break;
        case TImportUse::Added:
            // The sum is rounded, not the amount alone, so the field holds whole cents after the
            // line. A row of 1.01 with 0.005 added becomes 1.02, while one of 1.00 stays 1.00.
            field.SetAsCurrency(RoundToCentsHalfEven(field.AsCurrency() + ReadImportAmount(value)));
            break;
        case TImportUse::Replaces:
            if (!value.isEmpty() && value != field.AsString().trimmed())
                field.SetAsString(TextImportCut(field, value));
            break;
        case TImportUse::Placed:
            break;
        }
    }
}

QString TextImportOverflowLogLine(const TTextImportLine& line, int number)
{
    return QStringLiteral("FAILED TO IMPORT RECORD #") + QString::number(number) + QStringLiteral(": ") + line.LogName
           + QStringLiteral(", SSN ") + line.Table.FieldByName(QStringLiteral("TIN")).AsString();
}

// One line of a form's own columns; false when it found no place and its
// row was cancelled.
bool TextImportWriteOwnLine(TTextImportLine& line, const QList<TImportColumn>& columns, const TFormDescription& form,
                            int number, QString& logLine)
{
    const TTextImportHooks& hooks = form.TextImport.Hooks;
    // Runs before the lookup, which may need the line.NameKey that this hook can fill.
    if (hooks.Name)
        hooks.Name(line);
    line.Inserted = !(line.Run.Rollup && TextImportFindOwnRow(line, columns, form.TextImport.RollupKeys));
    if (line.Inserted) {
        line.Table.Insert();
        TextImportOwnColumns(line, columns, TImportUse::NewOnly);
        if (hooks.NewRow)
            hooks.NewRow(line);
    } else {
        line.Table.Edit();
    }
    TextImportOwnColumns(line, columns, TImportUse::FlagSetOnly);
    TextImportOwnColumns(line, columns, TImportUse::Added);
    if (hooks.Place)
        hooks.Place(line);
    TextImportOwnColumns(line, columns, TImportUse::Replaces);
    if (line.Overflow) {
        // The log line reads the TIN from the row, so it is built before Cancel drops the row's
        // values. Cancel also takes back the amounts added to an existing row.
        logLine = TextImportOverflowLogLine(line, number);
        line.Table.Cancel();
        return false;
    }
    line.Table.Post();
    return true;
}

} // namespace

// Rounds to whole cents, and an exact half goes to the even cent. With 100 units to a cent, 250
// units become 200 and 350 become 400. Working on the magnitude makes negative amounts mirror
// this: -350 becomes -400.
TCurrency RoundToCentsHalfEven(TCurrency units)
{
    const TCurrency sign = units < 0 ? -1 : 1;
    const TCurrency magnitude = units * sign;
    TCurrency cents = magnitude / kUnitsPerCent;
    const TCurrency rest = magnitude % kUnitsPerCent;
    if (rest * 2 > kUnitsPerCent || (rest * 2 == kUnitsPerCent && cents % 2 != 0))
        ++cents;
    return sign * cents * kUnitsPerCent;
}

// Writes the lines as Latin-1 with CRLF ends, replacing the contents of an earlier file. Once a
// step fails, written stays false, the later steps are skipped and the function throws at the end.
void WriteOverflowFile(const QString& path, const QStringList& lines)
{
    QFile file(path);
    // Created for the owner and the group only; a file left from before is narrowed first.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    written = written && SetGroupMode(file);
    for (const QString& line : lines)
        written = written && file.write((line + QStringLiteral("\r\n")).toLatin1()) >= 0;
    // Buffered data can still fail to reach the file at the flush, so it counts as a step too.
    written = written && file.flush();
    if (!written)
        throw EFwError(file.errorString());
}

namespace {
} // namespace

// The result fixes the layout of a line: the number of values CheckImportLine demands and the
// position of each. OwnColumns, if present, replace the shared set entirely; otherwise the form's
// extra columns follow the shared ones. The client id is read from the last value of a line, so
// the list has to end with its column.
QList<TImportColumn> TextImportColumns(const TFormDescription& form)
{
    QList<TImportColumn> columns;
    if (!form.TextImport.OwnColumns.empty()) {
        for (const TImportColumn& column : form.TextImport.OwnColumns)
            columns << column;
        return columns;
    }
    // The shared columns the table has, in their order: a table without CFSP or an account has no column for it.
    for (const TImportColumn& column : RecipientImportColumns()) {
        if (HasColumn(form, column.Field))
            columns << column;
        // Stands directly behind Street3, so on such forms the later shared columns move one
        // position on.
        if (form.TextImport.ApartmentColumn && qstrcmp(column.Field, "Street3") == 0)
            columns << TImportColumn{"Apartment", TImportReader::Text};
    }
    for (const TImportColumn& column : form.TextImport.Columns)
        columns << column;
    return columns;
}

// Reads as Latin-1, one character per byte, and takes off line ends in any mix of CR and LF. An
// empty line still returns true, so it is counted and checked; false means the end of the file.
bool ReadImportLine(QIODevice& file, QString& line)
{
    if (file.atEnd())
        return false;
    QByteArray bytes = file.readLine();
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    line = QString::fromLatin1(bytes);
    return true;
}

// Builds the amount in integer units of four decimals, with no floating point on the way. For
// 12.34567 the fraction digits are 34567: 3456 is added to the 12 whole, then one unit for the 7,
// which makes 12.3457. An empty text, a lone sign or a lone point is refused, while .5 and 5. are
// amounts.
TCurrency ReadImportAmount(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = number.match(text);
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    // Beyond 14 whole digits an amount no longer fits the money type.
    if (!match.hasMatch() || (whole.isEmpty() && fraction.isEmpty()) || whole.size() > 14)
        throw EFwError(QStringLiteral("'") + text + QStringLiteral("' is not a valid amount"));
    // Padding with zeros gives five digits to read however short the fraction is: 5 becomes 50000,
    // so .5 counts as 5000 units. Digits past the fifth are dropped and do not affect the
    // rounding.
    const QString digits = (fraction + QStringLiteral("00000")).left(5);
    qint64 units = whole.toLongLong() * kCurrencyScale + digits.left(4).toLongLong();
    if (digits.at(4) >= u'5')
        ++units; // the fifth decimal rounds half away from zero
    return match.captured(1) == u"-" ? -units : units;
}

// Refuses text that is not digits with an optional sign, and also a number that overflows an int:
// ok is false in both cases.
int ReadImportWhole(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const int whole = number.match(text).hasMatch() ? text.toInt(&ok) : 0;
    if (!ok)
        throw EFwError(QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
    return whole;
}

// Takes plain decimals such as 5, 5. and .5, but no exponent, no blanks and no lone point. Text
// that fails gives nullopt, leaving the caller to skip it, as the Decimal reader does, or to
// refuse it.
std::optional<double> ReadImportDecimal(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

double ReadImportStrictDecimal(const QString& text)
{
    const std::optional<double> number = ReadImportDecimal(text.trimmed());
    if (!number)
        throw EFwError(QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value"));
    return *number;
}

// A blank gives an invalid date where blankAllowed is set. Blank means no characters at all here,
// so a caller trims first when spaces should count as blank. Text that does not read is refused,
// and so is a date past DateBoxLast unless anyLatest is set; that last day itself passes.
QDate ReadImportDate(const QString& column, bool blankAllowed, int lineNumber, bool anyLatest)
{
    if (blankAllowed && column.isEmpty())
        return {};
    const QString text = ImportDateText(column);
    const QDate date = ReadMonthDayYear(text);
    if (!date.isValid())
        throw EBadImportData(QStringLiteral("'") + text + QStringLiteral("' is not a valid date"));
    if (!anyLatest && date > DateBoxLast())
        ErrorAbortFmt(QStringLiteral("Date %s on record %d exceeds maximum %s"),
                      {text, lineNumber, FormDateText(DateBoxLast())});
    return date;
}

namespace {

void TextImportCheckDates(const QList<TImportColumn>& columns, const QStringList& fields, int lineNumber)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].Reader == TImportReader::Date || columns[i].Reader == TImportReader::DateOrBlank
            || columns[i].Reader == TImportReader::DateOrKept)
            ReadImportDate(columns[i].Reader == TImportReader::DateOrKept ? fields[i].trimmed() : fields[i],
                           columns[i].Reader != TImportReader::Date, lineNumber,
                           columns[i].AnyLatestDate);
}

// A strict number column reads as one; an empty one does not.
void TextImportCheckDecimals(const QList<TImportColumn>& columns, const QStringList& fields)
{
    // Makes the test ReadImportStrictDecimal makes in the second pass, so such a line is refused
    // before a row is begun.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].Reader == TImportReader::StrictDecimal && !ReadImportDecimal(fields[i].trimmed()))
            throw EBadImportData(QStringLiteral("'") + fields[i] + QStringLiteral("' is not a valid floating point value"));
}

// A year column holds a whole number of the earlier tax years, or 0; an
// empty one passes as the last of them.
void TextImportCheckYears(const QList<TImportColumn>& columns, const QStringList& fields)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].Reader != TImportReader::TaxYear)
            continue;
        const TYearRange years = EarlierTaxYears();
        // An empty year is judged as the last earlier year, so it passes here;
        // TextImportDefaultYears may fill it in later.
        const QString text = fields[i].trimmed().isEmpty() ? QString::number(years.Last) : fields[i];
        bool ok = false;
        const int year = number.match(text.trimmed()).hasMatch() ? text.trimmed().toInt(&ok) : 0;
        if (!ok)
            throw EBadImportData(QStringLiteral("Cannot validate tax year: ") + text);
        // With earlier years 2008 to 2011, both 2008 and 0 pass while 2012 is refused.
        if (year != 0 && (year < years.First || year > years.Last))
            throw EBadImportData(
                QStringLiteral("Tax year %1 is out of range %2 - %3").arg(text).arg(years.First).arg(years.Last));
    }
}

// A limited whole number lies between 0 and its column's most; one that does
// not read at all is left to the second pass's conversion error.
void TextImportCheckRanges(const QList<TImportColumn>& columns, const QStringList& fields, int lineNumber)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    for (int i = 0; i < columns.size(); ++i) {
        // A Most of 0 or less means that the column has no limit.
        if (columns[i].Reader != TImportReader::StrictWhole || columns[i].Most <= 0 || !number.match(fields[i]).hasMatch())
            continue;
        bool ok = false;
        const qint64 value = fields[i].toLongLong(&ok);
        if (!ok || value < 0 || value > columns[i].Most)
            throw EBadImportData(QStringLiteral("%1 %2 on record %3 is outside 0 to %4")
                                     .arg(QLatin1String(columns[i].Field), fields[i])
                                     .arg(lineNumber)
                                     .arg(columns[i].Most));
    }
}

// A bounded text is blank or reads as a whole number from 0 to its most; the
// refusal quotes the column as it stands.
void TextImportCheckBoundedText(const TImportColumn& column, const QString& value)
{
    if (value.trimmed().isEmpty())
        return;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok || number < 0 || number > column.Most)
        throw EBadImportData(QLatin1String(column.Refused) + value);
}

// A bounded column is empty or a whole number from 0 to its most.
void TextImportCheckBounded(const QList<TImportColumn>& columns, const QStringList& fields)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].Reader == TImportReader::BoundedText) {
            TextImportCheckBoundedText(columns[i], fields[i]);
            continue;
        }
        if (columns[i].Reader != TImportReader::BoundedWhole || fields[i].isEmpty())
            continue;
        // The pattern allows no sign, so -1 fails here and no lower bound needs testing. ok then
        // takes the result of the conversion, so a number too long for 64 bits is refused too.
        bool ok = digits.match(fields[i]).hasMatch();
        const qint64 value = ok ? fields[i].toLongLong(&ok) : 0;
        if (!ok || value > columns[i].Most)
            throw EBadImportData(QLatin1String(columns[i].Refused) + u'"' + fields[i] + u'"');
    }
}

// A code column holds nothing or an item of its field's Codes box, in any case.
void TextImportCheckCodes(const TFormDescription& form, const QList<TImportColumn>& columns,
                          const QStringList& fields)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].Reader != TImportReader::ListedCode || fields[i].isEmpty())
            continue;
        bool listed = false;
        // A column whose field has no Codes box leaves listed false, so a value in it is refused.
        for (const TBoxRow& box : form.Boxes)
            if (box.Kind == TBoxKind::Codes && qstrcmp(box.Field, columns[i].Field) == 0)
                for (const char* item : box.Items)
                    listed = listed || fields[i].compare(QLatin1String(item), Qt::CaseInsensitive) == 0;
        if (!listed)
            throw EBadImportData(QLatin1String(form.TextImport.CodeRefused) + fields[i]);
    }
}

// A masked code column holds nothing or a whole text its box's mask takes.
void TextImportCheckMasked(const TFormDescription& form, const QList<TImportColumn>& columns,
                           const QStringList& fields)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].Reader != TImportReader::MaskedCode || fields[i].isEmpty())
            continue;
        for (const TBoxRow& box : form.Boxes) {
            if (qstrcmp(box.Field, columns[i].Field) != 0 || !box.Mask || !*box.Mask)
                continue;
            // Fit works on a copy, which it may alter. A text the mask would have to change is
            // refused as well, because the row is stored from the line and not from the fitted
            // copy.
            QString fitted = fields[i];
            const bool taken = TPictureMask(QLatin1String(box.Mask)).Fit(fitted) == TPictureMask::TFit::Complete;
            if (!taken || fitted != fields[i])
                throw EBadImportData(QString::fromLatin1(columns[i].Refused).arg(fields[i], QLatin1String(box.Mask)));
        }
    }
}

// A tax year's date column holds a date of that year, or nothing.
void TextImportCheckYearDates(const TFormDescription& form, const QList<TImportColumn>& columns,
                              const QStringList& fields)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (!TextImportIsYearDate(columns[i].Reader))
            continue;
        // A blank column stands for a day of the tax year and so passes; the year test catches a
        // date that reads but belongs to another year.
        const QDate date = TextImportYearDate(columns[i], fields[i]);
        if (!date.isValid() || date.year() != FormTaxYear())
            throw EBadImportData(LoadStrFmt(form.TextImport.YearDateRefusedId,
                                            {ImportDateText(fields[i]), QString::number(FormTaxYear())}));
    }
}

// A period's first day after its last refuses the line; both columns read.
void TextImportCheckPeriods(std::span<const TImportLineCheck> checks, const QList<TImportColumn>& columns,
                            const QStringList& fields)
{
    for (const TImportLineCheck& check : checks) {
        if (check.Kind != TImportCheckKind::Period)
            continue;
        const int from = TextImportColumnOf(columns, check.Field);
        const int to = TextImportColumnOf(columns, check.Second);
        if (from < 0 || to < 0)
            continue;
        // Equal days pass. A blank side counts as the day its column's reader gives it, so a
        // period with a blank YearEndDate runs to the end of the year. The comparison needs valid
        // dates, which is why CheckImportLine runs TextImportCheckYearDates before this.
        if (TextImportYearDate(columns[to], fields[to]) < TextImportYearDate(columns[from], fields[from]))
            throw EBadImportData(QLatin1String(check.Text) + TextImportYearDateText(columns[from], fields[from])
                                 + QStringLiteral(" to ") + TextImportYearDateText(columns[to], fields[to]) + u'?');
    }
}

} // namespace

void CheckImportLine(const TFormDescription& form, const QStringList& fields, int lineNumber)
{
    const QList<TImportColumn> columns = TextImportColumns(form);
    if (fields.size() != columns.size()) {
        if (lineNumber == 1)
            throw EBadImportFile(LoadStr(1023));
        throw EBadImportData(LoadStr(1022));
    }
    if (!form.TextImport.OwnColumns.empty()) {
        // A line of its own columns has no TIN type: an SSN or nothing.
        const QString tin = RemoveBlanks(fields[TextImportTinColumn(columns)]);
        if (!tin.isEmpty() && tin.size() != 9)
            throw EBadImportData(QStringLiteral("Invalid Social Security # ") + tin);
        TextImportCheckDates(columns, fields, lineNumber);
        TextImportCheckYears(columns, fields);
        TextImportCheckRanges(columns, fields, lineNumber);
        return;
    }
    const QString type = fields[TextImportReaderColumn(columns, TImportReader::TinType)];
    if (form.TextImport.TinTypeChecked && type != u"SSN" && type != u"EIN" && type != u"N/A")
        throw EBadImportData(LoadStrFmt(1024, {type}));
    const QString tin = RemoveBlanks(fields[TextImportTinColumn(columns)]);
    // N/A must come without a TIN, and another type with 9 characters once the blanks are gone:
    // 123 45 6789 counts as 9. Without TinTypeChecked an unlisted type still needs its 9.
    if ((type == u"N/A" && !tin.isEmpty()) || (type != u"N/A" && tin.size() != 9))
        throw EBadImportData(LoadStrFmt(1025, {type, tin}));
    // The order decides which fault of a line is reported. Year dates must be checked before the
    // periods that compare them.
    TextImportLineChecks(form, columns, fields);
    TextImportCheckDates(columns, fields, lineNumber);
    TextImportCheckDecimals(columns, fields);
    TextImportCheckYearDates(form, columns, fields);
    TextImportCheckPeriods(form.TextImport.LineChecks, columns, fields);
    TextImportCheckYears(columns, fields);
    TextImportCheckRanges(columns, fields, lineNumber);
    TextImportCheckBounded(columns, fields);
    TextImportCheckCodes(form, columns, fields);
    TextImportCheckMasked(form, columns, fields);
}

// The first pass: checks the file to its end or to the first line that throws. counts starts from
// zero on each call. clientId must come in upper case to match, because the id read from the line
// is raised before the comparison.
void CheckImportFile(QIODevice& file, const TFormDescription& form, const QString& clientId,
                     TTextImportCounts& counts)
{
    counts = {};
    QString line;
    QStringList fields;
    while (ReadImportLine(file, line)) {
        SplitCsvLine(line, fields);
        ++counts.Lines;
        CheckImportLine(form, fields, counts.Lines);
        // Taking the last value needs a list that is not empty, which CheckImportLine has just
        // made sure of.
        const QString id = fields.last().trimmed();
        if (id.toUpper() == clientId)
            ++counts.ClientLines;
        if (!id.isEmpty())
            counts.HasClientIds = true;
    }
}

// The second pass: reads from the device's current position, so one that CheckImportFile has read
// to its end must be set back first. The result counts the lines written, merged ones included;
// lines that were filtered out, skipped for a known key or cancelled for overflow are not in it.
int WriteImportLines(QIODevice& file, TTable& table, const TFormDescription& form, const TTextImportRun& run)
{
    const QList<TImportColumn> columns = TextImportColumns(form);
    const bool own = !form.TextImport.OwnColumns.empty();
    const int tinColumn = TextImportTinColumn(columns);
    int posted = 0;
    int number = 0;
    QString line;
    QStringList fields;
    while (ReadImportLine(file, line)) {
        if (run.Step)
            run.Step();
        // Counts filtered and skipped lines too, so the number in an overflow report is the line's
        // place in the file.
        ++number;
        SplitCsvLine(line, fields);
        // The first pass checked every line; a file changed since is refused.
        if (fields.size() != columns.size())
            throw EBadImportData(LoadStr(1022));
        if (run.FilterByClient && fields.last().trimmed().toUpper() != run.ClientId)
            continue;
        if (own) {
            // Blanks are taken out before the row is built, so the own-column path looks up and
            // stores the same form of the TIN.
            fields[tinColumn] = RemoveBlanks(fields[tinColumn]);
            TTextImportLine row{table, fields, run};
            bool placed = false;
            QString logLine;
            // The row this line began never reaches the table.
            WriteRowOrCancel(table, [&] { placed = TextImportWriteOwnLine(row, columns, form, number, logLine); });
            if (!placed) {
                if (run.Overflowed)
                    run.Overflowed(number, line, logLine);
                continue;
            }
        } else {
            const TImportUniqueKey& key = form.TextImport.UniqueKey;
            // Without a rollup the key is not looked up, and a line whose key is on file is
            // appended.
            if (run.Rollup && key.Field && TextImportKeyOnFile(table, columns, fields, key)) {
                if (run.Skipped)
                    run.Skipped();
                continue;
            }
            WriteRowOrCancel(table, [&] { TextImportWriteLine(table, columns, fields, form, run); });
        }
        ++posted;
        if (run.Posted)
            run.Posted();
    }
    return posted;
}
