// The PCL print options: overlays by form, the copy order, the boxes'
// rules and the choice kept at close.
#include "printing/Lsrprt.h"

#include "printing/Feedback.h"
#include "PrintDialogSupport.h"
#include "PrintedCopiesFixture.h"
#include "support/QtPrinters.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The environment is a member, so its settings, prompter and clock are in place before a test body
// builds a dialog. The QPointer turns null when its dialog is deleted, which lets a test delete
// one dialog by hand and open the next while TearDown still frees the last.
class LaserPrintDialogTest : public ::testing::Test {
protected:
    // Overwrites the pointer without freeing the dialog before it, so a test deletes the old one
    // first. The returned reference dies with that delete. The copies go in before the form is set
    // up. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    TLaserDlg& Open(const QString& form)
    {
        dialog = new TLaserDlg;
        dialog->SetCopies(TestPrintedCopies(form));
        EXPECT_TRUE(dialog->SetupForForm(form)) << form.toStdString();
        dialog->SetCanModify(true);
        return *dialog;
    }
    void TearDown() override
    {
        // A test that stops between SetPrinting(true) and SetPrinting(false) leaves the run flag
        // up, so it is cleared here before the delete.
        if (dialog) {
            dialog->FPrinting = false;
            delete dialog.data();
        }
    }
    // The file name of a box's Hint (its final bar removed), "" for none.
    static QString FileOf(const QWidget* box)
    {
        // A hint such as "<ProgramDir>/FORMS/2012/MISB.OVR|" gives "MISB.OVR|" after its last
        // slash, then "MISB.OVR" with the bar cut. An empty hint has nothing to cut, and chopping
        // more than a string holds is undefined, hence the 0.
        const QString hint = BoxHint(box);
        EXPECT_TRUE(hint.isEmpty() || hint.endsWith(u'|'));
        return hint.section(u'/', -1).chopped(hint.isEmpty() ? 0 : 1);
    }
    // What the run is handed, copy by copy: label, overlay file name and the page flags.
    QStringList Run()
    {
        QStringList copies;
        dialog->SetPrinting(true);
        // The body runs at least once, because a copy has to be asked for before the count can end
        // the loop. Each turn unchecks the copy just handed out, so CountCopies falls to 0 and the
        // copy boxes are clear for the next clicks.
        do {
            // This call must come first in the turn: it sets FCopyLabel and the page flags that
            // the next statement reads.
            const QString overlay = dialog->NextCopyOverlay();
            copies << dialog->FCopyLabel + ":" + overlay.section(u'/', -1) + (dialog->FInstructionsPage ? "+I" : "")
                          + (dialog->FFourUp ? "+4" : "");
            dialog->UncheckCurrentCopy();
        } while (dialog->CountCopies() > 0);
        dialog->SetPrinting(false);
        return copies;
    }

    TPrintDialogEnvironment env;
    QPointer<TLaserDlg> dialog;
};

} // namespace

TEST_F(LaserPrintDialogTest, OverlaysOfEveryFormByBoxes)
{
    // Seven fields between six bars, and an empty field means the form lacks that box.
    // "RB.OVR||RC.OVR|..." for 1099-R therefore says copy B, no instructions, copy C.
    const struct {
        const char* form;
        const char* files; // B, instructions, C, D, 1, 2, 4-up
    } cases[] = {
        {"1099-MISC", "MISB.OVR|MISBI.OVR|MISC.OVR||MIS1.OVR|MIS2.OVR|"},
        {"1099-DIV", "DIVB.OVR|DIVBI.OVR|DIVC.OVR||||"},
        {"1099-INT", "INTB.OVR|INTBI.OVR|INTC.OVR||||"},
        {"1099-K", "KB.OVR|KBI.OVR|KC.OVR||||"},
        {"1099-OID", "OIDB.OVR|OIDBI.OVR|OIDC.OVR||||"},
        {"1099-PATR", "PATB.OVR|PATBI.OVR|PATC.OVR||||"},
        {"1099-A", "AB.OVR|ABI.OVR|AC.OVR||||"},
        {"1099-B", "BB.OVR|BBI.OVR|BC.OVR||||"},
        {"1099-C", "CB.OVR|CBI.OVR|CC.OVR||||"},
        {"1099-CAP", "CAPB.OVR|CAPBI.OVR|CAPC.OVR||||"},
        {"1099-G", "GB.OVR|GBI.OVR|GC.OVR||||"},
        {"1099-H", "HB.OVR|HBI.OVR|HC.OVR||||"},
        {"1099-LTC", "LTCB.OVR|LTCBI.OVR|LTCC.OVR|LTCD.OVR|||"},
        {"1099-SA", "SAB.OVR|SABI.OVR|SAC.OVR||||"},
        {"1099-Q", "QB.OVR|QBI.OVR|QC.OVR||||"},
        {"1099-R", "RB.OVR||RC.OVR|RD.OVR|R1.OVR|R2.OVR|R4UP.OVR"},
        {"1099-S", "SB.OVR|SBI.OVR|SC.OVR||||"},
        {"1098", "1098B.OVR|1098BI.OVR|1098C.OVR||||"},
        {"1098-C", "1098CB.OVR|1098CCI.OVR|1098CC.OVR|1098CD.OVR|||"},
        {"1098-E", "1098EB.OVR|1098EBI.OVR|1098EC.OVR||||"},
        {"1098-T", "1098TB.OVR|1098TBI.OVR|1098TC.OVR||||"},
        {"3921", "3921B.OVR|3921BI.OVR|3921C.OVR|3921D.OVR|||"},
        {"3922", "3922B.OVR|3922BI.OVR|3922C.OVR||||"},
        {"5498", "5498B.OVR|5498BI.OVR|5498C.OVR||||"},
        {"5498-ESA", "5498EB.OVR|5498EBI.OVR|5498EC.OVR||||"},
        {"5498-SA", "5498SB.OVR|5498SBI.OVR|5498SC.OVR||||"},
        {"W-2", "W2B.OVR||W2C.OVR|W2D.OVR|W21.OVR|W22.OVR|W24UP.OVR"},
        {"W-2G", "W2GB.OVR|W2GCI.OVR|W2GC.OVR|W2GD.OVR|W2G1.OVR|W2G2.OVR|"},
    };
    // Counts the rows really visited, so a row added or lost shows up against the 28 below.
    int forms = 0;
    for (const auto& c : cases) {
        TLaserDlg& d = Open(QString::fromLatin1(c.form));
        QStringList files;
        // The order of the boxes has to match the order of the fields in the table, since the
        // names are joined and compared as one string.
        for (const QWidget* box : std::initializer_list<const QWidget*>{d.chB, d.chInstructions, d.chC, d.chD,
                                                                        d.ch1, d.ch2, d.ch4})
            files << FileOf(box);
        EXPECT_EQ(files.join(u'|'), QString::fromLatin1(c.files)) << c.form;
        // The instructions box is left out because its enabled state also hangs on which copy is
        // checked. FInstructionsAvailable stands in for it below.
        for (QCheckBox* box : {d.chB, d.chC, d.chD, d.ch1, d.ch2, d.ch4}) {
            EXPECT_EQ(box->isEnabled(), !BoxHint(box).isEmpty()) << c.form;
            EXPECT_EQ(box->text() == u"N/A", BoxHint(box).isEmpty()) << c.form;
        }
        EXPECT_EQ(d.FInstructionsAvailable, !FileOf(d.chInstructions).isEmpty()) << c.form;
        EXPECT_TRUE(d.chA->isEnabled());
        EXPECT_FALSE(d.chPrePrinted->isEnabled());
        ++forms;
        delete dialog.data();
    }
    EXPECT_EQ(forms, 28);
    // Built directly and not through Open, which expects SetupForForm to succeed.
    TLaserDlg w2c;
    w2c.SetCopies(TestPrintedCopies(QStringLiteral("W-2C")));
    EXPECT_FALSE(w2c.SetupForForm(QStringLiteral("W-2C"))) << "W-2C prints only on the system printer";

    TLaserDlg& misc = Open(QStringLiteral("1099-MISC"));
    // FileOf drops the folder, so the whole path and the closing bar are compared here, against
    // the temporary program folder of the environment.
    EXPECT_EQ(BoxHint(misc.chB), ProgramFolders().ProgramDir + QStringLiteral("/FORMS/2012/MISB.OVR|"));
    EXPECT_EQ(misc.chA->text(), QStringLiteral("Preprinted 1099-MISC"));
    // Copy A of 1099-MISC goes on preprinted paper: its box is enabled with no overlay. W-2G below
    // differs, with W2GA.OVR for its copy A.
    EXPECT_EQ(BoxHint(misc.chA), QString());
    EXPECT_EQ(misc.chSummary->text(), QStringLiteral("&Summary 1096"));
    delete dialog.data();

    TLaserDlg& w2 = Open(QStringLiteral("W-2"));
    EXPECT_EQ(w2.chA->text(), QStringLiteral("Copy &A W-2 for SSA"));
    EXPECT_EQ(w2.chSummary->text(), QStringLiteral("&Summary W-3"));
    EXPECT_FALSE(w2.chIRSCopy->isVisibleTo(&w2));
    EXPECT_FALSE(w2.chSuppressTIN->isEnabled());
    delete dialog.data();

    TLaserDlg& w2g = Open(QStringLiteral("W-2G"));
    EXPECT_EQ(w2g.chA->text(), QStringLiteral("Copy &A W-2G for IRS"));
    EXPECT_EQ(FileOf(w2g.chA), QStringLiteral("W2GA.OVR"));
    EXPECT_TRUE(w2g.FInstructionsWithCopyC);
    // Its hidden "Fed Copy A" stays checked: copy A is "A" with the whole TIN.
    EXPECT_FALSE(w2g.chIRSCopy->isVisibleTo(&w2g));
    Click(w2g.chA);
    w2g.chSuppressTIN->setChecked(true);
    EXPECT_FALSE(w2g.ShouldTruncateTin());
    EXPECT_EQ(w2g.NextCopyOverlay(), ProgramFolders().ProgramDir + QStringLiteral("/FORMS/2012/W2GA.OVR"));
    EXPECT_EQ(w2g.FCopyLabel, QStringLiteral("A"));
}

