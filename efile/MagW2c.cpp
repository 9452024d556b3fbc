/*
 * Turns the caller's correction fields into the records of a W-2c file and can list the employers
 * already in one. Each record is made by walking a table of field steps over one shared buffer,
 * which WriteRecord hands to the session and blanks again. An RCE zeroes the employer totals, RCW
 * and RCO records add to them while they are being built, and the RCT and RCU place them, so an
 * employer's RCT has to be written before the next RCE. FinishFile writes the closing records,
 * renews the header and commits; CloseFile before that drops the run.
 */
#include "efile/MagW2c.h"

#include <QDialog>
#include <QLabel>
#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <tuple>

#include "efile/Appfrm.h"
#include "efile/SsaEfile.h"
#include "efile/Wait.h"
#include "foundation/InstallSettings.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/WaitCursor.h"
#include "platform/Abort.h"

namespace {

using W2cF = TEfw2cFields;

constexpr int kMagW2cMinimumSize = 5120;
// The append list shows the first 50 characters of the employer's name.
constexpr int kMagW2cListedName = 50;

// Records of 1024 characters and CR LF, the RCF without it.
TEfileLayout MagW2cLayout()
{
    return {Efw2cRecordLength + 2, kMagW2cMinimumSize, "RCA", "RCF", Efw2cRecordLength};
}

// The comparison is exact, so callers trim first. For another code, the empty one included,
// PutFields leaves the agent code field blank.
bool MagW2cIsAgentCode(const QString& code) { return code == u"1" || code == u"2" || code == u"3"; }

// One answer serves both halves: PutPair places previous and correct together or not at all. A
// pair of 500.00 and 500.00 is written under EitherNotZero but not under Differ; a pair of zeros
// is written under Always alone.
bool MagW2cPairWritten(TEfw2cRule rule, const TEfw2cPair& pair)
{
    switch (rule) {
    case TEfw2cRule::EitherNotZero:
        return pair.Previous != 0 || pair.Correct != 0;
    case TEfw2cRule::Differ:
        // As written: amounts that differ below a cent would be placed equal.
        return pair.Previous / kUnitsPerCent != pair.Correct / kUnitsPerCent;
    case TEfw2cRule::Always:
        return true;
    case TEfw2cRule::None:
        break;
    }
    return false;
}

// Totals are summed from this value and not from the finer amount, so that they agree with the
// cents standing in the employee records.
TCurrency MagW2cWrittenCents(TCurrency amount) { return TCurrency(CentsMagnitude(amount)) * kUnitsPerCent; }

// The stretch of the RCS that the employee's texts fill, none else, and the
// same stretch of the RCW laid out alike: each RCS of the employee copies
// what the RCW built. From 0: the layouts differ and every RCS is built.
struct TMagW2cTextStretch {
    // Positions count from 1, as in the layout tables, which leaves 0 free to mean that there is
    // no stretch.
    int RcwFrom = 0, RcsFrom = 0, Width = 0;
    std::vector<TFixedText W2cF::*> Texts;
    std::vector<bool W2cF::*> Flags; // the flags choosing between their fields
};

// The first and the last fixed text in the RCS table bound the stretch. Texts at 10 (width 5) and
// 20 (width 10) give 10 to 29, a width of 20. Whatever else lies between them must then match the
// RCW field by field, or the result is empty.
TMagW2cTextStretch MagW2cFindTextStretch()
{
    TMagW2cTextStretch stretch;
    int to = 0;
    for (const TEfw2cField& field : Efw2cFields(TEfw2cType::RCS))
        if (std::holds_alternative<TFixedText W2cF::*>(field.Member)) {
            stretch.RcsFrom = stretch.RcsFrom ? stretch.RcsFrom : field.Position;
            to = field.Position + field.Width - 1;
        }
    // Fields are gathered by where they start and whatever their kind, so a number or constant
    // lying between the texts is found too and makes the comparison fail.
    const auto inside = [](TEfw2cType type, int from, int width) {
        std::vector<TEfw2cField> within;
        for (const TEfw2cField& field : Efw2cFields(type))
            if (field.Position >= from && field.Position < from + width)
                within.push_back(field);
        return within;
    };
    const std::vector<TEfw2cField> rcs = inside(TEfw2cType::RCS, stretch.RcsFrom, to - stretch.RcsFrom + 1);
    if (!stretch.RcsFrom || rcs.empty())
        return {};
    stretch.Width = to - stretch.RcsFrom + 1;
    // The RCW side is anchored at the field holding the same member as the first RCS field; the
    // two records may carry the block at different positions.
    stretch.RcwFrom = Efw2cFieldOf(TEfw2cType::RCW, rcs.front().Member).Position;
    const std::vector<TEfw2cField> rcw = inside(TEfw2cType::RCW, stretch.RcwFrom, stretch.Width);
    // Positions are compared relative to the start of each block: 30 in a block from 10 and 24 in
    // a block from 4 both give 20. Member, side and flag count as well, since equal positions
    // alone could hold different data.
    const auto shifted = [](const TEfw2cField& field, int from) {
        return std::tuple(field.Position - from, field.Width, field.Kind, field.Member, field.Side, field.ForeignFlag);
    };
    // Equal sizes make rcw[i] valid in the loop, and the block must end within the record because
    // PutFields later reads Width bytes from it.
    bool alike = rcw.size() == rcs.size() && stretch.RcwFrom + stretch.Width - 1 <= Efw2cRecordLength;
    for (size_t i = 0; alike && i < rcs.size(); ++i) {
        const auto* text = std::get_if<TFixedText W2cF::*>(&rcs[i].Member);
        // Text and Ssn fields depend on nothing but the text and the address flag. Another kind
        // could differ between the two records, and a copy would carry the RCW's value into the
        // RCS.
        alike = text && (rcs[i].Kind == TEfw2cKind::Text || rcs[i].Kind == TEfw2cKind::Ssn)
                && shifted(rcs[i], stretch.RcsFrom) == shifted(rcw[i], stretch.RcwFrom);
        if (alike)
            stretch.Texts.push_back(*text);
        // Several address fields share one flag, so it is listed once. It belongs to the
        // comparison because the same texts land in other fields when the flag changes.
        if (alike && rcs[i].ForeignFlag
            && std::find(stretch.Flags.cbegin(), stretch.Flags.cend(), rcs[i].ForeignFlag) == stretch.Flags.cend())
            stretch.Flags.push_back(rcs[i].ForeignFlag);
    }
    return alike ? stretch : TMagW2cTextStretch{};
}

// Searched once for all writers, at first use: the result depends on the layout tables and not on
// a writer's data.
const TMagW2cTextStretch& MagW2cTextStretch()
{
    static const TMagW2cTextStretch stretch = MagW2cFindTextStretch();
    return stretch;
}

} // namespace

