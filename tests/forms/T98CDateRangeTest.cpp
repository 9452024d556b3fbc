// The 1098-C date-range dialog: the filter and texts of every choice, the
// filter on a table of returns dated either side of the year's start, and the
// dialog's own checks with real clicks and keys.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/1098c/fmT98cDateRange.h"
#include "platform/Table.h"

namespace {

// The form type's row, used both for the fixture's window and to find the prefix of its table of
// returns.
constexpr int kT98CRangeRow = 18;

// Text in any other form gives an invalid QDate rather than an error, so a typing slip in a case
// shows up only as a failed comparison.
QDate Day(const char* text)
{
    return QDate::fromString(QLatin1String(text), QStringLiteral("MM/dd/yyyy"));
}
// A null date stands for an unchecked picker. The result still carries January 1, 2012, so code
// that looks at the date and ignores the flag gives a condition where none is expected.
TT98cRangeEnd End(const char* date)
{
    return date ? TT98cRangeEnd{true, Day(date)} : TT98cRangeEnd{false, Day("01/01/2012")};
}
// Either end may be null on its own, which gives the open ranges "From" and "To".
TT98cDateRange Range(const char* from, const char* to)
{
    return {End(from), End(to)};
}

// Checks or unchecks the picker and types its date, as a person does.
void ChooseEnd(QCheckBox* checked, QDateEdit* picker, const char* date)
{
    // Clicks only when the box is not yet in the wanted state, since a click toggles it. The point
    // near the left edge lands on the box itself; the centre of a wide check box can lie past its
    // label, where a click has no effect.
    if (checked->isChecked() != (date != nullptr))
        QTest::mouseClick(checked, Qt::LeftButton, {}, QPoint(6, checked->height() / 2));
    // An unchecked picker keeps its old date, which must then play no part in the filter.
    if (!date)
        return;
    picker->setFocus(Qt::TabFocusReason); // tabbed into, its first section is selected
    // The slashes are left out because the editor moves on to the next section as each one fills:
    // 07012012 gives July 1, 2012.
    QTest::keyClicks(picker, QString::fromLatin1(date).remove(u'/'));
}

// The two ranges as a person would set them; null leaves that end unchecked.
struct TRangeChoice {
    const char* ContributionFrom;
    const char* ContributionTo;
    const char* SaleFrom;
    const char* SaleTo;
};
// Sets all four ends, unchecking the null ones, so a choice does not inherit checks from the one
// before it.
void Choose(TfmT98cDateRange& dialog, const TRangeChoice& choice)
{
    ChooseEnd(dialog.chDocFrom, dialog.docFrom, choice.ContributionFrom);
    ChooseEnd(dialog.chDocTo, dialog.docTo, choice.ContributionTo);
    ChooseEnd(dialog.chDosFrom, dialog.dosFrom, choice.SaleFrom);
    ChooseEnd(dialog.chDosTo, dialog.dosTo, choice.SaleTo);
}

// The dialog as the 1098-C window makes it.
class T98CDateRangeDialog : public OneFormWindowTest<kT98CRangeRow> {
protected:
    void SetUp() override
    {
        // The base fixture comes first, so the dialog is set up and shown on top of a working
        // environment.
        OneFormWindowTest::SetUp();
        // These two names are what the filter's conditions are built on, so they must match the
        // columns of the returns table.
        dialog.SetContributionField(QStringLiteral("Box1"));
        dialog.SetSaleField(QStringLiteral("Box4b"));
        dialog.ResetRanges(Day("01/01/2012"), Day("12/31/2012"));
        dialog.show();
        // QApplication::focusWidget() is null while no window is active, and several tests ask
        // where the focus is.
        QApplication::setActiveWindow(&dialog);
    }
    // Reads the Base colour of the palette, the background of the edit field, which is how the
    // dialog marks a bad range.
    bool Yellow(const QDateEdit* picker) const
    {
        return picker->palette().color(QPalette::Base) == QColor(Qt::yellow);
    }
    TfmT98cDateRange dialog;
};

} // namespace

// Both ends are inclusive. When they are equal the condition still has its two halves, but the
// text shrinks to the single date.
TEST(T98CDateRange, EachRangeGivesItsConditionAndText)
{
    struct TCase {
        const char* From;
        const char* To;
        const char* Condition;
        const char* Text;
    } const cases[] = {
        {nullptr, nullptr, "", ""},
        {"01/01/2012", "06/30/2012", "Box1 >= \"01/01/2012\" AND Box1 <= \"06/30/2012\"", "01/01/2012 - 06/30/2012"},
        {"06/30/2012", "06/30/2012", "Box1 >= \"06/30/2012\" AND Box1 <= \"06/30/2012\"", "06/30/2012"},
        {"07/01/2012", nullptr, "Box1 >= \"07/01/2012\"", "From 07/01/2012"},
        {nullptr, "12/31/2011", "Box1 <= \"12/31/2011\"", "To 12/31/2011"},
    };
    for (const TCase& c : cases) {
        // The condition and the text are compared separately because they treat the same range
        // differently, as the single-day case shows.
        EXPECT_EQ(T98cRangeCondition(QStringLiteral("Box1"), Range(c.From, c.To)), QLatin1String(c.Condition))
            << c.Condition;
        EXPECT_EQ(T98cRangeText(Range(c.From, c.To)), QLatin1String(c.Text)) << c.Text;
    }
}

