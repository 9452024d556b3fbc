#pragma once
// The SSA output dialogs of the W-2 and W-2c windows as a user fills them:
// the states to leave out checked with Space, then OK clicked.
#include <QCoreApplication>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include "efile/ReconciliationTestSupport.h"
#include "foundation/InstallSettings.h"
#include "foundation/ProgramSettings.h"
#include "platform/IniFile.h"
#include "efile/SelDriveW2.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

inline QListWidgetItem* SsaStateItem(QListWidget& list, const QString& code)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().startsWith(code + QStringLiteral("  (")))
            return list.item(i);
    ADD_FAILURE() << "no item " << code.toStdString();
    return nullptr;
}

// The next dialog the prompter runs is taken as the output dialog; shown
// hears that it was on the screen.
inline void ChooseSsaOutput(TScriptedPrompter& prompter, const QStringList& excluded, bool* shown = nullptr)
{
    prompter.OnDialog([excluded, shown](QDialog& dialog) {
        auto& drive = static_cast<TSsaOutputDialog&>(dialog);
        drive.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&drive));
        QCoreApplication::processEvents();
        if (shown)
            *shown = true;
        for (const QString& state : excluded) {
            ::Activate(*drive.StateList);
            drive.StateList->setFocus();
            drive.StateList->setCurrentItem(SsaStateItem(*drive.StateList, state));
            QTest::keyClick(drive.StateList, Qt::Key_Space);
        }
        ::Click(drive, "bOkay");
        return drive.result();
    });
}

// The installation's SSA software vendor code, as ZIR.INI holds it.
inline void SetSsaVendorCode(const QString& code)
{
    IniFile(ZirIniPath()).WriteString(InstallationSection, SoftwareVendorCodeKey, code);
}

// Codes the SSA would refuse beside software code "99": none, blanks, not four digits.
inline QStringList SsaRefusedVendorCodes()
{
    return {QString(), QStringLiteral("    "), QStringLiteral("12A4"), QStringLiteral("12345")};
}

// The command stopped with the box that names the setting and where it is set.
inline ::testing::AssertionResult SsaVendorCodeRefused(const QString& text)
{
    if (text.contains(QStringLiteral("installation setting SoftwareVendorCode"))
        && text.contains(QStringLiteral("[Installation] of ZIR.INI")) && text.contains(QStringLiteral("Nothing was written")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the last box said: " << text.toStdString();
}
