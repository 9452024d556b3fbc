/*
 * Drives the client dialog through its modes for new, copied and edited clients and checks what
 * reaches the database. The usual order is to add clients, move the register to one, build a
 * dialog on that register, then call SetMode, FormShow, the typing and the button handlers, as a
 * user's session would. The dialog edits the shared FWDM->Client data set, so tests read fields
 * and state there, while ClientExists and StateIdCount show what was stored. Prompts go to
 * FPrompter, whose answers and dialog handlers must be set before the step that asks.
 */
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>

#include "ClientFixture.h"
#include "clients/FWCli.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/fmGetPasswordDlg.h"
#include "foundation/fmPasswordDlg.h"

namespace {

// Gives each test a register made after the fixture's own set-up. Being a member, it outlives the
// dialogs that the tests build on it as locals.
class ClientDialog : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        Register = MakeRegister();
    }
    std::unique_ptr<TfwLocateClient> Register;
};

} // namespace

TEST_F(ClientDialog, SaveChecksTheRequiredFieldsInOrderAndPostsNothing)
{
    TfwClient dialog(*Register);
    dialog.SetMode(TfwClient::ModeNew);
    dialog.FormShow();
    TypeInto(dialog.edID, QStringLiteral("new1"));
    EXPECT_EQ(dialog.edID->text(), QStringLiteral("NEW1"));
    // Each refused save names the first field still missing, turns to the page that holds it and
    // throws, so one call reports one field.
    EXPECT_THROW(dialog.bOkayClick(), EAbort);
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Field \"Filer's name line 1\" requires input."));
    EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.tabGeneral);
    TypeInto(dialog.edName1, QStringLiteral("New Filer Inc"));
    // Set straight in the data set; the corporate name is required only while this flag is true,
    // which is why clearing it lets the check move on to the telephone.
    FWDM->Client.FieldByName(QStringLiteral("CorporateApplies")).SetAsBoolean(true);
    EXPECT_THROW(dialog.bOkayClick(), EAbort);
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Field \"Corporate name line 1\" requires input."));
    EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.tabCorporate);
    FWDM->Client.FieldByName(QStringLiteral("CorporateApplies")).SetAsBoolean(false);
    EXPECT_THROW(dialog.bOkayClick(), EAbort);
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Field \"Filer's Telephone\" requires input."));
    EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.tabContacts);
    EXPECT_FALSE(ClientExists(QStringLiteral("NEW1")));
    TypeInto(dialog.edTelephoneForQuestions, QStringLiteral("(123) 456-7890"));
    FPrompter.Answer(idNo); // add another?
    dialog.bOkayClick();
    EXPECT_TRUE(ClientExists(QStringLiteral("NEW1")));
    EXPECT_EQ(Register->Client.FieldByName(QStringLiteral("Id")).AsString(), QStringLiteral("NEW1"));
}

