/*
 * Checks what TAboutFormwellDB writes into its labels, state picture and icon number for a
 * database that is connected, in a transaction, closed, exclusive or unreadable on disk. The tests
 * put a TTempDatabase into one state, build the window on it and read the labels. The tests build
 * a new window after changing the state, so the state must be set before the constructor runs.
 */
#include "foundation/AboutDB.h"

#include "platform/Database.h"
#include "platform/Query.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The state picture is there and not blank.
bool ShowsPicture(const QLabel* image)
{
    // A label without a pixmap gives a null image, which counts as no picture. One pixel with some
    // alpha is enough, and an image format without alpha reads as opaque, so it passes too.
    const QImage picture = image->pixmap().toImage();
    if (picture.isNull())
        return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

TEST(AboutDB, ConnectedFileShowsVersionTablesSizeAndState)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    temp.Db().createTable(PayeesTable(QStringLiteral("Others")));
    // Made on the heap so that the test chooses when it dies: the global AboutFormwellDB must
    // point to the window while it lives and be null after the delete.
    auto* window = new TAboutFormwellDB(temp.Db());
    EXPECT_EQ(AboutFormwellDB, window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("About Formwell's 2012 Database"));
    EXPECT_TRUE(window->Label2->text().startsWith(QStringLiteral("SQLite 3.")));
    EXPECT_TRUE(window->Label2->text().endsWith(QStringLiteral(" (Network Ready)")));
    EXPECT_EQ(window->Label3->text(), QStringLiteral("FW2012"));
    // Matches the two tables created above, so adding another table to this test changes the
    // expected count.
    EXPECT_EQ(window->Label6->text(), QStringLiteral("2"));
    EXPECT_EQ(window->Label1->text(), QString());
    EXPECT_EQ(window->IconId(), 37);
    EXPECT_TRUE(ShowsPicture(window->Image1));
    // Read from the file itself, because the size depends on the pages SQLite has written. A file
    // of 24576 bytes would have to show as "(24576 Bytes, 24.0 KB)".
    const qint64 size = QFile(temp.FilePath()).size();
    EXPECT_EQ(window->Label7->text(),
              QStringLiteral("(%1 Bytes, %2 KB)").arg(size).arg(size / 1024.0, 0, 'f', 1));
    EXPECT_TRUE(window->Label11->text().endsWith(QStringLiteral(" [ No Transactions Pending ]")));
    delete window;
    EXPECT_EQ(AboutFormwellDB, nullptr);
}

TEST(AboutDB, TransactionAndExclusiveAndUnconnectedStates)
{
    TTempDatabase temp;
    temp.Db().startTransaction();
    {
        // The inner scope destroys the window before the transaction is rolled back and the
        // database closed.
        TAboutFormwellDB window(temp.Db());
        EXPECT_TRUE(window.Label11->text().endsWith(QStringLiteral("  [ In Transaction ]")));
    }
    temp.Db().rollback();
    temp.Db().close();
    {
        TAboutFormwellDB window(temp.Db());
        EXPECT_EQ(window.Label1->text(), QStringLiteral("(NOT AUTHORIZED)"));
        EXPECT_EQ(window.IconId(), 35);
        EXPECT_TRUE(ShowsPicture(window.Image1));
        EXPECT_TRUE(window.Timer1.isActive());
        EXPECT_EQ(window.Label6->text(), QString());
    }
    {
        // With a password given, the "(NOT AUTHORIZED)" text goes away although the database is
        // still closed.
        TAboutFormwellDB window(temp.Db(), QStringLiteral("secret"));
        EXPECT_EQ(window.Label1->text(), QString());
    }
    // Set while the database is closed, so that the following open already takes place in
    // exclusive mode.
    temp.Db().setExclusive(true);
    temp.Db().open();
    {
        TAboutFormwellDB window(temp.Db());
        EXPECT_EQ(window.Label1->text(), QStringLiteral("(EXCLUSIVE)"));
        EXPECT_EQ(window.IconId(), 36);
        EXPECT_TRUE(ShowsPicture(window.Image1));
        EXPECT_FALSE(window.Label2->text().endsWith(QStringLiteral(" (Network Ready)")));
    }
}

TEST(AboutDB, UnreadableFileLeavesTheSizeEmpty)
{
    TTempDatabase temp;
    // The database is already open, so the window still counts as connected (icon 37) and just the
    // size of the file stays empty. The permissions are given back as soon as the window is built.
    QFile::setPermissions(temp.FilePath(), QFileDevice::WriteOwner);
    TAboutFormwellDB window(temp.Db());
    QFile::setPermissions(temp.FilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Permission bits do not hold root back, so under root the label may well carry a size and the
    // check would mean nothing.
    if (QFile(temp.FilePath()).open(QIODevice::ReadOnly) && getuid() == 0)
        GTEST_SKIP() << "root reads every file";
    EXPECT_EQ(window.Label7->text(), QString());
    EXPECT_EQ(window.IconId(), 37);
}
