// The Maryland reconciliation: the figures it computes from what is typed,
// what it hands back to the RV builder, and Cancel ending the run.
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include "ReconciliationTestSupport.h"
#include "efile/Reconciliation.h"
#include "efile/fmMW508.h"
#include "foundation/ProgramSettings.h"
#include "platform/Abort.h"
#include "support/RealDialogs.h"
#include "support/ScriptedPrompter.h"

namespace {

// Drives the MW508 dialog as the RV builder would: a request goes in, a script types into the
// shown dialog and presses a button, and the returned figures are compared. MarylandFile supplies
// the same request throughout, with 1,000.00 withheld, and the expected amounts are worked out
// from that. Payments and exempt credit above the withholding make an overpayment, which is split
// between credit and refund; below it they leave an amount due. A script has to be registered
// before Reconcile is called, because that call returns when the dialog closes. Cancel leaves it
// by an EAbort exception instead.
TMw508Request MarylandFile()
{
    TMw508Request request;
    request.Year = QStringLiteral("2012");
    request.Ein = QStringLiteral("521234567");
    request.CentralRegistrationNumber = QStringLiteral("1234567");
    request.W2Count = 1234;
    request.GrossPayroll = DollarsAndCents(12345, 67);
    request.StateLocalWithholding = DollarsAndCents(1000);
    // One character longer than the representative's name may be, so the test can see it cut.
    request.Contact = QStringLiteral("Margaret Anne Fitzgerald-Howe"); // 29 characters
    request.Telephone = QStringLiteral("410-555-0123 x42");
    request.Today = QDate(2013, 2, 14);
    request.FileName = QStringLiteral("/data/efile/W2REPORT_ACME.MD");
    return request;
}

// Each test gets a new dialog, but the calls of Reconcile within one test share it. That lets a
// test see what one showing leaves behind for the next.
class Mw508Test : public ::testing::Test {
protected:
    // Runs the reconciliation as the RV builder does; `complete` fills the
    // shown dialog and presses its buttons.
    TMw508Reconciliation Reconcile(const TMw508Request& request, std::function<void(Tmw508&)> complete)
    {
        // Only registers the script; it runs inside the Reconcile call below, once the dialog is
        // shown.
        OnShown(prompter, complete);
        return dialog.Reconcile(request);
    }

