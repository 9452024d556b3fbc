// Whether the desktop can show a web page: the opener itself starts even when
// nothing behind it can, so the answer comes from the desktop's own lookup.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "foundation/DesktopLinks.h"

#include <gtest/gtest.h>

namespace {

class DesktopWebPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tools.isValid());
        savedPath = qgetenv("PATH");
        savedBrowser = qgetenv("BROWSER");
        qunsetenv("BROWSER");
        // Only the stand-in lookup is on the path, so no real browser is found.
        qputenv("PATH", QFile::encodeName(tools.path()));
    }
    void TearDown() override
    {
        qputenv("PATH", savedPath);
        if (!savedBrowser.isEmpty())
            qputenv("BROWSER", savedBrowser);
    }
    // An xdg-mime that answers the query with answer.
    void Lookup(const QByteArray& answer)
    {
        QFile script(QDir(tools.path()).filePath(QStringLiteral("xdg-mime")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\necho '" + answer + "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir tools;
    QByteArray savedPath, savedBrowser;
    const QUrl page{QStringLiteral("https://fire.irs.gov/")};
};

} // namespace

TEST_F(DesktopWebPage, OnlyAProgramForTheSchemeOrABrowserOpensIt)
{
    EXPECT_EQ(DesktopCanOpenWebPage(page), std::nullopt); // no lookup to ask
    Lookup("");
    EXPECT_EQ(DesktopCanOpenWebPage(page), false);
    EXPECT_FALSE(OpenOnDesktop(page));
    qputenv("BROWSER", "lynx");
    EXPECT_EQ(DesktopCanOpenWebPage(page), true);
    qunsetenv("BROWSER");
    Lookup("firefox-esr.desktop");
    EXPECT_EQ(DesktopCanOpenWebPage(page), true);
}
