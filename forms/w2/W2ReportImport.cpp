/*
 * Imports W-2s from a wage report of fixed-length records in two passes over the same file. Both
 * go through W2ReportWalk, which lets records through only while the latest RE is that of the
 * filer, so counting and writing select the same ones. The first pass counts, the user then
 * chooses whether amounts come along, and the second pass inserts a row for each RW. An RO or RS
 * carries no link to its employee but its place in the file: it is added to the row posted last,
 * so the table must stay on that row between records.
 */
#include "forms/w2/W2ReportImport.h"

#include <QDialog>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

#include "efile/Efw2Layout.h"
#include "forms/w2/W2Efile.h"
#include "forms/w2/uW2REPORT.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "foundation/SeedData.h"
#include "foundation/WaitCursor.h"
#include "frame/FormTransaction.h"
#include "platform/Abort.h"
#include "platform/Table.h"

namespace {

using W2F = TEfw2Fields;

constexpr int kW2ReportReadingThreshold = 500;
constexpr int kW2ReportImportingThreshold = 200;

const QString kW2ReportReadFailed = QStringLiteral("%s\r\n\r\nFile could not be read");

// Other programs put the employee's control number here; the layout leaves it blank.
constexpr int kW2ReportControlPosition = 490;
constexpr int kW2ReportControlWidth = 10;
// The uncollected tax on tips of codes A and B is 4.2% and 1.45% of the
// wages, so a total U splits as U x 420 / 565 and U x 145 / 565.
constexpr qint64 kW2ReportTipTaxParts[] = {420, 145};
// The sum of the two parts. The fractions of the two shares therefore add up to a whole unit or to
// nothing, and as neither is a half, one rounds up and the other down: the rounded shares of a
// positive total always add up to it.
constexpr qint64 kW2ReportTipTaxWhole = 565;

// An employee's texts, read trimmed.
struct TW2ReportText {
    // Serves as a key only: it finds the field in the layout through Efw2FieldOf, and no
    // TEfw2Fields object is filled during the import.
    TFixedText W2F::* Member;
    const char* Column;
};

constexpr TW2ReportText kW2ReportTexts[] = {
    {&W2F::EmployeeFirstName, "FirstName"},
    {&W2F::EmployeeLastName, "LastName"},
    {&W2F::EmployeeSuffix, "Suffix"},
    {&W2F::EmployeeLocationAddress, "Street2"},
    {&W2F::EmployeeDeliveryAddress, "Street"},
    {&W2F::EmployeeCity, "City"},
    {&W2F::EmployeeState, "State"},
    {&W2F::EmployeeZip, "Zip"},
    {&W2F::EmployeeZipExt, "ZipExt"},
    {&W2F::EmployeeForeignState, "ForeignState"},
    {&W2F::EmployeeForeignPostalCode, "ForeignPostalCode"},
    {&W2F::EmployeeCountryCode, "CountryCode"},
};

struct TW2ReportFlag {
    bool W2F::* Member;
    const char* Column;
};

constexpr TW2ReportFlag kW2ReportFlags[] = {
    {&W2F::StatutoryEmployee, "StatutoryEmployee"},
    {&W2F::RetirementPlan, "RetirementPlan"},
    {&W2F::ThirdPartySickPay, "ThirdPartySickPay"},
};

// A territory's wages and tax: Puerto Rico's total subject to its tax and
// its tax, or those of the other four.
struct TW2ReportTerritory {
    // Each letter is a complete tax code, so "VGSN" lists four of them.
    const char* Codes;
    TEfw2Amount Wages;
    TEfw2Amount Federal;
};

constexpr TW2ReportTerritory kW2ReportTerritories[] = {
    {"P", {TEfw2Amount::Ro, 10, -1, false}, {TEfw2Amount::Ro, 14}},
    {"VGSN", {TEfw2Amount::Ro, 16}, {TEfw2Amount::Ro, 17}},
};

// Layout positions count from one and mid() from zero. Blanks are kept, so a comparison with the
// result must allow for the full width of the field.
QString W2ReportStretch(const QString& record, const TEfw2Field& field)
{
    return record.mid(field.Position - 1, field.Width);
}

QString W2ReportText(const QString& record, TEfw2Type type, const TEfw2Member& member)
{
    return W2ReportStretch(record, Efw2FieldOf(type, member)).trimmed();
}

// CentsFieldToFixed gets the position as the layout gives it, counted from one, without the
// subtraction that mid() needs.
TCurrency W2ReportMoney(const QString& record, const TEfw2Field& field)
{
    return CentsFieldToFixed(record, field.Position, field.Width);
}

TField& W2Column(TTable& table, const char* column) { return table.FieldByName(QLatin1String(column)); }

// A field read as it stands; one of blanks holds nothing.
void W2ReportStoreAsRead(TTable& table, const char* column, const QString& stretch)
{
    // Skipping a blank field leaves the column as it was, so a value that NewRow put there stays.
    if (!stretch.trimmed().isEmpty())
        W2Column(table, column).SetAsString(stretch);
}

// The code and amount into the first box 12 slot without a code; an amount
// that is not positive, or a fifth code, is dropped.
void AddReportedBox12(TTable& table, const char* code, TCurrency amount)
{
    if (amount <= 0)
        return;
    for (const TW2Box12Slot& slot : W2Box12Slots()) {
        // The code alone decides whether a slot is taken. The same code reported twice takes two
        // slots; its amounts are not added together.
        if (!W2Column(table, slot.Code).AsString().trimmed().isEmpty())
            continue;
        W2Column(table, slot.Code).SetAsString(QLatin1String(code));
        W2Column(table, slot.Amount).SetAsCurrency(amount);
        return;
    }
}

// A share rounded to the nearest unit; the whole is odd, so never a half.
// Nothing of an amount that is not positive reaches box 12.
TCurrency W2ReportShare(TCurrency total, qint64 part)
{
    if (total <= 0)
        return 0;
    // Adding half the divisor before the division rounds to the nearest unit. A total of 1000
    // gives (840000 + 565) / 1130 = 743 for the part 420 and (290000 + 565) / 1130 = 257 for the
    // part 145, together 1000 again.
    return (2 * total * part + kW2ReportTipTaxWhole) / (2 * kW2ReportTipTaxWhole);
}

void W2ReportReadAmounts(TTable& table, const QString& record)
{
    // The Index of a layout amount is the subscript into this list, so the two must keep the same
    // order.
    const std::span<const TW2EfileAmount> sources = W2EfileRwAmounts();
    for (const TEfw2Field& field : Efw2Fields(TEfw2Type::RW)) {
        const auto* amount = std::get_if<TEfw2Amount>(&field.Member);
        if (field.Kind != TEfw2Kind::Money || !amount)
            continue;
        const TW2EfileAmount& source = sources[size_t(amount->Index)];
        const TCurrency value = W2ReportMoney(record, field);
        // An amount with a column of its own is stored even when zero. The coded ones go to box 12
        // in the order of the layout's fields, which decides which are left out when there are
        // more than the slots hold.
        if (source.Field)
            W2Column(table, source.Field).SetAsCurrency(value);
        else if (source.Code)
            AddReportedBox12(table, source.Code, value);
    }
    // Only "1" sets a flag; a blank or any other character clears it.
    for (const TW2ReportFlag& flag : kW2ReportFlags)
        W2Column(table, flag.Column)
            .SetAsBoolean(W2ReportStretch(record, Efw2FieldOf(TEfw2Type::RW, flag.Member)) == u"1");
}

// An RW: the employee, always, and with the amounts his wages, box 12 and box 13.
void W2ReportReadEmployee(TTable& table, const QString& record, bool amounts)
{
    const QString ssn = W2ReportStretch(record, Efw2FieldOf(TEfw2Type::RW, &W2F::EmployeeSsn));
    if (ssn != u"000000000")
        W2ReportStoreAsRead(table, "TIN", ssn);
    // Trimmed before the cut, so a leading blank in the field cannot become the initial.
    W2Column(table, "MiddleInitial")
        .SetAsString(W2ReportText(record, TEfw2Type::RW, &W2F::EmployeeMiddleName).left(1));
    // Unlike the fields stored as read, these are written even when blank, and so replace whatever
    // NewRow put in the columns.
    for (const TW2ReportText& text : kW2ReportTexts)
        W2Column(table, text.Column).SetAsString(W2ReportText(record, TEfw2Type::RW, text.Member));
    // Must follow the loop above, which fills CountryCode from this record.
    W2Column(table, "Foreign").SetAsBoolean(!W2Column(table, "CountryCode").AsString().trimmed().isEmpty());
    // W2ReportFreeLine takes a line with a state in it as used, so a state preset by NewRow must
    // not remain here when the first RS comes.
    W2Column(table, "State1").SetAsString(QString());
    // Position 490 becomes offset 489, and the ten characters run through position 499.
    W2ReportStoreAsRead(table, "Control", record.mid(kW2ReportControlPosition - 1, kW2ReportControlWidth));
    if (amounts)
        W2ReportReadAmounts(table, record);
}

// Tells which amounts the general loop of W2ReportReadOptional must leave alone; the step after
// that loop picks the territory's fields by itself.
bool W2ReportIsTerritoryOnly(TW2EfileZero zero)
{
    return zero == TW2EfileZero::OnlyPuertoRico || zero == TW2EfileZero::OnlyOtherTerritory
        || zero == TW2EfileZero::Always;
}

// An RO: allocated tips and box 12, and a territory's wages and tax.
void W2ReportReadOptional(TTable& table, const QString& record, const QString& taxCode)
{
    const std::span<const TW2EfileAmount> sources = W2EfileRoAmounts();
    for (const TEfw2Field& field : Efw2Fields(TEfw2Type::RO)) {
        const auto* amount = std::get_if<TEfw2Amount>(&field.Member);
        if (field.Kind != TEfw2Kind::Money || !amount)
            continue;
        const TCurrency value = W2ReportMoney(record, field);
        if (amount->Plus >= 0) { // codes A and B share the field
            // The order matters: Index goes with the part 420 and Plus with 145, as in
            // kW2ReportTipTaxParts. A field of 565 units gives 420 to the first code and 145 to
            // the second.
            const int codes[] = {amount->Index, amount->Plus};
            for (int i = 0; i < 2; ++i)
                AddReportedBox12(table, sources[size_t(codes[i])].Code, W2ReportShare(value, kW2ReportTipTaxParts[i]));
            continue;
        }
        const TW2EfileAmount& source = sources[size_t(amount->Index)];
        if (W2ReportIsTerritoryOnly(source.Zero))
            continue;
        if (source.Code)
            AddReportedBox12(table, source.Code, value);
        else if (source.Field)
            W2Column(table, source.Field).SetAsCurrency(value);
    }
    const QString code = taxCode.trimmed();
    for (const TW2ReportTerritory& territory : kW2ReportTerritories) {
        // The size is tested first because at(0) needs a character. An empty or longer tax code
        // matches no territory, and the wages of the RW stay.
        if (code.size() != 1 || !QLatin1StringView(territory.Codes).contains(code.at(0)))
            continue;
        // Replaces the wages, and the next line the tax, that the RW stored in the same columns.
        W2Column(table, "Wages").SetAsCurrency(W2ReportMoney(record, Efw2FieldOf(TEfw2Type::RO, territory.Wages)));
        W2Column(table, "Federal").SetAsCurrency(W2ReportMoney(record, Efw2FieldOf(TEfw2Type::RO, territory.Federal)));
    }
}

// The state of an RS: the fixed list's entry of the numeric code at 274-275,
// else of the one at 3-4; empty when neither is a state's.
QString W2ReportState(const QString& record)
{
    const std::span<const TEfw2Field> fields = Efw2Fields(TEfw2Type::RS);
    // Two fields of the RS share the member StateFips, so they are told apart by walking the
    // layout. Going backwards tries the later one first.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
        const auto* member = std::get_if<QString W2F::*>(&field->Member);
        if (!member || *member != &W2F::StateFips)
            continue;
        const QString code = W2ReportStretch(record, *field);
        // Rows of the list without a numeric code are passed over. A code that matches no row
        // sends the search on to the earlier field.
        for (const TStateRow& state : StateRows())
            if (*state.FIPSCode && code == QLatin1String(state.FIPSCode))
                return QLatin1String(state.Id);
    }
    return QString();
}

