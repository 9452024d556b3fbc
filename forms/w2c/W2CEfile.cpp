/*
 * Writes the active client's W-2c rows to an EFW2C file through one TMagW2C. RunW2CEfile wraps
 * WriteW2CReport, which opens the writer, fills in submitter and employer, writes RCA and RCE,
 * then walks the returns table. The writer's public members are the shared buffer: texts,
 * indicators and amount pairs are assigned first, and a Write call then turns them into a record.
 * Constant tables tie column names to positions in that buffer and also supply the list of columns
 * to read. Factors, field pointers and state lookups are worked out once and reused from row to
 * row.
 */
#include "forms/w2c/W2CEfile.h"

#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <array>
#include <deque>
#include <span>
#include <vector>

#include "efile/Efw2Layout.h"
#include "efile/MagW2c.h"
#include "efile/SsaEfile.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "frame/EfileRun.h"
#include "frame/EfileWalk.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace {

// Where a pair of the writer comes from: the previously reported and the
// correct column, or a box 12 code. Factors holds the letters given to
// W2CTaxCodeFactor; '*' stands for no letter (every territory).
struct TW2CAmount {
    // Null for a box 12 entry. TW2CAmounts::Add tells the two kinds of entry apart by this member
    // alone, so an entry names either both columns or a code.
    const char* Previous;
    const char* Correct;
    const char* Code;
    // Each letter is tested by itself and the results are multiplied, so one match zeroes the
    // pair. An empty string leaves the factor at 1 for every client.
    const char* Factors;
};

// Position matters: entry i fills writer.WageAmounts[i]. The size check below catches a missing
// entry, but not two entries that changed places.
constexpr TW2CAmount kW2CWageAmounts[] = {
    {"PWages", "CWages", nullptr, "*"},
    {"PFederal", "CFederal", nullptr, "*"},
    {"PSSWages", "CSSWages", nullptr, ""},
    {"PSSTax", "CSSTax", nullptr, ""},
    {"PMDWages", "CMDWages", nullptr, ""},
    {"PMDTax", "CMDTax", nullptr, ""},
    {"PSSTips", "CSSTips", nullptr, ""},
    {"PAdvEIC", "CAdvEIC", nullptr, "PS"},
    {"PDepCare", "CDepCare", nullptr, "*"},
    {nullptr, nullptr, "D", "P"},
    {nullptr, nullptr, "E", "P"},
    {nullptr, nullptr, "F", "P"},
    {nullptr, nullptr, "G", "P"},
    {nullptr, nullptr, "H", "P"},
    {nullptr, nullptr, "W", "PN"},
    {"PNonqual", "CNonqual", nullptr, "P"},
    {nullptr, nullptr, "Q", "PN"},
    {nullptr, nullptr, "C", "P"},
    {nullptr, nullptr, "V", "P"},
    {nullptr, nullptr, "Y", "PN"},
    {nullptr, nullptr, "AA", "P"},
    {nullptr, nullptr, "BB", "P"},
    {nullptr, nullptr, "DD", "PN"},
};

// Zero-based index of "CC" in the table below: PAllTips is 0, A is 1, and so on to Z at 8 and CC
// at 9. An entry inserted before CC has to move this number as well.
constexpr size_t kW2CCodeCC = 9;
constexpr TW2CAmount kW2COptionalAmounts[] = {
    {"PAllTips", "CAllTips", nullptr, "*"},
    {nullptr, nullptr, "A", ""},
    {nullptr, nullptr, "B", ""},
    {nullptr, nullptr, "R", "PN"},
    {nullptr, nullptr, "S", "P"},
    {nullptr, nullptr, "T", "PN"},
    {nullptr, nullptr, "M", "P"},
    {nullptr, nullptr, "N", "P"},
    {nullptr, nullptr, "Z", "PN"},
    {nullptr, nullptr, "CC", ""}, // only for a 2010 employer other than household
    {nullptr, nullptr, "EE", "PN"},
};

// TW2CFactors loops by the writer's counts and TW2CAmounts::Add by the table's length, each
// indexing the other's array. Unequal sizes would make one of them read past an end.
static_assert(std::size(kW2CWageAmounts) == Efw2cWagePairCount);
static_assert(std::size(kW2COptionalAmounts) == Efw2cOptionalPairCount);

