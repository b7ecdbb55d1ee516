#pragma once
#include <set>
#include <string>

// Keys pressed during the current frame. Front ends press them before the frame and
// the runtime clears them at its end, so a scene reads each press once.
enum class Key { Escape, Digit1, Digit2, Digit3, Digit4, Enter, Space, Up, Down, Left, Right };

class Input {
  public:
    static bool getKeyDown(Key k) { return down_.count(k) > 0; }
    static void press(Key k) { down_.insert(k); }
    static void endFrame() { down_.clear(); }
    // "escape", "1" to "4", "enter", "space", "up", "down", "left", "right".
    static bool parse(const std::string& name, Key& out);
    static void resetForTests() { down_.clear(); }

  private:
    static inline std::set<Key> down_;
};
