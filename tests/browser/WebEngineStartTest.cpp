// Whether the web engine may start: as root with its sandbox on it would end
// the whole program, so a portal visit says why instead, and the sandbox is
// never turned off by the program itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include "browser/IntegratedBrowser.h"
#include "browser/uBrowser.h"

TEST(WebEngineStart, RootWithTheSandboxOnCannotStartAndEveryOtherCaseCan)
{
    struct TCase {
        TWebEngineStart Start;
        bool Starts;
    };
    const TCase cases[] = {
        {{false, false, {}, {}}, true},
        {{true, false, {}, {QStringLiteral("FW2012")}}, false},
        {{true, false, QStringLiteral("--disable-gpu"), {}}, false},
        {{true, true, {}, {}}, true},
        {{true, false, QStringLiteral("--disable-gpu --no-sandbox"), {}}, true},
        {{true, false, {}, {QStringLiteral("FW2012"), QStringLiteral("--no-sandbox")}}, true},
    };
    for (const TCase& c : cases) {
        const QString problem = WebEngineStartProblem(c.Start);
        EXPECT_EQ(problem.isEmpty(), c.Starts) << c.Start.RunsAsRoot << c.Start.ChromiumFlags.toStdString();
    }
    EXPECT_EQ(WebEngineStartProblem(cases[1].Start),
              "Formwell's integrated browser cannot start while Formwell runs as the administrator (root): its web "
              "engine refuses to run there");
}

TEST(WebEngineStart, AVisitAsRootWithTheSandboxOnSaysWhyAndStartsNoEngine)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root meets the refusal";
    // The test program's own settings turn the sandbox off; the program's do not.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --log-level=3");
    const QString problem =
        OpenPortalInIntegratedBrowser({TPortal::Fire, QStringLiteral("/tmp/"), QUrl(QStringLiteral("https://fire.irs.gov/"))});
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_EQ(fwBrowser, nullptr);
}