// The first state line without a state; nullptr when both are taken.
const TW2StateLine* W2ReportFreeLine(TTable& table)
{
    for (const TW2StateLine& line : W2StateLines())
        if (W2Column(table, line.State).AsString().trimmed().isEmpty())
            return &line;
    return nullptr;
}

void W2ReportReadState(TTable& table, const TW2StateLine& line, const QString& state, const QString& record)
{
    const auto money = [&record](TCurrency W2F::* member) {
        return W2ReportMoney(record, Efw2FieldOf(TEfw2Type::RS, member));
    };
    // Also marks the line as taken, so the employee's next RS goes to the next line.
    W2Column(table, line.State).SetAsString(state);
    W2Column(table, line.Wages).SetAsCurrency(money(&W2F::StateTaxableWages));
    W2Column(table, line.Tax).SetAsCurrency(money(&W2F::StateIncomeTax));
    // The locality keeps its blanks; the column holds seven characters.
    const TField& locality = W2Column(table, line.Local);
    W2ReportStoreAsRead(table, line.Local,
                        W2ReportStretch(record, Efw2FieldOf(TEfw2Type::RS, &W2F::OtherStateData)).left(locality.Size()));
    const QString type = W2ReportStretch(record, Efw2FieldOf(TEfw2Type::RS, &W2F::TaxTypeCode));
    // The size test is needed because contains() is also true for an empty string. A type outside
    // C to F leaves the column unchanged.
    if (type.size() == 1 && QStringLiteral("CDEF").contains(type))
        W2Column(table, line.LocalType).SetAsString(type);
    W2Column(table, line.LocalWages).SetAsCurrency(money(&W2F::LocalTaxableWages));
    W2Column(table, line.LocalTax).SetAsCurrency(money(&W2F::LocalIncomeTax));
}

