/*
 * Binds Qt widgets to the fields of a data set. A binder listens to the data set and tells its
 * controls to load; a control that the user changes writes back through WriteField, which first
 * asks the binder to start an edit. Two flags on the control keep these directions apart: FLoading
 * stops a load from being written back, and FWriting stops a write from reloading the control
 * under the user's hands. Before a record is posted, UpdateRecord lets controls refuse it by
 * throwing. The grid works on a snapshot of the rows instead of a single field.
 */
#include "foundation/DBControls.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include "foundation/AmountMask.h"
#include "foundation/Application.h"
#include "foundation/Errors.h"
#include "foundation/Pelm.h"
#include "foundation/PictureMask.h"
#include "platform/EngineError.h"
#include "platform/Table.h"

// ---- Binder ------------------------------------------------------------------------

TDBBinder::TDBBinder(TDataSet* dataSet, QObject* parent) : QObject(parent)
{
    FSource.AutoEdit = false; // the binder decides when typing starts an edit
    FSource.OnDataChange = [this](TDataSource&, const TField* field) { DataChanged(field); };
    FSource.OnStateChange = [this](TDataSource&) { StateChanged(); };
    FSource.OnUpdateRecord = [this](TDataSource&) { UpdateRecord(); };
    // Attached after the handlers are set, so that any notification this raises already reaches
    // the binder.
    FSource.SetDataSet(dataSet);
}

TDBBinder::~TDBBinder()
{
    // The handlers hold this binder's address, so they go before the data set is detached and
    // cannot run during destruction.
    FSource.OnDataChange = nullptr;
    FSource.OnStateChange = nullptr;
    FSource.OnUpdateRecord = nullptr;
    FSource.SetDataSet(nullptr);
}

void TDBBinder::SetDataSet(TDataSet* dataSet)
{
    // The follower lists were worked out from the old data set's fields.
    ForgetFollowers();
    FSource.SetDataSet(dataSet);
    RefreshControls();
}

// Null without an open data set, for an empty name, or when the name is not found; callers have to
// test it.
TField* TDBBinder::Field(const QString& name) const
{
    TDataSet* dataSet = FSource.DataSet();
    if (!dataSet || !dataSet->Active() || name.isEmpty())
        return nullptr;
    return dataSet->FindField(name);
}

// True means the data set is in Edit or Insert state and a field may be written. An edit that is
// already open passes even with AutoEdit off, which only governs starting one.
bool TDBBinder::BeginEdit()
{
    TDataSet* dataSet = FSource.DataSet();
    if (!dataSet || !dataSet->Active())
        return false;
    if (dataSet->State() == TDataSetState::Edit || dataSet->State() == TDataSetState::Insert)
        return true;
    if (!AutoEdit || !dataSet->CanModify())
        return false;
    // Runs ahead of the test for an empty data set, so that test sees whatever the handler did.
    if (OnBeforeEdit)
        OnBeforeEdit();
    if (dataSet->IsEmpty())
        return false;
    dataSet->Edit();
    return dataSet->State() == TDataSetState::Edit;
}

void TDBBinder::RefreshControls()
{
    // Loops over a copy, since loading may bind or unbind controls. A control that is writing is
    // left out, as it would lose what is being typed.
    for (TDBControl* control : std::vector<TDBControl*>(FControls))
        if (!control->Writing())
            control->LoadFromField();
}

void TDBBinder::Attach(TDBControl* control)
{
    if (std::find(FControls.begin(), FControls.end(), control) == FControls.end())
        FControls.push_back(control);
    // A cached list would miss the new control.
    ForgetFollowers();
}

// The follower lists hold plain pointers, so they must be dropped together with the control.
void TDBBinder::Detach(TDBControl* control)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    ForgetFollowers();
}

// Controls check in the order they were attached; the first one that throws ends the loop and the
// error goes to the caller.
void TDBBinder::UpdateRecord()
{
    for (TDBControl* control : std::vector<TDBControl*>(FControls))
        control->UpdateRecord();
}