    TScopedScriptedPrompter prompter;
    TNoticeWindow main;
    Tmw508 dialog;
};

TEST_F(Mw508Test, FiguresFollowWhatIsTyped)
{
    // Due is 1,000.00 less paid and exempt, and a negative result becomes the overpayment. In "tax
    // still due" 1000 - 300 - 200.50 leaves 499.50; in "exempt credit overpays" 900 + 150.25 -
    // 1000 gives 50.25. Refund is the overpayment less the credit.
    const struct {
        const char* Case;
        const char* Paid;   // typed into mw5083A
        const char* Exempt; // typed into mw5083B; nullptr: left at 0
        const char* Credit; // typed into mw5086; nullptr: left at 0
        const char* Due;
        const char* Overpayment;
        const char* CreditShown;
        const char* Refund;
        bool CreditOpen;
        TCurrency AmountDue, Overpaid, CreditApplied, Refunded;
    } cases[] = {
        {"overpaid, part credited", "1200.00", nullptr, "50.00", "0.00", "200.00", "50.00", "150.00", true, 0,
         DollarsAndCents(200), DollarsAndCents(50), DollarsAndCents(150)},
        {"overpaid, nothing credited", "1200", nullptr, nullptr, "0.00", "200.00", "0.00", "200.00", true, 0,
         DollarsAndCents(200), 0, DollarsAndCents(200)},
        {"paid in full", "1,000.00", nullptr, nullptr, "0.00", "0.00", "0.00", "0.00", false, 0, 0, 0, 0},
        {"tax still due", "300", "200.5", nullptr, "499.50", "0.00", "0.00", "0.00", false,
         DollarsAndCents(499, 50), 0, 0, 0},
        {"exempt credit overpays", "900", "150.25", "50.25", "0.00", "50.25", "50.25", "0.00", true, 0,
         DollarsAndCents(50, 25), DollarsAndCents(50, 25), 0},
        // "250" is typed: its last key would credit more than the overpayment.
        {"credit held to the overpayment", "1,100", nullptr, "250", "0.00", "100.00", "25.00", "75.00", true, 0,
         DollarsAndCents(100), DollarsAndCents(25), DollarsAndCents(75)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TMw508Reconciliation figures = Reconcile(MarylandFile(), [&](Tmw508& shown) {
            TypeInto(shown, "mw5083A", QLatin1String(c.Paid));
            if (c.Exempt)
                TypeInto(shown, "mw5083B", QLatin1String(c.Exempt));
            // Credit and refund open only with an overpayment above zero. "Paid in full" is the
            // boundary: exactly 1,000.00 keeps them closed.
            EXPECT_EQ(shown.mw5086->isEnabled(), c.CreditOpen);
            EXPECT_EQ(shown.mw5087->isEnabled(), c.CreditOpen);
            if (c.CreditOpen) {
                // The edit refuses a key that would take it past its maximum. With 100.00
                // overpaid, "2" and "25" are taken and the "0" of "250" is not, which leaves
                // 25.00.
                EXPECT_EQ(shown.mw5086->Maximum(), c.Overpaid);
            }
            if (c.Credit)
                TypeInto(shown, "mw5086", QLatin1String(c.Credit));
            // The shown texts are checked before OK and the returned amounts after it, so a wrong
            // figure can be traced to the display or to the handing back.
            EXPECT_EQ(Shown(shown, "mw5084"), c.Due);
            EXPECT_EQ(Shown(shown, "mw5085"), c.Overpayment);
            EXPECT_EQ(Shown(shown, "mw5086"), c.CreditShown);
            EXPECT_EQ(Shown(shown, "mw5087"), c.Refund);
            Click(shown, "btnOK");
        });
        EXPECT_EQ(figures.AmountDue, c.AmountDue);
        EXPECT_EQ(figures.Overpayment, c.Overpaid);
        EXPECT_EQ(figures.CreditApplied, c.CreditApplied);
        EXPECT_EQ(figures.Refund, c.Refunded);
        // The withholding comes from the request and must not be changed by what is typed.
        EXPECT_EQ(figures.StateLocalWithholding, DollarsAndCents(1000));
    }
}

// A credit typed against a larger overpayment must not outlive it: the
// refund would turn negative in the state's record.
TEST_F(Mw508Test, ASmallerOverpaymentLowersTheCredit)
{
    const TMw508Reconciliation figures = Reconcile(MarylandFile(), [](Tmw508& shown) {
        // Overpays by 11,000.00, which leaves room for the credit of 5,000.00.
        TypeInto(shown, "mw5083A", QStringLiteral("12000"));
        TypeInto(shown, "mw5086", QStringLiteral("5000"));
        // "12,000.00" back to "12,00": the overpayment falls to 200.00 without going away.
        QTest::mouseClick(shown.mw5083A, Qt::LeftButton);
        QTest::keyClick(shown.mw5083A, Qt::Key_End);
        // The first three keys remove ".00" and leave the value at 12,000; the fourth gives
        // "12,00", read as 1,200. The payment so falls in one step without passing below the
        // withholding, which would reset the credit instead of lowering it.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(shown.mw5083A, Qt::Key_Backspace);
        EXPECT_EQ(Shown(shown, "mw5085"), "200.00");
        EXPECT_EQ(Shown(shown, "mw5086"), "200.00");
        EXPECT_EQ(Shown(shown, "mw5087"), "0.00");
        Click(shown, "btnOK");
    });
    EXPECT_EQ(figures.TaxPaid, DollarsAndCents(1200));
    EXPECT_EQ(figures.CreditApplied, DollarsAndCents(200));
    EXPECT_EQ(figures.Refund, 0);
}

// Each change of the payments computes again, as the state's worksheet does:
// a payment retyped below the withholding takes the credit away.
TEST_F(Mw508Test, RetypedPaymentsStartTheCreditOver)
{
    const TMw508Reconciliation figures = Reconcile(MarylandFile(), [](Tmw508& shown) {
        TypeInto(shown, "mw5083A", QStringLiteral("1200"));
        TypeInto(shown, "mw5086", QStringLiteral("150"));
        // Typed key by key, the payment passes through 1, 11 and 110, where no overpayment is left
        // and the credit goes to zero. Merely holding the old 150.00 to the new overpayment would
        // end with a credit of 100.00 and no refund.
        TypeInto(shown, "mw5083A", QStringLiteral("1100"));
        EXPECT_EQ(Shown(shown, "mw5086"), "0.00");
        EXPECT_EQ(Shown(shown, "mw5087"), "100.00");
        Click(shown, "btnOK");
    });
    EXPECT_EQ(figures.CreditApplied, 0);
    EXPECT_EQ(figures.Refund, DollarsAndCents(100));
}

TEST_F(Mw508Test, HandsBackTheFileTotalsAndTheRepresentative)
{
    const TMw508Reconciliation figures = Reconcile(MarylandFile(), [](Tmw508& shown) {
        EXPECT_EQ(shown.mw508Year->text(), "2012");
        EXPECT_EQ(shown.mw508EIN->text(), "521234567");
        EXPECT_EQ(shown.mw508CRNumber->text(), "1234567");
        EXPECT_EQ(Shown(shown, "mw5081"), "1,234");
        EXPECT_EQ(Shown(shown, "mw508GrossPayroll"), "12,345.67");
        EXPECT_EQ(Shown(shown, "mw5083"), "1,000.00");
        // The file's totals are already filled in, so typing starts at the first figure the
        // operator has to supply.
        EXPECT_EQ(shown.focusWidget(), shown.mw5082);
        EXPECT_EQ(shown.mw508ReportDate->date(), QDate(2013, 2, 14));
        // The report date may run from the request's Today to one year later.
        EXPECT_EQ(shown.mw508ReportDate->minimumDate(), QDate(2013, 2, 14));
        EXPECT_EQ(shown.mw508ReportDate->maximumDate(), QDate(2014, 2, 14));
        EXPECT_TRUE(shown.mw508ReportCompleteYes->isChecked());
        // Forms MW506 withholding is reported, and takes part in nothing.
        TypeInto(shown, "mw5082", QStringLiteral("321"));
        EXPECT_EQ(Shown(shown, "mw5082"), "321.00");
        // Still the whole withholding: the 321.00 typed above has not been taken off.
        EXPECT_EQ(Shown(shown, "mw5084"), "1,000.00");
        TypeInto(shown, "mw508RepTitle", QStringLiteral("payroll mgr"));
        QTest::mouseClick(shown.mw508ReportCompleteNo, Qt::LeftButton);
        Click(shown, "btnOK");
    });
    // The identification, the count and the payroll come back as they were requested, although
    // other fields were typed in between.
    EXPECT_EQ(figures.Year, "2012");
    EXPECT_EQ(figures.Ein, "521234567");
    EXPECT_EQ(figures.CentralRegistrationNumber, "1234567");
    EXPECT_EQ(figures.W2Count, 1234);
    EXPECT_EQ(figures.GrossPayroll, DollarsAndCents(12345, 67));
    EXPECT_EQ(figures.WithholdingReported, DollarsAndCents(321));
    // Nothing was typed as paid, so the full withholding is due.
    EXPECT_EQ(figures.AmountDue, DollarsAndCents(1000));
    EXPECT_EQ(figures.RepresentativeName, "MARGARET ANNE FITZGERALD-HOW"); // cut to 28
    EXPECT_EQ(figures.RepresentativeTitle, "PAYROLL MGR");
    // Removing the dashes gives "4105550123 x42", and the cut to 10 drops the extension.
    EXPECT_EQ(figures.RepresentativeTelephone, "4105550123"); // no dashes, cut to 10
    EXPECT_EQ(figures.ReportDate, QDate(2013, 2, 14));
    EXPECT_FALSE(figures.CompleteFiling);
    // Comparing the whole list also proves that there was one notice and no more. The bar parts
    // its two texts.
    EXPECT_EQ(main.Notices, QStringList{"Maryland State Reporting|Maryland Form MW508 Annual Reconciliation"});
}

// The members stay between files; showing again starts the typed figures over.
TEST_F(Mw508Test, EachShowingStartsTheTypedFiguresOver)
{
    // Fills the typed fields, moves the radio button off its default and closes with OK, so the
    // values are accepted rather than cancelled.
    Reconcile(MarylandFile(), [](Tmw508& shown) {
        TypeInto(shown, "mw5082", QStringLiteral("10"));
        TypeInto(shown, "mw5083A", QStringLiteral("1200"));
        TypeInto(shown, "mw5086", QStringLiteral("50"));
        TypeInto(shown, "mw508RepTitle", QStringLiteral("owner"));
        QTest::mouseClick(shown.mw508ReportCompleteNo, Qt::LeftButton);
        Click(shown, "btnOK");
    });
    const TMw508Reconciliation second = Reconcile(MarylandFile(), [](Tmw508& shown) {
        // The computed overpayment and refund are in the list too. The first showing left them at
        // 200.00 and 150.00, so they have to be cleared along with the typed figures.
        for (const char* name : {"mw5082", "mw5083A", "mw5083B", "mw5085", "mw5086", "mw5087"})
            EXPECT_EQ(Shown(shown, name), "0.00") << name;
        EXPECT_EQ(Shown(shown, "mw508RepTitle"), "");
        EXPECT_TRUE(shown.mw508ReportCompleteYes->isChecked());
        Click(shown, "btnOK");
    });
    // Nothing is typed in the second showing, so a value left in the members rather than on the
    // screen would come out here.
    EXPECT_EQ(second.TaxPaid, 0);
    EXPECT_EQ(second.CreditApplied, 0);
    EXPECT_EQ(second.Refund, 0);
    EXPECT_TRUE(second.CompleteFiling);
}

// With "Enter is Tab" Enter moves on rather than pressing OK.
TEST_F(Mw508Test, EnterMovesOnWhenThePreferenceSaysSo)
{
    // A program-wide setting, put back to false inside the script so that the second Enter can
    // press OK and later tests do not inherit it.
    DesktopSettings().EnterIsTab = true;
    const TMw508Reconciliation figures = Reconcile(MarylandFile(), [](Tmw508& shown) {
        Activate(*shown.mw5082);
        QTest::keyClicks(shown.mw5082, QStringLiteral("12"));
        QTest::keyClick(shown.mw5082, Qt::Key_Return);
        EXPECT_EQ(shown.focusWidget(), shown.mw5083A);
        // The focus alone would not show that Enter left the dialog open.
        EXPECT_TRUE(shown.isVisible());
        QTest::keyClicks(shown.mw5083A, QStringLiteral("34"));
        DesktopSettings().EnterIsTab = false;
        QTest::keyClick(shown.mw5083A, Qt::Key_Return); // OK, the default button
    });
    EXPECT_EQ(figures.WithholdingReported, DollarsAndCents(12));
    // OK was pressed from within this edit, so the amount must count without the focus leaving it
    // first.
    EXPECT_EQ(figures.TaxPaid, DollarsAndCents(34));
}

TEST_F(Mw508Test, CancelEndsTheRunAndWarnsNotToSubmit)
{
    OnShown<QDialog>(prompter, [](QDialog& shown) { Click(shown, "bCancel"); });
    // The exception has to pass out of Reconcile so that the caller stops too, instead of going on
    // with empty figures.
    EXPECT_THROW(dialog.Reconcile(MarylandFile()), EAbort);
    // One message and no second one. ASSERT stops here if there was none, before Last() is asked
    // for it.
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Kind, TPromptKind::Error);
    // The warning names the file without its directory: /data/efile/ from the request is left out.
    EXPECT_EQ(prompter.Last().Text, "Maryland reporting has been canceled at operator's request!\r\n"
                                    "Do NOT submit file W2REPORT_ACME.MD to Maryland's Dept. of Revenue.");
}

// The dialog's own modal life once, as the program runs it.
TEST_F(Mw508Test, RunsModallyForReal)
{
    TRealDialogs real;
    // Queued first, because Reconcile blocks in the dialog's own event loop until btnOK is
    // clicked.
    real.Then([](QWidget& shown) {
        TypeInto(shown, "mw5083A", QStringLiteral("1,250.75"));
        ClickButton(shown, "btnOK");
    });
    const TMw508Reconciliation figures = dialog.Reconcile(MarylandFile());
    EXPECT_EQ(real.Shown(), QStringList{"Maryland MW508 Reconciliation"});
    EXPECT_EQ(figures.TaxPaid, DollarsAndCents(1250, 75));
    EXPECT_EQ(figures.Overpayment, DollarsAndCents(250, 75));
    // 1,250.75 paid against 1,000.00 withheld; with no credit typed the whole 250.75 is refunded.
    EXPECT_EQ(figures.Refund, DollarsAndCents(250, 75));
}

} // namespace
