// DoubleClick and LongPressEventTrigger through the pointer routing, on the game clock.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/DoubleClick.h"
#include "framework/ui/LongPressEventTrigger.h"
#include "support/EngineFixture.h"
#include <vector>

namespace {
class PointerGesturesTest : public EngineFixture {
  protected:
    // A canvas with one 100 x 100 widget at (100, 100); the rest of the canvas is empty.
    SceneObject* widget() {
        rt().registerScene("Gestures", [](Runtime& r) {
            SceneObject* c = r.createObject("Canvas");
            c->setRect(0, 0, 540, 960);
            c->addComponent<Canvas>();
            SceneObject* w = c->createChild("Widget");
            w->setRect(100, 100, 100, 100);
            w->addComponent<Image>();
        });
        rt().loadSceneNow("Gestures");
        return rt().find("Canvas/Widget");
    }
    // Moves the game clock on to `t` seconds in frames of at most 0.05 s.
    void until(double t) {
        // The last frame is shortened to land on `t`. The 1e-9 margin absorbs rounding in the
        // summed frame times, which could otherwise cost one more tiny frame. A time already
        // reached runs no frame.
        while (rt().clock().time() < t - 1e-9)
            rt().frame(std::min(0.05, t - rt().clock().time()));
    }
    // ON is the middle of the widget; OFF lies outside it but still on the canvas.
    static constexpr Vec2 ON{150, 150};
    static constexpr Vec2 OFF{400, 700};
};

TEST_F(PointerGesturesTest, DoubleClickCountsPressesWithinItsWindowAndStartsOverAfterASecond) {
    struct Case {
        const char* what;
        float clickdelay;
        int clicks;
        std::vector<double> presses;  // game-clock seconds
        std::vector<int> raisedAfter; // index of each press that raised the event
    };
    // Times are measured from the first press of a count. In the second row the press at 0.8 is
    // 0.7 s late, so it neither raises nor resets; the third, at 1.0, resets the count, and 1.2
    // and 1.4 form a new pair, so index 4 raises. In the third row the press at 1.3 is over a
    // second late and resets, so 1.5 counts as one and 1.7 raises. In the fourth, 1.5 s is within
    // the window of 2, so the event is raised although a second has passed.
    const Case cases[] = {
        {"two presses 0.3 s apart", 0.5f, 2, {0.1, 0.4}, {1}},
        {"two presses 0.7 s apart, a third 0.2 s later resets; two more raise it",
         0.5f,
         2,
         {0.1, 0.8, 1.0, 1.2, 1.4},
         {4}},
        {"a press 1.2 s after the first starts a new count on the next",
         0.5f,
         2,
         {0.1, 1.3, 1.5, 1.7},
         {3}},
        {"the window is checked before the one-second limit", 2.f, 2, {0.1, 1.6}, {1}},
        {"three presses wanted", 0.5f, 3, {0.1, 0.2, 0.3, 0.4}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        SceneObject* w = widget();
        auto* dc = w->addComponent<DoubleClick>();
        dc->clickdelay = c.clickdelay;
        dc->numeberOfClicks = c.clicks;
        std::vector<int> raised;
        int index = 0;
        dc->onDoubleClick.addListener([&] { raised.push_back(index); });
        for (size_t i = 0; i < c.presses.size(); ++i) {
            until(c.presses[i]);
            // The listener reads `index` during pointerDown, so it must be set before the press is
            // sent.
            index = int(i);
            UiEvents::pointerDown(ON);
            UiEvents::pointerUp(ON);
        }
        EXPECT_EQ(raised, c.raisedAfter);
    }
}

TEST_F(PointerGesturesTest, AfterTheSecondPressSevenTenthsLateTheCountWaitsForTheThird) {
    SceneObject* w = widget();
    auto* dc = w->addComponent<DoubleClick>();
    int raised = 0;
    dc->onDoubleClick.addListener([&] { ++raised; });
    until(0.1);
    // No release is sent between the presses: the count moves on pointerDown alone.
    UiEvents::pointerDown(ON);
    until(0.8);
    UiEvents::pointerDown(ON);
    EXPECT_EQ(dc->clicked, 2); // too late to raise, too early to start over
    until(1.0);
    UiEvents::pointerDown(ON);
    EXPECT_EQ(dc->clicked, 0);
    EXPECT_EQ(raised, 0);
}

TEST_F(PointerGesturesTest, ADoubleClickBesideAButtonLeavesTheButtonItsClicks) {
    SceneObject* w = widget();
    int clicks = 0, doubles = 0;
    w->addComponent<Button>()->addListener([&] { ++clicks; });
    w->addComponent<DoubleClick>()->onDoubleClick.addListener([&] { ++doubles; });
    frames(1);
    // The test runs no frame between the two taps, so no game time is added between their presses
    // and they fall inside the window.
    UiEvents::tap(w);
    UiEvents::tap(w);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubles, 1);
}

TEST_F(PointerGesturesTest, ALongPressIsRaisedOncePerHoldAndNotWhenThePointerLeaves) {
    struct Step {
        enum Kind { Down, Up, Leave, Wait } kind;
        // For Wait this is an absolute time on the game clock, not a duration; the other kinds do
        // not read it.
        double until = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int raised;
    };
    using S = Step;
    const Case cases[] = {
        {"held 0.6 s", {{S::Down}, {S::Wait, 0.7}}, 1},
        {"held 3 s is still one", {{S::Down}, {S::Wait, 3.1}}, 1},
        {"released at 0.4 s", {{S::Down}, {S::Wait, 0.5}, {S::Up}, {S::Wait, 2}}, 0},
        {"pressed again after a release",
         {{S::Down}, {S::Wait, 0.8}, {S::Up}, {S::Down}, {S::Wait, 1.5}},
         2},
        {"the pointer leaves the widget", {{S::Down}, {S::Wait, 0.3}, {S::Leave}, {S::Wait, 2}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        SceneObject* w = widget();
        auto* lp = w->addComponent<LongPressEventTrigger>();
        int raised = 0;
        lp->onLongPress.addListener([&] { ++raised; });
        // Puts the first press at 0.1 s, so a hold lasts the Wait time minus 0.1: waiting until
        // 0.7 holds for 0.6 s and raises, until 0.5 holds for 0.4 s and does not. In the fourth
        // row the second press comes at 0.8 and is held for 0.7 s, which raises again.
        until(0.1);
        for (const Step& s : c.steps) {
            if (s.kind == S::Down) UiEvents::pointerDown(ON);
            if (s.kind == S::Up) UiEvents::pointerUp(ON);
            // The pointer is still down when it moves away, so it is the leaving and not a release
            // that must end the hold.
            if (s.kind == S::Leave) UiEvents::pointerMove(OFF);
            if (s.kind == S::Wait) until(s.until);
        }
        EXPECT_EQ(raised, c.raised);
    }
}

TEST_F(PointerGesturesTest, AListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    SceneObject* w = widget();
    auto* lp = w->addComponent<LongPressEventTrigger>();
    int after = 0;
    // The throwing listener is added first, so the counter below can reach 1 only if the exception
    // did not end the round of calls.
    lp->onLongPress.addListener([] { throw std::runtime_error("broken listener"); });
    lp->onLongPress.addListener([&] { ++after; });
    LogCapture log;
    UiEvents::pointerDown(ON);
    until(1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains(Log::Level::Exception, "broken listener")) << log.all();
}
} // namespace
