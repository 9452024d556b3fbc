// The template's smaller commands that find, order and guard returns: Locate
// with its persisted search index, the correction locator, Order By, Locate
// Filers, the form password and lock, notes, W-9 status, User Information,
// "What's this?" and Print Window.
#include "frame/fmFormTemplate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "clients/LocCliSupport.h"
#include "foundation/DBControls.h"
#include "foundation/LookupDialog.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Memodlg.h"
#include "foundation/Pelm.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "frame/FormWindows.h"
#include "frame/ReturnRules.h"
#include "platform/Abort.h"
#include "platform/EngineError.h"

namespace {

constexpr int kLocateHelpTopic = 624;
constexpr int kLocateNotesHelpContext = 137;

// The controls that explain themselves through "What's this?".
constexpr std::pair<const char*, int> kLocateHelpContexts[] = {
    {"chVoid", 189},    {"chCorrectedG", 211}, {"chCorrectedC", 212}, {"chPrinted", 191},
    {"chMag", 618},     {"chSummary", 619},    {"coCFSP", 806},       {"coTINType", 199},
    {"edNameControl", 193}, {"chForeign", 390}, {"edDP", 893},        {"chSecondTINNotice", 195},
};

// Makes one flat button. The given width is a minimum: a caption that needs more room widens the
// button, and a shorter one does not narrow it.
QToolButton* LocateButton(QWidget* parent, const char* name, const QString& text, const QString& hint, QRect place)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setAutoRaise(true);
    // Clicking the button leaves the focus in the box the user was in.
    button->setFocusPolicy(Qt::NoFocus);
    place.setWidth(std::max(place.width(), button->sizeHint().width()));
    button->setGeometry(place);
    if (!hint.isEmpty())
        SetHint(button, hint);
    return button;
}

} // namespace

// ---- Building ---------------------------------------------------------------------------------------

void TFormTemplate::BuildRecordButtons()
{
    // The bottom row is 22 high and starts 26 above the lower edge, which leaves a margin of 4,
    // the same as at the right.
    const int right = width() - 4;
    const int bottom = height() - 26;
    bLocateFilers = LocateButton(this, "bLocateFilers", QStringLiteral("?"),
                                 QStringLiteral("Find all filers who issued a return to this recipient|"),
                                 QRect(104, 4, 22, 20));
    const TFormIdentity& identity = FDescription.Identity;
    sbW9 = LocateButton(this, "sbW9", QLatin1String(identity.W9Form ? identity.W9Form : ""),
                        QLatin1String(identity.W9Hint), QRect(right - 34, bottom, 34, 22));
    // Set before the row is laid out below, because the loop passes over a hidden button and gives
    // its place to the next one.
    sbW9->setVisible(identity.W9Form != nullptr);
    // The notes button shows its picture beside its caption.
    sbNotes = LocateButton(this, "sbNotes", QStringLiteral("Notes"), QStringLiteral("Notes|"),
                           QRect(right - 80, bottom, 44, 22));
    sbNotes->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbLock = LocateButton(this, "sbLock", QStringLiteral("Lock"), QString(), QRect(right - 122, bottom, 40, 22));
    // Right to left from the window's edge, each as wide as its text needs.
    int left = right + 2;
    for (QToolButton* button : {sbW9, sbNotes, sbLock}) {
        if (button->isHidden())
            continue;
        // Measured again, since the notes button changed its style after LocateButton had sized
        // it.
        const int wide = std::max(button->width(), button->sizeHint().width());
        // The start at right + 2 cancels the first gap. With right at 596, a button 34 wide goes
        // to 562 and ends at 596; the next, 44 wide, goes to 516 and ends at 560, 2 short of its
        // neighbour.
        left -= wide + 2;
        button->setGeometry(left, bottom, wide, button->height());
    }
    Locator = LocateButton(this, "Locator", QStringLiteral(">"), QString(), QRect(246, 142, 20, 18));
    Locator->setCursor(Qt::PointingHandCursor);
    // Hidden until UpdateLocatorVisibility finds a new return of a correction client.
    Locator->hide();
    BuildLocateDialog();

    popupHelp = new QMenu(this);
    popupHelp->setObjectName(QStringLiteral("popupHelp"));
    QAction* whatsThis = popupHelp->addAction(QStringLiteral("What's this?"));
    whatsThis->setObjectName(QLatin1String(FDescription.Entry.HelpPopupItem));
    connect(whatsThis, &QAction::triggered, this, &TFormTemplate::popupHelpWhatsThisClick);
    // A form that lacks one of these controls passes over it. The number is kept as a property on
    // the control, where ShowHelpPopup and popupHelpWhatsThisClick read it back.
    for (const auto& [name, context] : kLocateHelpContexts)
        if (QWidget* control = Control(QLatin1String(name)))
            control->setProperty("helpContext", context);
}

