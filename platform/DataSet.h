#pragma once
// The dataset behaviour shared by tables and query results: open and close,
// navigation, the edit/insert/post cycle with its events, fields by name,
// calculated and lookup fields, bookmarks and the data sources that watch it.
//
// The rules follow the classic desktop dataset: Open moves to the first record;
// Next on the last record sets Eof and stays there; moving, appending or
// refreshing while a record is edited posts it first; Close cancels it.
#include "platform/EngineError.h"
#include "platform/Field.h"
#include "platform/RecordBuffer.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TTable;

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// The answer of an edit, post or delete error handler.
enum class TDataAction {
    Fail,    // raise the error to the caller
    Abort,   // abandon the operation silently (raises EAbort)
    Retry,   // repeat the operation
};

using TDataSetNotifyEvent = std::function<void(TDataSet&)>;
using TDataSetErrorEvent = std::function<TDataAction(TDataSet&, const EDatabaseError&)>;

// A bookmark names one record of a dataset; empty means none.
using TBookmark = QByteArray;

// A lookup field: the value of ResultField of the row of LookupTable whose
// LookupKeyFields equal this dataset's KeyFields (";"-separated lists).
struct TLookupFieldDef {
    TFieldDef Field;
    QString KeyFields;
    TTable* LookupTable = nullptr;
    QString LookupKeyFields;
    QString ResultField;
};

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    void Open();
    void Close();
    bool Active() const { return FState != TDataSetState::Inactive; }
    void SetActive(bool active);
    TDataSetState State() const { return FState; }

    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool IsEmpty();
    int RecordCount();

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    // The data sources' controls store what is typed but not yet stored;
    // Post and the implicit post of a move do it first.
    void UpdateRecord();
    void Delete();
    void Refresh();
    virtual bool CanModify() const { return false; }
    bool Modified() const { return FModified; }

    int FieldCount() const { return int(FFields.size()); }
    TField& Fields(int index);
    TField& FieldByName(const QString& name);   // raises EDatabaseError when missing
    TField* FindField(const QString& name);
    QStringList FieldNames() const;

    // Extra fields, declared while closed; they survive Close and Open.
    void AddCalculatedField(const TFieldDef& def);
    void AddLookupField(const TLookupFieldDef& def);

    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& bookmark);   // raises when the record is gone
    bool BookmarkValid(const TBookmark& bookmark);

    // Handlers may be swapped at any time, also from inside another handler.
    TDataSetNotifyEvent BeforeOpen;
    TDataSetNotifyEvent AfterOpen;
    TDataSetNotifyEvent BeforeInsert;
    TDataSetNotifyEvent AfterInsert;
    TDataSetNotifyEvent BeforePost;
    TDataSetNotifyEvent AfterPost;
    TDataSetNotifyEvent BeforeDelete;
    TDataSetNotifyEvent AfterDelete;
    TDataSetNotifyEvent AfterCancel;
    TDataSetNotifyEvent OnCalcFields;
    TDataSetErrorEvent OnEditError;
    TDataSetErrorEvent OnPostError;
    TDataSetErrorEvent OnDeleteError;

protected:
    // What a concrete dataset supplies. Navigation primitives load the record
    // they land on into CurrentRecord() and return false when there is none.
    virtual void DoOpen(std::vector<TFieldDef>& dataFields) = 0;
    virtual void DoClose() = 0;
    virtual bool DoFirst() = 0;
    virtual bool DoLast() = 0;
    virtual bool DoNext() = 0;
    virtual bool DoPrior() = 0;
    virtual int DoRecordCount() = 0;
    virtual void DoEdit() { ReadOnlyError(); }              // locks and re-reads the record
    virtual void DoCancelEdit() {}                          // releases the lock
    // Writes EditRecord(), makes it the current record and places the cursor
    // (SetPosition); a row that leaves a filtered view moves it on.
    virtual void DoPost(bool inserting) { ReadOnlyError(); }
    virtual void DoDelete() { ReadOnlyError(); }               // and places the cursor on the next record
    virtual bool DoRefresh() = 0;                           // re-reads; false when no record is left
    virtual TBookmark DoBookmark() const = 0;
    virtual bool DoGotoBookmark(const TBookmark& bookmark) = 0;
    virtual bool DoBookmarkValid(const TBookmark& bookmark) = 0;
    virtual void DoInitNewRecord(TRecordBuffer& record);
    virtual void DoLookup(const TLookupFieldDef& def, TRecordBuffer& record, int cell);
    [[noreturn]] void ReadOnlyError() const;

    TRecordBuffer& CurrentRecord() { return FCurrent; }
    TRecordBuffer& EditRecord() { return FEdit; }
    int DataFieldCount() const { return FDataFieldCount; }
    bool HasRecord() const { return FHasRecord; }
    void SetPosition(bool hasRecord, bool bof, bool eof);
    // The record shown changed underneath (refreshed after a conflict).
    void RecordChanged();
    void CheckActive() const;
    void CheckBrowseMode();                 // posts a changed record, cancels an unchanged one
    void NotifyDataChange(const TField* field);
    virtual QString DisplayName() const = 0;

private:
    friend class TField;
    friend class TDataSource;

    const TRecordBuffer& ActiveRecord() const { return *FActive; }
    void UpdateActiveRecord();
    TRecordBuffer& WritableRecord(const TField& field);
    void FieldChanged(const TField& field);
    void BuildFields(const std::vector<TFieldDef>& dataFields);
    void CalculateFields(TRecordBuffer& record);
    void StartNewRecord();
    template <typename Op>
    void WithErrorHandler(TDataSetErrorEvent& handler, Op op);
    void SetState(TDataSetState state);
    void Fire(TDataSetNotifyEvent& event);
    void NotifyStateChange();
    void AttachSource(TDataSource* source);
    void DetachSource(TDataSource* source);

    TDataSetState FState = TDataSetState::Inactive;
    bool FEof = true;
    bool FBof = true;
    bool FHasRecord = false;
    bool FModified = false;
    bool FInErrorHandler = false;
    TRecordBuffer* FCalcRecord = nullptr;   // the record OnCalcFields is filling
    int FDataFieldCount = 0;
    std::vector<std::unique_ptr<TField>> FFields;
    std::vector<TFieldDef> FCalcDefs;
    std::vector<TLookupFieldDef> FLookupDefs;
    TRecordBuffer FCurrent;
    TRecordBuffer FEdit;
    // The record fields read: the one OnCalcFields fills, the one edited,
    // else current; kept as the state changes, read by every field access.
    const TRecordBuffer* FActive = &FCurrent;
    std::vector<TDataSource*> FSources;
};
