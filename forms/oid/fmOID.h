#pragma once
// The 1099-OID form (original issue discount): its description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& OidDescription();