// A right-click on a control that explains itself: it takes the focus, so
// "What's this?" explains the control that was clicked.
bool TFormTemplate::ShowHelpPopup(QWidget* control, const QPoint& globalPos)
{
    // A control without the property reads as 0 and gets no popup; false leaves the click to the
    // caller.
    if (!popupHelp || control->property("helpContext").toInt() == 0)
        return false;
    control->setFocus(Qt::MouseFocusReason);
    popupHelp->popup(globalPos);
    return true;
}

// The dialog is built once and used again for each Locate. It works on txShadow, a second view of
// the table, so searching and scrolling in it do not move the window's own record.
void TFormTemplate::BuildLocateDialog()
{
    std::vector<TLookupColumn> columns;
    for (const TLocateColumn& column : LocateColumnsOf(FDescription))
        columns.push_back({QLatin1String(column.Field), column.Width, QLatin1String(column.Title), column.Check,
                           QLatin1String(column.DateFormat)});
    LocateDialog = std::make_unique<TLookupDialog>(txShadow, std::move(columns), true, QStringLiteral("LocateDialog"),
                                                   this);
    LocateDialog->setWindowTitle(QStringLiteral("Search"));
    LocateDialog->SetCheckBoxesOnly(true);
    LocateDialog->UserButton1->setText(QStringLiteral("&Edit"));
    LocateDialog->UserButton2->setText(QStringLiteral("&Help"));
    LocateDialog->OnInitDialog = [](TLookupDialog& dialog) {
        dialog.Grid->horizontalHeader()->setSectionsClickable(true);
    };
    LocateDialog->OnPerformCustomSearch = [this](TLookupDialog&, const QString& text) {
        try {
            // Some forms are marked to ignore a database error raised by the search text; for them
            // the search simply has no effect. For the others the error goes on to the caller.
            txShadow.FindNearest({text});
        } catch (const EDatabaseError&) {
            if (!FDescription.Locate.NearestErrorsIgnored)
                throw;
        }
    };
    LocateDialog->OnUserButton1Click = [this](TLookupDialog& dialog) {
        // Accepting alone means "go to this row". The property adds "and start editing", which
        // muMainFileLocateClick reads after the dialog has closed.
        dialog.setProperty("editChosen", true);
        dialog.accept();
    };
    LocateDialog->OnUserButton2Click = [this](TLookupDialog&) {
        // ShowHelpTopic can be unset; the button then does nothing.
        if (ShowHelpTopic)
            ShowHelpTopic(kLocateHelpTopic);
    };
    LocateDialog->OnCloseDialog = [this](TLookupDialog&) {
        // A mark toggled in the grid can leave the shadow in Edit. It is posted here, before
        // muMainFileLocateClick closes the shadow.
        if (txShadow.Active() && txShadow.State() == TDataSetState::Edit)
            txShadow.Post();
        SetLocating(false);
    };
}

// ---- Locate -----------------------------------------------------------------------------------------

