// The 1099-CAP window: its captions, Locate and order, its required box 1 date
// with its own text, the totals of boxes 2 and 3, Verify's typed negative
// findings and the e-mail box.
#include <QLineEdit>
#include <QTest>
#include <tuple>

#include "FormsTestSupport.h"
#include "foundation/TxPanel.h"

namespace {

// Opens the 1099-CAP window on a client's table and checks what it shows, refuses and adds up.
// Returns are either stored with AddReturns before the window opens or entered through its New and
// Save commands. The prompter records the messages, which the tests compare word for word, so
// OpenCap clears it before each test begins its own steps. The row constant must be the same for
// adding, opening and counting.
constexpr int kCapRow = 9;

class CapWindow : public FormWindowTest {
protected:
    // May return null when the form does not open, so callers assert the result before using it.
    // After the call the prompter holds only what the test itself brings about.
    TFormTemplate* OpenCap()
    {
        TFormTemplate* window = OpenForm(kCapRow);
        prompter.Clear(); // the reminder an empty table shows
        return window;
    }
};

} // namespace

TEST_F(CapWindow, AReturnWithoutItsDateIsRefusedWithItsOwnTextBeforeItsTinAlsoForACorrectionClient)
{
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "correction client" : "original returns");
        // Set before the window is opened, so each round runs a new window with the client's
        // setting already in place.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), correction);
        TFormTemplate* window = OpenCap();
        ASSERT_NE(window, nullptr);
        Trigger(window, QStringLiteral("muMainFileNew"));
        TTable& table = window->Returns();
        // Fills all that a save needs; the date and the TIN are then emptied again, so exactly
        // these two are missing.
        FillRequired(table, window->Form());
        table.FieldByName(QStringLiteral("TransactionDate")).Clear();
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QString()); // the date is asked for first
        if (correction)
            table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        // A refused save leaves the record in insert state, so what was typed can be completed and
        // saved again, as happens below.
        EXPECT_EQ(table.State(), TDataSetState::Insert);
        // All texts are joined, so a second message about the missing TIN would fail the
        // comparison too.
        EXPECT_EQ(prompter.Texts().join(u'|'), "Date of sale or exchange required.");
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("edBox1")));
        EXPECT_EQ(Rows(kCapRow), 0);

        // Boxes 2 to 4 may stay empty or zero.
        prompter.Clear();
        table.FieldByName(QStringLiteral("TransactionDate")).SetAsDate(QDate(2012, 6, 1));
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("123456789"));
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
        EXPECT_EQ(Rows(kCapRow), 1);
        // The next round expects to find no rows after its refused save, so this one must go.
        table.Delete();
        Close(window);
    }
}

TEST_F(CapWindow, TotalsSumTheReceiptsAndTheSharesInSixtyFourBitsWithoutTheVoidReturn)
{
    // 22 returns of the largest share count box 3 takes pass 2^31 together.
    for (int i = 0; i < 22; ++i)
        AddReturns(kCapRow, QStringLiteral("ACME"),
                   {{{"TIN", QString::number(100000000 + i)}, {"Receipts", 10.0}, {"Shares", 99'999'999},
                     {"Summary", true}}});
    // Marked for the 1096 like the others, so only its void mark can keep it out. If it counted,
    // box 2 would show 1220.00 and box 3 2199999983.
    AddReturns(kCapRow, QStringLiteral("ACME"),
               {{{"TIN", "333333333"}, {"Receipts", 1000.0}, {"Shares", 5}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenCap();
    ASSERT_NE(window, nullptr);
    QString box2, box3, box4;
    // The boxes are read while the totals message is up, when the window shows the sums in place
    // of a return.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idNo); // no screen print
        box2 = window->Control<QLineEdit>(QStringLiteral("edBox2"))->text();
        box3 = window->Control<QLineEdit>(QStringLiteral("edBox3"))->text();
        box4 = window->Control<QLineEdit>(QStringLiteral("edBox4"))->text();
        return int(idOK);
    });
    for (const bool totals1096 : {false, true}) {
        SCOPED_TRACE(totals1096 ? "1096" : "all returns");
        // Every return that counts has its Summary mark, so the 1096 run and the run over all
        // returns must give the same figures.
        window->PrintRun().Totals1096 = totals1096;
        Trigger(window, QStringLiteral("muMainFileTotals"));
        EXPECT_EQ(box2, "220.00");
        // 22 times 99,999,999. With 21 returns the sum would be 2,099,999,979 and still fit a
        // signed 32-bit number, whose largest value is 2,147,483,647.
        EXPECT_EQ(box3, "2199999978");
        // Box 4 holds a description, so there is nothing to add up.
        EXPECT_EQ(box4, "");
        EXPECT_EQ(window->PrintRun().FormCount, 22);
        // Held in ten-thousandths: 220.00 times 10,000 is 2,200,000. The shares are a count and do
        // not enter it.
        EXPECT_EQ(window->PrintRun().AmountTotal, 2'200'000);
        EXPECT_EQ(window->PrintRun().FederalTotal, 0);
    }
    // Showing totals in the window must neither store a row nor remove one.
    EXPECT_EQ(Rows(kCapRow), 23);
}

TEST_F(CapWindow, VerifyFindsNegativesByTheirFieldsTypeInTableOrderThenTheDate)
{
    // The first return lacks an account and a date and has three negative fields. BulkTinId is not
    // a box of the form but is checked all the same.
    AddReturns(kCapRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Receipts", -1.0}, {"Shares", -5}, {"BulkTinId", -2}},
                // A complete return without a description of any kind finds nothing.
                {{"TIN", "123456788"}, {"Name1", "JOHN DOE"}, {"Street", "2 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Account", "A2"}, {"TransactionDate", QDate(2012, 3, 15)}}});
    TFormTemplate* window = OpenCap();
    ASSERT_NE(window, nullptr);
    // Keeps only the lines that name a return, so headings and other text of the log do not
    // disturb the count.
    const QStringList lines = VerifyLog(window).split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("ID # "));
    // The wording depends on the field's type: the amount is told "must not be negative", the two
    // whole numbers "must be nonnegative". The negatives follow the order of the table's columns,
    // after the account and before the date.
    const QStringList expected = {
        QStringLiteral("IRS may require an account number (see the 'Tools' menu)"),
        QStringLiteral("Field \"Receipts\" must not be negative"),
        QStringLiteral("\"Shares\" must be nonnegative"),
        QStringLiteral("\"BulkTinId\" must be nonnegative"),
        QStringLiteral("Date is required"),
    };
    // Any finding on the complete second return would make the list longer and fail here, before
    // the loop indexes expected.
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(u'\n').toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral(": ") + expected[i])) << lines[i].toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ID # 1: ")));
}