void ShowW2cReportEmployers(const QString& fileName)
{
    // A local writer: its destructor closes the session on each way out, also when an exception
    // other than EAbort goes on to the caller.
    TMagW2C viewer;
    viewer.SetViewOnly(true);
    viewer.FileName = fileName;
    try {
        viewer.Open();
    } catch (const EAbort&) {
        // Close ends the listing.
    }
}

// A foreign address without a city takes it from the third street line, up to the comma: "Toronto,
// ON" gives "Toronto". Without a comma, or with one in first place, the whole line is returned.
QString Efw2cEmployerCity(const QString& city, const QString& street3, bool foreign)
{
    if (!foreign || !city.trimmed().isEmpty())
        return city;
    const qsizetype comma = street3.indexOf(u',');
    return comma > 0 ? street3.left(comma) : street3;
}

TMagW2C::TMagW2C()
{
    SoftwareVendorCode = LoadInstallSettings().SoftwareVendorCode;
    const TMagW2cTextStretch& stretch = MagW2cTextStretch();
    // Bound once to this writer's own members. When the layouts differ both lists are empty, and
    // PutFields then does not ask for a copy.
    FEmployeeTexts.Bind<TEfw2cFields>(*this, stretch.Texts, stretch.Flags);
}

TMagW2C::~TMagW2C()
{
    // An exception leaving a destructor would end the program, so a failing close is swallowed
    // here.
    try {
        CloseFile();
    } catch (...) {
        // The session keeps its undo record; the next opener undoes the run.
    }
}

