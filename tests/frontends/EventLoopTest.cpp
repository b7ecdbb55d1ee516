#include "engine/core/Component.h"
#include "engine/core/LoopWake.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "support/EngineFixture.h"
#include "support/VirtualPort.h"
#include <thread>

namespace {
// Something of the game with a schedule: a sequence that waits, or an update that asks
// for frames for a while.
class Scheduled : public Component {
  public:
    double waitFor = -1;  // a timed sequence from the start
    double framesFor = 0; // asks for every frame until this much game time passed
    double ranAt = -1;    // game time when the sequence went on
    void onStart() override {
        if (waitFor >= 0) startSequence(afterWait());
    }
    void onUpdate() override {
        if (Runtime::instance().clock().time() < framesFor) Runtime::instance().requestFrame();
    }
    Sequence afterWait() {
        co_await waitSeconds(waitFor);
        ranAt = Runtime::instance().clock().time();
    }
};

class EventLoopTest : public EngineFixture {
  protected:
    Scheduled* load(double waitFor = -1, double framesFor = 0) {
        Scheduled* made = nullptr;
        rt().registerScene("Loop", [&](Runtime& r) {
            made = r.createObject("Thing")->addComponent<Scheduled>();
            made->waitFor = waitFor;
            made->framesFor = framesFor;
        });
        EXPECT_TRUE(rt().loadSceneNow("Loop"));
        return made;
    }
    void run(double until) {
        port.end = until;
        EventLoop loop(port.port());
        port.run(loop);
    }
    VirtualPort port;
};
} // namespace

TEST_F(EventLoopTest, NothingScheduledMeansNoWakeUpAfterTheFirstFrames) {
    load();
    run(3);
    ASSERT_FALSE(port.wakeUps.empty());
    EXPECT_EQ(port.wakeUpsBetween(1, 3), 0);
    EXPECT_LE(port.wakeUps.size(), 3u) << "the first frame and the start steps it owes";
}

TEST_F(EventLoopTest, ATimedSequenceWakesTheLoopOnceWhenDue) {
    Scheduled* s = load(0.5);
    run(2);
    EXPECT_NEAR(s->ranAt, 0.5, 1e-6) << "the game clock caught up with the sleep";
    EXPECT_EQ(port.wakeUpsBetween(0.5, 0.5 + 1e-6), 1);
    // ...and one frame after it, for whatever the step set going.
    EXPECT_EQ(port.wakeUpsBetween(0.1, 2), 2);
    EXPECT_EQ(port.wakeUpsBetween(0.51, 2), 1);
}

TEST_F(EventLoopTest, FramesAskedForComeAtTheFrameRateAndStop) {
    load(-1, 0.5);
    run(2);
    int during = port.wakeUpsBetween(0, 0.5);
    EXPECT_GE(during, 29);
    EXPECT_LE(during, 31);
    EXPECT_LE(port.wakeUpsBetween(0.55, 2), 0);
}

TEST_F(EventLoopTest, InputAndAnotherThreadsWakeEachRunAFrame) {
    load();
    bool sawInput = false;
    port.at(0.4, [&] { sawInput = true; });
    // Not input: a worker thread that queued something for the game.
    port.at(
        1.2, [] { std::thread([] { LoopWake::wake(); }).join(); }, false);
    // Neither: nothing for the game, so the loop sleeps on.
    port.at(
        1.6, [] {}, false);
    run(2);
    EXPECT_TRUE(sawInput);
    EXPECT_EQ(port.wakeUpsBetween(0.1, 2), 2);
    EXPECT_EQ(port.wakeUpsBetween(0.4, 0.41), 1);
    EXPECT_EQ(port.wakeUpsBetween(1.2, 1.21), 1);
}

TEST_F(EventLoopTest, AChangingScreenKeepsFramesComingUntilItSettles) {
    load();
    int changes = 20;
    port.present = [&] { return changes-- > 0; };
    run(2);
    EXPECT_GE(port.wakeUps.size(), 20u);
    EXPECT_LE(port.wakeUps.size(), 22u);
    EXPECT_EQ(port.wakeUpsBetween(0.5, 2), 0);
}
