#pragma once
// The IRSTAX import of the form windows as a plain engine: the payer blocks
// of an IRS transmittal that belong to the active client and the form, and
// one new row for every payee record in them. The first pass only counts;
// the second inserts. Records are read as Latin-1 bytes, so a character
// position is a byte position.
#include <QString>
#include <functional>

#include "frame/FormDescription.h"

class QIODevice;
class TTable;

constexpr int kIrstaxRecordLength = 750;

// The next record: up to and with its first CR LF, at most 750 bytes, or what
// is left of the file. False at the end.
bool ReadIrstaxRecord(QIODevice& file, QString& record);

// An "A" record of payment year 2011 or 2012, of the type-of-return code and
// of the filer's TIN.
bool IrstaxPayerAccepted(const QString& record, const QString& returnType, const QString& filerTin);

struct TIrstaxCounts {
    int Payers = 0;   // accepted "A" records
    int Payees = 0;   // "B" records in accepted blocks
};

struct TIrstaxRun {
    QString ReturnType;      // "A", "6", "1", "MC"
    QString FilerTin;
    bool Amounts = true;     // "Include payment amount information"
    bool SettlementEntity = false; // the client's T99KPSE
    std::function<void()> Step;    // after each record read
    std::function<void()> Posted;  // after each row posted
};

// The first pass: writes nothing.
TIrstaxCounts CountIrstaxRecords(QIODevice& file, const TIrstaxRun& run);

// The second pass into the open table. A row that fails is cancelled and the
// error goes on; the caller's transaction undoes the rows before it.
// Returns the number of rows posted.
int WriteIrstaxRecords(QIODevice& file, TTable& table, const TFormDescription& form, const TIrstaxRun& run);
