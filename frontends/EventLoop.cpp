#include "frontends/EventLoop.h"
#include "engine/core/LoopWake.h"
#include "engine/core/Runtime.h"
#include <algorithm>
#include <cmath>

void EventLoop::run() {
    Runtime& rt = Runtime::instance();
    auto ended = [&] { return stopped_ || rt.quitRequested(); };
    double last = port_.now();
    bool changing = true; // the first frame draws
    while (!ended()) {
        bool input = port_.readInput();
        if (ended()) break;
        // ...unless the loop slept on purpose until something the game scheduled.
        double allowed = MAX_DELTA;
        if (!changing && !input && !LoopWake::takePending()) {
            // Due counts from the last frame, where the game's clock stands.
            double due = rt.secondsUntilDue();
            bool woken = false;
            while (!woken && !ended()) {
                double left = last + due - port_.now();
                if (left <= 0) break;
                port_.wait(left);
                if (ended()) break;
                woken = port_.readInput();
                woken = LoopWake::takePending() || woken;
            }
            if (ended()) break;
            if (std::isfinite(due)) allowed += due;
        }
        if (wakeHook_) wakeHook_();
        double start = port_.now();
        double dt = std::clamp(start - last, 0.0, allowed);
        last = start;
        rt.frame(dt);
        if (ended()) break;
        changing = port_.present();
        // While the screen changes or the game wants frames, they follow each other at
        // the frame rate, no faster.
        double spent = port_.now() - start;
        if ((changing || rt.secondsUntilDue() <= 0) && spent < port_.frameSeconds)
            port_.wait(port_.frameSeconds - spent);
    }
}
