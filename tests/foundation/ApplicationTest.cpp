/*
 * Checks that an exception thrown in an event handler ends at TFwApplication: a silent abort
 * vanishes, and other exceptions become one error box. Most tests throw through DeliverGuarded in
 * this process and read the boxes from a scripted prompter. One test starts the program again as a
 * child, which runs the real event loop, prints its boxes and exits before main. The parent then
 * compares that output.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "foundation/Application.h"
#include "foundation/PelmMessages.h"
#include "support/ScriptedPrompter.h"

namespace {

// Lies in the range Qt reserves for applications, so it does not collide with Qt's own events.
const QEvent::Type kRunEvent = QEvent::Type(QEvent::User + 1);

// Runs a handler when it receives kRunEvent, as a window's event handler would.
class TRunner : public QObject {
public:
    std::function<void()> Handler;

    // Other events go to QObject as usual. An exception from Handler leaves through here and skips
    // the return, so true means the handler ran to its end.
    bool event(QEvent* event) override
    {
        if (event->type() != kRunEvent)
            return QObject::event(event);
        Handler();
        return true;
    }
};

// Delivers one event at once, on the caller's stack. The result is that of sendEvent when the
// handler returns, and the tests expect false when it throws.
bool sendGuarded(const std::function<void()>& handler)
{
    TRunner runner;
    runner.Handler = handler;
    return TFwApplication::DeliverGuarded([&] {
        QEvent event(kRunEvent);
        return QCoreApplication::sendEvent(&runner, &event);
    });
}

// Stands for an error box that cannot be shown: asking for it throws in its turn, while the guard
// is already dealing with the first exception.
class TFailingPrompter : public TPrompter {
public:
    int Ask(const TPromptRequest&) override { throw std::runtime_error("no display"); }
    void Beep(TBeepKind) override {}
};

// The test programs run under a plain QApplication, so the real event loop of
// TFwApplication is tried in a child process of this same program: started with
// the variable below set, it runs the loop before main and exits.
const char* const kChildVariable = "FW_EVENT_LOOP_CHILD";

// Keeps one handler per runner, so a second call before delivery would replace the first handler.
// The event is made with new because postEvent takes ownership of it. The runner must live until
// the loop has delivered the event.
void postRun(TRunner& runner, std::function<void()> handler)
{
    runner.Handler = std::move(handler);
    QCoreApplication::postEvent(&runner, new QEvent(kRunEvent));
}

// Returns 0 at once in a normal run. In the child it does not return: it runs the loop, prints one
// line per box and ends the process, so main and the tests do not start there.
int runEventLoopChild()
{
    if (!qEnvironmentVariableIsSet(kChildVariable))
        return 0;
    QStringList lines;
    {
        // Qt keeps a reference to argc and uses argv for as long as the application object lives,
        // so these are declared before app and outlive it.
        int argc = 1;
        char name[] = "event-loop-child";
        char* argv[] = {name, nullptr};
        TFwApplication app(argc, argv);
        app.setApplicationDisplayName(QStringLiteral("Formwell"));
        TScriptedPrompter prompter;
        TPrompterInstaller installed(prompter);

        // Two runners, because each holds a single handler. Both events wait in the queue until
        // exec starts.
        TRunner errorBox, silent;
        postRun(errorBox, [] { ErrorAbort(QStringLiteral("File is empty")); });
        postRun(silent, [] { Abort(); });
        QTimer failing;
        failing.setSingleShot(true);
        // The quit is queued before the throw, since nothing after the throw would run. The loop
        // must survive the exception to reach that quit, otherwise "loop survived" is not printed.
        QObject::connect(&failing, &QTimer::timeout, [&app] {
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
            throw EFwError(QStringLiteral("Table is locked"));
        });
        failing.start(0);
        app.exec();

        for (const TPromptRequest& box : prompter.Requests())
            lines << QStringLiteral("%1|%2|%3").arg(QLatin1String(PromptKindName(box.Kind)),
                                                    box.Caption, box.Text);
        lines << QStringLiteral("loop survived");
    }
    std::fputs(qPrintable(lines.join(u'\n')), stdout);
    // _Exit does not promise to flush the C streams, so without this line the text could be lost
    // in the buffer.
    std::fflush(stdout);
    // Ends the process without running static destructors, which suits a point where static
    // initialization is still under way.
    std::_Exit(0);
}

// The initializer is what starts the child's work before main. kChildVariable is a constant
// pointer to a literal and therefore ready by then.
[[maybe_unused]] const int eventLoopChild = runEventLoopChild();

} // namespace

TEST(TFwApplication, EventLoopDiscardsSilentAbortAndShowsOtherErrors)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    // Lets the child run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    // A value of -1 waits without a time limit, so a child whose loop does not quit would hang
    // this test.
    ASSERT_TRUE(child.waitForFinished(-1));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
    // ErrorAbort shows its own box, captioned "Error", and the guard adds no second one. The Abort
    // leaves no line. The EFwError gets its box from the guard, under the application's display
    // name. A full stop is added to both texts.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("error|Error|File is empty."),
                                  QStringLiteral("error|Formwell|Table is locked."),
                                  QStringLiteral("loop survived")}))
        << child.readAllStandardError().toStdString();
}

TEST(TFwApplication, SilentAbortIsDiscarded)
{
    TScopedScriptedPrompter prompter;
    EXPECT_FALSE(sendGuarded([] { throw EAbort(); }));
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_TRUE(prompter.Beeps().empty());
}

TEST(TFwApplication, ErrorAbortShowsItsBoxOnce)
{
    TScopedScriptedPrompter prompter;
    // The text already ends in "!", so no full stop follows it.
    EXPECT_FALSE(sendGuarded([] { ErrorAbortById(505); }));
    EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Access denied!")});
}

// A text without end punctuation gets a full stop, "Disk full!" stays as it is, and a thrown int,
// which has no message, gives "Unknown error."
TEST(TFwApplication, OtherExceptionsGoToTheErrorBox)
{
    const struct {
        std::function<void()> Throw;
        QString Shown;
    } cases[] = {
        {[] { throw EFwError(QStringLiteral("Record locked by another user")); },
         QStringLiteral("Record locked by another user.")},
        {[] { throw std::runtime_error("Disk full!"); }, QStringLiteral("Disk full!")},
        {[] { throw 42; }, QStringLiteral("Unknown error.")},
    };
    for (const auto& c : cases) {
        // A fresh prompter per case starts the counts of boxes and beeps at zero.
        TScopedScriptedPrompter prompter;
        EXPECT_FALSE(sendGuarded(c.Throw));
        ASSERT_EQ(prompter.Count(), 1);
        EXPECT_EQ(prompter.Last().Text, c.Shown);
        EXPECT_EQ(prompter.Last().Kind, TPromptKind::Error);
        EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Stop);
        EXPECT_EQ(prompter.Last().Caption, QApplication::applicationDisplayName());
        EXPECT_EQ(prompter.Beeps(), std::vector<TBeepKind>{TBeepKind::Error});
    }
}

TEST(TFwApplication, FailingErrorBoxStaysInside)
{
    TFailingPrompter failing;
    // Declared after the prompter it installs, so it is destroyed first and the prompter outlives
    // its installation.
    TPrompterInstaller installed(failing);
    EXPECT_FALSE(sendGuarded([] { throw EFwError(QStringLiteral("Bad data")); }));
}

TEST(TFwApplication, HandledEventPassesThrough)
{
    TScopedScriptedPrompter prompter;
    int runs = 0;
    // The true comes from TRunner::event and shows that the guard hands back the result of an
    // undisturbed delivery.
    EXPECT_TRUE(sendGuarded([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(prompter.Count(), 0);
}
