/*
 * Checks that a TAutoSize marker sets its window's size at the first show, so that the window ends
 * at the marker's bottom right corner. The tests place the marker, show the window through
 * ShownSize and compare the sizes.
 */
#include <gtest/gtest.h>

#include "foundation/AutoSize.h"

#include <QCoreApplication>
#include <stdexcept>

namespace {

// Pending events are run before the size is read, so that work queued by the show has been done.
QSize ShownSize(QWidget& window)
{
    window.show();
    QCoreApplication::processEvents();
    return window.size();
}

} // namespace

TEST(AutoSize, FirstShowSizesTheWindowFromTheMarker)
{
    QWidget window;
    window.resize(640, 480);
    auto* marker = new TAutoSize(&window);
    marker->move(300, 200);
    EXPECT_EQ(marker->size(), QSize(2, 2));
    // The marker's position plus its own 2 pixels: 300 + 2 by 200 + 2.
    EXPECT_EQ(ShownSize(window), QSize(302, 202));
}

TEST(AutoSize, MarkerOnAControlCountsInWindowCoordinates)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    panel->setGeometry(100, 50, 200, 100);
    auto* marker = new TAutoSize(panel);
    marker->move(10, 20);
    // Panel offset, marker position and marker size add up: 100 + 10 + 2 by 50 + 20 + 2.
    EXPECT_EQ(ShownSize(window), QSize(112, 72));
}

TEST(AutoSize, OnlyTheFirstShowAdjusts)
{
    QWidget window;
    auto* marker = new TAutoSize(&window);
    marker->move(150, 100);
    ASSERT_EQ(ShownSize(window), QSize(152, 102));
    window.resize(400, 300);
    marker->move(50, 50);
    // Hidden first, because showing a visible window would not be a second show.
    window.hide();
    EXPECT_EQ(ShownSize(window), QSize(400, 300));
    EXPECT_TRUE(marker->Adjusted());
}

TEST(AutoSize, SecondMarkerOnAWindowIsRefused)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    new TAutoSize(&window);
    try {
        new TAutoSize(panel);
        FAIL() << "a second marker was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "A TAutoSize component already exists");
    }
    // The refused marker threw in its constructor, so it is no longer among the panel's children.
    EXPECT_EQ(window.findChildren<TAutoSize*>().size(), 1);
}
