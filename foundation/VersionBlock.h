#pragma once
// The version block of the FW2012 program, kept in its own section of the
// executable so that the workstation setup can read it from the file.
#include "foundation/VerInfo.h"

extern "C" const TVersionRecord FwProgramVersionRecord;