void TMagW2C::SetFolder(const QString& folder)
{
    // An empty folder keeps the file name set before.
    if (!folder.isEmpty())
        FileName = AddTrailingBackslash(folder) + QStringLiteral("W2REPORT");
}

void TMagW2C::SetSubmitterZip(const QString& zip)
{
    // The padding fixes where the right-hand cut falls: 123456789 splits into 12345 and 6789, and
    // 12345 gives an extension of four spaces. Unpadded, the last four characters would be 2345.
    const QString padded = PadRightSpaces(9, zip);
    SubmitterZip = LeftText(padded, 5);
    SubmitterZipExt = RightText(padded, 4);
}

void TMagW2C::SetContactPhone(const QString& phone)
{
    // The same cut after ten characters: 5550100123 followed by 42 gives that number and the
    // extension 42 with three spaces. The input is expected without punctuation, which would shift
    // the cut.
    const QString padded = PadRightSpaces(15, phone);
    ContactPhone = LeftText(padded, 10);
    ContactPhoneExt = RightText(padded, 5);
}

void TMagW2C::Open()
{
    // Repeats while a retry is asked for; an abort leaves the loop as an exception.
    while (!OpenFile()) {
    }
}

bool TMagW2C::OpenFile()
{
    TWaitCursor cursor;
    // Each attempt starts with a new session, so nothing of a failed one is carried into the
    // retry.
    FSession = std::make_unique<TEfileSession>(MagW2cLayout());
    const TSsaOpen opened = SsaOpenRun(*FSession, FileName, ViewOnly, false, [this] { ScanExisting(); });
    // An appended file already begins with an RCA. Marking it written makes WriteRCARecord return
    // at once, which also keeps the employee count that ScanExisting took from the file.
    if (opened == TSsaOpen::Append)
        RcaWritten = true;
    return opened != TSsaOpen::Retry;
}

// One row per employer block, listed at its RCT.
void TMagW2C::ScanExisting()
{
    // The positions come from the same tables that build the records, so reading and writing
    // cannot drift apart.
    const TEfw2cField& rctCount = Efw2cFieldOf(TEfw2cType::RCT, &W2cF::EmployeeCount);
    const TEfw2cField& rcfCount = Efw2cFieldOf(TEfw2cType::RCF, &W2cF::FileEmployeeCount);
    const auto count = [this](const QByteArray& record, const TEfw2cField& field) {
        return SsaRecordCount(FileName, record, 3, field.Position, field.Width, field.Name);
    };
    TfrmAppend dialog;
    // Reset here because a retry scans the file again.
    EmployerCount = 0;
    {
        // The inner block closes the progress window before the employer list is shown.
        TfrmFWWait wait;
        wait.SetMaximum(TEfileSession::ExistingSize(FileName) / MagW2cLayout().RecordLength);
        wait.show();
        QByteArray employer;
        FSession->ForEachRecord(FileName, [&](const QByteArray& record) {
            wait.Step();
            TEfw2cType type;
            if (!Efw2cTypeOf(record, type))
                return;
            if (type == TEfw2cType::RCE) {
                ++EmployerCount;
                // Copies the bytes: the row is made at the RCT, after other records have been
                // read, and must not depend on the buffer of this one.
                employer = QByteArray(record.constData(), record.size());
            } else if (type == TEfw2cType::RCT) {
                AddEmployerRow(dialog, employer, count(record, rctCount));
            } else if (type == TEfw2cType::RCF) {
                // The new run counts on from the old RCF: 40 employees in the file and 3 new RCWs
                // give 43 in the RCF that FinishFile writes.
                FileEmployeeCount = count(record, rcfCount);
            }
        });
    }
    dialog.setWindowTitle(FileName);
    dialog.lbARecords->setText(QStringLiteral("Total employers: ") + QString::number(EmployerCount));
    dialog.ListView1->setHeaderLabels({QStringLiteral("Employer"), QStringLiteral("Estab."), QStringLiteral("Year"),
                                       QStringLiteral("   EIN   "), QStringLiteral("Employees"),
                                       QStringLiteral("Kind of Employer"), QString()});
    dialog.SetViewOnly(ViewOnly);
    // Leaving the list without accepting ends Open by exception, before a record of this run is
    // written.
    if (Prompter().RunDialog(dialog) != QDialog::Accepted)
        Abort();
}

