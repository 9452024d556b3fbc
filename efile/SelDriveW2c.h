#pragma once
// The SSA W-2c output dialog: the W-2 one's folder, submitter, resubmission
// and states, over an EFW2C "W2REPORT" (first record RCA), without state
// files. Its caller captions it; the W-2c run reads the choices afterwards.
// One instance lives from the program's start to its end.
#include "efile/SelDriveW2.h"

// The W-2c rule: once any state is checked, a W-2c drops out when each of
// its non-empty states is checked; one with no state stays in.
struct TW2cExclusions : TSsaExclusions {
    bool IsEmployeeExcluded(const QString& state1, const QString& state2, bool foreign) const;
};

class TfmSelectDriveW2c : public TSsaOutputDialog {
    Q_OBJECT
public:
    explicit TfmSelectDriveW2c(QWidget* parent = nullptr);
    ~TfmSelectDriveW2c() override;

    // ---- Choices read by the e-file run ----
    // The identifier of the earlier file when this is a resubmission, else empty.
    QString GetResubmissionTlcn() const { return ResubmissionId(); }
    TW2cExclusions Exclusions() const;
    bool IsEmployeeExcluded(const QString& state1, const QString& state2, bool foreign) const;

    // Also warns, and reads nothing, when the folder's file is not EFW2C.
    void LoadExistingFileOptions() override;
    void bOkayClick() override;

    // The form the file is made for, set by the form window.
    QString FormName;
};

extern TfmSelectDriveW2c* fmSelectDriveW2c;
