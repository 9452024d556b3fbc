/*
 * Works the transmitter window as a user would and checks the Transmitter row it saves. Open
 * builds the window on FServices, typed changes stay pending in FWDM->Transmitter until bOkay is
 * pressed, and Stored then reads the row through a table of its own. StoreDirect plants values
 * without the window. Messages land in two places, FNotices for notices and FPrompter for
 * questions and errors, and an answer has to be scripted before the click or keystroke that asks
 * for it. Logins are sealed so that they can be opened again, while the fill-in password is kept
 * only as a hash.
 */
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include "ClientFixture.h"
#include "support/TestHelpers.h"
#include "clients/uTransmitter.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "platform/SecretCipher.h"
#include "platform/SecretHash.h"

namespace {

class Transmitter : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        // Both callbacks capture the fixture, so a window must not outlive it. The windows are
        // locals of the test bodies, which keeps that order.
        FServices.IntegratedBrowser = [this] { return FIntegrated; };
        FServices.SetIntegratedBrowser = [this](bool value) {
            FIntegrated = value;
            QSettings().setValue(QStringLiteral("Desktop/IntegratedBrowser"), value);
        };
    }
    std::unique_ptr<TfmTransmitterInformation> Open()
    {
        auto window = std::make_unique<TfmTransmitterInformation>(FServices);
        // FormShow is called directly, so the window is loaded without being visible. Tests that
        // depend on real focus, visibility or key events call show() themselves.
        window->FormShow();
        return window;
    }
    // Reads what was posted, not the window's pending edit, and returns the column as stored: a
    // login comes back sealed and the fill-in password as a hash.
    QString Stored(const char* field)
    {
        TTable row(&FWDM->ZOZEVidiRuroBase);
        row.SetTableName(QStringLiteral("Transmitter"));
        row.Open();
        return row.FieldByName(QLatin1StringView(field)).AsString();
    }
    // Goes past the window and so past its sealing, which lets a test plant a foreign or clear
    // value.
    void StoreDirect(const char* field, const QString& value)
    {
        TTable row(&FWDM->ZOZEVidiRuroBase);
        row.SetTableName(QStringLiteral("Transmitter"));
        row.Open();
        row.Edit();
        row.FieldByName(QLatin1StringView(field)).SetAsString(value);
        row.Post();
    }
    bool FIntegrated = true;
};

// Every file under the folder, as bytes, for a search of clear text.
QByteArray TransmitterAllBytes(const QString& folder)
{
    QByteArray all;
    // Hidden files are asked for explicitly, because the iterator would otherwise skip dot files
    // and the search would miss them.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        all += FileBytes(it.next());
    return all;
}

} // namespace