TEST_F(ClientDialog, ValidatorsTakeTheOldMasksInputs)
{
    TfwClient dialog(*Register);
    struct TCase {
        QLineEdit* Edit;
        const char* Text;
        bool Acceptable;
    };
    // Accepted and refused texts per box: 2012 passes as a tax year but 2013 and 1899 do not, and
    // a telephone may have brackets or dashes but not dots.
    const TCase cases[] = {
        {dialog.edID, "ABC123", true},       {dialog.edID, "AB-1", false},      {dialog.edID, "ABCDEFGHI", false},
        {dialog.edTaxYear, "2012", true},    {dialog.edTaxYear, "2013", false}, {dialog.edTaxYear, "1899", false},
        {dialog.edTIN, "123456789", true},   {dialog.edTIN, "12345678a", false},
        {dialog.edTelephoneForQuestions, "(123) 456-7890", true},
        {dialog.edTelephoneForQuestions, "123-456-7890", true},
        {dialog.edTelephoneForQuestions, "123.456.7890", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        QString text = QLatin1String(c.Text);
        int position = 0;
        // An unfinished text, which a validator calls Intermediate, counts as not acceptable here,
        // the same as an invalid one.
        EXPECT_EQ(c.Edit->validator()->validate(text, position) == QValidator::Acceptable, c.Acceptable);
    }
}

TEST_F(ClientDialog, ATelephoneTypedAsTenDigitsIsStoredInItsPicture)
{
    TfwClient dialog(*Register);
    dialog.SetMode(TfwClient::ModeNew);
    dialog.show();
    dialog.FormShow();
    // Real key events are used from here on, so the formatting done while typing takes part:
    // 2175551234 becomes 217-555-1234 in the box and is stored so.
    QTest::keyClicks(dialog.edID, QStringLiteral("tel1"));
    QTest::keyClicks(dialog.edName1, QStringLiteral("Phone Filer Inc"));
    dialog.PageControl->setCurrentWidget(dialog.tabContacts);
    QTest::keyClicks(dialog.edTelephoneForQuestions, QStringLiteral("2175551234"));
    EXPECT_EQ(dialog.edTelephoneForQuestions->text(), "217-555-1234");
    FPrompter.Answer(idNo); // add another?
    // A click on the button itself also tests that it is connected to the save.
    QTest::mouseClick(dialog.bOkay, Qt::LeftButton);
    ASSERT_TRUE(ClientExists(QStringLiteral("TEL1")));
    EXPECT_EQ(Register->Client.FieldByName(QStringLiteral("TelephoneForQuestions")).AsString(), "217-555-1234");
}

TEST_F(ClientDialog, TheStateZipAndExtensionBoxesShowAllTheyTake)
{
    TfwClient dialog(*Register);
    dialog.SetMode(TfwClient::ModeNew);
    dialog.show();
    dialog.FormShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // As small as it can be drawn, as on a screen whose font is wider than its layout expected.
    dialog.resize(dialog.minimumSizeHint());
    // Lets the layout settle at the new size before anything is measured.
    QCoreApplication::processEvents();
    for (const auto& [edit, typed] : {std::pair{dialog.edState, "WW"}, std::pair{dialog.edZip, "62701"},
                                      std::pair{dialog.edZipExt, "1234"}}) {
        QTest::keyClicks(edit, QLatin1String(typed));
        ASSERT_EQ(edit->text(), QLatin1String(typed));
        // What the box shows of its text: inside its frame, less the line edit's own 2-pixel margins.
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        // initFrom does not fill in the frame width, and without it the style may not take the
        // frame off the contents rectangle.
        frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
        const int shown = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
        EXPECT_GE(shown, edit->fontMetrics().horizontalAdvance(QLatin1String(typed))) << typed;
    }
    dialog.bCancelClick();
}

TEST_F(ClientDialog, CancelledNewClientLeavesNoStateIds)
{
    AddClient(QStringLiteral("HAS"));
    AddStateId(QStringLiteral("HAS"), QStringLiteral("NY"), QStringLiteral("1"));
    TfwClient dialog(*Register);
    dialog.SetMode(TfwClient::ModeNew);
    dialog.FormShow();
    TypeInto(dialog.edID, QStringLiteral("TMP"));
    dialog.edIDExit();
    dialog.coState->SetValue(QStringLiteral("CA"));
    dialog.edStateID->setText(QStringLiteral("CA-1"));
    // The state ID row is stored right away, under an ID whose client is not saved yet, so a
    // cancel has to delete it again.
    dialog.bSaveCsidClick();
    EXPECT_EQ(StateIdCount(QStringLiteral("TMP")), 1);
    // The stored row carries TMP, so a changed ID would no longer match it.
    EXPECT_TRUE(dialog.edID->isReadOnly());
    FPrompter.Answer(idYes); // okay to cancel
    EXPECT_TRUE(dialog.FormCloseQuery());
    EXPECT_EQ(StateIdCount(QStringLiteral("TMP")), 0);
    EXPECT_FALSE(ClientExists(QStringLiteral("TMP")));
    EXPECT_EQ(StateIdCount(QStringLiteral("HAS")), 1);
}

TEST_F(ClientDialog, CopyCarriesStateIdsAndPasswordsAndCancelTouchesNoSavedClient)
{
    AddClient(TClientRow{QStringLiteral("SRC"), QStringLiteral("Source"), QStringLiteral("2012"), false,
                         QStringLiteral("Master9")});
    AddClient(QStringLiteral("TAKEN"));
    AddStateId(QStringLiteral("SRC"), QStringLiteral("NY"), QStringLiteral("1"));
    AddStateId(QStringLiteral("SRC"), QStringLiteral("NJ"), QStringLiteral("2"));
    AddStateId(QStringLiteral("TAKEN"), QStringLiteral("CT"), QStringLiteral("3"));
    Register->LocateClient(QStringLiteral("SRC"));
    {
        TfwClient dialog(*Register);
        // SetMode(ModeCopy) asks this question itself, so the answer is queued first.
        FPrompter.Answer(idNo); // not a correction client
        dialog.SetMode(TfwClient::ModeCopy);
        dialog.FormShow();
        TypeInto(dialog.edID, QStringLiteral("TAKEN"));
        EXPECT_THROW(dialog.edIDExit(), EAbort);
        EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Client ID \"TAKEN\" has already been assigned."));
        dialog.FormCloseQuery();
        // The dialog closes while its ID box reads TAKEN, so a clean-up going by that text would
        // delete the saved client's row.
        EXPECT_EQ(StateIdCount(QStringLiteral("TAKEN")), 1);
    }
    Register->LocateClient(QStringLiteral("SRC"));
    TfwClient dialog(*Register);
    FPrompter.Answer(idNo);
    dialog.SetMode(TfwClient::ModeCopy);
    dialog.FormShow();
    TypeInto(dialog.edID, QStringLiteral("COPY"));
    dialog.edIDExit();
    // Both state IDs are copied when the ID box is left, before the client itself is saved.
    EXPECT_EQ(StateIdCount(QStringLiteral("COPY")), 2);
    dialog.bOkayClick();
    ASSERT_TRUE(ClientExists(QStringLiteral("COPY")));
    TTable copy(&FWDM->ZOZEVidiRuroBase);
    copy.SetTableName(QStringLiteral("Client"));
    copy.Open();
    ASSERT_TRUE(copy.FindKey({QStringLiteral("COPY")}));
    // The password is carried over, so the copy opens with the source's.
    EXPECT_TRUE(ClientPasswordMatches(copy.FieldByName(QStringLiteral("Password")).AsString(), QStringLiteral("Master9")));
    EXPECT_EQ(copy.FieldByName(QStringLiteral("SourceId")).AsString(), QStringLiteral("SRC"));
    EXPECT_EQ(copy.FieldByName(QStringLiteral("LockedForms")).AsString(), QString(64, u'0'));
}

