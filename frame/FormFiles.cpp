/*
 * Turns the records of a form's table into comma files, one line a record, through one shared
 * loop, FormFilesRun. Each public writer fills a TFormFilePass with a header, a skip test and a
 * line builder; the loop moves the table's cursor, and those functions read whatever record it
 * stands on. Field values go through FormFilesSafeValue, where TFormFileKind picks the text form.
 * The rest builds file names, the Restore filter, the stored export lists and the e-delivery tag
 * from plain strings.
 */
#include "frame/FormFiles.h"

#include "foundation/CsvWriter.h"
#include "foundation/FormTypeTable.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PartsProgressBar.h"
#include "foundation/RollForwardAvi.h"
#include "platform/DataSet.h"
#include "platform/Field.h"
#include "platform/RegSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <functional>

namespace {

// Integers, booleans and floats come out alike in all three kinds; strings, currency, dates and
// memos are where they differ.
enum class TFormFileKind { Backup, PrintAndMail, Export };

const QString kFormFilesDiskFull = QStringLiteral("Unable to write record. Disk may be full");
// Does two jobs: the text of a value that has no readable form, and the stored mark for "no list"
// in the export settings. A change here would also stop lists already stored as "?" from being
// recognised.
const QString kFormFilesUnknown = QStringLiteral("?");

// Letters A to Z only: the files are single-byte text and other programs
// compare them as such.
QString FormFilesUpperAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return result;
}

QString FormFilesLowerAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return result;
}

bool FormFilesIsScrambledColumn(const QString& name)
{
    // The whole name is matched, in any letter case: "TinType" qualifies, "RecipientTin" does not.
    const QString upper = FormFilesUpperAscii(name);
    return upper == u"TIN" || upper == u"TINTYPE" || upper == u"SSN" || upper == u"INSTIN";
}

