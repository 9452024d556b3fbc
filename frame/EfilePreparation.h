#pragma once
// Before a form window writes its e-file: the returns that will be reported,
// counted by kind, a stop when there are none, a warning when taxpayer ids
// are missing, and the output dialog of the agency with the counts.
#include <QString>
#include <functional>

class TTable;
class TfmSelectDrive;
class TfmSelectDriveW2;
class TfmSelectDriveW2c;

struct TEfileCountRequest {
    TTable* Table = nullptr;   // the window's table
    QString Caption;           // the window's caption
    QString ClientId;
    bool Irs = true;           // false for W-2 and W-2c
    bool CorrectionClient = false;
    // The main window's notice while a large table is counted.
    std::function<void(const QString& title, const QString& text)> ShowNotice;
    std::function<void()> HideNotice;
};

struct TEfileCounts {
    int Originals = 0;
    int CorrectedG = 0;
    int CorrectedC = 0;
    QString SqlText{}; // the condition the returns were counted with
};

// Tables above this many records show the notice while they are counted.
inline constexpr int EfileCountNoticeThreshold = 5000;

// False when the user declined after the missing-TIN warning; no reportable
// return ends the command with the reason.
bool CountEfileReturns(const TEfileCountRequest& request, TEfileCounts& counts);

// The dialog of the form's agency, captioned and filled; its modal result.
struct TEfileDialogs {
    TfmSelectDrive* Irs = nullptr;
    TfmSelectDriveW2* W2 = nullptr;
    TfmSelectDriveW2c* W2c = nullptr;
};
int ShowEfileOptions(const TEfileCounts& counts, const QString& formName, const QString& caption,
                     const QString& taxYear, const TEfileDialogs& dialogs);

// The type of file preselected for the counts; -1 when the user must choose.
int PreselectedEfileType(const TEfileCounts& counts);
