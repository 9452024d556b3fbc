/*
 * Writes a client's W-2s to an electronic wage file through a TMagW2 writer, whose fields are
 * filled and then written out as records. RunW2Efile reports progress and the result around
 * WriteW2Report, which opens the file, writes the submitter and employer records, walks the
 * returns and finishes the file. Each return kept gives an RW, then an RO, then an RS per reported
 * state. One writer serves the whole run, so a field must be set or cleared for each row or it
 * keeps the last row's value. State lookups and amount columns are resolved once and reused on
 * each row.
 */
#include "forms/w2/W2Efile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QStringList>
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "efile/MagW2.h"
#include "efile/MagW2c.h"
#include "efile/SsaEfile.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/StrTable.h"
#include "frame/EfileRun.h"
#include "frame/EfileWalk.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace {

using Zero = TW2EfileZero;

// Each row gives a place in the writer's RW amounts, its source and the rule that makes it zero.
// The source is either a column of the W-2 or a box 12 code to be looked for in the four slots.
// For jurisdiction "P", for example, "Wages" is zero here by Zero::Territory and is reported by
// index 10 of the RO amounts instead.
constexpr TW2EfileAmount kW2RwAmounts[] = {
    {0, "Wages", nullptr, Zero::Territory},
    {1, "Federal", nullptr, Zero::Territory},
    {2, "SSWages", nullptr, Zero::Never},
    {3, "SSTax", nullptr, Zero::Never},
    {4, "MDWages", nullptr, Zero::Never},
    {5, "MDTax", nullptr, Zero::Never},
    {6, "SSTips", nullptr, Zero::Never},
    {7, "DepCare", nullptr, Zero::Territory},
    {8, nullptr, "C", Zero::PuertoRico},
    {9, nullptr, "D", Zero::PuertoRico},
    {10, nullptr, "E", Zero::PuertoRico},
    {11, nullptr, "F", Zero::PuertoRico},
    {12, nullptr, "G", Zero::PuertoRico},
    {13, nullptr, "H", Zero::PuertoRico},
    {14, nullptr, "Q", Zero::PuertoRicoOrMariana},
    {15, nullptr, "V", Zero::PuertoRico},
    {16, nullptr, "W", Zero::PuertoRicoOrMariana},
    {17, nullptr, "Y", Zero::PuertoRicoOrMariana},
    {18, nullptr, "AA", Zero::PuertoRico},
    {19, nullptr, "BB", Zero::PuertoRico},
    {20, nullptr, "DD", Zero::PuertoRicoOrMariana},
    {21, "Nonqual", nullptr, Zero::PuertoRico},
    {22, "NonqualNot457", nullptr, Zero::PuertoRico},
};

// "Wages" and "Federal" appear twice here, under rules that exclude each other: "P" fills 10 and
// 14, while "G", "N", "S" or "V" fills 16 and 17. With no jurisdiction all four are zero and the
// RW carries both columns. A row with neither column nor code is there so that its amount is set
// to zero.
constexpr TW2EfileAmount kW2RoAmounts[] = {
    {0, "AllTips", nullptr, Zero::Territory},
    {1, nullptr, "A", Zero::Never},
    {2, nullptr, "B", Zero::Never},
    {3, nullptr, "M", Zero::PuertoRico},
    {4, nullptr, "N", Zero::PuertoRico},
    {5, nullptr, "R", Zero::PuertoRicoOrMariana},
    {6, nullptr, "S", Zero::PuertoRico},
    {7, nullptr, "T", Zero::PuertoRicoOrMariana},
    {8, nullptr, "Z", Zero::PuertoRicoOrMariana},
    {9, nullptr, "EE", Zero::PuertoRicoOrMariana},
    {10, "Wages", nullptr, Zero::OnlyPuertoRico},
    {11, nullptr, nullptr, Zero::Always},
    {12, nullptr, nullptr, Zero::Always},
    {13, nullptr, nullptr, Zero::Always},
    {14, "Federal", nullptr, Zero::OnlyPuertoRico},
    {15, nullptr, nullptr, Zero::Always},
    {16, "Wages", nullptr, Zero::OnlyOtherTerritory},
    {17, "Federal", nullptr, Zero::OnlyOtherTerritory},
};

