#pragma once
// The 1099-B form (proceeds from broker and barter exchange transactions):
// its description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& BDescription();
