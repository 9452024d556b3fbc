#pragma once
// One field of an open dataset: its definition and typed access to the value of
// the dataset's current record (or of the record being edited or inserted).
//
// Storage-neutral reading rules: a NULL text reads as "", a NULL Boolean as
// false and a NULL number as 0. Currency is read and written as whole units of
// 1/10000 (AsCurrency / SetAsCurrency), never through a double unless asked.
#include "platform/DbDefs.h"
#include "platform/RecordBuffer.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class QIODevice;
class TDataSet;

enum class TFieldKind {
    Data,         // stored in the table
    Calculated,   // filled by OnCalcFields for every record
    Lookup,       // read from another table by key
};

class TField {
public:
    TField(TDataSet& dataSet, int index, const TFieldDef& def, TFieldKind kind);

    const QString& FieldName() const { return FDef.Name; }
    TFieldType DataType() const { return FDef.Type; }
    int Size() const { return FDef.Size; }
    int Index() const { return FIndex; }          // position in the dataset's field list
    TFieldKind FieldKind() const { return FKind; }
    const TFieldDef& Definition() const { return FDef; }
    TDataSet& DataSet() const { return FDataSet; }

    bool IsNull() const { return Record().IsNull(FIndex); }
    QString AsString() const;      // Booleans "True"/"False", dates M/d/yyyy, currency as a decimal
    // The UTF-8 of AsString without a copy when the field holds it as stored
    // text (or NULL): true, and utf8 views it until the record changes.
    bool StoredText(QByteArrayView& utf8) const
    {
        // Inline for a walk's reads: stored text, or NULL.
        const TRecordBuffer& record = Record();
        const TCellType type = record.Type(FIndex);
        if (type == TCellType::Null || (type == TCellType::Text && (FDef.Type == TFieldType::String || FDef.Type == TFieldType::Memo))) {
            utf8 = record.Bytes(FIndex);
            return true;
        }
        return false;
    }
    int AsInteger() const;
    qint64 AsLargeInt() const;
    bool AsBoolean() const
    {
        const TRecordBuffer& record = Record();
        switch (record.Type(FIndex)) {
        case TCellType::Null: return false;
        case TCellType::Integer: return record.Integer(FIndex) != 0;
        default: return ConvertedBoolean();
        }
    }
    qint64 AsCurrency() const      // units of 1/10000
    {
        // Stored units, as a walk reads them.
        const TRecordBuffer& record = Record();
        if (FDef.Type == TFieldType::Currency) {
            if (record.Type(FIndex) == TCellType::Integer)
                return record.Integer(FIndex);
            if (record.Type(FIndex) == TCellType::Null)
                return 0;
        }
        return ConvertedCurrency();
    }
    double AsFloat() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QByteArray AsBlob() const;     // blob bytes; text fields give their UTF-8 text
    // The value in its natural type: QString, bool, int, qint64 (currency units
    // and auto-increment), double, QDate, QDateTime or QByteArray; invalid when NULL.
    QVariant Value() const;

    void SetAsString(const QString& value);   // empty text sets a non-text field to NULL
    void SetAsInteger(int value);
    void SetAsLargeInt(qint64 value);
    void SetAsBoolean(bool value);
    void SetAsCurrency(qint64 units);
    void SetAsFloat(double value);
    void SetAsDate(const QDate& value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsBlob(const QByteArray& value);
    void SetValue(const QVariant& value);     // an invalid or null variant clears
    // The text a user typed: through OnSetText when one is hooked (an amount
    // parser, say), else as SetAsString. Hooks live until the dataset closes.
    void SetText(const QString& text);
    std::function<void(TField& field, const QString& text)> OnSetText;
    void Clear();
    // Copies another field's value, converting by both fields' types.
    void Assign(const TField& source);

    void LoadFromStream(QIODevice& device);   // reads the device to its end
    void SaveToStream(QIODevice& device) const;

private:
    const TRecordBuffer& Record() const { return **FRecord; }
    bool ConvertedBoolean() const;
    qint64 ConvertedCurrency() const;

    TDataSet& FDataSet;
    const TRecordBuffer* const* FRecord;   // the dataset's active record
    int FIndex;
    TFieldDef FDef;
    TFieldKind FKind;
};