// The contributions are the first argument but come second in the line. An empty text drops its
// part together with the comma, and two empty texts give the complete listing.
TEST(T98CDateRange, TheHeaderLineNamesTheRangesSalesFirst)
{
    struct TCase {
        const char* Contributions;
        const char* Sales;
        const char* Line;
    } const cases[] = {
        {"", "", "Complete Listing"},
        {"01/01/2012 - 06/30/2012", "", "Contributions 01/01/2012 - 06/30/2012"},
        {"", "To 06/30/2012", "Sales To 06/30/2012"},
        {"06/30/2012", "From 07/01/2012", "Sales From 07/01/2012, Contributions 06/30/2012"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(T98cDateRangeLine(QLatin1String(c.Contributions), QLatin1String(c.Sales)), QLatin1String(c.Line));
}

TEST_F(T98CDateRangeDialog, TheWindowsFirstChoiceIsACompleteListing)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("1098-C Date Range Options"));
    // The pickers already hold the year's dates but are unchecked, so the empty filter below shows
    // that a date alone does not narrow the listing.
    for (const QDateEdit* from : {dialog.docFrom, dialog.dosFrom})
        EXPECT_EQ(from->date(), QDate(2012, 1, 1));
    for (const QDateEdit* to : {dialog.docTo, dialog.dosTo})
        EXPECT_EQ(to->date(), QDate(2012, 12, 31));
    EXPECT_EQ(dialog.BuildDateRangeFilter(), QString());
    // The filter is built before the range texts are read, here and in the other tests that read
    // them; keep that order in new ones.
    EXPECT_EQ(T98cDateRangeLine(dialog.ContributionRangeText(), dialog.SaleRangeText()),
              QStringLiteral("Complete Listing"));
}

TEST_F(T98CDateRangeDialog, TheFilterJoinsTheContributionAndSaleConditions)
{
    // A closed range for contributions and an open one for sales, so one filter shows three
    // conditions joined by AND.
    Choose(dialog, {"01/01/2012", "06/30/2012", nullptr, "06/30/2012"});
    EXPECT_EQ(dialog.BuildDateRangeFilter(),
              QStringLiteral("Box1 >= \"01/01/2012\" AND Box1 <= \"06/30/2012\" AND Box4b <= \"06/30/2012\""));
    EXPECT_EQ(dialog.ContributionRangeText(), QStringLiteral("01/01/2012 - 06/30/2012"));
    EXPECT_EQ(dialog.SaleRangeText(), QStringLiteral("To 06/30/2012"));
    // Dropping the contribution range must also empty its text; a leftover would put a range in
    // the header that the filter no longer applies.
    Choose(dialog, {nullptr, nullptr, nullptr, "06/30/2012"});
    EXPECT_EQ(dialog.BuildDateRangeFilter(), QStringLiteral("Box4b <= \"06/30/2012\""));
    EXPECT_EQ(dialog.ContributionRangeText(), QString());
}

TEST_F(T98CDateRangeDialog, AReversedRangeTurnsItsPickersYellowAndKeepsTheDialogOpen)
{
    struct TCase {
        TRangeChoice Choice;
        const char* Message;
        // Pointers to the dialog's picker members let the table name the pair to check;
        // dialog.*c.From then yields the picker itself.
        QDateEdit* TfmT98cDateRange::* From;
        QDateEdit* TfmT98cDateRange::* To;
    } const cases[] = {
        {{"07/01/2012", "06/30/2012", nullptr, nullptr}, "Date of Contribution: Invalid Range",
         &TfmT98cDateRange::docFrom, &TfmT98cDateRange::docTo},
        {{nullptr, nullptr, "01/01/2012", "12/31/2011"}, "Date of Sale: Invalid Range", &TfmT98cDateRange::dosFrom,
         &TfmT98cDateRange::dosTo},
    };
    for (const TCase& c : cases) {
        // Starts each case from the year's dates, so the dates typed for the previous case are not
        // left in the pickers.
        dialog.ResetRanges(Day("01/01/2012"), Day("12/31/2012"));
        Choose(dialog, c.Choice);
        prompter.Clear();
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(prompter.Told(QLatin1String(c.Message))) << c.Message;
        EXPECT_TRUE(dialog.isVisible()) << c.Message;
        EXPECT_TRUE(Yellow(dialog.*c.From) && Yellow(dialog.*c.To)) << c.Message;
        // The focus goes to the start of the bad range, ready for the date to be corrected.
        EXPECT_EQ(QApplication::focusWidget(), dialog.*c.From) << c.Message;
    }
    // Mended, the range is taken and the pickers are white again.
    Choose(dialog, {nullptr, nullptr, "12/31/2011", "12/31/2011"});
    // The refusals above are cleared so that the count of 0 speaks for this click alone.
    prompter.Clear();
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // The sale pickers were yellow after the last case, so this shows that the colour is taken off
    // again.
    EXPECT_FALSE(Yellow(dialog.dosFrom) || Yellow(dialog.dosTo));
    dialog.BuildDateRangeFilter();
    EXPECT_EQ(dialog.SaleRangeText(), QStringLiteral("12/31/2011"));
}

