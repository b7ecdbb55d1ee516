// The main scene's theme tiles and the results screen's cards slide in one after the
// other, and come to rest where the layout puts them.
#include "framework/ui/Appear.h"
#include "scenes/SceneFixture.h"
#include <cmath>

namespace {
// Checks the staggered entrance by taking each Appear's own place, offset and delay and stepping
// the clock to moments worked out from them. Times count from the clock right after the load, and
// no frame may run before the first checks, which expect everything still at its offset.
class SlideInTest : public SceneFixture {
  protected:
    // Takes a clock time, not a duration, and runs whole frames, so it may stop up to one frame
    // late.
    void until(double t) {
        while (rt().clock().time() < t)
            frames(1);
    }
    static bool atOffset(const Appear* a) {
        Vec2 p = a->sceneObject()->position, o = a->startPos + a->distance;
        return std::abs(p.x - o.x) < 1e-3 && std::abs(p.y - o.y) < 1e-3;
    }
};

TEST_F(SlideInTest, TilesAndCardsComeInOneAfterTheOtherAndRestInPlace) {
    struct Case {
        const char* scene;
        std::vector<const char*> inOrder;
    };
    const Case cases[] = {
        {"MainScene",
         {"Canvas/Themes/ButtonThemescience", "Canvas/Themes/ButtonThemearts",
          "Canvas/Themes/ButtonThemehistory", "Canvas/Themes/ButtonThemeentertainment",
          "Canvas/Themes/ButtonThemegeography", "Canvas/Themes/ButtonThemesports",
          "Canvas/ButtonThemeall"}},
        {"FinishGameScene",
         {"Canvas/HeroHolder/Hero", "Canvas/ResultHolder/Result", "Canvas/ThemesHolder/Themes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(rt().loadSceneNow(c.scene));
        double start = rt().clock().time();
        std::vector<Appear*> tiles;
        for (const char* path : c.inOrder) {
            SceneObject* o = rt().find(path);
            ASSERT_NE(o, nullptr) << path;
            Appear* a = o->getComponent<Appear>();
            ASSERT_NE(a, nullptr) << path;
            // With no offset, the start and the resting place would be the same and the check
            // below would prove nothing.
            EXPECT_NE(a->distance, (Vec2{0, 0})) << path;
            EXPECT_TRUE(atOffset(a)) << path << " starts away from its place";
            if (!tiles.empty()) {
                EXPECT_GT(a->delay, tiles.back()->delay) << path;
            }
            EXPECT_LE(a->delay, 0.5f) << path << ": a short wait";
            tiles.push_back(a);
        }
        for (size_t i = 0; i + 1 < tiles.size(); ++i) {
            // Halfway between two delays: with 0.1 and 0.2 the check falls at 0.16, when the first
            // has left and the second still waits.
            until(start + (tiles[i]->delay + tiles[i + 1]->delay) / 2 + 0.01);
            EXPECT_FALSE(atOffset(tiles[i])) << c.inOrder[i] << " is on its way";
            EXPECT_TRUE(atOffset(tiles[i + 1])) << c.inOrder[i + 1] << " waits its turn";
        }
        // Far beyond the longest delay allowed above, 0.5 s.
        until(start + 3);
        for (size_t i = 0; i < tiles.size(); ++i) {
            Vec2 p = tiles[i]->sceneObject()->position, rest = tiles[i]->startPos;
            EXPECT_NEAR(p.x, rest.x, 0.5) << c.inOrder[i];
            EXPECT_NEAR(p.y, rest.y, 0.5) << c.inOrder[i];
        }
    }
}
} // namespace