// These compare only the number of rows with the size of the writer's arrays. The Index values
// must still cover each place once, since a place left out would never be written by TW2Amounts.
static_assert(std::size(kW2RwAmounts) == Efw2RwAmountCount);
static_assert(std::size(kW2RoAmounts) == Efw2RoAmountCount);

// The order of the slots matters: when two of them hold the same code, the later one gives the
// amount.
constexpr TW2Box12Slot kW2Box12Slots[] = {
    {"B12Code1", "B12Amt1"}, {"B12Code2", "B12Amt2"}, {"B12Code3", "B12Amt3"}, {"B12Code4", "B12Amt4"}};
constexpr const char* kW2Box14Lines[] = {"B14Line1", "B14Line2", "B14Line3", "B14Line4"};

// The names are positional, in the order of TW2StateLine's members, so a name out of place would
// put one column's value into another field of the RS.
constexpr TW2StateLine kW2StateLines[] = {
    {"State1", "State1Wages", "State1Tax", "Local1", "Local1Type", "Local1Wages", "Local1Tax"},
    {"State2", "State2Wages", "State2Tax", "Local2", "Local2Type", "Local2Wages", "Local2Tax"},
};

// New Jersey's family leave insurance private plan, a state of its own.
constexpr QByteArrayView kW2FliState = "99";

const QString kW2EfileTitle = QStringLiteral("Electronic Reporting: W-2");

// A null letter stands for a client without a tax code and matches no list, so such a client is
// treated as outside every territory.
bool W2IsOneOf(QChar letter, const char* letters)
{
    return !letter.isNull() && QLatin1StringView(letters).contains(letter);
}

QString W2ClientText(const TEfileClient& client, const char* field)
{
    return client.value(QLatin1String(field)).toString();
}

bool W2ClientFlag(const TEfileClient& client, const char* field) { return client.value(QLatin1String(field)).toBool(); }


// What the run needs of a state as a row stores it: its FIPS code, the
// client's state id and whether the dialog excluded it, found once per value.
struct TW2State {
    QString Name; // as the row stores it
    QString Fips, StateId;
    bool Excluded = false;
};

// Resolves each state value once per run and then answers from memory. Entries are keyed by the
// bytes as stored, so "NY" and "ny" become two entries, but both are looked up in the tables as
// "NY" and get the same codes.
class TW2StateCodes {
public:
    // Either table may be null, which leaves its code blank: without a FIPS code a state gets no
    // RS, while without a state id the RS is still written. The exclusions are held by reference
    // and must outlive this object.
    TW2StateCodes(TTable* states, TTable* stateIds, const QString& clientId, const TW2Exclusions& exclusions)
        : FStates(states), FStateIds(stateIds), FClientId(clientId), FExclusions(exclusions)
    {
    }
    // The state given as the row's UTF-8; it stays where it is for the run.
    const TW2State& State(QByteArrayView stored)
    {
        // The key wraps the row's bytes without copying them, which is enough for the search. The
        // insert below must make a real copy, because those bytes belong to the row and the key
        // has to outlast it.
        const auto known = FKnown.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
        if (known != FKnown.cend())
            return FStored[size_t(*known)];
        TW2State state;
        state.Name = QString::fromUtf8(stored);
        const QString key = state.Name.trimmed().toUpper();
        state.Fips = Lookup(key, FStates, {}, "FIPSCode");
        state.StateId = Lookup(key, FStateIds, FClientId, "StateID");
        state.Excluded = FExclusions.IsStateExcluded(state.Name);
        // The size before the append is the index of the entry about to be added: the first state
        // gets 0, the second 1. Swapping the two steps would make each index one too high.
        FKnown.insert(stored.toByteArray(), qsizetype(FStored.size()));
        return FStored.emplace_back(std::move(state));
    }

private:
    static QString Lookup(const QString& key, TTable* table, const QString& client, const char* field)
    {
        if (!table || key.isEmpty())
            return {};
        // A null client, as passed for the FIPS code, searches by state alone; otherwise the key
        // is client and then state, which must agree with the index the table is on.
        const bool hit = client.isNull() ? table->FindKey({key}) : table->FindKey({client, key});
        return hit ? table->FieldByName(QLatin1String(field)).AsString().trimmed() : QString();
    }

    TTable* FStates;
    TTable* FStateIds;
    QString FClientId;
    const TW2Exclusions& FExclusions;
    QHash<QByteArray, qsizetype> FKnown; // into FStored, whose elements never move
    std::deque<TW2State> FStored;
};

