// A window's handlers stay quiet while its bases' destructors take the focus
// from its controls.
#include "foundation/WindowTeardown.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// How often the handlers ran while the window was whole, and once its destructor had begun.
struct TTeardownSeen {
    int Whole = 0;
    int Destroying = 0;
};

class TTeardownWindow : public QWidget {
public:
    explicit TTeardownWindow(TTeardownSeen& seen) : FSeen(seen)
    {
        auto* column = new QVBoxLayout(this);
        Edit = new QLineEdit(this);
        Other = new QLineEdit(this);
        column->addWidget(Edit);
        column->addWidget(Other);
        connect(Edit, &QLineEdit::editingFinished, this, &TTeardownWindow::Handled);
        connect(qApp, &QApplication::focusChanged, this, [this] { Handled(); });
    }
    ~TTeardownWindow() override
    {
        FDestroying = true;
        DisconnectWindowHandlers(this);
    }
    QLineEdit* Edit = nullptr;
    QLineEdit* Other = nullptr;

private:
    void Handled() { ++(FDestroying ? FSeen.Destroying : FSeen.Whole); }
    TTeardownSeen& FSeen;
    bool FDestroying = false;
};

TEST(WindowTeardown, NoHandlerRunsOnceTheWindowsDestructorHasBegun)
{
    TTeardownSeen seen;
    auto* window = new TTeardownWindow(seen);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->Other->setFocus();
    window->Edit->setFocus();
    QTest::keyClicks(window->Edit, QStringLiteral("12"));
    ASSERT_EQ(QApplication::focusWidget(), window->Edit);
    const int whole = seen.Whole;
    EXPECT_GT(whole, 0); // the handlers do run while the window is whole
    delete window;       // its bases' destructors take the focus from the edit
    EXPECT_EQ(seen.Whole, whole);
    EXPECT_EQ(seen.Destroying, 0);
}

} // namespace
