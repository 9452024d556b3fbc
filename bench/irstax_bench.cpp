// Speed of the IRS e-file run against plain SQLite reading the same rows in
// the same run: a million 1099-MISC returns walked in table order and written
// by the 1099-MISC writer as the command does it, against the sqlite3 C
// interface and its command line reading the same 38 columns; then runs of a
// thousand returns appended to that file, against the same thousand written
// into a new file; then every other form type with an IRS writer, a tenth as
// many returns each (100,000 for a million), against its own SELECT.
//
//   irstax_bench [rows] [folder] [form...]
//
// Forms named after the folder ("1098-E") are the only other forms run.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

#include "BenchTable.h"
#include "efile/MagBase.h"
#include "efile/MagMedia.h"
#include "efile/SelDrive.h"
#include "forms/misc/fmMISC.h"
#include "foundation/FixedTables.h"
#include "foundation/FormTables.h"
#include "foundation/FormTypeTable.h"
#include "forms/FormDescriptions.h"
#include "foundation/Prompter.h"
#include "foundation/SeedData.h"
#include "frame/EfileRun.h"
#include "platform/Database.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace {

// Every box answered with its default, every dialog accepted (the append list).
class TBenchPrompter : public TPrompter {
public:
    int Ask(const TPromptRequest& request) override { return request.DefaultButton; }
    void Beep(TBeepKind) override {}
    int RunDialog(QDialog&) override { return QDialog::Accepted; }
};

const char* const kBenchStates[] = {"CA", "NY", "TX", "NJ", "OR", "FL"};

void FillReturns(TDatabase& db, const QString& tableName, qint64 first, qint64 rows)
{
    TTable table(&db);
    table.SetTableName(tableName);
    table.Open();
    db.startTransaction();
    for (qint64 i = first; i < first + rows; ++i) {
        const QString state = QLatin1String(kBenchStates[i % 6]);
        table.Append();
        table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("BENCH"));
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QString::number(100000000 + i));
        table.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("SSN"));
        table.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("PAYEE %1").arg(i));
        table.FieldByName(QStringLiteral("NameControl")).SetAsString(QStringLiteral("PAYE"));
        table.FieldByName(QStringLiteral("Street")).SetAsString(QStringLiteral("%1 MAIN ST").arg(i % 9999));
        table.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("SPRINGFIELD"));
        table.FieldByName(QStringLiteral("State")).SetAsString(state);
        table.FieldByName(QStringLiteral("CFSP")).SetAsString(state);
        table.FieldByName(QStringLiteral("Zip")).SetAsString(QStringLiteral("12345"));
        table.FieldByName(QStringLiteral("Mag")).SetAsBoolean(true);
        table.FieldByName(QStringLiteral("Rents")).SetAsCurrency((i % 100000) * 10000);
        table.FieldByName(QStringLiteral("Nonemployee")).SetAsCurrency((i % 777) * 10000);
        table.FieldByName(QStringLiteral("State1IncomeTax")).SetAsCurrency((i % 50) * 10000);
        table.Post();
    }
    db.commit();
}

