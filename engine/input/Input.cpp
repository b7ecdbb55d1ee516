/*
 * Turns key names into Key values through a fixed table; the two overloads of parse call each
 * other to strip a "shift+" prefix.
 */
#include "Input.h"
#include <map>

bool Input::parse(const std::string& name, Key& out) {
    bool shift = false;
    return parse(name, out, shift);
}

bool Input::parse(const std::string& name, Key& out, bool& shift) {
    shift = name.rfind("shift+", 0) == 0;
    // Tab alone takes the prefix: "shift+up" returns false although out already holds Up, so out
    // counts only when the result is true.
    if (shift) return parse(name.substr(6), out) && out == Key::Tab;
    static const std::map<std::string, Key> keys = {
        {"escape", Key::Escape}, {"back", Key::Escape}, {"1", Key::Digit1},
        {"2", Key::Digit2},      {"3", Key::Digit3},    {"4", Key::Digit4},
        {"enter", Key::Enter},   {"space", Key::Space}, {"up", Key::Up},
        {"down", Key::Down},     {"left", Key::Left},   {"right", Key::Right},
        {"k", Key::K},           {"5", Key::Digit5},    {"6", Key::Digit6},
        {"tab", Key::Tab},
    };
    auto it = keys.find(name);
    if (it == keys.end()) return false;
    out = it->second;
    return true;
}
