#pragma once
// A new data file in a folder of its own, removed with the folder, and the
// small table definitions the database layer's tests share.
#include "platform/Database.h"

#include <QTemporaryDir>
#include <memory>

class TTempDatabase {
public:
    TTempDatabase();
    const QString& FilePath() const { return FPath; }
    TDatabase& Db() { return FDatabase; }
    // Another connection to the same file, as a second workstation has.
    std::unique_ptr<TDatabase> Connect() const;

private:
    QTemporaryDir FDir;
    QString FPath;
    TDatabase FDatabase;
};

// "Payees": Counter (auto-increment, primary), Name text 20 (IX_NAME,
// case-insensitive), TIN text 9, Amount currency, Void Boolean, Paid date.
TTableDef PayeesTable(const QString& name = QStringLiteral("Payees"));
