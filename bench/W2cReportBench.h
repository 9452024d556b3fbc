#pragma once
// The W-2c part of the W2REPORT benchmark: a million W-2c corrections (some
// box 12 codes, two state slots, some foreign employees) walked in table
// order by the W-2c command's run and written by the EFW2C writer into its
// own "W2REPORT", against the sqlite3 C interface stepping a SELECT of the
// same columns in the same run.
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <sys/resource.h>

#include "BenchTable.h"
#include "forms/w2c/W2CEfile.h"
#include "foundation/FormTables.h"
#include "platform/Database.h"
#include "platform/Field.h"
#include "platform/Table.h"

namespace W2cReportBench {

inline const char* const kStates[] = {"CA", "NY", "NJ", "OR", "PA", "OH", "IL"};

using BenchTable::SetCents;
using BenchTable::SetText;

// The process's system time so far: what of a run's CPU went to the kernel
// (page cache, file system, disk) rather than to the program itself.
inline double SystemSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
}

// A correction of wages and taxes, of code D or of an allocated tip, with
// a state slot or two; every 40th employee abroad.
inline void FillCorrection(TTable& table, const QString& clientId, qint64 i)
{
    SetText(table, "Id", clientId);
    table.FieldByName(QStringLiteral("Mag")).SetAsBoolean(true);
    table.FieldByName(QStringLiteral("Void")).SetAsBoolean(false);
    SetText(table, "SSN", QString::number(200000000 + i));
    if (i % 10 == 0)
        SetText(table, "IncorrectSSN", QString::number(300000000 + i));
    SetText(table, "FirstName", QStringLiteral("EMPLOYEE"));
    SetText(table, "MiddleInitial", QStringLiteral("Q"));
    SetText(table, "LastName", QStringLiteral("NUMBER %1").arg(i));
    SetText(table, "Street", QStringLiteral("%1 MAIN ST").arg(i % 9999));
    const char* state = kStates[i % std::size(kStates)];
    if (i % 40 == 0) {
        table.FieldByName(QStringLiteral("Foreign")).SetAsBoolean(true);
        SetText(table, "City", QStringLiteral("OTTAWA"));
        SetText(table, "ForeignState", QStringLiteral("ONTARIO"));
        SetText(table, "ForeignPostalCode", QStringLiteral("K1A 0B1"));
        SetText(table, "CountryCode", QStringLiteral("CA"));
    } else {
        SetText(table, "City", QStringLiteral("SPRINGFIELD"));
        SetText(table, "State", QLatin1String(state));
        SetText(table, "Zip", QStringLiteral("12345"));
    }
    const qint64 wages = 2000000 + (i % 100000) * 100;
    const qint64 correct = wages + 50000;
    for (const auto& [field, previous, now] :
         {std::tuple{"Wages", wages, correct}, {"Federal", wages / 7, correct / 7}, {"SSWages", wages, correct},
          {"SSTax", wages * 42 / 1000, correct * 42 / 1000}, {"MDWages", wages, correct},
          {"MDTax", wages * 145 / 10000, correct * 145 / 10000}}) {
        SetCents(table, (QByteArray("P") + field).constData(), previous);
        SetCents(table, (QByteArray("C") + field).constData(), now);
    }
    if (i % 3 == 0) {
        SetText(table, "PB12Code1", QStringLiteral("D"));
        SetCents(table, "PB12Amt1", 100000);
        SetText(table, "CB12Code1", QStringLiteral("D"));
        SetCents(table, "CB12Amt1", 120000);
    }
    if (i % 9 == 0)
        SetCents(table, "CAllTips", 12345);
    SetText(table, "PState1", QLatin1String(state));
    SetCents(table, "PState1Wages", wages * 3 / 4);
    SetCents(table, "CState1Wages", correct * 3 / 4);
    if (i % 2 == 0) {
        SetText(table, "PState2", QLatin1String(kStates[(i + 3) % std::size(kStates)]));
        SetCents(table, "PState2Tax", wages / 90);
        SetCents(table, "CState2Tax", correct / 90);
    }
}

