/*
 * Builds the fixed-width records of a W-2 file one at a time and hands them to a file session.
 * Each Build method clears the shared Record and fills it from a table of field positions; the
 * matching Write method stores it, updates counts and totals, and clears it again. Calls follow
 * the file's order: Open, the RA, then per employer an RE, its employees' records and the employer
 * totals, and last FinishFile, which writes the RF, rewrites early records and commits. An
 * existing file is scanned first, to list its employers and to carry on its employee count. The
 * employee's texts are kept as bytes once built, so that an RS can copy them instead of laying
 * them out again.
 */
#include "efile/MagW2Base.h"

#include <QDialog>
#include <QLabel>
#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <span>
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

using W2F = TEfw2Fields;

QString MagW2Jurisdiction(QChar code)
{
    switch (code.unicode()) {
    case u'V':
        return QStringLiteral("Virgin Islands");
    case u'G':
        return QStringLiteral("Guam");
    case u'S':
        return QStringLiteral("American Samoa");
    case u'N':
        return QStringLiteral("N. Mariana Isl.");
    case u'P':
        return QStringLiteral("Puerto Rico");
    case u' ':
        return QStringLiteral("Domestic");
    default:
        return QStringLiteral("?");
    }
}

// Expects a code already trimmed. Any other code counts as no agent, so the employer's own EIN is
// written.
bool MagW2IsAgentCode(const QString& code)
{
    return code == u"1" || code == u"2" || code == u"3";
}

// The stretch of a record that the employee's texts fill, none else: the RW
// and the RS lay them out alike, so the RS copies what the RW built.
struct TMagW2TextStretch {
    int From = 0; // the first position; 0: the record has none such
    int Width = 0;
    std::vector<TFixedText W2F::*> Texts;
    std::vector<bool W2F::*> Flags; // the flags choosing between their fields
};

// Takes the start from the first fixed text and the end from the last one listed, so the field
// table has to run in order of position. A second pass then rejects the whole stretch, by
// returning one with From 0, if a field of another sort lies inside it, because copying bytes
// would carry that field's old value along.
TMagW2TextStretch MagW2FindTextStretch(TEfw2Type type)
{
    const std::span<const TEfw2Field> fields = Efw2Fields(type);
    TMagW2TextStretch stretch;
    int to = 0;
    for (const TEfw2Field& field : fields)
        if (std::holds_alternative<TFixedText W2F::*>(field.Member)) {
            stretch.From = stretch.From ? stretch.From : field.Position;
            // The last position is included: a field at position 3 with width 9 ends at 11.
            to = field.Position + field.Width - 1;
        }
    for (const TEfw2Field& field : fields) {
        if (field.Position < stretch.From || field.Position > to)
            continue;
        const auto* text = std::get_if<TFixedText W2F::*>(&field.Member);
        if (!text || (field.Kind != TEfw2Kind::Text && field.Kind != TEfw2Kind::Ssn))
            return {};
        stretch.Texts.push_back(*text);
        // Several fields can share one flag, so it is listed once. Flags belong to the comparison
        // because a changed flag selects other fields even when no text has changed.
        if (field.Foreign && std::find(stretch.Flags.cbegin(), stretch.Flags.cend(), field.Foreign) == stretch.Flags.cend())
            stretch.Flags.push_back(field.Foreign);
    }
    stretch.Width = to - stretch.From + 1;
    return stretch;
}

// The RS's stretch when the RW's is laid out the same, shifted.
struct TMagW2TextStretches {
    TMagW2TextStretch Rw, Rs;
};

