/*
 * Checks that TFocusColor colours the edit that has the focus and gives the previous one its own
 * look back. Each test moves the focus between two edits and an editable combo box in a shown
 * window, and reads the outcome from the widgets' palettes. The highlighter is local to each test
 * and does nothing until SetActive(true).
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "foundation/FocusColor.h"

namespace {

const QColor kAqua(0, 255, 255);

class FocusColor : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(first_);
        layout->addWidget(second_);
        layout->addWidget(combo_);
        combo_->setEditable(true);
        window_.show();
        QApplication::setActiveWindow(&window_);
        combo_->setFocus(); // the tests start each with a change of focus
        // Taken while the combo box has the focus and no highlighter exists, so this is the plain
        // colour.
        original_ = first_->palette().color(QPalette::Base);
    }

    // True only if both the background and the text colour are the default highlight.
    static bool Coloured(const QWidget* widget)
    {
        return widget->palette().color(QPalette::Base) == kAqua
            && widget->palette().color(QPalette::Text) == QColor(Qt::black);
    }

    QWidget window_;
    // The window is the parent and deletes these widgets, so the fixture must not.
    QLineEdit* first_ = new QLineEdit(&window_);
    QLineEdit* second_ = new QLineEdit(&window_);
    QComboBox* combo_ = new QComboBox(&window_);
    QColor original_;
};

} // namespace

TEST_F(FocusColor, FocusedEditIsColouredAndTheOneBeforeRestored)
{
    TFocusColor highlighter;
    highlighter.SetActive(true);
    first_->setFocus();
    // Focus only moves within an active window. If it did not arrive, the colour checks below
    // would say nothing about the highlighter.
    ASSERT_EQ(QApplication::focusWidget(), first_);
    EXPECT_TRUE(Coloured(first_));

    second_->setFocus();
    EXPECT_TRUE(Coloured(second_));
    EXPECT_EQ(first_->palette().color(QPalette::Base), original_);
    // The edit must be without a palette of its own again, not merely hold a copy of the old
    // colours; otherwise it would no longer follow its parent's palette.
    EXPECT_FALSE(first_->testAttribute(Qt::WA_SetPalette));
}

TEST_F(FocusColor, ComboBoxesAreNotColoured)
{
    TFocusColor highlighter;
    highlighter.SetActive(true);
    first_->setFocus();
    combo_->setFocus();
    EXPECT_FALSE(Coloured(combo_));
    // The edit inside an editable combo box is a QLineEdit too, and must be left out all the same.
    EXPECT_FALSE(Coloured(combo_->lineEdit()));
    EXPECT_EQ(first_->palette().color(QPalette::Base), original_);
}

TEST_F(FocusColor, EditsOwnColoursComeBack)
{
    // Set before the highlighter is active, so red is what it has to remember and put back, not
    // the default colour.
    QPalette red = second_->palette();
    red.setColor(QPalette::Base, Qt::red);
    second_->setPalette(red);
    TFocusColor highlighter;
    highlighter.SetActive(true);
    second_->setFocus();
    EXPECT_TRUE(Coloured(second_));
    first_->setFocus();
    EXPECT_EQ(second_->palette().color(QPalette::Base), QColor(Qt::red));
}

TEST_F(FocusColor, InactiveColoursNothingAndSwitchingOffRestores)
{
    TFocusColor highlighter;
    first_->setFocus();
    EXPECT_FALSE(Coloured(first_));

    highlighter.SetActive(true);
    second_->setFocus();
    EXPECT_TRUE(Coloured(second_));
    // Restores at once, while second_ still has the focus; no further focus change is needed.
    highlighter.SetActive(false);
    EXPECT_EQ(second_->palette().color(QPalette::Base), original_);
    first_->setFocus();
    EXPECT_FALSE(Coloured(first_));
}

TEST_F(FocusColor, ColoursAreSettings)
{
    TFocusColor highlighter;
    highlighter.BackgroundColor = Qt::yellow;
    highlighter.ForegroundColor = Qt::blue;
    highlighter.SetActive(true);
    first_->setFocus();
    EXPECT_EQ(first_->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(first_->palette().color(QPalette::Text), QColor(Qt::blue));
}
