#include "efile/MagW2.h"

#include <vector>

#include "efile/FixedRecord.h"
#include "efile/SsaEfile.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"

namespace {

using W2F = TEfw2Fields;

// What the SSA adds up: the whole cents each amount wrote.
TCurrency AsWritten(TCurrency amount) { return TCurrency(CentsMagnitude(amount)) * kUnitsPerCent; }

} // namespace

namespace {

using F = TMagW2Format;
using S = TMagW2Source;
using T = TEfw2Type;

TMagW2Change Blank(int from, int to) { return {from, to, F::Blank}; }
TMagW2Change ZerosAt(int from, int to) { return {from, to, F::Zeros}; }
TMagW2Change TextAt(int from, int to, QString W2F::*member) { return {from, to, F::Text, S::Member, member}; }
TMagW2Change ZeroFilledAt(int from, int to, QString W2F::*member) { return {from, to, F::ZeroFilled, S::Member, member}; }
TMagW2Change RwMoneyAt(int from, int to, int index)
{
    return {from, to, F::Money, S::Member, TEfw2Amount{TEfw2Amount::Rw, qint8(index)}};
}

constexpr int kFederalIncomeTax = 1; // RW amount index of box 2

// Each change table is one state's for one record type.
const TMagW2Change kAlRs[] = {Blank(3, 9),
                              Blank(69, 247),
                              ZeroFilledAt(248, 257, &W2F::StateEmployerAccount),
                              TextAt(258, 266, &W2F::EmployerEin),
                              Blank(267, 273),
                              RwMoneyAt(298, 307, kFederalIncomeTax),
                              Blank(308, 337),
                              ZerosAt(338, 348),
                              Blank(349, 392),
                              TextAt(393, 396, &W2F::TaxYear),
                              Blank(397, 512)};
const TMagW2Change kArRs[] = {Blank(5, 9), Blank(195, 273), Blank(298, 337), TextAt(338, 346, &W2F::EmployerEin),
                              TextAt(413, 432, &W2F::StateEmployerAccount)};

TMagW2State Row(const char* code, quint16 records,
                std::initializer_list<std::pair<T, std::span<const TMagW2Change>>> changes)
{
    TMagW2State state{code, records};
    for (const auto& [type, rows] : changes)
        state.Changes[size_t(type)] = rows;
    return state;
}

const std::vector<TMagW2State>& States()
{
    static const std::vector<TMagW2State> states = {
        Row("AL", MagW2Keeps({T::RS}), {{T::RS, kAlRs}}),
        Row("AR", MagW2Keeps({T::RA, T::RE, T::RW, T::RS, T::RT, T::RF}), {{T::RS, kArRs}}),
    };
    return states;
}

} // namespace

std::span<const TMagW2State> MagW2States() { return States(); }

const TMagW2State* MagW2State(const QString& code)
{
    for (const TMagW2State& state : MagW2States())
        if (code == QLatin1String(state.Code))
            return &state;
    return nullptr;
}

void TMagW2::ApplyStateRule(TEfw2Type type)
{
    const TMagW2State* state = IsStateFile() ? MagW2State(StateCode) : nullptr;
    if (!state)
        return;
    if (!state->Keeps(type)) {
        EmptyRecord();
        return;
    }
    for (const TMagW2Change& change : state->Changes[size_t(type)])
        ApplyChange(type, change);
}

QString TMagW2::ChangeText(const TMagW2Change& change) const
{
    if (change.Source == TMagW2Source::Constant)
        return QLatin1String(change.Text);
    if (const auto* text = std::get_if<QString TEfw2Fields::*>(&change.Member))
        return this->*(*text);
    return {};
}

TCurrency TMagW2::ChangeAmount(const TMagW2Change& change) const
{
    switch (change.Source) {
    case TMagW2Source::StateWagesTotal:
        return StateWagesTotal;
    case TMagW2Source::StateTaxTotal:
        return StateTaxTotal;
    case TMagW2Source::LocalTaxTotal:
        return LocalTaxTotal;
    default:
        break;
    }
    if (const auto* amount = std::get_if<TCurrency TEfw2Fields::*>(&change.Member))
        return this->*(*amount);
    if (const auto* amount = std::get_if<TEfw2Amount>(&change.Member))
        return Efw2Amount(*this, *amount);
    return 0;
}