// Worked out once, on first use, as the field tables are the same for every writer. The RW's bytes
// serve for the RS only if both stretches hold the same members, widths, kinds and sides at the
// same distance from their start.
const TMagW2TextStretches& MagW2TextStretches()
{
    static const TMagW2TextStretches stretches = [] {
        TMagW2TextStretches found{MagW2FindTextStretch(TEfw2Type::RW), MagW2FindTextStretch(TEfw2Type::RS)};
        const auto shifted = [](const TEfw2Field& field, const TMagW2TextStretch& stretch) {
            // Positions are compared relative to the stretch: a field at 12 in a stretch from 3
            // and one at 19 in a stretch from 10 both give 9.
            return std::tuple(field.Position - stretch.From, field.Width, field.Kind,
                              std::get<TFixedText W2F::*>(field.Member), field.Side, field.Foreign);
        };
        const auto inside = [](TEfw2Type type, const TMagW2TextStretch& stretch) {
            std::vector<TEfw2Field> within;
            for (const TEfw2Field& field : Efw2Fields(type))
                if (stretch.From && field.Position >= stretch.From && field.Position < stretch.From + stretch.Width)
                    within.push_back(field);
            return within;
        };
        const std::vector<TEfw2Field> rw = inside(TEfw2Type::RW, found.Rw);
        const std::vector<TEfw2Field> rs = inside(TEfw2Type::RS, found.Rs);
        // Equal sizes are required before the loop, which indexes both lists with the same i.
        bool alike = found.Rw.From && found.Rs.From && found.Rw.Width == found.Rs.Width && rw.size() == rs.size();
        for (size_t i = 0; alike && i < rw.size(); ++i)
            alike = shifted(rw[i], found.Rw) == shifted(rs[i], found.Rs);
        // Only the RW's stretch is dropped: PutFields then keeps nothing from an RW, while an RS
        // can still copy from an earlier RS.
        if (!alike)
            found.Rw = {};
        return found;
    }();
    return stretches;
}

} // namespace

void ShowW2ReportEmployers(const QString& fileName)
{
    TMagW2Base viewer;
    // Has to come before Open, which passes the flag to the session and to the employer list.
    viewer.SetViewOnly(true);
    viewer.FileName = fileName;
    try {
        viewer.Open();
    } catch (const EAbort&) {
        // Close ends the listing.
    }
}

TMagW2Base::TMagW2Base()
{
    SoftwareVendorCode = LoadInstallSettings().SoftwareVendorCode;
    const TMagW2TextStretch& stretch = MagW2TextStretches().Rs;
    // Binds this object's own members, taking the RS's list because the RW's is empty when the two
    // layouts differ.
    FEmployeeTexts.Bind<TEfw2Fields>(*this, stretch.Texts, stretch.Flags);
}

// An exception leaving a destructor would end the program, so none gets out of here.
TMagW2Base::~TMagW2Base()
{
    try {
        CloseFile();
    } catch (...) {
        // The session keeps its undo record; the next opener undoes the run.
    }
}

// StateCode and ClientId must be set before this call, since the name is put together here: client
// 12 and state MD give "W2REPORT_12.MD". An empty folder leaves FileName as it was.
void TMagW2Base::SetFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    FileName = AddTrailingBackslash(folder) + QStringLiteral("W2REPORT");
    if (!StateCode.isEmpty())
        FileName += u'_' + ClientId + u'.' + StateCode;
}

// Records of 512 characters and CR LF, the RF without it.
TEfileLayout TMagW2Base::Layout() const
{
    return {Efw2RecordLength + 2, 2560, "RA", "RF", Efw2RecordLength};
}

void TMagW2Base::Open()
{
    while (!OpenFile()) {
    }
}

// Returns false only when the user is to be asked again; Open then repeats the call, and each
// attempt starts with a new session.
bool TMagW2Base::OpenFile()
{
    TWaitCursor cursor;
    FSession = std::make_unique<TEfileSession>(Layout());
    // A state file is always written anew; it replaces the old one only when the run completes.
    const TSsaOpen opened = SsaOpenRun(*FSession, FileName, ViewOnly, !StateCode.isEmpty(), [this] { ScanExisting(); });
    // The file being appended to already begins with an RA, so WriteRARecord must not add a second
    // one. FinishFile still rewrites the first.
    if (opened == TSsaOpen::Append)
        RaWritten = true;
    return opened != TSsaOpen::Retry;
}

