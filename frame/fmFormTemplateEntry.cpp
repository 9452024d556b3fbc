// The template's entry controls: exclusive marks, the foreign-address layout,
// F6 in the City box, CFSP from the state, refused codes and the recipient
// lookup; and the window's KeyPreview, which sees every key first.
#include "frame/fmFormTemplate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSet>
#include <QToolButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"
#include "frame/FormDates.h"
#include "frame/StateCombo.h"
#include "platform/Abort.h"

namespace {

// The box of the payer, or the label of the form's payer state id: a click there edits the filer.
bool FormTemplateIsPayerBox(const TFormDescription& form, const QString& name)
{
    // The match is by object name, so renaming one of these controls in the form would silently
    // turn off its click.
    return name == u"memoClientInformation" || name == u"lbTelephone" || name == u"pnPayerInformation"
           || name == u"dbtextClientRTN" || IsPayerStateLabel(form, name);
}

// A click in a memo lands on its viewport: the box clicked is the memo.
QWidget* FormTemplateClickedBox(QWidget* widget)
{
    // Other children of a scroll area, such as its scroll bars, fail the viewport test and are
    // returned unchanged, as is a widget without a parent.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : widget;
}

bool FormTemplateIsListed(std::span<const char* const> names, const QString& name)
{
    // Compares text, not pointers. An empty list gives false.
    return std::any_of(names.begin(), names.end(), [&name](const char* listed) { return name == QLatin1String(listed); });
}

constexpr const char* kFormTemplateRecipientHidden[] = {"pnState", "pnZipCode", "pnZipExt", "edDP"};
// A foreign line is kept in Street3 and the domestic city in City, so switching the layout changes
// the field being edited and does not overwrite the other one.
constexpr TAddressBlock kFormTemplateRecipientBlock{"pnCity", "edCity", "City", "Street3", "City",
                                                    "pnStreetAddress", "edStreet", kFormTemplateRecipientHidden};

// The recipient's block first, then the form's further blocks.
std::vector<const TAddressBlock*> FormTemplateCityLines(const TFormDescription& form)
{
    // The vector holds pointers into the form's description and may be used only while that
    // description lives.
    std::vector<const TAddressBlock*> blocks{&kFormTemplateRecipientBlock};
    for (const TAddressBlock& block : form.Address.MoreBlocks)
        blocks.push_back(&block);
    return blocks;
}

} // namespace

void TFormTemplate::ConnectEntryControls()
{
    // The slots keep references to the pair, so both spans must refer to storage that outlives the
    // connections. They listen to clicked, which Qt does not emit for setChecked, so a mark set by
    // code does not clear its partner.
    const auto connectPairs = [this](std::span<const TExclusivePair> pairs) {
        for (const TExclusivePair& pair : pairs) {
            if (auto* first = Control<QCheckBox>(QLatin1String(pair.First)))
                connect(first, &QCheckBox::clicked, this, [this, &pair] { ExclusiveMarkClick(pair, true); });
            if (auto* second = Control<QCheckBox>(QLatin1String(pair.Second)))
                connect(second, &QCheckBox::clicked, this, [this, &pair] { ExclusiveMarkClick(pair, false); });
        }
    };
    connectPairs(CorrectionMarkPair());
    connectPairs(FDescription.Entry.ExclusivePairs);
    // Group and mark are captured by reference too. ExclusiveGroupClick relies on it, because it
    // tells the clicked mark from the others by address.
    for (const TExclusiveGroup& group : FDescription.Entry.ExclusiveGroups)
        for (const TExclusiveMark& mark : group.Marks)
            if (auto* box = Control<QCheckBox>(QLatin1String(mark.Control)))
                connect(box, &QCheckBox::clicked, this, [this, &group, &mark] { ExclusiveGroupClick(group, mark); });
    // A data-aware box also "clicks" when the shown row changes.
    if (auto* foreign = Control<QCheckBox>(QStringLiteral("chForeign"))) {
        // toggled follows the row as well as the user, so the address layout changes when the
        // window moves from a domestic to a foreign return.
        connect(foreign, &QCheckBox::toggled, this, &TFormTemplate::chForeignClick);
        // A click while browsing edits the row only after the box toggled: the focus follows then.
        if (FDescription.Address.Foreign == TForeignAddress::SwappedSets)
            connect(foreign, &QCheckBox::clicked, this, &TFormTemplate::chForeignClick);
    }
    if (auto* state = Control<TDBLookupCombo>(QStringLiteral("coState")))
        connect(state, &TDBLookupCombo::Changed, this, &TFormTemplate::coStateChange);
    // Finds the combos that exist now; one created after this call would not be connected.
    for (TStateCombo* combo : findChildren<TStateCombo*>())
        connect(combo, &TStateCombo::NotInList, this, [this, combo] { coStateNotInList(combo); });
}

