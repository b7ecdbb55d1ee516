/*
 * Queues callbacks and runs them in order from a runtime frame hook, which post installs when none
 * is alive.
 */
#include "CompletionQueue.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include <exception>

CompletionQueue::CompletionQueue() : state_(std::make_shared<State>()) {}

void CompletionQueue::post(std::function<void()> completion) {
    if (!completion) return;
    state_->items.push_back(std::move(completion));
    ensureHook();
    Runtime::instance().requestFrame(); // delivered by the next frame's hook
}

void CompletionQueue::ensureHook() {
    // The hook owns the token, so it expires when the runtime drops the hook, and the next post
    // installs another.
    if (!hookAlive_.expired()) return;
    auto alive = std::make_shared<int>(0);
    hookAlive_ = alive;
    std::weak_ptr<State> weak = state_;
    Runtime::instance().addFrameHook([alive, weak] {
        if (auto s = weak.lock()) deliver(*s);
    });
}

void CompletionQueue::deliver(State& state) {
    if (state.items.empty()) return;
    std::vector<std::function<void()>> now;
    // Emptied first, so a completion that posts another leaves it for a later delivery.
    now.swap(state.items);
    for (auto& f : now) {
        try {
            f();
        } catch (const std::exception& e) {
            Log::exception(std::string("Games services: a completion failed: ") + e.what());
        } catch (...) {
            Log::exception("Games services: a completion failed with an unknown error");
        }
    }
}
