// The W-2c window's Electronic Reporting: the run (W2CEfile) gets the
// window's table, the client and the output dialog's answers.
#include "forms/w2c/FmW2C.h"

#include "efile/SelDriveW2c.h"
#include "forms/w2c/W2CEfile.h"
#include "foundation/FWDMod.h"
#include "foundation/PelmSystem.h"

void TfwW2C::muMainFileMagMediaClick()
{
    RunSsaEfile(QStringLiteral("edFirstName"), [this] {
        TW2CEfileRun run;
        run.Returns = &txForm;
        run.Client = &ActiveClientRow();
        run.Transmitter = &FWDM->Transmitter;
        run.States = &FWDM->States;
        run.Caption = windowTitle();
        run.Choices = W2CEfileChoices(*fmSelectDriveW2c);
        run.DisableControls = [this](bool disabled) { DisableChildControls(this, disabled); };
        RunW2CEfile(run);
    });
}
