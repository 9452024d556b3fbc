/*
 * Creates the table before opening it, then posts two payees through the open table.
 */
#include "PayeesFixture.h"

void TPayeesFixture::SetUp()
{
    FTemp.Db().createTable(PayeesTable());
    FTable.SetDatabase(&FTemp.Db());
    FTable.SetTableName(QStringLiteral("Payees"));
    FTable.SetIndexName(QStringLiteral("IX_NAME"));
    FTable.Open();
    for (const char* name : {"Ann", "Bob"}) {
        FTable.Append();
        FTable.FieldByName(QStringLiteral("Name")).SetAsString(QLatin1String(name));
        // The amount is in ten-thousandths, so 10000 is 1.00.
        FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(10000);
        FTable.Post();
    }
}
