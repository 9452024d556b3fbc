#pragma once
// The one routine of the shared keyboard/window/file group that reads the
// database: a key lookup that leaves the caller's table exactly as it was.
#include <QString>
#include <QVariantList>

class TTable;

// True when the table of `table` holds a row with these key values under the
// named index; with a client id, only that client's rows (`ID`) count. A
// second cursor does the search, so the given table's position, index and
// filter are never touched. Database errors (a missing table or index) reach
// the caller.
bool RecordExists(const QVariantList& keyValues, const TTable& table,
                  const QString& indexName, const QString& clientId);
