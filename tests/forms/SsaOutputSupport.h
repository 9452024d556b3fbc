#pragma once
// The SSA output dialogs of the W-2 and W-2c windows as a user fills them:
// the states to leave out checked with Space, then OK clicked.
#include <QCoreApplication>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include "efile/ReconciliationTestSupport.h"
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
