#pragma once
// A cursor on one table of a database, in the order of one of its indexes.
//
// Opening reads no rows: the cursor stands on a key and row id and holds a
// window of rows around it (TKeyset); every move beyond the window and every
// search is an indexed seek from a key, so no move costs more on a larger
// table. Appends, deletes and key changes update the window in place, and
// the cursor's own writes its record count.
//
// Putting a row in edit takes a row lock that other processes see; a row
// changed or deleted by someone else is found by Edit and by Post. Conflicts
// raise EEngineError with the native codes of EngineError.h.
#include "platform/DataSet.h"

#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

class TDatabase;
class TKeyset;
class TTableCursor;

enum TFilterOption : unsigned {
    foNone = 0,
    foCaseInsensitive = 1u << 0,   // text comparisons ignore case
    foNoPartialCompare = 1u << 1,  // a trailing "*" in a literal is a plain character
};

class TTable : public TDataSet {
public:
    explicit TTable(TDatabase* database = nullptr);
    ~TTable() override;

    void SetDatabase(TDatabase* database);           // while closed
    TDatabase* Database() const { return FDatabase; }
    void SetTableName(const QString& tableName);     // while closed
    const QString& TableName() const { return FTableName; }
    // Empty selects the primary index (or the natural order when there is none).
    // While open the cursor is reordered and stays on its record.
    void SetIndexName(const QString& indexName);
    const QString& IndexName() const { return FIndexName; }
    QStringList IndexFields() const;                 // key fields of the current index
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return FReadOnly; }
    // An exclusive open fails with -13 while another process has the table
    // open, and keeps every other process from opening it.
    void SetExclusive(bool exclusive);               // while closed
    bool Exclusive() const { return FExclusive; }
    bool Exists() const;
    bool CanModify() const override;
    const TTableDef& Definition() const;             // of the open table

    // The old engine's filter texts, e.g. Void=False, TIN = "",
    // (BULKTINRESULT>"0") AND (BULKTINRESULT<>"5"), ID='A1'. Unknown fields and
    // unparseable texts raise EDatabaseError when the filter is applied.
    void SetFilter(const QString& filter);
    const QString& Filter() const { return FFilter; }
    void SetFiltered(bool filtered);
    bool Filtered() const { return FFiltered; }
    void SetFilterOptions(unsigned options);
    unsigned FilterOptions() const { return FFilterOptions; }

    // A walk over many rows that needs a few of their fields: moves read only
    // the named data fields and the keys of the current index, the others
    // read as NULL. Empty, the default, reads every field. While some fields
    // are read the table cannot be changed. While open the cursor stays on
    // its record, read again.
    void SetReadFields(const QStringList& fields);
    const QStringList& ReadFields() const { return FReadFields; }
    // True when the moves read the data field of this name.
    bool ReadsField(const QString& name) const;

    // Searches on the current index; values are given for its first fields in
    // key order, in the fields' natural types (see TField::Value).
    bool FindKey(const QVariantList& values);        // exact; stays put when not found
    void FindNearest(const QVariantList& values);    // first record at or after the values

protected:
    void DoOpen(std::vector<TFieldDef>& dataFields) override;
    void DoClose() override;
    bool DoFirst() override;
    bool DoLast() override;
    bool DoNext() override;
    bool DoPrior() override;
    int DoRecordCount() override;
    void DoEdit() override;
    void DoCancelEdit() override;
    void DoPost(bool inserting) override;
    void DoDelete() override;
    bool DoRefresh() override;
    TBookmark DoBookmark() const override;
    bool DoGotoBookmark(const TBookmark& bookmark) override;
    bool DoBookmarkValid(const TBookmark& bookmark) override;
    void DoLookup(const TLookupFieldDef& def, TRecordBuffer& record, int cell) override;
    QString DisplayName() const override;

private:
    enum class TRowCheckResult { Same, Deleted, Modified };

    void CheckClosed(const char* what) const;
    void Refilter(const std::function<void()>& restore);
    template <typename Value>
    void ChangeView(Value& setting, const Value& value);
    void StayOnRecord();
    void CheckAllFieldsRead() const;
    std::vector<int> ReadCells() const;
    void SelectIndex();
    void ApplyOrderAndFilter();
    bool Fetch(qint64 rowId, TRecordBuffer& record);
    TKeyset& Keys();
    bool Landed(bool moved);
    TRowCheckResult CheckStoredRow();
    void PostInsert();
    void PostEdit();
    void LeaveView();
    void KeyFromValues(const QVariantList& values, TRecordBuffer& key);

    TDatabase* FDatabase = nullptr;
    QString FTableName;
    QString FIndexName;
    QString FFilter;
    bool FFiltered = false;
    unsigned FFilterOptions = foNone;
    QStringList FReadFields;
    bool FReadOnly = false;
    bool FExclusive = false;
    std::unique_ptr<TTableCursor> FCursor;
};
