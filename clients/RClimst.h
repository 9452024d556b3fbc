#pragma once
// The client master list: every client of the register (inactive ones struck
// out) with its addresses, identification, contacts, flags and first four
// state ids, a client's block kept on one page.
#include <QString>
#include <QStringList>
#include <array>

#include "platform/Report.h"

// The six lines of a client: line 0 the country of a foreign client, lines 1
// to 4 names and streets, line 5 the place; one pass closes the gaps at
// positions 2, 3 and 4 in that order, each looked at once.
using TClientMasterLines = std::array<QString, 6>;
TClientMasterLines ClientMasterLines(const QString& name1, const QString& name2, const QString& street1,
                                     const QString& street2, const QString& placeLine, const QString& country);

class TrptClientMaster {
public:
    // Runs over the data module's Client table in its current order.
    TrptClientMaster(const QString& transmitterName, bool suppressDashes);

    TReport Report;
    int InactiveCount() const { return FInactive; }

    static QString SortingLine(const QString& indexName);

private:
    void BuildHeader(const QString& transmitterName);
    void BuildDetail();
    void BuildSummary();
    void PrepareClient();
    QString StateId(int index) const { return index < FStateIds.size() ? FStateIds[index] : QString(); }
    QString Text(const char* field) const;
    bool Flag(const char* field) const;

    bool FSuppressDashes;
    TClientMasterLines FLines;
    QStringList FStateIds;
    int FInactive = 0;
    int FClients = 0;
};