struct TW2CBox12Slot {
    const char* Code;
    const char* Amount;
};
// The slot order decides which amount wins when a code is entered twice. Both box 12 tables need
// the same number of slots, as one loop over the previous ones fills both sides.
constexpr TW2CBox12Slot kW2CPreviousBox12[] = {
    {"PB12Code1", "PB12Amt1"}, {"PB12Code2", "PB12Amt2"}, {"PB12Code3", "PB12Amt3"}, {"PB12Code4", "PB12Amt4"}};
constexpr TW2CBox12Slot kW2CCorrectBox12[] = {
    {"CB12Code1", "CB12Amt1"}, {"CB12Code2", "CB12Amt2"}, {"CB12Code3", "CB12Amt3"}, {"CB12Code4", "CB12Amt4"}};

struct TW2CStateSlot {
    const char* State; // the previously reported state
    // The outer index is the pair's place in writer.StateAmounts: state wages, state tax, local
    // wages. The inner index is 0 for the previous column and 1 for the correct one.
    std::array<std::array<const char*, 2>, Efw2cStatePairCount> Amounts;
};
constexpr TW2CStateSlot kW2CStateSlots[] = {
    {"PState1",
     {{{"PState1Wages", "CState1Wages"}, {"PState1Tax", "CState1Tax"}, {"PLocal1Wages", "CLocal1Wages"}}}},
    {"PState2",
     {{{"PState2Wages", "CState2Wages"}, {"PState2Tax", "CState2Tax"}, {"PLocal2Wages", "CLocal2Wages"}}}},
};

// The RCW's texts, copied from the row.
struct TW2CText {
    // A pointer to member lets a single loop assign every text, so a new text column needs only a
    // table entry, which also puts it into the read list.
    TFixedText TEfw2cFields::* Member;
    const char* Field;
};
constexpr TW2CText kW2CEmployeeTexts[] = {
    {&TEfw2cFields::PreviousSsn, "IncorrectSSN"},
    {&TEfw2cFields::Ssn, "SSN"},
    {&TEfw2cFields::PreviousFirstName, "PFirstName"},
    {&TEfw2cFields::PreviousMiddleName, "PMiddleInitial"},
    {&TEfw2cFields::PreviousLastName, "PLastName"},
    {&TEfw2cFields::FirstName, "FirstName"},
    {&TEfw2cFields::MiddleName, "MiddleInitial"},
    {&TEfw2cFields::LastName, "LastName"},
    {&TEfw2cFields::LocationAddress, "Street2"},
    {&TEfw2cFields::DeliveryAddress, "Street"},
    {&TEfw2cFields::City, "City"},
    {&TEfw2cFields::State, "State"},
    {&TEfw2cFields::Zip, "Zip"},
    {&TEfw2cFields::ZipExt, "ZipExt"},
    {&TEfw2cFields::ForeignState, "ForeignState"},
    {&TEfw2cFields::ForeignPostalCode, "ForeignPostalCode"},
    {&TEfw2cFields::CountryCode, "CountryCode"},
};
// Each entry holds the previous column, then the correct one, and its index is the index in
// writer.Indicators.
constexpr std::array<const char*, 2> kW2CIndicators[] = {{"PSTA", "CSTA"}, {"PRET", "CRET"}, {"PTPS", "CTPS"}};
static_assert(std::size(kW2CIndicators) == Efw2cIndicatorPairCount);

const QString kW2CEfileForm = QStringLiteral("W-2C");

QString W2CClientText(const TEfileClient& client, const char* field)
{
    return client.value(QLatin1String(field)).toString();
}

// Multiplies the results for each letter in Factors. With "PS" and a tax code of "S", P gives 1
// and S gives 0, so the product is 0 and the pair is not reported.
int W2CFactorOf(const QString& taxCode, const TW2CAmount& amount)
{
    int factor = 1;
    for (const char* letter = amount.Factors; *letter; ++letter) {
        const QChar code = QLatin1Char(*letter);
        // '*' is passed as an empty view, which W2CTaxCodeFactor takes as the test for all the
        // territories. The other view points at the local character and is valid only during the
        // call.
        factor *= W2CTaxCodeFactor(taxCode, *letter == '*' ? QStringView() : QStringView(&code, 1));
    }
    return factor;
}

// The factor of every pair by the client's code, worked out once per run.
struct TW2CFactors {
    TW2CFactors(const QString& taxCode, bool codeCC)
    {
        for (size_t i = 0; i < Wage.size(); ++i)
            Wage[i] = W2CFactorOf(taxCode, kW2CWageAmounts[i]);
        for (size_t i = 0; i < Optional.size(); ++i)
            Optional[i] = W2CFactorOf(taxCode, kW2COptionalAmounts[i]);
        // The table gives CC no letters, so its factor comes out as 1 for every client; the
        // employer and year condition can only be applied here, after the loop.
        if (!codeCC)
            Optional[kW2CCodeCC] = 0;
    }
    std::array<int, Efw2cWagePairCount> Wage{};
    std::array<int, Efw2cOptionalPairCount> Optional{};
};

