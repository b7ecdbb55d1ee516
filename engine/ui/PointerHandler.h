#pragma once
#include "../core/Vec2.h"

// Implemented by components that take pointer events (buttons, dialogs, long press).
// Events go to the topmost graphic under the pointer and bubble up to the nearest
// object with a handler.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(Vec2) {}
    virtual void onPointerUp(Vec2) {}
    virtual void onPointerClick(Vec2) {}
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
};
