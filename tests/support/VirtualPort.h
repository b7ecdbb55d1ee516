#pragma once
#include "engine/core/LoopWake.h"
#include "frontends/EventLoop.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

// An EventLoop port on a virtual clock: waiting moves the clock on (to the end of the
// run, for a wait without limit), and the loop's wake hook records when it ran a frame.
// What a test queues with `at` runs once the clock reaches its time: as input, or
// quietly (another thread's doing, which the loop does not see as input).
struct VirtualPort {
    double now = 0;
    double end = 1;
    std::vector<double> wakeUps;                          // the clock at each frame the loop ran
    std::function<bool()> present = [] { return false; }; // whether the screen changed
    struct Event {
        double at;
        std::function<void()> run;
        bool input;
        bool done = false;
    };
    std::vector<Event> events;
    EventLoop* loop = nullptr;

    void at(double t, std::function<void()> f, bool input = true) {
        events.push_back({t, std::move(f), input});
    }
    int wakeUpsBetween(double from, double to) const {
        int n = 0;
        for (double t : wakeUps)
            n += t >= from && t < to;
        return n;
    }

    EventLoop::Port port() {
        return {
            [this] { return now; },
            [this](double seconds) {
                // The earliest of: the time asked for, the next queued event, the end.
                double until = std::isfinite(seconds) ? now + seconds : end;
                for (auto& e : events)
                    if (!e.done && e.at < until) until = std::max(now, e.at);
                now = std::min(until, end);
                if (now >= end) loop->stop();
            },
            [this] {
                bool any = false;
                for (auto& e : events)
                    if (!e.done && e.at <= now) {
                        e.done = true;
                        e.run();
                        any = any || e.input;
                    }
                return any;
            },
            [this] { return present(); },
        };
    }
    // Runs `loop` from the clock's time until `end`; the frames it ran are counted.
    void run(EventLoop& l) {
        loop = &l;
        l.setWakeHook([this] { wakeUps.push_back(now); });
        l.run();
    }
};