namespace {

// The calculated and looked-up fields of the open data set, each the one its
// name finds: a control on one follows the record's data fields, so it shows
// its field again whenever one of them changes. Found once per change rather
// than once per control, as a form window binds some fifty controls.
std::vector<const TField*> DBControlsDerivedFields(TDataSet* dataSet)
{
    std::vector<const TField*> derived;
    if (!dataSet || !dataSet->Active())
        return derived;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField& field = dataSet->Fields(i);
        if (field.FieldKind() != TFieldKind::Data && dataSet->FindField(field.FieldName()) == &field)
            derived.push_back(&field);
    }
    return derived;
}

bool DBControlsDerived(const TDBControl* control, const std::vector<const TField*>& derived)
{
    const QString& name = control->DataField();
    if (name.isEmpty())
        return false;
    for (const TField* field : derived)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Returns the controls to reload when this field changes: those bound to it plus those that follow
// any field, namely grids and controls on derived fields. The lists are cached under the
// case-folded name and rebuilt after a binding change or when the data set was opened or closed.
// The reference lasts until the next rebuild, so callers copy it.
const std::vector<TDBControl*>& TDBBinder::Followers(const TField& field)
{
    TDataSet* dataSet = FSource.DataSet();
    const bool open = dataSet && dataSet->Active();
    if (!FFollowersValid || FFollowersOpen != open) {
        FFollowersOpen = open;
        FFollowers.clear();
        FAlwaysFollow.clear();
        const std::vector<const TField*> derived = DBControlsDerivedFields(dataSet);
        std::vector<bool> always;
        for (TDBControl* control : FControls) {
            always.push_back(DBControlsDerived(control, derived) || dynamic_cast<TDBGrid*>(control));
            // Creates the empty lists first, so that the second pass can add an always-following
            // control to all of them and still keep the order of attachment. With A on Name, a
            // grid G and B on City, Name gets A, G and City gets G, B.
            if (!always.back() && !control->DataField().isEmpty())
                FFollowers[control->DataField().toCaseFolded()];
        }
        for (size_t i = 0; i < FControls.size(); ++i)
            if (always[i]) {
                FAlwaysFollow.push_back(FControls[i]);
                for (std::vector<TDBControl*>& list : FFollowers)
                    list.push_back(FControls[i]);
            } else if (!FControls[i]->DataField().isEmpty()) {
                FFollowers[FControls[i]->DataField().toCaseFolded()].push_back(FControls[i]);
            }
        FFollowersValid = true;
    }
    const auto found = FFollowers.constFind(field.FieldName().toCaseFolded());
    // A field no control is bound to can still feed a derived field or a grid.
    return found == FFollowers.cend() ? FAlwaysFollow : *found;
}

// A null field stands for a change of the whole record and reloads the controls on all fields.
// While silenced, neither the controls nor OnDataChange hear of it.
void TDBBinder::DataChanged(const TField* field)
{
    if (FSilent)
        return;
    // A copy: showing a field may bind or unbind controls.
    const std::vector<TDBControl*> controls = field ? Followers(*field) : FControls;
    for (TDBControl* control : controls)
        if (!control->Writing())
            control->LoadFromField();
    if (OnDataChange)
        OnDataChange(field);
}

void TDBBinder::StateChanged()
{
    // The next opening may build the data set's fields anew.
    if (!FSource.DataSet() || !FSource.DataSet()->Active())
        ForgetFollowers();
    // Tested after the follower lists were dropped: silence must not keep lists of a data set that
    // has closed.
    if (FSilent)
        return;
    RefreshControls();
    if (OnStateChange)
        OnStateChange();
}

// Saves the former state, so nested silences end with the outermost one. A null binder is
// accepted, as a grid may be unbound.
TDBBinder::TSilence::TSilence(TDBBinder* binder) : FBinder(binder)
{
    if (FBinder)
        FWas = std::exchange(FBinder->FSilent, true);
}

TDBBinder::TSilence::~TSilence()
{
    if (FBinder)
        FBinder->FSilent = FWas;
}

// ---- Control base ----------------------------------------------------------------------

TDBControl::~TDBControl()
{
    // Otherwise the binder would keep a pointer to a destroyed control.
    if (FBinder)
        FBinder->Detach(this);
}

// Rebinding leaves the old binder first. With a null binder the control becomes unbound and keeps
// showing what it had.
void TDBControl::SetDataField(TDBBinder* binder, const QString& fieldName)
{
    if (FBinder)
        FBinder->Detach(this);
    FBinder = binder;
    FFieldName = fieldName;
    if (FBinder) {
        FBinder->Attach(this);
        LoadFromField();
    }
}

TField* TDBControl::Field() const
{
    return FBinder ? FBinder->Field(FFieldName) : nullptr;
}

// The path by which controls store a user's change. It returns true only if fn ran to its end;
// when the edit is refused, the field is missing or an error occurs, the control reloads and shows
// the field's value again.
bool TDBControl::WriteField(const std::function<void(TField&)>& fn)
{
    // Widget signals raised while a value is being loaded are not user input.
    if (FLoading)
        return false;
    bool written = false;
    // Set before BeginEdit, because entering the edit state refreshes the controls; without the
    // flag this one would be reloaded with the old value before fn stores the new.
    const bool wasWriting = std::exchange(FWriting, true);
    try {
        if (!ReadOnlyField && FBinder && FBinder->BeginEdit())
            if (TField* field = Field()) {
                fn(*field);
                written = true;
            }
    } catch (...) {
        // Lowered before the reload and the message, during which other events may arrive.
        FWriting = wasWriting;
        // Typing must not carry an error out of the event loop.
        LoadFromField();
        TFwApplication::ShowException(std::current_exception());
        return false;
    }
    FWriting = wasWriting;
    if (!written)
        LoadFromField();
    return written;
}

namespace {

// Loading a value into a control must not write it back.
class TDBControlsLoading {
public:
    // Keeps the earlier value, so that an inner load, such as ShowCurrentRow within Reload, does
    // not end the outer one's protection.
    explicit TDBControlsLoading(bool& flag) : FFlag(flag), FWas(std::exchange(flag, true)) {}
    ~TDBControlsLoading() { FFlag = FWas; }

private:
    bool& FFlag;
    bool FWas;
};

QString DBControlsFieldText(const TField* field)
{
    return field ? field->AsString() : QString();
}

// An amount as a preparer reads one: two decimals and thousands separators.
constexpr const char* kDBControlsAmountShown = "#,##0.00";

bool DBControlsIsAmount(const TField* field)
{
    return field && field->DataType() == TFieldType::Currency;
}

} // namespace

// ---- Edit ---------------------------------------------------------------------------

TDBEdit::TDBEdit(QWidget* parent) : TwwDBUCEdit(parent)
{
    setProperty("dataAware", true);
    // textEdited comes from user edits and not from setText, so a load does not arrive here.
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::TextEdited);
}

void TDBEdit::SetPicture(const QString& picture)
{
    FPicture = picture.isEmpty() ? nullptr : new TPictureValidator(picture, this);
    setValidator(FPicture);
}

void TDBEdit::LoadFromField()
{
    const TDBControlsLoading loading(FLoading);
    // The box is about to show what the field holds, so nothing typed is left to check.
    FTyped = false;
    FPending = false;
    const TField* field = Field();
    if (field && field->DataType() == TFieldType::String && field->Size() > 0)
        setMaxLength(field->Size());
    // The separators appear only while the box is not focused: an amount of 1234.5 shows as
    // 1,234.50 and goes back to the plain field text for typing.
    const QString text = DBControlsIsAmount(field) && !field->IsNull() && !hasFocus()
                             ? FormatCurrencyMask(QLatin1String(kDBControlsAmountShown), field->AsCurrency())
                             : DBControlsFieldText(field);
    // An unchanged text is left alone to keep cursor and selection. Otherwise the cursor returns
    // to its place, or to the end of a shorter text.
    if (text != this->text()) {
        const int cursor = cursorPosition();
        setText(text);
        setCursorPosition(std::min(cursor, int(text.size())));
    }
}

void TDBEdit::TextEdited(const QString&)
{
    // The text as the capitalising edit left it.
    QString text = this->text();
    if (UpperCase && text != text.toUpper()) {
        // setText moves the cursor to the end, which would disturb typing in the middle.
        const int cursor = cursorPosition();
        text = text.toUpper();
        setText(text);
        setCursorPosition(cursor);
    }
    FTyped = true;
    FPending = false;
    // Typed text goes through the field's own parser (amounts) when it has
    // one; what it cannot read yet waits for the edit to be left.
    WriteField([&](TField& field) {
        // These errors are caught inside the callback, so WriteField takes the write as done and
        // does not reload, which would wipe a half-typed entry. FPending marks that the field does
        // not hold the shown text yet.
        try {
            field.SetText(text);
        } catch (const EConvertError&) {
            FPending = true;
        } catch (const EFieldRangeError&) {
            // "13" after "1": the field goes back to what it held when the box was entered, not to the "1".
            field.SetValue(FBeforeTyping);
            FPending = true;
        } catch (const EDatabaseError&) {
            FPending = true;
        }
    });
}

