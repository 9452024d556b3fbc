#pragma once
// "Print Forms for Selected Record...": the one record a print run is limited to.
#include <QString>

class TDataSet;

// Refuses a void or printed record; asks, and gives the record's Counter, or 0
// when the user declined. True when one record was chosen.
bool SelectRecordToPrint(TDataSet& table, const QString& payeeWord, int& selectedCounter);
