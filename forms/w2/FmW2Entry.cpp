// The W-2's reactions to field entry: box 12's code and amount, box 1 into
// box 16, the New Jersey box 14 lines, an emptied state line, the Indiana
// locality, the box 11 switch and the foreign address hint.
#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmSystem.h"
#include "foundation/TxPanel.h"
#include "forms/w2/FmW2.h"

namespace {

const QString kW2RetirementTitle = QStringLiteral("Employer Maintained Retirement Plan");
const QString kW2RetirementText = QStringLiteral("Remember to check the \"Retirement Plan (RET)\" box");
const QString kW2IndianaTitle = QStringLiteral("Indiana Locality");
const QString kW2IndianaText = QStringLiteral("Must end with a 2-digit county code, e.g. C-XX, CXX, etc.");
// Background that MarkStateWages gives a state wages box filled from box 1; it returns to white
// when editing ends.
const QColor kW2CopiedWages = QColor(Qt::yellow);

// The slot of a box 12 control ("co12b" is 1), or -1.
int W2SlotOf(const QString& name, const char* stem)
{
    const QString prefix = QLatin1String(stem);
    // The name must be the stem plus exactly one character, so a longer name sharing the stem is
    // not taken for a slot.
    if (name.size() != prefix.size() + 1 || !name.startsWith(prefix))
        return -1;
    // The last letter counts from lowercase a, giving zero-based slots; anything outside 0 to
    // kBox12Slots - 1, such as a digit or capital, ends as -1.
    const int slot = name.back().unicode() - u'a';
    return slot >= 0 && slot < kBox12Slots ? slot : -1;
}


bool W2IsForeignControl(const QString& name)
{
    return name == u"edForeignCity" || name == u"edForeignState" || name == u"edForeignPostal"
           || name == u"coCountryCode";
}

} // namespace

// Ties the entry reactions to three sources: data changes, application focus changes and clicks on
// the retirement mark.
void TfwW2::ConnectEntry()
{
    // The handler already installed is kept and called first, so adding the Wages reaction does
    // not replace it. A change reported without a field is passed on but never reaches
    // edWagesChange.
    auto previous = DataSource.OnDataChange;
    DataSource.OnDataChange = [this, previous](TDataSource& source, const TField* field) {
        if (previous)
            previous(source, field);
        if (field && field->FieldName() == u"Wages")
            edWagesChange();
    };
    // This signal covers the whole application, which is why FocusMoved has to sort out the
    // controls belonging to this window.
    connect(qApp, &QApplication::focusChanged, this, &TfwW2::FocusMoved);
    if (auto* retirement = Control<QAbstractButton>(QStringLiteral("chRET")))
        connect(retirement, &QAbstractButton::clicked, this, &TfwW2::chRETClick);
}

// Either pointer is null when focus enters or leaves the application. The exit runs before the
// entry: going from edLocal1 to edLocal2, edLocalExit blanks the notice first and edLocalEnter can
// then show its own. In the reverse order the new notice would be wiped.
void TfwW2::FocusMoved(QWidget* from, QWidget* to)
{
    if (from && from != this && isAncestorOf(from))
        ControlFocusOut(from);
    if (to && to != this && isAncestorOf(to))
        ControlFocusIn(to);
}

void TfwW2::ControlHovered(QWidget* control)
{
    TFormTemplate::ControlHovered(control);
    if (W2IsForeignControl(control->objectName()))
        ShowForeignHint(control);
    else if (control->objectName() == u"pnPayerFederalId")
        ShowEmployerIdHint(control);
}

// Box b's narrow label can cut a long kind ("( MQGE )"): its hint shows the
// whole line, and nothing while the label is blank.
void TfwW2::ShowEmployerIdHint(QWidget* panel)
{
    const auto* label = Control<QLabel>(QStringLiteral("lbPayerFederalId"));
    const QString line = label ? label->text().trimmed() : QString();
    SetHint(panel, line.isEmpty() ? QString() : line + u'|');
}

namespace {

// Box 13's marks underline their caption while they have the focus.
void W2UnderlineMark(QWidget* control, bool underlined)
{
    const QString name = control->objectName();
    // Called for every control that gains or loses focus, so all but these three marks must be
    // left untouched.
    if (name != u"chSTA" && name != u"chRET" && name != u"ch3rd")
        return;
    QFont font = control->font();
    font.setUnderline(underlined);
    control->setFont(font);
}

} // namespace

void TfwW2::ControlFocusIn(QWidget* control)
{
    W2UnderlineMark(control, true);
    const QString name = control->objectName();
    if (name == u"edLocal1")
        edLocalEnter(1);
    else if (name == u"edLocal2")
        edLocalEnter(2);
    else if (name == u"coLocal1Type" || name == u"coLocal2Type")
        if (auto* main = MainWindow())
            main->SetMessagePaneText(QStringLiteral("Depress F1 for codes"));
}