void TMagW2C::AddEmployerRow(TfrmAppend& dialog, const QByteArray& employer, int employees)
{
    const auto text = [&employer](const TEfw2cMember& member, int width = 0) {
        const TEfw2cField& field = Efw2cFieldOf(TEfw2cType::RCE, member);
        return Efw2cText(employer, field.Position, width > 0 ? width : field.Width);
    };
    const QString name = text(&W2cF::EmployerName, kMagW2cListedName);
    const QString establishment = text(&W2cF::EstablishmentNumber);
    const QString ein = text(&W2cF::EmployerEin);
    QString mark;
    // Both the EIN and the establishment must match, as one EIN can appear with several
    // establishments. A mere listing marks nothing.
    if (!ViewOnly && !ActiveClientTin.isEmpty() && ein == ActiveClientTin.trimmed()
        && establishment == ActiveClientEstablishment.trimmed()) {
        mark = QStringLiteral("==> ");
        dialog.ShowFilerOnFile();
    }
    const int codeAt = Efw2cFieldOf(TEfw2cType::RCE, &W2cF::EmploymentCode).Position;
    // The position counts from 1 and the bytes from 0. The size test also covers an RCT with no
    // RCE before it, where the record is empty and a space is used.
    const char code = employer.size() >= codeAt ? employer.at(codeAt - 1) : ' ';
    dialog.AddRow({mark + name, establishment, text(&W2cF::TaxYear), ein, QString::number(employees),
                   SsaEmploymentKind(code), QString()});
}

void TMagW2C::CloseFile()
{
    if (!FSession)
        return;
    // The run is dropped while the file is still held, then the lock goes. FSession stays set, so
    // the destructor repeats both calls after an explicit CloseFile.
    FSession->Discard();
    FSession->Unlock();
}

void TMagW2C::WriteRecord()
{
    // Without a session the record is just blanked, while the counters of the calling methods
    // still move.
    if (FSession) {
        const QByteArray& bytes = Record.Bytes();
        // The whole record as it is, without a copy; the RCF without its line end.
        const bool trailer = bytes.size() >= 3 && bytes[0] == 'R' && bytes[1] == 'C' && bytes[2] == 'F';
        FSession->Write(trailer ? bytes.left(Efw2cRecordLength) : bytes);
    }
    Record.Clear();
}

void TMagW2C::Build(TEfw2cType type)
{
    // PutFields leaves fields that do not apply untouched, so the buffer must be blank beforehand
    // or they would show the previous record.
    Record.Clear();
    PutFields(type);
}

void TMagW2C::WriteRCARecord()
{
    // One RCA per file: a second call, or a call after an append, does nothing.
    if (RcaWritten)
        return;
    ClearEmployeeCount();
    Build(TEfw2cType::RCA);
    WriteRecord();
    RcaWritten = true;
}

void TMagW2C::WriteRCERecord()
{
    // Clears the sums of the previous employer, including the RCO count that decides on an RCU.
    ClearEmployerTotals();
    Build(TEfw2cType::RCE);
    WriteRecord();
}

void TMagW2C::WriteRCWRecord()
{
    Build(TEfw2cType::RCW);
    WriteRecord();
    // Counted after the write, so a record stopped by an amount is not counted. The first count
    // goes into the RCT, the second into the RCF.
    ++EmployeeCount;
    ++FileEmployeeCount;
}