// The wage and optional pairs as the run reads them, found once: the two
// columns of each, or the box 12 code whose slots give it; a pair of factor 0
// stays zero and is not read.
class TW2CAmounts {
public:
    // Sorts the pairs once, so that Read does no lookup by column name for plain amounts. It keeps
    // pointers into the writer's arrays and to the row's fields, so writer and row have to outlive
    // this object.
    TW2CAmounts(TMagW2C& writer, TEfileRowFields& row, const TW2CFactors& factors) : FRow(row)
    {
        for (size_t slot = 0; slot < FPrevious.size(); ++slot) {
            // The code stays a column name because its bytes are fetched anew for each row, while
            // the amount's field is found once and read through the pointer.
            FPrevious[slot] = {kW2CPreviousBox12[slot].Code, &row.Field(kW2CPreviousBox12[slot].Amount)};
            FCorrect[slot] = {kW2CCorrectBox12[slot].Code, &row.Field(kW2CCorrectBox12[slot].Amount)};
        }
        Add(writer.WageAmounts.data(), kW2CWageAmounts, factors.Wage.data());
        Add(writer.OptionalAmounts.data(), kW2COptionalAmounts, factors.Optional.data());
    }

    // The row's pairs into the writer; a code takes the amount of its last slot.
    void Read() const
    {
        for (const TColumn& column : FColumns)
            *column.Target = {column.Previous->AsCurrency(), column.Correct->AsCurrency()};
        for (TEfw2cPair* zero : FZeros)
            *zero = {};
        // ReadSlots writes only to codes it finds in the row. Without this reset, an employee with
        // no code D would carry the D amount of the employee before.
        for (const TCode& code : FCodes)
            *code.Target = {};
        // The two sides are read separately, so a code need not sit in the same slot on both. D in
        // PB12Code1 and in CB12Code3 still ends up as one pair.
        ReadSlots(FPrevious, &TEfw2cPair::Previous);
        ReadSlots(FCorrect, &TEfw2cPair::Correct);
    }

private:
    struct TSlot {
        const char* Code;
        const TField* Amount;
    };
    using TSlots = std::array<TSlot, std::size(kW2CPreviousBox12)>;

    template <size_t N>
    void Add(TEfw2cPair* targets, const TW2CAmount (&amounts)[N], const int* factors)
    {
        for (size_t i = 0; i < N; ++i) {
            const TW2CAmount& amount = amounts[i];
            // The factor is tested before the kind of entry, so a pair that does not apply to the
            // client goes to the zeros whether it has columns or a code.
            if (factors[i] == 0)
                FZeros.push_back(targets + i);
            else if (amount.Previous)
                FColumns.push_back({targets + i, &FRow.Field(amount.Previous), &FRow.Field(amount.Correct)});
            else
                FCodes.push_back({targets + i, Efw2CodeKey(amount.Code)});
        }
    }

    // Assigns rather than adds: with D at 100.00 in slot 1 and at 250.00 in slot 3, that side of
    // the pair ends at 250.00, not 350.00. A code outside FCodes, because it is unknown or has
    // factor 0, matches nothing and is passed over.
    void ReadSlots(const TSlots& box12, TCurrency TEfw2cPair::* side) const
    {
        for (const TSlot& slot : box12) {
            const QByteArrayView stored = FRow.Bytes(slot.Code);
            if (stored.isEmpty())
                continue;
            const quint32 key = Efw2CodeKey(stored);
            for (const TCode& code : FCodes)
                if (code.Key == key)
                    (*code.Target).*side = slot.Amount->AsCurrency();
        }
    }

    struct TColumn {
        TEfw2cPair* Target;
        const TField* Previous;
        const TField* Correct;
    };
    struct TCode {
        TEfw2cPair* Target;
        quint32 Key;
    };
    TEfileRowFields& FRow;
    TSlots FPrevious{}, FCorrect{};
    std::vector<TColumn> FColumns;
    std::vector<TEfw2cPair*> FZeros;
    std::vector<TCode> FCodes; // none of more than two bytes
};

