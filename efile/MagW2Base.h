#pragma once
// The writer of the SSA EFW2 file "W2REPORT": one RA, one employer block per
// run (RE, RW with its RO and RS records per employee, RT, RU, RV) and the
// RF. It owns the file, the record buffer, the counters and the control
// totals; each record type is built by a virtual builder from the layout's
// tables, so that the W-2 writer can change single records for the state
// files. A run appends to an existing file after the user has seen the
// employers already in it.
//
// The caller fills the fields before the call that uses them and keeps the
// calling order: SetFolder, Open, WriteRARecord, WriteRERecord, per employee
// WriteRWRecord (WriteRORecord, WriteRSRecord per state), FinishFile,
// CloseFile. The file changes only when FinishFile completes the run.
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "efile/EfileSession.h"
#include "efile/Efw2Layout.h"
#include "efile/FixedRecord.h"
#include "efile/SsaEmployeeTexts.h"

class TfrmAppend;

// Module > View W2REPORT: the employers of a file, listed with Close alone;
// the file is only read.
void ShowW2ReportEmployers(const QString& fileName);

class TMagW2Base : public TEfw2Fields {
public:
    TMagW2Base();
    virtual ~TMagW2Base();
    TMagW2Base(const TMagW2Base&) = delete;
    TMagW2Base& operator=(const TMagW2Base&) = delete;

    // "W2REPORT" in the folder, or for a state file "W2REPORT_" + client id + "." + state.
    void SetFolder(const QString& folder);
    void SetViewOnly(bool viewOnly) { ViewOnly = viewOnly; }
    // Opens or creates the file; an existing federal file is scanned and its
    // employers shown. Cancel there, or on the retry box, aborts silently.
    void Open();
    // Drops a run that did not reach FinishFile and releases the file.
    void CloseFile();

    void WriteRARecord();
    void WriteRERecord();
    void WriteRWRecord();
    void WriteRORecord(); // nothing when all the RO amounts are zero
    void WriteRSRecord();
    void WriteEmployerTotals();
    void WriteRURecord();
    void WriteRVRecord();
    // RT (RU, RV), RF, the RA again; completes the run.
    void FinishFile();

    // ---- Fields ----
    QString StateCode;        // a state file's state; empty for the federal file
    QString ClientId;         // the active client, in a state file's name
    QString LastStateAccount; // the account number of the last RS built
    QString FileName;
    bool RaWritten = false;
    int EmployerCount = 0;
    bool ViewOnly = false;
    // The active client, for the append list's mark.
    QString ActiveClientTin, ActiveClientEstablishment;
    TFixedRecord Record{Efw2RecordLength + 2, QByteArrayLiteral("\r\n")}; // 512 and the line end

protected:
    virtual void BuildRARecord();
    virtual void BuildRERecord();
    virtual void BuildRWRecord();
    virtual void BuildRORecord();
    virtual void BuildRSRecord();
    virtual void BuildRTRecord();
    virtual void BuildRURecord();
    virtual void BuildRVRecord();
    virtual void BuildRFRecord();
    virtual void ResetRecord();

    // The fields of the record type from its table, on a blank record.
    void PutFields(TEfw2Type type);
    void PutField(int position, int width, const QString& text) { Record.Put(position, width, text); }
    // A builder that suppresses its record: an empty record is not written.
    void EmptyRecord() { FEmpty = true; }
    bool IsEmpty() const { return FEmpty; }
    void WriteRecord();
    void WriteTrailer();
    void ClearEmployerTotals();
    void ClearEmployeeCount() { FileRwCount = 0; }
    void AddEmployerRow(TfrmAppend& dialog, const QByteArray& reRecord, int employees);
    bool OpenFile();
    // Who an amount belongs to, for the message that stops the run.
    virtual QString AmountOwner(TEfw2Type type) const;
    // The file's record lengths and line ends: the federal file's here.
    virtual TEfileLayout Layout() const;

private:
    // A field of a record type with the members it writes found in this
    // writer once: a run builds millions of records from the same tables.
    struct TStep {
        const TEfw2Field* Field = nullptr;
        const TFixedText* Fixed = nullptr; // Text and Ssn
        const QString* Text = nullptr;
        const bool* Flag = nullptr;
        const int* Count = nullptr;
        const TCurrency* Amount = nullptr; // Money, and Plus added to it
        const TCurrency* Plus = nullptr;
        TCurrency* Total = nullptr;        // where the written cents are added
        const bool* Foreign = nullptr;     // the flag of the address side the field belongs to
    };
    const std::vector<TStep>& Plan(TEfw2Type type);
    TStep MakeStep(const TEfw2Field& field);
    void PutText(const TStep& step);
    void PutAmount(const TEfw2Field& field, TCurrency amount, TEfw2Type type);
    void AddToTotals(TEfw2Type type);
    void ScanExisting();
    void WriteBuilt(void (TMagW2Base::*build)());

    std::unique_ptr<TEfileSession> FSession;
    std::array<std::vector<TStep>, 9> FPlans; // by record type, made at its first record
    bool FEmpty = false;
    // The employee's texts as the last RW or RS laid them out: each RS of the employee repeats them.
    TSsaEmployeeTexts FEmployeeTexts;
};