TEST_F(ClientDialog, ProtectedClientAsksOnceBeforeTheFirstEdit)
{
    AddClient(TClientRow{QStringLiteral("SAFE"), QStringLiteral("Safe"), QStringLiteral("2012"), false,
                         QStringLiteral("Open1")});
    Register->LocateClient(QStringLiteral("SAFE"));
    TfwClient dialog(*Register);
    dialog.SetMode(TfwClient::ModeEdit);
    dialog.FormShow();
    FPrompter.OnDialog([](QDialog& d) {
        static_cast<TfmGetPasswordDlg&>(d).Password->setText(QStringLiteral("wrong"));
        return int(QDialog::Accepted);
    });
    TypeInto(dialog.edName1, QStringLiteral("X")); // one key: each refused key asks again
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Access denied!"));
    EXPECT_EQ(FWDM->Client.State(), TDataSetState::Browse);
    EXPECT_EQ(dialog.edName1->text(), QStringLiteral("Safe"));
    FPrompter.OnDialog([](QDialog& d) {
        static_cast<TfmGetPasswordDlg&>(d).Password->setText(QStringLiteral("Open1"));
        return int(QDialog::Accepted);
    });
    // Seven letters, yet only the first asks; once authorized, the dialog also stores a state ID
    // unasked. That makes two password dialogs in all, one refused and one accepted.
    TypeInto(dialog.edName1, QStringLiteral("Changed"));
    EXPECT_EQ(FWDM->Client.State(), TDataSetState::Edit);
    EXPECT_TRUE(dialog.Authorized());
    dialog.coState->SetValue(QStringLiteral("NY"));
    dialog.edStateID->setText(QStringLiteral("9"));
    dialog.bSaveCsidClick(); // asks nothing more
    EXPECT_EQ(FPrompter.Dialogs().size(), 2);
    dialog.bOkayClick();
    EXPECT_EQ(Register->Client.State(), TDataSetState::Browse);
}

TEST_F(ClientDialog, PasswordButtonStoresAHashAndErasesIt)
{
    AddClient(QStringLiteral("PW"));
    Register->LocateClient(QStringLiteral("PW"));
    TfwClient dialog(*Register);
    dialog.SetMode(TfwClient::ModeEdit);
    dialog.FormShow();
    FPrompter.OnDialog([](QDialog& d) {
        // Setting a password opens TfmPasswordDlg, with a second box to verify it; erasing opens
        // TfmGetPasswordDlg. The casts are unchecked, so the handler has to be changed before the
        // button opens the other dialog.
        auto& prompt = static_cast<TfmPasswordDlg&>(d);
        prompt.Password->setText(QStringLiteral("New#1"));
        prompt.Verify->setText(QStringLiteral("New#1"));
        return int(QDialog::Accepted);
    });
    dialog.bPasswordClick();
    const QString stored = FWDM->Client.FieldByName(QStringLiteral("Password")).AsString();
    EXPECT_NE(stored, QStringLiteral("New#1"));
    EXPECT_TRUE(ClientPasswordMatches(stored, QStringLiteral("New#1")));
    // Browse means the new password was posted, not left in a pending edit.
    EXPECT_EQ(FWDM->Client.State(), TDataSetState::Browse);
    // Erasing asks the password once, then the question.
    FPrompter.OnDialog([](QDialog& d) {
        static_cast<TfmGetPasswordDlg&>(d).Password->setText(QStringLiteral("New#1"));
        return int(QDialog::Accepted);
    });
    FPrompter.Answer(idYes);
    dialog.bPasswordClick();
    EXPECT_EQ(FWDM->Client.FieldByName(QStringLiteral("Password")).AsString(), QString());
}

