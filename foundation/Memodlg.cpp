/*
 * Edits one note field live: the user's changes go into the record as they are made, so OK only
 * has to save the font, while Cancel has to undo. Setup must run before the first show, which
 * loads the font and text and remembers both, along with whether the record was already in edit.
 * Reset and Cancel go back to that snapshot. Text set from code goes through SetMemoText, so that
 * it does not count as a change.
 */
#include "foundation/Memodlg.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "platform/RegSettings.h"

namespace {

const QString kDefaultRegistryKey = QStringLiteral("PELMMEMODLG");
const QString kMemoSection = QStringLiteral("Memo");
const QStringList kFontSizes = {QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"),
                                QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("24")};

template <class TWidget>
TWidget* Named(TWidget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TMemodg::TMemodg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Memodg"));
    setWindowTitle(QStringLiteral("Notes"));

    Memo = Named(new QPlainTextEdit(this), "Memo");
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    pnBottom = Named(new QWidget(this), "pnBottom");
    lbFontSize = Named(new QLabel(QStringLiteral("&Font Size"), pnBottom), "lbFontSize");
    coFontSize = Named(new QComboBox(pnBottom), "coFontSize");
    coFontSize->addItems(kFontSizes);
    lbFontSize->setBuddy(coFontSize);
    bBold = Named(new QToolButton(pnBottom), "bBold");
    bBold->setText(QStringLiteral("B"));
    bBold->setCheckable(true);
    QFont boldFont = bBold->font();
    boldFont.setBold(true);
    bBold->setFont(boldFont);
    bReset = Named(new QPushButton(QStringLiteral("&Reset"), pnBottom), "bReset");
    bHelp = Named(new QPushButton(QStringLiteral("&Help"), pnBottom), "bHelp");
    bOkay = Named(new QPushButton(QStringLiteral("OK"), pnBottom), "bOkay");
    bCancel = Named(new QPushButton(QStringLiteral("Cancel"), pnBottom), "bCancel");
    // Push buttons in a dialog are auto-default otherwise, and Enter could press one of them.
    for (QPushButton* button : {bReset, bHelp, bOkay, bCancel})
        button->setAutoDefault(false);

    auto* bottom = new QHBoxLayout(pnBottom);
    bottom->addWidget(lbFontSize);
    bottom->addWidget(coFontSize);
    bottom->addWidget(bBold);
    bottom->addStretch();
    for (QPushButton* button : {bReset, bHelp, bOkay, bCancel})
        bottom->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo, 1);
    layout->addWidget(pnBottom);

    // On a 1920 by 1080 screen the window opens at 1536 by 540 and cannot be made smaller.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size(screen->geometry().width() * 4 / 5, screen->geometry().height() / 2);
        setMinimumSize(size);
        resize(size);
    }

    connect(coFontSize, &QComboBox::currentIndexChanged, this, &TMemodg::coFontSizeChange);
    connect(bBold, &QToolButton::clicked, this, &TMemodg::bBoldClick);
    connect(Memo, &QPlainTextEdit::textChanged, this, &TMemodg::MemoChange);
    connect(bReset, &QPushButton::clicked, this, &TMemodg::bResetClick);
    connect(bOkay, &QPushButton::clicked, this, &TMemodg::bOkayClick);
    connect(bCancel, &QPushButton::clicked, this, &TMemodg::reject);
}

void TMemodg::Setup(const QString& regIniFile, const QString& caption, int helpContext,
                    TNoteSource* dataSource, const QString& noteField, bool readOnly)
{
    FRegIniFile = regIniFile;
    if (!caption.isEmpty())
        setWindowTitle(caption);
    FHelpContext = helpContext;
    FDataSource = dataSource;
    FNoteField = noteField;
    // Without a source there is nothing to write to, so the window turns read-only whatever the
    // caller asked.
    FReadOnly = readOnly || !dataSource;
}

void TMemodg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
        bOkay->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMemodg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get more than one show event; loading again would overwrite the snapshot and
    // the text being edited.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

QString TMemodg::RegistryKey() const
{
    return FRegIniFile.isEmpty() ? kDefaultRegistryKey : FRegIniFile;
}

