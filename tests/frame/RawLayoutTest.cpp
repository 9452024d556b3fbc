// The dot-matrix items of a form as they are sent: the masks and cuts that
// follow the printer's shape.
#include "frame/RawLayout.h"

#include <array>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// A mask of the same text as the shape's, kept where no literal of it lies.
struct TRawLayoutTestMasks {
    char ShapeA[8];
    char ShapeB[8];
    TRawLayoutTestMasks()
    {
        std::strcpy(ShapeA, RawMaskShapeA);
        std::strcpy(ShapeB, RawMaskShapeB);
    }
};

TEST(RawLayout, ShapeMasksAreKnownByTheirTextNotByWhereTheyLie)
{
    const TRawLayoutTestMasks masks;
    const std::array items{RawAmount(1, 10, "Box1", masks.ShapeA), RawAmount(2, 10, "Box2", masks.ShapeB),
                           RawAmount(3, 10, "Box3", RawMask7)};
    const std::array shapes{TRawShapeRow{RawMask8, RawMask9, 12}};
    TRawPageLayout page{.LinesPerForm = 33, .FormsPerPage = 2, .Items = items};
    page.AcrossShift = 40;
    page.OneAcross = {RawMask8, RawMask9, 12};
    page.TwoAcrossByMargin = shapes;

    const std::vector<TRawItem> sent = RawFormItems(page, 1, 0);

    ASSERT_EQ(sent.size(), 3u);
    EXPECT_STREQ(sent[0].Mask, RawMask8);
    EXPECT_STREQ(sent[1].Mask, RawMask9);
    EXPECT_STREQ(sent[2].Mask, RawMask7);
}

} // namespace
