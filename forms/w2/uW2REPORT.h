#pragma once
// The options of the W-2 window's EFW2 import: the IRSTAX import options
// under the captions of the W2REPORT file.
// One instance lives from the program's start to its end.
#include "frame/uIRSTAX.h"

class TfmW2REPORT : public TfmIRSTAX {
    Q_OBJECT
public:
    explicit TfmW2REPORT(QWidget* parent = nullptr);
};

extern TfmW2REPORT* fmW2REPORT;