// The shortest decimal of an amount, as the general float form writes it, but
// from the units themselves: 12345000 is 1234.5, 1 is 0.0001.
QString FormFilesGeneralAmount(TCurrency units)
{
    const bool negative = units < 0;
    // The most negative value has no positive counterpart, so one is added before the sign is
    // turned and again after, in unsigned: -5 becomes 4, then 5.
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    QString text = QString::number(magnitude / quint64(kCurrencyScale));
    // The remainder is padded to four digits before its trailing zeros go: 1 gives "0001", 5000
    // gives "5000" and then "5". Without the padding one unit would read as 0.1. A whole amount
    // loses all four digits and the point with them.
    QString fraction = QStringLiteral("%1").arg(magnitude % quint64(kCurrencyScale), 4, 10, QChar(u'0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return negative ? u'-' + text : text;
}

// "1,234.50", "-12.00": thousands separators and cents, half away from zero.
QString FormFilesGroupedAmount(TCurrency units)
{
    const bool negative = units < 0;
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    // Rounding works on the magnitude, so both signs round alike: 150 units give 2 cents and -150
    // give "-0.02".
    const quint64 cents = (magnitude + quint64(kUnitsPerCent) / 2) / quint64(kUnitsPerCent);
    QString whole = QString::number(cents / 100);
    // Commas go in from the right, so an insertion never shifts a position still to come:
    // "1234567" takes them at 4 and 1. "123" starts at 0 and takes none.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u',');
    const QString text = whole + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar(u'0'));
    // An amount that rounds to nothing drops its sign: -49 units give "0.00", not "-0.00".
    return negative && cents != 0 ? u'-' + text : text;
}

QString FormFilesDate(const TField& field, bool zeroIsEmpty)
{
    if (field.IsNull())
        return {};
    const QDate date = field.AsDate();
    // 30 December 1899 is day zero of the OLE date count, so it stands for a stored zero. With
    // zeroIsEmpty false it is written as 12/30/1899 and stays distinct from a null, which is
    // empty.
    if (!date.isValid() || (zeroIsEmpty && date == QDate(1899, 12, 30)))
        return {};
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString FormFilesText(const TField& field, TFormFileKind kind)
{
    QString text = field.AsString();
    switch (kind) {
    case TFormFileKind::Backup:
        // Scrambled columns return before any blank is changed or trimmed, so ScrambleText gets
        // the text just as the field gives it.
        if (FormFilesIsScrambledColumn(field.FieldName()))
            return ScrambleText(text, kBackupTinKey);
        // Comes before the trim, so a non-breaking space at either end is already a plain one when
        // TrimText sees it.
        NbspToSpace(text);
        return TrimText(text);
    case TFormFileKind::PrintAndMail:
        return FormFilesUpperAscii(TrimText(text));
    // Export passes the text on unchanged, neither trimmed nor upper-cased.
    case TFormFileKind::Export:
        break;
    }
    return text;
}

// A line break of any kind (CR LF, or the LF of this program's editors, or a
// lone CR) becomes "^~^~", so a memo never splits its backup line.
QString FormFilesBackupMemo(QString text)
{
    // The pair must go first: were the lone CR replaced before it, one CR LF would become two line
    // feeds and so two marks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("^~^~"));
}

// The value of one field by its type, as the type table of the files has it.
QString FormFilesValue(const TField& field, TFormFileKind kind, bool suppressZero)
{
    switch (field.DataType()) {
    case TFieldType::String:
        return FormFilesText(field, kind);
    case TFieldType::SmallInt:
    case TFieldType::Integer:
        return QString::number(field.AsInteger());
    case TFieldType::Boolean:
        return field.AsBoolean() ? QStringLiteral("X") : QString();
    case TFieldType::Float:
        // Fifteen significant digits keep binary noise out: 0.1 is written "0.1", not
        // "0.10000000000000001".
        return QString::number(field.AsFloat(), 'g', 15);
    case TFieldType::Currency: {
        const TCurrency units = field.AsCurrency();
        if (kind != TFormFileKind::PrintAndMail)
            return FormFilesGeneralAmount(units);
        // Only an exact zero is blanked; 49 units still give "0.00".
        if (units == 0 && suppressZero)
            return {};
        return FormFilesGroupedAmount(units);
    }
    case TFieldType::Date:
    case TFieldType::DateTime:
        return FormFilesDate(field, kind != TFormFileKind::Backup);
    case TFieldType::Memo:
        if (kind != TFormFileKind::Backup)
            return kFormFilesUnknown;
        return FormFilesBackupMemo(field.AsString());
    default:
        return kFormFilesUnknown;
    }
}

// A value that cannot be read falls back to what its type gives for "unreadable".
QString FormFilesSafeValue(const TField& field, TFormFileKind kind, bool suppressZero)
{
    try {
        return FormFilesValue(field, kind, suppressZero);
    } catch (const std::exception&) {
        // One unreadable field costs its own value, not the line or the file. An unreadable
        // currency gives "0.00" in every kind, even with suppressZero, which blanks only a zero
        // that was read.
        switch (field.DataType()) {
        case TFieldType::SmallInt:
        case TFieldType::Integer:
            return QStringLiteral("0");
        case TFieldType::Float:
        case TFieldType::Currency:
            return QStringLiteral("0.00");
        default:
            return kFormFilesUnknown;
        }
    }
}

QStringList FormFilesRecordValues(TDataSet& table, const QStringList& fields, TFormFileKind kind,
                                  bool suppressZero)
{
    QStringList values;
    values.reserve(fields.size());
    // Values follow the order of the names, which keeps them under the header. FieldByName runs
    // before FormFilesSafeValue enters its try block, so the fallback covers reading a field, not
    // finding it.
    for (const QString& name : fields)
        values << FormFilesSafeValue(table.FieldByName(name), kind, suppressZero);
    return values;
}

bool FormFilesFlag(TDataSet& table, const char* name)
{
    // A table without the column, or a null in it, counts as not flagged.
    TField* field = table.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() && field->AsBoolean();
}

// One pass of a writer: what it writes first, what it skips and what one record gives.
struct TFormFilePass {
    int ProgressMode = 0;
    QStringList Header;                     // none when empty
    // Left unset, nothing is excluded.
    std::function<bool()> Skip;             // true: excluded
    // Called with the cursor on the record to write. The writers' lambdas hold their arguments and
    // locals by reference, so a pass must not outlive the call that built it.
    std::function<QStringList()> Line;
};

// The loop the three writers share. The table's position is restored and the
// progress window finished whatever happens.
bool FormFilesRun(TDataSet& table, const TFormFileContext& context, const QString& fileName,
                  const TFormFilePass& pass)
{
    if (!table.Active())
        return false;
    TCsvWriter writer;
    // Opening comes before the bookmark and the progress window, so a failure here has neither to
    // put back.
    if (!writer.Open(fileName))
        ErrorAbort(kFormFilesDiskFull);

    // An empty table has no record to mark; hadRecord keeps the blank bookmark from being used
    // later.
    const bool hadRecord = !table.IsEmpty();
    const TBookmark place = hadRecord ? table.GetBookmark() : TBookmark();
    TRollForwardAvi* progress = context.Progress;
    if (progress) {
        progress->SetMode(pass.ProgressMode);
        progress->show();
        progress->ProgressBar->SetTotalParts(table.RecordCount());
    }

    // With no header nothing is written and the result is true; a failed header keeps the loop
    // from starting.
    bool written = pass.Header.isEmpty() || writer.WriteLine(pass.Header);
    int processed = 0;
    int excluded = 0;
    for (table.First(); written && !table.Eof(); table.Next()) {
        // Lets a click on Cancel be handled between records, so FCancelled can change just before
        // it is tested.
        QCoreApplication::processEvents();
        // Leaving here keeps written true, so a cancelled run closes its file normally and returns
        // true like a full one.
        if (progress && progress->FCancelled)
            break;
        if (pass.Skip && pass.Skip()) {
            ++excluded;
            continue;
        }
        ++processed;
        if (progress)
            progress->ProgressBar->IncPartsByOne();
        written = writer.WriteLine(pass.Line());
    }
    // Close stands first so that && cannot skip it after a failed line; its own failure counts as
    // a write failure too.
    written = writer.Close() && written;

    if (progress) {
        progress->FProcessed = processed;
        progress->FExcluded = excluded;
    }
    // Restored before the error branch below, so the cursor is back in place on failure as well.
    if (hadRecord && table.BookmarkValid(place))
        table.GotoBookmark(place);
    if (!written) {
        if (progress) {
            progress->FCancelled = true; // no completion box over the error
            progress->Finish();
        }
        ErrorAbort(kFormFilesDiskFull);
    }
    if (progress)
        progress->Finish();
    return true;
}

QStringList FormFilesPrintAndMailHeader(const QString& formName, const QStringList& fields)
{
    // These columns, and the optional ones after them under the same facts, must keep the order of
    // FormFilesFilerValues; a change in one needs the same change in the other.
    QStringList header{QStringLiteral("FormType"), QStringLiteral("FilerName1"),
                       QStringLiteral("FilerName2"), QStringLiteral("FilerStreet1"),
                       QStringLiteral("FilerStreet2"), QStringLiteral("FilerForeign"),
                       QStringLiteral("FilerStreet3"), QStringLiteral("FilerCity"),
                       QStringLiteral("FilerState"), QStringLiteral("FilerZip"),
                       QStringLiteral("FilerZipExt"), QStringLiteral("FilerTelephone"),
                       QStringLiteral("FilerTaxpayerID")};
    if (FormTypeHasFact(formName, FormTypePayerRtn))
        header << QStringLiteral("PayerRTN");
    if (FormTypeHasFact(formName, FormTypeFilerKind))
        header << QStringLiteral("PSEStatus") << QStringLiteral("EPFStatus");
    return header + fields;
}

QStringList FormFilesFilerValues(const TFormFileContext& context, const TFormFileFiler& filer)
{
    const auto up = [](const QString& text) { return FormFilesUpperAscii(text); };
    const auto mark = [](bool on) { return on ? QStringLiteral("X") : QString(); };
    const bool storedTelephone = FormTypeHasFact(context.FormName, FormTypeStoredTelephone);
    QStringList values{context.FormName, up(filer.Name1), up(filer.Name2), up(filer.Street1),
                       up(filer.Street2), mark(filer.Foreign), up(filer.Street3), up(filer.City),
                       up(filer.State), up(filer.Zip), up(filer.ZipExt),
                       storedTelephone ? filer.TelephoneForQuestions : filer.TelephoneLine,
                       FormatTaxpayerId(filer.TinType, filer.Tin, context.SuppressDashes)};
    if (FormTypeHasFact(context.FormName, FormTypePayerRtn))
        values << filer.Rtn;
    // The first mark fills PSEStatus. EPFStatus gets an X for either of the other two flags, so
    // the file does not tell them apart.
    if (FormTypeHasFact(context.FormName, FormTypeFilerKind))
        values << mark(filer.PaymentSettlementEntity)
               << mark(filer.PaymentFacilitator || filer.OtherThirdParty);
    return values;
}

} // namespace

bool WriteBackupFile(TDataSet& table, const TFormFileContext& context, const QString& fileName,
                     const QStringList& fields)
{
    TFormFilePass pass;
    pass.ProgressMode = TRollForwardAvi::ModeClientBackup;
    for (const QString& name : fields)
        pass.Header << FormFilesUpperAscii(name);
    pass.Skip = [&table] { return FormFilesFlag(table, "Void"); };
    // suppressZero matters only to print-and-mail currency; a zero amount is written here as "0".
    pass.Line = [&] { return FormFilesRecordValues(table, fields, TFormFileKind::Backup, false); };
    return FormFilesRun(table, context, fileName, pass);
}

bool WritePrintAndMailFile(TDataSet& table, const TFormFileContext& context,
                           const TFormFileFiler& filer, const QString& fileName,
                           const QStringList& fields, bool header)
{
    TFormFilePass pass;
    pass.ProgressMode = TRollForwardAvi::ModePrintAndMail;
    if (header)
        pass.Header = FormFilesPrintAndMailHeader(context.FormName, fields);
    // Nothing here sets Printed, so a second run writes the same records again unless they are
    // marked elsewhere.
    pass.Skip = [&table] { return FormFilesFlag(table, "Void") || FormFilesFlag(table, "Printed"); };
    // Built once before the loop, since the filer is the same on every line.
    const QStringList filerValues = FormFilesFilerValues(context, filer);
    pass.Line = [&] {
        return filerValues
            + FormFilesRecordValues(table, fields, TFormFileKind::PrintAndMail, context.SuppressZero);
    };
    return FormFilesRun(table, context, fileName, pass);
}

bool WriteExportFile(TDataSet& table, const TFormFileContext& context, const QString& fileName,
                     const QStringList& fields, bool header, bool includeVoids)
{
    TFormFilePass pass;
    pass.ProgressMode = TRollForwardAvi::ModeExport;
    if (header)
        pass.Header = fields + QStringList{QStringLiteral("ClientID"), QStringLiteral("FormID")};
    if (!includeVoids)
        pass.Skip = [&table] { return FormFilesFlag(table, "Void"); };
    // The client and form go after the chosen fields, matching the two names added to the header.
    pass.Line = [&] {
        return FormFilesRecordValues(table, fields, TFormFileKind::Export, false)
            + QStringList{context.ClientId, context.FormName};
    };
    return FormFilesRun(table, context, fileName, pass);
}

QString BackupFileName(const QString& clientId, const QString& formName, const QString& formCode)
{
    // Client "C1", form "1099-MISC" and code "7" give "FW2012_C1_1099-MISC.007";
    // RestoreDialogFilter looks for this prefix and extension.
    return QStringLiteral("FW2012_") + clientId + u'_' + formName + u'.' + PadLeftZeros(3, formCode);
}

QString PrintAndMailFileName(const QString& clientId, const QString& formCode)
{
    return PadLeftZeros(3, formCode) + u'_' + clientId + QStringLiteral(".txt");
}

QString ProposedExportFileName(const QString& clientId, const QString& formName)
{
    return QStringLiteral("FW2012 ") + clientId + u' ' + formName;
}

QStringList BackupFieldList(TDataSet& table)
{
    QStringList fields;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const TField& field = table.Fields(i);
        if (field.FieldKind() == TFieldKind::Data && field.DataType() != TFieldType::AutoInc)
            fields << field.FieldName();
    }
    return fields;
}

