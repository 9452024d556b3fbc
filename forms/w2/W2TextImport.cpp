/*
 * Tells the shared text import how one line becomes a W-2: a table of columns, the keys for
 * rolling lines up, and three hooks. The name hook sends the line's name through the shared parser
 * dialog and leaves the key whose parts the new-row hook stores. The placing hook first claims
 * slots for codes, states and localities, then adds each amount to the slot that holds its text.
 * Because the amounts look their slot up again, text that found no slot shows up there and sets
 * line.Overflow; box 14, which has no amount column, sets it directly.
 */
#include "forms/w2/W2TextImport.h"

#include <span>

#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "forms/w2/uParse.h"
#include "frame/TextImport.h"
#include "platform/Table.h"

namespace {

using IR = TImportReader;
using IU = TImportUse;

// The position in this table is the column number, and the code below uses it as a literal: 29 to
// 36 are box 12 in pairs of code and amount, 40 to 42 box 14, 43 to 49 the first state with its
// locality, 50 to 56 the second. A column inserted or moved here shifts them, so the enum and
// W2ImportPlace must change with it. Apart from ClientId, the Placed columns are taken up by the
// hooks in this file.
constexpr TImportColumn kW2ImportColumns[] = {
    {"Control", IR::Text},
    {"FirstName", IR::Text, IU::Placed},
    {"MiddleInitial", IR::Text, IU::Placed},
    {"LastName", IR::Text, IU::Placed},
    {"Suffix", IR::Text},
    {"FullName", IR::Text, IU::Placed},
    {"Street", IR::Text},
    {"Street2", IR::Text},
    {"City", IR::Text},
    {"State", IR::Text},
    {"Zip", IR::Text},
    {"ZipExt", IR::Text},
    {"DeliveryPoint", IR::Text},
    {"Foreign", IR::Flag},
    {"ForeignState", IR::Text},
    {"ForeignPostalCode", IR::Text},
    {"CountryCode", IR::Text},
    {"AppliedFor", IR::Flag},
    {"TIN", IR::Tin},
    {"Wages", IR::Amount, IU::Added},
    {"Federal", IR::Amount, IU::Added},
    {"SSWages", IR::Amount, IU::Added},
    {"SSTax", IR::Amount, IU::Added},
    {"MDWages", IR::Amount, IU::Added},
    {"MDTax", IR::Amount, IU::Added},
    {"SSTips", IR::Amount, IU::Added},
    {"AllTips", IR::Amount, IU::Added},
    {"DepCare", IR::Amount, IU::Added},
    {"Nonqual", IR::Amount, IU::Added},
    {"B12Code1", IR::Text, IU::Placed},
    {"B12Amt1", IR::Amount, IU::Placed},
    {"B12Code2", IR::Text, IU::Placed},
    {"B12Amt2", IR::Amount, IU::Placed},
    {"B12Code3", IR::Text, IU::Placed},
    {"B12Amt3", IR::Amount, IU::Placed},
    {"B12Code4", IR::Text, IU::Placed},
    {"B12Amt4", IR::Amount, IU::Placed},
    {"StatutoryEmployee", IR::Flag, IU::FlagSetOnly},
    {"RetirementPlan", IR::Flag, IU::FlagSetOnly},
    {"ThirdPartySickPay", IR::Flag, IU::FlagSetOnly},
    {"B14Line1", IR::Text, IU::Placed},
    {"B14Line2", IR::Text, IU::Placed},
    {"B14Line3", IR::Text, IU::Placed},
    {"State1", IR::Text, IU::Placed},
    {"State1Wages", IR::Amount, IU::Placed},
    {"State1Tax", IR::Amount, IU::Placed},
    {"Local1Wages", IR::Amount, IU::Placed},
    {"Local1Tax", IR::Amount, IU::Placed},
    {"Local1", IR::Text, IU::Placed},
    {"Local1Type", IR::Text, IU::Placed},
    {"State2", IR::Text, IU::Placed},
    {"State2Wages", IR::Amount, IU::Placed},
    {"State2Tax", IR::Amount, IU::Placed},
    {"Local2Wages", IR::Amount, IU::Placed},
    {"Local2Tax", IR::Amount, IU::Placed},
    {"Local2", IR::Text, IU::Placed},
    {"Local2Type", IR::Text, IU::Placed},
    {"Printed", IR::Flag},
    {"Email", IR::Text, IU::Replaces},
    {"ClientId", IR::ClientId, IU::Placed},
};

// 0-based columns of the line.
enum : int {
    kColControl = 0,
    kColFirst = 1,
    kColMiddle = 2,
    kColLast = 3,
    kColSuffix = 4,
    kColFull = 5,
    kColTin = 18,
};

// The name key spans several columns, so it has -1 instead of a column number; W2ImportName puts
// its parts together in line.NameKey.
constexpr TImportRollupKey kW2RollupKeys[] = {
    {kColTin, "IX_TIN"},
    {kColControl, "IX_CONTROL"},
    {-1, "IX_NAME"},
};

// Trimmed, so that a field of blanks counts as an empty slot and padding does not spoil a
// comparison with W2Column, which trims too.
QString W2Text(TTable& table, const QByteArray& field) { return table.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// Cuts the text to the width of the field. A size of 0 is taken as no limit, since left(0) would
// store nothing.
void W2SetText(TTable& table, const QByteArray& field, const QString& value)
{
    TField& target = table.FieldByName(QString::fromLatin1(field));
    target.SetAsString(target.Size() > 0 ? value.left(target.Size()) : value);
}

QString W2Column(const TTextImportLine& line, int column) { return line.Fields[column].trimmed(); }

// One parser serves all lines, so a name format picked for one employee holds for the next ones
// until ResetParser forgets it.
TfmParse& W2Parser()
{
    if (!fmParse)
        fmParse = new TfmParse; // made at start; a test may run without the program
    return *fmParse;
}

// The name step: the parser splits a full name, asking when it must.
void W2ImportName(TTextImportLine& line)
{
    TfmParse& parser = W2Parser();
    // All five parts are overwritten for each line. The parser keeps its edits between calls, so a
    // part left out here would carry over from the previous employee.
    parser.SetFirstName(line.Fields[kColFirst]);
    parser.SetMiddleName(line.Fields[kColMiddle]);
    parser.SetLastName(line.Fields[kColLast]);
    parser.FSuffix = line.Fields[kColSuffix];
    parser.SetFullName(line.Fields[kColFull]);
    // The dialog opens only when the parser does not vouch for its own split. After Accept the
    // edits hold the user's corrections, and the key below is read from them.
    if (!parser.ParseName() && Prompter().RunDialog(parser) == kParseAbortResult)
        ErrorAbort(QStringLiteral("Import aborted"));
    // Looked up as the W-2 stores them: cut to the widths, the middle name to its initial.
    TTable& table = line.Table;
    line.NameKey = {parser.LastName().left(table.FieldByName(QStringLiteral("LastName")).Size()),
                    parser.FirstName().left(table.FieldByName(QStringLiteral("FirstName")).Size()),
                    parser.MiddleName().left(1)};
}

// Fills what the columns do not give a new row. The name comes from NameKey in the order
// W2ImportName wrote it: last, first, middle initial. Foreign and ForeignPostalCode are read back
// from the row, so those columns must be stored before this runs.
void W2ImportNewRow(TTextImportLine& line)
{
    TTable& table = line.Table;
    for (const char* mark : {"Void", "Reissue", "Corrected"})
        table.FieldByName(QLatin1String(mark)).SetAsBoolean(false);
    table.FieldByName(QStringLiteral("Summary")).SetAsBoolean(true);
    table.FieldByName(QStringLiteral("Mag")).SetAsBoolean(true);
    W2SetText(table, "LastName", line.NameKey.value(0).toString());
    W2SetText(table, "FirstName", line.NameKey.value(1).toString());
    W2SetText(table, "MiddleInitial", line.NameKey.value(2).toString());
    W2SetText(table, "TINType", QStringLiteral("SSN"));
    // For an employee who is not foreign, the ForeignPostalCode column carries the payment entity,
    // which W2EmployeeFullName later shows after a slash.
    if (!table.FieldByName(QStringLiteral("Foreign")).AsBoolean())
        W2SetText(table, "PaymentEntity", table.FieldByName(QStringLiteral("ForeignPostalCode")).AsString());
}

// ---- The placement routines -----------------------------------------------------------

constexpr const char* kB14Lines[] = {"B14Line1", "B14Line2", "B14Line3"};
constexpr const char* kB12Codes[] = {"B12Code1", "B12Code2", "B12Code3", "B12Code4"};
// The same index in kB12Codes and kB12Amounts means the same slot; the two lists must stay in
// step.
constexpr const char* kB12Amounts[] = {"B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4"};

// The text into the first empty slot unless a slot holds it already; false
// when it finds no place.
bool W2AddToFreeSlot(TTable& table, std::span<const char* const> places, const QString& text)
{
    // Nothing to place counts as placed, so an empty column does not set the overflow mark.
    if (text.isEmpty())
        return true;
    // Every slot is searched for the text before an empty one is taken. In a single loop, a text
    // held by slot 2 would be stored again in an empty slot 1.
    for (const char* slot : places)
        if (W2Text(table, slot) == text)
            return true;
    for (const char* slot : places)
        if (W2Text(table, slot).isEmpty()) {
            W2SetText(table, slot, text);
            return true;
        }
    return false;
}

void AddBox14Line(TTextImportLine& line, int column)
{
    if (!W2AddToFreeSlot(line.Table, kB14Lines, W2Column(line, column)))
        line.Overflow = true;
}

// A code without a slot is left to its amount, which sets the mark.
void AddBox12Code(TTextImportLine& line, int column)
{
    W2AddToFreeSlot(line.Table, kB12Codes, W2Column(line, column));
}

constexpr const char* kStates[] = {"State1", "State2"};

// A third state finds no place here; its amounts set the mark.
void AddStateCode(TTextImportLine& line, const QString& state)
{
    W2AddToFreeSlot(line.Table, kStates, state);
}

// What tells one local line from another. All three parts must agree, so the same name under two
// states, or with two types, needs two lines.
struct TW2Locality {
    QString State;
    QString Name;
    QString Type;
};

// Resolves a locality the way it is stored, so that it can be compared with the row. The state is
// the locality's own, else the line's other state, else the client's; a missing type becomes D.
TW2Locality W2LocalityOf(const TTextImportLine& line, const QString& state, const QString& other, int name, int type)
{
    TW2Locality locality;
    locality.State = !state.isEmpty() ? state : !other.isEmpty() ? other : line.Run.ClientState;
    locality.Type = W2Column(line, type);
    if (locality.Type.isEmpty())
        locality.Type = QStringLiteral("D");
    locality.Name = W2Column(line, name);
    // The second trim removes a blank left at the cut: "DAYTON OH" gives "DAYTON " and then
    // "DAYTON".
    if (locality.Name.size() > 7)
        locality.Name = locality.Name.left(7).trimmed();
    return locality;
}

// 1 or 2 when that local line holds exactly the locality, else 0.
int W2LocalLineOf(TTable& table, const TW2Locality& locality)
{
    for (int n : {1, 2}) {
        const QByteArray state = "State" + QByteArray::number(n);
        const QByteArray local = "Local" + QByteArray::number(n);
        if (W2Text(table, state) == locality.State && W2Text(table, local) == locality.Name
            && W2Text(table, local + "Type") == locality.Type)
            return n;
    }
    return 0;
}

// Finds a local line for the locality without touching amounts. When both lines are taken it
// changes nothing, and AddLocalAmounts sets the mark when it fails to find the locality.
void PlaceLocality(TTextImportLine& line, const QString& state, const QString& other, int name, int type)
{
    const TW2Locality locality = W2LocalityOf(line, state, other, name, type);
    TTable& table = line.Table;
    if (locality.State.isEmpty() || locality.Name.isEmpty() || W2LocalLineOf(table, locality) != 0)
        return;
    // A line that already has the state but no locality comes first, so that a state does not use
    // up a second line needlessly.
    for (int n : {1, 2}) {
        const QByteArray local = "Local" + QByteArray::number(n);
        if (W2Text(table, "State" + QByteArray::number(n)) == locality.State && W2Text(table, local).isEmpty()) {
            W2SetText(table, local, locality.Name);
            W2SetText(table, local + "Type", locality.Type);
            return;
        }
    }
    for (int n : {1, 2}) {
        const QByteArray local = "Local" + QByteArray::number(n);
        if (W2Text(table, "State" + QByteArray::number(n)).isEmpty()) {
            W2SetText(table, "State" + QByteArray::number(n), locality.State);
            W2SetText(table, local, locality.Name);
            W2SetText(table, local + "Type", locality.Type);
            return;
        }
    }
}

// Adds instead of setting, so lines merged into one W-2 sum up: 500.00 in the row and 100.00 from
// the line give 600.00.
void W2AddUnits(TTable& table, const QByteArray& field, TCurrency units)
{
    TField& target = table.FieldByName(QString::fromLatin1(field));
    target.SetAsCurrency(target.AsCurrency() + units);
}

// Relies on AddBox12Code having run for all four codes. A code given twice in a line shares one
// slot: D with 100 and D with 50 add 150 to it. A code without a slot sets the mark.
void AddBox12Amount(TTextImportLine& line, int codeColumn, int amountColumn)
{
    const TCurrency amount = ReadImportAmount(line.Fields[amountColumn]);
    const QString code = W2Column(line, codeColumn);
    if (code.isEmpty())
        return;
    for (int slot = 0; slot < 4; ++slot)
        if (W2Text(line.Table, kB12Codes[slot]) == code) {
            W2AddUnits(line.Table, kB12Amounts[slot], amount);
            return;
        }
    line.Overflow = true;
}

void AddStateAmounts(TTextImportLine& line, const QString& state, int wagesColumn, int taxColumn)
{
    const TCurrency wages = ReadImportAmount(line.Fields[wagesColumn]);
    const TCurrency tax = ReadImportAmount(line.Fields[taxColumn]);
    if (state.isEmpty())
        return;
    for (const char* n : {"1", "2"}) {
        const QByteArray field = QByteArray("State") + n;
        if (W2Text(line.Table, field) == state) {
            W2AddUnits(line.Table, field + "Wages", wages);
            W2AddUnits(line.Table, field + "Tax", tax);
            return;
        }
    }
    line.Overflow = true;
}

// Must get the same state, other state, name and type columns as the PlaceLocality call before it;
// otherwise it would resolve another locality and miss the line just filled.
void AddLocalAmounts(TTextImportLine& line, const QString& state, const QString& other, int name, int type,
                     int wagesColumn, int taxColumn)
{
    const TCurrency wages = ReadImportAmount(line.Fields[wagesColumn]);
    const TCurrency tax = ReadImportAmount(line.Fields[taxColumn]);
    const TW2Locality locality = W2LocalityOf(line, state, other, name, type);
    if (locality.State.isEmpty() || locality.Name.isEmpty())
        return;
    const int n = W2LocalLineOf(line.Table, locality);
    if (n == 0) {
        line.Overflow = true;
        return;
    }
    const QByteArray local = "Local" + QByteArray::number(n);
    W2AddUnits(line.Table, local + "Wages", wages);
    W2AddUnits(line.Table, local + "Tax", tax);
}

// Builds the name for the log, such as "Ann B Lee / Plant", cut to 40 characters. Empty parts are
// skipped except the last name, whose blank is added regardless.
QString W2EmployeeFullName(TTable& table)
{
    QString name = W2Text(table, "FirstName");
    for (const char* part : {"MiddleInitial", "LastName", "Suffix"}) {
        const QString text = W2Text(table, part);
        if (!text.isEmpty() || qstrcmp(part, "LastName") == 0)
            name += u' ' + text;
    }
    const QString entity = W2Text(table, "PaymentEntity");
    if (!entity.isEmpty())
        name += QStringLiteral(" / ") + entity;
    return name.left(40);
}

// The boxes of a new or merged W-2, in the order their slots are taken.
void W2ImportPlace(TTextImportLine& line)
{
    for (int column : {40, 41, 42})
        AddBox14Line(line, column);
    for (int column : {29, 31, 33, 35})
        AddBox12Code(line, column);
    // Codes are compared as two characters, in the row and in the line alike.
    const QString state1 = W2Column(line, 43).left(2);
    const QString state2 = W2Column(line, 50).left(2);
    AddStateCode(line, state1);
    AddStateCode(line, state2);
    PlaceLocality(line, state1, state2, 48, 49);
    PlaceLocality(line, state2, state1, 55, 56);
    for (int column : {29, 31, 33, 35})
        AddBox12Amount(line, column, column + 1);
    // Runs after all four amounts are added, since a code just placed still has a zero amount
    // before that. A code whose amount ends at zero, say 100 and -100, is then removed.
    for (int slot = 0; slot < 4; ++slot)
        if (line.Table.FieldByName(QLatin1String(kB12Amounts[slot])).AsCurrency() == 0)
            W2SetText(line.Table, kB12Codes[slot], QString());
    AddStateAmounts(line, state1, 44, 45);
    AddStateAmounts(line, state2, 51, 52);
    AddLocalAmounts(line, state1, state2, 48, 49, 46, 47);
    AddLocalAmounts(line, state2, state1, 55, 56, 53, 54);
    // Taken last, when the row holds the name and payment entity.
    line.LogName = W2EmployeeFullName(line.Table);
}

} // namespace

// The hooks stand in the order name, new row, placing; the second needs the key made by the first.
TFormTextImport W2TextImport()
{
    TFormTextImport import;
    import.OwnColumns = kW2ImportColumns;
    import.RollupKeys = kW2RollupKeys;
    import.Hooks = {W2ImportName, W2ImportNewRow, W2ImportPlace};
    import.OverflowFile = "~APPEND~.TXT";
    import.Filter = "W2REPORT files (W2REPORT* w2report*);;Text files (*.txt *.TXT);;All files (*)";
    import.SelectedFilter = "Text files (*.txt *.TXT)";
    import.SuccessTitle = "File Successfully Imported";
    return import;
}
