#pragma once
#include "engine/ui/Color.h"

// The game's look in one place: colours, type sizes and spacing of every scene.
namespace Style {
inline const Color BACKGROUND_TOP = Color::rgb(0x1F, 0x2A, 0x4D);
inline const Color BACKGROUND_BOTTOM = Color::rgb(0x2C, 0x3E, 0x73);
inline const Color CARD = Color::rgb(0xFF, 0xFF, 0xFF);
inline const Color LABEL_DARK = Color::rgb(0x32, 0x32, 0x32);
inline const Color LABEL_LIGHT = Color::rgb(0xFF, 0xFF, 0xFF);
inline const Color ANSWER_VALIDATE = Color::rgb(0xFF, 0xC9, 0x40);
inline const Color ANSWER_CORRECT = Color::rgb(0x2E, 0xAD, 0x6B);
inline const Color ANSWER_INCORRECT = Color::rgb(0xE0, 0x50, 0x50);
inline const Color ANSWER_REMOVED = Color::rgb(0xB8, 0xBE, 0xC9);
inline const Color GOLD = Color::rgb(0xFF, 0xC9, 0x40);

// Theme colours, in theme order 1 to 6, then all themes.
inline const Color THEME_SCIENCE = Color::rgb(0x2E, 0xAD, 0x6B);
inline const Color THEME_ARTS = Color::rgb(0x8E, 0x5B, 0xD0);
inline const Color THEME_HISTORY = Color::rgb(0xD0, 0x8A, 0x2E);
inline const Color THEME_ENTERTAINMENT = Color::rgb(0xE0, 0x45, 0x7B);
inline const Color THEME_GEOGRAPHY = Color::rgb(0x2F, 0x80, 0xED);
inline const Color THEME_SPORTS = Color::rgb(0xF2, 0x99, 0x4A);
inline const Color THEME_ALL = Color::rgb(0x17, 0xA2, 0xB8);

inline Color themeColor(int theme) {
    switch (theme) {
    case 1:
        return THEME_SCIENCE;
    case 2:
        return THEME_ARTS;
    case 3:
        return THEME_HISTORY;
    case 4:
        return THEME_ENTERTAINMENT;
    case 5:
        return THEME_GEOGRAPHY;
    case 6:
        return THEME_SPORTS;
    default:
        return THEME_ALL;
    }
}
// Sprite and translation-tag suffix of a theme: every value but 1 to 6 is all themes.
inline const char* themeKey(int theme) {
    switch (theme) {
    case 1:
        return "science";
    case 2:
        return "arts";
    case 3:
        return "history";
    case 4:
        return "entertainment";
    case 5:
        return "geography";
    case 6:
        return "sports";
    default:
        return "all";
    }
}

constexpr int FONT_QUESTION = 30;
constexpr int FONT_ANSWER = 24;
constexpr int FONT_LABEL = 20;
constexpr int FONT_SMALL = 16;
constexpr float MARGIN = 24;
constexpr float GAP = 16;
constexpr float TOUCH_HEIGHT = 64;
constexpr float CARD_RADIUS = 18;
} // namespace Style
