/*
 * Lets the user limit a 1098-C control report by contribution date and by sale date, and turns the
 * choice into a table filter and a readable text. The caller sets the two field names, which the
 * conditions are built on, and shows the dialog; OK accepts it only when neither checked range is
 * reversed. BuildDateRangeFilter then reads the pickers, stores the two range texts and returns
 * the condition, and T98cDateRangeLine can join those texts into one header line. The functions
 * that word a range take plain values, so they work without the dialog.
 */
#include "forms/1098c/fmT98cDateRange.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <iterator>
#include <utility>

#include "foundation/HelpTopics.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StatusPane.h"
#include "platform/Abort.h"

namespace {

constexpr const char* kT98cRangeFormat = "MM/dd/yyyy";
constexpr int kT98cRangeHelp = 3070;
constexpr int kT98cRangeHelpGlyph = 37;

QString T98cRangeDate(const QDate& date)
{
    return date.toString(QLatin1String(kT98cRangeFormat));
}

QString T98cRangeLimit(const QString& field, const char* op, const QDate& date)
{
    // For a field named Box1 this gives Box1 >= "01/01/2012"; the quotes are part of the
    // condition, and the operator brings its own blanks.
    return field + QLatin1String(op) + u'"' + T98cRangeDate(date) + u'"';
}

// A picker with its check box on its left; unchecked, the picker is greyed.
QDateEdit* T98cRangePicker(QGroupBox* group, const char* name, const char* checkName, int left,
                           QCheckBox*& checked)
{
    checked = new QCheckBox(group);
    checked->setObjectName(QLatin1String(checkName));
    checked->setGeometry(left, 22, 20, 22);
    auto* picker = new QDateEdit(group);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QLatin1String(kT98cRangeFormat));
    picker->setCalendarPopup(true);
    picker->setGeometry(left + 20, 20, 110, 24);
    // The picker starts disabled to match its unchecked box, because toggled is emitted only when
    // the state changes. From then on the signal keeps the two alike, whether the user or
    // ResetRanges changes the box.
    picker->setEnabled(false);
    QObject::connect(checked, &QCheckBox::toggled, picker, &QWidget::setEnabled);
    return picker;
}

void T98cRangeColour(QDateEdit* picker, const QColor& colour)
{
    QPalette palette = picker->palette();
    palette.setColor(QPalette::Base, colour);
    picker->setPalette(palette);
}

TT98cDateRange T98cRangeOf(const QDateEdit* from, const QCheckBox* fromChecked, const QDateEdit* to,
                           const QCheckBox* toChecked)
{
    // The dates are taken from unchecked pickers too, so a reader must test Checked before using
    // one.
    return {{fromChecked->isChecked(), from->date()}, {toChecked->isChecked(), to->date()}};
}

} // namespace

QString T98cRangeCondition(const QString& field, const TT98cDateRange& range)
{
    // Both limits include their own day. The order of the two dates is not tested here; the
    // dialog's OK handler does that.
    if (range.From.Checked && range.To.Checked)
        return T98cRangeLimit(field, " >= ", range.From.Date) + QLatin1String(" AND ")
               + T98cRangeLimit(field, " <= ", range.To.Date);
    if (range.From.Checked)
        return T98cRangeLimit(field, " >= ", range.From.Date);
    if (range.To.Checked)
        return T98cRangeLimit(field, " <= ", range.To.Date);
    return QString();
}

QString T98cRangeText(const TT98cDateRange& range)
{
    if (range.From.Checked && range.To.Checked)
        return range.From.Date == range.To.Date
                   ? T98cRangeDate(range.From.Date)
                   : T98cRangeDate(range.From.Date) + QLatin1String(" - ") + T98cRangeDate(range.To.Date);
    if (range.From.Checked)
        return QLatin1String("From ") + T98cRangeDate(range.From.Date);
    if (range.To.Checked)
        return QLatin1String("To ") + T98cRangeDate(range.To.Date);
    return QString();
}

QString T98cDateRangeLine(const QString& contributionRange, const QString& saleRange)
{
    const QString contributions = QLatin1String("Contributions ") + contributionRange;
    // Sales come first when both ranges are given: "Sales To 12/31/2012, Contributions From
    // 01/01/2012".
    if (saleRange.isEmpty())
        return contributionRange.isEmpty() ? QStringLiteral("Complete Listing") : contributions;
    const QString sales = QLatin1String("Sales ") + saleRange;
    return contributionRange.isEmpty() ? sales : sales + QLatin1String(", ") + contributions;
}