// Reads the transmitter's current row, which the caller refreshes just before.
void FillW2CSubmitter(TMagW2C& writer, TTable& transmitter, const TW2CEfileChoices& choices)
{
    const auto text = [&transmitter](const char* field) {
        return transmitter.FieldByName(QLatin1String(field)).AsString();
    };
    writer.SubmitterEin = text("EIN");
    writer.UserId = text("PIN");
    writer.Resubmission = choices.Resubmission;
    // Blank unless this is a resubmission, whatever the choices hold in Tlcn.
    writer.ResubWfid = choices.Resubmission ? choices.Tlcn : QString();
    writer.SubmitterName = text("SubmitterName");
    writer.SubmitterLocationAddress = text("SubmitterLocationAddress");
    writer.SubmitterDeliveryAddress = text("SubmitterDeliveryAddress");
    writer.SubmitterCity = text("SubmitterCity");
    writer.SubmitterState = text("SubmitterState");
    writer.SetSubmitterZip(text("SubmitterZip"));
    writer.ContactName = text("SubmitterContact");
    writer.SetContactPhone(text("SubmitterTelephone"));
    writer.ContactEmail = text("SubmitterEmail");
    writer.ContactFax = text("SubmitterFax");
    writer.PreparerCode = text("PreparerCode");
}

// Takes every value from the client snapshot, not from the W-2c rows, so the tax year in the file
// is the client's, the same one that decides on code CC.
void FillW2CEmployer(TMagW2C& writer, const TEfileClient& client)
{
    const bool foreign = client.value(QStringLiteral("Foreign")).toBool();
    writer.TaxYear = W2CClientText(client, "TaxYear");
    writer.EmployerEin = W2CClientText(client, "TIN");
    writer.AgentIndicator = W2CClientText(client, "MMREFAgentIndicator");
    writer.AgentForEin = W2CClientText(client, "MMREFAgentForEIN");
    writer.EstablishmentNumber = W2CClientText(client, "W2EstablishmentNumber");
    writer.EmployerName = W2CClientText(client, "Name1");
    writer.EmployerLocationAddress = W2CClientText(client, "Street2");
    writer.EmployerDeliveryAddress = W2CClientText(client, "Street1");
    writer.EmployerCity = Efw2cEmployerCity(W2CClientText(client, "City"), W2CClientText(client, "Street3"), foreign);
    writer.EmployerState = W2CClientText(client, "State");
    writer.EmployerZip = W2CClientText(client, "Zip");
    writer.EmployerZipExt = W2CClientText(client, "ZipExt");
    writer.EmployerForeign = foreign;
    writer.EmployerForeignState = W2CClientText(client, "MMREFForeignState");
    writer.EmployerForeignPostalCode = W2CClientText(client, "MMREFPostalCode");
    writer.EmployerCountryCode = W2CClientText(client, "MMREFCountryCode");
    writer.EmploymentCode = W2CClientText(client, "W2TypeOfEmployer");
    writer.KindOfEmployer = W2CClientText(client, "W2KindOfEmployer");
}

// What the run needs of a state as a row stores it: its FIPS code and
// whether the dialog excluded it, found once per value.
struct TW2CState {
    QString Name; // as the row stores it
    // Stays empty when the state is blank, when there is no states table, or when the key is not
    // found; WriteW2CRecords then writes no RCS for the slot.
    QString Fips;
    bool Excluded = false;
};

// Caches by the exact bytes stored, so "NY" and "ny " take two entries, though both are looked up
// as NY and get the same FIPS code.
class TW2CStates {
public:
    TW2CStates(TTable* states, const TW2cExclusions& exclusions) : FStates(states), FExclusions(exclusions) {}
    // The state given as the row's UTF-8; it stays where it is for the run.
    const TW2CState& State(QByteArrayView stored)
    {
        // The lookup key borrows the row's bytes without copying them. The insert below makes its
        // own copy, because the cache outlives the current row.
        const auto known = FKnown.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
        if (known != FKnown.cend())
            return FStored[size_t(*known)];
        TW2CState state;
        state.Name = QString::fromUtf8(stored);
        const QString key = state.Name.trimmed().toUpper();
        if (FStates && !key.isEmpty() && FStates->FindKey({key}))
            state.Fips = FStates->FieldByName(QStringLiteral("FIPSCode")).AsString().trimmed();
        state.Excluded = FExclusions.IsStateExcluded(state.Name);
        // The size is taken before the element is added, so it is the index the new one will get:
        // with two states stored, 2 is recorded and the third lands at index 2. Adding first would
        // make every index one too high.
        FKnown.insert(stored.toByteArray(), qsizetype(FStored.size()));
        return FStored.emplace_back(std::move(state));
    }

private:
    TTable* FStates;
    const TW2cExclusions& FExclusions;
    QHash<QByteArray, qsizetype> FKnown; // into FStored, whose elements never move
    // A deque because adding at its end leaves references to earlier elements valid.
    // WriteW2CEmployees holds the first state's name while the second lookup may still add an
    // entry.
    std::deque<TW2CState> FStored;
};