// The RW and RO amounts as the run reads them, found once: the column of
// each, or the box 12 code whose slot gives it; an amount the client's
// jurisdiction does not report stays zero and is not read.
class TW2Amounts {
public:
    // Keeps pointers into the writer's amount arrays and to the row's fields, so both must stay in
    // place for as long as this object is used.
    TW2Amounts(TMagW2& writer, TEfileRowFields& row, QChar jurisdiction) : FRow(row)
    {
        for (size_t slot = 0; slot < FSlots.size(); ++slot)
            FSlots[slot] = {kW2Box12Slots[slot].Code, &row.Field(kW2Box12Slots[slot].Amount)};
        for (const auto& [amounts, table] : {std::pair{writer.RwAmounts.data(), W2EfileRwAmounts()},
                                             std::pair{writer.RoAmounts.data(), W2EfileRoAmounts()}})
            for (const TW2EfileAmount& amount : table) {
                TCurrency* target = amounts + amount.Index;
                // A reported amount with a code is matched against the slots on each row.
                // Everything else becomes a column, with a null field when it is not reported or
                // has no source, so that Read still overwrites it with zero.
                if (W2EfileReports(amount.Zero, jurisdiction) && amount.Code)
                    FCodes.push_back({target, Efw2CodeKey(amount.Code)});
                else
                    FColumns.push_back(
                        {target, W2EfileReports(amount.Zero, jurisdiction) && amount.Field ? &row.Field(amount.Field) : nullptr});
            }
    }

    // The row's amounts into the writer; a code takes the amount of its last slot.
    void Read() const
    {
        std::array<TCurrency, std::size(kW2Box12Slots)> slotAmounts{};
        for (size_t slot = 0; slot < FSlots.size(); ++slot)
            slotAmounts[slot] = FSlots[slot].Amount->AsCurrency();
        for (const TColumn& column : FColumns)
            *column.Target = column.Field ? column.Field->AsCurrency() : 0;
        // The codes are cleared first because the slots name only the codes this employee has;
        // without this, an amount of the employee before would go out again.
        for (const TCode& code : FCodes)
            *code.Target = 0;
        for (size_t slot = 0; slot < FSlots.size(); ++slot) {
            const QByteArrayView stored = FRow.Bytes(FSlots[slot].Code);
            if (stored.isEmpty())
                continue;
            const quint32 key = Efw2CodeKey(stored);
            // A code that no reported amount uses matches nothing and is dropped. If slots 1 and 3
            // both hold "D", with 100 and 50, the amount ends as 50, not 150.
            for (const TCode& code : FCodes)
                if (code.Key == key)
                    *code.Target = slotAmounts[slot];
        }
    }

private:
    struct TColumn {
        TCurrency* Target;
        const TField* Field; // null: zero
    };
    struct TCode {
        TCurrency* Target;
        quint32 Key;
    };
    struct TSlot {
        const char* Code;
        const TField* Amount;
    };
    TEfileRowFields& FRow;
    std::array<TSlot, std::size(kW2Box12Slots)> FSlots{};
    std::vector<TColumn> FColumns;
    std::vector<TCode> FCodes; // none of more than two bytes
};