bool TFormTemplate::KeepsTabStop(const QWidget* control) const
{
    // Without a list of releasable stops the answer is false for every control. With a list, the
    // controls outside it keep their stop: given a list of just edStreet, edStreet yields false
    // and edCity true.
    const auto releasable = FDescription.Entry.ReleasableTabStops;
    return !releasable.empty() && control && !FormTemplateIsListed(releasable, control->objectName());
}

void TFormTemplate::WatchControls()
{
    // The search goes through nested children, but a control created later is not watched until
    // this runs again.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
        // Without tracking, Qt sends mouse moves only while a button is down, and ControlHovered
        // would miss plain hovering over panels and combos.
        if (qobject_cast<TTaxPanel*>(child) || qobject_cast<QComboBox*>(child))
            child->setMouseTracking(true);
    }
    // The window filters itself as well, which is how a key is seen when no child has the focus.
    // An unused key from a child can therefore arrive twice; FKeyHandledBelow in eventFilter sorts
    // that out.
    installEventFilter(this);
}

void TFormTemplate::PaintFocusColours(QWidget* now)
{
    // The guarded pointers turn null when a panel is destroyed. With now null, the remaining
    // panels go white.
    for (const QPointer<TTaxPanel>& panel : std::as_const(FFocusColourBoxes))
        if (panel)
            panel->SetColor(now && panel->isAncestorOf(now) ? palette().color(QPalette::Button) : QColor(Qt::white));
}

void TFormTemplate::UnderlineFocusedMarks(QWidget* now)
{
    for (const char* name : FDescription.Entry.FocusUnderlines) {
        QWidget* mark = Control(QLatin1String(name));
        // The parent is needed for the unfocused colour, which is read from its palette so that
        // the mark blends in with its surroundings again.
        if (!mark || !mark->parentWidget())
            continue;
        const bool focused = mark == now;
        QFont font = mark->font();
        font.setUnderline(focused);
        mark->setFont(font);
        QPalette colours = mark->palette();
        colours.setColor(QPalette::WindowText,
                         focused ? QColor(Qt::black) : mark->parentWidget()->palette().color(QPalette::WindowText));
        mark->setPalette(colours);
    }
}

void TFormTemplate::ShowHintCaptions(QWidget* now)
{
    // A cue also holds when the focus is in a child of its control, such as the line edit inside a
    // combo.
    const auto holds = [this, now](const THintCaption& cue) {
        QWidget* control = Control(QLatin1String(cue.Control));
        return now && control && (now == control || control->isAncestorOf(now));
    };
    // A panel shows the hint of its focused control, else its own caption in
    // black; a panel whose cues keep the colour keeps the form's.
    QHash<QString, const THintCaption*> shown;
    QSet<QString> keepColour;
    QHash<QString, QString> left; // a panel's caption once its hint has been shown
    for (const THintCaption& cue : FDescription.Entry.HintCaptions) {
        // Several cues may share a panel, and the one holding the focus must win whatever the
        // order. With cues A and B and the focus in B, A enters null and B replaces it; with the
        // focus in A, B finds the panel listed and leaves A's hint.
        if (holds(cue) || !shown.contains(QLatin1String(cue.Panel)))
            shown.insert(QLatin1String(cue.Panel), holds(cue) ? &cue : nullptr);
        if (cue.KeepColour)
            keepColour.insert(QLatin1String(cue.Panel));
        if (cue.Left)
            left.insert(QLatin1String(cue.Panel), QLatin1String(cue.Left));
    }
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        auto* panel = Control<TTaxPanel>(it.key());
        if (!panel)
            continue;
        const THintCaption* cue = it.value();
        if (!keepColour.contains(it.key())) {
            QPalette colours = panel->palette();
            colours.setColor(QPalette::WindowText, cue ? QColor(Qt::red) : QColor(Qt::black));
            panel->setPalette(colours);
        }
        // Remembered beyond this call: once a panel has shown a hint, its Left caption replaces
        // the design caption whenever no cue holds.
        if (cue)
            FHintedPanels.insert(it.key());
        const bool hinted = FHintedPanels.contains(it.key()) && left.contains(it.key());
        // The order of choice is the current hint, then the Left caption of a panel hinted before,
        // then the design caption.
        panel->SetCaption(cue ? QLatin1String(cue->Hint) : hinted ? left.value(it.key()) : FDesignCaptions.value(it.key()));
    }
}

