// The Idaho reconciliation: the filing cycle that opens it, the figures it
// computes, the hints of its penalty labels, the name control, and Cancel
// ending the run.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ReconciliationTestSupport.h"
#include "efile/Reconciliation.h"
#include "efile/fmIDW2.h"
#include "platform/Abort.h"
#include "support/RealDialogs.h"
#include "support/ScriptedPrompter.h"

namespace {

// Runs the Idaho reconciliation dialog with scripted clicks and typing and checks both what it
// shows and the figures it returns. The tests that reconcile start from this one request, whose
// 100.00 withheld is the tax that payments are taken from. A callback handed over beforehand acts
// on the dialog while it is shown and has to close it, after which Reconcile returns the figures
// or, on Cancel, throws. A filing cycle has to be chosen before amounts are entered, since the
// group holding them is disabled until then.
TIdw2Request IdahoFile()
{
    TIdw2Request request;
    request.Year = QStringLiteral("2012");
    request.Ein = QStringLiteral("821234567");
    request.AccountNumber = QStringLiteral("12345");
    request.W2Count = 3;
    request.Wages = DollarsAndCents(45678, 90);
    request.Withheld = DollarsAndCents(100);
    request.FileName = QStringLiteral("/data/efile/W2REPORT_ACME.ID");
    return request;
}

// Holds one dialog for each test, so a test that calls Reconcile twice shows the same object
// again. The prompter is declared first and therefore exists before the windows and outlives them.
class Idw2Test : public ::testing::Test {
protected:
    TIdw2Reconciliation Reconcile(const TIdw2Request& request, std::function<void(TIDW2&)> complete)
    {
        // The callback has to be in place before Reconcile is called, because that call comes back
        // after the dialog has been closed.
        OnShown(prompter, complete);
        return dialog.Reconcile(request);
    }

