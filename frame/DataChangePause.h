#pragma once
// While a run walks a window's table the boxes do not follow it: the data
// source's change handler is held back, and when the pause ends the handler
// is back and shows the record the table is on then.
#include <functional>

#include "platform/DataSource.h"

class TDataChangePause {
public:
    explicit TDataChangePause(TDataSource& source);
    ~TDataChangePause();
    TDataChangePause(const TDataChangePause&) = delete;
    TDataChangePause& operator=(const TDataChangePause&) = delete;

    // Ends the pause early, where a run's restore wants the record shown; once only.
    void Resume();

private:
    TDataSource& FSource;
    std::function<void(TDataSource&, const TField*)> FHandler;
    bool FPaused = true;
};
