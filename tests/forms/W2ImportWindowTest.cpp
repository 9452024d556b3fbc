// The W-2's text import driven through the W-2 window and the real dialogs:
// Ctrl+A, the file dialog on its text filter, the count question, the
// roll-up option, and the notice of a clean import.
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/uParse.h"
#include "frame/uTwoPass.h"
#include "support/RealDialogs.h"

namespace {

constexpr int kW2ImportRow = 26;

// A W-2 line of 60 columns: every amount 0 but the given ones.
QString W2ImportLine(const std::vector<std::pair<int, const char*>>& values)
{
    QStringList fields(60);
    for (int column : {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 33, 35, 37, 45, 46, 47, 48, 52, 53, 54, 55})
        fields[column - 1] = QStringLiteral("0");
    for (const auto& [column, value] : values)
        fields[column - 1] = QLatin1String(value);
    return fields.join(u',') + QStringLiteral("\r\n");
}

class W2ImportWindow : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        if (!fmParse)
            fmParse = new TfmParse;
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
    }
    QString WriteFile(const char* name, const QString& text)
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
        return path;
    }
    // Ctrl+A in box a, then the file chosen, the count confirmed and roll-up chosen, as a person answers.
    void ImportByKeys(TfwW2* window, const QString& path)
    {
        TRealDialogs dialogs;
        dialogs
            .Then([this, path](QWidget& box) {
                auto& files = static_cast<QFileDialog&>(box);
                selectedFilter = files.selectedNameFilter();
                // The dialog opens where the settings say; the test's folder is put in its place.
                files.setDirectory(folder.path());
                SaveFileAs(files, QFileInfo(path).fileName());
            })
            .Then([](QWidget& box) { ClickButton(box, QMessageBox::Yes); })
            .Then([](QWidget& box) {
                auto& options = static_cast<TfmTwoPass&>(box);
                QTest::mouseClick(options.rbRollup, Qt::LeftButton);
                ClickButton(options.OKBtn);
            });
        QWidget* tin = window->Control(QStringLiteral("edTIN"));
        tin->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(tin, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
        shown = dialogs.Shown();
    }
    TfwW2* OpenW2() { return qobject_cast<TfwW2*>(OpenForm(kW2ImportRow)); }

    QTemporaryDir folder;
    QString selectedFilter;
    QStringList shown;
};

TEST_F(W2ImportWindow, CtrlARollsUpTheFileAndShowsTheNoticeOfACleanImport)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    const QString path =
        WriteFile("w2.txt", W2ImportLine({{2, "JOHN"}, {4, "DOE"}, {7, "1 MAIN ST"}, {19, "123 45 6789"}, {20, "100.00"}})
                                + W2ImportLine({{2, "JOHN"}, {4, "DOE"}, {19, "123456789"}, {20, "250.50"}})
                                + W2ImportLine({{6, "ANN LEE"}, {2, "ANN"}, {4, "LEE"}, {19, "987654321"}, {20, "7"}}));
    main->Notifications.clear();
    ImportByKeys(window, path);
    EXPECT_EQ(selectedFilter, "Text files (*.txt *.TXT)");
    ASSERT_EQ(shown.size(), 3) << shown.join(u'|').toStdString();
    EXPECT_EQ(Rows(kW2ImportRow), 2);
    TTable& rows = window->Returns();
    EXPECT_EQ(rows.IndexName(), "IX_DEFAULT");
    rows.First();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("TIN")).AsString(), "123456789");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Wages")).AsCurrency(), 3'505'000);
    ASSERT_FALSE(main->Notifications.isEmpty());
    EXPECT_EQ(main->Notifications.last(), QStringLiteral("File Successfully Imported|") + path);
}

TEST_F(W2ImportWindow, ALineWithoutAPlaceKeepsTheNoticeAway)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    // A third state for the one employee finds no place.
    QString text;
    for (const char* state : {"NY", "NJ", "CT"})
        text += W2ImportLine({{2, "JOHN"}, {4, "DOE"}, {19, "123456789"}, {20, "1"}, {44, state}});
    const QString path = WriteFile("w2.txt", text);
    main->Notifications.clear();
    ImportByKeys(window, path);
    ASSERT_EQ(shown.size(), 3) << shown.join(u'|').toStdString();
    EXPECT_EQ(Rows(kW2ImportRow), 1);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("~APPEND~.TXT"))));
    for (const QString& notice : std::as_const(main->Notifications))
        EXPECT_FALSE(notice.startsWith(u"File Successfully Imported")) << notice.toStdString();
    window->WarningLog().hide();
}

} // namespace
