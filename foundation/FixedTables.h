#pragma once
// The tables of this year's data file that every client shares, and the one
// table of the read-only form-image file. Each table has a pure definition
// (testable without a database) and a creator that makes it in a file.
// A creator does not test whether its table exists; CreateMissingFixedTables does.
#include <QStringList>
#include <vector>

#include "platform/DbDefs.h"

class TDatabase;

// Width of a transmitter secret in its protected form. The entry widths of
// the clear secrets (8 to 35 characters) would cut an encrypted value.
inline constexpr int ProtectedSecretSize = 128;

TTableDef CountryTableDef();
TTableDef StatesTableDef();
TTableDef CFSPPSTableDef();
TTableDef ClientTableDef();
TTableDef CSIDTableDef();
TTableDef ActiveUsersTableDef();
TTableDef IndiciaTableDef();
TTableDef TransmitterTableDef();
TTableDef RecipientTableDef();
TTableDef EmployeeTableDef();

// Table "Forms" of the form-image file. The program only reads that file;
// the build step that packs the images creates it from this definition.
TTableDef FormsTableDef();

void CreateCountryTable(TDatabase& db);
void CreateStatesTable(TDatabase& db);
void CreateCFSPPSTable(TDatabase& db);
void CreateClientTable(TDatabase& db);
void CreateCSIDTable(TDatabase& db);
void CreateActiveUsersTable(TDatabase& db);
void CreateIndiciaTable(TDatabase& db);
void CreateTransmitterTable(TDatabase& db);
void CreateRecipientTable(TDatabase& db);
void CreateEmployeeTable(TDatabase& db);

struct TFixedTable {
    TTableDef (*Def)();
    void (*Create)(TDatabase&);
};

// Every fixed table of this year's data file, in the order the data module
// makes them ready at start.
const std::vector<TFixedTable>& FixedTables();

// Creates each fixed table the file lacks, in that order; an existing table is
// left exactly as it is. Returns the names of the tables it created.
QStringList CreateMissingFixedTables(TDatabase& db);