bool TFormTemplate::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // isAncestorOf is false across window borders, so events of a popup or dialog opened from here
    // go straight to the base class.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return TTaxChild::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key reaches the focused control after the window saw it; it is
        // seen once, where it was sent, also when it then comes up unused.
        if (widget == this && std::exchange(FKeyHandledBelow, nullptr) == event)
            break;
        QWidget* focused = QApplication::focusWidget();
        // A key is handled at the focused widget, or at the window if the focus is not on one of
        // its children. A panel that merely receives the unused key on its way up is passed over.
        const bool sentHere = widget == focused || (widget == this && !(focused && isAncestorOf(focused)));
        if (!sentHere)
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        try {
            // Shortcuts come before the form's own key handling; one that runs consumes the key.
            if (RunShortcut(QKeySequence(key->keyCombination())))
                return true;
            // Each address block has its own city box, so F6 works in the further blocks too. The
            // key is not consumed here and still goes through the form's handling.
            if (key->key() == Qt::Key_F6 && FDescription.Address.Foreign == TForeignAddress::CityLine)
                for (const TAddressBlock* block : FormTemplateCityLines(FDescription))
                    if (widget->objectName() == QLatin1String(block->CityEdit))
                        edCityKeyDown(widget);
            // A list (or the edit of a typed-in list) would take the key that
            // moved the record as a choice and change the return it moved to.
            if (FormKeyDown(key) && (qobject_cast<QComboBox*>(widget) || qobject_cast<QComboBox*>(widget->parentWidget())))
                return true;
            const bool swallowed = FormKeyPress(key);
            // Marked after the handling, whose boxes move the focus out and back.
            FKeyHandledBelow = widget == this ? nullptr : event;
            // A swallowed key stops here; otherwise the base class and then the control get it.
            return swallowed;
        } catch (const EAbort&) {
            // An abort means the command was given up, so the key counts as used. The exception
            // must not travel on into Qt's event loop.
            return true;
        }
    }
    case QEvent::KeyRelease:
        // The remembered event serves for comparing addresses only. It is forgotten on release and
        // on focus loss, because a later event could be created at the same address and be
        // mistaken for it.
        FKeyHandledBelow = nullptr;
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A right click without a help popup goes on to the control, whose own context menu may
        // then open.
        if (mouse->button() == Qt::RightButton && ShowHelpPopup(widget, mouse->globalPosition().toPoint()))
            return true;
        if (mouse->button() != Qt::LeftButton)
            break;
        // Tested before the label rule, since the payer's labels open the filer and do not pass
        // the focus to a control. The click is consumed.
        if (QWidget* box = FormTemplateClickedBox(widget); FormTemplateIsPayerBox(FDescription, box->objectName())) {
            muMainFileClientClick(box);
            return true;
        }
        if (FocusLabelControl(widget))
            return true;
        // The press is still passed on after the focus has been set.
        if (qobject_cast<TTaxPanel*>(widget))
            SetPanelControlFocus(widget);
        break;
    }
    case QEvent::MouseMove:
        ControlHovered(widget);
        break;
    case QEvent::Enter:
        if (widget == sbNotes)
            sbNotesMouseEnter();
        break;
    case QEvent::MouseButtonDblClick:
        ControlDoubleClicked(widget);
        break;
    case QEvent::FocusOut:
        FKeyHandledBelow = nullptr;
        if (widget == memoClientInformation)
            memoClientInformationExit();
        // Leaving the window or opening a menu does not leave the box.
        if (const auto reason = static_cast<QFocusEvent*>(event)->reason();
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ClearMarksAtZero(widget->objectName());
        // Posted, not sent, so the box gets Home after the focus change is finished and shows the
        // start of its text. Having lost the focus by then, it does not have the key run as a
        // shortcut by this filter.
        if (Editing() && FormTemplateIsListed(FDescription.Entry.HomeOnExit, widget->objectName()))
            QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier));
        break;
    case QEvent::Paint:
        // The box is drawn entirely here, so its own paint handler must not run afterwards.
        if (widget == PaintBox) {
            PaintBoxPaint();
            return true;
        }
        break;
    default:
        break;
    }
    return TTaxChild::eventFilter(watched, event);
}

