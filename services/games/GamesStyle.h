#pragma once
#include "engine/ui/Color.h"
#include "framework/ui/Style.h"

// The look of the games screens: the game's cards and type (white rounded cards, dark
// grey labels, the all-themes accent), plus the few tones only these screens use.
namespace GamesStyle {
inline const Color DIM = Color::rgb(0x10, 0x16, 0x2B, 0xC0);
inline const Color CARD = Style::CARD;
inline const Color ROW = Color::rgb(0xF0, 0xF2, 0xF7);
inline const Color LABEL = Style::LABEL_DARK;
inline const Color DETAIL = Color::rgb(0x5A, 0x5F, 0x6B);
inline const Color ACCENT = Style::THEME_ALL;
inline const Color DANGER = Style::ANSWER_INCORRECT;
inline const Color ON_ACCENT = Style::LABEL_LIGHT;
inline const Color UNLOCKED = Style::ANSWER_CORRECT;

constexpr int FONT_TITLE = 24;
constexpr int FONT_LABEL = Style::FONT_LABEL;
constexpr int FONT_SMALL = Style::FONT_SMALL;
constexpr float MARGIN = Style::MARGIN;
constexpr float GAP = 8;
constexpr float ROW_HEIGHT = Style::TOUCH_HEIGHT;
constexpr float TOUCH_HEIGHT = Style::TOUCH_HEIGHT;
constexpr float CARD_RADIUS = Style::CARD_RADIUS;
constexpr float ROW_RADIUS = 12;
// Above every scene canvas, below nothing the game draws.
constexpr int SORT_ORDER = 900;
} // namespace GamesStyle
