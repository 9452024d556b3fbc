#pragma once
// The file facts of the 1098-C window that are no one field's: the import's
// bad-date texts and unique vehicle ids, the backup's column order, and last
// year's single vehicle text split into the three boxes by the roll forward
// and the IRSTAX import of 2011 records.
#include "frame/FormDescription.h"

void AddT98CFiles(TFormDescription& form);
