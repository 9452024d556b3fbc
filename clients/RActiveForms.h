#pragma once
// The client activity report: per client and form type the returns of this
// year and of last year, with the wage reports, the information returns and
// all of them summed.
#include <QString>

#include "platform/Report.h"

class TDataSet;

class TrptActiveForms {
public:
    // activity: the activity table (Id, Name, TaxpayerID, Form, CCount, PCount);
    // clientIndex names the order of the clients in the heading.
    TrptActiveForms(TDataSet& activity, const QString& transmitterName, const QString& clientIndex);

    void SetVoidsExcluded(bool excluded) { FVoidsExcluded = excluded; }

    TReport Report;

    static QString SortingLine(const QString& clientIndex, bool voidsExcluded);

private:
    void BuildHeader(const QString& transmitterName, const QString& clientIndex);
    void BuildDetail();
    void BuildSummary();
    int Count(const char* field) const;

    TDataSet& FActivity;
    bool FVoidsExcluded = false;
    qint64 FWage[2] = {};
    qint64 FInformation[2] = {};
};