// One row per employer block, with the count of its RT, or of its RS
// records when it has none.
void TMagW2Base::ScanExisting()
{
    // The scan keeps the last RE seen and the number of RS records since. An RT closes the block
    // with its own count; a block without one is closed by the next RE or by the RF.
    const TEfw2Field& rtCount = Efw2FieldOf(TEfw2Type::RT, &W2F::RwCount);
    const TEfw2Field& rfCount = Efw2FieldOf(TEfw2Type::RF, &W2F::FileRwCount);
    const auto count = [this](const QByteArray& record, const TEfw2Field& field) {
        return SsaRecordCount(FileName, record, 2, field.Position, field.Width, field.Name);
    };
    TfrmAppend dialog;
    EmployerCount = 0;
    {
        // The inner block destroys the wait window before the employer dialog is run.
        TfrmFWWait wait;
        wait.SetMaximum(TEfileSession::ExistingSize(FileName) / Layout().RecordLength);
        wait.show();
        QByteArray employer;
        int employees = 0;
        FSession->ForEachRecord(FileName, [&](const QByteArray& record) {
            wait.Step();
            TEfw2Type type;
            if (!Efw2TypeOf(record, type))
                return;
            switch (type) {
            case TEfw2Type::RE:
                // A previous block that had an RT has set employees back to 0, so it does not get
                // a second row here.
                if (employees > 0)
                    AddEmployerRow(dialog, employer, employees);
                employees = 0;
                ++EmployerCount;
                // A deep copy: the row is made only when a later record arrives, so it must not
                // depend on the bytes handed to this call.
                employer = QByteArray(record.constData(), record.size());
                break;
            case TEfw2Type::RS:
                ++employees;
                break;
            case TEfw2Type::RT:
                AddEmployerRow(dialog, employer, count(record, rtCount));
                employees = 0;
                break;
            case TEfw2Type::RF:
                // New employees are counted on from the old RF's number, so that the new RF covers
                // the whole file: 40 on file and 5 added give 45.
                FileRwCount = count(record, rfCount);
                // The last employer has no following RE to close its block.
                if (employees > 0)
                    AddEmployerRow(dialog, employer, employees);
                employees = 0;
                break;
            default:
                break;
            }
        });
    }
    dialog.setWindowTitle(FileName);
    dialog.lbARecords->setText(QStringLiteral("Total employers: ") + QString::number(EmployerCount));
    dialog.ListView1->setHeaderLabels({QStringLiteral("Employer's Name"), QStringLiteral("Estab"), QStringLiteral("Year"),
                                       QStringLiteral("   EIN   "), QStringLiteral("Employees"),
                                       QStringLiteral("Tax Jurisdiction"), QStringLiteral("Kind of Employer")});
    dialog.SetViewOnly(ViewOnly);
    // Any answer but acceptance leaves Open by an exception, so nothing after it runs.
    if (Prompter().RunDialog(dialog) != QDialog::Accepted)
        Abort();
}

void TMagW2Base::AddEmployerRow(TfrmAppend& dialog, const QByteArray& reRecord, int employees)
{
    const auto text = [&reRecord](const TEfw2Member& member) {
        return Efw2Text(reRecord, Efw2FieldOf(TEfw2Type::RE, member));
    };
    const QString name = text(&W2F::EmployerName);
    const QString establishment = text(&W2F::EstablishmentNumber);
    const QString ein = text(&W2F::EmployerEin);
    QString mark;
    // EIN and establishment must both match, as one EIN may file for several establishments. A
    // listing that is only viewed marks nobody.
    if (!ViewOnly && !ActiveClientTin.isEmpty() && ein == ActiveClientTin.trimmed()
        && establishment == ActiveClientEstablishment.trimmed()) {
        mark = QStringLiteral("==> ");
        dialog.ShowFilerOnFile();
    }
    // Reads the single character untrimmed, because a blank is itself a code and means domestic.
    // Positions count from 1, hence the byte at position - 1; a record too short for the field
    // reads as blank.
    const auto code = [&reRecord](const TEfw2Member& member) {
        const int position = Efw2FieldOf(TEfw2Type::RE, member).Position;
        return reRecord.size() >= position ? QChar::fromLatin1(reRecord.at(position - 1)) : QChar(u' ');
    };
    dialog.AddRow({mark + name, establishment, text(&W2F::TaxYear), ein, QString::number(employees),
                   MagW2Jurisdiction(code(&W2F::TaxJurisdiction)), SsaEmploymentKind(code(&W2F::EmploymentCode).toLatin1())});
}