// Walks the records, calling visit with each of a matching employer block
// (the RE included); step hears of every record.
template <typename Visit>
void W2ReportWalk(QIODevice& file, const TW2ReportImport& run, Visit visit)
{
    // Starts closed, so records ahead of the first RE are not visited. Only another RE changes it;
    // a record of unknown type is skipped without ending the block.
    bool block = false;
    QByteArray record;
    while (ReadW2ReportRecord(file, record)) {
        if (run.Step)
            run.Step();
        TEfw2Type type;
        if (!Efw2TypeOf(record, type))
            continue;
        if (type == TEfw2Type::RE)
            block = W2ReportEmployerMatches(record, run.Filer);
        if (block)
            visit(type, record);
    }
}

void W2ReportCheckRead(QIODevice& file, const QString& fileName)
{
    // ReadW2ReportRecord returns false for a read error just as for the end of the file, so the
    // device has to be asked afterwards. A device that is not a file has no such error to ask for
    // and passes.
    if (auto* device = qobject_cast<QFileDevice*>(&file); device && device->error() != QFileDevice::NoError)
        ErrorAbortFmt(kW2ReportReadFailed, {fileName});
}

} // namespace

QString W2ReportImportFilter()
{
    // Linux file names keep their case, and the e-file writes "W2REPORT" without a dot.
    return QStringLiteral("W2REPORT files (W2REPORT* w2report*);;Text files (*.txt *.TXT);;All files (*)");
}