// Reads the transmitter's current record, so the table must be refreshed and positioned before the
// call. The one name and address stored there fills both the submitter and the company fields.
void FillW2Submitter(TMagW2& writer, TTable& transmitter, const TW2EfileChoices& choices)
{
    const auto text = [&transmitter](const char* field) { return transmitter.FieldByName(QLatin1String(field)).AsString(); };
    writer.SubmitterEin = text("EIN");
    writer.UserId = text("PIN");
    writer.Resubmission = choices.Resubmission;
    // The number goes along only with a resubmission; one left in the choices otherwise is not
    // written.
    writer.ResubWfid = choices.Resubmission ? choices.Wfid : QString();
    writer.CompanyName = writer.SubmitterName = text("SubmitterName");
    writer.CompanyLocationAddress = writer.SubmitterLocationAddress = text("SubmitterLocationAddress");
    writer.CompanyDeliveryAddress = writer.SubmitterDeliveryAddress = text("SubmitterDeliveryAddress");
    writer.CompanyCity = writer.SubmitterCity = text("SubmitterCity");
    writer.CompanyState = writer.SubmitterState = text("SubmitterState");
    // ZIP and extension are stored run together, as are the number and the extension of the telephone.
    const QString zip = text("SubmitterZip");
    // A stored "123456789" gives ZIP 12345 and extension 6789; with only five digits the extension
    // is blank. The telephone is split the same way after its tenth character.
    writer.CompanyZip = writer.SubmitterZip = LeftText(zip, 5);
    writer.CompanyZipExt = writer.SubmitterZipExt = MidText(zip, 6, 4).trimmed();
    writer.CompanyForeign = writer.SubmitterForeign = false;
    for (QString* foreign : {&writer.CompanyForeignState, &writer.CompanyForeignPostalCode, &writer.CompanyCountryCode,
                             &writer.SubmitterForeignState, &writer.SubmitterForeignPostalCode,
                             &writer.SubmitterCountryCode})
        foreign->clear();
    writer.ContactName = text("SubmitterContact");
    const QString telephone = text("SubmitterTelephone");
    writer.ContactPhone = LeftText(telephone, 10);
    writer.ContactPhoneExt = MidText(telephone, 11, 5).trimmed();
    writer.ContactEmail = text("SubmitterEmail");
    writer.ContactFax = text("SubmitterFax");
    writer.PreparerCode = text("PreparerCode");
}

QString W2EmployerCity(const TEfileClient& client)
{
    return Efw2cEmployerCity(W2ClientText(client, "City"), W2ClientText(client, "Street3"),
                             W2ClientFlag(client, "Foreign"));
}

// Must run before the employees are written, as it sets the TaxYear from which the reporting
// period of each RS is built.
void FillW2Employer(TMagW2& writer, const TEfileClient& client, QChar jurisdiction)
{
    // The rule is asked in reverse: Zero::Territory amounts are not reported exactly when the
    // jurisdiction is one of "GNPSV". The other EIN is then left blank.
    const bool territory = !W2EfileReports(Zero::Territory, jurisdiction);
    writer.TaxYear = W2ClientText(client, "TaxYear");
    writer.AgentIndicator = W2ClientText(client, "MMREFAgentIndicator");
    writer.AgentEin = W2ClientText(client, "MMREFAgentEIN");
    writer.AgentForEin = W2ClientText(client, "MMREFAgentForEIN");
    writer.EmployerEin = W2ClientText(client, "TIN");
    writer.TerminatingBusiness = W2ClientFlag(client, "MMREFTermBusiness");
    writer.EstablishmentNumber = W2ClientText(client, "W2EstablishmentNumber");
    writer.OtherEin = territory ? QString() : W2ClientText(client, "W3OtherEIN");
    writer.EmployerName = W2ClientText(client, "Name1");
    writer.EmployerDeliveryAddress = W2ClientText(client, "Street1");
    writer.EmployerLocationAddress = W2ClientText(client, "Street2");
    writer.EmployerCity = W2EmployerCity(client);
    writer.EmployerState = W2ClientText(client, "State");
    writer.EmployerZip = W2ClientText(client, "Zip");
    writer.EmployerZipExt = W2ClientText(client, "ZipExt");
    writer.EmployerForeign = W2ClientFlag(client, "Foreign");
    writer.EmployerForeignState = W2ClientText(client, "MMREFForeignState");
    writer.EmployerForeignPostalCode = W2ClientText(client, "MMREFPostalCode");
    writer.EmployerCountryCode = W2ClientText(client, "MMREFCountryCode");
    writer.KindOfEmployer = W2ClientText(client, "W2KindOfEmployer");
    writer.EmploymentCode = W2ClientText(client, "W2TypeOfEmployer");
    writer.TaxJurisdiction = W2ClientText(client, "MMREFTaxCode");
    writer.ThirdPartySickPayPayer = W2ClientFlag(client, "W3ThirdPartySickPayPayer");
    // Only "P" forces this tax to zero; the other territories still report it.
    writer.ThirdPartySickPayTax =
        jurisdiction == u'P' ? 0 : TCurrency(client.value(QStringLiteral("W3ThirdPartySickPayWH")).toLongLong());
}

// The employee's texts of the RW, copied as the row stores them.
struct TW2EmployeeText {
    TFixedText TEfw2Fields::* Member;
    const char* Field;
};

