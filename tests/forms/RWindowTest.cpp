// The 1099-R window typed into with real keys: the pictures of the code, the
// percentages and box 11, the save rules of the code and the taxable amount,
// the box 2b arrow, the second state line's id and its click, the payer's
// telephone line and the recipient instructions.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

#include "FormsTestSupport.h"
#include "forms/r/fmR.h"
#include "foundation/FWDMod.h"

namespace {

// Drives the 1099-R window through its controls and checks what the boxes show, what a save allows
// and what the window asks of its surroundings. Most cases start from TypedReturn, which leaves a
// new return unsaved, so they end by cancelling or saving it. Messages are read from the prompter,
// which is cleared just before the step under test. Help and document opening are replaced by
// functions that record the request, so no outside program starts.
constexpr int kRRow = 13;

class RWindow : public OneFormWindowTest<kRRow> {
protected:
    // A new return with the recipient a save needs typed in.
    TfwR* TypedReturn(const QString& tin = QStringLiteral("412345678"))
    {
        // The cast gives null when no window opened or it is of another class; callers assert on
        // the result before they use it.
        auto* window = dynamic_cast<TfwR*>(OpenRow());
        if (!window)
            return nullptr;
        // Keyboard focus only works in an active window, so the test waits for activation before
        // the first key.
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // Starts the new return before anything is typed, so the entries below go into it.
        PressKeys(window, "muMainFileNew");
        TypeInto(window, "edTIN", tin);
        TypeInto(window, "edName1", QStringLiteral("JANE DOE"));
        TypeInto(window, "edStreet", QStringLiteral("1 MAIN ST"));
        TypeInto(window, "edCity", QStringLiteral("ALBANY"));
        TypeInto(window, "coState", QStringLiteral("ny"));
        TypeInto(window, "edZip", QStringLiteral("12207"));
        return window;
    }
    QString Shown(TFormTemplate* window, const char* box)
    {
        auto* edit = window->Control<QLineEdit>(QLatin1String(box));
        return edit ? edit->text() : QStringLiteral("<none>");
    }
};

struct TPictureCase {
    const char* Box;
    const char* Typed;
    const char* Kept; // what the picture lets stand
};

// Keys are judged one at a time. In "101" the last 1 is refused and 10 stays; in "20x8" only the x
// is dropped, which leaves 208. A code letter is raised to a capital, and a second character is
// kept only where the pair is allowed: "7a" becomes 7A, but "7g" stays 7.
constexpr TPictureCase kPictureCases[] = {
    {"edDistCode", "7", "7"},     {"edDistCode", "7a", "7A"},   {"edDistCode", "g4", "G4"},
    {"edDistCode", "p1", "P1"},   {"edDistCode", "b8", "B8"},   {"edDistCode", "w6", "W6"},
    {"edDistCode", "7g", "7"},    {"edDistCode", "3a", "3"},    {"edDistCode", "c", ""},
    {"edDistCode", "q1", "Q"},    {"edOtherPct", "0", "0"},     {"edOtherPct", "5", "5"},
    {"edOtherPct", "10", "10"},   {"edOtherPct", "99", "99"},   {"edOtherPct", "100", "100"},
    {"edOtherPct", "101", "10"},  {"edYourPct", "100", "100"},  {"edYourPct", "200", "20"},
    {"edRothDate", "2008", "2008"}, {"edRothDate", "12345", "1234"}, {"edRothDate", "20x8", "208"},
};

// A save: the amounts and marks typed, whether the client files corrections, and the message (none: saved).
struct TSaveCase {
    const char* Gross;
    const char* Taxable;
    bool NotDetermined;
    bool IraSep;
    // Sets the client's CorrectedReturns field and also marks the return as corrected.
    bool Correction;
    const char* Code;
    // Null means that the save must succeed, and then Focus is null too.
    const char* Message;
    // The name of the control that must have the focus after a refused save.
    const char* Focus;
};

constexpr const char* kRTaxableTooHigh = "The taxable amount cannot exceed the gross distribution.";
// Compared as a whole, so the line breaks are part of the expected message.
constexpr const char* kRNotDetermined =
    "The \"Taxable amount not determined\" indicator cannot be checked\r\nif the taxable amount of the gross "
    "distribution is specified, unless\r\nthe distribution is from a traditional IRA, SEP IRA, or SIMPLE IRA.";

// The limits are tried to the cent: 100.00 of 100.00 saves and 100.01 does not. With the not
// determined mark a taxable amount of 0 is accepted and .01 is refused, unless the IRA mark is
// set. The correction rows without a code show that both rules on the amount still hold when the
// code is not required.
constexpr TSaveCase kSaveCases[] = {
    {"100.00", "100.00", false, false, false, "7", nullptr, nullptr},
    {"100.00", "100.01", false, false, false, "7", kRTaxableTooHigh, "edTaxable"},
    {"100.00", "100.01", false, false, true, "", kRTaxableTooHigh, "edTaxable"},
    {"100.00", "0", true, false, false, "7", nullptr, nullptr},
    {"100.00", ".01", true, false, false, "7", kRNotDetermined, "chTaxableAmount"},
    {"100.00", ".01", true, false, true, "", kRNotDetermined, "chTaxableAmount"},
    {"100.00", ".01", true, true, false, "7", nullptr, nullptr},
    {"100.00", "50", false, false, false, "", "Field \"Distribution Code\" requires input.", "edDistCode"},
    // A correction client's return saves without a code.
    {"100.00", "50", false, false, true, "", nullptr, nullptr},
};

} // namespace