// An RCO that corrects nothing is refused: it is written, and counted for
// the RCU, only when at least one of its pairs is placed.
bool TMagW2C::PlacesAPair(TEfw2cType type)
{
    // Applies the same rule to the same sums as PutPair, but touches neither the buffer nor the
    // totals.
    for (const TStep& step : Plan(type))
        if (step.Field->Kind == TEfw2cKind::MoneyPair && MagW2cPairWritten(step.Field->Rule, PairOf(step)))
            return true;
    return false;
}

void TMagW2C::WriteRCORecord()
{
    // Tested before Build, because building already adds the pairs to the employer totals.
    if (!PlacesAPair(TEfw2cType::RCO))
        return;
    Build(TEfw2cType::RCO);
    WriteRecord();
    ++OptionalCount;
}

void TMagW2C::WriteRCSRecord()
{
    // Not counted, so an employee may have several. The texts are taken over from the last RCW as
    // long as they have not changed.
    Build(TEfw2cType::RCS);
    WriteRecord();
}

void TMagW2C::WriteRCTRecord()
{
    Build(TEfw2cType::RCT);
    WriteRecord();
    // The RCU exists only for an employer with at least one written RCO.
    if (OptionalCount > 0)
        WriteRCURecord();
}

void TMagW2C::WriteRCURecord()
{
    Build(TEfw2cType::RCU);
    WriteRecord();
}

void TMagW2C::FinishFile()
{
    // The RCF is built before the employee count is cleared below, as it carries that count.
    WriteRCTRecord();
    Build(TEfw2cType::RCF);
    WriteRecord();
    if (RcaWritten && FSession) {
        // The header carries this run's submitter and resubmission values.
        RcaWritten = false;
        Build(TEfw2cType::RCA);
        // Overwrites the first record in place. The new header has the same length, line end
        // included, so the records behind it do not move.
        FSession->Rewrite(0, Record.Bytes());
        Record.Clear();
        ClearEmployeeCount();
        RcaWritten = true;
    }
    // Commit comes last: an exception in any step before it leaves the run to be discarded by
    // CloseFile.
    if (FSession)
        FSession->Commit();
}

void TMagW2C::ClearEmployerTotals()
{
    EmployeeCount = 0;
    WageTotals.fill({});
    OptionalCount = 0;
    OptionalTotals.fill({});
}

QString TMagW2C::AmountOwner(TEfw2cType type) const
{
    // Amounts in an RCT or RCU are sums, so the employer is named and not the employee who happens
    // to be loaded. Both values go in with one arg call, so a percent sign in a name is not taken
    // for a place marker.
    if (type == TEfw2cType::RCT || type == TEfw2cType::RCU)
        return QStringLiteral("employer %1 (EIN %2)").arg(EmployerName.trimmed(), EmployerEin.trimmed());
    return QStringLiteral("employee %1 (SSN %2)")
        .arg((FirstName.Text() + u' ' + LastName.Text()).simplified(), Ssn.Text().trimmed());
}

void TMagW2C::PutCents(TEfw2cType type, const TEfw2cField& field, int position, TCurrency amount)
{
    // The position tells which half is being placed, so that the message can name it.
    const bool correct = position == field.CorrectPosition;
    SsaPutCents(Record, position, field.Width, amount, FileName, [&] {
        return QLatin1String(field.Name) + (correct ? QStringLiteral(", correct,") : QStringLiteral(", previously reported,"))
               + QStringLiteral(" of ") + AmountOwner(type);
    });
}

