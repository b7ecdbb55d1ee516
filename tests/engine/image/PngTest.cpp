#include "support/EngineFixture.h"

using BadInputTest = EngineFixture;

TEST_F(BadInputTest, PngRoundTrip) {
    Texture t(3, 2);
    for (int i = 0; i < 6; ++i) {
        uint8_t* p = &t.pixels[size_t(i) * 4];
        p[0] = uint8_t(i * 40);
        p[1] = 7;
        p[2] = uint8_t(255 - i);
        p[3] = uint8_t(i % 2 ? 255 : 128);
    }
    auto bytes = Png::encode(t);
    ASSERT_FALSE(bytes.empty());
    auto back = Png::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, t.pixels);
}

TEST_F(BadInputTest, PngEncodesIncompressibleFrames) {
    Texture t(540, 960);
    uint32_t x = 2463534242u;
    for (auto& b : t.pixels) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x);
    }
    auto bytes = Png::encode(t);
    ASSERT_FALSE(bytes.empty());
    auto back = Png::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, t.pixels);
}

// Images from outside (notice pictures) may be any format the image library knows: one
// that claims no pixels at all, as a cut-off layered-image header does, is no image.
TEST_F(BadInputTest, AnImageWithoutPixelsIsRefused) {
    const std::string cut = "gimp xcf PNG\xa3G";
    LogCapture log;
    auto t = Png::decode(std::vector<uint8_t>(cut.begin(), cut.end()));
    EXPECT_FALSE(t) << t->width << "x" << t->height;
    EXPECT_TRUE(log.contains(Log::Level::Error, "Image decode"));
}