void TMemodg::FormShow()
{
    const RegSettings settings(RegistryKey());
    TFontChoice font;
    font.Size = settings.ReadString(kMemoSection, QStringLiteral("FontSize"), kFontSizes.front());
    // The stored size must be one of the listed ones: a stored "9" falls back to "8".
    if (!kFontSizes.contains(font.Size))
        font.Size = kFontSizes.front();
    font.Bold = settings.ReadBool(kMemoSection, QStringLiteral("FontBold"), false);
    FInitialFont = font;
    ApplyFont(font);

    if (FReadOnly)
        setWindowTitle(windowTitle() + QStringLiteral(" (Read Only)"));
    Memo->setReadOnly(FReadOnly);
    FSavedText = FDataSource ? FDataSource->FieldText(FNoteField) : QString();
    // Read before any typing can start an edit; DropChanges uses it to tell the caller's edit from
    // one begun here.
    FWasEditing = FDataSource && FDataSource->IsEditing();
    SetMemoText(FSavedText);
    FChanged = false;
    bReset->setEnabled(false);
    SetHint(bReset, QStringLiteral("Reset changes...|"));
    bHelp->setEnabled(FHelpContext != 0);
    Memo->setFocus();
}

// Brings the controls and the memo in line with one font. Changing the index fires
// coFontSizeChange, which calls back here with the bold button's old state; the outer call carries
// on afterwards and sets the final weight. setChecked does not emit clicked, so bBoldClick stays
// out of it.
void TMemodg::ApplyFont(const TFontChoice& font)
{
    coFontSize->setCurrentIndex(qMax(0, kFontSizes.indexOf(font.Size)));
    bBold->setChecked(font.Bold);
    QFont memoFont = Memo->font();
    memoFont.setPointSize(font.Size.toInt());
    memoFont.setBold(font.Bold);
    Memo->setFont(memoFont);
    SetHint(bBold, font.Bold ? QStringLiteral("Turn BOLD off|") : QStringLiteral("Turn BOLD on|"));
}

TMemodg::TFontChoice TMemodg::CurrentFont() const
{
    return {coFontSize->currentText(), bBold->isChecked()};
}

// The text shown without counting it as the preparer's change.
void TMemodg::SetMemoText(const QString& text)
{
    // Blocking the memo's signals keeps MemoChange from running, which could put the record in
    // edit and mark a change. The earlier block state is restored rather than simply cleared.
    const bool blocked = Memo->blockSignals(true);
    Memo->setPlainText(text);
    Memo->document()->setModified(false);
    Memo->blockSignals(blocked);
}

void TMemodg::coFontSizeChange()
{
    ApplyFont(CurrentFont());
}

void TMemodg::bBoldClick()
{
    ApplyFont(CurrentFont());
}

void TMemodg::MemoChange()
{
    if (FReadOnly || !FDataSource)
        return;
    // Typing into a browsed record puts it in edit, as a data-aware memo does.
    if (!FDataSource->IsEditing() && !FDataSource->BeginEdit()) {
        // The edit was refused, so the typed text is replaced by what the record still holds.
        SetMemoText(FDataSource->FieldText(FNoteField));
        return;
    }
    FDataSource->SetFieldText(FNoteField, Memo->toPlainText());
    FChanged = true;
    // Undoing back to the loaded text clears the modified flag, which turns Reset off again.
    bReset->setEnabled(Memo->document()->isModified());
}

void TMemodg::bResetClick()
{
    if (!ConfirmQuestion(QStringLiteral("Reset changes!\r\nAre you sure")) || FReadOnly)
        return;
    SetMemoText(FSavedText);
    // The record stays in edit after a reset; only its text goes back.
    if (FDataSource && FDataSource->IsEditing())
        FDataSource->SetFieldText(FNoteField, FSavedText);
    ApplyFont(FInitialFont);
    FChanged = false;
    bReset->setEnabled(false);
}

void TMemodg::bOkayClick()
{
    const TFontChoice font = CurrentFont();
    // The note is already in the record, so only a changed font is left to save.
    if (!(font == FInitialFont)) {
        RegSettings settings(RegistryKey());
        settings.WriteString(kMemoSection, QStringLiteral("FontSize"), font.Size);
        settings.WriteBool(kMemoSection, QStringLiteral("FontBold"), font.Bold);
    }
    accept();
}

void TMemodg::reject()
{
    // A new font size or weight alone also brings up the question.
    const bool changed = FChanged || !(CurrentFont() == FInitialFont);
    if (changed && !ConfirmCancelChanges()) {
        Memo->setFocus();
        return;
    }
    DropChanges();
    QDialog::reject();
}

// Puts the record and the font back as they were when the window opened.
void TMemodg::DropChanges()
{
    // The text goes back first because the caller's own edit is not cancelled and would otherwise
    // keep the typed note.
    if (!FReadOnly && FDataSource && FDataSource->IsEditing()) {
        FDataSource->SetFieldText(FNoteField, FSavedText);
        // An edit this window started is cancelled; the caller's own edit stays.
        if (!FWasEditing)
            FDataSource->CancelEdit();
    }
    ApplyFont(FInitialFont);
}

#include "moc_Memodlg.cpp"
