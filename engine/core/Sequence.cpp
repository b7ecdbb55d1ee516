/*
 * Connects coroutines to the runtime. An awaitable's await_suspend describes what the coroutine
 * waits for in a Wait and passes it to Runtime::setWait under the coroutine's handle. A Sequence
 * owns the coroutine until release() gives the handle away, and an exception stays in the promise
 * until someone reports it.
 */
#include "engine/core/Sequence.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include <exception>

void Sequence::promise_type::unhandled_exception() {
    // Kept for whoever runs the sequence, which knows the component it belongs to.
    error = std::current_exception();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    // Empty after a move or release(): the coroutine then belongs to someone else.
    if (!handle_) return;
    // A sequence that failed before it was handed to the runtime says so here.
    if (auto error = handle_.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::exception(std::string("A timed sequence threw: ") + e.what());
        } catch (...) {
            Log::exception("A timed sequence threw an exception that is no std::exception");
        }
    }
    handle_.destroy();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    Sequence::Wait w;
    w.kind = Sequence::Wait::Kind::Seconds;
    // An absolute moment: 0.3 seconds asked at game time 10 gives 10.3.
    w.until = Runtime::instance().clock().time() + seconds;
    Runtime::instance().setWait(h, std::move(w));
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    Sequence::Wait w;
    w.kind = Sequence::Wait::Kind::Frame;
    w.frame = Runtime::instance().clock().frameCount();
    Runtime::instance().setWait(h, std::move(w));
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
    Sequence::Wait w;
    w.kind = Sequence::Wait::Kind::Until;
    // Copied, because this const method cannot move it out.
    w.condition = condition;
    Runtime::instance().setWait(h, std::move(w));
}