void TMagW2C::PutPair(TEfw2cType type, const TStep& step)
{
    const TEfw2cField& field = *step.Field;
    if (field.Kind == TEfw2cKind::IndicatorPair) {
        const TEfw2cFlagPair flags = *step.Flags;
        // Equal flags leave both positions blank. A change from set to not set writes 1 and 0.
        if (flags.Previous != flags.Correct) {
            Record.Put(field.Position, field.Width, flags.Previous ? QStringLiteral("1") : QStringLiteral("0"));
            Record.Put(field.CorrectPosition, field.Width, flags.Correct ? QStringLiteral("1") : QStringLiteral("0"));
        }
        return;
    }
    // The rule judges the sum of both parts: 100.00 to 120.00 with 20.00 to 0.00 is 120.00 on both
    // sides, so under Differ nothing is written or totalled.
    const TEfw2cPair pair = PairOf(step);
    if (!MagW2cPairWritten(field.Rule, pair))
        return;
    PutCents(type, field, field.Position, pair.Previous);
    PutCents(type, field, field.CorrectPosition, pair.Correct);
    AddToTotals(step);
}

TEfw2cPair TMagW2C::PairOf(const TStep& step)
{
    // Works on a copy; adding to the member itself would raise it again at each record.
    TEfw2cPair pair = *step.Pair;
    if (step.Plus) {
        pair.Previous += step.Plus->Previous;
        pair.Correct += step.Plus->Correct;
    }
    return pair;
}

// The cents a written employee pair holds go into its employer total; codes A
// and B each into their own.
void TMagW2C::AddToTotals(const TStep& step)
{
    for (const auto& [value, sum] : {std::pair{step.Pair, step.Total}, std::pair{step.Plus, step.PlusTotal}}) {
        // PlusTotal is set only together with Plus, so a missing Plus is skipped here before its
        // value is read.
        if (!sum)
            continue;
        sum->Previous += MagW2cWrittenCents(value->Previous);
        sum->Correct += MagW2cWrittenCents(value->Correct);
    }
}

// The members of a field in this writer, and for an employee pair its total.
TMagW2C::TStep TMagW2C::MakeStep(const TEfw2cField& field)
{
    TStep step;
    step.Field = &field;
    TEfw2cFields& fields = *this;
    // Fields for either address side keep a null flag and are placed regardless of it.
    if (field.Side != TEfw2cSide::Any)
        step.Foreign = &(fields.*field.ForeignFlag);
    if (const auto* text = std::get_if<QString W2cF::*>(&field.Member))
        step.Text = &(fields.**text);
    else if (const auto* fixed = std::get_if<TFixedText W2cF::*>(&field.Member))
        step.Fixed = &(fields.**fixed);
    else if (const auto* flag = std::get_if<bool W2cF::*>(&field.Member))
        step.Flag = &(fields.**flag);
    else if (const auto* count = std::get_if<int W2cF::*>(&field.Member))
        step.Count = &(fields.**count);
    else if (const auto* amount = std::get_if<TEfw2cAmount>(&field.Member)) {
        if (field.Kind == TEfw2cKind::IndicatorPair) {
            step.Flags = &Indicators[size_t(amount->Index)];
            // Indicators have neither amounts nor totals, so the step is complete.
            return step;
        }
        step.Pair = &Efw2cPairOf(fields, amount->Set, amount->Index);
        if (amount->Plus >= 0)
            step.Plus = &Efw2cPairOf(fields, amount->Set, amount->Plus);
        // Only the employee sets have a total. The total pairs placed by RCT and RCU get none, or
        // building those records would add to them.
        const bool totalled = amount->Set == TEfw2cAmount::Wage || amount->Set == TEfw2cAmount::Optional;
        const auto total = amount->Set == TEfw2cAmount::Wage ? TEfw2cAmount::WageTotal : TEfw2cAmount::OptionalTotal;
        if (totalled) {
            step.Total = &Efw2cPairOf(fields, total, amount->Index);
            if (amount->Plus >= 0)
                step.PlusTotal = &Efw2cPairOf(fields, total, amount->Plus);
        }
    }
    return step;
}

const std::vector<TMagW2C::TStep>& TMagW2C::Plan(TEfw2cType type)
{
    std::vector<TStep>& plan = FPlans[size_t(type)];
    // Made at the first record of the type. The steps point to members and hold no values, so
    // later changes by the caller are seen without a new plan.
    if (plan.empty())
        for (const TEfw2cField& field : Efw2cFields(type))
            plan.push_back(MakeStep(field));
    return plan;
}

