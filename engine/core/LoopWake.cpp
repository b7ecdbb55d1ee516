/*
 * The flag is set before the callback runs, so a loop it wakes finds it.
 */
#include "engine/core/LoopWake.h"
#include <atomic>
#include <mutex>

namespace {
std::atomic<bool> pending{false};
std::mutex wakerLock;
std::function<void()>& waker() {
    static std::function<void()> w;
    return w;
}
} // namespace

void LoopWake::wake() {
    pending = true;
    // Held during the callback, which must therefore not call wake() or install().
    std::lock_guard<std::mutex> l(wakerLock);
    if (waker()) waker()();
}

void LoopWake::install(std::function<void()> w) {
    std::lock_guard<std::mutex> l(wakerLock);
    waker() = std::move(w);
}

bool LoopWake::takePending() {
    return pending.exchange(false);
}