void TFormTemplate::ControlDoubleClicked(QWidget* control)
{
    const QString name = control->objectName();
    if (name == u"edTIN") {
        edTINDblClick();
        return;
    }
    if (name == u"edZip" || name == u"pnZipCode") {
        muMainToolsAddressVerificationClick();
        return;
    }
    // A name with a help row ends here even if no topic is found, so a combo listed in both tables
    // does not drop down.
    if (ShowDoubleClickHelp(name))
        return;
    for (const char* combo : FDescription.Entry.DropDownCombos)
        if (name == QLatin1String(combo))
            if (auto* box = qobject_cast<QComboBox*>(control))
                box->showPopup();
}

// ---- Marks and address ----------------------------------------------------------------------------

void TFormTemplate::ExclusiveMarkClick(const TExclusivePair& pair, bool first)
{
    auto* box = Control<QCheckBox>(QLatin1String(first ? pair.First : pair.Second));
    QWidget* firstBox = Control(QLatin1String(pair.First));
    // Unticking a box leaves its partner alone, so both marks may be empty.
    if (!box || !Editing() || !box->isChecked())
        return;
    // The first box decides for both directions: while it is disabled, ticking the second does not
    // clear the first field.
    if (pair.NeedsEnabled && !(firstBox && firstBox->isEnabled()))
        return;
    // Ticking the first box clears SecondField and ticking the second clears FirstField. The row
    // is changed, not the other check box.
    txForm.FieldByName(QLatin1String(first ? pair.SecondField : pair.FirstField)).SetAsBoolean(false);
}

bool TFormTemplate::ShowDoubleClickHelp(const QString& clicked)
{
    for (const THelpDoubleClick& row : FDescription.Entry.HelpDoubleClicks) {
        if (clicked != QLatin1String(row.Clicked))
            continue;
        const QWidget* owner = Control(QLatin1String(row.HelpOf));
        // A control without a helpContext property yields topic 0, and the help callback may be
        // unset; in either case no help opens.
        if (const int topic = owner ? owner->property("helpContext").toInt() : 0; topic != 0 && ShowHelpTopic)
            ShowHelpTopic(topic);
        // True means the name has a row, not that help was shown.
        return true;
    }
    return false;
}

void TFormTemplate::ExclusiveGroupClick(const TExclusiveGroup& group, const TExclusiveMark& mark)
{
    auto* box = Control<QCheckBox>(QLatin1String(mark.Control));
    if (!box || !Editing() || !box->isChecked())
        return;
    // In a group of A, B and C, ticking B clears the fields of A and C. The comparison is by
    // address, so mark must be an element of group.Marks and not a copy.
    for (const TExclusiveMark& other : group.Marks)
        if (&other != &mark)
            txForm.FieldByName(QLatin1String(other.Field)).SetAsBoolean(false);
}

void TFormTemplate::ClearMarksAtZero(const QString& left)
{
    if (!Editing())
        return;
    // Marks are cleared when the amount left behind is zero; a nonzero amount does not set them
    // again.
    for (const TClearedAtZero& rule : FDescription.Entry.ClearedAtZero)
        if (left == QLatin1String(rule.Control) && txForm.FieldByName(QLatin1String(rule.Field)).AsCurrency() == 0)
            for (const char* mark : rule.Marks)
                txForm.FieldByName(QLatin1String(mark)).SetAsBoolean(false);
}

