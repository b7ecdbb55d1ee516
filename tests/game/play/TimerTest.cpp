/*
 * Runs the question timer frame by frame at 60 frames a second and checks its text, its bar and
 * its finish. The tests build a timer by hand, start it, and read its public fields after a known
 * number of frames.
 */
#include "game/play/Timer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {
class TimerTest : public EngineFixture {
  protected:
    Timer* make(int seconds) {
        SceneObject* o = rt().createObject("Timer");
        auto* t = o->addComponent<Timer>();
        t->timeSeconds = seconds;
        t->textTime = o->createChild("Text")->addComponent<Text>();
        t->timeBar = o->createChild("Bar")->addComponent<Image>();
        return t;
    }
};
} // namespace

TEST_F(TimerTest, FullDurationForTheFirstTenthThenCountsDown) {
    Timer* t = make(20);
    t->startTime();
    frames(5); // 0.083 s
    EXPECT_EQ(t->textTime->text, "20");
    EXPECT_FLOAT_EQ(t->timeBar->fillAmount(), 1.f);
    frames(2);
    EXPECT_EQ(t->textTime->text, "19");
    EXPECT_EQ(t->getSecondsToFinish(), 1);
    int frameCount = 7, lastElapsed = 0;
    // The limit of 1800 frames, 30 s, makes a timer that never finishes fail the assertion below
    // instead of looping for ever.
    while (!t->isTimeFinish && frameCount < 60 * 30) {
        lastElapsed = t->getSecondsToFinish();
        frames(1);
        ++frameCount;
    }
    ASSERT_TRUE(t->isTimeFinish);
    // About 20 s: each second waits for the frame that takes the counter past zero.
    EXPECT_NEAR(frameCount / 60.0, 20.1, 0.5);
    EXPECT_EQ(lastElapsed, 20);
    EXPECT_EQ(t->seconds, -1);
    // Elapsed time is the duration less the counter: 20 - (-1) = 21.
    EXPECT_EQ(t->getSecondsToFinish(), 21);
    EXPECT_EQ(t->textTime->text, "00");
    frames(60);
    EXPECT_EQ(t->seconds, -1); // stands still once finished
}

TEST_F(TimerTest, PauseAndUpTime) {
    Timer* t = make(10);
    t->startTime();
    // 430 frames are about 7.17 s.
    frames(60 * 7 + 10);
    EXPECT_EQ(t->textTime->text, "03");
    t->upTime(5);
    frames(1);
    EXPECT_EQ(t->textTime->text, "08");
    // 8 seconds are left against a duration of 5, a ratio of 1.6 that must be held at 1.
    t->timeSeconds = 5; // more left than the full duration: the bar shows full
    frames(1);
    EXPECT_FLOAT_EQ(t->timeBar->fillAmount(), 1.f);
    t->pause();
    std::string shown = t->textTime->text;
    frames(300);
    EXPECT_EQ(t->textTime->text, shown);
    EXPECT_FALSE(t->isTimeFinish);
}
