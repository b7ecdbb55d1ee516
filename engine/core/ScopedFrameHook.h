#pragma once
#include "engine/core/FrameHook.h"

// Owns a frame hook: the hook is removed when this handle is destroyed, reset or
// assigned another hook, so an object that pumps something every frame cannot leave
// its hook running after it is gone.
//
//   ScopedFrameHook pump_ = Runtime::instance().addFrameHook([this] { deliver(); });
class ScopedFrameHook {
  public:
    ScopedFrameHook() = default;
    ScopedFrameHook(FrameHook hook) : hook_(std::move(hook)) {}
    ScopedFrameHook(ScopedFrameHook&& o) noexcept : hook_(std::move(o.hook_)) { o.hook_ = {}; }
    ScopedFrameHook& operator=(ScopedFrameHook&& o) noexcept {
        if (this != &o) {
            hook_.remove();
            hook_ = std::move(o.hook_);
            o.hook_ = {};
        }
        return *this;
    }
    ScopedFrameHook(const ScopedFrameHook&) = delete;
    ScopedFrameHook& operator=(const ScopedFrameHook&) = delete;
    ~ScopedFrameHook() { hook_.remove(); }

    void reset() {
        hook_.remove();
        hook_ = {};
    }
    bool installed() const { return hook_.installed(); }

  private:
    FrameHook hook_;
};
