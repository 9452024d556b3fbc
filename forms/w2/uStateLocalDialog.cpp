/*
 * Narrows a W-2 print session to one reporting state, one locality or both, and tells whether a
 * given return passes. The two editable combos hold the filter themselves: FilterState and
 * FilterLocality read their current text and MatchesFilter works from those two, so emptying the
 * combos lifts the restriction. Load fills the lists from the open W-2 window's table, and Load,
 * Clear and ResetFilter all go through EmptyLists first. The dialog finishes through done, with
 * idOK to go on or idAbort to cancel.
 */
#include "forms/w2/uStateLocalDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "forms/w2/FmW2.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "platform/Abort.h"
#include "platform/DbStorage.h"
#include "platform/EngineError.h"
#include "platform/Query.h"

TfmStateLocalDialog* fmStateLocalDialog = nullptr;

namespace {

QString FilterText(const QString& text)
{
    return text.trimmed().toUpper();
}

// An upper-case combo of at most `length` characters whose list stays sorted.
QComboBox* FilterCombo(QWidget* parent, const char* name, int length)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(length);
    // textEdited is sent for the user's typing and not for setText, so the correction made inside
    // the handler does not call it again.
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo](const QString& text) {
        if (text == text.toUpper())
            return;
        // setText moves the cursor to the end, so its place is kept and put back; otherwise typing
        // in the middle of the text would jump.
        const int at = combo->lineEdit()->cursorPosition();
        combo->lineEdit()->setText(text.toUpper());
        combo->lineEdit()->setCursorPosition(at);
    });
    return combo;
}

// A value joins its sorted list once, compared without case.
void AddOnce(QComboBox* combo, const QString& value)
{
    // MatchFixedString compares the whole text without case, so "ny" is dropped once "NY" is
    // listed. Blank values never join.
    const QString text = value.trimmed();
    if (text.isEmpty() || combo->findText(text, Qt::MatchFixedString) >= 0)
        return;
    // Finds the first item that is not smaller, which relies on the list being in order already:
    // with CA and NY listed, MD goes in at 1.
    int at = 0;
    while (at < combo->count() && QString::compare(combo->itemText(at), text, Qt::CaseInsensitive) < 0)
        ++at;
    combo->insertItem(at, text);
}

void EmptyCombo(QComboBox* combo)
{
    combo->clear();
    // The filter is read from the edit text, so that is blanked explicitly as well as the list.
    combo->setEditText(QString());
}

QPushButton* FilterButton(QWidget* parent, const char* name, const char* caption, const QRect& place)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take Enter away from OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfmStateLocalDialog::TfmStateLocalDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmStateLocalDialog"));
    setWindowTitle(QStringLiteral("State/Local Reporting Filter"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(420, 190);

    edState = FilterCombo(this, "edState", 2);
    edState->setGeometry(130, 12, 60, 24);
    edLocal = FilterCombo(this, "edLocal", 7);
    edLocal->setGeometry(300, 12, 100, 24);
    auto* stateLabel = new QLabel(QStringLiteral("Reporting &State:"), this);
    stateLabel->setGeometry(12, 14, 116, 20);
    stateLabel->setBuddy(edState);
    auto* localLabel = new QLabel(QStringLiteral("&Locality:"), this);
    localLabel->setGeometry(230, 14, 68, 20);
    localLabel->setBuddy(edLocal);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(12, 46, 396, 92);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus); // the focus stays with the state combo
    Memo1->setPlainText(QStringLiteral("To restrict this session to a specific reporting state and/or locality, \n"
                                       "enter them above.  Otherwise, leave these fields blank.  If desired, \n"
                                       "you can use the \"Load\" button below to fetch an up-to-date list of \n"
                                       "this employer's reporting states and localities."));

    bLoad = FilterButton(this, "bLoad", "Load", {12, 150, 80, 28});
    bClear = FilterButton(this, "bClear", "Clear", {100, 150, 80, 28});
    SetHint(bClear, QStringLiteral("Clears reporting states and localities|"));
    bClear->setEnabled(false);
    bAbort = FilterButton(this, "bAbort", "Cancel", {240, 150, 80, 28});
    SetHint(bAbort, QStringLiteral("Cancels this print session|"));
    bOkay = FilterButton(this, "bOkay", "OK", {328, 150, 80, 28});
    bOkay->setDefault(true);
    // An EAbort stops here, because an exception must not leave a slot and unwind through Qt's
    // event loop.
    connect(bLoad, &QPushButton::clicked, this, [this] {
        try {
            bLoadClick();
        } catch (const EAbort&) {
        }
    });
    connect(bClear, &QPushButton::clicked, this, &TfmStateLocalDialog::bClearClick);
    connect(bAbort, &QPushButton::clicked, this, [this] { done(idAbort); });
    connect(bOkay, &QPushButton::clicked, this, [this] { done(idOK); });
    // Comes last because it touches both combos and the Clear button, which must exist by then.
    EmptyLists();
}

