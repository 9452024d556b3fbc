#pragma once
// Data-aware controls: each shows one field of the current record of a
// dataset and writes what the user types back to it. A TDBBinder links the
// controls of a window to one dataset through a data source of its own, so
// the data module's data sources keep their own handlers.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <vector>

#include "foundation/wwDBUCEdit.h"
#include "platform/DataSource.h"

class QButtonGroup;
class TDBControl;
class TPictureValidator;
class TDBGridModel;
class TTable;

class TDBBinder : public QObject {
    Q_OBJECT
public:
    explicit TDBBinder(TDataSet* dataSet = nullptr, QObject* parent = nullptr);
    ~TDBBinder() override;

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return FSource.DataSet(); }
    TDataSource& Source() { return FSource; }
    // The field of the current record; nullptr when closed or missing.
    TField* Field(const QString& name) const;

    // A control is about to change its field: puts a browsed record in edit
    // (AutoEdit) after OnBeforeEdit agreed. False when it cannot be changed.
    bool BeginEdit();
    // Every bound control shows its field again.
    void RefreshControls();

    // Notifications are ignored while one lives (a grid walking the rows).
    class TSilence {
    public:
        explicit TSilence(TDBBinder* binder);
        ~TSilence();
    private:
        QPointer<TDBBinder> FBinder;
        bool FWas = false;
    };

    void Attach(TDBControl* control);
    void Detach(TDBControl* control);
    // Every control stores what was typed and not yet stored (before a post).
    void UpdateRecord();

    bool AutoEdit = true;
    // Runs before a browsed record is put in edit by typing; may raise to refuse.
    std::function<void()> OnBeforeEdit;
    std::function<void(const TField* field)> OnDataChange;
    std::function<void()> OnStateChange;

private:
    void DataChanged(const TField* field);
    void StateChanged();
    friend class TSilence;
    bool FSilent = false;

    TDataSource FSource;
    std::vector<TDBControl*> FControls;
    bool FUpdating = false;
    // The controls that show again when one field changes, by the field's
    // folded name, in the order they were attached: those on the field and,
    // with them, those that follow every change (FAlwaysFollow: the grids and
    // those on a calculated or looked-up field). Found again after a control
    // came or went or the data set was closed: a form window binds some fifty
    // controls, and an import sets every field of every row.
    const std::vector<TDBControl*>& Followers(const TField& field);
    void ForgetFollowers() { FFollowersValid = false; }
    QHash<QString, std::vector<TDBControl*>> FFollowers;
    std::vector<TDBControl*> FAlwaysFollow;
    bool FFollowersValid = false;
    bool FFollowersOpen = false; // the data set was open when they were found
};

// What every data-aware control shares: its binder and field.
class TDBControl {
public:
    virtual ~TDBControl();
    void SetDataField(TDBBinder* binder, const QString& fieldName);
    const QString& DataField() const { return FFieldName; }
    TDBBinder* Binder() const { return FBinder; }
    TField* Field() const;
    // Shows the field's value (or nothing while closed).
    virtual void LoadFromField() = 0;
    // Stores what was typed and not yet stored; may raise to refuse a post.
    virtual void UpdateRecord() {}
    bool ReadOnlyField = false;
    // The control is writing its field: the binder leaves its text alone.
    bool Writing() const { return FWriting; }

protected:
    // Writes through fn after the record is put in edit; false (and the
    // control reloaded) when the record cannot be changed now.
    bool WriteField(const std::function<void(TField&)>& fn);
    bool FLoading = false;
    bool FWriting = false;

private:
    QPointer<TDBBinder> FBinder;
    QString FFieldName;
};

// When the user moved out of box with something typed (a message box or a
// menu taking the focus is no leaving), check runs once the focus has settled
// elsewhere. A refusal shows its message and puts the focus back with the text
// selected; accepted runs after a check that passed.
void CheckWhenLeft(QLineEdit& box, const QFocusEvent& event, const bool& typed, std::function<void()> check,
                   std::function<void()> accepted = {});