// Line ends are skipped wherever they stand, so files with and without them read alike. They do
// not separate records: each must have its full length. An incomplete last record counts as the
// end of the file, and record is then left empty.
bool ReadW2ReportRecord(QIODevice& file, QByteArray& record)
{
    record.resize(Efw2RecordLength);
    char* const bytes = record.data();
    int filled = 0;
    char c = 0;
    while (filled < Efw2RecordLength && file.getChar(&c))
        if (c != '\r' && c != '\n')
            bytes[filled++] = c;
    if (filled == Efw2RecordLength)
        return true;
    record.clear();
    return false;
}

bool W2ReportEmployerMatches(const QByteArray& re, const TW2ReportFiler& filer)
{
    // Latin-1 makes exactly one character of each byte, so the byte positions of the layout hold
    // in the string too.
    const QString record = QString::fromLatin1(re);
    const QString year = W2ReportStretch(record, Efw2FieldOf(TEfw2Type::RE, &W2F::TaxYear));
    if (year != u"2011" && year != u"2012")
        return false;
    const bool agent = !W2ReportStretch(record, Efw2FieldOf(TEfw2Type::RE, &W2F::AgentIndicator)).trimmed().isEmpty();
    // An RE with an agent indicator is compared with the agent's number, one without it with the
    // filer's own. The field is compared as it stands, so both numbers must be in the form the
    // layout uses.
    return W2ReportStretch(record, Efw2FieldOf(TEfw2Type::RE, &W2F::EmployerEin)) == (agent ? filer.AgentEin : filer.Tin);
}

