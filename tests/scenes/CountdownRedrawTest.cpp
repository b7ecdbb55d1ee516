#include "game/play/Timer.h"
#include "render/FrameRenderer.h"
#include "scenes/SceneFixture.h"
#include "support/VirtualPort.h"
#include <cstring>
#include <set>

namespace {
class CountdownRedrawTest : public SceneFixture {
  protected:
    static std::string nameOf(const Graphic* g) { return g->sceneObject()->name(); }
    // The frame as a renderer of its own draws it from nothing.
    static bool sameAsFullRedraw(const FrameRenderer& partial) {
        FrameRenderer fresh;
        fresh.setCaptureFrames(false);
        fresh.render(1);
        Texture a = partial.toTexture(), b = fresh.toTexture();
        return a.width == b.width && a.height == b.height &&
               std::memcmp(a.at(0, 0), b.at(0, 0), size_t(a.width) * a.height * 4) == 0;
    }
};
} // namespace

TEST_F(CountdownRedrawTest, ATickRedrawsOnlyTheTimeAndTheBarAndAStillFrameNothing) {
    startGame();
    seconds(1.5); // the question and its answers are in place
    Timer* timer = rt().findObjectOfType<Timer>();
    ASSERT_NE(timer, nullptr);
    const Graphic* time = timer->textTime.get();
    const Graphic* bar = timer->timeBar.get();
    ASSERT_TRUE(time && bar);
    FrameRenderer r;
    r.setCaptureFrames(false);
    r.render(1);

    // Frame by frame through one second of the countdown and into the next.
    std::string shown = timer->textTime->text;
    bool ticked = false;
    std::set<const Graphic*> changed;
    for (int i = 0; i < 90 && !ticked; ++i) {
        frames(1);
        r.render(1);
        ticked = timer->textTime->text != shown;
        for (const Graphic* g : r.lastChanged()) {
            EXPECT_TRUE(g == bar || (ticked && g == time)) << nameOf(g) << " changed";
            changed.insert(g);
        }
    }
    ASSERT_TRUE(ticked) << "the countdown showed a new second within 1.5 s";
    EXPECT_EQ(changed, (std::set<const Graphic*>{time, bar}));
    // What was pushed lies over those two, and the frame is the one a full redraw makes.
    RectF t = time->sceneObject()->worldRect(), b = bar->sceneObject()->worldRect();
    ASSERT_FALSE(r.lastDirty().empty());
    for (const SDL_Rect& d : r.lastDirty()) {
        bool overTime = d.x >= t.x - 2 && d.x + d.w <= t.x + t.w + 2 && d.y >= t.y - 2 &&
                        d.y + d.h <= t.y + t.h + 2;
        bool overBar = d.x >= b.x - 2 && d.x + d.w <= b.x + b.w + 2 && d.y >= b.y - 2 &&
                       d.y + d.h <= b.y + b.h + 2;
        EXPECT_TRUE(overTime || overBar) << d.x << "," << d.y << " " << d.w << "x" << d.h;
    }
    EXPECT_TRUE(sameAsFullRedraw(r));

    timer->pause();
    frames(1);
    r.render(1);
    long drawn = r.redrawCount();
    frames(5);
    r.render(1);
    EXPECT_FALSE(r.lastRedrew());
    EXPECT_TRUE(r.lastDirty().empty()) << "a frame where nothing changed pushes nothing";
    EXPECT_EQ(r.redrawCount(), drawn);
}

// The window's and the terminal's loop over the real scenes: the main scene at rest
// does not wake it; a running countdown does, at the frame rate.
TEST_F(CountdownRedrawTest, TheLoopSleepsOnTheMainSceneAndRunsThroughACountdown) {
    rt().loadSceneNow("MainScene");
    FrameRenderer r;
    r.setCaptureFrames(false);
    VirtualPort port;
    port.present = [&] {
        rt().startPending();
        r.render(1);
        return r.lastRedrew();
    };
    port.end = 8;
    {
        EventLoop loop(port.port());
        port.run(loop);
    }
    EXPECT_EQ(port.wakeUpsBetween(7, 8), 0) << "no wake-up in a virtual second at rest";

    tap("ButtonThemescience");
    port.end = 10;
    port.wakeUps.clear();
    {
        EventLoop loop(port.port());
        port.run(loop);
    }
    ASSERT_EQ(rt().sceneName(), "GameScene");
    EXPECT_GE(port.wakeUpsBetween(9, 10), 55) << "the countdown runs at the frame rate";
}
