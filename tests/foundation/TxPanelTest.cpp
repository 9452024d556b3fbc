/*
 * Checks the layout and painting of TTaxPanel, partly through its getters and partly by reading
 * pixels of an image it was rendered into. The caption tests measure text with the fonts of the
 * machine and derive panel widths from that, so they do not depend on fixed glyph sizes.
 * FitCaption and CaptionRoom work as a pair: the first shrinks or cuts the caption until it is
 * narrower than the second. Painting also has a side effect, as it passes the caption's font size
 * on to labels on the panel.
 */
#include <gtest/gtest.h>

#include "foundation/TxPanel.h"

#include <QImage>
#include <QLabel>

namespace {

// The image takes the panel's current size, so resize the panel first. It need not be shown,
// because QWidget::render paints hidden widgets too.
QImage Render(TTaxPanel& panel)
{
    QImage image(panel.size(), QImage::Format_RGB32);
    image.fill(Qt::green); // shows through where the panel paints nothing
    panel.render(&image);
    return image;
}

// Rows holding caption (red, non-frame) pixels inside the frame.
QPair<int, int> CaptionRows(const QImage& image)
{
    // Both values stay -1 when no caption pixel is found, which lets a caller test for a caption
    // with first >= 0. The outermost pixels are skipped because the default frame is red as well.
    // White and the green background both fail the test for low green.
    int first = -1;
    int last = -1;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (QColor(image.pixel(x, y)).red() > 128 && QColor(image.pixel(x, y)).green() < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

int Advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

TEST(TaxPanel, Defaults)
{
    TTaxPanel panel;
    EXPECT_EQ(panel.height(), 45);
    EXPECT_EQ(panel.Color(), QColor(Qt::white));
    EXPECT_EQ(panel.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(panel.font().pointSize(), 8);
    EXPECT_EQ(panel.palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(panel.BorderColor(), QColor(Qt::red));
    EXPECT_EQ(panel.BevelSides(), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    // No black sides by default: the red frame belongs to the bevel sides, which are all on, and
    // is one pixel wide.
    EXPECT_EQ(panel.BorderSides(), Qt::Edges());
    EXPECT_EQ(panel.FillMethod(), fmNormal);
    EXPECT_EQ(panel.FillStyle(), Qt::BDiagPattern);
    EXPECT_EQ(panel.VerticalAlignment(), vaTop);
    EXPECT_EQ(panel.HorzTextOffset(), 1);
    EXPECT_EQ(panel.VertTextOffset(), 1);
    EXPECT_TRUE(panel.BroadcastFontSize());
    EXPECT_EQ(panel.BorderWidth(), 1);
    EXPECT_EQ(panel.BevelOuter(), bvNone);
    EXPECT_EQ(panel.BevelInner(), bvNone);
}

TEST(TaxPanel, ClientAreaLeavesOutThePixelOfEachBlackSide)
{
    TTaxPanel panel;
    panel.resize(100, 40);
    panel.SetBorderSides(Qt::LeftEdge | Qt::BottomEdge);
    // The left side moves the origin to x = 1 and takes one pixel of width; the bottom side takes
    // one of height only, so y stays 0.
    EXPECT_EQ(panel.contentsRect(), QRect(1, 0, 99, 39));
    panel.SetBorderSides(Qt::Edges());
    EXPECT_EQ(panel.contentsRect(), panel.rect());
}

TEST(TaxPanel, BlackSideThenColouredFrame)
{
    TTaxPanel panel;
    panel.resize(60, 30);
    panel.SetBorderSides(Qt::LeftEdge | Qt::RightEdge);
    const QImage image = Render(panel);
    // At mid-height the order from the edge inwards is black side, red frame, white fill. The top
    // has no black side, so there the frame starts at row 0.
    EXPECT_EQ(QColor(image.pixel(0, 15)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(59, 15)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(1, 15)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(30, 0)), QColor(Qt::red)); // top: frame only
    EXPECT_EQ(QColor(image.pixel(30, 15)), QColor(Qt::white));
}

TEST(TaxPanel, CaptionThatFitsKeepsItsFont)
{
    TTaxPanel panel;
    panel.resize(300, 45);
    panel.SetCaption(QStringLiteral("1 Rents"));
    const TCaptionFit fit = panel.FitCaption();
    EXPECT_EQ(fit.Font.pointSize(), 8);
    EXPECT_EQ(fit.Text, QStringLiteral("1 Rents"));
}

TEST(TaxPanel, CaptionShowsAmpersandsAsALabelWithoutAKeyDoes)
{
    TTaxPanel panel;
    panel.resize(300, 45);
    // A single ampersand before a letter disappears and a double one becomes one, while an
    // ampersand before a blank or at the end of the text stays.
    for (const auto& [caption, shown] : {std::pair{"E-&Mail:", "E-Mail:"}, std::pair{"Code && Country", "Code & Country"},
                                         std::pair{"A & B", "A & B"}, std::pair{"Tail &", "Tail &"}}) {
        panel.SetCaption(QLatin1String(caption));
        EXPECT_EQ(panel.FitCaption().Text, QLatin1String(shown)) << caption;
    }
}

TEST(TaxPanel, WideCaptionShrinksUntilItFits)
{
    TTaxPanel panel;
    const QString caption = QStringLiteral("14 Gross proceeds paid to an attorney");
    QFont seven = panel.font();
    seven.setPointSize(7);
    // Makes sure that at 8 points the caption is wider than even the whole panel set up below, so
    // shrinking is unavoidable. The room inside is then the 7-point width plus 2, after two pixels
    // of frame and one of offset.
    ASSERT_LT(Advance(seven, caption) + 5, Advance(panel.font(), caption));
    // The frame's two sides and the text offset, and a pixel to spare.
    panel.resize(Advance(seven, caption) + 5, 45);
    panel.SetCaption(caption);
    const TCaptionFit fit = panel.FitCaption();
    EXPECT_LT(fit.Font.pointSize(), 8);
    EXPECT_GE(fit.Font.pointSize(), 7);
    EXPECT_EQ(fit.Text, caption);
    EXPECT_LT(Advance(fit.Font, fit.Text), panel.CaptionRoom());
}

TEST(TaxPanel, CaptionRoomLeavesOutTheFramesAndTheTextOffset)
{
    TTaxPanel panel;
    panel.resize(100, 45);
    EXPECT_EQ(panel.CaptionRoom(), 100 - 2 - 1);
    panel.SetBorderSides(Qt::LeftEdge | Qt::RightEdge);
    panel.SetBorderWidth(2);
    panel.SetBevelOuter(bvRaised);
    panel.SetBevelInner(bvLowered);
    panel.SetBevelWidth(3);
    panel.SetHorzTextOffset(4);
    // Each side loses 1 for the black side, 3 and 3 for the two bevels and 2 for the frame, so the
    // room is 100 - 18 - 4 = 78.
    EXPECT_EQ(panel.CaptionRoom(), 100 - 2 * (1 + 3 + 2 + 3) - 4);
    panel.SetBevelSides(Qt::LeftEdge | Qt::TopEdge);
    // Without the right bevel side, the bevels and the frame count on the left only, but both
    // black sides still do: 100 - 2 - 8 - 4 = 86.
    EXPECT_EQ(panel.CaptionRoom(), 100 - 2 - (3 + 2 + 3) - 4);
}

// A caption narrower than the panel but wider than the room inside its
// frame shrinks rather than running under the frame.
TEST(TaxPanel, CaptionAsWideAsTheRoomInsideTheFrameShrinks)
{
    TTaxPanel panel;
    const QString caption = QStringLiteral("14 State income tax withheld");
    panel.SetCaption(caption);
    // The room becomes the caption's width less 1, after two pixels of frame and one of offset, so
    // the caption misses by the smallest margin. The two checks below confirm this.
    panel.resize(Advance(panel.font(), caption) + 2, 45);
    ASSERT_LT(Advance(panel.font(), caption), panel.width());
    ASSERT_GE(Advance(panel.font(), caption), panel.CaptionRoom());
    const TCaptionFit fit = panel.FitCaption();
    EXPECT_EQ(fit.Font.pointSize(), 7);
    EXPECT_EQ(fit.Text, caption);
    EXPECT_LT(Advance(fit.Font, fit.Text), panel.CaptionRoom());
}

TEST(TaxPanel, CaptionTooWideAtSevenPointsIsCut)
{
    TTaxPanel panel;
    panel.resize(60, 45);
    panel.SetCaption(QStringLiteral("15a Section 409A deferrals and other items"));
    const TCaptionFit fit = panel.FitCaption();
    EXPECT_EQ(fit.Font.pointSize(), 7);
    // The mark is four characters long, three dots and a blank. Taking those off must leave an
    // unchanged beginning of the caption, and the width including the mark still has to fit.
    EXPECT_TRUE(fit.Text.endsWith(QStringLiteral("... ")));
    EXPECT_TRUE(panel.Caption().startsWith(fit.Text.chopped(4)));
    EXPECT_LT(Advance(fit.Font, fit.Text), panel.CaptionRoom());
}

TEST(TaxPanel, HatchedBoxShowsNoCaptionAndNormalFillBringsItBack)
{
    TTaxPanel withCaption;
    TTaxPanel withoutCaption;
    // The two panels differ only in the caption, so equal images prove that nothing of it was
    // painted.
    for (TTaxPanel* panel : {&withCaption, &withoutCaption}) {
        panel->resize(120, 45);
        panel->SetFillMethod(fmPattern);
    }
    withCaption.SetCaption(QStringLiteral("Delivery point"));
    const QImage hatched = Render(withCaption);
    EXPECT_EQ(hatched, Render(withoutCaption));
    // Counts hatch-coloured pixels along one row inside the frame. Without this, two panels
    // painted blank would also pass the comparison above.
    int hatchPixels = 0;
    for (int x = 2; x < 118; ++x)
        hatchPixels += QColor(hatched.pixel(x, 20)) == QColor(0x11, 0x11, 0x11) ? 1 : 0;
    EXPECT_GT(hatchPixels, 5);

    withCaption.SetFillMethod(fmNormal);
    withoutCaption.SetFillMethod(fmNormal);
    EXPECT_NE(Render(withCaption), Render(withoutCaption));
    EXPECT_GE(CaptionRows(Render(withCaption)).first, 0);
}

TEST(TaxPanel, VerticalAlignmentPlacesTheCaption)
{
    TTaxPanel panel;
    panel.resize(150, 45);
    panel.SetCaption(QStringLiteral("Box"));
    // The first caption row is taken for the top and the last for the bottom, so each measures the
    // edge nearest the side it is aligned to. The limits of 12 and 32 belong to the height of 45.
    const int top = CaptionRows(Render(panel)).first;
    panel.SetVerticalAlignment(vaBottom);
    const int bottom = CaptionRows(Render(panel)).second;
    panel.SetVerticalAlignment(vaCenter);
    const auto centre = CaptionRows(Render(panel));
    EXPECT_LT(top, 12);
    EXPECT_GT(bottom, 32);
    EXPECT_GT(centre.first, top);
    EXPECT_LT(centre.second, bottom);
}

TEST(TaxPanel, LabelsOnThePanelGetTheCaptionSize)
{
    TTaxPanel panel;
    panel.resize(60, 45);
    panel.SetCaption(QStringLiteral("15a Section 409A deferrals and other items"));
    // The panel is the parent and deletes the label, so there is no delete here.
    auto* label = new QLabel(QStringLiteral("$"), &panel);
    QFont big = label->font();
    big.setPointSize(10);
    label->setFont(big);
    // The label changes only when the panel paints. This caption is too wide for 60 pixels and
    // ends at 7 points, which is the size the label must then have.
    Render(panel);
    EXPECT_EQ(label->font().pointSize(), 7);

    // The first painting left the label at 7 points, so it is set back to 10 before checking that
    // it keeps its size with broadcasting off.
    label->setFont(big);
    panel.SetBroadcastFontSize(false);
    Render(panel);
    EXPECT_EQ(label->font().pointSize(), 10);
}
