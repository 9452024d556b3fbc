// The IRSTAX viewer and Form 4804: which files it takes, the tree of a file
// and the page a record lies on, and the values the form is filled with.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QListView>
#include <QLabel>
#include <QTreeView>

#include "IrstaxTestSupport.h"
#include "efile/F4804.h"
#include "efile/Magview.h"
#include "frame/RecordingDevice.h"
#include "support/DataModuleFixture.h"
#include "support/RealDialogs.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

namespace {

// Builds IRSTAX files byte by byte and checks the viewer that loads them, the Form 4804 data
// gathered from such records, and the printing of that form. MagviewRecord lays out one record of
// 748 characters plus CR LF, 750 bytes together, and WriteFile strings records into payers with
// their payees. The viewer tests save the bytes, set FileName, call LoadTransmittal and then
// compare the tree, the list and the status line. Record numbers count from 1 but pages of 2,048
// lines from 0, which the expected rows rest on. Collect4804Data is fed records directly and
// leaves its results in globals.
QByteArray MagviewRecord(char type, qint64 sequence, const QByteArray& at26 = QByteArray(),
                         const QByteArray& name = QByteArray())
{
    QByteArray record(748, ' ');
    record[0] = type;
    // Offset 25 is position 26 of the record. Each replace takes out as many bytes as it puts in,
    // so the length stays at 748.
    if (!at26.isEmpty())
        record.replace(25, at26.size(), at26);
    // The name lies at offset 52 in an A record and at 247 in the others.
    if (!name.isEmpty())
        record.replace(type == 'A' ? 52 : 247, name.size(), name);
    // Eight digits with leading zeros at positions 500 to 507; record 42 carries "00000042".
    record.replace(499, 8, QByteArray::number(sequence).rightJustified(8, '0'));
    return record + "\r\n";
}

class MagviewTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("IRSTAX"));
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
        // return the path. The file is closed, and so flushed, when it goes out of scope here,
        // before a test loads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // A transmittal of payers, each of a type of return and a number of payees.
    QString WriteFile(const QList<std::pair<QByteArray, int>>& payers)
    {
        // The sequence runs on across payers without a gap. {"A ", 2} alone gives T 1, A 2, B 3
        // and 4, C 5 and F 6.
        QByteArray bytes = MagviewRecord('T', 1);
        qint64 sequence = 1;
        for (const auto& [type, payees] : payers) {
            bytes += MagviewRecord('A', ++sequence, type, "PAYER " + type);
            for (int i = 0; i < payees; ++i)
                bytes += MagviewRecord('B', ++sequence, {}, "PAYEE");
            bytes += MagviewRecord('C', ++sequence);
        }
        bytes += MagviewRecord('F', ++sequence);
        return Write(bytes);
    }

    TScopedConfigHome profile;
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
};

} // namespace

TEST_F(MagviewTest, OnlyWholeTransmittalsAreLoaded)
{
    const QByteArray four = MagviewRecord('T', 1) + MagviewRecord('A', 2, "A ") + MagviewRecord('C', 3)
        + MagviewRecord('F', 4);
    struct TCase {
        QByteArray Bytes;
        bool Loads;
    };
    // The second case is 3,001 bytes, one more than four whole records. The third has the right
    // length, but its T record is numbered 2 instead of 1.
    const TCase cases[] = {{four, true}, {four + "X", false}, {MagviewRecord('T', 2) + four.mid(750), false}};
    for (const TCase& c : cases) {
        prompter.Clear();
        // QPointer turns null if the viewer deletes itself after a refused load, so the delete
        // below is harmless either way.
        QPointer<TMagViewer> viewer = new TMagViewer;
        viewer->FileName = Write(c.Bytes);
        EXPECT_EQ(viewer->LoadTransmittal(), c.Loads);
        if (c.Loads) {
            EXPECT_EQ(viewer->RecordCount, 4);
            delete viewer;
        } else {
            EXPECT_EQ(prompter.Last().Caption, "Bad Transmittal File");
            // A plain processEvents call may leave deferred deletions pending, so they are sent by
            // name before the viewer is looked at.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(viewer.isNull() || !viewer->isVisible());
            delete viewer;
        }
    }
}