TEST_F(LaserPrintDialogTest, CopiesAreHandedOutInOrderWithTheirOverlays)
{
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    Click(d.chB);
    ASSERT_TRUE(d.chInstructions->isEnabled());
    Click(d.chInstructions);
    Click(d.chC);
    Click(d.ch1);
    // Four boxes are checked but three copies count, as INSTRUCTIONS changes the overlay of copy B
    // from MISB.OVR to MISBI.OVR and is not a copy itself.
    EXPECT_EQ(d.CountCopies(), 3);
    EXPECT_EQ(Run(), (QStringList{"B:MISBI.OVR+I", "C:MISC.OVR", "1:MIS1.OVR"}));

    Click(d.chB); // without INSTRUCTIONS: the two-up overlay
    // A click toggles, so this depends on INSTRUCTIONS having stayed checked through the first
    // run. Were it still on, the overlay would be MISBI.OVR again.
    Click(d.chInstructions);
    EXPECT_EQ(Run(), QStringList{"B:MISB.OVR"});

    Click(d.chA);
    // With "Fed Copy A" off the label is "Preprinted" instead of "A", and nothing follows the
    // colon because the copy has no overlay.
    d.chIRSCopy->setChecked(false);
    EXPECT_EQ(Run(), QStringList{"Preprinted:"});
    Click(d.chSummary);
    // The transmittal is not counted as a copy, yet Print stays enabled. A count of 0 therefore
    // does not mean there is nothing to print.
    EXPECT_EQ(d.CountCopies(), 0);
    EXPECT_TRUE(d.bPrint->isEnabled());
    EXPECT_FALSE(d.chMarkPrinted->isEnabled());
    EXPECT_EQ(d.NextCopyOverlay(), QString());
    EXPECT_EQ(d.FCopyLabel, QStringLiteral("Summary"));
    delete dialog.data();

    TLaserDlg& r = Open(QStringLiteral("1099-R"));
    Click(r.ch4);
    EXPECT_FALSE(r.chPrePrinted->isEnabled()) << "the 1099-R 4-up sheet needs its overlay";
    EXPECT_EQ(Run(), QStringList{"4UP:R4UP.OVR+4"});
    // Run noted "+4" while the sheet was the current copy. By the end of the run the flag is down
    // again, so it cannot leak into a later one.
    EXPECT_FALSE(r.FFourUp);
    delete dialog.data();

    TLaserDlg& w2 = Open(QStringLiteral("W-2"));
    Click(w2.ch4);
    ASSERT_TRUE(w2.chPrePrinted->isEnabled());
    Click(w2.chPrePrinted);
    EXPECT_EQ(Run(), QStringList{"4UP:+4"}) << "PREPRINTED: the 4-up sheet without its overlay";
    delete dialog.data();

    // 1098-C's instructions go with copy C.
    TLaserDlg& c98 = Open(QStringLiteral("1098-C"));
    Click(c98.chB);
    EXPECT_FALSE(c98.chInstructions->isEnabled());
    Click(c98.chC);
    ASSERT_TRUE(c98.chInstructions->isEnabled());
    Click(c98.chInstructions);
    EXPECT_EQ(Run(), (QStringList{"B:1098CB.OVR", "C:1098CCI.OVR+I"}));
}

