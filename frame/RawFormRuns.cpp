#include "frame/RawFormRuns.h"

TGenericPrinter* FormPrinter = nullptr;
TLaserPrinter* LaserFormPrinter = nullptr;

// The layouts of the raw engines come later; until then a press prints nothing.
void PrintDotMatrixRun(TFormTemplate&) {}
void PrintLaserRun(TFormTemplate&) {}