TEST_F(Transmitter, LoginsAreSealedInTheRowAndOpenAgainInTheEdits)
{
    {
        auto window = Open();
        TypeInto(window->edIRSPassword, QStringLiteral("Fire1234"));
        TypeInto(window->edIRSPIN, QStringLiteral("9876543210"));
        TypeInto(window->edSSAPassword, QStringLiteral("Bso5678x"));
        // The same edits serve both logins. The click puts the first login away and shows the
        // second, which is still empty here.
        window->cbIRSTEST->click();
        EXPECT_TRUE(window->edIRSPassword->text().isEmpty());
        TypeInto(window->edIRSPassword, QStringLiteral("Test4321"));
        TypeInto(window->edIRSPIN, QStringLiteral("1112223334"));
        window->bOkay->click();
    }
    for (const char* field : {"TPSWD", "TPIN", "TTPSWD", "TTPIN", "SPSWD"})
        EXPECT_TRUE(TSecretCipher::IsSealed(Stored(field))) << field;
    // The database is stopped and the settings are flushed first, so that the search reads what
    // has really reached the disk.
    FData.Stop();
    QSettings().sync();
    const QByteArray bytes = TransmitterAllBytes(QFileInfo(FData.ThisYearPath()).path())
                             + TransmitterAllBytes(FHome.Path());
    for (const char* clear : {"Fire1234", "9876543210", "Bso5678x", "Test4321", "1112223334"})
        EXPECT_FALSE(bytes.contains(clear)) << clear;
    // The key file's bytes are looked for in base64, so a key copied as text into one of the
    // searched files would be found.
    EXPECT_FALSE(bytes.contains(FileBytes(SecretKeyFilePath(QFileInfo(FData.ThisYearPath()).path())).toBase64()));

    // After the restart a new window has to get the logins from the stored row, which also shows
    // that the key is found again.
    FData.Start();
    auto window = Open();
    EXPECT_EQ(window->edIRSPassword->text(), QStringLiteral("Fire1234"));
    EXPECT_EQ(window->edIRSPIN->text(), QStringLiteral("9876543210"));
    EXPECT_EQ(window->edSSAPassword->text(), QStringLiteral("Bso5678x"));
    window->cbIRSTEST->click();
    EXPECT_EQ(window->edIRSPassword->text(), QStringLiteral("Test4321"));
    EXPECT_EQ(window->edIRSPIN->text(), QStringLiteral("1112223334"));
    // The clear widths of the portal.
    EXPECT_EQ(window->edIRSPassword->maxLength(), 8);
    // The samples fill both limits exactly, "Fire1234" with 8 characters and "9876543210" with 10.
    // The limits count clear characters, whatever the length of the sealed text.
    EXPECT_EQ(window->edIRSPIN->maxLength(), 10);
}

TEST_F(Transmitter, SwitchingToTheTestLoginKeepsWhatWasTypedInItsOwnField)
{
    auto window = Open();
    TypeInto(window->edIRSUserID, QStringLiteral("PRODUSER"));
    TypeInto(window->edIRSPassword, QStringLiteral("prod1"));
    window->cbIRSTEST->click();
    EXPECT_TRUE(window->edIRSUserID->text().isEmpty());
    TypeInto(window->edIRSUserID, QStringLiteral("TESTUSER"));
    TypeInto(window->edIRSPassword, QStringLiteral("test1"));
    window->cbIRSTEST->click();
    EXPECT_EQ(window->edIRSUserID->text(), QStringLiteral("PRODUSER"));
    EXPECT_EQ(window->edIRSPassword->text(), QStringLiteral("prod1"));
    // Okay is pressed while the first login is showing, so the test login can reach its columns
    // only if the earlier switch kept it.
    window->bOkay->click();
    EXPECT_EQ(Stored("TTUID"), QStringLiteral("TESTUSER"));
    // Opened with the column name as second argument, the same name that is given to Seal for
    // TPSWD in the next test.
    EXPECT_EQ(FWDM->Secrets().Open(Stored("TTPSWD"), QStringLiteral("TTPSWD")), QStringLiteral("test1"));
    EXPECT_EQ(FWDM->Secrets().Open(Stored("TPSWD"), QStringLiteral("TPSWD")), QStringLiteral("prod1"));
}

TEST_F(Transmitter, AValueThatDoesNotOpenShowsEmptyAndStaysUntilReplaced)
{
    // Sealed under a key made up of 'z' bytes, so the text has the sealed form but does not open
    // with the key in use here. "cleartxt" below is the other case, a value that was never sealed.
    const QString foreign = TSecretCipher(QByteArray(kSecretKeyBytes, 'z')).Seal(QStringLiteral("other"),
                                                                                  QStringLiteral("TPSWD"));
    StoreDirect("TPSWD", foreign);
    StoreDirect("SPSWD", QStringLiteral("cleartxt"));
    {
        auto window = Open();
        EXPECT_TRUE(window->edIRSPassword->text().isEmpty());
        EXPECT_TRUE(window->edSSAPassword->text().isEmpty());
        // An ASSERT, because back() on an empty container is undefined and the test must stop
        // before it.
        ASSERT_FALSE(FNotices.empty());
        EXPECT_TRUE(FNotices.back().second.contains(QStringLiteral("could not be read")));
        // Okay is pressed with both edits empty and untouched. Writing them out would wipe the
        // stored values, so the row must come back exactly as planted.
        window->bOkay->click();
    }
    EXPECT_EQ(Stored("TPSWD"), foreign);
    EXPECT_EQ(Stored("SPSWD"), QStringLiteral("cleartxt"));
    auto window = Open();
    TypeInto(window->edIRSPassword, QStringLiteral("newone"));
    window->bOkay->click();
    EXPECT_EQ(FWDM->Secrets().Open(Stored("TPSWD"), QStringLiteral("TPSWD")), QStringLiteral("newone"));
}

