// The W-2 window's SSA commands through the real window: Electronic
// Reporting with the real output dialog (keys and clicks) and writer, and
// the W2REPORT import with its options dialog.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "FormsTestSupport.h"
#include "efile/IrstaxTestSupport.h"
#include "efile/ReconciliationTestSupport.h"
#include "efile/SelDriveW2.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/uW2REPORT.h"
#include "frame/uIRSTAX.h"
#include "foundation/EfileFolders.h"
#include "foundation/ProgramSettings.h"
#include "foundation/ToolButton.h"

namespace {

constexpr int kW2CommandRow = 26;

QList<QByteArray> W2CommandRecords(const QString& path)
{
    QFile file(path);
    QList<QByteArray> records;
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const QByteArray bytes = file.readAll();
    for (qsizetype at = 0; at < bytes.size(); at += 514)
        records << bytes.mid(at, 512);
    return records;
}

QByteArray W2CommandAt(const QByteArray& record, int position, int width) { return record.mid(position - 1, width); }

QListWidgetItem* W2CommandStateItem(QListWidget& list, const char* code)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().startsWith(QLatin1String(code) + QStringLiteral("  (")))
            return list.item(i);
    ADD_FAILURE() << "no item " << code;
    return nullptr;
}

class W2EfileCommand : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        const std::pair<const char*, const char*> client[] = {
            {"TaxYear", "2012"},        {"TIN", "741234567"},  {"TINType", "EIN"},
            {"Name1", "ACME TOOLS"},    {"Street1", "1 MAIN ST"}, {"City", "ALBANY"},
            {"State", "NY"},            {"Zip", "12207"},      {"W2KindOfEmployer", "N"},
            {"W2TypeOfEmployer", "R"},
        };
        for (const auto& [field, value] : client)
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), QLatin1String(value));
        FillTestSubmitterRow(Module().Transmitter);
    }
    TfwW2* OpenW2()
    {
        auto* window = qobject_cast<TfwW2*>(OpenForm(kW2CommandRow));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The output dialog as a user fills it: its folder, the states checked
    // with Space, OK clicked.
    void ChooseOutput(const QStringList& excluded, bool* shown = nullptr)
    {
        const QString path = folder.path();
        SaveEfileFolder(QStringLiteral("W2REPORTDIR"), path);
        prompter.OnDialog([excluded, shown](QDialog& dialog) {
            auto& drive = static_cast<TfmSelectDriveW2&>(dialog);
            drive.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&drive));
            QCoreApplication::processEvents();
            if (shown)
                *shown = true;
            for (const QString& state : excluded) {
                ::Activate(*drive.StateList);
                drive.StateList->setFocus();
                drive.StateList->setCurrentItem(W2CommandStateItem(*drive.StateList, state.toLatin1().constData()));
                QTest::keyClick(drive.StateList, Qt::Key_Space);
            }
            ::Click(drive, "bOkay");
            return drive.result();
        });
    }
    void AddAcmeRows()
    {
        AddReturns(kW2CommandRow, QStringLiteral("ACME"),
                   {{{"TIN", "100000001"}, {"LastName", "VOID"}, {"Mag", true}, {"Void", true}, {"Wages", 10.0}},
                    {{"TIN", "100000002"}, {"LastName", "PAPER"}, {"Mag", false}, {"Wages", 10.0}},
                    {{"TIN", "100000003"}, {"LastName", "CALIFORNIAN"}, {"Mag", true}, {"State1", "CA"},
                     {"State1Wages", 10.0}, {"Wages", 10.0}},
                    {{"TIN", "111223333"}, {"FirstName", "ANNE"}, {"LastName", "MAPLE"}, {"Mag", true},
                     {"Foreign", true}, {"Street", "12 KING ST W"}, {"City", "TORONTO"}, {"ForeignState", "ON"},
                     {"ForeignPostalCode", "M5V 2T6"}, {"CountryCode", "CA"}, {"State1", "NY"}, {"Wages", 1000.0}},
                    {{"TIN", ""}, {"LastName", "NOSSN"}, {"Mag", true}, {"Wages", 500.0}, {"State1", "99"},
                     {"State1Tax", 12.5}, {"State2", "PA"}, {"Local2", "PHILA"}, {"Local2Wages", 500.0},
                     {"Local2Tax", 19.6}},
                    {{"TIN", "444556666"}, {"LastName", "TIPPER"}, {"Mag", true}, {"Wages", 300.0}, {"State1", "TX"},
                     {"B12Code1", "A"}, {"B12Amt1", 20.0}}});
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(W2EfileCommand, WithoutAClientTinItStopsWithTheTemplatesTextAndShowsNoDialog)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QString());
    AddAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    bool shown = false;
    ChooseOutput({}, &shown);
    Trigger(window, QStringLiteral("muMainFileMagMedia"));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(prompter.Last().Text.startsWith("A Taxpayed ID is required for\r\n\r\nACME TOOLS"))
        << prompter.Last().Text.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("W2REPORT"))));
    Close(window);
}

