/*
 * Limits a print run to the table's current row: the Void and Printed flags are checked first,
 * then the user is asked, and only a yes reads the row's Counter.
 */
#include "frame/RecordToPrint.h"

#include "foundation/PelmMessages.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

bool RecordToPrintFlag(TDataSet& table, const char* name)
{
    // A missing column or a null value counts as not set, so such a record goes on to the
    // question.
    TField* field = table.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() && field->AsBoolean();
}

} // namespace

bool SelectRecordToPrint(TDataSet& table, const QString& payeeWord, int& selectedCounter)
{
    if (RecordToPrintFlag(table, "Void"))
        ErrorAbort(QStringLiteral("The selected record has been marked \"VOID\"\r\n\r\n"
                                  "You must reset the \"VOID\" indicator and try again"));
    if (RecordToPrintFlag(table, "Printed"))
        ErrorAbort(QStringLiteral("The selected record has been marked \"Printed\"\r\n\r\n"
                                  "You must reset the \"Printed\" indicator and try again"));
    const bool yes = ConfirmProceed(QStringLiteral("You are requesting to print forms for the selected ") + payeeWord
                                    + QStringLiteral(" only."));
    selectedCounter = yes ? table.FieldByName(QStringLiteral("Counter")).AsInteger() : 0;
    // A Counter of 0 or below counts as no choice, even after a yes.
    return selectedCounter > 0;
}