QString ExportListsSection(const QString& formName)
{
    return QStringLiteral("Export\\FW2012\\") + formName;
}

namespace {

QStringList FormFilesReadList(const RegSettings& settings, const QString& section,
                              const QString& name, const QStringList& fallback)
{
    const QString text = settings.ReadString(section, name, kFormFilesUnknown);
    // Both a missing value and a list stored empty read as "?", so either gives the fallback.
    if (text == kFormFilesUnknown || text.isEmpty())
        return fallback;
    QStringList values;
    SplitCsvLine(text, values);
    return values;
}

} // namespace

TExportLists ReadExportLists(const QString& formName, const TExportLists& defaults)
{
    const RegSettings settings;
    const QString section = ExportListsSection(formName);
    return {FormFilesReadList(settings, section, QStringLiteral("DstList"), defaults.Chosen),
            FormFilesReadList(settings, section, QStringLiteral("SrcList"), defaults.Available)};
}

void WriteExportLists(const QString& formName, const TExportLists& lists)
{
    RegSettings settings;
    const QString section = ExportListsSection(formName);
    // An empty list is stored as "none", so it is not read back as a list of one empty name.
    const auto text = [](const QStringList& list) {
        return list.isEmpty() ? kFormFilesUnknown : JoinCsvLine(list);
    };
    settings.WriteString(section, QStringLiteral("DstList"), text(lists.Chosen));
    settings.WriteString(section, QStringLiteral("SrcList"), text(lists.Available));
}

