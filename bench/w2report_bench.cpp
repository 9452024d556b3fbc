// Speed of the W-2 e-file run against plain SQLite reading the same rows in
// the same run: a million W-2s (box 12 codes, two state lines, some foreign
// employees) walked in table order by the run of the W-2 command and written
// by the W-2 writer into "W2REPORT", against the sqlite3 C interface stepping
// a SELECT of the same columns; then a second employer's thousand W-2s
// appended to that file, against the same thousand into a new file. Then the
// same for a million W-2c corrections (W2cReportBench.h).
//
//   w2report_bench [rows] [folder]
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchTable.h"
#include "W2cReportBench.h"
#include "forms/w2/W2Efile.h"
#include "foundation/FixedTables.h"
#include "foundation/FormTables.h"
#include "foundation/InstallSettings.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/SeedData.h"
#include "platform/Database.h"
#include "platform/Field.h"
#include "platform/IniFile.h"
#include "platform/Table.h"

namespace {

// Every box answered with its default, every dialog accepted (the append list).
class TBenchPrompter : public TPrompter {
public:
    int Ask(const TPromptRequest& request) override { return request.DefaultButton; }
    void Beep(TBeepKind) override {}
    int RunDialog(QDialog&) override { return QDialog::Accepted; }
};

const char* const kBenchStates[] = {"CA", "NY", "NJ", "OR", "PA", "OH", "IL"};
constexpr int kBenchStateCount = int(std::size(kBenchStates));

// Box 12 slots a to d; the third set gives an RO from codes A and B.
const char* const kBenchCodes[][4] = {
    {"D", "DD", "", ""}, {"C", "E", "W", "AA"}, {"A", "B", "M", ""}, {"", "", "", ""}, {"G", "Y", "BB", "EE"},
};
constexpr int kBenchCodeSets = int(std::size(kBenchCodes));

using BenchTable::SetCents;
using BenchTable::SetText;

void FillEmployee(TTable& table, const QString& clientId, qint64 i)
{
    SetText(table, "Id", clientId);
    table.FieldByName(QStringLiteral("Mag")).SetAsBoolean(true);
    table.FieldByName(QStringLiteral("Void")).SetAsBoolean(false);
    SetText(table, "TINType", QStringLiteral("SSN"));
    SetText(table, "TIN", QString::number(200000000 + i));
    SetText(table, "FirstName", QStringLiteral("EMPLOYEE"));
    SetText(table, "MiddleInitial", QStringLiteral("Q"));
    SetText(table, "LastName", QStringLiteral("NUMBER %1").arg(i));
    SetText(table, "Street", QStringLiteral("%1 MAIN ST").arg(i % 9999));
    if (i % 40 == 0) {
        table.FieldByName(QStringLiteral("Foreign")).SetAsBoolean(true);
        SetText(table, "City", QStringLiteral("OTTAWA"));
        SetText(table, "ForeignState", QStringLiteral("ONTARIO"));
        SetText(table, "ForeignPostalCode", QStringLiteral("K1A 0B1"));
        SetText(table, "CountryCode", QStringLiteral("CA"));
    } else {
        SetText(table, "City", QStringLiteral("SPRINGFIELD"));
        SetText(table, "State", QLatin1String(kBenchStates[i % kBenchStateCount]));
        SetText(table, "Zip", QStringLiteral("12345"));
    }
    const qint64 wages = 2000000 + (i % 100000) * 100;
    SetCents(table, "Wages", wages);
    SetCents(table, "Federal", wages / 7);
    SetCents(table, "SSWages", wages);
    SetCents(table, "SSTax", wages * 42 / 1000);
    SetCents(table, "MDWages", wages);
    SetCents(table, "MDTax", wages * 145 / 10000);
    if (i % 9 == 0)
        SetCents(table, "AllTips", 12345);
    const auto& codes = kBenchCodes[i % kBenchCodeSets];
    for (int slot = 0; slot < 4; ++slot) {
        if (!*codes[slot])
            continue;
        SetText(table, QStringLiteral("B12Code%1").arg(slot + 1).toLatin1().constData(), QLatin1String(codes[slot]));
        SetCents(table, QStringLiteral("B12Amt%1").arg(slot + 1).toLatin1().constData(), 10000 + (i % 500) * 10);
    }
    // Two state lines of different states, the first with a local line.
    SetText(table, "State1", QLatin1String(kBenchStates[i % kBenchStateCount]));
    SetCents(table, "State1Wages", wages * 3 / 4);
    SetCents(table, "State1Tax", wages / 30);
    SetText(table, "Local1", QStringLiteral("CITY%1").arg(i % 10));
    SetText(table, "Local1Type", QStringLiteral("C"));
    SetCents(table, "Local1Wages", wages / 2);
    SetCents(table, "Local1Tax", wages / 100);
    SetText(table, "State2", QLatin1String(kBenchStates[(i + 3) % kBenchStateCount]));
    SetCents(table, "State2Wages", wages / 4);
    SetCents(table, "State2Tax", wages / 90);
}

void FillW2s(TDatabase& db, const QString& tableName, const QString& clientId, qint64 rows)
{
    BenchTable::FillRows(db, tableName, rows, [&clientId](TTable& table, qint64 i) { FillEmployee(table, clientId, i); });
}

// A client row and its state ids; the table stays on the new client.
void AddClient(TTable& client, TTable& stateIds, const QString& clientId, const QString& tin)
{
    client.Append();
    SetText(client, "Id", clientId);
    SetText(client, "TIN", tin);
    SetText(client, "TaxYear", QStringLiteral("2012"));
    SetText(client, "Name1", QStringLiteral("BENCH EMPLOYER ") + clientId);
    SetText(client, "Street1", QStringLiteral("1 PAYROLL WAY"));
    SetText(client, "City", QStringLiteral("SPRINGFIELD"));
    SetText(client, "State", QStringLiteral("IL"));
    SetText(client, "Zip", QStringLiteral("62701"));
    SetText(client, "W2KindOfEmployer", QStringLiteral("N"));
    SetText(client, "W2TypeOfEmployer", QStringLiteral("R"));
    client.Post();
    for (const char* state : kBenchStates) {
        stateIds.Append();
        SetText(stateIds, "ClientID", clientId);
        SetText(stateIds, "State", QLatin1String(state));
        SetText(stateIds, "StateID", QStringLiteral("12-345678"));
        stateIds.FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(true);
        stateIds.Post();
    }
}

void FillTransmitter(TTable& transmitter)
{
    transmitter.Append();
    SetText(transmitter, "EIN", QStringLiteral("741234567"));
    SetText(transmitter, "PIN", QStringLiteral("AB12CD34"));
    SetText(transmitter, "SubmitterName", QStringLiteral("BENCH PAYROLL"));
    SetText(transmitter, "SubmitterDeliveryAddress", QStringLiteral("100 MAIN ST"));
    SetText(transmitter, "SubmitterCity", QStringLiteral("AUSTIN"));
    SetText(transmitter, "SubmitterState", QStringLiteral("TX"));
    SetText(transmitter, "SubmitterZip", QStringLiteral("787011234"));
    SetText(transmitter, "SubmitterContact", QStringLiteral("JANE SMITH"));
    SetText(transmitter, "SubmitterTelephone", QStringLiteral("5125550100"));
    transmitter.Post();
}

struct TBenchTables {
    TTable Client, Transmitter, States, StateIds;
};

void OpenTable(TDatabase& db, TTable& table, const QString& name)
{
    table.SetDatabase(&db);
    table.SetTableName(name);
    table.Open();
}

// The W-2 command's run after its output dialog: every row of the client's
// table in its order into the federal file of the folder.
BenchTable::TTiming W2Run(TDatabase& db, TBenchTables& tables, const QString& tableName, const QString& clientId,
                          const QString& folder)
{
    BenchTable::TStopwatch timer;
    timer.start();
    TTable returns(&db);
    returns.SetTableName(tableName);
    returns.SetIndexName(QStringLiteral("IX_DEFAULT"));
    returns.Open();
    TW2EfileRun run;
    run.Returns = &returns;
    run.Client = &tables.Client;
    run.Transmitter = &tables.Transmitter;
    run.States = &tables.States;
    run.StateIds = &tables.StateIds;
    run.ClientId = clientId;
    run.Caption = QStringLiteral("W-2 - ") + clientId;
    run.Choices.Folder = folder;
    WriteW2Report(run);
    return BenchTable::seconds(timer);
}

// The columns the run reads of each row, in the order of the statement.
QByteArray SqliteStatement(const QString& tableName)
{
    return BenchTable::selectInOrder(
        tableName,
        "Mag Void State1 State2 Foreign TIN FirstName MiddleInitial LastName Suffix Street Street2 City State Zip "
        "ZipExt ForeignState ForeignPostalCode CountryCode B14Line1 B14Line2 B14Line3 B14Line4 StatutoryEmployee "
        "RetirementPlan ThirdPartySickPay Wages Federal SSWages SSTax MDWages MDTax SSTips DepCare Nonqual "
        "NonqualNot457 AllTips B12Code1 B12Amt1 B12Code2 B12Amt2 B12Code3 B12Amt3 B12Code4 B12Amt4 State1Wages "
        "State1Tax Local1 Local1Type Local1Wages Local1Tax State2Wages State2Tax Local2 Local2Type Local2Wages "
        "Local2Tax");
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    // The user's settings stay in the benchmark's folder.
    qputenv("XDG_CONFIG_HOME", temporary.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication application(argc, argv);
    // The installation's SSA software vendor code, without which no SSA file is written.
    SetProgramFolders(temporary.path());
    IniFile(ZirIniPath()).WriteString(InstallationSection, SoftwareVendorCodeKey, QStringLiteral("1234"));
    TBenchPrompter prompter;
    SetPrompter(&prompter);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    const QString path = folder + QStringLiteral("/w2report_bench.abs");
    const QString fileName = folder + QStringLiteral("/W2REPORT");
    const QString fresh = folder + QStringLiteral("/fresh");
    QDir().mkpath(fresh);
    for (const QString& old : {path, fileName, fresh + QStringLiteral("/W2REPORT")})
        QFile::remove(old);

    TDatabase db;
    db.setFileName(path);
    db.open();
    CreateClientTable(db);
    CreateTransmitterTable(db);
    CreateStatesTable(db);
    CreateCSIDTable(db);
    const QString first = QStringLiteral("BENCH");
    const QString second = QStringLiteral("BENCH2");
    CreateW2Table(db, first);
    CreateW2Table(db, second);
    const QString firstTable = QStringLiteral("T0W2") + first;
    const QString secondTable = QStringLiteral("T0W2") + second;
    TBenchTables tables;
    OpenTable(db, tables.Client, QStringLiteral("Client"));
    OpenTable(db, tables.Transmitter, QStringLiteral("Transmitter"));
    OpenTable(db, tables.States, QStringLiteral("States"));
    OpenTable(db, tables.StateIds, QStringLiteral("CSID"));
    SeedStates(tables.States);
    FillTransmitter(tables.Transmitter);

    std::printf("filling %lld W-2s...\n", static_cast<long long>(rows));
    std::fflush(stdout);
    FillW2s(db, firstTable, first, rows);
    FillW2s(db, secondTable, second, 1000);

    std::printf("writing...\n");
    std::fflush(stdout);
    AddClient(tables.Client, tables.StateIds, first, QStringLiteral("987654321"));
    const double system = W2cReportBench::SystemSeconds();
    const BenchTable::TTiming writer = W2Run(db, tables, firstTable, first, folder);
    const double writerSystem = W2cReportBench::SystemSeconds() - system;
    int columns = 0;
    const BenchTable::TTiming sqlite = BenchTable::stepSelect(path, SqliteStatement(firstTable), &columns);
    const qint64 size = QFileInfo(fileName).size();
    std::printf("W2REPORT run of %lld W-2s (%lld bytes): %.2f s (cpu %.2f s, system %.2f s); sqlite3 SELECT of the "
                "same rows and %d columns: %.2f s (cpu %.2f s); %.1fx (cpu %.1fx)\n",
                static_cast<long long>(rows), static_cast<long long>(size), writer.Wall, writer.Cpu, writerSystem, columns,
                sqlite.Wall, sqlite.Cpu, Ratio(writer.Wall, sqlite.Wall), Ratio(writer.Cpu, sqlite.Cpu));

    // A second employer appended after the list of those already in the file,
    // against its run into a new file.
    AddClient(tables.Client, tables.StateIds, second, QStringLiteral("123456789"));
    const BenchTable::TTiming alone = W2Run(db, tables, secondTable, second, fresh);
    const BenchTable::TTiming append = W2Run(db, tables, secondTable, second, folder);
    std::printf("run of 1000 W-2s into a new file: %.4f s; appended to that file of %lld bytes: %.4f s "
                "(cpu %.4f s), %.1fx; written in place after an undo record (the file is not copied, its "
                "records are read once for the list of its employers); now %lld bytes\n",
                alone.Wall, static_cast<long long>(size), append.Wall, append.Cpu, Ratio(append.Wall, alone.Wall),
                static_cast<long long>(QFileInfo(fileName).size()));
    W2cReportBench::Run(db, path, rows, folder, tables.Client, tables.Transmitter, tables.States);
    SetPrompter(nullptr);
    return 0;
}
