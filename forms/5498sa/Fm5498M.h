#pragma once
// The 5498-SA form (HSA, Archer MSA and MA MSA contributions): its
// description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& MsaContributionDescription();
