/*
 * Narrows the W-2G report by date won, wager type and winner, and turns the choice into a table
 * filter with a matching description. A caller sets the date field, dates, wager rows and winner
 * before showing the dialog, then calls BuildFilter, which reads the controls directly. PeriodText
 * is filled by that call, so it is out of date until BuildFilter has run. The order of the dates
 * is tested only on the way through OK; BuildFilter takes them as they stand.
 */
#include "forms/w2g/uW2GDateRange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "foundation/HelpTopics.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StatusPane.h"
#include "platform/Abort.h"
#include "platform/TableFilter.h"

TfmW2GDateRange* fmW2GDateRange = nullptr;

namespace {

// One format serves the pickers, the filter and the description, so the report names its dates
// just as the filter compares them.
constexpr const char* kW2GRangeFormat = "MM/dd/yyyy";
constexpr int kW2GRangeHelp = 3110;
constexpr int kW2GRangeHelpGlyph = 37;

QString W2GRangeDate(const QDateEdit* picker)
{
    return picker->date().toString(QLatin1String(kW2GRangeFormat));
}

// The date is put in double quotes without escaping, which holds because the format yields only
// digits and slashes: a field F with " >= " gives F >= "01/31/2012".
QString W2GRangeClause(const QString& field, const char* op, const QDateEdit* picker)
{
    return field + QLatin1String(op) + u'"' + W2GRangeDate(picker) + u'"';
}

// Builds a check box with its picker 20 pixels to the right, and hands the box back through
// `checked`. Both belong to the group, which deletes them.
QDateEdit* W2GRangePicker(QWidget* group, const char* name, const char* checkName, int left, QCheckBox*& checked)
{
    checked = new QCheckBox(group);
    checked->setObjectName(QLatin1String(checkName));
    checked->setGeometry(left, 22, 20, 22);
    auto* picker = new QDateEdit(group);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QLatin1String(kW2GRangeFormat));
    picker->setCalendarPopup(true);
    picker->setGeometry(left + 20, 20, 110, 24);
    // toggled fires only on a change, so the picker must start disabled by hand to agree with its
    // unchecked box.
    picker->setEnabled(false);
    QObject::connect(checked, &QCheckBox::toggled, picker, &QWidget::setEnabled);
    return picker;
}

void W2GRangeColour(QDateEdit* picker, const QColor& colour)
{
    QPalette palette = picker->palette();
    palette.setColor(QPalette::Base, colour);
    picker->setPalette(palette);
}

} // namespace

