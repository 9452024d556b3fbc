#pragma once
// The print runs of the raw engines: Print Forms binds the Print button of
// the dot-matrix and laser dialogs to these. They read the printer object and
// the dialog of the current Print Forms command, and the form's layouts.
#include <QString>
#include <functional>

#include "frame/RawLayout.h"

class TFormTemplate;
class TGenericPrinter;
class TLaserPrinter;
class TPrintOptionsDlg;
class TPrintedMarks;

// The raw printer objects, alive exactly while their dialog is shown.
extern TGenericPrinter* FormPrinter;
extern TLaserPrinter* LaserFormPrinter;

// One press of Print in "Dot Matrix Print Options" (the dialog DotMatrixDlg).
void PrintDotMatrixRun(TFormTemplate& form);
// One press of Print in "PCL Print Options" (the dialog LaserDlg).
void PrintLaserRun(TFormTemplate& form);

// ---- What both runs share ----

// The sources of the current return (none for the transmittal): the active
// client's row, the payer block, the telephone line and the TIN settings.
TRawSources RawRunSources(TFormTemplate& form, TDataSet* row);

// For a run of a form whose preprinted copies print fewer than five payer
// lines: the block holds them while the guard lives, five again after.
class TRawPayerBlockScope {
public:
    TRawPayerBlockScope(TRawPayerBlock block, bool narrow);
    ~TRawPayerBlockScope();
    TRawPayerBlockScope(const TRawPayerBlockScope&) = delete;
    TRawPayerBlockScope& operator=(const TRawPayerBlockScope&) = delete;

private:
    void Fill(TRawPayerBlock block);
    TRawPayerBlock FBlock;
    bool FActive;
    bool FNarrow;
};

// The dialog and the window leave the printing state.
void RawRunLeavePrinting(TFormTemplate& form, TPrintOptionsDlg& dialog);

// The transmittal's sources after the window's Totals in 1096 mode (none
// with `alignment`: the figures are the alignment's).
TRawSources Raw1096Sources(TFormTemplate& form, bool alignment);

// The sources of the form's own summary page (the W-3): its totals, or its
// alignment figures, read through the window's own values.
TRawSources RawOwnSummarySources(TFormTemplate& form, bool alignment);
// The summary's job name on both engines: its name and the active client.
QString RawSummaryJobName(TFormTemplate& form);

// The transmittal as a job of its own on a 66-line page: the job is aborted
// and the printing state left when `print` fails.
void RawRunTransmittal(TFormTemplate& form, TPrintOptionsDlg& dialog, TGenericPrinter& printer,
                       const QString& jobName, const std::function<void()>& print);

// Walks the returns from the selected one (only it) or from the first,
// serving the dialog before each and leaving silently when the operator
// asked to stop; `print` runs for each selected return neither printed nor
// void that passes the form's filter.
void RawRunEachReturn(TFormTemplate& form, TPrintOptionsDlg& dialog, const std::function<void()>& step,
                      const std::function<void()>& print);

// One job that may mark returns printed, the window's controls detached
// meanwhile. `close` (the rest of the page) and the job's end run also after
// an abort or an error: aborted when the operator asked, else ended. The
// marks go back unless the job ended.
void RawRunJob(TFormTemplate& form, TGenericPrinter& printer, bool& aborted, TPrintedMarks& marks,
               const std::function<void()>& body, const std::function<void()>& close);
