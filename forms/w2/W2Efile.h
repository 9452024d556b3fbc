#pragma once
// The W-2 window's Electronic Reporting run as a plain routine: the
// submitter from the transmitter, the employer from the active client, and
// every reportable W-2 of the window's table, in the table's order, into
// the W-2 writer of "W2REPORT" or of one state's file. The W-2 rows are
// only read. The window counts the returns and shows the output dialog
// first, and hands in what the dialog answered.
#include <QString>
#include <functional>
#include <memory>
#include <span>

#include "efile/SelDriveW2.h"

class TMagW2;
class TTable;

// When a client's tax jurisdiction reports a W-2 amount as zero. The
// jurisdiction is the first letter of the client's MMREFTaxCode; G, N, P, S
// and V are the territories, anything else (blank, "?") is domestic.
enum class TW2EfileZero : quint8 {
    Never,
    Territory,           // zero for a territory employer
    PuertoRico,          // zero for P
    PuertoRicoOrMariana, // zero for P and N
    Always,
    OnlyPuertoRico,      // written for P alone
    OnlyOtherTerritory,  // written for V, S, G and N alone
};

// Where one amount of the writer's RW or RO record comes from: a column of
// the W-2 table, or the box 12 amount of a code.
struct TW2EfileAmount {
    int Index;         // in the writer's RwAmounts or RoAmounts
    const char* Field; // the W-2 column; nullptr for a box 12 code
    const char* Code;  // the box 12 code; nullptr for a column
    TW2EfileZero Zero;
};

// Every index of RwAmounts and of RoAmounts once, in index order. The EFW2
// import reads the same tables backwards.
std::span<const TW2EfileAmount> W2EfileRwAmounts();
std::span<const TW2EfileAmount> W2EfileRoAmounts();
// Whether a client of the jurisdiction letter reports an amount of the rule.
bool W2EfileReports(TW2EfileZero zero, QChar jurisdiction);

// The columns of the W-2's box 12 slots a to d and of its two state lines.
struct TW2Box12Slot {
    const char* Code;
    const char* Amount;
};
std::span<const TW2Box12Slot> W2Box12Slots();

struct TW2StateLine {
    const char* State;
    const char* Wages;
    const char* Tax;
    const char* Local;
    const char* LocalType;
    const char* LocalWages;
    const char* LocalTax;
};
std::span<const TW2StateLine> W2StateLines();

// What the SSA W-2 output dialog answered, read after it closed.
struct TW2EfileChoices {
    QString StateCode; // a state file's state; empty for the federal file
    QString Folder;
    bool Resubmission = false;
    QString Wfid;      // empty unless a resubmission
    TW2Exclusions Exclusions;
};
class TfmSelectDriveW2;
TW2EfileChoices W2EfileChoices(const TfmSelectDriveW2& dialog);

struct TW2EfileRun {
    TTable* Returns = nullptr;     // the window's W-2 table, walked in its order
    TTable* Client = nullptr;      // on the active client's row
    TTable* Transmitter = nullptr;
    TTable* States = nullptr;      // the FIPS codes
    TTable* StateIds = nullptr;    // CSID: the client's state ids and FLI plan number
    QString ClientId;
    QString Caption;               // the window's, named in the success box
    TW2EfileChoices Choices;
    // The writer of the run; unset: a TMagW2. Tests put a writer of their own in.
    std::function<std::unique_ptr<TMagW2>()> MakeWriter;
    // The window's controls off during the walk and on again after it.
    std::function<void(bool disabled)> DisableControls;
    // The folder the main window's next Explore opens.
    std::function<void(const QString& folder)> SetExploreFolder;
};

// Writes the run and returns the file's path once the run is complete.
// Whatever the outcome the table is back on its record, with nothing left
// in edit, and the cursor, the meter and the controls are restored. A cancel
// aborts silently; a failure goes on to the caller and the file keeps what
// it held.
QString WriteW2Report(const TW2EfileRun& run);

// The command after the output dialog: the run, and only once the file is
// complete the notice, the success box and, for a state file, the Explore
// folder.
void RunW2Efile(const TW2EfileRun& run);
