/*
 * Gives typed access to one column by handing the record, cell index and field definition to the
 * FieldValue functions. A read uses the dataset's active record directly. A write asks the dataset
 * for a writable record, converts the value into it and then calls FieldChanged. A conversion that
 * throws skips FieldChanged, so the dataset hears only of values that were stored.
 */
#include "platform/Field.h"

#include "platform/DataSet.h"
#include "platform/FieldValue.h"

#include <QIODevice>

// FRecord points at the dataset's FActive pointer, not at a record, so the field follows when
// another record becomes active. The dataset must outlive the field.
TField::TField(TDataSet& dataSet, int index, const TFieldDef& def, TFieldKind kind)
    : FDataSet(dataSet), FRecord(&dataSet.FActive), FIndex(index), FDef(def), FKind(kind)
{
}

QString TField::AsString() const
{
    return FieldValue::AsString(Record(), FIndex, FDef);
}

int TField::AsInteger() const
{
    return int(AsLargeInt());
}

qint64 TField::AsLargeInt() const
{
    return FieldValue::AsLargeInt(Record(), FIndex, FDef);
}

// AsBoolean answers NULL and integer cells inline and comes here for the rest.
bool TField::ConvertedBoolean() const
{
    return FieldValue::AsBoolean(Record(), FIndex, FDef);
}

qint64 TField::ConvertedCurrency() const
{
    return FieldValue::AsCurrency(Record(), FIndex, FDef);
}

double TField::AsFloat() const
{
    return FieldValue::AsFloat(Record(), FIndex, FDef);
}

QDate TField::AsDate() const
{
    return FieldValue::AsDate(Record(), FIndex, FDef);
}

QDateTime TField::AsDateTime() const
{
    return FieldValue::AsDateTime(Record(), FIndex, FDef);
}

QByteArray TField::AsBlob() const
{
    return FieldValue::AsBlob(Record(), FIndex, FDef);
}

QVariant TField::Value() const
{
    return FieldValue::AsVariant(Record(), FIndex, FDef);
}

// A hook replaces the assignment: nothing is stored unless it calls a setter such as SetAsString.
// Calling SetText from the hook would run the hook again.
void TField::SetText(const QString& text)
{
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetAsString(text);
}

void TField::SetAsString(const QString& value)
{
    FieldValue::SetString(FDataSet.WritableRecord(*this), FIndex, FDef, value);
    FDataSet.FieldChanged(*this);
}

void TField::SetAsInteger(int value)
{
    SetAsLargeInt(value);
}

void TField::SetAsLargeInt(qint64 value)
{
    FieldValue::SetLargeInt(FDataSet.WritableRecord(*this), FIndex, FDef, value);
    FDataSet.FieldChanged(*this);
}

void TField::SetAsBoolean(bool value)
{
    FieldValue::SetBoolean(FDataSet.WritableRecord(*this), FIndex, FDef, value);
    FDataSet.FieldChanged(*this);
}

void TField::SetAsCurrency(qint64 units)
{
    FieldValue::SetCurrency(FDataSet.WritableRecord(*this), FIndex, FDef, units);
    FDataSet.FieldChanged(*this);
}

void TField::SetAsFloat(double value)
{
    FieldValue::SetFloat(FDataSet.WritableRecord(*this), FIndex, FDef, value);
    FDataSet.FieldChanged(*this);
}

void TField::SetAsDate(const QDate& value)
{
    FieldValue::SetDate(FDataSet.WritableRecord(*this), FIndex, FDef, value);
    FDataSet.FieldChanged(*this);
}

void TField::SetAsDateTime(const QDateTime& value)
{
    FieldValue::SetDateTime(FDataSet.WritableRecord(*this), FIndex, FDef, value);
    FDataSet.FieldChanged(*this);
}

void TField::SetAsBlob(const QByteArray& value)
{
    FieldValue::SetBlob(FDataSet.WritableRecord(*this), FIndex, FDef, value);
    FDataSet.FieldChanged(*this);
}

void TField::SetValue(const QVariant& value)
{
    FieldValue::SetVariant(FDataSet.WritableRecord(*this), FIndex, FDef, value);
    FDataSet.FieldChanged(*this);
}

void TField::Clear()
{
    FDataSet.WritableRecord(*this).SetNull(FIndex);
    FDataSet.FieldChanged(*this);
}

void TField::Assign(const TField& source)
{
    // NULL is handled first, since the typed readers would turn it into 0, false or empty text.
    if (source.IsNull()) {
        Clear();
        return;
    }
    // The source's type picks the reader, and the setter converts to this field's type. Currency
    // travels as units, so 125000 reaches a text field as "12.5" without passing through a double.
    switch (source.DataType()) {
    case TFieldType::String:
    case TFieldType::Memo: SetAsString(source.AsString()); break;
    case TFieldType::Boolean: SetAsBoolean(source.AsBoolean()); break;
    case TFieldType::Integer:
    case TFieldType::SmallInt:
    case TFieldType::AutoInc: SetAsLargeInt(source.AsLargeInt()); break;
    case TFieldType::Float: SetAsFloat(source.AsFloat()); break;
    case TFieldType::Currency: SetAsCurrency(source.AsCurrency()); break;
    case TFieldType::Date: SetAsDate(source.AsDate()); break;
    case TFieldType::DateTime: SetAsDateTime(source.AsDateTime()); break;
    case TFieldType::Blob: SetAsBlob(source.AsBlob()); break;
    }
}

void TField::LoadFromStream(QIODevice& device)
{
    // A text field decodes the bytes as UTF-8. A field that is neither text nor blob throws, with
    // the device already read.
    SetAsBlob(device.readAll());
}

void TField::SaveToStream(QIODevice& device) const
{
    device.write(AsBlob());
}