// FinishFile's commit has to come before this call. Without a session, as when Open was never
// called, there is nothing to do.
void TMagW2Base::CloseFile()
{
    if (!FSession)
        return;
    FSession->Discard();
    FSession->Unlock();
}

// The empty mark is cleared along with the bytes; left set, it would keep the next record out of
// the file.
void TMagW2Base::ResetRecord()
{
    Record.Clear();
    FEmpty = false;
}

// A record marked empty is skipped, and without a session nothing is written, though the callers'
// counts still go on.
void TMagW2Base::WriteRecord()
{
    if (!FSession || FEmpty)
        return;
    const TEfileLayout layout = Layout();
    const QByteArray& bytes = Record.Bytes();
    // The RF is recognised by its first two bytes, since the record type is not passed in. It
    // alone takes the trailer length.
    const bool trailer = bytes.size() >= 2 && bytes[0] == 'R' && bytes[1] == 'F';
    const int length = trailer ? layout.Trailer() : layout.RecordLength;
    // The whole record as it is, without a copy.
    FSession->Write(length == bytes.size() ? bytes : bytes.left(length));
}

// A call through a pointer to a virtual method still reaches the override, so a derived class's
// changes to the record are made before it is written.
void TMagW2Base::WriteBuilt(void (TMagW2Base::*build)())
{
    (this->*build)();
    WriteRecord();
    ResetRecord();
}

// Does its work once per file. The early return also skips the count reset, so an appended file
// keeps the count read from its old RF.
void TMagW2Base::WriteRARecord()
{
    if (RaWritten)
        return;
    ClearEmployeeCount();
    WriteBuilt(&TMagW2Base::BuildRARecord);
    RaWritten = true;
}

// The totals start anew here, so WriteEmployerTotals must have run for the previous employer
// before the next RE is written.
void TMagW2Base::WriteRERecord()
{
    ClearEmployerTotals();
    WriteBuilt(&TMagW2Base::BuildRERecord);
}

// Does not use WriteBuilt, because FEmpty has to be looked at before ResetRecord clears it: a
// record left out must not enter the counts or totals.
void TMagW2Base::WriteRWRecord()
{
    BuildRWRecord();
    if (!FEmpty) {
        WriteRecord();
        ++RwCount;
        ++FileRwCount;
        AddToTotals(TEfw2Type::RW);
    }
    ResetRecord();
}

void TMagW2Base::WriteRORecord()
{
    // An employee's RO says something only when one of its amounts does.
    if (std::all_of(RoAmounts.cbegin(), RoAmounts.cend(), [](TCurrency amount) { return amount == 0; }))
        return;
    BuildRORecord();
    if (!FEmpty) {
        WriteRecord();
        // This count later decides whether the employer gets an RU.
        ++RoCount;
        AddToTotals(TEfw2Type::RO);
    }
    ResetRecord();
}

void TMagW2Base::WriteRSRecord() { WriteBuilt(&TMagW2Base::BuildRSRecord); }

// Call once per employer, after its last employee. The RU totals the RO records, so it is left out
// when none was written.
void TMagW2Base::WriteEmployerTotals()
{
    WriteBuilt(&TMagW2Base::BuildRTRecord);
    if (RoCount > 0)
        WriteRURecord();
    WriteRVRecord();
}

void TMagW2Base::WriteRURecord() { WriteBuilt(&TMagW2Base::BuildRURecord); }

// The check comes after the build, so an RV that a derived class has filled is written, while a
// bare one is marked empty and skipped.
void TMagW2Base::WriteRVRecord()
{
    BuildRVRecord();
    if (Record.Text(1, Efw2RecordLength).trimmed() == u"RV")
        EmptyRecord(); // the identifier alone says nothing
    WriteRecord();
    ResetRecord();
}