TfmT98cDateRange::TfmT98cDateRange(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmT98cDateRange"));
    setWindowTitle(QStringLiteral("1098-C Date Range Options"));
    setFixedSize(322, 190);

    gbContribution = new QGroupBox(QStringLiteral(" Date of &Contribution "), this);
    gbContribution->setObjectName(QStringLiteral("gbContribution"));
    gbContribution->setGeometry(8, 8, 306, 56);
    docFrom = T98cRangePicker(gbContribution, "docFrom", "chDocFrom", 8, chDocFrom);
    docTo = T98cRangePicker(gbContribution, "docTo", "chDocTo", 160, chDocTo);

    gbSale = new QGroupBox(QStringLiteral(" Date of &Sale "), this);
    gbSale->setObjectName(QStringLiteral("gbSale"));
    gbSale->setGeometry(8, 72, 306, 56);
    dosFrom = T98cRangePicker(gbSale, "dosFrom", "chDosFrom", 8, chDosFrom);
    dosTo = T98cRangePicker(gbSale, "dosTo", "chDosTo", 160, chDosTo);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(44, 148, 84, 28);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // A reversed range ends the handler with an exception, which skips accept and leaves the
        // dialog open. It is caught here so that it does not pass into Qt's event loop.
        try {
            OKBtnClick();
        } catch (const EAbort&) {
        }
    });
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(136, 148, 84, 28);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    bHelp = new QPushButton(QIcon(MenuImage(kT98cRangeHelpGlyph)), QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setGeometry(228, 148, 84, 28);
    bHelp->setProperty("HelpContext", kT98cRangeHelp);
    ConnectHelpButton(*bHelp);
}

void TfmT98cDateRange::ResetRanges(const QDate& from, const QDate& to)
{
    for (QDateEdit* picker : {docFrom, dosFrom})
        picker->setDate(from);
    for (QDateEdit* picker : {docTo, dosTo})
        picker->setDate(to);
    for (QCheckBox* checked : {chDocFrom, chDocTo, chDosFrom, chDosTo})
        checked->setChecked(false);
}

TT98cDateRange TfmT98cDateRange::ContributionRange() const
{
    return T98cRangeOf(docFrom, chDocFrom, docTo, chDocTo);
}

TT98cDateRange TfmT98cDateRange::SaleRange() const
{
    return T98cRangeOf(dosFrom, chDosFrom, dosTo, chDosTo);
}

// Both field names must be set before this call. The range texts are refreshed only here, so read
// them afterwards; a later change in the pickers does not reach them.
QString TfmT98cDateRange::BuildDateRangeFilter()
{
    const TT98cDateRange contributions = ContributionRange();
    const TT98cDateRange sales = SaleRange();
    FContributionRangeText = T98cRangeText(contributions);
    FSaleRangeText = T98cRangeText(sales);
    const QString contributionCondition = T98cRangeCondition(FContributionField, contributions);
    const QString saleCondition = T98cRangeCondition(FSaleField, sales);
    // With one condition empty, joining the two gives the other alone, or "" when both are empty,
    // so no stray AND is left.
    if (contributionCondition.isEmpty() || saleCondition.isEmpty())
        return contributionCondition + saleCondition;
    return contributionCondition + QLatin1String(" AND ") + saleCondition;
}

void TfmT98cDateRange::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    const std::pair<QCheckBox*, QDateEdit*> pickers[] = {
        {chDocFrom, docFrom}, {chDocTo, docTo}, {chDosFrom, dosFrom}, {chDosTo, dosTo}};
    // Walks from the last picker to the first: with both contribution ends checked and no sale
    // end, docTo gets the focus. With none checked the focus is left as it was.
    for (auto it = std::rbegin(pickers); it != std::rend(pickers); ++it)
        if (it->first->isChecked()) {
            it->second->setFocus();
            return;
        }
}

void TfmT98cDateRange::keyPressEvent(QKeyEvent* event)
{
    if (HandleFormKeyPress(this, event, DesktopSettings().EnterIsTab, false))
        return;
    QDialog::keyPressEvent(event);
}

void TfmT98cDateRange::OKBtnClick()
{
    // Yellow from an earlier failed click is cleared before the new test. The colour comes from
    // the dialog's palette, since a picker's own may still be the yellow one.
    const QColor window = palette().color(QPalette::Base);
    for (QDateEdit* picker : {docFrom, docTo, dosFrom, dosTo})
        T98cRangeColour(picker, window);
    // A reversed contribution range ends the click before the sale range is tested, and accept is
    // reached only when both pass.
    CheckRange(docFrom, chDocFrom, docTo, chDocTo, QStringLiteral("Date of Contribution"));
    CheckRange(dosFrom, chDosFrom, dosTo, chDosTo, QStringLiteral("Date of Sale"));
    accept();
}

void TfmT98cDateRange::CheckRange(QDateEdit* from, QCheckBox* fromChecked, QDateEdit* to, QCheckBox* toChecked,
                                  const QString& name)
{
    // A range with one open end cannot be reversed, and two equal dates pass as a range of one
    // day.
    if (!fromChecked->isChecked() || !toChecked->isChecked() || to->date() >= from->date())
        return;
    T98cRangeColour(from, QColor(Qt::yellow));
    T98cRangeColour(to, QColor(Qt::yellow));
    // The focus is set before ErrorAbort, as nothing after that call would run.
    from->setFocus();
    ErrorAbort(name + QLatin1String(": Invalid Range"));
}

#include "moc_fmT98cDateRange.cpp"