// The full check of a typed text, made when the box is left and before the record is posted. It
// throws when the picture is incomplete or the field refuses the text, and does nothing for a box
// the user has not touched.
void TDBEdit::CheckTyped()
{
    if (!FTyped)
        return;
    const QString typed = text();
    if (FPicture && !typed.isEmpty()) {
        // Fit gets a copy, so the box and the message keep the text as typed.
        QString fitted = typed;
        if (FPicture->Mask().Fit(fitted) != TPictureMask::TFit::Complete)
            throw EFwError(FPicture->Mask().IncompleteMessage(typed));
    }
    // Without a pending text, the field took the entry while it was typed.
    if (!FPending)
        return;
    TField* field = Field();
    if (!field || !Binder() || !Binder()->BeginEdit())
        return;
    // Keeps the notifications of BeginEdit and SetText from reloading the box and so clearing the
    // text being checked. Each way out has to restore the flag.
    const bool wasWriting = std::exchange(FWriting, true);
    try {
        field->SetText(typed);
    } catch (const EFieldRangeError& refused) {
        FWriting = wasWriting;
        // What the preparer may type, not the data layer's words.
        throw EFwError(QStringLiteral("Enter a number from %1 to %2.").arg(refused.Minimum()).arg(refused.Maximum()));
    } catch (...) {
        FWriting = wasWriting;
        throw;
    }
    FWriting = wasWriting;
    // Reached only on success, so a refused text is tried again at the next check.
    FPending = false;
}

// Puts the user into the offending box with its text selected, then passes the error on so that
// the caller learns of the refusal.
void TDBEdit::UpdateRecord()
{
    try {
        CheckTyped();
    } catch (...) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
        throw;
    }
}

bool TDBEdit::ShowsZeroAmount() const
{
    const TField* field = Field();
    // A zero the user has typed is not to be selected and overwritten.
    if (!field || FTyped)
        return false;
    if (field->DataType() == TFieldType::Currency)
        return field->AsCurrency() == 0;
    // A number that is not money (shares, a percentage) shows its zero too.
    return field->DataType() == TFieldType::Float && field->AsFloat() == 0;
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    // Qt delivers the focus event before the mouse press, which picks this flag up.
    FClickFocus = event->reason() == Qt::MouseFocusReason;
    // The value TextEdited puts back when a longer entry goes out of range.
    if (const TField* field = Field())
        FBeforeTyping = field->Value();
    // An amount is typed as the field reads it, without separators.
    if (DBControlsIsAmount(Field()) && !FTyped)
        LoadFromField();
    TwwDBUCEdit::focusInEvent(event);
}

void TDBEdit::mousePressEvent(QMouseEvent* event)
{
    // Used up by the first press, so a second click into the box places the cursor normally.
    const bool clickFocus = std::exchange(FClickFocus, false);
    TwwDBUCEdit::mousePressEvent(event);
    // A click into an amount box that shows 0 would put the cursor beside
    // the zero, and "-5" typed there would read as -50: the zero is selected
    // so that typing replaces it, as a Tab into the box does.
    if (clickFocus && ShowsZeroAmount())
        selectAll();
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    TwwDBUCEdit::focusOutEvent(event);
    // A typed amount is not reformatted yet, as reloading would discard a text still to be
    // checked; that happens in the last callback below, once the check has passed.
    if (DBControlsIsAmount(Field()) && !FTyped)
        LoadFromField();
    CheckWhenLeft(*this, *event, FTyped, [this] { CheckTyped(); }, [this] {
        if (DBControlsIsAmount(Field()))
            LoadFromField();
    });
}

