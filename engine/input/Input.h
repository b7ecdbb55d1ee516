#pragma once
#include "engine/core/Vec2.h"
#include <set>
#include <string>

// Keys pressed during the current frame. Front ends press them before the frame and
// the runtime clears them at its end, so a scene reads each press once.
// K takes the high-resolution screenshot of the scene. Tab moves the keyboard focus
// (backwards with Shift held).
enum class Key {
    Escape,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Enter,
    Space,
    Up,
    Down,
    Left,
    Right,
    K,
    Tab
};

class Input {
  public:
    static bool getKeyDown(Key k) { return down_.count(k) > 0; }
    static void press(Key k) { down_.insert(k); }
    // Reads a press and uses it up, so a second reader in the same frame does not act on it.
    static bool take(Key k) { return down_.erase(k) > 0; }
    // Whether Shift was held with this frame's presses.
    static bool shift() { return shift_; }
    static void setShift(bool held) { shift_ = held; }
    static void endFrame() {
        down_.clear();
        shift_ = false;
    }
    // "escape", "1" to "6", "enter", "space", "up", "down", "left", "right", "k", "tab";
    // "shift+tab" sets `shift`.
    static bool parse(const std::string& name, Key& out);
    static bool parse(const std::string& name, Key& out, bool& shift);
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
        shift_ = false;
        pointer_ = {};
        screenHeight_ = 0;
    }

  private:
    static inline std::set<Key> down_;
    static inline bool shift_ = false;
    static inline Vec2 pointer_;
    static inline int screenHeight_ = 0;
};
