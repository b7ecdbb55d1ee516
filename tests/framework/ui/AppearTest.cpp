// Appear: the slide back to the rest position, the delay of the first motion only, the
// smoothing step. Destroy: the timed removal of the component.
#include "framework/ui/Appear.h"
#include "engine/core/GameClock.h"
#include "framework/ui/Destroy.h"
#include "support/EngineFixture.h"
#include <cmath>

namespace {
class AppearTest : public EngineFixture {
  protected:
    // A tile resting at (40, 300) that appears from 500 units to the right.
    Appear* tile(float delay) {
        rt().registerScene("A", [delay](Runtime& r) {
            SceneObject* o = r.createObject("Tile");
            o->position = {40, 300};
            auto* a = o->addComponent<Appear>();
            a->distance = {500, 0};
            a->delay = delay;
        });
        rt().loadSceneNow("A");
        return rt().find("Tile")->getComponent<Appear>();
    }
    // Frames of exactly one fixed step each.
    void steps(int n) { frames(n, GameClock::FIXED_STEP); }
};

TEST_F(AppearTest, TheFirstMotionWaitsForTheDelayThenEasesBackToRest) {
    Appear* a = tile(0.5f);
    SceneObject* o = a->sceneObject();
    EXPECT_EQ(a->startPos, (Vec2{40, 300}));
    EXPECT_EQ(o->position, (Vec2{540, 300}));
    steps(24); // 0.48 s: still waiting
    EXPECT_EQ(o->position, (Vec2{540, 300}));
    EXPECT_FALSE(a->move);
    steps(3);
    EXPECT_TRUE(a->move);
    EXPECT_LT(o->position.x, 540);
    // Always towards the rest position, never past it.
    float last = o->position.x;
    for (int i = 0; i < 300; ++i) {
        steps(1);
        EXPECT_LE(o->position.x, last);
        EXPECT_GE(o->position.x, 40);
        last = o->position.x;
    }
    EXPECT_NEAR(o->position.x, 40, 0.01);
    EXPECT_EQ(o->position.y, 300);
}

TEST_F(AppearTest, LaterEnablesJumpToTheOffsetAndStartBackAtOnce) {
    Appear* a = tile(1.0f);
    SceneObject* o = a->sceneObject();
    steps(200);
    ASSERT_NEAR(o->position.x, 40, 0.5);
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(o->position, (Vec2{540, 300}));
    steps(1); // no second wait: move stayed on
    EXPECT_LT(o->position.x, 540);
}

TEST_F(AppearTest, ADisableDuringTheDelayStopsTheWaitAndTheNextEnableWaitsAgain) {
    Appear* a = tile(0.5f);
    SceneObject* o = a->sceneObject();
    steps(10);
    o->setActive(false);
    steps(40);
    o->setActive(true);
    steps(20); // 0.4 s into the new wait
    EXPECT_EQ(o->position, (Vec2{540, 300}));
    steps(6);
    EXPECT_LT(o->position.x, 540);
}

TEST_F(AppearTest, TheStepFollowsACriticallyDampedSpringAndStopsAnOvershoot) {
    // From 100 at rest speed, smoothing 0.5 s: the spring x(t) = x0 (1 + w t) e^(-w t)
    // with w = 2 / 0.5 gives 9.16 after one second; the step approximates it.
    Vec2 p{100, 0}, v{};
    for (int i = 0; i < 50; ++i)
        p = Appear::smoothDamp(p, {0, 0}, v, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 100 * 5 * std::exp(-4.0), 0.5);
    EXPECT_LT(v.x, 0);

    // A velocity that would carry it past the target lands on it and stops.
    Vec2 fast{-10000, 0};
    Vec2 out = Appear::smoothDamp({1, 0}, {0, 0}, fast, 0.5f, 0.02f);
    EXPECT_EQ(out, (Vec2{0, 0}));
    EXPECT_EQ(fast, (Vec2{0, 0}));

    // A smoothing time of zero is taken as 0.0001 s: there at once, no division by zero.
    Vec2 none{};
    out = Appear::smoothDamp({100, 50}, {0, 0}, none, 0, 0.02f);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
    EXPECT_NEAR(out.x, 0, 0.01);
}

TEST_F(AppearTest, DestroyRemovesItselfAfterItsSecondsAndLeavesItsObject) {
    rt().registerScene(
        "D", [](Runtime& r) { r.createObject("Toast")->addComponent<Destroy>()->seconds = 1.5f; });
    rt().loadSceneNow("D");
    SceneObject* o = rt().find("Toast");
    frames(80, 0.0125); // 1.0 s
    EXPECT_NE(o->getComponent<Destroy>(), nullptr);
    frames(48, 0.0125); // 1.6 s
    EXPECT_EQ(o->getComponent<Destroy>(), nullptr);
    EXPECT_EQ(rt().find("Toast"), o);
}
} // namespace
