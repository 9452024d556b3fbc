#pragma once
// A main window and a data module on a data file of their own, with the active
// client "ACME" and the shared dialogs of the frame, for the frame's window tests.
// The frame's and the forms' tests run on the fake main window; the shell's
// tests of the main window's own side run the same fixture on the real one.
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "foundation/FWDMod.h"
#include "efile/SelDrive.h"
#include "foundation/LookupDialog.h"
#include "foundation/ProgramSettings.h"
#include "foundation/fmControlReportDlg.h"
#include "foundation/fmErrorLog.h"
#include "foundation/fmGetPasswordDlg.h"
#include "foundation/fmPasswordDlg.h"
#include "frame/FormWindows.h"
#include "frame/fmCustomizeTabStops.h"
#include "frame/fmTxChild.h"
#include "frame/uLocateFilers.h"
#include "frame/uUserInfo.h"
#include "frame/uFileterDialog.h"
#include "frame/uSelectRangeDlg.h"
#include "support/DataModuleFixture.h"
#include "support/FakeMainWindow.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

// The frame's own window with the commands, builders and fields its tests
// reach, made public; the frame tests' rows open it.
class TFrameTestWindow : public TTaxChild {
public:
    using TTaxChild::BeginPrintJob;
    using TTaxChild::Build1096Sql;
    using TTaxChild::BuildClearCorrectedSql;
    using TTaxChild::BuildEfileSql;
    using TTaxChild::BuildPrintedSql;
    using TTaxChild::BuildSetCorrectedSql;
    using TTaxChild::BuildVoidFilterSql;
    using TTaxChild::BuildVoidResetSql;
    using TTaxChild::ClearFormPassword;
    using TTaxChild::ConfirmMasterPassword;
    using TTaxChild::CopyOriginalReturn;
    using TTaxChild::CountEfileReturns;
    using TTaxChild::DataSetEditError;
    using TTaxChild::EndPrintJob;
    using TTaxChild::ExecuteSqlText;
    using TTaxChild::FBatchUpdating;
    using TTaxChild::FClientId;
    using TTaxChild::FCorrectedGCount;
    using TTaxChild::FFormCode;
    using TTaxChild::FGrid;
    using TTaxChild::FImporting;
    using TTaxChild::FLocateIndex;
    using TTaxChild::FOriginalCount;
    using TTaxChild::FPrintJob;
    using TTaxChild::FRangeClause;
    using TTaxChild::FRecipientNoun;
    using TTaxChild::FSqlText;
    using TTaxChild::FTinSnapshot;
    using TTaxChild::FTruncateTins;
    using TTaxChild::FWarningLog;
    using TTaxChild::FormatAmount;
    using TTaxChild::FormatAmountIfEither;
    using TTaxChild::FormatAmountShowZero;
    using TTaxChild::IsFormLocked;
    using TTaxChild::LocateFilers;
    using TTaxChild::OpenCorrectionSource;
    using TTaxChild::PreparePrinter;
    using TTaxChild::PrepareRestoreDialog;
    using TTaxChild::Print1096;
    using TTaxChild::PrintAmountAt;
    using TTaxChild::PrintAmountAtShowZero;
    using TTaxChild::PrintTextAt;
    using TTaxChild::PrintWindow;
    using TTaxChild::RecipientAddressBlock;
    using TTaxChild::RestoreDialog;
    using TTaxChild::RunBatchUpdate;
    using TTaxChild::RunAnotherClientsReturns;
    using TTaxChild::RunCorrectionLocate;
    using TTaxChild::RunFilterRecords;
    using TTaxChild::RunIndicatorCommand;
    using TTaxChild::SelectRecordToPrint;
    using TTaxChild::SetClientId;
    using TTaxChild::SetDataState;
    using TTaxChild::SetFormPassword;
    using TTaxChild::SetLocateIndex;
    using TTaxChild::SetLocating;
    using TTaxChild::SetPdfOutput;
    using TTaxChild::SetPrinterFont;
    using TTaxChild::SetReleaseTabStop;
    using TTaxChild::ShowEfileOptions;
    using TTaxChild::ShowExportOptions;
    using TTaxChild::ShowUserInformation;
    using TTaxChild::VerifyAddress;
    using TTaxChild::WriteBackupFile;
    using TTaxChild::WritePrintAndMailFile;
    using TTaxChild::dlgFetch;
    using TTaxChild::dlgFetchUserButton2Click;
    using TTaxChild::sbLockClick;
    using TTaxChild::AskControlReportOutput;
    using TTaxChild::AskRegisterListingOutput;
    using TTaxChild::AskMissingTINRegisterOutput;
    using TTaxChild::AskTINErrorRegisterOutput;
    using TTaxChild::AskCFSPExceptionRegisterOutput;
};

// The fake needs nothing before it shows; the real window's overload is the shell tests'.
inline void PrepareMainWindow(TFakeMainWindow&) {}
inline void MarkMainClosing(TFakeMainWindow& main) { main.SetClosing(true); }

