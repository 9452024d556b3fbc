#pragma once
// What the print-dialog tests share: a clock that never waits, a fresh
// settings profile with the print settings at known values, and a stub print
// run for the Print button that records what each copy was handed.
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "foundation/ProgramSettings.h"
#include "printing/PrintOptionsDlg.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

// Every wait returns at once; `OnWait` runs at each (the user acting during a pause).
class TInstantClock : public TPrintClock {
public:
    TInstantClock() { previous_ = SetPrintClock(this); }
    ~TInstantClock() override { SetPrintClock(previous_); }
    void Wait(int milliseconds, const std::function<bool()>& stop) override
    {
        Waits << milliseconds;
        if (OnWait)
            OnWait(int(Waits.size()));
        (void)stop;
    }
    QList<int> Waits;
    std::function<void(int)> OnWait;

private:
    TPrintClock* previous_ = nullptr;
};

struct TPrintDialogEnvironment {
    TPrintDialogEnvironment()
    {
        ProgramFolders().ProgramDir = programDir.path();
        UtilityFolders().PdfOutputFolder = programDir.filePath(QStringLiteral("PDF"));
        DesktopSettings().TruncateSSN = true;
        DesktopSettings().SSAApproved = false;
        PrinterSettings().TimeDelay = 10;
        PrinterSettings().AdjustClipping = true;
        PrinterSettings().NewJobPerPage = true;
        PrinterSettings().BatchSize = 5;
        PrinterSettings().VReg = 0;
    }
    TScopedConfigHome config;
    TScopedScriptedPrompter prompter;
    TInstantClock clock;
    QTemporaryDir programDir;
};

// Clicks a check box as the user would (its clicked signal runs).
inline void Click(QAbstractButton* box)
{
    box->click();
}
