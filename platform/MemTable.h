#pragma once
// An in-memory table of the process-wide memory database "MEMORY", whose fields
// and indexes each user declares before creating it. Any TTable on
// TDatabase::memoryDatabase() can then open it by name.
#include "platform/Table.h"

class TMemTable : public TTable {
public:
    TMemTable();

    std::vector<TFieldDef> FieldDefs;
    std::vector<TIndexDef> IndexDefs;

    void CreateTable();   // replaces a table of the same name
    void DeleteTable();   // closes it first; nothing when it does not exist
    void EmptyTable();
};
