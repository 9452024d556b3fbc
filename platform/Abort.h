#pragma once
// The silent abort: cancels the current command without an error box. Raised by
// a dataset when an error handler answers "abort", and by code that refuses an
// operation after it has told the user why.
#include <exception>

class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }
