#pragma once
#include "engine/core/Vec2.h"
#include <set>
#include <string>

// Keys pressed during the current frame. Front ends press them before the frame and
// the runtime clears them at its end, so a scene reads each press once.
// K takes the high-resolution screenshot of the scene.
enum class Key { Escape, Digit1, Digit2, Digit3, Digit4, Enter, Space, Up, Down, Left, Right, K };

class Input {
  public:
    static bool getKeyDown(Key k) { return down_.count(k) > 0; }
    static void press(Key k) { down_.insert(k); }
    static void endFrame() { down_.clear(); }
    // "escape", "1" to "4", "enter", "space", "up", "down", "left", "right", "k".
    static bool parse(const std::string& name, Key& out);
    // Where the pointer is, in the front end's target pixels (y from the bottom, as a
    // viewport's rect counts it) and in screen pixels (y from the top).
    static Vec2 mousePosition() { return {pointer_.x, float(screenHeight_) - pointer_.y}; }
    static Vec2 guiMousePosition() { return pointer_; }
    static void setPointer(Vec2 screenPixels, int screenHeight) {
        pointer_ = screenPixels;
        screenHeight_ = screenHeight;
    }
    static void resetForTests() {
        down_.clear();
        pointer_ = {};
        screenHeight_ = 0;
    }

  private:
    static inline std::set<Key> down_;
    static inline Vec2 pointer_;
    static inline int screenHeight_ = 0;
};