TEST_F(MagviewTest, TheTreeHoldsTheFormsOfThePayersAndFindsEveryRecordsPage)
{
    auto* viewer = new TMagViewer;
    // The numbering comes to T 1, A 2, B 3-4, C 5, A 6, B 7, C 8, A 9, B 10-3005, C 3006 and F
    // 3007.
    viewer->FileName = WriteFile({{"A ", 2}, {"W ", 1}, {"A ", 2996}});
    ASSERT_TRUE(viewer->LoadTransmittal());
    QAbstractItemModel* tree = viewer->Tree->model();
    const QModelIndex root = tree->index(0, 0);
    // Three payers but two form nodes: both "A " payers are gathered under 1099-MISC, though a "W
    // " payer stands between them in the file.
    ASSERT_EQ(tree->rowCount(root), 2);
    EXPECT_EQ(tree->index(0, 0, root).data().toString(), "1099-MISC");
    EXPECT_EQ(tree->index(1, 0, root).data().toString(), "W-2G");
    EXPECT_EQ(tree->rowCount(tree->index(0, 0, root)), 2);

    // Record 2,500 is on the second page, line 451.
    const QModelIndex payer = tree->index(1, 0, tree->index(0, 0, root));
    const QModelIndex payee = tree->index(2500 - 10, 0, payer); // the third payer's payees start at record 10
    ASSERT_EQ(TMagTreeModel::RecordNumber(payee), 2500);
    viewer->Tree->setCurrentIndex(payee);
    EXPECT_EQ(viewer->CurrentPage, 1);
    EXPECT_EQ(viewer->ListBox->currentIndex().row(), 451);
    EXPECT_EQ(viewer->StatusPanel0->text(), "Record: 2500");
    // The second page is the last and holds the remainder, 3007 - 2048 = 959 lines. The C record
    // is next to last, at row 957.
    EXPECT_EQ(viewer->ListBox->model()->rowCount(), viewer->RecordCount - 2048);

    // A C record's line selects no node and names the file.
    viewer->ListClick(viewer->ListBox->model()->index(int(viewer->RecordCount - 2048 - 2), 0));
    EXPECT_EQ(viewer->StatusPanel1->text(), viewer->FileName);
    delete viewer;
}

TEST_F(MagviewTest, EveryNodeShowsItsPictureAndAnotherWhenSelected)
{
    // Neighbouring pictures must differ, with the last compared to the first through the modulo,
    // so a strip cut at the wrong offset shows up.
    for (int image = 0; image < MagTreeImageCount; ++image) {
        const QPixmap picture = MagTreeImage(image);
        EXPECT_EQ(picture.size(), QSize(14, 14)) << image;
        EXPECT_NE(picture.toImage(), MagTreeImage((image + 1) % MagTreeImageCount).toImage()) << image;
    }
    auto* viewer = new TMagViewer;
    viewer->FileName = WriteFile({{"A ", 1}});
    ASSERT_TRUE(viewer->LoadTransmittal());
    QAbstractItemModel* tree = viewer->Tree->model();
    const QModelIndex root = tree->index(0, 0);
    const QModelIndex form = tree->index(0, 0, root);
    const QModelIndex payer = tree->index(0, 0, form);
    const QModelIndex payee = tree->index(0, 0, payer);
    // Payer and payee change picture when selected, while the root and form nodes keep theirs. The
    // expected numbers are indexes for MagTreeImage.
    const struct {
        QModelIndex Node;
        int Shown;
        int Selected;
    } nodes[] = {{root, 4, 4}, {form, 3, 3}, {payer, 1, 6}, {payee, 5, 2}};
    for (const auto& node : nodes) {
        EXPECT_EQ(node.Node.data(TMagTreeModel::ImageRole).toInt(), node.Shown) << node.Shown;
        EXPECT_EQ(node.Node.data(TMagTreeModel::SelectedImageRole).toInt(), node.Selected) << node.Shown;
        const QIcon icon = node.Node.data(Qt::DecorationRole).value<QIcon>();
        EXPECT_EQ(icon.pixmap(14, QIcon::Normal).toImage(), MagTreeImage(node.Shown).toImage());
        EXPECT_EQ(icon.pixmap(14, QIcon::Selected).toImage(), MagTreeImage(node.Selected).toImage());
    }
    delete viewer;
}

