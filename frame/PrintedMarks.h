#pragma once
// The Printed marks a print job sets: kept only when the job that holds the
// returns ended; an aborted or failed job takes its marks back, or those
// returns would be skipped unprinted by every later run.
#include <vector>

#include "platform/DataSet.h"

class TTable;

class TPrintedMarks {
public:
    explicit TPrintedMarks(TTable& table) : FTable(table) {}

    // Marks the current return; a failed post is cancelled and the run goes on.
    void Mark();
    // Clears the marks set since the last Keep; a return that cannot be
    // changed back is left as it is.
    void TakeBack();
    // The job ended: its marks stay.
    void Keep() { FMarked.clear(); }
    int Count() const { return int(FMarked.size()); }

private:
    bool SetPrinted(bool printed);

    TTable& FTable;
    std::vector<TBookmark> FMarked;
};