// Also writes the last employer's totals, so the caller must not do that for it. The commit stands
// last because the rewrites of earlier records belong to the same run.
void TMagW2Base::FinishFile()
{
    WriteEmployerTotals();
    WriteBuilt(&TMagW2Base::BuildRFRecord);
    WriteTrailer();
    ResetRecord();
    // The RA is built again and put over record 0, so that it carries the values the fields have
    // at the end. Clearing RaWritten lets a next file get an RA of its own.
    if (RaWritten && FSession) {
        RaWritten = false;
        BuildRARecord();
        if (!FEmpty) // a file without an RA keeps its first record
            FSession->Rewrite(0, Record.Bytes().left(Layout().RecordLength));
        ResetRecord();
    }
    if (FSession)
        FSession->Commit();
}

// The Maryland and Pennsylvania files carry in their RE what is known only at the end.
void TMagW2Base::WriteTrailer()
{
    ResetRecord();
    if (StateCode != u"MD" && StateCode != u"PA")
        return;
    BuildRERecord();
    // Record 1 is the one right after the RA, so this relies on the RE having been written there.
    // The employer's fields must still hold that employer's values.
    if (FSession && !FEmpty)
        FSession->Rewrite(1, Record.Bytes().left(Layout().RecordLength));
    ResetRecord();
}

// FileRwCount is left alone, as it runs over all employers for the RF.
void TMagW2Base::ClearEmployerTotals()
{
    RwCount = 0;
    RtTotals.fill(0);
    RoCount = 0;
    RuTotals.fill(0);
}

// The cents each amount of the record wrote go into its total.
void TMagW2Base::AddToTotals(TEfw2Type type)
{
    // Summing cents, not the raw amounts, keeps a total equal to the sum of the fields on file.
    // Two amounts sharing a field count together: 100.00 and 20.00 are written as 120.00 and add
    // 120.00. Call it before the employee's amounts change.
    for (const TStep& step : Plan(type))
        if (step.Total)
            *step.Total += TCurrency(CentsMagnitude(*step.Amount + (step.Plus ? *step.Plus : 0))) * kUnitsPerCent;
}

// The members of a field in this writer, and for a totalled amount its total.
TMagW2Base::TStep TMagW2Base::MakeStep(const TEfw2Field& field)
{
    // Turns the table's member pointers into addresses within this object, so that writing a
    // record needs no type tests. The addresses hold only for this object, not for a copy of it.
    TStep step;
    step.Field = &field;
    TEfw2Fields& fields = *this;
    // Set only for a field that depends on a flag; a null pointer means the field is written in
    // either case.
    if (field.Side != TEfw2Side::Any)
        step.Foreign = &(fields.*field.Foreign);
    if (const auto* fixed = std::get_if<TFixedText W2F::*>(&field.Member))
        step.Fixed = &(fields.**fixed);
    else if (const auto* text = std::get_if<QString W2F::*>(&field.Member))
        step.Text = &(fields.**text);
    else if (const auto* flag = std::get_if<bool W2F::*>(&field.Member))
        step.Flag = &(fields.**flag);
    else if (const auto* count = std::get_if<int W2F::*>(&field.Member))
        step.Count = &(fields.**count);
    else if (const auto* amount = std::get_if<TCurrency W2F::*>(&field.Member))
        step.Amount = &(fields.**amount);
    else if (const auto* set = std::get_if<TEfw2Amount>(&field.Member)) {
        step.Amount = &Efw2Amount(fields, *set);
        // A negative Plus means the field holds one amount alone.
        if (set->Plus >= 0)
            step.Plus = &Efw2Amount(fields, TEfw2Amount{set->Set, set->Plus});
        // An employee's amounts go into the employer's totals; the total
        // records' own amounts are those totals.
        const bool employee = set->Set == TEfw2Amount::Rw || set->Set == TEfw2Amount::Ro;
        if (field.Kind == TEfw2Kind::Money && set->Totalled && employee)
            step.Total = &Efw2Amount(fields, TEfw2Amount{set->Set == TEfw2Amount::Rw ? TEfw2Amount::RtTotal
                                                                                    : TEfw2Amount::RuTotal,
                                                         set->Index});
    }
    return step;
}

