#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"
#include "frontends/terminal/TerminalKeys.h"
#include <string>
#include <vector>

class SceneObject;

// What the terminal shows of the scene: its visible texts in reading order (top to
// bottom, then left to right) and every button a tap could reach, each with a key that
// it keeps while it is on screen (TerminalKeys).
// Texts inside a button are its label. Only what sits above the topmost full-screen
// panel is shown, so an open dialog hides the scene behind it, as in the window.
class TerminalScreen {
  public:
    struct Item {
        std::string text;
        RectF rect;
        Color color; // the text's colour, or the button's face colour
        bool button = false;
        bool interactable = false;
        char key = 0;         // the key that presses the button now, 0 for none (locked)
        bool focused = false; // the keyboard focus (Tab, Enter) is on it
        Ref<SceneObject> object;
    };
    // Items whose middles are this close (canvas units) share a terminal row.
    static constexpr float ROW_TOLERANCE = 12;

    // Keys given out in reading order, as to a screen seen for the first time.
    static TerminalScreen capture();
    // Keys as `keys` holds them from earlier captures, new buttons given free ones.
    static TerminalScreen capture(TerminalKeys& keys);
    const std::vector<Item>& items() const { return items_; }
    // Items grouped into rows, each row left to right.
    std::vector<std::vector<const Item*>> rows() const;
    // The button with that key, or nullptr.
    const Item* byKey(char key) const;
    // Presses the button the key belongs to, as a tap on it would; false when none.
    bool press(char key) const;
    // A one-string summary, to tell whether the screen must be drawn again.
    std::string signature() const;

    // Keys in the order they are given out: letters first, then the digits that do
    // not pick answers.
    static const std::string& keyOrder();
    // "ButtonNextQuestion" -> "Next question": the label of a button with no text.
    static std::string labelFromName(const std::string& name);

  private:
    std::vector<Item> items_;
};
