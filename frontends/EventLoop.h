#pragma once
#include <functional>

// The loop of the window and the terminal. It runs a frame when input came, when
// another thread woke the game (LoopWake), when the game asked for one or something it
// scheduled is due, and while the screen keeps changing (an animation); otherwise it
// sleeps in the front end's wait.
class EventLoop {
  public:
    // What a front end gives the loop.
    struct Port {
        std::function<double()> now; // monotonic seconds
        // Blocks until input or a wake arrives, or `seconds` passed (infinity: no limit).
        std::function<void(double seconds)> wait;
        // Hands what came in to the game; whether there was anything.
        std::function<bool()> readInput;
        // Draws the frame; whether anything on screen changed.
        std::function<bool()> present;
        // The shortest time between frames.
        double frameSeconds = 1.0 / 60;
    };
    // A stall (a drag, a suspend) must not jump the game ahead by more than this...
    static constexpr double MAX_DELTA = 0.1;

    explicit EventLoop(Port port) : port_(std::move(port)) {}
    // Until the game quits, or stop().
    void run();
    // Ends run() before its next frame (tests).
    void stop() { stopped_ = true; }
    // Called each time the loop wakes up to run a frame.
    void setWakeHook(std::function<void()> hook) { wakeHook_ = std::move(hook); }

  private:
    Port port_;
    std::function<void()> wakeHook_;
    bool stopped_ = false;
};