// The columns the run reads of each row, in the order of the statement.
inline QByteArray Statement(const QString& tableName)
{
    return BenchTable::selectInOrder(
        tableName,
        "Mag Void PState1 PState2 Foreign IncorrectSSN SSN PFirstName PMiddleInitial PLastName FirstName "
        "MiddleInitial LastName Street2 Street City State Zip ZipExt ForeignState ForeignPostalCode CountryCode "
        "PSTA CSTA PRET CRET PTPS CTPS PWages CWages PFederal CFederal PSSWages CSSWages PSSTax CSSTax PMDWages "
        "CMDWages PMDTax CMDTax PSSTips CSSTips PAdvEIC CAdvEIC PDepCare CDepCare PNonqual CNonqual PAllTips "
        "CAllTips PB12Code1 PB12Amt1 PB12Code2 PB12Amt2 PB12Code3 PB12Amt3 PB12Code4 PB12Amt4 CB12Code1 CB12Amt1 "
        "CB12Code2 CB12Amt2 CB12Code3 CB12Amt3 CB12Code4 CB12Amt4 PState1Wages CState1Wages PState1Tax CState1Tax "
        "PLocal1Wages CLocal1Wages PState2Wages CState2Wages PState2Tax CState2Tax PLocal2Wages CLocal2Wages");
}

// Fills the W-2c table of a client of its own on the database at path, then
// times the run against sqlite3 and prints both. The client table is left on
// the new client.
inline void Run(TDatabase& db, const QString& path, qint64 rows, const QString& folder, TTable& client,
                TTable& transmitter, TTable& states)
{
    const QString clientId = QStringLiteral("BENCHC");
    const QString tableName = QStringLiteral("TW2C") + clientId;
    CreateW2CTable(db, clientId);
    std::printf("filling %lld W-2cs...\n", static_cast<long long>(rows));
    std::fflush(stdout);
    BenchTable::FillRows(db, tableName, rows,
                         [&clientId](TTable& table, qint64 i) { FillCorrection(table, clientId, i); });
    client.Append();
    SetText(client, "Id", clientId);
    SetText(client, "TIN", QStringLiteral("876543210"));
    SetText(client, "TaxYear", QStringLiteral("2012"));
    SetText(client, "Name1", QStringLiteral("BENCH CORRECTIONS CO"));
    SetText(client, "Street1", QStringLiteral("1 PAYROLL WAY"));
    SetText(client, "City", QStringLiteral("SPRINGFIELD"));
    SetText(client, "State", QStringLiteral("IL"));
    SetText(client, "Zip", QStringLiteral("62701"));
    SetText(client, "W2KindOfEmployer", QStringLiteral("N"));
    SetText(client, "W2TypeOfEmployer", QStringLiteral("R"));
    client.Post();

    const QString w2cFolder = folder + QStringLiteral("/w2c");
    QDir().mkpath(w2cFolder);
    QFile::remove(w2cFolder + QStringLiteral("/W2REPORT"));
    std::printf("writing W-2cs...\n");
    std::fflush(stdout);
    BenchTable::TStopwatch timer;
    timer.start();
    const double system = SystemSeconds();
    TTable returns(&db);
    returns.SetTableName(tableName);
    returns.SetIndexName(QStringLiteral("IX_DEFAULT"));
    returns.Open();
    TW2CEfileRun run;
    run.Returns = &returns;
    run.Client = &client;
    run.Transmitter = &transmitter;
    run.States = &states;
    run.Caption = QStringLiteral("W-2c - ") + clientId;
    run.Choices.Folder = w2cFolder;
    const QString file = WriteW2CReport(run);
    const BenchTable::TTiming writer = BenchTable::seconds(timer);
    const double writerSystem = SystemSeconds() - system;
    int columns = 0;
    const BenchTable::TTiming sqlite = BenchTable::stepSelect(path, Statement(tableName), &columns);
    std::printf("W-2c W2REPORT run of %lld W-2cs (%lld bytes): %.2f s (cpu %.2f s, system %.2f s); sqlite3 SELECT of "
                "the same rows and %d columns: %.2f s (cpu %.2f s); %.1fx (cpu %.1fx)\n",
                static_cast<long long>(rows), static_cast<long long>(QFileInfo(file).size()), writer.Wall, writer.Cpu,
                writerSystem, columns, sqlite.Wall, sqlite.Cpu, sqlite.Wall > 0 ? writer.Wall / sqlite.Wall : 0.0,
                sqlite.Cpu > 0 ? writer.Cpu / sqlite.Cpu : 0.0);
    std::fflush(stdout);
}

} // namespace W2cReportBench