namespace {

// "*.00A" as a pattern that also takes "*.00a".
QString FormFilesAnyCase(const QString& text)
{
    QString pattern;
    for (QChar c : text) {
        const QString upper = FormFilesUpperAscii(QString(c));
        const QString lower = FormFilesLowerAscii(QString(c));
        // Characters without case, such as digits, the dot and the star, stay as they are, so the
        // star still works as a wildcard: "*.00A" gives "*.00[Aa]".
        pattern += upper == lower ? QString(c) : u'[' + upper + lower + u']';
    }
    return pattern;
}

} // namespace

QString RestoreDialogFilter(const QString& formName, const QString& formCode)
{
    const QString code = PadLeftZeros(3, formCode);
    // Qt parts the filters of a file dialog at ";;". For code "00A" the first pattern is
    // "[Ff][Ww]2012*.00[Aa]". Giving both arguments in one call keeps a "%2" inside a form name
    // from being replaced.
    return QStringLiteral("2012 %1 Backup files (%2)").arg(formName, FormFilesAnyCase(QStringLiteral("FW2012*.") + code))
        + QStringLiteral(";;Any %1 Backup file (%2)").arg(formName, FormFilesAnyCase(QStringLiteral("*.") + code));
}

bool EDeliveryReturnAPage(bool eDeliveryPort, int formTypeRow)
{
    return eDeliveryPort && FormTypeRow(formTypeRow).EDeliverable == u"1";
}

QString BuildEDeliveryTag(const TEDeliveryTagValues& values)
{
    // One missing part gives an empty tag, not one with a gap.
    if (values.EDeliverable == u"0" || values.Email.isEmpty() || values.RecipientTin.isEmpty()
        || values.FilerName.isEmpty() || values.FilerTin.isEmpty())
        return {};
    QString correction;
    // When both flags are set, CorrectedC wins.
    if (values.CorrectedC)
        correction = QStringLiteral(" CORR-C");
    else if (values.CorrectedG)
        correction = QStringLiteral(" CORR-G");
    QString filerName = values.FilerName;
    BlankInvalidNameChars(filerName);
    const QString caret = QStringLiteral("^");
    // With alias "FW2012", form "1099-MISC" and CorrectedG the tag reads ^^2012^1099-MISC
    // CORR-G^filer TIN^FILER NAME^recipient TIN^email^^, the name in capitals and the email in
    // small letters.
    return caret + caret + values.TaxYearAlias.right(4) + caret + values.FormName + correction + caret
        + values.FilerTin + caret + FormFilesUpperAscii(filerName) + caret + values.RecipientTin + caret
        + FormFilesLowerAscii(values.Email) + caret + caret;
}
