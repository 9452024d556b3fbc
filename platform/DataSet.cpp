/*
 * Drives a dataset through its states Inactive, Browse, Edit and Insert, leaving storage access to
 * the Do... methods of a concrete class. Two buffers carry the data: FCurrent holds the record the
 * cursor stands on and FEdit the copy being changed, and FActive points to the one that fields
 * read. Moves go through CheckBrowseMode, which settles a pending edit, then a Do... primitive
 * loads the record and SetPosition sets the flags and recalculates. State changes and data changes
 * are passed on to the attached data sources, which is how controls follow the dataset.
 */
#include "platform/DataSet.h"

#include "platform/Abort.h"
#include "platform/DataSource.h"

#include <algorithm>

namespace {

// Sets a flag for the lifetime of a scope, also when it is left by an exception.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag), FOld(flag) { FFlag = true; }
    // Puts back the former value, not false, so an inner scope that ends does not clear the flag
    // for an outer one.
    ~TFlagScope() { FFlag = FOld; }

private:
    bool& FFlag;
    bool FOld;
};

// Compares just the leading data fields. Calculated and lookup fields need no check, because
// adding one empties the field list and so forces a rebuild.
bool sameDefinitions(const std::vector<std::unique_ptr<TField>>& fields, const std::vector<TFieldDef>& defs)
{
    if (fields.size() < defs.size())
        return false;
    for (size_t i = 0; i < defs.size(); ++i) {
        const TFieldDef& a = fields[i]->Definition();
        if (fields[i]->FieldKind() != TFieldKind::Data || a.Name != defs[i].Name || a.Type != defs[i].Type || a.Size != defs[i].Size
            || a.MinValue != defs[i].MinValue || a.MaxValue != defs[i].MaxValue)
            return false;
    }
    return true;
}

} // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // The sources may outlive the dataset, so their pointers to it are cleared here.
    for (TDataSource* source : FSources)
        source->FDataSet = nullptr;
}

// ---------------------------------------------------------------------------
// Opening and closing

void TDataSet::Open()
{
    if (Active())
        return;
    Fire(BeforeOpen);
    std::vector<TFieldDef> dataFields;
    // Stands outside the try block: when DoOpen throws, DoClose is not called, so DoOpen must
    // release whatever it had acquired.
    DoOpen(dataFields);
    try {
        // The fields come first because their number sizes the record buffer, and the buffer must
        // be ready before DoFirst loads a record into it.
        BuildFields(dataFields);
        FCurrent.Reset(FieldCount());
        FModified = false;
        SetState(TDataSetState::Browse);
        const bool hasRecord = DoFirst();
        SetPosition(hasRecord, true, !hasRecord);
    } catch (...) {
        DoClose();
        // Written directly, not through SetState, so the sources are notified even if the failure
        // came before the state reached Browse.
        FState = TDataSetState::Inactive;
        UpdateActiveRecord();
        NotifyStateChange();
        throw;
    }
    Fire(AfterOpen);
    NotifyDataChange(nullptr);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // Only an edit of an existing record goes through DoCancelEdit, which gives up its lock; a
    // record being inserted is simply dropped. AfterCancel is not fired in either case.
    if (FState == TDataSetState::Edit)
        DoCancelEdit();
    DoClose();
    FHasRecord = false;
    FBof = FEof = true;
    FModified = false;
    FCurrent.Reset(FieldCount());
    SetState(TDataSetState::Inactive);
    NotifyDataChange(nullptr);
}

void TDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TDataSet::BuildFields(const std::vector<TFieldDef>& dataFields)
{
    // A field's position is also its cell in the record buffer: data fields first, then
    // calculated, then lookup. With 5, 2 and 1 of them the cells are 0-4, 5-6 and 7, and
    // CalculateFields counts on this order.
    FDataFieldCount = int(dataFields.size());
    const size_t total = dataFields.size() + FCalcDefs.size() + FLookupDefs.size();
    // Fields held by the program stay valid when the layout is unchanged.
    if (FFields.size() == total && sameDefinitions(FFields, dataFields))
        return;
    // Destroys the TField objects, so pointers and references obtained earlier become invalid when
    // the layout has changed.
    FFields.clear();
    for (const TFieldDef& def : dataFields)
        FFields.push_back(std::make_unique<TField>(*this, int(FFields.size()), def, TFieldKind::Data));
    for (const TFieldDef& def : FCalcDefs)
        FFields.push_back(std::make_unique<TField>(*this, int(FFields.size()), def, TFieldKind::Calculated));
    for (const TLookupFieldDef& def : FLookupDefs)
        FFields.push_back(std::make_unique<TField>(*this, int(FFields.size()), def.Field, TFieldKind::Lookup));
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("%1: cannot perform this operation on a closed dataset").arg(DisplayName()));
}