TEST_F(CapWindow, TheEmailBoxTakesAHyphenInTheDomain)
{
    TFormTemplate* window = OpenCap();
    ASSERT_NE(window, nullptr);
    // The focus set below takes effect only in an active window.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    Trigger(window, QStringLiteral("muMainFileNew"));
    TTable& table = window->Returns();
    // With the required fields filled, the save can only be held up by the address.
    FillRequired(table, window->Form());
    auto* email = window->Control<QLineEdit>(QStringLiteral("edEmail"));
    ASSERT_NE(email, nullptr);
    email->setFocus(Qt::TabFocusReason);
    // Typed key by key, since a filter on single keystrokes would not see text that is set in one
    // go.
    QTest::keyClicks(email, QStringLiteral("a@my-firm.com"));
    EXPECT_EQ(email->text(), "a@my-firm.com");
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // The box may show the hyphen and still lose it on the way to the field, so the saved value is
    // compared as well.
    EXPECT_EQ(table.FieldByName(QStringLiteral("Email")).AsString(), "a@my-firm.com");
}

TEST_F(CapWindow, TheShareholderNamesTheHeadLocateAndTheOrderWithA15CharacterAccount)
{
    AddReturns(kCapRow, QStringLiteral("ACME"), {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}}});
    TFormTemplate* window = OpenCap();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnTIN"))->Caption(), "SHAREHOLDER'S ID Number");
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnRecipientName"))->Caption(), "SHAREHOLDER'S name");
    // The window has no control of this name, and the lookup reports that with null.
    EXPECT_EQ(window->Control(QStringLiteral("coCFSP")), nullptr);
    // The ampersand that marks the shortcut key is removed, so only the wording is compared.
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainOrderByRecipientName"))->text().remove(u'&'), "Shareholder Name");
    // Gathered into tuples so that one comparison covers fields, widths, titles and their order;
    // an added or missing column fails it too.
    std::vector<std::tuple<QString, int, QString>> shown;
    for (const TLookupColumn& column : window->LocateDialog->Columns())
        shown.emplace_back(column.Field, column.Width, column.Title);
    EXPECT_EQ(shown, (std::vector<std::tuple<QString, int, QString>>{{"Name1", 25, "Shareholder's Name"},
                                                                      {"TIN", 9, "Taxpayer ID"},
                                                                      {"Counter", 6, "ID #"},
                                                                      {"Account", 15, "Account"},
                                                                      {"Zip", 5, "Zip"},
                                                                      {"ZipExt", 4, "Ext"},
                                                                      {"Void", 4, "Void"},
                                                                      {"Mag", 3, "Efile"},
                                                                      {"Summary", 4, "1096"},
                                                                      {"Printed", 5, "Printed"}}));
}
