#pragma once
#include "engine/ui/Color.h"

// The look of the games screens. They match the game's cards and type (white rounded
// cards, dark grey labels, the all-themes accent), restated here because services sit
// below the game and cannot read its style header.
namespace GamesStyle {
inline const Color DIM = Color::rgb(0x10, 0x16, 0x2B, 0xC0);
inline const Color CARD = Color::rgb(0xFF, 0xFF, 0xFF);
inline const Color ROW = Color::rgb(0xF0, 0xF2, 0xF7);
inline const Color LABEL = Color::rgb(0x32, 0x32, 0x32);
inline const Color DETAIL = Color::rgb(0x5A, 0x5F, 0x6B);
inline const Color ACCENT = Color::rgb(0x17, 0xA2, 0xB8);
inline const Color DANGER = Color::rgb(0xE0, 0x50, 0x50);
inline const Color ON_ACCENT = Color::rgb(0xFF, 0xFF, 0xFF);
inline const Color UNLOCKED = Color::rgb(0x2E, 0xAD, 0x6B);

constexpr int FONT_TITLE = 24;
constexpr int FONT_LABEL = 20;
constexpr int FONT_SMALL = 16;
constexpr float MARGIN = 24;
constexpr float GAP = 8;
constexpr float ROW_HEIGHT = 64;
constexpr float TOUCH_HEIGHT = 64;
constexpr float CARD_RADIUS = 18;
constexpr float ROW_RADIUS = 12;
// Above every scene canvas, below nothing the game draws.
constexpr int SORT_ORDER = 900;
} // namespace GamesStyle
