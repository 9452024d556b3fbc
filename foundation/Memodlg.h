#pragma once
// The "Notes" window: edits the note of one record, with the preparer's
// choice of font size and weight kept per user.
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The record whose note is edited, as the window sees it. The form windows
// adapt their table to it.
class TNoteSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString FieldText(const QString& field) const = 0;
    virtual void SetFieldText(const QString& field, const QString& text) = 0;
    // The record is being edited or inserted.
    virtual bool IsEditing() const = 0;
    // Puts the record in edit; false when it cannot be edited now (the source
    // has told the preparer why).
    virtual bool BeginEdit() = 0;
    virtual void CancelEdit() = 0;
};

class TMemodg : public QDialog {
    Q_OBJECT
public:
    explicit TMemodg(QWidget* parent = nullptr);

    // What the window works on; call before it is shown.
    void Setup(const QString& regIniFile, const QString& caption, int helpContext,
               TNoteSource* dataSource, const QString& noteField, bool readOnly);

    QPlainTextEdit* Memo;
    QWidget* pnBottom;
    QLabel* lbFontSize;
    QComboBox* coFontSize;
    QToolButton* bBold;
    QPushButton* bReset;
    QPushButton* bHelp;
    QPushButton* bOkay;
    QPushButton* bCancel;

    // Closing by any way but OK: asks before changes are dropped.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // F8 presses OK.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct TFontChoice {
        QString Size;
        bool Bold = false;
        bool operator==(const TFontChoice&) const = default;
    };

    void FormShow();
    void ApplyFont(const TFontChoice& font);
    TFontChoice CurrentFont() const;
    void SetMemoText(const QString& text);
    void coFontSizeChange();
    void bBoldClick();
    void MemoChange();
    void bResetClick();
    void bOkayClick();
    void DropChanges();
    QString RegistryKey() const;

    QString FRegIniFile;
    QString FNoteField;
    QPointer<TNoteSource> FDataSource;
    bool FReadOnly = false;
    int FHelpContext = 0;
    bool FShown = false;
    bool FChanged = false;
    bool FWasEditing = false;
    QString FSavedText;
    TFontChoice FInitialFont;
};
