#pragma once
#include <coroutine>
#include <exception>
#include <functional>

// A timed sequence: a coroutine started on a component that waits game time, a
// frame or a condition (a web request) and resumes on the main thread.
//
//   Sequence CanvasGame::blink() { co_await waitSeconds(0.3); ... }
//   startSequence(blink());
//
// It runs at once up to its first wait. The runtime resumes it after the frame's
// updates; it is dropped when its component is disabled or destroyed. An exception
// ends the sequence; the runtime logs it with the component's type.
class Sequence {
  public:
    struct Wait {
        enum class Kind { None, Seconds, Frame, Until } kind = Kind::None;
        double until = 0; // game time
        long frame = 0;   // frame counter at the time of the wait
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error; // what ended the sequence, until it is reported
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();
    // Hands the coroutine to whoever runs it (the runtime).
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Awaitables for sequences.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double s) {
    return {s};
}
inline NextFrame nextFrame() {
    return {};
}
inline WaitUntil waitUntil(std::function<bool()> c) {
    return {std::move(c)};
}
