#include "Sequence.h"
#include "../log/Log.h"
#include "Runtime.h"
#include <exception>

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::exception(std::string("timed sequence failed: ") + e.what());
    } catch (...) {
        Log::exception("timed sequence failed with an unknown exception");
    }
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
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    Sequence::Wait w;
    w.kind = Sequence::Wait::Kind::Seconds;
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
    w.condition = condition;
    Runtime::instance().setWait(h, std::move(w));
}
