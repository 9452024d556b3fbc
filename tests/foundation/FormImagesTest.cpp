// Loading form images from the read-only form-image file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "foundation/FixedTables.h"
#include "foundation/FormImages.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/ScriptedPrompter.h"

namespace {

// The label goes into the markup unescaped, so it must be plain text. Equal labels give byte-equal
// images, which is what lets the tests compare Svg() with a fresh svgOf() of the same label.
QByteArray svgOf(const char* label)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
                      "<text x=\"10\" y=\"20\">")
           + label + "</text></svg>";
}

// Builds the same kind of file the program reads: a database whose Forms table has one row per
// image, the SVG bytes lying in the EMF field. The callers make the folder first. Table and
// database are closed before returning, so the code under test opens a finished file.
void writeFormImageFile(const QString& path, const std::vector<std::pair<QString, QByteArray>>& images)
{
    TDatabase db(path);
    db.open();
    db.createTable(FormsTableDef());
    TTable forms(&db);
    forms.SetTableName(QStringLiteral("Forms"));
    forms.Open();
    for (const auto& [formId, svg] : images) {
        forms.Append();
        forms.FieldByName(QStringLiteral("FormID")).SetAsString(formId);
        forms.FieldByName(QStringLiteral("EMF")).SetAsBlob(svg);
        forms.Post();
    }
    forms.Close();
    db.close();
}

// The form id NOPE is part of the fixed text, so a test that compares with this question has to
// ask for exactly that id. Only the telephone number is filled in, through %1.
const QString MissingImageQuestion = QStringLiteral(
    "An error has occurred while attempting to load Enhanced Metafile NOPE. It is suggested "
    "you cancel this application immediately and contact PELM technical support at %1 for "
    "assistance.\r\n\r\nDo you want to cancel this application?");

// Each test gets its own folder with a two-image file. EndProgram is replaced by a counter, so a
// test can see that the program would have ended while it keeps running.
class FormImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("GDIFORMS.ABS"));
        // MISI is the second row on purpose: a loader that took the first row regardless of the id
        // would return the "~ADFT" image instead.
        writeFormImageFile(path, {{QStringLiteral("MISB"), svgOf("~ADFT")},
                                  {QStringLiteral("MISI"), svgOf("instructions")}});
        file.SetFileName(path);
        file.EndProgram = [this] { ++endings; };
    }

    // Declared before the file object and so destroyed after it: the form-image file is let go
    // before its folder is removed.
    QTemporaryDir dir;
    QString path;
    TFormImageFile file;
    int endings = 0;
    TScopedScriptedPrompter prompter;
};

TEST_F(FormImages, LoadsTheImageOfItsFormId)
{
    TFormImage image;
    file.LoadFormImage(QStringLiteral("MISI"), image);
    EXPECT_EQ(image.Svg(), svgOf("instructions"));
    EXPECT_TRUE(image.Renderer()->isValid());
    EXPECT_EQ(prompter.Count(), 0);
}

TEST_F(FormImages, TheFileIsOpenedAtTheFirstLoadAndOnlyThen)
{
    // SetUp has already set the file name, so this shows that naming the file does not open it.
    EXPECT_FALSE(file.IsOpen());
    TFormImage first;
    file.LoadFormImage(QStringLiteral("MISB"), first);
    ASSERT_TRUE(file.IsOpen());
    // A second opening would now fail: the file is gone from its folder.
    ASSERT_TRUE(QFile::remove(path));
    TFormImage second;
    file.LoadFormImage(QStringLiteral("MISB"), second);
    EXPECT_EQ(second.Svg(), svgOf("~ADFT"));
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_EQ(endings, 0);
}

TEST_F(FormImages, AMissingImageAnsweredNoLeavesTheImageAsItWas)
{
    // One answer for each of the two loads below.
    prompter.Answer(idNo).Answer(idNo);
    TFormImage empty;
    file.LoadFormImage(QStringLiteral("NOPE"), empty);
    EXPECT_TRUE(empty.IsEmpty());

    TFormImage loaded;
    loaded.LoadFromBytes(svgOf("kept"));
    file.LoadFormImage(QStringLiteral("NOPE"), loaded);
    EXPECT_EQ(loaded.Svg(), svgOf("kept"));

    // Two questions for two loads of the same id: an earlier "no" is not remembered.
    ASSERT_EQ(prompter.Count(), 2);
    const TPromptRequest& asked = prompter.Last();
    EXPECT_EQ(asked.Text, MissingImageQuestion.arg(SupportTelephone));
    EXPECT_EQ(asked.Buttons, TPromptButtons::YesNo);
    EXPECT_EQ(asked.Icon, TPromptIcon::Question);
    EXPECT_EQ(prompter.Beeps().size(), 2u);
    EXPECT_EQ(endings, 0);
}

