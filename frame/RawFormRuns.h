#pragma once
// The print runs of the raw engines: Print Forms binds the Print button of
// the dot-matrix and laser dialogs to these. They read the printer object and
// the dialog of the current Print Forms command.
class TFormTemplate;
class TGenericPrinter;
class TLaserPrinter;

// The raw printer objects, alive exactly while their dialog is shown.
extern TGenericPrinter* FormPrinter;
extern TLaserPrinter* LaserFormPrinter;

// One press of Print in "Dot Matrix Print Options" (the dialog DotMatrixDlg).
void PrintDotMatrixRun(TFormTemplate& form);
// One press of Print in "PCL Print Options" (the dialog LaserDlg).
void PrintLaserRun(TFormTemplate& form);
