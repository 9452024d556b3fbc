#include "foundation/VersionBlock.h"

#include "foundation/VersionRecord.h"

extern "C" {
// The workstation setup accepts the program by its company, original file
// name, internal name and product version: they must stay as they are.
[[gnu::section(".fwversion"), gnu::used]] constinit const TVersionRecord FwProgramVersionRecord =
    MakeVersionRecord({
        .CompanyName = "PELM",
        .FileDescription = "Tax Form Preparation for 2012",
        .ProductName = "Formwell 2012",
        .FileVersion = "1.0.0", // the project version of CMakeLists.txt
        .InternalName = "FW2012",
        .OriginalFileName = "FW2012.EXE",
        .LegalCopyright = "Copyright (C) 2012 PELM",
        .ProductVersion = "21.00",
    });
}