// Sees the viewer's size while each dialog is up.
class TViewerSizePrompter : public TScriptedPrompter {
public:
    bool AskFile(const TFileRequest& request, QString& chosen) override
    {
        // The size is taken before the scripted answer is given, while the viewer still has the
        // shape it took for the dialog.
        AtOpen = MagViewer ? MagViewer->size() : QSize();
        OnTopAtOpen = MagViewer && MagViewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        return TScriptedPrompter::AskFile(request, chosen);
    }
    QSize AtOpen;
    // Starts as true so that the test's EXPECT_FALSE also fails when AskFile was not reached.
    bool OnTopAtOpen = true;
};

TEST_F(MagviewTest, TheViewerStaysOnTopAndMakesRoomForItsOpenAndPrintDialogs)
{
    // Declared before the installer, so it is destroyed after it and outlives its use as the
    // prompter.
    TViewerSizePrompter sizes;
    TPrompterInstaller installed(sizes);
    auto* viewer = new TMagViewer;
    EXPECT_TRUE(viewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    viewer->show();
    viewer->resize(1000, 700);
    QCoreApplication::processEvents();
    // Read back rather than assumed to be 1000 x 700, since the window system may grant another
    // size.
    const QSize full = viewer->size();

    sizes.AnswerFile(WriteFile({{"A ", 1}}));
    ASSERT_TRUE(viewer->OpenClick());
    EXPECT_EQ(sizes.AtOpen, full / 2);
    // While a dialog is up the viewer does not stay on top of it.
    EXPECT_FALSE(sizes.OnTopAtOpen);
    EXPECT_EQ(viewer->size(), full);
    EXPECT_TRUE(viewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(viewer->isVisible());

    // For printing the viewer shrinks to half the screen, not to half its own size as it does for
    // opening a file.
    const QSize half = QGuiApplication::primaryScreen()->size() / 2;
    QSize atPrint;
    QSize atForm;
    bool onTopAtPrint = true;
    sizes.OnPrintSetup([&](QPrinter&) {
        atPrint = viewer->size();
        onTopAtPrint = viewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        return false; // cancelled
    });
    viewer->PrintClick();
    EXPECT_EQ(atPrint, half);
    EXPECT_FALSE(onTopAtPrint);
    EXPECT_EQ(viewer->size(), full);

    // Setup is accepted this time, so PrintClick goes on to its next dialog. Rejecting that one
    // must bring back the full size too.
    sizes.OnPrintSetup([](QPrinter&) { return true; });
    sizes.OnDialog([&](QDialog&) {
        atForm = viewer->size();
        return int(QDialog::Rejected);
    });
    viewer->PrintClick();
    EXPECT_EQ(atForm, half);
    EXPECT_EQ(viewer->size(), full);
    delete viewer;
}

TEST_F(MagviewTest, RecordNumbersPastSixtyFiveThousandStayWhole)
{
    auto* viewer = new TMagViewer;
    // The X record takes a place in the file but gets no number in the tree, so the last payee,
    // written with sequence 70003, is found as record 70002.
    QByteArray bytes = MagviewRecord('T', 1) + MagviewRecord('X', 2) + MagviewRecord('A', 3, "A ", "BIG");
    for (int i = 0; i < 70000; ++i)
        bytes += MagviewRecord('B', 4 + i);
    bytes += MagviewRecord('C', 70004) + MagviewRecord('F', 70005);
    viewer->FileName = Write(bytes);
    ASSERT_TRUE(viewer->LoadTransmittal());
    EXPECT_EQ(viewer->RecordCount, 70005); // the X record is in the file, not in the list
    auto* tree = static_cast<TMagTreeModel*>(viewer->Tree->model());
    const QModelIndex last = tree->IndexOfRecord(70002); // the last payee, numbered without the X record
    ASSERT_TRUE(last.isValid());
    EXPECT_EQ(last.row(), 69999);
    viewer->Tree->setCurrentIndex(last);
    EXPECT_EQ(viewer->StatusPanel0->text(), "Record: 70002");
    // Integer division gives page 34. A number cut to 16 bits would be 4466 and land on page 2.
    EXPECT_EQ(viewer->CurrentPage, (70002 - 1) / 2048);
    delete viewer;
}

TEST_F(MagviewTest, Form4804TakesTheTransmitterRecordAndCountsThePayees)
{
    QByteArray t = MagviewRecord('T', 1);
    t.replace(1, 4, "2012");
    t.replace(6, 9, "111222333");
    t.replace(15, 5, "EFILE");
    t.replace(271, 9, "12345    ");
    // The count is a global that Collect4804Data adds to with each B record, so it is cleared
    // before the 120 payees.
    Form4804PayeeCount = 0;
    Collect4804Data(t);
    for (int i = 0; i < 120; ++i)
        Collect4804Data(MagviewRecord('B', 2));
    EXPECT_EQ(Form4804Data.TransmitterTin, ""); // EFILE: no TIN
    EXPECT_EQ(Form4804Data.CompanyZip, "12345");
    EXPECT_EQ(Form4804Data.FileType, 0);
    EXPECT_EQ(Form4804TokenText(QStringLiteral("~6"), Form4804Data, Form4804PayeeCount, true), "120");

    // With a code other than EFILE the TIN is kept. A ZIP of nine digits gets its dash, where the
    // five digits padded with blanks above got none.
    t.replace(15, 5, "12A34");
    t.replace(271, 9, "123456789");
    t.replace(395, 3, "ABC");
    Collect4804Data(t);
    EXPECT_EQ(Form4804Data.CompanyZip, "12345-6789");
    EXPECT_EQ(Form4804Data.FileType, 2); // replacement
    // The replacement code "ABC" is still in the record, so this shows which of the two marks
    // decides the file type.
    t[27] = 'T';
    Collect4804Data(t);
    EXPECT_EQ(Form4804Data.FileType, 1); // test wins

    // Works on a copy, so the serial number does not get into the shared Form4804Data.
    TOptions data = Form4804Data;
    data.FileSerial = QStringLiteral("9990000000001");
    // The last argument decides whether the TIN and serial number tokens are filled: true leaves
    // both blank, false gives the TIN.
    EXPECT_EQ(Form4804TokenText(QStringLiteral("~TIN"), data, 0, true), "");
    EXPECT_EQ(Form4804TokenText(QStringLiteral("~SN"), data, 0, true), "");
    EXPECT_EQ(Form4804TokenText(QStringLiteral("~TIN"), data, 0, false), "111222333");
    EXPECT_EQ(Form4804TokenText(QStringLiteral("~9"), data, 0, false), "9990000000001");
    EXPECT_EQ(Form4804TokenText(QStringLiteral("~1T"), data, 0, false), "+");
    EXPECT_EQ(Form4804TokenText(QStringLiteral("~1O"), data, 0, false), ",");

    // Every token of the image is filled on the page.
    QFile image(QStringLiteral(FW_FORM_SVG_DIR "/F4804.svg"));
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    // At 300 dots to the inch this is a letter page, 8.5 by 11 inches.
    TRecordingDevice device(300, 2550, 3300);
    {
        QPainter painter(&device);
        ASSERT_TRUE(PlayForm4804(image.readAll(), painter, QRectF(150, 150, 2250, 2850), data, 120, false));
    }
    QStringList texts;
    for (const TRecordedText& text : device.Engine().Texts)
        texts << text.Text;
    for (const char* value : {"2012", "12A34", "111222333", "12345-6789", "120", "9990000000001"})
        EXPECT_TRUE(texts.contains(QLatin1String(value))) << value;
    // A token without a replacement would be drawn as it stands in the image, with its leading
    // tilde.
    for (const QString& text : texts)
        EXPECT_FALSE(text.startsWith(u'~')) << text.toStdString();
}

// The options dialog opened for real, Print pressed with the mouse: the form
// goes on letter paper whatever the printer had.
TEST(Form4804Print, PrintsOnLetterPaperFromItsDialog)
{
    TScopedConfigHome home;
    TDataModuleFixture data;
    TFWDM& module = data.Start();
    module.FormImages.SetFileName(QStringLiteral(FW_FORM_IMAGE_FILE));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("4804.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // A4 is 595 x 842 points, so a page left at the printer's own setting could not pass for
    // letter, which is 612 x 792.
    printer.setPageSize(QPageSize(QPageSize::A4));
    Tfrm4804Opts options(printer);
    TRealDialogs dialogs;
    // Queued before RunDialog, which does not return until the dialog closes.
    dialogs.Then([](QWidget& dialog) { ClickButton(dialog, "btnPrint"); });
    EXPECT_EQ(Prompter().RunDialog(options), QDialog::Accepted);
    QProcess info;
    // Needs the pdfinfo tool on the path. Without it the output is empty and the page size check
    // fails.
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(30000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("612 x 792 pts"))) << text.toStdString();
}
