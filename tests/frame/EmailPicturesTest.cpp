// The e-mail boxes' two pictures through the picture engine: what each takes
// whole, what it takes as a beginning, and what it refuses, the odd ones
// (no local part, no domain label) included, as the picture has them.
#include <gtest/gtest.h>

#include <QString>
#include <string_view>

#include "foundation/PictureMask.h"
#include "frame/EmailPictures.h"
#include "frame/FormDescription.h"

namespace {

using TFit = TPictureMask::TFit;

struct TEmailCase {
    const char* Typed;
    TFit Plain;  // the 1098-E and 1098-T box
    TFit Hyphen; // the 3921, 3922 and W-2c box
};

constexpr TEmailCase kEmailCases[] = {
    {"jane.doe@example.com", TFit::Complete, TFit::Complete},
    {"j.doe2@x1.info", TFit::Complete, TFit::Complete},
    {"JANE@EXAMPLE.com", TFit::Complete, TFit::Complete},
    {"jane@example.museum", TFit::Complete, TFit::Complete},
    {"jane@school.edu", TFit::Complete, TFit::Complete},
    {"jane@example.co", TFit::Complete, TFit::Complete},
    {"jane@example.coop", TFit::Complete, TFit::Complete},
    {"jane@example.mus", TFit::Partial, TFit::Partial},
    {"jane@example.c", TFit::Partial, TFit::Partial},
    {"jane@example", TFit::Partial, TFit::Partial},
    {"jane", TFit::Partial, TFit::Partial},
    {"", TFit::Partial, TFit::Partial},
    // A "-" in the domain only with the hyphen; never in the local part.
    {"jane@mail-1.com", TFit::Refused, TFit::Complete},
    {"jane@-.com", TFit::Refused, TFit::Complete},
    {"jane-doe@example.com", TFit::Refused, TFit::Refused},
    // One domain label before the top-level domain, never two.
    {"jane@mail.example.com", TFit::Refused, TFit::Refused},
    {"jane@example.co.uk", TFit::Refused, TFit::Refused},
    // Top-level domains outside the list.
    {"jane@example.qq", TFit::Refused, TFit::Refused},
    {"jane@example.xyz", TFit::Refused, TFit::Refused},
    {"jane@example.comm", TFit::Refused, TFit::Refused},
    // Characters the picture has no place for.
    {"jane_doe@example.com", TFit::Refused, TFit::Refused},
    {"jane@@example.com", TFit::Refused, TFit::Refused},
    {"jane doe@example.com", TFit::Refused, TFit::Refused},
    // Both parts before the last "." may be empty: the picture takes these.
    {"@example.com", TFit::Complete, TFit::Complete},
    {"jane@.com", TFit::Complete, TFit::Complete},
    {"...@x.us", TFit::Complete, TFit::Complete},
};

TFit Fitted(const char* picture, const char* typed)
{
    const TPictureMask mask{QString::fromLatin1(picture)};
    QString text = QLatin1String(typed);
    return mask.Fit(text);
}

} // namespace

TEST(EmailPictures, EachTakesExactlyWhatItsPictureFits)
{
    for (const TEmailCase& c : kEmailCases) {
        EXPECT_EQ(Fitted(kEmailPicture, c.Typed), c.Plain) << c.Typed;
        EXPECT_EQ(Fitted(kHyphenEmailPicture, c.Typed), c.Hyphen) << c.Typed;
    }
}

TEST(EmailPictures, TheHeadsEmailBoxCarriesThePictureAskedFor)
{
    const struct {
        TEmailPicture Picture;
        const char* Mask;
    } cases[] = {{TEmailPicture::None, ""}, {TEmailPicture::Plain, kEmailPicture},
                 {TEmailPicture::Hyphen, kHyphenEmailPicture}};
    for (const auto& c : cases) {
        const auto head = RecipientBoxes(c.Picture);
        ASSERT_EQ(head.size(), RecipientBoxes().size());
        EXPECT_STREQ(head.back().Control, "edEmail");
        EXPECT_STREQ(head.back().Mask, c.Mask);
        for (std::size_t i = 0; i + 1 < head.size(); ++i)
            EXPECT_STREQ(head[i].Control, RecipientBoxes()[i].Control);
        // The account in capitals, the e-mail's picture kept.
        if (c.Picture == TEmailPicture::None)
            continue;
        const auto upper = RecipientBoxesAccountUpper(c.Picture);
        ASSERT_EQ(upper.size(), head.size());
        EXPECT_STREQ(upper.back().Mask, c.Mask);
        for (std::size_t i = 0; i < upper.size(); ++i) {
            const bool account = std::string_view(upper[i].Control) == "edAccount";
            EXPECT_EQ(upper[i].Kind, account ? TBoxKind::Upper : head[i].Kind) << upper[i].Control;
        }
    }
}
