#include "render/SpriteCache.h"
#include "engine/image/Texture.h"
#include "support/EngineFixture.h"

namespace {
std::shared_ptr<Texture> plain(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = t->at(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    return t;
}

const uint8_t* pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch + size_t(x) * 4;
}
} // namespace

using SpriteCacheTest = EngineFixture;

// A downloaded picture is drawn from its own texture while it shows, and the cache lets
// go of it (no copy, no reference) two frames after it last showed; another texture of
// the same size is never taken for it.
TEST_F(SpriteCacheTest, RunTimeTexturesAreDrawnWhileShownAndThenLetGo) {
    SpriteCache cache;
    Sprite sprite;
    sprite.name = "notice";
    sprite.texture = plain(64, 32, 200, 0, 0);
    std::weak_ptr<Texture> first = sprite.texture;

    SDL_Surface* drawn = cache.simple(sprite, 32, 16, false);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(pixel(drawn, 10, 8)[0], 200);
    cache.endFrame();

    // The sprite takes a new picture of the same size; the old one is no longer its.
    sprite.texture = plain(64, 32, 0, 0, 200);
    drawn = cache.simple(sprite, 32, 16, false);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(pixel(drawn, 10, 8)[2], 200) << "the new picture, not the old one";
    cache.endFrame();

    // No longer drawn: held for the next frame, then let go.
    std::weak_ptr<Texture> second = sprite.texture;
    sprite.texture.reset();
    cache.endFrame();
    cache.endFrame();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired()) << "the cache still holds the picture";
    EXPECT_EQ(cache.cachedPictures(), 0u);
}