void TFormTemplate::chForeignClick()
{
    auto* foreign = Control<QCheckBox>(QStringLiteral("chForeign"));
    if (foreign && FDescription.Address.Foreign == TForeignAddress::SwappedSets) {
        // Runs outside editing as well, because the layout has to match the row being browsed.
        ShowAddressSet(foreign->isChecked());
        const auto shown = foreign->isChecked() ? FDescription.Address.ForeignControls
                                                : FDescription.Address.DomesticControls;
        // Moving to another record toggles the box without focusing it, so the focus moves only
        // after the user's own click.
        if (Editing() && foreign->hasFocus() && !shown.empty())
            FocusControl(QLatin1String(shown.front()));
        return;
    }
    if (!foreign)
        return;
    const bool isForeign = foreign->isChecked();
    for (const TAddressBlock* block : FormTemplateCityLines(FDescription))
        SwitchCityLine(*block, isForeign);
    // The panel is patterned and disabled for a foreign address and comes back when the mark is
    // cleared.
    if (auto* dp = Control<TTaxPanel>(QStringLiteral("pnDP"))) {
        dp->SetFillMethod(isForeign ? fmPattern : fmNormal);
        dp->setEnabled(!isForeign);
    }
    if (Editing() && foreign->hasFocus())
        if (QWidget* city = Control(QStringLiteral("edCity")))
            city->setFocus();
}

void TFormTemplate::RememberCityLines()
{
    for (const TAddressBlock* block : FormTemplateCityLines(FDescription)) {
        QWidget* city = Control(QLatin1String(block->CityEdit));
        QWidget* panel = Control(QLatin1String(block->CityPanel));
        // The first measurement is kept. Measuring again after a switch would store the widened
        // foreign size as the built one.
        if (city && panel && !FCityPlaces.contains(city->objectName()))
            FCityPlaces.insert(city->objectName(), {city->x(), city->width(), panel->width()});
    }
}

// Foreign: the city box edits the foreign line across the street's width, the
// boxes of a domestic address hidden; cleared: the block as built.
void TFormTemplate::SwitchCityLine(const TAddressBlock& block, bool isForeign)
{
    auto* city = Control<TDBEdit>(QLatin1String(block.CityEdit));
    auto* pnCity = Control<TTaxPanel>(QLatin1String(block.CityPanel));
    if (!city || !pnCity)
        return;
    // Covers a block that RememberCityLines has not measured; at this point the boxes have not
    // been resized by this call.
    if (!FCityPlaces.contains(city->objectName()))
        FCityPlaces.insert(city->objectName(), {city->x(), city->width(), pnCity->width()});
    const TCityLinePlace built = FCityPlaces.value(city->objectName());
    // Only the binding changes, so the text of the other field stays in the row and shows again
    // when the mark is switched back.
    city->SetDataField(&Binder(), QLatin1String(isForeign ? block.ForeignField : block.CityField));
    city->SetCapitalizeFirst(DesktopSettings().CapitalizeFirst); // the City box holds an address either way
    SetHint(city, isForeign ? LoadStr(509) : QString());
    pnCity->SetCaption(isForeign ? LoadStr(510) : QLatin1String(block.CityCaption));
    for (const char* name : block.Hidden)
        if (QWidget* box = Control(QLatin1String(name)))
            box->setVisible(!isForeign);
    QWidget* street = Control(QLatin1String(block.StreetPanel));
    QWidget* streetEdit = Control(QLatin1String(block.StreetEdit));
    // With a street panel 300 wide and a city panel built 140 wide, foreign gives 300 and clearing
    // gives 140 again. Without a street panel the built width stays.
    pnCity->resize(isForeign && street ? street->width() : built.PanelWidth, pnCity->height());
    const bool wide = isForeign && streetEdit;
    // Left edge and width come from the street's edit so the two boxes line up; top and height
    // remain the city's own.
    city->setGeometry(wide ? streetEdit->x() : built.EditLeft, city->y(),
                      wide ? streetEdit->width() : built.EditWidth, city->height());
}

void TFormTemplate::ShowAddressSet(bool isForeign)
{
    const TFormAddress& address = FDescription.Address;
    // The set not in use is hidden, not only covered: its edges would show between the other's boxes.
    const auto showPanels = [this](std::span<const char* const> names, bool shown) {
        for (const char* name : names)
            if (QWidget* panel = Control(QLatin1String(name)))
                panel->setVisible(shown);
    };
    showPanels(address.ForeignPanels, isForeign);
    showPanels(address.DomesticPanels, !isForeign);
    const auto setStops = [this](std::span<const char* const> names, Qt::FocusPolicy policy) {
        for (const char* name : names)
            if (QWidget* control = Control(QLatin1String(name)))
                control->setFocusPolicy(policy);
    };
    // ClickFocus takes the unused set out of the Tab order. The set in use comes second, so a
    // control named in both lists ends up as a tab stop.
    setStops(isForeign ? address.DomesticControls : address.ForeignControls, Qt::ClickFocus);
    setStops(isForeign ? address.ForeignControls : address.DomesticControls, Qt::StrongFocus);
}

