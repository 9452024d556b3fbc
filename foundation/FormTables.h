#pragma once
// The per-client tables of returns: one table per form type in this year's
// data file, named by the form type's table prefix followed by the client id
// ("T00A" + "ACME01" = "T00AACME01"), plus the one W-3c table all clients share.
//
// Each table has a pure definition (testable without a database) and a
// creator that makes it in a file. A creator does not test whether its table
// exists and lets an engine error go to its caller; EnsureFormTable is the
// one place that decides whether to create.
#include <QString>

#include "platform/DbDefs.h"

class TDatabase;

// Name of the shared W-3c table, created before the first W-2c table.
inline const QString TW3CTableName = QStringLiteral("TW3C");

// A client id as a table name takes it: 1 to 8 of A-Z and 0-9, or empty for
// the table named by the prefix alone.
bool IsValidTableClientId(const QString& clientId);

// 1099 forms A to MISC.
TTableDef Create1099ATableDef(const QString& clientId);
TTableDef Create1099BTableDef(const QString& clientId);
TTableDef Create1099CTableDef(const QString& clientId);
TTableDef Create1099CAPTableDef(const QString& clientId);
TTableDef Create1099DIVTableDef(const QString& clientId);
TTableDef Create1099GTableDef(const QString& clientId);
TTableDef Create1099HTableDef(const QString& clientId);
TTableDef Create1099INTTableDef(const QString& clientId);
TTableDef Create1099KTableDef(const QString& clientId);
TTableDef Create1099LTCTableDef(const QString& clientId);
TTableDef Create1099MISCTableDef(const QString& clientId);
// 1099-OID to 1099-SA, the 1098, 3921, 3922 and 5498 families and W-2G.
TTableDef Create1099OIDTableDef(const QString& clientId);
TTableDef Create1099PATRTableDef(const QString& clientId);
TTableDef Create1099QTableDef(const QString& clientId);
TTableDef Create1099RTableDef(const QString& clientId);
TTableDef Create1099STableDef(const QString& clientId);
TTableDef Create1099SATableDef(const QString& clientId);
TTableDef Create1098TableDef(const QString& clientId);
TTableDef Create1098CTableDef(const QString& clientId);
TTableDef Create1098ETableDef(const QString& clientId);
TTableDef Create1098TTableDef(const QString& clientId);
TTableDef Create3921TableDef(const QString& clientId);
TTableDef Create3922TableDef(const QString& clientId);
TTableDef Create5498TableDef(const QString& clientId);
TTableDef Create5498ESATableDef(const QString& clientId);
TTableDef Create5498SATableDef(const QString& clientId);
TTableDef CreateW2GTableDef(const QString& clientId);
// Wage statements.
TTableDef CreateW2TableDef(const QString& clientId);
TTableDef CreateW2CTableDef(const QString& clientId);
TTableDef CreateTW3CTableDef();

void Create1099ATable(TDatabase& db, const QString& clientId);
void Create1099BTable(TDatabase& db, const QString& clientId);
void Create1099CTable(TDatabase& db, const QString& clientId);
void Create1099CAPTable(TDatabase& db, const QString& clientId);
void Create1099DIVTable(TDatabase& db, const QString& clientId);
void Create1099GTable(TDatabase& db, const QString& clientId);
void Create1099HTable(TDatabase& db, const QString& clientId);
void Create1099INTTable(TDatabase& db, const QString& clientId);
void Create1099KTable(TDatabase& db, const QString& clientId);
void Create1099LTCTable(TDatabase& db, const QString& clientId);
void Create1099MISCTable(TDatabase& db, const QString& clientId);
void Create1099OIDTable(TDatabase& db, const QString& clientId);
void Create1099PATRTable(TDatabase& db, const QString& clientId);
void Create1099QTable(TDatabase& db, const QString& clientId);
void Create1099RTable(TDatabase& db, const QString& clientId);
void Create1099STable(TDatabase& db, const QString& clientId);
void Create1099SATable(TDatabase& db, const QString& clientId);
void Create1098Table(TDatabase& db, const QString& clientId);
void Create1098CTable(TDatabase& db, const QString& clientId);
void Create1098ETable(TDatabase& db, const QString& clientId);
void Create1098TTable(TDatabase& db, const QString& clientId);
void Create3921Table(TDatabase& db, const QString& clientId);
void Create3922Table(TDatabase& db, const QString& clientId);
void Create5498Table(TDatabase& db, const QString& clientId);
void Create5498ESATable(TDatabase& db, const QString& clientId);
void Create5498SATable(TDatabase& db, const QString& clientId);
void CreateW2GTable(TDatabase& db, const QString& clientId);
void CreateW2Table(TDatabase& db, const QString& clientId);
void CreateW2CTable(TDatabase& db, const QString& clientId);
void CreateTW3CTable(TDatabase& db);

using TFormTableCreator = void (*)(TDatabase& db, const QString& clientId);

// The creator of a form-type row (0 to 28), or nullptr for the summary rows
// and any row outside the table.
TFormTableCreator FormTableCreator(int formTypeRow);

// Makes sure the table prefix + clientId exists in db and returns true.
// The prefix is matched exactly, case included, against the form types'
// table prefixes; the W-2c prefix first creates the shared W-3c table when it
// is missing. A client id that cannot be part of a table name, an unknown
// prefix or a table that is still missing after its creator ran stops the
// command with the error box (ErrorAbort). A creator's engine error goes to
// the caller. An existing table is never touched.
bool EnsureFormTable(TDatabase& db, const QString& prefix, const QString& clientId);
