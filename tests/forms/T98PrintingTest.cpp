// The 1098 on the system printer: where its images land (the instructions
// narrower and shorter than the copies, in their slot and first in the
// letter mailer).
#include <gtest/gtest.h>

#include "forms/1098/T98Printing.h"
#include "frame/FormImagePlacement.h"
#include "frame/GridPrinter.h"

namespace {

// Works the placements out on a letter page of 5100 by 6600 pixels at 600 per inch, so nothing is
// printed and the expected inches turn into pixels by multiplying by 600. Most edges and sizes may
// differ by one pixel, because a value such as 7.278 inches gives 4366.8.
TEST(T98PrintingPlaces, ThreeSlotsTheSmallerInstructionsAndTheMailersThreeImages)
{
    TGridPrinter grid;
    grid.SetPixelsPerInchX(600);
    grid.SetPixelsPerInchY(600);
    grid.SetClipRect(QRect(0, 0, 5100, 6600));
    const TFormPrinting printing = T98Printing();
    ASSERT_EQ(printing.SlotsPerPage, 3);
    const int tops[] = {210, 2410, 4610}; // 0.35, 4.0167 and 7.6833 inches
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        // The last argument moves the image down the page in inches. Slot 1 adds 11 / 3 = 3.6667
        // inches, or 2200 pixels, which takes the top from 210 to 2410; the 11.0 matters, since an
        // integer 11 / 3 would give 3.
        const QRect form = FormImageRect(grid, printing.First, 11.0 / 3 * slot);
        EXPECT_NEAR(form.top(), tops[slot], 1);
        EXPECT_EQ(form.left(), 300);
        EXPECT_NEAR(form.width(), 4380, 1) << "7.3 inches";
        EXPECT_NEAR(form.height(), 1920, 1) << "3.2 inches";
        const QRect instructions = FormImageRect(grid, printing.Second, 11.0 / 3 * slot);
        EXPECT_NEAR(instructions.top(), tops[slot], 1);
        EXPECT_EQ(instructions.left(), 300);
        EXPECT_NEAR(instructions.width(), 4367, 1) << "7.278 inches";
        EXPECT_NEAR(instructions.height(), 1785, 1) << "2.9756 inches";
    }
    // T98I at (0.625, 0.5), T98B at (0.625, 3.8), LTRPSEAL at (0.5, 7.375).
    const QRect mailer[] = {{375, 300, 4367, 1785}, {375, 2280, 4380, 1920}, {300, 4425, 4380, 1920}};
    for (int image = 0; image < 3; ++image) {
        SCOPED_TRACE(image);
        // The offset is 0 here because each mailer image carries its own place on the whole page:
        // 7.375 inches puts the last one at 4425.
        const QRect place = FormImageRect(grid, printing.PressureSeal[image], 0);
        EXPECT_NEAR(place.left(), mailer[image].left(), 1);
        EXPECT_NEAR(place.top(), mailer[image].top(), 1);
        EXPECT_NEAR(place.width(), mailer[image].width(), 1);
        EXPECT_NEAR(place.height(), mailer[image].height(), 1);
    }
    EXPECT_FALSE(printing.PressureSealOnLegal) << "the mailer stays on letter";
    EXPECT_EQ(printing.TelephoneFlag, nullptr) << "the lender's telephone always prints";
    EXPECT_DOUBLE_EQ(printing.TypeBoxColumn1096, 17.75);
}

} // namespace