// Runs check after the user has left the box by Tab, Shift+Tab, mouse or shortcut; leaving for
// another reason, such as switching windows or opening a menu, does not count. The check is
// deferred to the event loop so that its message and the return of the focus do not happen inside
// the focus event. typed is held by reference and read again later, so the variable must live as
// long as the box.
void CheckWhenLeft(QLineEdit& box, const QFocusEvent& event, const bool& typed, std::function<void()> check,
                   std::function<void()> accepted)
{
    const Qt::FocusReason reason = event.reason();
    if (!typed || !(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                    || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason))
        return;
    // The timer dies with the box, so a box closed meanwhile checks nothing.
    QTimer::singleShot(0, &box, [&box, &typed, check = std::move(check), accepted = std::move(accepted)] {
        // Nothing to do if the focus came back, the box was hidden, or a reload in between cleared
        // the typed state.
        if (box.hasFocus() || !box.isVisible() || !typed)
            return;
        try {
            check();
        } catch (...) {
            TFwApplication::ShowException(std::current_exception());
            box.setFocus(Qt::OtherFocusReason);
            box.selectAll();
            return;
        }
        if (accepted)
            accepted();
    });
}

// ---- Check box ---------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    // clicked is not raised by setChecked, so loading does not write.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        WriteField([&](TField& field) { field.SetAsBoolean(checked); });
    });
}

void TDBCheckBox::LoadFromField()
{
    const TDBControlsLoading loading(FLoading);
    const TField* field = Field();
    setChecked(field && field->AsBoolean());
}

// ---- Radio group ------------------------------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(const QString& caption, const QStringList& items,
                             const QStringList& values, int columns, QWidget* parent)
    : QGroupBox(caption, parent), FGroup(new QButtonGroup(this)), FValues(values)
{
    auto* layout = new QGridLayout(this);
    // Rounds up, filling column by column: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows,
    // with items 0 to 2 on the left and 3 and 4 on the right. Fewer than 1 column counts as 1.
    const int perColumn = (int(items.size()) + std::max(columns, 1) - 1) / std::max(columns, 1);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(objectName() + QString::number(i));
        FGroup->addButton(button, i);
        layout->addWidget(button, i % std::max(perColumn, 1), i / std::max(perColumn, 1));
    }
    connect(FGroup, &QButtonGroup::idClicked, this, [this](int id) {
        // An item without a value of its own writes nothing, yet Changed is still sent.
        if (id >= 0 && id < FValues.size())
            WriteField([&](TField& field) { field.SetAsString(FValues[id]); });
        emit Changed();
    });
}

int TDBRadioGroup::ItemIndex() const
{
    return FGroup->checkedId();
}

void TDBRadioGroup::SetItemIndex(int index)
{
    // Goes through a click, so the field is written and Changed sent as if the user had chosen. An
    // unknown index is ignored.
    if (QAbstractButton* button = FGroup->button(index))
        button->click();
}

void TDBRadioGroup::LoadFromField()
{
    const TDBControlsLoading loading(FLoading);
    const int index = FValues.indexOf(DBControlsFieldText(Field()));
    // An exclusive group does not let its checked button be cleared, so exclusiveness is lifted
    // for the moment. A field value that matches no item then leaves no button checked.
    FGroup->setExclusive(false);
    for (QAbstractButton* button : FGroup->buttons())
        button->setChecked(FGroup->id(button) == index);
    FGroup->setExclusive(true);
    emit Changed();
}

// ---- Combo box ------------------------------------------------------------------------------------

TDBComboBox::TDBComboBox(const QStringList& items, const QStringList& values, QWidget* parent)
    : QComboBox(parent)
{
    // An item beyond the end of the values stores its own caption.
    for (int i = 0; i < items.size(); ++i)
        addItem(items[i], i < values.size() ? values[i] : items[i]);
    // activated reports a choice by the user; setCurrentIndex does not raise it, so loading stays
    // out of this path.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString value = itemData(index).toString();
        WriteField([&](TField& field) { field.SetAsString(value); });
        emit Changed();
    });
}

void TDBComboBox::SetValue(const QString& value)
{
    const int index = findData(value);
    if (index < 0)
        return;
    setCurrentIndex(index);
    // Raised by hand so that a value set from code is written to the field too. A value that is
    // not in the list changes nothing.
    emit activated(index);
}

