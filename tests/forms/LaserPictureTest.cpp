// The picture tool on real laser jobs: copy B of 1099-MISC as the run sends
// it, painted page by page, with ink wherever the layout table puts an item
// of a printed form and none in a slot left empty; and a stored overlay.
#include "RawLayoutsFixture.h"

#include <QImage>
#include <QProcess>

#include "forms/misc/MiscRawLayouts.h"
#include "support/PclPictureInk.h"

namespace {

struct TPictureRun {
    int ExitCode = -1;
    QString Output;
    QString Errors;
};

TPictureRun RunPictureTool(const QString& job, const QString& prefix)
{
    QProcess tool;
    tool.start(QStringLiteral(FW_PCL_PICTURE), {job, prefix});
    if (!tool.waitForFinished(120'000))
        tool.kill();
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardOutput()), QString::fromLocal8Bit(tool.readAllStandardError())};
}

// Where an item's text stands in the normal font (12 characters an inch):
// from its first non-blank character, up from the baseline of its row.
QRectF PictureItemBox(const TRawItem& item, const QString& text, int slot)
{
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    const double baseline = (item.Row + slot * 33 + 0.75) * 50;
    return QRectF(item.Column * 30 + blanks * 25, baseline - 22, (text.trimmed().size()) * 25, 20);
}

const QByteArray kPictureEsc("\x1b");

// An overlay as the real ones start (the page set up as InitPage(False)
// leaves it) with a rule across each slot at row 3, stored shifted.
QByteArray PictureOverlay()
{
    const QByteArray& esc = kPictureEsc;
    QByteArray pcl = esc + "E" + esc + "&l1x2a0o0e66F" + esc + "&a0L" + esc + "&l8C";
    for (const char* row : {"3", "36"})
        pcl += esc + "&a" + row + "R" + esc + "*p30X" + esc + "*c2340a4b0P";
    QString error;
    return PackOverlay(pcl + esc + "&a0R" + esc + "*p0X", error);
}

} // namespace

TEST_F(RawLayoutsTest, PictureToolPaintsACopyBJobWithEveryItemWhereTheLayoutPutsIt)
{
    TFormTemplate* window = OpenFilled(0, 3);
    ASSERT_NE(window, nullptr);
    QFile overlay(OverlayPath(QStringLiteral("MISB.OVR")));
    ASSERT_TRUE(overlay.open(QIODevice::WriteOnly));
    overlay.write(PictureOverlay());
    overlay.close();
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chB->click(); })) << LastError.toStdString();
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1);
    QTemporaryDir out;
    const QString job = out.filePath(QStringLiteral("copy-b.prn"));
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jobs[0].Bytes);
    file.close();

    const TPictureRun run = RunPictureTool(job, out.filePath(QStringLiteral("copy-b")));
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_FALSE(run.Errors.contains(u"fw-pcl-picture")) << "nothing outside what the reader draws";
    const QStringList files{out.filePath(QStringLiteral("copy-b-1.png")), out.filePath(QStringLiteral("copy-b-2.png"))};
    EXPECT_EQ(run.Output.split(u'\n', Qt::SkipEmptyParts), files) << "three forms, two a page";
    const QImage pages[] = {QImage(files[0]), QImage(files[1])};
    for (const QImage& page : pages)
        ASSERT_EQ(page.size(), QSize(1275, 1650)) << "letter at 150 dpi";

    for (const QImage& page : pages)
        for (const double row : {3, 36})
            EXPECT_EQ(PclPictureInk(page, QRectF(40, (row + 0.75) * 50 + 1, 2320, 2)).Share(), 1)
                << "the overlay's rule at row " << row;
    const auto& items = MiscRawLayouts().Laser.Items;
    window->Returns().First();
    for (int record = 0; record < 3; ++record, window->Returns().Next()) {
        SCOPED_TRACE(record);
        const QImage& page = pages[record / 2];
        for (const TRawItem& item : items) {
            if (!RawItemApplies(item, true, false))
                continue;
            const QString text = ExpectedText(item, *window, false);
            if (text.trimmed().isEmpty())
                continue;
            EXPECT_GE(PclPictureInk(page, PictureItemBox(item, text, record % 2)).Dark, 3)
                << "row " << item.Row << " column " << item.Column << " \"" << text.toStdString() << "\"";
        }
    }
    // The second page holds one form: its second slot is blank.
    window->Returns().First();
    for (const TRawItem& item : items)
        if (RawItemApplies(item, true, false) && !ExpectedText(item, *window, false).trimmed().isEmpty()) {
            EXPECT_EQ(PclPictureInk(pages[1], PictureItemBox(item, ExpectedText(item, *window, false), 1)).Dark, 0)
                << "row " << item.Row << " column " << item.Column;
        }
}

TEST(PictureTool, PaintsAStoredOverlayWithItsRulesAndSoftFontCaptions)
{
    const QByteArray& esc = kPictureEsc;
    const QByteArray pcl = esc + "E" + esc + "&l1x2a0o0e66F" + esc + "&a0L" + esc + "&l8C" + esc + "&a10R" + esc
                           + "*p300X" + esc + "*c600a10b0P" + esc + "&a20R" + esc + "*p300X" + esc + "(5X"
                           + "PAYER'S name" + esc + "&a0R" + esc + "*p0X";
    QString error;
    const QByteArray stored = PackOverlay(pcl, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QTemporaryDir out;
    QFile file(out.filePath(QStringLiteral("TEST.OVR")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stored);
    file.close();

    const TPictureRun run = RunPictureTool(file.fileName(), out.filePath(QStringLiteral("overlay")));
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_FALSE(run.Errors.contains(u"fw-pcl-picture")) << "nothing outside what the reader draws";
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("overlay-2.png"))));
    const QImage page(out.filePath(QStringLiteral("overlay-1.png")));
    ASSERT_FALSE(page.isNull());
    const double rule = 10 * 50 + 37.5;
    EXPECT_EQ(PclPictureInk(page, QRectF(302, rule + 2, 596, 6)).Share(), 1);
    EXPECT_EQ(PclPictureInk(page, QRectF(300, rule - 30, 600, 25)).Dark, 0);
    // The caption in the 12-point soft font: ink from its start, none past
    // its end.
    const double caption = 20 * 50 + 37.5;
    EXPECT_GT(PclPictureInk(page, QRectF(300, caption - 40, 200, 40)).Dark, 50);
    EXPECT_EQ(PclPictureInk(page, QRectF(900, caption - 40, 300, 40)).Dark, 0);
}

TEST(PictureTool, SaysSoWhenTheJobCannotBeRead)
{
    QTemporaryDir out;
    const QString missing = out.filePath(QStringLiteral("missing.prn"));
    const TPictureRun run = RunPictureTool(missing, out.filePath(QStringLiteral("page")));
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.contains(missing)) << run.Errors.toStdString();
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}