TEST_F(LaserPrintDialogTest, PreprintedPaperTheTransmittalAndFourUpPrintAlone)
{
    TLaserDlg& d = Open(QStringLiteral("1099-MISC"));
    EXPECT_TRUE(d.chD->text() == u"N/A" && !d.chD->isEnabled());
    EXPECT_TRUE(d.ch4->text() == u"N/A" && !d.ch4->isEnabled());
    Click(d.chB);
    Click(d.ch2);
    // Checking copy A clears B and 2, and checking B afterwards clears A in turn. "Fed Copy A" is
    // enabled just while A is checked.
    Click(d.chA);
    EXPECT_FALSE(d.chB->isChecked());
    EXPECT_FALSE(d.ch2->isChecked());
    EXPECT_TRUE(d.chIRSCopy->isEnabled());
    Click(d.chB);
    EXPECT_FALSE(d.chA->isChecked());
    EXPECT_FALSE(d.chIRSCopy->isEnabled());
    Click(d.chSummary);
    // Copy B was still checked before this click, so a count of 0 shows that the transmittal
    // cleared it.
    EXPECT_EQ(d.CountCopies(), 0);
    Click(d.chC);
    EXPECT_FALSE(d.chSummary->isChecked());
    EXPECT_TRUE(d.chMarkPrinted->isEnabled());
    d.SetCanModify(false);
    // The flag is set first and the buttons are then worked out again from it. Copy C is still
    // checked, so the missing right to modify is what disables the box.
    d.UpdateButtons();
    EXPECT_FALSE(d.chMarkPrinted->isEnabled());
}

