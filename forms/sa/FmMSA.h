#pragma once
// The 1099-SA form (distributions from an HSA, Archer MSA or Medicare
// Advantage MSA): its description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& MsaDescription();