// A column added here is also added to the fields the walk reads, since W2EfileReadFields goes
// through the same list.
constexpr TW2EmployeeText kW2EmployeeTexts[] = {
    {&TEfw2Fields::EmployeeSsn, "TIN"},
    {&TEfw2Fields::EmployeeFirstName, "FirstName"},
    {&TEfw2Fields::EmployeeMiddleName, "MiddleInitial"},
    {&TEfw2Fields::EmployeeLastName, "LastName"},
    {&TEfw2Fields::EmployeeSuffix, "Suffix"},
    {&TEfw2Fields::EmployeeDeliveryAddress, "Street"},
    {&TEfw2Fields::EmployeeLocationAddress, "Street2"},
    {&TEfw2Fields::EmployeeCity, "City"},
    {&TEfw2Fields::EmployeeState, "State"},
    {&TEfw2Fields::EmployeeZip, "Zip"},
    {&TEfw2Fields::EmployeeZipExt, "ZipExt"},
    {&TEfw2Fields::EmployeeForeignState, "ForeignState"},
    {&TEfw2Fields::EmployeeForeignPostalCode, "ForeignPostalCode"},
    {&TEfw2Fields::EmployeeCountryCode, "CountryCode"},
};

// The W-2 columns the run reads, from its tables: the walk reads no other.
QStringList W2EfileReadFields()
{
    QStringList fields;
    for (const char* field : {"Mag", "Void", "Foreign", "StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay"})
        fields << QLatin1String(field);
    for (const TW2EmployeeText& text : kW2EmployeeTexts)
        fields << QLatin1String(text.Field);
    for (const char* line : kW2Box14Lines)
        fields << QLatin1String(line);
    for (const TW2Box12Slot& slot : kW2Box12Slots)
        fields << QLatin1String(slot.Code) << QLatin1String(slot.Amount);
    for (std::span<const TW2EfileAmount> amounts : {W2EfileRwAmounts(), W2EfileRoAmounts()})
        for (const TW2EfileAmount& amount : amounts)
            if (amount.Field)
                fields << QLatin1String(amount.Field);
    for (const TW2StateLine& line : kW2StateLines)
        for (const char* field : {line.State, line.Wages, line.Tax, line.Local, line.LocalType, line.LocalWages, line.LocalTax})
            fields << QLatin1String(field);
    // Needed because the amount tables share columns: "Wages" comes up three times, once for the
    // RW and twice for the RO.
    fields.removeDuplicates();
    return fields;
}

void FillW2Employee(TMagW2& writer, TEfileRowFields& row, TW2StateCodes& codes, const TW2Amounts& amounts)
{
    for (const TW2EmployeeText& text : kW2EmployeeTexts)
        (writer.*text.Member).Assign(row.Bytes(text.Field));
    writer.EmployeeForeign = row.Flag("Foreign");
    // Relies on the texts having been copied just above, since the state is taken from the writer
    // and not from the row. Moved before the loop, it would give the FIPS code of the previous
    // employee's state.
    writer.EmployeeStateFips = codes.State(writer.EmployeeState.Bytes()).Fips;
    for (int line = 0; line < 4; ++line)
        writer.Box14Lines[size_t(line)] = row.Text(kW2Box14Lines[line]);
    writer.StatutoryEmployee = row.Flag("StatutoryEmployee");
    writer.RetirementPlan = row.Flag("RetirementPlan");
    writer.ThirdPartySickPay = row.Flag("ThirdPartySickPay");
    amounts.Read();
}

// A text of the row into the writer's field, in the room the field already
// has: plain ASCII, the usual case, needs no new string for every state line.
void W2AssignText(QString& target, QByteArrayView utf8)
{
    if (!IsAsciiText(utf8)) {
        target = QString::fromUtf8(utf8);
        return;
    }
    // The resize comes before data(), as it may move the text and leave an earlier pointer
    // invalid. One byte makes one character here, which holds only for ASCII.
    target.resize(utf8.size());
    QChar* characters = target.data();
    for (qsizetype i = 0; i < utf8.size(); ++i)
        characters[i] = QLatin1Char(utf8[i]);
}