void TFormTemplate::muMainFileLocateClick()
{
    if (!txForm.Active())
        return;
    // The shadow is closed, pointed at the window's present table and opened again, so a table
    // name left from an earlier search is not reused.
    if (txShadow.Active())
        txShadow.Close();
    txShadow.SetTableName(txForm.TableName());
    // A table that is read-only in the window is read-only in the search grid as well, so marks
    // cannot be changed there.
    txShadow.SetReadOnly(txForm.ReadOnly());
    txShadow.SetIndexName(QStringLiteral("IX_DEFAULT"));
    txShadow.Open();
    // The first search starts in the window's own order; later ones start in the order the last
    // search ended with.
    if (FLocateIndex.isEmpty())
        SetLocateIndex(txForm.IndexName());
    const bool hints = HintSettings().HintsEnabled;
    bool chosen = false;
    int counter = 0;
    // The dialog object outlives each run, so an Edit choice from the last time has to be cleared.
    LocateDialog->setProperty("editChosen", false);
    // The shared ending for a normal return and for an exception. It puts the hint setting back,
    // keeps the search order, reads the chosen key and closes the shadow, in that order, because
    // the index name and the key come from the open shadow.
    const auto finish = [&] {
        SetLocating(false);
        HintSettings().HintsEnabled = hints;
        if (txShadow.Active()) {
            SetLocateIndex(txShadow.IndexName());
            // The counter stays 0 after a cancelled dialog or in an empty table, and 0 means that
            // the window is not moved.
            if (chosen && !txShadow.IsEmpty())
                counter = txShadow.FieldByName(QStringLiteral("Counter")).AsInteger();
            txShadow.Close();
        }
        UpdateNavButtons();
    };
    try {
        try {
            // If this fails, the IX_DEFAULT set before opening stays in force.
            txShadow.SetIndexName(FLocateIndex);
        } catch (const EDatabaseError&) {
            // A stored index this table does not have: natural order.
        }
        // The search-by choice shows the stored index without re-ordering.
        for (int column = 0; column < int(LocateDialog->Columns().size()); ++column)
            if (LocateDialog->IndexNameOf(column) == txShadow.IndexName()) {
                // The loop does not stop at a match, so when two columns share an index the last
                // of them is shown. The blocker covers only this one assignment.
                const QSignalBlocker blocker(LocateDialog->SearchByBox);
                LocateDialog->SearchByBox->setCurrentIndex(column);
            }
        // Hints are off only while the dialog is up; finish puts back the value saved above.
        HintSettings().HintsEnabled = false;
        SetLocating(true);
        chosen = LocateDialog->Execute();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // Marks toggled in the grid belong to rows the window shows.
    if (txForm.State() == TDataSetState::Browse)
        txForm.Refresh();
    // Moves the window after the refresh, so that it looks for the chosen row in up-to-date data.
    if (chosen && counter > 0)
        LocateDialogSyncDataSets(counter);
    // Needs the window to be on the chosen row already, so it comes after the move.
    if (chosen && LocateDialog->property("editChosen").toBool())
        FocusFirstAmountBox();
}

void TFormTemplate::LocateDialogSyncDataSets(int counter)
{
    const QString order = txForm.IndexName();
    try {
        // FindKey compares with the key of the active index, so the counter can be looked up only
        // in IX_DEFAULT. The window's own order is put back afterwards, on the error path too.
        txForm.SetIndexName(QStringLiteral("IX_DEFAULT"));
        txForm.FindKey({counter});
        txForm.SetIndexName(order);
    } catch (const EDatabaseError&) {
        // The window stays where it was.
        if (txForm.IndexName() != order)
            txForm.SetIndexName(order);
    }
}

void TFormTemplate::FocusFirstAmountBox()
{
    // A form without one keeps the focus where it is, past a box that is no stop.
    const char* first = FDescription.Identity.FirstAmountBox;
    // A form that names a box it does not have gets a null control here, and the focus is left
    // alone.
    QWidget* control = first ? Control(QLatin1String(first)) : QApplication::focusWidget();
    // A box released from the tab order hands the focus on to the next stop.
    for (int guard = 0; control && guard < 200 && !(control->focusPolicy() & Qt::TabFocus); ++guard)
        control = control->nextInFocusChain();
    if (control)
        control->setFocus(Qt::TabFocusReason);
}

// ---- Correction locator -----------------------------------------------------------------------------

void TFormTemplate::UpdateLocatorVisibility()
{
    // The button is made by BuildRecordButtons; a call before that has nothing to show.
    if (!Locator)
        return;
    // All of these must hold: a new return is being entered, the client has a SourceId and it is a
    // correction client. Browsing an existing return of the same client hides the button again.
    const bool visible = txForm.Active() && txForm.State() == TDataSetState::Insert
                         && IsNotBlank(TReturnRules::ClientText(QStringLiteral("SourceId")))
                         && TReturnRules::CorrectionClient();
    Locator->setVisible(visible);
    SetHint(Locator, LoadStr(1047));
}

void TFormTemplate::LocatorClick()
{
    // An abort in here skips the focus change below and ends quietly in the guarded slot set up by
    // ConnectRecordCommands.
    RunCorrectionLocate();
    QWidget* tin = Control(QStringLiteral("edTIN"));
    if (tin && tin->isEnabled())
        tin->setFocus();
}

// ---- Order By ---------------------------------------------------------------------------------------

void TFormTemplate::OrderBy(const QString& indexName)
{
    // A new order is taken only while browsing, so a pending insert or edit is not disturbed by
    // the index change.
    if (!Browsing())
        return;
    txForm.SetIndexName(indexName);
    // The same record can be first in one order and in the middle of another, so the buttons are
    // worked out again.
    UpdateNavButtons();
}

// ---- Locate Filers, password and lock ---------------------------------------------------------------

void TFormTemplate::bLocateFilersClick()
{
    // An empty table has no record to take the TIN from. Which field holds it differs by form, so
    // the name comes from the description.
    if (txForm.Active() && !txForm.IsEmpty())
        LocateFilers(txForm.FieldByName(QLatin1String(FDescription.Rules.TinField)).AsString());
}

void TFormTemplate::muMainSecuritySetPasswordClick()
{
    ChangeFormPassword([this] { SetFormPassword(); });
}

void TFormTemplate::muMainSecurityClearPasswordClick()
{
    ChangeFormPassword([this] { ClearFormPassword(); });
}

// The mode icon shows the padlock as soon as the password is set, and drops it when cleared.
void TFormTemplate::ChangeFormPassword(const std::function<void()>& change)
{
    RefreshFilerHeader();
    change();
    // Read back from the client's data and not concluded from the command that ran, so a password
    // change that was given up still shows the true state.
    if (txForm.Active())
        SetPasswordProtected(IsNotBlank(TReturnRules::ClientText(FormPasswordField(Tag()))));
    PaintBox->update();
}

void TFormTemplate::sbLockButtonClick()
{
    RefreshFilerHeader();
    // The lock changes first; the controls and the button then follow what the table says.
    sbLockClick();
    FBinder->RefreshControls();
    ShowLockState();
}

void TFormTemplate::ShowLockState()
{
    if (!sbLock)
        return;
    // A closed table counts as unlocked, whatever its read-only setting.
    const bool locked = txForm.Active() && txForm.ReadOnly();
    sbLock->setText(locked ? QStringLiteral("Locked") : QStringLiteral("Lock"));
    sbLock->setProperty("imageIndex", locked ? 83 : 84);
    SetHint(sbLock, locked ? QStringLiteral("File is locked~(click to unlock)|")
                           : QStringLiteral("File is unlocked~(click to lock)|"));
}

// ---- Notes and W-9 ----------------------------------------------------------------------------------

void TFormTemplate::sbNotesClick()
{
    // A note needs a record to belong to. In an empty table that is only the one being entered.
    if (!txForm.Active() || (txForm.IsEmpty() && !Editing()))
        return;
    // Taken before the dialog opens, to tell afterwards whether the note started the edit or an
    // edit was already under way.
    const TDataSetState before = txForm.State();
    // A blank name gives an empty title and not "Notes for" with nothing behind it.
    const QString name = txForm.FieldByName(QLatin1String(FDescription.Rules.NameField)).AsString().trimmed();
    TTableNoteSource source(txForm);
    TMemodg window(this);
    window.Setup(QStringLiteral("FORMWELL"), name.isEmpty() ? QString() : QStringLiteral("Notes for ") + name,
                 kLocateNotesHelpContext, &source, QStringLiteral("Notes"), txForm.ReadOnly());
    // The dialog's result is not looked at; the table's state below shows whether there is
    // something to save.
    Prompter().RunDialog(window);
    // A note changed on a browsed return is saved at once; a pending edit keeps it.
    if (before == TDataSetState::Browse && txForm.State() == TDataSetState::Edit)
        txForm.Post();
}

void TFormTemplate::sbNotesMouseEnter()
{
    // Worked out each time the mouse enters, so the hint fits the record shown at that moment.
    const bool hasNotes = txForm.Active() && !txForm.IsEmpty()
                          && IsNotBlank(txForm.FieldByName(QStringLiteral("Notes")).AsString());
    SetHint(sbNotes, (hasNotes ? QStringLiteral("See Notes...") : QStringLiteral("Notes...")) + u'|');
}

void TFormTemplate::ShowNotesGlyph(int image)
{
    // The picture in use is remembered as a property, so a call with the same number does not make
    // the icon again.
    if (!sbNotes || sbNotes->property("imageIndex").toInt() == image)
        return;
    sbNotes->setProperty("imageIndex", image);
    sbNotes->setIcon(MenuGlyph(image));
}

// Takes both an invalid date and 30 December 1899 as "not known"; the latter is day zero of
// Delphi's date type, which an empty date can turn into. For form W-9 and 5 March 2024 the text is
// "Form W-9 was printed on 03/05/2024".
QString W9StatusText(const QString& form, const QDate& printed)
{
    return printed.isValid() && printed != QDate(1899, 12, 30)
               ? QStringLiteral("Form ") + form + QStringLiteral(" was printed on ")
                     + printed.toString(QStringLiteral("MM/dd/yyyy"))
               : QStringLiteral("Date ") + form + QStringLiteral(" was printed is unknown");
}

void TFormTemplate::sbW9Click()
{
    const char* form = FDescription.Identity.W9Form;
    if (!form)
        return;
    // Starts out invalid, so a closed or empty table reports the date as unknown.
    QDate printed;
    if (txForm.Active() && !txForm.IsEmpty())
        printed = txForm.FieldByName(QStringLiteral("W9Date")).AsDate();
    if (auto* main = MainWindow())
        main->ShowNotification(QLatin1String(form) + QStringLiteral(" Status"), W9StatusText(QLatin1String(form), printed));
}

// ---- What's this? -----------------------------------------------------------------------------------

void TFormTemplate::popupHelpWhatsThisClick()
{
    // Relies on ShowHelpPopup having moved the focus to the clicked control before the menu
    // opened. With no focus, or a control without a help number, nothing is shown.
    QWidget* focused = QApplication::focusWidget();
    const int context = focused ? focused->property("helpContext").toInt() : 0;
    if (context != 0 && ShowHelpTopic)
        ShowHelpTopic(context);
}

// ---- Connections ------------------------------------------------------------------------------------

void TFormTemplate::ConnectRecordCommands()
{
    // BuildMenus and BuildRecordButtons must have run by now: a menu item that is not there yet
    // would be passed over without a word, and the button pointers are used directly.
    ConnectItem("muMainFileLocate", &TFormTemplate::muMainFileLocateClick);
    ConnectItem("muMainFileUserInformation", &TFormTemplate::muMainFileUserInformationClick);
    ConnectItem("muMainSecuritySetPassword", &TFormTemplate::muMainSecuritySetPasswordClick);
    ConnectItem("muMainSecurityClearPassword", &TFormTemplate::muMainSecurityClearPasswordClick);
    ConnectItem("muMainToolsPrintWindow", &TFormTemplate::muMainToolsPrintWindowClick);
    // Covers the items that are in the menu now; one added later would not be connected. The index
    // name is read from the item when it is chosen.
    for (QAction* item : muMainOrderBy->actions())
        connect(item, &QAction::triggered, this, [this, item] { OrderBy(item->data().toString()); });
    // An abort inside a button's command means "stop here" and is dropped; other exceptions go on.
    // The handler is captured by value because the connection outlives this function.
    const auto guarded = [this](QToolButton* button, void (TFormTemplate::*handler)()) {
        connect(button, &QToolButton::clicked, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (const EAbort&) {
            }
        });
    };
    guarded(bLocateFilers, &TFormTemplate::bLocateFilersClick);
    guarded(sbLock, &TFormTemplate::sbLockButtonClick);
    guarded(sbNotes, &TFormTemplate::sbNotesClick);
    guarded(sbW9, &TFormTemplate::sbW9Click);
    guarded(Locator, &TFormTemplate::LocatorClick);
}