void TDataSet::ReadOnlyError() const
{
    throw EDatabaseError(QStringLiteral("%1: cannot modify a read-only dataset").arg(DisplayName()));
}

// ---------------------------------------------------------------------------
// Navigation

void TDataSet::SetPosition(bool hasRecord, bool bof, bool eof)
{
    // The Do... primitive must have loaded FCurrent before this runs, since the calculated fields
    // are worked out from it. Without a record the buffer is reset, so no values of the previous
    // row linger.
    FHasRecord = hasRecord;
    FBof = bof;
    FEof = eof;
    if (!hasRecord)
        FCurrent.Reset(FieldCount());
    else
        CalculateFields(FCurrent);
}

void TDataSet::RecordChanged()
{
    CalculateFields(FCurrent);
    NotifyDataChange(nullptr);
}

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    const bool hasRecord = DoFirst();
    SetPosition(hasRecord, true, !hasRecord);
    NotifyDataChange(nullptr);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    const bool hasRecord = DoLast();
    SetPosition(hasRecord, !hasRecord, true);
    NotifyDataChange(nullptr);
}

void TDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    if (FEof)
        return;
    FBof = false;
    if (FHasRecord && DoNext()) {
        SetPosition(true, false, false);
        NotifyDataChange(nullptr);
    } else {
        // The cursor stays on the last record and no data change is reported. With three records,
        // Open stands on 1, two calls reach 2 and 3, and the third sets Eof, so a loop until Eof
        // handles each record once.
        FEof = true;
    }
}

void TDataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
    if (FBof)
        return;
    FEof = false;
    if (FHasRecord && DoPrior()) {
        SetPosition(true, false, false);
        NotifyDataChange(nullptr);
    } else {
        FBof = true;
    }
}

bool TDataSet::IsEmpty()
{
    return !Active() || (!FHasRecord && FState != TDataSetState::Insert);
}

int TDataSet::RecordCount()
{
    CheckActive();
    return DoRecordCount();
}

// ---------------------------------------------------------------------------
// Editing

template <typename Op>
void TDataSet::WithErrorHandler(TDataSetErrorEvent& handler, Op op)
{
    // Repeats op until it succeeds or the handler stops asking for Retry; there is no limit on
    // attempts. Exceptions other than EDatabaseError pass straight through without reaching the
    // handler.
    for (;;) {
        try {
            op();
            return;
        } catch (const EDatabaseError& error) {
            const TDataSetErrorEvent current = handler;   // the handler may replace itself
            if (!current)
                throw;
            TDataAction action;
            {
                // Tells Refresh that it is being called from a handler, where it must drop the
                // pending record instead of posting it.
                TFlagScope inHandler(FInErrorHandler);
                action = current(*this, error);
            }
            if (action == TDataAction::Retry)
                continue;
            if (action == TDataAction::Abort)
                Abort();
            throw;
        }
    }
}

void TDataSet::CheckBrowseMode()
{
    if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
        return;
    // Must precede the test of FModified: a control may still hold typed text, and a record that
    // looks unchanged would otherwise be cancelled and the text lost.
    UpdateRecord();
    if (FModified)
        Post();
    else
        Cancel();
}

void TDataSet::StartNewRecord()
{
    CheckActive();
    CheckBrowseMode();
    if (!CanModify())
        ReadOnlyError();
    Fire(BeforeInsert);
    FEdit.Reset(FieldCount());
    DoInitNewRecord(FEdit);
    // Initial values set by DoInitNewRecord do not count as a change, so a new record left
    // untouched is cancelled, not posted, by the next move.
    FModified = false;
    SetState(TDataSetState::Insert);
    CalculateFields(FEdit);
    Fire(AfterInsert);
    NotifyDataChange(nullptr);
}

void TDataSet::Append()
{
    StartNewRecord();
}

void TDataSet::Insert()
{
    // In index order a new row finds its own place, so Insert is Append.
    StartNewRecord();
}

void TDataSet::Edit()
{
    CheckActive();
    if (FState == TDataSetState::Edit || FState == TDataSetState::Insert)
        return;
    if (!CanModify())
        ReadOnlyError();
    // With no record to edit, an insert is started instead.
    if (!FHasRecord) {
        StartNewRecord();
        return;
    }
    WithErrorHandler(OnEditError, [this] { DoEdit(); });
    // Copied after DoEdit because that call re-reads the record, and an earlier copy could hold
    // outdated values. FCurrent stays as it was, which lets Cancel return to it.
    FEdit = FCurrent;
    FModified = false;
    SetState(TDataSetState::Edit);
    CalculateFields(FEdit);
    NotifyDataChange(nullptr);
}