// The W-2c columns the run reads, from its tables: the walk reads no other.
QStringList W2CEfileReadFields()
{
    // A column the row loop uses has to reach this list, through one of the tables or by name
    // here, as the read scope is opened with these fields only.
    QStringList fields;
    for (const char* field : {"Mag", "Void", "Foreign"})
        fields << QLatin1String(field);
    for (const TW2CText& text : kW2CEmployeeTexts)
        fields << QLatin1String(text.Field);
    for (const auto& pair : kW2CIndicators)
        fields << QLatin1String(pair[0]) << QLatin1String(pair[1]);
    // Pairs given by a box 12 code have no columns of their own and are skipped here; the slots
    // further down bring in their code and amount columns.
    for (std::span<const TW2CAmount> amounts : {std::span<const TW2CAmount>(kW2CWageAmounts),
                                               std::span<const TW2CAmount>(kW2COptionalAmounts)})
        for (const TW2CAmount& amount : amounts)
            if (amount.Previous)
                fields << QLatin1String(amount.Previous) << QLatin1String(amount.Correct);
    for (const auto* box12 : {&kW2CPreviousBox12, &kW2CCorrectBox12})
        for (const TW2CBox12Slot& slot : *box12)
            fields << QLatin1String(slot.Code) << QLatin1String(slot.Amount);
    for (const TW2CStateSlot& slot : kW2CStateSlots) {
        fields << QLatin1String(slot.State);
        for (const auto& pair : slot.Amounts)
            fields << QLatin1String(pair[0]) << QLatin1String(pair[1]);
    }
    fields.removeDuplicates();
    return fields;
}

// Writes one employee: the RCW, an RCO if needed, then up to two RCS. The writer keeps its members
// between employees, so every member a record uses is assigned before that record is written.
void WriteW2CRecords(TMagW2C& writer, TEfileRowFields& row, const TW2CAmounts& amounts, TW2CStates& states)
{
    for (const TW2CText& text : kW2CEmployeeTexts)
        (writer.*text.Member).Assign(row.Bytes(text.Field));
    writer.Foreign = row.Flag("Foreign");
    for (size_t i = 0; i < std::size(kW2CIndicators); ++i)
        writer.Indicators[i] = {row.Flag(kW2CIndicators[i][0]), row.Flag(kW2CIndicators[i][1])};
    amounts.Read();
    writer.WriteRCWRecord();

    // One difference from zero on either side of an optional pair is enough: all tips of 0.00
    // corrected to 120.00 writes the RCO, while eleven zero pairs write none.
    const bool optional = std::any_of(writer.OptionalAmounts.cbegin(), writer.OptionalAmounts.cend(),
                                      [](const TEfw2cPair& pair) { return pair != TEfw2cPair{}; });
    if (optional)
        writer.WriteRCORecord();

    for (const TW2CStateSlot& slot : kW2CStateSlots) {
        const TW2CState& state = states.State(row.Bytes(slot.State));
        // Drops only this state's RCS. The RCW is already written and the other slot is still
        // looked at.
        if (state.Excluded)
            continue;
        writer.StateCode = state.Fips;
        if (state.Fips.isEmpty())
            continue;
        // From here the name hides the parameter, whose last use was the Read above. The flag
        // starts afresh for each slot, so the first state's amounts cannot cause a record for the
        // second.
        bool amounts = false;
        for (size_t i = 0; i < slot.Amounts.size(); ++i) {
            writer.StateAmounts[i] = {row.Field(slot.Amounts[i][0]).AsCurrency(),
                                      row.Field(slot.Amounts[i][1]).AsCurrency()};
            amounts = amounts || writer.StateAmounts[i] != TEfw2cPair{};
        }
        if (amounts)
            writer.WriteRCSRecord();
    }
}

