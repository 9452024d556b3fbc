#pragma once
// The layer's catalogue inside each data file: every table's declared fields
// (name, type, size, allowed range, in order) and every index (name, key fields, options),
// which the storage itself does not keep. Its tables are hidden.
#include "platform/DbDefs.h"

#include <optional>

class TDbStorage;

namespace DbCatalogue {

// Names of the layer's own tables begin with this prefix.
inline constexpr char InternalPrefix[] = "__fw_";
bool IsInternalName(const QString& tableName);

void Ensure(TDbStorage& storage);
void WriteTable(TDbStorage& storage, const TTableDef& def);
void WriteIndex(TDbStorage& storage, const QString& tableName, const TIndexDef& index, int position);
void DropTable(TDbStorage& storage, const QString& tableName);
std::optional<TTableDef> ReadTable(TDbStorage& storage, const QString& tableName);

QString TypeName(TFieldType type);
std::optional<TFieldType> TypeFromName(const QString& name);

} // namespace DbCatalogue
