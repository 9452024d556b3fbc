#pragma once
// The W-2 window's import of an SSA EFW2 file ("W2REPORT") as a plain
// routine over the client's W-2 table: one new W-2 for every RW record of
// the employer blocks that belong to the client, completed by the RO and RS
// records after it. Names and addresses always come; amounts, box 12, box 13
// and the state lines only with "Include wages and withholding". The first
// pass counts, the second inserts in one transaction that is rolled back
// whole on any error. Records are read as Latin-1 bytes, so a character
// position is a byte position; the fields are those of the EFW2 layout.
#include <QByteArray>
#include <QString>
#include <functional>

class QFile;
class QIODevice;
class TTable;

// The choices of the import's open dialog.
QString W2ReportImportFilter();

// The next record: the next 512 bytes that are neither CR nor LF, so that
// records with or without line ends read alike. False when fewer are left.
bool ReadW2ReportRecord(QIODevice& file, QByteArray& record);

// What an employer record is matched against: the active client's.
struct TW2ReportFiler {
    QString Tin;
    QString AgentEin; // MMREFAgentEIN
    QString TaxCode;  // MMREFTaxCode: where a territory's wages and tax come from
};

// An RE of tax year 2011 or 2012 whose EIN is the client's, or his agent's
// when the RE names an agent.
bool W2ReportEmployerMatches(const QByteArray& re, const TW2ReportFiler& filer);

struct TW2ReportCounts {
    int Employers = 0; // matching RE records
    int Employees = 0; // RW records inside them
};

struct TW2ReportImport {
    TW2ReportFiler Filer;
    bool Amounts = false; // "Include wages and withholding"
    // Gives the row just inserted the window's new-record defaults; the
    // window's own table events do that already, so a window passes none.
    std::function<void(TTable& table)> NewRow;
    std::function<void()> Step;   // after each record of the first pass
    std::function<void()> Posted; // after each new W-2
};

// The first pass: writes nothing.
TW2ReportCounts CountW2ReportRecords(QIODevice& file, const TW2ReportImport& run);

// The second pass into the open table, without a transaction of its own. A
// row that fails is cancelled and the error goes on. Returns the number of
// new W-2s.
int WriteW2ReportRecords(QIODevice& file, TTable& table, const TW2ReportImport& run);

// The options dialog TfmW2REPORT with the counts; false when not begun.
bool AskW2ReportOptions(const QString& fileName, const TW2ReportCounts& counts, bool& amounts);

struct TW2ReportImportSteps {
    // The options; unset: AskW2ReportOptions.
    std::function<bool(const QString& fileName, const TW2ReportCounts& counts, bool& amounts)> AskOptions;
    // Just before the second pass: the window's order, controls and busy mark.
    std::function<void()> StartWriting;
};

// The import of an open file into the table, between the window's own
// start and end: the meter and the notices, the first pass (string 1054
// when nothing is the client's), the options (not begun: a silent abort)
// and the second pass in one transaction. Returns the number of new W-2s;
// after any error the table holds what it held before.
int ImportW2ReportFile(QFile& file, TTable& table, TW2ReportImport run, const TW2ReportImportSteps& steps = {});