void TDBComboBox::LoadFromField()
{
    const TDBControlsLoading loading(FLoading);
    const QString stored = DBControlsFieldText(Field());
    int index = findData(stored);
    // An imported value keeps its case ("b"); it still stands for its item.
    if (index < 0 && !stored.isEmpty())
        index = findData(stored, Qt::UserRole, Qt::MatchFixedString);
    setCurrentIndex(index);
    emit Changed();
}

// ---- Lookup combo -------------------------------------------------------------------------------------

TDBLookupCombo::TDBLookupCombo(TTable* lookupTable, const QString& keyField,
                               const QString& displayField, QWidget* parent)
    : QComboBox(parent), FLookup(lookupTable), FKeyField(keyField), FDisplayField(displayField)
{
    connect(this, &QComboBox::activated, this, [this](int) {
        const QString value = Value();
        // Without a binder the combo is a plain chooser: it writes no field but still reports the
        // change.
        if (Binder())
            WriteField([&](TField& field) { field.SetAsString(value); });
        emit Changed();
    });
}

void TDBLookupCombo::ReloadItems()
{
    const TDBControlsLoading loading(FLoading);
    // Read before clear() removes it; the choice is found again by key at the end. If its key is
    // gone, nothing is selected.
    const QString current = Value();
    clear();
    if (!FLookup || !FLookup->Active())
        return;
    // The loop moves the lookup table's own cursor, so its position is put back for other users of
    // the table.
    const TBookmark position = FLookup->GetBookmark();
    for (FLookup->First(); !FLookup->Eof(); FLookup->Next()) {
        const QString key = FLookup->FieldByName(FKeyField).AsString().trimmed();
        const QString shown = FDisplayField.isEmpty()
                                  ? key
                                  : key + QStringLiteral("  ") + FLookup->FieldByName(FDisplayField).AsString();
        addItem(shown, key);
    }
    if (!position.isEmpty() && FLookup->BookmarkValid(position))
        FLookup->GotoBookmark(position);
    setCurrentIndex(findData(current));
}

QString TDBLookupCombo::Value() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

// Selects without writing the field or sending Changed, unlike TDBComboBox::SetValue. The list is
// filled on first use and tried again while it is empty. The value is trimmed and upper-cased
// before the search, so " nj" finds the key "NJ".
void TDBLookupCombo::SetValue(const QString& value)
{
    if (count() == 0)
        ReloadItems();
    setCurrentIndex(findData(value.trimmed().toUpper()));
}

void TDBLookupCombo::LoadFromField()
{
    // An unbound combo keeps the user's choice.
    if (!Binder())
        return;
    const TDBControlsLoading loading(FLoading);
    SetValue(DBControlsFieldText(Field()));
}

// ---- Memo --------------------------------------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged is raised for changes by code as well, so a load has to be told apart here.
        if (FLoading)
            return;
        const QString text = toPlainText();
        WriteField([&](TField& field) { field.SetAsString(text); });
    });
}

void TDBMemo::LoadFromField()
{
    const TDBControlsLoading loading(FLoading);
    const QString text = DBControlsFieldText(Field());
    // setPlainText resets the cursor and the undo history, so an equal text is not set again.
    if (text != toPlainText())
        setPlainText(text);
}

// ---- Grid -------------------------------------------------------------------------------------------------------

// The rows as read at the last reload: painting never moves the dataset, so a
// record being edited is never posted by a repaint.
class TDBGridModel : public QAbstractTableModel {
public:
    TDBGridModel(TDBGrid& grid) : QAbstractTableModel(&grid), FGrid(grid) {}

    // One record of the snapshot. Values is keyed by upper-case field name and may hold fields
    // that are not columns; Checks has one entry per grid column, in column order.
    struct TRow {
        TBookmark Bookmark;
        QHash<QString, QString> Values;
        std::vector<bool> Checks;
    };