// Reads from the current position to the end and does not rewind. Employers counts matching REs,
// so an employer reported in two blocks counts twice.
TW2ReportCounts CountW2ReportRecords(QIODevice& file, const TW2ReportImport& run)
{
    TW2ReportCounts counts;
    W2ReportWalk(file, run, [&counts](TEfw2Type type, const QByteArray&) {
        if (type == TEfw2Type::RE)
            ++counts.Employers;
        else if (type == TEfw2Type::RW)
            ++counts.Employees;
    });
    return counts;
}

int WriteW2ReportRecords(QIODevice& file, TTable& table, const TW2ReportImport& run)
{
    TW2ReportImport writing = run;
    writing.Step = nullptr; // the second pass's meter counts the new W-2s
    int posted = 0;
    // Only a W-2 of this block may take an RO or RS, never one that was there before.
    bool current = false;
    W2ReportWalk(file, writing, [&](TEfw2Type type, const QByteArray& bytes) {
        const QString record = QString::fromLatin1(bytes);
        switch (type) {
        case TEfw2Type::RE:
            // Without this, an RO or RS that came before the first RW of a new block would change
            // the last W-2 of the block before.
            current = false;
            break;
        case TEfw2Type::RW:
            WriteRowOrCancel(table, [&] {
                table.Insert();
                // Runs before the record is read, so that the file's values win over the defaults
                // set here.
                if (run.NewRow)
                    run.NewRow(table);
                W2ReportReadEmployee(table, record, run.Amounts);
                table.Post();
            });
            // Set once the row is posted; the Edit of a following RO or RS relies on the table
            // still being on it.
            current = true;
            ++posted;
            if (run.Posted)
                run.Posted();
            break;
        case TEfw2Type::RO:
            if (current && run.Amounts)
                WriteRowOrCancel(table, [&] {
                    table.Edit();
                    W2ReportReadOptional(table, record, run.Filer.TaxCode);
                    table.Post();
                });
            break;
        case TEfw2Type::RS: {
            const QString state = current && run.Amounts ? W2ReportState(record) : QString();
            // An RS whose state is not recognized, or a third one when both lines are taken, is
            // dropped without touching the row.
            const TW2StateLine* line = state.isEmpty() ? nullptr : W2ReportFreeLine(table);
            if (line)
                WriteRowOrCancel(table, [&] {
                    table.Edit();
                    W2ReportReadState(table, *line, state, record);
                    table.Post();
                });
            break;
        }
        default:
            break;
        }
    });
    return posted;
}

