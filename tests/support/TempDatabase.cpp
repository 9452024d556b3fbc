/*
 * Creates a database file inside a temporary folder, hands out further opened connections to it,
 * and builds the table definition tests fill it with.
 */
#include "TempDatabase.h"

// The header's member order matters: the folder must exist before the path is formed, and the
// connection is destroyed before the folder removes its file.
TTempDatabase::TTempDatabase() : FPath(FDir.filePath(QStringLiteral("FW2012.abs"))), FDatabase(FPath)
{
    FDatabase.open();
}

std::unique_ptr<TDatabase> TTempDatabase::Connect() const
{
    auto other = std::make_unique<TDatabase>(FPath);
    other->open();
    return other;
}

TTableDef PayeesTable(const QString& name)
{
    TTableDef def;
    def.Name = name;
    def.Fields = {
        {QStringLiteral("Counter"), TFieldType::AutoInc, 0, false},
        {QStringLiteral("Name"), TFieldType::String, 20, false},
        {QStringLiteral("TIN"), TFieldType::String, 9, false},
        {QStringLiteral("Amount"), TFieldType::Currency, 0, false},
        {QStringLiteral("Void"), TFieldType::Boolean, 0, false},
        {QStringLiteral("Paid"), TFieldType::Date, 0, false},
    };
    def.Indexes = {
        {QStringLiteral("PRIMARY"), {QStringLiteral("Counter")}, ixPrimary | ixUnique},
        {QStringLiteral("IX_NAME"), {QStringLiteral("Name")}, ixCaseInsensitive},
    };
    return def;
}
