// The 1099-R on the system printer: where its images land for each number of
// images a copy has, which copies offer what, and its 1096 box.
#include <QRect>

#include "forms/r/RPrinting.h"
#include "frame/FormImagePlacement.h"
#include "frame/GridPrinter.h"

#include <gtest/gtest.h>

namespace {

// A sheet at 600 dots an inch, letter or legal, without margins.
TGridPrinter RPrintingGrid(bool legal)
{
    TGridPrinter grid;
    grid.SetPixelsPerInchX(600);
    grid.SetPixelsPerInchY(600);
    grid.SetClipRect(QRect(0, 0, 5100, legal ? 8400 : 6600));
    return grid;
}

const TImageLayout* RLayoutOf(const TFormPrinting& printing, int images)
{
    for (const TImageLayout& layout : printing.Layouts)
        if (layout.Images == images && !layout.CopyA)
            return &layout;
    return nullptr;
}

struct TRPlaceCase {
    int Images; // of the copy
    int Image;  // its place in the copy's list
    int Slot;
    QRect Pixels;
};

// Inches of the layouts at 600 an inch, fractions of a pixel cut.
const TRPlaceCase kRPlaceCases[] = {
    // One image: 7.3 x 4.7 at 0.5, 0.375 + slot x 5.5.
    {1, 0, 0, {300, 225, 4380, 2820}},
    {1, 0, 1, {300, 3525, 4380, 2820}},
    // The form and its instructions 7.3 x 5.0 at 5.625.
    {2, 0, 0, {300, 225, 4380, 2820}},
    {2, 1, 0, {300, 3375, 4380, 3000}},
    // Four-up: 3.9 x 4.875 quadrants.
    {4, 0, 0, {150, 187, 2340, 2925}},
    {4, 1, 0, {2595, 187, 2340, 2925}},
    {4, 2, 0, {150, 3487, 2340, 2925}},
    {4, 3, 0, {2595, 3487, 2340, 2925}},
    // The mailer: four of 3.5625 x 4.53125 and the mailer's own 7.3 x 3.0 at 10.75.
    {5, 0, 0, {356, 300, 2137, 2718}},
    {5, 1, 0, {2568, 300, 2137, 2718}},
    {5, 2, 0, {356, 3187, 2137, 2718}},
    {5, 3, 0, {2568, 3187, 2137, 2718}},
    {5, 4, 0, {300, 6450, 4380, 1800}},
};

// What the run plays an image into: the copy's layout when it has one, else the slots.
QRect RPlacedRect(const TFormPrinting& printing, const TRPlaceCase& c, double sealLeft = 0, double sealRight = 0)
{
    const TGridPrinter grid = RPrintingGrid(c.Images == 5);
    const double top = 5.5 * c.Slot;
    if (const TImageLayout* layout = RLayoutOf(printing, c.Images)) {
        for (const TImagePlacement& placement : layout->Placements)
            if (placement.Image == c.Image)
                return FormLayoutRect(grid, placement, top, QRect(), sealLeft, sealRight);
        return {};
    }
    // The instructions stand in the slot below the form's.
    return c.Image == 0 ? FormImageRect(grid, printing.First, top) : FormImageRect(grid, printing.Second, top + 5.5);
}

void ExpectNearRect(const QRect& got, const QRect& want)
{
    EXPECT_NEAR(got.left(), want.left(), 1);
    EXPECT_NEAR(got.top(), want.top(), 1);
    EXPECT_NEAR(got.width(), want.width(), 1);
    EXPECT_NEAR(got.height(), want.height(), 1);
}

TEST(RPrintingPlaces, EachImageOfOneTwoFourAndFiveImageCopiesHasItsRectangle)
{
    const TFormPrinting printing = RPrinting();
    EXPECT_EQ(printing.SlotsPerPage, 2);
    for (const TRPlaceCase& c : kRPlaceCases) {
        SCOPED_TRACE(testing::Message() << c.Images << " images, image " << c.Image << ", slot " << c.Slot);
        ExpectNearRect(RPlacedRect(printing, c), c.Pixels);
    }
}

TEST(RPrintingPlaces, TheMailersQuadrantsMoveByTheSealOffsetsAndStopAtTheSheetsEdge)
{
    const TFormPrinting printing = RPrinting();
    // 8/32 in left and 4/32 in right.
    EXPECT_NEAR(RPlacedRect(printing, {5, 0, 0, {}}, 0.25, 0.125).left(), 206, 1);
    EXPECT_NEAR(RPlacedRect(printing, {5, 1, 0, {}}, 0.25, 0.125).left(), 2643, 1);
    EXPECT_NEAR(RPlacedRect(printing, {5, 4, 0, {}}, 0.25, 0.125).left(), 300, 1) << "the mailer's own stays";
    // A left offset past the sheet's edge keeps the left edge at 0.
    EXPECT_EQ(RPlacedRect(printing, {5, 2, 0, {}}, 1.0, 0).left(), 0);
}

TEST(RPrintingPlaces, OnlyTheMailerGoesOnLegalAndTheFourUpAndMailerLeaveTheApartmentOut)
{
    const TFormPrinting printing = RPrinting();
    EXPECT_TRUE(printing.PressureSealOnLegal);
    EXPECT_EQ(RLayoutOf(printing, 1), nullptr);
    EXPECT_EQ(RLayoutOf(printing, 2), nullptr);
    for (int images : {4, 5}) {
        SCOPED_TRACE(images);
        const TImageLayout* layout = RLayoutOf(printing, images);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->Legal, images == 5);
        EXPECT_EQ(layout->Step, TLayoutStep::NewPage) << "one return a page";
        EXPECT_EQ(layout->Apartment, TApartmentPlace::LeftOut);
        EXPECT_EQ(int(layout->Placements.size()), images);
    }
    EXPECT_EQ(printing.TypeBoxColumn1096, 38.25);
}

} // namespace
