#pragma once
// The recipient master list: every row of the shared Recipient table in the
// chosen order, with as many name and address lines as the layout asks for.
#include <QString>
#include <QStringList>

#include "platform/Report.h"

// The five lines of a recipient for a layout (0 Simple, 1 Standard, 2
// Complete): the names and streets that are not blank, then the place line,
// padded to five; the layout blanks the lines it leaves out. Trimmed, in capitals.
QStringList RecipientMasterLines(const QStringList& namesAndStreets, const QString& placeLine, int layout);

class TrptRecipientMaster {
public:
    // Runs over the data module's Recipient table in its current order.
    TrptRecipientMaster();

    void SetLayout(int layout) { FLayout = layout; }
    void SetTruncateTins(bool truncate) { FTruncate = truncate; }

    TReport Report;

    static QString SortingLine(const QString& indexName);

private:
    void PrepareRecipient();
    QString Text(const char* field) const;

    int FLayout = 1;
    bool FTruncate = false;
    QStringList FLines;
};