bool AskW2ReportOptions(const QString& fileName, const TW2ReportCounts& counts, bool& amounts)
{
    if (!fmW2REPORT)
        fmW2REPORT = new TfmW2REPORT; // lives to the end of the run, as at start
    fmW2REPORT->SetFileSpec(fileName);
    fmW2REPORT->SetARecordCount(counts.Employers);
    fmW2REPORT->SetBRecordCount(counts.Employees);
    // On refusal amounts keeps the value it came with.
    if (Prompter().RunDialog(*fmW2REPORT) != QDialog::Accepted)
        return false;
    amounts = fmW2REPORT->IncludePaymentInfo();
    return true;
}

// Returns the number of W-2s posted. The run is taken by value because the chosen Amounts and the
// wrapped Posted are written into it.
int ImportW2ReportFile(QFile& file, TTable& table, TW2ReportImport run, const TW2ReportImportSteps& steps)
{
    const QString fileName = file.fileName();
    TMainWindowServices* main = MainWindow();
    std::optional<TWaitCursor> hourglass(std::in_place);
    // Runs on every way out, exceptions included, so the notice and the meter do not outlive the
    // import.
    const auto end = qScopeGuard([main] {
        if (main) {
            main->ShowNotification(QString(), QString());
            main->MeterHide();
        }
    });
    const auto meter = [main](int steps) {
        if (main)
            main->MeterStart(std::max(steps, 1));
    };
    const auto stepped = [main](const std::function<void()>& then) {
        // Captures then by copy, since the reference ends with the call. That also lets run.Posted
        // be replaced below by a wrapper around its own former value.
        return [main, then] {
            if (main)
                main->MeterStep();
            if (then)
                then();
        };
    };

    // An estimate: line ends count in the file's size but not in a record, so it can exceed the
    // number of steps. A file shorter than one record gives 0, which meter raises to 1.
    meter(int(file.size() / Efw2RecordLength));
    if (main)
        main->ShowProgressNotice(QStringLiteral("Reading..."), fileName, kW2ReportReadingThreshold, main->MeterMaximum());
    TW2ReportImport counting = run;
    counting.Step = stepped(run.Step);
    const TW2ReportCounts counts = CountW2ReportRecords(file, counting);
    if (main)
        main->ShowNotification(QString(), QString());
    // Comes before the test of the counts, or a failed read could be reported as a file without
    // matching W-2s.
    W2ReportCheckRead(file, fileName);
    if (counts.Employers == 0 || counts.Employees == 0)
        ErrorAbortFmtById(1054, {fileName, QStringLiteral("W-2")});
    // The wait cursor is taken down while the user is asked and put back afterwards, which is why
    // it is held in an optional.
    hourglass.reset();
    const bool begun = steps.AskOptions ? steps.AskOptions(fileName, counts, run.Amounts)
                                        : AskW2ReportOptions(fileName, counts, run.Amounts);
    if (!begun)
        Abort();
    hourglass.emplace();

    if (steps.StartWriting)
        steps.StartWriting();
    // The second pass steps once for each W-2 posted, and it selects the same records as the
    // first, so the count is the exact maximum.
    meter(counts.Employees);
    // The counting pass left the file at its end; without the rewind nothing would be read.
    if (!file.seek(0))
        ErrorAbortFmt(kW2ReportReadFailed, {fileName});
    if (main)
        main->ShowProgressNotice(QStringLiteral("Importing..."), fileName, kW2ReportImportingThreshold, counts.Employees);
    // Opened only after the question is answered, so no transaction waits on the user.
    TFormTransaction transaction(*table.Database(), &table);
    run.Posted = stepped(run.Posted);
    const int posted = WriteW2ReportRecords(file, table, run);
    // Must stand before Commit: a read error ends the walk like the end of the file, and the W-2s
    // read so far would be committed as a complete import.
    W2ReportCheckRead(file, fileName);
    transaction.Commit();
    return posted;
}
