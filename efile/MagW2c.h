#pragma once
// The writer of the SSA EFW2C file "W2REPORT" of W-2c corrections: one RCA,
// one employer block per run (RCE, RCW with its RCO and RCS records per
// employee, RCT, RCU) and the RCF. It owns the file, the record buffer, the
// employer's counters and control totals and the file's employee count, and
// builds every record from the layout's tables and the fields its caller sets.
// A run appends to an existing file after the user has seen the employers
// already in it; in view-only mode the same scan only lists them.
//
// Calling order: SetViewOnly, SetFolder, Open, WriteRCARecord, WriteRCERecord,
// per employee WriteRCWRecord (WriteRCORecord, WriteRCSRecord per state),
// FinishFile, CloseFile. The file changes only when FinishFile completes.
#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "efile/EfileSession.h"
#include "efile/Efw2cLayout.h"
#include "efile/FixedRecord.h"
#include "efile/SsaEmployeeTexts.h"

class TfrmAppend;

// Module > View W2REPORT for W-2c: the employers of a file with Close alone.
void ShowW2cReportEmployers(const QString& fileName);

// The employer's city of the RCE: for a foreign client with a blank city, the
// third street line up to its first comma (the whole line when it has none or
// begins with one).
QString Efw2cEmployerCity(const QString& city, const QString& street3, bool foreign);

class TMagW2C : public TEfw2cFields {
public:
    TMagW2C();
    ~TMagW2C();
    TMagW2C(const TMagW2C&) = delete;
    TMagW2C& operator=(const TMagW2C&) = delete;

    void SetViewOnly(bool viewOnly) { ViewOnly = viewOnly; }
    // "W2REPORT" in the folder; nothing for an empty folder.
    void SetFolder(const QString& folder);
    // Opens or creates the file; an existing file is scanned and its
    // employers shown. Cancel there, or on the retry box, aborts silently.
    void Open();
    // Drops a run that did not reach FinishFile and releases the file.
    void CloseFile();

    // The ZIP padded to 9 characters, the first 5 and the last 4; the
    // telephone padded to 15, the first 10 and the last 5.
    void SetSubmitterZip(const QString& zip);
    void SetContactPhone(const QString& phone);

    void WriteRCARecord();
    void WriteRCERecord();
    void WriteRCWRecord();
    // Writes and counts the RCO only when a pair of it differs.
    void WriteRCORecord();
    void WriteRCSRecord();
    // RCT, then RCU when an RCO was written for the employer.
    void WriteRCTRecord();
    // RCT (RCU), RCF, the RCA again; completes the run.
    void FinishFile();

    QString FileName;
    bool RcaWritten = false;
    int EmployerCount = 0;
    bool ViewOnly = false;
    // The active client, for the append list's mark.
    QString ActiveClientTin, ActiveClientEstablishment;
    TFixedRecord Record{Efw2cRecordLength + 2, QByteArrayLiteral("\r\n")};

private:
    // A field of a record type with the members it writes found in this
    // writer once: a run builds millions of records from the same tables.
    struct TStep {
        const TEfw2cField* Field = nullptr;
        const QString* Text = nullptr;
        const TFixedText* Fixed = nullptr;     // an employee's text
        const bool* Flag = nullptr;
        const int* Count = nullptr;
        const TEfw2cFlagPair* Flags = nullptr; // IndicatorPair
        const TEfw2cPair* Pair = nullptr;      // MoneyPair, and Plus added to it
        const TEfw2cPair* Plus = nullptr;
        TEfw2cPair* Total = nullptr;           // the employer totals of Pair and Plus
        TEfw2cPair* PlusTotal = nullptr;
        const bool* Foreign = nullptr;         // the flag of the address side the field belongs to
    };
    const std::vector<TStep>& Plan(TEfw2cType type);
    TStep MakeStep(const TEfw2cField& field);
    // The pair a money field writes: its pair, with the Plus pair added.
    static TEfw2cPair PairOf(const TStep& step);
    bool OpenFile();
    void ScanExisting();
    void AddEmployerRow(TfrmAppend& dialog, const QByteArray& employer, int employees);
    bool PlacesAPair(TEfw2cType type);
    void PutFields(TEfw2cType type);
    void PutPair(TEfw2cType type, const TStep& step);
    void PutCents(TEfw2cType type, const TEfw2cField& field, int position, TCurrency amount);
    void AddToTotals(const TStep& step);
    QString AmountOwner(TEfw2cType type) const;
    void Build(TEfw2cType type);
    void WriteRecord();
    void WriteRCURecord();
    void ClearEmployerTotals();
    void ClearEmployeeCount() { FileEmployeeCount = 0; }

    std::unique_ptr<TEfileSession> FSession;
    std::array<std::vector<TStep>, 8> FPlans; // by record type, made at its first record
    // The employee's texts as the last RCW laid them out: each RCS of the employee repeats them.
    TSsaEmployeeTexts FEmployeeTexts;
};