QString TfmStateLocalDialog::FilterState() const
{
    return FilterText(edState->currentText());
}

QString TfmStateLocalDialog::FilterLocality() const
{
    return FilterText(edLocal->currentText());
}

bool TfmStateLocalDialog::MatchesFilter(const QString& state1, const QString& state2, const QString& local1,
                                        const QString& local2) const
{
    const QString fs = FilterState();
    const QString fl = FilterLocality();
    const QString s1 = FilterText(state1), s2 = FilterText(state2);
    const QString l1 = FilterText(local1), l2 = FilterText(local2);
    if (fs.isEmpty() && fl.isEmpty())
        return true;
    if (fl.isEmpty())
        return s1 == fs || s2 == fs;
    if (fs.isEmpty())
        return l1 == fl || l2 == fl;
    return (s1 == fs && l1 == fl) || (s2 == fs && l2 == fl);
}

void TfmStateLocalDialog::ResetFilter()
{
    // Counted here and not in EmptyLists, so Clear and Load do not raise the count.
    ++FResetCount;
    EmptyLists();
}

void TfmStateLocalDialog::EmptyLists()
{
    EmptyCombo(edState);
    EmptyCombo(edLocal);
    bClear->setEnabled(false);
}

void TfmStateLocalDialog::bClearClick()
{
    EmptyLists();
    edState->setFocus();
}

void TfmStateLocalDialog::bLoadClick()
{
    EmptyLists();
    if (!fwW2)
        return;
    TTable& w2 = fwW2->Returns();
    // Qt stacks override cursors, so this one needs exactly one restore, which EndLoad makes on
    // both the normal and the failing path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The table name is the window's own; it is quoted as a name all the same.
        TQuery query(w2.Database());
        // DISTINCT works on the four columns together, so one state can still come back in several
        // rows; AddOnce removes those repeats.
        query.SetSQL(QStringLiteral("SELECT DISTINCT STATE1, LOCAL1, STATE2, LOCAL2 FROM ")
                     + QString::fromUtf8(TDbStorage::Quote(w2.TableName())));
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            AddOnce(edState, query.FieldByName(QStringLiteral("STATE1")).AsString());
            AddOnce(edState, query.FieldByName(QStringLiteral("STATE2")).AsString());
            AddOnce(edLocal, query.FieldByName(QStringLiteral("LOCAL1")).AsString());
            AddOnce(edLocal, query.FieldByName(QStringLiteral("LOCAL2")).AsString());
        }
        query.Close();
    } catch (const std::exception& error) {
        // Runs before the error is reported, so the wait cursor is gone by then. Values added
        // before the failure stay listed. ErrorAbort has to leave by an exception, since a return
        // would run EndLoad a second time.
        EndLoad();
        const auto* database = dynamic_cast<const EDatabaseError*>(&error);
        ErrorAbort(database ? database->Message() : QString::fromLocal8Bit(error.what()));
    }
    EndLoad();
}

void TfmStateLocalDialog::EndLoad()
{
    QApplication::restoreOverrideCursor();
    // The first item put into an empty combo becomes current and fills the edit; without this a
    // Load would set a filter by itself.
    edState->setEditText(QString());
    edLocal->setEditText(QString());
    edState->setFocus();
    bClear->setEnabled(edState->count() > 0 || edLocal->count() > 0);
    if (edState->count() > 0)
        edState->showPopup();
    else if (edLocal->count() > 0)
        edLocal->showPopup();
}

void TfmStateLocalDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() / 4, screen->geometry().height() / 3);
    raise();
    activateWindow();
    // Set at every showing, because the dialog outlives a change of the active client.
    SetHint(bLoad, QStringLiteral("Loads reporting states and localities for client \"") + SessionState().ActiveClientId
                       + QStringLiteral("\"|"));
    edState->setFocus();
    Prompter().Beep(TBeepKind::Default);
}

void TfmStateLocalDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc is the Clear button's, and does nothing while Clear is disabled.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc is used up either way, so it never reaches QDialog, which would close the window.
        if (bClear->isEnabled())
            bClear->click();
        return;
    }
    if (HandleFormKeyPress(this, event, DesktopSettings().EnterIsTab, DesktopSettings().AutoMaticReturn))
        return;
    QDialog::keyPressEvent(event);
}

void TfmStateLocalDialog::reject()
{
    // QDialog's own reject would end with the code Rejected instead of idAbort.
    done(idAbort);
}

#include "moc_uStateLocalDialog.cpp"