TEST_F(Transmitter, FillInPasswordIsKeptAsAHashAndChecked)
{
    auto window = Open();
    // Nothing stored: an empty current password matches.
    TypeInto(window->edNewPassword, QStringLiteral(" secret "));
    // This differs from the new password in case and in the spaces around it, yet the two count as
    // equal, and the hash verifies against "SECRET".
    TypeInto(window->edVerifyPassword, QStringLiteral("SECRET"));
    window->bSubmitPasswordClick();
    EXPECT_EQ(FNotices.back(), std::pair(QStringLiteral("Integrated Browser"), QStringLiteral("New password has been recorded.")));
    const QString stored = Stored("FPSWD");
    EXPECT_TRUE(IsHashedSecret(stored));
    EXPECT_TRUE(VerifySecret(QStringLiteral("SECRET"), stored));

    struct TCase {
        const char* Current;
        const char* New;
        const char* Verify;
        const char* Message;
        QLineEdit* TfmTransmitterInformation::*Focus;
    };
    // Each case breaks one rule. The empty current password that matched while nothing was stored
    // is refused now that a hash exists.
    const TCase cases[] = {
        {"", "A", "A", "You must specify the currently recorded password.",
         &TfmTransmitterInformation::edCurrentPassword},
        {"wrong", "A", "A", "Currently recorded password does not match.", &TfmTransmitterInformation::edCurrentPassword},
        {"secret", "A", "B", "New password and verify password do not match.", &TfmTransmitterInformation::edNewPassword},
    };
    for (const TCase& c : cases) {
        window->edCurrentPassword->setText(QLatin1StringView(c.Current));
        window->edNewPassword->setText(QLatin1StringView(c.New));
        window->edVerifyPassword->setText(QLatin1StringView(c.Verify));
        EXPECT_THROW(window->bSubmitPasswordClick(), EAbort);
        EXPECT_EQ(FPrompter.Last().Text, QLatin1StringView(c.Message));
        // A refused change must leave the recorded hash as it was, so that the next case starts
        // from the same password.
        EXPECT_EQ(Stored("FPSWD"), stored);
    }
    window->edCurrentPassword->setText(QStringLiteral("Secret"));
    // With the right current password, an empty new and verify password means erase. "Secret" is
    // accepted as current because case does not count.
    window->edNewPassword->clear();
    window->edVerifyPassword->clear();
    window->bSubmitPasswordClick();
    EXPECT_EQ(FNotices.back().second, QStringLiteral("Password has been erased."));
    EXPECT_TRUE(Stored("FPSWD").isEmpty());
}

TEST_F(Transmitter, RollForwardCopiesLastYearsRowAndNoKeepsThePendingChanges)
{
    TTable prior(&FData.PriorYear());
    prior.SetTableName(QStringLiteral("Transmitter"));
    prior.Open();
    // An existing row is edited rather than joined by a second one, so the import finds these
    // values in the row it reads.
    if (prior.IsEmpty())
        prior.Append();
    else
        prior.Edit();
    prior.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("Last Year Transmitter"));
    prior.FieldByName(QStringLiteral("TCC")).SetAsString(QStringLiteral("12ABC"));
    prior.Post();
    FData.ClosePriorYear();

    auto window = Open();
    EXPECT_TRUE(window->bImport->isEnabled());
    TypeInto(window->edName1, QStringLiteral("Typed Now"));
    FPrompter.Answer(idNo);
    window->bImportClick();
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Any changes you have already made will be lost!\r\n\r\nOkay to import?"));
    // Answering No must leave the edit open with the typed name in it, and the prior-year database
    // must not stay connected.
    EXPECT_EQ(FWDM->Transmitter.State(), TDataSetState::Edit);
    EXPECT_EQ(window->edName1->text(), QStringLiteral("Typed Now"));
    EXPECT_FALSE(FWDM->ABSPYearDataBase.connected());

    FPrompter.Answer(idYes);
    window->bImportClick();
    EXPECT_EQ(Stored("Name1"), QStringLiteral("Last Year Transmitter"));
    // Browse state shows that the import posted the row itself, without bOkay. The button then
    // goes off because the row now holds data.
    EXPECT_EQ(FWDM->Transmitter.State(), TDataSetState::Browse);
    EXPECT_FALSE(FWDM->ABSPYearDataBase.connected());
    EXPECT_FALSE(window->bImport->isEnabled());
}

