/*
 * Counts a question's time down frame by frame, with whole seconds in one field and hundredths of
 * the current second in another. startTime() refills both and lifts the pause a moment later;
 * CanvasGame polls isTimeFinish to end the question.
 */
#include "Timer.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

void Timer::onCreate() {
    isTimeFinish = false;
    isPauseTime = true;
}

void Timer::startTime() {
    resetTime();
    startSequence(quitPause());
}

// Leaves the pause as it is, so a timer that never started just shows the full time.
void Timer::resetTime() {
    isTimeFinish = false;
    miliseconds = 0;
    seconds = float(timeSeconds);
    display();
}

Sequence Timer::quitPause() {
    co_await waitSeconds(0.1);
    isPauseTime = false;
}

int Timer::getSecondsToFinish() const {
    return int(float(timeSeconds) - (60 * minutes + seconds));
}

void Timer::setBarColor(const Color& c) {
    if (auto* bar = timeBar.get()) bar->color = c;
}

void Timer::onUpdate() {
    if (!isPauseTime && !isTimeFinish) {
        if (miliseconds <= 0) {
            // The first tick takes 200 to 199 at once; the second shown as 0 still runs in full,
            // and -1 ends the count.
            if (seconds >= 0) seconds -= 1;
            miliseconds = 100;
        }
        miliseconds -= float(100 * Runtime::instance().clock().deltaTime());
        display();
        Runtime::instance().requestFrame(); // the countdown runs on between pixels of the bar
    }
    if (seconds < 0 && !isTimeFinish) {
        isTimeFinish = true;
        // Replaces the "-1" that display() has just written.
        if (auto* t = textTime.get()) t->text = "00";
    }
}

void Timer::display() {
    if (auto* t = textTime.get()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d", int(seconds));
        t->text = buf;
    }
    if (auto* bar = timeBar.get()) {
        int m = int(miliseconds); // truncated toward zero
        // At 199 seconds and 50 hundredths the fill is 199.5 / 200 = 0.9975.
        bar->setFillAmount((seconds + float(std::abs(m)) / 100.f) / float(timeSeconds));
    }
}
