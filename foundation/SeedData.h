#pragma once
// The built-in rows of the constant tables (Country, States, CFSPPS, Indicia)
// and the seeders that write them into an empty table. A table that holds any
// row, even a partial set the user left, is never touched.
#include <QString>
#include <QStringList>
#include <vector>

class TDatabase;
class TDataSet;
class TTable;

struct TStateRow {
    const char* Id;
    const char* Name;
    const char* CFSP;       // empty for states outside combined federal/state filing
    const char* FIPSCode;   // empty where there is none
};

// The 265 IRS country entries, each the two-letter code, one blank, the name.
const std::vector<QString>& CountryEntries();
QString CountryEntryCode(const QString& entry);
QString CountryEntryName(const QString& entry);

// The 62 state rows, and those of them with a CFSP code (32), in list order.
const std::vector<TStateRow>& StateRows();
std::vector<TStateRow> CFSPStateRows();
// Ids of the states taking part in combined federal/state filing, from the
// built-in rows (not from a table the user may have changed).
QStringList CFSPStateIds();

// Gives the row being inserted into Indicia its default postal settings.
void SetIndiciaSeedValues(TDataSet& indicia);

// Each takes its open table; when the table is empty it appends the built-in
// rows in one transaction (joining the caller's, when one is running) and
// goes to the first row. True when rows were written.
bool SeedCountry(TTable& country);
bool SeedStates(TTable& states);
bool SeedCFSPPS(TTable& cfspps);
bool SeedIndicia(TTable& indicia);

// Opens each constant table of db in turn and seeds it.
void SeedConstantTables(TDatabase& db);