// The row's own FLI plan number and amount, then an RS for each reported
// state that has a FIPS code (not the territories, the military codes or "99").
void WriteW2States(TMagW2& writer, TEfileRowFields& row, TW2StateCodes& codes, const QString& reportingPeriod)
{
    writer.FliAmount = 0;
    writer.FliPlanNumber.clear();
    // A pass of its own, because the plan number and amount must be set before the first RS is
    // written, even when "99" is on the second line. The stored bytes must be exactly "99", and
    // its tax column gives the amount.
    for (const TW2StateLine& line : kW2StateLines)
        if (row.Bytes(line.State) == kW2FliState) {
            writer.FliPlanNumber = codes.State(kW2FliState).StateId;
            writer.FliAmount = row.Field(line.Tax).AsCurrency();
        }
    for (const TW2StateLine& line : kW2StateLines) {
        const TW2State& state = codes.State(row.Bytes(line.State));
        // An empty state line ends here too, as a blank state is never looked up and so has no
        // FIPS code.
        if (state.Excluded || state.Fips.isEmpty())
            continue;
        writer.StateFips = state.Fips;
        // The fields with no source in the W-2 are reset along with the others, so that each RS
        // starts from known values.
        writer.TaxingEntityCode.clear();
        writer.OptionalCode = QStringLiteral("00");
        writer.ReportingPeriod = reportingPeriod;
        writer.SquiTotalWages = writer.SquiTaxableWages = 0;
        writer.StateEmployerAccount = state.StateId;
        writer.StateTaxableWages = row.Field(line.Wages).AsCurrency();
        writer.StateIncomeTax = row.Field(line.Tax).AsCurrency();
        W2AssignText(writer.OtherStateData, row.Bytes(line.Local));
        W2AssignText(writer.TaxTypeCode, row.Bytes(line.LocalType));
        writer.LocalTaxableWages = row.Field(line.LocalWages).AsCurrency();
        writer.LocalIncomeTax = row.Field(line.LocalTax).AsCurrency();
        writer.StateControlNumber.clear();
        writer.SupplementalData1.clear();
        writer.SupplementalData2.clear();
        writer.WriteRSRecord();
    }
}

void WriteW2Employees(TMagW2& writer, const TW2EfileRun& run, QChar jurisdiction, TEfileWalkScope& walk)
{
    TTable& returns = *run.Returns;
    TW2StateCodes codes(run.States, run.StateIds, run.ClientId, run.Choices.Exclusions);
    const TEfileReadScope reads(returns, W2EfileReadFields());
    TEfileRowFields row(returns);
    const TW2Amounts amounts(writer, row, jurisdiction);
    // The same for every RS of the run.
    const QString reportingPeriod = QStringLiteral("12") + writer.TaxYear;
    for (returns.First(); !returns.Eof(); returns.Next()) {
        // Counted before the filters, so returns that are skipped below also move the walk
        // forward.
        walk.Step();
        if (!row.Flag("Mag") || row.Flag("Void"))
            continue;
        // One lookup may add an entry while the other's result is still in use. The deque keeps
        // existing entries in place when one is appended; a vector could move them.
        if (run.Choices.Exclusions.IsEmployeeExcluded(codes.State(row.Bytes("State1")).Name,
                                                      codes.State(row.Bytes("State2")).Name, row.Flag("Foreign")))
            continue;
        FillW2Employee(writer, row, codes, amounts);
        // The order matters: the RO and the RS records belong to the employee of the RW written
        // before them.
        writer.WriteRWRecord();
        writer.WriteRORecord(); // none when all its amounts are zero
        WriteW2States(writer, row, codes, reportingPeriod);
    }
}

} // namespace

// These views refer to constant tables that last as long as the program, so a caller may keep
// them.
std::span<const TW2Box12Slot> W2Box12Slots() { return kW2Box12Slots; }
std::span<const TW2StateLine> W2StateLines() { return kW2StateLines; }
std::span<const TW2EfileAmount> W2EfileRwAmounts() { return kW2RwAmounts; }
std::span<const TW2EfileAmount> W2EfileRoAmounts() { return kW2RoAmounts; }

// True when an amount under this rule is reported for the jurisdiction. For "V", Territory is
// false, while PuertoRico and OnlyOtherTerritory are true; for "N", PuertoRicoOrMariana is false
// as well. With no jurisdiction, Never, Territory, PuertoRico and PuertoRicoOrMariana are true and
// the rest false.
bool W2EfileReports(TW2EfileZero zero, QChar jurisdiction)
{
    switch (zero) {
    case Zero::Never:
        return true;
    case Zero::Territory:
        return !W2IsOneOf(jurisdiction, "GNPSV");
    case Zero::PuertoRico:
        return jurisdiction != u'P';
    case Zero::PuertoRicoOrMariana:
        return !W2IsOneOf(jurisdiction, "PN");
    case Zero::Always:
        return false;
    case Zero::OnlyPuertoRico:
        return jurisdiction == u'P';
    case Zero::OnlyOtherTerritory:
        return W2IsOneOf(jurisdiction, "GNSV");
    }
    return false;
}