TEST_F(FormImages, AMissingImageAnsweredYesEndsTheProgram)
{
    prompter.Answer(idYes);
    TFormImage image;
    file.LoadFormImage(QStringLiteral("NOPE"), image);
    EXPECT_EQ(endings, 1);
    // EndProgram only counts here, so LoadFormImage returns to its caller even after "yes", and
    // the image must still be untouched.
    EXPECT_TRUE(image.IsEmpty());
}

TEST_F(FormImages, AFileThatCannotBeOpenedIsReportedAndEndsTheProgram)
{
    // Opened only so that its closing can be observed: connected() must be false once the failed
    // load has ended the program.
    TDatabase thisYear(dir.filePath(QStringLiteral("FW2012.abs")));
    thisYear.open();
    // The folders FORMS/2012 are never made under dir, so opening has to fail.
    const QString missing = dir.filePath(QStringLiteral("FORMS/2012/GDIFORMS.ABS"));
    file.SetFileName(missing);
    file.SetThisYearDatabase(&thisYear);

    TFormImage image;
    file.LoadFormImage(QStringLiteral("MISB"), image);

    // A single box: the failed opening is not followed by the question about a missing image.
    ASSERT_EQ(prompter.Count(), 1);
    const TPromptRequest& box = prompter.Last();
    const QString title = QGuiApplication::applicationDisplayName();
    EXPECT_EQ(box.Caption, title);
    EXPECT_EQ(box.Buttons, TPromptButtons::Ok);
    EXPECT_EQ(box.Icon, TPromptIcon::Stop);
    // Only the start and the end of the text are pinned; what stands between them is left open.
    EXPECT_TRUE(box.Text.startsWith(
        QStringLiteral("The following error occured while attempting to open \r\n\r\n") + missing
        + QStringLiteral("\r\n\r\n")));
    EXPECT_TRUE(box.Text.endsWith(QStringLiteral("\r\n\r\nContact PELM technical support at ")
                                  + SupportTelephone
                                  + QStringLiteral(" for further assistance.\r\n\r\n") + title
                                  + QStringLiteral(" will now terminate.")));
    EXPECT_FALSE(thisYear.connected());
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_FALSE(file.IsOpen());
}

// The build packs the images of the resources into the file the program reads.
TEST(FormImageBuild, TheBuiltFileHoldsThePlaceholderCopyB)
{
    const QString binDir = qEnvironmentVariable("FW_TEST_BIN_DIR");
    if (binDir.isEmpty())
        GTEST_SKIP() << "FW_TEST_BIN_DIR is not set (run the tests through ctest)";
    TScopedScriptedPrompter prompter;
    TFormImageFile file;
    file.SetFileName(FormImageFilePath(binDir));
    int endings = 0;
    file.EndProgram = [&] { ++endings; };
    TFormImage image;
    file.LoadFormImage(QStringLiteral("MISB"), image);
    // The streamed text is evaluated only when the assertion fails, that is when at least one
    // prompt exists for Last() to return.
    ASSERT_EQ(prompter.Count(), 0) << prompter.Last().Text.toStdString();
    EXPECT_TRUE(image.Renderer()->isValid());
    // The angle brackets make the label the whole content of an element, not just a part of some
    // longer text.
    EXPECT_TRUE(image.Svg().contains(">~ADFT<"));
    EXPECT_EQ(endings, 0);
}

} // namespace

// A program folder of its own (FW2012_HOME) without form images reads those
// installed next to the executable; one that has them reads its own.
TEST(FormsFolder, TheProgramFoldersOwnElseTheExecutablesElseTheProgramFolders)
{
    QTemporaryDir home, installed;
    const QString homeForms = home.filePath(QStringLiteral("FORMS/2012"));
    const QString installedForms = installed.filePath(QStringLiteral("FORMS/2012"));
    // The three checks build on each other: no images at all, then only the installed ones, then
    // both. The order of the steps must stay as it is.
    EXPECT_EQ(FormsFolder(home.path(), installed.path()), homeForms) << "neither has them: named where expected";
    ASSERT_TRUE(QDir().mkpath(installedForms));
    writeFormImageFile(installedForms + QStringLiteral("/GDIFORMS.ABS"), {{QStringLiteral("MISB"), svgOf("B")}});
    // The home folder still has no form images, so the installed ones are chosen.
    EXPECT_EQ(FormsFolder(home.path(), installed.path()), installedForms);
    ASSERT_TRUE(QDir().mkpath(homeForms));
    writeFormImageFile(homeForms + QStringLiteral("/GDIFORMS.ABS"), {{QStringLiteral("MISB"), svgOf("B")}});
    // Now both folders have the file, and the program folder's own wins.
    EXPECT_EQ(FormsFolder(home.path(), installed.path()), homeForms);
}