template <class TMain>
class TFrameWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SessionState().ActiveClientId.clear();
        // What the program's start leaves: its folders, the settings read, the fonts to send.
        SetProgramFolders(ResolveProgramDir());
        CreateProgramFolders();
        LoadSettings();
        SessionState().LaserFontsPending = true;
        main = std::make_unique<TMain>();
        PrepareMainWindow(*main);
        main->resize(1024, 768);
        main->show();
        data.CopyFixedTables();
        data.Start();
        fmGetPasswordDlg = new TfmGetPasswordDlg;
        fmPasswordDlg = new TfmPasswordDlg;
        fmSelectRangeDlg = new TfmSelectRangeDlg;
        fmFilterDialog = new TfmFilterDialog;
        fmCustomizeTabStops = new TfmCustomizeTabStops;
        AddClient(QStringLiteral("ACME"));
        SessionState().ActiveClientId = QStringLiteral("ACME");
        prompter.Clear();
    }

    void TearDown() override
    {
        if (main)
            MarkMainClosing(*main);
        // The shared dialogs the frame made on this main window go with it.
        ForgetDialogOfMain(fmControlReportDlg);
        ForgetDialogOfMain(fmLocateFilers);
        ForgetDialogOfMain(fmSelectDrive);
        ForgetDialogOfMain(fmUserInfo);
        main.reset();
        delete fmGetPasswordDlg;
        delete fmPasswordDlg;
        delete fmSelectRangeDlg;
        delete fmFilterDialog;
        delete fmCustomizeTabStops;
        fmGetPasswordDlg = nullptr;
        fmPasswordDlg = nullptr;
        data.Stop();
        SessionState().ActiveClientId.clear();
    }

    TFWDM& Module() { return data.Module(); }

    template <class TDialog>
    void ForgetDialogOfMain(TDialog*& dialog)
    {
        if (dialog && main && dialog->parentWidget() == main.get()) {
            delete dialog;
            dialog = nullptr;
        }
    }

    void AddClient(const QString& id, std::initializer_list<std::pair<const char*, QVariant>> values = {})
    {
        TTable& client = Module().Client;
        client.Append();
        client.FieldByName(QStringLiteral("Id")).SetAsString(id);
        for (const auto& [name, value] : values)
            client.FieldByName(QLatin1String(name)).SetValue(value);
        client.Post();
    }

    void SetClientField(const QString& id, const QString& field, const QVariant& value)
    {
        TTable& client = Module().Client;
        client.SetIndexName(QStringLiteral("CLIENT"));
        ASSERT_TRUE(client.FindKey({id}));
        client.Edit();
        client.FieldByName(field).SetValue(value);
        client.Post();
    }

    QString ClientField(const QString& id, const QString& field)
    {
        TTable& client = Module().Client;
        client.SetIndexName(QStringLiteral("CLIENT"));
        client.Refresh();
        EXPECT_TRUE(client.FindKey({id}));
        return client.FieldByName(field).AsString();
    }

    // Opens a window, answering whatever box it shows with its default.
    TTaxChild* Open(int row)
    {
        main->OpenFormWindow(row);
        QCoreApplication::processEvents();
        return main->FormWindowOfRow(row);
    }

    // Queues the answer of the next password prompt.
    void TypePassword(const QString& text)
    {
        prompter.OnDialog([text](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(text);
            return int(QDialog::Accepted);
        });
    }
    void CancelDialog()
    {
        prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    }

    // Rows of the client's table of a form type, appended through a cursor of its own.
    // A case table keeps its rows in vectors: an initializer_list member would
    // outlive the array it points at.
    template <class TRecords = std::vector<std::initializer_list<std::pair<const char*, QVariant>>>>
    void AddReturns(int row, const QString& clientId, const TRecords& records)
    {
        Module().EnsureFormTable(QString(FormTypeRow(row).TablePrefix), QString());
        Module().EnsureFormTable(QString(FormTypeRow(row).TablePrefix), clientId);
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(row).TablePrefix + clientId);
        table.Open();
        for (const auto& record : records) {
            table.Append();
            table.FieldByName(QStringLiteral("ID")).SetAsString(clientId);
            for (const auto& [name, value] : record)
                table.FieldByName(QLatin1String(name)).SetValue(value);
            table.Post();
        }
    }

    TScopedConfigHome profile;
    TScopedProgramHome home;
    TScopedScriptedPrompter prompter;
    TDataModuleFixture data;
    std::unique_ptr<TMain> main;
};
using FrameWindowTest = TFrameWindowFixture<TFakeMainWindow>;

// The frame's window tests: every row without a class of its own opens the
// frame's window with its commands made public.
template <class TMain>
class TFrameOwnWindowFixture : public TFrameWindowFixture<TMain> {
protected:
    void SetUp() override
    {
        TFrameWindowFixture<TMain>::SetUp();
        for (int row : FormsMenuRows()) {
            if (!FormWindowClassRegistered(row)) {
                RegisterFormWindowClass(row, [] { return new TFrameTestWindow; });
                testRows << row;
            }
        }
    }
    void TearDown() override
    {
        TFrameWindowFixture<TMain>::TearDown();
        for (int row : testRows)
            RegisterFormWindowClass(row, nullptr);
    }

    // A window of a row the frame's own window serves.
    TFrameTestWindow* OpenFrame(int row)
    {
        TTaxChild* window = this->Open(row);
        auto* frame = dynamic_cast<TFrameTestWindow*>(window);
        EXPECT_TRUE(window == nullptr || frame != nullptr) << row;
        return frame;
    }

    QList<int> testRows; // rows the frame's own window was registered for
};
using FrameOwnWindowTest = TFrameOwnWindowFixture<TFakeMainWindow>;