TEST_F(T98CDateRangeDialog, ShownAgainItFocusesTheLastCheckedPicker)
{
    // The contribution end is the last one checked, while both sale pickers stay unchecked and
    // cannot take the focus.
    Choose(dialog, {"01/01/2012", "06/30/2012", nullptr, nullptr});
    dialog.hide();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.docTo);
    EXPECT_FALSE(dialog.dosFrom->isEnabled()); // unchecked, a picker is greyed
}

// Returns contributed and sold either side of the year's start, one with no date.
class T98CDateRangeRows : public T98CDateRangeDialog {
protected:
    void SetUp() override
    {
        T98CDateRangeDialog::SetUp();
        // An empty variant leaves the date field without a value, which is not the same as an
        // early date.
        const QVariant none;
        // Single-letter names let a set of returns be written as one word. A and B fall on either
        // side of the year's start by contribution, and D and C by sale; C and F share a
        // contribution date and differ only in the missing sale date.
        AddReturns(kT98CRangeRow, QStringLiteral("ACME"),
                   {
                       {{"Name1", "A"}, {"Box1", Day("12/31/2011")}, {"Box4b", Day("07/01/2012")}},
                       {{"Name1", "B"}, {"Box1", Day("01/01/2012")}, {"Box4b", Day("06/30/2012")}},
                       {{"Name1", "C"}, {"Box1", Day("06/30/2012")}, {"Box4b", Day("01/01/2012")}},
                       {{"Name1", "D"}, {"Box1", Day("07/01/2012")}, {"Box4b", Day("12/31/2011")}},
                       {{"Name1", "E"}, {"Box1", none}, {"Box4b", none}},
                       {{"Name1", "F"}, {"Box1", Day("06/30/2012")}, {"Box4b", none}},
                   });
    }
    // Gives the names of the returns that pass, joined in the order of the default index, so a
    // case's letters must follow the order of entry.
    QString Passing(const QString& filter)
    {
        TTable rows(&FWDM->ZOZEVidiRuroBase);
        rows.SetTableName(FormTypeRow(kT98CRangeRow).TablePrefix + QStringLiteral("ACME"));
        rows.SetIndexName(QStringLiteral("IX_DEFAULT"));
        rows.Open();
        rows.SetFilter(filter);
        // An empty filter is switched off rather than applied, so the complete listing reads each
        // row.
        rows.SetFiltered(!filter.isEmpty());
        QString names;
        for (rows.First(); !rows.Eof(); rows.Next())
            names += rows.FieldByName(QStringLiteral("Name1")).AsString();
        return names;
    }
};

// As text, "12/31/2011" would sort after "01/01/2012": each literal is a date.
TEST_F(T98CDateRangeRows, TheFilterKeepsTheReturnsInTheRangesByDate)
{
    // A return without a date fails a condition on that date: E passes only when nothing is
    // checked, and a sale range drops F too. For contributions from 01/01 to 06/30, A is a day
    // early and D a day late, which leaves BCF; adding sales from 01/01 takes F away and leaves
    // BC.
    struct TCase {
        TRangeChoice Choice;
        const char* Names;
    } const cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, "ABCDEF"},
        {{"01/01/2012", nullptr, nullptr, nullptr}, "BCDF"},
        {{nullptr, "12/31/2011", nullptr, nullptr}, "A"},
        {{"01/01/2012", "06/30/2012", nullptr, nullptr}, "BCF"},
        {{"06/30/2012", "06/30/2012", nullptr, nullptr}, "CF"},
        {{nullptr, nullptr, nullptr, "06/30/2012"}, "BCD"},
        {{nullptr, nullptr, "07/01/2012", nullptr}, "A"},
        {{"01/01/2012", "06/30/2012", "01/01/2012", nullptr}, "BC"},
        {{"01/01/2013", nullptr, nullptr, nullptr}, ""},
    };
    for (const TCase& c : cases) {
        dialog.ResetRanges(Day("01/01/2012"), Day("12/31/2012"));
        Choose(dialog, c.Choice);
        const QString filter = dialog.BuildDateRangeFilter();
        // The filter goes through a real table rather than being compared as text, so this also
        // proves that the table can parse what the dialog writes.
        EXPECT_EQ(Passing(filter), QLatin1String(c.Names)) << filter.toStdString();
    }
}