TEST_F(LaserPrintDialogTest, FedCopyATruncationOffsetsAndIndicators)
{
    TLaserDlg& d = Open(QStringLiteral("1099-INT"));
    d.show();
    EXPECT_TRUE(d.IsFedCopyA());
    // IsFedCopyA already holds while copy A is unchecked: it tells of the option, not of a copy
    // being chosen.
    EXPECT_FALSE(d.chA->isChecked());
    Click(d.chA);
    EXPECT_FALSE(d.ShouldTruncateTin());
    // The label is refreshed by NextCopyOverlay, so it is called before each look at FCopyLabel.
    d.NextCopyOverlay();
    EXPECT_EQ(d.FCopyLabel, QStringLiteral("A"));
    Click(d.chIRSCopy);
    // The environment starts with truncation on. Fed Copy A overrides it, and once that is off the
    // TIN is cut again.
    EXPECT_TRUE(d.ShouldTruncateTin());
    d.NextCopyOverlay();
    EXPECT_EQ(d.FCopyLabel, QStringLiteral("Preprinted"));

    d.SetCopyARowOffset(0.5f);
    d.SetCopyAColOffset(-1.25f);
    d.SetSummaryRowOffset(0);
    // Offsets show four decimals, a negative one stands in brackets without its sign, and zero is
    // written "0.00".
    EXPECT_EQ(d.lbCopyARowOffset->text(), QStringLiteral("0.5000"));
    EXPECT_EQ(d.lbCopyAColOffset->text(), QStringLiteral("(1.2500)"));
    EXPECT_EQ(d.lbSummaryRowOffset->text(), QStringLiteral("0.00"));
    EXPECT_FLOAT_EQ(d.FCopyAColOffset, -1.25f);

    d.SetAutoRelease(false);
    EXPECT_TRUE(d.lbAutoRelease->isVisibleTo(&d));
    EXPECT_TRUE(d.lbAutoRelease->IsBlinking());
    d.SetAutoRelease(true);
    EXPECT_FALSE(d.lbAutoRelease->isVisibleTo(&d));
    // Record 0 stands for no single record: the label is hidden and record 7 is selected. With 42
    // set, 42 is selected and 7 is not.
    d.SetSingleRecord(0);
    EXPECT_FALSE(d.lbSingleRecord->isVisibleTo(&d));
    EXPECT_TRUE(d.IsRecordSelected(7));
    d.SetSingleRecord(42);
    EXPECT_TRUE(d.lbSingleRecord->isVisibleTo(&d));
    EXPECT_TRUE(d.lbSingleRecord->IsBlinking());
    const bool lit = d.lbSingleRecord->Lit();
    // Blinks by hand, so the change of the light is seen without waiting for a timer.
    d.lbSingleRecord->Blink();
    EXPECT_NE(d.lbSingleRecord->Lit(), lit);
    EXPECT_TRUE(d.IsRecordSelected(42));
    EXPECT_FALSE(d.IsRecordSelected(7));

    EXPECT_EQ(d.Meter->Percent(), 0); // a new dialog has printed nothing
    d.SetMeterTotal(4);
    d.StepMeter();
    EXPECT_EQ(d.Meter->Percent(), 25);
    d.hide();
}

TEST_F(LaserPrintDialogTest, TheTruncationChoiceIsKeptAtClose)
{
    TLaserDlg& d = Open(QStringLiteral("1099-DIV"));
    EXPECT_TRUE(d.chSuppressTIN->isChecked());
    Click(d.chSuppressTIN);
    // The answer is queued before the click, because cancelling during a run asks for confirmation
    // at once.
    env.prompter.Answer(idNo);
    d.SetPrinting(true);
    d.bCancel->click();
    EXPECT_FALSE(d.FAborted) << "No leaves the run going";
    d.close();
    // Closing during a run must leave the dialog alive; the QPointer would be null had it been
    // freed.
    ASSERT_TRUE(dialog);
    d.SetPrinting(false);
    d.bCancel->click();
    // Runs any pending deleteLater. Without this a dialog that scheduled its own deletion on
    // closing would still look alive at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dialog) << "the command that showed the dialog frees it";
    EXPECT_FALSE(dialog->isVisible());
    delete dialog.data();
    EXPECT_FALSE(DesktopSettings().TruncateSSN);

    // The first half left the setting false. It goes back to true so that an unchecked box written
    // out by the W-2 dialog would show.
    DesktopSettings().TruncateSSN = true;
    TLaserDlg& w2 = Open(QStringLiteral("W-2"));
    w2.close();
    EXPECT_TRUE(DesktopSettings().TruncateSSN) << "W-2 never saves the choice";
}