void TFormTemplate::edCityKeyDown(QWidget* city)
{
    if (!txForm.Active() || !CanModify())
        return;
    // A browsed row must be opened before its field can be set; a row already in edit or insert is
    // used as it is.
    if (txForm.State() == TDataSetState::Browse)
        txForm.Edit();
    TField& foreign = txForm.FieldByName(QStringLiteral("Foreign"));
    // Flips the field alone. The boxes change later, through chForeignClick, when the check box
    // follows the row.
    foreign.SetAsBoolean(!foreign.AsBoolean());
    if (auto* edit = qobject_cast<QLineEdit*>(city ? city : Control(QStringLiteral("edCity"))))
        edit->selectAll();
}

void TFormTemplate::ApplyYearBoxes()
{
    for (const TYearBox& box : FDescription.Entry.YearBoxes) {
        auto* edit = Control<TDBEdit>(QLatin1String(box.Control));
        if (!edit)
            continue;
        // The range is asked for on each call, so the picture and the hint agree with each other.
        // Years 2020 to 2024 give the hint "Valid range: 2020 through 2024" plus the box's ending.
        const TYearRange years = box.Years();
        edit->SetPicture(YearRangePicture(years));
        SetHint(edit, QStringLiteral("Valid range: %1 through %2").arg(years.First).arg(years.Last)
                          + QLatin1String(box.HintEnding));
    }
}

void TFormTemplate::FitPayerStateLabel()
{
    const TStateIdPoints& points = FDescription.Entry.PayerStateIdPoints;
    const char* label = PayerStateLabel(FDescription);
    // Zero points means the form does not fit this label, and its font is left alone.
    QWidget* shown = label && points.Points > 0 ? Control(QLatin1String(label)) : nullptr;
    TField* id = shown && !FDescription.Rules.PayerStates.empty()
                     ? txForm.FindField(QLatin1String(FDescription.Rules.PayerStates.front().CalculatedField))
                     : nullptr;
    if (!id)
        return;
    QFont font = shown->font();
    // Long ids get the other size from LongFrom characters on: with LongFrom 12, an id of 11 uses
    // Points and one of 12 uses LongPoints.
    font.setPointSize(id->AsString().size() >= points.LongFrom ? points.LongPoints : points.Points);
    shown->setFont(font);
}

void TFormTemplate::coStateChange()
{
    // Only a row being inserted gets its code from the state; editing the state of a saved return
    // leaves its CFSP unchanged, as does an import.
    if (TReturnRules::CorrectionClient() || FImporting || txForm.State() != TDataSetState::Insert || !FWDM
        || !HasColumn(FDescription, "CFSP"))
        return;
    auto* state = Control<TDBLookupCombo>(QStringLiteral("coState"));
    const QString code = state ? state->Value().trimmed() : QString();
    // A code still being typed, such as a single letter, does not touch CFSP yet.
    if (code.size() != 2)
        return;
    // A state outside the program writes an empty code, which removes the one left by an earlier
    // choice.
    txForm.FieldByName(QStringLiteral("CFSP")).SetAsString(FWDM->IsCFSPState(code) ? code : QString());
}

void TFormTemplate::coStateNotInList(QComboBox* combo)
{
    // While the program itself moves through the rows, a beep and an opened list would interrupt
    // the work, so the code is ignored.
    if (FImporting || FPrintRun.Printing || FLocating || FBatchUpdating)
        return;
    Prompter().Beep(TBeepKind::Default);
    combo->setFocus();
    // Only an editable combo has a line edit to clear; the list then opens so that a listed code
    // can be chosen.
    if (combo->lineEdit())
        combo->lineEdit()->clear();
    combo->showPopup();
}

void TFormTemplate::edTINDblClick()
{
    PickLookupMaster(FDescription, txForm);
    // The snapshot is taken after the pick, since the pick is what fills the row. Rows not being
    // inserted keep the snapshot they have.
    if (txForm.State() == TDataSetState::Insert)
        SetTinSnapshot(FRules->TinSnapshotOf()); // the copied match result stays with the row
}