// Capitalises typed word starts when asked (SetCapitalizeFirst). A typed
// text that is not yet a value of the field (a lone "-" of an amount) stays
// in the edit and is checked when the edit is left or the record posted, as
// is a typed text against the edit's picture.
class TDBEdit : public TwwDBUCEdit, public TDBControl {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);
    bool UpperCase = false;
    // The input picture (foundation/PictureMask.h); empty for none.
    void SetPicture(const QString& picture);
    void LoadFromField() override;
    // Raises, with the focus put back here, when the typed text does not fit.
    void UpdateRecord() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void TextEdited(const QString& text);
    bool ShowsZeroAmount() const;
    void CheckTyped();

    TPictureValidator* FPicture = nullptr;
    bool FTyped = false;   // typed into since the field was last shown
    bool FPending = false; // the typed text is not the field's value yet
    QVariant FBeforeTyping; // the field's value when the box was entered
    bool FClickFocus = false; // the focus came with the mouse press being handled
};

class TDBCheckBox : public QCheckBox, public TDBControl {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString& caption, QWidget* parent = nullptr);
    void LoadFromField() override;
};

// Radio items, each storing its value in a text field.
class TDBRadioGroup : public QGroupBox, public TDBControl {
    Q_OBJECT
public:
    TDBRadioGroup(const QString& caption, const QStringList& items, const QStringList& values,
                  int columns, QWidget* parent = nullptr);
    int ItemIndex() const;
    void SetItemIndex(int index);   // as a click does
    void LoadFromField() override;
    const QStringList& Values() const { return FValues; }

signals:
    void Changed();

private:
    QButtonGroup* FGroup;
    QStringList FValues;
};

// A drop-down list of fixed items; the field holds the chosen item's value.
class TDBComboBox : public QComboBox, public TDBControl {
    Q_OBJECT
public:
    TDBComboBox(const QStringList& items, const QStringList& values, QWidget* parent = nullptr);
    void SetValue(const QString& value); // as a choice does
    void LoadFromField() override;

signals:
    void Changed();
};

// A drop-down of the rows of a lookup table: shows key and display fields,
// stores the key.
class TDBLookupCombo : public QComboBox, public TDBControl {
    Q_OBJECT
public:
    TDBLookupCombo(TTable* lookupTable, const QString& keyField, const QString& displayField,
                   QWidget* parent = nullptr);
    // Re-reads the lookup table's rows.
    void ReloadItems();
    QString Value() const;
    void SetValue(const QString& value);
    void LoadFromField() override;
    // Without a binder the combo only keeps its choice.

signals:
    void Changed();

private:
    TTable* FLookup;
    QString FKeyField;
    QString FDisplayField;
};

class TDBMemo : public QPlainTextEdit, public TDBControl {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    void LoadFromField() override;
};

struct TDBGridColumn {
    QString Field;
    QString Title;
    int Width = 0; // characters
    bool CheckBox = false;
    bool Stretch = false; // takes the width the other columns leave
};

// A read-only grid of a dataset's rows in its order; the current row follows
// the dataset and the dataset follows a click.
class TDBGrid : public QTableView, public TDBControl {
    Q_OBJECT
public:
    TDBGrid(std::vector<TDBGridColumn> columns, QWidget* parent = nullptr);
    ~TDBGrid() override;
    const std::vector<TDBGridColumn>& Columns() const { return FColumns; }
    // Re-reads the rows and selects the dataset's current one.
    void Reload();
    void ShowCurrentRow();
    int RowCount() const;
    // Called by the binder: a moved cursor is shown, a changed dataset re-read.
    void LoadFromField() override;
    void SetBoldColumn(int column);
    // The colours of a cell of the current record; leave them invalid for
    // the defaults.
    // Fields read with each row for OnCalcCellColors, beside the columns'.
    QStringList ColorFields;
    std::function<void(const TDBGridColumn& column, const QHash<QString, QString>& row,
                       QColor& text, QColor& background, bool& strikeOut)>
        OnCalcCellColors;

signals:
    void TitleClicked(int column);
    void RowDoubleClicked();

private:
    int ColumnWidthFor(const TDBGridColumn& column) const;

    std::vector<TDBGridColumn> FColumns;
    TDBGridModel* FModel;
};

// An incremental search box over a table's current index: positions the
// table on the first row whose key starts with the text typed.
class TDBIncrementalSearch : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBIncrementalSearch(QWidget* parent = nullptr);
    TTable* SearchTable = nullptr;
    bool UpperCase = true;
    void Search(const QString& text);
    std::function<void()> OnFound;
};
