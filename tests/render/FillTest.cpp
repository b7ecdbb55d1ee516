/*
 * Checks which pixels a partly filled image covers, for horizontal, vertical and radial fills.
 * Each row of the table draws one 200 x 200 image, and the test walks its pixels in two ways: a
 * rectangle that must be solidly filled proves the position, and the count of filled pixels proves
 * the amount. Neither is enough alone, since the right share could lie on the wrong side.
 * Fractions run from the top left, so a fill from the bottom starts at 0.5 or lower down the rect.
 */
#include "render/RenderFixture.h"

namespace {
// One row of the table. For shapes that are not rectangles, covered is just a part lying wholly
// inside: three quarters of a full turn lists the left half, and coveredShare accounts for the
// remaining quarter.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // The part of the 200 x 200 rect at (100, 100) that must be covered, in rect
    // fractions; everything else of the rect must stay background.
    RectF covered;
    // Needed beside covered because it also catches a fill that spreads too far.
    float coveredShare; // of the whole rect, within 2 %
};

class FillTest : public RenderFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, CoversExactlyItsShareOfTheRect) {
    const FillCase& c = GetParam();
    const RectF rect{100, 100, 200, 200};
    const Color red = Color::rgb(220, 30, 30);
    scene([&](SceneObject& canvas) {
        Image* img = box(canvas, "Fill", rect, red);
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->setFillAmount(c.amount);
    });
    const Texture& f = render();
    int filled = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 100; x < 300; ++x) {
            // The tolerance of 40 lets slight differences in shade pass as filled.
            bool on = near(f.at(x, y), red, 40);
            // A pixel has to be clearly filled or clearly background, so soft edges in between
            // fail.
            EXPECT_TRUE(on || isBackground(f.at(x, y))) << "blend at " << x << "," << y;
            filled += on;
            // Half a pixel is added to sample the centre: x = 100 gives 0.5 / 200 = 0.0025.
            float u = (x + 0.5f - rect.x) / rect.w, v = (y + 0.5f - rect.y) / rect.h;
            // Away from the edges of the covered part the answer is certain.
            const float m = 0.03f;
            // The margin of 0.03 is 6 px on each side. For the row at zero, u would have to be
            // above 0.03 and below -0.03, so no pixel is asked to be filled and the share alone
            // decides.
            bool inside = u > c.covered.x + m && u < c.covered.x + c.covered.w - m &&
                          v > c.covered.y + m && v < c.covered.y + c.covered.h - m;
            if (inside) {
                EXPECT_TRUE(on) << c.name << ": not covered at " << x << "," << y;
            }
        }
    // 40000 is 200 x 200, so the tolerance of 0.02 allows 800 pixels either way.
    EXPECT_NEAR(filled / 40000.0, c.coveredShare, 0.02) << c.name;
    // Nothing outside the rect.
    EXPECT_TRUE(isBackground(f.at(99, 150)));
    // The rect ends before x = 300, which makes this the first column to its right.
    EXPECT_TRUE(isBackground(f.at(300, 150)));
}

// Radial origins: 0 bottom, 1 left, 2 top, 3 right; 90: corners from bottom-left.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(
        FillCase{"horizontal half from the left",
                 Image::FillMethod::Horizontal,
                 0,
                 true,
                 0.5f,
                 {0, 0, 0.5f, 1},
                 0.5f},
        FillCase{"horizontal quarter from the right",
                 Image::FillMethod::Horizontal,
                 1,
                 true,
                 0.25f,
                 {0.75f, 0, 0.25f, 1},
                 0.25f},
        FillCase{"vertical half from the bottom",
                 Image::FillMethod::Vertical,
                 0,
                 true,
                 0.5f,
                 {0, 0.5f, 1, 0.5f},
                 0.5f},
        FillCase{"vertical half from the top",
                 Image::FillMethod::Vertical,
                 1,
                 true,
                 0.5f,
                 {0, 0, 1, 0.5f},
                 0.5f},
        FillCase{"radial 360 quarter from the bottom, clockwise",
                 Image::FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 {0, 0.5f, 0.5f, 0.5f},
                 0.25f},
        FillCase{"radial 360 quarter from the top, clockwise",
                 Image::FillMethod::Radial360,
                 2,
                 true,
                 0.25f,
                 {0.5f, 0, 0.5f, 0.5f},
                 0.25f},
        FillCase{"radial 360 quarter from the bottom, anticlockwise",
                 Image::FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {0.5f, 0.5f, 0.5f, 0.5f},
                 0.25f},
        FillCase{"radial 360 three quarters",
                 Image::FillMethod::Radial360,
                 0,
                 true,
                 0.75f,
                 {0, 0, 0.5f, 1},
                 0.75f},
        FillCase{"radial 180 half from the bottom",
                 Image::FillMethod::Radial180,
                 0,
                 true,
                 0.5f,
                 {0, 0, 0.5f, 1},
                 0.5f},
        FillCase{"radial 90 from the bottom-left corner",
                 Image::FillMethod::Radial90,
                 0,
                 true,
                 1.0f,
                 {0, 0, 1, 1},
                 1.0f},
        FillCase{"radial 90 half from the bottom-left corner",
                 Image::FillMethod::Radial90,
                 0,
                 true,
                 0.5f,
                 {0, 0, 0.45f, 0.45f},
                 0.5f},
        FillCase{
            "nothing at zero", Image::FillMethod::Radial360, 0, true, 0.0f, {0, 0, 0, 0}, 0.0f}),
    [](const ::testing::TestParamInfo<FillCase>& i) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "radial 360
        // three quarters" becomes "radial_360_three_quarters". Names must still differ after the
        // change, as duplicates are refused.
        std::string n = i.param.name;
        // The cast to unsigned char matters because std::isalnum is undefined for negative values,
        // which a plain char may hold.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
} // namespace
