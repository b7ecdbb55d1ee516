#pragma once
#include <functional>

// Wakes the loop of a front end that sleeps while nothing is scheduled. A thread that
// hands the game something to act on (a web reply, an ad network's answer, finished
// speech, a child process that ended) calls wake() once it is queued: the loop then
// runs a frame, whose hooks and updates pick it up.
class LoopWake {
  public:
    // Any thread.
    static void wake();
    // The front end's way to interrupt its wait (an event pushed, a byte in a pipe);
    // nullptr removes it. Called from the thread that wakes, so it must be thread-safe.
    static void install(std::function<void()> waker);
    // Main thread: whether wake() was called since the last call.
    static bool takePending();
};