// Each local refers to ones declared before it, row to the table and amounts to row, so the
// declaration order also makes the destruction order right.
void WriteW2CEmployees(TMagW2C& writer, const TW2CEfileRun& run, const TW2CFactors& factors, TEfileWalkScope& walk)
{
    TTable& returns = *run.Returns;
    TW2CStates states(run.States, run.Choices.Exclusions);
    const TEfileReadScope reads(returns, W2CEfileReadFields());
    TEfileRowFields row(returns);
    const TW2CAmounts amounts(writer, row, factors);
    for (returns.First(); !returns.Eof(); returns.Next()) {
        // Comes before the tests, so rows that are skipped count as steps of the walk too.
        walk.Step();
        if (!row.Flag("Mag") || row.Flag("Void"))
            continue;
        // Leaves out the whole employee, RCW included, unlike the test in WriteW2CRecords, which
        // leaves out one state.
        if (run.Choices.Exclusions.IsEmployeeExcluded(states.State(row.Bytes("PState1")).Name,
                                                      states.State(row.Bytes("PState2")).Name, row.Flag("Foreign")))
            continue;
        WriteW2CRecords(writer, row, amounts, states);
    }
}

} // namespace

int W2CTaxCodeFactor(const QString& taxCode, QStringView letter)
{
    // The empty tax code is tested first because at(0) needs a character. An empty code gives 1,
    // "P" gives 0, and a first letter outside the five gives 1.
    if (letter.isEmpty())
        return taxCode.isEmpty() || !QStringView(u"GNPSV").contains(taxCode.at(0)) ? 1 : 0;
    return taxCode.startsWith(letter) ? 0 : 1;
}

TW2CEfileChoices W2CEfileChoices(const TfmSelectDriveW2c& dialog)
{
    TW2CEfileChoices choices;
    choices.Folder = dialog.GetDestinationFolder();
    choices.Resubmission = dialog.IsResubmission();
    choices.Tlcn = dialog.GetResubmissionTlcn();
    choices.Exclusions = dialog.Exclusions();
    return choices;
}

QString WriteW2CReport(const TW2CEfileRun& run)
{
    std::unique_ptr<TMagW2C> writer = run.MakeWriter ? run.MakeWriter() : std::make_unique<TMagW2C>();
    // The employer record, the writer's active client and the factors all draw on this one
    // snapshot.
    const TEfileClient client = EfileClientSnapshot(*run.Client);
    CheckSsaSoftwareVendor(writer->SoftwareVendorCode);
    writer->SetViewOnly(false);
    writer->SetFolder(run.Choices.Folder);
    writer->ActiveClientTin = W2CClientText(client, "TIN");
    writer->ActiveClientEstablishment = W2CClientText(client, "W2EstablishmentNumber");
    // Declared after the writer, so it is destroyed first, while the captured pointer still
    // exists. The returned file name is built before any local is destroyed, so the reset cannot
    // take it away.
    TEfileWalkScope walk(*run.Returns, run.DisableControls, [&writer] {
        writer->CloseFile();
        writer.reset();
    });
    writer->Open();
    ShowMainNotification(LoadStrFmt(64467, {kW2CEfileForm}), LoadStrFmt(64468, {writer->FileName}));
    // Lets the notice be painted before the walk keeps the thread busy.
    QCoreApplication::processEvents();
    walk.Start();

    run.Transmitter->Refresh();
    FillW2CSubmitter(*writer, *run.Transmitter, run.Choices);
    FillW2CEmployer(*writer, client);
    writer->WriteRCARecord();
    writer->WriteRCERecord();

    // CC counts only if both conditions hold: type "R" in 2010 keeps it, while "H" in 2010 or "R"
    // in 2011 sets it to zero.
    const TW2CFactors factors(W2CClientText(client, "MMREFTaxCode"),
                              W2CClientText(client, "W2TypeOfEmployer") != u"H"
                                  && W2CClientText(client, "TaxYear") == u"2010");
    WriteW2CEmployees(*writer, run, factors, walk);
    // Reached only when the walk ran to its end; an exception goes past it to the scope's closing
    // of the file.
    writer->FinishFile();
    return writer->FileName;
}

void RunW2CEfile(const TW2CEfileRun& run)
{
    // Set up before the run, so the notice is cleared even when WriteW2CReport throws and the
    // lines after it are skipped.
    const auto hide = qScopeGuard([] { ShowMainNotification(QString(), QString()); });
    const QString fileName = WriteW2CReport(run);
    ShowMainNotification(LoadStrFmt(64467, {kW2CEfileForm}), LoadStrFmt(64470, {fileName}));
    Prompter().Beep(TBeepKind::Default);
    ShowInfoAt(LoadStrFmt(578, {run.Caption, fileName}), -1, -1);
}
