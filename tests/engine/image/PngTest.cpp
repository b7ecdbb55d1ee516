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

// Bytes from outside (notice pictures) are read only as PNG, and a PNG only when its
// declared size is sane: a few bytes of another format's header once made the image
// library ask for 11 GB, and a cut-off one gave an image of no pixels.
TEST_F(BadInputTest, OnlyPngOfASaneSizeIsDecodedFromBytes) {
    auto pngOf = [](uint32_t w, uint32_t h) {
        std::vector<uint8_t> b = Png::encode(Texture(1, 1));
        for (int i = 0; i < 4; ++i) {
            b[16 + i] = uint8_t(w >> (24 - 8 * i));
            b[20 + i] = uint8_t(h >> (24 - 8 * i));
        }
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::string xcf = "gimp xcf PNG\xa3G";
    const std::string bomb = "gimp xcf v011\0\x7f\xff\xff\xff\x7f\xff\xff\xff";
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>";
    const Case cases[] = {
        {"a cut-off layered-image header", {xcf.begin(), xcf.end()}},
        {"a layered image of huge size", {bomb.begin(), bomb.end()}},
        {"SVG text", {svg.begin(), svg.end()}},
        {"a PNG claiming 100000 x 100000 pixels", pngOf(100000, 100000)},
        {"a PNG claiming no pixels", pngOf(0, 5)},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Png::decode(c.bytes)) << c.name;
        EXPECT_TRUE(log.contains(Log::Level::Error, "Image decode")) << c.name;
    }
    EXPECT_TRUE(Png::decode(Png::encode(Texture(2, 3)))) << "a real PNG still decodes";
}
