/*
 * Drives coroutine sequences frame by frame and checks when they resume and when they end. A test
 * creates a component, hands one of its coroutines to startSequence, then steps the runtime with
 * frames(), where a plain frame is 1/60 s. The coroutines leave traces in the component's own
 * fields, which the tests read between frames. The runtime's sequence count shows whether a
 * stopped sequence was really let go.
 */
#include "support/EngineFixture.h"
#include <vector>

namespace {
class Blinker : public Component {
  public:
    std::vector<double> marks;
    // Notes the game time at the start and after each wait, so the size of marks tells how far the
    // sequence has come.
    Sequence blink() {
        marks.push_back(Runtime::instance().clock().time());
        co_await waitSeconds(0.3);
        marks.push_back(Runtime::instance().clock().time());
        co_await nextFrame();
        marks.push_back(Runtime::instance().clock().time());
        co_await waitSeconds(1.0);
        marks.push_back(Runtime::instance().clock().time());
    }
    bool flag = false;
    int afterFlag = 0;
    Sequence waitFlag() {
        co_await waitUntil([this] { return flag; });
        ++afterFlag;
    }
};

class SequenceTest : public EngineFixture {
  protected:
    Blinker* make() {
        SceneObject* o = rt().createObject("o");
        return o->addComponent<Blinker>();
    }
};
} // namespace

TEST_F(SequenceTest, WaitsInScaledGameTime) {
    Blinker* b = make();
    b->startSequence(b->blink());
    ASSERT_EQ(b->marks.size(), 1u); // runs at once up to its first wait
    frames(17);
    EXPECT_EQ(b->marks.size(), 1u); // 17/60 s < 0.3 s
    // The 18th frame brings game time to 18/60 = 0.3 s, which ends the first wait.
    frames(1);
    ASSERT_EQ(b->marks.size(), 2u);
    EXPECT_NEAR(b->marks[1], 0.3, 1e-9);
    frames(1);
    EXPECT_EQ(b->marks.size(), 3u);
    rt().clock().setTimeScale(2); // one second of game time in half a second
    // 30 frames x 1/60 s x scale 2 = 1.0 s of game time, just enough for the last wait.
    frames(30);
    ASSERT_EQ(b->marks.size(), 4u);
    EXPECT_NEAR(b->marks[3] - b->marks[2], 1.0, 1e-6);
}

TEST_F(SequenceTest, NothingAdvancesAtTimeScaleZero) {
    Blinker* b = make();
    b->startSequence(b->blink());
    rt().clock().setTimeScale(0);
    frames(600);
    EXPECT_EQ(b->marks.size(), 1u);
    EXPECT_EQ(rt().clock().time(), 0);
    rt().clock().setTimeScale(1);
    // Time stood at 0 during the 600 frames, so the full 0.3 s is still due and takes 18 frames.
    frames(18);
    EXPECT_EQ(b->marks.size(), 2u);
}

TEST_F(SequenceTest, SequenceDiesWithItsComponent) {
    Blinker* b = make();
    b->startSequence(b->blink());
    b->setEnabled(false);
    b->setEnabled(true); // re-enabling does not bring the stopped sequence back
    frames(120);
    EXPECT_EQ(b->marks.size(), 1u);
    EXPECT_EQ(rt().sequenceCount(), 0u);

    // Here the flag is never set, so only the destruction of the object can end the wait.
    Blinker* c = make();
    c->startSequence(c->waitFlag());
    rt().destroy(c->sceneObject());
    frames(1);
    EXPECT_EQ(rt().sequenceCount(), 0u);
}

TEST_F(SequenceTest, WaitUntilResumesAfterTheConditionHolds) {
    Blinker* b = make();
    b->startSequence(b->waitFlag());
    frames(5);
    EXPECT_EQ(b->afterFlag, 0);
    b->flag = true;
    frames(1);
    EXPECT_EQ(b->afterFlag, 1);
}

TEST_F(SequenceTest, DeactivatingItsObjectFromInsideTheSequenceIsSafe) {
    struct SelfStopper : Component {
        int steps = 0;
        Sequence run() {
            ++steps;
            co_await nextFrame();
            ++steps;
            // The sequence stops its own owner while its body is still running. The object is only
            // deactivated, not destroyed, so the test can still read steps afterwards.
            sceneObject()->setActive(false);
            co_await nextFrame();
            ++steps; // never reached
        }
    };
    auto* s = rt().createObject("s")->addComponent<SelfStopper>();
    s->startSequence(s->run());
    frames(5);
    EXPECT_EQ(s->steps, 2);
    EXPECT_EQ(rt().sequenceCount(), 0u);
}