void TfwW2::ControlFocusOut(QWidget* control)
{
    W2UnderlineMark(control, false);
    const QString name = control->objectName();
    // The exit handlers below read fields by name and rely on this check for an open table. The
    // underline is removed before it, so that happens even with the table closed.
    if (!txForm.Active())
        return;
    if (const int slot = W2SlotOf(name, "co12"); slot >= 0)
        co12Exit(slot);
    else if (const int amountSlot = W2SlotOf(name, "ed12"); amountSlot >= 0)
        ed12Exit(amountSlot);
    else if (name == u"coState")
        coStateExit();
    else if (name == u"coState1")
        coState1Exit();
    else if (name == u"coState2")
        coState2Exit();
    else if (name == u"edLocal1" || name == u"edLocal2")
        edLocalExit();
    else if (name == u"coLocal1Type" || name == u"coLocal2Type")
        if (auto* main = MainWindow())
            main->ClearMessagePane();
}

// ---- Box 12 ----

void TfwW2::co12Exit(int slot)
{
    // Outside editing the row is left as it is, since the lines below write to it.
    if (!EditingRow())
        return;
    // Slots count from 0 and fields from 1: slot 1 reads B12Code2 and clears B12Amt2. An amount
    // cannot stay behind without its code.
    if (txForm.FieldByName(QStringLiteral("B12Code%1").arg(slot + 1)).AsString().trimmed().isEmpty())
        txForm.FieldByName(QStringLiteral("B12Amt%1").arg(slot + 1)).SetAsCurrency(0);
}

// Counterpart of co12Exit: that one drops an amount without a code, this one a code without an
// amount. A code just chosen survives leaving the code box with a zero amount, and is dropped only
// when the amount box is left still at zero.
void TfwW2::ed12Exit(int slot)
{
    ShowMainNotification(QString(), QString());
    TField& code = txForm.FieldByName(QStringLiteral("B12Code%1").arg(slot + 1));
    const TCurrency amount = txForm.FieldByName(QStringLiteral("B12Amt%1").arg(slot + 1)).AsCurrency();
    // The reminder does not depend on EditingRow, so it also appears when moving through a row
    // that is only being viewed. A negative amount neither triggers it nor clears the code.
    if (!txForm.FieldByName(QStringLiteral("RetirementPlan")).AsBoolean() && NeedsRetirementPlan(code.AsString())
        && amount > 0)
        ShowMainNotification(kW2RetirementTitle, kW2RetirementText);
    if (EditingRow() && amount == 0)
        code.SetAsString(QString());
}

// Either ticking or unticking the mark blanks the reminder that ed12Exit may have shown.
void TfwW2::chRETClick()
{
    ShowMainNotification(QString(), QString());
}

// ---- Box 1 into box 16 ----

void TfwW2::edWagesChange()
{
    if (EntryBusy() || !EditingRow())
        return;
    const bool inserting = txForm.State() == TDataSetState::Insert;
    const TCurrency wages = txForm.FieldByName(QStringLiteral("Wages")).AsCurrency();
    const QString state1 = txForm.FieldByName(QStringLiteral("State1")).AsString().trimmed();
    const QString state2 = txForm.FieldByName(QStringLiteral("State2")).AsString().trimmed();
    // The one line with a state takes box 1.
    int line = 0;
    if (!state1.isEmpty() && state2.isEmpty())
        line = 1;
    else if (state1.isEmpty() && !state2.isEmpty())
        line = 2;
    if (line == 0)
        return;
    const TField* taxable = txForm.FindField(QStringLiteral("State%1Taxable").arg(line));
    // A new row always takes the copy; an existing row does so only when its State1Taxable or
    // State2Taxable flag is set. A missing flag field counts as not set.
    if (!inserting && !(taxable && taxable->AsBoolean()))
        return;
    TField& stateWages = txForm.FieldByName(QStringLiteral("State%1Wages").arg(line));
    // Equal amounts cause no write, and the box is not coloured either.
    if (stateWages.AsCurrency() == wages)
        return;
    // This write can raise another data change, but for a state wages field, not Wages, so
    // edWagesChange is not entered again.
    stateWages.SetAsCurrency(wages);
    MarkStateWages(line, true);
}

// Colours both the panel and the edit on it, and records the state in the copiedWages property.
// Either control may be absent.
void TfwW2::MarkStateWages(int line, bool marked)
{
    const QColor colour = marked ? kW2CopiedWages : QColor(Qt::white);
    if (auto* panel = Control<TTaxPanel>(QStringLiteral("pnState%1Wages").arg(line)))
        panel->SetColor(colour);
    if (QWidget* edit = Control(QStringLiteral("edState%1Wages").arg(line))) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, colour);
        edit->setPalette(palette);
        edit->setProperty("copiedWages", marked);
    }
}

void TfwW2::DataSourceStateChange()
{
    TFormTemplate::DataSourceStateChange();
    // Once the row is no longer being edited, both lines lose their mark, so the colour lasts only
    // for the edit in which the copy was made.
    if (!EditingRow())
        for (int line = 1; line <= 2; ++line)
            MarkStateWages(line, false);
}