TEST_F(W2EfileCommand, CancelInTheDialogWritesNothingAndLeavesTheCursorInTheTin)
{
    AddAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    CancelDialog();
    Press(window, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("W2REPORT"))));
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edTIN")));
    Close(window);
}

TEST_F(W2EfileCommand, CtrlEWritesTheReportableW2sThroughTheRealDialogAndWriter)
{
    AddAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    window->Returns().Last();
    const QString current = window->Returns().FieldByName(QStringLiteral("LastName")).AsString();
    ChooseOutput({QStringLiteral("CA")});
    Press(window, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::processEvents();

    const QList<QByteArray> records = W2CommandRecords(folder.filePath(QStringLiteral("W2REPORT")));
    QStringList types;
    for (const QByteArray& record : records)
        types << QString::fromLatin1(record.left(2));
    EXPECT_EQ(types.join(u' '), "RA RE RW RW RS RW RO RT RU RF");
    ASSERT_EQ(records.size(), 10);
    EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("W2REPORT"))).size(), 514 * 9 + 512);
    // RE: tax year, EIN, kind of employer and employment code.
    EXPECT_EQ(W2CommandAt(records[1], 3, 4), "2012");
    EXPECT_EQ(W2CommandAt(records[1], 8, 9), "741234567");
    // The foreign employee: foreign fields and country, no domestic state or ZIP.
    EXPECT_EQ(W2CommandAt(records[2], 3, 9), "111223333");
    EXPECT_EQ(W2CommandAt(records[2], 42, 20), "MAPLE               ");
    EXPECT_EQ(W2CommandAt(records[2], 132, 2), "  ");
    EXPECT_EQ(W2CommandAt(records[2], 186, 2), "CA");
    EXPECT_EQ(W2CommandAt(records[2], 188, 11), "00000100000");
    // Without an SSN: zeros; its Pennsylvania line with the locality alone.
    EXPECT_EQ(W2CommandAt(records[3], 3, 9), "000000000");
    EXPECT_EQ(W2CommandAt(records[4], 3, 2), "42");
    EXPECT_EQ(W2CommandAt(records[4], 10, 9), "000000000");
    // RO from code A alone: box 12 A at 23-33, tips zero.
    EXPECT_EQ(W2CommandAt(records[6], 12, 11), "00000000000");
    EXPECT_EQ(W2CommandAt(records[6], 23, 11), "00000002000");
    // RT: three employees, wages 1,800.00; RF: three RW in the file, no line end.
    EXPECT_EQ(W2CommandAt(records[7], 3, 7), "0000003");
    EXPECT_EQ(W2CommandAt(records[7], 10, 15), "000000000180000");
    EXPECT_EQ(W2CommandAt(records[9], 8, 9), "000000003");

    EXPECT_TRUE(prompter.Last().Text.contains(folder.filePath(QStringLiteral("W2REPORT"))))
        << prompter.Last().Text.toStdString();
    EXPECT_TRUE(main->ExploreFolder.isEmpty()); // only a state file sets it
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("LastName")).AsString(), current);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edTIN")));
    Close(window);
}

TEST_F(W2EfileCommand, CtrlWImportsAWrittenFileThroughTheWindowAndItsOptions)
{
    AddAcmeRows();
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    ChooseOutput({QStringLiteral("CA")});
    main->Button(TFormButton::Efile)->click(); // tool-bar slot 6 runs the W-2's own command
    const QString file = folder.filePath(QStringLiteral("W2REPORT"));
    ASSERT_TRUE(QFile::exists(file));
    const int before = Rows(kW2CommandRow);

    prompter.AnswerFile(file);
    QString employers, employees;
    prompter.OnDialog([&](QDialog& dialog) {
        auto& options = static_cast<TfmW2REPORT&>(dialog);
        options.show();
        employers = options.Label4->text();
        employees = options.Label6->text();
        options.chIncludePaymentInfo->setChecked(true);
        options.hide();
        return int(QDialog::Accepted);
    });
    Press(window, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(employers, "1");
    EXPECT_EQ(employees, "3");
    EXPECT_EQ(Rows(kW2CommandRow), before + 3);
    EXPECT_EQ(window->Returns().IndexName(), "IX_DEFAULT");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_TRUE(window->Idle());
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edControl")));
    Close(window);
}
