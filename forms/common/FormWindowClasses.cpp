#include "forms/common/FormWindowClasses.h"

#include "forms/div/Fmdivi.h"
#include "forms/int/fmINT.h"
#include "forms/k/fmK.h"
#include "forms/misc/fmMISC.h"

void RegisterFormWindowClasses()
{
    // Static libraries keep no self-registering objects, so the classes are named here.
    RegisterfwMISC();
    RegisterfwDIVI();
    RegisterfwINT();
    RegisterfwK();
}