// ---- States and box 14 ----

void TfwW2::coStateExit()
{
    if (EntryBusy() || !EditingRow())
        return;
    if (txForm.FieldByName(QStringLiteral("State")).AsString().trimmed() != u"NJ")
        return;
    const QStringList defaults = NewJerseyBox14Defaults();
    for (int line = 0; line < defaults.size(); ++line) {
        TField& box14 = txForm.FieldByName(QStringLiteral("B14Line%1").arg(line + 1));
        // Only blank lines receive a default, so text already entered is kept and leaving the
        // state box repeatedly changes nothing more.
        if (box14.AsString().trimmed().isEmpty())
            box14.SetAsString(defaults[line]);
    }
}

// Callers must check EditingRow first, as this writes without asking. The line number completes
// each field name: 2 gives State2Wages, State2Tax, Local2Wages, Local2Tax and Local2.
void TfwW2::ClearStateLine(int line)
{
    for (const QString& amount : {QStringLiteral("State%1Wages"), QStringLiteral("State%1Tax"),
                                  QStringLiteral("Local%1Wages"), QStringLiteral("Local%1Tax")})
        txForm.FieldByName(amount.arg(line)).SetAsCurrency(0);
    txForm.FieldByName(QStringLiteral("Local%1").arg(line)).SetAsString(QString());
}

void TfwW2::coState1Exit()
{
    if (EditingRow() && txForm.FieldByName(QStringLiteral("State1")).AsString().trimmed().isEmpty())
        ClearStateLine(1);
}

void TfwW2::coState2Exit()
{
    // A second line without a state has nothing more to take: on to the next employee's box a.
    if (EditingRow() && txForm.FieldByName(QStringLiteral("State2")).AsString().trimmed().isEmpty()) {
        ClearStateLine(2);
        // Focus has already landed on another control when this runs, so this call overrides that
        // move. It happens only while editing; a viewed row is stepped through normally.
        FocusControl(QStringLiteral("edTIN"));
    }
}

void TfwW2::edLocalEnter(int line)
{
    // The Active check is needed here because ControlFocusIn, unlike ControlFocusOut, does not
    // make it.
    if (txForm.Active() && txForm.FieldByName(QStringLiteral("State%1").arg(line)).AsString().trimmed() == u"IN")
        ShowMainNotification(kW2IndianaTitle, kW2IndianaText);
}

void TfwW2::edLocalExit()
{
    ShowMainNotification(QString(), QString());
}

// ---- Box 11 ----

void TfwW2::bNonqualSwitchClick(bool toNot457)
{
    QWidget* from = Control(toNot457 ? QStringLiteral("edNonqual") : QStringLiteral("edNonqualNot457"));
    QWidget* to = Control(toNot457 ? QStringLiteral("edNonqualNot457") : QStringLiteral("edNonqual"));
    QWidget* panel = Control(toNot457 ? QStringLiteral("pnNonqualNot457") : QStringLiteral("pnNonqual"));
    // All three controls are looked up before anything changes, so a missing one leaves the box 11
    // view as it was.
    if (!from || !to || !panel)
        return;
    bool& saved = toNot457 ? FNonqualTabStop : FNonqualNot457TabStop;
    const bool restored = toNot457 ? FNonqualNot457TabStop : FNonqualTabStop;
    // Remembers whether the box being left could be reached by Tab, for the switch back. An
    // edNonqual with StrongFocus saves true, drops to ClickFocus, and gets StrongFocus again on
    // return; one with ClickFocus saves false and stays so.
    saved = from->focusPolicy() & Qt::TabFocus;
    from->setFocusPolicy(Qt::ClickFocus);
    // One of the two boxes in view: the other is hidden, not only covered.
    from->parentWidget()->hide();
    panel->show();
    to->setFocusPolicy(restored ? Qt::StrongFocus : Qt::ClickFocus);
    // Focus comes last because a widget cannot take it while its panel is still hidden.
    to->setFocus(Qt::OtherFocusReason);
}

// ---- The foreign line ----

void TfwW2::ShowForeignHint(QWidget* control)
{
    // With the table closed both pointers stay null, which leads to the fallback below without
    // touching any field.
    const TField* line = txForm.Active() ? txForm.FindField(QStringLiteral("ForeignStatePostalCC")) : nullptr;
    const TField* country = txForm.Active() ? txForm.FindField(QStringLiteral("ForeignCountry")) : nullptr;
    if (line && country && Browsing() && txForm.FieldByName(QStringLiteral("Foreign")).AsBoolean()) {
        SetHint(control, line->AsString() + u'~' + country->AsString() + u'|');
        return;
    }
    QWidget* panel = control->parentWidget();
    // Puts the panel's own hint back, so the address of a row hovered earlier does not linger on
    // the control.
    SetHint(control, panel ? panel->toolTip() : QString());
}