void TDataSet::Post()
{
    CheckActive();
    if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
        return;
    // Runs before BeforePost so that the handler sees what was typed last.
    UpdateRecord();
    Fire(BeforePost);
    if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
        return;   // BeforePost cancelled the record itself
    const bool inserting = FState == TDataSetState::Insert;
    WithErrorHandler(OnPostError, [this, inserting] {
        // The state is tested again on each attempt. If OnPostError calls Refresh and answers
        // Retry, the state is already Browse, so DoPost is skipped and the check below leaves
        // without firing AfterPost.
        if (FState == TDataSetState::Edit || FState == TDataSetState::Insert)
            DoPost(inserting);
    });
    if (FState == TDataSetState::Browse)
        return;   // the error handler refreshed the dataset and retried nothing
    FModified = false;
    SetState(TDataSetState::Browse);
    Fire(AfterPost);
    NotifyDataChange(nullptr);
}

void TDataSet::Cancel()
{
    if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
        return;
    if (FState == TDataSetState::Edit)
        DoCancelEdit();
    FModified = false;
    // Leaving Edit or Insert points the fields back to FCurrent, so the values from before the
    // edit reappear without a re-read.
    SetState(TDataSetState::Browse);
    Fire(AfterCancel);
    NotifyDataChange(nullptr);
}

void TDataSet::Delete()
{
    CheckActive();
    if (FState == TDataSetState::Insert) {
        // The new record was not stored yet, so dropping it is all that is needed; the delete
        // events do not fire.
        Cancel();
        return;
    }
    if (!FHasRecord)
        throw EDatabaseError(QStringLiteral("%1: cannot perform this operation on an empty dataset").arg(DisplayName()));
    if (!CanModify())
        ReadOnlyError();
    Fire(BeforeDelete);
    WithErrorHandler(OnDeleteError, [this] { DoDelete(); });
    FModified = false;
    SetState(TDataSetState::Browse);
    Fire(AfterDelete);
    NotifyDataChange(nullptr);
}

void TDataSet::Refresh()
{
    CheckActive();
    if (FInErrorHandler && (FState == TDataSetState::Edit || FState == TDataSetState::Insert)) {
        // Refreshing from an error handler gives the pending record up: posting
        // it again would only raise the same error.
        if (FState == TDataSetState::Edit)
            DoCancelEdit();
        FModified = false;
        SetState(TDataSetState::Browse);
    } else {
        CheckBrowseMode();
    }
    const bool hasRecord = DoRefresh();
    // Both flags are set when nothing is left and both cleared otherwise, even if the cursor is on
    // the first or last record; the next move finds the end.
    SetPosition(hasRecord, !hasRecord, !hasRecord);
    NotifyDataChange(nullptr);
}

void TDataSet::DoInitNewRecord(TRecordBuffer&) {}

void TDataSet::DoLookup(const TLookupFieldDef&, TRecordBuffer&, int) {}

// ---------------------------------------------------------------------------
// Fields

TField& TDataSet::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("%1: field index %2 out of range").arg(DisplayName()).arg(index));
    return *FFields[size_t(index)];
}

TField* TDataSet::FindField(const QString& name)
{
    // The first match wins regardless of case, so a data field hides a calculated or lookup field
    // of the same name.
    for (const auto& field : FFields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& name)
{
    if (TField* field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("%1: field '%2' not found").arg(DisplayName(), name));
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& field : FFields)
        names << field->FieldName();
    return names;
}

void TDataSet::AddCalculatedField(const TFieldDef& def)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("%1: fields can only be added while closed").arg(DisplayName()));
    FCalcDefs.push_back(def);
    // Empties the list so that the next Open rebuilds it; TField objects obtained before are
    // destroyed.
    FFields.clear();
}

void TDataSet::AddLookupField(const TLookupFieldDef& def)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("%1: fields can only be added while closed").arg(DisplayName()));
    FLookupDefs.push_back(def);
    FFields.clear();
}

void TDataSet::UpdateActiveRecord()
{
    // A record being calculated takes precedence over the state. This must run after every change
    // of FCalcRecord or FState, or fields would read the wrong buffer.
    if (FCalcRecord)
        FActive = FCalcRecord;
    else
        FActive = FState == TDataSetState::Edit || FState == TDataSetState::Insert ? &FEdit : &FCurrent;
}