    TScopedScriptedPrompter prompter;
    TNoticeWindow main;
    TIDW2 dialog;
};

TEST_F(Idw2Test, OkWaitsForAFilingCycle)
{
    const TIdw2Reconciliation figures = Reconcile(IdahoFile(), [](TIDW2& shown) {
        EXPECT_FALSE(shown.btnOK->isEnabled());
        EXPECT_FALSE(shown.gbReconciliation->isEnabled());
        EXPECT_FALSE(shown.RzStatusPane1->isHidden());
        EXPECT_EQ(shown.RzStatusPane1->text(), "Select a Filing Cycle");
        Click(shown, "rbQuarterly");
        EXPECT_TRUE(shown.btnOK->isEnabled());
        EXPECT_TRUE(shown.gbReconciliation->isEnabled());
        EXPECT_TRUE(shown.RzStatusPane1->isHidden());
        EXPECT_EQ(shown.focusWidget(), shown.idTotalPayments);
        // The split-period payments belong to the split monthly cycle alone, so choosing Quarterly
        // enables the group but leaves these four disabled.
        for (QWidget* split : {static_cast<QWidget*>(shown.Label7), static_cast<QWidget*>(shown.idSplitPayments),
                               static_cast<QWidget*>(shown.lbCalendarYearPayments),
                               static_cast<QWidget*>(shown.idCalendarYearPayments)})
            EXPECT_FALSE(split->isEnabled()) << split->objectName().toStdString();
        // The payments are typed over at once, without a click into them.
        QTest::keyClicks(shown.focusWidget(), QStringLiteral("40"));
        // 100.00 withheld less 40.00 paid, recomputed while typing, before OK is clicked.
        EXPECT_EQ(Shown(shown, "idRemainingTaxDue"), "60.00");
        Click(shown, "btnOK");
    });
    EXPECT_EQ(figures.Cycle, TIdahoCycle::Quarterly);
    EXPECT_EQ(figures.CycleCode(), "Q");
    EXPECT_EQ(figures.TotalPayments, DollarsAndCents(40));
    // The request gave "12345"; the account number comes back filled with zeros to nine digits.
    EXPECT_EQ(figures.AccountNumber, "000012345");
    EXPECT_EQ(figures.W2Count, 3);
    EXPECT_EQ(figures.Wages, DollarsAndCents(45678, 90));
    EXPECT_EQ(main.Notices, QStringList{"State of Idaho|Electronic Reporting Reconciliation"});
}

// An overpayment is carried through the later sums as a negative amount instead of being stopped
// at zero, and the dialog shows it in parentheses.
TEST_F(Idw2Test, OverpaymentsShowNegativeDues)
{
    const TIdw2Reconciliation figures = Reconcile(IdahoFile(), [](TIDW2& shown) {
        EXPECT_EQ(shown.idYear->text(), "2012");
        EXPECT_EQ(shown.idEIN->text(), "821234567");
        EXPECT_EQ(shown.idAccountNumber->text(), "000012345");
        EXPECT_EQ(Shown(shown, "idW2s"), "3");
        EXPECT_EQ(Shown(shown, "idWages"), "45,678.90");
        EXPECT_EQ(Shown(shown, "idWithheld"), "100.00");
        Click(shown, "rbMonthly");
        TypeInto(shown, "idTotalPayments", QStringLiteral("150"));
        // 100.00 - 150.00 = -50.00.
        EXPECT_EQ(Shown(shown, "idRemainingTaxDue"), "(50.00)");
        TypeInto(shown, "idPenaltyOnTaxDue", QStringLiteral("10"));
        TypeInto(shown, "idInterestOnTaxDue", QStringLiteral("2.50"));
        // -50.00 + 10.00 penalty + 2.50 interest = -37.50. The late filing penalty isn't part of
        // this sum.
        EXPECT_EQ(Shown(shown, "idTotalAmountDue"), "(37.50)");
        TypeInto(shown, "idPenaltyForLateFiling", QStringLiteral("20"));
        // The late filing penalty enters here: -37.50 + 20.00 = -17.50.
        EXPECT_EQ(Shown(shown, "idTotalDue"), "(17.50)");
        Click(shown, "btnOK");
    });
    EXPECT_EQ(figures.CycleCode(), "M");
    EXPECT_EQ(figures.TotalPayments, DollarsAndCents(150));
    EXPECT_EQ(figures.RemainingTaxDue, -DollarsAndCents(50));
    EXPECT_EQ(figures.PenaltyOnTaxDue, DollarsAndCents(10));
    EXPECT_EQ(figures.InterestOnTaxDue, DollarsAndCents(2, 50));
    EXPECT_EQ(figures.TotalAmountDue, -DollarsAndCents(37, 50));
    EXPECT_EQ(figures.PenaltyForLateFiling, DollarsAndCents(20));
    EXPECT_EQ(figures.TotalDue, -DollarsAndCents(17, 50));
}

TEST_F(Idw2Test, SplitMonthlyUsesTheCalendarYearPayments)
{
    const TIdw2Reconciliation figures = Reconcile(IdahoFile(), [](TIDW2& shown) {
        // The year in the caption comes from the request and is there before a cycle is chosen.
        EXPECT_EQ(shown.Label7->text(), "Payments 1/1/2012 - 1/15/2012");
        Click(shown, "rbSplitMonthly");
        EXPECT_TRUE(shown.Label7->isEnabled());
        EXPECT_TRUE(shown.lbCalendarYearPayments->isEnabled());
        TypeInto(shown, "idTotalPayments", QStringLiteral("150"));
        TypeInto(shown, "idSplitPayments", QStringLiteral("20"));
        TypeInto(shown, "idCalendarYearPayments", QStringLiteral("80"));
        // 100.00 - 80.00 = 20.00. The three payments differ so that the result tells which one was
        // used: the total of 150.00 would give -50.00.
        EXPECT_EQ(Shown(shown, "idRemainingTaxDue"), "20.00");
        EXPECT_EQ(Shown(shown, "idTotalDue"), "20.00");
        Click(shown, "btnOK");
    });
    EXPECT_EQ(figures.CycleCode(), "B");
    // The total and the split payments are returned as typed although neither enters the tax due
    // under this cycle.
    EXPECT_EQ(figures.TotalPayments, DollarsAndCents(150));
    EXPECT_EQ(figures.SplitPayments, DollarsAndCents(20));
    EXPECT_EQ(figures.CalendarYearPayments, DollarsAndCents(80));
    EXPECT_EQ(figures.RemainingTaxDue, DollarsAndCents(20));
}

// Shows the same dialog object twice. Amounts typed and the cycle chosen the first time must not
// reach the second return, where they would be filed as that employer's figures.
TEST_F(Idw2Test, EachShowingStartsOverWithoutACycle)
{
    Reconcile(IdahoFile(), [](TIDW2& shown) {
        Click(shown, "rbYearly");
        TypeInto(shown, "idTotalPayments", QStringLiteral("40"));
        TypeInto(shown, "idPenaltyForLateFiling", QStringLiteral("10"));
        Click(shown, "btnOK");
    });
    const TIdw2Reconciliation second = Reconcile(IdahoFile(), [](TIDW2& shown) {
        EXPECT_FALSE(shown.btnOK->isEnabled());
        for (const char* name : {"idTotalPayments", "idPenaltyForLateFiling"})
            EXPECT_EQ(Shown(shown, name), "0.00") << name;
        // With nothing paid and no penalty, the whole 100.00 withheld is due again.
        EXPECT_EQ(Shown(shown, "idTotalDue"), "100.00");
        Click(shown, "rbYearly");
        Click(shown, "btnOK");
    });
    EXPECT_EQ(second.TotalPayments, 0);
    EXPECT_EQ(second.PenaltyForLateFiling, 0);
    EXPECT_EQ(second.TotalDue, DollarsAndCents(100));
}

TEST_F(Idw2Test, PenaltyLabelsShowTheirHints)
{
    // Starts holds just the beginning of each hint, because the check below uses startsWith; the
    // rest of the wording isn't pinned.
    const struct {
        const char* Label;
        const char* Caption;
        const char* Starts;
    } labels[] = {
        {"lbPenaltyOnTaxDue", "Penalty on Tax Due",
         "The minimum penalty is $10.  The maximum penalty is 25% of the tax due."},
        {"lbInterestOnTaxDue", "Interest on Tax Due", "Interest on the unpaid tax is the tax due times the daily"},
        {"lbPenaltyForLateFiling", "Penalty for Late Filing",
         "Late filing penalty of $2 per W-2 per month filed after March 31.\r\rThe minimum penalty is $10; the "
         "maximum penalty is $2,000."},
    };
    Reconcile(IdahoFile(), [&](TIDW2& shown) {
        Click(shown, "rbMonthly");
        QTest::mouseMove(&shown, QPoint(2, 2)); // the pointer comes into the dialog first
        for (const auto& l : labels) {
            SCOPED_TRACE(l.Label);
            auto* label = shown.findChild<QLabel*>(QLatin1String(l.Label));
            ASSERT_NE(label, nullptr);
            QTest::mouseMove(label);
            // The underline appears when the pointer enters the label, marking it as something to
            // click.
            EXPECT_TRUE(label->font().underline());
            // The answer is queued before the click, since the click opens the message box that
            // consumes it.
            prompter.Answer(idOK);
            QTest::mouseClick(label, Qt::LeftButton);
            const TPromptRequest& box = prompter.Last();
            EXPECT_EQ(box.Caption, l.Caption);
            EXPECT_TRUE(box.Text.startsWith(QLatin1String(l.Starts))) << box.Text.toStdString();
            EXPECT_FALSE(box.Text.endsWith(u'|'));
            EXPECT_EQ(box.Buttons, TPromptButtons::Ok);
            EXPECT_EQ(box.Icon, TPromptIcon::Question);
        }
        // One box for each label; merely moving over a label opens none.
        EXPECT_EQ(prompter.Count(), 3);
        // The hint boxes leave the dialog open, so it still has to be closed for Reconcile to
        // return.
        Click(shown, "btnOK");
    });
}

TEST_F(Idw2Test, NameControlKeepsFourLettersDigitsAmpersandsAndDashes)
{
    // Characters outside the set are dropped and the next ones move up, then the result is filled
    // with blanks to four: "J.P. 7" gives JP7 and one blank. An accented letter is dropped and not
    // folded, so "Éclair" starts at C. A name with nothing usable gives four blanks.
    const struct {
        const char* Name;
        const char* Control;
    } cases[] = {
        {"Acme Widgets, Inc.", "ACME"},
        {"  a & b-c Co.", "A&B-"},
        {"O'Neil 4 Sons", "ONEI"},
        {"J.P. 7", "JP7 "},
        {"Éclair Bakery", "CLAI"},
        {"#.,", "    "},
        {"", "    "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TIDW2::NameControl(QString::fromUtf8(c.Name)), c.Control) << c.Name;
}

TEST_F(Idw2Test, CancelEndsTheRunAndWarnsNotToSubmit)
{
    // Set up without the fixture's Reconcile, because the call ends in an exception and there are
    // no figures to return.
    OnShown<QDialog>(prompter, [](QDialog& shown) { Click(shown, "btnCancel"); });
    EXPECT_THROW(dialog.Reconcile(IdahoFile()), EAbort);
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Kind, TPromptKind::Error);
    // The request holds a full path, but the message names the file without its folder.
    EXPECT_EQ(prompter.Last().Text, "Idaho reporting has been canceled at operator's request!\r\n"
                                    "Do NOT submit file W2REPORT_ACME.ID to Idaho's Dept. of Revenue.");
}

TEST_F(Idw2Test, RunsModallyForReal)
{
    // Runs the dialog through TRealDialogs in place of the OnShown callback the other tests use.
    // The steps are queued first, since Reconcile doesn't return until OK has been clicked.
    TRealDialogs real;
    real.Then([](QWidget& shown) {
        Click(shown, "rbQuarterly");
        TypeInto(shown, "idTotalPayments", QStringLiteral("60.25"));
        ClickButton(shown, "btnOK");
    });
    const TIdw2Reconciliation figures = dialog.Reconcile(IdahoFile());
    EXPECT_EQ(real.Shown(), QStringList{"State of Idaho - Reconciliation"});
    // 100.00 - 60.25 = 39.75, so the cents typed are kept.
    EXPECT_EQ(figures.RemainingTaxDue, DollarsAndCents(39, 75));
}

} // namespace