void TMagW2C::PutFields(TEfw2cType type)
{
    // The agent code, trimmed once, where the record has a field of it.
    std::optional<QString> agentCode;
    const auto agent = [this, &agentCode]() -> const QString& {
        if (!agentCode)
            agentCode = AgentIndicator.trimmed();
        return *agentCode;
    };
    const TMagW2cTextStretch& stretch = MagW2cTextStretch();
    // The copy is taken only if the texts and flags are unchanged since the RCW was kept;
    // otherwise the fields are laid out one by one.
    const bool copied = type == TEfw2cType::RCS && stretch.RcsFrom && FEmployeeTexts.Same(stretch.Width);
    if (copied)
        Record.PutBytes(stretch.RcsFrom, FEmployeeTexts.Bytes());
    for (const TStep& step : Plan(type)) {
        const TEfw2cField& field = *step.Field;
        // Already filled by the copy; the RCS's remaining fields are still built below.
        if (copied && field.Position >= stretch.RcsFrom && field.Position < stretch.RcsFrom + stretch.Width)
            continue;
        // With the flag set the domestic fields are skipped, without it the foreign ones, so only
        // one side of an address is filled.
        if (step.Foreign && *step.Foreign != (field.Side == TEfw2cSide::Foreign))
            continue;
        switch (field.Kind) {
        case TEfw2cKind::Identifier:
            Record.Put(field.Position, field.Width, QLatin1String(Efw2cTypeName(type)));
            break;
        case TEfw2cKind::Constant:
            Record.Put(field.Position, field.Width, QLatin1String(field.Value));
            break;
        case TEfw2cKind::Text:
            if (step.Fixed)
                Record.Put(field.Position, field.Width, *step.Fixed);
            else
                Record.Put(field.Position, field.Width, *step.Text);
            break;
        case TEfw2cKind::Ssn:
            // A missing number is reported as zeros over the full width, not as blanks.
            if (step.Fixed->IsBlank())
                Record.Put(field.Position, field.Width, Zeros(field.Width));
            else
                Record.Put(field.Position, field.Width, *step.Fixed);
            break;
        case TEfw2cKind::Indicator:
            Record.Put(field.Position, field.Width, *step.Flag ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case TEfw2cKind::ResubText:
            if (Resubmission)
                Record.Put(field.Position, field.Width, *step.Text);
            break;
        case TEfw2cKind::AgentCode:
            if (MagW2cIsAgentCode(agent()))
                Record.Put(field.Position, field.Width, agent());
            break;
        case TEfw2cKind::AgentForEin:
            // The EIN field belongs to code 1 alone; with 2 or 3 it stays blank although the code
            // itself is written.
            if (agent() == u"1")
                Record.Put(field.Position, field.Width, *step.Text);
            break;
        case TEfw2cKind::Count: {
            const int count = *step.Count;
            // The sign is tested first, since -1 would become a huge number as quint64. A count of
            // 1000 in a field of width 3 stops the run and is not cut.
            if (count < 0 || IsWiderThan(quint64(count), field.Width))
                ErrorAbort(QStringLiteral("The %1 (%2) is too large for the %3 record")
                               .arg(QLatin1String(field.Name))
                               .arg(count)
                               .arg(QLatin1String(Efw2cTypeName(type))));
            Record.PutZeroFilled(field.Position, field.Width, quint64(count));
            break;
        }
        case TEfw2cKind::MoneyPair:
        case TEfw2cKind::IndicatorPair:
            PutPair(type, step);
            break;
        }
    }
    // Kept after the loop, when the texts are in the buffer, and before WriteRecord blanks it. The
    // position counts from 1, hence the minus one.
    if (type == TEfw2cType::RCW && stretch.RcsFrom)
        FEmployeeTexts.Keep(Record.Bytes().constData() + stretch.RcwFrom - 1, stretch.Width);
}