TEST_F(Transmitter, RollForwardWithoutLastYearsFileSaysWhereToLook)
{
    QFile::remove(FData.PriorYearPath());
    auto window = Open();
    // The message goes to the prompter before EAbort ends the click, so Last() can be checked
    // after the throw.
    EXPECT_THROW(window->bImportClick(), EAbort);
    EXPECT_TRUE(FPrompter.Last().Text.startsWith(QStringLiteral("Failed to open prior year transmitter information.\r\n")));
    EXPECT_FALSE(FWDM->ABSPYearDataBase.connected());
}

TEST_F(Transmitter, RollForwardIsOfferedOnlyWhileNothingWasEntered)
{
    // One filled field is enough to withdraw the import, here the TCC alone.
    StoreDirect("TCC", QStringLiteral("99XYZ"));
    auto window = Open();
    EXPECT_FALSE(window->bImport->isEnabled());
}

TEST_F(Transmitter, LeavingTheTinFillsAnEmptyEin)
{
    auto window = Open();
    TypeInto(window->edTIN, QStringLiteral("123456789"));
    window->edTINExit();
    EXPECT_EQ(window->edEIN->text(), QStringLiteral("123456789"));
    // The EIN already holds 123456789 from the first exit, so a second TIN must not replace it.
    TypeInto(window->edTIN, QStringLiteral("987654321"));
    window->edTINExit();
    EXPECT_EQ(window->edEIN->text(), QStringLiteral("123456789"));
}

TEST_F(Transmitter, OnlyNamesAndAddressesCapitaliseAsTheyAreTyped)
{
    // Set before Open, so that the window has the service from its construction on.
    FServices.CapitalizeFirst = [] { return true; };
    auto window = Open();
    window->show();
    const std::pair<const char*, const char*> typed[] = {
        {"edContactName", "jane doe"},
        {"edContactEMail", "jane@acme.example"},
        {"edContactTelephone", "8005550100123"},
        {"edCity", "new york"},
    };
    // keyClicks sends one key event per character, so the capitals are made during typing: "jane
    // doe" becomes "Jane Doe" while the e-mail address stays in lower case.
    for (const auto& [name, text] : typed)
        QTest::keyClicks(window->findChild<QLineEdit*>(QLatin1String(name)), QLatin1String(text));
    QTest::mouseClick(window->bOkay, Qt::LeftButton);
    EXPECT_EQ(Stored("ContactName"), "Jane Doe");
    EXPECT_EQ(Stored("ContactEmail"), "jane@acme.example");
    EXPECT_EQ(Stored("ContactTelephone"), "8005550100123");
    EXPECT_EQ(Stored("City"), "New York");
}

TEST_F(Transmitter, CancelAsksWhenOnlyTheBrowserChoiceChanged)
{
    auto window = Open();
    // Nothing is typed into the row, so the question on cancel can come only from the browser
    // choice.
    window->findChild<QRadioButton*>(QStringLiteral("rbDefaultBrowser"))->click();
    EXPECT_FALSE(window->gbSecurity->isEnabled());
    FPrompter.Answer(idNo);
    window->bCancel->click();
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Changes have been made!\r\nOkay to cancel?"));
    FPrompter.Answer(idYes);
    window->bCancel->click();
    // No keeps the window open and the second click asks again, which makes two prompts.
    // FIntegrated is still true, so the abandoned choice was never passed on.
    EXPECT_EQ(FPrompter.Count(), 2);
    EXPECT_TRUE(FIntegrated);
}

