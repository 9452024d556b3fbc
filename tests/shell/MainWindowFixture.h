#pragma once
// The main window on a fresh profile and program folder, with or without the
// data module, every box answered by a scripted prompter.
#include <gtest/gtest.h>

#include <memory>

#include "forms/FormDescriptions.h"
#include "foundation/FWDMod.h"
#include "foundation/ProgramSettings.h"
#include "platform/Abort.h"
#include "shell/Main.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"

class TMainWindowFixture : public ::testing::Test {
protected:
    explicit TMainWindowFixture(bool withDataModule = true) : FWithDataModule(withDataModule) {}

    void SetUp() override
    {
        SetPrinterListSource([] { return TPrinterList{QStringLiteral("Office"), {QStringLiteral("Office")}}; });
        RegisterFormWindowClasses(); // as the program does before its main window
        window = std::make_unique<TfwMain>();
        window->Tips1.SetModalRunner([](TTipForm&) { return 0; });
        if (FWithDataModule) {
            TDataModuleSetup setup;
            setup.DatabasePath = SessionState().DatabasePath;
            setup.ProgramDir = ProgramFolders().ProgramDir;
            setup.SessionId = SessionState().SessionId;
            setup.WindowsUserName = QStringLiteral("preparer");
            module = std::make_unique<TFWDM>(setup);
        }
        prompter.Clear();
    }
    void TearDown() override
    {
        module.reset();
        window.reset();
        SetPrinterListSource({});
    }

    // The text of the error box that ended the command; empty when none did.
    template <typename Command>
    QString ErrorOf(Command command)
    {
        try {
            command();
        } catch (const EAbort&) {
            return prompter.Last().Text;
        }
        return QString();
    }

    TScopedConfigHome profile;
    TScopedProgramHome home;
    TScopedScriptedPrompter prompter;
    std::unique_ptr<TfwMain> window;
    std::unique_ptr<TFWDM> module;

private:
    bool FWithDataModule;
};