TRecordBuffer& TDataSet::WritableRecord(const TField& field)
{
    // During a calculation writes go to the record being calculated, whatever the field's kind or
    // the dataset's state.
    if (FCalcRecord)
        return *FCalcRecord;
    const bool editing = FState == TDataSetState::Edit || FState == TDataSetState::Insert;
    if (field.FieldKind() == TFieldKind::Lookup)
        throw EDatabaseError(QStringLiteral("%1: field '%2' cannot be modified").arg(DisplayName(), field.FieldName()));
    if (field.FieldKind() == TFieldKind::Calculated)
        return editing ? FEdit : FCurrent;
    if (!editing) {
        // Called first so that a closed dataset gets its own message instead of the one about edit
        // mode.
        CheckActive();
        throw EDatabaseError(QStringLiteral("%1: dataset not in edit or insert mode").arg(DisplayName()));
    }
    return FEdit;
}

void TDataSet::FieldChanged(const TField& field)
{
    const bool editing = FState == TDataSetState::Edit || FState == TDataSetState::Insert;
    if (FCalcRecord)
        return;   // a calculated value being filled in
    if (field.FieldKind() == TFieldKind::Data && editing) {
        FModified = true;
        // Derived values may depend on the changed field, so they are refreshed before the sources
        // hear of the change.
        CalculateFields(FEdit);
    }
    NotifyDataChange(&field);
}

void TDataSet::CalculateFields(TRecordBuffer& record)
{
    if (FCalcDefs.empty() && FLookupDefs.empty())
        return;
    // Ignores a nested call, which would otherwise start the calculation again from inside itself.
    if (FCalcRecord)
        return;
    FCalcRecord = &record;
    UpdateActiveRecord();
    struct TRestore {
        TDataSet& DataSet;
        // Runs on an exception as well, so a failing handler cannot leave the fields bound to this
        // record.
        ~TRestore()
        {
            DataSet.FCalcRecord = nullptr;
            DataSet.UpdateActiveRecord();
        }
    } restore{*this};
    const int firstCalc = FDataFieldCount;
    // Cleared first, so a cell that the handler or lookup does not fill stays null instead of
    // keeping an old value.
    for (int cell = firstCalc; cell < FieldCount(); ++cell)
        record.SetNull(cell);
    const int firstLookup = firstCalc + int(FCalcDefs.size());
    // Lookups are filled before OnCalcFields so that its handler can use their results.
    for (size_t i = 0; i < FLookupDefs.size(); ++i)
        DoLookup(FLookupDefs[i], record, firstLookup + int(i));
    Fire(OnCalcFields);
}

// ---------------------------------------------------------------------------
// Bookmarks

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || !FHasRecord)
        return {};
    return DoBookmark();
}

void TDataSet::GotoBookmark(const TBookmark& bookmark)
{
    CheckActive();
    CheckBrowseMode();
    if (bookmark.isEmpty() || !DoGotoBookmark(bookmark))
        throw EDatabaseError(QStringLiteral("%1: record not found").arg(DisplayName()));
    // Reached only when the record was found. Both flags are cleared even if it is the first or
    // last one.
    SetPosition(true, false, false);
    NotifyDataChange(nullptr);
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark)
{
    return Active() && !bookmark.isEmpty() && DoBookmarkValid(bookmark);
}

// ---------------------------------------------------------------------------
// Events and data sources

void TDataSet::SetState(TDataSetState state)
{
    if (FState == state)
        return;
    FState = state;
    // Done before the sources are told, so their handlers already read the right buffer.
    UpdateActiveRecord();
    NotifyStateChange();
}

void TDataSet::Fire(TDataSetNotifyEvent& event)
{
    if (!event)
        return;
    const TDataSetNotifyEvent handler = event;   // the handler may replace itself
    handler(*this);
}

void TDataSet::NotifyDataChange(const TField* field)
{
    // Looping over a copy lets a handler attach or detach sources; such changes take effect from
    // the next notification. A null field means that the whole record may have changed.
    const std::vector<TDataSource*> sources = FSources;
    for (TDataSource* source : sources) {
        if (const auto handler = source->OnDataChange)
            handler(*source, field);
    }
}

void TDataSet::UpdateRecord()
{
    if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
        return;
    const std::vector<TDataSource*> sources = FSources;
    for (TDataSource* source : sources) {
        if (const auto handler = source->OnUpdateRecord)
            handler(*source);
    }
}

void TDataSet::NotifyStateChange()
{
    const std::vector<TDataSource*> sources = FSources;
    for (TDataSource* source : sources) {
        if (const auto handler = source->OnStateChange)
            handler(*source);
    }
}

void TDataSet::AttachSource(TDataSource* source)
{
    // A source is listed once at most, so attaching it again does not make it be notified twice.
    if (std::find(FSources.begin(), FSources.end(), source) == FSources.end())
        FSources.push_back(source);
}

void TDataSet::DetachSource(TDataSource* source)
{
    FSources.erase(std::remove(FSources.begin(), FSources.end(), source), FSources.end());
}