// Built on the first use of a record type and kept from then on; later changes of the members are
// seen because the steps hold addresses, not values.
const std::vector<TMagW2Base::TStep>& TMagW2Base::Plan(TEfw2Type type)
{
    std::vector<TStep>& plan = FPlans[size_t(type)];
    if (plan.empty())
        for (const TEfw2Field& field : Efw2Fields(type))
            plan.push_back(MakeStep(field));
    return plan;
}

// Names the person or firm in an error message, so that the user can find the amount that does not
// fit.
QString TMagW2Base::AmountOwner(TEfw2Type type) const
{
    switch (type) {
    case TEfw2Type::RW:
    case TEfw2Type::RO:
    case TEfw2Type::RS:
        return QStringLiteral("employee %1 (SSN %2)")
            .arg((EmployeeFirstName.Text() + u' ' + EmployeeLastName.Text()).simplified(), EmployeeSsn.Text().trimmed());
    case TEfw2Type::RT:
    case TEfw2Type::RU:
        return QStringLiteral("employer %1 (EIN %2)").arg(EmployerName.trimmed(), EmployerEin.trimmed());
    default:
        return QStringLiteral("the submitter");
    }
}

void TMagW2Base::PutAmount(const TEfw2Field& field, TCurrency amount, TEfw2Type type)
{
    // The description is passed as a function, so its text need not be put together for each
    // amount.
    SsaPutCents(Record, field.Position, field.Width, amount, FileName,
                [&] { return QLatin1String(field.Name) + QStringLiteral(" of ") + AmountOwner(type); });
}

void TMagW2Base::PutText(const TStep& step)
{
    const TEfw2Field& field = *step.Field;
    if (step.Fixed)
        Record.Put(field.Position, field.Width, *step.Fixed);
    else
        PutField(field.Position, field.Width, *step.Text);
}

