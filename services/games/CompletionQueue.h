#pragma once
#include <functional>
#include <memory>
#include <vector>

// Hands the client's completions to the game on the main thread, at the start of the
// next frame, never from inside the call that asked for them. What a completion posts
// waits for the frame after, as an answer from the service would.
class CompletionQueue {
  public:
    CompletionQueue();
    void post(std::function<void()> completion);
    size_t pending() const { return state_->items.size(); }
    // Drops what has not been delivered (a sign-in that never completes).
    void clear() { state_->items.clear(); }

  private:
    struct State {
        std::vector<std::function<void()>> items;
    };
    void ensureHook();
    static void deliver(State& state);

    std::shared_ptr<State> state_;
    // Expires when the runtime that runs our frame hook goes away (a test's fresh
    // runtime), so the hook is added again to the new one.
    std::weak_ptr<int> hookAlive_;
};