TEST_F(RWindow, ThePicturesTakeTheListedCodesPercentagesUpTo100AndFourDigitsInBox11)
{
    TfwR* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    for (const TPictureCase& picture : kPictureCases) {
        SCOPED_TRACE(std::string(picture.Box) + " " + picture.Typed);
        auto* edit = window->Control<QLineEdit>(QLatin1String(picture.Box));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        // The same return serves every case, so the last entry is cleared first; otherwise the new
        // keys would be judged together with what was left.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QLatin1String(picture.Typed));
        EXPECT_EQ(edit->text(), QLatin1String(picture.Kept));
    }
    window->Returns().Cancel();
}

TEST_F(RWindow, ASaveNeedsTheCodeKeepsTheTaxableAmountWithinTheGrossAndTheNotDeterminedMarkForIras)
{
    int next = 0;
    for (const TSaveCase& save : kSaveCases) {
        SCOPED_TRACE(std::string(save.Gross) + " " + save.Taxable + (save.NotDetermined ? " not determined" : "")
                     + (save.IraSep ? " IRA" : "") + (save.Correction ? " correction" : "") + " code " + save.Code);
        // Set before the window opens, so that the return is begun under the client's new setting.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), save.Correction);
        // Eight fixed digits and the counter make a nine-digit TIN, which holds for up to ten
        // cases.
        TfwR* window = TypedReturn(QStringLiteral("41234567%1").arg(next++)); // never a duplicate TIN
        ASSERT_NE(window, nullptr);
        if (save.Correction)
            TypeInto(window, "chCorrectedG", QString());
        TypeInto(window, "edGross", QLatin1String(save.Gross));
        TypeInto(window, "edTaxable", QLatin1String(save.Taxable));
        if (save.NotDetermined)
            TypeInto(window, "chTaxableAmount", QString());
        if (save.IraSep)
            TypeInto(window, "chIRASEP", QString());
        // An empty code means that the box is not typed into at all.
        if (*save.Code)
            TypeInto(window, "edDistCode", QLatin1String(save.Code));
        Leave();
        // Cleared after the typing, so that only messages from the save itself are compared.
        prompter.Clear();
        PressKeys(window, "muMainFileSaveChanges");
        if (!save.Message) {
            // Browse means the return was stored; on failure the log shows the messages that came
            // instead.
            EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
        } else {
            // A refused save must leave the return open for editing, with one message and the
            // focus on the box to correct.
            EXPECT_NE(window->Returns().State(), TDataSetState::Browse);
            EXPECT_EQ(prompter.Texts(), QStringList{QLatin1String(save.Message)});
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(save.Focus));
            // The refused return is still being edited and has to be dropped before the window
            // closes.
            window->Returns().Cancel();
        }
        Close(window);
    }
}

TEST_F(RWindow, ADoubleClickOnTheCodeShowsTheDistributionCodes)
{
    TfwR* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    std::vector<int> topics;
    window->ShowHelpTopic = [&](int topic) { topics.push_back(topic); };
    QTest::mouseDClick(window->Control(QStringLiteral("edDistCode")), Qt::LeftButton);
    // Comparing the whole list also proves that the topic is asked for once only.
    EXPECT_EQ(topics, std::vector<int>{264});
    window->Returns().Cancel();
}