TEST_F(ClientDialog, EditOfAClientGoneElsewhereClosesWithAbort)
{
    AddClient(QStringLiteral("GONE"));
    Register->LocateClient(QStringLiteral("GONE"));
    TTable& client = FWDM->Client;
    // Delete removes the current record, so the find must succeed first. The register was moved to
    // this client before it went.
    ASSERT_TRUE(client.FindKey({QStringLiteral("GONE")}));
    client.Delete();
    TfwClient dialog(*Register);
    dialog.SetMode(TfwClient::ModeEdit);
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Client ID \"GONE\" no longer found."));
    // SetMode has already failed, and Execute reports that through its result instead of throwing.
    EXPECT_EQ(dialog.Execute(), TfwClient::AbortResult);
}

TEST_F(ClientDialog, PageRequestsAreHonouredOnlyFromAFormWindowAndOnce)
{
    AddClient(QStringLiteral("REQ"));
    bool stateIdRequest = true;
    QString activeForm;
    FServices.ActiveFormName = [&] { return activeForm; };
    FServices.TakeClientDialogRequest = [&](TClientDialogRequest request) {
        // exchange hands out the request once and clears it; the test on the kind comes first, so
        // asking for another kind does not use it up.
        return request == TClientDialogRequest::StateId && std::exchange(stateIdRequest, false);
    };
    Register = MakeRegister();
    Register->LocateClient(QStringLiteral("REQ"));
    {
        TfwClient dialog(*Register);
        dialog.SetMode(TfwClient::ModeEdit);
        dialog.FormShow();
        EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.tabGeneral);
        // With no form window active the request is left untouched for later.
        EXPECT_TRUE(stateIdRequest);
    }
    // The service lambda holds activeForm by reference, so this alone makes a form window active.
    activeForm = QStringLiteral("1099-MISC");
    TfwClient first(*Register);
    first.SetMode(TfwClient::ModeEdit);
    first.FormShow();
    EXPECT_EQ(first.PageControl->currentWidget(), first.tabStateID);
    EXPECT_FALSE(stateIdRequest);
    TfwClient second(*Register);
    second.SetMode(TfwClient::ModeEdit);
    second.FormShow();
    EXPECT_EQ(second.PageControl->currentWidget(), second.tabGeneral);
}

TEST_F(ClientDialog, CsidHandlerIsPutBackHoweverTheDialogEnds)
{
    int calls = 0;
    FWDM->CsidDS.OnDataChange = [&](TDataSource&, const TField*) { ++calls; };
    {
        // The dialog ends by destruction alone, without FormShow or a close query, so the handler
        // has to be restored on that way out as well.
        TfwClient dialog(*Register);
        dialog.SetMode(TfwClient::ModeNew);
    }
    ASSERT_TRUE(FWDM->CsidDS.OnDataChange);
    // Forgets the calls made while the dialog was alive or going.
    calls = 0;
    FWDM->CsidDS.OnDataChange(FWDM->CsidDS, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(ClientDialog, TinTypeNotAvailableEmptiesAndDisablesTheTin)
{
    AddClient(QStringLiteral("NA"));
    Register->LocateClient(QStringLiteral("NA"));
    TfwClient dialog(*Register);
    dialog.SetMode(TfwClient::ModeEdit);
    dialog.FormShow();
    dialog.coTINType->SetValue(QStringLiteral("N/A"));
    EXPECT_FALSE(dialog.edTIN->isEnabled());
    EXPECT_EQ(FWDM->Client.FieldByName(QStringLiteral("TIN")).AsString(), QString());
    // The two boxes exclude each other: ticking the second clears the first.
    dialog.chPSE->click();
    dialog.chEPF->click();
    EXPECT_FALSE(FWDM->Client.FieldByName(QStringLiteral("T99KPSE")).AsBoolean());
    EXPECT_TRUE(FWDM->Client.FieldByName(QStringLiteral("T99KEPF")).AsBoolean());
}