void TMagW2::ApplyChange(TEfw2Type type, const TMagW2Change& change)
{
    const int width = change.To - change.From + 1;
    switch (change.Format) {
    case TMagW2Format::Blank:
        PutField(change.From, width, Spaces(width));
        break;
    case TMagW2Format::Zeros:
        PutField(change.From, width, Zeros(width));
        break;
    case TMagW2Format::Text:
        PutField(change.From, width, PadRightSpaces(width, ChangeText(change)));
        break;
    case TMagW2Format::ZeroFilled:
        PutField(change.From, width, PadLeftZeros(width, ChangeText(change)));
        break;
    case TMagW2Format::RightJustified:
        PutField(change.From, width, PadLeftSpaces(width, ChangeText(change)));
        break;
    case TMagW2Format::Money:
        SsaPutCents(Record, change.From, width, ChangeAmount(change), FileName,
                    [&] {
                        return QStringLiteral("Positions %1-%2 of the %3 record of %4")
                            .arg(change.From)
                            .arg(change.To)
                            .arg(QLatin1String(Efw2TypeName(type)), AmountOwner(type));
                    });
        break;
    case TMagW2Format::Count:
        Record.PutZeroFilled(change.From, width, quint64(RsCount));
        break;
    }
}

// The counters cover one file: the RA starts it, and is built again at its end.
void TMagW2::BuildRARecord()
{
    TMagW2Base::BuildRARecord();
    RsCount = 0;
    StateWagesTotal = StateTaxTotal = LocalWagesTotal = LocalTaxTotal = 0;
    ApplyStateRule(TEfw2Type::RA);
}

void TMagW2::BuildRERecord()
{
    TMagW2Base::BuildRERecord();
    ApplyStateRule(TEfw2Type::RE);
}

void TMagW2::BuildRWRecord()
{
    TMagW2Base::BuildRWRecord();
    ApplyStateRule(TEfw2Type::RW);
}

void TMagW2::BuildRORecord()
{
    TMagW2Base::BuildRORecord();
    ApplyStateRule(TEfw2Type::RO);
}

bool TMagW2::RsHasAmounts() const
{
    // Only Indiana and Ohio take a state record with local amounts alone.
    if (IsStateFile() && StateCode != u"IN" && StateCode != u"OH")
        return StateTaxableWages != 0 || StateIncomeTax != 0;
    return StateTaxableWages != 0 || StateIncomeTax != 0 || LocalTaxableWages != 0 || LocalIncomeTax != 0;
}

void TMagW2::CountRs()
{
    ++RsCount;
    StateWagesTotal += AsWritten(StateTaxableWages);
    StateTaxTotal += AsWritten(StateIncomeTax);
    LocalWagesTotal += AsWritten(LocalTaxableWages);
    LocalTaxTotal += AsWritten(LocalIncomeTax);
}

void TMagW2::BuildRSRecord()
{
    TMagW2Base::BuildRSRecord();
    if (!RsHasAmounts()) {
        EmptyRecord();
        return;
    }
    CountRs();
    ApplyStateRule(TEfw2Type::RS);
}

void TMagW2::BuildRTRecord()
{
    TMagW2Base::BuildRTRecord();
    ApplyStateRule(TEfw2Type::RT);
}

void TMagW2::BuildRURecord()
{
    TMagW2Base::BuildRURecord();
    ApplyStateRule(TEfw2Type::RU);
}

void TMagW2::BuildRVRecord()
{
    TMagW2Base::BuildRVRecord();
    ApplyStateRule(TEfw2Type::RV);
}

void TMagW2::BuildRFRecord()
{
    TMagW2Base::BuildRFRecord();
    if (IsStateFile() && RsCount == 0)
        ErrorAbort(QStringLiteral("There are no \"") + StateCode + QStringLiteral("\" records to report"));
    ApplyStateRule(TEfw2Type::RF);
}