TW2EfileChoices W2EfileChoices(const TfmSelectDriveW2& dialog)
{
    TW2EfileChoices choices;
    choices.StateCode = dialog.StateCode;
    choices.Folder = dialog.GetDestinationFolder();
    choices.Resubmission = dialog.IsResubmission();
    choices.Wfid = dialog.GetResubmissionWfid();
    choices.Exclusions = dialog.Exclusions();
    return choices;
}

// Returns the name of the file written. The writer's settings, such as folder, state code and
// client, are given before Open, and the RA and RE go out before any employee.
QString WriteW2Report(const TW2EfileRun& run)
{
    QCoreApplication::processEvents();
    // A run may supply its own writer through MakeWriter; otherwise a plain TMagW2 is used.
    std::unique_ptr<TMagW2> writer = run.MakeWriter ? run.MakeWriter() : std::make_unique<TMagW2>();
    const TEfileClient client = EfileClientSnapshot(*run.Client);
    CheckSsaSoftwareVendor(writer->SoftwareVendorCode);
    writer->SetViewOnly(false);
    writer->StateCode = run.Choices.StateCode;
    writer->ClientId = run.ClientId;
    writer->SetFolder(run.Choices.Folder);
    writer->ActiveClientTin = W2ClientText(client, "TIN");
    writer->ActiveClientEstablishment = W2ClientText(client, "W2EstablishmentNumber");
    // Maryland's reconciliation names the client's contact as its representative.
    writer->ClientContact = W2ClientText(client, "Contact");
    writer->ClientTelephone = W2ClientText(client, "Telephone");

    // The callback closes the file and destroys the writer, which it holds by reference. The
    // writer is therefore declared before the walk, so that it still exists when the walk's scope
    // ends.
    TEfileWalkScope walk(*run.Returns, run.DisableControls, [&writer] {
        writer->CloseFile();
        writer.reset();
    });
    writer->Open();
    const QString verb = run.Choices.StateCode.isEmpty() ? QStringLiteral("Appending ") : QStringLiteral("Writing ");
    ShowMainNotification(kW2EfileTitle, verb + writer->FileName);
    QCoreApplication::processEvents();
    walk.Start();

    const QString taxCode = W2ClientText(client, "MMREFTaxCode");
    // Only the first letter of the tax code decides which amounts are zero; a blank code gives a
    // null letter. The writer's TaxJurisdiction still receives the whole code.
    const QChar jurisdiction = taxCode.isEmpty() ? QChar() : taxCode.at(0);
    run.Transmitter->Refresh();
    FillW2Submitter(*writer, *run.Transmitter, run.Choices);
    FillW2Employer(*writer, client, jurisdiction);
    writer->WriteRARecord();
    writer->WriteRERecord();
    WriteW2Employees(*writer, run, jurisdiction, walk);
    writer->FinishFile();
    // The name is copied into the result before the walk's scope ends, so the callback's reset of
    // the writer cannot affect it.
    return writer->FileName;
}

void RunW2Efile(const TW2EfileRun& run)
{
    // Clears the notification on every way out, including an exception thrown while the file is
    // being written.
    const auto hide = qScopeGuard([] { ShowMainNotification(QString(), QString()); });
    const QString fileName = WriteW2Report(run);
    ShowMainNotification(kW2EfileTitle, fileName + QStringLiteral(" successfully written"));
    // Without a state code the run ends with its message. With one, the folder of the file is also
    // handed to the caller, if it asked for it through SetExploreFolder.
    if (run.Choices.StateCode.isEmpty()) {
        ShowInfoAt(LoadStrFmt(555, {run.Caption, fileName}), -1, -1);
        return;
    }
    ShowInfoAt(LoadStrFmt(588, {run.Caption, fileName, run.Choices.StateCode}), -1, -1);
    if (run.SetExploreFolder)
        run.SetExploreFolder(QFileInfo(fileName).absolutePath());
}
