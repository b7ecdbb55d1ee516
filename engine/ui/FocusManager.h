#pragma once
#include "../core/Ref.h"
#include <vector>

class Button;

// The keyboard focus over the buttons a player can reach: Tab and Right go to the next
// in reading order, Shift+Tab and Left to the one before, Down and Up to the nearest
// in the row below or above; Enter or Space activates it as a tap would. Only buttons
// that are interactable and that a tap at their centre reaches take part, and while a
// modal canvas is open only those on the topmost one, so a dialog keeps the focus.
class FocusManager {
  public:
    // The reachable buttons, rows top to bottom and each row left to right.
    static std::vector<Button*> reachable();
    // The focused button, or nullptr when none can be reached. A focus that can no
    // longer be reached moves to the start of what can: the button marked focusFirst,
    // else the first in reading order.
    static Button* focused();
    // Reads this frame's keys (once, whoever calls it).
    static void update();
    static void resetForTests() { focused_ = nullptr; }

  private:
    static inline Ref<Button> focused_;
};
