#pragma once
// The W-2c window's Electronic Reporting run as a plain routine: the
// submitter from the transmitter, the employer from the active client, and
// every reportable W-2c of the window's table, in the table's order, into the
// EFW2C writer of "W2REPORT". The W-2c rows are only read. The window checks
// the client, counts the returns and shows the output dialog first, and hands
// in what the dialog answered.
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>

#include "efile/SelDriveW2c.h"

class TMagW2C;
class TTable;

// 0 when the client's tax jurisdiction code begins with the letter; with no
// letter, 0 for the territories G, N, P, S and V; else 1.
int W2CTaxCodeFactor(const QString& taxCode, QStringView letter);

// What the SSA W-2c output dialog answered, read after it closed.
struct TW2CEfileChoices {
    QString Folder;
    bool Resubmission = false;
    QString Tlcn; // empty unless a resubmission
    TW2cExclusions Exclusions;
};
TW2CEfileChoices W2CEfileChoices(const TfmSelectDriveW2c& dialog);

struct TW2CEfileRun {
    TTable* Returns = nullptr; // the window's W-2c table, walked in its order
    TTable* Client = nullptr;  // on the active client's row
    TTable* Transmitter = nullptr;
    TTable* States = nullptr;  // the FIPS codes
    QString Caption;           // the window's, named in the success box
    TW2CEfileChoices Choices;
    // The writer of the run; unset: a TMagW2C.
    std::function<std::unique_ptr<TMagW2C>()> MakeWriter;
    // The window's controls off during the walk and on again after it.
    std::function<void(bool disabled)> DisableControls;
};

// Writes the run and returns the file's path once the run is complete.
// Whatever the outcome the table is back on its record, with nothing left in
// edit, and the cursor, the meter and the controls are restored. A cancel
// aborts silently; a failure goes on to the caller and the file keeps what it
// held.
QString WriteW2CReport(const TW2CEfileRun& run);

// The command after the output dialog: the run, and only once the file is
// complete the notice and the success box.
void RunW2CEfile(const TW2CEfileRun& run);