TfmW2GDateRange::TfmW2GDateRange(QWidget* parent) : QDialog(parent)
{
    fmW2GDateRange = this;
    setObjectName(QStringLiteral("fmW2GDateRange"));
    setWindowTitle(QStringLiteral("W-2G Date of Winnings Filter"));
    setFixedSize(322, 222);

    auto* period = new QGroupBox(QStringLiteral(" &Date Won "), this);
    period->setObjectName(QStringLiteral("gbDateWon"));
    period->setGeometry(8, 8, 306, 56);
    dowFrom = W2GRangePicker(period, "dowFrom", "chFrom", 8, chFrom);
    dowTo = W2GRangePicker(period, "dowTo", "chTo", 160, chTo);

    Label3 = new QLabel(QStringLiteral("<u>Type of Wager</u>"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(16, 76, 96, 22);
    // A QLabel has no click signal, so its mouse events are caught in eventFilter.
    Label3->installEventFilter(this);
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->setGeometry(116, 74, 198, 24);
    Label3->setBuddy(cbType);

    cbWinnerName = new QCheckBox(this);
    cbWinnerName->setObjectName(QStringLiteral("cbWinnerName"));
    cbWinnerName->setGeometry(16, 110, 298, 22);
    cbWinnerName->setEnabled(false);

    btOK = new QPushButton(QStringLiteral("&OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setGeometry(44, 180, 84, 28);
    btOK->setDefault(true);
    // An EAbort from btOKClick ends here quietly. Since accept() is the last step there, the
    // dialog then stays open for a correction.
    connect(btOK, &QPushButton::clicked, this, [this] {
        try {
            btOKClick();
        } catch (const EAbort&) {
        }
    });
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setGeometry(136, 180, 84, 28);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    bHelp = new QPushButton(QIcon(MenuImage(kW2GRangeHelpGlyph)), QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setGeometry(228, 180, 84, 28);
    bHelp->setProperty("HelpContext", kW2GRangeHelp);
    ConnectHelpButton(*bHelp);
}

TfmW2GDateRange::~TfmW2GDateRange()
{
    // Cleared only if it still points here, so that destroying an older dialog does not lose a
    // newer one.
    if (fmW2GDateRange == this)
        fmW2GDateRange = nullptr;
}

void TfmW2GDateRange::ResetDates(const QDate& from, const QDate& to)
{
    dowFrom->setDate(from);
    dowTo->setDate(to);
    // Unchecking a checked box also disables its picker, through the connection made in
    // W2GRangePicker.
    chFrom->setChecked(false);
    chTo->setChecked(false);
}

void TfmW2GDateRange::SetWinnerName(const QString& name)
{
    cbWinnerName->setText(name);
    cbWinnerName->setChecked(false);
    FWinnerName = name.trimmed();
}

void TfmW2GDateRange::SetWinnerTin(const QString& tin)
{
    // The TIN is trimmed first, so one of spaces only counts as blank. The check mark is not
    // touched here; SetWinnerName clears it.
    FWinnerTin = tin.trimmed();
    cbWinnerName->setEnabled(!FWinnerTin.isEmpty());
    cbWinnerName->setToolTip(FWinnerTin.isEmpty() ? QString() : QStringLiteral("TIN: ") + FWinnerTin);
}

void TfmW2GDateRange::SetWagerTypes(std::span<const char* const> rows)
{
    // Read before clear(), which resets the index to -1. What is kept is the position and not the
    // code, so the choice stays on the same wager only if the rows keep their order.
    const int chosen = cbType->currentIndex();
    cbType->clear();
    cbType->addItem(QStringLiteral("All Wager Types"), QString());
    for (const char* row : rows) {
        const QString text = QLatin1String(row);
        // A row "Slots<tab>2" shows "Slots" and carries "2" as its data. A row without a tab
        // carries empty data and so filters nothing, like "All Wager Types".
        cbType->addItem(text.section(u'\t', 0, 0), text.section(u'\t', 1));
    }
    // On the first call, or when the new list is too short for the old position, the choice falls
    // back to "All Wager Types".
    cbType->setCurrentIndex(chosen >= 0 && chosen < cbType->count() ? chosen : 0);
}

// Collects one clause per active choice and joins them with AND, so no choice gives an empty
// filter. From 01/01/2012 to 03/31/2012 gives two date clauses and the text "For the Period
// 01/01/2012 - 03/31/2012 : All Wager Types". Both ends are included, and equal dates are named
// once.
QString TfmW2GDateRange::BuildFilter()
{
    QStringList clauses;
    const QString type = cbType->currentData().toString().trimmed();
    const QString suffix = QStringLiteral(" : ") + cbType->currentText().trimmed();
    const bool from = chFrom->isChecked(), to = chTo->isChecked();
    if (from && to) {
        clauses << W2GRangeClause(FDateField, " >= ", dowFrom) << W2GRangeClause(FDateField, " <= ", dowTo);
        FPeriodText = QStringLiteral("For the Period ") + W2GRangeDate(dowFrom)
                      + (dowFrom->date() != dowTo->date() ? QStringLiteral(" - ") + W2GRangeDate(dowTo) : QString())
                      + suffix;
    } else if (from) {
        clauses << W2GRangeClause(FDateField, " >= ", dowFrom);
        FPeriodText = QStringLiteral("For the Period On or After ") + W2GRangeDate(dowFrom) + suffix;
    } else if (to) {
        clauses << W2GRangeClause(FDateField, " <= ", dowTo);
        FPeriodText = QStringLiteral("For the Period On or Before ") + W2GRangeDate(dowTo) + suffix;
    } else {
        // Without dates the text depends on the type alone: empty for all wagers, otherwise "All
        // Periods : " and the wager's name.
        FPeriodText = type.isEmpty() ? QString() : QStringLiteral("All Periods") + suffix;
    }
    if (!type.isEmpty())
        clauses << QStringLiteral("Box3Type = ") + TableFilter::Literal(type);
    // The TIN is stored as it came; a quote in it cannot end the literal.
    if (cbWinnerName->isChecked())
        clauses << QStringLiteral("TIN=") + TableFilter::Literal(FWinnerTin);
    return clauses.join(QStringLiteral(" AND "));
}

QString TfmW2GDateRange::GetWinnerText() const
{
    return cbWinnerName->isChecked() ? QStringLiteral("*** SINGLE WINNER DETAIL ***") : QString();
}

void TfmW2GDateRange::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    if (chFrom->isChecked())
        dowFrom->setFocus();
    if (chTo->isChecked())
        dowTo->setFocus();
}

void TfmW2GDateRange::keyPressEvent(QKeyEvent* event)
{
    // The form's key handling comes first, and the focus is asked for afterwards because that
    // handling may have moved it. A swallowed key must not reach QDialog, which would act on Enter
    // or Escape itself.
    const bool swallowed = HandleFormKeyPress(this, event, DesktopSettings().EnterIsTab, DesktopSettings().AutoMaticReturn);
    ParkCursorAtEditEnd(focusWidget());
    if (!swallowed)
        QDialog::keyPressEvent(event);
}

bool TfmW2GDateRange::eventFilter(QObject* watched, QEvent* event)
{
    // The press is taken so the release comes here too; the list drops on
    // the release, as a click: dropped on the press it would close on it.
    if (watched == Label3 && event->type() == QEvent::MouseButtonPress)
        return true;
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        cbType->setFocus();
        cbType->showPopup();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmW2GDateRange::btOKClick()
{
    // The normal colour is put back before the test, so the yellow of an earlier failed try does
    // not stay on corrected dates.
    const QColor window = palette().color(QPalette::Base);
    W2GRangeColour(dowFrom, window);
    W2GRangeColour(dowTo, window);
    // The range is tested only when both ends are checked, as an unchecked picker limits nothing.
    // Equal dates pass as a period of one day.
    if (chFrom->isChecked() && chTo->isChecked() && dowTo->date() < dowFrom->date()) {
        W2GRangeColour(dowFrom, QColor(Qt::yellow));
        W2GRangeColour(dowTo, QColor(Qt::yellow));
        dowFrom->setFocus();
        ErrorAbort(QStringLiteral("Invalid date range"));
    }
    accept();
}

#include "moc_uW2GDateRange.cpp"
