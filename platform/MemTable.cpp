#include "platform/MemTable.h"

#include "platform/Database.h"

TMemTable::TMemTable() : TTable(&TDatabase::memoryDatabase()) {}

void TMemTable::CreateTable()
{
    Close();
    TDatabase& database = *Database();
    if (database.tableExists(TableName()))
        database.dropTable(TableName());
    database.createTable(TTableDef{TableName(), FieldDefs, IndexDefs});
}

void TMemTable::DeleteTable()
{
    Close();
    TDatabase& database = *Database();
    if (database.tableExists(TableName()))
        database.dropTable(TableName());
}

void TMemTable::EmptyTable()
{
    Database()->emptyTable(TableName());
}
