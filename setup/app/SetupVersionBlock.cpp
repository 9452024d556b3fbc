// The setup's own version record. Without it the setup would carry none; with
// the program's it would pass its own check and put a launcher to itself on
// the desktop.
#include "foundation/VersionRecord.h"

extern "C" {
[[gnu::section(".fwversion"), gnu::used]] constinit const TVersionRecord FwSetupVersionRecord =
    MakeVersionRecord({
        .CompanyName = "PELM",
        .FileDescription = "Formwell Concurrent User Setup",
        .ProductName = "Formwell 2012",
        .FileVersion = "1.0.0", // the project version of CMakeLists.txt
        .InternalName = "FWCS2012",
        .OriginalFileName = "FWCS2012.EXE",
        .LegalCopyright = "Copyright (C) 2012 PELM",
        .ProductVersion = "21.00",
    });
}