TEST_F(Transmitter, CompanyTakesTheTransmittersAddress)
{
    auto window = Open();
    TypeInto(window->edName1, QStringLiteral("Acme Filing"));
    // The company name is filled by code and not by typing, and it must still be saved by Okay.
    window->bCompanyIsTransmitterClick();
    EXPECT_EQ(window->edCompanyName1->text(), QStringLiteral("Acme Filing"));
    window->bOkay->click();
    EXPECT_EQ(Stored("CompanyName1"), QStringLiteral("Acme Filing"));
}

TEST_F(Transmitter, AnotherStationEditingTheRowGetsTheDataModulesMessage)
{
    // A second connection to the same file plays the other station. Its open Edit holds the row
    // until theirs.Cancel() below.
    TDatabase other(FData.ThisYearPath());
    other.open();
    TTable theirs(&other);
    theirs.SetTableName(QStringLiteral("Transmitter"));
    theirs.Open();
    theirs.Edit();
    auto window = Open();
    // Scripted before the typing, because the first keystroke tries to start an edit and meets the
    // lock. After Cancel the row is not in Edit state and the typed "X" is gone.
    FPrompter.Answer(idCancel);
    TypeInto(window->edName1, QStringLiteral("X"));
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Record is locked by another user!"));
    EXPECT_NE(FWDM->Transmitter.State(), TDataSetState::Edit);
    EXPECT_TRUE(window->edName1->text().isEmpty());
    theirs.Cancel();
    TypeInto(window->edName1, QStringLiteral("Mine"));
    window->bOkay->click();
    EXPECT_EQ(Stored("Name1"), QStringLiteral("Mine"));
}

TEST_F(Transmitter, LabelClicksFocusTheirEditAndTheCaseNoteBlinksOnlyInThePassword)
{
    auto window = Open();
    window->show();
    QApplication::setActiveWindow(window.get());
    QLabel* passwordLabel = nullptr;
    // The label is found through its buddy, the same link that decides which edit a click should
    // focus.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == window->edIRSPassword)
            passwordLabel = label;
    ASSERT_NE(passwordLabel, nullptr);
    // The page that holds the label is brought to the front first, since a widget on a hidden tab
    // page cannot take the focus.
    for (int page = 0; page < window->PageControl->count(); ++page)
        if (window->PageControl->widget(page)->isAncestorOf(passwordLabel))
            window->PageControl->setCurrentIndex(page);
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, passwordLabel->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(passwordLabel, &press);
    QApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), window->edIRSPassword);

    auto* blink = window->findChild<QTimer*>(QStringLiteral("tmCaseSensitiveBlink"));
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->isActive());
    const bool shown = window->lbPasswordIsCaseSensitive->isVisible();
    // The timer's signal is fired by hand, so one blink is checked without waiting for the
    // interval. Only the change from the recorded state counts, whichever it was.
    QMetaObject::invokeMethod(blink, "timeout", Qt::DirectConnection);
    EXPECT_NE(window->lbPasswordIsCaseSensitive->isVisible(), shown);

    // Moving to another edit must both stop the timer and hide the note, or it could stay visible
    // when stopped in mid-blink.
    window->edName1->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(blink->isActive());
    EXPECT_FALSE(window->lbPasswordIsCaseSensitive->isVisible());
}

TEST_F(Transmitter, TheEmployerInformationLinkIsUnderlinedOnlyUnderTheMouse)
{
    auto window = Open();
    auto* link = window->findChild<QPushButton*>(QStringLiteral("RzLabel1"));
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->font().underline());
    // Enter and Leave are sent as events, so the result does not depend on where the real pointer
    // is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().underline());
}