TEST_F(RWindow, Box2bsArrowPointsAtTheMarkThatHasTheFocusAndGoesWhenTheFocusLeavesTheBox)
{
    TfwR* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    auto* arrow = window->Control<QLabel>(QStringLiteral("lb2bDirection"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->text(), "");
    window->Control(QStringLiteral("chTaxableAmount"))->setFocus();
    // The character is a double arrow to the left; the one expected below points to the right.
    EXPECT_EQ(arrow->text(), QString(QChar(0x21D0)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "chTotalDistribution");
    EXPECT_EQ(arrow->text(), QString(QChar(0x21D2)));
    // This Tab leaves the second mark, so neither has the focus and the arrow must go.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(arrow->text(), "");
    window->Returns().Cancel();
}

TEST_F(RWindow, TheSecondStateLineShowsTheFilersIdForItsStateAndItsClickAsksForTheIdPage)
{
    // The two ids differ, so swapped lines would show. New Jersey, typed below as the recipient's
    // state, gets no id here.
    StoreStateId(QStringLiteral("NY"), QStringLiteral("NY-1234"));
    StoreStateId(QStringLiteral("OR"), QStringLiteral("OR-5678"));
    TfwR* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("nj"));
    TypeInto(window, "coState1", QStringLiteral("ny"));
    TypeInto(window, "coState2", QStringLiteral("or"));
    Leave();
    EXPECT_EQ(Shown(window, "rzState1ID"), "NY-1234");
    EXPECT_EQ(Shown(window, "rzState2ID"), "OR-5678");
    // California has no id stored, so the line must go empty and not keep Oregon's.
    TypeInto(window, "coState2", QStringLiteral("ca"));
    Leave();
    EXPECT_EQ(Shown(window, "rzState2ID"), "") << "no id for the state";
    EXPECT_EQ(Text(window, "CFSP"), "NJ") << "the state lines leave the CFSP code to the recipient's state";
    for (const char* label : {"rzState1ID", "rzState2ID"}) {
        QTest::mouseClick(window->Control(QLatin1String(label)), Qt::LeftButton);
        QCoreApplication::processEvents();
        // The request is taken after each click, so the second label has to raise its own. Its
        // line is empty by now, and a click on it must work all the same.
        EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::StateId)) << label;
    }
    window->Returns().Cancel();
}

TEST_F(RWindow, ThePayersTelephoneLineShowsOnlyWhenTheClientAsksForIt)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("5551234567"));
    for (const bool print : {true, false}) {
        SCOPED_TRACE(print ? "printed" : "not printed");
        // The number stays stored in both passes and only the flag changes, before the window is
        // opened.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), print);
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        auto* line = window->Control<QLabel>(QStringLiteral("lbTelephone"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), print ? QStringLiteral("Telephone: 5551234567") : QString());
        // The label and the window's own function have to agree, in both passes.
        EXPECT_EQ(window->PayerTelephoneLine(), line->text());
        Close(window);
    }
}

TEST_F(RWindow, TheRecipientInstructionsOpenTheProgramsOwnFileOrSayWhyNot)
{
    auto* window = dynamic_cast<TfwR*>(OpenRow());
    ASSERT_NE(window, nullptr);
    QList<QUrl> opened;
    // Captured by reference, so changing it later makes the same function report a failed start.
    bool starts = true;
    window->OpenDocument = [&](const QUrl& url) {
        opened << url;
        return starts;
    };
    const QString file = TfwR::InstructionsFile();
    ASSERT_TRUE(QFileInfo(file).fileName() == u"RI2012.PDF");
    // The first request is made with the file absent, whatever an earlier run left behind.
    QFile::remove(file);
    prompter.Clear();
    PressKeys(window, "muMainFilePrintInstructions");
    EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("1099-R instruction file\r\n\r\n") + file
                                            + QStringLiteral("\r\n\r\nnot found.")});
    // With the file missing, the opener must not be called at all.
    EXPECT_TRUE(opened.isEmpty());

    // The folder may not exist yet, and opening a file for writing does not create it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    // Closed before the menu is used, so the contents are flushed and the file is no longer held
    // open.
    pdf.close();
    prompter.Clear();
    PressKeys(window, "muMainFilePrintInstructions");
    EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(file)});

    starts = false;
    PressKeys(window, "muMainFilePrintInstructions");
    ASSERT_EQ(prompter.Texts().size(), 1);
    // Only the start of the message is compared; what follows the file name is left open.
    EXPECT_TRUE(prompter.Texts().front().startsWith(QStringLiteral("Failed to open Acrobat Reader for file\r\n\r\n")
                                                    + file));
    // Removes the test's own file, so that none is left in the program's place for it.
    QFile::remove(file);
    Close(window);
}