// Returns of any form: the common recipient columns its table has, and its
// e-file amounts and state tax.
void FillFormReturns(TDatabase& db, const QString& tableName, const TFormEfile& efile, qint64 rows)
{
    TTable table(&db);
    table.SetTableName(tableName);
    table.Open();
    const auto text = [&table](const char* name, const QString& value) {
        if (TField* field = table.FindField(QLatin1String(name)))
            field->SetAsString(value);
    };
    const auto amount = [&table](const char* name, qint64 units) {
        TField* field = table.FindField(QLatin1String(name));
        if (field && field->DataType() == TFieldType::Currency)
            field->SetAsCurrency(units);
    };
    db.startTransaction();
    for (qint64 i = 0; i < rows; ++i) {
        const QString state = QLatin1String(kBenchStates[i % 6]);
        table.Append();
        text("ID", QStringLiteral("BENCH"));
        text("TIN", QString::number(100000000 + i));
        text("TINType", QStringLiteral("SSN"));
        text("Name1", QStringLiteral("PAYEE %1").arg(i));
        text("NameControl", QStringLiteral("PAYE"));
        text("Street", QStringLiteral("%1 MAIN ST").arg(i % 9999));
        text("City", QStringLiteral("SPRINGFIELD"));
        text("State", state);
        text("CFSP", state);
        text("Zip", QStringLiteral("12345"));
        if (TField* mag = table.FindField(QStringLiteral("Mag")))
            mag->SetAsBoolean(true);
        qint64 step = 1;
        for (const TEfileAmount& box : efile.Amounts)
            amount(box.Field, (i % 100000) * 10000 * step++);
        for (const char* field : efile.StateTax)
            amount(field, (i % 50) * 10000);
        table.Post();
    }
    db.commit();
}

void FillTransmitterAndPayer(TMagBase& writer)
{
    writer.PaymentYear = QStringLiteral("2012");
    writer.TransmitterTin = QStringLiteral("111222333");
    writer.Tcc = QStringLiteral("12A34");
    writer.TransmitterName = QStringLiteral("BENCH TRANSMITTER");
    writer.APaymentYear = QStringLiteral("2012");
    writer.PayerTin = QStringLiteral("999888777");
    writer.PayerName1 = QStringLiteral("BENCH PAYER");
    writer.CombinedFederalState = true;
}

// The window calculates the payer's state ids and its other calculated
// fields; none are kept here.
void AddCalculatedFields(TTable& returns, const TFormDescription& form)
{
    QStringList calculated;
    for (const TPayerStatePair& pair : form.Efile.SpecialData)
        calculated << QLatin1String(pair.CalculatedField);
    for (const TFormField& field : form.Fields)
        if (field.Kind == TFormFieldKind::Calculated)
            calculated << QLatin1String(field.Name);
    calculated.removeDuplicates();
    for (const QString& name : calculated)
        returns.AddCalculatedField({name, TFieldType::String, 40, false});
}

// The command's walk: every row of the table in its order, chosen, filled, written.
BenchTable::TTiming WriterRun(TDatabase& db, const QString& tableName, const QString& folder,
                              const TfmSelectDrive& options, qint64& written,
                              const TFormDescription& form = MiscDescription())
{
    const TFormEfile& efile = form.Efile;
    BenchTable::TStopwatch timer;
    timer.start();
    TTable returns(&db);
    returns.SetTableName(tableName);
    returns.SetIndexName(QStringLiteral("IX_DEFAULT"));
    AddCalculatedFields(returns, form);
    returns.Open();
    TTable participants(&db);
    participants.SetTableName(QStringLiteral("CFSPPS"));
    participants.Open();
    TCfspCodes codes(participants);
    TEfileClient client{{QStringLiteral("TaxYear"), QStringLiteral("2012")}, {QStringLiteral("CFSP"), true}};
    std::unique_ptr<TMagBase> writer = CreateMagWriter(QLatin1String(efile.WriterClass));
    writer->SetFolder(folder);
    writer->Open();
    FillTransmitterAndPayer(*writer);
    writer->WritePayer();
    WriteIrsPayees(*writer, returns, client, efile, options, codes, nullptr);
    written = writer->PayerPayeeCount;
    writer->WriteCRecord();
    writer->WriteKRecords();
    writer->WriteFRecord();
    writer->CloseFile();
    return BenchTable::seconds(timer);
}

// The 38 columns the run reads, in the order of the statement.
QByteArray SqliteStatement(const QString& tableName)
{
    return BenchTable::selectInOrder(
        tableName,
        "Mag Void State Foreign CorrectedG CorrectedC CFSP NameControl TINType TIN Account Rents Royalties Other "
        "Federal Fishing Medical Nonemployee Substitute CropInsurance ExcessGoldenParachute AttorneyFees Box15a "
        "Box15b Name1 Name2 Street Apartment Street3 City Zip ZipExt State1IncomeTax State2IncomeTax "
        "SecondTINNotice DirectSalesIndicator State1 State2");
}