    // Reads all records by moving the data set's cursor, which is allowed only in Browse state; in
    // any other state the model ends up empty.
    void Reload(TDataSet* dataSet)
    {
        beginResetModel();
        FRows.clear();
        if (dataSet && dataSet->Active() && dataSet->State() == TDataSetState::Browse) {
            // Without this, every step of the loop would reload the bound controls.
            const TDBBinder::TSilence silence(FGrid.Binder());
            const TBookmark current = dataSet->GetBookmark();
            for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
                FRows.push_back(ReadRow(*dataSet));
            // Returns to the record that was current, or to the first one if that record no longer
            // exists.
            if (!current.isEmpty() && dataSet->BookmarkValid(current))
                dataSet->GotoBookmark(current);
            else
                dataSet->First();
        }
        endResetModel();
    }

    // Returns -1 for a record that is not in the snapshot.
    int RowOf(const TBookmark& bookmark) const
    {
        for (int i = 0; i < int(FRows.size()); ++i)
            if (FRows[i].Bookmark == bookmark)
                return i;
        return -1;
    }

    // Null for a row out of range, including the -1 of an invalid index. The pointer lasts until
    // the next reload.
    const TRow* Row(int row) const
    {
        return row >= 0 && row < int(FRows.size()) ? &FRows[row] : nullptr;
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(FRows.size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(FGrid.Columns().size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section >= int(FGrid.Columns().size()))
            return {};
        if (role == Qt::DisplayRole)
            return FGrid.Columns()[section].Title;
        if (role == Qt::FontRole && section == FBoldColumn) {
            QFont font = FGrid.font();
            font.setBold(true);
            return font;
        }
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const TRow* row = Row(index.row());
        if (!row || index.column() >= int(FGrid.Columns().size()))
            return {};
        const TDBGridColumn& column = FGrid.Columns()[index.column()];
        // A check-box column answers for its check state alone and shows no text or colours.
        if (column.CheckBox) {
            if (role == Qt::CheckStateRole)
                return row->Checks[index.column()] ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        if (role == Qt::DisplayRole)
            return row->Values.value(column.Field.toUpper());
        if (FGrid.OnCalcCellColors
            && (role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::FontRole)) {
            // The handler runs once for each of the three roles. A colour it leaves invalid keeps
            // the view's default.
            QColor text, background;
            bool strikeOut = false;
            FGrid.OnCalcCellColors(column, row->Values, text, background, strikeOut);
            if (role == Qt::ForegroundRole && text.isValid())
                return text;
            if (role == Qt::BackgroundRole && background.isValid())
                return background;
            if (role == Qt::FontRole && strikeOut) {
                QFont font = FGrid.font();
                font.setStrikeOut(true);
                return font;
            }
        }
        return {};
    }

    int FBoldColumn = -1;

private:
    TRow ReadRow(TDataSet& dataSet) const
    {
        TRow row;
        row.Bookmark = dataSet.GetBookmark();
        // Fields the colour handler needs are read along with the columns, since painting must not
        // go back to the data set.
        QStringList fields = FGrid.ColorFields;
        for (const TDBGridColumn& column : FGrid.Columns())
            fields << column.Field;
        for (const QString& name : fields)
            if (const TField* field = dataSet.FindField(name))
                row.Values.insert(name.toUpper(), field->AsString());
        for (const TDBGridColumn& column : FGrid.Columns()) {
            const TField* field = dataSet.FindField(column.Field);
            // Adds an entry for ordinary columns too, to keep the index equal to the column
            // number; the early false avoids reading their fields as booleans.
            row.Checks.push_back(column.CheckBox && field && field->AsBoolean());
        }
        return row;
    }

    TDBGrid& FGrid;
    std::vector<TRow> FRows;
};

// A column of n characters holds n digits and its title whole: the average
// letter of a proportional font is narrower than a digit, and a TIN or a year
// cut to "37-65432..." is no use.
int TDBGrid::ColumnWidthFor(const TDBGridColumn& column) const
{
    // Takes the largest of three widths. With an average letter of 7 pixels, a digit of 8 and a
    // focus margin of 2, a Width of 10 gives 7 * 12 = 84 by letters and 80 + 18 = 98 by digits, so
    // the column gets 98 unless its title needs more.
    const QFontMetrics cells(font());
    const QFontMetrics titles(horizontalHeader()->font());
    const int margin = 2 * cells.averageCharWidth() + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    return std::max({cells.averageCharWidth() * (column.Width + 2),
                     cells.horizontalAdvance(QString(column.Width, u'0')) + margin,
                     titles.horizontalAdvance(column.Title) + margin + 2 * cells.averageCharWidth()});
}

TDBGrid::TDBGrid(std::vector<TDBGridColumn> columns, QWidget* parent)
    : QTableView(parent), FColumns(std::move(columns)), FModel(new TDBGridModel(*this))
{
    // Comes first: the columns sized below exist only with a model, and setting it creates the
    // selection model connected at the end.
    setModel(FModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    for (int i = 0; i < int(FColumns.size()); ++i) {
        setColumnWidth(i, ColumnWidthFor(FColumns[i]));
        if (FColumns[i].Stretch)
            horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
    }
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::TitleClicked);
    connect(this, &QTableView::doubleClicked, this, &TDBGrid::RowDoubleClicked);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                TDataSet* dataSet = Binder() ? Binder()->DataSet() : nullptr;
                const TDBGridModel::TRow* row = FModel->Row(current.row());
                // FLoading marks a selection made by the grid itself, which must not move the data
                // set in turn.
                if (FLoading || !dataSet || !row || !dataSet->Active())
                    return;
                // The snapshot may still list a record that has since been deleted.
                if (dataSet->GetBookmark() != row->Bookmark && dataSet->BookmarkValid(row->Bookmark))
                    dataSet->GotoBookmark(row->Bookmark);
            });
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::Reload()
{
    // Covers the model reset as well, which also changes the current row.
    const TDBControlsLoading loading(FLoading);
    FModel->Reload(Binder() ? Binder()->DataSet() : nullptr);
    ShowCurrentRow();
}

int TDBGrid::RowCount() const
{
    return FModel->rowCount({});
}

void TDBGrid::ShowCurrentRow()
{
    const TDBControlsLoading loading(FLoading);
    TDataSet* dataSet = Binder() ? Binder()->DataSet() : nullptr;
    // During an edit or insert the selection stays where it is.
    if (!dataSet || !dataSet->Active() || dataSet->State() != TDataSetState::Browse) {
        return;
    }
    const int row = FModel->RowOf(dataSet->GetBookmark());
    if (row >= 0)
        selectionModel()->setCurrentIndex(FModel->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Runs at each notification from the data set, so it re-reads only when the rows seem to differ
// and otherwise just moves the selection. New values in a row already listed do not cause a
// re-read here; Reload() fetches them.
void TDBGrid::LoadFromField()
{
    TDataSet* dataSet = Binder() ? Binder()->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active()) {
        const TDBControlsLoading loading(FLoading);
        FModel->Reload(nullptr);
        return;
    }
    // A reload in this state would empty the grid, so the old rows stay while a record is edited.
    if (dataSet->State() != TDataSetState::Browse)
        return;
    // A row that is not on the grid (added, deleted, refiltered) means a re-read.
    if (dataSet->IsEmpty() != (RowCount() == 0) || FModel->RowOf(dataSet->GetBookmark()) < 0
        || dataSet->RecordCount() != RowCount())
        Reload();
    else
        ShowCurrentRow();
}

void TDBGrid::SetBoldColumn(int column)
{
    if (FModel->FBoldColumn == column)
        return;
    FModel->FBoldColumn = column;
    // Reports all columns, because the formerly bold title has to be redrawn too.
    emit FModel->headerDataChanged(Qt::Horizontal, 0, int(FColumns.size()) - 1);
}

// ---- Incremental search ---------------------------------------------------------------------------------------------

TDBIncrementalSearch::TDBIncrementalSearch(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TDBIncrementalSearch::Search);
}

// Searches again after each edit by the user; the setText below does not call it a second time. An
// empty text leaves the table where it is.
void TDBIncrementalSearch::Search(const QString& typed)
{
    QString text = typed;
    if (UpperCase && text != text.toUpper()) {
        const int cursor = cursorPosition();
        text = text.toUpper();
        setText(text);
        setCursorPosition(cursor);
    }
    if (!SearchTable || !SearchTable->Active() || text.isEmpty())
        return;
    // Moves to the nearest record. The result is not tested, so OnFound runs after any search,
    // exact match or not.
    SearchTable->FindNearest({text});
    if (OnFound)
        OnFound();
}

#include "moc_DBControls.cpp"
