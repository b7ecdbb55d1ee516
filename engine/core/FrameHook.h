#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A function the runtime calls at the start of every frame on the main thread (web
// completions, a service's answers). The handle only names the hook: the hook stays
// installed until remove() is called or the runtime goes. Hold a ScopedFrameHook to
// have it removed with its owner.
class FrameHook {
  public:
    FrameHook() = default;

    // Takes the hook out; it runs no more, not even later in a frame under way.
    void remove();
    // False once removed, or when the runtime it was added to is gone (a test's fresh
    // runtime): the owner then adds it again to the runtime of now.
    bool installed() const;

    // The runtime's hooks. Handles hold the list weakly, so a handle that outlives its
    // runtime is harmless.
    struct List {
        struct Entry {
            uint64_t id;
            std::function<void()> run;
        };
        std::vector<Entry> entries;
        uint64_t nextId = 1;
    };

  private:
    friend class Runtime;
    FrameHook(std::weak_ptr<List> list, uint64_t id) : list_(std::move(list)), id_(id) {}
    std::weak_ptr<List> list_;
    uint64_t id_ = 0;
};