// The columns the run of a form reads, in the order of the statement.
QByteArray FormStatement(TDatabase& db, const QString& tableName, const TFormDescription& form)
{
    TTable returns(&db);
    returns.SetTableName(tableName);
    AddCalculatedFields(returns, form);
    returns.Open();
    QStringList fields = IrsReturnFields(form.Efile, returns);
    if (fields.isEmpty()) { // a run that reads a calculated field reads every stored field
        for (const QString& name : returns.FieldNames())
            if (returns.FieldByName(name).FieldKind() == TFieldKind::Data)
                fields << name;
    }
    return BenchTable::selectInOrder(tableName, fields.join(u' ').toLatin1().constData());
}

// User and system seconds of the process so far: a run's time in the kernel
// (the file it writes) apart from its own.
std::pair<double, double> UserAndSystemSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6,
            double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6};
}

// Every form type but the 1099-MISC with an IRS writer (those named, when
// some are): its run against its SELECT; its file is left in the folder as
// IRSTAX-<form>.
void OtherForms(TDatabase& db, const QString& path, const QString& folder, const TfmSelectDrive& options,
                qint64 rows, const QStringList& only)
{
    std::printf("%-10s %9s %14s %14s %6s %9s %9s\n", "form", "returns", "run cpu (s)", "select cpu (s)", "ratio",
                "run user", "run sys");
    for (const TRegisteredForm& registered : FormDescriptions()) {
        const TFormDescription& form = registered.Description();
        if (!form.Efile.WriterClass || &form == &MiscDescription())
            continue;
        const FormType& type = FormTypeRow(form.Identity.Row);
        if (!only.isEmpty() && !only.contains(QString(type.FormName)))
            continue;
        const QString tableName = type.TablePrefix + QStringLiteral("BENCH");
        FormTableCreator(form.Identity.Row)(db, QStringLiteral("BENCH"));
        FillFormReturns(db, tableName, form.Efile, rows);
        // A run of 100k returns takes a few tenths of a second, where another
        // process's burst shows: the best of three turns of each.
        qint64 written = 0;
        BenchTable::TTiming run, select;
        double runUser = 0, runSystem = 0; // of the best run
        for (int round = 0; round < 3; ++round) {
            QFile::remove(folder + QStringLiteral("/IRSTAX"));
            const auto [userBefore, systemBefore] = UserAndSystemSeconds();
            const BenchTable::TTiming thisRun = WriterRun(db, tableName, folder, options, written, form);
            const auto [userAfter, systemAfter] = UserAndSystemSeconds();
            const BenchTable::TTiming thisSelect =
                BenchTable::stepSelect(path, FormStatement(db, tableName, form));
            if (round == 0 || thisRun.Cpu < run.Cpu) {
                run = thisRun;
                runUser = userAfter - userBefore;
                runSystem = systemAfter - systemBefore;
            }
            if (round == 0 || thisSelect.Cpu < select.Cpu)
                select = thisSelect;
        }
        // Kept by form, for a comparison with another build's files.
        const QString kept = folder + QStringLiteral("/IRSTAX-") + QString(type.FormName);
        QFile::remove(kept);
        QFile::rename(folder + QStringLiteral("/IRSTAX"), kept);
        std::printf("%-10s %9lld %14.3f %14.3f %5.2fx %9.3f %9.3f\n", type.FormName.data(),
                    static_cast<long long>(written), run.Cpu, select.Cpu, select.Cpu > 0 ? run.Cpu / select.Cpu : 0.0,
                    runUser, runSystem);
        std::fflush(stdout);
        db.dropTable(tableName);
    }
}

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The sqlite3 command line dumping the same rows and columns; zero when the
// program is not installed.
BenchTable::TTiming SqliteCommandLine(const QString& path, const QString& tableName)
{
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    const double cpu = ChildrenCpuSeconds();
    timer.start();
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-readonly"), path,
                                            QString::fromUtf8(SqliteStatement(tableName))});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        return {};
    BenchTable::TTiming timing;
    timing.Wall = double(timer.nsecsElapsed()) / 1e9;
    timing.Cpu = ChildrenCpuSeconds() - cpu;
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TBenchPrompter prompter;
    SetPrompter(&prompter);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    const QString path = folder + QStringLiteral("/irstax_bench.abs");
    const QString fresh = folder + QStringLiteral("/fresh");
    QDir().mkpath(fresh);
    QFile::remove(path);
    QFile::remove(folder + QStringLiteral("/IRSTAX"));

    TDatabase db;
    db.setFileName(path);
    db.open();
    const TTableDef def = Create1099MISCTableDef(QStringLiteral("BENCH"));
    db.createTable(def);
    const TTableDef second = Create1099MISCTableDef(QStringLiteral("BENCH2"));
    db.createTable(second);
    CreateCFSPPSTable(db);
    {
        TTable participants(&db);
        participants.SetTableName(QStringLiteral("CFSPPS"));
        participants.Open();
        SeedCFSPPS(participants);
    }
    std::printf("filling %lld returns...\n", static_cast<long long>(rows));
    FillReturns(db, def.Name, 0, rows);
    FillReturns(db, second.Name, 0, 1000);

    TfmSelectDrive options;
    options.SetFileType(TfmSelectDrive::FileOriginals);
    options.ReportingYear = QStringLiteral("2012");
    qint64 written = 0;

    std::printf("writing...\n");
    std::fflush(stdout);
    const BenchTable::TTiming writer = WriterRun(db, def.Name, folder, options, written);
    const BenchTable::TTiming sqlite = BenchTable::stepSelect(path, SqliteStatement(def.Name));
    const BenchTable::TTiming shell = SqliteCommandLine(path, def.Name);
    std::printf("IRSTAX run of %lld returns: %.2f s (cpu %.2f s); sqlite3 SELECT of the same rows: %.2f s "
                "(cpu %.2f s); %.1fx (cpu %.1fx)\n",
                static_cast<long long>(written), writer.Wall, writer.Cpu, sqlite.Wall, sqlite.Cpu,
                sqlite.Wall > 0 ? writer.Wall / sqlite.Wall : 0.0, sqlite.Cpu > 0 ? writer.Cpu / sqlite.Cpu : 0.0);
    if (shell.Wall > 0)
        std::printf("sqlite3 command line dumping the 38 columns: %.2f s (cpu %.2f s); the run takes %.2fx "
                    "(cpu %.2fx)\n",
                    shell.Wall, shell.Cpu, writer.Wall / shell.Wall, shell.Cpu > 0 ? writer.Cpu / shell.Cpu : 0.0);

    // A thousand more returns appended after the list of the filers already
    // in the file, against the same thousand into a new file: what an append
    // of them should cost. Taken in turns, so that both see the same caches.
    double alone = 0, append = 0;
    for (int round = 0; round < 5; ++round) {
        QFile::remove(fresh + QStringLiteral("/IRSTAX"));
        const double newFile = WriterRun(db, second.Name, fresh, options, written).Wall;
        const double appended = WriterRun(db, second.Name, folder, options, written).Wall;
        alone = round == 0 ? newFile : qMin(alone, newFile);
        append = round == 0 ? appended : qMin(append, appended);
    }
    std::printf("run of %lld returns into a new file: %.4f s; appended to that file: %.4f s (best of 5 each); "
                "%.1fx\n",
                static_cast<long long>(written), alone, append, alone > 0 ? append / alone : 0.0);
    std::fflush(stdout);
    QStringList only;
    for (int i = 3; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    OtherForms(db, path, fresh, options, qMax<qint64>(1, rows / 10), only);
    SetPrompter(nullptr);
    return 0;
}