void TMagW2Base::PutFields(TEfw2Type type)
{
    // The agent code, trimmed once, where the record has a field of it.
    std::optional<QString> agentCode;
    const auto agent = [this, &agentCode]() -> const QString& {
        if (!agentCode)
            agentCode = AgentIndicator.trimmed();
        return *agentCode;
    };
    const TMagW2TextStretches& stretches = MagW2TextStretches();
    const TMagW2TextStretch* stretch =
        type == TEfw2Type::RW ? &stretches.Rw : type == TEfw2Type::RS ? &stretches.Rs : nullptr;
    // From 0 says the record has no usable stretch; its fields are then all written singly and
    // nothing is kept.
    if (stretch && !stretch->From)
        stretch = nullptr;
    // Only an RS copies; an RW is always laid out field by field, which refreshes the kept bytes.
    const bool copied = type == TEfw2Type::RS && stretch && FEmployeeTexts.Same(stretch->Width);
    if (copied)
        Record.PutBytes(stretch->From, FEmployeeTexts.Bytes());
    for (const TStep& step : Plan(type)) {
        const TEfw2Field& field = *step.Field;
        if (copied && field.Position >= stretch->From && field.Position < stretch->From + stretch->Width)
            continue;
        // Domestic and foreign fields are alternatives, and just the side matching the flag is
        // written. With the flag set, a domestic field compares true with false and is skipped.
        if (step.Foreign && *step.Foreign != (field.Side == TEfw2Side::Foreign))
            continue;
        switch (field.Kind) {
        case TEfw2Kind::Identifier:
            Record.PutUtf8(field.Position, field.Width, Efw2TypeName(type));
            break;
        case TEfw2Kind::Constant:
            Record.PutUtf8(field.Position, field.Width, field.Value);
            break;
        case TEfw2Kind::Text:
            PutText(step);
            break;
        case TEfw2Kind::Ssn:
            // A missing number is filed as zeros, not as blanks.
            if (step.Fixed->IsBlank())
                PutField(field.Position, field.Width, Zeros(field.Width));
            else
                Record.Put(field.Position, field.Width, *step.Fixed);
            break;
        case TEfw2Kind::Indicator:
            Record.PutUtf8(field.Position, field.Width, *step.Flag ? "1" : "0");
            break;
        case TEfw2Kind::Money:
            // Most amounts of a record are zero, which nothing can refuse.
            if (const TCurrency amount = *step.Amount + (step.Plus ? *step.Plus : 0); amount == 0)
                Record.PutZeroFilled(field.Position, field.Width, 0);
            else
                PutAmount(field, amount, type);
            break;
        case TEfw2Kind::Zeros:
            Record.PutZeroFilled(field.Position, field.Width, 0);
            break;
        case TEfw2Kind::Count: {
            const int count = *step.Count;
            // The sign is tested first, as -1 turned into quint64 would become a huge number. A
            // count too wide ends the run; cutting it would put a wrong number on file: 12345 in
            // four positions would lose a digit.
            if (count < 0 || IsWiderThan(quint64(count), field.Width))
                ErrorAbort(QStringLiteral("The %1 (%2) is too large for the %3 record")
                               .arg(QLatin1String(field.Name))
                               .arg(count)
                               .arg(QLatin1String(Efw2TypeName(type))));
            Record.PutZeroFilled(field.Position, field.Width, quint64(count));
            break;
        }
        case TEfw2Kind::AgentCode:
            if (MagW2IsAgentCode(agent()))
                PutField(field.Position, field.Width, agent());
            break;
        case TEfw2Kind::EmployerOrAgentEin:
            // With agent code 1, 2 or 3 the agent's EIN takes the employer's place.
            PutField(field.Position, field.Width, MagW2IsAgentCode(agent()) ? AgentEin : EmployerEin);
            break;
        case TEfw2Kind::AgentForEin:
            // Narrower than the test above: codes 2 and 3 leave this field unwritten.
            if (agent() == u"1")
                PutField(field.Position, field.Width, *step.Text);
            break;
        case TEfw2Kind::Jurisdiction:
            // A question mark stands for an unknown jurisdiction and does not go into the file.
            if (step.Text->trimmed() != u"?")
                PutField(field.Position, field.Width, *step.Text);
            break;
        }
    }
    // Runs after the loop, when the stretch is complete. Positions count from 1, so a stretch from
    // 3 begins at byte 2.
    if (stretch && !copied)
        FEmployeeTexts.Keep(Record.Bytes().constData() + stretch->From - 1, stretch->Width);
}

// Like the other Build methods, it only fills Record; writing is left to the caller, which allows
// an override to alter the result and FinishFile to build it again.
void TMagW2Base::BuildRARecord()
{
    ResetRecord();
    PutFields(TEfw2Type::RA);
}

void TMagW2Base::BuildRERecord()
{
    ResetRecord();
    PutFields(TEfw2Type::RE);
}

void TMagW2Base::BuildRWRecord()
{
    ResetRecord();
    PutFields(TEfw2Type::RW);
}

void TMagW2Base::BuildRORecord()
{
    ResetRecord();
    PutFields(TEfw2Type::RO);
}

void TMagW2Base::BuildRSRecord()
{
    // Oregon takes the digits of its account number only.
    if (StateFips.trimmed() == u"41")
        KeepDigits(StateEmployerAccount);
    // Kept for records built later, when StateEmployerAccount may have changed.
    LastStateAccount = StateEmployerAccount;
    ResetRecord();
    PutFields(TEfw2Type::RS);
}

void TMagW2Base::BuildRTRecord()
{
    ResetRecord();
    // The totals must be complete by now and not yet cleared by the next employer's RE.
    PutFields(TEfw2Type::RT);
}

void TMagW2Base::BuildRURecord()
{
    ResetRecord();
    PutFields(TEfw2Type::RU);
}

void TMagW2Base::BuildRVRecord()
{
    ResetRecord();
    PutFields(TEfw2Type::RV);
}

void TMagW2Base::BuildRFRecord()
{
    ResetRecord();
    // The count written here is FileRwCount, which covers the whole file and not just the last
    // employer.
    PutFields(TEfw2Type::RF);
}
