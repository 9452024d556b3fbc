/*
 * Stores only the addresses of three W-2 objects, so these must outlive the form description.
 */
#include "forms/w2/W2Outputs.h"

#include "forms/w2/RW2.h"
#include "forms/w2/RW2Reg.h"
#include "forms/w2/W2RawLayouts.h"
#include "frame/FormDescription.h"

void SetW2Outputs(TFormDescription& form)
{
    form.ControlReport = &W2ControlReport();
    form.Register = &W2Register();
    form.RawLayouts = &W2RawLayouts();
}
