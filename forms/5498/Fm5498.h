#pragma once
// The 5498 form (IRA contribution information, from a trustee or issuer to a
// participant): its description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& Fm5498Description();
